#pragma once
// The time axis of a price series' chart in the series' own zone and trade time: in continuous time,
// or for a layout by position whose columns show positions of the bar-moment list BarTimes (bars
// and the future slots of the forecast area), where each column asks the series for its moment.
#include "astro/timeaxis/time_axis_drawing.hpp"
#include "prices/series/time_set.hpp"

namespace qv {

// The axis of Rect from T1 (left edge) to T2 (right edge) by DrawTimeScaleTZ with the series'
// TradeTime, DefaultOffset and zone and the look's chart font; GridRect (or none) and Position (or
// none) passed on.
void DrawTimeScale(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, double T1, double T2,
                   const TRect* GridRect, const TimeAtColumn& Position, const TChartLook& Look);

// A position layout: columns Left..Right show the positions I1..I2 of the series' BarTimes.
struct TBarAxisLayout
{
    const TTime_Set* Series = nullptr;
    int Left = 0, Right = 0;
    int I1 = 0, I2 = 0;
};

// The moment at column X of the layout (PixelToTimeByIndex; 0 where no bar is): the position
// function of the bar axis. Ratio receives the length of the slot under X in bar periods.
double BarAxisPixelToTime(const TBarAxisLayout& Layout, int X, double& Ratio);

// The axis of a position layout from position I1 at the left edge to I2 at the right edge: nothing
// when I2 lies beyond TimeSegments or BarTimes is empty; else the series' axis from the moments of
// I1 and I2 (each limited to the list) with BarAxisPixelToTime as position function.
void DrawTimeScaleForBars(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int I1,
                          int I2, const TRect* GridRect, const TChartLook& Look);

} // namespace qv
