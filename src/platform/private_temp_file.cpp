/*
 * Creates an empty file under a unique name when the object is built and removes it when the
 * object ends. The descriptor is closed at once and only the path is kept, so users open the file
 * again through Path().
 */
#include "platform/private_temp_file.hpp"

#include "platform/file_error.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

fs::path PrivateTempFolder()
{
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const fs::path folder(runtime);
        // A relative value, or one that is no folder, falls through to the system's temporary
        // folder.
        if (folder.is_absolute() && fs::is_directory(folder, ec)) return folder;
    }
    fs::path folder = fs::temp_directory_path(ec);
    if (ec || folder.empty()) folder = "/tmp";
    return folder;
}

PrivateTempFile::PrivateTempFile(std::string_view stem)
{
    std::string name = "quorvane-";
    // For example, "my file.txt" becomes "my_file_txt".
    for (char c : stem.substr(0, 40)) // letters, digits, "-" and "_" only: the stem is no path
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    const std::string pattern = (PrivateTempFolder() / (name + "-XXXXXX")).string();
    // mkstemp writes the chosen characters over the X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data()); // mode 0600
    if (fd < 0)
        throw FileError("Cannot make a temporary file in \"" + PrivateTempFolder().string() +
                        "\": " + std::strerror(errno));
    ::close(fd);
    path_ = fs::path(buffer.data());
}

PrivateTempFile::~PrivateTempFile()
{
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    fs::remove(path_, ec);
}

} // namespace platform
