/*
 * Checks clsXMLCompany::parse, which reads a CVL record line by line, and loadCVL, which reports
 * text that cannot be read. CvlBuilder gives a valid default record: set(n, text) replaces the
 * line at index n, lineCount changes how many lines there are, and text(sep) joins them. The tests
 * pin which line feeds each field and item, how numbers read (as Null, as 0, or rounded), how the
 * period dates are formed, and which input makes parse fail, shown by an empty result.
 */
#include "CvlBuilder.h"
#include "TestSupport.h"
#include "VbDate.h"
#include "clsXMLCompany.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace
{

double ymd(int y, int m, int d)
{
    return Vb::fromQDate(QDate(y, m, d));
}

} // namespace

TEST(CvlParse, LineSeparators)
{
    const CvlBuilder b;
    EXPECT_TRUE(clsXMLCompany::parse(b.text()));
    EXPECT_TRUE(clsXMLCompany::parse(b.text(QStringLiteral("\r"))));
    EXPECT_FALSE(clsXMLCompany::parse(b.text(QStringLiteral("\n"))));

    // The first CR decides: followed by something else, every CR alone splits
    // and each LF stays at the start of the line after it.
    QString mixed = b.text();
    // Replaces the first line and its CRLF with the first line and a lone CR: for a first line X,
    // the text X\r\n becomes X\r, so the first CR is followed by something other than LF.
    mixed.replace(0, mixed.indexOf(QLatin1Char('\r')) + 2,
                  mixed.left(mixed.indexOf(QLatin1Char('\r'))) + QLatin1Char('\r'));
    // Only the ticker line goes without its LF: a ticker holds none.
    mixed.replace(QStringLiteral("\r\nACME\r"), QStringLiteral("\rACME\r"));
    const auto r = clsXMLCompany::parse(mixed);
    ASSERT_TRUE(r);
    // The LF left from the CRLF before the name line stays at the start of the name.
    EXPECT_EQ(r->name, QStringLiteral("\nAcme Widgets Inc"));
    // Number lines still read, though each now begins with an LF.
    EXPECT_DOUBLE_EQ(r->annualData(10, 1).toDouble(), 1900.0);
}

TEST(CvlParse, LineCount)
{
    EXPECT_TRUE(clsXMLCompany::parse(CvlBuilder().lineCount(256).text()));
    EXPECT_TRUE(clsXMLCompany::parse(CvlBuilder().lineCount(300).text()));
    // 256 lines are the fewest a record may have.
    EXPECT_FALSE(clsXMLCompany::parse(CvlBuilder().lineCount(255).text()));
    // A closing line break counts as one more (empty) line.
    EXPECT_TRUE(clsXMLCompany::parse(CvlBuilder().lineCount(255).text() + QStringLiteral("\r\n")));
}

TEST(CvlParse, AnnualValuesEmptyZeroOrLettersReadAsNull)
{
    // Zero reads as Null, like an empty or unreadable line; 1e400 overflows a double and reads as
    // Null; 1.23456 is rounded to four decimals, 1.2346.
    struct Case {
        const char *text;
        bool present;
        double value;
    } cases[] = {{"", false, 0},         {"0", false, 0},     {"abc", false, 0},        {"12.5", true, 12.5},
                 {"-3.25", true, -3.25}, {"1e400", false, 0}, {"1.23456", true, 1.2346}};
    for (const Case &c : cases) {
        const auto r = clsXMLCompany::parse(CvlBuilder().set(70 + 4, QString::fromLatin1(c.text)).text());
        ASSERT_TRUE(r) << c.text;
        const Variant v = r->annualData(5, 2);
        EXPECT_EQ(!v.isNull(), c.present) << c.text;
        if (c.present) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.value) << c.text;
        }
    }
    // Item 0, year 11, quarter 9 and quarterly item 3 fall outside the record and give Null.
    const auto r = clsXMLCompany::parse(CvlBuilder().set(40, QStringLiteral("7")).text());
    EXPECT_TRUE(r->annualData(1, 0).isNull());
    EXPECT_TRUE(r->annualData(11, 1).isNull());
    EXPECT_TRUE(r->quarterlyData(9, 1).isNull());
    EXPECT_TRUE(r->quarterlyData(1, 3).isNull());
}

