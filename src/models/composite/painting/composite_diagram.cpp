// The cycle diagram of the composite window's current term.
#include "app/lbc/predictor_profile.hpp"
#include "core/aspects/aspects.hpp"
#include "core/chart/chart_record.hpp"
#include "core/chart/chart_records.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "models/composite/composite_calculation.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/term_values.hpp"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

using platform::RGBColor;
using platform::TColor;

// The percent frame that BandOf maps from: 1 is the area's near edge and 100 its far edge.
constexpr TRect Frame{1, 1, 100, 100};
constexpr TColor HeaderYellow = RGBColor(255, 255, 0), HeaderGrey = RGBColor(215, 212, 212);
constexpr TColor StripBackground = RGBColor(255, 255, 229), StripUpper = RGBColor(255, 0, 0),
                 StripLower = RGBColor(0, 0, 255), PredictableGrey = RGBColor(192, 192, 192);
constexpr TColor RiseColor = RGBColor(255, 0, 0), AntiColor = platform::clBlack,
                 SetColor = RGBColor(0, 0, 255), CulmColor = RGBColor(128, 0, 128);
// The length of a tropical year in the time unit of the moments, used as the span of the annual
// date scale.
constexpr double TropicalYearCenturies = 365.24219879 * OneDayT;

// The codes whose values run round a full circle. They may take the zodiac scale, and the cursor
// compares their values as angles instead of plain numbers.
bool LongitudeLike(int Code)
{
    return Code == 0 || Code == 1 || Code == 2 || Code == 8 || Code == 10;
}

// Adds the phase to the circular codes: it can carry aspect markers but gets no zodiac scale.
bool Angular(int Code)
{
    return LongitudeLike(Code) || Code == 7;
}

// The horizontal band of Area between two percentages at full width. Fractions of a percent are
// cut off, since the frame has integer coordinates.
TRect BandOf(const TRect& Area, double TopPct, double BottomPct)
{
    TRect r;
    MapRect(Frame, TRect{1, static_cast<std::int32_t>(TopPct), 100, static_cast<std::int32_t>(BottomPct)},
            Area, r);
    return r;
}

// Width is a minimum padded with blanks on the left: Fixed(5, 2, 1.5) gives " 1.50", while width 0
// adds no padding.
std::string Fixed(int Width, int Decimals, double V)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", Width, Decimals, V);
    return buf;
}

// Without a profile there is no LBC, and callers receive EmptyValue.
double LBCOf(const CompositePaintView& View)
{
    return View.Profile ? View.Profile->GetLBC() : EmptyValue;
}

// Sets every font property the painters here use, including the escapement, so nothing is left
// over from rotated text drawn earlier.
void SetFont(platform::Canvas& Canvas, const char* Name, int Size, bool Bold, bool Italic, TColor Color)
{
    Canvas.font.Name = Name;
    Canvas.font.SetSize(Size);
    Canvas.font.Bold = Bold;
    Canvas.font.Italic = Italic;
    Canvas.font.Color = Color;
    Canvas.font.Escapement = 0;
}

} // namespace

// The coordinate's words for the title. Some begin with a blank and some do not; they are appended
// as they stand. An unknown code adds nothing.
const char* CoordinateCaption(int Code)
{
    switch (Code) {
    case 0:
        return "Geo";
    case 1:
        return "R Asc";
    case 2:
        return "Helio";
    case 5:
        return " Declination";
    case 4:
        return " Geo Latitude";
    case 7:
        return " Phase";
    case 8:
        return " In Mundo";
    case 6:
        return " Helio Latitude";
    case 10:
        return " Sidereal";
    default:
        return "";
    }
}

// An item whose harmonic is 0 is shown as the first harmonic, so callers can compare with 1 and
// multiply by the result without a special case.
double DisplayHarmonicOfItem(int HarmonicItem)
{
    const double h = HarmonicOfIndex(HarmonicItem);
    return h == 0 ? 1 : h;
}

