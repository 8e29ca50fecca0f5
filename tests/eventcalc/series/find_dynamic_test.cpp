// The astro series object: its grid mappings, interval list, body flags, bar table and its
// allocation (progress, cancel, out of memory), bar weights and the price range of a period.
#include "core/binary/real48.hpp"
#include "core/notify/user_messages.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/grid_fixture.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using gridtest::Day;
using gridtest::E;
using gridtest::Grid;
using gridtest::T0;
using qv::TBarInterval;

// Collects the messages engines show while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        previous_ = qv::SetUserMessageSink([this](const std::string& text) { texts.push_back(text); });
    }
    ~MessageLog() { qv::SetUserMessageSink(std::move(previous_)); }
    std::vector<std::string> texts;

private:
    qv::UserMessageSink previous_;
};

// Every record of bars -100 .. N + 102 is fresh.
void ExpectFreshTable(const qv::TFindDynamic& f)
{
    for (int b = -qv::BarsBeforeGrid; b <= f.TableBars() + qv::BarsAfterGrid; ++b) {
        const qv::TBarAstroRecord& r = f.Bar(b);
        ASSERT_EQ(r.GridPrice, E) << b;
        ASSERT_EQ(r.HourRuler, qv::BarValueNotComputed) << b;
        ASSERT_EQ(r.Lat[0], static_cast<float>(E)) << b;
        ASSERT_EQ(qv::Real48ToDouble(r.Lon[39]), E) << b;
        if (b != 0) {
            ASSERT_EQ(r.Weight, 1.0) << b;
        }
    }
}

TEST(FindDynamicGridTest, MomentsAndIndicesOfAnElevenBarGrid)
{
    Grid g;
    g->TMin = 0.9;
    g->TMax = 1.0;
    ASSERT_TRUE(g->Allocate(11, 0));
    EXPECT_EQ(qv::GlobalBarCount, 11);
    EXPECT_DOUBLE_EQ(g->TOfIndex(6), 0.95);
    EXPECT_NEAR(g->TOfIndex(-100), -0.11, 1e-12);
    EXPECT_EQ(g->TOfIndex(1), 0.9);
    EXPECT_EQ(g->TOfIndex(11), 1.0);
    // The last moment lies past the last bar for IndexOfT (bar N + 1), on it for the other two; the
    // span's share is taken before the bar count, so that it is exactly 1 there (the product
    // (T - first) N / (last - first) comes out just under 11 and would give bar 11).
    EXPECT_LT((1.0 - 0.9) * 11 / (1.0 - 0.9), 11.0);
    EXPECT_EQ(g->IndexOfT(1.0), -1);
    EXPECT_EQ(g->ScaleIndexOfT(1.0), 11);
    EXPECT_EQ(g->IndexOfTClamped(1.0), 11);
    EXPECT_EQ(g->IndexOfT(0.9), 1);
    for (double outside : {0.8999, 1.0001}) {
        EXPECT_EQ(g->IndexOfT(outside), -1);
        EXPECT_EQ(g->ScaleIndexOfT(outside), -1);
    }
    EXPECT_EQ(g->IndexOfTClamped(0.5), 1);
    EXPECT_EQ(g->IndexOfTClamped(7.0), 11);
    EXPECT_EQ(g->IndexOfTClamped(std::nan("")), 1);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(g->ScaleIndexOfT(g->TOfIndex(i)), i) << i;
    EXPECT_DOUBLE_EQ(g->GridStep(), 0.01);
}

TEST(FindDynamicGridTest, OneBarZeroBarsAndNoSpan)
{
    Grid g;
    g->TMin = 0.9;
    g->TMax = 1.0;
    g->Allocate(1, 0);
    for (int i : {-100, 0, 1, 2, 103})
        EXPECT_EQ(g->TOfIndex(i), 0.9) << i;
    EXPECT_EQ(g->ScaleIndexOfT(1.0), 1);
    EXPECT_EQ(g->IndexOfT(0.95), 1);

    g->Allocate(0, 0);
    EXPECT_EQ(g->IndexOfT(0.95), -1);
    EXPECT_EQ(g->ScaleIndexOfT(0.95), -1);
    EXPECT_EQ(g->IndexOfTClamped(0.95), 1);
    EXPECT_EQ(g->TOfIndex(5), 0.9);

    g->Allocate(5, 0);
    g->TMax = g->TMin; // a grid without span: its one moment is bar 1, not a division by zero
    EXPECT_EQ(g->IndexOfT(0.9), 1);
    EXPECT_EQ(g->ScaleIndexOfT(0.9), 1);
    EXPECT_EQ(g->IndexOfT(0.91), -1);
}

