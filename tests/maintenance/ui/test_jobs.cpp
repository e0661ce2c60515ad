/*
 * Tests the maintenance list's long jobs: exporting marked companies, updating them from the fake
 * service and taking in a ticker list. The jobs run either directly with a FakeJob or through the
 * LongJobs starters, which open the status window. The JobsTest fixture holds the library, the
 * fake service and its request log, and the notes recorder. marks() reads the list back as tickers
 * with a star on marked rows, so order and marks are checked in one comparison. The tests check
 * which companies stay marked after a failure or a cancel, that a failed company keeps its stored
 * figures, and what the user is told.
 */
#include "APIDeclares.h"
#include "CompanyIcons.h"
#include "CvlBuilder.h"
#include "JobSupport.h"
#include "JobsTest.h"
#include "LongJobs.h"
#include "Module1Tickers.h"
#include "RetrieveSupport.h"
#include "clsCompany.h"
#include "clsHTTP.h"
#include "clsQNSW.h"
#include "clsSvsExportCompanies.h"
#include "clsSvsUpdateCompanies.h"
#include "clsWebResourceMgr.h"
#include "frmMaintenance.h"
#include "frmStatus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

namespace
{

// Requests to this path count the company records downloaded.
const QString kFeed = QStringLiteral("/datafeed/download.aspx");

// Reads rows from the top and appends "*" where rowMark is nonzero: {"BRLW", "GONE*"} means only
// the second row is marked.
QStringList marks(const frmMaintenance &form)
{
    QStringList out;
    for (int row = 0; row < form.grid()->model()->rowCount(); ++row)
        out << form.cellText(row, frmMaintenance::ColTicker) + (form.rowMark(row) ? QStringLiteral("*") : QString());
    return out;
}

// A record whose name holds a NUL, a bell and a right-to-left override,
// retrieved and saved, then exported: the export's line holds its four
// fields and no control character.
TEST_F(JobsTest, AnExportWritesNoControlCharacterFromARecord)
{
    // With Data/UseLocal on, the name the export shows below is the one written into
    // xml/A/ACME.xml.
    APIDeclares::writeSetting(QStringLiteral("Data"), QStringLiteral("UseLocal"), QStringLiteral("TRUE"));
    // The name carries a NUL, a right-to-left override, a bell and a U+0085 next-line character.
    ASSERT_TRUE(CvlBuilder()
                    .set(235, QStringLiteral("Acme") + QChar(0) + QStringLiteral("Widgets\u202E\u0007 Inc\u0085Co"))
                    .writeTo(path(QStringLiteral("xml/A/ACME.xml"))));
    ASSERT_EQ(saveSamples({"ACME"}).size(), 1);
    frmMaintenance form;
    form.toggleRowSelection(0);
    FakeJob job;
    clsSvsExportCompanies::exportMarked(form, job);
    QFile file(path(QStringLiteral("QNOut.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The line must end in CRLF and split into exactly four fields, so no TAB or line break from
    // the name came through.
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList fields = text.chopped(2).split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 4) << text.toStdString();
    EXPECT_EQ(fields[0], QStringLiteral("ACME"));
    // Worked: the NUL becomes a space ("Acme Widgets"), the override and the bell together leave
    // one space beside the existing one ("Widgets  Inc"), and U+0085 becomes a space ("Inc Co").
    EXPECT_EQ(fields[1], QStringLiteral("Acme Widgets  Inc Co"));
    for (const QString &field : fields)
        for (const QChar ch : field)
            EXPECT_NE(ch.category(), QChar::Other_Control) << static_cast<int>(ch.unicode());
}

TEST_F(JobsTest, UpdateRefreshesTheCompaniesItCouldAndLeavesTheOthersMarked)
{
    // saveSamples returns the company names, which the status texts use.
    const QStringList names = saveSamples({"BRLW", "HSAL", "NVQX"});
    // Figures the update must replace, and a company the service does not know.
    sql(QStringLiteral("UPDATE company SET buyPrice = 1, QualityIndex = 0, hvr = 0, ciPECurrentPrice = 2, "
                       "StudyDate = 1"));
    // Renaming HSAL's ticker to GONE gives the list a company the service does not know, so its
    // update fails.
    sql(QStringLiteral("UPDATE company SET Ticker = 'GONE' WHERE Ticker = 'HSAL'"));
    // The study gives whole cents; the library may hold more, and the list shows what it holds.
    sql(QStringLiteral("CREATE TRIGGER finer AFTER UPDATE ON company WHEN NEW.Ticker = 'BRLW' BEGIN "
                       "UPDATE company SET buyPrice = 23.4567 WHERE CompanyID = NEW.CompanyID; END"));
    // Sortorder 3 sorts by ticker, which fixes the row order checked below.
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    frmMaintenance form;
    ASSERT_EQ(marks(form), (QStringList{"BRLW", "GONE", "NVQX"}));
    const QString oldDate = form.cellText(0, frmMaintenance::ColStudyDate);
    ASSERT_FALSE(oldDate.isEmpty());
    // selectAllRows(-1) sets every row's mark to -1, the value a marked row holds.
    form.selectAllRows(-1);

    FakeJob job;
    clsSvsUpdateCompanies::updateMarked(form, job);
    // One text per marked company in row order, the failing one included.
    EXPECT_EQ(job.texts,
              (QStringList{"Updating: \r\n" + names[0], "Updating: \r\n" + names[1], "Updating: \r\n" + names[2]}));
    // One checkpoint per company, where the job can take a cancel.
    EXPECT_EQ(job.checkpoints, 3);
    // Only the failed company stays marked so it can be tried again, and a single mark makes Open
    // available.
    EXPECT_EQ(marks(form), (QStringList{"BRLW", "GONE*", "NVQX"}));
    EXPECT_EQ(form.selectedCount(), 1);
    EXPECT_TRUE(form.buttonEnabled(frmMaintenance::Open));
    EXPECT_EQ(form.cellPicture(0, frmMaintenance::ColMark), QStringLiteral("Checkbox-empty.jpg"));
    EXPECT_EQ(form.cellPicture(1, frmMaintenance::ColMark), QStringLiteral("Checkbox-selected.jpg"));
    EXPECT_EQ(stored(QStringLiteral("GONE"), "buyPrice").toDouble(), 1.0) << "the failed one keeps its saved copy";

    // Rows 0 and 2 hold the refreshed companies.
    for (int row : {0, 2}) {
        const QString ticker = form.cellText(row, frmMaintenance::ColTicker);
        const QVariant buy = stored(ticker, "buyPrice");
        ASSERT_NE(buy.toDouble(), 1.0) << ticker.toStdString();
        const struct {
            int column;
            const char *field;
        } refreshed[] = {{frmMaintenance::ColQuality, "QualityIndex"},
                         {frmMaintenance::ColMood, "hvr"},
                         {frmMaintenance::ColPrice, "ciPECurrentPrice"}};
        // Each refreshed cell must show what the library now holds, formatted as the list handler
        // formats stored values.
        for (const auto &cell : refreshed)
            EXPECT_EQ(form.cellText(row, cell.column), clsListHandler::valueText(stored(ticker, cell.field)))
                << ticker.toStdString() << " " << cell.field;
        EXPECT_EQ(form.cellPicture(row, frmMaintenance::ColQuality),
                  CompanyIcons::quality(stored(ticker, "QualityIndex").toFloat()));
        // A refreshed row gets a new study date, while the failed row below keeps the old one.
        EXPECT_NE(form.cellText(row, frmMaintenance::ColStudyDate), oldDate);
    }
    EXPECT_EQ(form.cellText(1, frmMaintenance::ColStudyDate), oldDate);
    // As stored, not in the list's two decimals.
    EXPECT_EQ(form.cellText(0, frmMaintenance::ColBuyPrice), QLocale().toString(23.4567));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("companyviews/Company.txt"))));
}

