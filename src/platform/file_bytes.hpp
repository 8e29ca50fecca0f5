// Reading vendor data files: a file found in a folder whatever the letter case of its name, and a
// whole file's bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// The regular file of that name inside Folder, matched without regard to letter case
// (platform::ResolveName); nothing when there is none or the name is refused.
std::optional<std::filesystem::path> FindFileInFolder(const std::filesystem::path& Folder,
                                                      std::string_view Name);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& Path);

} // namespace platform
