#pragma once
// The 80-bit extended real of the x87 unit, 10 bytes in file order:
//   bytes 0..7   the 64-bit significand, least significant byte first, with an explicit integer bit
//                (bit 63),
//   bytes 8..9   a 16-bit word: bit 15 the sign, bits 0..14 the exponent, biased by 16383.
// value = (-1)^s * significand / 2^63 * 2^(exponent - 16383); exponent 0 holds zero and the
// denormals, exponent 32767 the infinities (significand 2^63) and the NaNs.
// 1.0 is 00 00 00 00 00 00 00 80 FF 3F.
#include <array>
#include <cstdint>

namespace qv {

using Extended80 = std::array<std::uint8_t, 10>;

// Exact: every double is an extended real (a double's denormals become normal numbers; infinities
// and NaNs keep their kind, a NaN becomes the quiet NaN with its payload's top bits).
void EncodeExtended80(double Value, std::uint8_t* Out);
Extended80 DoubleToExtended80(double Value);

// Rounded to the nearest double (a tie goes to the even significand): a magnitude beyond the double
// range gives an infinity and one below it 0 (or a double denormal). A significand without its
// integer bit under an exponent of 1..32766 (an encoding the x87 unit refuses) and every NaN give a
// quiet NaN.
double DecodeExtended80(const std::uint8_t* In);
double Extended80ToDouble(const Extended80& Bytes);

} // namespace qv
