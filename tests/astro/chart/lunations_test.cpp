// New moons and solar eclipses. Moments of the new moons and eclipses from the published tables of
// the lunar phases and of solar eclipses (NASA, Espenak), in universal time.
#include "astro/chart/body_positions.hpp"
#include "astro/chart/lunations.hpp"
#include "chart_test_support.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace qv;
using qv_test::ChartTest;
using qv_test::LocalChart;
using qv_test::UT;

constexpr double kHour = OneDayJC / 24;

TEST_F(ChartTest, ConjunctionRefineFindsTheNewMoon)
{
    struct Case
    {
        int y, m, d;
        double hour;
    } cases[] = {{2024, 1, 11, 11 + 57.0 / 60},
                 {2000, 1, 6, 18 + 14.0 / 60},
                 {1900, 1, 1, 13 + 52.0 / 60},
                 {1987, 3, 29, 12 + 46.0 / 60}};
    for (const Case& k : cases) {
        double truth = UT(k.y, k.m, k.d, k.hour);
        double c = ConjunctionRefine(truth + 3 * kHour, options.Chart);
        EXPECT_NEAR(c, truth, 0.1 * kHour) << k.y << "-" << k.m;
        EXPECT_LT(std::fabs(SignedAngleDifference(LuminaryLongitudeAt(false, c, options.Chart),
                                                  LuminaryLongitudeAt(true, c, options.Chart))),
                  1e-3);
        // The approximate new moon of lunation 0 lies within a few hours.
        double a = NewMoonApprox(0, truth - 2 * OneDayJC);
        EXPECT_NEAR(a, truth, 3 * kHour) << k.y << "-" << k.m;
    }
}

TEST_F(ChartTest, PrenatalNewMoon)
{
    const double nm = UT(2024, 1, 11, 11 + 57.0 / 60);
    const double next = UT(2024, 2, 9, 22 + 59.0 / 60);
    struct Case
    {
        double T, expected;
        const char* what;
    } cases[] = {
        {nm + 9 * OneDayJC, nm, "nine days after"},
        {nm + 29 * OneDayJC, nm, "a day before the next"},
        {next - 1 * kHour, next, "the next new moon one hour after T counts as reached"},
        {next + 1.5 * kHour, next, "just after"},
        {nm + 10 * 60 * OneSecondJC, nm, "ten minutes after"},
    };
    for (const Case& k : cases) {
        NewMoonResult r = PrenatalNewMoon(k.T, options.Chart);
        EXPECT_NEAR(r.T, k.expected, 0.1 * kHour) << k.what;
        EXPECT_NEAR(r.Lon, LuminaryLongitudeAt(true, r.T, options.Chart), 1e-9) << k.what;
    }
    // Through the chart: slot 17.
    TChartRecord c;
    c.T = nm + 5 * OneDayJC;
    c.BodyOn[SlotNewMoon] = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    EXPECT_NEAR(c.Lon[SlotNewMoon], LuminaryLongitudeAt(true, nm, options.Chart), 0.1);
}

// Five-minute bars over a new moon and a day after it: under a memo the searches give the bits of
// searching afresh, most of them from kept conjunctions, and options of another aberration setting
// never take a conjunction kept for the first.
TEST_F(ChartTest, PrenatalNewMoonSearchUnderAMemoGivesTheFreshResults)
{
    const double nm = UT(2024, 1, 11, 11 + 57.0 / 60);
    TChartOptions other = options.Chart;
    other.Use_V_Light = options.Chart.Use_V_Light ? 0 : 1;
    std::vector<PrenatalNewMoonStep> fresh;
    for (int i = 0; i < 400; ++i)
        for (const TChartOptions* o : {&options.Chart, &other})
            fresh.push_back(PrenatalNewMoonSearch(nm - 4 * kHour + i * kHour / 12, *o));
    ConjunctionMemoScope memo;
    std::size_t k = 0;
    bool optionsDiffer = false;
    for (int i = 0; i < 400; ++i)
        for (const TChartOptions* o : {&options.Chart, &other}) {
            const PrenatalNewMoonStep r = PrenatalNewMoonSearch(nm - 4 * kHour + i * kHour / 12, *o);
            EXPECT_EQ(std::memcmp(&r.T, &fresh[k].T, sizeof r.T), 0) << i;
            EXPECT_EQ(r.Settled, fresh[k].Settled) << i;
            if (o == &other && r.T != fresh[k - 1].T) optionsDiffer = true;
            ++k;
        }
    EXPECT_TRUE(optionsDiffer);
    EXPECT_GT(memo.Hits, memo.Misses);
    {
        // A nested scope starts empty and hands the thread back to the outer one.
        ConjunctionMemoScope inner;
        PrenatalNewMoonSearch(nm + OneDayJC, options.Chart);
        EXPECT_EQ(inner.Hits + inner.Misses, 1);
    }
    const int before = memo.Hits + memo.Misses;
    PrenatalNewMoonSearch(nm + OneDayJC, options.Chart);
    EXPECT_EQ(memo.Hits + memo.Misses, before + 1);
}

