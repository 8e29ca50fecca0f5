// Planetary picture aspects (kind 16) and stelliums (kind 23): the picture Sun + Moon - Mercury against
// Mars in both find modes, harmonics, latitudes and sources; the requests of a picture definition; the
// stellium around a centre and anywhere, the latter against the full grid of centres on random sets.
#include "core/aspects/aspects.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/kinds/picture_stellium.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using kindtest::Evaluate;

constexpr int Conjunction = 1, Square = 3;
constexpr std::uint8_t Plus = 0, Minus = 1, Zero = 2;
constexpr double Mars = 70;

class PictureAspects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CulminationSearchOrb = 17;
        OrbFigureKind = 1;
        AspectsInUse = 24;
        ResetAspectTable();
    }

    testsupport::SettingGuard<double> searchOrb_{CulminationSearchOrb};
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
};

// The picture Sun + Moon - Mercury (fourth factor "0") of the transit bars against transit Mars at 70:
// the picture stands Behind[t] degrees behind Mars at A, B, C (Sun 100, Moon 50, Mercury moving).
FourMoments PictureToMars(int Aspect, double Orb, int Mode, const std::array<double, 3>& Behind,
                          std::uint8_t H = 1)
{
    FourMoments m;
    m.barT = 0.5;
    m.barStepDays = 1;
    m.request.Kind = EventKind::PictureAspect;
    m.request.Mode = static_cast<std::uint8_t>(Mode);
    TPictureAspectItem& p = m.request.PictureAspect;
    p.PT1 = SlotSun;
    p.PT2 = SlotMoon;
    p.PT3 = SlotMercury;
    p.PT35 = SlotJupiter;
    p.PT4 = Plus;
    p.PT5 = Plus;
    p.PT6 = Minus;
    p.PT65 = Zero;
    p.PT7 = static_cast<std::uint8_t>(Aspect);
    p.PT8 = SlotMars;
    p.PT9 = 2;
    p.PT10 = Orb;
    p.PT11 = H;
    p.PT12 = 0;
    const double angle = AspectOfKind(Aspect).Angle;
    for (int t = 0; t < 4; ++t) {
        const double behind = Behind[static_cast<std::size_t>(t < 3 ? t : 2)];
        // picture = 150 - Mercury = Mars - angle - behind
        m.bars[static_cast<std::size_t>(t)] = BarBuilder(m.barT + (t - 1) * OneDayT)
                                                  .Longitude(SlotSun, 100)
                                                  .Longitude(SlotMoon, 50)
                                                  .Longitude(SlotMercury, AngleMod(360, 80 + angle + behind))
                                                  .Longitude(SlotMars, Mars);
    }
    return m;
}

struct InOrbCase
{
    std::string name;
    double orb, before, now;
    std::uint8_t kernel;
    bool holds;
    double aux1, aux2;
};

TEST_F(PictureAspects, InOrbTable)
{
    const double synodic = (std::cos(M_PI / 4) + 1) / 2; // kernel 1 at half a degree in orb 2
    const std::vector<InOrbCase> cases = {
        {"within 2 at both, synodic curve", 2, 1.5, 0.5, 1, true, synodic, 0.5},
        {"within 2 at both, triangle", 2, 1.5, 0.5, 0, true, 0.75, 0.5},
        {"the other side", 2, -1.5, -0.5, 1, true, synodic, -0.5},
        {"outside 2 before: the current moment holds", 2, 2.5, 0.5, 1, true, synodic, 0.5},
        {"outside 2 now", 2, 1.5, 2.5, 1, false, 0, 0},
        {"orb 3, passed between: full strength", 3, 4, -4, 1, true, 1.0, 0},
        {"orb 3, passed from beyond 5: full strength", 3, 6, -4, 1, true, 1.0, 0},
        {"orb 3, 6 then 4 is no pass", 3, 6, 4, 1, false, 0, 0},
        {"orb 6, no widening", 6, 5.5, 5.9, 0, true, 0.1 / 6, 5.9},
        {"orb 0", 0, 0.5, -0.5, 1, false, 0, 0},
    };
    for (const InOrbCase& c : cases) {
        OrbFigureKind = c.kernel;
        const kindtest::Evaluated e = Evaluate(PictureToMars(Conjunction, c.orb, 0, {c.before, c.now, 0}));
        EXPECT_EQ(e.Holds, c.holds) << c.name;
        if (!e.Holds) continue;
        EXPECT_NEAR(static_cast<double>(e.Aux1), c.aux1, 1e-9) << c.name;
        EXPECT_NEAR(static_cast<double>(e.Aux2), c.aux2, 1e-9) << c.name; // Mars minus the exact point
        EXPECT_EQ(e.Output.PictureAspect.PT7, Conjunction) << c.name;
        EXPECT_TRUE(IsEmptyValue(e.Output.Value)) << c.name;
    }
    // A square: Mercury placed so that the picture stands 90 - 1 degrees behind Mars.
    const kindtest::Evaluated e = Evaluate(PictureToMars(Square, 2, 0, {1, 1, 0}));
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux2), 1, 1e-9);
}

