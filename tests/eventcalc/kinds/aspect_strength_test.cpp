// Aspect strength events (kind 45): centre and closed figures of three and four bodies with the three
// strength measures, the culmination of the strength inside a step, the sub-sample count, the
// positions a group needs and the groups a definition makes.
#include "astro/aspects/aspect_tests.hpp"
#include "core/aspects/aspects.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/kinds/aspect_strength.hpp"
#include "eventcalc/kinds/step_samples.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using kindtest::Evaluate;

constexpr int Conjunction = 1, Sextile = 2, Square = 3, Trine = 4;
constexpr int Centre = 0, Closed = 1;

class AspectStrengthEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AspectsInUse = 24;
        ResetAspectTable();
        OrbFigureKind = 0; // the measure takes kernel 1 whatever the program's figure
    }
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
};

using Places = std::map<int, double>;

// A request of the group Bodies at the current (Now) and next (Next) bar, a day apart.
FourMoments Strength(const Places& Now, const Places& Next, std::vector<int> Aspects, int Figure, int Measure,
                     int Mode = 0, double Orb = 1)
{
    FourMoments m;
    m.barT = 1.0;
    m.barStepDays = 1;
    m.request.Kind = EventKind::AspectStrength;
    m.request.Mode = static_cast<std::uint8_t>(Mode);
    TAspectStrengthParams& s = m.request.AspectStrength;
    for (const auto& [body, lon] : Now)
        s.C_1.set(static_cast<std::size_t>(body));
    s.C_2 = static_cast<std::int32_t>(Now.size());
    for (int k : Aspects)
        s.C_3.set(static_cast<std::size_t>(k));
    s.C_5 = Orb;
    s.C_6 = Figure;
    s.C_7 = Measure;
    BarBuilder now(m.barT), next(m.barT + OneDayT);
    for (const auto& [places, bar] : {std::pair<const Places&, BarBuilder&>{Now, now}, {Next, next}})
        for (const auto& [body, lon] : places) {
            bar.Longitude(body, lon);
            if (body < ChartBodyCount) bar.HelioLongitude(body, lon);
        }
    m.bars[0] = m.bars[1] = now;
    m.bars[2] = m.bars[3] = next;
    return m;
}

const Places SunMarsSaturn = {{SlotSun, 0}, {SlotMars, 90}, {SlotSaturn, 120}};

TEST_F(AspectStrengthEvents, CentreFigureOfThreeBodies)
{
    // The Sun squares Mars and trines Saturn, both exact; Mars and Saturn are 30 degrees apart.
    kindtest::Evaluated e = Evaluate(Strength(SunMarsSaturn, SunMarsSaturn, {Square, Trine}, Centre, 0));
    ASSERT_TRUE(e.Holds);
    EXPECT_DOUBLE_EQ(static_cast<double>(e.Aux1), 1.0); // 2 / 2
    EXPECT_EQ(e.Aux2, 0.0L);
    EXPECT_TRUE(IsEmptyValue(e.Output.Value));
    EXPECT_FALSE(Evaluate(Strength(SunMarsSaturn, SunMarsSaturn, {Square}, Centre, 0)).Holds);

    // A quarter degree off the square: the synodic curve (cos(pi / 4) + 1) / 2 for that aspect.
    const Places off = {{SlotSun, 0}, {SlotMars, 90.25}, {SlotSaturn, 120}};
    e = Evaluate(Strength(off, off, {Square, Trine}, Centre, 0));
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux1), (1 + (std::cos(M_PI / 4) + 1) / 2) / 2, 1e-12);
    // The equidistant measure: 2 orb - ||0.25| - |0|| = 1.75, halved.
    e = Evaluate(Strength(off, off, {Square, Trine}, Centre, 2));
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux1), 0.875, 1e-12);
}

TEST_F(AspectStrengthEvents, OthersInConjunctionWithinTwiceTheOrbDisqualifyTheCentre)
{
    // The Sun sextile Venus and Mars, which stand 0.8 degrees apart.
    const Places close = {{SlotSun, 0}, {SlotVenus, 60}, {SlotMars, 60.8}};
    EXPECT_FALSE(Evaluate(Strength(close, close, {Sextile}, Centre, 0)).Holds);
    // Mars on the other side: both sextiles count.
    const Places apart = {{SlotSun, 0}, {SlotVenus, 60}, {SlotMars, 299.2}};
    const kindtest::Evaluated e = Evaluate(Strength(apart, apart, {Sextile}, Centre, 0));
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux1), (1 + (std::cos(M_PI * 0.8) + 1) / 2) / 2, 1e-9);
}

