#include "DialogPlace.h"
#include "SettingsKeys.h"
#include "TestSupport.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

using DialogPlaceTest = DataDirTest;

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The place in twips, as the program writes it.
void storePlace(QPoint at)
{
    SettingsKeys::write(SettingsKeys::PreferencesOpenLeft, QString::number(at.x() * 15));
    SettingsKeys::write(SettingsKeys::PreferencesOpenTop, QString::number(at.y() * 15));
}

// A fixed dialog placed as the program places its windows, then shown and
// framed by the window manager.
std::unique_ptr<QDialog> shownAt(const std::function<void(QDialog &)> &place)
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setFixedSize(300, 200);
    place(*dialog);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QCoreApplication::processEvents();
    return dialog;
}

// Placed before it shows, a window knows only its inner size: once framed,
// whatever its place would put outside the screen's free area comes in,
// while a place already whole stays exactly where it is.
TEST_F(DialogPlaceTest, AFramedWindowEndsWholeInTheFreeAreaAndAWholePlaceIsKept)
{
    const QRect area = availableArea();
    const struct {
        const char *what;
        QPoint at;
        bool whole; // the inner area at `at` with its frame already lies inside
    } cases[] = {
        {"bottom edge", QPoint(200, area.bottom() + 1 - 200), false},
        {"right edge", QPoint(area.right() + 1 - 300, 100), false},
        {"bottom right corner", QPoint(area.right() + 1 - 300, area.bottom() + 1 - 200), false},
        {"middle", QPoint(150, 120), true},
    };
    for (const auto &c : cases) {
        storePlace(c.at);
        const auto dialog = shownAt([](QDialog &d) {
            DialogPlace::restore(&d, SettingsKeys::PreferencesOpenLeft, SettingsKeys::PreferencesOpenTop);
        });
        const QRect frame = dialog->frameGeometry();
        ASSERT_NE(frame, dialog->geometry()) << "the platform frames its windows";
        EXPECT_TRUE(area.contains(frame))
            << c.what << ": frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (c.whole) {
            EXPECT_EQ(dialog->pos(), c.at) << c.what;
        }
    }

    const auto centred = shownAt([](QDialog &d) { DialogPlace::centreOnScreen(&d); });
    EXPECT_TRUE(area.contains(centred->frameGeometry()));
}

// The user's own move after the window shows is never undone.
TEST_F(DialogPlaceTest, AMoveAfterTheShowingStays)
{
    const QRect area = availableArea();
    storePlace(QPoint(200, area.bottom() + 1 - 200));
    const auto dialog = shownAt([](QDialog &d) {
        DialogPlace::restore(&d, SettingsKeys::PreferencesOpenLeft, SettingsKeys::PreferencesOpenTop);
    });
    dialog->move(40, area.bottom() - 50);
    QCoreApplication::processEvents();
    dialog->hide();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->pos(), QPoint(40, area.bottom() - 50));
}

} // namespace
