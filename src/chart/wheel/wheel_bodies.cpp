// The bodies on the chart wheel: pointer lines, position markers, glyphs spread apart, their position
// labels and retrograde marks, and the house numbers.
#include "chart/labels/label_spreading.hpp"
#include "chart/wheel/chart_wheel.hpp"
#include "chart/wheel/wheel_drawing.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/glyph_text.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/chart_view_settings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <vector>

namespace qv {

using namespace wheel_detail;

namespace {

// Draws the bodies of up to two charts on the wheel and then, if the style has the house coil, the
// twelve house numbers. DrawWheelBodies runs one pass per chart: it spreads the glyphs, then gives
// each body its pointer line, marker, label and glyph. Layout 0 writes the label beside the glyph;
// layout 1 measures the glyph and its position elements, separates the overlapping columns and
// writes them along the ray, though cusps keep the label beside them. The passes share the record
// R, where pass 2 uses the boxes, nudges and label sides 40 places further on. R.BaseGlyphHeight
// must be set before the drawing helpers run, and a font must be selected before its text is
// measured.
constexpr double kGuard = 1.0 / 360000; // 0.01 arc-second against rounding down a position
// One null character, which is not the same as an empty string. DrawBodyGlyph compares with it to
// write no glyph and still record a box for the body.
const std::string kEmptyGlyph(1, '\0');
constexpr const char* kRetroMark = "#";

// The cusps of houses 1, 4, 7 and 10, as house h sits in slot 17 + h. Their pointer lines are
// drawn thicker, and red in the first chart.
bool IsAngle(int Slot)
{
    return Slot == 18 || Slot == 21 || Slot == 24 || Slot == 27;
}

bool IsCusp(int Slot)
{
    return Slot >= 18 && Slot <= 29;
}

// Degrees, minutes and seconds within the sign (minutes up by one past 30 seconds).
void DegreesInSign(double V, int& Deg, int& Min, int& Sign)
{
    // For V = 45.5125 this leaves 15.5125: Deg is 15, the minutes are 30.75, and the remaining 45
    // seconds lift Min from 30 to 31. Exactly 30 seconds would leave it at 30. Sign counts from 1,
    // which is why callers subtract one for SignGlyphRecords.
    const double in = AngleMod(30, V);
    Deg = static_cast<int>(in);
    const double minutes = (in - Deg) * 60;
    Min = static_cast<int>(minutes);
    const double sec = (minutes - Min) * 60;
    if (sec > 30) ++Min;
    Sign = ZodiacSignOf(AngleMod(360, V));
}

std::string TwoDigits(int V)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", V);
    return text;
}

std::string WithoutBlanks(std::string S)
{
    S.erase(std::remove(S.begin(), S.end(), ' '), S.end());
    if (S.size() > 20) S.resize(20);
    return S;
}

// What one body of one pass is drawn with.
struct BodyPlace
{
    int Index = 0; // into the record's glyph boxes, nudges and sides (pass 2: + 40)
    std::string Glyph;
    // The radius is in the style's units, in which RMax corresponds to R.Radius pixels; WheelPoint
    // turns it into a point.
    double WheelAngle = 0, StyleRadius = 0;
    int FontHeight = 0;
    std::string FontName;
    platform::TColor Colour = 0;
    std::uint8_t FontStyle = 0;
};

// Writes a label beside the glyph box at (x, y): on the right or the left, upper or lower position,
// split into lines at the character 1.
void DrawLabel(TWheelDrawRecord& R, const std::string& Label, int x, int y, int Index)
{
    platform::Canvas& c = *R.Canvas;
    const std::size_t i = static_cast<std::size_t>(Index);
    // The size comes from the glyph box that DrawBodyGlyph has just recorded, so the glyph has to
    // be placed first. For the empty glyph both are 0 and the label starts at the body's point
    // itself.
    const int w = R.GlyphWidth[i], h = R.GlyphHeight[i];
    SetFont(R, GlyphFontName, R.BaseGlyphHeight, 0);
    SetFontColour(R, platform::clBlack);
    // A label on the left is moved back by its own width, measured in the font selected at the
    // time of the call, so that it ends at the glyph's edge.
    auto left = [&](const std::string& text) { return R.LabelRight[i] ? x + w : x - c.TextWidth(text); };
    if (Label.find('\x01') == std::string::npos) {
        // The lower position is four fifths of the glyph's height further down: 16 pixels for a
        // glyph of 20.
        const int top = y - R.BaseGlyphHeight / 4 + (R.LabelLower[i] ? 4 * h / 5 : 0);
        GlyphTextOutColored(c, left(Label), top, Label);
        return;
    }
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = Label.find('\x01', from)) != std::string::npos; from = at + 1)
        lines.push_back(Label.substr(from, at - from));
    lines.push_back(Label.substr(from));
    const int keep = c.font.Size();
    // A split label starts at the glyph's top and runs downward, so LabelLower has no effect on
    // it.
    int top = y;
    for (const std::string& line : lines) {
        GlyphTextOutColored(c, left(line), top, line);
        top += c.TextHeight(line);
    }
    c.font.SetSize(keep);
}

