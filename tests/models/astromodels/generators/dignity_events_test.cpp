/*
 * Checks which sign-rulership and zodiac-position events AddDignityEvents appends for given
 * settings, and then the ruler tables behind those events. Daily and Only build the settings,
 * while CodeOf, Runs and CountCode reduce a generated list to its dignity codes, so that group
 * order and group sizes can be compared in one step. The last test is independent of the
 * generator: it expands written ruler tables into degree sectors and asks AngleSectorIndex for the
 * ruler at both ends of each sector. Lists are cleared before their first use because the
 * generator appends.
 */
#include "astro/dignity/dignity_sectors.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/generators/dignity_events.hpp"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;

// One day as a fraction of a Julian century of 36525 days, the unit of BarPeriod.
constexpr double DailyBar = 1.0 / 36525.0;
// Negative because 0 is itself a dignity code, the first one in the expected runs below.
constexpr int SignEvent = -1;

// The dignity code of an item, or SignEvent for a sign-group event.
int CodeOf(const TEvListItem& Item)
{
    // The kind is tested first, since U_R_4 has meaning only for a SignRulership event.
    return Item.Event._T == EventKind::SignRulership ? Item.Event.SignRulership.U_R_4 : SignEvent;
}

// Consecutive runs of equal codes: (code, length).
std::vector<std::pair<int, int>> Runs(const TEvList& List)
{
    std::vector<std::pair<int, int>> runs;
    for (const auto& item : List.ItemList()) {
        const int code = CodeOf(*item);
        // The emptiness test must come first, as back() on an empty vector is undefined. Codes 0,
        // 0, 6, 0 give (0, 2), (6, 1), (0, 1): a code that returns later opens a new run, which is
        // how a wrong group order shows up.
        if (!runs.empty() && runs.back().first == code)
            ++runs.back().second;
        else
            runs.emplace_back(code, 1);
    }
    return runs;
}

// Counts over the whole list wherever the events stand, for tests in which the group order does
// not matter.
int CountCode(const TEvList& List, int Code)
{
    int n = 0;
    for (const auto& item : List.ItemList())
        n += CodeOf(*item) == Code ? 1 : 0;
    return n;
}

DignityEventSettings Daily()
{
    DignityEventSettings s;
    s.BarPeriod = DailyBar;
    return s;
}

// Only the named group check boxes ticked.
DignityEventSettings Only(DignityEventSettings s, std::initializer_list<bool DignityEventSettings::*> Groups)
{
    // Clears the listed flags before setting the wanted ones, so the defaults of the settings
    // passed in cannot leak into a count. A new group that is on by default has to join this list,
    // or tests built on Only will see its events.
    for (bool DignityEventSettings::*g :
         {&DignityEventSettings::SignGroups, &DignityEventSettings::Domicile,
          &DignityEventSettings::Detriment, &DignityEventSettings::Exaltation, &DignityEventSettings::Fall,
          &DignityEventSettings::EgyptianTerms, &DignityEventSettings::PtolemyTerms,
          &DignityEventSettings::Faces, &DignityEventSettings::Decanates, &DignityEventSettings::Duads,
          &DignityEventSettings::AngleEgyptianTerms, &DignityEventSettings::AnglePtolemyTerms,
          &DignityEventSettings::AngleFaces, &DignityEventSettings::AngleDecanates})
        s.*g = false;
    for (bool DignityEventSettings::*g : Groups)
        s.*g = true;
    return s;
}

