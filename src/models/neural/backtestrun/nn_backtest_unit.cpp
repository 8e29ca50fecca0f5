// The neural-net window's back-testing unit.
#include "models/neural/backtestrun/nn_backtest_unit.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/random/random.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/event_equality.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "prices/events/price_events.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace qv {

// Stops the unit's training when the run's 'Break' is pressed; nothing else reaches the window.
class TNNBackTestUnit::Services : public TNNPanelServices
{
public:
    // Both pointers may be null, and Pump then does nothing. Stop is set for the length of one
    // evaluation or training pass, not for the unit's life.
    TNNPanelModel* Panel = nullptr;
    const std::atomic<bool>* Stop = nullptr;
    void Pump() override
    {
        // The flag is raised here but not lowered; EvaluateInputs and Train clear BackTestStop
        // themselves before they start a pass.
        if (Stop != nullptr && *Stop && Panel != nullptr) Panel->BackTestStop = true;
    }
};

// Lends the random generator to one unit for a scope: the constructor saves the current seed and
// installs the unit's, the destructor keeps the advanced seed in the unit and puts the saved one
// back. A unit's draws thus continue its own sequence from method to method. Draws made directly
// from the same state while a Stream lives would be lost, because the destructor overwrites it.
class TNNBackTestUnit::Stream
{
public:
    explicit Stream(std::uint32_t& State) : state_(State), saved_(RandSeed()) { SetRandSeed(State); }
    ~Stream()
    {
        // The advanced seed has to be read before the saved one is restored, or the unit would
        // repeat the same draws in its next method.
        state_ = RandSeed();
        SetRandSeed(saved_);
    }
    // A copy would write the state back and restore the seed a second time.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

private:
    std::uint32_t& state_;
    std::uint32_t saved_;
};

namespace {

// The price source of a unit's inputs while they hold a wave event with a memory: it places the
// wave's reference at the last bar before the step's LBC (the window's evaluation gives none, and
// the memory then has nothing to count from) and numbers the bars by the time axis, whose entries
// after the last price bar go on counting. It answers no price condition.
class TLBCWaveReference : public TPrice_Ev_Abstract
{
public:
    TLBCWaveReference(const TTime_Set& History, int Bar, int Reference) : history_(History)
    {
        // There is no upper limit here, because positions after the last price bar keep their
        // count; the reference below must be a bar of the history.
        BarNumber = Bar >= 1 ? Bar : -1;
        ReferenceBar = Reference >= 1 && Reference <= History.Count() ? Reference : -1;
    }
    int FirstIndex() const override { return 1; }
    int LastIndex() const override { return history_.Count(); }
    void Prepare(const WorkMonitor*) override {}
    void PrepareBins(const TPrice_Ev_Calculate_Info&) override {}
    bool TestValueKind(int, int, long double&, const TChangeCondition&, int) const override { return false; }
    bool SignChange(int, int) const override { return false; }
    bool TestRangeToClose(int, const TChangeCondition&, long double&) const override { return false; }
    bool TestBodyToRange(int, const TChangeCondition&, long double&) const override { return false; }
    bool TestOpenInRange(int, const TChangeCondition&, long double&) const override { return false; }
    double BarShapeValue(const TPriceEventDef&, int) const override { return EmptyValue; }
    int IndexInDay(int) const override { return 0; }
    double BarMoment(int Bar) const override
    {
        // Numbered positions past the last price bar have no moment in the history, so they give
        // the empty value.
        return Bar >= 1 && Bar <= history_.Count() ? history_.Bar(Bar)->Time : EmptyValue;
    }

private:
    // Held by reference: the history must outlive this object, which CalculateEvents builds anew
    // for each context.
    const TTime_Set& history_;
};

} // namespace

// ----- the values shared between the units -----

struct TNNSharedInputs::Entry
{
    // The events, range and axis length together are the key by which Find recognises an
    // evaluation that another unit can take.
    std::vector<TEvListItem> Events;
    int First = 0, Last = 0, Axis = 0;
    int Groups = 0;                     // the groups of inputs the evaluation is split into
    std::atomic<int> Next{0};           // the next group to evaluate
    std::atomic<int> Joined{0};         // threads of the units that came while the first evaluated
    // Changed and read under the mutex, unlike the atomic counters above, because the waiting
    // units sleep on it.
    int Done = 0;                       // groups evaluated
    std::atomic<bool> Withdrawn{false}; // stopped or failed: each unit computes its own
    // Per input: its values and details at every axis index, as the unit that evaluated it stored them.
    std::vector<std::unique_ptr<TSimpleInputSSearch>> Inputs;
};

