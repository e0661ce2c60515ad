/*
 * Tests Module1::updateTickersFromFile, which reads a ticker list from the data directory line by
 * line. For each ticker it either updates the company the library already holds or fetches a new
 * one from the fake service and adds it. JobsTest supplies the library, the fake service with its
 * request log, the recorded messages in notes and helpers such as writeTickerList. FakeJob records
 * every status text the job sets and carries the cancel flag the job reads. The tests cover a
 * mixed list, lines that hold no ticker, a missing or empty list, and a cancel between companies.
 */
#include "JobSupport.h"
#include "JobsTest.h"
#include "Module1Tickers.h"
#include "clsWebResourceMgr.h"

#include <QDir>
#include <QFile>

namespace
{

// Requests to this path are counted to tell how many company records were fetched.
const QString kFeed = QStringLiteral("/datafeed/download.aspx");

TEST_F(JobsTest, TickerListUpdatesWhatTheLibraryHoldsAndAddsTheRest)
{
    saveSamples({"BRLW"});
    // A buy price of 1 marks the saved copy, so any other value afterwards shows BRLW was
    // refreshed.
    sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
    // The ticker is what stands before the first TAB, trimmed, and a bare CR ends a line as CRLF
    // or LF do: the last line yields HSAL and MCUT, and the blank line yields nothing.
    writeTickerList("BRLW\tsome other text\r\n"
                    "NVQX\tmore\r\n"
                    "BBB\tunknown to the service\r\n"
                    "\r\n"
                    "  HSAL  \rMCUT\tx\n");
    FakeJob job;
    Module1::updateTickersFromFile(job);
    // Texts come in file order, and BBB gets its "Adding" text although the service does not know
    // it.
    EXPECT_EQ(job.texts, (QStringList{"Updating ... \r\nBRLW", "Adding ... \r\nNVQX", "Adding ... \r\nBBB",
                                      "Adding ... \r\nHSAL", "Adding ... \r\nMCUT"}));
    EXPECT_NE(stored(QStringLiteral("BRLW"), "buyPrice").toDouble(), 1.0);
    for (const char *t : {"NVQX", "HSAL", "MCUT"})
        EXPECT_GT(globals.companies->getCompanyIDFromTicker(QLatin1String(t)), 0) << t;
    // The company the service could not supply has no ID, and the last message reports it with no
    // icon.
    EXPECT_EQ(globals.companies->getCompanyIDFromTicker(QStringLiteral("BBB")), -1);
    const QStringList shown = messages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("ZAVO Quarrin: BBB was not added."));
    EXPECT_EQ(notes.shown.last().icon, MsgIcon::None);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("companyviews/Company.txt"))));
}

TEST_F(JobsTest, TickerListLinesThatAreNoTickerReachNoPathOrAddress)
{
    // Relative paths, a quoted ticker, raw bytes with a NUL, a 10240-character line and lines with
    // nothing before the TAB: none of them may become a file path or a request target.
    QByteArray junk("../x\n\"MCUT\"\n../../etc/passwd\t\n");
    junk += QByteArray("\x00\xff\x01", 3) + "\n";
    junk += QByteArray(10240, 'A') + "\n";
    junk += "\tno ticker before the TAB\n   \n";
    writeTickerList(junk);
    FakeJob job;
    Module1::updateTickersFromFile(job);
    EXPECT_TRUE(job.texts.isEmpty());
    QStringList ours;
    for (const auto &m : notes.shown)
        if (m.text.endsWith(QStringLiteral(" was not added.")))
            ours << m.text;
    // Five lines are reported; the lines with nothing before the TAB give no message, and the long
    // line is cut to its first 40 characters followed by "...".
    ASSERT_EQ(ours.size(), 5);
    EXPECT_EQ(ours[0], QStringLiteral("../x was not added."));
    EXPECT_EQ(ours[1], QStringLiteral("\"MCUT\" was not added."));
    EXPECT_EQ(ours[4], QString(40, QLatin1Char('A')) + QStringLiteral("... was not added."));
    // No record was fetched, no request named any of these fragments, and no xml record file was
    // written.
    EXPECT_TRUE(requestsTo(kFeed).isEmpty());
    for (const auto &r : service->requests())
        for (const char *bad : {"..", "%22", "\"", "AAAA", "passwd"})
            EXPECT_FALSE(r.target.contains(QLatin1String(bad))) << r.target.toStdString();
    EXPECT_TRUE(QDir(path(QStringLiteral("xml"))).isEmpty());
}

TEST_F(JobsTest, AMissingOrEmptyTickerListEndsAtOnce)
{
    FakeJob missing;
    Module1::updateTickersFromFile(missing);
    EXPECT_TRUE(missing.texts.isEmpty());
    ASSERT_EQ(notes.shown.size(), 1);
    // No list file exists, so the one message names the path that was looked for, export.csv in
    // the data directory.
    EXPECT_TRUE(notes.shown[0].text.contains(path(QStringLiteral("export.csv")))) << notes.shown[0].text.toStdString();

    notes.shown.clear();
    writeTickerList("");
    FakeJob empty;
    Module1::updateTickersFromFile(empty);
    EXPECT_TRUE(empty.texts.isEmpty());
    EXPECT_TRUE(notes.shown.isEmpty());
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(JobsTest, CancelDuringTheSecondTickerReadsNoFurther)
{
    writeTickerList("BRLW\r\nNVQX\r\nHSAL\r\nMCUT\r\n");
    service->setMode(QStringLiteral("slow"), 0, 0.02);
    FakeJob job;
    // "Adding" follows the fetch, so the cancel made then comes during the second fetch.
    job.onText = [&](int n) {
        // n counts texts from 1, so the cancel is posted at BRLW's text and runs while NVQX's
        // fetch waits. NVQX is still added, HSAL is never fetched, and the service sees two feed
        // requests.
        if (n == 1)
            later(&job.context, [&] { job.cancel = true; });
    };
    Module1::updateTickersFromFile(job);
    EXPECT_EQ(job.texts, (QStringList{"Adding ... \r\nBRLW", "Adding ... \r\nNVQX"}));
    EXPECT_GT(globals.companies->getCompanyIDFromTicker(QStringLiteral("NVQX")), 0);
    EXPECT_EQ(globals.companies->getCompanyIDFromTicker(QStringLiteral("HSAL")), -1);
    EXPECT_EQ(requestsTo(kFeed).size(), 2);
}

} // namespace
