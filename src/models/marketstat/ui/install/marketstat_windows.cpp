#include "models/marketstat/ui/install/marketstat_windows.hpp"

#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "models/marketstat/ui/calculator/calculator_window.hpp"
#include "models/marketstat/ui/chaos/chaos_window.hpp"
#include "models/marketstat/ui/columns/right_columns.hpp"
#include "models/marketstat/ui/correlation/event_correlation_window.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_install.hpp"
#include "models/marketstat/ui/marketprofile/market_profile_window.hpp"
#include "models/marketstat/ui/mesa/mesa_window.hpp"
#include "models/marketstat/ui/spread/spread_window.hpp"
#include "models/marketstat/ui/statistics/statistics_window.hpp"
#include "models/marketstat/ui/tpanalyzer/tp_analyzer_window.hpp"
#include "models/marketstat/ui/tpstats/tp_astro_indicator_install.hpp"
#include "models/marketstat/ui/turboastro/turbo_astro_window.hpp"
#include "models/marketstat/ui/zigsimilarity/zig_similarity_window.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/series/time_set.hpp"

#include <QComboBox>
#include <QPointer>
#include <QScrollArea>

namespace qv {

namespace {

void InstallMesa()
{
    ModelKind kind = WindowModelKind<TMM_Mesa>(MesaClass, MesaCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TMM_Mesa*>(&f);
        if (!w) return;
        LinkSeriesWindow(*w, Links);
    };
    RegisterModelKind(std::move(kind));
    // Registered; no control of the main window opens it.
    RegisterModelWindowCommand("SpeedButtonMesaClick", MesaClass);
}

// "Spread Analysis": the main window's "SpreadAnalysis1Click" opens this kind.
void InstallSpread()
{
    ModelKind kind = WindowModelKind<TMM_Spread>(SpreadClass, SpreadCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TMM_Spread*>(&f);
        if (!w) return;
        w->PriceData = Links.History;
        w->View = Links.View;
        w->MainView = Links.Main;
        w->CreateServicePanel(ServiceColumnOf(Links));
    };
    kind.SetOwnColour = [](platform::Form& f, std::uint32_t Colour) {
        if (auto* w = dynamic_cast<TMM_Spread*>(&f)) w->SetColour(Colour);
    };
    kind.Calculate = [](platform::Form& f) {
        // After a worksheet part: nothing to say when the part named no second history.
        if (auto* w = dynamic_cast<TMM_Spread*>(&f); w && w->SecondData->Count() > 0) w->BitBtn1Click();
    };
    RegisterModelKind(std::move(kind));
}

// The writers of the open windows of a class, in creation order; Write gets the window and the file.
template <class Window>
std::vector<WorksheetWindowWriter> WritersOf(void (*Write)(Window&, const std::string&))
{
    std::vector<WorksheetWindowWriter> writers;
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<Window*>(f);
        if (!w || w->Closing) continue;
        writers.push_back([window = QPointer<Window>(w), Write](const WorksheetFiles& Files) {
            if (window && !Files.empty()) Write(*window, Files[0]);
        });
    }
    return writers;
}

void OpenOfWorksheet(const char* ClassName, const WorksheetFiles& Files, const WorksheetOpening& Opening)
{
    if (!Files.empty()) OpenWorksheetModelWindow(ClassName, Opening, Files[0]);
}

// "Zadav Uzizi": opened only by the "ZADAV_UZIZI_" parts of worksheets.
void InstallTurboAstro()
{
    ModelKind kind = WindowModelKind<TMMM_Form_Comp>(TurboAstroClass, TurboAstroCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TMMM_Form_Comp*>(&f);
        if (!w) return;
        LinkSeriesWindow(*w, Links);
    };
    kind.SetLoaded = [](platform::Form& f, bool Loaded) {
        if (auto* w = dynamic_cast<TMMM_Form_Comp*>(&f)) w->FromWorksheet = Loaded ? 1 : 0;
    };
    kind.ReadPart = [](platform::Form& f, const std::string& File, int) {
        if (auto* w = dynamic_cast<TMMM_Form_Comp*>(&f)) w->LoadSettings(File, true);
    };
    RegisterModelKind(std::move(kind));
    WorksheetModelKind worksheet;
    worksheet.Prefix = "ZADAV_UZIZI_";
    worksheet.Windows = [] {
        return WritersOf<TMMM_Form_Comp>([](TMMM_Form_Comp& w, const std::string& File) {
            try {
                w.SaveSettings(File, true);
            } catch (const std::exception&) {
                // An unwritable part is left out of the worksheet.
            }
        });
    };
    worksheet.Open = [](const WorksheetFiles& Files, WorksheetOpening& Opening) {
        OpenOfWorksheet(TurboAstroClass, Files, Opening);
    };
    RegisterWorksheetModelKind(std::move(worksheet));
}

// "Market Profile": opened by its "MARKET_PROFILE_" worksheet parts and by "MarketProfile1Click"
// (registered; no control of the main window opens it). Its profile is a right-hand column.
void InstallMarketProfile()
{
    ModelKind kind = WindowModelKind<TMM_Profile>(MarketProfileClass, MarketProfileCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TMM_Profile*>(&f);
        if (!w) return;
        w->PriceData = Links.History;
        w->AstroSeries = Links.Series;
        w->View = Links.View;
        w->MainView = Links.Main;
        w->BackgroundColor = MarketProfileBackground;
        w->CreateServicePanel(ServiceColumnOf(Links));
    };
    kind.ReadPart = [](platform::Form& f, const std::string& File, int) {
        if (auto* w = dynamic_cast<TMM_Profile*>(&f)) w->LoadSettings(File);
    };
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TMM_Profile*>(&f)) w->BitBtn1Click();
    };
    RegisterModelKind(std::move(kind));
    RegisterModelWindowCommand("MarketProfile1Click", MarketProfileClass);
    WorksheetModelKind worksheet;
    worksheet.Prefix = "MARKET_PROFILE_";
    worksheet.Windows = [] {
        return WritersOf<TMM_Profile>([](TMM_Profile& w, const std::string& File) {
            try {
                w.SaveSettings(File);
            } catch (const std::exception&) {
                // An unwritable part is left out of the worksheet.
            }
        });
    };
    worksheet.Open = [](const WorksheetFiles& Files, WorksheetOpening& Opening) {
        OpenOfWorksheet(MarketProfileClass, Files, Opening);
    };
    RegisterWorksheetModelKind(std::move(worksheet));
    // The analyzer windows' columns, when they come, are added before the profiles.
    static const bool added = (AddRightColumnKind(ShownMarketProfiles), true);
    (void)added;
    InstallRightColumns();
}

