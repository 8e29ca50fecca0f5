/*
 * Exercises single cycles (harmonic, triangle, line and fitted) and the model that holds a list of
 * them. The model sorts appended cycles by period, keeps a tick for each, and sums the ticked ones
 * of the requested scale into a composite, which the chart scale and the strategy curve build on.
 * Expected values come from closed forms such as a known sine plus cosine, so a result can be
 * recomputed by hand. Times are fractions where 36525 days make 1, while bar-scale cycles use
 * plain bar numbers. The value 1e10 stands for "no value" throughout.
 */
#include "core/settings/settings_file.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/marketstat/easycycle/easy_cycle_model.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/temp_array.hpp"
#include "support/program_folders.hpp"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace qv;

namespace {

constexpr double Day = 1.0 / 36525.0;
constexpr double A = 1.05;

double SinD(double Degrees)
{
    return std::sin(Degrees * std::numbers::pi / 180);
}

double CosD(double Degrees)
{
    return std::cos(Degrees * std::numbers::pi / 180);
}

// Daily bars with the closes, their bar-time list built.
struct History
{
    gridtest::Grid grid;
    explicit History(const std::vector<double>& Closes)
    {
        // The bars must exist before the time list is built, because the list is built with the
        // time of the last bar.
        grid.DailyHistory(Closes);
        grid->TimeSet.BuildTimeList(grid->TimeSet.Bar(grid->TimeSet.Count())->Time);
    }
    TTime_Set& Set() { return grid->TimeSet; }
};

// Closes that are exactly 100 + 3 sin + 2 cos of a 25-bar period, with the phase counted from bar
// number 0. A fit with that period must therefore return 100, 3 and 2 up to rounding.
std::vector<double> FittedPrices(int N)
{
    std::vector<double> closes;
    for (int i = 1; i <= N; ++i)
        closes.push_back(100 + 3 * SinD(360.0 * i / 25) + 2 * CosD(360.0 * i / 25));
    return closes;
}

// The cycles go through Append, so their order in the model follows the sort and not the order of
// the list passed in.
TEasyCycleModel WithCycles(std::initializer_list<TSingleCycle> Cycles)
{
    TEasyCycleModel m;
    for (const TSingleCycle& c : Cycles)
        m.Append(c);
    return m;
}

} // namespace

TEST(SingleCycle, HarmonicAndTriangleWavesPassTheirLevelsAtTheAnchorAndHalfAPeriodLater)
{
    // The anchor X1 carries Y2 (110, the top) and half a period later the wave is at Y1 (100). A
    // quarter period before the anchor, 7.5 of 30 days, it is at the middle, 105. ValueAt with
    // false leaves that middle out and returns only the deviation, 5 at the top.
    const TSingleCycle h = TSingleCycle::CreateHarmonic(CycleTimeScale, A, A + 30 * Day, 100, 110, 1.0);
    const TSingleCycle t = TSingleCycle::CreateTriangle(CycleTimeScale, A, A + 30 * Day, 100, 110);
    EXPECT_NEAR(h.Period, 30, 1e-9);
    EXPECT_NEAR(t.Period, 30, 1e-9);
    for (const TSingleCycle* c : {&h, &t}) {
        EXPECT_NEAR(c->ValueAt(true, A), 110, 1e-9);
        EXPECT_NEAR(c->ValueAt(true, A + 30 * Day), 110, 1e-9);
        EXPECT_NEAR(c->ValueAt(true, A + 15 * Day), 100, 1e-9);
        EXPECT_NEAR(c->ValueAt(true, A - 7.5 * Day), 105, 1e-9);
        EXPECT_NEAR(c->ValueAt(false, A), 5, 1e-9);
        EXPECT_NEAR(c->Amplitude(), 5, 1e-12);
    }
    // An eighth of a period from the top tells the two shapes apart: the triangle has lost a
    // quarter of its 10-point swing in a straight line, the harmonic follows the cosine of 45
    // degrees.
    EXPECT_NEAR(t.ValueAt(true, A - 3.75 * Day), 107.5, 1e-9);
    EXPECT_NEAR(h.ValueAt(true, A - 3.75 * Day), 105 + 5 * std::sqrt(0.5), 1e-9); // 108.54
}

