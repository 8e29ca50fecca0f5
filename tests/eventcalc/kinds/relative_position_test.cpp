// Relative position events valued at one moment: in front of or behind (kind 11), between two others
// (kind 12), towards or from an angle (kind 13), and their driver cases.
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/kinds/relative_position.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <array>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using evaltest::PutNatalBody;
using kindtest::Evaluate;
using kindtest::PutLongitudes;

// Request fields pick a body's source by these numbers: 0 reads what PutNatalBody stored in
// m.charts, 1 reads the longitudes that PutLongitudes stored in m.bars.
constexpr int Natal = 0, Transit = 1;

// Gives every bar a BarBuilder(1.0) with no body placed, so a test evaluates only the positions it
// puts in itself. A body left out counts as an empty value, and the event then does not hold.
FourMoments WithEmptyBars()
{
    FourMoments m;
    for (TBarPositions& b : m.bars)
        b = BarBuilder(1.0);
    return m;
}

// Builds a request with Mars as the first body and Venus as the second, both from the bars. Side
// is narrowed to one byte, so 2 and 255 arrive unchanged as sides that exist in neither direction.
TSimpleEvent FrontBack(int Side, double Maximum)
{
    TSimpleEvent e;
    e.Kind = EventKind::FrontBack;
    e.FrontBack = {Transit, SlotMars, Transit, SlotVenus, static_cast<std::uint8_t>(Side), Maximum};
    return e;
}

TEST(FrontBack, TheSideOfTheFirstBodyWithinTheMaximum)
{
    // The rows follow from the signed shorter way s = first - second. Side 0 holds for 0 <= s <
    // maximum, side 1 for -maximum < s < 0. Thus 5 against 350 gives s = +15, in front across 0
    // Aries, and equal longitudes count as in front only. The maximum is strict: 100 against 40 is
    // exactly 60 and fails, while 40.001 leaves 59.999 and holds.
    struct Case
    {
        double first, second;
        int side;
        bool holds;
    } cases[] = {
        {100, 80, 0, true},  {80, 100, 0, false},    {80, 100, 1, true},  {100, 80, 1, false},
        {100, 100, 0, true}, {100, 100, 1, false},   {5, 350, 0, true},   {350, 5, 1, true},
        {100, 40, 0, false}, {100, 40.001, 0, true}, {100, 80, 2, false}, {100, 80, 255, false},
        {10, 190, 1, false}, // s = +180, beyond any maximum below it
    };
    for (const Case& c : cases) {
        FourMoments m = WithEmptyBars();
        // The same longitude at all four moments keeps motion out of the result, because this kind
        // is decided by position alone.
        PutLongitudes(m, SlotMars, {c.first, c.first, c.first, c.first});
        PutLongitudes(m, SlotVenus, {c.second, c.second, c.second, c.second});
        m.request = FrontBack(c.side, 60);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.first << " " << c.second << " side " << c.side;
        // Aux1 stays 0 and Value stays empty whether or not the event holds, so these two checks
        // run for every row.
        EXPECT_EQ(e.Aux1, 0);
        EXPECT_EQ(e.Output.Value, EmptyValue);
    }
}

TEST(FrontBack, ANatalBodyStandsInTheCurrentChartAndAnEmptyValueDoesNotHold)
{
    FourMoments m = WithEmptyBars();
    PutLongitudes(m, SlotVenus, {80, 80, 80, 80});
    // Only charts[1], the chart of the current moment B, receives Mars. Reading the chart of
    // another moment would find no body.
    PutNatalBody(m.charts[1], SlotMars, 100);
    m.request = FrontBack(0, 60);
    m.request.FrontBack.LR1 = Natal;
    EXPECT_TRUE(Evaluate(m).Holds);
    m.request.FrontBack.LR1 = Transit; // Mars is not in the bars
    EXPECT_FALSE(Evaluate(m).Holds);
}

// Mars is the middle body, Venus and Jupiter are the ends. The two ends share one source field,
// BT3, so they always come from the same chart; BT1 is the source of the middle body alone.
TSimpleEvent Between(int Kind, double Maximum)
{
    TSimpleEvent e;
    e.Kind = EventKind::Between;
    e.Between = {Transit, SlotMars, Transit, SlotVenus, SlotJupiter, Maximum, Kind};
    return e;
}

