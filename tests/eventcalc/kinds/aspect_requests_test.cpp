// The series driver's case of the aspect events (kind 2): which pairs and aspect kinds become
// requests, the natal-aspect filter, position conditions, what a hit adds, and horary records.
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/kinds/aspect_events.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "eventcalc/support/recording_evaluations.hpp"
#include "support/setting_guard.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using evaltest::PutNatalBody;
using evaltest::RecordingEvaluations;

using Pair = std::pair<int, int>;
using Request = std::tuple<int, int, int>; // body 1, body 2, aspect

class AspectRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AspectsInUse = 24;
        ResetAspectTable();
        OrbFigureKind = 1;
        // Transit Sun, Moon, Mars and the Ascendant; Mercury empty. Natal Sun, Moon and Mars.
        for (TBarPositions& b : m_.bars)
            b = BarBuilder(0.5)
                    .Body(SlotSun, 10, 0, 1)
                    .Body(SlotMoon, 100, 1, 0.0026)
                    .Body(SlotMars, 200, 1, 1.5)
                    .Longitude(SlotAsc, 30);
        for (TChartRecord& c : m_.charts) {
            PutNatalBody(c, SlotSun, 10, 0, 1);
            PutNatalBody(c, SlotMoon, 50, 1, 0.0026);
            PutNatalBody(c, SlotMars, 100, 1, 1.5);
        }
    }

    static TEventDef Definition(int Chart1, std::initializer_list<int> Bodies1, int Chart2,
                                std::initializer_list<int> Bodies2, std::initializer_list<int> Aspects)
    {
        TEventDef d;
        d._T = EventKind::Aspect;
        d._CM = 0;
        TAspectParams& a = d.Aspect;
        a.A0 = static_cast<std::uint8_t>(Chart1);
        a.A1 = MakeByteSet(Bodies1);
        a.A2 = MakeByteSet(Aspects);
        a.A3 = static_cast<std::uint8_t>(Chart2);
        a.A4 = MakeByteSet(Bodies2);
        a.A6 = 4;
        a.A9 = 1;
        return d;
    }

    // The requests the case submits (past the pre-check), in order.
    std::vector<Request> Requests(const TEventDef& d)
    {
        RecordingEvaluations recorder(EventKind::Aspect);
        SeriesResult r;
        EvaluateEventSeries(d, m_.Context(), nullptr, r, recorder.Table());
        std::vector<Request> seen;
        for (const auto& s : recorder.Seen) {
            EXPECT_EQ(s.Request.Kind, EventKind::Aspect);
            seen.emplace_back(s.Request.Aspect.A1, s.Request.Aspect.A4, s.Request.Aspect.A2);
        }
        return seen;
    }

    std::vector<Pair> Pairs(const TEventDef& d)
    {
        std::vector<Pair> pairs;
        for (const Request& r : Requests(d))
            pairs.emplace_back(std::get<0>(r), std::get<1>(r));
        return pairs;
    }

    FourMoments m_;
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
};

TEST_F(AspectRequestsTest, PairRules)
{
    TRulerCondition everySign;
    for (int s = 1; s <= 12; ++s)
        everySign.Signs.set(static_cast<std::size_t>(s));
    struct Case
    {
        std::string name;
        TEventDef d;
        std::vector<Pair> pairs;
    };
    std::vector<Case> cases = {
        {"alike natal sides: each pair once, never a body with itself",
         Definition(0, {0, 1}, 0, {0, 1}, {1}),
         {{0, 1}}},
        {"natal against transit: every pair",
         Definition(0, {0, 1}, 1, {0, 1}, {1}),
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"overlapping sets", Definition(1, {0, 1}, 1, {1, 4}, {1}), {{0, 1}, {0, 4}, {1, 4}}},
        {"the pre-check drops an empty body", Definition(1, {0, 2}, 1, {1}, {1}), {{0, 1}}},
    };
    Case conditions{"equal charts, other conditions: only i = j skipped",
                    Definition(1, {0, 1}, 1, {0, 1}, {1}),
                    {{0, 1}, {1, 0}}};
    conditions.d.Aspect.A11 = everySign;
    cases.push_back(conditions);
    Case notSame{"NOT the SAME planet", Definition(0, {0, 1}, 1, {0, 1}, {1}), {{0, 1}, {1, 0}}};
    notSame.d.Aspect.A57 = 3;
    cases.push_back(notSame);
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(c.d), c.pairs) << c.name;
}

