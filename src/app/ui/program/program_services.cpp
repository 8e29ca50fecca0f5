#include "app/ui/program/program_services.hpp"

#include "app/ui/addindicator/add_indicator_window.hpp"
#include "app/ui/adviser/adviser_window.hpp"
#include "app/ui/datafeed/data_feed_services.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/options/options_commands.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/scripts/script_host.hpp"
#include "app/ui/secondarychart/secondary_chart_window.hpp"
#include "app/ui/solutions/solution_commands.hpp"
#include "app/ui/timeframe/time_frame_windows.hpp"
#include "app/ui/worksheet/worksheet_commands.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "astro/ui/atlas/exchange_location_window.hpp"
#include "core/base/form_messages.hpp"
#include "core/base/user_messages.hpp"
#include "core/time/time_zone.hpp"
#include "core/ui/forms/modal_work_window.hpp"
#include "eventcalc/blackbox/black_box_weights.hpp"
#include "eventcalc/formulaseries/formula_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/shared/astro_series_unit.hpp"
#include "eventcalc/ui/blackbox/correct_weights_window.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "events/ui/knowledge/knowledge_edit_dialog.hpp"
#include "events/ui/models/events_model_services.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "eventsui/clipboard/clipboard_window.hpp"
#include "eventsui/clipboard/fast_view_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "eventsui/hypotheses/hypothesis_sort_window.hpp"
#include "eventsui/knowledge/knowledge_window.hpp"
#include "eventsui/simplemodels/simple_models_opener.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/ui/entry/add_price_record_window.hpp"
#include "pricefiles/ui/entry/file_manager_window.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/ui/choose_figure_window.hpp"
#include "prices/ui/line_error_dialog.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#ifndef QUORVANE_RESOURCES_DIR
#define QUORVANE_RESOURCES_DIR ""
#endif

namespace {

// Creates the program folder and copies the default files it lacks; false (after a message on
// stderr) when the folder cannot be made.
bool PrepareFolder()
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

// The wave events reach the program's planetary-time object through the events layer's hook.
class ProgramPlanetaryTime : public qv::PlanetaryTimeSource
{
public:
    void Prepare() const override { qv::GlobalPlanetaryTime().EnsureLoaded(); }
    double PairAngle(int Body1, int Body2, double Longitude, double Latitude, double T,
                     int Kind) const override
    {
        return qv::GlobalPlanetaryTime().PairAngle(Body1, Body2, Longitude, Latitude, T, Kind);
    }
    double PairPeriod(int Body1, int Body2, int Kind) const override
    {
        return qv::GlobalPlanetaryTime().PairPeriod(Body1, Body2, Kind);
    }
    double PairAverageStep(int Body1, int Body2, int Kind) const override
    {
        const qv::TPlanetaryMetric* m = qv::GlobalPlanetaryTime().GetMetric(Body1, Body2, Kind);
        return m ? m->AvStep : qv::EmptyValue;
    }
};

} // namespace