TEST_F(JobsTest, CancelDuringADownloadFinishesThatCompanyOnly)
{
    // Four companies in ticker order. n counts texts from 1, so the cancel posted at the second
    // text runs while HSAL's download waits.
    saveSamples({"BRLW", "HSAL", "MCUT", "NVQX"});
    sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    frmMaintenance form;
    form.selectAllRows(-1);
    service->setMode(QStringLiteral("slow"), 0, 0.02);
    FakeJob job;
    // The fake job lets no events through: the cancel can only come while a download waits.
    job.onText = [&](int n) {
        if (n == 2)
            later(&job.context, [&] { job.cancel = true; });
    };
    clsSvsUpdateCompanies::updateMarked(form, job);
    EXPECT_EQ(job.texts.size(), 2);
    // HSAL, the company in hand, is finished, saved and unmarked. MCUT and NVQX keep their marks
    // and are never fetched, so the service sees two feed requests.
    EXPECT_EQ(marks(form), (QStringList{"BRLW", "HSAL", "MCUT*", "NVQX*"}));
    EXPECT_EQ(requestsTo(kFeed).size(), 2);
    EXPECT_NE(stored(QStringLiteral("HSAL"), "buyPrice").toDouble(), 1.0) << "the company in hand was saved";
    EXPECT_EQ(stored(QStringLiteral("MCUT"), "buyPrice").toDouble(), 1.0);
}

