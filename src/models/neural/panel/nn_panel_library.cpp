// The model library of the neural-net panel: every command changes the list of input events, makes
// sure it holds the plain numeric event and then runs the common refresh.
#include "models/neural/panel/nn_panel_library.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_record.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/number_text.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "platform/file_error.hpp"
#include "platform/private_temp_file.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace qv {

// Slot 1 is left out because FamMoon holds it alone, so adding both sets does not double its
// events.
TByteSet FamPlanets()
{
    return MakeByteSet({0, 2, 3, 4, 5});
}

TByteSet FamMoon()
{
    return MakeByteSet({1});
}

TByteSet FamPhasePlanets()
{
    return MakeByteSet({2, 3, 4, 5, 6, 7, 8, 9});
}

// The order matters: the orb fields are set before the inputs are built from the events, and the
// net is given the new inputs before it is recreated.
void ApplyInputsChange(TNNPanelModel& Model, bool Refresh)
{
    if (!Refresh) return;
    Model.InputEvents.SetOrbFields(1);
    // The assignment destroys the previous inputs. The net is handed only a raw pointer, so it
    // must be attached again straight after, before anything uses it.
    Model.Inputs = std::make_unique<TInputs>(
        Model.InputEvents, Model.Net == nullptr || Model.Net->Description.SubOptimization < 2);
    if (Model.Net != nullptr) Model.Net->AttachInputs(Model.Inputs.get());
    Model.EventsCalculated = false;
    Model.RecreateNet();
    Model.ModelFileName.clear();
    if (Model.Services != nullptr) {
        Model.Services->RepaintMainChart();
        Model.Services->RepaintPlots();
    }
    Model.EffectiveInputs = 0;
}

void TakeInputEvents(TNNPanelModel& Model, const TEvList& Source, bool Replace, bool Refresh)
{
    if (Replace) Model.InputEvents.Clear();
    Model.InputEvents.AppendList(Source);
    // Runs after the append, so the check covers the old and the new events together.
    Model.InputEvents.EnsurePlainNumericEvent();
    // The list changed: whatever the refresh does, the events of the old list no longer stand.
    Model.EventsCalculated = false;
    // Cleared here as well, because ApplyInputsChange returns early without Refresh and the name
    // would otherwise go on describing a list that has changed.
    Model.ModelFileName.clear();
    ApplyInputsChange(Model, Refresh);
}

std::string MissingModelFileText(const std::string& FileName)
{
    std::string folder;
    try {
        folder = ProgramFolder("Lib");
    } catch (const platform::FileError&) {
        // The message must still be built when the folder cannot be found, so a bare folder name
        // takes its place.
        folder = "Lib\\";
    }
    return "Can not find file " + folder + FileName;
}

// The events are loaded into a list of their own, and the model is touched only once the file is
// known to exist.
bool AddModelFile(TNNPanelModel& Model, const std::string& FileName, bool Refresh)
{
    std::filesystem::path file;
    try {
        // Only a plain file name of "Lib": a folder in the name does not lead elsewhere.
        const std::string base = std::filesystem::path(FileName).filename().string();
        // The name must equal its own last path component: "sub/a.txt" has the base "a.txt",
        // differs from it, and ends in the same message as a missing file.
        if (!base.empty() && base != "." && base != ".." && base == FileName)
            file = ProgramPath(ProgramFolder("Lib") + base);
    } catch (const platform::FileError&) {
        file.clear();
    }
    // With an error code is_regular_file reports failure as false instead of throwing, as this
    // call stands outside the try block.
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        ShowUserMessage(MissingModelFileText(FileName));
        return false;
    }
    TEvList events;
    events.LoadFromFile(file.string(), "", 0);
    events.Header.clear();
    TakeInputEvents(Model, events, false, Refresh);
    return true;
}

// Always appends, so several sets can be added one after the other to build a combined model.
void AddFamModel(TNNPanelModel& Model, const TByteSet& Bodies, std::uint8_t Kind, double Orb, bool Refresh)
{
    TEvList events;
    events.AddBodyDegreeEvents(Bodies, Kind, Orb);
    TakeInputEvents(Model, events, false, Refresh);
}

