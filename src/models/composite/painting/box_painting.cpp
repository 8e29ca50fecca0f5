/*
 * Draws the Box and its terms on a canvas and turns chart pixels back into bars and moments. A
 * term appears as its distribution in degrees with marks on top, alone or beside its curve, while
 * the sum chart layers zones, curves, signals and the time scale. The view bars stored in the Box
 * set the horizontal scale both for painting the sum chart and for reading a pixel, so the moments
 * kept beside them have to be refreshed when the bars change. Pen, brush and font settings carry
 * over from one painter to the next, which is why they are set just before the drawing that relies
 * on them.
 */
#include "models/composite/painting/box_painting.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "models/composite/box/composite_box.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/distribution/distribution.hpp"

#include <algorithm>
#include <charconv>

namespace qv::composite {

namespace {

// The source frame for MapRect: rectangles given in 1..100 units of it are scaled to the real
// drawing area.
constexpr TRect Frame{1, 1, 100, 100};

// Cuts the horizontal band between two heights, in percent, out of Rect. The sides are copied from
// Rect after the mapping, so rounding there cannot shift the horizontal scale that the bars and
// the marks share.
TRect Part(const TRect& Rect, int TopPct, int BottomPct)
{
    TRect r;
    MapRect(Frame, TRect{1, TopPct, 100, BottomPct}, Rect, r);
    r.Left = Rect.Left;
    r.Right = Rect.Right;
    return r;
}

// The curve with its blocks (built here when none are given), the pen as set; its range over the
// shown bars in Min..Max, false when it has none.
bool DrawCurve(platform::Canvas& Canvas, const TRect& Curve, const TDArray& Values,
               const TCurveBlocks* Blocks, int First, int Last, bool BridgeGaps, double& Min, double& Max)
{
    // Declared at function level because Blocks may point to it until the drawing call below has
    // returned. Blocks handed in by a caller must have been built from these same Values.
    TCurveBlocks own;
    if (!Blocks) {
        own.Build(Values);
        Blocks = &own;
    }
    // A flat curve has Max equal to Min and counts as having no range, because a vertical scale
    // over it would divide by zero. The curve is still drawn; the result just tells the caller
    // whether values can be placed with Min and Max.
    const bool ranged = Blocks->RangeMinMax(Values, First, Last, Min, Max) && Max > Min;
    DrawCompositeCurve(Canvas, Curve, Values, *Blocks, First, Last, 0, BridgeGaps);
    return ranged;
}

// Has to run before the title is measured, since text width and height depend on the font in
// force.
void SetTitleFont(platform::Canvas& Canvas, int Size)
{
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(Size);
    Canvas.font.Bold = true;
    Canvas.font.Italic = true;
    Canvas.font.Color = platform::clBlack;
    Canvas.font.Escapement = 0;
}

// A title centred on a strip of Color h pixels high at the top of Rect.
void TitleLine(platform::Canvas& Canvas, const TRect& Rect, int Height, const std::string& Title,
               platform::TColor Color, int Size)
{
    SetTitleFont(Canvas, Size);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = Color;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Top + Height);
    // Half of the spare width goes to the left: with a strip from 0 to 200 and a text 80 wide, the
    // text starts at 60. A title wider than the strip gives a negative half and starts left of it.
    Canvas.TextOut(Rect.Left + (Rect.Right - Rect.Left - Canvas.TextWidth(Title)) / 2, Rect.Top, Title);
    Canvas.brush.Color = platform::clWhite;
}

// A body number outside the slot table yields an empty name instead of an index past its end, so a
// title can still be put together.
std::string BodyName(int Body)
{
    return Body >= 0 && Body < ChartSlotCount ? std::string(ChartSlotNames[static_cast<std::size_t>(Body)])
                                              : std::string();
}

// Value 7 counts in the Diagram style but not in the Picture style, so the same term can get a
// different axis and different marks in the two styles.
bool ZodiacCoordinate(int Zod, TermDiagramStyle Style)
{
    return Zod == 0 || Zod == 1 || Zod == 2 || Zod == 8 || Zod == 10 ||
           (Zod == 7 && Style == TermDiagramStyle::Diagram);
}

// The shortest of %e and %f with 6 significant digits, as "%g" writes it, in any locale.
std::string GeneralText(double V)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, V, std::chars_format::general, 6);
    // to_chars writes no terminating zero, so the string is taken from the range up to r.ptr.
    // 365.25 stays "365.25" and 29.530588 becomes "29.5306".
    return std::string(buf, r.ptr);
}

