#pragma once
// The program's standard bar periods, 1 second to 1 year: the "Bar=" list of the Open File manager,
// the periods the data feeds ask for, and the steps the astro series and the model windows offer.
// A window that lists them picks a period by the row of its list (length in days times one day).
#include "core/time/julian_time.hpp"

#include <array>
#include <string_view>

namespace qv {

struct TStandardBarPeriod
{
    double Days;               // the length in days
    std::string_view Name;     // the list text, at most 10 characters ("1 sec" .. "1 y")
    bool Automatic;            // may be chosen by the layout detection's nearest-period search
    std::string_view FeedCode; // the period code of the data feeds, at most 5 characters; may be empty
};

inline constexpr int StandardBarPeriodCount = 26;

inline constexpr std::array<TStandardBarPeriod, StandardBarPeriodCount> StandardBarPeriods = {{
    {1.0 / 86400.0, "1 sec", true, ""},
    {5.0 / 86400.0, "5 sec", true, "5S"},
    {10.0 / 86400.0, "10 sec", true, "10S"},
    {30.0 / 86400.0, "30 sec", true, "30S"},
    {1.0 / 1440.0, "1 min", true, "1"},
    {2.0 / 1440.0, "2 min", true, "2"},
    {3.0 / 1440.0, "3 min", true, "3"},
    {4.0 / 1440.0, "4 min", true, "4"},
    {5.0 / 1440.0, "5 min", true, "5"},
    {10.0 / 1440.0, "10 min", true, "10"},
    {15.0 / 1440.0, "15 min", true, "15"},
    {30.0 / 1440.0, "30 min", true, "30"},
    {1.0 / 24.0, "1 h", true, "60"},
    {2.0 / 24.0, "2 h", true, "120"},
    {3.0 / 24.0, "3 h", true, "180"},
    {4.0 / 24.0, "4 h", true, "240"},
    {6.0 / 24.0, "6 h", true, "360"},
    {12.0 / 24.0, "12 h", true, "720"},
    {1.0, "1 d", true, "D"},
    {4.0, "4 d", false, ""},
    {7.0, "7 d", true, "W"},
    {10.0, "10 d", true, ""},
    {15.0, "15 d", true, ""},
    {MeanMonthDays, "month", true, "M"},
    {91.3105496975, "3 months", true, ""},
    {TropicalYearDays, "1 y", true, ""},
}};

// Row of the daily period ("1 d").
inline constexpr int DailyBarPeriodRow = 18;

// The length of a row in Julian centuries (days times one day); 0 for a row outside 0..25.
constexpr double StandardBarPeriodLength(int Row)
{
    return Row >= 0 && Row < StandardBarPeriodCount ? StandardBarPeriods[Row].Days * OneDayJC : 0.0;
}

} // namespace qv
