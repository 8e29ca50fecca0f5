/*
 * Checks the value of a single wave term, its sine and cosine columns, the sum of the terms in a
 * wave record, and the calls that reset or fill such a record. A phase comes from an angle, a time
 * or a bar number, and the tests hold these routes against each other and against WaveSin and
 * WaveCos, which take a mode and a phase in degrees. Planetary time is read through one global
 * source object, so the test that swaps it restores the earlier one when it ends.
 */
#include "astro/basics/waves.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "events/evaluation/wave_terms.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace qv;

// The harmonic is 1 and not 0, so the zeros expected below come from the two coefficients and not
// from the zero-harmonic rule.
const TWaveTerm EmptyTerm{0, 0, 1};

TEST(WaveTerms, EmptyTermGivesNothingInEveryMode)
{
    for (int m = 0; m <= 3; ++m)
        for (double x : {0.0, 37.0, 200.0}) {
            EXPECT_EQ(WaveTermValue(EmptyTerm, m, x), 0) << m;
            // Times are in the unit of OneDayJC but the period is in days: x = 37 with a period of
            // 30 lies 7 days into the second cycle.
            EXPECT_EQ(TimeWaveTermValue(EmptyTerm, m, x * OneDayJC, 30), 0) << m;
            EXPECT_EQ(BarsWaveTermValue(EmptyTerm, m, static_cast<int>(x), 30), 0) << m;
        }
    TWaveDef w = DefaultWaveDef(); // every term (0, 0, 1)
    // Base 1 reads the time 0.3 and base 2 the bar number 17, so both routes are covered.
    for (std::uint8_t base : {1, 2}) {
        w.TimeBase = base;
        EXPECT_EQ(PeriodicWaveValue(w, 17, 0.3), 0);
    }
    EXPECT_EQ(AngleWaveValue(w, 45), 0);
}

