// The price chart slice (kind 20): the closes between points 1 and 2 copied into a rectangle that
// ends at point 3's time, beside the actual prices of that place (without point 4) and over a date
// scale shifted to the source's dates. Drawn step by step while it is placed; foreground pass only.
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/chart_look.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr platform::TColor Silver = 0xC0C0C0;
constexpr double NoTimeLimit = 10000.0;

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
// The test is written negated so that a NaN, for which both comparisons fail, also ends as 0 and
// is not cast.
int RoundEven(double V)
{
    const double r = std::nearbyint(V);
    if (!(r > -2147483648.0 && r < 2147483647.0)) return 0;
    return static_cast<int>(r);
}

// The handle of a point while the figure is placed or edited.
void Handle(const TPrimitive& F, const TFigurePaint& P, int X, int Y)
{
    if ((!P.Complete || P.EditMode) && !F.Locked) DrawFigureHandle(*P.Canvas, P.ChartRect, X, Y);
}

} // namespace

// Points 1 to 3 are required, otherwise the layout comes back with its defaults. The rectangle is
// as wide as the source: points at 100 and 140 with point 3 at 200 give w = 40 and a rectangle
// from 160 to 200.
TPriceSliceLayout PriceSliceLayout(const TPrimitive& F, const TFigurePaint& P)
{
    TPriceSliceLayout l;
    if (IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max) || IsEmptyValue(F.price_grid)) return l;
    const TRect& r = P.ChartRect;
    const double w = std::fabs(F.t_max - F.t_min);
    const int x3 = P.px(F.t_grid), y3 = P.py(F.price_grid);
    const int xs = P.px(F.t_grid - w);
    // Without point 4 the copy fills the upper half of the chart, whatever the height of point 3.
    l.Target = {xs, r.Top, x3, (r.Top + r.Bottom) / 2};
    l.WithPoint4 = !IsEmptyValue(F.price_grid1);
    if (l.WithPoint4) {
        const int y4 = P.py(F.price_grid1);
        // Points 3 and 4 may be placed in either vertical order.
        l.Target = {xs, std::min(y3, y4), x3, std::max(y3, y4)};
    }
    // Added to a time on the chart, Shift gives the source's time. With the source ending at 140
    // and point 3 at 200 it is -60, so 200 is labelled as 140. A bar axis adds one position.
    l.Shift = std::max(F.t_min, F.t_max) - F.t_grid + (F.TimeBar == 1 ? 1 : 0);
    l.Valid = true;
    return l;
}

