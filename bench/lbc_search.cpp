// Placing the LBC for verifying on a history of 1,000,000 bars: the profile's bisecting searches
// against plain scans of the bar-time list and the bars (the scan from the last entry down for the
// LBC index, the count of the verifying bars by walking every bar). Both run the same 40 steps of
// PlaceLBCForVerifying (Kind 1, FirstStep 10, a MinBars never reached).
#include "app/lbc/predictor_profile.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

constexpr int Bars = 1'000'000;

std::unique_ptr<TFindDynamic> History()
{
    BarCapacity = 2 * Bars;
    GlobalBarCount = 0;
    auto f = std::make_unique<TFindDynamic>();
    auto& s = f->TimeSet;
    s.BarPeriod = 1;
    s.BarTimes.Clear();
    s.BarTimes.Add(EmptyValue);
    for (int i = 0; i < Bars; ++i) {
        s.NewBar()->Time = i;
        s.BarTimes.Add(i);
    }
    f->TMin = 0;
    f->TMax = Bars - 1;
    f->Allocate(Bars, 0);
    return f;
}

// The same placement with the scans.
int PlaceByScans(TPredictorProfile& p, int MinBars, int FirstStep)
{
    const TFindDynamic& f = *p.FindDynamic();
    const TTime_Set& s = f.TimeSet;
    VerifyingPercent = 100;
    int index = 0;
    for (;;) {
        const double percent = 100.0 - FirstStep;
        p.LBC = s.Bar(1)->Time + percent / 100 * (s.Bar(s.Count())->Time - s.Bar(1)->Time);
        p.UpdateTestBorder();
        index = s.BarTimes.Count() - 1;
        for (int i = s.BarTimes.Count() - 1; i >= 1; --i)
            if (s.BarTimes.GetItem(i) <= p.LBC) {
                index = i;
                break;
            }
        p.LBCIndex = index;
        ++FirstStep;
        const double ta = f.TOfIndex(p.CalcLBCIndex()), tb = f.TOfIndex(p.CalcTestBorderIndex());
        int count = 0;
        for (int i = 1; i <= s.Count(); ++i)
            if (s.Bar(i)->Time >= ta && s.Bar(i)->Time <= tb) ++count;
        if (percent <= 50 || count >= MinBars) break;
    }
    return index;
}

void BM_PlaceBisecting(benchmark::State& state)
{
    auto f = History();
    TPredictorProfile p(f.get());
    for (auto _ : state) {
        p.PlaceLBCForVerifying(10 * Bars, 1, 10);
        benchmark::DoNotOptimize(p.LBCIndex);
    }
}
BENCHMARK(BM_PlaceBisecting)->Unit(benchmark::kMicrosecond);

void BM_PlaceScanning(benchmark::State& state)
{
    auto f = History();
    TPredictorProfile p(f.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlaceByScans(p, 10 * Bars, 10));
}
BENCHMARK(BM_PlaceScanning)->Unit(benchmark::kMicrosecond);

} // namespace
