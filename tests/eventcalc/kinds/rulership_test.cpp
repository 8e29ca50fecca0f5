#include "core/ayanamsa/ayanamsa.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/dignities/dignities.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/rulership.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "kind_cases.hpp"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using evaltest::FourMoments;
using kindtest::DefinitionOf;

constexpr double E = EmptyValue;
constexpr std::uint8_t Natal = 0, Transit = 1;
const evaltest::BarOptions kPositionsOnly{false, false, false};

// Twelve cusps: house 1 at C1, house 2 at C2 and houses 3..12 evenly spaced from C2 round to C1.
std::array<double, 12> CuspsFrom(double C1, double C2)
{
    std::array<double, 12> c{};
    c[0] = C1;
    c[1] = C2;
    const double step = (C1 + 360 - C2) / 11;
    for (int h = 3; h <= 12; ++h)
        c[static_cast<std::size_t>(h - 1)] = AngleMod(360, C2 + (h - 2) * step);
    return c;
}

// Houses of 30 degrees from Asc.
std::array<double, 12> EqualCusps(double Asc)
{
    return CuspsFrom(Asc, AngleMod(360, Asc + 30));
}

// One request of a kind at moment B, positions put on either side (also at C for the motion tests).
struct Moments : FourMoments
{
    explicit Moments(std::uint8_t Kind)
    {
        request.Kind = Kind;
        request.Mode = 1; // never read: these kinds are states
        barT = 1.0;
        chartT = 0.5;
    }
    void Put(std::uint8_t Source, int Slot, double Lon, int Moment = 1)
    {
        if (IsEmptyValue(Lon)) return;
        const auto k = static_cast<std::size_t>(Moment);
        if (Source == Natal)
            evaltest::PutNatalBody(charts[k], Slot, Lon);
        else
            bars[k].Lon[static_cast<std::size_t>(Slot)] = DoubleToReal48(Lon);
    }
    void PutCusps(std::uint8_t Source, const std::array<double, 12>& Cusps)
    {
        for (int h = 1; h <= 12; ++h)
            Put(Source, CuspSlot(h), Cusps[static_cast<std::size_t>(h - 1)]);
    }
    // The state at B: holds, with Value empty and Aux1 = Aux2 = 0 either way.
    bool Holds() const
    {
        const kindtest::Evaluated r = kindtest::Evaluate(*this);
        EXPECT_TRUE(IsEmptyValue(r.Output.Value));
        EXPECT_EQ(r.Aux1, 0.0L);
        EXPECT_EQ(r.Aux2, 0.0L);
        return r.Holds;
    }
};

TByteSet Members(const std::vector<int>& List)
{
    TByteSet s;
    for (int m : List)
        s.set(static_cast<std::size_t>(m));
    return s;
}

using Placement = std::vector<std::pair<int, double>>; // body slot, longitude (E: left empty)

// Puts the program's own rulership tables back after a test that edits them.
class RulershipTables : public ::testing::Test
{
protected:
    void TearDown() override { ResetSignDignityTables(); }
};

// ---------------------------------------------------------------------------------------------------
// Kind 17

