// The two sources of slots 0..9: the Swiss Ephemeris (the library's swe_calc with the flags the
// chart computation gives it) and the program's own theories, which agree with it to 0.01 degree
// over 1800-2100 at the same dynamical moment. The binding forms dynamical time with the library's
// own Delta T (swe_deltat), the own theories with the program's: the comparison allows for the
// difference by asking the library at the universal moment of the same dynamical time.
#include "astro/chart/body_positions.hpp"
#include "astro/series/kepler_fallback.hpp"
#include "astro/series/sun_place.hpp"
#include "astro/swisseph/me32_ephemeris.hpp"
#include "chart_test_support.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>
#include <cstdio>
#include <swephexp.h>

namespace {

using namespace qv;
using qv_test::ChartTest;
using qv_test::UT;

// The library's geocentric longitude at universal T, flags as the chart computation gives them.
double SweLongitude(int body, double T, int flags)
{
    double x[6] = {};
    SwissEphemDirect([&] {
        swe_set_ephe_path(const_cast<char*>(QUORVANE_SWE_DEFAULT_PATH));
        const double jd = T * 36525 + 2415020;
        char err[AS_MAXCH];
        EXPECT_GE(swe_calc(jd + swe_deltat_ex(jd, SEFLG_SWIEPH, nullptr), body, flags, x, err), 0) << err;
    });
    return x[0];
}

// The universal moment at which the library's Delta T gives the dynamical time that the program's
// Delta T gives at T.
double LibraryTOfSameDynamicalTime(double T)
{
    const double tt = ApplyDeltaT(T);
    double t = T;
    for (int i = 0; i < 3; ++i)
        t = tt - swe_deltat_ex(t * 36525 + 2415020, SEFLG_SWIEPH, nullptr) / 36525;
    return t;
}

void AllPlanets(TChartRecord& c)
{
    for (int s = 0; s <= 9; ++s)
        c.BodyOn[s] = 1;
}

TEST_F(ChartTest, WithTheSwissEphemerisSlotsZeroToNineAreItsPlaces)
{
    options.Chart.Swiss_Ephem_Loaded = true;
    options.Chart.Use_Swiss_Ephem_Status = 2;
    for (bool aberration : {true, false}) {
        options.Chart.Use_V_Light = aberration;
        const int flags = aberration ? 0 : SEFLG_TRUEPOS;
        for (double T : {-0.5, 0.3, 1.0, 1.24, 1.9}) {
            TChartRecord c;
            c.T = T;
            AllPlanets(c);
            ASSERT_TRUE(ChartCompute(c, 1, options));
            for (int s = 0; s <= 9; ++s)
                EXPECT_NEAR(c.Lon[s], SweLongitude(s, T, flags), 1e-9) << "slot " << s << " T " << T;
            EXPECT_NEAR(c.HelioLon[SlotMars], SweLongitude(SE_MARS, T, flags | SEFLG_HELCTR), 1e-9);
        }
    }
}

TEST_F(ChartTest, TheOwnTheoriesAgreeWithTheSwissEphemeris1800To2100)
{
    // Every 97 days from 1800 to 2100, slots 0..9, aberration on (flags 0). Pluto's series holds from about
    // 1890; outside 1897..2050 the default option takes Pluto from the library (tested below).
    const double pluto1897 = UT(1897, 1, 1, 0), pluto2050 = UT(2050, 1, 1, 0);
    double worst[10] = {};
    for (double T = UT(1800, 1, 1, 0); T <= UT(2100, 1, 1, 0); T += 97 * OneDayJC) {
        TChartRecord own;
        own.T = T;
        AllPlanets(own);
        options.Chart.Swiss_Ephem_Loaded = false;
        ASSERT_TRUE(ChartCompute(own, 1, options));
        TChartRecord swiss = own;
        swiss.T = LibraryTOfSameDynamicalTime(T);
        options.Chart.Swiss_Ephem_Loaded = true;
        options.Chart.Use_Swiss_Ephem_Status = 2;
        ASSERT_TRUE(ChartCompute(swiss, 1, options));
        options.Chart.Use_Swiss_Ephem_Status = 0;
        for (int s = 0; s <= 9; ++s) {
            if (s == SlotPluto && (T < pluto1897 || T > pluto2050)) continue;
            double d = std::fabs(SignedAngleDifference(swiss.Lon[s], own.Lon[s]));
            EXPECT_LT(d, 0.01) << "slot " << s << " T " << T;
            worst[s] = std::max(worst[s], d);
        }
    }
    for (int s = 0; s <= 9; ++s)
        std::printf("slot %d worst %.5f deg\n", s, worst[s]);
}

TEST_F(ChartTest, StatusTwoWithoutTheLibraryFallsBackToTheOwnTheories)
{
    TChartRecord a;
    a.T = 1.1;
    AllPlanets(a);
    TChartRecord b = a;
    ASSERT_TRUE(ChartCompute(a, 1, options));
    options.Chart.Use_Swiss_Ephem_Status = 2; // but not loaded
    ASSERT_TRUE(ChartCompute(b, 1, options));
    for (int s = 0; s <= 9; ++s)
        EXPECT_EQ(a.Lon[s], b.Lon[s]) << s;
}

TEST_F(ChartTest, PlutoFromTheLibraryOutside1897To2050UnderStatusOne)
{
    options.Chart.Swiss_Ephem_Loaded = true;
    options.Chart.Use_Swiss_Ephem_Status = 1;
    struct Case
    {
        double T;
        bool fromLibrary;
    } cases[] = {{UT(1896, 12, 31, 0), true},
                 {UT(1897, 1, 2, 0), false},
                 {UT(2049, 12, 30, 0), false},
                 {UT(2050, 1, 2, 0), true}};
    for (const Case& k : cases) {
        TChartRecord c;
        c.T = k.T;
        c.BodyOn[SlotPluto] = 1;
        ASSERT_TRUE(ChartCompute(c, 1, options));
        double own = PlanetSeriesDispatch(9, k.T, options.Chart).Lon;
        double lib = SweLongitude(SE_PLUTO, k.T, 0);
        EXPECT_NEAR(c.Lon[SlotPluto], k.fromLibrary ? lib : own, 1e-9) << k.T;
    }
}

TEST_F(ChartTest, MinorBodiesComeFromTheLibraryOrStayEmpty)
{
    TChartRecord c;
    c.T = 1.2;
    for (int s = SlotChiron; s <= SlotVesta; ++s)
        c.BodyOn[s] = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options)); // no library, and no closed ephemeris library on this system
    for (int s = SlotChiron; s <= SlotVesta; ++s)
        EXPECT_EQ(c.Lon[s], EmptyValue) << s;
    options.Chart.Swiss_Ephem_Loaded = true;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    const int bodies[5] = {SE_CHIRON, SE_CERES, SE_JUNO, SE_PALLAS, SE_VESTA};
    for (int s = SlotChiron; s <= SlotVesta; ++s) {
        // Asteroid files may be missing from the data folder; then the library fails and the slot is empty.
        if (c.Lon[s] == EmptyValue) continue;
        EXPECT_NEAR(c.Lon[s], SweLongitude(bodies[s - SlotChiron], c.T, 0), 1e-9) << s;
    }
}

