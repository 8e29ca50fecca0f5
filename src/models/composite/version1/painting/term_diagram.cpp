// The first composite version's term diagram.
#include "models/composite/version1/painting/term_diagram.hpp"

#include "core/bodies/body_cycles.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "models/composite/colors/composite_colors.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/term_values.hpp"
#include "models/composite/version1/term_calculation.hpp"

#include <QString>
#include <algorithm>
#include <cstdio>

namespace qv::composite1 {

namespace {

using platform::RGBColor;
using platform::TColor;

// Paints one term's distribution with its title, split-interval curves, markers, level-mark line
// and the two zone bands below. PaintTermDiagram first settles the title height and the share of
// the height left to the distribution, since the plot and band rectangles follow from them. It
// then paints from the distribution outwards and hands back the rectangles, positions and colours
// it used in the layout. The x range of the main distribution also serves the level mark and the
// active-zones band, which keeps them in line with the plot. The small helpers decide the
// percentages, colours and cycle count.
constexpr TRect Frame{1, 1, 100, 100};
constexpr TColor TitleYellow = RGBColor(255, 255, 0), TitleGrey = RGBColor(215, 212, 212);
constexpr TColor BandBackground = RGBColor(255, 255, 229), PhaseSilver = RGBColor(192, 192, 192);
constexpr int Mercury = 2, Venus = 3;

// Pads with spaces on the left to Width: Fixed(5, 2, 1.5) gives " 1.50".
std::string Fixed(int Width, int Decimals, double V)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", Width, Decimals, V);
    return buf;
}

// The percentages lose their fraction before they are mapped from the 1 to 100 frame onto Area.
TRect BandOf(const TRect& Area, double TopPct, double BottomPct)
{
    TRect r;
    MapRect(Frame, TRect{1, static_cast<std::int32_t>(TopPct), 100, static_cast<std::int32_t>(BottomPct)},
            Area, r);
    return r;
}

void SetFont(platform::Canvas& Canvas, const char* Name, int Size, bool Bold, bool Italic, TColor Color)
{
    Canvas.font.Name = Name;
    Canvas.font.SetSize(Size);
    Canvas.font.Bold = Bold;
    Canvas.font.Italic = Italic;
    Canvas.font.Color = Color;
    // Set back each time, so that an angle given to the font earlier does not tilt the next text.
    Canvas.font.Escapement = 0;
}

// Index has to be a position in the colour table, such as TopPointColor.
TColor Colour(int Index)
{
    return static_cast<TColor>(CompositeColors()[static_cast<std::size_t>(Index)]);
}

// Geo, Right Asc, Helio and In Mundo: angles that fold over the harmonic's circle.
bool LongitudeKind(int Kind)
{
    return Kind == 0 || Kind == 1 || Kind == 2 || Kind == 8;
}

} // namespace

double DiagramHarmonic(int HarmonicItem, double ManualHarmonic)
{
    return HarmonicOfItem(HarmonicItem, ManualHarmonic);
}

// Position counts from 1, the newest-numbered interval first. Values outside 1 to 7 take the
// nearest end: 0 gives red, 9 gives gray.
TColor SplitCurveColor(int Position)
{
    static constexpr TColor colors[] = {platform::clRed,     platform::clBlue, platform::clBlack,
                                        platform::clFuchsia, platform::clLime, platform::clTeal,
                                        platform::clGray};
    return colors[std::clamp(Position, 1, 7) - 1];
}

// Counts from the moment of the calculation's first bar to the LBC. The result is empty on a page
// other than 0 or without the data, and the title then carries no cycle text.
double TrainingCycles(const TermDiagramState& State)
{
    if (State.Page != 0 || !State.Calc || !State.Settings || !State.Series) return EmptyValue;
    const TermCalculation& c = *State.Calc;
    const double T0 = State.Series->TOfIndex(c.FirstBar);
    return CountTrainingCycles(c.Term, State.Settings->LBC, T0);
}

