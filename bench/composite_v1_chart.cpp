// The first version's Composite Box sum chart against the 16 ms of a frame: 1920 x 400 over 10^6 grid
// bars with the LBC tints, the index, the sum, the current term and the buy/sell marks on S; the
// curves' block summaries kept between paints as the window keeps them.
#include "app/lbc/predictor_profile.hpp"
#include "composite_history.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/ui/version1/sum_chart1.hpp"
#include "models/composite/version1/composite_box1.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

struct Fixture
{
    std::unique_ptr<TFindDynamic> Series;
    std::unique_ptr<TPredictorProfile> Profile;
    composite1::TCompositeBox1 B;
    std::unique_ptr<composite::TCompTerm> Term;
    TCurveBlocks SumBlocks, IndexBlocks, TermBlocks;
    composite::SumChartView Blocks;
    explicit Fixture(int N)
    {
        Series = bench::CompositeHistory(N, 0.9);
        Series->TableComputed = true;
        Profile = std::make_unique<TPredictorProfile>(Series.get());
        Profile->SetLBC(Series->TOfIndex(N * 9 / 10));
        B.Box.FindDynamic = Series.get();
        B.Box.Profile = Profile.get();
        B.Box.EnsureSizes();
        Term = std::make_unique<composite::TCompTerm>(N);
        B.Signals = TDArray(1, N);
        B.Signals.Fill(0);
        for (int i = 1; i <= N; ++i) {
            B.Box.CompositeCurve.SetValue(i, std::sin(i * 0.004) + 0.1 * std::sin(i * 0.3));
            B.Box.TargetCurve.SetValue(i, std::cos(i * 0.004));
            Term->Curve.SetValue(i, std::sin(i * 0.002));
            if (i % 500 == 0) B.Signals.SetValue(i, (i / 500) % 2 ? -1 : 1);
        }
        B.SelFirst = N * 9 / 10;
        B.SelLast = N;
        SumBlocks.Build(B.Box.CompositeCurve);
        IndexBlocks.Build(B.Box.TargetCurve);
        TermBlocks.Build(Term->Curve);
        Blocks.CompositeBlocks = &SumBlocks;
        Blocks.TargetBlocks = &IndexBlocks;
        Blocks.TermBlocks = &TermBlocks;
    }
};

void DrawSumChart1(benchmark::State& State)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_composite_v1_chart");
    static Fixture f(1'000'000);
    QImage image(1920, 400, QImage::Format_RGB32);
    for (auto _ : State) {
        platform::Canvas canvas(&image);
        composite1::DrawSumChart(f.B, true, f.Term.get(), canvas, TRect{0, 0, 1920, 400}, true, &f.Blocks);
    }
}
BENCHMARK(DrawSumChart1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
