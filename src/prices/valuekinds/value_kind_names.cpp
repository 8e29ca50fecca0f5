/*
 * Builds the name tables and scale groups of the bar value kinds, with the kind number as the
 * index throughout. Each table starts as a copy of the long names, and a sparse list of overrides
 * then replaces the entries that read differently there. The tables are filled during static
 * initialisation from constexpr data. ConnectValueKindNamesToSelector hands the names and the list
 * of signed kinds to the selector code through callbacks.
 */
#include "prices/valuekinds/value_kind_names.hpp"

#include "core/stockindex/stock_index.hpp"

#include <cctype>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qv {

namespace {

using Overrides = std::initializer_list<std::pair<int, const char*>>;

// Kinds 0..95; 96..110 are the reserved names.
constexpr std::array<const char*, 96> LongNames = {
    "Open",
    "High",
    "Low",
    "Close",
    "Volume",
    "Open Int",
    "RSI",
    "% High-Low (True range)",
    "% Close-Open",
    "% Open-Low",
    "Max(Open,Close)",
    "Min(Open,Close)",
    "(High+Low+Close)/3",
    "(High+Low)/2",
    "Volatility(0.15)",
    "%Open-Prev Low",
    "%Open-Prev High",
    "%Open-Prev Close",
    "%Open-Prev Open",
    "%Close-Prev Low",
    "%Close-Prev High",
    "%Close-Prev Close",
    "%Close-Prev Open",
    "%High-Prev Close",
    "%High-Prev High",
    "%Low-Prev Low",
    "%Low-Prev Close",
    "PVO(1,26)",
    "ADX",
    "%KFast9",
    "%KFast14",
    "%KFast20",
    "%KFast30",
    "%DFast9",
    "%DFast14",
    "%DFast20",
    "%DFast30",
    "%K-%D Fast9",
    "%K-%D Fast14",
    "%K-%D Fast20",
    "%K-%D Fast30",
    "%DSlow9",
    "%DSlow14",
    "%DSlow20",
    "%DSlow30",
    "%K-%D Slow9",
    "%K-%D Slow14",
    "%K-%D Slow20",
    "%K-%D Slow30",
    "DMI Plus9",
    "DMI Plus14",
    "DMI Plus20",
    "DMI Plus30",
    "DMI Minus9",
    "DMI Minus14",
    "DMI Minus20",
    "DMI Minus30",
    "DMI9",
    "DMI14",
    "DMI20",
    "DMI30",
    "ROC2",
    "ROC5",
    "ROC9",
    "ROC14",
    "ROC20",
    "ROC30",
    "Detr Volume",
    "Detr Open Int",
    "Norm HPI",
    "Norm A/D",
    "Norm MACD(12,26,9)",
    "RPO(1,3,3)",
    "RPO(1,5,5)",
    "RPO(1,7,7)",
    "RPO(1,9,9)",
    "RPO(1,14,14)",
    "RPO(1,20,20)",
    "RPO(1,30,30)",
    "RPO(1,40,40)",
    "RPO(1,50,50)",
    "Hurst(50)",
    "Ln Gain",
    "Up Down Index Close",
    "Up Down Index (H+L)/2",
    "Up Down Index (H+L)/2-C",
    "Up Down Index High",
    "Up Down Index Low",
    "%(H+L)/2-Prev(H+L)/2",
    "%(H+L)/2-Prev(C)",
    "Graded UpDown",
    "Balanced Oscillator((H+L)/2-MA3,MA7)",
    "Balanced Oscillator(PMD,MA3)",
    "Balanced Oscillator(PMD,MA7)",
    "Balanced Oscillator(PMD,MA14)",
    "Balanced Oscillator(PMD,MA50)",
};

// Each pair is a kind and its text. A kind that is missing here keeps its long name: 6 stays "RSI"
// and 28 stays "ADX".
constexpr Overrides ShortOverrides = {
    {7, "% H-L"},
    {8, "% C-O"},
    {9, "% O-L"},
    {10, "Max(O,C)"},
    {11, "Min(O,C)"},
    {12, "(H+L+C)/3"},
    {13, "(H+L)/2"},
    {14, "VX(0.15)"},
    {15, "%O-Prev L"},
    {16, "%O-Prev H"},
    {17, "%O-Prev C"},
    {18, "%O-Prev O"},
    {19, "%C-Prev L"},
    {20, "%C-Prev H"},
    {21, "%C-Prev C"},
    {22, "%C-Prev O"},
    {23, "%H-Prev C"},
    {24, "%H-Prev H"},
    {25, "%L-Prev L"},
    {26, "%L-Prev C"},
    {27, "PVO(26)"},
    {49, "DMIPlus9"},
    {50, "DMIPlus14"},
    {51, "DMIPlus20"},
    {52, "DMIPlus30"},
    {53, "DMIMinus9"},
    {54, "DMIMinus14"},
    {55, "DMIMinus20"},
    {56, "DMIMinus30"},
    {83, "Up Down Index"},
    {90, "GRADED UPDOWN"},
    {91, "BALANCED OSC((H+L)/2-MA3,MA7)"},
    {92, "BALANCED OSC(PMD,MA3)"},
    {93, "BALANCED OSC(PMD,MA7)"},
    {94, "BALANCED OSC(PMD,MA14)"},
    {95, "BALANCED OSC(PMD,MA50)"},
};

// Spells out abbreviations of the long names; kinds without an entry, such as 7 or 14, read the
// same as in the long table.
constexpr Overrides FullOverrides = {
    {5, "Open Interest"},
    {6, "Relative Strength Index"},
    {10, "Maximum(Open,Close)"},
    {11, "Minimum(Open,Close)"},
    {15, "%Open-Previous Low"},
    {16, "%Open-Previous High"},
    {17, "%Open-Previous Close"},
    {18, "%Open-Previous Open"},
    {19, "%Close-Previous Low"},
    {20, "%Close-Previous High"},
    {21, "%Close-Previous Close"},
    {22, "%Close-Previous Open"},
    {23, "%High-Previous Close"},
    {24, "%High-Previous High"},
    {25, "%Low-Previous Low"},
    {26, "%Low-Previous Close"},
    {27, "Percentage Volume Oscillator (1,26)"},
    {29, "Stochastic %K Fast 9"},
    {30, "Stochastic %K Fast 14"},
    {31, "Stochastic %K Fast 20"},
    {32, "Stochastic %K Fast 30"},
    {33, "Stochastic %D Fast 9"},
    {34, "Stochastic %D Fast 14"},
    {35, "Stochastic %D Fast 20"},
    {36, "Stochastic %D Fast 30"},
    {37, "Divergence Stochastic %K-%D Fast 9"},
    {38, "Divergence Stochastic %K-%D Fast 14"},
    {39, "Divergence Stochastic %K-%D Fast 20"},
    {40, "Divergence Stochastic %K-%D Fast 30"},
    {41, "Stochastic %D Slow 9"},
    {42, "Stochastic %D Slow 14"},
    {43, "Stochastic %D Slow 20"},
    {44, "Stochastic %D Slow 30"},
    {45, "Divergence Stochastic %K-%D Slow 9"},
    {46, "Divergence Stochastic %K-%D Slow 14"},
    {47, "Divergence Stochastic %K-%D Slow 20"},
    {48, "Divergence Stochastic %K-%D Slow 30"},
    {61, "Rate Of Change 2"},
    {62, "Rate Of Change 5"},
    {63, "Rate Of Change 9"},
    {64, "Rate Of Change 14"},
    {65, "Rate Of Change 20"},
    {66, "Rate Of Change 30"},
    {67, "Detrended Volume"},
    {68, "Detrended Open Interest"},
    {69, "Normalizes Herrick payoff index"},
    {70, "Normalizes Accumulation/Distribution"},
    {71, "Normalizes MACD (12,26,9)"},
    {72, "Relative Price Oscillator(1,3,3)"},
    {73, "Relative Price Oscillator(1,5,5)"},
    {74, "Relative Price Oscillator(1,7,7)"},
    {75, "Relative Price Oscillator(1,9,9)"},
    {76, "Relative Price Oscillator(1,14,14)"},
    {77, "Relative Price Oscillator(1,20,20)"},
    {78, "Relative Price Oscillator(1,30,30)"},
    {79, "Relative Price Oscillator(1,40,40)"},
    {80, "Relative Price Oscillator(1,50,50)"},
    {83, "Up Down Index"},
};

// These texts replace the capitalised names and are stored exactly as written, so they need their
// own "!" and capitals.
constexpr Overrides EventOverrides = {
    {7, "!(H-L)"},
    {8, "!(C-O)"},
    {9, "!(O-L)"},
    {10, "MAX(O,C)"},
    {11, "MIN(O,C)"},
    {12, "(H+L+C)/3"},
    {13, "(H+L)/2"},
    {14, "!VOLATILITY(0.15)"},
    {29, "!KFASTt9"},
    {83, "UP DOWN INDEX"},
    {88, "%(H+L)/2-Prev(H+L)/2"},
    {89, "%(H+L)/2-Prev(C)"},
    {91, "BALANCED OSC((H+L)/2-MA3,MA7)"},
    {92, "BALANCED OSC(PMD,MA3)"},
    {93, "BALANCED OSC(PMD,MA7)"},
    {94, "BALANCED OSC(PMD,MA14)"},
    {95, "BALANCED OSC(PMD,MA50)"},
};

// The long names, then the table's own texts over them.
TValueKindNameTable MakeTable(Overrides overrides)
{
    TValueKindNameTable t;
    // Kinds from 96 on have no entry in LongNames and get a number counted from 1: 96 gives
    // "RESERVED1" and 110 gives "RESERVED15".
    for (int k = 0; k < ValueKindCount; ++k)
        t[static_cast<std::size_t>(k)] = k < 96 ? std::string(LongNames[static_cast<std::size_t>(k)])
                                                : "RESERVED" + std::to_string(k - 95);
    // The kinds are used as indexes without a check, so an override must stay within 0..110.
    for (const auto& [kind, text] : overrides)
        t[static_cast<std::size_t>(kind)] = text;
    return t;
}

// The long names in capitals with every "%" turned into "!", then the event table's own texts.
TValueKindNameTable MakeEventTable()
{
    TValueKindNameTable t = MakeTable({});
    // For example, kind 15 turns from "%Open-Prev Low" into "!OPEN-PREV LOW". The cast to unsigned
    // char is needed because toupper is undefined for negative char values.
    for (auto& name : t)
        for (char& c : name)
            c = c == '%' ? '!' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Runs after the capitals, otherwise these texts would be converted too: kind 88 keeps its "%"
    // and the lower-case letters of "Prev".
    for (const auto& [kind, text] : EventOverrides)
        t[static_cast<std::size_t>(kind)] = text;
    return t;
}

std::array<std::uint8_t, ValueKindCount> MakeScaleGroups()
{
    // The braces set every group to 0, so a kind that no call below names keeps its own range.
    // Kinds 57..60 stay 0 in this way, while 49..56 get 100.
    std::array<std::uint8_t, ValueKindCount> g{};
    // Both ends belong to the range; set(6, 6, 100) changes the single kind 6.
    auto set = [&g](int from, int to, std::uint8_t group) {
        for (int k = from; k <= to; ++k)
            g[static_cast<std::size_t>(k)] = group;
    };
    set(0, 3, 1);
    set(10, 13, 1);
    set(6, 6, 100);
    set(28, 36, 100);
    set(41, 44, 100);
    set(49, 56, 100);
    return g;
}

} // namespace

