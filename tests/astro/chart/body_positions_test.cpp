// The one-body wrappers of the own theories.
#include "astro/chart/body_positions.hpp"
#include "core/base/empty_value.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace qv;

const TChartOptions kOptions;

TEST(BodyPositions, APlanetUsesTheSunOfItsOwnMoment)
{
    const double right = PlanetSeriesDispatch(3, 1.5, kOptions).Lon; // Venus with its own Sun
    const SunPlace same = SunPosition(1.5, kOptions), other = SunPosition(1.0, kOptions);
    EXPECT_EQ(same.Frame.T, 1.5);
    EXPECT_EQ(PlanetSeriesDispatch(3, 1.5, kOptions, &same).Lon, right);
    EXPECT_EQ(PlanetSeriesDispatch(3, 1.5, kOptions, &other).Lon, right); // another moment is not used
    EXPECT_EQ(BodyLongitudeAt(3, 1.5, kOptions), right);
}

TEST(BodyPositions, WhatEachBodyFillsAndLeavesEmpty)
{
    BodyPlace sun = BodyPositionAt(0, 1.2, kOptions);
    EXPECT_EQ(sun.Dist, sun.Radius);
    EXPECT_NEAR(sun.Radius, 1.0, 0.02);
    BodyPlace moon = BodyPositionAt(1, 1.2, kOptions);
    EXPECT_EQ(moon.HelioLon, EmptyValue);
    EXPECT_EQ(moon.Radius, EmptyValue);
    EXPECT_NEAR(moon.Dist, 0.0026, 0.0002);
    EXPECT_EQ(LuminaryLongitudeAt(true, 1.2, kOptions), moon.Lon);
    EXPECT_EQ(LuminaryDistanceAt(false, 1.2, kOptions), sun.Radius);
    for (int bad : {-1, 10, 40}) {
        EXPECT_EQ(BodyLongitudeAt(bad, 1.2, kOptions), EmptyValue);
        EXPECT_EQ(BodyPositionAt(bad, 1.2, kOptions).Lon, EmptyValue);
    }
    EXPECT_EQ(PlanetSeriesDispatch(1, 1.2, kOptions).Lon, EmptyValue);
    // A planet's daily motion is the motion of its place over one day, within the rates' rounding.
    PlanetPlace today = PlanetSeriesDispatch(4, 1.2, kOptions);
    PlanetPlace tomorrow = PlanetSeriesDispatch(4, 1.2 + 1.0 / 36525, kOptions);
    EXPECT_NEAR(today.DailyLon, tomorrow.Lon - today.Lon, 0.01);
}

// A moment that is no number, the empty value, or one far beyond the accepted years gives empty
// places, not NaN.
TEST(BodyPositions, MomentsThatAreNoMomentGiveEmptyPlaces)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double T : {std::nan(""), inf, -inf, EmptyValue, 1e12, -500.0}) {
        for (int body = 0; body <= 9; ++body) {
            const BodyPlace b = BodyPositionAt(body, T, kOptions);
            for (double v : {b.Lon, b.Lat, b.Dec, b.HelioLon, b.Radius, b.Dist})
                EXPECT_EQ(v, EmptyValue) << "body " << body << " T " << T;
            EXPECT_EQ(BodyLongitudeAt(body, T, kOptions), EmptyValue);
        }
        EXPECT_EQ(LuminaryLongitudeAt(true, T, kOptions), EmptyValue);
        EXPECT_EQ(SunPosition(T, kOptions).Lon, EmptyValue);
        EXPECT_EQ(MoonPosition(T, kOptions).Node, EmptyValue);
        EXPECT_EQ(PlanetSeriesDispatch(5, T, kOptions).HelioLon, EmptyValue);
    }
}

} // namespace

namespace {

// The Sun and the Moon taken at two moments at once are, field by field and to the bit, those of each
// moment alone (the Moon without its node and apogee, and without the Suns, as well): over the
// accepted years, both node and aberration settings, and with a moment that is no moment.
TEST(BodyPositions, TheSunAndMoonAtTwoMomentsAreThoseOfEach)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double pairs[][2] = {{0.0, 1e-5}, {1.2345, 1.2346}, {-80.3, -80.29}, {79.9, 79.91},
                               {-1.0, 2.5}, {0.5, none},      {none, 0.5},     {1e12, 1.0}};
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; };
    for (int node = 0; node < 2; ++node) {
        TChartOptions o;
        o.Mean_Moon_Node = static_cast<std::uint8_t>(node);
        o.Use_V_Light = node == 0;
        for (const auto& t : pairs) {
            SunPlace suns[2];
            SunPositionPair(t, o, suns);
            MoonPlace both[2], bare[2];
            MoonPositionPair(suns, o, both);
            MoonPositionPair(suns, o, bare, false); // the searches' Moon, without node and apogee
            MoonPlace atMoments[2], mixed[2];
            MoonPositionPair(t, o, atMoments);                // without the Suns
            MoonPositionPair(t, o, mixed, nullptr, &suns[1]); // with the second moment's
            for (int k = 0; k < 2; ++k) {
                const SunPlace sun = SunPosition(t[k], o);
                const SunPlace& s = suns[k];
                EXPECT_TRUE(same(s.Lon, sun.Lon) && same(s.Lat, sun.Lat) && same(s.RA, sun.RA) &&
                            same(s.Dec, sun.Dec) && same(s.Radius, sun.Radius) &&
                            same(s.HelioLon, sun.HelioLon) && same(s.HelioLat, sun.HelioLat) &&
                            same(s.Frame.T, sun.Frame.T))
                    << t[k];
                const MoonPlace one = MoonPosition(t[k], o, &suns[k]);
                const double a[] = {both[k].Lon, both[k].Lat,  both[k].Dist,  both[k].RA,
                                    both[k].Dec, both[k].Node, both[k].Apogee};
                const double b[] = {one.Lon, one.Lat, one.Dist, one.RA, one.Dec, one.Node, one.Apogee};
                for (int f = 0; f < 7; ++f)
                    EXPECT_TRUE(same(a[f], b[f])) << t[k] << " field " << f;
                const double c[] = {bare[k].Lon, bare[k].Lat, bare[k].Dist, bare[k].RA, bare[k].Dec};
                for (int f = 0; f < 5; ++f)
                    EXPECT_TRUE(same(c[f], b[f])) << t[k] << " field " << f << " without the node";
                const MoonPlace alone = MoonPosition(t[k], o);
                const double d[] = {alone.Lon, alone.Lat,  alone.Dist,  alone.RA,
                                    alone.Dec, alone.Node, alone.Apogee};
                const double g[] = {atMoments[k].Lon, atMoments[k].Lat,  atMoments[k].Dist,  atMoments[k].RA,
                                    atMoments[k].Dec, atMoments[k].Node, atMoments[k].Apogee};
                const double h[] = {mixed[k].Lon, mixed[k].Lat,  mixed[k].Dist,  mixed[k].RA,
                                    mixed[k].Dec, mixed[k].Node, mixed[k].Apogee};
                for (int f = 0; f < 7; ++f) {
                    EXPECT_TRUE(same(d[f], g[f])) << t[k] << " field " << f << " without a Sun";
                    EXPECT_TRUE(same(k == 0 ? d[f] : b[f], h[f]))
                        << t[k] << " field " << f << " with one Sun";
                }
            }
        }
    }
}

} // namespace
