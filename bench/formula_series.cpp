// The logical-formula series of 10 events over 10^6 bars: FormulaSeriesToArray as built (the formula
// read once, evaluated in its compiled form) in one part against the same loop parsing the formula
// text at every bar, and in 1, 2, 4 and 8 parts and as many as the threads allow (0); the formula pass
// alone (binding the 10 values and evaluating) both ways. The events are
// sine cycles and ingresses on a table whose records are set by hand (no chart is computed).
#include "eventcalc/formulaseries/formula_series.hpp"

#include "astro/darray/d_array.hpp"
#include "core/binary/real48.hpp"
#include "core/formula/compiled_formula.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "stepping_bodies_table.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv;

constexpr int Bars = 1'000'000;
const std::string Formula = "L1*L2+NOT(L3)*(L4+L5)/2+FILTER(L6,0.2,0.8)+ABS(L7-L8)+L9*(L10+1)";

TFindDynamic& Table()
{
    static std::unique_ptr<TFindDynamic> series = bench::SteppingBodiesTable(Bars, 5);
    return *series;
}

std::vector<TEventDef> Events()
{
    std::vector<TEventDef> events;
    for (int k = 0; k < 5; ++k) {
        TEventDef sine;
        sine._T = EventKind::NumericSeries;
        sine.NumericSeries.NEV1 = 4;
        sine.NumericSeries.NEV3 = 3.0 + k;
        events.push_back(sine);
        TEventDef ingress;
        ingress._T = EventKind::ZodiacPosition;
        ingress._CM = 1;
        ingress.ZodiacPosition.P0 = 1;
        ingress.ZodiacPosition.P1 = MakeByteSet({k});
        ingress.ZodiacPosition.P3 = MakeByteSet({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        events.push_back(ingress);
    }
    return events;
}

void BM_SeriesToArrayCompiled(benchmark::State& state)
{
    TFindDynamic& s = Table();
    const std::vector<TEventDef> events = Events();
    TDArray out(1, Bars);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FormulaSeriesToArray(s, events, Formula, 1, Bars, nullptr, false, out, ChartRecords[0], 1));
    state.SetItemsProcessed(state.iterations() * Bars);
}

// The bars in parts: Arg parts (0: as many as the threads allow).
void BM_SeriesToArrayParts(benchmark::State& state)
{
    TFindDynamic& s = Table();
    const std::vector<TEventDef> events = Events();
    TDArray out(1, Bars);
    const int parts = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FormulaSeriesToArray(s, events, Formula, 1, Bars, nullptr, false, out, ChartRecords[0], parts));
    state.SetItemsProcessed(state.iterations() * Bars);
}

// The same loop with the formula's text parsed at every bar.
void BM_SeriesToArrayParsedEveryBar(benchmark::State& state)
{
    TFindDynamic& s = Table();
    const std::vector<TEventDef> events = Events();
    const int n = static_cast<int>(events.size());
    TDArray out(1, Bars);
    for (auto _ : state) {
        for (int k = 1; k <= n; ++k)
            FormulaSetVariableEntry(k, "L" + std::to_string(k), 1.0);
        std::vector<float> values(static_cast<std::size_t>(n));
        for (int i = 1; i <= Bars; ++i) {
            const double T = s.TOfIndex(i);
            for (int k = 0; k < n; ++k)
                values[static_cast<std::size_t>(k)] = static_cast<float>(
                    EvaluateAtBar(s, events[static_cast<std::size_t>(k)], i, T, nullptr, nullptr).Value);
            for (int k = 0; k < n; ++k)
                FormulaSetVariableValue(k + 1, values[static_cast<std::size_t>(k)]);
            double v = 0;
            bool ok = false;
            FormulaEvaluate(Formula, v, ok);
            out.SetValue(i, ok ? v : 0.0);
        }
    }
    state.SetItemsProcessed(state.iterations() * Bars);
}

// The formula pass alone: 10 values bound and the formula evaluated at each of 10^6 bars.
void BM_FormulaPass(benchmark::State& state)
{
    const bool compiled = state.range(0) != 0;
    for (int k = 1; k <= 10; ++k)
        FormulaSetVariableEntry(k, "L" + std::to_string(k), 1.0);
    const TCompiledFormula formula(Formula);
    double sum = 0;
    for (auto _ : state) {
        for (int i = 1; i <= Bars; ++i) {
            for (int k = 1; k <= 10; ++k)
                FormulaSetVariableValue(k, static_cast<double>((i + k) % 7) / 7.0);
            double v = 0;
            bool ok = false;
            if (compiled)
                formula.Evaluate(v, ok);
            else
                FormulaEvaluate(Formula, v, ok);
            sum += v;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Bars);
}

BENCHMARK(BM_SeriesToArrayCompiled)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesToArrayParts)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesToArrayParsedEveryBar)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaPass)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
