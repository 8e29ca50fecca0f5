// A Zodur Uvazida term's picture over 1,000,000 bars: its contributions computed at every paint
// against once per model change (the window keeps them until the model changes).
#include "events/zodur/zodur_terms.hpp"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int BarCount = 1'000'000;

// An aspect term whose stored value sweeps through the exact aspect every 500 bars.
const qv::TSuperBradleyTerm& Term()
{
    static const qv::TSuperBradleyTerm term = [] {
        qv::TSuperBradleyTerm t;
        t.Kind = 1;
        t.Scale = 10;
        t.Orb = 3;
        t.Bytes.resize(BarCount + 1);
        for (int i = 1; i <= BarCount; ++i)
            t.Bytes[static_cast<std::size_t>(i)] =
                static_cast<std::int8_t>(125 - std::abs(i % 500 - 250) / 2);
        return t;
    }();
    return term;
}

const qv::SuperBradleyBars Bars{BarCount, 0, 27.0};

void PaintInto(const std::vector<float>& contributions, QImage& image)
{
    image.fill(Qt::white);
    platform::Canvas canvas(&image);
    qv::PaintSuperBradleyTerm(Term(), contributions, canvas, {0, 0, image.width(), image.height()});
}

void BM_ContributionsAtEveryPaint(benchmark::State& state)
{
    QImage image(800, 200, QImage::Format_RGB32);
    for (auto _ : state) {
        const std::vector<float> contributions = qv::SuperBradleyContributions(Term(), Bars);
        PaintInto(contributions, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ContributionsAtEveryPaint)->Unit(benchmark::kMillisecond);

void BM_ContributionsOncePerModelChange(benchmark::State& state)
{
    QImage image(800, 200, QImage::Format_RGB32);
    const std::vector<float> contributions = qv::SuperBradleyContributions(Term(), Bars);
    for (auto _ : state) {
        PaintInto(contributions, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ContributionsOncePerModelChange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