TEST(FirstRisingBefore, NearestPlanetBehindBodyOne)
{
    // Sun 100, Mercury 95, Venus 80, every other planet between 101 and 279 (ahead of the Sun).
    const Placement base = {{SlotSun, 100},     {SlotMercury, 95},  {SlotVenus, 80},   {SlotMoon, 150},
                            {SlotMars, 200},    {SlotJupiter, 250}, {SlotSaturn, 279}, {SlotUranus, 101},
                            {SlotNeptune, 180}, {SlotPluto, 230}};
    struct Case
    {
        const char* what;
        Placement changes;
        int body1, body2;
        bool holds;
    } cases[] = {
        {"5 behind", {}, SlotSun, SlotMercury, true},
        {"20 behind, Mercury nearer", {}, SlotSun, SlotVenus, false},
        {"conjunct is not behind", {{SlotMercury, 100}}, SlotSun, SlotMercury, false},
        {"conjunct passed over", {{SlotMercury, 100}}, SlotSun, SlotVenus, true},
        {"opposite counts as behind", {{SlotMercury, 280}, {SlotVenus, 150}}, SlotSun, SlotMercury, true},
        {"opposite, one nearer", {{SlotMercury, 280}, {SlotVenus, 99}}, SlotSun, SlotMercury, false},
        {"tie keeps the earlier body", {{SlotVenus, 95}}, SlotSun, SlotMercury, true},
        {"tie, the later body", {{SlotVenus, 95}}, SlotSun, SlotVenus, false},
        {"body 1 = body 2", {}, SlotSun, SlotSun, false},
        {"body 2 above slot 9", {{SlotChiron, 99}}, SlotSun, SlotChiron, false},
        {"across 0 Aries", {{SlotSun, 3}, {SlotMercury, 350}, {SlotVenus, 340}}, SlotSun, SlotMercury, true},
        {"body 1 need not be a planet", {{SlotAsc, 97}}, SlotAsc, SlotMercury, true},
        {"an empty planet is passed over", {{SlotMercury, E}}, SlotSun, SlotVenus, true},
        {"body 2 empty", {{SlotMercury, E}}, SlotSun, SlotMercury, false},
        {"body 1 empty", {{SlotSun, E}}, SlotSun, SlotMercury, false},
    };
    for (std::uint8_t source : {Natal, Transit}) {
        for (const Case& c : cases) {
            Moments m(EventKind::FirstRisingBefore);
            Placement all = base;
            for (const auto& change : c.changes) {
                bool replaced = false;
                for (auto& p : all)
                    if (p.first == change.first) p.second = change.second, replaced = true;
                if (!replaced) all.push_back(change);
            }
            for (const auto& [slot, lon] : all)
                m.Put(source, slot, lon);
            m.request.FirstRisingBefore = {source, static_cast<std::uint8_t>(c.body1),
                                           static_cast<std::uint8_t>(c.body2)};
            EXPECT_EQ(m.Holds(), c.holds) << c.what << ", source " << int(source);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Kind 18

TEST(Interception, BodyInASignWithoutTheCuspsOfItsHouse)
{
    // House 1 from 28 Aries to 18 Gemini; house 12 from 8 Aries (Aries holds both of its cusps).
    const std::array<double, 12> cusps = {28, 78, 100, 130, 160, 190, 208, 258, 280, 310, 340, 8};
    struct Case
    {
        double body;
        bool holds;
    } cases[] = {
        {40, true},   // 10 Taurus: neither Aries nor Gemini
        {59.9, true}, // still Taurus
        {29, false},  // 29 Aries, the sign of the house's cusp
        {70, false},  // Gemini, the sign of the next cusp
        {20, false},  // house 12
        {E, false},
    };
    for (const Case& c : cases) {
        Moments m(EventKind::Interception);
        m.PutCusps(Transit, cusps);
        m.Put(Natal, SlotMars, c.body); // the body from the natal chart, the houses from the bar
        m.request.Interception.IPL4 = 0;
        m.request.Interception.IPL1 = Natal;
        m.request.Interception.IPL2 = SlotMars;
        m.request.Interception.IPL3 = Transit;
        EXPECT_EQ(m.Holds(), c.holds) << c.body;
        m.request.Interception.IPL1 = Transit; // no body there
        EXPECT_FALSE(m.Holds()) << c.body;
    }
}

TEST(Interception, HouseSpanningAWholeSign)
{
    struct Case
    {
        std::array<double, 12> cusps;
        std::vector<int> houses;
        bool holds;
    } cases[] = {
        {CuspsFrom(28, 62), {1}, true},     // 28 Aries to 2 Gemini: Taurus inside
        {CuspsFrom(28, 32), {1}, false},    // 28 Aries to 2 Taurus
        {CuspsFrom(28, 62), {2, 3}, false}, // the other houses span no sign
        {CuspsFrom(28, 62), {5, 1}, true},  {CuspsFrom(28, 62), {}, false},
        {CuspsFrom(350, 62), {1}, true}, // 20 Pisces to 2 Gemini: Aries and Taurus inside
    };
    for (const Case& c : cases) {
        Moments m(EventKind::Interception);
        m.PutCusps(Natal, c.cusps);
        m.request.Interception.IPL4 = 1;
        m.request.Interception.IPL5 = Members(c.houses);
        m.request.Interception.IPL3 = Natal;
        EXPECT_EQ(m.Holds(), c.holds) << c.cusps[0] << " " << c.cusps[1];
    }
}

TEST(Interception, MissingCuspOrUnknownTestNeverHolds)
{
    for (std::uint8_t test : {0, 1}) {
        Moments m(EventKind::Interception);
        m.PutCusps(Transit, CuspsFrom(28, 62));
        m.Put(Transit, SlotMars, 40);
        m.request.Interception = {test, MakeByteSet({1}), Transit, SlotMars, Transit};
        ASSERT_TRUE(m.Holds()) << int(test);
        m.bars[1].Lon[CuspSlot(7)] = DoubleToReal48(E); // far from house 1
        EXPECT_FALSE(m.Holds()) << int(test);
    }
    Moments m(EventKind::Interception);
    m.PutCusps(Transit, CuspsFrom(28, 62));
    m.Put(Transit, SlotMars, 40);
    m.request.Interception = {2, MakeByteSet({1}), Transit, SlotMars, Transit};
    EXPECT_FALSE(m.Holds());
}

// ---------------------------------------------------------------------------------------------------
// Kinds 19 and 20

TEST(Reception, BySign)
{
    struct Case
    {
        int body1;
        double lon1;
        int body2;
        double lon2;
        bool holds;
    } cases[] = {
        {SlotVenus, 10, SlotMars, 40, true},  // Venus in Aries, Mars in Taurus
        {SlotMars, 40, SlotVenus, 10, true},  // the same pair the other way round
        {SlotVenus, 10, SlotMars, 70, false}, // Mars in Gemini
        {SlotVenus, 40, SlotMars, 10, false}, // each in its own sign
        {SlotMars, 10, SlotMars, 10, true},   // Mars in Aries, which it rules
        {SlotMars, 40, SlotMars, 40, false},  // Mars in Taurus
        {SlotSun, 130, SlotSun, 130, true},   // the Sun in Leo
        {SlotVenus, E, SlotMars, 40, false},
        {SlotAsc, 10, SlotMars, 40, false}, // the ascendant rules nothing
    };
    for (const Case& c : cases) {
        Moments m(EventKind::ZodiacReception);
        m.Put(Transit, c.body1, c.lon1);
        m.Put(Transit, c.body2, c.lon2);
        m.request.ZodiacReception = {Transit, static_cast<std::uint8_t>(c.body1),
                                     static_cast<std::uint8_t>(c.body2)};
        EXPECT_EQ(m.Holds(), c.holds) << c.body1 << "@" << c.lon1 << " " << c.body2 << "@" << c.lon2;
    }
}

TEST(Reception, ByHouse)
{
    // Houses of 30 degrees from 0 Aries: house 1 Aries (Mars), house 2 Taurus (Venus), house 5 Leo (Sun).
    struct Case
    {
        int house1, house2;
        Placement bodies;
        bool holds;
    } cases[] = {
        {1, 2, {{SlotMars, 40}, {SlotVenus, 10}}, true},
        {2, 1, {{SlotMars, 40}, {SlotVenus, 10}}, true},
        {1, 2, {{SlotMars, 70}, {SlotVenus, 10}}, false}, // Mars in house 3
        {1, 2, {{SlotMars, 40}, {SlotVenus, 50}}, false}, // Venus in its own house
        {1, 1, {{SlotMars, 10}}, true},                   // a ruler of house 1 in house 1
        {1, 1, {{SlotMars, 40}, {SlotVenus, 10}}, false},
        {5, 1, {{SlotSun, 10}, {SlotMars, 130}}, true},
        {0, 2, {{SlotMars, 40}, {SlotVenus, 10}}, false}, // no house 0
        {1, 13, {{SlotMars, 40}, {SlotVenus, 10}}, false},
    };
    for (const Case& c : cases) {
        Moments m(EventKind::HouseReception);
        m.PutCusps(Natal, EqualCusps(0));
        for (const auto& [slot, lon] : c.bodies)
            m.Put(Natal, slot, lon);
        m.request.HouseReception = {Natal, static_cast<std::uint8_t>(c.house1),
                                    static_cast<std::uint8_t>(c.house2)};
        EXPECT_EQ(m.Holds(), c.holds) << c.house1 << " " << c.house2;
    }
    // A missing cusp: no body has a house.
    Moments m(EventKind::HouseReception);
    m.PutCusps(Natal, EqualCusps(0));
    m.charts[1].Lon[CuspSlot(9)] = E;
    m.Put(Natal, SlotMars, 10);
    m.request.HouseReception = {Natal, 1, 1};
    EXPECT_FALSE(m.Holds());
}

// ---------------------------------------------------------------------------------------------------
// Kind 21

THouseRulerParams RuleStatus(std::uint8_t House, std::uint8_t Test)
{
    THouseRulerParams p{};
    p.RS1 = Transit;
    p.RS1A = Natal;
    p.RS2 = House;
    p.RS3 = Test;
    p.RS9 = 5;
    return p;
}

TEST(RuleStatus, OneRulerTests)
{
    // House 1 from 28 Aries (ruled by Mars) to 2 Gemini, Taurus intercepted; house 10 from 29.1
    // Capricorn. Mars from the bar, the cusps from the natal chart.
    const std::array<double, 12> cusps = CuspsFrom(28, 62);
    ASSERT_GT(cusps[9], 299);
    ASSERT_LT(cusps[9], 300);
    struct Case
    {
        double mars;
        std::uint8_t test;
        std::vector<int> set; // signs (0) or houses (1)
        std::uint8_t code;    // dignity (4, 5)
        bool holds;
    } cases[] = {
        {45, 0, {2}, 0, true}, // Taurus
        {45, 0, {1, 3}, 0, false}, {45, 1, {1}, 0, true},
        {45, 1, {2, 3}, 0, false}, {45, 4, {}, 3, true},    // Mars in Taurus: fall, over detriment
        {45, 4, {}, 2, false},     {45, 5, {}, 0, true},    // house 1: the Aries row
        {45, 6, {}, 0, true},                               // Taurus holds no cusp
        {299.5, 0, {10}, 0, true}, {299.5, 4, {}, 1, true}, // exalted in Capricorn
        {299.5, 5, {}, 1, true},                            // house 10: the Capricorn row
        {299.5, 6, {}, 0, false},                           // Capricorn holds a cusp
        {E, 0, {2}, 0, false},     {45, 7, {2}, 0, false},  // no such test
    };
    for (const Case& c : cases) {
        Moments m(EventKind::HouseRuler);
        m.PutCusps(Natal, cusps);
        m.Put(Transit, SlotMars, c.mars);
        THouseRulerParams p = RuleStatus(1, c.test);
        p.RS4 = p.RS5 = Members(c.set);
        p.RS10 = c.code;
        m.request.HouseRuler = p;
        EXPECT_EQ(m.Holds(), c.holds) << c.mars << " test " << int(c.test);
    }
    // The house's cusp from the other source: the bar holds none.
    Moments m(EventKind::HouseRuler);
    m.PutCusps(Natal, cusps);
    m.Put(Transit, SlotMars, 45);
    THouseRulerParams p = RuleStatus(1, 0);
    p.RS4 = MakeByteSet({2});
    p.RS1A = Transit;
    m.request.HouseRuler = p;
    EXPECT_FALSE(m.Holds());
}

TEST_F(RulershipTables, RuleStatusInHouseFilesTheHouseOfTheFirstPassingRuler)
{
    SignRulers[0] = MakeByteSet({SlotMars, SlotPluto}); // Aries ruled by Mars and Pluto
    struct Case
    {
        double mars, pluto;
        int house; // filed; 0: does not hold
    } cases[] = {
        {190, 130, 7}, // both pass, Mars first
        {100, 130, 5}, // Mars in house 4, not asked for
        {100, 10, 0},
    };
    for (const Case& c : cases) {
        Moments m(EventKind::HouseRuler);
        m.PutCusps(Natal, EqualCusps(0));
        m.Put(Transit, SlotMars, c.mars);
        m.Put(Transit, SlotPluto, c.pluto);
        THouseRulerParams p = RuleStatus(1, 1);
        p.RS5 = MakeByteSet({2, 5, 7});
        m.request.HouseRuler = p;
        const kindtest::Evaluated r = kindtest::Evaluate(m);
        EXPECT_EQ(r.Holds, c.house != 0) << c.mars << " " << c.pluto;
        const TByteSet expected = c.house != 0 ? MakeByteSet({c.house}) : p.RS5;
        EXPECT_EQ(r.Output.HouseRuler.RS5, expected) << c.mars << " " << c.pluto;
    }
}

TEST(RuleStatus, DirectOrRetrograde)
{
    struct Case
    {
        int house; // equal houses from 0 Aries: 1 Mars, 4 the Moon, 5 the Sun
        int body;
        double now, next;
        std::uint8_t retrograde;
        bool holds;
    } cases[] = {
        {1, SlotMars, 10, 10.5, 0, true}, {1, SlotMars, 10, 10.5, 1, false},
        {1, SlotMars, 10, 9.5, 1, true},  {1, SlotMars, 359.8, 0.2, 0, true}, // across 0 Aries
        {1, SlotMars, 10, 10, 0, false},                                      // standing: neither direction
        {1, SlotMars, 10, 10, 1, false},  {1, SlotMars, 10, E, 0, false},
        {4, SlotMoon, 10, 23, 0, false}, // the lights are never tested
        {5, SlotSun, 10, 11, 0, false},   {5, SlotSun, 10, 9, 1, false},
    };
    for (std::uint8_t source : {Natal, Transit}) {
        for (const Case& c : cases) {
            Moments m(EventKind::HouseRuler);
            m.PutCusps(Transit, EqualCusps(0));
            m.Put(source, c.body, c.now);
            m.Put(source, c.body, c.next, 2);
            THouseRulerParams p = RuleStatus(static_cast<std::uint8_t>(c.house), 2);
            p.RS1 = source;
            p.RS1A = Transit;
            p.RS6 = c.retrograde;
            m.request.HouseRuler = p;
            EXPECT_EQ(m.Holds(), c.holds)
                << c.body << " " << c.now << " -> " << c.next << " source " << int(source);
        }
    }
}

TEST(RuleStatus, AspectToTheRulersOfAnotherHouse)
{
    // Equal houses from 0 Aries: house 1 ruled by Mars, house 4 by the Moon, house 8 by Pluto.
    struct Case
    {
        int other;
        std::vector<int> aspects;
        double orb, mars, moon;
        bool holds;
    } cases[] = {
        {4, {3}, 5, 10, 104, true},  // square within 5
        {4, {3}, 5, 10, 105, false}, // the orb is strict
        {4, {1, 2}, 5, 10, 100, false},
        {4, {19}, 0.1, 10, 170.5, true}, // antiscia: within 1 whatever the orb
        {4, {19}, 5, 10, 171.5, false},
        {1, {1}, 5, 10, 10, false},  // the house itself
        {8, {3}, 5, 10, 100, false}, // Pluto is empty
        {0, {3}, 5, 10, 100, false},
    };
    for (const Case& c : cases) {
        Moments m(EventKind::HouseRuler);
        m.PutCusps(Natal, EqualCusps(0));
        m.Put(Transit, SlotMars, c.mars);
        m.Put(Transit, SlotMoon, c.moon);
        THouseRulerParams p = RuleStatus(1, 3);
        p.RS7 = static_cast<std::uint8_t>(c.other);
        p.RS8 = Members(c.aspects);
        p.RS9 = c.orb;
        m.request.HouseRuler = p;
        EXPECT_EQ(m.Holds(), c.holds) << c.other << " " << c.mars << " " << c.moon;
        // The same pair with the houses' roles exchanged.
        p.RS2 = static_cast<std::uint8_t>(c.other);
        p.RS7 = 1;
        m.request.HouseRuler = p;
        EXPECT_EQ(m.Holds(), c.holds && c.other != 1) << "exchanged " << c.other;
    }
}

// ---------------------------------------------------------------------------------------------------
// Kind 24

TEST(PlanetsDignity, BySignAndByHouse)
{
    // Houses of 30 degrees from 0 Libra: house 1 is Libra, which takes the Aries row.
    struct Case
    {
        int body;
        double lon;
        std::uint8_t position; // 0 sign, 1 house
        int code;              // the one code that holds, -1 none
    } cases[] = {
        {SlotMercury, 160, 0, 1},                        // Virgo: exalted, over dignity
        {SlotMars, 40, 0, 3},                            // Taurus: fall, over detriment
        {SlotMars, 200, 0, 2},                           // Libra: detriment
        {SlotMars, 200, 1, 0},                           // house 1: the Aries row
        {SlotSun, 200, 1, 1},                            // house 1: exalted
        {SlotMars, 220, 1, 3},                           // house 2, the Taurus row: fall
        {SlotChiron, 10, 0, -1},                         // in no table
        {SlotMars, E, 0, -1},     {SlotMars, 40, 2, -1}, // no such position kind
    };
    for (const Case& c : cases) {
        for (std::uint8_t code = 0; code < 5; ++code) {
            Moments m(EventKind::Dignity);
            m.PutCusps(Natal, EqualCusps(180));
            m.Put(Natal, c.body, c.lon);
            m.request.Dignity = {Natal, c.position, code, static_cast<std::uint8_t>(c.body)};
            EXPECT_EQ(m.Holds(), code == c.code)
                << c.body << "@" << c.lon << " position " << int(c.position) << " code " << int(code);
        }
    }
    // By house with the cusps of the same array: the bar has none.
    Moments m(EventKind::Dignity);
    m.PutCusps(Natal, EqualCusps(180));
    m.Put(Transit, SlotMars, 200);
    m.request.Dignity = {Transit, 1, 2, SlotMars};
    EXPECT_FALSE(m.Holds());
    m.request.Dignity.PD2 = 0;
    EXPECT_TRUE(m.Holds());
}

TEST(PlanetsDignity, OneRequestPerBodyPresent)
{
    Moments m(EventKind::Dignity);
    for (int slot : {SlotSun, SlotMercury, SlotVertex})
        m.Put(Transit, slot, 10);
    TEventDef d = DefinitionOf(EventKind::Dignity, 0);
    d.Dignity = {Transit, 1, 2, MakeByteSet({SlotVertex, SlotMercury, SlotMoon, 40, SlotSun})};
    const std::vector<TSimpleEvent> seen = kindtest::SubmittedRequests(d, m);
    ASSERT_EQ(seen.size(), 3u); // the Moon is missing; 40 is no body
    const int bodies[] = {SlotSun, SlotMercury, SlotVertex};
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].Dignity.PD4, bodies[k]);
        EXPECT_EQ(seen[k].Dignity.PD1, Transit);
        EXPECT_EQ(seen[k].Dignity.PD2, 1);
        EXPECT_EQ(seen[k].Dignity.PD3, 2);
    }
}

