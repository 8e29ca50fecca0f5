// A MetaStock security read end to end (directory listed, data file read and checked, records kept in
// time order, the bars built and the history checked): 10,000 and 100,000 five-minute records, in one
// run each, to show the read grows linearly with the records.
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "prices/feeds/metastock_library.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/price_sources.hpp"
#include "support/metastock_fixture.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>

namespace {

// A directory with one intraday security of n five-minute records of 09:30..15:55 sessions.
std::filesystem::path Directory(int n)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("quorvane_bench_metastock_" + std::to_string(n));
    testsupport::MetaStockSecurity s;
    s.FileNumber = 1;
    s.Symbol = "ES";
    s.Name = "S&P MINI";
    s.Periodicity = 'I';
    s.Interval = 5;
    s.Fields = 8;
    s.Records.reserve(static_cast<std::size_t>(n));
    std::mt19937 rng(1);
    std::normal_distribution<double> move(0, 0.5);
    double c = 1000;
    int year = 1990, month = 1, day = 1, slot = 0;
    for (int i = 0; i < n; ++i) {
        if (slot == 78) {
            slot = 0;
            if (++day > 28) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        }
        const int minutes = 9 * 60 + 30 + 5 * slot++;
        const double o = c;
        c = std::max(1.0, c + move(rng));
        s.Records.push_back({year * 10000 + month * 100 + day, minutes / 60 * 10000 + minutes % 60 * 100, o,
                             std::max(o, c) + 0.25, std::min(o, c) - 0.25, c, 100.0 + i % 50, 0});
    }
    testsupport::WriteMetaStockDirectory(folder, {s});
    return folder;
}

void BM_ReadMetaStockSecurity(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto folder = Directory(n);
    qv::TDataFeed_Info source;
    source.FromFile.SourceKind = qv::PriceSourceMetaStock;
    source.FromFile.Folder = folder.string();
    source.FromFile.FileName = "ES";
    qv::TTime_Set series(n, 5 * qv::OneDayJC / 1440);
    for (auto _ : state) {
        if (qv::ReadMetaStockSecurity(series, source, false, qv::EmptyValue) != 0)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(series.Count());
    }
    state.counters["records"] = series.Count();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadMetaStockSecurity)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
