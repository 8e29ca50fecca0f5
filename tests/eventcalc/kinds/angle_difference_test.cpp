// Angle-difference events (kind 31) valued at one moment: the value functions, the moments of extremes
// and zero passages, the declination bounds, speed and acceleration, and what the kind refuses.
#include "astro/basics/ecliptic_coordinates.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/angle_difference.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "kind_cases.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using kindtest::Evaluate;

constexpr int NatalSource = 0, TransitSource = 1;
constexpr int Position = 0, Speed = 1, Acceleration = 2;

struct Request
{
    int source = TransitSource, body1 = SlotSun, body2 = SlotMoon, code = 0, form = Position, function = 0;
    int harmonic = 1;
    double curvature = 1, added = 0;
};

TSimpleEvent AngleSeries(const Request& r)
{
    TSimpleEvent e;
    e.Kind = EventKind::AngleSeries;
    TAngleSeriesParams& p = e.AngleSeries;
    p.NUMANGL1 = static_cast<std::uint8_t>(r.source);
    p.NUMANGL2 = static_cast<std::uint8_t>(r.body1);
    p.NUMANGL3 = static_cast<std::uint8_t>(r.body2);
    p.NUMANGL4 = static_cast<std::uint8_t>(r.code);
    p.NUMANGL5 = static_cast<std::uint8_t>(r.form);
    p.NUMANGL6 = static_cast<std::uint8_t>(r.function);
    p.NUMANGL7 = static_cast<std::uint8_t>(r.harmonic);
    p.NUMANGL8 = r.curvature;
    p.NUMANGL9 = r.added;
    return e;
}

// Transit bars at T = 1, a day apart, with the given longitudes of a body at A, B, C, D.
struct Bars
{
    FourMoments m;
    Bars()
    {
        m.barT = 1.0;
        m.refineMoment = true;
        for (TBarPositions& b : m.bars)
            b = BarBuilder(1.0);
    }
    Bars& Longitudes(int Slot, const std::array<double, 4>& Lon)
    {
        kindtest::PutLongitudes(m, Slot, Lon);
        return *this;
    }
    kindtest::Evaluated Evaluate(const Request& r)
    {
        m.request = AngleSeries(r);
        return kindtest::Evaluate(m);
    }
};

double StepMoment(double Fraction)
{
    return 1.0 + Fraction * OneDayT;
}

// The Moon alone from the natal charts in a plain-number code.
TSimpleEvent NatalMoon(int Code, int Function)
{
    Request r;
    r.source = NatalSource;
    r.body1 = r.body2 = SlotMoon;
    r.code = Code;
    r.function = Function;
    return AngleSeries(r);
}

// The Moon's natal declinations at A, B, C.
void PutNatalDeclinations(FourMoments& m, const std::array<double, 3>& Dec)
{
    for (std::size_t k = 0; k < 3; ++k) {
        m.charts[k].BodyOn[SlotMoon] = 1;
        m.charts[k].Dec[SlotMoon] = Dec[k];
    }
}

TEST(AngleSeries, ValueFunctionsOfAnAngle)
{
    struct Case
    {
        double sun, moon;
        int body1, body2, function, harmonic;
        double curvature, added, value;
    } cases[] = {
        {100, 190, SlotSun, SlotMoon, 0, 1, 1, 0, 90}, // Moon minus Sun: the first quarter
        {100, 10, SlotSun, SlotMoon, 0, 1, 1, 0, -90},
        {130, 0, SlotSun, SlotSun, 0, 3, 1, 0, 30},       // the Sun alone, 3 x 130 reduced
        {100, 10, SlotSun, SlotMoon, 17, 1, 1, 0, 270},   // 0..360
        {100, 10, SlotSun, SlotMoon, 20, 1, 1, 0, -90},   // -180..180
        {100, 160, SlotSun, SlotMoon, 1, 1, 1, 30, 1},    // sin(60 + 30)
        {100, 160, SlotSun, SlotMoon, 2, 1, 1, 30, 0},    // cos(60 + 30)
        {100, 160, SlotSun, SlotMoon, 18, 1, 1, 30, 1},   // triangle at 90
        {100, 160, SlotSun, SlotMoon, 19, 1, 1, 30, 0},   // triangle at 180
        {100, 145, SlotSun, SlotMoon, 18, 1, 2, 0, 0.25}, // (45 / 90) squared
        {100, 10, SlotSun, SlotMoon, 20, 2, 1, 0, 180},   // 200 - 20 under harmonic 2
        {300, 100, SlotMoon, SlotSun, 0, 1, 1, 0, -160},  // the Sun minus the Moon
    };
    for (const Case& c : cases) {
        Bars b;
        b.Longitudes(SlotSun, {c.sun, c.sun, c.sun, c.sun})
            .Longitudes(SlotMoon, {c.moon, c.moon, c.moon, c.moon});
        Request r;
        r.body1 = c.body1;
        r.body2 = c.body2;
        r.function = c.function;
        r.harmonic = c.harmonic;
        r.curvature = c.curvature;
        r.added = c.added;
        const kindtest::Evaluated e = b.Evaluate(r);
        EXPECT_TRUE(e.Holds) << "function " << c.function;
        EXPECT_NEAR(static_cast<double>(e.Aux1), c.value, 1e-12) << "function " << c.function;
        EXPECT_EQ(e.Output.Value, EmptyValue);
    }
}

