// Slot value ranges with scale groups and margins, the bar and value at a moment (never across a
// gap), and the text of a moment in exchange time.
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/view_settings.hpp"
#include "series_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace seriestest;
using qv::TTime_Set;

class ValueRanges : public SeriesPasses
{
protected:
    // Daily bars Wednesday 2024-01-03 to Friday 5 and Monday 8 to Wednesday 10, at noon, Close = day.
    static std::unique_ptr<TTime_Set> Weekdays()
    {
        // Bars are numbered from 1 without regard to the calendar: Friday the 5th is bar 3 and
        // Monday the 8th is bar 4, so the weekend lies between neighbouring bars.
        auto s = Series(Day);
        for (const int d : {3, 4, 5, 8, 9, 10})
            AddClose(*s, At(2024, 1, d, 12), d);
        s->CalcTimeBounds();
        return s;
    }
};

TEST_F(ValueRanges, LowerBoundsNeverCrossZero)
{
    struct Case
    {
        double v, m, expected;
    };
    // v is the bound and m the margin taken off it: 100 - 2.5 = 97.5 and -1 - 3 = -4. A bound of 0
    // or more stays at 0 or above: 1 with margin 3 gives 0.25 and not -2, with margin 100 it gives
    // 0.
    for (const auto c :
         {Case{1, 3, 0.25}, Case{0, 3, 0}, Case{100, 2.5, 97.5}, Case{-1, 3, -4}, Case{1, 100, 0}})
        EXPECT_EQ(qv::LowerWithoutCrossingZero(c.v, c.m), c.expected) << c.v << " " << c.m;
}

TEST_F(ValueRanges, WholeHistoryRangesGroupsAndMargins)
{
    auto s = Series(Day);
    AddClose(*s, Day, 150);
    s->CalcRanges();
    EXPECT_EQ(s->SlotMin[3], 1e22); // one bar leaves every range open
    EXPECT_EQ(s->SlotMax[3], -1e22);
    EXPECT_EQ(s->SlotMin[6], 1e22);

    AddBar(*s, 2 * Day, 150, 200, 100, 180);
    s->SlotNames[7] = "Osc";
    s->SlotStyle[7] = 100; // a second slot of group 100
    for (int i = 1; i <= 2; ++i) {
        s->Bar(i)->Values[6] = 30 + 40 * (i - 1); // RSI 30 and 70
        // A flat 50 lies inside 30..70, so the 70 read as VisibleMax[7] and the 100 read as
        // SlotMax[7] can come only from the group shared with slot 6.
        s->Bar(i)->Values[7] = 50;
    }
    s->SlotNames[9] = "Own";
    s->Bar(1)->Values[9] = -2;
    s->CalcRanges();
    for (const int k : {0, 1, 2, 3}) { // the price group shares 100..200 and gets 3 % and 2.5 %
        // The percentages are taken of the group's span, 200 - 100 = 100: 2.5 % comes off the
        // bottom, giving 97.5, and 3 % goes on top, giving 203. The NoMargin tables keep the bare
        // extremes.
        EXPECT_NEAR(s->SlotMin[static_cast<std::size_t>(k)], 97.5, 1e-12) << k;
        EXPECT_NEAR(s->SlotMax[static_cast<std::size_t>(k)], 203, 1e-12) << k;
        EXPECT_EQ(s->SlotMinNoMargin[static_cast<std::size_t>(k)], 100) << k;
        EXPECT_EQ(s->SlotMaxNoMargin[static_cast<std::size_t>(k)], 200) << k;
    }
    EXPECT_EQ(s->SlotMin[6], 0); // group 100 is 0..100 over the whole history
    EXPECT_EQ(s->SlotMax[7], 100);
    EXPECT_EQ(s->SlotMin[9], -2); // its own range, no margins
    EXPECT_EQ(s->SlotMax[9], -2);
    EXPECT_EQ(s->Bar(1)->Next, s->Bar(2)); // linked
    EXPECT_EQ(s->Bar(2)->Prev, s->Bar(1));

    double lo = 0, hi = 0;
    s->GetPriceRange(lo, hi);
    EXPECT_NEAR(lo, 97.5, 1e-12);
    // With the price bars hidden, the range is taken from ShownSlots. Slot 9 supplies -2; slot 12
    // was given no value here and must not disturb it.
    qv::PriceBarsShown = false;
    s->ShownSlots = qv::MakeByteSet({9, 12});
    s->GetPriceRange(lo, hi);
    EXPECT_EQ(lo, -2);
    // With neither price bars nor slots shown, the upper bound is 0 and not an open bound such as
    // -1e22.
    s->ShownSlots.reset();
    s->GetPriceRange(lo, hi);
    EXPECT_EQ(hi, 0);

    // The visible range: group 100 keeps its own values.
    s->CalcRangesInPeriod(false, 0, 10000.0, 10000.0);
    EXPECT_EQ(s->VisibleMin[6], 30);
    EXPECT_EQ(s->VisibleMax[7], 70);
    EXPECT_EQ(s->VisibleMin[3], 100);
    // The first argument switches the margins on: the same two bars gave a bare 100 just before
    // and now give 97.5.
    s->CalcRangesInPeriod(true, 0, 10000.0, 10000.0);
    EXPECT_NEAR(s->VisibleMin[3], 97.5, 1e-12);
    EXPECT_NEAR(s->VisibleMax[0], 203, 1e-12);
}

