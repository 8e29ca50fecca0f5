#pragma once
// The texts and formulas the fast view and the events clipboard window make from the events
// clipboard: the signed sum of "All Events", the weight shown before an item, and "Simple Model",
// which turns the selected weighted events into a weighted linear formula.
#include "events/models/ev_list.hpp"

#include <string>
#include <vector>

namespace qv {

// Simple models take at most this many events.
inline constexpr int SimpleModelCapacity = 299;
// The colours "Simple Model" gives the clipboard's items: a positive weight green, the others red.
inline constexpr std::uint32_t SimpleModelPlusColor = 0x00FF00;
inline constexpr std::uint32_t SimpleModelMinusColor = 0x0000FF;

// "All Events" on the clipboard: for item i (from 0) of the first Count items by its VVal1, 1 adds
// "L" + (i + 1) ("+L" after the first term), 2 adds "-L" + (i + 1), other values nothing; at most 255
// characters; "L1" when no term was added.
std::string AllEventsFormula(const TEvList& Items, int Count);

// The weight before an item's text: the compact text of the weight and two blanks while |weight| is
// below 1e16 (so the empty value 1e10 shows as a number), else nothing.
std::string WeightPrefixText(double Weight);

// A percentage of a simple model's formula: one decimal above 10 in magnitude, two above 1, else
// three; no blanks.
std::string WeightPercentText(double V);

struct SimpleModel
{
    std::vector<int> Items; // the clipboard items taken, in order (at most SimpleModelCapacity)
    double P = 0;           // the sum of the positive weights (0 included)
    double Q = 0;           // the sum of the magnitudes of the negative weights
    double M = 0;           // max(P, Q)
    std::string Formula;    // "+v*L1-v*L2...", empty when no item counts
};

// "Simple Model" over the clipboard's items of which Selected says which are chosen (one flag per
// item, missing flags unselected). An item counts when it is selected, its weight is not the empty
// value and its event is not the plain numeric series; the first SimpleModelCapacity counting items
// are taken, each recoloured (SimpleModelPlusColor for a positive weight, else SimpleModelMinusColor).
// Each term is weight x 100 / M; when every counted weight is 0 (M = 0) each term is written as 0.
SimpleModel BuildSimpleModel(TEvList& Clipboard, const std::vector<bool>& Selected);

} // namespace qv
