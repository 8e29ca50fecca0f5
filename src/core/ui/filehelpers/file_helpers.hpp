// Small file helpers of the windows: a data folder's "Info.txt", deleting a file if it is there,
// and the read-only test. Names are program names (see program_paths.hpp).
#pragma once

#include <string_view>

namespace qv {

// When the folder has no "Info.txt": creates the folder and "Info.txt" holding `line` as its only
// line. Any failure ends quietly.
void WriteFolderInfoFile(std::string_view folder, std::string_view line);

// True when the file existed and was deleted; false for a missing file or any failure.
bool EraseFileIfExists(std::string_view fileName);

// True when the file is read-only (nobody may write it, or the process may not). With
// `showMessage`, a true result also shows "The file <name> is read only!".
bool FileIsReadOnly(std::string_view fileName, bool showMessage);

} // namespace qv
