// Mundane house positions of bodies, against worked values and against the Swiss Ephemeris's
// swe_house_pos in the topocentric system (whose house circles are the same: pole tangent in
// proportion to the distance from the meridian).
#include "astro/basics/house_positions.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/time/date_time_place.hpp"
#include "support/angles.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <swephexp.h>
#include <vector>

namespace {

struct PositionCase
{
    double phi, delta, alpha, ramc, expected;
};

TEST(BodyHousePosition, WorkedValues)
{
    const PositionCase cases[] = {
        // On the equator of the sky the position moves with the hour angle.
        {40, 0, 0, 0, 270},
        {40, 0, 0, 315, 315},
        {40, 0, 0, 45, 225},
        {40, 0, 0, 180, 90},
        // Declination 20 at latitude 40: H = -45, 30, -135.
        {40, 20, 0, -45, 307.6581},
        {40, 20, 0, 30, 244.8883},
        {40, 20, 0, -135, 34.0566},
        // At the equator of the Earth, delta 0: 270 - H.
        {0, 0, 40, 100, 210},
        {0, 0, 300, 100, 110},
        // A circumpolar body at both culminations lies on the upper half of the meridian circle.
        {70, 40, 0, 0, 270},
        {70, 40, 0, 180, 270},
    };
    for (const auto& c : cases) {
        const auto r = qv::BodyHousePosition(c.phi, c.delta, c.alpha, c.ramc);
        EXPECT_NEAR(r[0], c.expected, 5e-5)
            << "phi " << c.phi << " delta " << c.delta << " H " << c.ramc - c.alpha;
    }
}

TEST(BodyHousePosition, NoPositionOnTheHorizonOrAtAPole)
{
    // Exactly on the horizon (delta 0, H = +-90 at latitude 40) no root lies inside the pieces.
    for (double h : {90.0, -90.0}) {
        const auto r = qv::BodyHousePosition(40, 0, 0, h);
        EXPECT_TRUE(qv::IsEmptyValue(r[0])) << h << " gave " << r[0];
    }
    // At the poles of the Earth and of the sky the house circles degenerate: an angle or the empty
    // value, never a crash, a hang or a value that is not a number.
    const double degenerate[][2] = {{90, 10}, {-90, 10}, {40, 90}, {40, -90}, {90, 90}};
    for (const auto& d : degenerate) {
        const double a = qv::BodyHousePosition(d[0], d[1], 0, 33)[0];
        EXPECT_TRUE(qv::IsEmptyValue(a) || (a >= 0 && a < 360)) << d[0] << " " << d[1] << " gave " << a;
    }
}

TEST(BodyHousePosition, AgreesWithSwissEphemerisTopocentricHousePosition)
{
    const double eps = 23.44;
    for (double phi : {-50.0, -30.0, -5.0, 0.0, 20.0, 40.0, 52.0}) {
        for (double delta : {-35.0, -20.0, -3.0, 0.0, 8.0, 23.0, 35.0}) {
            if (std::fabs(phi) + std::fabs(delta) >= 88) continue; // circumpolar: the program's own rule
            for (double h = -175; h < 180; h += 12.5) {
                const double ramc = 100, alpha = ramc - h;
                const double ours = qv::BodyHousePosition(phi, delta, alpha, ramc)[0];
                double equatorial[3] = {std::fmod(alpha + 360, 360), delta, 1};
                double ecliptic[3];
                swe_cotrans(equatorial, ecliptic, eps);
                char error[AS_MAXCH] = "";
                const double house = swe_house_pos(ramc, phi, eps, 'T', ecliptic, error);
                ASSERT_LT(testsupport::AngleGap(ours, (house - 1) * 30), 1e-4)
                    << "phi " << phi << " delta " << delta << " H " << h;
            }
        }
    }
}

// The position alone stops at the first root: it is the first of all the roots, to the bit, over
// random bodies and places (circumpolar ones and those with three monotonic pieces among them).
TEST(BodyHousePosition, ThePositionAloneIsTheFirstRoot)
{
    std::uint64_t state = 12345;
    auto uniform = [&](double lo, double hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    int several = 0;
    for (int k = 0; k < 50000; ++k) {
        const double phi = uniform(-89, 89), delta = uniform(-80, 80), alpha = uniform(0, 360),
                     ramc = uniform(0, 360);
        const std::array<double, 4> all = qv::BodyHousePosition(phi, delta, alpha, ramc);
        const double first = qv::BodyMundanePosition(phi, delta, alpha, ramc);
        ASSERT_EQ(std::memcmp(&all[0], &first, sizeof first), 0)
            << phi << " " << delta << " " << alpha << " " << ramc;
        several += !qv::IsEmptyValue(all[1]) ? 1 : 0;
    }
    EXPECT_GT(several, 0);
}

// The converged search finds the same root as the exact one to within 1e-6 degree (the exact one
// stops at |f| < 1e-10, a little short of a root where the slope is flat), over random bodies and places, the
// circumpolar ones and those with several roots among them, with the same empty positions.
TEST(BodyHousePosition, ConvergedSearchFindsTheExactRoot)
{
    std::uint64_t state = 98765;
    auto uniform = [&](double lo, double hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int k = 0; k < 50000; ++k) {
        const double phi = uniform(-89, 89), delta = uniform(-80, 80), alpha = uniform(0, 360),
                     ramc = uniform(0, 360);
        const double s = qv::SinDeg(phi), c = qv::CosDeg(phi);
        const double exact = qv::BodyMundanePosition(phi, s, c, delta, alpha, ramc);
        const double converged =
            qv::BodyMundanePosition(phi, s, c, delta, alpha, ramc, qv::RootSearch::Converged);
        ASSERT_EQ(qv::IsEmptyValue(exact), qv::IsEmptyValue(converged)) << phi << " " << delta;
        if (!qv::IsEmptyValue(exact))
            ASSERT_LT(testsupport::AngleGap(converged, exact), 1e-6)
                << phi << " " << delta << " " << alpha << " " << ramc;
    }
}

TEST(BodyHousePositions, FromTheChartMomentAndPlace)
{
    qv::DateTimePlaceRecord block;
    block.year = 2024;
    block.month = 3;
    block.day = 15;
    block.time = 14.3;       // 14:30 local
    block.zone = -5;         // New York
    block.latitude = 40.43;  // 40 43' N
    block.longitude = -74.0; // 74 W
    std::vector<double> ra(15), dec(40, 0.0);
    for (int i = 0; i < 15; ++i) {
        ra[i] = 24.0 * i;
        dec[i] = -20.0 + 3.0 * i;
    }
    ra[3] = qv::EmptyValue;
    dec[7] = qv::EmptyValue;

    const auto out = qv::BodyHousePositions(block, ra, dec);
    const double t = qv::LocalDateTimeToJC(block);
    const double ramc = 15 * qv::LocalSiderealTime(t, qv::PlaceLongitude(block));
    EXPECT_NEAR(qv::PlaceLatitude(block), 40 + 43 / 60.0, 1e-9);
    for (int i = 0; i < 15; ++i) {
        if (i == 3 || i == 7) {
            EXPECT_TRUE(qv::IsEmptyValue(out[i])) << i;
            continue;
        }
        const double expected = qv::BodyHousePosition(qv::PlaceLatitude(block), dec[i], ra[i], ramc)[0];
        EXPECT_DOUBLE_EQ(out[i], expected) << i;
        EXPECT_GE(out[i], 0);
        EXPECT_LT(out[i], 360);
    }

    // Short arrays leave the bodies they do not reach empty.
    const std::vector<double> fewRa(ra.begin(), ra.begin() + 5);
    const auto few = qv::BodyHousePositions(block, fewRa, dec);
    for (int i = 5; i < 15; ++i)
        EXPECT_TRUE(qv::IsEmptyValue(few[i]));
    EXPECT_EQ(few[0], out[0]);
}

} // namespace
