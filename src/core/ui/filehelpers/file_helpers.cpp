#include "core/ui/filehelpers/file_helpers.hpp"

#include "core/programpaths/program_paths.hpp"
#include "platform/atomic_save.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace qv {

namespace fs = std::filesystem;

void WriteFolderInfoFile(std::string_view folder, std::string_view line)
{
    try {
        std::string name(folder);
        if (name.empty() || (name.back() != '\\' && name.back() != '/')) name += '\\';
        const fs::path info = ProgramPath(name + "Info.txt");
        std::error_code ec;
        if (fs::exists(info, ec)) return;
        fs::create_directories(info.parent_path(), ec);
        if (ec) return;
        platform::ProcessPendingEvents();
        platform::SaveFileAtomically(info, std::string(line) + "\r\n");
        platform::ProcessPendingEvents();
    } catch (const std::exception&) {
        // The folder's description is a convenience: failing to write it is no error.
    }
}

bool EraseFileIfExists(std::string_view fileName)
{
    try {
        const fs::path path = ProgramPath(fileName);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return false;
        return fs::remove(path, ec) && !ec;
    } catch (const std::exception&) {
        return false;
    }
}

bool FileIsReadOnly(std::string_view fileName, bool showMessage)
{
    bool readOnly = false;
    try {
        const fs::path path = ProgramPath(fileName);
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (!ec && fs::exists(status)) {
            const fs::perms p = status.permissions();
            const bool nobodyWrites =
                (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
                fs::perms::none;
            readOnly = nobodyWrites || ::access(path.c_str(), W_OK) != 0;
        }
    } catch (const std::exception&) {
        readOnly = false;
    }
    if (readOnly && showMessage)
        platform::ShowMessage("The file " + std::string(fileName) + " is read only!");
    return readOnly;
}

} // namespace qv
