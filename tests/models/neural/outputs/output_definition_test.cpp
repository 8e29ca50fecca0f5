#include "models/neural/outputs/output_definition.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"

#include <gtest/gtest.h>

using namespace seriestest;
using qv::TOutputDefinition;
using qv::TStockEventStruct;

namespace {

// Daily bars with these Opens and Closes.
std::unique_ptr<qv::TTime_Set> Bars(const std::vector<double>& Opens, const std::vector<double>& Closes)
{
    auto s = Series(Day);
    for (std::size_t i = 0; i < Closes.size(); ++i) {
        const double o = Opens[i], c = Closes[i];
        AddBar(*s, At(2020, 1, 1) + static_cast<double>(i) * Day, o, std::max(o, c) + 1, std::min(o, c) - 1,
               c);
    }
    return s;
}

std::vector<std::int32_t> Events(TOutputDefinition d, qv::TTime_Set& s)
{
    TStockEventStruct target(s, d, s.Count());
    EXPECT_TRUE(target.HasEventList());
    return target.EventBars();
}

// "Up" marks a bar whose next close is at least the threshold higher, "Down" at least the threshold
// lower; a threshold of 0 marks the bars that do not fall for "Up" and those that do not rise for
// "Down" (the sign of the threshold does not matter).
TEST(OutputTargets, UpDownPercentFollowsItsDirection)
{
    const std::vector<double> closes = {100, 102, 101, 101, 50, 51, 49};
    auto s = Bars(closes, closes);
    struct Case
    {
        double threshold;
        int direction;
        std::vector<std::int32_t> bars;
    };
    const Case cases[] = {
        {0.02, 0, {0, 4}},                           // +2 % exactly, twice
        {0.02, 1, {3, 5}},                           // -50 %, -3.9 %
        {-0.02, 0, {0, 4}},     {0.0, 0, {0, 2, 4}}, // rises and the flat bar
        {0.0, 1, {1, 2, 3, 5}},                      // falls and the flat bar
        {0.5, 0, {}},           {0.5, 1, {3}},
    };
    for (const Case& c : cases) {
        TOutputDefinition d;
        d.OutKind = 0;
        d.CriticalChange = c.threshold;
        d.ComboBox1ItemIndex = c.direction;
        EXPECT_EQ(Events(d, *s), c.bars) << c.threshold << " " << c.direction;
    }
    TOutputDefinition d;
    TStockEventStruct target(*s, d, s->Count());
    EXPECT_EQ(target.ValueAt(0), 1.0);
    EXPECT_EQ(target.ValueAt(1), 0.0);
    EXPECT_EQ(target.ValueAt(500), 0.0);
}

// "Open and Close" compares within the bar; a bar whose open equals its close falls back to the
// next close.
TEST(OutputTargets, OpenAndCloseFallsBackOnFlatBars)
{
    auto s = Bars({100, 100, 100}, {103, 100, 90});
    TOutputDefinition d;
    d.OutKind = 0;
    d.ComboBox3ItemIndex = 1;
    d.CriticalChange = 0.02;
    EXPECT_EQ(Events(d, *s), std::vector<std::int32_t>{0});
    d.ComboBox1ItemIndex = 1;
    EXPECT_EQ(Events(d, *s), std::vector<std::int32_t>{1}); // 100 -> 90 by the next close
}

qv::TIndicatorDescriptor CloseKind()
{
    qv::TIndicatorDescriptor d;
    d.Kind = 0;
    d.ValueKind = 3;
    return d;
}

// Turning points of the indicator (here the closes): tops, bottoms, all; a plateau counts once,
// where its value differs from the one before and the next different value lies on the same side.
TEST(OutputTargets, TurningPointShapes)
{
    const std::vector<double> closes = {1, 3, 3, 2, 4, 4, 5, 1, 2};
    auto s = Bars(closes, closes);
    struct Case
    {
        int shape;
        std::vector<std::int32_t> bars;
    };
    for (const Case& c : {Case{1, {1, 6}}, Case{2, {3, 7}}, Case{3, {1, 3, 6, 7}}}) {
        TOutputDefinition d;
        d.OutKind = 1;
        d.Indicator = CloseKind();
        d.SpeedButtonDown = {};
        d.SpeedButtonDown[static_cast<std::size_t>(c.shape - 1)] = true;
        EXPECT_EQ(qv::OutputDrawKind(d), 0);
        EXPECT_EQ(Events(d, *s), c.bars) << c.shape;
    }
    TOutputDefinition marks;
    marks.OutKind = 1;
    marks.Indicator = CloseKind();
    marks.SpeedButtonDown = {false, false, false, true, false};
    EXPECT_EQ(qv::OutputDrawKind(marks), 2);
    TStockEventStruct t(*s, marks, s->Count());
    ASSERT_FALSE(t.HasEventList());
    EXPECT_EQ(t.ValueAt(1), 1.0);
    EXPECT_EQ(t.ValueAt(3), -1.0);
    EXPECT_EQ(t.ValueAt(2), 1e10);

    TOutputDefinition wave = marks;
    wave.SpeedButtonDown = {false, false, false, false, true};
    wave.Indicator.ZzMode = 3; // the sign of the line between turning points
    EXPECT_EQ(qv::OutputDrawKind(wave), 1);
    TStockEventStruct w(*s, wave, s->Count());
    EXPECT_EQ(w.ValueAt(1), 1.0); // top
    EXPECT_EQ(w.ValueAt(3), 0.0); // bottom
    EXPECT_EQ(w.ValueAt(6), 1.0);
    EXPECT_EQ(w.ValueAt(0), 1e10); // before the first turning point
}

// "Price Indices": a range that crosses zero is made symmetric, with the null level 0.5; with fewer
// than 51 values the extremes fall outside it.
TEST(OutputTargets, PriceIndicesNormaliseOverTheTrimmedRange)
{
    const std::vector<double> closes = {-5, -3, -1, 0.5, 1, 4};
    auto s = Bars(closes, closes);
    TOutputDefinition d;
    d.OutKind = 2;
    d.Indicator = CloseKind();
    TStockEventStruct t(*s, d, s->Count());
    ASSERT_FALSE(t.HasEventList());
    EXPECT_EQ(t.Definition().RangeLow, -3);
    EXPECT_EQ(t.Definition().RangeHigh, 3);
    EXPECT_EQ(t.Definition().NullLevel, 0.5);
    EXPECT_EQ(t.ValueAt(1), 0.0);
    EXPECT_LT(t.ValueAt(0), 0.0);
    EXPECT_GT(t.ValueAt(5), 1.0);
    EXPECT_NEAR(t.ValueAt(4), 4.0 / 6, 1e-9);

    const std::vector<double> positive = {1, 2, 3, 4, 5};
    auto p = Bars(positive, positive);
    TStockEventStruct q(*p, d, p->Count());
    EXPECT_EQ(q.Definition().NullLevel, 1e10);
    EXPECT_EQ(q.Definition().RangeLow, 2);
    EXPECT_EQ(q.Definition().RangeHigh, 4);
}

} // namespace
