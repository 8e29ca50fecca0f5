// "Calculate" over 250,000 five-minute bars at New York from 2020 (the bodies the main window selects
// for an intraday history, eclipses off), on the own theories, in 1, 2, 4 and 8 parts and one part
// for every hardware thread: the time of each, its speed-up over one part (SpeedUp, and Efficiency =
// SpeedUp / parts) and whether its table is the one-part table to the byte (Identical, from a hash of
// every record's fields; Bytes and Bytes2 its two halves, to compare builds). The program's default options
// (ProgramOptions) take the lunar node from the Swiss Ephemeris (each thread with the library state of its
// own), in one part and in all. Then the fast ephemeris (files built for 2019..2024 in a temporary folder
// before its first run) in 1, 2, 4 and 8 parts and in all (Identical to its one-part table, Bytes and
// Bytes2 its hash): its speed-up over the full path on the own theories in as
// many parts (OverFull), and the worst gap of its longitudes from the full table's in arc seconds (MoonWorst
// for the Moon, BodyWorst for the Sun, the planets and the node, HouseWorst for the cusps, East Point and
// Vertex, MoonMundaneWorst and MundaneWorst for the mundane positions, which follow the places they are made
// from; EmptyInOne the values empty in one table only; WithinAccuracy whether the longitudes and the houses
// keep the stated accuracy and no value is empty in one table only). Then 10,000 bars with the planetary
// hours and the lunar days, in one part and in all (Identical to the one-part table, SpeedUp over it).
// CpuPerBar is the processor time of all threads per bar in microseconds, Load1 the machine's load average
// when the run began: the machine may be shared, and a loaded one slows the runs of many parts first. One
// iteration each.
// IntradayHistory is the "Calculate" of 240,000 five-minute price bars from 2020 as the program makes it:
// the grid of 1,240,439 bars (nights and weekends included) with the program's options, on every hardware
// thread, in full and with the fast ephemeris asked for, each without and with the eclipses: its
// seconds, the share of fast bars (FastShare), the grid bars a second per core (BarsPerCore, from the
// processor time of all
// threads), the process's peak resident memory over the allocation and the pass (PeakMB) and per grid
// bar (PeakBytesPerGridBar), the table's record (RecordBytes) and the table's hash (Bytes, Bytes2).
#include "astro/chart/chart_options.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "astro_table_hash.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/chart/positions48.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "peak_memory.hpp"
#include "run_figures.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using namespace qv;
using bench::LoadAverage;
using bench::ProcessSeconds;

constexpr int Bars = 250'000;
constexpr double Step = 5.0 / (24 * 60) * OneDayJC;

// The own theories for every body the table holds (the Swiss Ephemeris not asked), or the program's
// defaults.
ChartComputeOptions OptionsOf(bool ProgramDefaults)
{
    ChartComputeOptions o = ProgramChartComputeOptions();
    if (!ProgramDefaults) {
        o.Chart.Use_Swiss_Ephem_Status = 0;
        o.Chart.Swiss_Ephem_Loaded = false;
    }
    return o;
}

// The fast-ephemeris files of the years First..Last, built in a temporary folder and loaded.
std::unique_ptr<TCompactEphem> BuildFastFiles(int First, int Last)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvane_bench_calculate_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path base = folder / FastEphemerisBaseFileName;
    auto e = std::make_unique<TCompactEphem>();
    if (BuildFastEphemeris(base, First, Last, 12, OptionsOf(false), WorkMonitor{}))
        e->LoadFiles(base, OptionsOf(false).Chart.Use_V_Light ? 1 : 0);
    std::filesystem::remove_all(folder);
    return e;
}

TCompactEphem& FastFiles()
{
    static std::unique_ptr<TCompactEphem> ephem = BuildFastFiles(2019, 2024);
    return *ephem;
}

