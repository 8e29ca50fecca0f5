// The Moon's phase (kind 7), perigees and apogees (kind 9) and greatest declinations (kind 31) over
// bars computed on the Swiss Ephemeris, against the library's own elongation, distance and declination.
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "kind_cases.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>
#include <vector>

namespace {

using namespace qv;

constexpr double KmPerAU = 149597870.7;

double SwissElongation(double T)
{
    return AngleMod(360, kindtest::SwissPlace(SE_MOON, T)[0] - kindtest::SwissPlace(SE_SUN, T)[0]);
}

// The moment of the minimum of f in [A, B] (f has one there), by golden sections down to a second.
template <class F> double MinimumMoment(F&& f, double A, double B)
{
    const double g = (std::sqrt(5.0) - 1) / 2;
    double c = B - g * (B - A), d = A + g * (B - A);
    while (B - A > kindtest::Minute / 60) {
        if (f(c) < f(d)) {
            B = d;
        } else {
            A = c;
        }
        c = B - g * (B - A);
        d = A + g * (B - A);
    }
    return (A + B) / 2;
}

const evaltest::BarOptions kPositionsOnly{false, false, false};

double MomentOfJulianDay(double Jd)
{
    return kindtest::TOfJulianDay(Jd);
}

// Hourly bars of 2000: at every bar exactly one phase holds, the library's at that moment, so the phase
// number changes at the first bar after each passage of the elongation through a multiple of 45.
TEST(PhaseOrbitAnchors, TheMoonsPhaseChangesAtTheFirstBarAfterTheLibrarysPassage)
{
    const double first = MomentOfJulianDay(2451544.5); // 2000-01-01 0h UT
    const int hours = 366 * 24;
    const evaltest::BarSeries bars(first, 1.0 / 24, hours, evaltest::Place{},
                                   evaltest::Ephemeris::SwissEphemeris, 0, kPositionsOnly);
    const TChartRecord natal;
    int changes = 0, previous = 0;
    for (int i = 1; i <= hours; ++i) {
        const double elongation = SwissElongation(bars.T(i));
        const int expected = static_cast<int>(elongation / 45) + 1;
        const double margin = std::fabs(elongation - 45 * std::nearbyint(elongation / 45));
        int held = 0, phase = 0;
        for (int j = 1; j <= 8; ++j) {
            TSimpleEvent e;
            e.Kind = EventKind::PlanetaryPhase;
            e.PlanetaryPhase = {SlotMoon, 1, static_cast<std::uint8_t>(j), MakeByteSet({1, 2, 3})};
            TSimpleEvent output;
            long double a1, a2, a3, a4;
            if (EvaluateRequest(EvaluationInputs(bars.Context(i, natal), e), output, a1, a2, a3, a4)) {
                ++held;
                phase = j;
            }
        }
        ASSERT_EQ(held, 1) << "bar " << i;
        if (margin > 1e-4) {
            EXPECT_EQ(phase, expected) << "bar " << i << " elongation " << elongation;
        }
        if (previous != 0 && phase != previous) ++changes;
        previous = phase;
    }
    EXPECT_GE(changes, 12 * 8); // 12.4 lunations of eight phases
    EXPECT_LE(changes, 13 * 8);
}

// Daily bars of 2016: one perigee or apogee per extremum of the library's distance, refined to within
// an hour of it.
TEST(PhaseOrbitAnchors, TheMoonsPerigeesAndApogeesOf2016)
{
    const double first = MomentOfJulianDay(2457388.5); // 2016-01-01 0h UT
    const int days = 366;
    const evaltest::BarSeries bars(first, 1.0, days, evaltest::Place{}, evaltest::Ephemeris::SwissEphemeris,
                                   0, kPositionsOnly);
    TEventDef d = kindtest::DefinitionOf(EventKind::OrbitPoint, 1);
    d.OrbitPoint.O1 = 1;
    d.OrbitPoint.O2 = MakeByteSet({SlotMoon});
    d.OrbitPoint.O3 = MakeByteSet({4, 5});
    const std::vector<TSimpleEvent> hits = kindtest::FiledHits(d, bars);

    // The library's extremes: the bars at a local extremum of its distance, then the moment in between.
    auto distance = [](double T) { return kindtest::SwissPlace(SE_MOON, T)[2]; };
    struct Extremum
    {
        double T;
        bool perigee;
    };
    std::vector<Extremum> library;
    for (int i = 1; i <= days; ++i) {
        const double a = distance(bars.T(i - 1)), b = distance(bars.T(i)), c = distance(bars.T(i + 1));
        if ((b - a) * (b - c) <= 0) continue;
        const bool perigee = b < c;
        auto f = [&](double T) { return perigee ? distance(T) : -distance(T); };
        library.push_back({MinimumMoment(f, bars.T(i - 1), bars.T(i + 1)), perigee});
    }
    ASSERT_GE(library.size(), 26u);
    ASSERT_EQ(hits.size(), library.size());
    bool november = false;
    for (std::size_t k = 0; k < hits.size(); ++k) {
        EXPECT_EQ(hits[k].OrbitPoint.O3, library[k].perigee ? 4 : 5) << k;
        EXPECT_NEAR(hits[k].Value, library[k].T, 60 * kindtest::Minute) << k;
        if (std::fabs(hits[k].Value - MomentOfJulianDay(2457706.97)) < OneDayT) { // 2016-11-14 11:17
            november = true;
            EXPECT_EQ(hits[k].OrbitPoint.O3, 4);
            EXPECT_NEAR(distance(hits[k].Value) * KmPerAU, 356509, 2);
        }
    }
    EXPECT_TRUE(november);
}

// Hourly bars of 2005 and 2006, the years of the Moon's largest declinations: each greatest north and
// south declination within ten minutes of the library's.
TEST(PhaseOrbitAnchors, TheMoonsGreatestDeclinationsOf2005And2006)
{
    const double first = MomentOfJulianDay(2453371.5); // 2005-01-01 0h UT
    const int hours = 730 * 24;
    const evaltest::BarSeries bars(first, 1.0 / 24, hours, evaltest::Place{},
                                   evaltest::Ephemeris::SwissEphemeris, 0, kPositionsOnly);
    auto declination = [](double T) { return kindtest::SwissPlace(SE_MOON, T, SEFLG_EQUATORIAL)[1]; };
    for (int function : {21, 22}) {
        const bool north = function == 21;
        TEventDef d = kindtest::DefinitionOf(EventKind::AngleSeries, 1);
        d.AngleSeries = {1, SlotMoon, SlotMoon, 5, 0, static_cast<std::uint8_t>(function), 1, 1.0, 0.0};
        const std::vector<TSimpleEvent> hits = kindtest::FiledHits(d, bars);
        // Roughly two weeks apart, each the library's extremum within a day of the hit.
        ASSERT_GE(hits.size(), 26u) << function;
        ASSERT_LE(hits.size(), 28u) << function;
        for (const TSimpleEvent& hit : hits) {
            auto f = [&](double T) { return north ? -declination(T) : declination(T); };
            const double extremum = MinimumMoment(f, hit.Value - OneDayT, hit.Value + OneDayT);
            EXPECT_NEAR(hit.Value, extremum, 10 * kindtest::Minute) << function;
            EXPECT_GT(std::fabs(declination(extremum)), 26.0) << function; // near the standstill
        }
    }
}

} // namespace
