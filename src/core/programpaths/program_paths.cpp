/*
 * Translates between program names, written with backslashes below the program folder, and real
 * paths on the disk. ProgramFolder builds such names; ProgramPath takes the folder off again and
 * resolves the remainder. Both start from FolderText, so the prefix that one writes is the prefix
 * the other looks for.
 */
#include "core/programpaths/program_paths.hpp"

#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"
#include "platform/program_folder.hpp"

#include <QString>

namespace qv {

namespace {

std::string FolderText()
{
    const std::filesystem::path folder = platform::ProgramFolder();
    std::string text = platform::FromUnicode(QString::fromStdString(folder.string()));
    // Trailing separators go so that callers can add exactly one; a root of a single character is
    // kept.
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text;
}

std::string WithBackslashes(std::string s)
{
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

} // namespace

std::string ProgramFolder(std::string_view subFolder)
{
    std::string result = FolderText() + "\\";
    // AddBackslash's rule, without its cut at 255 characters: a folder name may be longer.
    result += subFolder;
    if (result.back() != '\\') result += '\\';
    return result;
}

std::filesystem::path ProgramPath(std::string_view name)
{
    const std::string home = WithBackslashes(FolderText());
    std::string n = WithBackslashes(std::string(name));
    std::string_view rest;
    // The prefix counts only if the name ends there or a backslash follows: with the home
    // "\opt\qv", the name "\opt\qv2\a.ini" is not inside it.
    if (n.size() >= home.size() && n.compare(0, home.size(), home) == 0 &&
        (n.size() == home.size() || n[home.size()] == '\\')) {
        // A view into n, so n must stay unchanged until the name is resolved.
        rest = std::string_view(n).substr(home.size());
    } else if (!n.empty() && n.front() == '\\') {
        // Another absolute name: taken as it stands.
        std::string unix = n;
        for (char& c : unix)
            if (c == '\\') c = '/';
        return std::filesystem::path(platform::ToUnicode(unix).toStdString());
    } else {
        rest = n;
    }
    // What follows the home begins with a separator, which is removed to leave a relative name
    // such as "Ini\a.ini".
    while (!rest.empty() && rest.front() == '\\')
        rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '\\')
        rest.remove_suffix(1);
    if (rest.empty()) return platform::ProgramFolder();
    return platform::ResolveInProgramFolder(rest).path;
}

} // namespace qv
