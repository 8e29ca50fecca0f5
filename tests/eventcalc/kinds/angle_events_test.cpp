// Angle events (kind 8) valued at one moment, in both modes and with the angle in space (code 9), and
// the pairs the driver case makes of its two body sets.
#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/kinds/angle_events.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using namespace kindtest;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using evaltest::PutNatalBody;

// A placeholder for expected numbers in rows where no event holds. In the moment-mode table it
// also decides the expectation: a NaN fraction means the step must not hold.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr int Transit = 1, Natal = 0;

// The strength of a hit depends on two global settings, so the tests here share a fixture that
// fixes them. The guards are members and so are built before SetUp runs: they take hold of the
// settings before SetUp overwrites them.
class AngleEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the triangle a hit 0.5 from the angle has strength 0.5 in orb 1 and 0.75 in orb 2.
        // The expected strengths in these tests rest on this choice.
        OrbFigureKind = 0; // the triangle: 1 - |d| / orb
        OrbFigureCoef = 2.7;
    }
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
    testsupport::SettingGuard<double> coef_{OrbFigureCoef};
};

// The defaults name the same transit body twice, which asks for the body's own position and not
// for a difference of 0: the Sun at 29.5 is 0.5 short of angle 30. In the request, directions is a
// filter, and the empty set accepts applying and separating alike.
struct AngleRequest
{
    int chart1 = Transit, body1 = SlotSun, chart2 = Transit, body2 = SlotSun;
    double angle = 30, orb = 1;
    int op = 0, code = 0;
    TSmallSet directions = 0;
    int mode = 0;
};

// The mode goes in through RequestMoments, the rest into the angle item. The request is a copy of
// q, so a later change to q needs a new call. The caller still has to place the bodies.
FourMoments AngleMoments(const AngleRequest& q)
{
    FourMoments m = RequestMoments(EventKind::Angle, static_cast<std::uint8_t>(q.mode));
    TAngleItem& a = m.request.Angle;
    a.AN1 = static_cast<std::uint8_t>(q.chart1);
    a.AN2 = static_cast<std::uint8_t>(q.body1);
    a.AN3 = static_cast<std::uint8_t>(q.chart2);
    a.AN4 = static_cast<std::uint8_t>(q.body2);
    a.AN5 = q.angle;
    a.AN6 = q.orb;
    a.AN61 = static_cast<std::uint8_t>(q.op);
    a.AN7 = static_cast<std::uint8_t>(q.code);
    a.AN8 = q.directions;
    return m;
}

// A body's values at A, B, C (and D = C) in the code's transit field (longitude, or latitude for code
// 4), or its natal longitudes in the four chart records.
void PutTransit(FourMoments& m, int Slot, const ThreeValues& V, int Code = 0)
{
    // Code 4 is kept in float fields. The latitudes whose deviation or moment is compared closely,
    // such as 4.5, 1.75 and 2.25, are exact in float; 4.6 and 4.4 are not, but the checks on them
    // need only which moment is nearer the angle.
    if (Code != 4) return PutLongitudes(m, Slot, StandingAtD(V));
    for (int k = 0; k < 4; ++k)
        m.bars[static_cast<std::size_t>(k)].Lat[static_cast<std::size_t>(Slot)] =
            static_cast<float>(StandingAtD(V)[static_cast<std::size_t>(k)]);
}
void PutNatal(FourMoments& m, int Slot, const ThreeValues& V)
{
    PutNatalLongitudes(m, Slot, StandingAtD(V));
}

// One row of the in-orb table. aux1 is the strength and aux2 the requested angle minus the actual
// one, so 29.5 against 30 gives 0.5 and 31 gives -1.
struct StateCase
{
    std::string what;
    AngleRequest request;
    ThreeValues first, second; // transit values of body 1 and body 2 (body 1 unused alone)
    bool holds;
    double aux1, aux2;    // when it holds
    TSmallSet directions; // the output's set
};

