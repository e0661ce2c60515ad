/*
 * Tests the maintenance jobs: updating the companies selected in the maintenance list, reading a
 * ticker list from export.csv, and the LongJobs starters with their status window. A FakeJob
 * records each status text and counts cancel checkpoints; since it lets no events through, a
 * cancel queued with later() can land only while a download waits, so the tests set the sample
 * service's slow or silent mode. Tests seed the library through saveSamples and raw SQL, then
 * compare the list's rows, marks and stored fields.
 */
#include "APIDeclares.h"
#include "JobSupport.h"
#include "LongJobs.h"
#include "Module1Tickers.h"
#include "RetrieveSupport.h"
#include "clsCompany.h"
#include "clsHTTP.h"
#include "clsQNSW.h"
#include "clsWebResourceMgr.h"
#include "frmMaintenance.h"
#include "frmStatus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

namespace
{

// Path of the company download; requests to it count the companies fetched.
const QString kFeed = QStringLiteral("/datafeed/download.aspx");

class JobsTest : public WebFixture
{
  protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        ASSERT_TRUE(globals.open());
        APIDeclares::writeSetting(QStringLiteral("Startup"), QStringLiteral("ShowWiz"), QStringLiteral("False"));
    }

    // Retrieved and saved as the main window would; their names, in order.
    QStringList saveSamples(const QStringList &tickers)
    {
        QStringList names;
        for (const QString &t : tickers) {
            std::unique_ptr<clsCompany> c = globals.companies->getCompanyFromWebByTicker(t);
            EXPECT_TRUE(c) << t.toStdString();
            if (!c)
                continue;
            clsQNSW sheet;
            sheet.setCompany(c.get());
            EXPECT_GT(globals.save(*c), 0);
            names << c->name();
        }
        notes.shown.clear();
        service->clearRequests();
        return names;
    }
    void sql(const QString &statement)
    {
        QSqlQuery q(globals.lib.theDatabase());
        ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
    }
    QVariant stored(const QString &ticker, const char *field)
    {
        QSqlQuery q(globals.lib.theDatabase());
        q.prepare(QStringLiteral("SELECT %1 FROM company WHERE Ticker = ?").arg(QLatin1String(field)));
        q.addBindValue(ticker);
        return q.exec() && q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    void writeTickerList(const QByteArray &bytes)
    {
        QFile f(path(QStringLiteral("export.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Each row's ticker, with * when the row is marked, e.g. GONE* for a failed update.
    static QStringList marks(const frmMaintenance &form)
    {
        QStringList out;
        for (int row = 0; row < form.grid()->rowCount(); ++row)
            out << form.grid()->item(row, frmMaintenance::ColTicker)->text() +
                       (form.rowMark(row) ? QStringLiteral("*") : QString());
        return out;
    }

    JobGlobals globals;
};

// Update refreshes the rows it could fetch, leaves a ticker the service does not know marked with
// its stored figures, and shows stored values.
TEST_F(JobsTest, UpdateRefreshesTheCompaniesItCouldAndLeavesTheOthersMarked)
{
    const QStringList names = saveSamples({"BRLW", "HSAL", "NVQX"});
    // Figures the update must replace, and a company the service does not know.
    sql(QStringLiteral("UPDATE company SET buyPrice = 1, QualityIndex = 0, hvr = 0, ciPECurrentPrice = 2, "
                       "StudyDate = 1"));
    // HSAL becomes GONE, a ticker the service lacks.
    sql(QStringLiteral("UPDATE company SET Ticker = 'GONE' WHERE Ticker = 'HSAL'"));
    // The study gives whole cents; the library may hold more, and the list shows what it holds.
    sql(QStringLiteral("CREATE TRIGGER finer AFTER UPDATE ON company WHEN NEW.Ticker = 'BRLW' BEGIN "
                       "UPDATE company SET buyPrice = 23.4567 WHERE CompanyID = NEW.CompanyID; END"));
    // A fixed sort order, so the rows come as BRLW, GONE, NVQX.
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    frmMaintenance form;
    ASSERT_EQ(marks(form), (QStringList{"BRLW", "GONE", "NVQX"}));
    // Every row got StudyDate 1 above, so row 0's date before the update is the old date of all
    // three.
    const QString oldDate = form.grid()->item(0, frmMaintenance::ColStudyDate)->text();
    ASSERT_FALSE(oldDate.isEmpty());
    // Marks every row; after the job only the failed ones stay marked.
    form.selectAllRows(-1);

    FakeJob job;
    // One status text and one cancel checkpoint per company, in list order.
    form.updateSelected(job);
    EXPECT_EQ(job.texts,
              (QStringList{"Updating: \r\n" + names[0], "Updating: \r\n" + names[1], "Updating: \r\n" + names[2]}));
    EXPECT_EQ(job.checkpoints, 3);
    EXPECT_EQ(marks(form), (QStringList{"BRLW", "GONE*", "NVQX"}));
    EXPECT_EQ(form.selectedCount(), 1);
    EXPECT_TRUE(form.buttonEnabled(frmMaintenance::Open));
    // The mark column's picture follows the mark.
    EXPECT_EQ(form.cellPicture(0, frmMaintenance::ColMark), QStringLiteral("Checkbox-empty.jpg"));
    EXPECT_EQ(form.cellPicture(1, frmMaintenance::ColMark), QStringLiteral("Checkbox-selected.jpg"));
    EXPECT_EQ(stored(QStringLiteral("GONE"), "buyPrice").toDouble(), 1.0) << "the failed one keeps its saved copy";

    // Rows 0 and 2 were refreshed: the quality, mood and price cells show the stored values
    // through the list's own formatter, the quality picture follows the stored index, and the
    // study date moved.
    for (int row : {0, 2}) {
        const QString ticker = form.grid()->item(row, frmMaintenance::ColTicker)->text();
        const QVariant buy = stored(ticker, "buyPrice");
        ASSERT_NE(buy.toDouble(), 1.0) << ticker.toStdString();
        const struct {
            int column;
            const char *field;
        } refreshed[] = {{frmMaintenance::ColQuality, "QualityIndex"},
                         {frmMaintenance::ColMood, "hvr"},
                         {frmMaintenance::ColPrice, "ciPECurrentPrice"}};
        for (const auto &cell : refreshed)
            EXPECT_EQ(form.grid()->item(row, cell.column)->text(),
                      clsListHandler::valueText(stored(ticker, cell.field)))
                << ticker.toStdString() << " " << cell.field;
        EXPECT_EQ(form.cellPicture(row, frmMaintenance::ColQuality),
                  frmMaintenance::qualityPicture(stored(ticker, "QualityIndex").toFloat()));
        EXPECT_NE(form.grid()->item(row, frmMaintenance::ColStudyDate)->text(), oldDate);
    }
    // The failed row keeps the old date.
    EXPECT_EQ(form.grid()->item(1, frmMaintenance::ColStudyDate)->text(), oldDate);
    // As stored, not in the list's two decimals.
    EXPECT_EQ(form.grid()->item(0, frmMaintenance::ColBuyPrice)->text(), QLocale().toString(23.4567));
    // The update writes no worksheet view data.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("companyviews/Company.txt"))));
}

// A cancel made during the second download lets HSAL finish and be saved; MCUT and NVQX are never
// fetched and stay marked.
TEST_F(JobsTest, CancelDuringADownloadFinishesThatCompanyOnly)
{
    saveSamples({"BRLW", "HSAL", "MCUT", "NVQX"});
    sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    frmMaintenance form;
    form.selectAllRows(-1);
    // Slow mode keeps each download waiting, so the queued cancel has a loop to run in.
    service->setMode(QStringLiteral("slow"), 0, 0.02);
    FakeJob job;
    // The fake job lets no events through: the cancel can only come while a download waits.
    job.onText = [&](int n) {
        // The second text is HSAL's; the cancel is queued then and lands during its download.
        if (n == 2)
            later(&job.context, [&] { job.cancel = true; });
    };
    form.updateSelected(job);
    EXPECT_EQ(job.texts.size(), 2);
    EXPECT_EQ(marks(form), (QStringList{"BRLW", "HSAL", "MCUT*", "NVQX*"}));
    EXPECT_EQ(requestsTo(kFeed).size(), 2);
    EXPECT_NE(stored(QStringLiteral("HSAL"), "buyPrice").toDouble(), 1.0) << "the company in hand was saved";
    EXPECT_EQ(stored(QStringLiteral("MCUT"), "buyPrice").toDouble(), 1.0);
}

// Offline, each company reports a text, fails and stays selected.
TEST_F(JobsTest, WithoutTheServiceEachCompanyFailsAndKeepsItsCopy)
{
    saveSamples({"BRLW", "HSAL"});
    sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
    frmMaintenance form;
    form.selectAllRows(-1);

    goOffline();
    FakeJob offline;
    form.updateSelected(offline);
    EXPECT_EQ(offline.texts.size(), 2);
    EXPECT_EQ(form.selectedCount(), 2);
    EXPECT_FALSE(notes.shown.isEmpty()) << "the facade says what happened";

    // A service that never answers: the wait ends with the watchdog, and a
    // cancel made meanwhile stops the job after that company.
    goOnline();
    // Silent mode never answers, so the wait ends only by the watchdog; the cancel queued at the
    // first text lands during that wait, so the first company fails and the second is never
    // started.
    service->setMode(QStringLiteral("silent"));
    FakeJob silent;
    silent.onText = [&](int n) {
        if (n == 1)
            later(&silent.context, [&] { silent.cancel = true; });
    };
    form.updateSelected(silent);
    EXPECT_EQ(silent.texts.size(), 1);
    EXPECT_EQ(form.selectedCount(), 2);
    for (const char *t : {"BRLW", "HSAL"})
        EXPECT_EQ(stored(QLatin1String(t), "buyPrice").toDouble(), 1.0) << t;
}

// A ticker already in the library is updated and the rest are added; lines break at CR, LF or
// CRLF, the ticker is the trimmed text before a TAB, and blank lines are skipped.
TEST_F(JobsTest, TickerListUpdatesWhatTheLibraryHoldsAndAddsTheRest)
{
    saveSamples({"BRLW"});
    sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
    writeTickerList("BRLW\tsome other text\r\n"
                    "NVQX\tmore\r\n"
                    "BBB\tunknown to the service\r\n"
                    "\r\n"
                    "  HSAL  \rMCUT\tx\n");
    FakeJob job;
    Module1::updateTickersFromFile(job);
    EXPECT_EQ(job.texts, (QStringList{"Updating ... \r\nBRLW", "Adding ... \r\nNVQX", "Adding ... \r\nBBB",
                                      "Adding ... \r\nHSAL", "Adding ... \r\nMCUT"}));
    EXPECT_NE(stored(QStringLiteral("BRLW"), "buyPrice").toDouble(), 1.0);
    for (const char *t : {"NVQX", "HSAL", "MCUT"})
        EXPECT_GT(globals.companies->getCompanyIDFromTicker(QLatin1String(t)), 0) << t;
    // BBB was fetched and reported as being added, but the service has no record of it, so no row
    // exists.
    EXPECT_EQ(globals.companies->getCompanyIDFromTicker(QStringLiteral("BBB")), -1);
    const QStringList shown = messages();
    ASSERT_FALSE(shown.isEmpty());
    // The last message names BBB and carries no icon.
    EXPECT_EQ(shown.last(), QStringLiteral("ZAVO Quarrin: BBB was not added."));
    EXPECT_EQ(notes.shown.last().icon, MsgIcon::None);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("companyviews/Company.txt"))));
}

// Path-like, quoted, binary, overlong and empty-ticker lines are refused before any fetch.
TEST_F(JobsTest, TickerListLinesThatAreNoTickerReachNoPathOrAddress)
{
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
    // Five refusals: ../x, the quoted MCUT, the path line, the binary line and the long line; the
    // line starting with a TAB and the line of spaces give none.
    ASSERT_EQ(ours.size(), 5);
    EXPECT_EQ(ours[0], QStringLiteral("../x was not added."));
    EXPECT_EQ(ours[1], QStringLiteral("\"MCUT\" was not added."));
    // The 10240-character line is cut to its first 40 characters plus "..." in the message.
    EXPECT_EQ(ours[4], QString(40, QLatin1Char('A')) + QStringLiteral("... was not added."));
    EXPECT_TRUE(requestsTo(kFeed).isEmpty());
    // No request target carries a piece of a refused line, and nothing was written under xml.
    for (const auto &r : service->requests())
        for (const char *bad : {"..", "%22", "\"", "AAAA", "passwd"})
            EXPECT_FALSE(r.target.contains(QLatin1String(bad))) << r.target.toStdString();
    EXPECT_TRUE(QDir(path(QStringLiteral("xml"))).isEmpty());
}

// A missing export.csv gives one message naming its path; an empty one ends silently and makes no
// request.
TEST_F(JobsTest, AMissingOrEmptyTickerListEndsAtOnce)
{
    FakeJob missing;
    Module1::updateTickersFromFile(missing);
    EXPECT_TRUE(missing.texts.isEmpty());
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_TRUE(notes.shown[0].text.contains(path(QStringLiteral("export.csv")))) << notes.shown[0].text.toStdString();

    notes.shown.clear();
    writeTickerList("");
    FakeJob empty;
    Module1::updateTickersFromFile(empty);
    EXPECT_TRUE(empty.texts.isEmpty());
    EXPECT_TRUE(notes.shown.isEmpty());
    EXPECT_TRUE(service->requests().isEmpty());
}

// A cancel queued at the first text stops the job after the second ticker; HSAL and MCUT are never
// read.
TEST_F(JobsTest, CancelDuringTheSecondTickerReadsNoFurther)
{
    writeTickerList("BRLW\r\nNVQX\r\nHSAL\r\nMCUT\r\n");
    service->setMode(QStringLiteral("slow"), 0, 0.02);
    FakeJob job;
    // "Adding" follows the fetch, so the cancel made then comes during the second fetch.
    job.onText = [&](int n) {
        if (n == 1)
            later(&job.context, [&] { job.cancel = true; });
    };
    Module1::updateTickersFromFile(job);
    EXPECT_EQ(job.texts, (QStringList{"Adding ... \r\nBRLW", "Adding ... \r\nNVQX"}));
    EXPECT_GT(globals.companies->getCompanyIDFromTicker(QStringLiteral("NVQX")), 0);
    EXPECT_EQ(globals.companies->getCompanyIDFromTicker(QStringLiteral("HSAL")), -1);
    EXPECT_EQ(requestsTo(kFeed).size(), 2);
}

// The whole road: the Update button's starter, the status window and its
// Cancel, clicked while the second company downloads.
TEST_F(JobsTest, TheStatusWindowsCancelStopsAnUpdateAfterTheCompanyInHand)
{
    // The Update starter runs the job under a modal status window; a 5 ms poll watches it from
    // inside that window's loop.
    const QStringList names = saveSamples({"BRLW", "HSAL", "NVQX"});
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    frmMaintenance form;
    form.show();
    form.selectAllRows(-1);
    service->setMode(QStringLiteral("slow"), 0, 0.02);

    QStringList seen;
    bool formDisabled = false, cancelDisabled = false;
    QTimer poll;
    // Records each new status text and whether the form is disabled while the window is up.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *window = qobject_cast<frmStatus *>(QApplication::activeModalWidget());
        if (!window)
            return;
        formDisabled = !form.isEnabled();
        if (seen.isEmpty() || seen.last() != window->statusText())
            seen << window->statusText();
        // Clicked while the second company's record downloads.
        if (window->statusText().endsWith(names[1]) && window->cancelEnabled() && web->http().isBusy()) {
            // Clicked only while the second name shows, Cancel is enabled and a download is busy;
            // afterwards Cancel should be disabled and the text read "Canceling ...".
            clickCentre(window->picCancel());
            cancelDisabled = !window->cancelEnabled();
            seen << window->statusText();
        }
    });
    poll.start(5);
    // Returns once the job ends; by then the form is enabled again, no modal window remains and
    // the job's event is unregistered.
    EXPECT_TRUE(LongJobs::updateCompanies(form));
    poll.stop();
    EXPECT_TRUE(formDisabled);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(cancelDisabled);
    EXPECT_TRUE(seen.contains(QStringLiteral("Updating: \r\n") + names[1]));
    EXPECT_EQ(seen.last(), QStringLiteral("Canceling ..."));
    EXPECT_EQ(marks(form), (QStringList{"BRLW", "HSAL", "NVQX*"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(globals.events.isRegistered(QStringLiteral("UpdateCompanies")));
}

// The ticker-list starter announces one library change and unregisters its event when done.
TEST_F(JobsTest, TheTickerListStarterAnnouncesTheChangedLibrary)
{
    writeTickerList("BRLW\n");
    int changes = 0;
    QObject::connect(globals.companies.get(), &clsCompanies::dbChanged, [&] { ++changes; });
    EXPECT_TRUE(LongJobs::updateTickers());
    EXPECT_EQ(changes, 1);
    EXPECT_GT(globals.companies->getCompanyIDFromTicker(QStringLiteral("BRLW")), 0);
    EXPECT_FALSE(globals.events.isRegistered(QStringLiteral("UpdateTickers")));
}

// Offline, neither starter runs: each gives false, the form stays enabled, and nothing is fetched
// or announced.
TEST_F(JobsTest, WithoutAConnectionNoJobStarts)
{
    goOffline();
    frmMaintenance form;
    form.show();
    int changes = 0;
    QObject::connect(globals.companies.get(), &clsCompanies::dbChanged, [&] { ++changes; });
    writeTickerList("BRLW\n");
    EXPECT_FALSE(LongJobs::updateCompanies(form));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(LongJobs::updateTickers());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(requestsTo(kFeed).isEmpty());
}

} // namespace
