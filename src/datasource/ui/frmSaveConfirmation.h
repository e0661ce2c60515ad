#pragma once

#include "ClockTimer.h"

#include <QDialog>
#include <QString>

class QLabel;

// Tells the user that a company was saved, and closes itself after a moment.
// The user cannot close it.
class frmSaveConfirmation : public QDialog
{
    Q_OBJECT
  public:
    explicit frmSaveConfirmation(QWidget *parent = nullptr);

    void initForm(const QString &companyName);
    QString message() const;
    // Shows the note and returns when it has closed itself. It is not modal to
    // the platform, which would drop a close of the main window meanwhile;
    // the caller holds a BlockingWork, which keeps the other windows still
    // and carries that close out afterwards.
    void showAndWait();

    // 2500 ms; tests shorten it.
    static void setCloseDelay(int ms);

  protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    QLabel *m_label;
    ClockTimer m_closeTimer;
    bool m_timeUp = false;
};
