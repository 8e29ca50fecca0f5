// Aspect events (kind 2) valued at one moment: in-orb and culmination modes, harmonics, the spheric
// coordinate, the side filter and the values the evaluation refuses.
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/evaluator/evaluate_event.hpp"
#include "eventcalc/kinds/aspect_events.hpp"
#include "eventcalc/kinds/aspect_steps.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "support/setting_guard.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using evaltest::PutNatalBody;

constexpr int Conjunction = 1, Sextile = 2, Square = 3, Trine = 4, Opposition = 5;

class AspectEvaluation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CulminationSearchOrb = 17;
        OrbFigureKind = 1;
        OrbFigureCoef = 2.7;
        AspectsInUse = 24;
        ResetAspectTable();
    }

    testsupport::SettingGuard<double> searchOrb_{CulminationSearchOrb};
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
    testsupport::SettingGuard<double> coef_{OrbFigureCoef};
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
};

struct Result
{
    bool holds = false;
    long double aux1 = 0, aux2 = 0;
    TSmallSet direction = 0;
    double value = EmptyValue;
};

Result Evaluate(const FourMoments& m)
{
    Result r;
    TSimpleEvent output;
    long double aux3, aux4;
    r.holds = EvaluateRequest(m.Inputs(), output, r.aux1, r.aux2, aux3, aux4);
    r.direction = output.Aspect.A5;
    r.value = output.Value;
    EXPECT_EQ(output.Aspect.A2, m.request.Aspect.A2); // the aspect kind is kept
    return r;
}

TSimpleEvent AspectRequest(int Aspect, double Orb, int Mode, int Chart1, int Body1, int Chart2, int Body2)
{
    TSimpleEvent e;
    e.Kind = EventKind::Aspect;
    e.Mode = static_cast<std::uint8_t>(Mode);
    TAspectItem& a = e.Aspect;
    a.A0 = static_cast<std::uint8_t>(Chart1);
    a.A1 = static_cast<std::uint8_t>(Body1);
    a.A2 = static_cast<std::uint8_t>(Aspect);
    a.A3 = static_cast<std::uint8_t>(Chart2);
    a.A4 = static_cast<std::uint8_t>(Body2);
    a.A6 = Orb;
    a.A9 = 1;
    return e;
}

// Transit Moon (body 1) against natal Mars at 190 (body 2): the Moon stands where natal Mars deviates
// by D[t] from the Moon's aspect point at the moments A, B, C.
FourMoments MoonToNatalMars(int Aspect, double Orb, int Mode, const double (&D)[3])
{
    FourMoments m;
    m.request = AspectRequest(Aspect, Orb, Mode, 1, SlotMoon, 0, SlotMars);
    const double angle = AspectOfKind(Aspect).Angle;
    for (int t = 0; t < 4; ++t) {
        m.bars[static_cast<std::size_t>(t)] =
            BarBuilder(0.5).Longitude(SlotMoon, 190 - angle - D[t < 3 ? t : 2]);
        PutNatalBody(m.charts[static_cast<std::size_t>(t)], SlotMars, 190);
    }
    m.barT = 0.5;
    m.barStepDays = 1.0 / 24;
    return m;
}

// Transit Sun standing at Sun (body 1) and transit Moon (body 2) at Moon[t] at A, B, C (and D = C).
FourMoments SunAndMoon(int Aspect, int Mode, std::int32_t H, double Sun, const double (&Moon)[3],
                       double Orb = 4)
{
    FourMoments m;
    m.request = AspectRequest(Aspect, Orb, Mode, 1, SlotSun, 1, SlotMoon);
    m.request.Aspect.A9 = H;
    for (int t = 0; t < 4; ++t)
        m.bars[static_cast<std::size_t>(t)] =
            BarBuilder(0.5).Body(SlotSun, Sun, 0, 1).Body(SlotMoon, Moon[t < 3 ? t : 2], 0, 0.0026);
    return m;
}

