// Private temporary files: the working files that the program hands between its routines or windows
// (a model written to read it back as lines, the events clipboard handed to a new window).
//
// A file is made by mkstemp with mode 0600 under a name of its own ("quorvane-<stem>-XXXXXX") in the
// user's runtime folder ($XDG_RUNTIME_DIR, private to the user) when it is set and is a folder, else in
// the system's temporary folder ($TMPDIR, else /tmp). No other user can read it, and no name can be
// guessed or taken over in advance. The object removes the file when it ends.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

class PrivateTempFile
{
public:
    // Makes the (empty) file. Throws platform::FileError when it cannot be made.
    explicit PrivateTempFile(std::string_view stem);
    ~PrivateTempFile();
    PrivateTempFile(const PrivateTempFile&) = delete;
    PrivateTempFile& operator=(const PrivateTempFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The folder private temporary files are made in (the rule above).
std::filesystem::path PrivateTempFolder();

} // namespace platform
