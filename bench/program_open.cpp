// Opening a price history and a worksheet as a trader does, in the whole program (its main window,
// the "Open File" window and the worksheet browser answered by a script, on the offscreen platform
// unless QT_QPA_PLATFORM names another), each beside the same file read without a window.
//   BM_OpenHistory/L: "Open Price History File" of a text file of L five-minute bars (New York, a
//     seeded random walk): WindowSeconds is the window's "Load" with its progress label, ReadSeconds the
//     same read without a window (the engine's load of the same file and layout, no monitor; the mean
//     of one just before the window's and one just after it), Ratio
//     their quotient; Bars and BarsHash (FNV-1a of every bar's moment and prices, in two halves) of
//     both, Same when the two hold the same bars.
//   BM_OpenOverCapacity/L: "Load" of a file of more lines than the bar capacity (the program's, from its
//     capacity file): MessageSeconds until the capacity message shows, WindowSeconds until "Load"
//     returns, Refused when the message was the capacity's.
//   BM_OpenWorksheet/L/F: "Open QV Worksheet" of a worksheet saved from the history of L bars, with the
//     fast ephemeris (F = 1; its program files built before) or without: OpenSeconds to the end of the
//     command, ChartSeconds until the main chart is first painted with the worksheet's history on its
//     grid, ReadSeconds the worksheet read without a window (the container checked and its price part
//     read), ChartOverRead = ChartSeconds / ReadSeconds; Cores the processor time of all threads over the
//     open's wall time, GridBars, TableHash (two halves, every record's fields) and Computed.
// Load1 is the machine's load average when the benchmark began. The program folder is QUORVANE_HOME
// when set, else a new temporary one; QUORVANE_BENCH_CAPACITY (when set) is written as the program's
// bar capacity before it starts. One iteration each unless the command line says otherwise.
#include "app/session/analysis_session.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/worksheet/download_worksheet_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "astro_table_hash.hpp"
#include "core/multifile/multi_file.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "pricefiles/open/open_file_engine.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/series/time_set.hpp"
#include "prices/worksheet/task_file.hpp"
#include "program/program_services.hpp"
#include "run_figures.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace qv;
using Clock = std::chrono::steady_clock;
using bench::LoadAverage;
using bench::ProcessSeconds;

double Since(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

std::filesystem::path DataFolder()
{
    return platform::ProgramFolder() / "bench_data";
}

// A text file of Lines five-minute bars from 9:35 to 16:00 on weekdays from 2 January 1995, a
// random walk of the same seed every time: "MM/DD/YYYY   HH:MM:SS open high low close volume".
std::string HistoryFile(int Lines)
{
    const std::string name = "history_" + std::to_string(Lines) + ".txt";
    const std::filesystem::path file = DataFolder() / name;
    if (std::filesystem::exists(file)) return name;
    std::filesystem::create_directories(DataFolder());
    std::mt19937_64 gen(191);
    std::normal_distribution<double> move(0, 0.002), wick(0, 0.0008);
    std::uniform_int_distribution<int> volume(1000, 90000);
    std::ofstream out(file, std::ios::binary);
    double price = 42.0;
    int n = 0;
    for (int day = 0; n < Lines; ++day) {
        const int weekday = day % 7; // 2 January 1995 was a Monday
        if (weekday >= 5) continue;
        const QDate date = QDate(1995, 1, 2).addDays(day);
        for (int m = 9 * 60 + 35; m <= 16 * 60 && n < Lines; m += 5, ++n) {
            const double o = price;
            const double c = std::max(1.0, o * (1 + move(gen)));
            const double h = std::max(o, c) * (1 + std::abs(wick(gen)));
            const double l = std::min(o, c) * (1 - std::abs(wick(gen)));
            char line[128];
            std::snprintf(line, sizeof line, "%02d/%02d/%d   %02d:%02d:00 %.2f %.2f %.2f %.2f %d\r\n",
                          date.month(), date.day(), date.year(), m / 60, m % 60, o, h, l, c, volume(gen));
            out << line;
            price = c;
        }
    }
    return name;
}

struct BarsHash
{
    int Bars = 0;
    std::uint64_t Hash = 0;
};

BarsHash HashOfBars(const TTime_Set& Series)
{
    std::uint64_t h = 1469598103934665603ULL;
    auto add = [&](const auto& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t k = 0; k < sizeof v; ++k)
            h = (h ^ p[k]) * 1099511628211ULL;
    };
    for (int i = 1; i <= Series.Count(); ++i) {
        const TSingle_Time_Set& bar = *Series.Bar(i);
        add(bar.Time);
        for (int slot = 0; slot < 6; ++slot)
            add(bar.Values[static_cast<std::size_t>(slot)]);
    }
    return {Series.Count(), h};
}

void SetHash(benchmark::State& State, const char* Name, std::uint64_t Hash)
{
    State.counters[std::string(Name) + "Hi"] = static_cast<double>(Hash >> 32);
    State.counters[std::string(Name) + "Lo"] = static_cast<double>(Hash & 0xFFFFFFFFu);
}

