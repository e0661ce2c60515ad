#include "clsXMLCompany.h"

#include "Globals.h"
#include "LibraryStore.h"
#include "Notifier.h"
#include "RecordLine.h"
#include "SettingsKeys.h"
#include "StudyItems.h"
#include "VbDate.h"
#include "VbMath.h"
#include "clsWebResourceMgr.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace
{

QStringList splitRecordLines(const QString &text)
{
    if (RecordLine::endWithCrLf(text))
        return text.split(QStringLiteral("\r\n"));
    return text.split(QLatin1Char('\r'));
}

// A whole number of any size (share counts outgrow 16 bits); halves to even.
Variant wholeNumberOrZero(const QString &text)
{
    const auto v = Vb::parseNumber(text);
    return v ? Variant(Vb::round(*v)) : Variant(0.0);
}

Variant fixedOrNull(const QString &text)
{
    return Globals::textToCurrencyOrNull(text);
}

Variant fixed(const QString &text)
{
    return Variant(Globals::textToCurrency(text));
}

// Every annual period must be a date: a year or month line that is no usable
// number makes the text no record.
bool periodsBuild(int y, int m)
{
    if (m < 1 || m > 12)
        return false;
    // Years below 100 would be read as two-digit years.
    return y - 8 >= 100 && y + 1 <= 9999;
}

// A date the company record can hold: years 100..9999.
bool holdable(double date)
{
    const int y = Vb::year(date);
    return y >= 100 && y <= 9999;
}

// The date of a line when the company record can hold it, else the neutral date.
double recordDate(const QString &text)
{
    const double d = Globals::textToDate(text);
    return holdable(d) ? d : Vb::neutralDate();
}

Variant nullIfEmptyOrZero(const Variant &v)
{
    if (v.isNull() || v.isEmpty() || (v.isNumber() && v.toDouble() == 0.0))
        return Variant::null();
    return v;
}

} // namespace

