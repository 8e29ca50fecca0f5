#pragma once
// Style files (".qvo" in the folder "Solutions": a style text on the first line) and the default-style
// entry of "Ini\QV_V1B.ini" (section "QV_OPTIONS_NEW", key "INI_STR").
#include "app/style/analysis_style.hpp"

#include <string>
#include <vector>

namespace qv {

inline constexpr const char* DefaultStyleFileName = "Ini\\QV_V1B.ini";
inline constexpr const char* DefaultStyleSection = "QV_OPTIONS_NEW";
inline constexpr const char* DefaultStyleKey = "INI_STR";
inline constexpr const char* StyleFileExtension = ".qvo";

// Resets the style and takes the file's first line as the style text; a missing file only resets it,
// a file that exists but cannot be read leaves it as it was.
void LoadStyleFile(T_QV_All_Options& Style, const std::string& FileName);
// Writes the style text as the file's one line (atomically). False after a message to the user, also
// for a name that would not read back (StyleNameProblem); the file is then not touched.
bool SaveStyleFile(const T_QV_All_Options& Style, const std::string& FileName);

// The default-style entry: written, or read after a reset (a missing file or key leaves the defaults).
// SaveDefaultStyle is false after a message to the user.
bool SaveDefaultStyle(const T_QV_All_Options& Style);
void LoadDefaultStyle(T_QV_All_Options& Style);

// The folder "Solutions" of the program folder on the disk; empty when there is no program folder.
std::string SolutionsFolder();
// The ".qvo" files of the folder "Solutions" (full names, sorted by name).
std::vector<std::string> StyleFilesInSolutions();

} // namespace qv
