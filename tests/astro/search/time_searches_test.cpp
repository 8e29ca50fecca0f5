#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/lunations.hpp"
#include "astro/search/time_searches.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>
#include <vector>

namespace {

using namespace qv;

constexpr double Minute = OneDayJC / 1440;
double JdOfT(double T)
{
    return 2415020.0 + T * 36525.0;
}
double TOfJd(double jd)
{
    return (jd - 2415020.0) / 36525.0;
}

// The Sun reaching 0 Aries in March 2000, against the Swiss Ephemeris's swe_solcross_ut.
TEST(AngleTargetTimeTest, SunReachesTheEquinoxAsTheSwissEphemerisSays)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    const double T0 = JulianCenturies1900(2000, 3, 15, 0.0);
    auto sun = [](double T) { return BodyValueAt(0, 0, 0, 0, T); };
    const double t = AngleTargetTime(sun, OneDayJC, T0, 0);
    ASSERT_NE(t, EmptyValue);
    EXPECT_LT(std::fabs(SignedAngleDifference(sun(t), 0)), 0.00025);
    char err[AS_MAXCH];
    const double jd = swe_solcross_ut(0, JdOfT(T0), SEFLG_SWIEPH, err);
    ASSERT_GT(jd, 0) << err;
    EXPECT_NEAR(t, TOfJd(jd), Minute);

    // Other targets of the same function, and an angle that does not move.
    const double solstice = AngleTargetTime(sun, OneDayJC, T0, 90);
    EXPECT_NEAR(solstice, TOfJd(swe_solcross_ut(90, JdOfT(T0), SEFLG_SWIEPH, err)), Minute);
    EXPECT_EQ(AngleTargetTime([](double) { return 10.0; }, OneDayJC, T0, 20), EmptyValue);
    EXPECT_EQ(AngleTargetTime([](double) { return EmptyValue; }, OneDayJC, T0, 20), EmptyValue);
    // A function that never settles ends after the bounded passes.
    int calls = 0;
    auto wild = [&calls](double T) {
        ++calls;
        return std::fmod(std::fabs(std::sin(T * 1e7)) * 1e5, 360.0);
    };
    const double w = AngleTargetTime(wild, OneDayJC, T0, 123.456);
    (void)w;
    EXPECT_LE(calls, 2 + 2 * SearchPassLimit);
}

TEST(ProgressedMomentTest, OneYearAfterBirth)
{
    const double birth = JulianCenturies1900(1970, 5, 10, 14.5);
    const double event = birth + 365.24219879 * OneDayJC;
    const double lon = -74.006, lat = 40.7128;
    EXPECT_NEAR(ProgressedMoment(0, lon, lat, event, birth), birth + OneDayJC, 1e-15);
    EXPECT_NEAR(ProgressedMomentTwice(0, lon, lat, event, birth), birth + OneDayJC / 365.24219879, 1e-15);

    // After one tropical year the Sun is back where it was: a solar arc of nearly 0.
    const double S = AngleMod(360, LuminaryLongitudeAt(false, event, ChartOptions) -
                                       LuminaryLongitudeAt(false, birth, ChartOptions));
    ASSERT_LT(std::fabs(SignedAngleDifference(0, S)), 0.05);
    for (int mode = 1; mode <= 2; ++mode) {
        const double t = ProgressedMoment(mode, lon, lat, event, birth);
        ASSERT_NE(t, EmptyValue) << mode;
        // About a day after birth: the arcs in right ascension and in mundo turn once a day.
        EXPECT_NEAR(t, birth + OneDayJC, 30 * Minute) << mode;
    }
    // Mode 3 meets the solar arc in the sidereal angle, which gains about 0.9856 degree a day: the
    // arc of nearly 0 is met minutes after birth.
    const double t3 = ProgressedMoment(3, lon, lat, event, birth);
    EXPECT_GT(t3, birth);
    EXPECT_LT(t3, birth + 30 * Minute);
    const double arc = AngleMod(360, SiderealAngle(lon, t3) - SiderealAngle(lon, birth));
    EXPECT_LT(std::fabs(SignedAngleDifference(arc, S)), 0.0002);
    // Mode 1 meets it in the right ascension of the MC against the Sun.
    const double t1 = ProgressedMoment(1, lon, lat, event, birth);
    const double a0 = MidheavenLongitude(false, lon, birth);
    EXPECT_LT(std::fabs(SignedAngleDifference(
                  RightAscensionArc(LuminaryLongitudeAt(false, birth, ChartOptions), a0, t1, lon), S)),
              0.0002);

    EXPECT_EQ(ProgressedMoment(4, lon, lat, event, birth), EmptyValue);
    EXPECT_EQ(ProgressedMoment(1, lon, lat, std::nan(""), birth), EmptyValue);
    const double twice = ProgressedMomentTwice(1, lon, lat, event, birth);
    ASSERT_NE(twice, EmptyValue);
    // The second pass progresses a day of about one degree of solar arc: some four minutes.
    EXPECT_GT(twice, birth + 2 * Minute);
    EXPECT_LT(twice, birth + 6 * Minute);
}

