/*
 * Plugs the similarity tools' windows into the program by registering form classes, model kinds,
 * worksheet kinds and menu commands, with InstallSimilarityWindows as the one entry point. A model
 * kind is a set of hooks that receive a plain platform::Form, so each hook casts to its own window
 * type and does nothing when the cast fails. Connect hooks hand a window the main chart's data
 * through ModelWindowLinks and then build its service panel. For worksheets, the writer functions
 * gather one save callback per open window, and the open functions read the first file of a record
 * back into a new window.
 */
#include "models/similarity/ui/install/similarity_windows.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/similarity/ui/chartingpanel/charting_panel.hpp"
#include "models/similarity/ui/goldenmean/golden_mean_window.hpp"
#include "models/similarity/ui/intermarket/intermarket_window.hpp"
#include "models/similarity/ui/mirror/mirror_window.hpp"
#include "models/similarity/ui/patterns/analogy_window.hpp"
#include "models/similarity/ui/periods/similarity_window.hpp"
#include "models/similarity/ui/periodsbt/similarity_bt_window.hpp"
#include "models/similarity/ui/planetlines/pl_lines_window.hpp"
#include "models/similarity/ui/square9/square9_window.hpp"
#include "models/similarity/ui/supportresistance/sup_res_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/feeds/esignal_service.hpp"

#include <QPointer>
#include <QScrollArea>

namespace qv {

namespace {

// Copies the main window's links into the window and gives its Feed the two callbacks it may need.
// The service panel is created last, so the window already has its data and chart pointers when
// the panel appears.
void ConnectSimilarityWindow(TMM_Simalarity1& Window, const ModelWindowLinks& Links)
{
    Window.History = Links.History;
    Window.Profile = Links.Profile;
    Window.View = Links.View;
    Window.ChartRect = Links.ChartRect;
    Window.MainView = Links.Main;
    // A worksheet's recorded feed symbol is downloaded only when the user agrees; this system has no
    // feed to download from, so the worksheet's own bars are used.
    Window.Feed.AgreeToDownload = [](const std::string& Symbol) {
        return platform::AskYesNo("Refresh the worksheet's history of " + Symbol + " from the data feed?");
    };
    // Returning false after the message reports that no bars were fetched; the time set passed in
    // is left untouched.
    Window.Feed.Download = [](TTime_Set&, const TDataFeed_Info&) {
        platform::ShowMessage(EsignalNotAvailableText);
        return false;
    };
    Window.CreateServicePanel(ServiceColumnOf(Links));
}

// Collects one save callback for each similarity window among the application's forms. The
// dynamic_cast picks out the windows of this type, and a window already marked Closing is passed
// over so that it is not written into the worksheet.
std::vector<WorksheetWindowWriter> SimilarityWriters()
{
    std::vector<WorksheetWindowWriter> writers;
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<TMM_Simalarity1*>(f);
        if (!w || w->Closing) continue;
        // The callback runs later than this loop, and the window may be destroyed in between.
        // QPointer turns null when that happens, so the callback then writes nothing instead of
        // using a dangling pointer.
        writers.push_back([window = QPointer<TMM_Simalarity1>(w)](const WorksheetFiles& Files) {
            if (window && !Files.empty()) window->SaveModelSettings(Files[0]);
        });
    }
    return writers;
}

void OpenSimilarityOfWorksheet(const WorksheetFiles& Files, WorksheetOpening& Opening)
{
    // The model is kept in the record's first file, so a record without files opens no window.
    if (!Files.empty()) OpenWorksheetModelWindow(SimilarityClass, Opening, Files[0]);
}

// The intermarket window gets the same links as the similarity window. Its Feed is later passed to
// the loader each time the window adds an instrument, so these callbacks must be in place before a
// list is read.
void ConnectIntermarketWindow(TMM_Intermarket& Window, const ModelWindowLinks& Links)
{
    Window.History = Links.History;
    Window.Profile = Links.Profile;
    Window.View = Links.View;
    Window.ChartRect = Links.ChartRect;
    Window.MainView = Links.Main;
    Window.Feed.AgreeToDownload = [](const std::string& Symbol) {
        return platform::AskYesNo("Refresh the worksheet's history of " + Symbol + " from the data feed?");
    };
    Window.Feed.Download = [](TTime_Set&, const TDataFeed_Info&) {
        platform::ShowMessage(EsignalNotAvailableText);
        return false;
    };
    Window.CreateServicePanel(ServiceColumnOf(Links));
}

// Works like SimilarityWriters, for intermarket windows. The result of SaveModel is dropped here
// because SaveModel itself shows a message when writing fails.
std::vector<WorksheetWindowWriter> IntermarketWriters()
{
    std::vector<WorksheetWindowWriter> writers;
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<TMM_Intermarket*>(f);
        if (!w || w->Closing) continue;
        writers.push_back([window = QPointer<TMM_Intermarket>(w)](const WorksheetFiles& Files) {
            if (window && !Files.empty()) window->SaveModel(Files[0]);
        });
    }
    return writers;
}

