// Aspect events on real positions: the Sun-Moon aspects of bars cast with the Swiss Ephemeris and with
// the program's own theories, against the moments a root search on the Swiss Ephemeris finds, and a
// textbook New Moon.
#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/aspects/aspects.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarSeries;
using evaltest::Ephemeris;

constexpr double OneMinuteT = OneDayT / 1440;

SwissEphemSettings LibrarySettings()
{
    ChartComputeOptions options = ProgramChartComputeOptions();
    options.Chart.Swiss_Ephem_Loaded = true;
    return SwissSettingsOf(options.Chart);
}

// The Moon's elongation from the Sun by the library, folded into (-180, 180].
double LibraryElongation(double T)
{
    static const SwissEphemSettings settings = LibrarySettings();
    SwissResults sun, moon;
    EXPECT_TRUE(SwissEphemCalc(0, T, sun, settings));
    EXPECT_TRUE(SwissEphemCalc(1, T, moon, settings));
    return SignedAngleDifference(sun[SwissGeoLongitude], moon[SwissGeoLongitude]);
}

// The moments in [T0, T1) at which the library's elongation passes Target (it only grows): a scan
// every 6 hours, then bisection.
std::vector<double> LibraryPassages(double T0, double T1, double Target)
{
    auto f = [&](double T) { return SignedAngleDifference(Target, LibraryElongation(T)); };
    std::vector<double> roots;
    const double step = 0.25 * OneDayT;
    double a = T0, fa = f(a);
    while (a < T1) {
        const double b = a + step, fb = f(b);
        if (fa < 0 && fb >= 0 && fb - fa < 90) {
            double lo = a, hi = b;
            for (int k = 0; k < 60; ++k) {
                const double mid = (lo + hi) / 2;
                (f(mid) < 0 ? lo : hi) = mid;
            }
            if (lo < T1) roots.push_back(lo);
        }
        a = b;
        fa = fb;
    }
    return roots;
}

TEventDef SunMoonDefinition(int Aspect, int Mode, double Orb)
{
    TEventDef d;
    d._T = EventKind::Aspect;
    d._CM = static_cast<std::uint8_t>(Mode);
    d.Aspect.A0 = d.Aspect.A3 = 1;
    d.Aspect.A1 = MakeByteSet({SlotSun});
    d.Aspect.A4 = MakeByteSet({SlotMoon});
    d.Aspect.A2 = MakeByteSet({Aspect});
    d.Aspect.A6 = Orb;
    d.Aspect.A9 = 1;
    return d;
}

// A body's declination by the library.
double LibraryDeclination(int Body, double T)
{
    static const SwissEphemSettings settings = LibrarySettings();
    SwissResults r;
    EXPECT_TRUE(SwissEphemCalc(Body, T, r, settings));
    return r[SwissDeclination];
}

// The deviations the in-orb mode judges, computed straight from the library: the Moon from the Sun's
// exact point in longitude (conjunction), in declination (parallel), or from the point opposite the
// Sun's declination (contraparallel).
// A body's longitude by the library.
double LibraryLongitude(int Body, double T)
{
    static const SwissEphemSettings settings = LibrarySettings();
    SwissResults r;
    EXPECT_TRUE(SwissEphemCalc(Body, T, r, settings));
    return r[SwissGeoLongitude];
}

// The deviations the in-orb mode judges, computed straight from the library: body 2 from body 1's
// exact point in longitude (conjunction), in declination (parallel), or from the point opposite body
// 1's declination (contraparallel).
enum class Deviation { Longitude, Parallel, Contraparallel };
double LibraryDeviation(Deviation Kind, int Body1, int Body2, double T)
{
    switch (Kind) {
    case Deviation::Longitude:
        return SignedAngleDifference(LibraryLongitude(Body1, T), LibraryLongitude(Body2, T));
    case Deviation::Parallel:
        return LibraryDeclination(Body2, T) - LibraryDeclination(Body1, T);
    case Deviation::Contraparallel:
        return LibraryDeclination(Body2, T) + LibraryDeclination(Body1, T);
    }
    return 0;
}

