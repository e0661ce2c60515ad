// The company finder's search over 50,000 generated companies: each query
// shape (ticker range, one, two and three name words, an industry filter, a
// sort) to the first page of rows the grid reads, as the finder runs it; and
// beside them the whole list the finder opens on, and the finder window's
// opening over them (its first in the process, then its median).
#include "AppPaths.h"
#include "CollectorKeys.h"
#include "CompanyDatabase.h"
#include "DataBoundGrid.h"
#include "FinderSearch.h"
#include "clsCollector.h"
#include "clsCompanyDBMgr.h"
#include "clsDBGridCtrl.h"
#include "frmCompanyFinder.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace
{

constexpr int kCompanies = 50000;
constexpr int kIndustries = 160;

// Words of two or three syllables, and the words many company names share.
QStringList vocabulary()
{
    static const char *const consonants[] = {"b", "c", "d", "f", "g", "h", "k", "l",  "m",  "n",
                                             "p", "r", "s", "t", "v", "w", "z", "br", "st", "tr"};
    static const char *const vowels[] = {"a", "e", "i", "o", "u"};
    QStringList syllables;
    for (const char *c : consonants)
        for (const char *v : vowels)
            syllables << QLatin1String(c) + QLatin1String(v);
    QStringList words;
    for (int i = 0; i < 3000; ++i) {
        QString w = syllables.at((i * 37) % syllables.size()) + syllables.at((i * 11 + 3) % syllables.size());
        if (i % 3 == 0)
            w += syllables.at((i * 7 + 5) % syllables.size());
        w[0] = w[0].toUpper();
        words << w;
    }
    return words;
}

const QStringList kCommon{"Inc",     "Corp",   "Group",     "Holdings", "First",   "National",
                          "Bank",    "Energy", "Systems",   "Capital",  "General", "American",
                          "Pacific", "Trust",  "Resources", "Partners", "Medical", "Software"};

QString ticker(int i)
{
    // Four letters, spread over the alphabet; every tenth a class B share.
    int code = static_cast<int>((static_cast<long long>(i) * 7919) % (26 * 26 * 26 * 26));
    QString t;
    for (int k = 0; k < 4; ++k, code /= 26)
        t.prepend(QChar('A' + code % 26));
    return i % 10 == 0 ? t + ".B" : t;
}

void exec(QSqlQuery &q)
{
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

// The data folder with the finder database of 50,000 companies, made once.
struct FinderData {
    QTemporaryDir dir;
    std::shared_ptr<CompanyDatabase> db;

    FinderData()
    {
        qputenv("QUARRIN_HOME", dir.path().toUtf8());
        const QString path = clsCompanyDBMgr::databasePath();
        if (!clsCompanyDBMgr::installSeed(path))
            throw std::runtime_error("seed");
        QSqlError error;
        db = CompanyDatabase::open(path, &error);
        if (!db)
            throw std::runtime_error(error.text().toStdString());
        QSqlDatabase sql = db->db();
        sql.transaction();
        QSqlQuery industry(sql), company(sql), word(sql);
        industry.prepare("INSERT INTO Industries (Industry) VALUES (?)");
        company.prepare("INSERT INTO Company (Ticker, company, Exchange, IndustryId) VALUES (?, ?, ?, ?)");
        word.prepare("INSERT INTO LineWords (LineID, Word) VALUES (?, ?)");
        for (int i = 0; i < kIndustries; ++i) {
            industry.addBindValue(QStringLiteral("Industry group %1").arg(i));
            exec(industry);
        }
        const QStringList words = vocabulary();
        static const char *const exchanges[] = {"NYSE", "NASDAQ", "AMEX"};
        for (int i = 0; i < kCompanies; ++i) {
            // Two to five words, a third of them common ones; some names
            // that many searches meet, and a word only a few companies have.
            quint32 r = static_cast<quint32>(i) * 2654435761u + 1;
            auto next = [&r] {
                r ^= r << 13;
                r ^= r >> 17;
                r ^= r << 5;
                return r;
            };
            QStringList name;
            const int n = 2 + static_cast<int>(next() % 4);
            for (int w = 0; w < n; ++w)
                name << (next() % 3 == 0 ? kCommon.at(static_cast<int>(next() % kCommon.size()))
                                         : words.at(static_cast<int>(next() % words.size())));
            if (i % 50 == 0)
                name = QStringList{"First", "National"} + name;
            if (i % 150 == 0)
                name.insert(2, QStringLiteral("Bank"));
            if (i % 500 == 0)
                name << QStringLiteral("Quillbent");
            company.addBindValue(ticker(i));
            company.addBindValue(name.join(' '));
            company.addBindValue(QLatin1String(exchanges[i % 3]));
            // Industries spread without a pattern that the names share.
            company.addBindValue(1 + static_cast<int>(((static_cast<quint64>(i) * 2654435761u) >> 8) % kIndustries));
            exec(company);
            const qint64 id = company.lastInsertId().toLongLong();
            for (const QString &w : name) {
                word.addBindValue(id);
                word.addBindValue(w);
                exec(word);
            }
        }
        if (!sql.commit())
            throw std::runtime_error("commit");
    }
};

FinderData &data()
{
    static FinderData d;
    return d;
}

struct Shape {
    const char *name;
    const char *ticker;
    const char *words;
    std::optional<qint64> industry;
    QStringList sort;
};

void BM_Search(benchmark::State &state, const Shape &shape)
{
    FinderData &d = data();
    DataBoundGrid grid;
    QSqlQueryModel model;
    clsDBGridCtrl ctrl;
    ctrl.Register(&grid, &model);
    ctrl.setGridDatabase(d.db);
    FinderSearch search;
    for (auto _ : state) {
        search.splitSearchWords(QLatin1String(shape.ticker), QLatin1String(shape.words));
        const FinderSearch::Query q =
            search.build(shape.industry, shape.sort, search.measure(d.db->db(), shape.industry));
        ctrl.setSql(q.text, q.values);
        QSqlError error;
        if (!ctrl.refreshDB(&error))
            throw std::runtime_error(error.text().toStdString());
    }
    if (model.rowCount() == 0)
        throw std::runtime_error(std::string("no rows for ") + shape.name);
    state.counters["first_page_rows"] = model.rowCount();
}

// The window as the finder shows it: its pictures, the industries, the first
// search, painted once.
void BM_OpenFinder(benchmark::State &state)
{
    FinderData &d = data();
    for (auto _ : state) {
        auto bag = std::make_shared<clsCollector>();
        bag->setItem(CollectorKeys::Result, true);
        bag->setObject(CollectorKeys::Database, d.db);
        frmCompanyFinder finder(bag);
        finder.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(finder.Data1->rowCount());
    }
}

const Shape kShapes[] = {
    {"load/all_tickers_up_to_Z", "", "", {}, {}},
    {"load/sorted_by_company", "", "", {}, {"company"}},
    {"ticker/one_letter", "k", "", {}, {}},
    {"ticker/two_letters", "km", "", {}, {}},
    {"ticker/one_letter_in_industry", "k", "", 42, {}},
    {"words1/common", "", "bank", {}, {}},
    {"words1/rare", "", "quillb", {}, {}},
    {"words1/common_sorted", "", "bank", {}, {"company"}},
    {"words1/common_in_industry", "", "bank", 42, {}},
    {"words2/common", "", "first nat", {}, {}},
    {"words2/rare", "", "quill first", {}, {}},
    {"words3/common", "", "first nat bank", {}, {}},
    {"words3/sorted_by_exchange_company", "", "first nat bank", {}, {"Exchange", "company"}},
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    data(); // made before anything is timed
    benchmark::RegisterBenchmark("window/first_opening", BM_OpenFinder)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("window/opening", BM_OpenFinder)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const Shape &s : kShapes)
        benchmark::RegisterBenchmark(s.name, BM_Search, s)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
