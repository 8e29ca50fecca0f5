#include "core/binary/real48.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace qv {

void EncodeReal48(double Value, std::uint8_t* Out)
{
    std::memset(Out, 0, 6);
    if (Value == 0.0) return;
    if (!std::isfinite(Value))
        throw std::overflow_error("Floating point overflow: no 6-byte real for this value");

    std::uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0) return; // a double subnormal lies far below the 6-byte range
    int exponent = biased - 1023;
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);

    // 52 fraction bits down to 39: round to nearest on the 13 dropped bits, halves away from zero.
    std::uint64_t fraction = (mantissa + (std::uint64_t{1} << 12)) >> 13;
    if (fraction >> 39) { // rounding carried into the hidden bit
        fraction = 0;
        ++exponent;
    }
    const int e = exponent + 129;
    if (e < 1) return; // too small for the format: 0
    if (e > 255) throw std::overflow_error("Floating point overflow: no 6-byte real for this value");

    Out[0] = static_cast<std::uint8_t>(e);
    for (int i = 0; i < 5; ++i)
        Out[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if (negative) Out[5] |= 0x80;
}

Real48 DoubleToReal48(double Value)
{
    Real48 r;
    EncodeReal48(Value, r.data());
    return r;
}

void EncodeReal48OrEmpty(double Value, std::uint8_t* Out)
{
    // EncodeReal48 on the bits alone (this one fills every stored table): positive doubles order as
    // their bit patterns do, and so do the infinities and NaNs above them. The largest 6-byte real
    // is just below 1.7014118e38; from 1.7e38 on a value (and one that is not finite) is empty.
    std::uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    const std::uint64_t sign = bits >> 63, magnitude = bits & ~(std::uint64_t{1} << 63);
    static constexpr std::uint64_t Limit = [] {
        const double limit = 1.7e38;
        return std::bit_cast<std::uint64_t>(limit);
    }();
    if (magnitude >= Limit) {
        std::memcpy(Out, EmptyReal48.data(), 6);
        return;
    }
    // 52 fraction bits down to 39, rounded to nearest on the 13 dropped bits (halves away from
    // zero); a carry out of the fraction moves into the exponent, as it should. Zero, the double
    // subnormals and what lies below 2^-128 give 0.
    const std::uint64_t rounded = (magnitude + (std::uint64_t{1} << 12)) >> 13;
    const int e = static_cast<int>(rounded >> 39) - 1023 + 129;
    if ((magnitude >> 52) == 0 || e < 1) {
        std::memset(Out, 0, 6);
        return;
    }
    const std::uint64_t word =
        static_cast<std::uint64_t>(e) | (rounded & ((std::uint64_t{1} << 39) - 1)) << 8 | sign << 47;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(Out, &word, 6); // the six low bytes, least significant first
    } else {
        for (int i = 0; i < 6; ++i)
            Out[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
}

Real48 DoubleToReal48OrEmpty(double Value)
{
    Real48 r;
    EncodeReal48OrEmpty(Value, r.data());
    return r;
}

double Real48ToDouble(const Real48& Bytes)
{
    return DecodeReal48(Bytes.data());
}

} // namespace qv
