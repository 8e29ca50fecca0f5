/*
 * Turns the hit and miss counts of a back-test into percentages, a score and a caption, and
 * converts the record to and from one line of text. The counts are the source: UpdateStats derives
 * both percentages, the score and the group balance from them and from the group percentages, so
 * it has to run after counts change. The text line is written and read by word position, so both
 * directions must keep the same order. The result lists are not in the line; CalcInversionFilter
 * needs them filled, while the filtered counts it gives are stored.
 */
#include "models/spectrum/turbo/bt_info.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"

#include <cmath>

namespace qv {

namespace {

// The model's own text separates its parameters with code 1, so it stays a single word when the
// line is split here.
constexpr char kFieldSeparator = '\x02';

std::string Compact(double Value)
{
    return FloatToCompactText(false, Value);
}

std::string Percent(double Value)
{
    return TrimShort(FormatFloatText("%7.3f", Value));
}

// 3 hits and 1 miss give 75; without counts the result is 0 instead of a division by zero.
double Ratio(std::int32_t Plus, std::int32_t Minus)
{
    return Plus + Minus == 0 ? 0 : Plus * 100.0 / (Plus + Minus);
}

std::string Counts(std::int32_t Plus, std::int32_t Minus)
{
    return "(+" + std::to_string(Plus) + "/-" + std::to_string(Minus) + ")";
}

// Counts of a result list after the filter (n, m).
void FilteredCounts(const TOrvuSingleAndIntList& Results, int N, int M, std::int32_t& Plus,
                    std::int32_t& Minus)
{
    TOrvuDoubleList values;
    for (int i = 0; i < Results.Count(); ++i)
        values.Add(Results.GetItem(i).Value);
    // The filter changes the values in place; working on a copy leaves the signs in the result
    // list as they were.
    values.SignFlipFilter(N, M);
    int p = 0, m = 0;
    values.PositivePercent(p, m);
    Plus = p;
    Minus = m;
}

} // namespace

// 59 gives 3 and 34 gives -4. Without the early exit a percentage of 0, which Ratio gives for no
// counts, would score about -7.07.
double TurboScore(double X)
{
    if (X == 0 || IsEmptyValue(X)) return 0;
    return X > 50 ? std::sqrt(X - 50) : -std::sqrt(50 - X);
}

// The percentages come first because the score is built from them. GroupPercent is taken as it
// stands and is not recomputed from the group counts.
void TBT_Info::UpdateStats()
{
    PercentA = Ratio(PlusA, MinusA);
    PercentB = Ratio(PlusB, MinusB);
    Score = TurboScore(PercentA) + TurboScore(PercentB);
    int above = 0, below = 0;
    for (const double p : GroupPercent) {
        // A group without counts (0) or exactly at 50 takes no side: groups at 60, 55 and 40 with
        // the rest at 0 give a balance of 1.
        if (p == 0 || p == 50) continue;
        if (p > 50)
            ++above;
        else
            ++below;
    }
    GroupBalance = above - below;
}

std::string TBT_Info::ToText() const
{
    std::string line;
    auto word = [&](const std::string& W) {
        line += W;
        line += kFieldSeparator;
    };
    word(TurboParamsToText(Model));
    // Fills word 1, which CreateFromText does not read; dropping it would shift the words after
    // it.
    word("XXXX");
    word(Compact(PercentA));
    word(Compact(PercentB));
    // Words 4 to 13, in the order of the counts table in CreateFromText.
    for (const std::int32_t v : {PlusA, MinusA, PlusB, MinusB, FilterWindow, FilterThreshold, FilteredPlusA,
                                 FilteredMinusA, FilteredPlusB, FilteredMinusB})
        word(std::to_string(v));
    word(Compact(Score));
    word(Compact(GroupBalance));
    for (int k = 0; k < TurboResultGroups; ++k) {
        const auto g = static_cast<std::size_t>(k);
        word(std::to_string(GroupPlus[g]));
        word(std::to_string(GroupMinus[g]));
        word(Compact(GroupValue[g]));
        word(Compact(GroupPercent[g]));
    }
    return line;
}

bool TBT_Info::CreateFromText(const void* Owner, std::string_view Line, std::unique_ptr<TBT_Info>& Record,
                              std::string& Error)
{
    std::vector<std::string_view> words;
    // A separator ends a word, and text after the last one counts only when it is not empty, so
    // the separator that closes ToText's line adds no extra word.
    for (std::size_t from = 0; from <= Line.size();) {
        const std::size_t at = Line.find(kFieldSeparator, from);
        if (at == std::string_view::npos) {
            if (from < Line.size()) words.push_back(Line.substr(from));
            break;
        }
        words.push_back(Line.substr(from, at - from));
        from = at + 1;
    }
    // Words past the end read as empty, so a short line needs no bounds checks below.
    auto word = [&](std::size_t k) { return k < words.size() ? words[k] : std::string_view{}; };
    auto real = [&](std::size_t k) { return TextToFloatDef(TrimShort(word(k)), 0.0); };

    auto r = std::make_unique<TBT_Info>(Owner);
    r->Model = TurboParamsFromText(word(0));
    r->PercentA = real(2);
    r->PercentB = real(3);
    std::int32_t* counts[] = {&r->PlusA,         &r->MinusA,          &r->PlusB,         &r->MinusB,
                              &r->FilterWindow,  &r->FilterThreshold, &r->FilteredPlusA, &r->FilteredMinusA,
                              &r->FilteredPlusB, &r->FilteredMinusB};
    for (std::size_t k = 0; k < std::size(counts); ++k) {
        const std::string text = TrimShort(word(4 + k));
        if (!TextToIntOk(text, *counts[k])) {
            // The message numbers words from 1 while word() starts at 0: PlusA is word(4) and is
            // reported as word 5.
            Error = "Word " + std::to_string(5 + k) + " of the back-test record is not an integer: \"" +
                    text + "\"";
            return false;
        }
    }
    r->Score = real(14);
    r->GroupBalance = real(15);
    for (int g = 0; g < TurboResultGroups; ++g) {
        const std::size_t base = 16 + 4 * static_cast<std::size_t>(g);
        const auto i = static_cast<std::size_t>(g);
        std::int32_t v = 0;
        r->GroupPlus[i] = TextToIntOk(TrimShort(word(base)), v) ? v : 0;
        r->GroupMinus[i] = TextToIntOk(TrimShort(word(base + 1)), v) ? v : 0;
        r->GroupValue[i] = real(base + 2);
        r->GroupPercent[i] = real(base + 3);
    }
    // Replaces the percentages, score and balance just read by values from the counts and the
    // group percentages.
    r->UpdateStats();
    Record = std::move(r);
    return true;
}

// The percentage of A is the stored one, so UpdateStats must have run, while those of B and of the
// filter are computed here from the counts. At 0 for A the text built in v is dropped.
std::string TBT_Info::Caption() const
{
    std::string v;
    if (PlusB + MinusB != 0)
        v = " Valid: " + Percent(Ratio(PlusB, MinusB)) + "% " + Counts(PlusB, MinusB) + "  ";
    if (FilteredPlusA != 0 || FilteredPlusB != 0) {
        v += " [(" + std::to_string(FilterWindow) + ";" + std::to_string(FilterThreshold) + ") ";
        if (FilteredPlusA != 0)
            v += Percent(Ratio(FilteredPlusA, FilteredMinusA)) + "% " +
                 Counts(FilteredPlusA, FilteredMinusA) + "  ";
        if (FilteredPlusB != 0)
            v += " Valid: " + Percent(Ratio(FilteredPlusB, FilteredMinusB)) + "% " +
                 Counts(FilteredPlusB, FilteredMinusB) + "  ";
        v += "] ";
    }
    if (PercentA == 0) return "NULL " + TurboParamsCaption(Model);
    return Percent(PercentA) + "%  " + Counts(PlusA, MinusA) + "  " + v + TurboParamsCaption(Model);
}

double TBT_Info::TotalHitPercent() const
{
    // The first operand is widened, so the whole sum runs in 64 bits and four large counts cannot
    // overflow it.
    const std::int64_t all = std::int64_t{PlusA} + MinusA + PlusB + MinusB;
    return all == 0 ? 0 : (std::int64_t{PlusA} + PlusB) * 100.0 / static_cast<double>(all);
}

void TBT_Info::GroupLines(std::vector<std::string>& Lines) const
{
    Lines.clear();
    // The last group is left out. As empty groups are skipped too, a line's position is not its
    // group number.
    for (int k = 0; k < TurboResultGroups - 1; ++k) {
        const auto g = static_cast<std::size_t>(k);
        if (GroupPlus[g] + GroupMinus[g] == 0) continue;
        Lines.push_back(Compact(GroupPercent[g]) + "%  " + Counts(GroupPlus[g], GroupMinus[g]));
    }
}

// Only the group's own percentage follows at once; GroupBalance waits for UpdateStats.
void TBT_Info::CountInGroup(int Group, bool Hit)
{
    if (Group < 0 || Group >= TurboResultGroups) return;
    const auto g = static_cast<std::size_t>(Group);
    (Hit ? GroupPlus : GroupMinus)[g] += 1;
    GroupPercent[g] = Ratio(GroupPlus[g], GroupMinus[g]);
}

void TBT_Info::CalcInversionFilter(int MaxN)
{
    if (MaxN < 1) return;
    TOrvuDoubleList a;
    for (int i = 0; i < ResultsA.Count(); ++i)
        a.Add(ResultsA.GetItem(i).Value);
    int n = FilterWindow, m = FilterThreshold;
    // Window and threshold are chosen on A alone and then applied to both sets, so the counts of B
    // test a filter that B had no part in choosing.
    a.BestSignFlip(MaxN, n, m);
    FilterWindow = n;
    FilterThreshold = m;
    FilteredCounts(ResultsA, n, m, FilteredPlusA, FilteredMinusA);
    FilteredCounts(ResultsB, n, m, FilteredPlusB, FilteredMinusB);
}

} // namespace qv
