// The slot painters drawn into images: segment shades and long steps of the polyline, the zero
// line, the order of a set, the legend's captions and places, the scale's slot and the pen width.
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/short_text.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/descriptor/indicator_kinds.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace seriestest;
using platform::TColor;

constexpr double NoLimit = 10000.0;
// HalfOrange is Orange with each channel halved (200, 100, 50 becomes 100, 50, 25). The two must
// change together, or the shade test compares with the wrong colour.
constexpr TColor Orange = platform::RGBColor(200, 100, 50);
constexpr TColor HalfOrange = platform::RGBColor(100, 50, 25);

// A loaded series with the bars' Close in slot 3, the time bounds computed and slot 3's ranges
// Lo..Hi.
std::unique_ptr<qv::TTime_Set> Curve(double Period, const std::vector<std::pair<double, double>>& Points,
                                     double Lo, double Hi)
{
    // Points are (moment, Close) pairs and are added in the order given, so callers list them by
    // ascending time. The time bounds are computed only once all bars are in.
    auto s = Series(Period);
    for (const auto& [t, v] : Points)
        AddClose(*s, t, v);
    s->Loaded = 1;
    s->CalcTimeBounds();
    // The visible and the whole range get the same limits, so a painter scales the curve alike
    // whichever of the two it reads.
    s->VisibleMin[3] = s->SlotMin[3] = Lo;
    s->VisibleMax[3] = s->SlotMax[3] = Hi;
    return s;
}

// Gives the pixel column of moment t in a picture whose left edge 0 is T1 and whose edge `right`
// is T2. Tests use it to find the columns between two bars.
int X(double t, double T1, double T2, int right)
{
    return qv::ValueToPixel(0, right, T1, T2, t);
}

class SlotCurves : public SeriesPasses
{
};

TEST_F(SlotCurves, AWeekendStepOfDailyBarsIsDrawnInTheHalfDarkShade)
{
    // Thursday 4 March 2004 to Monday 8 March: Friday to Monday starts a new segment.
    const double thu = At(2004, 3, 4), fri = At(2004, 3, 5), mon = At(2004, 3, 8);
    auto s = Curve(Day, {{thu, 50}, {fri, 50}, {mon, 50}}, 0, 100);
    // The shade check below means something only if Friday's and Monday's bars really lie in
    // different segments, so the test stops here if they don't.
    ASSERT_NE(s->Bar(2)->SegmentNo, s->Bar(3)->SegmentNo);
    painttest::Picture p(500, 100);
    // A day of margin on both sides makes the picture six days wide, about 83 pixels a day:
    // Thursday falls near column 83, Friday near 167 and Monday near 417. The samples midway, near
    // 125 and 292, each lie on one step only.
    const double T1 = thu - Day, T2 = mon + Day;
    qv::PaintSlotLine(*s, p.c(), {0, 0, 500, 100}, 3, Orange, 0, qv::SlotPolyline, T1, T2, 0, -1, NoLimit);
    p.Finish();
    EXPECT_EQ(p.At((X(thu, T1, T2, 500) + X(fri, T1, T2, 500)) / 2, 50), Orange);
    EXPECT_EQ(p.At((X(fri, T1, T2, 500) + X(mon, T1, T2, 500)) / 2, 50), HalfOrange);
}

