/*
 * Checks how turning points are listed from a zigzag line or from a price series, how their moon
 * phases are classed, and how ratios between neighbouring swings are measured, forecast and put
 * into words. Line and Days build one-based inputs for BuildFromLine; Points skips the building
 * and fills a list by hand, so the ratio tests rest on chosen prices and days. Row takes a
 * standard proportion and overrides its kind and waves. E stands for a missing value, both as a
 * gap in the input and as the answer where no ratio can be formed.
 */
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "models/marketstat/zigzag/turn_points.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace qv;

namespace {

constexpr double E = EmptyValue;

// The vector counts from 0 and TTempArray from 1, so Values[0] becomes bar 1.
TTempArray Line(const std::vector<double>& Values)
{
    TTempArray a(static_cast<int>(Values.size()));
    for (int i = 1; i <= a.Count(); ++i)
        a[i] = Values[static_cast<std::size_t>(i - 1)];
    return a;
}

TTempArray Days(int N)
{
    TTempArray a(N);
    for (int i = 1; i <= N; ++i)
        a[i] = 70.0 + i * OneDayJC;
    return a;
}

// Turning points at the prices and days given, alternating from a bottom.
TTurnPoint_Info_List Points(const std::vector<double>& Prices, const std::vector<double>& DaysAt)
{
    TTurnPoint_Info_List l;
    for (std::size_t k = 0; k < Prices.size(); ++k) {
        auto p = std::make_unique<TTurnPoint_Info>();
        // The point with sequence number k sits at bar 10 * (k + 1), which lets a test tell a bar
        // index from a sequence number.
        p->BarIndex = static_cast<int>(10 * (k + 1));
        p->Price = Prices[k];
        p->Time = 70.0 + DaysAt[k] * OneDayJC;
        p->TopBottom = k % 2 == 0 ? -1 : 1;
        p->SeqNo = static_cast<int>(k);
        // Overwritten on each pass, so after the loop these two describe the last point.
        l.LastTopBottom = p->TopBottom;
        l.LastIndex = p->SeqNo;
        l.Items.push_back(std::move(p));
    }
    return l;
}

// Index counts from 1. The row is copied, so changing Kind and Waves leaves the shared
// StandardProportions as it was.
TProportion_Def Row(int Index, int Kind, int Waves = 1)
{
    TProportion_Def d = StandardProportions[static_cast<std::size_t>(Index - 1)];
    d.Kind = Kind;
    d.Waves = Waves;
    return d;
}

} // namespace

TEST(TurningPoints, ListedWhereTheLineTurnsAndFlatsAreBridged)
{
    // Bar 3 is a top (110, 120, 115). The flat at bars 5 and 6 is one bottom, placed on its first
    // bar, because the next different value is 130. Bar 9 holds the last value, 120, since bar 10
    // is empty; it ends the line and is no turning point.
    const TTempArray z = Line({100, 110, 120, 115, 110, 110, 130, 125, 120, E});
    const TTempArray t = Days(10);
    TTurnPoint_Info_List l;
    l.BuildFromLine(z, t, -1, 1000000000);
    ASSERT_EQ(l.Count(), 3);
    const int bars[] = {3, 5, 7};
    const int kinds[] = {1, -1, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(l.GetItem(k).BarIndex, bars[k]);
        EXPECT_EQ(l.GetItem(k).TopBottom, kinds[k]);
        EXPECT_EQ(l.GetItem(k).SeqNo, k);
        EXPECT_EQ(l.GetItem(k).Phase, -1);
        EXPECT_DOUBLE_EQ(l.GetItem(k).Time, t[bars[k]]);
    }
    EXPECT_EQ(l.GetItem(0).Price, 120);
    EXPECT_EQ(l.LastTopBottom, 1);
    EXPECT_EQ(l.LastValue, 120);
    EXPECT_EQ(l.LastIndex, 2);
    EXPECT_THROW(l.GetItem(3), std::out_of_range);

    // With the LBC at bar 6 the zigzag is cut there.
    l.BuildFromLine(z, t, -1, 6);
    // The bottom at bar 5 still counts although the rise to 130 comes at bar 7, after the cut.
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.GetItem(1).BarIndex, 5);
    EXPECT_EQ(l.LastValue, 110);
    EXPECT_EQ(l.ForecastColor(7), TopColor) << "after a bottom the next turning point is a top";
    EXPECT_EQ(l.LastTPColor(7), BottomColor);

    // A line without a turn has no last kind to go by, so both colour functions hand back the
    // default passed in, here 7.
    TTurnPoint_Info_List never;
    never.BuildFromLine(Line({1, 1, 1}), Days(3), -1, 100);
    EXPECT_EQ(never.LastTopBottom, 0);
    EXPECT_EQ(never.ForecastColor(7), 7u);
    EXPECT_EQ(never.LastTPColor(7), 7u);
    EXPECT_EQ(never.LastValue, 1);
}

