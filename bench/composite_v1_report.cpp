// The first version's report run of 200 terms (10 bodies, "Geo Longitude", two harmonics, both angle
// kinds, "All Terms") on 10^4 daily bars, each term computed and evaluated as the window does: with
// "Create" (a 499 x 349 JPEG picture of the term diagram per kept term), with "Do not Create", and the
// picture writes alone. Terms per second are reported; "Create" should cost at most 1.5 x the other
// two together.
#include "composite_history.hpp"
#include "core/binary/real48.hpp"
#include "core/pictures/picture_files.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/version1/painting/term_diagram.hpp"
#include "models/composite/version1/report/report1.hpp"
#include "models/composite/version1/term_calculation.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using namespace qv;

constexpr int N = 10'000, Bodies = 10;

// The series, settings, calculation and folder that the report host and the picture painter share.
// S and Calc keep what the last term left in them, also from one benchmark to the next.
struct World
{
    std::unique_ptr<TFindDynamic> Series;
    composite1::TermSettings S;
    composite1::TermCalculation Calc{N};
    std::filesystem::path Folder;
    World()
    {
        Series = bench::CompositeHistory(N, 0.9);
        for (int i = 1; i <= N; ++i) {
            TBarAstroRecord& r = Series->Bar(i);
            r.T = Series->TOfIndex(i);
            // Each body moves at its own constant speed, 0.9856 + 0.37 b² degrees per bar: body 0
            // at 0.9856, body 3 at 4.3156. The fmod keeps the longitude below 360.
            for (int b = 0; b < Bodies; ++b)
                r.Lon[static_cast<std::size_t>(b)] =
                    DoubleToReal48(std::fmod((0.9856 + 0.37 * b * b) * i, 360));
        }
        Series->TableComputed = true;
        S.Index.Kind = 0;
        S.Index.ValueKind = 3;
        // With N = 10,000 this is bar 9,000, and the test border below is bar 9,500.
        S.LBCIndex = N * 9 / 10;
        S.LBC = Series->TOfIndex(S.LBCIndex);
        S.TestBorderIndex = N * 19 / 20;
        Folder = std::filesystem::temp_directory_path() / "bench_composite_v1_report";
        // An existing folder is no error here, so a later run writes into the same one.
        std::filesystem::create_directories(Folder);
    }
    // Paints whatever term Calc and S hold at the moment, so the term must be calculated before
    // the call.
    void PaintPicture(const std::string& File)
    {
        QImage image(499, 349, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the background is filled before anything is drawn.
        image.fill(Qt::white);
        {
            // The inner block destroys the canvas before the image is saved, so no painter is
            // still open on it.
            platform::Canvas canvas(&image);
            composite1::TermDiagramState st;
            st.Calc = &Calc;
            st.Settings = &S;
            st.Series = Series.get();
            composite1::PaintTermDiagram(st, canvas, TRect{0, 3, 499, 349}, false, false, false);
        }
        SaveBitmapAsJpeg(image, File, 90);
    }
};

World& TheWorld()
{
    // The application object comes before the world and any painting; the static world is then
    // built once, outside the timed loops.
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_composite_v1_report");
    static World w;
    return w;
}

// Answers RunReport1's callbacks from the shared world: it turns a combination into settings,
// calculates the term and hands the result back. It only borrows the world.
class Host : public composite::ReportHost
{
public:
    explicit Host(World& W) : w_(W) {}
    int BodyItemCount() override { return Bodies; }
    // Items and body slots have the same numbers here, 0 to 9.
    int BodySlotOfItem(int Item) override { return Item; }
    bool Step(int) override { return false; }
    composite::ReportTermState Recalculate(const composite::ReportCombination& C) override
    {
        w_.S.BodyA = C.I;
        w_.S.BodyB = C.J;
        w_.S.HarmonicItem = C.HarmonicItem;
        // Mode 2 selects the midpoint; any other mode switches it off again, which matters because
        // S is reused for the next combination.
        w_.S.Midpoint = C.Mode == 2;
        // The settings above must be complete before this call. Evaluate works on the term just
        // calculated, and the validity and correlation are read after both.
        w_.Calc.CalcTerm(w_.Series.get(), w_.S);
        w_.Calc.Evaluate(w_.Series.get(), w_.S);
        composite::ReportTermState t;
        t.Valid = w_.Calc.TermValid;
        t.Body1 = C.I;
        t.Body2 = C.J;
        t.Cycles = EmptyValue;
        t.Correlation = w_.Calc.Correlation;
        return t;
    }
    // No term is passed, so the picture shows the one from the latest Recalculate.
    void SavePicture(const std::string& File) override { w_.PaintPicture(File); }
    void Keep(const composite::ReportCombination&) override { ++Kept; }
    int Kept = 0;

private:
    World& w_;
};

composite::ReportOptions Options(int Action)
{
    composite::ReportOptions o;
    o.Action = Action;
    o.Filter = 0;
    o.Phase = false;
    o.MiddlePoints = true;
    o.MinCycles = 0;
    // Of the 74 harmonic flags only the first two are set, which gives the two harmonics of the
    // run.
    o.Harmonics = std::vector<bool>(74, false);
    o.Harmonics[0] = o.Harmonics[1] = true;
    return o;
}

// Both report benchmarks come through here and differ only in Action, so their times can be
// compared directly.
void Run(benchmark::State& State, int Action)
{
    World& w = TheWorld();
    TByteSet set;
    for (int b = 0; b < Bodies; ++b)
        set.set(static_cast<std::size_t>(b));
    int steps = 0, kept = 0;
    for (auto _ : State) {
        // A new host and page info for each iteration keep one report's results out of the next.
        Host host(w);
        composite::ReportPageInfo info;
        const composite::ReportRunResult r =
            composite1::RunReport1(Options(Action), set, "temp", w.Folder.string() + "/", info, host);
        steps = r.Steps;
        kept = r.DiagramCount;
    }
    State.counters["Terms"] = steps;
    State.counters["Kept"] = kept;
    // The counter multiplies the steps of one iteration by the iterations and divides by the
    // elapsed time: 200 steps in each of 2 iterations over 4 s give 100 per second.
    State.counters["TermsPerSecond"] =
        benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate);
}

void ReportCreate(benchmark::State& State)
{
    Run(State, 1);
}
BENCHMARK(ReportCreate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void ReportDoNotCreate(benchmark::State& State)
{
    Run(State, 0);
}
BENCHMARK(ReportDoNotCreate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The 200 picture writes alone, of the last term computed.
void PictureWritesAlone(benchmark::State& State)
{
    World& w = TheWorld();
    // Only the bodies are set; the harmonic and the midpoint flag stay as an earlier benchmark
    // left them, or at their defaults if this one runs alone.
    w.S.BodyA = 0;
    w.S.BodyB = 1;
    w.Calc.CalcTerm(w.Series.get(), w.S);
    for (auto _ : State)
        for (int k = 0; k < 200; ++k)
            w.PaintPicture((w.Folder / ("alone_" + std::to_string(k) + ".jpg")).string());
}
BENCHMARK(PictureWritesAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
