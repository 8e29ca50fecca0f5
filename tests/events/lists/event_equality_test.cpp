/*
 * Checks which fields decide equality for event definitions, simple events and wave records. Most
 * cases copy a record, change a field or a group of fields, and compare the pair, so the expected
 * answer tells whether the change counts. The comparison depends on the kind, and for some kinds
 * on a subtype or time base inside the parameters. It is not reflexive: some records are unequal
 * even to themselves, so identical bytes do not prove equality.
 */
#include "events/definition/default_event_defs.hpp"
#include "events/lists/event_equality.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEventDef Aspect()
{
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    d.Aspect.A4 = MakeByteSet({4});
    return d;
}

TEventDef OfKind(int kind)
{
    TEventDef d;
    d._T = static_cast<std::uint8_t>(kind);
    return d;
}

TSimpleEvent ItemOfKind(int kind)
{
    TSimpleEvent e;
    e.Kind = static_cast<std::uint8_t>(kind);
    // The tag takes part in the comparison, so items built here share one value and differ only by
    // what a test changes.
    e.Tag = 1;
    return e;
}

TEST(EventsEqual, FieldsThatNeverTakePart)
{
    const TEventDef a = Aspect();
    // These changes are made together, so the one true result covers the whole group; the copies
    // further down change one field each, so that each false result has a single cause.
    TEventDef b = a;
    b._C = 0x00FF00;
    b.GrInd = 12;
    b.Probab = 0.75;
    b._COF = 50;
    b.UVL1 = 1;
    b.RequestByte = 9;
    b.VVal1 = 1;
    b.VVal7 = -3;
    b.Aspect.A6 = 9.5; // the aspect's orb
    EXPECT_TRUE(EventsEqual(a, b));

    TEventDef lag = a, mode = a, identity = a, kind = a, bodies = a;
    lag._Lag = 2;
    mode._CM = 1;
    identity.IdentityByte = 1;
    kind._T = EventKind::Midpoint;
    bodies.Aspect.A4.set(5);
    for (const TEventDef* other : {&lag, &mode, &identity, &kind, &bodies})
        EXPECT_FALSE(EventsEqual(a, *other));
}

TEST(EventsEqual, InactiveConditionsDifferingInBytesAreEqual)
{
    TEventDef a = Aspect(), b = Aspect();
    // With no sign, house or other rule set, the condition is inactive and its settings do not
    // count. Setting sign 4 below activates one side, and the definitions then differ.
    b.Aspect.A11.Combine = 1;
    b.Aspect.A44.RulerChart = 1;
    EXPECT_TRUE(EventsEqual(a, b));
    b.Aspect.A44.Signs.set(4);
    EXPECT_FALSE(EventsEqual(a, b));
}

TEST(EventsEqual, SkippedAndComparedParameters)
{
    TEventDef p = OfKind(EventKind::PositionRange), q = p;
    q.PositionRange.C5 = 30; // a bound, not an orb
    EXPECT_FALSE(EventsEqual(p, q));

    TEventDef o = OfKind(EventKind::OrbitPoint), o2 = o;
    o2.OrbitPoint.O4 = 3;
    EXPECT_TRUE(EventsEqual(o, o2));

    TEventDef t = OfKind(EventKind::Term), t2 = t;
    // The text is compared by content: replacing B with A in the second definition makes the pair
    // equal again.
    t.Term.MM3.Assign("..A");
    t2.Term.MM3.Assign("..B");
    EXPECT_FALSE(EventsEqual(t, t2));
    t2.Term.MM3.Assign("..A");
    EXPECT_TRUE(EventsEqual(t, t2));

    TEventDef asteroid = OfKind(EventKind::AsteroidAspect), asteroid2 = asteroid;
    asteroid2.AsteroidAspect.ATA6 = 2;
    EXPECT_TRUE(EventsEqual(asteroid, asteroid2));
    // A difference as far in as index 69 is found, so the array comparison must not stop at the
    // leading entries.
    asteroid2.AsteroidAspect.ATA2[69] = 7;
    EXPECT_FALSE(EventsEqual(asteroid, asteroid2));

    TEventDef angle = OfKind(EventKind::AngleSeries), angle2 = angle;
    angle2.AngleSeries.NUMANGL9 = 15;
    EXPECT_TRUE(EventsEqual(angle, angle2));

    // Kinds without parameters: equal by the common fields alone.
    for (int kind : {28, 38, 52, 200}) {
        TEventDef x = OfKind(kind), y = x;
        // A differing parameter byte must not matter here, because these kinds give it no meaning.
        y.Params[0] = 7;
        EXPECT_TRUE(EventsEqual(x, y)) << kind;
    }
}

