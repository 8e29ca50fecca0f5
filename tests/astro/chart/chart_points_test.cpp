// The points and per-body values the chart computation derives itself (East Point, Vertex,
// house-system positions, altitudes, the barycentre direction), checked against the Swiss
// Ephemeris's own routines for the same sidereal time, obliquity and place.
#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/house_positions.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "chart_test_support.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>
#include <swephexp.h>

namespace {

using namespace qv;
using qv_test::ChartTest;
using qv_test::LocalChart;
using qv_test::UT;

double Gap(double a, double b)
{
    return AngleDistance(a - b);
}

struct Place
{
    double T, lat, lon;
};
// New York, London at a southern-winter night, Sydney, a polar place, a tropical place whose Vertex
// used to come out as the anti-Vertex (169.78 instead of 349.78), the equator.
const Place kPlaces[] = {{UT(2024, 3, 15, 5), 40.71, -74.01},     {UT(1999, 8, 11, 23.5), 51.5, -0.1},
                         {UT(2010, 1, 1, 3), -33.9, 151.2},       {UT(1987, 6, 20, 14), 69.6, 18.9},
                         {UT(1977, 2, 7, 23.609), 4.337, 17.429}, {UT(2001, 5, 5, 7), 0, 30}};

TEST_F(ChartTest, EastPointAndVertexAreTheLibrarysForTheSameSiderealTime)
{
    for (const Place& p : kPlaces) {
        TChartRecord c;
        c.T = p.T;
        c.Latitude = DecimalToDms(p.lat);
        c.Longitude = DecimalToDms(p.lon);
        c.BodyOn[SlotEastPoint] = c.BodyOn[SlotVertex] = 1;
        ASSERT_TRUE(ChartCompute(c, 1, options));
        const double phi = DmsToDecimal(c.Latitude), lon = DmsToDecimal(c.Longitude);
        const double ramc = AngleMod(360, 15 * LocalSiderealTime(c.T, lon));
        double cusps[13], ascmc[10];
        swe_houses_armc(ramc, phi, TrueObliquity(c.T), 'P', cusps, ascmc);
        EXPECT_LT(Gap(c.Lon[SlotEastPoint], ascmc[SE_EQUASC]), 1e-7) << p.lat;
        EXPECT_LT(Gap(c.Lon[SlotVertex], ascmc[SE_VERTEX]), 1e-7) << p.lat;
    }
}

TEST_F(ChartTest, HousePositionsAndAltitudesBelongToTheChartsOwnMoment)
{
    for (const Place& p : kPlaces) {
        // T is the input and nothing converts (mode 2): the date fields still name another day, and
        // every value must follow T, not them.
        TChartRecord c = LocalChart(2001, 1, 1, 0, 0, p.lat, p.lon);
        c.T = p.T;
        for (int s = 0; s <= 9; ++s)
            c.BodyOn[s] = 1;
        ASSERT_TRUE(ChartCompute(c, 2, options));
        const double phi = DmsToDecimal(c.Latitude), lon = DmsToDecimal(c.Longitude);
        const double ramc = 15 * LocalSiderealTime(c.T, lon);
        const double jd = c.T * 36525 + 2415020;
        const double geopos[3] = {lon, phi, 0};
        for (int s = 0; s <= 9; ++s) {
            ASSERT_NE(c.RA[s], EmptyValue) << s;
            const double position = BodyHousePosition(phi, c.Dec[s], c.RA[s], ramc)[0];
            if (IsEmptyValue(position))
                EXPECT_EQ(c.MundanePos[s], EmptyValue) << s;
            else
                EXPECT_NEAR(c.MundanePos[s], AngleMod(360, position), 1e-9) << p.lat << " slot " << s;
            // The library's true (unrefracted) altitude of the same right ascension and declination.
            double equatorial[3] = {c.RA[s], c.Dec[s], 1}, horizontal[3];
            swe_azalt(jd, SE_EQU2HOR, const_cast<double*>(geopos), 0, 0, equatorial, horizontal);
            EXPECT_NEAR(c.Altitude[s], horizontal[1], 0.01) << p.lat << " slot " << s;
        }
    }
}

TEST_F(ChartTest, TheBarycentreSeenFromTheSun)
{
    // The library's barycentric Sun points from the barycentre to the Sun: the barycentre lies in
    // the opposite direction.
    swe_set_ephe_path(const_cast<char*>(QUORVANE_SWE_DEFAULT_PATH));
    for (double T : {UT(1990, 1, 1, 0), UT(2005, 7, 1, 0), UT(2024, 3, 15, 0)}) {
        TChartRecord c;
        c.T = T;
        c.BodyOn[SlotNorthNode] = 1; // turns on the Sun and the planets
        ASSERT_TRUE(ChartCompute(c, 1, options));
        ASSERT_NE(c.HelioLon[SlotNorthNode], EmptyValue);
        double x[6];
        char err[AS_MAXCH];
        const double te = T * 36525 + 2415020 + (ApplyDeltaT(T) - T) * 36525;
        ASSERT_GE(swe_calc(te, SE_SUN, SEFLG_BARYCTR | SEFLG_TRUEPOS, x, err), 0) << err;
        // A position error of 2e-5 AU turns the direction the more, the nearer the barycentre lies to
        // the Sun's centre (0.0007 AU in 1990).
        const double tolerance = 0.1 + 2e-5 / x[2] * 57.29577951308232;
        EXPECT_LT(Gap(c.HelioLon[SlotNorthNode], x[0] + 180), tolerance) << T;
    }
}

} // namespace
