/*
 * Draws value slots of a price series as crosses, polylines or histograms, with a legend, a value
 * scale and a vertical time line beside them. The public painters differ in a few choices, packed
 * into a SlotAxis (x by moment or by bar index) and a SlotPaint (value range, pen width, bridging
 * of long steps), and PaintOneSlot does the drawing for them. The set painters go through
 * PaintSet, which picks the slots and their order and calls back once per slot. The painters read
 * the value ranges from the series, so these must be up to date before a painter runs.
 */
#include "prices/chart/slot_curves.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/short_text.hpp"
#include "core/time/julian_time.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/descriptor/indicator_kinds.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int LegendCaptionLength = 14;

// Which bars a painter visits and where they land across the rectangle.
struct SlotAxis
{
    // True: A1 and A2 are bar indices and x follows the index. False: they are moments and x
    // follows bar.Time.
    bool ByIndex = false;
    double A1 = 0, A2 = 0; // T1, T2 or I1, I2
    // Loop bounds, 1-based and inclusive; the default 1..0 visits nothing. They must stay within
    // 1..Count, as PaintOneSlot dereferences S.Bar(i) directly.
    int First = 1, Last = 0;

    // By index the loop bounds alone select the bars; by moment the loop starts from the whole
    // history and this test does the selecting.
    bool Visits(const TSingle_Time_Set& bar) const { return ByIndex || (bar.Time >= A1 && bar.Time <= A2); }
    int X(const TRect& r, int i, const TSingle_Time_Set& bar) const
    {
        return ValueToPixel(r.Left, r.Right, A1, A2, ByIndex ? static_cast<long double>(i) : bar.Time);
    }
};

SlotAxis ByMoment(const TTime_Set& S, double T1, double T2)
{
    return SlotAxis{false, T1, T2, 1, S.Count()};
}

// A1 and A2 keep the requested indices while the loop is limited to existing bars, so future slots
// stay blank and the curve is not stretched over them. With I1 = 91, I2 = 111 and 100 bars, bars
// 91..100 are visited and bar 100 lands at 9/20 of the width.
SlotAxis ByIndex(const TTime_Set& S, int I1, int I2)
{
    return SlotAxis{true, static_cast<double>(I1), static_cast<double>(I2), std::max(1, I1),
                    std::min(I2, S.Count())};
}

// Visible takes VisibleMin and VisibleMax, WholeHistory takes SlotMin and SlotMax of the slot.
enum class SlotScale { Visible, WholeHistory };

struct SlotPaint
{
    int Slot = 0;
    platform::TColor Color = 0;
    int Mode = SlotPolyline;
    int PenWidth = -1;
    double TimeLimit = 10000.0;
    SlotScale Scale = SlotScale::Visible;
    bool BridgeCoarseSteps = false; // long steps of monthly and coarser data are drawn
};

