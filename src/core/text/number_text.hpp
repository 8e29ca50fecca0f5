#pragma once
// Conversions between numbers and texts. Numbers are always written with "."; the fixed-point
// formatting follows Delphi's Format('%W.Df'): the value is right-aligned in a minimum field width,
// rounded half away from zero at the last decimal, and a value that rounds to zero has no minus sign.
// Results are short strings (cut at 255 characters).
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Two upper-case hexadecimal digits ("0F").
std::string ByteToHex(std::uint8_t b);

// Decimal digits with a leading minus for negatives.
std::string IntToShortText(std::int64_t v);

// Format('%<width>.<decimals>f', value): fixed-point text right-aligned in the width, not trimmed.
// Values with more than 18 digits before the point are written in scientific form ("5E18").
std::string FloatToFixedText(std::uint8_t width, std::uint8_t decimals, double value);

// Format(format, [value]) for a fixed-point format "%<width>.<decimals>f" (either part may be left
// out: "%f" has 2 decimals, as the platform's Format has); a format of another form writes the value
// as "%f" does.
std::string FormatFloatText(std::string_view format, double value);

// "0.0" for exactly zero, else width 8 with 2 decimals, trimmed at both ends.
std::string FloatToTwoDecimalsText(double value);

// Thousands "K", millions "M" and billions "B" for magnitudes from 500 up to below 5e18 (1500 gives
// "1.500K"); other values with 4 decimals and no letter ("499.5000").
std::string FloatToScaledText(double value);

// Width and decimals by magnitude (narrow or wide), blanks removed and trailing zeros dropped down
// to one digit after the point (12.5, 3.0, 0.000012345); exactly zero gives "0.0".
std::string FloatToCompactText(bool wide, double value);

// "%8.5f" below 0.1 in magnitude, "%8.4f" below 10, "%12.2f" from 10 up; trimmed.
std::string FloatToShortText(double value);

// The shortest fixed-point text (no exponent, "." as decimal point) that reads back as the same
// double: 15.375, 1200, -0.0001, 10000000000 for the empty value. A fixed text longer than
// ShortestNumberTextLength gives way to the shortest scientific one ("1e+93", "1.25e-30"), so a
// line of prices stays within the readers' 255 characters.
constexpr int ShortestNumberTextLength = 24;
std::string ShortestNumberText(double value);

// Reads an integer (Delphi Val rules: leading blanks, a sign, "$" or "0x" for hexadecimal);
// trailing blanks are ignored. On failure `value` holds the 1-based position of the first bad
// character and the result is false.
bool TextToIntOk(std::string_view text, std::int32_t& value);

// Reads a real number; the first "," becomes "."; trailing blanks are ignored. On failure `value`
// holds the 1-based position of the first bad character and the result is false.
bool TextToFloatPoint(std::string_view text, double& value);

// As TextToFloatPoint, but `value` is written only on success.
bool TextToFloatOk(std::string_view text, double& value);

// Reads the text; when that fails, replaces the first "." by "," (or, when there is no ".", the first
// "," by ".") and reads again; when that fails too, stores the default and returns false.
bool TextToFloatTry(std::string_view text, double& value, double defaultValue);

// TextToFloatTry's value; the default when the text is no number.
double TextToFloatDef(std::string_view text, double defaultValue);

// The text, or one blank when it is empty.
std::string NonEmptyText(std::string_view text);

// "st" for 1, "nd" for 2, "rd" for 3, "th" for every other value (11, 21, 22 ... included).
std::string OrdinalSuffix(std::int64_t n);

} // namespace qv
