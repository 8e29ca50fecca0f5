#pragma once
// TBackTestRun: a back-testing scenario run on a neural-net window. Every model definition is a unit
// with its own workspace (TBackTestUnit: inputs, net, outputs, lines, trade marks and its own random
// stream) that the window gives (TBackTestHost). The window thread places each unit's LBC, reads its
// model's inputs and writes what the run shows; the units compute their inputs' values, train and
// score their steps side by side in the parts of one RunParts, each unit's next step prepared as
// soon as its step before is back (units whose inputs are loaded at every step, and "Delay", go
// step by step together). Report lines, pictures, step numbers,
// done marks and backups are written in model order, as one unit after the other would have written them, so
// the scenario's results and report are the same for any number of parts. The loaded history is never
// changed.
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/backtestrun/backtest_placement.hpp"
#include "models/neural/backtestrun/backtest_step_scoring.hpp"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qv {

// What a step records of its LBC in the scenario.
struct TBackTestStepRecord
{
    std::string Text;         // the LBC's date-time text
    double Moment = 0;        // the LBC in exchange time
    double Close = 1e10;      // the close of the last bar not after the LBC
    std::string TrainingText; // first training bar " - " LBC bar
};

// One model definition's workspace. The window-thread calls come in step order; Train and Score run
// in a part (never two calls on one unit at once) and must touch nothing but the unit. A unit's
// window-thread calls may come while other units run their steps in parts: what units share they
// only read.
class TBackTestUnit
{
public:
    virtual ~TBackTestUnit() = default;
    // ----- window thread -----
    // Regime 0 all bars, 1 the last N bars, 2 multiframe with Memory (1e10 none).
    virtual void SetRegime(int Kind, int N, double Memory) = 0;
    // The placement's view of the unit's time axis, its Uniform drawing from the unit's stream.
    virtual TBackTestPlacementInput PlacementInput() = 0;
    // The LBC at time-axis position P (its moment plus a third of the bar period) and the first
    // training bar; what the step records.
    virtual TBackTestStepRecord MoveLBC(int Position, int FirstTrainingBar) = 0;
    virtual int LBCIndex() const = 0;
    // The model's inputs (ApplyModelInputs with the first output's definition): 0 loaded, -1 not.
    // Their values are computed by EvaluateInputs, in the step's part.
    virtual int LoadInputs(bool Debug) = 0;
    virtual bool HasInputEvents() const = 0;
    // The inputs hold a wave event with a memory, counted from the LBC: their values are computed
    // again at every step (EvaluateInputs), those of other inputs once a model.
    virtual bool NeedsEventRefresh() const { return false; }
    // The parts the unit's step may use: its share of the run's parts among the units running side
    // by side (BackTestPassParts). Shared is the run's parts in all, which an evaluation of inputs
    // that other units help with or wait for (and then take over) may use.
    virtual void SetPassParts(int /*Parts*/, int /*Shared*/) {}
    // ----- in a part -----
    // Computes the values of the inputs at the unit's LBC; stops early when Stop is set.
    virtual void EvaluateInputs(const std::atomic<bool>& /*Stop*/) {}
    // New random weights and suboptimisation parameters.
    virtual void Randomize() = 0;
    // Trains Steps steps on the targets up to the LBC; stops early when Stop is set.
    virtual void Train(int Steps, const std::atomic<bool>& Stop) = 0;
    // Scores the step into the scenario's cells of (Model, Step) (no other cell).
    virtual void Score(TBack_Testing_Info& Info, int Model, int Step, TBackTestStepScore& Score) = 0;
    // ----- window thread, after the step -----
    // Draws the step's chart (the trade marks in view) and gives what saves it as a JPEG.
    virtual std::function<bool(const std::filesystem::path& File)> Picture() { return {}; }
};