TEST(MundaneRootsTest, FarFromTheEquatorOnlyTheFirstSlot)
{
    // |tan 80 tan 20| is above pi / 2: one root by the ten-round iteration.
    for (double ra : {10.0, 100.0, 200.0, 300.0}) {
        const std::array<double, 4> r = MundaneRoots(80, 20, ra, 50);
        EXPECT_NE(r[0], MundaneEmptySlot) << ra;
        EXPECT_TRUE(std::isfinite(r[0])) << ra;
        EXPECT_EQ(r[1], MundaneEmptySlot);
        EXPECT_EQ(r[2], MundaneEmptySlot);
        EXPECT_EQ(r[3], MundaneEmptySlot);
    }
}

TEST(MundaneRootsTest, HalfTurnRootsSolveTheEquation)
{
    struct Case
    {
        double phi, dec, ra, ramc;
    };
    const std::vector<Case> cases = {
        {40, 10, 100, 120}, {40, -15, 300, 20}, {0, 20, 45, 45}, {55, 23, 10, 200}, {-33, 5, 180, 170}};
    for (const Case& c : cases) {
        const std::array<double, 4> r = MundaneRoots(c.phi, c.dec, c.ra, c.ramc);
        ASSERT_NE(r[0], MundaneEmptySlot) << c.phi << " " << c.ra;
        const double rad = 3.14159265358979323846 / 180;
        const double H = c.ramc - c.ra;
        const bool below = std::cos(c.phi * rad) * std::cos(H * rad) * std::cos(c.dec * rad) +
                               std::sin(c.phi * rad) * std::sin(c.dec * rad) <=
                           0;
        const double q = std::tan(c.phi * rad) * std::tan(c.dec * rad);
        const double cc = below ? -q / 90 : q / 90, d = below ? 2 * q : 0;
        for (double x : r) {
            if (x == MundaneEmptySlot) continue;
            EXPECT_NEAR(std::sin((x + H) * rad) + cc * x + d, 0, 1e-7)
                << c.phi << " " << c.ra << " root " << x;
            EXPECT_GE(x, below ? 90 : -90);
            EXPECT_LE(x, below ? 270 : 90);
        }
    }
    // A point on the meridian at the equator is at mundane position 0.
    EXPECT_NEAR(MundaneRoots(0, 0, 45, 45)[0], 0, 1e-6);
    // Empty values give no root.
    EXPECT_EQ(MundaneAngle(0, 40, 1.0, EmptyValue, 0), MundaneEmptySlot);
    const double m = SunMundaneAngle(-74, 40.7, 1.0);
    EXPECT_GE(m, 0);
    EXPECT_LT(m, 360);
}

TEST(AddedStarsTest, NameAndLibraryCall)
{
    TAddedObject aldebaran{"alTau   ", "Aldebaran"};
    EXPECT_EQ(AddedStarName(aldebaran), "Aldebaran,alTau");
    EXPECT_EQ(AddedStarName(TAddedObject{" al Tau", "Alde baran"}), "Aldebaran,alTau");
    SwissStarResults results{};
    ASSERT_TRUE(AddedStarCalc(aldebaran, true, 1.0, results));
    EXPECT_NEAR(results[SwissStarLongitude], 69.79, 0.05); // 9 Gemini 47 in 2000
    EXPECT_FALSE(AddedStarCalc(TAddedObject{"zzQq", "NoSuchStarAnywhere"}, true, 1.0, results));
}

