#pragma once
// The models of a solution composed in the Solution Maker and the scenario script (".qv" in the
// folder "Solutions") written from them: "VARY_TARGET", the description line "HTML_Info@...", then
// the command lines of every model in turn.
#include "app/style/analysis_style.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// One model of a solution.
struct TModel
{
    std::uint8_t Kind = 0;            // 0 spectrum model, 1 astronomical cycles and library models
    T_QV_All_Options Style;           // the program-wide style when the model was added
    std::vector<std::string> Lines;   // kind 1: "FAM:<definition>" or "LIBRARY:<model file>"
    std::int32_t HiddenUnits = 32;    // kind 1
    std::int32_t TrainingBars = 1000; // kind 1: price bars before the LBC used for training
    std::string Header = "Model";     // at most 255 characters
    std::uint32_t Color = 0x0000FF;   // Windows RGB value (red)
    std::int32_t Steps = 15000;       // training steps
};

// The models list's line: "Spectrum Model  " + the spectrum caption of the model's style, or
// "Model " + every library line followed by ";", cut to 255 characters.
std::string SolutionModelListLine(const TModel& Model);

// The description of the memo page: every line followed by one blank.
std::string SolutionDescriptionFromMemo(const std::vector<std::string>& Lines);
// The description of an HTML file: its lines joined without separator, every "@" replaced by
// "EMAIL_ADD_REPLACEMENT"; empty for an empty name or a file that cannot be read.
std::string SolutionDescriptionFromHtmFile(const std::string& FileName);

// The one-line text of a library model (the events-model text form of the file of that name in the
// program folder's "Lib"), as embedded by "NN_MODEL_FROM_STRING".
std::string LibraryModelText(const std::string& ModelFileName);

// The script's lines. Embed: library models are embedded as text (LibraryText gives a model's text
// from its file name; by default LibraryModelText) rather than loaded from their files.
std::vector<std::string>
SolutionScriptLines(const std::vector<TModel>& Models, const std::string& Description, bool Embed,
                    const std::function<std::string(const std::string&)>& LibraryText = {});

// The file the script goes to: the folder "Solutions" of the program folder, the chosen name without
// its folder, and the extension ".qv" in place of any other.
std::string SolutionScriptFileName(const std::string& ChosenName);

// Writes the script under SolutionScriptFileName(ChosenName), atomically; the file written, or
// throws platform::FileError.
std::string WriteScript(const std::string& ChosenName, const std::vector<TModel>& Models,
                        const std::string& Description, bool Embed);

} // namespace qv
