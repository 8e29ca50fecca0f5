// The wavelet (kind 40), the wave form (44) and the wave of harmonic terms (41): cycles in days and in
// bars of a scripted price source, the memory around its reference bar, the planetary picture's
// coordinates, the planetary time, and what has no value.
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/wave_events.hpp"
#include "eventcalc/support/scripted_price_source.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "kind_cases.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::ScriptedPriceSource;
constexpr double E = EmptyValue;

struct Result
{
    bool Holds = false;
    long double Aux1 = 0, Aux2 = 0;
};

struct WaveFixture : evaltest::FourMoments
{
    explicit WaveFixture(std::uint8_t Kind) { request.Kind = Kind; }

    Result At(double T, const TPrice_Ev_Abstract* Source = nullptr)
    {
        barT = T;
        EvaluationContext c = Context();
        c.PriceSource = const_cast<TPrice_Ev_Abstract*>(Source);
        Result r;
        TSimpleEvent out;
        long double aux3 = 0, aux4 = 0;
        r.Holds = EvaluateRequest(EvaluationInputs(c, request), out, r.Aux1, r.Aux2, aux3, aux4);
        EXPECT_EQ(out.Value, E);
        return r;
    }
    Result AtBar(int Bar, ScriptedPriceSource Source = ScriptedPriceSource())
    {
        Source.BarNumber = Bar;
        return At(1.0, &Source);
    }
};

const double T1900 = JulianCenturies1900(1900, 1, 1, 0.0);

// ---------------------------------------------------------------------------------------------------
// Kind 40

WaveFixture Wavelet(double Period, double Phase, double Width, std::uint8_t Kernel)
{
    WaveFixture f(EventKind::Wavelet);
    f.request.Wavelet = {Period, Phase, Width, Kernel};
    return f;
}

TEST(WaveletEvent, BurstAroundThePhaseOfACycleFrom1900)
{
    WaveFixture f = Wavelet(10, 0, 30, 0);
    Result r = f.At(T1900 + 10 * OneDayT);
    ASSERT_TRUE(r.Holds);
    EXPECT_NEAR(double(r.Aux1), 1, 1e-9);
    EXPECT_NEAR(double(r.Aux2), 0, 1e-6);
    EXPECT_FALSE(f.At(T1900 + 11 * OneDayT).Holds) << "36 degrees past the phase";
    // 9.5 days: the cycle stands at 342, 18 degrees before the phase.
    r = f.At(T1900 + 9.5 * OneDayT);
    ASSERT_TRUE(r.Holds);
    EXPECT_NEAR(double(r.Aux2), 18, 1e-6);
    EXPECT_NEAR(double(r.Aux1), (std::cos(Pi * 18 / 30) + 1) / 2, 1e-9);
    // At the width itself the event still holds, with the synodic curve's 0.
    r = f.At(T1900 + (10 - 30.0 / 36) * OneDayT);
    EXPECT_TRUE(r.Holds);
    EXPECT_NEAR(double(r.Aux1), 0, 1e-9);

    // The Mexican wavelet dips below 0 near the edges and still holds; another figure holds with 0.
    WaveFixture mexican = Wavelet(10, 0, 30, 1);
    r = mexican.At(T1900 + 10 * 25.0 / 360 * OneDayT);
    ASSERT_TRUE(r.Holds);
    EXPECT_NEAR(double(r.Aux1), -0.1105360, 1e-7);
    EXPECT_NEAR(double(r.Aux2), -25, 1e-6);
    WaveFixture other = Wavelet(10, 0, 30, 2);
    r = other.At(T1900 + 10 * OneDayT);
    EXPECT_TRUE(r.Holds);
    EXPECT_EQ(r.Aux1, 0);
}

TEST(WaveletEvent, BarCyclesNeedTheSourcesBarAndNoCycleDividesByZero)
{
    WaveFixture f = Wavelet(-20, 90, 10, 0); // bar 5 of 20 is 90 degrees
    Result r = f.AtBar(5);
    ASSERT_TRUE(r.Holds);
    EXPECT_NEAR(double(r.Aux1), 1, 1e-12);
    EXPECT_TRUE(f.AtBar(25).Holds);
    EXPECT_FALSE(f.AtBar(6).Holds) << "18 degrees off";
    EXPECT_FALSE(f.AtBar(-1).Holds);
    EXPECT_FALSE(f.At(1.0).Holds) << "no price source";
    EXPECT_FALSE(Wavelet(0, 0, 30, 0).AtBar(5).Holds) << "a period of 0";
    EXPECT_FALSE(Wavelet(-20, 90, 0, 0).AtBar(5).Holds) << "a width of 0 has no strength";
    EXPECT_FALSE(Wavelet(-20, 90, -5, 0).AtBar(5).Holds);
}