// One mutex guards the list of entries and the results stored in them. Changed is signalled when
// the last group of an entry is done or when the entry is withdrawn.
class TNNSharedInputs::Lock
{
public:
    std::mutex Mutex;
    std::condition_variable Changed;
};

TNNSharedInputs::TNNSharedInputs() : lock_(std::make_unique<Lock>()) {}
// Defined here, where Entry and Lock are complete types, as their unique_ptr members need for
// deletion.
TNNSharedInputs::~TNNSharedInputs() = default;

namespace {

// Compares the lists item by item in order, with exact equality of the numbers: the same events in
// another order count as different, since the values are stored by input index.
bool SameItems(const std::vector<TEvListItem>& A, const TEvList& B)
{
    if (static_cast<int>(A.size()) != B.Count()) return false;
    for (int i = 0; i < B.Count(); ++i) {
        const TEvListItem &a = A[static_cast<std::size_t>(i)], &b = B.Item(i);
        if (!EventsEqual(a.Event, b.Event) || a.Orb != b.Orb || a.Shift != b.Shift ||
            a.Sharpness != b.Sharpness || a.Weight != b.Weight)
            return false;
    }
    return true;
}

} // namespace

// The caller must hold the mutex. A withdrawn entry is found too, which makes later units compute
// for themselves instead of starting the shared evaluation again. The pointer stays good when the
// list grows, because the list holds pointers to the entries.
TNNSharedInputs::Entry* TNNSharedInputs::Find(const TNNPanelModel& Panel, int First, int Last) const
{
    for (const auto& e : entries_)
        if (e->First == First && e->Last == Last && e->Axis == Panel.TimeAxis.Count() &&
            SameItems(e->Events, Panel.InputEvents))
            return e.get();
    return nullptr;
}