TEST_F(JobsTest, WithoutTheServiceEachCompanyFailsAndKeepsItsCopy)
{
    saveSamples({"BRLW", "HSAL"});
    sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
    frmMaintenance form;
    form.selectAllRows(-1);

    // Offline, every company fails: both get a text, both stay marked, and a message is shown.
    goOffline();
    FakeJob offline;
    clsSvsUpdateCompanies::updateMarked(form, offline);
    EXPECT_EQ(offline.texts.size(), 2);
    EXPECT_EQ(form.selectedCount(), 2);
    EXPECT_FALSE(notes.shown.isEmpty()) << "the facade says what happened";

    // A service that never answers: the wait ends with the watchdog, and a
    // cancel made meanwhile stops the job after that company.
    goOnline();
    // In "silent" mode the service never answers, so BRLW's wait ends by the watchdog as a
    // failure, and the cancel posted at its text stops the job before HSAL.
    service->setMode(QStringLiteral("silent"));
    FakeJob silent;
    silent.onText = [&](int n) {
        if (n == 1)
            later(&silent.context, [&] { silent.cancel = true; });
    };
    clsSvsUpdateCompanies::updateMarked(form, silent);
    EXPECT_EQ(silent.texts.size(), 1);
    // Neither company was updated, so both stay marked and keep a buy price of 1.
    EXPECT_EQ(form.selectedCount(), 2);
    for (const char *t : {"BRLW", "HSAL"})
        EXPECT_EQ(stored(QLatin1String(t), "buyPrice").toDouble(), 1.0) << t;
}

// Through the Update button's starter and the status window: the service
// fails once (for the first company's record, or its price), the user is
// told, and the list ends with that company still marked and as saved, to be
// tried again; the others are updated.
TEST_F(JobsTest, ACompanyTheServiceFailsForStaysMarkedAfterTheUpdate)
{
    saveSamples({"BRLW", "HSAL", "NVQX"});
    sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    // The failure falls first on the record download, then on the price quote. Each round builds a
    // fresh form, marks all rows and clears the messages.
    for (const char *failing : {"download.aspx", "quotes.csv"}) {
        SCOPED_TRACE(failing);
        frmMaintenance form;
        form.show();
        form.selectAllRows(-1);
        notes.shown.clear();
        // The service fails once with HTTP 500 on this path, which hits the first company, BRLW.
        ASSERT_TRUE(service->setMode(QStringLiteral("error"), 1, 0, 500, QLatin1String(failing)));
        // The starter returns true because the job ran, even though one company failed.
        EXPECT_TRUE(LongJobs::updateCompanies(form));
        EXPECT_EQ(marks(form), (QStringList{"BRLW*", "HSAL", "NVQX"}));
        EXPECT_EQ(form.selectedCount(), 1);
        EXPECT_EQ(form.cellPicture(0, frmMaintenance::ColMark), QStringLiteral("Checkbox-selected.jpg"));
        EXPECT_EQ(stored(QStringLiteral("BRLW"), "buyPrice").toDouble(), 1.0) << "the failed one keeps its saved copy";
        EXPECT_NE(stored(QStringLiteral("NVQX"), "buyPrice").toDouble(), 1.0);
        // Exactly one message is shown, and it names the HTTP status.
        ASSERT_EQ(notes.shown.size(), 1) << messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(notes.shown[0].text.contains(QStringLiteral("(HTTP status 500)")))
            << messages().join(QLatin1Char('\n')).toStdString();
        // Puts the marker price back for the next round.
        sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
    }
}

