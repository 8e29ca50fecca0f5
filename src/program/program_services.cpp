#include "program/program_services.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/install/app_windows.hpp"
#include "app/ui/sessionbus/session_messenger.hpp"
#include "app/ui/startup/program_startup.hpp"
#include "astro/ui/install/astro_windows.hpp"
#include "chart/ui/chart_figure_services.hpp"
#include "chartdata/ui/install/chart_data_services.hpp"
#include "core/ui/install/core_windows.hpp"
#include "eventcalc/seriesunit/astro_series_unit.hpp"
#include "eventcalc/ui/install/event_calc_windows.hpp"
#include "events/ui/install/events_windows.hpp"
#include "eventsui/install/events_ui_windows.hpp"
#include "models/astromodels/ui/install/astro_model_windows.hpp"
#include "models/composite/ui/composite_install.hpp"
#include "models/composite/ui/version1/composite_version1_install.hpp"
#include "models/ephemeris/ui/install/ephemeris_services.hpp"
#include "models/marketstat/ui/install/marketstat_windows.hpp"
#include "models/neural/net/nn_advanced_options.hpp"
#include "models/neural/ui/backtest/bt_install.hpp"
#include "models/neural/ui/btoptions/bt_options_dialog.hpp"
#include "models/neural/ui/btresults/bt_view_window.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "models/similarity/ui/install/similarity_windows.hpp"
#include "models/spectrum/ui/install/spectrum_windows.hpp"
#include "models/spectrum/ui/turbomodel/turbo_cycles_install.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/application.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keyboard.hpp"
#include "platform/ui/window_placement.hpp"
#include "pricefiles/ui/install/price_file_windows.hpp"
#include "prices/ui/install/price_windows.hpp"
#include "program/ui/bridges/fam_composite.hpp"
#include "program/ui/bridges/nn_model_builders.hpp"

#include <QApplication>
#include <filesystem>
#include <iostream>
#include <utility>

#ifndef QUORVANE_RESOURCES_DIR
#define QUORVANE_RESOURCES_DIR ""
#endif

namespace qv {

bool PrepareProgramFolder()
{
    try {
        const std::filesystem::path folder = platform::ProgramFolder();
        const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
        const std::filesystem::path resources =
            platform::FindResourcesFolder(platform::ResourcesCandidates(exeDir, QUORVANE_RESOURCES_DIR));
        if (resources.empty())
            std::cerr << "quorvane: the folder of default files was not found; the program folder \""
                      << folder.string() << "\" starts without them\n";
        platform::PrepareProgramFolder(folder, resources);
        return true;
    } catch (const platform::FileError& e) {
        std::cerr << "quorvane: cannot prepare the program folder: " << e.what() << '\n';
        return false;
    }
}

void InstallProgramServices()
{
    // Every window and dialog opens inside the screen, dialogs above the window they come from.
    platform::InstallWindowPlacement();
    // Lists act on the keyboard's selection as on a click.
    platform::InstallKeyboardActions();
    InstallCoreWindows();
    InstallAstroWindows();
    InstallPriceWindows();
    InstallEventsWindows();
    InstallPriceFileWindows();
    InstallEventCalcWindows();
    InstallAppWindows();
    InstallChartFigureServices();
    InstallEventsUiWindows();
    InstallCompositeWindow();
    InstallCompositeVersion1Window();
    InstallNNAdvancedOptions();
    InstallBackTestingOptions();
    InstallBackTestingResultsViewer();
    InstallNeuralNetWindow();
    InstallBackTestingWindows();
    InstallSpectrumAnalyzer();
    InstallTurboCyclesWindow();
    InstallMarketStatWindows();
    InstallSimilarityWindows();
    InstallAstroModelWindows();
    InstallEphemerisServices();
    InstallChartDataServices();
    // What one model family's windows take of another's.
    InstallNeuralModelBuilders();
    InstallFamCompositeDiagram();
}

namespace {

// Runs Finish when the scope is left, whichever way.
template <class F> class OnScopeExit
{
public:
    explicit OnScopeExit(F Finish) : finish_(std::move(Finish)) {}
    ~OnScopeExit() { finish_(); }
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;

private:
    F finish_;
};

} // namespace

int RunProgram(QApplication& Application)
{
    if (!PrepareProgramFolder()) return 1;
    // A failure outside any handler (the start-up, the write-back at exit) ends the run with a message;
    // the windows, the session and the astro series unit are put away on every way out.
    try {
        InstallProgramServices();
        // The astro series unit's values, the portfolio list among them.
        AstroSeriesUnitStart();
        const OnScopeExit unitEnd([] { AstroSeriesUnitEnd(); });
        // The analysis the main window and the model windows show, for the whole run; the windows
        // are gone before it.
        TAnalysisSession session;
        // The windows that do not follow the session hear its changes as window messages.
        const TSessionMessenger messenger(session);
        SetProgramSession(&session);
        const OnScopeExit sessionEnd([] {
            platform::DestroyApplicationForms();
            SetProgramSession(nullptr);
        });
        return ProgramStartup(Application, session);
    } catch (...) {
        platform::ReportHandlerFailure(nullptr);
        return 1;
    }
}

} // namespace qv
