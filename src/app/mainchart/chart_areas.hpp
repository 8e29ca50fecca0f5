#pragma once
// The room of the main chart's parts: the time axis's share of a rectangle and the split of the chart
// area into the main part and the side part (the price-scale column).
#include "core/geometry/rect.hpp"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace qv {

// The text the time axis must have room for.
inline constexpr const char* TimeAxisSampleText = "21:45 31 Aug 2009";

// Round(100 w / |Bottom - Top|) where w is the width of TimeAxisSampleText in Arial at the time-axis
// font size (Screen_Proportions_Time_HRect_FontSize); 20 for a rectangle of no height. The canvas's
// font name and size are as they were afterwards.
int TimeAxisHeightPercent(platform::Canvas& Canvas, const TRect& Rect);

// How the chart area is split: the side part's width in thousandths of the area's width and its side
// (0 left, 1 right), the trader options Screen_Proportions_Left_Digits and
// Screen_Proportions_Digits_Position.
struct ChartSplit
{
    std::int32_t SideWidth = 90;
    std::int32_t Side = 0;
};
ChartSplit ProgramChartSplit();

// The parts of Rect, each mapped from thousandths (1, 1)-(1000, 1000) onto it: side 0 puts the side
// part at the left (side 1..s, main s..1000), side 1 at the right (main 1..1000 - s, side
// 1000 - s..1000). A left side part of width 0 is an empty strip at the left edge and the main part the
// whole area.
TRect ChartMainPartOf(const TRect& Rect, const ChartSplit& Split);
TRect ChartSidePartOf(const TRect& Rect, const ChartSplit& Split);

// The events display mode from the two boxes "Colored" and "as Diagram": 0 plain, 1 coloured, 2 as a
// diagram, 3 a coloured diagram; the diagram modes only when the events model can show a diagram.
std::uint8_t EventsDisplayMode(bool Colored, bool AsDiagram, bool DiagramPossible);

} // namespace qv