// ---------------------------------------------------------------------------------------------------
// Kind 44

WaveFixture Form(int Shape, int Base, double Period, double Phase, double Memory = 0, int MemoryMode = 0)
{
    WaveFixture f(EventKind::CycleTerm);
    f.request.CycleTerm = {Shape, Base, Period, Phase, Memory, MemoryMode};
    return f;
}

double Aux1AtBar(WaveFixture f, int Bar, const ScriptedPriceSource& Source = ScriptedPriceSource())
{
    const Result r = f.AtBar(Bar, Source);
    return r.Holds ? static_cast<double>(r.Aux1) : NAN;
}

TEST(WaveFormEvent, TheFourForms)
{
    // The square form is -1 wherever the sine is not above 0, exactly 0 included.
    EXPECT_EQ(Aux1AtBar(Form(0, 1, 8, 0), 0), 0);
    EXPECT_EQ(Aux1AtBar(Form(1, 1, 8, 0), 0), -1);
    EXPECT_EQ(Aux1AtBar(Form(0, 1, 8, 90), 6), 0);
    EXPECT_EQ(Aux1AtBar(Form(1, 1, 8, 90), 6), -1);
    for (int bar = 1; bar < 16; ++bar) {
        const double sine = Aux1AtBar(Form(0, 1, 8, 0), bar);
        EXPECT_NEAR(sine, std::sin(2 * Pi * bar / 8), 1e-12);
        EXPECT_EQ(Aux1AtBar(Form(1, 1, 8, 0), bar), sine > 0 ? 1 : -1) << bar;
    }
    // The triangle peaks a quarter period in; the sawtooth rises from -1 at each period's start.
    EXPECT_NEAR(Aux1AtBar(Form(2, 1, 8, 0), 2), 1, 1e-12);
    EXPECT_NEAR(Aux1AtBar(Form(2, 1, 8, 0), 6), -1, 1e-12);
    const double saw[] = {-1, -0.5, 0, 0.5, -1, -0.5};
    for (int bar = 0; bar < 6; ++bar)
        EXPECT_NEAR(Aux1AtBar(Form(3, 1, 4, 0), bar), saw[bar], 1e-12) << bar;
    EXPECT_NEAR(Aux1AtBar(Form(3, 1, 4, 90), 0), -0.5, 1e-12);
    // In days the cycles count from T = 0.
    WaveFixture days = Form(3, 0, 10, 0);
    EXPECT_NEAR(double(days.At(0).Aux1), -1, 1e-12);
    EXPECT_NEAR(double(days.At(5 * OneDayT).Aux1), 0, 1e-9);
    EXPECT_NEAR(double(days.At(9.99 * OneDayT).Aux1), 0.998, 1e-9);
    EXPECT_NEAR(double(days.At(10.01 * OneDayT).Aux1), -0.998, 1e-9);
    EXPECT_EQ(Aux1AtBar(Form(7, 1, 4, 0), 1), 0) << "another form holds with 0";
}

TEST(WaveFormEvent, MemoryKeepsCyclesAroundTheReferenceBar)
{
    // Period 10 bars, reference bar 55 in cycle 5, N = 2: memory 1 keeps cycles from 3 on, memory 2
    // cycles 3..7.
    const ScriptedPriceSource reference(0, 55);
    struct Case
    {
        int Mode, Bar;
        double Phase;
        bool Value;
    };
    const Case cases[] = {
        {1, 29, 0, false},   {1, 30, 0, true},   {1, 99, 0, true}, {1, 200, 0, true},
        {2, 29, 0, false},   {2, 30, 0, true},   {2, 79, 0, true}, {2, 80, 0, false},
        {1, 34, 180, false}, {1, 35, 180, true}, // the phase shifts the moment's cycle only
        {0, 0, 0, true},     {3, 0, 0, true},    // no memory
    };
    for (const Case& c : cases) {
        const double v = Aux1AtBar(Form(0, 1, 10, c.Phase, 2, c.Mode), c.Bar, reference);
        EXPECT_EQ(!std::isnan(v), c.Value) << c.Mode << " " << c.Bar << " " << c.Phase;
    }
    // N is rounded half to even: 2.5 keeps two cycles.
    EXPECT_TRUE(std::isnan(Aux1AtBar(Form(0, 1, 10, 0, 2.5, 1), 29, reference)));
    EXPECT_FALSE(std::isnan(Aux1AtBar(Form(0, 1, 10, 0, 3.5, 1), 29, reference)));
    // Without a reference bar, or a bar, the memory keeps nothing.
    EXPECT_TRUE(std::isnan(Aux1AtBar(Form(0, 1, 10, 0, 2, 1), 50)));
    EXPECT_TRUE(std::isnan(Aux1AtBar(Form(0, 1, 10, 0, 2, 2), -1, reference)));
}

