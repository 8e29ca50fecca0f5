// Planetary phase (kind 7) and orbit (kind 9) events valued at one moment, their driver cases, and the
// orbital elements.
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/phase_orbit.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "kind_cases.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using kindtest::Evaluate;

// The arguments run chart, body, while the fields run body (F0), chart (F1). Chart 0 makes the
// evaluation read the chart record and 1 the bar. Thirds is the set of 15 degree parts of the
// phase in which the event may hold.
TSimpleEvent PhaseRequest(int Chart, int Body, int Phase, const TByteSet& Thirds)
{
    TSimpleEvent e;
    e.Kind = EventKind::PlanetaryPhase;
    e.PlanetaryPhase.F0 = static_cast<std::uint8_t>(Body);
    e.PlanetaryPhase.F1 = static_cast<std::uint8_t>(Chart);
    e.PlanetaryPhase.F2 = static_cast<std::uint8_t>(Phase);
    e.PlanetaryPhase.F3 = Thirds;
    return e;
}

// Unlike the phase request, the chart comes first here (O1) and the body second (O2). Points 0 and
// 1 are the perihelion and the point opposite, 2 and 3 the ascending node and its opposite, 4 and
// 5 perigee and apogee.
TSimpleEvent OrbitRequest(int Chart, int Body, int Point, double Orb)
{
    TSimpleEvent e;
    e.Kind = EventKind::OrbitPoint;
    e.OrbitPoint.O1 = static_cast<std::uint8_t>(Chart);
    e.OrbitPoint.O2 = static_cast<std::uint8_t>(Body);
    e.OrbitPoint.O3 = static_cast<std::uint8_t>(Point);
    e.OrbitPoint.O4 = Orb;
    return e;
}

// The Sun at 100 and the Moon Elongation ahead of it, in the current bar.
FourMoments MoonAhead(double Elongation)
{
    FourMoments m;
    // Only the current bar is filled, which is enough because a phase is judged at a single
    // moment. AngleMod keeps the Moon below 360 for large elongations: 359.99 gives 459.99, stored
    // as 99.99.
    m.bars[1] = BarBuilder(0.5).Longitude(SlotSun, 100).Longitude(SlotMoon, AngleMod(360, 100 + Elongation));
    return m;
}

TEST(PlanetaryPhase, TheMoonsPhaseAndThirdFollowItsElongation)
{
    const TByteSet all = MakeByteSet({1, 2, 3}), second = MakeByteSet({2}), first = MakeByteSet({1});
    // Phase k covers 45 degrees from 45 * (k - 1), lower end included and upper end excluded, and
    // splits into thirds of 15 degrees by the same rule. An elongation of 200 is 4 * 45 + 20, so
    // phase 5, second third; 45 is already phase 2, first third.
    struct Case
    {
        double elongation;
        int phase;
        TByteSet thirds;
        bool holds;
    } cases[] = {
        {0, 1, all, true},         {44.999, 1, all, true},           {45, 1, all, false},
        {359.99, 1, all, false},   {14.999, 1, second, false},       {15, 1, second, true},
        {29.999, 1, second, true}, {30, 1, second, false},           {45, 2, first, true},
        {45, 2, second, false},    {200, 5, MakeByteSet({2}), true}, {359.99, 8, MakeByteSet({3}), true},
    };
    for (const Case& c : cases) {
        FourMoments m = MoonAhead(c.elongation);
        m.request = PhaseRequest(1, SlotMoon, c.phase, c.thirds);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << "elongation " << c.elongation << " phase " << c.phase;
        // A phase has no graded strength: Aux1 is exactly 1 when it holds and 0 otherwise, and no
        // moment is reported in either case.
        EXPECT_EQ(e.Aux1, c.holds ? 1.0L : 0.0L);
        EXPECT_EQ(e.Output.Value, EmptyValue);
    }
}

TEST(PlanetaryPhase, TheSunAndBodiesBeyondPlutoNeverHold)
{
    const evaltest::Place at;
    const TChartRecord chart = evaltest::CastChart(1.05, at, evaltest::Ephemeris::OwnTheories);
    FourMoments m;
    m.charts[1] = chart;
    // The bar is derived from the same full chart that serves the natal side, and the requests
    // below allow all thirds of all eight phases. A refusal therefore comes from the body and not
    // from a phase or third that was left out.
    m.bars[1] = evaltest::BarFromChart(chart, {false, false, false});
    for (int chartKind : {0, 1})
        for (int body : {SlotSun, SlotChiron, SlotCeres, SlotNorthNode})
            for (int phase = 1; phase <= 8; ++phase) {
                m.request = PhaseRequest(chartKind, body, phase, MakeByteSet({1, 2, 3}));
                EXPECT_FALSE(Evaluate(m).Holds) << "chart " << chartKind << " body " << body;
            }
}