TEST_F(ValueRanges, VisibleRangeWithTheLeftMarginAndTheTimeLimit)
{
    testsupport::SettingGuard<std::int32_t> margin(qv::LBC_View_Left_Margin_For_MinV_MaxV);
    qv::LBC_View_Left_Margin_For_MinV_MaxV = 2;
    auto s = Series(Day);
    for (int d = 1; d <= 10; ++d)
        AddClose(*s, d * Day, d);
    // With the first argument false the left margin of two bars is not applied either, so only
    // bars 5 to 8 count.
    s->CalcRangesInPeriod(false, 5 * Day, 8 * Day, 10000.0);
    EXPECT_EQ(s->VisibleMin[3], 5);
    EXPECT_EQ(s->VisibleMax[3], 8);
    s->CalcRangesInPeriod(true, 5 * Day, 8 * Day, 7 * Day); // two bars more on the left; none after 7
    // Bars 3 to 7 count: the period starts at bar 5, less two bars, and the limit cuts off bar 8.
    // The span is 7 - 3 = 4, so the bounds are 3 - 0.1 = 2.9 and 7 + 0.12 = 7.12.
    EXPECT_NEAR(s->VisibleMin[3], 3 - 4 * 0.025, 1e-12);
    EXPECT_NEAR(s->VisibleMax[3], 7 + 4 * 0.03, 1e-12);
}

