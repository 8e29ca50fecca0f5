// One composite calculation over N daily grid bars (N = 10^4, 10^5, 10^6) with a price history on
// every bar: the Sun's annual cycle and the Moon's synodic cycle, both "Geo" "1H", the "Auto Adjust"
// target of the Close, zones split 300. Then the kernel fill of one distribution with its weight table
// against one exp per bin (the bits are compared: Identical), at the Moon's orb on 360 degrees. Then
// the main chart's paint of one curve of 10^6 bars across 1,800 columns: the composite curve (1) against
// an events-weight curve drawn as a line (0, the events model's projection) and as plain bars (2, how
// an event without continuous values is drawn).
#include "models/composite/composite_calculation.hpp"

#include "composite_history.hpp"
#include "core/binary/real48.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/curve_drawing.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/distribution/distribution.hpp"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

// Three separate measurements share this file but no data. The first runs the whole calculation on
// a series built anew for each pair of arguments. The second fills a distribution in one of two
// ways and afterwards, untimed, fills another in the other way to compare them. The third draws
// the same wave from two kinds of storage, so the drawing routines can be set side by side.
constexpr double T0 = 0.9; // 1990

struct Fixture
{
    std::unique_ptr<TFindDynamic> Series;
    explicit Fixture(int N)
    {
        Series = bench::CompositeHistory(N, T0);
        for (int i = 1; i <= N; ++i) {
            TBarAstroRecord& r = Series->Bar(i);
            r.T = Series->TOfIndex(i);
            r.Lon[0] = DoubleToReal48(std::fmod(0.9856 * i, 360));
            r.Lon[1] = DoubleToReal48(std::fmod(13.1764 * i, 360));
        }
        Series->TableComputed = true;
    }
};

void CompositeCalculation(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    const int body = static_cast<int>(State.range(1));
    Fixture f(n);
    CompositeSettings s;
    s.Body1 = s.Body2 = body;
    s.FirstItemsChosen = body == 0;
    s.TargetIndicator.Kind = 0;
    s.TargetIndicator.ValueKind = 3;
    s.Algorithm = 1;
    s.ZoneSplit = 300;
    s.LBCIndex = n * 9 / 10;
    // The time is read back from the index, so that LBC and LBCIndex name the same bar.
    s.LBC = f.Series->TOfIndex(s.LBCIndex);
    // Constructed once before the loop, which keeps its allocation out of the measured time.
    TCompositeCalculation calc(n, f.Series->TimeSet.Count());
    for (auto _ : State) {
        calc.Calculate(f.Series.get(), s);
        benchmark::DoNotOptimize(calc.TermCurve.GetValue(n));
    }
    // Reported beside the time, so a run whose term did not come out valid can be told from a full
    // one.
    State.counters["Valid"] = calc.TermValid ? 1 : 0;
    State.counters["Orb"] = calc.Orb;
}
BENCHMARK(CompositeCalculation)
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The plain form of the smoothing: every bin within Orb of X gets Value with a bell-shaped weight
// that is 1 at the centre. Sum and Weight grow together, bin by bin.
void AddOneExpPerBin(TDistribution& D, bool Wrap, double X, double Orb, double Value)
{
    const auto bin = [&](double x) {
        // Truncation goes toward zero, so a position less than one bin below Low still lands in
        // bin 0.
        return std::trunc(TDistribution::BinCount * (x - D.Low) / (D.High - D.Low));
    };
    const double a = bin(X - Orb), b = bin(X + Orb), c = bin(X);
    // A negative Orb gives an empty span, and an Orb too small to leave the centre's bin would
    // make the division by b - c below a division by zero.
    if (b < a || b == c) return;
    // Wrap acts only through this reach: 100 turns to either side, or none, in which case the loop
    // stays within 0..LastBin. The clamp also keeps the casts to 64-bit integers in range for a
    // huge Orb.
    const double reach = Wrap ? 100.0 * TDistribution::BinCount : 0;
    const double from = std::max(a, -reach), to = std::min(b, TDistribution::LastBin + reach);
    for (auto k = static_cast<std::int64_t>(from); k <= static_cast<std::int64_t>(to); ++k) {
        // The distance is scaled so that t is 0 at the centre and 2.7 at the upper edge, where the
        // weight has fallen to exp(-7.29), about 0.0007.
        const double t = (static_cast<double>(k) - c) * 2.7 / (b - c);
        const double w = std::exp(-t * t);
        std::int64_t i = k;
        // Brings a bin from beyond either end back by whole turns: k = -1 becomes BinCount - 1.
        // What is still outside after 100 turns is skipped below.
        for (int turn = 0; turn < 100 && (i > TDistribution::LastBin || i < 0); ++turn)
            i += i > TDistribution::LastBin ? -TDistribution::BinCount : TDistribution::BinCount;
        if (i < 0 || i > TDistribution::LastBin) continue;
        const auto u = static_cast<std::size_t>(i);
        // EmptyValue marks a bin nothing was added to; it has to become 0 first, or the marker
        // itself would end up in the sum.
        if (D.Sum[u] == EmptyValue) D.Sum[u] = 0;
        D.Sum[u] += w * Value;
        D.Weight[u] += w;
    }
}

