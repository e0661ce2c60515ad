/*
 * Implements the FinderWindows interface with concrete windows: findCompany runs frmCompanyFinder
 * modally over the caller's bag, newUpdateLog makes a frmPatchCompDB, and the two questions wrap
 * frmOkCancel and frmPrompt behind FinderQuestion::ask. install hands one static instance to
 * FinderWindows, so every later request made through FinderWindows reaches these methods.
 */
#include "FinderDialogs.h"

#include "CollectorKeys.h"
#include "DialogPlace.h"
#include "clsCollector.h"
#include "frmCompanyFinder.h"
#include "frmOkCancel.h"
#include "frmPatchCompDB.h"
#include "frmPrompt.h"

#include <QLabel>

namespace
{

class InvalidDatabaseQuestion : public FinderQuestion
{
  public:
    // frmOkCancel reads and writes its answer through parms, so it needs a collector before ask
    // can run.
    InvalidDatabaseQuestion() { m_prompt.parms = std::make_shared<clsCollector>(); }

    int ask(const QString &text) override
    {
        m_prompt.setWindowTitle(QStringLiteral("Invalid Database"));
        m_prompt.lblInstructions->setText(text);
        // Clearing Result first means a showing closed without a button reads back null, so ask
        // returns 0 rather than an answer left from an earlier showing.
        m_prompt.parms->setItem(CollectorKeys::Result, Variant::null());
        m_prompt.exec();
        const Variant answer = m_prompt.parms->item(CollectorKeys::Result);
        // Only the numbers 1 and 2 pass: null, a string or 3 all give 0.
        if (answer.isNumber() && (answer.toDouble() == 1 || answer.toDouble() == 2))
            return static_cast<int>(answer.toDouble());
        return 0;
    }

  private:
    frmOkCancel m_prompt;
};

class MediaQuestion : public FinderQuestion
{
  public:
    ~MediaQuestion() override { m_prompt.close(); }

    int ask(const QString &text) override
    {
        m_prompt.Label1->setText(text);
        // PromptUserToContinue's true maps to 1 and false to 2, so this question never answers 0.
        return m_prompt.PromptUserToContinue() ? 1 : 2;
    }

  private:
    frmPrompt m_prompt;
};

} // namespace

void FinderDialogs::findCompany(const std::shared_ptr<clsCollector> &bag, QWidget *owner)
{
    // With no owner given, the finder takes DialogPlace::owner() as its parent.
    frmCompanyFinder finder(bag, owner ? owner : DialogPlace::owner());
    finder.exec();
}

std::unique_ptr<UpdateLogWindow> FinderDialogs::newUpdateLog()
{
    // Owned, it stays in front of the program's window and does not keep the
    // program alive once that window has closed.
    return std::make_unique<frmPatchCompDB>(DialogPlace::owner());
}

std::unique_ptr<FinderQuestion> FinderDialogs::invalidDatabaseQuestion()
{
    return std::make_unique<InvalidDatabaseQuestion>();
}

std::unique_ptr<FinderQuestion> FinderDialogs::mediaQuestion()
{
    return std::make_unique<MediaQuestion>();
}

void FinderDialogs::install()
{
    // A function-local static is built on the first call and lives to the end of the run, so the
    // pointer handed to FinderWindows stays valid; calling install again passes the same object.
    static FinderDialogs dialogs;
    FinderWindows::install(&dialogs);
}
