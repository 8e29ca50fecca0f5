#pragma once
// A small standard chart data base: scrambled .KVR records of ten charts with categories.
#include "astro/chartbase/chart_base_record.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Name and category of the ten charts (an empty category: a name without "@").
inline const std::vector<std::pair<std::string, std::string>> StandardDbCharts = {
    {"Bach", "MU,Musician"},
    {"Caesar", "MI,Military man"},
    {"Kant", "PH,Philosopher; wise man"},
    {"Plain", ""},
    {"Mozart", "MU,Musician"},
    {"Lower", "MU,musician"},
    {"Curie", "WS,Scientist"},
    {"Dali", "MA,Painter"},
    {"Napoleon", "MI,Military man"},
    {"Verdi", "MU,Musician"}};

// Writes the data base as the file; with a partial last record appended when asked.
inline void WriteStandardDb(const std::filesystem::path& File, bool PartialRecord = false)
{
    std::string data;
    int i = 0;
    for (const auto& [name, category] : StandardDbCharts) {
        qv::TChartBaseRecord r;
        r.Year = static_cast<std::int16_t>(1900 + i);
        r.Month = 3;
        r.Day = static_cast<std::int16_t>(1 + i);
        r.Time = 12.30;
        r.Latitude = 48.5;
        r.Longitude = 2.2;
        r.Name = name;
        const qv::ChartBaseBytes bytes =
            category.empty() ? qv::EncodeChartBaseRecord(r)
                             : qv::ScrambleKvrRecord(r, category, static_cast<std::uint8_t>(3 + i), 1);
        data.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ++i;
    }
    if (PartialRecord) data.append(100, '\x01');
    WriteBytes(File, data);
}

// The full names the program reads: name "@" category for scrambled records.
inline std::string StandardDbName(std::size_t i)
{
    const auto& [name, category] = StandardDbCharts[i];
    return category.empty() ? name : name + "@" + category;
}

} // namespace testsupport
