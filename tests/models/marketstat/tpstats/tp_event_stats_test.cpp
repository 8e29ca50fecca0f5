#include "models/marketstat/tpstats/tp_event_stats.hpp"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

using namespace qv;

constexpr double E = 1e10;

// A zigzag with a turning point at every bar: bars of even number are tops, odd ones bottoms. With
// L = 202 the analysed bars 2..201 hold 100 tops and 100 bottoms.
std::vector<double> Alternating(int Bars)
{
    std::vector<double> z(static_cast<std::size_t>(Bars + 2), E);
    for (int k = 1; k <= Bars + 1; ++k)
        z[static_cast<std::size_t>(k)] = k % 2 == 0 ? 1.0 : 0.0;
    return z;
}

constexpr int L = 202;

// Bits set at the first Tops even bars and the first Bottoms odd bars of 2..201.
TOrvuHugeBits BitsAt(int Tops, int Bottoms, int Size = 400)
{
    TOrvuHugeBits b(Size);
    for (int j = 2; j < L && Tops > 0; j += 2, --Tops)
        b.SetBit(j, true);
    for (int j = 3; j < L && Bottoms > 0; j += 2, --Bottoms)
        b.SetBit(j, true);
    return b;
}

TEST(TurnStatistics, ThirtyTopsAgainstTwentyAreSignificantWithTheirText)
{
    const auto z = Alternating(L);
    for (int mode : {0, 1}) {
        const TEventTurnStat s = EventTurnStatistics(BitsAt(30, 10), z, L, mode, 20, 3.0);
        EXPECT_EQ(s.BarCount, 200);
        EXPECT_EQ(s.ActiveCount, 40);
        EXPECT_EQ(s.TopsAtEvent, 30);
        EXPECT_EQ(s.ExpectedTops, 20);
        EXPECT_EQ(s.Status, TurnStatSignificantTop) << mode;
        EXPECT_EQ(EventStatText(s), std::string("  STAT. SIGNIFICANT TOP 30  (CONTROL 20)   ,CHI SQ: 5.0") +
                                        std::string(1, '\x01') + "255");
    }
}

TEST(TurnStatistics, ThresholdsOfTheTermAndTheSample)
{
    const auto z = Alternating(L);
    const auto bits = BitsAt(30, 10);
    // A term exactly at C is significant, one just under it is not.
    EXPECT_EQ(EventTurnStatistics(bits, z, L, 1, 20, 5.0).Status, TurnStatSignificantTop);
    EXPECT_EQ(EventTurnStatistics(bits, z, L, 1, 20, 5.01).Status, TurnStatTops);
    // A count equal to S is not tested; S - 1 below it is.
    EXPECT_EQ(EventTurnStatistics(bits, z, L, 1, 30, 3.0).Status, TurnStatNotTested);
    EXPECT_EQ(EventTurnStatistics(bits, z, L, 1, 29, 3.0).Status, TurnStatSignificantTop);
    EXPECT_EQ(EventStatText(EventTurnStatistics(bits, z, L, 1, 30, 3.0)), "NOT ACTIVE");
}

TEST(TurnStatistics, ModeRulesAndCountingIdentities)
{
    const auto z = Alternating(L);
    // A tie in mode 0 leans to bottoms and is tested there.
    TEventTurnStat tie = EventTurnStatistics(BitsAt(12, 12), z, L, 0, 5, 3.0);
    EXPECT_EQ(tie.Status, TurnStatBottoms);
    EXPECT_EQ(EventStatText(tie), "  BOTTOMS 12  (CONTROL 12)");
    // Mode 1 marks far fewer tops than the control count as well.
    TEventTurnStat few = EventTurnStatistics(BitsAt(10, 70), z, L, 1, 5, 3.0);
    EXPECT_EQ(few.ExpectedTops, 40);
    EXPECT_EQ(few.Status, TurnStatSignificantTop);
    EXPECT_EQ(few.Bottoms, 0);
    EXPECT_EQ(few.BottomsAtEvent, 0);
    EXPECT_EQ(few.TurningPointsAtEvent, 80);
    // Mode 0 asks for more than the control count: the same event only leans to bottoms there.
    EXPECT_EQ(EventTurnStatistics(BitsAt(10, 70), z, L, 0, 5, 3.0).Status, TurnStatSignificantBottom);
    // Mode 2 counts no tops; mode 3 counts both.
    TEventTurnStat bottoms = EventTurnStatistics(BitsAt(30, 10), z, L, 2, 5, 3.0);
    EXPECT_EQ(bottoms.Tops, 0);
    EXPECT_EQ(bottoms.TopsAtEvent, 0);
    EXPECT_EQ(bottoms.Status, TurnStatSignificantBottom); // 10 against 20, two-sided
    TEventTurnStat points = EventTurnStatistics(BitsAt(30, 10), z, L, 3, 5, 3.0);
    EXPECT_EQ(points.TopsAtEvent + points.BottomsAtEvent, points.TurningPointsAtEvent);
    EXPECT_EQ(points.ExpectedTurningPoints, 40);
    EXPECT_EQ(points.Status, TurnStatTurningPoints);
    EXPECT_EQ(EventStatText(points), "  TURNING POINTS 40  CONTROL (40)");
}

