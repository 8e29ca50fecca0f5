/*
 * Table-driven checks of the helpers that evaluate event definitions: clearing the positions of a
 * bar, deciding which bodies and pairs a coordinate admits, finding the transit pair of an event,
 * its cycle period and its weight, and filling definitions through the constructors. Most tests
 * loop over an array of cases with the inputs beside the expected results, so a new rule usually
 * means a new row. Expected periods come from SynodicPeriod itself, so those rows check which
 * bodies, coordinate and divisor are chosen, not the astronomy. Definitions are built by small
 * local functions and lambdas that set just the fields a case needs.
 */
#include "core/binary/real48.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/time/julian_time.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "events/evaluation/event_helpers.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// The arrays hold single precision, so the expected empty value is narrowed the same way before it
// is compared.
constexpr float EmptySingle = static_cast<float>(EmptyValue);

TEST(ClearBarPositions, EveryLongitudeAndEverySingleArrayBecomesEmpty)
{
    // Two entries, one longitude and one in the last place of the last array, get real values
    // first, so clearing is tested over used data as well as over zeros.
    TBarPositions b; // longitudes and arrays all 0 at first
    b.Lon[7] = DoubleToReal48(123.5);
    b.Extra4[14] = 3.0f;
    ClearBarPositions(b);
    // Each slot is compared both in its stored form and after conversion, so the 48-bit empty
    // marker must also convert back to exactly EmptyValue. Otherwise later tests for emptiness on
    // the double would miss it.
    for (int s = 0; s < ChartSlotCount; ++s) {
        EXPECT_EQ(b.Lon[s], EmptyReal48) << s;
        EXPECT_EQ(Real48ToDouble(b.Lon[s]), EmptyValue) << s;
    }
    for (const Singles15* a : {&b.Lon2, &b.Lat, &b.Extra1, &b.Extra2, &b.Extra3, &b.Extra4})
        for (float v : *a)
            EXPECT_EQ(v, EmptySingle);
}

// In the coordinates listed here a pair is refused exactly when its elongation is bounded. The
// bound depends on the coordinate: slots 3 and 0 are bounded in 1 but free in 2, while 30 and 5
// are bounded in 2 but free in 0. Swapping the two bodies must not change the answer.
TEST(CoordBodyRules, BoundedElongationPairsInEitherOrder)
{
    struct Case
    {
        int a, b, coord;
        bool bounded;
    } cases[] = {
        {3, 0, 1, true},  {0, 3, 1, true},  {3, 0, 2, false},  {2, 0, 0, true},
        {3, 2, 8, true},  {0, 2, 10, true}, {0, 2, 3, false},  {0, 4, 0, false},
        {30, 5, 2, true}, {5, 30, 2, true}, {5, 30, 0, false}, {0, 2, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PairHasBoundedElongation(c.a, c.b, c.coord), c.bounded)
            << c.a << "," << c.b << " in " << c.coord;
        EXPECT_EQ(PairAllowedInCoordSystem(c.a, c.b, c.coord), !c.bounded)
            << c.a << "," << c.b << " in " << c.coord;
    }
}

TEST(CoordBodyRules, PairsInLatitudesAndDeclinationsNeverAndInDeclinationLongitudeBelowSlotTen)
{
    for (int a = 0; a < ChartSlotCount; ++a)
        for (int b = 0; b < ChartSlotCount; ++b) {
            // In these three coordinates the pair does not matter, so refusal here does not mean
            // that the elongation is bounded.
            for (int coord : {4, 5, 6})
                EXPECT_FALSE(PairAllowedInCoordSystem(a, b, coord)) << a << "," << b << " in " << coord;
            // Both slots must be below 10: by this formula (9, 9) passes and (9, 10) fails.
            EXPECT_EQ(PairAllowedInCoordSystem(a, b, 13), a < 10 && b < 10) << a << "," << b;
            // Every pair passes here, a slot paired with itself included. The value 200 shows that
            // a coordinate without a rule admits pairs instead of refusing them.
            for (int coord : {3, 7, 9, 11, 12, 14, 200})
                EXPECT_TRUE(PairAllowedInCoordSystem(a, b, coord)) << a << "," << b << " in " << coord;
        }
}

