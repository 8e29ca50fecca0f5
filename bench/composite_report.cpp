// The composite window's variation run over 10^4 daily bars with a price history on every bar: 16
// bodies (the Sun to slot 14 and the North Node moving at fixed rates), "Geo" only, 10 harmonics and
// both pair modes, "All Terms", "Do not Create": 160 position and 2,400 pair recalculations, each
// the window's whole calculation. Reported: recalculations per second.
#include "app/lbc/predictor_profile.hpp"
#include "app/view/viewed_interval.hpp"
#include "composite_history.hpp"
#include "core/binary/real48.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "offscreen_application.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

constexpr int N = 10'000;

void BM_VariationRun(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QApplication>("bench_composite_report");
    auto series = bench::CompositeHistory(N, 0.9);
    const int bodySlots[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 30};
    for (int i = 1; i <= N; ++i) {
        TBarAstroRecord& r = series->Bar(i);
        r.T = series->TOfIndex(i);
        for (int b = 0; b < 16; ++b)
            r.Lon[static_cast<std::size_t>(bodySlots[b])] = DoubleToReal48(
                std::fmod(17.0 * b + 360 + (b == 15 ? -0.053 : 13.0 / (1 + b * b * 0.3)) * i, 360));
    }
    for (int b : bodySlots)
        series->BodyFlags[static_cast<std::size_t>(b)] = 1;
    series->TableComputed = true;
    TPredictorProfile profile(series.get());
    profile.SetLBC(series->TOfIndex(N * 9 / 10));
    TViewedInterval view;
    view.ViewFirstIdx = 1;
    view.ViewLastIdx = N;
    auto* w = new TSS_S22_NewNew;
    w->FindDynamic = series.get();
    w->Profile = &profile;
    w->View = &view;
    w->CreateServePanel();
    w->show();
    TSS_S22_AddSum1A& d = *w->ReportOptions;
    d.ComboBox2->setCurrentIndex(0); // "Do not Create"
    d.ComboBox1->setCurrentIndex(0); // "All Terms"
    for (QCheckBox* c : {d.CheckBox1, d.CheckBox8, d.CheckBox10, d.CheckBox9, d.CheckBox18, d.CheckBox6})
        c->setChecked(c == d.CheckBox1);
    d.CheckBox15->setChecked(true);
    d.CheckBox16->setChecked(true);
    d.CheckBox12->setChecked(false);
    for (int i = 0; i < d.CheckListBox1->Count(); ++i)
        d.CheckListBox1->SetChecked(i, i < 10);
    for (int b : bodySlots)
        w->BodySet.set(static_cast<std::size_t>(b));
    int steps = 0;
    for (auto _ : state) {
        w->ReportClick();
        steps = w->ReportSteps;
    }
    state.counters["recalculations"] = steps;
    state.counters["per_second"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    delete w;
}
BENCHMARK(BM_VariationRun)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
