#pragma once
// The chart wheel: the circular picture of an astro chart. A zodiac band in the element colours, the
// houses, a glyph for each body with a pointer to its exact place, position labels and retrograde
// marks, house numbers, and aspect lines across the middle; optionally a second chart on a second
// ring. DrawChartWheel draws one of the program's chart records, DrawPositionWheel arrays of
// positions; both share one drawing record.
#include "chart/wheel/wheel_style.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct AspectList;
struct GlyphRecord;

using WheelDoubles40 = std::array<double, 40>;
using WheelWords40 = std::array<std::uint16_t, 40>;
using WheelInts40 = std::array<std::int32_t, 40>;

struct TWheelDrawRecord
{
    platform::Canvas* Canvas = nullptr;
    std::int32_t AspectX = 1, AspectY = 1; // the device's relative pixel width and height
    platform::TColor BackColour = platform::clWhite;
    std::int32_t ColourCount = 0; // 2: a monochrome device, colours left as they are
    // Per body slot, in wheel units: glyph radius, the pointer line's two ends and the marker radius
    // (-1: none), each for the first and the second chart.
    WheelInts40 GlyphRadius1{}, GlyphRadius2{}, PointerFrom1{}, PointerFrom2{}, PointerTo1{}, PointerTo2{},
        Marker1{}, Marker2{};
    // The house cusps 1..12 reduced into [0, 360); cusp 1 empty: no equal-house mapping.
    std::array<double, 12> EqualHouseCusps{};
    // The glyphs as last drawn (first chart 0..39, second chart 40..79): top-left corners and sizes.
    std::array<std::int32_t, 80> GlyphX{}, GlyphY{}, GlyphWidth{}, GlyphHeight{};
    // The boxes of the texts a body's glyph and position were written in along its ray, in glyph
    // layout 1 (first chart 0..39, second chart 40..79; empty for a body drawn otherwise).
    std::array<std::vector<TRect>, 80> TextBoxes{};
    // Nudges in fortieths of the glyph's height, added to a glyph's place.
    std::array<std::int32_t, 80> NudgeX{}, NudgeY{};
    // The label right of the glyph, and in the lower position.
    std::array<std::uint8_t, 80> LabelRight{}, LabelLower{};
    std::int32_t BaseGlyphHeight = 0;
    std::int32_t CentreX = 0, CentreY = 0, Radius = 0;
    double Rotation = 0;
    TWheelStyle Style;
};

// Nudges 0, labels right, upper position.
void InitWheelDrawRecord(TWheelDrawRecord& Record);

// The program's four records (the natal chart window draws through the first), made by the start-up.
void AllocateWheelDrawRecords();
void FreeWheelDrawRecords();
TWheelDrawRecord* ProgramWheelDrawRecord(int Index);

// --- geometry ---
// The centre and the radius that fill the smaller side of Rect.
void SetWheelCentre(TWheelDrawRecord& Record, const TRect& Rect);
// The eight radius arrays from Style by slot class (a layout other than 0 or 1 keeps them).
void SetWheelBodyRadii(TWheelDrawRecord& Record, const TWheelStyle& Style);
// The equal-house cusps from bodies 18..29 of Positions (off when Style has no equal houses or a cusp
// is empty).
void SetWheelHouseCusps(TWheelDrawRecord& Record, const WheelDoubles40& Positions, const TWheelStyle& Style);
// The wheel angle of a longitude under the equal-house mapping (the longitude in [0, 360) without it).
double WheelAngleOfLongitude(const TWheelDrawRecord& Record, double Longitude);
// The same for 40 longitudes; empty values stay empty.
WheelDoubles40 WheelAnglesOfPositions(const TWheelDrawRecord& Record, const WheelDoubles40& Positions);
// Rotation from the Ascendant (when flagged and Relative_Asc is on) or from 0 degrees.
void SetWheelRotation(TWheelDrawRecord& Record, std::uint16_t AscendantFlag, double AscendantLongitude);
// The screen angle (degrees, counter-clockwise from the x axis, not reduced) of a wheel angle.
double WheelScreenAngle(const TWheelDrawRecord& Record, double WheelAngle);
// The pixel of a wheel angle at a style radius.
void WheelPoint(const TWheelDrawRecord& Record, double WheelAngle, double StyleRadius, int& X, int& Y);

// --- rings ---
// Pen width Trunc(w Radius / RMax), at most 8; font height Trunc(size Radius / 250), at least 4.
int WheelPenWidth(const TWheelDrawRecord& Record, int Width);
int WheelFontHeight(const TWheelDrawRecord& Record, int Size);
void DrawWheelRings(TWheelDrawRecord& Record, const std::bitset<13>& HighlightedSigns,
                    const WheelDoubles40& Positions, bool HousesComplete, bool DrawElements);
void DrawWheelText(TWheelDrawRecord& Record, const std::string& Text, double StyleRadius, double WheelAngle,
                   const std::string& FontName, int FontHeight, platform::TColor Colour,
                   std::uint8_t FontStyle);

// --- bodies ---
void DrawWheelBodies(TWheelDrawRecord& Record, bool DrawFirst, const WheelDoubles40& Positions1,
                     const std::array<double, 15>& Speeds1, const WheelWords40& Flags1, bool DrawSecond,
                     const WheelDoubles40& Positions2, const std::array<double, 15>& Speeds2,
                     const WheelWords40& Flags2, const WheelWords40& BodyGlyphList, bool Selected,
                     bool AutoSide);
// The position label of form 1..3 (blanks removed) or 4..6 (the zodiacal position text); empty for
// other forms.
std::string WheelPositionLabel(int Format, double Longitude);
// The cusp text of styles 0..6 (the character 1 splits it into lines).
std::string CuspPositionText(int Style, double Longitude);

// --- aspect lines ---
// Aspects 1 to 5 solid, 6 and above dashed.
platform::PenStyle AspectLineStyle(int Aspect);
void DrawAspectLines(TWheelDrawRecord& Record, const WheelDoubles40& Set1, const WheelDoubles40& Set2,
                     const std::bitset<256>& Kinds, const std::bitset<256>& BodyFilter,
                     const AspectList* List);

// --- spreading on three lanes ---
void SpreadWheelGlyphs(const WheelDoubles40& Angles, const WheelWords40& Flags, double MinSep, double Step,
                       const std::bitset<256>& Fixed, WheelDoubles40& Shift, WheelDoubles40& Offset);

// --- entries ---
// Options bit value 2: the rings; 4: the bodies and the aspect lines.
void DrawChartWheel(TWheelDrawRecord& Record, int ChartNo, platform::Canvas& Canvas, const TRect& Rect,
                    const WheelWords40& BodyGlyphList, bool DrawElements, platform::TColor BackColour,
                    int Options, bool Selected, bool AutoSide);
void DrawPositionWheel(TWheelDrawRecord& Record, platform::Canvas& Canvas, const TRect& Rect,
                       const WheelDoubles40& Positions1, const WheelWords40& Flags1, bool SecondWheel,
                       const WheelDoubles40& Positions2, const WheelWords40& Flags2,
                       const AspectList* Aspects, const WheelWords40& BodyGlyphList, bool DrawElements,
                       platform::TColor BackColour, int Options, bool Selected, bool AutoSide,
                       const std::array<double, 15>& Speeds);

} // namespace qv
