// The first composite version's two window painters against the 16 ms of a frame over 10^6 daily bars:
// the term diagram (the Moon "Geo" "1H", split 3, the active and predictable bands) at 700 x 500 and the
// composite diagram (the term curve, the target, the buy/sell arrows, the time scale) at 1920 x 300.
#include "app/lbc/predictor_profile.hpp"
#include "composite_history.hpp"
#include "core/binary/real48.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/version1/painting/composite_diagram1.hpp"
#include "models/composite/version1/painting/term_diagram.hpp"
#include "models/composite/version1/term_calculation.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

// The products N * 9 and N * 19 below are computed in int, so N must stay under about 113 million.
constexpr int N = 1'000'000;

// Holds one calculated term with everything the two painters read. The profile and the states made
// later point into it, so it has to outlive them.
struct Fixture
{
    std::unique_ptr<TFindDynamic> Series;
    std::unique_ptr<TPredictorProfile> Profile;
    composite1::TermSettings S;
    composite1::TermCalculation Calc{N};
    TCurveBlocks TermBlocks, TargetBlocks;
    Fixture()
    {
        Series = bench::CompositeHistory(N, 0.9);
        for (int i = 1; i <= N; ++i) {
            TBarAstroRecord& r = Series->Bar(i);
            r.T = Series->TOfIndex(i);
            // Slot 0 advances 0.9856 degrees per bar and slot 1 13.1764; at bar 28 slot 1 has
            // reached 368.9392, stored as 8.9392.
            r.Lon[0] = DoubleToReal48(std::fmod(0.9856 * i, 360));
            r.Lon[1] = DoubleToReal48(std::fmod(13.1764 * i, 360));
        }
        Series->TableComputed = true;
        Profile = std::make_unique<TPredictorProfile>(Series.get());
        // Both bodies are slot 1, the faster of the two filled above.
        S.BodyA = S.BodyB = 1;
        S.Index.Kind = 0;
        S.Index.ValueKind = 3;
        S.Split = 3;
        S.LBCIndex = N * 9 / 10;
        S.LBC = Series->TOfIndex(S.LBCIndex);
        S.TestBorderIndex = N * 19 / 20;
        S.ZoneKind = 1;
        Profile->SetLBC(S.LBC);
        // The order matters: the calculation reads the finished settings and longitudes, and the
        // block summaries are built from the curves it leaves. After another calculation they
        // would have to be built again.
        Calc.CalcTerm(Series.get(), S);
        Calc.Evaluate(Series.get(), S);
        TermBlocks.Build(Calc.TermCurve);
        TargetBlocks.Build(Calc.IndexSeries);
    }
};

Fixture& World()
{
    // The application must exist before anything is painted, so it is ensured ahead of the
    // fixture.
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_composite_v1_window");
    static Fixture f;
    return f;
}

void TermDiagram(benchmark::State& State)
{
    Fixture& f = World();
    composite1::TermDiagramState st;
    st.Calc = &f.Calc;
    st.Settings = &f.S;
    st.Series = f.Series.get();
    st.Points = st.AZ = true;
    // The image is made once outside the loop; creating and closing the canvas is part of each
    // measured paint.
    QImage image(700, 500, QImage::Format_RGB32);
    for (auto _ : State) {
        platform::Canvas canvas(&image);
        benchmark::DoNotOptimize(
            composite1::PaintTermDiagram(st, canvas, TRect{0, 0, 700, 500}, true, true, false));
    }
    // A 0 here warns that the time belongs to a term that was not valid.
    State.counters["Valid"] = f.Calc.TermValid ? 1 : 0;
}
BENCHMARK(TermDiagram)->Unit(benchmark::kMillisecond)->UseRealTime();

void CompositeDiagram(benchmark::State& State)
{
    Fixture& f = World();
    composite1::CompositeDiagramState st;
    st.Calc = &f.Calc;
    st.Series = f.Series.get();
    st.Profile = f.Profile.get();
    // The view spans the whole history, given both as bar numbers and as times, and the two must
    // describe the same range.
    st.ViewFirstBar = 1;
    st.ViewLastBar = N;
    st.ViewFirstT = f.Series->TMin;
    st.ViewLastT = f.Series->TMax;
    // The signals start at bar 900,000, so they cover the last tenth of the view.
    st.SignalFirst = f.S.LBCIndex;
    st.SignalLast = N;
    st.TermBlocks = &f.TermBlocks;
    st.TargetBlocks = &f.TargetBlocks;
    // Argument 0 draws the target without arrows, 1 the target with arrows, and 2 neither of them.
    st.ShowBuySell = State.range(0) == 1;
    st.DrawTarget = State.range(0) != 2;
    QImage image(1920, 300, QImage::Format_RGB32);
    int arrows = 0;
    for (auto _ : State) {
        platform::Canvas canvas(&image);
        arrows = composite1::PaintCompositeDiagram1(st, canvas, TRect{0, 0, 1920, 300}).Signals;
    }
    // The count comes from the last paint.
    State.counters["Arrows"] = arrows;
}
BENCHMARK(CompositeDiagram)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
