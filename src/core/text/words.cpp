/*
 * Finds words and fields in a single left-to-right scan that leaves the text unchanged. The short
 * routines cut the text first and then run the same scan as the long ones. The vector routines
 * return views, so the caller's text must outlive their results.
 */
#include "core/text/words.hpp"

#include "core/base/short_string.hpp"

#include <algorithm>

namespace qv {

namespace {

// Start (0-based) and length of the N-th word; false when there are fewer words.
bool FindWord(int n, std::string_view s, const CharSet& delims, std::size_t& start, std::size_t& length)
{
    if (n < 1) return false;
    int count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && InCharSet(delims, s[i]))
            ++i;
        if (i >= s.size()) break;
        std::size_t b = i;
        while (i < s.size() && !InCharSet(delims, s[i]))
            ++i;
        if (++count == n) {
            start = b;
            length = i - b;
            return true;
        }
    }
    return false;
}

int CountWords(std::string_view s, const CharSet& delims)
{
    int count = 0;
    bool inWord = false;
    for (char c : s) {
        bool delim = InCharSet(delims, c);
        // A word is counted at its first character, so repeated or outer delimiters add nothing:
        // ",,a,b," split at "," counts 2.
        if (!delim && !inWord) ++count;
        inWord = !delim;
    }
    return count;
}

std::string_view Short(std::string_view s)
{
    return s.substr(0, std::min(s.size(), ShortStringCapacity));
}

} // namespace

int WordCount(std::string_view s, const CharSet& delims)
{
    return CountWords(Short(s), delims);
}
int WordCountAnsi(std::string_view s, const CharSet& delims)
{
    return CountWords(s, delims);
}
int WordCountLong(std::string_view s, const CharSet& delims)
{
    return CountWords(s, delims);
}

std::string ExtractWord(int n, std::string_view s, const CharSet& delims)
{
    // The cut comes before the search: a word running past character 255 is returned shortened,
    // and one starting after it counts as absent.
    return ExtractWordAnsi(n, Short(s), delims);
}

std::string ExtractWordAnsi(int n, std::string_view s, const CharSet& delims)
{
    std::size_t start = 0, length = 0;
    if (!FindWord(n, s, delims, start, length)) return {};
    return std::string(s.substr(start, length));
}

std::string ExtractWordLong(int n, std::string_view s, const CharSet& delims)
{
    return ExtractWordAnsi(n, s, delims);
}

std::vector<std::string_view> TextWords(std::string_view s, const CharSet& delims)
{
    std::vector<std::string_view> words;
    ForEachTextWord(s, delims, [&](std::string_view word) { words.push_back(word); });
    return words;
}

int WordPosition(int n, std::string_view s, const CharSet& delims)
{
    std::size_t start = 0, length = 0;
    if (!FindWord(n, Short(s), delims, start, length)) return 0;
    // The second word of "ab cd" split at blanks has offset 3, which gives 4; 0 stays free for an
    // absent word.
    return static_cast<int>(start) + 1;
}

std::vector<std::string_view> TextFields(std::string_view s, char Separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const auto at = s.find(Separator);
        // Without a further separator substr takes the whole rest, so the result has at least one
        // field and "a;" ends with an empty one.
        fields.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return fields;
        s.remove_prefix(at + 1);
    }
}

} // namespace qv
