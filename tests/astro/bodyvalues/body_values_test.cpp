#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/bodyvalues/body_values.hpp"
#include "astro/bodyvalues/fixed_stars.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "support/angles.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <swephexp.h>
#include <vector>

namespace {

using namespace qv;

double JdOfT(double T)
{
    return 2415020.0 + T * 36525.0;
}

TEST(Midpoints, ShorterArc)
{
    struct Case
    {
        double a, b, m;
    };
    const std::vector<Case> cases = {{350, 10, 0},   {10, 350, 0},    {0, 90, 45}, {100, 300, 20},
                                     {300, 100, 20}, {170, 190, 180}, {20, 20, 20}};
    for (const Case& c : cases)
        EXPECT_NEAR(LongitudeMidpoint(c.a, c.b), c.m, 1e-12) << c.a << " " << c.b;
    EXPECT_NEAR(HarmonicMidpoint(1, 350, 10), 0, 1e-12);
    EXPECT_NEAR(HarmonicMidpoint(3, 0, 90), 135, 1e-12);
    EXPECT_NEAR(HarmonicMidpoint(4, 100, 300), 80, 1e-12);
}

TEST(FixedStars, TableAndContact)
{
    EXPECT_STREQ(FixedStarTable[0].Name, "Aldebaran");
    EXPECT_NEAR(FixedStarTable[0].Longitude, 69.44, 0.02); // 9 Gemini 26 in 1974
    for (const FixedStarRow& row : FixedStarTable)
        EXPECT_EQ(row.Orb, 100) << row.Name;
    EXPECT_NEAR(PrecessionShift(1.74, 0.74), 1.3972222, 1e-12);

    const FixedStarContactResult aldebaran = FixedStarContact(0.74, 69.5);
    EXPECT_EQ(aldebaran.Row, 1);
    EXPECT_NEAR(aldebaran.Deviation, FixedStarTable[0].Longitude - 69.5, 1e-9);
    // A century later the star has moved on by the precession shift.
    const FixedStarContactResult later =
        FixedStarContact(1.74, FixedStarTable[1].Longitude + 1.3972222 + 0.5);
    EXPECT_EQ(later.Row, 2);
    EXPECT_NEAR(later.Deviation, -0.5, 1e-9);
    EXPECT_EQ(FixedStarContact(0.74, 180).Row, 0);
    EXPECT_EQ(FixedStarContact(0.74, EmptyValue).Row, 0);
}

TEST(FixedStars, TableMatchesTheSwissEphemeris)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    for (const FixedStarRow& row : FixedStarTable) {
        char star[SE_MAX_STNAME * 2 + 1];
        std::snprintf(star, sizeof star, "%s", row.Name);
        double xx[6];
        char err[AS_MAXCH];
        ASSERT_GE(swe_fixstar_ut(star, JdOfT(FixedStarEpoch), SEFLG_SWIEPH, xx, err), 0) << row.Name << err;
        EXPECT_NEAR(row.Longitude, xx[0], 1e-5) << row.Name;
    }
}

TEST(Weekday, MondayIsOne)
{
    EXPECT_EQ(WeekdayNumber(1900, 1, 1), 1);
    EXPECT_EQ(WeekdayNumber(2000, 1, 1), 6);
    EXPECT_EQ(WeekdayNumber(2000, 6, 18), 7);
    EXPECT_EQ(WeekdayNumber(2026, 12, 21), 1);
    EXPECT_EQ(WeekdayNumber(1800, 1, 1), 3);
}

