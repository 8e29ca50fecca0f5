/*
 * Checks the text that EventText builds for an event definition, for kinds 0 to 51, plus the
 * smaller helpers that build ruler conditions, wave terms and bracketed sets. Def makes a
 * definition from a kind number and a callback, Case pairs it with the expected string, and
 * ExpectTexts compares the two. Expected strings are put together from the program's own glyph
 * tables, so a changed glyph does not break them, while fixed words, spaces and punctuation are
 * compared byte for byte. Price, signed-price and chart-kind names come from replaceable global
 * sources, which the tests that set them must clear again.
 */
#include "core/glyphs/glyph_tables.hpp"
#include "core/lists/byte_set.hpp"
#include "core/stockindex/stock_index.hpp"
#include "events/definition/event_text.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

// Returns a copy as std::string so that expected texts can be joined with + even when two glyphs
// stand side by side. The index is cast without a range check: a negative slot would become a huge
// index, so callers must pass a number that exists in the table.
std::string B(int slot)
{
    return BodyGlyphs[static_cast<std::size_t>(slot)];
}
// Sign numbers index the table directly, with no shift: the cases use S(1) and S(12), not 0 to 11.
std::string S(int sign)
{
    return SignGlyphs[static_cast<std::size_t>(sign)];
}
// House numbers also index directly, so house 10 is H(10).
std::string H(int house)
{
    return HouseGlyphs[static_cast<std::size_t>(house)];
}
// Takes the same aspect numbers that the definitions hold in their sets, so MakeByteSet({1}) is
// matched by Asp(1).
std::string Asp(int kind)
{
    return AspectGlyphs[static_cast<std::size_t>(kind)];
}

// Kept as a string of its own because a hex escape in C++ takes in every hex digit that follows
// it. Writing the 30 of a minutes value straight after the escape in one literal would change the
// character, whereas Deg + "30'" cannot.
const std::string Deg = "\xB0";
// The ending many cases expect when _CM is 1. Kind 9 also prints it with _CM left alone, when no
// orb is given.
const std::string Instant = "\xF7!";

// Sets the kind first and then lets the callback fill in the parameter block for that kind. Fields
// the callback leaves out keep what TEventDef's default constructor gives them, and many expected
// texts depend on those defaults. The callback runs before Def returns, so lambdas that capture
// locals by reference are valid here.
TEventDef Def(std::uint8_t kind, const std::function<void(TEventDef&)>& fill)
{
    TEventDef d;
    d._T = kind;
    fill(d);
    return d;
}

// An aggregate filled by position, so the order name, def, text must match the braces in the
// tables below. By convention the name starts with the kind number given to Def.
struct Case
{
    const char* name;
    TEventDef def;
    std::string text;
};

// Uses EXPECT_EQ, which does not stop the test, so one failing case still lets the rest run, and
// the case name tells them apart in the output. Orbs are switched on with the label MAXORB. Kinds
// whose expected text says ORB instead, such as 9 and 46, therefore do not take their label from
// this argument.
void ExpectTexts(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(EventText(c.def, true, "MAXORB"), c.text) << c.name;
}

// Puts the price and chart-kind name sources back after a test that sets them.
struct NameSourcesGuard
{
    // Runs on every way out of the test, including an early return or an exception. It clears the
    // three sources to null instead of restoring earlier ones. Without it the names set in one
    // test would still be in place for tests that run later in the same process.
    ~NameSourcesGuard()
    {
        SetValueKindNamesSource(nullptr);
        SetSignedValueKindsSource(nullptr);
        SetChartKindNamesSource(nullptr);
    }
};

// Kinds 0 to 3. Several cases differ from a neighbour in just one or two fields, so that the
// change in the text can be traced to them. The double spaces and odd spellings in the expected
// strings are part of the comparison and must match the program's output exactly.
TEST(EventText, ZodiacMotionAspectAndMidpoint)
{
    ExpectTexts({
        {"0 general form",
         Def(0,
             [](TEventDef& d) {
                 // P1 {0, 1} prints as the two body glyphs in brackets and P3 {12} as sign 12. The
                 // next case keeps these three values and changes only _CM.
                 d.ZodiacPosition.P1 = MakeByteSet({0, 1});
                 d.ZodiacPosition.P3 = MakeByteSet({12});
                 d.ZodiacPosition.P4 = 8;
             }),
         " NAT  (" + B(0) + B(1) + ")\xF6(" + S(12) + ")  IN MUNDO"},
        {"0 rising",
         Def(0,
             [](TEventDef& d) {
                 // With _CM at 1 the same place set is read as angles: 12 becomes RISE, and the
                 // NAT prefix, the brackets and IN MUNDO all go.
                 d._CM = 1;
                 d.ZodiacPosition.P1 = MakeByteSet({0, 1});
                 d.ZodiacPosition.P3 = MakeByteSet({12});
                 d.ZodiacPosition.P4 = 8;
             }),
         B(0) + B(1) + " RISE"},
        {"0 all four angles",
         Def(0,
             [](TEventDef& d) {
                 d._CM = 1;
                 d.ZodiacPosition.P1 = MakeByteSet({4});
                 // The words come in a fixed order and not in the order of the set: 12 is the
                 // highest member, yet RISE, which the case above ties to 12, is printed first.
                 d.ZodiacPosition.P3 = MakeByteSet({3, 6, 9, 12});
                 d.ZodiacPosition.P4 = 8;
             }),
         B(4) + " RISE,SET,CULM,ANITCULM"},
        {"0 sign or transit house",
         Def(0,
             [](TEventDef& d) {
                 d.ZodiacPosition.P0 = 1;
                 d.ZodiacPosition.P1 = MakeByteSet({2});
                 // With P2 filled as well as P3, the signs and the houses are joined by OR.
                 d.ZodiacPosition.P2 = MakeByteSet({10});
                 d.ZodiacPosition.P3 = MakeByteSet({1});
                 d.ZodiacPosition.P5 = 1;
                 d.ZodiacPosition.P6 = 1;
             }),
         " (" + B(2) + ")\xF6(" + S(1) + ") OR (" + H(10) + " )" + " FIRST"},
        {"0 without a place",
         Def(0,
             [](TEventDef& d) {
                 // Bodies are given but neither signs nor houses, so the result is empty. The lag
                 // of 3 is not printed either: an incomplete definition of this kind gives no text
                 // at all, unlike kind 28, where a lag stands alone.
                 d._Lag = 3;
                 d.ZodiacPosition.P1 = MakeByteSet({0});
             }),
         ""},
        {"1 two speed classes",
         Def(1,
             [](TEventDef& d) {
                 d.Motion.V0 = 1;
                 d.Motion.V1 = MakeByteSet({0});
                 // Members 0 and 2 print as STATIONARY and FAST. V3 and V4 hold both of their
                 // members, which restricts nothing, and add no words.
                 d.Motion.V2 = MakeSmallSet({0, 2});
                 d.Motion.V3 = MakeSmallSet({0, 1});
                 d.Motion.V4 = MakeSmallSet({0, 1});
             }),
         " (" + B(0) + ") (STATIONARY,FAST)"},
        {"1 instant shows both directions",
         Def(1,
             [](TEventDef& d) {
                 d._CM = 1;
                 d.Motion.V1 = MakeByteSet({4});
                 // All three speed classes are present, so none is named. V3 still holds both
                 // members, but with _CM at 1 both direction marks are printed, where the case
                 // above printed none. V4 holds only member 0 and so shows up as (D).
                 d.Motion.V2 = MakeSmallSet({0, 1, 2});
                 d.Motion.V3 = MakeSmallSet({0, 1});
                 d.Motion.V4 = MakeSmallSet({0});
                 d.Motion.V5 = 2;
             }),
         " NAT  (" + B(4) + ") \xF7(\xF4\xF5)(D)  HELIO"},
        {"2 second group empty",
         Def(2,
             [](TEventDef& d) {
                 // A4 is left empty. As with kind 0, a missing part empties the whole text,
                 // including the lag of 5.
                 d._Lag = 5;
                 d.Aspect.A1 = MakeByteSet({0});
                 d.Aspect.A2 = MakeByteSet({1});
             }),
         ""},
        {"2 every piece",
         Def(2,
             [](TEventDef& d) {
                 // Fills nearly every optional field at once to pin the order of the pieces. A5
                 // {0} prints APPLY, A6 = 5 prints 05 and the degree mark, and A9 = 2 prints H2.
                 // The sign condition in A11 goes in brackets right after the first group and
                 // before the aspects.
                 TAspectParams& a = d.Aspect;
                 a.A1 = MakeByteSet({0});
                 a.A11.Signs.set(1);
                 a.A2 = MakeByteSet({1, 4});
                 a.A3 = 1;
                 a.A4 = MakeByteSet({1, 2});
                 a.A5 = MakeSmallSet({0});
                 a.A6 = 5;
                 a.V7 = 2;
                 a.A8 = 1;
                 a.A9 = 2;
                 a.A55 = 1;
                 a.A57 = 3;
             }),
         " NAT " + B(0) + " (IN " + S(1) + " )  (" + Asp(1) + Asp(4) + ") (" + B(1) + B(2) +
             ") APPLY  HELIO  MAXORB 05" + Deg + " FRONT H2 HORARY (NOT THE SAME PLANET)"},
        {"2 instant",
         Def(2,
             [](TEventDef& d) {
                 // The short form. Sets with one member lose their brackets, A5 with both members
                 // prints no APPLY, and A9 = 1 prints no H number, because a factor of 1 changes
                 // nothing.
                 d._CM = 1;
                 d.Aspect.A0 = 1;
                 d.Aspect.A1 = MakeByteSet({0});
                 d.Aspect.A2 = MakeByteSet({1});
                 d.Aspect.A3 = 1;
                 d.Aspect.A4 = MakeByteSet({1});
                 d.Aspect.A5 = MakeSmallSet({0, 1});
                 d.Aspect.A9 = 1;
             }),
         B(0) + " " + Asp(1) + " " + B(1) + Instant},
        {"3 midpoint",
         Def(3,
             [](TEventDef& d) {
                 // Neither the 1.5 in M6 nor the 5 in M7 appears in the expected text while _CM is
                 // 1; the instant mark closes it instead.
                 d._CM = 1;
                 d.Midpoint.M1 = MakeByteSet({0});
                 d.Midpoint.M2 = MakeByteSet({1});
                 d.Midpoint.M3 = MakeByteSet({1});
                 d.Midpoint.M4 = 1;
                 d.Midpoint.M5 = MakeByteSet({4});
                 d.Midpoint.M6 = 1.5;
                 d.Midpoint.M7 = 5;
                 d.Midpoint.M8 = 1;
             }),
         " NAT (" + B(0) + " / " + B(1) + ") " + Asp(1) + " (" + B(4) + ") DECLIN " + Instant},
    });
}

