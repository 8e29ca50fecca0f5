// The Moon's series against the Swiss Ephemeris (DE-based files of the Debian data package),
// geocentric and geometric, on dynamical time, every 10 days over 1900-2100.
#include "astro/series/moon_series.hpp"
#include "swe_reference.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using qv_test::kArcsec;

constexpr double kJd1900 = 2415020.5;
constexpr double kJd2100 = 2488069.5;
constexpr double kStep = 10.0;

// Mean equinox and ecliptic of date: SEFLG_TRUEPOS | SEFLG_NONUT.
TEST(MoonVsSwissEphemeris, EclipticPlaceOfDate1900To2100)
{
    qv_test::OpenSwissEphemeris();
    double maxDl = 0, maxDb = 0, maxDrKm = 0;
    for (double jd = kJd1900; jd <= kJd2100; jd += kStep) {
        double lambda, beta, r;
        qv::MoonSeries(qv_test::SeriesTimeOfJulianDay(jd), lambda, beta, r);
        double lon, lat, dist;
        std::string err;
        ASSERT_TRUE(qv_test::SwePlace(jd, SE_MOON, SEFLG_TRUEPOS | SEFLG_NONUT, lon, lat, dist, err)) << err;
        double dl = testsupport::AngleGap(lambda, lon) / kArcsec;
        double db = std::fabs(beta - lat) / kArcsec;
        double drKm = std::fabs(r * qv::kAUPerEarthRadius - dist) * 149597870.7;
        EXPECT_LT(dl, 10.0) << "JD " << jd;
        EXPECT_LT(db, 5.0) << "JD " << jd;
        EXPECT_LT(drKm, 40.0) << "JD " << jd; // mostly a constant offset of the Earth radius used
        maxDl = std::max(maxDl, dl);
        maxDb = std::max(maxDb, db);
        maxDrKm = std::max(maxDrKm, drKm);
    }
    RecordProperty("max_dlon_arcsec", std::to_string(maxDl));
    RecordProperty("max_dlat_arcsec", std::to_string(maxDb));
    std::printf("Moon 1900-2100: max |dL| %.2f\", max |dB| %.2f\", max |dR| %.1f km\n", maxDl, maxDb,
                maxDrKm);
}

// True equator and equinox of date: SEFLG_EQUATORIAL | SEFLG_TRUEPOS (nutation applied). The series
// keeps only the main nutation terms, which adds well under an arcsecond.
TEST(MoonVsSwissEphemeris, EquatorialPlaceOfDate1900To2100)
{
    qv_test::OpenSwissEphemeris();
    double maxDa = 0, maxDd = 0;
    for (double jd = kJd1900 + 3.3; jd <= kJd2100; jd += kStep) {
        double ra, dec, r;
        qv::MoonEquatorial(qv_test::SeriesTimeOfJulianDay(jd), ra, dec, r);
        double sra, sdec, dist;
        std::string err;
        ASSERT_TRUE(qv_test::SwePlace(jd, SE_MOON, SEFLG_EQUATORIAL | SEFLG_TRUEPOS, sra, sdec, dist, err))
            << err;
        double da = testsupport::AngleGap(ra, sra) * std::cos(dec * M_PI / 180) / kArcsec;
        double dd = std::fabs(dec - sdec) / kArcsec;
        EXPECT_LT(da, 10.0) << "JD " << jd;
        EXPECT_LT(dd, 10.0) << "JD " << jd;
        maxDa = std::max(maxDa, da);
        maxDd = std::max(maxDd, dd);
    }
    std::printf("Moon equatorial 1900-2100: max |dRA cos dec| %.2f\", max |dDec| %.2f\"\n", maxDa, maxDd);
}

// 1900.0 (T = -1) and 2000.0 (T = 0), the two epochs of the series' time arguments.
TEST(MoonVsSwissEphemeris, AtTheTwoEpochs)
{
    qv_test::OpenSwissEphemeris();
    for (double t : {-1.0, 0.0}) {
        double lambda, beta, r;
        qv::MoonSeries(t, lambda, beta, r);
        double lon, lat, dist;
        std::string err;
        ASSERT_TRUE(qv_test::SwePlace(qv_test::JulianDayOfSeriesTime(t), SE_MOON, SEFLG_TRUEPOS | SEFLG_NONUT,
                                      lon, lat, dist, err))
            << err;
        EXPECT_LT(testsupport::AngleGap(lambda, lon), 10 * kArcsec) << t;
        EXPECT_LT(std::fabs(beta - lat), 5 * kArcsec) << t;
    }
}

} // namespace
