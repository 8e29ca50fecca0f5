/*
 * Runs a scenario script in two passes over its lines: the first fills the stage window's list,
 * the second applies styles, expands macros and executes the commands of active variants. The
 * installed host does the window work, and the shared run context carries the break flag from
 * handlers and the stage window back to the loop. One run is allowed at a time. A guard object
 * puts the style and windows back however the run ends, while the break flag and best model text
 * stay readable for the caller.
 */
#include "app/scripts/script_runner.hpp"

#include "app/scripts/script_lines.hpp"
#include "app/style/analysis_style.hpp"
#include "core/notify/user_messages.hpp"
#include "platform/pending_events.hpp"

#include <filesystem>
#include <fstream>
#include <vector>

namespace qv {

namespace {

ScriptRunHost*& InstalledHost()
{
    static ScriptRunHost* host = nullptr;
    return host;
}

bool& Running()
{
    static bool running = false;
    return running;
}

void ProcessMessages(int Times)
{
    for (int i = 0; i < Times; ++i)
        platform::ProcessPendingEvents();
}

bool ReadScriptLines(const std::string& File, std::vector<std::string>& Lines)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(File, ec)) return false;
    std::ifstream in(File, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of Windows line ends; left in place, it would
        // become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Lines.push_back(line);
    }
    return true;
}

// The stage text of a line, when it has one.
void AddStage(ScriptRunHost& Host, const std::string& Line)
{
    const std::string stage = ScriptWord(Line, 4);
    if (!stage.empty()) Host.AddStageItem(stage);
}

// Everything the run leaves behind it is put back, also when it stops early.
class RunEnd
{
public:
    // The style is copied before a "USE_QV_STYLE:" line can change it.
    explicit RunEnd(ScriptRunHost& Host) : host_(Host), style_(CurrentAnalysisStyle) { Running() = true; }
    ~RunEnd()
    {
        ScriptRunContext& run = ScriptRun();
        host_.CloseStageWindow();
        for (std::size_t i = 0; i < run.ScriptWindowSlots.size(); ++i)
            if (QObject* window = run.ScriptWindowSlots[i].data()) {
                host_.RestoreBorderIcons(*window);
                if (i == 2) delete window;
            }
        run.ScriptWindowSlots = {};
        CurrentAnalysisStyle = style_;
        run.ScriptObjectList.clear();
        // Cleared last, so a call arriving during the clean-up is still refused.
        Running() = false;
    }
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;

private:
    ScriptRunHost& host_;
    T_QV_All_Options style_;
};

// The second pass. False when the run is to end.
bool RunLines(ScriptRunHost& Host, const std::vector<std::string>& Lines, const TByteSet& VariantSet,
              int Variant)
{
    ScriptRunContext& run = ScriptRun();
    ScriptVariantState variant;
    for (const std::string& line : Lines) {
        if (ScriptLineStartsWith(line, "AMOUNT_OF_TEST_BARS_AT_LEAST:")) {
            // With n = 15, 200 bars and the LBC at index 186, the difference 14 passes; at index
            // 187 it is 13 and the run ends.
            const int n = ScriptKeywordNumber(line);
            // A word that is no number reads as -1, which no bar count fails.
            if (n != -1 && Host.BarCount() - Host.LbcBarIndex() < n - 1) {
                ShowUserMessage(TooFewTestBarsText(n));
                return false;
            }
        }
        // Must come before Active, so that a block keyword already governs its own line and those
        // after it.
        variant.Take(line);
        const bool active = variant.Active(Variant, VariantSet);
        if (active && ScriptLineStartsWith(line, "USE_QV_STYLE:")) {
            // "USE_QV_STYLE:" has 13 characters; the rest is passed on in its original case.
            AnalysisStyleFromText(CurrentAnalysisStyle, line.substr(13));
            continue;
        }
        if (ScriptLineStartsWith(line, "FORCE_PZ_PERIOD:")) run.ForcedPZPeriod = ScriptKeywordNumber(line);
        if (const std::string macro = MacroCalledBy(line); active && !macro.empty()) {
            // MacroCalledBy returns only the two names that have a macro, so the optional holds a
            // value here.
            const auto lines = BuildSpectrumNNMacro(macro);
            for (const std::string& m : *lines) {
                Host.ShowStage(ScriptWord(m, 4));
                if (ScriptLineStartsWith(m, CommandLinePrefix)) ExecuteScriptLine(m);
                ProcessMessages(2);
                // Tested after the messages, since a click on "Break" reaches the flag only while
                // they are processed.
                if (run.ScriptBreak) return false;
            }
            continue;
        }
        Host.ShowStage(ScriptWord(line, 4));
        if (active && ScriptLineStartsWith(line, CommandLinePrefix)) ExecuteScriptLine(line);
        ProcessMessages(5);
        if (run.ScriptBreak) return false;
    }
    return true;
}

} // namespace

void SetScriptRunHost(ScriptRunHost* Host)
{
    InstalledHost() = Host;
}

ScriptRunHost& ScriptHost()
{
    // Used while no host is installed, so callers get a valid reference in either case.
    static ScriptRunHost fallback;
    return InstalledHost() ? *InstalledHost() : fallback;
}

std::string TooFewTestBarsText(int Bars)
{
    return "You need to have at least " + std::to_string(Bars) + " price bars on TESTING (red interval)!";
}

bool SolutionScriptRunning()
{
    return Running();
}

void RunSolutionScript(const std::string& ScriptFile, const TByteSet& VariantSet, int Variant,
                       bool FinalForecast)
{
    // Events processed during a run can lead back here; a second run would reset the context the
    // first is using.
    if (Running()) return;
    // Done before the file is read, so a missing script does not leave the last run's break flag
    // or model text behind.
    ScriptRun().Prepare();
    std::vector<std::string> lines;
    if (!ReadScriptLines(ScriptFile, lines)) return;

    ScriptRunHost& host = ScriptHost();
    // Created before the stage window opens, so its destructor closes that window on each way out.
    const RunEnd end(host);
    host.OpenStageWindow(ScriptRun());
    // Precedes RunLines, whose test of the bar count depends on where the LBC stands.
    if (FinalForecast) host.SetLbcAtLastBar();
    // Variants are not considered here: stage texts of inactive blocks are listed too, and a
    // macro's own stages follow that of the line calling it.
    for (const std::string& line : lines) {
        AddStage(host, line);
        if (const auto macro = BuildSpectrumNNMacro(MacroCalledBy(line)))
            for (const std::string& m : *macro)
                AddStage(host, m);
    }
    ProcessMessages(5);
    host.ShowStageWindow(std::filesystem::path(ScriptFile).filename().string(), FinalForecast);
    RunLines(host, lines, VariantSet, Variant);
}

} // namespace qv