// Ordered bars find the period by bisection and long periods are scanned in parts: the ranges are
// those of the plain pass in order (of equal values the first stays, as the sign of a zero shows),
// for periods inside, around and outside the bars, with the margin and the time limit.
TEST_F(ValueRanges, OrderedBarsGiveThePlainPassRanges)
{
    testsupport::SettingGuard<std::int32_t> margin(qv::LBC_View_Left_Margin_For_MinV_MaxV);
    qv::LBC_View_Left_Margin_For_MinV_MaxV = 3;
    constexpr int n = 270000; // two parts of the scan
    TTime_Set s(n, Day);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int i = 1; i <= n; ++i) {
        auto* b = s.NewBar();
        ASSERT_NE(b, nullptr);
        b->Time = i * Day;
        for (std::size_t k = 0; k < qv::ValueSlotCount; ++k) {
            const int r = pick(rng);
            // About a tenth of the values are empty. Slot 5 is mostly zeros of both signs (r of 1
            // to 4 gives -0.0, 5 to 8 gives 0.0), so its minimum is a tie that depends on scan
            // order. In the other slots the i * 1e-6 term makes values of different bars differ,
            // so a wrongly included or dropped extreme shows.
            b->Values[k] = r == 0 ? E : k == 5 ? (r < 5 ? -0.0 : r == 9 ? 1.0 : 0.0) : r * 1.5 - 7 + i * 1e-6;
        }
    }
    s.Bar(n / 2)->Values[2] = -1e6; // the extremes in the second part
    s.Bar(n - 5)->Values[1] = 1e6;
    // Without groups no percentage is added, so the cases with Margins set can still be compared
    // exactly; there the flag only moves the start to the left.
    s.SlotNames.fill(""); // no scale groups
    s.CalcTimeBounds();   // ordered
    struct Case
    {
        bool Margins;
        double TStart, TEnd, Limit;
    };
    // The third case starts between bars 1000 and 1001, so its first bar is 1001 and the margin of
    // 3 moves the start to bar 998. The last three cases hold no bar, one of them because its end
    // precedes its start, and must leave the ranges open.
    for (const Case c :
         {Case{false, 0, 10000.0, 10000.0}, Case{true, 0, 10000.0, 10000.0},
          Case{true, 1000.5 * Day, 200000 * Day, 10000.0}, Case{false, 7 * Day, 7 * Day, 10000.0},
          Case{false, 10 * Day, (n + 10) * Day, (n - 100.5) * Day},
          Case{true, (n + 1) * Day, (n + 9) * Day, 10000.0}, Case{false, 50 * Day, 40 * Day, 10000.0},
          Case{false, -5 * Day, 0.5 * Day, 10000.0}}) {
        SCOPED_TRACE(testing::Message() << c.Margins << " " << c.TStart / Day << ".." << c.TEnd / Day);
        double from = c.TStart;
        if (c.Margins)
            for (int i = 1; i <= n; ++i)
                if (from <= i * Day && i * Day <= c.TEnd) {
                    // The start only ever moves left, and not past bar 1 on account of the margin:
                    // with TStart = 0 the first bar is 1, max(1, -2) gives 1 * Day, and min keeps
                    // the earlier 0.
                    from = std::min(from, std::max(1, i - 3) * Day);
                    break;
                }
        qv::TSlotTable<double> lo, hi;
        lo.fill(1e22);
        hi.fill(-1e22);
        for (int i = 1; i <= n; ++i) {
            const double t = i * Day;
            if (!(from <= t && t <= c.TEnd && t <= c.Limit)) continue;
            for (std::size_t k = 0; k < qv::ValueSlotCount; ++k) {
                const double v = s.Bar(i)->Values[k];
                if (v == E) continue;
                // On equal arguments std::min and std::max return the first, so the value already
                // kept stays: 0.0 followed by -0.0 leaves 0.0. Swapping the arguments would keep
                // the later zero and break the sign checks below.
                lo[k] = std::min(lo[k], v);
                hi[k] = std::max(hi[k], v);
            }
        }
        s.CalcRangesInPeriod(c.Margins, c.TStart, c.TEnd, c.Limit);
        for (std::size_t k = 0; k < qv::ValueSlotCount; ++k) {
            EXPECT_EQ(s.VisibleMin[k], lo[k]) << k;
            EXPECT_EQ(s.VisibleMax[k], hi[k]) << k;
            // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign has to be compared separately to
            // see which of the tied zeros was kept.
            EXPECT_EQ(std::signbit(s.VisibleMin[k]), std::signbit(lo[k])) << k;
            EXPECT_EQ(std::signbit(s.VisibleMax[k]), std::signbit(hi[k])) << k;
        }
    }
    // The whole history's ranges, its parts joined in their order, are those of the plain pass.
    {
        qv::TSlotTable<double> lo, hi;
        lo.fill(1e22);
        hi.fill(-1e22);
        for (int i = 1; i <= n; ++i)
            for (std::size_t k = 0; k < qv::ValueSlotCount; ++k) {
                const double v = s.Bar(i)->Values[k];
                if (v == E) continue;
                lo[k] = std::min(lo[k], v);
                hi[k] = std::max(hi[k], v);
            }
        s.CalcRanges();
        for (std::size_t k = 0; k < qv::ValueSlotCount; ++k) {
            EXPECT_EQ(s.SlotMinNoMargin[k], lo[k]) << k;
            EXPECT_EQ(s.SlotMaxNoMargin[k], hi[k]) << k;
            EXPECT_EQ(std::signbit(s.SlotMinNoMargin[k]), std::signbit(lo[k])) << k;
            EXPECT_EQ(std::signbit(s.SlotMaxNoMargin[k]), std::signbit(hi[k])) << k;
        }
    }
    // A moment that is not a number leaves the bars unordered: the period skips that bar.
    s.Bar(10)->Time = std::nan("");
    // Far below every other value in slot 3, so the minimum would reveal it if this bar were
    // counted.
    s.Bar(10)->Values[3] = -1e9;
    s.CalcTimeBounds();
    s.CalcRangesInPeriod(false, 0, 10000.0, 10000.0);
    EXPECT_GT(s.VisibleMin[3], -1e9);
}