TEST(FindDynamicIntervalsTest, MasksBecomeRuns)
{
    struct Case
    {
        std::vector<std::uint8_t> Mask;
        std::vector<std::pair<int, int>> Runs;
    };
    const Case cases[] = {
        {{0, 1, 1, 0, 1}, {{2, 3}, {5, 5}}}, {{0, 0, 0, 0, 0}, {}}, {{1, 1, 1, 1, 1}, {{1, 5}}},
        {{1, 2, 7, 0, 0}, {{1, 3}}},   // any non-zero entry carries a run on
        {{2, 2, 1, 0, 2}, {{3, 3}}},   // only a 1 starts one
        {{1, 0, 1}, {{1, 1}, {3, 3}}}, // a short mask: the missing bars count as 0
    };
    Grid g(5);
    for (const Case& c : cases) {
        g->SetIntervalsFromMask(c.Mask);
        std::vector<std::pair<int, int>> runs;
        for (const TBarInterval& k : g->Intervals)
            runs.emplace_back(k.First, k.Last);
        EXPECT_EQ(runs, c.Runs);
    }
    g->SetIntervalsFromMask({0, 1, 1, 0, 1});
    EXPECT_EQ(g->GetIntervalMask(), (std::vector<std::uint8_t>{0, 1, 1, 0, 1}));
    EXPECT_FALSE(g->IsInIntervals(1));
    EXPECT_TRUE(g->IsInIntervals(3));
    EXPECT_TRUE(g->IsInIntervals(5));
}

TEST(FindDynamicIntervalsTest, FifteenThousandRunsAtMost)
{
    const int n = 2 * qv::MaxBarIntervals + 3;
    Grid g(n);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(n), 0);
    for (int b = 1; b <= n; b += 2)
        mask[static_cast<std::size_t>(b - 1)] = 1; // 15,002 one-bar runs
    g->SetIntervalsFromMask(mask);
    ASSERT_EQ(g->Intervals.size(), static_cast<std::size_t>(qv::MaxBarIntervals));
    EXPECT_EQ(g->Intervals.back().First, 2 * qv::MaxBarIntervals - 1);
    EXPECT_EQ(g->Intervals.back().Last, 2 * qv::MaxBarIntervals - 1);
}

TEST(FindDynamicIntervalsTest, MomentsInIntervals)
{
    Grid g;
    g->TMin = 0.9;
    g->TMax = 1.0;
    g->Allocate(11, 0);
    g->Intervals = {{3, 4}};
    EXPECT_TRUE(g->IsTInIntervals(0.92));   // bar 3
    EXPECT_TRUE(g->IsTInIntervals(0.9349)); // rounds to bar 4
    EXPECT_FALSE(g->IsTInIntervals(0.9351));
    EXPECT_FALSE(g->IsTInIntervals(0.5));
    // A new grid starts without intervals.
    g->Allocate(11, 0);
    EXPECT_TRUE(g->Intervals.empty());
}

TEST(FindDynamicBodyFlagsTest, FlagsByHistoryAndOptions)
{
    struct Case
    {
        bool Intraday, KeepAsteroids, WithEclipses;
    };
    for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false},
                         Case{true, false, true}}) {
        Grid g;
        g->TimeSet.BarPeriod = c.Intraday ? Day / 24 : Day;
        g->BodyFlags.fill(7);
        g->InitOptions(c.KeepAsteroids, c.WithEclipses);
        qv::TByteSet expected = qv::MakeByteSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 30, 32, 33, 34});
        if (c.KeepAsteroids) expected |= qv::ByteSetRange(10, 14);
        if (c.WithEclipses) expected |= qv::MakeByteSet({15, 16});
        if (c.Intraday) expected |= qv::ByteSetRange(18, 29) | qv::MakeByteSet({35, 36, 38, 39});
        qv::TByteSet set;
        g->GetBodySet(set);
        EXPECT_EQ(set, expected) << c.Intraday << c.KeepAsteroids << c.WithEclipses;
        for (int b = 0; b < 40; ++b)
            EXPECT_EQ(g->BodyFlags[static_cast<std::size_t>(b)],
                      expected.test(static_cast<std::size_t>(b)) ? 1 : 0)
                << b;
    }
}

