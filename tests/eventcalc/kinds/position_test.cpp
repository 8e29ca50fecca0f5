/*
 * Checks how requests on positions, speeds, speed differences and angle steps are evaluated and
 * how an event definition is split into such requests. The small builders fill in a request on
 * four consecutive moments; a test then adds longitudes or other coordinates, evaluates, and
 * compares the yes or no, and for levels also the interpolated moment. Other tests start from a
 * whole definition and look at the requests it submits or the hits it files. The last test
 * compares filed Moon crossings with those the Swiss Ephemeris library finds.
 */
#include "eventcalc/kinds/position.hpp"
#include "kind_cases.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace kindtest;
using evaltest::FourMoments;

// Base of the three request builders. It sets the kind and the time fields but no positions, so a
// test has to put in coordinates before it evaluates the result.
FourMoments At(std::uint8_t Kind)
{
    FourMoments m;
    m.barT = m.chartT = 1.0;
    // The level cases compare Output.Value with a moment interpolated inside the step, and they
    // run with this switched on.
    m.refineMoment = true;
    m.request.Kind = Kind;
    return m;
}

// A kind-4 request on a transit body: sign number, coordinate, bounds.
FourMoments Position(int Body, std::uint8_t Sign, std::uint8_t Code, double Lower, double Upper)
{
    FourMoments m = At(EventKind::PositionRange);
    TPositionRangeItem& r = m.request.PositionRange;
    // 1 selects the transit side, in this request as in V1 and D1 of the two builders below.
    r.C0 = 1;
    r.C1 = static_cast<std::uint8_t>(Body);
    r.C2 = Sign;
    r.C3 = Code;
    // Bounds count from the start of the sign when the coordinate is an angle with a sign: 10 to
    // 20 with sign 5 means 130 to 140, because 30 * (5 - 1) = 120 is added. Equal bounds make a
    // level instead of a zone.
    r.C4 = Lower;
    r.C5 = Upper;
    return m;
}

// A kind-5 request on transit Mars: coordinate, bounds, direction.
FourMoments Speed(std::uint8_t Code, double Lower, double Upper, std::uint8_t Direction)
{
    FourMoments m = At(EventKind::SpeedRange);
    TSpeedRangeItem& r = m.request.SpeedRange;
    r.V1 = 1;
    r.V2 = SlotMars;
    r.V3 = Code;
    r.V4 = Lower;
    r.V5 = Upper;
    r.V6 = Direction;
    return m;
}

// A kind-6 request on transit Mars against the Sun.
FourMoments SpeedDifference(double Lower, double Upper, std::uint8_t Choice)
{
    FourMoments m = At(EventKind::SpeedDifference);
    TSpeedDifferenceItem& r = m.request.SpeedDifference;
    r.D1 = 1;
    r.D2 = SlotMars;
    r.D3 = SlotSun;
    // Coordinate 0 is the longitude. The test of the other codes overwrites this field after the
    // call.
    r.D4 = 0;
    r.D5 = Lower;
    r.D6 = Upper;
    r.D7 = Choice;
    return m;
}

// The fourth moment repeats the third, so the body stands still over the last step. That suits the
// position kind, whose cases here are described by the moments before, at and after the bar.
std::array<double, 4> Three(double A, double B, double C)
{
    return {A, B, C, C};
}

