// The first composite version's CalcTerm (the Moon "Geo" "1H", "Auto Adjust" on the Close, split 3,
// zones on) at 10^5 and 10^6 daily bars, beside the composite model's calculation of the same term
// (zones split 3) on the same series.
#include "composite_history.hpp"
#include "core/binary/real48.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/composite_calculation.hpp"
#include "models/composite/version1/term_calculation.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

// Two calculations of one term are timed on equal data. Series depends on nothing but the bar
// count, so each benchmark can build its own and still measure the same input. The two settings
// objects have different types but carry matching values, and a change to one has to be made in
// the other too, or the times can no longer be compared.
constexpr double T0 = 0.9;

std::unique_ptr<TFindDynamic> Series(int N)
{
    auto s = bench::CompositeHistory(N, T0);
    for (int i = 1; i <= N; ++i) {
        TBarAstroRecord& r = s->Bar(i);
        r.T = s->TOfIndex(i);
        r.Lon[0] = DoubleToReal48(std::fmod(0.9856 * i, 360));
        // The angle wraps at 360: bar 28 gives 368.94, stored as about 8.94.
        r.Lon[1] = DoubleToReal48(std::fmod(13.1764 * i, 360));
    }
    s->TableComputed = true;
    return s;
}

void Version1CalcTerm(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    auto series = Series(n);
    composite1::TermSettings s;
    s.BodyA = s.BodyB = 1;
    s.Index.Kind = 0;
    s.Index.ValueKind = 3;
    s.Algorithm = 1;
    s.Split = 3;
    s.Calculate = true;
    s.LBCIndex = n * 9 / 10;
    s.LBC = series->TOfIndex(s.LBCIndex);
    // Lies halfway between the LBC and the end: with 100,000 bars the LBC is bar 90,000 and this
    // border bar 95,000.
    s.TestBorderIndex = n * 19 / 20;
    composite1::TermCalculation calc(n);
    for (auto _ : State) {
        calc.CalcTerm(series.get(), s);
        // Reading the curve's last value keeps the result in use, so the compiler can't discard
        // the calculation.
        benchmark::DoNotOptimize(calc.TermCurve.GetValue(n));
    }
    State.counters["Valid"] = calc.TermValid ? 1 : 0;
    State.counters["Split"] = calc.SplitEnabled ? 1 : 0;
}
BENCHMARK(Version1CalcTerm)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(2);

void CompositeCalculate(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    auto series = Series(n);
    CompositeSettings s;
    s.Body1 = s.Body2 = 1;
    s.TargetIndicator.Kind = 0;
    s.TargetIndicator.ValueKind = 3;
    s.Algorithm = 1;
    s.ZoneSplit = 3;
    s.LBCIndex = n * 9 / 10;
    s.LBC = series->TOfIndex(s.LBCIndex);
    s.TestBorderIndex = n * 19 / 20;
    TCompositeCalculation calc(n, series->TimeSet.Count());
    for (auto _ : State) {
        calc.Calculate(series.get(), s);
        benchmark::DoNotOptimize(calc.TermCurve.GetValue(n));
    }
    State.counters["Valid"] = calc.TermValid ? 1 : 0;
}
// The same bar counts and iterations as above, so the two sets of results pair up line by line.
BENCHMARK(CompositeCalculate)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