TEST(Between, TheMiddleBodyOnTheShorterArcOfCloseEndsWithItsCloseness)
{
    // The strengths fit 0.5 + (distance to the nearer end) / gap. With ends at 350 and 20 the gap
    // is 30: a body at 2 is 12 from the nearer end, giving 0.5 + 12/30 = 0.9, the midpoint 5 gives
    // 1.0 and either end gives 0.5. The ends belong to the arc, but the gap must be strictly below
    // the maximum, so 30 fails against 30 and holds against 30.001.
    struct Case
    {
        double middle, end1, end2, maximum;
        bool holds;
        double strength;
    } cases[] = {
        {5, 350, 20, 60, true, 1.0},     {350, 350, 20, 60, true, 0.5}, {20, 350, 20, 60, true, 0.5},
        {12.5, 350, 20, 60, true, 0.75}, {2, 350, 20, 60, true, 0.9},   {21, 350, 20, 60, false, 0},
        {180, 350, 20, 60, false, 0},    {5, 350, 20, 30, false, 0},    {5, 350, 20, 30.001, true, 1.0},
        {10, 10, 10, 60, true, 0}, // no gap: holds with strength 0
    };
    for (const Case& c : cases) {
        FourMoments m = WithEmptyBars();
        PutLongitudes(m, SlotMars, {c.middle, c.middle, c.middle, c.middle});
        PutLongitudes(m, SlotVenus, {c.end1, c.end1, c.end1, c.end1});
        PutLongitudes(m, SlotJupiter, {c.end2, c.end2, c.end2, c.end2});
        m.request = Between(0, c.maximum);
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.middle << " between " << c.end1 << " and " << c.end2;
        // Strength is compared only for rows that hold; the 0 in the other rows is a filler that
        // nothing checks.
        if (c.holds) {
            EXPECT_NEAR(static_cast<double>(e.Aux1), c.strength, 1e-12) << c.middle;
        }
    }
}

// The middle body at 10 between ends at 0 and 20, each of the three coming from a previous place.
TEST(Between, ApplyingToOrSeparatingFromEachEnd)
{
    struct Case
    {
        double middle, end1, end2; // at A
        // Kind 3 is applying to the first end and separating from the second; kind 4 is the
        // reverse.
        bool holds[5];             // kinds 0 "Any", 1 "Apply/Apply", 2 "Separate/Separate", 3, 4
    } cases[] = {
        {9, 0, 20, {true, false, false, false, true}},    // separating from the first, applying to the second
        {11, 0, 20, {true, false, false, true, false}},   // applying to the first, separating from the second
        {10, 359, 21, {true, true, false, false, false}}, // both ends closing in
        {10, 1, 19, {true, false, true, false, false}},   // both ends drawing away
    };
    for (const Case& c : cases)
        for (int kind = 0; kind <= 5; ++kind) {
            FourMoments m = WithEmptyBars();
            // Only the value at A differs from the later ones, so the motion under test is the
            // step from A to B. With Mars going from 9 to 10 between still ends, its distance to
            // the first end grows from 9 to 10 and to the second shrinks from 11 to 10, which is
            // kind 4.
            PutLongitudes(m, SlotMars, {c.middle, 10, 10, 10});
            PutLongitudes(m, SlotVenus, {c.end1, 0, 0, 0});
            PutLongitudes(m, SlotJupiter, {c.end2, 20, 20, 20});
            m.request = Between(kind, 60);
            // The test for 5 must come first: holds has five entries, and the short circuit keeps
            // holds[5] from being read.
            const bool expected = kind == 5 || c.holds[kind]; // another kind keeps the plain result
            EXPECT_EQ(Evaluate(m).Holds, expected)
                << c.middle << " " << c.end1 << " " << c.end2 << " kind " << kind;
        }
}

TEST(Between, NatalBodiesMoveOnlyWhenAllAreNatal)
{
    FourMoments m = WithEmptyBars();
    for (int k = 0; k < 3; ++k) {
        PutNatalBody(m.charts[static_cast<std::size_t>(k)], SlotMars, k == 0 ? 9 : 10);
        PutNatalBody(m.charts[static_cast<std::size_t>(k)], SlotVenus, 0);
        PutNatalBody(m.charts[static_cast<std::size_t>(k)], SlotJupiter, 20);
    }
    // The ends stand at the same longitudes in the bars as in the natal charts, so switching BT3
    // later changes only the source and leaves the geometry alone.
    PutLongitudes(m, SlotVenus, {0, 0, 0, 0});
    PutLongitudes(m, SlotJupiter, {20, 20, 20, 20});
    m.request = Between(4, 60); // separating from the first end, applying to the second
    m.request.Between.BT1 = Natal;
    m.request.Between.BT3 = Natal;
    EXPECT_TRUE(Evaluate(m).Holds);
    m.request.Between.BT3 = Transit; // the natal Mars stands at 10 at every moment
    EXPECT_FALSE(Evaluate(m).Holds);
    // With Mars fixed at 10 both distances stay at 10 from A to B. An unchanged distance counts as
    // separating here, so kind 2 holds although nothing moves.
    m.request.Between.BT7 = 2;
    EXPECT_TRUE(Evaluate(m).Holds);
}