// Kinds 4 to 10. Mostly about how numbers are written: degrees with or without minutes, positions
// turned into a sign plus degrees, and orbs.
TEST(EventText, RangesPhasesAnglesAndPoints)
{
    ExpectTexts({
        {"4 range in signs",
         Def(4,
             [](TEventDef& d) {
                 d.PositionRange.C0 = 1;
                 d.PositionRange.C1 = MakeByteSet({3});
                 // Signs 1, 5 and 9 together are replaced by the group name FIRE SIGNS. The upper
                 // bound 20.5 prints as 20 degrees 30 minutes (0.5 * 60 = 30), while the whole
                 // number 10 prints without any minutes.
                 d.PositionRange.C2 = MakeByteSet({1, 5, 9});
                 d.PositionRange.C4 = 10;
                 d.PositionRange.C5 = 20.5;
             }),
         "(" + B(3) + ") \xF6 ( 10" + Deg + "..20" + Deg + "30') FIRE SIGNS "},
        {"5 lower speed",
         Def(5,
             [](TEventDef& d) {
                 d.SpeedRange.V2 = MakeByteSet({5});
                 // Speeds are written down to seconds even when these are zero: 1.25 gives 01,
                 // then 0.25 * 60 = 15 minutes, then 00.
                 d.SpeedRange.V5 = 1.25;
             }),
         " NAT (" + B(5) + ") SPEED LOWER 01" + Deg + "15'00\" RETROGRADE"},
        {"5 instant",
         Def(5,
             [](TEventDef& d) {
                 d._CM = 1;
                 d.SpeedRange.V1 = 1;
                 d.SpeedRange.V2 = MakeByteSet({5});
                 d.SpeedRange.V3 = 1;
                 // 0.5 gives 00 degrees 30 minutes 00 seconds. Here the value sits in V4, where
                 // the case above used V5.
                 d.SpeedRange.V4 = 0.5;
                 d.SpeedRange.V6 = 1;
             }),
         "(" + B(5) + ") SPEED \xF7 00" + Deg + "30'00\"  R ASC DIRECT"},
        {"6 speed difference",
         Def(6,
             [](TEventDef& d) {
                 // D2 is a single body number and D3 a set, yet both print in the same bracketed
                 // form.
                 d.SpeedDifference.D2 = 1;
                 d.SpeedDifference.D3 = MakeByteSet({0});
                 d.SpeedDifference.D5 = 10;
                 d.SpeedDifference.D6 = 12;
             }),
         " NAT   V (" + B(1) + ") - V (" + B(0) + ") 10" + Deg + "..12" + Deg + "\xC8"},
        {"7 waxing Moon",
         Def(7,
             [](TEventDef& d) {
                 // Phases 1 to 4 together print as one phrase for waxing light instead of four
                 // names. F3 holds all three thirds, so no third is mentioned. Body 1 appears as
                 // the word MOON and not as its glyph.
                 d.PlanetaryPhase.F0 = 1;
                 d.PlanetaryPhase.F1 = 1;
                 d.PlanetaryPhase.F2 = MakeByteSet({1, 2, 3, 4});
                 d.PlanetaryPhase.F3 = MakeByteSet({1, 2, 3});
             }),
         "  MOON INCREASING LIGHT (WAXING)"},
        {"7 Moon phase names",
         Def(7,
             [](TEventDef& d) {
                 d.PlanetaryPhase.F0 = 1;
                 d.PlanetaryPhase.F1 = 1;
                 // Only some phases are chosen, so they are named one by one: 1 is NEW MOON and 6
                 // is WANNING GIBBOUS MOON.
                 d.PlanetaryPhase.F2 = MakeByteSet({1, 6});
                 d.PlanetaryPhase.F3 = MakeByteSet({1, 2, 3});
             }),
         "  NEW MOON WANNING GIBBOUS MOON"},
        {"7 Venus waxing",
         Def(7,
             [](TEventDef& d) {
                 // The waxing phrase also works for body 3, now with its glyph. F3 is left unset
                 // here, and that too prints no thirds.
                 d.PlanetaryPhase.F0 = 3;
                 d.PlanetaryPhase.F1 = 1;
                 d.PlanetaryPhase.F2 = MakeByteSet({1, 2, 3, 4});
             }),
         "  " + B(3) + " INCREASING LIGHT (WAXING)"},
        {"7 Mars phases and thirds",
         Def(7,
             [](TEventDef& d) {
                 // For body 4 the phases 2 and 6 print as bare numbers, not names. F3 {1, 3}
                 // leaves out the middle third, so the chosen thirds are listed.
                 d.PlanetaryPhase.F0 = 4;
                 d.PlanetaryPhase.F2 = MakeByteSet({2, 6});
                 d.PlanetaryPhase.F3 = MakeByteSet({1, 3});
             }),
         " NAT   2 6 " + B(4) + " PHASE  (1ST THIRD,3RD THIRD)"},
        {"8 one group",
         Def(8,
             [](TEventDef& d) {
                 d.Angle.AN2 = MakeByteSet({0});
                 d.Angle.AN4 = MakeByteSet({0});
                 // A position on the full circle is split into sign and degrees: 45.5 is one whole
                 // sign of 30 plus 15.5, so it prints as 15 degrees 30 minutes in sign 2.
                 d.Angle.AN5 = 45.5;
                 d.Angle.AN6 = 2;
                 d.Angle.AN8 = MakeSmallSet({1});
             }),
         " NAT  " + B(0) + " 15" + Deg + "30' " + S(2) + "  MAXORB 02" + Deg + "\xF5"},
        {"8 between groups",
         Def(8,
             [](TEventDef& d) {
                 d._CM = 1;
                 // AN1 = 1 turns the value into an angle between two groups, so 90 stays 90 and is
                 // not split into a sign. The AN4 group is printed before the AN2 group.
                 d.Angle.AN1 = 1;
                 d.Angle.AN2 = MakeByteSet({1});
                 d.Angle.AN4 = MakeByteSet({0});
                 d.Angle.AN5 = 90;
                 d.Angle.AN7 = 5;
             }),
         " NAT (" + B(0) + ") -90" + Deg + "- (" + B(1) + ") DECLIN " + Instant},
        {"8 an empty group",
         Def(8,
             [](TEventDef& d) {
                 // With AN1 = 1 both groups are needed; AN2 is empty, so nothing is printed.
                 d.Angle.AN1 = 1;
                 d.Angle.AN4 = MakeByteSet({0});
             }),
         ""},
        {"9 aphelion",
         Def(9,
             [](TEventDef& d) {
                 // O4, which gives the orb in the next case, is left unset. The text then ends
                 // with the instant mark although _CM was never set.
                 d.OrbitPoint.O1 = 1;
                 d.OrbitPoint.O2 = MakeByteSet({0});
                 d.OrbitPoint.O3 = MakeByteSet({1});
             }),
         "(" + B(0) + ")   APHELION" + Instant},
        {"9 two points with an orb",
         Def(9,
             [](TEventDef& d) {
                 d.OrbitPoint.O1 = 1;
                 d.OrbitPoint.O2 = MakeByteSet({0});
                 // Two points are listed one after the other, and O4 = 3 prints an orb in place of
                 // the instant mark.
                 d.OrbitPoint.O3 = MakeByteSet({0, 5});
                 d.OrbitPoint.O4 = 3;
             }),
         "(" + B(0) + ")  PERIHELION APOGEE  ORB 03" + Deg},
        {"10 patterns",
         Def(10,
             [](TEventDef& d) {
                 d.PlanetaryPattern.F2 = MakeByteSet({0, 1});
                 // The condition on the bodies is added in brackets. The " D" inside is the same
                 // text that RulerConditionText gives for MotionRule 1.
                 d.PlanetaryPattern.F2A.MotionRule = 1;
                 d.PlanetaryPattern.F3 = 1;
                 d.PlanetaryPattern.F4 = MakeByteSet({5});
                 d.PlanetaryPattern.F5 = MakeByteSet({1, 4});
                 d.PlanetaryPattern.F7 = 1;
             }),
         " NAT  " + B(0) + B(1) + " ( D)   GRAND TRINE KITE  " + B(5) + " HELIO"},
    });
}

