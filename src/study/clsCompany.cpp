/*
 * Keeps one company's study data: per-year annual figures with presence flags, quarterly sales and
 * EPS, dates, the user's judgments with calculated fallbacks, outlier marks and wizard answers. It
 * derives ratio items and growth estimates from these. Stored annual items go through
 * setAnnualData, which also keeps the per-year pre-tax flag and the log rows current. Derived
 * items are computed on each read by derived(); annualData, AnnualDataValue and NotNullAnnualData
 * are three views of the same cells. Each judgment getter returns the user's slot or a fallback.
 * Resets run under a batch flag, so the setters that check it stay quiet and one JudgmentChanged
 * closes the reset; filling, loading and saving forward to the installed CompanyStore.
 */
#include "clsCompany.h"

#include "CompanyStore.h"
#include "Globals.h"
#include "StudyItems.h"
#include "VbDate.h"
#include "VbMath.h"
#include "regressTricks.h"

#include <cmath>
#include <stdexcept>

namespace
{

using namespace AnnualItem;

// A figure as it may be stored: nullopt for Null; Empty reads as 0 like any
// other unassigned value.
std::optional<double> figureOf(const Variant &v)
{
    // Null is the only way to say "no figure". Text must parse as a number and the result must be
    // finite, or invalid_argument is thrown, so a bad value never reaches a cell.
    if (v.isNull())
        return std::nullopt;
    if (v.isText() && !v.isNumeric())
        throw std::invalid_argument("not a number: " + v.toText().toStdString());
    const double d = v.toDouble();
    if (!std::isfinite(d))
        throw std::invalid_argument("not a finite number");
    return d;
}

float singleOf(const Variant &v)
{
    // Narrowing to float can overflow even for a finite double, hence a second check: 1e300 passes
    // figureOf but is rejected here.
    const float f = static_cast<float>(*figureOf(v));
    if (!std::isfinite(f))
        throw std::invalid_argument("out of single-precision range");
    return f;
}

double checkedDate(double days)
{
    // 1 Jan 100 .. 31 Dec 9999, the dates the program can hold.
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0)
        throw std::invalid_argument("not a date");
    return days;
}

double dateOf(const Variant &v)
{
    // Text is tried as a date first. Text that fails to parse falls through to figureOf, so
    // numeric text becomes a day count and any other text throws.
    if (v.isText()) {
        if (const auto d = Vb::parseDate(v.toText()))
            return *d;
    }
    return checkedDate(*figureOf(v));
}

// The single-precision form of a result, or nothing when it does not fit.
std::optional<float> asSingle(double v)
{
    // Unlike singleOf this never throws. An overflow gives nullopt and each caller picks its
    // fallback: 0, or the figure it already had.
    const float f = static_cast<float>(v);
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

} // namespace

clsCompany::clsCompany(QObject *parent) : QObject(parent)
{
    // Every wizard answer starts at -1, the same value resetWizardAnswers puts back.
    m_wizQuestion.fill(-1);
}

clsCompany::~clsCompany() = default;

// --- indexes -------------------------------------------------------------

std::size_t clsCompany::yearIndex(int16_t year)
{
    // Years and quarters are numbered from 1 outside and from 0 in the arrays. A number out of
    // range throws out_of_range instead of reading past the end.
    if (year < 1 || year > Years)
        throw std::out_of_range("year out of range");
    return static_cast<std::size_t>(year - 1);
}

std::size_t clsCompany::quarterIndex(int16_t quarter)
{
    if (quarter < 1 || quarter > Quarters)
        throw std::out_of_range("quarter out of range");
    return static_cast<std::size_t>(quarter - 1);
}

std::size_t clsCompany::quarterItemIndex(int32_t item)
{
    if (item < QuarterlyItem::Sales || item > QuarterlyItem::EPS)
        throw std::out_of_range("quarterly item out of range");
    return static_cast<std::size_t>(item - 1);
}

const clsCompany::Stored &clsCompany::cell(int16_t year, int32_t item) const
{
    // The item is not range-checked here. Callers check it first or pass a named item.
    return m_annual[yearIndex(year)][static_cast<std::size_t>(item)];
}

// --- wizard --------------------------------------------------------------

int16_t clsCompany::wizQuestion(int16_t question) const
{
    // The wizard has five questions, numbered 1 to 5. Any other number throws.
    if (question < 1 || question > 5)
        throw std::out_of_range("wizard question out of range");
    return m_wizQuestion[static_cast<std::size_t>(question - 1)];
}

