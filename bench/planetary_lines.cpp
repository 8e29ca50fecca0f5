// The planetary-line searches over 10,000 daily bars: the optimization's 19,440 default candidates
// against the turning points of 3 waves, and the predictor's 61,200 default candidates against 20
// active points, each beside the same number of plain line calculations (the ratio the searches are
// held to: at most 1.5). "/1" runs in one part, "/0" in one part per hardware thread. One iteration
// each: the runs take seconds.
#include "astro/chart/chart_options.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/ephemeris/linesearch/line_search.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

// Bars are numbered from 1 to this count. The arrays indexed by bar therefore have Bars + 1
// elements, and element 0 keeps the filler 1e10. Both searches and both plain runs use the one
// series that Series() holds, so their times compare on the same data.
constexpr int Bars = 10000;

TFindDynamic& Series()
{
    // Built on the first call and reused by later ones. Initialization of a local static is
    // thread-safe, which matters because the parts of PlainCalculations call Series() at the same
    // time.
    static std::unique_ptr<TFindDynamic> series = [] {
        GlobalBarCount = 0;
        auto s = std::make_unique<TFindDynamic>();
        s->TMin = JulianCenturies1900(1990, 1, 1, 0);
        // Both ends count as bars, so 10,000 daily bars span 9,999 days.
        s->TMax = s->TMin + (Bars - 1) * OneDayJC;
        s->TimeSet.BarPeriod = OneDayJC;
        s->Allocate(Bars, 0);
        s->BodyFlags.fill(0);
        for (int b = 0; b <= 14; ++b)
            s->BodyFlags[static_cast<std::size_t>(b)] = 1;
        BarTableSettings settings;
        settings.Options = ProgramChartComputeOptions();
        // These two assignments replace whatever the program's options hold, so the bar table is
        // computed with the same values here whatever those options say.
        settings.Options.Chart.Use_Swiss_Ephem_Status = 0;
        settings.Options.Chart.Swiss_Ephem_Loaded = false;
        TChartRecord work;
        ComputeBarTable(*s, false, false, work, settings);
        return s;
    }();
    return *series;
}

double Price(int i)
{
    // The sum stays between 1000 - 380 = 620 and 1000 + 380 = 1380, inside the 600 to 1400 price
    // range that the searches and plain runs are given. Keep it inside if the amplitudes change.
    return 1000 + 300 * std::sin(i / 90.0) + 80 * std::sin(i / 13.0);
}

std::vector<TPointInfo> WavePoints()
{
    std::vector<TPointInfo> all;
    for (int w = 0; w < 3; ++w) {
        std::vector<double> wave(Bars + 1, 1e10);
        // The three waves repeat every 20, 40 and 60 bars. Each adds a swing of 5 to the same
        // price curve, so a shorter period gives more closely spaced turns.
        const double period = 20.0 * (w + 1);
        for (int i = 1; i <= Bars; ++i)
            wave[static_cast<std::size_t>(i)] = Price(i) + 5 * std::sin(i * 6.283185307 / period);
        std::vector<double> times(Bars + 1, 1e10);
        for (int i = 1; i <= Bars; ++i)
            times[static_cast<std::size_t>(i)] = Series().TOfIndex(i);
        const auto points = WaveTurningPoints(Series(), wave, times);
        // The lists are joined wave after wave, neither sorted by bar nor cleared of repeats, so a
        // bar that turns in two waves appears twice.
        all.insert(all.end(), points.begin(), points.end());
    }
    return all;
}

// N plain calculations of the candidates' lines, shared out among the parts as the searches do.
void PlainCalculations(const std::vector<TTransitCandidate>& Candidates, int Parts, double Low, double High)
{
    // Zero or less selects the available number of parts, which is how the "/0" runs work.
    const int parts = Parts > 0 ? Parts : ParallelPartsAvailable();
    const int n = static_cast<int>(Candidates.size());
    RunParts(parts, [&](int p) {
        // Each part calculates into a line object of its own, and only the series behind it is
        // shared.
        TPlanetsLine line(&Series());
        // Integer division gives neighbouring parts a common boundary, so no candidate is missed
        // or done twice. With 10 candidates and 3 parts the ranges are 0-2, 3-5 and 6-9.
        for (int c = n * p / parts; c < n * (p + 1) / parts; ++c) {
            const TTransitCandidate& t = Candidates[static_cast<std::size_t>(c)];
            line.Calculate(1, t.Body1, Low, High, 1, t.Body2, t.Coordinate, 0, t.Harmonic, t.HarmonicMode,
                           SearchScaleOfIndex(t.ScaleIndex), t.DensityMode, t.Sign, t.ScaleIndex, nullptr);
            // Using a result of the calculation keeps the compiler from dropping the work as
            // unused.
            benchmark::DoNotOptimize(line.Period);
        }
    });
}

TOptimizationSettings Optimization()
{
    TOptimizationSettings o;
    o.PriceLow = 600, o.PriceHigh = 1400;
    return o;
}

TLineSearchSettings Predictor()
{
    TLineSearchSettings s;
    s.TransitBodies = ByteSetRange(0, 9);
    s.Harmonics = ByteSetRange(1, 12);
    // The fit covers bars 2 to 9,999, leaving out the first and the last bar.
    s.FitFirst = 2, s.FitLast = Bars - 1;
    s.PriceLow = 600, s.PriceHigh = 1400;
    return s;
}

std::vector<TPointInfo> ActivePoints()
{
    std::vector<TPointInfo> points;
    for (int k = 0; k < 20; ++k) {
        // The points run from bar 200 to bar 200 + 19 * 450 = 8,750, within the predictor's fit
        // range.
        const int bar = 200 + k * 450;
        points.push_back({bar, 0, Price(bar)});
    }
    return points;
}

void BM_Optimization(benchmark::State& state)
{
    // The turning points are found before the timed loop, so neither that work nor building the
    // series counts towards the search.
    const auto points = WavePoints();
    for (auto _ : state) {
        const TLineSearchResult r =
            RunLinesOptimization(Series(), points, Optimization(), {}, 0, static_cast<int>(state.range(0)));
        state.counters["Kept"] = static_cast<double>(r.Lines.size());
        state.counters["Points"] = static_cast<double>(points.size());
    }
}
BENCHMARK(BM_Optimization)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OptimizationPlain(benchmark::State& state)
{
    // The candidates come from the same settings as the search and are listed outside the timed
    // loop, leaving the line calculations as the timed work. The price limits passed below repeat
    // those in Optimization(); change them together, or the ratio compares different lines.
    const auto candidates = OptimizationCandidates(Optimization());
    for (auto _ : state)
        PlainCalculations(candidates, static_cast<int>(state.range(0)), 600, 1400);
}
BENCHMARK(BM_OptimizationPlain)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Predictor(benchmark::State& state)
{
    const auto points = ActivePoints();
    for (auto _ : state) {
        const TLineSearchResult r =
            RunLineSearch(Series(), points, Predictor(), {}, 0, static_cast<int>(state.range(0)));
        state.counters["Kept"] = static_cast<double>(r.Lines.size());
    }
}
BENCHMARK(BM_Predictor)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PredictorPlain(benchmark::State& state)
{
    // As with the optimization, the list is made before timing starts, and the limits below must
    // match those in Predictor().
    const auto candidates = TransitCandidates(Predictor());
    for (auto _ : state)
        PlainCalculations(candidates, static_cast<int>(state.range(0)), 600, 1400);
}
BENCHMARK(BM_PredictorPlain)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
