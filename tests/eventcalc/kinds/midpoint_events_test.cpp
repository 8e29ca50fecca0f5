// Midpoint events (kind 3) valued at one moment, in orb and at the culmination, and the requests the
// driver case makes of its pairs, third bodies and aspects.
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/kinds/midpoint_events.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace qv;
using namespace kindtest;
using evaltest::FourMoments;
using evaltest::PutNatalBody;

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
// Bytes for M0 and M4 of a request. MidpointMoments also chooses by them between bar and chart
// records, so a case's values land where its request reads them.
constexpr int Transit = 1, Natal = 0;
constexpr int Conjunction = 1, Square = 3, Opposition = 5;

// The orb figure, the search orb and the number of aspects are global settings. The guards are
// members, so they are built before SetUp assigns its values and destroyed after the test body has
// run. A further setting assigned here needs a guard too.
class MidpointEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With an orb of 4, a deviation of 1 gives 1 - 1/4 = 0.75 and one of 3.9 gives 0.025, the
        // strengths expected below.
        OrbFigureKind = 0; // the triangle: 1 - |d| / orb
        OrbFigureCoef = 2.7;
        OrbFigureZeroAtOrb = true;
        CulminationSearchOrb = 17;
        AspectsInUse = 24;
        ResetAspectTable();
    }
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
    testsupport::SettingGuard<double> coef_{OrbFigureCoef};
    testsupport::SettingGuard<bool> zeroAtOrb_{OrbFigureZeroAtOrb};
    testsupport::SettingGuard<double> searchOrb_{CulminationSearchOrb};
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
};

struct MidpointRequest
{
    int pairChart = Transit, body1 = SlotSun, body2 = SlotMoon, aspect = Conjunction;
    int thirdChart = Transit, body3 = SlotMars;
    double orb = 4;
    // Code 5 takes declinations instead of longitudes. The harmonic multiplies the midpoint and
    // the third body before they are compared. Mode 0 asks for an aspect in orb, mode 1 for the
    // moment it is exact.
    int code = 0, harmonic = 1, mode = 0;
};

// The values of the pair and of the third body, in the transit records or, for a natal body, the chart
// records: longitudes, or declinations for code 5 (natal bodies only).
FourMoments MidpointMoments(const MidpointRequest& q, const ThreeValues& V1, const ThreeValues& V2,
                            const ThreeValues& V3)
{
    FourMoments m = RequestMoments(EventKind::Midpoint, static_cast<std::uint8_t>(q.mode));
    TMidpointItem& r = m.request.Midpoint;
    r.M0 = static_cast<std::uint8_t>(q.pairChart);
    r.M1 = static_cast<std::uint8_t>(q.body1);
    r.M2 = static_cast<std::uint8_t>(q.body2);
    r.M3 = static_cast<std::uint8_t>(q.aspect);
    r.M4 = static_cast<std::uint8_t>(q.thirdChart);
    r.M5 = static_cast<std::uint8_t>(q.body3);
    r.M6 = q.orb;
    r.M7 = static_cast<std::uint8_t>(q.code);
    r.M8 = static_cast<std::uint8_t>(q.harmonic);
    auto put = [&](int Chart, int Slot, const ThreeValues& V) {
        if (Chart == Transit) return PutLongitudes(m, Slot, StandingAtD(V));
        if (q.code != 5) return PutNatalLongitudes(m, Slot, StandingAtD(V));
        for (int k = 0; k < 4; ++k) {
            TChartRecord& c = m.charts[static_cast<std::size_t>(k)];
            // With the longitudes at 0, a calculation that read them would find deviation 0 and
            // strength 1, while the declinations -10, 20 and 6 give 1 and 0.75.
            PutNatalBody(c, Slot, 0);
            c.Dec[static_cast<std::size_t>(Slot)] = StandingAtD(V)[static_cast<std::size_t>(k)];
        }
    };
    // The third body goes in last. If it is one of the pair in the same chart, its values replace
    // those just written, so such a case must give the same values twice, as the self-conjunction
    // cases do.
    put(q.pairChart, q.body1, V1);
    put(q.pairChart, q.body2, V2);
    put(q.thirdChart, q.body3, V3);
    return m;
}

