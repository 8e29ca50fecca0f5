#pragma once
// What a price event asks of a bar: the condition record, and the fields of the two price-event kinds
// that the price events read. The events model's definition holds the condition records as they are
// (one type); its own layout of the other fields turns into TPriceEventDef where a definition is
// handed to the price events.
#include <array>
#include <cstdint>

namespace qv {

// Condition modes.
inline constexpr std::uint8_t ChangeInPoints = 0;    // a fixed threshold on the value
inline constexpr std::uint8_t ChangeInPercent = 1;   // the threshold in hundredths
inline constexpr std::uint8_t ChangeFuzzyGrade = 2;  // a quantile bin
inline constexpr std::uint8_t ChangeNotUsed = 3;     // the condition is not used
inline constexpr std::uint8_t ChangeValueItself = 4; // the value's place in the range of the kind

struct TChangeCondition
{
    std::uint8_t Mode = 0;     // ChangeInPoints .. ChangeValueItself
    double Value = 0;          // modes 0 and 1: the threshold, its sign the direction
    std::int32_t Grade = 0;    // mode 2: the wanted bin, positive up, negative down, 0 no change
    std::int32_t MaxGrade = 0; // mode 2: the number of bins
};

// True unless the mode is 3 (not used).
inline bool ChangeConditionUsed(const TChangeCondition& c)
{
    return c.Mode != ChangeNotUsed;
}

// The kinds of the price events.
inline constexpr std::uint8_t PriceValueEventKind = 34; // a value kind, its change and one condition
inline constexpr std::uint8_t PriceShapeEventKind = 35; // the bar's proportions, three conditions

// The fields of a price event that the price events read.
struct TPriceEventDef
{
    std::uint8_t Kind = 0;      // PriceValueEventKind, PriceShapeEventKind; others are no price event
    std::int32_t Lag = 0;       // bars before the tested bar
    std::int32_t Span = 0;      // kind 34: the change over 1 or 2 bars, 0 the value itself
    std::int32_t ValueKind = 0; // kind 34: the bar value kind 0..110
    // Kind 34: [0] the condition. Kind 35: range to close, body to range, open in range.
    std::array<TChangeCondition, 3> Conditions{};
};

} // namespace qv
