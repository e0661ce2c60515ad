/*
 * Keeps the process-wide state behind BlockingWork in file-level globals: a nesting depth, the
 * hold made by the installed factory, the end-of-program flags and weak references to stop
 * callbacks. The first BlockingWork makes the hold and the last destroys it. An end request turns
 * into one call of every live stopper, and it cannot start again until endProgramDone resets both
 * flags.
 */
#include "BlockingWork.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace
{

// Names of dynamic properties set on widgets; a widget without the property reads as false.
const char kAllowInput[] = "quarrinInputWhileBusy";
const char kEndsProgram[] = "quarrinEndsProgram";

int g_depth = 0;
std::function<std::unique_ptr<BlockingWork::Hold>()> g_factory;
std::unique_ptr<BlockingWork::Hold> g_hold;
bool g_endAsked = false;
bool g_ending = false;
QList<std::weak_ptr<std::function<void()>>> g_stoppers;

void startEnding()
{
    if (g_ending)
        return;
    g_ending = true;
    // A stop may end work that lets go of other stoppers meanwhile.
    const auto stoppers = g_stoppers;
    for (const auto &weak : stoppers)
        if (const auto stop = weak.lock())
            (*stop)();
}

} // namespace

BlockingWork::BlockingWork()
{
    // Only the step from 0 to 1 makes a hold; nested objects only count, and with no factory
    // installed g_hold stays empty.
    if (g_depth++ == 0 && g_factory)
        g_hold = g_factory();
    // An end asked while nothing was running starts now that work has begun.
    if (g_endAsked)
        startEnding();
}

BlockingWork::~BlockingWork()
{
    if (--g_depth == 0)
        g_hold.reset();
}

bool BlockingWork::running()
{
    return g_depth > 0;
}

void BlockingWork::allowInput(QObject *widget)
{
    widget->setProperty(kAllowInput, true);
}

bool BlockingWork::inputAllowed(const QObject *widget)
{
    return widget->property(kAllowInput).toBool();
}

void BlockingWork::setEndsProgram(QObject *window)
{
    window->setProperty(kEndsProgram, true);
}

bool BlockingWork::endsProgram(const QObject *window)
{
    return window && window->property(kEndsProgram).toBool();
}

void BlockingWork::endProgramAsked()
{
    g_endAsked = true;
    if (running() || !g_stoppers.isEmpty())
        startEnding();
}

void BlockingWork::endProgramDone()
{
    g_endAsked = false;
    g_ending = false;
}

bool BlockingWork::programEnding()
{
    return g_ending;
}

BlockingWork::Stopper::Stopper(std::function<void()> stop)
    : m_stop(std::make_shared<std::function<void()>>(std::move(stop)))
{
    g_stoppers.append(m_stop);
}

BlockingWork::Stopper::~Stopper()
{
    // Expired entries are pruned together with this stopper's own.
    g_stoppers.removeIf([this](const std::weak_ptr<std::function<void()>> &w) {
        const auto p = w.lock();
        return !p || p == m_stop;
    });
}

// A stop that does nothing: being listed among the stoppers is what makes endProgramAsked start
// ending at once.
BlockingWork::EndListener::EndListener() : m_stopper([] {})
{
}

void BlockingWork::setHoldFactory(std::function<std::unique_ptr<Hold>()> factory)
{
    g_factory = std::move(factory);
}
