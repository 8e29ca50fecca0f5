#pragma once
// Finding a chart by name across the chart data bases of a folder tree: the listing of the data-base
// files, the name test and the search of the listed files.
//
// Long passes take a control: a cancel flag read before every folder, and a pump that lets pending
// window messages run (which is how a Cancel button reaches a running scan). The folder being scanned
// is the scan's own state; the process's current folder is never changed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The file patterns of a scan, in the order they are listed within each folder (matched without
// regard to case).
inline constexpr const char* ChartBaseFilePatterns[] = {"*.KVR", "*.DDD", "*.TSJ", "*.WDD"};

struct FindRecordControl
{
    const bool* Cancel = nullptr; // set: the pass stops at the next folder
    std::function<void()> Pump;   // lets pending messages run
    bool Cancelled() const { return Cancel != nullptr && *Cancel; }
    void PumpMessages() const
    {
        if (Pump) Pump();
    }
};

// Folder and name with exactly one "/" between them (none added when the folder ends with one).
std::string JoinPath(std::string_view Folder, std::string_view Name);

// Appends the chart data-base files of the folder (not its subfolders), pattern by pattern in the
// order above, each pattern's files by name. A folder that cannot be read gives nothing.
void ListChartBaseFiles(const std::string& Folder, std::vector<std::string>& List,
                        const FindRecordControl& Control = {});
// The same for the folder and all its subfolders, depth-first, subfolders by name. Symbolic links to
// folders are not followed, so a link loop ends; folders that cannot be entered give nothing.
void ScanChartBaseTree(const std::string& Folder, std::vector<std::string>& List,
                       const FindRecordControl& Control = {});

enum FindRecordMode : int { FindBeginningWith = 0, FindContaining = 1 };

// True when the name holds the text: at its start ("Beginning with") or anywhere ("Containing the
// fragment"). Without case sensitivity both are upper-cased first. An empty text matches nothing.
bool MatchRecordName(std::string_view Text, std::string_view Name, int Mode, bool CaseSensitive);

// The chart names of a data-base file in the rows the chart data dialog lists them; empty when its
// kind is unknown or it cannot be read.
std::vector<std::string> ChartBaseRecordNames(const std::string& FileName);

// The listed files (in list order, each once) of which some chart's name matches.
std::vector<std::string> FindMatchingFiles(const std::vector<std::string>& Files, std::string_view Text,
                                           int Mode, bool CaseSensitive,
                                           const FindRecordControl& Control = {});

// The first row after `After` (-1: from the top) whose name matches; -1 when none follows.
int NextMatchingRow(const std::vector<std::string>& Names, int After, std::string_view Text, int Mode,
                    bool CaseSensitive);

} // namespace qv
