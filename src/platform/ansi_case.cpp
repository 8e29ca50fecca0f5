/*
 * Changes case byte by byte, by an offset of 0x20 where the pairs lie that far apart and by a
 * switch for the rest. The text versions and the comparison build on the single-character ones, so
 * the result does not depend on the locale.
 */
#include "platform/ansi_case.hpp"

namespace platform {

char UpperCaseAnsi(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative and miss the ranges.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A:
        return static_cast<char>(0x8A); // s caron
    case 0x9C:
        return static_cast<char>(0x8C); // oe
    case 0x9E:
        return static_cast<char>(0x8E); // z caron
    case 0xFF:
        return static_cast<char>(0x9F); // y diaeresis
    default:
        return c;
    }
}

char LowerCaseAnsi(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
    // 0xDF (sharp s) stays out of the range: adding 0x20 would turn it into 0xFF.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A:
        return static_cast<char>(0x9A);
    case 0x8C:
        return static_cast<char>(0x9C);
    case 0x8E:
        return static_cast<char>(0x9E);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

std::string UpperCaseAnsi(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = UpperCaseAnsi(c);
    return r;
}

std::string LowerCaseAnsi(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = LowerCaseAnsi(c);
    return r;
}

bool SameTextAnsi(std::string_view a, std::string_view b)
{
    // Case changes keep the length, so texts of different length cannot match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperCaseAnsi(a[i]) != UpperCaseAnsi(b[i])) return false;
    return true;
}

} // namespace platform
