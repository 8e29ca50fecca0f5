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

void SaveFileAtomically(const fs::path& requested, std::string_view data)
{
    const fs::path target = FollowLinks(requested);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            throw FileError("Cannot save \"" + requested.string() + "\": cannot create the folder \"" +
                            folder.string() + "\": " + ec.message());
    }

    // ".<name>.XXXXXX" next to the target; the name is cut so the whole stays within NAME_MAX.
    std::string stem = target.filename().string().substr(0, 100);
    std::string pattern = (folder / ("." + stem + ".XXXXXX")).string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) throw FileError(Describe(requested, "cannot create a temporary file", errno));
    const std::string tempPath(tempName.data());

    auto fail = [&](const char* what) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        throw FileError(Describe(requested, what, error));
    };

    if (!WriteAll(fd, data)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        fail("cannot write");
    }
    if (::fchmod(fd, NewFileMode(target)) != 0 || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        fail("cannot flush");
    }
    if (::close(fd) != 0) fail("cannot close");
    if (::rename(tempPath.c_str(), target.c_str()) != 0) fail("cannot replace the old file");

    // Make the rename itself durable; a failure here loses nothing, so it is not reported.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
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
