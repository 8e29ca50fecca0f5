// Judging a composite term: the interval correlation, the trading on the curve's turns, the active
// and predictable zones and the colour settings.
#include "core/lists/pair_lists.hpp"
#include "core/random/random.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/composite/colors/composite_colors.hpp"
#include "models/composite/statistics/active_zones.hpp"
#include "models/composite/statistics/interval_correlation.hpp"
#include "models/composite/statistics/trading_simulation.hpp"
#include "prices/series/temp_array.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using gridtest::E;
using gridtest::Grid;

// Values[0] lands at bar 1, because these series count bars from 1. An entry of E goes in as it is
// and makes that bar empty.
qv::TDArray Curve(const std::vector<double>& Values)
{
    qv::TDArray a(1, static_cast<int>(Values.size()));
    for (std::size_t i = 0; i < Values.size(); ++i)
        a.SetValue(static_cast<int>(i) + 1, Values[i]);
    return a;
}

// Reads the whole range from Lo to Hi, so element 0 of the result is bar 1 for the series built
// here. The cast is exact because the expected signals are -1 (buy), 0 and 1 (sell).
std::vector<int> Signals(const qv::TDArray& a)
{
    std::vector<int> v;
    for (int i = a.Lo; i <= a.Hi; ++i)
        v.push_back(static_cast<int>(a.GetValue(i)));
    return v;
}

// The indicator used as the price itself. The interval correlation below depends on it reading the
// closes that DailyHistory was given, since a linear copy of those closes must correlate at 1.
qv::TIndicatorDescriptor Close()
{
    qv::TIndicatorDescriptor d;
    d.Kind = 0;
    d.ValueKind = 3;
    return d;
}

// --- the interval correlation ---

TEST(IntervalCorrelation, CaptionNeedsSixteenPairsAndTwoCycles)
{
    struct Case
    {
        double Value;
        int Pairs;
        double Cycles;
        bool Shown, Positive;
        const char* Caption;
    };
    // The rows sit on both sides of each limit: 16 pairs are enough and 15 are not, while exactly
    // 2 cycles are still too few. Zero is shown but is not positive, and an empty value gives the
    // "not enough info." text however many pairs there are. A value without a minus sign gets a
    // blank in its place, so the captions stay the same width.
    const Case cases[] = {
        {0.0001, 16, 3, true, true, "Correlation= 0.0001"},
        {0, 16, 3, true, false, "Correlation= 0.0000"},
        {-0.5, 16, 3, true, false, "Correlation=-0.5000"},
        {0.5, 15, 3, false, false, "not enough info. (A interval)"},
        {0.5, 16, 2.0, false, false, "not enough info. (A interval)"},
        {E, 40, 3, false, false, "not enough info. (A interval)"},
    };
    for (const Case& c : cases) {
        qv::IntervalCorrelationResult r;
        r.Value = c.Value;
        r.Pairs = c.Pairs;
        // The second argument picks the interval named in the caption: 0 gives "(A interval)"
        // here, and 1 gives "(B interval)" in the next test.
        qv::ShowIntervalCorrelation(r, 0, c.Cycles);
        EXPECT_EQ(r.Shown, c.Shown) << c.Caption;
        EXPECT_EQ(r.Positive, c.Positive) << c.Caption;
        EXPECT_EQ(r.Caption, c.Caption);
        EXPECT_EQ(r.Value, c.Value); // a small cycle count keeps the value
    }
}