// Works in a fixed order: the glyph is placed and its box stored in R, the label is written
// against that box, then the mark and the focus frame. With AutoSide false the label sides already
// in R are used as they are.
void DrawBodyGlyph(TWheelDrawRecord& R, const std::string& Glyph, const BodyPlace& P, bool Selected,
                   const std::string& Label, const std::string& Mark, bool AutoSide)
{
    platform::Canvas& c = *R.Canvas;
    const std::size_t i = static_cast<std::size_t>(P.Index);
    const double s = AngleMod(360, WheelScreenAngle(R, P.WheelAngle));
    int x, y;
    WheelPoint(R, P.WheelAngle, P.StyleRadius, x, y);
    if (AutoSide) {
        // The label goes outward, right of the glyph on the right half of the screen and left of
        // it on the other. An angle of exactly 90 or 270 counts as left, and one above 180 takes
        // the lower position.
        R.LabelRight[i] = s < 90 || s > 270;
        R.LabelLower[i] = s > 180;
    }
    const int H = static_cast<int>(Trunc(static_cast<double>(R.AspectX) * P.FontHeight / R.AspectY));
    SetFont(R, P.FontName, H, P.FontStyle);
    SetFontColour(R, P.Colour);
    const bool empty = Glyph == kEmptyGlyph;
    // Turns x and y from the point on the ray into the text's top left corner and records the box,
    // so it may run only once per glyph. Nudges count in fortieths of the height: with H = 40 a
    // NudgeX of 10 moves the glyph 10 pixels right, and a positive NudgeY moves it up.
    auto place = [&](const std::string& text) {
        const int T = c.TextHeight(text);
        x = x - H / 2 + H * R.NudgeX[i] / 40;
        y = y - T / 2 - T * R.NudgeY[i] / 40;
        R.GlyphX[i] = x;
        R.GlyphY[i] = y;
        R.GlyphWidth[i] = c.TextWidth(text);
        R.GlyphHeight[i] = T;
    };
    if (!empty) {
        place(Glyph);
        GlyphTextOutColored(c, x, y, Glyph);
    } else {
        R.GlyphWidth[i] = R.GlyphHeight[i] = 0;
    }
    if (!Label.empty()) {
        // The mark stands right of the glyph, one BaseGlyphHeight below the upper label position.
        // A label on the right therefore has to take the upper position, or the two would be
        // written over each other.
        if (!Mark.empty() && R.LabelRight[i]) R.LabelLower[i] = 0;
        DrawLabel(R, Label, x, y, P.Index);
    }
    if (!Mark.empty()) {
        SetFont(R, GlyphFontName, static_cast<int>(Trunc(1.2 * R.BaseGlyphHeight)), 0);
        SetFontColour(R, platform::clBlack);
        GlyphTextOutColored(c, x + R.GlyphWidth[i], y - R.BaseGlyphHeight / 4 + R.BaseGlyphHeight, Mark);
    }
    if (Selected) c.DrawFocusRect(x, y, x + R.GlyphWidth[i], y + R.GlyphHeight[i]);
    // The empty glyph gets its box only now, so that the label above was written from the
    // unshifted point. The label and the mark have changed the font, which must be selected again
    // before the measuring in place.
    if (empty) {
        SetFont(R, P.FontName, H, P.FontStyle);
        place(kEmptyGlyph);
    }
}

