// The golden mean analyzer's station filter (Mercury) over 100,000 daily bars: each bar's body is read
// at its moment and 0.1 day later, once a bar; the filter is to take at most a second. Argument: the
// parts (1 one thread, 0 as many as the machine runs); Identical whether the points are those of one
// part, Load1 the machine's load average after the run.
#include "models/similarity/goldenmean/golden_mean.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr int Bars = 100000;

const TTime_Set& History()
{
    static std::unique_ptr<TTime_Set> h = [] {
        auto s = std::make_unique<TTime_Set>(Bars + 10, OneDayJC);
        s->OwnTimeZone.Periods.clear();
        const double t0 = JulianCenturies1900(1800, 1, 1, 0);
        for (int i = 0; i < Bars; ++i) {
            auto* b = s->NewBar();
            b->Time = t0 + i * OneDayJC;
            b->Values.fill(EmptyValue);
            for (int k = 0; k < 4; ++k)
                b->Values[static_cast<std::size_t>(k)] = 100;
        }
        s->Loaded = 1;
        s->CalcTimeBounds();
        return s;
    }();
    return *h;
}

void BM_MercuryStations(benchmark::State& State)
{
    const TTime_Set& h = History();
    ChartComputeOptions o;
    o.Chart.Use_Swiss_Ephem_Status = 2;
    const TBodyLongitudeMaker lon = [o]() -> TBodyLongitude {
        auto context = std::make_shared<BodyQueryContext>(o);
        return [context](int Body, double T) { return BodyValueAt(*context, Body, 0, 40.7, -74.0, T); };
    };
    // The points of one part, for the runs in many.
    static std::vector<TPricePoint> onePart;
    std::vector<TPricePoint> p;
    for (auto _ : State) {
        p = FilterPricePoints(h, TPricePointFilter::MercuryChange, lon, static_cast<int>(State.range(0)));
        benchmark::DoNotOptimize(p.data());
    }
    if (State.range(0) == 1) onePart = p;
    const bool same = p.size() == onePart.size() &&
                      std::equal(p.begin(), p.end(), onePart.begin(), [](const auto& a, const auto& b) {
                          return a.Bar == b.Bar && a.Text == b.Text;
                      });
    State.counters["points"] = static_cast<double>(p.size());
    State.counters["Identical"] = same ? 1 : 0;
    State.counters["Load1"] = [] {
        std::ifstream in("/proc/loadavg");
        double load = -1;
        in >> load;
        return load;
    }();
}
BENCHMARK(BM_MercuryStations)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
