// Fitting the Composite Box of 50 terms over 10^5 daily bars on its training interval (bars 1..LBC,
// the LBC at 90 % of the history): the weights, the 1D selection (250 trials), Best %X and the 2D
// search on 8 parts, and the 2D search through the Box's whole RecalculateSum for every trial (no
// repaints) in the same run. The target is the sum of the first ten terms and a noise of its own, so
// the 2D search takes about ten terms.
#include "app/lbc/predictor_profile.hpp"
#include "composite_history.hpp"
#include "core/random/random.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/optimization/box_optimization.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using namespace qv::composite;

constexpr int N = 100'000;
constexpr int Terms = 50;
constexpr int Parts = 8;

struct Fixture
{
    std::unique_ptr<TFindDynamic> Series;
    std::unique_ptr<TPredictorProfile> Profile;
    TCompositeBox Box;
    int First = 1, Last = 0;
    Fixture()
    {
        Series = bench::CompositeHistory(N, 0.9);
        Series->TableComputed = true;
        Profile = std::make_unique<TPredictorProfile>(Series.get());
        Profile->SetLBC(Series->TOfIndex(N * 9 / 10));
        Box.FindDynamic = Series.get();
        Box.Profile = Profile.get();
        Box.EnsureSizes();
        std::uint32_t state = 17;
        std::vector<double> target(N + 1, 0);
        for (int k = 0; k < Terms; ++k) {
            auto t = std::make_unique<TCompTerm>(N);
            const double period = 20 + 37.0 * k;
            for (int i = 1; i <= N; ++i) {
                const double v = std::sin(i * 2 * M_PI / period) + 0.3 * (RandomFrom(state) - 0.5);
                t->Curve.SetValue(i, v);
                if (k < 10) target[static_cast<std::size_t>(i)] += v;
            }
            t->W = 1;
            t->Kind = 2;
            Box.Terms.push_back(std::move(t));
        }
        for (int i = 1; i <= N; ++i)
            Box.TargetCurve.SetValue(i, target[static_cast<std::size_t>(i)] + RandomFrom(state) - 0.5);
        OptimizationIntervalBars(Profile.get(), 0, 0, First, Last);
    }
    void Reset()
    {
        for (auto& t : Box.Terms) {
            t->Selected = true;
            t->W = 1;
        }
        SetRandSeed(0);
    }
    std::vector<bool> Selection() const
    {
        std::vector<bool> s;
        for (const auto& t : Box.Terms)
            s.push_back(t->Selected);
        return s;
    }
};

// The CPU time of every thread of the process so far, in milliseconds.
double ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

Fixture& Shared()
{
    static Fixture f;
    return f;
}

void BM_OptimizeWeights(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        f.Reset();
        TBoxOptimizer opt(f.Box, Parts);
        opt.OptimizeWeights(f.First, f.Last);
    }
}
BENCHMARK(BM_OptimizeWeights)->Unit(benchmark::kMillisecond)->UseRealTime();

// The trials' scores of the last run.
std::vector<double> Genetic(benchmark::State& state, int Variant, bool TrialByTrial, int PartsOf = Parts)
{
    Fixture& f = Shared();
    long long trials = 0;
    std::vector<double> scores;
    double cpu = 0;
    for (auto _ : state) {
        f.Reset();
        const double c0 = ProcessCpuMs();
        TBoxOptimizer opt(f.Box, PartsOf);
        opt.TrialByTrial = TrialByTrial;
        opt.OptimizeGenetic(f.First, f.Last, Variant, 7);
        cpu += ProcessCpuMs() - c0;
        trials = opt.Trials;
        scores = std::move(opt.TrialScores);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    int chosen = 0;
    for (bool s : f.Selection())
        chosen += s;
    state.counters["trials"] = static_cast<double>(trials);
    state.counters["chosen"] = chosen;
    state.counters["r"] = f.Box.CorrelationValue;
    return scores;
}

void BM_Genetic1D(benchmark::State& state)
{
    Genetic(state, 0, false);
}
BENCHMARK(BM_Genetic1D)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GeneticBestX(benchmark::State& state)
{
    Genetic(state, 1, false);
}
BENCHMARK(BM_GeneticBestX)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Genetic2D(benchmark::State& state)
{
    Genetic(state, 2, false);
}
BENCHMARK(BM_Genetic2D)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 2D search on one part: with the run on 8 its share that does not split.
void BM_Genetic2DOnePart(benchmark::State& state)
{
    Genetic(state, 2, false, 1);
}
BENCHMARK(BM_Genetic2DOnePart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 2D search with every trial through RecalculateSum; fails when its outcome or any trial's
// score differs.
void BM_Genetic2DTrialByTrial(benchmark::State& state)
{
    Fixture& f = Shared();
    f.Reset();
    TBoxOptimizer fast(f.Box, Parts);
    fast.OptimizeGenetic(f.First, f.Last, 2, 7);
    const std::vector<bool> expected = f.Selection();
    const double r = f.Box.CorrelationValue;
    const std::vector<double> scores = Genetic(state, 2, true);
    if (f.Selection() != expected || f.Box.CorrelationValue != r || scores != fast.TrialScores)
        state.SkipWithError("other outcome");
}
BENCHMARK(BM_Genetic2DTrialByTrial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
