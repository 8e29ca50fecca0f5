#pragma once
// The local date and time of a run of fast charts (SetChartDateFromT's values) without the calendar
// conversion at every bar: the day number of the last converted bar is kept, and a later bar of the
// same day takes that day's calendar with its own hour. The hour's arithmetic is HourOfDay's, and its
// D.MMSS form DecimalToDms's, with the whole parts taken from rint (round to nearest, as those
// functions assume) instead of floor and trunc, which switch the x87 rounding mode at every call:
// the same values, bit for bit, for the non-negative hours of a day.
#include "astro/chart/chart_compute.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_record.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdint>

namespace qv::fastcalendar {

// floor(x) for finite x: the nearest whole number, less one when it lies above x.
inline long double WholeBelow(long double x)
{
    const long double r = std::rint(x);
    return r > x ? r - 1 : r;
}

// DecimalToDms(Hours) for finite Hours >= 0.
inline double HoursToDms(double Hours)
{
    using Ext = long double;
    const Ext a = std::rint(static_cast<Ext>(Hours) * 10000) / 10000;
    const Ext d = WholeBelow(a);
    const Ext m = WholeBelow(std::rint((a - d) * 60 * 10000) / 10000);
    const Ext s = std::rint(3600 * a - 3600 * d - 60 * m);
    return static_cast<double>(d + m / 100 + s / 10000);
}

// DmsToDecimal(Dms) for finite Dms >= 0.
inline double DmsToHours(double Dms)
{
    using Ext = long double;
    const Ext n = std::rint(static_cast<Ext>(Dms) * 10000);
    const Ext d = WholeBelow(n / 10000);
    const Ext mmss = n - d * 10000;
    const Ext m = WholeBelow(mmss / 100);
    const Ext s = mmss - m * 100;
    return static_cast<double>(d + m / 60 + s / 3600);
}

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
                Chart.Time = HoursToDms(static_cast<double>(f * 24));
                Hours = DmsToHours(Chart.Time);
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
        DayNumber = std::floor(jd);
        Kept = usable && jd - DayNumber <= 1 - DayEdge;
    }
};

} // namespace qv