TEST(PositionEvents, ZonesWithinTheSignsAndLevels)
{
    // A zone is judged around the second moment, and a jump over it counts: 5 to 25 passes 10..20
    // though neither value lies inside. A level holds only if it lies between the second and third
    // moments, so 14, 14.5, 15.5 meets 15 while 13, 14, 14.5 does not. A lower bound above the
    // upper one makes the zone run through 0 degrees.
    struct Case
    {
        const char* what;
        int body;
        std::uint8_t sign;
        double lower, upper;
        std::array<double, 4> lon;
        bool holds;
        double fraction; // of the step at which a level is met (0: no moment)
    } cases[] = {
        {"10..20 of Aries", SlotMars, 1, 10, 20, Three(14.9, 15, 15.1), true, 0},
        {"... not of Leo", SlotMars, 5, 10, 20, Three(14.9, 15, 15.1), false, 0},
        {"10..20 of Leo is 130..140", SlotMars, 5, 10, 20, Three(134.9, 135, 135.1), true, 0},
        {"350..20 holds 5", SlotMars, 1, 350, 20, Three(4.9, 5, 5.1), true, 0},
        {"350..20 holds 355", SlotMars, 1, 350, 20, Three(354.9, 355, 355.1), true, 0},
        {"350..20 is not 20..350", SlotMars, 1, 350, 20, Three(179.9, 180, 180.1), false, 0},
        {"a move across the whole zone", SlotMars, 1, 10, 20, Three(5, 25, 30), true, 0},
        {"level 15 passed", SlotMars, 1, 15, 15, Three(14, 14.5, 15.5), true, 0.5},
        {"level 15 passed late", SlotMars, 1, 15, 15, Three(14, 14.2, 15.8), true, 0.5},
        {"level 15 ahead", SlotMars, 1, 15, 15, Three(13, 14, 14.5), false, 0},
        {"level 15 behind", SlotMars, 1, 15, 15, Three(15.5, 16, 17), false, 0},
        {"level 0 of Taurus", SlotMars, 2, 0, 0, Three(29, 29.75, 30.25), true, 0.5},
        // The Part of Fortune is tested at the next moment only.
        {"Fortune next in the zone", SlotFortune, 1, 10, 20, Three(0, 0, 15), true, 0},
        {"Mars next in the zone", SlotMars, 1, 10, 20, Three(0, 0, 15), false, 0},
        {"Fortune now in the zone", SlotFortune, 1, 10, 20, Three(15, 15, 25), false, 0},
    };
    for (const Case& c : cases) {
        FourMoments m = Position(c.body, c.sign, 0, c.lower, c.upper);
        PutLongitudes(m, c.body, c.lon);
        const Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.what;
        // A position hit has the plain weight 1, whatever the place in the zone; a miss leaves 0.
        EXPECT_EQ(e.Aux1, c.holds ? 1.0L : 0.0L) << c.what;
        if (c.fraction != 0) {
            // The expected share of the step is worked out from the level itself, and the case's
            // fraction only tells whether a moment is due. For 14.2 to 15.8 and level 15 it is 0.8
            // / 1.6 = 0.5; for level 0 of sign 2 it is (30 - 29.75) / 0.5 = 0.5.
            const double f = (c.lower + 30.0 * (c.sign - 1) - c.lon[1]) / (c.lon[2] - c.lon[1]);
            EXPECT_NEAR(e.Output.Value, BarMomentAt(m, f), 1e-12) << c.what;
        } else {
            // A zone is a state and not a crossing, so even a hit reports no moment of its own.
            EXPECT_EQ(e.Output.Value, EmptyValue) << c.what;
        }
    }
}

