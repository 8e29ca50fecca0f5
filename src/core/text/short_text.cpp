#include "core/text/short_text.hpp"

#include "core/base/short_string.hpp"

#include <algorithm>

namespace qv {

namespace {

std::string_view Short(std::string_view s)
{
    return s.substr(0, std::min(s.size(), ShortStringCapacity));
}

int ShortLength(int n)
{
    return std::clamp(n, 0, static_cast<int>(ShortStringCapacity));
}

bool IsControlOrBlank(char c)
{
    return static_cast<unsigned char>(c) < 33;
}

std::string RemoveIf(std::string_view s, auto pred)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (!pred(c)) out += c;
    }
    return out;
}

std::string ReplaceFirstIn(std::string_view oldText, std::string_view newText, std::string_view s)
{
    std::string out(s);
    if (oldText.empty()) return out;
    auto p = out.find(oldText);
    if (p != std::string::npos) out.replace(p, oldText.size(), newText);
    return out;
}

// A guard against a rewriting that never settles (it cannot happen with the texts callers use).
std::size_t ReplaceBudget(std::size_t length)
{
    return 4 * (length + 1) + 1024;
}

// Short strings: the first occurrence replaced again and again until none is left, the text cut at
// the capacity after every step. After a replacement at p the text before p - |old| + 1 is unchanged
// and holds no occurrence, so the search resumes there.
std::string ReplaceAllShort(std::string_view oldText, std::string_view newText, std::string_view s)
{
    std::string out(s);
    if (oldText.empty()) return out;
    const bool selfContaining = newText.find(oldText) != std::string_view::npos;
    std::size_t budget = ReplaceBudget(out.size());
    std::size_t from = 0;
    for (auto p = out.find(oldText); p != std::string::npos && budget > 0;
         p = out.find(oldText, from), --budget) {
        out.replace(p, oldText.size(), newText);
        if (out.size() > ShortStringCapacity) out.resize(ShortStringCapacity);
        if (selfContaining)
            from = p + newText.size();
        else
            from = p + 1 > oldText.size() ? p + 1 - oldText.size() : 0;
    }
    return out;
}

// Long strings: the same result in one pass. Characters move from the input to the output; when the
// output ends with the searched text, that text is taken off and the replacement goes back in front
// of the input to be scanned again (its new occurrences are found in the same leftmost-first order).
// A replacement that contains the searched text is copied out and not scanned again.
std::string ReplaceAllLong(std::string_view oldText, std::string_view newText, std::string_view s)
{
    if (oldText.empty()) return std::string(s);
    const bool selfContaining = newText.find(oldText) != std::string_view::npos;
    std::string out;
    out.reserve(s.size());
    std::string pending; // characters to scan before the rest of s, in reverse order
    std::size_t next = 0;
    std::size_t barrier = 0; // no match may start before this output position
    std::size_t budget = ReplaceBudget(s.size());
    while (!pending.empty() || next < s.size()) {
        if (!pending.empty()) {
            out += pending.back();
            pending.pop_back();
        } else {
            out += s[next++];
        }
        if (budget == 0 || out.size() < barrier + oldText.size()) continue;
        if (std::string_view(out).substr(out.size() - oldText.size()) != oldText) continue;
        out.resize(out.size() - oldText.size());
        --budget;
        if (selfContaining) {
            out += newText;
            barrier = out.size();
        } else {
            pending.append(newText.rbegin(), newText.rend());
        }
    }
    return out;
}

} // namespace

std::string ReplicateChar(char c, int n)
{
    return std::string(static_cast<std::size_t>(ShortLength(n)), c);
}

std::string PadRightWith(std::string_view s, char c, int n)
{
    std::string out(Short(s));
    const auto len = static_cast<std::size_t>(ShortLength(n));
    if (out.size() < len) out.append(len - out.size(), c);
    return out;
}

std::string PadRightSpaces(std::string_view s, int n)
{
    return PadRightWith(s, ' ', n);
}

std::string PadLeftWith(std::string_view s, char c, int n)
{
    std::string out(Short(s));
    const auto len = static_cast<std::size_t>(ShortLength(n));
    if (out.size() < len) out.insert(0, len - out.size(), c);
    return out;
}

std::string TrimLeftShort(std::string_view s)
{
    s = Short(s);
    while (!s.empty() && IsControlOrBlank(s.front()))
        s.remove_prefix(1);
    return std::string(s);
}

std::string TrimRightShort(std::string_view s)
{
    s = Short(s);
    while (!s.empty() && IsControlOrBlank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

std::string TrimShort(std::string_view s)
{
    return TrimLeftShort(TrimRightShort(s));
}

std::string RemoveBlanks(std::string_view s)
{
    return RemoveChar(s, ' ');
}

std::string UpperCaseAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string RemoveChar(std::string_view s, char c)
{
    return RemoveCharAnsi(Short(s), c);
}

std::string RemoveChars(std::string_view s, const CharSet& set)
{
    return RemoveCharsAnsi(Short(s), set);
}

std::string RemoveCharAnsi(std::string_view s, char c)
{
    return RemoveIf(s, [c](char x) { return x == c; });
}

std::string RemoveCharsAnsi(std::string_view s, const CharSet& set)
{
    return RemoveIf(s, [&set](char x) { return InCharSet(set, x); });
}

std::string LeftChars(std::string_view s, int n)
{
    s = Short(s);
    return std::string(s.substr(0, static_cast<std::size_t>(std::max(n, 0))));
}

std::string ShortenWithDots(std::string_view s, int n)
{
    s = Short(s);
    if (n < 0) n = 0;
    if (s.size() <= static_cast<std::size_t>(n)) return std::string(s);
    return std::string(s.substr(0, static_cast<std::size_t>(std::max(n - 2, 0)))) + "..";
}

std::string DropLastChar(std::string_view s, std::size_t capacity)
{
    s = Short(s);
    if (!s.empty()) s.remove_suffix(1);
    return CutToCapacity(s, std::min(capacity, ShortStringCapacity));
}

std::string ReplaceFirst(std::string_view oldText, std::string_view newText, std::string_view s)
{
    return CutToCapacity(ReplaceFirstIn(Short(oldText), Short(newText), Short(s)));
}

std::string ReplaceFirstAnsi(std::string_view oldText, std::string_view newText, std::string_view s)
{
    return ReplaceFirstIn(oldText, newText, s);
}

std::string ReplaceAll(std::string_view oldText, std::string_view newText, std::string_view s)
{
    return ReplaceAllShort(Short(oldText), Short(newText), Short(s));
}

std::string ReplaceAllAnsi(std::string_view oldText, std::string_view newText, std::string_view s)
{
    return ReplaceAllLong(oldText, newText, s);
}

std::string AddBackslash(std::string_view path)
{
    std::string out(Short(path));
    if (out.empty() || out.back() == '\\' || out.back() == ':') return out;
    if (out.size() < ShortStringCapacity) out += '\\';
    return out;
}

} // namespace qv
