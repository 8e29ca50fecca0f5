// A strategy curve over 1,000,000 astro bars (and as many daily price bars) saved as its curve file and
// read back from it, as the worksheet stores and reopens it; each under a second.
#include "app/strategy/strategy_table.hpp"
#include "main_chart_series.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Bars = 1'000'000;

qv::TFindDynamic& Series()
{
    static std::unique_ptr<qv::TFindDynamic> fd = bench::MainChartSeries(Bars);
    return *fd;
}

std::string File()
{
    const auto folder = std::filesystem::temp_directory_path() / "quorvane_bench_strategy";
    std::filesystem::create_directories(folder);
    return (folder / "curve.bin").string();
}

std::unique_ptr<qv::TCurveElement> Curve()
{
    std::mt19937 rng(3);
    std::normal_distribution<float> step(0, 1);
    std::vector<float> values(static_cast<std::size_t>(Bars));
    float v = 0;
    for (float& x : values)
        x = v += step(rng);
    return qv::TCurveElement::CreateFromCurve(&Series(), values, "curve", -1);
}

void BM_SaveCurveFile(benchmark::State& state)
{
    const auto e = Curve();
    int reports = 0;
    for (auto _ : state)
        e->SaveToFile(
            File(), [&](const std::string&) { ++reports; }, "Writing Strategy ");
    benchmark::DoNotOptimize(reports);
}

void BM_ReadCurveFile(benchmark::State& state)
{
    Curve()->SaveToFile(File());
    for (auto _ : state) {
        auto e = qv::TCurveElement::CreateFromFile(
            &Series(), File(), nullptr, [](const std::string&) {}, "Downloading Strategy ");
        benchmark::DoNotOptimize(e.get());
    }
}

} // namespace

BENCHMARK(BM_SaveCurveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCurveFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