void clsCompany::setWizQuestion(int16_t question, int16_t answer)
{
    if (question < 1 || question > 5)
        throw std::out_of_range("wizard question out of range");
    m_wizQuestion[static_cast<std::size_t>(question - 1)] = answer;
}

void clsCompany::setWizOthergrowth(float value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("not a finite number");
    m_wizOthergrowth = value;
}

void clsCompany::setWizOtherPE(float value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("not a finite number");
    m_wizOtherPE = value;
    // Unlike loadWizOtherPE, this also writes the value as the forecast high P/E judgment, which
    // emits JudgmentChanged.
    setForcastHighPe(Variant(value));
}

void clsCompany::loadWizOtherPE(float value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("not a finite number");
    m_wizOtherPE = value;
}

void clsCompany::resetWizardAnswers()
{
    m_wizQuestion.fill(-1);
    m_wizOthergrowth = 0;
    m_wizOtherPE = 0;
}

// --- filling, loading and saving, forwarded to the store the data source installs

bool clsCompany::loadXMLCompanyFromTicker(const QString &ticker)
{
    CompanyStore *store = CompanyStore::installed();
    // Without an installed store the fill returns false and the company is left as it was.
    return store && store->loadXMLCompanyFromTicker(*this, ticker);
}

bool clsCompany::initByTickerFromWeb(const QString &ticker)
{
    if (!loadXMLCompanyFromTicker(ticker))
        return false;
    // resetJudgment turns the business model off. The flag is saved first and put back afterwards,
    // so a company that used the model keeps it across a fresh fill.
    const bool model = useBusinessModel();
    resetJudgment();
    setUseBusinessModel(model);
    // newFromWeb is set only after the listeners have been told about the new data.
    emit dataChanged();
    newFromWeb = true;
    return true;
}

bool clsCompany::updateFromWeb()
{
    const bool result = loadXMLCompanyFromTicker(Ticker());
    // dataChanged is emitted whether or not the fill succeeded.
    emit dataChanged();
    return result;
}

bool clsCompany::initByIDFromDB(qint64 id)
{
    CompanyStore *store = CompanyStore::installed();
    return store && store->initByIDFromDB(*this, id);
}

bool clsCompany::Save()
{
    CompanyStore *store = CompanyStore::installed();
    return store && store->Save(*this);
}

int32_t clsCompany::moveCompanyDataToRs(QSqlRecord &rs) const
{
    // Without a store there is no library, and no column to write.
    CompanyStore *store = CompanyStore::installed();
    // 1 reports a failed first column under the store's rule of 0 for success.
    return store ? store->moveCompanyDataToRs(*this, rs) : 1;
}

void clsCompany::FireDataChanged()
{
    emit dataChanged();
}

void clsCompany::FireJudgementChanged()
{
    emit JudgmentChanged();
}

// --- annual figures ------------------------------------------------------

void clsCompany::setAnnualData(int16_t year, int32_t item, const Variant &value)
{
    // The year, the item and the value are all checked before anything changes. A throw therefore
    // leaves the cell, the pre-tax flag and the logs untouched.
    const std::size_t y = yearIndex(year);
    if (item < Unused || item > LastStored)
        throw std::out_of_range("annual item out of range");
    const std::optional<double> number = figureOf(value);

    Stored &c = m_annual[y][static_cast<std::size_t>(item)];
    // Sales, net profit and tax rate together give the pre-tax figures. m_preTax[y] holds only
    // while all three are present, and clearing any one of them clears it.
    const bool preTaxItem = item == Sales || item == NetProfit || item == TaxRate;
    if (!number) {
        c.present = false;
        if (preTaxItem)
            m_preTax[y] = false;
    } else {
        c.present = true;
        c.number = *number;
        if (preTaxItem)
            m_preTax[y] = m_annual[y][Sales].present && m_annual[y][NetProfit].present && m_annual[y][TaxRate].present;

        // Log rows are refreshed only when a number is stored. Clearing a figure leaves its last
        // log value in place.
        auto &logs = m_logs[y];
        const auto log = [&logs](int16_t row) -> double & { return logs[static_cast<std::size_t>(row - 1)]; };
        if (item == Sales)
            log(LogRow::Sales) = Globals::safeLog10(*number);
        if (item == EPS)
            log(LogRow::EPS) = Globals::safeLog10(*number);
        // Pre-tax profit's log is recomputed whenever one of its three inputs changes and all
        // three are present. For example, net profit 10 at a 50% tax rate gives pre-tax profit 20,
        // whose log goes into row 3.
        if (preTaxItem && m_preTax[y]) {
            bool nmf = false;
            if (const auto preTax = derived(year, PreTaxProfit, &nmf))
                log(LogRow::PreTaxProfit) = Globals::safeLog10(*preTax);
        }
        if (item == Shares)
            log(LogRow::Shares) = Globals::safeLog10(c.number);
    }
    // The signal carries the value as it was given, not the number stored.
    emit annualDataChanged(year, item, value);
}

