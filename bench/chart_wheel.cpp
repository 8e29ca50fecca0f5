// The chart wheel at 600 x 600 with 25 bodies and 60 aspect lines, both entries, glyph layouts 0 (three
// lanes) and 1 (spread along the circle, positions written radially), against the 16 ms of a frame; and
// the wheel's label spreading (25,000 iterations) against 3 ms.
#include "chart/wheel/chart_wheel.hpp"

#include "app/startup/work_areas.hpp"
#include "astro/aspects/aspect_list.hpp"
#include "chart/labels/label_spreading.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Input that both benchmarks share. It is built once and only read afterwards, so the wheel and
// the label spreading work on the same bodies and cusps.
struct Scene
{
    qv::WheelDoubles40 First, Second;
    qv::WheelWords40 Flags{}, Glyphs{};
    std::array<double, 15> Speeds{};
    qv::AspectList Aspects;
};

const Scene& TheScene()
{
    // Built at the first call and kept for the whole run. The seed is fixed, so the scene repeats
    // from run to run with the same library. The draws come from one generator in sequence, so
    // adding or reordering one changes every later angle and aspect.
    static const Scene scene = [] {
        Scene s;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> angle(0, 360);
        // Slots that get no body or cusp below (13 to 17 and 30 to 39) keep the empty value, and
        // their flag stays 0.
        s.First.fill(qv::EmptyValue);
        s.Second.fill(qv::EmptyValue);
        // 13 bodies (some crowded) and the 12 cusps.
        for (int i = 0; i < 13; ++i) {
            // The first five bodies stand at 100, 101.5, 103, 104.5 and 106 degrees, close enough
            // to crowd their labels; the other eight fall at random.
            s.First[static_cast<std::size_t>(i)] = i < 5 ? 100 + i * 1.5 : angle(random);
            s.Second[static_cast<std::size_t>(i)] = angle(random);
            s.Flags[static_cast<std::size_t>(i)] = 1;
        }
        for (int h = 0; h < 12; ++h) {
            // Cusps take slots 18 to 29, at 7, 37, and so on up to 337 degrees, alike in both
            // wheels.
            s.First[static_cast<std::size_t>(18 + h)] = s.Second[static_cast<std::size_t>(18 + h)] =
                7 + h * 30.0;
            s.Flags[static_cast<std::size_t>(18 + h)] = 1;
        }
        for (int i = 0; i < 40; ++i)
            s.Glyphs[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        s.Speeds.fill(1);
        // One body gets a negative speed, so the scene also holds a retrograde one.
        s.Speeds[2] = -0.3;
        // Both ends are drawn from slots 0 to 12, which are all filled, so no aspect refers to an
        // empty slot. The two draws are independent and may name the same body.
        std::uniform_int_distribution<int> body(0, 12), aspect(1, 12);
        for (int k = 0; k < 60; ++k) {
            qv::AspectListItem* item = s.Aspects.Add();
            item->Kind = 10; // kind 10: drawn by both entries
            item->FirstBody = static_cast<std::uint8_t>(body(random));
            item->SecondBody = static_cast<std::uint8_t>(body(random));
            item->Aspect = static_cast<std::uint8_t>(aspect(random));
        }
        return s;
    }();
    return scene;
}

// range(0): 0 DrawChartWheel (chart record 1), 1 DrawPositionWheel with a second wheel; range(1): the
// glyph layout.
void BM_ChartWheel(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_chart_wheel");
    qv::ResetGlyphRecords();
    const Scene& s = TheScene();
    const int layout = static_cast<int>(state.range(1));
    // The styles are program-wide and keep the last layout, so each run sets both before it draws.
    qv::ZodiacStyle1().Radial_Font_Presentation = layout;
    qv::ZodiacStyle2().Radial_Font_Presentation = layout;
    qv::TChartRecord& chart = qv::ChartRecords[0];
    chart.Lon = s.First;
    chart.BodyOn = s.Flags;
    chart.Speed = s.Speeds;
    // The program's first aspect list, which DrawChartWheel draws.
    if (!qv::WorkAreas()) qv::AllocateWorkAreas();
    qv::WorkAreas()->AspectTables[0] = s.Aspects;
    qv::TWheelDrawRecord record;
    qv::InitWheelDrawRecord(record);
    QImage image(600, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        // The canvas lives for one iteration, so it is gone before the next fill touches the
        // image.
        platform::Canvas canvas(&image);
        if (state.range(0) == 0)
            qv::DrawChartWheel(record, 1, canvas, qv::TRect{0, 0, 600, 600}, s.Glyphs, true,
                               platform::clWhite, 6, false, true);
        else
            qv::DrawPositionWheel(record, canvas, qv::TRect{0, 0, 600, 600}, s.First, s.Flags, true, s.Second,
                                  s.Flags, &s.Aspects, s.Glyphs, true, platform::clWhite, 6, false, true,
                                  s.Speeds);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ChartWheel)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SpreadWheelLabels(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::array<double, 40> angles{}, offsets{};
    std::array<std::uint16_t, 40> present{};
    for (std::size_t i = 0; i < 40; ++i) {
        // Empty slots enter as angle 0 with a present flag of 0, which tells them from a body that
        // really stands at 0 degrees.
        angles[i] = qv::IsEmptyValue(s.First[i]) ? 0 : s.First[i];
        present[i] = s.Flags[i];
    }
    // Marks the twelve cusp slots, leaving the 13 bodies unmarked.
    std::bitset<256> fixed;
    for (int slot = 18; slot <= 29; ++slot)
        fixed.set(static_cast<std::size_t>(slot));
    for (auto _ : state) {
        qv::SpreadWheelLabels(angles, present, fixed, offsets, 6);
        benchmark::DoNotOptimize(offsets);
    }
}
BENCHMARK(BM_SpreadWheelLabels)->Unit(benchmark::kMillisecond);

} // namespace
