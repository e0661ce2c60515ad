#pragma once

#include "DialogButton.h"
#include "FinderWindows.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// "Update Finder Database": the log of an online update of the finder
// database, as plain text, with a Close button that the update enables when
// it has ended. The window has no keys of its own and cannot be closed while
// Close is disabled.
class frmPatchCompDB : public QDialog, public UpdateLogWindow
{
    Q_OBJECT

  public:
    explicit frmPatchCompDB(QWidget *parent = nullptr);
    ~frmPatchCompDB() override;

    QPlainTextEdit *const rtxtInfo;
    QLabel *picCMD() const { return m_button.box; }

    // The log's whole text, and more of it at its end; line ends may be CR LF.
    void setLogText(const QString &text);
    void appendLogText(const QString &text) override;
    void setCloseEnabled(bool on);
    bool closeEnabled() const;

    void showRunning() override;
    void showCompleted() override;
    void leaveOpen() override;
    QObject *lifetime() override { return this; }

    void reject() override;

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    DialogButton m_button;
};
