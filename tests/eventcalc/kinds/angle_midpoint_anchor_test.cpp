// Angle events (kind 8) and midpoint events (kind 3) on bars cast with the Swiss Ephemeris, against the
// library's own positions: the Sun's sign ingresses, the Moon's first quarters, and the Moon passing the
// midpoint of the Sun and Mercury.
#include "astro/bodyvalues/body_values.hpp"
#include "core/aspects/aspects.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <swephexp.h>
#include <vector>

namespace {

using namespace qv;
using namespace kindtest;
using evaltest::BarSeries;
using evaltest::Ephemeris;

const double Start2000 = JulianCenturies1900(2000, 1, 1, 0);

TEventDef TransitAngle(int Body1, int Body2, double Angle, double Orb, int Mode)
{
    TEventDef d = DefinitionOf(EventKind::Angle, static_cast<std::uint8_t>(Mode));
    TAngleParams& a = d.Angle;
    a.AN1 = a.AN3 = 1;
    a.AN2 = MakeByteSet({Body1});
    a.AN4 = MakeByteSet({Body2});
    a.AN5 = Angle;
    a.AN6 = Orb;
    a.AN7 = 0;
    return d;
}

// The hourly bars of the first quarter of 2000, cast once for the tests that read them.
const BarSeries& HourlyBarsOfAQuarter()
{
    static const BarSeries bars(Start2000, 1.0 / 24, 91 * 24, {}, Ephemeris::SwissEphemeris, 0,
                                {false, false, false});
    return bars;
}

class AngleAnchor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CulminationSearchOrb = 17;
        AspectsInUse = 24;
        OrbFigureKind = 1;
        ResetAspectTable();
    }
    testsupport::SettingGuard<double> searchOrb_{CulminationSearchOrb};
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
};

// The transit Sun against itself at 0, 30, ..., 330 in moment mode over the daily bars of 2000: each
// angle once, at the library's crossing of that longitude.
TEST_F(AngleAnchor, TheSunAgainstItselfGivesItsSignIngresses)
{
    const BarSeries bars(Start2000, 1, 366, {}, Ephemeris::SwissEphemeris, 0, {false, false, false});
    double worst = 0;
    for (int sign = 0; sign < 12; ++sign) {
        const double angle = 30.0 * sign;
        const std::vector<TSimpleEvent> hits = FiledHits(TransitAngle(SlotSun, SlotSun, angle, 1, 1), bars);
        ASSERT_EQ(hits.size(), 1u) << angle;
        const double library = SwissSunCrossing(angle, Start2000);
        EXPECT_NEAR(hits[0].Value, library, 2 * Minute) << angle;
        worst = std::max(worst, std::fabs(hits[0].Value - library));
    }
    RecordProperty("worst minutes", std::to_string(worst / Minute));
}

// The transit Moon's angle from the transit Sun, 90 in orb 1, state mode, over hourly bars: the event
// holds exactly at the bars where the library's elongation lies within 1 degree of 90 or passed 90 in
// the step before the bar.
TEST_F(AngleAnchor, TheMoonsFirstQuartersInOrb)
{
    const BarSeries& bars = HourlyBarsOfAQuarter();
    const TChartRecord natal;
    const TEventDef d = TransitAngle(SlotSun, SlotMoon, 90, 1, 0);
    auto elongation = [](double T) {
        return AngleMod(360, SwissLongitude(SE_MOON, T) - SwissLongitude(SE_SUN, T));
    };
    int holding = 0, checked = 0;
    double previous = elongation(bars.T(0));
    for (int i = 1; i <= bars.Count(); ++i) {
        const double now = elongation(bars.T(i));
        const double d90 = std::fabs(SignedAngleDifference(now, 90));
        SeriesResult r;
        EvaluateEventSeries(d, bars.Context(i, natal), nullptr, r);
        // Bars within a thousandth of a degree of the orb's edge are left out (the bars' positions are
        // rounded to single and 6-byte reals).
        if (std::fabs(d90 - 1) > 1e-3) {
            ++checked;
            EXPECT_EQ(r.HitCount == 1, d90 <= 1 || AngleInArc(previous, 90, now)) << "bar " << i;
        }
        holding += r.HitCount;
        previous = now;
    }
    EXPECT_GT(checked, bars.Count() - 5);
    EXPECT_GE(holding, 3 * 3); // three first quarters, about four hours each
    RecordProperty("bars holding", holding);
}

// The Moon passing the midpoint of the transit Sun and Mercury (conjunction, culmination) over the
// hourly bars of January 2000: each moment within 2 minutes of the one a minute-by-minute scan of the
// library's positions finds, and no other.
TEST_F(AngleAnchor, TheMoonPassesTheMidpointOfTheSunAndMercury)
{
    const BarSeries& bars = HourlyBarsOfAQuarter();
    TEventDef d = DefinitionOf(EventKind::Midpoint, 1);
    TMidpointParams& p = d.Midpoint;
    p.M0 = p.M4 = 1;
    p.M1 = MakeByteSet({SlotSun});
    p.M2 = MakeByteSet({SlotMercury});
    p.M3 = MakeByteSet({1});
    p.M5 = MakeByteSet({SlotMoon});
    p.M6 = 4;
    p.M7 = 0;
    p.M8 = 1;
    const int january = 31 * 24;
    const TChartRecord natal;
    std::vector<double> found;
    for (int i = 1; i <= january; ++i) {
        TSingleEventsList list;
        SeriesResult r;
        EvaluateEventSeries(d, bars.Context(i, natal), &list, r);
        for (int k = 0; k < list.Count(); ++k)
            found.push_back(list.Item(k).Value);
    }

    // The library: the Moon's deviation from the midpoint, scanned hour by hour for a change from
    // behind to ahead, then minute by minute inside that hour.
    auto deviation = [](double T) {
        const double m = LongitudeMidpoint(SwissLongitude(SE_SUN, T), SwissLongitude(SE_MERCURY, T));
        return SignedAngleDifference(m, SwissLongitude(SE_MOON, T));
    };
    std::vector<double> expected;
    const double hour = OneDayT / 24;
    for (int i = 1; i <= january; ++i) {
        const double t0 = bars.T(i), d0 = deviation(t0), d1 = deviation(t0 + hour);
        if (!(d0 < 0 && d1 >= 0 && d1 - d0 < 10)) continue;
        double t = t0;
        while (deviation(t + Minute) < 0)
            t += Minute;
        expected.push_back(t + Minute / 2);
    }
    ASSERT_GE(expected.size(), 1u);
    ASSERT_EQ(found.size(), expected.size());
    double worst = 0;
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_NEAR(found[k], expected[k], 2 * Minute) << k;
        worst = std::max(worst, std::fabs(found[k] - expected[k]));
    }
    RecordProperty("passages", static_cast<int>(found.size()));
    RecordProperty("worst minutes", std::to_string(worst / Minute));
}

} // namespace
