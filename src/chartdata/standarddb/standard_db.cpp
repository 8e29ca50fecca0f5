/*
 * Finds the standard data base in the program folder, reads its charts and picks charts by the
 * category in their names. ReadStandardDb fills the records; SelectStandardByCriteria and
 * CheckedStandardCharts then work with a vector of checks that runs parallel to the names and
 * records by index.
 */
#include "chartdata/standarddb/standard_db.hpp"

#include "astro/chartbase/chart_base_file.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"

#include <algorithm>
#include <system_error>

namespace qv {

std::filesystem::path StandardDbPath()
{
    return platform::ResolveInProgramFolder(StandardDbFileName).path;
}

bool StandardDbExists()
{
    try {
        const platform::ResolvedPath found = platform::ResolveInProgramFolder(StandardDbFileName);
        std::error_code error;
        return found.exists && std::filesystem::is_regular_file(found.path, error);
    } catch (const platform::FileError&) {
        // A folder that cannot be resolved counts as an absent data base.
        return false;
    }
}

// "Ann@MU,Musician@x" gives "MU,Musician"; a name ending in its only "@" gives an empty text, like
// a name without one.
std::string StandardDbCategory(std::string_view Name)
{
    const std::size_t at = Name.find('@');
    if (at == std::string_view::npos) return {};
    const std::string_view rest = Name.substr(at + 1);
    return std::string(rest.substr(0, rest.find('@')));
}

bool ReadStandardDb(std::vector<TChartBaseRecord>& Out)
{
    Out.clear();
    ChartBaseContents contents;
    if (!StandardDbExists() || !ChartBaseReadFile(StandardDbPath().string(), contents)) return false;
    Out = std::move(contents.Records);
    return true;
}

int SelectStandardByCriteria(const std::vector<std::string>& Names,
                             const std::vector<std::string>& Categories, bool Select,
                             std::vector<bool>& Checked)
{
    // Earlier checks stay, so several selections add up; new rows start unchecked.
    Checked.resize(Names.size(), false);
    int count = 0;
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const std::string category = StandardDbCategory(Names[i]);
        if (category.empty()) continue;
        if (std::find(Categories.begin(), Categories.end(), category) == Categories.end()) continue;
        Checked[i] = Select;
        // Counts matching rows, even those that already had this state.
        ++count;
    }
    return count;
}

std::vector<TChartBaseRecord> CheckedStandardCharts(const std::vector<TChartBaseRecord>& Records,
                                                    const std::vector<bool>& Checked)
{
    std::vector<TChartBaseRecord> out;
    for (std::size_t i = 0; i < Records.size() && i < Checked.size(); ++i)
        if (Checked[i]) out.push_back(Records[i]);
    return out;
}

} // namespace qv
