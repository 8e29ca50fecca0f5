#include "platform/atomic_save.hpp"

#include "platform/file_error.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string Describe(const fs::path& path, const char* what, int error)
{
    return std::string("Cannot save \"") + path.string() + "\": " + what + ": " + std::strerror(error);
}

// A symbolic link is saved through: the file it points at is replaced, the link stays.
fs::path FollowLinks(const fs::path& target)
{
    std::error_code ec;
    fs::path path = target;
    for (int depth = 0; depth < 40 && fs::is_symlink(path, ec); ++depth) {
        fs::path next = fs::read_symlink(path, ec);
        if (ec) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

mode_t NewFileMode(const fs::path& target)
{
    struct stat st
    {
    };
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::atomic<long long>& WriteBudget()
{
    static std::atomic<long long> budget{-1};
    return budget;
}

// What a write may still put down under the tests' budget (all of it without one).
std::size_t Allowed(std::size_t wanted)
{
    long long budget = WriteBudget().load();
    while (budget >= 0) {
        const long long take = std::min<long long>(budget, static_cast<long long>(wanted));
        if (WriteBudget().compare_exchange_weak(budget, budget - take)) return static_cast<std::size_t>(take);
    }
    return wanted;
}

bool WriteAll(int fd, std::string_view data)
{
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const std::size_t allowed = Allowed(left);
        if (allowed == 0) {
            errno = ENOSPC;
            return false;
        }
        const ssize_t n = ::write(fd, p, allowed);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the renames in a folder durable; a failure here loses nothing, so it is not reported.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const fs::path& requested)
    : requested_(requested), target_(FollowLinks(requested))
{
    folder_ = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
        fs::create_directories(folder_, ec);
        if (ec)
            throw FileError("Cannot save \"" + requested_.string() + "\": cannot create the folder \"" +
                            folder_.string() + "\": " + ec.message());
    }

    // ".<name>.XXXXXX" next to the target; the name is cut so the whole stays within NAME_MAX.
    std::string stem = target_.filename().string().substr(0, 100);
    std::string pattern = (folder_ / ("." + stem + ".XXXXXX")).string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    fd_ = ::mkstemp(tempName.data());
    if (fd_ < 0) throw FileError(Describe(requested_, "cannot create a temporary file", errno));
    tempPath_ = tempName.data();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (done_) return;
    if (fd_ >= 0) ::close(fd_);
    ::unlink(tempPath_.c_str());
}

void AtomicFileWriter::Fail(const char* what, int error)
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(tempPath_.c_str());
    done_ = true;
    throw FileError(Describe(requested_, what, error));
}

void AtomicFileWriter::Write(std::string_view data)
{
    if (done_ || fd_ < 0) throw FileError(Describe(requested_, "cannot write", EBADF));
    if (!WriteAll(fd_, data)) Fail("cannot write", errno);
}

void AtomicFileWriter::Flush()
{
    if (flushed_) return;
    if (done_ || fd_ < 0) throw FileError(Describe(requested_, "cannot write", EBADF));
    if (::fchmod(fd_, NewFileMode(target_)) != 0 || ::fsync(fd_) != 0) Fail("cannot flush", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail("cannot close", errno);
    flushed_ = true;
}

void AtomicFileWriter::Commit()
{
    Flush();
    if (done_) throw FileError(Describe(requested_, "cannot write", EBADF));
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) Fail("cannot replace the old file", errno);
    done_ = true;

    SyncFolder(folder_);
}

void SaveFileAtomically(const fs::path& requested, std::string_view data)
{
    AtomicFileWriter writer(requested);
    writer.Write(data);
    writer.Commit();
}

namespace {

// ----- the names a set save gives its files -----
// ".<name>.<owner>.<kind>" beside the target: kind "new" (a new file before it goes in), "old" (the
// old file kept aside), "set" (the journal, beside the first target) and "setnew" (the journal
// being written). The owner is the process (its id and start time, so that a later process with
// the same id is not taken for it) and a number of its saves.

struct Owner
{
    long long Pid = 0;
    unsigned long long Start = 0;
};

// The start time of a process (clock ticks after boot), from field 22 of /proc/<pid>/stat.
std::optional<unsigned long long> StartTime(long long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // Fields 3 .. 21 come before it.
    for (int n = 3; n <= 21; ++n)
        if (!(fields >> field)) return std::nullopt;
    unsigned long long start = 0;
    if (!(fields >> start)) return std::nullopt;
    return start;
}

// This process (looked up again in a child made by fork).
Owner ThisProcess()
{
    static thread_local Owner owner;
    const long long pid = ::getpid();
    if (owner.Pid != pid) owner = {pid, StartTime(pid).value_or(0)};
    return owner;
}

bool IsRunning(const Owner& owner)
{
    if (owner.Pid == ThisProcess().Pid) return true;
    if (owner.Pid <= 0 || owner.Pid > std::numeric_limits<pid_t>::max()) return false;
    if (::kill(static_cast<pid_t>(owner.Pid), 0) != 0 && errno == ESRCH) return false;
    const std::optional<unsigned long long> start = StartTime(owner.Pid);
    return !start || *start == owner.Start;
}

std::string Stem(const fs::path& target)
{
    return target.filename().string().substr(0, 100);
}

fs::path SetFileName(const fs::path& target, const std::string& tag, const char* kind)
{
    return target.parent_path() / ("." + Stem(target) + "." + tag + "." + kind);
}

// A file of a set save of Target: its owner and kind, or nothing.
struct SetFile
{
    Owner owner;
    std::string kind;
};
std::optional<SetFile> ParseSetFile(const std::string& name, const std::string& stem)
{
    static const char* const kinds[] = {"new", "old", "set", "setnew"};
    const std::string head = "." + stem + ".";
    if (name.compare(0, head.size(), head) != 0) return std::nullopt;
    const std::string rest = name.substr(head.size());
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    SetFile file;
    file.kind = rest.substr(dot + 1);
    if (std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return file.kind == k; }) ==
        std::end(kinds))
        return std::nullopt;
    const std::string tag = rest.substr(0, dot);
    unsigned long long save = 0;
    char tail = 0;
    if (std::sscanf(tag.c_str(), "%lld-%llu-%llu%c", &file.owner.Pid, &file.owner.Start, &save, &tail) != 3)
        return std::nullopt;
    return file;
}