// The moments of exactness the culmination mode reports over bars 1..N.
std::vector<double> Culminations(const BarSeries& Bars, int Aspect)
{
    const TChartRecord natal;
    const TEventDef d = SunMoonDefinition(Aspect, 1, 4);
    std::vector<double> found;
    for (int i = 1; i <= Bars.Count(); ++i) {
        TSingleEventsList list;
        SeriesResult r;
        EvaluateEventSeries(d, Bars.Context(i, natal), &list, r);
        for (int k = 0; k < list.Count(); ++k)
            found.push_back(list.Item(k).Value);
    }
    return found;
}

// Every passage of the library's elongation through the aspect's angles is found once within
// Tolerance, and nothing else is found.
void ExpectCulminationsMatch(const BarSeries& Bars, double Tolerance, const std::string& Name)
{
    const double T0 = Bars.T(1), T1 = Bars.T(Bars.Count() + 1);
    struct AspectAngles
    {
        int aspect;
        std::vector<double> angles;
    };
    const AspectAngles aspects[] = {{1, {0}}, {3, {90, -90}}, {5, {180}}};
    for (const AspectAngles& a : aspects) {
        std::vector<double> expected;
        for (double angle : a.angles)
            for (double t : LibraryPassages(T0, T1, angle))
                expected.push_back(t);
        const std::vector<double> found = Culminations(Bars, a.aspect);
        EXPECT_EQ(found.size(), expected.size()) << Name << " aspect " << a.aspect;
        double worst = 0;
        for (double t : expected) {
            int near = 0;
            for (double v : found)
                if (std::fabs(v - t) < Tolerance) ++near;
            EXPECT_EQ(near, 1) << Name << " aspect " << a.aspect << " at T " << t;
            for (double v : found)
                if (std::fabs(v - t) < 0.5 * OneDayT) worst = std::max(worst, std::fabs(v - t));
        }
        ::testing::Test::RecordProperty(Name + " aspect " + std::to_string(a.aspect) + " worst minutes",
                                        std::to_string(worst / OneMinuteT));
    }
}

const double Start2000 = JulianCenturies1900(2000, 1, 1, 0);

class AspectAnchor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CulminationSearchOrb = 17;
        AspectsInUse = 24;
        ResetAspectTable();
    }
    testsupport::SettingGuard<double> searchOrb_{CulminationSearchOrb};
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
};

TEST_F(AspectAnchor, HourlyBarsOf2000FromTheSwissEphemeris)
{
    const BarSeries bars(Start2000, 1.0 / 24, 366 * 24, {}, Ephemeris::SwissEphemeris, 0,
                         {false, false, false});
    ExpectCulminationsMatch(bars, OneMinuteT, "Swiss hourly");

    // In orb 6: holds exactly at the bars where the library's deviation from the conjunction is below 6.
    const TChartRecord natal;
    const TEventDef d = SunMoonDefinition(1, 0, 6);
    int holding = 0, checked = 0;
    for (int i = 1; i <= bars.Count(); ++i) {
        const double now = std::fabs(LibraryElongation(bars.T(i)));
        SeriesResult r;
        EvaluateEventSeries(d, bars.Context(i, natal), nullptr, r);
        if (std::fabs(now - 6) > 1e-6) {
            ++checked;
            EXPECT_EQ(r.HitCount == 1, now < 6) << "bar " << i;
        }
        holding += r.HitCount;
    }
    EXPECT_GT(checked, bars.Count() - 5);
    EXPECT_GT(holding, 12 * 2 * 11); // about 22 hours a lunation, 12 lunations
}