// Direction 0 asks for motion towards the angle and 1 for motion away from it. Passing SlotMars as
// Body2 makes both bodies the same, which selects the one-body measurement.
TSimpleEvent TowardsFrom(int Coordinate, int Direction, double Angle, int Harmonic, int Body2 = SlotVenus)
{
    TSimpleEvent e;
    e.Kind = EventKind::TowardsFrom;
    e.TowardsFrom = {
        static_cast<std::uint8_t>(Coordinate), Transit, SlotMars, Transit, static_cast<std::uint8_t>(Body2),
        static_cast<std::uint8_t>(Direction),  Angle,   Harmonic};
    return e;
}

class TowardsFromTest : public ::testing::Test
{
protected:
    // The strengths expected in these tests depend on this global setting, so each test starts
    // from version 1. The guard member is constructed before SetUp runs and therefore sees the
    // value from before this assignment.
    void SetUp() override { DynamicModelVersion = 1; }
    testsupport::SettingGuard<std::int32_t> version_{DynamicModelVersion};
};

// Mars moving from B to C against Venus standing still, in longitude.
TEST_F(TowardsFromTest, MovesTowardsOrFromTheNearerPointOfTheAngle)
{
    // For a positive angle the points lie at second ± angle and the nearer one counts. Under
    // version 1 the strength is 1.0 close to the point, 0.5 beyond half the angle and 0 at the far
    // limit of 180 - angle. For 20 to 21 with angle 60 the distance falls from 40 to 39, above 30,
    // so 0.5. Harmonic 2 doubles the longitudes first: 5 becomes 10 and 200 becomes 40, whose
    // lower point is 20. A negative angle instead marks a zone around the second body, and the
    // position at B must already be inside it.
    struct Case
    {
        double b, c, second, angle;
        int harmonic;
        bool towards, from;
        double strength; // of the direction that holds
    } cases[] = {
        {95, 93, 0, 90, 1, true, false, 1.0},    {93, 95, 0, 90, 1, false, true, 1.0},
        {140, 139, 0, 90, 1, true, false, 0.5}, // 49 from the point, beyond half of 90
        {179, 180, 0, 90, 1, false, true, 0.0}, // at the supplement's full distance
        {20, 21, 0, 60, 1, true, false, 0.5},    {48, 50, 0, 60, 1, true, false, 1.0},
        {95, 95, 0, 90, 1, false, false, 0},    // standing still
        {5, 5.5, 200, 20, 1, false, true, 0.5}, // 145 past 220, then 145.5
        {5, 5.5, 200, 20, 2, true, false, 1.0}, // 10 and 40 under harmonic 2: 10 before 20, then 9
        {0, 2, 0, -10, 1, false, true, 1.0},     {8, 7, 0, -10, 1, true, false, 1.0},
        {12, 9, 0, -10, 1, false, false, 0}, // 12 apart: outside the negative angle
        {350, 352, 0, -10, 1, true, false, 1.0},
    };
    for (const Case& c : cases)
        for (int direction : {0, 1}) {
            FourMoments m = WithEmptyBars();
            // A equals B and C equals D, so the only movement available is the one from B to C,
            // unlike kind 12, which looks back to A.
            PutLongitudes(m, SlotMars, {c.b, c.b, c.c, c.c});
            PutLongitudes(m, SlotVenus, {c.second, c.second, c.second, c.second});
            m.request = TowardsFrom(0, direction, c.angle, c.harmonic);
            const kindtest::Evaluated e = Evaluate(m);
            const bool holds = direction == 0 ? c.towards : c.from;
            EXPECT_EQ(e.Holds, holds) << c.b << " to " << c.c << " against " << c.second << " angle "
                                      << c.angle << " H " << c.harmonic << " direction " << direction;
            if (holds) {
                // Exact comparison works because the strengths are only 0, 0.5 and 1, all exactly
                // representable.
                EXPECT_EQ(e.Aux1, static_cast<long double>(c.strength)) << c.b << " to " << c.c;
            }
            EXPECT_EQ(e.Output.Value, EmptyValue);
        }
}

