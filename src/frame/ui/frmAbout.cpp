#include "frmAbout.h"

#include "Notifier.h"
#include "PictureWindow.h"
#include "WebLink.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsMouseTracker.h"
#include "frmCredits.h"

#include <QMouseEvent>

using PictureWindow::px;

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog)), m_version(new QLabel(this))
{
    setWindowTitle(QStringLiteral("About ") + Msg::appTitle());
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmabout.jpg")), QSize(7500, 4455));

    // The two buttons a little apart, so that each reads as its own; the
    // credits take the first place when no maker's site is set.
    const QString site = WebLink::makerSite();
    const DialogButton::Look looks[] = {{"Ok", "website_off.jpg", "website_ON.jpg", nullptr, "Web Site"},
                                        {"Ok", "credits_off.jpg", "credits_ON.jpg", nullptr, "Credits"}};
    m_buttons[0].make(this, looks[0], QRect(330, 3165, 1215, 600), clsMouseTracker::shared(),
                      [site] { WebLink::openInBrowser(site); });
    m_buttons[1].make(this, looks[1], QRect(site.isEmpty() ? 330 : 1695, 3150, 1215, 600), clsMouseTracker::shared(),
                      [this] {
                          frmCredits credits(this);
                          credits.exec();
                      });
    m_buttons[0].box->setVisible(!site.isEmpty());

    // The version text lets its clicks through to the window, which closes on them.
    m_version->setGeometry(px(3015), px(3330), px(2955), px(315));
    m_version->setFont(WindowFont::make("Arial", 9.75, true));
    m_version->setAttribute(Qt::WA_TranslucentBackground);
    // On the picture's light panel, in dark letters whatever the desktop's colours.
    QPalette ink = m_version->palette();
    ink.setColor(QPalette::WindowText, Qt::black);
    m_version->setPalette(ink);
    m_version->setText(versionText(programVersion()));
}

frmAbout::~frmAbout()
{
    releaseButtons();
}

QString frmAbout::versionText(const AppVersion &v)
{
    return QStringLiteral("Version: %1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Revision);
}

void frmAbout::done(int result)
{
    releaseButtons();
    QDialog::done(result);
}

void frmAbout::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        accept();
}

void frmAbout::releaseButtons()
{
    for (DialogButton &b : m_buttons)
        b.unregister();
}
