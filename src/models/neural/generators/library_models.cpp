/*
 * Lists the model files of one folder and supplies the text that describes each. ListLibraryModels
 * parts the files by extension, reads a description from the plain ones only, sorts each group and
 * joins them. LibraryDescriptionLines cuts such a description into lines for display.
 */
#include "models/neural/generators/library_models.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace qv {

namespace {

// Changes the letters a to z only; other bytes stay as they are, whatever the locale.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

std::string LibraryModelDescription(const std::filesystem::path& File)
{
    // Binary mode leaves line ends untouched, so a carriage return is taken off below. A file that
    // cannot be opened skips the loop and gives "No Info".
    std::ifstream in(File, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "HEADER=Trend" gives "Trend"; a bare "HEADER=" gives an empty text, not "No Info". The
        // first match ends the search.
        if (line.find("HEADER=") != std::string::npos)
            return line.size() > 7 ? line.substr(7) : std::string();
    }
    return "No Info";
}

std::vector<std::string> LibraryDescriptionLines(const std::string& Description)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    // "A^B" gives two lines, "A^" gives "A" and an empty one, and an empty description gives one
    // empty line, so the result has at least one element.
    for (;;) {
        const std::size_t at = Description.find('^', from);
        lines.push_back(Description.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return lines;
}

std::vector<TLibraryModel> ListLibraryModels(const std::filesystem::path& Folder)
{
    std::vector<TLibraryModel> protectedModels, plainModels;
    std::error_code error;
    // The error_code forms report failure without throwing: a folder that cannot be opened ends
    // the loop before its first pass.
    for (std::filesystem::directory_iterator it(Folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        const std::string ext = Upper(it->path().extension().string());
        if (ext == ".HPP")
            protectedModels.push_back({it->path(), name, "Protected Model", true});
        else if (ext == ".HYP")
            plainModels.push_back({it->path(), name, LibraryModelDescription(it->path()), false});
    }
    // Compares without regard to case, then by the exact name, so names that differ only in case
    // still have a fixed order.
    const auto byName = [](const TLibraryModel& a, const TLibraryModel& b) {
        const std::string ua = Upper(a.Name), ub = Upper(b.Name);
        return ua != ub ? ua < ub : a.Name < b.Name;
    };
    std::sort(protectedModels.begin(), protectedModels.end(), byName);
    std::sort(plainModels.begin(), plainModels.end(), byName);
    protectedModels.insert(protectedModels.end(), plainModels.begin(), plainModels.end());
    return protectedModels;
}

} // namespace qv
