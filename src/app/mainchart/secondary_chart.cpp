/*
 * Holds the visible span of a second price history as two moments and paints that span as a line
 * with a time axis and a price scale. The buttons go through Step, which moves the ends by a share
 * of the current width, while DragTo and BandZoom turn pixel columns into moments. Painting leaves
 * the view unchanged, and it draws the line before the scale because the scale reads the ranges of
 * the same history after the line's range calculation.
 */
#include "app/mainchart/secondary_chart.hpp"

#include "core/drawing/price_scale.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace qv {

namespace {

constexpr double ButtonStep = 0.06;
constexpr int MinBandPixels = 5;
constexpr int CloseSlot = 3;
constexpr platform::TColor EmptyChartColor = platform::RGBColor(192, 192, 192);

TRect Hundredths(const TRect& Client, int L, int T, int R, int B)
{
    TRect out;
    MapRect(TRect{1, 1, 100, 100}, TRect{L, T, R, B}, Client, out);
    return out;
}

} // namespace

double TSecondaryView::MomentAt(int Left, int Right, int X) const
{
    return static_cast<double>(LinearInterp(ViewLeft, ViewRight, Left, Right, X));
}

void TSecondaryView::Maximise()
{
    ViewLeft = SeriesFirst;
    ViewRight = SeriesLast;
}

// DLeft and DRight are shares of the current width, and each end is clamped on its own. With a
// view of 100..200 in a series of 95..300, Expand asks for 94..206 and gets 95..206. A shift that
// passes an end of the series therefore shortens the view.
void TSecondaryView::Step(double DLeft, double DRight)
{
    const double w = ViewRight - ViewLeft;
    double left = ViewLeft + DLeft * w, right = ViewRight + DRight * w;
    if (left == SeriesFirst || right == SeriesLast) return;
    left = std::max(left, SeriesFirst);
    right = std::min(right, SeriesLast);
    ViewLeft = left;
    ViewRight = right;
}

void TSecondaryView::Expand()
{
    Step(-ButtonStep, ButtonStep);
}

void TSecondaryView::Narrow()
{
    Step(ButtonStep, -ButtonStep);
}

void TSecondaryView::ShiftRight()
{
    Step(ButtonStep, ButtonStep);
}

void TSecondaryView::ShiftLeft()
{
    Step(-ButtonStep, -ButtonStep);
}

bool TSecondaryView::DragTo(int Left, int Right, int X, double PressMoment, double PressWidth)
{
    if (Right == Left) return false;
    // Both ends are solved so that PressMoment falls on column X: for an area 0..100, X 25, moment
    // 500 and width 40 the view becomes 490..530.
    const double left = PressMoment - static_cast<double>(X - Left) * PressWidth / (Right - Left);
    const double right = PressMoment + static_cast<double>(Right - X) * PressWidth / (Right - Left);
    // The negated form also refuses ends that are not numbers.
    if (!(left >= SeriesFirst && right <= SeriesLast)) return false;
    ViewLeft = left;
    ViewRight = right;
    return true;
}

bool TSecondaryView::BandZoom(int Left, int Right, int X1, int X2)
{
    double t1 = MomentAt(Left, Right, X1), t2 = MomentAt(Left, Right, X2);
    // A band pulled from right to left gives the same view as one pulled from left to right.
    if (t1 > t2) std::swap(t1, t2);
    if (std::abs(X2 - X1) < MinBandPixels) return false;
    ViewLeft = t1;
    ViewRight = t2;
    return true;
}

TRect SecondaryLineRect(const TRect& Client)
{
    return Hundredths(Client, 15, 2, 99, 80);
}

TRect SecondaryTimeRect(const TRect& Client)
{
    return Hundredths(Client, 15, 80, 99, 100);
}

TRect SecondaryScaleRect(const TRect& Client)
{
    return Hundredths(Client, 0, 2, 15, 80);
}

void DrawSecondaryLine(platform::Canvas& Canvas, const TRect& R, TTime_Set& History, double T1, double T2,
                       platform::TColor Color)
{
    History.CalcRangesInPeriod(true, T1, T2, 10000.0);
    TSlotTable<std::int32_t> colors;
    colors.fill(static_cast<std::int32_t>(Color));
    TByteSet close;
    close.set(CloseSlot);
    PaintSlots(History, Canvas, R, close, colors, colors, SlotPolyline, T1, T2, 0, 10000.0);
}

void PaintSecondaryChart(platform::Canvas& Canvas, const TRect& Client, TTime_Set& History, bool Loaded,
                         const TSecondaryView& View, platform::TColor Color)
{
    Canvas.brush.Color = Loaded ? platform::clWhite : EmptyChartColor;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    if (!Loaded) return;
    DrawTimeScale(History, Canvas, SecondaryTimeRect(Client), View.ViewLeft, View.ViewRight, nullptr, {},
                  ProgramChartLook());
    DrawSecondaryLine(Canvas, SecondaryLineRect(Client), History, View.ViewLeft, View.ViewRight, Color);
    const double lo = History.VisibleMin[CloseSlot], hi = History.VisibleMax[CloseSlot];
    // A flat or missing line has no height to divide into prices, so the scale is left out.
    if (hi > lo) {
        // A failure here costs only the scale; the background, time axis and line are already
        // painted.
        try {
            Canvas.pen.Color = platform::clBlack;
            // A column left of the chart: its axis at its right edge.
            DrawPriceScale(Canvas, SecondaryScaleRect(Client), 1, lo, hi, "");
        } catch (const std::exception&) {
        }
    }
}

} // namespace qv
