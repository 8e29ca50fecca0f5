// A worksheet of 1,000,000 five-minute bars and ten neural-net windows whose network files are 4 MB each
// (forty megabytes of hexadecimal records): the whole file written, and opened again (the container
// checked, the price part read, each window's records written back out to its working files). The
// price part alone is measured beside it, and so are the price text lines of its "Task File:Data"
// record read into bars, the part of the open that the text parse takes.
// OpenWorksheetAsTheProgram measures the open as a user meets it: the file read as above, the bar grid
// over the history and its horizon (nights and weekends included) allocated, the "Calculate" of that
// grid with the program's options on every hardware thread (argument 1: with the fast ephemeris asked
// for, its files of 1949..1986 built before the run), the main chart painted at 1920 x 1080 and
// the model windows' records written out; each step's seconds (ReadSeconds, GridSeconds,
// CalculateSeconds, PaintSeconds, ModelsSeconds), the processor time of all threads per grid bar of the
// "Calculate" in microseconds (CalculateCpuPerBar), the grid bars, the process's peak resident memory
// over the open (PeakMB) and per grid bar (PeakBytesPerGridBar), and the table's record
// (RecordBytes), and what the read and the grid added to the resident memory (ReadMB, GridMB). Load1 is
// the machine's load average when the run began.
#include "app/calculation/astro_calculation.hpp"
#include "app/history/history_grid.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/main_chart.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/dms.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "offscreen_application.hpp"
#include "peak_memory.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/worksheet/task_file.hpp"
#include "random_price_history.hpp"
#include "run_figures.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace {

using namespace qv;
using bench::LoadAverage;
using bench::ProcessSeconds;

constexpr int Bars = 1'000'000;
constexpr int Windows = 10;
constexpr std::size_t NetworkBytes = 4u << 20;

std::string Folder()
{
    const auto folder = std::filesystem::temp_directory_path() / "quorvane_bench_worksheet";
    std::filesystem::create_directories(folder);
    return folder.string();
}

void RegisterNetworks()
{
    static std::string network = [] {
        std::string bytes(NetworkBytes, '\0');
        std::mt19937 gen(7);
        for (char& c : bytes)
            c = static_cast<char>(gen() & 0xFF);
        return bytes;
    }();
    WorksheetModelKind kind;
    kind.Prefix = "NN_TERMS_NN1_";
    kind.Windows = [] {
        std::vector<WorksheetWindowWriter> writers;
        for (int w = 0; w < Windows; ++w)
            writers.push_back([](const WorksheetFiles& Files) {
                std::ofstream(Files[0], std::ios::binary) << "[OPTIONS]\r\nName=net\r\n";
                std::ofstream(Files[1], std::ios::binary) << "[OPTIONS]\r\nCOUNT=0\r\n";
                std::ofstream(Files[2], std::ios::binary) << network;
            });
        return writers;
    };
    kind.Open = [](const WorksheetFiles& Files, WorksheetOpening&) {
        benchmark::DoNotOptimize(std::filesystem::file_size(Files[2]));
    };
    RegisterWorksheetModelKind(std::move(kind));
}

// The readers' messages on stderr (a refused read says why).
class Messages : public PriceFileServices
{
public:
    void ShowMessage(std::string_view Text) override
    {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(Text.size()), Text.data());
    }
};

struct Fixture
{
    Fixture()
    {
        BarCapacity = 2 * Bars;
        bench::FillHistory(series, Bars, true); // five-minute bars: about 50 years
        RegisterNetworks();
        SetPriceFileServices(&messages);
    }
    // The two files (over 300 MB) go with the run.
    ~Fixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }
    Messages messages;
    TTime_Set series{2 * Bars, 5 * OneDayJC / 1440};
    std::string file = Folder() + "/big.wqv";
    std::string prices = Folder() + "/prices.wqv";
};

Fixture& Shared()
{
    static Fixture f;
    return f;
}

