#pragma once
// How the main window opens a model window: OpenPredictorWindow's pattern (the least-used colour
// first; tag 1, the main window's font, the links to its objects and the service panel; the colour;
// showing; 1374 with WParam 1, then 2) over the registered kinds (model_kinds.hpp). A worksheet part,
// when given, is read by the window's own reader before showing, after showing or after the
// broadcasts, as the kind's opening says; the differences between the windows are data
// (ModelOpening). A kind that is not registered, or whose window is no TPredictorForm, opens nothing.
#include "app/ui/registry/model_kinds.hpp"

#include <QScrollArea>
#include <string>
#include <string_view>

class QComboBox;
class QScrollArea;
class QWidget;

namespace qv {

class TFindDynamic;
class TPredictorForm;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
class TTime_Set;
struct TRect;
struct TViewedInterval;

// The main window's objects a model window links to (the view by reference, so that it always reads
// the current view); each kind takes what its window needs.
struct ModelWindowLinks
{
    platform::Form* MainWindow = nullptr; // also gives the font
    TFindDynamic* Series = nullptr;
    TTime_Set* History = nullptr;
    TPredictorProfile* Profile = nullptr;
    TPrice_Ev_TTime_Set* PriceEvents = nullptr;
    TViewedInterval* View = nullptr;
    double* ViewPriceLo = nullptr;
    double* ViewPriceHi = nullptr;
    TRect* ChartRect = nullptr;
    QWidget* ChartBox = nullptr;          // PaintBoxM
    QScrollArea* ServiceColumn = nullptr; // ScrollBoxM1
    QComboBox* ViewTimeBox = nullptr;     // ComboBoxViewTime
};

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

// The kind of the class is registered with a way to create a window.
bool ModelKindCanOpen(std::string_view ClassName);
// The links most model windows take from the main window: the astro series, the LBC profile, the
// view and the main chart's box; then the window's service panel in the links' column.
template <class W> void LinkSeriesWindow(W& Window, const ModelWindowLinks& Links)
{
    Window.AstroSeries = Links.Series;
    Window.PredictorProfile = Links.Profile;
    Window.View = Links.View;
    Window.ChartBox = Links.ChartBox;
    Window.CreateServicePanel(Links.ServiceColumn ? Links.ServiceColumn->widget() : nullptr);
}

// Opens a window of the class. PartFile: the worksheet part to read (empty: none); LastBars: the last
// bars its reader is asked for (-1: no request). nullptr when nothing opens, also when the loaded
// history has fewer bars than the kind needs.
TPredictorForm* OpenModelWindow(std::string_view ClassName, const ModelWindowLinks& Links,
                                const std::string& PartFile = {}, int LastBars = -1);

} // namespace qv
