// The criteria iterator's generators and the generated events tested.
//   (1) Generation: the "Aspects" page with every split over 40 x 40 bodies in two charts and five
//       aspects, into an empty list (first press) and again into the list it made (second press, all
//       duplicates); and with twenty aspects (four times the candidates). Budget: the second press
//       within 2x the first, twenty aspects within 5x five.
//   (2) Generated and tested: the FAM page over Sun..Pluto, one coordinate, "15 deg", "Angle", "All"
//       (1,080 definitions; the argument takes the first that many), each tested over 100,000 hourly
//       bars of a computed table with the hypothesis test's routine, on one thread and in
//       ParallelPartsAvailable() parts; and the series driver alone over the same definitions and bars.
//       Counters: definitions generated and tested per second, and ns per definition and bar. Budget:
//       one thread within 1.2x of the driver's ns per definition and bar, all threads at least 4x one.
//   (3) The "Coordinates" page with "Presence" over the 100,000 hourly bars: Sun..Saturn (six bodies,
//       the Moon not), "10 deg" and "10 min" (36 and 2,160 slices each), every slice asked of the series
//       whether the body reaches it. Counter: ns per slice and bar. Budget: "10 min" within 2 s.
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "event_series_hourly.hpp"
#include "eventcalc/hypotheses/hypothesis_test.hpp"
#include "eventcalc/iterator/criteria_generators.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "events/models/ev_list.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;
using namespace hourlybench;

TIterContext Context(TEvList& List, const TIteratorSets& Sets)
{
    static const auto pages = InitialEditorPageEvents();
    static const TIterOrbSteps steps = [] {
        TIterOrbSteps s;
        s.fill(3.0);
        return s;
    }();
    TIterContext c;
    c.Result = &List;
    c.Sets = &Sets;
    c.OrbSteps = &steps;
    c.Pages = &pages;
    c.AspectCount = 24;
    return c;
}

TIteratorSets AspectSets(int Aspects)
{
    TIteratorSets s = InitialIteratorSets();
    s.Asp_BitBtn1 = s.Asp_BitBtn3 = ByteSetRange(0, 39);
    s.Asp_BitBtn2 = ByteSetRange(1, Aspects);
    return s;
}

TAspectPageChoices AllSplits()
{
    TAspectPageChoices page;
    page.Chart1 = 0;
    page.Chart2 = 1;
    page.SplitFirst = page.SplitSecond = page.SplitAspects = true;
    return page;
}

