/*
 * Checks whether event requests can be evaluated from the positions present in a transit bar and a
 * natal chart. Small builders fill in just the request fields that matter for one event kind,
 * Charts marks which bodies exist, and RunCases puts each pair through SimpleEventIsComputable and
 * compares the answer. The expected values depend on presence, chart selector and coordinate, not
 * on where a body stands. Many refusals are set up so that a single thing is missing or
 * disallowed, which ties the result to one rule.
 */
#include "core/binary/real48.hpp"
#include "events/evaluation/request_computability.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

using namespace qv;

// A bar whose listed slots have longitudes (and nothing else), a natal chart whose listed slots are
// computed.
struct Charts
{
    TBarPositions bar;
    TChartRecord natal;

    // The bar must be emptied before slots are filled, or a slot that was never listed could pass
    // as computed. The natal record relies on its own default state, in which the cases expect no
    // body to be flagged.
    Charts() { ClearBarPositions(bar); }
    Charts& Transit(std::initializer_list<int> slots)
    {
        // The longitude just has to be present, so it is derived from the slot: slot 4 gets 40
        // degrees and slot 18 gets 180.
        for (int s : slots)
            bar.Lon[static_cast<std::size_t>(s)] = DoubleToReal48(10.0 * s);
        return *this;
    }
    Charts& Natal(std::initializer_list<int> slots)
    {
        // A natal body counts through its BodyOn flag and its longitude is left alone, whereas a
        // transit body counts through its longitude. Returning the object lets one case fill both
        // charts in a chain.
        for (int s : slots)
            natal.BodyOn[static_cast<std::size_t>(s)] = 1;
        return *this;
    }
    bool Computable(const TSimpleEvent& e) const { return SimpleEventIsComputable(e, bar, natal); }
};

// Fields that fill does not set keep the defaults of TSimpleEvent, so a case shows just what it
// depends on.
TSimpleEvent Request(std::uint8_t kind, const std::function<void(TSimpleEvent&)>& fill = {})
{
    TSimpleEvent e;
    e.Kind = kind;
    // Calling an empty std::function throws, so a request without extra fields has to skip the
    // call.
    if (fill) fill(e);
    return e;
}

// One row of a table. An empty charts function leaves both charts without bodies, and name is
// printed when the row fails.
struct Case
{
    const char* name;
    TSimpleEvent request;
    std::function<void(Charts&)> charts;
    bool computable;
};

void RunCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        // Charts are built anew for each row, so bodies set by one case cannot make a later one
        // pass.
        Charts ch;
        if (c.charts) c.charts(ch);
        EXPECT_EQ(ch.Computable(c.request), c.computable) << c.name;
    }
}

// The chart selector here is two-way: 0 reads the natal flags, while 1 and also 2 read the bar.
TSimpleEvent Zodiac(std::uint8_t chart, std::uint8_t body, std::uint8_t coord = 0)
{
    return Request(EventKind::ZodiacPosition, [=](TSimpleEvent& e) {
        e.ZodiacPosition.P0 = chart;
        e.ZodiacPosition.P1 = body;
        e.ZodiacPosition.P4 = coord;
    });
}

// The chart selector here is three-way: 0 is natal, 1 is the bar, and 2 drops the body
// requirement, so the request passes even on empty charts.
TSimpleEvent Dignity(std::uint8_t chart, std::uint8_t body)
{
    return Request(EventKind::Dignity, [=](TSimpleEvent& e) {
        e.Dignity.PD1 = chart;
        e.Dignity.PD4 = body;
    });
}

TEST(RequestIsComputable, KindsWithoutRulesOnEmptyCharts)
{
    // These kinds must pass with default fields and nothing computed. A kind that gains a
    // requirement has to leave this list and get cases of its own.
    for (int kind :
         {14, 23, 28, 29, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51}) {
        Charts empty;
        EXPECT_TRUE(empty.Computable(Request(static_cast<std::uint8_t>(kind)))) << kind;
    }
}

