// The astro series object's drawing of the selected intervals and of the bar weights (pixel probes).
#include "core/settings/bar_count.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using gridtest::Grid;
using painttest::Picture;
using platform::TColor;

constexpr TColor Shade = 0xC0C0C0;
constexpr TColor BaseLine = 0x808000;

// The bounding box of the ink in the whole picture, as Left, Top, Right, Bottom.
std::vector<int> InkBox(const Picture& p, int w, int h)
{
    const qv::TRect r = p.InkBox({0, 0, w, h});
    return {r.Left, r.Top, r.Right, r.Bottom};
}

TEST(FindDynamicDrawingTest, IntervalsAsRectanglesOrLines)
{
    const qv::TRect rect{10, 5, 110, 45};
    {
        Grid g(11);
        g->Intervals = {{1, 6}, {3, 3}};
        Picture p(120, 50);
        g->DrawIntervals(p.c(), rect, Shade);
        p.Finish();
        // Bars 1..6 fill x 10..60 from Top to Bottom; bar 3 alone is the line at x 30 from Bottom up.
        EXPECT_EQ(InkBox(p, 120, 50), (std::vector<int>{10, 5, 60, 46}));
        EXPECT_EQ(p.At(59, 44), Shade);
        EXPECT_EQ(p.At(30, 45), Shade);
        EXPECT_TRUE(p.IsWhite(29, 45));
        EXPECT_TRUE(p.IsWhite(60, 20));
    }
    {
        Grid g(11);
        g->Intervals = {{8, 8}};
        Picture p(120, 50);
        g->DrawIntervals(p.c(), rect, Shade);
        p.Finish();
        EXPECT_EQ(InkBox(p, 120, 50), (std::vector<int>{80, 6, 81, 46})); // bar 8 at x 80, Bottom to Top
    }
    {
        // One bar: every interval lies at Left.
        Grid g(1);
        g->Intervals = {{1, 1}};
        Picture p(120, 50);
        g->DrawIntervals(p.c(), rect, Shade);
        p.Finish();
        EXPECT_EQ(InkBox(p, 120, 50), (std::vector<int>{10, 6, 11, 46}));
    }
}

// The weights of bars 1..N set, bar 0's marker cleared.
void SetWeights(Grid& g, const std::vector<double>& w)
{
    g->Bar(0).Weight = 0;
    for (std::size_t i = 0; i < w.size(); ++i)
        g->Bar(static_cast<int>(i) + 1).Weight = w[i];
}

TEST(FindDynamicDrawingTest, BarWeightsAsColouredLinesAroundTheBase)
{
    struct Case
    {
        std::vector<double> Weights;
        int Mode;
        bool Red, Blue, Black;
    };
    const Case cases[] = {
        {{2, 3, 0.5}, 0, true, false, true}, // above the base of 1, then crossing it
        {{0.2, 0.4}, 0, false, true, false},
        {{-1, -2}, 1, false, true, false}, // base 0
        {{1, 2}, 1, true, false, false},
        {{2, 2, 2}, 0, true, false, false}, // all one weight away from the base: still shown
    };
    for (const Case& c : cases) {
        Grid g(static_cast<int>(c.Weights.size()));
        SetWeights(g, c.Weights);
        Picture p(101, 41);
        g->DrawBarWeights(p.c(), {0, 0, 100, 40}, false, c.Mode);
        p.Finish();
        const qv::TRect all{0, 0, 101, 41};
        EXPECT_EQ(p.CountColor(all, platform::clRed) > 20, c.Red);
        EXPECT_EQ(p.CountColor(all, platform::clBlue) > 20, c.Blue);
        EXPECT_EQ(p.CountColor(all, platform::clBlack) > 20, c.Black);
        EXPECT_GT(p.CountColor(all, BaseLine), 30);
    }
    {
        // 2, 3, 0.5 over 0..40: the base 1 at y 32, the weight 2 at y 16, the first bar at x 0.
        Grid g(3);
        SetWeights(g, {2, 3, 0.5});
        Picture p(101, 41);
        g->DrawBarWeights(p.c(), {0, 0, 100, 40}, false, 0);
        p.Finish();
        EXPECT_EQ(p.At(0, 32), BaseLine);
        EXPECT_EQ(p.At(0, 16), platform::clRed);
        EXPECT_EQ(p.CountColor({0, 32, 101, 33}, BaseLine) +
                      p.CountColor({0, 32, 101, 33}, platform::clBlack) +
                      p.CountColor({0, 32, 101, 33}, platform::clWhite),
                  101);
    }
}

TEST(FindDynamicDrawingTest, NothingWithoutWeightsOrAwayFromTheBase)
{
    for (int variant = 0; variant < 3; ++variant) {
        Grid g(4);
        if (variant == 0) g->SetBarWeights(2);         // the marker -1 stands: not set
        if (variant == 1) SetWeights(g, {1, 1, 1, 1}); // all at the base
        if (variant == 2) {
            SetWeights(g, {});
            qv::GlobalBarCount = 0; // no bars: the base alone
        }
        Picture p(60, 30);
        g->DrawBarWeights(p.c(), {0, 0, 60, 30}, variant == 1, 0);
        p.Finish();
        EXPECT_EQ(p.Ink({0, 0, 60, 30}), 0) << variant;
    }
}

TEST(FindDynamicDrawingTest, OneBarDrawsItsHistogramBarAtLeft)
{
    Grid g(1);
    SetWeights(g, {0.5}); // below the base of 1: range 0.5..1, the base at the top
    Picture p(80, 40);
    g->DrawBarWeights(p.c(), {10, 2, 70, 32}, true, 0);
    p.Finish();
    EXPECT_EQ(p.At(10, 2), BaseLine);
    const qv::TRect bar = p.InkBox({0, 3, 80, 40});
    EXPECT_EQ(bar.Left, 9);
    EXPECT_EQ(bar.Right, 11);
    EXPECT_EQ(bar.Bottom, 32);
    // The falling ramp runs from red to dark red.
    const TColor c = p.At(10, 30);
    EXPECT_EQ(platform::GreenOf(c), 0);
    EXPECT_EQ(platform::BlueOf(c), 0);
    EXPECT_GE(platform::RedOf(c), 150);
}

} // namespace
