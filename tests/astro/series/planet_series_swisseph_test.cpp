// The Sun and planet series against the Swiss Ephemeris (Debian's libswe with its DE-based data
// files), geometric places for the mean equinox and ecliptic of date on dynamical time, every 10 days
// over 1900-2100. Planets heliocentric, the Sun geocentric.
#include "astro/series/jupiter_series.hpp"
#include "astro/series/mars_series.hpp"
#include "astro/series/mercury_series.hpp"
#include "astro/series/neptune_series.hpp"
#include "astro/series/pluto_series.hpp"
#include "astro/series/saturn_series.hpp"
#include "astro/series/sun_series.hpp"
#include "astro/series/uranus_series.hpp"
#include "astro/series/venus_series.hpp"
#include "support/angles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <swephexp.h>

namespace {

using SeriesFn = void (*)(double, double&, double&, double&);

// One row of the parameter table: the series under test, the library body it is compared with, and
// its limits. Another row in kBodies adds another test case.
struct Body
{
    const char* name;
    SeriesFn fn;
    int sweBody;
    // Selects SEFLG_HELCTR; when false the library returns a geocentric place, which is what the
    // Sun row needs.
    bool heliocentric;
    double maxLonArcsec, maxLatArcsec, maxRadiusAU;
};

// Radius tolerances about twice the largest differences seen over 1900-2100.
const Body kBodies[] = {
    {"Sun", qv::SunSeries, SE_SUN, false, 10.0, 5.0, 5e-6},
    {"Mercury", qv::MercurySeries, SE_MERCURY, true, 10.0, 5.0, 5e-6},
    {"Venus", qv::VenusSeries, SE_VENUS, true, 10.0, 5.0, 5e-6},
    {"Mars", qv::MarsSeries, SE_MARS, true, 10.0, 5.0, 2e-5},
    {"Jupiter", qv::JupiterSeries, SE_JUPITER, true, 10.0, 5.0, 1.2e-4},
    {"Saturn", qv::SaturnSeries, SE_SATURN, true, 10.0, 5.0, 2e-4},
    {"Uranus", qv::UranusSeries, SE_URANUS, true, 10.0, 5.0, 4e-4},
    {"Neptune", qv::NeptuneSeries, SE_NEPTUNE, true, 25.0, 5.0, 1.2e-3},
    {"Pluto", qv::PlutoSeries, SE_PLUTO, true, 15.0, 5.0, 1e-3},
};

// Readable parameter in test listings and failure messages (instead of the struct's raw bytes).
void PrintTo(const Body& body, std::ostream* os)
{
    *os << body.name << (body.heliocentric ? " heliocentric" : " geocentric");
}

constexpr double kJd1900 = 2415020.5; // 1900 January 1, 0h TT
constexpr double kJd2100 = 2488069.5; // 2100 January 1, 0h TT
// The span is 73049 days, so the loop takes 7305 samples and ends at JD 2488060.5, nine days
// before kJd2100.
constexpr double kStepDays = 10.0;

class PlanetSeriesVsSwissEphemeris : public ::testing::TestWithParam<Body>
{
protected:
    // Runs once before the first case, because swe_calc needs the path to find its data files.
    static void SetUpTestSuite() { swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe")); }
};

TEST_P(PlanetSeriesVsSwissEphemeris, GeometricPlaceOfDate1900To2100)
{
    const Body& body = GetParam();
    // TRUEPOS leaves out light time, NONUT keeps the mean equinox, and without SEFLG_EQUATORIAL
    // the result is ecliptic.
    const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT | (body.heliocentric ? SEFLG_HELCTR : 0);
    double maxDl = 0, maxDb = 0, maxDr = 0;
    for (double jd = kJd1900; jd <= kJd2100; jd += kStepDays) {
        double L, B, R;
        // Julian centuries from J2000.0: kJd1900 gives -36524.5 / 36525, about -0.999986.
        body.fn((jd - 2451545.0) / 36525.0, L, B, R);
        double x[6];
        char err[AS_MAXCH] = "";
        const int rc = swe_calc(jd, body.sweBody, flags, x, err);
        ASSERT_GE(rc, 0) << err;
        // swe_calc returns the flags it really used. Without its data files it falls back to the
        // built-in Moshier ephemeris and still succeeds, so rc >= 0 alone would let the series be
        // measured against another reference.
        ASSERT_TRUE(rc & SEFLG_SWIEPH) << "ephemeris files not found: " << err;
        // Longitudes need the gap round the circle: 359.999 and 0.001 degrees lie 7.2 arcseconds
        // apart, though plain subtraction gives nearly 360 degrees.
        const double dl = testsupport::AngleGap(L, x[0]) * 3600.0;
        const double db = std::fabs(B - x[1]) * 3600.0;
        const double dr = std::fabs(R - x[2]);
        // EXPECT rather than ASSERT, so a date over the limit is reported and the maxima still
        // cover the whole span.
        EXPECT_LT(dl, body.maxLonArcsec) << "JD " << jd;
        EXPECT_LT(db, body.maxLatArcsec) << "JD " << jd;
        EXPECT_LT(dr, body.maxRadiusAU) << "JD " << jd;
        maxDl = std::max(maxDl, dl);
        maxDb = std::max(maxDb, db);
        maxDr = std::max(maxDr, dr);
    }
    std::printf("%-8s 1900-2100: max |dL| %5.2f\", max |dB| %4.2f\", max |dR| %.1e AU\n", body.name, maxDl,
                maxDb, maxDr);
}

INSTANTIATE_TEST_SUITE_P(Bodies, PlanetSeriesVsSwissEphemeris, ::testing::ValuesIn(kBodies),
                         [](const ::testing::TestParamInfo<Body>& info) {
                             // Googletest requires these suffixes to be unique and alphanumeric,
                             // so a name in kBodies can't contain spaces.
                             return std::string(info.param.name);
                         });

} // namespace