void BM_SaveWorksheet(benchmark::State& state)
{
    Fixture& f = Shared();
    WorksheetSaveRequest r;
    r.Series = &f.series;
    r.FileName = f.file;
    for (auto _ : state)
        if (!WriteWorksheet(r).empty()) state.SkipWithError("not written");
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(f.file)) / 1e6;
}

void BM_OpenWorksheet(benchmark::State& state)
{
    Fixture& f = Shared();
    TTime_Set target(2 * Bars, OneDayJC);
    for (auto _ : state) {
        TMultiFile container;
        if (!CheckWorksheet(f.file, container).empty()) state.SkipWithError("refused");
        if (LoadTaskFile(target, container, f.file, nullptr, false, nullptr) != TaskFileLoaded)
            state.SkipWithError("not read");
        WorksheetOpening opening;
        OpenWorksheetModels(container, opening);
    }
    state.counters["bars"] = target.Count();
}

void BM_SavePricePartOnly(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        SaveTaskFile(f.series, f.prices, 0, false, 0);
}

void BM_OpenPricePartOnly(benchmark::State& state)
{
    Fixture& f = Shared();
    TTime_Set target(2 * Bars, OneDayJC);
    for (auto _ : state)
        LoadTaskFile(target, f.prices, nullptr, false, nullptr);
}

// Each line of the bars' text (as the worksheet writes it: month/day/year, three blanks, the time,
// the six prices) read into a bar as the fresh load reads it.
void BM_ReadBarLines(benchmark::State& state)
{
    Fixture& f = Shared();
    const TTextLines lines = PriceFileLines(f.series, 0, false, false);
    const TQuoteLineLayout layout{5, 3, 0, true};
    TSingle_Time_Set bar;
    std::string line;
    int read = 0;
    for (auto _ : state) {
        read = 0;
        for (const std::string& raw : lines) {
            PreparePriceLine(raw, line);
            bool closeMissing = false;
            read += bar.LoadFromQuoteLine(f.series.TimeZone(), line, TColumnMap{1, 2, 3, 4, 5, 6, 7}, layout,
                                          9.5, 0, closeMissing);
        }
        benchmark::DoNotOptimize(bar.Values);
    }
    if (read != Bars) state.SkipWithError("a line was not read");
    state.counters["lines"] = read;
}

