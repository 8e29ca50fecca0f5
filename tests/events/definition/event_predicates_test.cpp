/*
 * Pins down how event definitions are classified: whether one can become a moment, has an orb,
 * yields a continuous value or counts as a numeric series or price range. Tests build a TEventDef
 * with one of two helpers, change a field or two, and query it again, so neighbouring expectations
 * show which field turns the answer. The _CM flag links the groups: MakeEventInstant sets it for
 * some kinds, and the orb and continuity predicates read it. Two tests also write settings that
 * live outside them, so they take a guard first.
 */
#include "core/base/empty_value.hpp"
#include "core/settings/event_options.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_predicates.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// Only the kind is set; the tests rely on the other fields starting at zero, such as _CM and the
// subtype fields. The kind is stored in one byte, so 255 is the largest that survives the cast.
TEventDef OfKind(int kind)
{
    TEventDef d;
    d._T = static_cast<std::uint8_t>(kind);
    return d;
}

// Works on a copy of the default aspect, narrowed to one member in each set. The remaining fields
// come from the default table, so a change there can reach the tests that expect an orb of 4.
TEventDef SingleAspect()
{
    TEventDef d = DefaultEventDefs()[EventKind::Aspect];
    d.Aspect.A1 = MakeByteSet({0});
    d.Aspect.A4 = MakeByteSet({4});
    return d;
}

TEST(BodySpeedClass, ByTheBodysLimits)
{
    // Speeds of 0.98, 0.99 and 1.0 for chart 0, body 0 step through classes 0, 1 and 2. Class 2 is
    // also the answer where no limits apply, even at speed 0.
    struct Case
    {
        int chart, body;
        double speed;
        int cls;
    } cases[] = {
        {0, 0, 0.98, 0},  {0, 0, 0.99, 1}, {0, 0, 1.0, 2},  {1, 1, 11.9, 0}, {1, 1, 13.5, 2}, {0, 6, 0.03, 1},
        {1, 14, 0.06, 0}, {0, 15, 0.0, 2}, {0, 39, 0.0, 2}, {2, 0, 0.0, 2}, // other charts: no limits
    };
    for (const Case& c : cases)
        EXPECT_EQ(BodySpeedClass(c.chart, c.body, c.speed), c.cls)
            << c.chart << " " << c.body << " " << c.speed;
    EXPECT_EQ(SpeedClass(0, 0, 0.99), 1);
}

TEST(MakeEventInstant, ByKind)
{
    TEventDef range = OfKind(EventKind::PositionRange);
    range.PositionRange.C4 = 10;
    range.PositionRange.C5 = 20;
    // The call edits its argument: besides setting _CM, it collapses the range 10 to 20 onto its
    // lower value by pulling C5 down to C4.
    EXPECT_TRUE(MakeEventInstant(range));
    EXPECT_EQ(range._CM, 1);
    EXPECT_EQ(range.PositionRange.C5, 10);
    EXPECT_EQ(range.PositionRange.C4, 10);

    TEventDef phase = OfKind(EventKind::PlanetaryPhase);
    phase.PlanetaryPhase.F0 = 1;
    // Copied before the call, to show that a refused conversion leaves the parameters untouched.
    TEventDef before = phase;
    EXPECT_FALSE(MakeEventInstant(phase));
    EXPECT_EQ(phase._CM, 0);
    EXPECT_EQ(phase.Params, before.Params);

    // For these kinds success does not mean that _CM was set: the result is true while the flag
    // stays 0.
    for (int kind : {28, 36, 38, 45, 49, 52, 255}) {
        TEventDef d = OfKind(kind);
        EXPECT_TRUE(MakeEventInstant(d)) << kind;
        EXPECT_EQ(d._CM, 0) << kind;
    }

    TEventDef zodiac = OfKind(EventKind::ZodiacPosition);
    zodiac.ZodiacPosition.P6 = 2;
    EXPECT_TRUE(MakeEventInstant(zodiac));
    EXPECT_EQ(zodiac.ZodiacPosition.P6, 0);
    EXPECT_EQ(zodiac._CM, 1);

    TEventDef angle = OfKind(EventKind::AngleSeries);
    for (int f = 0; f <= 23; ++f) {
        angle.AngleSeries.NUMANGL6 = static_cast<std::uint8_t>(f);
        // For an angle series the subtype alone decides, and _CM stays 0 either way. For example,
        // 8 and 14 are moments, 9 and 13 are not.
        bool moment = (f >= 3 && f <= 8) || (f >= 14 && f <= 16) || f == 21 || f == 22;
        EXPECT_EQ(MakeEventInstant(angle), moment) << f;
        EXPECT_EQ(angle._CM, 0);
    }
}

