#pragma once
// The pictures of the composite window's current term: the cycle diagram (the term distribution over
// the term's astronomical value with its header, landmarks, zone curves, chart cursor and the
// active- and predictable-zone strips) and the time line (the term curve over the visible bars with
// the LBC tints, the verifying zone, the trade marks, the price and the target). Both draw onto any
// canvas and rectangle from a read-only view of the window's calculation and of its controls, so the
// same picture serves the window, the picture files, the clipboard, the printer and the reports.
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>
#include <vector>

namespace qv {

class TCompositeCalculation;
class TCurveBlocks;
class TDistribution;
class TDArray;
class TFindDynamic;
class TOrvuDoubleList;
class TPredictorProfile;
struct TLevelMark;

// What the painters read: the calculation's results, the series and the LBC, and the state of the
// window's controls that decide what is shown. Nothing here is written by the painters.
struct CompositePaintView
{
    const TCompositeCalculation* Calc = nullptr;
    const TFindDynamic* Series = nullptr;
    const TPredictorProfile* Profile = nullptr; // the LBC and the verifying zone; none: no LBC
    const TLevelMark* Mark = nullptr;           // the global level mark; none: no cursor

    // --- the cycle diagram ---
    int CoordinateItem = 0;   // ComboBox5
    int HarmonicItem = 0;     // ComboBox6
    bool Midpoint = false;    // SpeedButton16 down
    bool ZonesUsed = true;    // CheckBox9 "Use" ticked and enabled
    int ZoneCount = 0;        // the zone intervals of the current settings
    int ActiveZoneKind = 0;   // ComboBox7: 0 "None", 1 "Turning Points", 2 "Strong Up/Down", 3 "Fundamentals"
    bool ColoredStyle = true; // CheckBox3
    bool ViewSummary = true;  // CheckBox8
    bool AnnualDataScale = false;   // CheckBox16
    bool NatalPositions = false;    // CheckBox15
    bool Dates = false;             // CheckBox1
    bool RandomTest = false;        // CheckBox5
    bool Points = false;            // CheckBox10
    bool ActiveZoneCharts = false;  // CheckBox11 "AZ"
    double CriticalChiSquare = 2.5; // NumInp2
    int MemoryMode = 0;             // ComboBox11: 0 "Use All Points", 1 "Depending on Period"
    int Algorithm = 1;              // ComboBox8 (2: "Index Itself")
    std::string TargetCaption;      // the target indicator's caption
    double ZigzagPercent = 5;       // the program-wide zigzag percentage
    double MinChanges = 2;          // NumInp7
    int ActiveZoneMarkCount = 0;

