#include "frmAbout.h"

#include "Notifier.h"
#include "PictureWindow.h"
#include "WebLink.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"
#include "frmCredits.h"

#include <QMouseEvent>

using PictureWindow::px;

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_version(new QLabel(this))
{
    setWindowTitle(QStringLiteral("About ") + Msg::appTitle());
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmabout.jpg")), QSize(7500, 4455));

    const QSize buttonTwips(1215, 600);
    m_boxes[0] = PictureWindow::pictureBox(this, 420, 3165, PictureWindow::picture(QStringLiteral("website_off.jpg")),
                                           buttonTwips);
    m_boxes[1] = PictureWindow::pictureBox(this, 1635, 3150, PictureWindow::picture(QStringLiteral("credits_off.jpg")),
                                           buttonTwips);
    const char *const hover[] = {"website_ON.jpg", "credits_ON.jpg"};
    for (int i = 0; i < 2; ++i) {
        m_buttons[i] = std::make_unique<clsHighLightCtrl>();
        m_buttons[i]->Register(QStringLiteral("Ok"), m_boxes[i], PictureWindow::picture(QLatin1String(hover[i])));
        m_buttons[i]->setMouseTracker(clsMouseTracker::shared());
    }
    PictureWindow::onClick(m_boxes[0], [] { WebLink::openInBrowser(WebLink::makerSite()); });
    PictureWindow::onClick(m_boxes[1], [this] {
        frmCredits credits(this);
        credits.exec();
    });

    // The version text lets its clicks through to the window, which closes on them.
    m_version->setGeometry(px(2955), px(3330), px(2955), px(315));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    m_version->setFont(font);
    m_version->setAttribute(Qt::WA_TranslucentBackground);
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
    for (auto &b : m_buttons) {
        if (b)
            b->unregister();
        b.reset();
    }
}