TEST_F(AspectStrengthEvents, FixedMeasureHoldsAtOnceInStateModeOnly)
{
    // Mars reaches the square only at the end of the step.
    const Places next = {{SlotSun, 0}, {SlotMars, 89.5}, {SlotSaturn, 120}};
    const Places now = {{SlotSun, 0}, {SlotMars, 85}, {SlotSaturn, 120}};
    const kindtest::Evaluated e = Evaluate(Strength(now, next, {Square, Trine}, Centre, 1));
    ASSERT_TRUE(e.Holds);
    EXPECT_EQ(e.Aux1, 1.0L);
    EXPECT_FALSE(Evaluate(Strength(now, next, {Square, Trine}, Centre, 0, 0, 0.4)).Holds);
    for (int figure : {Centre, Closed})
        EXPECT_FALSE(
            Evaluate(Strength(SunMarsSaturn, SunMarsSaturn, {Square, Trine, 6}, figure, 1, 1)).Holds);
}

TEST_F(AspectStrengthEvents, CulminationInsideTheStep)
{
    // Mars passes the exact square in the middle of the step: the strength rises and falls.
    const Places now = {{SlotSun, 0}, {SlotMars, 88.5}, {SlotSaturn, 120}};
    const Places next = {{SlotSun, 0}, {SlotMars, 91.5}, {SlotSaturn, 120}};
    FourMoments m = Strength(now, next, {Square, Trine}, Centre, 0, 1);
    kindtest::Evaluated e = Evaluate(m);
    ASSERT_TRUE(e.Holds);
    EXPECT_EQ(e.Aux1, 1.0L);
    EXPECT_NEAR(e.Output.Value, kindtest::BarMomentAt(m, 0.5), 1e-12);

    // Reaching the square only at the next bar: the strength only rises.
    const Places reaching = {{SlotSun, 0}, {SlotMars, 90}, {SlotSaturn, 120}};
    e = Evaluate(Strength(now, reaching, {Square, Trine}, Centre, 0, 1));
    EXPECT_FALSE(e.Holds);
    EXPECT_TRUE(IsEmptyValue(e.Output.Value));

    // The culmination between the last two bars of a lopsided pass: still inside the step.
    const Places late = {{SlotSun, 0}, {SlotMars, 90.6}, {SlotSaturn, 120}};
    m = Strength(now, late, {Square, Trine}, Centre, 0, 1);
    e = Evaluate(m);
    ASSERT_TRUE(e.Holds);
    EXPECT_GT(e.Output.Value, kindtest::BarMomentAt(m, 0.5));
    EXPECT_LT(e.Output.Value, kindtest::BarMomentAt(m, 1));
}

TEST_F(AspectStrengthEvents, FourBodiesAndClosedFigures)
{
    // Four bodies: the Sun squares Mars and trines Saturn and Jupiter.
    const Places four = {{SlotSun, 0}, {SlotMars, 90}, {SlotSaturn, 120}, {SlotJupiter, 240}};
    struct Case
    {
        std::string name;
        Places places;
        int figure, measure;
        bool holds;
        double aux1;
    };
    const Places trine = {{SlotSun, 0}, {SlotSaturn, 120}, {SlotJupiter, 240}};
    const Places trineOff = {{SlotSun, 0}, {SlotSaturn, 120.5}, {SlotJupiter, 240}};
    const double half = (std::cos(M_PI / 2) + 1) / 2;
    const std::vector<Case> cases = {
        {"four, centre, sum", four, Centre, 0, true, 1.0},   // 3 / 3
        {"four, centre, fixed", four, Centre, 1, true, 1.0}, // 3 / 3
        {"four, centre, equidistant", four, Centre, 2, false, 0},
        {"four, closed: Mars squares no other", four, Closed, 0, false, 0},
        {"grand trine, closed, mean", trine, Closed, 0, true, 0.5}, // mean 1, halved
        {"grand trine off, closed, mean", trineOff, Closed, 0, true, (1 + half + half) / 3 / 2},
        {"grand trine off, closed, equidistant", trineOff, Closed, 2, true, 1.0}, // Saturn: 2 - |0.5 - 0.5|
        {"grand trine off, centre, equidistant", trineOff, Centre, 2, true, 1.0},
    };
    for (const Case& c : cases) {
        const kindtest::Evaluated e =
            Evaluate(Strength(c.places, c.places, {Square, Trine}, c.figure, c.measure));
        EXPECT_EQ(e.Holds, c.holds) << c.name;
        if (e.Holds) {
            EXPECT_NEAR(static_cast<double>(e.Aux1), c.aux1, 1e-12) << c.name;
        }
    }
    // A grand trine of four: every pair in aspect needs six aspects.
    const Places cross = {{SlotSun, 0}, {SlotMars, 90}, {SlotSaturn, 180}, {SlotJupiter, 270}};
    const kindtest::Evaluated e = Evaluate(Strength(cross, cross, {Square, 5}, Closed, 0));
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux1), 6.0 / 3, 1e-12); // the sum of six, a third of it
}