TEST_F(RulershipTables, AnEditedRulerTableChangesReceptionAndDignityAtOnce)
{
    // Mars in Scorpio, Pluto in Aries.
    auto reception = [](int Body1, int Body2) {
        Moments m(EventKind::ZodiacReception);
        m.Put(Transit, SlotMars, 220);
        m.Put(Transit, SlotPluto, 10);
        m.request.ZodiacReception = {Transit, static_cast<std::uint8_t>(Body1),
                                     static_cast<std::uint8_t>(Body2)};
        return m.Holds();
    };
    auto marsRulesScorpio = [] {
        Moments m(EventKind::Dignity);
        m.Put(Transit, SlotMars, 220);
        m.request.Dignity = {Transit, 0, DignityRuler, SlotMars};
        return m.Holds();
    };
    EXPECT_TRUE(reception(SlotMars, SlotPluto));
    EXPECT_FALSE(reception(SlotMars, SlotMars));
    EXPECT_FALSE(marsRulesScorpio());

    SignRulers[7] = MakeByteSet({SlotMars}); // Scorpio ruled by Mars
    EXPECT_FALSE(reception(SlotMars, SlotPluto));
    EXPECT_TRUE(reception(SlotMars, SlotMars));
    EXPECT_TRUE(marsRulesScorpio());

    ResetSignDignityTables();
    EXPECT_TRUE(reception(SlotMars, SlotPluto));
    EXPECT_FALSE(reception(SlotMars, SlotMars));
    EXPECT_FALSE(marsRulesScorpio());
}

