// The statistics of a time window over ordered bars take whole blocks from the summaries the series
// keeps: bit for bit those of a plain pass over every bar, whatever summaries are held, and a bar
// written, added or deleted afterwards is seen.
#include "series_fixture.hpp"

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using namespace seriestest;
using qv::TPeriodStats;
using qv::TTime_Set;

constexpr int Block = TTime_Set::StatsBlockBars;

// N bars a day apart, some moments repeated; prices on a coarse grid so that extremes repeat, with
// signed zeros, empty values, not-a-number values and values beyond the open bounds (+-1e30); every
// other stretch of 300 bars only signed zeros and not-a-number values (its extremes are ties).
std::unique_ptr<TTime_Set> Bars(int N, unsigned Seed)
{
    auto s = std::make_unique<TTime_Set>(std::max(N, 100000), Day);
    s->OwnTimeZone.Periods.clear();
    s->DefaultOffset = 0;
    std::mt19937 rng(Seed);
    std::uniform_int_distribution<int> pick(0, 39);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int i = 1;
    auto price = [&] {
        const int r = pick(rng);
        if (i / 300 % 2 == 1) return r < 10 ? nan : r < 25 ? 0.0 : -0.0;
        if (r == 0) return E;
        if (r == 1) return nan;
        if (r == 2) return -0.0;
        if (r == 3) return 0.0;
        if (r == 4) return 1e30;
        if (r == 5) return -1e30;
        return (r - 20) * 0.5;
    };
    double t = 0;
    for (; i <= N; ++i) {
        if (pick(rng) >= 5) t += Day; // an eighth of the bars share the moment before
        AddBar(*s, t, price(), price(), price(), price());
    }
    s->CalcTimeBounds();
    return s;
}

// The plain pass: every bar in the window in bar order, each High and Low compared with the one kept
// (of equal values the earlier stays), the four prices summed.
TPeriodStats Plain(const TTime_Set& s, double T1, double T2, bool WithAverages)
{
    const double from = std::min(T1, T2), to = std::max(T1, T2);
    double hi = -1e19, lo = 1e19, sh = 0, sl = 0, so = 0, sc = 0;
    TPeriodStats r;
    for (int i = 1; i <= s.Count(); ++i) {
        const qv::TSingle_Time_Set& b = *s.Bar(i);
        if (!(from <= b.Time && b.Time <= to)) continue;
        hi = std::max(hi, b.High());
        lo = std::min(lo, b.Low());
        sh += b.High(), sl += b.Low(), so += b.Open(), sc += b.Close();
        if (r.Count++ == 0) r.FirstOpen = b.Open();
        r.LastClose = b.Close();
    }
    if (r.Count == 0) return TPeriodStats{};
    r.High = hi, r.Low = lo;
    if (WithAverages) {
        r.AvgHigh = sh / r.Count, r.AvgLow = sl / r.Count;
        r.AvgOpen = so / r.Count, r.AvgClose = sc / r.Count;
    }
    return r;
}

std::uint64_t Bits(double V)
{
    return std::bit_cast<std::uint64_t>(V);
}

void ExpectPlain(const TTime_Set& s, double T1, double T2)
{
    for (const bool averages : {true, false}) {
        SCOPED_TRACE(testing::Message() << T1 / Day << ".." << T2 / Day << " averages " << averages);
        const TPeriodStats w = s.WindowStats(T1, T2, averages), p = Plain(s, T1, T2, averages);
        EXPECT_EQ(w.Count, p.Count);
        EXPECT_EQ(Bits(w.High), Bits(p.High)) << w.High << " against " << p.High;
        EXPECT_EQ(Bits(w.Low), Bits(p.Low)) << w.Low << " against " << p.Low;
        EXPECT_EQ(Bits(w.FirstOpen), Bits(p.FirstOpen));
        EXPECT_EQ(Bits(w.LastClose), Bits(p.LastClose));
        EXPECT_EQ(Bits(w.AvgHigh), Bits(p.AvgHigh));
        EXPECT_EQ(Bits(w.AvgLow), Bits(p.AvgLow));
        EXPECT_EQ(Bits(w.AvgOpen), Bits(p.AvgOpen));
        EXPECT_EQ(Bits(w.AvgClose), Bits(p.AvgClose));
    }
}

// The series' capacity is put back after each case.
class WindowStatsBlocks : public SeriesPasses
{
};

