/*
 * Plugs the astro model windows into the program by registering form classes, model kinds, menu
 * commands and hooks, so that other code can reach them by class name, command or callback.
 * InstallAstroModelWindows is the entry point, and the opening functions run later through what it
 * registers. A window gets its series, profile and views from the main window's ModelWindowLinks,
 * or takes the series from ProgramSeries where no links are used. Commands that need the main
 * window look it up when they run, so registration does not depend on it existing. Callbacks
 * receive a base-class form, cast it down and do nothing when it is of another type.
 */
#include "models/astromodels/ui/install/astro_model_windows.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/shared/event_batch_dialogs.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/astromodels/ui/bradley/bradley_window.hpp"
#include "models/astromodels/ui/cycles/cycle_windows.hpp"
#include "models/astromodels/ui/fam/fam_window.hpp"
#include "models/astromodels/ui/natal/natal_window.hpp"
#include "models/astromodels/ui/periods/periods_window.hpp"
#include "models/astromodels/ui/phenomena/phenomena_window.hpp"
#include "models/astromodels/ui/pictures/best_picture_window.hpp"
#include "models/astromodels/ui/ptolemy/ptolemy_window.hpp"
#include "models/astromodels/ui/terms/terms_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/events/price_events.hpp"

#include <QScrollArea>