TEST(RequestIsComputable, BodiesAvailableInTheirChart)
{
    // Most refusals place the body in the opposite chart, so a rule reading the wrong chart would
    // turn false into true. The Moon row has its longitude but is refused for coordinate 2, and
    // slot 40 lies one past the last chart slot, 39, so it must be refused rather than looked up.
    RunCases({
        {"transit body not computed", Zodiac(1, SlotMars), [](Charts& c) { c.Natal({SlotMars}); }, false},
        {"transit body computed", Zodiac(1, SlotMars), [](Charts& c) { c.Transit({SlotMars}); }, true},
        {"natal body with its flag", Zodiac(0, SlotMars), [](Charts& c) { c.Natal({SlotMars}); }, true},
        {"natal body without its flag", Zodiac(0, SlotMars), [](Charts& c) { c.Transit({SlotMars}); }, false},
        {"two-way selector 2 reads the bar", Zodiac(2, SlotMars), [](Charts& c) { c.Transit({SlotMars}); },
         true},
        {"two-way selector 2 is not natal", Zodiac(2, SlotMars), [](Charts& c) { c.Natal({SlotMars}); },
         false},
        {"body not in the coordinate", Zodiac(1, SlotMoon, 2), [](Charts& c) { c.Transit({SlotMoon}); },
         false},
        {"three-way selector 2 lifts the rule", Dignity(2, SlotMars), {}, true},
        {"three-way transit", Dignity(1, SlotMars), [](Charts& c) { c.Natal({SlotMars}); }, false},
        {"three-way natal", Dignity(0, SlotMars), [](Charts& c) { c.Natal({SlotMars}); }, true},
        {"slot beyond the chart", Zodiac(1, 40), {}, false},
    });
}

// The first body is always taken from the bar, as A0 stays 1; chart2 decides where the second one
// comes from.
TSimpleEvent AspectRequest(std::uint8_t coord, std::uint8_t body1, std::uint8_t chart2, std::uint8_t body2,
                           bool condition = false)
{
    return Request(EventKind::Aspect, [=](TSimpleEvent& e) {
        e.Aspect.A0 = 1;
        e.Aspect.A1 = body1;
        e.Aspect.A3 = chart2;
        e.Aspect.A4 = body2;
        e.Aspect.V7 = coord;
        // One sign in the set is enough to make the attached position condition active.
        if (condition) e.Aspect.A44.Signs.set(3);
    });
}

TEST(RequestIsComputable, AspectCoordinatesAndConditions)
{
    auto both = [](Charts& c) { c.Transit({SlotSun, SlotMars}); };
    // Coordinate 8 needs a value in Extra4 for both bodies in addition to their longitudes, so
    // this set differs from the previous one in those two entries alone.
    auto withMundo = [](Charts& c) {
        c.Transit({SlotSun, SlotMars});
        c.bar.Extra4[SlotSun] = 10;
        c.bar.Extra4[SlotMars] = 20;
    };
    // An active condition blocks coordinate 5 but not 0, 8 or 13. The row without a condition
    // shows that coordinate 5 itself is fine with the same bodies.
    RunCases({
        {"declination with a condition", AspectRequest(5, SlotSun, 1, SlotMars, true), both, false},
        {"declination without", AspectRequest(5, SlotSun, 1, SlotMars), both, true},
        {"longitude with a condition", AspectRequest(0, SlotSun, 1, SlotMars, true), both, true},
        {"declination longitude with a condition", AspectRequest(13, SlotSun, 1, SlotMars, true), both, true},
        {"in mundo with a condition", AspectRequest(8, SlotSun, 1, SlotMars, true), withMundo, true},
        {"in mundo without the bar's values", AspectRequest(8, SlotSun, 1, SlotMars), both, false},
        {"in mundo, natal value missing", AspectRequest(8, SlotSun, 0, SlotMars),
         [](Charts& c) {
             c.Transit({SlotSun});
             c.bar.Extra4[SlotSun] = 10;
             // Mars is flagged as computed but has no mundane position, so the refusal comes from
             // that value and not from a missing body.
             c.Natal({SlotMars});
         },
         false},
        {"in mundo, natal value there", AspectRequest(8, SlotSun, 0, SlotMars),
         [](Charts& c) {
             c.Transit({SlotSun});
             c.bar.Extra4[SlotSun] = 10;
             c.Natal({SlotMars});
             c.natal.MundanePos[SlotMars] = 0.5;
         },
         true},
        {"phase, natal body without phase", AspectRequest(7, SlotMoon, 0, SlotMars),
         [](Charts& c) {
             c.Transit({SlotMoon});
             // The flag alone is not enough for coordinate 7: a natal body also needs its stored
             // phase, which the next row adds.
             c.Natal({SlotMars});
         },
         false},
        {"phase, natal body with phase", AspectRequest(7, SlotMoon, 0, SlotMars),
         [](Charts& c) {
             c.Transit({SlotMoon});
             c.Natal({SlotMars});
             c.natal.Phase[SlotMars] = 3;
         },
         true},
        {"phase of a transit body", AspectRequest(7, SlotMoon, 1, SlotMars),
         [](Charts& c) {
             // No phase value is stored for the bar, so two longitudes suffice when both bodies
             // are in transit. The Sun is still refused in the row after this one, although it is
             // computed.
             c.Transit({SlotMoon, SlotMars});
         },
         true},
        {"the Sun has no phase", AspectRequest(7, SlotSun, 1, SlotMars), both, false},
    });
}

