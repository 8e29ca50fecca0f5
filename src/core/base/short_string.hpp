#pragma once
// Short strings: single-byte text of a declared capacity (at most 255 characters). Fields and routine
// results of this kind are kept in std::string and cut at their capacity when filled.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t ShortStringCapacity = 255;

// The text cut to the given capacity, as storing into a short string of that capacity does.
inline std::string CutToCapacity(std::string_view s, std::size_t capacity = ShortStringCapacity)
{
    return std::string(s.substr(0, capacity));
}

} // namespace qv