// Daily bars of 2000 on the Swiss Ephemeris: the transit Sun is exalted exactly while it is in Aries
// and in its fall while it is in Libra, from the bar after the library's ingress to the bar of the next.
TEST(PlanetsDignity, SunOf2000ExaltedInAriesAndInFallInLibra)
{
    const evaltest::BarSeries s(JulianCenturies1900(2000, 1, 1, 0), 1, 366, evaltest::Place{},
                                evaltest::Ephemeris::SwissEphemeris, 0, kPositionsOnly);
    struct Case
    {
        std::uint8_t code;
        double from, to; // the sign's longitudes
    } cases[] = {{DignityExaltation, 0, 30}, {DignityFall, 180, 210}};
    for (const Case& c : cases) {
        const double enters = kindtest::SwissSunCrossing(c.from, s.T(1));
        const double leaves = kindtest::SwissSunCrossing(c.to, enters);
        TEventDef d = DefinitionOf(EventKind::Dignity, 0);
        d.Dignity = {Transit, 0, c.code, MakeByteSet({SlotSun})};
        int held = 0;
        for (int i = 1; i <= s.Count(); ++i) {
            SeriesResult r;
            const int hits = EvaluateEventSeries(d, s.Context(i, TChartRecord{}), nullptr, r);
            const bool inSign = s.T(i) >= enters && s.T(i) < leaves;
            EXPECT_EQ(hits, inSign ? 1 : 0) << "code " << int(c.code) << " bar " << i;
            EXPECT_EQ(r.Count, inSign ? 1.0L : 0.0L);
            held += hits;
        }
        EXPECT_GT(held, 25) << int(c.code);
    }
}