// The difference Moon minus Sun at A, B, C (the Sun standing at 0).
TEST(AngleSeries, ExtremesOfAnAngleWithinOneHundredAndTwentyDegreeSteps)
{
    struct Case
    {
        double a, b, c; // the difference, in (-180, 180]
        bool max, min;
    } cases[] = {
        {170, 172, 171, true, false},  {172, 170, 171, false, true},
        {170, 171, 172, false, false}, {178, 179.5, -179, false, false}, // across the +-180 seam: no maximum
        {10, 12, -100, true, false},                                     // a step of 112 still counts
    };
    for (const Case& c : cases)
        for (int function : {3, 4, 5}) {
            Bars b;
            b.Longitudes(SlotSun, {0, 0, 0, 0})
                .Longitudes(SlotMoon, {AngleMod(360, c.a), AngleMod(360, c.b), AngleMod(360, c.c), 0});
            Request r;
            r.function = function;
            const kindtest::Evaluated e = b.Evaluate(r);
            const bool holds = function == 3 ? c.max : function == 4 ? c.min : c.max || c.min;
            EXPECT_EQ(e.Holds, holds) << c.a << " " << c.b << " " << c.c << " function " << function;
            if (holds) {
                EXPECT_EQ(e.Aux1, 1.0L);
                EXPECT_DOUBLE_EQ(e.Output.Value,
                                 ParabolaVertexTime(StepMoment(-1), c.a, 1.0, c.b, StepMoment(1), c.c));
            }
        }
}

TEST(AngleSeries, AnAngleReachesZeroAtTheInterpolatedMoment)
{
    // Body 1 minus body 2 goes from 359 to 1 (Mars passing the Sun at 0).
    Bars b;
    b.Longitudes(SlotSun, {0, 0, 0, 0}).Longitudes(SlotMars, {357, 359, 1, 3});
    Request r;
    r.body1 = SlotMars;
    r.body2 = SlotSun;
    r.function = 6;
    kindtest::Evaluated e = b.Evaluate(r);
    EXPECT_TRUE(e.Holds);
    EXPECT_EQ(e.Aux1, 1.0L);
    EXPECT_NEAR(e.Output.Value, StepMoment(0.5), 1e-15);
    // One body alone: its longitude passes 0; a step that does not reach it holds nowhere.
    r.body2 = SlotMars;
    EXPECT_TRUE(b.Evaluate(r).Holds);
    b.Longitudes(SlotMars, {355, 357, 359, 1});
    EXPECT_FALSE(b.Evaluate(r).Holds);
    // A step of 120 or more is no passage.
    b.Longitudes(SlotMars, {0, 300, 60, 0});
    EXPECT_FALSE(b.Evaluate(r).Holds);
}

// Every function with a current angular value of exactly 0: only the value functions hold, with 0.
TEST(AngleSeries, ACurrentAngleOfExactlyZeroComputesNoFunction)
{
    Bars b;
    b.Longitudes(SlotSun, {90, 100, 110, 120}).Longitudes(SlotMoon, {80, 100, 120, 140});
    b.m.bars[1] = BarBuilder(1.0).Body(SlotSun, 100, 0, 1).Body(SlotMoon, 100, 1, 0.0025);
    for (int function = 0; function <= 23; ++function) {
        Request r;
        r.function = function;
        r.added = 30;
        const kindtest::Evaluated e = b.Evaluate(r);
        const bool valueFunction = function <= 2 || function == 18 || function == 19;
        EXPECT_EQ(e.Holds, valueFunction) << function;
        EXPECT_EQ(e.Aux1, 0) << function;
    }
}

