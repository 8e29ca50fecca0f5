#pragma once
// What the two ephemeris diagrams share: the colour of a body's curve, the wrap test of a folded
// curve, the row of a moment, and the pen that draws a curve of many rows with the segments that stay
// on one pixel of the time axis joined into one stroke (the same pixels as drawing them one by one, at
// a cost that follows the pixels rather than the rows).
#include "core/geometry/angles.hpp"
#include "core/geometry/rect.hpp"
#include "models/ephemeris/ephem/ephemeris_series.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// Slots 0..9 their own colours, the North Node Mercury's, the Eclipse Mars's, every other slot s entry
// s mod 6 of red, blue, purple, lime, green and black.
platform::TColor EphemerisBodyColour(int Slot);

// Two folded values at least this far apart are a wrap of the curve: 25 degrees, or half the module
// when that is less (with a module under 50 degrees a wrap would otherwise be drawn as a stroke).
inline double EphemerisWrapLimit(double Module)
{
    return Module / 2 < 25.0 ? Module / 2 : 25.0;
}
// V reduced into [0, Module) (AngleModPeriod; values already inside are taken as they are).
inline double EphemerisFold(double V, double Module)
{
    return V >= 0 && V < Module ? V : AngleModPeriod(V, Module);
}
// A and B reduced modulo the module lie a wrap apart.
inline bool EphemerisWraps(double A, double B, double Module)
{
    const double d = EphemerisFold(A, Module) - EphemerisFold(B, Module);
    return (d < 0 ? -d : d) >= EphemerisWrapLimit(Module);
}

// The row 1..N - 1 whose step holds moment T: trunc((T - T1) / (T2 - T1) (N - 1)) + 1, so that the
// read-out interpolates between that row and the next; 0 when T lies outside T1..T2 (T2 itself
// included gives N, which has no next row to interpolate with).
int EphemerisRowOfMoment(const TEphemerisSeries& Series, double T);

// The symbol font of the diagrams' glyphs.
inline constexpr const char* EphemerisGlyphFont = "OrvuFont";

// One stroke of a curve as its pen draws it, in the pen's colour.
struct TEphemerisStroke
{
    int X1, Y1, X2, Y2;
    platform::TColor Colour;
    bool operator==(const TEphemerisStroke&) const = default;
};
// Draws the strokes in order, each in its colour with the canvas pen's other settings (the same pixels
// as the pens that recorded them drew).
void DrawEphemerisStrokes(platform::Canvas& Canvas, const std::vector<TEphemerisStroke>& Strokes);

// What the strokes of a diagram's curves were drawn from: the series's rows and the layout (the
// painted rectangle, the rows shown and the module). Curves kept under another key are drawn anew.
struct TEphemerisCurvesKey
{
    const double* Values = nullptr;
    std::size_t Cells = 0;
    int N = 0;
    double T1 = 0, T2 = 0;
    int Harmonic = 0, QuantityIndex = -1;
    bool Unwrapped = false;
    TBodySet Transit;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int From = 0, To = 0;
    double Module = 0;
    bool operator==(const TEphemerisCurvesKey&) const = default;
};
// The key of Series's rows painted into Rect; From, To and Module are the caller's.
TEphemerisCurvesKey EphemerisCurvesKeyOf(const TEphemerisSeries& Series, const TRect& Rect);

class TEphemerisCurvePen
{
public:
    // TimeAlongY: the rows run down the diagram (the vertical diagram), else to the right. Each pen
    // draws in its own colour with the canvas pen's other settings, so that the curves of several
    // bodies can be drawn row by row side by side.
    // Record: the strokes are appended there instead of being drawn.
    TEphemerisCurvePen(platform::Canvas& Canvas, bool TimeAlongY, platform::TColor Colour,
                       std::vector<TEphemerisStroke>* Record = nullptr)
        : canvas_(&Canvas), record_(Record), timeAlongY_(TimeAlongY), colour_(Colour)
    {
    }
    ~TEphemerisCurvePen() { Flush(); }
    TEphemerisCurvePen(TEphemerisCurvePen&& Other) noexcept
        : canvas_(Other.canvas_), record_(Other.record_), timeAlongY_(Other.timeAlongY_),
          colour_(Other.colour_), pending_(Other.pending_), at_(Other.at_), lo_(Other.lo_), hi_(Other.hi_)
    {
        Other.pending_ = false;
    }
    TEphemerisCurvePen(const TEphemerisCurvePen&) = delete;
    TEphemerisCurvePen& operator=(const TEphemerisCurvePen&) = delete;
    TEphemerisCurvePen& operator=(TEphemerisCurvePen&&) = delete;

