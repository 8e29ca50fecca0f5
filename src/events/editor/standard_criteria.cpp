/*
 * Holds fixed tables of ready-made event settings and copies one chosen row into a definition. For
 * three of the pages the captions come from the same rows that the apply step reads, so the index
 * of a displayed line is also the index of its settings; the aspect page keeps its captions in an
 * array and its settings in code. ApplyStandardCriteria checks page and line before it writes
 * anything. Only the aspect page stores the kind itself, so for the others the caller passes a
 * definition that already has the kind given by StandardCriteriaKind.
 */
#include "events/editor/standard_criteria.hpp"

#include "core/lists/byte_set.hpp"

#include <array>

namespace qv {

namespace {

struct TSignLine
{
    const char* Caption;
    // The list does not own its numbers. They live as long as the table because each row is
    // brace-initialised in place inside a static array; a row built elsewhere and copied in would
    // point to numbers that are gone.
    std::initializer_list<int> Signs;
    std::uint8_t Instant;
};

// The rise, set, culmination and visibility lines (the last seven) also fix the coordinate and the moment.
constexpr int FirstHouseLikeSignLine = 14;

const std::array<TSignLine, 21>& SignLines()
{
    // An ingress row repeats the signs of its "are in" row and differs in Instant alone: rows 0
    // and 4 both hold {1, 5, 9}, with 0 and 1. Position matters too, since rows from
    // FirstHouseLikeSignLine on get extra fields when applied.
    static const std::array<TSignLine, 21> lines{{
        {"Planets  are in Fire Signs", {1, 5, 9}, 0},
        {"Planets  are in Earth Signs", {2, 6, 10}, 0},
        {"Planets  are in Air Signs", {3, 7, 11}, 0},
        {"Planets  are in Water Signs", {4, 8, 12}, 0},
        {"Planets  ingress into Fire Signs", {1, 5, 9}, 1},
        {"Planets  ingress into Earth Signs", {2, 6, 10}, 1},
        {"Planets  ingress into Air Signs", {3, 7, 11}, 1},
        {"Planets  ingress into Water Signs", {4, 8, 12}, 1},
        {"Planets  are in Cardinal Signs", {1, 4, 7, 10}, 0},
        {"Planets  are in Fixed Signs", {2, 5, 8, 11}, 0},
        {"Planets  are in Mutable Signs", {3, 6, 9, 12}, 0},
        {"Planets  ingress into Cardinal Signs", {1, 4, 7, 10}, 1},
        {"Planets  ingress into Fixed Signs", {2, 5, 8, 11}, 1},
        {"Planets  ingress into Mutable Signs", {3, 6, 9, 12}, 1},
        {"Planets Rise", {12}, 1},
        {"Planets Set", {6}, 1},
        {"Planets Culminate", {9}, 1},
        {"Planets Anti Culminate", {3}, 1},
        {"Planets Rise,Set,Culminate,Anti Culminate", {3, 6, 9, 12}, 1},
        {"Planet is visible At Night", {1, 2, 3, 4, 5, 6}, 0},
        {"Planet is visible Day time", {7, 8, 9, 10, 11, 12}, 0},
    }};
    return lines;
}

struct TMotionLine
{
    const char* Caption;
    TSmallSet V3, V4;
    std::uint8_t Instant;
};

const std::array<TMotionLine, 6>& MotionLines()
{
    // In V4, 0 stands for direct and 1 for retrograde. With Instant 0 the set names the state,
    // with Instant 1 the direction being entered, so the change from direct to retrograde holds
    // {1} and a change either way holds {0, 1}. The speed row is the only one that fills V3.
    static const std::array<TMotionLine, 6> lines{{
        {"The Planet is Direct", 0, MakeSmallSet({0}), 0},
        {"The Planet is Retrograde", 0, MakeSmallSet({1}), 0},
        {"The Planet Changes Direction ", 0, MakeSmallSet({0, 1}), 1},
        {"The Planet Changes Direction  from Direct to Retrograde", 0, MakeSmallSet({1}), 1},
        {"The Planet Changes Direction  from Retrograde to Direct", 0, MakeSmallSet({0}), 1},
        {"The Planet's Speed Is Maximum ", MakeSmallSet({0, 1}), 0, 1},
    }};
    return lines;
}

// The order is tied to the line numbers tested in ApplyAspectLine; moving a caption means changing
// the conditions there.
const std::array<const char*, 6> AspectCaptions{
    "Solar Eclipses",
    "Lunar Eclipses",
    "Covering the Sun by the Planets",
    "Parallel (the same Declination)",
    "Contra parallel (opposite Declination)",
    "Parallel + Contra parallel",
};

struct TTurnLine
{
    const char* Caption;
    std::uint8_t Quantity, Moment;
};

const std::array<TTurnLine, 14>& TurnLines()
{
    // Quantity uses the coordinate numbers 4 latitude, 5 declination, 11 distance to the Earth and
    // 12 distance to the Sun. Moment is 3 for a maximum, 4 for a minimum, 6 for a crossing either
    // way, 7 northward and 8 southward. Perihelion, the smallest distance to the Sun, is therefore
    // 12 with 4.
    static const std::array<TTurnLine, 14> lines{{
        {"Planet is in its Perihelion (closest to Sun)", 12, 4},
        {"Planet is in its Aphelion (furthest from Sun)", 12, 3},
        {"Planet is in its Perigee (closest to Earth)", 11, 4},
        {"Planet is in its Apogee (furthest from Earth)", 11, 3},
        {"Planet crosses Ecliptic (planetary Nodes) ", 4, 6},
        {"Planet crosses Ecliptic  ingress in North semi sphere  (planetary Nodes)", 4, 7},
        {"Planet crosses Ecliptic  ingress in South semi sphere  (planetary Nodes)", 4, 8},
        {"Planet crosses Equator", 5, 6},
        {"Planet crosses Equator ingress in North semi sphere", 5, 7},
        {"Planet crosses Equator ingress in South semi sphere", 5, 8},
        {"Planet reaches MAX geo latitude", 4, 3},
        {"Planet reaches MIN geo latitude", 4, 4},
        {"Planet reaches MAX declination", 5, 3},
        {"Planet reaches MIN declination", 5, 4},
    }};
    return lines;
}

// Works for any table whose rows have a Caption, and keeps the row order, on which the line
// numbers depend.
template <class Table> std::vector<std::string> Captions(const Table& t)
{
    std::vector<std::string> out;
    for (const auto& row : t)
        out.emplace_back(row.Caption);
    return out;
}

void ApplyAspectLine(int Line, TEventDef& Def)
{
    auto& a = Def.Aspect;
    Def._T = EventKind::Aspect;
    a.A57 = 0;
    if (Line < 3) {
        a.A0 = 1;
        a.A3 = 1;
        a.A1 = MakeByteSet({0});
        a.A2 = MakeByteSet({Line == 1 ? 5 : 1});
        a.A5 = 0;
        a.V7 = 3;
        Def._CM = 0;
        if (Line == 2) {
            a.A4 = ByteSetRange(2, 9);
            a.A6 = 0.5;
        } else {
            a.A4 = MakeByteSet({1});
            a.A6 = 1.5;
        }
        return;
    }
    // Declination (coordinate 5) admits only slots 0..14, so higher members are dropped: {3, 20}
    // becomes {3}, and a group with nothing below 15 ends up empty.
    const TByteSet first15 = ByteSetRange(0, 14);
    a.A1 &= first15;
    a.A4 &= first15;
    a.V7 = 5;
    a.A9 = 1;
    a.A2 = Line == 3 ? MakeByteSet({1}) : Line == 4 ? MakeByteSet({20}) : MakeByteSet({1, 20});
}

} // namespace

std::string StandardCriteriaPageCaption(int Page)
{
    static const std::array<const char*, StandardCriteriaPageCount> captions{
        "PLanets in Signs", "Planets Moving", "Eclipses,Declination Aspects ...",
        "Perihelion/Aphelion/Perigee/Apogee"};
    return Page >= 0 && Page < StandardCriteriaPageCount ? captions[static_cast<std::size_t>(Page)] : "";
}

int StandardCriteriaKind(int Page)
{
    static const std::array<int, StandardCriteriaPageCount> kinds{
        EventKind::ZodiacPosition, EventKind::Motion, EventKind::Aspect, EventKind::AngleSeries};
    return Page >= 0 && Page < StandardCriteriaPageCount ? kinds[static_cast<std::size_t>(Page)] : -1;
}

const std::vector<std::string>& StandardCriteriaLines(int Page)
{
    // The additional last element is an empty list, which gives an unknown page something to
    // return by reference.
    static const std::array<std::vector<std::string>, StandardCriteriaPageCount + 1> lines{
        Captions(SignLines()), Captions(MotionLines()),
        std::vector<std::string>(AspectCaptions.begin(), AspectCaptions.end()), Captions(TurnLines()),
        std::vector<std::string>{}};
    const int p = Page >= 0 && Page < StandardCriteriaPageCount ? Page : StandardCriteriaPageCount;
    return lines[static_cast<std::size_t>(p)];
}

bool ApplyStandardCriteria(int Page, int Line, TEventDef& Def)
{
    // An unknown page has an empty list, so this one test rejects a bad page as well as a bad
    // line, before any field is touched.
    if (Line < 0 || Line >= static_cast<int>(StandardCriteriaLines(Page).size())) return false;
    switch (Page) {
    case 0: {
        const auto& row = SignLines()[static_cast<std::size_t>(Line)];
        auto& p = Def.ZodiacPosition;
        p.P2.reset();
        p.P3 = MakeByteSet(row.Signs);
        Def._CM = row.Instant;
        // These rows count houses rather than signs, which needs the in mundo coordinate 8.
        // Earlier rows leave P4 and P6 as they were.
        if (Line >= FirstHouseLikeSignLine) {
            p.P4 = 8;
            p.P6 = 0;
        }
        return true;
    }
    case 1: {
        const auto& row = MotionLines()[static_cast<std::size_t>(Line)];
        Def.Motion.V2 = 0;
        Def.Motion.V3 = row.V3;
        Def.Motion.V4 = row.V4;
        Def._CM = row.Instant;
        return true;
    }
    case 2:
        ApplyAspectLine(Line, Def);
        return true;
    case 3: {
        const auto& row = TurnLines()[static_cast<std::size_t>(Line)];
        auto& n = Def.AngleSeries;
        n.NUMANGL4 = row.Quantity;
        n.NUMANGL5 = 0;
        n.NUMANGL6 = row.Moment;
        n.NUMANGL7 = 0;
        Def._CM = 1;
        return true;
    }
    default:
        return false;
    }
}

} // namespace qv