// Natal declinations at T = 1, whose true obliquity is 23.44 degrees.
TEST(AngleSeries, DeclinationBoundsAreTheTrueObliquityOfTheMoment)
{
    const double T = 1.0, eps = TrueObliquity(T);
    ASSERT_NEAR(eps, 23.44, 0.01);
    struct Case
    {
        double dec;
        int function;
        bool holds;
        double value;
    } cases[] = {
        {-24.5, 11, true, -(24.5 - eps)},
        {24.5, 11, true, 24.5 - eps},
        {23.0, 11, false, 0},
        {-24.5, 12, false, 0},
        {24.5, 12, true, 24.5 - eps},
        {-24.5, 13, true, 24.5 - eps},
        {24.5, 13, false, 0},
        {eps, 12, true, 0},
        {0.5, 9, true, 0.5},
        {-0.5, 9, false, 0},
        {0, 9, false, 0},
        {0, 10, false, 0},
        {-0.5, 10, true, 0.5},
        {12.3, 1, true, 12.3},
        {12.3, 2, true, 12.3}, // no sine
    };
    for (const Case& c : cases) {
        FourMoments m;
        m.chartT = T;
        PutNatalDeclinations(m, {c.dec, c.dec, c.dec});
        m.request = NatalMoon(5, c.function);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.dec << " function " << c.function;
        if (c.holds) {
            EXPECT_NEAR(static_cast<double>(e.Aux1), c.value, 1e-12) << c.dec << " function " << c.function;
        }
    }
    // The bounds are the declination's only, and north and south those of the latitudes and the
    // declination: a latitude never goes out of bound, nor a distance.
    FourMoments m;
    for (TChartRecord& chart : m.charts) {
        chart.BodyOn[SlotMoon] = 1;
        chart.Lat[SlotMoon] = -30;
        chart.Dist[SlotMoon] = 0.003;
    }
    for (int code : {4, 11}) {
        m.request = NatalMoon(code, 11);
        EXPECT_FALSE(Evaluate(m).Holds) << code;
    }
    // Nor is a distance north or south.
    m.request = NatalMoon(11, 9);
    EXPECT_FALSE(Evaluate(m).Holds);
}

// A transit declination series of the Moon (code 5, a plain number) at A, B, C.
TEST(AngleSeries, TurnsAndZeroPassagesOfAPlainNumber)
{
    const double eps = TrueObliquity(1.0);
    struct Case
    {
        std::array<double, 3> dec;
        int function;
        bool holds;
    } cases[] = {
        {{24.0, 24.5, 24.2}, 3, true},     {{24.0, 24.5, 24.2}, 14, true},
        {{24.0, 24.5, 24.2}, 21, true},    {{22.0, 22.5, 22.2}, 3, true},
        {{22.0, 22.5, 22.2}, 14, false},   {{22.0, 22.5, 22.2}, 16, false},
        {{22.0, 22.5, 22.2}, 5, true},     {{22.0, 22.5, 22.2}, 4, false},
        {{-22.0, -22.5, -22.2}, 22, true}, {{-22.0, -22.5, -22.2}, 15, false},
        {{-24.0, -24.5, -24.2}, 15, true}, {{-24.0, -24.5, -24.2}, 16, true},
        {{1.0, 1.5, 1.2}, 22, false}, // a maximum, and north
        {{-1.0, 0.5, 1.0}, 6, false},      {{-1.0, -0.5, 0.5}, 6, true},
        {{-1.0, -0.5, 0.5}, 7, true},      {{-1.0, -0.5, 0.5}, 8, false},
        {{1.0, 0.5, -0.5}, 8, true},       {{1.0, 0.5, -0.5}, 7, false},
    };
    for (const Case& c : cases) {
        FourMoments m;
        m.chartT = 1.0;
        m.refineMoment = true;
        PutNatalDeclinations(m, c.dec);
        m.request = NatalMoon(5, c.function);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.dec[1] << " function " << c.function << " (obliquity " << eps << ")";
        if (!e.Holds) continue;
        EXPECT_EQ(e.Aux1, 1.0L);
        const double expected =
            c.function >= 6 && c.function <= 8
                ? StepMoment(-c.dec[1] / (c.dec[2] - c.dec[1]))
                : ParabolaVertexTime(StepMoment(-1), c.dec[0], 1.0, c.dec[1], StepMoment(1), c.dec[2]);
        EXPECT_NEAR(e.Output.Value, expected, 1e-14) << c.function;
    }
}