TEST_F(ValueRanges, SlotFormats)
{
    auto s = Series(Day);
    struct Case
    {
        double lo, hi;
        const char* format;
    };
    // The number of decimals follows the span and not the size of the values: 5..14.99 spans 9.99
    // and still gets four. Spans of exactly 0.1 and 10 already take the coarser format, and the
    // reversed 200..100 is formatted like a span of 100.
    for (const auto c : {Case{0, 0.05, "%8.5f"}, Case{0, 0.1, "%8.4f"}, Case{5, 14.99, "%8.4f"},
                         Case{0, 10, "%12.2f"}, Case{200, 100, "%12.2f"}}) {
        s->SlotMin[4] = c.lo;
        s->SlotMax[4] = c.hi;
        EXPECT_EQ(s->SlotFormat(4), c.format) << c.lo << " " << c.hi;
    }
}

TEST_F(ValueRanges, BarAtAMomentNeverAcrossAGap)
{
    auto s = Weekdays();
    EXPECT_EQ(s->FindBarByTime(0, At(2024, 1, 6, 12)), -1);              // Saturday: the segment changes
    EXPECT_EQ(s->FindBarByTime(0, At(2024, 1, 4, 12) + 10 * Minute), 2); // practically on Thursday
    EXPECT_EQ(s->FindBarByTime(0, At(2024, 1, 4, 18)), 2);
    EXPECT_EQ(s->FindBarByTime(0, At(2024, 1, 10, 12)), 6); // the last bar's own moment
    EXPECT_EQ(s->FindBarByTime(0, At(2024, 1, 3, 12)), 1);
    EXPECT_EQ(s->FindBarByTime(0, At(2023, 12, 1)), -1); // before the bars
    // Mode 1 falls back to the nearer end, bar 1 or bar 6, where mode 0 answers -1 for a moment
    // outside the bars.
    EXPECT_EQ(s->FindBarByTime(1, At(2023, 12, 1)), 1);
    EXPECT_EQ(s->FindBarByTime(1, At(2024, 3, 1)), 6);
    // Bar 2 was the answer for this moment above; once marked it is refused, and no neighbour is
    // given in its place.
    s->Bar(2)->Values[3] = -1.0; // a bar marked by a Close of -1
    EXPECT_EQ(s->FindBarByTime(0, At(2024, 1, 4, 18)), -1);

    auto one = Series(Day);
    // Mode 1 has no end to fall back to in an empty series, so the answer is -1 here too.
    EXPECT_EQ(one->FindBarByTime(1, 0), -1);
    AddClose(*one, 5 * Day, 1);
    one->CalcTimeBounds();
    EXPECT_EQ(one->FindBarByTime(0, 5 * Day + Minute), 1);
    EXPECT_EQ(one->FindBarByTime(0, 6 * Day), -1);
}