TEST_F(AspectStrengthEvents, EveryGroupOfTheSetIsSummed)
{
    // Groups of three of four bodies: three groups give 1.0, Mars-Saturn-Jupiter none.
    const FourMoments m = Strength({{SlotSun, 0}, {SlotMars, 90}, {SlotSaturn, 120}, {SlotJupiter, 240}}, {},
                                   {Square, Trine}, Centre, 0);
    const TAspectStrengthParams& s = m.request.AspectStrength;
    double value = EmptyValue;
    EXPECT_DOUBLE_EQ(
        AspectStrength(3, s.C_1, s.C_3, 0, 1, Centre, m.bars[1], m.bars[1], 0, 1, 1 + OneDayT, 0, value),
        3.0);
    for (std::int32_t n : {2, 5})
        EXPECT_TRUE(IsEmptyValue(AspectStrength(n, s.C_1, s.C_3, 0, 1, Centre, m.bars[1], m.bars[1], 0, 1,
                                                1 + OneDayT, 0, value)));
}

TEST_F(AspectStrengthEvents, PositionsAGroupNeeds)
{
    FourMoments m = Strength(SunMarsSaturn, SunMarsSaturn, {Square, Trine}, Centre, 0);
    m.request.AspectStrength.C_4 = 1; // heliocentric
    EXPECT_TRUE(Evaluate(m).Holds);
    m.request.AspectStrength.C_4 = 2;
    EXPECT_FALSE(Evaluate(m).Holds);

    // The North Node (slot 30) has no heliocentric place; geocentric it has.
    const Places node = {{SlotSun, 0}, {SlotMars, 90}, {SlotNorthNode, 120}};
    m = Strength(node, node, {Square, Trine}, Centre, 0);
    EXPECT_TRUE(Evaluate(m).Holds);
    m.request.AspectStrength.C_4 = 1;
    EXPECT_FALSE(Evaluate(m).Holds);

    m = Strength(SunMarsSaturn, {{SlotSun, 0}, {SlotMars, 90}}, {Square, Trine}, Centre, 0);
    EXPECT_FALSE(Evaluate(m).Holds) << "Saturn empty at the next bar";
    for (double orb : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        m = Strength(SunMarsSaturn, SunMarsSaturn, {Square, Trine}, Centre, 0, 0, orb);
        EXPECT_FALSE(Evaluate(m).Holds) << orb;
    }
    m = Strength(SunMarsSaturn, SunMarsSaturn, {Square, Trine}, 2, 0);
    EXPECT_FALSE(Evaluate(m).Holds) << "figure 2";
}