// The bar grid of the history and the bodies "Calculate" selects for it.
std::unique_ptr<TFindDynamic> Series(int N = Bars, bool Eclipses = false)
{
    GlobalBarCount = N;
    auto s = std::make_unique<TFindDynamic>();
    s->TimeSet.Latitude = 40.4251;
    s->TimeSet.Longitude = -74.0023;
    s->TimeSet.BarPeriod = Step;
    s->TMin = JulianCenturies1900(2020, 1, 1, 0);
    s->TMax = s->TMin + (N - 1) * Step;
    s->Allocate(N, 0);
    s->InitOptions(false, Eclipses);
    return s;
}

struct FullRun
{
    double Seconds = 0;
    std::uint64_t Hash = 0;
};
std::map<int, FullRun>& FullRuns(bool ProgramDefaults) // by parts
{
    static std::map<int, FullRun> runs[2];
    return runs[ProgramDefaults ? 1 : 0];
}
// The longitudes of bodies 0..9 and the node, the cusps, East Point and Vertex, and the mundane
// positions of bodies 0..14 of the full table of one part, for the fast table.
std::vector<double>& FullLongitudes()
{
    static std::vector<double> lon;
    return lon;
}
constexpr int ComparedSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, SlotNorthNode};
constexpr int HouseSlots[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, SlotEastPoint, SlotVertex};
// Every compared value of bar record r, in a fixed order.
template <typename Add> void ComparedValues(const TBarPositions& r, Add add)
{
    for (int slot : ComparedSlots)
        add(0, slot, Real48ToDouble(r.Lon[static_cast<std::size_t>(slot)]));
    for (int slot : HouseSlots)
        add(1, slot, Real48ToDouble(r.Lon[static_cast<std::size_t>(slot)]));
    for (int body = 0; body < 15; ++body)
        add(2, body, WidenSingle(r.Extra4[static_cast<std::size_t>(body)]));
}

int PartsOf(const benchmark::State& state)
{
    return state.range(0) > 0 ? static_cast<int>(state.range(0)) : ParallelPartsAvailable();
}

// The wall time of one table; CpuPerBar gets the processor time all threads spent on a bar, in
// microseconds (it grows with the parts when they hinder each other rather than wait).
double Compute(TFindDynamic& s, const BarTableSettings& settings, BarTableStatistics& stats,
               double& CpuPerBar, bool RiseSet = false)
{
    TChartRecord work;
    const double cpu = ProcessSeconds();
    const auto begin = std::chrono::steady_clock::now();
    const bool done = ComputeBarTable(s, RiseSet, RiseSet, work, settings, nullptr, &stats);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    CpuPerBar = stats.Bars ? (ProcessSeconds() - cpu) / stats.Bars * 1e6 : 0.0;
    benchmark::DoNotOptimize(done);
    return took.count();
}

void Calculate(benchmark::State& state, bool ProgramDefaults)
{
    const int parts = PartsOf(state);
    state.counters["Load1"] = LoadAverage();
    auto s = Series();
    BarTableSettings settings;
    settings.Options = OptionsOf(ProgramDefaults);
    settings.Parts = parts;
    BarTableStatistics stats;
    double seconds = 0, cpuPerBar = 0;
    for (auto _ : state) {
        seconds = Compute(*s, settings, stats, cpuPerBar);
        state.SetIterationTime(seconds);
    }
    state.counters["CpuPerBar"] = cpuPerBar;
    const std::uint64_t hash = bench::AstroTableHash(*s, Bars);
    std::map<int, FullRun>& runs = FullRuns(ProgramDefaults);
    runs[parts] = {seconds, hash};
    if (parts == 1 && !ProgramDefaults) {
        FullLongitudes().clear();
        for (int i = -BarsBeforeGrid; i <= Bars + BarsAfterGrid; ++i)
            ComparedValues(s->Bar(i), [](int, int, double v) { FullLongitudes().push_back(v); });
    }
    const FullRun& one = runs[1];
    state.counters["Parts"] = parts;
    state.counters["Bars/s"] = stats.Bars / seconds;
    state.counters["SpeedUp"] = one.Seconds / seconds;
    state.counters["Efficiency"] = one.Seconds / seconds / parts;
    state.counters["Identical"] = hash == one.Hash ? 1 : 0;
    // The hash itself in two halves, to compare tables across builds.
    state.counters["Bytes"] = static_cast<double>(hash >> 32);
    state.counters["Bytes2"] = static_cast<double>(hash & 0xFFFFFFFFu);
    s.reset();
    GlobalBarCount = 0;
}

