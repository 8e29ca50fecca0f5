// The new moon and eclipse searches decide as the straightforward searches do, which refine every
// candidate and compute the Sun and the Moon at every moment of the eclipse window, and the prenatal
// new moon finds the right lunation over the whole accepted range of years.
#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/lunations.hpp"
#include "chart_test_support.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/moment_range.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using namespace qv;
using qv_test::ChartTest;

constexpr double kHour = OneDayJC / 24;

// A small generator of its own, so that the moments do not depend on the standard library.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double Next() // [0, 1)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_;
};

// The eclipse test as written first: the Moon's latitude, then every moment of the window and the
// moments of sunrise and sunset in it.
bool StraightEclipseAt(double m, const TChartRecord& chart, const TChartOptions& o)
{
    if (!(std::fabs(MoonPosition(m, o).Lat) <= 2.0)) return false;
    const int N = o.Eclipse_Min_Percent > 94 ? 18 : 9;
    for (int i = 0; i <= 2 * N; ++i)
        if (SolarEclipseSeenAt(m - 1.45 * kHour + 2.9 * kHour * i / (2 * N), chart, o)) return true;
    for (double t : SolarEclipseHorizonMoments(m, chart, o))
        if (SolarEclipseSeenAt(t, chart, o)) return true;
    return false;
}

// The conjunction of lunation k refined; around 1900..2100 the two steps of ConjunctionRefine
// leave less than 0.001 degree of elongation, so that no further step is taken.
double StraightConjunction(int k, double T, const TChartOptions& o)
{
    const double c = ConjunctionRefine(NewMoonApprox(k, T), o);
    EXPECT_LT(std::fabs(SignedAngleDifference(SunPosition(c, o).Lon, MoonPosition(c, o).Lon)), 0.001);
    return c;
}

// Every lunation refined and tested, from the lunation after T's back and from the one two before
// it on.
EclipseSearchResult StraightEclipseSearch(double T, const TChartRecord& chart, const TChartOptions& o)
{
    EclipseSearchResult r;
    for (int k = 1; k >= -5000; --k) {
        const double c = StraightConjunction(k, T, o);
        if (c > T || !StraightEclipseAt(c, chart, o)) continue;
        r.PrevT = c;
        r.PrevLon = LuminaryLongitudeAt(true, c, o);
        break;
    }
    for (int k = -2; k <= 5000; ++k) {
        const double c = StraightConjunction(k, T, o);
        if (c < T || !StraightEclipseAt(c, chart, o)) continue;
        r.NextT = c;
        r.NextLon = LuminaryLongitudeAt(true, c, o);
        break;
    }
    return r;
}

// The prenatal new moon as written first: all four candidates refined.
NewMoonResult StraightPrenatalNewMoon(double T, const TChartOptions& o)
{
    double c[4];
    for (int k = -2; k <= 1; ++k)
        c[k + 2] = ConjunctionRefine(NewMoonApprox(k, T), o);
    double at = T;
    bool found = false;
    for (double ck : c)
        if (std::fabs(ck - T) <= NewMoonWindow) {
            at = ck;
            found = true;
            break;
        }
    for (int i = 0; i < 3 && !found; ++i)
        if (c[i] <= T && T < c[i + 1]) {
            at = c[i];
            found = true;
        }
    NewMoonResult r;
    r.T = at;
    r.Lon = LuminaryLongitudeAt(true, at, o);
    return r;
}

TEST_F(ChartTest, EclipseSearchForAPlaceEqualsTheStraightSearch)
{
    Random random(2024);
    const TChartOptions& o = options.Chart;
    int eclipses = 0;
    for (int i = 0; i < 120; ++i) {
        TChartRecord c;
        c.T = 2 * random.Next(); // 1900..2100
        // Every latitude, the polar regions included, and every longitude.
        c.Latitude = DecimalToDms(180 * random.Next() - 90);
        c.Longitude = DecimalToDms(360 * random.Next() - 180);
        options.Chart.Eclipse_Min_Percent = i % 4 == 0 ? 0 : (i % 4 == 1 ? 50 : (i % 4 == 2 ? 96 : 20));
        const EclipseSearchResult fast = EclipseSearch(c.T, c, o);
        const EclipseSearchResult straight = StraightEclipseSearch(c.T, c, o);
        ASSERT_EQ(fast.PrevT, straight.PrevT) << i;
        ASSERT_EQ(fast.NextT, straight.NextT) << i;
        ASSERT_EQ(fast.PrevLon, straight.PrevLon) << i;
        ASSERT_EQ(fast.NextLon, straight.NextLon) << i;
        eclipses += !IsEmptyValue(fast.PrevT) + !IsEmptyValue(fast.NextT);
    }
    EXPECT_GT(eclipses, 200);
}