// The direction comes from the distances at A and B: smaller at B is applying, set {0}; equal or
// larger is separating, set {1}. From 28.5 to 29.5 the distance to 30 falls from 1.5 to 0.5, so
// the event applies. A change of side between A and B also holds outside the orb, at full
// strength.
TEST_F(AngleEvents, InOrbCases)
{
    const double e = EmptyValue;
    AngleRequest self;           // the transit Sun against itself, angle 30, orb 1
    AngleRequest sunMoon = self; // the Moon's angle from the Sun
    sunMoon.body2 = SlotMoon;
    AngleRequest midpoint = sunMoon;
    // Operator 1 takes the midpoint of the two bodies where operator 0 takes their difference.
    midpoint.op = 1;
    midpoint.angle = 0;
    AngleRequest midpointNarrow = midpoint;
    // With orb 0.5 the midpoint goes from 359 (348 and 10) to 1 (350 and 12). Neither is in orb,
    // so the row can hold only as a pass over 0.
    midpointNarrow.orb = 0.5;
    AngleRequest differenceNarrow = midpointNarrow;
    // Differs from the narrow midpoint request in the operator alone. The same positions are 22
    // apart at both moments, so a mix-up of the two operators shows.
    differenceNarrow.op = 0;
    AngleRequest applyingOnly = self, separatingOnly = self;
    // The set {0} admits applying events only and {1} separating ones only. The rows with equal
    // distances run against both filters to settle on which side a tie falls.
    applyingOnly.directions = MakeSmallSet({0});
    separatingOnly.directions = MakeSmallSet({1});
    AngleRequest latitude = self;
    latitude.code = 4;
    latitude.angle = 3;
    latitude.orb = 2;
    AngleRequest latitude358 = latitude;
    // Against a latitude of -1 the plain deviation is 359, far out of orb 2. Folded into a circle
    // it would be -1 and the event would hold, which this row rules out.
    latitude358.angle = 358;
    AngleRequest latitudePair = sunMoon;
    latitudePair.code = 4;
    latitudePair.angle = 0;
    // Latitudes 1 and -2 differ by -3, so the deviation from 0 is 3 and the strength 1 - 3 / 4 =
    // 0.25.
    latitudePair.orb = 4;

    const StateCase cases[] = {
        {"itself, 0.5 before the angle",
         self,
         {e, e, e},
         {28.5, 29.5, 30.5},
         true,
         0.5,
         0.5,
         MakeSmallSet({0})},
        {"itself, exactly at the angle", self, {e, e, e}, {29.9, 30, 30.1}, true, 1, 0, MakeSmallSet({0})},
        {"itself, at the orb's edge", self, {e, e, e}, {30.5, 31, 31}, true, 0, -1, MakeSmallSet({1})},
        {"itself, beyond the orb", self, {e, e, e}, {28, 28.9, 29}, false, Nan, Nan, 0},
        {"the Moon 30 from the Sun", sunMoon, {10, 10, 10}, {39, 40, 41}, true, 1, 0, MakeSmallSet({0})},
        {"the difference is the second minus the first",
         sunMoon,
         {40, 40, 40},
         {10, 10, 10},
         false,
         Nan,
         Nan,
         0},
        {"the difference reduced past 0",
         sunMoon,
         {350, 350, 350},
         {19.5, 20.5, 21},
         true,
         0.5,
         -0.5,
         MakeSmallSet({1})},
        {"the midpoint of 350 and 10 is 0",
         midpoint,
         {350, 350, 350},
         {10, 10, 10},
         true,
         1,
         0,
         MakeSmallSet({1})},
        {"a pass of the midpoint wider than the orb",
         midpointNarrow,
         {348, 350, 350},
         {10, 12, 12},
         true,
         1,
         -1,
         MakeSmallSet({1})},
        {"the same values by the difference: 22 twice",
         differenceNarrow,
         {348, 350, 350},
         {10, 12, 12},
         false,
         Nan,
         Nan,
         0},
        {"equal distances separate", self, {e, e, e}, {29.5, 30.5, 31}, true, 0.5, -0.5, MakeSmallSet({1})},
        {"equal distances, applying only", applyingOnly, {e, e, e}, {29.5, 30.5, 31}, false, Nan, Nan, 0},
        {"equal distances, separating only",
         separatingOnly,
         {e, e, e},
         {29.5, 30.5, 31},
         true,
         0.5,
         -0.5,
         MakeSmallSet({1})},
        {"applying, applying only",
         applyingOnly,
         {e, e, e},
         {29, 29.5, 30},
         true,
         0.5,
         0.5,
         MakeSmallSet({0})},
        {"a latitude deviation of -1.5 in orb 2",
         latitude,
         {e, e, e},
         {4.6, 4.5, 4.4},
         true,
         0.25,
         -1.5,
         MakeSmallSet({0})},
        {"the latitude deviation is not folded: 358 is not -2",
         latitude358,
         {e, e, e},
         {-1.5, -1, -1},
         false,
         Nan,
         Nan,
         0},
        {"latitude differences stay plain (-3, not 357)",
         latitudePair,
         {1, 1, 1},
         {-2, -2, -2},
         true,
         0.25,
         3,
         MakeSmallSet({1})},
        {"a step wider than the orb passes the angle",
         self,
         {e, e, e},
         {25, 35, 36},
         true,
         1,
         -5,
         MakeSmallSet({1})},
        {"empty at the previous moment", self, {e, e, e}, {e, 30, 30}, false, Nan, Nan, 0},
        {"empty at the next moment is not read",
         self,
         {e, e, e},
         {29.5, 30, e},
         true,
         1,
         0,
         MakeSmallSet({0})},
        {"the first body empty", sunMoon, {10, e, 10}, {40, 40, 40}, false, Nan, Nan, 0},
    };
    for (const StateCase& c : cases) {
        const AngleRequest& q = c.request;
        FourMoments m = AngleMoments(q);
        // A body set against itself has one series only, the second triple; the first is then left
        // out and its empty values are never placed.
        if (q.body1 != q.body2) PutTransit(m, q.body1, c.first, q.code);
        PutTransit(m, q.body2, c.second, q.code);
        const Evaluated r = Evaluate(m);
        SCOPED_TRACE(c.what);
        // A wrong outcome ends the whole test here, because the numbers below mean nothing for a
        // row that should not have held.
        ASSERT_EQ(r.Holds, c.holds);
        if (!c.holds) continue;
        EXPECT_NEAR(static_cast<double>(r.Aux1), c.aux1, 1e-9);
        EXPECT_NEAR(static_cast<double>(r.Aux2), c.aux2, 1e-9);
        // On output the set tells the direction found, while in the request it was the filter: an
        // empty request set still comes back as {0} or {1}.
        EXPECT_EQ(r.Output.Angle.AN8, c.directions);
        EXPECT_EQ(r.Output.Value, EmptyValue);
    }
}