TEST(PositionEvents, CoordinatesOtherThanTheLongitude)
{
    // Latitude (a number, no sign offset) and the Moon's phase angle from the Sun (an angle).
    FourMoments latitude = Position(SlotMars, 7, 4, -1, 1);
    PutLongitudes(latitude, SlotMars, Three(10, 10, 10));
    // The latitudes are -1.5, -1.25, -1 and -0.75. Reaching the bound -1 at the third moment is
    // not enough while the second is still outside. Sign 7 is set to show that it adds no 180
    // degrees here.
    for (int k = 0; k < 4; ++k)
        latitude.bars[static_cast<std::size_t>(k)].Lat[SlotMars] = static_cast<float>(-1.5 + 0.25 * k);
    EXPECT_FALSE(Evaluate(latitude).Holds); // B at -1.25, below the zone
    latitude.bars[1].Lat[SlotMars] = -0.5f;
    EXPECT_TRUE(Evaluate(latitude).Holds);

    // First quarter: the Moon 90 degrees ahead of the Sun, level 0 of the fourth sign.
    FourMoments phase = Position(SlotMoon, 4, 7, 0, 0);
    PutLongitudes(phase, SlotSun, {10, 10, 10, 10});
    // Minus the Sun's 10 degrees the angles are 80, 86, 94 and 102. Sign 4 puts the level at 90,
    // which is (90 - 86) / 8 = 0.5 of the way through the step.
    PutLongitudes(phase, SlotMoon, {90, 96, 104, 112});
    const Evaluated e = Evaluate(phase);
    EXPECT_TRUE(e.Holds);
    EXPECT_NEAR(e.Output.Value, BarMomentAt(phase, 0.5), 1e-12);

    // Codes the kind reads nothing for, and an empty value at any of the three moments.
    for (std::uint8_t code : {3, 8, 9, 10, 11}) {
        // The zone 0..360 would take in the longitude 10, so a code that fell back to the
        // longitude would show up as a hit.
        FourMoments m = Position(SlotMars, 1, code, 0, 360);
        PutLongitudes(m, SlotMars, Three(10, 10, 10));
        // The speed kind reads code 8 from this field, so a value is present here and the position
        // kind must still give nothing.
        m.bars[1].Extra4[SlotMars] = 10;
        EXPECT_FALSE(Evaluate(m).Holds) << int(code);
    }
    // Only the first three moments are emptied in turn. The bounds 0..29 contain the remaining
    // 10s, so the empty value alone has to stop the event.
    for (int k = 0; k < 3; ++k) {
        FourMoments m = Position(SlotMars, 1, 0, 0, 29);
        std::array<double, 4> lon = Three(10, 10, 10);
        lon[static_cast<std::size_t>(k)] = EmptyValue;
        PutLongitudes(m, SlotMars, lon);
        EXPECT_FALSE(Evaluate(m).Holds) << k;
    }
}

TEST(PositionEvents, RequestsPerBodyAndSign)
{
    FourMoments m;
    for (int slot : {int(SlotSun), int(SlotMars), int(SlotFortune)})
        PutLongitudes(m, slot, {1, 2, 3, 4});
    TEventDef d = DefinitionOf(EventKind::PositionRange, 0);
    TPositionRangeParams& p = d.PositionRange;
    p.C0 = 1;
    p.C1 = MakeByteSet({SlotMars, SlotFortune});
    // 13 is no sign and must produce no request, while 1 and 5 each produce one per body.
    p.C2 = MakeByteSet({1, 5, 13});
    p.C4 = 10;
    p.C5 = 20;
    struct Case
    {
        std::uint8_t code;
        std::vector<std::pair<int, int>> bodySign;
    } cases[] = {
        {0, {{SlotMars, 1}, {SlotMars, 5}, {SlotFortune, 1}, {SlotFortune, 5}}},
        {5, {{SlotMars, 1}}}, // declination: one request, no sign; the Part of Fortune has none
        {8, {}},
    };
    for (const Case& c : cases) {
        p.C3 = c.code;
        // Requests come body by body, with the signs in ascending order inside each body. The Sun
        // has positions too but is not in the set, so it must not appear.
        const std::vector<TSimpleEvent> seen = SubmittedRequests(d, m);
        // The size has to match before the loop, since both lists are indexed with the same k.
        ASSERT_EQ(seen.size(), c.bodySign.size()) << int(c.code);
        for (std::size_t k = 0; k < seen.size(); ++k) {
            const TPositionRangeItem& r = seen[k].PositionRange;
            EXPECT_EQ(r.C1, c.bodySign[k].first);
            EXPECT_EQ(r.C2, c.bodySign[k].second);
            EXPECT_EQ(r.C0, 1);
            EXPECT_EQ(r.C3, c.code);
            EXPECT_EQ(r.C4, 10);
            EXPECT_EQ(r.C5, 20);
        }
    }
}