// Natal and transit read the same phase from one chart: exactly one phase holds for each of the Moon
// and the planets, the one of the chart's own phase angle.
TEST(PlanetaryPhase, NatalAndTransitBodiesHoldInTheChartsPhase)
{
    const evaltest::Place at;
    for (double T : {0.3, 1.0, 1.21}) {
        const TChartRecord chart = evaltest::CastChart(T, at, evaltest::Ephemeris::OwnTheories);
        FourMoments m;
        m.charts[1] = chart;
        m.bars[1] = evaltest::BarFromChart(chart, {false, false, false});
        // Stepping from the Moon to Pluto by slot number relies on the slots between them being
        // consecutive.
        for (int body = SlotMoon; body <= SlotPluto; ++body) {
            // The cast drops the fraction: a phase angle of 100 gives 100 / 45 = 2.2, then 2, then
            // phase 3. The angle has to stay below 360, since 360 itself would give a phase 9 that
            // the loop never asks for.
            const int expected = static_cast<int>(chart.Phase[static_cast<std::size_t>(body)] / 45) + 1;
            for (int chartKind : {0, 1}) {
                // phaseHeld keeps the last phase that held, so it is meaningful only together with
                // held being 1. Its start value 0 is no valid phase and cannot match the expected
                // one by chance.
                int held = 0, phaseHeld = 0;
                for (int phase = 1; phase <= 8; ++phase) {
                    m.request = PhaseRequest(chartKind, body, phase, MakeByteSet({1, 2, 3}));
                    if (Evaluate(m).Holds) {
                        ++held;
                        phaseHeld = phase;
                    }
                }
                EXPECT_EQ(held, 1) << "T " << T << " body " << body << " chart " << chartKind;
                EXPECT_EQ(phaseHeld, expected) << "T " << T << " body " << body << " chart " << chartKind;
            }
        }
    }
}

TEST(PlanetaryPhase, OneRequestPerChosenPhase)
{
    // The Moon stands in phase 1, yet requests for phases 3 and 8 are expected as well: the driver
    // submits the chosen phases without first checking which of them holds.
    FourMoments m = MoonAhead(10);
    TEventDef d = kindtest::DefinitionOf(EventKind::PlanetaryPhase, 0);
    d.PlanetaryPhase.F0 = SlotMoon;
    d.PlanetaryPhase.F1 = 1;
    // In a definition F2 is a set of phases, in a request a single number. The members 0 and 9 lie
    // outside 1 to 8 and must produce no request.
    d.PlanetaryPhase.F2 = MakeByteSet({0, 1, 3, 8, 9});
    d.PlanetaryPhase.F3 = MakeByteSet({2, 3});
    const std::vector<TSimpleEvent> seen = kindtest::SubmittedRequests(d, m);
    // The count has to stop the test on failure, because the loop below indexes an array of
    // exactly three phases.
    ASSERT_EQ(seen.size(), 3u);
    const int phases[] = {1, 3, 8};
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].PlanetaryPhase.F2, phases[k]);
        EXPECT_EQ(seen[k].PlanetaryPhase.F0, SlotMoon);
        EXPECT_EQ(seen[k].PlanetaryPhase.F1, 1);
        // The thirds are handed on as one whole set and not split into separate requests as the
        // phases are.
        EXPECT_EQ(seen[k].PlanetaryPhase.F3, d.PlanetaryPhase.F3);
    }
}

