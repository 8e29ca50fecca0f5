/*
 * Checks which chart bodies and which aspects an event definition asks for, by comparing the
 * returned byte sets with sets written out by hand. A definition comes from its kind's defaults or
 * from a helper that sets the kind byte alone, and the case then sets the parameters that steer
 * its rule. The natal and transit outputs are reused from call to call within a test, so the
 * expectations also show that a call replaces what the previous one left.
 */
#include "events/definition/default_event_defs.hpp"
#include "events/lists/event_bodies.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEventDef OfKind(int kind)
{
    TEventDef d;
    d._T = static_cast<std::uint8_t>(kind);
    return d;
}

TEST(EventBodySets, AspectBodiesByChartAndTheCuspsFlag)
{
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    // A0 and A3 choose the chart of their group, 0 for natal and 1 for transit, so body 0 lands in
    // the natal set and body 4 in the transit set.
    d.Aspect.A0 = 0;
    d.Aspect.A1 = MakeByteSet({0});
    d.Aspect.A3 = 1;
    d.Aspect.A4 = MakeByteSet({4});
    TByteSet natal, transit;
    EventBodySets(d, true, natal, transit);
    EXPECT_EQ(natal, MakeByteSet({0}));
    EXPECT_EQ(transit, MakeByteSet({4}));
    EventBodies(d, false, natal, transit);
    EXPECT_EQ(natal, MakeByteSet({0}) | ByteSetRange(18, 29));
    EXPECT_EQ(transit, MakeByteSet({4}));

    // A house rule of the second group's condition reads the transit cusps.
    d.Aspect.A44.Houses.set(10);
    // The flag is true in the next call, so the transit cusps 18 to 29 can come from this rule
    // alone.
    d.Aspect.A44.HouseChart = 1;
    EventBodySets(d, true, natal, transit);
    EXPECT_EQ(transit, MakeByteSet({4}) | ByteSetRange(18, 29));

    // A chart byte other than 0 and 1 adds nothing.
    d.Aspect.A0 = 2;
    EventBodySets(d, true, natal, transit);
    EXPECT_EQ(natal, TByteSet());
}

TEST(EventBodySets, KindsWithTheirOwnRules)
{
    TByteSet natal, transit;

    TEventDef picture = OfKind(EventKind::PictureAspect);
    picture.PictureAspect.PT1 = 0;
    picture.PictureAspect.PT2 = 1;
    picture.PictureAspect.PT3 = 5;
    picture.PictureAspect.PT35 = 7; // the fourth body is not among the picture's bodies here
    picture.PictureAspect.PT8 = MakeByteSet({9});
    struct Case
    {
        // PT9 places the three picture bodies and the PT8 set: 0 and 1 split them between the
        // charts, 2 and 3 join them in one, and 4 yields nothing.
        int pt9;
        TByteSet natal, transit;
    } cases[] = {{0, MakeByteSet({9}), MakeByteSet({0, 1, 5})},
                 {1, MakeByteSet({0, 1, 5}), MakeByteSet({9})},
                 {2, TByteSet(), MakeByteSet({0, 1, 5, 9})},
                 {3, MakeByteSet({0, 1, 5, 9}), TByteSet()},
                 {4, TByteSet(), TByteSet()}};
    for (const Case& k : cases) {
        picture.PictureAspect.PT9 = static_cast<std::uint8_t>(k.pt9);
        EventBodySets(picture, true, natal, transit);
        EXPECT_EQ(natal, k.natal) << k.pt9;
        EXPECT_EQ(transit, k.transit) << k.pt9;
    }

    TEventDef term = OfKind(EventKind::Term);
    term.Term.MM1 = 1;
    // The letter gives the body, not its position: A at index 2 is body 0 and C at index 5 is body
    // 2.
    term.Term.MM3.Assign("..A..C");
    EventBodySets(term, true, natal, transit);
    EXPECT_EQ(transit, MakeByteSet({0, 2}));

    TEventDef wave = DefaultEventDefs()[EventKind::Wave]; // weights (-1, 1, 0, 0), bodies (1, 0, ...)
    // Bodies 5 and 6 have weight zero and drop out.
    wave.Wave.UWAVE.Bodies = {1, 3, 5, 6};
    EventBodySets(wave, false, natal, transit);
    EXPECT_EQ(transit, MakeByteSet({1, 3}));
    EXPECT_EQ(natal, ByteSetRange(18, 29));

    TEventDef numeric = OfKind(EventKind::NumericSeries);
    numeric.NumericSeries.NEV1 = 2;
    numeric.NumericSeries.NEV2 = 0;
    EventBodySets(numeric, true, natal, transit);
    EXPECT_EQ(natal, ByteSetRange(0, 9) & ~MakeByteSet({1}));
    // Subtype 12 takes the single body in NEV8 for transit, although NEV2 is still 0.
    numeric.NumericSeries.NEV1 = 12;
    numeric.NumericSeries.NEV8 = 4;
    EventBodySets(numeric, true, natal, transit);
    EXPECT_EQ(natal, TByteSet());
    EXPECT_EQ(transit, MakeByteSet({4}));

    TEventDef zodiac = OfKind(EventKind::ZodiacPosition);
    zodiac.ZodiacPosition.P0 = 1;
    zodiac.ZodiacPosition.P1 = MakeByteSet({2});
    zodiac.ZodiacPosition.P2 = MakeByteSet({1});
    zodiac.ZodiacPosition.P5 = 3; // any value but 0 takes the transit cusps
    EventBodySets(zodiac, true, natal, transit);
    EXPECT_EQ(transit, MakeByteSet({2}) | ByteSetRange(18, 29));

    TEventDef ruler = OfKind(EventKind::HouseRuler);
    ruler.HouseRuler.RS1 = 1;
    ruler.HouseRuler.RS1A = 0;
    EventBodySets(ruler, true, natal, transit);
    EXPECT_EQ(natal, ByteSetRange(18, 29));
    EXPECT_EQ(transit, ByteSetRange(0, 9));

    // Both sets are still filled from the ruler case, so empty results mean they were cleared.
    for (int kind : {int(EventKind::Calendar), int(EventKind::PriceMove), int(EventKind::Fundamental), 52}) {
        EventBodySets(OfKind(kind), true, natal, transit);
        EXPECT_TRUE(natal.none() && transit.none()) << kind;
    }
}

TEST(EventAspectSet, ByKind)
{
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    EXPECT_EQ(EventAspectSet(d), MakeByteSet({1}));
    TEventDef ruler = OfKind(EventKind::HouseRuler);
    // RS8 is ignored until RS3 selects the subtype that reads it.
    ruler.HouseRuler.RS8 = MakeByteSet({2, 3});
    EXPECT_EQ(EventAspectSet(ruler), TByteSet());
    ruler.HouseRuler.RS3 = 3;
    EXPECT_EQ(EventAspectSet(ruler), MakeByteSet({2, 3}));
    EXPECT_EQ(EventAspectSet(OfKind(EventKind::Calendar)), TByteSet());
}

} // namespace
