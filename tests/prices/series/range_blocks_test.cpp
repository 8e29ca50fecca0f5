// The visible ranges of ordered bars taken from the block summaries the series keeps: bit for bit
// those of a plain pass over the bars, whatever summaries are held, and the summaries dropped by
// every writer and kept by readers.
#include "core/settings/view_settings.hpp"
#include "prices/series/temp_array.hpp"
#include "series_fixture.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <utility>

namespace {

using namespace seriestest;
using qv::TTime_Set;

constexpr int Block = TTime_Set::RangeBlockBars;

class RangeBlocks : public SeriesPasses
{
protected:
    testsupport::SettingGuard<std::int32_t> margin_{qv::LBC_View_Left_Margin_For_MinV_MaxV};
    testsupport::SettingGuard<bool> editing_{qv::IndicatorEditingEnabled};

    // N daily bars at i days: slots 0..4 small numbers with empty values, 5 signed zeros (and a
    // few ones), 6 not-a-number values among the numbers, 7 always empty, 8 values beyond the open
    // bounds (+-1e30) and at them (+-1e22), 10 and 11 the bar number and its negative, the rest
    // numbers; no names, so no shared groups.
    static std::unique_ptr<TTime_Set> Bars(int N)
    {
        auto s = std::make_unique<TTime_Set>(100000, Day);
        std::mt19937 rng(static_cast<unsigned>(N));
        std::uniform_int_distribution<int> pick(0, 9);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (int i = 1; i <= N; ++i) {
            auto* b = s->NewBar();
            b->Time = i * Day;
            for (std::size_t k = 0; k < qv::ValueSlotCount; ++k) {
                const int r = pick(rng);
                double v = r * 1.5 - 7 + i * 1e-6;
                if (k <= 4 && r == 0) v = E;
                if (k == 5) v = r < 5 ? -0.0 : r == 9 ? 1.0 : 0.0;
                if (k == 6 && r < 3) v = nan;
                if (k == 7) v = E;
                if (k == 8) v = r < 3 ? 1e30 : r < 6 ? -1e30 : r == 6 ? 1e22 : r == 7 ? -1e22 : v;
                if (k == 10) v = i; // the first and the last bar of a period are its extremes
                if (k == 11) v = -i;
                b->Values[k] = v;
            }
        }
        s->SlotNames.fill("");
        s->CalcTimeBounds();
        return s;
    }

    // The plain pass: every bar in TStart..TEnd not later than Limit, the margin bars before the
    // first of them, each value narrowing the range unless empty (of equal values the earlier stays).
    static void Plain(const TTime_Set& s, bool Margins, double TStart, double TEnd, double Limit,
                      qv::TSlotTable<double>& Lo, qv::TSlotTable<double>& Hi)
    {
        Lo.fill(1e22);
        Hi.fill(-1e22);
        double from = TStart;
        if (Margins)
            for (int i = 1; i <= s.Count(); ++i) {
                const double t = s.Bar(i)->Time;
                if (TStart <= t && t <= TEnd) {
                    from =
                        std::min(from, s.Bar(std::max(1, i - qv::LBC_View_Left_Margin_For_MinV_MaxV))->Time);
                    break;
                }
            }
        for (int i = 1; i <= s.Count(); ++i) {
            const qv::TSingle_Time_Set& b = *s.Bar(i);
            if (!(from <= b.Time && b.Time <= TEnd && b.Time <= Limit)) continue;
            for (std::size_t k = 0; k < qv::ValueSlotCount; ++k) {
                const double v = b.Values[k];
                if (v == E) continue;
                Lo[k] = std::min(Lo[k], v);
                Hi[k] = std::max(Hi[k], v);
            }
        }
    }

    // The visible ranges of the period equal the plain pass bit for bit.
    static void ExpectPlain(TTime_Set& s, bool Margins, double TStart, double TEnd, double Limit)
    {
        qv::TSlotTable<double> lo, hi;
        Plain(std::as_const(s), Margins, TStart, TEnd, Limit, lo, hi);
        s.CalcRangesInPeriod(Margins, TStart, TEnd, Limit);
        for (std::size_t k = 0; k < qv::ValueSlotCount; ++k) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(s.VisibleMin[k]), std::bit_cast<std::uint64_t>(lo[k]))
                << "slot " << k << ": " << s.VisibleMin[k] << " against " << lo[k];
            EXPECT_EQ(std::bit_cast<std::uint64_t>(s.VisibleMax[k]), std::bit_cast<std::uint64_t>(hi[k]))
                << "slot " << k << ": " << s.VisibleMax[k] << " against " << hi[k];
        }
    }
};