TEST_F(TowardsFromTest, TheStrengthFollowsTheDynamicModelVersion)
{
    FourMoments m = WithEmptyBars();
    PutLongitudes(m, SlotMars, {140, 140, 139, 139});
    PutLongitudes(m, SlotVenus, {0, 0, 0, 0});
    m.request = TowardsFrom(0, 0, 90, 1);
    // The positions are those of the 0.5 row above, 49 from the point at C. The version changes
    // only the strength, never whether the event holds, and a version other than 0 or 1, here 2
    // and -1, gives 0.
    const std::pair<int, long double> versions[] = {{0, 1.0L}, {1, 0.5L}, {2, 0.0L}, {-1, 0.0L}};
    for (const auto& [version, strength] : versions) {
        DynamicModelVersion = version;
        const kindtest::Evaluated e = Evaluate(m);
        EXPECT_TRUE(e.Holds) << version;
        EXPECT_EQ(e.Aux1, strength) << version;
    }
}

TEST_F(TowardsFromTest, OneBodyIsMeasuredAgainstTheAngleFromZero)
{
    FourMoments m = WithEmptyBars();
    // With one body there is no second longitude, so 0 takes its place and the points are 90 and
    // 270. Mars closes from 5 to 2 degrees short of 270. Measured against itself it would never
    // move.
    PutLongitudes(m, SlotMars, {0, 275, 272, 272}); // towards 270 = 0 - 90
    m.request = TowardsFrom(0, 0, 90, 1, SlotMars);
    kindtest::Evaluated e = Evaluate(m);
    EXPECT_TRUE(e.Holds);
    EXPECT_EQ(e.Aux1, 1.0L);
    m.request.TowardsFrom.CT5 = 1;
    EXPECT_FALSE(Evaluate(m).Holds);
}

// Each coordinate reads its own value: only that one is put in the bars, so a wrong source is empty.
TEST_F(TowardsFromTest, EachCoordinateReadsItsValue)
{
    for (int coordinate : {0, 1, 2, 3}) {
        FourMoments m = WithEmptyBars();
        // Equal at A and B, then 2 degrees closer to the point at 90 by C, so direction 0 must
        // hold whenever the right values are read.
        const double mars[3] = {95, 95, 93};
        for (std::size_t k = 0; k < 3; ++k) {
            TBarPositions& b = m.bars[k];
            switch (coordinate) {
            case 0:
                b = BarBuilder(1.0).Longitude(SlotMars, mars[k]).Longitude(SlotVenus, 0);
                break;
            case 1:
                // Both ordinary longitudes stay at 0 at each moment, so reading them by mistake
                // would show no motion. The in mundo case below works the same way.
                b = BarBuilder(1.0)
                        .Longitude(SlotMars, 0)
                        .Longitude(SlotVenus, 0)
                        .HelioLongitude(SlotMars, mars[k])
                        .HelioLongitude(SlotVenus, 0);
                break;
            case 2: // the angle from the Sun: the Moon's elongation, the planets' heliocentric longitude
                // With the Sun at 0, the Moon's longitude is also its elongation, so it moves from
                // 95 to 93 like Mars in the other cases.
                b = BarBuilder(1.0)
                        .Longitude(SlotSun, 0)
                        .Longitude(SlotMoon, mars[k])
                        .Longitude(SlotVenus, 0)
                        .HelioLongitude(SlotVenus, 0);
                break;
            default:
                b = BarBuilder(1.0)
                        .Longitude(SlotMars, 0)
                        .Longitude(SlotVenus, 0)
                        .InMundo(SlotMars, mars[k])
                        .InMundo(SlotVenus, 0);
                break;
            }
        }
        m.request = TowardsFrom(coordinate, 0, 90, 1);
        if (coordinate == 2) m.request.TowardsFrom.CT2 = SlotMoon;
        EXPECT_TRUE(Evaluate(m).Holds) << coordinate;
        // The opposite direction must fail on the same positions, which ties the result above to
        // the sense of the motion.
        m.request.TowardsFrom.CT5 = 1;
        EXPECT_FALSE(Evaluate(m).Holds) << coordinate;
    }
    FourMoments m = WithEmptyBars();
    PutLongitudes(m, SlotMars, {95, 95, 93, 93});
    PutLongitudes(m, SlotVenus, {0, 0, 0, 0});
    // These positions hold for coordinate 0, so a failure here can come only from the coordinate
    // number.
    for (int coordinate : {5, 13, 255}) {
        m.request = TowardsFrom(coordinate, 0, 90, 1);
        EXPECT_FALSE(Evaluate(m).Holds) << coordinate;
    }
    m.request = TowardsFrom(0, 2, 90, 1); // neither towards nor from
    EXPECT_FALSE(Evaluate(m).Holds);
}

