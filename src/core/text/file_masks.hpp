#pragma once
// File masks as the file lists take them: one or more patterns separated by ";" ("*.ASC;*.TXT"),
// "*" any run of characters, "?" any one character, letters compared without regard to case, so
// "*.ASC" finds "x.asc".
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// True when the name (without its folder) matches one of the mask's patterns; an empty mask matches
// nothing.
bool MatchesFileMask(std::string_view Name, std::string_view Mask);

// The names of the regular files of the folder that match the mask, sorted without regard to case;
// none when the folder cannot be read.
std::vector<std::string> ListMaskedFiles(const std::string& Folder, std::string_view Mask);

} // namespace qv