TEST(EventHasOrb, SingleBodiesInStateMode)
{
    TEventDef d = SingleAspect();
    EXPECT_TRUE(EventHasOrb(d));
    EXPECT_EQ(EventOrb(d), 4);

    TEventDef moment = d;
    moment._CM = 1;
    EXPECT_FALSE(EventHasOrb(moment));

    TEventDef group = d;
    // A second body in the set is enough to remove the orb.
    group.Aspect.A1 = MakeByteSet({0, 1});
    EXPECT_FALSE(EventHasOrb(group));

    TEventDef asteroid = OfKind(EventKind::AsteroidAspect);
    EXPECT_FALSE(EventHasOrb(asteroid)); // all 70 entries 0: no asteroid, no orb
    asteroid.AsteroidAspect.ATA2[5] = 433;
    EXPECT_TRUE(EventHasOrb(asteroid));
    // One non-zero entry gives an orb; a second one takes it away again, as with the aspect group
    // above.
    asteroid.AsteroidAspect.ATA2[6] = 1;
    EXPECT_FALSE(EventHasOrb(asteroid));

    EXPECT_TRUE(EventHasOrb(OfKind(EventKind::PictureAspect)));
    EXPECT_FALSE(EventHasOrb(OfKind(EventKind::Calendar)));
}

TEST(EventPredicates, NumericSeriesBySubtype)
{
    TEventDef plain = OfKind(EventKind::NumericSeries);
    EXPECT_TRUE(IsPlainNumericEvent(plain));
    EXPECT_TRUE(EventHasContinuousValue(plain));
    EXPECT_TRUE(EventIsNumericSeries(plain));

    TEventDef sine = plain;
    sine.NumericSeries.NEV1 = 5;
    EXPECT_FALSE(IsPlainNumericEvent(sine));
    EXPECT_FALSE(EventHasContinuousValue(sine));
    EXPECT_TRUE(EventIsNumericSeries(sine));

    TEventDef wave = plain;
    // Unlike subtype 5, subtype 25 has a continuous value, but only until _CM marks it as a
    // moment.
    wave.NumericSeries.NEV1 = 25;
    EXPECT_TRUE(EventHasContinuousValue(wave));
    wave._CM = 1;
    EXPECT_FALSE(EventHasContinuousValue(wave));
}

TEST(EventPredicates, KindsThatOverrideTheMomentMode)
{
    for (int kind : {EventKind::PriceMove, EventKind::Wave, EventKind::TowardsFrom}) {
        TEventDef d = OfKind(kind);
        d._CM = 1;
        EXPECT_TRUE(EventHasContinuousValue(d)) << kind;
    }
    TEventDef angle = OfKind(EventKind::AngleSeries);
    angle._CM = 1;
    // Subtype 17 lies outside the moment subtypes accepted by MakeEventInstant and 6 lies inside,
    // so here the subtype decides the answer although _CM is 1 in both cases.
    angle.AngleSeries.NUMANGL6 = 17;
    EXPECT_TRUE(EventHasContinuousValue(angle));
    EXPECT_TRUE(EventIsNumericSeries(angle));
    angle.AngleSeries.NUMANGL6 = 6;
    EXPECT_FALSE(EventHasContinuousValue(angle));
    EXPECT_FALSE(EventIsNumericSeries(angle));

    TEventDef price = OfKind(EventKind::PriceMove);
    EXPECT_FALSE(EventIsNumericSeries(price));
    price.PriceMove.PRICE3.Mode = ChangeValueItself;
    EXPECT_TRUE(EventIsNumericSeries(price));
}