TEST_F(AspectRequestsTest, AspectKindsInUseInTheNestingOrder)
{
    const std::vector<Request> expected = {{0, 4, 3}, {0, 4, 5}, {1, 4, 3}, {1, 4, 5}};
    EXPECT_EQ(Requests(Definition(1, {0, 1}, 0, {4}, {3, 5, 30})), expected);
    AspectsInUse = 4;
    const std::vector<Request> fewer = {{0, 4, 3}, {1, 4, 3}};
    EXPECT_EQ(Requests(Definition(1, {0, 1}, 0, {4}, {3, 5, 30})), fewer);
}

TEST_F(AspectRequestsTest, NatalAspectFilter)
{
    // Transit Sun square natal Mars; natal Sun 10 and natal Mars 100 are square (orb 4).
    TEventDef d = Definition(1, {0}, 0, {4}, {3});
    d.Aspect.A57 = 1;
    EXPECT_EQ(Pairs(d).size(), 1u);
    d.Aspect.A57 = 2;
    EXPECT_TRUE(Pairs(d).empty());
    for (TChartRecord& c : m_.charts)
        c.Lon[SlotMars] = 150; // natal Mars no longer square
    d.Aspect.A57 = 1;
    EXPECT_TRUE(Pairs(d).empty());
    d.Aspect.A57 = 2;
    EXPECT_EQ(Pairs(d).size(), 1u);

    // Both sides natal: no filter.
    TEventDef natal = Definition(0, {0}, 0, {4}, {3});
    natal.Aspect.A57 = 1;
    EXPECT_EQ(Pairs(natal).size(), 1u);

    // A natal value that is empty passes (here the natal Sun of a transit Sun).
    for (TChartRecord& c : m_.charts)
        c.Lon[SlotSun] = EmptyValue;
    d.Aspect.A57 = 1;
    EXPECT_EQ(Pairs(d).size(), 1u);

    // The natal test takes the mirror rows within one degree, whatever the orb: natal Sun 10 and natal
    // Mars 171.5 are antiscia within 5, not within 1.
    for (TChartRecord& c : m_.charts) {
        c.Lon[SlotSun] = 10;
        c.Lon[SlotMars] = 171.5;
    }
    TEventDef mirror = Definition(1, {0}, 0, {4}, {AspectAntiscion});
    mirror.Aspect.A6 = 5;
    mirror.Aspect.A57 = 1;
    EXPECT_TRUE(Pairs(mirror).empty());
    mirror.Aspect.A57 = 2;
    EXPECT_EQ(Pairs(mirror).size(), 1u);
}

TEST_F(AspectRequestsTest, PositionConditionsOfBothBodies)
{
    TRulerCondition aries;
    aries.Signs.set(1);
    TEventDef d = Definition(1, {0, 4}, 1, {1}, {1});
    d.Aspect.A11 = aries; // transit Sun at 10 stands in Aries, Mars at 200 does not
    EXPECT_EQ(Pairs(d), (std::vector<Pair>{{0, 1}}));
    d.Aspect.A44 = aries; // the Moon at 100 does not either
    EXPECT_TRUE(Pairs(d).empty());
    // Rulership conditions outside the coordinates that allow them: refused by the pre-check.
    TEventDef lat = Definition(1, {0}, 1, {1}, {1});
    lat.Aspect.V7 = 4;
    EXPECT_EQ(Pairs(lat).size(), 1u);
    lat.Aspect.A11 = aries;
    EXPECT_TRUE(Pairs(lat).empty());
}

TEST_F(AspectRequestsTest, HitsAddTheirStrengthAndFileTheDeviation)
{
    // Transit Moon square natal Mars (100 and 190): natal Mars 3 then 2 past the Moon's square point.
    for (TChartRecord& c : m_.charts)
        c.Lon[SlotMars] = 192;
    m_.bars[0] = BarBuilder(0.5).Longitude(SlotMoon, 99);
    TEventDef d = Definition(1, {1}, 0, {4}, {3});
    d.Aspect.A6 = 6;
    TSingleEventsList found;
    SeriesResult r;
    EXPECT_EQ(EvaluateEventSeries(d, m_.Context(), &found, r), 1);
    EXPECT_NEAR(static_cast<double>(r.Count), 0.75, 1e-9); // kernel 1 at 2 in orb 6
    EXPECT_NEAR(static_cast<double>(r.SumAux2), 2, 1e-9);
    ASSERT_EQ(found.Count(), 1);
    const TSimpleEvent& hit = found.Item(0);
    EXPECT_EQ(hit.Aspect.A1, SlotMoon);
    EXPECT_EQ(hit.Aspect.A4, SlotMars);
    EXPECT_EQ(hit.Aspect.A2, 3);
    EXPECT_EQ(hit.Aspect.A5, MakeSmallSet({0})); // applying
    EXPECT_NEAR(hit.Aux, 2, 1e-9);
}