TEST_F(PictureAspects, CulminationSearchesWiderAboveTheFirstHarmonic)
{
    // Mars 10 degrees ahead of the picture now and 10 behind at the next moment: 20 degrees either side
    // in the second harmonic, beyond the culmination search orb 17 but within 120.
    for (std::uint8_t h : {1, 2}) {
        FourMoments m = PictureToMars(Conjunction, 4, 1, {30, 10, -10}, h);
        m.refineMoment = true;
        const kindtest::Evaluated e = Evaluate(m);
        ASSERT_TRUE(e.Holds) << int(h);
        EXPECT_EQ(e.Aux1, 1.0L);
        EXPECT_NEAR(e.Output.Value, m.barT + 0.5 * OneDayT, 1e-12) << int(h);
    }
    CulminationSearchOrb = 8;
    EXPECT_TRUE(Evaluate(PictureToMars(Conjunction, 4, 1, {0, 10, -10}, 2)).Holds);
    EXPECT_FALSE(Evaluate(PictureToMars(Conjunction, 4, 1, {0, 10, -10}, 1)).Holds);
    // Without RefineMoment the moment stays empty.
    const kindtest::Evaluated plain = Evaluate(PictureToMars(Conjunction, 4, 1, {0, 1, -1}));
    ASSERT_TRUE(plain.Holds);
    EXPECT_TRUE(IsEmptyValue(plain.Output.Value));
    // No sign change between the current and the next moment.
    EXPECT_FALSE(Evaluate(PictureToMars(Conjunction, 4, 1, {-1, 1, 0.5})).Holds);
}

TEST_F(PictureAspects, LatitudesAreReducedLikeLongitudes)
{
    // The picture is the Sun's latitude -2 (taken as 358), Mars stands at latitude +2.
    FourMoments m = PictureToMars(Conjunction, 5, 0, {0, 0, 0});
    TPictureAspectItem& p = m.request.PictureAspect;
    p.PT12 = 4;
    p.PT5 = p.PT6 = Zero;
    for (TBarPositions& b : m.bars)
        b = BarBuilder(m.barT).Latitude(SlotSun, -2).Latitude(SlotMars, 2).Longitude(SlotMars, 0);
    const kindtest::Evaluated e = Evaluate(m);
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(static_cast<double>(e.Aux2), 4, 1e-6);
    p.PT10 = 3;
    EXPECT_FALSE(Evaluate(m).Holds);
}

TEST_F(PictureAspects, NatalSidesReadEachMomentsChart)
{
    // A transit picture against natal Mars, which moves through the chart records A, B, C.
    FourMoments m = PictureToMars(Conjunction, 4, 1, {0, 0, 0});
    m.request.PictureAspect.PT9 = 0;
    const double picture = Mars; // Mercury at 80: 150 - 80
    const double natal[4] = {picture + 3, picture + 1, picture - 1, picture - 1};
    for (int t = 0; t < 4; ++t)
        evaltest::PutNatalBody(m.charts[static_cast<std::size_t>(t)], SlotMars, natal[t]);
    m.refineMoment = true;
    EXPECT_TRUE(Evaluate(m).Holds);
    // Natal to natal: the moment on the chart records' time base.
    m.request.PictureAspect.PT9 = 3;
    for (int t = 0; t < 4; ++t) {
        TChartRecord& c = m.charts[static_cast<std::size_t>(t)];
        evaltest::PutNatalBody(c, SlotSun, 100);
        evaltest::PutNatalBody(c, SlotMoon, 50);
        evaltest::PutNatalBody(c, SlotMercury, 80);
    }
    m.chartT = 0.25;
    m.chartStepDays = 2;
    const kindtest::Evaluated e = Evaluate(m);
    ASSERT_TRUE(e.Holds);
    EXPECT_NEAR(e.Output.Value, 0.25 + OneDayT, 1e-12);
}

