// The ten bodies (Sun, Moon, Mercury to Pluto) at one moment by the program's own series beside the
// Swiss Ephemeris's swe_calc for the same bodies and flags: geometric, mean equinox of date, planets
// heliocentric, Sun and Moon geocentric.
//
// swe_calc keeps the last result per body and returns it again for the same date and flags, so
// every iteration moves to the next of a few moments a little apart; both sides get the same moments.
#include "astro/series/jupiter_series.hpp"
#include "astro/series/mars_series.hpp"
#include "astro/series/mercury_series.hpp"
#include "astro/series/moon_series.hpp"
#include "astro/series/neptune_series.hpp"
#include "astro/series/pluto_series.hpp"
#include "astro/series/saturn_series.hpp"
#include "astro/series/sun_series.hpp"
#include "astro/series/uranus_series.hpp"
#include "astro/series/venus_series.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <swephexp.h>

namespace {

constexpr double kJ2000 = 2451545.0;

// 64 moments, about 1.4 hours apart, from 2026 December 21 (TT).
std::array<double, 64> Moments()
{
    std::array<double, 64> jd{};
    for (size_t k = 0; k < jd.size(); ++k)
        jd[k] = 2461395.5 + 0.0577 * static_cast<double>(k);
    return jd;
}

using SeriesFn = void (*)(double, double&, double&, double&);

const SeriesFn kSeries[] = {qv::SunSeries,     qv::MoonSeries,    qv::MercurySeries, qv::VenusSeries,
                            qv::MarsSeries,    qv::JupiterSeries, qv::SaturnSeries,  qv::UranusSeries,
                            qv::NeptuneSeries, qv::PlutoSeries};
const int kSweBodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                          SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};

void BM_SeriesTenBodies(benchmark::State& state)
{
    const auto moments = Moments();
    size_t k = 0;
    for (auto _ : state) {
        const double T = (moments[k++ & 63] - kJ2000) / 36525.0;
        for (SeriesFn fn : kSeries) {
            double L, B, R;
            fn(T, L, B, R);
            benchmark::DoNotOptimize(L);
            benchmark::DoNotOptimize(B);
            benchmark::DoNotOptimize(R);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_SeriesTenBodies);

void BM_SweCalcTenBodies(benchmark::State& state)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    const int geocentric = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT;
    const auto moments = Moments();
    size_t k = 0;
    char err[AS_MAXCH];
    for (auto _ : state) {
        const double jd = moments[k++ & 63];
        for (int body : kSweBodies) {
            double x[6];
            const int flags = (body == SE_SUN || body == SE_MOON) ? geocentric : geocentric | SEFLG_HELCTR;
            if (swe_calc(jd, body, flags, x, err) < 0) state.SkipWithError(err);
            benchmark::DoNotOptimize(x);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_SweCalcTenBodies);

// One body at a time (0 Sun, 1 Moon, 2 Mercury .. 9 Pluto), to see where the time goes.
void BM_SeriesOneBody(benchmark::State& state)
{
    const SeriesFn fn = kSeries[state.range(0)];
    const auto moments = Moments();
    size_t k = 0;
    for (auto _ : state) {
        double L, B, R;
        fn((moments[k++ & 63] - kJ2000) / 36525.0, L, B, R);
        benchmark::DoNotOptimize(L);
        benchmark::DoNotOptimize(B);
        benchmark::DoNotOptimize(R);
    }
}
BENCHMARK(BM_SeriesOneBody)->DenseRange(0, 9);

void BM_SweCalcOneBody(benchmark::State& state)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    const int body = kSweBodies[state.range(0)];
    const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT | (state.range(0) >= 2 ? SEFLG_HELCTR : 0);
    const auto moments = Moments();
    size_t k = 0;
    char err[AS_MAXCH];
    for (auto _ : state) {
        double x[6];
        if (swe_calc(moments[k++ & 63], body, flags, x, err) < 0) state.SkipWithError(err);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_SweCalcOneBody)->DenseRange(0, 9);

} // namespace
