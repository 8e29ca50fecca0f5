/*
 * Supplies the series selector with fixed texts and with two lists that can be replaced through
 * callbacks. A setter stores a function in a static behind an accessor; the matching getter calls
 * it afresh each time, or falls back to built-in names or an empty list while none is set. The
 * sign test goes through the same getter, so it follows a changed source at once.
 */
#include "core/stockindex/stock_index.hpp"

#include <algorithm>

namespace qv {

// Indexed by the descriptor's Kind, 0 to 12, so the order is fixed; the empty kind -1 has no entry
// and must be ruled out before indexing.
const std::array<const char*, StockIndexKindCount> StockIndexKindNames = {"Standard",
                                                                          "Moving Average",
                                                                          "Oscillator",
                                                                          "Relative Price Oscillator",
                                                                          "MACD(12,26,9)",
                                                                          "Turning Points (Zigzag)",
                                                                          "Intraday Change",
                                                                          "Volatility",
                                                                          "RSI",
                                                                          "Big Changes",
                                                                          "ADX",
                                                                          "Hurst Exponent",
                                                                          "Smooth Momentum"};

const std::array<const char*, StockIndexKindCount> StockIndexPageNames = {"Standard",
                                                                          "Moving Average",
                                                                          "Oscillator",
                                                                          "Relative Price Oscillator",
                                                                          "MACD",
                                                                          "Turning Points (Zigzag)",
                                                                          "Intraday Change",
                                                                          "Volatility",
                                                                          "RSI",
                                                                          "Big Changes",
                                                                          "ADX",
                                                                          "Hurst",
                                                                          "Smooth Momentum"};

// The order is that of value kinds 0 to 6, on which the fallback names below rely.
const std::array<const char*, 7> PriceFieldNames = {"Open",   "High",     "Low", "Close",
                                                    "Volume", "Open Int", "RSI"};

namespace {

// The static inside the function is built on the first call, so a setter may run before this
// unit's own globals are initialised. The returned reference serves both reading and assigning.
std::function<std::vector<std::string>()>& NamesSource()
{
    static std::function<std::vector<std::string>()> source;
    return source;
}

std::function<std::vector<int>()>& SignedKindsSource()
{
    static std::function<std::vector<int>()> source;
    return source;
}

} // namespace

std::vector<std::string> SelectorValueKindNames()
{
    if (NamesSource()) {
        auto names = NamesSource()();
        // Callers can index 0 to 110 whatever the source returns: a short list is padded with
        // empty names, a long one cut.
        names.resize(111);
        return names;
    }
    // Without a source, kinds 0 to 6 take the price field names, 7 to 95 become "Value 7" to
    // "Value 95", and 96 to 110 become "RESERVED1" to "RESERVED15".
    std::vector<std::string> names(111);
    for (int i = 0; i < 111; ++i) {
        if (i < 7)
            names[static_cast<std::size_t>(i)] = PriceFieldNames[static_cast<std::size_t>(i)];
        else if (i >= 96)
            names[static_cast<std::size_t>(i)] = "RESERVED" + std::to_string(i - 95);
        else
            names[static_cast<std::size_t>(i)] = "Value " + std::to_string(i);
    }
    return names;
}

// Passing an empty function brings the fallback names back.
void SetValueKindNamesSource(std::function<std::vector<std::string>()> source)
{
    NamesSource() = std::move(source);
}

std::vector<int> SignedValueKinds()
{
    return SignedKindsSource() ? SignedKindsSource()() : std::vector<int>();
}

void SetSignedValueKindsSource(std::function<std::vector<int>()> source)
{
    SignedKindsSource() = std::move(source);
}

bool ValueKindIsSigned(std::int64_t Kind)
{
    const std::vector<int> kinds = SignedValueKinds();
    // The comparison is made in 64 bits, so a Kind beyond the int range matches nothing instead of
    // wrapping onto a listed one.
    return std::find(kinds.begin(), kinds.end(), Kind) != kinds.end();
}

std::vector<int> IndicatorSlots::UsedSlots() const
{
    std::vector<int> used;
    for (int i = 0; i < 16; ++i)
        if (!names[static_cast<std::size_t>(i)].empty()) used.push_back(i);
    return used;
}

} // namespace qv
