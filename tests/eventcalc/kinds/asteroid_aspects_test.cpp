// Asteroid aspect events (kind 26): the requests of a definition, both find modes on the library's
// asteroids with chosen body positions, the places shared by one driver call, and Ceres's conjunctions
// with the Sun over three years of daily bars against a root search on the Swiss Ephemeris.
#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/aspects/aspects.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/kinds/asteroid_aspects.hpp"
#include "eventcalc/series/driver_cases.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "events/lists/event_equality.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using kindtest::Evaluate;
using kindtest::Minute;

constexpr std::int32_t Ceres = 1, Vesta = 4, NoFile = 5;
constexpr int Conjunction = 1, Square = 3;
const double Start2001 = JulianCenturies1900(2001, 1, 1, 0);

class AsteroidAspects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AsteroidsAvailable = true;
        CulminationSearchOrb = 17;
        OrbFigureKind = 1;
        AspectsInUse = 24;
        ResetAspectTable();
    }

    testsupport::SettingGuard<bool> available_{AsteroidsAvailable};
    testsupport::SettingGuard<double> searchOrb_{CulminationSearchOrb};
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
};

// The library's quantity of an asteroid at T (SwissResultIndex).
double Asteroid(std::int32_t Number, double T, int Result = SwissGeoLongitude)
{
    SwissResults r;
    EXPECT_TRUE(AsteroidPosition(Number, T, r)) << Number;
    return r[static_cast<std::size_t>(Result)];
}

// A request of asteroid Number (transit) to the transit Sun, with the Sun's values in Code at A, B, C.
FourMoments AsteroidToSun(std::int32_t Number, int Aspect, double Orb, int Mode, std::int32_t Code,
                          const std::array<double, 3>& Sun)
{
    FourMoments m;
    m.barT = Start2001;
    m.barStepDays = 1;
    TAsteroidAspectItem& a = m.request.AsteroidAspect;
    m.request.Kind = EventKind::AsteroidAspect;
    m.request.Mode = static_cast<std::uint8_t>(Mode);
    a.ATA1 = 1;
    a.ATA2 = Number;
    a.ATA3 = static_cast<std::uint8_t>(Aspect);
    a.ATA4 = 1;
    a.ATA5 = SlotSun;
    a.ATA6 = Orb;
    a.ATA7 = Code;
    for (int t = 0; t < 4; ++t) {
        BarBuilder b(m.barT + (t - 1) * OneDayT);
        const double v = Sun[static_cast<std::size_t>(t < 3 ? t : 2)];
        if (Code == 3)
            b.Longitude(SlotSun, 280).Latitude(SlotSun, v);
        else
            b.Longitude(SlotSun, v);
        m.bars[static_cast<std::size_t>(t)] = b;
    }
    return m;
}

TEventDef AsteroidDefinition(int Mode)
{
    TEventDef d = kindtest::DefinitionOf(EventKind::AsteroidAspect, static_cast<std::uint8_t>(Mode));
    TAsteroidAspectParams& a = d.AsteroidAspect;
    a.ATA1 = 1;
    a.ATA4 = 1;
    a.ATA6 = 4;
    return d;
}