namespace {

// Trims spaces only, not tabs. The cast to unsigned char is needed because toupper is undefined
// for negative char values.
std::string TrimmedUpper(std::string_view Text)
{
    const std::size_t a = Text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const std::size_t b = Text.find_last_not_of(' ');
    std::string word(Text.substr(a, b - a + 1));
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

// Expects Name already trimmed and in upper case, as TrimmedUpper returns it. An empty name is
// refused so that it cannot match a slot without a name.
int BodyOfName(const std::string& Name)
{
    for (std::size_t s = 0; s < ChartSlotNames.size(); ++s)
        if (!Name.empty() && TrimmedUpper(ChartSlotNames[s]) == Name) return static_cast<int>(s);
    return -1;
}

} // namespace

bool AddFamDefinition(const std::string& Definition, TEvList& Out)
{
    // Three words, then the orb (which may hold a decimal comma).
    std::vector<std::string> words;
    std::size_t start = 0;
    // Only the first three commas separate words and the rest is the orb, so "SUN,MOON,GEO,0,5"
    // gives the orb text "0,5" with its decimal comma intact.
    for (int k = 0; k < 3; ++k) {
        const std::size_t comma = Definition.find(',', start);
        if (comma == std::string::npos) return false;
        words.push_back(TrimmedUpper(std::string_view(Definition).substr(start, comma - start)));
        start = comma + 1;
    }
    const int a = BodyOfName(words[0]);
    const int b = BodyOfName(words[1]);
    double orb = 0;
    const std::string orbText = TrimmedUpper(std::string_view(Definition).substr(start));
    // Runs before anything is appended, so a refused text leaves Out as it was. The form !(orb >
    // 0) also refuses a NaN.
    if (a < 0 || b < 0 || orbText.empty() || !TextToFloatOk(orbText, orb) || !(orb > 0)) return false;
    // The pair grids take the higher slot first, so slots 2 and 5 give the same events in either
    // order. "DYNAMIC" uses a and b as written, because there the first body moves against the
    // second.
    const auto first = static_cast<std::uint8_t>(std::max(a, b));
    const auto second = static_cast<std::uint8_t>(std::min(a, b));
    if (words[2] == "GEO")
        Out.AddPairDegreeEvents(first, second, 0, orb);
    else if (words[2] == "HELIO")
        Out.AddPairDegreeEvents(first, second, 2, orb);
    else if (words[2] == "PHASE")
        Out.AddPairDegreeEvents(first, second, 8, orb);
    else if (words[2] == "DYNAMIC")
        Out.AddTowardsAngleEvents(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), orb, 1);
    else
        return false;
    return true;
}

bool InputsFromEventsClipboard(TNNPanelModel& Model, bool Replace, bool Refresh)
{
    TEvList events;
    // A refused paste returns before the model is touched, so even Replace keeps the old inputs.
    if (!EventsClipboardPaste(events)) return false;
    TakeInputEvents(Model, events, Replace, Refresh);
    return true;
}

void InputsForNetworkRequest(TNNPanelModel& Model)
{
    TEvList events;
    // The result is ignored on purpose: after a refused or empty paste the list still gets the
    // plain numeric event, and the request goes on with that.
    EventsClipboardPaste(events);
    events.EnsurePlainNumericEvent();
    if (Model.Net != nullptr) {
        // Both flags are set before SetInputEvents, so that the net it rebuilds has both parts.
        Model.Net->Description.TrainNeuralNet = true;
        Model.Net->Description.TrainLinearModel = true;
    }
    Model.SetInputEvents(events);
}

bool InputsFromModelText(TNNPanelModel& Model, const std::string& Text, bool Refresh)
{
    TEvList events;
    try {
        const platform::PrivateTempFile file("nn-model");
        {
            std::ofstream out(file.Path(), std::ios::binary | std::ios::trunc);
            std::string lines = Text;
            // Turns the one-line form back into lines: "a", code 1, "b", code 1 becomes two lines.
            // Binary mode writes the line feeds unchanged.
            std::replace(lines.begin(), lines.end(), '\x01', '\n');
            out << lines;
            if (!out) return false;
        }
        events.LoadFromFile(file.Path().string(), "", 0);
    } catch (const platform::FileError&) {
        return false;
    }
    // TakeInputEvents is called with Replace, so an empty list must be stopped here or it would
    // wipe the current inputs.
    if (events.Count() == 0) return false;
    TakeInputEvents(Model, events, true, Refresh);
    return true;
}

bool SetHiddenUnits(TNNPanelModel& Model, int Count)
{
    if (Model.Net == nullptr) return false;
    // A count from a script or a style file: no more than a layer of a net file can hold.
    if (Count > NNMaxNeurons) {
        ShowUserMessage("A net cannot have " + std::to_string(Count) + " hidden units (at most " +
                        std::to_string(NNMaxNeurons) + "); the net stays as it is.");
        return false;
    }
    // Zero and negative counts become 1. Only the net is recreated; the input events and the
    // inputs stay.
    Model.Net->Description.HiddenUnits2 = std::max(Count, 1);
    Model.RecreateNet();
    if (Model.Services != nullptr) Model.Services->RepaintMainChart();
    return true;
}

