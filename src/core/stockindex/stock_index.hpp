#pragma once
// The indicator descriptor: which price series a window analyses (a kind 0..12 and each kind's
// parameters), the texts of the series selector, and what the selector reads of the main window's
// price series (its 16 indicator slots).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

struct TStockIndexRec
{
    std::int32_t Kind = 3;
    std::int32_t ValueKind = 0;
    std::int32_t MAPeriod = 0;
    std::int32_t MAMethod = 0;
    std::int32_t MAField = 0;
    std::int32_t OscPeriod = 0;
    std::int32_t OscMethod = 0;
    std::int32_t OscField = 0;
    std::int32_t RPO_MA1 = 1;
    std::int32_t RPO_MA2 = 50;
    std::int32_t RPO_MA3 = 50;
    std::int32_t RPO_Method = 1;
    std::int32_t RPO_Field = 3;
    std::uint8_t ZZ_UseHighLow = 0;
    std::int32_t ZZ_Field = 0;
    std::int32_t ZZ_Smooth = 0;
    double ZZ_CriticalChange = 0;
    std::int32_t ZZ_Output = 0;
    double ZZ_Curvature = 0;
    std::uint8_t ZZ_DialogByte = 0; // the zigzag dialog's own setting; the selector leaves it alone
    std::uint8_t ZZ_Swing = 0;
    std::uint8_t ZZ_Force = 0;
    std::uint8_t ZZ_LastSwing = 0;
    std::int32_t VolKind = 0;
    std::int32_t VolMethod = 0;
    double VolAlpha = 0;
    double VolThreshold = 0;
    std::int32_t RSIPeriod = 0;
    std::uint8_t BigKind = 0;
    double BigMinChange = 0;
    std::int32_t ADXWindow = 0;
    std::int32_t HurstWindow = 0;
    std::int32_t HurstKind = 0;
    std::int32_t SMIndex = 0;
    std::int32_t SMWindow = 0;
    std::int32_t SMMethod = 0;
    std::int32_t SMLag = 0;

    bool operator==(const TStockIndexRec&) const = default;
};

// The program-wide record every selector shows when it is initialised.
TStockIndexRec& DefaultStockIndex();

inline constexpr int StockIndexKindCount = 13;
// The kind combo's entries and the page captions, by Kind.
extern const std::array<const char*, StockIndexKindCount> StockIndexKindNames;
extern const std::array<const char*, StockIndexKindCount> StockIndexPageNames;
// "Open" .. "RSI".
extern const std::array<const char*, 7> PriceFieldNames;

// The 111 names of the bar value kinds (the price history's table once it is there; until then
// the names of the first kinds and of the reserved ones, and "Value N" between).
std::vector<std::string> ValueKindNames();
void SetValueKindNamesSource(std::function<std::vector<std::string>()> source);
// The value kinds whose values are signed (price differences, oscillators), for which event texts say
// POSITIVE or NEGATIVE: the price history's set once it is there; until then none.
std::vector<int> SignedValueKinds();
void SetSignedValueKindsSource(std::function<std::vector<int>()> source);

// The main window's price series as a data source: 16 value slots, each with a name (empty = not in
// use) and a descriptor.
struct IndicatorSlots
{
    std::array<std::string, 16> names;
    std::array<TStockIndexRec, 16> descriptors;

    // The slot numbers whose name is not empty, in order.
    std::vector<int> UsedSlots() const;
};

} // namespace qv