// A price the update cannot take is a failed price like one that did not
// come: whether its quote cannot be read (a price beyond what a price holds,
// a date no company can hold, a line about another company, bytes that are
// no quote) or its request cannot be made (a price-quote host that is no
// host), the user is told, and the company stays marked and as saved, to be
// tried again.
TEST_F(JobsTest, AnUpdateWhosePriceCannotBeTakenKeepsTheCompanyMarkedAndAsSaved)
{
    // The service's data is altered before any request: BRLW's last price becomes 1e39, HSAL's
    // quote date falls in year 50, and MCUT's quote line carries another company's symbol.
    restartService([](QJsonObject &data) {
        QJsonArray companies = data.value(QStringLiteral("companies")).toArray();
        for (int i = 0; i < companies.size(); ++i) {
            QJsonObject company = companies[i].toObject();
            QJsonObject quote = company.value(QStringLiteral("quote")).toObject();
            const QString ticker = company.value(QStringLiteral("ticker")).toString();
            if (ticker == QLatin1String("BRLW"))
                quote[QStringLiteral("last")] = 1e39;
            if (ticker == QLatin1String("HSAL"))
                quote[QStringLiteral("date")] = QStringLiteral("03/14/0050");
            // Another company's line, as a service that redirects may answer.
            if (ticker == QLatin1String("MCUT"))
                quote[QStringLiteral("symbol")] = QStringLiteral("BWIC");
            company[QStringLiteral("quote")] = quote;
            companies[i] = company;
        }
        data[QStringLiteral("companies")] = companies;
    });
    saveSamples({"BRLW", "HSAL", "MCUT", "NVQX"});
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    const QString unreadable = QStringLiteral("The price-quote service sent a price that cannot be read.\r\n\r\n"
                                              "The current price could not be retrieved.");
    const QString badHost = QStringLiteral("The value of the environment variable QUARRIN_QUOTE_HOST cannot be used.");
    // Each case gives the tickers to mark, the marks expected after the update and the messages
    // expected in order.
    const struct {
        const char *what;
        std::function<void()> fault;
        QStringList marked, after;
        QStringList told;
    } cases[] = {
        {"a price beyond a price, a date beyond a date, another company's price",
         [] {},
         {"BRLW", "HSAL", "MCUT", "NVQX"},
         {"BRLW*", "HSAL*", "MCUT*", "NVQX"},
         {unreadable, unreadable, unreadable}},
        {"bytes that are no quote",
         [&] { ASSERT_TRUE(service->setMode(QStringLiteral("garbage"), 1, 0, 0, QStringLiteral("quotes.csv"))); },
         {"NVQX"},
         {"BRLW", "HSAL", "MCUT", "NVQX*"},
         {unreadable}},
        {"a price-quote host that is no host",
         [] { qputenv("QUARRIN_QUOTE_HOST", "quotes.example:99999"); },
         {"NVQX"},
         {"BRLW", "HSAL", "MCUT", "NVQX*"},
         {badHost}},
    };
    // Each case starts from a fresh form, with buy prices reset to 1 and no messages.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sql(QStringLiteral("UPDATE company SET buyPrice = 1"));
        frmMaintenance form;
        form.show();
        // Marks each of the case's tickers by finding its row.
        for (const QString &ticker : c.marked)
            form.toggleRowSelection(static_cast<int>(marks(form).indexOf(ticker)));
        notes.shown.clear();
        // The first case's faults are already in the service's data. The second makes the service
        // answer NVQX's quote request with bytes that are no quote. The third sets the quote host
        // to a port beyond 65535.
        c.fault();
        EXPECT_TRUE(LongJobs::updateCompanies(form));
        goOnline();
        EXPECT_EQ(marks(form), c.after);
        // A company still marked keeps its saved copy; one updated does not.
        for (const QString &ticker : c.marked)
            EXPECT_EQ(stored(ticker, "buyPrice").toDouble() == 1.0, c.after.contains(ticker + QLatin1Char('*')))
                << ticker.toStdString();
        QStringList told;
        for (const auto &m : notes.shown)
            told << (m.text.startsWith(badHost) ? badHost : m.text);
        EXPECT_EQ(told, c.told);
    }
}

