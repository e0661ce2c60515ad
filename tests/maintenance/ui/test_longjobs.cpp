/*
 * Tests LongJobs::runInStatusWindow, which shows the modal frmStatus window, runs a ServiceJob's
 * body and closes the window when the job's status event fires DONE. ScriptJob turns the body into
 * a lambda supplied by the test and counts how often it runs. statusWindow() finds the window from
 * inside the body as the active modal widget. The tests cover how the window reads status tags,
 * the status event's lifetime and its name in the registry, a prompt over the window, a body that
 * throws, and a cancel taken between status texts.
 */
#include "JobSupport.h"
#include "LongJobs.h"
#include "ServiceJob.h"
#include "TestSupport.h"
#include "frmStatus.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <stdexcept>

namespace
{

// A job whose body is the test's script.
class ScriptJob : public ServiceJob
{
  public:
    // The name defaults to the one the update job registers, which the registry test checks is
    // released.
    explicit ScriptJob(std::function<void(Service &)> script = nullptr,
                       const QString &name = QStringLiteral("UpdateCompanies"))
        : ServiceJob(name), m_script(std::move(script))
    {
    }
    int runs = 0;

  protected:
    void body(Service &job) override
    {
        // The run is counted before the script is called, so a body that throws still counts.
        ++runs;
        if (m_script)
            m_script(job);
    }

