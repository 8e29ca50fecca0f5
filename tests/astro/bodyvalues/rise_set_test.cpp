#include "astro/bodyvalues/body_values.hpp"
#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/time/julian_time.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <swephexp.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace qv;

constexpr double NewYorkLat = 40.7128, NewYorkLon = -74.0060;
constexpr double Minute = OneDayJC / 1440;

double JdOfT(double T)
{
    return 2415020.0 + T * 36525.0;
}
double TOfJd(double jd)
{
    return (jd - 2415020.0) / 36525.0;
}

class RisingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
        Rising_Algorithm_Kind = 0;
        Rising_Algorithm_Use_Refraction = true;
        PlanetaryHoursDivision = 0;
    }
    void TearDown() override { SetUp(); }

    // The library's next rising or setting after Start (universal Julian day), refraction on.
    static double SweEvent(double startJd, int which, int extraFlags)
    {
        double geopos[3] = {NewYorkLon, NewYorkLat, 0};
        double t = 0;
        char err[AS_MAXCH];
        const int rc = swe_rise_trans(startJd, SE_SUN, nullptr, SEFLG_SWIEPH, which | extraFlags, geopos,
                                      1013.25, 15, &t, err);
        EXPECT_EQ(rc, 0) << err;
        return t;
    }
};

// Sunrise and sunset at New York on 2000-06-21 against the Swiss Ephemeris's swe_rise_trans.
TEST_F(RisingFixture, SunriseAndSunsetAtNewYorkAgainstSwissEphemeris)
{
    const double T = JulianCenturies1900(2000, 6, 21, 20.0); // afternoon in New York
    const double dayStart = JdOfT(JulianCenturies1900(2000, 6, 21, 0.0));
    struct Case
    {
        int kind;
        int sweFlags;
    };
    // Kind 1 is the upper limb, as the library's default; kind 0 the centre of the disc.
    for (const Case c : {Case{1, 0}, Case{0, SE_BIT_DISC_CENTER}}) {
        Rising_Algorithm_Kind = static_cast<std::uint8_t>(c.kind);
        const RiseSetResult r = RiseSet(0, NewYorkLon, NewYorkLat, T);
        const double sweRise = SweEvent(dayStart, SE_CALC_RISE, c.sweFlags);
        const double sweSet = SweEvent(sweRise, SE_CALC_SET, c.sweFlags);
        EXPECT_NEAR(r.Rise, TOfJd(sweRise), 2 * Minute) << "kind " << c.kind;
        EXPECT_NEAR(r.Set, TOfJd(sweSet), 2 * Minute) << "kind " << c.kind;
        EXPECT_LE(r.Rise, T);
        EXPECT_GT(r.Set, r.Rise);
    }
    // Without refraction and limb the geometric centre rises later.
    Rising_Algorithm_Kind = 0;
    Rising_Algorithm_Use_Refraction = false;
    const RiseSetResult geometric = RiseSet(0, NewYorkLon, NewYorkLat, T);
    Rising_Algorithm_Use_Refraction = true;
    EXPECT_GT(geometric.Rise, RiseSet(0, NewYorkLon, NewYorkLat, T).Rise + Minute);
}