TEST(SpeedEvents, SpeedsInAZoneByDirection)
{
    struct Case
    {
        const char* what;
        std::array<double, 4> lon;
        double lower, upper;
        std::uint8_t direction;
        bool holds;
    } cases[] = {
        {"0.3 backward, retrograde", {100.6, 100.3, 100, 99.7}, 0, 0.5, 0, true},
        {"0.3 forward, retrograde", {99.4, 99.7, 100, 100.3}, 0, 0.5, 0, false},
        {"0.3 forward, direct", {99.4, 99.7, 100, 100.3}, 0, 0.5, 1, true},
        {"0.3 backward, direct", {100.6, 100.3, 100, 99.7}, 0, 0.5, 1, false},
        {"0.3 backward, either", {100.6, 100.3, 100, 99.7}, 0, 0.5, 2, true},
        {"too fast", {98, 99, 100, 101}, 0, 0.5, 2, false},
        {"359.9 to 0.1 is 0.2", {359.7, 359.9, 0.1, 0.3}, 0.19, 0.21, 1, true},
        // Bounds 0 and 0 compare absolute speeds: met only at a speed of exactly 0.
        {"station passed", {99.7, 100, 100.1, 100}, 0, 0, 2, false},
        {"standing still next", {99.7, 100, 100.1, 100.1}, 0, 0, 2, true},
        {"a small zone catches a slow station", {99.99, 100, 100.005, 100.008}, 0, 0.01, 2, true},
    };
    for (const Case& c : cases) {
        FourMoments m = Speed(0, c.lower, c.upper, c.direction);
        PutLongitudes(m, SlotMars, c.lon);
        const Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.what;
        // Unlike a position hit, a speed hit leaves both extra results at 0.
        EXPECT_EQ(e.Aux1, 0) << c.what;
        EXPECT_EQ(e.Aux2, 0) << c.what;
    }
    // Speeds are per day of the side's step.
    FourMoments twoDays = Speed(0, 0.1, 0.2, 2);
    // Each step is 0.3 degrees over two days, or 0.15 a day, which lies in 0.1..0.2. Without the
    // division by the step length 0.3 would miss the zone.
    twoDays.barStepDays = 2;
    PutLongitudes(twoDays, SlotMars, {99.7, 100, 100.3, 100.6});
    EXPECT_TRUE(Evaluate(twoDays).Holds);
}

TEST(SpeedEvents, CoordinatesAndEmptyValues)
{
    // In mundo is read for transit bodies only; the phase from the Sun's longitude.
    FourMoments mundo = Speed(8, 14, 16, 2);
    // The longitude stands still, so the 15 degrees a day that the bounds 14..16 ask for can only
    // come from Extra4, which falls from 300 to 255 in three steps.
    PutLongitudes(mundo, SlotMars, {1, 1, 1, 1});
    for (int k = 0; k < 4; ++k)
        mundo.bars[static_cast<std::size_t>(k)].Extra4[SlotMars] = static_cast<float>(300 - 15 * k);
    mundo.barStepDays = 1;
    EXPECT_TRUE(Evaluate(mundo).Holds);
    mundo.request.SpeedRange.V1 = 0;
    for (TChartRecord& c : mundo.charts)
        c.MundanePos[SlotMars] = 10;
    EXPECT_FALSE(Evaluate(mundo).Holds);

    FourMoments phase = Speed(7, 12, 13, 1);
    phase.request.SpeedRange.V2 = SlotMoon;
    PutLongitudes(phase, SlotSun, {10, 11, 12, 13});
    // The Moon moves 13.5 and the Sun 1 a day, so the angle between them grows by 12.5. The bounds
    // 12..13 leave out the Moon's own speed and accept only the difference.
    PutLongitudes(phase, SlotMoon, {100, 113.5, 127, 140.5});
    EXPECT_TRUE(Evaluate(phase).Holds);

    for (std::uint8_t code : {3, 4, 5, 6, 9, 10}) {
        // Bounds this wide admit the longitude's 1 degree a day, so a hit would mean that one of
        // these codes had used the longitude.
        FourMoments m = Speed(code, 0, 1000, 2);
        PutLongitudes(m, SlotMars, {1, 2, 3, 4});
        EXPECT_FALSE(Evaluate(m).Holds) << int(code);
    }
    // All four moments matter here, one more than for the position kind, because a speed is
    // followed over the steps on both sides of the bar.
    for (int k = 0; k < 4; ++k) {
        FourMoments m = Speed(0, 0, 1000, 2);
        std::array<double, 4> lon = {1, 2, 3, 4};
        lon[static_cast<std::size_t>(k)] = EmptyValue;
        PutLongitudes(m, SlotMars, lon);
        EXPECT_FALSE(Evaluate(m).Holds) << k;
    }
    FourMoments still = Speed(0, 0, 1000, 2);
    // A speed is a distance divided by the step length, so a step of 0 days has no speed and must
    // give no event.
    still.barStepDays = 0;
    PutLongitudes(still, SlotMars, {1, 2, 3, 4});
    EXPECT_FALSE(Evaluate(still).Holds);
}