TEST(OrbitPoints, ElementsAsTabled)
{
    // T counts Julian centuries with 1950 at 0.5, so T1950 + 2 is two centuries later.
    const double T1950 = 0.5;
    EXPECT_NEAR(OrbitPointLongitude(SlotNeptune, 0, T1950 + 2), 17.5469056, 1e-7);
    // Neptune's perihelion moves backwards here: from 17.547 it falls to -3.216 in two more
    // centuries, which is brought back to 356.784.
    EXPECT_NEAR(OrbitPointLongitude(SlotNeptune, 0, T1950 + 4), 356.7838111, 1e-7); // reduced
    EXPECT_NEAR(OrbitPointLongitude(SlotNeptune, 1, T1950 + 4), 176.7838111, 1e-7);
    EXPECT_DOUBLE_EQ(OrbitPointLongitude(SlotMercury, 0, T1950), 76.67);
    EXPECT_DOUBLE_EQ(OrbitPointLongitude(SlotMercury, 1, T1950), 256.67);
    EXPECT_DOUBLE_EQ(OrbitPointLongitude(SlotMercury, 2, T1950), 47.74);
    EXPECT_DOUBLE_EQ(OrbitPointLongitude(SlotMercury, 3, T1950), 227.74);
    // The advance is 575.17 arcseconds a century: 575.17 / 3600 = 0.159769 degrees.
    EXPECT_NEAR(OrbitPointLongitude(SlotMercury, 0, T1950 + 1), 76.67 + 0.15976944444444444, 1e-12);
    // Other perihelia and nodes are not reduced: Mars' perihelion passes 360 sixty centuries on.
    EXPECT_NEAR(OrbitPointLongitude(SlotMars, 0, T1950 + 60), 335.13 + 1594.75 / 60, 1e-9);
    // Before 1950 the change is subtracted: Pluto's node gains 2.12 arcseconds a century and so
    // stands that much lower one century earlier. By the same units Mars' perihelion above gains
    // 60 * 1594.75 / 3600 = 26.58 degrees and reaches 361.71.
    EXPECT_NEAR(OrbitPointLongitude(SlotPluto, 2, T1950 - 1), 109.63 - 2.12 / 3600, 1e-12);
    for (int body : {SlotSun, SlotMoon, SlotChiron})
        EXPECT_EQ(OrbitPointLongitude(body, 0, T1950), EmptyValue) << body;
    // Only points 0 to 3 have a longitude. Points 4 and 5 are valid in requests but are found from
    // the distances, so here they give the empty value like any unknown number.
    for (int point : {-1, 4, 5, 6})
        EXPECT_EQ(OrbitPointLongitude(SlotMars, point, T1950), EmptyValue) << point;
}

// Mars' heliocentric longitude at B and C around its ascending node at T = 1.
TEST(OrbitPoints, TheNodeIsPassedInTheOneStepThatCrossesIt)
{
    const double T = 1.0, N = OrbitPointLongitude(SlotMars, 2, T);
    // The fraction is (N - b) / (c - b): from 0.3 before the node to 0.2 past it, 0.3 / 0.5 = 0.6.
    // The first three rows are successive steps of one passage, and only the middle one may hold,
    // so a passage is reported once.
    struct Case
    {
        double b, c;
        bool holds;
        double fraction; // of the step, where the node is met
    } cases[] = {
        {N - 0.8, N - 0.3, false, 0},
        {N - 0.3, N + 0.2, true, 0.6},
        {N + 0.2, N + 0.7, false, 0},
        {N + 0.2, N - 0.3, true, 0.4}, // retrograde over the node
    };
    for (const Case& c : cases) {
        FourMoments m;
        m.barT = T;
        m.barStepDays = 2;
        m.refineMoment = true;
        m.bars[1] = BarBuilder(T).Longitude(SlotMars, 10).HelioLongitude(SlotMars, c.b);
        m.bars[2] = BarBuilder(T).Longitude(SlotMars, 10).HelioLongitude(SlotMars, c.c);
        // Orb 0 asks for the crossing between B and C; a positive orb asks for nearness at the
        // current moment instead.
        m.request = OrbitRequest(1, SlotMars, 2, 0);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.b - N;
        EXPECT_EQ(e.Aux1, 0);
        EXPECT_EQ(e.Aux2, 0);
        if (c.holds) {
            // With steps of two days the fraction 0.6 means 1.2 days after T. The tolerance of
            // 1e-4 days allows for longitudes kept in single precision.
            EXPECT_NEAR(e.Output.Value, T + c.fraction * 2 * OneDayT, 1e-4 * OneDayT) << c.b - N; // singles
        } else {
            EXPECT_EQ(e.Output.Value, EmptyValue);
        }
        // The moment is computed only on demand: without refineMoment even a crossing that holds
        // leaves the value empty.
        m.refineMoment = false;
        EXPECT_EQ(Evaluate(m).Output.Value, EmptyValue);
    }
}

