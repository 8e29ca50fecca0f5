// The definition of the panel's outputs and inputs and its net commands: every change of inputs or
// outputs leaves the model with its events not calculated, a new net and no model file.
#include "core/programpaths/program_paths.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/outputs_file.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "platform/file_error.hpp"

#include <filesystem>

namespace qv {

namespace {

// The file of a back-test model in the program folder's "Lib" (empty when none).
std::filesystem::path LibraryFile(const std::string& Name)
{
    // Two kinds of failure end as "no file": a FileError is caught, and the error_code form of
    // is_regular_file does not throw. A folder of that name is no regular file and gives the empty
    // path too.
    try {
        const std::filesystem::path p = ProgramPath(ProgramFolder("Lib") + Name);
        std::error_code ec;
        return std::filesystem::is_regular_file(p, ec) ? p : std::filesystem::path();
    } catch (const platform::FileError&) {
        return {};
    }
}

// Count is in characters, not words. A shorter Name comes back whole, so the caller's comparison
// simply fails.
std::string FirstWords(const std::string& Name, std::size_t Count)
{
    return Name.substr(0, Count);
}

} // namespace

// The common end of a change of definition. The main chart is repainted last, when the flag, the
// output lists, the net and the file name already describe the new state. OutputsChanged is false
// for a change of inputs, which leaves the output lists as they are.
void TNNPanelModel::ModelChanged(bool OutputsChanged)
{
    EventsCalculated = false;
    if (OutputsChanged) FillOutputLists();
    RecreateNet();
    ModelFileName.clear();
    if (Services != nullptr) Services->RepaintMainChart();
}

bool TNNPanelModel::AddOutput(const TOutputDefinition& Definition)
{
    // NNOutputSlots is also the length of the per-output line arrays that LoadModelFiles clears,
    // so an output past it would have no line to draw into.
    if (FindDynamic == nullptr || Outputs.size() >= static_cast<std::size_t>(NNOutputSlots)) return false;
    Outputs.push_back(
        std::make_unique<TStockEventStruct>(FindDynamic->TimeSet, Definition, TimeAxis.Count()));
    Outputs.back()->FullName = Definition.FullName;
    Outputs.back()->ShortName = Definition.ShortName;
    Outputs.back()->NNLineColor = Definition.NN_Line_Color;
    Outputs.back()->BBLineColor = Definition.BB_Line_Color;
    Outputs.back()->TargetLineColor = Definition.Target_Line_Color;
    ModelChanged(true);
    if (Services != nullptr) Services->RepaintPlots();
    return true;
}

// Events must not be the panel's own InputEvents: the list is cleared before the items are copied.
void TNNPanelModel::SetInputEvents(const TEvList& Events)
{
    InputEvents.Clear();
    for (int i = 0; i < Events.Count(); ++i)
        InputEvents.AddItem(Events.Item(i));
    InputEvents.Protected = Events.Protected;
    InputEvents.Header = Events.Header;
    InputEvents.SetOrbFields(1);
    Inputs = std::make_unique<TInputs>(InputEvents, Net == nullptr || Net->Description.SubOptimization < 2);
    // The assignment above destroyed the inputs the net was attached to, so the net gets the new
    // address before ModelChanged goes on to RecreateNet.
    if (Net != nullptr) Net->AttachInputs(Inputs.get());
    ModelChanged(false);
    if (Services != nullptr) Services->RepaintPlots();
}

void TNNPanelModel::DeleteOutput(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Outputs.size())) return;
    Outputs.erase(Outputs.begin() + Index);
    // Erasing moves the later outputs down by one (deleting 1 of 0, 1, 2 makes the old 2 the new
    // 1), so the lists by index must be filled again.
    ModelChanged(true);
}

void TNNPanelModel::DeleteAllOutputs()
{
    ClearOutputs();
    ModelChanged(true);
}

// Writes the choice into the net's switches and reads it back, so TrainingStyleChoice follows what
// the switches say and not the raw argument.
void TNNPanelModel::SetTrainingStyle(int Choice)
{
    if (Net == nullptr) return;
    SetModelKindSwitches(Net->Description, Choice);
    TrainingStyleChoice = TrainingStyleFromFlags();
}

// The other way round from SetTrainingStyle: the two boxes are the switches and the choice is
// derived from them. Events and net stay as they are, so a repaint is enough.
void TNNPanelModel::SetShowBoxes(bool ShowNN, bool ShowLinear)
{
    if (Net == nullptr) return;
    Net->Description.TrainNeuralNet = ShowNN;
    Net->Description.TrainLinearModel = ShowLinear;
    TrainingStyleChoice = TrainingStyleFromFlags();
    if (Services != nullptr) Services->RepaintMainChart();
}

int TNNPanelModel::TrainingStyleFromFlags() const
{
    return Net != nullptr ? ModelKindFromSwitches(Net->Description) : 0;
}

// With Refresh false only the outputs themselves are replaced; the lists, the net and the
// calculated flag are then left to the caller.
void TNNPanelModel::SetOutputs(const std::vector<TOutputDefinition>& Definitions, bool Refresh)
{
    ClearOutputs();
    if (FindDynamic == nullptr) return;
    for (const TOutputDefinition& d : Definitions) {
        Outputs.push_back(std::make_unique<TStockEventStruct>(FindDynamic->TimeSet, d, TimeAxis.Count()));
        Outputs.back()->FullName = d.FullName;
        Outputs.back()->ShortName = d.ShortName;
    }
    if (Refresh) ModelChanged(true);
}