// One text of a body drawn along its ray: the glyph or an element of its position.
struct RadialText
{
    std::string Text, FontName;
    int FontHeight = 0;
    std::uint8_t FontStyle = 0;
    platform::TColor Colour = 0;
    int X = 0, Y = 0, Width = 0, Height = 0; // the box the text is written in
};

// The glyph and its position as separate elements, in the fonts they are written in and measured
// (the glyph first); placed along the body's ray by PlaceRadialTexts.
std::vector<RadialText> MeasureRadialTexts(TWheelDrawRecord& R, const std::string& Glyph, const BodyPlace& P,
                                           double Longitude, const std::string& Mark)
{
    platform::Canvas& c = *R.Canvas;
    const int H = static_cast<int>(Trunc(static_cast<double>(R.AspectX) * P.FontHeight / R.AspectY));
    SetFont(R, P.FontName, H, P.FontStyle);
    std::vector<RadialText> texts{
        {Glyph, P.FontName, H, P.FontStyle, P.Colour, 0, 0, c.TextWidth(Glyph), c.TextHeight(Glyph)}};
    // The guard keeps a position stored as 14.9999999 from being shown as 14 degrees instead of
    // 15. The sum is held at 360 at most.
    double v = Longitude + kGuard;
    if (v > 360) v = 360;
    int deg, min, sign;
    DegreesInSign(v, deg, min, sign);
    struct Element
    {
        std::string Text;
        bool Symbol = false; // the sign symbol
        bool Mark = false;
    };
    std::vector<Element> elements;
    const std::string degree = "\xB0";
    // Formats 1, 2 and 4 have no minutes and count the degree that has begun, so 15.5 shows as 16.
    // Formats 3, 5 and 6 show 15 with the minutes after it. With another format the glyph stands
    // alone, apart from a possible mark.
    switch (R.Style.Position_Pointer_Format) {
    case 1:
        elements = {{std::to_string(deg + 1)}};
        break;
    case 2:
        elements = {{std::to_string(deg + 1) + degree}};
        break;
    case 3:
        elements = {{std::to_string(deg) + degree}, {TwoDigits(min) + "'"}};
        break;
    case 4:
        elements = {{std::to_string(deg + 1)}, {SignGlyphs[static_cast<std::size_t>(sign)], true}};
        break;
    case 5:
        elements = {
            {std::to_string(deg)}, {SignGlyphs[static_cast<std::size_t>(sign)], true}, {TwoDigits(min)}};
        break;
    case 6:
        elements = {{std::to_string(deg) + degree},
                    {SignGlyphs[static_cast<std::size_t>(sign)], true},
                    {TwoDigits(min) + "'"}};
        break;
    default:
        break;
    }
    // Added last, the mark ends up nearest the centre.
    if (!Mark.empty()) elements.push_back({Mark, false, true});
    for (const Element& e : elements) {
        RadialText t;
        t.Text = e.Text;
        if (e.Symbol) {
            const GlyphRecord& g = SignGlyphRecords[static_cast<std::size_t>(sign - 1)];
            t.FontName = g.FontName;
            t.FontHeight = static_cast<int>(Round(1.2 * R.BaseGlyphHeight));
            t.Colour = g.Color;
        } else if (e.Mark) {
            t.FontName = GlyphFontName;
            t.FontHeight = R.BaseGlyphHeight;
            t.Colour = platform::clBlack;
        } else {
            t.FontName = "Arial";
            t.FontHeight = R.BaseGlyphHeight;
            t.FontStyle = GlyphBold;
            t.Colour = platform::clBlack;
        }
        // Width and height depend on the selected font, so each element's font is set before it is
        // measured. PlaceRadialTexts later relies on these sizes without touching the canvas.
        SetFont(R, t.FontName, t.FontHeight, t.FontStyle);
        t.Width = c.TextWidth(e.Text);
        t.Height = c.TextHeight(e.Text);
        texts.push_back(std::move(t));
    }
    return texts;
}

