/*
 * Checks how a body's motion is valued from its longitudes at four successive moments A, B, C and
 * D. Mode 0 classes the motion at B by direction, speed and acceleration; mode 1 looks for a
 * station or a turn of the acceleration near B and works out its moment. Single requests built by
 * Motion go straight to the evaluator with hand-made longitudes. The later tests go through the
 * driver, first for the requests it submits, then for two years of Mercury's stations compared
 * with the Swiss Ephemeris.
 */
#include "eventcalc/kinds/motion.hpp"
#include "kind_cases.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>

namespace {

using namespace qv;
using namespace kindtest;
using evaltest::FourMoments;

// An empty set asks nothing of its class. In mode 0 such a request holds for any motion that has a
// value, as "nothing asked" shows; in mode 1 there is then nothing to look for and no event.
constexpr TSmallSet None = 0;
// For directions, class 0 is direct and 1 retrograde. BothWays also serves for accelerations,
// where 0 is speeding up and 1 slowing down.
const TSmallSet Dir = MakeSmallSet({0}), Retro = MakeSmallSet({1}), BothWays = MakeSmallSet({0, 1});

// A kind-1 request on transit Mercury in the ecliptic longitude, one-day steps, moments refined.
FourMoments Motion(std::uint8_t Mode, TSmallSet Speeds, TSmallSet Accelerations, TSmallSet Directions,
                   const std::array<double, 4>& Lon)
{
    FourMoments m;
    m.barT = m.chartT = 1.0;
    m.refineMoment = true;
    m.request.Kind = EventKind::Motion;
    m.request.Mode = Mode;
    TMotionItem& r = m.request.Motion;
    r.V0 = 1;
    r.V1 = SlotMercury;
    r.V2 = Speeds;
    r.V3 = Accelerations;
    r.V4 = Directions;
    r.V5 = 0;
    PutLongitudes(m, SlotMercury, Lon);
    return m;
}

// Speed is B - A and acceleration (C - B) - (B - A), each difference taken across 0 Aries where
// needed: 359.9, 0.1, 0.4 gives 0.2 and 0.3 - 0.2 = 0.1. The limits are one-sided: a speed of 0
// counts as retrograde, an acceleration of 0 as slowing down.
TEST(MotionEvents, MovingClassesOfDirectionSpeedAndAcceleration)
{
    const std::array<double, 4> slowBack = {100.05, 100, 99.95, 99.9}; // -0.05 a day, steady
    struct Case
    {
        const char* what;
        std::array<double, 4> lon;
        TSmallSet speeds, accelerations, directions;
        bool holds;
        double speed, acceleration;
    } cases[] = {
        {"stationary retrograde", slowBack, MakeSmallSet({0}), None, Retro, true, -0.05, 0},
        {"not direct", slowBack, MakeSmallSet({0}), None, Dir, false, -0.05, 0},
        {"not slow", slowBack, MakeSmallSet({1, 2}), None, None, false, -0.05, 0},
        {"steady is slowing down", slowBack, None, MakeSmallSet({1}), None, true, -0.05, 0},
        {"nothing asked", slowBack, None, None, None, true, -0.05, 0},
        {"standing still is retrograde", {100, 100, 100.1, 100.2}, None, None, Retro, true, 0, 0.1},
        {"... not direct", {100, 100, 100.1, 100.2}, None, None, Dir, false, 0, 0.1},
        {"across 0 Aries", {359.9, 0.1, 0.4, 0.7}, None, MakeSmallSet({0}), Dir, true, 0.2, 0.1},
        {"fast", {10, 11.6, 13.2, 14.8}, MakeSmallSet({2}), MakeSmallSet({1}), Dir, true, 1.6, 0},
    };
    for (const Case& c : cases) {
        const Evaluated e = Evaluate(Motion(0, c.speeds, c.accelerations, c.directions, c.lon));
        EXPECT_EQ(e.Holds, c.holds) << c.what;
        // Checked for refused cases too, since speed and acceleration are reported whether or not
        // the classes match.
        EXPECT_NEAR(static_cast<double>(e.Aux1), c.speed, 1e-9) << c.what;
        EXPECT_NEAR(static_cast<double>(e.Aux2), c.acceleration, 1e-9) << c.what;
        EXPECT_EQ(e.Output.Value, EmptyValue) << c.what;
    }
    // The classes found, within the request's.
    const Evaluated e = Evaluate(Motion(0, MakeSmallSet({0, 1}), BothWays, BothWays, slowBack));
    // The answer narrows each set of the request to the one class found: slow out of {0, 1},
    // slowing down because the speed is steady, and retrograde.
    EXPECT_EQ(e.Output.Motion.V2, MakeSmallSet({0}));
    EXPECT_EQ(e.Output.Motion.V3, MakeSmallSet({1}));
    EXPECT_EQ(e.Output.Motion.V4, Retro);
}

TEST(MotionEvents, SpeedsAreDegreesADayOfEitherSide)
{
    // Two-day transit steps halve the speed; a natal body moves by its chart records and their step.
    FourMoments transit = Motion(0, None, None, None, {359.9, 0.1, 0.3, 0.5});
    transit.barStepDays = 2;
    EXPECT_NEAR(static_cast<double>(Evaluate(transit).Aux1), 0.1, 1e-9);

    FourMoments natal = Motion(0, None, None, Retro, {0, 0, 0, 0});
    natal.request.Motion.V0 = 0;
    PutNatalLongitudes(natal, SlotMercury, {200.3, 200, 199.7, 199.4});
    // The natal longitudes fall by 0.3 in three days, hence -0.1 a day. Holding would prove little
    // by itself, as the transit values of 0 stand still and would also pass for retrograde; the
    // speed shows which records were read.
    natal.chartStepDays = 3;
    const Evaluated e = Evaluate(natal);
    EXPECT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux1), -0.1, 1e-9);
}