TEST_F(AsteroidAspects, RequestsRunOverBodiesAspectsAndListedAsteroids)
{
    TEventDef d = AsteroidDefinition(0);
    TAsteroidAspectParams& a = d.AsteroidAspect;
    a.ATA2 = {0, Ceres, 0, Vesta, 0};
    a.ATA3 = MakeByteSet({Conjunction, Square, 30}); // 30 is beyond the aspects in use
    a.ATA5 = MakeByteSet({SlotSun, SlotMoon, SlotMars});
    a.ATA7 = 1; // heliocentric: the pre-check refuses the Moon
    FourMoments m;
    for (TBarPositions& b : m.bars)
        b = BarBuilder().Longitude(SlotSun, 10).Longitude(SlotMoon, 20).Longitude(SlotMars, 30);

    std::vector<std::tuple<int, int, int>> seen;
    for (const TSimpleEvent& e : kindtest::SubmittedRequests(d, m)) {
        const TAsteroidAspectItem& r = e.AsteroidAspect;
        seen.emplace_back(r.ATA5, r.ATA3, r.ATA2);
        EXPECT_EQ(r.ATA1, 1);
        EXPECT_EQ(r.ATA4, 1);
        EXPECT_EQ(r.ATA6, 4);
        EXPECT_EQ(r.ATA7, 1);
    }
    const std::vector<std::tuple<int, int, int>> expected = {
        {SlotSun, Conjunction, Ceres}, {SlotSun, Conjunction, Vesta},  {SlotSun, Square, Ceres},
        {SlotSun, Square, Vesta},      {SlotMars, Conjunction, Ceres}, {SlotMars, Conjunction, Vesta},
        {SlotMars, Square, Ceres},     {SlotMars, Square, Vesta}};
    EXPECT_EQ(seen, expected);
}

TEST_F(AsteroidAspects, InOrbReadsOnlyTheCurrentMoment)
{
    const double ceres = Asteroid(Ceres, Start2001);
    // Outside the orb at the previous moment, 2 degrees behind Ceres now.
    FourMoments m = AsteroidToSun(Ceres, Conjunction, 3, 0, 0, {ceres + 10, ceres + 2, ceres + 2});
    kindtest::Evaluated e = Evaluate(m);
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux2), -2, 1e-9); // the asteroid minus the exact point
    EXPECT_NEAR(static_cast<double>(e.Aux1), (std::cos(M_PI * 2 / 3) + 1) / 2, 1e-9);
    EXPECT_TRUE(IsEmptyValue(e.Output.Value));

    // A square 89 degrees ahead of the Sun.
    m = AsteroidToSun(Ceres, Square, 3, 0, 0, {0, AngleMod(360, ceres - 89), 0});
    e = Evaluate(m);
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux2), -1, 1e-9);

    for (double offset : {3.0, -3.5}) {
        m = AsteroidToSun(Ceres, Conjunction, 3, 0, 0, {ceres, ceres + offset, ceres});
        EXPECT_FALSE(Evaluate(m).Holds) << offset;
    }
}

TEST_F(AsteroidAspects, LatitudesAreTakenAsAngles)
{
    // A moment at which Ceres stands near latitude -2: its place and the Sun's at +2 are 4 degrees
    // apart on the circle (358 and 2), so a conjunction holds with orb 5 and not with orb 3.
    double t = Start2001;
    for (int day = 0; day < 1500 && std::fabs(Asteroid(Ceres, t, SwissGeoLatitude) + 2) > 0.25; ++day)
        t = Start2001 + day * OneDayT;
    const double lat = Asteroid(Ceres, t, SwissGeoLatitude);
    ASSERT_NEAR(lat, -2, 0.25);
    FourMoments m = AsteroidToSun(Ceres, Conjunction, 5, 0, 3, {0, lat + 4, 0});
    m.barT = t;
    const kindtest::Evaluated e = Evaluate(m);
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux2), -4, 1e-6); // latitudes are singles
    m.request.AsteroidAspect.ATA6 = 3;
    EXPECT_FALSE(Evaluate(m).Holds);
}

