#pragma once

// The main of the benchmarks that open windows: offscreen, every message box
// answered at once with its first button.
#include "Notifier.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

class SilentNotifier : public Notifier
{
  public:
    MsgResult show(const QString &, const QString &, MsgIcon, MsgButtons) override { return MsgResult::Ok; }
};

// Runs the benchmarks named on the command line; `before` and `after` run in
// the application around them.
inline int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &before = {},
                               const std::function<void()> &after = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentNotifier silent;
    Msg::setNotifier(&silent);
    if (before)
        before();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after)
        after();
    Msg::setNotifier(nullptr);
    return 0;
}
