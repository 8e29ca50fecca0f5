#include "models/neural/bsssearch/bss_grid_search.hpp"

#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <atomic>
#include <optional>

namespace qv {

std::vector<TBSSAlgorithmRec> GridSearchTries(const TBSSAlgorithmRec& Base)
{
    std::vector<TBSSAlgorithmRec> tries;
    if (Base.ConfirmKind == 1 || Base.ConfirmKind == 2) {
        for (int a = 0; a <= 10; ++a)
            for (int b = 0; b <= 10; ++b)
                for (int c = 0; c <= 10; ++c) {
                    TBSSAlgorithmRec r = Base;
                    r.MinWing = 2 + 4.8 * a;
                    r.ConfirmMin = 10 + 4 * b;
                    r.ConfirmMax = 50 + 4 * c;
                    tries.push_back(r);
                }
    } else {
        for (int i = 0; i <= 48; ++i) {
            TBSSAlgorithmRec r = Base;
            r.MinWing = 2 + i;
            tries.push_back(r);
        }
    }
    return tries;
}

std::string GridResultText(double Profit, int Wins, int Losses, double WinShare)
{
    return "Pofit=" + RemoveCharAnsi(FormatFloatText("%8.2f", Profit), ' ') + "%  +" + std::to_string(Wins) +
           "/-" + std::to_string(Losses) + "  (" + RemoveCharAnsi(FormatFloatText("%5.1f", WinShare), ' ') +
           "% win)";
}

bool GridResultOf(const TBSS& Engine, const TBSSAlgorithmRec& Algorithm, TAlg_Info& Result)
{
    const int trades = Engine.Winners + Engine.Losers;
    if (trades <= 0) return false;
    Result.Algorithm = Algorithm;
    Result.Profit = Engine.TotalProfit;
    Result.WinShare = Engine.Winners * 100.0 / trades;
    Result.Text = GridResultText(Result.Profit, Engine.Winners, Engine.Losers, Result.WinShare);
    return true;
}

std::vector<TAlg_Info> RunGridSearch(const TTime_Set& History, const TOrvuDoubleList& TimeAxis,
                                     const TBSS_Proj_Line& Line, const TBSSAlgorithmRec& Base, int From,
                                     int To, int Parts, const TGridSearchProgress& Progress)
{
    const std::vector<TBSSAlgorithmRec> tries = GridSearchTries(Base);
    const int total = static_cast<int>(tries.size());
    const int parts = std::clamp(Parts > 0 ? Parts : ParallelPartsAvailable(), 1, std::max(total, 1));
    std::vector<std::optional<TAlg_Info>> found(tries.size());
    // Every part takes the next try left with an engine of its own (the filter depends on kind and
    // period only, which every try shares), so no part waits for another before the end. Part 0 runs
    // on the calling thread: it tells Progress each time the tries done pass one more of eleven
    // batches (one per MinWing step of the kinds with a confirmation), and a stop there lets no
    // further try begin; what was found then is the tries before the first not begun.
    const int batch = std::max(1, (total + 10) / 11);
    std::atomic<int> next{0}, done{0};
    std::atomic<bool> stopped{false};
    int told = 0;
    RunParts(parts, [&](int part) {
        TBSS engine(History, TimeAxis);
        engine.CalcFilterIndicator(Base);
        while (!stopped.load(std::memory_order_relaxed)) {
            const int i = next.fetch_add(1);
            if (i >= total) break;
            const TBSSAlgorithmRec& r = tries[static_cast<std::size_t>(i)];
            engine.BuildTransactions(Line, r, From, To);
            TAlg_Info info;
            if (GridResultOf(engine, r, info)) found[static_cast<std::size_t>(i)] = std::move(info);
            const int d = done.fetch_add(1) + 1;
            if (part != 0 || !Progress || d >= total || d / batch <= told) continue;
            told = d / batch;
            if (!Progress(d, total)) stopped = true;
        }
    });
    if (Progress && !stopped) Progress(total, total);
    std::vector<TAlg_Info> results;
    for (std::optional<TAlg_Info>& f : found)
        if (f) results.push_back(std::move(*f));
    SortGridResults(results, 0);
    return results;
}

void SortGridResults(std::vector<TAlg_Info>& Results, int Key)
{
    // The exchange sort runs over the keys and the entries' places; the entries move once at the end.
    // A pass that exchanges nothing leaves the order for every later pass (equal neighbours are
    // always exchanged), so the sort ends there.
    const std::size_t n = Results.size();
    std::vector<double> keys(n);
    std::vector<std::size_t> place(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = Key == 1 ? Results[i].WinShare : Results[i].Profit;
        place[i] = i;
    }
    for (std::size_t pass = 0; pass < n; ++pass) {
        bool exchanged = false;
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (!(keys[i] > keys[i + 1])) {
                std::swap(keys[i], keys[i + 1]);
                std::swap(place[i], place[i + 1]);
                exchanged = true;
            }
        if (!exchanged) break;
    }
    std::vector<TAlg_Info> sorted;
    sorted.reserve(n);
    for (std::size_t i : place)
        sorted.push_back(std::move(Results[i]));
    Results = std::move(sorted);
}

} // namespace qv
