// House cusps in the thirteen systems, checked against published values and against the Swiss
// Ephemeris (swe_houses_armc of Debian's libswe) for every system the library also has.
#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/houses.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/time/julian_time.hpp"
#include "support/angles.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <swephexp.h>

namespace {

using qv::HouseCuspArray;

double Norm(double a)
{
    double r = std::fmod(a, 360.0);
    return r < 0 ? r + 360 : r;
}

struct SweSystem
{
    int system;
    char letter;
};
// The program's systems that the Swiss Ephemeris also has, with its letter.
const SweSystem kSweSystems[] = {{qv::HouseTopocentric, 'T'},   {qv::HousePlacidus, 'P'},
                                 {qv::HouseRegiomontanus, 'R'}, {qv::HouseCampanus, 'C'},
                                 {qv::HouseKoch, 'K'},          {qv::HouseEqualAsc, 'E'},
                                 {qv::HouseEqualMc, 'D'},       {qv::HouseMorinus, 'M'},
                                 {qv::HouseWholeSign, 'W'},     {qv::HousePorphyry, 'O'}};

HouseCuspArray Ours(int system, double ramc, double eps, double phi)
{
    return qv::HouseCuspsOfSystem(system, ramc, eps, phi, 0.0, 0.0, 0.0);
}

HouseCuspArray Swiss(char letter, double ramc, double eps, double phi)
{
    double cusps[13] = {};
    double ascmc[10] = {};
    swe_houses_armc(Norm(ramc), phi, eps, letter, cusps, ascmc);
    HouseCuspArray out;
    for (int n = 1; n <= 12; ++n)
        out[n - 1] = cusps[n];
    return out;
}

// ---------------------------------------------------------------------------------------------------
// RAMC 100, obliquity 23.44, latitude 40: the textbook case.

struct QuadrantCase
{
    int system;
    double c11, c12, c2, c3;
};

TEST(HouseCusps, QuadrantSystemsAtRamc100Latitude40)
{
    const QuadrantCase cases[] = {
        {qv::HouseTopocentric, 132.462, 162.499, 214.785, 245.661},
        {qv::HousePlacidus, 132.507, 162.502, 214.762, 245.568},
        {qv::HouseRegiomontanus, 134.646, 163.454, 212.945, 242.909},
        {qv::HouseCampanus, 127.888, 157.272, 219.344, 249.927},
        {qv::HouseKoch, 129.315, 158.480, 217.314, 246.630},
        {qv::HousePorphyry, 128.789, 158.389, 218.389, 248.789},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qv::HouseSystemNames[c.system]);
        const HouseCuspArray h = Ours(c.system, 100, 23.44, 40);
        EXPECT_NEAR(Norm(h[0]), 187.989, 0.0015);
        EXPECT_NEAR(Norm(h[9]), 99.189, 0.0015);
        EXPECT_NEAR(Norm(h[10]), c.c11, 0.0015);
        EXPECT_NEAR(Norm(h[11]), c.c12, 0.0015);
        EXPECT_NEAR(Norm(h[1]), c.c2, 0.0015);
        EXPECT_NEAR(Norm(h[2]), c.c3, 0.0015);
    }
}

TEST(HouseCusps, EverySharedSystemAgreesWithSwissEphemerisAtRamc100Latitude40)
{
    for (const auto& s : kSweSystems) {
        SCOPED_TRACE(qv::HouseSystemNames[s.system]);
        const HouseCuspArray ours = Ours(s.system, 100, 23.44, 40);
        const HouseCuspArray swiss = Swiss(s.letter, 100, 23.44, 40);
        for (int n = 0; n < 12; ++n)
            EXPECT_LT(testsupport::AngleGap(ours[n], swiss[n]), 0.001) << "cusp " << n + 1;
    }
}