// ----- the journal: "QVSET1", then per file its target, its new file and its kept old file (empty
// when there was none), every field ended by a zero byte (no path holds one) -----

struct SetEntry
{
    fs::path Target, Fresh, Kept;
};

constexpr std::string_view kJournalHead = "QVSET1";

std::string JournalText(const std::vector<SetEntry>& entries)
{
    std::string text(kJournalHead);
    text.push_back('\0');
    for (const SetEntry& e : entries)
        for (const fs::path* p : {&e.Target, &e.Fresh, &e.Kept}) {
            text += p->string();
            text.push_back('\0');
        }
    return text;
}

std::optional<std::vector<SetEntry>> ReadJournal(const fs::path& journal)
{
    std::ifstream in(journal, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return std::nullopt;
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\0', from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    if (from != text.size() || fields.empty() || fields[0] != kJournalHead || (fields.size() - 1) % 3 != 0)
        return std::nullopt;
    std::vector<SetEntry> entries;
    for (std::size_t k = 1; k < fields.size(); k += 3) {
        if (fields[k].empty() || fields[k + 1].empty()) return std::nullopt;
        entries.push_back({fields[k], fields[k + 1], fields[k + 2]});
    }
    return entries;
}

bool Exists(const fs::path& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

void SyncFolders(const std::vector<SetEntry>& entries)
{
    std::vector<fs::path> folders;
    for (const SetEntry& e : entries)
        folders.push_back(e.Target.parent_path());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const fs::path& f : folders)
        SyncFolder(f);
}

// The save of a journal finished: every new file still beside its target goes in. False, with
// errno, when one cannot. Each rename leaves a state from which Finish and Undo can both go on.
bool Finish(const std::vector<SetEntry>& entries, const std::function<void(int)>& afterRename)
{
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const SetEntry& e = entries[k];
        if (!Exists(e.Fresh)) continue;
        if (::rename(e.Fresh.c_str(), e.Target.c_str()) != 0) return false;
        if (afterRename) afterRename(static_cast<int>(k));
    }
    return true;
}

// The end of a finished save: the journal and the kept old files go.
void Forget(const std::vector<SetEntry>& entries, const fs::path& journal)
{
    SyncFolders(entries);
    ::unlink(journal.c_str());
    SyncFolder(journal.parent_path());
    for (const SetEntry& e : entries)
        if (!e.Kept.empty()) ::unlink(e.Kept.c_str());
}

// The set back as it was: each new file already in place goes back to its new name and each kept
// old file back to its target (every step again a state from which Finish and Undo can go on);
// then the journal goes, and with it the save, and the new and kept files are removed.
void Undo(const std::vector<SetEntry>& entries, const fs::path& journal)
{
    for (const SetEntry& e : entries) {
        if (!Exists(e.Fresh) && Exists(e.Target)) ::rename(e.Target.c_str(), e.Fresh.c_str());
        if (!e.Kept.empty() && Exists(e.Kept)) ::rename(e.Kept.c_str(), e.Target.c_str());
    }
    SyncFolders(entries);
    ::unlink(journal.c_str());
    SyncFolder(journal.parent_path());
    for (const SetEntry& e : entries) {
        ::unlink(e.Fresh.c_str());
        if (!e.Kept.empty()) ::unlink(e.Kept.c_str());
    }
}

std::function<void(int)>& AfterRenameHook()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

