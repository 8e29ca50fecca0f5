// A narrow gradient bar: its ramp has no more steps than the bar has pixels.
#include "core/drawing/gradient_fill.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;

TEST(FillRectGradient, TenPixelBarUsesTenSteps)
{
    // A full bar 10 pixels wide asked for 100 steps: S = 10, the length is 11 pixels, N = 10 and
    // one-pixel blocks, so column i shows ramp step i of 10 from blue to red.
    Picture p(20, 6);
    qv::FillRectGradient(p.c(), qv::TRect{0, 0, 10, 5}, platform::clBlue, platform::clRed, 100, 0, 1, 1, 0);
    p.Finish();
    for (int i = 0; i <= 10; ++i) {
        const platform::TColor c = p.At(i, 2);
        EXPECT_EQ(platform::RedOf(c), qv::ValueToPixel(0, 255, 0, 10, i)) << i;
        EXPECT_EQ(platform::GreenOf(c), 0) << i;
        EXPECT_EQ(platform::BlueOf(c), qv::ValueToPixel(255, 0, 0, 10, i)) << i;
    }
    // Step 1 of 10 is not step 1 of 100.
    EXPECT_NE(platform::RedOf(p.At(1, 2)), qv::ValueToPixel(0, 255, 0, 100, 1));
    EXPECT_TRUE(p.IsWhite(11, 2));
}

} // namespace