TEST(HouseCusps, SweepOfLatitudesAndSiderealTimesAgreesWithSwissEphemeris)
{
    const double ramcs[] = {0, 17.3, 45, 90, 133.7, 180, 222.2, 270, 301, 359.5};
    for (const auto& s : kSweSystems) {
        for (double phi = -66; phi <= 66; phi += 6) {
            for (double ramc : ramcs) {
                const HouseCuspArray ours = Ours(s.system, ramc, 23.44, phi);
                const HouseCuspArray swiss = Swiss(s.letter, ramc, 23.44, phi);
                // An Ascendant on a sign boundary (RAMC 90 at -66) may fall on either side of it by rounding.
                const double ascInSign =
                    std::fmod(Norm(Ours(qv::HouseEqualAsc, ramc, 23.44, phi)[0]) + 1e-9, 30.0);
                if (s.system == qv::HouseWholeSign && ascInSign < 2e-9) continue;
                for (int n = 0; n < 12; ++n) {
                    ASSERT_LT(testsupport::AngleGap(ours[n], swiss[n]), 0.001)
                        << qv::HouseSystemNames[s.system] << " phi " << phi << " ramc " << ramc << " cusp "
                        << n + 1;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The systems the library does not have, from their definitions.

TEST(HouseCusps, SolarEastPointAndOneDaySystems)
{
    const double eps = 23.44;
    const HouseCuspArray solar = qv::HouseCuspsOfSystem(qv::HouseSolar, 100, eps, 40, 281.5, 0, 0);
    for (int n = 0; n < 12; ++n)
        EXPECT_DOUBLE_EQ(solar[n], 281.5 + 30.0 * n);

    // The East Point: the ecliptic point rising at the equator's east, RAMC + 90 with no pole height.
    const HouseCuspArray ep = qv::HouseCuspsOfSystem(qv::HouseThirtyEastPoint, 100, eps, 40, 0, 0, 0);
    const HouseCuspArray equatorAsc = Ours(qv::HouseEqualAsc, 100, eps, 0);
    EXPECT_NEAR(ep[0], Norm(equatorAsc[0]), 1e-9);
    for (int n = 1; n < 12; ++n)
        EXPECT_NEAR(testsupport::AngleGap(ep[n], ep[0] + 30.0 * n), 0, 1e-9);

    // One day, twelve East Points: cusp n is the East Point (n - 1) twelfths of a sidereal day later,
    // so the points step by about 30 degrees of right ascension.
    const double t = 1.25;
    const HouseCuspArray day =
        qv::HouseCuspsOfSystem(qv::HouseOneDayTwelveEastPoints, 0, eps, 40, 0, t, 13.4);
    for (int n = 1; n < 12; ++n) {
        const double raStep =
            Norm(qv::EclipticToRightAscension(day[n], eps) - qv::EclipticToRightAscension(day[n - 1], eps));
        EXPECT_NEAR(raStep, 30.0, 0.01) << "cusp " << n + 1;
    }
}

TEST(HouseCusps, WholeSignCuspsAreMultiplesOf30)
{
    for (double ramc : {10.0, 100.0, 250.0}) {
        const HouseCuspArray h = Ours(qv::HouseWholeSign, ramc, 23.44, 51.5);
        const double asc = Norm(Ours(qv::HouseEqualAsc, ramc, 23.44, 51.5)[0]);
        EXPECT_DOUBLE_EQ(h[0], 30.0 * std::trunc(asc / 30));
        for (int n = 0; n < 12; ++n)
            EXPECT_DOUBLE_EQ(std::fmod(h[n], 30.0), 0.0);
    }
}

TEST(HouseCusps, AtTheEquatorQuadrantSystemsShareAscendantAndMc)
{
    const int quadrant[] = {qv::HouseTopocentric, qv::HousePlacidus, qv::HouseRegiomontanus,
                            qv::HouseCampanus,    qv::HouseKoch,     qv::HousePorphyry};
    for (double ramc : {30.0, 100.0, 200.0, 300.0}) {
        const double eps = 23.44;
        const double asc = qv::PolarAngleDeg(qv::CosDeg(eps) * qv::CosDeg(ramc + 90), qv::SinDeg(ramc + 90));
        const double mc = qv::PolarAngleDeg(qv::CosDeg(eps) * qv::CosDeg(ramc), qv::SinDeg(ramc));
        for (int s : quadrant) {
            const HouseCuspArray h = Ours(s, ramc, eps, 0);
            EXPECT_LT(testsupport::AngleGap(h[0], asc), 1e-4) << qv::HouseSystemNames[s] << " ramc " << ramc;
            EXPECT_LT(testsupport::AngleGap(h[9], mc), 1e-4) << qv::HouseSystemNames[s] << " ramc " << ramc;
        }
    }
}

TEST(HouseCusps, KochMidheavenAtRamc0And90)
{
    EXPECT_LT(testsupport::AngleGap(Ours(qv::HouseKoch, 0, 23.44, 40)[9], 0), 1e-9);
    EXPECT_LT(testsupport::AngleGap(Ours(qv::HouseKoch, 90, 23.44, 40)[9], 90), 1e-9);
}

TEST(HouseCusps, SystemAbove12GivesEmptyCusps)
{
    for (double c : Ours(13, 100, 23.44, 40))
        EXPECT_TRUE(qv::IsEmptyValue(c));
}

TEST(SemiArcSearch, FindsTheFirstRootAbove)
{
    EXPECT_NEAR(qv::SemiArcSearch(0, 0, 0, 0), 90, 1e-4);
    EXPECT_NEAR(qv::SemiArcSearch(100, 0, 0, 0), 270, 1e-4);
    // No sign change within a full turn: cos x + 2 never reaches 0.
    EXPECT_TRUE(qv::IsEmptyValue(qv::SemiArcSearch(0, 90, 0, 2)));
}

// The search as it was first written: every point of the walk and of the refinement evaluated.
double EvaluatingSemiArcSearch(double x0, double ramc, double f, double a)
{
    auto g = [&](double x) { return qv::CosDeg(x) + a * qv::SinDeg(f * x + ramc); };
    double x = x0, step = 15, g0 = g(x), product = 1;
    if (g0 == 0) return x;
    bool bracketed = false;
    for (int guard = 0; guard < 100000; ++guard) {
        if (product <= 0 && step <= 0.0001) return x;
        const double x1 = x + step;
        if (!bracketed && x1 > x0 + 360) return qv::EmptyValue;
        const double g1 = g(x1);
        if (g1 == 0) return x1;
        product = g0 * g1;
        x = x1;
        if (product < 0) {
            bracketed = true;
            x -= step;
            step /= 3;
            g0 = g(x);
        } else {
            g0 = g1;
        }
    }
    return qv::EmptyValue;
}

// The search skips the evaluations whose sign is certain: its roots are those of evaluating every
// point, to the bit, at every latitude (the polar ones with flat or twice-turning brackets
// included), for each Placidus factor and for starts other than 0.
TEST(SemiArcSearch, GivesTheRootsOfEvaluatingEveryPoint)
{
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto uniform = [&](double lo, double hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    const double factors[] = {-1, -2 / 3.0, -1 / 3.0, 1 / 3.0, 2 / 3.0, 1};
    int empty = 0, found = 0;
    for (int k = 0; k < 60000; ++k) {
        const double ramc = uniform(0, 360), phi = uniform(-89.99, 89.99), eps = uniform(22, 25);
        const double a = qv::TanDeg(phi) * qv::TanDeg(eps), f = factors[k % 6];
        const double x0 = k % 7 == 0 ? uniform(0, 360) : 0.0;
        const double expected = EvaluatingSemiArcSearch(x0, ramc, f, a);
        const double got = qv::SemiArcSearch(x0, ramc, f, a);
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
            << "ramc " << ramc << " f " << f << " a " << a << " x0 " << x0 << ": " << expected << " " << got;
        ++(qv::IsEmptyValue(got) ? empty : found);
    }
    EXPECT_GT(empty, 100); // polar brackets without a root are among the cases
    EXPECT_GT(found, 50000);
}

// The converged search places its result on the exact search's last bracket: the same value to a
// hair, or one bracket (2.6e-4 degree) off where the root lies within rounding of a bracket end; the
// same empty results, the polar brackets included.
TEST(SemiArcSearch, ConvergedSearchLandsOnTheExactBracket)
{
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto uniform = [&](double lo, double hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    const double factors[] = {-2 / 3.0, -1 / 3.0, 1 / 3.0, 2 / 3.0};
    int same = 0, cases = 0;
    for (int k = 0; k < 40000; ++k) {
        const double ramc = uniform(0, 360), phi = uniform(-89.99, 89.99), eps = uniform(22, 25);
        const double a = qv::TanDeg(phi) * qv::TanDeg(eps), f = factors[k % 4];
        const double exact = qv::SemiArcSearch(0, ramc, f, a);
        const double converged = qv::SemiArcSearch(0, ramc, f, a, qv::RootSearch::Converged);
        ASSERT_EQ(qv::IsEmptyValue(exact), qv::IsEmptyValue(converged)) << ramc << " " << f << " " << a;
        if (qv::IsEmptyValue(exact)) continue;
        ASSERT_LE(std::fabs(converged - exact), 2.6e-4) << ramc << " " << f << " " << a;
        same += std::fabs(converged - exact) < 1e-9 ? 1 : 0;
        ++cases;
    }
    EXPECT_GT(same, cases * 99 / 100);
}

// The fast ephemeris's cusps: Placidus with the converged search keeps within a hundredth of an arc
// second of the exact cusps, from the equator to beyond the polar circles, with the same empty cusps.
TEST(HouseCusps, ConvergedPlacidusCuspsAreTheExactOnes)
{
    const qv::HouseOptions placidus{qv::HousePlacidus, 2};
    for (double phi : {0.0, 23.0, 40.7, -51.5, 62.0, 65.9, -68.0, 75.0}) {
        for (int k = 0; k < 2000; ++k) {
            const double t = 1.2 + k * 0.37 / 36525; // 0.37 day apart: every hour of the sidereal day
            const auto exact = qv::HouseCusps(phi, -74, t, 100, placidus).Cusps;
            const auto converged =
                qv::HouseCusps(phi, -74, t, 100, placidus, qv::RootSearch::Converged).Cusps;
            for (int n = 0; n < 12; ++n) {
                ASSERT_EQ(qv::IsEmptyValue(exact[n]), qv::IsEmptyValue(converged[n])) << phi << " " << t;
                if (!qv::IsEmptyValue(exact[n]))
                    ASSERT_LT(testsupport::AngleGap(converged[n], exact[n]), 0.01 / 3600)
                        << "phi " << phi << " t " << t << " cusp " << n + 1;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Polar latitudes.

TEST(HouseCusps, PlacidusAndKochEndAtPolarLatitudes)
{
    for (double phi : {70.0, -70.0, 80.0, -89.9}) {
        for (double ramc = 0; ramc < 360; ramc += 15) {
            const HouseCuspArray placidus = Ours(qv::HousePlacidus, ramc, 23.44, phi);
            // The ascendant, descendant and the meridian always exist.
            for (int n : {1, 4, 7, 10})
                EXPECT_FALSE(qv::IsEmptyValue(placidus[n - 1])) << phi << " " << ramc << " " << n;
            // Every other cusp is either a longitude or empty together with its opposite.
            for (int n = 1; n <= 6; ++n) {
                EXPECT_EQ(qv::IsEmptyValue(placidus[n - 1]), qv::IsEmptyValue(placidus[n + 5]));
                if (!qv::IsEmptyValue(placidus[n - 1])) {
                    EXPECT_TRUE(std::isfinite(placidus[n - 1]));
                }
            }
            for (double c : Ours(qv::HouseKoch, ramc, 23.44, phi))
                EXPECT_TRUE(std::isfinite(c));
        }
    }
    // Beyond the polar circle some Placidus cusps have no semi-arc root.
    int empty = 0;
    for (double ramc = 0; ramc < 360; ramc += 15)
        for (double c : Ours(qv::HousePlacidus, ramc, 23.44, -70))
            empty += qv::IsEmptyValue(c);
    EXPECT_GT(empty, 0);
}

// Altitude (degrees) of the ecliptic point at longitude lon, latitude 0, seen from the place at the
// universal Julian day jd, from the Swiss Ephemeris's swe_azalt (ecliptic of date to the horizon).
double SweAltitude(double jd, double lon, double phi, double longitude)
{
    double geopos[3] = {longitude, phi, 0};
    double in[3] = {lon, 0, 1};
    double out[3] = {};
    swe_azalt(jd, SE_ECL2HOR, geopos, 0, 0, in, out);
    return out[1];
}

// Beyond the polar circles cusp 1 used to be the setting point about half the time (at 75 N, 10 E on
// 2000-06-21 at 0h Regiomontanus gave 164.1 with the rising point at 344.1), and Porphyry's houses
// then ran backwards. Cusp 1 of every system that starts from the Ascendant is the ecliptic point on
// the horizon whose altitude grows (checked with the library's horizon coordinates, to the 0.05
// degree that the program's mean sidereal time and short nutation allow), every hour of days in each
// season, at 75 N and 75 S.
TEST(HouseCusps, CuspOneIsTheRisingPointBeyondThePolarCircles)
{
    const int systems[] = {qv::HouseTopocentric, qv::HousePlacidus, qv::HouseRegiomontanus, qv::HouseCampanus,
                           qv::HouseKoch,        qv::HouseEqualAsc, qv::HousePorphyry};
    const double longitude = 10;
    const int dates[][2] = {{3, 20}, {5, 5}, {6, 21}, {9, 22}, {12, 21}};
    int flipped = 0; // moments at which the oblique formula names the setting point
    for (double phi : {75.0, -75.0}) {
        for (const auto& date : dates) {
            for (int hour = 0; hour < 24; ++hour) {
                const double t = qv::JulianCenturies1900(2000, date[0], date[1], hour);
                const double jd = t * 36525 + 2415020;
                const double ramc = 15 * qv::LocalSiderealTime(t, 0) + longitude;
                const double eps = qv::TrueObliquity(t);
                flipped += testsupport::AngleGap(qv::AscendantOfRamc(ramc, eps, phi),
                                                 qv::RisingPointOfRamc(ramc, eps, phi)) > 90;
                for (int s : systems) {
                    SCOPED_TRACE(testing::Message() << qv::HouseSystemNames[s] << " phi " << phi << " "
                                                    << date[0] << "-" << date[1] << " " << hour << "h");
                    const HouseCuspArray c =
                        qv::HouseCusps(phi, longitude, t, 0, {static_cast<std::uint8_t>(s), 2}).Cusps;
                    const double asc = c[0];
                    EXPECT_NEAR(SweAltitude(jd, asc, phi, longitude), 0, 0.05);
                    EXPECT_GT(SweAltitude(jd + 0.007, asc, phi, longitude),
                              SweAltitude(jd - 0.007, asc, phi, longitude));
                    EXPECT_LT(testsupport::AngleGap(c[6], asc + 180), 1e-9);
                    // Porphyry's quadrants run forward from the MC through the Ascendant to the IC.
                    if (s == qv::HousePorphyry) {
                        for (int n : {10, 11, 12, 1, 2, 3}) {
                            const double step = Norm(c[n % 12] - c[n - 1]);
                            EXPECT_GT(step, 0) << "cusp " << n;
                            EXPECT_LT(step, 180) << "cusp " << n;
                        }
                    }
                }
                // The whole-sign houses start at the sign of that Ascendant.
                const HouseCuspArray w = qv::HouseCusps(phi, longitude, t, 0, {qv::HouseWholeSign, 2}).Cusps;
                EXPECT_EQ(w[0], 30 * std::trunc(qv::RisingPointOfRamc(ramc, eps, phi) / 30));
            }
        }
    }
    EXPECT_GT(flipped, 50); // the cases the fault hit
}

// Koch at 70 N used to give degenerate houses (three equal cusps at 0h on 2000-06-21) or houses out of
// order in a third of the hours. Beyond the polar circle it follows the polar rule of Placidus: a cusp
// that has no place stays empty. Every hour the angles are there, and the eight cusps between them are
// either all empty or all present in house order, never two of them equal.
TEST(HouseCusps, KochFollowsThePolarRuleBeyondThePolarCircle)
{
    const int dates[][2] = {{3, 20}, {6, 21}, {9, 22}, {12, 21}};
    for (double phi : {70.0, -70.0}) {
        int divided = 0, empty = 0;
        for (const auto& date : dates) {
            for (int hour = 0; hour < 24; ++hour) {
                SCOPED_TRACE(testing::Message()
                             << "phi " << phi << " " << date[0] << "-" << date[1] << " " << hour << "h");
                const double t = qv::JulianCenturies1900(2000, date[0], date[1], hour);
                const HouseCuspArray k = qv::HouseCusps(phi, 10, t, 0, {qv::HouseKoch, 2}).Cusps;
                const HouseCuspArray placidus = qv::HouseCusps(phi, 10, t, 0, {qv::HousePlacidus, 2}).Cusps;
                for (int n : {1, 4, 7, 10})
                    EXPECT_LT(testsupport::AngleGap(k[n - 1], placidus[n - 1]), 1e-3) << "cusp " << n;
                int missing = 0;
                for (int n : {2, 3, 5, 6, 8, 9, 11, 12})
                    missing += qv::IsEmptyValue(k[n - 1]);
                if (missing == 8) {
                    ++empty;
                    continue;
                }
                ASSERT_EQ(missing, 0);
                ++divided;
                // Forward from the MC, every cusp after the one before and less than half a turn on.
                double turn = 0;
                for (int n = 10; n < 22; ++n) {
                    const double step = Norm(k[n % 12] - k[(n - 1) % 12]);
                    EXPECT_GT(step, 1e-6) << "cusp " << n % 12 + 1;
                    EXPECT_LT(step, 180) << "cusp " << n % 12 + 1;
                    turn += step;
                }
                EXPECT_NEAR(turn, 360, 1e-6);
            }
        }
        EXPECT_GT(divided, 24) << phi; // the rule empties only the hours without a division
        EXPECT_GT(empty, 0) << phi;
    }
}

TEST(HouseCusps, LatitudesBeyondThePolesEndInEverySystem)
{
    for (double phi : {90.0, -90.0, 95.0, -120.0, std::nan("")}) {
        for (int s = 0; s < qv::HouseSystemCount; ++s) {
            const HouseCuspArray h = qv::HouseCuspsOfSystem(s, 100, 23.44, phi, 10, 1.0, 5.0);
            EXPECT_EQ(h.size(), 12u) << s; // it returns: no endless search
        }
    }
}

// Cusps 10 and 4 of the quadrant systems are the MC and IC of the moment at every latitude: Koch
// north of the polar circle used to swap them (cusp 10 at 221 where the MC is 41 at 70 N), and at the
// poles Regiomontanus, Campanus and Porphyry gave a wrong MC.
TEST(HouseCusps, QuadrantSystemsKeepTheMeridianAtEveryLatitude)
{
    const int systems[] = {qv::HouseTopocentric, qv::HousePlacidus, qv::HouseRegiomontanus,
                           qv::HouseCampanus,    qv::HouseKoch,     qv::HousePorphyry};
    const double eps = 23.44;
    for (int s : systems)
        for (double phi : {-90.0, -89.9, -80.0, -70.0, -66.6, 0.0, 45.0, 66.6, 70.0, 80.0, 89.9, 90.0})
            for (double ramc = 0; ramc < 360; ramc += 7.5) {
                const double mc =
                    Norm(qv::PolarAngleDeg(qv::CosDeg(eps) * qv::CosDeg(ramc), qv::SinDeg(ramc)));
                const HouseCuspArray h = Ours(s, ramc, eps, phi);
                EXPECT_LT(testsupport::AngleGap(h[9], mc), 1e-9)
                    << "system " << s << " phi " << phi << " RAMC " << ramc;
                EXPECT_LT(testsupport::AngleGap(h[3], mc + 180), 1e-9)
                    << "system " << s << " phi " << phi << " RAMC " << ramc;
            }
    // The reproducer: Koch at 70 N.
    bool kochChecked = false;
    for (double ramc = 0; ramc < 360; ramc += 1) {
        const double mc = Norm(qv::PolarAngleDeg(qv::CosDeg(eps) * qv::CosDeg(ramc), qv::SinDeg(ramc)));
        if (std::fabs(mc - 41) > 0.5) continue;
        EXPECT_LT(testsupport::AngleGap(Ours(qv::HouseKoch, ramc, eps, 70)[9], mc), 1e-9);
        kochChecked = true;
    }
    EXPECT_TRUE(kochChecked);
}

// Latitudes beyond the poles and values that are not numbers give empty cusps, never NaN.
TEST(HouseCusps, ArgumentsThatAreNoPlaceOrMomentGiveEmptyCusps)
{
    const qv::HouseOptions placidus{qv::HousePlacidus, 2};
    const double nan = std::nan(""), inf = INFINITY;
    struct Case
    {
        double phi, longitude, t;
    } cases[] = {{nan, 10, 1},  {inf, 10, 1},  {91, 10, 1},   {-90.5, 10, 1},           {45, nan, 1},
                 {45, -inf, 1}, {45, 10, nan}, {45, 10, inf}, {45, 10, qv::EmptyValue}, {45, 10, 500}};
    for (const Case& c : cases)
        for (int s = 0; s < qv::HouseSystemCount; ++s) {
            const qv::HouseCuspResult r = qv::HouseCusps(c.phi, c.longitude, c.t, 100,
                                                         qv::HouseOptions{static_cast<std::uint8_t>(s), 2});
            for (double v : r.Cusps)
                EXPECT_EQ(v, qv::EmptyValue)
                    << "system " << s << " " << c.phi << " " << c.longitude << " " << c.t;
        }
    // Placidus at a moment that is no number used to leak NaN through cusps 10 and 4.
    for (double v : qv::HouseCusps(45, 10, nan, 100, placidus).Cusps)
        EXPECT_FALSE(std::isnan(v));
    for (double v : qv::HouseCuspsOfSystem(qv::HousePlacidus, nan, 23.44, 45, 0, 1, 0))
        EXPECT_EQ(v, qv::EmptyValue);
    // The Solar system without the Sun's place has no cusps.
    for (double v : qv::HouseCusps(45, 10, 1, qv::EmptyValue, qv::HouseOptions{qv::HouseSolar, 0}).Cusps)
        EXPECT_EQ(v, qv::EmptyValue);
}

TEST(HouseCusps, HighLatitudeSettingBeyond66NorthAndSouth)
{
    const double t = 0.9, longitude = 20, sun = 280;
    const double ramc = 15 * qv::LocalSiderealTime(t, 0) + longitude;
    const double eps = qv::TrueObliquity(t);
    auto of = [&](int system, double phi) {
        return qv::HouseCuspsOfSystem(system, ramc, eps, phi, sun, t, longitude);
    };
    struct Case
    {
        int system, highLatitude;
        double phi;
        bool choiceNeeded;
        int used;
    };
    const Case cases[] = {
        // 66 itself keeps the system without asking.
        {qv::HousePlacidus, 0, 66.0, false, qv::HousePlacidus},
        {qv::HousePlacidus, 0, -66.0, false, qv::HousePlacidus},
        // Setting 0: the window is to ask; the cusps are those of the chosen system meanwhile.
        {qv::HousePlacidus, 0, 70.0, true, qv::HousePlacidus},
        {qv::HousePlacidus, 0, -70.0, true, qv::HousePlacidus},
        {qv::HouseKoch, 0, -66.5, true, qv::HouseKoch},
        // Setting 1 takes system 9 for this computation, south as north.
        {qv::HousePlacidus, 1, 70.0, false, qv::HouseOneDayTwelveEastPoints},
        {qv::HouseRegiomontanus, 1, -80.0, false, qv::HouseOneDayTwelveEastPoints},
        // Setting 2 keeps the system; systems 5 to 11 never take the step.
        {qv::HousePlacidus, 2, 70.0, false, qv::HousePlacidus},
        {qv::HouseEqualAsc, 1, 70.0, false, qv::HouseEqualAsc},
        {qv::HouseMorinus, 0, -75.0, false, qv::HouseMorinus},
    };
    for (const Case& c : cases) {
        const qv::HouseOptions options{static_cast<std::uint8_t>(c.system),
                                       static_cast<std::uint8_t>(c.highLatitude)};
        const qv::HouseCuspResult r = qv::HouseCusps(c.phi, longitude, t, sun, options);
        SCOPED_TRACE(testing::Message()
                     << "system " << c.system << " setting " << c.highLatitude << " phi " << c.phi);
        EXPECT_EQ(r.HighLatitudeChoiceNeeded, c.choiceNeeded);
        EXPECT_EQ(r.SystemUsed, c.used);
        EXPECT_EQ(r.Cusps, of(c.used, c.phi));
    }
}

// ---------------------------------------------------------------------------------------------------
// The full routines.

TEST(HouseCusps, AMomentAtAPlaceAgreesWithSwissEphemeris)
{
    // 2000-01-01 12:00 UT at New York (40.7 N, 74.0 W). The library uses the apparent sidereal time and
    // the full nutation, the program the mean sidereal time and the main nutation term: allow 0.02.
    const double t = 1.0, phi = 40.7128, longitude = -74.006;
    double cusps[13], ascmc[10];
    for (const auto& s : kSweSystems) {
        const qv::HouseOptions options{static_cast<std::uint8_t>(s.system), 0};
        const HouseCuspArray ours = qv::HouseCusps(phi, longitude, t, 0, options).Cusps;
        swe_houses(t * 36525 + 2415020, phi, longitude, s.letter, cusps, ascmc);
        for (int n = 1; n <= 12; ++n)
            EXPECT_LT(testsupport::AngleGap(ours[n - 1], cusps[n]), 0.02) << s.letter << " cusp " << n;
    }
}

TEST(HouseCuspsFromMC, UsesTheMidheavenGiven)
{
    const double t = 1.1, eps = qv::TrueObliquity(t);
    const double ramc = 100;
    const double mc = qv::PolarAngleDeg(qv::CosDeg(eps) * qv::CosDeg(ramc), qv::SinDeg(ramc));
    EXPECT_NEAR(qv::EclipticToRightAscension(mc, eps), ramc, 1e-9);

    for (int s : {qv::HousePlacidus, qv::HouseKoch, qv::HouseCampanus, qv::HouseMorinus}) {
        const HouseCuspArray a = qv::HouseCuspsFromMC(mc, 0, t, 123, 45, s);
        const HouseCuspArray b = qv::HouseCuspsOfSystem(s, ramc, eps, 45, 0, t, 0);
        for (int n = 0; n < 12; ++n)
            EXPECT_NEAR(testsupport::AngleGap(a[n], b[n]), 0, 1e-9) << s;
    }
    const HouseCuspArray equalMc = qv::HouseCuspsFromMC(77, 0, t, 0, 45, qv::HouseEqualMc);
    EXPECT_DOUBLE_EQ(equalMc[9], 77);
    EXPECT_DOUBLE_EQ(equalMc[0], 167);

    // System 9 has no moment to step: twelve equal cusps, the East Point.
    const HouseCuspArray oneDay = qv::HouseCuspsFromMC(mc, 0, t, 0, 45, qv::HouseOneDayTwelveEastPoints);
    for (int n = 1; n < 12; ++n)
        EXPECT_EQ(oneDay[n], oneDay[0]);
    EXPECT_NEAR(oneDay[0], qv::HouseCuspsOfSystem(qv::HouseThirtyEastPoint, ramc, eps, 45, 0, t, 0)[0], 1e-9);

    // No high-latitude step: Placidus is computed at 70 north as it is.
    EXPECT_EQ(
        qv::HouseCuspsFromMC(mc, 0, t, 0, 70, qv::HousePlacidus),
        qv::HouseCuspsOfSystem(qv::HousePlacidus, qv::EclipticToRightAscension(mc, eps), eps, 70, 0, t, 0));
}

} // namespace