ThreeValues Still(double V)
{
    return {V, V, V};
}

// In mode 0 the current moment B decides, and the previous moment A serves to detect a pass. From
// 355 to 5 against the midpoint 0 the deviation goes from -5 to 5; both lie outside the orb of 4,
// yet the event holds with strength 1 and deviation 0. An empty A does not prevent a hit in orb at
// B, whereas an empty B does.
TEST_F(MidpointEvents, InOrbCases)
{
    struct Case
    {
        std::string what;
        MidpointRequest request;
        ThreeValues v1, v2, v3;
        bool holds;
        double aux1, aux2; // NaN: not checked
    };
    // The midpoint lies on the shorter arc. Sun 100 and Moon 300 are 160 apart across 0, so it is
    // 300 + 80 = 380, which is 20. When the Moon goes from 189 to 191 against the Sun at 10, that
    // arc changes sides and the midpoint jumps from 99.5 to 280.5. The deviation of Mars turns
    // from 98.5 to -78.5 without a conjunction, and this must not count as a pass.
    MidpointRequest conjunction, square, opposition2, declinations, selfConjunction, natalThird, wideOrb;
    square.aspect = Square;
    opposition2.aspect = Opposition;
    // Doubling comes after the midpoint is taken. Sun 10 and Moon 230 have the midpoint 300,
    // doubled 240, which is also Mars 120 doubled, so there is no opposition. Doubling the bodies
    // first would give 20 and 100, the midpoint 60 and a false opposition.
    opposition2.harmonic = 2;
    declinations.pairChart = declinations.thirdChart = Natal;
    declinations.code = 5;
    selfConjunction.body3 = SlotSun;
    // Sun 10 and Moon 30 have the midpoint 20, with the Sun 10 away from it. An orb of 15 covers
    // that, so the refusal comes from the rule against a body on its own midpoint and not from the
    // orb.
    selfConjunction.orb = 15;
    natalThird = selfConjunction;
    natalThird.thirdChart = Natal;
    // Mars at the Sun's place holds with 1 - 10/15 = 1/3, which shows that the rule goes by the
    // body and not by its position.
    wideOrb.orb = 15;
    const double e = EmptyValue;
    const Case cases[] = {
        // Deviations are the third body minus the exact point, positive once it is passed.
        {"Sun 10, Moon 350: Mars at 91 squares the midpoint 0", square, Still(10), Still(350), Still(91),
         true, 0.75, 1},
        {"Mars at 89 before the square", square, Still(10), Still(350), Still(89), true, 0.75, -1},
        {"Sun 100, Moon 300: the midpoint is 20", conjunction, Still(100), Still(300), Still(21), true, 0.75,
         1},
        {"... not 200", conjunction, Still(100), Still(300), Still(200), false, Nan, Nan},
        {"H 2: the midpoint 30 becomes 60, Mars 120 becomes 240", opposition2, Still(10), Still(50),
         Still(120), true, 1, 0},
        {"H 2: Mars 130 becomes 260, 20 off", opposition2, Still(10), Still(50), Still(130), false, Nan, Nan},
        {"H 2 applies to the midpoint 300 (240), not to the bodies (60)", opposition2, Still(10), Still(230),
         Still(120), false, Nan, Nan},
        {"declinations -10 and +20: the midpoint 5", declinations, Still(-10), Still(20), Still(6), true,
         0.75, 1},
        {"entering the orb at the current moment",
         conjunction,
         Still(10),
         Still(350),
         {5, 3.9, 3},
         true,
         0.025,
         3.9},
        {"in orb at both moments", conjunction, Still(10), Still(350), {3.9, 3.8, 3}, true, 0.05, 3.8},
        {"leaving the orb at the current moment",
         conjunction,
         Still(10),
         Still(350),
         {3.9, 4, 5},
         false,
         Nan,
         Nan},
        {"the pair moves", conjunction, {10, 12, 14}, {350, 352, 354}, {1, 3, 4}, true, 0.75, 1},
        {"passed between two moments outside the orb: full strength",
         conjunction,
         Still(10),
         Still(350),
         {355, 5, 15},
         true,
         1,
         0},
        {"outside the orb on one side at both moments",
         conjunction,
         Still(10),
         Still(350),
         {5, 15, 25},
         false,
         Nan,
         Nan},
        {"the midpoint turning over half a circle is no pass",
         conjunction,
         Still(10),
         {189, 191, 193},
         {198, 202, 206},
         false,
         Nan,
         Nan},
        {"a body conjunct its own midpoint", selfConjunction, Still(10), Still(30), Still(10), false, Nan,
         Nan},
        {"... from the other chart", natalThird, Still(10), Still(30), Still(10), true, 1.0 / 3, -10},
        {"Mars where the Sun stands", wideOrb, Still(10), Still(30), Still(10), true, 1.0 / 3, -10},
        {"empty at the previous moment", conjunction, Still(10), {e, 350, 350}, Still(1), true, 0.75, 1},
        {"empty at the current moment", conjunction, Still(10), {350, e, 350}, Still(1), false, Nan, Nan},
        {"empty at the next moment is not read",
         conjunction,
         Still(10),
         Still(350),
         {1, 1, e},
         true,
         0.75,
         1},
    };
    for (const Case& c : cases) {
        const FourMoments m = MidpointMoments(c.request, c.v1, c.v2, c.v3);
        const Evaluated r = Evaluate(m);
        SCOPED_TRACE(c.what);
        ASSERT_EQ(r.Holds, c.holds);
        if (!c.holds) continue;
        EXPECT_NEAR(static_cast<double>(r.Aux1), c.aux1, 1e-9);
        EXPECT_NEAR(static_cast<double>(r.Aux2), c.aux2, 1e-9);
        EXPECT_EQ(r.Output.Midpoint.M3, c.request.aspect);
        // An event in orb has no moment of its own, so its value stays empty; a culmination fills
        // it.
        EXPECT_EQ(r.Output.Value, EmptyValue);
    }
}

