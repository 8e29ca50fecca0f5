#pragma once
// The horizontal ephemeris diagram: time running to the right over a window of rows, the quantity
// folded into a harmonic module upwards; the price bars of a linked history behind the curves, the
// natal points as lines, glyphs at the curves' beginnings, at the natal lines and where the curves
// wrap, and the contacts of the search as markers. Also the window's zoom, scroll and drag arithmetic,
// the read-out of the markers under the mouse, and the title of its pictures. One routine paints the
// screen and the pictures or printouts.
#include "core/geometry/rect.hpp"
#include "models/ephemeris/ephem/ephemeris_aspects.hpp"
#include "models/ephemeris/ephem/ephemeris_curves.hpp"
#include "models/ephemeris/ephem/ephemeris_series.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class TTime_Set;

// Entries of each wrap list; a full list shows no wrap glyphs.
inline constexpr int EphemerisWrapListSize = 40;
// The least number of rows the window shows.
inline constexpr int EphemerisMinWindowRows = 5;
// Sides of a picture, in pixels.
inline constexpr int EphemerisPictureMaxSide = 2000;

struct THorizontalDiagramLayout
{
    TRect LeftColumn, RightColumn, Plot, TimeStrip;
};
THorizontalDiagramLayout HorizontalDiagramLayout(const TRect& Rect);

struct THorizontalDiagramView
{
    int From = 1, To = 0; // the visible rows
    double Module = 360;  // "Module"
    int PenWidth = 1;     // "Width"
    bool Natal = true;    // "Natal": the natal lines
    bool Price = true;    // "Price": the history's bars (only with History)
    bool Aspects = false; // "Aspects": the aspect glyphs over the markers
    int TransitReference = EphemerisNoReference;
    int NatalReference = EphemerisNoReference;
    TTime_Set* History = nullptr; // the linked price history, may be null
    bool Screen = false;          // the screen: the markers' X and Y are written
};

struct THorizontalDiagramPaint
{
    TRect Plot;
    int Radius = 3; // the markers' radius
    int BottomWraps = 0, TopWraps = 0;
    bool WrapGlyphs = false; // the wrap glyphs were written (neither list full)
    int WrapGlyphCount = 0;
    std::array<int, EphemerisSlotCount> NatalY{}; // the natal lines' y, -1 where none is drawn
    int Markers = 0;
};

// The curves of one series over one window of rows in one rectangle and module, kept between paints:
// their strokes, their wraps and the value range, worked out from the rows once and drawn from here
// while the key holds. Whoever replaces or changes the series calls Invalidate.
struct THorizontalDiagramCurves
{
    struct Wrap
    {
        int X, Slot;
    };
    // A contact's marker as drawn: a marker like one drawn before on the same pixel is left out.
    struct Marker
    {
        int X, Y;
        std::uint8_t Kind, Aspect;
    };
    TEphemerisCurvesKey Key;
    bool Valid = false;
    std::vector<TEphemerisStroke> Strokes;
    std::vector<Wrap> BottomWraps, TopWraps;
    double Lo = 0, Hi = 360;
    // The markers of one list of contacts, valid with the curves, and every contact's X and Y.
    const TEphemAspInfo* MarkersOf = nullptr;
    std::size_t MarkerContacts = 0;
    bool MarkersWithAspects = false, MarkersValid = false;
    std::vector<Marker> Markers;
    std::vector<std::pair<int, int>> ContactXY;
    int Parts = 0; // the parts the curves are worked out in (0: as many as there are threads)

    void Invalidate()
    {
        Valid = MarkersValid = false;
        Strokes.clear();
        BottomWraps.clear();
        TopWraps.clear();
        Markers.clear();
        ContactXY.clear();
    }
};

// Fills Rect white and, for a series, draws the diagram into it (Aspects' X and Y written on screen).
// Curves: the curves kept from an earlier paint, refreshed when their key no longer holds (null: worked
// out for this paint alone); the pixels are the same either way.
THorizontalDiagramPaint PaintHorizontalDiagram(platform::Canvas& Canvas, const TRect& Rect,
                                               const TEphemerisSeries& Series,
                                               const THorizontalDiagramView& View,
                                               std::vector<TEphemAspInfo>& Aspects,
                                               THorizontalDiagramCurves* Curves = nullptr);

// The markers' radius: 2 with "Aspects", else 2 when Count (To - From) / N exceeds 250, else 3.
int EphemerisMarkerRadius(bool Aspects, std::size_t Count, int From, int To, int N);

// The five zoom buttons, in the order of the panel.
enum class EphemerisZoom { Reset, Out, In, Later, Earlier };
// The window after a button; false (From, To unchanged) when it would show fewer than 5 rows.
bool ZoomEphemerisWindow(EphemerisZoom Button, int N, int& From, int& To);
// Which buttons are enabled (same order as EphemerisZoom).
std::array<bool, 5> EphemerisZoomButtons(bool Computed, int N, int From, int To);
// A drag from X1 to X2 across Plot (either way): the rows under both, in order; false (nothing
// changed) when they are fewer than 5 rows apart.
bool DragEphemerisWindow(const TRect& Plot, int N, int X1, int X2, int& From, int& To);

// The markers within Radius of (X, Y): each contact's text, two blanks and the date of its row.
std::vector<std::string> EphemerisHoverTexts(const TEphemerisSeries& Series,
                                             const std::vector<TEphemAspInfo>& Aspects, int X, int Y,
                                             int Radius, int TransitReference, int NatalReference);

// A picture's side held to 1..2000 pixels.
int EphemerisPictureSide(int Pixels);
// The title over a picture or printout: size 11 in FontName, its height at most a twentieth of
// Rect's, one point smaller at a time (down to 1) until it is no wider than three quarters of Rect;
// written at Left + (width - title width) / 20 at the top; Rect's top moves down by its height.
// Answers the size used.
int PaintEphemerisPictureTitle(platform::Canvas& Canvas, TRect& Rect, const std::string& Title,
                               const std::string& FontName);

} // namespace qv
