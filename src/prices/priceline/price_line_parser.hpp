#pragma once
// The reader of the date and time at the start of a price text line (text price files, clipboard
// text, previews, manual entry): 22 date layouts, 8 time layouts, and the rest of the line, where the
// price columns are. Pure text work on a private copy of at most 255 characters, kept on the stack:
// a parse allocates nothing beyond the texts it hands back.
//
// Date layouts (two-digit years with "pivot 10": 10 and below + 2000, above + 1900):
//   0 YYMMDD (pivot)          1 M/D/Y (pivot)    2 D/M/Y (pivot)      3 M.D.Y (pivot)
//   4 D.M.Y (pivot)           5 M/D/Y            6 D/M/Y              7 M.D.Y
//   8 D.M.Y or D/M/Y          9 31 January 1979  10 January 31, 1979  11 as 9 (pivot)
//   12 Y-M-D, Y.M.D, Y/M/D    13 Y.D.M, Y/D/M    14 YYYYMMDD          15 M / D/Y    16 D / M/Y
//   17 January 1979           18 as 17 (pivot)   19 1979              20 1979.1 (year.month)
//   21 1.1979 (month.year)
// ("/" layouts take "-" too.) In 20 and 21 a month written "1" is October (1979.1 is a decimal
// fraction of the year's tenth month), and the day is 1; in 17..19 the day (and in 19 the month) is 1.
// Time layouts: 0 none; 1, 3 and 6 21:45[:15]; 2 and 4 9:45pm or 9:45 pm (12-hour); 5 2145; 7 214515.
// In 3, 4 and 5 a semicolon does not end the words before the rest.
// A month outside 1..12, a day outside 1..31 and a negative hour, minute or second make a bad line;
// the fixed-width words (YYMMDD, YYYYMMDD, 2145, 214515) take digits only.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The rest of a price line, at most 200 characters, kept inline so that reading a line allocates
// nothing.
class TPriceLineRest
{
public:
    static constexpr std::size_t Capacity = 200;
    std::string_view View() const { return {chars_.data(), size_}; }
    void Clear() { size_ = 0; }
    void Assign(std::string_view s)
    {
        size_ = std::min(s.size(), Capacity);
        if (size_ > 0) std::copy_n(s.data(), size_, chars_.data());
    }

private:
    std::array<char, Capacity> chars_;
    std::size_t size_ = 0;
};

// Reads the date and time at the start of Line. PrefixKind (StripLinePrefix) removes a leading field
// first; CenturyFix turns a year 0..200 into 2000..2060 (below 61) or 1961..2100. Rest is the line
// from the character after the last date or time word, at most 200 characters. ErrorText, when
// given, is emptied and on some failures holds the reason ("13 not a month", "Can't extract Day
// string: ... substring: ..."). False when any step fails; Hour, Minute, Second are 0 for time
// layout 0.
bool ParsePriceLine(std::string_view Line, int DateLayout, int TimeLayout, std::uint8_t PrefixKind,
                    bool CenturyFix, std::int32_t& Year, std::int32_t& Month, std::int32_t& Day,
                    std::int32_t& Hour, std::int32_t& Minute, std::int32_t& Second, std::string& Rest,
                    std::string* ErrorText = nullptr);
// The same read with the rest kept inline.
bool ParsePriceLine(std::string_view Line, int DateLayout, int TimeLayout, std::uint8_t PrefixKind,
                    bool CenturyFix, std::int32_t& Year, std::int32_t& Month, std::int32_t& Day,
                    std::int32_t& Hour, std::int32_t& Minute, std::int32_t& Second, TPriceLineRest& Rest,
                    std::string* ErrorText = nullptr);

// Removes a leading field of the line in place (the line is cut at MaxLength, at most 255):
//   1 up to and including the first comma (none: the first tab); 2 that twice, for commas only;
//   3 up to and including the first blank (none: the first tab); 4 through two blanks (fewer: through
//   two tabs); 5 no field removed, but every comma inside the words (split at blanks and tabs) is,
//   and the line is rebuilt as its words each followed by one blank. Other kinds change nothing.
void StripLinePrefix(std::string& Line, int MaxLength, std::uint8_t PrefixKind);

// The first month 1..12 whose name occurs in the text, without regard to case: the locale's long
// names, then its short names (both only when the locale's months are not numbers), then the English
// names "January".."December", then "Jan".."Dec"; the first list with a hit gives the month. 0 when
// none occurs.
int MonthFromText(std::string_view Text);

} // namespace qv