// The bar count is asked once, for the first intermarket record of the worksheet.
void OpenIntermarketOfWorksheet(const WorksheetFiles& Files, WorksheetOpening& Opening)
{
    TAnalysisSession* session = nullptr;
    TMainWindowSteps* main = nullptr;
    // WorksheetView supplies both pointers that are dereferenced below, so a false result has to
    // end the opening. Testing for files here as well keeps the bar-count question from appearing
    // for a record that has nothing to load.
    if (!WorksheetView(Opening, session, main) || Files.empty()) return;
    // Zero means "not asked yet", so a stored answer must differ from zero. An answer of 500 is
    // kept as 500 and reused for the next intermarket record, while "all bars" is kept as -1 and
    // also stops the question from coming back.
    if (Opening.IntermarketBarsChoice == 0) {
        const int bars = AskIntermarketLastNBars();
        Opening.IntermarketBarsChoice = bars > 0 ? bars : -1;
    }
    OpenModelWindow(IntermarketClass, *session, *main, Files[0], Opening.IntermarketBarsChoice);
}

// Registers the window twice: as a model kind, which covers connecting, reading and calculating,
// and as a worksheet kind, which ties the record prefix to the save and open functions above.
void InstallIntermarketWindow()
{
    ModelKind kind = WindowModelKind<TMM_Intermarket>(IntermarketClass, IntermarketCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        if (auto* w = dynamic_cast<TMM_Intermarket*>(&f)) ConnectIntermarketWindow(*w, Links);
    };
    // LastBars becomes the KeepLast argument of LoadModel, which applies it to each instrument in
    // the list; -1 sets no limit.
    kind.ReadPart = [](platform::Form& f, const std::string& File, int LastBars) {
        if (auto* w = dynamic_cast<TMM_Intermarket*>(&f)) w->LoadModel(File, LastBars);
    };
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TMM_Intermarket*>(&f)) w->Calculate();
    };
    RegisterModelKind(std::move(kind));
    WorksheetModelKind worksheet;
    worksheet.Prefix = IntermarketRecordPrefix;
    worksheet.Windows = IntermarketWriters;
    worksheet.Open = OpenIntermarketOfWorksheet;
    RegisterWorksheetModelKind(std::move(worksheet));
}

// Same scheme as the other writers: open windows that are not closing, each held through a
// QPointer, each writing to the record's first file.
std::vector<WorksheetWindowWriter> PlanetaryLinesWriters()
{
    std::vector<WorksheetWindowWriter> writers;
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<TMM_Pl_Lines*>(f);
        if (!w || w->Closing) continue;
        writers.push_back([window = QPointer<TMM_Pl_Lines>(w)](const WorksheetFiles& Files) {
            if (window && !Files.empty()) window->WriteSettings(Files[0]);
        });
    }
    return writers;
}

