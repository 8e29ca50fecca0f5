/*
 * Moves an analysis style between memory and disk, as a style file of its own or as the default
 * entry of a settings file, and lists the style files. Both routes carry the same text, made by
 * AnalysisStyleToText and read back by AnalysisStyleFromText. Saving reports a file error to the
 * user and returns false; loading stays silent and leaves either the built-in style or the style
 * as it was.
 */
#include "app/style/style_files.hpp"

#include "app/options/option_table.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qv {

namespace {

std::filesystem::path DefaultStyleFile()
{
    return ProgramPath(ProgramFolder() + DefaultStyleFileName);
}

bool HasStyleExtension(const std::filesystem::path& File)
{
    // Compared in lower case, so "A.QVO" counts too; the cast to unsigned char keeps tolower
    // defined for bytes above 127.
    std::string ext = File.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == StyleFileExtension;
}

} // namespace

void LoadStyleFile(T_QV_All_Options& Style, const std::string& FileName)
{
    std::error_code ec;
    if (!std::filesystem::exists(FileName, ec)) {
        ResetStyle(Style);
        return;
    }
    // A file that is there but cannot be read leaves the style as it was.
    std::ifstream in(FileName, std::ios::binary);
    if (!in) return;
    std::string line;
    std::getline(in, line);
    // Only a real read error stops here, before the reset. An empty file merely ends the read, and
    // its blank line then yields the built-in style.
    if (in.bad()) return;
    ResetStyle(Style);
    // The file is read in binary and saved with CR LF. getline takes off only the LF, so a CR left
    // here would become part of the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    AnalysisStyleFromText(Style, line);
}

bool SaveStyleFile(const T_QV_All_Options& Style, const std::string& FileName)
{
    if (const std::string problem = StyleNameProblem(Style.Name); !problem.empty()) {
        ShowUserMessage(problem);
        return false;
    }
    try {
        platform::SaveFileAtomically(FileName, AnalysisStyleToText(Style) + "\r\n");
        return true;
    } catch (const platform::FileError& e) {
        ShowUserMessage(std::string("The style could not be saved: ") + e.what());
        return false;
    }
}

bool SaveDefaultStyle(const T_QV_All_Options& Style)
{
    try {
        TSpecIniFile file(DefaultStyleFile());
        file.WriteString(DefaultStyleSection, DefaultStyleKey, AnalysisStyleToText(Style));
        return SaveOptionsFile(file);
    } catch (const platform::FileError& e) {
        ShowUserMessage(std::string("The settings could not be saved: ") + e.what());
        return false;
    }
}

void LoadDefaultStyle(T_QV_All_Options& Style)
{
    ResetStyle(Style);
    try {
        const TSpecIniFile file(DefaultStyleFile());
        const std::string text = file.ReadString(DefaultStyleSection, DefaultStyleKey, "");
        if (!text.empty()) AnalysisStyleFromText(Style, text);
    } catch (const platform::FileError&) {
    }
}

std::string SolutionsFolder()
{
    try {
        return ProgramPath(ProgramFolder("Solutions")).string();
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::string> StyleFilesInSolutions()
{
    std::vector<std::string> files;
    const std::string folder = SolutionsFolder();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return files;
    // With ec a folder that cannot be opened gives the end iterator, so the list comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && HasStyleExtension(entry.path()))
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace qv
