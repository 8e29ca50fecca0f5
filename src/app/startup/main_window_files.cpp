/*
 * Reads and writes the main window's small settings files through TSpecIniFile, with paths built
 * from the program folder. Readers fall back to defaults without a message, while the two option
 * writers report a FileError to the user and return false. The work-folder file is created only
 * once and stays silent on failure.
 */
#include "app/startup/main_window_files.hpp"

#include "app/options/option_table.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/file_error.hpp"

#include <exception>
#include <filesystem>
#include <system_error>

namespace qv {

namespace {

constexpr const char* Section = "OPTIONS";

std::filesystem::path FileOf(const char* Name)
{
    return ProgramPath(ProgramFolder() + Name);
}

void ReportUnsaved(const platform::FileError& e)
{
    ShowUserMessage(std::string("The settings could not be saved: ") + e.what());
}

} // namespace

std::string ReadLastWorksheetName()
{
    try {
        const TSpecIniFile file(FileOf(LastWorksheetFileName));
        return file.ReadString(Section, "LastQVFile", DefaultLastWorksheetName);
    } catch (const platform::FileError&) {
        // A FileError while opening or reading gives the same name as a missing key, so callers
        // need no separate error case. Other exception types pass through to the caller.
        return DefaultLastWorksheetName;
    }
}

bool WriteLastWorksheetName(const std::string& Name)
{
    try {
        TSpecIniFile file(FileOf(LastWorksheetFileName));
        file.WriteString(Section, "LastQVFile", Name);
        // The saver's own result is returned as it is; the handler below covers only a FileError
        // thrown on the way.
        return SaveOptionsFile(file);
    } catch (const platform::FileError& e) {
        ReportUnsaved(e);
        return false;
    }
}

PanelLayout ReadPanelLayout(const PanelLayout& Present)
{
    PanelLayout l = Present;
    // Set before the try, so that if opening the file throws, the panels are still shown even when
    // Present has them hidden, while the remaining fields keep Present's values.
    l.MainPanel = l.AdditionalPanel = l.SolutionPanel = true;
    try {
        const TSpecIniFile file(FileOf(PanelLayoutFileName));
        l.MainPanel = file.ReadBool(Section, "View1", true);
        l.AdditionalPanel = file.ReadBool(Section, "View2", true);
        l.SolutionPanel = file.ReadBool(Section, "View3", true);
        l.PricePointer = file.ReadBool(Section, "View4", Present.PricePointer);
        l.DataPointer = file.ReadBool(Section, "View6", Present.DataPointer);
        // Key numbers do not follow the field order: the state is View12, and the placement is
        // View7 to View10. They must match WritePanelLayout, or saved values come back in the
        // wrong fields.
        l.WindowState = file.ReadInteger(Section, "View12", Present.WindowState);
        l.Width = file.ReadInteger(Section, "View7", Present.Width);
        l.Height = file.ReadInteger(Section, "View8", Present.Height);
        l.Left = file.ReadInteger(Section, "View9", Present.Left);
        l.Top = file.ReadInteger(Section, "View10", Present.Top);
    } catch (const platform::FileError&) {
    }
    return l;
}

bool WritePanelLayout(const PanelLayout& Layout)
{
    try {
        TSpecIniFile file(FileOf(PanelLayoutFileName));
        file.WriteBool(Section, "View1", Layout.MainPanel);
        file.WriteBool(Section, "View2", Layout.AdditionalPanel);
        file.WriteBool(Section, "View3", Layout.SolutionPanel);
        file.WriteBool(Section, "View4", Layout.PricePointer);
        file.WriteBool(Section, "View6", Layout.DataPointer);
        file.WriteInteger(Section, "View7", Layout.Width);
        file.WriteInteger(Section, "View8", Layout.Height);
        file.WriteInteger(Section, "View9", Layout.Left);
        file.WriteInteger(Section, "View10", Layout.Top);
        file.WriteInteger(Section, "View12", Layout.WindowState);
        return SaveOptionsFile(file);
    } catch (const platform::FileError& e) {
        ReportUnsaved(e);
        return false;
    }
}

void WriteWorkFolderInfo()
{
    try {
        const std::filesystem::path info = ProgramPath(ProgramFolder("Work") + "Info.txt");
        // The error-code overloads do not throw for file-system errors. If the existence test
        // itself fails it yields false, and the code goes on to try creating the folder.
        std::error_code ec;
        if (std::filesystem::exists(info, ec)) return;
        std::filesystem::create_directories(info.parent_path(), ec);
        // An already existing folder leaves the code clear, so only a real failure stops here.
        if (ec) return;
        TSpecIniFile file(info);
        file.WriteString(Section, "Info", "Working Directory");
        file.UpdateFile();
    } catch (const std::exception&) {
    }
}

} // namespace qv
