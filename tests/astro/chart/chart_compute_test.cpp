// The chart computation on the program's own theories: time conversion, the slots a wanted slot
// needs, phases, day charts, declination longitudes, motion and refused input.
#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/lunations.hpp"
#include "chart_test_support.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace qv;
using qv_test::ChartTest;
using qv_test::LocalChart;
using qv_test::UT;

constexpr double kMinute = OneDayJC / 1440;

TEST_F(ChartTest, LocalMidnightInNewYorkIsFiveHoursLaterInUniversalTime)
{
    struct Case
    {
        int y, m, d;
        double time, zone, utHour;
        int uy, um, ud;
    } cases[] = {
        {2024, 3, 15, 0.0, -5, 5.0, 2024, 3, 15},    // New York local midnight, zone -5
        {2023, 12, 31, 23.30, -5, 4.5, 2024, 1, 1},  // the universal moment falls in the next year
        {2000, 1, 1, 0.0, 5.30, -5.5, 1999, 12, 31}, // a zone with minutes, east of Greenwich
    };
    for (const Case& k : cases) {
        TChartRecord c = LocalChart(k.y, k.m, k.d, k.time, k.zone, 40.4251, -73.5958);
        ASSERT_TRUE(ChartCompute(c, 0, options));
        double hour = k.utHour < 0 ? 24 + k.utHour : k.utHour;
        EXPECT_NEAR(c.T, UT(k.uy, k.um, k.ud, hour), 1e-12) << k.y << "-" << k.m << "-" << k.d;
        // Back from T in mode 1: the same local fields.
        TChartRecord back = c;
        back.Year = back.Month = back.Day = 0;
        back.Time = 7;
        ASSERT_TRUE(ChartCompute(back, 1, options));
        EXPECT_EQ(back.Year, k.y);
        EXPECT_EQ(back.Month, k.m);
        EXPECT_EQ(back.Day, k.d);
        EXPECT_NEAR(back.Time, k.time, 1e-6);
    }
}

TEST_F(ChartTest, WithNoSlotWantedTheLuminariesNodesAndMoonsAreStillComputed)
{
    TChartRecord c = LocalChart(2010, 6, 1, 12.0, 0, 51.3, 0);
    ASSERT_TRUE(ChartCompute(c, 0, options));
    for (int s : {0, 1, 30, 31, 32, 33})
        EXPECT_NE(c.Lon[s], EmptyValue) << s;
    for (int s = 2; s < ChartSlotCount; ++s) {
        if (s < 30 || s > 33) {
            EXPECT_EQ(c.Lon[s], EmptyValue) << s;
        }
    }
    EXPECT_NEAR(c.Lon[31], c.Lon[30] + 180, 1e-9);
    EXPECT_NEAR(AngleMod(360, c.HelioLon[0] - c.Lon[0]), 180, 1e-9);
    EXPECT_EQ(c.HelioLon[30], EmptyValue); // the planets' heliocentric longitudes are missing
    EXPECT_EQ(c.EclipsePrevT, EmptyValue);
    EXPECT_EQ(c.EclipseNextT, EmptyValue);
    EXPECT_EQ(ChartValue(c, 4, 1), EmptyValue);  // kind 4 of the Moon
    EXPECT_EQ(ChartValue(c, 10, 0), EmptyValue); // kind 10 of the Sun
    for (int s = 0; s < ChartSlotCount; ++s)
        EXPECT_EQ(c.LonNext[s], EmptyValue);
    for (int s = 0; s < ChartSlotCount; ++s)
        EXPECT_EQ(c.BodyOn[s], 0);
}