void BM_CalculateFast(benchmark::State& state)
{
    const int parts = PartsOf(state);
    TCompactEphem& files = FastFiles();
    state.counters["Load1"] = LoadAverage();
    auto s = Series();
    BarTableSettings settings;
    settings.Options = OptionsOf(false);
    settings.Parts = parts;
    settings.UseFastEphemeris = true;
    settings.FastEphemeris = &files;
    BarTableStatistics stats;
    double seconds = 0, cpuPerBar = 0;
    for (auto _ : state) {
        seconds = Compute(*s, settings, stats, cpuPerBar);
        state.SetIterationTime(seconds);
    }
    state.counters["CpuPerBar"] = cpuPerBar;
    // The fast table of one part, to the byte, in every run, and its hash to compare builds.
    static std::uint64_t oneHash = 0;
    const std::uint64_t hash = bench::AstroTableHash(*s, Bars);
    if (parts == 1) oneHash = hash;
    state.counters["Identical"] = hash == oneHash ? 1 : 0;
    state.counters["Bytes"] = static_cast<double>(hash >> 32);
    state.counters["Bytes2"] = static_cast<double>(hash & 0xFFFFFFFFu);
    // The worst gaps in arc seconds: the Moon's longitude, the other bodies', the cusps and points',
    // the Moon's mundane position and the other bodies'; and values empty in one table only.
    double moon = 0, bodies = 0, houses = 0, moonMundane = 0, mundane = 0;
    int emptyInOne = 0;
    std::size_t k = 0;
    const std::vector<double>& full = FullLongitudes();
    for (int i = -BarsBeforeGrid; i <= Bars + BarsAfterGrid && k < full.size(); ++i)
        ComparedValues(s->Bar(i), [&](int group, int slot, double a) {
            const double b = full[k++];
            if (IsEmptyValue(a) != IsEmptyValue(b)) ++emptyInOne;
            if (IsEmptyValue(a) || IsEmptyValue(b)) return;
            const double gap = std::fabs(std::remainder(a - b, 360.0)) * 3600;
            double& worst = group == 1         ? houses
                            : slot == SlotMoon ? (group == 0 ? moon : moonMundane)
                                               : (group == 0 ? bodies : mundane);
            worst = std::max(worst, gap);
        });
    state.counters["Parts"] = parts;
    state.counters["FastShare"] = stats.Bars ? static_cast<double>(stats.FastBars) / stats.Bars : 0.0;
    state.counters["Bars/s"] = stats.Bars / seconds;
    const auto same = FullRuns(false).find(parts);
    state.counters["OverFull"] = same != FullRuns(false).end() ? same->second.Seconds / seconds : 0.0;
    state.counters["MoonWorst"] = moon;
    state.counters["BodyWorst"] = bodies;
    state.counters["HouseWorst"] = houses;
    state.counters["MoonMundaneWorst"] = moonMundane;
    state.counters["MundaneWorst"] = mundane;
    state.counters["EmptyInOne"] = emptyInOne;
    state.counters["WithinAccuracy"] = moon <= FastEphemerisMoonAccuracy * 3600 &&
                                               bodies <= FastEphemerisBodyAccuracy * 3600 &&
                                               houses <= FastEphemerisBodyAccuracy * 3600 && emptyInOne == 0
                                           ? 1
                                           : 0;
    s.reset();
    GlobalBarCount = 0;
}

