/*
 * Turns each section of the chart-kinds file into a TScan and keeps the accepted ones and their
 * short names in two vectors that share an index. One function-local owner holds the program-wide
 * list, and the event texts reach it through a callback that looks it up at each call.
 */
#include "eventcalc/chartkinds/chart_kind_list.hpp"

#include "events/definition/event_text.hpp"
#include "platform/file_error.hpp"

namespace qv {

namespace {

std::unique_ptr<TScanList>& ProgramList()
{
    static std::unique_ptr<TScanList> list;
    return list;
}

// The event texts read the names of the program-wide list, whichever list it is at the time.
void ConnectEventTexts()
{
    SetChartKindNamesSource([] {
        const TScanList* list = ProgramChartKinds();
        return list ? list->ShortNames() : std::vector<std::string>();
    });
}

} // namespace

void TScanList::Clear()
{
    items_.clear();
    shortNames_.clear();
}

void TScanList::LoadFromFile(const std::filesystem::path& FileName)
{
    Clear();
    try {
        const TSpecIniFile ini(FileName);
        LoadFromIni(ini);
    } catch (const platform::FileError&) {
        Clear(); // a name outside the program folder: no file to read
    }
}

void TScanList::LoadFromIni(const TSpecIniFile& Ini)
{
    Clear();
    const std::vector<std::string> sections = Ini.ReadSections();
    for (std::size_t k = 0; k < sections.size(); ++k) {
        // The number follows the section, not the place in the list: when the second of three
        // sections is rejected, the kinds at indices 0 and 1 are numbered 1 and 3.
        auto scan = std::make_unique<TScan>(static_cast<std::int32_t>(k + 1));
        if (!scan->LoadFromIni(Ini, sections[k])) continue;
        shortNames_.push_back(scan->ShortName());
        items_.push_back(std::move(scan));
    }
}

void TScanList::ComputeAll(const TChartRecord& Natal, const DateTimePlaceRecord& Place, double T)
{
    // A kind out of use keeps the positions of its last computation.
    for (const std::unique_ptr<TScan>& scan : items_)
        if (scan->Use) scan->ComputePositions(Natal, Place, T, 0);
}

void TScanList::ComputeAllWithMotion(const TChartRecord& Natal, const DateTimePlaceRecord& Place,
                                     int HouseMode, double T, double StepDays)
{
    for (const std::unique_ptr<TScan>& scan : items_)
        if (scan->Use) scan->ComputePositionsWithMotion(Natal, Place, T, StepDays, HouseMode);
}

TScanList* ProgramChartKinds()
{
    return ProgramList().get();
}

TScanList& LoadProgramChartKinds()
{
    if (!ProgramList()) ProgramList() = std::make_unique<TScanList>();
    // A reload keeps the list object but frees its kinds, so references from GetItem end here.
    ProgramList()->LoadFromFile(ChartKindsFileName);
    ConnectEventTexts();
    return *ProgramList();
}

void SetProgramChartKinds(std::unique_ptr<TScanList> List)
{
    // The assignment frees the old list; pointers taken earlier from ProgramChartKinds dangle
    // afterwards.
    ProgramList() = std::move(List);
    ConnectEventTexts();
}

} // namespace qv