// The first unit to ask for a key creates the entry and evaluates it with all its parts; units
// that come later help with one thread each. All of them wait for the last group and then take the
// stored values into their own panels. False means the caller has to evaluate by itself.
bool TNNSharedInputs::Calculate(TNNPanelModel& Panel, int First, int Last, const TNNEventSource& Source,
                                const TNNPanelSettings& Settings, const std::atomic<bool>* Stop)
{
    if (Panel.Inputs == nullptr || !Source.Contexts) return false;
    const int n = Panel.Inputs->Count();
    const int parts = std::max(1, Settings.Parts > 0 ? Settings.Parts : ParallelPartsAvailable());
    Entry* e = nullptr;
    bool first = false;
    {
        // Search and insertion share one lock, so two units arriving together cannot both become
        // the first.
        const std::lock_guard<std::mutex> guard(lock_->Mutex);
        e = Find(Panel, First, Last);
        if (e == nullptr) {
            auto made = std::make_unique<Entry>();
            for (int i = 0; i < Panel.InputEvents.Count(); ++i)
                made->Events.push_back(Panel.InputEvents.Item(i));
            made->First = First;
            made->Last = Last;
            made->Axis = Panel.TimeAxis.Count();
            // Groups small enough that late threads find work, each taking the bar's context once.
            made->Groups = std::min(n, 4 * parts);
            // Sized before the entry is published, so storing a result fills a slot and does not
            // move the others. With 100 inputs and 4 parts there are 16 groups; with 10 inputs
            // there are 10. With no inputs there are no groups and the wait below ends at once.
            made->Inputs.resize(static_cast<std::size_t>(n));
            e = made.get();
            entries_.push_back(std::move(made));
            first = true;
        }
        // An entry can match by its events while this panel has another number of inputs; its
        // slots would then not fit by index.
        if (e->Withdrawn || static_cast<int>(e->Inputs.size()) != n) return false;
    }
    // The panel's own preparation without an evaluation (nothing to evaluate with): the inputs'
    // storage, over the bars CalculateEvents evaluates.
    Panel.CalculateEvents(First, Last, TNNEventSource{}, Settings);
    const int axis = Panel.TimeAxis.Count();
    // The bars form a half-open range, and First = -1 stands for the whole axis. With an axis of
    // 500, First = 100 and Last = 900 give 100 up to but not including 500.
    const int firstBar = First == -1 ? 0 : std::max(First, 0);
    const int endBar = (First == -1 ? axis - 1 : std::min(Last, axis - 1)) + 1;
    TInputs& inputs = *Panel.Inputs;
    // The flag is set under the mutex so that a unit between testing its wait condition and
    // falling asleep cannot miss the signal.
    const auto withdraw = [&] {
        const std::lock_guard<std::mutex> guard(lock_->Mutex);
        e->Withdrawn = true;
        lock_->Changed.notify_all();
    };
    const auto evaluate = [&](int Part) {
        // Each thread takes groups until none is left. With 8 parts and 3 units joined, the first
        // unit's parts 5, 6 and 7 leave at their next turn. Part 0 does not give way, so groups
        // still find a thread however many units join.
        for (;;) {
            // The first unit's parts beyond those left to it by the units come since stop taking groups.
            if (Part > 0 && Part >= parts - e->Joined.load()) return;
            if (e->Withdrawn) return;
            // The atomic step hands a group to one thread. The counter may run past Groups, which
            // just ends the loops.
            const int g = e->Next.fetch_add(1);
            if (g >= e->Groups) return;
            // Done can no longer reach Groups once a taken group is dropped, so leaving without
            // withdrawing would keep the other units waiting for good.
            if (Stop != nullptr && *Stop) {
                withdraw(); // the group taken stays undone
                return;
            }
            // Neighbouring groups share their bound, so no input is skipped or taken twice: 10
            // inputs in 4 groups split at 0, 2, 5, 7 and 10. The wider type keeps the product from
            // overflowing.
            const int from = static_cast<int>(static_cast<long long>(n) * g / e->Groups);
            const int to = static_cast<int>(static_cast<long long>(n) * (g + 1) / e->Groups);
            try {
                inputs.EvaluateItems(from, to, firstBar, endBar, Source.Contexts);
                // Normalised before they are stored, as the units that copy the values do not
                // normalise them again.
                for (int j = from; j < to; ++j)
                    inputs.Item(j)->Normalize();
            } catch (...) {
                // The waiting units must be released before the exception leaves this thread.
                withdraw();
                throw;
            }
            // The evaluation above runs without the lock; it is held just for storing the results
            // and counting the group.
            const std::lock_guard<std::mutex> guard(lock_->Mutex);
            for (int j = from; j < to; ++j) {
                const TSimpleInputSSearch& input = inputs.ItemAt(j);
                auto& slot = e->Inputs[static_cast<std::size_t>(j)];
                // The entry gets an object of its own for the input, so other units do not have to
                // read the inputs of the panel that evaluated it.
                slot = std::make_unique<TSimpleInputSSearch>(input.Definition, true);
                slot->CopyValuesFrom(input);
            }
            if (++e->Done == e->Groups) lock_->Changed.notify_all();
        }
    };
    if (first) {
        RunParts(parts, evaluate);
    } else {
        // Counted before it takes a group, so that the first unit gives up a part for this thread.
        // It runs as part 0 and therefore stays until the groups run out.
        e->Joined.fetch_add(1);
        evaluate(0);
    }
    {
        std::unique_lock<std::mutex> guard(lock_->Mutex);
        // The first unit waits as well: its own parts may have finished while a joined unit still
        // works on a group it took.
        lock_->Changed.wait(guard, [e] { return e->Done == e->Groups || e->Withdrawn; });
        if (e->Done != e->Groups) return false;
    }
    // The values: the evaluation's storage itself, input by input, read in place.
    for (int j = 0; j < n; ++j)
        inputs.Item(j)->CopyValuesFrom(*e->Inputs[static_cast<std::size_t>(j)]);
    Panel.RangeEvents(false, Settings);
    // Set after the values are in place; the returns of false above come earlier and leave the
    // evaluation to the caller.
    Panel.EventsCalculated = true;
    return true;
}

std::unique_ptr<TTime_Set> HistoryUpToBar(const TTime_Set& History, int LastBar)
{
    std::unique_ptr<TTime_Set> copy;
    HistoryUpToBar(History, LastBar, copy);
    return copy;
}

// Copies the history with the bars after LastBar cleared but not removed, so count and bar indexes
// stay those of the full history. With 500 bars and LastBar = 480, bars 481 to 500 are empty
// slots; with LastBar below 1 every bar is. A Copy of the same shape is written again in place,
// any other is replaced.
void HistoryUpToBar(const TTime_Set& History, int LastBar, std::unique_ptr<TTime_Set>& Copy)
{
    const int capacity = std::max(History.Capacity(), History.Count());
    // A copy's bars keep their table's links and segment numbers through Assign: written again, they
    // are those of a new copy.
    const bool again = Copy != nullptr && Copy->Count() == History.Count() && Copy->Capacity() == capacity &&
                       Copy->BarPeriod == History.BarPeriod;
    if (!again) Copy = std::make_unique<TTime_Set>(capacity, History.BarPeriod);
    TTime_Set& copy = *Copy;
    copy.DefaultOffset = History.DefaultOffset;
    copy.OwnTimeZone = History.OwnTimeZone;
    copy.TimeZoneOverride = History.TimeZoneOverride;
    for (int i = 1; i <= History.Count(); ++i) {
        // A reused copy already has its bars, and NewBar would add more to them.
        TSingle_Time_Set* bar = again ? copy.Bar(i) : copy.NewBar();
        if (bar == nullptr) break;
        bar->Assign(*History.Bar(i));
        if (i > LastBar) bar->Clear();
    }
    // Comes after the loop, so that the bounds are taken from the bars as they stand after
    // clearing.
    copy.CalcTimeBounds();
}