// Kinds 11 to 16. The calendar cases change DAY1, which selects the one of the other DAY fields
// that is printed.
TEST(EventText, RelationsCalendarAndPictures)
{
    ExpectTexts({
        {"11 oriental",
         Def(11,
             [](TEventDef& d) {
                 d.FrontBack.LR1 = 1;
                 d.FrontBack.LR2 = MakeByteSet({2});
                 d.FrontBack.LR3 = 1;
                 // LR5 = 1 gives ORIENTAL and no second body is printed. In the next case, without
                 // LR5, the wording is FRONT and body 1 from LR4 follows it.
                 d.FrontBack.LR5 = 1;
             }),
         " (" + B(2) + ") ORIENTAL"},
        {"11 front",
         Def(11,
             [](TEventDef& d) {
                 d.FrontBack.LR2 = MakeByteSet({2});
                 d.FrontBack.LR3 = 1;
                 d.FrontBack.LR4 = 1;
             }),
         " NAT  (" + B(2) + ") FRONT  " + B(1)},
        {"12 apply and separate",
         Def(12,
             [](TEventDef& d) {
                 // Body 0 is never set here; it comes from a field left at its default. The next
                 // case uses the same three bodies with BT3 = 1 and puts them in the BETWEEN form.
                 d.Between.BT2 = MakeByteSet({2});
                 d.Between.BT5 = 1;
                 d.Between.BT7 = 3;
             }),
         B(0) + "  APPLY " + B(2) + " SEPARATE " + B(1)},
        {"12 between",
         Def(12,
             [](TEventDef& d) {
                 d.Between.BT2 = MakeByteSet({2});
                 d.Between.BT3 = 1;
                 d.Between.BT5 = 1;
             }),
         " NAT  (" + B(2) + ") BETWEEN  " + B(0) + "," + B(1)},
        {"13 towards a target",
         Def(13,
             [](TEventDef& d) {
                 d.TowardsFrom.CT0 = 2;
                 d.TowardsFrom.CT1 = 1;
                 d.TowardsFrom.CT2 = MakeByteSet({0});
                 d.TowardsFrom.CT4 = 1;
                 // Here 120 is an angle to reach and prints as TO 120 degrees.
                 d.TowardsFrom.CT6 = 120;
                 d.TowardsFrom.CT7 = 1;
             }),
         " (" + B(0) + ") \xC8  NAT  " + B(1) + " TO 120" + Deg + " PHASE"},
        {"13 waxing with an orb",
         Def(13,
             [](TEventDef& d) {
                 d.TowardsFrom.CT1 = 1;
                 d.TowardsFrom.CT2 = MakeByteSet({0});
                 d.TowardsFrom.CT4 = 1;
                 d.TowardsFrom.CT5 = 1;
                 // With CT5 at 1 and a value of -3, the same field prints as an orb, and its sign
                 // is dropped: ORB 03. CT7 = 2 adds H:2, while the 1 in the case above added no H
                 // number.
                 d.TowardsFrom.CT6 = -3;
                 d.TowardsFrom.CT7 = 2;
             }),
         " (" + B(0) + ") WAXING  NAT  " + B(1) + " ORB 03" + Deg + " H:2"},
        {"14 weekdays",
         Def(14,
             [](TEventDef& d) {
                 d.Calendar.DAY1 = 0;
                 // Weekdays are shown by body glyphs. Day 1 gives body 1, and day 7 wraps round to
                 // body 0, which is why B(0) comes last.
                 d.Calendar.DAY2 = MakeByteSet({1, 7});
             }),
         "DAY OF WEEK: " + B(1) + B(0)},
        {"14 days of month",
         Def(14,
             [](TEventDef& d) {
                 d.Calendar.DAY1 = 1;
                 // The two spaces after a number follow the last one too, so the expected text
                 // ends in spaces.
                 d.Calendar.DAY3 = MakeByteSet({3, 15});
             }),
         "DAY OF MONTH: 3  15  "},
        {"14 months",
         Def(14,
             [](TEventDef& d) {
                 d._CM = 1;
                 d.Calendar.DAY1 = 2;
                 d.Calendar.DAY4 = MakeByteSet({1, 12});
             }),
         "MONTH OF YEAR: JAN DEC " + Instant},
        {"14 time window",
         Def(14,
             [](TEventDef& d) {
                 d.Calendar.DAY1 = 3;
                 // DAY5 and DAY6 count minutes from midnight. 605 is 10 * 60 + 5 and prints as
                 // 10:5, without a leading zero; 630 is 10 * 60 + 30 and prints as 10:30.
                 d.Calendar.DAY5 = 605;
                 d.Calendar.DAY6 = 630;
             }),
         "HOUR OF DAY: 10:5  10:30"},
        {"14 one minute",
         Def(14,
             [](TEventDef& d) {
                 d.Calendar.DAY1 = 3;
                 // When both ends are the same minute there is no window, and the plain minute
                 // count 605 is printed instead of a clock time.
                 d.Calendar.DAY5 = 605;
                 d.Calendar.DAY6 = 605;
             }),
         "HOUR OF DAY: 605"},
        {"14 digits",
         Def(14,
             [](TEventDef& d) {
                 d.Calendar.DAY1 = 4;
                 d.Calendar.DAY7 = MakeByteSet({0, 9});
             }),
         "DECIMAL PATTERN 0  9  "},
        {"14 leap year", Def(14, [](TEventDef& d) { d.Calendar.DAY1 = 5; }), "LEAP YEAR"},
        {"15 lag", Def(15, [](TEventDef& d) { d._Lag = -2; }), " NAT  VOID OF COURSE MOON  LAG:-2"},
        {"16 picture",
         Def(16,
             [](TEventDef& d) {
                 // PT4, PT5, PT6 and PT65 are codes for how the four bodies join the sum. Traced:
                 // code 0 gives +B(0), the first body being left at its default; code 1 gives
                 // -B(1) from PT2; code 2 leaves out body 4 in PT3; code 3 gives +1/2 B(5) from
                 // PT35.
                 TPictureAspectParams& p = d.PictureAspect;
                 p.PT2 = 1, p.PT3 = 4, p.PT35 = 5;
                 p.PT4 = 0, p.PT5 = 1, p.PT6 = 2, p.PT65 = 3;
                 p.PT7 = MakeByteSet({1});
                 p.PT8 = MakeByteSet({6});
                 p.PT9 = 1;
                 p.PT11 = 1;
             }),
         "+" + B(0) + "-" + B(1) + "+1/2" + B(5) + "  " + Asp(1) + " " + B(6) + " "},
        {"16 constant, harmonic and coordinate",
         Def(16,
             [](TEventDef& d) {
                 d._CM = 1;
                 TPictureAspectParams& p = d.PictureAspect;
                 p.PT2 = 1;
                 p.PT4 = 0, p.PT5 = 1, p.PT6 = 2, p.PT65 = 2;
                 // A constant is added to the sum as +30 degrees. PT6 and PT65 are both 2, so the
                 // sum holds only two bodies. PT11 = 2 prints 2H, where the 1 in the case above
                 // printed nothing.
                 p.PT100 = 30;
                 p.PT7 = MakeByteSet({1});
                 p.PT8 = MakeByteSet({6});
                 p.PT11 = 2;
                 p.PT12 = 2;
             }),
         "+" + B(0) + "-" + B(1) + " +30" + Deg + "   " + Asp(1) + " " + B(6) + " " + Instant + " 2H HELIO "},
    });
}

