#include "app/ui/install/app_windows.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/addindicator/add_indicator_window.hpp"
#include "app/ui/adviser/adviser_window.hpp"
#include "app/ui/datafeed/data_feed_services.hpp"
#include "app/ui/options/options_commands.hpp"
#include "app/ui/registry/analysis_object_hooks.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/scripts/script_host.hpp"
#include "app/ui/secondarychart/secondary_chart_window.hpp"
#include "app/ui/solutions/solution_commands.hpp"
#include "app/ui/startup/program_startup.hpp"
#include "app/ui/timeframe/time_frame_windows.hpp"
#include "app/ui/worksheet/worksheet_commands.hpp"
#include "eventcalc/blackbox/black_box_weights.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "eventcalc/formulaseries/formula_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/ui/entry/add_price_record_window.hpp"
#include "pricefiles/ui/entry/file_manager_window.hpp"

#include <memory>

namespace qv {

void InstallAppWindows()
{
    // The main window and the shell's other standing windows.
    RegisterShellWindows();
    // The Data Feeding window feeds the loaded history and downloads histories for other windows.
    InstallDataFeedServices();
    // "TMin / TMax" (the Time Frame window), the random LBC runs and the Info window.
    InstallTimeFrameWindows();
    // "Add Indicator" with its live preview.
    InstallAddIndicatorWindow();
    // The Adviser stands from the start; the black-box weights live as long as the main window.
    RegisterAdviserWindow();
    ProgramAnalysisObjectHooks().CreateObjects.push_back([](TAnalysisSession&) { CreateProgramBlackBox(); });
    ProgramAnalysisObjectHooks().FreeObjects.push_back([](TAnalysisSession&) { FreeProgramBlackBox(); });
    // The chart kinds of the program folder's list, read once the main window stands.
    ProgramAnalysisObjectHooks().CreateObjects.push_back([](TAnalysisSession&) { LoadProgramChartKinds(); });
    ProgramAnalysisObjectHooks().FreeObjects.push_back(
        [](TAnalysisSession&) { SetProgramChartKinds(nullptr); });
    // The secondary "Chart" windows, opened from the main window's tool bar.
    InstallSecondaryChartCommand();
    // The main window's "File Manager" button.
    RegisterMainCommand("BitBtn46Click", ShowFileManager);
    // "Add Price Data" extends the loaded history; every window then takes up the new bars.
    RegisterMainCommand(
        "SpeedButton2Click",
        [] {
            TFindDynamic& fd = *ProgramSeries();
            ExecuteAddPriceRecord({fd.TimeSet, fd.TMin, fd.TMax});
            platform::BroadcastToForms(platform::WM_PRICE_RECORDS_ADDED, 0, 0);
        },
        [] { return ProgramSeries() != nullptr; });
    // "Open QV Worksheet" and "Save QV Worksheet".
    InstallWorksheetCommands();
    // A worksheet keeps the main window's events model and reads it back into the editor.
    EventsModelWorksheet() = {
        [](TAnalysisSession&, TMainWindowSteps& Main) { return Main.EventsModelOnMainChart(); },
        [](TAnalysisSession&, TMainWindowSteps& Main, const std::string& File) {
            Main.SaveEventsModelFile(File);
        },
        [](TAnalysisSession&, TMainWindowSteps& Main, const std::string& File) {
            Main.OpenEventsModelFile(File);
        }};
    // The scenario runner: its stage window, and the script a worksheet names (after the user agrees).
    InstallScriptRunner();
    // The Solution Maker and the outlook report (commands without a menu entry).
    InstallSolutionCommands();
    // The knowledge base computes its items' series over the main window's astro series object.
    ProgramAnalysisObjectHooks().KnowledgeSeries = [](TAnalysisSession& Session) -> KnowledgeSeriesSource* {
        static std::unique_ptr<TFormulaSeriesSource> source;
        source = std::make_unique<TFormulaSeriesSource>(*Session.FindDynamic);
        return source.get();
    };
    // The Options dialog (with the Rules dialog behind its "Rulership").
    InstallOptionsCommands();
}

} // namespace qv
