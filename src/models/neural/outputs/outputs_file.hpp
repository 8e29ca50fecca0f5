#pragma once
// The outputs of a network model in a settings file: section "OPTIONS" key "Count", then one section
// "OUTPUT0", "OUTPUT1", ... per output with the keys of its definition. The model settings, the
// outputs exports, the back-testing scenarios and "Target.out" all keep their outputs so.
#include "app/nntarget/nn_target.hpp"
#include "models/neural/outputs/output_definition.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSpecIniFile;
class TTime_Set;

using TOutputList = std::vector<std::unique_ptr<TStockEventStruct>>;

// The keys in this order: "OutKind", "OutBSS", "CriticalChange", "ComboBox1ItemIndex",
// "ComboBox3ItemIndex", "SpeedButton1Down".."SpeedButton5Down", "Kind", "FullName", "ShortName", the
// indicator descriptor's keys, "NN_Line_Color", "BB_Line_Color", "Target_Line_Color".
void WriteOutputDefinition(const TOutputDefinition& Definition, TSpecIniFile& Ini, std::string_view Section);
// Reads the same keys over the record: an absent key keeps the record's value, except "OutBSS"
// (the algorithm's defaults), "SpeedButton5Down" (false) and the two names (empty); names keep at
// most 100 characters.
void ReadOutputDefinition(TOutputDefinition& Definition, const TSpecIniFile& Ini, std::string_view Section);

// Writes "Count" and every output's definition into the file (replaced atomically); its other
// sections stay. Throws platform::FileError when the file cannot be written.
void WriteOutputs(const std::filesystem::path& FileName, const TOutputList& Outputs);
// The same keys into a settings file held open by the caller, which saves it.
void WriteOutputs(TSpecIniFile& Ini, const TOutputList& Outputs);
// Reads the outputs of the file, each built over the history's TimeAxisCount bars; the record starts
// zero-filled and every later section is read over the one before. The list is replaced only when
// the file exists, was read and every section up to "Count" is there; otherwise Message names the file and
// what is missing, the list stays as it was and the result is false. "Count" 0 or no "OPTIONS" gives
// an empty list.
bool ReadOutputs(const std::filesystem::path& FileName, TTime_Set& History, int TimeAxisCount,
                 TOutputList& Outputs, std::string& Message);

// Replaces the outputs by the one of Definition, its net line colour NetColour.
void SetSingleOutput(const TOutputDefinition& Definition, TOutputList& Outputs, std::int32_t NetColour,
                     TTime_Set& History, int TimeAxisCount);

// The three line colours of a new output numbered Index, from row Index mod 3 of the presets.
void OutputColourPreset(TOutputDefinition& Definition, int Index);

// The output settings bytes of a network target: the buy/sell algorithm little-endian, MinWing (8),
// ConfirmKind (4), ConfirmPeriod (4), ConfirmMin (8), ConfirmMax (8).
TNNOutputSettings PackBSSAlgorithm(const TBSSAlgorithm& Algorithm);
TBSSAlgorithm UnpackBSSAlgorithm(const TNNOutputSettings& Settings);
// The definition of the main window's target for a network job: its kinds, descriptor, names and
// colours; the buy/sell algorithm from its settings bytes, or the program's default algorithm when
// they were never filled (all zero).
TOutputDefinition OutputDefinitionFromTarget(const TNNOutputDefinition& Target);

} // namespace qv
