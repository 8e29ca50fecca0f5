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
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// Files replaced together or not at all (a scenario and its results, the three files of a network
// model). Every file is written to a temporary file beside its target and flushed; the old files
// are kept aside (hard links, no copy); then a journal naming them all is put in place in the
// first file's folder, and only then are the files renamed into place. A process that is killed
// between the renames leaves the journal, and RecoverFileSet finishes the save the next time the set
// is read or saved. When a rename fails every file renamed before it is put back, so on any failure
// all the old files stay byte for byte (a file that did not exist is not left), no temporary file is
// left, and a platform::FileError says what went wrong.
struct FileContent
{
    std::filesystem::path Target;
    std::string_view Data;
};
void SaveFileSetAtomically(const std::vector<FileContent>& files);

// Puts right what a killed save of the set left behind, with the same targets as the save (first
// file first): a save killed after its journal was in place is finished (the new files go in),
// one killed before is undone (the old files were never touched), and the temporary files, kept old
// files and journals of processes that are gone are removed. Saves of a process still running are
// left alone. Nothing is reported: what cannot be put right stays for the reader to judge.
void RecoverFileSet(const std::vector<std::filesystem::path>& targets);

// Hooks for the tests of the savers; the program sets none.
namespace savetest {
// The bytes every save of the process may still write in all: a write past them fails as on a
// full disk (ENOSPC). A negative budget (the default) is no limit.
void SetWriteBudget(long long bytes);
// Called by SaveFileSetAtomically after file Index of the set is renamed into place (a test stops
// the save there, as a kill would). An empty function removes the hook.
void SetAfterRenameHook(std::function<void(int index)> hook);
} // namespace savetest

// Copies a file into place the same way (used when the program folder is filled).
void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace platform