// "Tools" "Planetary Lines": a new window each time; a worksheet's planetary-lines part opens one
// that reads the part in place of the defaults.
void InstallPlanetaryLinesWindow()
{
    ModelKind kind = WindowModelKind<TMM_Pl_Lines>(PlanetaryLinesClass, PlLinesCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TMM_Pl_Lines*>(&f);
        if (!w) return;
        w->History = Links.History;
        w->View = Links.View;
        // The viewed prices as the session's last painting left them.
        w->ViewPriceLo = Links.Session ? &Links.Session->ViewPriceLo : nullptr;
        // The window receives the addresses of the session's values, not copies, so it reads
        // whatever the latest painting stored there. The session must therefore outlive the
        // window's use of them; without a session both pointers are null.
        w->ViewPriceHi = Links.Session ? &Links.Session->ViewPriceHi : nullptr;
        w->MainView = Links.Main;
        w->CreateServicePanel(ServiceColumnOf(Links));
    };
    kind.SetLoaded = [](platform::Form& f, bool Loaded) {
        if (auto* w = dynamic_cast<TMM_Pl_Lines*>(&f)) w->FromWorksheet = Loaded;
    };
    // The bar limit is left unnamed because planetary-lines settings have no use for it.
    kind.ReadPart = [](platform::Form& f, const std::string& File, int) {
        if (auto* w = dynamic_cast<TMM_Pl_Lines*>(&f)) w->ReadSettings(File);
    };
    RegisterModelKind(std::move(kind));
    WorksheetModelKind worksheet;
    worksheet.Prefix = PlLinesRecordPrefix;
    worksheet.Windows = PlanetaryLinesWriters;
    worksheet.Open = [](const WorksheetFiles& Files, WorksheetOpening& Opening) {
        if (!Files.empty()) OpenWorksheetModelWindow(PlanetaryLinesClass, Opening, Files[0]);
    };
    RegisterWorksheetModelKind(std::move(worksheet));
    // Ties the command name to the window class, so choosing the menu item opens a window of the
    // kind registered above.
    RegisterModelWindowCommand("PlanetaryLinesWindow1Click", PlanetaryLinesClass);
}

} // namespace