// Mars at longitude 90 (the greatest declination) moving back to 80, Venus at 0 on the equator.
TEST_F(TowardsFromTest, DeclinationsDrawTogetherOrApartBetweenTwoTransitBodies)
{
    FourMoments m;
    const double mars[3] = {90, 90, 80};
    // At latitude 0, longitude 90 gives a declination of about 23.4 and longitude 80 about 23.1,
    // while Venus stays at 0. The gap therefore shrinks from B to C.
    for (std::size_t k = 0; k < 3; ++k)
        m.bars[k] = BarBuilder(1.0).Body(SlotMars, mars[k], 0, 1.5).Body(SlotVenus, 0, 0, 0.7);
    m.request = TowardsFrom(4, 0, 90, 3); // the angle and the harmonic play no part
    kindtest::Evaluated e = Evaluate(m);
    EXPECT_TRUE(e.Holds);
    EXPECT_EQ(e.Aux1, 1.0L);
    m.request.TowardsFrom.CT5 = 1;
    EXPECT_FALSE(Evaluate(m).Holds);

    m.request = TowardsFrom(4, 0, 90, 1, SlotMars); // one body
    EXPECT_FALSE(Evaluate(m).Holds);
    for (int k = 0; k < 3; ++k) {
        PutNatalBody(m.charts[static_cast<std::size_t>(k)], SlotMars, mars[k], 0);
        // Written after PutNatalBody so that these values stand. They fall from 23.4 to 23.2
        // towards Venus at 0, so the natal pair does draw together and the refusals below come
        // from the source, not from missing motion.
        m.charts[static_cast<std::size_t>(k)].Dec[SlotMars] = 23.4 - 0.1 * k;
        PutNatalBody(m.charts[static_cast<std::size_t>(k)], SlotVenus, 0, 0);
        m.charts[static_cast<std::size_t>(k)].Dec[SlotVenus] = 0;
    }
    m.request = TowardsFrom(4, 0, 90, 1);
    m.request.TowardsFrom.CT1 = Natal; // a natal body never
    EXPECT_FALSE(Evaluate(m).Holds);
    m.request.TowardsFrom.CT3 = Natal;
    EXPECT_FALSE(Evaluate(m).Holds);
}

