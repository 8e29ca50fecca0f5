// The layout detection of text price files at its worst. The bars read under many pairs of date and
// time layouts (days up to 12, so month and day may stand either way, each with a time, and two
// leading blanks, so that every prefix format still finds the date) while one sample line breaks
// every layout. Placed last, it lets each pair read nearly every line before it fails; the Open
// File manager tests its pairs without a time on the first 1,001 sample lines only, so those pass
// and no other prefix format is tried. Placed at sample line 1,001 it fails every pair of the
// manager, and all five prefix formats are tried. The Add Price Record window tests every line: a
// 2,500-line file broken at its last sample line gives the most lines read per prefix format, for
// all five of them.
#include "pricefiles/layout/text_layout_detection.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A file of LineCount lines: a header, the bars, and at line BrokenLine a line no layout reads.
std::string WriteFile(int LineCount, int BrokenLine)
{
    const std::filesystem::path name = std::filesystem::temp_directory_path() / "quorvane_layout_bench.txt";
    std::ofstream out(name, std::ios::binary);
    out << "//INTRADAY\r\n";
    for (int number = 2; number <= LineCount; ++number) {
        const int i = number - 2;
        const int month = 1 + i % 12, day = 1 + (i / 12) % 12, year = 1979 + i / 144;
        char line[128];
        if (number == BrokenLine)
            std::snprintf(line, sizeof line, "end of data\r\n");
        else
            std::snprintf(line, sizeof line, "  %d/%d/%d  %02d:%02d:%02d  1.5 2.5 1.25 2 1000 50\r\n", month,
                          day, year, i % 24, i % 60, (7 * i) % 60);
        out << line;
    }
    return name.string();
}

void Detect(benchmark::State& state, int LineCount, int BrokenLine, qv::TLayoutDetectionVariant Variant)
{
    const std::string file = WriteFile(LineCount, BrokenLine);
    qv::TLayoutDetectionSettings settings;
    settings.Parse.Variant = Variant;
    settings.Parse.DefaultTimeOfDay = 9.5;
    qv::TLayoutDetection r;
    for (auto _ : state) {
        r = qv::DetectTextLayout({file, nullptr}, settings);
        benchmark::DoNotOptimize(r.PassedCount);
    }
    std::filesystem::remove(file);
    state.counters["sample_lines"] = static_cast<double>(r.SampleLines);
    state.counters["passed"] = r.PassedCount;
    state.counters["prefix_formats"] = static_cast<double>(r.PrefixFormatsTried.size());
    state.counters["lines_parsed"] = static_cast<double>(r.LinesParsed);
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(r.LinesParsed), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ManagerBrokenAtTheLastSampleLine(benchmark::State& state)
{
    Detect(state, 5000, 4999, qv::TLayoutDetectionVariant::OpenFileManager);
}
BENCHMARK(BM_ManagerBrokenAtTheLastSampleLine)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ManagerNothingPasses(benchmark::State& state)
{
    Detect(state, 5000, 1004, qv::TLayoutDetectionVariant::OpenFileManager);
}
BENCHMARK(BM_ManagerNothingPasses)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AddWindowBrokenAtTheLastSampleLine(benchmark::State& state)
{
    Detect(state, 2500, 2499, qv::TLayoutDetectionVariant::AddPriceRecord);
}
BENCHMARK(BM_AddWindowBrokenAtTheLastSampleLine)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