void Line(platform::Canvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Draws one slot. The tests up to the flat-range check return before the canvas is touched, so a
// call that draws nothing leaves the pen as it was.
void PaintOneSlot(const TTime_Set& S, platform::Canvas& Canvas, const TRect& Frame, const SlotAxis& axis,
                  const SlotPaint& p)
{
    if (p.Slot < 0 || p.Slot >= ValueSlotCount) return;
    const auto k = static_cast<std::size_t>(p.Slot);
    if (S.Loaded == 0 || S.Count() < 2) return;
    double lo = S.VisibleMin[k], hi = S.VisibleMax[k];
    if (p.Scale == SlotScale::WholeHistory) {
        lo = S.SlotMin[k];
        hi = S.SlotMax[k];
    } else if (p.Mode == SlotHistogram) {
        // The whole-history minimum as base keeps a visible height for the lowest bar on screen.
        // With a history minimum of 0 and visible values 80..100, the bar for 80 reaches 80% of
        // the height; on the visible range it would have none.
        lo = S.SlotMin[k];
    }
    if (lo == hi) return;
    TRect r;
    NormalizeRect(Frame, r);

    Canvas.pen.Width = S.SlotWidth[k];
    Canvas.pen.Style = platform::PenStyle::Solid;
    if (p.PenWidth != -1) Canvas.pen.Width = p.PenWidth;
    Canvas.pen.Color = p.Color;
    // lo maps to the bottom and hi to the top: with lo = 10, hi = 20, Bottom = 100 and Top = 0 the
    // value 15 gives y = 50.
    const auto y = [&](double v) { return ValueToPixel(r.Bottom, r.Top, lo, hi, v); };

    if (p.Mode == SlotCrosses || p.Mode == SlotHistogram) {
        const int base = y(lo);
        for (int i = axis.First; i <= axis.Last; ++i) {
            const TSingle_Time_Set& bar = *S.Bar(i);
            const double v = bar.Values[k];
            if (!axis.Visits(bar) || IsEmptyValue(v)) continue;
            // Ending the loop here relies on bars in ascending time. Bars outside the range or
            // without a value are merely skipped, since later ones may still count.
            if (bar.Time > p.TimeLimit) break;
            const int x = axis.X(r, i, bar), yv = y(v);
            if (p.Mode == SlotCrosses) {
                Line(Canvas, x - 2, yv - 2, x + 2, yv + 2);
                Line(Canvas, x - 2, yv + 2, x + 2, yv - 2);
            } else {
                Line(Canvas, x, yv, x, base);
            }
        }
    } else if (p.Mode == SlotPolyline) {
        // Halfway between 0 (black) and the slot's colour, for steps whose two bars have different
        // SegmentNo.
        const auto shaded = static_cast<platform::TColor>(InterpolateColor(0, p.Color, 0, 1, 0.5));
        const double longStep = 5 * S.BarPeriod;
        const bool bridge = p.BridgeCoarseSteps && S.MeanBarSpacing > 25 * OneDayJC;
        // A step needs bar i + 1, hence < Last. Both ends must be visited and hold a value, so no
        // line runs toward a bar outside the range, and one empty value leaves a gap on both its
        // sides.
        for (int i = axis.First; i < axis.Last; ++i) {
            const TSingle_Time_Set& a = *S.Bar(i);
            const TSingle_Time_Set& b = *S.Bar(i + 1);
            const double va = a.Values[k], vb = b.Values[k];
            if (!axis.Visits(a) || !axis.Visits(b) || IsEmptyValue(va) || IsEmptyValue(vb)) continue;
            if (a.Time > p.TimeLimit) break;
            // A step of exactly longStep already counts as long: with a BarPeriod of one day, bars
            // 4 days apart are joined and bars 5 days apart are not, unless bridge is set.
            if (!(std::abs(b.Time - a.Time) < longStep) && !bridge) continue;
            const bool sameSegment = a.SegmentNo == b.SegmentNo;
            Canvas.pen.Color = sameSegment ? p.Color : shaded;
            Line(Canvas, axis.X(r, i, a), y(va), axis.X(r, i + 1, b), y(vb));
        }
    }

    // The product is negative only when the ends have opposite signs: -5..10 gets the zero line,
    // 0..10 does not.
    if (p.Mode != SlotHistogram && lo * hi < 0) {
        // The last polyline step may have left the shaded colour in the pen, so the slot's own
        // colour is set again.
        Canvas.pen.Color = p.Color;
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Dash;
        Canvas.brush.Color = platform::clWhite;
        const int y0 = y(0);
        Line(Canvas, r.Left, y0, r.Right, y0);
    }
    Canvas.pen.Width = 1;
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

// The one test of whether a slot counts, shared by painters, legend and scale so that they agree:
// it must be in the set and have a name.
bool TakesPart(const TTime_Set& S, const TByteSet& Slots, int k)
{
    return Slots.test(static_cast<std::size_t>(k)) && !S.SlotNames[static_cast<std::size_t>(k)].empty();
}

// The two passes of a set: the volume indicators as histograms, then the rest in Mode.
template <class PaintOne> void PaintSet(const TTime_Set& S, const TByteSet& Slots, int Mode, PaintOne paint)
{
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < ValueSlotCount; ++k) {
            if (!TakesPart(S, Slots, k)) continue;
            const bool volume = IndicatorIsVolume(S.Indicators[static_cast<std::size_t>(k)]);
            // Pass 0 keeps the volume slots and pass 1 the others, so each slot is painted once,
            // in ascending order within its pass. Mode has no effect on volume slots.
            if (volume != (pass == 0)) continue;
            paint(k, volume ? SlotHistogram : Mode);
        }
}

platform::TColor ColorOf(const TSlotTable<std::int32_t>& Colors, int k)
{
    return static_cast<platform::TColor>(Colors[static_cast<std::size_t>(k)]);
}

} // namespace

// The one painter that lets long steps be bridged on coarse data.
void PaintSlotLine(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Slot,
                   platform::TColor Color, platform::TColor, int Mode, double T1, double T2, int,
                   int PenWidth, double TimeLimit)
{
    PaintOneSlot(Series, Canvas, Rect, ByMoment(Series, T1, T2),
                 SlotPaint{Slot, Color, Mode, PenWidth, TimeLimit, SlotScale::Visible, true});
}

// Columns are evenly spaced here, but the step test still compares moments, so a long pause breaks
// the line even between neighbouring columns.
void PaintSlotByIndex(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Slot,
                      platform::TColor Color, platform::TColor, int Mode, int I1, int I2, int, int PenWidth,
                      double TimeLimit)
{
    PaintOneSlot(Series, Canvas, Rect, ByIndex(Series, I1, I2),
                 SlotPaint{Slot, Color, Mode, PenWidth, TimeLimit, SlotScale::Visible, false});
}

// Because the scale comes from the whole history, a value keeps its height when T1 and T2 move.
void PaintSlot(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Slot,
               platform::TColor Color, platform::TColor, int Mode, double T1, double T2, int,
               double TimeLimit)
{
    PaintOneSlot(Series, Canvas, Rect, ByMoment(Series, T1, T2),
                 SlotPaint{Slot, Color, Mode, -1, TimeLimit, SlotScale::WholeHistory, false});
}

