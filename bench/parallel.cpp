// The worker pool's own costs (wall time; CpuPerCall is the processor time of every thread of the
// process per call in microseconds, which shows what idle workers burn looking out for work).
//   BM_RunPartsRoundTrip/N/W: RunParts(N) with parts of about W ns of arithmetic each: the start, the
//     hand-out and the end wait of one call.
//   BM_RunPartsBetweenWork/N/O/W: RunParts(N) of W us parts after O us of the calling thread's own
//     arithmetic, as a painting does between its passes in parts (after 500 us every idle worker
//     sleeps).
//   BM_RunPartsNested: 8 parts each running 8 parts of their own.
//   BM_RunItemsInParts: 10,000 tiny items over every hardware thread.
#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace qv;

double ProcessCpuMicroseconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return 1e6 * static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// About Nanoseconds of dependent arithmetic (a round of a multiply and an add taken as 1.25 ns).
std::uint64_t Spend(std::int64_t Nanoseconds, std::uint64_t Seed)
{
    std::uint64_t x = Seed | 1;
    for (std::int64_t i = 0; i < Nanoseconds * 4 / 5; ++i)
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return x;
}

struct CpuCounter
{
    double start = ProcessCpuMicroseconds();
    void Report(benchmark::State& state) const
    {
        state.counters["CpuPerCall"] =
            benchmark::Counter((ProcessCpuMicroseconds() - start) /
                               static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
    }
};

void BM_RunPartsRoundTrip(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    const std::int64_t work = state.range(1);
    std::vector<std::uint64_t> out(static_cast<std::size_t>(parts) * 8);
    ParallelPartsAvailable();
    const CpuCounter cpu;
    for (auto _ : state) {
        RunParts(parts, [&](int p) {
            out[static_cast<std::size_t>(p) * 8] = Spend(work, static_cast<std::uint64_t>(p));
        });
        benchmark::DoNotOptimize(out.data());
    }
    cpu.Report(state);
}
BENCHMARK(BM_RunPartsRoundTrip)
    ->ArgsProduct({{1, 2, 8, 15}, {0, 2000}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_RunPartsBetweenWork(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    const std::int64_t own = 1000 * state.range(1), each = 1000 * state.range(2);
    std::vector<std::uint64_t> out(static_cast<std::size_t>(parts) * 8);
    std::uint64_t mine = 0;
    ParallelPartsAvailable();
    const CpuCounter cpu;
    for (auto _ : state) {
        mine = Spend(own, mine);
        RunParts(parts, [&](int p) {
            out[static_cast<std::size_t>(p) * 8] = Spend(each, static_cast<std::uint64_t>(p));
        });
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(mine);
    }
    cpu.Report(state);
}
BENCHMARK(BM_RunPartsBetweenWork)
    ->Args({2, 20, 2})
    ->Args({15, 20, 2})
    ->Args({2, 500, 2})
    ->Args({15, 500, 2})
    ->Args({15, 500, 50})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_RunPartsNested(benchmark::State& state)
{
    std::vector<std::uint64_t> out(64 * 8);
    ParallelPartsAvailable();
    const CpuCounter cpu;
    for (auto _ : state) {
        RunParts(8, [&](int p) {
            RunParts(8, [&](int q) {
                out[static_cast<std::size_t>(8 * p + q) * 8] =
                    Spend(2000, static_cast<std::uint64_t>(8 * p + q));
            });
        });
        benchmark::DoNotOptimize(out.data());
    }
    cpu.Report(state);
}
BENCHMARK(BM_RunPartsNested)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RunItemsInParts(benchmark::State& state)
{
    std::vector<std::uint64_t> out(10000);
    ParallelPartsAvailable();
    const CpuCounter cpu;
    for (auto _ : state) {
        RunItemsInParts(10000, 0, [&](int i) {
            out[static_cast<std::size_t>(i)] = Spend(200, static_cast<std::uint64_t>(i));
        });
        benchmark::DoNotOptimize(out.data());
    }
    cpu.Report(state);
}
BENCHMARK(BM_RunItemsInParts)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
