// Return charts: the passage searches on quantities of known crossings, the bound of a search whose
// quantity never reaches its target, and the New Moon and solar return against the Swiss Ephemeris.
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_place.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/chartkinds/chart_kind.hpp"
#include "eventcalc/chartkinds/return_search.hpp"
#include "eventcalc/kinds/kind_cases.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <swephexp.h>
#include <utility>

namespace {

using namespace qv;

constexpr double Second = OneDayT / 86400;
constexpr double Minute = 60 * Second;

TScan KindOf(const std::string& Keys)
{
    TScan scan(1);
    const TSpecIniFile ini(platform::IniFile::InMemory{}, "[R]\nName=R\n" + Keys);
    EXPECT_TRUE(scan.LoadFromIni(ini, "R")) << Keys;
    return scan;
}

std::string ReturnKind(int Type)
{
    return "SupportChart=" + std::to_string(Type) + "\nKind=1\nDegrPerYear=0\nRefProection=0\n";
}

TEST(PassageSearch, FindsTheLastCrossingToItsTolerance)
{
    // An angle turning at Rate degrees a day that passes X at Crossing (and every 360 / Rate days).
    struct Case
    {
        const char* what;
        double rate;
        double stepDays;
        bool second, fine;
        double tolerance;
    };
    const double crossing = 1.0 + 0.123456 * OneDayT, X = 123.4;
    for (const Case& c : {Case{"first search, the Sun", 0.9856, 30, false, false, 1 * Second},
                          Case{"second search, the Moon", 13.18, 2, true, false, 6 * Second},
                          Case{"second search, a lunation", 12.19, 2, true, false, 6 * Second},
                          Case{"second search, fine, in mundo", 361, 1.0 / 48, true, true, 1 * Second}}) {
        int calls = 0;
        const auto F = [&](double t) {
            ++calls;
            return AngleMod(360, X + c.rate * (t - crossing) / OneDayT);
        };
        // Started a fraction of a period after the crossing, so that it is the last one before.
        const double start = crossing + 0.37 * (360 / c.rate) * OneDayT;
        const double found = LastPassageBefore(F, X, start, c.stepDays * OneDayT, c.second, c.fine,
                                               start - 2 * (360 / c.rate) * OneDayT);
        EXPECT_NEAR(found, crossing, c.tolerance) << c.what;
        EXPECT_LT(calls, 120) << c.what;
    }
}

TEST(PassageSearch, EndsAtItsBoundWithoutAMoment)
{
    int calls = 0;
    const auto constant = [&](double) {
        ++calls;
        return 42.0;
    };
    EXPECT_EQ(LastPassageBefore(constant, 0, 1.0, 30 * OneDayT, false, false, 1.0 - 730 * OneDayT),
              EmptyValue);
    EXPECT_LE(calls, 2 + 730 / 30);
    const auto empty = [](double) { return EmptyValue; };
    EXPECT_EQ(LastPassageBefore(empty, 0, 1.0, OneDayT, true, false, 0.9), EmptyValue);
    EXPECT_EQ(LastPassageBefore(constant, 0, 1.0, 0, true, false, 0.9), EmptyValue);
}

TEST(ReturnChart, AQuantityThatNeverReachesItsTargetLeavesTheNatalChart)
{
    testsupport::SettingGuard<TChartOptions> options{ChartOptions};
    ChartOptions.Use_Swiss_Ephem_Status = 0;
    ChartOptions.Swiss_Ephem_Loaded = false;
    const TChartRecord natal = evaltest::CastChart(JulianCenturies1900(1995, 6, 21, 12), evaltest::Place{},
                                                   evaltest::Ephemeris::OwnTheories);
    // The types' bounds over their steps: two years of 30 days, sixty days of 2, two days of 30 minutes.
    for (const auto& [type, mostCalls] :
         {std::pair{1, 2 + 730 / 30}, std::pair{5, 2 + 60 / 2}, std::pair{12, 2 + 96}}) {
        TScan scan = KindOf(ReturnKind(type));
        int calls = 0;
        // As a circumpolar body's in-mundo position: it never comes round to the horizon.
        scan.ReturnQuantityOverride = [&](int, double, double, double) {
            ++calls;
            return 135.0;
        };
        scan.ComputePositions(natal, ChartPlaceRecord(natal), natal.T + 100 * OneDayT, 0);
        EXPECT_EQ(scan.Support.T, natal.T) << "type " << type;
        EXPECT_EQ(scan.Positions.Lon[SlotMoon], natal.Lon[SlotMoon]) << "type " << type;
        EXPECT_LE(calls, mostCalls) << "type " << type;
    }
}

class SwissReturns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChartOptions.Use_Swiss_Ephem_Status = 2;
        ChartOptions.Swiss_Ephem_Loaded = true;
    }
    testsupport::SettingGuard<TChartOptions> options_{ChartOptions};
};