TEST(EventPredicates, WaveletsFollowTheirOption)
{
    // Taken before the first write, since the test sets the option both ways.
    testsupport::SettingGuard guard(ZUR_SupOptimiztion_For_Wavelets);
    TEventDef d = OfKind(EventKind::Wavelet);
    d.Wavelet.INTERACT_3 = 2.5;
    ZUR_SupOptimiztion_For_Wavelets = true;
    EXPECT_TRUE(EventHasContinuousValue(d));
    EXPECT_TRUE(EventHasOrb(d));
    EXPECT_EQ(EventOrb(d), 2.5);
    ZUR_SupOptimiztion_For_Wavelets = false;
    EXPECT_FALSE(EventHasContinuousValue(d));
    EXPECT_FALSE(EventHasOrb(d));
}

TEST(EventPredicates, OrbFigureAndOrbWindow)
{
    testsupport::SettingGuard guard(OrbFigureKind);
    OrbFigureKind = 3;
    TEventDef d = SingleAspect();
    EXPECT_EQ(EventOrbFigure(d), 3);
    TEventDef w = OfKind(EventKind::Wavelet);
    struct Case
    {
        // The option is mapped, not returned as it is: 0 gives figure 1 even though OrbFigureKind
        // is 3.
        int option, figure;
    } cases[] = {{0, 1}, {1, 4}, {2, 3}};
    for (const Case& c : cases) {
        w.Wavelet.INTERACT_4 = static_cast<std::uint8_t>(c.option);
        EXPECT_EQ(EventOrbFigure(w), c.figure) << c.option;
    }

    // Aspect orb 4: the window exceeds it when |shift| + orb > 4.
    EXPECT_FALSE(EventOrbExceeded(d, 3, 1));
    // The sign of the shift is dropped: 1.5 + 3 = 4.5 exceeds 4, while 1 + 3 = 4 above only
    // reaches it.
    EXPECT_TRUE(EventOrbExceeded(d, 3, -1.5));
    // An empty value in either position means not exceeded, even when the other is 100.
    EXPECT_FALSE(EventOrbExceeded(d, EmptyValue, 100));
    EXPECT_FALSE(EventOrbExceeded(d, 100, EmptyValue));
    // A kind without an orb has the empty orb, which no finite window exceeds.
    EXPECT_EQ(EventOrb(OfKind(EventKind::Calendar)), EmptyValue);
    EXPECT_FALSE(EventOrbExceeded(OfKind(EventKind::Calendar), 30, 0));
}

TEST(EventPredicates, PriceRangeKinds)
{
    TEventDef shape = OfKind(EventKind::PriceBarShape);
    EXPECT_FALSE(EventIsPriceRangeKind(shape));
    shape.PriceBarShape.PRICE7.Mode = ChangeFuzzyGrade;
    EXPECT_TRUE(EventIsPriceRangeKind(shape));
    TEventDef move = OfKind(EventKind::PriceMove);
    move.PriceMove.PRICE3.Mode = ChangeFuzzyGrade;
    EXPECT_TRUE(EventIsPriceRangeKind(move));
    EXPECT_FALSE(EventIsPriceRangeKind(OfKind(EventKind::Aspect)));
}

TEST(BodySetFromLetters, EveryThirdCharacter)
{
    // Characters at indexes 2, 5 and so on count, with A as 0; the ones between are ignored. A
    // string shorter than three characters gives the empty set.
    EXPECT_EQ(BodySetFromLetters("..A..C"), MakeByteSet({0, 2}));
    EXPECT_EQ(BodySetFromLetters("AB"), TByteSet());
    EXPECT_EQ(BodySetFromLetters("..@..B"), MakeByteSet({1})); // below "A": skipped
    EXPECT_EQ(BodySetFromLetters("xxJxxK"), MakeByteSet({9, 10}));
}

} // namespace
