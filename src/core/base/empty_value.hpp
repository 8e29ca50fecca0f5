#pragma once
// The empty value: a double equal to 1e10 marks a value that is empty or not computed, in bar values,
// event outputs, chart tables and model outputs. Every reader tests for it before use.
#include <cmath>

namespace qv {

inline constexpr double EmptyValue = 1e10;

inline constexpr bool IsEmptyValue(double v)
{
    return v == EmptyValue;
}

// A value to compute with: a finite number that is not the empty value.
inline bool IsUsableValue(double v)
{
    return std::isfinite(v) && !IsEmptyValue(v);
}

} // namespace qv