TEST_F(AspectRequestsTest, HoraryEvaluatesOnExtrapolatedCopies)
{
    m_.chartStepDays = 1;
    m_.barStepDays = 0.5;
    for (TChartRecord& c : m_.charts)
        c.Lon[SlotMoon] = 100;
    for (TBarPositions& b : m_.bars)
        b.Lon[SlotMoon] = DoubleToReal48(100);
    m_.bars[2].Lon[SlotMercury] = DoubleToReal48(77); // empty now: kept as it is
    const FourMoments before = m_;

    TEventDef d = Definition(0, {1}, 1, {1}, {1});
    d.Aspect.A55 = 1;
    RecordingEvaluations recorder(EventKind::Aspect);
    std::array<double, 3> natal{}, transit{}, asc{};
    double mercury = 0;
    bool ownCurrent = false;
    recorder.Answers = [&](const EvaluationInputs& In, TSimpleEvent&, long double&, long double&) {
        natal = {In.ChartPrev.Lon[SlotMoon], In.ChartNext.Lon[SlotMoon], In.ChartNext2.Lon[SlotMoon]};
        transit = {Real48ToDouble(In.PrevBar.Lon[SlotMoon]), Real48ToDouble(In.NextBar.Lon[SlotMoon]),
                   Real48ToDouble(In.NextBar2.Lon[SlotMoon])};
        asc = {Real48ToDouble(In.PrevBar.Lon[SlotAsc]), Real48ToDouble(In.NextBar.Lon[SlotAsc]),
               Real48ToDouble(In.NextBar2.Lon[SlotAsc])};
        mercury = Real48ToDouble(In.NextBar.Lon[SlotMercury]);
        ownCurrent = &In.CurBar == &m_.bars[1] && &In.ChartCur == &m_.charts[1];
        return false;
    };
    SeriesResult r;
    EvaluateEventSeries(d, m_.Context(), nullptr, r, recorder.Table());
    ASSERT_EQ(recorder.Seen.size(), 1u);
    EXPECT_EQ(natal, (std::array<double, 3>{88, 112, 124}));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(transit[static_cast<std::size_t>(k)], (std::array<double, 3>{94, 106, 112})[k], 1e-9);
    EXPECT_EQ(asc, (std::array<double, 3>{30, 30, 30})); // slots 10..39 do not move
    EXPECT_NEAR(mercury, 77, 1e-9);
    EXPECT_TRUE(ownCurrent);
    for (int t = 0; t < 4; ++t) {
        const auto k = static_cast<std::size_t>(t);
        EXPECT_EQ(m_.charts[k].Lon, before.charts[k].Lon);
        EXPECT_EQ(m_.bars[k].Lon, before.bars[k].Lon);
    }

    // Moving on nominal speeds across 0: a transit Moon at 355 is at 1 half a day later.
    for (TBarPositions& b : m_.bars)
        b.Lon[SlotMoon] = DoubleToReal48(355);
    EvaluateEventSeries(d, m_.Context(), nullptr, r, recorder.Table());
    EXPECT_NEAR(transit[1], 1, 1e-9);
    EXPECT_NEAR(transit[0], 349, 1e-9);

    // Without the flag the evaluation reads the caller's records.
    d.Aspect.A55 = 0;
    const TBarPositions* prev = nullptr;
    recorder.Answers = [&](const EvaluationInputs& In, TSimpleEvent&, long double&, long double&) {
        prev = &In.PrevBar;
        return false;
    };
    EvaluateEventSeries(d, m_.Context(), nullptr, r, recorder.Table());
    EXPECT_EQ(prev, &m_.bars[0]);
}

} // namespace
