// Rendering a study page: an 18 KB template with its procedures, against the
// golden view-data script of a normal company, written to temp.html.
#include "ScriptError.h"
#include "clsParcePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace
{

// Reads the whole file as UTF-8. A file that cannot be opened throws with its path and ends the
// run.
QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(f.readAll());
}

void BM_RenderPage18k(benchmark::State &state)
{
    // A fresh home folder with the normal fixture's Company.txt copied under companyviews, so the
    // page renders against that data.
    QTemporaryDir home;
    qputenv("QUARRIN_HOME", home.path().toUtf8());
    QDir().mkpath(home.path() + QStringLiteral("/companyviews"));
    QFile::copy(QStringLiteral(QUARRIN_FIXTURES "/study/normal/Company.txt"),
                home.path() + QStringLiteral("/companyviews/Company.txt"));
    const QString page = readFile(QStringLiteral(QUARRIN_BENCH_PAGE));
    // The lookup serves the bench page for MAIN and passes every other key to the program's own
    // templates, so the page's procedures still resolve.
    clsParcePage pages(
        [&](const QString &key) { return key == QLatin1String("MAIN") ? page : clsParcePage::getTemplateText(key); });
    // Measure the page, not the road of a failed one.
    const QString rendered = pages.renderPage(QStringLiteral("MAIN"));
    // The company name is searched with its ampersand escaped, so the check passes only on an
    // escaped, fully rendered page.
    if (!rendered.contains(QLatin1String("Northwind Rail &amp; Steel Co")))
        throw std::runtime_error("the bench page did not render");
    for (auto _ : state)
        pages.loadPage(QStringLiteral("MAIN"));
    // The counters report template and output sizes in UTF-8 bytes next to the time.
    state.counters["template_bytes"] = static_cast<double>(page.toUtf8().size());
    state.counters["page_bytes"] = static_cast<double>(rendered.toUtf8().size());
}
BENCHMARK(BM_RenderPage18k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