TEST(DignityEventsTest, TheWindowDefaultsOnDailyBarsGive141EventsInGroupOrder)
{
    TEvList list;
    list.Clear();
    AddDignityEvents(Daily(), list);
    // Four groups of 7 make 28, the sign groups 7 * 13 = 91, and the last four 5 + 5 + 6 + 6 = 22,
    // together 141.
    ASSERT_EQ(list.Count(), 141);
    const std::vector<std::pair<int, int>> expected = {{0, 7}, {6, 7}, {7, 7}, {1, 7}, {SignEvent, 91},
                                                       {2, 5}, {3, 5}, {4, 6}, {5, 6}};
    EXPECT_EQ(Runs(list), expected);
    for (const auto& item : list.ItemList()) {
        const TEventDef& e = item->Event;
        EXPECT_EQ(e._Lag, 0);
        EXPECT_EQ(e._CM, 0);
        EXPECT_EQ(item->Name, "");
        EXPECT_EQ(item->Weight, 1.0);
        EXPECT_EQ(item->Orb, 1e10);
        EXPECT_EQ(item->Shift, 1e10);
        EXPECT_EQ(item->Sharpness, 2.7);
        if (e._T == EventKind::SignRulership) {
            const TSignRulershipParams& r = e.SignRulership;
            EXPECT_EQ(r.U_R_1, 1);
            EXPECT_EQ(r.U_R_2, r.U_R_3);
            // One bit in the ruler set, and that bit the body itself, is what own rulership means
            // here; mutual rulership is tested further down.
            EXPECT_EQ(r.U_R_5.count(), 1u);
            EXPECT_TRUE(r.U_R_5.test(r.U_R_2)) << "own rulership";
            EXPECT_EQ(r.U_R_6, 0);
            EXPECT_EQ(r.U_R_7, 1);
        } else {
            ASSERT_EQ(e._T, EventKind::ZodiacPosition);
            EXPECT_EQ(e.ZodiacPosition.P0, 1);
            EXPECT_EQ(e.ZodiacPosition.P5, 1);
            EXPECT_EQ(e.ZodiacPosition.P6, 0);
            EXPECT_EQ(e.ZodiacPosition.P4, 0);
            EXPECT_TRUE(e.ZodiacPosition.P2.none());
            EXPECT_EQ(e.ZodiacPosition.P1.count(), 1u);
        }
    }
    // The first body's thirteen sign groups, in table order.
    const TEventDef& first = list.Item(28).Event;
    // Index 28 follows the four groups of seven, so it is the first sign-group event; index 28 +
    // 12 is the thirteenth and last for the same body.
    EXPECT_TRUE(first.ZodiacPosition.P1.test(0));
    EXPECT_EQ(first.ZodiacPosition.P3, MakeByteSet({1, 5, 9}));
    EXPECT_EQ(list.Item(28 + 12).Event.ZodiacPosition.P3, MakeByteSet({4, 5, 6, 7, 8, 9}));
    // Faces refuse the Moon: Sun, then Mercury.
    EXPECT_EQ(list.Item(129).Event.SignRulership.U_R_2, 0);
    // Faces start at 28 + 91 + 5 + 5 = 129, so a Moon event, if it were admitted, would stand at
    // index 130.
    EXPECT_EQ(list.Item(130).Event.SignRulership.U_R_2, 2);
}

TEST(DignityEventsTest, RulerTablesChooseTheDomicileAndDetrimentGroups)
{
    struct Case
    {
        // The table choice and the events expected from it per classical group and per modern
        // group, 7 meaning one for each default body.
        RulerTable table;
        int classical, modern;
    };
    for (const Case c :
         {Case{RulerTable::Classical, 7, 0}, Case{RulerTable::Modern, 0, 7}, Case{RulerTable::Both, 7, 7}}) {
        // Both groups stay ticked for the three tables, so a zero count can come only from the
        // choice of table.
        DignityEventSettings s =
            Only(Daily(), {&DignityEventSettings::Domicile, &DignityEventSettings::Detriment});
        s.DomicileRulers = c.table;
        TEvList list;
        list.Clear();
        AddDignityEvents(s, list);
        EXPECT_EQ(CountCode(list, SchemeSignRuler), c.classical);
        EXPECT_EQ(CountCode(list, SchemeDetriment), c.classical);
        EXPECT_EQ(CountCode(list, SchemeModernRuler), c.modern);
        EXPECT_EQ(CountCode(list, SchemeModernDetriment), c.modern);
    }
}

TEST(DignityEventsTest, OwnRulershipOfUranusLeavesOnlyTheModernGroups)
{
    DignityEventSettings s = Daily();
    // Slot 7 is Uranus, which appears in the modern sign tables below but in none of the
    // classical, exaltation, term, face or decanate ones. Own rulership therefore leaves it one
    // event in each modern group, while the thirteen sign groups do not ask for a ruler.
    s.TransitObjects = MakeByteSet({7});
    s.DomicileRulers = RulerTable::Both;
    s.Duads = true;
    s.DuadRulers = RulerTable::Both;
    TEvList list;
    list.Clear();
    AddDignityEvents(s, list);
    const std::vector<std::pair<int, int>> expected = {
        {SchemeModernRuler, 1}, {SchemeModernDetriment, 1}, {SignEvent, 13}, {SchemeModernDuad, 1}};
    EXPECT_EQ(Runs(list), expected);
}

