// The hypothesis test over 1,000 hypotheses and 10,000 daily bars: zodiac-position events of the ten
// bodies in each of the twelve signs, half as states over the bars (interval events) and half as the
// moments of entry (instant events), on a table whose bodies move at their own daily speeds. The
// counter NsPerHypothesisBar is the time of one hypothesis at one bar. The prediction of the same
// 1,000 hypotheses, all selected, over the same bars is measured the same way.
#include "eventcalc/hypotheses/hypothesis_test.hpp"

#include "core/binary/real48.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/hypotheses/hypothesis_prediction.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/single_events_list.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

constexpr int Bars = 10'000;
constexpr int Hypotheses = 1'000;

std::unique_ptr<TFindDynamic> MakeTable()
{
    GlobalBarCount = Bars;
    auto series = std::make_unique<TFindDynamic>();
    series->TimeSet.DefaultOffset = 0;
    series->TMin = JulianCenturies1900(2000, 1, 3, 0);
    series->TMax = series->TMin + (Bars - 1) * OneDayJC;
    series->Allocate(Bars, 0);
    for (int b = -BarsBeforeGrid; b <= Bars + BarsAfterGrid; ++b) {
        TBarAstroRecord& r = series->Bar(b);
        r.T = series->TOfIndex(b);
        for (int body = 0; body < 10; ++body) {
            const double speed = 13.2 / (1 + body * body); // degrees a day
            r.Lon[static_cast<std::size_t>(body)] =
                DoubleToReal48(std::fmod(speed * (b + 200) + 37 * body, 360.0));
        }
    }
    series->TableComputed = true;
    series->Intervals = {{1000, 1800}, {4000, 4500}, {7000, 8200}};
    return series;
}

TEventDef ZodiacEvent(int k)
{
    TEventDef d;
    d._T = EventKind::ZodiacPosition;
    d._CM = static_cast<std::uint8_t>(k % 2);
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = MakeByteSet({static_cast<std::uint8_t>(k / 2 % 10)});
    d.ZodiacPosition.P3 = MakeByteSet({static_cast<std::uint8_t>(1 + k / 20 % 12)});
    return d;
}

void BM_HypothesisTest(benchmark::State& state)
{
    const std::unique_ptr<TFindDynamic> series = MakeTable();
    THypothesisList list(series.get());
    for (int k = 0; k < Hypotheses; ++k) {
        THypothesisItem item;
        item.Event = ZodiacEvent(k);
        list.Add(item);
    }
    const int m = MarkedBarCount(*series);
    TSingleEventsList work;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < list.Count(); ++k)
            TestHypothesis(list, list.Item(k), m, Bars, work, Bars);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(list.Item(0).Ratio);
    }
    state.counters["NsPerHypothesisBar"] =
        seconds * 1e9 / (static_cast<double>(state.iterations()) * Hypotheses * Bars);
}
BENCHMARK(BM_HypothesisTest)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BuildPrediction(benchmark::State& state)
{
    const std::unique_ptr<TFindDynamic> series = MakeTable();
    THypothesisList list(series.get());
    for (int k = 0; k < Hypotheses; ++k) {
        THypothesisItem item;
        item.Event = ZodiacEvent(k);
        item.Ratio = 1 + (k % 7) / 10.0;
        item.SortSelected = 1;
        list.Add(item);
    }
    TSingleEventsList work;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        BuildPrediction(list, PredictionMultiply, work);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(series->Bar(Bars / 2).Weight);
    }
    state.counters["NsPerHypothesisBar"] =
        seconds * 1e9 / (static_cast<double>(state.iterations()) * Hypotheses * Bars);
}
BENCHMARK(BM_BuildPrediction)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
