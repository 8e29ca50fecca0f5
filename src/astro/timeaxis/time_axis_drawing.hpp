#pragma once
// The time scales of the charts. DrawTimeScale walks an axis rectangle column by column, asks the
// tick-label rules (time_axis_labels.hpp) whether a column begins a year, month, day, hour or minute
// worth marking, and draws the axis line, short and long ticks, rotated labels, grid lines into the
// chart at the major labels, marks of non-trading days and a caption with the year or the date that
// the labels do not show. DrawTimeScaleTZ splits a short axis in two where the exchange's zone
// changes; DrawTimeScaleVertical draws time running down a rectangle; DrawNumberScale is a scale of
// whole numbers.
//
// Moments are Julian centuries since 1900.0 (universal time); every label shows the moment plus the
// zone offset in hours. The look (label angle, grid colour and style, the colour of the non-trading
// marks, the chart font) comes in the caller's record; the scale choice follows TimeLabelDensity and
// the labels TextOptions().DateOrder and TextOptions().AmPmDisplay.
#include "astro/timeaxis/time_axis_labels.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/rect.hpp"
#include "core/time/time_zone.hpp"
#include "core/time/trade_time.hpp"
#include "platform/canvas/canvas.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace qv {

// The moment shown at a pixel column of an axis whose columns are bar positions rather than
// continuous time; 0 for a column without a bar. Empty: continuous time.
using TimeAtColumn = std::function<double(int X)>;

// The caption below the labels: none when the labels show the years (the year row), the year when
// they show months or days (the date row), else the day, the pointed month and the year of T
// ("5 Mar. 2004").
std::string TimeScaleCaption(const TimeLabelRows& Rows, double T);

// The axis of Rect from T1 (left edge) to T2 (right edge); nothing for a rectangle without width.
// Record: the trade time of the non-trading marks (none: the default trade time). GridRect, when
// given, gets a vertical grid line at each major label. ShowCaption writes the caption in
// CaptionFont, centred across the bottom. At the end the canvas font has the caption's name and
// height and its own colour; the pen is black, one pixel wide.
void DrawTimeScale(const TTradeTime* Record, platform::Canvas& Canvas, const TRect& Rect, double T1,
                   double T2, double ZoneOffset, std::string_view CaptionFont, const TRect* GridRect,
                   bool ShowCaption, const TimeAtColumn& Position, const TChartLook& Look);

// The same in the zones of the history Zone (DefaultOffset where it has none): a range shorter than
// 270 days whose zone changes inside it is drawn as two axes split at the change, each in its own
// zone, the wider one with the caption, and the change marked with an arrow, a line and (in a
// rectangle over 55 pixels high) a small clock face.
void DrawTimeScaleTZ(const TTradeTime* Record, platform::Canvas& Canvas, const TRect& Rect, double T1,
                     double T2, double DefaultOffset, const T_TZ& Zone, std::string_view CaptionFont,
                     const TRect* GridRect, const TimeAtColumn& Position, const TChartLook& Look);

// Time running down Rect from T1 at the top to T2 at the bottom, the axis line at the right edge and
// the labels right-aligned before it, in FontName sized to the rectangle's width (at most 14
// points); a dashed grid line in GridColor from GridX1 to GridX2 at each label when they differ.
void DrawTimeScaleVertical(const TTradeTime* Record, platform::Canvas& Canvas, const TRect& Rect,
                           platform::TColor GridColor, int GridX1, int GridX2, std::string_view FontName,
                           double ZoneOffset, double T1, double T2);

// Whole numbers from trunc(Low) to trunc(High) along the top edge of Rect (Low at the left), in the
// chart font at two thirds of the rectangle's height (at most 12 points).
void DrawNumberScale(platform::Canvas& Canvas, const TRect& Rect, double Low, double High,
                     const TChartLook& Look);
// One number of that scale: its text centred on X with its top Unit below the top edge, and a tick
// from the top edge 3 Unit long.
void DrawNumberTick(platform::Canvas& Canvas, const TRect& Rect, int X, int Number, int Unit);

} // namespace qv