TEST(TurningPoints, OnePassScanMatchesTheBarByBarRuleOnLongFlats)
{
    // Plateaus of varying length, with gaps.
    std::vector<double> v;
    // 37 leaves 4 modulo 11, so the level moves by +4 or -7 from one plateau to the next and no
    // two neighbours are equal. The gap falls on the second bar of a plateau, as at k = 5, and is
    // left out where the plateau has one bar.
    for (int k = 0; k < 300; ++k) {
        const double level = 100 + ((k * 37) % 11);
        for (int r = 0; r < 1 + k % 7; ++r)
            v.push_back(k % 13 == 5 && r == 1 ? E : level);
    }
    const TTempArray z = Line(v);
    TTurnPoint_Info_List l;
    l.BuildFromLine(z, Days(z.Count()), -1, 1000000000);
    std::vector<int> expected;
    // The product is positive when bar i lies above both the bar before and the next different
    // value, or below both: 120 between 110 and 115 gives 5 * 10. Inside a flat the second factor
    // is 0, so only the first bar of a plateau can qualify.
    for (int i = 2; i <= z.Count() - 1; ++i) {
        const double n = z.NextChangedValue(i);
        if (z[i] != E && z[i - 1] != E && n != E && (z[i] - n) * (z[i] - z[i - 1]) > 0) expected.push_back(i);
    }
    ASSERT_EQ(l.Count(), static_cast<int>(expected.size()));
    for (int k = 0; k < l.Count(); ++k)
        EXPECT_EQ(l.GetItem(k).BarIndex, expected[static_cast<std::size_t>(k)]);
    EXPECT_EQ(l.Count(), z.CountTurns());
}

TEST(TurningPoints, BuildFromZigzagLeavesOutTheFirstPivot)
{
    auto s = seriestest::Series(OneDayJC);
    // Swings of 20 % every 10 bars: pivots at 11, 21, 31, ...
    for (int i = 1; i <= 80; ++i) {
        // The close climbs by 2 a bar from 100 to 120 and falls back the same way: bar 11 has
        // phase 10 and closes at 120, bar 21 has phase 0 and closes at 100.
        const int phase = (i - 1) % 20;
        const double c = 100 + 2.0 * (phase < 10 ? phase : 20 - phase);
        seriestest::AddClose(*s, 70 + i * OneDayJC, c);
    }
    TTurnPoint_Info_List l;
    l.BuildFromZigzag(*s, -1, nullptr, false, 100, 0, 5);
    ASSERT_GE(l.Count(), 3);
    EXPECT_EQ(l.GetItem(0).BarIndex, 21) << "the top at bar 11 has no line before it";
    for (int k = 0; k < l.Count(); ++k) {
        const TTurnPoint_Info& p = l.GetItem(k);
        EXPECT_EQ(p.BarIndex, 21 + 10 * k);
        // With the top at bar 11 left out the list starts with a bottom, so even positions are
        // bottoms and odd ones tops.
        EXPECT_EQ(p.TopBottom, k % 2 == 0 ? -1 : 1);
        EXPECT_EQ(p.Price, k % 2 == 0 ? 100 : 120);
        EXPECT_EQ(p.Time, s->Bar(p.BarIndex)->Time);
    }
    EXPECT_NE(l.LastValue, E);
}