// Items 10..15 as read; nullopt where not computable, with *nmf set where the
// figure reads "NMF".
std::optional<double> clsCompany::derived(int16_t year, int32_t item, bool *nmf) const
{
    *nmf = false;
    // A result that is not finite, for instance from huge inputs, reads as not computable.
    const auto finite = [](double v) { return std::isfinite(v) ? std::optional<double>(v) : std::nullopt; };
    switch (item) {
    case PreTaxProfit:
    case PreTaxMargin: {
        const double tax = stored(year, TaxRate);
        const double keep = 1 - tax / 100;
        // A 100% tax rate leaves nothing kept and would divide by zero. Example: net profit 10,
        // tax 50, sales 200 give keep 0.5, pre-tax profit 20.000 and margin 20/200*100 = 10.0.
        if (tax == 100 || keep == 0)
            return std::nullopt;
        const double preTax = stored(year, NetProfit) / keep;
        if (item == PreTaxProfit)
            return finite(Vb::round(preTax, 3));
        const double sales = stored(year, Sales);
        // Zero or negative sales give no margin.
        if (sales <= 0)
            return std::nullopt;
        return finite(Vb::round(preTax / sales * 100, 1));
    }
    case ReturnOnEquity: {
        // Year 1 has no earlier book value. Example: EPS 2 over the previous year's book value of
        // 10 gives 20.0.
        if (year == 1)
            return std::nullopt;
        const Stored &book = cell(static_cast<int16_t>(year - 1), BookValue);
        if (!book.present || book.number == 0)
            return std::nullopt;
        return finite(Vb::round(stored(year, EPS) / book.number * 100, 1));
    }
    case HighPE:
    case LowPE:
    case AveragePE: {
        const double eps = stored(year, EPS);
        // Zero or negative EPS makes all three P/E items read "NMF" instead of a ratio.
        if (eps <= 0) {
            *nmf = true;
            return std::nullopt;
        }
        const auto high = finite(Vb::round(stored(year, HighPrice) / eps, 1));
        const auto low = finite(Vb::round(stored(year, LowPrice) / eps, 1));
        if (item == HighPE)
            return high;
        if (item == LowPE)
            return low;
        if (!high || !low)
            return std::nullopt;
        // The average is taken from the already rounded high and low. High price 30, low price 20
        // and EPS 2 give 15.0 and 10.0, so the average is 12.5.
        return finite(Vb::round((*high + *low) / 2, 1));
    }
    default:
        return std::nullopt;
    }
}

Variant clsCompany::annualData(int16_t year, int32_t item) const
{
    // Called only for its range check.
    yearIndex(year);
    if (item < 0)
        throw std::out_of_range("annual item out of range");
    // Items above 15 read Empty, which is neither Null nor an error. Negative items throw.
    if (item > LastDerived)
        return Variant();
    if (item <= LastStored) {
        const Stored &c = cell(year, item);
        return c.present ? Variant(c.number) : Variant::null();
    }
    bool nmf = false;
    const auto v = derived(year, item, &nmf);
    // NMF takes precedence over Null, so the reader gets the text instead of a blank.
    if (nmf)
        return Variant("NMF");
    return v ? Variant(*v) : Variant::null();
}

// Takes the same items as annualData but returns a float. Missing, NMF, out-of-range or
// non-fitting values all read 0.
float clsCompany::AnnualDataValue(int16_t year, int32_t item) const
{
    yearIndex(year);
    if (item < 0)
        throw std::out_of_range("annual item out of range");
    if (item > LastDerived)
        return 0;
    if (item <= LastStored) {
        const Stored &c = cell(year, item);
        return c.present ? asSingle(c.number).value_or(0) : 0;
    }
    if (item == AveragePE) {
        // No positive EPS means no average, matching the NMF case of annualData.
        if (stored(year, EPS) <= 0)
            return 0;
        // The single-precision high and low ratios, averaged in single precision.
        const float sum = AnnualDataValue(year, HighPE) + AnnualDataValue(year, LowPE);
        const float avg = Vb::roundSingle(sum / 2.0f, 1);
        return std::isfinite(avg) ? avg : 0;
    }
    bool nmf = false;
    const auto v = derived(year, item, &nmf);
    return v ? asSingle(*v).value_or(0) : 0;
}

