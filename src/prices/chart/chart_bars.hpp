#pragma once
// The price bars of a series painted in its bar style: 0 a close line (the slot painter's polyline of
// slot 3), 1 open-high-low-close bars (blue open tick, red close tick), 2 candles (bodies in the
// rising and falling colours, a blue-red half tick for a doji), 3 bars in the rising and falling
// colours; any other style draws nothing. After the last bar of the series the painters write its
// price beside it (below the close when the bar fell, above it otherwise), may prolong it by a short
// line, and for intraday data draw the running bar's close time or countdown.
//
// Like the slot painters they draw into the caller's canvas, never erase, never draw axes and rely on
// the ranges computed beforehand: the visible range of slot 3 (PaintBars, PaintBarsByIndex) or its
// whole-history range (PaintBarsFullScale). Each is one pass over the bars in view without
// allocation; above 50,000 bars in view only the first bar of each pixel column is drawn, and the
// bars after it on that column are passed over by search rather than looked at one by one.
// The look comes in the caller's record (chart_look.hpp). The pen is one pixel wide at the end.
#include "core/drawing/chart_look.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <string>

namespace qv {

// No bar is drawn wider than this many pixels (the highlighted bar excepted, which is at least 15).
inline constexpr int MaxBarWidth = 50;
// With more bars than this in view, a bar on the pixel column of the bar drawn before is left out.
inline constexpr int BarThinningLimit = 50000;

// The bars with moments in [T1, T2] across Rect (T1 at Left, T2 at Right), none later than
// TimeLimit (10000.0: no limit). CountdownRect: the rectangle in whose lower right corner the
// countdown box goes (all four 0: none). CloseColor and CloseAttr are slot 3's colours for the close
// line; Flag is passed to it.
void PaintBars(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
               const TRect& CountdownRect, platform::TColor CloseColor, platform::TColor CloseAttr, double T1,
               double T2, int Flag, double TimeLimit, const TChartLook& Look);
// The bars I1..I2 (those up to Count), x linear in the index.
void PaintBarsByIndex(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                      const TRect& CountdownRect, platform::TColor CloseColor, platform::TColor CloseAttr,
                      int I1, int I2, int Flag, double TimeLimit, const TChartLook& Look);
// As PaintBars on the whole-history range, without a time limit, last price, prolong line or
// countdown; style 3 is drawn as style 1.
void PaintBarsFullScale(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                        platform::TColor CloseColor, platform::TColor CloseAttr, double T1, double T2,
                        int Flag, const TChartLook& Look);

// What the countdown box would show now: the last bar's start and close in exchange time, the present
// moment (UtcNow() in the exchange's zone at that moment; the computer's own zone plays no part),
// whether the close lies outside trading, whether the bar is running (the present strictly inside
// it), and the text of the mode (1 "next 10:05" or "last", 2 "02:30" while the bar runs; empty
// when the mode shows nothing).
struct TCountdown
{
    double TLast = 0, TClose = 0, Now = 0;
    bool NonTrading = false;
    bool Running = false;
    std::string Text;
};
TCountdown RunningBarCountdown(const TTime_Set& Series, int Mode);

// The box of the running intraday bar in the lower right corner of Rect: with Display_Count_Down 1
// "next " and the bar's close time (with a strip whose red part is the elapsed share of the bar
// while it runs) or "last" outside trading; with 2, while the bar runs, the remaining minutes and
// seconds ("04:07"). The present moment is UtcNow() in the exchange's zone at that moment. Nothing
// for an empty series or a rectangle whose four coordinates are 0. Y is not read.
void PaintCountdown(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Y,
                    const TChartLook& Look);

} // namespace qv
