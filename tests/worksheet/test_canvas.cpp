/*
 * Drives clsCanvas against a recording surface. It checks the drawing rectangle and font scale
 * that the canvas works out from page size, orientation, margins and FontScaleFactor. It then
 * checks how the canvas follows a surface that is resized, destroyed or replaced. Last, it checks
 * clsRange's starting state, its min and max collection and its widening by another range.
 */
#include "RecordingSurface.h"
#include "clsCanvas.h"
#include "clsRange.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>

namespace
{

struct CanvasCase {
    const char *what;
    double width, height;
    int16_t orientation;
    int32_t factor;
    float left, top, right, bottom;
    clsRectangle rect;
    float fontScale;
};

clsRectangle rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    clsRectangle r;
    r.init(x1, y1, x2, y2);
    return r;
}

} // namespace

TEST(CanvasTest, AreaStepGivesTheWorkedValues)
{
    // In portrait a margin unit is the width over 8 and the height over 11; landscape swaps them.
    // FontScale is the rectangle's width over FontScaleFactor. For example, letter front has 15840
    // / 11 * 0.25 = 360 off the top and bottom and a scale of 12240 / 11000 = 1.112727, and view
    // back has 12376 / 13815 = 0.895838.
    const CanvasCase cases[] = {
        {"view front", 11000, 14235, 1, 11000, 0, 0, 0, 0, rect(0, 0, 11000, 14235), 1.0f},
        // -687.5 twips each side, rounded to even: 12376 wide.
        {"view back", 11000, 14235, 1, 13815, -0.5f, 0, -0.5f, 0, rect(-688, 0, 11688, 14235), 0.895838f},
        {"narrow view back", 8000, 10353, 1, 13815, -0.5f, 0, -0.5f, 0, rect(-500, 0, 8500, 10353), 0.651466f},
        {"letter front", 12240, 15840, 1, 11000, 0, 0.25f, 0, 0.25f, rect(0, 360, 12240, 15480), 1.112727f},
        {"letter back", 12240, 15840, 1, 11800, 0, 0.25f, 0, 0.25f, rect(0, 360, 12240, 15480), 1.037288f},
        // Landscape divides the width by 11 and the height by 8.
        {"landscape", 11000, 8000, 2, 1000, 1, 1, 1, 1, rect(1000, 1000, 10000, 7000), 9.0f},
        // Beyond the 16-bit range: a wide window's page is laid out right.
        {"tall page", 30000, 38824, 1, 13815, -0.5f, 0, -0.5f, 0, rect(-1875, 0, 31875, 38824), 2.442997f},
    };
    for (const CanvasCase &c : cases) {
        RecordingSurface surface(c.width, c.height);
        clsCanvas canvas;
        canvas.FontScaleFactor = c.factor;
        canvas.setOrientation(c.orientation);
        canvas.RegisterCanvasScaleAndMargins(surface, c.left, c.top, c.right, c.bottom);
        const clsRectangle r = canvas.getCanvasRect();
        EXPECT_TRUE(r.equils(&c.rect)) << c.what << ": " << r.x1 << ", " << r.Y1 << ", " << r.x2 << ", " << r.y2;
        EXPECT_FLOAT_EQ(canvas.FontScale, c.fontScale) << c.what;
        EXPECT_EQ(canvas.Canvas(), &surface) << c.what;
    }
}

TEST(CanvasTest, FollowsItsSurfaceAndForgetsOneThatHasGone)
{
    clsCanvas canvas;
    canvas.FontScaleFactor = 11000;
    {
        RecordingSurface surface(11000, 14235);
        canvas.RegisterCanvasScaleAndMargins(surface, 0, 0, 0, 0);
        surface.resize(5500, 7118);
        // SetCanvasArea lays out again from the surface's new size: 5500 / 11000 gives FontScale
        // 0.5.
        canvas.SetCanvasArea();
        EXPECT_EQ(canvas.getCanvasRect().x2, 5500);
        EXPECT_FLOAT_EQ(canvas.FontScale, 0.5f);
    }
    // Once the surface is destroyed the canvas holds no pointer to it, and its rectangle and scale
    // keep their last values.
    EXPECT_EQ(canvas.Canvas(), nullptr);
    canvas.SetCanvasArea(); // nothing to lay out, and no crash
    EXPECT_EQ(canvas.getCanvasRect().x2, 5500);

    // A factor of 0 has no scale to give: the last one stays.
    RecordingSurface other(22000, 28470);
    canvas.FontScaleFactor = 0;
    // setCanvas lays out at once, so the rectangle follows the 22000-wide surface even though the
    // scale is left alone.
    canvas.setCanvas(other);
    EXPECT_EQ(canvas.getCanvasRect().x2, 22000);
    EXPECT_FLOAT_EQ(canvas.FontScale, 0.5f);
}

TEST(RangeTest, StartsEmptyAndTakesMinAndMaxApart)
{
    // A fresh range starts at fixed bounds and is not valid until a value is considered.
    clsRange r;
    EXPECT_EQ(std::bit_cast<uint64_t>(r.min), 0x7FEFFFFFFFFFFFB0u);
    EXPECT_EQ(std::bit_cast<uint64_t>(r.Max), 0x8000000000000001u);
    EXPECT_FALSE(r.valid());

    // The first value sets both ends at once.
    r.considerValue(5);
    EXPECT_EQ(r.min, 5);
    EXPECT_EQ(r.Max, 5);
    EXPECT_TRUE(r.valid());
    r.considerValue(2);
    r.considerValue(9);
    EXPECT_EQ(r.min, 2);
    EXPECT_EQ(r.Max, 9);
    EXPECT_EQ(r.range(), 7);
    EXPECT_EQ(r.growth(), 3.5);

    // intersect widens to cover both.
    clsRange other;
    other.initRange(-1, 4);
    r.intersect(other);
    EXPECT_EQ(r.min, -1);
    EXPECT_EQ(r.Max, 9);
}