// ---------------------------------------------------------------------------------------------------
// Kind 27

TDistanceItem Distance(std::uint8_t Kind, int Body1, int Body2, int Steps, std::uint8_t Source1 = Transit,
                       std::uint8_t Source2 = Transit)
{
    TDistanceItem p{};
    p.ZA1 = Source1;
    p.ZA2 = static_cast<std::uint8_t>(Body1);
    p.ZA4 = Source2;
    p.ZA5 = static_cast<std::uint8_t>(Body2);
    p.ZA7 = Kind;
    p.ZA8 = Natal;
    p.ZA9 = static_cast<std::uint8_t>(Steps);
    return p;
}

// The distances 0..11 for which the request holds.
std::vector<int> HoldingDistances(Moments m, TDistanceItem p)
{
    std::vector<int> held;
    for (int d = 0; d < 12; ++d) {
        p.ZA9 = static_cast<std::uint8_t>(d);
        m.request.Distance = p;
        if (m.Holds()) held.push_back(d);
    }
    return held;
}

TEST(SignDistance, SignsAndHouses)
{
    using V = std::vector<int>;
    struct Case
    {
        std::uint8_t kind;
        double lon1, lon2;
        V held;
    } cases[] = {
        {0, 70, 10, {2}},                    // Gemini after Aries
        {0, 10, 70, {10}},                   // swapped
        {0, 15, 25, {0}},                    // one sign
        {0, 355, 5, {11}}, {1, 70, 10, {2}}, // houses of 30 from 15: house 2 after house 12
        {1, 10, 70, {10}}, {1, 20, 40, {0}}, // both in house 1, though in two signs
        {3, 70, 10, {}},                     // no such distance kind
        {0, E, 10, {}},
    };
    for (const Case& c : cases) {
        Moments m(EventKind::Distance);
        m.PutCusps(Natal, EqualCusps(15));
        m.Put(Transit, SlotMars, c.lon1);
        m.Put(Transit, SlotVenus, c.lon2);
        EXPECT_EQ(HoldingDistances(m, Distance(c.kind, SlotMars, SlotVenus, 0)), c.held)
            << int(c.kind) << " " << c.lon1 << " " << c.lon2;
    }
    // Houses need all twelve cusps.
    Moments m(EventKind::Distance);
    m.PutCusps(Natal, EqualCusps(15));
    m.charts[1].Lon[CuspSlot(6)] = E;
    m.Put(Transit, SlotMars, 70);
    m.Put(Transit, SlotVenus, 10);
    EXPECT_EQ(HoldingDistances(m, Distance(1, SlotMars, SlotVenus, 0)), V{});
    EXPECT_EQ(HoldingDistances(m, Distance(0, SlotMars, SlotVenus, 0)), V{2});
}