struct InOrbCase
{
    std::string name;
    double orb;
    double d0, d1;
    TSmallSet filter; // A5
    bool holds;
    double aux1, aux2;
    TSmallSet direction;
};

TEST_F(AspectEvaluation, InOrbModeTable)
{
    const TSmallSet none = 0, applying = MakeSmallSet({0}), separating = MakeSmallSet({1});
    const double strength1 = (std::cos(M_PI / 3) + 1) / 2; // kernel 1 at 1 in orb 3
    const std::vector<InOrbCase> cases = {
        // Below 5 the search widens to 5: a sign change holds at full strength outside the orb.
        {"orb 3, +4.5 then -4.0", 3, 4.5, -4.0, none, true, 1.0, 0, applying},
        {"orb 3, +4.5 then +3.5", 3, 4.5, 3.5, none, false, 0, 0, none},
        {"orb 3, 2.5 then 1.0", 3, 2.5, 1.0, none, true, strength1, 1.0, applying},
        // A body too fast for the wide search passes the exact point between two moments: full strength.
        {"orb 3, +6 then -1 (outside 5 before)", 3, 6, -1, none, true, 1.0, 0, applying},
        {"orb 4, -7 then +6 (a daily Moon)", 4, -7, 6, none, true, 1.0, 0, applying},
        {"orb 6, +8 then -9", 6, 8, -9, none, true, 1.0, 0, separating},
        {"orb 4, +8 then +6: no pass", 4, 8, 6, none, false, 0, 0, none},
        {"a fast pass obeys the direction filter", 4, -7, 6, separating, false, 0, 0, none},
        {"a jump from one square point to the other is no pass", 3, -89, -91, none, false, 0, 0, none},
        {"orb 6, 5.9 then 5.5", 6, 5.9, 5.5, none, true, 0.0170371, 5.5, applying},
        // A moment within the orb holds whatever the previous one; that one only classifies.
        {"orb 6, entering: 6.5 then 5.5", 6, 6.5, 5.5, none, true, 0.0170371, 5.5, applying},
        {"orb 4, a daily step from -14 to -2", 4, -14, -2, none, true, 0.5, -2, applying},
        {"orb 4, a daily step from -2 to +11 passes", 4, -2, 11, none, true, 1.0, 0, separating},
        {"orb 4, 2 then 11: left the orb", 4, 2, 11, none, false, 0, 0, none},
        {"orb 4, a pass within the orb: full strength", 4, 2, -1, none, true, 1.0, 0, applying},
        {"orb 6, leaving: 5.5 then 6.5", 6, 5.5, 6.5, none, false, 0, 0, none},
        {"orb 6, a pass within the orb takes its deviation", 6, 1, -2, none, true, 0.75, -2, separating},
        {"orb 6, -3 then -4 separating", 6, -3, -4, none, true, 0.25, -4, separating},
        {"equal sizes separate: A5 {0} fails", 6, 2, -2, applying, false, 0, 0, none},
        {"equal sizes separate: A5 {1} holds", 6, 2, 2, separating, true, 0.75, 2, separating},
        {"A5 {1} refuses an applying aspect", 6, 3, 2, separating, false, 0, 0, none},
        {"A5 {0, 1} takes both", 6, 3, 2, MakeSmallSet({0, 1}), true, 0.75, 2, applying},
        {"orb 0 never holds, sign change or not", 0, 0.5, -0.5, none, false, 0, 0, none},
        {"negative orb never holds", -3, 0.5, -0.5, none, false, 0, 0, none},
    };
    for (const InOrbCase& c : cases) {
        SCOPED_TRACE(c.name);
        FourMoments m = MoonToNatalMars(Square, c.orb, 0, {c.d0, c.d1, 0});
        m.request.Aspect.A5 = c.filter;
        const Result r = Evaluate(m);
        EXPECT_EQ(r.holds, c.holds);
        if (!c.holds) continue;
        EXPECT_NEAR(static_cast<double>(r.aux1), c.aux1, 1e-7);
        EXPECT_NEAR(static_cast<double>(r.aux2), c.aux2, 1e-9);
        EXPECT_EQ(r.direction, c.direction);
        EXPECT_TRUE(IsEmptyValue(r.value));
    }
}