TEST_F(ChartTest, OnlyThePartOfFortuneWantedStillFillsWhatItNeeds)
{
    for (bool dayNight : {false, true}) {
        options.Chart.Pars_UseDayNight = dayNight;
        // Local midnight: a night chart.
        TChartRecord c = LocalChart(2015, 9, 20, 0.0, 2, 48.5, 2.2);
        c.BodyOn[SlotFortune] = 1;
        ASSERT_TRUE(ChartCompute(c, 0, options));
        for (int s : {SlotAsc, SlotMoon, SlotSun, SlotFortune})
            EXPECT_NE(c.Lon[s], EmptyValue) << s;
        for (int h = 1; h <= 12; ++h)
            EXPECT_NE(c.Lon[CuspSlot(h)], EmptyValue) << h;
        EXPECT_EQ(c.BodyOn[SlotAsc], 0);
        EXPECT_EQ(c.BodyOn[SlotMoon], 0);
        EXPECT_EQ(c.BodyOn[SlotFortune], 1);
        EXPECT_EQ(c.Lon[SlotJupiter], EmptyValue);
        ASSERT_FALSE(IsDayChart(c));
        double day = c.Lon[SlotAsc] + c.Lon[SlotMoon] - c.Lon[SlotSun];
        double night = c.Lon[SlotAsc] - c.Lon[SlotMoon] + c.Lon[SlotSun];
        EXPECT_NEAR(c.Lon[SlotFortune], AngleMod(360, dayNight ? night : day), 1e-9) << dayNight;
        double ra, dec;
        EclipticPointToEquatorial(c.Lon[SlotFortune], 0, c.T, ra, dec);
        EXPECT_NEAR(c.Dec[SlotFortune], dec, 1e-9);
    }
}

TEST_F(ChartTest, TheMoonsPhaseAtFullMoon)
{
    // Full moon of 2024-01-25 at 17:54 UT.
    TChartRecord c;
    c.T = UT(2024, 1, 25, 17.9);
    c.BodyOn[SlotMoon] = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    EXPECT_NEAR(c.Phase[SlotMoon], 180, 0.5);
    PhaseResult p = PlanetPhase(1, c.T, c.Lon[1], EmptyValue, EmptyValue, EmptyValue, c.Lon[0], c.HelioLon[0],
                                c.Radius[0]);
    EXPECT_EQ(p.Number, 5);
    EXPECT_EQ(c.Phase[0], 0.0f);
    EXPECT_EQ(PlanetPhase(0, c.T, 1, 1, 1, 1, 1, 1, 1).Number, -1);
    EXPECT_EQ(PlanetPhase(5, c.T, 1, EmptyValue, 0, 5, 1, 1, 1).Number, -1);
}

TEST_F(ChartTest, PlanetPhasesFollowTheHeliocentricGeometry)
{
    TChartRecord c;
    c.T = UT(2020, 6, 1, 0);
    for (int s = 0; s <= 9; ++s)
        c.BodyOn[s] = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    for (int s = 1; s <= 9; ++s) {
        ASSERT_NE(c.Phase[s], static_cast<float>(EmptyValue)) << s;
        EXPECT_GE(c.Phase[s], 0.0f);
        EXPECT_LT(c.Phase[s], 360.0f);
    }
    // The phase is 0 when the planet and the Earth line up on the same side of the Sun (Mars at
    // opposition on 2020-10-13 23:00 UT, Venus at inferior conjunction on 2020-06-03 18:00 UT) and
    // 180 when the Sun lies between them (Mars at conjunction on 2021-10-08 03:00 UT).
    c.T = UT(2020, 10, 13, 23);
    ASSERT_TRUE(ChartCompute(c, 1, options));
    EXPECT_LT(AngleDistance(c.Phase[SlotMars]), 1.0);
    c.T = UT(2020, 6, 3, 18);
    ASSERT_TRUE(ChartCompute(c, 1, options));
    EXPECT_LT(AngleDistance(c.Phase[SlotVenus]), 1.0);
    c.T = UT(2021, 10, 8, 3);
    ASSERT_TRUE(ChartCompute(c, 1, options));
    EXPECT_NEAR(c.Phase[SlotMars], 180, 1.0);
}

TEST_F(ChartTest, DayChartWhenTheSunIsInHousesSevenToTwelve)
{
    TChartRecord c;
    for (int h = 1; h <= 12; ++h)
        c.Lon[CuspSlot(h)] = 30.0 * (h - 1);
    struct Case
    {
        double sun;
        bool day;
    } cases[] = {{195, true}, {345, true}, {359.9, true}, {165, false},
                 {15, false}, {0, false},  {180, false}}; // on the descendant: the end of house 6
    for (const Case& k : cases) {
        c.Lon[SlotSun] = k.sun;
        EXPECT_EQ(IsDayChart(c), k.day) << k.sun;
    }
    c.Lon[CuspSlot(5)] = EmptyValue; // no house found
    c.Lon[SlotSun] = 195;
    EXPECT_FALSE(IsDayChart(c));
}

