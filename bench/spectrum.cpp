// Spectra of a long series: the Fourier amplitude of 10,000 bars at 1,000 trial frequencies (what a
// spectrum window computes for one picture), the autocovariation spectrum over the same frequencies,
// the autocovariation list alone at up to 10^6 bars, and the Morlet wavelet spectrum of the same bars
// at single frequencies. Also the pair-list sort of 1,000,000 labelled values with many ties, and the
// "Spectrum Analyzer"'s whole calculation (1800 grid periods, critical period 600 bars) over 5,000 and
// 50,000 bars with both algorithms on one part and on 8 parts.
#include "core/lists/spectrum.hpp"

#include "core/lists/pair_lists.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace {

constexpr int kBars = 10000;
constexpr int kFrequencies = 1000;

// A random walk with two cycles (periods 12 and 250 bars) on top.
qv::TOrvuSpectrum PriceSeries(int bars = kBars)
{
    std::mt19937 rng(2026);
    std::normal_distribution<double> step(0, 1);
    qv::TOrvuSpectrum s;
    double walk = 100;
    for (int k = 0; k < bars; ++k) {
        walk += step(rng);
        s.Add(walk + 3 * std::cos(k * 2 * std::numbers::pi / 12) +
              8 * std::sin(k * 2 * std::numbers::pi / 250));
    }
    return s;
}

// Trial frequencies in degrees per bar for periods spread from 2 to 2000 bars.
double TrialFrequency(int i)
{
    return 360.0 / (2.0 + i * (1998.0 / (kFrequencies - 1)));
}

void BM_FourierSpectrum(benchmark::State& state)
{
    const auto s = PriceSeries();
    for (auto _ : state) {
        double peak = 0;
        for (int i = 0; i < kFrequencies; ++i)
            peak = std::max(peak, s.Spectrum_Simple_Fourie(TrialFrequency(i)));
        benchmark::DoNotOptimize(peak);
    }
    state.SetLabel("10,000 bars x 1,000 frequencies");
}
BENCHMARK(BM_FourierSpectrum)->Unit(benchmark::kMillisecond);

void BM_AutoCovariationSpectrum(benchmark::State& state)
{
    auto s = PriceSeries();
    for (auto _ : state) {
        s.Init_AutoCovariation(1);
        double peak = 0;
        for (int i = 0; i < kFrequencies; ++i)
            peak = std::max(peak, s.Spectrum_Covariation_Fourie(TrialFrequency(i)));
        benchmark::DoNotOptimize(peak);
    }
    state.SetLabel("autocovariation of 10,000 bars, then 1,000 frequencies");
}
BENCHMARK(BM_AutoCovariationSpectrum)->Unit(benchmark::kMillisecond);

// The autocovariation list alone (every lag 0 .. n div 2) at 10^4, 10^5 and 10^6 bars: it grows as
// n log n. The direct form (one pass over the bars per lag, as AutoCovariance does) at 10^4 bars
// gives the ratio; it is quadratic (about 12 s at 10^5 bars).
void BM_AutoCovariation(benchmark::State& state)
{
    auto s = PriceSeries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.Init_AutoCovariation(1);
        benchmark::DoNotOptimize(s.AutoCovariation().GetItem(1));
    }
    state.SetComplexityN(state.range(0));
    state.SetLabel(std::to_string(state.range(0)) + " bars, through the Fourier transform");
}
BENCHMARK(BM_AutoCovariation)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

void BM_AutoCovariationDirect(benchmark::State& state)
{
    const auto s = PriceSeries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qv::TOrvuDoubleList list;
        for (int lag = 0; lag <= s.Count() / 2; ++lag)
            list.Add(s.AutoCovariance(lag, 1));
        benchmark::DoNotOptimize(list.GetItem(1));
    }
    state.SetLabel(std::to_string(state.range(0)) + " bars, one pass per lag");
}
BENCHMARK(BM_AutoCovariationDirect)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frequency of the wavelet spectrum; the cost grows as the period grows (H = 5 round(20 / w)).
void BM_MorletWaveletSpectrum(benchmark::State& state)
{
    const auto s = PriceSeries();
    const double period = static_cast<double>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.Spectrum_MorletWavelet(360 / period));
    state.SetLabel("10,000 bars, period " + std::to_string(state.range(0)));
}
BENCHMARK(BM_MorletWaveletSpectrum)->Arg(12)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_DoubleAndStringSort(benchmark::State& state)
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> v(0, 9999); // many ties
    qv::TOrvuDoubleAndStringList source;
    for (int i = 0; i < 1000000; ++i)
        source.Add("", 0, v(rng), 0, i, 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto list =
            std::make_unique<qv::TOrvuDoubleAndStringList>(qv::TOrvuDoubleAndStringList::CreateCopy(source));
        state.ResumeTiming();
        list->Sort(1);
        benchmark::DoNotOptimize(list->GetItem(0).Int1);
        state.PauseTiming();
        list.reset(); // freeing the million items is not part of the sort
        state.ResumeTiming();
    }
    state.SetLabel("1,000,000 items, descending");
}
BENCHMARK(BM_DoubleAndStringSort)->Unit(benchmark::kMillisecond);

// Args: bars, algorithm (0 "Fourier", 1 "Fourier (Covariance)"), parts.
void BM_AnalyzerSpectrum(benchmark::State& state)
{
    const int bars = static_cast<int>(state.range(0));
    const auto series = PriceSeries(bars);
    qv::SpectrumTarget target;
    target.Values = series.Items();
    target.FirstBar = 1;
    target.LastBar = bars;
    target.TargetFrom = 1;
    target.TargetTo = bars;
    qv::SpectrumSettings settings;
    settings.TargetKind = qv::TargetKindBars;
    settings.Quality = 1800;
    settings.MinBars = 10;
    settings.MaxBars = bars / 3;
    settings.CriticalBars = 600;
    settings.Algorithm = static_cast<int>(state.range(1));
    settings.Parts = static_cast<int>(state.range(2));
    for (auto _ : state) {
        qv::TSpectrumAnalysis analysis;
        analysis.CalculateSpectrum(settings, target);
        benchmark::DoNotOptimize(analysis.SpectrumMax);
    }
    state.SetLabel(std::to_string(bars) + " bars, algorithm " + std::to_string(state.range(1)) + ", " +
                   std::to_string(state.range(2)) + " parts");
}
BENCHMARK(BM_AnalyzerSpectrum)
    ->ArgsProduct({{5000, 50000}, {0, 1}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
