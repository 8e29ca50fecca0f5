/*
 * Builds the one-line caption of an event. EventText calls KindText, which switches on the kind
 * byte and hands the record to the function for that kind; these put the line together from short
 * helpers around the glyph, angle and number tables. A kind function can give up with an empty
 * optional, which makes the whole caption empty; otherwise EventText adds the lag and cuts the
 * line to the short-string capacity. The texts of rulership conditions, waves and chart kinds are
 * public as well and are reused by the kind functions. The source of the chart kind names is the
 * one piece of state that can be replaced, and it should be set before captions that need those
 * names are built.
 */
#include "events/definition/event_text.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/stockindex/stock_index.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/bit_sets.hpp"

#include <cmath>
#include <optional>

namespace qv {

namespace {

using Text = std::string;
// A branch's text, or nothing when the branch gave up (the empty text without the lag suffix).
using Branch = std::optional<Text>;

// ValueKindName and ChartKindName cut longer names to these lengths, so one long name cannot take
// up most of the caption.
inline constexpr std::size_t ValueKindNameCapacity = 36;
inline constexpr std::size_t ChartKindNameCapacity = 15;

// An index outside the table gives an empty text, so callers can pass a record's raw field without
// checking it first. The 64-bit index takes small signed and unsigned fields alike without
// wrapping.
template <std::size_t N> Text TableWord(const std::array<const char*, N>& table, std::int64_t index)
{
    return index >= 0 && index < static_cast<std::int64_t>(N) ? table[static_cast<std::size_t>(index)] : "";
}

bool InRange(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v >= lo && v <= hi;
}

Text CW(std::int64_t chart)
{
    return TableWord(EventChartWords, chart);
}

// Code 0 counts as not known, which is why the coordinate is left out of a caption when its field
// is 0.
bool KnownCoordinate(std::int64_t k)
{
    return InRange(k, 1, 13);
}

Text Coord(std::int64_t k)
{
    return TableWord(CoordinateNames, k);
}

// Two blanks and the coordinate's name; nothing for 0 and for a code outside the table.
Text CoordSuffix(std::int64_t k)
{
    return KnownCoordinate(k) ? "  " + Coord(k) : Text();
}

Text G(const TByteSet& s)
{
    return BodySetToText(s, BodySetBodies);
}

// Goes through a set of one member so that a single body is written just as in a set. The range
// check keeps the number inside the 256 members a set can hold.
Text G1(std::int64_t body)
{
    return InRange(body, 0, 255) ? G(MakeByteSet({static_cast<int>(body)})) : Text();
}

Text Signs(const TByteSet& s)
{
    return BodySetToText(s, BodySetSigns);
}

Text Houses(const TByteSet& s)
{
    return BodySetToText(s, BodySetHouses);
}

Text House1(std::int64_t h)
{
    return InRange(h, 0, 255) ? Houses(MakeByteSet({static_cast<int>(h)})) : Text();
}

Text Aspects(const TByteSet& s)
{
    return BodySetToText(s, BodySetAspects);
}

Text A1(double x)
{
    return AngleToText(1, x);
}

Text A2(double x)
{
    return AngleToText(2, x);
}

Text Z1(double x)
{
    return ZodiacPositionToText(1, x);
}

// 360 / x as an angle; no text when x is 0 (the period of a zero frequency is no angle).
Text A1Period(double x)
{
    return x != 0 ? A1(360.0 / x) : Text();
}

Text N(std::int64_t i)
{
    return IntToShortText(i);
}

Text U(std::string_view t)
{
    return UpperCaseAscii(t);
}

Text NoPct(std::string_view t)
{
    return RemoveCharAnsi(t, '%');
}

Text Dur(int style, double days)
{
    return DurationToText(style, days);
}

Text F(double x)
{
    return FloatToFixedText(0, 2, x);
}

Text F4(double x)
{
    return FloatToFixedText(9, 4, x);
}

Text Cmp(double x)
{
    return FloatToCompactText(false, x);
}

// An empty set is not "one", so Open and Close put brackets around it just as they do around a set
// of several members.
bool One(const TByteSet& s)
{
    return s.count() == 1;
}

// Must be paired with Close on the same set, or the brackets do not match.
Text Open(const TByteSet& s)
{
    return One(s) ? Text() : "(";
}

Text Close(const TByteSet& s)
{
    return One(s) ? Text() : ")";
}

bool Has(const TByteSet& s, int m)
{
    return s.test(static_cast<std::size_t>(m));
}

// The condition's text in " (" and ") " when it has a rule.
Text ConditionPart(const TRulerCondition& c)
{
    return RulerConditionIsActive(c) ? " (" + RulerConditionText(c) + ") " : Text();
}

// The orb is a tolerance around a state, so instants leave it out even when the caller asks for
// orbs.
Text OrbSuffix(const TEventDef& d, bool showOrb, std::string_view orbWord, double orb)
{
    return d._CM == 0 && showOrb ? "  " + Text(orbWord) + " " + A1(orb) : Text();
}

Text InstantIf(const TEventDef& d)
{
    return d._CM == 1 ? Text(InstantMark) : Text();
}

// CW(1) and a blank when the chart field is 1, else nothing.
Text TransitPrefix(std::int64_t chart)
{
    return chart == 1 ? CW(1) + " " : Text();
}

Text NatalFilterWords(std::int64_t filter)
{
    switch (filter) {
    case 1:
        return " (NATAL ASPECTS)";
    case 2:
        return " (NOT NATAL ASPECTS)";
    case 3:
        return " (NOT THE SAME PLANET)";
    default:
        return Text();
    }
}

Text ValueKindName(std::int64_t kind)
{
    // The list is fetched anew on every call, so no index or name is kept from an earlier list. A
    // kind outside the current list gives an empty text.
    const std::vector<std::string> names = SelectorValueKindNames();
    if (kind < 0 || kind >= static_cast<std::int64_t>(names.size())) return Text();
    return CutToCapacity(names[static_cast<std::size_t>(kind)], ValueKindNameCapacity);
}

std::function<std::vector<std::string>()>& ChartKindNamesSource()
{
    // A static inside the function is created on first use, so the source can be set or read at
    // any time during start-up. It holds an empty function until SetChartKindNamesSource fills it,
    // and ChartKindName tests for that.
    static std::function<std::vector<std::string>()> source;
    return source;
}

// ---------------------------------------------------------------------------------------------------
// Kinds 0..29

Branch ZodiacPositionText(const TEventDef& d)
{
    const TZodiacPositionParams& p = d.ZodiacPosition;
    // Without bodies there is nothing to describe. Giving up here, instead of returning an empty
    // text, also keeps the lag from standing alone in the caption.
    if (p.P1.none()) return std::nullopt;
    // Crossings of the horizon and meridian get plain words. This needs an instant without houses,
    // with coordinate code 8 and no first or last choice.
    if (p.P2.none() && p.P4 == 8 && p.P6 == 0 && d._CM == 1) {
        struct Horizon
        {
            TByteSet signs;
            const char* word;
        };
        const Horizon forms[] = {
            {MakeByteSet({12}), " RISE"},
            {MakeByteSet({6}), " SET"},
            {MakeByteSet({9}), " CULM"},
            {MakeByteSet({3}), " ANTICULM"},
            {MakeByteSet({6, 12}), " RISE,SET"},
            {MakeByteSet({3, 9}), " CULM,ANITCULM"},
            {MakeByteSet({3, 6, 9, 12}), " RISE,SET,CULM,ANITCULM"},
        };
        // The sets are compared whole: {6, 12} reads " RISE,SET", while {1, 12} matches no row and
        // goes on to the general form below.
        for (const Horizon& h : forms)
            if (p.P3 == h.signs) return G(p.P1) + h.word;
    }
    const Text signPart = p.P3.any() ? "(" + Signs(p.P3) + ")" : Text();
    Text housePart;
    // The house part depends on P5 as well as on the set: 0 marks the houses as natal, 1 adds the
    // chart word, and any other value leaves the part out.
    if (p.P2.any()) {
        if (p.P5 == 0)
            housePart = "(" + Houses(p.P2) + " NAT)";
        else if (p.P5 == 1)
            housePart = "(" + Houses(p.P2) + " " + CW(1) + ")";
    }
    Text place;
    // " OR " appears only between two parts that both exist. Otherwise at least one of them is
    // empty, and joining them gives the other one unchanged.
    if (!signPart.empty() && !housePart.empty())
        place = signPart + " OR " + housePart;
    else
        place = signPart + housePart;
    // Neither signs nor houses can be shown, so the caption would name bodies without a place; the
    // branch gives up instead.
    if (place.empty()) return std::nullopt;
    Text mark;
    if (d._CM == 0)
        mark = StateMarkGlyph;
    else if (d._CM == 1)
        mark = InstantMarkGlyph;
    Text t = CW(p.P0) + " (" + G(p.P1) + ")" + mark + place + CoordSuffix(p.P4);
    if (p.P6 == 1)
        t += " FIRST";
    else if (p.P6 == 2)
        t += " LAST";
    return t;
}

Branch MotionText(const TEventDef& d)
{
    const TMotionParams& p = d.Motion;
    if (p.V1.none()) return std::nullopt;
    Text speed;
    // All three classes together are no restriction and are not written. Members 0 and 2 alone
    // build "STATIONARY,FAST,", and dropping the last comma gives "(STATIONARY,FAST)".
    if (!(SmallSetHas(p.V2, 0) && SmallSetHas(p.V2, 1) && SmallSetHas(p.V2, 2))) {
        if (SmallSetHas(p.V2, 0)) speed += "STATIONARY,";
        if (SmallSetHas(p.V2, 1)) speed += "SLOW,";
        if (SmallSetHas(p.V2, 2)) speed += "FAST,";
        if (!speed.empty()) speed = "(" + speed.substr(0, speed.size() - 1) + ")";
    }
    Text dir;
    // Both directions together say nothing about a state and are left out. For an instant both
    // arrows are still written.
    if (!(SmallSetHas(p.V3, 0) && SmallSetHas(p.V3, 1) && d._CM != 1)) {
        if (SmallSetHas(p.V3, 0)) dir += UpGlyph;
        if (SmallSetHas(p.V3, 1)) dir += DownGlyph;
        if (!dir.empty()) dir = "(" + dir + ")";
    }
    Text acc;
    // Same rule as for the directions. Member 0 alone gives "D,", whose comma is then removed;
    // member 1 alone gives "#"; both give "D,#".
    if (!(SmallSetHas(p.V4, 0) && SmallSetHas(p.V4, 1) && d._CM != 1)) {
        if (SmallSetHas(p.V4, 0)) acc += "D,";
        if (SmallSetHas(p.V4, 1)) acc += "#";
        if (!acc.empty() && acc.back() == ',') acc.pop_back();
        if (!acc.empty()) acc = "(" + acc + ")";
    }
    return CW(p.V0) + " (" + G(p.V1) + ") " + (d._CM == 1 ? Text(1, InstantMarkGlyph) : Text()) + speed +
           dir + acc + CoordSuffix(p.V5);
}

Branch AspectText(const TEventDef& d, bool showOrb, std::string_view orbWord)
{
    const TAspectParams& p = d.Aspect;
    const Text leftBodies = G(p.A1);
    const Text asp = Aspects(p.A2);
    const Text rightBodies = G(p.A4);
    // The finished texts are tested, not the sets, so a set whose members have no text of their
    // own counts as empty too. All three parts are needed for a readable aspect.
    if (leftBodies.empty() || asp.empty() || rightBodies.empty()) return std::nullopt;
    const Text left = leftBodies + ConditionPart(p.A11);
    const Text right = rightBodies + ConditionPart(p.A44);
    // The condition's text sits inside the brackets of its body set, so with several bodies it
    // visibly belongs to that side of the aspect.
    Text t = CW(p.A0) + Open(p.A1) + left + Close(p.A1) + " " + Open(p.A2) + asp + Close(p.A2) + " " +
             CW(p.A3) + Open(p.A4) + right + Close(p.A4);
    const bool both = SmallSetHas(p.A5, 0) && SmallSetHas(p.A5, 1);
    // A state with neither phase or with both has no restriction, and the empty branch keeps it
    // away from the words below. An instant shows its mark in place of a phase. A state with
    // member 0 alone reads " APPLY".
    if (d._CM == 0 && (p.A5 == 0 || both)) {
        // no phase part
    } else if (d._CM == 1) {
        t += InstantMark;
    } else {
        if (SmallSetHas(p.A5, 0)) t += " APPLY";
        if (SmallSetHas(p.A5, 1)) t += " SEPARATE";
    }
    t += CoordSuffix(p.V7) + OrbSuffix(d, showOrb, orbWord, p.A6);
    if (p.A8 == 1)
        t += " FRONT";
    else if (p.A8 == 2)
        t += " BACK";
    // The value 1 is the plain case and is not written; 5 gives " H5". Other kinds treat their own
    // such field in the same way.
    if (p.A9 != 1) t += " H" + N(p.A9);
    if (p.A55 == 1) t += " HORARY";
    return t + NatalFilterWords(p.A57);
}

Branch MidpointText(const TEventDef& d, bool showOrb, std::string_view orbWord)
{
    const TMidpointParams& p = d.Midpoint;
    // Unlike AspectText this does not give up on an empty set, so the caption keeps its full frame
    // in every case.
    Text t = CW(p.M0) + "(" + G(p.M1) + " / " + G(p.M2) + ") " + Aspects(p.M3) + " " + CW(p.M4) + "(" +
             G(p.M5) + ")";
    if (KnownCoordinate(p.M7)) t += " " + Coord(p.M7) + " ";
    t += InstantIf(d) + OrbSuffix(d, showOrb, orbWord, p.M6);
    if (p.M8 != 1) t += " H" + N(p.M8);
    return t;
}

Branch PositionRangeText(const TEventDef& d)
{
    const TPositionRangeParams& p = d.PositionRange;
    // Signs are written only with these coordinate codes. With any other code the sign set is
    // ignored, even if the record still holds one.
    const bool zodiacal = p.C3 == 0 || p.C3 == 1 || p.C3 == 2 || p.C3 == 7 || p.C3 == 8 || p.C3 == 13;
    const Text signPart = zodiacal ? Signs(p.C2) : Text();
    Text range;
    // A state shows both ends of the range, an instant only C4. This agrees with MakeEventInstant,
    // which closes the range by copying C4 into C5.
    if (d._CM == 0)
        range = "( " + A1(p.C4) + ".." + A1(p.C5) + ") " + signPart;
    else if (d._CM == 1)
        range = A1(p.C4) + " " + signPart;
    return CW(p.C0) + "(" + G(p.C1) + ") " + (d._CM == 1 ? InstantMarkGlyph : StateMarkGlyph) + " " + range +
           " " + CoordSuffix(p.C3);
}

Branch SpeedRangeText(const TEventDef& d)
{
    const TSpeedRangeParams& p = d.SpeedRange;
    const Text head = CW(p.V1) + "(" + G(p.V2) + ") SPEED";
    Text t;
    // A lower end of 0 or an upper end of 10000 counts as open, and just the other end is written.
    // Example: 0 and 2 read "LOWER" with 2, 1 and 10000 read "HIGHER" with 1, while 1 and 2 are
    // written as a range. The lower end is tested first.
    if (d._CM == 0) {
        if (p.V4 == 0)
            t = head + " LOWER " + A2(p.V5);
        else if (p.V5 == 10000)
            t = head + " HIGHER " + A2(p.V4);
        else
            t = head + " " + A2(p.V4) + ".." + A2(p.V5);
    } else if (d._CM == 1) {
        t = head + " " + InstantMarkGlyph + " " + A2(p.V4);
    }
    t += CoordSuffix(p.V3);
    // Values other than 0 and 1 add no word, so the speed then applies to both directions.
    if (p.V6 == 0)
        t += " RETROGRADE";
    else if (p.V6 == 1)
        t += " DIRECT";
    return t;
}

Branch SpeedDifferenceText(const TEventDef& d)
{
    const TSpeedDifferenceParams& p = d.SpeedDifference;
    // D2 holds one body number and D3 a set, hence the two different helpers.
    const Text head = CW(p.D1) + "  V (" + G1(p.D2) + ") - " + "V (" + G(p.D3) + ") ";
    Text t;
    if (d._CM == 0)
        t = head + A1(p.D5) + ".." + A1(p.D6);
    else if (d._CM == 1)
        t = head + InstantMarkGlyph + " " + A1(p.D5);
    t += CoordSuffix(p.D4);
    if (p.D7 == 0)
        t += TowardsGlyph;
    else if (p.D7 == 1)
        t += AwayGlyph;
    return t;
}

Branch PlanetaryPhaseText(const TEventDef& d)
{
    const TPlanetaryPhaseParams& p = d.PlanetaryPhase;
    Text t = CW(p.F1) + " ";
    // Body 1 has its own wording with named phases; for all other bodies the phases are written as
    // numbers.
    if (p.F0 == 1) {
        // The two halves of the cycle are recognised only as complete sets. A part such as {1, 3}
        // is listed phase by phase in the loop below.
        if (p.F2 == MakeByteSet({1, 2, 3, 4}))
            t += " MOON INCREASING LIGHT (WAXING)";
        else if (p.F2 == MakeByteSet({5, 6, 7, 8}))
            t += " MOON DECREASING LIGHT (WANING)";
        else
            for (int i = 1; i <= 8; ++i)
                if (Has(p.F2, i)) t += Text(" ") + MoonPhaseNames[static_cast<std::size_t>(i)];
    } else {
        // Which phases make up the waxing half depends on the body: 1 to 4 for bodies 2 and 3, but
        // 3, 4, 7 and 8 for the others. So {3, 4, 7, 8} is "INCREASING LIGHT" for body 4, while
        // for body 2 it is listed as four numbers.
        const bool inner = p.F0 == 2 || p.F0 == 3;
        const TByteSet waxing = inner ? MakeByteSet({1, 2, 3, 4}) : MakeByteSet({3, 4, 7, 8});
        const TByteSet waning = inner ? MakeByteSet({5, 6, 7, 8}) : MakeByteSet({1, 2, 5, 6});
        if (p.F2 == waxing) {
            t += " " + G1(p.F0) + " INCREASING LIGHT (WAXING)";
        } else if (p.F2 == waning) {
            t += " " + G1(p.F0) + " DECREASING LIGHT (WANING)";
        } else {
            for (int i = 1; i <= 8; ++i)
                if (Has(p.F2, i)) t += " " + N(i);
            t += " " + G1(p.F0) + " PHASE ";
        }
    }
    // All three thirds together restrict nothing and are left out. With {1, 3} two items are
    // joined by a comma; an empty set adds nothing, not even the brackets.
    if (p.F3 != MakeByteSet({1, 2, 3})) {
        Text thirds;
        for (int i = 1; i <= 3; ++i) {
            if (!Has(p.F3, i)) continue;
            if (!thirds.empty()) thirds += ",";
            thirds += N(i) + U(OrdinalSuffix(i)) + " THIRD";
        }
        if (!thirds.empty()) t += " (" + thirds + ")";
    }
    return t;
}

Branch AngleText(const TEventDef& d, std::string_view orbWord)
{
    const TAngleParams& p = d.Angle;
    // With these coordinate codes the value is written as a zodiac position, with the others as a
    // plain angle. The form for two different bodies further down writes a plain angle in both
    // cases.
    const Text pos = (p.AN7 == 0 || p.AN7 == 1 || p.AN7 == 2 || p.AN7 == 7) ? Z1(p.AN5) : A1(p.AN5);
    Text t;
    // The same bodies in the same chart on both sides have no angle between them, so the value is
    // shown as their position. AN61 set to 1 asks for the position form for two different sides as
    // well, and then both are named.
    if ((p.AN2 == p.AN4 && p.AN1 == p.AN3) || p.AN61 == 1) {
        if (p.AN61 == 0)
            t = CW(p.AN3) + " " + G(p.AN4) + " " + pos;
        else
            t = CW(p.AN3) + G(p.AN4) + " / " + CW(p.AN1) + G(p.AN2) + " " + pos;
    } else {
        // Checked only for the form that needs two sides; the position form above does not give
        // up.
        if (p.AN4.none() || p.AN2.none()) return std::nullopt;
        t = CW(p.AN3) + "(" + G(p.AN4) + ") " + "-" + A1(p.AN5) + "-" + " " + CW(p.AN1) + "(" + G(p.AN2) +
            ")";
    }
    if (KnownCoordinate(p.AN7)) t += " " + Coord(p.AN7);
    if (d._CM == 1) t += Text(" ") + InstantMark;
    // The orb is shown for each state of this kind, as the caller's choice to hide orbs is not
    // handed to this function.
    if (d._CM == 0) {
        t += "  " + Text(orbWord) + " " + A1(p.AN6);
        // An arrow appears when exactly one direction is chosen. Both or neither mean no
        // restriction.
        const bool up = SmallSetHas(p.AN8, 0), down = SmallSetHas(p.AN8, 1);
        if (up != down) t += up ? UpGlyph : DownGlyph;
    }
    return t;
}

Branch OrbitPointText(const TEventDef& d)
{
    const TOrbitPointParams& p = d.OrbitPoint;
    // Every word but the first starts with a blank, so the chosen words can be joined directly:
    // members 0 and 2 give "PERIHELION ASC.NODE".
    static constexpr std::array<const char*, 6> words = {"PERIHELION", " APHELION", " ASC.NODE",
                                                         " DSC.NODE",  " PERIGEE",  " APOGEE"};
    Text points;
    for (int i = 0; i < 6; ++i)
        if (Has(p.O3, i)) points += words[static_cast<std::size_t>(i)];
    const Text bodies = G(p.O2);
    if (bodies.empty() || points.empty()) return std::nullopt;
    Text t = CW(p.O1) + "(" + bodies + ")  " + points;
    // The instant mark follows from a zero orb and not from `_CM`. MakeEventInstant sets O4 to 0
    // for this kind, so its result shows the mark.
    if (p.O4 == 0)
        t += InstantMark;
    else
        t += "  ORB " + A1(p.O4);
    return t;
}

Branch PlanetaryPatternText(const TEventDef& d)
{
    const TPlanetaryPatternParams& p = d.PlanetaryPattern;
    // Pattern numbers start at 1, as do the entries used from the name table; members outside 1 to
    // 10 are not written.
    Text patterns;
    for (int i = 1; i <= 10; ++i)
        if (Has(p.F5, i)) patterns += Text(" ") + PlanetaryPatternNames[static_cast<std::size_t>(i)];
    Text t =
        CW(p.F1) + " " + G(p.F2) + ConditionPart(p.F2A) + " " + patterns + " " + CW(p.F3) + " " + G(p.F4);
    if (p.F7 == 1) t += " HELIO";
    return t;
}

Branch FrontBackText(const TEventDef& d)
{
    const TFrontBackParams& p = d.FrontBack;
    const Text head = CW(p.LR1) + " (" + G(p.LR2) + ") ";
    // Relative to body 0 in the same chart the side has names of its own. For any other body or
    // another chart it is "FRONT" or "BACK", followed by the chart and the body.
    if (p.LR4 == 0 && p.LR1 == p.LR3) return head + (p.LR5 == 0 ? "OCCIDENTAL" : "ORIENTAL");
    return head + (p.LR5 == 0 ? "FRONT" : "BACK") + " " + CW(p.LR3) + " " + G1(p.LR4);
}

Branch BetweenText(const TEventDef& d)
{
    const TBetweenParams& p = d.Between;
    // Both words are set in each case that leaves the switch by break, and the default returns
    // directly. A new case must set both, because the last line uses them unchecked.
    const char* first = nullptr;
    const char* second = nullptr;
    switch (p.BT7) {
    case 1:
        first = "  APPLY ", second = " APPLY ";
        break;
    case 2:
        first = "  SEPARATE ", second = " SEPARATE ";
        break;
    // Example: BT7 of 3 reads as the first body, "APPLY", the moving bodies, "SEPARATE", the
    // second body. The chart words appear only in the default form.
    case 3:
        first = "  APPLY ", second = " SEPARATE ";
        break;
    case 4:
        first = "  SEPARATE ", second = " APPLY ";
        break;
    default:
        return CW(p.BT1) + " (" + G(p.BT2) + ") BETWEEN " + CW(p.BT3) + " " + G1(p.BT4) + "," + G1(p.BT5);
    }
    return G1(p.BT4) + first + G(p.BT2) + second + G1(p.BT5);
}

Branch TowardsFromText(const TEventDef& d)
{
    const TTowardsFromParams& p = d.TowardsFrom;
    const Text head = CW(p.CT1) + " (" + G(p.CT2) + ") ";
    Text t;
    // The sign of CT6 selects the meaning: above 0 it is the angle the motion leads to, written
    // after "TO"; below 0 its size is an orb. So 90 gives " TO " with 90 degrees and -5 gives "
    // ORB " with 5 degrees, while 0 adds no number.
    if (p.CT6 > 0) {
        t = head + (p.CT5 == 0 ? TowardsGlyph : AwayGlyph) + " " + CW(p.CT3) + " " + G1(p.CT4) + " TO " +
            A1(p.CT6);
    } else {
        t = head + (p.CT5 == 0 ? "WANING" : "WAXING") + " " + CW(p.CT3) + " " + G1(p.CT4);
        if (p.CT6 != 0) t += " ORB " + A1(std::fabs(p.CT6));
    }
    static constexpr std::array<const char*, 5> coords = {"", " HELIO", " PHASE", " IN MUNDO", " DECL"};
    t += TableWord(coords, p.CT0);
    if (p.CT7 != 1) t += " H:" + N(p.CT7);
    return t;
}

Branch CalendarText(const TEventDef& d)
{
    const TCalendarParams& p = d.Calendar;
    Text t;
    // DAY1 selects which of the other fields counts; the sets of the other choices may still hold
    // old values and are not read.
    switch (p.DAY1) {
    case 0:
        t = "DAY OF WEEK: ";
        // Weekdays 1 to 7 are shown by the glyph of the ruling body, looked up in a table, and not
        // by their names.
        for (int w = 1; w <= 7; ++w)
            if (Has(p.DAY2, w)) t += G1(EventWeekdayRulers[static_cast<std::size_t>(w)]);
        break;
    case 1:
        t = "DAY OF MONTH: ";
        for (int day = 1; day <= 31; ++day)
            if (Has(p.DAY3, day)) t += N(day) + "  ";
        break;
    case 2:
        t = "MONTH OF YEAR: ";
        for (int m = 1; m <= 12; ++m)
            if (Has(p.DAY4, m)) t += U(MonthAbbreviations[static_cast<std::size_t>(m)]) + " ";
        break;
    // Two different ends are minutes since midnight, split into hours and minutes: 570 and 945 are
    // written "9:30  15:45".
    case 3:
        if (p.DAY5 == p.DAY6)
            t = "HOUR OF DAY: " + N(p.DAY5);
        else
            t = "HOUR OF DAY: " + N(p.DAY5 / 60) + ":" + N(p.DAY5 % 60) + "  " + N(p.DAY6 / 60) + ":" +
                N(p.DAY6 % 60);
        break;
    case 4:
        t = "DECIMAL PATTERN ";
        for (int digit = 0; digit <= 9; ++digit)
            if (Has(p.DAY7, digit)) t += N(digit) + "  ";
        break;
    case 5:
        t = "LEAP YEAR";
        break;
    default:
        break;
    }
    return t + InstantIf(d);
}

Branch PictureAspectText(const TEventDef& d)
{
    const TPictureAspectParams& p = d.PictureAspect;
    // Code 2 means the body takes no part in the sum, so neither a coefficient nor a glyph is
    // written. The other codes pick the word placed before the glyph.
    auto term = [](std::uint8_t body, std::uint8_t code) {
        return code == 2 ? Text() : TableWord(PictureCoefficientWords, code) + G1(body);
    };
    Text a, b;
    // PT9 places the chart word before the aspect (0), after it (1) or on both sides (2). Other
    // values leave both places empty.
    switch (p.PT9) {
    case 0:
        a = CW(1);
        break;
    case 1:
        b = CW(1);
        break;
    case 2:
        a = b = CW(1);
        break;
    default:
        break;
    }
    const Text constant = p.PT100 != 0 ? " +" + A1(p.PT100) + " " : Text();
    Text t = term(p.PT1, p.PT4) + term(p.PT2, p.PT5) + term(p.PT3, p.PT6) + term(p.PT35, p.PT65) + constant +
             " " + a + " " + Aspects(p.PT7) + " " + G(p.PT8) + " " + b + InstantIf(d);
    if (p.PT11 != 1) t += " " + N(p.PT11) + "H";
    if (KnownCoordinate(p.PT12)) t += " " + Coord(p.PT12) + " ";
    return t;
}

Branch InterceptionText(const TEventDef& d)
{
    const TInterceptionParams& p = d.Interception;
    // IPL4 tells whether a body or a set of houses is intercepted. Any other value returns an
    // empty text, not a missing one, so a lag would still be written.
    if (p.IPL4 == 0) return TransitPrefix(p.IPL1) + G1(p.IPL2) + " INTERCEPTED";
    if (p.IPL4 == 1)
        return (p.IPL3 == 1 ? " " + CW(1) : Text()) + " HOUSE" + "  " + Houses(p.IPL5) + " INTERCEPTED";
    return Text();
}

Branch HouseRulerText(const TEventDef& d)
{
    const THouseRulerParams& p = d.HouseRuler;
    Text t = TransitPrefix(p.RS1) + " RULE OF " + House1(p.RS2) + " ";
    // RS3 selects what is said of the ruler, and each case reads just the fields it needs: signs,
    // houses, direction, an aspect to a second ruler, a dignity or an interception.
    switch (p.RS3) {
    case 0:
        t += "IN " + Signs(p.RS4);
        break;
    case 1:
        t += "IN " + Houses(p.RS5) + " ";
        break;
    case 2:
        if (p.RS6 == 0)
            t += " DIRECT";
        else if (p.RS6 == 1)
            t += " RETROGRADE";
        break;
    case 3:
        t += " " + Aspects(p.RS8) + " RULE OF " + House1(p.RS7);
        break;
    case 4:
        t += " ZOD POSITION  " + TableWord(DignityNames, p.RS10);
        break;
    case 5:
        t += " HOUSE POSITION " + TableWord(DignityNames, p.RS10);
        break;
    case 6:
        t += " INTERCEPTED";
        break;
    default:
        break;
    }
    if (p.RS1A == 1) t += " (USE " + CW(1) + " HOUSE)";
    return t;
}

Branch StelliumText(const TEventDef& d)
{
    const TStelliumParams& p = d.Stellium;
    Text t = "STELLIUM " + CW(p.IS1) + " " + G(p.IS3) + " ARC " + A1(p.IS5) + " N " + N(p.IS4);
    if (p.IS7 == 1) t += " HELIO";
    if (p.IS2 != 1) t += " H" + N(p.IS2);
    // The centre is optional. The empty value stands for "none", because 0 is itself a valid
    // position.
    if (!IsEmptyValue(p.IS6)) t += " CENTER " + Z1(p.IS6);
    return t;
}

Branch DignityText(const TEventDef& d)
{
    const TDignityParams& p = d.Dignity;
    static constexpr std::array<const char*, 2> positions = {"ZOD POSITION", "HOUSE POSITION"};
    return CW(p.PD1) + " " + G(p.PD4) + " " + TableWord(positions, p.PD2) + " " +
           TableWord(DignityNames, p.PD3);
}

Branch MoonFirstLastAspectText(const TEventDef& d)
{
    const TMoonFirstLastAspectParams& p = d.MoonFirstLastAspect;
    static constexpr std::array<const char*, 3> words = {"MAKES FIRST ASPECT ", "MAKES LAST ASPECT ",
                                                         "ASPECT BEFORE VOID COURSE "};
    Text t = CW(p.MA1) + " MOON ";
    // The first three codes put an aspect in front of the bodies. For higher codes the bodies
    // follow "MOON" directly and the aspect set is not read.
    if (p.MA2 <= 2) t += TableWord(words, p.MA2) + Aspects(p.MA5) + " TO ";
    t += G(p.MA3);
    if (RulerConditionIsActive(p.MA4)) t += " " + RulerConditionText(p.MA4);
    return t;
}

Branch AsteroidAspectText(const TEventDef& d, bool showOrb, std::string_view orbWord)
{
    const TAsteroidAspectParams& p = d.AsteroidAspect;
    // Collecting the numbers in a bit set merges duplicates, so an asteroid entered twice is
    // listed once. Zeros are unused slots and are skipped.
    BitSet310001 numbers;
    for (std::int32_t n : p.ATA2)
        if (n != 0) BitSet310001Include(numbers, n);
    std::string list;
    BitSet310001ToText(numbers, list);
    // The list is cut on its own first, so a very long one is bounded before the rest of the
    // caption is put around it; EventText cuts the whole line again.
    Text t = CW(p.ATA4) + " " + G(p.ATA5) + " " + Aspects(p.ATA3) + " " + CW(p.ATA1) + " ASTEROIDS(" +
             CutToCapacity(list) + ")" + OrbSuffix(d, showOrb, orbWord, p.ATA6);
    static constexpr std::array<const char*, 5> coords = {"", " HELIO", " DECL", " GEO LAT", " HELIO LAT"};
    return t + TableWord(coords, p.ATA7);
}

Branch DistanceText(const TEventDef& d)
{
    const TDistanceParams& p = d.Distance;
    const Text left = CW(p.ZA1) + " " + G(p.ZA2) + ConditionPart(p.ZA3);
    const Text right = CW(p.ZA4) + " " + G(p.ZA5) + ConditionPart(p.ZA6);
    static constexpr std::array<const char*, 3> kinds = {"ZOD DISTANCE", "HOUSE DISTANCE",
                                                         "SIDEREAL ZOD DISTANCE"};
    Text t;
    // The check also guards the index into the three words. Without a known kind the line starts
    // directly with the distances.
    if (p.ZA7 <= 2) t = left + "  " + kinds[p.ZA7] + "  " + right + " IS ";
    // Every distance is followed by a comma, and the last one is removed below: {0, 3} builds
    // "0,3," and ends as "0,3 SIGNS".
    for (int distance = 0; distance <= 11; ++distance)
        if (Has(p.ZA9, distance)) t += N(distance) + ",";
    // The short string the text is built in holds 255 characters; its last one is the final comma or
    // not.
    t = CutToCapacity(t);
    if (!t.empty() && t.back() == ',') t.pop_back();
    if (p.ZA7 == 0 || p.ZA7 == 2)
        t += " SIGNS";
    else if (p.ZA7 == 1)
        t += "   HOUSES";
    return t;
}

Branch TransitDataAgeText(const TEventDef& d)
{
    const TTransitDataAgeParams& p = d.TransitDataAge;
    // TST3 is read only for the form with two limits; the other two compare with TST2 alone.
    switch (p.TST1) {
    case 0:
        return "TRANSIT DATA LESS THAN " + F(p.TST2) + " Y";
    case 1:
        return "TRANSIT DATA MORE THAN " + F(p.TST2) + " Y";
    case 2:
        return "TRANSIT DATA BETWEEN " + F(p.TST2) + " Y AND " + F(p.TST3) + " Y";
    default:
        return Text();
    }
}

// ---------------------------------------------------------------------------------------------------
// Kinds 30..51

Branch NumericSeriesText(const TEventDef& d)
{
    const TNumericSeriesParams& p = d.NumericSeries;
    // The sign of NEV3 selects the unit. From 0 up it is a duration in days, multiplied by T.
    // Below 0 it is a number of price bars written without its sign, so -12 reads as 12 bars.
    // Cases 4 and 25 share this text.
    const Text w = p.NEV3 >= 0 ? "(" + U(Dur(0, p.NEV3)) + "*T+" + A1(p.NEV4) + ")"
                               : "(" + U(F4(-p.NEV3)) + "*BARS+" + A1(p.NEV4) + ")";
    static constexpr std::array<const char*, 6> geocentric = {
        "GRAVITATION FORCE (GEOCENTRIC) OF ", "ROC GRAVITATION FORCE (GEOCENTRIC) OF ",
        "TIDAL FORCE(GEOCENTRIC) OF ",        "ROC OF TIDAL FORCE(GEOCENTRIC) OF ",
        "POTENTIAL(GEOCENTRIC) OF ",          "ROC OF POTENTIAL(GEOCENTRIC) OF "};
    static constexpr std::array<const char*, 6> heliocentric = {
        "GRAVITATION FORCE (HELIOCENTRIC) OF ", "ROC OF GRAVITATION FORCE (HELIOCENTRIC) OF ",
        "TIDAL FORCE(HELIOCENTRIC) OF ",        "ROC OF TIDAL FORCE(HELIOCENTRIC) OF ",
        "POTENTIAL(HELIOCENTRIC) OF ",          "ROC OF POTENTIAL(HELIOCENTRIC) OF "};
    switch (p.NEV1) {
    case 0:
        return Text("CONST");
    case 1:
        return CW(p.NEV2) + " CM: RADIUS";
    case 2:
        return CW(p.NEV2) + " CM-JUPITER: LONGIT";
    case 3:
        return CW(p.NEV2) + " CM ROC: RADIUS";
    case 4:
        return "WAVE" + w;
    case 25: {
        Text t = "TRIANGLE WAVE" + w;
        // A curve value of 1 is the plain triangle and is not mentioned.
        if (p.NEV9 != 1) t += "  CURV  " + F(p.NEV9);
        return t;
    }
    case 5:
        return "SIN(" + G1(p.NEV6) + "-" + G1(p.NEV7) + "+" + A1(p.NEV4) + ")";
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        // The table follows the order of NEV1 from 6 on: 8 gives entry 2, the geocentric tidal
        // force. Inserting a word would shift all later ones.
        return geocentric[p.NEV1 - 6u] + G1(p.NEV8);
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        // Seen from the Sun, body 0 stands for the Earth and is written as a word instead of its
        // glyph.
        return heliocentric[p.NEV1 - 12u] + (p.NEV8 == 0 ? Text("EARTH") : G1(p.NEV8));
    case 18:
        return Text("CM: LATITUDE");
    case 19:
        return CW(p.NEV2) + " CM: OUT OF SOLAR SURFACE";
    case 20:
        return "TIDAL FORCE HORIZONTAL(GEOCENTRIC) OF " + G1(p.NEV8);
    default:
        return Text();
    }
}

Branch AngleSeriesText(const TEventDef& d)
{
    const TAngleSeriesParams& p = d.AngleSeries;
    Text q, pre;
    // The two words serve different forms: `q` follows the name of a single body, `pre` goes
    // before a pair. Both must be set for each measure, since which one is used is decided later.
    switch (p.NUMANGL5) {
    case 0:
        q = " ";
        pre = (p.NUMANGL4 == 11 || p.NUMANGL4 == 12) ? "DIFFERENCE BETWEEN " : "ANGLE BETWEEN ";
        break;
    case 1:
        q = " SPEED", pre = "SPEED BETWEEN ";
        break;
    case 2:
        q = " ACCELERATION", pre = "ACCELERATION BETWEEN ";
        break;
    default:
        break;
    }
    const Text shortName = TableWord(CoordinateNamesShort, p.NUMANGL4);
    const Text longName = TableWord(CoordinateNames, p.NUMANGL4);
    // Equal body numbers mean the series of one body, while different ones mean the angle between
    // the two.
    const bool sameBody = p.NUMANGL3 == p.NUMANGL2;
    Text base;
    // The chart field selects natal or transit wording. Any other value leaves the base empty, and
    // only the function's own words remain.
    if (p.NUMANGL1 == 0)
        base = sameBody ? "NAT " + G1(p.NUMANGL3) + " " + shortName + q
                        : pre + G1(p.NUMANGL3) + " AND " + G1(p.NUMANGL2) + "   " + longName;
    else if (p.NUMANGL1 == 1)
        base = sameBody ? G1(p.NUMANGL3) + "  " + shortName + q
                        : pre + G1(p.NUMANGL3) + " AND " + G1(p.NUMANGL2) + " TRANS " + longName;
    if (p.NUMANGL7 != 1) base += "  " + N(p.NUMANGL7) + "H";
    const int function = p.NUMANGL6;
    Text off;
    // The offset has a meaning only for the sine, cosine and triangle functions, so other
    // functions ignore a value left in the field. A positive offset needs its plus sign written
    // here to separate it from the base.
    if ((function == 1 || function == 2 || function == 18 || function == 19) && p.NUMANGL9 != 0)
        off = (p.NUMANGL9 > 0 ? "+" : "") + A1(p.NUMANGL9);
    static constexpr std::array<const char*, 6> instants = {"MAX", "MIN", "EXTR", "0", "S-N", "N-S"};
    static constexpr std::array<const char*, 5> sides = {" NORTH", " SOUTH", " OUT OF BOUND",
                                                         " OUT OF BOUND NORTH", " OUT OF BOUND SOUTH"};
    static constexpr std::array<const char*, 3> bounds = {
        "OUT OF BOUND AND MAX NORTH", "OUT OF BOUND AND MAX SOUTH", "EXTREMUM OUT OF BOUND"};
    // The function number selects the frame around the base. Functions 3 to 8, 14 to 16, 21 and 22
    // name moments and carry the instant mark; they are the same ones MakeEventInstant accepts for
    // this kind.
    switch (function) {
    case 0:
        return base;
    case 1:
        return "SIN( " + base + off + " )";
    case 2:
        return "COS( " + base + off + " )";
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        // The first function of each group is subtracted to get the table index: 5 gives entry 2,
        // "EXTR". In the groups below, 12 gives " OUT OF BOUND NORTH" and 16 gives the third
        // bound.
        return base + InstantMarkGlyph + instants[function - 3u];
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        return "( " + base + " )" + sides[function - 9u];
    case 14:
    case 15:
    case 16:
        return "( " + base + " )" + InstantMarkGlyph + bounds[function - 14u];
    case 17:
        return "(" + base + " )" + " ANGLE SEPARATION (-180..+180)";
    case 18:
        return "(" + base + off + " )" + " SIN TRIANGLE WAVE";
    case 19:
        return "(" + base + off + " )" + " COS TRIANGLE WAVE";
    case 20:
        return "(" + base + " )" + " ANGLE SEPARATION (0..360)";
    case 21:
        return "( " + base + " )" + InstantMarkGlyph + "REACHES MAX NORTH";
    case 22:
        return "( " + base + " )" + InstantMarkGlyph + "REACHES MAX SOUTH";
    case 23:
        // The parallax belongs to one body, so the base with its coordinate and measure is
        // dropped.
        return "PARALLAX " + G1(p.NUMANGL3);
    default:
        return base;
    }
}

Branch PlanetaryHourText(const TEventDef& d)
{
    const TPlanetaryHourParams& p = d.PlanetaryHour;
    Text t;
    if (p.PL_HOURS2 == 0)
        t = G(p.PL_HOURS1) + " PLANETARY HOUR";
    else if (p.PL_HOURS2 == 1)
        t = N(p.PL_HOURS3) + " LUNAR DAY";
    return t + InstantIf(d);
}

Branch TimeWaveText(const TEventDef& d)
{
    const TTimeWaveParams& p = d.TimeWave;
    // The same body twice is written once; two different ones are written as a difference.
    Text t = p.METR2 == p.METR3 ? G1(p.METR2) : G1(p.METR2) + "-" + G1(p.METR3);
    if (p.METR1 == 1) t += " HELIO";
    if (p.METR11 == 0)
        t += " TIME SIN WAVE";
    else if (p.METR11 == 1)
        t += " TIME COS WAVE";
    // METR4 is a frequency and is shown as a period in degrees: 4 gives 90. The helper writes
    // nothing for 0 instead of dividing by it.
    return t + "; PERIOD: " + A1Period(p.METR4) + "  ALGORITHM: " + N(p.METR5);
}

Branch PriceMoveText(const TEventDef& d)
{
    const TPriceMoveParams& p = d.PriceMove;
    const Text vk = U(ValueKindName(p.PRICE5));
    // The 64-bit copy makes the sum with PRICE2 a 64-bit one as well.
    const std::int64_t now = p.PRICE0;
    // A span other than 0 describes a move between two bars. PRICE2 counts back from the later
    // bar: with PRICE0 2 and PRICE2 5 the move runs from 7 bars before to 2 bars before. A span of
    // 0 describes the value at one bar.
    if (p.PRICE2 != 0)
        return vk + "  " + PriceBarsBeforeText(p.PRICE2 + now) + InstantMarkGlyph + PriceBarsBeforeText(now) +
               " MOVE " + NoPct(U(ChangeConditionText(p.PRICE3, " UP", " DOWN", 0)));
    // A single value has no direction, so the words for up and down become "POSITIVE" and
    // "NEGATIVE" for kinds that can have either sign, and a blank for the rest.
    const bool signedKind = ValueKindIsSigned(p.PRICE5);
    const char* up = signedKind ? " POSITIVE" : " ";
    const char* down = signedKind ? " NEGATIVE" : " ";
    return vk + "  " + PriceBarsBeforeText(now) + InstantMarkGlyph + " IS " +
           NoPct(U(ChangeConditionText(p.PRICE3, up, down, 0)));
}

Branch PriceBarShapeText(const TEventDef& d)
{
    const TPriceBarShapeParams& p = d.PriceBarShape;
    Text t;
    // -1 means any weekday, since 0 must remain usable as a value; the hour below works the same
    // way.
    if (p.PRICE8 != -1) t += N(p.PRICE8) + " DAY OF WEEK  ";
    if (p.PRICE9 != -1) t += N(p.PRICE9) + " HOUR  ";
    t += N(p.PRICE1) + " BEFORE";
    if (p.PRICE1 == 0) t.clear();
    const std::string up(1, UpGlyph), down(1, DownGlyph);
    // Ties each price pair to its condition, so the loop writes them in a fixed order and leaves
    // out those that are not in use.
    const std::pair<const char*, const TChangeCondition*> conditions[] = {
        {" H-L ", &p.PRICE3}, {" C-O ", &p.PRICE5}, {" O-L ", &p.PRICE7}};
    for (const auto& [word, c] : conditions)
        if (ChangeConditionUsed(*c)) t += word + NoPct(ChangeConditionText(*c, up, down, 1)) + ";";
    t = U(t);
    if (p.PRICE10 != 0) t += " DELTA: " + N(p.PRICE10);
    return t;
}

Branch PriceBarPatternText(const TEventDef& d)
{
    const TPriceBarPatternParams& p = d.PriceBarPattern;
    Text t;
    if (p.PR_M0 == 0)
        t = "PRICE BAR PATTERN; PERIOD:" + N(p.PR_M1) + " REMAINDER: ";
    else if (p.PR_M0 == 1)
        t = "INTRADAY BAR PATTERN; PERIOD:" + N(p.PR_M1) + " REMAINDER: ";
    // The remainders are kept as a set, so they come out in ascending order and without
    // duplicates.
    for (int r = 0; r <= 255; ++r)
        if (Has(p.PR_M2, r)) t += " " + N(r);
    return t;
}

Branch WaveletText(const TEventDef& d)
{
    const TWaveletParams& p = d.Wavelet;
    const Text tail = " PHASE:" + A1(p.INTERACT_2) + "  WIDTH: " + A1(p.INTERACT_3);
    // Above 0 the period is a duration in days; otherwise its size counts price bars, so -20 reads
    // as 20 bars. Phase and width are written alike in both forms.
    if (p.INTERACT_1 > 0) return "REGALAR WAVELET PERIOD: " + U(Dur(1, p.INTERACT_1)) + tail;
    return "REGALAR WAVELET PERIOD: " + U(FloatToFixedText(8, 3, std::fabs(p.INTERACT_1))) + " BARS" + tail;
}

Branch SignRulershipText(const TEventDef& d)
{
    const TSignRulershipParams& p = d.SignRulership;
    const bool sameBody = p.U_R_2 == p.U_R_3;
    const Text base = sameBody ? G1(p.U_R_2) : "ANGLE BETWEEN " + G1(p.U_R_2) + "-" + G1(p.U_R_3);
    Text t;
    // A natal position does not move, so the natal wording is chosen before `_CM` is looked at.
    if (p.U_R_1 == 0)
        t = "NAT " + base + " IN ";
    else if (d._CM == 0)
        t = base + " IN ";
    else if (d._CM == 1)
        t = base + InstantMarkGlyph;
    else
        t = base;
    // Both tables are indexed by U_R_4 and must keep the same order and length; a new kind of
    // rulership needs a word in each.
    static constexpr std::array<const char*, 12> own = {" OWN SING OF DIGNITY ",
                                                        " OWN SING OF DETRIMENT ",
                                                        " OWN EGYPT TERM",
                                                        " OWN PTOLEMY TERM",
                                                        " OWN FACE ",
                                                        " OWN DECANATE ",
                                                        " OWN SIGN OF EXALTATION ",
                                                        " OWN SIGN OF FALL ",
                                                        " OWN SING OF DIGNITY(MODERN) ",
                                                        " OWN SING OF DETRIMENT(MODERN) ",
                                                        " OWN DUAD ",
                                                        " OWN DUAD(MODERN) "};
    static constexpr std::array<const char*, 12> others = {"SING RULED BY ",
                                                           "SING DETRIMENT BY ",
                                                           "EGYPT TERM ",
                                                           "PTOLEMY TERM ",
                                                           "FACE OF ",
                                                           "DECANATE RULED BY ",
                                                           "SIGN EXALTED BY ",
                                                           "SIGN FALL OF ",
                                                           "SING RULED(MODERN) BY ",
                                                           "SING DETRIMENT(MODERN) BY ",
                                                           "DUAD ",
                                                           "DUAD(MODERN) "};
    // The "OWN" wording needs one body whose ruler set holds just that body. With body 4 on both
    // sides and the set {4}, U_R_4 of 4 reads " OWN FACE "; with {4, 5} it reads "FACE OF " and
    // the set.
    if (sameBody && p.U_R_5 == MakeByteSet({p.U_R_2}))
        t += TableWord(own, p.U_R_4);
    else
        t += TableWord(others, p.U_R_4) + G(p.U_R_5);
    if (KnownCoordinate(p.U_R_6)) t += " " + Coord(p.U_R_6);
    if (p.U_R_7 != 1) t += " " + N(p.U_R_7) + "H";
    return t;
}

Branch CycleIndexText(const TEventDef& d)
{
    const TCycleIndexParams& p = d.CycleIndex;
    const Text h = p.I_4 != 1 ? " " + N(p.I_4) + "H" + "  " : Text("  ");
    const Text o = A1(p.I_2);
    const Text s = G(p.I_3);
    // Body 1, the Moon, has no place of its own in a heliocentric sum. Cases 1, 3, 5, 7 and 9
    // write this reduced set; the record itself is not changed.
    TByteSet withoutMoon = p.I_3;
    withoutMoon.reset(1);
    const Text s2 = G(withoutMoon);
    // The orb is written only for the indexes that count pictures or midpoints, cases 0 to 3 and
    // 10 to 13. The sums of separations do not use one.
    switch (p.I_1) {
    case 0:
        return "PLANETARY PICTURES GEO(0-180) ORB " + o + "  " + h + s;
    case 1:
        return "(RERI) PLANETARY PICTURES HELIO(0-180) ORB " + o + "  " + h + s2;
    case 2:
        return "PLANETARY PICTURES GEO(0-360) ORB " + o + "  " + h + s;
    case 3:
        return "PLANETARY PICTURES HELIO(0-360) ORB " + o + "  " + h + s2;
    case 4:
        return "SUM OF ANGLE SEPARATION GEO (-180..+180)  " + h + s;
    case 5:
        return "SUM OF ANGLE SEPARATION HELIO (-180..+180)  " + h + s2;
    case 6:
        return "(BARBAULT)SUM OF ABSOLUTE ANGLE SEPARATION GEO (0..+180)  " + h + s;
    case 7:
        return "SUM OF ABSOLUTE ANGLE SEPARATION HELIO (0..+180)  " + h + s2;
    case 8:
        return "SUM OF ANGLE SEPARATION (0..360 SCALE) GEO  " + h + s;
    case 9:
        return "SUM OF ANGLE SEPARATION (0..360 SCALE) SCALE HELIO  " + h + s2;
    case 10:
        return "AMOUNT MIDPOINT CONJUNCTIONS GEO ORB " + o + "  " + h + s;
    case 11:
        return "AMOUNT MIDPOINT CONJUNCTIONS HELIO ORB " + o + "  " + h + s;
    case 12:
        return "AMOUNT MIDPOINT OPPOSITIONS GEO ORB " + o + "  " + h + s;
    case 13:
        return "AMOUNT MIDPOINT OPPOSITIONS HELIO ORB " + o + "  " + h + s;
    case 14:
        return "INDEX OF CYCLICAL VARIATION GEO  " + h + s;
    case 15:
        return "INDEX OF CYCLICAL VARIATION HELIO  " + h + s;
    case 16:
        return Text("HOFF ZODIACAL INDEX");
    case 17:
        return "WAXING SEPARTIONS-WANING SEPARATIONS GEO " + h + s;
    case 18:
        return "(GANEAU)WAXING SEPARTIONS-WANING SEPARATIONS HELIO " + h + s;
    default:
        return Text();
    }
}

Branch CycleTermText(const TEventDef& d)
{
    const TCycleTermParams& p = d.CycleTerm;
    static constexpr std::array<const char*, 4> shapes = {"SIN(", "STEP(", "TRIANGLE(", "SAW("};
    Text t = TableWord(shapes, p.W_1);
    // The shape word opens the bracket that the return statement closes, so period, phase and
    // memory all stand inside it.
    if (p.W_2 == 0)
        t += U(Dur(0, p.W_3)) + "*T+" + A1(p.W_4);
    else if (p.W_2 == 1)
        t += Cmp(p.W_3) + "*BARS+" + A1(p.W_4);
    // W_5 is written only when W_6 turns the memory on, as 1 for back or 2 for back and front; a
    // number left over in W_5 stays hidden otherwise.
    if (p.W_6 == 1)
        t += "; MEMORY BACK:" + Cmp(p.W_5);
    else if (p.W_6 == 2)
        t += "; MEMORY BACK/FRONT:" + Cmp(p.W_5);
    return t + ")";
}

Branch AspectStrengthText(const TEventDef& d)
{
    const TAspectStrengthParams& p = d.AspectStrength;
    const Text close = p.C_6 == 1 ? "CLOSE " : "";
    Text t;
    // The strength exists for three or four bodies; with another count the caption has no heading
    // and shows only the parts below.
    if (p.C_2 == 3 || p.C_2 == 4) t = N(p.C_2) + "PL ASPECT STRENGTH " + close + " (" + G(p.C_1) + ")";
    static constexpr std::array<const char*, 3> orbs = {" ORB ", " N ORB ", " EQUIDISTANT ORB "};
    if (InRange(p.C_7, 0, 2)) t += TableWord(orbs, p.C_7) + A1(p.C_5);
    if (p.C_4 == 1) t += " HELIO";
    return t + InstantIf(d);
}

Branch ChartAspectText(const TEventDef& d, bool showOrb)
{
    const TChartAspectParams& p = d.ChartAspect;
    // Kind 0 is the natal chart and has a fixed word. The others are looked up in the list
    // supplied by the installed source, and without a source they come out empty.
    auto kind = [](std::int32_t n) { return n == 0 ? Text("NAT") : U(ChartKindName(n)); };
    Text t = kind(p.S_1) + " " + BracketedSetText(p.S_2, BodySetBodies) + " " +
             BracketedSetText(p.S_6, BodySetAspects) + " " + kind(p.S_3) + " " +
             BracketedSetText(p.S_4, BodySetBodies);
    static constexpr std::array<const char*, 5> coords = {"", " HELIO ", " GEO LAT ", " DECL ",
                                                          " HELIO LAT "};
    t += TableWord(coords, p.S_7);
    // This kind uses its own word for the orb, so the caller decides only whether it is shown.
    if (d._CM == 0 && showOrb) t += " ORB:" + A1(p.S_5);
    t += InstantIf(d);
    if (p.S_8 == 1)
        t += " APPLY";
    else if (p.S_8 == 2)
        t += " SEPARATE";
    return t + NatalFilterWords(p.S_9);
}

Branch OccultationText(const TEventDef& d)
{
    const TOccultationParams& p = d.Occultation;
    Text t = G(p.U_1) + "  OCCULT  " + G(p.U_2);
    // The orb of a state is written whether or not the caller wants orbs, as that choice is not
    // passed in.
    if (d._CM == 0) t += " ORB:" + A1(p.U_3);
    return t + InstantIf(d);
}

Branch FundamentalText(const TEventDef& d)
{
    const TFundamentalParams& p = d.Fundamental;
    const Text name = U(p.F_1.View());
    Text t;
    if (p.F_6 == 0)
        t = name;
    else if (p.F_6 == 1)
        t = "LN " + name;
    else if (p.F_6 == 2)
        t = "ROC " + name;
    // The sign of the lag is spelled out: -30 reads "MINUS" and a duration of 30 days. This lag
    // belongs to the data series and is separate from the event's own lag, which EventText adds.
    if (p.F_2 > 0)
        t += " LAG: " + U(Dur(0, p.F_2));
    else if (p.F_2 < 0)
        t += " LAG: MINUS " + U(Dur(0, std::fabs(p.F_2)));
    // A state is judged by an interval of values, an instant by the direction of change; the
    // fields of the other form are not read.
    if (d._CM == 0) {
        if (p.F_5 == 1)
            t += " INSIDE INTERVAL " + Cmp(p.F_3) + "," + Cmp(p.F_4);
        else if (p.F_5 == 2)
            t += " OUTSIDE INTERVAL " + Cmp(p.F_3) + "," + Cmp(p.F_4);
    } else if (d._CM == 1) {
        if (p.F_7 == 1)
            t += " INCREASE";
        else if (p.F_7 == 2)
            t += " DECREASE";
    }
    return t;
}

Branch StepText(const TEventDef& d)
{
    const TStepParams& p = d.Step;
    return "STEP " + G(p.ST_1) + " (" + A1(p.ST_3) + "," + A1(p.ST_4) + ")" + CoordSuffix(p.ST_2);
}

// The 10-degree segments i (1..200) of the set: "0°  10°;" for segment 1.
Text Segments(const TByteSet& s)
{
    Text t;
    for (int i = 1; i <= 200; ++i)
        if (Has(s, i)) t += A1((i - 1) * 10.0) + "  " + A1(i * 10.0) + ";";
    return t;
}

Branch DoublePositionText(const TEventDef& d)
{
    const TDoublePositionParams& p = d.DoublePosition;
    Text placeA = d._CM == 1 ? Text(1, InstantMarkGlyph) : Text(" IN ");
    // The same set is read in two ways. With DZ_3 at 0 member 3 is the third sign; otherwise it is
    // the third 10-degree segment, from 20 to 30 degrees. DZ_4 does the same for the second place.
    placeA += p.DZ_3 == 0 ? Signs(p.DZ_6) + " " : Segments(p.DZ_6);
    const Text placeB = p.DZ_4 == 0 ? " IN " + Signs(p.DZ_7) + " " : Segments(p.DZ_7);
    Text t = G(p.DZ_1) + placeA + " AND " + G(p.DZ_2) + placeB;
    if (p.DZ_5 == 1)
        t += "  HELIO";
    else if (p.DZ_5 == 2)
        t += "  IN MUNDO";
    return t;
}

// Each case must read the block of its own kind. A missing result means that the record cannot be
// described and suppresses the lag, while an empty text still lets the lag through. A new event
// kind needs a case here, or its caption stays empty.
Branch KindText(const TEventDef& d, bool showOrb, std::string_view orbWord)
{
    switch (d._T) {
    case EventKind::ZodiacPosition:
        return ZodiacPositionText(d);
    case EventKind::Motion:
        return MotionText(d);
    case EventKind::Aspect:
        return AspectText(d, showOrb, orbWord);
    case EventKind::Midpoint:
        return MidpointText(d, showOrb, orbWord);
    case EventKind::PositionRange:
        return PositionRangeText(d);
    case EventKind::SpeedRange:
        return SpeedRangeText(d);
    case EventKind::SpeedDifference:
        return SpeedDifferenceText(d);
    case EventKind::PlanetaryPhase:
        return PlanetaryPhaseText(d);
    case EventKind::Angle:
        return AngleText(d, orbWord);
    case EventKind::OrbitPoint:
        return OrbitPointText(d);
    case EventKind::PlanetaryPattern:
        return PlanetaryPatternText(d);
    case EventKind::FrontBack:
        return FrontBackText(d);
    case EventKind::Between:
        return BetweenText(d);
    case EventKind::TowardsFrom:
        return TowardsFromText(d);
    case EventKind::Calendar:
        return CalendarText(d);
    case EventKind::VoidOfCourse:
        return CW(d.VoidOfCourse.VC0) + " VOID OF COURSE MOON";
    case EventKind::PictureAspect:
        return PictureAspectText(d);
    case EventKind::FirstRisingBefore: {
        const TFirstRisingBeforeParams& p = d.FirstRisingBefore;
        // The same prefix goes before both bodies, since the two belong to one chart. The
        // receptions below follow the same pattern.
        const Text pre = TransitPrefix(p.FPB1);
        return pre + G1(p.FPB3) + " FIRST RISING BEFORE " + pre + G1(p.FPB2);
    }
    case EventKind::Interception:
        return InterceptionText(d);
    case EventKind::ZodiacReception: {
        const TZodiacReceptionParams& p = d.ZodiacReception;
        const Text pre = TransitPrefix(p.ZR1);
        return pre + G1(p.ZR2) + " ZOD RECEPTION " + pre + G1(p.ZR3);
    }
    case EventKind::HouseReception: {
        const THouseReceptionParams& p = d.HouseReception;
        const Text pre = TransitPrefix(p.HR1);
        return pre + House1(p.HR2) + " RECEPTION " + pre + House1(p.HR3);
    }
    case EventKind::HouseRuler:
        return HouseRulerText(d);
    case EventKind::Term:
        return Text("TERM");
    case EventKind::Stellium:
        return StelliumText(d);
    case EventKind::Dignity:
        return DignityText(d);
    case EventKind::MoonFirstLastAspect:
        return MoonFirstLastAspectText(d);
    case EventKind::AsteroidAspect:
        return AsteroidAspectText(d, showOrb, orbWord);
    case EventKind::Distance:
        return DistanceText(d);
    case EventKind::TransitDataAge:
        return TransitDataAgeText(d);
    case EventKind::NumericSeries:
        return NumericSeriesText(d);
    case EventKind::AngleSeries:
        return AngleSeriesText(d);
    case EventKind::PlanetaryHour:
        return PlanetaryHourText(d);
    case EventKind::TimeWave:
        return TimeWaveText(d);
    case EventKind::PriceMove:
        return PriceMoveText(d);
    case EventKind::PriceBarShape:
        return PriceBarShapeText(d);
    case EventKind::PricePattern:
        return Text("PRICE PATTERN");
    case EventKind::PriceBarPattern:
        return PriceBarPatternText(d);
    case EventKind::ImportantPoint:
        return Text("IMPORTANT POINT");
    case EventKind::Wavelet:
        return WaveletText(d);
    case EventKind::Wave:
        return WaveTermText(d.Wave.UWAVE);
    case EventKind::SignRulership:
        return SignRulershipText(d);
    case EventKind::CycleIndex:
        return CycleIndexText(d);
    case EventKind::CycleTerm:
        return CycleTermText(d);
    case EventKind::AspectStrength:
        return AspectStrengthText(d);
    case EventKind::ChartAspect:
        return ChartAspectText(d, showOrb);
    case EventKind::Occultation:
        return OccultationText(d);
    case EventKind::Fundamental:
        return FundamentalText(d);
    case EventKind::Step:
        return StepText(d);
    case EventKind::Parallax:
        return "PARALLAX " + G1(d.Parallax.PAR_1);
    case EventKind::DoublePosition:
        return DoublePositionText(d);
    default: // kinds 28, 38 and unknown kinds: the lag suffix alone
        return Text();
    }
}

// The glyph of body slot 0..39, of sign 1..12 and of house 1..12; empty outside.
Text BodyGlyph(int slot)
{
    return InRange(slot, 0, BodyGlyphCount - 1) ? BodyGlyphs[static_cast<std::size_t>(slot)] : Text();
}

// The polar angle of term 1's point (A, B) in degrees, 0 up to 360.
double FirstTermPhase(const TWaveDef& w)
{
    // Example: A 1 and B 1 give 45 degrees, A 0 and B 1 give 90.
    return ArcTan2Full(w.Terms[0].B, w.Terms[0].A) * 180.0 / Pi;
}

} // namespace

std::string EventText(const TEventDef& Def, bool ShowOrb, std::string_view OrbWord)
{
    Branch t = KindText(Def, ShowOrb, OrbWord);
    // The branch gave up, so the lag is skipped too and the caller gets an empty caption.
    if (!t) return Text();
    if (Def._Lag != 0) *t += "  LAG:" + N(Def._Lag);
    // The cut comes last, so with a very long text the lag at the end is lost first.
    return CutToCapacity(*t);
}

std::string RulerConditionText(const TRulerCondition& c)
{
    // A condition without a rule gives no text, so callers need no check of their own unless they
    // add brackets or blanks around it.
    if (!RulerConditionIsActive(c)) return Text();
    Text t;
    if (c.Signs.any()) {
        t += "IN ";
        for (int s = 1; s <= 12; ++s)
            if (c.Signs.test(static_cast<std::size_t>(s))) t += SignGlyphs[static_cast<std::size_t>(s)] + " ";
    }
    if (c.Houses.any()) {
        t += "IN ";
        for (int h = 1; h <= 12; ++h)
            if (c.Houses.test(static_cast<std::size_t>(h))) t += HouseGlyphs[static_cast<std::size_t>(h)];
        // The chart is named once after the whole list of houses and applies to all of them; only
        // the transit chart is marked. The ruled houses below have a chart field of their own.
        t += c.HouseChart == 1 ? "TRS " : " ";
    }
    if (c.RuledHouses.any()) {
        // The wording can be reversed to "NOT RULER OF"; this touches the ruled houses only, not
        // the signs and houses above.
        if (c.NotRuler == 0)
            t += " RULER OF ";
        else if (c.NotRuler == 1)
            t += " NOT RULER OF ";
        for (int h = 1; h <= 12; ++h)
            if (c.RuledHouses.test(static_cast<std::size_t>(h)))
                t += HouseGlyphs[static_cast<std::size_t>(h)] + " ";
        t += c.RulerChart == 1 ? "TRS " : " ";
    }
    if (c.MotionRule == 1)
        t += " D";
    else if (c.MotionRule == 2)
        t += " #";
    return CutToCapacity(t);
}

std::string WaveTermText(const TWaveDef& w)
{
    // Moves the weights -1, 0 and 1 to the table positions 0, 1 and 2. The sum is formed as an
    // int, so it does not wrap, and any other weight gives an empty word.
    auto sign = [](std::int8_t c) { return TableWord(WaveSignWords, c + 1); };
    Text t;
    // The time base selects the form: 1 is a wave with its period in days, 2 one with its period
    // in price bars, and 0 and 3 are waves on the positions of up to four bodies.
    switch (w.TimeBase) {
    case 1:
        t = U(Dur(0, w.Period)) + " WAVE" + " PHASE:" + A1(FirstTermPhase(w));
        break;
    case 2:
        t = TrimShort(U(FloatToFixedText(8, 4, w.Period))) + " BARS WAVE" + " PHASE:" + A1(FirstTermPhase(w));
        break;
    case 0:
    case 3: {
        const auto& c = w.Weights;
        const auto& b = w.Bodies;
        // The first body gets a minus but no plus, because nothing stands before it. A weight of 0
        // leaves it out.
        if (c[0] == -1)
            t = "-" + BodyGlyph(b[0]);
        else if (c[0] == 1)
            t = BodyGlyph(b[0]);
        // With time base 3 the second body is written with a minus, whatever the sign of its
        // weight.
        if (c[1] != 0) t += (w.TimeBase == 3 ? Text("-") : sign(c[1])) + BodyGlyph(b[1]);
        if (c[2] != 0) t += sign(c[2]) + BodyGlyph(b[2]);
        if (c[3] != 0) t += sign(c[3]) + BodyGlyph(b[3]);
        // The same body in the first two places with nothing after them stands for that body
        // alone, so the text built so far is replaced by a single glyph.
        if (b[0] == b[1] && c[2] == 0 && c[3] == 0) t = BodyGlyph(b[0]);
        static constexpr std::array<const char*, 4> coords = {"", " HELIO", " IN MUNDO", " PHASE"};
        t += TableWord(coords, w.Coordinate);
        // A wave can be named by one harmonic only if terms 2 to 12 are all empty, which is what K
        // equal to 0 means.
        bool laterTermsEmpty = true;
        for (int k = 1; k < WaveTermCount; ++k)
            laterTermsEmpty = laterTermsEmpty && w.Terms[static_cast<std::size_t>(k)].K == 0;
        const TWaveTerm& first = w.Terms[0];
        if (laterTermsEmpty && first.K != 0) {
            // The harmonic is shown as its length in degrees: K 4 gives 90. The test above rules
            // out a division by zero.
            t += " " + A1(360.0 / first.K);
            // A alone is a pure sine and B alone a pure cosine. When both are present the wave has
            // a phase between them and neither word is written.
            if (first.A == 0 || first.B == 0) {
                if (first.A != 0) t += " SIN";
                if (first.B != 0) t += " COS";
            }
        }
        if (w.TimeBase == 0)
            t += " WAVE";
        else
            t += " " + A1Period(w.Period) + " TIME WAVE";
        break;
    }
    default:
        break;
    }
    return CutToCapacity(t);
}

std::string PriceBarsBeforeText(std::int64_t Bars)
{
    return Bars == 0 ? Text("NOW") : N(Bars) + " PRICE BARS BEFORE";
}

std::string BracketedSetText(const TByteSet& Set, int Mode)
{
    const Text t = BodySetToText(Set, Mode);
    // One member needs no brackets, and neither does the word "PLANETS", which already stands for
    // a group. An empty set is put in brackets.
    if (One(Set) || t == "PLANETS") return t;
    return "(" + t + ")";
}

std::string ChartKindName(int Kind)
{
    // Kinds count from 1, so kind 1 is the first name of the list. The source is tested first,
    // because calling an empty function would throw.
    if (!ChartKindNamesSource() || Kind < 1) return Text();
    // The list is asked for on every call, so a name changed at the source shows in the next
    // caption. The index is checked against this same copy.
    const std::vector<std::string> names = ChartKindNamesSource()();
    if (Kind > static_cast<int>(names.size())) return Text();
    return CutToCapacity(names[static_cast<std::size_t>(Kind - 1)], ChartKindNameCapacity);
}

void SetChartKindNamesSource(std::function<std::vector<std::string>()> Source)
{
    // Replaces the source for all later calls. An empty function takes it away again, and
    // ChartKindName then returns empty texts.
    ChartKindNamesSource() = std::move(Source);
}

} // namespace qv