TEST(SingleCycle, ATrendLineIgnoresTheOffsetAndAPointLineIsFlat)
{
    const TSingleCycle l = TSingleCycle::CreateLine(CycleBarScale, 10, 20, 100, 120);
    // The slope is 20 over 10 bars, so bar 15 gives 110. A line has no middle to leave out, hence
    // the same result for both flags. With X1 equal to X2 there is no slope, and Y1 holds
    // everywhere.
    EXPECT_EQ(l.Period, TrendLinePeriod);
    EXPECT_DOUBLE_EQ(l.ValueAt(true, 15), 110);
    EXPECT_DOUBLE_EQ(l.ValueAt(false, 15), 110);
    const TSingleCycle p = TSingleCycle::CreateLine(CycleBarScale, 10, 10, 100, 120);
    EXPECT_DOUBLE_EQ(p.ValueAt(true, 500), 100);
    TSingleCycle odd;
    odd.Kind = 7;
    // An unknown kind yields 0, not the empty value 1e10.
    EXPECT_EQ(odd.ValueAt(true, 1), 0);
}

TEST(SingleCycle, TheTextFormWritesTwelveCompactFieldsAndReadsThemBack)
{
    const TSingleCycle h =
        TSingleCycle::CreateHarmonic(CycleTimeScale, A, A + 30 * Day, 4431.25, 4562.5, 1.0);
    // The first nine fields are kind, period, scale, enabled flag, X1, X2, Y1, Y2 and shape. Times
    // are written with at most ten decimals here, which is why X2 is compared to 1e-10 below while
    // the text itself must survive a second round trip unchanged.
    EXPECT_EQ(h.ToLine(), "0@30.0@0@1@1.05@1.0508213552@4431.25@4562.5@1.0@0.0@0.0@0.0");
    TSingleCycle back;
    back.FromLine(h.ToLine());
    EXPECT_EQ(back.Kind, 0);
    EXPECT_TRUE(back.Enabled);
    EXPECT_NEAR(back.X2, h.X2, 1e-10);
    EXPECT_DOUBLE_EQ(back.Y2, 4562.5);
    EXPECT_DOUBLE_EQ(back.Shape, 1.0);
    EXPECT_EQ(back.ToLine(), h.ToLine());
    // A line's period, a decimal comma, missing and unreadable fields, another Enabled number.
    const TSingleCycle l = TSingleCycle::CreateLine(CycleBarScale, 1, 2, 3, 4);
    TSingleCycle lineBack;
    lineBack.FromLine(l.ToLine());
    EXPECT_EQ(lineBack.Period, TrendLinePeriod);
    TSingleCycle c;
    // Five fields only: the 2 counts as enabled, the unreadable x leaves X1 at 0, and the fields
    // after it are absent.
    c.FromLine("3@12,5@1@2@x");
    EXPECT_EQ(c.Kind, 3);
    EXPECT_DOUBLE_EQ(c.Period, 12.5);
    EXPECT_EQ(c.Scale, 1);
    EXPECT_TRUE(c.Enabled);
    EXPECT_EQ(c.X1, 0);
    EXPECT_EQ(c.Offset, 0);
    // The object still holds kind 3 and the enabled flag from the line before, so this shows that
    // reading resets what the text does not supply.
    c.FromLine("");
    EXPECT_FALSE(c.Enabled);
    EXPECT_EQ(c.Kind, 0);
}

