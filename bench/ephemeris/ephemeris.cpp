// The ephemeris over 150,000 rows at "1 min" and at "1 d" (argument 12 and 4, the step items), the
// default sets, "Geo", on the program's own theories for a natal chart of 1984 in New York:
//   - ChartKindAlone: the chart kind's positions at the same moments, one part, nothing else;
//   - Series: the whole calculation in one part (its ratio to ChartKindAlone is the calculation's
//     own cost) and SeriesParts in the default parts;
//   - TableFill: laying the grid out and estimating the column widths over 501 sampled rows;
//   - AspectSearch: both kinds of contacts in the 360 module;
//   - VerticalDiagram and HorizontalDiagram: each diagram painted into the same 1000 x 700 picture at
//     1,500 and at 150,000 rows of "1 d" (the horizontal one with the natal/transit contacts of the
//     360 module over the whole window);
//   - VerticalDiagramKept and HorizontalDiagramKept: the same paints drawing the curves kept from a
//     first paint outside the timing (a repaint as the window does it); the paint above, which works
//     the curves out of the rows, is the first paint after a change;
//   - DiagramRowsAlone: only reading the value rows of the bodies as a diagram does (the least a
//     paint of the rows can cost).
#include "../offscreen_application.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_values.hpp"
#include "models/ephemeris/ephem/ephemeris_aspects.hpp"
#include "models/ephemeris/ephem/ephemeris_horizontal.hpp"
#include "models/ephemeris/ephem/ephemeris_series.hpp"
#include "models/ephemeris/ephem/ephemeris_table.hpp"
#include "models/ephemeris/ephem/ephemeris_vertical.hpp"
#include "platform/canvas/canvas.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

constexpr int Rows = 150000;

qv::TChartRecord Natal()
{
    qv::ChartOptions.Use_Swiss_Ephem_Status = 0;
    qv::ChartOptions.Swiss_Ephem_Loaded = false;
    qv::TChartRecord c;
    c.Year = 1984, c.Month = 7, c.Day = 3, c.Time = 12.0, c.Zone = -5;
    c.Latitude = 40.4246, c.Longitude = -74.0022;
    c.BodyOn.fill(1);
    qv::ChartCompute(c, 0, qv::ProgramChartComputeOptions());
    return c;
}

qv::TScan Transits()
{
    qv::TScan scan(1);
    const qv::TSpecIniFile ini(platform::IniFile::InMemory{},
                               "[K]\nName=T\nKind=0\nTimeConv=SIMPLE_RATIO\nAdditionalR=1\nAdditionalI=0\n"
                               "TransitCoordFrom=0\nCuspFromObj=-1\n");
    scan.LoadFromIni(ini, "K");
    return scan;
}

qv::TEphemerisSettings Settings(int StepIndex)
{
    qv::TEphemerisSettings s;
    s.Lines = Rows;
    s.StepIndex = StepIndex;
    s.Origin = qv::ChartPlaceRecord(Natal());
    s.Origin.year = 2000, s.Origin.month = 1, s.Origin.day = 1;
    return s;
}

void ChartKindAlone(benchmark::State& state)
{
    const qv::TChartRecord natal =
        qv::EphemerisNatalChart(Natal(), qv::TEphemerisSettings().Natal, qv::ProgramChartComputeOptions());
    const qv::TEphemerisSettings s = Settings(static_cast<int>(state.range(0)));
    const qv::TEphemerisSpan span = qv::EphemerisSpanOf(s);
    qv::TScan scan = Transits();
    qv::ChartFlagWords mask{};
    for (int b = 0; b < 40; ++b)
        if (s.Transit.test(static_cast<std::size_t>(b))) mask[static_cast<std::size_t>(b)] = 1;
    scan.SetMask(mask);
    for (auto _ : state) {
        double sink = 0;
        for (int i = 1; i <= Rows + 1; ++i) {
            scan.ComputePositions(natal, s.Origin, span.T1 + (i - 1) * span.Step, 0);
            sink += scan.Positions.Lon[0];
        }
        benchmark::DoNotOptimize(sink);
    }
}

void RunSeries(benchmark::State& state, int Parts)
{
    const qv::TChartRecord natal = Natal();
    const qv::TEphemerisSettings s = Settings(static_cast<int>(state.range(0)));
    qv::TScan scan = Transits();
    for (auto _ : state) {
        qv::TEphemerisSeries series;
        benchmark::DoNotOptimize(
            qv::ComputeEphemerisSeries(s, natal, scan, qv::ProgramChartComputeOptions(), series, {}, Parts));
    }
}

void Series(benchmark::State& state)
{
    RunSeries(state, 1);
}

void SeriesParts(benchmark::State& state)
{
    RunSeries(state, 0);
}

qv::TEphemerisSeries& Computed(int StepIndex)
{
    static qv::TEphemerisSeries series[13];
    qv::TEphemerisSeries& s = series[StepIndex];
    if (s.Empty()) {
        qv::TScan scan = Transits();
        qv::ComputeEphemerisSeries(Settings(StepIndex), Natal(), scan, qv::ProgramChartComputeOptions(), s);
    }
    return s;
}