// A year of sunrises and sunsets with refraction, centre and upper limb, at the equator, 45 and 64
// degrees north and south, against the Swiss Ephemeris's swe_rise_trans_true_hor with the same
// definition: the geometric centre at the program's altitude (-0.58333 for the centre, -0.85 for the
// upper limb), no refraction model of the library's, the geocentric Sun. The altitude step alone
// stopped up to two minutes short at 64 degrees (+92 s at 64 N, 2.08 W on 2010-06-10). A day on
// which one side finds no event must be one on which the other finds none.
TEST_F(RisingFixture, AYearOfSunrisesAndSunsetsAgainstSwissEphemeris)
{
    constexpr double Second = OneDayJC / 86400;
    const double longitude = -2.08;
    const struct
    {
        int kind;
        double h0;
    } definitions[] = {{0, -0.58333}, {1, -0.26666 - 0.58333}};
    double worst = 0;
    for (const auto& def : definitions) {
        Rising_Algorithm_Kind = static_cast<std::uint8_t>(def.kind);
        for (double latitude : {0.0, 45.0, -45.0, 64.0, -64.0}) {
            double geopos[3] = {longitude, latitude, 0};
            auto swe = [&](double startJd, int which, double& jd) {
                char err[AS_MAXCH] = "";
                const int rc = swe_rise_trans_true_hor(startJd, SE_SUN, nullptr, SEFLG_SWIEPH,
                                                       which | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION |
                                                           SE_BIT_GEOCTR_NO_ECL_LAT,
                                                       geopos, 0, 0, def.h0, &jd, err);
                EXPECT_GE(rc, -1) << err;
                return rc == 0;
            };
            for (int day = 0; day < 365; ++day) {
                // Local noon of the day: the rising before it and the setting after.
                const double noon = JulianCenturies1900(2010, 1, 1, 12.0 - longitude / 15) + day * OneDayJC;
                const RiseSetResult r = RiseSet(0, longitude, latitude, noon);
                double rise = 0, set = 0;
                const bool found = swe(JdOfT(noon) - 0.75, SE_CALC_RISE, rise) && rise < JdOfT(noon);
                SCOPED_TRACE(testing::Message()
                             << "kind " << def.kind << " latitude " << latitude << " day " << day);
                ASSERT_EQ(found, !IsEmptyValue(r.Rise));
                if (!found) continue;
                ASSERT_TRUE(swe(rise, SE_CALC_SET, set));
                EXPECT_NEAR(r.Rise, TOfJd(rise), 5 * Second);
                EXPECT_NEAR(r.Set, TOfJd(set), 5 * Second);
                worst = std::max({worst, std::fabs(r.Rise - TOfJd(rise)), std::fabs(r.Set - TOfJd(set))});
            }
        }
    }
    std::printf("worst rising or setting against the library: %.2f s\n", worst / Second);
}

// A year of moonrises and moonsets (2025, near the Moon's greatest declinations) with the Swiss
// Ephemeris's positions, the topocentric Moon and refraction, against swe_rise_trans_true_hor with the
// same definition (the topocentric centre at -0.58333 geometric altitude). Near the Moon's greatest
// declination at 64 degrees it does not rise on every day: the program finds no rising exactly when
// the library finds none in the 24 hours before the moment. Where the program gives a rising more
// than a day back (the Moon rises 50 minutes later each day), it is the library's rising too. The
// day of a rising close to the moment's hour used to be taken wrong (an hour or a day off, a dozen
// times a year at 45 degrees). The altitude changes slowly at 64 degrees, where the program's mean
// sidereal time and short nutation give up to half a minute.
TEST_F(RisingFixture, AYearOfMoonrisesAndMoonsetsAgainstSwissEphemeris)
{
    testsupport::SettingGuard<TChartOptions> guard(ChartOptions);
    ChartOptions.Use_Swiss_Ephem_Status = 2;
    ChartOptions.Swiss_Ephem_Loaded = true;
    ChartOptions.Paralaks_Detect = true;
    constexpr double Second = 1.0 / 86400; // in days
    const double longitude = -2.08;
    int withoutRising = 0;
    for (double latitude : {0.0, 45.0, -45.0, 64.0, -64.0}) {
        const double tolerance = std::fabs(latitude) > 60 ? 60 * Second : 5 * Second;
        double geopos[3] = {longitude, latitude, 0};
        auto swe = [&](double startJd, int which, double& jd) {
            char err[AS_MAXCH] = "";
            return swe_rise_trans_true_hor(startJd, SE_MOON, nullptr, SEFLG_SWIEPH,
                                           which | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0, 0,
                                           -0.58333, &jd, err) == 0;
        };
        for (int day = 0; day < 365; ++day) {
            SCOPED_TRACE(testing::Message() << "latitude " << latitude << " day " << day);
            const double T = JulianCenturies1900(2025, 1, 1, 12.0) + day * OneDayJC;
            const RiseSetResult r = RiseSet(1, longitude, latitude, T);
            double rise = 0, set = 0;
            if (IsEmptyValue(r.Rise)) {
                ++withoutRising;
                EXPECT_FALSE(swe(JdOfT(T) - 1, SE_CALC_RISE, rise) && rise <= JdOfT(T));
                continue;
            }
            EXPECT_LE(r.Rise, T);
            ASSERT_TRUE(swe(JdOfT(r.Rise) - 0.05, SE_CALC_RISE, rise));
            EXPECT_NEAR(JdOfT(r.Rise), rise, tolerance);
            if (IsEmptyValue(r.Set)) continue; // polar: no setting within a day of the rising
            ASSERT_TRUE(swe(rise, SE_CALC_SET, set));
            EXPECT_NEAR(JdOfT(r.Set), set, tolerance);
        }
    }
    EXPECT_GT(withoutRising, 100); // the days at 64 degrees
}