TEST(SingleCycle, AFitOnTheBarScaleFindsTheOffsetAndBothCoefficients)
{
    History h(FittedPrices(100));
    // The coefficients belong to sin and cos of the bar number itself, not of the distance from
    // the start of the range. Starting at bar 10 therefore still gives 3 and 2.
    const TSingleCycle c = TSingleCycle::CreateFitted(*h.grid, 10, 60, CycleBarScale, nullptr, 25);
    EXPECT_TRUE(c.Enabled);
    EXPECT_NEAR(c.Offset, 100, 1e-9);
    EXPECT_NEAR(c.SinCoef, 3, 1e-9);
    EXPECT_NEAR(c.CosCoef, 2, 1e-9);
    EXPECT_NEAR(c.ValueAt(true, 37), 100 + 3 * SinD(360.0 * 37 / 25) + 2 * CosD(360.0 * 37 / 25), 1e-9);
    // An oscillator whose first values are empty: N counts only the bars used.
    TTempArray data(100);
    // Bars 10 to 19 lie inside the fitted range but are empty, which leaves bars 20 to 60. A
    // single 1e10 taken into the sums would swamp all the real values.
    for (int i = 1; i <= 100; ++i)
        data[i] = i < 20 ? 1e10 : 100 + 3 * SinD(360.0 * i / 25) + 2 * CosD(360.0 * i / 25);
    const TSingleCycle d = TSingleCycle::CreateFitted(*h.grid, 10, 60, CycleBarScale, &data, 25);
    EXPECT_NEAR(d.SinCoef, 3, 1e-9);
    EXPECT_NEAR(d.Offset, 100, 1e-9);
    // One bar: disabled, zero coefficients; reversed limits are swapped.
    const TSingleCycle one = TSingleCycle::CreateFitted(*h.grid, 30, 30.2, CycleBarScale, nullptr, 25);
    // Only bar 30 lies between 30 and 30.2, and one price cannot determine an offset and two
    // coefficients.
    EXPECT_FALSE(one.Enabled);
    EXPECT_EQ(one.SinCoef, 0);
    EXPECT_EQ(one.Offset, 0);
    const TSingleCycle rev = TSingleCycle::CreateFitted(*h.grid, 60, 10, CycleBarScale, nullptr, 25);
    EXPECT_NEAR(rev.CosCoef, 2, 1e-9);
}

TEST(SingleCycle, CaptionsNameTheKindAndThePeriod)
{
    History h({1, 2, 3});
    std::string text = "kept";
    TSingleCycle::CreateHarmonic(CycleBarScale, 0, 20, 1, 2, 1.0).DisplayText(h.Set(), text);
    // The caption replaces the text passed in; nothing of "kept" remains.
    EXPECT_EQ(text, "Cycle 20.000 bars");
    TSingleCycle::CreateTriangle(CycleBarScale, 0, 12.5, 1, 2).DisplayText(h.Set(), text);
    EXPECT_EQ(text, "Triangle Wave 12.500 bars");
    TSingleCycle::CreateLine(CycleTimeScale, 0, 1, 1, 2).DisplayText(h.Set(), text);
    // A line has no cycle length, so its caption ends after the kind, with the trailing blank.
    EXPECT_EQ(text, "Line ");
    TSingleCycle::CreateHarmonic(CycleTimeScale, A, A + 30 * Day, 1, 2, 1.0).DisplayText(h.Set(), text);
    EXPECT_EQ(text.rfind("Cycle ", 0), 0u);
    EXPECT_NE(text.find("->"), std::string::npos) << text;
    TSingleCycle odd;
    odd.Kind = 9;
    odd.DisplayText(h.Set(), text);
    EXPECT_EQ(text.rfind("Cycle ", 0), 0u);
}