std::string CycleCount(double V)
{
    // The width of five pads short numbers on the left: 3.5 gives " 3.50", and the blank stays in
    // the title.
    return FormatFloatText("%5.2f", V);
}

} // namespace

// Builds the title from the term's settings. Kind 1 is named by its period, Kind 0 by its bodies,
// coordinate and orb, and any other kind gets an empty title.
std::string TermDiagramTitle(const TCompTerm& Term, TermDiagramStyle Style)
{
    const bool picture = Style == TermDiagramStyle::Picture;
    if (Term.Kind == 1) return "Cycle " + GeneralText(Term.Period) + (picture ? "" : " d");
    if (Term.Kind != 0) return {};
    std::string title = picture ? "" : "Composite ";
    // The "/" form with "position" is used in the Diagram style alone; a Picture title names a
    // pair with "-" and "angle" even when the button is down.
    const bool mid = Term.VSpeedButton16Down && !picture;
    if (Term.Obj1 == Term.Obj2)
        title += BodyName(Term.Obj1) + " position ";
    else
        title += BodyName(Term.Obj2) + " " + (mid ? "/" : "-") + " " + BodyName(Term.Obj1) +
                 (mid ? " position " : " angle ");
    title += picture && Term.Zod == 5 ? " Decl" : CoordinateCaption(Term.Zod);
    // Index 0 writes "sm=All" and index 1 writes the number itself, trimmed of its padding. Any
    // other index leaves out the whole bracket, the orb included.
    if (Term.VComboBox11ItemIndex == 0)
        title += " (Orb=" + AngleToText(1, Term.SmoothingOrb) + ", sm=All)";
    else if (Term.VComboBox11ItemIndex == 1)
        title += " (Orb=" + AngleToText(1, Term.SmoothingOrb) +
                 ", sm=" + TrimShort(FormatFloatText("%4.1f", Term.VNumInp8Value)) + ")";
    return title;
}

