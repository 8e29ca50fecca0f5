/*
 * Computes reference values directly with the Swiss Ephemeris, so that tests can hold the
 * program's own results against them. The functions take moments as T, turn them into Julian days
 * for the library and turn any moment found back into T. The library calls run inside one wrapper
 * that sets the ephemeris path first. A failed library call is recorded as a non-fatal test
 * failure with the library's message, so the caller still gets a number back.
 */
#include "kind_cases.hpp"

#include "astro/swisseph/swiss_ephemeris.hpp"

#include <gtest/gtest.h>
#include <swephexp.h>

namespace kindtest {

namespace {

// The callable's number leaves through a captured local, so f must return something convertible to
// double even when its real output goes elsewhere.
template <class Call> double WithLibrary(Call&& f)
{
    double result = 0;
    qv::SwissEphemDirect([&] {
        swe_set_ephe_path(const_cast<char*>(QUORVANE_SWE_DEFAULT_PATH));
        result = f();
    });
    return result;
}

// The library's geocentric longitude (0) or its speed (3) of a body at T.
double SwissEcliptic(int SwissBody, double T, int Element)
{
    return WithLibrary([&] {
        char error[AS_MAXCH] = "";
        double x[6] = {};
        // Without SEFLG_SPEED the library does not compute the speeds, and element 3 would be no
        // use.
        EXPECT_GE(swe_calc_ut(JulianDayOf(T), SwissBody, SEFLG_SWIEPH | SEFLG_SPEED, x, error), 0) << error;
        return x[Element];
    });
}

} // namespace

double SwissSunCrossing(double Longitude, double T)
{
    return TOfJulianDay(WithLibrary([&] {
        char error[AS_MAXCH] = "";
        const double jd = swe_solcross_ut(Longitude, JulianDayOf(T), SEFLG_SWIEPH, error);
        EXPECT_GT(jd, 0) << error;
        return jd;
    }));
}

double SwissMoonCrossing(double Longitude, double T)
{
    return TOfJulianDay(WithLibrary([&] {
        char error[AS_MAXCH] = "";
        const double jd = swe_mooncross_ut(Longitude, JulianDayOf(T), SEFLG_SWIEPH, error);
        EXPECT_GT(jd, 0) << error;
        return jd;
    }));
}

double SwissLongitude(int SwissBody, double T)
{
    return SwissEcliptic(SwissBody, T, 0);
}

double SwissLongitudeSpeed(int SwissBody, double T)
{
    return SwissEcliptic(SwissBody, T, 3);
}

// Entry k belongs to FirstT + k * StepT: from 10 in steps of 2, entry 3 is at 16. The first
// failure ends the loop and leaves the remaining entries 0.
std::vector<double> SwissLongitudes(int SwissBody, double FirstT, double StepT, int N)
{
    std::vector<double> longitudes(static_cast<std::size_t>(N));
    WithLibrary([&] {
        char error[AS_MAXCH] = "";
        for (int k = 0; k < N; ++k) {
            double x[6] = {};
            if (swe_calc_ut(JulianDayOf(FirstT + k * StepT), SwissBody, SEFLG_SWIEPH, x, error) < 0) {
                ADD_FAILURE() << error;
                return 0.0;
            }
            longitudes[static_cast<std::size_t>(k)] = x[0];
        }
        return 0.0;
    });
    return longitudes;
}

double SwissRising(int SwissBody, double T, const evaltest::Place& At)
{
    return TOfJulianDay(WithLibrary([&] {
        char error[AS_MAXCH] = "";
        // The library wants longitude before latitude, then the height in metres.
        double place[3] = {At.Longitude, At.Latitude, 0}, rise = 0;
        // Rising here is the disc's centre on the horizon without refraction, not the visible
        // upper limb. A body that never rises at the place returns -2 and fails the check.
        EXPECT_GE(swe_rise_trans(JulianDayOf(T), SwissBody, nullptr, SEFLG_SWIEPH,
                                 SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, place, 0, 0, &rise,
                                 error),
                  0)
            << error;
        return rise;
    }));
}

double SwissParallaxInLongitude(int SwissBody, double T, const evaltest::Place& At)
{
    return WithLibrary([&] {
        char error[AS_MAXCH] = "";
        double geo[6] = {}, topo[6] = {};
        // The observer's place is library state and must be set before the SEFLG_TOPOCTR call
        // reads it.
        swe_set_topo(At.Longitude, At.Latitude, 0);
        EXPECT_GE(swe_calc_ut(JulianDayOf(T), SwissBody, SEFLG_SWIEPH, geo, error), 0) << error;
        EXPECT_GE(swe_calc_ut(JulianDayOf(T), SwissBody, SEFLG_SWIEPH | SEFLG_TOPOCTR, topo, error), 0)
            << error;
        // Around 0 degrees a plain subtraction would mislead: 359.9 and 0.1 would seem 359.8
        // apart.
        return qv::SignedAngleDifference(geo[0], topo[0]);
    });
}

// Flags are added to SEFLG_SWIEPH; with SEFLG_BARYCTR, element 2 is the distance from the
// barycentre in AU.
std::array<double, 3> SwissPlace(int SwissBody, double T, int Flags)
{
    std::array<double, 3> place{};
    WithLibrary([&] {
        char error[AS_MAXCH] = "";
        double x[6] = {};
        EXPECT_GE(swe_calc_ut(JulianDayOf(T), SwissBody, SEFLG_SWIEPH | Flags, x, error), 0) << error;
        place = {x[0], x[1], x[2]};
        return 0.0;
    });
    return place;
}

} // namespace kindtest