bool clsCompany::NotNullAnnualData(int16_t year, int32_t item) const
{
    // Decides from presence flags and signs alone, without computing the figure.
    const std::size_t y = yearIndex(year);
    if (item < 0)
        throw std::out_of_range("annual item out of range");
    const auto present = [&](int32_t i) { return m_annual[y][static_cast<std::size_t>(i)].present; };
    const double eps = stored(year, EPS);
    switch (item) {
    case PreTaxProfit:
    case PreTaxMargin:
        // The pre-tax items follow the flag that setAnnualData keeps.
        return m_preTax[y];
    case ReturnOnEquity:
        return year >= 2 && present(EPS) && cell(static_cast<int16_t>(year - 1), BookValue).present;
    case HighPE:
        // The high and low P/E also need a positive price. The average needs only that both prices
        // are present.
        return eps > 0 && stored(year, HighPrice) > 0 && present(EPS) && present(HighPrice);
    case LowPE:
        return eps > 0 && stored(year, LowPrice) > 0 && present(EPS) && present(LowPrice);
    case AveragePE:
        return eps > 0 && present(EPS) && present(HighPrice) && present(LowPrice);
    default:
        // Stored items 0..9 report their own flag. Only items above 15 reach here otherwise, and
        // they report false.
        return item <= LastStored && present(item);
    }
}

double clsCompany::annualLogData(int16_t year, int16_t row) const
{
    const std::size_t y = yearIndex(year);
    // Four log rows, numbered 1 to 4 as in LogRow.
    if (row < 1 || row > 4)
        throw std::out_of_range("log row out of range");
    return m_logs[y][static_cast<std::size_t>(row - 1)];
}

int16_t clsCompany::numberofPositiveEPSYears() const
{
    int16_t n = 0;
    for (const auto &year : m_annual)
        n += year[EPS].number > 0 ? 1 : 0;
    return n;
}

int16_t clsCompany::numberOfYearsWithPrices() const
{
    // Scans from year 1 for the first year with a high price, then counts that year and every
    // later one up to year 10. A first price in year 3 gives 8.
    for (int16_t y = 1; y <= Years; ++y) {
        if (cell(y, HighPrice).present)
            return static_cast<int16_t>(11 - y);
    }
    return 0;
}

bool clsCompany::BigEnough() const
{
    // Only year 10's sales count, and they must be above 50.
    const Stored &sales = cell(10, Sales);
    return sales.present && sales.number > 50;
}

bool clsCompany::OldEnough() const
{
    // True from five years with prices upward.
    return numberOfYearsWithPrices() > 4;
}

// --- dates ---------------------------------------------------------------

void clsCompany::setLastFiscalYearEndDate(double date)
{
    // checkedDate throws before either field changes. The fiscal year number is one less than the
    // calendar year of the date: a date in year N gives N - 1.
    m_lastFiscalYearEndDate = checkedDate(date);
    m_lastFiscalYearNumber = static_cast<int16_t>(Vb::year(date) - 1);
}

void clsCompany::setLastQuarterEndDate(double date)
{
    m_lastQuarterEndDate = checkedDate(date);
}

void clsCompany::setStudyDate(double date)
{
    m_studyDate = checkedDate(date);
}

void clsCompany::setDataDate(double date)
{
    m_dataDate = checkedDate(date);
}

int16_t clsCompany::lastQuarterNumber() const
{
    // Counts the months from the fiscal year end to the last quarter end, wrapped into 0..11. A
    // year end in month 12 and a quarter end in month 6 give 6, which is quarter 2. The same month
    // gives 0, which reads as quarter 4.
    const int months = (Vb::month(m_lastQuarterEndDate) - Vb::month(m_lastFiscalYearEndDate) + 12) % 12;
    const int quarter = months / 3;
    return static_cast<int16_t>(quarter == 0 ? 4 : quarter);
}

int16_t clsCompany::lastQuarterYear() const
{
    // A fourth quarter closes the last fiscal year. Any earlier quarter falls in the year after
    // it.
    return lastQuarterNumber() == 4 ? m_lastFiscalYearNumber : static_cast<int16_t>(m_lastFiscalYearNumber + 1);
}