TNNModelBuilderHooks& NNModelBuilders()
{
    // One instance for the whole program, built on the first call. It is returned by reference, so
    // what is installed through it is seen by all later callers.
    static TNNModelBuilderHooks hooks;
    return hooks;
}

// The lambdas hold references to the panel, record and definition, and only Preview is copied.
// Each hook is tested twice: here, so that a missing hook leaves its builder empty, and again in
// the call, because the hook may have been removed since and calling an empty std::function
// throws.
TNNPanelModel::TModelBuilders ModelBuildersFor(TNNPanelModel& Panel, const TBT_Model_Info& D,
                                               const TOutputDefinition& O, bool Preview)
{
    TNNPanelModel::TModelBuilders builders;
    if (NNModelBuilders().Spectral)
        builders.Spectral = [&Panel, &D, &O, Preview](TEvList& Events) {
            if (NNModelBuilders().Spectral) NNModelBuilders().Spectral(Panel, D, O, Preview, Events);
        };
    if (NNModelBuilders().Astro)
        builders.Astro = [&Panel, &D, &O](TEvList& Events) {
            if (NNModelBuilders().Astro) NNModelBuilders().Astro(Panel, D, O, Events);
        };
    return builders;
}

namespace {

// Callers rely on this before they index the line arrays by K and dereference the net, so the
// bounds of both the output list and the slots are tested.
bool HasOutput(const TNNPanelModel& Model, int K)
{
    return K >= 0 && K < static_cast<int>(Model.Outputs.size()) && K < NNOutputSlots && Model.Net != nullptr;
}

} // namespace

std::vector<std::pair<double, double>> ProjectionLinePoints(const TNNPanelModel& Model, int K,
                                                            bool AfterLBCOnly)
{
    std::vector<std::pair<double, double>> points;
    if (!HasOutput(Model, K)) return points;
    const TOrvuDoubleList& line = Model.Net->Description.TrainNeuralNet ? Model.NNLine[K] : Model.LinLine[K];
    const TOutputDefinition& d = Model.Outputs[K]->Definition();
    // Without a profile the LBC is empty, which switches the AfterLBCOnly filter off instead of
    // dropping points.
    const double lbc = Model.Profile != nullptr ? Model.Profile->GetLBC() : EmptyValue;
    // The line and the axis can differ in length; only indices present in both give a point.
    const int n = std::min(line.Count(), Model.TimeAxis.Count());
    for (int i = 0; i < n; ++i) {
        const double t = Model.TimeAxis.GetItem(i);
        if (AfterLBCOnly && !IsEmptyValue(lbc) && t < lbc) continue;
        // Values are scaled into the target range: with 10 to 30 a value of 0.25 is written as 15.
        const double v = line.GetItem(i);
        if (IsEmptyValue(v)) continue;
        // An event target has no range (both ends 0): its line is written on the net's own scale.
        points.emplace_back(t, d.RangeHigh != d.RangeLow ? d.RangeLow + (d.RangeHigh - d.RangeLow) * v : v);
    }
    return points;
}

// Unlike the projection line, values stay on the net's own scale, and a net with both parts off
// gives no points instead of the linear line.
std::vector<std::pair<double, double>> StrategyLinePoints(const TNNPanelModel& Model, int K, bool Inverse)
{
    std::vector<std::pair<double, double>> points;
    if (!HasOutput(Model, K)) return points;
    const bool nonLinear = Model.Net->Description.TrainNeuralNet;
    const bool linear = Model.Net->Description.TrainLinearModel;
    if (!nonLinear && !linear) return points;
    const TOrvuDoubleList& line = nonLinear ? Model.NNLine[K] : Model.LinLine[K];
    const double sign = Inverse ? -1.0 : 1.0;
    const int n = std::min(line.Count(), Model.TimeAxis.Count());
    for (int i = 0; i < n; ++i) {
        const double v = line.GetItem(i);
        if (!IsEmptyValue(v)) points.emplace_back(Model.TimeAxis.GetItem(i), sign * v);
    }
    return points;
}