TNNBackTestUnit::TNNBackTestUnit(const TNNBackTestSetup& Setup, int Model, std::uint32_t Seed)
    : setup_(Setup), model_(Model), state_(Seed)
{
    // Draws made during construction already come from the unit's seed.
    Stream stream(state_);
    profile_ = std::make_unique<TPredictorProfile>(Setup.Series);
    // The unit has a profile of its own, so moving its LBC from step to step leaves the window's
    // LBC alone.
    if (Setup.Profile != nullptr) profile_->SetLBC(Setup.Profile->GetLBC());
    services_ = std::make_unique<Services>();
    panel_ = std::make_unique<TNNPanelModel>();
    services_->Panel = panel_.get();
    panel_->Init(Setup.Series, profile_.get(), services_.get());
    panel_->BuildTimeAxis();
    if (Setup.Window != nullptr) {
        // The window's events are the starting inputs; LoadInputs applies the scenario model's
        // inputs to the panel later.
        panel_->InputEvents.Assign(Setup.Window->InputEvents);
        panel_->LBCFilterIntervals = Setup.Window->LBCFilterIntervals;
        panel_->Regime = Setup.Window->Regime;
    }
    // Without filter intervals the whole time axis is allowed, as one interval from its first to
    // its last moment. The axis must have been built by now.
    if (panel_->LBCFilterIntervals.empty() && panel_->TimeAxis.Count() > 0)
        panel_->LBCFilterIntervals = {
            {panel_->TimeAxis.GetItem(0), panel_->TimeAxis.GetItem(panel_->TimeAxis.Count() - 1)}};
    if (Setup.Info != nullptr)
        for (const auto& output : Setup.Info->Outputs) {
            TOutputDefinition d = output->Definition();
            // The names are taken from the output itself, as it carries them apart from its
            // definition. The list is kept because Train builds the targets up to the LBC from it.
            d.FullName = output->FullName;
            d.ShortName = output->ShortName;
            definitions_.push_back(d);
        }
    panel_->SetOutputs(definitions_, false);
    panel_->BackTestRunning = true;
    panel_->RangeLinesUnseen = true; // no window shows the unit's panel; its pictures compute their own
    lbc_ = panel_->LBCIndex();
}

TNNBackTestUnit::~TNNBackTestUnit() = default;

// Translates the scenario's kind of training interval into the panel's, whose numbers differ: 2
// becomes 3. A Memory of 1e10 keeps the panel's present market memory, and an unknown Kind changes
// nothing.
void TNNBackTestUnit::SetRegime(int Kind, int N, double Memory)
{
    switch (Kind) {
    case 0:
        panel_->Regime.Kind = 0;
        break;
    case 1:
        panel_->Regime.Kind = 1;
        panel_->Regime.LastBars = N;
        break;
    case 2:
        panel_->Regime.Kind = 3;
        if (Memory != 1e10) panel_->Regime.MarketMemory = Memory;
        break;
    default:
        break;
    }
}

// Gathers what the placement of the LBC reads from a panel. The functions in the result refer to
// the panel's axis and history, so the panel must outlive it.
TBackTestPlacementInput PanelPlacementInput(const TNNPanelModel& Panel, const TBack_Testing_Info& Info,
                                            std::function<double()> Uniform)
{
    TBackTestPlacementInput in;
    const TTime_Set& history = Panel.FindDynamic->TimeSet;
    const TOrvuDoubleList* axis = &Panel.TimeAxis;
    in.BaseIndex = Panel.LBCIndex();
    in.AxisCount = axis->Count();
    in.LastBarIndex = Panel.LastBarIndex();
    in.Moment = [axis](int Position) { return axis->GetItem(Position); };
    in.LocalHour = [&history](int Position) {
        int y = 0, m = 0, d = 0;
        double hour = 0;
        // Axis positions count from 0 and bars from 1.
        history.BarLocalDate(Position + 1, y, m, d, hour);
        return hour;
    };
    in.FilterIntervals = Panel.LBCFilterIntervals;
    in.Uniform = std::move(Uniform);
    if (Info.NormalizeLBC == 1 || Info.NormalizeLBC == 3) {
        TIndicatorDescriptor descriptor;
        // The first output's own indicator is used when it forecasts one; otherwise a fixed
        // oscillator stands in.
        if (!Panel.Outputs.empty() && Panel.Outputs[0]->Definition().OutKind == 2) {
            descriptor = Panel.Outputs[0]->Definition().Indicator;
        } else {
            descriptor.Kind = 3;
            descriptor.RpoWin1 = 1;
            descriptor.RpoWin2 = 20;
            descriptor.RpoWin3 = 20;
            descriptor.RpoMethod = 1;
            descriptor.RpoField = 3;
        }
        // Shared ownership keeps the values alive in every copy of the function below, after this
        // call has returned.
        auto values = std::make_shared<TTempArray>();
        CalcIndicator(Panel.FindDynamic->TimeSet, descriptor, values.get());
        in.Indicator = [values](int Bar) {
            return Bar >= 1 && Bar <= values->Count() ? (*values)[Bar] : EmptyValue;
        };
    }
    return in;
}

