#pragma once
// The painting of the main window's events model: the events page view that takes the place of the
// main chart while a page other than "Solutions" is active (a summary row with the selected curve
// over the price chart, one strip per event, the time axis, the LBC and the model lines), and the
// model's curve that the main chart lays into its price panel or a panel of its own.
//
// The window reads its controls into a TEventsPageView once per painting; the painting writes back the
// rectangles the mouse tools and the model windows use.
#include "app/view/chart_view_state.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

class TEventsList;
class TFindDynamic;
class TPredictorProfile;

// The two fixed backgrounds: the summary row's and the strips'.
inline constexpr platform::TColor EventsSummaryBackground = platform::RGBColor(255, 255, 222);
inline constexpr platform::TColor EventsStripBackground = platform::RGBColor(255, 255, 255);

// The shared chart state (its ChartRect and price range written by the painting) and the events
// page's own controls.
struct TEventsPageView : TChartViewState
{
    TEventsPageView() = default;
    explicit TEventsPageView(const TChartViewState& State) : TChartViewState(State) {}

    std::uint8_t EventsViewMode = 0; // 0 no curves, 2 the summary row and the item strips
    const std::array<std::string, 302>* EventCaptions = nullptr;
    // The controls: the curve box (ComboBox4) with its index and text, "Price Chart", "All Items"
    // (checked and enabled), "Strategy, Neural Net", "Mark Events", "Colored", "as Diagram", and the
    // editor's formula.
    int ItemIndex = -1;
    std::string ItemText;
    bool PriceChart = true;
    bool AllItems = true;
    bool StrategyShown = true;
    bool MarkEvents = false;
    bool Colored = false;
    bool AsDiagram = true;
    std::string EditorFormula;

    // Written by the painting besides the shared state.
    TRect TimeStripRect{}, EventsAreaRect{}, ScaleColumnRect{};
};

// DiagramStyle := the display mode of "Colored" and "as Diagram" for the view's model.
void ApplyEventsDiagramStyle(const TEventsPageView& View);

// The events page view into Rect.
void DrawEventsPage(platform::Canvas& Canvas, const TRect& Rect, bool Flag, TEventsPageView& View);

// The summary row and the item strips in Area; Box is the whole painted rectangle; ChartOut receives
// the price chart's rectangle.
void DrawEventItemStrips(platform::Canvas& Canvas, const TRect& Area, const TRect& Box, int Selected,
                         TRect& ChartOut, bool AllItems, bool Summary, bool PriceChart, bool Whole,
                         TEventsPageView& View);

// The selected curve of the model into R of the main chart (the price panel for ZUR_In_Main_Window 1,
// the events panel for 2).
void DrawEventsModelCurve(platform::Canvas& Canvas, const TRect& R, const TEventsPageView& View);

} // namespace qv