// The deviation goes from 5 to -5 with an orb of 1, so B lies five orbs out and the strength of 1
// can come only from the pass.
TEST_F(AngleEvents, APassWiderThanTheOrbHoldsAtFullStrengthWhateverTheFigure)
{
    // A body faster than twice the orb a step passes the angle between two moments outside the orb:
    // full strength, as the aspects' pass (the figures give 0, or the Mexican hat's dip, beyond the orb).
    AngleRequest q;
    FourMoments m = AngleMoments(q);
    PutTransit(m, SlotSun, {25, 35, 36});
    for (std::uint8_t figure : {0, 1, 2, 3, 4, 5}) {
        OrbFigureKind = figure;
        const Evaluated r = Evaluate(m);
        EXPECT_TRUE(r.Holds) << int(figure);
        EXPECT_EQ(r.Aux2, -5) << int(figure);
        EXPECT_EQ(r.Aux1, 1) << int(figure);
    }
    // An orb that is not positive is a fault of the figure: no event, even on a pass.
    for (double orb : {0.0, -1.0}) {
        // The loop above leaves the last figure, 5, in force for these checks. The positions go
        // from 29.5 to 30.5, a true pass of 30, so only the orb keeps the event from holding.
        q.orb = orb;
        FourMoments z = AngleMoments(q);
        PutTransit(z, SlotSun, {29.5, 30.5, 31});
        EXPECT_FALSE(Evaluate(z).Holds) << orb;
    }
}

