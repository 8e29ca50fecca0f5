#pragma once
// The platform's float-to-text with a format: general, exponent, fixed, number (with thousands
// separators) and currency.
#include <string>

namespace qv {

enum TNumericType { ntGeneral, ntExponent, ntFixed, ntNumber, ntCurrency };

// The platform's float-to-text with a format, a precision (significant digits, at most 15) and digits
// (decimals for the fixed, number and currency formats, the least exponent digits for the others).
// "." is the decimal separator and "," the thousands separator; the currency is "$".
std::string FloatToStrF(double Value, TNumericType Format, int Precision, int Digits);

} // namespace qv
