#pragma once
// The main chart painted in one pass: the layout of the price panel, the volume, indicator, events
// and model panels, the time axis, the price scale column and the right-hand columns; the LBC
// background and verifying zone; figures, price bars and curves; scales and decorations; each
// model window's projection line. It leaves behind the rectangles and price ranges the mouse tools
// read and the slope and interval texts. The same routine paints the window, a picture or a page.
//
// Layers the chart does not link (the events model, the secondary charts, the strategy curves,
// the chart figures, the analysis columns) put their drawing into MainChartHooks(); an empty entry
// draws nothing. Model windows are reached through OpenChartModels().
#include "app/lbc/predictor_profile.hpp"
#include "app/view/chart_view_state.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QImage;

namespace qv {

class TChartModel;
class TFindDynamic;
class TPrimitiveAbstract;

// The slope of the chart's diagonal (at most 20 characters) and the interval text of the view
// window (at most 120); both emptied at the start of every painting.
inline std::string SlopeText;
inline std::string ViewInfoText;
inline constexpr int SlopeTextLength = 20, ViewInfoTextLength = 120;

// "Point overbought/oversell" of the "Main Window View" window: each chart view starts with it.
inline bool MarkRsiExtremes = true;

// The main window's state the painting reads and writes: the shared chart state and the chart's own
// controls.
struct TMainChartView : TChartViewState
{
    TMainChartView() = default;
    explicit TMainChartView(const TChartViewState& State) : TChartViewState(State) {}

    bool PriceChartOnly = false;            // "Price Chart Only" ticked: no sub-panels
    bool PointOverbought = MarkRsiExtremes; // "Point overbought/oversell"
    bool PricePointerItem = false;          // "Mouse Movement - Price Pointer" ticked
    bool DataPointerItem = false;           // "Mouse Movement - Data Pointer" ticked
    bool NeuralInfoHidden = true;           // the neural-net information window is hidden
    double MouseMoment = EmptyValue;
    TPrimitiveAbstract* DrawnFigure = nullptr;   // being drawn with the mouse
    TPrimitiveAbstract* GrabbedFigure = nullptr; // grabbed for editing
    bool FigureEditing = false;                  // the figure-editing button is down
    std::string DrawnFigureHint;                 // the creation hint of the figure being drawn
};

// A right-hand column of an analysis window beside the price panel.
class TChartColumn
{
public:
    virtual ~TChartColumn() = default;
    virtual void PrepareColumn() = 0;
    // The column's width for a price panel of PriceWidth pixels; 0 when it shows none.
    virtual int ColumnWidth(platform::Canvas& Canvas, int PriceWidth) = 0;
    virtual void DrawColumn(platform::Canvas& Canvas, int AxisMode, int Number, const TRect& PriceRect,
                            const TRect& Column) = 0;
};

// What one figure pass gives the figure painter.
struct TFigurePass
{
    int LastBarBeforeLbc = -1;
    int Pass = 0;
    bool Editing = false;
    int AxisMode = 0;
    double From = 0, To = 0; // the viewed moments, or bar positions on the bar axis
    double PriceHi = 0, PriceLo = 0;
    TRect TimeAxis{};
    TRect MainPanel{};
};

struct TMainChartHooks
{
    // The events model into a rectangle (in the main panel or its own panel).
    std::function<void(platform::Canvas&, const TRect&, const TMainChartView&)> DrawEventsModel;
    // The secondary charts whose "Main" box is ticked, over T1..T2 (time axis only).
    std::function<void(platform::Canvas&, const TRect&, double T1, double T2)> DrawSecondaryCharts;
    // Widens the visible ranges by the strategy curves and the cycle windows shown on the chart.
    std::function<void(TMainChartView&)> ExtendRanges;
    // The strategy curves for the axis kind and the view's first and last index.
    std::function<void(platform::Canvas&, const TRect&, int AxisMode, int First, int Last)>
        DrawStrategyCurves;
    // One chart figure for one pass.
    std::function<void(TPrimitiveAbstract&, platform::Canvas&, const TFigurePass&)> DrawFigure;
    // Whether DrawFigure may draw the figure in bands of the picture at once (figure_bands.hpp): its
    // drawing reads the figure only and paints through the canvas alone. None: never.
    std::function<bool(const TPrimitiveAbstract&, const TFigurePass&)> FigureDrawsInBands;
    // Before (Before true) and after such drawings of a picture: what every band would work out
    // alike kept with the figure, and let go. None: nothing.
    std::function<void(TPrimitiveAbstract&, const TFigurePass&, bool Before)> PrepareFigureForBands;
    // The analyzer columns, then the profile columns, that are shown on the chart.
    std::function<std::vector<TChartColumn*>()> RightColumns;
    // The view window's bottom line, when that window is visible.
    std::function<void(const std::string&)> ShowViewInfo;
    // The element count of the trader's strategy window (none: 0).
    std::function<int()> StrategyElementCount;
};
TMainChartHooks& MainChartHooks();

// The mark drawn at the chart's bottom left while a figure is grabbed for editing.
const QImage& FigureGrabImage();

// The caption and visibility of the count buttons over the chart: the figures' count (shown from one
// figure on), the strategy's element count less one (shown when not 0), and the buttons of a
// calculated events model.
struct TChartCountButtons
{
    std::string FiguresCaption;
    bool FiguresVisible = false;
    std::string StrategyCaption;
    bool StrategyVisible = false;
    bool EventsVisible = false;
};
TChartCountButtons ChartCountButtons(int Figures, int StrategyElements, int EventsCalculated);

// The panels below the price panel.
enum class PanelKind { Volume, Indicator, Events, Model };
struct TChartPanel
{
    PanelKind Kind = PanelKind::Volume;
    int Weight = 0;
    int IndicatorPanel = 0;       // the panel number of an indicator panel
    TChartModel* Model = nullptr; // the model window of a model panel
};

// The painter of one chart area; its layout state lives as long as the painter.
class TMainChart
{
public:
    explicit TMainChart(TMainChartView& View) : view_(View) {}