// Over the whole accepted range, where the approximate new moons drift by days and their lunations
// by months: every lunation near T refined and tested, "anywhere on the Earth" and for places.
TEST_F(ChartTest, EclipseSearchEqualsTheStraightSearchOverAllYears)
{
    const TChartOptions& o = options.Chart;
    Random random(31);
    int compared = 0;
    for (int i = 0; i < 36; ++i) {
        const bool anywhere = i % 2 == 0;
        const double T = FirstUsableT + (LastUsableT - FirstUsableT) * random.Next();
        TChartRecord chart;
        chart.Latitude = DecimalToDms(140 * random.Next() - 70);
        chart.Longitude = DecimalToDms(360 * random.Next() - 180);
        options.Chart.Eclipse_Place_Mode = anywhere ? EclipseAnywhere : EclipseForPlace;
        options.Chart.Eclipse_Min_Percent = !anywhere || i % 3 == 0 ? 0 : (i % 3 == 1 ? 60 : 96);
        // The search's answers must lie within the lunations looked at here.
        const int reach = anywhere ? 40 : 120;
        double prev = -1e9, next = 1e9;
        for (int k = -reach; k <= reach; ++k) {
            const double c = LunationConjunction(k, T, o);
            const bool better = (c <= T && c > prev) || (c >= T && c < next);
            if (!better || !(anywhere ? SolarEclipseAt(c, chart, o) : StraightEclipseAt(c, chart, o)))
                continue;
            if (c <= T) prev = c;
            if (c >= T) next = c;
        }
        const EclipseSearchResult fast = EclipseSearch(T, chart, o);
        if (prev > -1e9) {
            EXPECT_EQ(fast.PrevT, prev) << i << " T " << T;
            EXPECT_EQ(fast.PrevLon, LuminaryLongitudeAt(true, prev, o)) << i;
            ++compared;
        }
        if (next < 1e9) {
            EXPECT_EQ(fast.NextT, next) << i << " T " << T;
            EXPECT_EQ(fast.NextLon, LuminaryLongitudeAt(true, next, o)) << i;
            ++compared;
        }
    }
    EXPECT_GT(compared, 60);
}

TEST_F(ChartTest, PrenatalNewMoonEqualsTheStraightChoice)
{
    Random random(7);
    for (int i = 0; i < 3000; ++i) {
        const double T = 2 * random.Next();
        const NewMoonResult fast = PrenatalNewMoon(T, options.Chart),
                            straight = StraightPrenatalNewMoon(T, options.Chart);
        ASSERT_EQ(fast.T, straight.T) << T;
        ASSERT_EQ(fast.Lon, straight.Lon) << T;
    }
    // Moments right at a new moon and two hours from it, where the choice turns.
    const double nm = ConjunctionRefine(NewMoonApprox(0, 1.24), options.Chart);
    for (double d : {-2.0, -1.999, -1.0, -0.01, 0.0, 0.01, 1.0, 2.0, 2.001}) {
        const double T = nm + d * kHour;
        EXPECT_EQ(PrenatalNewMoon(T, options.Chart).T, StraightPrenatalNewMoon(T, options.Chart).T) << d;
    }
}

// New moons passed over as certainly too far from the ecliptic have the Moon more than 2 degrees
// from it: every lunation 1900..2100, and lunations spread over the accepted years.
TEST(EclipseImpossibleAt, OnlyWhereTheMoonIsFarFromTheEcliptic)
{
    const TChartOptions o;
    int passedOver = 0, lunations = 0;
    auto check = [&](int k, double T) {
        ++lunations;
        if (!EclipseImpossibleAt(k, T)) return;
        ++passedOver;
        EXPECT_GT(std::fabs(MoonPosition(NewMoonApprox(k, T), o).Lat), 2.0) << k << " " << T;
    };
    for (int k = 0; k < 2480; ++k)
        check(k, 0.0);
    Random random(11);
    for (int i = 0; i < 3000; ++i)
        check(0, FirstUsableT + (LastUsableT - FirstUsableT) * random.Next());
    // Near half of the new moons are passed over without the Moon.
    EXPECT_GT(passedOver, lunations / 3);
}