// Kinds 17 to 29 and 38. The two conditions made first are reused in kinds 25 and 27, to show that
// RulerConditionText's output is built into longer texts. Kind 38 gives no text, and kind 28 gives
// only its lag.
TEST(EventText, ReceptionsRulersAndDistances)
{
    // Prints as house 1 followed by TRS, because HouseChart is 1.
    TRulerCondition transitHouse;
    transitHouse.Houses.set(1);
    transitHouse.HouseChart = 1;
    TRulerCondition retrograde;
    retrograde.MotionRule = 2;
    ExpectTexts({
        {"17 transit",
         Def(17,
             [](TEventDef& d) {
                 d.FirstRisingBefore.FPB1 = 1;
                 d.FirstRisingBefore.FPB3 = 2;
             }),
         " " + B(2) + " FIRST RISING BEFORE  " + B(0)},
        {"18 body",
         Def(18,
             [](TEventDef& d) {
                 d.Interception.IPL1 = 1;
                 d.Interception.IPL2 = 3;
             }),
         " " + B(3) + " INTERCEPTED"},
        {"18 houses",
         Def(18,
             [](TEventDef& d) {
                 d.Interception.IPL4 = 1;
                 d.Interception.IPL3 = 1;
                 d.Interception.IPL5 = MakeByteSet({2, 8});
             }),
         "  HOUSE  " + H(2) + H(8) + " INTERCEPTED"},
        {"19 reception", Def(19, [](TEventDef& d) { d.ZodiacReception.ZR3 = 1; }),
         B(0) + " ZOD RECEPTION " + B(1)},
        {"20 house reception",
         Def(20,
             [](TEventDef& d) {
                 d.HouseReception.HR1 = 1;
                 d.HouseReception.HR2 = 1;
                 d.HouseReception.HR3 = 7;
             }),
         " " + H(1) + " RECEPTION  " + H(7)},
        {"21 dignity of the ruler",
         Def(21,
             [](TEventDef& d) {
                 d.HouseRuler.RS2 = 10;
                 // RS3 picks the form of the sentence: 4 asks for a dignity here, while 3 in the
                 // next case asks for an aspect to the ruler of the house in RS7.
                 d.HouseRuler.RS3 = 4;
                 d.HouseRuler.RS10 = 1;
                 d.HouseRuler.RS1A = 1;
             }),
         " RULE OF " + H(10) + "  ZOD POSITION  IN EXALTATION (USE  HOUSE)"},
        {"21 aspect to another ruler",
         Def(21,
             [](TEventDef& d) {
                 d.HouseRuler.RS2 = 10;
                 d.HouseRuler.RS3 = 3;
                 d.HouseRuler.RS7 = 4;
                 d.HouseRuler.RS8 = MakeByteSet({1});
             }),
         " RULE OF " + H(10) + "  " + Asp(1) + " RULE OF " + H(4)},
        {"22", Def(22, [](TEventDef&) {}), "TERM"},
        {"23 stellium",
         Def(23,
             [](TEventDef& d) {
                 d.Stellium.IS3 = MakeByteSet({0, 1, 2});
                 d.Stellium.IS5 = 10;
                 d.Stellium.IS4 = 3;
                 d.Stellium.IS7 = 1;
                 d.Stellium.IS2 = 2;
                 // The centre is written like the position in kind 8: 45 is 15 degrees in sign 2.
                 d.Stellium.IS6 = 45;
             }),
         "STELLIUM  NAT  " + B(0) + B(1) + B(2) + " ARC 10" + Deg + " N 3 HELIO H2 CENTER 15" + Deg + " " +
             S(2)},
        {"23 any centre",
         Def(23,
             [](TEventDef& d) {
                 d.Stellium.IS1 = 1;
                 d.Stellium.IS3 = MakeByteSet({0});
                 d.Stellium.IS5 = 10;
                 d.Stellium.IS4 = 2;
                 d.Stellium.IS2 = 1;
                 // A value far beyond any position on the circle means any centre, so the CENTER
                 // part is left out. IS2 = 1 likewise prints no H number.
                 d.Stellium.IS6 = 1e10;
             }),
         "STELLIUM  " + B(0) + " ARC 10" + Deg + " N 2"},
        {"24 dignity",
         Def(24,
             [](TEventDef& d) {
                 d.Dignity.PD1 = 1;
                 d.Dignity.PD2 = 1;
                 // The number 3 selects FALL. With PD2 at 1 the position is a house one; left
                 // unset, as in a later test, it reads ZOD POSITION.
                 d.Dignity.PD3 = 3;
                 d.Dignity.PD4 = MakeByteSet({4});
             }),
         " " + B(4) + " HOUSE POSITION IN FALL"},
        {"25 last aspect",
         Def(25,
             [&](TEventDef& d) {
                 d.MoonFirstLastAspect.MA2 = 1;
                 d.MoonFirstLastAspect.MA5 = MakeByteSet({1});
                 d.MoonFirstLastAspect.MA3 = MakeByteSet({0});
                 d.MoonFirstLastAspect.MA4 = transitHouse;
             }),
         " NAT  MOON MAKES LAST ASPECT " + Asp(1) + " TO " + B(0) + " IN " + H(1) + "TRS "},
        {"26 asteroids",
         Def(26,
             [](TEventDef& d) {
                 TAsteroidAspectParams& p = d.AsteroidAspect;
                 p.ATA1 = 1, p.ATA4 = 1;
                 // The list is filled with gaps, out of order and with 5 twice. The text sorts it,
                 // skips the unused slots, drops the duplicate and joins neighbours into a range,
                 // so 12, 5, 7, 6, 5 becomes 5..7,12.
                 p.ATA2[0] = 12, p.ATA2[3] = 5, p.ATA2[7] = 7, p.ATA2[9] = 6, p.ATA2[10] = 5;
                 p.ATA3 = MakeByteSet({1});
                 p.ATA5 = MakeByteSet({0});
                 p.ATA6 = 2;
                 p.ATA7 = 1;
             }),
         " " + B(0) + " " + Asp(1) + "  ASTEROIDS(5..7,12)  MAXORB 02" + Deg + " HELIO"},
        {"27 house distance",
         Def(27,
             [&](TEventDef& d) {
                 d.Distance.ZA2 = MakeByteSet({0});
                 d.Distance.ZA4 = 1;
                 d.Distance.ZA5 = MakeByteSet({1});
                 // The condition belongs to the second body and prints in brackets right behind
                 // it.
                 d.Distance.ZA6 = retrograde;
                 d.Distance.ZA7 = 1;
                 d.Distance.ZA9 = MakeByteSet({0, 3});
             }),
         " NAT  " + B(0) + "  HOUSE DISTANCE   " + B(1) + " ( #)  IS 0,3   HOUSES"},
        {"28 lag alone", Def(28, [](TEventDef& d) { d._Lag = 4; }), "  LAG:4"},
        {"38 nothing", Def(38, [](TEventDef&) {}), ""},
        {"29 between ages",
         Def(29,
             [](TEventDef& d) {
                 d.TransitDataAge.TST1 = 2;
                 // Ages are printed with two decimals, so 1.5 becomes 1.50 and 10 becomes 10.00.
                 d.TransitDataAge.TST2 = 1.5;
                 d.TransitDataAge.TST3 = 10;
             }),
         "TRANSIT DATA BETWEEN 1.50 Y AND 10.00 Y"},
    });
}

