// A view switch as the user makes it in the main window: a click on a region
// of the map, through the view manager's Viewchanged to the page rendered,
// shown in the browser pane and bound, the map and the concept pictures
// painted for the new view. The golden study is loaded; the pages are the
// real templates.
#include "ControlArea.h"
#include "StudyFixture.h"
#include "WindowBenchMain.h"
#include "WindowGlobals.h"
#include "clsCompany.h"
#include "clsView.h"
#include "frmQuarrin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace
{

// The study views of the map, in an order where each click changes the view.
const char *const kRegions[] = {"MAIN", "QUALITY", "GROWTH", "EFFICIENCY", "MOOD", "BUY_PRICE", "REWARD", "RISK"};

struct Setting {
    Setting()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("companyviews/images")));
        qputenv("QUARRIN_HOME", dir.path().toUtf8());
        globals = std::make_unique<WindowGlobals>();
        if (!globals->libraryOpen)
            throw std::runtime_error("no library");
        main = std::make_unique<frmQuarrin>();
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        // The cursor is where the clicks are, never elsewhere.
        globals->tracker->setCursorProbe([this]() -> QWidget * { return main->picNavActiveArea(); });
        main->show();
        globals->companies->loadCompany(loadStudyFixture(studyCaseFolder("normal")), QString());
        QCoreApplication::processEvents();
    }
    ~Setting()
    {
        main.reset();
        globals.reset();
    }
    QTemporaryDir dir;
    std::unique_ptr<WindowGlobals> globals;
    std::unique_ptr<frmQuarrin> main;
};

std::unique_ptr<Setting> &setting()
{
    static std::unique_ptr<Setting> s;
    return s;
}

void send(QWidget *w, QEvent::Type type, const QPointF &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The mouse over the region; its hover look is what the click lands on.
// None over the view shown.
QLabel *hover(frmQuarrin &main, const char *tag)
{
    const int i = main.findRegionLabel(QLatin1String(tag));
    if (i < 0)
        throw std::runtime_error(std::string("no region ") + tag);
    QWidget *area = main.picControlArea();
    send(area, QEvent::MouseMove, main.lblNavRegion(i).pixels().center(), Qt::NoButton, Qt::NoButton);
    QLabel *hot = main.picNavActiveArea();
    return hot->isVisible() ? hot : nullptr;
}

void click(QLabel *hot)
{
    const QPointF at(hot->width() / 2.0, hot->height() / 2.0);
    send(hot, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(hot, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void BM_MapClick(benchmark::State &state)
{
    frmQuarrin &main = *setting()->main;
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QLabel *hot = nullptr;
        for (size_t tries = 0; !hot && tries < std::size(kRegions); ++tries, next = (next + 1) % std::size(kRegions))
            hot = hover(main, kRegions[next]);
        if (!hot)
            throw std::runtime_error("no region to click");
        state.ResumeTiming();
        click(hot);
    }
    if (!main.myView())
        state.SkipWithError("no view was shown");
}
BENCHMARK(BM_MapClick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(
        argc, argv,
        [] {
            setting() = std::make_unique<Setting>();
            // The first switch in the process: fonts loaded, pictures decoded.
            QElapsedTimer t;
            t.start();
            if (QLabel *hot = hover(*setting()->main, "QUALITY"))
                click(hot);
            std::printf("first view switch: %.1f ms\n", t.nsecsElapsed() / 1e6);
        },
        [] { setting().reset(); });
}