TEST(AngleSeries, PlainNumbersOfAPairAndTheDistancesLessTheirMeans)
{
    FourMoments m;
    for (TBarPositions& b : m.bars)
        b = BarBuilder(1.0)
                .Body(SlotMars, 10, 1.5, 1.75)
                .Body(SlotVenus, 20, -2.25, 0.5)
                .HelioDistance(SlotMars, 1.5);
    struct Case
    {
        int body1, body2, code, function, harmonic;
        double value;
    } cases[] = {
        {SlotMars, SlotVenus, 4, 0, 1, -3.75}, // the second less the first
        {SlotMars, SlotVenus, 4, 0, 2, -7.5},
        {SlotMars, SlotVenus, 4, 17, 2, 7.5}, // the first less the second
        {SlotMars, SlotMars, 11, 0, 1, 1.75 - 1.6982135436},
        {SlotMars, SlotMars, 12, 0, 1, 1.5 - 1.52},
        {SlotMars, SlotMars, 4, 18, 1, 0}, // no triangle wave of a plain number
    };
    for (const Case& c : cases) {
        Request r;
        r.body1 = c.body1;
        r.body2 = c.body2;
        r.code = c.code;
        r.function = c.function;
        r.harmonic = c.harmonic;
        m.request = AngleSeries(r);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_TRUE(e.Holds) << c.code << " function " << c.function;
        EXPECT_NEAR(static_cast<double>(e.Aux1), c.value, 1e-6) << c.code << " function " << c.function;
    }
}

TEST(AngleSeries, SpeedOverOneStep)
{
    // A standing natal chart moves at 0.
    FourMoments natal;
    for (TChartRecord& chart : natal.charts)
        evaltest::PutNatalBody(chart, SlotMoon, 123.4, 2.5, 0.0026);
    for (int code : {0, 4}) {
        Request r;
        r.source = NatalSource;
        r.body1 = r.body2 = SlotMoon;
        r.code = code;
        r.form = Speed;
        natal.request = AngleSeries(r);
        const kindtest::Evaluated e = Evaluate(natal);
        EXPECT_TRUE(e.Holds) << code;
        EXPECT_EQ(e.Aux1, 0) << code;
    }

    Bars b;
    b.m.barStepDays = 2;
    b.Longitudes(SlotSun, {0, 1, 2, 3}).Longitudes(SlotMoon, {350, 14, 40, 66});
    Request r;
    r.form = Speed;
    r.body1 = r.body2 = SlotMoon;
    r.harmonic = 3;                                                // not applied to speeds
    EXPECT_DOUBLE_EQ(static_cast<double>(b.Evaluate(r).Aux1), 13); // (40 - 14) / 2 over the next step
    r.body2 = SlotSun;
    // The pair: the Sun minus the Moon over the last step, (1 - 14) - (0 - 350) folded, per day.
    EXPECT_DOUBLE_EQ(static_cast<double>(b.Evaluate(r).Aux1), -11.5);
    r.function = 9; // not a function of speeds: the value, not holding
    EXPECT_FALSE(b.Evaluate(r).Holds);
}

TEST(AngleSeries, TurnsAndZeroPassagesOfASpeed)
{
    struct Case
    {
        std::array<double, 4> lon;
        int function;
        bool holds;
        double moment; // fraction of the step, for the passages
    } cases[] = {
        {{0, 10, 22, 33}, 3, true, 0},          {{0, 10, 22, 33}, 21, true, 0},
        {{0, 10, 22, 33}, 4, false, 0},         {{0, 10, 22, 33}, 5, true, 0},
        {{0, 12, 22, 34}, 4, true, 0},          {{0, 12, 22, 34}, 22, false, 0},
        {{10, 11, 11.5, 11.2}, 6, true, 0.625}, {{10, 11, 11.5, 11.2}, 8, true, 0.625},
        {{10, 11, 11.5, 11.2}, 7, false, 0},    {{11.2, 11.5, 11, 10}, 7, false, 0}, // both moves negative
        {{350, 355, 1, 6}, 3, true, 0}, // the moves fold across 0
    };
    for (const Case& c : cases) {
        Bars b;
        b.Longitudes(SlotMercury, c.lon);
        Request r;
        r.form = Speed;
        r.body1 = r.body2 = SlotMercury;
        r.function = c.function;
        const kindtest::Evaluated e = b.Evaluate(r);
        EXPECT_EQ(e.Holds, c.holds) << c.lon[1] << " function " << c.function;
        if (!e.Holds) continue;
        EXPECT_EQ(e.Aux1, 1.0L);
        if (c.function >= 6 && c.function <= 8) {
            EXPECT_NEAR(e.Output.Value, StepMoment(c.moment), 1e-12);
        }
    }
}