namespace qv {

namespace {

// Sets the data links but leaves out the service panel: the model kind's Connect creates it
// straight afterwards, while the clipboard opening does so in BeforeShow. Creating it here as well
// would make it twice.
void ConnectBradleyWindow(TBradley_New_QV& Window, const ModelWindowLinks& Links)
{
    Window.Series = Links.Series;
    Window.PriceEvents = Links.PriceEvents;
    Window.View = Links.View;
    Window.Profile = Links.Profile;
    Window.MainView = Links.Main;
}

// The events clipboard written to its private hand-over file (with an empty header) and a new window
// opened on that file, named "Harmonic Box".
void OpenBradleyFromClipboard(TMainWindowView& Main)
{
    const std::string file = EventsClipboardHandOverFile();
    if (file.empty()) return;
    TEvList& clipboard = EventsClipboard();
    const std::string header = clipboard.Header;
    // The shared clipboard's own header is emptied just for the save. It is put back before the
    // result is checked, so a failed write still leaves the clipboard as it was.
    clipboard.Header.clear();
    const bool written = clipboard.SaveToFile(file, "");
    clipboard.Header = header;
    if (!written) return;
    const ModelWindowLinks links = Main.ModelLinks();
    PredictorOpening opening;
    opening.Session = links.Session;
    // The links are captured by value here and in the connecting callback below, so neither
    // depends on this function's locals when it runs.
    opening.BeforeShow = [links](TPredictorForm& f) {
        if (auto* w = dynamic_cast<TBradley_New_QV*>(&f)) w->CreateServicePanel(ServiceColumnOf(links));
    };
    opening.AfterShow = [](TPredictorForm& f) {
        auto* w = dynamic_cast<TBradley_New_QV*>(&f);
        if (!w) return;
        w->SetModelName(BradleyClipboardModelName);
        w->setWindowTitle(QString::fromLatin1(BradleyClipboardModelName));
    };
    OpenPredictorWindow([] { return new TBradley_New_QV; }, Main.Window().font(),
                        [links, file](TPredictorForm& f) {
                            auto* w = dynamic_cast<TBradley_New_QV*>(&f);
                            if (!w) return;
                            ConnectBradleyWindow(*w, links);
                            // Hands the window the path of the file just written; the clipboard
                            // object itself is not passed on.
                            w->FileToOpen = file;
                        },
                        opening);
}

// "Tools" "Williams & McWhirter Analyzer": a new analyzer over the program's astro series object.
void OpenCycleAnalyzer()
{
    // A new analyzer is made on every call, so several can be open side by side. The series comes
    // straight from ProgramSeries, which lets the command work without a main window.
    auto* window = new TCIR_WW;
    window->Series = ProgramSeries();
    platform::TakeMainFormFont(*window);
    window->show();
}

// Unlike ConnectBradleyWindow this also creates the service panel, so callers must not create it
// again.
void ConnectPhenomenaWindow(TMM_Phenomen1& Window, const ModelWindowLinks& Links)
{
    Window.Series = Links.Series;
    Window.View = Links.View;
    Window.MainView = Links.Main;
    Window.CreateServicePanel(ServiceColumnOf(Links));
}

// The worksheet's "PHENOMENA_" records: every open Phenomena window's settings.
std::vector<WorksheetWindowWriter> PhenomenaWriters()
{
    std::vector<WorksheetWindowWriter> writers;
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<TMM_Phenomen1*>(f);
        // Forms of other classes and windows already closing get no writer: with two Phenomena
        // windows open and one of them closing, the list has one entry.
        if (!w || w->Closing) continue;
        // The writer may run after its window is gone. QPointer turns null when the window is
        // destroyed, so the test below skips the save where a raw pointer would dangle.
        writers.push_back([window = QPointer<TMM_Phenomen1>(w)](const WorksheetFiles& Files) {
            if (window && !Files.empty()) window->SaveSettings(Files[0]);
        });
    }
    return writers;
}

// Counterpart of PhenomenaWriters: the settings sit in the record's first file, and that path goes
// to OpenModelWindow. A record without files, or a missing main window, opens nothing.
void OpenPhenomenaOfWorksheet(const WorksheetFiles& Files, WorksheetOpening& Opening)
{
    TMainWindowSteps* main = ProgramMainWindow();
    if (!main || Files.empty()) return;
    if (Opening.Step) Opening.Step("Reading Phenomena");
    OpenModelWindow(PhenomenaClass, main->ModelLinks(), Files[0]);
}

void InstallPhenomenaWindow()
{
    ModelKind kind = WindowModelKind<TMM_Phenomen1>(PhenomenaClass, PhenomenaWindowCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        if (auto* w = dynamic_cast<TMM_Phenomen1*>(&f)) ConnectPhenomenaWindow(*w, Links);
    };
    kind.SetLoaded = [](platform::Form& f, bool Loaded) {
        if (auto* w = dynamic_cast<TMM_Phenomen1*>(&f)) w->MadeFromFile = Loaded;
    };
    // The part number is ignored, since the settings are read as a whole from the one file.
    kind.ReadPart = [](platform::Form& f, const std::string& File, int) {
        if (auto* w = dynamic_cast<TMM_Phenomen1*>(&f)) w->LoadSettings(File);
    };
    // Calculates through the window's own button handler, so a calculation started from outside
    // takes the same path as a click.
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TMM_Phenomen1*>(&f)) w->BitBtn1Click();
    };
    // The kind is moved into the registry and must not be used after this, so every callback has
    // to be set above.
    RegisterModelKind(std::move(kind));
    WorksheetModelKind worksheet;
    worksheet.Prefix = "PHENOMENA_";
    worksheet.Windows = PhenomenaWriters;
    worksheet.Open = OpenPhenomenaOfWorksheet;
    RegisterWorksheetModelKind(std::move(worksheet));
    // "Tools" "Phenomena": a new window without settings file.
    RegisterMainCommand(PhenomenaCommand, [] {
        if (TMainWindowSteps* main = ProgramMainWindow()) OpenModelWindow(PhenomenaClass, main->ModelLinks());
    });
}

} // namespace

// "Tools" "Best Planetary Picture": a new window over the program's astro series and LBC profile.
static void OpenBestPicture()
{
    // Without a main window just the series is set; the profile and font keep the window's own
    // defaults.
    TMainWindowSteps* main = ProgramMainWindow();
    auto* window = new TWAdd_Ons_2;
    if (main) {
        const ModelWindowLinks links = main->ModelLinks();
        window->Series = links.Series;
        window->Profile = links.Profile;
        if (links.MainWindow) window->setFont(links.MainWindow->font());
    } else {
        window->Series = ProgramSeries();
    }
    window->show();
}

