#pragma once
// The pictures of the "Turning Points (TP) Analyzer" over platform::Canvas: its active zones and
// cursor lines on the main chart, the profile strip at the chart's right edge (the forecast
// distribution, the current swing, the last turning point and the zigzag), and the window's
// distribution chart with the mapping of mouse columns onto ratios or values.
#include "core/geometry/rect.hpp"
#include "models/marketstat/tpanalyzer/tp_analyzer.hpp"
#include "platform/canvas/canvas.hpp"

#include <optional>
#include <string>

namespace qv {

class TTime_Set;

// The main chart the analyzer draws into: its price range (Close, whole or visible), its visible
// moments and bars.
struct TAnalyzerChartFrame
{
    const TTime_Set* History = nullptr;
    double PriceLo = 0, PriceHi = 0;
    double TLeft = 0, TRight = 0;
    int FirstBar = 1, LastBar = 1;
    bool HasPriceRange() const { return PriceHi > PriceLo; }
};

// The window's choices the main-chart pictures follow.
struct TAnalyzerChartOptions
{
    bool ViewProfile = true;   // "View Profile"
    bool Main = true;          // "Main": the cursor lines
    bool WindowVisible = true; // the cursor lines only while the window is visible
    bool PointLastTP = true;   // "Point Last TP"
    bool Zigzag = true;        // "Zigzag"
    int DrawAs = 0;            // "Stripes", "Histogram", "Colored Diagram", "Stripes+Leading Index"
    int LeadKind = 28;
    int SelectedZone = -1; // in the Bands list
    std::string SwingText; // Label2
};

inline constexpr platform::TColor Teal = 0x808000;
inline constexpr platform::TColor Lime = 0x00FF00;

// The zones (bands) and the cursor lines across Rect.
void DrawZonesOnMainChart(platform::Canvas& Canvas, const TRect& Rect, const TTPAnalyzerModel& Model,
                          const TAnalyzerChartOptions& Options, const TAnalyzerChartFrame& Frame);
// 0 without "View Profile" or for the time kind; else the smaller of the width of "WYWTYUHFDSSF" in
// Arial 10 and a tenth of Width.
int ProfileStripWidth(platform::Canvas& Canvas, int Width, bool ViewProfile, bool TimeKind);
// The strip of window Number (0 the first analyzer window: it draws the price scale) and, over the
// plot, the last turning point and the zigzag. Nothing without "View Profile".
void DrawProfileOnMainChart(platform::Canvas& Canvas, const TRect& Strip, bool BarAxis, int Number,
                            const TRect& Plot, const TTPAnalyzerModel& Model,
                            const TAnalyzerChartOptions& Options, const TAnalyzerChartFrame& Frame);

// The "Last Swings" box: the bars and the zigzag since a few turning points before the last one, the
// proportion's reference swing and the current swing with their sizes as arrows, and the last turning
// point with its date. Sets LastSwingsShown. The history's visible ranges are kept.
void PaintLastSwings(const TTurnPoint_Info_List& List, TTime_Set& History, platform::Canvas& Canvas,
                     const TProportion_Def& Def, const TRect& Rect);
// The "View" picture: the last ViewLast bars with room for the forecast, the forecast price under the
// mouse, a price scale and the last turning point. Its price range stays local: the history's ranges
// are as they were afterwards.
void PaintAnalyzerView(platform::Canvas& Canvas, const TRect& Rect, const TTPAnalyzerModel& Model,
                       TTime_Set& History, int ViewLast);

// --- the distribution chart ------------------------------------------------------------------------
struct TDistributionOptions
{
    bool Histogram = true; // "Histogram"
    bool Fib = false;      // "Fib"
    int Scale = 0;         // 0 "Ratio", 1 "Price" / "TP Time"
    bool Cumulative = false;
    std::string OrderText; // the "Order" list's text
    platform::TColor FibColor = 0xFF00FF;
    const TStandardRatioTable* Ratios = nullptr;
    const TTime_Set* History = nullptr; // the dates of the "TP Time" scale
};
// The value range of the scale: the ratio range, or the value range.
void DistributionScaleRange(const TTPAnalyzerModel& Model, int Scale, double& Lo, double& Hi);
// Paints the chart into Client; gives the tick region (the mouse's mapping), empty when the chart
// shows the "No info!" box.
TRect PaintDistribution(platform::Canvas& Canvas, const TRect& Client, const TTPAnalyzerModel& Model,
                        const TDistributionOptions& Options);
// The ratio r and value v under column X of the tick region; v goes to CursorTime for the time kind,
// else to CursorPrice (the other is 1e10). Gives the read-out text.
std::string TrackDistribution(TTPAnalyzerModel& Model, const TRect& Tick, int X, int Scale,
                              const TTime_Set& History);
// The zone of a drag from column X1 to X2 over the tick region; none when they are less than 3
// pixels apart.
std::optional<TLine_Type> ZoneOfDrag(const TTPAnalyzerModel& Model, const TRect& Tick, int X1, int X2,
                                     int Scale);

} // namespace qv
