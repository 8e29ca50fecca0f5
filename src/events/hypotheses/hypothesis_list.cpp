/*
 * Keeps a bounded list of hypotheses and moves it to and from ini files that hold one numbered
 * section per hypothesis, counted from 0. Loading stops at the first section that gives no event,
 * so the writer numbers its sections without gaps and first erases the old ones. Saving a list and
 * writing a prediction file share one routine and differ in which items go out and with what
 * weight. Exceptions while opening or writing a file are caught here and reach the caller as a
 * null, a false or an unchanged result.
 */
#include "events/hypotheses/hypothesis_list.hpp"

#include "core/base/empty_value.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/file_names.hpp"
#include "events/definition/event_ini.hpp"
#include "platform/ansi_case.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

namespace qv {

namespace {

constexpr std::string_view OptionsSection = "OPTIONS";
constexpr std::string_view HeaderKey = "HEADER";
constexpr std::size_t HeaderCapacity = 255;

// The file opened for reading; null when its name is refused or it cannot be read.
std::unique_ptr<TSpecIniFile> OpenForReading(const std::string& name)
{
    // Both a thrown exception and a recorded load error end as null, so callers have a single
    // failure to test.
    try {
        auto ini = std::make_unique<TSpecIniFile>(ProgramPath(name));
        if (!ini->LoadError().empty()) return nullptr;
        return ini;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool ReadSection(const TSpecIniFile& ini, int j, TEventDef& event)
{
    const std::string section = HypothesisSection(j);
    // The event is read into a local copy and handed over only on success, so a failed read leaves
    // the caller's event as it was. The weight, name and orb values are read but not passed on.
    TEventDef d = EventReadDefaults(ini, section);
    double weight = EmptyValue, orbProp = EmptyValue, orbShift = EmptyValue;
    std::string name;
    if (!EventRead(d, weight, ini, section, name, orbProp, orbShift, 0)) return false;
    event = d;
    return true;
}

// The file's other sections and keys kept, "Event0" .. "Event12000" emptied, the header and the
// hypotheses written: all of them with the sign of their ratio, or (Prediction) the selected ones
// with the ratio itself.
bool WriteHypothesisSections(const THypothesisList& List, const std::string& FileName,
                             std::string_view Header, bool Prediction)
{
    try {
        TSpecIniFile ini(ProgramPath(FileName));
        std::vector<std::string> sections;
        // Every possible section is erased, not just those about to be rewritten. If a file of
        // five hypotheses were overwritten with three, leftover Event3 and Event4 would be loaded
        // as part of the new list.
        for (int j = 0; j <= HypothesisCapacity; ++j)
            sections.push_back(HypothesisSection(j));
        ini.EraseSections(sections);
        ini.WriteUserText(OptionsSection, HeaderKey, Header);
        int k = 0;
        for (int i = 0; i < List.Count(); ++i) {
            const THypothesisItem& item = List.Item(i);
            if (Prediction && item.SortSelected == 0) continue;
            // k advances only for items written: if just items 2 and 5 are selected, they become
            // Event0 and Event1. Numbering by i would leave gaps, and loading stops at a gap.
            const std::string section = HypothesisSection(k++);
            const double weight = Prediction ? item.Ratio : HypothesisRatioSign(item);
            EventWrite(item.Event, ini, section, weight, section, EmptyValue, EmptyValue);
        }
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::vector<std::string> HypothesisFolderFiles(std::string_view Extension)
{
    std::vector<std::string> names;
    std::filesystem::path folder;
    try {
        folder = ProgramPath(ProgramFolder(HypothesisFolder));
    } catch (const std::exception&) {
        return names;
    }
    // The path's extension includes its dot, so Extension must have it too; letter case does not
    // matter.
    const std::string wanted = platform::UpperCaseAnsi(Extension);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // An entry whose type cannot be read is skipped without ending the scan, because the
        // increment sets the error code anew before the loop tests it.
        if (!it->is_regular_file(error)) continue;
        if (platform::UpperCaseAnsi(it->path().extension().string()) == wanted)
            names.push_back(it->path().filename().string());
    }
    // Directory iteration has no guaranteed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string PredictionFolderName(std::string_view Name, std::string_view Extension)
{
    return ProgramFolder(HypothesisFolder) + ChangeFileExt(Name, Extension);
}

bool WritePredictionFile(const THypothesisList& List, const std::string& FileName,
                         std::string_view Description)
{
    return WriteHypothesisSections(List, FileName, Description, true);
}

std::string HypothesisSection(int I)
{
    return "Event" + std::to_string(I);
}

int HypothesisRatioSign(const THypothesisItem& Item)
{
    // 0.8 gives -1, while 1 and 1.25 give 1; a ratio of 0 also counts as positive.
    return Item.Ratio < 1 && Item.Ratio != 0 ? -1 : 1;
}

std::string RatioPercentText(double Ratio)
{
    double r = Ratio;
    // Ratios below 1 are inverted, so 0.8 and 1.25 both print as 25.00%; the direction is left to
    // HypothesisRatioSign. A ratio of 0, or one too small to invert, prints as 0.00%.
    if (r < 1) r = r != 0 && std::isfinite(1 / r) ? 1 / r : 1;
    char text[64];
    std::snprintf(text, sizeof text, "%6.2f%%", (r - 1) * 100);
    return std::string(text).substr(0, 255);
}

bool THypothesisList::Add(const THypothesisItem& Item)
{
    return Insert(Count(), Item);
}

bool THypothesisList::Insert(int Index, const THypothesisItem& Item)
{
    // Index may equal Count(), which appends; Add relies on this.
    if (Full() || Index < 0 || Index > Count()) return false;
    items_.insert(items_.begin() + Index, Item);
    return true;
}

void THypothesisList::Delete(int Index)
{
    if (Index >= 0 && Index < Count()) items_.erase(items_.begin() + Index);
}

int THypothesisList::LoadFromFile(const std::string& FileName, bool Append)
{
    const std::unique_ptr<TSpecIniFile> ini = OpenForReading(FileName);
    if (!ini) return 0; // a file that cannot be read leaves the list as it was
    // Clearing waits until the file has opened, so a failed load does not cost the user the
    // current list.
    if (!Append) Clear();
    int leftOut = 0;
    TEventDef event;
    for (int j = 0; ReadSection(*ini, j, event); ++j) {
        // Reading goes on when the list is full, only to count what did not fit: with room for one
        // and three events in the file, the result is 2.
        if (Full()) {
            ++leftOut;
            continue;
        }
        // Only the event comes from the file; the item's other fields keep their initial values,
        // and the stored weight is not restored.
        THypothesisItem item;
        item.Event = event;
        items_.push_back(item);
    }
    return leftOut;
}

bool THypothesisList::SaveToFile(const std::string& FileName, std::string_view Header) const
{
    return WriteHypothesisSections(*this, FileName, Header, false);
}

std::string THypothesisList::ReadHeader(const std::string& FileName, std::string_view Default)
{
    const std::unique_ptr<TSpecIniFile> ini = OpenForReading(FileName);
    std::string header =
        ini ? ini->ReadString(OptionsSection, HeaderKey, std::string(Default)) : std::string(Default);
    // The limit applies to the caller's default text as well as to text from the file.
    if (header.size() > HeaderCapacity) header.resize(HeaderCapacity);
    return header;
}

std::vector<TEventDef> THypothesisList::ReadEvents(const std::string& FileName, int Last)
{
    std::vector<TEventDef> events;
    const std::unique_ptr<TSpecIniFile> ini = OpenForReading(FileName);
    if (!ini) return events;
    TEventDef event;
    // Unlike LoadFromFile, this goes on past sections that give no event, so a position in the
    // result need not match the section number. A negative Last gives an empty result.
    for (int i = 0; i <= Last; ++i)
        if (ReadSection(*ini, i, event)) events.push_back(event);
    return events;
}

} // namespace qv