// The share of the height kept for the distribution: 55 with both bands, 60 with the active band
// alone, 96 with the predictable band alone, 100 with neither. PaintTermDiagram compares with
// these exact numbers to place the bands, so a change here needs the same change there.
int DistributionPercentOf(bool ZoneKindSet, bool BandsAllowed, bool PredictableOn)
{
    const bool active = ZoneKindSet && BandsAllowed;
    if (active) return PredictableOn ? 55 : 60;
    return PredictableOn ? 96 : 100;
}

// Returns with Drawn false, and the canvas untouched, when there is no valid term. Otherwise the
// layout is filled in as the painting goes on.
TermDiagramLayout PaintTermDiagram(const TermDiagramState& State, platform::Canvas& Canvas, const TRect& Rect,
                                   bool FillWhite, bool ActiveBand, bool NoTitle)
{
    TermDiagramLayout out;
    if (!State.Calc || !State.Settings || !State.Calc->TermValid) return out;
    const TermCalculation& calc = *State.Calc;
    const TermSettings& s = *State.Settings;
    TDistribution& dist = const_cast<TDistribution&>(calc.MainDistribution); // keeps its plot rectangle
    const TFindDynamic* series = State.Series;
    out.Drawn = true;

    const int kind = CoordinateKindOfItem(s.CoordinateItem);
    const int A = s.BodyA, B = s.BodyB;
    // A term of one body rather than a pair; it decides which markers apply.
    const bool single = A == B;
    const bool firstPage = State.Page == 0;
    const double h = DiagramHarmonic(s.HarmonicItem, s.ManualHarmonic);

    // The title.
    std::string title;
    // Without a computed table the title gets no term description, though the cycle and random
    // test texts can still be added.
    const bool computed = series && series->TableComputed;
    if (!computed) {
        Canvas.brush.Color = platform::clWhite;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        if (FillWhite) Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    } else if (firstPage) {
        title = CompositeTermTitle(A, B, s.Midpoint, kind, h);
    }
    out.Cycles = TrainingCycles(State);
    out.FewCycles = out.Cycles < 2;
    if (!IsEmptyValue(out.Cycles)) {
        // Too few cycles takes precedence over the training mode: 1.5 cycles read "(only  1.50
        // cycles)" in either mode, while 3.25 read "(last  3.25 cycles)" in mode 1.
        const char* opening = out.FewCycles ? "  (only " : s.TrainingMode == 1 ? "  (last " : "  (";
        title += opening + Fixed(5, 2, out.Cycles) + " cycles)";
    }

    // The title line and the bands.
    SetFont(Canvas, "Arial", 9, true, true, platform::clBlack);
    TRect work = Rect;
    // With NoTitle the work area stays the full rectangle.
    if (!NoTitle) {
        out.TitleHeight = Canvas.TextHeight("YhgIHIY") + 2;
        work.Top += out.TitleHeight;
    }
    out.WorkRect = work;
    const TRect plot = PlotArea(work);
    out.PlotRect = plot;
    out.AxisRect = BottomBand(work);
    const bool zoneKindSet = s.ZoneKind != 0;
    // Both the term's own setting and the caller's switch have to be on for the predictable band.
    const bool predictableOn = s.Calculate && State.CalculateEnabled;
    const int p = DistributionPercentOf(zoneKindSet, ActiveBand, predictableOn);
    out.DistributionPercent = p;
    // Both start as empty rectangles; a band without a place keeps no size, which the last section
    // tests before painting.
    TRect activeBand{}, predictableBand{};
    if (p == 55) {
        // Both bands share the area under the distribution: the active band takes it down to 93
        // percent, the predictable one the rest.
        const TRect area = PlotAreaBelow(work, 55);
        activeBand = BandOf(area, 1, 93);
        predictableBand = BandOf(area, 93, 100);
    } else if (p == 60) {
        activeBand = PlotAreaBelow(work, 60);
    } else if (p == 96) {
        predictableBand = PlotAreaBelow(work, 96);
    }
    // Only the active band is inset here; the predictable band gets its own trim where it is
    // painted.
    if (p == 55 || p == 60) {
        activeBand.Top += 2;
        activeBand.Bottom -= 1;
    }

    // The distribution.
    const bool fullCircle = (LongitudeKind(kind) && h == 1 && (single || s.Midpoint)) || State.Page == 1;
    dist.SetLabel("\xB0");
    const int houses = kind == 8 ? 1 : 0;
    // Three styles: the summary in colour, the summary as a signed line, or plain axes with a
    // line. The full-circle flag and the percentage go to whichever one draws the axes.
    if (State.ViewSummary && State.ColoredStyle)
        dist.Paint(Canvas, work, fullCircle, FillWhite, 0, p, houses, 0);
    else if (State.ViewSummary)
        dist.PaintSignedLine(Canvas, work, fullCircle, FillWhite, 0, p, houses, 0);
    else {
        dist.PaintAxes(Canvas, work, fullCircle, FillWhite, 0, p, houses);
        Canvas.pen.Color = platform::clBlack;
        dist.PaintLine(Canvas, work, 0, p);
    }
    Canvas.font.Color = platform::clBlack;
    if (!State.IndicatorCaption.empty())
        DrawVerticalCaption(Canvas, LeftBand(work, 0, p), State.IndicatorCaption, "Arial", 8);

    // The split-interval curves, interval N first, and their dates.
    const int n = s.Calculate ? std::clamp(calc.SplitCount, 0, MaxSplits) : 0;
    if (n >= 1) {
        // Built from interval n down to 1, with SplitColors filled in step, so that a curve and
        // its colour share an index. With n = 3, interval 3 is red, 2 blue and 1 black.
        std::vector<TDistribution*> curves;
        for (int i = n; i >= 1; --i) {
            curves.push_back(
                const_cast<TDistribution*>(&calc.SplitDistributions[static_cast<std::size_t>(i - 1)]));
            out.SplitColors.push_back(SplitCurveColor(n - i + 1));
        }
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Solid;
        PaintCurves(Canvas, work, 0, p, curves, out.SplitColors);
        for (int i = n; i >= 1 && State.Dates && series; --i) {
            const double t1 = calc.SplitMinT[static_cast<std::size_t>(i - 1)];
            const double t2 = calc.SplitMaxT[static_cast<std::size_t>(i - 1)];
            // An interval without a positive span gets no text, but its row stays free because the
            // row depends on i alone: with n = 3, interval 1 is on the third row either way.
            if (!(t2 > t1)) continue;
            SetFont(Canvas, "Arial", 8, true, false, SplitCurveColor(n - i + 1));
            Canvas.brush.Style = platform::BrushStyle::Clear;
            const std::string text = series->TimeSet.DateTimeText(0, false, t1, false, false, 0) + " - " +
                                     series->TimeSet.DateTimeText(0, false, t2, false, false, 0);
            Canvas.TextOut(plot.Left + 1, plot.Top + 1 + (n - i) * Canvas.TextHeight("yY12789"), text);
            Canvas.brush.Style = platform::BrushStyle::Solid;
        }
    }

    const auto x360 = [&](double Deg) { return ValueToPixel(plot.Left, plot.Right, 0, 360, Deg); };

    // The aspect markers of a pair's difference.
    const bool angular = LongitudeKind(kind) || kind == 7;
    // On the first kind of page the markers need a true pair at harmonic 1, without midpoint,
    // whose elongation is not bounded; page 1 shows them whatever the term is.
    if ((angular && h == 1 && !single && !PairHasBoundedElongation(A, B, kind) && !s.Midpoint) ||
        State.Page == 1) {
        // Degree and table entry. Angles mirrored about 180, such as 60 and 300, share an entry.
        const std::pair<double, int> marks[] = {{180, 4}, {60, 1},  {300, 1}, {90, 2},
                                                {270, 2}, {120, 3}, {240, 3}};
        for (const auto& [deg, entry] : marks) {
            const int x = x360(deg);
            // The glyph is read one place after the colour: entry 4 takes record 4 and glyph 5.
            DrawAngleMarker(Canvas, x, plot, AspectGlyphRecords[static_cast<std::size_t>(entry)].Color,
                            AspectGlyphs[static_cast<std::size_t>(entry + 1)], true, 13, 1);
            out.MarkerX.push_back(x);
        }
    }

    // The phase bands of Mercury (hatched) and Venus (solid), then the phase markers.
    if (kind == 7 && single && firstPage && h == 1 && (A == Mercury || A == Venus)) {
        const double limit = A == Mercury ? 55 : 42;
        const TRect axis = out.AxisRect;
        Canvas.brush.Color = PhaseSilver;
        Canvas.brush.Style = A == Mercury ? platform::BrushStyle::DiagCross : platform::BrushStyle::Solid;
        // Two strips 11 pixels high at the foot of the axis, one from each end of the circle: for
        // Mercury from 0 to 55 and from 305 to 360 degrees.
        Canvas.FillRect(axis.Left, axis.Bottom - 11, x360(limit), axis.Bottom);
        Canvas.FillRect(x360(360 - limit), axis.Bottom - 11, axis.Right, axis.Bottom);
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = platform::clWhite;
    }
    // Marker k stands at (k - 1) x 45 degrees, so 2 is at 45 and 8 at 315. The first would fall on
    // the left edge and is left out.
    if (kind == 7 && single && firstPage)
        for (int k = 2; k <= 8; ++k) {
            const int x = x360((k - 1) * 45.0);
            DrawAngleMarker(Canvas, x, plot, platform::clBlack, std::to_string(k), true, 13, 1);
            out.MarkerX.push_back(x);
        }

    // The level-mark arrow.
    const int bars = calc.Bars();
    // The index must stay below the last bar, because the direction is read from the bar after it.
    if (State.Mark && State.Mark->Index >= 1 && State.Mark->Index < bars &&
        !IsEmptyValue(calc.TermValues.GetValue(State.Mark->Index))) {
        const int c = State.Mark->Index;
        const double v0 = calc.TermValues.GetValue(c), v1 = calc.TermValues.GetValue(c + 1);
        const double H = calc.Harmonic();
        // Longitudes wrap round: a plain comparison would take a move from 359 to 1 degree as
        // backward. They are therefore compared by signed difference, on the harmonic's scale, and
        // the other kinds directly.
        const bool forward = LongitudeKind(calc.Kind) ? SignedAngleDifference(H * v0, H * v1) > 0 : v0 < v1;
        out.ArrowDirection = forward ? 24 : -24;
        // Placed by the distribution's own range rather than 0 to 360, so the line meets the right
        // spot on its axis.
        const int x = ValueToPixel(plot.Left, plot.Right, dist.RangeLow(), dist.RangeHigh(), v0);
        out.LevelMarkX = x;
        Canvas.pen.Color = platform::clBlack;
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Solid;
        Canvas.MoveTo(x, plot.Bottom);
        Canvas.LineTo(x, plot.Top);
        DrawArrow(Canvas, x, plot.Top + 5, x + out.ArrowDirection, plot.Top + 5, 0.8, 12.0);
        if (series) {
            PaintCursorDate(
                Canvas, plot, work.Bottom, x,
                series->TimeSet.DateTimeTextFull(0, false, false, false, false, series->TOfIndex(c)));
        }
    }

    // The title line.
    if (s.RandomTest) title += "  Random Test !!!";
    // Stored after the last addition, so the layout holds the text exactly as it is painted.
    out.Title = title;
    if (!NoTitle) {
        Canvas.brush.Style = platform::BrushStyle::Solid;
        // Grey instead of yellow shows that the term rests on fewer than two cycles.
        Canvas.brush.Color = out.FewCycles ? TitleGrey : TitleYellow;
        Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Top + out.TitleHeight);
        SetFont(Canvas, "Arial", 11, true, true, platform::clBlack);
        Canvas.brush.Style = platform::BrushStyle::Clear;
        // Centred with the width measured in the font just set; a title wider than the rectangle
        // would begin to the left of it.
        Canvas.TextOut((Rect.Left + Rect.Right - Canvas.TextWidth(title)) / 2,
                       Rect.Top + (out.TitleHeight - Canvas.TextHeight(title)) / 2, title);
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }

    // The active-zones band.
    if (zoneKindSet && ActiveBand) {
        out.ActiveBand = activeBand;
        const TRect& b = activeBand;
        // The upper half holds the tops or rises, the lower half the bottoms or falls.
        const int mid = (b.Top + b.Bottom) / 2;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = BandBackground;
        Canvas.FillRect(b.Left, b.Top, b.Right, b.Bottom);
        SetFont(Canvas, "Arial", 8, false, false, platform::clBlack);
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Solid;
        const char* upper = s.ZoneKind == 1 ? "Top" : "Up";
        const char* lower = s.ZoneKind == 1 ? "Bottom" : "Down";
        Canvas.brush.Style = platform::BrushStyle::Clear;
        // The distribution's range is passed on so that a zone lies directly below the same value
        // in the plot.
        PaintZoneStripHalves(
            Canvas, b, mid, {upper, Colour(TopPointColor), calc.TopValues, calc.TopsDistribution},
            {lower, Colour(BottomPointColor), calc.BottomValues, calc.BottomsDistribution}, State.Points,
            State.AZ, s.CriticalChiSquare, b.Left, b.Right, dist.RangeLow(), dist.RangeHigh());
        // The middle line, the count of marked bars and the zone kind's picture.
        Canvas.pen.Color = platform::clBlack;
        Canvas.MoveTo(b.Left, mid);
        Canvas.LineTo(b.Right, mid);
        Canvas.font.Color = platform::clBlack;
        const QString sum = QString(QChar(0x03A3)) + "=" + QString::number(calc.MarkCount);
        // The width is taken with an S in place of the sigma that is drawn, so the text's right
        // edge is approximate.
        const int sumWidth = Canvas.TextWidth("S=" + std::to_string(calc.MarkCount));
        // The count ends about 3 pixels before the band: with Left at 60 and a width of 30 it
        // starts at 27, and the picture at 9.
        const int sumLeft = b.Left - 3 - sumWidth;
        Canvas.TextOutUnicode(sumLeft, mid - Canvas.TextHeight("S") / 2, sum);
        out.ZoneIcon = DrawZoneKindIcon(Canvas, sumLeft - 18, mid - 8, s.ZoneKind == 1);
        SetFont(Canvas, "Arial", 7, false, false, platform::clBlack);
        const std::string setting = s.ZoneKind == 1 ? "Zigzag " + Fixed(4, 1, State.ZigzagPercent) + "%"
                                                    : "Min Price Changes " + Fixed(4, 1, s.MinChanges) + "%";
        Canvas.TextOut(Rect.Left + 1, Rect.Bottom - Canvas.TextHeight(setting) - 1, setting);
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }

    // The predictable-zones band.
    if (predictableBand.Right > predictableBand.Left && predictableBand.Bottom > predictableBand.Top) {
        predictableBand.Bottom -= 1;
        out.PredictableBand = predictableBand;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        // The whole band is first filled with the inactive colour, which is all that shows when
        // the mask is empty.
        Canvas.brush.Color = Colour(InactiveZonesColor);
        Canvas.FillRect(predictableBand.Left, predictableBand.Top, predictableBand.Right,
                        predictableBand.Bottom);
        if (calc.PredictableZoneMask.Count() > 0)
            DrawColorStripAll(calc.PredictableZoneMask, Canvas, predictableBand, platform::clYellow,
                              Colour(PredictabilityHighColor), Colour(PredictabilityLowColor));
    }
    // Hands the canvas back with a black pen and a solid white brush, whichever bands were
    // painted.
    Canvas.pen.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    return out;
}

} // namespace qv::composite1