TEST(RelativePositionRequests, OneRequestPerFirstBodySkippingTheOthersOfTheSameChart)
{
    FourMoments m = WithEmptyBars();
    for (int slot : {SlotSun, SlotMoon, SlotVenus, SlotMars, SlotJupiter})
        PutLongitudes(m, slot, {10.0 * slot, 10.0 * slot, 10.0 * slot, 10.0 * slot});
    for (int slot : {SlotVenus, SlotMars})
        PutNatalBody(m.charts[1], slot, 5.0 * slot);
    const TByteSet bodies = MakeByteSet({SlotSun, SlotMoon, SlotVenus, SlotMars, SlotJupiter});
    // Runs the driver on a definition and collects one field from each submitted request, in order
    // of submission, so the lists below check both the selection and its order.
    auto bodiesSeen = [&](const TEventDef& d, auto field) {
        std::vector<int> seen;
        for (const TSimpleEvent& e : kindtest::SubmittedRequests(d, m))
            seen.push_back(field(e));
        return seen;
    };

    TEventDef front = kindtest::DefinitionOf(EventKind::FrontBack, 0);
    front.FrontBack = {Transit, bodies, Transit, SlotVenus, 1, 45};
    auto frontBody = [](const TSimpleEvent& e) { return int(e.FrontBack.LR2); };
    // Venus, slot 3, is missing because it would be compared with itself in the same chart. Once
    // LR3 is natal, transit Venus and natal Venus are different positions and slot 3 returns.
    EXPECT_EQ(bodiesSeen(front, frontBody), (std::vector<int>{0, 1, 4, 5}));
    front.FrontBack.LR3 = Natal;
    EXPECT_EQ(bodiesSeen(front, frontBody), (std::vector<int>{0, 1, 3, 4, 5}));
    const TSimpleEvent firstFront = kindtest::SubmittedRequests(front, m).front();
    EXPECT_EQ(firstFront.FrontBack.LR1, Transit);
    EXPECT_EQ(firstFront.FrontBack.LR3, Natal);
    EXPECT_EQ(firstFront.FrontBack.LR4, SlotVenus);
    EXPECT_EQ(firstFront.FrontBack.LR5, 1);
    EXPECT_EQ(firstFront.FrontBack.LR6, 45);

    TEventDef between = kindtest::DefinitionOf(EventKind::Between, 0);
    between.Between = {Transit, bodies, Transit, SlotVenus, SlotMars, 50, 3};
    auto betweenBody = [](const TSimpleEvent& e) { return int(e.Between.BT2); };
    // Both ends, slots 3 and 4, are left out as middle bodies while they share the middle body's
    // source.
    EXPECT_EQ(bodiesSeen(between, betweenBody), (std::vector<int>{0, 1, 5}));
    between.Between.BT3 = Natal;
    EXPECT_EQ(bodiesSeen(between, betweenBody), (std::vector<int>{0, 1, 3, 4, 5}));
    const TSimpleEvent firstBetween = kindtest::SubmittedRequests(between, m).front();
    EXPECT_EQ(firstBetween.Between.BT4, SlotVenus);
    EXPECT_EQ(firstBetween.Between.BT5, SlotMars);
    EXPECT_EQ(firstBetween.Between.BT6, 50);
    EXPECT_EQ(firstBetween.Between.BT7, 3);

    TEventDef towards = kindtest::DefinitionOf(EventKind::TowardsFrom, 0);
    towards.TowardsFrom = {0, Transit, bodies, Transit, SlotVenus, 1, 120, 3};
    auto towardsBody = [](const TSimpleEvent& e) { return int(e.TowardsFrom.CT2); };
    EXPECT_EQ(bodiesSeen(towards, towardsBody), (std::vector<int>{0, 1, 3, 4, 5})); // Venus with itself too
    const TSimpleEvent firstTowards = kindtest::SubmittedRequests(towards, m).front();
    EXPECT_EQ(firstTowards.TowardsFrom.CT4, SlotVenus);
    EXPECT_EQ(firstTowards.TowardsFrom.CT5, 1);
    EXPECT_EQ(firstTowards.TowardsFrom.CT6, 120);
    EXPECT_EQ(firstTowards.TowardsFrom.CT7, 3);
}

// Kind 12 counts each hit as 1.0 whatever its closeness; kind 13 counts its strength.
TEST_F(TowardsFromTest, TheSeriesCountsBetweenHitsAsOneAndTowardsHitsByStrength)
{
    FourMoments m = WithEmptyBars();
    PutLongitudes(m, SlotMars, {140, 140, 139, 139});
    PutLongitudes(m, SlotVenus, {0, 0, 0, 0});
    // At B Mars stands exactly on Jupiter, one end of a 140 degree gap, so its closeness is 0.5.
    // Count must still be 1.0, and the closeness appears only in SumAux1.
    PutLongitudes(m, SlotJupiter, {140, 140, 140, 140});
    TEventDef between = kindtest::DefinitionOf(EventKind::Between, 0);
    between.Between = {Transit, MakeByteSet({SlotMars}), Transit, SlotJupiter, SlotVenus, 180, 0};
    SeriesResult r;
    EXPECT_EQ(EvaluateEventSeries(between, m.Context(), nullptr, r), 1);
    EXPECT_EQ(r.Count, 1.0L);
    EXPECT_NEAR(static_cast<double>(r.SumAux1), 0.5, 1e-12);

    TEventDef towards = kindtest::DefinitionOf(EventKind::TowardsFrom, 0);
    towards.TowardsFrom = {0, Transit, MakeByteSet({SlotMars}), Transit, SlotVenus, 0, 90, 1};
    r = {};
    EXPECT_EQ(EvaluateEventSeries(towards, m.Context(), nullptr, r), 1);
    // Mars at 139 is 49 from the point at 90, beyond half the angle, so version 1 gives 0.5 and
    // the count takes that value.
    EXPECT_EQ(r.Count, 0.5L);
}

} // namespace