TEST_F(ValueRanges, BarOfAMomentAlwaysValid)
{
    auto s = Weekdays();
    const double saturday = At(2024, 1, 6, 12), sunday = At(2024, 1, 7, 18);
    // Mode 1 takes the last bar at or before the moment, mode 0 the nearest. Sunday 18:00 is 2.25
    // days after Friday's bar and 0.75 before Monday's, so mode 0 gives 4 and mode 1 gives 3.
    EXPECT_EQ(s->IndexOfTime(1, saturday), 3); // Friday
    EXPECT_EQ(s->IndexOfTime(0, saturday), 3);
    EXPECT_EQ(s->IndexOfTime(0, sunday), 4); // Monday is nearer
    EXPECT_EQ(s->IndexOfTime(1, sunday), 3);
    EXPECT_EQ(s->IndexOfTime(0, 0), 1);
    EXPECT_EQ(s->IndexOfTime(1, At(2030, 1, 1)), 6);
    EXPECT_EQ(s->IndexOfTime(0, At(2024, 1, 9, 12)), 5);
    // The index is 1 even when there are no bars, so it does not prove that a bar exists;
    // ValueAtTime gives E for such a series.
    EXPECT_EQ(Series(Day)->IndexOfTime(0, 1), 1);

    EXPECT_EQ(s->ValueAtTime(3, 1, sunday), 5);
    // The arguments are slot, mode, a shift in bars, and the moment. Slot -2 yields the bar's
    // number and -1 its time: Saturday in mode 1 is bar 3, shifted by 1 it is Monday's bar 4.
    EXPECT_EQ(s->ValueAtTimeEx(-2, 0, 0, sunday), 4);
    EXPECT_EQ(s->ValueAtTimeEx(-1, 1, 1, saturday), At(2024, 1, 8, 12));
    EXPECT_EQ(s->ValueAtTimeEx(3, 0, -1, sunday), 5);
    // Mode 0 finds bar 4, and 4 + 3 = 7 exceeds the six bars.
    EXPECT_EQ(s->ValueAtTimeEx(3, 0, 3, sunday), E); // past the last bar
    EXPECT_EQ(s->ValueAtTimeEx(16, 0, 0, sunday), E);
    EXPECT_EQ(Series(Day)->ValueAtTime(3, 0, 1), E);
}

TEST_F(ValueRanges, InterpolatedValues)
{
    auto s = Weekdays();
    // 18:00 is a quarter of the way from Thursday noon (4) to Friday noon (5), hence 4.25.
    EXPECT_NEAR(s->InterpolateAtTime(3, At(2024, 1, 4, 18)), 4.25, 1e-9);
    EXPECT_EQ(s->InterpolateAtTime(3, At(2024, 1, 6, 12)), E); // the weekend
    EXPECT_EQ(s->InterpolateAtTime(3, At(2024, 1, 3, 12)), 3); // the first bar's own moment
    EXPECT_EQ(s->InterpolateAtTime(3, At(2024, 1, 10, 12)), 10);
    EXPECT_EQ(s->InterpolateAtTime(3, At(2024, 1, 11)), E);    // after the bars
    EXPECT_EQ(s->InterpolateAtTime(4, At(2024, 1, 4, 18)), E); // an empty slot
}

