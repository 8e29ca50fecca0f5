// Work on large input that must stay linear: erasing every section of a settings file of 3,000 and
// 30,000 sections (loaded, erased, saved), and reading formulas of 90 KB and 900 KB full of sign pairs
// to fold. Ten times the input should cost about ten times the time.
#include "core/formula/formula_evaluator.hpp"
#include "core/settings/settings_file.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_EraseAllSections(benchmark::State& state)
{
    const auto sections = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < sections; ++i)
        text += "[Section" + std::to_string(i) + "]\r\nKey=" + std::to_string(i) + "\r\n";
    const fs::path file =
        fs::temp_directory_path() / ("quorvane_bench_erase_" + std::to_string(sections) + ".ini");
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary) << text;
        state.ResumeTiming();
        qv::TSpecIniFile ini(file);
        ini.EraseAllSections();
        ini.UpdateFile();
    }
    fs::remove(file);
    state.SetComplexityN(sections);
    state.SetLabel(std::to_string(sections) + " sections");
}
BENCHMARK(BM_EraseAllSections)
    ->Arg(3000)
    ->Arg(30000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_FoldFormulaSigns(benchmark::State& state)
{
    const auto blocks = static_cast<int>(state.range(0));
    std::string formula = "1";
    for (int i = 0; i < blocks; ++i)
        formula += "+-1--1"; // 6 characters a block
    for (auto _ : state) {
        double value = 0;
        bool ok = false;
        qv::FormulaEvaluate(formula, value, ok);
        benchmark::DoNotOptimize(value);
    }
    state.SetComplexityN(blocks);
    state.SetLabel(std::to_string(formula.size() / 1000) + " KB formula");
}
BENCHMARK(BM_FoldFormulaSigns)
    ->Arg(15000)
    ->Arg(150000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
