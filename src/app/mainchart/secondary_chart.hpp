#pragma once
// The secondary chart's halves without widgets: its view over a second price history (the buttons'
// arithmetic, the drag and the band zoom, never beyond the loaded range by the buttons or by
// dragging), the painting of its chart, and its Close line drawn over another chart's rectangle.
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

namespace qv {

class TTime_Set;

struct TSecondaryView
{
    double SeriesFirst = EmptyValue, SeriesLast = EmptyValue; // the loaded range
    double ViewLeft = 0, ViewRight = 0;

    // The moment at X of a line area from Left to Right.
    double MomentAt(int Left, int Right, int X) const;
    void Maximise();
    // The other buttons: 0.06 of the width outwards, inwards, to the right and to the left. Nothing
    // when a new end is exactly an end of the range; else the ends are limited to the range.
    void Expand();
    void Narrow();
    void ShiftRight();
    void ShiftLeft();
    // A drag from the moment PressMoment (at the press, the view PressWidth wide) to column X;
    // false (the view unchanged) when it would leave the loaded range.
    bool DragTo(int Left, int Right, int X, double PressMoment, double PressWidth);
    // A band from column X1 to X2: the view between their moments when they are 5 or more pixels
    // apart (not limited to the range); false otherwise.
    bool BandZoom(int Left, int Right, int X1, int X2);

private:
    void Step(double DLeft, double DRight);
};

// The parts of the chart box: the line area (15, 2)-(99, 80), the time band (15, 80)-(99, 100) and
// the price-scale column (0, 2)-(15, 80) of a 1..100 frame of Client.
TRect SecondaryLineRect(const TRect& Client);
TRect SecondaryTimeRect(const TRect& Client);
TRect SecondaryScaleRect(const TRect& Client);

// The chart box: silver and nothing more until something is loaded; then white, the time axis, the
// Close line in Color and its price scale left of the line area.
void PaintSecondaryChart(platform::Canvas& Canvas, const TRect& Client, TTime_Set& History, bool Loaded,
                         const TSecondaryView& View, platform::TColor Color);
// The Close line of History over T1..T2 into R, scaled to its own visible range.
void DrawSecondaryLine(platform::Canvas& Canvas, const TRect& R, TTime_Set& History, double T1, double T2,
                       platform::TColor Color);

} // namespace qv