TEST_F(AspectEvaluation, DeviationIsBody2FromTheAspectPointOfBody1)
{
    // Natal Mars 5.5 past the square point of the Moon: positive; 5.5 before it: negative.
    for (double d : {5.5, -5.5}) {
        const Result r = Evaluate(MoonToNatalMars(Square, 6, 0, {d, d, d}));
        ASSERT_TRUE(r.holds);
        EXPECT_NEAR(static_cast<double>(r.aux2), d, 1e-9);
    }
}

struct CulminationCase
{
    std::string name;
    int aspect;
    int harmonic;
    double d1, d2;
    bool holds;
    double fraction; // where in the step the deviation crosses 0
};

TEST_F(AspectEvaluation, CulminationModeTable)
{
    const std::vector<CulminationCase> cases = {
        {"square passing", Square, 1, 3, -1, true, 0.75},
        {"opposition passing the other way", Opposition, 1, -0.5, 0.5, true, 0.5},
        {"no sign change", Square, 1, 3, 1, false, 0},
        {"exact 0 at the current sample", Square, 1, 0, -1, false, 0},
        {"exact 0 at the next sample", Square, 1, 1, 0, false, 0},
        {"outside the search orb 17 before", Square, 1, 17.5, -0.5, false, 0},
    };
    for (const CulminationCase& c : cases) {
        SCOPED_TRACE(c.name);
        FourMoments m = MoonToNatalMars(c.aspect, 4, 1, {0, c.d1, c.d2});
        m.request.Aspect.A9 = c.harmonic;
        m.refineMoment = true;
        const Result r = Evaluate(m);
        EXPECT_EQ(r.holds, c.holds);
        if (!c.holds) continue;
        EXPECT_EQ(r.aux1, 1.0L);
        EXPECT_EQ(r.aux2, 0.0L);
        EXPECT_EQ(r.direction, 0); // the request's set is kept
        EXPECT_NEAR(r.value, m.barT + c.fraction * m.barStepDays * OneDayT, 1e-12);
    }
}

TEST_F(AspectEvaluation, CulminationSearchOrbIsProgramWideAndMomentsOptional)
{
    FourMoments m = MoonToNatalMars(Square, 4, 1, {0, 17.5, -0.5});
    EXPECT_FALSE(Evaluate(m).holds);
    CulminationSearchOrb = 18;
    m.refineMoment = false;
    const Result r = Evaluate(m);
    EXPECT_TRUE(r.holds);
    EXPECT_TRUE(IsEmptyValue(r.value)); // not refined

    // Both bodies natal: the natal time base.
    FourMoments n;
    n.request = AspectRequest(Square, 4, 1, 0, SlotMoon, 0, SlotMars);
    for (int t = 0; t < 4; ++t) {
        PutNatalBody(n.charts[static_cast<std::size_t>(t)], SlotMoon, 100 - (t == 1 ? 1 : -3));
        PutNatalBody(n.charts[static_cast<std::size_t>(t)], SlotMars, 190);
    }
    n.chartT = 0.8;
    n.chartStepDays = 2;
    n.barT = 0.1;
    n.refineMoment = true;
    const Result natal = Evaluate(n);
    ASSERT_TRUE(natal.holds);
    EXPECT_NEAR(natal.value, 0.8 + 0.25 * 2 * OneDayT, 1e-12);
}