TEST(SignDistance, SiderealSignsAtEachSourcesMoment)
{
    // The bar in 2011, where the program's ayanamsa is about 24 degrees; the natal chart in 500, about 3.
    Moments m(EventKind::Distance);
    m.barT = JulianCenturies1900(2011, 1, 1, 0);
    m.chartT = JulianCenturies1900(500, 1, 1, 0);
    ASSERT_NEAR(AyanamsaAt(m.barT), 24, 0.3);
    ASSERT_NEAR(AyanamsaAt(m.chartT), 3, 2.5);
    m.Put(Transit, SlotMars, 35);  // 5 Taurus: sidereal Aries
    m.Put(Transit, SlotVenus, 58); // 28 Taurus: sidereal Taurus
    m.Put(Natal, SlotVenus, 35);   // 5 Taurus: still Taurus in 500
    using V = std::vector<int>;
    EXPECT_EQ(HoldingDistances(m, Distance(0, SlotMars, SlotVenus, 0)), V{0});
    EXPECT_EQ(HoldingDistances(m, Distance(2, SlotMars, SlotVenus, 0)), V{11});
    EXPECT_EQ(HoldingDistances(m, Distance(2, SlotMars, SlotVenus, 0, Transit, Natal)), V{11});
    EXPECT_EQ(HoldingDistances(m, Distance(2, SlotVenus, SlotMars, 0, Natal, Transit)), V{1});
}