TEST(MotionEvents, StationsAndAccelerationTurnsWithTheirMoments)
{
    // Station d1 = +0.1, d2 = -0.05: the parabola through the three values peaks a sixth of a step
    // after B. Acceleration turn d = 0.1, 0.3, 0.2: the cubic's inflection lies two thirds on.
    const std::array<double, 4> station = {99.9, 100, 99.95, 99.85};
    // The second differences are 0.2 at B and -0.1 at C, and the line between them reaches 0 at
    // 0.2 / 0.3, two thirds of the step. For the station, the slope at B is (0.1 - 0.05) / 2 =
    // 0.025 and falls by 0.15 a step, so it is 0 after 0.025 / 0.15 = 1/6.
    const std::array<double, 4> turn = {10, 10.1, 10.4, 10.6};
    struct Case
    {
        const char* what;
        std::array<double, 4> lon;
        TSmallSet accelerations, directions;
        bool holds;
        // Of the step after B; 0 in a case that holds means that just the bounds of the moment are
        // checked.
        double fraction;
    } cases[] = {
        {"station to retrograde", station, None, Retro, true, 1.0 / 6},
        {"... not direct", station, None, Dir, false, 0},
        {"... the seam", {359.95, 0.05, 0.0, 359.9}, None, Retro, true, 1.0 / 6},
        {"station to direct at the seam", {0.1, 359.96, 0.0, 0.1}, None, Dir, true, 0},
        {"slowing down begins", turn, MakeSmallSet({1}), None, true, 2.0 / 3},
        {"... not acceleration", turn, MakeSmallSet({0}), None, false, 0},
        {"... the seam", {359.8, 359.9, 0.2, 0.4}, MakeSmallSet({1}), None, true, 2.0 / 3},
        {"no turn when d3 = 0", {10, 10.1, 10.4, 10.4}, BothWays, None, false, 0},
        {"nothing asked", {99.9, 100, 99.95, 100.05}, None, None, false, 0},
        // A station and an acceleration turn together: the inflection's moment (half a step) wins.
        {"both", {99.9, 100, 99.95, 100.05}, BothWays, Retro, true, 0.5},
    };
    const double step = OneDayT;
    for (const Case& c : cases) {
        const FourMoments m = Motion(1, None, c.accelerations, c.directions, c.lon);
        const Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.what;
        if (!e.Holds) continue;
        // A station may fall before B: differences of 0.05 and -0.1 would put the peak a sixth of
        // a step earlier. Hence the bounds of one step on either side.
        EXPECT_GT(e.Output.Value, m.barT - step) << c.what;
        EXPECT_LT(e.Output.Value, m.barT + step) << c.what;
        if (c.fraction != 0) {
            EXPECT_NEAR(e.Output.Value, BarMomentAt(m, c.fraction), 1e-9 * step) << c.what;
        }
    }
    // The seam gives the moments of the same shapes away from it.
    const FourMoments seam = Motion(1, None, None, Dir, {0.1, 359.96, 0.0, 0.1});
    const FourMoments away = Motion(1, None, None, Dir, {180.1, 179.96, 180.0, 180.1});
    EXPECT_NEAR(Evaluate(seam).Output.Value, Evaluate(away).Output.Value, 1e-9 * step);
    // The classes found, within the request's.
    const Evaluated both = Evaluate(Motion(1, None, BothWays, BothWays, {99.9, 100, 99.95, 100.05}));
    EXPECT_EQ(both.Output.Motion.V4, Retro);
    // The second difference turns from -0.15 to 0.15, so the class after the turn is speeding up.
    EXPECT_EQ(both.Output.Motion.V3, MakeSmallSet({0}));
}

