#pragma once

#include "ScriptLimits.h"

// Counts what a running script uses against its limits and throws ScriptError
// when one is passed.
class ScriptBudget
{
  public:
    explicit ScriptBudget(ScriptLimits limits) : m_limits(limits) {}

    void restart();
    void step();
    // Text work: a made text of `length` characters, or one searched.
    void chargeText(qsizetype length);
    void enter();
    void leave() { --m_depth; }

    // Keeps one level of nesting for as long as it lives.
    class Level
    {
      public:
        explicit Level(ScriptBudget &b) : m_budget(b) { m_budget.enter(); }
        ~Level() { m_budget.leave(); }
        Level(const Level &) = delete;
        Level &operator=(const Level &) = delete;

      private:
        ScriptBudget &m_budget;
    };

  private:
    ScriptLimits m_limits;
    qint64 m_steps = 0;
    int m_depth = 0;
};
