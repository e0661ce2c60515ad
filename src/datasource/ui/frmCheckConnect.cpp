#include "frmCheckConnect.h"

#include "DialogPlace.h"
#include "HostLookup.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "WindowBorder.h"

#include <QLabel>

namespace
{

// The Cancel button's place on the face, and the face's design size, in twips.
const QRect kCancel(1800, 1100, 1215, 510);
const QSize kFaceTwips(4800, 1800);

} // namespace

frmCheckConnect::frmCheckConnect(QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog))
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
    m_cancel.unregister();
}

void frmCheckConnect::buildFace()
{
    const QImage face = Module1::loadResourcePicture(QStringLiteral("frmcheckconnect.jpg"));
    const QImage rollOver = Module1::loadResourcePicture(QStringLiteral("frmcheckconnect_on.jpg"));
    PictureWindow::setBackground(this, QPixmap::fromImage(face), kFaceTwips);
    // Its button keeps a tracker of its own rather than the program's shared one.
    m_cancel.make(
        this, QStringLiteral("Ok"), kCancel, DialogButton::cut(face, kCancel), DialogButton::cut(rollOver, kCancel),
        nullptr, [this] { m_check.cancel(); }, QStringLiteral("Cancel"));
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
    return m_cancel.box;
}

void frmCheckConnect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first show starts the check; a later one (after a restore) does not.
    if (m_shown)
        return;
    m_shown = true;
    DialogPlace::centreOnScreen(this);
    m_check.start(*m_parms);
}

void frmCheckConnect::reject()
{
    m_check.cancel();
}