TEST_F(AspectStrengthEvents, GroupsSkippedWithoutAScanCouldNotQualify)
{
    // A pair that the scan finds in an aspect at some sample is never ruled out beforehand: random
    // pairs and steps, every aspect in use, the pair placed so that it meets an aspect near the ends of
    // the step (a sub-step before the current moment, or at the next one) as often as inside it.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, 360), move(-20, 20), orbs(0.05, 5), unit(0, 1);
    std::uniform_int_distribution<int> samples(5, 500), kinds(1, 24);
    const TByteSet all = ByteSetRange(1, 24);
    int found = 0, ruledOut = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const double orb = orbs(random), da = move(random) * unit(random), db = move(random);
        const int S = samples(random);
        double a1 = place(random), b1 = place(random);
        if (trial % 2) {
            // Meeting an aspect just inside the orb at the first or the last sample.
            const double angle = AspectOfKind(kinds(random)).Angle;
            const double f = trial % 4 == 1 ? -1.0 / (S - 1) : 1.0;
            const double target = (angle < 500 ? angle : 0) + orb * (2 * unit(random) - 1) * 0.999;
            b1 = AngleMod(360, a1 + target - (db - da) * f);
        }
        const double a2 = AngleMod(360, a1 + da), b2 = AngleMod(360, b1 + db);
        bool inAspect = false;
        for (int n = 0; n <= S && !inAspect; ++n)
            inAspect = FindAspectOrb(all, SampleAngle(a1, a2, S, n), SampleAngle(b1, b2, S, n), orb) != 0;
        const bool may = PairMayAspectInStep(all, orb, a1, b1, a2, b2);
        if (inAspect) {
            ++found;
            EXPECT_TRUE(may) << trial;
        }
        if (!may) ++ruledOut;
    }
    EXPECT_GT(found, 5000);
    EXPECT_GT(ruledOut, 200);
}

TEST(SubSampleCount, StaysWithinFiveAndFiveHundred)
{
    const double moon = 27.321661 * OneDayT, day = OneDayT;
    EXPECT_EQ(SubSampleCount(3, 0, day, moon, 1), 39); // 3 x 13.18 degrees a day
    EXPECT_EQ(SubSampleCount(3, day, 0, moon, 1), 39); // either direction
    EXPECT_EQ(SubSampleCount(3, 0, day / 24, moon, 1), 5);
    EXPECT_EQ(SubSampleCount(5, 0, day, moon, 0.01), 500);
    EXPECT_EQ(SubSampleCount(5, 0, day, EmptyValue, 1), 5);
    EXPECT_EQ(SubSampleCount(5, 0, day, moon, 0), 500);
    EXPECT_EQ(SubSampleCount(5, 0, day, moon, std::numeric_limits<double>::quiet_NaN()), 5);
    const int slots[] = {SlotSaturn, SlotMoon, SlotSun};
    EXPECT_NEAR(ShortestOwnPeriod(slots, 3, 0), moon, 0.05 * OneDayT);
    const int helio[] = {SlotMoon, SlotNorthNode};
    EXPECT_TRUE(IsEmptyValue(ShortestOwnPeriod(helio, 2, 2)));
}

TEST_F(AspectStrengthEvents, RequestsAreTheGroupsInIncreasingOrder)
{
    TEventDef d = kindtest::DefinitionOf(EventKind::AspectStrength, 0);
    d.AspectStrength.C_1 = MakeByteSet({SlotSun, SlotMercury, SlotMars, SlotSaturn});
    d.AspectStrength.C_3 = MakeByteSet({Square});
    d.AspectStrength.C_5 = 2;
    d.AspectStrength.C_7 = 2;
    const FourMoments m;
    for (std::int32_t n : {3, 4, 2, 5}) {
        d.AspectStrength.C_2 = n;
        std::vector<std::vector<int>> groups;
        for (const TSimpleEvent& e : kindtest::SubmittedRequests(d, m)) {
            std::vector<int> g;
            ForEachSetMember(e.AspectStrength.C_1, 0, 255, [&](int s) { g.push_back(s); });
            groups.push_back(g);
            EXPECT_EQ(e.AspectStrength.C_2, n);
            EXPECT_EQ(e.AspectStrength.C_3, d.AspectStrength.C_3);
            EXPECT_EQ(e.AspectStrength.C_5, 2);
            EXPECT_EQ(e.AspectStrength.C_7, 2);
        }
        std::vector<std::vector<int>> expected;
        if (n == 3) expected = {{0, 2, 4}, {0, 2, 6}, {0, 4, 6}, {2, 4, 6}};
        if (n == 4) expected = {{0, 2, 4, 6}};
        EXPECT_EQ(groups, expected) << n;
    }
}

} // namespace
