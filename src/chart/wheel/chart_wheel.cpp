// The chart wheel's drawing record, geometry, rings and entries.
#include "chart/wheel/chart_wheel.hpp"

#include "app/startup/work_areas.hpp"
#include "astro/aspects/aspect_list.hpp"
#include "chart/wheel/wheel_drawing.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/glyph_text.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/chart_view_settings.hpp"

#include <cmath>
#include <memory>
#include <numbers>

namespace qv {

namespace {

// The static array is built on first use and owns the four records. Its entries are null until
// AllocateWheelDrawRecords runs and again after FreeWheelDrawRecords.
std::array<std::unique_ptr<TWheelDrawRecord>, 4>& ProgramRecords()
{
    static std::array<std::unique_ptr<TWheelDrawRecord>, 4> records;
    return records;
}

// Slots 18..29 hold the twelve house cusps. One empty cusp is enough to return false, which turns
// off the house fills and the inward ticks in DrawWheelRings.
bool AllCuspsComputed(const WheelDoubles40& Positions)
{
    for (int slot = 18; slot <= 29; ++slot)
        if (IsEmptyValue(Positions[static_cast<std::size_t>(slot)])) return false;
    return true;
}

// Linear interpolation of an angle inside [From, To] onto [Lo, Hi] by angular differences.
double MapArc(double A, double From, double To, double Lo, double Hi)
{
    // Angular differences let the arc cross 0: from 350 to 20 with A = 5 the fraction is 15/30, so
    // the result lies halfway between Lo and Hi. A zero span yields Lo instead of a division by
    // zero.
    const double span = SignedAngleDifference(From, To);
    const double t = span == 0 ? 0.0 : SignedAngleDifference(From, A) / span;
    return AngleMod(360, Lo + (Hi - Lo) * t);
}

} // namespace

// Resets the nudges and label sides for both charts and leaves the geometry, style and canvas as
// they are.
void InitWheelDrawRecord(TWheelDrawRecord& Record)
{
    Record.NudgeX.fill(0);
    Record.NudgeY.fill(0);
    Record.LabelRight.fill(1);
    Record.LabelLower.fill(0);
}

// A second call destroys the existing records and builds new ones, so pointers fetched earlier
// through ProgramWheelDrawRecord must not be used after it.
void AllocateWheelDrawRecords()
{
    for (auto& record : ProgramRecords()) {
        record = std::make_unique<TWheelDrawRecord>();
        InitWheelDrawRecord(*record);
    }
}

void FreeWheelDrawRecords()
{
    for (auto& record : ProgramRecords())
        record.reset();
}

TWheelDrawRecord* ProgramWheelDrawRecord(int Index)
{
    return Index >= 0 && Index < 4 ? ProgramRecords()[static_cast<std::size_t>(Index)].get() : nullptr;
}

// Radius counts horizontal pixels, so its vertical reach is Radius x AspectX / AspectY. A 400 by
// 300 box with square pixels starts at 200, exceeds the half height 150, and ends at 150. The
// aspects must be non-zero, which is why the entries call SetWheelBodyRadii first.
void SetWheelCentre(TWheelDrawRecord& R, const TRect& Rect)
{
    const int hx = (Rect.Right - Rect.Left) / 2, hy = (Rect.Bottom - Rect.Top) / 2;
    R.CentreX = Rect.Left + hx;
    R.CentreY = Rect.Top + hy;
    R.Radius = hx;
    if (static_cast<long long>(hx) * R.AspectX / R.AspectY > hy)
        R.Radius = static_cast<int>(static_cast<long long>(hy) * R.AspectY / R.AspectX);
}

// Refreshes the device data first, then copies style radii into the per-slot arrays. With another
// layout number the device data is still refreshed. With no canvas the stored aspects and colour
// count stay in use.
void SetWheelBodyRadii(TWheelDrawRecord& R, const TWheelStyle& S)
{
    if (R.Canvas) {
        TPaintContext context;
        context.Canvas = R.Canvas;
        PaintContextInit(context);
        // A device that tells no pixel aspect counts as square.
        R.AspectX = context.AspectX > 0 ? context.AspectX : 1;
        R.AspectY = context.AspectY > 0 ? context.AspectY : 1;
        R.ColourCount = context.ColorCount;
    }
    if (S.Style != 0 && S.Style != 1) return;
    const bool layout1 = S.Style == 1;
    for (int slot = 0; slot < 40; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot);
        // These four slots also satisfy the cusp test below, so the branch for angle has to come
        // before the one for cusp.
        const bool angle = slot == 18 || slot == 21 || slot == 24 || slot == 27;
        const bool cusp = slot >= 18 && slot <= 29;
        if (slot <= 14) {
            R.GlyphRadius1[i] = S.Radix_R_PLanets;
            R.GlyphRadius2[i] = S.Trans_R_PLanets;
            R.PointerFrom1[i] = S.Radix_RM1_Planets;
            R.PointerTo1[i] = S.Radix_RM2_Planets;
            R.PointerFrom2[i] = S.Trans_RM1_Planets;
            R.PointerTo2[i] = S.Trans_RM2_Planets;
        } else if (angle) {
            R.GlyphRadius1[i] = S.Radix_R_Coord_Cuspids;
            R.GlyphRadius2[i] = S.Trans_R_Coord_Cuspids;
            // In layout 1 the first chart's cusp pointers start at R1. The four angles still end
            // at their own style radius, while the other cusps end at R4.
            R.PointerFrom1[i] = layout1 ? S.R1 : S.Radix_RM1_Coord_Cuspids;
            R.PointerTo1[i] = S.Radix_RM2_Coord_Cuspids;
            R.PointerFrom2[i] = S.Trans_RM1_Coord_Cuspids;
            R.PointerTo2[i] = S.Trans_RM2_Coord_Cuspids;
        } else if (cusp) {
            R.GlyphRadius1[i] = S.Radix_R_Other_Cuspids;
            R.GlyphRadius2[i] = S.Trans_R_Other_Cuspids;
            R.PointerFrom1[i] = layout1 ? S.R1 : S.Radix_RM1_Other_Cuspids;
            R.PointerTo1[i] = layout1 ? S.R4 : S.Radix_RM2_Other_Cuspids;
            R.PointerFrom2[i] = S.Trans_RM1_Other_Cuspids;
            R.PointerTo2[i] = S.Trans_RM2_Other_Cuspids;
        } else {
            R.GlyphRadius1[i] = S.Radix_R_Points;
            R.GlyphRadius2[i] = S.Trans_R_Points;
            R.PointerFrom1[i] = S.Radix_RM1_Points;
            R.PointerTo1[i] = S.Radix_RM2_Points;
            R.PointerFrom2[i] = S.Trans_RM1_Points;
            R.PointerTo2[i] = S.Trans_RM2_Points;
        }
        // A cusp slot gets -1, the value for no marker; the remaining slots are marked at R1 for
        // the first chart and R5 for the second.
        R.Marker1[i] = cusp ? -1 : S.R1;
        R.Marker2[i] = cusp ? -1 : S.R5;
    }
}

