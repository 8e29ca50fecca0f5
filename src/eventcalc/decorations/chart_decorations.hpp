#pragma once
// The common decorations of a price chart beside the astro series object: the price scale of the
// main panel, the title box in the chart's top-left corner, and the level mark, the vertical line at
// the moment all chart windows share (on a time axis or on a bar axis). Each draws into the canvas
// it is given and leaves its pen style solid.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>

namespace qv {

class TFindDynamic;

// The price scale over the Close (price bars shown) or the first used slot 0..14, from the
// whole-history (All) or the visible (InView) minimum and maximum. Position 0: the scale column is
// left of the chart, 1: right of it; other values draw nothing; nor does a flat range.
void DrawPriceScaleAll(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                       int Position);
void DrawPriceScaleInView(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                          int Position);

// The history's name (and, when asked, chart 0's name unless it begins with "No Name") in a pale
// yellow box at the canvas's top-left corner, in Arial italic of Rect's height / 39 pixels limited
// to 7..11 points.
void DrawTitleBox(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                  bool ShowChartName);
// The point size DrawTitleBox writes in for a chart Height pixels high.
int TitleBoxFontSize(int Height);

// The level mark on a time axis whose view runs from grid index FirstIdx to LastIdx.
void DrawLevelMarkLine(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                       int FirstIdx, int LastIdx);
// The level mark on a bar axis showing entries FirstBar..LastBar of the bar-time list, at the entry
// nearest the mark.
void DrawLevelMarkLineBars(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                           int FirstBar, int LastBar);

} // namespace qv