// Kinds 30 and 31, where a subtype or function number chooses the wording. The two lambdas keep
// the table short by setting that number before the case fills in its own fields.
TEST(EventText, NumericSeriesAndAngleSeries)
{
    auto numeric = [](std::uint8_t subtype, const std::function<void(TNumericSeriesParams&)>& fill) {
        return Def(30, [&](TEventDef& d) {
            d.NumericSeries.NEV1 = subtype;
            fill(d.NumericSeries);
        });
    };
    // Sets NUMANGL7 to 1 before calling fill, so a case can still replace it. At 1 no harmonic is
    // printed; the sine case sets 2 and gets 2H.
    auto angles = [](std::uint8_t function, const std::function<void(TAngleSeriesParams&)>& fill) {
        return Def(31, [&](TEventDef& d) {
            d.AngleSeries.NUMANGL6 = function;
            d.AngleSeries.NUMANGL7 = 1;
            fill(d.AngleSeries);
        });
    };
    // Built with Def directly because the lag belongs to the event and not to the numeric
    // parameters that the lambda above hands out. Subtype 22 adds no words of its own, so the lag
    // is the whole text.
    const TEventDef subtype22 = Def(30, [](TEventDef& d) {
        d._Lag = 3;
        d.NumericSeries.NEV1 = 22;
    });
    // Shared by functions 1, 4 and 14, which wrap the same inner text differently: SIN( ... ), a
    // MIN ending without brackets, and brackets plus the OUT OF BOUND ending. Body 0 comes from a
    // field left at its default.
    const std::string difference = "DIFFERENCE BETWEEN " + B(0) + " AND " + B(1) + " TRANS DISTANCE TO EARTH";
    ExpectTexts({
        {"30 constant", numeric(0, [](auto&) {}), "CONST"},
        {"30 radius", numeric(1, [](auto&) {}), " NAT  CM: RADIUS"},
        {"30 bar wave",
         numeric(4,
                 [](auto& p) {
                     // The sign of the period chooses the unit. A negative one counts bars and
                     // prints its absolute value with four decimals, padded to nine characters;
                     // the positive 30 in the next case counts days and prints as 30 D.
                     p.NEV3 = -12.5;
                     p.NEV4 = 30;
                 }),
         "WAVE(  12.5000*BARS+30" + Deg + ")"},
        {"30 day wave",
         numeric(4,
                 [](auto& p) {
                     p.NEV3 = 30;
                     p.NEV4 = 0;
                 }),
         "WAVE(30 D*T+0" + Deg + ")"},
        {"30 triangle wave",
         numeric(25,
                 [](auto& p) {
                     p.NEV3 = -2;
                     // A phase of zero is still written, as +0 degrees.
                     p.NEV4 = 0;
                     p.NEV9 = 2;
                 }),
         "TRIANGLE WAVE(   2.0000*BARS+0" + Deg + ")  CURV  2.00"},
        {"30 sine of a pair",
         numeric(5,
                 [](auto& p) {
                     // The other body keeps its default 0, so the pair reads B(0)-B(1).
                     p.NEV7 = 1;
                     p.NEV4 = 10;
                 }),
         "SIN(" + B(0) + "-" + B(1) + "+10" + Deg + ")"},
        {"30 geocentric tide", numeric(8, [](auto& p) { p.NEV8 = 1; }), "TIDAL FORCE(GEOCENTRIC) OF " + B(1)},
        {"30 heliocentric Earth", numeric(12, [](auto&) {}), "GRAVITATION FORCE (HELIOCENTRIC) OF EARTH"},
        {"30 horizontal tide", numeric(20, [](auto& p) { p.NEV8 = 1; }),
         "TIDAL FORCE HORIZONTAL(GEOCENTRIC) OF " + B(1)},
        {"30 subtype 22", subtype22, "  LAG:3"},
        {"31 parallax",
         angles(23,
                [](auto& p) {
                    // The 7 and the 9 are there to show that they are ignored: only body 4 from
                    // NUMANGL3 reaches the text.
                    p.NUMANGL3 = 4;
                    p.NUMANGL1 = 7;
                    p.NUMANGL5 = 9;
                }),
         "PARALLAX " + B(4)},
        {"31 one natal body",
         angles(0,
                [](auto& p) {
                    // NUMANGL2 and NUMANGL3 name the same body, so one body is printed and not a
                    // difference between two.
                    p.NUMANGL2 = 2;
                    p.NUMANGL3 = 2;
                    p.NUMANGL4 = 5;
                }),
         "NAT " + B(2) + " DEC "},
        {"31 sine of a distance",
         angles(1,
                [](auto& p) {
                    p.NUMANGL1 = 1;
                    p.NUMANGL2 = 1;
                    p.NUMANGL4 = 11;
                    p.NUMANGL7 = 2;
                    // The constant brings its own sign: -15 prints as -15 degrees with no plus in
                    // front.
                    p.NUMANGL9 = -15;
                }),
         "SIN( " + difference + "  2H-15" + Deg + " )"},
        {"31 minimum",
         angles(4,
                [](auto& p) {
                    p.NUMANGL1 = 1;
                    p.NUMANGL2 = 1;
                    p.NUMANGL4 = 11;
                }),
         difference + "\xF7MIN"},
        {"31 out of bound",
         angles(14,
                [](auto& p) {
                    p.NUMANGL1 = 1;
                    p.NUMANGL2 = 1;
                    p.NUMANGL4 = 11;
                }),
         "( " + difference + " )\xF7OUT OF BOUND AND MAX NORTH"},
        {"31 separation",
         angles(17,
                [](auto& p) {
                    p.NUMANGL1 = 1;
                    p.NUMANGL2 = 1;
                    p.NUMANGL3 = 1;
                    p.NUMANGL5 = 1;
                }),
         "(" + B(1) + "  GEO SPEED ) ANGLE SEPARATION (-180..+180)"},
    });
}