TEST(SingleCycle, DrawOwnScaleStretchesTheWaveOverTheRectangleOnItsOwnScaleOnly)
{
    // One pixel larger than the rectangle each way, so that its right and bottom edges at 100 and
    // 40 are still pixels of the image.
    QImage image(101, 41, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::Canvas canvas(&image);
    // The lowest byte of the pen colour is red, which is why the pixels are compared with
    // qRgb(255, 0, 0).
    canvas.pen.Color = 0x0000FF;
    const TSingleCycle h = TSingleCycle::CreateHarmonic(CycleBarScale, 0, 100, 50, 80, 1.0);
    // The wave is on the bar scale and the axis on the time scale, so nothing may be drawn. This
    // call has to come before the matching one, while the image is still white.
    h.DrawOwnScale(canvas, TRect{0, 0, 100, 40}, 0, 100, CycleTimeScale);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    h.DrawOwnScale(canvas, TRect{0, 0, 100, 40}, 0, 100, CycleBarScale);
    // Y2 (the top) at the anchor, Y1 (the bottom) half a period later.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 40), qRgb(255, 0, 0));
}

TEST(EasyCycleModel, CyclesSortLongestFirstWithLinesFirstAndEqualPeriodsInTheirOrder)
{
    // Y2 serves as a label here: it tells apart two waves of the same period after sorting.
    auto wave = [](double Days, double Y2) {
        return TSingleCycle::CreateHarmonic(CycleTimeScale, A, A + Days * Day, 100, Y2, 1.0);
    };
    TEasyCycleModel m = WithCycles({wave(10, 101), wave(30, 102), wave(20, 103)});
    ASSERT_EQ(m.Cycles.size(), 3u);
    EXPECT_NEAR(m.Cycles[0].Period, 30, 1e-9);
    EXPECT_NEAR(m.Cycles[1].Period, 20, 1e-9);
    EXPECT_NEAR(m.Cycles[2].Period, 10, 1e-9);
    m.Append(TSingleCycle::CreateLine(CycleTimeScale, A, A + Day, 1, 2));
    EXPECT_EQ(m.Cycles[0].Kind, CycleLine);
    m.Append(wave(20, 104));
    // The list is now line, 30, 20, 20, 10. The new 20-day wave stands behind the older one, so
    // equal periods keep the order in which they were added.
    EXPECT_EQ(m.Cycles[2].Y2, 103);
    EXPECT_EQ(m.Cycles[3].Y2, 104);
    // An unticked item is ticked again by the next rebuild.
    m.Checked[1] = false;
    m.Append(wave(5, 105));
    EXPECT_TRUE(m.Checked[1]);
}

TEST(EasyCycleModel, TheCompositeRidesOnTheFirstCycleAndSumsOnlyTickedCyclesOfItsScale)
{
    const TSingleCycle line = TSingleCycle::CreateLine(CycleTimeScale, A, A + 10 * Day, 100, 110);
    const TSingleCycle wave = TSingleCycle::CreateHarmonic(CycleTimeScale, A, A + 30 * Day, 200, 210, 1.0);
    TEasyCycleModel m = WithCycles({wave, line});
    const double t = A + 4 * Day;
    // The line sorts to the front although it was appended last, and as first cycle it gives its
    // full level, 104 after 4 days. The wave adds only its deviation, 5 * cos(48 degrees), about
    // 3.35, for a total near 107.35. Adding full levels would count the price level twice.
    EXPECT_NEAR(m.Composite(t, CycleTimeScale), line.ValueAt(true, t) + wave.ValueAt(false, t), 1e-9);
    TEasyCycleModel alone = WithCycles({wave});
    EXPECT_NEAR(alone.Composite(t, CycleTimeScale), wave.ValueAt(true, t), 1e-9);
    // With no cycle ticked there is no first one to ride on, so the result is the empty value and
    // not 0.
    m.Checked.assign(2, false);
    EXPECT_EQ(m.Composite(t, CycleTimeScale), 1e10);
    // A bar-scale cycle adds nothing in time mode.
    TEasyCycleModel mixed =
        WithCycles({wave, TSingleCycle::CreateHarmonic(CycleBarScale, 0, 10, 0, 50, 1.0)});
    EXPECT_NEAR(mixed.Composite(t, CycleTimeScale), wave.ValueAt(true, t), 1e-9);
    EXPECT_EQ(alone.Composite(t, CycleBarScale), 1e10);
}

TEST(EasyCycleModel, ABottomToTopDragMakesAWaveOfTwiceItsWidthThroughBothPoints)
{
    TEasyCycleModel m;
    // One pixel is one day and one bar, and y runs downwards from price 200 at 0 to 100 at 100.
    // The drag starts at x 20, y 80 (price 120) and ends at x 30, y 30 (price 170).
    m.ClientWidth = 100;
    m.ChartRect = TRect{0, 0, 100, 100};
    m.WinTimeFrom = A;
    m.WinTimeTo = A + 100 * Day;
    m.WinBarFrom = 1;
    m.WinBarTo = 101;
    m.MakeTempCycle(20, 30, 80, 30, 100, 200); // prices 120 at s and 170 at e
    ASSERT_TRUE(m.HasTemp());
    ASSERT_TRUE(m.AddTemp());
    // Adding moves the temporary cycle into the list and clears it, so a second AddTemp has
    // nothing to add.
    EXPECT_FALSE(m.HasTemp());
    const TSingleCycle& c = m.Cycles[0];
    // Bottom to top is half a wave, so 10 days of drag give a period of 20.
    EXPECT_NEAR(c.Period, 20, 1e-6);
    EXPECT_NEAR(c.ValueAt(true, A + 20 * Day), 120, 1e-6);
    EXPECT_NEAR(c.ValueAt(true, A + 30 * Day), 170, 1e-6);
    // In bar mode the bar pair is shifted: 10 bars of drag give a period of 20 bars.
    m.ViewMode = CycleBarScale;
    m.MakeTempCycle(20, 30, 80, 30, 100, 200);
    EXPECT_NEAR(m.TempBarX2 - m.TempBarX1, 20, 1e-9);
    // The other mouse actions keep the width; "Top -> Top" reaches p_e at s.
    m.MouseAction = MouseTopTop;
    m.ViewMode = CycleTimeScale;
    m.MakeTempCycle(20, 30, 80, 30, 100, 200);
    m.AddTemp();
    // The bar-mode cycle above was never added, so the list holds the 20-day wave and this 10-day
    // one; the limit of 15 picks out the new one wherever the sort put it.
    const TSingleCycle& top = m.Cycles[1].Period < 15 ? m.Cycles[1] : m.Cycles[0];
    EXPECT_NEAR(top.Period, 10, 1e-6);
    EXPECT_NEAR(top.ValueAt(true, A + 20 * Day), 170, 1e-6);
    // A trend line runs through both points; a click without width makes nothing.
    m.Tool = TEasyCycleTool::Line;
    m.MakeTempCycle(20, 30, 80, 30, 100, 200);
    m.AddTemp();
    EXPECT_EQ(m.Cycles[0].Kind, CycleLine);
    EXPECT_NEAR(m.Cycles[0].ValueAt(true, A + 30 * Day), 170, 1e-6);
    // Start and end share x 20. The previous temporary cycle was already added, so neither call
    // may leave or add one.
    m.MakeTempCycle(20, 20, 80, 30, 100, 200);
    EXPECT_FALSE(m.HasTemp());
    EXPECT_FALSE(m.AddTemp());
}

TEST(EasyCycleModel, TheAdjustmentsShiftLinesParallelAndMoveWavesByTheStep)
{
    TEasyCycleModel m = WithCycles({TSingleCycle::CreateLine(CycleBarScale, 0, 10, 100, 150)});
    m.CycleAmplitude(0, +1);
    // Both ends move by the same amount, so the slope of 5 per bar is kept.
    EXPECT_DOUBLE_EQ(m.Cycles[0].Y1, 101);
    EXPECT_DOUBLE_EQ(m.Cycles[0].Y2, 151);
    m.CycleAmplitude(5, +1); // nothing selected there
    History h(FittedPrices(100));
    TEasyCycleModel f = WithCycles({TSingleCycle::CreateFitted(*h.grid, 10, 60, CycleBarScale, nullptr, 25)});
    f.PreciseStep = 0.02;
    const TSingleCycle before = f.Cycles[0];
    f.CyclePhase(0, +1);
    // Later by 0.02 of 25 bars.
    EXPECT_NEAR(f.Cycles[0].ValueAt(true, 30.5), before.ValueAt(true, 30), 1e-9);
    TEasyCycleModel w = WithCycles({TSingleCycle::CreateHarmonic(CycleBarScale, 0, 100, 0, 10, 1.0)});
    w.PreciseStep = 0.01;
    w.CyclePhase(0, -1);
    // One percent of 100 bars is 1 bar, and the negative direction moves the anchor earlier, from
    // 0 to -1.
    EXPECT_DOUBLE_EQ(w.Cycles[0].X1, -1);
    w.CyclePeriod(0, +1);
    EXPECT_NEAR(w.Cycles[0].Period, 101, 1e-9);
    w.CycleAmplitude(0, -1);
    // Each level moves 0.1, one percent of the swing, towards the middle: 0 and 10 become 0.1 and
    // 9.9. Their unchanged sum of 10 shows that the middle stays put.
    EXPECT_NEAR(w.Cycles[0].Y2 - w.Cycles[0].Y1, 9.8, 1e-9);
    EXPECT_NEAR(w.Cycles[0].Y2 + w.Cycles[0].Y1, 10, 1e-9);
}

TEST(EasyCycleModel, ExtendChartScaleWidensTheNamedPriceSlotsToTheComposite)
{
    std::vector<double> closes;
    for (int i = 0; i < 60; ++i)
        closes.push_back(120 + i % 31);
    History h(closes);
    TTime_Set& s = h.Set();
    // Slots 3 and 1 are price slots to be widened, the second one without a range yet. Slot 6 has
    // a name but another style, and its 0 to 100 must survive, since prices have no meaning on
    // that scale.
    s.SlotNames[3] = "Close";
    s.SlotStyle[3] = 1;
    s.SlotNames[7] = "";
    s.SlotNames[6] = "RSI";
    s.SlotStyle[6] = 100;
    s.SlotNames[1] = "High";
    s.SlotStyle[1] = 1;
    s.VisibleMin[3] = 120, s.VisibleMax[3] = 150;
    s.VisibleMin[1] = 0, s.VisibleMax[1] = 0; // unset
    s.SlotMin[3] = 90, s.SlotMax[3] = 160;
    s.VisibleMin[6] = 0, s.VisibleMax[6] = 100;
    const double t0 = s.Bar(1)->Time, t1 = s.Bar(60)->Time;
    TEasyCycleModel m =
        WithCycles({TSingleCycle::CreateHarmonic(CycleTimeScale, t0, t0 + 20 * Day, 100, 200, 1.0)});
    // In bar mode a time axis changes nothing.
    m.ViewMode = CycleBarScale;
    // The axis scale must agree with the view mode; otherwise the call returns false and leaves
    // the ranges untouched.
    EXPECT_FALSE(m.ExtendChartScale(s, CycleTimeScale, t0, t1));
    EXPECT_EQ(s.VisibleMin[3], 120);
    m.ViewMode = CycleTimeScale;
    ASSERT_TRUE(m.ExtendChartScale(s, CycleTimeScale, t0, t1));
    // The 20-day wave runs through several full periods in 60 daily bars, so its extremes 100 and
    // 200 are met. The 0.01 allows for sampling that may just miss a peak.
    EXPECT_NEAR(s.VisibleMin[3], 100, 0.01);
    EXPECT_NEAR(s.VisibleMax[3], 200, 0.01);
    // The unset range 0 to 0 is replaced, not extended; otherwise the minimum would stay at 0.
    EXPECT_NEAR(s.VisibleMin[1], 100, 0.01);
    EXPECT_NEAR(s.VisibleMax[1], 200, 0.01);
    // Ranges only grow: 90 is already below the composite's 100 and stays, while the maximum rises
    // from 160 to 200.
    EXPECT_NEAR(s.SlotMin[3], 90, 1e-12);
    EXPECT_NEAR(s.SlotMax[3], 200, 0.01);
    EXPECT_EQ(s.VisibleMax[6], 100);
    // Nothing ticked: no widening.
    m.Checked.assign(1, false);
    s.VisibleMin[3] = 120, s.VisibleMax[3] = 150;
    // The composite is 1e10 everywhere now, and taking that for a price would ruin the scale.
    EXPECT_FALSE(m.ExtendChartScale(s, CycleTimeScale, t0, t1));
    EXPECT_EQ(s.VisibleMin[3], 120);
    // The bar scale samples the bar-time entries in the period.
    TEasyCycleModel b = WithCycles({TSingleCycle::CreateHarmonic(CycleBarScale, 1, 11, 10, 20, 1.0)});
    b.ViewMode = CycleBarScale;
    ASSERT_TRUE(b.ExtendChartScale(s, CycleBarScale, t0, t1));
    EXPECT_NEAR(s.VisibleMin[3], 10, 1e-9);
}

TEST(EasyCycleModel, TheStrategyCurveHoldsOneValuePerAstroBar)
{
    History h(FittedPrices(40));
    const double t0 = h.Set().Bar(1)->Time;
    TEasyCycleModel m =
        WithCycles({TSingleCycle::CreateHarmonic(CycleTimeScale, t0, t0 + 10 * Day, 100, 110, 1.0)});
    std::vector<float> curve = m.StrategyCurve(*h.grid);
    ASSERT_EQ(static_cast<int>(curve.size()), h.grid->BarCount());
    // Entry 0 is bar 1, the anchor at the top; entry 5 is five days later, half of the 10-day
    // period, at the bottom. The tolerance is wide because the curve is stored as float.
    EXPECT_NEAR(curve[0], 110, 1e-4);
    EXPECT_NEAR(curve[5], 100, 1e-4);
    // Bar mode: positions of the history; none of its cycles here gives empty values.
    m.ViewMode = CycleBarScale;
    curve = m.StrategyCurve(*h.grid);
    // Compared after the same cast, because the curve keeps the empty value as a float.
    EXPECT_EQ(curve[3], static_cast<float>(1e10));
    m.Append(TSingleCycle::CreateHarmonic(CycleBarScale, 1, 11, 10, 20, 1.0));
    curve = m.StrategyCurve(*h.grid);
    // Entry 0 is bar position 1, where the new cycle has its top of 20; entry 5 is position 6,
    // half a period on.
    EXPECT_NEAR(curve[0], 20, 1e-4);
    EXPECT_NEAR(curve[5], 10, 1e-4);
}

TEST(EasyCycleModel, TheElementsSectionKeepsTheCyclesInTheFilesOrder)
{
    const auto folder = testsupport::FreshFolder("easy_cycle_elements");
    const std::string file = (folder / "part.ini").string();
    TEasyCycleModel m = WithCycles({TSingleCycle::CreateHarmonic(CycleTimeScale, A, A + 10 * Day, 1, 2, 1.0),
                                    TSingleCycle::CreateLine(CycleBarScale, 1, 2, 3, 4),
                                    TSingleCycle::CreateTriangle(CycleBarScale, 0, 7, 1, 9)});
    {
        TSpecIniFile ini(file);
        m.SaveElements(ini);
        ini.UpdateFile();
    }
    {
        TSpecIniFile ini(file);
        EXPECT_EQ(ini.ReadInteger("ELEMENTS", "Count", 0), 3);
        EXPECT_EQ(ini.ReadString("ELEMENTS", "E1", ""), m.Cycles[1].ToLine());
        // The file's order is kept even against the sort.
        ini.WriteString("ELEMENTS", "E0", m.Cycles[2].ToLine());
        // The saved order was line, 10-day wave, triangle. Exchanging the first and last entries
        // gives an order that sorting by period would undo.
        ini.WriteString("ELEMENTS", "E2", m.Cycles[0].ToLine());
        ini.UpdateFile();
    }
    TEasyCycleModel r;
    r.LoadElements(TSpecIniFile(file));
    ASSERT_EQ(r.Cycles.size(), 3u);
    // The triangle, with the shortest period, stays first, so loading does not sort as Append
    // does.
    EXPECT_EQ(r.Cycles[0].Kind, CycleTriangle);
    EXPECT_EQ(r.Cycles[1].Kind, CycleHarmonic);
    EXPECT_EQ(r.Cycles[2].Kind, CycleLine);
    EXPECT_EQ(r.Checked, std::vector<bool>({true, true, true}));
    // A missing key is skipped.
    {
        TSpecIniFile ini(file);
        ini.WriteInteger("ELEMENTS", "Count", 5);
        ini.UpdateFile();
    }
    r.LoadElements(TSpecIniFile(file));
    // Keys E3 and E4 do not exist and add no empty cycles. The count of 3 also shows that loading
    // replaces the cycles already in the model instead of adding to them.
    EXPECT_EQ(r.Cycles.size(), 3u);
}

TEST(EasyCycleModel, ALongStrategyCurveSplitIntoPartsIsTheCurveOfOnePass)
{
    gridtest::Grid grid;
    grid.DailyHistory(FittedPrices(50), 30000);
    const double t0 = grid->TimeSet.Bar(1)->Time;
    TEasyCycleModel m =
        WithCycles({TSingleCycle::CreateHarmonic(CycleTimeScale, t0, t0 + 17 * Day, 90, 110, 1.0),
                    TSingleCycle::CreateTriangle(CycleTimeScale, t0, t0 + 5 * Day, 99, 101)});
    // The model has cycles of the time scale only, and the grid runs to 30000 bars although just
    // 50 closes were given.
    const std::vector<float> curve = m.StrategyCurve(*grid);
    ASSERT_EQ(curve.size(), 30000u);
    for (int i = 1; i <= 30000; i += 7)
        ASSERT_EQ(curve[static_cast<std::size_t>(i - 1)],
                  static_cast<float>(m.Composite(grid->TOfIndex(i), 0)))
            << i;
}