TEST(AngleSeries, AccelerationOverTwoSteps)
{
    Bars b;
    b.Longitudes(SlotSun, {0, 1, 2.5, 4}).Longitudes(SlotMoon, {350, 2, 16, 30});
    for (TBarPositions& bar : b.m.bars)
        bar.Extra4[SlotMoon] = 50;
    Request r;
    r.form = Acceleration;
    r.body1 = r.body2 = SlotMoon;
    r.function = 3; // no function test: only the value functions hold
    EXPECT_FALSE(b.Evaluate(r).Holds);
    r.function = 0;
    kindtest::Evaluated e = b.Evaluate(r);
    EXPECT_TRUE(e.Holds);
    EXPECT_DOUBLE_EQ(static_cast<double>(e.Aux1), 14 - 12);
    r.body1 = SlotSun; // the pair: the Moon's next move less the Sun's
    EXPECT_DOUBLE_EQ(static_cast<double>(b.Evaluate(r).Aux1), 14 - 1.5);
    r.code = 8; // in mundo: no acceleration
    for (int function : {0, 1, 18, 3, 17}) {
        r.function = function;
        e = b.Evaluate(r);
        EXPECT_EQ(e.Holds, function != 3 && function != 17) << function;
        EXPECT_EQ(e.Aux1, 0) << function;
    }
}

// The parallax of body 2 at the current bar, for the evaluator's place, whatever the source.
TEST(AngleSeries, ParallaxOfTheSecondBodyAtTheCurrentBar)
{
    FourMoments m;
    m.barT = 1.05;
    m.latitude = 40.7;
    m.longitude = -74;
    for (TBarPositions& b : m.bars)
        b = BarBuilder(1.05).Body(SlotSun, 10, 0, 1).Body(SlotMoon, 200, 4, 0.0025);
    for (TChartRecord& chart : m.charts) {
        evaltest::PutNatalBody(chart, SlotSun, 300);
        evaltest::PutNatalBody(chart, SlotMoon, 30);
    }
    double topoLon = 0, topoLat = 0;
    TopocentricParallax(200, 4, 40.7, -74, 1.05, static_cast<double>(0.0025f), topoLon, topoLat);
    for (int source : {NatalSource, TransitSource}) {
        Request r;
        r.source = source;
        r.function = 23;
        m.request = AngleSeries(r);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_TRUE(e.Holds);
        EXPECT_NEAR(static_cast<double>(e.Aux1), SignedAngleDifference(200, topoLon), 1e-9);
        EXPECT_LT(std::fabs(static_cast<double>(e.Aux1)), 1.0);
        EXPECT_GT(std::fabs(static_cast<double>(e.Aux1)), 0.01);
    }
    m.bars[1].Extra1[SlotMoon] = static_cast<float>(EmptyValue); // no distance
    m.request = AngleSeries(Request{TransitSource, SlotSun, SlotMoon, 0, Position, 23});
    EXPECT_FALSE(Evaluate(m).Holds);
}

TEST(AngleSeries, CodesFormsAndSourcesWithoutValuesAndEmptySamplesDoNotHold)
{
    Bars b;
    b.Longitudes(SlotSun, {1, 2, 3, 4}).Longitudes(SlotMoon, {20, 30, 40, 50});
    auto holds = [&](Request r) { return b.Evaluate(r).Holds; };
    for (int code : {3, 9, 10, 13, 14, 255})
        for (int form : {Position, Speed, Acceleration}) {
            Request r;
            r.code = code;
            r.form = form;
            EXPECT_FALSE(holds(r)) << "code " << code << " form " << form;
        }
    Request r;
    EXPECT_TRUE(holds(r));
    r.form = 3;
    EXPECT_FALSE(holds(r));
    r.form = Position;
    r.source = 2;
    EXPECT_FALSE(holds(r));
    r.source = TransitSource;
    r.code = 7; // the Sun has no phase
    EXPECT_FALSE(holds(r));
    r.code = 0;
    b.m.bars[0].Lon[SlotMoon] = EmptyReal48; // A is sampled by the position form
    EXPECT_FALSE(holds(r));
    r.form = Speed; // the speed of a single body reads B and C only
    r.body1 = SlotMoon;
    EXPECT_TRUE(holds(r));
    r.function = 3; // its turns read A to D
    EXPECT_FALSE(holds(r));
}

} // namespace