TEST_F(AspectEvaluation, HarmonicsJudgeTheMultipliedValues)
{
    // Harmonic 2, sextile: the doubled separation passes 180, the nearest exact point jumps from
    // h1 + 60 to h1 - 60 and the deviation from about +119.5 to -119.5, but the separation changes side.
    const double moon[3] = {89.5, 89.75, 90.25};
    const FourMoments jump = SunAndMoon(Sextile, 1, 2, 0, moon);
    EXPECT_FALSE(Evaluate(jump).holds);
    // Found within the search orb 120 at both moments and the deviation changed sign: only the side of
    // the separation refuses it.
    double h1[2], h2[2], d[2];
    for (int t = 0; t < 2; ++t) {
        ASSERT_TRUE(AspectAtMoment(Sextile, 2, 0, 0, moon[t + 1], h1[t], h2[t], d[t]));
        EXPECT_TRUE(AspectFoundWithin(Sextile, CulminationOrbOfHarmonic(2), h2[t], h1[t]));
    }
    EXPECT_NEAR(d[0], 119.5, 1e-9);
    EXPECT_NEAR(d[1], -119.5, 1e-9);
    double d1 = 0, d2 = 0;
    EXPECT_FALSE(AspectCulminates(Sextile, 120, h2[0], h1[0], h2[1], h1[1], d1, d2));
    EXPECT_EQ(d1, d[0]);
    EXPECT_EQ(d2, d[1]);

    // Harmonic 2, square: the doubled Moon goes from 70 to 110, deviations -20 and +20, beyond the search
    // orb of harmonic 1 but within the 120 of the other harmonics.
    EXPECT_TRUE(Evaluate(SunAndMoon(Square, 1, 2, 0, {30, 35, 55})).holds);
    EXPECT_EQ(CulminationOrbOfHarmonic(1), 17);
    CulminationSearchOrb = 14;
    EXPECT_EQ(CulminationOrbOfHarmonic(1), 14);
    EXPECT_EQ(CulminationOrbOfHarmonic(0), 120);

    // Harmonic 2, conjunction: a real opposition culminates (the doubled longitudes meet).
    FourMoments opposition = SunAndMoon(Conjunction, 1, 2, 10, {189.6, 189.8, 190.2});
    EXPECT_TRUE(Evaluate(opposition).holds);
    opposition.request.Aspect.A9 = 1;
    EXPECT_FALSE(Evaluate(opposition).holds);

    // In orb, harmonic 2: the deviation is that of the doubled values.
    opposition.request.Mode = 0;
    opposition.request.Aspect.A9 = 2;
    opposition.request.Aspect.A6 = 6;
    const Result r = Evaluate(opposition);
    ASSERT_TRUE(r.holds);
    EXPECT_NEAR(static_cast<double>(r.aux2), -0.4, 1e-6);
}