double Seconds(std::chrono::steady_clock::time_point Since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

// The open as the main window makes it: the file read, the grid adopted, "Calculate", the chart painted
// and the model windows' records written out.
void BM_OpenWorksheetAsTheProgram(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!std::filesystem::exists(f.file)) {
        WorksheetSaveRequest r;
        r.Series = &f.series;
        r.FileName = f.file;
        if (!WriteWorksheet(r).empty()) state.SkipWithError("not written");
    }
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_worksheet");
    // With the fast ephemeris asked for, its files of the history's years are there before the open (as
    // the program keeps them in its folder).
    const bool fast = state.range(0) != 0;
    static std::unique_ptr<TCompactEphem> files;
    if (fast && !files) {
        const std::filesystem::path base = std::filesystem::path(Folder()) / FastEphemerisBaseFileName;
        files = std::make_unique<TCompactEphem>();
        const ChartComputeOptions o = ProgramChartComputeOptions();
        if (!BuildFastEphemeris(base, 1949, 1986, 12, o, WorkMonitor{}) ||
            !files->LoadFiles(base, o.Chart.Use_V_Light ? 1 : 0))
            state.SkipWithError("no fast ephemeris");
    }
    state.counters["Load1"] = LoadAverage();
    double read = 0, grid = 0, calculate = 0, calculateCpu = 0, paint = 0, models = 0;
    std::int64_t peak = 0, before = 0, afterRead = 0, afterGrid = 0;
    int gridBars = 0;
    for (auto _ : state) {
        before = bench::ResidentBytes();
        bench::ResetPeak();
        auto fd = std::make_unique<TFindDynamic>();
        TTime_Set& history = fd->TimeSet;
        auto start = std::chrono::steady_clock::now();
        TMultiFile container;
        if (!CheckWorksheet(f.file, container).empty()) state.SkipWithError("refused");
        if (LoadTaskFile(history, container, f.file, nullptr, false, nullptr) != TaskFileLoaded)
            state.SkipWithError("not read");
        read = Seconds(start);
        afterRead = bench::ResidentBytes();

        start = std::chrono::steady_clock::now();
        const double first = history.Bar(1)->Time;
        const double last = WorksheetGridEnd(history, history.BarPeriod, history.Horizon);
        const TGridSize size = SizeBarGrid(first, last, history.BarPeriod, history.Count());
        AllocateBarGrid(*fd, first, last, size.N);
        history.Latitude = DecimalToDms(40.7128); // New York
        history.Longitude = DecimalToDms(-74.0060);
        history.DefaultOffset = -5;
        history.BuildBarTimes(fd->TMax);
        gridBars = GlobalBarCount;
        grid = Seconds(start);
        afterGrid = bench::ResidentBytes();

        start = std::chrono::steady_clock::now();
        const double cpu = ProcessSeconds();
        AstroCalculationSettings settings;
        settings.BarTable.UseFastEphemeris = fast;
        settings.BarTable.FastEphemeris = files.get();
        settings.BarTable.Options = ProgramChartComputeOptions();
        settings.BarTable.RiseSet = ProgramRiseSetSettings();
        TChartRecord work;
        if (!CalculateAstroSeries(*fd, settings, work)) state.SkipWithError("not calculated");
        calculate = Seconds(start);
        calculateCpu = ProcessSeconds() - cpu;

        start = std::chrono::steady_clock::now();
        TPredictorProfile profile(fd.get());
        profile.LBC = fd->TMin + 0.85 * (fd->TMax - fd->TMin);
        QImage image(1920, 1080, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::Canvas canvas(&image);
            TMainChartView view;
            view.FindDynamic = fd.get();
            view.Profile = &profile;
            view.ViewTMin = fd->TMin;
            view.ViewTMax = fd->TMax;
            view.ViewFirstIdx = 1;
            view.ViewLastIdx = GlobalBarCount;
            TMainChart chart(view);
            chart.DrawMainChart(canvas, {0, 0, 1920, 1080});
        }
        benchmark::DoNotOptimize(image.bits());
        paint = Seconds(start);

        start = std::chrono::steady_clock::now();
        WorksheetOpening opening;
        OpenWorksheetModels(container, opening);
        models = Seconds(start);
        peak = bench::PeakResidentBytes();
        state.SetIterationTime(read + grid + calculate + paint + models);
    }
    state.counters["ReadSeconds"] = read;
    state.counters["GridSeconds"] = grid;
    state.counters["CalculateSeconds"] = calculate;
    state.counters["PaintSeconds"] = paint;
    state.counters["ModelsSeconds"] = models;
    state.counters["GridBars"] = gridBars;
    state.counters["CalculateCpuPerBar"] = gridBars ? calculateCpu / gridBars * 1e6 : 0.0;
    state.counters["PeakMB"] = static_cast<double>(peak) / 1e6;
    state.counters["PeakBytesPerGridBar"] = gridBars ? static_cast<double>(peak - before) / gridBars : 0.0;
    state.counters["RecordBytes"] = static_cast<double>(sizeof(TBarAstroRecord));
    // What the file read and the grid added to the resident memory.
    state.counters["ReadMB"] = static_cast<double>(afterRead - before) / 1e6;
    state.counters["GridMB"] = static_cast<double>(afterGrid - afterRead) / 1e6;
    GlobalBarCount = 0;
}

BENCHMARK(BM_SaveWorksheet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenWorksheet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SavePricePartOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenPricePartOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadBarLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenWorksheetAsTheProgram)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

} // namespace
