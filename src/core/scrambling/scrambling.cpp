/*
 * Scrambles and unscrambles with one routine, run in opposite directions over the same key and
 * positions.
 */
#include "core/scrambling/scrambling.hpp"

#include <array>

namespace qv {

namespace {

// The key: the shift of each position, repeating.
constexpr std::array<int, 11> kKey = {17, 101, 43, 7, 199, 61, 131, 23, 157, 89, 3};
constexpr int kFirst = 32;
constexpr int kCount = 224; // the characters 32..255

std::string Shift(std::string_view text, int direction)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int c = static_cast<unsigned char>(out[i]);
        // A control character is skipped but still counts as a position for the characters after
        // it.
        if (c < kFirst) continue;
        const int shift = (kKey[i % kKey.size()] + static_cast<int>(i)) % kCount;
        // 'A' (65) at position 0 becomes 33 + 17 = 50, stored as 82. Adding kCount before the
        // second remainder brings a negative result back into 0..223.
        const int v = ((c - kFirst + direction * shift) % kCount + kCount) % kCount;
        out[i] = static_cast<char>(v + kFirst);
    }
    return out;
}

} // namespace

std::string ScrambleText(std::string_view text)
{
    return Shift(text, +1);
}

std::string UnscrambleText(std::string_view text)
{
    return Shift(text, -1);
}

} // namespace qv
