/*
 * Locates the folders the program works in and fills the program folder from a tree of default
 * files. PrepareProgramFolder makes the folder first, then FillFolder walks the resources
 * recursively and copies what the target lacks, finding each target through ResolveName. The
 * functions that locate folders only work out or test paths, so asking for a location creates
 * nothing.
 */
#include "platform/program_folder.hpp"

#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"

#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

fs::path HomeFolder()
{
    // The variable wins over the user database, which is asked only when HOME is unset or empty.
    // An empty result means that neither gave a folder.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir)
        return pw->pw_dir;
    return {};
}

void EnsureFolder(const fs::path& folder)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    fs::create_directories(folder, ec);
    // The folder is tested again because something else may hold the name without an error being
    // reported; ec is then clear and the second wording is used.
    if (ec || !fs::is_directory(folder))
        throw FileError("Cannot create the folder \"" + folder.string() +
                        "\": " + (ec ? ec.message() : std::string("a file of that name is in the way")));
}

// Copies what `folder` lacks of `source`, one level at a time, with names matched case-insensitively.
void FillFolder(const fs::path& source, const fs::path& folder, PreparedFolder& result)
{
    std::error_code ec;
    std::vector<fs::path> entries;
    // The listing is read to its end before anything is copied. An error in opening or stepping
    // ends the loop and is reported after it.
    for (fs::directory_iterator it(source, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    if (ec) throw FileError("Cannot read the resources folder \"" + source.string() + "\": " + ec.message());
    // Sorting makes the outcome independent of the listing order. If the source holds "A.ini" and
    // "a.ini", "A.ini" is copied, and "a.ini" then finds its target present and is skipped.
    std::sort(entries.begin(), entries.end());

    for (const fs::path& entry : entries) {
        const QString name = QString::fromStdString(entry.filename().string());
        const ResolvedPath target = ResolveName(folder, name);
        if (fs::is_directory(entry, ec)) {
            if (!target.exists) EnsureFolder(target.path);
            // Where a file already stands under the name of a source folder, it stays and that
            // whole branch is skipped.
            if (fs::is_directory(target.path, ec)) FillFolder(entry, target.path, result);
        } else if (fs::is_regular_file(entry, ec) && !target.exists) {
            CopyFileAtomically(entry, target.path);
            ++result.copiedFiles;
        }
    }
}

} // namespace

fs::path ProgramFolder()
{
    if (const char* home = std::getenv("QUORVANE_HOME"); home != nullptr && *home != '\0') {
        std::error_code ec;
        fs::path folder = fs::absolute(home, ec);
        return ec ? fs::path(home) : folder;
    }
    const fs::path home = HomeFolder();
    if (home.empty())
        throw FileError("Cannot find the program folder: neither QUORVANE_HOME nor HOME is set");
    return home / ".local" / "share" / "quorvane";
}

fs::path ConfigurationFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) throw FileError("Cannot find the configuration folder: no home folder is known");
    return fs::path(base.toStdString()) / "quorvane";
}

fs::path FindResourcesFolder(const std::vector<fs::path>& candidates)
{
    std::error_code ec;
    for (const fs::path& candidate : candidates)
        if (!candidate.empty() && fs::is_directory(candidate, ec)) return candidate;
    return {};
}

std::vector<fs::path> ResourcesCandidates(const fs::path& exeDir, const fs::path& buildTimeFolder)
{
    std::vector<fs::path> candidates;
    if (!exeDir.empty()) {
        candidates.push_back(exeDir / "resources");
        // The ".." is folded by text alone, without looking at the disk: "/opt/q/bin" gives
        // "/opt/q/share/quorvane/resources".
        candidates.push_back((exeDir / ".." / "share" / "quorvane" / "resources").lexically_normal());
    }
    if (!buildTimeFolder.empty()) candidates.push_back(buildTimeFolder);
    return candidates;
}

PreparedFolder PrepareProgramFolder(const fs::path& folder, const fs::path& resources)
{
    PreparedFolder result;
    EnsureFolder(folder);
    if (!resources.empty()) FillFolder(resources, folder, result);
    return result;
}

} // namespace platform
