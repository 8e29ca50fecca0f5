/*
 * Turns the ways a lookup or a read can fail, thrown errors and error states alike, into an empty
 * optional, so callers test one result. The two functions share no state; a path found by the
 * first can be handed to the second.
 */
#include "platform/file_bytes.hpp"

#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

std::optional<std::filesystem::path> FindFileInFolder(const std::filesystem::path& Folder,
                                                      std::string_view Name)
{
    try {
        const ResolvedPath found = ResolveName(Folder, Name);
        std::error_code ec;
        // The error_code overload answers false when the query itself fails, where the other one
        // would throw a filesystem_error that the handler below does not catch.
        if (!found.exists || !std::filesystem::is_regular_file(found.path, ec)) return std::nullopt;
        return found.path;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in) return std::nullopt;
    try { // the stream buffer throws when the read itself fails (a folder opened as a file)
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

} // namespace platform
