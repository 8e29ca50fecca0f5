#pragma once
// The back-testing unit of a neural-net window: a panel model of its own over the window's price
// history (its own LBC, inputs, net, outputs and lines) and a random stream of its own, which is the
// thread's generator state while the unit works. Training runs on targets computed from the bars up
// to the step's LBC (the later bars empty, as the history's copy shows them); scoring reads the
// targets of the full history. The loaded history is only read.
#include "models/neural/backtestrun/backtest_run.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class TFindDynamic;
class TPredictorProfile;
class TTime_Set;

// The inputs' values of the units of a run whose inputs are the same events over the same stretch
// of the time axis (a scenario's definitions of one model file, or of the window's model, differ
// only in their training), evaluated once for all of them: the values of one evaluation are those of
// every other, and every unit reads that one table of values (none changes it: the inputs' storage
// is copied only when written). Units whose inputs hold a wave with a memory (counted from their own
// LBC) compute their own. Safe for the units' parts at once.
class TNNSharedInputs
{
public:
    TNNSharedInputs();
    ~TNNSharedInputs();
    // Gives Panel (its inputs loaded, not computed) the values of its inputs over [First, Last], as
    // CalculateEvents would, and true. The first unit to come evaluates them, input group by input
    // group, in Settings' parts; a unit that comes meanwhile evaluates groups still left on its own
    // thread (the first unit's evaluation then gives up a part, so that the parts in all stay as
    // many), and each waits for the rest. False when the evaluation was stopped (Stop) or failed in
    // another unit: the caller then computes its own.
    bool Calculate(TNNPanelModel& Panel, int First, int Last, const TNNEventSource& Source,
                   const TNNPanelSettings& Settings, const std::atomic<bool>* Stop);

private:
    struct Entry;
    class Lock;
    std::unique_ptr<Lock> lock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* Find(const TNNPanelModel& Panel, int First, int Last) const;
};

// What every unit of a run takes from the window.
struct TNNBackTestSetup
{
    TFindDynamic* Series = nullptr;
    const TPredictorProfile* Profile = nullptr; // the window's LBC
    const TNNPanelModel* Window = nullptr;      // its input events and LBC filter intervals
    const TBack_Testing_Info* Info = nullptr;
    TNNEventSource Events;
    TNNPanelSettings Settings;
    TNNTrainingRun Training; // the window's training controls
    TNNPanelModel::TModelBuilders Builders;
    bool StrictlyStyle = true;     // "Strictly Style (recalculate indicators)"
    bool FastCalculations = false; // "Fast Calculations (for Astro NN Model)"
    int TradeBars = 100;           // the bars after the LBC that trade signals need (the run's, at its start)
    int LeftMargin = 0, RightMargin = 0; // the run dialog's margins of the pictures (bars)
    int ValidateBars = 0;
    double MinR = 0.0;
    // One a run (the host makes it with the run's setup); none: every unit computes its own inputs.
    std::shared_ptr<TNNSharedInputs> SharedInputs;
    // The step's chart (the unit's panel, its trade marks) as what saves it; none: no pictures.
    std::function<std::function<bool(const std::filesystem::path&)>(const TNNPanelModel& Panel,
                                                                    const TOrvuDoubleAndDoubleList& Marks)>
        Picture;
};

// The placement's view of a panel's time axis: its price bars' local hours, its LBC filter
// intervals and, for the LBC modes 1 and 3, the first output's own indicator (the relative price
// oscillator of the close when it forecasts no indicator). BaseIndex is the panel's LBC index.
TBackTestPlacementInput PanelPlacementInput(const TNNPanelModel& Panel, const TBack_Testing_Info& Info,
                                            std::function<double()> Uniform);

// A copy of the history whose bars after LastBar are empty (every slot and derived value).
std::unique_ptr<TTime_Set> HistoryUpToBar(const TTime_Set& History, int LastBar);
// The same into Copy: a copy of History made by it before (for any bar) is written again in place,
// without a new table of bars; anything else is replaced by a new copy.
void HistoryUpToBar(const TTime_Set& History, int LastBar, std::unique_ptr<TTime_Set>& Copy);

class TNNBackTestUnit : public TBackTestUnit
{
public:
    TNNBackTestUnit(const TNNBackTestSetup& Setup, int Model, std::uint32_t Seed);
    ~TNNBackTestUnit() override;

    void SetRegime(int Kind, int N, double Memory) override;
    TBackTestPlacementInput PlacementInput() override;
    TBackTestStepRecord MoveLBC(int Position, int FirstTrainingBar) override;
    int LBCIndex() const override;
    int LoadInputs(bool Debug) override;
    bool HasInputEvents() const override;
    bool NeedsEventRefresh() const override;
    void SetPassParts(int Parts, int Shared) override
    {
        passParts_ = Parts;
        sharedParts_ = Shared;
    }
    void EvaluateInputs(const std::atomic<bool>& Stop) override;
    void Randomize() override;
    void Train(int Steps, const std::atomic<bool>& Stop) override;
    void Score(TBack_Testing_Info& Info, int Model, int Step, TBackTestStepScore& Score) override;
    std::function<bool(const std::filesystem::path& File)> Picture() override;

    const TNNPanelModel& Panel() const { return *panel_; }

private:
    class Services;
    // Swaps the unit's stream in as the thread's generator state for the guard's life.
    class Stream;
    const TNNBackTestSetup& setup_;
    int model_;
    std::uint32_t state_;
    std::unique_ptr<TPredictorProfile> profile_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<TNNPanelModel> panel_;
    // The training's history up to the LBC and its targets, kept from step to step and built again.
    std::unique_ptr<TTime_Set> upToLBC_;
    std::vector<std::unique_ptr<TStockEventStruct>> targetsUpToLBC_;
    std::vector<TOutputDefinition> definitions_;
    TOrvuDoubleAndDoubleList marks_;
    int lbc_ = 0;
    // The parts of the unit's evaluations of its inputs (0: the window's), and of one that other units
    // wait for. The passes of a step (its recalculations and scoring, over the bars around the LBC)
    // run in one part: in parts they took longer, the handing over costing more than it saved.
    int passParts_ = 0;
    int sharedParts_ = 0;
    void CalculateEvents();
    // The window's settings with Parts parts of the unit's passes (0: the window's own).
    TNNPanelSettings PassSettings(int Parts) const;
    TNNPanelSettings StepSettings() const { return PassSettings(1); }
    std::string PositionText(int Position) const;
};

} // namespace qv