// Kinds 32 to 37 and 39 to 51. The name sources return mixed-case names while the expected texts
// hold them in capitals, so this test also covers the change of case.
TEST(EventText, HoursPricesWavesAndTechniques)
{
    // Declared before the sources are set, so that they are cleared however the test ends.
    NameSourcesGuard guard;
    // Price kinds index this list from 0, so kind 3 is Close. Kind 500 lies outside it: the name
    // is left blank and the rest of the text is still printed.
    SetValueKindNamesSource([] { return std::vector<std::string>{"Open", "High", "Low", "Close", "% Osc"}; });
    // The 4 refers to "% Osc" in the list above. Only a kind listed here gets the word POSITIVE
    // for a direction of 2 at a single bar; kind 1 with the same condition leaves that place
    // blank.
    SetSignedValueKindsSource([] { return std::vector<int>{4}; });
    SetChartKindNamesSource([] { return std::vector<std::string>{"Solar arc", "Progressed"}; });

    // The first number chooses how the condition is printed: 0 a value in points, 1 a bare value,
    // 2 a direction with a grade, 3 nothing at all.
    TChangeCondition percent{1, 2, 0, 0};
    TChangeCondition grade{2, 0, 2, 3};
    TChangeCondition notUsed{3, 0, 0, 0};
    // The move starts span bars before its end, and the end lies before bars back. With before 2
    // and span 5 the text runs from 7 bars before to 2 bars before; with before 0 the end reads
    // NOW. A span of 0 leaves a single bar, and the wording changes from MOVE to IS.
    auto priceMove = [&](std::int32_t before, std::uint8_t span, std::int32_t kind, TChangeCondition c) {
        return Def(34, [=](TEventDef& d) {
            d.PriceMove.PRICE0 = before;
            d.PriceMove.PRICE2 = span;
            d.PriceMove.PRICE5 = kind;
            d.PriceMove.PRICE3 = c;
        });
    };
    // A day or hour of -1 means not restricted and is left out. A before of 0 is also left out,
    // and does not print NOW as kind 34 does. The condition in PRICE5 is switched off by its 3, so
    // only the H-L and O-L parts appear.
    auto barShape = [&](std::int32_t day, std::int32_t hour, std::int32_t before) {
        return Def(35, [=](TEventDef& d) {
            d.PriceBarShape.PRICE8 = day;
            d.PriceBarShape.PRICE9 = hour;
            d.PriceBarShape.PRICE1 = before;
            d.PriceBarShape.PRICE3 = TChangeCondition{2, 0, 1, 2};
            d.PriceBarShape.PRICE5 = notUsed;
            d.PriceBarShape.PRICE7 = TChangeCondition{0, -1.5, 0, 0};
            d.PriceBarShape.PRICE10 = 2;
        });
    };
    ExpectTexts({
        {"32 hour",
         Def(32,
             [](TEventDef& d) {
                 d._CM = 1;
                 d.PlanetaryHour.PL_HOURS1 = MakeByteSet({5});
             }),
         B(5) + " PLANETARY HOUR" + Instant},
        {"32 lunar day",
         Def(32,
             [](TEventDef& d) {
                 d.PlanetaryHour.PL_HOURS2 = 1;
                 d.PlanetaryHour.PL_HOURS3 = 12;
             }),
         "12 LUNAR DAY"},
        {"33 time wave",
         Def(33,
             [](TEventDef& d) {
                 d.TimeWave.METR3 = 1;
                 d.TimeWave.METR1 = 1;
                 d.TimeWave.METR11 = 1;
                 // The period is the full circle divided by this frequency: 360 / 2 = 180. The
                 // next case leaves the frequency at zero, and the period then stays blank.
                 d.TimeWave.METR4 = 2;
                 d.TimeWave.METR5 = 3;
             }),
         B(0) + "-" + B(1) + " HELIO TIME COS WAVE; PERIOD: 180" + Deg + "  ALGORITHM: 3"},
        {"33 zero frequency", Def(33, [](TEventDef& d) { d.TimeWave.METR11 = 2; }),
         B(0) + "; PERIOD:   ALGORITHM: 0"},
        {"34 move", priceMove(0, 5, 3, percent), "CLOSE  5 PRICE BARS BEFORE\xF7NOW MOVE 2.0 "},
        {"34 move earlier", priceMove(2, 5, 0, grade),
         "OPEN  7 PRICE BARS BEFORE\xF7"
         "2 PRICE BARS BEFORE MOVE  UP  GRADE(MEDDIUM)"},
        {"34 signed kind", priceMove(0, 0, 4, grade), "% OSC  NOW\xF7 IS  POSITIVE  GRADE(MEDDIUM)"},
        {"34 plain kind", priceMove(1, 0, 1, grade), "HIGH  1 PRICE BARS BEFORE\xF7 IS    GRADE(MEDDIUM)"},
        {"34 unknown kind", priceMove(0, 0, 500, grade), "  NOW\xF7 IS    GRADE(MEDDIUM)"},
        {"35 day and hour", barShape(2, 10, 3),
         "2 DAY OF WEEK  10 HOUR  3 BEFORE H-L \xF4  (LOW); O-L -1.5 PT.; DELTA: 2"},
        {"35 now", barShape(-1, -1, 0), " H-L \xF4  (LOW); O-L -1.5 PT.; DELTA: 2"},
        {"36", Def(36, [](TEventDef&) {}), "PRICE PATTERN"},
        {"37 remainders",
         Def(37,
             [](TEventDef& d) {
                 d.PriceBarPattern.PR_M0 = 1;
                 d.PriceBarPattern.PR_M1 = 5;
                 d.PriceBarPattern.PR_M2 = MakeByteSet({0, 3});
             }),
         "INTRADAY BAR PATTERN; PERIOD:5 REMAINDER:  0 3"},
        {"39", Def(39, [](TEventDef&) {}), "IMPORTANT POINT"},
        {"40 bars",
         Def(40,
             [](TEventDef& d) {
                 // As with the waves of kind 30, a negative period means bars and a positive one
                 // days: -20 prints as 20.000 BARS, and 30 in the next case as 30 D.
                 d.Wavelet.INTERACT_1 = -20;
                 d.Wavelet.INTERACT_2 = 90;
                 d.Wavelet.INTERACT_3 = 5;
             }),
         "REGALAR WAVELET PERIOD:   20.000 BARS PHASE:90" + Deg + "  WIDTH: 05" + Deg},
        {"40 days",
         Def(40,
             [](TEventDef& d) {
                 d.Wavelet.INTERACT_1 = 30;
                 d.Wavelet.INTERACT_2 = 90;
                 d.Wavelet.INTERACT_3 = 5;
             }),
         "REGALAR WAVELET PERIOD: 30 D PHASE:90" + Deg + "  WIDTH: 05" + Deg},
        {"41 default wave", Def(41, [](TEventDef& d) { d.Wave.UWAVE = DefaultWaveDef(); }),
         "-" + B(1) + "+" + B(0) + " WAVE"},
        {"42 own sign",
         Def(42,
             [](TEventDef& d) {
                 // U_R_2 and U_R_3 are the same body, so a single body is described. U_R_7 = 1
                 // prints no harmonic.
                 d.SignRulership.U_R_2 = 4;
                 d.SignRulership.U_R_3 = 4;
                 d.SignRulership.U_R_5 = MakeByteSet({4});
                 d.SignRulership.U_R_7 = 1;
             }),
         "NAT " + B(4) + " IN  OWN SING OF DIGNITY "},
        {"42 face of a pair",
         Def(42,
             [](TEventDef& d) {
                 d._CM = 1;
                 d.SignRulership.U_R_1 = 1;
                 // U_R_3 now differs from U_R_2, which is left at its default, so the text
                 // describes the angle between the two. In the expected string the escape and FACE
                 // must stay in separate literals: F, A, C and E are hex digits and would be taken
                 // into the escape.
                 d.SignRulership.U_R_3 = 1;
                 d.SignRulership.U_R_4 = 4;
                 d.SignRulership.U_R_5 = MakeByteSet({3});
                 d.SignRulership.U_R_6 = 2;
                 d.SignRulership.U_R_7 = 3;
             }),
         "ANGLE BETWEEN " + B(0) + "-" + B(1) + "\xF7" + "FACE OF " + B(3) + " HELIO 3H"},
        {"43 harmonic",
         Def(43,
             [](TEventDef& d) {
                 d.CycleIndex.I_1 = 4;
                 d.CycleIndex.I_3 = MakeByteSet({0, 1, 2});
                 // I_4 serves as a harmonic for this subtype and prints as 2H. For subtype 11,
                 // tested further down, it prints as an orb.
                 d.CycleIndex.I_4 = 2;
             }),
         "SUM OF ANGLE SEPARATION GEO (-180..+180)   2H  " + B(0) + B(1) + B(2)},
        {"43 Hoff", Def(43, [](TEventDef& d) { d.CycleIndex.I_1 = 16; }), "HOFF ZODIACAL INDEX"},
        {"44 bars with memory",
         Def(44,
             [](TEventDef& d) {
                 d.CycleTerm.W_2 = 1;
                 // The period keeps its fraction, and W_2 = 1 gives the unit BARS. Here the value
                 // is positive, so the unit does not come from its sign as it does in kind 30.
                 d.CycleTerm.W_3 = 12.5;
                 d.CycleTerm.W_5 = 100;
                 d.CycleTerm.W_6 = 2;
             }),
         "SIN(12.5*BARS+0" + Deg + "; MEMORY BACK/FRONT:100.0)"},
        {"45 strength",
         Def(45,
             [](TEventDef& d) {
                 d._CM = 1;
                 d.AspectStrength.C_1 = MakeByteSet({0, 1, 2});
                 d.AspectStrength.C_2 = 3;
                 d.AspectStrength.C_4 = 1;
                 d.AspectStrength.C_5 = 2;
                 d.AspectStrength.C_6 = 1;
                 d.AspectStrength.C_7 = 1;
             }),
         "3PL ASPECT STRENGTH CLOSE  (" + B(0) + B(1) + B(2) + ") N ORB 02" + Deg + " HELIO" + Instant},
        {"46 chart kinds",
         Def(46,
             [](TEventDef& d) {
                 TChartAspectParams& p = d.ChartAspect;
                 p.S_2 = MakeByteSet({0, 1});
                 p.S_6 = MakeByteSet({1});
                 // Chart kinds count from 1, so 2 is the second name of the source, Progressed.
                 p.S_3 = 2;
                 // Bodies 0 to 9 together print as the word PLANETS.
                 p.S_4 = ByteSetRange(0, 9);
                 p.S_5 = 1;
                 p.S_7 = 3;
                 p.S_8 = 1;
                 p.S_9 = 1;
             }),
         "NAT (" + B(0) + B(1) + ") " + Asp(1) + " PROGRESSED PLANETS DECL  ORB:01" + Deg +
             " APPLY (NATAL ASPECTS)"},
        {"46 unknown chart kind",
         Def(46,
             [](TEventDef& d) {
                 d._CM = 1;
                 d.ChartAspect.S_1 = 9;
                 // -1 names no chart kind and is left blank. The empty sets print as () and do not
                 // empty the whole text, unlike kind 2.
                 d.ChartAspect.S_3 = -1;
             }),
         " () ()  ()" + Instant},
        {"47 occultation",
         Def(47,
             [](TEventDef& d) {
                 d.Occultation.U_1 = MakeByteSet({1});
                 d.Occultation.U_2 = MakeByteSet({0});
                 d.Occultation.U_3 = 0.5;
             }),
         B(1) + "  OCCULT  " + B(0) + " ORB:00" + Deg + "30'"},
        {"48 fundamental",
         Def(48,
             [](TEventDef& d) {
                 // The name is stored in small letters and printed in capitals.
                 d.Fundamental.F_1.Assign("sp500");
                 d.Fundamental.F_6 = 2;
                 // A negative lag is written out as MINUS 3 D instead of with a sign.
                 d.Fundamental.F_2 = -3;
                 d.Fundamental.F_3 = 1;
                 d.Fundamental.F_4 = 2.5;
                 d.Fundamental.F_5 = 1;
             }),
         "ROC SP500 LAG: MINUS 3 D INSIDE INTERVAL 1.0,2.5"},
        {"49 step",
         Def(49,
             [](TEventDef& d) {
                 d.Step.ST_1 = MakeByteSet({0});
                 // Only the upper bound is set; the lower one prints its default 0.
                 d.Step.ST_4 = 30;
                 d.Step.ST_2 = 2;
             }),
         "STEP " + B(0) + " (0" + Deg + ",30" + Deg + ")  HELIO"},
        {"50 parallax", Def(50, [](TEventDef& d) { d.Parallax.PAR_1 = 1; }), "PARALLAX " + B(1)},
        {"51 segments and signs",
         Def(51,
             [](TEventDef& d) {
                 TDoublePositionParams& p = d.DoublePosition;
                 p.DZ_1 = MakeByteSet({0});
                 p.DZ_2 = MakeByteSet({1});
                 p.DZ_3 = 1;
                 // Segment n covers 10 degrees up to n * 10: 1 is 0 to 10 and 2 is 10 to 20. The
                 // second body is described by signs instead, where 1, 5 and 9 again become FIRE
                 // SIGNS.
                 p.DZ_6 = MakeByteSet({1, 2});
                 p.DZ_7 = MakeByteSet({1, 5, 9});
                 p.DZ_5 = 2;
             }),
         B(0) + " IN 0" + Deg + "  10" + Deg + ";10" + Deg + "  20" + Deg + "; AND " + B(1) +
             " IN FIRE SIGNS   IN MUNDO"},
    });
}

