/*
 * Asks whether to overwrite a company already in the database, and returns the answer. The face is
 * painted in code twice, once plainly and once highlighted; each answer button shows its own
 * rectangle cut from one picture or the other as the mouse enters and leaves. PromptUserToContinue
 * sets the question, runs exec and returns m_result, which answerYes and answerNo set before
 * closing. OK, Return and Enter answer yes; Cancel and Escape answer no.
 */
#include "frmOverwrite.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// Integer division truncates: kOk's 2220, 1200, 1035, 270 twips become 148, 80, 69 and 18 pixels.
constexpr int kTwipsPerPixel = 15;

QRect twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

const QRect kOk = twips(2220, 1200, 1035, 270);
const QRect kCancel = twips(3360, 1200, 1020, 270);

// The window's picture, 300 x 115 pixels: the data service's mark and the two
// answers drawn in, plainly or highlighted (the "saveon" look).
QPixmap windowPicture(bool highlighted)
{
    QPixmap pic(300, 115);
    pic.fill(QColor(250, 246, 235));
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 0, 0), 2));
    p.drawRect(QRectF(1, 1, 298, 113));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 70, 110));
    p.drawEllipse(QRectF(10, 74, 30, 30));
    QFont mark(QStringLiteral("Arial"));
    mark.setPixelSize(13);
    mark.setBold(true);
    p.setFont(mark);
    p.setPen(Qt::white);
    p.drawText(QRectF(10, 74, 30, 30), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(QColor(0, 70, 110));
    p.drawText(QRectF(46, 74, 100, 30), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tessaly"));

    QFont caption(QStringLiteral("Arial"));
    caption.setPixelSize(12);
    caption.setBold(true);
    p.setFont(caption);
    const QList<QPair<QRect, QString>> buttons = {{kOk, QStringLiteral("OK")}, {kCancel, QStringLiteral("Cancel")}};
    // The buttons are painted at the very rectangles PictureButton later cuts, so each cut holds
    // exactly one button.
    for (const auto &[rect, text] : buttons) {
        // The half-pixel inset keeps the antialiased rounded edge inside the button's rectangle.
        const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, 4, 4);
        p.fillPath(path, highlighted ? QColor(128, 0, 0) : QColor(0, 70, 110));
        p.setPen(highlighted ? QColor(255, 220, 120) : Qt::white);
        p.drawText(r, Qt::AlignCenter, text);
    }
    return pic;
}

// A picture box whose look follows the mouse, with the hand cursor.
class PictureButton : public QLabel
{
public:
    // Both pixmaps are cut to the button's rectangle once, here.
    PictureButton(QWidget *parent, const QRect &rect, const QPixmap &normal, const QPixmap &hover)
        : QLabel(parent), m_normal(normal.copy(rect)), m_hover(hover.copy(rect))
    {
        setGeometry(rect);
        setPixmap(m_normal);
        setCursor(Qt::PointingHandCursor);
    }
    std::function<void()> clicked;

protected:
    void enterEvent(QEnterEvent *) override { setPixmap(m_hover); }
    void leaveEvent(QEvent *) override { setPixmap(m_normal); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Fires only when released inside the button, so pressing and dragging off answers
        // nothing; an unset handler is skipped.
        if (rect().contains(event->position().toPoint()) && clicked)
            clicked();
    }

private:
    QPixmap m_normal, m_hover;
};

} // namespace

frmOverwrite::frmOverwrite(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Ok to overwrite?"));
    const QPixmap background = windowPicture(false);
    const QPixmap highlighted = windowPicture(true);
    // The inside of the window is exactly its picture.
    setFixedSize(background.size());

    auto *back = new QLabel(this);
    back->setPixmap(background);
    back->setGeometry(0, 0, background.width(), background.height());

    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    // A top of -15 twips becomes -1 pixel, so the text sits one pixel above the window's top edge.
    m_lblInfo->setGeometry(twips(60, -15, 4395, 945));
    m_lblInfo->setWordWrap(true);
    m_lblInfo->setTextFormat(Qt::PlainText); // a name from the data service is text, never markup
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblInfo->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    m_lblInfo->setFont(font);
    m_lblInfo->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); background: transparent;"));

    auto *ok = new PictureButton(this, kOk, background, highlighted);
    ok->setObjectName(QStringLiteral("picCmd0"));
    ok->clicked = [this] { answerYes(); };
    auto *cancel = new PictureButton(this, kCancel, background, highlighted);
    cancel->setObjectName(QStringLiteral("picCmd1"));
    cancel->clicked = [this] { answerNo(); };
    m_picCmd[0] = ok;
    m_picCmd[1] = cancel;
}

frmOverwrite::~frmOverwrite() = default;

bool frmOverwrite::PromptUserToContinue(const QString &companyName)
{
    // Reset so a yes from an earlier prompt does not carry over.
    m_result = false;
    m_lblInfo->setText(companyName + QStringLiteral(" already exists in your Database!  Overwrite it?"));
    exec();
    return m_result;
}

void frmOverwrite::answerYes()
{
    // Set before accept, since exec returns on accept and PromptUserToContinue then reads
    // m_result.
    m_result = true;
    accept();
}

void frmOverwrite::answerNo()
{
    m_result = false;
    reject();
}

void frmOverwrite::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: answerYes(); break;
    case Qt::Key_Escape: answerNo(); break;
    // Escape is taken above so that it goes through answerNo; other keys get the dialog's own
    // handling.
    default: QDialog::keyPressEvent(event);
    }
}
