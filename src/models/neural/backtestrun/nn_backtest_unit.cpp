// The neural-net window's back-testing unit.
#include "models/neural/backtestrun/nn_backtest_unit.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/random/random.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

// Stops the unit's training when the run's 'Break' is pressed; nothing else reaches the window.
class TNNBackTestUnit::Services : public TNNPanelServices
{
public:
    TNNPanelModel* Panel = nullptr;
    const std::atomic<bool>* Stop = nullptr;
    void Pump() override
    {
        if (Stop != nullptr && *Stop && Panel != nullptr) Panel->BackTestStop = true;
    }
};

class TNNBackTestUnit::Stream
{
public:
    explicit Stream(std::uint32_t& State) : state_(State), saved_(RandSeed()) { SetRandSeed(State); }
    ~Stream()
    {
        state_ = RandSeed();
        SetRandSeed(saved_);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

private:
    std::uint32_t& state_;
    std::uint32_t saved_;
};

std::unique_ptr<TTime_Set> HistoryUpToBar(const TTime_Set& History, int LastBar)
{
    auto copy = std::make_unique<TTime_Set>(std::max(History.Capacity(), History.Count()), History.BarPeriod);
    copy->DefaultOffset = History.DefaultOffset;
    copy->OwnTimeZone = History.OwnTimeZone;
    copy->TimeZoneOverride = History.TimeZoneOverride;
    for (int i = 1; i <= History.Count(); ++i) {
        TSingle_Time_Set* bar = copy->NewBar();
        if (bar == nullptr) break;
        bar->Assign(*History.Bar(i));
        if (i > LastBar) bar->Clear();
    }
    copy->CalcTimeBounds();
    return copy;
}

TNNBackTestUnit::TNNBackTestUnit(const TNNBackTestSetup& Setup, int Model, std::uint32_t Seed)
    : setup_(Setup), model_(Model), state_(Seed)
{
    Stream stream(state_);
    profile_ = std::make_unique<TPredictorProfile>(Setup.Series);
    if (Setup.Profile != nullptr) profile_->SetLBC(Setup.Profile->GetLBC());
    services_ = std::make_unique<Services>();
    panel_ = std::make_unique<TNNPanelModel>();
    services_->Panel = panel_.get();
    panel_->Init(Setup.Series, profile_.get(), services_.get());
    panel_->BuildTimeAxis();
    if (Setup.Window != nullptr) {
        panel_->InputEvents.Assign(Setup.Window->InputEvents);
        panel_->LBCFilterIntervals = Setup.Window->LBCFilterIntervals;
        panel_->Regime = Setup.Window->Regime;
    }
    if (panel_->LBCFilterIntervals.empty() && panel_->TimeAxis.Count() > 0)
        panel_->LBCFilterIntervals = {
            {panel_->TimeAxis.GetItem(0), panel_->TimeAxis.GetItem(panel_->TimeAxis.Count() - 1)}};
    if (Setup.Info != nullptr)
        for (const auto& output : Setup.Info->Outputs) {
            TOutputDefinition d = output->Definition();
            d.FullName = output->FullName;
            d.ShortName = output->ShortName;
            definitions_.push_back(d);
        }
    panel_->SetOutputs(definitions_, false);
    panel_->BackTestRunning = true;
    lbc_ = panel_->LBCIndex();
}

TNNBackTestUnit::~TNNBackTestUnit() = default;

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
        history.BarLocalDate(Position + 1, y, m, d, hour);
        return hour;
    };
    in.FilterIntervals = Panel.LBCFilterIntervals;
    in.Uniform = std::move(Uniform);
    if (Info.NormalizeLBC == 1 || Info.NormalizeLBC == 3) {
        TIndicatorDescriptor descriptor;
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
    return PanelPlacementInput(*panel_, *setup_.Info, [this] { return RandomFrom(state_); });
}

std::string TNNBackTestUnit::PositionText(int Position) const
{
    const TOrvuDoubleList& axis = panel_->TimeAxis;
    if (Position < 0 || Position >= axis.Count()) return {};
    return setup_.Series->TimeSet.DateTimeText(1, false, axis.GetItem(Position), false, false, 0);
}

TBackTestStepRecord TNNBackTestUnit::MoveLBC(int Position, int FirstTrainingBar)
{
    const TTime_Set& history = setup_.Series->TimeSet;
    profile_->SetLBC(panel_->TimeAxis.GetItem(Position) + history.BarPeriod / 3);
    if (FirstTrainingBar >= 0) panel_->TrainStart = FirstTrainingBar;
    lbc_ = Position;
    panel_->LBCAxisIndex = Position;
    TBackTestStepRecord r;
    r.Text = PositionText(Position);
    const double lbc = profile_->GetLBC();
    r.Moment = lbc + history.TimeZone().OffsetAtT(lbc, history.DefaultOffset) / 24.0 / DaysPerJulianCentury;
    const int bar = profile_->FindLastBarBeforeLBC();
    if (bar >= 1 && history.Bar(bar) != nullptr) r.Close = history.Bar(bar)->Values[3];
    r.TrainingText = PositionText(panel_->TrainStart) + " - " + PositionText(Position);
    return r;
}

int TNNBackTestUnit::LBCIndex() const
{
    return lbc_;
}