    // --- the time line ---
    int ViewFirstBar = 1, ViewLastBar = 0;
    double ViewFirstT = EmptyValue, ViewLastT = EmptyValue;
    const TCurveBlocks* TermBlocks = nullptr;   // the term curve's summaries (built for TermCurve)
    const TCurveBlocks* TargetBlocks = nullptr; // the target's (built for TargetSeries)
    const TDArray* TradeSignals = nullptr;      // -1 buy, +1 sell, 0 none per bar
    int TradeFirstBar = 1, TradeLastBar = 0;
    bool BuySell = false;   // CheckBox4
    bool DrawIndex = false; // CheckBox7
    bool DrawTarget = true; // CheckBox6
    int LineWidth = 1;      // LineWidths entry 0
    platform::TColor IndexColor = platform::clRed;
    platform::TColor TargetColor = platform::clBlue;
};

// What a paint of the cycle diagram worked out, for the window's read-outs and for checks.
struct CompositeDiagramLayout
{
    bool Drawn = false;
    std::string Title;
    double DisplayHarmonic = 1;
    bool FewCycles = false;
    int DiagramTopPercent = 0, DiagramBottomPercent = 100;
    TRect WorkRect, PlotRect, AxisRect;
    TRect ActiveStrip, PredictableStrip; // empty when not shown
    TRect ZoneIcon;                      // the active-zone kind's picture; empty when not shown
    std::string ZoneSetting;             // the marking's setting under the strip ("Zigzag  5.0%", ...)
    std::vector<int> MarkerX;            // the angle markers' pixels, in their drawing order
    int CursorX = -1;                    // the chart cursor's line; -1 when none
    int DateLines = 0;                   // zone interval date lines written
};

// The name of a coordinate in a term's title ("Geo", "R Asc", "Helio", " Geo Latitude", ...; empty for
// codes without one).
const char* CoordinateCaption(int Code);
// The harmonic the diagram shows for a harmonic list index (0 becomes 1).
double DisplayHarmonicOfItem(int HarmonicItem);
// The title of the term: bodies, combination, coordinate and harmonic (steps of the header).
std::string CompositeTermTitle(int Body1, int Body2, bool Midpoint, int Code, double DisplayHarmonic);

// The cycles of the term between the first training bar and the LBC; 1e10 without a period.
double MemoryCycleCount(const CompositePaintView& View);
// The position of a body in the current coordinate from chart 0 of the program's charts, reduced to
// the harmonic's circle; 1e10 for a pair, for "Sidereal" and without a value.
double NatalPositionOfBody(const CompositePaintView& View, int Body);

// One labelled vertical marker: a dash-dot line from the plot bottom up to the caption, the caption
// in the symbol font at Size points centred on X with its top CaptionTop pixels below the plot's top
// (-3: above it).
void DrawAngleMarker(platform::Canvas& Canvas, int X, const TRect& PlotRect, platform::TColor Color,
                     const std::string& Caption, bool Bold, int Size = 10, int CaptionTop = -3);
// A zone profile (the bars of Marks against the critical value) painted on white into Half and laid
// over the canvas with AND, so that what lies under the profile's white shows through.
void PaintZoneProfileAnd(platform::Canvas& Canvas, const TRect& Half, const TDistribution& Marks,
                         double Critical);
// One half of a zone strip: its caption and colour, the values of its marks and their distribution.
struct ZoneStripHalf
{
    const char* Caption;
    platform::TColor Colour;
    const TOrvuDoubleList& Values;
    const TDistribution& Marks;
};
// The two halves of a zone strip about its middle row Mid: each caption left of the strip in its
// half's colour, a tick at every mark (values from [Lo, Hi] mapped onto [XLeft, XRight]) when Points
// and each half's zone profile against CriticalChiSquare when Profiles.
void PaintZoneStripHalves(platform::Canvas& Canvas, const TRect& Strip, int Mid, const ZoneStripHalf& Upper,
                          const ZoneStripHalf& Lower, bool Points, bool Profiles, double CriticalChiSquare,
                          int XLeft, int XRight, double Lo, double Hi);

// The picture of an active-zone kind beside a zone strip's middle, in a 16 x 16 cell whose top left
// is (X, Y): a zigzag for turning points, an up and a down arrow for the other kinds (strong moves,
// fundamentals). Gives the cell.
TRect DrawZoneKindIcon(platform::Canvas& Canvas, int X, int Y, bool TurningPoints);

// The date Text of a cursor line at X in small italics at the foot of the work area (Bottom): right
// of the line in the plot's left half, left of it past the middle.
void PaintCursorDate(platform::Canvas& Canvas, const TRect& Plot, int Bottom, int X, const std::string& Text);

CompositeDiagramLayout PaintCompositeDiagram(platform::Canvas& Canvas, const TRect& Rect,
                                             const CompositePaintView& View, bool FillBackground,
                                             bool ShowActiveZones, bool NoHeader);

// The bar under pixel X of a time line drawn over Rect (rounded to the nearest bar), and the moment.
int TimeLineBarAt(const CompositePaintView& View, const TRect& Rect, int X);
double TimeLineMomentAt(const CompositePaintView& View, const TRect& Rect, int X);

// The training tint left of the LBC's pixel and the forecast tint right of it (all of Rect in one tint
// when the LBC lies outside FirstT..LastT), then the verifying zone; nothing without an LBC.
void PaintLBCZones(platform::Canvas& Canvas, const TRect& Rect, const TPredictorProfile* Profile,
                   double FirstT, double LastT);
// The buy (signal below 0: a green triangle above the point) and sell (a red one below it) marks of
// bars A..B on Values drawn over First..Last into Curve on the scale Min..Max.
void DrawTradeMarks(platform::Canvas& Canvas, const TRect& Curve, const TDArray& Signals,
                    const TDArray& Values, int A, int B, int First, int Last, double Min, double Max);

void PaintCompositeTimeLine(platform::Canvas& Canvas, const TRect& Rect, const CompositePaintView& View,
                            bool WithLBCZones);
// The visible window's place in the whole bar range (the strip under the diagram).
void PaintVisibleWindowBand(platform::Canvas& Canvas, const TRect& Rect, const CompositePaintView& View);

} // namespace qv