TEST(Separations, ClosestApproachAndOpposition)
{
    EXPECT_NEAR(AngularSeparation(0, 0), 0, 1e-9);
    EXPECT_NEAR(AngularSeparation(180, 0), 180, 1e-9);
    EXPECT_NEAR(AngularSeparation(-30, 0), 30, 1e-9);

    double minimum = 0;
    EXPECT_FALSE(ClosestApproachBelow(5, 1, 0, 1, 6, 0, -2, 0.5, minimum)); // first end beyond the limit
    EXPECT_EQ(minimum, 5);
    EXPECT_TRUE(ClosestApproachBelow(5, 0.6, 0, 1, 2, 0.5, -2, 0.5, minimum));
    EXPECT_NEAR(minimum, 0.5, 0.01);
    EXPECT_FALSE(ClosestApproachBelow(5, 0.4, 0, 1, 2, 0.5, -2, 0.5, minimum));

    // A from 0 to 10, B from 190 to 180: exactly opposite halfway.
    EXPECT_TRUE(ClosestOppositionBelow(15, 0.5, 0, 1, 0, 0, 190, 0, 10, 0, 180, 0, minimum));
    EXPECT_LT(minimum, 0.5);
    EXPECT_FALSE(ClosestOppositionBelow(15, 0.01, 0, 1, 0, 0, 190, 0, 10, 0, 180, 0.5, minimum));
    EXPECT_FALSE(ClosestOppositionBelow(5, 0.5, 0, 1, 0, 0, 170, 0, 10, 0, 172, 0, minimum)); // 170 apart
    EXPECT_EQ(minimum, 5);
    // Across 0: A from 355 to 5, B from 185 to 175.
    EXPECT_TRUE(ClosestOppositionBelow(15, 0.5, 0, 1, 355, 0, 185, 0, 5, 0, 175, 0, minimum));
    // Opposite in space: latitudes +1 and -1 on opposite longitudes are exactly opposite, +1 and +1 are
    // 2 degrees from it (the latitude difference would say the reverse).
    // A from 0 to 9.8 passes the point opposite B (184.8) at the 25th sample.
    EXPECT_TRUE(ClosestOppositionBelow(15, 0.1, 0, 1, 0, 1, 184.8, -1, 9.8, 1, 184.8, -1, minimum));
    EXPECT_NEAR(minimum, 0, 1e-6);
    EXPECT_FALSE(ClosestOppositionBelow(15, 1.5, 0, 1, 0, 1, 184.8, 1, 9.8, 1, 184.8, 1, minimum));
    EXPECT_NEAR(minimum, 2, 1e-6);
}

TEST(Separations, SpaceAngle)
{
    Positions48Record chart;
    ClearPositions48(chart);
    chart.Lon2[2] = 0;
    chart.Extra3[2] = 0;
    chart.Extra2[2] = 1;
    chart.Lon2[3] = 90;
    chart.Extra3[3] = 0;
    chart.Extra2[3] = 1;
    // Body 3 (the larger number) at 90, body 2 at 0: body 2 lies more than half a turn ahead.
    EXPECT_NEAR(SpaceAngle(3, 2, chart), 225, 1e-4);
    EXPECT_NEAR(SpaceAngle(2, 3, chart), 225, 1e-4);
    chart.Lat[3] = 45; // the geocentric latitude plays no part
    EXPECT_NEAR(SpaceAngle(3, 2, chart), 225, 1e-4);
    chart.Extra3[3] = 90; // body 3 straight above the Sun: a right angle at the Sun again
    EXPECT_NEAR(SpaceAngle(3, 2, chart), 225, 1e-4);
    chart.Extra3[3] = 0;
    chart.Lon2[3] = 270;
    EXPECT_NEAR(SpaceAngle(3, 2, chart), 135, 1e-4);
    EXPECT_EQ(SpaceAngle(3, 4, chart), EmptyValue); // body 4 has no values
    chart.Extra2[3] = 0;
    chart.Extra2[2] = 0;
    EXPECT_EQ(SpaceAngle(3, 2, chart), EmptyValue); // no triangle
}

TEST(Points, RightAscensionConversionsInvert)
{
    for (double lon = 0.5; lon < 360; lon += 17.25) {
        EXPECT_NEAR(RAToEclipticFixed(EclipticToRAFixed(lon)), lon, 1e-9);
        EXPECT_NEAR(testsupport::SignedAngleGap(EclipticToRA(1.0, lon), EclipticToRAFixed(lon)), 0, 0.3);
    }
    EXPECT_NEAR(EclipticToRAFixed(90), 90, 1e-12);
    EXPECT_NEAR(EclipticToRAFixed(0), 0, 1e-12);
}

// Beyond the polar circles the ascendant used to be the setting point about half the time. Every hour
// of two days at 75 N and 75 S it is the ecliptic point on the horizon whose altitude grows, by the
// Swiss Ephemeris's swe_azalt (to the 0.05 degree of the program's mean sidereal time).
TEST(Points, AscendantIsTheRisingPointBeyondThePolarCircles)
{
    for (double lat : {75.0, -75.0})
        for (int month : {6, 12})
            for (int hour = 0; hour < 24; ++hour) {
                const double T = JulianCenturies1900(2000, month, 21, hour);
                const double asc = AscendantLongitude(false, 10, lat, T);
                auto altitude = [&](double jd) {
                    double geopos[3] = {10, lat, 0}, in[3] = {asc, 0, 1}, out[3] = {};
                    swe_azalt(jd, SE_ECL2HOR, geopos, 0, 0, in, out);
                    return out[1];
                };
                EXPECT_NEAR(altitude(JdOfT(T)), 0, 0.05) << lat << " " << month << " " << hour;
                EXPECT_GT(altitude(JdOfT(T) + 0.007), altitude(JdOfT(T) - 0.007))
                    << lat << " " << month << " " << hour;
            }
}