TBackTestPlacementInput TNNBackTestUnit::PlacementInput()
{
    // The draws advance the unit's state directly, without a Stream, so they must not be made
    // while a Stream of this unit is alive. The returned functions need the unit to stay alive,
    // and the setup must have its Info.
    return PanelPlacementInput(*panel_, *setup_.Info, [this] { return RandomFrom(state_); });
}

std::string TNNBackTestUnit::PositionText(int Position) const
{
    const TOrvuDoubleList& axis = panel_->TimeAxis;
    // A position outside the axis gives an empty text, which MoveLBC then puts into its record.
    if (Position < 0 || Position >= axis.Count()) return {};
    return setup_.Series->TimeSet.DateTimeText(1, false, axis.GetItem(Position), false, false, 0);
}

TBackTestStepRecord TNNBackTestUnit::MoveLBC(int Position, int FirstTrainingBar)
{
    const TTime_Set& history = setup_.Series->TimeSet;
    // A third of a bar period past the position's moment puts the LBC after that bar's moment and
    // not exactly on it.
    profile_->SetLBC(panel_->TimeAxis.GetItem(Position) + history.BarPeriod / 3);
    // A negative value keeps the training start of the step before.
    if (FirstTrainingBar >= 0) panel_->TrainStart = FirstTrainingBar;
    lbc_ = Position;
    panel_->LBCAxisIndex = Position;
    TBackTestStepRecord r;
    r.Text = PositionText(Position);
    const double lbc = profile_->GetLBC();
    // The offset is in hours and moments are in Julian centuries: 2 hours are 2 / 24 / 36525,
    // about 0.00000228.
    r.Moment = lbc + history.TimeZone().OffsetAtT(lbc, history.DefaultOffset) / 24.0 / DaysPerJulianCentury;
    const int bar = profile_->FindLastBarBeforeLBC();
    // With no bar before the LBC the record keeps its default close.
    if (bar >= 1 && history.Bar(bar) != nullptr) r.Close = history.Bar(bar)->Values[3];
    r.TrainingText = PositionText(panel_->TrainStart) + " - " + PositionText(Position);
    return r;
}

int TNNBackTestUnit::LBCIndex() const
{
    return lbc_;
}

// Evaluates the inputs for the present LBC. Inputs with a wave memory get a price source that
// carries the reference bar; the other inputs may come from the evaluation shared between units.
// Fast calculations narrow the bars to those around the LBC.
void TNNBackTestUnit::CalculateEvents()
{
    TNNEventSource source;
    source.Contexts = setup_.Events.Contexts; // prepared on the window thread (LoadInputs)
    if (source.Contexts && NeedsEventRefresh()) {
        const TTime_Set& history = setup_.Series->TimeSet;
        const int reference = profile_->FindLastBarBeforeLBC();
        source.Contexts = [&history, reference, contexts = setup_.Events.Contexts](
                              int Index, const std::function<void(const EvaluationContext&)>& Use) {
            contexts(Index, [&](const EvaluationContext& Context) {
                // A context that already has a price source is passed on as it is.
                if (Context.PriceSource != nullptr) {
                    Use(Context);
                    return;
                }
                // The source and the changed context live just for this call of Use, so Use must
                // not keep them. The context is copied because the given one is constant.
                TLBCWaveReference wave(history, Index + 1, reference);
                EvaluationContext c = Context;
                c.PriceSource = &wave;
                Use(c);
            });
        };
    }
    // The pair -1, -1 asks for the whole time axis.
    int first = -1, last = -1;
    if (setup_.FastCalculations && setup_.Info != nullptr) {
        const int top = panel_->TimeAxis.Count() - 1;
        const int n1 = setup_.Info->Models[static_cast<std::size_t>(model_)].Bars;
        // The training bars with a margin of 100 before them, and the longest horizon with a
        // margin of 100 after the LBC: LBC 1000, 500 bars and a horizon of 20 give 400 to 1120.
        // The max keeps the upper limit from falling below the lower one when the axis is empty.
        first = std::clamp(lbc_ - n1 - 100, 0, std::max(top, 0));
        last = std::clamp(lbc_ + 100 + setup_.Info->MaxCriterionHorizon(true, setup_.TradeBars), 0,
                          std::max(top, 0));
    }
    // Values that depend on the reference bar cannot be shared: the key of an entry does not hold
    // the LBC, so a unit at another step would take the wrong ones.
    TNNSharedInputs* shared = NeedsEventRefresh() ? nullptr : setup_.SharedInputs.get();
    // The units that take these values help with them or wait for them: the run's parts are this
    // evaluation's.
    if (shared != nullptr &&
        shared->Calculate(*panel_, first, last, source,
                          PassSettings(sharedParts_ > 0 ? sharedParts_ : passParts_), services_->Stop))
        return;
    // Reached when sharing is ruled out or the shared evaluation returned false.
    panel_->CalculateEvents(first, last, source, PassSettings(passParts_));
}

