#include "core/binary/real48.hpp"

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
    // The largest 6-byte real is just below 1.7014118e38.
    if (!std::isfinite(Value) || std::fabs(Value) >= 1.7e38) Value = 1e10;
    EncodeReal48(Value, Out);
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