// The curve is two groups of three bars with a long step between them. The step lasts 210 periods
// for the 5-minute bars (17.5 hours) and 6 periods in the other cases, so each is beyond five.
// Only PaintSlotLine is expected to bridge it, and only for monthly data.
TEST_F(SlotCurves, StepsOfFiveBarPeriodsAreLeftOutUnlessTheDataIsMonthly)
{
    struct Case
    {
        const char* what;
        double period;
        double gap;  // the long step, in days
        int painter; // 0 PaintSlotLine, 1 PaintSlotByIndex, 2 PaintSlot
        bool drawn;
    };
    const Case cases[] = {
        {"5-minute bars over night", 5 * Minute, 17.5 / 24, 0, false},
        {"daily bars, 6-day gap", Day, 6, 0, false},
        {"monthly bars, 6-month gap, by moment", 30 * Day, 180, 0, true},
        {"monthly bars, 6-month gap, by index", 30 * Day, 180, 1, false},
        {"monthly bars, 6-month gap, whole range", 30 * Day, 180, 2, false},
    };
    for (const Case& c : cases) {
        const double t0 = At(2004, 3, 1, 14.5), step = c.period / Day;
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < 3; ++i)
            points.push_back({t0 + i * step * Day, 50});
        // The gap counts from the third bar, not from the end of its period, so the long step is
        // exactly c.gap days.
        const double after = t0 + 2 * step * Day + c.gap * Day;
        for (int i = 0; i < 3; ++i)
            points.push_back({after + i * step * Day, 50});
        auto s = Curve(c.period, points, 0, 100);
        painttest::Picture p(600, 100);
        // The range runs from the first to the last bar. With daily bars that is 2 + 6 + 2 = 10
        // days, or 60 pixels a day, which puts bars 3 and 4 at columns 120 and 480.
        const double T1 = t0, T2 = points.back().first;
        if (c.painter == 0)
            qv::PaintSlotLine(*s, p.c(), {0, 0, 600, 100}, 3, Orange, 0, qv::SlotPolyline, T1, T2, 0, -1,
                              NoLimit);
        else if (c.painter == 1)
            qv::PaintSlotByIndex(*s, p.c(), {0, 0, 600, 100}, 3, Orange, 0, qv::SlotPolyline, 1, 6, 0, -1,
                                 NoLimit);
        else
            qv::PaintSlot(*s, p.c(), {0, 0, 600, 100}, 3, Orange, 0, qv::SlotPolyline, T1, T2, 0, NoLimit);
        p.Finish();
        // By index, positions 1 to 6 share 600 pixels, 120 for each step whatever its duration, so
        // bars 3 and 4 stand at 240 and 360.
        const int x3 = c.painter == 1 ? 240 : X(points[2].first, T1, T2, 600);
        const int x4 = c.painter == 1 ? 360 : X(points[3].first, T1, T2, 600);
        // The sample lies midway in the long step. It is tested for any ink rather than for
        // Orange, because a step into a new segment may have the darker shade.
        EXPECT_EQ(!p.IsWhite((x3 + x4) / 2, 50), c.drawn) << c.what;
        // A short step must be drawn in every case, which shows that a white gap comes from the
        // step's length and not from an empty picture. By moment the sample lies just past bar 2;
        // by index it lies midway between bars 1 and 2.
        EXPECT_FALSE(p.IsWhite(c.painter == 1 ? 60 : (X(points[0].first, T1, T2, 600) + x3) / 2 + 1, 50))
            << c.what;
    }
}

TEST_F(SlotCurves, ARangeAcrossZeroGetsADashedZeroLineExceptInHistograms)
{
    const double t0 = At(2004, 3, 1);
    for (int mode : {qv::SlotCrosses, qv::SlotPolyline, qv::SlotHistogram}) {
        // On the range -10..10 zero falls on row 50, while the values 5, 8 and 6 lie at about rows
        // 25, 10 and 20. Ink on row 50 away from the bars can therefore only be the zero line.
        auto s = Curve(Day, {{t0, 5}, {t0 + Day, 8}, {t0 + 2 * Day, 6}}, -10, 10);
        painttest::Picture p(400, 100);
        qv::PaintSlotLine(*s, p.c(), {0, 0, 400, 100}, 3, Orange, 0, mode, t0 - Day, t0 + 3 * Day, 0, -1,
                          NoLimit);
        // The painter has to leave the canvas with a black pen of width 1, not with the curve's
        // own colour.
        EXPECT_EQ(p.c().pen.Color, platform::clBlack);
        EXPECT_EQ(p.c().pen.Width, 1);
        p.Finish();
        // The bars stand at columns 100, 200 and 300. Seven columns around each are skipped, since
        // histogram bars cross row 50 there, and 379 columns remain. A solid line would count all
        // of them, so the upper limit of 340 tells a dashed line from a solid one.
        int zero = 0;
        for (int x = 0; x < 400; ++x)
            if (std::abs(x - 100) > 3 && std::abs(x - 200) > 3 && std::abs(x - 300) > 3)
                zero += p.At(x, 50) == Orange;
        if (mode == qv::SlotHistogram) {
            EXPECT_EQ(zero, 0);
            EXPECT_EQ(p.At(200, 99), Orange) << "bars rise from the bottom";
            // The value 8 maps to row 10, so row 11 is just inside the top of the bar.
            EXPECT_EQ(p.At(200, qv::ValueToPixel(100, 0, -10, 10, 8) + 1), Orange);
        } else {
            EXPECT_GT(zero, 100) << "mode " << mode;
            EXPECT_LT(zero, 340) << "dashed, mode " << mode;
        }
    }
}

