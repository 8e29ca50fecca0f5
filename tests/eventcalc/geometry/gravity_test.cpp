#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "core/base/empty_value.hpp"
#include "eventcalc/geometry/gravity.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

struct Place
{
    double t, lat, lon;
};
constexpr Place places[] = {{1.2, 40.7, -74.0}, {0.35, -33.9, 151.2}, {1.05, 0, 0}, {0.9, 89.5, 10}};

// The ecliptic longitude and latitude of the zenith of a place.
void ZenithOf(const Place& p, double& lon, double& lat)
{
    EquatorialToEcliptic(p.t, LocalSiderealTime(p.t, p.lon) * 15, p.lat, lon, lat);
}

TEST(GravityGradientRatio, OneForTheSunOverheadAtOneUnit)
{
    for (const Place& p : places) {
        double lon, lat;
        ZenithOf(p, lon, lat);
        EXPECT_NEAR(GravityGradientRatio(0, p.t, p.lat, p.lon, lon, lat, 1), 1, 1e-9) << p.lat;
        // The same place for the Moon: its mass in solar masses.
        EXPECT_NEAR(GravityGradientRatio(1, p.t, p.lat, p.lon, lon, lat, 1), 3.643097847536355e-08, 1e-16);
        // On the horizon the body pulls across the vertical only.
        EXPECT_NEAR(GravityGradientRatio(0, p.t, p.lat, p.lon, lon + 90, 0, 1), 0, 1e-9) << p.lat;
    }
    // At half the distance the gradient is about eight times (the cube of the distances from the
    // observers).
    double lon, lat;
    ZenithOf(places[0], lon, lat);
    const long double R = EarthRadiusAU, h = GradientHeightAU;
    auto gap = [&](long double dist) {
        return 1 / ((dist - R - h) * (dist - R - h)) - 1 / ((dist - R) * (dist - R));
    };
    EXPECT_NEAR(GravityGradientRatio(0, places[0].t, places[0].lat, places[0].lon, lon, lat, 0.5),
                double(gap(0.5) / gap(1)), 1e-8);
    EXPECT_NEAR(double(gap(0.5) / gap(1)), 8, 2e-3);
}

TEST(GravityGradientRatio, NoNumberWithoutAMassOrADistance)
{
    const Place& p = places[0];
    EXPECT_EQ(GravityGradientRatio(11, p.t, p.lat, p.lon, 10, 0, 1), EmptyValue);
    EXPECT_EQ(GravityGradientRatio(0, p.t, p.lat, p.lon, 10, 0, 0), EmptyValue);
    EXPECT_EQ(HorizontalPull(0, p.t, p.lat, p.lon, 10, 0, std::nan("")), EmptyValue);
}

TEST(HorizontalPull, ZeroInTheZenithAndFullOnTheHorizon)
{
    for (const Place& p : places) {
        double lon, lat;
        ZenithOf(p, lon, lat);
        for (double dist : {1.0, 0.00257, 30.0}) {
            // 90 degrees from the zenith: 1 / |B - O|^2 = 1 / (dist^2 + R^2).
            const double horizon = HorizontalPull(0, p.t, p.lat, p.lon, lon + 90, 0, dist);
            const double r2 = dist * dist + EarthRadiusAU * EarthRadiusAU;
            EXPECT_NEAR(horizon * r2, 1, 1e-9) << p.lat << " " << dist;
            const double zenith = HorizontalPull(0, p.t, p.lat, p.lon, lon, lat, dist);
            ASSERT_FALSE(std::isnan(zenith));
            EXPECT_LT(zenith, 1e-15 * horizon) << p.lat << " " << dist;
            // 30 degrees from the zenith along its meridian of longitude.
            if (std::fabs(lat) < 50) {
                const double d = dist - EarthRadiusAU * std::cos(30 * 3.14159265358979323846 / 180);
                const double s = EarthRadiusAU * 0.5;
                EXPECT_NEAR(HorizontalPull(0, p.t, p.lat, p.lon, lon, lat + 30, dist) * (d * d + s * s), 0.5,
                            1e-9);
            }
        }
    }
}

} // namespace
