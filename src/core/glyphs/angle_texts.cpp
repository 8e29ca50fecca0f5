/*
 * Formats angles by splitting their absolute value into fields, choosing a layout by style and
 * adding a sign, a compass letter or a zodiac mark. Latitudes and longitudes share GeoText; the
 * three zodiac functions share ZodiacText, which passes the position within the sign to
 * AngleToText for the plain styles. AngleValueText goes its own way through numbers in
 * degree-minute-second notation. Where the styled texts round, they raise a single field and stop
 * at 59, so nothing carries into the next field.
 */
#include "core/glyphs/angle_texts.hpp"

#include "core/astronames/astro_names.hpp"
#include "core/base/delphi_math.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"

#include <cctype>
#include <cmath>

namespace qv {

namespace {

const std::string Deg = "\xB0";

// Pads but does not shorten: 7 becomes "07", 123 stays "123".
std::string Two(int v)
{
    std::string s = IntToShortText(v);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

std::string Num(int v)
{
    return IntToShortText(v);
}

// Degrees, minutes, seconds and hundredths of an angle without its sign.
struct Fields
{
    int d = 0, m = 0, s = 0, h = 0;
};

// The sign is dropped here, so callers must take it from the original angle.
Fields FieldsOf(double Angle)
{
    Fields f;
    SplitDegMinSec(f.d, f.m, f.s, f.h, std::fabs(Angle));
    return f;
}

// The sign or house mark of a zodiac text.
enum class Mark { SignGlyph, HouseGlyph, Abbreviation };

// Sign counts from 1 and indexes the tables directly, so callers check 1..12 first. Upper affects
// abbreviations only; glyph codes pass unchanged. The cast to unsigned char is needed because
// std::toupper is undefined for negative values.
std::string MarkOf(Mark K, int Sign, bool Upper)
{
    std::string s;
    switch (K) {
    case Mark::SignGlyph:
        s = SignGlyphs[Sign];
        break;
    case Mark::HouseGlyph:
        s = HouseGlyphs[Sign];
        break;
    case Mark::Abbreviation:
        s = SignAbbreviations[Sign];
        break;
    }
    if (Upper && K == Mark::Abbreviation)
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string ZodiacText(int Style, double Longitude, Mark K, bool WithAbbreviationStyles)
{
    if (!std::isfinite(Longitude)) return std::string();
    // Sign and position both come from the nudged value, so they agree at a boundary: 29.999999
    // becomes about 30.0000018 and belongs to the next sign as a whole.
    double x = Longitude + ZodiacTextNudge;
    if (x > 360) x = 360;
    const int sign = ZodiacSignOf(x);
    if (sign < 1 || sign > 12) return std::string();
    const double p = AngleMod(30, x);
    const Fields f = FieldsOf(p);
    // 12°30'31" gives 31 minutes, while 12°59'45" stays at 59 so that the degree need not change.
    auto roundedMinutes = [&] { return (f.s >= 31 && f.m != 59) ? f.m + 1 : f.m; };

    if (Style >= 0 && Style <= 3) return AngleToText(Style, p) + " " + MarkOf(K, sign, false);
    switch (Style) {
    case 4:
        return Num(f.d + 1) + MarkOf(K, sign, false);
    case 5:
        return Num(f.d) + MarkOf(K, sign, false) + Two(roundedMinutes());
    case 6:
        return Num(f.d) + Deg + MarkOf(K, sign, false) + Two(roundedMinutes()) + "'";
    default:
        break;
    }
    if (!WithAbbreviationStyles) return std::string();
    // House texts keep their house glyph in the abbreviation styles, which makes the 100 and 200
    // groups look alike for them; sign glyphs give way to the abbreviation.
    const Mark abbreviationMark = K == Mark::HouseGlyph ? Mark::HouseGlyph : Mark::Abbreviation;
    if (Style >= 100 && Style <= 103)
        return AngleToText(Style - 100, p) + " " + MarkOf(abbreviationMark, sign, true);
    if (Style >= 200 && Style <= 203)
        return AngleToText(Style - 200, p) + " " + MarkOf(abbreviationMark, sign, false);
    return std::string();
}

// Latitude (N/S) or longitude (E/W) text.
std::string GeoText(int Style, double Angle, bool Latitude)
{
    if (!std::isfinite(Angle)) return std::string();
    // Taken from the signed angle, since the fields below no longer show on which side of zero it
    // lies.
    const std::string letter = Angle <= 0 ? (Latitude ? "S" : "W") : (Latitude ? "N" : "E");
    Fields f = FieldsOf(Angle);
    switch (Style) {
    case 0:
        return Num(f.d + 1) + Deg + letter;
    case 1:
        if (f.s >= 31 && f.m != 59) ++f.m;
        return Num(f.d) + Deg + Two(f.m) + "'" + letter;
    case 2:
        if (f.h >= 51 && f.s != 59) ++f.s;
        return Num(f.d) + Deg + Two(f.m) + "'" + Two(f.s) + "\"" + letter;
    case 3:
        return Num(f.d) + Deg + Two(f.m) + "'" + Two(f.s) + "." + Two(f.h) + "\"" + letter;
    case 4:
        if (!Latitude) return std::string();
        return Num(f.d) + "deg" + Two(f.m) + "m" + Two(f.s) + "s  " + letter;
    default:
        return std::string();
    }
}

} // namespace

std::string AngleToText(int Style, double Angle)
{
    if (!std::isfinite(Angle)) return std::string();
    // Style 10 is resolved before the range check: 5.25 takes style 1, 0.25 style 2 and 0.001
    // style 3.
    if (Style == 10) {
        const double a = std::fabs(Angle);
        Style = a > 100 ? 0 : a > 0.5 ? 1 : a > 1.0 / 120 ? 2 : 3;
    } else if (Style >= 200 && Style <= 203) {
        Style -= 200;
    }
    if (Style < 0 || Style > 4) return std::string();
    Fields f = FieldsOf(Angle);
    // Tested before the sign is chosen, so zero and tiny negative angles show no "-"; it also
    // keeps style 0 from counting zero as the first degree.
    if (f.d == 0 && f.m == 0 && f.s == 0 && f.h == 0) return Style == 4 ? "0deg" : "0" + Deg;
    const std::string sign = Angle <= 0 ? "-" : "";
    switch (Style) {
    case 0:
        return sign + Two(f.d + 1) + Deg;
    case 1:
        if (f.s > 30 && f.m != 59) ++f.m;
        // The minutes are tested after rounding: 12°00'45" shows as 12°01', but 12°00'20" as 12°
        // alone.
        return sign + Two(f.d) + Deg + (f.m != 0 ? Two(f.m) + "'" : std::string());
    case 2:
        if (f.h > 50 && f.s != 59) ++f.s;
        return sign + Two(f.d) + Deg + Two(f.m) + "'" + Two(f.s) + "\"";
    case 3:
        return sign + Two(f.d) + Deg + Two(f.m) + "'" + Two(f.s) + "." + Two(f.h) + "\"";
    default:
        return sign + Two(f.d) + "deg" + Two(f.m) + "m" + Two(f.s) + "s";
    }
}

std::string LatitudeToText(int Style, double Angle)
{
    return GeoText(Style, Angle, true);
}

std::string LongitudeToText(int Style, double Angle)
{
    return GeoText(Style, Angle, false);
}

std::string ZodiacPositionToText(int Style, double Longitude)
{
    return ZodiacText(Style, Longitude, Mark::SignGlyph, true);
}

std::string ZodiacPositionToHouseText(int Style, double Longitude)
{
    return ZodiacText(Style, Longitude, Mark::HouseGlyph, true);
}

std::string ZodiacPositionToAbbrText(int Style, double Longitude)
{
    return ZodiacText(Style, Longitude, Mark::Abbreviation, false);
}

std::string AngleValueText(int Style, double Angle)
{
    if (!std::isfinite(Angle)) return std::string();
    switch (Style) {
    case 0:
        // The bound lies below the largest signed 64-bit integer, about 9.22e18, which leaves room
        // for the added one.
        if (std::fabs(Angle) > 9e18) return std::string();
        return IntToShortText(Trunc(Angle) + 1);
    case 2:
        return FloatToFixedText(6, 2, DmsRoundToMinutes(DecimalToDmsRounded(Angle)));
    case 4:
        return FloatToFixedText(8, 4, DecimalToDmsRounded(Angle));
    default:
        return std::string();
    }
}

} // namespace qv
