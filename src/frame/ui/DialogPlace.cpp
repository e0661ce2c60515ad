#include "DialogPlace.h"

#include "PictureWindow.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace DialogPlace
{

namespace
{

// Before its first showing a window's frame is unknown: placed by its inner
// size, a window ends a title bar lower than the screen's free area allows
// (its bottom under a task bar). Once the window manager has framed it, the
// window is moved, as little as may be, wholly into that area; a place already
// whole stays exactly where it is. Only the first framing is looked at, and
// only while the window stands where it was shown, so a move by the user or
// the window manager is never undone.
class KeepWholeOnceFramed : public QObject
{
  public:
    static constexpr const char *name = "keepWholeOnceFramed";

    explicit KeepWholeOnceFramed(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(name));
        window->installEventFilter(this);
        if (window->isVisible())
            watchFrame();
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            watchFrame();
        else if (m_shown && watched == m_window && event->type() == QEvent::Move)
            keepWholeIfFramed();
        else if (m_shown && watched == m_window->windowHandle() && event->type() == QEvent::Expose)
            keepWholeIfFramed();
        return false;
    }

  private:
    void watchFrame()
    {
        if (m_shown || !m_window->windowHandle())
            return;
        m_shown = true;
        m_shownAt = m_window->pos();
        m_window->windowHandle()->installEventFilter(this);
    }

    // A decorated window is framed before or after its first exposure, as the
    // window manager has it; a frameless one is whole as it stands.
    void keepWholeIfFramed()
    {
        const bool frameless = m_window->windowFlags().testFlag(Qt::FramelessWindowHint);
        if (!frameless && m_window->frameGeometry() == m_window->geometry())
            return;
        m_shown = false;
        if (QWindow *handle = m_window->windowHandle())
            handle->removeEventFilter(this);
        m_window->removeEventFilter(this);
        deleteLater();
        const QScreen *screen = m_window->screen();
        const QRect frame = m_window->frameGeometry();
        // Framed where it was put, the frame's corner lies at that place or
        // up to its borders above and left of it; elsewhere it was moved.
        const QPoint border = m_window->geometry().topLeft() - frame.topLeft();
        const QPoint shift = m_shownAt - frame.topLeft();
        const bool moved = shift.x() < 0 || shift.y() < 0 || shift.x() > border.x() || shift.y() > border.y();
        if (!screen || moved)
            return;
        const QRect available = screen->availableGeometry();
        if (!available.contains(frame))
            m_window->move(keptOnScreen(frame, available));
    }

    QWidget *m_window;
    bool m_shown = false;
    QPoint m_shownAt;
};

} // namespace

void keepWholeOnceFramed(QWidget *window)
{
    // One watcher a window, however often it is placed before it shows.
    if (!window->findChild<QObject *>(QLatin1String(KeepWholeOnceFramed::name), Qt::FindDirectChildrenOnly))
        new KeepWholeOnceFramed(window);
}

QWidget *owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // Between two dialogs (the one that closed, the one that opens) no window
    // is active: the first visible main window of the program owns it.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::Window)
            return top;
    return nullptr;
}

void centreOnScreen(QWidget *window)
{
    if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    keepWholeOnceFramed(window);
}

void centreOnOwner(QWidget *window, const QWidget *owner)
{
    if (!owner || !owner->isVisible()) {
        centreOnScreen(window);
        return;
    }
    const QRect frame = owner->frameGeometry();
    const QPoint at = frame.center() - window->rect().center();
    const QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    window->move(screen ? keptOnScreen(QRect(at, window->frameGeometry().size()), screen->availableGeometry()) : at);
    keepWholeOnceFramed(window);
}

void restore(QWidget *window, const SettingsKeys::Key &left, const SettingsKeys::Key &top)
{
    const auto x = SettingsKeys::number(left);
    const auto y = SettingsKeys::number(top);
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!x || !y || std::isnan(*x) || std::isnan(*y)) {
        centreOnScreen(window);
        return;
    }
    auto pixels = [](double twips) { return PictureWindow::px(static_cast<int>(std::clamp(twips, -1e7, 1e7))); };
    const QPoint stored(pixels(*x), pixels(*y));
    // A place on a screen that is gone comes back onto the main one.
    if (QScreen *at = QGuiApplication::screenAt(stored))
        screen = at;
    if (!screen) {
        window->move(stored);
        return;
    }
    window->move(keptOnScreen(QRect(stored, window->frameGeometry().size()), screen->availableGeometry()));
    keepWholeOnceFramed(window);
}

void save(const QWidget *window, const SettingsKeys::Key &left, const SettingsKeys::Key &top)
{
    const QPoint at = window->pos();
    SettingsKeys::write(left, QString::number(at.x() * 15));
    SettingsKeys::write(top, QString::number(at.y() * 15));
}

QPoint keptOnScreen(const QRect &window, const QRect &available)
{
    const int x = std::max(available.left(), std::min(window.left(), available.right() + 1 - window.width()));
    const int y = std::max(available.top(), std::min(window.top(), available.bottom() + 1 - window.height()));
    return QPoint(x, y);
}

} // namespace DialogPlace