TEST_F(AspectEvaluation, SphericCoordinate)
{
    // Trine on the longitudes, the harmonic ignored (harmonic 3 would make 10 and 131 a near-trine of
    // 30 and 33 = no trine).
    FourMoments trine;
    trine.request = AspectRequest(Trine, 6, 0, 1, SlotSun, 1, SlotMars);
    trine.request.Aspect.V7 = 3;
    trine.request.Aspect.A9 = 3;
    for (TBarPositions& b : trine.bars)
        b = BarBuilder(0.5).Body(SlotSun, 10, 0, 1).Body(SlotMars, 131, 1.5, 1.2);
    const Result t = Evaluate(trine);
    ASSERT_TRUE(t.holds);
    EXPECT_NEAR(static_cast<double>(t.aux2), 1, 1e-6);

    // Conjunction: the closest approach over the step. Longitude difference -12 -> +12.5 (0 at the
    // 25th of the 50 samples), latitude difference 0.5: closest 0.5, within orb 1.
    FourMoments conj;
    conj.request = AspectRequest(Conjunction, 1, 0, 1, SlotMoon, 1, SlotVenus);
    conj.request.Aspect.V7 = 3;
    conj.request.Aspect.A8 = 2; // side and direction filters are not used
    conj.request.Aspect.A5 = MakeSmallSet({1});
    const double moon[3] = {70, 100, 75.5};
    for (int t = 0; t < 4; ++t)
        conj.bars[static_cast<std::size_t>(t)] =
            BarBuilder(0.5).Body(SlotMoon, moon[t < 3 ? t : 2], 1.0, 0.0026).Body(SlotVenus, 88, 1.5, 0.7);
    const Result c = Evaluate(conj);
    ASSERT_TRUE(c.holds);
    EXPECT_NEAR(static_cast<double>(c.aux2), 0.5, 1e-6);
    EXPECT_NEAR(static_cast<double>(c.aux1), 0.5, 1e-6); // kernel 1 at half the orb
    EXPECT_EQ(c.direction, 0);

    conj.request.Aspect.A6 = 0.45; // the closest is not below the orb
    EXPECT_FALSE(Evaluate(conj).holds);
    conj.request.Aspect.A6 = 1;
    CulminationSearchOrb = 12; // an end of the step (about 12.0 apart) beyond the search orb
    EXPECT_FALSE(Evaluate(conj).holds);
    CulminationSearchOrb = 17;
    conj.request.Mode = 1; // never in the culmination mode
    EXPECT_FALSE(Evaluate(conj).holds);

    // Opposition: Venus moved by 180 in longitude and mirrored in latitude gives the same closest.
    FourMoments opp = conj;
    opp.request.Mode = 0;
    opp.request.Aspect.A2 = Opposition;
    for (int t = 0; t < 4; ++t)
        opp.bars[static_cast<std::size_t>(t)] =
            BarBuilder(0.5).Body(SlotMoon, moon[t < 3 ? t : 2], 1.0, 0.0026).Body(SlotVenus, 268, -1.5, 0.7);
    const Result o = Evaluate(opp);
    ASSERT_TRUE(o.holds);
    EXPECT_NEAR(static_cast<double>(o.aux2), 0.5, 1e-6);
}

TEST_F(AspectEvaluation, AFastPassGoesThroughTheExactPoint)
{
    // Orb 4, deviations outside the wide search at both moments: a pass when they go through 0, none
    // when they go round the far side of the circle.
    struct Case
    {
        int aspect;
        double d0, d1;
        bool holds;
    } cases[] = {
        {Conjunction, -7, 6, true},      {Trine, 7, -6, true},           {Opposition, -12, 9, true},
        {Conjunction, 175, -178, false}, {Opposition, 175, -178, false}, {Sextile, 7, 7.5, false},
    };
    for (const Case& c : cases) {
        const Result r = Evaluate(MoonToNatalMars(c.aspect, 4, 0, {c.d0, c.d1, 0}));
        EXPECT_EQ(r.holds, c.holds) << c.aspect << " " << c.d0 << " " << c.d1;
        if (c.holds) {
            EXPECT_EQ(r.aux1, 1);
        }
    }
}

TEST_F(AspectEvaluation, ParallelRowsNeverHold)
{
    for (std::uint8_t code : {0, 5}) {
        for (int aspect : {22, 23}) {
            for (int mode : {0, 1}) {
                // Close at both moments, and passing each other fast.
                for (const auto& moon :
                     {std::array<double, 3>{9, 10, 11}, std::array<double, 3>{2, 18, 30}}) {
                    FourMoments m = SunAndMoon(aspect, mode, 1, 10, {moon[0], moon[1], moon[2]}, 6);
                    m.request.Aspect.V7 = code;
                    EXPECT_FALSE(Evaluate(m).holds) << int(code) << " " << aspect << " " << mode;
                }
            }
        }
    }
}

