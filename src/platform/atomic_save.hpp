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
#include <string>
#include <string_view>

namespace platform {

void SaveFileAtomically(const std::filesystem::path& target, std::string_view data);

// The same for data written piece by piece (files too large to hold at once): Write appends to the
// temporary file, Commit puts it in place of the target. A writer destroyed without Commit (a
// broken build, an exception) removes its temporary file and leaves the target as it was. Every
// failure throws a platform::FileError.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(const std::filesystem::path& target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::string_view data);
    // Flushes the temporary file to the disk (Commit does it when it has not been done).
    void Flush();
    void Commit();
    // The file that Commit replaces (symbolic links followed).
    const std::filesystem::path& Target() const { return target_; }

private:
    void Fail(const char* what, int error);

    std::filesystem::path requested_;
    std::filesystem::path target_;
    std::filesystem::path folder_;
    std::string tempPath_;
    int fd_ = -1;
    bool flushed_ = false;
    bool done_ = false;
};

// Two files replaced together or not at all (a scenario and its results): both are written to
// temporary files first, then renamed into place; when the second rename fails the first file is
// put back as it was (a first file that did not exist is removed again). On any failure both old
// files stay byte for byte, and a platform::FileError says what went wrong.
void SaveFilePairAtomically(const std::filesystem::path& first, std::string_view firstData,
                            const std::filesystem::path& second, std::string_view secondData);

// Copies a file into place the same way (used when the program folder is filled).
void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace platform
