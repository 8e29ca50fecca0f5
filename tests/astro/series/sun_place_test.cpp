#include "astro/series/sun_place.hpp"
#include "astro/series/sun_series.hpp"
#include "core/time/julian_time.hpp"
#include "swe_reference.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using qv_test::kArcsec;

// The longitude is the Sun's true geometric longitude of date (nutation applied, no
// aberration). The program's T is universal time and the program has its own Delta T, so the
// library is asked at the same dynamical moment, T plus the program's Delta T.
TEST(SunPlaceForPlanets, GivesTheSunsLongitudeOfDateAndItsDistance)
{
    qv_test::OpenSwissEphemeris();
    double worst = 0;
    for (double jd = 2415020.5 + 0.37; jd < 2488069.5; jd += 73.1) {
        double t = (jd - 2415020.0) / 36525.0;
        const qv::SunForPlanets sun = qv::SunPlaceForPlanets(t);
        double x[6];
        char err[AS_MAXCH];
        double jdTT = jd + qv::DeltaT(t) * 36525.0;
        ASSERT_GE(swe_calc(jdTT, SE_SUN, SEFLG_SWIEPH | SEFLG_TRUEPOS, x, err), 0) << err;
        double d = testsupport::AngleGap(sun.Longitude, x[0]) / kArcsec;
        EXPECT_LT(d, 5.0) << "JD " << jd;
        EXPECT_GE(sun.Longitude, 0);
        EXPECT_LT(sun.Longitude, 360);
        EXPECT_NEAR(sun.Distance, x[2], 1e-5);
        worst = std::max(worst, d);
    }
    std::printf("Sun place for planets 1900-2100: worst %.2f\"\n", worst);
}

// The distance is the radius of the Sun's series at T after Delta T, unchanged.
TEST(SunPlaceForPlanets, DistanceIsTheSeriesRadius)
{
    const double t = 1.2;
    const qv::SunForPlanets sun = qv::SunPlaceForPlanets(t);
    double l, b, r;
    qv::SunSeries(qv::ApplyDeltaT(t) - 1, l, b, r);
    EXPECT_DOUBLE_EQ(sun.Distance, r);
    // Nutation in longitude is under 18": the longitude stays next to the mean one.
    EXPECT_LT(testsupport::AngleGap(sun.Longitude, l), 20 * kArcsec);
}

} // namespace