// One empty or non-finite cusp switches the mapping off for the whole wheel. Entries after it are
// written as 0 and earlier ones may keep a value, so readers must test the first entry, as
// WheelAngleOfLongitude does.
void SetWheelHouseCusps(TWheelDrawRecord& R, const WheelDoubles40& Positions, const TWheelStyle& S)
{
    bool on = S.Equal_House != 0;
    for (int h = 0; h < 12; ++h) {
        const double c = Positions[static_cast<std::size_t>(18 + h)];
        if (IsEmptyValue(c) || !std::isfinite(c)) on = false;
        R.EqualHouseCusps[static_cast<std::size_t>(h)] = on ? AngleMod(360, c) : 0.0;
    }
    if (!on) R.EqualHouseCusps[0] = EmptyValue;
}

// Stretches or squeezes each house onto 30 degrees of the wheel. With cusp 1 at 100 and cusp 2 at
// 140, longitude 120 is halfway through the first house and returns 15. SetWheelHouseCusps must
// have filled the cusps for the current positions.
double WheelAngleOfLongitude(const TWheelDrawRecord& R, double Longitude)
{
    const double a = AngleMod(360, Longitude);
    const auto& c = R.EqualHouseCusps;
    if (IsEmptyValue(c[0])) return a;
    for (int h = 1; h <= 11; ++h) {
        const double from = c[static_cast<std::size_t>(h - 1)], to = c[static_cast<std::size_t>(h)];
        if (AngleInArc(from, a, to)) return MapArc(a, from, to, (h - 1) * 30.0, h * 30.0);
    }
    // The twelfth house runs from the last cusp back to the first, so it cannot be reached by the
    // loop over h - 1 and h.
    if (AngleInArc(c[11], a, c[0])) return MapArc(a, c[11], c[0], 330, 360);
    return a;
}

