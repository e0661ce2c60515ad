/*
 * Builds windows drawn from pictures, placing things by twips that px turns into pixels at 15 to
 * one. setBackground and pictureBox size a window or label to its picture, and take the designed
 * twips size when the picture is null. onClick attaches a ClickFilter, owned by the box, that
 * swallows mouse presses and turns a left release inside the box, or Space, Enter or Return, into
 * the callback.
 */
#include "PictureWindow.h"

#include "ResourcePicture.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace PictureWindow
{

namespace
{

QSize pxSize(QSize twips)
{
    return QSize(px(twips.width()), px(twips.height()));
}

class ClickFilter : public QObject
{
  public:
    ClickFilter(QWidget *box, std::function<void()> clicked) : QObject(box), m_clicked(std::move(clicked)) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Presses and double clicks are eaten so that only the release decides.
            return true;
        case QEvent::MouseButtonRelease: {
            auto *release = static_cast<QMouseEvent *>(event);
            auto *box = static_cast<QWidget *>(watched);
            // A release outside the box, as after dragging off it, gives no click, yet the release
            // is still eaten.
            if (release->button() == Qt::LeftButton && box->rect().contains(release->position().toPoint()))
                m_clicked();
            return true;
        }
        case QEvent::KeyPress:
            // A box with the focus is clicked from the keyboard as a button is.
            if (isClickKey(static_cast<QKeyEvent *>(event))) {
                m_clicked();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

  private:
    static bool isClickKey(const QKeyEvent *key)
    {
        // A held key would click again on each repeat; only the keypad flag may come with the key,
        // so Shift+Space is no click.
        if (key->isAutoRepeat() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }

    std::function<void()> m_clicked;
};

} // namespace

int px(int twips)
{
    // Rounds to the nearest pixel: 1440 twips give 96, and 7 twips (0.47) give 0.
    return static_cast<int>(std::lround(twips / 15.0));
}

QPixmap picture(const QString &name)
{
    return QPixmap::fromImage(Module1::loadResourcePicture(name));
}

void setBackground(QWidget *window, const QPixmap &picture, QSize designTwips)
{
    if (picture.isNull()) {
        window->setFixedSize(pxSize(designTwips));
        return;
    }
    // In device-independent pixels, a picture with a pixel ratio of 2 sets half its pixel size.
    window->setFixedSize(picture.deviceIndependentSize().toSize());
    QPalette pal = window->palette();
    pal.setBrush(QPalette::Window, picture);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

void lightGroundText(QPalette &pal, QPalette::ColorRole role, const QColor &ink)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, role, ink);
    // The scheme's own disabled grey may be as light as the ground; this one
    // reads on the greyest of the fixed grounds (203, 203, 203).
    pal.setColor(QPalette::Disabled, role, QColor(0x66, 0x66, 0x66));
}

QLabel *pictureBox(QWidget *parent, int leftTwips, int topTwips, const QPixmap &picture, QSize designTwips)
{
    auto *box = new QLabel(parent);
    box->move(px(leftTwips), px(topTwips));
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (picture.isNull()) {
        box->resize(pxSize(designTwips));
    } else {
        box->setPixmap(picture);
        box->resize(picture.deviceIndependentSize().toSize());
    }
    return box;
}

void onClick(QWidget *box, std::function<void()> clicked)
{
    box->installEventFilter(new ClickFilter(box, std::move(clicked)));
}

} // namespace PictureWindow