void clsCompany::setAnalystEst(const Variant &value)
{
    // figureOf runs first, so bad text throws before the field changes. After that, Empty stays
    // Empty, Null stays Null and anything else is stored as a double.
    const auto v = figureOf(value);
    if (value.isEmpty())
        m_analystEst = Variant();
    else
        m_analystEst = v ? Variant(*v) : Variant::null();
}

// --- quarters ------------------------------------------------------------

Variant clsCompany::quarterlyData(int16_t quarter, int32_t item) const
{
    const Stored &c = m_quarterly[quarterIndex(quarter)][quarterItemIndex(item)];
    return c.present ? Variant(c.number) : Variant::null();
}

void clsCompany::setQuarterlyData(int16_t quarter, int32_t item, const Variant &value)
{
    // Null clears only the presence flag. The previous number stays in the cell.
    Stored &c = m_quarterly[quarterIndex(quarter)][quarterItemIndex(item)];
    const std::optional<double> number = figureOf(value);
    c.present = number.has_value();
    if (number)
        c.number = *number;
    emit quarterlyDataChanged(quarter, item, value);
}

double clsCompany::TTM(int16_t year, int32_t item) const
{
    const std::size_t i = quarterItemIndex(item);
    // Adds the stored numbers whatever their presence flags. Year 1 takes quarters 1–4; any other
    // year takes quarters 5–8.
    const std::size_t first = year == 1 ? 0 : 4;
    double sum = 0;
    for (std::size_t q = first; q < first + 4; ++q)
        sum += m_quarterly[q][i].number;
    return sum;
}

double clsCompany::quarterlyPercChange(int16_t quarter, int32_t item) const
{
    const std::size_t q = quarterIndex(quarter);
    const std::size_t i = quarterItemIndex(item);
    double base, now;
    // Quarters 1–4 are each compared with the quarter four places later. Any higher quarter
    // compares the two four-quarter sums. Example: base 50 and now 60 give (60/50-1)*100 = 20.0.
    if (quarter <= 4) {
        base = m_quarterly[q][i].number;
        now = m_quarterly[q + 4][i].number;
    } else {
        base = TTM(1, item);
        now = TTM(2, item);
    }
    // A zero base reads as 0% change, and so does a result that is not finite.
    if (base == 0)
        return 0;
    const double change = Vb::round((now / base - 1) * 100, 1);
    return std::isfinite(change) ? change : 0;
}

// --- stored study results ------------------------------------------------

void clsCompany::setPretaxprofit5yravg(double value)
{
    // These stored results silently ignore a value that is not finite and keep the old one. The
    // wizard setters throw in the same case.
    if (std::isfinite(value))
        m_pretaxprofit5yravg = value;
}

void clsCompany::setRoe5yravg(double value)
{
    if (std::isfinite(value))
        m_roe5yravg = value;
}

void clsCompany::setPeFcstHighPE(double value)
{
    if (std::isfinite(value))
        m_peFcstHighPE = value;
}

void clsCompany::setPeFcstLowPE(double value)
{
    if (std::isfinite(value))
        m_peFcstLowPE = value;
}

void clsCompany::setHvr(float value)
{
    if (std::isfinite(value))
        m_hvr = value;
}

void clsCompany::setQualityIndex(float value)
{
    if (std::isfinite(value))
        m_qualityIndex = value;
}

Variant clsCompany::buyPrice() const
{
    // The set flag, not the number, decides whether a buy price exists.
    return m_buyPriceSet ? Variant(m_buyPrice) : Variant::null();
}

void clsCompany::setBuyPrice(const Variant &value)
{
    if (value.isNull()) {
        m_buyPriceSet = false;
        return;
    }
    if (value.isText() && !value.isNumeric())
        throw std::invalid_argument("not a number");
    // Non-numeric text throws above. A number too large for a float is dropped here without an
    // error, and the earlier price stays.
    if (const auto f = asSingle(value.toDouble())) {
        m_buyPrice = *f;
        m_buyPriceSet = true;
    }
}

// --- judgments -----------------------------------------------------------

