// The simple model of 50 events over 10^5 bars: one calculation (the event pass and the correlation
// with its "L1" equation), the equation pass alone with a 50-term weighted equation in its compiled
// form and parsed at every bar, and the lag search for Max Lag 5 (11 calculations). The events are
// sine cycles and ingresses on a table whose records are set by hand (no chart is computed).
#include "core/binary/real48.hpp"
#include "core/formula/compiled_formula.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/simplemodel/simple_model.hpp"
#include "stepping_bodies_table.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv;

constexpr int Bars = 100'000;
constexpr int EventCount = 50;

TFindDynamic& Table()
{
    static std::unique_ptr<TFindDynamic> series = bench::SteppingBodiesTable(Bars, 10);
    return *series;
}

TSimpleModel& Model()
{
    static TSimpleModel model = [] {
        TSimpleModel m;
        for (int k = 0; k < EventCount / 2; ++k) {
            TEventDef sine;
            sine._T = EventKind::NumericSeries;
            sine.NumericSeries.NEV1 = 4;
            sine.NumericSeries.NEV3 = 3.0 + k;
            m.Events.AddEvent(sine, false);
            TEventDef ingress;
            ingress._T = EventKind::ZodiacPosition;
            ingress._CM = 1;
            ingress.ZodiacPosition.P0 = 1;
            ingress.ZodiacPosition.P1 = MakeByteSet({static_cast<std::uint8_t>(k % 10)});
            ingress.ZodiacPosition.P3 = MakeByteSet({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
            m.Events.AddEvent(ingress, false);
        }
        m.Formula = "L1";
        return m;
    }();
    return model;
}

std::string WeightedEquation()
{
    std::vector<double> c;
    for (int k = 0; k < EventCount; ++k)
        c.push_back((k % 2 ? -0.01 : 0.01) * (k + 1));
    return CorrelationEquationText(c.data(), EventCount);
}

void ReportPerBarAndEvent(benchmark::State& state, long long PerIteration)
{
    state.SetItemsProcessed(state.iterations() * PerIteration);
}

// One calculation: the event pass over every event and bar, the correlation, the "L1" equation.
void BM_Calculation(benchmark::State& state)
{
    TFindDynamic& s = Table();
    TSimpleModel& m = Model();
    const SimpleModelSettings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateSimpleModel(m, s, settings, 0, 100).Outcome);
    ReportPerBarAndEvent(state, static_cast<long long>(Bars) * EventCount);
}

// The equation pass: 50 values bound and the weighted equation evaluated at every bar.
template <bool Compiled> void BM_EquationPass(benchmark::State& state)
{
    TSimpleModel& m = Model();
    if (!m.Calculated) CalculateSimpleModel(m, Table(), SimpleModelSettings{}, 0, 100);
    const std::string equation = WeightedEquation();
    const TCompiledFormula formula(equation);
    FormulaClearVariables();
    for (int k = 1; k <= EventCount; ++k)
        FormulaSetVariableEntry(k, "L" + std::to_string(k), 0.0);
    double sum = 0;
    for (auto _ : state) {
        for (int bar = 1; bar <= Bars; ++bar) {
            for (int k = 0; k < EventCount; ++k)
                FormulaSetVariableValue(
                    k + 1, m.Curves[static_cast<std::size_t>(k)].Values[static_cast<std::size_t>(bar)]);
            double value = 0;
            bool ok = false;
            if constexpr (Compiled)
                formula.Evaluate(value, ok);
            else
                FormulaEvaluate(equation, value, ok);
            sum += value;
        }
    }
    benchmark::DoNotOptimize(sum);
    FormulaClearVariables();
    ReportPerBarAndEvent(state, static_cast<long long>(Bars) * EventCount);
}

// The lag search of Max Lag 5: 2 x 5 + 1 calculations.
void BM_LagSearch(benchmark::State& state)
{
    TFindDynamic& s = Table();
    TSimpleModel& m = Model();
    const SimpleModelSettings settings;
    for (auto _ : state)
        SearchBestLags(m, 5, [&](int, int Percent) {
            return CalculateSimpleModel(m, s, settings, Percent, Percent).Outcome ==
                   SimpleModelOutcome::Calculated;
        });
    ReportPerBarAndEvent(state, static_cast<long long>(Bars) * EventCount);
    m.SetLags(0);
}

BENCHMARK(BM_Calculation)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EquationPass<true>)
    ->Name("BM_EquationPassCompiled")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_EquationPass<false>)
    ->Name("BM_EquationPassParsedEveryBar")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_LagSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
