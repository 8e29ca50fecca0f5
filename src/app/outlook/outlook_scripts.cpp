/*
 * Reads script files as plain text for the preview and never runs them. The header reader looks at
 * the first lines for the menu, which is then split into variants and decides whether the panel
 * shows. The info reader prefers a ready description file and otherwise searches the script,
 * ending with a title page made from its name. Names that cannot be resolved become empty paths,
 * so such a script reads like an empty file instead of raising an error.
 */
#include "app/outlook/outlook_scripts.hpp"

#include "app/scripts/script_lines.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/tables/html_table.hpp"
#include "core/text/file_names.hpp"
#include "core/text/words.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qv {

namespace {

// One line of a text file without its line end; false at the end.
bool ReadLine(std::ifstream& In, std::string& Line)
{
    if (!std::getline(In, Line)) return false;
    // The files are opened in binary mode, so the CR of a CR LF pair is still there and would end
    // up in the last word of a line.
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    return true;
}

std::filesystem::path OnDisk(const std::string& Name)
{
    try {
        return ProgramPath(Name);
    } catch (const std::exception&) {
        return {};
    }
}

std::string InProgramFolder(const char* Folder, const std::string& Name)
{
    try {
        return ProgramFolder(Folder) + Name;
    } catch (const std::exception&) {
        return {};
    }
}

std::string ReplaceAll(std::string Text, std::string_view From, std::string_view To)
{
    // The search resumes behind the inserted text, so a To that contains From cannot loop. From
    // must not be empty.
    for (std::size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
        Text.replace(at, From.size(), To);
    return Text;
}

} // namespace

OutlookScriptHeader ReadOutlookScriptHeader(const std::string& ScriptFile)
{
    OutlookScriptHeader header;
    std::ifstream in(OnDisk(ScriptFile), std::ios::binary);
    std::string line;
    for (int n = 0; n < 10 && ReadLine(in, line); ++n) {
        // The cut comes before the searches, so a keyword past character 255 is not found.
        if (line.size() > 255) line.resize(255);
        const std::string upper = ScriptLineUpper(line);
        // The prefix is tested on the upper-case copy but the word is taken from the line itself,
        // so the menu keeps its case. "Variant_Menu:Up@Down" gives "Up@Down"; a further ":" would
        // end the menu.
        if (upper.rfind("VARIANT_MENU:", 0) == 0) header.Menu = ExtractWord(2, line, MakeCharSet(":"));
        if (upper.find("VARY_TARGET") != std::string::npos) header.VaryTarget = true;
    }
    return header;
}

std::vector<std::string> OutlookVariants(const std::string& Menu)
{
    std::vector<std::string> items;
    const CharSet at = MakeCharSet("@");
    for (int n = 1, count = WordCountLong(Menu, at); n <= count; ++n)
        items.push_back(ExtractWordLong(n, Menu, at));
    return items;
}

bool OutlookVariantPanelVisible(const std::string& Menu)
{
    // The default menu of one blank hides the panel; "A@B", with three characters, is the shortest
    // menu with two variants that shows it.
    return Menu.size() > 2;
}

OutlookScriptInfo ReadOutlookScriptInfo(const std::string& ScriptName)
{
    OutlookScriptInfo info;
    const std::string doc = InProgramFolder("Solutions\\Doc", ChangeFileExt(ScriptName, ".htm"));
    std::error_code ec;
    const std::filesystem::path docFile = OnDisk(doc);
    // The error-code form reports an unreadable path as false instead of throwing. When the file
    // is found the script is not opened, so MultiSelection stays false.
    if (!doc.empty() && std::filesystem::is_regular_file(docFile, ec)) {
        info.DescriptionFile = docFile.string();
        return info;
    }
    std::ifstream in(OnDisk(InProgramFolder("Solutions", ChangeFileExt(ScriptName, ".qv"))),
                     std::ios::binary);
    std::string line;
    while (ReadLine(in, line)) {
        if (ScriptLineStartsWith(line, "HTML_INFO@")) {
            // "@" separates the words, so page text cannot hold one directly; the placeholder
            // stands for it and is turned back only after the word is cut out.
            info.PageText = ReplaceAll(ScriptWord(line, 2), "EMAIL_ADD_REPLACEMENT", "@");
            return info;
        }
        if (ScriptLineStartsWith(line, "VARIANT_MULTISELECTION")) info.MultiSelection = true;
    }
    info.PageText = "<br><br><h3><center>Quorvane: <font color=red>" +
                    HtmlEscape(ExtractFileName(ScriptName)) + "</color>";
    return info;
}

bool OutlookShiftAllowed(int BarsAfterLbc, int Shift)
{
    // With 5 positions, 24 bars give 4.8 and are refused, 25 give 5.0 and pass. A Shift of 0 or
    // less counts as 1, which also avoids dividing by zero.
    return static_cast<double>(BarsAfterLbc) / std::max(1, Shift) >= 5.0;
}

} // namespace qv