TEST(WaveTerms, TriangleTermsAreOneShiftedTriangle)
{
    for (float k : {1.0f, 2.0f, 3.0f})
        for (double x = 0; x < 360; x += 7.5) {
            // Phases reach 3 * 352.5 = 1057.5 degrees, so phases beyond one turn are compared too.
            const double phi = k * x;
            EXPECT_NEAR(WaveTermValue({1, 0, k}, 2, x), WaveSin(2, phi), 1e-12);
            EXPECT_NEAR(WaveTermValue({0, 1, k}, 2, x), WaveSin(2, phi + 90), 1e-12);
        }
    // Both coefficients: amplitude sqrt(2) at a phase of 45 degrees, not the sum of two triangles.
    EXPECT_NEAR(WaveTermValue({1, 1, 1}, 2, 45), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(WaveTermValue({1, 1, 1}, 0, 45), std::sqrt(2.0), 1e-12); // the same for the sine
    // At 45 degrees the square's sine and cosine are both 1 and add up to 2, where the shifted
    // form would give sqrt(2).
    EXPECT_NEAR(WaveTermValue({1, 1, 1}, 1, 45), 2.0, 1e-12);            // the square adds up
}

TEST(WaveTerms, SawtoothTakesTheAmplitudeFormOnlyForTime)
{
    const TWaveTerm t{1, 1, 1};
    const double P = 40, T = 5 * OneDayJC; // phase 45 degrees
    // Equal coefficients of 1 give the amplitude sqrt(1 + 1) and a shift of 45 degrees, added to
    // the phase 360 * 5 / 40 = 45.
    const double amplitude = std::sqrt(2.0) * WaveSin(3, 45 + 45);
    const double sum = WaveSin(3, 45) + WaveCos(3, 45);
    // If the two forms gave nearly the same number here, the checks below could not tell which one
    // was used.
    ASSERT_GT(std::fabs(amplitude - sum), 0.1);
    EXPECT_NEAR(TimeWaveTermValue(t, 3, T, P), amplitude, 1e-9);
    // Five bars of 40 make the same phase as five days of 40, so the form is the only difference
    // from the time term.
    EXPECT_NEAR(BarsWaveTermValue(t, 3, 5, P), sum, 1e-9);
    EXPECT_NEAR(WaveTermValue(t, 3, 45), sum, 1e-12);
}

TEST(WaveTerms, TimeTermRepeatsEveryPeriod)
{
    const TWaveTerm t{0.7f, -0.4f, 1};
    for (int m = 0; m <= 3; ++m)
        for (double T : {-0.31, 0.0, 0.123, 1.05}) {
            EXPECT_NEAR(TimeWaveTermValue(t, m, T, 30), TimeWaveTermValue(t, m, T + 30 * OneDayJC, 30), 1e-6)
                << m << " " << T;
        }
    // Half a period turns a sine term over.
    EXPECT_NEAR(TimeWaveTermValue({1, 0, 1}, 0, 7.5 * OneDayJC, 30), 1.0, 1e-9);
    // 22.5 of 30 days is 270 degrees, the sine's lowest point.
    EXPECT_NEAR(TimeWaveTermValue({1, 0, 1}, 0, 22.5 * OneDayJC, 30), -1.0, 1e-9);
    // Harmonic 2: two cycles in the period.
    EXPECT_NEAR(TimeWaveTermValue({1, 0, 2}, 0, 3.75 * OneDayJC, 30), 1.0, 1e-9);
    // Bars: harmonic k at bar n of a P-bar period.
    EXPECT_NEAR(BarsWaveTermValue({1, 0, 1}, 0, 5, 20), 1.0, 1e-12);
    // Harmonic 3 at bar 20 of 20 is 1080 degrees, three whole turns, where the cosine is 1.
    EXPECT_NEAR(BarsWaveTermValue({0, 1, 3}, 0, 20, 20), 1.0, 1e-12);
}

TEST(WaveTerms, ZeroPeriodRateOrHarmonicGivesZeroTermsAndColumns)
{
    const TWaveTerm t{1, 1, 1};
    EXPECT_EQ(TimeWaveTermValue(t, 0, 0.5, 0), 0);
    EXPECT_EQ(BarsWaveTermValue(t, 0, 7, 0), 0);
    // A test for a zero period does not catch 1e-310, yet 0.5 / 1e-310 is beyond the largest
    // double, about 1.8e308. The result must still be 0 and not NaN.
    EXPECT_EQ(TimeWaveTermValue(t, 0, 0.5, 1e-310), 0); // the phase overflows
    // Starting from 9 shows that the call itself writes the zeros; the values are set again before
    // each further case.
    double S = 9, C = 9;
    auto zero = [&] { return S == 0 && C == 0; };
    // A minimum of -1 drops no harmonic for being too short, so the zeros here are due to the
    // period of 0.
    WaveTermBasisTime(t, 0, 0.5, 0, -1, S, C);
    EXPECT_TRUE(zero());
    S = C = 9;
    WaveTermBasisTime({1, 1, 0}, 0, 0.5, 30, -1, S, C);
    EXPECT_TRUE(zero());
    S = C = 9;
    WaveTermBasisBars({1, 1, 0}, 7, 0, 30, -1, S, C);
    EXPECT_TRUE(zero());
    // Each row has one zero, in turn the harmonic, the scale and the rate.
    for (auto [k, s, v] :
         {std::tuple{0.0f, 1.0, 1.0}, std::tuple{1.0f, 0.0, 1.0}, std::tuple{1.0f, 1.0, 0.0}}) {
        S = C = 9;
        WaveTermBasisAngle({1, 1, k}, 0, 30, s, v, -1, S, C);
        EXPECT_TRUE(zero()) << k << " " << s << " " << v;
    }
}

TEST(WaveTerms, BasisKeepsHarmonicsLongerThanTheMinimum)
{
    for (int k = 1; k <= 6; ++k) {
        double S = 9, C = 9;
        // The coefficients are 0 and still give full columns, as only K matters for the basis. The
        // bar version takes the bar before the mode; the time and angle versions take the mode
        // first.
        WaveTermBasisBars({0, 0, static_cast<float>(k)}, 3, 2, 20, 5, S, C);
        const double phi = AngleMod(360, k * 360.0 * 3 / 20);
        // The comparison is strict: 20 / 3 = 6.67 bars is kept above 5, while 20 / 4 = 5 equals
        // the minimum and is dropped.
        if (k <= 3) {
            EXPECT_NEAR(S, WaveSin(0, phi), 1e-12) << k; // the triangle's columns are sine columns
            EXPECT_NEAR(C, WaveCos(0, phi), 1e-12) << k;
        } else {
            EXPECT_EQ(S, 0) << k;
            EXPECT_EQ(C, 0) << k;
        }
    }
    // Time: 30 days over harmonic 2 is kept above 10 days, harmonic 3 is not.
    double S = 0, C = 0;
    WaveTermBasisTime({0, 0, 2}, 1, 4 * OneDayJC, 30, 10, S, C);
    const double phi = AngleMod(360, 2 * 360.0 * 4 / 30);
    // At 96 degrees the square is well away from its jumps at 90 and 180, so a last-digit
    // difference in phase cannot upset the exact comparison.
    EXPECT_EQ(S, WaveSin(1, phi));
    EXPECT_EQ(C, WaveCos(1, phi));
    // S and C still hold the columns of harmonic 2, so a dropped harmonic must write zeros and not
    // merely return.
    WaveTermBasisTime({0, 0, 3}, 1, 4 * OneDayJC, 30, 10, S, C);
    EXPECT_EQ(S, 0);
    EXPECT_EQ(C, 0);
    // Angle of scale 2 and rate 360: the harmonic's period 360 D / (k 360 2) = D / 2k against D / 3.
    WaveTermBasisAngle({0, 0, 1}, 0, 50, 2, 360, OneDayJC / 3, S, C);
    EXPECT_NEAR(S, WaveSin(0, 100), 1e-12);
    EXPECT_NEAR(C, WaveCos(0, 100), 1e-12);
    // D / 4 is shorter than D / 3, so harmonic 2 goes, while harmonic 1 with D / 2 stayed.
    WaveTermBasisAngle({0, 0, 2}, 0, 50, 2, 360, OneDayJC / 3, S, C);
    EXPECT_EQ(S, 0);
    EXPECT_EQ(C, 0);
}

TEST(WaveSums, EachTimeBaseSumsItsTerms)
{
    TWaveDef w = DefaultWaveDef();
    // Two slots that are not neighbours show that the sum runs over the array; the default terms
    // between them add 0.
    w.Terms[0] = {1, 0, 1};
    w.Terms[4] = {0, 0.5f, 3};
    EXPECT_NEAR(AngleWaveValue(w, 30),
                std::sin(30 / 57.29577951308232) + 0.5 * std::cos(90 / 57.29577951308232), 1e-12);

    // For planetary time Period multiplies the angle, 100 * 2 = 200, whereas the time and bar
    // routes divide by it.
    w.Period = 2;
    EXPECT_NEAR(PlanetaryTimeWaveValue(w, 100), AngleWaveValue(w, 200), 1e-12);
    EXPECT_NEAR(PlanetaryTimeWaveValue(w, 250), AngleWaveValue(w, 140), 1e-12); // 500 reduced

    w.Period = 20;
    w.TimeBase = 2;
    EXPECT_NEAR(PeriodicWaveValue(w, 5, 0.7),
                BarsWaveTermValue(w.Terms[0], 0, 5, 20) + BarsWaveTermValue(w.Terms[4], 0, 5, 20), 1e-12);
    // Only base 2 goes by bars; 0, 1 and 3 all fall to the time 0.7 and ignore the bar number 5.
    for (std::uint8_t base : {0, 1, 3}) {
        w.TimeBase = base;
        EXPECT_NEAR(PeriodicWaveValue(w, 5, 0.7),
                    TimeWaveTermValue(w.Terms[0], 0, 0.7, 20) + TimeWaveTermValue(w.Terms[4], 0, 0.7, 20),
                    1e-12);
    }
}

// Stands in for the planetary-time object and records what it was asked. It answers 123.25, which
// a double holds exactly, and -1 if a longitude or latitude other than 0 comes in.
struct FakePlanetaryTime : PlanetaryTimeSource
{
    // Mutable because PairAngle is const in the interface but has to record its arguments.
    mutable int body1 = -1, body2 = -1, kind = -1;
    mutable double T = 0;
    double PairAngle(int Body1, int Body2, double Longitude, double Latitude, double t,
                     int Kind) const override
    {
        body1 = Body1;
        body2 = Body2;
        kind = Kind;
        T = t;
        return Longitude == 0 && Latitude == 0 ? 123.25 : -1;
    }
};

// Puts the loaded planetary-time object back after a test.
struct PlanetaryTimeGuard
{
    // Read when the guard is built, so the guard must be declared before the first
    // SetPlanetaryTimeSource call of a test.
    const PlanetaryTimeSource* saved = LoadedPlanetaryTime();
    ~PlanetaryTimeGuard() { SetPlanetaryTimeSource(saved); }
};

TEST(PlanetaryTimeOfEvent, EmptyWithoutAPlanetaryTimeObjectOrWithAnotherVariant)
{
    PlanetaryTimeGuard guard;
    TWaveDef w = DefaultWaveDef();
    w.TimeBase = 3;
    w.Bodies = {5, 6, 7, 8};
    SetPlanetaryTimeSource(nullptr);
    EXPECT_EQ(PlanetaryTimeOfEvent(w, 0.2), EmptyValue);

    FakePlanetaryTime fake;
    SetPlanetaryTimeSource(&fake);
    w.Coordinate = 1;
    EXPECT_EQ(PlanetaryTimeOfEvent(w, 0.2), 123.25);
    EXPECT_EQ(fake.body1, 5);
    EXPECT_EQ(fake.body2, 6);
    EXPECT_EQ(fake.kind, 1);
    EXPECT_EQ(fake.T, 0.2);
    // The fake would answer 123.25 for this kind too, so the empty value is decided by
    // PlanetaryTimeOfEvent.
    w.Coordinate = 2;
    EXPECT_EQ(PlanetaryTimeOfEvent(w, 0.2), EmptyValue);
}

TEST(WaveRecords, ResetsAndThePairWave)
{
    TWaveDef w = DefaultWaveDef();
    w.TimeBase = 3;
    w.Period = 7;
    w.WaveFunction = 2;
    w.Coordinate = 1;
    w.Terms[2] = {1, 2, 3};
    // Resets the header fields but leaves the wave function and the terms, which ClearWaveTerms
    // handles separately.
    ResetWaveHeader(w);
    EXPECT_EQ(w.TimeBase, 0);
    EXPECT_EQ(w.Period, 1.0);
    EXPECT_EQ(w.Coordinate, 0);
    EXPECT_EQ(w.Weights, (std::array<std::int8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(w.Bodies, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(w.WaveFunction, 2);
    EXPECT_EQ(w.Terms[2].B, 2);
    // Clearing sets K to 0 as well, unlike the default term (0, 0, 1).
    ClearWaveTerms(w);
    for (const TWaveTerm& t : w.Terms)
        EXPECT_TRUE(t.A == 0 && t.B == 0 && t.K == 0);

    TEventDef d;
    // Values other than 0 show that InitPairWaveEvent clears what an earlier event left in the
    // record.
    d._Lag = 4;
    d._CM = 1;
    d._C = 77;
    InitPairWaveEvent(3, 4, 0, d, false, 1);
    // p refers into d, so the checks through it must come before d is filled again.
    const TWaveDef& p = d.Wave.UWAVE;
    EXPECT_EQ(d._T, EventKind::Wave);
    EXPECT_EQ(d._Lag, 0);
    EXPECT_EQ(d._CM, 0);
    EXPECT_EQ(d._C, 0u);
    EXPECT_EQ(p.Weights, (std::array<std::int8_t, 4>{1, -1, 0, 0}));
    EXPECT_EQ(p.Bodies, (std::array<std::uint8_t, 4>{4, 0, 0, 0}));
    EXPECT_EQ(p.Coordinate, 1);
    EXPECT_EQ(p.TimeBase, 0);
    EXPECT_EQ(p.Period, 1.0);
    EXPECT_TRUE(p.Terms[0].A == 1 && p.Terms[0].B == 0 && p.Terms[0].K == 3);
    for (int i = 1; i < WaveTermCount; ++i)
        EXPECT_TRUE(p.Terms[i].A == 0 && p.Terms[i].B == 0 && p.Terms[i].K == 0) << i;

    // The same body twice gets the weights 1 and 0, since 1 and -1 would always cancel out. The
    // flag true puts the coefficient in B instead of A.
    InitPairWaveEvent(2, 5, 5, d, true, 0);
    EXPECT_EQ(d.Wave.UWAVE.Weights, (std::array<std::int8_t, 4>{1, 0, 0, 0}));
    EXPECT_TRUE(d.Wave.UWAVE.Terms[0].A == 0 && d.Wave.UWAVE.Terms[0].B == 1 && d.Wave.UWAVE.Terms[0].K == 2);
}

} // namespace