// Where the measured texts are written for the body's place: the glyph centred on its point (with
// its nudge), then each element a step further along the ray toward the centre.
void PlaceRadialTexts(const TWheelDrawRecord& R, const BodyPlace& P, std::vector<RadialText>& Texts)
{
    const std::size_t i = static_cast<std::size_t>(P.Index);
    const double s = AngleMod(360, WheelScreenAngle(R, P.WheelAngle)) * std::numbers::pi / 180;
    int x, y;
    WheelPoint(R, P.WheelAngle, P.StyleRadius, x, y);
    // Texts must hold at least the glyph, which MeasureRadialTexts puts first.
    RadialText& glyph = Texts.front();
    const int W = glyph.Width, T = glyph.Height;
    glyph.X = x - W / 2 + glyph.FontHeight * R.NudgeX[i] / 40;
    glyph.Y = y - T / 2 - T * R.NudgeY[i] / 40;
    // The running point starts at the glyph's centre with the nudge included, so the whole column
    // follows a nudged glyph.
    int px = glyph.X + W / 2, py = glyph.Y + T / 2, bw = W, bh = T;
    for (std::size_t k = 1; k < Texts.size(); ++k) {
        RadialText& t = Texts[k];
        const int ew = t.Width, eh = t.Height;
        // Each step covers half of both neighbouring widths. At screen angle 0, on the right of
        // the wheel, a glyph 20 wide and an element 12 wide give a step of 16 pixels to the left.
        // Vertically the sine is added, because screen y grows downward and a body above the
        // centre has to move down.
        px -= static_cast<int>(Round(std::cos(s) * (bw + ew) / 2));
        py += static_cast<int>(Round(std::sin(s) * (bh + Round(eh / 2.0)) / 2 * R.AspectX / R.AspectY));
        t.X = px - ew / 2;
        t.Y = py - eh / 4;
        bw = ew;
        bh = eh;
    }
}

// The glyph and its position along the body's ray, where DrawBodyGlyphRadial writes them.
std::vector<RadialText> RadialTexts(TWheelDrawRecord& R, const std::string& Glyph, const BodyPlace& P,
                                    double Longitude, const std::string& Mark)
{
    std::vector<RadialText> texts = MeasureRadialTexts(R, Glyph, P, Longitude, Mark);
    PlaceRadialTexts(R, P, texts);
    return texts;
}

// The glyph with its position written in separate elements along the body's ray, toward the centre.
void DrawBodyGlyphRadial(TWheelDrawRecord& R, const std::string& Glyph, const BodyPlace& P, bool Selected,
                         double Longitude, const std::string& Mark)
{
    platform::Canvas& c = *R.Canvas;
    const std::size_t i = static_cast<std::size_t>(P.Index);
    const std::vector<RadialText> texts = RadialTexts(R, Glyph, P, Longitude, Mark);
    const RadialText& glyph = texts.front();
    R.GlyphX[i] = glyph.X;
    R.GlyphY[i] = glyph.Y;
    R.GlyphWidth[i] = glyph.Width;
    R.GlyphHeight[i] = glyph.Height;
    // The boxes are rebuilt on each drawing, in the order of the texts, so the first is the
    // glyph's.
    std::vector<TRect>& boxes = R.TextBoxes[i];
    boxes.clear();
    for (const RadialText& t : texts) {
        boxes.push_back({t.X, t.Y, t.X + t.Width, t.Y + t.Height});
        SetFont(R, t.FontName, t.FontHeight, t.FontStyle);
        SetFontColour(R, t.Colour);
        GlyphTextOutColored(c, t.X, t.Y, t.Text);
    }
    if (Selected) c.DrawFocusRect(glyph.X, glyph.Y, glyph.X + glyph.Width, glyph.Y + glyph.Height);
}

// Whether two bodies' texts share a pixel (a pixel of air kept between them).
bool TextsOverlap(const std::vector<RadialText>& A, const std::vector<RadialText>& B)
{
    // Compares each text of one body with each of the other. A box at X = 0 with width 10 still
    // collides with one at 10, and is clear of one at 11.
    for (const RadialText& a : A)
        for (const RadialText& b : B)
            if (a.X < b.X + b.Width + 1 && b.X < a.X + a.Width + 1 && a.Y < b.Y + b.Height + 1 &&
                b.Y < a.Y + a.Height + 1)
                return true;
    return false;
}