// Empty values bypass the conversion, since reducing the marker modulo 360 would turn it into an
// ordinary angle.
WheelDoubles40 WheelAnglesOfPositions(const TWheelDrawRecord& R, const WheelDoubles40& Positions)
{
    WheelDoubles40 angles;
    for (std::size_t i = 0; i < 40; ++i)
        angles[i] = IsEmptyValue(Positions[i]) ? EmptyValue : WheelAngleOfLongitude(R, Positions[i]);
    return angles;
}

// Uses the house mapping, so SetWheelHouseCusps has to run before it. The rotation puts the
// reference longitude on the horizontal axis, at the left when Left_Right_Circle is set and at the
// right otherwise.
void SetWheelRotation(TWheelDrawRecord& R, std::uint16_t AscendantFlag, double AscendantLongitude)
{
    const double r = AscendantFlag != 0 && Relative_Asc && !IsEmptyValue(AscendantLongitude)
                         ? WheelAngleOfLongitude(R, AscendantLongitude)
                         : WheelAngleOfLongitude(R, 0);
    R.Rotation = Left_Right_Circle ? r : 180 - r;
}

double WheelScreenAngle(const TWheelDrawRecord& R, double WheelAngle)
{
    // For a reference angle of 30 with Left_Right_Circle set, Rotation is 30 and wheel angle 30
    // gives 180. With it clear, Rotation is 150 and the same angle gives -30 + 180 - 150 = 0.
    return (Left_Right_Circle ? 1 : -1) * WheelAngle + 180 - R.Rotation;
}

// Needs the style, centre, radius and rotation already in the record, and RMax other than 0. With
// Radius 150 and RMax 300, a style radius of 100 becomes 50 pixels.
void WheelPoint(const TWheelDrawRecord& R, double WheelAngle, double StyleRadius, int& X, int& Y)
{
    const double s = WheelScreenAngle(R, WheelAngle) * (std::numbers::pi / 180);
    const double v = StyleRadius * R.Radius / R.Style.RMax;
    X = static_cast<int>(Round(R.CentreX + std::cos(s) * v));
    // The sine is subtracted because pixel rows grow downwards, and the aspect factor keeps the
    // wheel round on a device with non-square pixels.
    Y = static_cast<int>(Round(R.CentreY - std::sin(s) * v * R.AspectX / R.AspectY));
}

int WheelPenWidth(const TWheelDrawRecord& R, int Width)
{
    // With Radius 600 and RMax 300, width 2 becomes 4 and width 5 becomes 10, cut to 8. A small
    // wheel can truncate a width to 0.
    return std::min<int>(8, static_cast<int>(Trunc(static_cast<double>(Width) * R.Radius / R.Style.RMax)));
}

