/*
 * Orders, filters, stores and summarises the results of a back-testing run, which are held as
 * owning pointers in one vector. Sorting and writing the text can refresh the statistics in the
 * results, and the filter and the summary then read the percentages as they stand. The text form
 * has one result per line, written by TurboResultsText and read back by ReadTurboResults.
 */
#include "models/spectrum/turbomodel/turbo_results.hpp"

#include "core/text/number_text.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Any key other than the two named falls back to the testing percent.
double KeyOf(const TBT_Info& R, int Key)
{
    switch (Key) {
    case SortByTestingValidate:
        return R.Score;
    case SortByIntervals:
        return R.GroupBalance;
    default:
        return R.PercentA;
    }
}

std::string Upper(std::string s)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold for non-ASCII text.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string LibraryWord(std::string s)
{
    for (char& c : s)
        if (c == '|' || c == '\r' || c == '\n') c = ' ';
    return s.empty() ? std::string(" ") : s;
}

} // namespace

// The pointers are moved out and back, so Results holds null entries while the sort runs and must
// not be read from elsewhere until it returns.
int SortTurboResults(TTurboResults& Results, int Key, bool Recompute)
{
    if (Recompute)
        for (auto& r : Results)
            r->UpdateStats();
    // The results with their places before the sort, so that the distance each moves is known.
    std::vector<std::pair<std::unique_ptr<TBT_Info>, std::size_t>> items;
    items.reserve(Results.size());
    for (std::size_t i = 0; i < Results.size(); ++i)
        items.emplace_back(std::move(Results[i]), i);
    const auto larger = [Key](const auto& A, const auto& B) {
        return KeyOf(*A.first, Key) > KeyOf(*B.first, Key);
    };
    if (Key != SortByTesting) {
        std::stable_sort(items.begin(), items.end(), larger);
    } else {
        auto begin = items.begin();
        while (begin != items.end()) {
            // A testing percent of 0 acts as a fixed divider: 3, 9, 0, 5, 8 becomes 9, 3, 0, 8, 5.
            // The next run starts just after the divider, except at the end of the list, where
            // stepping on would pass the end iterator.
            auto end = std::find_if(begin, items.end(), [](const auto& R) { return R.first->PercentA == 0; });
            std::stable_sort(begin, end, larger);
            begin = end == items.end() ? end : end + 1;
        }
    }
    int passes = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only moves towards the front count, since an exchange pass brings a result forward by
        // one place: one going from place 4 to place 1 needs 3 passes. An order that was already
        // right gives 0.
        if (items[i].second > i) passes = std::max(passes, static_cast<int>(items[i].second - i));
        Results[i] = std::move(items[i].first);
    }
    return passes;
}

bool TurboResultPasses(const TBT_Info& Result, const std::string& Caption, const std::string& KeyWord,
                       int CriticalEffect)
{
    if (!KeyWord.empty() && Caption.find(KeyWord) == std::string::npos) return false;
    // With a critical effect of 60, percents of 65 and 58 fail because both must reach it, and
    // exactly 60 passes.
    return CriticalEffect == 0 || (CriticalEffect <= Result.PercentA && CriticalEffect <= Result.PercentB);
}

std::string TurboResultsText(TTurboResults& Results)
{
    std::string text;
    for (auto& r : Results) {
        r->UpdateStats();
        text += r->ToText() + "\r\n";
    }
    return text;
}

// Appends to Results without clearing it, so a caller that wants only the file's results empties
// the list first.
bool ReadTurboResults(const std::string& Text, const void* Owner, TTurboResults& Results, std::string& Error)
{
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);) {
        // getline splits at the line feed only, so the carriage return written by TurboResultsText
        // has to be removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::unique_ptr<TBT_Info> r;
        if (!TBT_Info::CreateFromText(Owner, line, r, Error)) return false;
        Results.push_back(std::move(r));
    }
    return true;
}

std::vector<std::string> TurboStatisticLines(const TTurboResults& Results, const std::string& Horizon,
                                             double CriticalEffect)
{
    std::vector<std::string> lines;
    const std::string horizon = Upper(Horizon);
    for (int p = 0; p < TurboParamCount; ++p) {
        // Groups by the exact parameter value, in ascending order, with the sum of effects and
        // their count. Effects of 60 and 70 at the same value give an average of 65 and N=2.
        std::map<double, std::pair<double, int>> entries;
        for (const auto& r : Results) {
            if (!horizon.empty() && horizon != Upper(r->Model.Target1)) continue;
            const double effect = r->TotalHitPercent();
            // Written as a negation so that a NaN effect is dropped too; an effect equal to the
            // limit is also left out.
            if (!(effect > CriticalEffect)) continue;
            auto& e = entries[TurboParamValue(r->Model, p)];
            e.first += effect;
            ++e.second;
        }
        // The name and the closing blank line are written even when no result qualified, so each
        // parameter keeps its block.
        lines.push_back(TurboParamName(p));
        for (const auto& [value, e] : entries)
            lines.push_back("Value=" + FloatToCompactText(false, value) +
                            "  Av. Effect=" + FloatToCompactText(false, e.first / e.second) +
                            "  N=" + std::to_string(e.second));
        lines.emplace_back();
    }
    return lines;
}

std::string TurboLibraryLine(const std::string& Instrument, const std::string& Bar,
                             const std::string& Horizon, const TBT_Info& Result)
{
    return LibraryWord(Instrument) + "|" + LibraryWord(Bar) + "|" + LibraryWord(Horizon) + "|" +
           Result.ToText();
}

} // namespace qv
