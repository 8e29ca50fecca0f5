#include "core/binary/extended80.hpp"

#include <bit>
#include <cmath>
#include <limits>

namespace qv {
namespace {

constexpr int ExtendedBias = 16383;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

void Store(std::uint64_t Significand, std::uint16_t SignAndExponent, std::uint8_t* Out)
{
    for (int i = 0; i < 8; ++i)
        Out[i] = static_cast<std::uint8_t>(Significand >> (8 * i));
    Out[8] = static_cast<std::uint8_t>(SignAndExponent);
    Out[9] = static_cast<std::uint8_t>(SignAndExponent >> 8);
}

// Significand * 2^Power rounded to a double when the value lies below the normal doubles: the
// significand is shifted to units of 2^-1074 with one rounding, to nearest and ties to even.
double ScaleIntoDenormals(std::uint64_t Significand, int Power)
{
    const int shift = -1074 - Power;
    if (shift <= 0) return std::ldexp(static_cast<double>(Significand), Power); // exact: a few bits
    if (shift > 64) return 0.0;
    const std::uint64_t kept = shift == 64 ? 0 : Significand >> shift;
    const std::uint64_t rest = shift == 64 ? Significand : Significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    std::uint64_t q = kept;
    if (rest > half || (rest == half && (kept & 1) != 0)) ++q;
    return std::ldexp(static_cast<double>(q), -1074);
}

} // namespace

void EncodeExtended80(double Value, std::uint8_t* Out)
{
    const auto bits = std::bit_cast<std::uint64_t>(Value);
    const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);

    if (biased == 0x7FF) { // infinity or NaN
        const std::uint64_t significand =
            mantissa == 0 ? IntegerBit : IntegerBit | (std::uint64_t{1} << 62) | (mantissa << 11);
        Store(significand, sign | 0x7FFF, Out);
        return;
    }
    if (biased == 0) {
        if (mantissa == 0) {
            Store(0, sign, Out);
            return;
        }
        // A double denormal, mantissa * 2^-1074: normalised with its top bit as the integer bit.
        const int top = 63 - std::countl_zero(mantissa);
        const std::uint64_t significand = mantissa << (63 - top);
        Store(significand, static_cast<std::uint16_t>(sign | (top - 1074 + ExtendedBias)), Out);
        return;
    }
    const std::uint64_t significand = IntegerBit | (mantissa << 11);
    Store(significand, static_cast<std::uint16_t>(sign | (biased - 1023 + ExtendedBias)), Out);
}

Extended80 DoubleToExtended80(double Value)
{
    Extended80 r;
    EncodeExtended80(Value, r.data());
    return r;
}

double DecodeExtended80(const std::uint8_t* In)
{
    std::uint64_t significand = 0;
    for (int i = 0; i < 8; ++i)
        significand |= static_cast<std::uint64_t>(In[i]) << (8 * i);
    const int word = In[8] | (In[9] << 8);
    const bool negative = (word & 0x8000) != 0;
    const int exponent = word & 0x7FFF;

    double magnitude = 0;
    if (exponent == 0x7FFF) {
        if ((significand & ~IntegerBit) != 0) return std::numeric_limits<double>::quiet_NaN();
        magnitude = std::numeric_limits<double>::infinity();
    } else if (exponent != 0 && (significand & IntegerBit) == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    } else if (significand != 0) {
        // value = significand * 2^Power; exponent 0 scales like exponent 1 (denormals).
        const int power = (exponent == 0 ? 1 : exponent) - ExtendedBias - 63;
        const int top = 63 - std::countl_zero(significand);
        if (top + power < -1022)
            magnitude = ScaleIntoDenormals(significand, power);
        else // one rounding to 53 bits in the conversion; the scaling is exact or overflows
            magnitude = std::ldexp(static_cast<double>(significand), power);
    }
    return negative ? -magnitude : magnitude;
}

double Extended80ToDouble(const Extended80& Bytes)
{
    return DecodeExtended80(Bytes.data());
}

} // namespace qv
