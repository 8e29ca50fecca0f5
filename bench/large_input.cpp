// Work on large input that must stay linear: erasing every section of a settings file of 3,000 and
// 30,000 sections (loaded, erased, saved), reading formulas of 90 KB and 900 KB full of sign pairs
// to fold, a MetaStock security of 5,000 and 50,000 daily records stored newest first, a style text
// whose objects field has 2,000 and 20,000 members, and the zone offsets of 20,000 and 200,000 bars
// that lie before as many periods. Ten times the input should cost about ten times the time.
#include "app/style/analysis_style.hpp"
#include "core/base/empty_value.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/price_sources.hpp"
#include "support/metastock_fixture.hpp"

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

// A style text as a ".qvo" file or a "USE_QV_STYLE:" line holds it, its objects field long.
void BM_StyleTextObjects(benchmark::State& state)
{
    const auto members = static_cast<int>(state.range(0));
    std::string objects;
    for (int i = 0; i < members; ++i)
        objects += std::to_string(i % 300) + "*";
    std::string criteria;
    for (int field = 1; field <= 12; ++field) {
        if (field > 1) criteria += qv::StyleSubFieldSeparator;
        criteria += field == 8 ? objects : "1";
    }
    const std::string text =
        std::string("Long") + qv::StyleFieldSeparator + " " + qv::StyleFieldSeparator + criteria;
    for (auto _ : state) {
        qv::T_QV_All_Options style;
        qv::AnalysisStyleFromText(style, text);
        benchmark::DoNotOptimize(style.AstroCriteria.Objects);
    }
    state.SetComplexityN(members);
    state.SetLabel(std::to_string(members) + " members");
}
BENCHMARK(BM_StyleTextObjects)
    ->Arg(2000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A load's lookups: one bar a day before a history of as many yearly periods, each bar's offset
// at its local date and at its universal moment.
void BM_ZoneLookupsBeforeThePeriods(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    qv::T_TZ zone;
    for (int i = 0; i < n; ++i)
        zone.Periods.push_back(qv::MakeZonePeriod(i % 2 == 0 ? -5 : -4, 2000 + i, 3, 1, 2));
    for (auto _ : state) {
        double sum = 0;
        for (int bar = 0; bar < n; ++bar) {
            const double hour = 9.5 + (bar % 7);
            sum += zone.OffsetAtDate(1900, 1 + bar % 12, 1 + bar % 28, hour, -5);
            sum += zone.OffsetAtT(-0.5 + bar * 1e-6, -5);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
    state.SetLabel(std::to_string(n) + " bars and periods");
}
BENCHMARK(BM_ZoneLookupsBeforeThePeriods)
    ->Arg(20000)
    ->Arg(200000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// A MetaStock directory of one daily security whose n records stand newest first (every day from
// 1 January 1900 on, Closes 100 + day mod 97 so that no two neighbours repeat their prices).
fs::path NewestFirstDirectory(int n)
{
    const fs::path folder = fs::temp_directory_path() / ("quorvane_bench_newest_first_" + std::to_string(n));
    testsupport::MetaStockSecurity s;
    s.FileNumber = 1;
    s.Symbol = "IDX";
    s.Name = "INDEX";
    s.Records.reserve(static_cast<std::size_t>(n));
    for (int i = n - 1; i >= 0; --i) {
        int year = 0, month = 0, day = 0;
        double hour = 0, packed = 0;
        qv::CalendarFromJulian(year, month, day, qv::JulianCenturies1900(1900, 1, 1, 12) + i * qv::OneDayJC,
                               hour, packed);
        const double c = 100 + i % 97;
        s.Records.push_back({year * 10000 + month * 100 + day, 0, c, c + 1, c - 1, c, 1000, 0});
    }
    testsupport::WriteMetaStockDirectory(folder, {s});
    return folder;
}

void BM_MetaStockNewestFirst(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    const fs::path folder = NewestFirstDirectory(n);
    qv::TDataFeed_Info source;
    source.FromFile.SourceKind = qv::PriceSourceMetaStock;
    source.FromFile.Folder = folder.string();
    source.FromFile.FileName = "IDX";
    qv::TTime_Set series(n, qv::OneDayJC);
    for (auto _ : state) {
        if (qv::ReadMetaStockSecurity(series, source, false, qv::EmptyValue) != 0)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(series.Count());
    }
    // The same result at every size: every record, oldest first.
    bool ordered = series.Count() == n;
    for (int i = 2; ordered && i <= series.Count(); ++i)
        ordered = series.Bar(i - 1)->Time < series.Bar(i)->Time;
    if (!ordered) state.SkipWithError("the bars are not every record in time order");
    fs::remove_all(folder);
    state.SetComplexityN(n);
    state.SetLabel(std::to_string(n) + " records newest first");
}
BENCHMARK(BM_MetaStockNewestFirst)
    ->Arg(5000)
    ->Arg(50000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
