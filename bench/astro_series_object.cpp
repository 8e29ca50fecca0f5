// The astro series object's bar table: Allocate and free of N bar records (bars -100 .. N + 102) as
// one contiguous block, against the same records allocated one by one behind a flat table of
// 10,000,203 pointers. Each iteration allocates, initialises every record and frees them again; the
// counter RSS_MB is the resident memory the table added while it stood.
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

using namespace qv;

// Resident memory of the process, in MB.
double ResidentMB()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_ContiguousTable(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    GlobalBarCount = 0;
    TFindDynamic object;
    double added = 0;
    for (auto _ : state) {
        const double before = ResidentMB();
        object.Allocate(n, 0);
        benchmark::DoNotOptimize(object.Bar(n).Weight);
        added = std::max(added, ResidentMB() - before);
        object.Allocate(0, 0);
    }
    state.counters["RSS_MB"] = added;
    state.SetItemsProcessed(state.iterations() * (n + 203));
}

void BM_RecordPerBar(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    constexpr int kTableEntries = 10'000'203;
    auto table = std::make_unique<TBarAstroRecord*[]>(kTableEntries);
    double added = 0;
    for (auto _ : state) {
        const double before = ResidentMB();
        for (int b = 0; b < n + 203; ++b) {
            auto* record = new TBarAstroRecord;
            InitBarAstroRecord(*record);
            table[static_cast<std::size_t>(b)] = record;
        }
        benchmark::DoNotOptimize(table[static_cast<std::size_t>(n)]->Weight);
        added = std::max(added, ResidentMB() - before);
        for (int b = 0; b < n + 203; ++b) {
            delete table[static_cast<std::size_t>(b)];
            table[static_cast<std::size_t>(b)] = nullptr;
        }
    }
    state.counters["RSS_MB"] = added;
    state.SetItemsProcessed(state.iterations() * (n + 203));
}

BENCHMARK(BM_ContiguousTable)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPerBar)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

} // namespace
