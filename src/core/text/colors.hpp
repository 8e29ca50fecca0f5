#pragma once
// Colour values in the platform's form: red in the low byte, then green, then blue, top byte zero
// (0x0000FF is red).
#include <cstdint>
#include <string_view>

namespace qv {

using Color = std::uint32_t;

// The text read as an integer (the default when it is no integer); a text that is one of the 16
// colour names ("RED", "NAVY", ... blanks and letter case ignored) gives that colour instead.
Color TextToColor(std::string_view text, Color defaultColor);

} // namespace qv