    // Paints the chart into Rect; an error stops the painting where it is.
    void DrawMainChart(platform::Canvas& Canvas, const TRect& Rect);

    // The layout of Rect (price rectangle, scale column, time axis, right-hand reserve and the
    // panels); DrawMainChart runs it first.
    void Layout(platform::Canvas& Canvas, const TRect& Rect);
    // 100: the price panel; K: panel K below it (0-based), inset by about 2 % top and bottom.
    // DrawSeparator draws the silver line along a sub-panel's top edge.
    TRect PanelRect(int K, platform::Canvas* Separator = nullptr) const;
    TRect PanelScaleRect(int K) const;
    void PrepareCursorReadouts();
    void DrawFiguresPass(platform::Canvas& Canvas, int Pass);

    const TRect& PriceRect() const { return price_; }
    const TRect& ScaleColumn() const { return scale_; }
    const TRect& TimeAxisRect() const { return time_; }
    int Reserve() const { return reserve_; }
    const std::vector<TChartPanel>& Panels() const { return panels_; }

private:
    void CountPanels();
    void DrawBody(platform::Canvas& Canvas, const TRect& Rect);
    void DrawIndicatorPanel(platform::Canvas& Canvas, const TChartPanel& Panel, int K);
    void MakeTexts();

    TMainChartView& view_;
    TRect area_{}, price_{}, scale_{}, time_{};
    int reserve_ = 0;
    std::vector<TChartColumn*> columns_; // those with a non-zero width, in order
    std::vector<int> columnWidths_;
    std::vector<TChartPanel> panels_;
    std::uint16_t indicatorSlots_ = 0; // the slots of all indicator panels
};

// "Incorrect trade days/hours! ..." shown while the history has bars outside its trade time.
inline constexpr const char* TradeDaysWarning =
    "Incorrect trade days/hours! (check \"Options\"->\"Trade days/hours\")";

// The overview strip: the viewed part of the grid's span as a yellow band framed in red on blue.
void PaintOverviewStrip(platform::Canvas& Canvas, const TRect& Rect, const TFindDynamic& FindDynamic,
                        double ViewTMin, double ViewTMax);

} // namespace qv
