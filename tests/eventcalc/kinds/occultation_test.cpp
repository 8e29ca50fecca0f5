// Occultation events (kind 47): the Moon passing a planet inside a step in both modes, the positions
// and orbs that give nothing, the pairs of a definition, and the Moon's approaches to Venus over the
// hourly bars of 2000 against a minute-by-minute scan of the Swiss Ephemeris.
#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/kinds/occultation.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using kindtest::Evaluate;
using kindtest::Minute;

class Occultations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OrbFigureKind = 1;
        OrbFigureCoef = 2.7;
    }
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
    testsupport::SettingGuard<double> coef_{OrbFigureCoef};
};

// The Moon going from MoonNow to MoonNext in an hour at latitude MoonLat, Venus standing at 100 at
// latitude 0; the previous bar is the current one.
FourMoments MoonByVenus(double MoonNow, double MoonNext, double MoonLat, double Orb, int Mode,
                        double VenusLat = 0)
{
    FourMoments m;
    m.barT = 1.0;
    m.barStepDays = 1.0 / 24;
    m.request.Kind = EventKind::Occultation;
    m.request.Mode = static_cast<std::uint8_t>(Mode);
    m.request.Occultation = {SlotMoon, SlotVenus, Orb};
    auto bar = [&](double T, double Moon) {
        return BarBuilder(T).Body(SlotMoon, Moon, MoonLat, 0.0026).Body(SlotVenus, 100, VenusLat, 1.2);
    };
    m.bars[0] = m.bars[1] = bar(m.barT, MoonNow);
    m.bars[2] = m.bars[3] = bar(m.barT + m.barStepDays * OneDayT, MoonNext);
    return m;
}

TEST_F(Occultations, StrengthAtTheClosestSample)
{
    // The Moon 0.1 degrees north of Venus at the current bar, orb 0.25: kernel 1 at 0.1 / 0.25.
    kindtest::Evaluated e = Evaluate(MoonByVenus(100, 100.55, 0.1, 0.25, 0));
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux1), (std::cos(0.4 * M_PI) + 1) / 2, 1e-7); // latitudes are singles
    EXPECT_NEAR(static_cast<double>(e.Aux1), 0.6545085, 1e-7);
    EXPECT_EQ(e.Aux2, 0.0L);
    EXPECT_TRUE(IsEmptyValue(e.Output.Value));

    // Equal latitudes: the separation is the longitude difference.
    e = Evaluate(MoonByVenus(100.2, 100.75, 1.5, 0.25, 0, 1.5));
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux1), (std::cos(0.8 * M_PI) + 1) / 2, 1e-6);
    // The program's figure: the triangle.
    OrbFigureKind = 0;
    e = Evaluate(MoonByVenus(100, 100.55, 0.1, 0.25, 0));
    EXPECT_NEAR(static_cast<double>(e.Aux1), 0.6, 1e-6);
}

TEST_F(Occultations, MomentOfClosestApproach)
{
    // Passing symmetrically about the middle of the step.
    FourMoments m = MoonByVenus(99.725, 100.275, 0.1, 0.25, 1);
    kindtest::Evaluated e = Evaluate(m);
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(e.Output.Value, kindtest::BarMomentAt(m, 0.5), 1e-4 * Minute);
    EXPECT_GT(e.Aux1, 0.6L); // the closest sample is a little beyond 0.1

    // Closest at the first (one sub-step before the bar) or the last sample: no event in this step,
    // though state mode holds.
    for (const auto& [now, next] : {std::pair{100.1, 100.65}, std::pair{99.35, 99.9}}) {
        m = MoonByVenus(now, next, 0.1, 0.25, 1);
        EXPECT_FALSE(Evaluate(m).Holds) << now;
        m.request.Mode = 0;
        EXPECT_TRUE(Evaluate(m).Holds) << now;
    }
}

TEST_F(Occultations, WhatGivesNothing)
{
    struct Case
    {
        std::string name;
        std::function<void(FourMoments&)> change;
    };
    const std::vector<Case> cases = {
        {"31 degrees apart, orb 40",
         [](FourMoments& m) {
             m.request.Occultation.U_3 = 40;
             for (TBarPositions& b : m.bars)
                 b = BarBuilder(b.T).Body(SlotMoon, 131, 0, 0.0026).Body(SlotVenus, 100, 0, 1.2);
         }},
        {"orb 0", [](FourMoments& m) { m.request.Occultation.U_3 = 0; }},
        {"negative orb", [](FourMoments& m) { m.request.Occultation.U_3 = -1; }},
        {"passing wider than the orb", [](FourMoments& m) { m.request.Occultation.U_3 = 0.09; }},
        {"mode 2", [](FourMoments& m) { m.request.Mode = 2; }},
        {"previous latitude empty",
         [](FourMoments& m) {
             m.bars[0] = BarBuilder(m.barT).Longitude(SlotMoon, 100).Body(SlotVenus, 100, 0, 1);
         }},
        {"next longitude empty",
         [](FourMoments& m) { m.bars[2] = BarBuilder(m.barT).Body(SlotMoon, 100.5, 0.1, 0.0026); }},
        {"a body without latitudes",
         [](FourMoments& m) {
             m.request.Occultation.U_2 = SlotNorthNode;
             for (TBarPositions& b : m.bars)
                 b = BarBuilder(b.T).Body(SlotMoon, 100, 0.1, 0.0026).Longitude(SlotNorthNode, 100);
         }},
        {"normal curve without a coefficient",
         [](FourMoments&) {
             OrbFigureKind = 2;
             OrbFigureCoef = 0;
         }},
    };
    const FourMoments near = MoonByVenus(100, 100.55, 0.1, 0.25, 0);
    ASSERT_TRUE(Evaluate(near).Holds);
    for (const Case& c : cases) {
        testsupport::SettingGuard<std::uint8_t> figure(OrbFigureKind);
        testsupport::SettingGuard<double> coef(OrbFigureCoef);
        FourMoments m = near;
        c.change(m);
        EXPECT_FALSE(Evaluate(m).Holds) << c.name;
    }
    // 29 degrees apart passes the pre-filter.
    FourMoments wide = near;
    wide.request.Occultation.U_3 = 40;
    for (TBarPositions& b : wide.bars)
        b = BarBuilder(b.T).Body(SlotMoon, 129, 0, 0.0026).Body(SlotVenus, 100, 0, 1.2);
    EXPECT_TRUE(Evaluate(wide).Holds);
}

