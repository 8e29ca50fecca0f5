// Planetary price lines over a million daily bars: a Sun-Moon midpoint line computed (held to 0.3 s)
// and the 101-copy family of a swinging body drawn over a view of all the bars into a 1920 x 1080 image (held
// to the 16 ms frame). The angles come from a planetary-time source of smooth analytic motions, as cheap per
// query as the metrics file's interpolation.
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "models/similarity/planetlines/pl_lines.hpp"
#include "offscreen_application.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

using namespace qv;

constexpr int Bars = 1'000'000;
const double T0 = JulianCenturies1900(1900, 1, 1, 0);

class SmoothAngles : public PlanetaryTimeSource
{
public:
    double PairAngle(int Body1, int, double, double, double T, int) const override
    {
        const double d = (T - T0) / OneDayJC;
        // Mercury here swings 30 degrees about its place and never goes round.
        if (Body1 == 2) return 30 * std::sin(d * 0.05);
        return Body1 == 1 ? 13.176 * d + 6.3 * std::sin(d * 0.2280) : 0.9856 * d + 1.9 * std::sin(d * 0.0172);
    }
};

TTime_Set& History()
{
    static std::unique_ptr<TTime_Set> h = [] {
        auto s = std::make_unique<TTime_Set>(Bars + 10, OneDayJC);
        s->OwnTimeZone.Periods.clear();
        for (int i = 0; i < Bars; ++i) {
            auto* b = s->NewBar();
            b->Time = T0 + i * OneDayJC;
            b->Values.fill(EmptyValue);
            for (int k = 0; k < 4; ++k)
                b->Values[static_cast<std::size_t>(k)] = 100;
        }
        s->Loaded = 1;
        s->CalcTimeBounds();
        s->BuildTimeList(s->Bar(s->Count())->Time);
        return s;
    }();
    return *h;
}

TPlLineDef MidpointDef()
{
    TPlLineDef d;
    d.Body1 = 0;
    d.Body2 = 1;
    d.Midpoint = true;
    d.Harmonic = 1;
    return d;
}

void BM_MidpointLineCompute(benchmark::State& state)
{
    static SmoothAngles angles;
    SetPlanetaryTimeSource(&angles);
    TTime_Set& h = History();
    for (auto _ : state) {
        TPlLine line(&h, T0, MidpointDef());
        benchmark::DoNotOptimize(line.Values.Count());
    }
    state.SetItemsProcessed(state.iterations() * Bars);
}
BENCHMARK(BM_MidpointLineCompute)->Unit(benchmark::kMillisecond);

void BM_HundredOneCopiesDrawn(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_planetary_price_lines");
    static SmoothAngles angles;
    SetPlanetaryTimeSource(&angles);
    TTime_Set& h = History();
    TPlLineDef d;
    d.Body1 = d.Body2 = 2;
    TPlLine line(&h, T0, d);
    // The price range holds 99 cycles of 360 at every sample: 101 copies (the two margins included).
    double lo = 1e300, hi = -1e300;
    for (int s = 0; s <= 5; ++s) {
        const double v =
            line.Values.GetItem(1 + static_cast<int>(static_cast<long long>(s) * (Bars - 1) / 5));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const double span = 98 * 360.0 - (hi - lo);
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::Canvas canvas(&image);
    std::string status;
    for (auto _ : state) {
        line.Draw(canvas, {0, 0, 1919, 1079}, lo - span / 2, hi + span / 2, 0, 0, 1, Bars, true, false, false,
                  status);
    }
    if (status != "OK") state.SkipWithError(status.c_str());
    state.SetItemsProcessed(state.iterations() * Bars);
    // The picture's pixels drawn and a 32-bit hash of them, to compare drawings.
    long ink = 0;
    std::uint32_t hash = 2166136261U;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != qRgb(255, 255, 255)) ++ink;
            hash = (hash ^ p) * 16777619U;
        }
    state.counters["ink"] = static_cast<double>(ink);
    state.counters["hash"] = static_cast<double>(hash);
}
BENCHMARK(BM_HundredOneCopiesDrawn)->Unit(benchmark::kMillisecond);

} // namespace
