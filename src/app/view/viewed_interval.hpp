#pragma once
// The viewed interval of the main chart: the window onto the astro series' grid that the painter
// shows and the mouse tools, the LBC commands and the chart's tool bar move. It is kept in three
// consistent forms: grid indices (1..N on the uniform bar grid), entries of the price history's
// bar-time list (1..count - 1, the forecast slots after the bars) and the moments of the two ends.
//
// Time-axis form: the grid indices are set; the moments are their grid moments, the bars the
// bar-time entries nearest those moments, then the minimum-span rule. Bar-axis form: the bars are
// set, the minimum-span rule applies, the grid indices are those of the bars' moments (limited to
// 1..N, so a bar at the grid's last moment gives N) and the moments their grid moments. Every command
// here leaves the three forms consistent; commands that would make the view too narrow or move it
// out of range do nothing.
#include "app/view/intervals_stack.hpp"

#include <cstdint>

namespace qv {

class TFindDynamic;
class TTime_Set;

// The zoom step of Narrow and Shift left (a fraction of the width) and the share of a narrowing
// taken at the left end, in percent (program options).
inline double ZoomFactor = 0.09;
inline std::int32_t ZoomSplitPercent = 50;

// The fixed margin, in grid indices, that the steps between active intervals keep around a run.
inline constexpr int ActiveIntervalMargin = 10;

struct TViewedInterval
{
    int AxisMode = 0; // 0 time axis, 1 bar axis
    std::int32_t ViewFirstIdx = 1, ViewLastIdx = 1;
    std::int32_t ViewFirstBar = 1, ViewLastBar = 1;
    double ViewTMin = 0, ViewTMax = 0;
};

// The last entry of the bar-time list the view may show: its count - 1, at least 1.
int LastViewBar(const TTime_Set& History);

// When ViewLastBar - ViewFirstBar < 4: ViewLastBar + 4, limited to 1..(count of the bar-time list -
// 1); when still below 4, ViewFirstBar - 4 limited the same way.
void EnsureMinimumBarSpan(TViewedInterval& View, const TTime_Set& History);

// The two forms (see above).
void SetTimeAxisView(TViewedInterval& View, const TFindDynamic& Series, int FirstIdx, int LastIdx);
void SetBarAxisView(TViewedInterval& View, const TFindDynamic& Series, int FirstBar, int LastBar);

// The whole grid and every bar; the current pair is pushed first.
void MaximiseView(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History);

// The commands below answer true when they acted (the chart boxes are then repainted). BarAxis: the
// view works on bars (the axis box shows "Bar"); bar-axis steps are not pushed on the history.
//
// Narrow: ZoomFactor x width taken off, ZoomSplitPercent of it at the left end (each end rounded
// half to even); a time-axis view keeps at least 5 indices, a bar-axis view at least 3 bars (and
// needs more than 3 bar-time entries).
bool NarrowView(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History, bool BarAxis);
// Shift left by round(0.5 x ZoomFactor x width), at least 1; nothing when the first end would fall
// below 1; the same minimum widths as Narrow.
bool ShiftViewLeft(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History, bool BarAxis);
// Shift right by round(0.5 x ZoomFactor x width) (a time-axis step of 0 moves by 1); nothing when the
// last end would pass N, or below the minimum widths of 5 indices (time) or 3 bars (bar axis, which
// needs more than 3 bar-time entries and keeps the last end at the last bar).
bool ShiftViewRight(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History,
                    bool BarAxis);
// Expand: the view widened by ZoomFactor x width, ZoomSplitPercent of it on the left (each end
// rounded half to even and moved by 1 at least), limited to the grid (or the bars) and kept only when
// it holds 3 units at least. A time-axis widening pushes the current pair, even when both ends were
// limited.
bool ExpandView(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History, bool BarAxis);
// The newest pair of the history (time-axis form); false when it is empty.
bool UndoView(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History);

// The events-weight curve of an item of the events panel's item box: item 0 (or none, -1) is the
// total curve 301, item i the curve i - 1.
int CurveOfEventsItem(int ItemIndex);
// A grid index is active when the curve's value there is neither 0 nor empty. From the whole view
// (or one showing at least 4 starts of active runs) the view jumps to the first run with a margin of
// (2 x length) div 3 (50 for runs of at most 2); otherwise it steps to the next run, ActiveIntervalMargin
// before and after it, pushing the current pair. Nothing for a curve without active indices or when
// no further run exists. Previous is the mirror image, scanning from ViewLastIdx backwards. Both work
// on a time axis only (the caller does not call them while the axis box shows "Bar").
bool NextActiveInterval(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History,
                        int Curve);
bool PreviousActiveInterval(TViewedInterval& View, const TFindDynamic& Series, TIntervalsStack& History,
                            int Curve);

} // namespace qv
