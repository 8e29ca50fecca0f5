/*
 * Packs three natal records into one byte string and saves it atomically under the program folder.
 * The writer first takes the level mark, then hands charts and mark to the byte builder, which
 * only assembles bytes and touches no file. Failure of either stage ends in a plain false.
 */
#include "app/siblinglink/sibling_link.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/programpaths/program_paths.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "platform/atomic_save.hpp"
#include "prices/worksheet/natal_record.hpp"

#include <exception>
#include <filesystem>

namespace qv {

namespace {

void AppendRecord(std::string& out, const DateTimePlaceRecord& place, const std::string& name)
{
    const TNatalRecordBytes bytes = EncodeNatalRecord(place, name);
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

std::string SiblingLinkBytes(const TChartRecord& Chart0, const TChartRecord& Chart2, double Moment)
{
    std::string out;
    out.reserve(SiblingLinkRecordCount * NatalRecordSize);
    const DateTimePlaceRecord present = ChartPlaceRecord(Chart0);
    AppendRecord(out, present, Chart0.ChartName);
    AppendRecord(out, present, Chart0.ChartName);
    // A separate place record is changed here, so chart 2 itself keeps its own date and only the
    // written record carries the mark.
    DateTimePlaceRecord marked = ChartPlaceRecord(Chart2);
    JCToLocalDateTime(marked, Moment);
    AppendRecord(out, marked, Chart2.ChartName);
    return out;
}

bool WriteSiblingLinkFile()
{
    const double mark = GetLevelMark(LevelMark);
    // An unset mark ends the call before any file is touched.
    if (mark == EmptyValue) return false;
    try {
        const std::filesystem::path file = ProgramPath(ProgramFolder() + SiblingLinkFileName);
        platform::SaveFileAtomically(file,
                                     SiblingLinkBytes(ChartRecords[0], ChartRecords[EventChartIndex], mark));
        // Permissions are replaced once the file exists; this overload throws on failure, so false
        // can also follow a completed save.
        std::filesystem::permissions(file,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace qv