// Goes through subtypes 0 to 18 with bodies 0 and 1 chosen, and asks only whether the glyph of
// body 1 appears. This works because the fixed words of these texts do not contain that glyph.
TEST(EventText, CycleIndexListsTheMoonOnlyWhereItCounts)
{
    const std::string moon = B(1);
    for (int subtype = 0; subtype <= 18; ++subtype) {
        const TEventDef d = Def(43, [&](TEventDef& e) {
            e.CycleIndex.I_1 = subtype;
            e.CycleIndex.I_3 = MakeByteSet({0, 1});
            e.CycleIndex.I_4 = 1;
        });
        // These five subtypes leave body 1 out of the list even though it is in the set. Subtype
        // 16 prints a fixed name and no bodies, so it must not show the glyph either. When a
        // subtype is added, both conditions and the loop limit have to be looked at together.
        const bool withoutMoon = subtype == 1 || subtype == 3 || subtype == 5 || subtype == 7 || subtype == 9;
        const bool listsBodies = subtype != 16;
        const std::string text = EventText(d, true, "MAXORB");
        EXPECT_EQ(text.find(moon) != std::string::npos, listsBodies && !withoutMoon)
            << subtype << ": " << text;
    }
    // Calls EventText with its default arguments. For this subtype I_4 = 1 is printed as ORB 01.
    EXPECT_EQ(EventText(Def(43,
                            [](TEventDef& e) {
                                e.CycleIndex.I_1 = 11;
                                e.CycleIndex.I_2 = 1;
                                e.CycleIndex.I_3 = MakeByteSet({0, 1});
                                e.CycleIndex.I_4 = 1;
                            })),
              "AMOUNT MIDPOINT CONJUNCTIONS HELIO ORB 01" + Deg + "    " + B(0) + B(1));
}