TEST(CvlParse, ItemsComeFromTheirLines)
{
    CvlBuilder b;
    for (int i = 0; i < 10; ++i) {
        b.set(i, QString::number(100 + i)).set(10 + i, QString::number(200 + i)).set(20 + i, QString::number(300 + i));
        b.set(30 + i, QString::number(400 + i)).set(50 + i, QString::number(500 + i));
        b.set(60 + i, QString::number(600 + i)).set(70 + i, QString::number(700 + i));
        b.set(80 + i, QString::number(800 + i)).set(174 + i, QString::number(900 + i));
    }
    for (int q = 0; q < 8; ++q)
        b.set(201 + q, QString::number(1000 + q)).set(209 + q, QString::number(1100 + q));
    const auto r = clsXMLCompany::parse(b.text());
    ASSERT_TRUE(r);
    // item -> first line of its series
    const int firstLine[] = {0, 300, 700, 500, 400, 600, 100, 200, 800, 900};
    for (int year = 1; year <= 10; ++year)
        for (int item = 1; item <= 9; ++item)
            EXPECT_DOUBLE_EQ(r->annualData(year, item).toDouble(), firstLine[item] + year - 1) << year << "/" << item;
    for (int q = 1; q <= 8; ++q) {
        EXPECT_DOUBLE_EQ(r->quarterlyData(q, 1).toDouble(), 1000 + q - 1);
        EXPECT_DOUBLE_EQ(r->quarterlyData(q, 2).toDouble(), 1100 + q - 1);
    }
}

TEST(CvlParse, SharesAreWholeNumbersOfAnySize)
{
    // 12.5 gives 12 and 13.5 gives 14, so halves go to the even neighbour; 2500000000 is kept
    // although it is beyond a 32-bit int.
    struct Case {
        const char *text;
        double value; // 0 reads as missing
    } cases[] = {{"12.5", 12}, {"13.5", 14}, {"32767", 32767}, {"40000", 40000}, {"2500000000", 2500000000.0},
                 {"abc", 0},   {"", 0}};
    for (const Case &c : cases) {
        const auto r = clsXMLCompany::parse(CvlBuilder().set(183, QString::fromLatin1(c.text)).text());
        ASSERT_TRUE(r);
        const Variant v = r->annualData(10, 9);
        EXPECT_EQ(v.isNull(), c.value == 0) << c.text;
        EXPECT_DOUBLE_EQ(v.toDouble(), c.value) << c.text;
    }
}

TEST(CvlParse, SingleFields)
{
    const auto r = clsXMLCompany::parse(CvlBuilder().text());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Ticker, QStringLiteral("ACME"));
    EXPECT_EQ(r->Exchange, QStringLiteral("NYSE"));
    EXPECT_EQ(r->Industry, QStringLiteral("Machinery"));
    EXPECT_EQ(r->Reference, QStringLiteral("R-17"));
    EXPECT_TRUE(r->companyURL.isEmpty());
    EXPECT_DOUBLE_EQ(r->CurrentDiv.toDouble(), 0.52);
    EXPECT_DOUBLE_EQ(r->Weekhigh52.toDouble(), 55.25);
    EXPECT_DOUBLE_EQ(r->Weeklow52.toDouble(), 31.5);
    EXPECT_DOUBLE_EQ(r->CommonIssued.toDouble(), 49.5);
    EXPECT_DOUBLE_EQ(r->TotalDebt.toDouble(), 120);
    EXPECT_DOUBLE_EQ(r->Perc_inside_owner.toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(r->InstOwner.toDouble(), 61.25);
    EXPECT_DOUBLE_EQ(r->Full_Dil_Shares.toDouble(), 51.2);
    EXPECT_TRUE(r->PreferredStock.isNumber());
    EXPECT_DOUBLE_EQ(r->DataDate, ymd(2005, 3, 15));
    // The price never comes from the record.
    EXPECT_FALSE(r->CurrentPrice.has_value());

    // Text lines are taken as they are.
    const auto padded = clsXMLCompany::parse(CvlBuilder().set(235, QStringLiteral("  Acme  ")).text());
    EXPECT_EQ(padded->name, QStringLiteral("  Acme  "));
    // Fixed-point lines that are empty give 0, not Null.
    const auto empty = clsXMLCompany::parse(CvlBuilder().set(101, QString()).set(92, QStringLiteral("x")).text());
    EXPECT_TRUE(empty->TotalDebt.isNumber());
    EXPECT_DOUBLE_EQ(empty->TotalDebt.toDouble(), 0);
    EXPECT_DOUBLE_EQ(empty->CurrentDiv.toDouble(), 0);
}