TEST(FindDynamicTableTest, CreationAndAllocationGiveFreshRecords)
{
    Grid g(20);
    EXPECT_EQ(g->TableBars(), 20);
    EXPECT_EQ(g->Curves.size(), 302u);
    EXPECT_EQ(g->Bar(0).Weight, -1.0);
    EXPECT_FALSE(g->TableComputed);
    ExpectFreshTable(*g);

    // A table in use, then a new grid: every record new, the flag and the intervals cleared.
    for (int b = -100; b <= 122; ++b) {
        g->Bar(b).GridPrice = b;
        g->Bar(b).Weight = 3;
        g->Bar(b).HourRuler = 4;
    }
    g->TableComputed = true;
    g->Intervals = {{1, 2}};
    ASSERT_TRUE(g->Allocate(1000, 0));
    EXPECT_EQ(qv::GlobalBarCount, 1000);
    EXPECT_FALSE(g->TableComputed);
    EXPECT_TRUE(g->Intervals.empty());
    ExpectFreshTable(*g);
    EXPECT_EQ(g->Bar(0).Weight, 1.0);
    EXPECT_EQ(g->MemoryEstimate(),
              g->TimeSet.MemorySize() + 1003 * static_cast<std::int64_t>(sizeof(qv::TBarAstroRecord)));

    // The bar count stays within 0 .. 10,000,000.
    ASSERT_TRUE(g->Allocate(-5, 0));
    EXPECT_EQ(qv::GlobalBarCount, 0);
    ExpectFreshTable(*g);
}

// A new grid of the table's own size (a history opened again) keeps the table's memory, and every
// record of it is new again.
TEST(FindDynamicTableTest, AGridOfTheSameSizeKeepsItsMemoryWithFreshRecords)
{
    Grid g(5000);
    const qv::TBarAstroRecord* first = &g->Bar(-qv::BarsBeforeGrid);
    for (int b = -qv::BarsBeforeGrid; b <= 5000 + qv::BarsAfterGrid; ++b) {
        g->Bar(b).GridPrice = b;
        g->Bar(b).HourRuler = 4;
    }
    g->TableComputed = true;
    ASSERT_TRUE(g->Allocate(5000, 0));
    EXPECT_EQ(&g->Bar(-qv::BarsBeforeGrid), first);
    EXPECT_FALSE(g->TableComputed);
    ExpectFreshTable(*g);
    // Another size takes a block of its own.
    ASSERT_TRUE(g->Allocate(6000, 0));
    EXPECT_EQ(g->TableBars(), 6000);
    ExpectFreshTable(*g);
}

