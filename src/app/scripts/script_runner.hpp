#pragma once
// The scenario runner: steps through one script for the current security. A first pass lists every
// stage text in the stage window; the second pass applies the variant blocks, "USE_QV_STYLE:",
// "FORCE_PZ_PERIOD:" and "AMOUNT_OF_TEST_BARS_AT_LEAST:", expands the built-in macros and hands every
// active command line to ExecuteScriptLine, stopping when ScriptBreak is set. The analysis style in
// force before the run is restored at its end.
//
// What a run needs of the windows (the stage window, the LBC, the price bars) goes through a host
// that the window layer installs; the default host shows nothing and has no bars.
#include "app/scripts/script_commands.hpp"
#include "core/lists/byte_set.hpp"

#include <string>

namespace qv {

class ScriptRunHost
{
public:
    virtual ~ScriptRunHost() = default;
    // Creates the stage window (its break flag, waiting flag and help topic are Run's).
    virtual void OpenStageWindow(ScriptRunContext& /*Run*/) {}
    // Adds a stage text to the window's list (the first pass).
    virtual void AddStageItem(const std::string& /*Text*/) {}
    // "Set LBC at Last Price Bar (Final Forecast)".
    virtual void SetLbcAtLastBar() {}
    // Shows the window captioned "Quorvane: " + the script's file name, with its mode panel.
    virtual void ShowStageWindow(const std::string& /*ScriptName*/, bool /*FinalForecast*/) {}
    // The window's ShowStage.
    virtual void ShowStage(const std::string& /*Text*/) {}
    // The price bars of the history and the index of the last bar not after the LBC.
    virtual int BarCount() const { return 0; }
    virtual int LbcBarIndex() const { return 0; }
    // Frees the stage window.
    virtual void CloseStageWindow() {}
    // Gives a window of ScriptWindowSlots its system menu, minimise and maximise buttons back.
    virtual void RestoreBorderIcons(QObject& /*Window*/) {}
};

// The installed host (nullptr: the default one again). The caller keeps it alive.
void SetScriptRunHost(ScriptRunHost* Host);
ScriptRunHost& ScriptHost();

// "You need to have at least " + n + " price bars on TESTING (red interval)!"
std::string TooFewTestBarsText(int Bars);

// Runs the script (a full file name) with the selected variant and variant set, in back-testing mode
// or (FinalForecast) final-forecast mode. A missing file does nothing (the run context is prepared all
// the same); a call while a run goes on does nothing.
void RunSolutionScript(const std::string& ScriptFile, const TByteSet& VariantSet, int Variant,
                       bool FinalForecast);
// True while a run goes on.
bool SolutionScriptRunning();

} // namespace qv
