#pragma once

#include "DialogButton.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;

// "Quarrin Preferences": the user mode, the instructions on the opening
// screen and the judgment wizard on retrieval. The texts and buttons are
// drawn in the background picture; each option's text toggles its box.
class frmZAVOPreferences : public QDialog
{
    Q_OBJECT
  public:
    explicit frmZAVOPreferences(QWidget *parent = nullptr);
    ~frmZAVOPreferences() override;

    // Stores all three choices, the mode always (so UserModeChange follows
    // every OK), and closes.
    void savePreferences();
    void cancelPreferences();
    void showPreferencesHelp();

    QCheckBox *ckAdvancedMode = nullptr;
    QCheckBox *ckShowStartup = nullptr;
    QCheckBox *ckShowWiz = nullptr;
    QLabel *picPrefText(int index) const { return m_texts[index].box; }
    // 0 OK, 1 Cancel, 2 Help.
    QLabel *picCmd(int index) const { return m_cmds[index].box; }

    void done(int result) override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QCheckBox *box(int index) const;

    std::array<DialogButton, 3> m_texts;
    std::array<DialogButton, 3> m_cmds;
};