int TNNBackTestUnit::LoadInputs(bool /*Debug*/)
{
    Stream stream(state_);
    const TBT_Model_Info& model = setup_.Info->Models[static_cast<std::size_t>(model_)];
    // The built-in Spectral and Astro NN Models are built for the scenario's first output (through the
    // installed builders) unless the run was given builders of its own.
    TOutputDefinition target;
    // A copy, since the builders may be replaced for this model. The target is declared outside
    // the branch so that it still exists when ApplyModelInputs runs them.
    TNNPanelModel::TModelBuilders builders = setup_.Builders;
    if (!builders.Spectral && !builders.Astro) {
        if (setup_.Info->OutputCount() > 0) target = setup_.Info->Outputs.front()->Definition();
        builders = ModelBuildersFor(*panel_, model, target, false);
    }
    const int result = panel_->ApplyModelInputs(model.Name, model.Hidden, model.ModelKind, builders);
    // Events are prepared after a result of 0, when the panel's list is the one the model asked
    // for.
    if (result == 0 && setup_.Events.PrepareEvents) setup_.Events.PrepareEvents(panel_->InputEvents);
    return result;
}

bool TNNBackTestUnit::HasInputEvents() const
{
    return panel_->InputEvents.Count() > 0;
}

// True when input values depend on the LBC through a wave's memory, so that values from one step
// do not serve the next.
bool TNNBackTestUnit::NeedsEventRefresh() const
{
    return panel_->InputEvents.HasCycleTermMemory();
}

void TNNBackTestUnit::EvaluateInputs(const std::atomic<bool>& Stop)
{
    Stream stream(state_);
    services_->Stop = &Stop;
    // A stop left from an earlier pass would otherwise end this one at once.
    panel_->BackTestStop = false;
    CalculateEvents();
    services_->Stop = nullptr;
}

void TNNBackTestUnit::Randomize()
{
    Stream stream(state_);
    const TNNPanelSettings settings = StepSettings();
    // Both calls draw from the same stream, so changing their order would change the starting
    // weights for a given seed.
    panel_->Randomize(true, false, settings, setup_.Training.Variances);
    panel_->Randomize(false, false, settings, setup_.Training.Variances);
}