// Windows on and around block edges, inside one block, past either end and without bars, then
// random ones, each with the summaries left by the windows before it and again with none held.
TEST_F(WindowStatsBlocks, GiveThePlainPassForEveryWindow)
{
    constexpr int n = 40 * Block + 17;
    auto s = Bars(n, 7);
    const double last = s->LastTime;
    auto at = [&](int Bar) { return s->Bar(Bar)->Time; };
    std::vector<std::pair<double, double>> windows = {
        {at(1), last},                           // everything
        {at(Block + 1), at(2 * Block)},          // about one block
        {at(Block), at(3 * Block + 1)},          // blocks and a bar either side
        {at(5), at(Block - 5)},                  // inside the first block
        {at(20 * Block + 3), at(10 * Block)},    // reversed
        {-100 * Day, at(2 * Block)},             // from before the first bar
        {at(39 * Block), last + 100 * Day},      // to after the last, over the tail
        {at(700), at(700)},                      // one moment
        {last + Day, last + 9 * Day},            // no bar
        {at(100) + Day / 2, at(100) + Day / 3}}; // between bars
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> moment(-5 * Day, last + 5 * Day);
    std::uniform_int_distribution<int> bar(1, n);
    for (int k = 0; k < 300; ++k) {
        windows.emplace_back(moment(rng), moment(rng));
        windows.emplace_back(at(bar(rng)), at(bar(rng))); // ends on bar moments, shared ones too
        const int edge = bar(rng) / Block * Block;        // a block's last bar, the next one its first
        windows.emplace_back(at(edge + 1), at(std::max(1, bar(rng) / Block * Block)));
        windows.emplace_back(at(std::max(1, edge)), at(std::min(n, edge + 1)));
    }
    for (const auto& [a, b] : windows) {
        ExpectPlain(*s, a, b);
        s->BarsChanged();
        ExpectPlain(*s, a, b);
    }
    (void)s->WindowStats(at(1), last, false);
    EXPECT_TRUE(s->HoldsStatsBlocks()); // whole blocks are read through the summaries
    // Histories ending on a block edge and a bar after it; a history in one block.
    for (const int m : {Block, 2 * Block + 1, 9}) {
        auto t = Bars(m, static_cast<unsigned>(m));
        ExpectPlain(*t, 0, t->LastTime);
        ExpectPlain(*t, 2 * Day, t->LastTime - Day);
    }
}

// A history long enough that the summaries of one window are made in parts.
TEST_F(WindowStatsBlocks, LongWindowsMakeTheirSummariesInParts)
{
    auto s = Bars(5000 * Block + 3, 5);
    const double last = s->LastTime;
    ExpectPlain(*s, 0, last);
    ExpectPlain(*s, s->Bar(777)->Time, s->Bar(4321 * Block)->Time);
    s->BarsChanged();
    ExpectPlain(*s, s->Bar(2 * Block)->Time, last);
}

// A bar written after the summaries were made (through the writable Bar, through a kept pointer
// followed by BarsChanged), a bar added and one deleted: the next windows see them.
TEST_F(WindowStatsBlocks, ChangedBarsAreSeen)
{
    auto s = Bars(20 * Block, 3);
    const TTime_Set& r = *s;
    qv::TSingle_Time_Set* kept = s->Bar(9 * Block + 7);
    const double from = r.Bar(2)->Time, to = r.LastTime;
    ExpectPlain(r, from, to);
    ASSERT_TRUE(s->HoldsStatsBlocks());

    s->Bar(5 * Block + 9)->Values[1] = 1e31;
    EXPECT_EQ(r.WindowStats(from, to, false).High, 1e31);
    ExpectPlain(r, from, to);

    kept->Values[2] = -1e31;
    s->BarsChanged();
    EXPECT_EQ(r.WindowStats(from, to, false).Low, -1e31);
    ExpectPlain(r, from, to);

    AddBar(*s, s->LastTime + Day, 1, 2e31, -2e31, 1);
    s->CalcTimeBounds();
    EXPECT_EQ(r.WindowStats(from, r.LastTime, false).High, 2e31);
    ExpectPlain(r, from, r.LastTime);

    s->DeleteBar(5 * Block + 9);
    s->CalcTimeBounds();
    ExpectPlain(r, from, r.LastTime);
    ExpectPlain(r, r.Bar(3 * Block)->Time, r.Bar(12 * Block)->Time);
}

} // namespace