// The texts the program sets inside its own sentences keep their letters,
// right-to-left ones included, and lose every direction control.
TEST(CvlParse, TextLinesLoseTheirDirectionControls)
{
    // The embeddings and overrides, the isolates, and the left-to-right, right-to-left and Arabic
    // letter marks.
    const char16_t controls[] = {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066,
                                 0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
    for (const char16_t control : controls) {
        const QString c(QChar{control});
        // The control is placed at the start, middle and end of the four text lines, so its
        // removal must reach every position.
        const auto r =
            clsXMLCompany::parse(CvlBuilder()
                                     .set(235, c + QStringLiteral("Acme ") + c + QStringLiteral("Widgets") + c)
                                     .set(237, QStringLiteral("NY") + c + QStringLiteral("SE"))
                                     .set(243, c + QStringLiteral("Machinery"))
                                     .set(240, QStringLiteral("R-17") + c)
                                     .text());
        ASSERT_TRUE(r) << static_cast<int>(control);
        EXPECT_EQ(r->name, QStringLiteral("Acme Widgets")) << static_cast<int>(control);
        EXPECT_EQ(r->Exchange, QStringLiteral("NYSE")) << static_cast<int>(control);
        EXPECT_EQ(r->Industry, QStringLiteral("Machinery")) << static_cast<int>(control);
        EXPECT_EQ(r->Reference, QStringLiteral("R-17")) << static_cast<int>(control);
    }
    const QString hebrew = QStringLiteral("\u05D0\u05D1\u05D2 Holdings");
    // Right-to-left letters themselves are kept unchanged.
    EXPECT_EQ(clsXMLCompany::parse(CvlBuilder().set(235, hebrew).text())->name, hebrew);
}

TEST(CvlParse, AnalystEstimate)
{
    // The line holds a fraction and reads as a percentage: 0.0725 gives 7.25. An empty line gives
    // Null, but letters give 0, not Null.
    struct Case {
        const char *text;
        bool null;
        double value;
    } cases[] = {{"", true, 0}, {"0.12", false, 12}, {"abc", false, 0}, {"0.0725", false, 7.25}};
    for (const Case &c : cases) {
        const auto r = clsXMLCompany::parse(CvlBuilder().set(228, QString::fromLatin1(c.text)).text());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->AnalystEst.isNull(), c.null) << c.text;
        EXPECT_DOUBLE_EQ(r->AnalystEst.toDouble(), c.value) << c.text;
    }
}

