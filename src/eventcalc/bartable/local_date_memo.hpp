#pragma once
// The local date and time of a run of fast charts (SetChartDateFromT's values) without the calendar
// conversion at every bar: the day number of the last converted bar is kept, and a later bar of the
// same day takes that day's calendar with its own hour, by HourOfDay's arithmetic.
#include "astro/chart/chart_compute.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_record.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdint>

namespace qv::fastcalendar {

// The day number plus a half of the local moment T, as HourOfDay splits it.
inline long double DayNumberOf(double T)
{
    return DaysPerJulianCentury * static_cast<long double>(T) + JulianDay1900 + 0.5L;
}

// A fraction of the day within this of 1 counts as the next day's start (as in HourOfDay).
inline constexpr long double DayEdge = 1e-8L;

} // namespace qv::fastcalendar

namespace qv {

struct LocalDateMemo
{
    bool Kept = false;
    long double DayNumber = 0; // the whole day number of the kept calendar
    std::int32_t Year = 0, Month = 0, Day = 0;
    bool ZoneKept = false;
    double Zone = 0, ZoneHours = 0; // the chart's zone and DmsToDecimal of it
    double Hours = 0;               // DmsToDecimal(Chart.Time) of the last bar set

    // Chart's Year, Month, Day and Time at T, as SetChartDateFromT(Chart, T) sets them.
    void Set(TChartRecord& Chart, double T)
    {
        using namespace fastcalendar;
        if (!ZoneKept || !(Chart.Zone == Zone)) {
            Zone = Chart.Zone;
            ZoneHours = DmsToDecimal(Chart.Zone);
            ZoneKept = true;
        }
        const double local = T + ZoneHours / 24 * OneDayJC;
        const bool usable = local != EmptyValue && std::isfinite(local);
        if (Kept && usable) {
            // Exact: the two are within a few days of each other.
            const long double f = DayNumberOf(local) - DayNumber;
            if (f >= 0 && f <= 1 - DayEdge) {
                Chart.Year = Year;
                Chart.Month = Month;
                Chart.Day = Day;
                Chart.Time = DecimalToDms(static_cast<double>(f * 24));
                Hours = DmsToDecimal(Chart.Time);
                return;
            }
        }
        SetChartDateFromT(Chart, T);
        Hours = DmsToDecimal(Chart.Time);
        Year = Chart.Year;
        Month = Chart.Month;
        Day = Chart.Day;
        // Kept for the bars after unless the moment is not a number or lies at the edge of its day
        // (taken as the next day's start).
        const long double jd = DayNumberOf(local);
        DayNumber = FloorExt(jd);
        Kept = usable && jd - DayNumber <= 1 - DayEdge;
    }
};

} // namespace qv