TEST_F(AngleEvents, NatalBodiesAreReadFromTheCurrentChartUnlessBothAreNatal)
{
    // Transit Sun (body 1) against natal Sun (body 2): the natal Sun of the current chart, 110, at every
    // moment, so the angle 60 moves from 70 (applying); from the previous chart, 100, it would be 60.
    AngleRequest q;
    q.chart2 = Natal;
    q.angle = 60;
    q.orb = 2;
    FourMoments m = AngleMoments(q);
    PutTransit(m, SlotSun, {40, 50, 60});
    PutNatal(m, SlotSun, {100, 110, 120});
    Evaluated r = Evaluate(m);
    ASSERT_TRUE(r.Holds);
    EXPECT_EQ(r.Aux2, 0);
    // The distance to 60 falls from 10 to 0, hence applying. With the natal Sun of the previous
    // chart it would be 0 at both moments, and a tie would give {1}.
    EXPECT_EQ(r.Output.Angle.AN8, MakeSmallSet({0}));

    // Moment mode: 60 at B, 50 at C (natal 110 again, not 120): the angle 55 is passed half way, on
    // the transit time base.
    q.mode = 1;
    q.angle = 55;
    m = AngleMoments(q);
    PutTransit(m, SlotSun, {40, 50, 60});
    PutNatal(m, SlotSun, {100, 110, 120});
    r = Evaluate(m);
    ASSERT_TRUE(r.Holds);
    // The angle falls from 110 - 50 = 60 to 110 - 60 = 50 and meets 55 at half the step. With the
    // natal Sun of the next chart it would stay at 60 and never meet 55.
    EXPECT_NEAR(r.Output.Value, BarMomentAt(m, 0.5), 1e-12);

    // Both natal: the chart records of each moment and the natal time base.
    q.chart1 = Natal;
    q.body2 = SlotMoon;
    q.angle = 30;
    m = AngleMoments(q);
    PutNatal(m, SlotSun, {10, 10, 10});
    PutNatal(m, SlotMoon, {20, 35, 45});
    r = Evaluate(m);
    ASSERT_TRUE(r.Holds);
    EXPECT_NEAR(r.Output.Value, m.chartT + 0.5 * m.chartStepDays * OneDayT, 1e-12);
}