// Trains the panel for the present step. In the strict style the panel's targets are exchanged for
// ones computed from the bars up to the LBC, so that no later price enters them, and are exchanged
// back afterwards.
void TNNBackTestUnit::Train(int Steps, const std::atomic<bool>& Stop)
{
    Stream stream(state_);
    services_->Stop = &Stop;
    if (setup_.StrictlyStyle) {
        // The targets as the bars up to the LBC give them (in the copy and targets of the step before).
        HistoryUpToBar(setup_.Series->TimeSet, profile_->FindLastBarBeforeLBC(), upToLBC_);
        // With another number of targets than outputs the old ones are dropped and the loop builds
        // them all again; otherwise it recalculates them in place.
        if (targetsUpToLBC_.size() != definitions_.size()) targetsUpToLBC_.clear();
        for (std::size_t k = 0; k < definitions_.size(); ++k) {
            const TOutputDefinition& d = definitions_[k];
            if (k < targetsUpToLBC_.size())
                targetsUpToLBC_[k]->Recalculate(d, *upToLBC_, panel_->TimeAxis.Count());
            else
                targetsUpToLBC_.push_back(
                    std::make_unique<TStockEventStruct>(*upToLBC_, d, panel_->TimeAxis.Count()));
            targetsUpToLBC_[k]->FullName = d.FullName;
        }
        targetsUpToLBC_.swap(panel_->Outputs); // the whole history's targets wait there meanwhile
    }
    TNNTrainingRun run = setup_.Training;
    run.UserStarted = false;
    run.BackTestSteps = Steps;
    // At least one recalculation is made, even if the scenario asks for 0; without a scenario it
    // is 3.
    run.BackTestRecalculations =
        std::max(1, setup_.Info != nullptr ? setup_.Info->GeneralOptions.ResultRedraws : 3);
    run.RecalculationParts = 1; // as the step's other passes
    // A unit given two parts or more takes the net's half of its steps on a second one.
    run.TrainingParts = passParts_ >= 2 ? 2 : 1;
    // The training gets no callbacks of the window: no messages, no automatic saving and no new
    // evaluation of the inputs, which is a pass of its own here.
    run.Uniform = {};
    run.ShowMessage = {};
    run.AutoSaveModel = {};
    run.CalculateEvents = {};
    panel_->BackTestRunning = true;
    panel_->BackTestStop = false;
    panel_->RunTraining(run);
    // Puts the full history's targets back, which Score reads, and keeps the limited ones for the
    // next step to recalculate.
    if (setup_.StrictlyStyle) panel_->Outputs.swap(targetsUpToLBC_);
    services_->Stop = nullptr;
}

TNNPanelSettings TNNBackTestUnit::PassSettings(int Parts) const
{
    TNNPanelSettings settings = setup_.Settings;
    // A count of 0 or less keeps the number of parts given in the setup.
    if (Parts > 0) settings.Parts = Parts;
    return settings;
}

