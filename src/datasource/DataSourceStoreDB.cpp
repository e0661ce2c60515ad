// The store's library members: a company loaded by its id, saved, and its company row.
#include "DataSourceStore.h"

#include "clsCompany.h"

#include "DataSourceWindows.h"
#include "Globals.h"
#include "LibTransaction.h"
#include "LibraryStore.h"
#include "Notifier.h"
#include "StudyItems.h"
#include "clsLibMgr.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace
{

// SQLite's number for an unknown column, what a row without that column gives.
constexpr int32_t kNoSuchColumn = 1;

using J = clsCompany::JudgmentValue;

// The wizard's answers to its five questions, by column.
constexpr const char *kWizQuestionColumns[] = {"wizQuestion1", "wizQuestion2", "wizQuestion3", "wizQuestion4",
                                               "wizQuestion5"};

QVariant sqlValue(const Variant &v)
{
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        return {};
    case Variant::Kind::Text:
        return v.toText();
    default:
        return v.toDouble();
    }
}

// A single-precision column keeps the value as a single would.
QVariant singleValue(const Variant &v)
{
    const QVariant q = sqlValue(v);
    return q.isNull() ? q : QVariant(static_cast<double>(static_cast<float>(v.toDouble())));
}

QString cut(const QString &text, const QString &column)
{
    const int size = theLibMgr ? theLibMgr->companyColumnSize(column) : -1;
    return size >= 0 ? text.left(size) : text;
}

// The columns of a row as read; each read throws when the column is missing
// or holds what its field cannot take, which ends the load.
class RowReader
{
  public:
    explicit RowReader(const QSqlQuery &q) : m_q(q), m_rec(q.record()) {}

    QVariant raw(const char *column) const
    {
        const int i = m_rec.indexOf(QLatin1String(column));
        if (i < 0)
            throw std::runtime_error("no such column");
        return m_q.value(i);
    }
    bool has(const char *column) const { return m_rec.indexOf(QLatin1String(column)) >= 0; }
    bool isNull(const char *column) const { return raw(column).isNull(); }
    double number(const char *column) const
    {
        bool ok = false;
        const double d = raw(column).toDouble(&ok);
        if (!ok)
            throw std::invalid_argument("not a number");
        return d;
    }
    QString text(const char *column) const { return raw(column).toString(); }
    Variant value(const char *column) const
    {
        const QVariant v = raw(column);
        if (v.isNull())
            return Variant::null();
        if (v.typeId() == QMetaType::QString)
            return Variant(v.toString());
        return Variant(number(column));
    }

  private:
    const QSqlQuery &m_q;
    QSqlRecord m_rec;
};

// A figure as stored: Null, or a number; anything else is damage.
Variant storedFigure(const QVariant &v)
{
    if (v.isNull())
        return Variant::null();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (v.typeId() == QMetaType::QString || !ok)
        throw std::invalid_argument("not a number");
    return Variant(d);
}

// A wizard answer as stored: a whole number that a 16-bit answer index holds.
int16_t answerIndex(double stored)
{
    if (stored != std::trunc(stored) || stored < -32768 || stored > 32767)
        throw std::invalid_argument("not an answer");
    return static_cast<int16_t>(stored);
}

// A row whose period or item lies outside the company's is no figure of it
// and is passed over, as a missing row is.
bool isIndex(const QVariant &v, int first, int last)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok && v.typeId() != QMetaType::QString && i >= first && i <= last;
}

// A new company takes the number after the largest one ever given: with the
// largest there is taken (a damaged or edited file), SQLite says the
// database or disk is full.
bool noCompanyNumberLeft(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(CompanyID) AS n FROM company UNION ALL "
                                 "SELECT seq FROM sqlite_sequence WHERE name = 'company')")) &&
           q.next() && q.value(0).toLongLong() == std::numeric_limits<qint64>::max();
}