TEST(IntervalCorrelation, PairsTheCurveWithThePricesOfTheInterval)
{
    std::vector<double> closes;
    for (int k = 0; k < 40; ++k)
        closes.push_back(100 + (k % 7) * 3 + k * 0.5);
    Grid g;
    g.DailyHistory(closes, 50); // bars 41..50 are the forecast horizon
    std::vector<double> curve(50), target(50, E);
    // The curve is 2 * close - 7 on the 40 price bars, an exact linear image, so its correlation
    // with the close is 1 up to rounding. The horizon bars hold a constant.
    for (int i = 0; i < 50; ++i)
        curve[static_cast<std::size_t>(i)] = i < 40 ? 2 * closes[static_cast<std::size_t>(i)] - 7 : 1;
    // The target has values at bars 1 to 16 only. An interval ending at bar 16 therefore finds 16
    // target points and one ending at bar 15 finds 15, which is the step where EnoughTargetPoints
    // changes.
    for (int i = 0; i < 16; ++i)
        target[static_cast<std::size_t>(i)] = 1;
    curve[4] = E; // counted, but not correlated
    const qv::TDArray termCurve = Curve(curve), targetSeries = Curve(target);
    // "A" over 1..16: the close itself gives a correlation of 1
    auto r = qv::CalcIntervalCorrelation(*g, termCurve, targetSeries, Close(), 0, 16, 30, 3);
    EXPECT_EQ(r.Pairs, 16);
    EXPECT_NEAR(r.Value, 1, 1e-12);
    EXPECT_EQ(r.Caption, "Correlation= 1.0000");
    EXPECT_TRUE(r.EnoughTargetPoints);
    // After the descriptor come the interval, the LBC bar and the test border. Moving the LBC from
    // 16 to 15 takes away one pair and one target point, and both minimums fail together.
    r = qv::CalcIntervalCorrelation(*g, termCurve, targetSeries, Close(), 0, 15, 30, 3);
    EXPECT_EQ(r.Pairs, 15);
    EXPECT_EQ(r.Caption, "not enough info. (A interval)");
    EXPECT_FALSE(r.EnoughTargetPoints);
    // "B+C" from bar 30: the horizon beyond three bar periods adds no pair
    r = qv::CalcIntervalCorrelation(*g, termCurve, targetSeries, Close(), 4, 30, 35, 3);
    // Bars 30 to 40 count at both ends, which is 11 pairs, and the two near horizon bars make 13.
    EXPECT_EQ(r.Pairs, 13); // 30..40 and the two horizon bars within three bar periods of the last price
    // "B" with the LBC after the test border: no pair
    r = qv::CalcIntervalCorrelation(*g, termCurve, targetSeries, Close(), 1, 30, 20, 3);
    EXPECT_EQ(r.Pairs, 0);
    // Without pairs the value is empty, not 0, so it can't be mistaken for a correlation that was
    // really calculated as zero.
    EXPECT_EQ(r.Value, E);
    EXPECT_FALSE(r.EnoughTargetPoints);
    EXPECT_EQ(r.Caption, "not enough info. (B interval)");
}

// With true the descriptor keeps the target's kind. With false it becomes kind 3: the 40 passed in
// appears in both RpoWin2 and RpoWin3, and RpoField holds the 3 that Close() has as its ValueKind,
// while ValueKind itself is 0.
TEST(IntervalCorrelation, OnlyIndexItselfUsesTheTarget)
{
    const qv::TIndicatorDescriptor target = Close();
    EXPECT_EQ(qv::CorrelationDescriptor(true, target, 40).Kind, 0);
    const qv::TIndicatorDescriptor rpo = qv::CorrelationDescriptor(false, target, 40);
    EXPECT_EQ(rpo.Kind, 3);
    EXPECT_EQ(rpo.RpoWin1, 1);
    EXPECT_EQ(rpo.RpoWin2, 40);
    EXPECT_EQ(rpo.RpoWin3, 40);
    EXPECT_EQ(rpo.RpoMethod, 1);
    EXPECT_EQ(rpo.RpoField, 3);
    EXPECT_EQ(rpo.ValueKind, 0);
}

// --- the trading simulation ---

qv::TradingSettings Range(int First, int Last, double Swing = 30, double Spread = 0)
{
    // Enabled is left at its default, and the summary test relies on that default being on. A
    // Spread of 0 turns the spread filter off, so tests that leave it out see the swing rule
    // alone.
    qv::TradingSettings s;
    s.FirstBar = First;
    s.LastBar = Last;
    s.SwingPercent = Swing;
    s.MinSpreadPercent = Spread;
    return s;
}