  private:
    std::function<void(Service &)> m_script;
};

// Returns null when no modal window is up.
frmStatus *statusWindow()
{
    return qobject_cast<frmStatus *>(QApplication::activeModalWidget());
}

class LongJobTest : public DataDirTest
{
  protected:
    JobGlobals globals;
    RecordingNotifier notes;
};

TEST_F(LongJobTest, TheWindowReadsTagsInAnyCaseAndTheJobOnlyItsOwnCancel)
{
    struct Case {
        const char *tag;
        Variant parameter;
        QString text;  // as kept
        QString shown; // as the label shows it
        bool cancelEnabled;
        bool jobCanceled;
    };
    // The window reads a tag in any letter case: lower-case "cancel" still shows "Canceling ..."
    // and disables Cancel. The job itself is canceled only by "CANCEL". UpdateText is trimmed, and
    // the label shows CRLF as a single line break.
    const Case cases[] = {
        {"UpdateText", Variant("  Updating: \r\nAcme Tools  "), "Updating: \r\nAcme Tools", "Updating: \nAcme Tools",
         true, false},
        {"anything else", Variant("shown as text"), "shown as text", "shown as text", true, false},
        {"cancel", Variant(), "Canceling ...", "Canceling ...", false, false},
        {"CANCEL", Variant(), "Canceling ...", "Canceling ...", false, true},
    };
    for (const Case &c : cases) {
        frmStatus *seen = nullptr;
        QString text, shown;
        bool enabled = true, canceled = false, stillOpen = false;
        ScriptJob job([&](Service &s) {
            seen = statusWindow();
            ASSERT_NE(seen, nullptr);
            s.StatusChangeEvent()->FireEvent(QLatin1String(c.tag), c.parameter);
            text = seen->statusText();
            shown = seen->lblStatus()->text();
            enabled = seen->cancelEnabled();
            canceled = s.canceled();
            // "DONE" closes the window in any letter case, before the body has returned.
            s.StatusChangeEvent()->FireEvent(QStringLiteral("Done"));
            // Read right after the Done event, while the body is still running.
            stillOpen = seen->isVisible();
        });
        LongJobs::runInStatusWindow(job, nullptr);
        EXPECT_EQ(text, c.text) << c.tag;
        EXPECT_EQ(shown, c.shown) << c.tag;
        EXPECT_EQ(enabled, c.cancelEnabled) << c.tag;
        EXPECT_EQ(canceled, c.jobCanceled) << c.tag;
        EXPECT_FALSE(stillOpen) << c.tag;
        EXPECT_EQ(job.runs, 1);
    }
}

TEST_F(LongJobTest, AnEmptyJobOpensAndClosesAndTheRegistryForgetsItsName)
{
    // Held past the job's scope so it can be compared with the next job's event.
    std::shared_ptr<clsEvent> first;
    QStringList tags;
    {
        ScriptJob job;
        first = job.StatusChangeEvent();
        QObject::connect(first.get(), &clsEvent::notification, [&](const QString &tag) { tags << tag; });
        // The test's extra shared pointer does not add to usageCount, which stays at 1.
        EXPECT_EQ(first->usageCount(), 1);
        LongJobs::runInStatusWindow(job, nullptr);
        EXPECT_EQ(job.runs, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // A job that sets no text fires DONE and nothing else.
    EXPECT_EQ(tags, QStringList{"DONE"}) << "no text is shown";
    EXPECT_FALSE(globals.events.isRegistered(QStringLiteral("UpdateCompanies")));
    ScriptJob next;
    // A later job with the same name gets a new event, whose count starts again at 1.
    EXPECT_NE(next.StatusChangeEvent(), first);
    EXPECT_EQ(next.StatusChangeEvent()->usageCount(), 1);
}

TEST_F(LongJobTest, APromptOverTheWindowDoesNotStartTheJobAgain)
{
    ScriptJob job([](Service &) {
        // Neither the prompt's nested event loop nor the repaint and event processing after it may
        // start the job again.
        QDialog prompt(statusWindow());
        later(&prompt, [&prompt] { prompt.accept(); });
        prompt.exec();
        // The status window comes back to the front and repaints.
        statusWindow()->repaint();
        QCoreApplication::processEvents();
    });
    LongJobs::runInStatusWindow(job, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(job.runs, 1);
}

TEST_F(LongJobTest, AFailingBodyIsReportedAndStillEnds)
{
    QStringList tags;
    ScriptJob job([](Service &s) {
        s.setStatusText(QStringLiteral("Updating: \r\nAcme"));
        // The exception reaches the user as one message after the text already set, and the window
        // still closes with DONE.
        throw std::runtime_error("the disk is full");
    });
    QObject::connect(job.StatusChangeEvent().get(), &clsEvent::notification, [&](const QString &tag) { tags << tag; });
    LongJobs::runInStatusWindow(job, nullptr);
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_TRUE(notes.shown[0].text.contains(QStringLiteral("the disk is full"))) << notes.shown[0].text.toStdString();
    EXPECT_EQ(tags, (QStringList{"UpdateText", "DONE"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(LongJobTest, CancelIsTakenAtACheckpointEvenWithoutADownload)
{
    int companies = 0;
    int cancels = 0;
    bool stillOpen = false, enabled = true;
    QString text;
    ScriptJob job([&](Service &s) {
        frmStatus *window = statusWindow();
        // Counts the CANCEL tags fired through the job's event.
        QObject::connect(s.StatusChangeEvent().get(), &clsEvent::notification,
                         [&](const QString &tag) { cancels += tag == QLatin1String("CANCEL"); });
        // Two clicks: the second finds Cancel disabled.
        later(window, [window] { clickCentre(window->picCancel()); });
        later(window, [window] { clickCentre(window->picCancel()); });
        // Escape and a close request do not end the window while the job runs.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape and close() are sent while the body runs, and the window stays visible.
        QApplication::sendEvent(window, &escape);
        window->close();
        stillOpen = window->isVisible();
        // Each status text is a checkpoint at which the posted clicks can run, so the loop sees
        // the cancel within a few companies instead of running to 1000.
        for (; companies < 1000; ++companies) {
            s.setStatusText(QStringLiteral("Updating: \r\nCompany %1").arg(companies));
            if (s.canceled())
                break;
        }
        // The window ends with "Canceling ..." and Cancel disabled.
        text = window->statusText();
        enabled = window->cancelEnabled();
    });
    LongJobs::runInStatusWindow(job, nullptr);
    EXPECT_TRUE(stillOpen);
    EXPECT_LT(companies, 5);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(text, QStringLiteral("Canceling ..."));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