// Goes through PaintSlotLine, so the curves use the visible range; the -1 keeps the width stored
// for each slot.
void PaintSlots(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, const TByteSet& Slots,
                const TSlotTable<std::int32_t>& Colors, const TSlotTable<std::int32_t>& Attrs, int Mode,
                double T1, double T2, int Flag, double TimeLimit)
{
    PaintSet(Series, Slots, Mode, [&](int k, int mode) {
        PaintSlotLine(Series, Canvas, Rect, k, ColorOf(Colors, k), ColorOf(Attrs, k), mode, T1, T2, Flag, -1,
                      TimeLimit);
    });
}

void PaintSlotsByIndex(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                       const TByteSet& Slots, const TSlotTable<std::int32_t>& Colors,
                       const TSlotTable<std::int32_t>& Attrs, int Mode, int I1, int I2, int Flag,
                       double TimeLimit)
{
    PaintSet(Series, Slots, Mode, [&](int k, int mode) {
        PaintSlotByIndex(Series, Canvas, Rect, k, ColorOf(Colors, k), ColorOf(Attrs, k), mode, I1, I2, Flag,
                         -1, TimeLimit);
    });
}

// Goes through PaintSlot, so unlike PaintSlots it scales by the whole history.
void PaintSelectedSlots(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                        const TByteSet& Slots, const TSlotTable<std::int32_t>& Colors,
                        const TSlotTable<std::int32_t>& Attrs, int Mode, double T1, double T2, int Flag,
                        double TimeLimit)
{
    PaintSet(Series, Slots, Mode, [&](int k, int mode) {
        PaintSlot(Series, Canvas, Rect, k, ColorOf(Colors, k), ColorOf(Attrs, k), mode, T1, T2, Flag,
                  TimeLimit);
    });
}

void DrawSlotSetLegend(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                       std::vector<TActive_Rect>* Rects, const TByteSet& Slots, const TChartLook& Look)
{
    if (Rects) Rects->clear();
    Canvas.font.Name = "Arial";
    Canvas.font.Bold = true;
    Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
    Canvas.font.Escapement = 0;
    Canvas.font.SetSize(8);
    const platform::BrushStyle brushStyle = Canvas.brush.Style;
    int y = Rect.Top;
    for (int k = 0; k < ValueSlotCount; ++k) {
        if (!TakesPart(Series, Slots, k)) continue;
        const auto s = static_cast<std::size_t>(k);
        Canvas.font.Color = static_cast<platform::TColor>(Series.SlotColor[s]);
        // A fresh string for each slot: IndicatorShortCaption leaves its text unchanged for a kind
        // it does not know, and a shared string would then repeat the previous slot's caption.
        std::string caption;
        IndicatorShortCaption(Series.Indicators[s], caption);
        const std::string text = ShortenWithDots(caption, LegendCaptionLength);
        // The line height depends on the font, so the font must be set before this point.
        const int h = Canvas.TextHeight(text);
        // The clear brush keeps the text from painting a background; the box below needs the solid
        // one again.
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.TextOut(Rect.Left + 5, y, text);
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = platform::clRed;
        Canvas.Rectangle(Rect.Left + 1, y + 1, Rect.Left + 5, y + h - 2);
        // The place covers box and caption and carries the slot number k, so a hit leads straight
        // back to the slot.
        if (Rects)
            Rects->push_back(TActive_Rect{Rect.Left, y, Rect.Left + 5 + Canvas.TextWidth(text), y + h, k});
        y += h;
    }
    Canvas.brush.Style = brushStyle;
    Canvas.font.Color = Look.Screen_Proportions_TextColor;
}

void DrawSlotScale(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int Side,
                   const TByteSet& Slots)
{
    // The first named slot is a fallback that a slot with SlotStyle 100 replaces. For named slots
    // 2, 5 and 7 with style 100 at 5 the scale shows slot 5; without such a style it shows slot 2.
    int chosen = -1;
    for (int k = 0; k < ValueSlotCount; ++k) {
        if (!TakesPart(Series, Slots, k)) continue;
        if (chosen < 0) chosen = k;
        if (Series.SlotStyle[static_cast<std::size_t>(k)] == 100) {
            chosen = k;
            break;
        }
    }
    if (chosen < 0) return;
    const auto s = static_cast<std::size_t>(chosen);
    if (Series.VisibleMin[s] == Series.VisibleMax[s]) return;
    if (Side != 0 && Side != 1) return;
    const platform::BrushStyle brushStyle = Canvas.brush.Style;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Color = platform::clBlack;
    DrawPriceScale(Canvas, Rect, Side, Series.VisibleMin[s], Series.VisibleMax[s], "");
    Canvas.brush.Style = brushStyle;
}

// Uses the same mapping as the painters by moment, so with the same rectangle, T1 and T2 the line
// stands on the bar of that moment. The pen style is the one found on the canvas.
void DrawTimeLine(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2, double Moment, int Width,
                  platform::TColor Color, double)
{
    const int x = ValueToPixel(Rect.Left, Rect.Right, T1, T2, Moment);
    Canvas.pen.Width = Width;
    Canvas.pen.Color = Color;
    Line(Canvas, x, Rect.Bottom, x, Rect.Top);
}

} // namespace qv