TEST_F(ChartTest, UranusBefore1600TakesTheMeanElements)
{
    // T' = -3.5 (about 1550) and T' = -2.9 (about 1610), dynamical time; the Delta T of those years is
    // minutes, far too small to move either case across -3.
    double early = PlanetSeriesDispatch(7, -3.5, options.Chart).Lon;
    double late = PlanetSeriesDispatch(7, -2.9, options.Chart).Lon;
    EXPECT_NEAR(early, OuterPlanetKeplerPlace(kKeplerUranus, ApplyDeltaT(-3.5), SunPlaceForPlanets(-3.5)),
                1e-9);
    EXPECT_GT(std::fabs(SignedAngleDifference(
                  late, OuterPlanetKeplerPlace(kKeplerUranus, ApplyDeltaT(-2.9), SunPlaceForPlanets(-2.9)))),
              0);
}

} // namespace

namespace {

using namespace qv;
using qv_test::ChartTest;
using qv_test::UT;

TEST_F(ChartTest, MinorBodiesFallBackToTheClosedLibraryLayer)
{
    Me32ScriptedFake fake;
    Me32ScriptedFake::Answer geo;
    geo.longitude = 1.0;
    geo.latitude = 0.05;
    geo.rightAscension = 0.9;
    geo.declination = 0.3;
    Me32ScriptedFake::Answer helio;
    helio.longitude = 2.0;
    helio.latitude = -0.01;
    fake.Script(16, Me32Geocentric, geo); // Chiron
    fake.Script(16, Me32Heliocentric, helio);
    SetMe32Library(&fake);
    TChartRecord c;
    c.T = UT(2050, 6, 1, 0); // inside 2049..2051: a first call at 2049-01-01 comes before
    c.Latitude = DecimalToDms(45);
    c.Longitude = DecimalToDms(-90);
    c.BodyOn[SlotChiron] = c.BodyOn[SlotCeres] = 1;
    const bool ok = ChartCompute(c, 1, options).Ok;
    SetMe32Library(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(c.Lon[SlotChiron], 1.0 * 57.29577951308232, 1e-9);
    EXPECT_NEAR(c.Lat[SlotChiron], 0.05 * 57.29577951308232, 1e-9);
    EXPECT_NEAR(c.RA[SlotChiron], 0.9 * 57.29577951308232, 1e-9);
    EXPECT_NEAR(c.HelioLon[SlotChiron], 2.0 * 57.29577951308232, 1e-9);
    EXPECT_EQ(c.Lon[SlotCeres], EmptyValue); // the library gave nothing for Ceres
    ASSERT_FALSE(fake.Calls().empty());
    const double jd2049 = UT(2049, 1, 1, 0) * 36525 + 2415020;
    EXPECT_NEAR(fake.Calls().front().julianDay, jd2049, 1e-6);
    EXPECT_NEAR(fake.Calls().back().julianDay, c.T * 36525 + 2415020, 1e-6);
    EXPECT_NEAR(fake.Calls().back().observer.latitude, 45 / 57.29577951308232, 1e-12);
    EXPECT_NEAR(fake.Calls().back().observer.longitude, -90 / 57.29577951308232, 1e-12);
}

} // namespace