TEST(TurningPoints, MoonPhaseClassesAroundANewMoon)
{
    // New Moon of 1977 February 18, 3:37:42 TD (Meeus, Astronomical Algorithms, example 49.a).
    const double newMoon = JulianCenturies1900(1977, 2, 18, 3 + 37 / 60.0 + 42 / 3600.0);
    struct Case
    {
        double Offset;
        int Mode;
        int Phase;
    };
    // A day after the new moon falls in class 0 in modes 0, 1 and 2; a day before it falls in 7, 3
    // and 1, because the numbering starts again at the new moon. Modes -1 and 3 give phase -1, yet
    // AstroMode still records them.
    const Case cases[] = {{1, 0, 0},  {1, 1, 0},  {1, 2, 0},   {-1, 0, 7},
                          {-1, 1, 3}, {-1, 2, 1}, {1, -1, -1}, {1, 3, -1}};
    for (const Case& c : cases) {
        TTurnPoint_Info p;
        p.Time = newMoon + c.Offset * OneDayJC;
        p.CalcMoonPhase(c.Mode);
        EXPECT_EQ(p.AstroMode, c.Mode);
        EXPECT_EQ(p.Phase, c.Phase) << c.Offset << " " << c.Mode;
    }
}

TEST(Proportions, RatiosForecastsAndInverses)
{
    // At point 1 the swing after it is 120 to 110 and the one before it 100 to 120. Kind 0 gives
    // 10 / 20, kind 1 the prices 110 / 120, kind 2 the days 3 / 5 and kind 3 the root of the
    // height ratio.
    const TTurnPoint_Info_List l = Points({100, 120, 110, 130}, {0, 5, 8, 15});
    EXPECT_DOUBLE_EQ(l.RatioAt(Row(1, 0), 1), 0.5);
    EXPECT_DOUBLE_EQ(l.RatioAt(Row(1, 1), 1), 110.0 / 120.0);
    // The times are 70 plus a few small steps, and subtracting nearly equal numbers loses digits,
    // hence the tolerance.
    EXPECT_NEAR(l.RatioAt(Row(1, 2), 1), 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(l.RatioAt(Row(1, 3), 1), std::sqrt(0.5));
    EXPECT_EQ(l.RatioAt(Row(1, 0), 3), E) << "no turning point follows the last";
    EXPECT_EQ(l.RatioAt(Row(1, 0), 0), E) << "the reference swing lies before the list";
    EXPECT_EQ(l.RatioAt(Row(1, 0), -1), E);
    EXPECT_EQ(l.RatioAt(Row(1, 7), 1), E) << "unknown kind";

    // The last swing rose by 20 to 130, so the forecast goes the other way: 130 - 0.618 * 20 =
    // 117.64. RatioOfValue is the inverse and returns the ratio put in.
    const double f = l.ForecastValue(Row(1, 0), 3, 0.618);
    EXPECT_NEAR(f, 117.64, 1e-9);
    EXPECT_NEAR(l.RatioOfValue(Row(1, 0), 3, f), 0.618, 1e-12);
    for (int kind = 0; kind < 4; ++kind) {
        const double x = l.ForecastValue(Row(1, kind), 3, 0.7);
        EXPECT_NE(x, E);
        EXPECT_NEAR(l.RatioOfValue(Row(1, kind), 3, x), 0.7, 1e-9) << kind;
    }
    // Kind 1 scales the price itself: 1.1 * 130 = 143.
    EXPECT_NEAR(l.ForecastValue(Row(1, 1), 3, 1.1), 143, 1e-9);
    EXPECT_EQ(l.ForecastValue(Row(1, 0), 4, 0.5), E);

    const TTurnPoint_Info_List flat = Points({100, 100, 110}, {0, 5, 8});
    EXPECT_EQ(flat.RatioAt(Row(1, 0), 1), E) << "a zero reference swing";
    EXPECT_EQ(flat.RatioAt(Row(1, 3), 1), E);
    EXPECT_EQ(flat.RatioOfValue(Row(1, 0), 1, 105), E);
    const TTurnPoint_Info_List zero = Points({0, 120, 110}, {0, 5, 8});
    TProportion_Def level = Row(1, 1);
    // Moves the divisor from point 1 (120) back to point 0, whose price is 0.
    level.LevelTerm = -1;
    EXPECT_EQ(zero.RatioAt(level, 1), E) << "a zero price level";
}

TEST(Proportions, SampleTakesTheLastKindAndWavePosition)
{
    const TTurnPoint_Info_List l =
        Points({100, 120, 105, 125, 110, 130, 115, 135, 120, 140}, {0, 5, 8, 15, 20, 26, 30, 35, 40, 44});
    TProportion_2Terms s;
    EXPECT_EQ(s.Def.Term1, -1000);
    l.CollectRatios(Row(1, 0, 2), s); // "4 waves": sequence numbers agreeing with 9 modulo 4
    // Sequence number 9 belongs to the group but has no swing after it, which leaves 1 and 5, at
    // bars 20 and 60.
    ASSERT_EQ(s.Ratios.Count(), 2);
    EXPECT_EQ(s.BarIndices.GetItem(0), 20);
    EXPECT_EQ(s.BarIndices.GetItem(1), 60);
    EXPECT_EQ(s.LastTopBottom, 1);
    EXPECT_DOUBLE_EQ(s.Ratios.GetItem(0), l.RatioAt(Row(1, 0), 1));
    // Filling the same sample again replaces the earlier ratios: the count becomes 4, not 6.
    l.CollectRatios(Row(1, 0, 1), s);
    EXPECT_EQ(s.Ratios.Count(), 4) << "tops 1, 3, 5, 7; the last one has no ratio";
    s.Clear();
    EXPECT_EQ(s.Def.Term1, -1000);
    EXPECT_EQ(s.Ratios.Count(), 0);
}

TEST(Proportions, CaptionsAndZoneText)
{
    EXPECT_EQ(ProportionDefText(Row(1, 0)), "Height: Swing/Swing(1 back)");
    EXPECT_EQ(ProportionDefText(Row(10, 0)), "Height: Swing/Swing(10 back)");
    EXPECT_EQ(ProportionDefText(Row(11, 0)), "Height: Swing/Swing(0;-2)");
    EXPECT_EQ(ProportionDefText(Row(12, 2)), "Time: Swing/Swing(-1;-3)");
    EXPECT_EQ(ProportionDefText(Row(2, 3)), "Sqrt. H Swing/Swing(2 back)");
    EXPECT_EQ(ProportionDefText(Row(11, 1)), "Nx. Turning Pt./TP(-5)");
    EXPECT_EQ(ProportionDefText(Row(11, 9)), "");
    // The sign is carried past the root and the square, so a negative ratio survives the way there
    // and back.
    EXPECT_EQ(SignedSqrt(-9), -3);
    EXPECT_EQ(SignedSqrt(0), 0);
    EXPECT_EQ(SignedSquare(-3), -9);

    TLine_Type zone;
    zone.Count = 12;
    // 12 of 34 is 35.294, shown as 35.29. LastTopBottom is the kind of the last point while the
    // text names the one to come, so -1 gives a top and 1 a bottom.
    zone.Percent = 12 * 100.0 / 34;
    zone.LastTopBottom = -1;
    zone.Value1 = 1.2345;
    zone.Value2 = 1.241;
    auto s = seriestest::Series(OneDayJC);
    EXPECT_EQ(zone.GetText(*s), "12  35.29%  Top TP  1.2345 : 1.2410");
    zone.LastTopBottom = 1;
    EXPECT_EQ(zone.GetText(*s).substr(0, 20), "12  35.29%  Bottom T");
}