void RecoverFileSet(const std::vector<fs::path>& requested)
{
    if (requested.empty()) return;
    std::vector<fs::path> targets;
    for (const fs::path& t : requested)
        targets.push_back(FollowLinks(t));
    // The listing of each folder: its set files of processes that are gone.
    struct Found
    {
        fs::path path;
        std::string kind;
    };
    std::vector<Found> found;
    std::vector<fs::path> listed;
    for (const fs::path& target : targets) {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.empty() || name[0] != '.') continue;
            const std::optional<SetFile> file = ParseSetFile(name, Stem(target));
            if (!file || IsRunning(file->owner)) continue;
            if (std::find(listed.begin(), listed.end(), it->path()) != listed.end()) continue;
            listed.push_back(it->path());
            found.push_back({it->path(), file->kind});
        }
    }
    // Journals first: their saves are finished (or, when a file cannot go in, undone).
    for (const Found& f : found) {
        if (f.kind != "set") continue;
        const std::optional<std::vector<SetEntry>> entries = ReadJournal(f.path);
        if (!entries) continue; // not ours to judge: it stays
        if (Finish(*entries, {}))
            Forget(*entries, f.path);
        else
            Undo(*entries, f.path);
    }
    // Then what saves killed before their journal left: the old files were never touched.
    for (const Found& f : found)
        if (f.kind != "set") ::unlink(f.path.c_str());
}

void SaveFileSetAtomically(const std::vector<FileContent>& files)
{
    if (files.empty()) return;
    std::vector<fs::path> targets;
    for (const FileContent& f : files)
        targets.push_back(f.Target);
    RecoverFileSet(targets);

    static std::atomic<unsigned long long> saves{0};
    const Owner self = ThisProcess();
    const std::string tag =
        std::to_string(self.Pid) + "-" + std::to_string(self.Start) + "-" + std::to_string(saves++);
    std::vector<SetEntry> entries;
    fs::path journal, journalDraft;
    auto cleanUp = [&] {
        for (const SetEntry& e : entries) {
            ::unlink(e.Fresh.c_str());
            if (!e.Kept.empty()) ::unlink(e.Kept.c_str());
        }
        if (!journalDraft.empty()) ::unlink(journalDraft.c_str());
    };
    // Writes Data to a new file of the set (never one that is there) and flushes it.
    auto writeNew = [&](const fs::path& path, std::string_view data, const fs::path& requested, mode_t mode) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) throw FileError(Describe(requested, "cannot create a temporary file", errno));
        const bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
        const int error = errno;
        if (::close(fd) != 0 || !ok) {
            ::unlink(path.c_str());
            throw FileError(Describe(requested, ok ? "cannot close" : "cannot write", ok ? errno : error));
        }
    };
    try {
        for (const FileContent& f : files) {
            SetEntry e;
            e.Target = FollowLinks(f.Target);
            const fs::path folder = e.Target.has_parent_path() ? e.Target.parent_path() : fs::path(".");
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) {
                fs::create_directories(folder, ec);
                if (ec)
                    throw FileError("Cannot save \"" + f.Target.string() + "\": cannot create the folder \"" +
                                    folder.string() + "\": " + ec.message());
            }
            if (fs::is_directory(e.Target, ec))
                throw FileError(Describe(f.Target, "cannot replace the old file", EISDIR));
            e.Fresh = SetFileName(e.Target, tag, "new");
            const mode_t mode = NewFileMode(e.Target);
            entries.push_back(e);
            writeNew(e.Fresh, f.Data, f.Target, mode);
        }
        // The old files kept aside, to be put back should one of the new ones not go in.
        for (std::size_t k = 0; k < entries.size(); ++k) {
            SetEntry& e = entries[k];
            if (!Exists(e.Target)) continue;
            const fs::path kept = SetFileName(e.Target, tag, "old");
            if (::link(e.Target.c_str(), kept.c_str()) != 0)
                throw FileError(Describe(files[k].Target, "cannot keep the old file aside", errno));
            e.Kept = kept;
        }
        for (const SetEntry& e : entries)
            SyncFolder(e.Target.parent_path());
        // The journal in place is the moment the save is made: from here on it is finished even when
        // the process is killed.
        journal = SetFileName(entries.front().Target, tag, "set");
        journalDraft = SetFileName(entries.front().Target, tag, "setnew");
        writeNew(journalDraft, JournalText(entries), files.front().Target, 0600);
        if (::rename(journalDraft.c_str(), journal.c_str()) != 0)
            throw FileError(Describe(files.front().Target, "cannot write the journal of the save", errno));
        journalDraft.clear();
        SyncFolder(journal.parent_path());
    } catch (...) {
        cleanUp();
        throw;
    }

    if (!Finish(entries, AfterRenameHook())) {
        const int error = errno;
        std::size_t failed = 0;
        while (failed + 1 < entries.size() && !Exists(entries[failed].Fresh))
            ++failed;
        Undo(entries, journal);
        throw FileError(Describe(files[failed].Target, "cannot replace the old file", error));
    }
    Forget(entries, journal);
}

namespace savetest {

void SetWriteBudget(long long bytes)
{
    WriteBudget().store(bytes);
}

void SetAfterRenameHook(std::function<void(int)> hook)
{
    AfterRenameHook() = std::move(hook);
}

} // namespace savetest

void CopyFileAtomically(const fs::path& source, const fs::path& target)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) throw FileError("Cannot read \"" + source.string() + "\"");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError("Cannot read \"" + source.string() + "\"");
    SaveFileAtomically(target, data);
}

} // namespace platform