TEST(CvlParse, QuarterEndDate)
{
    const auto first = clsXMLCompany::parse(CvlBuilder().set(254, QStringLiteral("9/30/2004")).text());
    EXPECT_DOUBLE_EQ(first->lastQuarterEndDate(), ymd(2004, 9, 30));

    const auto second =
        clsXMLCompany::parse(CvlBuilder().set(254, QStringLiteral("soon")).set(255, QStringLiteral("06302004")).text());
    for (int q = 0; q < 8; ++q)
        EXPECT_DOUBLE_EQ(second->quarterly[q].period, ymd(2004, 6, 30));
    EXPECT_EQ(second->quarterly[0].recType, QStringLiteral("Q"));

    for (const QString &none : {QString(), QStringLiteral("later")}) {
        const auto neither = clsXMLCompany::parse(CvlBuilder().set(254, QStringLiteral("soon")).set(255, none).text());
        // When neither line reads, the date is the neutral date.
        EXPECT_TRUE(Vb::isNeutralDate(neither->lastQuarterEndDate())) << none.toStdString();
    }
}

TEST(CvlParse, AnnualPeriodsAreTheDayBeforeTheMonthsLastDay)
{
    const auto dec = clsXMLCompany::parse(CvlBuilder().text());
    EXPECT_DOUBLE_EQ(dec->annual[0].period, ymd(1996, 12, 30));
    EXPECT_DOUBLE_EQ(dec->annual[9].period, ymd(2005, 12, 30));
    EXPECT_DOUBLE_EQ(dec->lastFiscalYearEndDate(), ymd(2005, 12, 30));
    EXPECT_EQ(dec->annual[0].recType, QStringLiteral("A"));

    const auto jun = clsXMLCompany::parse(CvlBuilder().set(231, QStringLiteral("6")).text());
    EXPECT_DOUBLE_EQ(jun->annual[0].period, ymd(1996, 6, 29));
    EXPECT_DOUBLE_EQ(jun->annual[9].period, ymd(2005, 6, 29));

    const auto feb = clsXMLCompany::parse(CvlBuilder().set(231, QStringLiteral("2")).text());
    EXPECT_DOUBLE_EQ(feb->annual[8].period, ymd(2004, 2, 28)); // leap year: 29 Feb is the last day
}

TEST(CvlParse, UnusableYearOrMonthIsNoRecord)
{
    // On the year line, 93: an empty value, letters, zero, a value too large, or one that is not a
    // single number makes the record unreadable.
    const char *years[] = {"", "abc", "0", "40000", "99999999999999999999", "12.5.3"};
    for (const char *y : years)
        EXPECT_FALSE(clsXMLCompany::parse(CvlBuilder().set(93, QString::fromLatin1(y)).text())) << y;
    const char *months[] = {"", "0", "13", "-1", "abc"};
    for (const char *m : months)
        EXPECT_FALSE(clsXMLCompany::parse(CvlBuilder().set(231, QString::fromLatin1(m)).text())) << m;
    // A year with one decimal part is still taken.
    EXPECT_TRUE(clsXMLCompany::parse(CvlBuilder().set(93, QStringLiteral("2004.4")).text()));
}

class CvlLoad : public DataDirTest
{
};

TEST_F(CvlLoad, TextThatIsNoRecordGivesTheMessage)
{
    RecordingNotifier notes;
    clsXMLCompany r;
    // ERROR, which is what a missing local record reads as, fails with exactly one critical
    // message and leaves the record's ticker empty.
    EXPECT_FALSE(r.loadCVL(QStringLiteral("ERROR")));
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text, QStringLiteral("File appears to be in an invalid format."));
    EXPECT_EQ(notes.shown[0].title, QStringLiteral("Can't Import"));
    EXPECT_EQ(notes.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(r.Ticker.isEmpty());
}

TEST_F(CvlLoad, BrokenRecordsEachGiveTheMessage)
{
    const QDir dir(fixturePath(QStringLiteral("cvl-broken")));
    const QStringList files = dir.entryList(QDir::Files);
    // Each of at least six files in the fixture folder must fail on its own, with exactly one
    // message.
    ASSERT_GE(files.size(), 6);
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        RecordingNotifier notes;
        clsXMLCompany r;
        EXPECT_FALSE(r.loadCVL(text)) << name.toStdString();
        ASSERT_EQ(notes.shown.size(), 1) << name.toStdString();
        EXPECT_EQ(notes.shown[0].title, QStringLiteral("Can't Import"));
    }
}
