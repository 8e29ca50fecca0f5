#pragma once
// The protected form of a model file (extension ".hpp"): the same text with every byte combined by
// exclusive-or with a key byte that depends only on the byte's 1-based position in the file. The key
// is the program's own; the form keeps a model from being read at a glance, it is no encryption.
// The transformation is its own inverse, so one routine scrambles and unscrambles.
#include <string>
#include <string_view>

namespace qv {

// True when the file name without its folder, upper-cased and split into its dot-separated words,
// has "HPP" as its second word: "model.hpp" and "MODEL.HPP" are protected, "my.model.hpp" is not.
bool IsProtectedModelName(std::string_view FileName);

// The bytes with the protection applied (or removed: the same thing).
std::string ScrambleModelBytes(std::string_view Bytes);

// Reads Source whole and saves its transformed bytes as Target (atomically; an empty source gives an
// empty target). Pending window events run three times afterwards. Throws platform::FileError when a
// file cannot be read or written (Target is then as it was). Names are program names.
void ScrambleModelFile(const std::string& Source, const std::string& Target);
void UnscrambleModelFile(const std::string& Source, const std::string& Target);

// The whole file as bytes; throws platform::FileError when it cannot be read (or is larger than 64 MiB).
std::string ReadModelFileBytes(const std::string& FileName);

} // namespace qv
