// The planetary-lines windows' shared chart arithmetic: the widened price window, the zoom and scroll
// steps of the shown bars and the scale captions.
#include "models/ephemeris/lines/line_view.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(LineView, ThePriceWindowWidensTheCloseRangeAndStopsAtZero)
{
    struct Case
    {
        double Low, High, WantLow, WantHigh;
    };
    // The range is widened by 7 percent below and 12 percent above: 100..200 gives 93 and 212. For
    // 2..102 the low would be -5 and stops at 0, while the high still uses the full range of 100.
    // A range of zero stays as it is.
    for (const Case c : {Case{100, 200, 93, 212}, Case{2, 102, 0, 114}, Case{50, 50, 50, 50}}) {
        double low = c.Low, high = c.High;
        WidenLinePriceRange(low, high);
        EXPECT_DOUBLE_EQ(low, c.WantLow) << c.Low;
        EXPECT_DOUBLE_EQ(high, c.WantHigh) << c.Low;
    }
}

TEST(LineView, TheButtonsStepSixPercentAndKeepFiveBars)
{
    struct Case
    {
        LineViewStep Step;
        int First, Last, N;
        bool Applied;
        int WantFirst, WantLast;
    };
    // From 100..200 the step is 6 percent of 100, so 6 bars. At the ends of the data each bound
    // stops by itself: Later from 900..1000 moves just the first bar, to 906.
    const Case cases[] = {
        {LineViewStep::ZoomOut, 100, 200, 1000, true, 94, 206},
        {LineViewStep::ZoomIn, 100, 200, 1000, true, 106, 194},
        {LineViewStep::Later, 100, 200, 1000, true, 106, 206},
        {LineViewStep::Earlier, 100, 200, 1000, true, 94, 194},
        {LineViewStep::ZoomOut, 10, 15, 1000, true, 9, 16}, // d = 0: one more bar each way
        {LineViewStep::Later, 10, 15, 1000, true, 11, 16},  // likewise for the scrolls
        {LineViewStep::Earlier, 1, 6, 1000, false, 1, 6},   // 1..5 would be too few
        {LineViewStep::ZoomOut, 1, 1000, 1000, true, 1, 1000},
        {LineViewStep::Later, 900, 1000, 1000, true, 906, 1000},
    };
    for (const Case& c : cases) {
        int first = c.First, last = c.Last;
        // The bounds are changed in place; a refused step returns false and leaves both untouched.
        EXPECT_EQ(StepLineView(c.Step, first, last, c.N), c.Applied) << c.First << " " << c.Last;
        EXPECT_EQ(first, c.WantFirst) << c.First << " " << c.Last;
        EXPECT_EQ(last, c.WantLast) << c.First << " " << c.Last;
    }
}

TEST(LineView, ScaleCaptionsPutTheHarmonicAtTheirMarks)
{
    // A harmonic of 1 drops both marks. Otherwise the flag picks the mark that receives "3 x ": #
    // when true, @ when false.
    EXPECT_EQ(ScaleCaption("@1 deg=#1$", 1, true), "1 deg=1$");
    EXPECT_EQ(ScaleCaption("@1 deg=#1$", 3, true), "1 deg=3 x 1$");
    EXPECT_EQ(ScaleCaption("@1 deg=#1$", 3, false), "3 x 1 deg=1$");
}

} // namespace
