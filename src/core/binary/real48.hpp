#pragma once
// The 6-byte real of compact lists and stored tables, bytes in order:
//   byte 0       the exponent e, biased by 129; e = 0 means the value 0,
//   bytes 1..5   a 39-bit fraction f, least significant byte first,
//   bit 7 of 5   the sign s.
// value = (-1)^s * 2^(e - 129) * (1 + f / 2^39): magnitudes from about 2.9e-39 to 1.7e38 with
// 40 significant bits. The empty value 1e10 is held exactly.
#include <array>
#include <cstdint>
#include <cstring>

namespace qv {

using Real48 = std::array<std::uint8_t, 6>;

// The bytes of the empty value 1e10 = 2^33 x (1 + 0x1502F90000 / 2^39), so that a stored value can be
// tested for empty without decoding it.
inline constexpr Real48 EmptyReal48 = {0xA2, 0x00, 0x00, 0xF9, 0x02, 0x15};

// Rounds to the nearest 6-byte real (a tie goes away from zero); a magnitude below 2^-128 becomes 0.
// A value beyond the format's range, an infinity or a NaN throws std::overflow_error.
Real48 DoubleToReal48(double Value);
void EncodeReal48(double Value, std::uint8_t* Out);

// The same, except that a value the format cannot hold (beyond its range, an infinity, a NaN)
// becomes the empty value instead of throwing: for stored tables whose readers know 1e10 as "none".
Real48 DoubleToReal48OrEmpty(double Value);
void EncodeReal48OrEmpty(double Value, std::uint8_t* Out);

// Exact: every 6-byte real is a double.
double Real48ToDouble(const Real48& Bytes);
inline double DecodeReal48(const std::uint8_t* In)
{
    const int e = In[0];
    if (e == 0) return 0.0;
    // Written out byte by byte (a loop is left rolled up at this optimisation level).
    std::uint64_t fraction = static_cast<std::uint64_t>(In[1]) | static_cast<std::uint64_t>(In[2]) << 8 |
                             static_cast<std::uint64_t>(In[3]) << 16 |
                             static_cast<std::uint64_t>(In[4]) << 24 |
                             static_cast<std::uint64_t>(In[5]) << 32;
    const std::uint64_t negative = (fraction >> 39) & 1;
    fraction &= (std::uint64_t{1} << 39) - 1;
    // The double with the same sign, exponent (e - 129, always a normal double's) and fraction.
    const std::uint64_t bits =
        (negative << 63) | (static_cast<std::uint64_t>(e - 129 + 1023) << 52) | (fraction << 13);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The double a 6-byte real keeps of Value, as encoding and decoding it give, or the empty value
// 1e10 where EncodeReal48 throws: what a TDArray element reads after it was set to Value (for sums
// that stay doubles but must carry the stored bits).
inline double Real48Kept(double Value)
{
    if (Value == 0.0) return 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    const std::uint64_t biased = (bits >> 52) & 0x7FF;
    if (biased == 0x7FF) return 1e10; // an infinity or a NaN
    if (biased == 0) return 0.0;
    // The 13 dropped bits rounded half away from zero; a carry moves into the exponent.
    bits = (bits + (std::uint64_t{1} << 12)) & ~((std::uint64_t{1} << 13) - 1);
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023 + 129;
    if (e < 1) return 0.0;
    if (e > 255) return 1e10;
    std::memcpy(&Value, &bits, sizeof Value);
    return Value;
}

} // namespace qv