int WheelFontHeight(const TWheelDrawRecord& R, int Size)
{
    // The divisor is fixed at 250, so text size does not depend on the style's RMax. Size 20 at
    // Radius 500 gives 40; size 10 at Radius 50 gives 2, raised to 4.
    return std::max<int>(4, static_cast<int>(Trunc(static_cast<double>(Size) * R.Radius / 250)));
}

namespace wheel_detail {

void SetPenColour(TWheelDrawRecord& R, platform::TColor Colour)
{
    if (R.ColourCount != 2) R.Canvas->pen.Color = Colour;
}

void SetFontColour(TWheelDrawRecord& R, platform::TColor Colour)
{
    if (R.ColourCount != 2) R.Canvas->font.Color = Colour;
}

// Sets every style flag, including the cleared strike-out, so nothing carries over from the text
// drawn before.
void SetFont(TWheelDrawRecord& R, const std::string& Name, int PixelHeight, std::uint8_t Style)
{
    platform::Font& f = R.Canvas->font;
    f.Name = Name;
    f.SetHeight(PixelHeight);
    f.Bold = (Style & GlyphBold) != 0;
    f.Italic = (Style & GlyphItalic) != 0;
    f.Underline = (Style & WheelUnderline) != 0;
    f.StrikeOut = false;
}

// Uses the canvas's current brush and pen. DrawWheelRings relies on the filling to cover the inner
// part of sectors it has just painted.
void Disc(TWheelDrawRecord& R, double StyleRadius)
{
    const double s = static_cast<double>(R.Radius) / R.Style.RMax;
    const int rx = static_cast<int>(Round(StyleRadius * s));
    const int ry = static_cast<int>(Round(StyleRadius * s * R.AspectX / R.AspectY));
    R.Canvas->Ellipse(R.CentreX - rx, R.CentreY - ry, R.CentreX + rx, R.CentreY + ry);
}

// Radius 0 means the style has no such ring. The clear brush keeps what is already inside the
// circle, and the caller's brush is put back afterwards.
void Circle(TWheelDrawRecord& R, double StyleRadius)
{
    if (StyleRadius == 0) return;
    const platform::Brush keep = R.Canvas->brush;
    R.Canvas->brush.Style = platform::BrushStyle::Clear;
    Disc(R, StyleRadius);
    R.Canvas->brush = keep;
}

void RadialLine(TWheelDrawRecord& R, double WheelAngle, double From, double To)
{
    int x1, y1, x2, y2;
    WheelPoint(R, WheelAngle, From, x1, y1);
    WheelPoint(R, WheelAngle, To, x2, y2);
    R.Canvas->MoveTo(x1, y1);
    R.Canvas->LineTo(x2, y2);
}

// A pie sector of a style radius between two wheel angles, always over the arc from the first to the
// second in the zodiac's direction.
void Sector(TWheelDrawRecord& R, double StyleRadius, double FromAngle, double ToAngle)
{
    // The same scale as in WheelPoint, so the two end points lie on the ellipse given to Pie.
    const double s = static_cast<double>(R.Radius) / R.Style.RMax;
    const int rx = static_cast<int>(Round(StyleRadius * s));
    const int ry = static_cast<int>(Round(StyleRadius * s * R.AspectX / R.AspectY));
    int x1, y1, x2, y2;
    WheelPoint(R, FromAngle, StyleRadius, x1, y1);
    WheelPoint(R, ToAngle, StyleRadius, x2, y2);
    // Wheel angles run the other way round the screen when Left_Right_Circle is off. Swapping the
    // ends keeps the turning sense handed to Pie, which would otherwise fill the rest of the
    // circle.
    if (!Left_Right_Circle) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    R.Canvas->Pie(R.CentreX - rx, R.CentreY - ry, R.CentreX + rx, R.CentreY + ry, x1, y1, x2, y2);
}

} // namespace wheel_detail

using namespace wheel_detail;

