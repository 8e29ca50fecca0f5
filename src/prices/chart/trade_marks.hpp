#pragma once
// The marks of simulated trades on a chart: a buy as a lime triangle with a green edge pointing up
// from its base at y, a sell as a light red triangle with a red edge pointing down from its base at
// y; half-width 0.7 x Size, height Size, moved to lie inside Bounds. A lost trade gets a black frame
// around its triangle. When the bar Bar (1-based) exists its close is written beside the mark in
// Arial 8 black.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

namespace qv {

void DrawBuyTradeMark(platform::Canvas& Canvas, int X, int Y, bool Lost, int Bar, const TTime_Set& History,
                      int Size, const TRect& Bounds);
void DrawSellTradeMark(platform::Canvas& Canvas, int X, int Y, bool Lost, int Bar, const TTime_Set& History,
                       int Size, const TRect& Bounds);

} // namespace qv
