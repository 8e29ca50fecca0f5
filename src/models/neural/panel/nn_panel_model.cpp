/*
 * Keeps one neural-net panel model consistent from set-up to teardown: its time axis, net, inputs
 * and result lines. Init creates an empty net with its inputs, and BuildTimeAxis then lays price
 * bars and future moments on one zero-based axis that the index helpers search. RecreateNet draws
 * a new net once inputs and outputs exist, and clears results that belonged to the old one. Input
 * scaling, null levels and event ranging all measure from the LBC index on that axis. After a new
 * price history AdaptToPriceHistory rebuilds the axis first, because the displayed range, slot
 * lists and outputs are sized to it.
 */
#include "models/neural/panel/nn_panel_model.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>

namespace qv {

namespace {

// Half a second in the program's time unit: axis entries within it match a moment.
constexpr double MatchTolerance = OneDayJC / 172800.0;
// The program option "MF Imp" of the fuzzy membership function.
constexpr double MultiframeImportanceK = 0.6;

// The first entry matching T; else the last entry not later than T; else the last index.
int MatchingIndex(const TOrvuDoubleList& Axis, double T)
{
    // The axis is in time order: the first entry within the tolerance is the first not before
    // T - tolerance; else the last entry not later than T.
    const std::vector<double>& a = Axis.Items();
    // The search starts half a second early so that an entry slightly before T can still match,
    // which a search from T itself would pass over.
    const auto near = std::upper_bound(a.begin(), a.end(), T - MatchTolerance);
    if (near != a.end() && std::fabs(*near - T) < MatchTolerance) return static_cast<int>(near - a.begin());
    const auto after = std::upper_bound(a.begin(), a.end(), T);
    // Without a match the entry before T is taken: on an axis 10, 11, 12 a T of 11.4 gives index
    // 1.
    if (after != a.begin()) return static_cast<int>(after - a.begin()) - 1;
    // T lies before the first entry here, so the last index is returned; an empty axis gives -1.
    return Axis.Count() - 1;
}

// Extends List to Count entries with Fill; an empty list stays empty, a longer one is not cut.
template <class List, class Value> void Extend(List& L, int Count, Value Fill)
{
    if constexpr (std::is_same_v<List, TOrvuDoubleList>) {
        // An empty list means nothing was calculated for the slot, and it must not turn into a
        // list of fill values.
        if (L.Count() == 0) return;
        while (L.Count() < Count)
            L.Add(Fill);
    } else {
        if (L.empty()) return;
        if (static_cast<int>(L.size()) < Count) L.resize(static_cast<std::size_t>(Count), Fill);
    }
}

} // namespace

// For L = 900 and G = 1000 the half width is 50 and the range 850..950. For L = G = 1000 it is
// raised from 0 to 20, and the upper end is cut, giving 980..1000.
std::pair<int, int> NNDisplayRange(int L, int G)
{
    int w = (G - L) / 2;
    w = std::min(std::max(w, 20), 365);
    // The upper limit is kept at 1 or more, so that with no bars the clamp bounds stay in order
    // and the range becomes 1..1.
    return {std::clamp(L - w, 1, std::max(G, 1)), std::clamp(L + w, 1, std::max(G, 1))};
}

std::string RegularTrainingAlfaText(int S, int B)
{
    const double d = static_cast<double>(100 - S) * B;
    // S = 100 or B = 0 would divide by zero. Otherwise, S = 50 and B = 50 give 5000 / 2500, shown
    // as 2.00.
    if (d == 0) return {};
    return "Alfa=" + FloatToFixedText(7, 2, S * 100.0 / d);
}

TNNPanelModel::TNNPanelModel() = default;
TNNPanelModel::~TNNPanelModel() = default;

void TNNPanelModel::Pump() const
{
    if (Services != nullptr) Services->Pump();
}

// Puts the panel back to its starting state. The time axis is not touched, so index helpers give
// meaningful results only after BuildTimeAxis has run.
void TNNPanelModel::Init(TFindDynamic* FindDynamic_, TPredictorProfile* Profile_, TNNPanelServices* Services_)
{
    BreakFlag = BackTestRunning = BackTestStop = Destroying = EventsCalculated = false;
    FindDynamic = FindDynamic_;
    Profile = Profile_;
    Services = Services_;
    Alive = true;
    ProgrammaticSteps = 1;
    LBCFilterIntervals.clear();
    const int L = Profile != nullptr ? Profile->GetLBCIndex() : 1;
    std::tie(ViewFirst, ViewLast) = NNDisplayRange(L, GlobalBarCount);
    // The net comes first, without inputs, because its default description decides how the inputs
    // are constructed; the inputs are attached afterwards.
    Net = std::make_unique<TNeuroNet>(nullptr, 3);
    Inputs = std::make_unique<TInputs>(InputEvents, Net->Description.SubOptimization < 2);
    Net->AttachInputs(Inputs.get());
    Regime = TTrainingRegime();
    WindowColour = -1;
    LinearResets = 0;
    if (Services != nullptr) Services->ResetCursorLines();
}

void TNNPanelModel::Done()
{
    // Raised before anything is freed and not lowered again until the next Init.
    Destroying = true;
    ClearOutputs();
    InputEvents.Clear();
    // The net was given a plain pointer to the inputs, so it goes before them.
    Net.reset();
    Inputs.reset();
    TimeAxis.Clear();
    TrainHits.clear();
    LBCFilterIntervals.clear();
    Alive = false;
    if (Services != nullptr) Services->RepaintMainChart();
}

void TNNPanelModel::ClearOutputs()
{
    Outputs.clear();
}

// Bar b of the history lands at axis index b - 1, and the future moments follow it. Everything
// derived from the axis is reset here, since old indices may now point at other moments.
void TNNPanelModel::BuildTimeAxis()
{
    TimeAxis.Clear();
    TrainHits.clear();
    if (FindDynamic != nullptr) {
        const TTime_Set& s = FindDynamic->TimeSet;
        for (int b = 1; b <= s.Count(); ++b)
            TimeAxis.Add(s.Bar(b)->Time);
        // A bar period of 0 would never move t towards TMax, and the loop would not end.
        if (s.Count() > 0 && s.BarPeriod > 0) {
            const double tMax = FindDynamic->TMax;
            double t = s.Bar(s.Count())->Time;
            // With the last bar at 100, a period of 1 and TMax 102.5, the moments 101 and 102 are
            // added; 103 is computed, dropped and ends the loop. A skipped non-trading moment
            // still advances t.
            do {
                t += s.BarPeriod;
                if (t <= tMax && (Exclude_Weekends_In_NN == 0 || s.IsTradingMoment(t))) TimeAxis.Add(t);
            } while (t < tMax);
        }
    }
    Regime.ResetImportance(TimeAxis);
    LBCAxisIndex = LBCIndex();
    MaxHalfPeriod = -1;
    // The hit counts need one entry per axis index before they are reset, because training counts
    // its picks by axis index.
    TrainHits.assign(static_cast<std::size_t>(TimeAxis.Count()), 0);
    ResetTrainHits();
    if (TimeAxis.Count() > 0)
        LBCFilterIntervals.emplace_back(TimeAxis.GetItem(0), TimeAxis.GetItem(TimeAxis.Count() - 1));
}

int TNNPanelModel::LBCIndex() const
{
    return MatchingIndex(TimeAxis, Profile != nullptr ? Profile->GetLBC() : EmptyValue);
}

// The axis runs on past the history, so its last index is usually a forecast moment; this finds
// the last real bar instead.
int TNNPanelModel::LastBarIndex() const
{
    if (FindDynamic == nullptr || FindDynamic->TimeSet.Count() == 0) return TimeAxis.Count() - 1;
    const TTime_Set& s = FindDynamic->TimeSet;
    return MatchingIndex(TimeAxis, s.Bar(s.Count())->Time);
}

int TNNPanelModel::IndexAtOrBefore() const
{
    const double border = Profile != nullptr ? Profile->GetTestBorder() : EmptyValue;
    const std::vector<double>& a = TimeAxis.Items();
    // This search has no tolerance, unlike the other index helpers: an entry even slightly later
    // than the border is not taken. A border before the first entry gives the last index.
    const auto after = std::upper_bound(a.begin(), a.end(), border);
    if (after == a.begin()) return TimeAxis.Count() - 1;
    return static_cast<int>(after - a.begin()) - 1;
}

int TNNPanelModel::BarsAfterLBC() const
{
    const int bars = FindDynamic != nullptr ? FindDynamic->TimeSet.Count() : 0;
    // bars - 1 is the axis index of the last bar: 1000 bars and an LBC index of 899 give 100. An
    // LBC on a future moment gives 0 instead of a negative count.
    return std::max(0, (bars - 1) - LBCIndex());
}

TNNPanelModel::TOutputLists TNNPanelModel::FillOutputLists()
{
    TOutputLists lists;
    std::string names;
    // Each output adds its net line and then its linear line, so output k sits at positions 2k and
    // 2k + 1, the numbering that the signal and stop-rule selections use.
    for (const auto& output : Outputs) {
        lists.Outputs.push_back(output->FullName);
        lists.SignalLines.push_back("NN: " + output->FullName);
        lists.SignalLines.push_back("LIN: " + output->FullName);
        names += output->FullName + "@";
    }
    if (Net != nullptr) Net->Description.PriceEvents.Assign(names);
    return lists;
}

void TNNPanelModel::RecreateNet()
{
    // Input states waiting from a loaded file belong to the model being replaced, so they are
    // dropped even when no new net follows.
    LoadedInputs = {};
    if (InputEvents.Count() < 1 || Outputs.empty()) return;
    TotalSteps = 0;
    LinearResets = 0;
    // A copy, because the assignment below destroys the old net together with its description; the
    // layer sizes and part switches carry over to the new one.
    const TNNDescription block = Net != nullptr ? Net->Description : TNNDescription{};
    Net = std::make_unique<TNeuroNet>(Inputs.get(), 3);
    Net->Description = block;
    TrainingStyleShown = true;
    TrainingStyleChoice = ModelKindFromSwitches(block);
    const int inputs = InputEvents.Count(), outputs = static_cast<int>(Outputs.size());
    const TNNWeightVariances variances = WeightVariancesOf(NeuralSettings());
    if (block.LayerCount == 3)
        Net->CreateRandom(inputs, block.HiddenUnits2, outputs, variances);
    else if (block.LayerCount == 4)
        Net->CreateRandom4(inputs, block.HiddenUnits2, block.HiddenUnits3, outputs, variances);
    // These lines, signals and correlation histories came from the old net's weights; left in
    // place they would be shown as results of the new one.
    for (int k = 0; k < NNOutputSlots; ++k) {
        NNLine[k].Clear();
        LinLine[k].Clear();
        RangeNNLine[k].Clear();
        RangeLinLine[k].Clear();
        NNSignals[k].clear();
        LinSignals[k].clear();
        RangeNNSignals[k].clear();
        RangeLinSignals[k].clear();
        NNCorrHistory[k].Clear();
        LinCorrHistory[k].Clear();
    }
}

std::pair<std::string, std::string> TNNPanelModel::ModelInfoTexts() const
{
    std::pair<std::string, std::string> texts;
    const int inputs = InputEvents.Count();
    // The ratio is the LBC bar position per input: position 1000 with 25 inputs shows 40.0.
    if (inputs >= 2)
        texts.first =
            "N. Inp/N. Out=" +
            FloatToFixedText(5, 1,
                             static_cast<double>(Profile != nullptr ? Profile->GetLBCIndex() : 0) / inputs);
    else
        texts.first = "No Inputs";
    if (Net != nullptr)
        texts.second = "NN Weight=" + FloatToFixedText(5, 2, Net->ParameterCount() / 1000.0) + " K";
    return texts;
}

std::string TNNPanelModel::TopologyText() const
{
    const std::string I = std::to_string(InputEvents.Count());
    const std::string O = std::to_string(Outputs.size());
    if (Net == nullptr) return I + " inputs->" + O + " outputs";
    const TNNDescription& b = Net->Description;
    // The number in brackets is the count that RangeEvents last left in EffectiveInputs, which can
    // differ from the number of inputs.
    const std::string head = I + "(" + std::to_string(EffectiveInputs) + ")->";
    if (b.LayerCount == 3) return head + std::to_string(b.HiddenUnits2) + "->" + O;
    if (b.LayerCount == 4)
        return head + std::to_string(b.HiddenUnits2) + "-> " + std::to_string(b.HiddenUnits3) + "-> " + O;
    return {};
}

void TNNPanelModel::CalcInputScales(int A, int B, std::vector<double>& Scales) const
{
    Scales.assign(static_cast<std::size_t>(Inputs != nullptr ? Inputs->Count() : 0), 1.0);
    CalcInputScalesInto(A, B, Scales);
}

// Scales may be longer or shorter than the input list: surplus entries stay 1.0 and inputs past
// its end are not computed. A and B must be valid axis indices in regime 3, where the axis is
// read.
void TNNPanelModel::CalcInputScalesInto(int A, int B, std::span<double> Scales) const
{
    const int n = std::min<int>(Inputs != nullptr ? Inputs->Count() : 0, static_cast<int>(Scales.size()));
    std::fill(Scales.begin(), Scales.end(), 1.0);
    if (Regime.Kind != 3) return;
    const double dt = std::fabs(TimeAxis.GetItem(A) - TimeAxis.GetItem(B));
    const double d = std::abs(A - B);
    for (int i = 0; i < n; ++i) {
        const TSimpleInputSSearch& input = Inputs->ItemAt(i);
        const double F = Regime.MultiframeFactor(input.PeriodTime);
        double s = 1.0;
        // Up to Length the scale stays 1.0, then it drops at once to about 0.55 and decays. A
        // distance of 200 against a length of 100 gives x = 1.2 and a scale of about 0.30. From x
        // = 7, roughly 11.7 lengths, it is exactly 0.
        auto fade = [&](double Distance, double Length) {
            if (Distance <= Length) return;
            const double x = Distance * MultiframeImportanceK / Length;
            s = x >= 7 ? 0.0 : std::exp(-x);
        };
        if (!IsEmptyValue(input.PeriodTime)) fade(dt, F * input.PeriodTime);
        // Bars are consulted only when the time period caused no fading, so an input with both
        // periods is never faded twice.
        if (s == 1.0 && !IsEmptyValue(input.PeriodBars)) fade(d, F * input.PeriodBars);
        Scales[static_cast<std::size_t>(i)] = s;
    }
}

// The limit of 17 lengths lies beyond the point where CalcInputScalesInto reaches 0, so for
// positive lengths a marked input already has scale 0 for the same A and B. The bar period counts
// only when the time period is empty.
void TNNPanelModel::MarkExcludedInputs(std::vector<std::uint8_t>& Bits, int A, int B) const
{
    const int n = Inputs != nullptr ? Inputs->Count() : 0;
    Bits.assign(static_cast<std::size_t>(n), 0);
    if (Regime.Kind != 3) return;
    const double dt = std::fabs(TimeAxis.GetItem(A) - TimeAxis.GetItem(B));
    const double d = std::abs(A - B);
    for (int i = 0; i < n; ++i) {
        const TSimpleInputSSearch& input = Inputs->ItemAt(i);
        const double F = Regime.MultiframeFactor(input.PeriodTime);
        if (!IsEmptyValue(input.PeriodTime))
            Bits[static_cast<std::size_t>(i)] = dt > 17 * F * input.PeriodTime;
        else if (!IsEmptyValue(input.PeriodBars))
            Bits[static_cast<std::size_t>(i)] = d > 17 * F * input.PeriodBars;
    }
}

// Works in place on freshly calculated lines: a second call on the same lines would sum them
// again. Settings.UseNullLevels is not read here, so the decision to apply the levels lies with
// the caller.
void TNNPanelModel::CalcNullLevels(int Last, std::array<TOrvuDoubleList, NNOutputSlots>& NNLines,
                                   std::array<TOrvuDoubleList, NNOutputSlots>& LinLines,
                                   const TNNPanelSettings& Settings, std::string* NullText)
{
    if (Net == nullptr) return;
    const TNeuronStateKept kept(*Net); // the levels only show the net
    const int L = LBCIndex();
    const int axis = TimeAxis.Count();
    const int outputs = std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots);
    const bool nonLinear = Net->Description.TrainNeuralNet;
    const bool linear = Net->Description.TrainLinearModel;
    std::vector<double> buffer(static_cast<std::size_t>(std::max(Net->InputCount(), Net->OutputCount()) + 1));
    // One pass at Bar with LBC L: the net's or (without the non-linear part) the linear model's.
    auto pass = [&](int Bar, bool Neutral, int k) {
        if (nonLinear)
            Net->Forward(Bar, L, false, InputScales, buffer, -1, Neutral);
        else
            Net->LinearForward(Bar, L, InputScales, buffer);
        return buffer[static_cast<std::size_t>(k)];
    };
    // Passes that give an empty value are left out of both sum and count; when none gives a value,
    // the level falls back to 0.5.
    auto average = [&](int From, int To, int k) {
        double sum = 0;
        int n = 0;
        for (int i = From; i <= To; ++i) {
            const double v = pass(i, false, k);
            if (!IsEmptyValue(v)) {
                sum += v;
                ++n;
            }
        }
        return n > 0 ? sum / n : 0.5;
    };
    // The value at L starts the sum unchanged, and each later one adds its deviation from N. With
    // N = 0.5, the values 0.6, 0.7, 0.4 become 0.6, 0.8, 0.7. Empty entries stay empty and the sum
    // carries across them.
    auto runningSum = [&](TOrvuDoubleList& Line, double N) {
        double A = 0;
        for (int i = L; i <= Last && i < Line.Count(); ++i) {
            const double v = Line.GetItem(i);
            if (IsEmptyValue(v)) continue;
            A = i == L ? v : A + v - N;
            Line.SetItem(i, A);
        }
    };
    for (int k = 0; k < outputs; ++k) {
        // Both indices are L, so the distance is 0, and the averages below use these same scales
        // for every bar they visit.
        CalcInputScales(L, L, InputScales);
        double N = 0.5; // the level without a choice (or of a model without either part)
        if (nonLinear || linear) {
            switch (Settings.NullChoice) {
            case 0:
                // The neutral switch reaches only the net's pass; with the linear part alone this
                // is the ordinary linear output at L.
                N = pass(L, true, k);
                break;
            case 1:
                N = 0.5;
                break;
            case 2:
                // The end of the average is limited to the axis: L = 900 with 500 bars on an axis
                // of 1100 entries averages 900..1099.
                N = average(L, std::clamp(L + Settings.NullBars, 1, axis - 1), k);
                break;
            case 3:
                N = Settings.NullValue;
                break;
            case 4:
                N = average(std::clamp(L - Settings.NullBars, 1, axis - 1), L, k);
                break;
            default:
                break;
            }
        }
        if (nonLinear) runningSum(NNLines[k], N);
        // Rewritten for each output, so the text left at the end is the last output's level.
        if (NullText != nullptr) *NullText = "NULL=" + FloatToFixedText(5, 4, N);
        // The linear line uses the same N, which comes from the net whenever the non-linear part
        // is on.
        if (linear) runningSum(LinLines[k], N);
    }
}

