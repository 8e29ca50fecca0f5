#pragma once
// A chart record for a local date, time, zone and place, and the options reset between tests.
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <gtest/gtest.h>

namespace qv_test {

inline qv::TChartRecord LocalChart(int y, int m, int d, double timeHMMSS, double zone, double lat, double lon)
{
    qv::TChartRecord c;
    c.Year = y;
    c.Month = m;
    c.Day = d;
    c.Time = timeHMMSS;
    c.Zone = zone;
    c.Latitude = qv::DecimalToDms(lat);
    c.Longitude = qv::DecimalToDms(lon);
    return c;
}

// T of a universal date and decimal hour.
inline double UT(int y, int m, int d, double hour)
{
    return qv::JulianCenturies1900(y, m, d, hour);
}

// The options a test passes to the computation: the defaults, the Swiss Ephemeris off unless the
// test turns it on, Placidus houses, and every eclipse the chart's place sees (a run starts with those
// anywhere on the Earth covering at least half the Sun).
inline qv::ChartComputeOptions OwnTheoryOptions()
{
    qv::ChartComputeOptions o;
    o.Chart.Swiss_Ephem_Loaded = false;
    o.Chart.Use_Swiss_Ephem_Status = 0;
    o.Chart.Eclipse_Place_Mode = qv::EclipseForPlace;
    o.Chart.Eclipse_Min_Percent = 0;
    o.Houses.System = 1; // Placidus
    return o;
}

class ChartTest : public ::testing::Test
{
protected:
    qv::ChartComputeOptions options = OwnTheoryOptions();
};

} // namespace qv_test
