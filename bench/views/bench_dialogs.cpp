// The price, preferences and web links dialogs from creation to their first
// paint and back, and the list grid filled from a library-sized query.
#include "FixtureCompanies.h"
#include "clsListHandler.h"
#include "frmPrice.h"
#include "frmWebLinks.h"
#include "frmZAVOPreferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

// One company shared by every price-dialog opening. The function-local static is built on the
// first call, and so is the lambda that sets `filled`, so the sample fixture is loaded into it
// only once. Every later call returns the same filled object.
clsCompany &company()
{
    static clsCompany c;
    static const bool filled = [] {
        Fixtures::sample().fillAsLoaded(c);
        return true;
    }();
    (void)filled;
    return c;
}

// Times one dialog's whole life on the stack: construction, the setup passed as `prepare`,
// showing, a grab that paints it into a pixmap, and closing. The dialog is destroyed on return, so
// each call starts from a fresh one.
template <typename Dialog, typename Prepare> void openOnce(Prepare prepare)
{
    Dialog dialog;
    prepare(dialog);
    dialog.show();
    // DoNotOptimize keeps the grabbed pixmap from being thrown away, so the paint stays inside the
    // measured time.
    benchmark::DoNotOptimize(dialog.grab());
    dialog.close();
}

void openPrice()
{
    // The price dialog is given a registered company before it shows. main calls this first, so
    // the fixture fill happens before any timed run.
    openOnce<frmPrice>([](frmPrice &d) { d.Register(&company()); });
}
void openPreferences()
{
    // Preferences need no setup, so the prepare step does nothing.
    openOnce<frmZAVOPreferences>([](frmZAVOPreferences &) {});
}
void openWebLinks()
{
    openOnce<frmWebLinks>([](frmWebLinks &d) {
        d.initCompanyWebInfo(QStringLiteral("Sample Industries"), QStringLiteral("www.sample.example"), true,
                             QStringLiteral("SMPL"));
    });
}

void BM_OpenPrice(benchmark::State &state)
{
    for (auto _ : state)
        openPrice();
}
BENCHMARK(BM_OpenPrice)->Unit(benchmark::kMillisecond);

void BM_OpenPreferences(benchmark::State &state)
{
    for (auto _ : state)
        openPreferences();
}
BENCHMARK(BM_OpenPreferences)->Unit(benchmark::kMillisecond);

void BM_OpenWebLinks(benchmark::State &state)
{
    for (auto _ : state)
        openWebLinks();
}
BENCHMARK(BM_OpenWebLinks)->Unit(benchmark::kMillisecond);

// The company list's query over a library of n companies.
void BM_LoadGrid(benchmark::State &state)
{
    const QString connection = QStringLiteral("bench");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // SQLite holds this database in memory, so disk reads stay out of the figure. The
        // connection is removed at the end, so each argument builds its table anew.
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE company (companyId INTEGER PRIMARY KEY, name VARCHAR(50) COLLATE NOCASE, "
                              "QualityIndex FLOAT, HVR FLOAT, BuyPrice FLOAT, ciPECurrentPrice FLOAT)"));
        // As the library has it for the list.
        q.exec(QStringLiteral(
            "CREATE INDEX companyList ON company (name, QualityIndex, HVR, BuyPrice, ciPECurrentPrice)"));
        // One transaction around every insert, so the rows are committed together rather than one
        // by one.
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO company VALUES (?, ?, ?, ?, ?, ?)"));
        // Keys run from 1 while names run backwards. For n = 500, row 1 is "Company 500" and row
        // 500 is "Company 1", so name order is the reverse of key order.
        for (int i = 0; i < state.range(0); ++i) {
            q.addBindValue(i + 1);
            q.addBindValue(QStringLiteral("Company %1").arg(state.range(0) - i));
            // Values are rounded through float before binding as double. For i = 123, QualityIndex
            // is 23 / 10.0 = 2.3 and HVR is 80 + 3 = 83.
            q.addBindValue(static_cast<double>(static_cast<float>((i % 100) / 10.0)));
            q.addBindValue(static_cast<double>(static_cast<float>(80 + i % 40)));
            // Rows with i = 0, 7, 14, ... bind a null BuyPrice. The others get 20 + (i % 50) /
            // 3.0, so i = 8 gives about 22.67.
            q.addBindValue(i % 7 ? QVariant(static_cast<double>(static_cast<float>(20 + i % 50 / 3.0))) : QVariant());
            q.addBindValue(static_cast<double>(static_cast<float>(25.5 + i % 30)));
            q.exec();
        }
        db.commit();
    }
    {
        // The view and the handler live only in this block. That way nothing uses the connection
        // when removeDatabase runs after it.
        QTableView grid;
        clsListHandler list;
        // Seven columns match the seven expressions of the select below, the last being the IIF
        // column. That column is ciPECurrentPrice - BuyPrice when QualityIndex is above 3.3 and
        // 1000 otherwise, so a QualityIndex of 2.3 gives 1000.
        list.model()->setColumnCount(7);
        list.setHasAHeading(true);
        list.Register(QSqlDatabase::database(connection), &grid);
        list.setSortDefaults(2, false);
        list.setSql(QStringLiteral("Select companyId, name, QualityIndex, HVR, BuyPrice, ciPECurrentPrice, "
                                   "IIF(QualityIndex > 3.3, (ciPECurrentPrice - BuyPrice), 1000) From company"));
        // Only LoadGrid is timed; building the table and setting up the handler stay outside the
        // loop.
        for (auto _ : state)
            list.LoadGrid();
        // Counting rows as items makes the output show rows per second for each library size.
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    QSqlDatabase::removeDatabase(connection);
}
BENCHMARK(BM_LoadGrid)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // With the offscreen platform the dialogs show and paint without a display. QUARRIN_HOME
    // points at a temporary folder before the application is made and is removed with `home` at
    // exit.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUARRIN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    // The first opening of each in the process: pictures decoded, fonts loaded.
    for (auto [name, open] : {std::pair{"price", &openPrice}, std::pair{"preferences", &openPreferences},
                              std::pair{"web links", &openWebLinks}}) {
        QElapsedTimer t;
        t.start();
        open();
        // nsecsElapsed over 1e6 gives milliseconds with a fraction: 12,345,678 ns prints as 12.3
        // ms.
        std::printf("first opening of the %s dialog: %.1f ms\n", name, t.nsecsElapsed() / 1e6);
    }
    // The warm-up openings above run before any benchmark, so their one-off costs stay out of the
    // timed iterations.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
