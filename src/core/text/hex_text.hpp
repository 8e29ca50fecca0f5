#pragma once
// Hexadecimal text blocks: a string of arbitrary bytes stored in a list of text lines so that it can
// travel inside a text settings file. The block runs from the marker "*NAME_BEGINS*" to
// "*NAME_ENDS*" (NAME upper-cased); each byte is two upper-case hexadecimal digits and "#"; lines are
// broken once they reach 50 characters.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// -1, or 0..15 for "0"-"9" and "A"-"F".
int HexDigitValue(char c);

// Clears the list and writes the block of `s` into it.
void StringToHexLines(std::string_view s, std::vector<std::string>& lines, std::string_view name);

// Reads the block NAME from the list (all lines joined without separators). A missing marker, an item
// that is not two digits (one digit is read with a leading "0") or a bad digit gives an empty result
// and false.
bool HexLinesToString(const std::vector<std::string>& lines, std::string& s, std::string_view name);

} // namespace qv
