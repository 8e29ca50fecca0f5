#pragma once
// The results of a "Dozaz Avivar" back-testing run: their order ("Sort by"), the filter of the result
// list, the results file (one TBT_Info text a line), the "Statistic" page's text and the line a result
// adds to the models library.
#include "models/spectrum/turbo/bt_info.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qv {

using TTurboResults = std::vector<std::unique_ptr<TBT_Info>>;

inline constexpr int SortByTesting = 0;         // the testing percent
inline constexpr int SortByTestingValidate = 1; // Value
inline constexpr int SortByIntervals = 2;       // the confirmation score

// Largest first, stably and to the end (the original stopped after count / 2 + 2 passes). Under
// "Testing" the results whose testing percent is 0 keep their places and each run between them is
// sorted on its own. Recompute: the statistics of every result first. Gives the number of passes an
// exchange sort of neighbours would have walked to reach the order (the largest distance a result
// moved forward), for the progress bar.
int SortTurboResults(TTurboResults& Results, int Key, bool Recompute);
// The key word (empty, or occurring in the caption, case-sensitive) and the critical effect (0, or
// not above both percents).
bool TurboResultPasses(const TBT_Info& Result, const std::string& Caption, const std::string& KeyWord,
                       int CriticalEffect);
// The file's text: each result's statistics updated, then its line.
std::string TurboResultsText(TTurboResults& Results);
// Reads a results text; a line that does not read stops the reading there, with Error set; the
// results read before it stay.
bool ReadTurboResults(const std::string& Text, const void* Owner, TTurboResults& Results, std::string& Error);
// "Statistic": per parameter its key, then "Value=... Av. Effect=... N=..." for the results whose
// criterion equals Horizon (when not empty, upper case) and whose effect is above CriticalEffect.
std::vector<std::string> TurboStatisticLines(const TTurboResults& Results, const std::string& Horizon,
                                             double CriticalEffect);
// "Instrument|Bar|Horizon|" + the result's text; "|" and line breaks in the three words become
// blanks and an empty word is one blank, so that every line reads back as four words.
std::string TurboLibraryLine(const std::string& Instrument, const std::string& Bar,
                             const std::string& Horizon, const TBT_Info& Result);

} // namespace qv
