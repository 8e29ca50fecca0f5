// Astro indicator events (kind 43) valued at one bar: pictures, sums of separations, midpoints,
// separating and closing pairs, the zodiacal index on a chart of its own, what reports no success, and the
// count of pairs of pairs on sorted values against the direct loops over every pair of pairs.
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/kinds/astro_indicators.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;

using Bodies = std::vector<std::pair<int, double>>; // slot, longitude

struct Indicator : evaltest::FourMoments
{
    // The bodies at the current bar (geocentric and heliocentric alike) and, unless Next says
    // otherwise, one degree further on at the next.
    Indicator(int Subtype, const Bodies& Now, double Orb = 1, int H = 1, const Bodies& Next = {})
    {
        request.Kind = EventKind::CycleIndex;
        request.CycleIndex.I_1 = Subtype;
        request.CycleIndex.I_2 = Orb;
        request.CycleIndex.I_4 = H;
        BarBuilder now(1.0), next(1.0 + OneDayT);
        for (const auto& [slot, lon] : Now) {
            request.CycleIndex.I_3.set(static_cast<std::size_t>(slot));
            now.Longitude(slot, lon);
            next.Longitude(slot, lon + 1);
            if (slot < ChartBodyCount) {
                now.HelioLongitude(slot, lon);
                next.HelioLongitude(slot, lon + 1);
            }
        }
        for (const auto& [slot, lon] : Next) {
            next.Longitude(slot, lon);
            if (slot < ChartBodyCount) next.HelioLongitude(slot, lon);
        }
        bars[0] = now;
        bars[1] = now;
        bars[2] = next;
        bars[3] = next;
        barT = 1.0;
    }
    kindtest::Evaluated Run() const
    {
        kindtest::Evaluated e = kindtest::Evaluate(*this);
        EXPECT_TRUE(IsEmptyValue(e.Output.Value));
        return e;
    }
};