// Whether the aspect is in orb does not depend on the strength: with a figure that cannot be
// computed, the event still holds and keeps its deviation of 1.
TEST_F(MidpointEvents, AFaultOfTheOrbFigureLeavesTheStrengthZero)
{
    OrbFigureKind = 2; // rescaled without its coefficient
    OrbFigureCoef = 0;
    const FourMoments m = MidpointMoments({}, Still(10), Still(350), Still(1));
    const Evaluated r = Evaluate(m);
    EXPECT_TRUE(r.Holds);
    EXPECT_EQ(r.Aux1, 0);
    EXPECT_EQ(r.Aux2, 1);
    // An orb of 0 finds no aspect at all (the search is strictly within the orb).
    MidpointRequest q;
    q.orb = 0;
    EXPECT_FALSE(Evaluate(MidpointMoments(q, Still(10), Still(350), Still(0))).Holds);
}

// In mode 1 the deviation must change sign between B and C, and the moment follows by linear
// interpolation: deviations b and c give the fraction b / (b - c). The midpoint moving from 359 to
// 1 past a body at 0.5 gives b = 1.5 and c = -0.5, thus 1.5 / 2 = 0.75. A deviation of exactly 0
// at either end is no event.
TEST_F(MidpointEvents, CulminationCases)
{
    struct Case
    {
        std::string what;
        MidpointRequest request;
        ThreeValues v1, v2, v3;
        double fraction; // of the step at which the aspect is exact; NaN: no event
    };
    MidpointRequest conjunction, square, h3, selfConjunction;
    conjunction.mode = square.mode = h3.mode = selfConjunction.mode = 1;
    square.aspect = Square;
    // Tripled, Mars goes from 30 to 1050, which is 330 or -30, and passes the midpoint 0 halfway.
    // The same path without the harmonic gives no event, so the search orb is wider here.
    h3.harmonic = 3;
    // The Moon at 9 and 11 gives the midpoints 9.5 and 10.5, so its deviation goes from -0.5 to
    // 0.5. But for the rule on own midpoints this would be a culmination.
    selfConjunction.body3 = SlotMoon; // the Moon against the midpoint of the Sun and itself
    const double e = EmptyValue;
    const Case cases[] = {
        {"through the midpoint 0", conjunction, Still(10), Still(350), {0, 359.5, 0.5}, 0.5},
        {"a quarter of the way", conjunction, Still(10), Still(350), {0, 359.75, 0.75}, 0.25},
        {"exact at the current moment", conjunction, Still(10), Still(350), {359, 0, 1}, Nan},
        {"exact at the next moment", conjunction, Still(10), Still(350), {358, 359, 0}, Nan},
        {"the midpoint moves through the body", conjunction, {9, 9, 11}, {349, 349, 351}, Still(0.5), 0.75},
        {"through the square", square, Still(10), Still(350), {89, 89.5, 90.5}, 0.5},
        {"H 1: 30 to -30 is beyond the search orb", conjunction, Still(10), Still(350), {10, 30, 330}, Nan},
        {"H 3: 30 to -30 within the search orb 120", h3, Still(10), Still(350), {0, 10, 350}, 0.5},
        {"a body conjunct its own midpoint", selfConjunction, Still(10), {8, 9, 11}, {8, 9, 11}, Nan},
        {"empty at the next moment", conjunction, Still(10), Still(350), {0, 359.5, e}, Nan},
        {"empty at the previous moment is not read",
         conjunction,
         {e, 10, 10},
         Still(350),
         {0, 359.5, 0.5},
         0.5},
    };
    for (const Case& c : cases) {
        const FourMoments m = MidpointMoments(c.request, c.v1, c.v2, c.v3);
        const Evaluated r = Evaluate(m);
        SCOPED_TRACE(c.what);
        ASSERT_EQ(r.Holds, !std::isnan(c.fraction));
        if (!r.Holds) continue;
        EXPECT_EQ(r.Aux1, 1);
        EXPECT_EQ(r.Aux2, 0);
        // Times are in Julian centuries, so 1e-12 is about 3 milliseconds.
        EXPECT_NEAR(r.Output.Value, BarMomentAt(m, c.fraction), 1e-12);
    }
    // A natal pair and a natal third body: the chart records of each moment and the natal time base.
    MidpointRequest natal = conjunction;
    natal.pairChart = natal.thirdChart = Natal;
    const FourMoments m = MidpointMoments(natal, Still(10), Still(350), {0, 359.5, 0.5});
    const Evaluated r = Evaluate(m);
    ASSERT_TRUE(r.Holds);
    // Half of a two-day chart step puts the moment one day after T = 0.5. On the transit time base
    // it would be half an hour after T = 1.0.
    EXPECT_NEAR(r.Output.Value, m.chartT + 0.5 * m.chartStepDays * OneDayT, 1e-12);
}