void clsCompany::writeJudgment(JudgmentValue which, const Variant &value)
{
    // Each judgment is one slot holding a set flag and a double. Null clears the flag but keeps
    // the old number. The price date is stored as a day number, IgnoreProfitTrend as a 16-bit
    // integer, and every other judgment at float precision. JudgmentChanged is emitted on every
    // call that does not throw, batch or not.
    JudgmentSlot &s = m_judgments[static_cast<std::size_t>(which)];
    if (value.isNull()) {
        s.set = false;
    } else {
        double stored;
        if (which == JudgmentValue::CurrentPriceDate) {
            stored = dateOf(value);
        } else if (which == JudgmentValue::IgnoreProfitTrend) {
            // An empty result from Vb::cint means the value left 16-bit range, and it is rejected
            // here.
            const auto i = Vb::cint(*figureOf(value));
            if (!i)
                throw std::invalid_argument("out of 16-bit range");
            stored = *i;
        } else {
            stored = singleOf(value);
        }
        s.value = stored;
        s.set = true;
    }
    emit JudgmentChanged();
}

bool clsCompany::judgmentIsSet(JudgmentValue which) const
{
    return slot(which).set;
}

Variant clsCompany::judgmentStored(JudgmentValue which) const
{
    // Returns the slot in the form it was written (a date, an int or a double), whether or not the
    // set flag is on.
    const double v = slot(which).value;
    if (which == JudgmentValue::CurrentPriceDate)
        return Variant::date(v);
    if (which == JudgmentValue::IgnoreProfitTrend)
        return Variant(static_cast<int>(v));
    return Variant(v);
}

Variant clsCompany::userJudgment(JudgmentValue which) const
{
    return judgmentOr(which, Variant::null());
}

Variant clsCompany::judgmentOr(JudgmentValue which, const Variant &fallback) const
{
    // Every judgment getter comes through here. It returns the user's value when the slot is set
    // and otherwise the fallback, such as the calculated forecast P/E or the historical sales
    // growth.
    return slot(which).set ? judgmentStored(which) : fallback;
}

int16_t clsCompany::Outlier(int16_t year, int32_t item) const
{
    // The item is checked first. After that, a year out of range reads 0 (unmarked) instead of
    // throwing, which setOutlier does not allow.
    if (item < Unused || item > LastStored)
        throw std::out_of_range("outlier item out of range");
    if (year < 1 || year > Years)
        return 0;
    return m_outliers[yearIndex(year)][static_cast<std::size_t>(item)];
}

void clsCompany::setOutlier(int16_t year, int32_t item, int16_t value)
{
    const std::size_t y = yearIndex(year);
    if (item < Unused || item > LastStored)
        throw std::out_of_range("outlier item out of range");
    m_outliers[y][static_cast<std::size_t>(item)] = value;
    // The back page's own P/E marks are written on every calculation.
    if (item != OutlierMark::AutoHighPE && item != OutlierMark::AutoLowPE)
        emit JudgmentChanged();
}

Variant clsCompany::forcastHighPe() const
{
    return judgmentOr(JudgmentValue::forcastHighPe, Variant(m_peFcstHighPE));
}

void clsCompany::setForcastHighPe(const Variant &value)
{
    writeJudgment(JudgmentValue::forcastHighPe, value);
}

Variant clsCompany::forcastLowPe() const
{
    return judgmentOr(JudgmentValue::forcastLowPe, Variant(m_peFcstLowPE));
}

void clsCompany::setForcastLowPe(const Variant &value)
{
    writeJudgment(JudgmentValue::forcastLowPe, value);
}

Variant clsCompany::forcastHighEPS() const
{
    return userJudgment(JudgmentValue::forcastHighEPS);
}

void clsCompany::setForcastHighEPS(const Variant &value)
{
    writeJudgment(JudgmentValue::forcastHighEPS, value);
}

Variant clsCompany::CurrentPrice() const
{
    return userJudgment(JudgmentValue::CurrentPrice);
}

void clsCompany::setCurrentPrice(const Variant &value)
{
    writeJudgment(JudgmentValue::CurrentPrice, value);
}

Variant clsCompany::CurrentPriceDate() const
{
    return userJudgment(JudgmentValue::CurrentPriceDate);
}

void clsCompany::setCurrentPriceDate(const Variant &value)
{
    writeJudgment(JudgmentValue::CurrentPriceDate, value);
}

Variant clsCompany::compBondRate() const
{
    return userJudgment(JudgmentValue::compBondRate);
}

void clsCompany::setCompBondRate(const Variant &value)
{
    writeJudgment(JudgmentValue::compBondRate, value);
}

