// Aspects between the bodies of two chart kinds (kind 46): the evaluation on positions set by hand
// (state mode's weight and direction filter, moment mode, what never holds), and the driver case on
// the program-wide chart-kind list (the kinds computed at every bar, their Use flags and masks left
// behind, the requests it builds).
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "eventcalc/kinds/astro_techniques.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "eventcalc/support/recording_evaluations.hpp"
#include "events/lists/single_events_list.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace qv;
using evaltest::FourMoments;
using evaltest::PutNatalBody;

constexpr int Trine = 4;
constexpr double NatalT = 0.85;

// Chart kind 1 is a point running one degree a day from 0 at the natal moment; kinds 2 and 3 compute
// nothing of their own (the tests put their positions in by hand).
const char* const KindsFile =
    "[Point]\nName=Point\nKind=3\nMPKind=0\nMPBeginPoint=0\nMPDegrPerYear=365.24219879\n"
    "[Other]\nName=Other\nKind=7\n"
    "[Third]\nName=Third\nKind=7\n";

class AstroTechniquesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AspectsInUse = 24;
        ResetAspectTable();
        OrbFigureKind = 0; // the triangle: a deviation of half the orb weighs 0.5
        auto list = std::make_unique<TScanList>();
        list->LoadFromIni(TSpecIniFile(platform::IniFile::InMemory{}, KindsFile));
        list_ = list.get();
        SetProgramChartKinds(std::move(list));
        // Natal Sun 10, Moon 50, Mars 130 (trine the Sun), Venus 80.
        for (TChartRecord& c : m_.charts) {
            c.T = NatalT;
            PutNatalBody(c, SlotSun, 10, 0, 1);
            PutNatalBody(c, SlotMoon, 50, 1, 0.0026);
            PutNatalBody(c, SlotVenus, 80, 1, 0.7);
            PutNatalBody(c, SlotMars, 130, 1, 1.5);
        }
        m_.barT = NatalT + 5 * OneDayT;
    }
    void TearDown() override { SetProgramChartKinds(nullptr); }

    // Chart kind 2 ("Other") holds body Slot at Now and one step later at Later.
    void PutOther(int Slot, double Now, double Later)
    {
        TScan& k = list_->GetItem(1);
        k.Positions.Lon[static_cast<std::size_t>(Slot)] = Now;
        k.NextPositions.Lon[static_cast<std::size_t>(Slot)] = Later;
    }

    // A request of the first chart kind's body against the second's, one aspect kind.
    void Ask(int Chart1, int Body1, int Chart2, int Body2, int Aspect, double Orb = 1, std::uint8_t Mode = 0,
             int Direction = 0)
    {
        m_.request.Kind = EventKind::ChartAspect;
        m_.request.Mode = Mode;
        TChartAspectItem& r = m_.request.ChartAspect;
        r.S_1 = Chart1;
        r.S_2 = static_cast<std::uint8_t>(Body1);
        r.S_3 = Chart2;
        r.S_4 = static_cast<std::uint8_t>(Body2);
        r.S_5 = Orb;
        r.S_6 = static_cast<std::uint8_t>(Aspect);
        r.S_7 = 0;
        r.S_8 = Direction;
        r.S_9 = 0;
    }

    bool Holds()
    {
        out_ = m_.request;
        aux1_ = aux2_ = EmptyValue;
        return EvaluateChartAspect(m_.Inputs(), out_, aux1_, aux2_);
    }

    static TEventDef Definition(int Chart1, std::initializer_list<int> Bodies1, int Chart2,
                                std::initializer_list<int> Bodies2, std::initializer_list<int> Aspects,
                                std::uint8_t Mode = 0)
    {
        TEventDef d;
        d._T = EventKind::ChartAspect;
        d._CM = Mode;
        TChartAspectParams& p = d.ChartAspect;
        p.S_1 = Chart1;
        p.S_2 = MakeByteSet(Bodies1);
        p.S_3 = Chart2;
        p.S_4 = MakeByteSet(Bodies2);
        p.S_5 = 1;
        p.S_6 = MakeByteSet(Aspects);
        return d;
    }

    FourMoments m_;
    TScanList* list_ = nullptr;
    TSimpleEvent out_;
    long double aux1_ = 0, aux2_ = 0;
    testsupport::SettingGuard<std::int32_t> inUse_{AspectsInUse};
    testsupport::SettingGuard<std::uint8_t> figure_{OrbFigureKind};
};

