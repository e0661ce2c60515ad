#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QImage;
class QLabel;
class QWidget;
class clsHighLightCtrl;
class clsMouseTracker;

// The picture buttons of the painted dialogs: a box at its designed place in
// twips, its looks, the cursor tracker that ends its hover look, and what a
// click does.
struct DialogButton {
    DialogButton();
    ~DialogButton();
    DialogButton(DialogButton &&) noexcept;
    DialogButton &operator=(DialogButton &&) noexcept;

    // The part of a picture of the whole window under a rectangle in twips;
    // a null picture without the window's picture.
    static QPixmap cut(const QImage &window, const QRect &twips);

    // Makes the box; `caption` shows in place of a missing picture, so the
    // dialog stays usable without its artwork.
    void make(QWidget *parent, const QString &key, const QRect &twips, const QPixmap &normal, const QPixmap &hover,
              clsMouseTracker *tracker, std::function<void()> clicked, const QString &caption);
    // A button's key, its pictures by file name (none for no disabled look)
    // and the caption shown without them.
    struct Look {
        const char *key;
        const char *normal;
        const char *hover;
        const char *disabled;
        const char *caption;
    };
    // The same with the pictures of a look, its disabled one included.
    void make(QWidget *parent, const Look &look, const QRect &twips, clsMouseTracker *tracker,
              std::function<void()> clicked);
    // Forgets the box at the tracker; the window calls it as it closes.
    void unregister();

    QLabel *box = nullptr;
    std::unique_ptr<clsHighLightCtrl> ctrl;
};