// Centres the text on its wheel point. The font has to be set before measuring, because the width
// and height that shift the text depend on it.
void DrawWheelText(TWheelDrawRecord& R, const std::string& Text, double StyleRadius, double WheelAngle,
                   const std::string& FontName, int FontHeight, platform::TColor Colour, std::uint8_t FontStyle)
{
    int x, y;
    WheelPoint(R, WheelAngle, StyleRadius, x, y);
    SetFont(R, FontName, static_cast<int>(Trunc(static_cast<double>(R.AspectX) * FontHeight / R.AspectY)), FontStyle);
    SetFontColour(R, Colour);
    const int w = R.Canvas->TextWidth(Text), h = R.Canvas->TextHeight(Text);
    GlyphTextOutColored(*R.Canvas, x - w / 2, y - h / 2, Text);
}

// Paints from the outside inwards: full sectors first, then smaller discs over them, so that bands
// remain. Lines, ticks and sign glyphs follow, since the discs would cover them. The record must
// already hold canvas, style and geometry.
void DrawWheelRings(TWheelDrawRecord& R, const std::bitset<13>& Highlighted, const WheelDoubles40& Positions,
                    bool HousesComplete, bool DrawElements)
{
    const TWheelStyle& S = R.Style;
    platform::Canvas& c = *R.Canvas;
    // Four colours repeat round the twelve signs, so 1, 5 and 9 share one. The house fills use the
    // same cycle.
    auto colourOf = [](int n) { return ColorsColor_ZodiacColor[static_cast<std::size_t>((n - 1) % 4)]; };
    if (DrawElements && Draw_Elements) {
        for (int k = 1; k <= 12; ++k) {
            c.brush.Color = colourOf(k);
            c.brush.Style = platform::BrushStyle::Solid;
            if (Highlighted[static_cast<std::size_t>(k)]) {
                c.brush.Color = platform::RGBColor(128, 128, 128);
                c.brush.Style = platform::BrushStyle::DiagCross;
            }
            Sector(R, S.R4, WheelAngleOfLongitude(R, (k - 1) * 30.0), WheelAngleOfLongitude(R, k * 30.0));
            c.brush.Style = platform::BrushStyle::Solid;
        }
        c.brush.Style = platform::BrushStyle::Solid;
        // The disc to R3 leaves the sign colours between R3 and R4. With a second wheel fill, the
        // filler colour goes down first and the R5 disc then leaves it between R5 and R3.
        if (S.R5 != 0 && S.Fill_Second_Wheel == 1) {
            c.brush.Color = Color_Second_Wheel_Filler;
            Disc(R, S.R3);
            c.brush.Color = R.BackColour;
            Disc(R, S.R5);
        } else {
            c.brush.Color = R.BackColour;
            Disc(R, S.R3);
        }
        // The cusps are read below without a test for empty values, so this fill depends on the
        // caller's HousesComplete.
        if (S.Fill_House == 1 && HousesComplete) {
            for (int h = 1; h <= 12; ++h) {
                c.brush.Color = InterpolateColor(platform::clWhite, colourOf(h), 0, 1, 0.32);
                const double from = Positions[static_cast<std::size_t>(17 + h)];
                // House 12 ends at cusp 1 in slot 18; slot 30 is no cusp.
                const double to = Positions[static_cast<std::size_t>(h == 12 ? 18 : 18 + h)];
                Sector(R, S.House_Coil_R1, WheelAngleOfLongitude(R, from), WheelAngleOfLongitude(R, to));
            }
            c.brush.Color = R.BackColour;
            Disc(R, S.R1);
        }
    }
    // The circles.
    c.pen.Style = platform::PenStyle::Solid;
    c.pen.Width = 1;
    SetPenColour(R, ColorsColor_Circle);
    c.pen.Width = WheelPenWidth(R, S.R1_2_Width);
    Circle(R, S.R1);
    if (S.Style == 0) {
        c.pen.Width = WheelPenWidth(R, 1);
        Circle(R, S.R2);
    }
    c.pen.Width = WheelPenWidth(R, S.R3_Width);
    Circle(R, S.R3);
    c.pen.Width = 2;
    c.pen.Width = WheelPenWidth(R, S.R4_Width);
    Circle(R, S.R4);
    c.pen.Width = WheelPenWidth(R, S.R5_Width);
    Circle(R, S.R5);
    // The ticks.
    auto ticks = [&](double r1, double r2, int step, int width) {
        // A radius of 0 stands for an absent ring. The steps in use, 2, 5, 10 and 30, divide 360
        // evenly, and each tick passes through the house mapping, so spacing on the wheel can be
        // uneven.
        if (r1 == 0 || r2 == 0) return;
        c.pen.Style = platform::PenStyle::Solid;
        c.pen.Width = width;
        SetPenColour(R, ColorsColor_Deg_Metka);
        for (int i = 0; i < 360 / step; ++i)
            RadialLine(R, WheelAngleOfLongitude(R, i * static_cast<double>(step)), r1, r2);
    };
    // Layout 1 with all cusps known hangs its scale inwards from R3, and from R5 if present. In
    // other cases the scale points outwards from R1.
    if (S.Style == 1 && HousesComplete) {
        auto inward = [&](double from) {
            if (S.R_2_USE != 0) ticks(from, from - S.R_2, 2, 1);
            if (S.R_5_USE != 0) ticks(from, from - S.R_5, 5, 1);
            if (S.R_10_USE != 0) ticks(from, from - S.R_10, 10, 1);
        };
        inward(S.R3);
        ticks(S.R3, S.R4, 30, 1);
        if (S.R5 != 0) inward(S.R5);
    } else {
        if (S.R_2_USE != 0) ticks(S.R1, S.R1 + S.R_2, 2, 1);
        if (S.R_5_USE != 0) ticks(S.R1, S.R1 + S.R_5, 5, 1);
        if (S.R_10_USE != 0) ticks(S.R1, S.R1 + S.R_10, 10, 1);
    }
    if (S.Style == 0) ticks(S.R_30_MIN, S.R_30_MAX, 30, WheelPenWidth(R, S.R_30_Width));
    c.pen.Width = WheelPenWidth(R, 1);
    // The sign glyphs, on a transparent text background.
    c.brush.Style = platform::BrushStyle::Clear;
    // A glyph radius of 0, or one not inside RMax, leaves the signs out.
    if (S.R_ZOD != 0 && S.R_ZOD < S.RMax) {
        for (int k = 1; k <= 12; ++k) {
            const GlyphRecord& g = SignGlyphRecords[static_cast<std::size_t>(k - 1)];
            const bool high = Highlighted[static_cast<std::size_t>(k)];
            // From a font height of 30 and ZOD_SIZE 100, a plain sign gets 30 and a highlighted
            // one 34, truncated from 34.5.
            const int height = static_cast<int>(
                Trunc(WheelFontHeight(R, g.Size) * static_cast<double>(S.ZOD_SIZE) * (high ? 1.15 : 1.0) / 100));
            // The extra 15 degrees aims at the middle of the sign: sign 1 at 15, sign 12 at 345,
            // before the house mapping.
            DrawWheelText(R, g.Glyph, S.R_ZOD, WheelAngleOfLongitude(R, (k - 1) * 30.0 + 15), g.FontName, height,
                          g.Color, static_cast<std::uint8_t>(g.Style | (high ? WheelUnderline : 0)));
        }
    }
}

