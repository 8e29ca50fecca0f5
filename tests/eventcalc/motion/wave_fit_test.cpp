// Harmonics of a wave fitted to a grid series: time, bars and planetary waves, the harmonic count and
// the short-period cut.
#include "astro/basics/waves.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/motion/wave_fit.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "prices/series/temp_array.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

using gridtest::Day;
using gridtest::E;
using gridtest::Grid;
using gridtest::T0;

constexpr double Tol = 1e-6;

// Data[i] = f(moment of grid bar i) over a daily grid of N bars.
qv::TTempArray SeriesOf(qv::TFindDynamic& f, int N, const std::function<double(double)>& Of)
{
    qv::TTempArray data(N);
    for (int i = 1; i <= N; ++i)
        data[i] = Of(f.TOfIndex(i));
    return data;
}

// The phase of a time wave of Period days at T, as the fit measures it.
double TimePhase(double T, double Period)
{
    return qv::AngleMod(360, 360 * T / (Period * Day));
}

qv::TWaveDef WaveOfBase(int TimeBase)
{
    qv::TWaveDef w = qv::DefaultWaveDef();
    w.TimeBase = static_cast<std::uint8_t>(TimeBase);
    return w;
}

TEST(FitWaveHarmonics, HarmonicCountPeriodAndClearedTerms)
{
    Grid g;
    g.DailyHistory(std::vector<double>(40, 1.0));
    const qv::TTempArray data = SeriesOf(*g, 40, [](double T) { return qv::WaveSin(0, TimePhase(T, 10)); });

    qv::TWaveDef w = WaveOfBase(1);
    qv::FitWaveHarmonics(*g, data, 1, 10, 40, 0, 20, false, 0, w);
    EXPECT_EQ(w.Period, 10);
    for (int h = 1; h <= 12; ++h)
        EXPECT_EQ(w.Terms[h - 1].K, h);
    EXPECT_NEAR(w.Terms[0].A, 0.5, Tol);
    EXPECT_NEAR(w.Terms[0].B, 0.0, Tol);

    // No harmonic: only the period is set, every term cleared.
    qv::FitWaveHarmonics(*g, data, 1, 25, 40, 0, 0, false, 0, w);
    EXPECT_EQ(w.Period, 25);
    for (const qv::TWaveTerm& t : w.Terms) {
        EXPECT_EQ(t.A, 0);
        EXPECT_EQ(t.B, 0);
        EXPECT_EQ(t.K, 0);
    }
}

TEST(FitWaveHarmonics, CosineOverWholePeriodsAndTheShortPeriodCut)
{
    Grid g;
    g.DailyHistory(std::vector<double>(40, 1.0));
    // The first and second harmonic of a 10-day wave, each with cosine amplitude 1 (four periods).
    const qv::TTempArray data = SeriesOf(*g, 40, [](double T) {
        return qv::WaveCos(0, TimePhase(T, 10)) + qv::WaveCos(0, 2 * TimePhase(T, 10));
    });
    qv::TWaveDef w = WaveOfBase(1);
    qv::FitWaveHarmonics(*g, data, 1, 10, 40, 0, 3, false, 0, w);
    EXPECT_NEAR(w.Terms[0].B, 0.5, Tol);
    EXPECT_NEAR(w.Terms[1].B, 0.5, Tol);
    EXPECT_NEAR(w.Terms[2].B, 0.0, Tol);

    // Harmonic 2 has a period of 5 days, which a limit of 5 cuts; the first is never cut.
    qv::FitWaveHarmonics(*g, data, 1, 10, 40, 5, 3, false, 0, w);
    EXPECT_NEAR(w.Terms[0].B, 0.5, Tol);
    EXPECT_EQ(w.Terms[1].B, 0);
    EXPECT_EQ(w.Terms[1].K, 2);
    qv::FitWaveHarmonics(*g, data, 1, 10, 40, 4.9, 3, false, 0, w);
    EXPECT_NEAR(w.Terms[1].B, 0.5, Tol);
    qv::FitWaveHarmonics(*g, data, 1, 10, 40, 100, 3, false, 0, w);
    EXPECT_NEAR(w.Terms[0].B, 0.5, Tol);

    // Empty values are neither summed nor counted: the even bars alone (five a period) give the same
    // mean.
    qv::TTempArray sparse = data;
    for (int i = 1; i <= 40; i += 2)
        sparse[i] = E;
    qv::FitWaveHarmonics(*g, sparse, 1, 10, 40, 0, 1, false, 0, w);
    EXPECT_NEAR(w.Terms[0].B, 0.5, Tol);
}