TEST_F(ValueRanges, MomentTexts)
{
    qv::TextOptions().DateOrder = 0;
    auto daily = Series(Day);
    AddClose(*daily, At(2024, 3, 5, 14.5), 1);
    const double t = At(2024, 3, 5, 14.5);
    EXPECT_EQ(daily->DateTimeText(0, false, t, false, false, 0), "05.03.2024");
    EXPECT_EQ(daily->DateTimeText(0, true, t, false, false, 0), "05.03.2024  14:30");
    EXPECT_EQ(daily->DateTimeText(0, true, t, false, false, 1), "05.03.2024  14:30:00");
    // The fourth argument adds the weekday and the fifth the zone, where an offset of 0 reads GMT.
    EXPECT_EQ(daily->DateTimeText(0, false, t, true, true, 0), "05.03.2024 TU GMT");
    struct Case
    {
        double offset;
        const char* suffix;
    };
    for (const auto c : {Case{-5, "  5 W"}, Case{1, "  1 E"}, Case{5.5, "    5.5000 E"}}) {
        daily->DefaultOffset = c.offset;
        const std::string text = daily->DateTimeText(0, false, t, false, true, 0);
        // The date takes the first 10 characters, so only the zone suffix is compared. The sign of
        // the offset becomes E or W, and a fractional offset is written with four decimals.
        EXPECT_EQ(text.substr(10), c.suffix) << c.offset;
    }
    // The effective zone (an override) or the series' own one.
    qv::T_TZ other;
    other.Periods = {qv::MakeZonePeriod(2, 1970, 1, 1, 0)};
    daily->TimeZoneOverride = &other;
    // The series' own offset goes back to 0 so that the two zones differ: first argument 1 uses
    // the override and shifts 14:30 to 16:30, 0 keeps the series' own time.
    daily->DefaultOffset = 0;
    EXPECT_EQ(daily->DateTimeText(1, true, t, false, true, 0), "05.03.2024  16:30  2 E");
    EXPECT_EQ(daily->DateTimeText(0, true, t, false, true, 0), "05.03.2024  14:30 GMT");
    auto intraday = Series(5 * Minute);
    // With bars shorter than a day the time of day appears although the second argument is false;
    // the daily series above gave the date alone.
    EXPECT_EQ(intraday->DateTimeText(0, false, t, false, false, 0), "05.03.2024  14:30");
}

// --- the bisections of ordered bars against the walks they replace ---

struct Walks
{
    const TTime_Set& s;
    double t(int j) const { return s.Bar(j)->Time; }
    // The pair (a, a + 1) by the walk downwards from e or upwards from e; 0 when none.
    int Down(double T, int e) const
    {
        // The first hit wins, so among repeated moments the pair closest to e is taken. The
        // searches have to reproduce that choice, not just any pair enclosing T.
        for (int j = std::min(e, s.Count()); j >= 2; --j)
            if (t(j - 1) <= T && T <= t(j)) return j - 1;
        return 0;
    }
    int Up(double T, int e) const
    {
        for (int j = std::max(e, 1); j <= s.Count() - 1; ++j)
            if (t(j) <= T && T <= t(j + 1)) return j;
        return 0;
    }
    // Maps FirstTime..LastTime linearly onto 1..Count. It is close for evenly spaced bars and only
    // a starting point otherwise; moments outside the bars can fall outside 1..Count.
    int Estimate(double T) const { return qv::ValueToPixel(1, s.Count(), s.FirstTime, s.LastTime, T); }
    bool Bridged(int a, double T, int nearest) const
    {
        // Squared because it is compared with a product of two distances, which is small when T is
        // almost on either bar. With a spacing of 1 day, T 0.0005 days from one bar and about 1
        // from the other gives 0.0005 < 0.001. This passes before the segment is looked at, so a
        // bar's own moment counts even beside a gap.
        const double practically = s.MeanBarSpacing * s.MeanBarSpacing / 1000;
        if (std::fabs((T - t(a)) * (T - t(a + 1))) < practically) return true;
        const double limit = qv::GapFactor * s.MeanBarSpacing;
        return s.SegmentNos[static_cast<std::size_t>(a)] == s.SegmentNos[static_cast<std::size_t>(a) + 1] &&
               t(a + 1) - t(a) <= limit && std::fabs(T - t(nearest)) <= limit;
    }
    int Find(double T) const
    {
        const int e = Estimate(T);
        if (e < 1 || e > s.Count()) return -1;
        const bool down = T < t(e);
        // Up needs a bar to the right. At the last bar's own moment e equals Count, and without
        // the min the loop would not run and the bar would be missed.
        const int a = down ? Down(T, e) : Up(T, std::min(e, s.Count() - 1));
        if (a == 0) return -1;
        const double da = std::fabs(T - t(a)), db = std::fabs(T - t(a + 1));
        // Halfway between two bars the walk down picks the lower bar and the walk up the upper
        // one, so the answer to a tie depends on which side of T the estimate fell.
        const int nearest = down ? (da <= db ? a : a + 1) : (db <= da ? a + 1 : a);
        return Bridged(a, T, nearest) ? nearest : -1;
    }
    double Interpolate(double T) const
    {
        const int e = Estimate(T);
        if (e < 1 || e > s.Count()) return E;
        const bool down = T <= t(e);
        // Down needs a bar to the left: at the first bar's own moment e is 1, and starting from 2
        // examines the pair (1, 2).
        const int a = down ? Down(T, std::max(e, 2)) : Up(T, e);
        if (a == 0) return E;
        const double v = static_cast<double>(
            qv::LinearInterp(s.Bar(a)->Close(), s.Bar(a + 1)->Close(), t(a), t(a + 1), T));
        const int nearest = std::fabs(T - t(a)) <= std::fabs(T - t(a + 1)) ? a : a + 1;
        return Bridged(a, T, nearest) ? v : E;
    }
    int Index(int mode, double T) const
    {
        if (T <= s.FirstTime) return 1;
        if (T >= s.LastTime) return s.Count();
        const int e = std::clamp(Estimate(T), 1, s.Count());
        if (T < t(e)) {
            const int a = Down(T, e);
            if (a == 0) return 1;
            return mode == 1 ? a : (std::fabs(T - t(a)) <= std::fabs(T - t(a + 1)) ? a : a + 1);
        }
        // With repeated moments this returns the estimated bar itself, not the first or last of
        // its equals.
        if (T == t(e)) return e;
        const int a = Up(T, e);
        if (a == 0) return 1;
        return mode == 1 ? a : (std::fabs(T - t(a + 1)) <= std::fabs(T - t(a)) ? a + 1 : a);
    }
};

