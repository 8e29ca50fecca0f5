// The planetary chart slice (kind 21): the closes that followed the earlier moments at which the
// body pair stood at the angle it has at point 1 (up to whole turns), each over a window as long as
// the one from point 1 to point 2, drawn into the band between the two points, each on its own
// price scale. Date axis and foreground pass only.
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/lists/pair_lists.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/figures/figure_helpers.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <functional>

namespace qv {

namespace {

// The red part sits in the lowest byte of a TColor, so 0x0000FF is red and 0xFF0000 is blue.
constexpr platform::TColor SliceRed = 0x0000FF, SliceBlue = 0xFF0000;
constexpr double NoTimeLimit = 10000.0;

void Handle(const TPrimitive& F, const TFigurePaint& P, int X, int Y)
{
    if ((P.Complete && !P.EditMode) || F.Locked) return;
    DrawFigureHandle(*P.Canvas, P.ChartRect, X, Y);
}

} // namespace

// Stores the full list of returns in F.Line_Times and hands back the part that becomes slices. The
// old list is cleared first, so an early exit leaves the figure with no line times and no stale
// ones.
TPlanetarySlices PlanetarySlices(TPrimitive& F, TPlanetary_T* Time)
{
    TPlanetarySlices out;
    F.Line_Times.clear();
    const TTime_Set* s = F.Series;
    if (!Time || !s || s->Count() == 0 || IsEmptyValue(F.t_min)) return out;
    const int b1 = F.Pl_Time_Lines_Obj1, b2 = F.Pl_Time_Lines_Obj2;
    if (b1 == 10 || b1 == 11 || b2 == 10 || b2 == 11) return out; // no whole-turn search for Asc and MC
    // The Moon comes round in about a month, so 100 returns would reach back roughly eight years;
    // 1500 cover more than a century.
    const int turns = b1 == 1 || b2 == 1 ? 1500 : 100;
    // Bars are numbered from 1 to Count(), which is why an empty series has to be turned away
    // above.
    const double first = s->Bar(1)->Time, last = s->Bar(s->Count())->Time;
    TOrvuDoubleAndDoubleList returns;
    double a = EmptyValue;
    Time->ReturnMoments(b1, b2, F.t_min, first, last, turns, F.Pl_Time_Lines_Zod, returns, a);
    out.A = a;
    for (int i = 0; i < returns.Count(); ++i)
        F.Line_Times.emplace_back(returns.GetItem(i).X, returns.GetItem(i).Y);
    if (IsEmptyValue(a)) return out;
    // Both limits are strict. Point 1 itself is a return to its own angle and would otherwise
    // appear as a slice of its own window.
    for (const auto& [t, y] : F.Line_Times)
        if (t > first && t < F.t_min) out.Moments.push_back(t);
    // Latest first, so that the cut below keeps the returns nearest to point 1: from 10, 20, 30
    // and an amount of 2 remain 30 and 20. A negative amount counts as 0.
    std::sort(out.Moments.begin(), out.Moments.end(), std::greater<>());
    const auto n = static_cast<std::size_t>(std::max(0, F.Pl_Adjusted_Chart_Amount));
    if (out.Moments.size() > n) out.Moments.resize(n);
    return out;
}

// Runs from blue for the latest slice to red for the earliest. A single slice is answered apart,
// since its range 0..N - 1 would have no length.
platform::TColor PlanetarySliceColor(int I, int N)
{
    if (N <= 1) return SliceRed;
    return static_cast<platform::TColor>(InterpolateColor(SliceBlue, SliceRed, 0, N - 1, I));
}

// Point 1's handle is drawn before point 2 exists, so the figure is visible from the first click.
// The band, the label and the slices need both points.
void DrawPlanetarySliceFigure(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time)
{
    if (F.TimeBar != 0 || P.Pass != 1 || IsEmptyValue(F.price_min)) return;
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    c.pen.Style = platform::PenStyle::Solid;
    Handle(F, P, P.px(F.t_min), P.py(F.price_min));
    if (IsEmptyValue(F.price_max)) return;
    Handle(F, P, P.px(F.t_max), P.py(F.price_max));
    // Point 2 may lie to the left of point 1, so the corners are put in order first.
    TRect band;
    NormalizeRect({P.px(F.t_min), r.Top, P.px(F.t_max), r.Bottom}, band);
    const TPlanetarySlices slices = PlanetarySlices(F, Time);
    if (IsEmptyValue(slices.A) || !F.Series) return;
    const bool one = F.Pl_Time_Lines_Obj1 == F.Pl_Time_Lines_Obj2;
    const double a = AngleMod(360, slices.A);
    const std::string label = one ? " " + PlanetaryPairText(F) + "  " + ZodiacPositionToText(201, a)
                                  : " " + PlanetaryPairText(F) + "  " + AngleToText(1, AngleDistance(a));
    DrawRotatedLabel(c, r, P.px(F.t_min), LabelFontSize, "Arial", label, SliceRed, P.py(F.price_min));
    TTime_Set& s = *F.Series;
    const int n = static_cast<int>(slices.Moments.size());
    if (n == 0) return;
    // CalcRangesInPeriod below replaces the series' ranges for each slice, and the chart shares
    // this series. The ranges must be restored at the end, so a new exit inside this stretch has
    // to restore them and clear the clip too.
    s.SaveRanges();
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    // The width keeps its sign. With t_min = 100 and t_max = 80 it is -20, and a return at 50
    // gives the window 30..50, before the return as in the original pair.
    const double width = F.t_max - F.t_min;
    for (int i = 0; i < n; ++i) {
        // Locations 1 and 2 give each slice its own cell of the band; otherwise the slices lie
        // over one another in the whole band.
        TRect rect = band;
        if (F.Pl_Adjusted_Chart_Location >= 1 && F.Pl_Adjusted_Chart_Location <= 2 && n > 1)
            rect = GridCellRect(band, 1, n, 0, 0, 1, i + 1);
        const platform::TColor colour = PlanetarySliceColor(i, n);
        const double S = slices.Moments[static_cast<std::size_t>(i)];
        const double from = std::min(S, S + width), to = std::max(S, S + width);
        s.CalcRangesInPeriod(true, from, to, NoTimeLimit);
        PaintSlotLine(s, c, rect, 3, colour, colour, SlotPolyline, from, to, 0, -1, NoTimeLimit);
        if (F.Pl_Adjusted_Chart_Location == 2) {
            const std::string date = s.DateTimeText(0, true, S, false, false, 0);
            c.font.Name = "Arial";
            c.font.SetSize(8);
            c.font.Bold = false;
            c.font.Color = colour;
            // Subtracting the text width makes the date end at the cell's left edge, outside the
            // curve.
            drawing_detail::TransparentTextOut(c, rect.Left - c.TextWidth(date), rect.Top, date);
        }
    }
    c.ClearClipRect();
    s.RestoreRanges();
}

// Loads the planetary data just when the painting will use it. In the other cases the null is
// harmless, because the overload returns on its first test.
void DrawPlanetarySliceFigure(TPrimitive& F, const TFigurePaint& P)
{
    DrawPlanetarySliceFigure(F, P, P.Pass == 1 && F.TimeBar == 0 ? PlanetaryTimeOfFigures() : nullptr);
}

} // namespace qv
