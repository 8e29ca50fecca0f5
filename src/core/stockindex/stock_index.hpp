#pragma once
// What the series selector shows and reads: the texts of its kinds and pages, the names of the bar
// value kinds, and the main window's price series as a source of indicators (its 16 value slots).
#include "core/stockindex/indicator_descriptor.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr int StockIndexKindCount = 13;
// The kind combo's entries and the page captions, by Kind.
extern const std::array<const char*, StockIndexKindCount> StockIndexKindNames;
extern const std::array<const char*, StockIndexKindCount> StockIndexPageNames;
// "Open" .. "RSI".
extern const std::array<const char*, 7> PriceFieldNames;

// The 111 names of the bar value kinds as the selector lists them: the price history's own table
// once the program has connected it (SetValueKindNamesSource); until then the names of the first
// kinds and of the reserved ones, and "Value N" between.
std::vector<std::string> SelectorValueKindNames();
void SetValueKindNamesSource(std::function<std::vector<std::string>()> source);
// The value kinds whose values are signed (price differences, oscillators), for which event texts say
// POSITIVE or NEGATIVE: the price history's set once it is there; until then none.
std::vector<int> SignedValueKinds();
void SetSignedValueKindsSource(std::function<std::vector<int>()> source);
// Whether Kind is one of SignedValueKinds.
bool ValueKindIsSigned(std::int64_t Kind);

// The main window's price series as a data source: 16 value slots, each with a name (empty = not in
// use) and a descriptor.
struct IndicatorSlots
{
    std::array<std::string, 16> names;
    std::array<TIndicatorDescriptor, 16> descriptors;

    // The slot numbers whose name is not empty, in order.
    std::vector<int> UsedSlots() const;
};

} // namespace qv