TEST_F(SlotCurves, ASetDrawsVolumeFirstAsHistogramUnderTheOtherCurves)
{
    const double t0 = At(2004, 3, 1);
    auto s = Series(Day);
    for (int i = 0; i < 3; ++i)
        AddBar(*s, t0 + i * Day, 100, 100, 100, 100, 80);
    s->Loaded = 1;
    s->CalcTimeBounds();
    // Bars are numbered from 1. Slot 7 gets its values directly, and its range is set by hand
    // below.
    for (int i = 1; i <= 3; ++i)
        s->Bar(i)->Values[7] = 50;
    s->SlotNames[4] = "Volume";
    s->SlotNames[7] = "Level";
    s->Indicators[7].Kind = 8;
    s->VisibleMin[4] = s->SlotMin[4] = 0;
    s->VisibleMax[4] = s->SlotMax[4] = 100;
    s->VisibleMin[7] = s->SlotMin[7] = 0;
    s->VisibleMax[7] = s->SlotMax[7] = 100;
    // The set is painted in SlotCrosses mode, so slot 4 becomes a histogram only because its
    // indicator counts as volume.
    ASSERT_TRUE(qv::IndicatorIsVolume(s->Indicators[4]));
    qv::TSlotTable<std::int32_t> colors{};
    colors[4] = static_cast<std::int32_t>(platform::clBlue);
    colors[7] = static_cast<std::int32_t>(platform::clRed);
    painttest::Picture p(400, 100);
    qv::PaintSlots(*s, p.c(), {0, 0, 400, 100}, qv::MakeByteSet({4, 7}), colors, colors, qv::SlotCrosses,
                   t0 - Day, t0 + 3 * Day, 0, NoLimit);
    p.Finish();
    EXPECT_EQ(p.At(200, 90), platform::clBlue) << "the volume bar rises from the bottom";
    // The value 50 puts the cross at row 50, inside the volume bar. Were the volume painted later,
    // it would cover the cross and this pixel would be blue.
    EXPECT_EQ(p.At(200, 50), platform::clRed) << "the cross lies over it";
    EXPECT_EQ(p.At(201, 51), platform::clRed);
    EXPECT_EQ(p.At(200, 47), platform::clBlue) << "the bar above the cross";
}