void KernelFill(benchmark::State& State)
{
    const bool table = State.range(0) == 1;
    auto d = std::make_unique<TDistribution>(), other = std::make_unique<TDistribution>();
    for (auto _ : State) {
        // Every iteration has to start from an empty distribution: the comparison below fills the
        // other one in a single pass, so sums carried over would make Identical 0.
        d->SetRange(0, 360);
        for (int k = 0; k < 100'000; ++k) {
            const double x = std::fmod(k * 13.1764, 360);
            if (table)
                d->AddSmoothed(true, x, 60, 1.0 + 0.001 * k);
            else
                AddOneExpPerBin(*d, true, x, 60, 1.0 + 0.001 * k);
        }
        benchmark::DoNotOptimize(d->Sum[700]);
    }
    other->SetRange(0, 360);
    // The same positions and values in the same order as in the timed loop, since the rounding of
    // floating-point sums depends on the order of adding.
    for (int k = 0; k < 100'000; ++k) {
        const double x = std::fmod(k * 13.1764, 360);
        if (table)
            AddOneExpPerBin(*other, true, x, 60, 1.0 + 0.001 * k);
        else
            other->AddSmoothed(true, x, 60, 1.0 + 0.001 * k);
    }
    // Exact equality without a tolerance: one bin that differs in its last digit turns the counter
    // to 0.
    State.counters["Identical"] = d->Sum == other->Sum && d->Weight == other->Weight ? 1 : 0;
}
BENCHMARK(KernelFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void ChartCurve(benchmark::State& State)
{
    constexpr int N = 1'000'000;
    const bool composite = State.range(0) == 1;
    GlobalBarCount = N;
    TDArray curve(1, N);
    TEventsWeightArray events;
    events.SetSize(N);
    for (int i = 1; i <= N; ++i) {
        const double v = std::sin(i * 0.0007) + 0.3 * std::sin(i * 0.013);
        curve.SetValue(i, v);
        events.Values[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    // The range is taken from the values, so it has to be updated after they are written.
    events.UpdateRange();
    TCurveBlocks blocks;
    blocks.Build(curve);
    QImage image(1900, 600, QImage::Format_RGB32);
    // 1,800 columns for 1,000,000 bars, so about 556 bars fall on each column.
    const TRect r{50, 20, 1850, 580};
    for (auto _ : State) {
        image.fill(0xFFFFFFFF);
        platform::Canvas canvas(&image);
        canvas.pen.Color = 0x008000;
        if (composite)
            DrawCompositeCurve(canvas, r, curve, blocks, 1, N);
        else
            DrawWeightCurveRange(events, false, canvas, r, nullptr, 0x008000, 0x008000, 0xFFFFFF, 0xFFFFFF, 1,
                                 N, 0, 1, false, State.range(0) == 0, 2, 1);
    }
}
BENCHMARK(ChartCurve)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