// One body gives "A position ". A pair names Body2 first: "B - A angle " for the difference, "B /
// A position " for the midpoint. A harmonic other than 1 is added at the end, 3 as "  3.00H". A
// body outside the chart slots gives an empty name instead of reading past the table.
std::string CompositeTermTitle(int Body1, int Body2, bool Midpoint, int Code, double DisplayHarmonic)
{
    const auto name = [](int b) {
        return b >= 0 && b < ChartSlotCount ? std::string(ChartSlotNames[static_cast<std::size_t>(b)])
                                            : std::string();
    };
    std::string title;
    if (Body1 == Body2)
        title = name(Body1) + " position ";
    else
        title = name(Body2) + " " + (Midpoint ? "/" : "-") + " " + name(Body1) +
                (Midpoint ? " position " : " angle ");
    title += CoordinateCaption(Code);
    if (DisplayHarmonic != 1) title += "  " + Fixed(0, 2, DisplayHarmonic) + "H";
    return title;
}

// Counts the term's cycles between the start of the memory and the LBC. The start is a bar number,
// so it is first turned into a moment, linearly, with bar 1 at TMin and bar n at TMax. EmptyValue
// without a calculation or a series.
double MemoryCycleCount(const CompositePaintView& View)
{
    if (!View.Calc || !View.Series) return EmptyValue;
    const TCompositeCalculation& c = *View.Calc;
    const TFindDynamic& s = *View.Series;
    const int n = std::max(s.TableBars(), 1);
    // With a single bar the interpolation would run over an interval of zero length, so TMin is
    // taken directly.
    const double first =
        n <= 1 ? s.TMin : static_cast<double>(LinearInterp(s.TMin, s.TMax, 1, n, c.MemoryFirst));
    return CountTrainingCycles(c.Term, LBCOf(View), first);
}

// Reads the body's value in the selected coordinate from the first chart record. EmptyValue for a
// pair of bodies, a body outside the slots, a coordinate with no field here or an unusable number;
// PaintCompositeDiagram then draws no marker for it.
double NatalPositionOfBody(const CompositePaintView& View, int Body)
{
    if (!View.Calc || !View.Calc->Term.OneBody() || Body < 0 || Body >= ChartSlotCount) return EmptyValue;
    const TChartRecord& chart = ChartRecords[0];
    const int code = CoordinateCodeOfItem(View.CoordinateItem);
    // These arrays may hold fewer bodies than there are chart slots, so a body past their end has
    // no value.
    const auto at15 = [&](const ChartDoubles15& a) {
        return Body < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(Body)] : EmptyValue;
    };
    double v = EmptyValue;
    // Circular values are brought into the circle of the displayed harmonic. Declination and the
    // latitudes are signed and do not wrap, so their cases turn this off.
    bool reduce = true;
    switch (code) {
    case 0:
        v = chart.Lon[static_cast<std::size_t>(Body)];
        break;
    case 1:
        v = at15(chart.RA);
        break;
    case 2:
        v = chart.HelioLon[static_cast<std::size_t>(Body)];
        break;
    case 8:
        v = at15(chart.MundanePos);
        break;
    case 7:
        v = Body < ChartPhaseCount ? static_cast<double>(chart.Phase[static_cast<std::size_t>(Body)])
                                   : EmptyValue;
        break;
    case 5:
        v = chart.Dec[static_cast<std::size_t>(Body)];
        reduce = false;
        break;
    case 4:
        v = at15(chart.Lat);
        reduce = false;
        break;
    case 6:
        v = at15(chart.HelioLat);
        reduce = false;
        break;
    default:
        return EmptyValue;
    }
    // Tested before the reduction, because reducing an empty, infinite or huge value would give a
    // plausible but meaningless position.
    if (IsEmptyValue(v) || !std::isfinite(v) || std::fabs(v) >= 1e9) return EmptyValue;
    if (reduce) v = ReduceToCircle(v, CircleForHarmonic(DisplayHarmonicOfItem(View.HarmonicItem)));
    return v;
}

// The active-zone chart of one half of the strip, painted white-backed and laid over the strip with
// AND, so that the strip's own lines and background show through the chart's white.
void PaintZoneProfileAnd(platform::Canvas& Canvas, const TRect& Half, const TDistribution& Marks,
                         double Critical)
{
    const int w = Half.Right - Half.Left, h = Half.Bottom - Half.Top;
    // An empty half would give a null image that cannot be painted on.
    if (w <= 0 || h <= 0) return;
    QImage work(w, h, QImage::Format_RGB32);
    work.fill(Qt::white);
    {
        platform::Canvas c(&work);
        TDistribution copy = Marks; // the painter records its plot rectangle
        copy.PaintThresholdBars(c, TRect{0, 0, w, h}, Critical);
    }
    QPainter& p = Canvas.Painter();
    p.save();
    // AND with white (255) leaves the strip's pixel as it is. A pure blue bar (0, 0, 255) over the
    // background (255, 255, 229) becomes (0, 0, 229), and a black line stays black. Save and
    // restore keep this mode away from later drawing.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(Half.Left, Half.Top, work);
    p.restore();
}

