#pragma once
// The painter of the chart figures: what one call of TPrimitive::Draw hands its families, the shared
// routines of the families, and the geometry of the basic lines, the Fibonacci figures and the Gann
// fans as small routines that return points, segments and texts (the families draw what they give).
//
// Pixels follow the chart's mappings: x = ValueToPixel(left, right, time at left, time at right, t),
// y = ValueToPixel(bottom, top, price at bottom, price at top, p). Lines that a figure extends far
// beyond its points (500 or 501 times a span, rays of steep angles) are computed in doubles and cut
// to the chart's rectangle before they are rounded, so no end point leaves the 32-bit range.
#include "chart/figures/primitive.hpp"
#include "core/geometry/rect.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "platform/canvas/canvas.hpp"

#include <QPoint>
#include <QRect>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {
class TPlanetary_T;
}

namespace qv {

// One call of the painter.
struct TFigurePaint
{
    platform::Canvas* Canvas = nullptr;
    TRect ChartRect{}; // put in order
    TRect BandRect{};
    double PriceLow = 0, PriceHigh = 0;
    double TimeFrom = 0, TimeTo = 0;
    int TimeUnit = 0;
    bool EditMode = false;
    int Pass = 0;
    int LbcBar = 0;
    bool Complete = false;

    int px(double T) const;
    int py(double P) const;
};

struct TSegmentD
{
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// --- shared routines ---
// The angle text style for a value: 3 below 1/6, 1 from 1 up, else 2 (absolute values).
int AngleTextStyle(double X);
// X moved a third of an arc second away from 0 (0 stays).
double NudgeAngleForText(double X);
// An angle as whole turns ("2C", "4C 60°", "5.28 cyc") by the critical-cycle setting.
std::string CycleAngleText(int Style, double V);
// The point at angle theta (C = cos, S = sin) of the ellipse with diameter P1P2 and conjugate
// semi-diameter from the middle of P1P2 to P3, rounded.
std::array<int, 2> FreeEllipsePoint(int X1, int Y1, int X2, int Y2, int X3, int Y3, double C, double S);
// The radius of a spiral after A degrees: function 0 linear, 1 Fibonacci, 2 square (in turns).
double SpiralRadius(int Function, bool Flag, double A);

// The four lines of the placement information box of a figure (line 1 the rate, 2 the screen angle
// of P1P2, 3 the price span, 4 the duration), from the anchor prices and times and their pixels.
std::array<std::string, 4> InformationBoxLines(const TPrimitive& F, int X1, int Y1, int X2, int Y2);

// The segment of a prolongation mode (0 whole line, 1 ray from P1 through P2, 2 from P1 - 500 d to
// P2, 3 the segment, 4 beyond P2, 5 beyond P1), in doubles; none for another mode.
std::optional<TSegmentD> ProlongedSegment(int Mode, double X1, double Y1, double X2, double Y2);
// The part of the segment within the rectangle (edges included), or none; a segment that is not
// finite is none.
std::optional<TSegmentD> ClipSegmentD(const TRect& Rect, const TSegmentD& S);
// The segment cut to the rectangle, rounded and drawn in the style with the text at its end; false
// when nothing of it lies inside.
bool DrawSegmentClipped(platform::Canvas& Canvas, const TRect& Rect, const TLineStyle& Style,
                        const TSegmentD& S, const std::string& Text = {});
// DrawProlongedLine in doubles: ProlongedSegment, then DrawSegmentClipped.
bool DrawProlongedSegment(platform::Canvas& Canvas, const TRect& Rect, const TLineStyle& Style, double X1,
                          double Y1, double X2, double Y2, int Mode);
// The figure's anchor handle (nothing for a locked figure).
void DrawFigureHandle(platform::Canvas& Canvas, const TRect& Rect, int X, int Y, bool ClampY = false);
// The pixels, relative to its start, that the canvas's MoveTo and LineTo set for a line of Dx
// columns and Dy rows in a one-pixel pen of the stored style number, as the canvas draws it once
// into an image of its own (patterned pens start their pattern afresh on every line), and their
// bounds; lines of up to LineMaskReach pixels each way.
constexpr int LineMaskReach = 256;
struct TLineMask
{
    // The same pixels as runs down a column: Length pixels from (X, Y) on.
    struct TRun
    {
        int X = 0, Y = 0, Length = 0;
    };
    std::vector<QPoint> Points;
    std::vector<TRun> Runs;
    QRect Bounds;
};
const TLineMask& LineMask(int Style, int Dx, int Dy);
// The mask's pixels from (X, Y), all of them within the fills' area, in one colour.
void PlotLineMask(const platform::Canvas::PixelFills& Fills, const TLineMask& Mask, int X, int Y,
                  quint32 Pixel);
// One-pixel lines drawn straight into a canvas's pixels, the same pixels as its MoveTo and LineTo
// (each line a mask of LineMask). Line gives false, with nothing drawn, for a line the canvas
// must draw itself: a pen it cannot take (wider, not in the copy mode, style 5), a canvas without
// direct pixels, a line beyond the masks' reach or one whose pixels leave the writable area.
class TLinePlotter
{
public:
    explicit TLinePlotter(platform::Canvas& Canvas);
    bool Line(const TLineStyle& Style, int X1, int Y1, int X2, int Y2);

private:
    platform::Canvas& canvas_;
    platform::Canvas::PixelFills fills_;
    std::map<std::array<int, 3>, const TLineMask*> masks_; // looked up once a plotter
    bool recording_ = false; // the canvas records its calls, the lines kept to be plotted in its replays
};

// Lines of one style: straight into the pixels through a TLinePlotter where it can take them, else
// by the canvas's MoveTo and LineTo with its pen set to the style. Set it up after the clip.
class TStyledLines
{
public:
    TStyledLines(platform::Canvas& Canvas, const TLineStyle& Style);
    void Line(int X1, int Y1, int X2, int Y2);
    // Segments from each point to the next.
    void Polyline(const std::vector<QPoint>& Points);

private:
    platform::Canvas& canvas_;
    TLineStyle style_;
    TLinePlotter plotter_;
};

// --- basic lines ---
// The lines of a channel through P1, P2 and (when Third) P3, before prolongation: the base line, the
// parallel through P3, its mirror, and the additional ratios' lines (with their mirrors), in drawing
// order; only the base line while P3 is not known.
struct TChannelLine
{
    TSegmentD Segment;
    bool Base = false;
};
std::vector<TChannelLine> ChannelLines(int X1, int Y1, int X2, int Y2, bool Third, int X3, int Y3,
                                       bool Mirrored, const std::string& AdditionalRatios);
// The two families of the parallel lines and the grid: the lines through P3 + i D (i = -100..100)
// parallel to P1P2, and with Grid the lines through P2 + i E parallel to P2P3 (none when y2 = y3).
struct TParallelFamilies
{
    std::vector<TSegmentD> First, Second;
};
TParallelFamilies ParallelFamilies(int X1, int Y1, int X2, int Y2, int X3, int Y3, bool Grid);
// The text of a level price in the series' close format ("1234.50" for "%12.2f"), trimmed.
std::string LevelPriceText(const TPrimitive& F, double Price);
// The two steps of LevelPriceText: the figure's price format, and a price in such a format.
std::string LevelPriceFormat(const TPrimitive& F);
std::string FormatLevelPrice(const std::string& Format, double Price);

// --- Fibonacci ---
struct TFibLevel
{
    int Index = 0;    // the ratio record
    double Price = 0; // the level's price
    double Time = 0;  // the level's time
};
// The records taking part, in slot order, with their level prices and times.
std::vector<TFibLevel> FibonacciLevels(const TPrimitive& F);
// The texts of a level's price label and time label (empty: none).
std::string FibPriceLabel(const TPrimitive& F, const TFibRatio& R, double Price, bool Complete);
std::string FibTimeLabel(const TPrimitive& F, const TFibRatio& R, double Time, bool Complete);
// The price labels of the figure's levels shared by the figure's drawings in bands of one picture
// (every band draws them alike): made by the first drawing that needs them (BandLabels, which the
// others wait for; null when not shared); ForgetBandLabels lets each drawing make its own again.
void PrepareBandLabels(TPrimitive& F);
void ForgetBandLabels(TPrimitive& F);
const std::vector<std::string>* BandLabels(TPrimitive& F);
// The bounding corners of a Fibonacci ellipse (x1 - rx, y1 + ry) and (x1 + rx, y1 - ry) of ratio R;
// none when it cannot be computed.
std::optional<std::array<int, 4>> FibEllipseBox(const TFigurePaint& P, const TPrimitive& F, double Ratio);
// The zones of Fib_AZ: first ratio, second ratio and colour.
struct TFibZone
{
    double Ratio1 = 0, Ratio2 = 0;
    std::int32_t Color = 0x00FFFF;
};
std::vector<TFibZone> FibonacciZones(const std::string& List);

// --- Gann fans ---
// The ratio s of a ray word ("1x2" 0.5, "1/2" tan 22.5 degrees, "50%" 0.5, "30*" tan 30 degrees,
// "0.5"); none when it cannot be read.
std::optional<double> GannRatio(const std::string& Word);
// The ratio word of the first item of a ray list that GannRatio cannot read (the drawing skips such
// an item); none when every item reads.
std::optional<std::string> FirstUnreadableGannRatio(const std::string& Lines);
// The rays of the fan in drawing order: each from P1 to its end point E, in the item's colour.
struct TGannRay
{
    double EX = 0, EY = 0;
    std::int32_t Color = 0;
};
std::vector<TGannRay> GannRays(const TPrimitive& F, int X1, int Y1, int X2, int Y2);
// The text of the fan's label at point 1.
std::string GannLabelText(const TPrimitive& F, int X1, int Y1, int X2, int Y2);

// --- grid and "128" ---
// The lines of the grid, each the line through A and B across the chart: the base line 1-2, then
// (when point 3 is set) the base line 1-3, the copies of 1-2 shifted in time by k spans and the
// copies of 1-3 shifted in price by k spans (k = -20..-1, 1..20).
struct TGridLine
{
    QPoint A, B;
    bool Base = false;
};
struct TGridLines
{
    std::vector<TGridLine> Lines;
};
TGridLines GridLines(const TPrimitive& F, const TFigurePaint& P);
// The swing of a "128" figure: "High-Low-High" (point 3 below the middle of points 1 and 2, or a
// point not set), else "Low-High-Low".
bool Is128HighLowHigh(const TPrimitive& F);
// The projections of a "128" figure, one for each factor of Ratio_128 that reads as a number.
struct T128Projection
{
    double Price = 0, Time = 0;
};
std::vector<T128Projection> Projections128(const TPrimitive& F);

// --- pitchfork ---
// One line of a pitchfork: drawn by its prolongation mode (0 both ways, 1 the ray from the first
// point through the second, 3 the segment) in the pitchfork's line style or (Angle) the angle style.
struct TForkLine
{
    TSegmentD Segment;
    int Mode = 3;
    bool Angle = false;
};
// The lines of a complete pitchfork in drawing order (pixels of points 1, 2 and 3).
std::vector<TForkLine> PitchforkLines(const TPrimitive& F, int X1, int Y1, int X2, int Y2, int X3, int Y3);

// --- Gann square ---
// The range of cell numbers -N..N whose cells can reach the chart: From > To when none.
struct TCellRange
{
    int From = 0, To = -1;
};
// The cell numbers i (time) and j (price) whose cells, widened by the reach of the outside circle,
// can touch the chart, within -N..N.
std::pair<TCellRange, TCellRange> GannSquareCells(const TPrimitive& F, const TFigurePaint& P);
// The straight lines of one cell (corners x1, y1, x2, y2) in drawing order: 4 sides (Base), 10
// additional lines, then the overlay lines the figure's switches ask for.
struct TCellLine
{
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Base = false;
};
std::vector<TCellLine> GannCellLines(const TPrimitive& F, int X1, int Y1, int X2, int Y2);
// The bounding boxes (left, top, right, bottom, corners as computed) of the circles of one cell.
std::vector<std::array<int, 4>> GannCellCircles(const TPrimitive& F, int X1, int Y1, int X2, int Y2);

// --- percentage ---
// The label of a move from price A to price B: "12.50%(12.50)"; only "(D)" when the percentage
// cannot be computed.
std::string PercentageLabel(const TPrimitive& F, double A, double B);

// --- text and data marks ---
// The top row of a text mark's text by its alignment: 0 hanging from the anchor's row Y, 1 standing
// on it, 2 centred on it; none for another alignment.
std::optional<int> TextMarkTop(int Alignment, int Y, int TextHeight);
// The moment a data mark at pixel column X marks: its time on a date axis, on a bar axis the moment
// of the column among the visible bars.
double DataMarkMoment(const TPrimitive& F, const TFigurePaint& P, int X);
// The date text of that moment, in the series' own zone with the weekday.
std::string DataMarkText(const TPrimitive& F, const TFigurePaint& P, int X);

// --- geometric figures ---
// The bounding box (left, top, right, bottom as computed) of the ellipse centred on point 1 through
// point 2; none when both anchors lie on one pixel.
std::optional<std::array<int, 4>> GeometricEllipseBox(const TPrimitive& F, const TFigurePaint& P);
// The fourth corner of the free rectangle P1, P2, P3: P1 + (P3 - P2).
QPoint FreeRectangleFourth(int X1, int Y1, int X2, int Y2, int X3, int Y3);
// The rows of the wave (Figure_Kind 5) or the saw (6) at the columns ChartRect.Left..Right: point 1
// a trough (row Y1), point 2 the next crest (row Y2).
std::vector<int> WaveRows(const TPrimitive& F, const TFigurePaint& P, int Y1, int Y2);
// The phase u of column X in degrees: 0 at point 1's time, 180 at point 2's (0 everywhere when the
// two times are equal).
double CyclePhase(const TPrimitive& F, const TFigurePaint& P, int X);
// The row at phase U (degrees) of the wave (a trough at U = 0 on row Y1, a crest at 180 on Y2) or of
// the saw (Saw: straight from Y1 at 0 to Y2 at 180 and back at 360).
int CycleRow(bool Saw, double U, int Y1, int Y2);
// CycleRow for one curve, its pixel mappings worked out once.
class TCycleRow
{
public:
    TCycleRow(bool Saw, int Y1, int Y2);
    int operator()(double U) const;

private:
    bool saw_;
    listdrawing_detail::PixelMapper sine_, rise_, fall_;
};
// The 102 segments of the irregular saw: the zigzag P1, P2, P3 repeated 25 periods P3 - P1 each way.
std::vector<TSegmentD> IrregularSawSegments(const TPrimitive& F, const TFigurePaint& P);
// The period label of a span of time: its duration on a date axis, "12.5 bars" on a bar axis.
std::string PeriodLabel(const TPrimitive& F, double Span);

// --- waves and regular lines ---
// One column step of a cycle curve: from (X, Y) to (X + 1, NextY).
struct TCycleStep
{
    int X = 0, Y = 0, NextY = 0;
};
// The steps of the harmonic wave or the saw (Cycle_Kind 0 or 1) at Harmonic times the frequency
// (1 the curve itself), the columns whose phase lies strictly within the window of the
// prolongations and whose row lies on the chart. P1 is a trough on row Y1, P2 the crest on row Y2.
std::vector<TCycleStep> CycleSteps(const TPrimitive& F, const TFigurePaint& P, int Y1, int Y2, int Harmonic);
// The same from the phases of the columns ChartRect.Left..Right (CyclePhases), which every harmonic
// of a figure shares.
std::vector<double> CyclePhases(const TPrimitive& F, const TFigurePaint& P);
std::vector<TCycleStep> CycleSteps(const TPrimitive& F, const TFigurePaint& P,
                                   const std::vector<double>& Phases, int Y1, int Y2, int Harmonic);
// The steps drawn straight into the canvas's pixels as MoveTo and LineTo draw them, for a pen of one
// pixel in the copy mode; false (nothing drawn) when the canvas or the style needs the painter.
bool PlotCycleSteps(platform::Canvas& Canvas, const TLineStyle& Style, const std::vector<TCycleStep>& Steps);
// The visible equidistant lines' times t_min + k (t_max - t_min), k = -50..50.
std::vector<double> EquidistantTimes(const TPrimitive& F, const TFigurePaint& P);
// The visible intermediate lines of Cycle_SubHarm (none when X1 and X2 lie under 20 pixels apart).
std::vector<double> IntermediateTimes(const TPrimitive& F, const TFigurePaint& P, int X1, int X2);
// The pixel segments of the 2 or 4 wings wave over its periods from -Cycle_Prolong_Back to
// Cycle_Prolong_Ahead (only the periods that can reach the chart).
std::vector<TSegmentD> WingSegments(const TPrimitive& F, const TFigurePaint& P);
// A label of a cycle figure: at anchor Anchor (0 for P1), below it (Below, by the height of "Yi"
// towards P2's side) or above it.
struct TCycleLabel
{
    int Anchor = 0;
    bool Below = true;
    std::string Text;
};
std::vector<TCycleLabel> CycleLabels(const TPrimitive& F, const TFigurePaint& P, const std::array<int, 5>& X,
                                     const std::array<int, 5>& Y);

// --- planetary lines ---
// The short names of the bodies 0..11 of the planetary figures ("Sun" .. "MC").
extern const std::array<const char*, 12> BodyShortNames;
// The figure's pair text: one short name for one body, else "Name1-Name2".
std::string PlanetaryPairText(const TPrimitive& F);
// What a search of the planetary-lines figure gives: the moments (X Julian centuries, Y the angle
// offset or step), the anchor angle A and the step D (1e10 when not found), and the visible range as
// moments.
struct TPlanetaryMoments
{
    std::vector<std::pair<double, double>> Moments;
    double A = 1e10, D = 1e10;
    double VisibleFrom = 0, VisibleTo = 0;
};
// The moments of the figure's sub-kind (0..3) over the paint's visible range; sub-kinds 0..2 sorted
// by moment, sub-kind 3 in step order. On a bar axis the anchors and edges are bar positions.
// SubKind -1 is the figure's own; the planetary bars search as sub-kind 0.
TPlanetaryMoments PlanetaryLineMoments(const TPrimitive& F, const TFigurePaint& P, TPlanetary_T& Time,
                                       int SubKind = -1);
// The step angles of a step list: words cut at blanks and ";", each evaluated and read as packed
// D.MMSS; words that do not evaluate are skipped. The evaluator's variables are left as they were.
std::vector<double> PlanetaryStepList(const std::string& Steps);
// The label of an event line of offset Y (A1 the first anchor's angle, for the returns of Y = 0).
std::string PlanetaryEventLabel(const TPrimitive& F, double Y, double A1);
// The label of a step line of sub-kind 3 and of the anchor line at angle A.
std::string PlanetaryStepLabel(const TPrimitive& F, double Y);
std::string PlanetaryAnchorLabel(const TPrimitive& F, double A);
// The program's planetary-time object when its records are loaded, else nullptr.
TPlanetary_T* PlanetaryTimeOfFigures();
// The planetary-lines figure painted with the given object (nullptr: none).
void DrawPlanetaryLines(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time);

// --- planetary and calendar bars ---
// The boundaries of a bar sub-kind (100..103) with the anchor angle and step (1e10: none).
struct TPlanetaryBoundaries
{
    std::vector<std::pair<double, double>> Moments;
    double AnchorAngle = 1e10, Step = 1e10;
};
TPlanetaryBoundaries PlanetaryBarBoundaries(const TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time);
// Local midnights (by the series' zone history, half a second later) beginning each month of the
// years around From..To, and each Monday from the one before From to the first at or after To.
std::vector<std::pair<double, double>> MonthlyBoundaries(const TPrimitive& F, double From, double To);
std::vector<std::pair<double, double>> WeeklyBoundaries(const TPrimitive& F, double From, double To);
// The price bar over each interval of Line_Times that holds bars, in pixels.
struct TIntervalBar
{
    int X1 = 0, X2 = 0, YHigh = 0, YLow = 0, YOpen = 0, YClose = 0;
    bool Rising = false;
    bool AnchorStart = false; // the interval starts at a boundary of Y = 0
};
std::vector<TIntervalBar> PlanetaryIntervalBars(const TPrimitive& F, const TFigurePaint& P);
// The bar sub-kinds painted with the given planetary-time object (nullptr: none).
void DrawPlanetaryBars(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time);

// --- planetary fans ---
// The price of a degree by scale index 0..10: 0.000001 .. 10000.
extern const std::array<double, 11> ScaleSteps;
// Body A's own unwrapped angle less body B's at T at the series' place (A's alone for A = B); 1e10
// when either is not available.
double BodyPairAngle(TPlanetary_T& Time, const TTime_Set* Series, int A, int B, int Mode, double T);
// One line of a fan: points (x value, price) in bar order, its colour and pen width.
struct TFanLine
{
    std::vector<std::array<double, 2>> Points;
    std::int32_t Color = 0;
    int Width = 1;
};
// The lines of a multi-planetary fan (kind 22: copies, then directions, then bodies) or of a
// planetary fan (kind 24: harmonics, then directions), each body's angle evaluated once per bar.
std::vector<TFanLine> PlanetaryFanLines(const TPrimitive& F, const TFigurePaint& P, TPlanetary_T& Time);
// The fans painted with the given planetary-time object (nullptr: nothing at all).
void DrawPlanetaryFans(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time);

// --- advanced support/resistance ---
// One level of a painting: its value, its pixel row (moved a pixel off a row an earlier level took)
// and colour; one label: its text, colour and its row after spreading.
struct TAdvancedLevel
{
    double Value = 0;
    int Row = 0;
    std::int32_t Color = 0;
};
struct TAdvancedLabel
{
    std::string Text;
    std::int32_t Color = 0;
    int Row = 0;
};
// The levels and labels of the figure's list, with the columns XL and XR the levels run between;
// LabelWidth is the labels' overlap width. The evaluator's variables are as they were afterwards.
struct TAdvancedLevels
{
    std::vector<TAdvancedLevel> Levels;
    std::vector<TAdvancedLabel> Labels;
    int XL = 0, XR = 0;
};
TAdvancedLevels AdvancedLevels(const TPrimitive& F, const TFigurePaint& P, int LabelWidth);

// --- strings ---
// The bars of a string: the fitting window I1..I2 (ordered, within the bars), the visible positions
// IL..IR of the bar-time list, the window's length and the shortest period a Fourier harmonic keeps
// (in the figure's time unit).
struct TStringWindow
{
    int I1 = 1, I2 = 1, IL = 1, IR = 1;
    double Span = 0, Shortest = 0;
    int TimeBar = 0;
    bool Valid = false; // the series has bars and a bar-time list
};
TStringWindow StringWindow(const TPrimitive& F, const TFigurePaint& P);
// T(b): entry B of the bar-time list on a date axis (1e10 outside it), B itself on a bar axis.
double ListTime(const TTime_Set& S, const TStringWindow& W, int B);
// A fit: Fourier A (sine), B (cosine) and C (phase, degrees) by harmonic 0..H; Harmonic A and B by
// period with the periods' lengths in the figure's time unit; AR the weights in A (the oldest value's
// first). Used counts the values that entered the sums; Generation numbers the fits made.
struct TStringFit
{
    std::vector<double> A, B, C, Periods;
    int Used = 0;
    bool Fitted = false;
    std::uint64_t Generation = 0;
};
// The number of harmonics a Fourier or Harmonic string reads (0..500).
int StringHarmonics(const TPrimitive& F);
// The periods of a Harmonic string in days (bars on a bar axis), each followed by its harmonics
// long enough to keep; at most 501.
std::vector<double> HarmonicPeriods(const TPrimitive& F, int H);
TStringFit FitFourierString(const TPrimitive& F, const TStringWindow& W);
TStringFit FitHarmonicString(const TPrimitive& F, const TStringWindow& W);
// The AR weights of order Primitive1617_Val1 (at most 400); not Fitted when the fit fails.
TStringFit FitARString(const TPrimitive& F, const TStringWindow& W);
// The 50 forecasts after point 2; Seeds gets the seed values followed by the forecasts.
std::vector<double> ARForecasts(const TPrimitive& F, const TStringWindow& W, const std::vector<double>& C,
                                std::vector<double>* Seeds = nullptr);
// The fit of the figure's sub-kind, kept with the figure and made again only when the window, its
// bars, the value kind, the sub-kind, the harmonics, the wave form or the periods change.
const TStringFit& StringFit(const TPrimitive& F, const TStringWindow& W);
// The string's values at bars From..To.
std::vector<double> FourierProjection(const TPrimitive& F, const TStringWindow& W, const TStringFit& Fit,
                                      int From, int To);
std::vector<double> HarmonicProjection(const TPrimitive& F, const TStringWindow& W, const TStringFit& Fit,
                                       int From, int To);

// --- price chart slice ---
// The target rectangle of a slice (points 1 to 3 set), whether point 4 sets its price edges, and the
// shift from the target to the source in the figure's time unit.
struct TPriceSliceLayout
{
    TRect Target{};
    bool WithPoint4 = false;
    double Shift = 0;
    bool Valid = false;
};
TPriceSliceLayout PriceSliceLayout(const TPrimitive& F, const TFigurePaint& P);

// --- free ellipse and spiral ---
// The scales of a free ellipse's harmonics in per cent (the words that read as numbers).
std::vector<double> FreeEllipseHarmonics(const TPrimitive& F);
// The points of the ellipse at scale S through pixel points P1, P2, P3: 361 points at 0..360 degrees.
std::vector<QPoint> FreeEllipseCurve(QPoint P1, QPoint P2, QPoint P3, double S);
// The turning sense and angle offset of Spiral_Direction, both negated when point 3 lies across
// the line P1-P2 (a negative cross product).
struct TSpiralSense
{
    int Sigma = 0;
    double Phi0 = 0;
};
TSpiralSense SpiralSense(int Direction, QPoint P1, QPoint P2, QPoint P3);
// The frame of a spiral: the point at radius R and angle Phi (degrees).
struct TSpiralFrame
{
    QPoint P1, A, B; // the centre and the axis vectors, whole pixels
    std::array<int, 2> At(double R, double Phi) const;
    // The same unrounded.
    std::array<double, 2> AtD(double R, double Phi) const;
};
TSpiralFrame SpiralFrame(int Function, QPoint P1, QPoint P2, QPoint P3);
// One spiral curve (rotation H degrees, sign S +1 or -1) as runs of points, each run a polyline;
// runs of points outside Clip are left out.
std::vector<std::vector<QPoint>> SpiralRuns(const TSpiralFrame& Frame, const TSpiralSense& Sense,
                                            int Function, bool HideFlat, int Cycles, double H, int S,
                                            const TRect& Clip);
// The rotations of Spiral_Add_Lines (words at blanks and the character 8 that read as numbers).
std::vector<double> SpiralRotations(const TPrimitive& F);

// --- measuring tools ---
// The moment of a stored figure time (a bar position on a bar axis becomes its moment).
double MeasureMoment(const TPrimitive& F, double Stored);
// The Earth's rotation in degrees at T (about 360 a day).
double EarthDegrees(double T);
// The x-measure of moment T: Kind 0 days, 1 bar position (Stored itself on a bar axis when set),
// 2 Earth degrees, 3 the figure's planetary angle (1e10 without the planetary-time object).
double MeasureX(const TPrimitive& F, TPlanetary_T* Time, int Kind, double T, double Stored);
// The value text of the figure's sub-kind (pixels of its points for the pixel length).
std::string MeasureText(const TPrimitive& F, TPlanetary_T* Time, int X1, int Y1, int X2, int Y2);
// The cycle radii of Counter_Vew_Harmonics for a base distance R.
std::vector<double> MeasureRadii(const TPrimitive& F, double R);
// Kind 23 with the given planetary-time object (nullptr: none).
void DrawMeasuringFigure(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time);

// --- planetary chart slice ---
// The returns of the pair angle at point 1 (kept in Line_Times) and the slice moments: those strictly
// between the series' first bar and point 1, the latest first, at most Pl_Adjusted_Chart_Amount; A
// the angle at point 1 (1e10: none, so nothing is drawn).
struct TPlanetarySlices
{
    std::vector<double> Moments;
    double A = 1e10;
};
TPlanetarySlices PlanetarySlices(TPrimitive& F, TPlanetary_T* Time);
// Slice I of N: red alone, else from blue (the latest) to red (the oldest).
platform::TColor PlanetarySliceColor(int I, int N);
// Kind 21 with the given planetary-time object (nullptr: the handles only).
void DrawPlanetarySliceFigure(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time);

// The families (each draws only in the passes its kind draws in).
// The basic lines: the trend line, the level, the channel and the parallel lines or grid.
void DrawTrendLineFigure(TPrimitive& F, const TFigurePaint& P);
void DrawLevelFigure(TPrimitive& F, const TFigurePaint& P);
void DrawChannelFigure(TPrimitive& F, const TFigurePaint& P);
void DrawParallelLinesFigure(TPrimitive& F, const TFigurePaint& P);
void DrawFibonacciFigure(TPrimitive& F, const TFigurePaint& P);
void DrawGannFanFigure(TPrimitive& F, const TFigurePaint& P);
void DrawPlanetaryLineFigure(TPrimitive& F, const TFigurePaint& P);
void DrawPlanetaryFanFigure(TPrimitive& F, const TFigurePaint& P);
void DrawGridFigure(TPrimitive& F, const TFigurePaint& P);
void Draw128Figure(TPrimitive& F, const TFigurePaint& P);
void DrawPitchforkFigure(TPrimitive& F, const TFigurePaint& P);
void DrawGannSquareFigure(TPrimitive& F, const TFigurePaint& P);
void DrawPercentageFigure(TPrimitive& F, const TFigurePaint& P);
void DrawTextMarkFigure(TPrimitive& F, const TFigurePaint& P);
void DrawGeometricFigure(TPrimitive& F, const TFigurePaint& P);
void DrawWaveFigure(TPrimitive& F, const TFigurePaint& P);
void DrawAdvancedLevelsFigure(TPrimitive& F, const TFigurePaint& P);
void DrawStringFigure(TPrimitive& F, const TFigurePaint& P);
void DrawPriceSliceFigure(TPrimitive& F, const TFigurePaint& P);
void DrawFreeEllipseFigure(TPrimitive& F, const TFigurePaint& P);
void DrawSpiralFigure(TPrimitive& F, const TFigurePaint& P);
void DrawMeasuringFigure(TPrimitive& F, const TFigurePaint& P);
void DrawPlanetarySliceFigure(TPrimitive& F, const TFigurePaint& P);

} // namespace qv
