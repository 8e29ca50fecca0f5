// The read-only test of a file that a routine is about to replace, for engines and windows alike.
// (The windows' FileIsReadOnly, core/ui/filehelpers, adds the message box.)
#pragma once

#include <string>
#include <string_view>

namespace qv {

// True when the file (a program name, see program_paths.hpp) exists and is read-only: nobody may
// write it, or this process may not. A missing file, or a name that cannot be resolved, is not.
bool FileIsReadOnlyOnDisk(std::string_view fileName);

// "The file " + name + " is read only!"
std::string ReadOnlyFileMessage(std::string_view fileName);

} // namespace qv