TEST(MotionEvents, RequestsWithoutAValueDoNotHold)
{
    const std::array<double, 4> station = {99.9, 100, 99.95, 99.85};
    for (std::uint8_t mode : {0, 1}) {
        FourMoments still = Motion(mode, None, BothWays, BothWays, station);
        // A step of 0 days leaves no speed in degrees a day to form.
        still.barStepDays = 0;
        EXPECT_FALSE(Evaluate(still).Holds) << int(mode);
        FourMoments otherCoordinate = Motion(mode, None, BothWays, BothWays, station);
        otherCoordinate.request.Motion.V5 = 2;
        EXPECT_FALSE(Evaluate(otherCoordinate).Holds) << int(mode);
        // Mode 0 needs the values at A, B and C; mode 1 needs D as well, for the third difference
        // in longitude.
        for (int k = 0; k < (mode == 0 ? 3 : 4); ++k) {
            std::array<double, 4> lon = station;
            lon[static_cast<std::size_t>(k)] = EmptyValue;
            EXPECT_FALSE(Evaluate(Motion(mode, None, BothWays, BothWays, lon)).Holds)
                << int(mode) << " " << k;
        }
    }
    EXPECT_FALSE(Evaluate(Motion(2, None, None, None, station)).Holds);
}

TEST(MotionEvents, OneRequestPerBodyThatTheCoordinateAdmits)
{
    FourMoments m;
    for (int slot : {int(SlotSun), int(SlotMercury), 20})
        PutLongitudes(m, slot, {1, 2, 3, 4});
    TEventDef d = DefinitionOf(EventKind::Motion, 0);
    TMotionParams& p = d.Motion;
    p.V0 = 1;
    p.V1 = MakeByteSet({SlotSun, SlotMercury, 20});
    p.V2 = MakeSmallSet({2});
    p.V3 = MakeSmallSet({1});
    p.V4 = MakeSmallSet({0});
    for (std::uint8_t coordinate : {0, 1}) {
        p.V5 = coordinate;
        const std::vector<TSimpleEvent> seen = SubmittedRequests(d, m);
        // Right ascension admits bodies 0..14 only: house cusp 20 is refused.
        ASSERT_EQ(seen.size(), coordinate == 0 ? 3u : 2u);
        for (const TSimpleEvent& q : seen) {
            EXPECT_EQ(q.Kind, EventKind::Motion);
            EXPECT_EQ(q.Motion.V0, 1);
            EXPECT_EQ(q.Motion.V2, p.V2);
            EXPECT_EQ(q.Motion.V3, p.V3);
            EXPECT_EQ(q.Motion.V4, p.V4);
            EXPECT_EQ(q.Motion.V5, coordinate);
        }
        // Requests come in slot order, so Mercury is second with or without cusp 20.
        EXPECT_EQ(seen[1].Motion.V1, SlotMercury);
    }
}

// Mercury's stations in 2000 and 2001 from daily bars of real positions (the program's own theories and
// the library's), against the moments at which the library's own speed (SEFLG_SPEED) changes sign,
// found by bisection: one station for each, within an hour, with the direction it turns to.
TEST(MotionEventsVsSwissEphemeris, MercuryStationsOf2000And2001)
{
    const double first = JulianCenturies1900(2000, 1, 1, 0.0);
    const int days = 731;
    struct Station
    {
        double T;
        int direction; // the class after it
    };
    std::vector<Station> stations;
    const double day = OneDayT;
    auto speed = [](double T) { return SwissLongitudeSpeed(SE_MERCURY, T); };
    for (int i = 0; i < days; ++i) {
        double a = first + i * day, b = a + day;
        const double va = speed(a);
        // Equal signs at both ends of a day are taken to mean no station in it, which suffices for
        // Mercury, whose stations lie many days apart.
        if ((va < 0) == (speed(b) < 0)) continue;
        while (b - a > 1e-7 * day) {
            const double mid = (a + b) / 2;
            ((speed(mid) < 0) == (va < 0) ? a : b) = mid;
        }
        // A speed that was negative before the change means a turn to direct motion, class 0.
        stations.push_back({(a + b) / 2, va < 0 ? 0 : 1});
    }
    // Mercury turns retrograde three times in each of these years, with two stations each time.
    // The fixed count also keeps the comparison below from passing on two empty lists.
    ASSERT_EQ(stations.size(), 12u);

    TEventDef d = DefinitionOf(EventKind::Motion, 1);
    d.Motion.V0 = 1;
    d.Motion.V1 = MakeByteSet({SlotMercury});
    // With the acceleration set left empty, turns of the acceleration are not filed among the
    // stations.
    d.Motion.V4 = BothWays;
    for (evaltest::Ephemeris path : {evaltest::Ephemeris::OwnTheories, evaltest::Ephemeris::SwissEphemeris}) {
        const evaltest::BarSeries bars(first, 1.0, days, {}, path, 0, {false, false, false});
        const std::vector<TSimpleEvent> hits = FiledHits(d, bars);
        // Neighbouring bars share moments, so equal counts also show that no station is filed
        // twice. The loop below relies on them to pair hits and stations by index.
        ASSERT_EQ(hits.size(), stations.size());
        for (std::size_t k = 0; k < hits.size(); ++k) {
            EXPECT_NEAR(hits[k].Value, stations[k].T, 60 * Minute) << k;
            EXPECT_EQ(hits[k].Motion.V4, MakeSmallSet({stations[k].direction})) << k;
            EXPECT_EQ(hits[k].Motion.V1, SlotMercury);
        }
    }
}

} // namespace
