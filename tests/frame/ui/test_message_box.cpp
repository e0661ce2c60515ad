#include "BlockingWork.h"
#include "MessageBoxNotifier.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>
#include <optional>

namespace
{

struct Shown {
    QRect geometry;
    QString title;
};

// Shows the box and closes it as soon as it is up; where it stood.
Shown showBox(const QString &text, const QString &title, MsgButtons buttons = MsgButtons::Ok)
{
    Shown shown;
    answerNextModal([&shown](QWidget *box) {
        shown.geometry = box->frameGeometry();
        shown.title = box->windowTitle();
        box->close();
    });
    MessageBoxNotifier().show(text, title, MsgIcon::Exclamation, buttons);
    return shown;
}

// Title bars set their caption in bold.
QFontMetrics titleMetrics()
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font);
}

TEST(MessageBoxTest, ABoxIsWideEnoughForItsTitleBesideTheTitleBarsBoxes)
{
    const char *const titles[] = {"Invalid Price Data", "Check Internet Connection",
                                  "Error launching Internet browser - Quarrin could not open the page"};
    for (const char *title : titles) {
        SCOPED_TRACE(title);
        const Shown shown = showBox(QStringLiteral("No."), QLatin1String(title));
        EXPECT_EQ(shown.title, QLatin1String(title));
        // The caption, the window's icon and three boxes of a line's height each.
        const QFontMetrics metrics = titleMetrics();
        EXPECT_GE(shown.geometry.width(), metrics.horizontalAdvance(QLatin1String(title)) + 4 * metrics.height());
    }
}

TEST(MessageBoxTest, ABoxOpensCentredOnTheWindowInFront)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(screen.left() + 20, screen.top() + 30, 420, 360);
    owner.show();
    owner.activateWindow();
    QApplication::setActiveWindow(&owner);
    ASSERT_EQ(QApplication::activeWindow(), &owner);

    const Shown shown = showBox(QStringLiteral("The ticker was not found."), QStringLiteral("Quarrin"));
    const QPoint offset = shown.geometry.center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << shown.geometry.center().x() << "," << shown.geometry.center().y();
}

// A message that comes amid work waits for the user, and shows it: the arrow
// over it, the wait cursor again once it is answered while the work goes on.
TEST(MessageBoxTest, AMessageAmidWorkShowsTheArrowUntilAnswered)
{
    const auto shownCursor = [] {
        const QCursor *cursor = QApplication::overrideCursor();
        return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    };
    std::optional<Qt::CursorShape> whileUp;
    answerNextModal([&](QWidget *box) {
        whileUp = shownCursor();
        box->close();
    });
    {
        const BlockingWork work;
        ASSERT_EQ(shownCursor(), Qt::WaitCursor);
        MessageBoxNotifier().show(QStringLiteral("This ticker was not found in the online Datafiles"),
                                  QStringLiteral("ZAVO Quarrin"), MsgIcon::Exclamation, MsgButtons::Ok);
        EXPECT_EQ(whileUp, Qt::ArrowCursor);
        EXPECT_EQ(shownCursor(), Qt::WaitCursor);
    }
    EXPECT_EQ(shownCursor(), std::nullopt);

    // Without work the box leaves the cursors as they are.
    whileUp.reset();
    answerNextModal([&](QWidget *box) {
        whileUp = shownCursor();
        box->close();
    });
    MessageBoxNotifier().show(QStringLiteral("No."), QStringLiteral("Quarrin"), MsgIcon::None, MsgButtons::Ok);
    EXPECT_EQ(whileUp, std::nullopt);
}

} // namespace