// Fills the program's registries for all the similarity tools. It creates no window itself; the
// factories given here run when a window is asked for.
void InstallSimilarityWindows()
{
    InstallPlanetaryLinesWindow();
    // The Mirror List is one of the standing windows, created hidden; nothing adds pictures to it yet.
    platform::RegisterFormClass(MirrorClass, [] { return new TSS_Mirror; });
    // The Charting Panel is a standing window; the main window's chart-panel buttons hand it the
    // chart and its scales before showing it.
    platform::RegisterFormClass(ChartingPanelClass, [] { return new TWW_Primitive_Panel; });
    // The hook is stored under the panel's class name and takes the chart and both scales from the
    // main window at the moment it runs. The scales are handed over as they stand then, so a later
    // zoom needs the hook to run again if they are plain values.
    ProgramWindowHooks().ConnectWindow[ChartingPanelClass] = [](TAnalysisSession&, TMainWindowView& Main,
                                                                platform::Form& Window) {
        auto* panel = dynamic_cast<TWW_Primitive_Panel*>(&Window);
        if (!panel) return;
        panel->Chart = Main.ChartBox();
        panel->TimeScale = Main.HorizontalUnitsPerPixel();
        panel->PriceScale = Main.PricePerPixel();
    };
    platform::RegisterFormClass(SimilarityClass, [] { return new TMM_Simalarity1; });
    platform::RegisterFormClass(SimilarityBTClass, [] { return new TMM_Similarity_BT; });
    // This kind is filled in field by field, with its own Create, where the other kinds in this
    // file start from WindowModelKind.
    ModelKind kind;
    kind.ClassName = SimilarityClass;
    kind.Caption = SimilarityCaption;
    kind.Create = [] { return new TMM_Simalarity1; };
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        if (auto* w = dynamic_cast<TMM_Simalarity1*>(&f)) ConnectSimilarityWindow(*w, Links);
    };
    kind.SetLoaded = [](platform::Form& f, bool Loaded) {
        if (auto* w = dynamic_cast<TMM_Simalarity1*>(&f)) w->FromWorksheet = Loaded;
    };
    kind.ReadPart = [](platform::Form& f, const std::string& File, int) {
        auto* w = dynamic_cast<TMM_Simalarity1*>(&f);
        if (!w) return;
        // The settings must be read first, because the next call opens the model by the name that
        // is in Model.ModelName after the load.
        w->LoadModelSettings(File);
        w->OpenSimilarityModel(w->Model.ModelName);
    };
    // Calculating from outside runs the same handler as the window's own button, so both ways give
    // the same result.
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TMM_Simalarity1*>(&f)) w->BitBtn1Click();
    };
    RegisterModelKind(std::move(kind));
    WorksheetModelKind worksheet;
    worksheet.Prefix = SimilarityRecordPrefix;
    worksheet.Windows = SimilarityWriters;
    worksheet.Open = OpenSimilarityOfWorksheet;
    RegisterWorksheetModelKind(std::move(worksheet));
    InstallIntermarketWindow();
    // "Tools" "Square of Nine": a new window each time, with its service panel under the main chart.
    ModelKind square = WindowModelKind<TWWQV_Sq9>(Sq9Class, Sq9Caption);
    // Square of Nine works from the astro series, so it is given Links.Series in place of the
    // history and view. It gets no ReadPart hook and no worksheet kind here.
    square.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TWWQV_Sq9*>(&f);
        if (!w) return;
        w->AstroSeries = Links.Series;
        w->MainView = Links.Main;
        // The viewed prices as the session's last painting left them.
        w->ViewPriceLo = Links.Session ? &Links.Session->ViewPriceLo : nullptr;
        w->ViewPriceHi = Links.Session ? &Links.Session->ViewPriceHi : nullptr;
        w->CreateServicePanel(ServiceColumnOf(Links));
    };
    RegisterModelKind(std::move(square));
    RegisterModelWindowCommand("SquareofNine1Click", Sq9Class);
    // "Tools" "Price Patterns Finder": the one program-wide window over the main series.
    platform::RegisterFormClass(AnalogyClass, [] { return new TTQV_W_Analogy; });
    // The session keeps ownership of both objects; the finder receives raw pointers, which are
    // null when the session does not hold the object.
    RegisterSessionCommand("AnalogyFinder1Click", [](TAnalysisSession& Session, TMainWindowSteps& Main) {
        OpenAnalogyFinder(Main.Window(), Session.FindDynamic.get(), Session.LbcProfile.get());
    });
    // "Tools" "Support/Resistance Line Analyzer": the one program-wide window over the main history.
    // "Tools" "Ulvaric's Golden Mean Analyzer": a new window each time over the astro series.
    platform::RegisterFormClass(UlvaricClass, [] { return new TSS_Ulvaric; });
    RegisterSessionCommand("BitBtn45Click", [](TAnalysisSession& Session, TMainWindowSteps& Main) {
        OpenGoldenMeanAnalyzer(Main.Window(), Session.FindDynamic.get());
    });
    platform::RegisterFormClass(SupResClass, [] { return new TWWQV_Sup_Res; });
    RegisterSessionCommand(
        "SupportResistanceLineAnalyzer1Click", [](TAnalysisSession& Session, TMainWindowSteps& Main) {
            // The analyzer needs the TimeSet inside FindDynamic, so FindDynamic is tested before
            // the member's address is taken, and null is passed when there is none.
            OpenSupResAnalyzer(Main.Window(), Session.FindDynamic ? &Session.FindDynamic->TimeSet : nullptr);
        });
}

} // namespace qv