TEST(SpeedDifferenceEvents, TheSeparationsRateAndItsTurns)
{
    // Mars against the Sun at 0: the separation is Mars's longitude. Bounds 0 and 0 keep the rate's
    // sign, so the level is met once at each turn of the separation over a run of bars.
    std::vector<double> lon;
    // The longitude swings between 330 and 10 degrees and so passes 0 repeatedly, which tests the
    // wrap as well. The 0.3 keeps the extremes, at 5, 15, 25 and so on, off the samples, so no
    // step is exactly 0 and each turn belongs to a single bar.
    for (int i = 0; i < 64; ++i)
        lon.push_back(AngleMod(360, 350 + 20 * std::sin(2 * M_PI * (i + 0.3) / 20)));
    int hits = 0, turns = 0;
    // A bar needs one neighbour before and two after it, hence the start at 1 and the stop two
    // short of the end.
    for (std::size_t i = 1; i + 2 < lon.size(); ++i) {
        FourMoments m = SpeedDifference(0, 0, 2);
        PutLongitudes(m, SlotSun, {0, 0, 0, 0});
        PutLongitudes(m, SlotMars, {lon[i - 1], lon[i], lon[i + 1], lon[i + 2]});
        const bool holds = Evaluate(m).Holds;
        const double r2 = SignedAngleDifference(lon[i], lon[i + 1]),
                     r3 = SignedAngleDifference(lon[i + 1], lon[i + 2]);
        // A turn lies where two successive steps have opposite signs. Both differences take their
        // arguments in the same order, so the sign convention of the helper does not matter in the
        // product.
        const bool turn = r2 * r3 <= 0;
        EXPECT_EQ(holds, turn) << i;
        hits += holds;
        turns += turn;
    }
    // A fixed number is needed too: the comparison bar by bar would also pass if neither side ever
    // found a turn.
    EXPECT_EQ(hits, 6); // three periods
    EXPECT_EQ(turns, hits);

    struct Case
    {
        const char* what;
        std::array<double, 4> mars;
        double lower, upper;
        std::uint8_t choice;
        bool holds;
    } cases[] = {
        {"separating 0.2 a day, either", {359.7, 359.9, 0.1, 0.3}, 0.1, 0.3, 2, true},
        {"... applying", {359.7, 359.9, 0.1, 0.3}, 0.1, 0.3, 0, true},
        {"... not separating", {359.7, 359.9, 0.1, 0.3}, 0.1, 0.3, 1, false},
        {"shrinking, absolute rate", {0.3, 0.1, 359.9, 359.7}, 0.1, 0.3, 1, true},
        {"... not applying", {0.3, 0.1, 359.9, 359.7}, 0.1, 0.3, 0, false},
    };
    for (const Case& c : cases) {
        FourMoments m = SpeedDifference(c.lower, c.upper, c.choice);
        PutLongitudes(m, SlotSun, {0, 0, 0, 0});
        PutLongitudes(m, SlotMars, c.mars);
        EXPECT_EQ(Evaluate(m).Holds, c.holds) << c.what;
    }
    for (std::uint8_t code : {3, 4, 7, 8}) {
        FourMoments m = SpeedDifference(0, 1000, 2);
        m.request.SpeedDifference.D4 = code;
        PutLongitudes(m, SlotSun, {0, 0, 0, 0});
        PutLongitudes(m, SlotMars, {1, 2, 3, 4});
        EXPECT_FALSE(Evaluate(m).Holds) << int(code);
    }
    FourMoments missing = SpeedDifference(0, 1000, 2);
    // One empty value of the second body at the last moment is enough to leave the rate undefined,
    // though Mars is complete and the bounds are wide.
    PutLongitudes(missing, SlotSun, {0, 0, 0, EmptyValue});
    PutLongitudes(missing, SlotMars, {1, 2, 3, 4});
    EXPECT_FALSE(Evaluate(missing).Holds);
}

