/*
 * Reads a colour from text in two passes: first as an integer, then as a name from a fixed table.
 * A name match wins over both the number and the default.
 */
#include "core/text/colors.hpp"

#include "core/text/number_text.hpp"

#include <cctype>
#include <string>

namespace qv {

namespace {

struct NamedColor
{
    const char* name;
    Color color;
};

constexpr NamedColor NamedColors[] = {
    {"RED", 0x0000FF},    {"BLUE", 0xFF0000},   {"GREEN", 0x008000}, {"LIME", 0x00FF00},
    {"BLACK", 0x000000},  {"WHITE", 0xFFFFFF},  {"GRAY", 0x808080},  {"PURPLE", 0x800080},
    {"SILVER", 0xC0C0C0}, {"YELLOW", 0x00FFFF}, {"AQUA", 0xFFFF00},  {"TEAL", 0x808000},
    {"OLIVE", 0x008080},  {"MAROON", 0x000080}, {"NAVY", 0x800000},  {"FUCHSIA", 0xFF00FF},
};

} // namespace

Color TextToColor(std::string_view text, Color defaultColor)
{
    std::int32_t v = 0;
    Color result = TextToIntOk(text, v) ? static_cast<Color>(v) : defaultColor;
    std::string key;
    for (char c : text) {
        // Inner blanks go too, so "na vy" matches NAVY. The unsigned cast is needed because
        // toupper is undefined for negative values other than EOF.
        if (c != ' ') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const auto& nc : NamedColors) {
        if (key == nc.name) return nc.color;
    }
    return result;
}

} // namespace qv
