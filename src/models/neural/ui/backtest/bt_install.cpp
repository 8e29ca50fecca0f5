#include "models/neural/ui/backtest/bt_install.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/ui/backtest/bt_chooser.hpp"
#include "models/neural/ui/backtest/bt_editor.hpp"
#include "models/neural/ui/backtest/bt_run_dialog.hpp"
#include "models/neural/ui/backtest/bt_window_run.hpp"
#include "models/neural/ui/btresults/bt_view_window.hpp"
#include "models/neural/ui/naivetest/naive_index_dialog.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/traininginterval/training_interval_dialog.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/ansi_case.hpp"
#include "platform/ui/dialogs.hpp"

#include <map>
#include <memory>

namespace qv {

namespace {

// The scenario of a "Neural Net" window's editor, kept while the window lives: the editor edits it
// and the chooser reads a file into it, so that what a file does not hold ("Create Pictures",
// "Debug") stays as the editor last set it.
TBack_Testing_Info& WindowScenario(TWWQV_NN& Window)
{
    static std::map<const QObject*, std::unique_ptr<TBack_Testing_Info>> scenarios;
    std::unique_ptr<TBack_Testing_Info>& slot = scenarios[&Window];
    if (!slot) {
        slot = std::make_unique<TBack_Testing_Info>();
        QObject::connect(&Window, &QObject::destroyed,
                         [key = static_cast<const QObject*>(&Window)] { scenarios.erase(key); });
    }
    return *slot;
}

} // namespace

void InstallBackTestingWindows()
{
    InstallNaiveForecastTest();
    // The run dialog's "Preview" and the run's closing display: the results viewer over the run's
    // scenario, on the main window's series.
    TWWQV_NN_BT_3::ResultsViewerHook() = [](TBack_Testing_Info& Info, QWidget* Parent) {
        ShowBackTestingResultsOfMainSeries(Info, dynamic_cast<platform::Form*>(Parent));
    };
    // 'Execute BackTesting Scenario': a scenario (or a results file, resumed) chosen and run.
    TWWQV_NN::ExecuteBackTestingHook = [](TWWQV_NN& Window) {
        static std::string last;
        TNNPanelModel& m = Window.QV_NN_Window1->Model;
        if (m.FindDynamic == nullptr) return;
        const std::string file = ExecuteScenarioChooser(last, m.FindDynamic, &m.TimeAxis, m.Profile);
        if (file.empty()) return;
        last = file;
        const bool resume = platform::UpperCaseAnsi(file).find(".BT_RESULT") != std::string::npos;
        TBack_Testing_Info& info = WindowScenario(Window);
        std::string message;
        if (!info.LoadFromFile(file, m.FindDynamic->TimeSet, m.TimeAxis.Count(), resume, message)) {
            platform::MessageBox(message, "");
            return;
        }
        RunBackTestingOn(Window, info, resume);
    };
    // 'Create/Edit BackTesting Scenario': the editor on the window's scenario; "Close and Execute"
    // runs it.
    TWWQV_NN::CreateEditBackTestingHook = [](TWWQV_NN& Window) {
        TNNPanelModel& m = Window.QV_NN_Window1->Model;
        if (m.FindDynamic == nullptr) return;
        TWWQV_NN_BT editor(m.FindDynamic, &m.TimeAxis, m.Profile, m.InputEvents.Count() >= 2,
                           &m.LBCFilterIntervals);
        editor.setFont(Window.font());
        editor.NeuralNetForm = &Window;
        TBack_Testing_Info& info = WindowScenario(Window);
        editor.Info = std::move(info);
        editor.RefreshEditor();
        editor.Changed = false;
        const int result = platform::RunModal(editor);
        info = std::move(editor.Info);
        if (result == platform::mrOk) RunBackTestingOn(Window, info, false);
    };
    TWWQV_NN::BestTrainingIntervalHook = [](TWWQV_NN& Window) {
        FidingthebestTrainingIntervalfixedLBC1Click(*Window.QV_NN_Window1);
    };
    // The main window's "Back Testing" commands open a new "Neural Net" window first.
    const auto onNewWindow = [](std::function<void(TWWQV_NN&)>& (*Hook)()) {
        return [Hook] {
            const std::size_t before = NeuralNetWindows().size();
            if (!RunMainCommand("SpeedButton13Click")) return;
            const std::vector<TWWQV_NN*> windows = NeuralNetWindows();
            if (windows.size() <= before || !Hook()) return;
            Hook()(*windows.back());
        };
    };
    RegisterMainCommand("RunBackTestingScenario1Click", onNewWindow([]() -> std::function<void(TWWQV_NN&)>& {
                            return TWWQV_NN::ExecuteBackTestingHook;
                        }));
    RegisterMainCommand(
        "CreateBackTestingSceanario1Click",
        onNewWindow([]() -> std::function<void(TWWQV_NN&)>& { return TWWQV_NN::CreateEditBackTestingHook; }));
}

} // namespace qv
