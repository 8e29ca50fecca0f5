// The back-testing run: start, the slices of unit steps, the writing in model order, the end.
#include "models/neural/backtestrun/backtest_run.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/htmlreport/html_report.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "core/tables/html_table.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>

namespace qv {

namespace {

// Runs every model of a back test through its steps, training and scoring on several threads while
// the report and results come out in model order. Run calls Start, RunSteps and EndRun in turn.
// The window thread prepares a step, queues its unit, and takes the unit back once a part has run
// it. What a step has to write waits in an Entry until Flush reaches its model, so the output
// order does not depend on which thread ends first. The queues are guarded by the mutex in Steps,
// and scoring and backups share the lock cells_.
std::string Plain(std::string_view Text)
{
    std::string out;
    for (char c : Text)
        if (static_cast<unsigned char>(c) >= 32) out += c;
    return out;
}

bool RandomPlacement(const TBack_Testing_Info& Info)
{
    return Info.NormalizeLBC >= 1 && Info.NormalizeLBC <= 3;
}

} // namespace

// Holds everything a step will write until its turn comes. Prepare fills it on the window thread,
// RunStep adds the score and the interrupted state, and WriteEntry consumes it.
struct TBackTestRun::Entry
{
    // Stays -1 for the heading entry of a model, which carries history lines and nothing else.
    int Step = -1;
    bool Counted = false;     // a step run: the step counter advances
    bool Trained = false;     // trained and scored (or stopped by 'Break'): report lines and picture
    bool Interrupted = false; // 'Break' or 'Skip' reached it: not done
    bool Done = false;        // the part's work is over
    std::vector<std::string> History, Lines;
    bool HasRecord = false;
    TBackTestStepRecord Record;
    bool Evaluate = false;  // the inputs are computed before training (loaded, or a wave memory)
    bool Randomize = false; // new random weights before training
    int TrainSteps = 0;
    std::int64_t Work = 0;
    TBackTestStepScore Score;
    // Called by WriteEntry with the file to write, which can be well after the step itself ended.
    std::function<bool(const std::filesystem::path&)> Picture;
};

// One model's progress through its steps. At most one of its steps is in flight at a time, so its
// Work object is not used by two parts at once.
struct TBackTestRun::Unit
{
    int Model = 0;
    std::unique_ptr<TBackTestUnit> Work;
    // Taken once in Start. Step offsets count from here and not from where the previous step left
    // the LBC.
    int Base = 0;
    int Next = 0;
    // Finished means that no further step will be prepared; a step may still be in flight and
    // entries may still wait to be written.
    bool Started = false, Finished = false;
    std::vector<int> Used;
    // A deque, because Current points into it: adding at the back or removing other entries from
    // the front leaves that pointer valid.
    std::deque<Entry> Entries;
    std::int64_t Cost = 0;
    bool InFlight = false;     // its step is prepared and not yet taken back
    Entry* Current = nullptr;  // that step's entry
    bool SkipWhenDone = false; // 'Skip' reached it while it ran its step
};

TBackTestRun::TBackTestRun(TBack_Testing_Info& Info, TBackTestHost& Host, TBackTestRunOptions Options)
    : info_(Info), host_(Host), options_(std::move(Options))
{
}

TBackTestRun::~TBackTestRun() = default;

// The first step, and each step that starts from new weights or a random position, gets the full
// length; the others get the shorter continuation. With LengthUnit 1 the length is multiplied by
// the bars: TrainLength 5 and Bars 200 give 1000 steps, ContinueLength 2 and ContinueBars 50 give
// 100. A model index out of range gives 0.
int TBackTestRun::TrainingSteps(const TBack_Testing_Info& Info, int Model, int Step)
{
    if (Model < 0 || Model >= Info.ModelCount()) return 0;
    const TBT_Model_Info& m = Info.Models[static_cast<std::size_t>(Model)];
    const bool full = Step == 0 || Info.Randomize || RandomPlacement(Info);
    if (full) return m.LengthUnit == 1 ? m.TrainLength * m.Bars : m.TrainLength;
    return m.LengthUnit == 1 ? m.ContinueLength * m.ContinueBars : m.ContinueLength;
}

// The report grows in memory and reaches the disk in EndRun. With no report open, lines are
// dropped here, so callers need not check first.
void TBackTestRun::ReportLine(const std::string& Line)
{
    if (!reportOpen_) return;
    report_ += Line;
    report_ += "\r\n";
}

void TBackTestRun::Start(bool Resume)
{
    host_.Begin(info_);
    // The current settings must be saved before the next line replaces them with the run's own;
    // EndRun puts them back.
    SaveTrainingSettings(savedSettings_);
    RestoreTrainingSettings(info_.GeneralOptions);
    tradeSignalBars_ = info_.GeneralOptions.TradeSignalBars;
    BreakFlag = false;
    SkipFlag = false;
    // A resumed run keeps results that are already allocated, because their marks tell Prepare
    // which steps to pass over.
    if (!(Resume && info_.Values.Allocated())) info_.AllocateResults();
    // Steps run from 0 to IncrementLBCTimes inclusive, so 10 increments need 11 slots, and one
    // more is kept. The vector is only ever enlarged here, which preserves closes already stored.
    const std::size_t stepSlots = static_cast<std::size_t>(std::max(info_.IncrementLBCTimes, 0)) + 2;
    if (info_.StepCloses.size() < stepSlots) info_.StepCloses.resize(stepSlots, 1e10);

    reportsFolder_ = host_.ReportsFolder();
    const std::string base = BackTestReportBaseName(options_.ReportName);
    reportFile_ = base.empty() ? std::filesystem::path{} : reportsFolder_ / base;
    info_.ReportFileName = reportFile_.string();
    // A name that reduces to nothing, or pictures switched off, turns the whole report off.
    reportOpen_ = !base.empty() && info_.CreatePictures != 0;
    report_.clear();
    ReportLine(HtmlReportHeader("Quorvane Back Testing Report"));

    stepCounter_ = 0;
    totalWork_ = doneWork_ = 0;
    units_.clear();
    const std::uint32_t seed = RandSeed();
    for (int m = 0; m < info_.ModelCount(); ++m) {
        auto u = std::make_unique<Unit>();
        u->Model = m;
        u->Cost = ModelCost(info_.Models[static_cast<std::size_t>(m)]);
        // The + 1 counts step 0, in line with the inclusive step range.
        totalWork_ += u->Cost * (info_.IncrementLBCTimes + 1);
        // Each unit's random state comes from the one seed and its own offset of (m + 1) * 2^40,
        // so it does not depend on the order in which units run.
        u->Work = host_.CreateUnit(m, RandStateAfter(seed, static_cast<std::uint64_t>(m + 1) << 40));
        u->Base = u->Work ? u->Work->LBCIndex() : 0;
        // Prepare dereferences Work, so a model without a unit is finished before the first pass.
        if (!u->Work) u->Finished = true;
        units_.push_back(std::move(u));
    }
    flushModel_ = 0;
    ended_ = false;
    host_.SetDonePercent(0);
    host_.SetProgressBar(info_.IncrementLBCTimes >= 2, 0);
    host_.Pump();
}

// Stops further preparation and nothing else. Entries already buffered stay for Flush, which
// leaves a model only when it is finished and its list is empty.
void TBackTestRun::Finish(Unit& U)
{
    U.Finished = true;
}

// Runs on the window thread and returns true when the unit's newest entry is ready to be queued.
// Each false return finishes the unit, but an entry added by then keeps its lines and record and
// is still written.
bool TBackTestRun::Prepare(Unit& U)
{
    if (U.Finished) return false;
    const int m = U.Model;
    const TBT_Model_Info& model = info_.Models[static_cast<std::size_t>(m)];
    TBackTestUnit& w = *U.Work;
    if (!U.Started) {
        U.Started = true;
        Entry head;
        head.History = {"", "Model : " + TrimShort(Plain(BackTestModelText(model, 2)))};
        U.Entries.push_back(std::move(head));
    }
    int s = U.Next;
    for (;; ++s) {
        if (s > info_.IncrementLBCTimes || info_.AutoBreakHit(m)) {
            Finish(U);
            return false;
        }
        // On a resumed run, steps marked 1 by WriteEntry are passed over. Steps that were
        // interrupted carry no such mark and are run again.
        if (!(resume_ && info_.Marks(m, 0, 0, s, 0) == 1)) break;
    }
    // Set ahead of the early returns below, so that a step is not prepared twice.
    U.Next = s + 1;
    U.Entries.emplace_back();
    Entry& e = U.Entries.back();
    e.Step = s;
    e.Counted = true;
    // The percentage covers the work prepared before this step: 30 done of 120 shows 25. The cost
    // of this step is added afterwards.
    host_.SetDonePercent(totalWork_ > 0 ? static_cast<int>(std::lround(100.0 * doneWork_ / totalWork_)) : 0);
    host_.Pump();
    doneWork_ += U.Cost;
    e.Work = U.Cost;
    host_.EnablePreview();

    // The same condition as in TrainingSteps; the two must agree, or a step would get the bars of
    // one kind of training and the length of the other.
    const bool full = s == 0 || info_.Randomize || RandomPlacement(info_);
    switch (model.IntervalKind) {
    case 0:
        w.SetRegime(0, 0, 1e10);
        break;
    case 1:
        w.SetRegime(1, full ? model.Bars : model.ContinueBars, 1e10);
        break;
    case 2:
        w.SetRegime(2, 0, model.Smoothing);
        break;
    default:
        break;
    }
    const std::string label1 = "Model : " + BackTestModelText(model, 100) + "  (" + std::to_string(m + 1) +
                               "/" + std::to_string(info_.ModelCount()) + ")";
    host_.StepRefresh(m, label1);
    if (info_.IncrementLBCTimes >= 2)
        host_.SetProgressBar(true, ValueToPixel(0, 100, 0, info_.IncrementLBCTimes, s));
    if (s == 0 && reportOpen_) {
        e.Lines.push_back("<hr><br><p align=\"center\"><b><font size=\"4\" color=\"#000000\">" +
                          HtmlEscape(Plain(label1)) + "<br></b>");
        e.Lines.push_back(BackTestModelText(model, 108) + "</font></p><br>"); // numbers and our own tags
    }

    TBackTestPlacementInput in = w.PlacementInput();
    // MoveLBC shifts the unit's LBC at each step, so the starting index is put back here;
    // otherwise the offsets would add up from step to step.
    in.BaseIndex = U.Base;
    in.Horizon = info_.MaxCriterionHorizon(true, tradeSignalBars_);
    const TBackTestPlacement place = PlaceBackTestLBC(info_, s, in, U.Used);
    // With "not enought points" the LBC still moves to the last candidate, although the unit then
    // ends without training there.
    const bool moved = place.Error.empty() || place.Error == BTNotEnoughPointsText;
    if (moved) {
        int first = -1;
        if (model.IntervalKind == 0) first = 0;
        // For a position of 300 and 200 bars, first is 100; near the start of the axis it stops at
        // 0.
        if (model.IntervalKind == 1) first = std::max(0, place.Position - model.Bars);
        e.Record = w.MoveLBC(place.Position, first);
        host_.LBCChanged(e.Record.Text);
        if (place.Error.empty()) host_.SetLBCLabel("LBC : " + e.Record.Text);
    }
    // The "No many price bars" error is let through to the input check, so a model without inputs
    // is still reported; the test after that check ends the unit.
    if (place.Error == BTNotEnoughPointsText || place.Error == BTOutOfRangeText) {
        Finish(U);
        return false;
    }
    if (!BreakFlag) {
        // Built-in models load their inputs at each step, the others at step 0 alone, refreshing
        // them later when the unit asks for it.
        if (s == 0 || IsBuiltinNNModel(model)) {
            if (w.LoadInputs(options_.Debug || info_.Debug != 0) != 0) {
                if (!w.HasInputEvents()) {
                    host_.Message("No inputs! You need to define the model", "Quorvane");
                    // The run ends here; the models before this one still end as they would have
                    // before it was reached, the later ones never start.
                    abortModel_ = std::min(abortModel_, m);
                    Finish(U);
                    return false;
                }
                if (reportOpen_)
                    e.Lines.push_back("<br>Model: " + HtmlEscape(Plain(BackTestModelText(model, 100))) +
                                      " skipped<br>");
                // The record is kept for a skipped model too, provided its LBC was really placed.
                e.HasRecord = place.Error.empty();
                // A model without its own inputs is not trained on whatever the window held.
                Finish(U);
                return false;
            }
            e.Evaluate = true;
        } else if (w.NeedsEventRefresh()) {
            e.Evaluate = true;
        }
    }
    if (!place.Error.empty()) {
        Finish(U);
        return false;
    }
    e.HasRecord = true;
    e.Randomize = info_.Randomize || RandomPlacement(info_);
    e.TrainSteps = TrainingSteps(info_, m, s);
    // From here on Flush holds the entry back until Done is set, so the fields it needs must be
    // complete before the unit is queued.
    e.Trained = true;
    return true;
}

// Called from Flush, in model and step order. The order inside matters as well: the step counter
// advances before the picture is named, and the mark is set before a backup is saved.
void TBackTestRun::WriteEntry(Unit& U, Entry& E)
{
    for (const std::string& line : E.History)
        host_.HistoryLine(line);
    // A heading entry has no step, so it must not touch the counter or index the result arrays.
    if (E.Step < 0) return;
    const int m = U.Model, s = E.Step;
    // Counting at writing time makes the picture numbers follow the report and not the order in
    // which training ended.
    if (E.Counted) ++stepCounter_;
    info_.CurrentModel = m;
    info_.CurrentStep = s;
    for (const std::string& line : E.Lines)
        ReportLine(line);
    if (E.HasRecord) {
        const auto at = static_cast<std::size_t>(s);
        if (at < info_.StepTexts.size()) info_.StepTexts[at] = E.Record.Text.substr(0, BTStepTextCapacity);
        if (at < info_.StepMoments.size()) info_.StepMoments[at] = E.Record.Moment;
        if (at < info_.StepCloses.size()) info_.StepCloses[at] = E.Record.Close;
    }
    // Steps that ended in Prepare have their lines and record written but no picture, score or
    // mark.
    if (!E.Trained) return;
    for (const std::string& line : E.Score.Log)
        host_.LogLine(line);
    if (reportOpen_) {
        const std::string picture = BackTestPictureName(reportFile_.filename().string(), stepCounter_);
        bool saved = false;
        // A picture that fails costs a history line and not the run, so an exception is treated
        // like a false result.
        try {
            saved = E.Picture && E.Picture(reportsFolder_ / picture);
        } catch (const std::exception&) {
            saved = false;
        }
        if (saved)
            ReportLine("<p align=\"center\"><img border=\"0\" src=\"" + HtmlEscape(picture) + "\"></p>");
        else
            host_.HistoryLine("The picture " + picture + " could not be saved");
        ReportLine("<p align=\"center\"><b><font color=\"#000000\" size=\"3\">" +
                   HtmlEscape("LBC : " + E.Record.Text) + "</font></b></p>");
        ReportLine("<p align=\"center\"><font color=\"#000000\" size=\"3\"><b>Training Interval:</b> " +
                   HtmlEscape(E.Record.TrainingText) + "</font></p>");
        if (!E.Score.Text.empty())
            ReportLine(
                "<p align=\"center\"><font color=\"#000000\" size=\"3\"><b>Model Performance:<br></b>" +
                E.Score.Text + " </font></p><br><br>");
    }
    // An interrupted step keeps its report lines but gets no mark, so a resumed run does it again.
    if (E.Interrupted) return;
    flushedWork_ += E.Work;
    host_.StepDone(flushedWork_, totalWork_, stepCounter_ > 5);
    info_.Marks(m, 0, 0, s, 0) = 1;
    // Backups begin after the tenth step written: with SaveAfter = 5 the first comes at step 15,
    // then 20. The mark above is already set, so the backup includes this step.
    if (options_.SaveAfter != 0 && stepCounter_ > 10 && stepCounter_ % options_.SaveAfter == 0) {
        std::string message;
        if (!SaveBackup(message)) host_.HistoryLine(message);
        host_.Pump();
    }
}

// Writes as far as the order allows. If model 1 is still training, entries of model 2 stay in
// memory even when they are complete, and later calls pick up from flushModel_.
void TBackTestRun::Flush()
{
    while (flushModel_ < units_.size()) {
        Unit& u = *units_[flushModel_];
        while (!u.Entries.empty()) {
            // A step still training stays for the next flush.
            if (u.Entries.front().Trained && !u.Entries.front().Done) break;
            WriteEntry(u, u.Entries.front());
            u.Entries.pop_front();
        }
        if (!u.Finished || !u.Entries.empty()) break;
        ++flushModel_;
    }
}

bool TBackTestRun::SaveBackup(std::string& Message)
{
    // The folder is empty until Start has run, in which case the host is asked for it.
    const std::filesystem::path folder = reportsFolder_.empty() ? host_.ReportsFolder() : reportsFolder_;
    const std::filesystem::path file = folder / BackTestBackupBaseName(options_.BackupName);
    // The units' parts may be scoring their steps meanwhile.
    const std::lock_guard<std::mutex> cells(cells_);
    return info_.SaveToFile(file.string(), true, Message);
}

// Ends a run once, whether it finished, was stopped or failed; ended_ makes a second call do
// nothing. The results are scored before the closing display and before the best model is applied.
void TBackTestRun::EndRun()
{
    if (ended_) return;
    ended_ = true;
    host_.SetProgressBar(info_.IncrementLBCTimes >= 2, 100);
    host_.SetDonePercent(100);
    host_.Pump();
    if (reportOpen_) {
        ReportLine("<hr><br><br>");
        ReportLine(HtmlReportFooter());
        // A report that cannot be saved becomes a history line, and the scoring and the restoring
        // of settings below still take place.
        try {
            platform::SaveFileAtomically(reportFile_, report_);
        } catch (const std::exception& error) {
            host_.HistoryLine(error.what());
        }
    }
    std::int32_t count = 0;
    info_.ScoreResults(nullptr, count, nullptr);
    host_.ClosingDisplay(info_);
    ApplyBestBackTestModel(info_, host_);
    host_.Pump();
    // Puts back the settings that Start saved before it loaded those of the run.
    RestoreTrainingSettings(savedSettings_);
    units_.clear();
    host_.End(info_);
}

// The steps between the window thread and the parts: the prepared steps no part has taken yet and
// the steps run that the window thread has not taken back.
struct TBackTestRun::Steps
{
    std::mutex Mutex;
    std::condition_variable Work, Done;
    std::deque<Unit*> Queue, Finished;
    // Compared with the number of steps in flight to see whether the window thread has to run a
    // step itself.
    int Started = 0; // parts that take steps
    bool Closing = false;
    // The first exception of any thread; later ones are dropped. RunSteps rethrows it once the
    // parts have ended.
    std::exception_ptr Error;
};

// Runs one prepared step, on a part or on the window thread. The break flag is tested before each
// stage, so a stop skips what is left. The unit is handed back even after an exception, since
// Coordinate waits until every step in flight has returned.
void TBackTestRun::RunStep(Unit& U, Steps& S)
{
    Entry& e = *U.Current;
    try {
        // Each unit computes its own inputs, then its weights, training and scores.
        if (!BreakFlag && e.Evaluate) U.Work->EvaluateInputs(BreakFlag);
        if (!BreakFlag && e.Randomize) U.Work->Randomize();
        if (!BreakFlag) U.Work->Train(e.TrainSteps, BreakFlag);
        if (!BreakFlag) {
            // Scores go into the shared info_, so units score one at a time and not while a backup
            // is being saved.
            const std::lock_guard<std::mutex> cells(cells_);
            U.Work->Score(info_, U.Model, e.Step, e.Score);
        }
    } catch (...) {
        const std::lock_guard<std::mutex> lock(S.Mutex);
        if (!S.Error) S.Error = std::current_exception();
    }
    // Must be set before the unit enters Finished, because from then on the window thread works on
    // the entry.
    e.Interrupted = BreakFlag;
    const std::lock_guard<std::mutex> lock(S.Mutex);
    S.Finished.push_back(&U);
    S.Done.notify_one();
}

void TBackTestRun::RunSteps()
{
    const int parts = options_.Parts > 0 ? options_.Parts : ParallelPartsAvailable();
    runParts_ = parts;
    // There is no use for more workers than units: 8 parts and 3 models give 3 workers beside the
    // window thread. With a single part there are none, and Coordinate runs each step itself.
    const int workers = parts > 1 ? std::min(parts, static_cast<int>(units_.size())) : 0;
    // Units whose inputs are loaded again at every step may end the run at any step ("No inputs!"):
    // the later units then must not have gone on, so every step waits for all units' step before.
    const bool reloading = std::any_of(info_.Models.begin(), info_.Models.end(),
                                       [](const TBT_Model_Info& m) { return IsBuiltinNNModel(m); });
    Steps steps;
    RunParts(workers + 1, [&](int Part) {
        if (Part != 0) {
            // A part runs the prepared steps of any unit, one after the other.
            std::unique_lock<std::mutex> lock(steps.Mutex);
            ++steps.Started;
            for (;;) {
                steps.Work.wait(lock, [&] { return steps.Closing || !steps.Queue.empty(); });
                // Checked before the queue is read, so a part leaves at closing even if steps are
                // still queued.
                if (steps.Closing) return;
                Unit* u = steps.Queue.front();
                steps.Queue.pop_front();
                // The lock is released during the step so that other parts can take work and hand
                // it back.
                lock.unlock();
                RunStep(*u, steps);
                lock.lock();
            }
        }
        try {
            Coordinate(steps, reloading, workers > 0);
        } catch (...) {
            // An error on this side is stored and not thrown straight away, because the parts
            // would otherwise wait for Closing for ever.
            const std::lock_guard<std::mutex> lock(steps.Mutex);
            if (!steps.Error) steps.Error = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(steps.Mutex);
        steps.Closing = true;
        steps.Work.notify_all();
    });
    // Thrown only after RunParts has returned, when no part uses the shared Steps object any
    // longer.
    if (steps.Error) std::rethrow_exception(steps.Error);
}

// The window thread's side: a unit's next step is prepared as soon as its step before is taken back,
// so that each unit goes on at its own pace; the report and results are written in model order.
void TBackTestRun::Coordinate(Steps& S, bool Lockstep, bool SideBySide)
{
    // Counts the steps queued and not yet taken back. Only the window thread changes it, so it
    // needs no lock.
    int inFlight = 0;
    for (;;) {
        host_.Pump();
        // Read again on each pass, so a change of the delay takes effect during the run.
        const bool oneAtATime = host_.DelaySeconds() > 0;
        bool failed = false;
        {
            const std::lock_guard<std::mutex> lock(S.Mutex);
            failed = S.Error != nullptr;
        }
        // Each step prepared goes to the parts at once, while the window thread prepares the next.
        auto queue = [&](Unit& U) {
            // The run's parts shared out over the units running side by side (in model order), so that
            // the run keeps to its parts in all; one unit at a time has them all.
            std::vector<const Unit*> running;
            for (const auto& u : units_)
                if (!u->Finished) running.push_back(u.get());
            const bool together = SideBySide && !oneAtATime;
            // With 8 parts and 3 running units the shares are 3, 3 and 2.
            const std::vector<int> shares =
                BackTestPassParts(runParts_, together ? static_cast<int>(running.size()) : 1);
            // The unit is certain to be in the list, since Prepare returns true only for one that
            // is not finished, so the rank is a valid index.
            const auto rank = together ? std::find(running.begin(), running.end(), &U) - running.begin() : 0;
            U.Work->SetPassParts(shares[static_cast<std::size_t>(rank)], runParts_);
            const std::lock_guard<std::mutex> lock(S.Mutex);
            U.InFlight = true;
            U.Current = &U.Entries.back();
            ++inFlight;
            S.Queue.push_back(&U);
            S.Work.notify_one();
        };
        // In lockstep, or with a delay set, nothing new is prepared until every step in flight is
        // back. After a break or an error the passes go on just to collect those steps.
        if (!BreakFlag && !failed && (inFlight == 0 || !(Lockstep || oneAtATime))) {
            for (auto& u : units_) {
                if (u->Finished || u->InFlight) continue;
                if (BreakFlag) break;
                const bool ready = Prepare(*u);
                // Units after one without inputs do not go on (they are dropped below).
                if (ready && u->Model <= abortModel_) queue(*u);
                // With a delay, one step is queued per pass. The search starts at the first model
                // each time, so a model runs all its steps before the next one begins.
                if (oneAtATime && (ready || !u->Finished)) break;
            }
        }
        if (abortModel_ != std::numeric_limits<int>::max()) {
            // Units after the one without inputs drop what they have not written.
            for (auto& u : units_)
                if (u->Model > abortModel_ && !u->InFlight) {
                    u->Entries.clear();
                    Finish(*u);
                }
        }
        std::deque<Unit*> finished;
        if (inFlight > 0) {
            std::unique_lock<std::mutex> lock(S.Mutex);
            while (S.Finished.empty()) {
                if (!S.Queue.empty() && S.Started < inFlight) {
                    // Fewer parts have started than there are steps to run (the machine's threads
                    // are busy): the window thread runs the step itself.
                    Unit* u = S.Queue.front();
                    S.Queue.pop_front();
                    lock.unlock();
                    RunStep(*u, S);
                    lock.lock();
                    continue;
                }
                // Waking every 100 ms lets the host handle its events during long training. The
                // lock is released around Pump so that parts can still hand in their steps.
                if (S.Done.wait_for(lock, std::chrono::milliseconds(100)) == std::cv_status::timeout) {
                    lock.unlock();
                    host_.Pump();
                    lock.lock();
                }
            }
            // Takes all returned units at once, so the work on them below needs no lock.
            finished.swap(S.Finished);
        }
        for (Unit* u : finished) {
            u->InFlight = false;
            --inFlight;
            Entry& e = *u->Current;
            e.Done = true;
            // A skip that arrived during training takes effect here, after RunStep has written its
            // own value to Interrupted.
            if (u->SkipWhenDone) {
                e.Interrupted = true;
                Finish(*u);
            }
            if (u->Model > abortModel_) {
                u->Entries.clear();
                Finish(*u);
                continue;
            }
            // Fetched before the unit is prepared again, since the next step would move its LBC;
            // the file itself is written later by WriteEntry.
            if (reportOpen_) e.Picture = u->Work->Picture();
            if (oneAtATime) {
                host_.Pump();
                if (!BreakFlag) host_.Wait(host_.DelaySeconds() * 1000);
            }
        }
        // With 10 increments the last step is 10 and Next becomes 11. Finishing the unit here lets
        // Flush move on to the next model without another call of Prepare.
        for (auto& u : units_)
            if (u->Next > info_.IncrementLBCTimes) Finish(*u);
        host_.Pump();
        if (SkipFlag) {
            SkipFlag = false;
            for (auto& u : units_)
                if (!u->Finished) {
                    if (u->InFlight) {
                        u->SkipWhenDone = true;
                    } else if (!u->Entries.empty() && u->Entries.back().Step >= 0) {
                        u->Entries.back().Interrupted = true;
                    }
                    Finish(*u);
                    break;
                }
        }
        Flush();
        // The loop must not end while a part still holds a unit or the shared queues.
        if (inFlight > 0) continue;
        if (BreakFlag || failed) break;
        const bool allDone =
            std::all_of(units_.begin(), units_.end(), [](const auto& u) { return u->Finished; });
        if (allDone) break;
    }
}

// Start fills the state that the parts read, so it comes first. An exception still passes through
// EndRun, which saves the report and restores the settings, and is then thrown on to the caller.
void TBackTestRun::Run(bool Resume)
{
    resume_ = Resume;
    abortModel_ = std::numeric_limits<int>::max();
    Start(Resume);
    try {
        flushedWork_ = 0;
        RunSteps();
        // A break can leave units unfinished, and Flush would stop at the first of them; finishing
        // them all lets it write what every model has buffered.
        for (auto& u : units_)
            Finish(*u);
        Flush();
    } catch (...) {
        EndRun();
        throw;
    }
    EndRun();
}

// Failure to create the folder raises no exception here; the path is returned all the same, and
// the error shows when something is saved in it.
std::filesystem::path TBackTestHost::ReportsFolder()
{
    const std::filesystem::path folder = ProgramPath(ProgramFolder("Reports"));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

// Splits the parts as evenly as possible, the first shares taking the remainder: 8 parts over 3
// units give 3, 3, 2. Every unit gets at least one, so 2 parts over 4 units give four ones. A
// count of zero running units is treated as one.
std::vector<int> BackTestPassParts(int Parts, int Running)
{
    const int n = std::max(Running, 1);
    std::vector<int> shares(static_cast<std::size_t>(n), 1);
    if (Parts > n)
        for (int i = 0; i < n; ++i)
            shares[static_cast<std::size_t>(i)] = Parts / n + (i < Parts % n ? 1 : 0);
    return shares;
}

// Megabytes are counted as 1,000,000 bytes, so 512,000,000 bytes show as 512.000.
std::string BackTestStatusText(const std::string& Estimate, long long FreeBytes)
{
    return Estimate + "  Memory: " + FormatFloatText("%7.3f", FreeBytes / 1000000.0) + " Mb free";
}

// Does nothing when the best index names no model, as with a negative value. Models of the two
// named kinds are refused with a message before the host is asked to apply anything.
void ApplyBestBackTestModel(TBack_Testing_Info& Info, TBackTestHost& Host)
{
    if (Info.InputLBest < 0 || Info.InputLBest >= Info.ModelCount()) return;
    const TBT_Model_Info& model = Info.Models[static_cast<std::size_t>(Info.InputLBest)];
    if (model.Name == SpectralNNModelName || model.Name == AstroNNModelName) {
        Host.Message("This model can not be set in your Neural Network!", "");
        return;
    }
    // The success message depends on the host's answer; a refusal passes without a message from
    // here.
    if (Host.ApplyModel(model, Info.OutputLBest))
        Host.Message("The best model " + model.Name + " is set in your Neural Network!", "");
}

} // namespace qv