TEST(SpeedEvents, RequestsPerBodyAndPair)
{
    FourMoments m;
    for (int slot : {int(SlotSun), int(SlotMoon), int(SlotMars)})
        PutLongitudes(m, slot, {1, 2, 3, 4});
    TEventDef speed = DefinitionOf(EventKind::SpeedRange, 0);
    // Field order is side, bodies, coordinate code, lower bound, upper bound, direction. Jupiter
    // is in the set but gets no longitudes above, and code 2 is the heliocentric one.
    speed.SpeedRange = {1, MakeByteSet({SlotMoon, SlotMars, SlotJupiter}), 2, 0.5, 1.5, 1};
    TEventDef difference = DefinitionOf(EventKind::SpeedDifference, 0);
    // The first body is a single slot and the second a set, so one request is expected for each
    // member of the set, always with the Sun first.
    difference.SpeedDifference = {1, SlotSun, MakeByteSet({SlotMoon, SlotMars}), 1, 0.5, 1.5, 0};
    const std::vector<TSimpleEvent> speeds = SubmittedRequests(speed, m);
    ASSERT_EQ(speeds.size(), 1u); // Jupiter is not computed; helio admits Mars, not the Moon
    EXPECT_EQ(speeds[0].SpeedRange.V2, SlotMars);
    speed.SpeedRange.V3 = 0;
    const std::vector<TSimpleEvent> geo = SubmittedRequests(speed, m);
    ASSERT_EQ(geo.size(), 2u);
    EXPECT_EQ(geo[0].SpeedRange.V2, SlotMoon);
    EXPECT_EQ(geo[1].SpeedRange.V2, SlotMars);
    for (const TSimpleEvent& q : geo) {
        EXPECT_EQ(q.SpeedRange.V1, 1);
        EXPECT_EQ(q.SpeedRange.V4, 0.5);
        EXPECT_EQ(q.SpeedRange.V5, 1.5);
        EXPECT_EQ(q.SpeedRange.V6, 1);
    }
    const std::vector<TSimpleEvent> pairs = SubmittedRequests(difference, m);
    ASSERT_EQ(pairs.size(), 2u);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const TSpeedDifferenceItem& r = pairs[k].SpeedDifference;
        EXPECT_EQ(r.D2, SlotSun);
        EXPECT_EQ(r.D3, k == 0 ? SlotMoon : SlotMars);
        EXPECT_EQ(r.D4, 1);
        EXPECT_EQ(r.D5, 0.5);
        EXPECT_EQ(r.D6, 1.5);
        EXPECT_EQ(r.D7, 0);
    }
}

