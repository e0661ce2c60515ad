// The main window over a library of 10,000 saved companies and a finder
// database of 10,000 names: its first opening, the company list reloaded as
// after a save, and the name completion after a pause in typing.
#include "WindowBenchMain.h"
#include "WindowGlobals.h"
#include "frmQuarrin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

// One size serves both the library and the finder database. It is also the row count
// BM_CompanyList checks.
constexpr int kCompanies = 10000;

// Names take two of the 12 words and end with the index, so every name is distinct. i = 13 gives
// "Pacific Pacific 13 Inc"; i = 150 gives words[6] and words[0], "Harbor Northern 150 Inc".
QString companyName(int i)
{
    static const char *const words[] = {"Northern", "Pacific", "Applied", "General", "United",  "Brightwell",
                                        "Harbor",   "Summit",  "Granite", "Cedar",   "Liberty", "Meridian"};
    // The two-string arg fills %1 and %2 in one pass, and the later arg(i) replaces the remaining
    // %3.
    return QStringLiteral("%1 %2 %3 Inc").arg(QLatin1String(words[i % 12]), QLatin1String(words[(i / 12) % 12])).arg(i);
}

// Writes the companies into theLibMgr's database in one transaction. It runs once, from Setting,
// before any window is made.
void fillLibrary()
{
    QSqlQuery q(theLibMgr->theDatabase());
    theLibMgr->theDatabase().transaction();
    q.prepare(QStringLiteral("INSERT INTO company (name, Ticker, QualityIndex, HVR, BuyPrice, ciPECurrentPrice) "
                             "VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kCompanies; ++i) {
        q.addBindValue(companyName(i));
        q.addBindValue(QStringLiteral("T%1").arg(i));
        q.addBindValue(static_cast<double>(static_cast<float>((i % 100) / 10.0)));
        q.addBindValue(static_cast<double>(static_cast<float>(80 + i % 40)));
        q.addBindValue(static_cast<double>(static_cast<float>(20 + i % 50 / 3.0)));
        // Rows with i = 0, 7, 14, ... get a null ciPECurrentPrice typed as Double, while BuyPrice
        // is set on every row.
        q.addBindValue(i % 7 ? QVariant(static_cast<double>(static_cast<float>(25.5 + i % 30)))
                             : QVariant(QMetaType(QMetaType::Double)));
        q.exec();
    }
    theLibMgr->theDatabase().commit();
}

// Writes a SQLite file at `file` with the finder's Company table. Tickers and names come from the
// same companyName as the library, and Exchange and IndustryId stay null.
void fillFinder(const QString &file)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-finder"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(
            QStringLiteral("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY AUTOINCREMENT, Ticker TEXT COLLATE "
                           "NOCASE, company TEXT COLLATE NOCASE, Exchange TEXT COLLATE NOCASE, IndustryId INTEGER)"));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO Company (Ticker, company) VALUES (?, ?)"));
        for (int i = 0; i < kCompanies; ++i) {
            q.addBindValue(QStringLiteral("T%1").arg(i));
            q.addBindValue(companyName(i));
            q.exec();
        }
        db.commit();
    }
    // The connection is removed only after the block has destroyed `db` and `q`, as removeDatabase
    // expects no handle still holding it.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-finder"));
}

// The steps run in this order: folders made, QUARRIN_HOME set, then WindowGlobals constructed. A
// library that did not open throws before fillLibrary writes to it.
struct Setting {
    Setting()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("companyviews/images")));
        qputenv("QUARRIN_HOME", dir.path().toUtf8());
        globals = std::make_unique<WindowGlobals>();
        if (!globals->libraryOpen)
            throw std::runtime_error("no library");
        fillLibrary();
        fillFinder(dir.filePath(QStringLiteral("Company.mdb")));
        globals->views->setAdvancedMode(true);
    }
    QTemporaryDir dir;
    std::unique_ptr<WindowGlobals> globals;
};

// A function-local static, so the costly fill runs on the first call, which main's warm-up makes.
// Every benchmark then shares the same data.
Setting &setting()
{
    static Setting s;
    return s;
}

// WA_DeleteOnClose is off so the unique_ptr alone owns and deletes the window. processEvents lets
// the events posted by show run before the window is returned.
std::unique_ptr<frmQuarrin> openWindow()
{
    auto main = std::make_unique<frmQuarrin>();
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    main->show();
    QCoreApplication::processEvents();
    return main;
}

// The window from its creation to its first paint, the list filled.
void BM_OpenMainWindow(benchmark::State &state)
{
    setting();
    for (auto _ : state) {
        auto main = openWindow();
        benchmark::DoNotOptimize(main->grab());
        // Destroying the window happens with the clock paused, so the figure is creation to first
        // paint only.
        state.PauseTiming();
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMainWindow)->Unit(benchmark::kMillisecond);

// The list reloaded as after a save or the maintenance list: hidden,
// refilled with its icons, sized, striped, shown.
void BM_CompanyList(benchmark::State &state)
{
    setting();
    auto main = openWindow();
    // Each iteration emits dbChanged, and after the loop the row count of the last reload is
    // checked against all 10,000 companies.
    for (auto _ : state)
        emit theCompanies->dbChanged();
    if (main->gridCompanies()->model()->rowCount() != kCompanies)
        state.SkipWithError("the list is not whole");
    state.SetItemsProcessed(state.iterations() * kCompanies);
}
BENCHMARK(BM_CompanyList)->Unit(benchmark::kMillisecond);

// A name typed and completed, as after the 700 ms pause: the query over the
// finder database and the boxes filled in.
void BM_CompleteName(benchmark::State &state)
{
    setting();
    auto main = openWindow();
    // Four inputs cycled in turn: a short prefix, two words, a string that no generated name
    // contains, and a lower-case multi-word one. The timing spans them all.
    const QStringList typed = {QStringLiteral("bri"), QStringLiteral("Summit Ced"), QStringLiteral("zz"),
                               QStringLiteral("liberty harbor 5")};
    int n = 0;
    for (auto _ : state) {
        // n++ % 4 walks the list in order, so iteration 4 starts again with "bri".
        main->txtCompanyName()->setText(typed[n++ % typed.size()]);
        // completeCompanyName is called directly, so the 700 ms pause itself is not in the figure.
        main->completeCompanyName();
    }
    // The ticker box left by the last completion must hold text; an empty box marks the run as an
    // error.
    if (main->txtTicker()->text().isEmpty())
        state.SkipWithError("nothing completed");
}
BENCHMARK(BM_CompleteName)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The before hook builds the shared setting and times one opening, so first-paint costs print
    // apart from the timed runs. The after hook frees WindowGlobals while the application still
    // exists.
    return runWindowBenchmarks(
        argc, argv,
        [] {
            // The first opening in the process: pictures decoded, fonts loaded.
            setting();
            QElapsedTimer t;
            t.start();
            auto main = openWindow();
            benchmark::DoNotOptimize(main->grab());
            // elapsed() gives whole milliseconds as qint64, cast to long long to match %lld.
            std::printf("first opening of the main window with %d companies: %lld ms\n", kCompanies,
                        static_cast<long long>(t.elapsed()));
        },
        [] { setting().globals.reset(); });
}
