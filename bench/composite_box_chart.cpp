// The Composite Box's sum chart against the 16 ms of a frame: 1920 x 400 over 10^6 grid bars with a
// price history on every bar, the LBC tints, the analysed index, the composite, the current term
// and the buy/sell marks; the curves' block summaries kept between paints as the window keeps them.
#include "app/lbc/predictor_profile.hpp"
#include "composite_history.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/box/composite_box.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;
using namespace qv::composite;

// A finished box is put together by hand, its curves filled with sine waves instead of being
// calculated, so the timed loops hold only the work of a frame. Each benchmark keeps its own
// fixture of a million bars and paints it into an offscreen image through a new canvas per frame.
// The second benchmark switches parts off in a copy of the view.
constexpr double T0 = 0.9; // 1990

// View and Box hold plain pointers to objects owned by this same struct, so a fixture has to stay
// where it was built; a moved one would still point at the old block summaries.
struct Fixture
{
    std::unique_ptr<TFindDynamic> Series;
    std::unique_ptr<TPredictorProfile> Profile;
    TCompositeBox Box;
    std::unique_ptr<TCompTerm> Term;
    TCurveBlocks CompositeBlocks, TargetBlocks, TermBlocks;
    SumChartView View;

    explicit Fixture(int N)
    {
        Series = bench::CompositeHistory(N, T0);
        Series->TableComputed = true;
        Profile = std::make_unique<TPredictorProfile>(Series.get());
        Profile->SetLBC(Series->TOfIndex(N * 9 / 10));
        Box.FindDynamic = Series.get();
        Box.Profile = Profile.get();
        Box.EnsureSizes();
        Term = std::make_unique<TCompTerm>(N);
        Box.TradeSignals = TDArray(1, N);
        Box.TradeSignals.Fill(0);
        for (int i = 1; i <= N; ++i) {
            Box.CompositeCurve.SetValue(i, std::sin(i * 0.004) + 0.1 * std::sin(i * 0.3));
            Box.TargetCurve.SetValue(i, std::cos(i * 0.004));
            Term->Curve.SetValue(i, std::sin(i * 0.002));
            // A mark every 500 bars with alternating sign: bar 500 gives -1, bar 1000 gives 1.
            // That makes 2,000 marks over a million bars, 201 of them from TradeFirstBar on.
            if (i % 500 == 0) Box.TradeSignals.SetValue(i, (i / 500) % 2 ? -1 : 1);
        }
        Box.HasTradeSignals = true;
        Box.TradeFirstBar = N * 9 / 10;
        Box.TradeLastBar = N;
        ShowWholeRange(Box);
        // The summaries are built from the filled curves, so this has to follow the loop above; a
        // curve changed later needs its Build again.
        CompositeBlocks.Build(Box.CompositeCurve);
        TargetBlocks.Build(Box.TargetCurve);
        TermBlocks.Build(Term->Curve);
        View.BuySell = true;
        View.Term = Term.get();
        View.CompositeBlocks = &CompositeBlocks;
        View.TargetBlocks = &TargetBlocks;
        View.TermBlocks = &TermBlocks;
    }
};

void BM_PaintSumChart(benchmark::State& State)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_composite_box_chart");
    // Static, because the library may call the function several times and the million bars should
    // be built just once, outside the timed loop.
    static Fixture f(1000000);
    QImage image(1920, 400, QImage::Format_RGB32);
    for (auto _ : State) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        PaintSumChart(f.Box, f.View, canvas, TRect{0, 0, 1920, 400}, true);
    }
}
BENCHMARK(BM_PaintSumChart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// The parts of a frame: 0 without the term, 1 without the marks, 2 without both.
void BM_PaintSumChartWithout(benchmark::State& State)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_composite_box_chart");
    static Fixture f(1000000);
    // Changing a copy keeps the static fixture's view complete for the runs with the other
    // arguments; the copied pointers still reach the fixture's own curves and summaries.
    SumChartView view = f.View;
    if (State.range(0) != 1) view.Term = nullptr;
    if (State.range(0) != 0) view.BuySell = false;
    QImage image(1920, 400, QImage::Format_RGB32);
    for (auto _ : State) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        PaintSumChart(f.Box, view, canvas, TRect{0, 0, 1920, 400}, true);
    }
}
BENCHMARK(BM_PaintSumChartWithout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
