#pragma once
// Small helpers for comparing the analytic series with the Swiss Ephemeris.
#include "support/angles.hpp"

#include <cmath>
#include <string>
#include <swephexp.h>

namespace qv_test {

inline void OpenSwissEphemeris()
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
}

// Julian day (TT) of the series time T, centuries from J2000.0.
inline double JulianDayOfSeriesTime(double t)
{
    return 2451545.0 + 36525.0 * t;
}
inline double SeriesTimeOfJulianDay(double jd)
{
    return (jd - 2451545.0) / 36525.0;
}

// Longitude, latitude, distance of a body from swe_calc at a TT Julian day; false on error.
inline bool SwePlace(double jdTT, int body, int flags, double& lon, double& lat, double& dist,
                     std::string& error)
{
    double x[6];
    char err[AS_MAXCH] = "";
    int rc = swe_calc(jdTT, body, flags | SEFLG_SWIEPH, x, err);
    if (rc < 0) {
        error = err;
        return false;
    }
    lon = x[0];
    lat = x[1];
    dist = x[2];
    return true;
}

inline constexpr double kArcsec = 1.0 / 3600.0;

} // namespace qv_test
