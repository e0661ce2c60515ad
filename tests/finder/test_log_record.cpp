/*
 * Tests CompanyLogRecord. parse sorts one log line by its first letter, in either case, into a
 * version, a deletion list, an addition or anything else, and reports a problem for a malformed
 * line. versionNumber reads a version text as a decimal whatever the locale.
 */
#include "CompanyLogRecord.h"

#include <gtest/gtest.h>

using Kind = CompanyLogRecord::Kind;

TEST(CompanyLogRecordTest, LinesAreTakenApart)
{
    // Additions split on the 0x80 byte into four fields; the fourth keeps any further 0x80, and
    // the bytes decode as Windows-1252, so 0x80 there becomes €. Deletions take single- or
    // double-quoted tickers, with doubled quotes as escapes, and anything after the list, as in
    // the DROP case, makes the line unsound.
    const struct {
        QByteArray line;
        Kind kind;
        QString text; // version text, tickers joined by "|", or the four fields joined by "|"
        bool sound;
    } cases[] = {
        {"V4.3", Kind::Version, "4.3", true},
        {"v4.3", Kind::Version, "4.3", true},
        {"V4.25", Kind::Version, "4.2", true}, // three characters at the most
        {"V12", Kind::Version, "12", true},
        {"V4,3", Kind::Version, "4,3", false}, // never a locale's comma
        {"Vabc", Kind::Version, "abc", false},
        {"V", Kind::Version, "", false},
        {"D'AAA','BB''B'", Kind::Deletion, "AAA|BB'B", true},
        {"d ('A' , \"B C\")", Kind::Deletion, "A|B C", true},
        {"D", Kind::Deletion, "", false},
        {"D'AAA", Kind::Deletion, "", false},
        {"D'A',,'B'", Kind::Deletion, "", false},
        {"D'A',", Kind::Deletion, "", false},
        {"DAAA,BBB", Kind::Deletion, "", false},
        {"D'A');DROP TABLE Company;--", Kind::Deletion, "", false},
        {"AXYZ\x80  First  National \x80NYSE\x80"
         "Banks",
         Kind::Addition, "XYZ|  First  National |NYSE|Banks", true},
        {"A\x80\x80\x80", Kind::Addition, "|||", true},
        {"AX\x80N\x80"
         "E\x80I\x80more",
         Kind::Addition, QString::fromUtf8("X|N|E|I\u20ACmore"), true},
        {"AX\x80N\x80"
         "E",
         Kind::Addition, "", false},
        {"AQ\x80"
         "Caf\xE9 \x93"
         "Best\x94\x80"
         "E\x80I",
         Kind::Addition, QString::fromUtf8("Q|Café “Best”|E|I"), true},
        {"", Kind::Other, "", true},
        {"XAAA", Kind::Other, "", true},
        {" V4.3", Kind::Other, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CompanyLogRecord r = CompanyLogRecord::parse(c.line);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.problem.isEmpty(), c.sound) << r.problem.toStdString();
        // For an unsound line only its kind and the presence of a problem are checked, not its
        // fields.
        if (!c.sound)
            continue;
        switch (r.kind) {
        case Kind::Version:
            EXPECT_EQ(r.versionText, c.text);
            break;
        case Kind::Deletion:
            EXPECT_EQ(r.tickers.join('|'), c.text);
            break;
        case Kind::Addition:
            EXPECT_EQ(QStringList({r.ticker, r.name, r.exchange, r.industry}).join('|'), c.text);
            break;
        case Kind::Other:
            break;
        }
    }
}

TEST(CompanyLogRecordTest, VersionsAreDecimalsWhateverTheLocale)
{
    // Blanks around the number are allowed, and "4." and ".5" are accepted; a comma, a sign, an
    // exponent or a second point gives no value.
    const struct {
        const char *text;
        std::optional<double> value;
    } cases[] = {{"4.2", 4.2},
                 {" 4.3 ", 4.3},
                 {"4", 4.0},
                 {"4.", 4.0},
                 {".5", 0.5},
                 {"4,3", std::nullopt},
                 {"1,000", std::nullopt},
                 {"-1", std::nullopt},
                 {"4e1", std::nullopt},
                 {"", std::nullopt},
                 {"Empty", std::nullopt},
                 {"4.2.1", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(CompanyLogRecord::versionNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}