// Draws a vertical dash-dot line at X over the height of Rect, with the text centred on it at the
// top. Pen and brush style go back to solid, but the colours, the pen width and the glyph font
// stay changed, so the next painter has to set its own.
void DrawAspectMark(platform::Canvas& Canvas, int X, const TRect& Rect, const std::string& Text,
                    platform::TColor Color)
{
    Canvas.pen.Width = 1;
    Canvas.pen.Color = Color;
    Canvas.pen.Style = platform::PenStyle::DashDot;
    Canvas.MoveTo(X, Rect.Bottom);
    Canvas.LineTo(X, Rect.Top);
    Canvas.font.Name = GlyphFontName;
    Canvas.font.SetSize(13);
    Canvas.font.Bold = true;
    Canvas.font.Italic = false;
    Canvas.font.Color = Color;
    Canvas.font.Escapement = 0;
    // A clear brush lets the text go over the plot without wiping out a box behind it.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(X - Canvas.TextWidth(Text) / 2, Rect.Top + 1, Text);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

namespace {

// Paints a term's distribution in degrees under its title and keeps its plot rectangle in Out.
void PaintDegreeDistribution(const TCompTerm& Term, platform::Canvas& Canvas, const TRect& Diagram,
                             TermDiagramLayout& Out)
{
    auto& dist = const_cast<TDistribution&>(Term.Distribution); // keeps its plot rectangle
    dist.SetLabel("\xB0");
    dist.Paint(Canvas, Diagram, Out.Zodiac, false, 0, 100, 0, 0);
    // Read after Paint, which sets the plot rectangle for this Diagram; the marks are placed
    // inside it, so they have to be added after this call.
    Out.PlotRect = dist.PlotRect;
}

// Draws a labelled mark at Deg of the plot and records it in Out.
void AddDegreeMark(platform::Canvas& Canvas, TermDiagramLayout& Out, double Deg, const std::string& Text,
                   platform::TColor Color)
{
    // The plot's width stands for 0 to 360 degrees: between pixels 100 and 460, 90 degrees falls
    // on 190.
    const int x = ValueToPixel(Out.PlotRect.Left, Out.PlotRect.Right, 0, 360, Deg);
    DrawAspectMark(Canvas, x, Out.PlotRect, Text, Color);
    // Position and text are pushed together, so one index describes the same mark in both lists.
    Out.MarkX.push_back(x);
    Out.MarkText.push_back(Text);
}

// The marks of the major aspects of a pair's angle.
void AddAspectMarks(platform::Canvas& Canvas, TermDiagramLayout& Out)
{
    // Each pair holds an angle and the index of its aspect record. An angle and its mirror share a
    // record, as 60 and 300 do with 1, because the axis runs over the full circle.
    const std::pair<double, int> marks[] = {{180, 4}, {60, 1},  {300, 1}, {90, 2},
                                            {270, 2}, {120, 3}, {240, 3}};
    // The glyph table is offset by one from the record table: record 1 supplies the colour and
    // glyph 2 the character.
    for (const auto& [deg, entry] : marks)
        AddDegreeMark(Canvas, Out, deg, AspectGlyphs[static_cast<std::size_t>(entry + 1)],
                      AspectGlyphRecords[static_cast<std::size_t>(entry)].Color);
}

// The marks of the octants of a body's phase.
void AddOctantMarks(platform::Canvas& Canvas, TermDiagramLayout& Out)
{
    // Starts at 2 because octant 1 begins at 0 degrees, the left edge of the plot. Octant 3 is
    // marked at (3 - 1) * 45 = 90, and the last mark stands at 315.
    for (int k = 2; k <= 8; ++k)
        AddDegreeMark(Canvas, Out, (k - 1) * 45.0, std::to_string(k), platform::clBlack);
}

} // namespace

// Clears the area, reserves a title strip, paints the distribution below it, then adds the marks
// and writes the title last. The returned layout holds the plot rectangle, the marks and the title
// as drawn.
TermDiagramLayout PaintTermDistribution(const TCompTerm& Term, platform::Canvas& Canvas, const TRect& Rect,
                                        TermDiagramStyle Style)
{
    TermDiagramLayout out;
    const bool picture = Style == TermDiagramStyle::Picture;
    const int fontSize = picture ? 10 : 11;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);

    std::string title = TermDiagramTitle(Term, Style);
    const bool counted = !IsEmptyValue(Term.CyclesInTraining);
    if (picture && counted) title += "  (" + CycleCount(Term.CyclesInTraining) + " cycles)";
    SetTitleFont(Canvas, fontSize);
    // The height comes from a fixed sample with tall and descending letters, so the strip does not
    // change with the title's own letters.
    const int h = Canvas.TextHeight("YhgIHIY") + 2;
    TRect diagram = Rect;
    diagram.Top += h;

    const bool pair = Term.Obj1 != Term.Obj2;
    const bool zodiacCoord = ZodiacCoordinate(Term.Zod, Style);
    // True for a single body, or for a pair with the button down, when the coordinate qualifies. A
    // pair's plain angle gives false, while Kind 1 gives true whatever its coordinate.
    out.Zodiac = (zodiacCoord && (!pair || Term.VSpeedButton16Down)) || Term.Kind == 1;
    PaintDegreeDistribution(Term, Canvas, diagram, out);

    // The aspects of a pair's angle.
    const bool bounded = PairHasBoundedElongation(Term.Obj1, Term.Obj2, Term.Zod);
    // The styles treat the button differently. A Picture marks a bounded pair once the button is
    // down, whereas a Diagram marks unbounded pairs with the button up and nothing else.
    const bool aspects = picture ? (zodiacCoord && pair && (!bounded || Term.VSpeedButton16Down))
                                 : (zodiacCoord && pair && !bounded && !Term.VSpeedButton16Down);
    if (aspects || Term.Kind == 1) AddAspectMarks(Canvas, out);
    // The octants of a body's phase.
    if (Term.Zod == 7 && !pair && Term.Kind == 0) AddOctantMarks(Canvas, out);

    if (counted)
        title += picture ? " (" + CycleCount(Term.CyclesInTraining) + " cyc)"
                         : "  Cycles=" + CycleCount(Term.CyclesInTraining);
    out.Title = title;
    TitleLine(Canvas, Rect, h, title, platform::RGBColor(255, 255, 0), fontSize);
    return out;
}

