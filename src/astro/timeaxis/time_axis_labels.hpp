#pragma once
// The labels of a time axis. A scale code follows from how much time one unit (pixel) of the axis
// covers; then, column by column, the label routine compares the column's moment with the previous
// column's and says whether a new century, decade, year, month, day, hour or minute begins there,
// what to write, whether the label is major (bold, with a grid line) and whether the moment lies
// outside trading. "*" and "**" are the minor and the middle tick without text.
//
// Years are counted without a year 0 (the year before 1 is -1, "1 BC"). Labels follow TextOptions().DateOrder
// and TextOptions().AmPmDisplay; the scale choice follows TimeLabelDensity.
#include "core/time/trade_time.hpp"

#include <cstdint>
#include <string>

namespace qv {

// The scale codes, from centuries to minutes.
// 0 centuries, 1 decades, 2 years, 3 years and months, 31 months, 4 months with ticks on the 10th and
// 20th and on days, 5 the 10th and 20th, 51 every other day, 6 days, 72 6, 12 and 18 h, 71 even
// hours, 7 hours with 10-minute ticks, 93 ten minutes, 92 five minutes, 91 and 100 minutes, 110
// minutes with 10-second ticks. (8 and 9 are labelled but never chosen.)
int ChooseTimeScale(double timePerUnit);

// The caption rows an axis needs, gathered over all its columns.
struct TimeLabelRows
{
    bool YearRow = false; // a year begins, or the labels are years
    bool DateRow = false; // a month or a day begins
};

struct TimeAxisLabel
{
    std::string Text;        // empty for no label
    int Level = 0;           // 1 for a major label
    bool NonTrading = false; // the moment lies outside trading (never before year 1)
};

// The label of the column at moment T, `step` after the previous column (before year 1 the century
// labels look one step ahead instead). `record` is the trade time of the non-trading flag, hours
// checked and weekends not trading (DefaultTradeTime when none). Sets the rows the label needs.
TimeAxisLabel TimeAxisTickLabel(const TTradeTime* record, int code, TimeLabelRows& rows, double step,
                                double T);

// The largest multiple of step not above value, and the smallest not below it (step non-zero).
std::int64_t RoundDownToMultiple(std::int64_t value, std::int64_t step);
std::int64_t RoundUpToMultiple(std::int64_t value, std::int64_t step);

} // namespace qv