TEST_F(Occultations, PairsOfOverlappingSetsAreTakenOnce)
{
    TEventDef d = kindtest::DefinitionOf(EventKind::Occultation, 0);
    d.Occultation.U_1 = MakeByteSet({SlotSun, SlotMoon, SlotVenus});
    d.Occultation.U_2 = MakeByteSet({SlotMoon, SlotVenus, SlotMars});
    d.Occultation.U_3 = 0.5;
    std::vector<std::pair<int, int>> seen;
    for (const TSimpleEvent& e : kindtest::SubmittedRequests(d, FourMoments())) {
        seen.emplace_back(e.Occultation.U_1, e.Occultation.U_2);
        EXPECT_EQ(e.Occultation.U_3, 0.5);
    }
    const std::vector<std::pair<int, int>> expected = {{SlotSun, SlotMoon},  {SlotSun, SlotVenus},
                                                       {SlotSun, SlotMars},  {SlotMoon, SlotVenus},
                                                       {SlotMoon, SlotMars}, {SlotVenus, SlotMars}};
    EXPECT_EQ(seen, expected);
}

// The program's separation of the library's Moon and Venus.
double LibrarySeparation(double T)
{
    static const SwissEphemSettings settings = SwissSettingsOf(ChartOptions);
    SwissResults moon, venus;
    EXPECT_TRUE(SwissEphemCalc(1, T, moon, settings));
    EXPECT_TRUE(SwissEphemCalc(3, T, venus, settings));
    return AngularSeparation(moon[SwissGeoLongitude] - venus[SwissGeoLongitude],
                             moon[SwissGeoLatitude] - venus[SwissGeoLatitude]);
}

TEST_F(Occultations, TheMoonPassesVenusAsTheLibrarySays)
{
    // Hourly bars of 2000 cast with the Swiss Ephemeris, orb 3, moment mode.
    constexpr double orb = 3;
    const double start = JulianCenturies1900(2000, 1, 1, 0);
    const evaltest::BarSeries bars(start, 1.0 / 24, 366 * 24, {}, evaltest::Ephemeris::SwissEphemeris, 0,
                                   {false, false, false});

    // The library's least separations: hourly local minima, then a scan minute by minute around them.
    struct Approach
    {
        double T, separation;
    };
    std::vector<Approach> approaches;
    const double hour = OneDayT / 24;
    double before = LibrarySeparation(start - hour), now = LibrarySeparation(start);
    for (int i = 0; i <= bars.Count(); ++i) {
        const double t = start + i * hour, after = LibrarySeparation(t + hour);
        if (now <= before && now < after && now < orb + 1) {
            Approach best{t, now};
            for (int k = -90; k <= 90; ++k) {
                const double s = LibrarySeparation(t + k * Minute);
                if (s < best.separation) best = {t + k * Minute, s};
            }
            if (best.T >= bars.T(1) && best.T < bars.T(bars.Count())) approaches.push_back(best);
        }
        before = now;
        now = after;
    }

    TEventDef d = kindtest::DefinitionOf(EventKind::Occultation, 1);
    d.Occultation.U_1 = MakeByteSet({SlotMoon});
    d.Occultation.U_2 = MakeByteSet({SlotVenus});
    d.Occultation.U_3 = orb;
    const std::vector<TSimpleEvent> hits = kindtest::FiledHits(d, bars);

    int closer = 0;
    double worst = 0;
    for (const Approach& a : approaches) {
        int found = 0;
        for (const TSimpleEvent& h : hits)
            if (std::fabs(h.Value - a.T) < 2 * Minute) ++found;
        if (a.separation < orb - 0.01) {
            ++closer;
            EXPECT_EQ(found, 1) << "approach at T " << a.T << ", " << a.separation << " degrees";
        }
    }
    for (const TSimpleEvent& h : hits) {
        double nearest = 1;
        for (const Approach& a : approaches)
            nearest = std::min(nearest, std::fabs(h.Value - a.T));
        EXPECT_LT(nearest, 2 * Minute) << "hit at T " << h.Value;
        worst = std::max(worst, nearest / Minute);
    }
    EXPECT_GE(closer, 5);
    RecordProperty("approaches closer than the orb", closer);
    RecordProperty("worst minutes", std::to_string(worst));
}

} // namespace