// Works like PaintTermDistribution, but the caller supplies the title and the aspects go on more
// terms, single bodies included. A single body of Kind 0 with Zod 7 therefore gets seven aspect
// marks followed by seven octant marks in the layout's lists.
TermDiagramLayout PaintTermDistribution1(const TCompTerm& Term, const std::string& Title,
                                         platform::Canvas& Canvas, const TRect& Rect)
{
    TermDiagramLayout out;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    SetTitleFont(Canvas, 11);
    const int h = Canvas.TextHeight("YhgIHIY") + 2;
    TRect diagram = Rect;
    diagram.Top += h;
    const bool pair = Term.Obj1 != Term.Obj2;
    out.Zodiac =
        (ZodiacCoordinate(Term.Zod, TermDiagramStyle::Diagram) && (!pair || Term.VSpeedButton16Down)) ||
        Term.Kind == 1;
    PaintDegreeDistribution(Term, Canvas, diagram, out);
    // The aspects, for every term but a pair of bounded elongation.
    if (!(pair && Term.Kind == 0 && PairHasBoundedElongation(Term.Obj1, Term.Obj2, Term.Zod)))
        AddAspectMarks(Canvas, out);
    // The octants of a body's phase.
    if (Term.Zod == 7 && !pair && Term.Kind == 0) AddOctantMarks(Canvas, out);
    out.Title = Title;
    TitleLine(Canvas, Rect, h, Title, platform::RGBColor(255, 255, 0), 11);
    return out;
}

// Places the distribution in the left half and the curve over bars First..Last in the right half,
// with a narrow gap between them. The layout returned describes the left half alone.
TermDiagramLayout PaintTermPicture(const TCompTerm& Term, platform::Canvas& Canvas, const TRect& Rect,
                                   int First, int Last)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    TRect left, right;
    MapRect(Frame, TRect{1, 1, 49, 100}, Rect, left);
    MapRect(Frame, TRect{51, 1, 100, 100}, Rect, right);
    const TermDiagramLayout out = PaintTermDistribution(Term, Canvas, left, TermDiagramStyle::Picture);

    // "Composite Activity": the term's curve over the bars with their time scale.
    const std::string caption = "Composite Activity";
    SetTitleFont(Canvas, 10);
    const int h = Canvas.TextHeight("YhgIHIY") + 2;
    TitleLine(Canvas, right, h, caption, platform::RGBColor(0, 255, 255), 10);
    // Just the top edge of the band is kept; the other sides are set to the right half, so the
    // time scale lines up with the curve above it.
    TRect axis = BottomBand(right);
    axis.Left = right.Left;
    axis.Right = right.Right;
    axis.Bottom = right.Bottom;
    const TFindDynamic* series = Term.FindDynamic;
    // Without a series the time scale is left out, yet the curve is still drawn below, since it
    // needs only the bars.
    if (series && Last > First) {
        Canvas.font.Color = platform::clBlack;
        Canvas.font.Bold = false;
        Canvas.font.Italic = false;
        series->DrawTimeScale(Canvas, axis, series->TOfIndex(First), series->TOfIndex(Last));
    }
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.MoveTo(right.Left, axis.Top);
    Canvas.LineTo(right.Left, right.Top + h + 3);
    if (Last > First) {
        const TRect curve{right.Left, right.Top + h + 3, right.Right, axis.Top};
        double lo = 0, hi = 0;
        Canvas.pen.Color = platform::RGBColor(0, 128, 128);
        Canvas.pen.Width = 2;
        // No blocks are passed, so they are built from the whole curve at every paint. The range
        // returned in lo and hi is not used here.
        DrawCurve(Canvas, curve, Term.Curve, nullptr, First, Last, true, lo, hi);
        Canvas.pen.Width = 1;
    }
    return out;
}

std::string TermDescription(const TCompTerm& Term)
{
    std::string caption;
    IndicatorCaption(Term.TargetIndicator, caption);
    static const char* const Algorithms[] = {"Synodic algorithm", "Auto Adjust", "Simple Index",
                                             "Random Value"};
    // An index outside the four names leaves the algorithm text empty rather than reading past the
    // table.
    const int a = Term.VComboBox8ItemIndex;
    return "Index: " + caption + "  Algorithm:" + (a >= 0 && a < 4 ? Algorithms[a] : "");
}

