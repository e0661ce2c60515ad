/*
 * Builds the price dialog on a background picture. The line edit is placed from rectangles in
 * twips converted by PictureWindow::px. The two buttons show the same rectangle cut from the
 * normal picture and from the highlighted picture. Register fills the box from the company.
 * Update, from the button or from Enter in the box, calls applyPrice and closes only when the
 * price was stored. done unregisters both buttons and drops the company on every way out.
 */
#include "frmPrice.h"

#include "DialogPlace.h"
#include "Notifier.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "UserNumber.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsCompany.h"
#include "clsMouseTracker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cfloat>
#include <cmath>

namespace
{

// Places as the background picture draws them, in twips.
const QRect kPriceBox(180, 480, 1650, 360);
// Each rectangle both places a button and cuts its two images, so moving one needs both pictures
// to match.
const QRect kUpdate(1740, 1110, 1170, 420);
const QRect kClose(3030, 1110, 1170, 420);

} // namespace

frmPrice::frmPrice(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog))
{
    setWindowTitle(QStringLiteral("Quarrin IV - Change Price"));
    const QImage background = Module1::loadResourcePicture(QStringLiteral("frmprice.jpg"));
    const QImage highlighted = Module1::loadResourcePicture(QStringLiteral("bg_on.jpg"));
    // QSize(4350, 1665) is the window's size in twips, the same unit as the rectangles.
    PictureWindow::setBackground(this, QPixmap::fromImage(background), QSize(4350, 1665));

    m_txtPrice = new QLineEdit(this);
    m_txtPrice->setObjectName(QStringLiteral("txtPrice"));
    m_txtPrice->setGeometry(PictureWindow::px(kPriceBox.left()), PictureWindow::px(kPriceBox.top()),
                            PictureWindow::px(kPriceBox.width()), PictureWindow::px(kPriceBox.height()));
    m_txtPrice->setFont(WindowFont::make("Arial", 9.75));
    m_txtPrice->setToolTip(QStringLiteral("Enter your desired current price here."));
    // The filter selects the text when the box gets focus and turns Enter into Update.
    m_txtPrice->installEventFilter(this);

    clsMouseTracker *tracker = clsMouseTracker::shared();
    m_cancel.make(
        this, QStringLiteral("Close"), kClose, DialogButton::cut(background, kClose),
        DialogButton::cut(highlighted, kClose), tracker, [this] { reject(); }, QStringLiteral("Close"));
    m_cancel.box->setObjectName(QStringLiteral("picCancel"));
    m_cancel.box->setToolTip(QStringLiteral("Close this dialog"));
    m_ok.make(
        this, QStringLiteral("Update"), kUpdate, DialogButton::cut(background, kUpdate),
        DialogButton::cut(highlighted, kUpdate), tracker, [this] { update(); }, QStringLiteral("Update"));
    m_ok.box->setObjectName(QStringLiteral("picOk"));
    m_ok.box->setToolTip(QStringLiteral("Update the price."));

    DialogPlace::centreOnScreen(this);
}

frmPrice::~frmPrice() = default;

void frmPrice::Register(clsCompany *company)
{
    m_company = company;
    const Variant price = company ? company->CurrentPrice() : Variant::null();
    // For example, a price of 12.5 shows as "12.50"; a price that is not a number leaves the box
    // empty.
    m_txtPrice->setText(price.isNumber() ? UserNumber::show(price.toDouble(), QStringLiteral("#0.00")) : QString());
}

bool frmPrice::applyPrice()
{
    if (!m_company)
        return false;
    // Read once, so that the check and the stored value cannot disagree.
    const std::optional<double> typed = UserNumber::read(m_txtPrice->text());
    // A text that does not parse, or one beyond float range such as 1e40, is refused before
    // narrowing, because converting an out-of-range double to float is undefined.
    if (!typed || std::abs(*typed) > FLT_MAX)
        return false;
    const float price = static_cast<float>(*typed);
    // Written as a negation so NaN is refused too, since any comparison with NaN is false. Zero,
    // negatives and values such as 1e-50 that narrow to zero are refused as well.
    if (!(price > 0.0f))
        return false;
    m_company->setCurrentPrice(Variant(price));
    return true;
}

void frmPrice::update()
{
    // On failure the dialog stays open with the text as typed.
    if (applyPrice())
        accept();
    else
        Msg::box(QStringLiteral("Price was not updated!"), MsgButtons::Ok, MsgIcon::Critical,
                 QStringLiteral("Invalid Price Data"));
}

void frmPrice::done(int result)
{
    m_ok.unregister();
    m_cancel.unregister();
    // Clearing the company here covers Close, Escape and Update alike.
    m_company = nullptr;
    QDialog::done(result);
}

bool frmPrice::eventFilter(QObject *watched, QEvent *event)
{
    // Selected after the focus has settled: a click that gave the focus would
    // otherwise put the cursor down and undo the selection.
    if (watched == m_txtPrice && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtPrice, &QLineEdit::selectAll);
    // The picture buttons take no focus, so Enter in the box is Update.
    if (watched == m_txtPrice && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            update();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