// Not const, since entry 14 is rewritten while the program runs. Initialisers of static objects in
// other source files must not read these tables, because the order of initialisation between
// source files is not fixed and the names may still be empty.
TValueKindNameTable ValueKindNames = MakeTable({});
TValueKindNameTable ValueKindShortNames = MakeTable(ShortOverrides);
TValueKindNameTable ValueKindFullNames = MakeTable(FullOverrides);
TValueKindNameTable ValueKindEventNames = MakeEventTable();

const std::array<std::uint8_t, ValueKindCount> ValueKindScaleGroups = MakeScaleGroups();

// Returns a reference into Table, so the table must outlive it, and a later rewrite of the entry
// shows through it. Copy the string to keep the text as it was.
const std::string& ValueKindName(const TValueKindNameTable& Table, int Kind)
{
    // Static, so that the reference returned for a kind outside the range stays valid after the
    // call.
    static const std::string none;
    return Kind >= 0 && Kind < ValueKindCount ? Table[static_cast<std::size_t>(Kind)] : none;
}

std::vector<int> SignedValueKindList()
{
    std::vector<int> kinds;
    // First and last kind of each run, both included. The runs are ascending and do not overlap,
    // which gives a sorted list without duplicates: 1 + 13 + 4 + 4 + 10 + 12 + 29 = 73 kinds. The
    // first element names std::pair so that the type of the whole list can be deduced.
    for (const auto& [first, last] :
         {std::pair{8, 8}, {15, 27}, {37, 40}, {45, 48}, {57, 66}, {69, 80}, {82, 110}})
        for (int k = first; k <= last; ++k)
            kinds.push_back(k);
    return kinds;
}

void ConnectValueKindNamesToSelector()
{
    // The lambda copies the table at each call, so a rewritten entry 14 appears the next time the
    // names are asked for, not in a list already handed out.
    SetValueKindNamesSource(
        [] { return std::vector<std::string>(ValueKindNames.begin(), ValueKindNames.end()); });
    SetSignedValueKindsSource([] { return SignedValueKindList(); });
}

} // namespace qv
