#pragma once
// The standard models library: the events-model files of the program's "Lib" folder that a network
// can take as its inputs, protected models ("*.HPP") first, then plain ones ("*.HYP"), each group by
// name, the extensions in any letter case.
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

struct TLibraryModel
{
    std::filesystem::path File;
    std::string Name;        // the file's name
    std::string Description; // "Protected Model", the first "HEADER=" line less 7 characters, or "No Info"
    bool Protected = false;  // "*.HPP"
};

// The models of Folder; none when it cannot be listed.
std::vector<TLibraryModel> ListLibraryModels(const std::filesystem::path& Folder);
// The description of a plain model file as the list shows it.
std::string LibraryModelDescription(const std::filesystem::path& File);
// The memo's lines of a description: split at each "^".
std::vector<std::string> LibraryDescriptionLines(const std::string& Description);

} // namespace qv