// Weights keep their sign and only the order uses the absolute value: outputs 0.5, 0.9, 0.1 have
// the mean 0.5 and give (1, 0.4), (2, -0.4), (0, 0), the tie staying in input order.
std::vector<std::pair<int, double>> RankInputs(const std::vector<double>& OneHotOutputs)
{
    std::vector<std::pair<int, double>> ranked;
    if (OneHotOutputs.empty()) return ranked;
    double mean = 0;
    for (double o : OneHotOutputs)
        mean += o;
    mean /= static_cast<double>(OneHotOutputs.size());
    for (std::size_t i = 0; i < OneHotOutputs.size(); ++i)
        ranked.emplace_back(static_cast<int>(i), OneHotOutputs[i] - mean);
    // Adjacent exchanges, a pass per item: a stable order by descending absolute weight. Weights that
    // differ only by the rounding of the subtraction count as equal (0.7 and 0.4 about 0.55).
    const auto larger = [](double A, double B) {
        return std::fabs(A) - std::fabs(B) > 1e-12 * std::max({1.0, std::fabs(A), std::fabs(B)});
    };
    // Equality within a tolerance is not transitive, so the comparison does not meet what
    // std::stable_sort requires. A fixed number of passes ends whatever the comparison answers.
    for (std::size_t pass = 0; pass < ranked.size(); ++pass)
        for (std::size_t j = 0; j + 1 < ranked.size(); ++j)
            if (larger(ranked[j + 1].second, ranked[j].second)) std::swap(ranked[j], ranked[j + 1]);
    return ranked;
}

// Out must be a different list from Model.InputEvents, because it is emptied before the events are
// read.
bool SortInputs(TNNPanelModel& Model, TEvList& Out)
{
    Out.Clear();
    if (Model.Net == nullptr || Model.Inputs == nullptr) return false;
    const int n = std::min(Model.Inputs->Count(), Model.InputEvents.Count());
    if (n == 0 || Model.Net->OutputCount() == 0) return false;
    const int L0 = Model.LBCAxisIndex;
    std::vector<double> scales;
    Model.CalcInputScales(L0, L0, scales);
    // Fits the scales to the net's input count; inputs that got no scale use 1.
    scales.resize(static_cast<std::size_t>(std::max(Model.Net->InputCount(), 1)), 1.0);
    // One buffer serves the whole probe, so it is sized for the larger of the input and output
    // counts; output 0 is read back from its first element.
    std::vector<double> buffer(
        static_cast<std::size_t>(std::max(Model.Net->InputCount(), Model.Net->OutputCount()) + 1));
    std::vector<int> positions;
    std::vector<double> outputs;
    const TNeuronStateKept kept(*Model.Net); // the probes only show the net
    for (int p = 0; p < n; ++p) {
        // Inactive inputs are skipped, so places in outputs no longer match event numbers;
        // positions keeps the link.
        if (!Model.Inputs->Item(p)->Active) continue;
        Model.Net->Forward(L0, L0, false, scales, buffer, p);
        positions.push_back(p);
        outputs.push_back(buffer[0]);
    }
    for (const auto& [index, weight] : RankInputs(outputs)) {
        // The index counts active inputs only: with inputs 0, 2 and 3 active, index 1 means event
        // 2. The item is a copy, so the new weight does not reach the model's own list.
        TEvListItem item = Model.InputEvents.Item(positions[static_cast<std::size_t>(index)]);
        item.Weight = weight;
        item.Event._C = 0;
        Out.AddItem(item);
    }
    return true;
}

bool AstroBoxEvents(const TNNPanelModel& Model, TEvList& Out)
{
    Out.Clear();
    if (Model.Net == nullptr || !Model.Net->HasLinear() || Model.Net->OutputCount() == 0) return false;
    Out.Assign(Model.InputEvents);
    // The list can hold more events than the net has inputs; the surplus events keep the weight
    // they were copied with.
    const int n = std::min(Out.Count(), Model.Net->InputCount());
    for (int i = 0; i < n; ++i)
        Out.ItemPtr(i)->Weight = Model.Net->Linear(i, 0);
    // Grouping comes last, once the copied items carry their new weights.
    Out.BuildBodyPairGroups();
    return true;
}

void RefreshOutputColors(TNNPanelModel& Model, std::int32_t Swatch, bool ShowNN, bool ShowLinear)
{
    if (Model.Outputs.empty()) return;
    Model.Outputs[0]->NNLineColor = Swatch;
    // The linear line takes the swatch only when it is shown alone; with both lines shown it keeps
    // its own colour, so the two can be told apart.
    if (!ShowNN && ShowLinear) Model.Outputs[0]->BBLineColor = Swatch;
    if (Model.Services != nullptr) {
        Model.Services->RepaintMainChart();
        Model.Services->ResetCursorLines();
        Model.Services->RepaintPlots();
    }
}

} // namespace qv