TForm1& Main()
{
    return *Form1;
}

// "Open Price History File" of File with the exchange location window off; Inside runs in the window
// once the file's layout is detected (before OK).
void OpenHistory(const std::string& File, const std::function<void(TFF_Open&)>& Inside)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TFF_Open&>(window);
        w.SetFolder(DataFolder().string());
        if (!w.SelectFile(File)) std::fprintf(stderr, "no file %s\n", File.c_str());
        w.FileListBox1Click();
        w.CheckBox5->setChecked(true);
        // The trading days the program detects are taken (no notice then follows).
        platform::DialogScript questions;
        questions.AnswerEveryOther([](platform::DialogKind, QWidget*) { return platform::mrYes; });
        Inside(w);
        w.BitBtn2Click();
        return w.ModalResult();
    });
    Main().RunCommand("OpenProject1Click");
}

// The same read as the window's "Load", without a window and its progress label.
BarsHash ReadWithoutWindow(const TFF_Open& Window, double& Seconds)
{
    TTime_Set series(BarCapacity, Window.TimeSet ? Window.TimeSet->BarPeriod : OneDayJC);
    TOpenFileRead read;
    read.Source = Window.ReadSource();
    read.AskTimeZone = false;
    const auto start = Clock::now();
    const TOpenFileReadResult result = LoadTextSource(series, read);
    Seconds = Since(start);
    if (result.Code != 0) std::fprintf(stderr, "windowless read: code %d\n", result.Code);
    return HashOfBars(series);
}

void BM_OpenHistory(benchmark::State& state)
{
    const std::string file = HistoryFile(static_cast<int>(state.range(0)));
    state.counters["Load1"] = LoadAverage();
    double window = 0, read = 0;
    BarsHash inWindow, before, after;
    for (auto _ : state) {
        OpenHistory(file, [&](TFF_Open& w) {
            // A read without a window just before the window's and one just after it, their mean
            // taken, so that neither side always meets the machine first (a run has one round).
            double first = 0, second = 0;
            before = ReadWithoutWindow(w, first);
            const auto start = Clock::now();
            w.BitBtn1Click();
            window = Since(start);
            inWindow = HashOfBars(*w.TimeSet);
            after = ReadWithoutWindow(w, second);
            read = (first + second) / 2;
        });
        state.SetIterationTime(window);
    }
    state.counters["WindowSeconds"] = window;
    state.counters["ReadSeconds"] = read;
    state.counters["Ratio"] = read > 0 ? window / read : 0;
    state.counters["Bars"] = inWindow.Bars;
    SetHash(state, "BarsHash", inWindow.Hash);
    const auto same = [&](const BarsHash& Alone) {
        return inWindow.Bars == Alone.Bars && inWindow.Hash == Alone.Hash;
    };
    state.counters["Same"] = same(before) && same(after) ? 1 : 0;
}

void BM_OpenOverCapacity(benchmark::State& state)
{
    const std::string file = HistoryFile(static_cast<int>(state.range(0)));
    state.counters["Load1"] = LoadAverage();
    state.counters["Capacity"] = BarCapacity;
    double message = -1, window = 0;
    bool refused = false;
    for (auto _ : state) {
        OpenHistory(file, [&](TFF_Open& w) {
            platform::DialogScript answers;
            const auto start = Clock::now();
            answers.AnswerEveryOther([&](platform::DialogKind, QWidget*) {
                if (message < 0) message = Since(start);
                return platform::mrOk;
            });
            w.BitBtn1Click();
            window = Since(start);
            for (const platform::DialogRecord& seen : answers.Seen())
                refused = refused || seen.text.find("Max number of records is") != std::string::npos;
        });
        state.SetIterationTime(window);
    }
    state.counters["MessageSeconds"] = message;
    state.counters["WindowSeconds"] = window;
    state.counters["Refused"] = refused ? 1 : 0;
}

// Notes the first paint of the main chart that shows the worksheet's history (its bars, not those of
// the history before) on its grid.
class ChartPaintWatch : public QObject
{
public:
    ChartPaintWatch(int Bars, Clock::time_point Start)
        : bars_(Bars), before_(Main().Session.FindDynamic->TimeSet.Bar(1)), start_(Start)
    {
        Main().PaintBoxM->installEventFilter(this);
    }
    ~ChartPaintWatch() override { Main().PaintBoxM->removeEventFilter(this); }
    double Seconds = -1;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && Seconds < 0) {
            const TFindDynamic& fd = *Main().Session.FindDynamic;
            if (fd.TimeSet.Count() == bars_ && fd.TimeSet.Bar(1) != before_ && GlobalBarCount >= bars_)
                Seconds = Since(start_);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    int bars_;
    const TSingle_Time_Set* before_; // the first bar of the history before
    Clock::time_point start_;
};

std::string WorksheetName(int Lines)
{
    return "bench_" + std::to_string(Lines) + ".wqv";
}

