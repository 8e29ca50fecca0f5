#pragma once
// The Composite Box's pictures: the sum chart (the composite in black over the shown bars against the
// analysed index in red, the current term in blue, the buy/sell marks, the '$' strip, the LBC zones and
// the time scale) and the steps of its shown bars. The painters draw onto any canvas and rectangle, so
// the window, the picture files, the clipboard, the printer and the report share them.
#include "core/geometry/rect.hpp"
#include "models/composite/painting/view_window.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>
#include <vector>

namespace qv {
class TCurveBlocks;
}

namespace qv::composite {

class TCompositeBox;
class TCompTerm;

// What the sum chart reads besides the Box: the window's controls and the curves' block summaries
// (built when absent; the window keeps them between paints of an unchanged curve).
struct SumChartView
{
    bool BuySell = false;            // "Buy/Sell Points"
    const TCompTerm* Term = nullptr; // "Term" ticked and a line current; none: no blue line
    const TCurveBlocks* CompositeBlocks = nullptr;
    const TCurveBlocks* TargetBlocks = nullptr;
    const TCurveBlocks* TermBlocks = nullptr;
    // The first version's marks: a buy a lime triangle in green with its apex 5 pixels above the
    // point, a sell one in RGB(255, 45, 47) in red with its apex 7 pixels below.
    bool Version1Marks = false;
};

// The sum chart's curve area and scale area in Rect.
TRect SumChartCurveArea(const TRect& Rect);
TRect SumChartScaleArea(const TRect& Rect);

// The sum chart over the Box's shown bars; WithSelection draws the green '$' strip (the window only).
void PaintSumChart(const TCompositeBox& Box, const SumChartView& View, platform::Canvas& Canvas,
                   const TRect& Rect, bool WithSelection);

// --- the term diagrams ---
// The two places a term's distribution is drawn: the Box's diagram (PaintBox2) and the left half of
// the report's term picture. They differ in the title's words, its font, whether "Phase" takes the
// zodiac scale and the aspect marks, and how the cycle count is written.
enum class TermDiagramStyle { Diagram, Picture };

// What a paint of a term's distribution worked out, for checks.
struct TermDiagramLayout
{
    std::string Title;
    bool Zodiac = false;
    TRect PlotRect;
    std::vector<int> MarkX;            // the aspect and phase marks' pixels, in their drawing order
    std::vector<std::string> MarkText; // their texts
};

// The title of a term before its cycle count.
std::string TermDiagramTitle(const TCompTerm& Term, TermDiagramStyle Style);

// A dash-dot vertical line at X over Rect in Color and Text in the symbol font centred on X just
// below Rect's top; the pen solid again afterwards.
void DrawAspectMark(platform::Canvas& Canvas, int X, const TRect& Rect, const std::string& Text,
                    platform::TColor Color);

// The term's distribution with its title line over Rect (the diagram's style or the picture's).
TermDiagramLayout PaintTermDistribution(const TCompTerm& Term, platform::Canvas& Canvas, const TRect& Rect,
                                        TermDiagramStyle Style);
inline TermDiagramLayout PaintTermDiagram(const TCompTerm& Term, platform::Canvas& Canvas, const TRect& Rect)
{
    return PaintTermDistribution(Term, Canvas, Rect, TermDiagramStyle::Diagram);
}
// The first version's picture of a term: Title on the yellow strip over its distribution, the aspect
// marks for every term but a pair of bounded elongation, the octants "2".."8" of a body's phase.
TermDiagramLayout PaintTermDistribution1(const TCompTerm& Term, const std::string& Title,
                                         platform::Canvas& Canvas, const TRect& Rect);
// The report's picture of a term: its distribution on the left, its curve over First..Last with the
// time scale ("Composite Activity") on the right.
TermDiagramLayout PaintTermPicture(const TCompTerm& Term, platform::Canvas& Canvas, const TRect& Rect,
                                   int First, int Last);
// "Index: " + the term's target caption + "  Algorithm:" + the algorithm's name.
std::string TermDescription(const TCompTerm& Term);

// --- the shown bars ---
// The moments of the shown bars, linear between the series' first and last moment.
void UpdateViewMoments(TCompositeBox& Box);
// Bars 1..N, without the 5-bar test.
void ShowWholeRange(TCompositeBox& Box);
// One zoom or scroll step; false, with nothing changed, when fewer than 5 bars would remain.
bool StepBoxView(TCompositeBox& Box, ViewStep Step);
// The bar under X of a chart over Rect (nearest bar) and the moment under it.
int SumChartBarAt(const TCompositeBox& Box, const TRect& Rect, int X);
double SumChartMomentAt(const TCompositeBox& Box, const TRect& Rect, int X);

} // namespace qv::composite