TEST(DignityEventsTest, MutualRulershipTakesEveryRulerOfTheRange)
{
    DignityEventSettings s = Only(Daily(), {&DignityEventSettings::Domicile});
    s.MutualRulership = true;
    s.Helio = true;
    TEvList list;
    list.Clear();
    AddDignityEvents(s, list);
    // Seven bodies times seven rulers make 49, doubled by the geocentric and heliocentric
    // coordinates.
    ASSERT_EQ(list.Count(), 2 * 49);
    // Body, then ruler, then coordinate.
    const TSignRulershipParams& a = list.Item(0).Event.SignRulership;
    const TSignRulershipParams& b = list.Item(1).Event.SignRulership;
    const TSignRulershipParams& c = list.Item(2).Event.SignRulership;
    EXPECT_EQ(a.U_R_6, 0);
    EXPECT_EQ(b.U_R_6, 2);
    EXPECT_TRUE(a.U_R_5.test(0));
    EXPECT_TRUE(c.U_R_5.test(1));
    // Item 2 still belongs to body 0 but has ruler 1, after items 0 and 1 used up the two
    // coordinates of ruler 0.
    EXPECT_EQ(c.U_R_2, 0);
}

TEST(DignityEventsTest, HarmonicsAndMotionAdmitEvents)
{
    {
        // No harmonics: the sign groups only.
        DignityEventSettings s = Daily();
        s.Harmonics.reset();
        TEvList list;
        list.Clear();
        AddDignityEvents(s, list);
        EXPECT_EQ(list.Count(), 91);
        EXPECT_EQ(CountCode(list, SignEvent), 91);
    }
    {
        // In mundo on daily bars: a turn a bar, nothing.
        DignityEventSettings s = Daily();
        s.Geo = false;
        s.InMundo = true;
        TEvList list;
        list.Clear();
        AddDignityEvents(s, list);
        // The sign groups vanish as well, although they came through the case without harmonics.
        EXPECT_EQ(list.Count(), 0);
    }
    // Without a series object: the harmonics each group admits for the Sun.
    struct Case
    {
        // A group, the coordinate it is tried in, and the highest harmonic expected to pass.
        bool DignityEventSettings::*group;
        bool geo, mundo;
        int lastHarmonic;
    };
    for (const Case c : {Case{&DignityEventSettings::Domicile, true, false, 9},
                         Case{&DignityEventSettings::Domicile, false, true, 29},
                         Case{&DignityEventSettings::Exaltation, true, false, 29},
                         Case{&DignityEventSettings::EgyptianTerms, true, false, 4},
                         Case{&DignityEventSettings::Faces, true, false, 9},
                         Case{&DignityEventSettings::Duads, true, false, 2}}) {
        // Starts from plain defaults and not from Daily(), so no bar period is set here that could
        // limit the harmonics further.
        DignityEventSettings s = Only(DignityEventSettings{}, {c.group});
        // The Sun rules no term in either term table, so own rulership would give it no event;
        // Mercury, slot 2, stands in for the terms.
        s.TransitObjects = MakeByteSet({c.group == &DignityEventSettings::EgyptianTerms ? 2 : 0});
        // Offering 1 to 255 leaves the cut-off to the generator and not to the setting.
        s.Harmonics = ByteSetRange(1, 255);
        s.Geo = c.geo;
        s.InMundo = c.mundo;
        TEvList list;
        list.Clear();
        AddDignityEvents(s, list);
        // The count equals the last harmonic because the series starts at 1 and has no gaps, which
        // the loop then confirms.
        ASSERT_EQ(list.Count(), c.lastHarmonic);
        for (int k = 0; k < list.Count(); ++k)
            EXPECT_EQ(list.Item(k).Event.SignRulership.U_R_7, k + 1);
    }
}

TEST(DignityEventsTest, AngleGroupsTakeBothOrdersAndRunsAppendAgain)
{
    DignityEventSettings s = Only(DignityEventSettings{}, {&DignityEventSettings::AngleFaces});
    s.TransitObjects = MakeByteSet({0, 1});
    TEvList list;
    list.Clear();
    AddDignityEvents(s, list);
    // Two bodies give the ordered pairs (0, 1) and (1, 0), and each pair takes the seven rulers 0
    // to 6.
    ASSERT_EQ(list.Count(), 14);
    for (int k = 0; k < 14; ++k) {
        const TSignRulershipParams& r = list.Item(k).Event.SignRulership;
        EXPECT_EQ(r.U_R_2, k < 7 ? 0 : 1);
        EXPECT_EQ(r.U_R_3, k < 7 ? 1 : 0);
        EXPECT_TRUE(r.U_R_5.test(static_cast<std::size_t>(k % 7)));
        EXPECT_EQ(r.U_R_4, SchemeFaces);
    }
    // The list is deliberately not cleared, so a second run must add the same 14 events behind the
    // first.
    AddDignityEvents(s, list);
    ASSERT_EQ(list.Count(), 28);
    // Memory is compared byte by byte, so padding and members an event does not use must also come
    // out the same in both runs.
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(std::memcmp(&list.Item(k).Event, &list.Item(k + 14).Event, sizeof(TEventDef)), 0) << k;
}