// "Tools" "Astro Cycle Periods": a new periods table of the astro series object's bodies.
static void OpenPeriodsTable()
{
    TMainWindowSteps* main = ProgramMainWindow();
    TFindDynamic* series = ProgramSeries();
    TPredictorProfile* profile = nullptr;
    const QFont* font = nullptr;
    if (main) {
        const ModelWindowLinks links = main->ModelLinks();
        // The program's series is replaced only by a link that is set, so a null link falls back
        // to ProgramSeries.
        if (links.Series) series = links.Series;
        profile = links.Profile;
        // Points at the font held by the main window, not at the local links copy, so it stays
        // valid after this block. It stays null without a main window.
        if (links.MainWindow) font = &links.MainWindow->font();
    }
    TByteSet bodies;
    // With no series the set goes on as default-constructed.
    if (series) series->GetBodySet(bodies);
    ShowPeriodsTable(series, profile, bodies, font);
}

// "Tools" "Natal Chart": the standing natal chart window, brought up to date and shown with the main
// window's font.
static void ShowNatalChart()
{
    // An existing window is reused, so repeating the command does not add a second chart. Creation
    // by class name relies on the NatalClass registration in InstallAstroModelWindows.
    auto* window = dynamic_cast<TSS_Natal*>(platform::FindFormOfClass(NatalClass));
    if (!window) window = dynamic_cast<TSS_Natal*>(platform::CreateFormOfClass(NatalClass));
    if (!window) return;
    platform::TakeMainFormFont(*window);
    window->show();
    window->raise();
    window->Refresh();
}

void InstallAstroModelWindows()
{
    // The Natal Chart window is one of the standing windows; the main window refreshes it after the
    // natal chart data changed.
    platform::RegisterFormClass(NatalClass, [] { return new TSS_Natal; });
    // Refreshes a chart that already exists and otherwise does nothing; the window is not created
    // just because the data changed.
    ProgramWindowHooks().RefreshNatalChart = [] {
        if (auto* w = dynamic_cast<TSS_Natal*>(platform::FindFormOfClass(NatalClass))) w->Refresh();
    };
    RegisterMainCommand(NatalCommand, ShowNatalChart);
    platform::RegisterFormClass(PeriodsClass, [] { return new TWW_Periods; });
    RegisterMainCommand(PeriodsCommand, OpenPeriodsTable);
    InstallPhenomenaWindow();
    platform::RegisterFormClass(BestPictureClass, [] { return new TWAdd_Ons_2; });
    RegisterMainCommand(BestPictureCommand, OpenBestPicture);
    // The Cycle Chart window is one of the standing windows; the analyzer opens from the "Tools" menu.
    platform::RegisterFormClass(CycleChartClass, [] { return new TCIR_Chart; });
    platform::RegisterFormClass(CycleAnalyzerClass, [] { return new TCIR_WW; });
    RegisterMainCommand(CycleAnalyzerCommand, OpenCycleAnalyzer);
    platform::RegisterFormClass(BradleyClass, [] { return new TBradley_New_QV; });
    // Sets no SetLoaded or ReadPart, unlike the Phenomena kind.
    ModelKind kind;
    kind.ClassName = BradleyClass;
    kind.Caption = BradleyCaption;
    kind.Create = [] { return new TBradley_New_QV; };
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TBradley_New_QV*>(&f);
        if (!w) return;
        ConnectBradleyWindow(*w, Links);
        w->CreateServicePanel(ServiceColumnOf(Links));
    };
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TBradley_New_QV*>(&f)) w->BitBtn1Click();
    };
    RegisterModelKind(std::move(kind));
    // The function is local to this source file, so the hook is how other code gets to call it.
    ProgramWindowHooks().OpenBradleyFromClipboard = OpenBradleyFromClipboard;
    // The event-batch code calls these dialogs through function slots, which keeps it free of a
    // dependency on the window classes. The slots must be filled before a batch asks for a dialog.
    EventBatchDialogs().ExecuteTermsAdvDialog = ExecuteTermsAdvDialog;
    EventBatchDialogs().ExecutePtolemyDialog = ExecutePtolemyDialog;
    EventBatchDialogs().ExecuteFAMDialog = ExecuteFAMDialog;
}

} // namespace qv