void TableFill(benchmark::State& state)
{
    const qv::TEphemerisSeries& series = Computed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qv::TEphemerisTable table;
        table.Layout(&series, 1, true, true);
        benchmark::DoNotOptimize(
            table.EstimateColumnWidths([](const std::string& t) { return static_cast<int>(t.size()) * 7; }));
    }
}

void AspectSearch(benchmark::State& state)
{
    qv::TEphemerisSeries& series = Computed(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::SearchEphemerisAspects(series, qv::TEphemerisSearch()));
}

// A series of "1 d" over Lines rows, with its natal/transit contacts in the 360 module.
struct Diagram
{
    qv::TEphemerisSeries Series;
    std::vector<qv::TEphemAspInfo> Contacts;
};

Diagram& DiagramOf(int Lines)
{
    static std::map<int, Diagram> made;
    Diagram& d = made[Lines];
    if (d.Series.Empty()) {
        qv::TEphemerisSettings s = Settings(4);
        s.Lines = Lines;
        qv::TScan scan = Transits();
        qv::ComputeEphemerisSeries(s, Natal(), scan, qv::ProgramChartComputeOptions(), d.Series);
        qv::TEphemerisSearch search;
        search.TransitTransit = false;
        d.Contacts = qv::SearchEphemerisAspects(d.Series, search);
    }
    return d;
}

void VerticalDiagram(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_ephemeris");
    const Diagram& d = DiagramOf(static_cast<int>(state.range(0)));
    QImage image(1000, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        platform::Canvas canvas(&image);
        benchmark::DoNotOptimize(qv::PaintVerticalDiagram(canvas, qv::TRect{0, 0, 1000, 700}, d.Series,
                                                          qv::TVerticalDiagramOptions(), d.Series.T1, nullptr,
                                                          "01.01.2000"));
    }
}

void HorizontalDiagram(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_ephemeris");
    Diagram& d = DiagramOf(static_cast<int>(state.range(0)));
    QImage image(1000, 700, QImage::Format_RGB32);
    qv::THorizontalDiagramView view;
    view.From = 1, view.To = d.Series.N;
    view.Screen = true;
    state.counters["contacts"] = static_cast<double>(d.Contacts.size());
    for (auto _ : state) {
        platform::Canvas canvas(&image);
        benchmark::DoNotOptimize(
            qv::PaintHorizontalDiagram(canvas, qv::TRect{0, 0, 1000, 700}, d.Series, view, d.Contacts));
    }
}

void VerticalDiagramKept(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_ephemeris");
    const Diagram& d = DiagramOf(static_cast<int>(state.range(0)));
    QImage image(1000, 700, QImage::Format_RGB32);
    qv::TVerticalDiagramCurves kept;
    const auto paint = [&] {
        platform::Canvas canvas(&image);
        return qv::PaintVerticalDiagram(canvas, qv::TRect{0, 0, 1000, 700}, d.Series,
                                        qv::TVerticalDiagramOptions(), d.Series.T1, nullptr, "01.01.2000",
                                        &kept);
    };
    paint();
    state.counters["strokes"] = static_cast<double>(kept.Strokes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(paint());
}

void HorizontalDiagramKept(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_ephemeris");
    Diagram& d = DiagramOf(static_cast<int>(state.range(0)));
    QImage image(1000, 700, QImage::Format_RGB32);
    qv::THorizontalDiagramView view;
    view.From = 1, view.To = d.Series.N;
    view.Screen = true;
    qv::THorizontalDiagramCurves kept;
    const auto paint = [&] {
        platform::Canvas canvas(&image);
        return qv::PaintHorizontalDiagram(canvas, qv::TRect{0, 0, 1000, 700}, d.Series, view, d.Contacts,
                                          &kept);
    };
    state.counters["markers"] = paint().Markers;
    state.counters["contacts"] = static_cast<double>(d.Contacts.size());
    state.counters["strokes"] = static_cast<double>(kept.Strokes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(paint());
}

void DiagramRowsAlone(benchmark::State& state)
{
    const Diagram& d = DiagramOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double lo = 1e300, hi = -1e300;
        for (int i = 1; i <= d.Series.N; ++i)
            for (int b = 0; b < qv::EphemerisSlotCount; ++b) {
                if (!d.Series.Transit.test(static_cast<std::size_t>(b))) continue;
                const double v = d.Series.Value(i, b);
                lo = v < lo ? v : lo;
                hi = v > hi ? v : hi;
            }
        benchmark::DoNotOptimize(lo + hi);
    }
}

} // namespace

BENCHMARK(ChartKindAlone)->Arg(12)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Series)->Arg(12)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SeriesParts)->Arg(12)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TableFill)->Arg(12)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(AspectSearch)->Arg(12)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VerticalDiagram)->Arg(1500)->Arg(150000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HorizontalDiagram)->Arg(1500)->Arg(150000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VerticalDiagramKept)->Arg(1500)->Arg(150000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HorizontalDiagramKept)->Arg(1500)->Arg(150000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DiagramRowsAlone)->Arg(1500)->Arg(150000)->Unit(benchmark::kMillisecond)->UseRealTime();