TEST_F(ChartTest, DeclinationLongitudeKeepsTheSideOfTheLongitude)
{
    const double T = 1.0;
    for (double lon : {10.0, 80.0, 100.0, 200.0, 300.0, 359.0}) {
        double ra, dec;
        EclipticPointToEquatorial(lon, 0, T, ra, dec);
        EXPECT_NEAR(DeclinationLongitude(dec, lon, T), lon, 1e-7) << lon;
    }
    EXPECT_EQ(DeclinationLongitude(EmptyValue, 10, T), EmptyValue);
    // A declination beyond the obliquity is reflected back onto the ecliptic.
    EXPECT_NEAR(DeclinationLongitude(25, 80, T), DeclinationLongitude(2 * TrueObliquity(T) - 25, 80, T),
                1e-9);
}

TEST_F(ChartTest, MotionFormGivesSpeedsAndTheTablesFortySecondsLater)
{
    TChartRecord c;
    // The Moon crosses 0 degrees of longitude about 2024-01-15 near 20:10 UT.
    double t0 = UT(2024, 1, 15, 0);
    double lo = t0, hi = t0 + 2 * OneDayJC;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        (SignedAngleDifference(0, LuminaryLongitudeAt(true, mid, options.Chart)) < 0 ? lo : hi) = mid;
    }
    c.T = lo - 20 * OneSecondJC; // 0 degrees is crossed inside the 40 seconds
    for (int s = 0; s <= 9; ++s)
        c.BodyOn[s] = 1;
    ASSERT_TRUE(ChartComputeWithMotion(c, 1, 1, options));
    EXPECT_GT(c.Lon[1], 359.9);
    EXPECT_LT(c.LonNext[1], 0.1);
    EXPECT_GT(c.Speed[1], 11);
    EXPECT_LT(c.Speed[1], 16);
    EXPECT_NEAR(c.Speed[0], 1.0, 0.05);
    EXPECT_NE(c.DecNext[1], EmptyValue);
    EXPECT_NE(c.PhaseNext[1], static_cast<float>(EmptyValue));
    EXPECT_FALSE(ChartComputeWithMotion(c, 1, 2, options)); // an unknown kind computes nothing
}

TEST_F(ChartTest, RefusedInputLeavesEmptyTablesAndNeverHangs)
{
    struct Case
    {
        const char* what;
        int y, m, d;
        double time, zone, lat, lon;
    } cases[] = {
        {"latitude 90.5", 2000, 1, 1, 12, 0, 90.5, 0}, {"latitude -91", 2000, 1, 1, 12, 0, -91, 0},
        {"longitude 181", 2000, 1, 1, 12, 0, 10, 181}, {"month 13", 2000, 13, 1, 12, 0, 10, 0},
        {"February 30", 2001, 2, 29, 12, 0, 10, 0},    {"day 0", 2000, 1, 0, 12, 0, 10, 0},
        {"hour 24", 2000, 1, 1, 24, 0, 10, 0},         {"75 minutes", 2000, 1, 1, 10.75, 0, 10, 0},
        {"zone 15", 2000, 1, 1, 12, 15, 10, 0},        {"zone with 70 minutes", 2000, 1, 1, 12, 3.70, 10, 0},
        {"year 20000", 20000, 1, 1, 12, 0, 10, 0},
    };
    for (const Case& k : cases) {
        TChartRecord c = LocalChart(k.y, k.m, k.d, k.time, k.zone, 0, 0);
        c.Latitude = DecimalToDms(k.lat);
        c.Longitude = DecimalToDms(k.lon);
        if (k.m == 2) c.Day = 30;
        if (std::string(k.what) == "75 minutes" || std::string(k.what) == "zone with 70 minutes") {
            c.Time = k.time;
            c.Zone = k.zone;
        }
        c.BodyOn.fill(1);
        const char* reason = nullptr;
        EXPECT_FALSE(ChartInputValid(c, 0, &reason)) << k.what;
        EXPECT_FALSE(ChartCompute(c, 0, options)) << k.what;
        EXPECT_EQ(c.Lon[0], EmptyValue) << k.what;
        EXPECT_EQ(c.BodyOn[5], 1) << k.what;
    }
    TChartRecord c;
    c.T = std::nan("");
    EXPECT_FALSE(ChartCompute(c, 1, options));
    c.T = 1e10;
    EXPECT_FALSE(ChartCompute(c, 1, options));
    // In a mode that converts nothing T is the input as well.
    EXPECT_FALSE(ChartCompute(c, 2, options));
    EXPECT_FALSE(ChartComputeWithMotion(c, 2, 1, options));
    EXPECT_EQ(c.Lon[0], EmptyValue);
    // February 29 of a leap year and the poles themselves are good input.
    TChartRecord ok = LocalChart(2000, 2, 29, 12, 0, 90, 0);
    ok.BodyOn.fill(1);
    ok.BodyOn[SlotEclipse] = ok.BodyOn[SlotEclipseNext] = 0;
    EXPECT_TRUE(ChartCompute(ok, 0, options));
    EXPECT_NE(ok.Lon[SlotMars], EmptyValue);
}

