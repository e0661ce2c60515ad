#include "BlockingWork.h"

#include <QObject>
#include <QVariant>

namespace
{

const char kAllowInput[] = "quarrinInputWhileBusy";

int g_depth = 0;
std::function<std::unique_ptr<BlockingWork::Hold>()> g_factory;
std::unique_ptr<BlockingWork::Hold> g_hold;

} // namespace

BlockingWork::BlockingWork()
{
    if (g_depth++ == 0 && g_factory)
        g_hold = g_factory();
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

void BlockingWork::setHoldFactory(std::function<std::unique_ptr<Hold>()> factory)
{
    g_factory = std::move(factory);
}