struct EclipseCase
{
    const char* name;
    int y, m, d;
    double hour;     // greatest eclipse, UT
    double lat, lon; // a place inside the path of totality
};

const EclipseCase kEclipses[] = {
    {"1999-08-11", 1999, 8, 11, 11 + 3.0 / 60, 48.3, 11.0},   // over Bavaria
    {"2017-08-21", 2017, 8, 21, 18 + 26.0 / 60, 36.2, -86.8}, // Nashville
    {"2024-04-08", 2024, 4, 8, 18 + 17.0 / 60, 32.8, -96.8},  // Dallas
};

TEST_F(ChartTest, SolarEclipsesFoundForAPlaceAndAnywhere)
{
    for (int mode : {EclipseForPlace, EclipseAnywhere}) {
        options.Chart.Eclipse_Place_Mode = mode;
        for (const EclipseCase& e : kEclipses) {
            const double truth = UT(e.y, e.m, e.d, e.hour);
            for (double offset : {-10.0, 10.0}) {
                TChartRecord c;
                c.T = truth + offset * OneDayJC;
                c.Latitude = DecimalToDms(e.lat);
                c.Longitude = DecimalToDms(e.lon);
                c.BodyOn[SlotEclipse] = c.BodyOn[SlotEclipseNext] = 1;
                ASSERT_TRUE(ChartCompute(c, 1, options));
                double found = offset < 0 ? c.EclipseNextT : c.EclipsePrevT;
                double lon = offset < 0 ? c.Lon[SlotEclipseNext] : c.Lon[SlotEclipse];
                // The conjunction in longitude lies within an hour of greatest eclipse.
                EXPECT_NEAR(found, truth, 1.5 * kHour) << e.name << " mode " << mode << " offset " << offset;
                EXPECT_NEAR(lon, LuminaryLongitudeAt(true, found, options.Chart), 1e-9) << e.name;
                EXPECT_LE(c.EclipsePrevT, c.T);
                EXPECT_GE(c.EclipseNextT, c.T);
            }
        }
    }
}

TEST_F(ChartTest, AnEclipseNotSeenAtThePlaceIsPassedOver)
{
    // 2017-08-21 cannot be seen from Sydney; 2024-04-08 not from Tokyo. The place search goes on
    // to other eclipses.
    options.Chart.Eclipse_Place_Mode = EclipseForPlace;
    struct Case
    {
        double T, lat, lon;
    } cases[] = {{UT(2017, 8, 21, 18.4), -33.9, 151.2}, {UT(2024, 4, 8, 18.3), 35.7, 139.7}};
    for (const Case& k : cases) {
        TChartRecord c;
        c.Latitude = DecimalToDms(k.lat);
        c.Longitude = DecimalToDms(k.lon);
        EXPECT_FALSE(SolarEclipseAt(NewMoonApprox(0, k.T - 3 * OneDayJC), c, options.Chart));
    }
    // An ordinary new moon far from the nodes is no eclipse anywhere.
    options.Chart.Eclipse_Place_Mode = EclipseAnywhere;
    TChartRecord c;
    EXPECT_FALSE(SolarEclipseAt(NewMoonApprox(0, UT(2024, 1, 9, 0)), c, options.Chart));
}

TEST_F(ChartTest, EclipseSearchEndsWithTheEmptyValueWhenNothingQualifies)
{
    // No eclipse covers more than 100 percent: both searches run their bounded length and find
    // nothing.
    options.Chart.Eclipse_Place_Mode = EclipseAnywhere;
    options.Chart.Eclipse_Min_Percent = 100.5;
    TChartRecord c;
    c.T = 1.2;
    EclipseSearchResult r = EclipseSearch(c.T, c, options.Chart);
    EXPECT_EQ(r.PrevT, EmptyValue);
    EXPECT_EQ(r.NextT, EmptyValue);
    EXPECT_EQ(r.PrevLon, EmptyValue);
    // Only annular eclipses accepted: the total eclipse of 2024-04-08 is passed over.
    options.Chart.Eclipse_Min_Percent = 0;
    options.Chart.Eclipse_Kinds = 1u << 1;
    EXPECT_FALSE(SolarEclipseAt(NewMoonApprox(0, UT(2024, 4, 5, 0)), c, options.Chart));
    options.Chart.Eclipse_Kinds = 1u << 0;
    EXPECT_TRUE(SolarEclipseAt(NewMoonApprox(0, UT(2024, 4, 5, 0)), c, options.Chart));
}

} // namespace