TEST_F(PictureAspects, WhatNeverHolds)
{
    const FourMoments holding = PictureToMars(Conjunction, 2, 0, {1, 1, 1});
    ASSERT_TRUE(Evaluate(holding).Holds);
    const std::vector<std::pair<std::string, std::function<void(FourMoments&)>>> cases = {
        {"coordinate 3", [](FourMoments& m) { m.request.PictureAspect.PT12 = 3; }},
        {"coordinate 6", [](FourMoments& m) { m.request.PictureAspect.PT12 = 6; }},
        {"factor code 7", [](FourMoments& m) { m.request.PictureAspect.PT65 = 7; }},
        {"find mode 2", [](FourMoments& m) { m.request.Mode = 2; }},
        {"negative orb", [](FourMoments& m) { m.request.PictureAspect.PT10 = -2; }},
        {"picture body empty now",
         [](FourMoments& m) { m.bars[1] = BarBuilder().Longitude(SlotMars, Mars); }},
        {"aspect beyond those in use", [](FourMoments&) { AspectsInUse = 0; }},
    };
    for (const auto& [name, change] : cases) {
        testsupport::SettingGuard<std::int32_t> inUse(AspectsInUse);
        FourMoments m = holding;
        change(m);
        EXPECT_FALSE(Evaluate(m).Holds) << name;
    }
    // A body with factor "0" is not read: an empty Jupiter changes nothing. The in-orb mode holds on the
    // current moment: an empty previous one changes nothing either.
    EXPECT_TRUE(Evaluate(holding).Holds);
    FourMoments noPrevious = holding;
    noPrevious.bars[0] = BarBuilder().Longitude(SlotMars, Mars);
    EXPECT_TRUE(Evaluate(noPrevious).Holds);
}

TEST_F(PictureAspects, RequestsRunOverBodiesThenAspects)
{
    TEventDef d = kindtest::DefinitionOf(EventKind::PictureAspect, 0);
    TPictureAspectParams& p = d.PictureAspect;
    p.PT1 = SlotSun;
    p.PT2 = SlotMoon;
    p.PT3 = SlotMercury;
    p.PT6 = Minus;
    p.PT65 = Zero;
    p.PT100 = 12.5;
    p.PT7 = MakeByteSet({Conjunction, Square});
    p.PT8 = MakeByteSet({SlotVenus, SlotMars, SlotJupiter});
    p.PT9 = 2;
    p.PT10 = 3;
    p.PT11 = 2;
    FourMoments m = PictureToMars(Conjunction, 2, 0, {0, 0, 0});
    m.bars[1] = BarBuilder(m.barT)
                    .Longitude(SlotSun, 1)
                    .Longitude(SlotMoon, 2)
                    .Longitude(SlotMercury, 3)
                    .Longitude(SlotVenus, 4)
                    .Longitude(SlotMars, 5); // Jupiter has no place: refused

    std::vector<std::pair<int, int>> seen;
    for (const TSimpleEvent& e : kindtest::SubmittedRequests(d, m)) {
        seen.emplace_back(e.PictureAspect.PT8, e.PictureAspect.PT7);
        EXPECT_EQ(e.PictureAspect.PT100, 12.5);
        EXPECT_EQ(e.PictureAspect.PT6, Minus);
        EXPECT_EQ(e.PictureAspect.PT11, 2);
        EXPECT_EQ(e.PictureAspect.PT10, 3);
    }
    const std::vector<std::pair<int, int>> expected = {
        {SlotVenus, Conjunction}, {SlotVenus, Square}, {SlotMars, Conjunction}, {SlotMars, Square}};
    EXPECT_EQ(seen, expected);
    AspectsInUse = 0;
    EXPECT_TRUE(kindtest::SubmittedRequests(d, m).empty());
}

// A stellium request of transit bodies at the longitudes given (slots 0, 1, 2, ...).
FourMoments StelliumOf(const std::vector<double>& Longitudes, int N, double Arc, double Centre = EmptyValue)
{
    FourMoments m;
    m.request.Kind = EventKind::Stellium;
    TStelliumParams& s = m.request.Stellium;
    s.IS1 = 1;
    s.IS2 = 1;
    s.IS4 = static_cast<std::uint8_t>(N);
    s.IS5 = Arc;
    s.IS6 = Centre;
    BarBuilder b;
    for (std::size_t i = 0; i < Longitudes.size(); ++i) {
        b.Longitude(static_cast<int>(i), Longitudes[i]);
        s.IS3.set(i);
    }
    m.bars[1] = b;
    return m;
}