// The bounds on the Moon's latitude at the refined conjunction and on its distance from the
// approximate moment, by which lunations are passed over, hold over the whole accepted range,
// where the approximate new moon lies up to five days from the true one.
TEST(ConjunctionBounds, HoldAtTheRefinedConjunction)
{
    const TChartOptions o;
    Random random(12);
    double tightest = 1e9;
    for (int i = 0; i < 4000; ++i) {
        const double T = FirstUsableT + (LastUsableT - FirstUsableT) * random.Next();
        const double bound = ConjunctionLatitudeAtLeast(0, T);
        if (bound < 1.0 && i % 4 != 0) continue; // where the eclipse search passes nothing over
        double c = NewMoonApprox(0, T);
        for (int round = 0; round < 6; ++round)
            c = ConjunctionRefine(c, o);
        ASSERT_LT(std::fabs(SignedAngleDifference(SunPosition(c, o).Lon, MoonPosition(c, o).Lon)), 1e-4) << T;
        const double beta = std::fabs(MoonPosition(c, o).Lat);
        EXPECT_GE(beta, bound) << T;
        // The conjunction within the bound the search takes for its distance from the approximate
        // moment.
        EXPECT_LT(std::fabs(c - NewMoonApprox(0, T)), ConjunctionNearApprox(T)) << T;
        tightest = std::min(tightest, beta - bound);
    }
    std::printf("conjunction latitude bound: closest %.3f deg\n", tightest);
}

TEST(SunLongitudeEstimate, WithinItsErrorOfTheSunTheory)
{
    Random random(13);
    for (bool aberration : {true, false}) {
        TChartOptions o;
        o.Use_V_Light = aberration;
        double worst = 0;
        for (int i = 0; i < 4000; ++i) {
            const double T = 1 + SunLongitudeEstimateReach * (2 * random.Next() - 1);
            worst = std::max(
                worst, std::fabs(SignedAngleDifference(SunPosition(T, o).Lon, SunLongitudeEstimate(T))));
        }
        EXPECT_LT(worst, SunLongitudeEstimateError / 2) << aberration;
    }
}

// The quick side of the horizon agrees with the eclipse test's own (the Sun's longitude ahead of the
// Ascendant by less than half a turn puts it below) wherever it decides, with the room the verdict
// promises: at random longitudes and at longitudes just either side of the Ascendant and the
// Descendant, over all latitudes to 89 degrees (the polar ones, where the ecliptic can lie close to
// the horizon, most of all), over the accepted years.
TEST(SunHorizonFrame, DecidesAsTheAscendantDoes)
{
    Random random(14);
    int decided = 0, randomCases = 0;
    for (int i = 0; i < 4000; ++i) {
        const double t0 =
            i % 5 == 0 ? FirstUsableT + (LastUsableT - FirstUsableT) * random.Next() : 2 * random.Next();
        const double t1 = t0 + 2.9 * kHour;
        const double phi =
            i % 3 == 0 ? (60 + 29 * random.Next()) * (i % 2 == 0 ? 1 : -1) : 178 * random.Next() - 89;
        const double longitude = 360 * random.Next() - 180;
        const SunHorizonFrame frame(phi, longitude, t0, t1);
        for (int j = 0; j < 8; ++j) {
            const double t = t0 + (t1 - t0) * random.Next();
            const double asc = AscendantOfRamc(15 * LocalSiderealTime(t, longitude), TrueObliquity(t), phi);
            const double offsets[] = {1e-4, -1e-4, 0.004, -0.006, 0.0101, -0.0102, 0.03, -0.5};
            const double lon =
                j < 4 ? 360 * random.Next() : asc + (j % 2 == 0 ? 0 : 180) + offsets[(i + j) % 8];
            const double side = SignedAngleDifference(asc, lon);
            for (double margin : {1e-5, 0.005 + 1e-5, 0.01 + 1e-5}) {
                const int v = frame.Verdict(t, lon, margin);
                if (v > 0) {
                    EXPECT_TRUE(side > margin && side < 180 - margin) << phi << " " << t << " " << lon;
                } else if (v < 0) {
                    EXPECT_TRUE(side < -margin && side > -180 + margin) << phi << " " << t << " " << lon;
                }
                if (j < 4 && margin == 1e-5) {
                    ++randomCases;
                    decided += v != 0;
                }
            }
        }
    }
    EXPECT_GT(decided, randomCases * 99 / 100);
    // Nothing decided at the poles or for what is not a number.
    EXPECT_EQ(SunHorizonFrame(89.5, 0, 1, 1 + kHour).Verdict(1, 10, 1e-5), 0);
    EXPECT_EQ(SunHorizonFrame(45, 0, 1, 1 + kHour).Verdict(1, std::nan(""), 1e-5), 0);
}

