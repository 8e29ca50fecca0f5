// Reading model files of 500 and of 5,000 events (aspects of every pair with names, weights and orb
// windows): the time grows with the number of events, so the larger file takes about ten times as
// long as the smaller.
#include "events/definition/default_event_defs.hpp"
#include "events/models/ev_list.hpp"
#include "platform/private_temp_file.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace qv;
void WriteModelFile(const std::string& file, int n)
{
    TEvList m;
    for (int i = 0; i < n; ++i) {
        TEventDef d = DefaultEventDefs()[EventKind::Aspect];
        d.Aspect.A1 = MakeByteSet({i % 40});
        d.Aspect.A4 = MakeByteSet({i / 40 % 40});
        d.Aspect.A2 = MakeByteSet({1 + i % 5});
        m.AddEvent(d, "event " + std::to_string(i), 1 + i % 3, 2 + i % 4, 0.5, 2.7);
    }
    m.Header = "Benchmark model";
    m.SaveToFile(file, "");
}

void BM_LoadModelFile(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const platform::PrivateTempFile temp("bench-model");
    const std::string file = temp.Path().string();
    WriteModelFile(file, n);
    for (auto _ : state) {
        TEvList m;
        benchmark::DoNotOptimize(m.LoadFromFile(file, "", 0));
        if (m.Count() != n) state.SkipWithError("the events did not all come back");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LoadModelFile)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