TEST_F(ValueRanges, SearchesOfOrderedBarsEqualTheWalks)
{
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> repeat(0, 3);
    std::uniform_real_distribution<double> u(0, 1);
    for (int round = 0; round < 20; ++round) {
        // Intraday-like bars: repeated moments, five-minute steps, nights and a long pause.
        auto s = Series(5 * Minute);
        double t = At(2020, 1, 1);
        for (int i = 0; i < 400; ++i) {
            if (round % 2 == 1 && i < 200) t += Day; // two densities: estimates far off, long walks
            // A quarter of the bars repeat the moment before, which creates the ties. Of the
            // others 3 % follow a three-day pause, about a tenth of the rest a 17-hour night, and
            // the remainder five minutes.
            if (repeat(rng) != 0)
                t += u(rng) < 0.03 ? 3 * Day : (u(rng) < 0.1 ? 17 * 60 * Minute : 5 * Minute);
            AddClose(*s, t, std::round(u(rng) * 100));
        }
        if (round % 5 == 4)
            std::swap(s->Bar(100)->Time, s->Bar(300)->Time); // out of order: the walks themselves
        // Has to follow the swap, since the estimate and the order of the bars depend on the
        // moments as they now stand.
        s->CalcTimeBounds();
        const Walks walks{*s};
        std::uniform_real_distribution<double> probe(s->FirstTime - Day, s->LastTime + Day);
        for (int k = 0; k < 500; ++k) {
            double T = probe(rng);
            const int j = 1 + k % s->Count();
            // A third of the probes sit exactly on a bar and a third midway between neighbours,
            // where the tie rules decide; random moments alone would hardly ever reach either.
            if (k % 3 == 0) T = s->Bar(j)->Time;
            if (k % 3 == 1 && j < s->Count()) T = (s->Bar(j)->Time + s->Bar(j + 1)->Time) / 2;
            ASSERT_EQ(s->FindBarByTime(0, T), walks.Find(T)) << round << " " << T;
            const double v = s->InterpolateAtTime(3, T), w = walks.Interpolate(T);
            // The exact comparison accepts E on both sides; the tolerance allows for rounding in
            // the interpolation.
            ASSERT_TRUE(v == w || std::fabs(v - w) < 1e-9) << round << " " << T;
            for (const int mode : {0, 1})
                ASSERT_EQ(s->IndexOfTime(mode, T), walks.Index(mode, T)) << round << " " << mode << " " << T;
        }
    }
}

} // namespace
