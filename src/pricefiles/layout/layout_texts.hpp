#pragma once
// The texts of the text-format lists that the Open File manager and the Add Price Record window show
// for the date and time layouts of the price-line reader (prices/priceline), and the sample caption
// of the chosen pair. Item i of each list is layout code i.
#include <array>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int DateLayoutCount = 22;  // codes 0..21
inline constexpr int TimeLayoutCount = 8;   // codes 0..7
inline constexpr int PrefixFormatCount = 6; // codes 0..5

// The date-layout item texts, each with a "%s" slot for the suffix of the chosen time layout.
extern const std::array<std::string_view, DateLayoutCount> DateLayoutLabels;
// The time-layout items ("Not Indicated", "DATE;21:45:15", ...).
extern const std::array<std::string_view, TimeLayoutCount> TimeLayoutItems;
// What each time layout puts into the date-layout texts (";hh:mm:ss", ...; empty for code 0).
extern const std::array<std::string_view, TimeLayoutCount> TimeLayoutSuffixes;
// The prefix formats: what stands before the date ("####", "smth,####", ...).
extern const std::array<std::string_view, PrefixFormatCount> PrefixFormatItems;

// The date-layout item text for the time layout's suffix (a code outside 0..7 gives no suffix);
// empty for a date code outside 0..21.
std::string DateLayoutText(int DateLayout, int TimeLayout);
// The 22 date-layout item texts for the time layout: what the date list holds after a change of the
// time layout (the window keeps its chosen item).
std::array<std::string, DateLayoutCount> RefillDateLayoutLabels(int TimeLayout);

// The moment 31 January 1979 21:45:15 in a date layout (" =  1/31/1979"; 1 January for codes 17 and
// 18; empty for 19..21) and in a time layout (" 21:45:15"; empty for code 0).
std::string_view DateLayoutSample(int DateLayout);
std::string_view TimeLayoutSample(int TimeLayout);
// The caption of the "Text Format" group for the chosen pair: "Date/Time Format (31 Jan 1979 ", the
// time sample, the date sample, the time sample again and ")". Date codes 19..21 (and codes outside
// the lists) keep the caption the group has (Current).
std::string LayoutSampleCaption(int DateLayout, int TimeLayout, std::string_view Current);

} // namespace qv
