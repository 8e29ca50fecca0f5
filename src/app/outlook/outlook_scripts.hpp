#pragma once
// What the scenario preview reads of the scripts in the folder "Solutions": the variant menu and the
// vary-target flag of a script's first ten lines, the variants of a menu and the description page.
#include <string>
#include <vector>

namespace qv {

struct OutlookScriptHeader
{
    bool VaryTarget = false;
    std::string Menu = " "; // one blank when the script names no menu
};

// Reads at most the first 10 lines (each cut to 255 characters): the second ":"-word of the last line
// starting with "VARIANT_MENU:" (upper case) is the menu; "VARY_TARGET" anywhere in a line sets the flag.
OutlookScriptHeader ReadOutlookScriptHeader(const std::string& ScriptFile);

// The "@"-words of a menu, in order (a menu of one blank gives the one item " ").
std::vector<std::string> OutlookVariants(const std::string& Menu);
// The variant panel shows for a menu longer than 2 characters.
bool OutlookVariantPanelVisible(const std::string& Menu);

struct OutlookScriptInfo
{
    std::string DescriptionFile; // the existing file of "Solutions\Doc", else empty
    std::string PageText;        // without such a file: the page shown in its place
    bool MultiSelection = false; // "VARIANT_MULTISELECTION" before the description line
};

// The description of the script ScriptName (a file name in "Solutions"): its file in "Solutions\Doc"
// (the name with ".htm") when it exists; else the script is read up to its "HTML_INFO@" line, whose
// second "@"-word with "EMAIL_ADD_REPLACEMENT" turned back into "@" is the page, or, without such a
// line, a title page with the script's name (HTML-escaped).
OutlookScriptInfo ReadOutlookScriptInfo(const std::string& ScriptName);

// OK of the preview: a script is selected and the bars after the LBC give at least 5 bars to each of
// the Shift positions.
bool OutlookShiftAllowed(int BarsAfterLbc, int Shift);

} // namespace qv