TEST(TradingSimulation, SwingThresholdAndTheEnds)
{
    // Swing 30 % of -2..+2 is 1.2: a fall of 1.25 from the high at bar 3 makes bar 4 a low, 1.15 does not.
    Grid g;
    // Flat prices are enough here: with no spread filter the signals come from the curve's turns
    // alone.
    g.DailyHistory(std::vector<double>(8, 100));
    const std::vector<int> full = {0, -1, 1, -1, 1, 0, 0, 0}; // the last buy (bar 6) is cleared
    EXPECT_EQ(Signals(qv::MakeTradeSignals(*g, Curve({0, -2, 2, 0.75, 2.0, -2, 0, 0}), Range(1, 8))), full);
    // In this curve bar 4 is 0.85, only 1.15 below the high, so neither bar 4 nor the return to
    // 2.0 at bar 5 is a turn. The sell at bar 3 stays, and the low at bar 6 is again a last buy
    // with no sell after it.
    const std::vector<int> shallow = {0, -1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(Signals(qv::MakeTradeSignals(*g, Curve({0, -2, 2, 0.85, 2.0, -2, 0, 0}), Range(1, 8))),
              shallow);
    // a buy on the range's first bar stays
    EXPECT_EQ(Signals(qv::MakeTradeSignals(*g, Curve({-2, 2, 0, 0}), Range(1, 4)))[0], -1);
}

TEST(TradingSimulation, SpreadFilterAndSellsOnTheHighs)
{
    // The curve's highs and the price's highs differ on purpose. Before bar 6 the curve peaks at
    // bar 3 (2 against 1.5 at bar 5), while the price peaks at bar 5 (110 against 103), so the
    // test shows which of the two places the sell.
    const std::vector<double> curve = {0, -2, 2, 0, 1.5, -2, 1, -1, 0};
    Grid g;
    // Buying at 100 on bar 2 and selling at 103 on bar 3 gains 3 %, less than the 5 % asked for.
    // Up to 110 on bar 5 it is 10 %, so a trade survives between the buys, and 90 to 100 on bars 6
    // and 7 passes as well.
    g.DailyHistory({100, 100, 103, 102, 110, 90, 100, 100, 100});
    // no filter: every turn
    EXPECT_EQ(Signals(qv::MakeTradeSignals(*g, Curve(curve), Range(1, 9))),
              (std::vector<int>{0, -1, 1, -1, 1, -1, 1, 0, 0}));
    // 5 %: the sell at 103 and the buy after it go; between the buys at bars 2 and 6 the sell moves
    // to the curve's high at bar 3
    EXPECT_EQ(Signals(qv::MakeTradeSignals(*g, Curve(curve), Range(1, 9, 30, 5))),
              (std::vector<int>{0, -1, 1, 0, 0, -1, 1, 0, 0}));
}

TEST(TradingSimulation, SummaryOfOneGain)
{
    Grid g;
    g.DailyHistory({100, 100, 110, 110, 110});
    qv::TradingResult r;
    qv::RunTradingSimulation(*g, Curve({0, -2, 2, 0, 0}), Range(1, 5), r);
    EXPECT_EQ(Signals(r.Signals), (std::vector<int>{0, -1, 1, 0, 0}));
    // Profit is the final capital from a start of 100, not the gain: buying at 100 and selling at
    // 110 leaves 110, which the summary prints as 10.00 %.
    EXPECT_DOUBLE_EQ(r.Profit, 110);
    // The control characters are joined on as separate chars for two reasons. A hexadecimal escape
    // would swallow the digits that follow it in one literal, and a zero byte inside a literal
    // would end the string when it is built from a pointer.
    const std::string begin = std::string("Profit=") + '\x02' + "10.00" + '\0' + "%  (B/H=";
    const std::string end = std::string(" ") + '\x02' + "1(100.0%) gains" + " " + '\x01' + "0 losses";
    // Both substr calls need this length: on a shorter summary the second start position would
    // wrap below zero and throw. The buy-and-hold figure between the two parts is not compared.
    ASSERT_GE(r.Summary.size(), begin.size() + end.size());
    EXPECT_EQ(r.Summary.substr(0, begin.size()), begin);
    EXPECT_EQ(r.Summary.substr(r.Summary.size() - end.size()), end);
    EXPECT_TRUE(r.ProfitPicture);
    EXPECT_FALSE(r.LossPicture);
    EXPECT_EQ(r.List.size(), 2u);
    // unticked: the summary goes, the marks stay
    qv::TradingSettings off = Range(1, 5);
    off.Enabled = false;
    // The same result object is passed again, so this also shows that a run clears the summary and
    // picture flags left by the one before.
    qv::RunTradingSimulation(*g, Curve({0, -2, 2, 0, 0}), off, r);
    EXPECT_TRUE(r.Summary.empty());
    EXPECT_FALSE(r.ProfitPicture || r.LossPicture);
    EXPECT_EQ(Signals(r.Signals), (std::vector<int>{0, -1, 1, 0, 0}));
    // a range of two bars trades nothing
    qv::RunTradingSimulation(*g, Curve({-2, 2, 0, 0, 0}), Range(1, 2), r);
    // Here 0 means that nothing was simulated; it is not a capital of 100 that stayed unchanged.
    EXPECT_EQ(r.Profit, 0);
    EXPECT_TRUE(r.Summary.empty());
    EXPECT_FALSE(r.ProfitPicture || r.LossPicture);
}

TEST(TradingSimulation, SignedValues)
{
    EXPECT_EQ(qv::SignedValueText(10), std::string("\x02") + "10.00" + '\0');
    // Zero takes the same leading mark as a loss, so only a value above zero counts as a gain. The
    // closing zero byte is part of the text and its length.
    EXPECT_EQ(qv::SignedValueText(0), std::string("\x01") + "0.00" + '\0');
    EXPECT_EQ(qv::SignedValueText(-2.5), std::string("\x01") + "-2.50" + '\0');
}

// --- the active zones ---

struct Events
{
    // Event positions for the zone tests. In points at the lists of this same object, so a copied
    // Events would still read the lists of the original: build each one in place.
    qv::TOrvuDoubleList Up, Down;
    // There is room for 30 groups, and AddControlUp indexes them unchecked, so Groups must not
    // exceed 30.
    std::vector<qv::TOrvuDoubleList> ControlUp = std::vector<qv::TOrvuDoubleList>(30),
                                     ControlDown = std::vector<qv::TOrvuDoubleList>(30);
    qv::ActiveZoneInput In;

    Events(int Groups, bool Circular = false)
    {
        In.Up = &Up;
        In.Down = &Down;
        In.ControlUp = &ControlUp;
        In.ControlDown = &ControlDown;
        In.ControlGroupCount = Groups;
        In.Circular = Circular;
    }
    void AddUp(int Count, double At)
    {
        for (int k = 0; k < Count; ++k)
            Up.Add(At);
    }
    // Every group gets Count up events at At.
    void AddControlUp(int Count, double At)
    {
        // Only the groups in use are filled. With the same events in each group, the control mean
        // is simply Count, which keeps the expected chi squares easy to work out.
        for (int g = 0; g < In.ControlGroupCount; ++g)
            for (int k = 0; k < Count; ++k)
                ControlUp[static_cast<std::size_t>(g)].Add(At);
    }
};

TEST(ActiveZones, SignedChiSquareOfAWindow)
{
    Events e(20);
    e.AddUp(25, 10);
    e.AddUp(3, 200); // outside the window
    e.AddControlUp(10, 15);
    double up = 0, down = 0;
    e.In.MinSampleSize = 20;
    qv::ChiSquareInWindow(e.In, 0, 30, up, down);
    // 25 events against a control mean of 10 give (25 - 10)^2 / 10 = 22.5. The control figure is
    // the mean per group, not the 200 events of all 20 groups.
    EXPECT_DOUBLE_EQ(up, 22.5);
    EXPECT_EQ(down, 0); // no events, no controls
    e.In.MinSampleSize = 30;
    qv::ChiSquareInWindow(e.In, 0, 30, up, down);
    // 25 events are below a minimum of 30, so the result is 0 and not a weak value.
    EXPECT_EQ(up, 0);
    // fewer events than the controls: negative
    Events few(20);
    few.AddUp(6, 10);
    few.AddControlUp(10, 15);
    few.In.MinSampleSize = 5;
    qv::ChiSquareInWindow(few.In, 0, 30, up, down);
    // (6 - 10)^2 / 10 = 1.6. The sign is added afterwards to tell a shortage of events from a
    // surplus, as the square alone can't.
    EXPECT_DOUBLE_EQ(up, -1.6);
}

TEST(ActiveZones, CircularWindowAtZeroWraps)
{
    Events e(1, true);
    e.In.Circle = 180; // H = 2
    e.AddUp(1, 179.5);
    e.AddUp(1, 5);
    e.AddUp(1, 100);
    double o = 0, c = 0;
    // On a circle of 180, position 179.5 is the same as -0.5 and falls inside -10..10, so it
    // counts along with 5. Without the circle only 5 lies inside.
    qv::CountInWindow(e.In, 1, -10, 10, o, c);
    EXPECT_EQ(o, 2);
    Events linear(1);
    linear.AddUp(1, 179.5);
    linear.AddUp(1, 5);
    qv::CountInWindow(linear.In, 1, -10, 10, o, c);
    EXPECT_EQ(o, 1);
}

TEST(ActiveZones, StatisticsOfAnInterval)
{
    // 99.9999, which one decimal prints as 100.0.
    const double p = (1 - 0.000001) * 100;
    EXPECT_EQ(qv::ZoneStatisticsText(1, 6, 1, 25, p, 2.5), "(6, 1 contol,chi sq.=25.0, p=100.0)");
    // 5 events against 1 control have a chi square of (5 - 1)^2 / 1 = 16, and that still gets only
    // "(supposedly)". The figures are printed for 6 events with 25. The first argument picks the
    // wording, and 0 writes nothing even for a strong interval.
    EXPECT_EQ(qv::ZoneStatisticsText(1, 5, 1, 16, p, 2.5), "(supposedly)");
    EXPECT_EQ(qv::ZoneStatisticsText(1, 12, 10, 0.4, 47, 2.5), "(supposedly)");
    EXPECT_EQ(qv::ZoneStatisticsText(2, 6, 1, 25, p, 2.5),
              "(6 points inside, 1 contol group, chi sq.=25.0, probab=100.0)");
    EXPECT_EQ(qv::ZoneStatisticsText(0, 6, 1, 25, p, 2.5), "");
    // the counts behind it
    Events e(20);
    e.AddUp(6, 100);
    e.AddControlUp(1, 100);
    int o = 0, c = 0;
    double chi = 0, prob = 0;
    qv::ZoneChiSquare(e.In, 1, 90, 110, o, c, chi, prob);
    EXPECT_EQ(o, 6);
    // The 20 groups hold 20 control events together; the count reported is the mean of one group.
    EXPECT_EQ(c, 1);
    EXPECT_DOUBLE_EQ(chi, 25);
    EXPECT_NEAR(prob, 99.9999, 1e-9);
}

TEST(ActiveZones, ParagraphOfTheTopTurningPoints)
{
    Events e(20, true);
    e.AddUp(40, 100);
    e.AddControlUp(1, 100);
    // The second control position has no events of its own, so it must not produce an interval.
    e.AddControlUp(1, 250);
    e.In.MinSampleSize = 5;
    e.In.ReportMode = 1;
    e.In.Kind = qv::ActiveZoneKind::TurningPoints;
    e.In.ResultBins = 151; // accuracy 1
    qv::TDistribution up, down;
    up.SetRange(0, 360);
    down.SetRange(0, 360);
    const qv::ActiveZoneResult r = qv::BuildActiveZones(e.In, up, down);
    EXPECT_TRUE(r.Present);
    const std::string head = "The <b>top turning point</b> happen more often in these intervals:<br>";
    ASSERT_EQ(r.Text.substr(0, head.size()), head);
    // one interval around 100 degrees, from Gemini to Leo in zodiac positions, with its statistics
    const std::string line = r.Text.substr(head.size());
    // The first break is also the last four characters, which proves that there is exactly one
    // interval.
    EXPECT_EQ(line.find("<br>"), line.size() - 4) << line;
    EXPECT_NE(line.find(" GEM - "), std::string::npos) << line;
    // 40 events against a control mean of 1 give (40 - 1)^2 / 1 = 1521. The 100 degrees lie in
    // Cancer, so an interval that runs from Gemini to Leo encloses them.
    const std::string stats = " LEO(40, 1 contol,chi sq.=1521.0, p=100.0)<br>";
    EXPECT_EQ(line.substr(line.size() - stats.size()), stats) << line;
    EXPECT_EQ(r.Text.substr(r.Text.size() - 4), "<br>");
    EXPECT_EQ(r.Text.find("bottom"), std::string::npos);
    // "None" and no events: nothing
    Events none(20, true);
    qv::TDistribution up2, down2;
    up2.SetRange(0, 360);
    down2.SetRange(0, 360);
    const qv::ActiveZoneResult empty = qv::BuildActiveZones(none.In, up2, down2);
    EXPECT_FALSE(empty.Present);
    EXPECT_TRUE(empty.Text.empty());
}

TEST(ActiveZones, FundamentalsAndTheControlGroups)
{
    Grid g(20);
    g.DailyHistory(std::vector<double>(20, 100));
    qv::TTempArray f(120);
    // Every bar starts empty, index 0 included, so that only the four values set below can count
    // as events.
    for (int i = 0; i <= 120; ++i)
        f[i] = E;
    f[3] = 2;
    f[5] = -1;
    f[6] = 0;  // counted, no mark
    f[15] = 4; // after the LBC
    qv::ActiveZoneMarking m;
    m.Kind = qv::ActiveZoneKind::Fundamentals;
    m.LBCBar = 10;
    m.ControlGroups = 3;
    m.Fundamentals = &f;
    std::vector<std::int32_t> marks;
    std::vector<std::vector<std::int32_t>> controls;
    qv::SetRandSeed(7);
    // The return value counts events, not marks: bars 3, 5 and 6 make 3, though the zero at bar 6
    // leaves no mark. Marks follow the sign of the value, and index 0 is unused, hence 21 entries
    // for 20 bars.
    EXPECT_EQ(qv::MarkActiveZoneEvents(*g, m, marks, controls), 3);
    ASSERT_EQ(marks.size(), 21u);
    EXPECT_EQ(marks[3], 1);
    EXPECT_EQ(marks[5], -1);
    EXPECT_EQ(marks[6], 0);
    EXPECT_EQ(marks[15], 0);
    int placed = 0;
    for (int grp = 0; grp < 3; ++grp)
        for (int b = 0; b < 21; ++b) {
            const int v = controls[static_cast<std::size_t>(grp)][static_cast<std::size_t>(b)];
            if (v != 0) {
                ++placed;
                EXPECT_TRUE(b >= 1 && b <= 10) << b;
            }
        }
    // The bounds amount to one or two marks for each of the three groups, matching the two real
    // marks. Random positions may coincide, so the exact number is not fixed.
    EXPECT_GE(placed, 3);
    EXPECT_LE(placed, 6);
    // a fixed seed repeats the groups
    const auto first = controls;
    // The seed is set again because the first call has already used up random numbers. The copy
    // above is needed since the call overwrites controls.
    qv::SetRandSeed(7);
    qv::MarkActiveZoneEvents(*g, m, marks, controls);
    EXPECT_EQ(controls, first);
    // "None" marks nothing
    m.Kind = qv::ActiveZoneKind::None;
    // marks still holds the earlier run's values on entry, so the loop below checks that they are
    // wiped as well.
    EXPECT_EQ(qv::MarkActiveZoneEvents(*g, m, marks, controls), 0);
    for (int v : marks)
        EXPECT_EQ(v, 0);
}

TEST(ActiveZones, TurningPointsOfTheIndicator)
{
    Grid g;
    g.DailyHistory({1, 3, 2, 4, 1, 5, 5, 2, 6, 1});
    qv::ActiveZoneMarking m;
    m.Kind = qv::ActiveZoneKind::TurningPoints;
    m.Indicator = Close();
    m.LBCBar = 8; // the turn at bar 9 lies after the LBC
    m.ControlGroups = 0;
    std::vector<std::int32_t> marks;
    std::vector<std::vector<std::int32_t>> controls;
    // The turns are bars 2, 3, 4, 5, 6 and 8. The low at bar 8 lies on the LBC itself and still
    // counts, although only the rise to bar 9 reveals it.
    EXPECT_EQ(qv::MarkActiveZoneEvents(*g, m, marks, controls), 6);
    // a flat top (bars 6 and 7) is one peak, at its first bar
    EXPECT_EQ(marks, (std::vector<std::int32_t>{0, 0, 1, -1, 1, -1, 1, 0, -1, 0, 0}));
}

// --- the predictable zones ---

qv::ZoneDistributionList Zones(int Count, int Bins, double (*Shape)(int Zone, int Bin))
{
    // Builds one distribution per interval from a shape function. ResultCount takes the last bin's
    // index, not the number of bins, and filling with the empty value first leaves the array
    // beyond the bins empty. Shape is a plain function pointer, so lambdas passed here can't
    // capture anything.
    qv::ZoneDistributionList list;
    for (int z = 0; z < Count; ++z) {
        auto d = std::make_unique<qv::ZoneDistribution>();
        d->Distribution.SetRange(0, 360);
        d->Distribution.ResultCount = Bins - 1;
        d->Distribution.Result.fill(E);
        for (int b = 0; b < Bins; ++b)
            d->Distribution.Result[static_cast<std::size_t>(b)] = Shape(z, b);
        list.push_back(std::move(d));
    }
    return list;
}

double Wave(int Zone, int Bin)
{
    // The small ripple grows with the interval's number, so the curves agree closely without being
    // identical. Interval 0 is the pure sine.
    return std::sin(Bin * 0.05) + 0.01 * Zone * (Bin % 3);
}

double Opposed(int Zone, int Bin)
{
    // Interval 2 is the exact negative of interval 0, a correlation of -1, so two of the three
    // pairs disagree.
    return Zone == 2 ? -Wave(0, Bin) : Wave(Zone, Bin);
}

TEST(PredictableZones, AgreementOfTheSplitIntervals)
{
    // Three agreeing intervals: every window is predictable, with the sum of its three correlations.
    const auto agree = Zones(3, 151, Wave);
    double v = 0;
    EXPECT_TRUE(qv::IsRangePredictable(agree, 3, 0, 18, v));
    // the sum of the pair list's correlations, bit for bit
    double expected = 0;
    // The pairs are added in the order (0,1), (0,2), (1,2) over bins 0 to 18, both ends included.
    // Since the comparison is exact, a different order of summation could already change the last
    // bits.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            qv::TOrvuDoubleAndDoubleList pairs;
            for (int b = 0; b <= 18; ++b)
                pairs.Add(Wave(i, b), Wave(j, b), 0);
            expected += pairs.Correlation(0);
        }
    EXPECT_EQ(v, expected);
    EXPECT_GT(v, 2.9);
    // an empty bin in one interval leaves it out of its pairs only
    const auto holed =
        Zones(3, 151, [](int Zone, int Bin) { return Zone == 1 && Bin == 5 ? E : Wave(Zone, Bin); });
    double withHole = 0;
    EXPECT_TRUE(qv::IsRangePredictable(holed, 3, 0, 18, withHole));
    expected = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            qv::TOrvuDoubleAndDoubleList pairs;
            // The empty bin is passed on as it is, so leaving it out is the pair list's work in
            // the expected value too.
            for (int b = 0; b <= 18; ++b)
                pairs.Add(
                    holed[static_cast<std::size_t>(i)]->Distribution.Result[static_cast<std::size_t>(b)],
                    holed[static_cast<std::size_t>(j)]->Distribution.Result[static_cast<std::size_t>(b)], 0);
            expected += pairs.Correlation(0);
        }
    EXPECT_EQ(withHole, expected);
    const auto pz = qv::BuildPredictableZones(agree, 3, 151, 0, 360, qv::ZoneValueStyle::Angle, 1);
    // The mask has two entries more than the 151 bins, and the first of these, at 151, stays
    // empty.
    EXPECT_EQ(pz.Mask.Count(), 153);
    EXPECT_FALSE(qv::IsEmptyValue(pz.Mask.GetItem(0)));
    EXPECT_TRUE(qv::IsEmptyValue(pz.Mask.GetItem(151)));
    EXPECT_FALSE(pz.Text.empty());
    EXPECT_EQ(pz.Text.find("<br>"), std::string::npos); // one run
    // one pair below 0.1: no zone anywhere
    const auto opposed = Zones(3, 151, Opposed);
    EXPECT_FALSE(qv::IsRangePredictable(opposed, 3, 0, 18, v));
    const auto none = qv::BuildPredictableZones(opposed, 3, 151, 0, 360, qv::ZoneValueStyle::Angle, 1);
    for (int i = 0; i < none.Mask.Count(); ++i)
        EXPECT_TRUE(qv::IsEmptyValue(none.Mask.GetItem(i)));
    EXPECT_TRUE(none.Text.empty());
    // one interval: true with nothing to add
    EXPECT_TRUE(qv::IsRangePredictable(agree, 1, 0, 18, v));
    // With one interval there are no pairs to contradict each other. The output is set to 0 and
    // does not keep the value of the previous call.
    EXPECT_EQ(v, 0);
}