TEST_F(MidpointEvents, NatalBodiesMoveWhenBothAreNatalOrTheContextSaysSo)
{
    // A natal pair against a transit Mars standing at 2: the midpoint of the current chart is 355, of
    // the previous one 10. Standing natal bodies: 7 past the midpoint at both moments, no pass; moving
    // ones: the midpoint passed Mars in the step.
    MidpointRequest q;
    q.pairChart = Natal;
    q.orb = 3;
    FourMoments m = MidpointMoments(q, {20, 5, 5}, {0, 345, 345}, Still(2));
    EXPECT_FALSE(Evaluate(m).Holds);
    // With motion the previous deviation is 2 - 10 = -8 and the current one 2 - 355, which is 7
    // across 0. Both exceed the orb of 3, so the event holds by the pass alone.
    m.natalMotion = true;
    EXPECT_TRUE(Evaluate(m).Holds);
}

TEST_F(MidpointEvents, RequestsThatNeverHold)
{
    struct Case
    {
        std::string what;
        int code, mode;
    } cases[] = {
        {"code 3", 3, 0}, {"code 4", 4, 1}, {"code 10", 10, 0}, {"code 13", 13, 1}, {"find mode 2", 0, 2}};
    // With code 0 these positions would hold in mode 0, Mars being 0.5 from the midpoint at B, so
    // the refusal comes from the code or the mode.
    for (const Case& c : cases) {
        MidpointRequest q;
        q.code = c.code;
        q.mode = c.mode;
        // In orb at A and B, and exact in the step after B.
        EXPECT_FALSE(Evaluate(MidpointMoments(q, Still(10), Still(350), {1, 0.5, -0.5})).Holds) << c.what;
    }
}

