#pragma once

#include "ClockTimer.h"

#include <QDialog>
#include <QString>

class QLabel;

// Tells the user that a company was saved, and closes itself after a moment
// or at the first key pressed, which it takes wherever it was going: Enter
// while the note shows must not retrieve what stands in the ticker box.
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
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void finish();

    QLabel *m_label;
    ClockTimer m_closeTimer;
    bool m_timeUp = false;
};