TEST(PredictableZones, RunsOfTheMaskAreTheText)
{
    // The third interval follows the others on the lower bins and opposes them on the upper ones:
    // only windows wholly in the lower part agree.
    const auto zones = Zones(3, 151, [](int Zone, int Bin) {
        // A wave is about 21 bins long, so turning the sign over reverses the shape within a short
        // stretch. The tiny ripple only keeps the intervals from being equal.
        const double w = std::sin(Bin * 0.3);
        return Zone == 2 && Bin > 75 ? -w : w + 0.001 * Zone * (Bin % 2);
    });
    const auto pz = qv::BuildPredictableZones(zones, 3, 151, 0, 360, qv::ZoneValueStyle::Angle, 1);
    EXPECT_FALSE(qv::IsEmptyValue(pz.Mask.GetItem(0)));
    EXPECT_TRUE(qv::IsEmptyValue(pz.Mask.GetItem(140)));
    ASSERT_FALSE(pz.Text.empty());
    EXPECT_EQ(pz.Text.find("<br>"), std::string::npos);
    // Searching backwards from position 0 tests whether the text starts with this, so the run must
    // begin at the first bin.
    EXPECT_EQ(pz.Text.rfind(qv::ZoneValueText(qv::ZoneValueStyle::Angle, 0) + " - ", 0), 0u) << pz.Text;
    // two agreeing stretches give two lines
    const auto two = Zones(3, 151, [](int Zone, int Bin) {
        const double w = std::sin(Bin * 0.3);
        // Only bins 51 to 99 are opposed, which leaves an agreeing stretch on each side.
        return Zone == 2 && Bin > 50 && Bin < 100 ? -w : w + 0.001 * Zone * (Bin % 2);
    });
    const auto pz2 = qv::BuildPredictableZones(two, 3, 151, 0, 360, qv::ZoneValueStyle::Angle, 1);
    const std::size_t br = pz2.Text.find("<br>");
    // This must stop the test on failure: the next search starts at br + 4, and npos + 4 would
    // wrap round to a small position. Breaks stand between the lines only, so two lines have one.
    ASSERT_NE(br, std::string::npos) << pz2.Text;
    EXPECT_EQ(pz2.Text.find("<br>", br + 4), std::string::npos);
}