void TNNPanelModel::RangeEvents(bool OnlyIfCalculated, const TNNPanelSettings& Settings)
{
    if (OnlyIfCalculated && !EventsCalculated) return;
    // Kept so that the progress texts can be replaced by the earlier status at the end, cut to 70
    // characters.
    const std::string status = Services != nullptr ? Services->StatusText().substr(0, 70) : std::string();
    Pump();
    const int n = Inputs != nullptr ? Inputs->Count() : 0;
    int count = 0;
    bool stopped = false;
    // Below 2 there is no ranging: every input becomes active and count stays 0, so
    // EffectiveInputs is set to 0 although all inputs take part.
    if (Settings.MinOccurrence < 2) {
        for (int i = 0; i < n; ++i)
            Inputs->Item(i)->Active = true;
    } else {
        const int L = LBCIndex();
        // Regime 1 counts only near the LBC: L = 900 with LastBars = 200 starts at 699. Other
        // regimes count from the start of the axis.
        const int start = Regime.Kind == 1 ? std::max(0, L - Regime.LastBars - 1) : 0;
        if (Services != nullptr) Services->SetStatusText("Range Events ...");
        for (int i = 0; i < n; ++i) {
            TSimpleInputSSearch* input = Inputs->Item(i);
            input->Active = true;
            input->CountOccurrences(start, L);
            input->Active = input->Occurrences >= Settings.MinOccurrence;
            if (input->Active) ++count;
            if (Services != nullptr)
                Services->SetStatusText("Range Events ..." +
                                        std::to_string(static_cast<int>(std::nearbyint(i * 100.0 / n))) +
                                        "%");
            // Pending messages run here, which lets a stop request raise the flags tested next.
            Pump();
            if (BreakFlag || (BackTestRunning && BackTestStop)) {
                stopped = true;
                break;
            }
        }
    }
    // After a stop the inputs not yet reached keep their earlier Active state, so the partial
    // count is not stored.
    if (!stopped) EffectiveInputs = count;
    if (Services != nullptr) Services->SetStatusText(status);
    Pump();
}