// The worksheet of the history of Lines bars, saved by the program unless the program folder has it.
void MakeWorksheet(int Lines)
{
    const std::string name = WorksheetName(Lines);
    if (std::filesystem::exists(platform::ProgramFolder() / "Work" / name)) return;
    OpenHistory(HistoryFile(Lines), [](TFF_Open& w) { w.BitBtn1Click(); });
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& save = dynamic_cast<TWTSK_Save&>(window);
        save.Edit1->setText(QString::fromStdString(name.substr(0, name.size() - 4)));
        save.Timer1Timer();
        save.BitBtn1->click();
        return save.ModalResult();
    });
    script.AnswerMessage(platform::mrOk, "saved!");
    Main().Timer1Timer();
    Main().SpeedButton46->click();
}

void BM_OpenWorksheet(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const bool fast = state.range(1) != 0;
    MakeWorksheet(lines);
    const std::string name = WorksheetName(lines);
    QV_Use_Fast_Ephemeris = fast;
    Main().CheckBox6->setChecked(fast);
    if (fast) GlobalCompactEphem().PrepareForPass(ProgramChartComputeOptions().Chart.Use_V_Light ? 1 : 0);
    // The file as the program saved it.
    const std::filesystem::path file = platform::ProgramFolder() / "Work" / name;
    state.counters["Load1"] = LoadAverage();
    double open = 0, chart = -1, read = 0, cores = 0;
    int bars = 0;
    std::uint64_t hash = 0;
    bool computed = false;
    for (auto _ : state) {
        {
            TTime_Set alone(BarCapacity, OneDayJC);
            const auto start = Clock::now();
            TMultiFile container;
            if (!CheckWorksheet(file.string(), container).empty() ||
                LoadTaskFile(alone, container, file.string(), nullptr, false, nullptr) != TaskFileLoaded)
                state.SkipWithError("the worksheet does not read");
            read = Since(start);
            bars = alone.Count();
        }
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TWWTSK_Dowload&>(window);
            if (!w.SelectFile(name)) std::fprintf(stderr, "no worksheet %s\n", name.c_str());
            w.BitBtn1->click();
            return w.ModalResult();
        });
        script.AnswerEveryOther([](platform::DialogKind, QWidget*) { return platform::mrOk; });
        Main().Timer1Timer();
        const auto start = Clock::now();
        const double cpu = ProcessSeconds();
        {
            ChartPaintWatch watch(bars, start);
            Main().SpeedButton45->click();
            open = Since(start);
            chart = watch.Seconds;
        }
        cores = open > 0 ? (ProcessSeconds() - cpu) / open : 0;
        computed = Main().Session.FindDynamic->TableComputed;
        hash = bench::AstroTableHash(*Main().Session.FindDynamic, GlobalBarCount);
        state.SetIterationTime(open);
    }
    state.counters["OpenSeconds"] = open;
    state.counters["ChartSeconds"] = chart;
    state.counters["ReadSeconds"] = read;
    state.counters["ChartOverRead"] = read > 0 && chart >= 0 ? chart / read : 0;
    state.counters["Cores"] = cores;
    state.counters["GridBars"] = GlobalBarCount;
    state.counters["Computed"] = computed ? 1 : 0;
    SetHash(state, "TableHash", hash);
    QV_Use_Fast_Ephemeris = false;
}

BENCHMARK(BM_OpenHistory)->Arg(240'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_OpenOverCapacity)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_OpenWorksheet)
    ->Args({240'000, 1})
    ->Args({240'000, 0})
    ->Args({1'000'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// A program folder of its own unless one is given (then kept, with its files and worksheets, for
// the next run), with the capacity asked for. Returns the folder made, to be removed at the end.
std::filesystem::path PrepareHome()
{
    std::filesystem::path made;
    if (qEnvironmentVariableIsEmpty("QUORVANE_HOME")) {
        made = std::filesystem::temp_directory_path() / ("quorvane_bench_open_" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        qputenv("QUORVANE_HOME", made.string().c_str());
    }
    if (const char* capacity = std::getenv("QUORVANE_BENCH_CAPACITY")) {
        const std::filesystem::path home = qgetenv("QUORVANE_HOME").toStdString();
        std::filesystem::create_directories(home);
        std::ofstream(home / BarCapacityFileName, std::ios::binary) << capacity << "\r\n";
    }
    return made;
}

} // namespace

// The benchmarks run inside the program's message loop once the main window stands; the program then
// ends, its exit question answered.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::filesystem::path made = PrepareHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char name[] = "bench_program_open";
    static char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    std::setlocale(LC_NUMERIC, "C");
    platform::DialogScript::SetFailureHandler(
        [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Form1 || QThread::currentThread()->loopLevel() < 1) return;
        poll.stop();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        platform::DialogScript script;
        script.AnswerMessage(platform::mrYes, ExitQuestion);
        Form1->close();
    });
    poll.start();
    const int result = RunProgram(app);
    std::error_code ec;
    if (!made.empty()) std::filesystem::remove_all(made, ec);
    return result;
}
