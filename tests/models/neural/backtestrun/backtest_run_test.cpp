// The run over a scripted window: report and picture names, the step numbers across models,
// backups, resume, the ways a model or the run ends, and the same results for any number of parts.
#include "../backtest/backtest_fixture.hpp"
#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/random/random.hpp"
#include "models/neural/backtestrun/backtest_run.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <thread>

using namespace qv;

namespace {

// The knobs of one test. Units and host hold it by const reference, so it must outlive both, and
// what a test sets before the run is what they read. The -1 defaults match no step, so a knob left
// alone never fires.
struct Script
{
    int AxisCount = 200;
    int Lbc = 50;
    std::vector<int> FailingInputs;     // models whose inputs do not load
    bool NoEvents = false;              // and then the window has no input events
    // Counted from 1 over the units of the run, as Train raises the shared counter before it
    // compares: 7 is the seventh Train call, whichever model makes it.
    int BreakAtStep = -1;               // 'Break' pressed while this step (run-wide count) trains
    // The step here counts this unit's own Train calls from 0, unlike BreakAtStep. In a resumed
    // run it is therefore not the step's index in the scenario.
    std::pair<int, int> SkipAt{-1, -1}; // 'Skip' pressed while this (model, step) trains
    std::vector<int> WaveModels;        // models whose inputs hold a wave with a memory
    std::filesystem::path WatchFile;    // the step count when it first exists goes to FirstSeen
    // Mutable because the host, which holds the script as const, writes it while pumping. It is
    // written once, while still negative.
    mutable int FirstSeen = -1;
    const TBackTestRun* Run = nullptr;
    int Delay = 0;            // "Delay": one step at a time
    int TradeBarsAtStep = -1; // the options dialog sets 10 trade signal bars while this step trains
};

// A model made of one number. Its weight comes from the unit's own random stream and its score
// from that weight, the LBC and the regime, so a change in the order or number of draws shows in
// the stored results.
class ScriptUnit : public TBackTestUnit
{
public:
    ScriptUnit(const Script& S, int Model, std::uint32_t Seed, std::atomic<bool>* Break,
               std::atomic<bool>* Skip, std::atomic<int>* Trains)
        : s_(S), model_(Model), state_(Seed), lbc_(S.Lbc), break_(Break), skip_(Skip), trains_(Trains)
    {
    }
    void SetRegime(int Kind, int N, double) override { regime_ = Kind * 1000 + N; }
    TBackTestPlacementInput PlacementInput() override
    {
        TBackTestPlacementInput in;
        in.AxisCount = s_.AxisCount;
        in.LastBarIndex = s_.AxisCount - 20;
        in.Moment = [](int P) { return P * 1.0; };
        in.LocalHour = [](int P) { return P % 24 * 1.0; };
        in.FilterIntervals = {{0.0, 1e9}};
        // Placement draws from the same stream as Randomize and Train, so each random LBC also
        // shifts the weights that follow. The lambda holds this, so the input must not be used
        // after the unit is gone.
        in.Uniform = [this] { return RandomFrom(state_); };
        return in;
    }
    TBackTestStepRecord MoveLBC(int Position, int) override
    {
        // Kept for Score, Picture and EvaluateInputs, which work at the last position moved to.
        // Position 60 gives "bar 60", the moment 60.5, the close 160 and the interval "0 - 60";
        // the tests look for these in the report and the step arrays.
        lbc_ = Position;
        return {"bar " + std::to_string(Position), Position + 0.5, 100.0 + Position,
                "0 - " + std::to_string(Position)};
    }
    int LBCIndex() const override { return lbc_; }
    int LoadInputs(bool) override
    {
        for (int m : s_.FailingInputs)
            if (m == model_) return -1;
        return 0;
    }
    bool HasInputEvents() const override { return !s_.NoEvents; }
    bool NeedsEventRefresh() const override
    {
        return std::find(s_.WaveModels.begin(), s_.WaveModels.end(), model_) != s_.WaveModels.end();
    }
    // Each evaluation at the LBC it was made at, in the host's list of the model.
    void EvaluateInputs(const std::atomic<bool>&) override { Evaluated->push_back(lbc_); }
    // Points into the host's map, so the list can still be read after the unit is gone.
    std::vector<int>* Evaluated = nullptr;
    void SetPassParts(int Parts, int Shared) override { PassParts->push_back({Parts, Shared}); }
    std::vector<std::pair<int, int>>* PassParts = nullptr;
    void Randomize() override { weight_ = RandomFrom(state_); }
    void Train(int Steps, const std::atomic<bool>& Stop) override
    {
        // The counter is shared by units that may train on different threads; taking the result of
        // the atomic increment gives each call a number of its own.
        const int n = ++*trains_;
        if (n == s_.BreakAtStep) *break_ = true;
        if (n == s_.TradeBarsAtStep) NeuralSettings().TradeSignalBars = 10;
        // The step counter goes up whether or not the model matches, since the increment is part
        // of the pair being compared.
        if (std::pair{model_, steps_++} == s_.SkipAt) *skip_ = true;
        // One draw for each training step, moving the weight by a thousandth of the draw's
        // distance from 0.5. A raised Stop leaves the remaining draws unmade.
        for (int i = 0; i < Steps && !Stop; ++i)
            weight_ += 0.001 * (RandomFrom(state_) - 0.5);
    }
    void Score(TBack_Testing_Info& Info, int Model, int Step, TBackTestStepScore& Out) override
    {
        // A weight of 0.5 at bar 60 in regime 0 gives fmod(500 + 60, 100) = 60, and the second
        // part below gets 100 - 60 = 40. The LBC's share makes a step scored at a wrong position
        // visible.
        const double v = std::fmod(weight_ * 1000 + lbc_ + regime_, 100.0);
        Info.Values(Model, 0, 0, Step, 0) = {v, v};
        Info.Values(Model, 0, 1, Step, 0) = {100 - v, 100 - v};
        Out.Text = "<b>NN Model: score</b> = " + std::to_string(v);
        Out.Log = {"out NN r=0.500 OK"};
    }
    std::function<bool(const std::filesystem::path&)> Picture() override
    {
        // The bar is captured by value, so the picture may be written after the unit has moved on
        // to its next LBC and still names the bar it was taken at.
        return [bar = lbc_](const std::filesystem::path& File) {
            testsupport::WriteBytes(File, "jpeg of bar " + std::to_string(bar));
            return true;
        };
    }

private:
    const Script& s_;
    int model_;
    std::uint32_t state_;
    int lbc_;
    int regime_ = 0;
    double weight_ = 0;
    std::atomic<bool>* break_;
    std::atomic<bool>* skip_;
    std::atomic<int>* trains_;
    int steps_ = 0;
};

// Records what the run asks of its window as a list of texts in order, and hands the units their
// shared flags and counters. The tests read the order of events from Calls.
class ScriptHost : public TBackTestHost
{
public:
    explicit ScriptHost(const Script& S, const std::filesystem::path& Folder) : s_(S), folder_(Folder) {}
    std::unique_ptr<TBackTestUnit> CreateUnit(int Model, std::uint32_t Seed) override
    {
        // The flag pointers are copied into the unit here, so Break and Skip have to be set before
        // the first unit is created.
        auto unit = std::make_unique<ScriptUnit>(s_, Model, Seed, Break, Skip, &trains_);
        // The index operator makes the model's entry even if the unit never evaluates anything,
        // which is why a model with failed inputs shows up with an empty list. Map entries do not
        // move when others are added, so the pointer stays good.
        unit->Evaluated = &Evaluated[Model];
        unit->PassParts = &PassParts[Model];
        return unit;
    }
    // Each model's steps' parts of their passes and the run's parts.
    std::map<int, std::vector<std::pair<int, int>>> PassParts;
    int DelaySeconds() const override { return s_.Delay; }
    std::map<int, std::vector<int>> Evaluated; // each model's evaluations of its inputs
    void Begin(const TBack_Testing_Info&) override { Calls.push_back("begin"); }
    void Pump() override
    {
        // Polled on each pump. Only the first sighting is kept, as later backups would otherwise
        // overwrite the step count; an empty WatchFile turns the polling off.
        if (s_.FirstSeen < 0 && !s_.WatchFile.empty() && std::filesystem::exists(s_.WatchFile))
            s_.FirstSeen = s_.Run->StepCounter();
    }
    void End(const TBack_Testing_Info&) override { Calls.push_back("end"); }
    void SetProgressBar(bool Visible, int Position) override
    {
        BarVisible = Visible;
        BarPosition = Position;
    }
    void HistoryLine(const std::string& Line) override { History.push_back(Line); }
    void Message(const std::string& Text, const std::string& Caption) override
    {
        Calls.push_back("message " + Caption + ": " + Text);
    }
    void ClosingDisplay(TBack_Testing_Info&) override { Calls.push_back("viewer"); }
    bool ApplyModel(const TBT_Model_Info& Model, int) override
    {
        Calls.push_back("apply " + Model.Name);
        return true;
    }
    std::filesystem::path ReportsFolder() override { return folder_; }
    int Trains() const { return trains_; }

