/*
 * Builds a painted dialog's picture buttons. Pictures are cut from a whole-window image, and a
 * highlight control swaps in the hover look. The Look overload loads pictures by file name and
 * forwards to the full make.
 */
#include "DialogButton.h"

#include "PictureWindow.h"
#include "clsHighLightCtrl.h"
#include "clsPicSplitter.h"

#include <QImage>
#include <QLabel>

DialogButton::DialogButton() = default;
DialogButton::~DialogButton() = default;
DialogButton::DialogButton(DialogButton &&) noexcept = default;
DialogButton &DialogButton::operator=(DialogButton &&) noexcept = default;

QPixmap DialogButton::cut(const QImage &window, const QRect &twips)
{
    if (window.isNull())
        return QPixmap();
    clsPicSplitter splitter;
    // Zero slices, since the splitter is used here only for rectangle cuts.
    splitter.registerImage(window, 0);
    // Right and bottom are left plus width, not QRect::right(), which is one pixel less.
    return QPixmap::fromImage(splitter.getImageFromRect(twips.left(), twips.top(), twips.left() + twips.width(),
                                                        twips.top() + twips.height()));
}

void DialogButton::make(QWidget *parent, const QString &key, const QRect &twips, const QPixmap &normal,
                        const QPixmap &hover, clsMouseTracker *tracker, std::function<void()> clicked,
                        const QString &caption)
{
    box = PictureWindow::pictureBox(parent, twips.left(), twips.top(), normal, twips.size());
    ctrl = std::make_unique<clsHighLightCtrl>();
    ctrl->Register(key, box, hover);
    ctrl->setMouseTracker(tracker);
    // Without artwork the caption text stands in, so the button still shows and can be clicked.
    if (normal.isNull()) {
        box->setText(caption);
        box->setAlignment(Qt::AlignCenter);
    }
    PictureWindow::onClick(box, std::move(clicked));
}

void DialogButton::make(QWidget *parent, const Look &look, const QRect &twips, clsMouseTracker *tracker,
                        std::function<void()> clicked)
{
    make(parent, QLatin1String(look.key), twips, PictureWindow::picture(QLatin1String(look.normal)),
         PictureWindow::picture(QLatin1String(look.hover)), tracker, std::move(clicked), QLatin1String(look.caption));
    // Only after make, once ctrl exists; a null name leaves no disabled look.
    if (look.disabled)
        ctrl->setDisabledPicture(PictureWindow::picture(QLatin1String(look.disabled)));
}

void DialogButton::unregister()
{
    // Does nothing before make, while ctrl is still empty.
    if (ctrl)
        ctrl->unregister();
}