// Covers EventText's two optional arguments and its length limit of 255 characters.
TEST(EventText, OrbOnlyWhenAskedAndLongTextsCut)
{
    const TEventDef aspect = Def(2, [](TEventDef& d) {
        d.Aspect.A1 = MakeByteSet({0});
        d.Aspect.A2 = MakeByteSet({1});
        d.Aspect.A4 = MakeByteSet({1});
        d.Aspect.A6 = 5;
        d.Aspect.A9 = 1;
    });
    // The same definition is printed twice. With false the orb part disappears completely, label
    // included; with true it takes the label passed in, here ORB. NAT appears before both groups
    // because neither A0 nor A3 is set.
    EXPECT_EQ(EventText(aspect, false, "MAXORB"), " NAT " + B(0) + " " + Asp(1) + "  NAT " + B(1));
    EXPECT_EQ(EventText(aspect, true, "ORB"),
              " NAT " + B(0) + " " + Asp(1) + "  NAT " + B(1) + "  ORB 05" + Deg);

    // Kind 8 prints its orb whatever ShowOrb says.
    const TEventDef angle = Def(8, [](TEventDef& d) {
        d.Angle.AN2 = MakeByteSet({0});
        d.Angle.AN4 = MakeByteSet({0});
        d.Angle.AN6 = 2;
    });
    EXPECT_NE(EventText(angle, false, "MAXORB").find("MAXORB 02"), std::string::npos);

    // A condition with as much text as possible: 12 signs, 12 houses and 12 ruled houses. Bit 0
    // stays clear because these are numbered from 1.
    TRulerCondition every;
    for (int i = 1; i <= 12; ++i) {
        every.Signs.set(static_cast<std::size_t>(i));
        every.Houses.set(static_cast<std::size_t>(i));
        every.RuledHouses.set(static_cast<std::size_t>(i));
    }
    every.MotionRule = 1;
    const TEventDef longAspect = Def(2, [&](TEventDef& d) {
        // The lag would come after the rest of the text, so it shows whether the end was cut off.
        d._Lag = 7;
        d.Aspect.A1 = ByteSetRange(0, 39);
        d.Aspect.A11 = every;
        d.Aspect.A2 = ByteSetRange(1, 24);
        d.Aspect.A4 = ByteSetRange(0, 39);
        d.Aspect.A44 = every;
    });
    const std::string text = EventText(longAspect);
    // The text is cut at exactly 255 characters. The beginning survives and the lag at the end is
    // lost, which the next two checks confirm.
    EXPECT_EQ(text.size(), 255u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // Bodies 0 to 9 are shortened to PLANETS and the list goes on with body 10.
    EXPECT_EQ(text.rfind(" NAT (PLANETS AND " + B(10), 0), 0u);
    EXPECT_EQ(text.find("LAG"), std::string::npos);
}

// Numbers just past the end of a name table must leave their piece out, while the surrounding text
// and spaces stay as they are.
TEST(EventText, IndexesOutsideTheirTablesAddNothing)
{
    ExpectTexts({
        {"chart 2", Def(15, [](TEventDef& d) { d.VoidOfCourse.VC0 = 2; }), " VOID OF COURSE MOON"},
        {"coordinate 14",
         Def(4,
             [](TEventDef& d) {
                 d.PositionRange.C0 = 1;
                 d.PositionRange.C1 = MakeByteSet({3});
                 d.PositionRange.C2 = MakeByteSet({1});
                 // Neither a coordinate name nor a sign name is printed; the two spaces at the end
                 // remain.
                 d.PositionRange.C3 = 14;
                 d.PositionRange.C4 = 10;
                 d.PositionRange.C5 = 20;
             }),
         "(" + B(3) + ") \xF6 ( 10" + Deg + "..20" + Deg + ")  "},
        {"dignity 4",
         Def(24,
             [](TEventDef& d) {
                 d.Dignity.PD1 = 1;
                 // 3 is still a valid dignity, FALL, so 4 is the first number past it.
                 d.Dignity.PD3 = 4;
                 d.Dignity.PD4 = MakeByteSet({4});
             }),
         " " + B(4) + " ZOD POSITION "},
        {"picture code 7",
         Def(16,
             [](TEventDef& d) {
                 TPictureAspectParams& p = d.PictureAspect;
                 // Codes 0, 1 and 3 give +, - and +1/2 in the kind 16 cases, and 2 leaves a body
                 // out. 7 matches none of these: the body is kept, but no sign is printed in front
                 // of it.
                 p.PT4 = 7, p.PT5 = 2, p.PT6 = 2, p.PT65 = 2;
                 p.PT7 = MakeByteSet({1});
                 p.PT8 = MakeByteSet({6});
                 p.PT9 = 3;
                 p.PT11 = 1;
             }),
         B(0) + "  " + Asp(1) + " " + B(6) + " "},
    });
}

// Tests the condition text by itself, which other kinds place in brackets or after IN. An empty
// condition gives an empty string, so callers can tell that there is nothing to add.
TEST(RulerConditionText, Pieces)
{
    TRulerCondition none;
    EXPECT_EQ(RulerConditionText(none), "");

    TRulerCondition retrograde;
    retrograde.MotionRule = 2;
    EXPECT_EQ(RulerConditionText(retrograde), " #");

    TRulerCondition signsAndHouse;
    // Several signs share one IN, and the houses get an IN of their own.
    signsAndHouse.Signs.set(1).set(5);
    signsAndHouse.Houses.set(10);
    EXPECT_EQ(RulerConditionText(signsAndHouse), "IN " + S(1) + " " + S(5) + " IN " + H(10) + " ");

    TRulerCondition ruler;
    ruler.RuledHouses.set(2);
    ruler.RulerChart = 1;
    EXPECT_EQ(RulerConditionText(ruler), " RULER OF " + H(2) + " TRS ");
    // Continues with the object from the check above, so house 2 is still set. RulerChart goes
    // back to 0, which removes TRS but leaves its spaces in the text.
    ruler.NotRuler = 1;
    ruler.RulerChart = 0;
    ruler.MotionRule = 1;
    EXPECT_EQ(RulerConditionText(ruler), " NOT RULER OF " + H(2) + "   D");
}

// TimeBase selects the form of the text: bars for 2, days for 1, a harmonic time wave for 3, and
// nothing for an unknown value. Each block starts from DefaultWaveDef and changes only what it
// needs.
TEST(WaveTermText, BodyTimeAndBarWaves)
{
    TWaveDef sunMoon = DefaultWaveDef();
    // The plus of the first body is left out, so weights 1 and -1 print as B(0)-B(1).
    sunMoon.Weights = {1, -1, 0, 0};
    sunMoon.Bodies = {0, 1, 0, 0};
    EXPECT_EQ(WaveTermText(sunMoon), B(0) + "-" + B(1) + " WAVE");

    TWaveDef oneBody = DefaultWaveDef();
    oneBody.Weights = {-1, 1, 0, 0};
    // The same body in both places prints once and not as a difference.
    oneBody.Bodies = {2, 2, 0, 0};
    oneBody.Coordinate = 2;
    EXPECT_EQ(WaveTermText(oneBody), B(2) + " IN MUNDO WAVE");

    TWaveDef bars = DefaultWaveDef();
    bars.TimeBase = 2;
    bars.Period = 12.5;
    // The first two numbers work like the x and y of a point whose direction is the phase: (0, 1)
    // points to 90 degrees.
    bars.Terms[0] = {0, 1, 1};
    EXPECT_EQ(WaveTermText(bars), "12.5000 BARS WAVE PHASE:90" + Deg);

    TWaveDef days = DefaultWaveDef();
    days.TimeBase = 1;
    days.Period = 30;
    // (-1, -1) lies in the third quadrant, and the phase is given between 0 and 360: 225 and not
    // -135.
    days.Terms[0] = {-1, -1, 1};
    EXPECT_EQ(WaveTermText(days), "30 D WAVE PHASE:225" + Deg);

    TWaveDef harmonic = DefaultWaveDef();
    harmonic.TimeBase = 3;
    harmonic.Period = 4;
    harmonic.Weights = {1, 1, 0, 0};
    harmonic.Bodies = {0, 1, 0, 0};
    harmonic.Coordinate = 1;
    // Clears the terms that DefaultWaveDef provides, so that only the one set next contributes to
    // the text.
    for (TWaveTerm& t : harmonic.Terms)
        t = {0, 0, 0};
    // The third number 2 fits 360 / 2 = 180 and the period 4 fits 360 / 4 = 90. With (1, 0) the
    // word SIN appears; with (1, 1) further down it does not.
    harmonic.Terms[0] = {1, 0, 2};
    EXPECT_EQ(WaveTermText(harmonic),
              B(0) + "-" + B(1) + " HELIO 180" + Deg + " SIN 90" + Deg + " TIME WAVE");
    harmonic.Terms[0] = {1, 1, 2};
    harmonic.Weights = {1, 1, -1, 0};
    harmonic.Bodies = {0, 0, 4, 0};
    EXPECT_EQ(WaveTermText(harmonic),
              B(0) + "-" + B(0) + "-" + B(4) + " HELIO 180" + Deg + " 90" + Deg + " TIME WAVE");

    TWaveDef unknown = DefaultWaveDef();
    unknown.TimeBase = 5;
    EXPECT_EQ(WaveTermText(unknown), "");
}

// The second argument of BracketedSetText chooses the glyph table: 0 for bodies, 1 for aspects. A
// single member has no brackets, an empty set still prints (), and 0 to 9 becomes PLANETS without
// brackets until another body joins it.
TEST(EventTextHelpers, BarsBeforeAndBrackets)
{
    EXPECT_EQ(PriceBarsBeforeText(0), "NOW");
    // The number is printed with its sign; only 0 is replaced by NOW.
    EXPECT_EQ(PriceBarsBeforeText(-3), "-3 PRICE BARS BEFORE");
    EXPECT_EQ(BracketedSetText(MakeByteSet({}), 0), "()");
    EXPECT_EQ(BracketedSetText(MakeByteSet({3}), 0), B(3));
    EXPECT_EQ(BracketedSetText(ByteSetRange(0, 9), 0), "PLANETS");
    EXPECT_EQ(BracketedSetText(ByteSetRange(0, 10), 0), "(PLANETS AND " + B(10) + ")");
    EXPECT_EQ(BracketedSetText(MakeByteSet({1, 2}), 1), "(" + Asp(1) + Asp(2) + ")");

    NameSourcesGuard guard;
    // One name longer than the limit: it is cut to 15 characters and keeps its case. Since
    // counting starts at 1, both 0 and 2 are outside this list and give an empty string.
    SetChartKindNamesSource([] { return std::vector<std::string>{"A name longer than fifteen"}; });
    EXPECT_EQ(ChartKindName(1), "A name longer t");
    EXPECT_EQ(ChartKindName(0), "");
    EXPECT_EQ(ChartKindName(2), "");
}

} // namespace
