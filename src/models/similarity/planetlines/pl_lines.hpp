#pragma once
// Planetary price lines (TPlLine): the ecliptic longitude of a body, or the difference or midpoint
// of two bodies, turned into a price for every bar of a history: Shift + Scale x k x angle, with
// Scale a power of ten per degree and k the sign times the multiplier. Since a longitude repeats
// every 360 degrees, a line is drawn as a family of parallel copies one harmonic cycle (360 / H x
// Scale) apart, optionally with its mirror family reflected about the shift level.
//
// The angles come from the program's planetary-time object (LoadedPlanetaryTime); without it a line
// has no values. A line's definition has a one-line text form (fields joined by the character 1),
// and a list of lines is kept as one settings value (each text after the character 2).
//
// This line object is not the planetary lines analyzer's TPlanetsLine; the two share only a name.
#include "core/geometry/rect.hpp"
#include "core/lists/double_list.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

class TSpecIniFile;
class TTime_Set;

// Body numbers of a line: 0 Sun .. 9 Pluto, then the points of the place.
inline constexpr int PlAscendant = 10;
inline constexpr int PlMidheaven = 11;
inline constexpr int PlVertex = 12;
inline constexpr int PlFortune = 13;

// The statuses of TPlLine::Draw.
inline constexpr const char* PlLineOk = "OK";
inline constexpr const char* PlLineInvalidInterval = "Invalid interval";
inline constexpr const char* PlLineTooManyLines = "Too many lines";
inline constexpr const char* PlLinePriceOutOfRange = "Price is out of range";

// A family has at most this many copies in view (nHigh - nLow at most 100).
inline constexpr int PlLineMaxCopySpan = 100;

// A line's definition, in the order of its text form.
struct TPlLineDef
{
    std::int32_t Sign = 1;      // 1 rising, anything else inverted
    std::int32_t Body1 = 2;     // 0..13
    std::int32_t Body1Kind = 1; // 0 natal (the natal moment), 1 transit (each bar's moment)
    std::int32_t Body2 = 2;     // equal body and kind: a single-body line
    std::int32_t Body2Kind = 1;
    std::int32_t Frame = 0;       // 0 geocentric, 1 heliocentric; 2 gives no values
    std::int32_t AnchorBar = 0;   // stored only
    std::int32_t AnchorPrice = 0; // stored only (0..3 O, H, L, C)
    std::int32_t Harmonic = 1;    // H, 1..1000 copies per 360 degrees
    std::int32_t ScaleIndex = 6;  // price units per degree 10^(index - 6)
    std::uint32_t Color = 0x0000FF;
    bool Mirror = false;
    std::int32_t Width = 1;
    bool Midpoint = false; // two bodies by their midpoint, else by their difference
    std::int32_t Multiply = 1;
    double Shift = 0;      // price units
    double TimeOffset = 0; // days added to every moment

    friend bool operator==(const TPlLineDef&, const TPlLineDef&) = default;
};

// 10 to the power (Index - 6) for 0..10, else 1.
double PlLineScaleFactor(int Index);
// The scale caption " S°÷T" + the price of a degree + " $" (single-byte degree and division signs):
// (4, 1, 1) " 1°÷0.01 $", (6, 1, 4) " 360°÷90 X 1 $", (6, 1, 7) " 7°÷1 $". Empty for an index
// outside 0..10.
std::string PlLineScaleText(int Index, int Multiply, int Harmonic);
// The label of copy N of a family of H copies a cycle: |N mod H| + 1, the remainder taking N's sign
// (N = -1, H = 4 gives "2"; N = 3 gives "4").
std::string PlCopyLabel(long long N, int Harmonic);
// The glyph text of a line body (the body glyph table; the house points by their slots).
std::string PlBodyGlyph(int Body);
// The line's caption in the window's list ("NAT" for natal bodies, "-" or "/" between two bodies,
// " HELIO", " H" and the harmonic, the scale caption, " SHIFT:" and the shift).
std::string PlLineDescription(const TPlLineDef& Def);
// The text form: the 18 fields joined by the character 1, cut at 255 characters.
std::string PlLineToText(const TPlLineDef& Def);
// Fields by position, runs of separators as one; a missing or unreadable integer (or Boolean) reads
// 1, a missing or unreadable double 0 ("," accepted as the decimal point); field 16 is skipped.
TPlLineDef TextToPlLine(std::string_view Text);

class TPlLine
{
public:
    // Copies the arguments, then computes the values.
    TPlLine(const TTime_Set* Owner, double NatalT, const TPlLineDef& Def);

    const TTime_Set* Owner = nullptr; // not owned
    TPlLineDef Def;
    double NatalT = 0; // Julian centuries, for natal bodies
    // One price per entry of the owner's bar-time list, entry 0 empty; no entries when the line
    // has no values.
    TOrvuDoubleList Values;
    bool Visible = true;
    double Scale = 1;
    double CycleHeight = 360;

    // Rebuilds Scale, CycleHeight and Values from Def and the owner's bars.
    void Compute();
    // The angle of Body for bar BarIndex (UseBar 0: at the natal moment), moved by OffsetDays, in the
    // frame; 1e10 when there is none.
    double BodyLongitudeAt(int UseBar, int Body, double OffsetDays, int BarIndex, int Frame) const;
    // Draws the family (and the mirror family) into Rect, whose bottom and top edges show PriceMin
    // and PriceMax, and whose left and right edges the moments TimeLeft, TimeRight and the bar
    // numbers FirstBar, LastBar (ByBarIndex: the x axis is by bar number). Status: "OK" or why
    // nothing was drawn.
    void Draw(platform::Canvas& Canvas, const TRect& Rect, double PriceMin, double PriceMax, double TimeLeft,
              double TimeRight, int FirstBar, int LastBar, bool ByBarIndex, bool PointHarmonics,
              bool EmphasizeFirst, std::string& Status) const;
};

using TPlLineList = std::vector<std::unique_ptr<TPlLine>>;

// One value of the settings file: every line's text after the character 2, in list order.
void SavePlLines(const TPlLineList& List, TSpecIniFile& Ini, std::string_view Section, std::string_view Key);
// Reads that value and appends a line per piece (runs of the character 2 split it, empty pieces
// dropped); the list is not cleared.
void LoadPlLines(TPlLineList& List, const TSpecIniFile& Ini, const TTime_Set* Owner, double NatalT,
                 std::string_view Section, std::string_view Key);

} // namespace qv
