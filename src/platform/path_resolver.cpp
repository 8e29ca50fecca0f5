/*
 * Turns a name written with either slash and in any letter case into a path below a root folder.
 * ResolveName first refuses names by their form, then splits the rest into components and walks
 * the disk one folder at a time with FindEntry. The other entry points only convert the text or
 * supply the program folder before the same walk, so the same refusals hold for them.
 */
#include "platform/path_resolver.hpp"

#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"

#include <QStringList>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

[[noreturn]] void Refuse(const QString& name, const char* why)
{
    throw FileError("The name \"" + name.toStdString() + "\" is refused: " + why);
}

// The entry of `folder` whose name equals `component` without regard to case; an exact match wins,
// otherwise the first in name order, so the choice does not depend on the order of the listing.
std::optional<fs::path> FindEntry(const fs::path& folder, const QString& component)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that cannot be listed gives no match, so the caller treats the component as new.
    if (ec) return std::nullopt;
    std::optional<fs::path> best;
    QString bestName;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path entry = it->path();
        const QString entryName = QString::fromStdString(entry.filename().string());
        if (entryName == component) return entry;
        // For "b.ini" with only "B.ini" and "b.INI" present, "B.ini" wins whichever is listed
        // first, because "B" sorts before "b".
        if (entryName.compare(component, Qt::CaseInsensitive) == 0 && (!best || entryName < bestName)) {
            best = entry;
            bestName = entryName;
        }
    }
    return best;
}

} // namespace

ResolvedPath ResolveName(const fs::path& root, const QString& name)
{
    if (name.trimmed().isEmpty()) Refuse(name, "it is empty");
    if (name.contains(QChar(0))) Refuse(name, "it holds a NUL character");
    if (name.startsWith('\\') || name.startsWith('/'))
        Refuse(name, "an absolute path cannot be used inside the program folder");
    // This also catches "C:x", which has no separator after the colon.
    if (name.size() >= 2 && name.at(1) == ':' && name.at(0).isLetter())
        Refuse(name, "a drive path cannot be used inside the program folder");

    QString unified = name;
    unified.replace('\\', '/');
    QStringList components;
    for (const QString& component : unified.split('/', Qt::SkipEmptyParts)) {
        if (component == ".") continue;
        if (component == "..") Refuse(name, "\"..\" cannot leave the program folder");
        components.append(component);
    }
    // Reached by names such as "." or "./.", which are not blank but leave no component.
    if (components.isEmpty()) Refuse(name, "it names no file");

    ResolvedPath result;
    result.path = root;
    bool found = true;
    for (const QString& component : components) {
        if (found) {
            if (std::optional<fs::path> entry = FindEntry(result.path, component)) {
                result.path = *entry;
                continue;
            }
            // After the first miss the disk is not consulted again: with only "Ini" present,
            // "ini\New\a.ini" gives root/Ini/New/a.ini, and exists is false.
            found = false;
        }
        result.path /= component.toStdString();
    }
    result.exists = found;
    return result;
}

ResolvedPath ResolveName(const fs::path& root, std::string_view name)
{
    return ResolveName(root, ToUnicode(name));
}

ResolvedPath ResolveInProgramFolder(std::string_view name)
{
    return ResolveName(ProgramFolder(), name);
}

fs::path MadeInProgramFolder(std::string_view name)
{
    const ResolvedPath folder = ResolveInProgramFolder(name);
    if (!folder.exists) {
        std::error_code ec;
        fs::create_directories(folder.path, ec);
    }
    return folder.path;
}

} // namespace platform
