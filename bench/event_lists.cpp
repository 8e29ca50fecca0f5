// The compact event list at its size: AddUnique of 100,000 and 580,000 items of which a third repeat
// an earlier item, through the hash index, beside the literal rule (every new item compared with every
// item held) at 20,000; and SortByValue of 580,000 items beside the literal bubble sort at 20,000.
#include "events/lists/event_equality.hpp"
#include "events/lists/single_events_list.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace qv;

// n aspect items, a third of them repeats of earlier ones (with other orbs, values and lags).
std::vector<TSimpleEvent> Items(int n)
{
    std::mt19937 rng(11);
    std::vector<TSimpleEvent> items;
    items.reserve(static_cast<std::size_t>(n));
    int distinct = 0;
    for (int i = 0; i < n; ++i) {
        if (i % 3 == 2) {
            TSimpleEvent repeat = items[rng() % items.size()];
            repeat.Aspect.A6 = (rng() % 10) * 0.5;
            repeat.Value = rng() % 100000;
            repeat.Lag = i;
            items.push_back(repeat);
            continue;
        }
        const int k = distinct++;
        TSimpleEvent e;
        e.Kind = EventKind::Aspect;
        e.Tag = 1;
        e.Aspect.A1 = static_cast<std::uint8_t>(k % 40);
        e.Aspect.A4 = static_cast<std::uint8_t>(k / 40 % 40);
        e.Aspect.A2 = static_cast<std::uint8_t>(k / 1600 % 84);
        e.Aspect.A0 = static_cast<std::uint8_t>(k / 134400 % 2);
        e.Aspect.V7 = static_cast<std::uint8_t>(k / 268800);
        e.Aspect.A6 = 2.0;
        e.Value = rng() % 100000;
        e.Lag = i;
        items.push_back(e);
    }
    return items;
}

void BM_AddUniqueIndexed(benchmark::State& state)
{
    const auto items = Items(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TSingleEventsList list;
        for (const TSimpleEvent& e : items)
            list.AddUnique(e);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddUniqueIndexed)->Arg(20000)->Arg(100000)->Arg(580000)->Unit(benchmark::kMillisecond);

// The literal rule: the new item against every item held, then Add.
void BM_AddUniqueLinear(benchmark::State& state)
{
    const auto items = Items(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TSingleEventsList list;
        for (const TSimpleEvent& e : items) {
            bool held = false;
            for (int i = 0; i < list.Count() && !held; ++i)
                held = SimpleEventsEqual(list.Item(i), e);
            if (!held) list.Add(e);
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddUniqueLinear)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SortByValue(benchmark::State& state)
{
    const auto items = Items(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TSingleEventsList list;
        for (const TSimpleEvent& e : items)
            list.Add(e);
        state.ResumeTiming();
        list.SortByValue();
        benchmark::DoNotOptimize(list.Item(0).Value);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortByValue)->Arg(20000)->Arg(580000)->Unit(benchmark::kMillisecond);

// The literal bubble sort over the item pointers: Count - 1 passes from the front.
void BM_BubbleSortLiteral(benchmark::State& state)
{
    const auto items = Items(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<const TSimpleEvent*> order;
        for (const TSimpleEvent& e : items)
            order.push_back(&e);
        state.ResumeTiming();
        for (std::size_t pass = 0; pass + 1 < order.size(); ++pass)
            for (std::size_t j = 0; j + 1 < order.size(); ++j)
                if (order[j]->Value > order[j + 1]->Value) std::swap(order[j], order[j + 1]);
        benchmark::DoNotOptimize(order.front());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BubbleSortLiteral)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
