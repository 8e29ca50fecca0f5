#pragma once
// Words of a text: a word is a maximal run of characters that are not in the delimiter set; words are
// numbered from 1. The plain routines work on short strings (the text is cut at 255 characters),
// the "Ansi" / "Long" twins on long strings.
#include "core/text/char_set.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

int WordCount(std::string_view s, const CharSet& delims);
int WordCountAnsi(std::string_view s, const CharSet& delims);
int WordCountLong(std::string_view s, const CharSet& delims);

// The N-th word; empty when there are fewer words.
std::string ExtractWord(int n, std::string_view s, const CharSet& delims);
std::string ExtractWordAnsi(int n, std::string_view s, const CharSet& delims);
std::string ExtractWordLong(int n, std::string_view s, const CharSet& delims);

// Calls f with every word of a long string in order, in one pass (the views point into the text).
template <class F> void ForEachTextWord(std::string_view s, const CharSet& delims, F&& f)
{
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && InCharSet(delims, s[i]))
            ++i;
        if (i >= s.size()) break;
        const std::size_t b = i;
        while (i < s.size() && !InCharSet(delims, s[i]))
            ++i;
        f(s.substr(b, i - b));
    }
}

// Every word of a long string in order (word N is element N - 1, as ExtractWordLong gives it).
std::vector<std::string_view> TextWords(std::string_view s, const CharSet& delims);

// 1-based position of the first character of the N-th word; 0 when absent.
int WordPosition(int n, std::string_view s, const CharSet& delims);

// The fields of a text split at every Separator: unlike words, empty fields count (";a;;b" has the
// four fields "", "a", "", "b"), and a text without the separator is one field. The views point
// into the text.
std::vector<std::string_view> TextFields(std::string_view s, char Separator);

} // namespace qv