// Moves the columns of neighbouring bodies (in the order of their shifted wheel angles round the
// circle) apart, half a degree each a step, while their texts overlap; at most 360 steps. Places
// gives a body's texts measured and its place at a wheel angle.
template <class PlaceOf>
void SeparateRadialColumns(const TWheelDrawRecord& R, const std::vector<int>& Slots,
                           const WheelDoubles40& Angles, WheelDoubles40& Shift,
                           std::map<int, std::vector<RadialText>>& Texts, PlaceOf&& Place)
{
    const std::size_t n = Slots.size();
    if (n < 2) return;
    constexpr double Step = 0.5;
    const auto at = [&](int slot) {
        return Angles[static_cast<std::size_t>(slot)] + Shift[static_cast<std::size_t>(slot)];
    };
    // Only the positions are worked out again at the shifted angle; the sizes measured beforehand
    // stay valid, since moving a body does not change its fonts.
    const auto place = [&](int slot) { PlaceRadialTexts(R, Place(slot, at(slot)), Texts[slot]); };
    for (const int slot : Slots)
        place(slot);
    std::vector<int> order = Slots;
    // The limit ends the loop when the bodies are too crowded for their texts ever to come apart;
    // the shifts reached by then are kept.
    for (int round = 0; round < 360; ++round) {
        // Shifts can change who is next to whom or carry a body across 360, so the order is made
        // anew each round. Equal angles keep their previous order, which stops such bodies from
        // swapping places.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return AngleMod(360, at(a)) < AngleMod(360, at(b)); });
        bool moved = false;
        // Each neighbour pair once (two bodies are one pair).
        for (std::size_t k = 0; k < (n == 2 ? 1 : n); ++k) {
            // The modulo pairs the last body with the first, so neighbours on both sides of 360
            // degrees are tested as well.
            const int a = order[k], b = order[(k + 1) % n];
            if (!TextsOverlap(Texts[a], Texts[b])) continue;
            // The body with the smaller angle goes back and the other forward, which widens the
            // gap by one degree. Both are placed at once because the next pair may contain b.
            Shift[static_cast<std::size_t>(a)] -= Step;
            Shift[static_cast<std::size_t>(b)] += Step;
            place(a);
            place(b);
            moved = true;
        }
        if (!moved) break;
    }
}

} // namespace

// Formats 1 and 2 count the degree that has begun, so 0.2 gives 1. An unknown format gives an
// empty text, for which DrawBodyGlyph writes no label.
std::string WheelPositionLabel(int Format, double V)
{
    switch (Format) {
    case 1:
        return WithoutBlanks(std::to_string(static_cast<int>(Trunc(AngleMod(30, V))) + 1));
    case 2:
        return WithoutBlanks(std::to_string(static_cast<int>(Trunc(AngleMod(30, V))) + 1) + "\xB0");
    case 3: {
        // Whole minutes within the sign, 30 seconds and more rounding up.
        const double seconds = AngleMod(30, V) * 3600;
        // Counting whole minutes lets the rounding carry into the degrees: 14 degrees 59 minutes
        // 45 seconds is 899 minutes, becomes 900 and prints as 15 degrees 00.
        long long minutes = static_cast<long long>(std::floor(seconds / 60));
        if (seconds - minutes * 60.0 >= 30) ++minutes;
        char text[64];
        std::snprintf(text, sizeof text, "%lld\xB0%02lld'", minutes / 60, minutes % 60);
        return WithoutBlanks(text);
    }
    case 4:
    case 5:
    case 6:
        return ZodiacPositionToText(Format, V);
    default:
        return {};
    }
}

// Styles 5 and 6 put the character 1 between the degrees with the sign symbol and the minutes,
// which DrawLabel turns into two lines. For 15.5125 the first line holds 15 and the symbol, the
// second 31.
std::string CuspPositionText(int Style, double Longitude)
{
    double v = Longitude + kGuard;
    if (v >= 360) v = 360;
    int deg, min, sign;
    DegreesInSign(v, deg, min, sign);
    const std::string symbol = SignGlyphs[static_cast<std::size_t>(sign)];
    switch (Style) {
    case 0:
    case 1:
    case 2:
    case 3:
        return AngleToText(Style, AngleMod(30, v)) + " " + symbol;
    case 4:
        return std::to_string(deg + 1) + symbol;
    case 5:
        return std::to_string(deg) + symbol + '\x01' + TwoDigits(min);
    case 6:
        return std::to_string(deg) + "\xB0" + symbol + '\x01' + TwoDigits(min) + "'";
    default:
        return {};
    }
}

