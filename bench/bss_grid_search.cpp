// The buy/sell editor's grid search: 1,331 tries (RSI confirmation) over 2,000 analysed bars, on one
// part and on eight. Both give the same sorted list (checked once); reported: the search time.
#include "models/neural/bsssearch/bss_grid_search.hpp"

#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

using namespace qv;

constexpr int Bars = 2000;

struct World
{
    std::unique_ptr<TTime_Set> Series = std::make_unique<TTime_Set>(100000, OneDayJC);
    TOrvuDoubleList Axis, Line;
    TBSSAlgorithmRec Base;
    World()
    {
        for (int i = 0; i < Bars; ++i) {
            const double t = JulianCenturies1900(2015, 1, 1, 0) + i * OneDayJC;
            const double c = 100.0 + 10 * std::sin(i / 6.0) + 4 * std::sin(i / 2.3) + (i % 2 ? 1.5 : -1.5);
            auto* bar = Series->NewBar();
            bar->Time = t;
            bar->Values.fill(1e10);
            for (int v = 0; v < 4; ++v)
                bar->Values[static_cast<std::size_t>(v)] = c;
            Axis.Add(t);
            Line.Add(0.5 + 0.04 * std::sin(i / 6.0) + 0.016 * std::sin(i / 2.3));
        }
        Base.ConfirmKind = 2;
        Base.ConfirmPeriod = 7;
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_GridSearch(benchmark::State& state)
{
    World& w = TheWorld();
    const TBSS_Proj_Line line(w.Line, "NN: Close");
    static const std::vector<TAlg_Info> reference =
        RunGridSearch(*w.Series, w.Axis, line, w.Base, 0, Bars - 1, 1);
    for (auto _ : state) {
        const std::vector<TAlg_Info> r =
            RunGridSearch(*w.Series, w.Axis, line, w.Base, 0, Bars - 1, static_cast<int>(state.range(0)));
        if (r.size() != reference.size()) throw std::logic_error("the parts changed the list");
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i].Text != reference[i].Text) throw std::logic_error("the parts changed the list");
    }
}
BENCHMARK(BM_GridSearch)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