// Collects prices, targets and both forecast lines of the step, gives the scoring two functions
// that rebuild closes from forecasts, and keeps the trade marks for Picture.
void TNNBackTestUnit::Score(TBack_Testing_Info& Info, int Model, int Step, TBackTestStepScore& Out)
{
    Stream stream(state_);
    const TNNPanelSettings settings = StepSettings();
    const TTime_Set& history = setup_.Series->TimeSet;
    TBackTestStepData data;
    data.LBCIndex = lbc_;
    data.AxisCount = panel_->TimeAxis.Count();
    data.TradeBars = setup_.TradeBars;
    data.ValidateBars = setup_.ValidateBars;
    data.MinR = setup_.MinR;
    const TBT_Model_Info& model = Info.Models[static_cast<std::size_t>(Model)];
    data.ReconstructLength = model.IntervalKind == 1 ? model.Bars : 100000;
    // The axis can run past the last price bar, and prices exist just for positions that have a
    // bar.
    const int bars = std::min(history.Count(), data.AxisCount);
    for (std::vector<double>* v : {&data.Open, &data.High, &data.Low, &data.Close})
        v->reserve(static_cast<std::size_t>(std::max(bars, 0)));
    for (int i = 0; i < bars; ++i) {
        const TSingle_Time_Set* bar = history.Bar(i + 1);
        data.Open.push_back(bar->Values[0]);
        data.High.push_back(bar->Values[1]);
        data.Low.push_back(bar->Values[2]);
        data.Close.push_back(bar->Values[3]);
    }
    // The range is asked for after the prices are filled in, as it depends on the data, and before
    // the lines, so that they are computed just for the positions that get scored.
    const auto [first, last] = BackTestScoringRange(Info, data);
    TNNPanelModel::Lines nn, lin;
    panel_->CalculateResultInto(first, last, nn, lin, settings);
    // Lines exist for NNOutputSlots outputs at most; further outputs are not scored.
    for (std::size_t o = 0; o < panel_->Outputs.size() && o < NNOutputSlots; ++o) {
        TBackTestStepData::TOutput out;
        out.Name = panel_->Outputs[o]->FullName;
        TargetValues(*panel_->Outputs[o], data.AxisCount, out.Target);
        out.Line[0] = nn[o].Items();
        out.Line[1] = lin[o].Items();
        data.Outputs.push_back(std::move(out));
    }
    // The closes rebuilt from the forecasts of an output that forecasts the close's oscillator against
    // its exponential average (the window's close reconstruction, fitted once a step over the
    // training bars); the scores of other outputs stay empty.
    int fitted = -1;
    auto reconstruct = [&](int Output, int Part, int Length, std::vector<TReconstructionPair>& Pairs) {
        if (Output < 0 || Output >= static_cast<int>(panel_->Outputs.size()) || Output >= NNOutputSlots)
            return false;
        // A period of 0 means that the output's indicator is not an oscillator a close can be
        // rebuilt from.
        const int n = ReconstructionOscillatorPeriod(
            panel_->Outputs[static_cast<std::size_t>(Output)]->Definition().Indicator);
        if (n == 0) return false;
        // One fit serves all outputs and both lines, and is made again when another length is
        // asked for. The starting value of -1 matches no real length.
        if (fitted != Length) {
            panel_->CollectReconstructionPairs(Length, settings);
            fitted = Length;
        }
        ReconstructCloses(history, n, Pairs,
                          Part == 0 ? panel_->NNReconstr[static_cast<std::size_t>(Output)]
                                    : panel_->LinReconstr[static_cast<std::size_t>(Output)]);
        return true;
    };
    data.Reconstruct = [&](int Output, int Part, int Length, TOrvuDoubleAndDoubleList& Pairs) {
        // The pairs are copied first, so the caller's list stays untouched when no reconstruction
        // is possible.
        std::vector<TReconstructionPair> pairs;
        for (int j = 0; j < Pairs.Count(); ++j)
            pairs.push_back({Pairs.GetItem(j).X, Pairs.GetItem(j).Y, Pairs.GetItem(j).Tag});
        if (!reconstruct(Output, Part, Length, pairs)) return false;
        Pairs.Clear();
        // Pairs without a rebuilt close are left out, so the list can come back shorter than it
        // went in.
        for (const TReconstructionPair& p : pairs)
            if (p.Value != EmptyValue) Pairs.Add(p.RealClose, p.Value, p.Index);
        return true;
    };
    // The forecast of the bar after the LBC as a close: rebuilt from the LBC's close on.
    data.ForecastToClose = [&](int Output, int Part, int Position, double Forecast) {
        // A negative output turns into a huge unsigned index and fails the range test below; a
        // position of 0 is caught by its own test before its index is used.
        const auto o = static_cast<std::size_t>(Output);
        const auto b = static_cast<std::size_t>(Position - 1);
        if (Position < 1 || o >= data.Outputs.size() || Part < 0 || Part > 1 || b >= data.Close.size())
            return EmptyValue;
        const std::vector<double>& line = data.Outputs[o].Line[static_cast<std::size_t>(Part)];
        if (b >= line.size() || line[b] == EmptyValue || data.Close[b] == EmptyValue) return EmptyValue;
        // The first pair is the bar before, with its known close and line value; the second has an
        // empty close to be rebuilt. For position 501 they have the indexes 500 and 501, and the
        // second one's value is the answer.
        std::vector<TReconstructionPair> pairs = {{data.Close[b], line[b], Position - 1},
                                                  {EmptyValue, Forecast, Position}};
        if (!reconstruct(Output, Part, data.ReconstructLength, pairs)) return EmptyValue;
        return pairs[1].Value;
    };
    ScoreBackTestStep(data, Info, Model, Step, Out);
    // Kept after the step because Picture needs them later to zoom and draw the chart.
    marks_ = Out.TradeMarks;
}

std::function<bool(const std::filesystem::path& File)> TNNBackTestUnit::Picture()
{
    if (!setup_.Picture) return {};
    // The chart zoomed to the LBC and the step's trade marks, its range lines drawn again.
    Stream stream(state_);
    // The tag of a mark is its position on the time axis, which is what the zoom range works with.
    std::vector<int> marks;
    for (int i = 0; i < marks_.Count(); ++i)
        marks.push_back(marks_.GetItem(i).Tag);
    const int horizon =
        setup_.Info != nullptr ? setup_.Info->MaxCriterionHorizon(marks.empty(), setup_.TradeBars) : 0;
    const auto [left, right] = BackTestZoomRange(lbc_, horizon, marks, setup_.LeftMargin, setup_.RightMargin,
                                                 panel_->TimeAxis.Count());
    if (panel_->TimeAxis.Count() > 0) {
        // The zoom is in axis positions but the view is in bars, so the moments are looked up in
        // the series. The view starts at bar 1 or later and does not end before it starts.
        panel_->ViewFirst = std::max(1, setup_.Series->IndexOfT(panel_->TimeAxis.GetItem(left)));
        panel_->ViewLast =
            std::max(panel_->ViewFirst, setup_.Series->IndexOfT(panel_->TimeAxis.GetItem(right)));
        // Follows the new view, since the range lines are computed for exactly these bars.
        panel_->CalculateRangeResult(panel_->ViewFirst, panel_->ViewLast, panel_->RangeFirst,
                                     panel_->RangeLast, panel_->RangeNNLine, panel_->RangeLinLine,
                                     setup_.Settings);
    }
    return setup_.Picture(*panel_, marks_);
}

} // namespace qv