using Request = std::tuple<int, int, int, int>; // body 1, body 2, third body, aspect

class MidpointRequests : public MidpointEvents
{
protected:
    static TEventDef Definition(int PairChart, std::initializer_list<int> Set1,
                                std::initializer_list<int> Set2, int ThirdChart,
                                std::initializer_list<int> Third, std::initializer_list<int> Aspects,
                                bool FasterOnly = false)
    {
        TEventDef d = DefinitionOf(EventKind::Midpoint, 1);
        TMidpointParams& p = d.Midpoint;
        p.M0 = static_cast<std::uint8_t>(PairChart);
        p.M1 = MakeByteSet(Set1);
        p.M2 = MakeByteSet(Set2);
        p.M3 = MakeByteSet(Aspects);
        p.M4 = static_cast<std::uint8_t>(ThirdChart);
        p.M5 = MakeByteSet(Third);
        // These values differ from the defaults of MidpointRequest, so Submitted can tell that
        // they reach the requests unchanged.
        p.M6 = 3.5;
        p.M7 = 1;
        p.M8 = 4;
        // When set, a third body must be faster than both bodies of the pair: against Mars and the
        // Moon, neither the Sun nor Mercury passes.
        p.M9 = FasterOnly ? 1 : 0;
        return d;
    }

    // Every body of slots 0..9 in the transit records and the chart records.
    static std::vector<Request> Submitted(const TEventDef& d)
    {
        FourMoments m;
        // Ten bodies get a position at all four moments on both sides, so no request drops out for
        // want of a value and the list shows the selection alone.
        for (int b = 0; b < 10; ++b) {
            for (TBarPositions& bar : m.bars) {
                bar.Lon[static_cast<std::size_t>(b)] = DoubleToReal48(10.0 * b);
            }
            for (TChartRecord& c : m.charts)
                PutNatalBody(c, b, 10.0 * b);
        }
        std::vector<Request> seen;
        for (const TSimpleEvent& r : SubmittedRequests(d, m)) {
            const TMidpointItem& p = r.Midpoint;
            // The third body stands before the aspect, the order in which the driver runs through
            // them, although the fields are numbered the other way.
            seen.emplace_back(p.M1, p.M2, p.M5, p.M3);
            EXPECT_EQ(r.Mode, 1);
            EXPECT_EQ(p.M0, d.Midpoint.M0);
            EXPECT_EQ(p.M4, d.Midpoint.M4);
            EXPECT_EQ(p.M6, 3.5);
            EXPECT_EQ(p.M7, 1);
            EXPECT_EQ(p.M8, 4);
            EXPECT_EQ(p.M9, d.Midpoint.M9);
        }
        return seen;
    }
};