// ---- The rulers the generated events refer to, as the dignity lookup gives them ----

enum : int { Su = 0, Mo, Me, Ve, Ma, Ju, Sa, Ur, Ne, Pl, No = 100 };

// A stretch of the zodiac in degrees that includes from and excludes to; ruler is a body slot, or
// No where the scheme names none.
struct Sector
{
    double from, to;
    int ruler;
};

// Twelve sectors of 30 degrees: index 3 covers 90 to 120.
std::vector<Sector> SignSectors(const std::array<int, 12>& Rulers)
{
    std::vector<Sector> out;
    for (int s = 0; s < 12; ++s)
        out.push_back({30.0 * s, 30.0 * (s + 1), Rulers[s]});
    return out;
}

// Thirty-six sectors of 10 degrees, three to a sign: index 35 covers 350 to 360.
std::vector<Sector> TenDegreeSectors(const std::array<int, 36>& Rulers)
{
    std::vector<Sector> out;
    for (int s = 0; s < 36; ++s)
        out.push_back({10.0 * s, 10.0 * (s + 1), Rulers[s]});
    return out;
}

// Five terms a sign: ruler and end degree within the sign.
std::vector<Sector> TermSectors(const std::array<std::array<std::pair<int, int>, 5>, 12>& Terms)
{
    std::vector<Sector> out;
    for (int s = 0; s < 12; ++s) {
        double begin = 30.0 * s;
        // Each term begins where the one before it ended, so only end degrees are written. In sign
        // 1 the ends 8 and 14 give 30 to 38 and 38 to 44. The last end of a sign must be 30, or a
        // gap stays untested.
        for (const auto& [ruler, end] : Terms[s]) {
            out.push_back({begin, 30.0 * s + end, ruler});
            begin = 30.0 * s + end;
        }
    }
    return out;
}

// Cuts each sign into twelve parts of 2.5 degrees, ruled by the signs in turn from the sign itself
// on. For k = 14, the sector from 35 to 37.5, sign 1 and part 2 give the ruler of sign 3.
std::vector<Sector> DuadSectors(const std::array<int, 12>& SignRulers)
{
    std::vector<Sector> out;
    for (int k = 0; k < 144; ++k)
        out.push_back({2.5 * k, 2.5 * (k + 1), SignRulers[(k / 12 + k % 12) % 12]});
    return out;
}