Variant clsCompany::targetReturn() const
{
    return judgmentOr(JudgmentValue::targetReturn, Variant(0.149));
}

void clsCompany::setTargetReturn(const Variant &value)
{
    writeJudgment(JudgmentValue::targetReturn, value);
}

Variant clsCompany::estimateSalesGrowthRate() const
{
    return judgmentOr(JudgmentValue::estimateSalesGrowthRate, Variant(m_histSalesGrowth));
}

void clsCompany::setEstimateSalesGrowthRate(const Variant &value)
{
    writeJudgment(JudgmentValue::estimateSalesGrowthRate, value);
}

Variant clsCompany::estimateEPSGrowthRate() const
{
    // The fallback is the EPS forecast that CalcGrowthRates last left.
    return judgmentOr(JudgmentValue::estimateEPSGrowthRate, Variant(m_qnForcaseEPSGrowthRate));
}

void clsCompany::setEstimateEPSGrowthRate(const Variant &value)
{
    writeJudgment(JudgmentValue::estimateEPSGrowthRate, value);
}

Variant clsCompany::BMProfitMargin() const
{
    return userJudgment(JudgmentValue::BMProfitMargin);
}

void clsCompany::setBMProfitMargin(const Variant &value)
{
    writeJudgment(JudgmentValue::BMProfitMargin, value);
}

Variant clsCompany::BMTaxes() const
{
    return userJudgment(JudgmentValue::BMTaxes);
}

void clsCompany::setBMTaxes(const Variant &value)
{
    writeJudgment(JudgmentValue::BMTaxes, value);
}

Variant clsCompany::BMAdjustments() const
{
    return userJudgment(JudgmentValue::BMAdjustments);
}

void clsCompany::setBMAdjustments(const Variant &value)
{
    writeJudgment(JudgmentValue::BMAdjustments, value);
}

Variant clsCompany::BMShares() const
{
    return userJudgment(JudgmentValue::BMShares);
}

void clsCompany::setBMShares(const Variant &value)
{
    writeJudgment(JudgmentValue::BMShares, value);
}

void clsCompany::setIgnoreProfitTrend(const Variant &value)
{
    writeJudgment(JudgmentValue::IgnoreProfitTrend, value);
}

Variant clsCompany::IgnoreProfitTrend() const
{
    return judgmentOr(JudgmentValue::IgnoreProfitTrend, Variant(0));
}

void clsCompany::setUserHistoricalGrowth(int16_t value)
{
    m_userHistoricalGrowth = value;
    // Quiet inside a batch. The reset that holds the batch emits once at its end.
    if (!m_batch)
        emit JudgmentChanged();
}

void clsCompany::setUseBusinessModel(bool value)
{
    m_useBusinessModel = value;
    // Emits even inside a batch.
    emit JudgmentChanged();
}

// --- resets --------------------------------------------------------------

namespace
{

// Holds the batch flag for the length of a reset, also when a listener throws.
class BatchScope
{
  public:
    // Sets the flag for its lifetime and clears it on exit, also when unwinding from a throw. It
    // clears rather than restores, so a nested scope would end the outer batch early.
    explicit BatchScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~BatchScope() { m_flag = false; }
    BatchScope(const BatchScope &) = delete;
    BatchScope &operator=(const BatchScope &) = delete;

  private:
    bool &m_flag;
};

} // namespace

void clsCompany::closeReset()
{
    // Inside a batch the outermost caller sends the one signal, so this stays quiet.
    if (!m_batch)
        emit JudgmentChanged();
}

void clsCompany::resetGrowthOutliers()
{
    for (int16_t y = 1; y <= Years; ++y)
        setOutlier(y, OutlierMark::Growth, 0);
    closeReset();
}

void clsCompany::resetPEOutliers()
{
    for (int16_t y = 1; y <= Years; ++y) {
        setOutlier(y, OutlierMark::UserHighPE, 0);
        setOutlier(y, OutlierMark::UserLowPE, 0);
    }
    closeReset();
}

void clsCompany::resetPEs()
{
    setForcastHighPe(Variant::null());
    setForcastLowPe(Variant::null());
    closeReset();
}

void clsCompany::resetBusinessModel()
{
    setBMProfitMargin(Variant::null());
    setBMTaxes(Variant::null());
    setBMAdjustments(Variant::null());
    setBMShares(Variant::null());
    setUseBusinessModel(false);
    closeReset();
}

