#pragma once
// Drawing of network targets (event marks, a line, up/down marks and the null level) against a time
// axis or bar indexes, their value ranges, the colour key of an output, and the buy/sell markers of
// a trade list. Every routine leaves the canvas's pen, brush and font as it found them.
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <vector>

namespace qv {

namespace listdrawing_detail {
class TopmostLines;
}
class TBSS;
class TOrvuDoubleList;
class TStockEventStruct;
class TTime_Set;

// Time-axis moments map from [TMin, TMax] onto Rect's left..right, values from [VMin, VMax] onto
// its bottom..top. History gives the gap counts that keep a line from joining across a gap. A line
// target is drawn by pixel columns (the segments falling into one column as one run, so a long
// history costs about a run per column); BySegment draws it segment by segment, the same pixels but
// for at most the end pixel of a column. With Held, a line of a plain one-pixel pen drawn by columns
// joins the held lines (written later, each pixel once); what else the target draws is drawn over
// them.
void DrawTarget(const TStockEventStruct& Target, const TTime_Set& History, platform::Canvas& Canvas,
                const platform::CanvasRect& Rect, const TOrvuDoubleList& TimeAxis, double TMin, double TMax,
                double VMin, double VMax, bool ShowDots, bool BySegment = false,
                listdrawing_detail::TopmostLines* Held = nullptr);
// The same with the indexes From..To in place of the time axis.
void DrawTargetByIndex(const TStockEventStruct& Target, const TTime_Set& History, platform::Canvas& Canvas,
                       const platform::CanvasRect& Rect, int From, int To, double VMin, double VMax,
                       bool ShowDots, bool BySegment = false);
// The largest and smallest non-empty value among the entries whose pixel lies in Left..Right:
// -1e9 and 1e9 without any, both empty (1e10) for an event target.
void TargetRange(const TStockEventStruct& Target, const TOrvuDoubleList& TimeAxis, double& Max, double& Min,
                 double TMin, double TMax, int Left, int Right);
// Whether the pixel of each entry of TimeAxis lies in Left..Right (of TMin..TMax), as TargetRange
// tells it (no for an empty moment), worked out once for the ranges of several targets.
std::vector<std::uint8_t> EntriesInColumns(const TOrvuDoubleList& TimeAxis, double TMin, double TMax,
                                           int Left, int Right);
// TargetRange over the entries Inside marks (those beyond it are outside).
void TargetRange(const TStockEventStruct& Target, const std::vector<std::uint8_t>& Inside, double& Max,
                 double& Min);
void TargetRangeByIndex(const TStockEventStruct& Target, int From, int To, double& Max, double& Min);
// Three 8-pixel boxes "N", "L" and "T" at Rect's left, left + 9 and left + 18.
void DrawColourKey(platform::TColor NetColour, platform::TColor LinearColour, platform::TColor TargetColour,
                   const platform::CanvasRect& Rect, platform::Canvas& Canvas);

// The buy picture (9 x 12) with its left edge at X - 4 and its top at Y; the sell picture at X - 5
// with its top at Y - 12 but not above 0. Other signals draw nothing.
void DrawSignalArrow(platform::Canvas& Canvas, int X, int Y, int Signal);
// The black 11 x 12 outline around a losing signal's arrow.
void DrawLossBox(platform::Canvas& Canvas, int X, int Y, int Signal);
// The arrow with a label in "Arial" 8 bold, green for a buy, red otherwise, ending 4 pixels left
// of X, kept inside Clip's rows.
void DrawSignalLabel(platform::Canvas& Canvas, int X, int Y, std::string_view Label,
                     const platform::CanvasRect& Clip, int Signal);
// The markers of every transaction: moments from the time axis at LeftIndex and RightIndex onto
// Rect's edges, line values 0..1 onto bottom..top; a losing signal gets its box first.
void PaintBSSMarks(const TBSS& Trades, platform::Canvas& Canvas, const platform::CanvasRect& Rect,
                   int LeftIndex, int RightIndex);

} // namespace qv
