// Cycle and gravitation events (kind 30) valued at one moment: the constant, the sine and triangle
// cycles in days and in bars, the centre of mass of the solar system, the forces, tides and potentials
// with their rates, the intraday forms, what has no value, and the centre of mass against the Swiss
// Ephemeris's barycentre.
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/geometry/gravity.hpp"
#include "eventcalc/kinds/cycle_gravitation.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "eventcalc/support/scripted_price_source.hpp"
#include "kind_cases.hpp"
#include "prices/events/price_events.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;

constexpr std::uint8_t Natal = 0, Transit = 1;

// A price source that only says which bar the tested moment falls in.
using BarNumberSource = evaltest::ScriptedPriceSource;

struct Fixture : FourMoments
{
    explicit Fixture(int subtype)
    {
        request.Kind = EventKind::NumericSeries;
        request.NumericSeries.NEV1 = static_cast<std::uint8_t>(subtype);
        request.NumericSeries.NEV2 = Transit;
        for (TBarPositions& b : bars)
            b = BarBuilder(1.0);
        barT = 1.0;
        barStepDays = 1;
    }
    TNumericSeriesParams& p() { return request.NumericSeries; }

    // Holds, with the number.
    bool Value(long double& V, TPrice_Ev_Abstract* Source = nullptr) const
    {
        EvaluationContext c = Context();
        c.PriceSource = Source;
        TSimpleEvent out;
        long double aux2 = 0, aux3 = 0, aux4 = 0;
        V = 0;
        const bool holds = EvaluateRequest(EvaluationInputs(c, request), out, V, aux2, aux3, aux4);
        EXPECT_TRUE(IsEmptyValue(out.Value));
        EXPECT_EQ(aux2, 0); // only Aux1 is written
        return holds;
    }
    long double ValueOrNaN(TPrice_Ev_Abstract* Source = nullptr) const
    {
        long double v = 0;
        return Value(v, Source) ? v : NAN;
    }
};

TEST(NumericSeriesEvent, ConstantAndSubtypesWithoutValue)
{
    EXPECT_EQ(Fixture(0).ValueOrNaN(), 1.0L);
    for (int subtype : {5, 21, 22, 23, 24, 26, 255}) {
        long double v = 0;
        EXPECT_FALSE(Fixture(subtype).Value(v)) << subtype;
    }
}

// Through the series driver the number is the bar's count: a cycle in bars at bar 5 of the price source.
TEST(NumericSeriesEvent, SeriesDriverCountsTheNumber)
{
    Fixture f(0);
    TEventDef d = kindtest::DefinitionOf(EventKind::NumericSeries, 0);
    SeriesResult r;
    EXPECT_EQ(EvaluateEventSeries(d, f.Context(), nullptr, r), 1);
    EXPECT_EQ(r.Count, 1.0L);
    d.NumericSeries.NEV1 = 4;
    d.NumericSeries.NEV3 = -20;
    BarNumberSource bar5(5);
    EvaluationContext c = f.Context();
    c.PriceSource = &bar5;
    r = {};
    EXPECT_EQ(EvaluateEventSeries(d, c, nullptr, r), 1);
    EXPECT_NEAR(double(r.Count), 1.0, 1e-12);
    EXPECT_NEAR(double(r.SumAux1), 1.0, 1e-12);
}

TEST(NumericSeriesEvent, SineCycleInDaysCountsFrom1900)
{
    Fixture f(4);
    f.p().NEV3 = 365.25;
    f.p().NEV4 = 90;
    f.barT = 0;
    EXPECT_NEAR(double(f.ValueOrNaN()), 1.0, 1e-12);
    f.barT = 182.625 * OneDayT;
    EXPECT_NEAR(double(f.ValueOrNaN()), -1.0, 1e-12);
    f.barT = 91.3125 * OneDayT; // a quarter period: sin(180)
    EXPECT_NEAR(double(f.ValueOrNaN()), 0.0, 1e-12);
}

