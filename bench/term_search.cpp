// The planetary term search over Sun .. Pluto in the three coordinate kinds on 2,000 daily bars, two
// verification intervals and 12 overtones, on one part and on eight; the terms of both runs are
// compared before timing.
#include "models/spectrum/terms/term_search.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr int kBars = 2000;
constexpr double kDay = qv::OneDayJC;
const double kT0 = qv::JulianCenturies1900(2000, 1, 3, 0);
// Mean periods of Sun .. Pluto in days (geocentric; the heliocentric table uses the same for the
// outer bodies) for the synthetic longitudes.
constexpr double kPeriods[10] = {365.25, 27.32, 87.97, 224.7, 686.98, 4332.6, 10759, 30687, 60190, 90560};

// Synthetic price bars and body longitudes on one daily grid, with the profile and criteria that
// the searches share. Records are filled by hand, so no ephemeris is computed.
struct Fixture
{
    Fixture()
    {
        qv::GlobalBarCount = kBars;
        D = std::make_unique<qv::TFindDynamic>();
        auto& s = D->TimeSet;
        s.BarPeriod = kDay;
        std::mt19937 rng(7);
        std::normal_distribution<double> step(0, 1);
        double walk = 100;
        for (int k = 0; k < kBars; ++k) {
            auto* b = s.NewBar();
            b->Time = kT0 + k * kDay;
            b->Values.fill(qv::EmptyValue);
            // The sine has the period of kPeriods[1], which gives the prices a cycle that one body
            // really follows. It is added to the step, not the level, so it accumulates to a swing
            // of about 0.8 * 27.32 / (2 * pi) = 3.5 around the walk.
            walk += step(rng) + 0.8 * std::sin(k * 2 * 3.141592653589793 / 27.32);
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = walk;
        }
        s.CalcTimeBounds();
        D->TMin = kT0;
        // 2,000 bars span 1,999 days, so the grid ends at the time of the last price bar.
        D->TMax = kT0 + (kBars - 1) * kDay;
        D->Allocate(kBars, 0);
        for (int b = 1; b <= kBars; ++b) {
            auto& rec = D->Bar(b);
            const double days = (D->TOfIndex(b) - kT0) / kDay;
            for (int body = 0; body < 10; ++body) {
                // Uniform motion from a start of 37 degrees per slot, which keeps the bodies
                // apart. Slot 1 after 10 days: 10 * 360 / 27.32 + 37 = 168.8 degrees; its second
                // longitude below is 11 degrees further, 179.8.
                const double lon = qv::AngleMod(360, days * 360 / kPeriods[body] + 37 * body);
                rec.Lon[static_cast<std::size_t>(body)] = qv::DoubleToReal48(lon);
                rec.Lon2[static_cast<std::size_t>(body)] =
                    static_cast<float>(qv::AngleMod(360, lon + 11 * body));
            }
        }
        for (int body = 0; body < 10; ++body)
            D->BodyFlags[static_cast<std::size_t>(body)] = 1;
        Profile = std::make_unique<qv::TPredictorProfile>(D.get());
        Profile->SetLBC(kT0 + (kBars - 1) * kDay);
        Criteria.Objects = qv::ByteSetRange(0, 9);
        Criteria.VerificationIntervals = 2;
        Criteria.Overtones = 12;
        Criteria.MinOvertone = 1;
        Criteria.CriticalCorrelation = 0.05;
    }
    // Profile is built on the raw pointer of D. Members are destroyed in reverse order, so D must
    // stay declared before Profile to outlive it.
    std::unique_ptr<qv::TFindDynamic> D;
    std::unique_ptr<qv::TPredictorProfile> Profile;
    qv::CompositeCriteriaRec Criteria;
};

// The search of a window whose targets are built (as they are when it is shown).
struct Searcher
{
    Searcher(Fixture& F, int Parts) : Search(*F.D, *F.Profile), Criteria(F.Criteria)
    {
        // Done once here, so the timed Run() covers the search without the building of targets.
        Search.BuildTargets();
        Options.Parts = Parts;
        // Keeps the work fixed at the two verification intervals of the criteria; a retry with
        // fewer would time a different search.
        Options.RetryWithFewerIntervals = false;
    }
    // Returns a reference into Search: it is valid while this Searcher lives, and the next Run()
    // may change what it shows.
    const std::vector<qv::TTerm>& Run()
    {
        // A fresh copy per run, so each search starts from the same criteria whatever the call
        // does to its argument.
        auto criteria = Criteria;
        Search.Run(criteria, Options);
        return Search.Terms;
    }
    qv::TTermSearch Search;
    qv::CompositeCriteriaRec Criteria;
    qv::TermSearchOptions Options;
};

// Compares term by term in order and with exact doubles, without a tolerance: a different order or
// a last-bit difference in a coefficient already counts as a mismatch.
bool Same(const std::vector<qv::TTerm>& A, const std::vector<qv::TTerm>& B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (!A[i].SameAs(B[i]) || A[i].Correlation != B[i].Correlation || A[i].SinCoef != B[i].SinCoef ||
            A[i].CosCoef != B[i].CosCoef)
            return false;
    return true;
}

void BM_TermSearch(benchmark::State& state)
{
    static Fixture fixture;
    // Plain auto copies the terms. A reference would dangle, because the temporary Searcher that
    // owns them is destroyed at the end of this statement.
    static const auto reference = Searcher(fixture, 1).Run();
    const int parts = static_cast<int>(state.range(0));
    Searcher searcher(fixture, parts);
    // This run happens before the timed loop, so neither the check nor the first search of this
    // Searcher is measured. With one part it checks that a repeated search gives equal terms.
    if (!Same(searcher.Run(), reference)) {
        state.SkipWithError("the terms differ from those of one part");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(searcher.Run().size());
    state.SetLabel(std::to_string(reference.size()) + " terms, " + std::to_string(parts) + " parts");
}
BENCHMARK(BM_TermSearch)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