TEST(PredictableZones, TenIntervalsCountTheSigns)
{
    // 45 positive pairs: |chi(45, 22)| = 23^2 / 22
    const auto agree = Zones(10, 151, Wave);
    double v = 0;
    EXPECT_TRUE(qv::IsRangePredictable(agree, 10, 0, 18, v));
    // From ten intervals the output is this chi square of the signs and not a sum of correlations.
    // Half of the 45 pairs is 22 in whole numbers.
    EXPECT_DOUBLE_EQ(v, 23.0 * 23.0 / 22.0);
    // two of ten opposed: 29 positive, 16 negative pairs: (29 - 22)^2 / 22 = 2.2 is too little
    const auto mixed =
        Zones(10, 151, [](int Zone, int Bin) { return Zone < 2 ? -Wave(0, Bin) : Wave(0, Bin); });
    EXPECT_FALSE(qv::IsRangePredictable(mixed, 10, 0, 18, v));
    // The positive pairs are 1 among the two opposed intervals and 28 among the other eight; the 2
    // * 8 mixed pairs are negative. The output is filled in even when the answer is false.
    EXPECT_DOUBLE_EQ(v, 49.0 / 22.0);
}

TEST(PredictableZones, PartsGiveTheSameMask)
{
    const auto zones =
        Zones(12, 301, [](int Zone, int Bin) { return std::sin(Bin * 0.03 * (1 + Zone % 3)); });
    const auto one = qv::BuildPredictableZones(zones, 12, 301, 0, 360, qv::ZoneValueStyle::Zodiac, 1);
    // 301 bins don't divide evenly by 2 but do by 7, so both uneven and even parts are covered.
    // The comparison is exact: windows that cross a border between parts must give the same values
    // as in a single pass.
    for (const int parts : {2, 7}) {
        const auto many =
            qv::BuildPredictableZones(zones, 12, 301, 0, 360, qv::ZoneValueStyle::Zodiac, parts);
        ASSERT_EQ(many.Mask.Count(), one.Mask.Count());
        for (int i = 0; i < one.Mask.Count(); ++i)
            EXPECT_EQ(many.Mask.GetItem(i), one.Mask.GetItem(i)) << parts << " parts, bin " << i;
        EXPECT_EQ(many.Text, one.Text);
    }
    EXPECT_LE(one.Text.size(), 255u);
}