// The window's side of a run: the units, the run dialog, the main window and the program.
class TBackTestHost
{
public:
    virtual ~TBackTestHost() = default;
    virtual std::unique_ptr<TBackTestUnit> CreateUnit(int Model, std::uint32_t Seed) = 0;
    // Locks the window and the main window, saves and sets the captions and "When LBC changed";
    // End gives them back (every way out of the run reaches End).
    virtual void Begin(const TBack_Testing_Info& /*Info*/) {}
    virtual void End(const TBack_Testing_Info& /*Info*/) {}
    virtual void Pump() {}
    // The run dialog.
    virtual void SetDonePercent(int /*Percent*/) {}
    virtual void StepRefresh(int /*Model*/, const std::string& /*Label1*/) {}
    virtual void SetLBCLabel(const std::string& /*Label2*/) {}
    virtual void SetProgressBar(bool /*Visible*/, int /*Position*/) {}
    virtual void HistoryLine(const std::string& /*Line*/) {}
    virtual void LogLine(const std::string& /*Line*/) {}
    // A step done: the run dialog's status panel estimates the rest from the work units
    // (BackTestStatusText); Estimate is false during the first five steps.
    virtual void StepDone(std::int64_t /*DoneWork*/, std::int64_t /*TotalWork*/, bool /*Estimate*/) {}
    // The folder of reports, pictures and backups, made (and described) when missing.
    virtual std::filesystem::path ReportsFolder();
    virtual void EnablePreview() {}
    virtual int DelaySeconds() const { return 0; }
    virtual int LeftMargin() const { return 0; }
    virtual int RightMargin() const { return 0; }
    virtual void Wait(int /*Milliseconds*/) {}
    // Message 1423 to the main window ("LBC: " + Text in its status bar).
    virtual void LBCChanged(const std::string& /*Text*/) {}
    virtual void Message(const std::string& /*Text*/, const std::string& /*Caption*/) {}
    // The results viewer over the scenario (modal).
    virtual void ClosingDisplay(TBack_Testing_Info& /*Info*/) {}
    // The best model's inputs and its output alone in the window: true when applied.
    virtual bool ApplyModel(const TBT_Model_Info& /*Model*/, int /*Output*/) { return false; }
};

// What the run reads of the program's options.
struct TBackTestRunOptions
{
    std::string ReportName; // "Back Testing Options": report name
    std::string BackupName; // backup name
    int SaveAfter = 0;      // back up every N steps (0 never)
    bool Debug = false;     // handed to the input loading (as is the scenario's own flag)
    int Parts = 0;          // the threads the run uses in all (0: as many as the machine has)
};

class TBackTestRun
{
public:
    TBackTestRun(TBack_Testing_Info& Info, TBackTestHost& Host, TBackTestRunOptions Options);
    ~TBackTestRun();

    // Runs the scenario; with Resume and results present the steps marked done are skipped.
    void Run(bool Resume);

    // The run dialog's 'Break' and 'Skip'.
    std::atomic<bool> BreakFlag{false};
    std::atomic<bool> SkipFlag{false};

    // After the run.
    int StepCounter() const { return stepCounter_; }
    const std::filesystem::path& ReportFile() const { return reportFile_; }
    const std::string& ReportText() const { return report_; }
    // The scenario with its results under the backup name in "Reports" (the run dialog's "Backup").
    bool SaveBackup(std::string& Message);

    // The number of training steps of (Model, Step).
    static int TrainingSteps(const TBack_Testing_Info& Info, int Model, int Step);

private:
    struct Unit;
    struct Entry;
    struct Steps;
    TBack_Testing_Info& info_;
    TBackTestHost& host_;
    TBackTestRunOptions options_;
    std::vector<std::unique_ptr<Unit>> units_;
    std::filesystem::path reportsFolder_, reportFile_;
    std::string report_;
    bool reportOpen_ = false;
    int stepCounter_ = 0;
    int runParts_ = 1; // the threads of the run in all
    std::int64_t totalWork_ = 0, doneWork_ = 0;
    std::size_t flushModel_ = 0;
    bool ended_ = false;
    bool resume_ = false;
    int abortModel_ = 0; // the model that met "No inputs!" (the run ends after the ones before it)
    std::int64_t flushedWork_ = 0;
    TTrainingSettingsSnapshot savedSettings_;
    std::int32_t tradeSignalBars_ = 100; // the scenario's, from its start to its end
    std::mutex cells_;                   // the scenario's result cells: a unit's scoring, a backup

    void Start(bool Resume);
    // Prepares unit m's next step on the window thread; false when the unit has none.
    bool Prepare(Unit& U);
    void Finish(Unit& U);
    void Flush();
    // The units' steps over the parts while the window thread prepares and writes them.
    void RunSteps();
    void Coordinate(Steps& S, bool Lockstep, bool SideBySide);
    void RunStep(Unit& U, Steps& S);
    void WriteEntry(Unit& U, Entry& E);
    void EndRun();
    void ReportLine(const std::string& Line);
};

// Each unit's share of a run of Parts parts when Running units run their steps side by side:
// Parts / Running each (at least one), the first Parts % Running units one more, so that the run
// uses its parts in all and no more.
std::vector<int> BackTestPassParts(int Parts, int Running);

// The run dialog's status text: the estimate ("Wait about ..." or empty), "  Memory: ", the free
// physical memory in Mb ("%7.3f") and " Mb free".
std::string BackTestStatusText(const std::string& Estimate, long long FreeBytes);

// The scenario's best model (ScoreResults) applied to the window: a message either way.
void ApplyBestBackTestModel(TBack_Testing_Info& Info, TBackTestHost& Host);

} // namespace qv