TEST(AngleStepEvents, TheLadderIsPassedWithItsMoments)
{
    // Transit Moon 13 degrees a day, at 330 at bar 1: the steps 10 - 30, 10 and 10 + 30 are 340, 10 and 40.
    TEventDef d = DefinitionOf(EventKind::Step, 0);
    d.Step.ST_1 = MakeByteSet({SlotMoon});
    d.Step.ST_2 = 0;
    d.Step.ST_3 = 10;
    d.Step.ST_4 = 30;
    d.Step.ST_5 = 1;
    d.Step.ST_6 = 1;
    std::vector<TBarPositions> bars(10);
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i] = evaltest::BarBuilder(1.0 + static_cast<double>(i) * OneDayT)
                      .Longitude(SlotMoon, AngleMod(360, 317 + 13.0 * static_cast<double>(i)));
    const TChartRecord natal;
    TSingleEventsList found;
    // The result is new for each bar while the list collects over all of them, so a level found by
    // two neighbouring bars would raise the count above 3.
    for (std::size_t i = 1; i + 2 < bars.size(); ++i) {
        const EvaluationContext c{bars[i - 1], bars[i], bars[i + 1], bars[i + 2], natal,     natal,
                                  natal,       natal,   1.0,         1.0,         bars[i].T, 0,
                                  0,           true,    false,       0,           0,         nullptr};
        SeriesResult r;
        EvaluateEventSeries(d, c, &found, r);
    }
    const double levels[] = {340, 10, 40};
    ASSERT_EQ(found.Count(), 3);
    for (int k = 0; k < 3; ++k) {
        const TSimpleEvent& hit = found.Item(k);
        // A step event is filed in the form of a position request, with the sign of the level it
        // met in C2: 12 for 340, 1 for 10 and 2 for 40.
        EXPECT_EQ(hit.Kind, EventKind::PositionRange);
        EXPECT_EQ(hit.Mode, 1);
        // From 330 the level 340 is 10 / 13 = 0.77 days away, 10 is 40 / 13 = 3.08 and 40 is 70 /
        // 13 = 5.38. AngleMod carries the distance over 0 degrees.
        const double travelled = AngleMod(360, levels[k] - 330) / 13; // days from bar 1
        EXPECT_NEAR(hit.Value, bars[1].T + travelled * OneDayT, 1e-12) << k;
        EXPECT_EQ(ZodiacSignOf(levels[k]), hit.PositionRange.C2);
    }
}

// The Moon at 0 degrees of each sign over hourly bars of real positions in one month (the program's own
// theories and the library's): each crossing's moment within a minute of the library's
// swe_mooncross_ut (the own theories' Delta T puts them about half a minute early).
TEST(PositionEventsVsSwissEphemeris, TheMoonAtTheBeginningOfEachSign)
{
    const double first = JulianCenturies1900(2000, 3, 1, 0.0);
    const int hours = 31 * 24;
    TEventDef d = DefinitionOf(EventKind::PositionRange, 1);
    // Equal bounds of 0 with all twelve signs ask for the level at the start of each sign.
    d.PositionRange = {1, MakeByteSet({SlotMoon}), ByteSetRange(1, 12), 0, 0, 0};
    for (evaltest::Ephemeris path : {evaltest::Ephemeris::OwnTheories, evaltest::Ephemeris::SwissEphemeris}) {
        const evaltest::BarSeries bars(first, 1.0 / 24, hours, {}, path, 0, {false, false, false});
        const std::vector<TSimpleEvent> hits = FiledHits(d, bars);
        // At about 13.2 degrees a day the Moon covers some 408 degrees in 31 days, enough for 13
        // sign starts, so one sign comes up twice. The loop below checks only the hits that exist,
        // and this line notices a lost or doubled one.
        ASSERT_EQ(hits.size(), 13u);
        for (const TSimpleEvent& hit : hits) {
            const double level = 30.0 * (hit.PositionRange.C2 - 1);
            // The library looks for the next crossing after a given moment. Starting an hour
            // before the hit makes it find this same crossing even when the hit is slightly late;
            // starting at the hit could return the one a month later.
            EXPECT_NEAR(hit.Value, SwissMoonCrossing(level, hit.Value - 60 * Minute), Minute) << level;
        }
    }
}

} // namespace
