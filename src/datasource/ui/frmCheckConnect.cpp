#include "frmCheckConnect.h"

#include "HostLookup.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "clsHighLightCtrl.h"
#include "clsPicSplitter.h"

#include <QLabel>
#include <QScreen>

namespace
{

// The Cancel button's place on the face, and the face's design size, in twips.
constexpr int kCancelLeft = 1800;
constexpr int kCancelTop = 1100;
const QSize kCancelTwips(1215, 510);
const QSize kFaceTwips(4800, 1800);

// The rectangle under the Cancel button, cut from a picture of the whole face.
QPixmap cancelLook(const QImage &face)
{
    if (face.isNull())
        return QPixmap();
    clsPicSplitter splitter;
    splitter.registerImage(face, 0);
    return QPixmap::fromImage(splitter.getImageFromRect(kCancelLeft, kCancelTop, kCancelLeft + kCancelTwips.width(),
                                                        kCancelTop + kCancelTwips.height()));
}

} // namespace

frmCheckConnect::frmCheckConnect(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Please Wait..."));
    setModal(true);
    buildFace();
    connect(&m_check, &ConnectionCheck::finished, this, [this] {
        releaseButton();
        done(QDialog::Accepted);
    });
}

frmCheckConnect::~frmCheckConnect()
{
    releaseButton();
}

void frmCheckConnect::releaseButton()
{
    if (m_highlight)
        m_highlight->unregister();
    m_highlight.reset();
}

void frmCheckConnect::buildFace()
{
    const QImage face = Module1::loadResourcePicture(QStringLiteral("frmcheckconnect.jpg"));
    const QImage rollOver = Module1::loadResourcePicture(QStringLiteral("frmcheckconnect_on.jpg"));
    PictureWindow::setBackground(this, QPixmap::fromImage(face), kFaceTwips);
    m_picCancel = PictureWindow::pictureBox(this, kCancelLeft, kCancelTop, cancelLook(face), kCancelTwips);
    if (face.isNull()) // still usable without its pictures
        m_picCancel->setText(QStringLiteral("Cancel"));
    m_highlight = std::make_unique<clsHighLightCtrl>();
    m_highlight->Register(QStringLiteral("Ok"), m_picCancel, cancelLook(rollOver));
    PictureWindow::onClick(m_picCancel, [this] { m_check.cancel(); });
}

void frmCheckConnect::initForm(clsCollector &newCollector)
{
    m_parms = &newCollector;
}

void frmCheckConnect::setHostLookup(std::unique_ptr<HostLookup> lookup)
{
    m_check.setHostLookup(std::move(lookup));
}

QWidget *frmCheckConnect::cancelButton() const
{
    return m_picCancel;
}

void frmCheckConnect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first show starts the check; a later one (after a restore) does not.
    if (m_shown)
        return;
    m_shown = true;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_check.start(*m_parms);
}

void frmCheckConnect::reject()
{
    m_check.cancel();
}