TEST_F(AsteroidAspects, CulminationGivesTheMomentWhetherRefinedOrNot)
{
    const double t1 = Start2001, t2 = Start2001 + OneDayT;
    const double c1 = Asteroid(Ceres, t1), c2 = Asteroid(Ceres, t2);
    // The Sun stands half a degree ahead of Ceres now and half a degree behind it at the next moment.
    for (bool refine : {false, true}) {
        FourMoments m = AsteroidToSun(Ceres, Conjunction, 4, 1, 0, {c1 + 5, c1 + 0.5, c2 - 0.5});
        m.refineMoment = refine;
        const kindtest::Evaluated e = Evaluate(m);
        ASSERT_TRUE(e.Holds) << refine;
        EXPECT_EQ(e.Aux1, 1.0L);
        EXPECT_NEAR(e.Output.Value, (t1 + t2) / 2, 1e-12) << refine;
        m.request.AsteroidAspect.ATA6 = 0; // the culmination does not read the orb, but it must be one
        EXPECT_FALSE(Evaluate(m).Holds);
    }
    // No sign change, or a pass beyond the search orb: nothing.
    FourMoments m = AsteroidToSun(Ceres, Conjunction, 4, 1, 0, {0, c1 + 0.5, c2 + 0.2});
    EXPECT_FALSE(Evaluate(m).Holds);
    CulminationSearchOrb = 0.4;
    m = AsteroidToSun(Ceres, Conjunction, 4, 1, 0, {0, c1 + 0.5, c2 - 0.5});
    EXPECT_FALSE(Evaluate(m).Holds);
}

TEST_F(AsteroidAspects, WhatNeverHolds)
{
    const double ceres = Asteroid(Ceres, Start2001);
    const FourMoments near = AsteroidToSun(Ceres, Conjunction, 179, 0, 0, {ceres, ceres, ceres});
    ASSERT_TRUE(Evaluate(near).Holds);

    struct Case
    {
        const char* name;
        std::function<void(FourMoments&)> change;
    };
    const std::vector<Case> cases = {
        {"asteroids not available", [](FourMoments&) { AsteroidsAvailable = false; }},
        {"asteroid without a file", [](FourMoments& m) { m.request.AsteroidAspect.ATA2 = NoFile; }},
        {"empty slot", [](FourMoments& m) { m.request.AsteroidAspect.ATA2 = 0; }},
        {"coordinate 5", [](FourMoments& m) { m.request.AsteroidAspect.ATA7 = 5; }},
        {"find mode 2", [](FourMoments& m) { m.request.Mode = 2; }},

        {"body empty now", [](FourMoments& m) { m.bars[1] = BarBuilder(m.barT); }},
        {"Swiss Ephemeris switched off", [](FourMoments&) { ChartOptions.Swiss_Ephem_Loaded = false; }},
    };
    for (const Case& c : cases) {
        testsupport::SettingGuard<bool> available(AsteroidsAvailable);
        testsupport::SettingGuard<TChartOptions> options(ChartOptions);
        FourMoments m = near;
        c.change(m);
        EXPECT_FALSE(Evaluate(m).Holds) << c.name;
    }
    SwissResults r;
    EXPECT_FALSE(AsteroidPosition(NoFile, Start2001, r));
}