// The library's conjunction of the Moon with the Sun nearest T (bisection on the elongation).
double SwissNewMoonNear(double T)
{
    const auto elongation = [](double t) {
        return SignedAngleDifference(kindtest::SwissLongitude(SE_SUN, t),
                                     kindtest::SwissLongitude(SE_MOON, t));
    };
    double a = T - 2 * OneDayT, b = T + 2 * OneDayT;
    EXPECT_LT(elongation(a), 0);
    EXPECT_GT(elongation(b), 0);
    while (b - a > Second / 10) {
        const double m = 0.5 * (a + b);
        (elongation(m) < 0 ? a : b) = m;
    }
    return 0.5 * (a + b);
}

TEST_F(SwissReturns, TheNewMoonBeforeTheMoment)
{
    const TChartRecord natal = evaltest::CastChart(JulianCenturies1900(1970, 1, 1, 0), evaltest::Place{},
                                                   evaltest::Ephemeris::SwissEphemeris);
    const double newMoon = SwissNewMoonNear(JulianCenturies1900(2000, 1, 6, 18.2));
    const double previous = SwissNewMoonNear(JulianCenturies1900(1999, 12, 7, 22.5));
    // Ten days after it; and 15 seconds after it, when the search starts 30 seconds before the moment.
    for (const auto& [after, expected] :
         {std::pair{10 * OneDayT, newMoon}, std::pair{15 * Second, previous}}) {
        TScan scan = KindOf(ReturnKind(5));
        scan.ComputePositions(natal, ChartPlaceRecord(natal), newMoon + after, 0);
        EXPECT_NEAR(scan.Support.T, expected, Minute) << (scan.Support.T - expected) / Minute << " min";
        EXPECT_NEAR(SignedAngleDifference(scan.Support.Lon[SlotSun], scan.Support.Lon[SlotMoon]), 0, 0.01);
        EXPECT_EQ(scan.Support.Latitude, natal.Latitude);
    }
}

TEST_F(SwissReturns, TheLastSolarReturn)
{
    const double birth = JulianCenturies1900(1985, 2, 14, 10.5);
    const TChartRecord natal =
        evaltest::CastChart(birth, evaltest::Place{}, evaltest::Ephemeris::SwissEphemeris);
    struct Case
    {
        const char* what;
        double T;
        double searchFrom;
    };
    for (const Case& c : {Case{"a few months after birth", birth + 100 * OneDayT, birth - OneDayT},
                          Case{"months after the twentieth birthday", JulianCenturies1900(2005, 6, 1, 0),
                               JulianCenturies1900(2005, 1, 1, 0)}}) {
        TScan scan = KindOf(ReturnKind(1) + "SupportChartUsesLocalChart=1\n");
        DateTimePlaceRecord london = ChartPlaceRecord(natal);
        london.latitude = 51.3;
        london.longitude = -0.07;
        scan.ComputePositions(natal, london, c.T, 0);
        const double swiss = kindtest::SwissSunCrossing(natal.Lon[SlotSun], c.searchFrom);
        EXPECT_NEAR(scan.Support.T, swiss, Minute)
            << c.what << ": " << (scan.Support.T - swiss) / Minute << " min";
        EXPECT_EQ(scan.Support.Latitude, london.latitude) << c.what; // cast for the local place
        EXPECT_EQ(scan.Support.Zone, natal.Zone) << c.what;
    }
}

} // namespace
