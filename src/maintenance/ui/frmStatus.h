#pragma once

#include "DialogButton.h"
#include "Variant.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class Service;
class clsEvent;

// "Please wait - - - ": the modal window in which one long job runs. It starts
// the job once it has been painted, shows the job's progress text, offers
// Cancel, and closes itself only when the job reports "DONE": it has no close
// box, and Escape or a close request does nothing while the job runs.
class frmStatus : public QDialog
{
    Q_OBJECT
  public:
    explicit frmStatus(QWidget *parent = nullptr);
    ~frmStatus() override;

    // Keeps the job (not owned; it outlives the window) and listens to its
    // status event. `register` is a keyword in C++.
    void Register(Service *aService);

    // The text with blanks trimmed from both ends; a line break shows as two
    // centred lines.
    void setStatusText(const QString &text);
    QString statusText() const { return m_text; }
    // Cancel is disabled and the text reads "Canceling ...".
    void Cancel();

    QLabel *lblStatus() const { return m_lblStatus; }
    QLabel *picCancel() const { return m_cancel.box; }
    bool cancelEnabled() const;
    // The job has been started (it runs once, however often the window is
    // activated again).
    bool jobStarted() const { return m_started; }

    void reject() override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void iStatusEvent_notification(const QString &Tag, const Variant &parameters);
    void picCancel_Click();
    void runJob();
    void unload();

    Service *m_job = nullptr;
    std::shared_ptr<clsEvent> iStatusEvent;
    QLabel *m_lblStatus = nullptr;
    DialogButton m_cancel;
    QString m_text;
    bool m_started = false;
    bool m_done = false;
};