TEST(Stellium, AroundACentreAndAnywhere)
{
    struct Case
    {
        std::vector<double> lon;
        int n;
        double arc, centre;
        bool holds;
    };
    const std::vector<Case> cases = {
        {{100, 104, 109}, 3, 10, EmptyValue, true},  // the centre 104.1 takes all three
        {{100, 105, 110}, 3, 10, EmptyValue, false}, // no centre has them strictly inside
        {{100, 105, 110}, 2, 10, EmptyValue, true},
        {{355, 5}, 2, 20, 0, true}, // 5 degrees either side of 0
        {{345, 5}, 2, 20, 0, false},
        {{358, 3, 7, 180}, 3, 10, EmptyValue, true}, // across 0
        {{10, 20}, 0, 1, EmptyValue, true},          // no body needed
        {{10, 20}, 3, 359, EmptyValue, false},       // more bodies than there are
        {{10, 190}, 2, 360, EmptyValue, true},       // half a turn each side from 100
        {{10, 190}, 2, 0, EmptyValue, false},
    };
    for (const Case& c : cases) {
        const kindtest::Evaluated e = Evaluate(StelliumOf(c.lon, c.n, c.arc, c.centre));
        EXPECT_EQ(e.Holds, c.holds) << c.lon[0] << " " << c.lon[1] << " N " << c.n << " arc " << c.arc;
        EXPECT_EQ(e.Aux1, 0.0L);
        EXPECT_EQ(e.Aux2, 0.0L);
    }
}

TEST(Stellium, SourcesCoordinatesAndHarmonics)
{
    // Heliocentric: the Moon never counts.
    FourMoments m = StelliumOf({}, 3, 10);
    TStelliumParams& s = m.request.Stellium;
    s.IS3 = ByteSetRange(0, 2);
    s.IS7 = 1;
    m.bars[1] = BarBuilder()
                    .HelioLongitude(SlotSun, 100)
                    .HelioLongitude(SlotMoon, 101)
                    .HelioLongitude(SlotMercury, 102);
    EXPECT_FALSE(Evaluate(m).Holds);
    s.IS4 = 2;
    EXPECT_TRUE(Evaluate(m).Holds);
    s.IS7 = 2; // no such coordinate
    EXPECT_FALSE(Evaluate(m).Holds);

    // Natal source, second harmonic: 100 and 281 become 200 and 202.
    m = StelliumOf({}, 2, 5);
    m.request.Stellium.IS1 = 0;
    m.request.Stellium.IS2 = 2;
    m.request.Stellium.IS3 = MakeByteSet({SlotSun, SlotMars});
    evaltest::PutNatalBody(m.charts[1], SlotSun, 100);
    evaltest::PutNatalBody(m.charts[1], SlotMars, 281);
    EXPECT_TRUE(Evaluate(m).Holds);
    m.request.Stellium.IS2 = 1;
    EXPECT_FALSE(Evaluate(m).Holds);
}

TEST(Stellium, AnywhereGivesTheAnswerOfEveryCentre)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> count(0, 12), members(1, 7), coarse(0, 7199);
    std::uniform_real_distribution<double> fine(0, 360);
    const double arcs[] = {0.1, 1, 2.5, 5, 10, 10.05, 20, 33.3, 90, 180, 359.9};
    int holding = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        // Values on a 0.05 grid half of the time, so that the arc's ends meet the centres' grid.
        StelliumValues v;
        v.fill(EmptyValue);
        const int bodies = count(random);
        for (int i = 0; i < bodies; ++i)
            v[static_cast<std::size_t>(i)] = trial % 2 ? fine(random) : coarse(random) * 0.05;
        const TByteSet set = ByteSetRange(0, 11);
        const int n = members(random);
        const double arc = arcs[static_cast<std::size_t>(trial) % std::size(arcs)];
        bool literal = false;
        for (int i = 0; i < 3600 && !literal; ++i)
            literal = StelliumCount(v, set, i / 10.0, arc) >= n;
        EXPECT_EQ(StelliumAnywhere(v, set, n, arc), literal) << "trial " << trial;
        holding += literal;
    }
    EXPECT_GT(holding, 500);
    EXPECT_LT(holding, 2500);
}

} // namespace
