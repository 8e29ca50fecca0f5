#pragma once
// Short strings: single-byte text of a declared capacity (at most 255 characters). Fields and routine
// results of this kind are kept in std::string and cut at their capacity when filled; texts inside
// fixed-size records that are copied byte for byte are kept inline in a TShortText.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t ShortStringCapacity = 255;

// The text cut to the given capacity, as storing into a short string of that capacity does.
inline std::string CutToCapacity(std::string_view s, std::size_t capacity = ShortStringCapacity)
{
    return std::string(s.substr(0, capacity));
}

// A text of at most N characters stored inline (length byte first), so that a record holding it
// stays a plain value. Assigning a longer text keeps its first N characters.
template <std::size_t N> struct TShortText
{
    static_assert(N >= 1 && N <= ShortStringCapacity);
    std::uint8_t Length = 0;
    std::array<char, N> Chars{};

    static constexpr std::size_t Capacity = N;

    std::string_view View() const { return {Chars.data(), std::min<std::size_t>(Length, N)}; }
    std::string Str() const { return std::string(View()); }
    void Assign(std::string_view s)
    {
        s = s.substr(0, N);
        Chars.fill('\0');
        std::copy(s.begin(), s.end(), Chars.begin());
        Length = static_cast<std::uint8_t>(s.size());
    }
    // Texts compare character by character; bytes after the text take no part.
    friend bool operator==(const TShortText& a, const TShortText& b) { return a.View() == b.View(); }
};

} // namespace qv
