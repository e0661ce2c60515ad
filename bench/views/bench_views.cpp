// The study pages as the user meets them: every page rendered from the real
// templates and a golden study, a switch from one view to another (request,
// render, show in the browser pane, bind), and the summary window opened.
#include "AppPaths.h"
#include "StudyFixture.h"
#include "TextBrowserPane.h"
#include "clsCompany.h"
#include "clsParcePage.h"
#include "clsQNSW.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "frmSummary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace
{

const char *const kPageKeys[] = {"MAIN",      "QUALITY", "MOOD", "GROWTH",  "EFFICIENCY",
                                 "BUY_PRICE", "REWARD",  "RISK", "SUMMARY", "TOOYOUNGORSMALL"};
const char *const kViewKeys[] = {"MAIN",      "QUALITY", "GROWTH", "EFFICIENCY", "MOOD",
                                 "BUY_PRICE", "REWARD",  "RISK",   "SUMMARY"};

// The program's state with the normal golden company loaded: its Company.txt
// and meter pictures written, the page pictures installed.
struct Loaded {
    Loaded()
    {
        views = std::make_unique<clsViewMgr>(nullptr);
        views->bind();
        company = loadStudyFixture(studyCaseFolder("normal"));
        sheet.setWritesViewData(true);
        sheet.setCompany(company.get());
        if (!QFile::exists(AppPaths::file(QStringLiteral("companyviews/Company.txt"))))
            throw std::runtime_error("the golden study wrote no Company.txt");
    }
    std::unique_ptr<clsViewMgr> views;
    std::unique_ptr<clsCompany> company;
    clsQNSW sheet;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

void BM_RenderPage(benchmark::State &state)
{
    loaded();
    const QString key = QLatin1String(kPageKeys[state.range(0)]);
    clsParcePage pages;
    if (pages.renderPage(key).isEmpty())
        throw std::runtime_error("page did not render: " + key.toStdString());
    for (auto _ : state)
        pages.loadPage(key);
    state.SetLabel(key.toStdString());
}
BENCHMARK(BM_RenderPage)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// A window that shows views: navigate on Viewchanged, bind on document-complete.
struct ViewWindow {
    ViewWindow()
    {
        pane = new TextBrowserPane;
        owner.reset(pane->widget());
        owner->resize(630, 540);
        owner->show();
        QObject::connect(loaded().views.get(), &clsViewMgr::Viewchanged, pane, [this](clsView *view) {
            shown = view;
            pane->navigate(AppPaths::file(QStringLiteral("companyviews/")) + view->HTMLFilename());
        });
        QObject::connect(pane, &HtmlPane::documentComplete, [this] {
            shown->setHTMLDocument(pane);
            pane->setTextSize(1);
        });
    }
    TextBrowserPane *pane;
    std::unique_ptr<QWidget> owner;
    clsView *shown = nullptr;
};

void BM_ViewSwitch(benchmark::State &state)
{
    ViewWindow window;
    size_t next = 0;
    for (auto _ : state) {
        loaded().views->RequestView(QLatin1String(kViewKeys[next]));
        next = (next + 1) % std::size(kViewKeys);
    }
    if (!window.shown || window.pane->elementIds().isEmpty())
        throw std::runtime_error("no view was shown");
}
BENCHMARK(BM_ViewSwitch)->Unit(benchmark::kMillisecond);

void openSummary()
{
    frmSummary window;
    window.show();
    benchmark::DoNotOptimize(window.grab());
    window.close();
}

void BM_OpenSummary(benchmark::State &state)
{
    loaded();
    for (auto _ : state)
        openSummary();
}
BENCHMARK(BM_OpenSummary)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUARRIN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    loaded();
    // The first of each in the process: fonts loaded, pictures decoded.
    {
        QElapsedTimer t;
        t.start();
        ViewWindow window;
        loaded().views->RequestView(QStringLiteral("MAIN"));
        std::printf("first view shown: %.1f ms\n", t.nsecsElapsed() / 1e6);
    }
    {
        QElapsedTimer t;
        t.start();
        openSummary();
        std::printf("first opening of the summary window: %.1f ms\n", t.nsecsElapsed() / 1e6);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