TEST(WaveFormEvent, MemoryInDaysTakesTheReferenceBarsMoment)
{
    // Daily bars from T = 1.0; the reference bar 11 lies ten and a half days later.
    ScriptedPriceSource source(3, 11);
    source.FirstMoment = 1.0 + 0.5 * OneDayT;
    source.StepT = OneDayT;
    const double r = std::trunc(source.BarMoment(11) / OneDayT);
    WaveFixture f = Form(0, 0, 1, 0, 2, 2);
    EXPECT_TRUE(f.At((r - 2 + 0.5) * OneDayT, &source).Holds);
    EXPECT_TRUE(f.At((r + 2 + 0.5) * OneDayT, &source).Holds);
    EXPECT_FALSE(f.At((r - 3 + 0.5) * OneDayT, &source).Holds);
    EXPECT_FALSE(f.At((r + 3 + 0.5) * OneDayT, &source).Holds);
    // Without a source the time-based form has no memory.
    EXPECT_TRUE(f.At((r + 3 + 0.5) * OneDayT).Holds);
    // A source without bar moments leaves no reference.
    source.FirstMoment = E;
    EXPECT_FALSE(f.At((r + 0.5) * OneDayT, &source).Holds);
}

TEST(WaveFormEvent, WithoutABarAndWithoutAPeriod)
{
    // A bar-based form without a source or a bar holds with 0; a time-based one needs neither.
    WaveFixture bars = Form(0, 1, 8, 90);
    Result r = bars.At(1.0);
    EXPECT_TRUE(r.Holds);
    EXPECT_EQ(r.Aux1, 0);
    EXPECT_EQ(Aux1AtBar(Form(0, 1, 8, 90), -1), 0);
    EXPECT_NEAR(double(Form(0, 0, 10, 90).At(0).Aux1), 1, 1e-12);
    EXPECT_EQ(Aux1AtBar(Form(0, 2, 8, 90), 3), 0) << "another time base has no angle";
    // A period of 0 has no value in either base.
    EXPECT_FALSE(Form(0, 0, 0, 0).At(1.0).Holds);
    EXPECT_TRUE(std::isnan(Aux1AtBar(Form(0, 1, 0, 0), 3)));
}

// Through the series driver a bar-based form reads the context's price source and counts its value.
TEST(WaveFormEvent, TheDriverHandsThePriceSourceOn)
{
    TEventDef d = kindtest::DefinitionOf(EventKind::CycleTerm, 0);
    d.CycleTerm = {0, 1, 8, 0, 0, 0};
    evaltest::FourMoments m;
    ScriptedPriceSource source(2);
    EvaluationContext c = m.Context();
    c.PriceSource = &source;
    SeriesResult r;
    EXPECT_EQ(EvaluateEventSeries(d, c, nullptr, r), 1);
    EXPECT_NEAR(double(r.Count), 1, 1e-12);
}

// ---------------------------------------------------------------------------------------------------
// Kind 41

// A wave of one term (A, B, 1), sine function.
WaveFixture WaveOf(std::uint8_t Base, double A, double B)
{
    WaveFixture f(EventKind::Wave);
    TWaveDef& w = f.request.Wave.UWAVE;
    w = TWaveDef{};
    w.TimeBase = Base;
    w.Terms[0] = {static_cast<float>(A), static_cast<float>(B), 1};
    return f;
}

