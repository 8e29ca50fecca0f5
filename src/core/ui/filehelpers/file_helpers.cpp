/*
 * Creates a folder's description file, deletes files and tests them for being read-only. The first
 * two functions turn the program name into a real path with ProgramPath and swallow errors in two
 * layers: std::error_code for file system calls, a catch for what still throws.
 */
#include "core/ui/filehelpers/file_helpers.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/programpaths/read_only_file.hpp"
#include "platform/atomic_save.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

void WriteFolderInfoFile(std::string_view folder, std::string_view line)
{
    try {
        std::string name(folder);
        if (name.empty() || (name.back() != '\\' && name.back() != '/')) name += '\\';
        const fs::path info = ProgramPath(name + "Info.txt");
        std::error_code ec;
        // A file already there is kept as it is, so calling this again for the same folder changes
        // nothing.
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
        // The test keeps folders out: fs::remove would also delete an empty directory.
        if (!fs::is_regular_file(path, ec)) return false;
        return fs::remove(path, ec) && !ec;
    } catch (const std::exception&) {
        return false;
    }
}

bool FileIsReadOnly(std::string_view fileName, bool showMessage)
{
    const bool readOnly = FileIsReadOnlyOnDisk(fileName);
    if (readOnly && showMessage) platform::ShowMessage(ReadOnlyFileMessage(fileName));
    return readOnly;
}

} // namespace qv
