#include "DialogPlace.h"

#include "PictureWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace DialogPlace
{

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
