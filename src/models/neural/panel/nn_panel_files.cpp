// The panel's outputs file (".nn1" with the window's settings, ".nn_out" without) and its criteria
// files (".hyp", ".hpp").
#include "app/lbc/predictor_profile.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/programpaths/read_only_file.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/file_names.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/outputs_file.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>

namespace qv {

namespace {

constexpr int CaptionCapacity = 50;
constexpr const char* TrainingSection = "NN_TRAINING";

// One digit per flag ("1" set, "0" clear), and back (empty when any character is not a digit).
std::string FlagsText(const std::vector<std::uint8_t>& Flags)
{
    std::string text;
    for (const std::uint8_t f : Flags)
        text += f != 0 ? '1' : '0';
    return text;
}

// One bad character voids the whole text, so the readers, who compare the length with the number
// of inputs, treat it as marks that were not kept.
std::vector<std::uint8_t> TextFlags(const std::string& Text)
{
    std::vector<std::uint8_t> flags;
    for (const char c : Text) {
        if (c != '0' && c != '1') return {};
        flags.push_back(c == '1');
    }
    return flags;
}

std::string ColoursText(const TStockEventStruct& Output)
{
    return std::to_string(Output.NNLineColor) + "," + std::to_string(Output.BBLineColor) + "," +
           std::to_string(Output.TargetLineColor);
}

// The comma-separated colours over the three defaults (a missing or bad item keeps its default).
void ReadColours(const std::string& Text, TStockEventStruct& Output)
{
    // The order must match ColoursText, since the items are told apart by position only.
    std::int32_t* fields[3] = {&Output.NNLineColor, &Output.BBLineColor, &Output.TargetLineColor};
    std::stringstream in(Text);
    std::string item;
    for (int k = 0; k < 3 && std::getline(in, item, ','); ++k) {
        // An empty or wordy item makes stol throw and is passed over: "255,,128" sets the first
        // and third colours and keeps the second. A number with text after it counts by its
        // leading digits.
        try {
            std::size_t used = 0;
            const long v = std::stol(item, &used, 10);
            if (used > 0) *fields[k] = static_cast<std::int32_t>(v);
        } catch (const std::exception&) {
        }
    }
}

// The stamp one save gives the three members of a model file set: a section of its own in the
// ".nn1", a key of the ".nn2"'s options and the caller's record of the ".nn3" (a short string).
// Files written before it have none.
constexpr const char* SetStampSection = "NN_MODEL_SET";
constexpr const char* SetStampKey = "SetStamp";

// Two 32-bit draws make 16 hex digits, and the 17th byte of the buffer is the terminator. The
// stamp is only compared for equality and says nothing of time or order.
std::string NewModelSetStamp()
{
    std::random_device source;
    const std::uint64_t bits = (static_cast<std::uint64_t>(source()) << 32) ^ source();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// The first byte holds the length, the text follows and the rest stays zero. The record needs at
// least 17 bytes: a stamp cut short here would no longer equal the one in the ".nn1".
std::array<std::uint8_t, NNReservedRecordSize> StampRecord(const std::string& Stamp)
{
    std::array<std::uint8_t, NNReservedRecordSize> record{};
    const std::size_t n = std::min<std::size_t>(Stamp.size(), NNReservedRecordSize - 1);
    record[0] = static_cast<std::uint8_t>(n);
    std::memcpy(record.data() + 1, Stamp.data(), n);
    return record;
}

std::string RecordStamp(const std::array<std::uint8_t, NNReservedRecordSize>& Record)
{
    // The length comes from a file, so it is capped to what the record can hold. An all-zero
    // record gives the empty text, the same as a missing key in the ".nn1".
    const std::size_t n = std::min<std::size_t>(Record[0], NNReservedRecordSize - 1);
    return std::string(reinterpret_cast<const char*>(Record.data() + 1), n);
}

// Whether the members read are of one save and fit each other: the ".nn1" and the ".nn3" carry the
// same stamp (or both none), a ".nn2" that carries one (an events editor saving it drops it)
// carries theirs, and whatever the stamps say the net has an input for each event read and an
// output for each output read (none read: the window keeps its net then). A net with more inputs
// than events would read inputs that are not there.
bool MembersAgree(const TSpecIniFile& Nn1, const TSpecIniFile& Nn2, const std::string& NetStamp,
                  const TOutputList& Outputs, const TEvList& Events, const TNeuroNet& Net)
{
    // A missing key reads as empty, so an unstamped ".nn1" agrees with an unstamped ".nn3", while
    // a stamp on only one side fails.
    const std::string stamp = Nn1.ReadString(SetStampSection, SetStampKey, "");
    if (stamp != NetStamp) return false;
    const std::string events = Nn2.ReadString(ModelOptionsSection, SetStampKey, "");
    if (!events.empty() && events != stamp) return false;
    if (!Outputs.empty() && Net.OutputCount() != static_cast<int>(Outputs.size())) return false;
    // The counts must be equal: 12 events against a net of 11 inputs are refused just as 11
    // against 12.
    return Net.InputCount() == Events.Count();
}

} // namespace

// FillOutputsFile only fills the ini object, and UpdateFile writes it out. WriteModelFiles shares
// the filling but saves the text together with the other two members.
void TNNPanelModel::WriteOutputsFile(const std::filesystem::path& FileName,
                                     const TNNWindowFileSettings* Settings)
{
    TSpecIniFile ini(FileName);
    FillOutputsFile(ini, Settings);
    ini.UpdateFile();
}

void TNNPanelModel::FillOutputsFile(TSpecIniFile& Ini, const TNNWindowFileSettings* Settings)
{
    WriteOutputs(Ini, Outputs);
    // Without Settings the content ends with the outputs themselves, the ".nn_out" form; line
    // colours, controls and caption follow only for a window's file.
    if (Settings == nullptr) return;
    Pump();
    // Colours are filed by position, so output 2 goes to "OUTPUT_COLORS2"; ReadOutputsFileSettings
    // relies on reading the outputs in the same order.
    for (std::size_t i = 0; i < Outputs.size(); ++i)
        Ini.WriteString("OUTPUT_COLORS" + std::to_string(i), "COLORS", ColoursText(*Outputs[i]));
    if (Settings->WriteControls) Settings->WriteControls(Ini);
    Ini.WriteBool("NN_SERICE_PANEL_SETING", "DRAW", Settings->Draw);
    Ini.WriteBool("NN_SERICE_PANEL_SETING", "INVERSE", Settings->Inverse);
    Ini.WriteString("NN_CAPTION", "NN_Caption", Settings->Caption);
}

// Reads straight into Outputs. With Settings the colours are set twice: first from the
// definitions, then from the file's own colour sections, which take the first ones as defaults.
bool TNNPanelModel::ReadOutputsFile(const std::filesystem::path& FileName, TNNWindowFileSettings* Settings,
                                    std::string& Message)
{
    if (FindDynamic == nullptr) return false;
    if (!ReadOutputs(FileName, FindDynamic->TimeSet, TimeAxis.Count(), Outputs, Message)) return false;
    // The outputs take the colours of their definitions.
    for (auto& output : Outputs) {
        output->NNLineColor = output->Definition().NN_Line_Color;
        output->BBLineColor = output->Definition().BB_Line_Color;
        output->TargetLineColor = output->Definition().Target_Line_Color;
    }
    if (Services != nullptr) Services->RepaintPlots();
    if (Settings != nullptr) ReadOutputsFileSettings(FileName, *Settings);
    return true;
}

// Outputs must already hold the file's outputs, as the loop reads one colour section for each.
// Every value is its own default, so a key the file lacks keeps what the caller put in.
void TNNPanelModel::ReadOutputsFileSettings(const std::filesystem::path& FileName,
                                            TNNWindowFileSettings& Values)
{
    TNNWindowFileSettings* Settings = &Values;
    const TSpecIniFile ini(FileName);
    for (std::size_t i = 0; i < Outputs.size(); ++i)
        ReadColours(ini.ReadString("OUTPUT_COLORS" + std::to_string(i), "COLORS", ColoursText(*Outputs[i])),
                    *Outputs[i]);
    if (Settings->ReadControls) Settings->ReadControls(ini);
    Settings->Draw = ini.ReadBool("NN_SERICE_PANEL_SETING", "DRAW", Settings->Draw);
    Settings->Inverse = ini.ReadBool("NN_SERICE_PANEL_SETING", "INVERSE", Settings->Inverse);
    // The caption is cut here, on reading; FillOutputsFile writes it at full length.
    Settings->Caption =
        ini.ReadString("NN_CAPTION", "NN_Caption", Settings->Caption).substr(0, CaptionCapacity);
}

// After a successful read it takes the same steps as ModelChanged(true). A failed read returns
// before them, with the net, the calculated flag and the model file name kept.
bool TNNPanelModel::ReadPriceEvents(const std::filesystem::path& FileName, std::string& Message)
{
    if (!ReadOutputsFile(FileName, nullptr, Message)) return false;
    EventsCalculated = false;
    FillOutputLists();
    RecreateNet();
    ModelFileName.clear();
    if (Services != nullptr) Services->RepaintMainChart();
    return true;
}

std::string TNNPanelModel::SavePriceEvents(const std::string& Name)
{
    // Whatever extension Name has is replaced: "a.txt" is written as "a.nn_out". The returned text
    // is the message for the user.
    const std::string file = ChangeFileExt(Name, ".nn_out");
    WriteOutputsFile(file, nullptr);
    return "File " + file + " has been created!";
}

// The file goes into a list of its own first, so the present criteria are cleared only once the
// new ones are there. An empty FileName after loading is the sign of a failed read.
bool TNNPanelModel::ReadCriteria(const std::string& FileName)
{
    TEvList read;
    read.LoadFromFile(FileName, "", 0);
    if (read.FileName.empty()) return false; // not read: nothing changes
    InputEvents.Clear();
    for (int i = 0; i < read.Count(); ++i)
        InputEvents.AddItem(read.Item(i));
    InputEvents.Protected = read.Protected;
    InputEvents.Header = read.Header;
    InputEvents.FileName = read.FileName;
    InputEvents.SetOrbFields(1);
    const bool suboptimised = Net == nullptr || Net->Description.SubOptimization < 2;
    Inputs = std::make_unique<TInputs>(InputEvents, suboptimised);
    // Attached before RecreateNet is called, because the old inputs the net pointed to are gone
    // since the line above.
    if (Net != nullptr) Net->AttachInputs(Inputs.get());
    EventsCalculated = false;
    RecreateNet();
    ModelFileName.clear();
    return true;
}

std::string TNNPanelModel::SaveCriteria(const std::string& Name)
{
    // The extension follows the list's protection, not the name given. An empty result tells the
    // caller that nothing was saved.
    const std::string file = ChangeFileExt(Name, InputEvents.Protected ? ".hpp" : ".hyp");
    if (!InputEvents.SaveToFile(file, "")) return {};
    return "File " + file + " has been created!";
}

// Saves the current net under a fixed name in the net folder, so each call replaces the set before
// it. Without a net it does nothing.
void TNNPanelModel::AutoSave(const std::string& CreatedText)
{
    if (Net == nullptr) return;
    // A reference, not a copy: the author, memo, training days and the rest set below stay in the
    // live net's description after the save.
    TNNDescription& b = Net->Description;
    b.Author.Assign("AutoSave");
    b.Created.Assign(CreatedText);
    b.Memo.clear();
    b.Strategy.fill(0);
    b.RetrainSteps = 10000;
    b.TrainingMinDays = b.TrainingOptimalDays = b.TrainingMaxDays = 0.0;
    b.Security.Assign(FindDynamic != nullptr ? FindDynamic->TimeSet.SourceName : std::string());
    // A TrainStart off the axis gives 0 instead of reading outside it, and a missing profile gives
    // 0 for the last date.
    b.TrainingFirst = TrainStart >= 0 && TrainStart < TimeAxis.Count() ? TimeAxis.GetItem(TrainStart) : 0.0;
    b.TrainingLast = Profile != nullptr ? Profile->GetLBC() : 0.0;

    const std::filesystem::path folder = ProgramPath(ProgramFolder("QV_Neural_Net"));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The note is written only when it is not there yet, so an existing one is kept.
    if (!std::filesystem::exists(folder / "Info.txt", ec))
        platform::SaveFileAtomically(folder / "Info.txt", "NN Directory\r\n");
    const std::string status = Services != nullptr ? Services->StatusText().substr(0, 70) : std::string();
    const std::string base = (folder / "AutoSave").string();
    if (Services != nullptr) Services->SetStatusText("Saving NN : " + base);
    Pump();
    // No window settings are passed, so the set carries no line colours, controls or caption.
    // ModelFileName is not touched either: an automatic save does not become the model's file.
    WriteModelFileSet(base + ".nn1", nullptr);
    if (Services != nullptr) Services->SetStatusText(status);
    Pump();
}

// Axis times count Julian centuries of 36525 days, so a span of 0.01 gives 365.25 days. The span
// runs from the first bar to the LBC, and is 0 without an axis or a profile.
double TNNPanelModel::HistoryDays() const
{
    if (TimeAxis.Count() == 0 || Profile == nullptr) return 0;
    return (Profile->GetLBC() - TimeAxis.GetItem(0)) * DaysPerJulianCentury;
}

// The same measure as HistoryDays, taken from the first training bar; 0 when TrainStart lies off
// the axis.
double TNNPanelModel::TrainingIntervalDays() const
{
    if (TrainStart < 0 || TrainStart >= TimeAxis.Count() || Profile == nullptr) return 0;
    return (Profile->GetLBC() - TimeAxis.GetItem(TrainStart)) * DaysPerJulianCentury;
}

// Any member's name will do: "a.nn2" gives "a.nn1", "a.nn2" and "a.nn3".
void TNNPanelModel::WriteModelFileSet(const std::string& FileName, const TNNWindowFileSettings* Settings)
{
    WriteModelFiles(ChangeFileExt(FileName, ".nn1"), ChangeFileExt(FileName, ".nn2"),
                    ChangeFileExt(FileName, ".nn3"), Settings);
}

// Builds the content of all three members in memory and writes to disk only in the last statement,
// so an error on the way leaves the files of the previous save as they were. One stamp goes into
// each member, and MembersAgree checks it on loading.
void TNNPanelModel::WriteModelFiles(const std::string& Nn1, const std::string& Nn2, const std::string& Nn3,
                                    const TNNWindowFileSettings* Settings)
{
    if (Net == nullptr) return;
    const std::string stamp = NewModelSetStamp();
    TSpecIniFile outputs(Nn1);
    FillOutputsFile(outputs, Settings);
    WriteTrainingState(outputs);
    outputs.WriteString(SetStampSection, SetStampKey, stamp);
    // The events as the inputs now stand (their orbs and shifts trained).
    if (Inputs != nullptr) {
        // This changes the panel's own list and not just the file: afterwards InputEvents has one
        // event for each input, the count a later load compares with the net.
        InputEvents.Clear();
        for (int i = 0; i < Inputs->Count(); ++i)
            InputEvents.AddItem(Inputs->ItemAt(i).Definition);
    }
    // Asked before the content is built, so a read-only ".nn2" ends the save with a message of its
    // own.
    if (FileIsReadOnlyOnDisk(Nn2)) throw platform::FileError(ReadOnlyFileMessage(Nn2));
    std::string events;
    try {
        // The callback adds the stamp to the options section while the text is being made, as the
        // event list itself knows nothing of stamps.
        events = InputEvents.FileText(
            Nn2, "", [&](TSpecIniFile& Ini) { Ini.WriteString(ModelOptionsSection, SetStampKey, stamp); });
    } catch (const std::exception& e) {
        // Other exceptions are turned into a FileError naming the file, so a caller has one type
        // to catch for this member.
        throw platform::FileError("The file " + Nn2 + " cannot be written: " + e.what());
    }
    const std::string net = Net->FileBytes(Regime, StampRecord(stamp).data());
    // The three files go in together or not at all.
    platform::SaveFileSetAtomically({{outputs.FileName(), outputs.TextToSave()},
                                     {platform::IniFile::ResolveFileName(Nn2), events},
                                     {Nn3, net}});
}

void TNNPanelModel::WriteTrainingState(TSpecIniFile& Ini) const
{
    std::vector<std::uint8_t> seen, active;
    // The smaller count keeps both lookups in range should inputs and net differ. Without either
    // one n is 0 and both flag texts are empty.
    const int n = Inputs != nullptr && Net != nullptr ? std::min(Inputs->Count(), Net->InputCount()) : 0;
    for (int i = 0; i < n; ++i) {
        seen.push_back(Net->Seen(i));
        active.push_back(Inputs->ItemAt(i).Active);
    }
    // The section is emptied first so that no key of an earlier state is left beside the new ones.
    Ini.EraseSection(TrainingSection);
    Ini.WriteInteger(TrainingSection, "TotalSteps", TotalSteps);
    Ini.WriteString(TrainingSection, "SeenInputs", FlagsText(seen));
    Ini.WriteString(TrainingSection, "ActiveInputs", FlagsText(active));
    Ini.WriteInteger(TrainingSection, "EffectiveInputs", EffectiveInputs);
}

bool TNNPanelModel::LoadModelFileSet(const std::string& FileName, TNNWindowFileSettings* Settings,
                                     std::string& Message)
{
    if (!LoadModelFiles(ChangeFileExt(FileName, ".nn1"), ChangeFileExt(FileName, ".nn2"),
                        ChangeFileExt(FileName, ".nn3"), Settings, Message))
        return false;
    // The name is set only after a full load; a failed one keeps the name of the model still in
    // the panel.
    ModelFileName = FileName;
    return true;
}

// Works in two halves. First every member is read into local objects, and each failure returns
// from there with the model untouched; then the locals are moved in and nothing returns false any
// more. New checks that can fail belong in the first half.
bool TNNPanelModel::LoadModelFiles(const std::string& Nn1, const std::string& Nn2, const std::string& Nn3,
                                   TNNWindowFileSettings* Settings, std::string& Message)
{
    if (FindDynamic == nullptr) return false;
    const std::string status = Services != nullptr ? Services->StatusText().substr(0, 70) : std::string();
    if (Services != nullptr) Services->SetStatusText("Reading NN ...");
    Pump();
    auto restoreStatus = [&] {
        if (Services != nullptr) Services->SetStatusText(status);
    };
    // A save of the set that a kill stopped half-way is finished (or undone) first.
    try {
        platform::RecoverFileSet(
            {platform::IniFile::ResolveFileName(Nn1), platform::IniFile::ResolveFileName(Nn2), Nn3});
    } catch (const platform::FileError&) {
        // a name outside the program folder: the reads below say so
    }
    // Every member into new objects first.
    TOutputList outputs;
    if (!ReadOutputs(Nn1, FindDynamic->TimeSet, TimeAxis.Count(), outputs, Message)) {
        restoreStatus();
        return false;
    }
    TEvList events;
    const std::string& nn2 = Nn2;
    events.LoadFromFile(nn2, "", 0);
    if (events.FileName.empty()) {
        Message = "The file " + nn2 + " cannot be read";
        restoreStatus();
        return false;
    }
    // A copy, because LoadFromFile fills the regime it is given; a refused file must not alter the
    // panel's own.
    TTrainingRegime regime = Regime;
    std::array<std::uint8_t, NNReservedRecordSize> record{};
    std::unique_ptr<TNeuroNet> net = TNeuroNet::LoadFromFile(Nn3, regime, Message, record.data());
    if (!net) {
        restoreStatus();
        return false;
    }
    // Members of two different saves (a set a failed or killed save of an older program left mixed,
    // a member copied from another model) are a damaged model.
    if (!MembersAgree(TSpecIniFile(Nn1), TSpecIniFile(Nn2), RecordStamp(record), outputs, events, *net)) {
        Message = NNInvalidFormatText;
        restoreStatus();
        return false;
    }
    // All three read: the model takes them.
    Outputs = std::move(outputs);
    for (auto& output : Outputs) {
        output->NNLineColor = output->Definition().NN_Line_Color;
        output->BBLineColor = output->Definition().BB_Line_Color;
        output->TargetLineColor = output->Definition().Target_Line_Color;
    }
    // Has to come after the outputs are moved in and given their definitions' colours, since it
    // lays the file's colours over those of the current Outputs.
    if (Settings != nullptr) ReadOutputsFileSettings(Nn1, *Settings);
    InputEvents.Clear();
    for (int i = 0; i < events.Count(); ++i)
        InputEvents.AddItem(events.Item(i));
    InputEvents.Protected = events.Protected;
    InputEvents.Header = events.Header;
    Net = std::move(net);
    Regime = regime;
    Regime.ResetImportance(TimeAxis);
    // The net is replaced first because its description decides how the inputs are built; then it
    // is attached to them, as the loaded net has not seen these inputs yet.
    Inputs = std::make_unique<TInputs>(InputEvents, Net->Description.SubOptimization < 2);
    Net->AttachInputs(Inputs.get());
    LBCAxisIndex = LBCIndex();
    // The inputs are new and without values. CalculateEvents has to run before the model can be
    // used, and it is also what applies LoadedInputs.
    EventsCalculated = false;
    TrainingStyleChoice = TrainingStyleFromFlags();
    // A set that does not say how long its net trained counts as trained (the window takes fewer
    // than 500 steps for untrained).
    const TSpecIniFile ini(Nn1);
    // The outer max turns a negative count in the file into 0.
    TotalSteps = std::max(ini.ReadInteger(TrainingSection, "TotalSteps", 3000), 0);
    const int inputs = std::min(Inputs->Count(), Net->InputCount());
    const std::vector<std::uint8_t> seen = TextFlags(ini.ReadString(TrainingSection, "SeenInputs", ""));
    LoadedInputs = {};
    LoadedInputs.Pending = true;
    // With 5 inputs, "10110" is kept and goes into the net at once; "101" has the wrong length, so
    // TakeLoadedInputs works the marks out from the bars later.
    LoadedInputs.SeenKept = static_cast<int>(seen.size()) == inputs;
    if (LoadedInputs.SeenKept) Net->MarkSeen(seen);
    LoadedInputs.Active = TextFlags(ini.ReadString(TrainingSection, "ActiveInputs", ""));
    // Flags of the wrong length are dropped whole, because matching them to inputs by position
    // would switch the wrong ones.
    if (static_cast<int>(LoadedInputs.Active.size()) != inputs) LoadedInputs.Active.clear();
    // Limited to the inputs there are: 9 in the file with 5 inputs gives 5, and a missing key
    // gives 0.
    LoadedInputs.Effective = std::clamp(ini.ReadInteger(TrainingSection, "EffectiveInputs", 0), 0, inputs);
    // Goes over all slots and not just the loaded outputs: after a change from four outputs to
    // two, slots 2 and 3 would otherwise keep lines of the former net.
    for (int k = 0; k < NNOutputSlots; ++k) {
        NNLine[k].Clear();
        LinLine[k].Clear();
        RangeNNLine[k].Clear();
        RangeLinLine[k].Clear();
    }
    restoreStatus();
    // Messages are let in only now, with the model complete, so a repaint or timer handled here
    // does not meet a half-loaded one.
    Pump();
    return true;
}

} // namespace qv
