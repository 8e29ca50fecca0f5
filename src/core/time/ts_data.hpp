#pragma once
// A small date object: year, month and day, and a time of day in decimal hours (the empty value
// 1e10 when the date has no time). Users of dates add their own fields.
#include "core/base/empty_value.hpp"

#include <cstdint>

namespace qv {

class TSData
{
public:
    TSData() = default;

    // T of the date, at its time when it has one, else at 0:00.
    double JulianCenturies() const;

    std::int16_t Year = 0;
    std::int16_t Month = 0;
    std::int16_t Day = 0;
    double Time = EmptyValue;
};

} // namespace qv