// Periods inside one block, on and around block edges, over the whole history, with the margin and
// the time limit, and without bars: each with the summaries left by the periods before it and
// again with none held.
TEST_F(RangeBlocks, GiveThePlainPassForEveryPeriod)
{
    qv::LBC_View_Left_Margin_For_MinV_MaxV = 3;
    constexpr int n = 5 * Block + 300;
    auto s = Bars(n);
    struct Case
    {
        bool Margins;
        double A, B, Limit; // in days
    };
    constexpr double B = Block, None = 10000.0 / Day;
    for (const Case c : {Case{false, 100, 900, None},              // inside the first block
                         Case{false, B + 1, 2 * B, None},          // exactly one block
                         Case{false, B, 2 * B + 1, None},          // one block and a bar either side
                         Case{false, B + 2, 2 * B - 1, None},      // inside a block, touching no edge
                         Case{false, 1, B, None},                  // the first block
                         Case{false, 2, 3 * B - 1, None},          // a bar short of the edges
                         Case{false, 1.5, 4 * B + 0.5, None},      // between bars
                         Case{false, 5 * B + 1, n, None},          // the tail after the last whole block
                         Case{false, 2 * B, 4 * B + 1, 3 * B + 7}, // cut by the time limit
                         Case{true, 0, 10000.0 / Day, None},       // everything, with the margin
                         Case{true, B + 2, 3 * B, None},           // the margin reaches into the block before
                         Case{false, 3000, 3000, None},            // one bar
                         Case{false, 50, 40, None},                // no bar
                         Case{false, n + 1, n + 9, None}}) {
        SCOPED_TRACE(testing::Message() << c.Margins << " " << c.A << ".." << c.B << " limit " << c.Limit);
        ExpectPlain(*s, c.Margins, c.A * Day, c.B * Day, c.Limit * Day);
        s->BarsChanged();
        ExpectPlain(*s, c.Margins, c.A * Day, c.B * Day, c.Limit * Day);
    }
    s->CalcRangesInPeriod(false, 0, 10000.0, 10000.0);
    EXPECT_TRUE(s->HoldsRangeBlocks()); // the periods above were read through them
    // Histories that end on a block edge or a bar after it.
    for (const int m : {Block, 2 * Block + 1}) {
        SCOPED_TRACE(m);
        auto t = Bars(m);
        ExpectPlain(*t, false, 0, 10000.0, 10000.0);
        ExpectPlain(*t, false, 2 * Day, m * Day, 10000.0);
    }
}

// Bars out of order are read by the plain pass; no summary is made.
TEST_F(RangeBlocks, UnorderedBarsTakeThePlainPass)
{
    auto s = Bars(3 * Block);
    std::swap(s->Bar(1500)->Time, s->Bar(1600)->Time);
    s->CalcTimeBounds();
    ExpectPlain(*s, false, 0, 10000.0, 10000.0);
    ExpectPlain(*s, false, 1000 * Day, 2500 * Day, 10000.0);
    EXPECT_FALSE(s->HoldsRangeBlocks());
}

// A value written after the summaries were made is seen: through the writable Bar, and through a
// kept bar pointer followed by BarsChanged.
TEST_F(RangeBlocks, WritesAfterTheSummariesAreSeen)
{
    auto s = Bars(3 * Block);
    qv::TSingle_Time_Set* kept = s->Bar(1500);
    s->CalcRangesInPeriod(false, 0, 10000.0, 10000.0);
    ASSERT_TRUE(s->HoldsRangeBlocks());
    s->Bar(1400)->Values[3] = -1e9;
    s->CalcRangesInPeriod(false, 0, 10000.0, 10000.0);
    EXPECT_EQ(s->VisibleMin[3], -1e9);
    kept->Values[3] = 1e9;
    s->BarsChanged();
    s->CalcRangesInPeriod(false, 0, 10000.0, 10000.0);
    EXPECT_EQ(s->VisibleMax[3], 1e9);
}

