// The Composite Box over 10^5 daily grid bars with a price history on every bar: the recomputation of
// 50 terms (the Sun to Pluto, the Moon, 39 pairs of them, one 40-day cycle term; "Auto Adjust" of the
// Close, transit mode) on one part and on all parts, then the weighted sum of the 50 terms.
#include "models/composite/box/composite_box.hpp"

#include "composite_history.hpp"
#include "core/binary/real48.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;
using namespace qv::composite;

// Both benchmarks work on one fixture: a synthetic price series whose records get ten longitudes
// moving at constant rates, and 50 terms that name those longitudes by slot. RecomputeTerms times
// the recomputation of the terms. RecalculateSum recomputes them once before its timed loop, so it
// doesn't depend on the other benchmark having run. It moves the term list into a box and has to
// hand it back at the end.
constexpr double T0 = 0.9; // 1990
constexpr int N = 100'000;

struct Fixture
{
    std::unique_ptr<TFindDynamic> Series;
    TermList Terms;
    TermEnvironment Env;
    Fixture()
    {
        Series = bench::CompositeHistory(N, T0);
        const double rates[10] = {0.9856, 13.1764, 1.383, 1.2, 0.524, 0.083, 0.0335, 0.0117, 0.006, 0.004};
        for (int i = 1; i <= N; ++i) {
            TBarAstroRecord& r = Series->Bar(i);
            r.T = Series->TOfIndex(i);
            // Slot b starts 17 * b degrees along and gains rates[b] per bar: slot 1 at bar 100
            // gives 17 + 1317.64 = 1334.64, stored as 254.64.
            for (int b = 0; b < 10; ++b)
                r.Lon[static_cast<std::size_t>(b)] = DoubleToReal48(std::fmod(17 * b + rates[b] * i, 360));
        }
        Series->TableComputed = true;
        Env.LBCIndex = N * 9 / 10;
        Env.LBC = Series->TOfIndex(Env.LBCIndex);
        const auto add = [&](int A, int B) {
            auto t = std::make_unique<TCompTerm>(N);
            t->Obj1 = A;
            t->Obj2 = B;
            t->Zod = 0;
            t->VComboBox7ItemIndex = 1;
            t->VHarmonic = 1;
            t->VComboBox8ItemIndex = 1;
            t->VHEditMask1Value = 10;
            t->VHEditMask2Value = 6;
            t->VHEditMask3Value = 1;
            t->VHEditMask4Value = 60;
            t->VHEditMask6Value = 30;
            t->TargetIndicator.Kind = 0;
            t->TargetIndicator.ValueKind = 3;
            // The size is read before the push, so the first term weighs 1, the second 1/2 and the
            // 49th 1/49.
            t->W = 1.0 / (1 + Terms.size());
            Terms.push_back(std::move(t));
        };
        for (int b = 0; b < 10; ++b)
            add(b, b);
        // Ten bodies have 45 pairs; the limit of 49 stops after 39 of them, the last being (5, 9),
        // which leaves room for the cycle as the 50th term.
        for (int a = 0; a < 10 && Terms.size() < 49; ++a)
            for (int b = a + 1; b < 10 && Terms.size() < 49; ++b)
                add(a, b);
        auto cycle = std::make_unique<TCompTerm>(N);
        cycle->Kind = 1;
        cycle->Period = 40;
        cycle->CircleOrbis = 5;
        cycle->VComboBox8ItemIndex = 1;
        Terms.push_back(std::move(cycle));
    }
};

Fixture& Shared()
{
    static Fixture f;
    return f;
}

void RecomputeTerms(benchmark::State& State)
{
    Fixture& f = Shared();
    const int parts = State.range(0) == 0 ? ParallelPartsAvailable() : static_cast<int>(State.range(0));
    for (auto _ : State)
        RecomputeTermList(f.Terms, f.Series.get(), f.Env, parts);
    State.counters["Parts"] = parts;
    State.counters["Terms"] = static_cast<double>(f.Terms.size());
}
BENCHMARK(RecomputeTerms)
    ->Arg(1)
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void RecalculateSum(benchmark::State& State)
{
    Fixture& f = Shared();
    RecomputeTermList(f.Terms, f.Series.get(), f.Env, 0);
    TCompositeBox box;
    box.FindDynamic = f.Series.get();
    // The fixture's list is empty from here until it is moved back. The library may call this
    // function several times to settle the iteration count, and a later call would otherwise have
    // no terms to sum.
    box.Terms = std::move(f.Terms);
    box.EnsureSizes();
    for (auto _ : State)
        box.RecalculateSum();
    f.Terms = std::move(box.Terms);
}
BENCHMARK(RecalculateSum)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