// Points are handled in the order they are placed, and the first missing price ends the drawing.
// That keeps the handles already set visible while the rest is still to come.
void DrawPriceSliceFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1 || !F.Series || IsEmptyValue(F.price_min)) return;
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    c.pen.Style = platform::PenStyle::Solid;
    Handle(F, P, P.px(F.t_min), P.py(F.price_min));
    if (IsEmptyValue(F.price_max)) return;
    Handle(F, P, P.px(F.t_max), P.py(F.price_max));
    if (IsEmptyValue(F.price_grid)) return;
    Handle(F, P, P.px(F.t_grid), P.py(F.price_grid));
    const TPriceSliceLayout l = PriceSliceLayout(F, P);
    if (l.WithPoint4) Handle(F, P, P.px(F.t_grid1), P.py(F.price_grid1));

    TTime_Set& s = *F.Series;
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    // The ranges and the clip set here are undone at the very end. Nothing between returns from
    // the function, and an added exit would have to undo both.
    s.SaveRanges();
    const auto colour = static_cast<platform::TColor>(F.Pitchfork_Angle_Style.Color);
    const int width = F.Pitchfork_Angle_Style.Thickness;
    const double w = std::fabs(F.t_max - F.t_min);
    const double a = std::min(F.t_min, F.t_max), b = std::max(F.t_min, F.t_max);
    if (F.TimeBar == 0) {
        // The range is worked out right before each curve is painted, so the copy and the actual
        // prices are each scaled to their own highs and lows within the same rectangle.
        s.CalcRangesInPeriod(false, a, b, NoTimeLimit);
        PaintSlotLine(s, c, l.Target, 3, colour, colour, SlotPolyline, a, b, 0, width, NoTimeLimit);
        if (!l.WithPoint4) {
            s.CalcRangesInPeriod(false, F.t_grid - w, F.t_grid, NoTimeLimit);
            PaintSlotLine(s, c, l.Target, 3, Silver, Silver, SlotPolyline, F.t_grid - w, F.t_grid, 0, 1,
                          NoTimeLimit);
        }
    } else {
        // Positions start at 1 and end at the list's last index. The lower bound of 1 keeps the
        // limits of std::clamp in order when the list is empty or has one entry.
        const int last = std::max(1, s.BarTimes.Count() - 1);
        const double d = s.BarPeriod / 1000;
        const auto positions = [&](double From, double To) {
            // Both ends are moved outwards by d before rounding, which settles positions halfway
            // between bars: with d = 0.001, 4.5 becomes 4 on the left and 7.5 becomes 8 on the
            // right.
            int j1 = std::clamp(RoundEven(From - d), 1, last), j2 = std::clamp(RoundEven(To + d), 1, last);
            if (j1 > j2) std::swap(j1, j2);
            return std::pair{j1, j2};
        };
        const auto paint = [&](std::pair<int, int> J, platform::TColor Colour, int Width) {
            // The range calculation takes moments while the painting takes list positions, so the
            // pair is looked up in BarTimes here.
            s.CalcRangesInPeriod(false, s.BarTimes.GetItem(J.first), s.BarTimes.GetItem(J.second),
                                 NoTimeLimit);
            PaintSlotByIndex(s, c, l.Target, 3, Colour, Colour, SlotPolyline, J.first, J.second, 0, Width,
                             NoTimeLimit);
        };
        paint(positions(a, b), colour, width);
        if (!l.WithPoint4)
            paint(positions(std::min(F.t_grid - w, F.t_grid), std::max(F.t_grid - w, F.t_grid)), Silver, 1);
    }
    if (F.Chart_View_Scale && P.BandRect.Bottom > P.BandRect.Top) {
        const TRect& band = P.BandRect;
        // The shifted scale stands directly above the chart's own band at three quarters of its
        // height: a band from 100 to 120 gets a scale from 85 to 100.
        const int height = RoundEven(0.75 * (band.Bottom - band.Top));
        TRect scale{band.Left, band.Top - height, band.Right, band.Top};
        const TChartLook look = ProgramChartLook();
        if (F.TimeBar == 0) {
            DrawTimeScale(s, c, scale, P.TimeFrom + l.Shift, P.TimeTo + l.Shift, nullptr, {}, look);
        } else {
            const int last = std::max(1, s.BarTimes.Count() - 1);
            int i1 = RoundEven(P.TimeFrom + l.Shift), i2 = RoundEven(P.TimeTo + l.Shift);
            // A shifted end beyond the list is replaced by its last position, one before it by 1; the
            // band then ends at that position's column on the shifted scale.
            const double perColumn = (P.TimeTo - P.TimeFrom) / std::max(1, scale.Right - scale.Left);
            // With 100 positions across 200 pixels perColumn is 0.5. If the list ends at 500 and
            // i2 is 510, the right edge moves in by 10 / 0.5 = 20 pixels. The left side works
            // alike: i1 = -3 moves that edge in by 4 / 0.5 = 8.
            if (i2 > last) {
                if (perColumn > 0) scale.Right -= static_cast<int>(std::floor((i2 - last) / perColumn));
                i2 = last;
            }
            if (i1 < 1) {
                if (perColumn > 0) scale.Left += static_cast<int>(std::floor((1 - i1) / perColumn));
                i1 = 1;
            }
            // When the shifted range lies wholly outside the list, or too little width is left,
            // the scale is omitted and just its top line is drawn.
            if (i2 > i1 && scale.Right > scale.Left) DrawTimeScaleForBars(s, c, scale, i1, i2, nullptr, look);
        }
        c.pen.Color = colour;
        c.pen.Style = platform::PenStyle::Solid;
        c.pen.Width = 1;
        c.MoveTo(scale.Left, scale.Top);
        c.LineTo(scale.Right, scale.Top);
    }
    s.RestoreRanges();
    c.ClearClipRect();
}

} // namespace qv
