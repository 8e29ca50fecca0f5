// The program's own scrambling of the atlas data lines.
//
// Each character is shifted by a key byte that depends on its position, among the 224 characters
// 32..255 (control characters stay as they are), so a scrambled line is a line of printable text
// again and the line breaks of the file are kept. UnscrambleText undoes ScrambleText exactly.
#pragma once

#include <string>
#include <string_view>

namespace qv {

std::string ScrambleText(std::string_view text);
std::string UnscrambleText(std::string_view text);

} // namespace qv