// The planetary hours and the lunar days as well, over the first RiseSetBars bars.
constexpr int RiseSetBars = 10'000;
void BM_CalculateHoursAndLunarDays(benchmark::State& state)
{
    static std::map<int, FullRun> runs;
    const int parts = PartsOf(state);
    state.counters["Load1"] = LoadAverage();
    auto s = Series(RiseSetBars);
    BarTableSettings settings;
    settings.Options = OptionsOf(false);
    settings.Parts = parts;
    BarTableStatistics stats;
    double seconds = 0, cpuPerBar = 0;
    for (auto _ : state) {
        seconds = Compute(*s, settings, stats, cpuPerBar, true);
        state.SetIterationTime(seconds);
    }
    state.counters["CpuPerBar"] = cpuPerBar;
    runs[parts] = {seconds, bench::AstroTableHash(*s, RiseSetBars)};
    const FullRun& one = runs[1];
    state.counters["Parts"] = parts;
    state.counters["LunarDaySearches"] = stats.LunarDaySearches;
    state.counters["SpeedUp"] = one.Seconds / seconds;
    state.counters["Identical"] = runs[parts].Hash == one.Hash ? 1 : 0;
    s.reset();
    GlobalBarCount = 0;
}

constexpr int IntradayGridBars = 1'240'439;
// Arguments: the fast ephemeris asked for (its files of 2019..2032, built before the run), the eclipses
// wanted.
void BM_CalculateIntradayHistory(benchmark::State& state)
{
    const int parts = ParallelPartsAvailable();
    const bool fast = state.range(0) != 0, eclipses = state.range(1) != 0;
    static std::unique_ptr<TCompactEphem> files;
    if (fast && !files) files = BuildFastFiles(2019, 2032);
    state.counters["Load1"] = LoadAverage();
    const std::int64_t before = bench::ResidentBytes();
    bench::ResetPeak();
    auto s = Series(IntradayGridBars, eclipses);
    BarTableSettings settings;
    settings.Options = OptionsOf(true);
    settings.Parts = parts;
    settings.UseFastEphemeris = fast;
    settings.FastEphemeris = fast ? files.get() : nullptr;
    BarTableStatistics stats;
    double seconds = 0, cpuPerBar = 0;
    for (auto _ : state) {
        seconds = Compute(*s, settings, stats, cpuPerBar);
        state.SetIterationTime(seconds);
    }
    const std::int64_t peak = bench::PeakResidentBytes();
    const std::uint64_t hash = bench::AstroTableHash(*s, IntradayGridBars);
    state.counters["Parts"] = parts;
    state.counters["GridBars"] = stats.Bars;
    state.counters["FastShare"] = stats.Bars ? static_cast<double>(stats.FastBars) / stats.Bars : 0.0;
    state.counters["CpuPerBar"] = cpuPerBar;
    state.counters["BarsPerCore"] = cpuPerBar > 0 ? 1e6 / cpuPerBar : 0.0;
    state.counters["PeakMB"] = static_cast<double>(peak) / 1e6;
    state.counters["PeakBytesPerGridBar"] = static_cast<double>(peak - before) / IntradayGridBars;
    state.counters["RecordBytes"] = static_cast<double>(sizeof(TBarAstroRecord));
    state.counters["Bytes"] = static_cast<double>(hash >> 32);
    state.counters["Bytes2"] = static_cast<double>(hash & 0xFFFFFFFFu);
    s.reset();
    GlobalBarCount = 0;
}

void BM_Calculate(benchmark::State& state)
{
    Calculate(state, false);
}
void BM_CalculateProgramOptions(benchmark::State& state)
{
    Calculate(state, true);
}

BENCHMARK(BM_Calculate)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0) // every hardware thread
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateProgramOptions)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateHoursAndLunarDays)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateIntradayHistory)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateFast)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