TEST_F(RisingFixture, LastRisingAtOrBeforeT)
{
    // Before sunrise the rising of the day before is given.
    const double early = JulianCenturies1900(2000, 6, 21, 5.0); // 1 a.m. in New York
    const RiseSetResult r = RiseSet(0, NewYorkLon, NewYorkLat, early);
    EXPECT_LT(r.Rise, early);
    EXPECT_GT(r.Rise, early - OneDayJC);
    EXPECT_GT(r.Set, early - OneDayJC / 2); // the setting of that day, after its rising
}

TEST_F(RisingFixture, PolarDayAndNightGiveTheEmptyValue)
{
    const double june = JulianCenturies1900(2000, 6, 21, 12.0);
    const double december = JulianCenturies1900(2000, 12, 21, 12.0);
    for (double T : {june, december}) {
        const RiseSetResult r = RiseSet(0, 20, 80, T);
        EXPECT_EQ(r.Rise, EmptyValue);
        EXPECT_EQ(r.Set, EmptyValue);
        EXPECT_FALSE(ComputePlanetaryHours(20, 80, T).Ok);
    }
    EXPECT_EQ(RiseSet(2, 0, 40, june).Rise, EmptyValue); // only the Sun and the Moon
    EXPECT_EQ(RiseSet(0, 0, 40, std::nan("")).Rise, EmptyValue);
    TOrvuDoubleAndIntList list;
    PlanetaryHoursSeries(list, 24, 20, 80, june, june + 3 * OneDayJC);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(RisingFixture, MoonRisesOnceADay)
{
    const double T = JulianCenturies1900(2000, 6, 21, 20.0);
    const RiseSetResult r = RiseSet(1, NewYorkLon, NewYorkLat, T);
    ASSERT_NE(r.Rise, EmptyValue);
    double geopos[3] = {NewYorkLon, NewYorkLat, 0};
    double t = 0;
    char err[AS_MAXCH];
    ASSERT_EQ(swe_rise_trans(JdOfT(r.Rise) - 0.1, SE_MOON, nullptr, SEFLG_SWIEPH, SE_CALC_RISE, geopos,
                             1013.25, 15, &t, err),
              0);
    EXPECT_NEAR(r.Rise, TOfJd(t), 10 * Minute);
}

TEST_F(RisingFixture, SolarNoonIsTheSunsCulmination)
{
    const double T0 = JulianCenturies1900(2000, 6, 21, 12.0);
    const double noon = SolarNoon(0, 0, T0);
    const double sun = BodyValueAt(0, 0, 0, 0, noon);
    EXPECT_NEAR(std::remainder(MidheavenLongitude(false, 0, noon) - sun, 360.0), 0, 0.01);
    EXPECT_NEAR(noon, JulianCenturies1900(2000, 6, 21, 12.0 + 1.8 / 60), Minute); // equation of time
    const double midnight = SolarNoon(1, 0, T0 + OneDayJC / 2);
    EXPECT_NEAR(midnight - noon, OneDayJC / 2, Minute);
}

// 2000-06-18 is a Sunday: the Sun rules its first hour, Venus the second and the Sun the eighth.
TEST_F(RisingFixture, PlanetaryHoursOnASunday)
{
    struct Place
    {
        const char* name;
        double lon, lat;
    };
    const std::vector<Place> places = {{"New York", NewYorkLon, NewYorkLat},
                                       {"London", 0, 51.5},
                                       {"Moscow", 37.62, 55.75},
                                       {"Sydney", 151.21, -33.87},
                                       {"Santiago", -70.65, -33.45}};
    for (const Place& p : places) {
        const double localNoon = JulianCenturies1900(2000, 6, 18, 12.0 - p.lon / 15);
        const PlanetaryHoursResult h = ComputePlanetaryHours(p.lon, p.lat, localNoon);
        ASSERT_TRUE(h.Ok) << p.name;
        EXPECT_EQ(h.Hours[0].Ruler, 0) << p.name;
        EXPECT_EQ(h.Hours[1].Ruler, 3) << p.name;
        EXPECT_EQ(h.Hours[2].Ruler, 2) << p.name;
        EXPECT_EQ(h.Hours[7].Ruler, 0) << p.name;
        EXPECT_EQ(h.Hours[12].Ruler, 5) << p.name; // the first night hour: Jupiter
        EXPECT_GE(h.Current, 5) << p.name;         // noon lies in the sixth or seventh day hour
        EXPECT_LE(h.Current, 8) << p.name;
        EXPECT_LE(h.Hours[h.Current - 1].Start, localNoon);
        EXPECT_GT(h.Current < 24 ? h.Hours[h.Current].Start : h.NextSunrise, localNoon);
        // Monday follows: the Moon rules the hour after the last one of Sunday.
        const PlanetaryHoursResult monday = ComputePlanetaryHours(p.lon, p.lat, localNoon + OneDayJC);
        ASSERT_TRUE(monday.Ok);
        EXPECT_EQ(monday.Hours[0].Ruler, 1) << p.name;
        EXPECT_NEAR(monday.Hours[0].Start, h.NextSunrise, Minute) << p.name;
    }
}

TEST_F(RisingFixture, PlanetaryHoursInQuarters)
{
    const double T = JulianCenturies1900(2000, 6, 18, 17.0);
    const PlanetaryHoursResult twelve = ComputePlanetaryHours(NewYorkLon, NewYorkLat, T);
    PlanetaryHoursDivision = 1;
    const PlanetaryHoursResult quarters = ComputePlanetaryHours(NewYorkLon, NewYorkLat, T);
    ASSERT_TRUE(quarters.Ok);
    EXPECT_EQ(quarters.Hours[0].Start, twelve.Hours[0].Start);
    EXPECT_NEAR(quarters.Hours[12].Start, twelve.Hours[12].Start, 1e-12); // sunset
    const double noon = SolarNoon(0, NewYorkLon, quarters.Hours[0].Start + OneDayJC / 4);
    EXPECT_NEAR(quarters.Hours[6].Start, noon, 1e-12);
    for (int h = 1; h < 24; ++h)
        EXPECT_GT(quarters.Hours[h].Start, quarters.Hours[h - 1].Start);
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(quarters.Hours[h].Ruler, twelve.Hours[h].Ruler);
}

TEST_F(RisingFixture, SeriesOfDivisions)
{
    const double T1 = JulianCenturies1900(2000, 6, 18, 12.0);
    const double T2 = T1 + 3 * OneDayJC;
    TOrvuDoubleAndIntList hours;
    PlanetaryHoursSeries(hours, 24, NewYorkLon, NewYorkLat, T1, T2);
    ASSERT_EQ(hours.Count() % 24, 0);
    ASSERT_GE(hours.Count(), 4 * 24);
    for (int k = 1; k < hours.Count(); ++k)
        EXPECT_GT(hours.GetItem(k).Value, hours.GetItem(k - 1).Value);
    EXPECT_LE(hours.GetItem(0).Value, T1 - OneDayJC);
    // The day series continues the Chaldean order without a break from one day into the next.
    for (int k = 1; k < hours.Count(); ++k) {
        int prev = 0, cur = 0;
        for (int m = 0; m < 7; ++m) {
            if (ChaldeanOrder[m] == hours.GetItem(k - 1).Int1) prev = m;
            if (ChaldeanOrder[m] == hours.GetItem(k).Int1) cur = m;
        }
        EXPECT_EQ(cur, (prev + 1) % 7) << k;
    }

    for (int n : {1, 2, 5}) {
        TOrvuDoubleAndIntList parts;
        PlanetaryHoursSeries(parts, n, NewYorkLon, NewYorkLat, T1, T2);
        ASSERT_EQ(parts.Count() % n, 0) << n;
        EXPECT_GE(parts.Count(), 3 * n) << n;
        EXPECT_LE(parts.Count(), 5 * n) << n; // every day once
        for (int k = 1; k < parts.Count(); ++k)
            EXPECT_GT(parts.GetItem(k).Value, parts.GetItem(k - 1).Value) << n;
    }
    TOrvuDoubleAndIntList none;
    PlanetaryHoursSeries(none, 0, NewYorkLon, NewYorkLat, T1, T2);
    EXPECT_EQ(none.Count(), 0);
    // An empty moment at either end is no range (it would run the day loop for ages), nor is one beyond
    // the accepted years: from 1e12 adding a day no longer changed the moment and the loop never ended,
    // from 9.99e9 it ran for ages.
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [from, to] :
         {std::pair{T1, EmptyValue}, std::pair{EmptyValue, T2}, std::pair{1e12, 1e12 + 1},
          std::pair{9.99e9, 1e10 - 1}, std::pair{std::nan(""), T2}, std::pair{T1, inf}, std::pair{-inf, T2},
          std::pair{-200.0, T2}}) {
        PlanetaryHoursSeries(none, 24, NewYorkLon, NewYorkLat, from, to);
        EXPECT_EQ(none.Count(), 0);
    }
}

} // namespace

