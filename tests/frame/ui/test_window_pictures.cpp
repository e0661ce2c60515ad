/*
 * Checks that Module1 gives a window a non-null icon and a box a bitmap hand cursor with its hot
 * spot at (10, 1).
 */
#include "WindowPictures.h"

#include <QCursor>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

TEST(PictureTableTest, IconAndHandCursor)
{
    QWidget window, box;
    Module1::setFormIcon(&window);
    EXPECT_FALSE(window.windowIcon().isNull());
    Module1::setHandCursor(&box);
    EXPECT_EQ(box.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(box.cursor().hotSpot(), QPoint(10, 1)); // the finger tip
    // The null call must simply return.
    Module1::setHandCursor(nullptr);
}

} // namespace