// Natal Mercury (its heliocentric longitude held in double precision) around its perihelion.
TEST(OrbitPoints, WithAnOrbAPointHoldsStrictlyWithinIt)
{
    // P is near 76.77, so P, P + 2 and P - 2 all lie between 64 and 128 and the sums are exact
    // doubles. That lets the table test the excluded limit at exactly 2 degrees.
    const double T = 1.1, P = OrbitPointLongitude(SlotMercury, 0, T);
    struct Case
    {
        int point;
        double h;
        bool holds;
    } cases[] = {
        {0, P + 1.999, true}, {0, P - 1.999, true}, {0, P + 2, false},
        {0, P - 2, false},    {0, P + 2.5, false},  {1, AngleMod(360, P + 180.5), true},
        {1, P, false},
    };
    for (const Case& c : cases) {
        FourMoments m;
        m.chartT = T;
        m.charts[1].BodyOn[SlotMercury] = 1;
        m.charts[1].HelioLon[SlotMercury] = c.h;
        m.request = OrbitRequest(0, SlotMercury, c.point, 2);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << "point " << c.point << " at " << c.h - P;
        EXPECT_EQ(e.Output.Value, EmptyValue);
    }
}

TEST(OrbitPoints, PerigeeAndApogeeAreStrictExtremesOfTheDistance)
{
    // B must be strictly below both neighbours for a perigee and strictly above both for an
    // apogee. One equal neighbour, or distances that keep falling, rule out both.
    struct Case
    {
        double a, b, c;
        bool perigee, apogee;
    } cases[] = {
        {1.6, 1.5, 1.55, true, false}, {1.4, 1.5, 1.45, false, true}, {1.5, 1.5, 1.5, false, false},
        {1.6, 1.5, 1.5, false, false}, {1.6, 1.5, 1.4, false, false},
    };
    for (const Case& c : cases) {
        FourMoments m;
        m.barT = 1.0;
        m.refineMoment = true;
        const double d[3] = {c.a, c.b, c.c};
        for (int k = 0; k < 3; ++k)
            m.bars[static_cast<std::size_t>(k)] = BarBuilder(1.0).Body(SlotMars, 10, 0, d[k]);
        for (int point : {4, 5}) {
            m.request = OrbitRequest(1, SlotMars, point, 4);
            const kindtest::Evaluated e = Evaluate(m);
            EXPECT_EQ(e.Holds, point == 4 ? c.perigee : c.apogee) << c.a << " " << c.b << " " << c.c;
            // The distances are read back from the bars because they are stored in single
            // precision, where 1.6 is slightly off. A vertex computed from the original doubles
            // would not match to the last digits.
            const auto at = [&](int k) {
                return static_cast<double>(m.bars[static_cast<std::size_t>(k)].Extra1[SlotMars]);
            };
            if (e.Holds) {
                // The moment is the vertex of the parabola through the three samples, one day
                // apart by default. For 1.6, 1.5, 1.55 it lies 0.05 / (2 * 0.15) = 1/6 day, or
                // four hours, after B.
                EXPECT_DOUBLE_EQ(e.Output.Value,
                                 ParabolaVertexTime(1.0 - OneDayT, at(0), 1.0, at(1), 1.0 + OneDayT, at(2)));
            }
        }
    }
}

TEST(OrbitPoints, TheMoonHasNoElementsAndPointsSixAndSevenNeverHold)
{
    FourMoments m;
    for (TBarPositions& b : m.bars)
        b = BarBuilder(1.0)
                .Body(SlotMoon, 10, 0, 0.0025)
                .HelioLongitude(SlotMoon, 0)
                .Body(SlotMars, 10, 0, 1.5);
    for (int point : {0, 1, 2, 3}) {
        // An orb of 360 admits any longitude, and the Moon is given a heliocentric one, so the
        // refusal can only come from its lack of elements.
        m.request = OrbitRequest(1, SlotMoon, point, 360);
        EXPECT_FALSE(Evaluate(m).Holds) << point;
    }
    // With 1.5 on both sides this is a strict minimum, so point 4 would hold; the higher points
    // must be refused for their number alone.
    m.bars[1].Extra1[SlotMars] = 1.4f; // a perigee
    for (int point : {6, 7, 8, 255}) {
        m.request = OrbitRequest(1, SlotMars, point, 360);
        EXPECT_FALSE(Evaluate(m).Holds) << point;
    }
}