// The set {0, 1, 2} taken twice gives nine combinations; three pair a body with itself and three
// repeat a pair in reverse, which leaves three. The expected lists are compared in order, so a
// change in the driver's loops shows up here too.
TEST_F(MidpointRequests, PairsThirdBodiesAndAspects)
{
    const int Sun = SlotSun, Moon = SlotMoon, Mercury = SlotMercury, Mars = SlotMars, Saturn = SlotSaturn;
    struct Case
    {
        std::string what;
        TEventDef definition;
        std::vector<Request> requests;
    } cases[] = {
        {"pairs of {0, 1, 2} taken once",
         Definition(Transit, {0, 1, 2}, {0, 1, 2}, Transit, {Mars}, {Conjunction}),
         {{0, 1, Mars, 1}, {0, 2, Mars, 1}, {1, 2, Mars, 1}}},
        {"sets that cannot form a pair the other way",
         Definition(Transit, {Moon}, {Sun}, Transit, {Mars}, {Conjunction}),
         {{Moon, Sun, Mars, 1}}},
        {"equal chart kinds: the pair's own bodies are skipped",
         Definition(Transit, {Sun}, {Moon}, Transit, {Sun, Moon, Mars}, {Conjunction}),
         {{Sun, Moon, Mars, 1}}},
        {"different chart kinds: every third body",
         Definition(Transit, {Sun}, {Moon}, Natal, {Sun, Moon, Mars}, {Conjunction}),
         {{Sun, Moon, Sun, 1}, {Sun, Moon, Moon, 1}, {Sun, Moon, Mars, 1}}},
        {"aspects in use, the third body before the aspect",
         Definition(Natal, {Sun}, {Mars}, Transit, {Moon, Mercury}, {Conjunction, Square, 30}),
         {{Sun, Mars, Moon, 1}, {Sun, Mars, Moon, 3}, {Sun, Mars, Mercury, 1}, {Sun, Mars, Mercury, 3}}},
        {"faster only: the Moon against Sun and Mars, not Saturn",
         Definition(Transit, {Sun}, {Mars}, Transit, {Moon, Saturn}, {Conjunction}, true),
         {{Sun, Mars, Moon, 1}}},
        {"faster only: the Sun and Mercury are faster than Mars, not than the Moon",
         Definition(Transit, {Mars}, {Moon}, Transit, {Sun, Mercury}, {Conjunction}, true),
         {}},
        {"faster only: ... whichever body of the pair the Moon is",
         Definition(Transit, {Moon}, {Mars}, Transit, {Sun, Mercury}, {Conjunction}, true),
         {}},
        {"all third bodies without the flag",
         Definition(Transit, {Sun}, {Mars}, Transit, {Moon, Saturn}, {Conjunction}),
         {{Sun, Mars, Moon, 1}, {Sun, Mars, Saturn, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Submitted(c.definition), c.requests) << c.what;
}

// HitCount adds 1 for a hit, Count its strength: here 1 - 1/4 = 0.75, Mars being one degree past
// the midpoint 0.
TEST_F(MidpointRequests, AHitCountsItsStrength)
{
    TEventDef d = Definition(Transit, {SlotSun}, {SlotMoon}, Transit, {SlotMars}, {Conjunction});
    // Definition fills in a culmination with another orb, code and harmonic. These lines bring it
    // back to the default request for which the positions below are laid out.
    d._CM = 0;
    d.Midpoint.M6 = 4;
    d.Midpoint.M7 = 0;
    d.Midpoint.M8 = 1;
    const FourMoments m = MidpointMoments({}, Still(10), Still(350), Still(1));
    TSingleEventsList found;
    SeriesResult r;
    EvaluateEventSeries(d, m.Context(), &found, r);
    EXPECT_EQ(r.HitCount, 1);
    EXPECT_NEAR(static_cast<double>(r.Count), 0.75, 1e-12);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.Item(0).Midpoint.M3, Conjunction);
}

} // namespace
