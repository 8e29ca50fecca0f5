#pragma once
// The buy/sell algorithm editor's grid search: every try is one setting of the algorithm whose
// trades over the analysed interval of a line are built by its own engine; the tries that trade
// become results, kept in try order and then sorted by profit. Tries are independent, so they run
// over parts (one engine per part, each taking the next try left), with the caller told on its own
// thread each time another tenth or so is done (and able to stop there, keeping what was found); the
// list is the same for any number of parts.
#include "core/lists/double_list.hpp"
#include "models/neural/signals/bss.hpp"
#include "models/neural/signals/bss_algorithm.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv {

class TTime_Set;

// One result: the algorithm tried, its profit (percent), its share of winning trades (percent) and
// its text.
struct TAlg_Info
{
    TBSSAlgorithmRec Algorithm;
    double Profit = 0.0;
    double WinShare = 0.0;
    std::string Text;
};

// The tries for the base record: kinds 1 and 2 run MinWing 2 + 4.8a, FilterMin 10 + 4b, FilterMax
// 50 + 4c (a, b, c = 0..10, c innermost: 1331 tries); kind 0 runs MinWing 2..50 (49 tries). Kind and
// period stay.
std::vector<TBSSAlgorithmRec> GridSearchTries(const TBSSAlgorithmRec& Base);

// "Pofit=" + profit + "%  +" + wins + "/-" + losses + "  (" + share + "% win)".
std::string GridResultText(double Profit, int Wins, int Losses, double WinShare);

// The result of one engine's last calculation, or false when it counted no winning or losing trade.
bool GridResultOf(const TBSS& Engine, const TBSSAlgorithmRec& Algorithm, TAlg_Info& Result);

// What a search is told as it goes: tries done and the total; false stops the search (no further
// try begins). Called on the calling thread only.
using TGridSearchProgress = std::function<bool(int Done, int Total)>;

// Runs the tries over the line's From..To on Parts parts (0: as many as the machine offers) and
// returns the results sorted by profit.
std::vector<TAlg_Info> RunGridSearch(const TTime_Set& History, const TOrvuDoubleList& TimeAxis,
                                     const TBSS_Proj_Line& Line, const TBSSAlgorithmRec& Base, int From,
                                     int To, int Parts, const TGridSearchProgress& Progress = {});

// As many passes as entries, each swapping neighbours when the first is not greater than the second,
// by profit (Key 0) or by win share (Key 1).
void SortGridResults(std::vector<TAlg_Info>& Results, int Key);

} // namespace qv