namespace {

// Places a triangle on the curve at each bar with a signal: negative ones green and pointing up,
// positive ones red and pointing down. Min and Max must be the range of the drawn curve, with Max
// above Min, or the triangles would not sit on it.
void DrawVersion1Marks(platform::Canvas& Canvas, const TRect& Curve, const TDArray& Signals,
                       const TDArray& Values, int A, int B, int First, int Last, double Min, double Max)
{
    for (int i = A; i <= B; ++i) {
        const double s = Signals.GetValue(i), v = Values.GetValue(i);
        // A zero signal means no mark, and an empty curve value offers no height to put one at.
        if (s == 0 || IsEmptyValue(s) || IsEmptyValue(v)) continue;
        const int x = ValueToPixel(Curve.Left, Curve.Right, First, Last, i);
        // Bottom is passed before Top because pixel rows grow downwards, so Min lands at the
        // bottom.
        const int y = ValueToPixel(Curve.Bottom, Curve.Top, Min, Max, v);
        if (s < 0) {
            Canvas.pen.Color = platform::RGBColor(0, 128, 0);
            Canvas.brush.Color = platform::RGBColor(0, 255, 0);
            // At x 100 and y 50 the corners are (96, 52), (104, 52) and (100, 45), so the tip is
            // above the curve.
            Canvas.Polygon({QPoint(x - 4, y + 2), QPoint(x + 4, y + 2), QPoint(x, y - 5)});
        } else {
            Canvas.pen.Color = platform::clRed;
            Canvas.brush.Color = platform::RGBColor(255, 45, 47);
            Canvas.Polygon({QPoint(x - 4, y), QPoint(x + 4, y), QPoint(x, y + 7)});
        }
    }
    Canvas.brush.Color = platform::clWhite;
}

} // namespace

TRect SumChartCurveArea(const TRect& Rect)
{
    // Ends at the same 75 percent at which the scale area starts, so the two bands meet.
    return Part(Rect, 5, 75);
}

TRect SumChartScaleArea(const TRect& Rect)
{
    return Part(Rect, 75, 100);
}

// Paints from back to front, so later layers cover earlier ones: zones, index, interval strip,
// composite, signals, current term, then the time scale and level mark.
void PaintSumChart(const TCompositeBox& Box, const SumChartView& View, platform::Canvas& Canvas,
                   const TRect& Rect, bool WithSelection)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    const TRect curve = SumChartCurveArea(Rect), scale = SumChartScaleArea(Rect);
    PaintLBCZones(Canvas, Rect, Box.Profile, Box.ViewFirstT, Box.ViewLastT);
    const int first = Box.ViewFirstBar, last = Box.ViewLastBar;
    // The zones are already painted at this point and remain as the whole picture. Fewer than two
    // bars in view would leave the horizontal scale without a length.
    if (!Box.FindDynamic || last <= first) return;
    const TFindDynamic& series = *Box.FindDynamic;
    Canvas.pen.Style = platform::PenStyle::Solid;

    // The analysed index.
    double lo = 0, hi = 0;
    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 1;
    DrawCurve(Canvas, curve, Box.TargetCurve, View.TargetBlocks, first, last, true, lo, hi);

    // The '$' interval.
    const int x1 = std::clamp(ValueToPixel(curve.Left, curve.Right, first, last, Box.TradeFirstBar),
                              curve.Left, curve.Right);
    const int x2 = std::clamp(ValueToPixel(curve.Left, curve.Right, first, last, Box.TradeLastBar),
                              curve.Left, curve.Right);
    // Both ends were clamped to the curve area, so an interval wholly outside the view collapses
    // to one edge and is skipped. With bars 100 to 200 shown, an interval from 10 to 50 puts both
    // ends on the left edge. Min and max below also accept reversed ends.
    if (WithSelection && x1 != x2) {
        Canvas.brush.Color = platform::RGBColor(0, 255, 0);
        Canvas.FillRect(std::min(x1, x2), scale.Top, std::max(x1, x2), scale.Top + 9);
        Canvas.brush.Color = platform::clWhite;
    }

    // The composite, broken at its empty bars.
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 2;
    // This call refills lo and hi with the composite's range, replacing that of the index. The
    // signals below are placed with these values, so no other curve may be drawn into lo and hi in
    // between.
    const bool ranged =
        DrawCurve(Canvas, curve, Box.CompositeCurve, View.CompositeBlocks, first, last, false, lo, hi);
    Canvas.pen.Width = 1;

    // The buy and sell points on the composite.
    if (View.BuySell && Box.HasTradeSignals && ranged) {
        const TDArray& marks = Box.TradeSignals;
        // Limits the interval to the bars the signal array holds. If they do not overlap, a ends
        // up above b and the version 1 loop draws nothing.
        const int a = std::max(Box.TradeFirstBar, marks.Lo), b = std::min(Box.TradeLastBar, marks.Hi);
        if (View.Version1Marks)
            DrawVersion1Marks(Canvas, curve, marks, Box.CompositeCurve, a, b, first, last, lo, hi);
        else
            DrawTradeMarks(Canvas, curve, marks, Box.CompositeCurve, a, b, first, last, lo, hi);
    }

    // The term of the current line.
    if (View.Term) {
        double tlo = 0, thi = 0;
        Canvas.pen.Color = platform::clBlue;
        Canvas.pen.Width = 1;
        DrawCurve(Canvas, curve, View.Term->Curve, View.TermBlocks, first, last, true, tlo, thi);
    }

    // The time scale and the level mark.
    Canvas.font.Color = platform::clBlack;
    Canvas.pen.Color = platform::clBlack;
    Canvas.brush.Color = platform::clWhite;
    const double t1 = series.TOfIndex(first), t2 = series.TOfIndex(last);
    auto& timeSet = const_cast<TTime_Set&>(series.TimeSet); // the per-block ranges are a cache
    if (timeSet.Count() > 0) timeSet.CalcRangesInPeriod(true, t1, t2, 10000.0);
    series.DrawTimeScale(Canvas, scale, t1, t2);
    // The rectangle reaches from the curve's top to the bottom of Rect, so it spans the time scale
    // as well.
    DrawLevelMarkLine(series, Canvas, TRect{curve.Left, curve.Top, curve.Right, Rect.Bottom}, first, last);
    Canvas.pen.Color = platform::clBlack;
}