bool execBound(QSqlQuery &q, const QVariantList &values)
{
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

// The company row and its figure rows, inside the caller's transaction. A
// new company (id -1) gets its row; afterwards the company has every figure
// row, each holding what it is saved with.
bool writeCompany(const clsCompany &c, QSqlDatabase db, qint64 id, QSqlError *error)
{
    auto failed = [&](const QSqlError &e) {
        *error = e;
        return false;
    };
    const bool isNew = id == -1;

    QSqlRecord rs = db.record(QStringLiteral("company"));
    for (int i = 0; i < rs.count(); ++i)
        rs.setGenerated(i, false);
    if (const int32_t e = c.moveCompanyDataToRs(rs))
        return failed(QSqlError(QStringLiteral("A column of the company table is missing."), QString(),
                                QSqlError::StatementError, QString::number(e)));

    QSqlDriver *driver = db.driver();
    QString sql =
        driver->sqlStatement(isNew ? QSqlDriver::InsertStatement : QSqlDriver::UpdateStatement,
                             driver->escapeIdentifier(QStringLiteral("company"), QSqlDriver::TableName), rs, true);
    QVariantList values;
    for (int i = 0; i < rs.count(); ++i)
        if (rs.isGenerated(i))
            values << rs.value(i);
    if (!isNew) {
        sql += QStringLiteral(" WHERE CompanyID = ?");
        values << id;
    }
    {
        QSqlQuery q(db);
        if (!q.prepare(sql) || !execBound(q, values))
            return failed(q.lastError());
        if (isNew)
            id = q.lastInsertId().toLongLong();
        else if (q.numRowsAffected() != 1)
            return failed(
                QSqlError(QStringLiteral("The company row was not found."), QString(), QSqlError::StatementError));
    }

    struct Figures {
        QString table, period;
        int16_t periods;
        int firstItem, lastItem;
        bool annual;
    };
    for (const Figures &f : {Figures{QStringLiteral("annualData"), QStringLiteral("yearIndex"), clsCompany::Years,
                                     AnnualItem::Unused, AnnualItem::LastStored, true},
                             Figures{QStringLiteral("quarterlyData"), QStringLiteral("quarterIndex"),
                                     clsCompany::Quarters, QuarterlyItem::Sales, QuarterlyItem::EPS, false}}) {
        // Each figure is written into its row, and the row is added where
        // there is none, whatever the library held: a saved company whose
        // rows are missing (a damaged or hand-edited file) keeps every figure
        // it is saved with, and a new one takes over rows that were left
        // under its number instead of failing on them at every save.
        const QString mark = f.annual ? QStringLiteral(", outliers") : QString();
        QSqlQuery update(db);
        QSqlQuery insert(db);
        if (!update.prepare(QStringLiteral("UPDATE %1 SET data = ?%2 WHERE CompanyID = ? AND %3 = ? AND itemIndex = ?")
                                .arg(f.table, f.annual ? QStringLiteral(", outliers = ?") : QString(), f.period)))
            return failed(update.lastError());
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (data%2, CompanyID, %3, itemIndex) VALUES (?%4, ?, ?, ?)")
                                .arg(f.table, mark, f.period, f.annual ? QStringLiteral(", ?") : QString())))
            return failed(insert.lastError());
        for (int16_t p = 1; p <= f.periods; ++p) {
            for (int item = f.firstItem; item <= f.lastItem; ++item) {
                const Variant figure = f.annual ? c.annualData(p, item) : c.quarterlyData(p, item);
                QVariantList v{figure.isNull() ? QVariant() : QVariant(figure.toDouble())};
                if (f.annual)
                    v << (c.Outlier(p, item) != 0 ? 1 : 0);
                v << id << p << item;
                if (!execBound(update, v))
                    return failed(update.lastError());
                if (update.numRowsAffected() == 0 && !execBound(insert, v))
                    return failed(insert.lastError());
            }
        }
    }
    return true;
}

} // namespace

