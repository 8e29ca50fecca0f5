// Text price files loaded end to end (lines read from the file, parsed into bars, the history
// checked): 100,000 and 1,000,000 five-minute bars oldest first, and the same files newest first
// without the reverse flag, where every bar goes before all the bars read so far (a bar moved back
// swap by swap would make that load quadratic).
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr double Day = qv::OneDayJC;

std::string Two(int v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// A file of n five-minute bars of 09:30..16:00 sessions on weekdays, with its header; newest first
// when Reversed.
std::filesystem::path PriceFile(int n, bool Reversed)
{
    const auto file = std::filesystem::temp_directory_path() /
                      ("quorvane_bench_prices_" + std::to_string(n) + (Reversed ? "_r" : "") + ".txt");
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(n));
    std::mt19937 rng(1);
    std::normal_distribution<double> move(0, 0.2);
    double t = qv::JulianCenturies1900(1990, 1, 2, 12), c = 100;
    int slot = 0;
    char prices[128];
    for (int i = 0; i < n; ++i) {
        int year = 0, month = 0, day = 0;
        double hour = 0, packed = 0;
        qv::CalendarFromJulian(year, month, day, t, hour, packed);
        const int minutes = 570 + 5 * slot;
        const double o = c;
        const double step = move(rng);
        c = std::max(1.0, c + step + (step < 0 ? -0.01 : 0.01)); // never a repeated bar
        std::snprintf(prices, sizeof prices, ",%.2f,%.2f,%.2f,%.2f,%d", o, std::max(o, c) + 0.05,
                      std::min(o, c) - 0.05, c, 1000 + i % 977);
        lines.push_back(Two(month) + "/" + Two(day) + "/" + std::to_string(year) + "   " + Two(minutes / 60) +
                        ":" + Two(minutes % 60) + ":00" + prices);
        if (++slot == 79) {
            slot = 0;
            t += qv::WeekdayOfMoment(0, t) == 6 ? 3 * Day : Day;
        }
    }
    if (Reversed) std::reverse(lines.begin(), lines.end());
    std::ofstream out(file, std::ios::binary);
    out << "//INTRADAY\r\n";
    for (const auto& line : lines)
        out << line << "\r\n";
    return file;
}

void BM_LoadTextFile(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool reversed = state.range(1) != 0;
    const auto file = PriceFile(n, reversed);
    for (auto _ : state) {
        qv::TTime_Set series(n, 5 * Day / 1440);
        series.OwnTimeZone.Periods.clear();
        const int code =
            qv::LoadFromTextFile(series, file.string(), nullptr, false, -1, 0, 5, false, nullptr);
        if (code != 0 || series.Count() != n)
            state.SkipWithError(
                ("code " + std::to_string(code) + ", " + std::to_string(series.Count()) + " bars").c_str());
        benchmark::DoNotOptimize(series.LastTime);
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LoadTextFile)
    ->Args({100'000, 0})
    ->Args({1'000'000, 0})
    ->Args({100'000, 1})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