void BM_AspectsFirstPress(benchmark::State& state)
{
    const TIteratorSets sets = AspectSets(static_cast<int>(state.range(0)));
    long long made = 0;
    for (auto _ : state) {
        TEvList list;
        GenerateAspects(Context(list, sets), AllSplits());
        made = list.Count();
        state.PauseTiming();
        list.Clear();
        state.ResumeTiming();
    }
    state.counters["definitions"] = static_cast<double>(made);
}
BENCHMARK(BM_AspectsFirstPress)
    ->Arg(5)
    ->Arg(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_AspectsSecondPress(benchmark::State& state)
{
    const TIteratorSets sets = AspectSets(static_cast<int>(state.range(0)));
    TEvList list;
    GenerateAspects(Context(list, sets), AllSplits());
    const int made = list.Count();
    for (auto _ : state)
        GenerateAspects(Context(list, sets), AllSplits());
    if (list.Count() != made) state.SkipWithError("the second press added definitions");
    state.counters["definitions"] = made;
}
BENCHMARK(BM_AspectsSecondPress)
    ->Arg(5)
    ->Arg(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A computed table of the hourly bars with a price history over it and a few intervals selected.
struct HourlyTable
{
    HourlyTable()
    {
        GlobalBarCount = kBars;
        object = std::make_unique<TFindDynamic>();
        TTime_Set& s = object->TimeSet;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        s.BarPeriod = kHour * OneDayJC;
        const std::vector<TBarPositions>& bars = Bars();
        const double t0 = bars[1].T;
        for (int k = 0; k < kBars; ++k) {
            auto* b = s.NewBar();
            b->Time = t0 + k * kHour * OneDayJC;
            b->Values.fill(EmptyValue);
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = 100 + std::sin(k / 50.0);
        }
        s.CalcTimeBounds();
        object->TMin = t0;
        object->TMax = t0 + (kBars - 1) * kHour * OneDayJC;
        object->Allocate(kBars, 0);
        for (int b = -BarsBeforeGrid; b <= kBars + BarsAfterGrid; ++b) {
            static_cast<TBarPositions&>(object->Bar(b)) =
                bars[static_cast<std::size_t>(std::clamp(b, 0, kBars + 2))];
            object->Bar(b).T = object->TOfIndex(b);
        }
        object->TableComputed = true;
        for (int k = 0; k < 200; ++k)
            object->Intervals.push_back({500 * k + 10, 500 * k + 130});
    }
    std::unique_ptr<TFindDynamic> object;
};

HourlyTable& Table()
{
    static HourlyTable t;
    return t;
}

std::vector<TEventDef> FamDefinitions(int Count)
{
    TIteratorSets sets = InitialIteratorSets();
    sets.Angl_Planet1_BitBtn = sets.Angl_Planet2_BitBtn = ByteSetRange(0, 9);
    TFamPageChoices page;
    page.StepItem = 10; // "15 deg"
    page.Position = false;
    page.Aspects = true;
    TEvList list;
    GenerateFamAngles(Context(list, sets), page);
    std::vector<TEventDef> defs;
    for (int k = 0; k < list.Count() && k < Count; ++k)
        defs.push_back(list.Item(k).Event);
    return defs;
}

void GeneratedAndTested(benchmark::State& state, int Parts)
{
    HourlyTable& table = Table();
    const int count = static_cast<int>(state.range(0));
    const int limit = PriceBarCount(*table.object);
    const int marked = MarkedBarCount(*table.object);
    long long inside = 0;
    for (auto _ : state) {
        const std::vector<TEventDef> defs = FamDefinitions(count);
        THypothesisList list(table.object.get());
        for (const TEventDef& d : defs) {
            THypothesisItem item;
            item.Event = d;
            list.Add(item);
        }
        TestHypotheses(list, 0, list.Count() - 1, marked, limit, limit, Parts);
        for (int k = 0; k < list.Count(); ++k)
            inside += list.Item(k).Inside;
    }
    benchmark::DoNotOptimize(inside);
    state.counters["definitions_per_s"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["ns_per_definition_bar"] = benchmark::Counter(
        1e-9 * count * kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["inside"] = static_cast<double>(inside) / static_cast<double>(state.iterations());
}

void BM_FamTestedOneThread(benchmark::State& state)
{
    GeneratedAndTested(state, 1);
}
void BM_FamTestedAllThreads(benchmark::State& state)
{
    GeneratedAndTested(state, ParallelPartsAvailable());
    state.counters["parts"] = ParallelPartsAvailable();
}

// The series driver alone over the same definitions and bars.
void BM_FamDriverOnly(benchmark::State& state)
{
    HourlyTable& table = Table();
    const int count = static_cast<int>(state.range(0));
    const std::vector<TEventDef> defs = FamDefinitions(count);
    const TChartRecord natal;
    long long hits = 0;
    for (auto _ : state)
        for (const TEventDef& d : defs)
            for (int i = 1; i <= kBars; ++i) {
                const TFindDynamic& s = *table.object;
                const EvaluationContext c{
                    s.Bar(i - 1), s.Bar(i), s.Bar(i + 1), s.Bar(i + 2),  natal,   natal, natal,
                    natal,        kHour,    1.0,          s.TOfIndex(i), natal.T, 0,     true,
                    false,        40.7,     -74.0,        nullptr};
                SeriesResult r;
                hits += EvaluateEventSeries(d, c, nullptr, r);
            }
    benchmark::DoNotOptimize(hits);
    state.counters["ns_per_definition_bar"] = benchmark::Counter(
        1e-9 * count * kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CoordinatesPresence(benchmark::State& state)
{
    HourlyTable& table = Table();
    TIteratorSets sets = InitialIteratorSets(); // Coord_Button: Sun, Mercury .. Saturn
    TCoordinatesPageChoices page;
    page.StepItem = static_cast<int>(state.range(0));
    page.Presence = true;
    long long made = 0;
    for (auto _ : state) {
        TEvList list;
        TIterContext c = Context(list, sets);
        c.Series = table.object.get();
        GenerateCoordinates(c, page);
        made = list.Count();
    }
    const double slices = 6.0 * CoordStepItems[static_cast<std::size_t>(page.StepItem)].Slices;
    state.counters["kept"] = static_cast<double>(made);
    state.counters["ns_per_slice_bar"] = benchmark::Counter(
        1e-9 * slices * kBars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoordinatesPresence)->Arg(7)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

BENCHMARK(BM_FamDriverOnly)->Arg(96)->Arg(1080)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_FamTestedOneThread)->Arg(96)->Arg(1080)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_FamTestedAllThreads)->Arg(96)->Arg(1080)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