TEST_F(AspectAnchor, InOrbHoldsWhereTheSeparationAtTheBarsSaysOnDailyAndHourlyGrids)
{
    // At every bar the event holds exactly when the library's deviation lies within the orb at the bar,
    // or changed its sign since the bar before through the exact point (a Moon moving 10-15 degrees a
    // day passes a small orb between two daily bars). Whether the bar before stood within the orb
    // counts for nothing: a slow pair enters the orb in small steps, a daily Moon from far outside.
    struct Case
    {
        std::string name;
        double stepDays;
        int bars;
        double orb;
        int aspect;
        std::uint8_t code;
        Deviation deviation;
        int body1 = SlotSun, body2 = SlotMoon;
    };
    const Case cases[] = {
        {"daily, conjunction, orb 4", 1, 731, 4, 1, 0, Deviation::Longitude},
        {"daily, conjunction, orb 6", 1, 731, 6, 1, 0, Deviation::Longitude},
        {"daily, conjunction, orb 12", 1, 366, 12, 1, 0, Deviation::Longitude},
        {"daily, parallel, orb 1", 1, 731, 1, 1, 5, Deviation::Parallel},
        {"daily, contraparallel, orb 1", 1, 731, 1, AspectContraAntiscion, 5, Deviation::Contraparallel},
        {"hourly, conjunction, orb 4", 1.0 / 24, 60 * 24, 4, 1, 0, Deviation::Longitude},
        {"hourly, conjunction, orb 0.3", 1.0 / 24, 60 * 24, 0.3, 1, 0, Deviation::Longitude},
        {"daily, Sun and Mercury, orb 4", 1, 731, 4, 1, 0, Deviation::Longitude, SlotSun, SlotMercury},
        {"daily, Jupiter and Saturn, orb 1", 1, 366, 1, 1, 0, Deviation::Longitude, SlotJupiter, SlotSaturn},
    };
    const TChartRecord natal;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BarSeries bars(Start2000, c.stepDays, c.bars, {}, Ephemeris::SwissEphemeris, 0,
                             {false, false, false});
        TEventDef d = SunMoonDefinition(c.aspect, 0, c.orb);
        d.Aspect.V7 = c.code;
        d.Aspect.A1 = MakeByteSet({c.body1});
        d.Aspect.A4 = MakeByteSet({c.body2});
        // Deviations this close to the orb or to 0 are left out: the bars' own positions may fall on
        // the other side.
        auto unsure = [&](double D) { return std::fabs(std::fabs(D) - c.orb) < 1e-3 || std::fabs(D) < 1e-3; };
        int checked = 0, passes = 0, heldAtPasses = 0;
        double previous = LibraryDeviation(c.deviation, c.body1, c.body2, bars.T(0));
        for (int i = 1; i <= bars.Count(); ++i) {
            const double now = LibraryDeviation(c.deviation, c.body1, c.body2, bars.T(i));
            const bool passed = previous * now < 0 && std::fabs(now - previous) < 180;
            SeriesResult r;
            EvaluateEventSeries(d, bars.Context(i, natal), nullptr, r);
            if (!unsure(previous) && !unsure(now)) {
                ++checked;
                EXPECT_EQ(r.HitCount == 1, passed || std::fabs(now) < c.orb)
                    << "bar " << i << ": " << previous << " then " << now;
            }
            if (passed) {
                ++passes;
                heldAtPasses += r.HitCount;
            }
            previous = now;
        }
        EXPECT_GT(checked, bars.Count() - 10);
        EXPECT_GT(passes, 0);
        EXPECT_EQ(heldAtPasses, passes); // the bar next to every exact aspect
    }
}