namespace {

// An empty moment (1e10) is no day: no rising, no noon, no hours.
TEST_F(RisingFixture, EmptyMomentGivesTheEmptyValue)
{
    const RiseSetResult r = RiseSet(0, NewYorkLon, NewYorkLat, EmptyValue);
    EXPECT_EQ(r.Rise, EmptyValue);
    EXPECT_EQ(r.Set, EmptyValue);
    EXPECT_EQ(SolarNoon(0, NewYorkLon, EmptyValue), EmptyValue);
    EXPECT_FALSE(ComputePlanetaryHours(NewYorkLon, NewYorkLat, EmptyValue).Ok);
}

// Contexts of their own on eight threads at once, with settings other than the stored ones, give what
// one thread gives with the stored settings set alike, and leave the program's scratch chart alone.
TEST_F(RisingFixture, ContextsOfTheirOwnOnThreadsGiveTheOneThreadResults)
{
    struct Result
    {
        double Rise, Set, Noon, HourStart;
        int Current;
        bool operator==(const Result&) const = default;
    };
    const double T0 = JulianCenturies1900(2024, 3, 1, 15.0);
    auto run = [&](BodyQueryContext& Context, const RiseSetSettings& Settings, int w) {
        std::vector<Result> out;
        for (int day = 0; day < 12; ++day) {
            const double t = T0 + (day * 8 + w) * OneDayJC;
            const RiseSetResult r = RiseSet(Context, Settings, day % 2, NewYorkLon, NewYorkLat, t);
            const PlanetaryHoursResult h =
                ComputePlanetaryHours(Context, Settings, NewYorkLon, NewYorkLat, t);
            out.push_back({r.Rise, r.Set, SolarNoon(Context, 0, NewYorkLon, t), h.Hours[5].Start, h.Current});
        }
        return out;
    };
    RiseSetSettings settings;
    settings.AlgorithmKind = 1; // the upper limb, refraction off, quarters: none of them stored now
    settings.Refraction = false;
    settings.HoursDivision = 1;
    constexpr int kThreads = 8;
    std::vector<std::vector<Result>> expected(kThreads), results(kThreads);
    {
        // One thread through the program-wide routines, the stored settings set alike.
        Rising_Algorithm_Kind = settings.AlgorithmKind;
        Rising_Algorithm_Use_Refraction = settings.Refraction;
        PlanetaryHoursDivision = settings.HoursDivision;
        for (int w = 0; w < kThreads; ++w)
            for (int day = 0; day < 12; ++day) {
                const double t = T0 + (day * 8 + w) * OneDayJC;
                const RiseSetResult r = RiseSet(day % 2, NewYorkLon, NewYorkLat, t);
                const PlanetaryHoursResult h = ComputePlanetaryHours(NewYorkLon, NewYorkLat, t);
                expected[w].push_back(
                    {r.Rise, r.Set, SolarNoon(0, NewYorkLon, t), h.Hours[5].Start, h.Current});
            }
        SetUp();
    }
    ScratchChart().T = -1;
    std::vector<std::thread> pool;
    const ChartComputeOptions options = ProgramChartComputeOptions();
    for (int w = 0; w < kThreads; ++w)
        pool.emplace_back([&, w] {
            BodyQueryContext context(options);
            results[w] = run(context, settings, w);
        });
    for (std::thread& t : pool)
        t.join();
    for (int w = 0; w < kThreads; ++w)
        EXPECT_TRUE(results[w] == expected[w]) << "thread " << w;
    EXPECT_EQ(ScratchChart().T, -1);
}

} // namespace
