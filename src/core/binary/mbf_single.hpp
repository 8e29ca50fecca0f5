#pragma once
// The Microsoft Binary Format single of older market-data files (CSI, MetaStock), 4 bytes in file
// order:
//   bytes 0..2   a 24-bit field, least significant byte first: the top bit (bit 7 of byte 2) is the
//                sign s, the other 23 bits the fraction m,
//   byte 3       the exponent e, biased by 129; e = 0 means the value 0.
// value = (-1)^s * (1 + m / 2^23) * 2^(e - 129): 24 significant bits, magnitudes from 2^-128 to just
// below 2^127. 00 00 00 81 is 1.0, 00 00 20 84 is 10.0, 00 00 80 81 is -1.0.
#include <cstdint>

namespace qv {

// Exact: every such single is a double (and a 6-byte real).
double MbfToReal(const std::uint8_t* Bytes);

// The nearest single (a tie goes to the even fraction); a magnitude below 2^-128 becomes 0. A value
// beyond the format's range, an infinity or a NaN throws std::overflow_error. Used to write fixtures
// and files of the format.
void RealToMbf(double Value, std::uint8_t* Out);

} // namespace qv