// Houses from the Swiss Ephemeris: MC, ascendant and Vertex of a place at a universal moment.
TEST(Points, MidheavenAscendantVertexAgainstSwissEphemeris)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    struct Place
    {
        double lat, lon;
    };
    const std::vector<Place> places = {{40.7128, -74.006}, {51.5, 0}, {-33.87, 151.21}, {55.75, 37.62}};
    const double moments[] = {0.9, 1.0, 1.0023, 1.2};
    for (const Place& p : places)
        for (double T : moments) {
            double cusps[13], ascmc[10];
            swe_houses(JdOfT(T), p.lat, p.lon, 'P', cusps, ascmc);
            EXPECT_NEAR(testsupport::SignedAngleGap(MidheavenLongitude(false, p.lon, T), ascmc[1]), 0, 0.02)
                << p.lat << " " << T;
            EXPECT_NEAR(testsupport::SignedAngleGap(AscendantLongitude(false, p.lon, p.lat, T), ascmc[0]), 0,
                        0.03)
                << p.lat;
            EXPECT_NEAR(testsupport::SignedAngleGap(VertexLongitude(p.lon, p.lat, T), ascmc[3]), 0, 0.03)
                << p.lat;
        }
    // An empty moment or place is no point.
    const double E = EmptyValue;
    for (bool continuous : {false, true}) {
        EXPECT_EQ(MidheavenLongitude(continuous, 10, E), E);
        EXPECT_EQ(MidheavenLongitude(continuous, E, 1.0), E);
        EXPECT_EQ(AscendantLongitude(continuous, 10, 45, E), E);
        EXPECT_EQ(AscendantLongitude(continuous, 10, E, 1.0), E);
    }
    EXPECT_EQ(VertexLongitude(10, 45, E), E);
    EXPECT_EQ(VertexLongitude(E, 45, 1.0), E);
}

// The Vertex is the western meeting point of the prime vertical with the ecliptic. Between the
// tropics the formula's other root, the anti-Vertex, used to come out for many moments: at 4.337 N,
// 17.429 E on 1977-02-07 at 23.609 h UT it gave 169.78 where the library gives 349.78. Checked
// against swe_houses (ascmc[3]) over latitudes -60..60 at 200 moments of 1900..2100: within a few
// hundredths of a degree (the library uses the apparent sidereal time and the full nutation, the
// program the mean sidereal time; near 23.4 degrees the Vertex moves fast with them), and to 1e-6
// degree for the program's own RAMC and obliquity (swe_houses_armc).
TEST(Points, VertexIsTheWesternPointAgainstSwissEphemeris)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    double cusps[13], ascmc[10];
    {
        const double T = JulianCenturies1900(1977, 2, 7, 23.609);
        swe_houses(JdOfT(T), 4.337, 17.429, 'P', cusps, ascmc);
        EXPECT_NEAR(ascmc[3], 349.78, 0.01);
        EXPECT_NEAR(testsupport::SignedAngleGap(VertexLongitude(17.429, 4.337, T), ascmc[3]), 0, 0.01);
    }
    std::uint64_t state = 77;
    auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    double worst = 0;
    for (int k = 0; k < 200; ++k) {
        const double T = 2 * next(), lon = 360 * next() - 180;
        for (double lat = -60; lat <= 60; lat += 5) {
            const double vertex = VertexLongitude(lon, lat, T);
            swe_houses(JdOfT(T), lat, lon, 'P', cusps, ascmc);
            const double d = testsupport::AngleGap(vertex, ascmc[3]);
            EXPECT_LT(d, 0.2) << "T " << T << " lat " << lat << " lon " << lon;
            worst = std::max(worst, d);
            const double ramc = AngleMod(360, 15 * LocalSiderealTime(T, lon));
            swe_houses_armc(ramc, lat, TrueObliquity(T), 'P', cusps, ascmc);
            EXPECT_LT(testsupport::AngleGap(vertex, ascmc[3]), 1e-6) << "T " << T << " lat " << lat;
        }
    }
    std::printf("Vertex against swe_houses: worst %.4f deg\n", worst);
    // A latitude that is no number, or beyond a pole, gives no Vertex (it used to give 202.13).
    for (double lat : {std::nan(""), static_cast<double>(INFINITY), 91.0, -95.0})
        EXPECT_EQ(VertexLongitude(10, lat, 1.0), EmptyValue) << lat;
}