TEST(EventsEqual, HouseRulerBySubtype)
{
    TEventDef a = OfKind(EventKind::HouseRuler);
    // Subtype 6 reads none of the five parameters changed below, so the pair stays equal.
    a.HouseRuler.RS3 = 6;
    TEventDef b = a;
    b.HouseRuler.RS4.set(3);
    b.HouseRuler.RS5.set(4);
    b.HouseRuler.RS6 = 1;
    b.HouseRuler.RS8.set(1);
    b.HouseRuler.RS10 = 2;
    EXPECT_TRUE(EventsEqual(a, b));

    // Subtype 0 reads RS4. Once that set agrees the pair is equal, although RS5, RS6, RS8 and RS10
    // still differ.
    a.HouseRuler.RS3 = b.HouseRuler.RS3 = 0;
    EXPECT_FALSE(EventsEqual(a, b));
    a.HouseRuler.RS4 = b.HouseRuler.RS4;
    EXPECT_TRUE(EventsEqual(a, b)); // the other sets belong to other tests

    // A subtype without a test: every parameter but the orb.
    a = OfKind(EventKind::HouseRuler);
    a.HouseRuler.RS3 = 9;
    b = a;
    b.HouseRuler.RS9 = 5;
    EXPECT_TRUE(EventsEqual(a, b));
    b.HouseRuler.RS10 = 1;
    EXPECT_FALSE(EventsEqual(a, b));
}

TEST(EventsEqual, NumericSeriesBySubtype)
{
    TEventDef a = OfKind(EventKind::NumericSeries);
    TEventDef b = a;
    b.NumericSeries.NEV3 = 20;
    b.NumericSeries.NEV8 = 4;
    EXPECT_TRUE(EventsEqual(a, b)); // the constant series

    struct Case
    {
        // The flags say whether NEV3 and NEV8 matter for the subtype, and the expected equality is
        // their negation. For NEV1 4, a changed period makes the pair unequal while a changed body
        // leaves it equal; for 18 either change is enough.
        int nev1;
        bool periodCounts, bodyCounts;
    } cases[] = {{1, false, false}, {4, true, false},  {5, false, true}, {9, false, true},
                 {20, false, true}, {25, true, false}, {18, true, true}, {26, true, true}};
    for (const Case& k : cases) {
        TEventDef x = OfKind(EventKind::NumericSeries);
        x.NumericSeries.NEV1 = static_cast<std::uint8_t>(k.nev1);
        TEventDef period = x, body = x;
        period.NumericSeries.NEV3 = 20;
        body.NumericSeries.NEV8 = 4;
        EXPECT_EQ(EventsEqual(x, period), !k.periodCounts) << k.nev1;
        EXPECT_EQ(EventsEqual(x, body), !k.bodyCounts) << k.nev1;
    }
}

TEST(EventsEqual, PriceConditionsNotInUseMakeEveryEventItsOwn)
{
    TEventDef a = OfKind(EventKind::PriceBarShape);
    a.PriceBarShape.PRICE3 = {ChangeFuzzyGrade, 0, 2, 3};
    a.PriceBarShape.PRICE5 = {ChangeInPoints, 1.5, 0, 0};
    a.PriceBarShape.PRICE7 = {ChangeInPercent, 2, 0, 0};
    EXPECT_TRUE(EventsEqual(a, a));
    TEventDef unused = a;
    // One condition out of use is enough to make the definition unequal to itself, even with the
    // other two filled in.
    unused.PriceBarShape.PRICE7.Mode = ChangeNotUsed;
    EXPECT_FALSE(EventsEqual(unused, unused));

    TEventDef pattern = OfKind(EventKind::PricePattern), pattern2 = pattern;
    pattern2.PricePattern.PRICE_1[9] = -1;
    EXPECT_FALSE(EventsEqual(pattern, pattern2));
    EXPECT_TRUE(EventsEqual(pattern, pattern));
}