int32_t DataSourceStore::moveCompanyDataToRs(const clsCompany &c, QSqlRecord &rs)
{
    int32_t error = 0;
    auto put = [&](const char *column, const QVariant &value) {
        if (error)
            return;
        const int i = rs.indexOf(QLatin1String(column));
        if (i < 0) {
            error = kNoSuchColumn;
            return;
        }
        rs.setValue(i, value);
        rs.setGenerated(i, true);
    };
    auto yesNo = [](bool b) { return QVariant(b ? 1 : 0); };

    put("name", cut(c.name().trimmed(), QStringLiteral("name")));
    // Kept as the look-up by ticker finds it.
    put("Ticker", LibraryStore::storedTicker(c.Ticker()));
    put("DataDate", c.DataDate());
    put("StudyDate", c.StudyDate());
    put("URL", c.URL());
    put("AnalystEst", singleValue(c.AnalystEst()));
    // Cut like name and ticker: a long text from the data service must not
    // make every save of the company fail.
    for (const auto &[column, field] : companyDescriptionTexts)
        put(column, cut(c.*field, QLatin1String(column)));
    for (const auto &[column, field] : companyDescriptionNumbers)
        put(column, singleValue(c.*field));
    // Without a price the company is saved without one, not with 0 as of
    // 30 Dec 1899: that would read back as a price and overwrite the stored
    // results at the next calculation.
    put("CurrentPriceDate", sqlValue(c.userJudgment(J::CurrentPriceDate)));
    put("lastFiscalYearEndDate", c.lastFiscalYearEndDate());
    put("lastQuarterEndDate", c.lastQuarterEndDate());
    put("cuseBusinessModel", yesNo(c.useBusinessModel()));
    put("fcstGrowthRateSales", sqlValue(c.userJudgment(J::estimateSalesGrowthRate)));
    put("fcstGrowthRateEPS", sqlValue(c.userJudgment(J::estimateEPSGrowthRate)));
    put("ciBMUserPM", sqlValue(c.userJudgment(J::BMProfitMargin)));
    put("ciBMUserTaxRate", sqlValue(c.userJudgment(J::BMTaxes)));
    put("ciBMUserAdjustments", sqlValue(c.userJudgment(J::BMAdjustments)));
    put("ciBMUserShares", sqlValue(c.userJudgment(J::BMShares)));
    put("ciPECurrentPrice", sqlValue(c.userJudgment(J::CurrentPrice)));
    put("UserHighPE", sqlValue(c.userJudgment(J::forcastHighPe)));
    put("UserLowPE", sqlValue(c.userJudgment(J::forcastLowPe)));
    put("IgnoreProfitTrend", sqlValue(c.userJudgment(J::IgnoreProfitTrend)));
    put("UseRelevantGrowth", yesNo(c.userHistoricalGrowth() == -1));
    put("QualityIndex", static_cast<double>(c.QualityIndex()));
    put("hvr", static_cast<double>(c.hvr()));
    put("buyPrice", sqlValue(c.buyPrice()));
    for (int16_t q = 1; q <= 5; ++q)
        put(kWizQuestionColumns[q - 1], static_cast<int>(c.wizQuestion(q)));
    put("wizOthergrowth", static_cast<double>(c.wizOthergrowth()));
    put("wizOtherPE", static_cast<double>(c.wizOtherPE()));
    return error;
}