void TNNPanelModel::SetSingleOutput(const TOutputDefinition& Definition, std::int32_t SwatchColour_)
{
    if (FindDynamic == nullptr) return;
    // The qv:: prefix is needed: inside the class the plain name finds this method and not the
    // free function that fills Outputs.
    qv::SetSingleOutput(Definition, Outputs, SwatchColour_, FindDynamic->TimeSet, TimeAxis.Count());
    EventsCalculated = false;
    FillOutputLists();
    RecreateNet();
}

// Returns 0 when the model's inputs were taken and -1 when not. The two built-in kinds are known
// by the start of the name, so "Spectral NN Model 2" matches on its first 17 characters; "Current
// Model" must match whole.
int TNNPanelModel::ApplyModelInputs(const std::string& ModelName, int HiddenUnits, int Style,
                                    const TModelBuilders& Builders)
{
    const bool spectral = FirstWords(ModelName, 17) == "Spectral NN Model";
    const bool astro = FirstWords(ModelName, 14) == "Astro NN Model";
    const bool current = ModelName == "Current Model";
    const std::filesystem::path file = LibraryFile(ModelName);
    // A name without a library file passes only for a built-in kind or for the current model with
    // at least two input events. This check comes before anything is changed.
    if (file.empty() && !((current && InputEvents.Count() > 1) || spectral || astro)) return -1;
    TEvList events;
    // A built-in kind goes before a library file of the same name, and without its builder the
    // call ends with the present inputs kept.
    if (spectral) {
        if (!Builders.Spectral) return -1;
        Builders.Spectral(events);
    } else if (astro) {
        if (!Builders.Astro) return -1;
        Builders.Astro(events);
    } else if (current) {
        try {
            events.LoadFromFile(ProgramPath(ProgramFolder() + "Qv_Inp_1$.SSS").string(), "", 0);
        } catch (const platform::FileError&) {
        }
    } else {
        events.LoadFromFile(file.string(), "", 0);
    }
    events.EnsurePlainNumericEvent();
    InputEvents.Clear();
    for (int i = 0; i < events.Count(); ++i)
        InputEvents.AddItem(events.Item(i));
    if (InputEvents.Count() <= 1) return -1;
    InputEvents.SetOrbFields(1);
    Inputs = std::make_unique<TInputs>(InputEvents, Net == nullptr || Net->Description.SubOptimization < 2);
    if (Net != nullptr) {
        Net->Description.HiddenUnits2 = HiddenUnits;
        // A Style outside 0 to 2 keeps the switches the net already has. Units and switches are
        // set before RecreateNet is called.
        if (Style >= 0 && Style <= 2) SetModelKindSwitches(Net->Description, Style);
    }
    EventsCalculated = false;
    RecreateNet();
    Pump();
    ModelFileName.clear();
    if (Net != nullptr) Net->AttachInputs(Inputs.get());
    return 0;
}

// A user's click is refused while a calculation runs; a call from the program is not. With Weights
// false only the suboptimization is reset and the weights and LinearResets stay.
bool TNNPanelModel::Randomize(bool Weights, bool UserClick, const TNNPanelSettings& Settings,
                              const TNNWeightVariances& Variances)
{
    if (UserClick && CalculationRunning) return false;
    if (Weights) LinearResets = 0;
    // RangeBusy covers the time in which inputs and net are half reset, and it must fall again
    // before the range lines are refreshed from them.
    RangeBusy = true;
    if (Inputs != nullptr) Inputs->InitSuboptimization(1);
    if (Net != nullptr) {
        Net->ResetSubOptimization();
        if (Weights) Net->RandomizeWeights(Variances);
    }
    RangeBusy = false;
    RefreshRangeLines(Settings);
    if (Services != nullptr) {
        Services->RepaintMainChart();
        Services->RepaintPlots();
    }
    return true;
}

// Only raises flags; the running loops end themselves. CalculateEvents, for one, looks at
// BreakFlag between batches, so the batch in hand is still finished.
void TNNPanelModel::StopCalculationClick()
{
    BreakFlag = true;
    CalcBreak = true;
    StopTraining = true;
}

// The linear colour is given only when the linear line shows alone; with both lines or neither it
// is the NN colour. Without outputs the result is -1.
std::int32_t TNNPanelModel::SwatchColour(bool ShowNN, bool ShowLinear) const
{
    if (Outputs.empty()) return -1;
    return !ShowNN && ShowLinear ? Outputs[0]->BBLineColor : Outputs[0]->NNLineColor;
}

// Reads the definitions held by Inputs and not InputEvents, because training changes the orbs and
// shifts there; InputEvents catches up when a model is written.
std::vector<std::string> TNNPanelModel::InputsWithParameters() const
{
    std::vector<std::string> lines;
    const int n = Inputs != nullptr ? Inputs->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TEvListItem& item = Inputs->ItemAt(i).Definition;
        lines.push_back(EventText(item.Event) + " " + TEvList::ItemOrbText(item));
    }
    return lines;
}

} // namespace qv
