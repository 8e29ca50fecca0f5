// Atomic saving of files: every save of the program goes through here.
//
// The data is written to a temporary file in the target's own folder, flushed to the disk (fsync),
// given the old file's permissions, and then renamed over the old file, so a reader sees either the
// old or the new content and never a half-written file. On any failure the temporary file is
// removed, the old file is left as it was, and a platform::FileError says what went wrong.
// Missing parent folders are created. A target that is a symbolic link saves into the file it
// points at (the link stays).
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

void SaveFileAtomically(const std::filesystem::path& target, std::string_view data);

// Copies a file into place the same way (used when the program folder is filled).
void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace platform