TEST(FitWaveHarmonics, BarsWaveOnLocatedPriceBars)
{
    Grid g;
    g.DailyHistory(std::vector<double>(40, 1.0));
    g->TimeSet.BuildTimeList(g->TMax);
    // Grid bar i lies half a day before price bar i + 1, the bar that holds its moment: a sine of 8
    // bars over grid bars 8..39 (price bars 9..40, four periods).
    g->TMin = T0 + 0.5 * Day;
    g->TMax = T0 + 39.5 * Day;
    qv::TTempArray data(40);
    for (int i = 1; i <= 40; ++i)
        data[i] = qv::WaveSin(0, qv::AngleMod(360, 360.0 * (i + 1) / 8));
    qv::TWaveDef w = WaveOfBase(2);
    qv::FitWaveHarmonics(*g, data, 8, 8, 39, 0, 2, true, 0, w);
    EXPECT_NEAR(w.Terms[0].A, 0.5, Tol);
    EXPECT_NEAR(w.Terms[0].B, 0.0, Tol);
    EXPECT_NEAR(w.Terms[1].A, 0.0, Tol);

    // Without locating the bars, no bar is used.
    qv::FitWaveHarmonics(*g, data, 8, 8, 39, 0, 2, false, 0, w);
    EXPECT_EQ(w.Terms[0].A, 0);
    EXPECT_EQ(w.Terms[0].B, 0);
    EXPECT_EQ(w.Terms[0].K, 1);

    // A time base the fit does not know uses no bar either.
    w = WaveOfBase(0);
    qv::FitWaveHarmonics(*g, data, 8, 8, 39, 0, 2, true, 0, w);
    EXPECT_EQ(w.Terms[0].A, 0);
}

// Planetary time of 45 degrees a day from T0 for the pair (2, 5) in kind 1; a mean step of 22.5
// degrees per half-day grid step; no other record.
struct LinearPlanetaryTime : qv::PlanetaryTimeSource
{
    bool HasRecord(int Body1, int Body2, int Kind) const { return Body1 == 2 && Body2 == 5 && Kind == 1; }
    double PairAngle(int Body1, int Body2, double, double, double T, int Kind) const override
    {
        return HasRecord(Body1, Body2, Kind) ? 45.0 * (T - T0) / Day : E;
    }
    double PairAverageStep(int Body1, int Body2, int Kind) const override
    {
        return HasRecord(Body1, Body2, Kind) ? 22.5 : E;
    }
};

struct PlanetaryTimeGuard
{
    const qv::PlanetaryTimeSource* saved = qv::LoadedPlanetaryTime();
    ~PlanetaryTimeGuard() { qv::SetPlanetaryTimeSource(saved); }
};

TEST(FitWaveHarmonics, PlanetaryWaveNeedsThePlanetaryTimeObjectAndTheRecord)
{
    Grid g;
    g.DailyHistory(std::vector<double>(40, 1.0));
    PlanetaryTimeGuard guard;
    LinearPlanetaryTime planetary;
    // The phase is the planetary time: one turn every 8 days, harmonics 1 and 2 in the data.
    const qv::TTempArray data = SeriesOf(*g, 40, [](double T) {
        const double P = 45.0 * (T - T0) / Day;
        return qv::WaveCos(0, qv::AngleMod(360, P)) + qv::WaveCos(0, qv::AngleMod(360, 2 * P));
    });
    qv::TWaveDef w = WaveOfBase(3);
    w.Bodies = {2, 5, 0, 0};
    w.Coordinate = 1;

    qv::SetPlanetaryTimeSource(nullptr);
    qv::FitWaveHarmonics(*g, data, 1, 1, 40, 0, 2, false, 0, w);
    EXPECT_EQ(w.Terms[0].B, 0);
    EXPECT_EQ(w.Terms[0].K, 1);

    qv::SetPlanetaryTimeSource(&planetary);
    qv::FitWaveHarmonics(*g, data, 1, 1, 40, 0, 2, false, 0, w);
    EXPECT_NEAR(w.Terms[0].B, 0.5, Tol);
    EXPECT_NEAR(w.Terms[1].B, 0.5, Tol);
    // 45 degrees a day make harmonic 2 a cycle of 4 days: a limit of 4 days cuts it, 3.9 does not.
    qv::FitWaveHarmonics(*g, data, 1, 1, 40, 4, 2, false, 0, w);
    EXPECT_NEAR(w.Terms[0].B, 0.5, Tol);
    EXPECT_EQ(w.Terms[1].B, 0);
    qv::FitWaveHarmonics(*g, data, 1, 1, 40, 3.9, 2, false, 0, w);
    EXPECT_NEAR(w.Terms[1].B, 0.5, Tol);

    // A pair without a record skips every bar.
    w.Coordinate = 0;
    qv::FitWaveHarmonics(*g, data, 1, 1, 40, 0, 2, false, 0, w);
    EXPECT_EQ(w.Terms[0].B, 0);
    EXPECT_EQ(w.Terms[1].B, 0);
}

} // namespace