// This mode looks at the step from B to C and needs the angle strictly between the two values, in
// either direction. The fraction is linear: from 29.75 to 30.75 the angle 30 is met at 0.25 / 1. A
// value of exactly 30 at either end gives no event.
TEST_F(AngleEvents, MomentModeCases)
{
    struct Case
    {
        std::string what;
        AngleRequest request;
        ThreeValues first, second;
        double fraction; // of the step at which the angle is met; NaN: no event
    };
    AngleRequest self;
    self.mode = 1;
    AngleRequest sunMoon = self;
    sunMoon.body2 = SlotMoon;
    // The Moon less the Sun is 89.5 at B and 90.5 at C, although both bodies move, so 90 is met at
    // half the step.
    sunMoon.angle = 90;
    AngleRequest latitude = self;
    latitude.code = 4;
    latitude.angle = 2;
    const double e = EmptyValue;
    const Case cases[] = {
        {"itself through 30", self, {e, e, e}, {29, 29.5, 30.5}, 0.5},
        {"a quarter of the way", self, {e, e, e}, {29, 29.75, 30.75}, 0.25},
        {"exactly 30 at the next moment", self, {e, e, e}, {29, 29.5, 30}, Nan},
        {"exactly 30 at the current moment", self, {e, e, e}, {29.5, 30, 30.5}, Nan},
        {"short of the angle", self, {e, e, e}, {29, 29.5, 29.9}, Nan},
        {"backwards through the angle", self, {e, e, e}, {31, 30.5, 29.5}, 0.5},
        {"the orb plays no part", self, {e, e, e}, {0, 10, 50}, 0.5},
        {"the Moon's square to the Sun", sunMoon, {100, 100, 101}, {188, 189.5, 191.5}, 0.5},
        {"a latitude through 2", latitude, {e, e, e}, {1.5, 1.75, 2.25}, 0.5},
        {"empty at the next moment", self, {e, e, e}, {29, 29.5, e}, Nan},
        {"empty at the previous moment is not read", self, {e, e, e}, {e, 29.5, 30.5}, 0.5},
    };
    for (const Case& c : cases) {
        FourMoments m = AngleMoments(c.request);
        if (c.request.body1 != c.request.body2) PutTransit(m, c.request.body1, c.first, c.request.code);
        PutTransit(m, c.request.body2, c.second, c.request.code);
        const Evaluated r = Evaluate(m);
        SCOPED_TRACE(c.what);
        ASSERT_EQ(r.Holds, !std::isnan(c.fraction));
        if (!r.Holds) continue;
        // Strength and deviation are fixed here, since the event is the crossing itself and
        // neither the orb nor the figure enters.
        EXPECT_EQ(r.Aux1, 1);
        EXPECT_EQ(r.Aux2, 0);
        EXPECT_EQ(r.Output.Angle.AN8, 0); // no classification in this mode
        EXPECT_NEAR(r.Output.Value, BarMomentAt(m, c.fraction), 1e-12);
    }
    // Without RefineMoment the step holds with no moment.
    FourMoments m = AngleMoments(self);
    m.refineMoment = false;
    PutTransit(m, SlotSun, {29, 29.5, 30.5});
    const Evaluated r = Evaluate(m);
    EXPECT_TRUE(r.Holds);
    EXPECT_EQ(r.Output.Value, EmptyValue);
}

// Each row spoils one field of a request that would otherwise hold. The difference is 29.75 at B,
// in orb for mode 0, and 30.25 at C, a passage of 30 for mode 1, so the refusal can come only from
// the spoilt field.
TEST_F(AngleEvents, RequestsThatNeverHold)
{
    struct Case
    {
        std::string what;
        int op, code, mode;
    } cases[] = {
        {"operator 2", 2, 0, 0}, {"operator 255", 255, 0, 1}, {"code 10", 0, 10, 0},
        {"code 13", 0, 13, 1},   {"find mode 2", 0, 0, 2},
    };
    for (const Case& c : cases) {
        AngleRequest q;
        q.body2 = SlotMoon;
        q.op = c.op;
        q.code = c.code;
        q.mode = c.mode;
        FourMoments m = AngleMoments(q);
        PutTransit(m, SlotSun, {0, 0, 0});
        PutTransit(m, SlotMoon, {29.5, 29.75, 30.25}); // in orb, and passing 30 in the next step
        EXPECT_FALSE(Evaluate(m).Holds) << c.what;
    }
}