// ChartNo counts from 1, and a number out of range returns before the record or the canvas is
// touched. The record keeps a pointer to Canvas after the call, so a later helper call through it
// needs that canvas alive.
void DrawChartWheel(TWheelDrawRecord& R, int ChartNo, platform::Canvas& Canvas, const TRect& Rect,
                    const WheelWords40& BodyGlyphList, bool DrawElements, platform::TColor BackColour, int Options,
                    bool Selected, bool AutoSide)
{
    if (ChartNo < 1 || ChartNo > ChartRecordCount) return;
    const TChartRecord& chart = ChartRecords[static_cast<std::size_t>(ChartNo - 1)];
    const TChartRecord& second = ChartRecords[1];
    R.Canvas = &Canvas;
    Canvas.pen = platform::Pen{};
    R.BackColour = BackColour;
    Canvas.brush.Color = BackColour;
    R.Style = ZodiacStyle1();
    // Runs after the canvas is stored, because it reads the pixel aspects that SetWheelCentre
    // divides by. The cusps come before the rotation, which maps the Ascendant through them.
    SetWheelBodyRadii(R, R.Style);
    const WheelDoubles40& lon = chart.Lon;
    SetWheelHouseCusps(R, lon, R.Style);
    SetWheelCentre(R, Rect);
    SetWheelRotation(R, chart.BodyOn[18], chart.Lon[18]);
    // The rings go first, as their filled discs would paint over the glyphs and aspect lines. No
    // sign is highlighted here.
    if (Options & 2) DrawWheelRings(R, {}, lon, AllCuspsComputed(lon), DrawElements);
    if (Options & 4) {
        const WheelWords40& flags = chart.BodyOn;
        const WheelWords40& secondFlags = second.BodyOn;
        const WheelDoubles40& secondLon = second.Lon;
        const std::array<double, 15>& speeds = chart.Speed;
        const std::array<double, 15>& secondSpeeds = second.Speed;
        // The second record's data is passed along, but the false flag before it asks for the
        // first chart alone.
        DrawWheelBodies(R, true, lon, speeds, flags, false, secondLon, secondSpeeds, secondFlags, BodyGlyphList,
                        Selected, AutoSide);
        std::bitset<256> kinds;
        kinds.set(10);
        const ProgramWorkAreas* areas = WorkAreas();
        // The aspect list is null while the work areas do not exist.
        DrawAspectLines(R, lon, secondLon, kinds, {}, areas ? &areas->AspectTables[0] : nullptr);
    }
}