void clsCompany::setGrowthToDefault()
{
    // Only the set flags are cleared, so the getters fall back to the calculated rates. Nothing is
    // emitted.
    m_judgments[static_cast<std::size_t>(JudgmentValue::estimateSalesGrowthRate)].set = false;
    m_judgments[static_cast<std::size_t>(JudgmentValue::estimateEPSGrowthRate)].set = false;
}

void clsCompany::setAllJudgmentToDefaults()
{
    {
        // While the scope holds, the resets and setUserHistoricalGrowth stay quiet, though
        // setOutlier and writeJudgment still emit on each call. One final JudgmentChanged follows
        // once the flag is off.
        BatchScope batch(m_batch);
        resetGrowthOutliers();
        resetPEOutliers();
        setGrowthToDefault();
        resetPEs();
        // IgnoreProfitTrend is written as 0 rather than cleared, so it reads as set afterwards.
        setIgnoreProfitTrend(Variant(0));
        resetBusinessModel();
        setUserHistoricalGrowth(0);
    }
    emit JudgmentChanged();
}

void clsCompany::resetJudgment()
{
    setAllJudgmentToDefaults();
}

void clsCompany::ClearAllJudgment()
{
    {
        // Unlike setAllJudgmentToDefaults, this writes Null into both growth judgments and leaves
        // IgnoreProfitTrend and the user historical growth as they are.
        BatchScope batch(m_batch);
        resetGrowthOutliers();
        resetPEOutliers();
        setEstimateSalesGrowthRate(Variant::null());
        setEstimateEPSGrowthRate(Variant::null());
        resetPEs();
        resetBusinessModel();
    }
    // The wizard answers are reset after the scope. resetWizardAnswers emits nothing, so the final
    // signal covers them too.
    resetWizardAnswers();
    emit JudgmentChanged();
}

// --- growth estimates and business model ---------------------------------

void clsCompany::CalcGrowthRates()
{
    // Each pass fills the array with one item's yearly figures and hands it to
    // calcConservativeGrowth. The same array serves sales first, then EPS.
    std::array<std::optional<double>, Years> list;
    const auto fill = [&](int32_t item) {
        for (int16_t y = 1; y <= Years; ++y)
            list[static_cast<std::size_t>(y - 1)] = annualData(y, item).toOptional();
    };
    // A result that does not fit a single is skipped and keeps the old figure.
    const auto keep = [](float &target, double v) {
        if (const auto f = asSingle(v))
            target = *f;
    };

    fill(Sales);
    const auto sales = regressTricks::calcConservativeGrowth(list);
    keep(m_histSalesGrowth, sales.growth);
    keep(m_relevantSalesGrowth, Vb::round(sales.lowestPlainGrowth, 2));

    fill(EPS);
    const auto eps = regressTricks::calcConservativeGrowth(list);
    float f = static_cast<float>(eps.growth);
    // The EPS forecast starts from the EPS trend, drops to the analyst estimate when that is a
    // lower number, and is then capped at the sales growth computed just above. Example: trend 12,
    // estimate 10 and sales growth 8 give 8.
    if (m_analystEst.isNumber() && m_analystEst.toDouble() < f)
        f = asSingle(m_analystEst.toDouble()).value_or(f);
    keep(m_relevantEPSGrowth, Vb::round(eps.lowestPlainGrowth, 2));
    if (f > m_histSalesGrowth)
        f = m_histSalesGrowth;
    m_qnForcaseEPSGrowthRate = f;

    if (!m_batch)
        emit JudgmentChanged();
}

float clsCompany::relevantHistGrowth(int32_t which) const
{
    // EPS selects the EPS figure; any other item gives the sales figure.
    return which == EPS ? m_relevantEPSGrowth : m_relevantSalesGrowth;
}

Variant clsCompany::effectiveBMProfitMargin() const
{
    // When the user has set nothing, the fallbacks are m_pretaxprofit5yravg here, year 10's tax
    // rate and shares below, and 0 for adjustments.
    return judgmentOr(JudgmentValue::BMProfitMargin, Variant(m_pretaxprofit5yravg));
}

Variant clsCompany::bmTaxRate() const
{
    return judgmentOr(JudgmentValue::BMTaxes, annualData(10, TaxRate));
}

Variant clsCompany::effectiveBMAdjustments() const
{
    return judgmentOr(JudgmentValue::BMAdjustments, Variant(0));
}

Variant clsCompany::effectiveBMShares() const
{
    return judgmentOr(JudgmentValue::BMShares, annualData(10, Shares));
}
