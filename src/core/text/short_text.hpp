#pragma once
// Editing of short strings: every routine takes a text, cuts it at 255 characters as handing it to a
// short string does, and returns a new short string. The "...Ansi" twins work on long strings and
// cut nothing.
#include "core/text/char_set.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// N copies of the character; empty for N <= 0.
std::string ReplicateChar(char c, int n);

// Appends the character (a blank) until the length is N; unchanged when already N or longer.
std::string PadRightWith(std::string_view s, char c, int n);
std::string PadRightSpaces(std::string_view s, int n);

// Prepends the character until the length is N; unchanged when already N or longer
// (PadLeftWith(m, '0', 2) gives two-digit minutes).
std::string PadLeftWith(std::string_view s, char c, int n);

// Remove leading, trailing or both runs of characters whose code is below 33.
std::string TrimLeftShort(std::string_view s);
std::string TrimRightShort(std::string_view s);
std::string TrimShort(std::string_view s);

// The letters a..z turned into A..Z; every other byte (symbol-font glyph codes above 127 included)
// stays as it is, as Delphi's UpperCase leaves them. Cuts nothing.
std::string UpperCaseAscii(std::string_view s);

// Every blank removed.
std::string RemoveBlanks(std::string_view s);

// Every occurrence of the character, or of any member of the set, removed.
std::string RemoveChar(std::string_view s, char c);
std::string RemoveChars(std::string_view s, const CharSet& set);
std::string RemoveCharAnsi(std::string_view s, char c);
std::string RemoveCharsAnsi(std::string_view s, const CharSet& set);

// The first N characters.
std::string LeftChars(std::string_view s, int n);

// Unchanged when its length is at most N; else its first N-2 characters followed by "..".
std::string ShortenWithDots(std::string_view s, int n);

// s without its last character, cut to the given capacity.
std::string DropLastChar(std::string_view s, std::size_t capacity);

// The first occurrence of `oldText` replaced by `newText` (unchanged when oldText is empty or absent).
std::string ReplaceFirst(std::string_view oldText, std::string_view newText, std::string_view s);
std::string ReplaceFirstAnsi(std::string_view oldText, std::string_view newText, std::string_view s);

// ReplaceFirst repeated while `oldText` still occurs. When `newText` itself contains `oldText`, each
// occurrence of the original text is replaced once, left to right (the repetition would not end).
std::string ReplaceAll(std::string_view oldText, std::string_view newText, std::string_view s);
std::string ReplaceAllAnsi(std::string_view oldText, std::string_view newText, std::string_view s);

// Appends "\" unless the path is empty or ends in "\" or ":".
std::string AddBackslash(std::string_view path);

} // namespace qv
