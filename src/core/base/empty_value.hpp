#pragma once
// The empty value: a double equal to 1e10 marks a value that is empty or not computed, in bar values,
// event outputs, chart tables and model outputs. Every reader tests for it before use.

namespace qv {

inline constexpr double EmptyValue = 1e10;

inline constexpr bool IsEmptyValue(double v)
{
    return v == EmptyValue;
}

} // namespace qv
