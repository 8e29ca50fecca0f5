#include "events/models/model_library.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/file_masks.hpp"
#include "core/text/short_text.hpp"
#include "platform/ansi_case.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_error.hpp"

#include <algorithm>
#include <exception>
#include <system_error>

namespace qv {

std::string LastModelFile;

namespace {

constexpr const char* kOptions = "OPTIONS";

std::vector<std::string> SplitAt(std::string_view Text, char Separator)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= Text.size()) {
        const std::size_t end = std::min(Text.find(Separator, start), Text.size());
        words.emplace_back(Text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

} // namespace

std::filesystem::path ModelLibraryPath()
{
    return ProgramPath(ProgramFolder(ModelLibraryFolder));
}

std::vector<TModelCategory> ReadModelCategories(const std::filesystem::path& IndexFile)
{
    std::vector<TModelCategory> categories;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(IndexFile, ec)) return categories;
    const TSpecIniFile ini(IndexFile);
    const std::string items = ini.ReadString(kOptions, ModelLibraryItemsKey, "");
    if (items.empty()) return categories;
    for (const std::string& word : SplitAt(items, '@')) {
        const std::vector<std::string> parts = SplitAt(word, '^');
        categories.push_back({parts[0], parts.size() > 1 ? parts[1] : std::string()});
    }
    return categories;
}

std::string LibraryModelName(std::string_view FileName)
{
    const std::size_t caret = FileName.find('^');
    if (caret == std::string_view::npos) return {};
    const std::string_view rest = FileName.substr(caret + 1);
    return std::string(rest.substr(0, rest.find('.')));
}

std::vector<TLibraryModel> ListLibraryModels(const std::filesystem::path& Folder, std::string_view Code,
                                             std::string_view Mask)
{
    const std::string prefix = platform::UpperCaseAnsi(Code) + "^";
    std::vector<TLibraryModel> models;
    for (const std::string& name : ListMaskedFiles(Folder.string(), Mask))
        if (platform::UpperCaseAnsi(name).starts_with(prefix))
            models.push_back({Folder / name, LibraryModelName(name)});
    return models;
}

TModelTemplate ReadModelTemplate(const std::filesystem::path& ModelFile)
{
    const TSpecIniFile ini(ModelFile);
    return {ini.ReadSection(ModelTemplateSection),
            ini.ReadString(ModelTemplateSection, TemplateObjectCaptionKey, "")};
}

std::string ModelDescription(const std::filesystem::path& ModelFile)
{
    const TSpecIniFile ini(ModelFile);
    const std::string user = ini.ReadString(kOptions, "USERNAME", "");
    return user.empty() ? ini.ReadString(kOptions, "Header", "") : user;
}

std::optional<std::filesystem::path> ModelDocument(const std::filesystem::path& ModelFile)
{
    const std::filesystem::path folder = ModelFile.parent_path().empty() ? "." : ModelFile.parent_path();
    return platform::FindFileInFolder(folder, ModelFile.stem().string() + ".doc");
}

std::filesystem::path MakeTemplateCopy(const std::filesystem::path& ModelFile,
                                       const std::vector<std::string>& Replacements, int Body)
{
    const auto bytes = platform::ReadFileBytes(ModelFile);
    if (!bytes) throw platform::FileError("Cannot read the model \"" + ModelFile.string() + "\"");
    std::string text(bytes->begin(), bytes->end());
    const bool object = std::any_of(Replacements.begin(), Replacements.end(), [](const std::string& key) {
        return platform::SameTextAnsi(key, TemplateObjectKey);
    });
    // "@OBJECT1" holds no line break, so replacing it in the whole text replaces it in every line and
    // keeps the lines and their endings as they were.
    if (object) text = ReplaceAllAnsi(TemplateObjectKey, std::to_string(Body), text);
    // Only the bare file name: the copy never lands outside the "Ini" folder.
    const std::filesystem::path folder = ProgramPath(ProgramFolder("Ini"));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path copy = folder / ModelFile.filename();
    platform::SaveFileAtomically(copy, text);
    return copy;
}

std::optional<TReadModelChoices> LoadReadModelChoices(const TReadModelChoices& Defaults)
{
    try {
        const TSpecIniFile ini(ReadModelSettingsFile);
        if (!ini.LoadError().empty()) return std::nullopt;
        return TReadModelChoices{ini.ReadInteger(kOptions, "I1", Defaults.Category),
                                 ini.ReadInteger(kOptions, "I2", Defaults.Model),
                                 ini.ReadInteger(kOptions, "I3", Defaults.Body)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SaveReadModelChoices(const TReadModelChoices& Choices)
{
    try {
        TSpecIniFile ini(ReadModelSettingsFile);
        ini.WriteInteger(kOptions, "I1", Choices.Category);
        ini.WriteInteger(kOptions, "I2", Choices.Model);
        ini.WriteInteger(kOptions, "I3", Choices.Body);
        ini.UpdateFile();
    } catch (const std::exception&) {
        // The window's choices are a convenience; a file that cannot be written loses only them.
    }
}

} // namespace qv
