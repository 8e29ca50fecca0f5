#pragma once
// A small date object: year, month and day, and a time of day in decimal hours (the empty value
// 1e10 when the date has no time). As the price record of the price-file readers it also carries
// the bar's six prices as 6-byte reals (Open, High, Low, Close, Volume, Open Interest) and its
// moment.
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"

#include <cstdint>
#include <vector>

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
    Real48 Open{}; // all bytes 0: the value 0
    Real48 High{};
    Real48 Low{};
    Real48 Close{};
    Real48 Volume{};
    Real48 OpenInt{};
    double Time = EmptyValue;
    double Moment = 0; // the record's moment, Julian centuries since 1900.0 (set by its reader)
};

// The price records a reader hands to a series, oldest first.
using TSDataList = std::vector<TSData>;

} // namespace qv
