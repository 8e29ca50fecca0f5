#include "events/models/protected_model.hpp"

#include "core/text/short_text.hpp"
#include "events/models/model_services.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "platform/ini_file.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t MaxModelFileSize = 64u * 1024u * 1024u;

// The key byte of the 1-based position: a multiplicative hash of the position, never 0, so that
// every byte of the file changes.
std::uint8_t KeyByte(std::uint64_t Position)
{
    const std::uint32_t x = static_cast<std::uint32_t>(Position * 2654435761u) ^ 0x5EA1C0DEu;
    const auto key = static_cast<std::uint8_t>((x >> 24) ^ (x >> 13) ^ (x >> 5));
    return key == 0 ? 0xA7 : key;
}

} // namespace

bool IsProtectedModelName(std::string_view FileName)
{
    const std::size_t slash = FileName.find_last_of("/\\");
    if (slash != std::string_view::npos) FileName.remove_prefix(slash + 1);
    // The second word between dots (runs of dots count as one separator).
    int word = 0;
    std::size_t pos = 0;
    while (pos < FileName.size()) {
        while (pos < FileName.size() && FileName[pos] == '.')
            ++pos;
        if (pos >= FileName.size()) break;
        const std::size_t end = std::min(FileName.find('.', pos), FileName.size());
        if (++word == 2) return UpperCaseAscii(FileName.substr(pos, end - pos)) == "HPP";
        pos = end;
    }
    return false;
}

std::string ScrambleModelBytes(std::string_view Bytes)
{
    std::string out(Bytes);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<std::uint8_t>(out[i]) ^ KeyByte(i + 1));
    return out;
}

std::string ReadModelFileBytes(const std::string& FileName)
{
    const fs::path path = platform::IniFile::ResolveFileName(FileName);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) throw platform::FileError("Cannot read \"" + path.string() + "\": " + ec.message());
    if (size > MaxModelFileSize)
        throw platform::FileError("Cannot read \"" + path.string() + "\": it is too large for a model file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::FileError("Cannot read \"" + path.string() + "\"");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw platform::FileError("Cannot read \"" + path.string() + "\"");
    return data;
}

void ScrambleModelFile(const std::string& Source, const std::string& Target)
{
    const std::string data = ScrambleModelBytes(ReadModelFileBytes(Source));
    platform::SaveFileAtomically(platform::IniFile::ResolveFileName(Target), data);
    for (int i = 0; i < 3; ++i)
        ModelServices().ProcessPendingEvents();
}

void UnscrambleModelFile(const std::string& Source, const std::string& Target)
{
    ScrambleModelFile(Source, Target);
}

} // namespace qv
