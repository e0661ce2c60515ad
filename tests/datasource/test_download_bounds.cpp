#include "DownloadBounds.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace
{

// `count` numbered lines, each ended by `end`.
QByteArray lines(int count, const char *end)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(i) + end;
    return text;
}

} // namespace

// An answer without a length is whole only when it ends as its kind ends: a
// record with its 256 lines each ended, whatever follows them, or the feed's
// own "not found"; a line with its line end. Anything else was cut.
TEST(BodyEndTest, AnAnswerEndsOnlyAsItsKindEnds)
{
    const QByteArray crLf = lines(256, "\r\n");
    const QByteArray cr = lines(256, "\r");
    const struct {
        const char *what;
        bool (*ends)(QByteArrayView);
        QByteArray body;
        bool whole;
    } cases[] = {
        {"a record", &BodyEnd::recordEnded, crLf, true},
        {"a record cut after its 255th line end", &BodyEnd::recordEnded, lines(255, "\r\n"), false},
        {"a record cut inside its last line", &BodyEnd::recordEnded, lines(255, "\r\n") + "25", false},
        {"a record cut between CR and LF", &BodyEnd::recordEnded, crLf.chopped(1), false},
        {"a record of CR-ended lines", &BodyEnd::recordEnded, cr, true},
        {"a record of CR-ended lines, cut", &BodyEnd::recordEnded, cr.chopped(1), false},
        // Its first line end is a CR alone: every LF then starts a line.
        {"CR-ended lines, each LF in the next", &BodyEnd::recordEnded, "0\r" + lines(255, "\n\r"), true},
        {"LF-ended lines, no CR at all", &BodyEnd::recordEnded, lines(256, "\n"), false},
        {"a record cut before its first line end", &BodyEnd::recordEnded, "12.5", false},
        {"nothing", &BodyEnd::recordEnded, "", false},
        {"a record and a trailing blank", &BodyEnd::recordEnded, crLf + " ", true},
        {"a record and a trailing text", &BodyEnd::recordEnded, crLf + "<!-- served -->", true},
        {"a record and lines past its 256", &BodyEnd::recordEnded, crLf + lines(4, "\r\n") + "x", true},
        {"the feed's not found", &BodyEnd::recordEnded, "Ticker ZZZZ was not found", true},
        {"the feed's not found, another case", &BodyEnd::recordEnded, "TICKER zzzz WAS Not Found\r\n", true},
        {"the feed's not found, cut", &BodyEnd::recordEnded, "Ticker ZZZZ was not fo", false},
        {"another server's not found", &BodyEnd::recordEnded, "404 Not Found", false},
        {"a line", &BodyEnd::lineEnded, "\"BRLW\",74.62\r\n", true},
        {"a line ended by a CR", &BodyEnd::lineEnded, "\"BRLW\",74.62\r", true},
        {"a line cut", &BodyEnd::lineEnded, "\"BRLW\",74.6", false},
        {"no line", &BodyEnd::lineEnded, "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.ends(c.body), c.whole) << c.what;
}
