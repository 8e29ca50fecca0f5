// The ten bodies (Sun, Moon, Mercury to Pluto) at one moment by the program's own series beside the
// Swiss Ephemeris's swe_calc for the same bodies and flags: geometric, mean equinox of date, planets
// heliocentric, Sun and Moon geocentric.
//
// Both sides walk the same 100,000 distinct random moments of 1900..2100 (one seed), so that the
// library's caches of results and file segments see no moment twice.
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
#include "random_moments.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <swephexp.h>
#include <vector>

namespace {

constexpr double kJ2000 = 2451545.0;

using bench::kMoments;

// Julian days (TT) of the benchmarks' moments.
const std::vector<double>& Moments()
{
    static const std::vector<double> jd = [] {
        std::vector<double> v;
        for (double t : bench::RandomMoments())
            v.push_back(2415020.0 + 36525.0 * t);
        return v;
    }();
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
    const std::vector<double>& moments = Moments();
    size_t k = 0;
    for (auto _ : state) {
        const double T = (moments[k++ % kMoments] - kJ2000) / 36525.0;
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
    const std::vector<double>& moments = Moments();
    size_t k = 0;
    char err[AS_MAXCH];
    for (auto _ : state) {
        const double jd = moments[k++ % kMoments];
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
    const std::vector<double>& moments = Moments();
    size_t k = 0;
    for (auto _ : state) {
        double L, B, R;
        fn((moments[k++ % kMoments] - kJ2000) / 36525.0, L, B, R);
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
    const std::vector<double>& moments = Moments();
    size_t k = 0;
    char err[AS_MAXCH];
    for (auto _ : state) {
        double x[6];
        if (swe_calc(moments[k++ % kMoments], body, flags, x, err) < 0) state.SkipWithError(err);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_SweCalcOneBody)->DenseRange(0, 9);

} // namespace