// A dash-dot line from the plot's bottom up to the lower edge of a caption centred on X, both in
// Color. The line stops there so that it does not cross the glyph. Pen and brush are solid again
// afterwards; the font keeps the marker's settings.
void DrawAngleMarker(platform::Canvas& Canvas, int X, const TRect& PlotRect, TColor Color,
                     const std::string& Caption, bool Bold, int Size, int CaptionTop)
{
    Canvas.pen.Width = 1;
    Canvas.pen.Color = Color;
    Canvas.pen.Style = platform::PenStyle::DashDot;
    Canvas.font.Name = GlyphFontName;
    Canvas.font.SetSize(Size);
    Canvas.font.Bold = Bold;
    Canvas.font.Italic = false;
    Canvas.font.Color = Color;
    Canvas.font.Escapement = 0;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    const int top = PlotRect.Top + CaptionTop;
    Canvas.TextOut(X - Canvas.TextWidth(Caption) / 2, top, Caption);
    Canvas.MoveTo(X, PlotRect.Bottom);
    Canvas.LineTo(X, top + Canvas.TextHeight(Caption));
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

// Draws inside a 16 by 16 pixel square with its top left corner at X, Y and returns that square: a
// navy zigzag for turning points, otherwise a green arrow drawn upwards beside a red one drawn
// downwards. The pen colour is left changed, so the caller must set its own next.
TRect DrawZoneKindIcon(platform::Canvas& Canvas, int X, int Y, bool TurningPoints)
{
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    if (TurningPoints) {
        Canvas.pen.Color = platform::clNavy;
        Canvas.MoveTo(X + 1, Y + 12);
        Canvas.LineTo(X + 5, Y + 3);
        Canvas.LineTo(X + 9, Y + 11);
        Canvas.LineTo(X + 14, Y + 2);
    } else {
        Canvas.pen.Color = RGBColor(0, 128, 0);
        DrawArrow(Canvas, X + 4, Y + 14, X + 4, Y + 2, 0.5, 30);
        Canvas.pen.Color = platform::clRed;
        DrawArrow(Canvas, X + 11, Y + 2, X + 11, Y + 14, 0.5, 30);
    }
    return TRect{X, Y, X + 16, Y + 16};
}

// Writes the date on the side of the cursor that has more room. With a plot from 0 to 400, a
// cursor at 300 gets text ending at 297 and one at 200 gets text starting at 203.
void PaintCursorDate(platform::Canvas& Canvas, const TRect& Plot, int Bottom, int X, const std::string& Text)
{
    SetFont(Canvas, "Arial", 8, false, true, platform::clBlack);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    const int y = Bottom - Canvas.TextHeight(Text) - 1;
    if (X > (Plot.Left + Plot.Right) / 2)
        Canvas.TextOut(X - 3 - Canvas.TextWidth(Text), y, Text);
    else
        Canvas.TextOut(X + 3, y, Text);
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

// Draws the two halves of the active-zone strip alike: the caption left of the strip, one vertical
// tick per marked value, then the profile chart. The caller must have set the font and a clear
// brush, as only colours are set here. XLeft..XRight and Lo..Hi should be those of the diagram
// above, so that a tick stands under its value on the curve.
void PaintZoneStripHalves(platform::Canvas& Canvas, const TRect& Strip, int Mid, const ZoneStripHalf& Upper,
                          const ZoneStripHalf& Lower, bool Points, bool Profiles, double CriticalChiSquare,
                          int XLeft, int XRight, double Lo, double Hi)
{
    const auto xOf = [&](double v) { return ValueToPixel(XLeft, XRight, Lo, Hi, v); };
    // The upper half.
    Canvas.font.Color = Upper.Colour;
    Canvas.pen.Color = Upper.Colour;
    Canvas.TextOut(Strip.Left - 3 - Canvas.TextWidth(Upper.Caption),
                   (Strip.Top + Mid - Canvas.TextHeight(Upper.Caption)) / 2, Upper.Caption);
    if (Points)
        for (int i = 0; i < Upper.Values.Count(); ++i) {
            const int x = xOf(Upper.Values.GetItem(i));
            Canvas.MoveTo(x, Mid);
            Canvas.LineTo(x, Strip.Top + 1);
        }
    // The profile goes on after the ticks; being combined with AND, it does not erase them.
    if (Profiles)
        PaintZoneProfileAnd(Canvas, TRect{Strip.Left, Strip.Top, Strip.Right, Mid}, Upper.Marks,
                            CriticalChiSquare);
    // The lower half.
    Canvas.font.Color = Lower.Colour;
    Canvas.pen.Color = Lower.Colour;
    Canvas.TextOut(Strip.Left - 1 - Canvas.TextWidth(Lower.Caption),
                   (Mid + Strip.Bottom - Canvas.TextHeight(Lower.Caption)) / 2, Lower.Caption);
    if (Points)
        for (int i = 0; i < Lower.Values.Count(); ++i) {
            const int x = xOf(Lower.Values.GetItem(i));
            Canvas.MoveTo(x, Strip.Bottom - 2);
            Canvas.LineTo(x, Mid);
        }
    if (Profiles)
        PaintZoneProfileAnd(Canvas, TRect{Strip.Left, Mid, Strip.Right, Strip.Bottom}, Lower.Marks,
                            CriticalChiSquare);
}

// Paints the term's diagram from back to front and returns the geometry and texts it used. The
// rectangle is first divided into header, diagram and strips; then come the distribution, the
// markers, the zone curves, the cursor, the header and last the strips. Later steps cover earlier
// ones, so their order is part of the picture. Without a valid term nothing is painted and Drawn
// is not set.
CompositeDiagramLayout PaintCompositeDiagram(platform::Canvas& Canvas, const TRect& Rect,
                                             const CompositePaintView& View, bool FillBackground,
                                             bool ShowActiveZones, bool NoHeader)
{
    CompositeDiagramLayout out;
    if (!View.Calc || !View.Calc->TermValid) return out;
    const TCompositeCalculation& calc = *View.Calc;
    TDistribution& dist = const_cast<TDistribution&>(calc.Distribution); // keeps its plot rectangle
    const TFindDynamic* series = View.Series;
    const int body1 = calc.Term.Body1, body2 = calc.Term.Body2;
    const bool oneBody = body1 == body2;
    out.Drawn = true;

    // The coordinate, the harmonic and the title.
    const int code = CoordinateCodeOfItem(View.CoordinateItem);
    const bool computed = series && series->TableComputed;
    std::string title;
    // Until the series table is computed the title has no body names and DisplayHarmonic keeps the
    // default of the layout. The rest of the painting still runs.
    if (!computed) {
        Canvas.brush.Color = platform::clWhite;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        if (FillBackground) Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    } else {
        out.DisplayHarmonic = DisplayHarmonicOfItem(View.HarmonicItem);
        title = CompositeTermTitle(body1, body2, View.Midpoint, code, out.DisplayHarmonic);
    }
    const double H = out.DisplayHarmonic;
    const double cycles = MemoryCycleCount(View);
    // Fewer than two cycles changes both the title's wording and the header's colour, which turns
    // grey instead of yellow.
    out.FewCycles = cycles < 2;
    std::string periodText;
    const double periodDays = TermPeriodInDays(calc.Term);
    if (!IsEmptyValue(periodDays)) periodText = ",period=" + DurationToText(0, periodDays);
    if (!IsEmptyValue(cycles)) {
        // The count is padded to five characters: 1.5 cycles read "  (only  1.50 cycles", and
        // 12.25 in memory mode 1 read "  (last 12.25 cycles". The period follows when it is known.
        const char* opening = out.FewCycles ? "  (only " : View.MemoryMode == 1 ? "  (last " : "  (";
        title += opening + Fixed(5, 2, cycles) + " cycles" + periodText + ")";
    }

    // The working rectangle under the header.
    SetFont(Canvas, "Arial", 9, true, true, platform::clBlack);
    int headerHeight = 0;
    TRect work = Rect;
    if (!NoHeader) {
        // The height depends on the canvas font, so the font must be set before this line. Without
        // a header the height stays 0 and the diagram takes the whole rectangle.
        headerHeight = Canvas.TextHeight("YhgIHIY") + 2;
        work.Top += headerHeight;
    }
    out.WorkRect = work;
    const TRect plot = PlotArea(work);
    out.PlotRect = plot;
    out.AxisRect = BottomBand(work);

    // The bands.
    int top = 0, bottom = 100;
    TRect activeStrip{}, predictableStrip{};
    bool activeShown = false, predictableShown = false;
    if (View.ActiveZoneKind != 0 && ShowActiveZones) {
        if (View.ZonesUsed) {
            bottom = 55;
            const TRect area = PlotAreaBelow(work, 55);
            predictableStrip = BandOf(area, 93, 100);
            activeStrip = BandOf(area, 1, 93);
            predictableShown = true;
        } else {
            bottom = 60;
            activeStrip = PlotAreaBelow(work, 60);
        }
        // A small gap keeps the strip's fill off the diagram above and off whatever lies below.
        activeStrip.Top += 2;
        activeStrip.Bottom -= 1;
        activeShown = true;
    } else if (View.ZonesUsed) {
        bottom = 96;
        predictableStrip = PlotAreaBelow(work, 96);
        predictableShown = true;
    }
    out.DiagramTopPercent = top;
    out.DiagramBottomPercent = bottom;

    // The scale flags.
    const bool zodiac = LongitudeLike(code) && H == 1 && (oneBody || View.Midpoint);
    const bool annual = code == 0 && H == 1 && body1 == 0 && body2 == 0 && View.AnnualDataScale;
    dist.SetLabel("\xB0");
    const int inMundo = code == 8 ? 1 : 0;

    // The diagram.
    if (View.ViewSummary) {
        // For one body on a circular coordinate the group count is 12 divided by the harmonic: 3
        // gives 4 and 4 gives 3. Other harmonics pass 0.
        int groups = 0;
        if (LongitudeLike(code) && oneBody && H == 3) groups = 4;
        if (LongitudeLike(code) && oneBody && H == 4) groups = 3;
        if (View.ColoredStyle)
            dist.Paint(Canvas, work, zodiac, FillBackground, top, bottom, inMundo, groups);
        else
            dist.PaintSignedLine(Canvas, work, zodiac, FillBackground, top, bottom, inMundo, groups);
    } else {
        // Without the summary view only the axes and a plain black curve are drawn, the axes first
        // so that the curve lies over them.
        dist.PaintAxes(Canvas, work, zodiac, FillBackground, top, bottom, inMundo);
        Canvas.pen.Color = platform::clBlack;
        dist.PaintLine(Canvas, work, top, bottom);
    }

    // The target's caption for "Index Itself".
    if (View.Algorithm == 2) {
        Canvas.font.Color = platform::clBlack;
        DrawVerticalCaption(Canvas, LeftBand(work, top, bottom), View.TargetCaption, "Arial", 8);
    }

    // The annual date scale.
    if (annual && series) {
        // The distribution has already drawn its own axis here, so the band is cleared over the
        // full width of Rect before the dates go in. This must stay after the diagram's painting.
        TRect axis = out.AxisRect;
        axis.Left = Rect.Left;
        axis.Right = Rect.Right;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = platform::clWhite;
        Canvas.FillRect(axis.Left, axis.Top, axis.Right, axis.Bottom);
        // The scale's limits are fixed, not taken from the data: from 20 March to 21 March plus
        // one tropical year, about 366.24 days. They only spread the calendar over the circle.
        const double t1 = JulianCenturies1900(2007, 3, 20, 0);
        const double t2 = JulianCenturies1900(2007, 3, 21, 0) + TropicalYearCenturies;
        series->DrawTimeScale(Canvas, axis, t1, t2);
    }

    // Two scales are in use. Marks at fixed angles go by 0..360 over the plot's width, so 180
    // falls in the middle; values of the term itself go by the calculation's own range, which can
    // be different.
    const auto x360 = [&](double deg) { return ValueToPixel(plot.Left, plot.Right, 0, 360, deg); };
    const auto xOf = [&](double v) {
        return ValueToPixel(plot.Left, plot.Right, calc.RangeMin, calc.RangeMax, v);
    };

    // The aspect markers of a pair's difference.
    if (Angular(code) && H == 1 && !oneBody && !PairHasBoundedElongation(body1, body2, code) &&
        !View.Midpoint && !View.NatalPositions) {
        // Angle and table entry. An angle and its mirror share an entry, as 60 and 300 do. The
        // glyph table runs one ahead of the colour records, hence entry + 1 for the glyph below.
        const std::pair<double, int> marks[] = {{180, 4}, {60, 1},  {300, 1}, {90, 2},
                                                {270, 2}, {120, 3}, {240, 3}};
        for (const auto& [deg, entry] : marks) {
            const int x = x360(deg);
            DrawAngleMarker(Canvas, x, plot, AspectGlyphRecords[static_cast<std::size_t>(entry)].Color,
                            AspectGlyphs[static_cast<std::size_t>(entry + 1)], true);
            out.MarkerX.push_back(x);
        }
    }

    // The horizon of "In Mundo".
    if (code == 8 && oneBody && H == 1) {
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::DashDot;
        // One row per angle of the horizon. "Rise" at 0 falls on the plot's left edge and gets
        // only its word; the other three get a line as well. Side is handed to the text routine
        // and is 1 for the first two angles and 0 for the last two.
        const struct
        {
            double Deg;
            TColor Color;
            const char* Word;
            bool Line;
            int Side;
        } horizon[] = {{0, RiseColor, "Rise", false, 1},
                       {90, AntiColor, "Anti", true, 1},
                       {180, SetColor, "Set", true, 0},
                       {270, CulmColor, "Culm", true, 0}};
        for (const auto& h : horizon) {
            const int x = x360(h.Deg);
            Canvas.pen.Color = h.Color;
            Canvas.pen.Style = platform::PenStyle::DashDot;
            if (h.Line) {
                Canvas.MoveTo(x, plot.Top);
                Canvas.LineTo(x, plot.Bottom);
            }
            Canvas.font.Color = h.Color;
            DrawVerticalText(Canvas, x, plot, h.Word, "Arial", 8, 1, h.Side);
        }
        Canvas.pen.Style = platform::PenStyle::Solid;
    }

    // The natal positions.
    if (View.NatalPositions) {
        // A body without a position is skipped. For a pair every position is empty, so the option
        // then draws no markers at all, although it still suppresses the aspect marks.
        for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27}) {
            const double p = NatalPositionOfBody(View, b);
            if (IsEmptyValue(p)) continue;
            const int x = xOf(p);
            DrawAngleMarker(Canvas, x, plot, BodyGlyphRecords[static_cast<std::size_t>(b)].Color,
                            BodyGlyphs[static_cast<std::size_t>(b)], false);
            out.MarkerX.push_back(x);
        }
    }

    // The retrograde bands of a planet's phase.
    if (code == 7 && oneBody && body1 >= 2 && body1 <= 9 && H == 1) {
        // Half widths in degrees, indexed by body; the first two entries are never read because
        // the condition starts at body 2. Body 4 has 55, so its bands cover 0 to 55 and 305 to 360
        // degrees, on both sides of the point where the circle closes.
        static constexpr int halfWidth[] = {0, 0, 55, 42, 55, 73, 80, 82, 82, 82};
        const double a = halfWidth[body1];
        const TRect axis = out.AxisRect;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = body1 == 2 ? RGBColor(128, 128, 128) : RGBColor(192, 192, 192);
        // Both bands are 11 pixels high and sit at the bottom of the axis band, below the plot.
        const TRect left{axis.Left, axis.Bottom - 11, x360(a), axis.Bottom};
        const TRect right{x360(360 - a), axis.Bottom - 11, axis.Right, axis.Bottom};
        for (const TRect& band : {left, right}) {
            // Set again for each band, because the text of the previous one left the brush clear
            // and the fill would not show.
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.FillRect(band.Left, band.Top, band.Right, band.Bottom);
            Canvas.brush.Style = platform::BrushStyle::Clear;
            DrawTextFitted(Canvas, band, 9, "Rx", 0);
        }
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = platform::clWhite;
    }

    // The zone interval curves (the last interval first), and their date lines, the last
    // interval's on top.
    const int n = View.ZoneCount;
    if (View.ZonesUsed && n >= 1) {
        // Interval 1 is red and interval n blue, with mixtures between. A single interval is
        // handled apart, since a blend over 1..1 has no length.
        const auto colorOf = [&](int i) {
            return n == 1 ? RGBColor(255, 0, 0)
                          : InterpolateColor(RGBColor(255, 0, 0), RGBColor(0, 0, 255), 1, n, i);
        };
        // Intervals count from 1, the vector from 0. Null when the calculation holds fewer
        // intervals than the view asks for or when the entry is empty; both callers test for it.
        const auto zone = [&](int i) -> const ZoneDistribution* {
            if (i > static_cast<int>(calc.ZoneDistributions.size())) return nullptr;
            return calc.ZoneDistributions[static_cast<std::size_t>(i - 1)].get();
        };
        std::vector<TDistribution*> curves;
        std::vector<TColor> colors;
        for (int i = n; i >= 1; --i)
            if (const ZoneDistribution* z = zone(i)) {
                // The curve painter takes pointers to non-const distributions, hence the cast.
                curves.push_back(const_cast<TDistribution*>(&z->Distribution));
                colors.push_back(colorOf(i));
            }
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Solid;
        PaintCurves(Canvas, work, top, bottom, curves, colors);
        for (int i = n; i >= 1 && View.Dates && series; --i) {
            const ZoneDistribution* z = zone(i);
            // Written as a negation so that a NaN moment is skipped too, along with an empty or
            // reversed interval.
            if (!z || !(z->MaxT > z->MinT)) continue;
            SetFont(Canvas, "Arial", 8, true, false, colorOf(i));
            Canvas.brush.Style = platform::BrushStyle::Clear;
            const std::string text = series->TimeSet.DateTimeText(0, false, z->MinT, false, false, 0) +
                                     " - " + series->TimeSet.DateTimeText(0, false, z->MaxT, false, false, 0);
            // The row follows the interval's number: with three intervals, the third is on row 0
            // and the first on row 2. A skipped interval leaves its row blank, so DateLines counts
            // the lines drawn, not the rows used.
            Canvas.TextOut(work.Left + 1, work.Top + 1 + (n - i) * Canvas.TextHeight("yY12789"), text);
            Canvas.brush.Style = platform::BrushStyle::Solid;
            ++out.DateLines;
        }
    }

    // The phase landmarks.
    if (code == 7 && oneBody) {
        // Octant borders every 45 degrees: 2 stands at 45 and 8 at 315. The start of the first
        // octant is the plot's edge and gets no mark.
        for (int k = 2; k <= 8; ++k) {
            const int x = x360((k - 1) * 45.0);
            DrawAngleMarker(Canvas, x, plot, platform::clBlack, std::to_string(k), true);
            out.MarkerX.push_back(x);
        }
    }

    // The chart cursor.
    const int bars = series ? series->TableBars() : 0;
    // Index -1 means no cursor. The last bar is left out as well, because the arrow's direction
    // needs the value of the bar after the cursor.
    if (View.Mark && View.Mark->Index != -1 && View.Mark->Index != bars && series) {
        const int k = View.Mark->Index;
        const double v0 = calc.AstroSeries.GetValue(k), v1 = calc.AstroSeries.GetValue(k + 1);
        if (!IsEmptyValue(v0)) {
            bool right = false;
            if (!IsEmptyValue(v1)) {
                // Circular values are compared as angles, so that a step from 359 to 1 degree does
                // not count as a fall. Multiplying by the harmonic stretches its shorter circle to
                // the full 360 degrees first. When the next value is empty the arrow points left.
                if (LongitudeLike(code))
                    right = SignedAngleDifference(v0 * H, v1 * H) > 0;
                else
                    right = v0 < v1;
            }
            const int x = ValueToPixel(plot.Left, plot.Right, dist.RangeLow(), dist.RangeHigh(), v0);
            out.CursorX = x;
            Canvas.pen.Color = platform::clBlack;
            Canvas.pen.Width = 1;
            Canvas.pen.Style = platform::PenStyle::Solid;
            // The line crosses the whole working height; the strips filled further down cover the
            // part that runs through them.
            Canvas.MoveTo(x, work.Bottom);
            Canvas.LineTo(x, work.Top);
            // The arrow is 24 pixels long and shows which way the value moves along the scale at
            // the next bar.
            DrawArrow(Canvas, x, work.Top + 5, right ? x + 24 : x - 24, work.Top + 5, 0.8, 12.0);
            PaintCursorDate(
                Canvas, plot, work.Bottom, x,
                series->TimeSet.DateTimeTextFull(0, false, false, false, false, series->TOfIndex(k)));
        }
    }

    // The header.
    if (View.RandomTest) title += " Random Test !!!";
    // Recorded even when no header is drawn, so that a caller can show the title elsewhere. It
    // must come after the last addition to the text.
    out.Title = title;
    if (!NoHeader) {
        SetFont(Canvas, "Arial", 10, true, true, platform::clBlack);
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = out.FewCycles ? HeaderGrey : HeaderYellow;
        Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Top + headerHeight);
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.TextOut((Rect.Left + Rect.Right - Canvas.TextWidth(title)) / 2,
                       Rect.Top + (headerHeight - Canvas.TextHeight(title)) / 2, title);
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }

    // The active-zone strip.
    if (activeShown) {
        out.ActiveStrip = activeStrip;
        // Upper and lower half meet at mid. The fill comes first, because the profile charts are
        // combined with the pixels already there.
        const TRect s = activeStrip;
        const int mid = (s.Top + s.Bottom) / 2;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = StripBackground;
        Canvas.FillRect(s.Left, s.Top, s.Right, s.Bottom);
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Solid;
        SetFont(Canvas, "Arial", 8, false, false, platform::clBlack);
        // Kind 1 marks turning points, kind 2 price moves; any other kind except 0 is labelled as
        // fundamental.
        const char* upper = View.ActiveZoneKind == 1 ? "Top" : View.ActiveZoneKind == 2 ? "Up" : "+ fund.";
        const char* lower = View.ActiveZoneKind == 1   ? "Bottom"
                            : View.ActiveZoneKind == 2 ? "Down"
                                                       : "- fund.";
        Canvas.brush.Style = platform::BrushStyle::Clear;
        // Gets the diagram's plot edges and the calculation's range, so ticks and curve share one
        // horizontal scale.
        PaintZoneStripHalves(Canvas, s, mid, {upper, StripUpper, calc.UpMarkValues, calc.UpMarksDistribution},
                             {lower, StripLower, calc.DownMarkValues, calc.DownMarksDistribution},
                             View.Points, View.ActiveZoneCharts, View.CriticalChiSquare, plot.Left,
                             plot.Right, calc.RangeMin, calc.RangeMax);
        // The middle line and the count of marked bars after the summation sign.
        Canvas.pen.Color = platform::clBlack;
        // Drawn after both halves so that neither the ticks nor the profiles break the line.
        Canvas.MoveTo(s.Left, mid);
        Canvas.LineTo(s.Right, mid);
        Canvas.font.Color = platform::clBlack;
        const QString sum = QString(QChar(0x03A3)) + "=" + QString::number(View.ActiveZoneMarkCount);
        const int sumWidth = Canvas.TextWidth("\xD3=" + std::to_string(View.ActiveZoneMarkCount));
        // The count ends 3 pixels left of the strip. The icon starts 18 pixels before it, which
        // leaves a gap of 2 after its 16 pixels, and mid - 8 centres it on the middle line.
        const int sumLeft = s.Left - 3 - sumWidth;
        Canvas.TextOutUnicode(sumLeft, mid - Canvas.TextHeight("S") / 2, sum);
        out.ZoneIcon = DrawZoneKindIcon(Canvas, sumLeft - 18, mid - 8, View.ActiveZoneKind == 1);
        // The marking's setting at the bottom left.
        SetFont(Canvas, "Arial", 7, false, false, platform::clBlack);
        std::string setting;
        // The setting belongs to the kind of marking; a zigzag of 5 percent reads "Zigzag  5.0%"
        // because the number is padded to four characters.
        if (View.ActiveZoneKind == 1)
            setting = "Zigzag " + Fixed(4, 1, View.ZigzagPercent) + "%";
        else if (View.ActiveZoneKind == 2)
            setting = "Min Price Changes " + Fixed(4, 1, View.MinChanges) + "%";
        else
            setting = "Fundamental";
        out.ZoneSetting = setting;
        // Placed by the outer rectangle, not the working one, so it keeps to the corner whatever
        // the strips take.
        Canvas.TextOut(Rect.Left + 1, Rect.Bottom - Canvas.TextHeight(setting) - 1, setting);
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }

    // The predictable-zone strip.
    if (predictableShown) {
        // Shortened before it is recorded, so that the layout holds exactly the rectangle that is
        // filled.
        predictableStrip.Bottom -= 1;
        out.PredictableStrip = predictableStrip;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = PredictableGrey;
        Canvas.FillRect(predictableStrip.Left, predictableStrip.Top, predictableStrip.Right,
                        predictableStrip.Bottom);
        // With an empty mask the strip stays plain grey.
        if (calc.ZoneMask.Count() > 0)
            DrawColorStripAll(calc.ZoneMask, Canvas, predictableStrip, RGBColor(255, 255, 0),
                              RGBColor(255, 0, 0), RGBColor(255, 255, 255));
    }
    // Leaves a black pen and a solid white brush for the next painter. The font is not reset.
    Canvas.pen.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    return out;
}

} // namespace qv