    std::atomic<bool>* Break = nullptr;
    std::atomic<bool>* Skip = nullptr;
    std::vector<std::string> Calls, History;
    // The two starting values differ from what the tests expect, true against a hidden bar and -1
    // against 100, so a run that never calls SetProgressBar fails them.
    bool BarVisible = true;
    int BarPosition = -1;

private:
    const Script& s_;
    std::filesystem::path folder_;
    // Belongs to the host, so a new host for each run starts counting from zero.
    std::atomic<int> trains_{0};
};

// Builds a scenario of Models models with S + 1 steps each, as step 0 stands at the base: 3 models
// and S = 4 make 15 steps. The output is added to the caller's history, which must live as long as
// the scenario is used.
TBack_Testing_Info Scenario(bttest::History& History, int Models, int S)
{
    TBack_Testing_Info info;
    for (int m = 0; m < Models; ++m) {
        TBT_Model_Info model = bttest::Model(CurrentModelName, 4);
        model.Name = "Current Model@" + std::to_string(m);
        // Lengths of 200, 250, 300 and so on keep the models from being copies of one another.
        model.TrainLength = 200 + 50 * m;
        info.Models.push_back(model);
    }
    History.AddOutput(info, "out");
    info.Criteria = {bttest::Criterion(0, 5)};
    info.IncrementLBCTimes = S;
    info.IncrementShift = 10;
    // With 0 the LBCs go in even shifts from the script's base of 50: 50, 60, 70. Tests that want
    // random positions set 2.
    info.NormalizeLBC = 0;
    info.Randomize = true;
    info.CreatePictures = 1;
    return info;
}

// Everything one run needs, in an order that matters: history stands before info, which is built
// from it, and run comes after the host it refers to, so it is destroyed first.
struct Runner
{
    testsupport::ScratchFolder folder;
    Script script;
    bttest::History history;
    TBack_Testing_Info info;
    TBackTestRunOptions options;
    std::unique_ptr<ScriptHost> host;
    std::unique_ptr<TBackTestRun> run;
    Runner(int Models, int S) : info(Scenario(history, Models, S))
    {
        // Blanks and parentheses do not reach the file names: this one becomes myreport1.htm, with
        // pictures myreport1_1.jpg and on.
        options.ReportName = "my report (1)";
        options.BackupName = "backup_x";
    }
    // Makes a new host and a new run over the same info. A second call thus starts with fresh
    // counters and call lists but with the marks of the first, which is what a resume works from.
    void Go(bool Resume = false)
    {
        // The same seed before each run, or two runs could not be compared byte for byte.
        SetRandSeed(12345);
        host = std::make_unique<ScriptHost>(script, folder.path());
        run = std::make_unique<TBackTestRun>(info, *host, options);
        // The flags belong to the run, so they can be linked only once it exists, and they must be
        // linked before Run, where the units pick them up.
        host->Break = &run->BreakFlag;
        host->Skip = &run->SkipFlag;
        script.Run = run.get();
        run->Run(Resume);
    }
    std::string Report() const { return testsupport::ReadBytes(folder / "myreport1.htm"); }
};

int Count(const std::string& Text, const std::string& Part)
{
    int n = 0;
    // Searching on from the next character counts overlapping hits too: "aa" is found twice in
    // "aaa".
    for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(BackTestRun, ReportPicturesAndStepNumbersAcrossModels)
{
    Runner r(3, 4); // 15 steps
    r.Go();
    EXPECT_EQ(r.run->StepCounter(), 15);
    EXPECT_EQ(r.info.ReportFileName, (r.folder / "myreport1.htm").string());
    const std::string report = r.Report();
    EXPECT_EQ(Count(report, "<img border=\"0\" src=\"myreport1_"), 15);
    // Picture numbers run on across models. With five steps each, models 0 and 1 take 1 to 10 and
    // model 2 starts at 11.
    EXPECT_NE(report.find("src=\"myreport1_12.jpg\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(r.folder / "myreport1_1.jpg"));
    // Step 12 is model 2's step 1: the LBC at 50 + 10.
    EXPECT_EQ(testsupport::ReadBytes(r.folder / "myreport1_12.jpg"), "jpeg of bar 60");
    EXPECT_EQ(Count(report, "Model : current model@"), 3);
    // The last of five steps stands at 50 + 4 x 10 = 90, and the interval's text is the one
    // MoveLBC returned.
    EXPECT_NE(report.find("<b>Training Interval:</b> 0 - 90</font>"), std::string::npos);
    EXPECT_NE(report.find("LBC : bar 90"), std::string::npos);
    for (int m = 0; m < 3; ++m)
        for (int s = 0; s <= 4; ++s)
            EXPECT_EQ(r.info.Marks(m, 0, 0, s, 0), 1);
    // Step 2 is at 50 + 2 x 10 = 70, and the unit's close there is 100 + 70.
    EXPECT_EQ(r.info.StepTexts[2], "bar 70");
    EXPECT_EQ(r.info.StepCloses[2], 170.0);
    EXPECT_TRUE(r.host->BarVisible);
    EXPECT_EQ(r.host->BarPosition, 100);
    // The end: viewer, best model applied, the window given back.
    const std::vector<std::string> tail(r.host->Calls.end() - 4, r.host->Calls.end());
    EXPECT_EQ(tail[0], "viewer");
    EXPECT_EQ(tail[1].substr(0, 6), "apply ");
    EXPECT_EQ(tail[2].substr(0, 21), "message : The best mo");
    EXPECT_EQ(tail[3], "end");
}

TEST(BackTestRun, OneStepAtTheBaseWithoutTheProgressBar)
{
    // No increments still leave the step at the base, one for each of the two models.
    Runner r(2, 0);
    r.Go();
    EXPECT_EQ(r.run->StepCounter(), 2);
    EXPECT_FALSE(r.host->BarVisible);
    EXPECT_EQ(r.info.StepTexts[0], "bar 50");
}

TEST(BackTestRun, BackupsEveryNStepsAfterTheTenth)
{
    // The pairs give the interval and the step count when the file first exists. With 5, the
    // multiples 5 and 10 come too early and 15 is the first; with 0 no file is written and
    // FirstSeen stays at -1.
    for (const auto& [every, firstSeen] : {std::pair{1, 11}, std::pair{5, 15}, std::pair{0, -1}}) {
        SCOPED_TRACE(every);
        Runner r(4, 4); // 20 steps
        r.options.SaveAfter = every;
        r.script.WatchFile = r.folder / "backup_x.bt_result";
        r.Go();
        EXPECT_EQ(r.script.FirstSeen, firstSeen);
        if (every == 0) continue;
        TBack_Testing_Info back;
        std::string message;
        ASSERT_TRUE(back.LoadFromFile(r.script.WatchFile.string(), r.history.Series(), r.history.Count(),
                                      true, message))
            << message;
        int done = 0;
        // A done step has the mark 1, so the sum over the loaded backup is the number of steps it
        // holds. Step 20 is a multiple of both 1 and 5.
        for (int m = 0; m < 4; ++m)
            for (int s = 0; s <= 4; ++s)
                done += back.Marks(m, 0, 0, s, 0);
        EXPECT_EQ(done, 20); // the last backup comes with step 20
    }
}

TEST(BackTestRun, ResumeSkipsTheDoneSteps)
{
    Runner r(2, 3);
    r.Go();
    const int trained = r.host->Trains();
    EXPECT_EQ(trained, 8);
    r.Go(true);
    // The new host counts from zero, so 0 means that no marked step was trained again. The viewer
    // and the best model still come, as at the end of a full run.
    EXPECT_EQ(r.host->Trains(), 0);
    EXPECT_EQ(r.run->StepCounter(), 0);
    EXPECT_EQ(std::count(r.host->Calls.begin(), r.host->Calls.end(), "viewer"), 1);
    EXPECT_NE(std::find_if(r.host->Calls.begin(), r.host->Calls.end(),
                           [](const std::string& c) { return c.rfind("apply ", 0) == 0; }),
              r.host->Calls.end());
    // Half done: only the rest runs, numbered from 1 again.
    r.info.Marks(1, 0, 0, 2, 0) = 0;
    r.info.Marks(1, 0, 0, 3, 0) = 0;
    r.Go(true);
    EXPECT_EQ(r.host->Trains(), 2);
    EXPECT_EQ(r.run->StepCounter(), 2);
}

TEST(BackTestRun, FailedInputsEndTheModelOrTheRun)
{
    {
        Runner r(3, 2);
        r.script.FailingInputs = {1};
        r.Go();
        // Two models with three steps each; the failed model costs no training and keeps empty
        // results.
        EXPECT_EQ(r.host->Trains(), 6); // models 0 and 2
        EXPECT_NE(r.Report().find("<br>Model: current model@1 skipped<br>"), std::string::npos);
        EXPECT_EQ(r.info.Marks(1, 0, 0, 0, 0), 0);
        EXPECT_EQ(r.info.Values(1, 0, 0, 0, 0).first, EmptyValue);
    }
    {
        Runner r(3, 2);
        r.script.FailingInputs = {1};
        r.script.NoEvents = true;
        r.Go();
        // Model 0 reports no events as well and still trains its three steps, so the answer counts
        // only once a load has failed. Then the whole run ends and model 2 is never trained.
        EXPECT_EQ(r.host->Trains(), 3);
        EXPECT_NE(std::find(r.host->Calls.begin(), r.host->Calls.end(),
                            "message Quorvane: No inputs! You need to define the model"),
                  r.host->Calls.end());
        EXPECT_EQ(r.host->Calls.back(), "end");
    }
}

TEST(BackTestRun, InputsOfAModelFromAFileAreEvaluatedOnceAWaveWithAMemoryEveryStep)
{
    Runner r(3, 3);
    r.script.WaveModels = {1};
    r.script.FailingInputs = {2};
    r.Go();
    // Three entries although model 2 never evaluates: each comes from creating the unit.
    ASSERT_EQ(r.host->Evaluated.size(), 3u);
    EXPECT_EQ(r.host->Evaluated[0], (std::vector<int>{50}));
    EXPECT_EQ(r.host->Evaluated[1], (std::vector<int>{50, 60, 70, 80}));
    EXPECT_TRUE(r.host->Evaluated[2].empty()) << "inputs that did not load are not evaluated";
}

TEST(BackTestRun, OutOfRangeEndsTheModelAndTheNextStartsAtTheBase)
{
    Runner r(2, 20); // 50 + 10 x 15 = 200 is past the axis
    r.Go();
    // Steps 0 to 14 reach bars 50 to 190. Step 15 falls on 200 and ends the model without a mark,
    // yet it takes a number, so each model uses 16 and model 1 begins at 17.
    EXPECT_EQ(r.run->StepCounter(), 2 * 16);
    EXPECT_EQ(r.info.Marks(1, 0, 0, 0, 0), 1);
    EXPECT_EQ(r.info.Marks(1, 0, 0, 14, 0), 1);
    EXPECT_EQ(r.info.Marks(1, 0, 0, 15, 0), 0);
    EXPECT_NE(r.Report().find("src=\"myreport1_17.jpg\""), std::string::npos);
    EXPECT_EQ(testsupport::ReadBytes(r.folder / "myreport1_17.jpg"), "jpeg of bar 50");
}

TEST(BackTestRun, BreakEndsTheRunWithoutMarkingTheStep)
{
    Runner r(3, 4);
    r.options.Parts = 1;
    r.script.BreakAtStep = 7;
    r.Go();
    int done = 0;
    for (int m = 0; m < 3; ++m)
        for (int s = 0; s <= 4; ++s)
            done += r.info.Marks(m, 0, 0, s, 0);
    // The break comes during the seventh training, so at most six steps can be marked.
    EXPECT_LT(done, 7);
    EXPECT_EQ(r.host->Calls.back(), "end");
    EXPECT_NE(r.Report().find("Report created: "), std::string::npos);
}

// 'Skip' ends the first model still running once its step is back, that step not done, whether the
// later models run beside it or after it; they still run every step.
TEST(BackTestRun, SkipEndsTheFirstRunningModelAfterItsStep)
{
    for (const int parts : {1, 8}) {
        SCOPED_TRACE(parts);
        Runner r(3, 3);
        r.options.Parts = parts;
        r.script.SkipAt = {0, 1};
        r.Go();
        EXPECT_EQ(r.info.Marks(0, 0, 0, 0, 0), 1);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(r.info.Marks(0, 0, 0, s, 0), 0) << s;
        for (int m = 1; m < 3; ++m)
            for (int s = 0; s <= 3; ++s)
                EXPECT_EQ(r.info.Marks(m, 0, 0, s, 0), 1) << m << " " << s;
        // Model 0 trains steps 0 and 1, the second without a mark, and the other two models train
        // four steps each.
        EXPECT_EQ(r.host->Trains(), 2 + 2 * 4);
    }
}

TEST(BackTestRun, SameResultsForAnyNumberOfParts)
{
    // Results come back through the references because ASSERT_TRUE returns without a value, which
    // only a void function allows.
    auto run = [](int Parts, std::string& Bytes, std::string& Report, TBTCellIndex& Best) {
        Runner r(3, 5);
        r.info.NormalizeLBC = 2; // random positions from each unit's stream
        r.options.Parts = Parts;
        r.Go();
        std::string message;
        ASSERT_TRUE(r.info.SaveToFile((r.folder / "s.bt").string(), true, message)) << message;
        Bytes = testsupport::ReadBytes(r.folder / "s.bt_dat");
        Report = r.Report();
        // The comparison stops before the last rule, so the report's footer is left out of it.
        const std::size_t footer = Report.rfind("<hr><br><br>");
        Report = Report.substr(0, footer);
        Best = {r.info.InputLBest, r.info.OutputLBest, r.info.NNBBBest, r.info.CriteriaBest};
    };
    std::string bytes1, bytes8, report1, report8;
    TBTCellIndex best1, best8;
    run(1, bytes1, report1, best1);
    run(8, bytes8, report8, best8);
    // Two empty files would also be equal; this check and the one on the best model keep the
    // comparison from passing on nothing.
    EXPECT_FALSE(bytes1.empty());
    EXPECT_EQ(bytes1, bytes8);
    EXPECT_EQ(report1, report8);
    EXPECT_EQ(best1, best8);
    EXPECT_NE(best1.Model, -1);
}

// The random LBCs end the trade signals' bars before the last bar: a run keeps its scenario's
// number of them to its end, whatever the program's setting becomes meanwhile.
TEST(BackTestRun, ARunKeepsTheTradeSignalBarsItStartedWith)
{
    // The script really writes 10 into the program's setting while a step trains, hence the guard
    // around the test.
    testsupport::SettingGuard<std::int32_t> bars(NeuralSettings().TradeSignalBars);
    auto run = [](int ChangeAt, std::int32_t ScenarioBars) {
        Runner r(1, 6);
        r.info.NormalizeLBC = 2;
        // This criterion brings the trade signals' bars into the placement. The values read below
        // belong to criterion 0, whose score depends on the LBC, so they tell whether the
        // positions moved.
        r.info.Criteria.push_back(bttest::Criterion(7, 3));
        r.info.GeneralOptions.TradeSignalBars = ScenarioBars;
        r.options.Parts = 1;
        r.script.TradeBarsAtStep = ChangeAt;
        r.Go();
        std::vector<double> values;
        for (int step = 0; step <= 6; ++step)
            values.push_back(r.info.Values(0, 0, 0, step, 0).first);
        return values;
    };
    // The reference run comes first, before a script has changed the program's setting.
    const std::vector<double> plain = run(-1, 100);
    EXPECT_EQ(run(2, 100), plain);
    EXPECT_NE(run(-1, 10), plain) << "the scenario's own number places the LBCs";
}

TEST(BackTestRun, PassPartsShareTheRunsPartsOutOverTheUnitsSideBySide)
{
    struct Case
    {
        int Parts, Running;
        std::vector<int> Shares;
    };
    // Parts are divided evenly and the remainder goes to the first units, one each: 8 over 3 gives
    // 3, 3, 2. No unit gets less than one, so 2 over 4 adds up to more than the run has, and with
    // no unit running the whole stays in one share.
    const Case cases[] = {
        {8, 4, {2, 2, 2, 2}}, {8, 3, {3, 3, 2}}, {6, 4, {2, 2, 1, 1}}, {15, 1, {15}},
        {2, 4, {1, 1, 1, 1}}, {1, 3, {1, 1, 1}}, {4, 0, {4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackTestPassParts(c.Parts, c.Running), c.Shares) << c.Parts << " parts, " << c.Running;
}

TEST(BackTestRun, EachStepGetsItsUnitsShareOfTheRunsParts)
{
    using Steps = std::vector<std::pair<int, int>>;
    {
        Runner r(3, 2);
        r.options.Parts = 1;
        r.Go();
        // Round brackets make three copies of the pair {1, 1}, one for each step.
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(r.host->PassParts[m], Steps(3, {1, 1})) << "model " << m;
    }
    {
        // A model skipped at its first step leaves the others its parts: the first model's first step
        // goes before the skip is known; a unit whose step comes when the other has ended takes all.
        Runner r(3, 2);
        r.options.Parts = 8;
        r.script.FailingInputs = {1};
        r.Go();
        EXPECT_TRUE(r.host->PassParts[1].empty());
        for (int m : {0, 2}) {
            const Steps& steps = r.host->PassParts[m];
            ASSERT_EQ(steps.size(), 3u);
            // Eight parts over three models give the first one 3. With model 1 out, two are left
            // and each gets 4.
            EXPECT_EQ(steps[0], std::pair(m == 0 ? 3 : 4, 8));
            // Which of the two comes depends on timing: 4 while the other model still runs, 8 once
            // it has ended.
            for (std::size_t s = 1; s < steps.size(); ++s)
                EXPECT_TRUE(steps[s] == std::pair(4, 8) || steps[s] == std::pair(8, 8)) << steps[s].first;
        }
    }
    {
        // One step at a time: all parts to it.
        Runner r(2, 1);
        r.options.Parts = 8;
        r.script.Delay = 1;
        r.Go();
        EXPECT_EQ(r.host->PassParts[0], Steps(2, {8, 8}));
        EXPECT_EQ(r.host->PassParts[1], Steps(2, {8, 8}));
    }
    {
        // Models going step by step together (inputs loaded at every step): the first one ends after
        // two steps, the others then take its parts.
        Runner r(3, 3);
        for (TBT_Model_Info& m : r.info.Models)
            m.Name = SpectralNNModelName;
        r.options.Parts = 8;
        r.Go();
        // Marks the last two steps of model 0 as done and the rest as open, so the resumed run has
        // a model that ends after two steps while the others go on for four.
        for (int m = 0; m < 3; ++m)
            for (int s = 0; s <= 3; ++s)
                r.info.Marks(m, 0, 0, s, 0) = m == 0 && s >= 2 ? 1 : 0;
        r.host->PassParts.clear();
        r.Go(true);
        // Three models share 8 as 3, 3, 2 for two steps; after that the two left get 4 each.
        EXPECT_EQ(r.host->PassParts[0], (Steps{{3, 8}, {3, 8}}));
        EXPECT_EQ(r.host->PassParts[1], (Steps{{3, 8}, {3, 8}, {4, 8}, {4, 8}}));
        EXPECT_EQ(r.host->PassParts[2], (Steps{{2, 8}, {2, 8}, {4, 8}, {4, 8}}));
    }
}

// A run started while every thread of the machine is busy elsewhere: the window thread runs the
// steps itself, with the results of a run of one part.
TEST(BackTestRun, StepsRunWhenNoThreadIsFree)
{
    auto bytes = [](Runner& r) {
        std::string message;
        EXPECT_TRUE(r.info.SaveToFile((r.folder / "s.bt").string(), true, message)) << message;
        return testsupport::ReadBytes(r.folder / "s.bt_dat");
    };
    Runner alone(3, 3);
    alone.options.Parts = 1;
    alone.Go();
    Runner busy(3, 3);
    busy.options.Parts = 8;
    std::atomic<bool> over{false};
    // Part 0 makes the run while the other parts spin until it is over, so the run finds no thread
    // to help it. The flag has to be atomic, as the waiting threads read it while part 0 sets it.
    RunParts(ParallelPartsAvailable(), [&](int Part) {
        if (Part == 0) {
            busy.Go();
            over = true;
            return;
        }
        while (!over)
            std::this_thread::yield();
    });
    EXPECT_EQ(busy.run->StepCounter(), 12);
    EXPECT_EQ(bytes(busy), bytes(alone));
}

TEST(BackTestRun, AutoBreakCountsSignedScoresBySignAndPercentsAgainst50)
{
    bttest::History history;
    TBack_Testing_Info info = Scenario(history, 1, 3);
    info.Criteria = {bttest::Criterion(1, 1), bttest::Criterion(4, 5)};
    // The result arrays must exist before Values can be written below.
    info.AllocateResults();
    info.AutoBreak = true;
    // Exactly the number of steps filled in, so the sample is just large enough to be judged.
    info.AutoBreakMinSampleSize = 4;
    const double next[] = {10, 10, 100, -10}; // both fell counts as right: 75 %
    const double share[] = {60, 40, 40, 40};  // 25 %
    for (int s = 0; s <= 3; ++s) {
        info.Values(0, 0, 0, s, 0).first = next[s];
        info.Values(0, 0, 0, s, 1).first = share[s];
    }
    // One criterion at 75 % is enough to keep the model, although the other has only 25 %. Below,
    // the first drops to two of four, neither is above 50 %, and the model is given up.
    EXPECT_FALSE(info.AutoBreakHit(0));
    info.Values(0, 0, 0, 1, 0).first = -100; // now 50 %: given up
    EXPECT_TRUE(info.AutoBreakHit(0));
}
