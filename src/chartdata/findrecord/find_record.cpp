/*
 * Finds chart data-base files in a folder tree and searches them for charts by name.
 * ScanChartBaseTree collects paths by calling ListChartBaseFiles for each folder it enters;
 * FindMatchingFiles then opens the listed files through ChartBaseRecordNames and tests each name
 * with MatchRecordName. NextMatchingRow uses the same test to step through names already loaded.
 * Results gathered before a cancel are kept.
 */
#include "chartdata/findrecord/find_record.hpp"

#include "astro/chartbase/chart_base_file.hpp"
#include "platform/ansi_case.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

// An empty folder gives "/name", a path from the root, so the current folder has to be passed as
// ".".
std::string JoinPath(std::string_view Folder, std::string_view Name)
{
    std::string out(Folder);
    if (out.empty() || out.back() != '/') out += '/';
    out += Name;
    return out;
}

namespace {

// The folder's entries by name: the regular files and the real folders (links to folders left out).
void ReadFolder(const std::string& Folder, std::vector<std::string>* Files, std::vector<std::string>* Folders)
{
    // The error_code forms are used so that a folder that cannot be read gives nothing instead of
    // throwing.
    std::error_code error;
    fs::directory_iterator it(fs::path(Folder), error);
    if (error) return;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const fs::directory_entry& entry = *it;
        std::error_code e;
        const std::string name = entry.path().filename().string();
        // Asked first because is_directory follows links: without this branch a link to a folder
        // would count as a folder and a link to its own parent would make the scan run in circles.
        // A link to a file is still listed.
        if (entry.is_symlink(e)) {
            if (Files != nullptr && fs::is_regular_file(entry.path(), e)) Files->push_back(name);
            continue;
        }
        if (Folders != nullptr && entry.is_directory(e))
            Folders->push_back(name);
        else if (Files != nullptr && entry.is_regular_file(e))
            Files->push_back(name);
    }
    // The order of a directory iteration is unspecified; sorting makes the listing repeatable.
    if (Files != nullptr) std::sort(Files->begin(), Files->end());
    if (Folders != nullptr) std::sort(Folders->begin(), Folders->end());
}

bool MatchesPattern(const std::string& Name, std::string_view Pattern)
{
    const std::string_view extension = Pattern.substr(1); // "*.KVR" -> ".KVR"
    // A file named just ".KVR" has no stem and does not match.
    if (Name.size() <= extension.size()) return false;
    return platform::SameTextAnsi(std::string_view(Name).substr(Name.size() - extension.size()), extension);
}

} // namespace

void ListChartBaseFiles(const std::string& Folder, std::vector<std::string>& List,
                        const FindRecordControl& Control)
{
    if (Control.Cancelled()) return;
    std::vector<std::string> files;
    ReadFolder(Folder, &files, nullptr);
    // The patterns form the outer loop, so all *.KVR files come before the first *.DDD one. Their
    // extensions differ, so no file is listed twice.
    for (const char* pattern : ChartBaseFilePatterns) {
        for (const std::string& name : files)
            if (MatchesPattern(name, pattern)) List.push_back(JoinPath(Folder, name));
        Control.PumpMessages();
    }
}

void ScanChartBaseTree(const std::string& Folder, std::vector<std::string>& List,
                       const FindRecordControl& Control)
{
    if (Control.Cancelled()) return;
    ListChartBaseFiles(Folder, List, Control);
    std::vector<std::string> folders;
    ReadFolder(Folder, nullptr, &folders);
    for (const std::string& name : folders) {
        // Read again before each subfolder, so that a cancel inside one subtree also stops its
        // siblings on every level above.
        if (Control.Cancelled()) return;
        ScanChartBaseTree(JoinPath(Folder, name), List, Control);
    }
}

bool MatchRecordName(std::string_view Text, std::string_view Name, int Mode, bool CaseSensitive)
{
    // Without this test both searches below would accept every name, since an empty text is found
    // at the start of any string.
    if (Text.empty()) return false;
    std::string text(Text);
    std::string name(Name);
    if (!CaseSensitive) {
        text = platform::UpperCaseAnsi(text);
        name = platform::UpperCaseAnsi(name);
    }
    // A name shorter than the text compares as unequal, so it needs no length test.
    if (Mode == FindBeginningWith) return name.compare(0, text.size(), text) == 0;
    return name.find(text) != std::string::npos;
}

std::vector<std::string> ChartBaseRecordNames(const std::string& FileName)
{
    std::vector<std::string> names;
    if (DataFileKind(FileName) == KindUnknown) return names;
    ChartBaseContents contents;
    if (!ChartBaseReadFile(FileName, contents)) return names;
    for (const TChartBaseRecord& r : contents.Records)
        names.push_back(r.Name);
    return names;
}

std::vector<std::string> FindMatchingFiles(const std::vector<std::string>& Files, std::string_view Text,
                                           int Mode, bool CaseSensitive, const FindRecordControl& Control)
{
    std::vector<std::string> hits;
    for (const std::string& file : Files) {
        if (Control.Cancelled()) break;
        // Skips a file that is listed again after it has matched; the search is linear in the
        // number of hits.
        if (std::find(hits.begin(), hits.end(), file) != hits.end()) continue;
        for (const std::string& name : ChartBaseRecordNames(file))
            if (MatchRecordName(Text, name, Mode, CaseSensitive)) {
                hits.push_back(file);
                // One matching chart is enough, so the file is entered once.
                break;
            }
        Control.PumpMessages();
    }
    return hits;
}

int NextMatchingRow(const std::vector<std::string>& Names, int After, std::string_view Text, int Mode,
                    bool CaseSensitive)
{
    // Values of After below -1 also start at row 0. The search does not wrap round to the top.
    for (int i = std::max(After + 1, 0); i < static_cast<int>(Names.size()); ++i)
        if (MatchRecordName(Text, Names[static_cast<std::size_t>(i)], Mode, CaseSensitive)) return i;
    return -1;
}

} // namespace qv