TEST(SignDistance, PositionConditionsOfEitherBody)
{
    struct Case
    {
        std::vector<int> signs1, signs2;
        std::uint8_t motion1;
        bool holds;
    } cases[] = {
        {{}, {}, 0, true},   {{3}, {}, 0, true},                        // body 1 in Gemini
        {{1}, {}, 0, false},                                            // body 1 not in Aries
        {{}, {1}, 0, true},  {{}, {2, 3}, 0, false}, {{}, {}, 1, true}, // body 1 direct
        {{}, {}, 2, false},                                             // body 1 not retrograde
    };
    for (const Case& c : cases) {
        Moments m(EventKind::Distance);
        m.Put(Transit, SlotMars, 70);
        m.Put(Transit, SlotMars, 70.5, 2);
        m.Put(Transit, SlotVenus, 10);
        TDistanceItem p = Distance(0, SlotMars, SlotVenus, 2);
        for (int s : c.signs1)
            p.ZA3.Signs.set(static_cast<std::size_t>(s));
        for (int s : c.signs2)
            p.ZA6.Signs.set(static_cast<std::size_t>(s));
        p.ZA3.MotionRule = c.motion1;
        m.request.Distance = p;
        EXPECT_EQ(m.Holds(), c.holds);
    }
}

TEST(SignDistance, DriverPairsEveryBodyButItselfFromTheSamePositions)
{
    Moments m(EventKind::Distance);
    for (int slot : {SlotSun, SlotMoon, SlotMars}) {
        m.Put(Natal, slot, 10);
        m.Put(Transit, slot, 10);
    }
    using Request = std::array<int, 3>; // body 1, body 2, distance
    struct Case
    {
        std::uint8_t source1, source2;
        std::vector<Request> requests;
    } cases[] = {
        {Transit, Transit, {{0, 1, 0}, {0, 1, 5}, {1, 0, 0}, {1, 0, 5}}},
        {Natal, Natal, {{0, 1, 0}, {0, 1, 5}, {1, 0, 0}, {1, 0, 5}}},
        {Transit, 2, {{0, 1, 0}, {0, 1, 5}, {1, 0, 0}, {1, 0, 5}}}, // 2 reads the bar too
        {Natal,
         Transit,
         {{0, 0, 0}, {0, 0, 5}, {0, 1, 0}, {0, 1, 5}, {1, 0, 0}, {1, 0, 5}, {1, 1, 0}, {1, 1, 5}}},
    };
    for (const Case& c : cases) {
        TEventDef d = DefinitionOf(EventKind::Distance, 0);
        TDistanceParams& p = d.Distance;
        p.ZA1 = c.source1;
        p.ZA2 = MakeByteSet({SlotSun, SlotMoon, SlotVenus}); // Venus is missing
        p.ZA3.Signs.set(1);
        p.ZA4 = c.source2;
        p.ZA5 = MakeByteSet({SlotSun, SlotMoon, 40});
        p.ZA6.MotionRule = 2;
        p.ZA7 = 1;
        p.ZA8 = Transit;
        p.ZA9 = MakeByteSet({0, 5, 12});
        const std::vector<TSimpleEvent> seen = kindtest::SubmittedRequests(d, m);
        std::vector<Request> got;
        for (const TSimpleEvent& e : seen) {
            got.push_back({e.Distance.ZA2, e.Distance.ZA5, e.Distance.ZA9});
            EXPECT_EQ(e.Distance.ZA1, c.source1);
            EXPECT_EQ(e.Distance.ZA4, c.source2);
            EXPECT_TRUE(e.Distance.ZA3.Signs.test(1));
            EXPECT_EQ(e.Distance.ZA6.MotionRule, 2);
            EXPECT_EQ(e.Distance.ZA7, 1);
            EXPECT_EQ(e.Distance.ZA8, Transit);
        }
        EXPECT_EQ(got, c.requests) << int(c.source1) << " " << int(c.source2);
    }
}

// ---------------------------------------------------------------------------------------------------
// The one-request kinds through the series driver: each hit adds 1.0 and files the request.

TEST(RulershipSeries, OneRequestKindsCountOnePerHit)
{
    Moments m(EventKind::ZodiacReception);
    m.Put(Transit, SlotVenus, 10);
    m.Put(Transit, SlotMars, 40);
    TEventDef d = DefinitionOf(EventKind::ZodiacReception, 0);
    d.ZodiacReception = {Transit, SlotVenus, SlotMars};
    TSingleEventsList found;
    SeriesResult r;
    EXPECT_EQ(EvaluateEventSeries(d, m.Context(), &found, r), 1);
    EXPECT_EQ(r.Count, 1.0L);
    EXPECT_EQ(r.SumAux1, 0.0L);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.Item(0).ZodiacReception.ZR3, SlotMars);
    EXPECT_TRUE(IsEmptyValue(found.Item(0).Value));
}

} // namespace
