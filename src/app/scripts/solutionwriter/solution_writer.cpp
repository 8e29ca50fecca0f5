/*
 * Composes a scenario script from a list of models and saves it as a ".qv" file. WriteScript takes
 * its lines from SolutionScriptLines, which puts two head lines into a vector and then has each
 * model append its commands to it. A model of Kind 0 goes through AddSpectrumModel, the others
 * through AddNeuralNetModel. The order of the appended lines is the order in which the script is
 * stepped through, so it must be kept. No state outlives a call.
 */
#include "app/scripts/solutionwriter/solution_writer.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/text/file_names.hpp"
#include "core/text/words.hpp"
#include "events/models/ev_list.hpp"
#include "platform/atomic_save.hpp"

#include <fstream>

namespace qv {

namespace {

std::string Cut255(std::string Text)
{
    if (Text.size() > 255) Text.resize(255);
    return Text;
}

// A Text shorter than Prefix gives false without an exception, as compare stops at the end of
// Text: "FAM" does not start with "FAM:".
bool StartsWith(const std::string& Text, std::string_view Prefix)
{
    return Text.compare(0, Prefix.size(), Prefix) == 0;
}

std::string ColonWord2(const std::string& Line)
{
    return ExtractWordLong(2, Line, MakeCharSet(":"));
}

// The style line comes first so that the model runs in the style stored with it, not the one in
// force when the script is started. The colour is written in decimal: 0x0000FF becomes "255".
void AddSpectrumModel(const TModel& Model, std::vector<std::string>& Out)
{
    Out.push_back("USE_QV_STYLE:" + AnalysisStyleToText(Model.Style));
    Out.push_back("RunMacro@MACRO_SPECTRUM_NN_MODEL");
    Out.push_back("RunMacro@NN_SET_VISIBLE_COLORS@" + std::to_string(Model.Color));
    Out.push_back("RunMacro@NN_SET_CAPTION@" + Model.Header);
    Out.push_back("RunMacro@NN_SET_DRAWBUTTOM");
    Out.push_back("RunMacro@NN_DISABLE_BSS");
    Out.push_back("RunMacro@UNLOCK_ALL");
}

// Appends the steps in working order: the net with its hidden units, its inputs, outputs and
// looks, then training, and last the projection line. A line of the model that begins with neither
// "FAM:" nor "LIBRARY:" is skipped.
void AddNeuralNetModel(const TModel& Model, bool Embed,
                       const std::function<std::string(const std::string&)>& LibraryText,
                       std::vector<std::string>& Out)
{
    Out.push_back("RunMacro@RUN_NN@" + std::to_string(Model.HiddenUnits));
    for (const std::string& line : Model.Lines) {
        if (StartsWith(line, "FAM:")) {
            Out.push_back("RunMacro@NN_SET_FAM_INPUTS[" + ColonWord2(line) + "]@Loading the Model");
        } else if (StartsWith(line, "LIBRARY:")) {
            const std::string name = ColonWord2(line);
            // Without Embed the script holds just the file name, so the model file must still be
            // there when the script runs. With Embed its text goes into the line; an empty
            // LibraryText tests false and LibraryModelText is used.
            if (!Embed)
                Out.push_back("RunMacro@NN_ADD_MODEL_FROM_FILE@" + name + "@Loading the Model");
            else
                Out.push_back("RunMacro@NN_MODEL_FROM_STRING@" +
                              (LibraryText ? LibraryText(name) : LibraryModelText(name)));
        }
    }
    Out.push_back("RunMacro@NN_GET_OUTPUTS@Target.out@");
    Out.push_back("RunMacro@NN_SET_VISIBLE_TARGETS@");
    Out.push_back("RunMacro@NN_SET_VISIBLE_COLORS@" + std::to_string(Model.Color));
    Out.push_back("RunMacro@NN_SET_CAPTION@" + Model.Header);
    Out.push_back("RunMacro@NN_SET_DRAWBUTTOM");
    Out.push_back("RunMacro@NN_SET_TRAIN_LAST_N_POINTS@" + std::to_string(Model.TrainingBars));
    Out.push_back("RunMacro@NN_TRAIN@" + std::to_string(Model.Steps) +
                  "@Training Neural Net. Please wait ...");
    Out.push_back("RunMacro@NN_HIDE_INFO_PANEL");
    Out.push_back("RunMacro@NN_TO_MAIN_WINDOW@ @Calculating the projection line");
    Out.push_back("RunMacro@NN_MINIMIZE");
    Out.push_back("RunMacro@UNLOCK_ALL");
}

} // namespace

// Lines "FAM:x" and "LIBRARY:y" give "Model FAM:x;LIBRARY:y;". The cut counts bytes and may fall
// inside an item, so the result cannot be split back into the model's lines.
std::string SolutionModelListLine(const TModel& Model)
{
    if (Model.Kind == 0)
        return Cut255("Spectrum Model  " + SpectrumCalcOptionsCaption(Model.Style.FixedCycles));
    std::string text = "Model ";
    for (const std::string& line : Model.Lines)
        text += line + ";";
    return Cut255(std::move(text));
}

// Joins to a single line because the description has to fit in one script line. "a" and "b" give
// "a b ", with the last blank kept.
std::string SolutionDescriptionFromMemo(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines)
        text += line + " ";
    return text;
}

std::string SolutionDescriptionFromHtmFile(const std::string& FileName)
{
    std::string text;
    if (FileName.empty()) return text;
    // Opened in binary, so line ends arrive unchanged on every platform and the '\r' of a Windows
    // line is taken off by hand below. A failed open makes the loop end at once.
    std::ifstream in(ProgramPath(FileName), std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Script lines use '@' between their fields, so one inside the description would read as a
        // separator.
        for (char c : line) {
            if (c == '@')
                text += "EMAIL_ADD_REPLACEMENT";
            else
                text += c;
        }
    }
    return text;
}

std::string LibraryModelText(const std::string& ModelFileName)
{
    TEvList model;
    std::string text;
    try {
        model.LoadFromFile(ProgramFolder("Lib") + ModelFileName, "", 0);
    } catch (const std::exception&) {
        // No program folder: the model stays empty.
    }
    // Reached after a failed load too: the caller gets the text of whatever the list then holds,
    // not an exception.
    model.ModelToText("", text);
    return text;
}

// The two head lines are there even for an empty list; one spectrum model adds seven, making nine.
// Description goes in as it is and must hold no line break.
std::vector<std::string>
SolutionScriptLines(const std::vector<TModel>& Models, const std::string& Description, bool Embed,
                    const std::function<std::string(const std::string&)>& LibraryText)
{
    std::vector<std::string> out{"VARY_TARGET", "HTML_Info@" + Description};
    for (const TModel& model : Models) {
        if (model.Kind == 0)
            AddSpectrumModel(model, out);
        else
            AddNeuralNetModel(model, Embed, LibraryText, out);
    }
    return out;
}

std::string SolutionScriptFileName(const std::string& ChosenName)
{
    return ProgramFolder("Solutions") + ChangeFileExt(ExtractFileName(ChosenName), ".qv");
}

std::string WriteScript(const std::string& ChosenName, const std::vector<TModel>& Models,
                        const std::string& Description, bool Embed)
{
    const std::string name = SolutionScriptFileName(ChosenName);
    std::string data;
    // LibraryText is left at its default here, so embedded models are read from the "Lib" folder.
    // Each line, the last included, ends with "\r\n".
    for (const std::string& line : SolutionScriptLines(Models, Description, Embed))
        data += line + "\r\n";
    platform::SaveFileAtomically(ProgramPath(name), data);
    return name;
}

} // namespace qv