TEST(CoordBodyRules, SetsFitTheirCoordinate)
{
    // One unfit member is enough to refuse a set, and the limits sit between neighbouring rows:
    // coordinate 7 takes slot 9 but not 10, coordinate 1 takes 14 but not 15. An empty set has no
    // unfit member and therefore fits, even in coordinate 6, which admits no pair at all.
    struct Case
    {
        int coord;
        TByteSet bodies;
        bool fits;
    } cases[] = {
        {7, MakeByteSet({0}), true},     {7, MakeByteSet({9}), true},    {7, MakeByteSet({10}), false},
        {2, MakeByteSet({0, 14}), true}, {2, MakeByteSet({1}), false},   {1, MakeByteSet({14}), true},
        {1, MakeByteSet({15}), false},   {5, MakeByteSet({200}), false}, {0, MakeByteSet({1, 39, 200}), true},
        {13, MakeByteSet({30}), true},   {6, TByteSet(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BodySetFitsCoord(c.coord, c.bodies), c.fits) << "coordinate " << c.coord;
    // The events editor keeps the Sun in phase; the coordinate admission of the core does not.
    EXPECT_TRUE(BodySetFitsCoord(7, MakeByteSet({SlotSun})));
    EXPECT_FALSE(BodySetValidForCoord(7, MakeByteSet({SlotSun})));
}

TEST(TransitPairOfEvent, SidesTakeTheirBodiesOrTheOtherSide)
{
    // Selector 1 marks a transit side, which must hold exactly one body. With one transit side and
    // a natal side (selector 0), the natal bodies are ignored and the transit body is returned
    // twice, so {2, 3} against {6} gives 6 and 6. Without a transit side both results are -1.
    struct Case
    {
        std::uint8_t chart1;
        TByteSet set1;
        std::uint8_t chart2;
        TByteSet set2;
        bool found;
        int body1, body2;
    } cases[] = {
        {1, MakeByteSet({0, 5}), 1, MakeByteSet({6}), false, 0, 0}, // two transit bodies
        {1, MakeByteSet({4}), 1, TByteSet(), false, 0, 0},          // an empty transit side
        {0, MakeByteSet({2, 3}), 1, MakeByteSet({6}), true, 6, 6},  // the natal side takes the transit body
        {1, MakeByteSet({5}), 0, MakeByteSet({1}), true, 5, 5},
        {1, MakeByteSet({4}), 1, MakeByteSet({9}), true, 4, 9},
        {2, MakeByteSet({7, 3}), 1, MakeByteSet({8}), true, 3, 8}, // other selectors take the first member
        {0, MakeByteSet({1}), 0, MakeByteSet({2}), false, -1, -1},
        {2, TByteSet(), 0, MakeByteSet({2}), false, -1, -1},
    };
    for (const Case& c : cases) {
        // 99 is neither a body of the table nor -1, so a call that forgets to write its results
        // shows up.
        int b1 = 99, b2 = 99;
        const bool found = TransitPairOfEvent(c.chart1, c.set1, c.chart2, c.set2, b1, b2);
        EXPECT_EQ(found, c.found);
        // For a rejected transit side just the return value is checked, because the 0, 0 in those
        // rows is filler. The -1 pair of the rows without a transit side is part of the contract
        // and is compared.
        if (c.found || c.body1 == -1) {
            EXPECT_EQ(b1, c.body1);
            EXPECT_EQ(b2, c.body2);
        }
    }
}

TEventDef Aspect(std::uint8_t a0, TByteSet a1, std::uint8_t a3, TByteSet a4, std::uint8_t coord,
                 std::int32_t harmonic)
{
    // A2, the set of aspects, keeps its default here; the weight test fills it in afterwards.
    TEventDef d;
    d._T = EventKind::Aspect;
    d.Aspect.A0 = a0;
    d.Aspect.A1 = a1;
    d.Aspect.A3 = a3;
    d.Aspect.A4 = a4;
    d.Aspect.V7 = coord;
    d.Aspect.A9 = harmonic;
    return d;
}

TEST(EventCyclePeriod, AspectsTakeTheSynodicPeriodOverTheHarmonic)
{
    const double sunJupiter = SynodicPeriod(SlotSun, SlotJupiter, 0);
    // An empty period would make the first row pass without proving anything and the halved one
    // meaningless, so the test stops here.
    ASSERT_FALSE(IsEmptyValue(sunJupiter));
    struct Case
    {
        TEventDef d;
        double periodT;
    } cases[] = {
        {Aspect(1, MakeByteSet({0}), 1, MakeByteSet({5}), 0, 1), sunJupiter},
        {Aspect(1, MakeByteSet({0}), 1, MakeByteSet({5}), 0, 2), sunJupiter / 2},
        {Aspect(0, MakeByteSet({0, 4}), 1, MakeByteSet({6}), 0, 1), SynodicPeriod(6, 6, 0)},
        {Aspect(1, MakeByteSet({0, 4}), 1, MakeByteSet({6}), 0, 2), EmptyValue}, // rejected pair
        {Aspect(1, MakeByteSet({0}), 1, MakeByteSet({5}), 0, 0), EmptyValue},    // harmonic 0
        // The Moon has no heliocentric place: the empty period stays empty, whatever the harmonic.
        {Aspect(1, MakeByteSet({1}), 1, MakeByteSet({5}), 2, 2), EmptyValue},
    };
    for (const Case& c : cases) {
        // Starting from 0 proves that the call writes both results, also when there is no period
        // to report.
        double t = 0, bars = 0;
        EventCyclePeriod(c.d, t, bars);
        EXPECT_DOUBLE_EQ(t, c.periodT);
        EXPECT_EQ(bars, EmptyValue);
    }
}

TEST(EventCyclePeriod, PairKindsAndPeriodsInDaysOrBars)
{
    TEventDef towards;
    towards._T = EventKind::TowardsFrom;
    towards.TowardsFrom.CT1 = 1;
    towards.TowardsFrom.CT2 = MakeByteSet({SlotMars});
    towards.TowardsFrom.CT3 = 1;
    towards.TowardsFrom.CT4 = SlotJupiter;
    // The copies are taken before CT0 is set, so the three definitions differ in that field alone.
    // It selects the coordinate of the period: 1 leads to coordinate 2, 2 to coordinate 7, and 3
    // has no period.
    TEventDef towardsPhase = towards, towardsMundo = towards;
    towards.TowardsFrom.CT0 = 1;
    towardsPhase.TowardsFrom.CT0 = 2;
    towardsMundo.TowardsFrom.CT0 = 3;

    // A position range has one body, so its period is that of the body paired with itself.
    TEventDef range;
    range._T = EventKind::PositionRange;
    range.PositionRange.C0 = 1;
    range.PositionRange.C1 = MakeByteSet({SlotSaturn});
    range.PositionRange.C3 = 0;

    // For a numeric series the sign of the period carries the unit: 30 means thirty days,
    // converted to Julian centuries, and -12 means twelve bars.
    auto numeric = [](int subtype, double period) {
        TEventDef d;
        d._T = EventKind::NumericSeries;
        d.NumericSeries.NEV1 = static_cast<std::uint8_t>(subtype);
        d.NumericSeries.NEV3 = period;
        return d;
    };
    // Here W_2 carries the unit and the sign of the period is dropped: -10 with unit 0 is ten
    // days, -7 with unit 1 is seven bars. A unit other than these gives no period.
    auto cycle = [](int unit, double period) {
        TEventDef d;
        d._T = EventKind::CycleTerm;
        d.CycleTerm.W_2 = unit;
        d.CycleTerm.W_3 = period;
        return d;
    };
    TEventDef wavelet;
    wavelet._T = EventKind::Wavelet;
    wavelet.Wavelet.INTERACT_1 = 7;
    TEventDef plain; // kind 0

    struct Case
    {
        const char* name;
        TEventDef d;
        double periodT, periodBars;
    } cases[] = {
        {"towards heliocentric", towards, SynodicPeriod(SlotMars, SlotJupiter, 2), EmptyValue},
        {"towards phase", towardsPhase, SynodicPeriod(SlotMars, SlotJupiter, 7), EmptyValue},
        {"towards in mundo", towardsMundo, EmptyValue, EmptyValue},
        {"position range", range, SynodicPeriod(SlotSaturn, SlotSaturn, 0), EmptyValue},
        {"time cycle in days", numeric(4, 30), 30 * OneDayJC, EmptyValue},
        {"time cycle in bars", numeric(25, -12), EmptyValue, 12},
        {"other numeric subtype", numeric(1, 30), EmptyValue, EmptyValue},
        {"wavelet", wavelet, 7 * OneDayJC, EmptyValue},
        {"cycle term in time", cycle(0, -10), 10 * OneDayJC, EmptyValue},
        {"cycle term in bars", cycle(1, -7), EmptyValue, 7},
        {"cycle term other unit", cycle(2, 7), EmptyValue, EmptyValue},
        {"kind without period", plain, EmptyValue, EmptyValue},
    };
    for (const Case& c : cases) {
        double t = 0, bars = 0;
        EventCyclePeriod(c.d, t, bars);
        EXPECT_DOUBLE_EQ(t, c.periodT) << c.name;
        EXPECT_DOUBLE_EQ(bars, c.periodBars) << c.name;
    }
}

TEST(BradleyEventWeight, SignsOfTheAspects)
{
    auto aspect = [](TByteSet a1, TByteSet aspects, TByteSet a4) {
        TEventDef d = Aspect(1, a1, 1, a4, 0, 1);
        d.Aspect.A2 = aspects;
        return d;
    };
    // A conjunction (1) normally weighs 2, but turns negative with Saturn or between the node in
    // slot 31 and the Sun. Saturn counts only as the sole body of its side, so {0, 6} stays at 2.
    // A set of two aspects has no single meaning and falls back to 1.
    struct Case
    {
        const char* name;
        TEventDef d;
        double weight;
    } cases[] = {
        {"Sun conjunct Saturn", aspect(MakeByteSet({0}), MakeByteSet({1}), MakeByteSet({6})), -2.0},
        {"South Node conjunct Sun", aspect(MakeByteSet({31}), MakeByteSet({1}), MakeByteSet({0})), -2.0},
        {"Venus conjunct Jupiter", aspect(MakeByteSet({3}), MakeByteSet({1}), MakeByteSet({5})), 2.0},
        {"Saturn not alone", aspect(MakeByteSet({0, 6}), MakeByteSet({1}), MakeByteSet({5})), 2.0},
        {"opposition", aspect(MakeByteSet({3}), MakeByteSet({5}), MakeByteSet({5})), -2.0},
        {"square", aspect(MakeByteSet({3}), MakeByteSet({3}), MakeByteSet({5})), -1.0},
        {"trine", aspect(MakeByteSet({3}), MakeByteSet({4}), MakeByteSet({6})), 1.0},
        {"two aspects", aspect(MakeByteSet({0}), MakeByteSet({1, 5}), MakeByteSet({6})), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BradleyEventWeight(c.d), c.weight) << c.name;
    TEventDef other;
    other._T = EventKind::Angle;
    EXPECT_EQ(BradleyEventWeight(other), 1.0);
}

TEST(EventPredicates, PriceValueKindAndCycleTermMemory)
{
    TEventDef price;
    price._T = EventKind::PriceMove;
    price.PriceMove.PRICE5 = 3;
    EXPECT_EQ(EventPriceValueKind(price), 3);
    // The payload still holds 3, so the -1 must come from the kind. The same idea is used below,
    // where W_6 stays 2 while the kind changes.
    price._T = EventKind::PriceBarShape;
    EXPECT_EQ(EventPriceValueKind(price), -1);

    TEventDef term;
    term._T = EventKind::CycleTerm;
    EXPECT_FALSE(CycleTermHasMemory(term));
    term.CycleTerm.W_6 = 2;
    EXPECT_TRUE(CycleTermHasMemory(term));
    term._T = EventKind::NumericSeries;
    EXPECT_FALSE(CycleTermHasMemory(term));
}

// A definition whose common fields are all set, to see what a constructor clears and keeps.
TEventDef Used()
{
    TEventDef d;
    d._Lag = 7;
    d._CM = 1;
    d._C = 0x123456;
    d.GrInd = 9;
    d._COF = 55;
    d.Probab = 0.5;
    return d;
}

TEST(EventConstructors, AngleEventOrdersItsPairAndIsInstantWithoutOrb)
{
    TEventDef d = Used();
    // The higher slot goes to the first side, so (5, 2) and (2, 5) store the same pair and equal
    // events compare equal. An orb of 1.5 leaves _CM at 0, an orb of 0 sets it to 1.
    InitAngleEvent(5, 2, 7, d, 0x00FF00, 1.5, 90);
    EXPECT_EQ(d._T, EventKind::Angle);
    EXPECT_EQ(d.Angle.AN2, MakeByteSet({5}));
    EXPECT_EQ(d.Angle.AN4, MakeByteSet({2}));
    EXPECT_EQ(d.Angle.AN1, 1);
    EXPECT_EQ(d.Angle.AN3, 1);
    EXPECT_EQ(d.Angle.AN5, 90);
    EXPECT_EQ(d.Angle.AN6, 1.5);
    EXPECT_EQ(d.Angle.AN7, 7);
    EXPECT_EQ(d.Angle.AN61, 0);
    EXPECT_EQ(d.Angle.AN8, 0);
    EXPECT_EQ(d._Lag, 0);
    EXPECT_EQ(d._CM, 0);
    EXPECT_EQ(d._C, 0x00FF00u);
    EXPECT_EQ(d._COF, 100); // from the default definition

    InitAngleEvent(2, 5, 0, d, 0, 0, 90);
    EXPECT_EQ(d.Angle.AN2, MakeByteSet({5}));
    EXPECT_EQ(d._CM, 1);
}

TEST(EventConstructors, TimeCycleCulminatesAtItsMoment)
{
    // The stored phase is 90 degrees minus the phase of the moment, brought into one turn. Day 15
    // of 30 has phase 180, and 90 - 180 = -90 becomes 270. Bar 30 of a 20-bar cycle is one and a
    // half turns, so it gives 270 too.
    struct Case
    {
        double t0, P, nev4;
    } cases[] = {
        {15 * OneDayJC, 30, 270}, // half a cycle: phase 180
        {0, 30, 90},
        {5, -20, 0}, // bar 5 of a 20-bar cycle: phase 90
        {30, -20, 270},
        {123.4, 0, 0}, // no period, no phase
    };
    for (const Case& c : cases) {
        TEventDef d = Used();
        InitTimeCycleEvent(d, c.t0, c.P);
        EXPECT_EQ(d._T, EventKind::NumericSeries);
        EXPECT_EQ(d.NumericSeries.NEV1, 4);
        EXPECT_EQ(d.NumericSeries.NEV2, 1);
        EXPECT_EQ(d.NumericSeries.NEV3, c.P);
        EXPECT_NEAR(d.NumericSeries.NEV4, c.nev4, 1e-9) << c.t0 << " " << c.P;
        EXPECT_EQ(d._Lag, 0);
        EXPECT_EQ(d.GrInd, 0);
        EXPECT_EQ(d._C, 0u);
        // Unlike InitAngleEvent, which starts from the default definition, this constructor edits
        // the definition it is given.
        EXPECT_EQ(d._COF, 55); // the rest stays
    }
    TEventDef d;
    // Dividing by so small a period exceeds the range of a double, and infinity has no remainder
    // within a turn, so 0 is stored instead of a NaN.
    InitTimeCycleEvent(d, 1.0, 1e-310); // the phase overflows
    EXPECT_EQ(d.NumericSeries.NEV4, 0);
}

TEST(EventConstructors, TimeWavePlanetaryHourAndCycleTerm)
{
    TEventDef d = Used();
    InitTimeWaveEvent(0, 5, 1, d, 2, 1, 20);
    EXPECT_EQ(d._T, EventKind::TimeWave);
    EXPECT_EQ(d.TimeWave.METR2, 0);
    EXPECT_EQ(d.TimeWave.METR3, 5);
    EXPECT_EQ(d.TimeWave.METR1, 1);
    EXPECT_EQ(d.TimeWave.METR5, 2);
    EXPECT_EQ(d.TimeWave.METR11, 1);
    // The last argument is not copied as it stands: 20 is stored as 18, while 0 below stays 0.
    EXPECT_EQ(d.TimeWave.METR4, 18);
    EXPECT_EQ(d._C, 0u);
    InitTimeWaveEvent(0, 5, 1, d, 2, 1, 0);
    EXPECT_EQ(d.TimeWave.METR4, 0);

    d = Used();
    InitPlanetaryHourEvent(MakeByteSet({4, 6}), 1, d);
    EXPECT_EQ(d._T, EventKind::PlanetaryHour);
    EXPECT_EQ(d.PlanetaryHour.PL_HOURS1, MakeByteSet({4, 6}));
    EXPECT_EQ(d.PlanetaryHour.PL_HOURS2, 0);
    EXPECT_EQ(d.PlanetaryHour.PL_HOURS3, 1);
    EXPECT_EQ(d._CM, 1);
    EXPECT_EQ(d._Lag, 0);
    EXPECT_EQ(d._C, 0u);

    d = Used();
    // The last three arguments land in W_5, W_4 and W_3, in reverse order of the fields. Three
    // different values make a swap visible.
    InitWaveEvent(2, 1, 1, d, 5.0, 45.0, 12.0);
    EXPECT_EQ(d._T, EventKind::CycleTerm);
    EXPECT_EQ(d.CycleTerm.W_1, 2);
    EXPECT_EQ(d.CycleTerm.W_2, 1);
    EXPECT_EQ(d.CycleTerm.W_3, 12.0);
    EXPECT_EQ(d.CycleTerm.W_4, 45.0);
    EXPECT_EQ(d.CycleTerm.W_5, 5.0);
    EXPECT_EQ(d.CycleTerm.W_6, 1);
    EXPECT_EQ(d._Lag, 0);
    EXPECT_EQ(d._CM, 0);
    EXPECT_EQ(d.GrInd, 0);
    EXPECT_EQ(d._COF, 55);
    EXPECT_EQ(d.Probab, 0.5);
}

} // namespace
