// The zone in force at a moment over long histories: 5,000 and 50,000 periods of an exchange's
// zone history and of an atlas zone table, as many lookups as periods, at moments spread from
// before the first period to after the last. The periods are yearly, either in date order, newest
// first, or shuffled (a history pieced together by hand). A lookup should cost about the same at
// both sizes: "per lookup" is the figure to compare.
#include "astro/atlas/atlas.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "support/atlas_fixture.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

enum Order { InDateOrder = 0, NewestFirst = 1, Shuffled = 2 };
const char* const OrderNames[] = {"in date order", "newest first", "shuffled"};

// The years of the periods in list order.
std::vector<int> Years(int n, int order)
{
    std::vector<int> years(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        years[static_cast<std::size_t>(i)] = 1000 + i;
    if (order == NewestFirst) std::reverse(years.begin(), years.end());
    if (order == Shuffled) std::shuffle(years.begin(), years.end(), std::mt19937(182));
    return years;
}

// n moments from 10% of the span before the first period to 10% after the last.
std::vector<double> Moments(int n)
{
    const double first = qv::JulianCenturies1900(1000, 1, 1, 0);
    const double span = qv::JulianCenturies1900(1000 + n, 1, 1, 0) - first;
    std::vector<double> moments(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        moments[static_cast<std::size_t>(i)] = first - 0.1 * span + 1.2 * span * (i + 0.5) / n;
    return moments;
}

// Lookups a run: the time of one lookup is the counter "per lookup".
void Report(benchmark::State& state, int n, int lookups, int order)
{
    state.counters["per lookup"] = benchmark::Counter(lookups, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(n) + " periods " + OrderNames[order]);
}

void BM_ZoneHistoryLookups(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    const auto order = static_cast<int>(state.range(1));
    std::vector<qv::TZonePeriod> periods;
    for (const int year : Years(n, order))
        periods.push_back(qv::MakeZonePeriod(year % 2 == 0 ? -5 : -4, year, 3, 1, 2));
    qv::T_TZ zone;
    zone.Periods = periods;
    const std::vector<double> moments = Moments(n);
    for (auto _ : state) {
        double sum = 0;
        for (const double t : moments)
            sum += zone.OffsetAtT(t, -5) + zone.OffsetAtLocalT(t, -5);
        benchmark::DoNotOptimize(sum);
    }
    Report(state, n, 2 * n, order);
}

void BM_AtlasZoneAt(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    const auto order = static_cast<int>(state.range(1));
    testsupport::AtlasLines lines;
    std::string table = "1";
    for (const int year : Years(n, order))
        table += "@3.1." + std::to_string(year) + (year % 2 == 0 ? " 300 0" : " 300 1");
    lines.Zones = {table};
    testsupport::ScratchFolder folder;
    testsupport::WriteAtlas(folder.path(), lines);
    qv::TAtlas atlas;
    atlas.LoadZoneTables(folder.path() / qv::AtlasZonesFileName);
    const std::vector<double> moments = Moments(n);
    for (auto _ : state) {
        double sum = 0;
        for (const double t : moments) {
            double zone = 0;
            std::int32_t kind = 0;
            atlas.ZoneAt(1, -74, t, zone, kind);
            sum += zone + kind;
        }
        benchmark::DoNotOptimize(sum);
    }
    Report(state, n, n, order);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (const int order : {InDateOrder, NewestFirst, Shuffled})
        for (const int n : {5000, 50000})
            b->Args({n, order});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ZoneHistoryLookups)->Apply(Sizes);
BENCHMARK(BM_AtlasZoneAt)->Apply(Sizes);

} // namespace
