#include "clsXMLCompany.h"

#include "APIDeclares.h"
#include "Globals.h"
#include "Notifier.h"
#include "VbDate.h"
#include "VbMath.h"
#include "clsWebResourceMgr.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

QStringList splitRecordLines(const QString &text)
{
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr + 1 < text.size() && text.at(cr + 1) == QLatin1Char('\n'))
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
    if (line.size() < kRecordLines)
        return std::nullopt;

    const int y = Globals::textToInteger(line[93]);
    const int m = Globals::textToInteger(line[231]);
    if (!periodsBuild(y, m))
        return std::nullopt;

    clsXMLCompany r;
    r.Ticker = line[236];
    r.name = line[235];
    r.Exchange = line[237];
    r.Industry = line[243];
    r.Reference = line[240];
    r.Perc_inside_owner = Variant(Globals::textToDouble(line[225]));
    r.InstOwner = Variant(Globals::textToDouble(line[226]));
    r.Full_Dil_Shares = Variant(Globals::textToDouble(line[227]));
    r.PreferredStock = fixed(line[245]);
    r.CommonIssued = fixed(line[97]);
    r.TotalDebt = fixed(line[101]);
    r.DataDate = recordDate(line[239]);
    if (line[228].isEmpty())
        r.AnalystEst = Variant::null();
    else
        r.AnalystEst = Variant(Vb::round(Globals::textToCurrency(line[228]) * 100.0, 4));
    r.Weekhigh52 = fixed(line[95]);
    r.Weeklow52 = fixed(line[96]);
    r.CurrentDiv = fixed(line[92]);

    double q = recordDate(line[254]);
    // The normalisation makes a date of any text (an empty one gives a day of
    // last year); a line without a digit holds none.
    if (Vb::isNeutralDate(q) && line[255].contains(QRegularExpression(QStringLiteral("[0-9]"))))
        q = recordDate(Globals::normalizeDateText(line[255]));

    for (int i = 0; i < kYears; ++i) {
        clsFinRec &a = r.annual[i];
        a.recType = QStringLiteral("A");
        // The day before the last day of month M.
        a.period = Vb::dateSerial(y + i - 8, m + 1, -1).value_or(Vb::neutralDate());
        a.sales = fixedOrNull(line[20 + i]);
        a.eps = fixedOrNull(line[70 + i]);
        a.netProfit = fixedOrNull(line[50 + i]);
        a.high = fixedOrNull(line[i]);
        a.low = fixedOrNull(line[10 + i]);
        a.bookVal = fixedOrNull(line[60 + i]);
        a.dividends = fixedOrNull(line[80 + i]);
        a.shares = wholeNumberOrZero(line[174 + i]);
        a.taxRate = fixedOrNull(line[30 + i]);
    }
    for (int k = 0; k < kQuarters; ++k) {
        clsFinRec &qr = r.quarterly[k];
        qr.recType = QStringLiteral("Q");
        qr.period = q;
        qr.sales = fixedOrNull(line[201 + k]);
        qr.eps = fixedOrNull(line[209 + k]);
    }
    return r;
}

bool clsXMLCompany::loadCVL(const QString &cvlData)
{
    auto parsed = parse(cvlData);
    if (!parsed) {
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
    if (APIDeclares::readSetting(QStringLiteral("Data"), QStringLiteral("UseLocal")).toUpper() ==
        QLatin1String("TRUE"))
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
    if (!price || !std::isfinite(Vb::csng(*price)) || !holdable(priceDate))
        return;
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
    case 1: return nullIfEmptyOrZero(a.sales);
    case 2: return nullIfEmptyOrZero(a.eps);
    case 3: return nullIfEmptyOrZero(a.netProfit);
    case 4: return nullIfEmptyOrZero(a.taxRate);
    case 5: return nullIfEmptyOrZero(a.bookVal);
    case 6: return nullIfEmptyOrZero(a.high);
    case 7: return nullIfEmptyOrZero(a.low);
    case 8: return nullIfEmptyOrZero(a.dividends);
    case 9: return nullIfEmptyOrZero(a.shares);
    default: return Variant::null();
    }
}

Variant clsXMLCompany::quarterlyData(int quarter, int item) const
{
    if (quarter < 1 || quarter > kQuarters)
        return Variant::null();
    const clsFinRec &q = quarterly[quarter - 1];
    switch (item) {
    case 1: return nullIfEmptyOrZero(q.sales);
    case 2: return nullIfEmptyOrZero(q.eps);
    default: return Variant::null();
    }
}
