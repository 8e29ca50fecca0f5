/*
 * Writes the four edges of a rectangle as separated decimal words and reads them back. StrToRect
 * splits the text and ParseInt32 judges each word by itself, so one bad word does not stop the
 * later ones, and callers can fill the rectangle with defaults beforehand.
 */
#include "core/geometry/rect_text.hpp"

#include <charconv>
#include <cstdint>

namespace qv {

namespace {

// A whole decimal 32-bit integer, blanks around it allowed.
bool ParseInt32(std::string_view word, std::int32_t& value)
{
    while (!word.empty() && word.front() == ' ')
        word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ')
        word.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // Parsing must consume the whole word: "12a" is refused and value stays untouched.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return false;
    value = v;
    return true;
}

} // namespace

std::string RectToStr(const TRect& Rect)
{
    const char sep = '\x01';
    return std::to_string(Rect.Left) + sep + std::to_string(Rect.Top) + sep + std::to_string(Rect.Right) +
           sep + std::to_string(Rect.Bottom);
}

void StrToRect(std::string_view Text, TRect& Rect)
{
    std::int32_t* fields[4] = {&Rect.Left, &Rect.Top, &Rect.Right, &Rect.Bottom};
    for (int i = 0; i < 4; ++i) {
        const auto p = Text.find('\x01');
        // Without a further separator p is npos and substr takes the rest, so the last word is
        // read before the loop ends.
        ParseInt32(Text.substr(0, p), *fields[i]);
        if (p == std::string_view::npos) break;
        Text.remove_prefix(p + 1);
    }
}

} // namespace qv