// Before about 230 BC and after about AD 5395 the prenatal new moon used to be the moment itself
// (no new moon found), with a Moon 75 to 165 degrees from the Sun in the chart's New Moon slot.
TEST_F(ChartTest, PrenatalNewMoonOverTheWholeAcceptedRange)
{
    Random random(99);
    const TChartOptions& o = options.Chart;
    double worstElongation = 0;
    for (int i = 0; i < 1500; ++i) {
        const double T = i < 2 ? (i == 0 ? FirstUsableT : LastUsableT)
                               : FirstUsableT + (LastUsableT - FirstUsableT) * random.Next();
        const NewMoonResult r = PrenatalNewMoon(T, o);
        ASSERT_FALSE(IsEmptyValue(r.T)) << T;
        // At or before T (two hours after it count as reached), within one lunation.
        EXPECT_LE(r.T, T + NewMoonWindow) << T;
        EXPECT_LT(T - r.T, 29.9 * OneDayJC) << T;
        const double elongation =
            std::fabs(SignedAngleDifference(SunPosition(r.T, o).Lon, MoonPosition(r.T, o).Lon));
        EXPECT_LT(elongation, 0.002) << T;
        worstElongation = std::max(worstElongation, elongation);
        EXPECT_EQ(r.Lon, LuminaryLongitudeAt(true, r.T, o));
    }
    // The reproducers: 500 BC and AD 6000.
    for (int year : {-500, 6000}) {
        TChartRecord c = qv_test::LocalChart(year, 6, 1, 12.0, 0, 45, 10);
        c.BodyOn[SlotNewMoon] = 1;
        ASSERT_TRUE(ChartCompute(c, 0, options));
        const NewMoonResult r = PrenatalNewMoon(c.T, o);
        EXPECT_NE(r.T, c.T) << year;
        EXPECT_LT(std::fabs(SignedAngleDifference(c.Lon[SlotNewMoon], SunPosition(r.T, o).Lon)), 0.01)
            << year;
    }
    std::printf("prenatal new moon over -9999..9999: worst elongation %.5f deg\n", worstElongation);
}

// Moments that are no moment find nothing (an empty moment used to give an "eclipse" at T = -4.2e18
// in place mode, and a prenatal new moon of NaN).
TEST_F(ChartTest, SearchesAtMomentsThatAreNoMomentFindNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    TChartRecord c;
    for (int mode : {EclipseForPlace, EclipseAnywhere}) {
        options.Chart.Eclipse_Place_Mode = mode;
        for (double T : {EmptyValue, std::nan(""), inf, -inf, 1e12, -130.0, 95.0}) {
            const EclipseSearchResult e = EclipseSearch(T, c, options.Chart);
            EXPECT_EQ(e.PrevT, EmptyValue) << T;
            EXPECT_EQ(e.NextT, EmptyValue) << T;
            EXPECT_EQ(e.PrevLon, EmptyValue) << T;
            const NewMoonResult r = PrenatalNewMoon(T, options.Chart);
            EXPECT_EQ(r.T, EmptyValue) << T;
            EXPECT_EQ(r.Lon, EmptyValue) << T;
        }
    }
}

} // namespace