// Derives the view's moments from its bars, so it belongs after every change of ViewFirstBar or
// ViewLastBar. Without a series the old moments stay.
void UpdateViewMoments(TCompositeBox& Box)
{
    if (!Box.FindDynamic) return;
    Box.ViewFirstT = Box.FindDynamic->TOfIndex(Box.ViewFirstBar);
    Box.ViewLastT = Box.FindDynamic->TOfIndex(Box.ViewLastBar);
}

// Bars count from 1. A Box with no bars gets 1 and 0, which PaintSumChart treats as nothing to
// draw. The moments come from the series' own limits instead of a lookup by bar.
void ShowWholeRange(TCompositeBox& Box)
{
    Box.ViewFirstBar = 1;
    Box.ViewLastBar = Box.BarCount();
    if (Box.FindDynamic) {
        Box.ViewFirstT = Box.FindDynamic->TMin;
        Box.ViewLastT = Box.FindDynamic->TMax;
    }
}

bool StepBoxView(TCompositeBox& Box, ViewStep Step)
{
    // When the step changes nothing, the moments still match the bars and are left alone; the
    // false result tells the caller so.
    if (!StepViewWindow(Step, Box.ViewFirstBar, Box.ViewLastBar, Box.BarCount(), 5)) return false;
    UpdateViewMoments(Box);
    return true;
}

// Reverses the drawing scale by swapping the roles of bars and pixels: with bars 101 to 201 across
// pixels 0 to 500, X = 250 gives bar 151. Rect must have the same sides as the painted chart.
int SumChartBarAt(const TCompositeBox& Box, const TRect& Rect, int X)
{
    // A rectangle without width would divide by zero, so the first visible bar is returned.
    if (Rect.Right == Rect.Left) return Box.ViewFirstBar;
    return ValueToPixel(Box.ViewFirstBar, Box.ViewLastBar, Rect.Left, Rect.Right, X);
}

// Interpolates the moment directly instead of going through a bar, so the result can lie between
// two bars. It relies on ViewFirstT and ViewLastT being in step with the view's bars.
double SumChartMomentAt(const TCompositeBox& Box, const TRect& Rect, int X)
{
    if (Rect.Right == Rect.Left) return Box.ViewFirstT;
    return static_cast<double>(LinearInterp(Box.ViewFirstT, Box.ViewLastT, Rect.Left, Rect.Right, X));
}

} // namespace qv::composite
