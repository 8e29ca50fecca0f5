// The astro series object's drawing helpers: the selected intervals, the bar weights and the time axis.
#include "core/base/delphi_math.hpp"
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/chart/series_time_axis.hpp"

#include <algorithm>

namespace qv {

namespace {

// The column of bar i among n bars across Rect; every bar at Left when there is only one.
int BarColumn(const TRect& Rect, int n, int i)
{
    if (n <= 1) return Rect.Left;
    // The product is taken in double before the division, so the columns spread evenly: with Left
    // 10, Right 110 and n 5, bar 1 lands on 10, bar 3 on 60 and bar 5 on 110.
    return static_cast<int>(Round(static_cast<double>(i - 1) * (Rect.Right - Rect.Left) / (n - 1))) +
           Rect.Left;
}

constexpr platform::TColor BaseLineColor = 0x808000;

} // namespace

void TFindDynamic::DrawIntervals(platform::Canvas& Canvas, const TRect& Rect, std::uint32_t Colour) const
{
    Canvas.brush.Color = Colour;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.pen.Color = Colour;
    const int n = GlobalBarCount;
    for (const TBarInterval& k : Intervals) {
        const int x1 = BarColumn(Rect, n, k.First);
        const int x2 = BarColumn(Rect, n, k.Last);
        // Both ends can share a column when there are more bars than pixels; a rectangle of zero
        // width would show nothing, so such an interval becomes a vertical line.
        if (x1 == x2) {
            Canvas.MoveTo(x1, Rect.Bottom);
            Canvas.LineTo(x1, Rect.Top);
        } else {
            Canvas.FillRect(x1, Rect.Top, x2, Rect.Bottom);
        }
    }
}

void TFindDynamic::DrawBarWeights(platform::Canvas& Canvas, const TRect& Rect, bool Histogram, int Mode) const
{
    if (Bar(0).Weight == -1.0) return;
    const int n = std::min(GlobalBarCount, tableBars_);
    double max = -1e9, min = 1e9;
    for (int i = 1; i <= n; ++i) {
        max = std::max(max, Bar(i).Weight);
        min = std::min(min, Bar(i).Weight);
    }
    // The base joins the range before the test, so that weights all away from the base still show.
    const double base = Mode == 0 ? 1.0 : 0.0;
    max = std::max(max, base);
    min = std::min(min, base);
    // With no bars the seeds give way to the base on both sides, so this test also ends the empty
    // case; past it, y() can divide by min - max.
    if (max == min) return;

    // The largest weight maps to Rect.Top and the smallest to Rect.Bottom: with max 3, min 1 and a
    // height of 100, weight 2 lies 50 below the top.
    auto y = [&](double w) {
        return static_cast<int>(Round((w - max) * (Rect.Bottom - Rect.Top) / (min - max))) + Rect.Top;
    };
    if (Histogram) {
        TGradientBarPainter painter;
        painter.Init(1, n, min, max, base, Rect, &Canvas, 0xFF0000, 0x930000, 255, 150, 6);
        for (int i = 1; i <= n; ++i)
            if (Bar(i).Weight != base) painter.DrawBar(i, 0, Bar(i).Weight, 100);
    } else {
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Solid;
        for (int i = 1; i < n; ++i) {
            const double w1 = Bar(i).Weight, w2 = Bar(i + 1).Weight;
            if (w1 == base && w2 == base) continue;
            // Red or blue needs both ends strictly on one side of the base: a segment from 1.0 to
            // 1.5 with base 1.0 is black.
            Canvas.pen.Color = w1 > base && w2 > base   ? platform::clRed
                               : w1 < base && w2 < base ? platform::clBlue
                                                        : platform::clBlack;
            Canvas.MoveTo(BarColumn(Rect, n, i), y(w1));
            Canvas.LineTo(BarColumn(Rect, n, i + 1), y(w2));
        }
    }
    Canvas.pen.Color = BaseLineColor;
    Canvas.pen.Style = platform::PenStyle::DashDot;
    Canvas.MoveTo(Rect.Left, y(base));
    Canvas.LineTo(Rect.Right, y(base));
    // Puts the pen back to a solid line, so that later drawing on this canvas does not inherit the
    // dash-dot.
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = 1;
}

void TFindDynamic::DrawTimeScale(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2,
                                 const TRect* GridRect) const
{
    // The qualification is needed: a bare DrawTimeScale would name this member, which hides the
    // free function.
    qv::DrawTimeScale(TimeSet, Canvas, Rect, T1, T2, GridRect, {}, ProgramChartLook());
}

} // namespace qv