// --- the colour settings ---

TEST(CompositeColors, FileHoldsTheElevenKeysInOrder)
{
    testsupport::ScratchFolder dir;
    // The colours are shared by the whole program, so each test sets its starting point and does
    // not rely on the order of the tests.
    qv::RestoreDefaultCompositeColors();
    qv::WriteCompositeColors(dir / "CompositeIni.ini");
    const std::vector<std::string> expected = {"[COLORS]",
                                               "Composite_Min_Hot_Color=7798903",
                                               "Composite_Max_Hot_Color=16716031",
                                               "Composite_Min_Cold_Color=29440",
                                               "Composite_Max_Cold_Color=65280",
                                               "SpecPoints_Top_Color=255",
                                               "SpecPoints_Bottom_Color=16711680",
                                               "SpecPoints_Cluseting_Probab_High=6645503",
                                               "SpecPoints_Cluseting_Probab_Low=16737894",
                                               "Predictable_Zones_Low=16777215",
                                               "Predictable_Zones_High=255",
                                               "Predictable_Zones_Inactive_Zones=12632256"};
    EXPECT_EQ(testsupport::ReadLines(dir / "CompositeIni.ini"), expected);
}

TEST(CompositeColors, HexadecimalReadsAndMissingKeysKeep)
{
    testsupport::ScratchFolder dir;
    qv::RestoreDefaultCompositeColors();
    // A value that is no default, so that a key left alone can be told from one reset to its
    // default.
    qv::CompositeColors()[qv::InactiveZonesColor] = 4242;
    testsupport::WriteBytes(dir / "CompositeIni.ini", "[COLORS]\nComposite_Min_Hot_Color=$FF\n"
                                                      "Composite_Max_Hot_Color=0xFF\n"
                                                      "SpecPoints_Top_Color=red\n");
    qv::ReadCompositeColors(dir / "CompositeIni.ini");
    EXPECT_EQ(qv::CompositeColors()[qv::MinHotColor], 255);
    EXPECT_EQ(qv::CompositeColors()[qv::MaxHotColor], 255);
    EXPECT_EQ(qv::CompositeColors()[qv::TopPointColor], 255);       // unreadable: kept
    EXPECT_EQ(qv::CompositeColors()[qv::InactiveZonesColor], 4242); // missing: kept
    qv::WriteCompositeColors(dir / "CompositeIni.ini");
    const auto lines = testsupport::ReadLines(dir / "CompositeIni.ini");
    ASSERT_GE(lines.size(), 3u);
    // Both hexadecimal forms come back as decimal, so writing the file brings hand-edited values
    // into one form.
    EXPECT_EQ(lines[1], "Composite_Min_Hot_Color=255");
    EXPECT_EQ(lines[2], "Composite_Max_Hot_Color=255");
    // a missing file changes nothing
    qv::ReadCompositeColors(dir / "none.ini");
    EXPECT_EQ(qv::CompositeColors()[qv::InactiveZonesColor], 4242);
    // Puts the shared colours back, so the changes made here don't reach later tests in the same
    // process.
    qv::RestoreDefaultCompositeColors();
}

TEST(CompositeColors, RestoreDefaultRecoloursTheDistributions)
{
    qv::CompositeColors()[qv::MinHotColor] = 1;
    qv::CompositeColors()[qv::ClusteringHighColor] = 2;
    qv::RestoreDefaultCompositeColors();
    EXPECT_EQ(qv::CompositeColors(), qv::DefaultCompositeColors());
    qv::TDistribution term, up, down;
    up.Color1 = 5;
    // A term takes the hot pair and then the cold pair, minimum before maximum. The clustering
    // call sets Color2 to the high and Color3 to the low probability colour and leaves Color1 to
    // its owner, which is why up gets a 5 beforehand.
    qv::ApplyCompositeTermColors(&term);
    qv::ApplyCompositeClusteringColors(&up, &down);
    EXPECT_EQ(term.Color1, 7798903);
    EXPECT_EQ(term.Color2, 16716031);
    EXPECT_EQ(term.Color3, 29440);
    EXPECT_EQ(term.Color4, 65280);
    EXPECT_EQ(up.Color1, 5); // kept
    EXPECT_EQ(up.Color2, 6645503);
    EXPECT_EQ(up.Color3, 16737894);
    EXPECT_EQ(down.Color2, 6645503);
}

} // namespace