// Prepares the record in the same way as DrawChartWheel, but from the caller's arrays. House
// mapping and rotation come from the first set alone, even with a second wheel, so both share one
// orientation.
void DrawPositionWheel(TWheelDrawRecord& R, platform::Canvas& Canvas, const TRect& Rect,
                       const WheelDoubles40& Positions1, const WheelWords40& Flags1, bool SecondWheel,
                       const WheelDoubles40& Positions2, const WheelWords40& Flags2, const AspectList* Aspects,
                       const WheelWords40& BodyGlyphList, bool DrawElements, platform::TColor BackColour,
                       int Options, bool Selected, bool AutoSide, const std::array<double, 15>& Speeds)
{
    R.Canvas = &Canvas;
    Canvas.pen = platform::Pen{};
    R.BackColour = BackColour;
    Canvas.brush.Color = BackColour;
    // SecondWheel selects the whole style, hence the radii and RMax too, and not just whether the
    // second bodies are drawn.
    const TWheelStyle& style = SecondWheel ? ZodiacStyle2() : ZodiacStyle1();
    SetWheelBodyRadii(R, style);
    SetWheelHouseCusps(R, Positions1, style);
    R.Style = style;
    SetWheelCentre(R, Rect);
    SetWheelRotation(R, Flags1[18], Positions1[18]);
    if (Options & 2) DrawWheelRings(R, {}, Positions1, AllCuspsComputed(Positions1), DrawElements);
    if (Options & 4) {
        // One Speeds array serves both sets of positions.
        DrawWheelBodies(R, true, Positions1, Speeds, Flags1, SecondWheel, Positions2, Speeds, Flags2, BodyGlyphList,
                        Selected, AutoSide);
        // Three kinds are enabled here, whatever SecondWheel says, where DrawChartWheel enables
        // kind 10 alone.
        std::bitset<256> kinds;
        kinds.set(10);
        kinds.set(11);
        kinds.set(12);
        DrawAspectLines(R, Positions1, Positions2, kinds, {}, Aspects);
    }
}

} // namespace qv
