#include "core/notify/work_monitor.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;

using gridtest::Ingress;
using gridtest::MarkedTable;

TEventDef PlainNumber(int Lag)
{
    return gridtest::NumericSeries(0, Lag);
}

// For every lag from -100 to 100 the four records of bars 1..N lie inside the table; other lags are
// refused wherever the bar stands.
TEST(EventOccurrences, LagsReadInsideTheTableOrNothing)
{
    const int N = 8;
    struct Case
    {
        int bar, lag, marker;
        bool occurs;
    } cases[] = {
        {1, 100, -99, true},      // reads bars -100 .. -97
        {N, -100, N + 100, true}, // reads bars N + 99 .. N + 102
        {5, 0, 5, true},           {5, 3, 2, true},
        {5, 3, 5, false},          {1, 101, -100, false}, // would read bar -101
        {N, -101, N + 101, false}, {5, 101, -96, false},  // refused even where the records exist
        {5, -101, 106, false},
    };
    for (const Case& c : cases) {
        MarkedTable table(N);
        table.Mark(SlotMars, c.marker);
        const TEventDef d = Ingress(SlotMars, c.lag);
        TSingleEventsList found;
        const BarEvaluation e = EvaluateAtBar(*table, d, c.bar, table->TOfIndex(c.bar), &found, nullptr);
        EXPECT_EQ(e.Occurs != 0, c.occurs) << c.bar << " lag " << c.lag;
        EXPECT_EQ(e.Value, c.occurs ? 1.0L : 0.0L) << c.bar << " lag " << c.lag;
        EXPECT_EQ(found.Count(), c.occurs ? 1 : 0);
        EXPECT_EQ(ComputeEventSeriesAt(*table, c.bar, d, nullptr), c.occurs) << c.bar << " lag " << c.lag;
    }
}

TEST(EventOccurrences, PlainNumbersOccurAtEveryBarWithoutEvaluation)
{
    MarkedTable table(5);
    for (int bar = 1; bar <= 5; ++bar) {
        EXPECT_TRUE(ComputeEventSeriesAt(*table, bar, PlainNumber(0), nullptr)) << bar;
        EXPECT_TRUE(ComputeEventSeriesAt(*table, bar, PlainNumber(500), nullptr)) << bar;
    }
    const TEventDef sine = gridtest::NumericSeries(4, 0, 10); // a cycle is evaluated
    EXPECT_EQ(ComputeEventSeriesAt(*table, 1, sine, nullptr),
              EvaluateAtBar(*table, sine, 1, table->TOfIndex(1), nullptr, nullptr).Occurs != 0);
}

TEST(EventOccurrences, ComputeEventSeriesOverTheBarsWithProgressAndBreak)
{
    const int N = 10;
    MarkedTable table(N);
    table.Mark(SlotMars, 6);
    TSingleEventsList list;
    const TEventDef lagged = Ingress(SlotMars, 2); // met at bar 8
    ComputeEventSeries(*table, lagged, list, nullptr, true, nullptr);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0).Lag, 2);
    // Between bars 8 and 9 of the lag's moments: the moment of bar 8 and the step.
    EXPECT_GT(list.Item(0).Value, table->TOfIndex(8) - 1e-12);
    EXPECT_LT(list.Item(0).Value, table->TOfIndex(9));

    // Without ClearFirst the list grows; with it, it starts empty.
    ComputeEventSeries(*table, lagged, list, nullptr, false, nullptr);
    EXPECT_EQ(list.Count(), 2);
    ComputeEventSeries(*table, Ingress(SlotMars, 101), list, nullptr, true, nullptr);
    EXPECT_EQ(list.Count(), 0);

    std::vector<double> gauge;
    WorkMonitor monitor;
    monitor.onProgress = [&](double f) { gauge.push_back(f); };
    monitor.shouldBreak = [&] { return gauge.size() == 9; };
    ComputeEventSeries(*table, lagged, list, &monitor, true, nullptr);
    ASSERT_EQ(gauge.size(), 9u);
    EXPECT_DOUBLE_EQ(gauge[2], 0.3);
    EXPECT_EQ(list.Count(), 1); // found before the break and kept
    gauge.clear();
    monitor.shouldBreak = [&] { return gauge.size() == 4; };
    ComputeEventSeries(*table, lagged, list, &monitor, true, nullptr);
    EXPECT_EQ(list.Count(), 0); // broken at bar 4, before the ingress
}

TEST(EventOccurrences, NoBarsNoEvaluation)
{
    MarkedTable table(0);
    TSingleEventsList list;
    TSimpleEvent kept;
    list.Add(kept);
    ComputeEventSeries(*table, PlainNumber(0), list, nullptr, true, nullptr);
    EXPECT_EQ(list.Count(), 1); // not even cleared
    TEventsList events;
    events.AddEvent(Ingress(SlotMars), false);
    CollectEventOccurrences(*table, events, -5, 5, list);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(ComputeEventSeriesAt(*table, 1, Ingress(SlotMars), nullptr));
}

// By bar, and inside a bar by the list's order; bars outside 1..N passed over; nothing cleared first;
// a full list takes no more.
TEST(EventOccurrences, CollectedByBarThenEvent)
{
    const int N = 9;
    MarkedTable table(N);
    table.Mark(SlotMars, 4);
    table.Mark(SlotVenus, 4);
    TEventsList events;
    events.AddEvent(Ingress(SlotVenus), false);    // bar 4
    events.AddEvent(Ingress(SlotMars, 3), false);  // bar 7
    events.AddEvent(Ingress(SlotMars), false);     // bar 4
    events.AddEvent(Ingress(SlotMars, -2), false); // bar 2
    events.AddEvent(Ingress(SlotMars, -5), false); // bar -1: outside the bars
    events.AddEvent(Ingress(SlotVenus, 6), false); // bar 10: outside the bars
    TSingleEventsList list;
    TSimpleEvent first;
    first.Lag = 77;
    list.Add(first);
    CollectEventOccurrences(*table, events, -20, 50, list);
    struct Seen
    {
        int lag, body;
    };
    const std::vector<Seen> expected = {
        {77, 0}, {-2, SlotMars}, {0, SlotVenus}, {0, SlotMars}, {3, SlotMars}};
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (std::size_t k = 1; k < expected.size(); ++k) {
        EXPECT_EQ(list.Item(static_cast<int>(k)).Lag, expected[k].lag) << k;
        EXPECT_EQ(list.Item(static_cast<int>(k)).ZodiacPosition.P1, expected[k].body) << k;
    }
    // A range inside the bars.
    TSingleEventsList part;
    CollectEventOccurrences(*table, events, 3, 6, part);
    ASSERT_EQ(part.Count(), 2);
    EXPECT_EQ(part.Item(0).ZodiacPosition.P1, SlotVenus);

    TSingleEventsList full;
    for (int k = 0; k < SingleEventsListCapacity - 1; ++k)
        full.Add(first);
    CollectEventOccurrences(*table, events, 1, N, full);
    ASSERT_EQ(full.Count(), SingleEventsListCapacity);
    EXPECT_EQ(full.Item(SingleEventsListCapacity - 1).Lag, -2); // the first found, the others refused
}

} // namespace