TEST(TurnStatistics, FlatSegmentsEmptyValuesAndAnIntervalWithoutBars)
{
    std::vector<double> z{E, 0, 1, 1, 0, E, 1, 0, 1};
    TOrvuHugeBits bits(20);
    for (int j = 1; j < 9; ++j)
        bits.SetBit(j, true);
    const TEventTurnStat s = EventTurnStatistics(bits, z, 9, 3, 0, 1.0);
    EXPECT_EQ(s.BarCount, 7);
    EXPECT_EQ(s.TurningPoints, 1); // bar 7 only: 2 and 3 are flat, 4..6 touch the empty value
    EXPECT_EQ(s.Bottoms, 1);
    // No analysed bar: nothing divides by zero and the event is not active.
    for (int l : {0, 2}) {
        const TEventTurnStat none = EventTurnStatistics(bits, z, l, 0, 0, 1.0);
        EXPECT_EQ(none, TEventTurnStat{});
        EXPECT_EQ(EventStatText(none), "NOT ACTIVE");
    }
}

TEST(TurnStatistics, EveryEventInPartsGivesTheRecordsOfOneByOne)
{
    const auto z = Alternating(L);
    std::vector<TOrvuHugeBits> bits;
    for (int k = 0; k < 9; ++k)
        bits.push_back(BitsAt(5 * k, 60 - 6 * k));
    const auto all = EventTurnStatistics(bits, z, L, 0, 5, 3.0, 4);
    ASSERT_EQ(all.size(), bits.size());
    for (std::size_t k = 0; k < bits.size(); ++k)
        EXPECT_EQ(all[k], EventTurnStatistics(bits[k], z, L, 0, 5, 3.0)) << k;
}

TEST(TurnStatistics, ControlCountsRoundHalvesToEvenWithoutWrapping)
{
    EXPECT_EQ(TurnControlCount(25, 10, 100), 2);
    EXPECT_EQ(TurnControlCount(35, 10, 100), 4);
    EXPECT_EQ(TurnControlCount(50'000, 50'000, 100'000), 25'000);
    EXPECT_EQ(TurnControlCount(3, 1, 0), 0);
}

TEST(TurnStatistics, TextsOfEveryStatus)
{
    TEventTurnStat s;
    s.TopsAtEvent = 7;
    s.ExpectedTops = 3;
    s.BottomsAtEvent = 8;
    s.ExpectedBottoms = 4;
    s.TurningPointsAtEvent = 15;
    s.ExpectedTurningPoints = 5;
    const std::string red = std::string(1, '\x01') + "255";
    const struct
    {
        int Status;
        std::string Text;
    } cases[] = {
        {1, "  TOPS 7  (CONTROL 3)"},
        {-10, "  STAT. SIGNIFICANT BOTTOM 8  (CONTROL 4)   ,CHI SQ: 4.0" + red},
        {1000, "  STAT. SIGNIFICANT TURNING POINTS 15 (CONTROL 5)   ,CHI SQ: 20.0" + red},
    };
    for (const auto& c : cases) {
        s.Status = c.Status;
        EXPECT_EQ(EventStatText(s), c.Text);
    }
}

TEST(TurnIndicator, SumsTheVotesOverTheWholeBarTimeList)
{
    std::vector<TOrvuHugeBits> bits;
    bits.emplace_back(30);
    bits.emplace_back(30);
    bits.emplace_back(30);
    for (int j : {3, 25}) // 25 lies in the forecast horizon
        bits[0].SetBit(j, true);
    for (int j : {3, 4})
        bits[1].SetBit(j, true);
    bits[2].SetBit(5, true);
    std::vector<TEventTurnStat> stats(3);
    stats[0].Status = TurnStatSignificantTop;
    stats[1].Status = TurnStatSignificantBottom;
    stats[2].Status = TurnStatTops;
    const std::vector<double> mode0 = TurnIndicator(bits, stats, 0, 28);
    ASSERT_EQ(mode0.size(), 28U);
    EXPECT_EQ(mode0[0], E);
    EXPECT_EQ(mode0[3], 0.0);
    EXPECT_EQ(mode0[4], -1.0);
    EXPECT_EQ(mode0[5], 0.0);
    EXPECT_EQ(mode0[25], 1.0);
    EXPECT_EQ(mode0[27], 0.0);
    const std::vector<double> mode2 = TurnIndicator(bits, stats, 2, 28);
    EXPECT_EQ(mode2[3], 1.0);
    EXPECT_EQ(mode2[25], 0.0);
}

TEST(TurnBits, PartsGiveTheBitsOfOnePart)
{
    const int entries = 40'000;
    const auto holds = [](int Event, int Entry) {
        std::uint32_t h = static_cast<std::uint32_t>(Event * 7919 + Entry) * 2654435761U;
        return (h >> 29) == 1;
    };
    int lastPump = -1;
    const auto one = EvaluateTurnBits(5, entries, holds, 1, [&](int P) { lastPump = P; });
    const auto many = EvaluateTurnBits(5, entries, holds, 8);
    EXPECT_EQ(lastPump, 100);
    ASSERT_EQ(one.size(), 5U);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(one[i].Size(), entries + 10);
        EXPECT_FALSE(one[i].GetBit(0));
        for (int j = 1; j < entries + 10; ++j) {
            const bool want = j < entries && holds(i, j);
            ASSERT_EQ(one[i].GetBit(j), want) << i << " " << j;
            ASSERT_EQ(many[i].GetBit(j), want) << i << " " << j;
        }
    }
}

} // namespace
