/*
 * Moves output definitions between three forms: sections of a settings file, the in-memory record,
 * and the settings bytes of a network target. Reading checks the whole file first, then passes one
 * shared record through the sections in order and builds a target from each state of it. A list of
 * targets is replaced only once its successor is fully built, so a failed read leaves the caller's
 * outputs alone. Writing changes the settings object first, and the overload that takes a file
 * name also saves it.
 */
#include "models/neural/outputs/outputs_file.hpp"

#include "core/binary/little_endian.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/file_error.hpp"
#include "prices/descriptor/descriptor_settings.hpp"

#include <algorithm>
#include <set>

namespace qv {

namespace {

constexpr std::size_t NameCapacity = 100;

std::string OutputSection(std::size_t Index)
{
    return "OUTPUT" + std::to_string(Index);
}

std::string SpeedButtonKey(int Button)
{
    return "SpeedButton" + std::to_string(Button) + "Down";
}

// Changes ASCII letters only, whatever the locale, so that section names compare without regard to
// case: "Output0" in a file matches "OUTPUT0".
std::string Upper(std::string Text)
{
    for (char& c : Text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Text;
}

// The record's own defaults are not all zero (CriticalChange 0.02, the fifth button set, NullLevel
// 1e10), so they are cleared here; otherwise a key absent from the first section would take them.
// Indicator and OutBSS stay as their types construct them.
TOutputDefinition ZeroDefinition()
{
    TOutputDefinition d;
    d.OutKind = 0;
    d.CriticalChange = 0;
    d.ComboBox1ItemIndex = d.ComboBox3ItemIndex = 0;
    d.SpeedButtonDown = {false, false, false, false, false};
    d.Kind = 0;
    d.NN_Line_Color = d.BB_Line_Color = d.Target_Line_Color = 0;
    d.NullLevel = 0;
    return d;
}

} // namespace

void WriteOutputDefinition(const TOutputDefinition& Definition, TSpecIniFile& Ini, std::string_view Section)
{
    const TOutputDefinition& d = Definition;
    Ini.WriteInteger(Section, "OutKind", d.OutKind);
    Ini.WriteString(Section, "OutBSS", BSSAlgorithmToText(d.OutBSS));
    Ini.WriteDouble(Section, "CriticalChange", d.CriticalChange);
    Ini.WriteInteger(Section, "ComboBox1ItemIndex", d.ComboBox1ItemIndex);
    Ini.WriteInteger(Section, "ComboBox3ItemIndex", d.ComboBox3ItemIndex);
    // Keys count from 1 and the array from 0: "SpeedButton5Down" holds element 4.
    for (int b = 1; b <= 5; ++b)
        Ini.WriteBool(Section, SpeedButtonKey(b), d.SpeedButtonDown[static_cast<std::size_t>(b - 1)]);
    Ini.WriteInteger(Section, "Kind", d.Kind);
    Ini.WriteUserText(Section, "FullName", d.FullName.substr(0, NameCapacity));
    Ini.WriteUserText(Section, "ShortName", d.ShortName.substr(0, NameCapacity));
    WriteIndicatorDescriptor(Ini, Section, d.Indicator);
    Ini.WriteInteger(Section, "NN_Line_Color", d.NN_Line_Color);
    Ini.WriteInteger(Section, "BB_Line_Color", d.BB_Line_Color);
    Ini.WriteInteger(Section, "Target_Line_Color", d.Target_Line_Color);
}

void ReadOutputDefinition(TOutputDefinition& Definition, const TSpecIniFile& Ini, std::string_view Section)
{
    TOutputDefinition& d = Definition;
    d.OutKind = static_cast<std::uint8_t>(Ini.ReadInteger(Section, "OutKind", d.OutKind));
    BSSAlgorithmFromText(Ini.ReadString(Section, "OutBSS", ""), d.OutBSS);
    d.CriticalChange = Ini.ReadDouble(Section, "CriticalChange", d.CriticalChange);
    d.ComboBox1ItemIndex = Ini.ReadInteger(Section, "ComboBox1ItemIndex", d.ComboBox1ItemIndex);
    d.ComboBox3ItemIndex = Ini.ReadInteger(Section, "ComboBox3ItemIndex", d.ComboBox3ItemIndex);
    for (int b = 1; b <= 4; ++b) {
        bool& down = d.SpeedButtonDown[static_cast<std::size_t>(b - 1)];
        down = Ini.ReadBool(Section, SpeedButtonKey(b), down);
    }
    // Unlike the four above, this one does not carry over from the record. If OUTPUT0 sets only
    // button 5 and OUTPUT1 has no button keys, OUTPUT1 ends with none set and Shape() gives 0.
    d.SpeedButtonDown[4] = Ini.ReadBool(Section, SpeedButtonKey(5), false);
    d.Kind = Ini.ReadInteger(Section, "Kind", d.Kind);
    d.FullName = Ini.ReadString(Section, "FullName", "").substr(0, NameCapacity);
    d.ShortName = Ini.ReadString(Section, "ShortName", "").substr(0, NameCapacity);
    ReadIndicatorDescriptor(Ini, Section, d.Indicator);
    d.NN_Line_Color = Ini.ReadInteger(Section, "NN_Line_Color", d.NN_Line_Color);
    d.BB_Line_Color = Ini.ReadInteger(Section, "BB_Line_Color", d.BB_Line_Color);
    d.Target_Line_Color = Ini.ReadInteger(Section, "Target_Line_Color", d.Target_Line_Color);
}

// Sections left from a longer list are not removed: after going from three outputs to two, OUTPUT2
// stays in the file, but ReadOutputs stops at "Count" and ignores it. Every pointer in the list
// must be set.
void WriteOutputs(TSpecIniFile& Ini, const TOutputList& Outputs)
{
    Ini.WriteInteger("OPTIONS", "Count", static_cast<int>(Outputs.size()));
    for (std::size_t i = 0; i < Outputs.size(); ++i)
        WriteOutputDefinition(Outputs[i]->Definition(), Ini, OutputSection(i));
}

void WriteOutputs(const std::filesystem::path& FileName, const TOutputList& Outputs)
{
    TSpecIniFile ini(FileName);
    WriteOutputs(ini, Outputs);
    ini.UpdateFile();
}

bool ReadOutputs(const std::filesystem::path& FileName, TTime_Set& History, int TimeAxisCount,
                 TOutputList& Outputs, std::string& Message)
{
    Message.clear();
    std::error_code error;
    std::filesystem::path onDisk;
    try {
        onDisk = TSpecIniFile::ResolveFileName(FileName);
    } catch (const platform::FileError& e) {
        Message = "The outputs file \"" + FileName.string() + "\" cannot be read: " + e.what();
        return false;
    }
    // The overload with an error code does not throw; a failed query, like a directory, counts as
    // no file.
    if (!std::filesystem::is_regular_file(onDisk, error)) {
        Message =
            "The outputs file \"" + FileName.string() + "\" does not exist; the outputs stay as they were.";
        return false;
    }
    const TSpecIniFile ini(onDisk);
    if (!ini.LoadError().empty()) {
        Message = "The outputs file \"" + FileName.string() + "\" cannot be read: " + ini.LoadError();
        return false;
    }
    // A negative count is taken as 0, which succeeds with an empty list.
    const int count = std::max(ini.ReadInteger("OPTIONS", "Count", 0), 0);
    // Every section is looked for before any target is built, so an incomplete file is refused
    // before that work starts.
    std::set<std::string> sections;
    for (const std::string& s : ini.ReadSections())
        sections.insert(Upper(s));
    for (int i = 0; i < count; ++i) {
        const std::string section = OutputSection(static_cast<std::size_t>(i));
        if (!sections.count(section)) {
            Message = "The outputs file \"" + FileName.string() + "\" has no section [" + section +
                      "]; the outputs stay as they were.";
            return false;
        }
    }
    TOutputList read;
    // Declared outside the loop on purpose: with CriticalChange 0.05 in OUTPUT0 and no such key in
    // OUTPUT1, both get 0.05.
    TOutputDefinition d = ZeroDefinition();
    for (int i = 0; i < count; ++i) {
        ReadOutputDefinition(d, ini, OutputSection(static_cast<std::size_t>(i)));
        read.push_back(std::make_unique<TStockEventStruct>(History, d, TimeAxisCount));
    }
    // The old targets are destroyed here, so pointers and references into them end with a
    // successful read.
    Outputs = std::move(read);
    return true;
}

void SetSingleOutput(const TOutputDefinition& Definition, TOutputList& Outputs, std::int32_t NetColour,
                     TTime_Set& History, int TimeAxisCount)
{
    // Built before the list is cleared, because Definition may refer to the definition held by one
    // of the old outputs; an exception here also leaves the list intact.
    auto output = std::make_unique<TStockEventStruct>(History, Definition, TimeAxisCount);
    output->NNLineColor = NetColour;
    Outputs.clear();
    Outputs.push_back(std::move(output));
}

void OutputColourPreset(TOutputDefinition& Definition, int Index)
{
    // The columns are net, target and BB line, not the order in which the record declares them.
    static constexpr std::int32_t presets[3][3] = {
        {255, 0, 16711680}, {15401215, 6946928, 10193408}, {6786047, 6975277, 9021279}};
    // In C++ the remainder of a negative number is negative, so 3 is added before the second
    // remainder: Index -1 gives -1, then 2, and stays inside the table.
    const int row = ((Index % 3) + 3) % 3;
    Definition.NN_Line_Color = presets[row][0];
    Definition.Target_Line_Color = presets[row][1];
    Definition.BB_Line_Color = presets[row][2];
}

TNNOutputSettings PackBSSAlgorithm(const TBSSAlgorithm& Algorithm)
{
    // Starts zeroed, so bytes past the 32 written stay 0. The offsets 0, 8, 12, 16 and 24 must
    // match those in UnpackBSSAlgorithm.
    TNNOutputSettings bytes{};
    PutDoubleLE(Algorithm.MinWing, bytes.data());
    PutInt32LE(Algorithm.ConfirmKind, bytes.data() + 8);
    PutInt32LE(Algorithm.ConfirmPeriod, bytes.data() + 12);
    PutDoubleLE(Algorithm.ConfirmMin, bytes.data() + 16);
    PutDoubleLE(Algorithm.ConfirmMax, bytes.data() + 24);
    return bytes;
}

TBSSAlgorithm UnpackBSSAlgorithm(const TNNOutputSettings& Settings)
{
    TBSSAlgorithm a;
    a.MinWing = GetDoubleLE(Settings.data());
    a.ConfirmKind = GetInt32LE(Settings.data() + 8);
    a.ConfirmPeriod = GetInt32LE(Settings.data() + 12);
    a.ConfirmMin = GetDoubleLE(Settings.data() + 16);
    a.ConfirmMax = GetDoubleLE(Settings.data() + 24);
    return a;
}

TOutputDefinition OutputDefinitionFromTarget(const TNNOutputDefinition& Target)
{
    // Starts from the record's own defaults, not from ZeroDefinition, so what is not copied below
    // keeps them, such as CriticalChange 0.02 and the fifth shape.
    TOutputDefinition d;
    d.OutKind = Target.OutKind;
    d.Kind = Target.Kind;
    d.Indicator = Target.Descriptor;
    // One nonzero byte is enough for the settings to be unpacked: a ConfirmKind of 1 with all else
    // zero sets only byte 8, yet counts as filled.
    const bool filled =
        std::any_of(Target.Settings.begin(), Target.Settings.end(), [](std::uint8_t b) { return b != 0; });
    d.OutBSS = filled ? UnpackBSSAlgorithm(Target.Settings) : DefaultBSSAlgorithm;
    d.FullName = Target.FullName.substr(0, NameCapacity);
    d.ShortName = Target.ShortName.substr(0, NameCapacity);
    d.NN_Line_Color = Target.NNLineColor;
    d.BB_Line_Color = Target.BBLineColor;
    d.Target_Line_Color = Target.TargetLineColor;
    return d;
}

} // namespace qv
