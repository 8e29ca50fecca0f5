#pragma once
// The back-test record of one turbo-cycle model: the hits and misses of its forecast direction over
// the optimisation set (A) and the validation set (B) of LBC positions, the sign-inversion filter
// found on A and tested on B, and sixteen result groups (consecutive parts of the tested range). The
// back-test window ranks the records by their score, shows their captions and keeps them as one text
// line each in its result and library files.
#include "core/lists/pair_lists.hpp"
#include "models/spectrum/turbo/turbo_model.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr int TurboResultGroups = 16;

// 0 for 0 and 1e10; sqrt(X - 50) above 50, -sqrt(50 - X) otherwise.
double TurboScore(double X);

class TBT_Info
{
public:
    explicit TBT_Info(const void* Owner = nullptr) : Owner(Owner) {}
    // Reads a record from its text line (ToText's form): the model, the counts of words 5 .. 14
    // (which must be integers), score and balance (recomputed), the groups (integers 0 and doubles 0
    // where a word is missing or unreadable); then UpdateStats. False, with Error saying which word,
    // when a count is no integer; Record is then left as it was.
    static bool CreateFromText(const void* Owner, std::string_view Line, std::unique_ptr<TBT_Info>& Record,
                               std::string& Error);

    const void* Owner = nullptr;
    TOrvuSingleAndIntList ResultsA, ResultsB; // one item per test: value > 0 a hit, < 0 a miss
    TTurboModelParams Model;
    double PercentA = 0, PercentB = 0;
    std::int32_t PlusA = 0, MinusA = 0, PlusB = 0, MinusB = 0;
    std::int32_t FilterWindow = 0, FilterThreshold = 0;
    std::int32_t FilteredPlusA = 0, FilteredMinusA = 0, FilteredPlusB = 0, FilteredMinusB = 0;
    double Score = 0;
    double GroupBalance = 0;
    std::array<std::int32_t, TurboResultGroups> GroupPlus{}, GroupMinus{};
    std::array<double, TurboResultGroups> GroupValue{}, GroupPercent{};

    // The line: model text, "XXXX", the fields in order, each followed by the character with code 2.
    std::string ToText() const;
    // Percent A and B, score and group balance from the counts and group percentages.
    void UpdateStats();
    std::string Caption() const;
    // (plus A + plus B) x 100 / all counts; 0 when nothing was counted.
    double TotalHitPercent() const;
    // For groups 0 .. 14 with a count: percent + "%  (+" + plus + "/-" + minus + ")".
    void GroupLines(std::vector<std::string>& Lines) const;
    // Counts one test in group Group (its percentage kept up to date); a group outside 0 .. 15 is
    // not counted.
    void CountInGroup(int Group, bool Hit);
    // The sign-inversion filter (window n 1 .. MaxN, threshold m 1 .. n) giving most hits on set A,
    // and the counts of both sets after it; nothing changes for MaxN below 1.
    void CalcInversionFilter(int MaxN);
};

} // namespace qv
