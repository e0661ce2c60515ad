#pragma once

#include "AppVersion.h"
#include "DialogButton.h"

#include <QDialog>
#include <array>

class QLabel;
class clsHighLightCtrl;

// The about box: the program's version, the maker's web site and the credits.
// A click on the background or on the version text closes it.
class frmAbout : public QDialog
{
    Q_OBJECT
  public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;

    static QString versionText(const AppVersion &v);

    QLabel *picButton(int index) const { return m_buttons[index].box; }
    clsHighLightCtrl *button(int index) const { return m_buttons[index].ctrl.get(); }
    QLabel *versionLabel() const { return m_version; }

    void done(int result) override;

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void releaseButtons();

    std::array<DialogButton, 2> m_buttons;
    QLabel *m_version;
};