// Unlike in AspectRequest, both chart selectors are free.
TSimpleEvent AngleRequest(std::uint8_t coord, std::uint8_t chart1, std::uint8_t body1, std::uint8_t chart2,
                          std::uint8_t body2)
{
    return Request(EventKind::Angle, [=](TSimpleEvent& e) {
        e.Angle.AN1 = chart1;
        e.Angle.AN2 = body1;
        e.Angle.AN3 = chart2;
        e.Angle.AN4 = body2;
        e.Angle.AN7 = coord;
    });
}

// The Moon is required in the selected chart even when it is not in the set of bodies. Selector 2
// lifts the requirement altogether.
TSimpleEvent VoidOfCourse(std::uint8_t chart, TByteSet bodies)
{
    return Request(EventKind::VoidOfCourse, [=](TSimpleEvent& e) {
        e.VoidOfCourse.VC0 = chart;
        e.VoidOfCourse.VC1 = bodies;
    });
}

// Both charts are fixed to the bar. With helio 1 the Moon and slot 15 are refused as body or
// partner even if computed; with 0 the Moon is accepted.
TSimpleEvent HelioPattern(std::uint8_t body, TByteSet partners, std::uint8_t helio = 1)
{
    return Request(EventKind::PlanetaryPattern, [=](TSimpleEvent& e) {
        e.PlanetaryPattern.F1 = 1;
        e.PlanetaryPattern.F2 = body;
        e.PlanetaryPattern.F3 = 1;
        e.PlanetaryPattern.F4 = partners;
        e.PlanetaryPattern.F7 = helio;
    });
}

// Form 1 asks about a house and needs just the Ascendant of houseChart. Form 0 asks about Mars,
// which must then be present in bodyChart as well.
TSimpleEvent Interception(std::uint8_t form, std::uint8_t bodyChart, std::uint8_t houseChart)
{
    return Request(EventKind::Interception, [=](TSimpleEvent& e) {
        e.Interception.IPL4 = form;
        e.Interception.IPL1 = bodyChart;
        e.Interception.IPL2 = SlotMars;
        e.Interception.IPL3 = houseChart;
    });
}

// The third letter names the body, so "ABE" means Mars and "AE" names none and passes. A letter
// whose slot lies beyond 39, as in "ABz", is skipped and passes too, unlike slot 40 in a zodiac
// request, which is refused.
TSimpleEvent Term(std::uint8_t chart, const char* letters)
{
    return Request(EventKind::Term, [=](TSimpleEvent& e) {
        e.Term.MM1 = chart;
        e.Term.MM3.Assign(letters);
    });
}

