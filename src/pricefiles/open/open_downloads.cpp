/*
 * Turns a source's lines into a text file on disk and rewrites a series' prices in place. The path
 * is built first, and a failure there throws to the caller, while a failure in writing comes back
 * as false.
 */
#include "pricefiles/open/open_downloads.hpp"

#include "core/base/empty_value.hpp"
#include "core/programpaths/program_paths.hpp"
#include "platform/atomic_save.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <exception>
#include <system_error>

namespace qv {

std::filesystem::path DownloadFilePath(std::string_view Name)
{
    return ProgramPath(std::string("TIME_SET\\") + std::string(Name));
}

bool WriteDownloadFile(const std::filesystem::path& File, const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines) {
        std::string row;
        for (char c : line) {
            if (c == '\t')
                row += "  ";
            else
                row += c;
        }
        // The cut follows the widening of tabs, so 255 counts the blanks put in: 254 letters and a
        // tab make 256, and one blank is lost.
        if (row.size() > 255) row.resize(255);
        text += row;
        text += '\n';
    }
    try {
        // A folder that cannot be made is not reported here; the save below then fails and gives
        // false.
        std::error_code ignored;
        std::filesystem::create_directories(File.parent_path(), ignored);
        platform::SaveFileAtomically(File, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void LogarithmPrices(TTime_Set& Series)
{
    for (int i = 1; i <= Series.Count(); ++i) {
        TSingle_Time_Set* bar = Series.Bar(i);
        for (int slot = 0; slot < 4; ++slot) {
            const double v = bar->Values[slot];
            if (IsEmptyValue(v)) continue; // a missing price stays missing
            // 100 becomes 2 and 0.1 becomes -1, so a second pass would work on logarithms and
            // flatten the negative ones to 0.
            bar->Values[slot] = v > 0 ? std::log10(v) : 0.0;
        }
    }
    Series.CheckPriceHistory();
}

} // namespace qv