// The whole road: the Update button's starter, the status window and its
// Cancel, clicked while the second company downloads.
TEST_F(JobsTest, TheStatusWindowsCancelStopsAnUpdateAfterTheCompanyInHand)
{
    const QStringList names = saveSamples({"BRLW", "HSAL", "NVQX"});
    APIDeclares::writeSetting(QStringLiteral("Maintence"), QStringLiteral("Sortorder"), QStringLiteral("3"));
    frmMaintenance form;
    form.show();
    form.selectAllRows(-1);
    service->setMode(QStringLiteral("slow"), 0, 0.02);

    QStringList seen;
    bool formDisabled = false, cancelDisabled = false;
    // A 5 ms timer fires inside the starter's event loop while the job works, and each tick
    // inspects the modal status window.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *window = qobject_cast<frmStatus *>(QApplication::activeModalWidget());
        if (!window)
            return;
        formDisabled = !form.isEnabled();
        // A status text is recorded only when it differs from the last one seen.
        if (seen.isEmpty() || seen.last() != window->statusText())
            seen << window->statusText();
        // Clicked while the second company's record downloads.
        if (window->statusText().endsWith(names[1]) && window->cancelEnabled() && web->http().isBusy()) {
            clickCentre(window->picCancel());
            cancelDisabled = !window->cancelEnabled();
            seen << window->statusText();
        }
    });
    poll.start(5);
    EXPECT_TRUE(LongJobs::updateCompanies(form));
    poll.stop();
    // The list was disabled while the window was up and is enabled again after the job.
    EXPECT_TRUE(formDisabled);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(cancelDisabled);
    EXPECT_TRUE(seen.contains(QStringLiteral("Updating: \r\n") + names[1]));
    // The window's last text is "Canceling ...", and NVQX, which was not yet started, stays
    // marked.
    EXPECT_EQ(seen.last(), QStringLiteral("Canceling ..."));
    EXPECT_EQ(marks(form), (QStringList{"BRLW", "HSAL", "NVQX*"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The job's name is released from the event registry.
    EXPECT_FALSE(globals.events.isRegistered(QStringLiteral("UpdateCompanies")));
}

TEST_F(JobsTest, TheTickerListStarterAnnouncesTheChangedLibrary)
{
    writeTickerList("BRLW\n");
    int changes = 0;
    // dbChanged fires once for the whole job, not once per ticker.
    QObject::connect(globals.companies.get(), &clsCompanies::dbChanged, [&] { ++changes; });
    EXPECT_TRUE(LongJobs::updateTickers());
    EXPECT_EQ(changes, 1);
    EXPECT_GT(globals.companies->getCompanyIDFromTicker(QStringLiteral("BRLW")), 0);
    EXPECT_FALSE(globals.events.isRegistered(QStringLiteral("UpdateTickers")));
}

TEST_F(JobsTest, WithoutAConnectionNoJobStarts)
{
    // Offline, neither starter runs: both return false, the list stays enabled, the library
    // announces no change and no feed request is made.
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
