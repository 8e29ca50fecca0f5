// The eclipse search against the Swiss Ephemeris (libswe, its Moshier theory so that no data file is
// needed): swe_sol_eclipse_when_glob for "anywhere on the Earth", swe_sol_eclipse_when_loc for a
// place. The search gives the conjunction in longitude, which lies within two hours of the library's
// greatest eclipse over these years (the own Delta T included); 3 hours is allowed.
#include "astro/chart/body_positions.hpp"
#include "astro/chart/lunations.hpp"
#include "chart_test_support.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>
#include <limits>
#include <swephexp.h>
#include <vector>

namespace {

using namespace qv;
using qv_test::ChartTest;

constexpr double kTolerance = 3.0 / 24; // days

double JdOfT(double T)
{
    return T * 36525 + 2415020;
}

double TOfJd(double jd)
{
    return (jd - 2415020) / 36525;
}

double GregorianJd(int y, int m, int d, double hour = 0)
{
    return swe_julday(y, m, d, hour, SE_GREG_CAL);
}

// The library's Moon and Sun at their conjunction in longitude nearest jd: the Moon's latitude.
double SwissConjunctionLatitude(double jd)
{
    char err[AS_MAXCH];
    double moon[6], sun[6];
    for (int i = 0; i < 8; ++i) {
        swe_calc_ut(jd, SE_MOON, SEFLG_MOSEPH | SEFLG_SPEED, moon, err);
        swe_calc_ut(jd, SE_SUN, SEFLG_MOSEPH | SEFLG_SPEED, sun, err);
        jd -= SignedAngleDifference(sun[0], moon[0]) / (moon[3] - sun[3]);
    }
    swe_calc_ut(jd, SE_MOON, SEFLG_MOSEPH, moon, err);
    return moon[1];
}

// The own Moon's latitude at its conjunction nearest jd.
double OwnConjunctionLatitude(double jd, const TChartOptions& o)
{
    double c = TOfJd(jd);
    for (int i = 0; i < 3; ++i)
        c = ConjunctionRefine(c, o);
    return MoonPosition(c, o).Lat;
}

// Every solar eclipse "anywhere" in 20-year windows 500 years apart over -2900..2919: the library's
// list and the search's, stepping from one eclipse to the next, are the same eclipses at the same
// dates. The own lunar theory's Moon is a few hundredths of a degree from the library's far from
// 1900; an eclipse of the library's list that the Moon's latitude (at least that much farther from
// the ecliptic in the own theory) moves out of the Earth's reach may be missing, and one the own
// theory's Moon brings into reach may be added: a grazing partial eclipse whose depth (magnitude
// times the Sun's diameter) lies within that difference, and 0.01 degree more for the conjunction
// lying beside the greatest eclipse.
TEST_F(ChartTest, EclipsesAnywhereAreTheSwissEphemerisEclipses)
{
    options.Chart.Eclipse_Place_Mode = EclipseAnywhere;
    const TChartOptions& o = options.Chart;
    TChartRecord chart;
    std::vector<int> starts;
    for (int y = -2900; y <= 2900; y += 500)
        starts.push_back(y);
    starts.push_back(2900);
    char err[AS_MAXCH];
    int found = 0, grazing = 0;
    for (int y : starts) {
        const double j0 = GregorianJd(y, 1, 1), j1 = GregorianJd(y + 20, 1, 1);
        std::vector<double> swiss, own;
        for (double j = j0;;) {
            double tret[10];
            ASSERT_GE(swe_sol_eclipse_when_glob(j, SEFLG_MOSEPH, 0, tret, 0, err), 0) << err;
            if (tret[0] >= j1) break;
            swiss.push_back(tret[0]);
            j = tret[0] + 20;
        }
        for (double T = TOfJd(j0);;) {
            const EclipseSearchResult r = EclipseSearch(T, chart, o);
            ASSERT_FALSE(IsEmptyValue(r.NextT)) << y;
            if (JdOfT(r.NextT) >= j1) break;
            own.push_back(JdOfT(r.NextT));
            T = r.NextT + OneDayT;
        }
        auto nearest = [](const std::vector<double>& list, double jd) {
            double best = std::numeric_limits<double>::infinity();
            for (double x : list)
                best = std::min(best, std::fabs(x - jd));
            return best;
        };
        for (double s : swiss) {
            if (nearest(own, s) <= kTolerance) {
                ++found;
                continue;
            }
            double geopos[10], attr[20];
            swe_sol_eclipse_where(s, SEFLG_MOSEPH, geopos, attr, err);
            const double depth = attr[0] * 0.53;
            const double farther =
                std::fabs(OwnConjunctionLatitude(s, o)) - std::fabs(SwissConjunctionLatitude(s));
            EXPECT_LT(depth, farther + 0.01) << "missing the eclipse of JD " << s << ", year " << y;
            ++grazing;
        }
        for (double w : own) {
            if (nearest(swiss, w) <= kTolerance) continue;
            const double nearer =
                std::fabs(SwissConjunctionLatitude(w)) - std::fabs(OwnConjunctionLatitude(w, o));
            EXPECT_GT(nearer, 0.0) << "an eclipse at JD " << w << " the library does not have, year " << y;
            ++grazing;
        }
    }
    std::printf("eclipses anywhere: %d found at the library's dates, %d grazing ones apart\n", found,
                grazing);
    EXPECT_LE(grazing, found / 50);
}

TEST_F(ChartTest, EclipseSearchAnywhereReproducers)
{
    options.Chart.Eclipse_Place_Mode = EclipseAnywhere;
    TChartRecord chart;
    struct Case
    {
        const char* what;
        double fromJd, expectedJd; // greatest eclipse, the library's
    } cases[] = {
        // Tested at the approximate new moon, 3 hours from the true one by then: nothing found.
        {"-1100-01-25 from T = -30", JdOfT(-30), 0},
        // Seen from the western hemisphere only: the search went on to 2054-09-02.
        {"2054-08-03 from 2054-07-01", GregorianJd(2054, 7, 1), 0},
    };
    char err[AS_MAXCH];
    for (Case& k : cases) {
        double tret[10];
        ASSERT_GE(swe_sol_eclipse_when_glob(k.fromJd, SEFLG_MOSEPH, 0, tret, 0, err), 0) << err;
        k.expectedJd = tret[0];
        const EclipseSearchResult r = EclipseSearch(TOfJd(k.fromJd), chart, options.Chart);
        EXPECT_NEAR(JdOfT(r.NextT), k.expectedJd, kTolerance) << k.what;
    }
    EXPECT_NEAR(cases[0].expectedJd, GregorianJd(-1100, 1, 25, 12), 0.5);
    EXPECT_NEAR(cases[1].expectedJd, GregorianJd(2054, 8, 3, 12), 0.5);
}

// An eclipse that a place sees only in the minutes after sunrise: the partial eclipse of 2025-09-21
// at Sydney ends 3.5 minutes after the Sun rises (1.3 percent of its disc), between two moments of
// the test's window.
TEST_F(ChartTest, EclipseSeenOnlyAtSunriseIsFoundForThePlace)
{
    options.Chart.Eclipse_Place_Mode = EclipseForPlace;
    const double lat = -33.8688, lon = 151.2093;
    TChartRecord chart;
    chart.Latitude = DecimalToDms(lat);
    chart.Longitude = DecimalToDms(lon);
    const double from = GregorianJd(2025, 9, 1);
    double geopos[3] = {lon, lat, 0}, tret[10], attr[20];
    char err[AS_MAXCH];
    ASSERT_GT(swe_sol_eclipse_when_loc(from, SEFLG_MOSEPH, geopos, tret, attr, 0, err), 0) << err;
    ASSERT_NEAR(tret[0], GregorianJd(2025, 9, 21, 19.8), 0.05); // greatest eclipse at sunrise
    ASSERT_LT(tret[4] - tret[5], 5.0 / 1440);                   // over within 5 minutes of sunrise
    const EclipseSearchResult r = EclipseSearch(TOfJd(from), chart, options.Chart);
    EXPECT_NEAR(JdOfT(r.NextT), tret[0], kTolerance);
}

// A place that is no place finds nothing, as a chart at it is refused.
TEST_F(ChartTest, EclipseSearchRefusesAPlaceBeyondTheEarth)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double lat, lon;
    } cases[] = {{91, 0}, {-91, 10}, {45, 181}, {nan, 0}, {0, nan}};
    for (int mode : {EclipseForPlace, EclipseAnywhere}) {
        options.Chart.Eclipse_Place_Mode = mode;
        for (const Case& k : cases) {
            TChartRecord chart;
            chart.Latitude = k.lat;
            chart.Longitude = k.lon;
            const EclipseSearchResult r = EclipseSearch(1.2, chart, options.Chart);
            EXPECT_EQ(r.PrevT, EmptyValue) << k.lat << " " << k.lon << " mode " << mode;
            EXPECT_EQ(r.NextT, EmptyValue) << k.lat << " " << k.lon << " mode " << mode;
            EXPECT_EQ(r.PrevLon, EmptyValue);
            EXPECT_EQ(r.NextLon, EmptyValue);
        }
    }
    // At the poles themselves the search still runs.
    TChartRecord pole;
    pole.Latitude = 90;
    options.Chart.Eclipse_Place_Mode = EclipseForPlace;
    EXPECT_FALSE(IsEmptyValue(EclipseSearch(1.2, pole, options.Chart).NextT));
}

} // namespace