// One accepted range for moments and dates: T = -119 and 81 lie in the years -10002 and 10000, whose
// dates are refused, so the moments are refused too; the first and last moments of -9999..9999 are
// accepted either way, and a zone that carries the local date or the universal moment over an end
// is refused.
TEST_F(ChartTest, MomentsAndDatesShareOneAcceptedRange)
{
    auto byMoment = [](double T, double zone) {
        TChartRecord c;
        c.T = T;
        c.Zone = DecimalToDms(zone);
        return c;
    };
    const struct
    {
        double T, zone;
        bool accepted;
    } moments[] = {
        {-119, 0, false},          {81, 0, false},          {FirstUsableT, 0, true}, {LastUsableT, 0, true},
        {FirstUsableT, -5, false}, // local date in the year -10000
        {LastUsableT, 5, false},   {FirstUsableT, 5, true}, {LastUsableT, -5, true},
    };
    for (const auto& m : moments) {
        TChartRecord c = byMoment(m.T, m.zone);
        EXPECT_EQ(ChartInputValid(c, 1), m.accepted) << m.T << " zone " << m.zone;
        EXPECT_EQ(static_cast<bool>(ChartCompute(c, 1, options)), m.accepted) << m.T << " zone " << m.zone;
        if (m.accepted) {
            EXPECT_GE(c.Year, -9999) << m.T;
            EXPECT_LE(c.Year, 9999) << m.T;
        }
    }
    EXPECT_NEAR(FirstUsableT, JulianCenturies1900(-9999, 1, 1, 0), 1e-12);
    EXPECT_NEAR(LastUsableT, JulianCenturies1900(10000, 1, 1, 0), 2.0 / 86400 / 36525);

    const struct
    {
        int y, m, d;
        double time, zone;
        bool accepted;
    } dates[] = {
        {-9999, 1, 1, 0, 0, true},     {9999, 12, 31, 23.5959, 0, true}, {-9999, 1, 1, 0, 3, false},
        {9999, 12, 31, 23, -3, false}, {-10000, 12, 31, 12, 0, false},   {10000, 1, 1, 12, 0, false},
    };
    for (const auto& d : dates) {
        TChartRecord c = LocalChart(d.y, d.m, d.d, d.time, d.zone, 10, 0);
        EXPECT_EQ(ChartInputValid(c, 0), d.accepted) << d.y << "-" << d.m << "-" << d.d << " zone " << d.zone;
        if (d.accepted) {
            EXPECT_TRUE(UsableMoment(LocalDateTimeToJC(ChartPlaceRecord(c)))) << d.y;
        }
    }
}

