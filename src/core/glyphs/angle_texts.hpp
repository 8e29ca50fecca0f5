#pragma once
// Texts of angles: degrees, minutes, seconds and hundredths in several styles, latitudes and
// longitudes with their letters, and zodiacal positions with sign glyphs, house glyphs or sign
// abbreviations. The degree sign is the single byte 0xB0.
#include <string>

namespace qv {

// Added to a longitude before it is written in the zodiac (0.01 second of arc), so that a value a
// hair below a sign boundary shows as the boundary; the chart wheel adds it before placing glyphs.
inline constexpr double ZodiacTextNudge = 1.0 / 360000;

// |Angle| in degrees, minutes, seconds and hundredths; two-digit fields padded with "0"; "-" before
// the text when the angle is zero or negative:
//   0  the degree the angle has entered, D + 1: "13°" for 12.7
//   1  D°MM' (minutes rounded at 30 seconds, not past 59; no minutes when they are 0): "12°30'"
//   2  D°MM'SS" (seconds rounded at 50 hundredths, not past 59)
//   3  D°MM'SS.HH"
//   4  DdegMMmSSs
//   10 by size: style 0 above 100, 1 above 0.5, 2 above 1/120, else 3; 200..203 are styles 0..3.
// An angle whose four fields are all 0 is "0°" ("0deg" in style 4); other styles (and an angle that is
// not a finite number) give an empty text.
std::string AngleToText(int Style, double Angle);

// The same fields with the letter N/S (E/W) after the text in place of a sign; S and W for zero or
// negative angles. Styles 0..3 as AngleToText's, except that style 1 always shows the minutes
// (rounded at 31 seconds) and style 2 rounds the seconds at 51 hundredths; style 4 (DdegMMmSSs, two
// blanks, letter) only for latitudes.
std::string LatitudeToText(int Style, double Angle);
std::string LongitudeToText(int Style, double Angle);

// A longitude in the zodiac: the position within its sign and the sign's glyph.
//   0..3     AngleToText(style) of the position, a blank, the sign glyph
//   4        D + 1 and the glyph
//   5        D, the glyph, MM (minutes rounded at 31 seconds, not past 59)
//   6        D°, the glyph, MM'
//   100..103 as 0..3 with the upper-cased sign abbreviation; 200..203 with the abbreviation
std::string ZodiacPositionToText(int Style, double Longitude);
// The same with the house glyph of the same number in place of the sign glyph and abbreviation.
std::string ZodiacPositionToHouseText(int Style, double Longitude);
// The same with the sign abbreviation in styles 0..6; no styles 100..103 and 200..203.
std::string ZodiacPositionToAbbrText(int Style, double Longitude);

// A number text of an angle: style 0 the integer part plus one; style 2 D.MM (seconds rounded, then
// rounded to whole minutes) in width 6 with 2 decimals; style 4 D.MMSS (seconds rounded) in width 8
// with 4 decimals; other styles an empty text.
std::string AngleValueText(int Style, double Angle);

} // namespace qv