TEST(WaveEvent, PlanetaryPictureInEachCoordinate)
{
    // Without coefficients S = 0: the wave at angle 0 is the cosine coefficient.
    WaveFixture zero = WaveOf(0, 0.5, 2);
    Result r = zero.At(1.0);
    ASSERT_TRUE(r.Holds);
    EXPECT_EQ(r.Aux2, 0);
    EXPECT_NEAR(double(r.Aux1), 2, 1e-6);

    const TBarPositions bar = BarBuilder(1.0)
                                  .Longitude(SlotSun, 100)
                                  .Longitude(SlotMoon, 10)
                                  .Longitude(20, 50)
                                  .HelioLongitude(SlotMars, 200)
                                  .HelioLongitude(SlotSun, 280)
                                  .InMundo(SlotMars, 45);
    struct Case
    {
        std::uint8_t Coordinate;
        std::array<std::int8_t, 4> Weights;
        std::array<std::uint8_t, 4> Bodies;
        double S; // NaN: no result
    };
    const Case cases[] = {
        {0, {2, -1, 0, 0}, {SlotMoon, SlotSun, 0, 0}, 280}, // 20 - 100
        {0, {1, 0, 0, 3}, {20, 39, 0, SlotMoon}, 80},       // weight 0: the body is not read
        {0, {1, 0, 0, 0}, {SlotMars, 0, 0, 0}, NAN},        // an empty longitude
        {0, {1, 0, 0, 0}, {40, 0, 0, 0}, NAN},              // beyond the record
        {1, {1, 0, 0, 0}, {SlotMars, 0, 0, 0}, 200},
        {1, {1, 0, 0, 0}, {20, 0, 0, 0}, NAN}, // heliocentric slots end at 14
        {2, {-1, 0, 0, 0}, {SlotMars, 0, 0, 0}, 315},
        {3, {1, 0, 0, 0}, {SlotMars, 0, 0, 0}, 100}, // 200 less the Sun at 100
        {3, {1, 0, 0, 0}, {20, 0, 0, 0}, NAN},
        {4, {1, 0, 0, 0}, {SlotSun, 0, 0, 0}, NAN}, // no such coordinate
    };
    for (const Case& c : cases) {
        WaveFixture f = WaveOf(0, 1, 0);
        f.bars[1] = bar;
        TWaveDef& w = f.request.Wave.UWAVE;
        w.Coordinate = c.Coordinate;
        w.Weights = c.Weights;
        w.Bodies = c.Bodies;
        r = f.At(1.0);
        EXPECT_EQ(r.Holds, !std::isnan(c.S)) << int(c.Coordinate) << " " << int(c.Bodies[0]);
        if (!r.Holds || std::isnan(c.S)) continue;
        EXPECT_NEAR(double(r.Aux2), c.S, 1e-4);
        EXPECT_NEAR(double(r.Aux1), std::sin(c.S * Pi / 180), 1e-6);
    }
}

class StandingPlanetaryTime : public PlanetaryTimeSource
{
public:
    double PairAngle(int Body1, int Body2, double, double, double, int Kind) const override
    {
        return Body1 == SlotSun && Body2 == SlotMoon && Kind == 0 ? 30 : EmptyValue;
    }
};

TEST(WaveEvent, TimeBarsAndPlanetaryTime)
{
    // Time: period 12 days from T = 0; bars: period 12 bars of the source, bar 0 without one.
    WaveFixture time = WaveOf(1, 1, 0);
    time.request.Wave.UWAVE.Period = 12;
    Result r = time.At(3 * OneDayT);
    ASSERT_TRUE(r.Holds);
    EXPECT_NEAR(double(r.Aux1), 1, 1e-6);
    EXPECT_EQ(r.Aux2, 1);
    WaveFixture bars = WaveOf(2, 1, 0);
    bars.request.Wave.UWAVE.Period = 12;
    EXPECT_NEAR(double(bars.AtBar(3).Aux1), 1, 1e-6);
    EXPECT_NEAR(double(bars.AtBar(9).Aux1), -1, 1e-6);
    r = bars.At(3 * OneDayT);
    EXPECT_TRUE(r.Holds);
    EXPECT_NEAR(double(r.Aux1), 0, 1e-6) << "bar 0 without a source";

    // Planetary time: the pair's angle times the period.
    WaveFixture planetary = WaveOf(3, 1, 0);
    TWaveDef& w = planetary.request.Wave.UWAVE;
    w.Period = 3;
    w.Bodies = {SlotSun, SlotMoon, 0, 0};
    EXPECT_FALSE(planetary.At(1.0).Holds) << "no planetary time loaded";
    const StandingPlanetaryTime standing;
    SetPlanetaryTimeSource(&standing);
    r = planetary.At(1.0);
    ASSERT_TRUE(r.Holds);
    EXPECT_EQ(r.Aux2, 30);
    EXPECT_NEAR(double(r.Aux1), 1, 1e-6) << "sin 90";
    w.Bodies = {SlotSun, SlotMars, 0, 0};
    EXPECT_FALSE(planetary.At(1.0).Holds) << "the pair has no planetary time";
    SetPlanetaryTimeSource(nullptr);

    WaveFixture other = WaveOf(7, 1, 0);
    r = other.At(1.0);
    EXPECT_TRUE(r.Holds);
    EXPECT_EQ(r.Aux1, 0);
}

} // namespace