TEST_F(ChartTest, ASecondGroupFlagWordCountsAsWanted)
{
    TChartRecord c;
    c.T = 1.2;
    c.BodyOn[SlotVenus] = 9;
    c.BodyOn[SlotEastPoint] = 1;
    c.BodyOn[SlotVertex] = 1;
    c.BodyOn[SlotProserpine] = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    EXPECT_NE(c.Lon[SlotVenus], EmptyValue);
    EXPECT_EQ(c.BodyOn[SlotVenus], 9);
    for (int s : {SlotEastPoint, SlotVertex, SlotProserpine}) {
        EXPECT_GE(c.Lon[s], 0) << s;
        EXPECT_LT(c.Lon[s], 360) << s;
    }
    EXPECT_NE(c.Dec[SlotEastPoint], EmptyValue);
    EXPECT_NE(c.Altitude[SlotVenus], EmptyValue);
    EXPECT_NE(c.MundanePos[SlotVenus], EmptyValue);
    EXPECT_NEAR(c.DracLon[SlotVenus], AngleMod(360, c.Lon[SlotVenus] - c.Lon[SlotNorthNode]), 1e-9);
}

// A computation of a bar record's tables gives those tables to the bit as the whole chart has them
// (with every slot wanted, and with a picture whose heliocentric value reads the barycentre's
// direction), and leaves the tables no bar record keeps empty.
TEST_F(ChartTest, TheBarRecordsTablesAreTheWholeChartsTables)
{
    struct Case
    {
        const char* what;
        double T, lat, lon;
        bool everySlot;
        std::string picture;
        bool parallax = false;
    } cases[] = {
        {"every slot, New York", UT(2020, 3, 5, 14.5), 40.7, -74.0, true, ""},
        {"every slot, beyond the polar circle", UT(1995, 12, 21, 3.25), 69.6, 18.9, true, ""},
        {"bodies and a picture of the Sun and the barycentre", UT(2024, 4, 8, 18.3), -33.9, 151.2, false,
         std::string("\x00\xFA\x1E", 3)},
        {"every slot, topocentric places", UT(2008, 8, 1, 10.2), 55.8, 37.6, true, "", true},
    };
    for (const Case& k : cases) {
        ChartComputeOptions o = options;
        if (!k.picture.empty()) o.PictureFormula = k.picture;
        o.Chart.Paralaks_Detect = k.parallax;
        TChartRecord c;
        c.T = k.T;
        c.Latitude = DecimalToDms(k.lat);
        c.Longitude = DecimalToDms(k.lon);
        if (k.everySlot) {
            c.BodyOn.fill(1);
        } else {
            for (int s = 0; s <= 9; ++s)
                c.BodyOn[static_cast<std::size_t>(s)] = 1;
            c.BodyOn[SlotPicture] = 1;
        }
        TChartRecord record = c;
        ASSERT_TRUE(ChartCompute(c, 1, o));
        ASSERT_TRUE(ChartCompute(record, 1, o, ChartTables::BarRecord));
        auto same = [&](const auto& a, const auto& b, const char* table) {
            EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof a), 0) << k.what << ": " << table;
        };
        same(c.Lon, record.Lon, "Lon");
        same(c.HelioLon, record.HelioLon, "HelioLon");
        same(c.Lat, record.Lat, "Lat");
        same(c.Dist, record.Dist, "Dist");
        same(c.Radius, record.Radius, "Radius");
        same(c.HelioLat, record.HelioLat, "HelioLat");
        same(c.MundanePos, record.MundanePos, "MundanePos");
        same(c.RA, record.RA, "RA");
        EXPECT_NE(c.Lon[SlotPicture], EmptyValue) << k.what;
        EXPECT_NE(c.DracLon[SlotSun], EmptyValue) << k.what;
        EXPECT_EQ(record.DracLon[SlotSun], EmptyValue) << k.what;
        EXPECT_EQ(record.Altitude[SlotSun], EmptyValue) << k.what;
        EXPECT_EQ(record.Phase[SlotMoon], static_cast<float>(EmptyValue)) << k.what;
        if (!k.parallax) {
            EXPECT_EQ(record.TopoMoonLon, EmptyValue) << k.what;
        }
    }
}

} // namespace
