// The library: one company saved, and a library of 10,000 companies opened
// with the main window's company list read from it.
#include "DataSourceStore.h"
#include "Notifier.h"
#include "VbDate.h"
#include "VbMath.h"
#include "clsCompany.h"
#include "clsLibMgr.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// Returns Ok at once for every message without displaying anything, so a message raised while a
// library opens or a company saves never waits for an answer.
class QuietNotifier : public Notifier
{
  public:
    MsgResult show(const QString &, const QString &, MsgIcon, MsgButtons) override { return MsgResult::Ok; }
};

// Fills ten years of items 0 to 9 and eight quarters with known values, then computes growth rates
// from them; for example year 3, item 4 holds 10*3 + 4 + 0.25 = 34.25, and quarter 3, item 2 holds
// 0.5 + 3/100.0 = 0.53.
std::unique_ptr<clsCompany> company(const QString &ticker)
{
    auto c = std::make_unique<clsCompany>();
    c->setName(QStringLiteral("Benchmark Company ") + ticker);
    c->setTicker(ticker);
    c->setLastFiscalYearEndDate(*Vb::dateSerial(2023, 12, 31));
    c->setLastQuarterEndDate(*Vb::dateSerial(2023, 12, 31));
    for (int16_t y = 1; y <= 10; ++y)
        for (int item = 0; item <= 9; ++item)
            c->setAnnualData(y, item, 10.0 * y + item + 0.25);
    for (int16_t q = 1; q <= 8; ++q) {
        c->setQuarterlyData(q, 1, 250.0 + q);
        c->setQuarterlyData(q, 2, 0.5 + q / 100.0);
    }
    // Runs after all annual and quarterly values are set, so the rates come from the complete
    // data.
    c->CalcGrowthRates();
    c->setCurrentPrice(42.5);
    c->setQualityIndex(6.4f);
    c->setHvr(91.5f);
    c->setBuyPrice(38.25);
    return c;
}

// The main window's list query, with 3.3 written with "." whatever the locale.
QString listQuery()
{
    // The seventh column (index 6, summed by the list benchmark) is price minus buy price when
    // QualityIndex is above 3.3, and 1000 otherwise.
    return QStringLiteral("Select companyId, name,QualityIndex,HVR,BuyPrice,ciPECurrentPrice,IIF(QualityIndex > ") +
           Vb::numberToText(3.3) + QStringLiteral(",(ciPECurrentPrice - buyPrice), 1000) From company");
}

// Members are built in declaration order, so dir must stay before path, which reads dir.path().
struct Library {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/QN.MDB");
    clsLibMgr mgr;
    QuietNotifier quiet;

    // The notifier is installed before the library opens, so any message during opening is
    // answered quietly; the global is set only after the open.
    Library()
    {
        Msg::setNotifier(&quiet);
        mgr.openLibrary(path);
        theLibMgr = &mgr;
    }
    // Reverses the constructor: the global is cleared before the library closes, and the notifier
    // is removed last.
    ~Library()
    {
        theLibMgr = nullptr;
        mgr.close();
        Msg::setNotifier(nullptr);
    }
};

void BM_SaveNewCompany(benchmark::State &state)
{
    Library lib;
    int n = 0;
    for (auto _ : state) {
        // Building the company is paused, so only Save is timed; tickers N1, N2, … differ each
        // round, so each Save adds a new company.
        state.PauseTiming();
        auto c = company(QStringLiteral("N%1").arg(++n));
        state.ResumeTiming();
        if (!c->Save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveNewCompany)->Unit(benchmark::kMillisecond);

void BM_SaveSavedCompany(benchmark::State &state)
{
    Library lib;
    auto c = company(QStringLiteral("SAVED"));
    // The first save happens outside the loop, so each timed Save rewrites a company that is
    // already stored.
    c->Save();
    double price = 40;
    for (auto _ : state) {
        // The price moves by 0.25 each round, so every Save has a changed value to write.
        c->setCurrentPrice(price += 0.25);
        if (!c->Save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveSavedCompany)->Unit(benchmark::kMillisecond);

void BM_OpenTenThousandAndReadTheList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/QN.MDB");
    QuietNotifier quiet;
    Msg::setNotifier(&quiet);
    {
        // One saved company, copied 9,999 times in one transaction.
        clsLibMgr mgr;
        mgr.openLibrary(path);
        theLibMgr = &mgr;
        company(QStringLiteral("C0"))->Save();
        QSqlDatabase db = mgr.theDatabase();
        QStringList columns;
        const QSqlRecord rec = db.record(QStringLiteral("company"));
        // CompanyID and Ticker are left out of the copied columns, so each copy gets a new id and
        // its own ticker.
        for (int i = 0; i < rec.count(); ++i)
            if (rec.fieldName(i).compare(QLatin1String("CompanyID"), Qt::CaseInsensitive) != 0 &&
                rec.fieldName(i).compare(QLatin1String("Ticker"), Qt::CaseInsensitive) != 0)
                columns << rec.fieldName(i);
        const QString cols = columns.join(QLatin1Char(','));
        db.transaction();
        QSqlQuery q(db);
        // k runs from 1 to 9,999, which together with C0 makes 10,000 companies.
        for (int k = 1; k < 10000; ++k) {
            // One query object alternates between three statements, so each is prepared again
            // before it binds.
            q.prepare(QStringLiteral("INSERT INTO company (Ticker,%1) SELECT ?,%1 FROM company WHERE CompanyID = 1")
                          .arg(cols));
            q.addBindValue(QStringLiteral("C%1").arg(k));
            q.exec();
            // The new company's id keys its copies of the annual and quarterly rows.
            const qlonglong id = q.lastInsertId().toLongLong();
            q.prepare(QStringLiteral("INSERT INTO annualData SELECT ?, yearIndex, itemIndex, data, outliers "
                                     "FROM annualData WHERE CompanyID = 1"));
            q.addBindValue(id);
            q.exec();
            q.prepare(QStringLiteral("INSERT INTO quarterlyData SELECT ?, quarterIndex, itemIndex, data "
                                     "FROM quarterlyData WHERE CompanyID = 1"));
            q.addBindValue(id);
            q.exec();
        }
        q.finish();
        db.commit();
        theLibMgr = nullptr;
    }
    int rows = 0;
    for (auto _ : state) {
        clsLibMgr mgr;
        // Each round opens the library afresh, so the opening is timed along with the list query.
        if (!mgr.openLibrary(path)) {
            state.SkipWithError("open failed");
            break;
        }
        QSqlQuery q(mgr.theDatabase());
        q.setForwardOnly(true);
        q.exec(listQuery());
        rows = 0;
        double sum = 0;
        while (q.next()) {
            ++rows;
            // The sum is passed to DoNotOptimize below, so the reading of each row is not dropped.
            sum += q.value(6).toDouble();
        }
        benchmark::DoNotOptimize(sum);
        q.finish();
    }
    // The row count comes from the last round and should be 10,000.
    state.counters["rows"] = rows;
    Msg::setNotifier(nullptr);
}
BENCHMARK(BM_OpenTenThousandAndReadTheList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Companies are saved through the data source, as in the program.
    DataSourceStore::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