TEST(NumericSeriesEvent, CycleInBarsReadsThePriceSourcesBar)
{
    Fixture f(4);
    f.p().NEV3 = -20;
    f.p().NEV4 = 0;
    BarNumberSource bar5(5), bar10(10), noBar(-1);
    EXPECT_NEAR(double(f.ValueOrNaN(&bar5)), 1.0, 1e-12);
    EXPECT_NEAR(double(f.ValueOrNaN(&bar10)), 0.0, 1e-12);
    long double v = 0;
    EXPECT_FALSE(f.Value(v, &noBar));
    EXPECT_FALSE(f.Value(v, nullptr));
    // A period of 0 (days or bars alike) has no cycle.
    for (int subtype : {4, 25}) {
        Fixture z(subtype);
        z.p().NEV3 = 0;
        EXPECT_FALSE(z.Value(v, &bar5)) << subtype;
        z.p().NEV3 = NAN;
        EXPECT_FALSE(z.Value(v, &bar5)) << subtype;
    }
}

TEST(NumericSeriesEvent, TriangleWaveByCurvature)
{
    struct Case
    {
        double curvature, phase, value;
    } cases[] = {
        {0, 0, 1},      {0, 45, 1},
        {0, 179, 1},    {0, 181, -1},
        {0, 270, -1},   {0, 359, -1},
        {1, 0, 0},      {1, 45, 0.5},
        {1, 90, 1},     {1, 135, 0.5},
        {1, 270, -1},   {2, 45, 0.25},
        {-3, 100, 1.0}, {0.5, 45, std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        Fixture f(25);
        f.p().NEV3 = 365.25;
        f.p().NEV4 = c.phase;
        f.p().NEV9 = c.curvature;
        f.barT = 0;
        EXPECT_NEAR(double(f.ValueOrNaN()), c.value, 1e-9) << c.curvature << " " << c.phase;
    }
}

// Heliocentric places of the centre-of-mass slots at one moment (every other one at the Sun).
void PutHelio(TBarPositions& Bar, int Slot, double L, double B, double R)
{
    for (int k : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
        if (IsEmptyValue(WidenSingle(Bar.Extra2[static_cast<std::size_t>(k)]))) {
            Bar.Lon2[static_cast<std::size_t>(k)] = 0;
            Bar.Extra3[static_cast<std::size_t>(k)] = 0;
            Bar.Extra2[static_cast<std::size_t>(k)] = 0;
        }
    }
    const auto i = static_cast<std::size_t>(Slot);
    Bar.Lon2[i] = static_cast<float>(L);
    Bar.Extra3[i] = static_cast<float>(B);
    Bar.Extra2[i] = static_cast<float>(R);
}

// Total mass of the sums: the Sun, the Earth with the Moon and Mercury .. Pluto.
long double SystemMass()
{
    long double m = 1 + EarthMoonMass;
    for (int k = 2; k <= 9; ++k)
        m += BodyMasses[static_cast<std::size_t>(k)];
    return m;
}

// Jupiter's distance that puts the centre of mass R solar radii from the Sun's centre.
double JupiterDistanceFor(double R)
{
    return static_cast<double>(R * SolarRadiusKm / KilometresPerAU * SystemMass() / BodyMasses[SlotJupiter]);
}

TEST(NumericSeriesEvent, CentreOfMassDistanceHeightLongitudeAndLatitude)
{
    struct Case
    {
        int subtype;
        double radii, lon, lat, expected;
    } cases[] = {
        {1, 0.9, 30, 0, 0.9},
        {19, 0.9, 30, 0, 0.0},
        {1, 2.0, 30, 0, 2.0},
        {19, 2.0, 30, 0, 1.0},
        {2, 1.0, 30, 0, 0.5}, // the centre of mass in Jupiter's direction
        // The sums take r, not r cos(latitude), in the ecliptic: the angle is arctan(sin b).
        {18, 1.0, 30, 20, std::atan(std::sin(0.349065850398865915)) * 180 / Pi},
        {18, 1.0, 30, -20, -std::atan(std::sin(0.349065850398865915)) * 180 / Pi},
    };
    for (const Case& c : cases) {
        Fixture f(c.subtype);
        const double r = JupiterDistanceFor(c.radii);
        PutHelio(f.bars[1], SlotJupiter, c.lon, c.lat, r);
        EXPECT_NEAR(double(f.ValueOrNaN()), c.expected, 2e-6) << c.subtype << " " << c.radii;
    }
    // With Jupiter at the Sun, Saturn alone places the centre of mass, 90 degrees ahead of Jupiter.
    Fixture f(2);
    PutHelio(f.bars[1], SlotJupiter, 30, 0, 0);
    PutHelio(f.bars[1], SlotSaturn, 120, 0, 9.5);
    EXPECT_NEAR(double(f.ValueOrNaN()), (90.0 + 180) / 360, 1e-6);
}

TEST(NumericSeriesEvent, CentreOfMassFromChartRecordsOrBarsAndItsRate)
{
    // Natal: the chart records; the astro series object hands one chart four times, so the rate is 0.
    Fixture natal(3);
    natal.p().NEV2 = Natal;
    for (TChartRecord& c : natal.charts)
        for (int k : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
            c.HelioLon[static_cast<std::size_t>(k)] = 40.0 * k;
            c.Radius[static_cast<std::size_t>(k)] = 1.0 + k;
        }
    EXPECT_NEAR(double(natal.ValueOrNaN()), 0.5, 1e-15);
    natal.p().NEV1 = 1;
    EXPECT_GT(natal.ValueOrNaN(), 0.1);

    // Transit: the distance grows by 0.00123 solar radii over a two-day bar: (0.000615 + 0.00123) / 0.00246.
    Fixture transit(3);
    transit.barStepDays = 2;
    PutHelio(transit.bars[1], SlotJupiter, 30, 0, JupiterDistanceFor(1.0));
    PutHelio(transit.bars[2], SlotJupiter, 30, 0, JupiterDistanceFor(1.00123));
    EXPECT_NEAR(double(transit.ValueOrNaN()), 0.75, 1e-3);
    transit.barStepDays = 0; // no step to divide by
    long double v = 0;
    EXPECT_FALSE(transit.Value(v));

    // An empty place the sums need (here Pluto's distance) gives no value.
    for (int subtype : {1, 2, 3, 18, 19}) {
        Fixture f(subtype);
        PutHelio(f.bars[1], SlotJupiter, 30, 0, 5);
        PutHelio(f.bars[2], SlotJupiter, 30, 0, 5);
        f.bars[1].Extra2[SlotPluto] = static_cast<float>(EmptyValue);
        EXPECT_FALSE(f.Value(v)) << subtype;
    }
}

// Body b in the bars: geocentric distance now (B) and at the previous bar (A), and the same
// heliocentric; longitude 0 and latitude 0 at both.
void PutDistances(Fixture& f, int b, double d, double dPrev, double r = 1, double rPrev = 1)
{
    f.p().NEV8 = static_cast<std::uint8_t>(b);
    f.bars[1] = BarBuilder(1.0).Body(b, 0, 0, d).HelioDistance(b, r);
    f.bars[0] = BarBuilder(1.0).Body(b, 0, 0, dPrev).HelioDistance(b, rPrev);
}

TEST(NumericSeriesEvent, ForceTideAndPotentialAgainstReferenceAndPreviousBar)
{
    const double Dm = GeocentricReferenceDistances[SlotMoon];
    const long double mMoon = BodyMasses[SlotMoon];
    const double E = EmptyValue;
    struct Case
    {
        int subtype, body;
        double d, dPrev;
        long double expected;
    } cases[] = {
        {6, SlotMoon, Dm / 2, 1, mMoon * (4 - 1) / (Dm * Dm)},
        {6, SlotMoon, Dm * 2, 1, mMoon * (0.25 - 1) / (Dm * Dm)},
        {7, SlotMars, 0.5, 1.0, BodyMasses[SlotMars] * (4 - 1)},
        {8, SlotSun, 0.5, 1, 7.0L},
        {9, SlotSun, 0.5, 1.0, 7.0L},
        {10, SlotJupiter, 4, 1, BodyMasses[SlotJupiter] * (0.25 - 1 / 5.2610076088L)},
        {11, SlotJupiter, 4, 5, BodyMasses[SlotJupiter] * (0.25L - 0.2L)},
        {11, SlotJupiter, 4, E, BodyMasses[SlotJupiter] * (0.25L - 1e-10L)}, // empty: far away
    };
    for (const Case& c : cases) {
        Fixture f(c.subtype);
        PutDistances(f, c.body, c.d, c.dPrev);
        EXPECT_NEAR(double(f.ValueOrNaN()), double(c.expected), std::fabs(double(c.expected)) * 1e-6)
            << c.subtype;
    }
    // The Moon at its reference distance (stored as a single) gives about 0; nearer, a positive force.
    Fixture at(6);
    PutDistances(at, SlotMoon, Dm, 1);
    EXPECT_NEAR(double(at.ValueOrNaN()), 0.0, 2e-7 * double(mMoon / (Dm * Dm))); // 1e-7 of a single
    PutDistances(at, SlotMoon, Dm * 0.99, 1);
    EXPECT_GT(at.ValueOrNaN(), 0);
}

TEST(NumericSeriesEvent, HeliocentricValuesTakeTheEarthForSlotZero)
{
    struct Case
    {
        int subtype, body;
        double r, rPrev;
        long double expected;
    } cases[] = {
        {12, SlotSun, 0.5, 1, BodyMasses[10] * (4 - 1)}, // the Earth's mass at half its reference
        {13, SlotMars, 1, 2, BodyMasses[SlotMars] * (1 - 0.25L)},
        {14, SlotMercury, 0.39, 1, 0},
        {15, SlotVenus, 0.5, 1, BodyMasses[SlotVenus] * (8 - 1)},
        {16, SlotNeptune, 30.06, 1, 0},
        {17, SlotSaturn, 10, 5, BodyMasses[SlotSaturn] * (0.1L - 0.2L)},
    };
    for (const Case& c : cases) {
        Fixture f(c.subtype);
        PutDistances(f, c.body, 1, 1, c.r, c.rPrev);
        EXPECT_NEAR(double(f.ValueOrNaN()), double(c.expected), std::fabs(double(c.expected)) * 1e-6 + 1e-12)
            << c.subtype;
    }
}

TEST(NumericSeriesEvent, GravitationWithoutValue)
{
    const double E = EmptyValue;
    struct Case
    {
        int subtype, body;
        double d, dPrev; // geocentric, or heliocentric for subtypes 12..17
    } cases[] = {
        {6, 10, 1, 1},        {16, 12, 1, 1}, // no such body
        {6, SlotMoon, 0, 1},  {8, SlotMoon, E, 1},
        {12, SlotMars, 0, 1}, {16, SlotMars, E, 1},
        {7, SlotMoon, 1, 0},  {9, SlotMoon, 1, 0},
        {11, SlotMoon, 1, 0}, // previous distance 0
        {13, SlotMars, 1, 0}, {15, SlotMars, 1, 0},
        {17, SlotMars, 1, 0}, {20, SlotMoon, 0.0025, 0.0025}, // the horizontal tide is intraday only
    };
    for (const Case& c : cases) {
        Fixture f(c.subtype);
        if (c.subtype >= 12 && c.subtype <= 17)
            PutDistances(f, c.body, 1, 1, c.d, c.dPrev);
        else
            PutDistances(f, c.body, c.d, c.dPrev);
        long double v = 0;
        EXPECT_FALSE(f.Value(v)) << c.subtype << " " << c.body;
    }
    Fixture far(6);
    far.p().NEV8 = 255;
    long double v = 0;
    EXPECT_FALSE(far.Value(v));
}

TEST(NumericSeriesEvent, IntradayBarsTakeTheGravityGradientAtThePlace)
{
    const double T = 1.05, hour = 1.0 / 24, lat = 40.7, lon = -74.0;
    auto fixture = [&](int subtype, double stepDays) {
        Fixture f(subtype);
        f.barT = T;
        f.barStepDays = stepDays;
        f.latitude = lat;
        f.longitude = lon;
        f.p().NEV8 = SlotMoon;
        f.bars[1] = BarBuilder(T).Body(SlotMoon, 120, 5, 0.0025);
        f.bars[0] = BarBuilder(T).Body(SlotMoon, 119.5, 5, 0.0026);
        return f;
    };
    const double d = WidenSingle(static_cast<float>(0.0025)), dPrev = WidenSingle(static_cast<float>(0.0026));
    const double now = GravityGradientRatio(SlotMoon, T, lat, lon, 120, 5, d);
    const double before = GravityGradientRatio(SlotMoon, T - hour * OneDayT, lat, lon, 119.5, 5, dPrev);
    EXPECT_NEAR(double(fixture(8, hour).ValueOrNaN()), now, std::fabs(now) * 1e-12);
    EXPECT_NEAR(double(fixture(9, hour).ValueOrNaN()), now - before, std::fabs(now - before) * 1e-9);
    const double pull = HorizontalPull(SlotMoon, T, lat, lon, 120, 5, d);
    EXPECT_NEAR(double(fixture(20, hour).ValueOrNaN()), pull, pull * 1e-12);
    // Daily bars: 1/d^3 against the reference distance (the place is not read).
    const double Dm = GeocentricReferenceDistances[SlotMoon];
    const long double daily =
        BodyMasses[SlotMoon] * (1 / (static_cast<long double>(d) * d * d) - 1 / (Dm * Dm * Dm));
    EXPECT_NEAR(double(fixture(8, 1).ValueOrNaN()), double(daily), double(daily) * 1e-12);
    // The limit is 0.2125 day: five hours are intraday, six are not.
    EXPECT_NEAR(double(fixture(8, 5 * hour).ValueOrNaN()), now, std::fabs(now) * 1e-12);
    EXPECT_NEAR(double(fixture(8, 6 * hour).ValueOrNaN()), double(daily), double(daily) * 1e-12);
    // An intraday form needs the body's place.
    Fixture noPlace = fixture(8, hour);
    noPlace.bars[1].Lat[SlotMoon] = static_cast<float>(EmptyValue);
    long double v = 0;
    EXPECT_FALSE(noPlace.Value(v));
}

// With the program's constants the Moon's tide is 2.138 times the Sun's: m_Moon / D_Moon^3 against
// m_Sun / 1^3 (textbooks give about 2.2). Each body at half its reference distance: 7 m / D^3.
TEST(NumericSeriesEvent, LunarTideOverSolarTide)
{
    auto tide = [](int body) {
        Fixture f(8);
        const double D = GeocentricReferenceDistances[static_cast<std::size_t>(body)];
        PutDistances(f, body, D / 2, 1);
        return double(f.ValueOrNaN());
    };
    EXPECT_NEAR(tide(SlotMoon) / tide(SlotSun), 2.138, 0.0005);
}

// The centre of mass from the fixture builder's heliocentric places (Swiss Ephemeris), monthly over
// 1990-2030, against the library's barycentric distance of the Sun (swe_calc with SEFLG_BARYCTR): the
// kind sums nine bodies with older masses, the library every body of its ephemeris.
TEST(NumericSeriesEventAnchor, CentreOfMassAgainstTheBarycentricSun)
{
    const double first = kindtest::TOfJulianDay(2447892.5); // 1990-01-01
    const evaltest::BarOptions positionsOnly{false, false, false};
    double worst = 0, lowest = 1e9, highest = 0;
    for (int month = 0; month <= 40 * 12; ++month) {
        const double T = first + month * 30.436875 * OneDayT;
        Fixture f(1);
        f.barT = T;
        f.bars[1] = evaltest::BarAt(T, evaltest::Place{}, evaltest::Ephemeris::SwissEphemeris, positionsOnly);
        const double r = double(f.ValueOrNaN());
        const double swiss =
            kindtest::SwissPlace(SE_SUN, T, SEFLG_BARYCTR)[2] * KilometresPerAU / SolarRadiusKm;
        worst = std::max(worst, std::fabs(r - swiss));
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(worst, 0.02);
    EXPECT_GE(lowest, 0.0);
    EXPECT_LE(highest, 2.2);
}

} // namespace
