#pragma once
// Private number and text helpers of the time unit: the D.MMSS conversions and the fixed-point and
// number reading the date texts need. Kept inside this folder (namespace time_detail) until the
// core's text unit is linked in their place.
#include <string>
#include <string_view>

namespace qv::time_detail {

// D.MMSS value to decimal degrees or hours (four decimals significant, minutes and seconds not
// limited to 59).
double UnpackDms(double value);

// Decimal value to D.MMSS (seconds rounded; 60 seconds are not carried).
double PackDms(double value);

// Degrees, minutes and seconds of a D.MMSS value; the sign travels with the degrees.
void SplitPackedDms(int& D, int& M, int& S, double value);

// printf's "%W.Df": right-aligned in a field of at least Width characters, "." as the point.
std::string FixedText(int width, int decimals, double value);

std::string IntText(long long value);

// Leading characters below 33 removed.
std::string TrimLeft(std::string_view s);

// Characters below 33 removed at both ends.
std::string Trim(std::string_view s);

std::string UpperCase(std::string_view s);

// A whole text (blanks around it ignored) read as a decimal integer with an optional sign.
bool ReadInteger(std::string_view text, int& value);

// A whole text (blanks around it ignored) read as a decimal number: optional sign, digits with an
// optional "." and an optional exponent. No hexadecimal, "inf" or "nan".
bool ReadNumber(std::string_view text, double& value);

} // namespace qv::time_detail
