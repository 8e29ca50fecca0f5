#pragma once
// How the main window opens a model window: OpenPredictorWindow's pattern (the least-used colour
// first; tag 1, the main window's font, the links to its objects and the service panel; the colour;
// showing; 1374 with WParam 1, then 2) over the registered kinds (model_kinds.hpp). A worksheet part,
// when given, is read by the window's own reader before showing, after showing or after the
// broadcasts, as the kind's opening says; the differences between the windows are data
// (ModelOpening). A kind that is not registered, or whose window is no TPredictorForm, opens nothing.
// A model window opens over an analysis session and the view that shows it (the main window), never
// by finding the main window; the commands that open one are run with the program's session and
// main window.
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace qv {

class TAnalysisSession;
class TFindDynamic;
class TMainWindowSteps;
class TMainWindowView;
class TPredictorForm;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
class TTime_Set;
struct TRect;
struct TViewedInterval;
struct WorksheetOpening;

// What a model window links to: the session and the view that shows it (its operations: repaint the
// main chart, the service panels' column, ...), and the session's objects (the viewed interval by
// reference, so that it always reads the current one); the session's values (the viewed prices) are
// read from the session. Each kind takes what its window needs.
struct ModelWindowLinks
{
    TAnalysisSession* Session = nullptr;
    TMainWindowView* Main = nullptr;
    platform::Form* MainWindow = nullptr; // also gives the font
    TFindDynamic* Series = nullptr;
    TTime_Set* History = nullptr;
    TPredictorProfile* Profile = nullptr;
    TPrice_Ev_TTime_Set* PriceEvents = nullptr;
    TViewedInterval* View = nullptr;
    TRect* ChartRect = nullptr;
};

// The column the view keeps for the service panels (nullptr without a view).
QWidget* ServiceColumnOf(const ModelWindowLinks& Links);

// The model windows the main window opens itself.
inline constexpr const char* PhenomenaClass = "TMM_Phenomen1";             // "Phenomena"
inline constexpr const char* TurboCyclesClass = "TTTQV_Turbo_Spectrum10";  // "Dozaz Avivar"
inline constexpr const char* PlanetaryLinesClass = "TMM_Pl_Lines";         // "Planetary Lines"
inline constexpr const char* EasyCycleClass = "TWW_EdEv_PickCycle1A";      // "Duvo Duzod"
inline constexpr const char* SimilarityClass = "TMM_Simalarity1";          // "Similar Periods Finder"
inline constexpr const char* ZigzagSimilarityClass = "TMM_ZigSimilarity1"; // "Zigzag Similarity"
inline constexpr const char* IntermarketClass = "TMM_Intermarket";         // "Intermarket Analysis"
inline constexpr const char* SpreadClass = "TMM_Spread";         // "Spread Analysis (Experimental!)"
inline constexpr const char* TurboAstroClass = "TMMM_Form_Comp"; // "Zadav Uzizi"
inline constexpr const char* MarketProfileClass = "TMM_Profile"; // "Market Profile"
inline constexpr const char* PlanetaryLinesOptimizerClass = "TMM_Lines_Tit"; // "Planetary Lines"
inline constexpr const char* BradleyClass = "TBradley_New_QV";               // "Bradley Barometer"
// The opening of one of them; nullptr for another class (its kind's own opening holds).
const ModelOpening* StandardModelOpening(std::string_view ClassName);

// The links into Session (its objects, its viewed interval and the chart's scales), with Main as the
// view that shows it; the view's own widgets are left for the view to add.
ModelWindowLinks SessionLinks(TAnalysisSession& Session, TMainWindowView* Main);

// The kind of the class is registered with a way to create a window.
bool ModelKindCanOpen(std::string_view ClassName);
// The links most model windows take from the main window: the astro series, the LBC profile, the
// viewed interval and the view that repaints the main chart; then the window's service panel in the
// view's column.
template <class W> void LinkSeriesWindow(W& Window, const ModelWindowLinks& Links)
{
    Window.AstroSeries = Links.Series;
    Window.PredictorProfile = Links.Profile;
    Window.View = Links.View;
    Window.MainView = Links.Main;
    Window.CreateServicePanel(ServiceColumnOf(Links));
}

// Opens a window of the class. PartFile: the worksheet part to read (empty: none); LastBars: the last
// bars its reader is asked for (-1: no request). nullptr when nothing opens, also when the loaded
// history has fewer bars than the kind needs.
TPredictorForm* OpenModelWindow(std::string_view ClassName, const ModelWindowLinks& Links,
                                const std::string& PartFile = {}, int LastBars = -1);
// The same over Session, shown by Main (its links).
TPredictorForm* OpenModelWindow(std::string_view ClassName, TAnalysisSession& Session, TMainWindowView& Main,
                                const std::string& PartFile = {}, int LastBars = -1);
// The session and main window a worksheet opens its windows over: the opening's, else the program's;
// false (both nullptr) while there is no session or main window.
bool WorksheetView(const WorksheetOpening& Opening, TAnalysisSession*& Session, TMainWindowSteps*& Main);
// OpenModelWindow for a worksheet being opened, with its part file: nothing without its view.
TPredictorForm* OpenWorksheetModelWindow(std::string_view ClassName, const WorksheetOpening& Opening,
                                         const std::string& PartFile, int LastBars = -1);

// A main command over the analysis: Run gets the program's session and its main window; nothing is
// run while either is missing. Enabled as for RegisterMainCommand.
using SessionCommand = std::function<void(TAnalysisSession& Session, TMainWindowSteps& Main)>;
void RegisterSessionCommand(std::string Name, SessionCommand Run, std::function<bool()> Enabled = {});
// The command that opens a window of the class over the program's session.
void RegisterModelWindowCommand(std::string Name, std::string ClassName);

} // namespace qv