void DrawWheelBodies(TWheelDrawRecord& R, bool DrawFirst, const WheelDoubles40& Positions1,
                     const std::array<double, 15>& Speeds1, const WheelWords40& Flags1, bool DrawSecond,
                     const WheelDoubles40& Positions2, const std::array<double, 15>& Speeds2,
                     const WheelWords40& Flags2, const WheelWords40& BodyGlyphList, bool Selected,
                     bool AutoSide)
{
    // The radius is a divisor further down, so a wheel without size has to leave here.
    if (R.Radius <= 0) return;
    platform::Canvas& c = *R.Canvas;
    const TWheelStyle& S = R.Style;
    const GlyphRecord& g0 = BodyGlyphRecords[0];
    const double f0 = WheelFontHeight(R, g0.Size);
    R.BaseGlyphHeight =
        static_cast<int>(Trunc(f0 * S.Scale_For_Planets_Size * 0.52 * R.AspectX / R.AspectY / 100));
    const double step = f0 * S.Scale_For_Planets_Size * 0.86 / 100;
    std::bitset<256> fixed;
    for (int slot = 18; slot <= 29; ++slot)
        fixed.set(static_cast<std::size_t>(slot));
    for (int pass = 1; pass <= 2; ++pass) {
        if ((pass == 1 && !DrawFirst) || (pass == 2 && !DrawSecond)) continue;
        const WheelDoubles40& lon = pass == 1 ? Positions1 : Positions2;
        const WheelWords40& flags = pass == 1 ? Flags1 : Flags2;
        const std::array<double, 15>& speeds = pass == 1 ? Speeds1 : Speeds2;
        const double ring = pass == 1 ? S.Radix_R_PLanets : S.Trans_R_PLanets;
        // The glyph spacing as an angle: an arc in pixels divided by the ring's radius in pixels,
        // turned into degrees. With f0 = 20, a scale of 100, Radius 300, RMax 100 and ring 80, the
        // arc is 13.5 and the ring 240 pixels, which gives about 3.2 degrees.
        double minSep = f0 * (0.7941176470588235 * 0.85 * 180 / std::numbers::pi) * S.Scale_For_Planets_Size /
                        R.Radius * S.RMax / ring / 100;
        // A ring of 0 makes the quotient infinite or undefined; the spreading then works with a
        // separation of 0.
        if (!std::isfinite(minSep) || std::fabs(minSep) > 1e7) minSep = 0;
        // The retrograde mark of a body, and where and how its glyph is drawn at a wheel angle and a
        // radial offset (pixels).
        const auto markOf = [&](int slot) {
            const std::size_t i = static_cast<std::size_t>(slot);
            // Speeds exist for slots 0 to 14 only, so the slot is tested before the array is read.
            // A speed of exactly 0 gets no mark.
            return slot <= 14 && !IsEmptyValue(speeds[i]) && speeds[i] < 0 ? std::string(kRetroMark)
                                                                           : std::string();
        };
        const auto placeOf = [&](int slot, double WheelAngle, double Offset) {
            const std::size_t i = static_cast<std::size_t>(slot);
            const GlyphRecord& g =
                BodyGlyphRecords[static_cast<std::size_t>(std::min<int>(BodyGlyphList[i], 39))];
            BodyPlace place;
            place.Index = slot + (pass == 2 ? 40 : 0);
            place.Glyph = g.Glyph;
            place.WheelAngle = WheelAngle;
            // The offset comes in pixels and is converted to style units: 12 pixels with RMax 100
            // and Radius 300 add 4.
            place.StyleRadius = (pass == 1 ? R.GlyphRadius1[i] : R.GlyphRadius2[i]) +
                                static_cast<double>(Round(S.RMax * Offset / R.Radius));
            place.FontHeight =
                WheelFontHeight(R, static_cast<int>(Trunc(g.Size * S.Scale_For_Planets_Size / 100.0)));
            place.FontName = g.FontName;
            place.Colour = g.Color;
            // Cusps of the second chart are underlined, which tells them from those of the first.
            place.FontStyle =
                static_cast<std::uint8_t>(g.Style | (pass == 2 && IsCusp(slot) ? WheelUnderline : 0));
            return place;
        };
        // Spreading.
        const WheelDoubles40 angles = WheelAnglesOfPositions(R, lon);
        WheelDoubles40 shift{}, offset{};
        const int layout = S.Radial_Font_Presentation;
        if (layout == 0) {
            SpreadWheelGlyphs(angles, flags, minSep * 0.8, step, fixed, shift, offset);
        } else if (layout == 1) {
            WheelDoubles40 base = angles;
            // Empty positions are replaced in a copy; angles itself keeps them as they are.
            for (double& a : base)
                if (IsEmptyValue(a)) a = 0;
            SpreadWheelLabels(base, flags, fixed, shift, minSep * 0.8);
            // The columns of texts along the rays that still overlap (crowded bodies: the labels run
            // toward the centre, where the glyphs' separation is fewer pixels) move apart.
            std::vector<int> columns;
            // Cusps are left out because this layout still draws them with a label beside the
            // glyph, not as a column along the ray.
            for (int slot = 0; slot < 40; ++slot)
                if (flags[static_cast<std::size_t>(slot)] != 0 &&
                    !IsEmptyValue(lon[static_cast<std::size_t>(slot)]) && !IsCusp(slot))
                    columns.push_back(slot);
            std::map<int, std::vector<RadialText>> texts;
            for (const int slot : columns) {
                const BodyPlace place = placeOf(slot, angles[static_cast<std::size_t>(slot)], 0);
                texts[slot] = MeasureRadialTexts(R, place.Glyph, place, lon[static_cast<std::size_t>(slot)],
                                                 markOf(slot));
            }
            SeparateRadialColumns(R, columns, angles, shift, texts,
                                  [&](int slot, double WheelAngle) { return placeOf(slot, WheelAngle, 0); });
        }
        for (int slot = 0; slot < 40; ++slot) {
            const std::size_t i = static_cast<std::size_t>(slot);
            // Cleared before the test below, so that a body no longer shown does not keep the
            // boxes of an earlier drawing.
            R.TextBoxes[i + (pass == 2 ? 40 : 0)].clear();
            // A flagged body without a position has nothing to show.
            if (flags[i] == 0 || IsEmptyValue(lon[i])) continue;
            const double w = angles[i];
            // Pointer line.
            c.pen.Style = platform::PenStyle::Solid;
            c.pen.Width = IsAngle(slot) ? 2 : 1;
            SetPenColour(R, pass == 1 ? (IsAngle(slot) ? platform::RGBColor(255, 0, 0)
                                                       : ColorsColor_PLanets_Metka_Chart1)
                                      : ColorsColor_PLanets_Metka_Chart2);
            // The line and the marker stay at the true angle w. Only the glyph gets the shift, so
            // they show where a body moved aside really stands.
            RadialLine(R, w, pass == 1 ? R.PointerFrom1[i] : R.PointerFrom2[i],
                       pass == 1 ? R.PointerTo1[i] : R.PointerTo2[i]);
            // Position marker.
            const int marker = pass == 1 ? R.Marker1[i] : R.Marker2[i];
            // Wheels with a radius under 151 pixels get no markers. From 301 on r is 3, and the
            // extra pixel at the right and bottom makes the box 7 wide, even on both sides of the
            // point.
            if (marker > 5 && R.Radius >= 151) {
                int x, y;
                WheelPoint(R, w, marker, x, y);
                const int r = R.Radius >= 301 ? 3 : 2;
                c.pen.Width = 1;
                SetPenColour(R, platform::RGBColor(255, 0, 0));
                c.brush.Style = platform::BrushStyle::Solid;
                c.brush.Color = platform::RGBColor(255, 255, 0);
                c.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
            }
            // The marker may have left a solid yellow brush, which would fill the background of
            // the texts that follow.
            c.brush.Style = platform::BrushStyle::Clear;
            // Label.
            const double v = pass == 1 ? lon[i] + kGuard : lon[i];
            const int format = S.Position_Pointer_Format;
            // With the guard added, a first chart position just under 360 can pass the full
            // circle, so it is brought back into range for the formats that name a sign.
            std::string label = format >= 4 && format <= 6
                                    ? WheelPositionLabel(format, pass == 1 ? AngleMod(360, v) : v)
                                    : WheelPositionLabel(format, v);
            // Adds (H) when the next cusp lies in the same sign, as with cusps at 32 and 58
            // degrees but not at 58 and 63. Slot 29 is followed by 18, and the length test keeps
            // the addition from being cut off at 24 characters.
            auto interceptedMark = [&] {
                const std::size_t next = static_cast<std::size_t>(slot == 29 ? 18 : slot + 1);
                if (Point_Intercepted_House && !IsEmptyValue(lon[next]) &&
                    ZodiacSignOf(AngleMod(360, lon[next])) == ZodiacSignOf(AngleMod(360, lon[i])) &&
                    label.size() + 3 <= 24)
                    label += "(H)";
            };
            if (IsCusp(slot) && pass == 1) {
                const bool ascDesc = (slot == 18 || slot == 24) && Relative_Asc;
                if (S.Style == 0 && !DrawSecond) {
                    interceptedMark();
                } else if (S.Style == 1) {
                    // With one chart the two cusps take format 6; with a second chart they take 5,
                    // which omits the degree and minute signs.
                    label = ascDesc ? CuspPositionText(DrawSecond ? 5 : 6, lon[i])
                                    : ZodiacPositionToText(5, lon[i]);
                    if (!DrawSecond) interceptedMark();
                }
            } else if (IsCusp(slot) && pass == 2 && S.Style == 1) {
                label = ZodiacPositionToText(4, lon[i]);
            }
            if (label.size() > 24) label.resize(24);
            const std::string mark = markOf(slot);
            // Glyph.
            if (layout != 0 && layout != 1) continue;
            const BodyPlace place = placeOf(slot, w + shift[i], offset[i]);
            if (layout == 0) {
                DrawBodyGlyph(R, place.Glyph, place, Selected, label, mark, AutoSide);
            } else if (IsCusp(slot)) {
                // With the house coil on, the first chart's cusps keep their label but not their
                // glyph, as the house numbers are drawn separately at the end.
                DrawBodyGlyph(R, pass == 1 && S.Draw_House_Coil == 1 ? kEmptyGlyph : place.Glyph, place,
                              Selected, label, mark, AutoSide);
            } else {
                DrawBodyGlyphRadial(R, place.Glyph, place, Selected, lon[i], mark);
            }
        }
    }
    // House numbers.
    bool complete = true;
    // Each number needs its own cusp and the next one, so a single empty cusp leaves out the coil
    // circle and all the numbers.
    for (int slot = 18; slot <= 29; ++slot)
        complete = complete && !IsEmptyValue(Positions1[static_cast<std::size_t>(slot)]);
    if (S.Draw_House_Coil != 1 || !complete) return;
    // The loop above leaves its own colour and width in the pen, so the circle starts from a
    // default one.
    c.pen = platform::Pen{};
    Circle(R, S.House_Coil_R1);
    for (int h = 1; h <= 12; ++h) {
        const double from = Positions1[static_cast<std::size_t>(17 + h)];
        const double to = Positions1[static_cast<std::size_t>(h == 12 ? 18 : 18 + h)];
        // Half the signed difference also works for a house across 360: from 350 to 20 is 30, and
        // 350 + 15 wraps to 5.
        const double middle = AngleMod(360, from + SignedAngleDifference(from, to) / 2);
        const GlyphRecord& g = BodyGlyphRecords[static_cast<std::size_t>(17 + h)];
        BodyPlace place;
        // This is the first chart's index for the same cusp, so the number's box replaces the one
        // its cusp recorded in the loop above.
        place.Index = 17 + h;
        place.WheelAngle = WheelAngleOfLongitude(R, middle);
        place.StyleRadius = (S.House_Coil_R1 + S.R1) / 2;
        place.FontHeight = R.BaseGlyphHeight;
        place.FontName = g.FontName;
        place.Colour = g.Color;
        place.FontStyle = g.Style;
        const std::int32_t nx = R.NudgeX[static_cast<std::size_t>(place.Index)],
                           ny = R.NudgeY[static_cast<std::size_t>(place.Index)];
        // A nudge belongs to the cusp's glyph and would push the number out of the middle of its
        // house. It is set to 0 for this one call and put back afterwards, or the next drawing
        // would lose it.
        R.NudgeX[static_cast<std::size_t>(place.Index)] = R.NudgeY[static_cast<std::size_t>(place.Index)] = 0;
        DrawBodyGlyph(R, g.Glyph, place, false, "", "", false);
        R.NudgeX[static_cast<std::size_t>(place.Index)] = nx;
        R.NudgeY[static_cast<std::size_t>(place.Index)] = ny;
    }
}

} // namespace qv
