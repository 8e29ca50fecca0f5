#pragma once
// What the two ephemeris diagrams share: the colour of a body's curve, the wrap test of a folded
// curve, the row of a moment, and the pen that draws a curve of many rows with the segments that stay
// on one pixel of the time axis joined into one stroke (the same pixels as drawing them one by one, at
// a cost that follows the pixels rather than the rows).
#include "models/ephemeris/ephem/ephemeris_series.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>

namespace qv {

// Slots 0..9 their own colours, the North Node Mercury's, the Eclipse Mars's, every other slot s entry
// s mod 6 of red, blue, purple, lime, green and black.
platform::TColor EphemerisBodyColour(int Slot);

// Two folded values at least this far apart are a wrap of the curve: 25 degrees, or half the module
// when that is less (with a module under 50 degrees a wrap would otherwise be drawn as a stroke).
double EphemerisWrapLimit(double Module);
// A and B reduced modulo the module lie a wrap apart.
bool EphemerisWraps(double A, double B, double Module);

// The row 1..N - 1 whose step holds moment T: trunc((T - T1) / (T2 - T1) (N - 1)) + 1, so that the
// read-out interpolates between that row and the next; 0 when T lies outside T1..T2 (T2 itself
// included gives N, which has no next row to interpolate with).
int EphemerisRowOfMoment(const TEphemerisSeries& Series, double T);

// The symbol font of the diagrams' glyphs.
inline constexpr const char* EphemerisGlyphFont = "OrvuFont";

class TEphemerisCurvePen
{
public:
    // TimeAlongY: the rows run down the diagram (the vertical diagram), else to the right.
    TEphemerisCurvePen(platform::Canvas& Canvas, bool TimeAlongY) : canvas_(Canvas), timeAlongY_(TimeAlongY)
    {
    }
    ~TEphemerisCurvePen() { Flush(); }
    TEphemerisCurvePen(const TEphemerisCurvePen&) = delete;
    TEphemerisCurvePen& operator=(const TEphemerisCurvePen&) = delete;

    // The segment from (X1, Y1) to (X2, Y2) in the canvas's pen.
    void Segment(int X1, int Y1, int X2, int Y2);
    // Draws the stroke held back; due before the pen changes.
    void Flush();

private:
    platform::Canvas& canvas_;
    bool timeAlongY_;
    bool pending_ = false;
    int at_ = 0, lo_ = 0, hi_ = 0; // the stroke's pixel row and its first and last pixel
};

} // namespace qv