    // The segment from (X1, Y1) to (X2, Y2). A one-pixel line along the value axis sets its start
    // pixel and the pixels towards its end, the end left out; segments that touch on one pixel row
    // make one stroke.
    void Segment(int X1, int Y1, int X2, int Y2)
    {
        const int a1 = timeAlongY_ ? Y1 : X1, a2 = timeAlongY_ ? Y2 : X2;
        const int v1 = timeAlongY_ ? X1 : Y1, v2 = timeAlongY_ ? X2 : Y2;
        if (a1 != a2) {
            Line(X1, Y1, X2, Y2);
            return;
        }
        if (v1 == v2) return;
        const int lo = v2 > v1 ? v1 : v2 + 1, hi = v2 > v1 ? v2 - 1 : v1;
        if (pending_ && at_ == a1 && lo <= hi_ + 1 && hi >= lo_ - 1) {
            lo_ = lo < lo_ ? lo : lo_;
            hi_ = hi > hi_ ? hi : hi_;
            return;
        }
        Start(a1, lo, hi);
    }
    // Draws the stroke held back.
    void Flush();

private:
    void Line(int X1, int Y1, int X2, int Y2);
    void Start(int At, int Lo, int Hi);

    platform::Canvas* canvas_;
    std::vector<TEphemerisStroke>* record_;
    bool timeAlongY_;
    platform::TColor colour_;
    bool pending_ = false;
    int at_ = 0, lo_ = 0, hi_ = 0; // the stroke's pixel row and its first and last pixel
};

// One body's curve fed with the segments between its rows, by their time pixels and their values on
// the value axis: the segments that stay on one time pixel are kept as their least and greatest value
// and drawn as one stroke between their pixels, so that a curve of many more rows than pixels costs
// little more than one of as many rows as pixels; the segments between time pixels are drawn as they
// are. Map gives a value's pixel.
template <class Map> class TEphemerisCurveRows
{
public:
    TEphemerisCurveRows(platform::Canvas& Canvas, bool TimeAlongY, platform::TColor Colour,
                        const Map& ValuePixel, std::vector<TEphemerisStroke>* Record = nullptr)
        : pen_(Canvas, TimeAlongY, Colour, Record), timeAlongY_(TimeAlongY), map_(&ValuePixel)
    {
    }
    TEphemerisCurveRows(TEphemerisCurveRows&&) noexcept = default;
    ~TEphemerisCurveRows() { Flush(); }

    void Segment(int A1, int A2, double V1, double V2)
    {
        if (A1 == A2) {
            if (!open_ || at_ != A1) {
                Flush();
                open_ = true;
                at_ = A1;
                lo_ = hi_ = V1;
            }
            lo_ = V1 < lo_ ? V1 : lo_, hi_ = V1 > hi_ ? V1 : hi_;
            lo_ = V2 < lo_ ? V2 : lo_, hi_ = V2 > hi_ ? V2 : hi_;
            return;
        }
        Flush();
        const int p1 = (*map_)(V1), p2 = (*map_)(V2);
        if (timeAlongY_)
            pen_.Segment(p1, A1, p2, A2);
        else
            pen_.Segment(A1, p1, A2, p2);
    }
    // A wrap: the stroke so far ends.
    void Flush()
    {
        if (!open_) return;
        open_ = false;
        int p1 = (*map_)(lo_), p2 = (*map_)(hi_);
        if (p1 > p2) std::swap(p1, p2);
        if (p1 == p2) return;
        if (timeAlongY_)
            pen_.Segment(p1, at_, p2 + 1, at_);
        else
            pen_.Segment(at_, p1, at_, p2 + 1);
    }

private:
    TEphemerisCurvePen pen_;
    bool timeAlongY_;
    const Map* map_;
    bool open_ = false;
    int at_ = 0;
    double lo_ = 0, hi_ = 0;
};

} // namespace qv