std::optional<clsXMLCompany> clsXMLCompany::parse(const QString &cvlData)
{
    if (!cvlData.contains(QLatin1Char('\r')))
        return std::nullopt;
    const QStringList line = splitRecordLines(cvlData);
    if (line.size() < RecordLine::Count)
        return std::nullopt;

    const int y = Globals::textToInteger(line[RecordLine::LastFiscalYear]);
    const int m = Globals::textToInteger(line[RecordLine::FiscalYearEndMonth]);
    if (!periodsBuild(y, m))
        return std::nullopt;

    // The library keeps a company under its ticker and finds it by it: a
    // line that is no ticker would be kept one way and looked for another.
    if (!clsWebResourceMgr::isValidTicker(line[RecordLine::Ticker]))
        return std::nullopt;

    clsXMLCompany r;
    r.Ticker = line[RecordLine::Ticker];
    // Every page, window and sheet shows these texts inside its own
    // sentences: taken here without direction controls, they cannot turn
    // one around anywhere.
    r.name = Globals::withoutDirectionControls(line[RecordLine::Name]);
    r.Exchange = Globals::withoutDirectionControls(line[RecordLine::Exchange]);
    r.Industry = Globals::withoutDirectionControls(line[RecordLine::Industry]);
    r.Reference = Globals::withoutDirectionControls(line[RecordLine::Reference]);
    r.Perc_inside_owner = Variant(Globals::textToDouble(line[RecordLine::PercInsideOwner]));
    r.InstOwner = Variant(Globals::textToDouble(line[RecordLine::InstOwner]));
    r.Full_Dil_Shares = Variant(Globals::textToDouble(line[RecordLine::FullDilShares]));
    r.PreferredStock = fixed(line[RecordLine::PreferredStock]);
    r.CommonIssued = fixed(line[RecordLine::CommonIssued]);
    r.TotalDebt = fixed(line[RecordLine::TotalDebt]);
    r.DataDate = recordDate(line[RecordLine::DataDate]);
    if (line[RecordLine::AnalystEst].isEmpty())
        r.AnalystEst = Variant::null();
    else
        r.AnalystEst = Variant(Vb::round(Globals::textToCurrency(line[RecordLine::AnalystEst]) * 100.0, 4));
    r.Weekhigh52 = fixed(line[RecordLine::Weekhigh52]);
    r.Weeklow52 = fixed(line[RecordLine::Weeklow52]);
    r.CurrentDiv = fixed(line[RecordLine::CurrentDiv]);

    double q = recordDate(line[RecordLine::LastQuarterEnd]);
    // The normalisation makes a date of any text (an empty one gives a day of
    // last year); a line without a digit holds none.
    const QString &quarterText = line[RecordLine::LastQuarterEndText];
    if (Vb::isNeutralDate(q) && quarterText.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        q = recordDate(Globals::normalizeDateText(quarterText));

    for (int i = 0; i < kYears; ++i) {
        clsFinRec &a = r.annual[i];
        a.recType = QStringLiteral("A");
        // The day before the last day of month M.
        a.period = Vb::dateSerial(y + i - 8, m + 1, -1).value_or(Vb::neutralDate());
        a.sales = fixedOrNull(line[RecordLine::Sales + i]);
        a.eps = fixedOrNull(line[RecordLine::EPS + i]);
        a.netProfit = fixedOrNull(line[RecordLine::NetProfits + i]);
        a.high = fixedOrNull(line[RecordLine::HighPrices + i]);
        a.low = fixedOrNull(line[RecordLine::LowPrices + i]);
        a.bookVal = fixedOrNull(line[RecordLine::BookValues + i]);
        a.dividends = fixedOrNull(line[RecordLine::Dividends + i]);
        a.shares = wholeNumberOrZero(line[RecordLine::Shares + i]);
        a.taxRate = fixedOrNull(line[RecordLine::TaxRates + i]);
    }
    for (int k = 0; k < kQuarters; ++k) {
        clsFinRec &qr = r.quarterly[k];
        qr.recType = QStringLiteral("Q");
        qr.period = q;
        qr.sales = fixedOrNull(line[RecordLine::QuarterSales + k]);
        qr.eps = fixedOrNull(line[RecordLine::QuarterEPS + k]);
    }
    return r;
}

bool clsXMLCompany::loadCVL(const QString &cvlData)
{
    auto parsed = parse(cvlData);
    if (!parsed || !LibraryStore::holdsTicker(parsed->Ticker)) {
        Msg::box(QStringLiteral("File appears to be in an invalid format."), MsgButtons::Ok, MsgIcon::Critical,
                 QStringLiteral("Can't Import"));
        return false;
    }
    *this = std::move(*parsed);
    // Only the price and its date come from the quote; whatever it answers,
    // the record stands.
    setCurrentPrice();
    return true;
}

void clsXMLCompany::setCurrentPrice()
{
    if (SettingsKeys::flag(SettingsKeys::UseLocal))
        return;
    if (!theWebResourceMgr)
        return;
    double priceDate = CurrentPriceDate;
    const Variant answer = theWebResourceMgr->getCurrentPriceOffWebByTicker(Ticker, priceDate);
    if (answer.isNull())
        return;
    const auto price = Vb::parseNumber(answer.toText());
    // A figure beyond single precision, or a date the company cannot hold, is
    // as garbled as a text: no price.
    if (!price || !std::isfinite(Vb::csng(*price)) || !holdable(priceDate)) {
        theWebResourceMgr->unreadablePrice();
        return;
    }
    CurrentPrice = Vb::csng(*price);
    CurrentPriceDate = priceDate;
}

double clsXMLCompany::lastFiscalYearEndDate() const
{
    return annual[kYears - 1].period;
}

double clsXMLCompany::lastQuarterEndDate() const
{
    return quarterly[kQuarters - 1].period;
}

Variant clsXMLCompany::annualData(int year, int item) const
{
    if (year < 1 || year > kYears)
        return Variant::null();
    const clsFinRec &a = annual[year - 1];
    switch (item) {
    case AnnualItem::Sales:
        return nullIfEmptyOrZero(a.sales);
    case AnnualItem::EPS:
        return nullIfEmptyOrZero(a.eps);
    case AnnualItem::NetProfit:
        return nullIfEmptyOrZero(a.netProfit);
    case AnnualItem::TaxRate:
        return nullIfEmptyOrZero(a.taxRate);
    case AnnualItem::BookValue:
        return nullIfEmptyOrZero(a.bookVal);
    case AnnualItem::HighPrice:
        return nullIfEmptyOrZero(a.high);
    case AnnualItem::LowPrice:
        return nullIfEmptyOrZero(a.low);
    case AnnualItem::Dividend:
        return nullIfEmptyOrZero(a.dividends);
    case AnnualItem::Shares:
        return nullIfEmptyOrZero(a.shares);
    default:
        return Variant::null();
    }
}

Variant clsXMLCompany::quarterlyData(int quarter, int item) const
{
    if (quarter < 1 || quarter > kQuarters)
        return Variant::null();
    const clsFinRec &q = quarterly[quarter - 1];
    switch (item) {
    case QuarterlyItem::Sales:
        return nullIfEmptyOrZero(q.sales);
    case QuarterlyItem::EPS:
        return nullIfEmptyOrZero(q.eps);
    default:
        return Variant::null();
    }
}