TEST(AstroIndicatorEvent, IndicesOfTheBodiesAtTheBar)
{
    struct Case
    {
        const char* Name;
        int Subtype;
        Bodies Now;
        double Orb;
        int H;
        long double Aux1, Aux2;
    };
    const Case cases[] = {
        {"pictures: 0-60 and 60-120 match, 0-120 does not", 0, {{0, 0}, {2, 60}, {3, 120}}, 1, 1, 1.0, 1.0},
        {"pictures, directed: 60-0 against 120-60", 2, {{0, 0}, {2, 60}, {3, 120}}, 1, 1, 1.0, 1.0},
        {"signed, Sun and Moon: Moon minus Sun", 4, {{0, 10}, {1, 40}}, 1, 1, 30, 30},
        {"signed, Mars and Jupiter: Mars minus Jupiter", 4, {{4, 10}, {5, 40}}, 1, 1, -30, -30},
        {"sizes", 6, {{4, 10}, {5, 40}, {6, 200}}, 1, 1, 30 + 170 + 160, 360},
        {"directed less 180, Sun and Mercury: Mercury minus Sun", 8, {{0, 100}, {2, 90}}, 1, 1, 170, 170},
        {"directed less 180, Mars and Jupiter", 8, {{4, 100}, {5, 90}}, 1, 1, -170, -170},
        // Midpoints: every second pair is taken both ways, and each match is found from both sides.
        {"coinciding midpoints: 0/100 and 20/80", 10, {{0, 0}, {2, 100}, {3, 20}, {4, 80}}, 1, 1, 2.0, 2.0},
        {"opposed midpoints: 0/100 and 200/260", 12, {{0, 0}, {2, 100}, {3, 200}, {4, 260}}, 1, 1, 2.0, 2.0},
        // At harmonic 2 the bodies stand at 0, 0, 20, 20: two pairs 0 apart and four 20 apart.
        {"harmonic 2 makes the oppositions 0-180 and 10-190 conjunctions",
         0,
         {{0, 0}, {2, 180}, {3, 10}, {4, 190}},
         1,
         2,
         7.0,
         7.0},
        {"heliocentric leaves out the Moon", 5, {{0, 10}, {1, 40}, {4, 70}}, 1, 1, -60, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const kindtest::Evaluated e = Indicator(c.Subtype, c.Now, c.Orb, c.H).Run();
        EXPECT_TRUE(e.Holds);
        EXPECT_NEAR(static_cast<double>(e.Aux1), static_cast<double>(c.Aux1), 1e-9);
        EXPECT_NEAR(static_cast<double>(e.Aux2), static_cast<double>(c.Aux2), 1e-9);
    }
}

TEST(AstroIndicatorEvent, AnIndexOfZeroOrNothingToCountReportsNoSuccess)
{
    struct Case
    {
        const char* Name;
        int Subtype;
        Bodies Now;
        int H;
    };
    const Case cases[] = {
        {"two bodies 90 apart less 90", 7, {{0, 10}, {4, 100}}, 1},
        {"harmonic 2 folds an opposition into a conjunction", 6, {{4, 10}, {5, 190}}, 2},
        {"midpoints 0/100 and 20/82.5 1.25 apart", 10, {{0, 0}, {2, 100}, {3, 20}, {4, 82.5}}, 1},
        {"one body", 4, {{4, 10}}, 1},
        {"the second body without a longitude", 4, {{4, 10}, {5, EmptyValue}}, 1},
        {"the Moon is no heliocentric body", 5, {{1, 10}, {4, 40}}, 1},
        {"slot 15 beyond the heliocentric slots", 7, {{4, 10}, {15, 40}}, 1},
        {"subtype 19", 19, {{4, 10}, {5, 40}}, 1},
        {"subtype -1", -1, {{4, 10}, {5, 40}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const kindtest::Evaluated e = Indicator(c.Subtype, c.Now, 1, c.H).Run();
        EXPECT_FALSE(e.Holds);
        EXPECT_EQ(e.Aux1, 0);
    }
}

TEST(AstroIndicatorEvent, SeparatingAndClosingPairs)
{
    struct Case
    {
        const char* Name;
        int Subtype;
        Bodies Now, Next;
        long double Aux1;
        bool Holds;
    };
    const Case cases[] = {
        {"Mars 10 ahead of Jupiter and gaining: separating",
         14,
         {{4, 10}, {5, 0}},
         {{4, 11}, {5, 0}},
         1,
         true},
        {"Mars 10 ahead and losing: closing", 14, {{4, 10}, {5, 0}}, {{4, 9}, {5, 0}}, -1, true},
        {"exactly 180 apart counts as closing", 14, {{4, 0}, {5, 180}}, {{4, 1}, {5, 180}}, -1, true},
        {"unchanged counts as closing", 14, {{4, 10}, {5, 0}}, {{4, 10}, {5, 0}}, -1, true},
        {"the Sun and Moon pair turned round: Moon 30 ahead and gaining",
         14,
         {{0, 0}, {1, 30}},
         {{0, 1}, {1, 43}},
         1,
         true},
        {"weighted by the separation",
         17,
         {{4, 40}, {5, 0}, {6, 350}},
         {{4, 42}, {5, 0}, {6, 350}},
         40 + 50 - 10,
         true},
        {"heliocentric, the Moon left out",
         15,
         {{0, 0}, {1, 30}, {4, 100}},
         {{0, 1}, {1, 43}, {4, 100}},
         -1,
         true},
        {"heliocentric weighted keeps the Moon", 18, {{0, 0}, {1, 30}}, {{0, 1}, {1, 43}}, 30, true},
        {"one separating, one closing",
         14,
         {{4, 10}, {5, 0}, {6, 200}},
         {{4, 11}, {5, 0}, {6, 200}},
         1,
         true},
        {"a pair empty at the next bar is left out",
         14,
         {{4, 10}, {5, 0}},
         {{4, EmptyValue}, {5, 0}},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const kindtest::Evaluated e = Indicator(c.Subtype, c.Now, 1, 1, c.Next).Run();
        EXPECT_EQ(e.Holds, c.Holds);
        EXPECT_NEAR(static_cast<double>(e.Aux1), static_cast<double>(c.Aux1), 1e-9);
        EXPECT_EQ(e.Aux2, 0);
    }
}

// The bodies of a chart record at 15 degrees of their home signs, moving direct.
void PutHomeChart(TChartRecord& Chart)
{
    const double at[10] = {135, 105, 165, 195, 225, 255, 285, 315, 345, 15};
    for (int s = 0; s < 40; ++s) {
        Chart.Lon[static_cast<std::size_t>(s)] = s < 10 ? at[s] : 200 + s;
        Chart.BodyOn[static_cast<std::size_t>(s)] = 1;
    }
    Chart.Lon[SlotNorthNode] = 75;
    Chart.Lon[SlotSouthNode] = 255;
}

TEST(AstroIndicatorEvent, ZodiacalIndexWorksOnAChartOfItsOwn)
{
    testsupport::SettingGuard charts(ChartRecords);
    PutHomeChart(ChartRecords[0]);
    ChartRecords[0].ChartName = "Natal";
    ChartRecords[5].ChartName = "Slot five";

    // The bar holds the Sun, Mercury .. Pluto at home, the Moon not in the set; the node from the bar.
    const Bodies bodies = {{0, 135}, {2, 165}, {3, 195}, {4, 225}, {5, 255},
                           {6, 285}, {7, 315}, {8, 345}, {9, 15}};
    Indicator home(16, bodies);
    home.bars[1].Lon[SlotNorthNode] = DoubleToReal48(76);
    home.bars[1].Lon[SlotMoon] = DoubleToReal48(300); // not taken: the Moon is not in the set
    const kindtest::Evaluated e = home.Run();
    EXPECT_TRUE(e.Holds);
    EXPECT_EQ(e.Aux1, -270);
    EXPECT_EQ(e.Aux2, -270);

    // The program's chart 5 stays as it was: the index chart is the evaluation's own.
    EXPECT_EQ(ChartRecords[5].ChartName, "Slot five");
    TChartRecord scratch;
    EXPECT_TRUE(ZodiacIndexChart(home.Inputs(), home.request.CycleIndex.I_3, scratch));
    EXPECT_EQ(scratch.ChartName, "Natal");
    EXPECT_EQ(scratch.Lon[SlotNorthNode], 76);
    EXPECT_EQ(scratch.Lon[SlotMoon], 105);
    EXPECT_EQ(scratch.BodyOn[SlotMoon], 0);
    EXPECT_EQ(scratch.BodyOn[SlotSun], 1);
    EXPECT_EQ(scratch.Lon[SlotSouthNode], 255);
    EXPECT_EQ(scratch.BodyOn[SlotSouthNode], 0);
    EXPECT_NEAR(scratch.Speed[SlotMars], 1, 1e-9);

    // Mars turning back (its next longitude behind) is retrograde: home Aries, 5 signs from Scorpio;
    // the table's total is then 62.
    Indicator retro(16, bodies, 1, 1, {{4, 224}});
    retro.bars[1].Lon[SlotNorthNode] = DoubleToReal48(76);
    const kindtest::Evaluated r = retro.Run();
    EXPECT_TRUE(r.Holds);
    EXPECT_EQ(r.Aux1, 62 - 270);
    EXPECT_TRUE(ZodiacIndexChart(retro.Inputs(), retro.request.CycleIndex.I_3, scratch));
    EXPECT_NEAR(scratch.Speed[SlotMars], -1, 1e-9);
}

TEST(AstroIndicatorEvent, ZodiacalIndexWithoutALongitudeGivesNoValue)
{
    testsupport::SettingGuard charts(ChartRecords);
    PutHomeChart(ChartRecords[0]);
    const Bodies bodies = {{0, 135}, {2, 165}, {3, 195}, {4, 225}, {5, 255},
                           {6, 285}, {7, 315}, {8, 345}, {9, 15}};
    struct Case
    {
        const char* Name;
        int Slot, Bar; // Bar 1 current, 2 next; Slot -1: chart 0's Moon empty
    };
    for (const Case& c :
         {Case{"Saturn empty at the bar", 6, 1}, Case{"the North Node empty at the bar", 30, 1},
          Case{"Saturn empty at the next bar", 6, 2}, Case{"chart 0's Moon empty", -1, 0}}) {
        SCOPED_TRACE(c.Name);
        Indicator m(16, bodies);
        m.bars[1].Lon[SlotNorthNode] = DoubleToReal48(75);
        ChartRecords[0].Lon[SlotMoon] = c.Slot < 0 ? EmptyValue : 105;
        if (c.Slot >= 0)
            m.bars[static_cast<std::size_t>(c.Bar)].Lon[static_cast<std::size_t>(c.Slot)] =
                DoubleToReal48(EmptyValue);
        const kindtest::Evaluated e = m.Run();
        EXPECT_FALSE(e.Holds);
        EXPECT_EQ(e.Aux1, 0);
    }
}

TEST(AstroIndicatorEvent, TheDriverFilesTheIndexAsTheBarsCount)
{
    Indicator m(4, {{0, 10}, {1, 40}});
    TEventDef d = kindtest::DefinitionOf(EventKind::CycleIndex, 0);
    d.CycleIndex = m.request.CycleIndex;
    SeriesResult r;
    EXPECT_TRUE(EvaluateEventSeries(d, m.Context(), nullptr, r));
    EXPECT_NEAR(static_cast<double>(r.Count), 30, 1e-9);
}

// The count on sorted values against the direct loops, on random bodies and on a grid of whole
// degrees, where deviations of exactly the orb are frequent.
TEST(AstroIndicatorPairsOfPairs, SortedCountEqualsTheDirectLoops)
{
    std::mt19937 random(47);
    std::uniform_real_distribution<double> anywhere(0, 360);
    std::uniform_int_distribution<int> grid(0, 71), bodies(0, 14);
    const double orbs[] = {0, 1e-12, 0.5, 1, 5, 10, 90, 179.9999999999, 180, 200, -1, NAN};
    long matches = 0;
    for (int round = 0; round < 300; ++round) {
        const int n = bodies(random);
        std::vector<double> a(static_cast<std::size_t>(n));
        for (double& x : a)
            x = round % 2 == 0 ? anywhere(random) : 5.0 * grid(random);
        if (round % 7 == 3 && n > 1) a[1] = a[0]; // two bodies in one place
        for (int subtype : {0, 1, 2, 3, 10, 11, 12, 13}) {
            for (double orb : orbs) {
                const std::int64_t direct = PairOfPairsMatchesDirect(subtype, orb, a);
                ASSERT_EQ(PairOfPairsMatches(subtype, orb, a), direct)
                    << "subtype " << subtype << ", orb " << orb << ", " << n << " bodies, round " << round;
                matches += direct;
            }
        }
    }
    EXPECT_GT(matches, 0);
    EXPECT_EQ(PairOfPairsMatches(4, 5, {0, 60, 120}), 0);
}

TEST(AstroIndicatorPairsOfPairs, TiesAtTheOrbCount)
{
    // 0-60 against 10-75: 5 apart; with an orb of exactly 5 the pairs match from each side.
    const std::vector<double> a = {0, 60, 10, 75};
    for (int subtype : {0, 2}) {
        EXPECT_EQ(PairOfPairsMatchesDirect(subtype, 5, a), PairOfPairsMatches(subtype, 5, a));
        EXPECT_GE(PairOfPairsMatches(subtype, 5, a), 2) << subtype;
        EXPECT_LT(PairOfPairsMatches(subtype, 5 - 1e-7, a), PairOfPairsMatches(subtype, 5, a)) << subtype;
    }
}

} // namespace