TEST(Points, ContinuousMidheavenGrowsWithTime)
{
    double previous = MidheavenLongitude(true, 10, 1.0);
    for (int k = 1; k <= 96; ++k) { // two days in half hours
        const double T = 1.0 + k * OneDayJC / 48;
        const double mc = MidheavenLongitude(true, 10, T);
        EXPECT_GT(mc, previous);
        EXPECT_NEAR(testsupport::SignedAngleGap(mc, MidheavenLongitude(false, 10, T)), 0, 1e-6);
        const double asc = AscendantLongitude(true, 10, 45, T);
        EXPECT_NEAR(testsupport::SignedAngleGap(asc, AscendantLongitude(false, 10, 45, T)), 0, 1e-6);
        previous = mc;
    }
    // Steady through a whole year at every hour (the reference once drifted a degree a day off the
    // sky and the ascendant flipped by whole turns for weeks).
    double lastMc = MidheavenLongitude(true, -74, 0.99), lastAsc = AscendantLongitude(true, -74, 40.7, 0.99);
    for (int k = 1; k <= 365 * 24; ++k) {
        const double T = 0.99 + k * OneDayJC / 24;
        const double mc = MidheavenLongitude(true, -74, T), asc = AscendantLongitude(true, -74, 40.7, T);
        ASSERT_GT(mc - lastMc, 5) << k;
        ASSERT_LT(mc - lastMc, 25) << k;
        ASSERT_GT(asc - lastAsc, 0) << k;
        ASSERT_LT(asc - lastAsc, 60) << k;
        lastMc = mc;
        lastAsc = asc;
    }
}

TEST(BodyQueries, SunThroughTheScratchChart)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    const double T = JulianCenturies1900(2000, 3, 20, 12.0);
    double lon = 0, lat = 0;
    BodyLonLatAt(0, 40, -74, T, lon, lat);
    double xx[6];
    char err[AS_MAXCH];
    ASSERT_GE(swe_calc_ut(JdOfT(T), SE_SUN, SEFLG_SWIEPH, xx, err), 0);
    EXPECT_NEAR(testsupport::SignedAngleGap(lon, xx[0]), 0, 0.01);
    EXPECT_NEAR(BodyValueAt(0, 0, 40, -74, T), lon, 1e-12);
    EXPECT_EQ(BodyValueAt(0, 7, 40, -74, T), ScratchChart().MundanePos[0]);
    EXPECT_EQ(BodyValueAt(45, 0, 40, -74, T), EmptyValue);           // no such slot
    EXPECT_EQ(BodyValueAt(0, 0, 40, -74, std::nan("")), EmptyValue); // refused moment
}

// A longitude the library gives alone is read without the rest of the chart: bit for bit the whole
// chart's longitude (a context on a record of the caller's computes the whole chart), for the Sun,
// the Moon and the planets, under the options that take the short way and those that do not, at
// moments from 1800 to 2090 and refused ones.
TEST(BodyQueries, ALongitudeOfTheLibraryAloneIsTheWholeChartsOne)
{
    struct Case
    {
        const char* name;
        int status;
        bool parallax, aberration, loaded;
    };
    const Case cases[] = {{"library", 2, false, true, true},
                          {"library, true positions", 2, false, false, true},
                          {"library with parallax", 2, true, true, true},
                          {"series and library", 1, false, true, true},
                          {"library switched off", 2, false, true, false}};
    std::vector<double> moments;
    for (int k = 0; k < 40; ++k)
        moments.push_back(JulianCenturies1900(1800, 1, 1, 0) + k * 7.3 * 365.25 * OneDayJC +
                          k * 0.37 * OneDayJC);
    moments.push_back(std::nan(""));
    moments.push_back(1e10);
    for (const Case& c : cases) {
        ChartComputeOptions o;
        o.Chart.Use_Swiss_Ephem_Status = c.status;
        o.Chart.Paralaks_Detect = c.parallax;
        o.Chart.Use_V_Light = c.aberration;
        o.Chart.Swiss_Ephem_Loaded = c.loaded;
        BodyQueryContext own(o);
        TChartRecord record;
        BodyQueryContext whole(o, record);
        ASSERT_TRUE(own.OwnChart());
        ASSERT_FALSE(whole.OwnChart());
        for (int slot = 0; slot <= 9; ++slot)
            for (double T : moments) {
                const double a = BodyValueAt(own, slot, 0, 40.7, -74.0, T);
                const double b = BodyValueAt(whole, slot, 0, 40.7, -74.0, T);
                EXPECT_EQ(a, b) << c.name << ", slot " << slot << ", T " << T;
                EXPECT_EQ(BodyValueAt(own, slot, 0, -33.9, 151.2, T),
                          BodyValueAt(whole, slot, 0, -33.9, 151.2, T))
                    << c.name << ", slot " << slot << ", T " << T;
            }
        EXPECT_EQ(BodyValueAt(own, 12, 0, 40.7, -74.0, moments[0]),
                  BodyValueAt(whole, 12, 0, 40.7, -74.0, moments[0]));
    }
}

} // namespace
