/*
 * Joins the chart data layer to the rest of the program by filling shared hooks, tables and
 * command registries with functions of its own. InstallChartDataServices is the single entry: code
 * elsewhere then reaches the chart editor, the orbs file, the operating charts and the settings
 * dialogs through those hooks and needs no header of this layer. The lambdas set here run later,
 * when a hook or command is called, so the installation has to come before the first such call.
 */
#include "chartdata/ui/install/chart_data_services.hpp"

#include "app/session/analysis_session.hpp"
#include "app/startup/startup_services.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "chartdata/registry/operating_charts.hpp"
#include "chartdata/settings/orbs_file.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/chartimport/chart_import_window.hpp"
#include "chartdata/ui/customobjects/custom_objects_dialog.hpp"
#include "chartdata/ui/dailyaspects/daily_aspects_window.hpp"
#include "chartdata/ui/eclipses/eclipse_finder_window.hpp"
#include "chartdata/ui/objectset/object_set_dialog.hpp"
#include "chartdata/ui/pictureformula/picture_formula_dialog.hpp"
#include "chartdata/ui/settings/fonts_dialog.hpp"
#include "chartdata/ui/settings/orbs_dialog.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/astrology_settings_dialogs.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"

namespace qv {

void InstallChartDataServices()
{
    ChartDataEditor() = [](TChartRecord& Chart, int Number, const std::string& Caption,
                           const TChartDataDialogOptions& Options) {
        return EditChartData(Chart, Number, Caption, Options);
    };
    InstallObjectSetDialog();
    InstallChartImportWindow();
    InstallEclipseFinder();
    InstallDailyAspects();
    StartupServices& startup = ProgramStartupServices();
    startup.RegisterOperatingCharts = [] { CreateOperatingBd(); };
    startup.RefreshOperatingCharts = [] { RefreshOperatingCharts(); };
    // The caller's file name is appended to ProgramFolder() by plain concatenation, so the folder
    // text has to end with its separator.
    startup.LoadOrbsFile = [](const std::string& FileName) { LoadOrbsFile(ProgramFolder() + FileName); };
    startup.SaveOrbsFile = [](const std::string& FileName) { SaveOrbsFile(ProgramFolder() + FileName); };

    AstrologySettingsDialogTable& dialogs = AstrologySettingsDialogs();
    dialogs.Orbs = [](const QFont& Font) { return ShowOrbsDialog(Font); };
    dialogs.Fonts = [](const QFont& Font) { return ShowAstrologyFontsDialog(Font); };
    dialogs.PictureFormula = [](const QFont& Font) { return ExecutePlanetaryPictureEditor(Font); };
    // The font is ignored because this dialog takes none; the parameter is there to match the
    // table's signature.
    dialogs.CustomizeObjects = [](const QFont&) { return ShowCustomizeObjectsDialog(); };
    // The text is the key the command is looked up by, so its spelling has to stay the same as the
    // callers'.
    RegisterMainCommand("CostomizeAspects1Click", [] { ShowOrbsDialog(MainWindowQFont()); });
    // The objects may have changed: the charts are computed again and the main window refreshed.
    RegisterSessionCommand("CustomizeObjects1Click", [](TAnalysisSession& Session, TMainWindowSteps&) {
        ShowCustomizeObjectsDialog();
        // This has to follow the dialog, so that whatever is computed afterwards uses the edited
        // objects.
        Session.ReleaseData(1);
        RunMainCommand("SpeedButton37Click");
    });
}

} // namespace qv