TEST_F(AstroTechniquesTest, StateModeWeighsTheDeviationAndKeepsTheChosenDirection)
{
    // Mars of chart kind 2 at 129.5, half a degree before its trine to the natal Sun at 10.
    struct Case
    {
        const char* what;
        double later; // Mars one step later
        int direction;
        bool holds;
    };
    const Case cases[] = {
        {"any direction", 129.2, 0, true},
        {"closing, applying only", 129.7, 1, true},
        {"closing, separating only", 129.7, 2, false},
        {"opening, applying only", 129.2, 1, false},
        {"opening, separating only", 129.2, 2, true},
        {"standing, applying only", 129.5, 1, false},
        {"standing, separating only", 129.5, 2, true},
        {"as far past the point, applying only", 130.5, 1, false},
        {"next place unknown, applying only", EmptyValue, 1, false},
    };
    for (const Case& c : cases) {
        PutOther(SlotMars, 129.5, c.later);
        Ask(2, SlotMars, 0, SlotSun, Trine, 1, 0, c.direction);
        ASSERT_EQ(Holds(), c.holds) << c.what;
        if (!c.holds) continue;
        EXPECT_DOUBLE_EQ(static_cast<double>(aux2_), -0.5) << c.what;
        EXPECT_DOUBLE_EQ(static_cast<double>(aux1_), 0.5) << c.what;
        EXPECT_EQ(out_.Value, m_.request.Value) << c.what; // state mode leaves Value alone
    }
    // The natal chart does not move: its own pairs are never applying and always separating.
    Ask(0, SlotMars, 0, SlotSun, Trine, 1, 0, 1);
    EXPECT_FALSE(Holds());
    Ask(0, SlotMars, 0, SlotSun, Trine, 1, 0, 2);
    EXPECT_TRUE(Holds());
    EXPECT_DOUBLE_EQ(static_cast<double>(aux1_), 1.0);
}

TEST_F(AstroTechniquesTest, MomentModeCatchesTheStepInWhichTheAspectBecomesExact)
{
    m_.barStepDays = 2;
    PutOther(SlotMars, 129.5, 130.5);
    Ask(2, SlotMars, 0, SlotSun, Trine, 1, 1);
    ASSERT_TRUE(Holds());
    EXPECT_EQ(aux1_, 1);
    EXPECT_EQ(aux2_, 1);
    EXPECT_EQ(out_.Value, EmptyValue); // moments not refined
    m_.refineMoment = true;
    ASSERT_TRUE(Holds());
    EXPECT_NEAR(out_.Value, m_.barT + OneDayT, 1e-12); // half way through the two-day step

    struct Case
    {
        const char* what;
        double now, later;
    };
    for (const Case& c : {Case{"still before the point", 129.5, 129.8}, Case{"leaves the orb", 129.5, 131.5},
                          Case{"exact at the bar, no change of sign", 130, 130.5}}) {
        PutOther(SlotMars, c.now, c.later);
        EXPECT_FALSE(Holds()) << c.what;
    }
    // Two natal bodies never become exact: their deviation does not change.
    Ask(0, SlotMars, 0, SlotSun, Trine, 1, 1);
    EXPECT_FALSE(Holds());
}

