// Whether a file of the program is read-only, and the message that says so.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// True when the file exists and is read-only: nobody may write it, or this process may not. A missing
// file, or a name that cannot be resolved, is not read-only. Names are program names (program_paths).
bool FileIsMarkedReadOnly(std::string_view fileName);

// "The file " + the name + " is read only!".
std::string ReadOnlyFileMessage(std::string_view fileName);

} // namespace qv
