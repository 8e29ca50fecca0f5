#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/hypotheses/hypothesis_prediction.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventsui/hypotheses/hypothesis_sort_drawing.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using painttest::Picture;
using platform::TColor;

constexpr TColor Red = 0x0000FF, Grey = 0x808080, White = 0xFFFFFF, Silver = 0xC0C0C0, Black = 0;

TEST(RatioHistogramDrawing, ShadesTheLevelsAndJoinsTheBins)
{
    TRatioHistogram h;
    h.Counts[5] = 2;
    h.Counts[6] = 4;
    h.Counts[15] = 1;
    h.Counts[20] = 3; // ratios 2.0 .. 2.1: just right of the chart
    h.Largest = 4;
    const TRect r{0, 0, 420, 200};
    const TRect c = RatioHistogramChartRect(r);
    const auto ratioX = [&](double v) { return ValueToPixel(c.Left, c.Right, 0, 2, v); };
    const auto binX = [&](double v) { return ValueToPixel(c.Left, c.Right, 0, 20, v); };
    const auto countY = [&](int n) { return ValueToPixel(c.Bottom, c.Top, 0, 4, n); };
    const struct
    {
        double up, down;
        TColor right, left;
    } cases[] = {
        {1.3, 0.5, HistogramUpShade, HistogramDownShade},
        {2.5, -0.01, White, White}, // no up shade at or beyond 2, nothing left of a negative level
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.up);
        Picture p(420, 200);
        PaintRatioHistogram(p.c(), r, h, k.up, k.down);
        p.Finish();
        EXPECT_EQ(p.At(c.Right - 2, c.Top + 2), k.right);
        EXPECT_EQ(p.At(c.Left + 1, c.Top + 2), k.left);
        EXPECT_EQ(p.At(ratioX(1.2), c.Top + 2), White);
        // The polyline: vertices at the bin centres, bin 20 beyond the right edge; no segment
        // between two empty bins (10 and 11).
        EXPECT_EQ(p.At(binX(6.5), countY(4)), Red);
        EXPECT_EQ(p.At(binX(5.5), countY(2)), Red);
        EXPECT_EQ(p.At(binX(15.5), countY(1)), Red);
        EXPECT_GT(binX(20.5), c.Right);
        EXPECT_EQ(p.At(binX(20.5), countY(3)), Red);
        for (int y : {c.Bottom - 1, c.Bottom})
            EXPECT_NE(p.At(binX(11), y), Red) << y;
        // The grey line at ratio 1 over the full height.
        for (int y : {0, c.Top + 5, 199})
            EXPECT_EQ(p.At(ratioX(1.0), y), Grey) << y;
        // The ratio scale below the chart.
        EXPECT_GT(p.Ink({c.Left, c.Bottom + 2, ratioX(0.9), r.Bottom}), 0);
    }
}

// Ten daily price bars on a grid of 12 (two bars of forecast horizon), intervals over bars 3..5.
class PredictionPicture : public testing::Test
{
protected:
    PredictionPicture() : bars_(PriceBarsShown)
    {
        PriceBarsShown = false;
        grid_.DailyHistory({1, 3, 2, 5, 4, 6, 3, 7, 5, 8}, 12);
        auto& s = grid_->TimeSet;
        s.Loaded = 1;
        s.CalcRanges();
        s.ShownSlots.reset();
        grid_->Intervals = {{3, 5}};
        grid_->FillBarPrediction(1.0);
        for (int b = 7; b <= 12; ++b)
            grid_->Bar(b).Weight = 2.0;
        grid_->Bar(0).Weight = 1.0;
    }
    testsupport::SettingGuard<bool> bars_;
    gridtest::Grid grid_;
};

TEST_F(PredictionPicture, UpperBandsByTheVolumeSlotAndTheLineAboveTheTimeScale)
{
    for (const bool volume : {false, true}) {
        SCOPED_TRACE(volume);
        if (volume) grid_->TimeSet.ShownSlots.set(4);
        const TRect r{0, 0, 360, 200};
        const PredictionPictureBands bands = PredictionPictureBandsOf(*grid_, r);
        EXPECT_EQ(bands.Upper.Bottom, volume ? 80 : 150);
        EXPECT_EQ(bands.Time.Top, 150);
        Picture p(360, 200);
        DrawPredictionPicture(*grid_, p.c(), r, 0, PredictionMultiply);
        p.Finish();
        // Bars 3..5 of 12 are shaded silver in the upper band only.
        const int x4 = ValueToPixel(0, 360, 1, 12, 4);
        EXPECT_EQ(p.At(x4, 2), Silver);
        EXPECT_NE(p.At(x4, bands.Upper.Bottom + 3), Silver);
        // The prediction's line lies in the upper band, above its base where the weight is 2.
        const int x10 = ValueToPixel(0, 360, 1, 12, 10);
        EXPECT_GT(p.Ink({x10 - 3, 0, x10 + 3, bands.Upper.Bottom / 2}), 0);
        EXPECT_EQ(p.Ink({x10 - 3, bands.Upper.Bottom + 2, x10 + 3, 148}), 0);
        // The black line above the time scale, and the scale below it.
        for (int x : {1, 180, 358})
            EXPECT_EQ(p.At(x, 150), Black) << x;
        EXPECT_GT(p.Ink({0, 152, 360, 200}), 0);
    }
}

} // namespace
