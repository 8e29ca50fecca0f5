#pragma once
// The first version's Composite Box sum chart (the screen's and the report picture's): the composite
// model's sum chart over the box's shown bars with the first version's buy and sell marks on the
// selected interval S.
#include "core/geometry/rect.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/painting/box_report.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>

namespace qv::composite {
class TCompTerm;
}

namespace qv::composite1 {

class TCompositeBox1;

// Screen: the lime strip of S; otherwise the report picture. Term: the blue line of the current
// term ("Term" ticked), none without.
// Blocks: the curves' block summaries the window keeps between paints (its block pointers only).
void DrawSumChart(TCompositeBox1& Box, bool BuySellPoints, const composite::TCompTerm* Term,
                  platform::Canvas& Canvas, const TRect& Rect, bool Screen,
                  const composite::SumChartView* Blocks = nullptr);

// The term picture's title: "Composite " + the body ("position") or the pair ("Obj2 - Obj1 angle", or
// "/" and "position" as a mid-point) + the coordinate caption + "  Orb=" + the orb in degrees and
// minutes + "  Cycles=" + "%5.2f" when the cycles are known; a cycle term "Cycle " + "%g" + " d".
// The report picture's: no "Composite ", always " - " and "angle", " Decl", "Cycle " + "%g".
std::string TermTitle1(const composite::TCompTerm& Term, bool Report);

// The term picture (PaintBox2): TermTitle1 over the term's distribution with its aspect and phase marks.
composite::TermDiagramLayout DrawTermPicture(const composite::TCompTerm& Term, platform::Canvas& Canvas,
                                             const TRect& Rect);

// The report over the box: "Ombrix Software composite report", the sum picture of the chart's size
// (first version's marks, no selection strip), one picture per term of the term box's size; the
// legend is left out while the LBC lies inside the shown range. Written by composite::WriteBoxReport.
composite::BoxReport BuildBoxReport1(TCompositeBox1& Box, bool BuySellPoints, const std::string& HtmlFileName,
                                     int ChartWidth, int ChartHeight, int TermWidth, int TermHeight);

} // namespace qv::composite1