TEST_F(AsteroidAspects, OneDriverCallComputesEachPlaceOnce)
{
    // 4 asteroids x 10 bodies x 5 aspects, the bodies spread so that some hold.
    for (int mode : {0, 1}) {
        TEventDef d = AsteroidDefinition(mode);
        TAsteroidAspectParams& a = d.AsteroidAspect;
        a.ATA2 = {1, 2, 3, 4};
        a.ATA3 = ByteSetRange(1, 5);
        a.ATA5 = ByteSetRange(0, 9);
        a.ATA6 = 10;
        FourMoments m;
        m.barT = Start2001;
        for (int t = 0; t < 4; ++t) {
            BarBuilder b(m.barT + (t - 1) * OneDayT);
            for (int body = 0; body < 10; ++body)
                b.Longitude(body, AngleMod(360, 36.0 * body + 3 * t));
            m.bars[static_cast<std::size_t>(t)] = b;
        }
        DriverTable literal = DriverCases();
        literal[EventKind::AsteroidAspect].Case = [](DriverCall& Call) {
            SubmitAsteroidAspects(Call, false);
        };

        SeriesResult shared, separate;
        TSingleEventsList sharedHits, separateHits;
        const std::uint64_t before = AsteroidEphemerisCalls();
        EvaluateEventSeries(d, m.Context(), &sharedHits, shared);
        const std::uint64_t sharedCalls = AsteroidEphemerisCalls() - before;
        EvaluateEventSeries(d, m.Context(), &separateHits, separate, KindEvaluations(), literal);
        const std::uint64_t separateCalls = AsteroidEphemerisCalls() - before - sharedCalls;

        EXPECT_EQ(sharedCalls, mode == 0 ? 4u : 8u) << mode;
        EXPECT_GE(separateCalls, 200u) << mode;
        EXPECT_EQ(shared.HitCount, separate.HitCount) << mode;
        EXPECT_EQ(shared.Count, separate.Count) << mode;
        ASSERT_EQ(sharedHits.Count(), separateHits.Count());
        for (int k = 0; k < sharedHits.Count(); ++k)
            EXPECT_TRUE(SimpleEventsEqual(sharedHits.Item(k), separateHits.Item(k))) << k;
        if (mode == 0) {
            EXPECT_GT(shared.HitCount, 0);
        }

        // Asteroids switched off: no hits at all, and the library is not asked.
        testsupport::SettingGuard<bool> available(AsteroidsAvailable);
        AsteroidsAvailable = false;
        const std::uint64_t off = AsteroidEphemerisCalls();
        EvaluateEventSeries(d, m.Context(), nullptr, shared);
        EXPECT_EQ(shared.HitCount, 0);
        EXPECT_EQ(AsteroidEphemerisCalls(), off);
    }
}

// Ceres's elongation from the Sun by the library, folded into (-180, 180].
double CeresElongation(double T)
{
    SwissResults sun;
    static const SwissEphemSettings settings = SwissSettingsOf(ChartOptions);
    EXPECT_TRUE(SwissEphemCalc(0, T, sun, settings));
    return SignedAngleDifference(sun[SwissGeoLongitude], Asteroid(Ceres, T));
}

TEST_F(AsteroidAspects, CeresMeetsTheSunAsTheLibrarySays)
{
    // Daily bars of 2000..2002 cast with the Swiss Ephemeris; the library's conjunctions by a daily
    // scan and bisection.
    const double start = JulianCenturies1900(2000, 1, 1, 0);
    const evaltest::BarSeries bars(start, 1, 1096, {}, evaltest::Ephemeris::SwissEphemeris, 0,
                                   {false, false, false});
    std::vector<double> expected;
    for (int i = 1; i <= bars.Count(); ++i) {
        double lo = bars.T(i), hi = bars.T(i + 1);
        const double f0 = CeresElongation(lo), f1 = CeresElongation(hi);
        if ((f0 > 0) == (f1 > 0) || std::fabs(f1 - f0) > 90) continue;
        for (int k = 0; k < 50; ++k) {
            const double mid = (lo + hi) / 2;
            ((CeresElongation(mid) > 0) == (f0 > 0) ? lo : hi) = mid;
        }
        expected.push_back(lo);
    }
    ASSERT_GE(expected.size(), 2u);

    TEventDef d = AsteroidDefinition(1);
    d.AsteroidAspect.ATA2 = {Ceres};
    d.AsteroidAspect.ATA3 = MakeByteSet({Conjunction});
    d.AsteroidAspect.ATA5 = MakeByteSet({SlotSun});
    const std::vector<TSimpleEvent> hits = kindtest::FiledHits(d, bars);
    ASSERT_EQ(hits.size(), expected.size());
    double worst = 0;
    for (std::size_t k = 0; k < hits.size(); ++k) {
        EXPECT_NEAR(hits[k].Value, expected[k], 10 * Minute) << k;
        worst = std::max(worst, std::fabs(hits[k].Value - expected[k]) / Minute);
    }
    RecordProperty("conjunctions", static_cast<int>(hits.size()));
    RecordProperty("worst minutes", std::to_string(worst));
}

} // namespace
