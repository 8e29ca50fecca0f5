// The first version's Composite Box: the correlation optimisation on "A" with 50 terms over 10^5
// daily bars (3 x 50 trials, the sum recomputed per trial) on 1 and on 8 parts; the counter Same says
// whether both runs made the same choices.
#include "app/lbc/predictor_profile.hpp"
#include "composite_history.hpp"
#include "core/random/random.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/version1/composite_box1.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr int N = 100'000;
constexpr int Terms = 50;

struct Fixture
{
    // B holds raw pointers into Series and Profile, so it is declared after them and destroyed
    // before them.
    std::unique_ptr<TFindDynamic> Series;
    std::unique_ptr<TPredictorProfile> Profile;
    composite1::TCompositeBox1 B;
    Fixture()
    {
        Series = bench::CompositeHistory(N, 0.9);
        Series->TableComputed = true;
        Profile = std::make_unique<TPredictorProfile>(Series.get());
        Profile->SetLBC(Series->TOfIndex(N * 9 / 10));
        B.Box.FindDynamic = Series.get();
        B.Box.Profile = Profile.get();
        B.Box.EnsureSizes();
        // A fixed seed gives the same curves and target in each program run.
        std::uint32_t state = 17;
        // Bars count from 1, so the extra element leaves index 0 unused.
        std::vector<double> target(N + 1, 0);
        for (int k = 0; k < Terms; ++k) {
            auto t = std::make_unique<composite::TCompTerm>(N);
            // The periods run from 20 bars for k = 0 to 1,833 for k = 49.
            const double period = 20 + 37.0 * k;
            for (int i = 1; i <= N; ++i) {
                const double v = std::sin(i * 2 * M_PI / period) + 0.3 * (RandomFrom(state) - 0.5);
                t->Curve.SetValue(i, v);
                // Only the first ten terms enter the target; the other forty are candidates that
                // had no part in making it.
                if (k < 10) target[static_cast<std::size_t>(i)] += v;
            }
            t->Kind = 2;
            B.Box.Terms.push_back(std::move(t));
        }
        for (int i = 1; i <= N; ++i)
            B.Box.TargetCurve.SetValue(i, target[static_cast<std::size_t>(i)] + RandomFrom(state) - 0.5);
        B.ResetSelection();
    }
    // Selects all the terms again and restarts the random sequence, so a run depends on neither
    // the choices nor the random numbers used by the one before. Without both resets, comparing
    // two runs would say nothing about Parts.
    std::vector<bool> Run(int Parts)
    {
        for (auto& t : B.Box.Terms)
            t->Selected = true;
        SetRandSeed(0);
        B.OptimizeCorrelation(0, {}, Parts);
        std::vector<bool> s;
        for (const auto& t : B.Box.Terms)
            s.push_back(t->Selected);
        return s;
    }
};

Fixture& Shared()
{
    static Fixture f;
    return f;
}

void CorrelationOptimisation(benchmark::State& State)
{
    Fixture& f = Shared();
    const int parts = static_cast<int>(State.range(0));
    std::vector<bool> choice;
    for (auto _ : State)
        choice = f.Run(parts);
    // The reference run comes after the timed loop and is not measured. With Arg(1) it checks that
    // one part repeats its own result.
    State.counters["Same"] = choice == f.Run(1) ? 1 : 0;
}
BENCHMARK(CorrelationOptimisation)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