TEST_F(AstroTechniquesTest, WhatNeverHolds)
{
    PutOther(SlotMars, 129.5, 129.7);
    for (TChartRecord& c : m_.charts)
        c.Dec[SlotSun] = c.Dec[SlotMoon] = 12; // parallel, were the row ever found
    struct Case
    {
        const char* what;
        int chart1, body1, chart2, body2, aspect;
        std::uint8_t coordinate, mode;
    };
    const Case cases[] = {
        {"parallel", 0, SlotSun, 0, SlotMoon, AspectParallel, 3, 0},
        {"contraparallel", 0, SlotSun, 0, SlotMoon, AspectContraparallel, 3, 0},
        {"a chart kind beyond the list", 4, SlotMars, 0, SlotSun, Trine, 0, 0},
        {"a chart kind beyond the list, second side", 0, SlotSun, 4, SlotMars, Trine, 0, 0},
        {"a negative chart kind", -1, SlotMars, 0, SlotSun, Trine, 0, 0},
        {"a coordinate above 4", 2, SlotMars, 0, SlotSun, Trine, 5, 0},
        {"an empty position", 2, SlotVenus, 0, SlotSun, Trine, 0, 0},
        {"outside the orb", 2, SlotMars, 0, SlotMoon, Trine, 0, 0},
        {"aspect kind 0", 2, SlotMars, 0, SlotSun, 0, 0, 0},
        {"a mode above 1", 2, SlotMars, 0, SlotSun, Trine, 0, 2},
    };
    for (const Case& c : cases) {
        Ask(c.chart1, c.body1, c.chart2, c.body2, c.aspect, 1, c.mode);
        m_.request.ChartAspect.S_7 = c.coordinate;
        EXPECT_FALSE(Holds()) << c.what;
    }
    Ask(2, SlotMars, 0, SlotSun, Trine);
    EXPECT_TRUE(Holds());
    SetProgramChartKinds(nullptr);
    EXPECT_FALSE(Holds()) << "no chart-kind list";
}

TEST_F(AstroTechniquesTest, TheDriverComputesTheChartKindsAtEveryBar)
{
    // The running point (chart kind 1) against natal Mars: trine at 10 degrees, ten days after birth.
    // Bars at 5.5 .. 14.5 days after birth, one day apart.
    struct Hit
    {
        int bar;
        double aux, value;
    };
    const auto hits = [&](const TEventDef& d) {
        std::vector<Hit> found;
        for (int k = 5; k <= 14; ++k) {
            m_.barT = NatalT + (k + 0.5) * OneDayT;
            m_.refineMoment = true;
            TSingleEventsList list;
            SeriesResult r;
            EvaluateEventSeries(d, m_.Context(), &list, r);
            for (int i = 0; i < list.Count(); ++i)
                found.push_back({k, list.Item(i).Aux, list.Item(i).Value});
        }
        return found;
    };
    const std::vector<Hit> state = hits(Definition(1, {SlotSun}, 0, {SlotMars}, {Trine}));
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[0].bar, 9);
    EXPECT_NEAR(state[0].aux, -0.5, 1e-9); // filed with its deviation
    EXPECT_EQ(state[1].bar, 10);
    EXPECT_NEAR(state[1].aux, 0.5, 1e-9);

    const std::vector<Hit> moment = hits(Definition(1, {SlotSun}, 0, {SlotMars}, {Trine}, 1));
    ASSERT_EQ(moment.size(), 1u);
    EXPECT_EQ(moment[0].bar, 9);
    EXPECT_NEAR(moment[0].value, NatalT + 10 * OneDayT, 1e-12);

    // Two natal bodies: the trine of Mars to the Sun at every bar, the sextile of the Moon to Venus at
    // none, and no moment ever.
    EXPECT_EQ(hits(Definition(0, {SlotMars}, 0, {SlotSun}, {Trine})).size(), 10u);
    EXPECT_TRUE(hits(Definition(0, {SlotMoon}, 0, {SlotVenus}, {2})).empty());
    EXPECT_TRUE(hits(Definition(0, {SlotMars}, 0, {SlotSun}, {Trine}, 1)).empty());
}