TEST_F(AspectEvaluation, SideFilter)
{
    struct Case
    {
        std::uint8_t side;
        double b1, b2;
        bool passes;
    };
    const Case cases[] = {
        {1, 10, 350, true}, {2, 10, 350, false}, {0, 10, 350, true}, {1, 350, 10, false}, {2, 350, 10, true},
        {1, 10, 10, true},  {2, 10, 10, false},  {1, 0, 180, false}, {2, 0, 180, true},   {7, 350, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AspectSidePasses(c.side, c.b1, c.b2), c.passes)
            << int(c.side) << " " << c.b1 << " " << c.b2;

    // The filter reads the raw current values: Moon at 100 behind natal Mars at 190 (s = 90).
    FourMoments m = MoonToNatalMars(Square, 6, 0, {0.5, 0.2, 0});
    m.request.Aspect.A8 = 1;
    EXPECT_FALSE(Evaluate(m).holds);
    m.request.Aspect.A8 = 2;
    EXPECT_TRUE(Evaluate(m).holds);
}

TEST_F(AspectEvaluation, EmptyValuesAndCodesWithoutSource)
{
    // A natal entry left empty for a computed body: as a number, 1e10 reduced is 280, square to the
    // Moon at 190, which gave a false hit.
    FourMoments m;
    m.request = AspectRequest(Square, 6, 0, 1, SlotMoon, 0, SlotMars);
    for (int t = 0; t < 4; ++t) {
        m.bars[static_cast<std::size_t>(t)] = BarBuilder(0.5).Longitude(SlotMoon, 190);
        m.charts[static_cast<std::size_t>(t)].BodyOn[SlotMars] = 1;
    }
    EXPECT_FALSE(Evaluate(m).holds);

    // A transit body empty at the previous moment: the in-orb mode holds on the current one, applying
    // with no step to classify by. Empty at the current moment (or at C in the culmination): nothing.
    FourMoments inOrb = MoonToNatalMars(Square, 6, 0, {3, 2, 1});
    inOrb.bars[0] = BarBuilder(0.5);
    const Result noPrevious = Evaluate(inOrb);
    EXPECT_TRUE(noPrevious.holds);
    EXPECT_EQ(noPrevious.direction, MakeSmallSet({0}));
    EXPECT_NEAR(static_cast<double>(noPrevious.aux2), 2, 1e-9);
    FourMoments noCurrent = MoonToNatalMars(Square, 6, 0, {3, 2, 1});
    noCurrent.bars[1] = BarBuilder(0.5);
    EXPECT_FALSE(Evaluate(noCurrent).holds);
    inOrb.request.Mode = 1; // A is not sampled in the culmination mode
    inOrb.bars[2] = BarBuilder(0.5).Longitude(SlotMoon, 100 - (-1.0));
    EXPECT_TRUE(Evaluate(inOrb).holds);
    inOrb.bars[2] = BarBuilder(0.5);
    EXPECT_FALSE(Evaluate(inOrb).holds);

    // Codes without a value source, codes beyond the table and modes other than 0 and 1.
    for (std::uint8_t code : {9, 11, 12, 14, 200}) {
        FourMoments c = MoonToNatalMars(Square, 6, 0, {1, 0.5, 0});
        c.request.Aspect.V7 = code;
        EXPECT_FALSE(Evaluate(c).holds) << int(code);
    }
    FourMoments mode2 = MoonToNatalMars(Square, 6, 2, {1, 0.5, -0.5});
    EXPECT_FALSE(Evaluate(mode2).holds);
}

TEST_F(AspectEvaluation, KernelFollowsTheProgramOrbFigure)
{
    const FourMoments m = MoonToNatalMars(Square, 4, 0, {2, 1, 0});
    OrbFigureKind = 0; // triangle
    EXPECT_NEAR(static_cast<double>(Evaluate(m).aux1), 0.75, 1e-9);
    OrbFigureKind = 5; // constant
    EXPECT_NEAR(static_cast<double>(Evaluate(m).aux1), 1.0, 1e-9);
    OrbFigureKind = 2; // a fault of the figure (K = 0 cannot reach 0 at the orb) does not hold
    OrbFigureCoef = 0;
    testsupport::SettingGuard<bool> zero(OrbFigureZeroAtOrb);
    OrbFigureZeroAtOrb = true;
    EXPECT_FALSE(Evaluate(m).holds);
}

} // namespace