TEST_F(AngleEvents, TheAngleInSpaceOfThePreviousAndTheCurrentBar)
{
    // Mars and Jupiter from their heliocentric places; the angle in space at A and B by SpaceAngle.
    auto helio = [](double MarsLon, double JupiterLon) {
        return BarBuilder(1.0)
            .HelioLongitude(SlotMars, MarsLon)
            .HelioLatitude(SlotMars, 1)
            .HelioDistance(SlotMars, 1.5)
            .HelioLongitude(SlotJupiter, JupiterLon)
            .HelioLatitude(SlotJupiter, -1)
            .HelioDistance(SlotJupiter, 5.2)
            .Record();
    };
    AngleRequest q;
    q.body1 = SlotMars;
    q.body2 = SlotJupiter;
    q.code = 9;
    q.orb = 0.01;
    FourMoments m = AngleMoments(q);
    // C and D stand far from A and B on purpose. Code 9 compares A with B even in mode 1, and a
    // reading of the step from B to C would give other results.
    m.bars = {helio(100, 40), helio(110, 41), helio(300, 200), helio(300, 200)};
    // The expected angles come from SpaceAngle on the same records, so this test checks how the
    // event uses the angle, not the angle itself.
    const double rA = SpaceAngle(SlotMars, SlotJupiter, m.bars[0]);
    const double rB = SpaceAngle(SlotMars, SlotJupiter, m.bars[1]);
    ASSERT_FALSE(IsEmptyValue(rA));
    // The target lies a third of the way from A to B. A change of more than 1 degree keeps it over
    // 0.3 from both bars, well outside the orb of 0.01, so only the pass can make it hold.
    ASSERT_GT(std::fabs(SignedAngleDifference(rA, rB)), 1);

    // Passed between the two bars, whatever the mode and the chart kinds (no natal record is read).
    for (int mode : {0, 1}) {
        for (int chart : {Transit, Natal}) {
            FourMoments p = m;
            p.request.Mode = static_cast<std::uint8_t>(mode);
            p.request.Angle.AN1 = p.request.Angle.AN3 = static_cast<std::uint8_t>(chart);
            p.request.Angle.AN5 = AngleMod(360, rA + SignedAngleDifference(rA, rB) / 3);
            const Evaluated r = Evaluate(p);
            ASSERT_TRUE(r.Holds) << mode << " " << chart;
            EXPECT_NEAR(static_cast<double>(r.Aux2), SignedAngleDifference(rB, p.request.Angle.AN5), 1e-9);
            EXPECT_EQ(r.Aux1, 1);                             // passed outside the orb: full strength
            EXPECT_EQ(r.Output.Angle.AN8, MakeSmallSet({1})); // nearer at A than at B
            // No moment is given even in mode 1 with this code.
            EXPECT_EQ(r.Output.Value, EmptyValue);
        }
    }
    // Within the orb of the current bar's angle, not passed.
    FourMoments near = m;
    near.request.Angle.AN5 = AngleMod(360, rB + 0.005);
    EXPECT_TRUE(Evaluate(near).Holds);
    // One whole step beyond B, away from A: neither in orb nor between the two angles.
    near.request.Angle.AN5 = AngleMod(360, rB + SignedAngleDifference(rA, rB));
    EXPECT_FALSE(Evaluate(near).Holds);
    // An empty heliocentric place at the current bar.
    FourMoments empty = m;
    // The target is exactly the angle at B, so the event would hold if the empty value were not
    // noticed.
    empty.request.Angle.AN5 = rB;
    empty.bars[1].Extra2[SlotJupiter] = static_cast<float>(EmptyValue);
    EXPECT_FALSE(Evaluate(empty).Holds);
}

