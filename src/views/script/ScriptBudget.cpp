/*
 * Counts a script's steps, text sizes and nesting depth against its ScriptLimits, and restart
 * zeroes both counters between runs.
 */
#include "ScriptBudget.h"

#include "ScriptError.h"

void ScriptBudget::restart()
{
    m_steps = 0;
    m_depth = 0;
}

void ScriptBudget::step()
{
    if (++m_steps > m_limits.steps)
        throw ScriptError(QStringLiteral("The script ran too long and was stopped after %1 steps").arg(m_limits.steps));
}

void ScriptBudget::chargeText(qsizetype length)
{
    if (length > m_limits.textLength)
        throw ScriptError(QStringLiteral("A text of more than %1 characters is too long").arg(m_limits.textLength));
    // Each full 1024 characters costs one extra step, so a 3000-character text adds 2 here before
    // step counts one more.
    m_steps += length / 1024;
    step();
}

void ScriptBudget::enter()
{
    if (++m_depth > m_limits.depth) {
        // Undone here because a Level whose enter throws is never destroyed, so its leave would
        // not run.
        --m_depth;
        throw ScriptError(QStringLiteral("Out of stack space: calls nested too deeply"));
    }
}