TEST(LunarDaysTest, DayOneAtTheNewMoonAndAFullList)
{
    // New York, the new moon near 2000-06-02.
    const double T = JulianCenturies1900(2000, 6, 10, 12.0);
    const double newMoon =
        NewMoonApprox(-1, T) <= T && T < NewMoonApprox(0, T) ? NewMoonApprox(-1, T) : NewMoonApprox(0, T);
    DateTimePlaceRecord rec;
    rec.zone = -5;
    rec.latitude = DecimalToDms(40.7128);
    rec.longitude = DecimalToDms(-74.006);
    JCToLocalDateTime(rec, newMoon + Minute);
    std::vector<std::string> lines;
    int reports = 0;
    WorkMonitor monitor;
    monitor.onProgress = [&reports](double) { ++reports; };
    const LunarDayResult first = LunarDays(rec, &lines, &monitor);
    EXPECT_EQ(first.Number, 1);
    EXPECT_NEAR(first.Start, newMoon, 1e-9);
    EXPECT_EQ(first.Marker, LunarDayMarker);
    ASSERT_GE(lines.size(), 29u);
    ASSERT_LE(lines.size(), 30u);
    EXPECT_EQ(reports + 1, static_cast<int>(lines.size())); // every day after the first
    EXPECT_EQ(lines[0].substr(0, 4), " 1  ");
    EXPECT_EQ(lines[0].back(), LunarDayMarker);
    EXPECT_EQ(lines[1].back(), ' ');
    EXPECT_EQ(lines[9].substr(0, 4), "10  ");

    // Ten days later: day 10 or 11, started by a moonrise.
    JCToLocalDateTime(rec, newMoon + 10 * OneDayJC);
    const LunarDayResult later = LunarDays(rec);
    EXPECT_GE(later.Number, 10);
    EXPECT_LE(later.Number, 11);
    EXPECT_LE(later.Start, newMoon + 10 * OneDayJC);
    EXPECT_GT(later.Start, newMoon + 9 * OneDayJC);
}

} // namespace

namespace {

using namespace qv;

// An empty moment (1e10) is no moment: every search gives the empty value at once.
TEST(EmptyMomentsTest, SearchesGiveTheEmptyValue)
{
    const double birth = JulianCenturies1900(1970, 5, 10, 14.5);
    const double lon = -74.006, lat = 40.7128;
    for (int mode = 0; mode <= 3; ++mode) {
        EXPECT_EQ(ProgressedMoment(mode, lon, lat, EmptyValue, birth), EmptyValue) << mode;
        EXPECT_EQ(ProgressedMoment(mode, lon, lat, birth, EmptyValue), EmptyValue) << mode;
        EXPECT_EQ(ProgressedMomentTwice(mode, lon, lat, EmptyValue, birth), EmptyValue) << mode;
    }
    auto sun = [](double T) { return BodyValueAt(0, 0, 0, 0, T); };
    EXPECT_EQ(AngleTargetTime(sun, OneDayJC, EmptyValue, 0), EmptyValue);
    EXPECT_EQ(MundaneAngle(lon, lat, EmptyValue, 10, 0), MundaneEmptySlot);
}

// A place beyond the poles, or one that is no number, has no mundane position and no lunar day; these
// used to come back with values computed from the impossible latitude.
TEST(BadPlacesTest, MundaneAngleAndLunarDaysRefuseThem)
{
    const double T = JulianCenturies1900(2000, 6, 10, 12.0);
    const double nan = std::nan("");
    const struct
    {
        double lon, lat;
    } places[] = {{10, 91}, {10, -91}, {10, nan}, {nan, 45}, {INFINITY, 45}};
    for (const auto& p : places) {
        SCOPED_TRACE(testing::Message() << "lon " << p.lon << " lat " << p.lat);
        EXPECT_EQ(MundaneAngle(p.lon, p.lat, T, 10, 0), MundaneEmptySlot);
        EXPECT_EQ(SunMundaneAngle(p.lon, p.lat, T), MundaneEmptySlot);
        EXPECT_EQ(ProgressedMoment(2, p.lon, p.lat, T + OneDayJC * 3650, T), EmptyValue);

        DateTimePlaceRecord rec;
        rec.latitude = std::isfinite(p.lat) ? DecimalToDms(p.lat) : p.lat;
        rec.longitude = std::isfinite(p.lon) ? DecimalToDms(p.lon) : p.lon;
        JCToLocalDateTime(rec, T);
        std::vector<std::string> lines = {"old"};
        const LunarDayResult r = LunarDays(rec, &lines);
        EXPECT_EQ(r.Number, 0);
        EXPECT_EQ(r.Start, EmptyValue);
        EXPECT_TRUE(lines.empty());
    }
    // The poles themselves are places.
    EXPECT_NE(SunMundaneAngle(10, 90, T), MundaneEmptySlot);
    EXPECT_NE(MundaneAngle(10, -90, T, 10, 0), MundaneEmptySlot);
}

} // namespace