// With equal chart kinds a pair and its mirror are the same angle. When both would come up, only
// the one with the larger body first is kept: sets {0, 1} twice give (1, 0) but not (0, 1). A pair
// whose mirror the sets cannot form stays, as (0, 1) from {0, 1} and {1, 2}. Transit against natal
// keeps all four.
TEST_F(AngleEvents, PairsOfTheTwoSets)
{
    using Pair = std::pair<int, int>;
    struct Case
    {
        std::string what;
        int chart1;
        std::vector<int> set1;
        int chart2;
        std::vector<int> set2;
        std::vector<Pair> pairs;
    } cases[] = {
        {"equal kinds, equal sets", Transit, {0, 1}, Transit, {0, 1}, {{0, 0}, {1, 0}, {1, 1}}},
        {"equal kinds, overlapping sets", Transit, {0, 1}, Transit, {1, 2}, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}},
        {"equal kinds, sets the other way",
         Transit,
         {1, 2},
         Transit,
         {0, 1},
         {{1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {"transit against natal", Transit, {0, 1}, Natal, {0, 1}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"natal against natal", Natal, {0, 1, 4}, Natal, {1, 4}, {{0, 1}, {0, 4}, {1, 1}, {4, 1}, {4, 4}}},
    };
    for (const Case& c : cases) {
        TEventDef d = DefinitionOf(EventKind::Angle, 1);
        TAngleParams& a = d.Angle;
        a.AN1 = static_cast<std::uint8_t>(c.chart1);
        a.AN3 = static_cast<std::uint8_t>(c.chart2);
        for (int b : c.set1)
            a.AN2.set(static_cast<std::size_t>(b));
        for (int b : c.set2)
            a.AN4.set(static_cast<std::size_t>(b));
        // Recognisable settings, to be found again unchanged in every request made from the
        // definition.
        a.AN5 = 45;
        a.AN6 = 2;
        a.AN61 = 1;
        a.AN7 = 3;
        a.AN8 = MakeSmallSet({1});
        FourMoments m;
        for (int b : {SlotSun, SlotMoon, SlotMercury, SlotMars}) {
            // Positions go into bars and charts alike, since the rows use both chart kinds. They
            // are not chosen to hold: the test looks at the requests submitted, not at hits.
            PutTransit(m, b, {10.0 * b, 10.0 * b, 10.0 * b});
            PutNatal(m, b, {5.0 * b, 5.0 * b, 5.0 * b});
        }
        std::vector<Pair> pairs;
        for (const TSimpleEvent& r : SubmittedRequests(d, m)) {
            // The definition holds sets of bodies in these two fields, a request one body in each.
            pairs.emplace_back(r.Angle.AN2, r.Angle.AN4);
            EXPECT_EQ(r.Kind, EventKind::Angle);
            EXPECT_EQ(r.Mode, 1);
            EXPECT_EQ(r.Angle.AN1, c.chart1);
            EXPECT_EQ(r.Angle.AN3, c.chart2);
            EXPECT_EQ(r.Angle.AN5, 45);
            EXPECT_EQ(r.Angle.AN6, 2);
            EXPECT_EQ(r.Angle.AN61, 1);
            EXPECT_EQ(r.Angle.AN7, 3);
            EXPECT_EQ(r.Angle.AN8, MakeSmallSet({1}));
        }
        // The comparison covers the order too: the first set runs outermost, and both run upwards.
        EXPECT_EQ(pairs, c.pairs) << c.what;
    }
}

// The series adds up strengths in Count and whole events in HitCount, so one hit off the exact
// angle gives 0.75 and 1.
TEST_F(AngleEvents, AHitCountsItsStrength)
{
    TEventDef d = DefinitionOf(EventKind::Angle, 0);
    d.Angle.AN1 = d.Angle.AN3 = Transit;
    // The one-body set on both sides makes a single pair, the Sun with itself, so no second
    // request can add to the count.
    d.Angle.AN2 = d.Angle.AN4 = MakeByteSet({SlotSun});
    d.Angle.AN5 = 30;
    d.Angle.AN6 = 2;
    FourMoments m;
    for (int k = 0; k < 4; ++k)
        m.bars[static_cast<std::size_t>(k)] = BarBuilder(1.0).Longitude(SlotSun, 28.5 + k);
    TSingleEventsList found;
    SeriesResult r;
    EvaluateEventSeries(d, m.Context(), &found, r);
    EXPECT_EQ(r.HitCount, 1);
    EXPECT_NEAR(static_cast<double>(r.Count), 0.75, 1e-12); // 0.5 from 30 in orb 2
    ASSERT_EQ(found.Count(), 1);
    // The distance falls from 1.5 at 28.5 to 0.5 at 29.5, so the stored event is applying.
    EXPECT_EQ(found.Item(0).Angle.AN8, MakeSmallSet({0}));
}

} // namespace
