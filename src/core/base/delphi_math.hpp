#pragma once
// The rounding rules the program's arithmetic is written for: Round halves to even (the processor's
// default rounding), Trunc and integer division truncate toward zero.
#include <cmath>
#include <cstdint>

namespace qv {

// Round to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline std::int64_t Round(double x)
{
    return static_cast<std::int64_t>(std::nearbyint(x));
}

// Truncate toward zero.
inline std::int64_t Trunc(double x)
{
    return static_cast<std::int64_t>(std::trunc(x));
}

// floor and trunc of an extended value, from rint in the processor's rounding to nearest: the values
// of std::floor and std::trunc (NaN, infinities and -0 alike) without the switch of the x87 rounding
// mode that those make at every call on long double.
inline long double FloorExt(long double x)
{
    const long double r = std::rint(x);
    return r > x ? r - 1 : r;
}
inline long double TruncExt(long double x)
{
    return x < 0 ? -FloorExt(-x) : FloorExt(x);
}

// Fractional part with the sign of x, as Frac does.
inline double Frac(double x)
{
    return x - std::trunc(x);
}

} // namespace qv