TEST_F(SlotCurves, TheLegendCutsLongCaptionsAndRecordsTheirPlaces)
{
    auto s = Series(Day);
    AddClose(*s, At(2004, 3, 1), 100);
    s->SlotNames[8] = "Relative Price Oscillator";
    s->Indicators[8] = qv::MakeDefaultRpoDescriptor();
    s->Indicators[8].RpoWin2 = 100;
    s->SlotColor[8] = static_cast<std::int32_t>(platform::clGreen);
    s->SlotNames[9] = "RSI";
    s->Indicators[9].Kind = 8;
    s->Indicators[9].RsiPeriod = 14;
    std::string caption;
    qv::IndicatorShortCaption(s->Indicators[8], caption);
    // Only a caption longer than 14 characters gets cut, so a shorter one would leave the cutting
    // untested.
    ASSERT_GT(caption.size(), 14u) << caption;
    const std::string shown = qv::ShortenWithDots(caption, 14);
    ASSERT_EQ(shown.substr(12), "..");

    qv::TChartLook look;
    look.Screen_Proportions_TextColor = platform::clMaroon;
    painttest::Picture p(300, 100);
    // The list starts with a stale item, to show that the legend replaces its contents instead of
    // appending.
    std::vector<qv::TActive_Rect> rects{qv::TActive_Rect{1, 2, 3, 4, 5}};
    // Slot 10 is in the set but has no name here, so it gets neither a line nor an item.
    qv::DrawSlotSetLegend(*s, p.c(), {10, 20, 300, 100}, &rects, qv::MakeByteSet({8, 9, 10}), look);
    EXPECT_EQ(p.c().font.Color, platform::clMaroon);
    // The expected sizes are measured on the same canvas in bold, to match the legend's text. The
    // setting comes after the drawing and doesn't affect it.
    p.c().font.Bold = true;
    const int width = p.c().TextWidth(shown), height = p.c().TextHeight(shown);
    p.Finish();
    ASSERT_EQ(rects.size(), 2u) << "the old item is gone; one item per named slot of the set";
    EXPECT_EQ(rects[0].Slot, 8);
    EXPECT_EQ(rects[0].Left, 10);
    EXPECT_EQ(rects[0].Top, 20);
    // An item spans 5 pixels before the text plus the width of the shortened caption, not of the
    // full one.
    EXPECT_EQ(rects[0].Right, 10 + 5 + width);
    EXPECT_EQ(rects[0].Bottom, 20 + height);
    EXPECT_EQ(rects[1].Slot, 9);
    EXPECT_EQ(rects[1].Top, 20 + height);
    // The box is red although the slot's own colour was set to green.
    EXPECT_EQ(p.At(12, 23), platform::clRed) << "the small red box";
}

TEST_F(SlotCurves, TheScaleTakesTheSetsSlotOfTheFixedHundredRange)
{
    auto s = Series(Day);
    AddClose(*s, At(2004, 3, 1), 100);
    s->SlotNames[3] = "Close";
    s->SlotNames[6] = "RSI(14)";
    s->SlotStyle[3] = 1;
    s->SlotStyle[6] = 100;
    // The two slots have different ranges, 90..110 and 0..100, so taking the wrong one would
    // change the scale's labels. Slot 3 is also the lower number, so simply taking the first slot
    // of the set would fail.
    s->VisibleMin[3] = 90;
    s->VisibleMax[3] = 110;
    s->VisibleMin[6] = 0;
    s->VisibleMax[6] = 100;
    painttest::Picture drawn(80, 300), rsi(80, 300), none(80, 300);
    qv::DrawSlotScale(*s, drawn.c(), {0, 0, 80, 300}, 1, qv::MakeByteSet({3, 6}));
    // The reference picture is a plain price scale over 0..100, and the slot scale must match it
    // pixel for pixel.
    qv::DrawPriceScale(rsi.c(), {0, 0, 80, 300}, 1, 0, 100, "");
    qv::DrawSlotScale(*s, none.c(), {0, 0, 80, 300}, 2, qv::MakeByteSet({3, 6}));
    drawn.Finish();
    rsi.Finish();
    none.Finish();
    EXPECT_TRUE(painttest::SameRegion(drawn.image, rsi.image, {0, 0, 80, 300}));
    EXPECT_EQ(none.Ink({0, 0, 80, 300}), 0) << "side 2 draws nothing";
}

TEST_F(SlotCurves, PenWidthReplacesTheSlotsWidthUnlessMinusOne)
{
    const double t0 = At(2004, 3, 1);
    // A width of 3 overrides the slot's own width of 1, while -1 falls back to it.
    for (int width : {3, -1}) {
        auto s = Curve(Day, {{t0, 50}, {t0 + Day, 50}, {t0 + 2 * Day, 50}}, 0, 100);
        s->SlotWidth[3] = 1;
        painttest::Picture p(400, 100);
        qv::PaintSlotLine(*s, p.c(), {0, 0, 400, 100}, 3, Orange, 0, qv::SlotPolyline, t0 - Day, t0 + 3 * Day,
                          0, width, NoLimit);
        p.Finish();
        // The curve is flat at row 50, and column 150 lies midway between the bars at 100 and 200,
        // so the number of Orange rows there is the pen width.
        int rows = 0;
        for (int y = 40; y < 60; ++y)
            rows += p.At(150, y) == Orange;
        EXPECT_EQ(rows, width == 3 ? 3 : 1);
    }
}

} // namespace