TEST_F(AstroTechniquesTest, TheDriverLeavesOnlyTheDefinitionsChartKindsInUse)
{
    const auto maskSlots = [&](int Index) {
        std::vector<int> slots;
        for (int s = 0; s < ChartSlotCount; ++s)
            if (list_->GetItem(Index).Mask()[static_cast<std::size_t>(s)] != 0) slots.push_back(s);
        return slots;
    };
    const auto uses = [&] {
        std::vector<bool> use;
        for (int k = 0; k < list_->Count(); ++k)
            use.push_back(list_->GetItem(k).Use);
        return use;
    };
    SeriesResult r;
    EvaluateEventSeries(Definition(3, {SlotMoon, 20}, 0, {SlotSun}, {Trine}), m_.Context(), nullptr, r);
    EXPECT_EQ(uses(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(maskSlots(2), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20}));

    // Both sides one chart kind: the union of both body sets.
    EvaluateEventSeries(Definition(2, {SlotMoon}, 2, {SlotAsc}, {Trine}), m_.Context(), nullptr, r);
    EXPECT_EQ(uses(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(maskSlots(1), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, SlotAsc}));

    // A chart kind beyond the list: none in use, nothing found.
    EXPECT_EQ(EvaluateEventSeries(Definition(7, {SlotMoon}, 0, {SlotSun}, {Trine}), m_.Context(), nullptr, r),
              0);
    EXPECT_EQ(uses(), (std::vector<bool>{false, false, false}));
}

TEST_F(AstroTechniquesTest, TheDriverBuildsARequestPerPairAndAspect)
{
    using Request = std::tuple<int, int, int>; // first body, second body, aspect
    const auto requests = [&](const TEventDef& d) {
        evaltest::RecordingEvaluations recorder(EventKind::ChartAspect);
        SeriesResult r;
        EvaluateEventSeries(d, m_.Context(), nullptr, r, recorder.Table());
        std::vector<Request> seen;
        for (const auto& s : recorder.Seen)
            seen.emplace_back(s.Request.ChartAspect.S_2, s.Request.ChartAspect.S_4,
                              s.Request.ChartAspect.S_6);
        return seen;
    };
    struct Case
    {
        const char* what;
        TEventDef d;
        int natalChoice;
        std::vector<Request> expected;
    };
    const std::vector<Case> cases = {
        {"every pair, aspects innermost",
         Definition(1, {0, 1}, 1, {0, 1}, {1, Trine}),
         0,
         {{0, 0, 1}, {0, 0, 4}, {0, 1, 1}, {0, 1, 4}, {1, 0, 1}, {1, 0, 4}, {1, 1, 1}, {1, 1, 4}}},
        {"not the same body: the diagonal only left out",
         Definition(1, {0, 1}, 1, {0, 1}, {1, Trine}),
         3,
         {{0, 1, 1}, {0, 1, 4}, {1, 0, 1}, {1, 0, 4}}},
        {"the natal chart holds the aspect",
         Definition(1, {SlotSun}, 0, {SlotMars}, {1, Trine}),
         1,
         {{0, 4, 4}}},
        {"the natal chart does not hold it",
         Definition(1, {SlotSun}, 0, {SlotMars}, {1, Trine}),
         2,
         {{0, 4, 1}}},
        {"a natal value missing skips nothing",
         Definition(1, {SlotJupiter}, 0, {SlotMars}, {1, Trine}),
         1,
         {{5, 4, 1}, {5, 4, 4}}},
        {"two natal sides: no natal filter",
         Definition(0, {SlotSun}, 0, {SlotMars}, {1, Trine}),
         1,
         {{0, 4, 1}, {0, 4, 4}}},
    };
    for (Case c : cases) {
        c.d.ChartAspect.S_9 = c.natalChoice;
        EXPECT_EQ(requests(c.d), c.expected) << c.what;
    }
    SetProgramChartKinds(nullptr);
    EXPECT_TRUE(requests(Definition(0, {SlotSun}, 0, {SlotMars}, {Trine})).empty()) << "no chart-kind list";
}

} // namespace
