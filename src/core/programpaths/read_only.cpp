/*
 * Resolves a program name to a path, then judges by the permission bits and by the process's own
 * access whether the file can be written. Failures on the way count as not read-only.
 */
#include "core/programpaths/read_only.hpp"

#include "core/programpaths/program_paths.hpp"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace qv {

namespace fs = std::filesystem;

bool FileIsMarkedReadOnly(std::string_view fileName)
{
    try {
        const fs::path path = ProgramPath(fileName);
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (ec || !fs::exists(status)) return false;
        const fs::perms p = status.permissions();
        const bool nobodyWrites =
            (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
            fs::perms::none;
        // The bits are tested as well because access can grant writing to a privileged user even
        // when no write bit is set.
        return nobodyWrites || ::access(path.c_str(), W_OK) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

std::string ReadOnlyFileMessage(std::string_view fileName)
{
    return "The file " + std::string(fileName) + " is read only!";
}

} // namespace qv
