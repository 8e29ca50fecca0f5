// The "Zigzag Statistic" of a million daily bars with 50,000 turning points: the whole statistic
// (sample, sorted swings, weekday list) and opening the distance table (its size and the cells of a
// first screen; the other cells are made when shown). Each should stay well under a second.
#include "models/marketstat/tpanalyzer/zigzag_statistic.hpp"

#include "models/marketstat/zigzag/turn_points.hpp"
#include "random_price_history.hpp"

#include <benchmark/benchmark.h>

using namespace qv;

namespace {

TTime_Set& History()
{
    static std::unique_ptr<TTime_Set> h = bench::History(1000000, false);
    return *h;
}

// Turning points every 20 bars, alternately bottoms and tops.
const TTurnPoint_Info_List& Points()
{
    static TTurnPoint_Info_List list = [] {
        TTurnPoint_Info_List l;
        TTime_Set& h = History();
        for (int k = 0; k < 50000; ++k) {
            auto p = std::make_unique<TTurnPoint_Info>();
            p->BarIndex = 1 + 20 * k;
            p->Time = h.Bar(p->BarIndex)->Time;
            p->Price = h.Bar(p->BarIndex)->Close();
            p->TopBottom = k % 2 == 0 ? -1 : 1;
            p->SeqNo = k;
            l.Items.push_back(std::move(p));
        }
        return l;
    }();
    return list;
}

void BM_CalcStatistic(benchmark::State& state)
{
    TZigzagStatistic s;
    s.TPList = &Points();
    s.History = &History();
    for (auto _ : state) {
        s.CalcStatistic({});
        benchmark::DoNotOptimize(s.DistanceLines.size());
    }
    state.counters["lines"] = static_cast<double>(s.DistanceLines.size());
}

void BM_OpenDistanceTable(benchmark::State& state)
{
    TZigzagStatistic s;
    s.TPList = &Points();
    s.History = &History();
    s.CalcStatistic({});
    for (auto _ : state) {
        std::size_t length = 0;
        const int rows = s.TableRows(), columns = s.TableColumns();
        for (int r = 0; r < 40 && r <= rows; ++r)
            for (int c = 0; c < 12 && c <= columns; ++c)
                length += s.Cell(c, r).size();
        benchmark::DoNotOptimize(length);
    }
}

} // namespace

BENCHMARK(BM_CalcStatistic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDistanceTable)->Unit(benchmark::kMillisecond);