namespace qv {

bool PrepareProgramFolder()
{
    return PrepareFolder();
}

void InstallProgramServices()
{
    // The program-wide time-zone history; without "TZ.tz_def" it stays empty.
    try {
        qv::LoadProgramTimeZone();
    } catch (const platform::FileError& e) {
        std::cerr << "quorvane: " << e.what() << '\n';
    }

    // Engines reach the windows through their hooks.
    qv::SetFormMessageSender([](int message, std::int32_t wParam, std::intptr_t lParam) {
        platform::BroadcastToForms(message, wParam, lParam);
    });
    qv::SetUserMessageSink([](const std::string& text) { platform::ShowMessage(text); });
    qv::ConnectValueKindNamesToSelector();
    // The events models show their progress, messages and notices in windows.
    qv::InstallEventsModelServices();
    // The knowledge base asks for an item's status and note, and shows its messages, in windows.
    qv::InstallKnowledgeServices();
    // The user objects are read and written with the glyph-font options and the ".cust" files.
    qv::InstallUserObjectsStorage();
    // A click near several chart figures lets the user choose one in a window.
    qv::InstallFigureChoiceWindow();
    // The price loaders ask for the exchange location through this window.
    qv::InstallExchangeLocationWindow();
    // Long engine tasks (the metrics file, the fast ephemeris) disable the windows and show progress.
    qv::InstallModalWorkWindows();
    // The planetary-time object exists for the whole run and loads its metrics file on first use.
    static ProgramPlanetaryTime planetaryTime;
    qv::SetPlanetaryTimeSource(&planetaryTime);
    // The price-file loaders ask about bad lines and show messages through these windows.
    qv::InstallPriceFileWindows();
    // Every window that needs a price history opens the Open File manager.
    qv::InstallOpenFileManager();
    // The Data Feeding window feeds the loaded history and downloads histories for other windows.
    qv::InstallDataFeedServices();
    // "TMin / TMax" (the Time Frame window), the random LBC runs and the Info window.
    qv::InstallTimeFrameWindows();
    // The Adviser and "Correct Dynamic Weights" stand from the start; the black-box weights live as
    // long as the main window.
    // "Add Indicator" with its live preview.
    qv::InstallAddIndicatorWindow();
    qv::RegisterAdviserWindow();
    qv::RegisterCorrectWeightsWindow();
    qv::ProgramMainWindowServices().CreateObjects.push_back([](qv::TForm1&) { qv::CreateProgramBlackBox(); });
    qv::ProgramMainWindowServices().FreeObjects.push_back([](qv::TForm1&) { qv::FreeProgramBlackBox(); });
    // The secondary "Chart" windows, opened from the main window's tool bar.
    qv::InstallSecondaryChartCommand();
    // "Simple Models" windows, opened by the Events Model Editor, worksheets and "Train all".
    qv::InstallSimpleModelsWindow();
    qv::SimpleModelsContextSource() = [] {
        qv::SimpleModelsContext context;
        if (auto* main = dynamic_cast<qv::TForm1*>(platform::FindFormOfClass("TForm1"))) {
            context.Links = main->ModelLinks();
            context.Events = main->EventsList.get();
            context.Formula = main->EditorFormula();
        }
        return context;
    };
    qv::ProgramMainWindowServices().OpenSimpleModelsWindow =
        [](qv::TForm1& Main, const qv::TEventsList& Events, int Index, const std::string& Formula,
           platform::TColor Colour) -> platform::Form* {
        return qv::OpenSimpleModelsWindow(Main.ModelLinks(), &Events, Formula, Index, Colour);
    };
    // The main window's "File Manager" button.
    qv::RegisterMainCommand("BitBtn46Click", qv::ShowFileManager);
    // "Add Price Data" extends the loaded history; every window then takes up the new bars.
    qv::RegisterMainCommand(
        "SpeedButton2Click",
        [] {
            qv::TFindDynamic& fd = *qv::FindDynamicInstance;
            qv::ExecuteAddPriceRecord({fd.TimeSet, fd.TMin, fd.TMax});
            platform::BroadcastToForms(platform::WM_PRICE_RECORDS_ADDED, 0, 0);
        },
        [] { return qv::FindDynamicInstance != nullptr; });
    // "Open QV Worksheet" and "Save QV Worksheet".
    qv::InstallWorksheetCommands();
    // A worksheet keeps the main window's events model and reads it back into the editor.
    qv::EventsModelWorksheet() = {
        [](qv::TForm1& Main) { return Main.EventsModelOnMainChart(); },
        [](qv::TForm1& Main, const std::string& File) { Main.SaveEventsModelFile(File); },
        [](qv::TForm1& Main, const std::string& File) { Main.OpenEventsModelFile(File); }};
    // The scenario runner: its stage window, and the script a worksheet names (after the user agrees).
    qv::InstallScriptRunner();
    // The Solution Maker and the outlook report (commands without a menu entry).
    qv::InstallSolutionCommands();
    // The knowledge base computes its items' series over the main window's astro series object.
    qv::ProgramMainWindowServices().KnowledgeSeries = [](qv::TForm1& form) -> qv::KnowledgeSeriesSource* {
        static std::unique_ptr<qv::TFormulaSeriesSource> source;
        source = std::make_unique<qv::TFormulaSeriesSource>(*form.FindDynamic);
        return source.get();
    };
    // The standing knowledge and events clipboard windows and the fast view; the main window's
    // "Fast View" button and its clipboard command.
    qv::RegisterKnowledgeWindow();
    qv::RegisterClipboardWindows();
    qv::RegisterMainCommand("BitBtn14Click", [] { qv::OpenFastView(); });
    qv::RegisterMainCommand("Clipboard1Click", [] { qv::ShowEventsClipboardWindow(); });
    // The Events Model Editor, made at start-up as one of the standing windows.
    qv::RegisterEventsModelEditor();
    // The standing hypothesis test window and its sort window.
    qv::RegisterHypothesisWindows();
    // The Options dialog (with the Rules dialog behind its "Rulership").
    qv::InstallOptionsCommands();
}

} // namespace qv
