#include "platform/atomic_save.hpp"

#include "platform/file_error.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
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

bool WriteAll(int fd, std::string_view data)
{
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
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

    // Make the rename itself durable; a failure here loses nothing, so it is not reported.
    const int dirFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void SaveFileAtomically(const fs::path& requested, std::string_view data)
{
    AtomicFileWriter writer(requested);
    writer.Write(data);
    writer.Commit();
}

void SaveFilePairAtomically(const fs::path& first, std::string_view firstData, const fs::path& second,
                            std::string_view secondData)
{
    AtomicFileWriter a(first), b(second);
    a.Write(firstData);
    b.Write(secondData);
    a.Flush();
    b.Flush();
    // The first file's old content kept aside under a second name (a hard link: no copy), to be put
    // back should the second file not go in.
    const fs::path target = a.Target();
    std::error_code ec;
    const bool existed = fs::exists(target, ec);
    fs::path kept;
    if (existed) {
        for (int n = 0; n < 100 && kept.empty(); ++n) {
            const fs::path name =
                target.parent_path() / ("." + target.filename().string().substr(0, 100) + ".old" +
                                        std::to_string(::getpid()) + "_" + std::to_string(n));
            if (::link(target.c_str(), name.c_str()) == 0)
                kept = name;
            else if (errno != EEXIST)
                break;
        }
        if (kept.empty()) throw FileError(Describe(first, "cannot keep the old file aside", errno));
    }
    a.Commit();
    try {
        b.Commit();
    } catch (const FileError&) {
        if (existed)
            ::rename(kept.c_str(), target.c_str());
        else
            ::unlink(target.c_str());
        throw;
    }
    if (existed) ::unlink(kept.c_str());
}

void CopyFileAtomically(const fs::path& source, const fs::path& target)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) throw FileError("Cannot read \"" + source.string() + "\"");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError("Cannot read \"" + source.string() + "\"");
    SaveFileAtomically(target, data);
}

} // namespace platform