TEST_F(RangeBlocks, DroppedByEveryWriterKeptByReaders)
{
    using Step = std::function<void(TTime_Set&)>;
    struct Case
    {
        const char* Name;
        Step Do;
        bool Kept;
    };
    const auto oneBar = [] {
        std::vector<std::unique_ptr<qv::TSingle_Time_Set>> v;
        v.push_back(std::make_unique<qv::TSingle_Time_Set>());
        v.back()->Time = 1e6 * Day;
        return v;
    };
    const Case cases[] = {
        {"writable Bar", [](TTime_Set& s) { s.Bar(10); }, false},
        {"NewBar", [](TTime_Set& s) { s.NewBar(); }, false},
        {"DeleteBar", [](TTime_Set& s) { s.DeleteBar(5); }, false},
        {"KeepLastBars",
         [](TTime_Set& s) {
             int r = 0;
             s.KeepLastBars(2000, r);
         },
         false},
        {"SortByTime", [](TTime_Set& s) { s.SortByTime(); }, false},
        {"ClearBars", [](TTime_Set& s) { s.ClearBars(); }, false},
        {"TakeBars", [&](TTime_Set& s) { s.TakeBars(oneBar()); }, false},
        {"AppendBars", [&](TTime_Set& s) { s.AppendBars(oneBar()); }, false},
        {"CropToPeriod", [](TTime_Set& s) { s.CropToPeriod(100 * Day, 2000 * Day); }, false},
        {"KeepBarRange", [](TTime_Set& s) { s.KeepBarRange(10, 2000); }, false},
        {"FillSlotFromValueKind", [](TTime_Set& s) { s.FillSlotFromValueKind(9, 3); }, false},
        {"DeriveSlot", [](TTime_Set& s) { s.DeriveSlot(3, 1); }, false},
        {"RemoveIndicator", [](TTime_Set& s) { s.RemoveIndicator(8); }, false},
        {"ComputeDerivedValues", [](TTime_Set& s) { s.ComputeDerivedValues(false); }, false},
        {"CheckPriceHistory", [](TTime_Set& s) { s.CheckPriceHistory(); }, false},
        {"CalcRanges", [](TTime_Set& s) { s.CalcRanges(); }, false},
        {"CalcTimeBounds", [](TTime_Set& s) { s.CalcTimeBounds(); }, false},
        {"BarsChanged", [](TTime_Set& s) { s.BarsChanged(); }, false},
        {"StoreToSlot", [](TTime_Set& s) { qv::TTempArray(s.Count()).StoreToSlot(s, 9); }, false},
        {"reads",
         [](TTime_Set& s) {
             const TTime_Set& r = s;
             double lo = 0, hi = 0;
             r.GetPriceRange(lo, hi);
             (void)r.Bar(10)->Close();
             (void)r.FindBarByTime(0, 100 * Day);
             (void)r.InterpolateAtTime(3, 100.5 * Day);
             (void)r.ValueAtTimeEx(3, 0, 1, 100 * Day);
             (void)r.CountBarsInPeriod(10 * Day, 20 * Day);
         },
         true},
        {"another period and the saved ranges",
         [](TTime_Set& s) {
             s.SaveRanges();
             s.CalcRangesInPeriod(true, 100 * Day, 2000 * Day, 10000.0);
             s.RestoreRanges();
             s.BuildTimeList(s.LastTime);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto s = Bars(3 * Block);
        s->CalcRangesInPeriod(false, 0, 10000.0, 10000.0);
        (void)std::as_const(*s).WindowStats(0, 10000.0);
        ASSERT_TRUE(s->HoldsRangeBlocks());
        ASSERT_TRUE(s->HoldsStatsBlocks());
        c.Do(*s);
        EXPECT_EQ(s->HoldsRangeBlocks(), c.Kept);
        EXPECT_EQ(s->HoldsStatsBlocks(), c.Kept) << "the window statistics' blocks";
    }
}

} // namespace
