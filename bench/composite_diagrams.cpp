// The composite window's two pictures against the 16 ms of a frame: the cycle diagram at 700 x 600
// with a distribution of 1,501 result bins, 300 zone interval curves, the active-zone strip with its
// points and charts and the chart cursor; the time line at 1920 x 400 over 10^6 grid bars with a
// price history on every bar, the LBC tints, the trade marks, the price and the target.
#include "app/lbc/predictor_profile.hpp"
#include "composite_history.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/composite_calculation.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/statistics/trading_simulation.hpp"
#include "models/composite/term_values.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

// The fixture fills a calculation object with made-up distributions, marks and curves instead of
// running the calculation, and gathers pointers to them in one view. The diagram benchmarks paint
// that view over 10,000 bars, one of them from a copy with a single part switched off, and the
// time line paints it over a million. Each function keeps its own static fixture, so building it
// stays outside the timed loops.
constexpr double T0 = 0.9; // 1990

// The view points at members of this same struct, so a fixture must not be moved once it is built.
struct Fixture
{
    std::unique_ptr<TFindDynamic> Series;
    std::unique_ptr<TPredictorProfile> Profile;
    TCompositeCalculation Calc{0, 0};
    TCurveBlocks Blocks, TargetBlocks;
    // Bounds 1..0 make an empty array; the constructor replaces it once the curve to trade on
    // exists.
    TDArray Signals{1, 0};
    TLevelMark Mark;
    CompositePaintView View;

    explicit Fixture(int N)
    {
        Series = bench::CompositeHistory(N, T0);
        Series->TableComputed = true;
        Profile = std::make_unique<TPredictorProfile>(Series.get());
        Profile->SetLBC(Series->TOfIndex(N * 9 / 10));

        Calc.Resize(N, 0);
        // Set by hand, because no calculation runs here that would set it.
        Calc.TermValid = true;
        Calc.Term = MakeTermDefinition(4, 5, 0, 0, false, true);
        Calc.RangeMin = 0;
        Calc.RangeMax = 360;
        // Adds 3,600 values in the middle of each tenth of a degree, from 0.05 to 359.95. Seed
        // picks one of seven wave lengths and shifts the second wave, so the 300 zone curves
        // differ: seeds 0 and 7 share the length but not the shift.
        const auto fill = [](TDistribution& d, int Seed) {
            d.SetRange(0, 360);
            for (int x = 0; x < 3600; ++x)
                d.AddValue(x * 0.1 + 0.05,
                           std::sin(x * 0.0017 * (1 + Seed % 7)) + 0.2 * std::cos(x * 0.01 + Seed));
            d.Rebin(true, 0.1);
        };
        fill(Calc.Distribution, 0);
        fill(Calc.UpMarksDistribution, 1);
        fill(Calc.DownMarksDistribution, 2);
        for (int z = 0; z < 300; ++z) {
            auto d = std::make_unique<ZoneDistribution>();
            fill(d->Distribution, z);
            // Zone z spans the time from bar 1 + z to bar 2 + z, so the last of the 300 zones
            // needs at least 301 bars.
            d->MinT = Series->TOfIndex(1 + z);
            d->MaxT = Series->TOfIndex(2 + z);
            Calc.ZoneDistributions.push_back(std::move(d));
        }
        for (int i = 0; i < 300; ++i) {
            // The marks step round the circle and wrap: i = 50 gives 365, stored as 5.
            Calc.UpMarkValues.Add(std::fmod(i * 7.3, 360));
            Calc.DownMarkValues.Add(std::fmod(i * 11.1, 360));
        }
        for (int i = 0; i <= 1500; ++i)
            Calc.ZoneMask.Add(i % 3 == 0 ? EmptyValue : std::sin(i * 0.01));
        for (int i = 1; i <= N; ++i) {
            // A full circle takes 1,200 bars, so a million bars hold about 833 turns.
            Calc.AstroSeries.SetValue(i, std::fmod(i * 0.3, 360));
            Calc.TermCurve.SetValue(i, std::sin(i * 0.004) + 0.1 * std::sin(i * 0.3));
            Calc.TargetSeries.SetValue(i, std::cos(i * 0.004));
        }
        Blocks.Build(Calc.TermCurve);
        TargetBlocks.Build(Calc.TargetSeries);
        TradingSettings t;
        t.FirstBar = N * 9 / 10;
        t.LastBar = N;
        t.Enabled = true;
        // The signals are derived from the term curve, so it has to be filled first; the settings
        // limit trading to the last tenth of the bars, from the LBC's bar on.
        Signals = MakeTradeSignals(*Series, Calc.TermCurve, t);
        Mark.Index = N / 2;

        View.Calc = &Calc;
        View.Series = Series.get();
        View.Profile = Profile.get();
        View.Mark = &Mark;
        View.ZonesUsed = true;
        View.ZoneCount = 300;
        View.ActiveZoneKind = 1;
        View.Points = true;
        View.ActiveZoneCharts = true;
        // The viewed range is given twice, as bars and as times. Both have to describe the same
        // stretch: TMin and TMax are the times of bars 1 and N.
        View.ViewFirstBar = 1;
        View.ViewLastBar = N;
        View.ViewFirstT = Series->TMin;
        View.ViewLastT = Series->TMax;
        View.TermBlocks = &Blocks;
        View.TargetBlocks = &TargetBlocks;
        View.TradeSignals = &Signals;
        View.TradeFirstBar = t.FirstBar;
        View.TradeLastBar = t.LastBar;
        View.BuySell = true;
        View.DrawIndex = true;
        View.DrawTarget = true;
        View.LineWidth = 2;
    }
};

void BM_PaintCompositeDiagram(benchmark::State& State)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_composite_diagrams");
    static Fixture f(10000);
    QImage image(700, 600, QImage::Format_RGB32);
    for (auto _ : State) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        // The painting returns a result that is not needed here; handing it on keeps the compiler
        // from dropping it.
        benchmark::DoNotOptimize(
            PaintCompositeDiagram(canvas, TRect{0, 0, 700, 600}, f.View, true, true, false));
    }
}
BENCHMARK(BM_PaintCompositeDiagram)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same without one of its parts (0 the zone curves, 1 the active-zone strip, 2 the predictable
// strip), to show where a frame goes.
void BM_PaintCompositeDiagramWithout(benchmark::State& State)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_composite_diagrams");
    static Fixture f(10000);
    // A copy, so that the static fixture keeps all its parts for the next argument.
    CompositePaintView view = f.View;
    // Each argument removes one part and leaves the others on, so the difference from the full
    // diagram's time shows roughly what that part costs.
    if (State.range(0) == 0) view.ZoneCount = 0;
    if (State.range(0) == 1) view.ActiveZoneKind = 0;
    if (State.range(0) == 2) view.ZonesUsed = false;
    QImage image(700, 600, QImage::Format_RGB32);
    for (auto _ : State) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        benchmark::DoNotOptimize(
            PaintCompositeDiagram(canvas, TRect{0, 0, 700, 600}, view, true, true, false));
    }
}
BENCHMARK(BM_PaintCompositeDiagramWithout)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PaintCompositeTimeLine(benchmark::State& State)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_composite_diagrams");
    // At 1,920 pixels a column stands for about 521 bars, which is the case the block summaries
    // are kept for.
    static Fixture f(1000000);
    QImage image(1920, 400, QImage::Format_RGB32);
    for (auto _ : State) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        PaintCompositeTimeLine(canvas, TRect{0, 0, 1920, 400}, f.View, true);
    }
}
BENCHMARK(BM_PaintCompositeTimeLine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