TEST_F(AspectAnchor, DailyBarsWithinTheOrbHoldAndSoDoesTheBarWhoseStepPassedTheConjunction)
{
    // Bars at 14:30 UT (9:30 in New York in winter), the Sun conjunct the Moon in orb 4: the day before
    // each New Moon stands within the orb and holds; the day after, 9-12 degrees past, holds at full
    // strength as the bar whose step passed the conjunction.
    struct Case
    {
        int year, month, day;
        double deviation; // the library's, to 0.05 degrees
        bool passed;      // full strength, else the kernel's at the deviation
    };
    const Case cases[] = {{1985, 2, 19, -2.0, false},
                          {1985, 2, 20, 9.32, true},
                          {1986, 3, 10, -0.18, false},
                          {1986, 3, 11, 11.63, true}};
    testsupport::SettingGuard<std::uint8_t> figure(OrbFigureKind);
    OrbFigureKind = 1;
    const TChartRecord natal;
    const TEventDef d = SunMoonDefinition(1, 0, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
        const BarSeries bar(JulianCenturies1900(c.year, c.month, c.day, 14.5), 1, 1, {},
                            Ephemeris::SwissEphemeris, 0, {false, false, false});
        const double deviation = LibraryElongation(bar.T(1));
        EXPECT_NEAR(deviation, c.deviation, 0.05);
        SeriesResult r;
        EvaluateEventSeries(d, bar.Context(1, natal), nullptr, r);
        ASSERT_EQ(r.HitCount, 1);
        const double kernel = (std::cos(M_PI * deviation / 4) + 1) / 2; // the synodic curve of kind 1
        EXPECT_NEAR(static_cast<double>(r.Count), c.passed ? 1 : kernel, 1e-3);
    }

    // Eleven degrees past the New Moon of 1986-03-10: held only when the conjunction fell in the bar's
    // step (the bar before an hour ahead of it), not when the bar before already stood past it.
    const std::vector<double> newMoon =
        LibraryPassages(JulianCenturies1900(1986, 3, 10, 0), JulianCenturies1900(1986, 3, 11, 0), 0);
    ASSERT_EQ(newMoon.size(), 1u);
    const double step = 22.0 / 24;
    for (const double previousHours : {-1.0, 1.0}) {
        SCOPED_TRACE(previousHours);
        const double current = newMoon[0] + (previousHours + 22) / 24 * OneDayT;
        const BarSeries bar(current, step, 1, {}, Ephemeris::SwissEphemeris, 0, {false, false, false});
        EXPECT_GT(LibraryElongation(bar.T(1)), 10);
        SeriesResult r;
        EvaluateEventSeries(d, bar.Context(1, natal), nullptr, r);
        EXPECT_EQ(r.HitCount, previousHours < 0 ? 1 : 0);
    }
}

TEST_F(AspectAnchor, HourlyBarsOf2000FromTheOwnTheories)
{
    const BarSeries bars(Start2000, 1.0 / 24, 366 * 24, {}, Ephemeris::OwnTheories, 0, {false, false, false});
    ExpectCulminationsMatch(bars, 2 * OneMinuteT, "own hourly");
}

TEST_F(AspectAnchor, DailyBarsOf2000AreLinearOverADay)
{
    const BarSeries bars(Start2000, 1, 366, {}, Ephemeris::SwissEphemeris, 0, {false, false, false});
    ExpectCulminationsMatch(bars, 30 * OneMinuteT, "Swiss daily");
}

TEST_F(AspectAnchor, TextbookNewMoonOf1977)
{
    // New Moon of 1977 February 18 at 3h37m42s dynamical time (Meeus, Astronomical Algorithms,
    // example 49.a), found on hourly bars and turned into dynamical time with the program's Delta T.
    const double textbook = JulianCenturies1900(1977, 2, 18, 3 + 37 / 60.0 + 42 / 3600.0);
    const double first = JulianCenturies1900(1977, 2, 17, 12);
    for (Ephemeris path : {Ephemeris::SwissEphemeris, Ephemeris::OwnTheories}) {
        const BarSeries bars(first, 1.0 / 24, 36, {}, path, 0, {false, false, false});
        const std::vector<double> found = Culminations(bars, 1);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0] + DeltaT(found[0]), textbook, 2 * OneMinuteT);
        ::testing::Test::RecordProperty(
            path == Ephemeris::SwissEphemeris ? "Swiss minutes" : "own minutes",
            std::to_string((found[0] + DeltaT(found[0]) - textbook) / OneMinuteT));
    }
}

} // namespace