// The minimum of the program's lunar distance near T, by a fine scan and a parabola through its
// three best samples.
double LunarPerigeeNear(double T)
{
    // One minute, as T runs in centuries and OneDayT is one day of it.
    const double step = OneDayT / 1440;
    double best = T, bestDistance = LuminaryDistanceAt(true, T, ChartOptions);
    for (double t = T - 2 * OneDayT; t <= T + 2 * OneDayT; t += step) {
        const double d = LuminaryDistanceAt(true, t, ChartOptions);
        if (d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    // The scan alone is good to about a minute; the parabola places the minimum between samples.
    // The perigee must lie within the two days scanned on either side, otherwise the best sample
    // is an edge and the vertex means nothing.
    return ParabolaVertexTime(best - step, LuminaryDistanceAt(true, best - step, ChartOptions), best,
                              bestDistance, best + step, LuminaryDistanceAt(true, best + step, ChartOptions));
}

// Distances on a parabola whose vertex lies 0.2 steps after B, near the perigee of 2016-11-14: with a
// step of one hour to two days the Moon's perigee moves onto the lunar theory's, otherwise it stays
// the parabola's.
TEST(OrbitPoints, TheMoonsPerigeeIsRefinedOnTheLunarTheoryAtStepsOfOneHourToTwoDays)
{
    const double nearPerigee = kindtest::TOfJulianDay(2457706.97); // 2016-11-14 11:17 UT
    const double perigee = LunarPerigeeNear(nearPerigee);
    const double hour = 1.0 / 24;
    struct Case
    {
        // Both limits are included: exactly two days and exactly one hour are refined, 2.01 days
        // and 0.99 hours are not.
        double stepDays;
        bool refined;
    } cases[] = {{3, false}, {2.01, false}, {2, true}, {1, true}, {hour, true}, {hour * 0.99, false}};
    for (const Case& c : cases) {
        // The sampled vertex falls at T + 0.2 S, so even at one hour it is over seven hours from
        // the true perigee. A result within two minutes of the perigee cannot be the parabola's.
        const double T = perigee + 0.3 * OneDayT; // B lies 7 hours after the perigee
        const double S = c.stepDays * OneDayT;
        FourMoments m;
        m.barT = T;
        m.barStepDays = c.stepDays;
        m.refineMoment = true;
        for (int k = 0; k < 3; ++k) {
            // A, B and C lie at -1.2, -0.2 and 0.8 steps, with squares 1.44, 0.04 and 0.64. B is
            // the smallest at any step length, so the perigee holds in all the cases.
            const double x = (k - 1) - 0.2; // in steps from the parabola's vertex
            m.bars[static_cast<std::size_t>(k)] = BarBuilder(T).Body(SlotMoon, 10, 0, 0.00238 + 1e-6 * x * x);
        }
        m.request = OrbitRequest(1, SlotMoon, 4, 0);
        const kindtest::Evaluated e = Evaluate(m);
        ASSERT_TRUE(e.Holds) << c.stepDays;
        // Taken from the stored singles and not assumed to be T + 0.2 S, since rounding distances
        // that differ by about 1e-6 shifts the vertex slightly.
        const double sampled =
            ParabolaVertexTime(T - S, m.bars[0].Extra1[SlotMoon], T, m.bars[1].Extra1[SlotMoon], T + S,
                               m.bars[2].Extra1[SlotMoon]);
        if (c.refined) {
            EXPECT_NEAR(e.Output.Value, perigee, 2 * kindtest::Minute) << c.stepDays;
        } else {
            EXPECT_DOUBLE_EQ(e.Output.Value, sampled) << c.stepDays;
        }
    }
}

TEST(OrbitPoints, RequestsRunOverPointsThenBodies)
{
    FourMoments m;
    m.bars[1] = BarBuilder(1.0)
                    .Longitude(SlotSun, 1)
                    .Longitude(SlotMoon, 2)
                    .Longitude(SlotMars, 3)
                    .Longitude(SlotCeres, 4);
    TEventDef d = kindtest::DefinitionOf(EventKind::OrbitPoint, 1);
    d.OrbitPoint.O1 = 1;
    d.OrbitPoint.O2 = MakeByteSet({SlotSun, SlotMoon, SlotMars, SlotCeres, SlotJupiter});
    // The order given here does not matter: points come out ascending, 0 before 4, and 9 is
    // dropped as no valid point.
    d.OrbitPoint.O3 = MakeByteSet({4, 0, 9});
    d.OrbitPoint.O4 = 1.5;
    const std::vector<TSimpleEvent> seen = kindtest::SubmittedRequests(d, m);
    // Jupiter is not in the bar; the Sun and Ceres are no bodies of an orbit.
    const int expected[][2] = {{0, SlotMoon}, {0, SlotMars}, {4, SlotMoon}, {4, SlotMars}};
    // Two points times two bodies. The Moon is submitted for point 0 too, although it has no
    // elements and that request cannot hold; the driver leaves this to the evaluation.
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].OrbitPoint.O3, expected[k][0]);
        EXPECT_EQ(seen[k].OrbitPoint.O2, expected[k][1]);
        EXPECT_EQ(seen[k].OrbitPoint.O1, 1);
        EXPECT_EQ(seen[k].OrbitPoint.O4, 1.5);
    }
}

} // namespace
