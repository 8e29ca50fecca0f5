#pragma once
// The value slots of a price series drawn as curves: one slot at a time or every slot of a set, as
// crosses at the bar values (mode 0), a polyline through them (1) or a histogram of vertical bars
// rising from the bottom (2); beside them the legend of a set (with the clickable place of each
// caption), the value scale of a set and a vertical line at a moment.
//
// The painters draw into the caller's canvas and rely on the value ranges computed beforehand
// (CalcRanges, CalcRangesInPeriod); they never erase and never draw axes. x is linear in the moment
// (T1 at Rect.Left, T2 at Rect.Right) or in the bar index (I1, I2); y is linear in the value, the
// bottom of the scale on Rect.Bottom. Empty values (1e10) are skipped. No bar later than TimeLimit
// is drawn (10000.0: no limit). The polyline takes the slot's colour inside a segment of the history
// and the colour at half strength across a segment boundary (a new session or trading day), and
// leaves out steps of 5 bar periods or more. A scale running across 0 gets a dashed zero line,
// except in histograms. At the end the pen is black, solid, one pixel wide.
#include "core/drawing/chart_look.hpp"
#include "core/geometry/rect.hpp"
#include "core/lists/byte_set.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <vector>

namespace qv {

inline constexpr int SlotCrosses = 0;
inline constexpr int SlotPolyline = 1;
inline constexpr int SlotHistogram = 2;

// Slot 0..15 over the bars with moments in [T1, T2] on the visible range (a histogram from the
// whole-history minimum to the visible maximum). PenWidth -1 keeps the slot's SlotWidth; another
// value replaces it. A polyline step of 5 bar periods or more is drawn when the mean bar spacing
// exceeds 25 days (monthly and coarser data). Attr and Flag are not read.
void PaintSlotLine(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Slot,
                   platform::TColor Color, platform::TColor Attr, int Mode, double T1, double T2, int Flag,
                   int PenWidth, double TimeLimit);
// The same over the bar indices I1..I2 (those up to Count); long steps are never drawn.
void PaintSlotByIndex(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Slot,
                      platform::TColor Color, platform::TColor Attr, int Mode, int I1, int I2, int Flag,
                      int PenWidth, double TimeLimit);
// By moment on the whole-history range, with the slot's own width; long steps are never drawn.
void PaintSlot(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Slot,
               platform::TColor Color, platform::TColor Attr, int Mode, double T1, double T2, int Flag,
               double TimeLimit);

// Every named slot of Slots with its colour of Colors: the volume indicators first as histograms,
// then the others in Mode, so that histograms lie under the curves.
void PaintSlots(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, const TByteSet& Slots,
                const TSlotTable<std::int32_t>& Colors, const TSlotTable<std::int32_t>& Attrs, int Mode,
                double T1, double T2, int Flag, double TimeLimit);
void PaintSlotsByIndex(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                       const TByteSet& Slots, const TSlotTable<std::int32_t>& Colors,
                       const TSlotTable<std::int32_t>& Attrs, int Mode, int I1, int I2, int Flag,
                       double TimeLimit);
void PaintSelectedSlots(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                        const TByteSet& Slots, const TSlotTable<std::int32_t>& Colors,
                        const TSlotTable<std::int32_t>& Attrs, int Mode, double T1, double T2, int Flag,
                        double TimeLimit);

// The short captions of the named slots of Slots (at most 14 characters, a longer one cut with
// ".."), one under the other from the top left corner of Rect in Arial bold 8 in each slot's colour,
// each after a small red box. Rects, when given, is emptied and gets each caption's place and slot.
// The font colour is the look's text colour at the end.
void DrawSlotSetLegend(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                       std::vector<TActive_Rect>* Rects, const TByteSet& Slots, const TChartLook& Look);

// The value scale (price_scale.hpp) of one slot of the set over its visible range: the set's slot
// with the fixed 0..100 range when it has one, else its first named slot; Side 0 at the left edge,
// 1 at the right edge, other values nothing. Nothing either for a flat range or no named slot.
void DrawSlotScale(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Side,
                   const TByteSet& Slots);

// A vertical line across Rect at Moment of the range T1..T2, with pen width Width and colour Color
// (Spare is not read).
void DrawTimeLine(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2, double Moment, int Width,
                  platform::TColor Color, double Spare);

} // namespace qv
