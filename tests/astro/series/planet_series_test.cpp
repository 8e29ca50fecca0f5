// The Sun and planet series at the moments their descriptions quote, and their general properties.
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
#include <gtest/gtest.h>
#include <string>

namespace {

using SeriesFn = void (*)(double, double&, double&, double&);

struct Body
{
    const char* name;
    SeriesFn fn;
};

const Body kBodies[] = {
    {"Sun", qv::SunSeries},       {"Mercury", qv::MercurySeries}, {"Venus", qv::VenusSeries},
    {"Mars", qv::MarsSeries},     {"Jupiter", qv::JupiterSeries}, {"Saturn", qv::SaturnSeries},
    {"Uranus", qv::UranusSeries}, {"Neptune", qv::NeptuneSeries}, {"Pluto", qv::PlutoSeries},
};

// A quoted value and the number of decimals it is quoted with.
struct Quoted
{
    double value;
    int decimals;
};

void ExpectQuoted(double got, Quoted q, const char* what)
{
    EXPECT_LE(std::fabs(got - q.value), 0.5 * std::pow(10.0, -q.decimals) + 1e-12)
        << what << ": got " << std::to_string(got) << ", quoted " << q.value;
}

struct Case
{
    const char* body;
    SeriesFn fn;
    double T;
    Quoted L, B, R;
};

// L, B in degrees, R in AU, to the digits the descriptions give; B = -1 decimals means not quoted.
const Case kQuotedCases[] = {
    {"Sun", qv::SunSeries, 0.0, {280.377, 3}, {0.0, -1}, {0.98333, 5}},
    {"Mercury", qv::MercurySeries, 0.0, {253.78299, 5}, {-3.02249, 5}, {0.466472, 6}},
    {"Mercury", qv::MercurySeries, -1.0, {199.68264, 5}, {3.24234, 5}, {0.418344, 6}},
    {"Venus", qv::VenusSeries, 0.0, {182.603028, 6}, {3.264601, 6}, {0.7202117, 7}},
    {"Venus", qv::VenusSeries, -1.0, {342.340103, 6}, {-3.387663, 6}, {0.7274725, 7}},
    {"Mars", qv::MarsSeries, 0.0, {359.44746, 5}, {-1.41958, 5}, {1.391204, 6}},
    {"Mars", qv::MarsSeries, -1.0, {286.14653, 5}, {-1.55825, 5}, {1.421873, 6}},
    {"Jupiter", qv::JupiterSeries, 0.0, {36.29483, 5}, {-1.17469, 5}, {4.965397, 6}},
    {"Jupiter", qv::JupiterSeries, -1.0, {234.49775, 5}, {0.92495, 5}, {5.385029, 6}},
    {"Saturn", qv::SaturnSeries, 0.0, {45.721534, 6}, {-2.303235, 6}, {9.1838338, 7}},
    {"Saturn", qv::SaturnSeries, -1.0, {266.498951, 6}, {1.104341, 6}, {10.0668522, 7}},
    {"Uranus", qv::UranusSeries, 0.0, {316.416993, 6}, {-0.684772, 6}, {19.9240656, 7}},
    {"Uranus", qv::UranusSeries, -1.0, {248.650345, 6}, {0.066319, 6}, {18.9928600, 7}},
    {"Neptune", qv::NeptuneSeries, 0.0, {303.93296, 5}, {0.24171, 5}, {30.120278, 6}},
    {"Neptune", qv::NeptuneSeries, -1.0, {85.69302, 5}, {-1.25820, 5}, {29.870802, 6}},
    {"Pluto", qv::PlutoSeries, 0.0, {250.545487, 6}, {11.161380, 6}, {30.2235143, 7}},
    {"Pluto", qv::PlutoSeries, -1.0, {75.753088, 6}, {-9.591300, 6}, {46.9605374, 7}},
    // Pluto's own result, referred to 1950.0, before the precession step.
    {"Pluto 1950", qv::PlutoSeries1950, 0.0, {249.846753, 6}, {11.167702, 6}, {0.0, -1}},
};

TEST(PlanetSeries, QuotedPlacesAreReproduced)
{
    for (const Case& c : kQuotedCases) {
        SCOPED_TRACE(std::string(c.body) + " at T = " + std::to_string(c.T));
        double L, B, R;
        c.fn(c.T, L, B, R);
        ExpectQuoted(L, c.L, "L");
        if (c.B.decimals >= 0) ExpectQuoted(B, c.B, "B");
        if (c.R.decimals >= 0) ExpectQuoted(R, c.R, "R");
    }
}

TEST(PlanetSeries, LongitudeStaysInZeroTo360FarFromJ2000)
{
    for (const Body& body : kBodies) {
        for (double T : {-60.0, -20.25, -3.0, 0.0, 4.4, 25.0, 80.0}) {
            double L, B, R;
            body.fn(T, L, B, R);
            EXPECT_GE(L, 0.0) << body.name << " " << T;
            EXPECT_LT(L, 360.0) << body.name << " " << T;
            EXPECT_TRUE(std::isfinite(B) && std::isfinite(R)) << body.name << " " << T;
        }
    }
}

// A time that is no number gives no number, never a plausible longitude such as 0.
TEST(PlanetSeries, NonNumberTimeGivesNonNumberPlace)
{
    for (const Body& body : kBodies) {
        double L, B, R;
        body.fn(std::nan(""), L, B, R);
        EXPECT_TRUE(std::isnan(L)) << body.name;
    }
}

// Over one Julian year the Sun comes round once, a little more than a tropical year.
TEST(SunSeries, AdvancesAboutOneTurnAYearWithinItsDistanceRange)
{
    for (double T = -1.0; T < 1.0; T += 0.0731) {
        double L0, B0, R0, L1, B1, R1;
        qv::SunSeries(T, L0, B0, R0);
        qv::SunSeries(T + 0.01, L1, B1, R1);
        double d = testsupport::SignedAngleGap(L1, L0);
        EXPECT_NEAR(d, 0.0078, 0.02) << T;
    }
    // The year from J2000.0: the distance stays between perihelion and aphelion.
    for (double T = 0.0; T <= 0.01; T += 0.00001) {
        double L, B, R;
        qv::SunSeries(T, L, B, R);
        EXPECT_GT(R, 0.98328) << T;
        EXPECT_LT(R, 1.01675) << T;
    }
}

// The latitude, from the Earth's motion about the barycentre and the planets, stays below about
// 1.2 arcseconds over 1900-2100 (not below one arcsecond at every moment).
TEST(SunSeries, LatitudeStaysSmall1900To2100)
{
    double maxB = 0.0;
    for (double T = -1.0; T <= 1.0; T += 0.00005) {
        double L, B, R;
        qv::SunSeries(T, L, B, R);
        maxB = std::max(maxB, std::fabs(B) * 3600.0);
    }
    EXPECT_LT(maxB, 1.2);
    EXPECT_GT(maxB, 0.5);
}

TEST(PlutoSeries, PrecessionFrom1950IsTheIdentityAt1950)
{
    double L50, B50, R50, L, B, R;
    qv::PlutoSeries1950(-0.5, L50, B50, R50);
    qv::PlutoSeries(-0.5, L, B, R);
    EXPECT_NEAR(L, L50, 1e-6);
    EXPECT_NEAR(B, B50, 1e-6);
    EXPECT_EQ(R, R50);
    ExpectQuoted(L, {136.835833, 6}, "L");
    ExpectQuoted(B, {8.026240, 6}, "B");
}

// The longitude is continuous where the point (x, y) of the rotation crosses x = 0, i.e. 90 degrees
// either side of the node longitude 3.044 rad (174.41 degrees).
TEST(PlutoSeries, PrecessionIsContinuousAcrossTheHalfTurnBranch)
{
    const double node = 3.044 * 57.2957795;
    for (double T : {-1.0, 0.0, 0.8}) {
        for (double beta : {-15.0, 0.0, 12.0}) {
            for (double edge : {node + 90.0, node - 90.0}) {
                double La = edge - 1e-7, Ba = beta, Lb = edge + 1e-7, Bb = beta;
                qv::PrecessEcliptic1950ToDate(La, Ba, T);
                qv::PrecessEcliptic1950ToDate(Lb, Bb, T);
                EXPECT_NEAR(La, Lb, 1e-5) << T << " " << beta << " " << edge;
                EXPECT_NEAR(Ba, Bb, 1e-5);
                // Precession moves longitudes forward by about 50.3 arcseconds a year.
                double L = edge, B = beta;
                qv::PrecessEcliptic1950ToDate(L, B, T);
                EXPECT_NEAR(L - edge, 50.3 * 100.0 * (T + 0.5) / 3600.0, 0.02 + 0.01 * std::fabs(beta));
            }
        }
    }
}

} // namespace
