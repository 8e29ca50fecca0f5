// A worksheet of 1,000,000 five-minute bars and ten neural-net windows whose network files are 4 MB each
// (forty megabytes of hexadecimal records): the whole file written, and opened again (the container
// checked, the price part read, each window's records written back out to its working files). The
// price part alone is measured beside it, and so are the price text lines of its "Task File:Data"
// record read into bars, the part of the open that the text parse takes.
#include "app/worksheet/worksheet_file.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/settings/bar_count.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/worksheet/task_file.hpp"
#include "random_price_history.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace {

using namespace qv;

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

BENCHMARK(BM_SaveWorksheet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenWorksheet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SavePricePartOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenPricePartOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadBarLines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