void TNNPanelModel::AdaptToPriceHistory()
{
    AxisRebuilding = true;
    BuildTimeAxis();
    const int axis = TimeAxis.Count();
    const int top = std::max(axis - 1, 0);
    // The new axis may be shorter. Two indices of 1200 on an axis of 1100 entries both clamp to
    // 1099, and the step below opens them to 1096..1099.
    RangeFirst = std::clamp(RangeFirst, 0, top);
    RangeLast = std::clamp(RangeLast, 0, top);
    if (RangeFirst == RangeLast) {
        RangeFirst = std::clamp(RangeFirst - 3, 0, top);
        RangeLast = std::clamp(RangeLast + 5, 0, top);
    }
    for (int k = 0; k < NNOutputSlots; ++k) {
        for (TOrvuDoubleList* l : {&RangeNNLine[k], &NNLine[k], &RangeLinLine[k], &LinLine[k], &WorkNNLine[k],
                                   &WorkLinLine[k], &NNCorrHistory[k], &LinCorrHistory[k], &PZLine[k]})
            Extend(*l, axis, EmptyValue);
        for (std::vector<std::int32_t>* l :
             {&RangeNNSignals[k], &NNSignals[k], &RangeLinSignals[k], &LinSignals[k]})
            Extend(*l, axis, 0);
    }
    if (FindDynamic != nullptr)
        for (auto& output : Outputs) {
            // The definition is held in a local object while Recalculate rebuilds the output it
            // was taken from.
            const TOutputDefinition definition = output->Definition();
            output->Recalculate(definition, FindDynamic->TimeSet, axis);
        }
    // Lowered before the pump, so that messages handled there find the flag down and the axis,
    // lists and outputs already matching.
    AxisRebuilding = false;
    Pump();
    if (Services != nullptr) {
        Services->RepaintMainChart();
        Services->RepaintPlots();
        Services->ResetCursorLines();
    }
}

} // namespace qv