void TNNBackTestUnit::CalculateEvents()
{
    int first = -1, last = -1;
    if (setup_.FastCalculations && setup_.Info != nullptr) {
        const int top = panel_->TimeAxis.Count() - 1;
        const int n1 = setup_.Info->Models[static_cast<std::size_t>(model_)].Bars;
        first = std::clamp(lbc_ - n1 - 100, 0, std::max(top, 0));
        last = std::clamp(lbc_ + 100 + setup_.Info->MaxCriterionHorizon(true), 0, std::max(top, 0));
    }
    panel_->CalculateEvents(first, last, setup_.Events, setup_.Settings);
}

int TNNBackTestUnit::LoadInputs(bool /*Debug*/)
{
    Stream stream(state_);
    const TBT_Model_Info& model = setup_.Info->Models[static_cast<std::size_t>(model_)];
    const int result = panel_->ApplyModelInputs(model.Name, model.Hidden, model.ModelKind, setup_.Builders);
    if (result == 0) CalculateEvents();
    return result;
}

bool TNNBackTestUnit::HasInputEvents() const
{
    return panel_->InputEvents.Count() > 0;
}

bool TNNBackTestUnit::NeedsEventRefresh() const
{
    return false; // no wave event with a moving parameter among the inputs of this program
}

void TNNBackTestUnit::RefreshEvents()
{
    Stream stream(state_);
    CalculateEvents();
}

void TNNBackTestUnit::Randomize()
{
    Stream stream(state_);
    panel_->Randomize(true, false, setup_.Settings);
    panel_->Randomize(false, false, setup_.Settings);
}

void TNNBackTestUnit::Train(int Steps, const std::atomic<bool>& Stop)
{
    Stream stream(state_);
    services_->Stop = &Stop;
    std::unique_ptr<TTime_Set> upToLBC;
    std::vector<std::unique_ptr<TStockEventStruct>> full;
    if (setup_.StrictlyStyle) {
        // The targets as the bars up to the LBC give them.
        upToLBC = HistoryUpToBar(setup_.Series->TimeSet, profile_->FindLastBarBeforeLBC());
        full.swap(panel_->Outputs);
        for (const TOutputDefinition& d : definitions_) {
            panel_->Outputs.push_back(
                std::make_unique<TStockEventStruct>(*upToLBC, d, panel_->TimeAxis.Count()));
            panel_->Outputs.back()->FullName = d.FullName;
        }
    }
    TNNTrainingRun run = setup_.Training;
    run.UserStarted = false;
    run.BackTestSteps = Steps;
    run.BackTestRecalculations =
        std::max(1, setup_.Info != nullptr ? setup_.Info->GeneralOptions.ResultRedraws : 3);
    run.Uniform = {};
    run.ShowMessage = {};
    run.AutoSaveModel = {};
    run.CalculateEvents = {};
    panel_->BackTestRunning = true;
    panel_->BackTestStop = false;
    panel_->RunTraining(run);
    if (setup_.StrictlyStyle) panel_->Outputs.swap(full);
    services_->Stop = nullptr;
}

void TNNBackTestUnit::Score(TBack_Testing_Info& Info, int Model, int Step, TBackTestStepScore& Out)
{
    Stream stream(state_);
    const TTime_Set& history = setup_.Series->TimeSet;
    TBackTestStepData data;
    data.LBCIndex = lbc_;
    data.AxisCount = panel_->TimeAxis.Count();
    data.TradeBars = setup_.TradeBars;
    data.ValidateBars = setup_.ValidateBars;
    data.MinR = setup_.MinR;
    const TBT_Model_Info& model = Info.Models[static_cast<std::size_t>(Model)];
    data.ReconstructLength = model.IntervalKind == 1 ? model.Bars : 100000;
    const int bars = std::min(history.Count(), data.AxisCount);
    for (int i = 0; i < bars; ++i) {
        const TSingle_Time_Set* bar = history.Bar(i + 1);
        data.Open.push_back(bar->Values[0]);
        data.High.push_back(bar->Values[1]);
        data.Low.push_back(bar->Values[2]);
        data.Close.push_back(bar->Values[3]);
    }
    const auto [first, last] = BackTestScoringRange(Info, data);
    TNNPanelModel::Lines nn, lin;
    panel_->CalculateResultInto(first, last, nn, lin, setup_.Settings);
    for (std::size_t o = 0; o < panel_->Outputs.size() && o < NNOutputSlots; ++o) {
        TBackTestStepData::TOutput out;
        out.Name = panel_->Outputs[o]->FullName;
        out.Target.resize(static_cast<std::size_t>(data.AxisCount));
        for (int i = 0; i < data.AxisCount; ++i)
            out.Target[static_cast<std::size_t>(i)] = panel_->Outputs[o]->ValueAt(i);
        out.Line[0] = nn[o].Items();
        out.Line[1] = lin[o].Items();
        data.Outputs.push_back(std::move(out));
    }
    ScoreBackTestStep(data, Info, Model, Step, Out);
    marks_ = Out.TradeMarks;
}

std::function<bool(const std::filesystem::path& File)> TNNBackTestUnit::Picture()
{
    if (!setup_.Picture) return {};
    return setup_.Picture(*panel_, marks_);
}

} // namespace qv