// A table large enough to be made in parts, in memory that holds other bytes: every record is new.
TEST(FindDynamicTableTest, ALargeTableMadeInPartsHasOnlyFreshRecords)
{
    qv::SetBarTableMemorySource([](std::size_t Bytes) {
        void* p = std::malloc(Bytes);
        if (p) std::memset(p, 0xAB, Bytes);
        return p;
    });
    Grid g(0);
    const bool taken = g->Allocate(300'000, 0);
    qv::SetBarTableMemorySource(nullptr);
    ASSERT_TRUE(taken);
    ExpectFreshTable(*g);
}

TEST(FindDynamicTableTest, WeightsOfBarsOneToN)
{
    Grid g(4);
    g->SetBarWeights(0.25);
    EXPECT_EQ(g->Bar(0).Weight, -1.0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(g->Bar(i).Weight, 0.25);
    EXPECT_EQ(g->Bar(5).Weight, 1.0);
}

// A monitor that records what the allocation reports and breaks at its Nth poll.
struct AllocationMonitor
{
    int BreakAtPoll = 0; // 0: never
    int Polls = 0;
    std::vector<double> Fractions;
    std::vector<std::string> Texts;
    qv::WorkMonitor Monitor()
    {
        qv::WorkMonitor m;
        m.onProgress = [this](double f) { Fractions.push_back(f); };
        m.onText = [this](const std::string& t) { Texts.push_back(t); };
        m.shouldBreak = [this] { return ++Polls == BreakAtPoll; };
        return m;
    }
};

TEST(FindDynamicTableTest, ProgressEveryFiftyBarsAndTheMemoryLoadEveryFiveHundred)
{
    Grid g;
    AllocationMonitor watch;
    const qv::WorkMonitor m = watch.Monitor();
    ASSERT_TRUE(g->Allocate(998, 0, &m));
    // Bars -100, -50, ..., 1100: 25 polls; the gauge at Trunc(b 100 / (N + 2)) percent, from 0.
    ASSERT_EQ(watch.Polls, 25);
    EXPECT_EQ(watch.Fractions.front(), 0.0);
    EXPECT_DOUBLE_EQ(watch.Fractions[4], 0.1); // bar 100
    EXPECT_DOUBLE_EQ(watch.Fractions.back(), 1.1);
    ASSERT_EQ(watch.Texts.size(), 3u); // bars 0, 500, 1000
    EXPECT_TRUE(std::regex_match(watch.Texts[0], std::regex("Use [0-9]+% memory"))) << watch.Texts[0];
}

TEST(FindDynamicTableTest, ACancelCutsTheGridToTheBarsAllocated)
{
    struct Case
    {
        int BreakAtPoll;
        int N; // bars left: max(0, b - 102) for the break at bar b
    };
    for (const Case c : {Case{1, 0}, Case{3, 0}, Case{5, 0}, Case{13, 398}}) {
        Grid g;
        g.DailyHistory({1, 2, 3});
        AllocationMonitor watch;
        watch.BreakAtPoll = c.BreakAtPoll;
        const qv::WorkMonitor m = watch.Monitor();
        EXPECT_FALSE(g->Allocate(100000, 0, &m));
        EXPECT_EQ(qv::GlobalBarCount, c.N);
        EXPECT_EQ(g->TableBars(), c.N);
        EXPECT_EQ(g->TimeSet.Count(), 0); // the price history is emptied
        ExpectFreshTable(*g);             // bars -100 .. N + 102 are all there
    }
}

// Memory sources for the out-of-memory path: refuse blocks above a size, or every block.
std::size_t gLimit = 0;
void* LimitedMemory(std::size_t bytes)
{
    return bytes > gLimit ? nullptr : std::malloc(bytes);
}

class OutOfMemory : public ::testing::Test
{
protected:
    ~OutOfMemory() override { qv::SetBarTableMemorySource(nullptr); }
};

TEST_F(OutOfMemory, KeepsThePreviousBarCount)
{
    Grid g;
    g->TMin = 0.9;
    g->TMax = 1.0;
    ASSERT_TRUE(g->Allocate(500, 0));
    g->Bar(300).GridPrice = 12;
    g->TableComputed = true;
    gLimit = 1000 * sizeof(qv::TBarAstroRecord);
    qv::SetBarTableMemorySource(&LimitedMemory);
    MessageLog log;
    EXPECT_FALSE(g->Allocate(5000, 0));
    EXPECT_EQ(log.texts, std::vector<std::string>{"Out of memory !"});
    EXPECT_EQ(qv::GlobalBarCount, 500);
    EXPECT_FALSE(g->TableComputed);
    ExpectFreshTable(*g);
}

TEST_F(OutOfMemory, FallsBackToAnEmptyGrid)
{
    Grid g(50);
    qv::SetBarTableMemorySource([](std::size_t) -> void* { return nullptr; });
    MessageLog log;
    EXPECT_FALSE(g->Allocate(70, 0));
    EXPECT_EQ(log.texts, std::vector<std::string>{"Out of memory !"});
    EXPECT_EQ(qv::GlobalBarCount, 0);
    ExpectFreshTable(*g);
    // An empty grid needs no memory at all.
    EXPECT_TRUE(g->Allocate(0, 0));
    EXPECT_EQ(log.texts.size(), 1u);
}

class BarRangeOfPeriodTest : public ::testing::Test
{
protected:
    BarRangeOfPeriodTest()
    {
        // Bars 1..8 with Closes 10, 11, 11, 13, 14, 14, 14, 15 (Open = Close + 100).
        g.DailyHistory({10, 11, 11, 13, 14, 14, 14, 15});
        for (int i = 1; i <= 8; ++i)
            g->TimeSet.Bar(i)->Values[0] += 100;
    }
    double At(int bar) const { return T0 + (bar - 1) * Day; }
    Grid g;
    testsupport::SettingGuard<std::int32_t> begMode{qv::InvolvedPrices().TBeg};
    testsupport::SettingGuard<std::int32_t> endMode{qv::InvolvedPrices().TEnd};
    testsupport::SettingGuard<std::int32_t> begKind{qv::InvolvedPrices().TBegIndex};
    testsupport::SettingGuard<std::int32_t> endKind{qv::InvolvedPrices().TEndIndex};
};

TEST_F(BarRangeOfPeriodTest, BarsAndPricesByTheInclusionModes)
{
    struct Case
    {
        int BegMode, EndMode, PriceKind;
        double TBegin, TEnd;
        bool Result;
        int Begin, End;
        double BeginPrice, EndPrice;
    };
    const double h = 0.3 * Day;
    const Case cases[] = {
        // At or before the begin, the bar after the one at or before the end (the defaults).
        {-1, 1, 0, At(3) + h, At(5) + h, true, 3, 6, 11, 14},
        // The nearest bars; the begin walks back past the bars priced as the end.
        {0, 0, 0, At(7) - h, At(7) + h, true, 4, 7, 13, 14},
        // A begin before bar 2 is refused.
        {-1, 0, 0, At(1) + h, At(5), false, 1, 5, 0, 0},
        {-1, 0, 0, At(0), At(5), false, 1, 5, 0, 0},
        // An end past the history is refused.
        {-1, 1, 0, At(3), At(8), false, 0, 9, 0, 0},
        // The walk reaches bar 1 without a different price: refused.
        {-1, -1, 0, At(3), At(3), false, 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        qv::InvolvedPrices().TBeg = c.BegMode;
        qv::InvolvedPrices().TEnd = c.EndMode;
        int begin = 0, end = 0;
        double beginPrice = 0, endPrice = 0;
        const bool ok = g->BarRangeOfPeriod(qv::CurrentInvolvedPriceRules(), begin, end, c.PriceKind,
                                            endPrice, beginPrice, c.TEnd, c.TBegin);
        EXPECT_EQ(ok, c.Result) << c.TBegin << " " << c.TEnd;
        EXPECT_EQ(end, c.End);
        if (!c.Result) continue;
        EXPECT_EQ(begin, c.Begin);
        EXPECT_EQ(beginPrice, c.BeginPrice);
        EXPECT_EQ(endPrice, c.EndPrice);
    }
}

TEST_F(BarRangeOfPeriodTest, PriceKindsOfTheOptionsOrTheCaller)
{
    qv::InvolvedPrices().TBeg = -1;
    qv::InvolvedPrices().TEnd = 0;
    qv::InvolvedPrices().TBegIndex = 0; // Close
    qv::InvolvedPrices().TEndIndex = 1; // Open
    int begin = 0, end = 0;
    double beginPrice = 0, endPrice = 0;
    ASSERT_TRUE(g->BarRangeOfPeriod(qv::CurrentInvolvedPriceRules(), begin, end, -1, endPrice, beginPrice,
                                    At(5), At(4)));
    EXPECT_EQ(beginPrice, 13);
    EXPECT_EQ(endPrice, 114);
    // The caller's kind for both ends (1 Open).
    ASSERT_TRUE(g->BarRangeOfPeriod(qv::CurrentInvolvedPriceRules(), begin, end, 1, endPrice, beginPrice,
                                    At(5), At(4)));
    EXPECT_EQ(beginPrice, 113);
    EXPECT_EQ(endPrice, 114);
    // Another mode keeps the caller's bars.
    qv::InvolvedPrices().TBeg = 7;
    qv::InvolvedPrices().TEnd = 7;
    begin = 2;
    end = 8;
    ASSERT_TRUE(
        g->BarRangeOfPeriod(qv::CurrentInvolvedPriceRules(), begin, end, -1, endPrice, beginPrice, 0, 0));
    EXPECT_EQ(begin, 2);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(endPrice, 115);
}

} // namespace