TEST(DignityTablesTest, EverySectorOfTheTwelveSchemesHasItsRuler)
{
    const std::array<int, 12> domicile = {Ma, Ve, Me, Mo, Su, Me, Ve, Ma, Ju, Sa, Sa, Ju};
    // Equals the domicile table shifted by six signs, as detriment is the sign opposite; fall and
    // modernDetriment relate to exaltation and modern in the same way.
    const std::array<int, 12> detriment = {Ve, Ma, Ju, Sa, Sa, Ju, Ma, Ve, Me, Mo, Su, Me};
    const std::array<int, 12> exaltation = {Su, Mo, No, Ju, No, Me, Sa, No, No, Ma, Me, Ve};
    const std::array<int, 12> fall = {Sa, No, No, Ma, Me, Ve, Su, Mo, No, Ju, No, Me};
    const std::array<int, 12> modern = {Ma, Ve, Me, Mo, Su, Me, Ve, Pl, Ju, Sa, Ur, Ne};
    const std::array<int, 12> modernDetriment = {Ve, Pl, Ju, Sa, Ur, Ne, Ma, Ve, Me, Mo, Su, Me};
    // Outer index is the sign, inner the five terms in order, each with its ruler and the degree
    // within the sign where it ends.
    const std::array<std::array<std::pair<int, int>, 5>, 12> egyptian = {{
        {{{Ju, 6}, {Ve, 12}, {Me, 20}, {Ma, 25}, {Sa, 30}}},
        {{{Ve, 8}, {Me, 14}, {Ju, 22}, {Sa, 27}, {Ma, 30}}},
        {{{Me, 6}, {Ju, 12}, {Ve, 17}, {Ma, 24}, {Sa, 30}}},
        {{{Ma, 7}, {Ve, 13}, {Me, 19}, {Ju, 26}, {Sa, 30}}},
        {{{Ju, 6}, {Ve, 11}, {Sa, 18}, {Me, 24}, {Ma, 30}}},
        {{{Me, 7}, {Ve, 17}, {Ju, 21}, {Ma, 28}, {Sa, 30}}},
        {{{Sa, 6}, {Me, 14}, {Ju, 21}, {Ve, 28}, {Ma, 30}}},
        {{{Ma, 7}, {Ve, 11}, {Me, 19}, {Ju, 24}, {Sa, 30}}},
        {{{Ju, 12}, {Ve, 17}, {Me, 21}, {Sa, 26}, {Ma, 30}}},
        {{{Me, 7}, {Ju, 14}, {Ve, 22}, {Sa, 26}, {Ma, 30}}},
        {{{Me, 7}, {Ve, 13}, {Ju, 20}, {Ma, 25}, {Sa, 30}}},
        {{{Ve, 12}, {Ju, 16}, {Me, 19}, {Ma, 28}, {Sa, 30}}},
    }};
    const std::array<std::array<std::pair<int, int>, 5>, 12> ptolemy = {{
        {{{Ju, 6}, {Ve, 14}, {Me, 21}, {Ma, 26}, {Sa, 30}}},
        {{{Ve, 8}, {Me, 15}, {Ju, 22}, {Sa, 26}, {Ma, 30}}},
        {{{Me, 7}, {Ju, 14}, {Ve, 21}, {Sa, 25}, {Ma, 30}}},
        {{{Ma, 6}, {Ju, 13}, {Me, 20}, {Ve, 27}, {Sa, 30}}},
        {{{Sa, 6}, {Me, 13}, {Ve, 19}, {Ju, 25}, {Ma, 30}}},
        {{{Me, 7}, {Ve, 13}, {Ju, 18}, {Sa, 24}, {Ma, 30}}},
        {{{Sa, 6}, {Ve, 11}, {Ju, 19}, {Me, 24}, {Ma, 30}}},
        {{{Ma, 6}, {Ju, 14}, {Ve, 21}, {Me, 27}, {Sa, 30}}},
        {{{Ju, 8}, {Ve, 14}, {Me, 19}, {Sa, 25}, {Ma, 30}}},
        {{{Ve, 6}, {Me, 12}, {Ju, 19}, {Ma, 25}, {Sa, 30}}},
        {{{Sa, 6}, {Me, 12}, {Ve, 20}, {Ju, 25}, {Ma, 30}}},
        {{{Ve, 8}, {Ju, 14}, {Me, 20}, {Ma, 26}, {Sa, 30}}},
    }};
    std::array<int, 36> faces{};
    // Seven rulers repeat over 36 faces, and 36 = 5 * 7 + 1, so the first and the last face share
    // a ruler.
    const int faceOrder[7] = {Ma, Su, Ve, Me, Mo, Sa, Ju};
    for (int k = 0; k < 36; ++k)
        faces[k] = faceOrder[k % 7];
    std::array<int, 36> decanates{};
    // The three decanates of a sign take the rulers of that sign and of those four and eight signs
    // on. For k = 34, sign 11 and part 1 give (11 + 4) % 12 = 3, the Moon's sign.
    for (int k = 0; k < 36; ++k)
        decanates[k] = domicile[(k / 3 + 4 * (k % 3)) % 12];

    const std::vector<std::pair<int, std::vector<Sector>>> schemes = {
        {SchemeSignRuler, SignSectors(domicile)},     {SchemeDetriment, SignSectors(detriment)},
        {SchemeEgyptianTerms, TermSectors(egyptian)}, {SchemePtolemaicTerms, TermSectors(ptolemy)},
        {SchemeFaces, TenDegreeSectors(faces)},       {SchemeDecanates, TenDegreeSectors(decanates)},
        {SchemeExaltation, SignSectors(exaltation)},  {SchemeFall, SignSectors(fall)},
        {SchemeModernRuler, SignSectors(modern)},     {SchemeModernDetriment, SignSectors(modernDetriment)},
        {SchemeDuad, DuadSectors(domicile)},          {SchemeModernDuad, DuadSectors(modern)},
    };
    for (const auto& [scheme, sectors] : schemes)
        for (const Sector& s : sectors) {
            // The start belongs to the sector, and a point 1e-9 below the end still does. Testing
            // just below also avoids 360, which is no longer inside the last sector.
            EXPECT_EQ(AngleSectorIndex(scheme, s.from), s.ruler) << "scheme " << scheme << " at " << s.from;
            EXPECT_EQ(AngleSectorIndex(scheme, s.to - 1e-9), s.ruler)
                << "scheme " << scheme << " below " << s.to;
        }
    // Spot checks of the derived tables against the written lists.
    EXPECT_EQ(faces[35], Ma);
    EXPECT_EQ(decanates[34], Mo);
}

} // namespace
