#include "core/binary/mbf_single.hpp"

#include <cmath>
#include <stdexcept>

namespace qv {

double MbfToReal(const std::uint8_t* Bytes)
{
    const int e = Bytes[3];
    if (e == 0) return 0.0;
    const std::uint32_t field = static_cast<std::uint32_t>(Bytes[0]) |
                                (static_cast<std::uint32_t>(Bytes[1]) << 8) |
                                (static_cast<std::uint32_t>(Bytes[2]) << 16);
    const bool negative = (field & 0x800000u) != 0;
    const std::uint32_t significand = 0x800000u | (field & 0x7FFFFFu);
    const double magnitude = std::ldexp(static_cast<double>(significand), e - 129 - 23);
    return negative ? -magnitude : magnitude;
}

void RealToMbf(double Value, std::uint8_t* Out)
{
    Out[0] = Out[1] = Out[2] = Out[3] = 0;
    if (Value == 0.0) return;
    if (!std::isfinite(Value)) throw std::overflow_error("No Microsoft Binary Format single for this value");

    int exponent = 0; // |Value| = f * 2^exponent with 0.5 <= f < 1
    const double f = std::frexp(std::fabs(Value), &exponent);
    // 24 significant bits, rounded to nearest with ties to even (the current rounding mode).
    auto significand = static_cast<std::uint32_t>(std::nearbyint(std::ldexp(f, 24)));
    if (significand == 0x1000000u) { // rounding carried into a new bit
        significand = 0x800000u;
        ++exponent;
    }
    const int e = exponent + 128; // f * 2^24 * 2^(exponent - 24) = 1.m * 2^(exponent - 1)
    if (e < 1) return;            // too small for the format: 0
    if (e > 255) throw std::overflow_error("No Microsoft Binary Format single for this value");

    std::uint32_t field = significand & 0x7FFFFFu;
    if (Value < 0) field |= 0x800000u;
    Out[0] = static_cast<std::uint8_t>(field);
    Out[1] = static_cast<std::uint8_t>(field >> 8);
    Out[2] = static_cast<std::uint8_t>(field >> 16);
    Out[3] = static_cast<std::uint8_t>(e);
}

} // namespace qv