TEST(RequestIsComputable, RulesOfTheOtherKinds)
{
    // Fills the bar only and leaves the natal chart empty, so rows that read natal bodies fail.
    // Slot 15 is included so that its heliocentric refusal is due to the coordinate, and slot 20
    // is left out to serve as the partner that was not computed.
    auto all = [](Charts& c) { c.Transit({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18}); };
    // Angle and aspect differ in coordinate 8: the angle row passes without any Extra4 values,
    // while the matching aspect is refused.
    RunCases({
        {"angle in phase, natal phase missing", AngleRequest(7, 1, SlotMoon, 0, SlotVenus),
         [](Charts& c) {
             c.Transit({SlotMoon});
             c.Natal({SlotVenus});
         },
         false},
        {"angle in mundo needs no mundo value", AngleRequest(8, 1, SlotSun, 1, SlotVenus), all, true},
        {"void of course needs the Moon", VoidOfCourse(1, MakeByteSet({SlotMars})),
         [](Charts& c) { c.Transit({SlotMars}); }, false},
        {"void of course with the Moon", VoidOfCourse(1, MakeByteSet({SlotMars})),
         [](Charts& c) {
             c.Transit({SlotMars, SlotMoon});
         },
         true},
        {"void of course, natal Moon", VoidOfCourse(0, MakeByteSet({SlotMars})),
         [](Charts& c) { c.Natal({SlotMars}).Transit({SlotMoon}); }, false},
        {"void of course, no chart", VoidOfCourse(2, MakeByteSet({SlotMars})), {}, true},
        {"heliocentric pattern", HelioPattern(SlotSun, MakeByteSet({SlotMars, SlotJupiter})), all, true},
        {"heliocentric pattern with the Moon", HelioPattern(SlotSun, MakeByteSet({SlotMars, SlotMoon})), all,
         false},
        {"heliocentric pattern with slot 15", HelioPattern(SlotSun, MakeByteSet({SlotMars, 15})), all, false},
        {"heliocentric pattern on the Moon", HelioPattern(SlotMoon, MakeByteSet({SlotMars})), all, false},
        {"geocentric pattern with the Moon", HelioPattern(SlotSun, MakeByteSet({SlotMars, SlotMoon}), 0), all,
         true},
        {"pattern partner not computed", HelioPattern(SlotSun, MakeByteSet({SlotMars, 20}), 0), all, false},
        {"house intercepted: only the Ascendant", Interception(1, 1, 0),
         [](Charts& c) { c.Natal({SlotAsc}); }, true},
        {"house intercepted without the Ascendant", Interception(1, 1, 0),
         [](Charts& c) { c.Transit({SlotAsc}); }, false},
        {"body intercepted needs the body", Interception(0, 1, 0), [](Charts& c) { c.Natal({SlotAsc}); },
         false},
        {"term text too short names no body", Term(1, "AE"), {}, true},
        {"term names Mars", Term(1, "ABE"), {}, false},
        {"term names Mars, computed", Term(1, "ABE"), [](Charts& c) { c.Transit({SlotMars}); }, true},
        {"term slot beyond 39 is not tested", Term(1, "ABz"), {}, true},
        {"orbit point of the Sun",
         Request(EventKind::OrbitPoint,
                 [](TSimpleEvent& e) {
                     // The Sun is present on the bar here, so the refusal concerns the body
                     // itself.
                     e.OrbitPoint.O1 = 1;
                     e.OrbitPoint.O2 = SlotSun;
                 }),
         all, false},
        {"towards in phase with the Sun",
         Request(EventKind::TowardsFrom,
                 [](TSimpleEvent& e) {
                     e.TowardsFrom.CT0 = 2;
                     e.TowardsFrom.CT1 = 1;
                     e.TowardsFrom.CT2 = SlotMars;
                     e.TowardsFrom.CT3 = 1;
                     e.TowardsFrom.CT4 = SlotSun;
                 }),
         all, false},
        {"asteroid aspect heliocentric on the Moon",
         Request(EventKind::AsteroidAspect,
                 [](TSimpleEvent& e) {
                     e.AsteroidAspect.ATA4 = 1;
                     e.AsteroidAspect.ATA5 = SlotMoon;
                     e.AsteroidAspect.ATA7 = 1;
                 }),
         all, false},
        {"asteroid aspect, other coordinate",
         Request(EventKind::AsteroidAspect,
                 [](TSimpleEvent& e) {
                     e.AsteroidAspect.ATA4 = 1;
                     e.AsteroidAspect.ATA5 = 30;
                     // With this coordinate the body is not looked up: slot 30 is absent from both
                     // charts and the request still passes.
                     e.AsteroidAspect.ATA7 = 9;
                 }),
         {},
         true},
        {"numeric series needs the planets",
         Request(EventKind::NumericSeries,
                 [](TSimpleEvent& e) {
                     e.NumericSeries.NEV1 = 2;
                     e.NumericSeries.NEV2 = 1;
                 }),
         [](Charts& c) {
             // Slot 9 is the one difference from the passing row below. Slot 1 is absent from
             // both, so the series does not depend on it.
             c.Transit({0, 2, 3, 4, 5, 6, 7, 8});
         },
         false},
        {"numeric series with the planets",
         Request(EventKind::NumericSeries,
                 [](TSimpleEvent& e) {
                     e.NumericSeries.NEV1 = 2;
                     e.NumericSeries.NEV2 = 1;
                 }),
         [](Charts& c) {
             c.Transit({0, 2, 3, 4, 5, 6, 7, 8, 9});
         },
         true},
        {"picture: natal fourth body",
         Request(EventKind::PictureAspect,
                 [](TSimpleEvent& e) {
                     e.PictureAspect.PT1 = SlotSun;
                     e.PictureAspect.PT2 = SlotMars;
                     e.PictureAspect.PT3 = SlotJupiter;
                     e.PictureAspect.PT8 = SlotSaturn;
                     // Selector 0 takes the fourth body from the natal chart, where nothing is
                     // flagged, so having Saturn on the bar does not help.
                     e.PictureAspect.PT9 = 0;
                 }),
         all, false},
        {"house ruler reads RS1A",
         Request(EventKind::HouseRuler,
                 [](TSimpleEvent& e) {
                     // The two selectors disagree on purpose: reading RS1 would look in the empty
                     // natal chart and refuse, while RS1A points to the filled bar.
                     e.HouseRuler.RS1 = 0;
                     e.HouseRuler.RS1A = 1;
                 }),
         all, true},
    });
}

} // namespace
