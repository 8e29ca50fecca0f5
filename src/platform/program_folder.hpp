// The program folder: where Quorvane keeps its settings, models and data.
//
// It is $QUORVANE_HOME when that is set and not empty (a relative value is taken from the current
// folder), else ~/.local/share/quorvane. On every start the folder is created when missing and
// filled from the default files of the resources folder: what is missing is copied (sub-folders
// included, names matched without regard to case as everywhere in the program folder); a file that
// is already there is never overwritten, so the user's changes stay.
#pragma once

#include <filesystem>
#include <vector>

namespace platform {

// The program folder's location (not created). Throws platform::FileError when neither
// QUORVANE_HOME nor a home folder is known.
std::filesystem::path ProgramFolder();

// The per-user configuration folder ("quorvane" in the desktop's configuration folder, through
// QStandardPaths: $XDG_CONFIG_HOME/quorvane, else ~/.config/quorvane); not created. The settings of
// the installation that the program keeps outside its program folder live there.
std::filesystem::path ConfigurationFolder();

// The first of `candidates` that is a folder, or an empty path when none is.
std::filesystem::path FindResourcesFolder(const std::vector<std::filesystem::path>& candidates);

// The places of the resources folder for an executable in `exeDir`, in the order they are tried:
// "<exeDir>/resources", "<exeDir>/../share/quorvane/resources" (an installed program), then
// `buildTimeFolder` (the source tree of a development build), when not empty.
std::vector<std::filesystem::path> ResourcesCandidates(const std::filesystem::path& exeDir,
                                                       const std::filesystem::path& buildTimeFolder);

struct PreparedFolder
{
    int copiedFiles = 0; // default files copied because they were missing
};

// Creates `folder` when missing and copies into it every file of `resources` that it lacks.
// An empty `resources` path only creates the folder. Throws platform::FileError when the folder
// cannot be made or a missing file cannot be copied.
PreparedFolder PrepareProgramFolder(const std::filesystem::path& folder,
                                    const std::filesystem::path& resources);

} // namespace platform
