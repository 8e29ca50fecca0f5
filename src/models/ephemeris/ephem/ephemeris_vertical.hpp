#pragma once
// The vertical ephemeris diagram: time running down, the quantity across; one curve per body, the
// dates on the left, the degree or value scale on top, grids, glyphs along the curves taking turns,
// and a cursor band at a chosen moment with the natal points and the ones a transit touches. Also its
// legend, its read-out under the mouse and the cursor's steps. Painting reads the stored rows only.
#include "core/geometry/rect.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/trade_time.hpp"
#include "models/ephemeris/ephem/ephemeris_curves.hpp"
#include "models/ephemeris/ephem/ephemeris_series.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>
#include <vector>

namespace qv {

// The cursor moment's "none".
inline constexpr double EphemerisNoCursor = 1e10;
inline constexpr int EphemerisTouchedTextLength = 72;
inline constexpr int EphemerisReadoutLength = 200;

struct TVerticalDiagramOptions
{
    bool Natal = true;           // the cursor band
    bool Planets = true;         // glyphs along the curves
    bool VerticalGrids = true;   // "Verical Grids"
    bool HorizontalGrids = true; // "Horiz. Grids"
    int PenWidth = 1;            // "W"
};

// The date column, the plot and the scale strip above the plot.
struct TVerticalDiagramLayout
{
    TRect DateColumn, Plot, ScaleStrip;
};
TVerticalDiagramLayout VerticalDiagramLayout(const TRect& Client);

// The paint box's size in the scroll box: the scroll box itself with "Stretch", else 24 pixels
// narrower than it and Proportions times as high as wide.
void VerticalDiagramBoxSize(bool Stretch, int Proportions, int ScrollWidth, int ScrollHeight, int& Width,
                            int& Height);

struct TVerticalDiagramPaint
{
    std::string Touched;    // the touched-points text (transit glyph "TR-" natal glyph "NAT;" ...)
    std::vector<int> Ticks; // the x of the scale's ticks
    int CursorY = -1;       // the band's upper edge, -1 without band
    int GlyphPeriod = 0;    // c x s, 0 without glyphs
    int GlyphCount = 0;     // glyphs written along the curves
};

// The curves of one series in one paint box, kept between paints: their strokes, the glyphs along them
// and the value range, worked out from every row once and drawn from here while the key holds (a
// repaint then costs what the pixels cost, whatever the number of rows). Whoever replaces or changes
// the series calls Invalidate.
struct TVerticalDiagramCurves
{
    struct Glyph
    {
        int Slot, X, Y;
        bool operator==(const Glyph&) const = default;
    };
    TEphemerisCurvesKey Key;
    bool Valid = false;
    std::vector<TEphemerisStroke> Strokes;
    std::vector<Glyph> Glyphs; // every glyph place; drawn with "Planets"
    double Min = 0, Max = 360;
    int Parts = 0; // the parts the curves are worked out in (0: as many as there are threads)

    void Invalidate()
    {
        Valid = false;
        Strokes.clear();
        Glyphs.clear();
    }
};

// Fills Client white and, for a series, draws the diagram. Cursor: the band's moment (EphemerisNoCursor:
// none); TradeTime: the linked history's (may be null); ReadoutDate: written over the band's left end.
// Curves: the curves kept from an earlier paint of the series, refreshed when its key no longer holds
// (null: worked out for this paint alone); the pixels are the same either way.
TVerticalDiagramPaint PaintVerticalDiagram(platform::Canvas& Canvas, const TRect& Client,
                                           const TEphemerisSeries& Series,
                                           const TVerticalDiagramOptions& Options, double Cursor,
                                           const TTradeTime* TradeTime, const std::string& ReadoutDate,
                                           TVerticalDiagramCurves* Curves = nullptr);

// The legend strip: white, then each body with a value in row 1 its glyph at x = 5 + 20 x its index
// among those bodies, y = 3 (nothing more without a series).
void PaintVerticalLegend(platform::Canvas& Canvas, const TRect& Rect, const TEphemerisSeries& Series);

// The read-out at moment T (the mouse's row of the plot): the moment's row and the bodies' values
// interpolated between it and the next row. Valid false (texts empty) outside the rows.
struct TVerticalReadout
{
    bool Valid = false;
    int Row = 0;
    std::string Date;  // FormatDateTimeText 1 with the weekday, in the origin's zone
    std::string Panel; // Date, two blanks and the origin's zone text
    std::string Label; // glyph and value of each body, two blanks after each
};
TVerticalReadout VerticalReadout(const TEphemerisSeries& Series, const DateTimePlaceRecord& Origin, double T);
// The moment under pixel row Y of the plot.
double VerticalMomentAt(const TEphemerisSeries& Series, const TRect& Plot, int Y);

// The spin button: Up one step earlier, else one step later; an empty cursor starts from T2 + step
// (up) or T1 - step (down), so that the first press lands on T2 or T1. A moment outside T1..T2
// becomes EphemerisNoCursor.
double StepEphemerisCursor(const TEphemerisSeries& Series, double Cursor, bool Up);

} // namespace qv
