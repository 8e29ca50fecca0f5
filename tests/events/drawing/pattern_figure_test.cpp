#include "events/drawing/pattern_figure.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;

// True when a pixel of the colour lies within `reach` pixels of (x, y).
bool ColorNear(const Picture& p, int x, int y, platform::TColor color, int reach = 1)
{
    return p.CountColor({x - reach, y - reach, x + reach + 1, y + reach + 1}, color) > 0;
}

// On a 200 x 200 rectangle the centre is (100, 100) and the radius 98: the point at angle a is
// (100 - 98 cos a, 100 + 98 sin a) rounded, so 0 degrees lies at (2, 100), 90 at (100, 198), 120 at
// (149, 185) and 240 at (149, 15).
TEST(DrawPatternFigure, GrandTrineOnItsCircle)
{
    Picture p(200, 200);
    p.c().brush.Color = platform::clBlue;
    p.c().FillRect(0, 0, 200, 200); // the figure fills its rectangle white itself
    qv::DrawPatternFigure(p.c(), {0, 0, 200, 200}, qv::PlanetaryPatterns[0]);
    p.Finish();

    // The midpoints of the sides 0-120, 120-240 and 240-0.
    EXPECT_TRUE(ColorNear(p, 75, 142, platform::clRed));
    EXPECT_TRUE(ColorNear(p, 149, 100, platform::clRed));
    EXPECT_TRUE(ColorNear(p, 75, 57, platform::clRed));
    // The circle, away from the vertices: 180, 90 and 45 degrees.
    EXPECT_EQ(p.At(198, 100), platform::clBlack);
    EXPECT_EQ(p.At(100, 198), platform::clBlack);
    EXPECT_EQ(p.At(31, 169), platform::clBlack);
    // White elsewhere: the centre, inside the circle off the sides, and the corners.
    for (auto [x, y] : {std::pair{100, 100}, std::pair{100, 50}, std::pair{120, 140}, std::pair{190, 100},
                        std::pair{0, 0}, std::pair{199, 199}, std::pair{199, 0}})
        EXPECT_TRUE(p.IsWhite(x, y)) << x << "," << y;
    EXPECT_EQ(p.CountColor({0, 0, 200, 200}, platform::clBlue), 0);
}

TEST(DrawPatternFigure, AnglesRunCounterClockwiseOnScreen)
{
    // The Mystic Rectangle differs from its mirror image: its 60-degree vertex lies below the centre.
    Picture p(200, 200);
    qv::DrawPatternFigure(p.c(), {0, 0, 200, 200}, qv::PlanetaryPatterns[2]);
    p.Finish();
    EXPECT_TRUE(ColorNear(p, 51, 185, platform::clRed));
    EXPECT_FALSE(ColorNear(p, 51, 15, platform::clRed, 2));
}

} // namespace
