// Geocentric places made by the reduction from the series (a planet's heliocentric series place plus
// the Sun's series place) against the library's geocentric places for the matching flags, every
// 10 days over 1900-2100, on dynamical time:
//   mode 0 (geometric)               SEFLG_TRUEPOS | SEFLG_NONUT
//   mode 1 (light time)              SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT
//   mode 2 (light time, aberration)  SEFLG_NOGDEFL | SEFLG_NONUT
// Tolerances: those of the heliocentric series (10" in longitude, 25" for Neptune, 15" for Pluto;
// 5" in latitude), plus what the light-time and aberration terms add with their mean rates (up to
// 1" and 2", see the reduction test with exact inputs), plus the Earth's own place: it comes from
// the Sun's series, good to 3" seen from 1 AU, which a planet nearer than 1 AU magnifies by 1/delta.
#include "astro/series/jupiter_series.hpp"
#include "astro/series/mars_series.hpp"
#include "astro/series/mercury_series.hpp"
#include "astro/series/neptune_series.hpp"
#include "astro/series/pluto_series.hpp"
#include "astro/series/reduction.hpp"
#include "astro/series/saturn_series.hpp"
#include "astro/series/sun_series.hpp"
#include "astro/series/uranus_series.hpp"
#include "astro/series/venus_series.hpp"
#include "swe_reference.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using qv_test::kArcsec;

struct Planet
{
    const char* name;
    void (*series)(double, double&, double&, double&);
    int swe, code;
    double tolLon; // arcseconds, of the series
};

const Planet kPlanets[] = {
    {"Mercury", qv::MercurySeries, SE_MERCURY, qv::kReduceMercury, 10},
    {"Venus", qv::VenusSeries, SE_VENUS, qv::kReduceVenus, 10},
    {"Mars", qv::MarsSeries, SE_MARS, qv::kReduceMars, 10},
    {"Jupiter", qv::JupiterSeries, SE_JUPITER, qv::kReduceJupiter, 10},
    {"Saturn", qv::SaturnSeries, SE_SATURN, qv::kReduceSaturn, 10},
    {"Uranus", qv::UranusSeries, SE_URANUS, qv::kReduceUranus, 10},
    {"Neptune", qv::NeptuneSeries, SE_NEPTUNE, qv::kReduceNeptune, 25},
    {"Pluto", qv::PlutoSeries, SE_PLUTO, qv::kReducePluto, 15},
};

TEST(ReductionVsSwissEphemeris, GeocentricPlanetsFromTheSeries1900To2100)
{
    qv_test::OpenSwissEphemeris();
    const int flags[3] = {SEFLG_TRUEPOS | SEFLG_NONUT, SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT,
                          SEFLG_NOGDEFL | SEFLG_NONUT};
    for (const Planet& p : kPlanets) {
        double worstL[3] = {0, 0, 0}, worstB[3] = {0, 0, 0};
        for (double jd = 2415020.5; jd <= 2488069.5; jd += 10.0) {
            const double t = qv_test::SeriesTimeOfJulianDay(jd);
            double ls, bs, rs, lp, bp, rp;
            qv::SunSeries(t, ls, bs, rs);
            p.series(t, lp, bp, rp);
            for (int mode = 0; mode < 3; ++mode) {
                qv::GeocentricPlace g = qv::GeocentricReduction(t, lp, bp, rp, ls, bs, rs, p.code, mode);
                double r, b, l;
                qv::CartesianToPolar(g.x, g.y, g.z, r, b, l);
                double gl, gb, gr;
                std::string err;
                ASSERT_TRUE(qv_test::SwePlace(jd, p.swe, flags[mode], gl, gb, gr, err)) << err;
                double dl = testsupport::AngleGap(l, gl) / kArcsec, db = std::fabs(b - gb) / kArcsec;
                const double modeAllowance[3] = {0, 1, 2};
                double earthAllowance = 3.0 * std::max(0.0, 1.0 / g.delta0 - 1.0);
                EXPECT_LT(dl, p.tolLon + modeAllowance[mode] + earthAllowance)
                    << p.name << " mode " << mode << " JD " << jd << " delta " << g.delta0;
                EXPECT_LT(db, 5.0 + modeAllowance[mode] + earthAllowance)
                    << p.name << " mode " << mode << " JD " << jd << " delta " << g.delta0;
                if (mode == 0) {
                    EXPECT_NEAR(g.delta0, gr, 1e-3) << p.name << " JD " << jd; // radius errors up to 7e-4 AU
                }
                worstL[mode] = std::max(worstL[mode], dl);
                worstB[mode] = std::max(worstB[mode], db);
            }
        }
        std::printf("%-8s worst dL %.2f %.2f %.2f  dB %.2f %.2f %.2f\n", p.name, worstL[0], worstL[1],
                    worstL[2], worstB[0], worstB[1], worstB[2]);
    }
}

// The Sun passed alone (code 0): geometric and with the annual aberration.
TEST(ReductionVsSwissEphemeris, SunFromItsSeries1900To2100)
{
    qv_test::OpenSwissEphemeris();
    double worst[2] = {0, 0};
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 10.0) {
        const double t = qv_test::SeriesTimeOfJulianDay(jd);
        double ls, bs, rs;
        qv::SunSeries(t, ls, bs, rs);
        struct
        {
            int mode, flags;
            double tol;
        } cases[] = {{qv::kGeometric, SEFLG_TRUEPOS | SEFLG_NONUT, 10},
                     {qv::kLightTimeAndAberration, SEFLG_NOGDEFL | SEFLG_NONUT, 12}};
        for (int k = 0; k < 2; ++k) {
            qv::GeocentricPlace g =
                qv::GeocentricReduction(t, 0, 0, 0, ls, bs, rs, qv::kReduceSun, cases[k].mode);
            double r, b, l, gl, gb, gr;
            qv::CartesianToPolar(g.x, g.y, g.z, r, b, l);
            std::string err;
            ASSERT_TRUE(qv_test::SwePlace(jd, SE_SUN, cases[k].flags, gl, gb, gr, err)) << err;
            double dl = testsupport::AngleGap(l, gl) / kArcsec;
            EXPECT_LT(dl, cases[k].tol) << "JD " << jd;
            EXPECT_LT(std::fabs(b - gb) / kArcsec, 5.0) << "JD " << jd;
            worst[k] = std::max(worst[k], dl);
        }
    }
    std::printf("Sun     worst dL %.2f geometric, %.2f with aberration\n", worst[0], worst[1]);
}

} // namespace