TEST(EventsEqual, PlanetaryHourComparesItsRulersOnly)
{
    TEventDef a = OfKind(EventKind::PlanetaryHour);
    a.PlanetaryHour.PL_HOURS1 = MakeByteSet({0, 6});
    TEventDef b = a;
    b.PlanetaryHour.PL_HOURS2 = 1;
    b.PlanetaryHour.PL_HOURS3 = 14;
    EXPECT_TRUE(EventsEqual(a, b));

    // Items are stricter than definitions here: PL_HOURS2 is ignored in a definition but separates
    // two items with the same ruler.
    TSimpleEvent x = ItemOfKind(EventKind::PlanetaryHour), y = x;
    x.PlanetaryHour.PL_HOURS1 = 6;
    y.PlanetaryHour.PL_HOURS1 = 6;
    EXPECT_TRUE(SimpleEventsEqual(x, y));
    y.PlanetaryHour.PL_HOURS2 = 1;
    EXPECT_FALSE(SimpleEventsEqual(x, y));
}

TEST(WaveRecordsEqual, ByTimeBase)
{
    TWaveDef a = DefaultWaveDef(), b = a;
    b.Period = 12;
    b.Terms[3] = {1, 2, 3};
    EXPECT_TRUE(WaveRecordsEqual(a, b)); // time base 0: period and terms take no part
    b.Bodies[1] = 5;
    EXPECT_FALSE(WaveRecordsEqual(a, b));
    b = a;
    b.WaveFunction = 2;
    EXPECT_FALSE(WaveRecordsEqual(a, b));

    // Time base 1 turns the rule round: the bodies no longer count, and the period does.
    a.TimeBase = b.TimeBase = 1;
    b.WaveFunction = 0;
    b.Bodies = {3, 4, 5, 6};
    EXPECT_TRUE(WaveRecordsEqual(a, b));
    b.Period = 12;
    EXPECT_FALSE(WaveRecordsEqual(a, b));

    // For time bases 2 and 3 a record does not equal even itself, and a wave definition holding
    // such a record inherits that result.
    for (std::uint8_t base : {2, 3}) {
        a.TimeBase = base;
        EXPECT_FALSE(WaveRecordsEqual(a, a)) << int(base);
        TEventDef w = DefaultEventDefs()[EventKind::Wave];
        w.Wave.UWAVE.TimeBase = base;
        EXPECT_FALSE(EventsEqual(w, w));
    }
}

TEST(SimpleEventsEqual, ItemsCompareTheirMembers)
{
    TSimpleEvent a = ItemOfKind(EventKind::Aspect);
    a.Aspect.A1 = 0;
    a.Aspect.A2 = 3;
    a.Aspect.A4 = 1;
    a.Aspect.A6 = 4;
    TSimpleEvent b = a;
    b.Lag = 5; // the lag is not compared
    b.Value = 0.25;
    b.Aux = 1;
    b.Coefficient = 50;
    // A6 is skipped in items as it is in definitions, so 4 against 1 still compares equal.
    b.Aspect.A6 = 1;
    EXPECT_TRUE(SimpleEventsEqual(a, b));
    b.Aspect.A2 = 4;
    EXPECT_FALSE(SimpleEventsEqual(a, b));
    b = a;
    b.Tag = 0;
    EXPECT_FALSE(SimpleEventsEqual(a, b));
    b = a;
    b.Mode = 1;
    EXPECT_FALSE(SimpleEventsEqual(a, b));

    // Definitions differing only in the lag differ.
    TEventDef d = Aspect(), lagged = d;
    // The same difference in lag was ignored between the two items above, so a match of items does
    // not imply a match of definitions.
    lagged._Lag = 5;
    EXPECT_FALSE(EventsEqual(d, lagged));

    TSimpleEvent asteroid = ItemOfKind(EventKind::AsteroidAspect), asteroid2 = asteroid;
    // An item holds a single asteroid number where the definition holds an array; 433 against 434
    // is enough to separate two items.
    asteroid.AsteroidAspect.ATA2 = 433;
    asteroid2.AsteroidAspect.ATA2 = 433;
    asteroid2.AsteroidAspect.ATA6 = 2;
    EXPECT_TRUE(SimpleEventsEqual(asteroid, asteroid2));
    asteroid2.AsteroidAspect.ATA2 = 434;
    EXPECT_FALSE(SimpleEventsEqual(asteroid, asteroid2));

    TSimpleEvent angle = ItemOfKind(EventKind::AngleSeries), angle2 = angle;
    // Definitions of this kind ignore NUMANGL9, but items compare it.
    angle2.AngleSeries.NUMANGL9 = 15;
    EXPECT_FALSE(SimpleEventsEqual(angle, angle2));

    TSimpleEvent twin = ItemOfKind(EventKind::DoublePosition), twin2 = twin;
    twin2.DoublePosition.DZ_7 = 3;
    EXPECT_FALSE(SimpleEventsEqual(twin, twin2));
}

} // namespace