// "Turning Points (TP) Analyzer": "TPAnalyzer1Click" opens a new window each time. Its profile strip
// is a right-hand column before the Market Profile ones.
void InstallTPAnalyzer()
{
    ModelKind kind = WindowModelKind<TWW_Zigzag>(TPAnalyzerClass, TPAnalyzerCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TWW_Zigzag*>(&f);
        if (!w) return;
        w->History = Links.History;
        LinkSeriesWindow(*w, Links);
    };
    RegisterModelKind(std::move(kind));
    RegisterModelWindowCommand("TPAnalyzer1Click", TPAnalyzerClass);
    static const bool added = (AddRightColumnKind(ShownAnalyzers), true);
    (void)added;
}

} // namespace

void InstallMarketStatWindows()
{
    // "Chaos Theory" in "Tools": a new window each time.
    RegisterMainCommand("ChaosTheory1Click", [] { OpenChaosTheoryWindow(); });
    // "Statistics" in "Tools": the modal distribution window over the main window's history.
    InstallStatisticsWindow();
    // "Filtered Wave (Zigzag)" for every window that edits a zigzag (the main window's "zig", the
    // series frames).
    InstallZigzagEditor();
    // The trading calculator: registered, no control opens it.
    RegisterMainCommand("Calculator1Click", [] { OpenCalculatorWindow(); });
    // "Zigzag Similarity": the main window's "BitBtn20Click" opens this kind.
    ModelKind kind = WindowModelKind<TMM_ZigSimilarity1>(ZigzagSimilarityClass, ZigSimilarityCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TMM_ZigSimilarity1*>(&f);
        if (!w) return;
        w->History = Links.History;
        w->View = Links.View;
        w->ViewPlotRect = Links.ChartRect;
        w->ViewTimeChoice = [view = MainViewLink(Links.Main)] { return view ? view->ViewTimeChoice() : 0; };
        w->MainView = Links.Main;
        w->CreateServicePanel(ServiceColumnOf(Links));
    };
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TMM_ZigSimilarity1*>(&f)) w->BitBtn1Click();
    };
    RegisterModelKind(std::move(kind));
    InstallTPAnalyzer();
    InstallMesa();
    InstallSpread();
    InstallTurboAstro();
    InstallMarketProfile();
    InstallEasyCycleWindow();
    InstallTurningPointIndicator();
    InstallEventCorrelation();
}

} // namespace qv
