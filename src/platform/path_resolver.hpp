// Resolving the program's file names inside the program folder.
//
// The program names its files the Windows way: "\" (or "/") between the parts and any letter case,
// e.g. "Ini\QV_Composite_8.ini". On Linux the names are matched against the folder's entries
// component by component without regard to case; a component that exists keeps its spelling on the
// disk, and from the first component that does not exist on, the rest of the name is taken as given
// (that is where a new file is to be created).
//
// A name can never leave its root: an absolute name ("/x", "\x", "C:\x"), a ".." component, or an
// empty name is refused with a platform::FileError. "." components and doubled separators are
// skipped. (A symbolic link that the user placed inside the folder is followed like any entry.)
#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

namespace platform {

struct ResolvedPath
{
    std::filesystem::path path; // the entry on the disk, or where to create it
    bool exists = false;        // the whole name was found
};

// `name` is a text of the engine (Windows-1252 single bytes).
ResolvedPath ResolveName(const std::filesystem::path& root, std::string_view name);
ResolvedPath ResolveName(const std::filesystem::path& root, const QString& name);
inline ResolvedPath ResolveName(const std::filesystem::path& root, const char* name)
{
    return ResolveName(root, std::string_view(name));
}

// The same inside the program folder (platform::ProgramFolder()).
ResolvedPath ResolveInProgramFolder(std::string_view name);

// The program folder's sub-folder `name`, resolved as above and made when missing, so that the file
// dialogs that open in it (the price histories' "TIME_SET", the tools' "Similarities", "Intermarket"
// and "Work") show a folder that exists. A folder that cannot be made is still returned: the dialog
// then shows what it finds there. Throws platform::FileError for a name that would leave the folder.
std::filesystem::path MadeInProgramFolder(std::string_view name);

} // namespace platform
