// The best planetary picture search with the default settings (3, 4 and 5 terms: 36,144 candidates)
// over 10,000 daily bars of mean-motion longitudes, a price bar at each, in 1 part and in 8.
#include "models/astromodels/pictures/planetary_pictures.hpp"

#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "mean_motion_series.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

using namespace qv;

// Bar numbers start at 1 here too, for the series, its price bars and the target values, so one
// index means the same moment in all three.
constexpr int kBars = 10000;

TFindDynamic& Series()
{
    static std::unique_ptr<TFindDynamic> series = [] {
        auto s = bench::MeanMotionSeries(kBars);
        TTime_Set& prices = s->TimeSet;
        prices.BarPeriod = OneDayJC;
        for (int b = 1; b <= kBars; ++b) {
            auto* bar = prices.NewBar();
            // Taking the time from the series itself keeps price bar b at the same moment as
            // series index b.
            bar->Time = s->TOfIndex(b);
            bar->Values.fill(100.0 + std::sin(b / 20.0));
        }
        // Called after the last bar is added, since the bounds depend on the bars present.
        prices.CalcTimeBounds();
        return s;
    }();
    return *series;
}

void BM_FindBestPictures(benchmark::State& state)
{
    TFindDynamic& s = Series();
    std::vector<double> target(kBars + 1, 1e10);
    TPlanetaryPicture p;
    p.Terms = {1, -2, -5, 0, 0, 0};
    // The target follows a known picture: its value in degrees is turned into radians for the
    // sine, so 90 gives 1. The second sine, half as strong and repeating about every 17 bars, is a
    // disturbance that keeps the target from matching that picture exactly.
    for (int b = 1; b <= kBars; ++b)
        target[static_cast<std::size_t>(b)] =
            std::sin(PictureValue(s, p, b) * std::numbers::pi / 180) + 0.5 * std::sin(b * 0.37);
    std::array<std::vector<double>, PictureTargetCount> targets;
    // Each target slot gets the same curve.
    targets.fill(target);
    // The two moments are those of bars 9,000 and 9,500. The context is built once outside the
    // timed loop, so only the search itself is measured.
    const PictureContext context(s, s.TOfIndex(kBars - 1000), s.TOfIndex(kBars - 500), targets,
                                 PictureSearchSettings{});
    std::size_t found = 0;
    for (auto _ : state) {
        const PictureSearchResult r =
            FindBestPictures(context, nullptr, nullptr, static_cast<int>(state.range(0)));
        found = r.Results.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
// Wall-clock time is reported because the 8-part run spreads its work, and the main thread's
// processor time alone would not show its full duration.
BENCHMARK(BM_FindBestPictures)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