bool DataSourceStore::initByIDFromDB(clsCompany &c, qint64 id)
{
    if (!theLibMgr)
        return false;
    const QSqlDatabase db = theLibMgr->theDatabase();
    try {
        {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("SELECT * FROM company WHERE CompanyID = ?")) || !execBound(q, {id}) ||
                !q.next())
                return false;
            const RowReader r(q);
            // A Null where the field cannot hold one leaves the field as it was.
            auto date = [&](const char *column, auto set) {
                if (!r.isNull(column))
                    (c.*set)(r.number(column));
            };
            // A library saved before records lost their direction controls
            // may hold them: read, they would turn the sentences around.
            auto text = [&](const char *column, QString &field) {
                if (!r.isNull(column))
                    field = Globals::withoutDirectionControls(r.text(column));
            };
            if (!r.isNull("name"))
                c.setName(Globals::withoutDirectionControls(r.text("name")).trimmed());
            // A save finds its row by the ticker and writes the ticker as the
            // library keeps it. A row it would not find again as itself (no
            // ticker, another company's, a number below 1, which stands for
            // none) or not write back as it stands (a ticker longer than its
            // column, or with a control character) would be added anew at
            // each save, or saved into another company's row.
            const QString ticker = r.isNull("Ticker") ? QString() : r.text("Ticker").trimmed();
            const bool control = std::any_of(ticker.cbegin(), ticker.cend(),
                                             [](QChar ch) { return ch.category() == QChar::Other_Control; });
            if (id < 1 || ticker.isEmpty() || control || LibraryStore::storedTicker(ticker) != ticker)
                throw std::invalid_argument("a ticker that cannot be saved back");
            QSqlError lookup;
            const qint64 found = LibraryStore::getCompanyIDFromTicker(ticker, &lookup);
            if (lookup.isValid())
                return false;
            if (found != id)
                throw std::invalid_argument("another company's ticker");
            c.setTicker(ticker);
            date("DataDate", &clsCompany::setDataDate);
            date("StudyDate", &clsCompany::setStudyDate);
            if (!r.isNull("URL"))
                c.setURL(r.text("URL"));
            c.setAnalystEst(r.value("AnalystEst"));
            for (const auto &[column, field] : companyDescriptionTexts)
                text(column, c.*field);
            for (const auto &[column, field] : companyDescriptionNumbers)
                c.*field = r.value(column);
            c.setCurrentPriceDate(r.isNull("CurrentPriceDate") ? Variant::null()
                                                               : Variant::date(r.number("CurrentPriceDate")));
            date("lastFiscalYearEndDate", &clsCompany::setLastFiscalYearEndDate);
            date("lastQuarterEndDate", &clsCompany::setLastQuarterEndDate);
            c.setEstimateSalesGrowthRate(r.value("fcstGrowthRateSales"));
            c.setEstimateEPSGrowthRate(r.value("fcstGrowthRateEPS"));
            c.setBMProfitMargin(r.value("ciBMUserPM"));
            c.setBMTaxes(r.value("ciBMUserTaxRate"));
            c.setBMAdjustments(r.value("ciBMUserAdjustments"));
            c.setBMShares(r.value("ciBMUserShares"));
            c.setCurrentPrice(r.value("ciPECurrentPrice"));
            if (!r.isNull("cuseBusinessModel"))
                c.setUseBusinessModel(r.number("cuseBusinessModel") != 0);
            c.setForcastLowPe(r.value("UserLowPE"));
            c.setForcastHighPe(r.value("UserHighPE"));
            c.setIgnoreProfitTrend(r.value("IgnoreProfitTrend"));
            if (!r.isNull("UseRelevantGrowth"))
                c.setUserHistoricalGrowth(r.number("UseRelevantGrowth") != 0 ? -1 : 0);
            c.setBuyPrice(r.value("buyPrice"));
            // Saved before the answers were kept (or in a library that could
            // not be brought up to date): unanswered.
            auto stored = [&](const char *column) {
                return r.has(column) && !r.isNull(column) ? std::optional(r.number(column)) : std::nullopt;
            };
            for (int16_t question = 1; question <= 5; ++question)
                if (const auto answer = stored(kWizQuestionColumns[question - 1]))
                    c.setWizQuestion(question, answerIndex(*answer));
            if (const auto growth = stored("wizOthergrowth"))
                c.setWizOthergrowth(static_cast<float>(*growth));
            if (const auto pe = stored("wizOtherPE"))
                c.loadWizOtherPE(static_cast<float>(*pe));
            // Stored results: whatever is wrong with them, the load goes on.
            for (const char *column : {"hvr", "QualityIndex"}) {
                try {
                    if (r.isNull(column))
                        continue;
                    const float v = static_cast<float>(r.number(column));
                    column[0] == 'h' ? c.setHvr(v) : c.setQualityIndex(v);
                } catch (const std::exception &) {
                }
            }
        }
        {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("SELECT yearIndex, itemIndex, data, outliers FROM annualData "
                                          "WHERE CompanyID = ?")) ||
                !execBound(q, {id}))
                return false;
            while (q.next()) {
                const auto year = static_cast<int16_t>(q.value(0).toInt());
                const int32_t item = q.value(1).toInt();
                if (!isIndex(q.value(0), 1, clsCompany::Years) ||
                    !isIndex(q.value(1), AnnualItem::Unused, AnnualItem::LastStored))
                    continue;
                c.setAnnualData(year, item, storedFigure(q.value(2)));
                if (q.value(3).toInt() != 0)
                    c.setOutlier(year, item, OutlierMark::Marked);
            }
        }
        {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("SELECT quarterIndex, itemIndex, data FROM quarterlyData "
                                          "WHERE CompanyID = ?")) ||
                !execBound(q, {id}))
                return false;
            while (q.next())
                if (isIndex(q.value(0), 1, clsCompany::Quarters) &&
                    isIndex(q.value(1), QuarterlyItem::Sales, QuarterlyItem::EPS))
                    c.setQuarterlyData(static_cast<int16_t>(q.value(0).toInt()), q.value(1).toInt(),
                                       storedFigure(q.value(2)));
        }
        c.CalcGrowthRates();
    } catch (const std::exception &) {
        // The company is saved, but what is stored cannot be taken as it stands.
        Msg::box((c.name().isEmpty() ? QStringLiteral("The saved company") : c.name()) +
                     QStringLiteral(" could not be opened: what your Quarrin database holds of it is damaged. The "
                                    "database was left as it was."),
                 MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    c.FireDataChanged();
    return true;
}

bool DataSourceStore::okToOverwrite(const clsCompany &c, const QString &ticker)
{
    if (LibraryStore::getCompanyIDFromTicker(ticker) == -1)
        return true;
    return promptOverwrite(c.name());
}

bool DataSourceStore::promptOverwrite(const QString &name)
{
    DataSourceWindows *windows = DataSourceWindows::installed();
    return windows && windows->askOverwrite(name);
}

bool DataSourceStore::Save(clsCompany &c)
{
    if (!theLibMgr)
        return false;
    if (theLibMgr->readOnly()) {
        Msg::box(c.name() + QStringLiteral(" could not be saved: ") + theLibMgr->cannotBeWrittenText() +
                     QStringLiteral(". Nothing was changed."),
                 MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // A save into a library removed or replaced under the program is lost
    // when it ends: never told as done.
    const auto gone = [&c] {
        Msg::box(c.name() + QStringLiteral(" was not saved: ") + theLibMgr->noLongerAtPathText() +
                     QStringLiteral(", since it was removed or replaced while Quarrin was running."),
                 MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    };
    if (!theLibMgr->stillAtPath())
        return gone();
    QSqlDatabase db = theLibMgr->theDatabase();
    QSqlError error;
    const qint64 id = LibraryStore::getCompanyIDFromTicker(c.Ticker(), &error);
    // Asked before the transaction begins: no write stays open on the library
    // while the user thinks.
    const bool asked = !error.isValid() && id != -1 && c.newFromWeb;
    if (asked && !okToOverwrite(c, c.Ticker()))
        return false; // declined: nothing to tell
    if (!error.isValid()) {
        LibTransaction t(db);
        if (!t.active()) {
            error = t.error();
        } else if (writeCompany(c, db, id, &error)) {
            if (t.commit()) {
                if (!theLibMgr->stillAtPath())
                    return gone();
                // Agreed once and saved: the next save does not ask again.
                if (asked)
                    c.newFromWeb = false;
                return true;
            }
            error = t.error();
        }
    }
    if (id == -1 && error.nativeErrorCode() == QLatin1String("13") && noCompanyNumberLeft(db)) {
        Msg::box(c.name() + QStringLiteral(" could not be saved: your Quarrin database is damaged, since a company "
                                           "in it holds the largest number a company can have, and no new company "
                                           "can be numbered. The database was left as it was before the save."),
                 MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    Msg::box(c.name() +
                 QStringLiteral(" could not be saved in your Quarrin database, which was left as it was "
                                "before the save.\n\nError: ") +
                 clsLibMgr::engineErrorText(error, QStringLiteral(" ")),
             MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}
