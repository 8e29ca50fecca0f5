#pragma once
// The list of chart kinds (TScanList) read from the chart-kinds file, and the program-wide list that
// the main window makes and loads when it starts, which the aspects between chart kinds (event kind
// 46) and the event texts use. The ephemeris window keeps a list of its own from the same file.
#include "core/chart/chart_record.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/date_time_place.hpp"
#include "eventcalc/chartkinds/chart_kind.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// The chart-kinds file of the program folder.
inline constexpr const char* ChartKindsFileName = "Orvundel.scn";

class TScanList
{
public:
    TScanList() = default;
    TScanList(const TScanList&) = delete;
    TScanList& operator=(const TScanList&) = delete;

    // Frees every kind.
    void Clear();

    // Clears the list, then for every section of the file in order makes a kind numbered by the
    // section's position counted from 1 and loads it; an accepted kind is appended and its short name
    // (ZUR_Name cut to 14 characters) goes into the short names at its list position, a rejected one
    // is dropped (its number is not given again). A relative name is a name inside the program folder.
    // A missing or unreadable file gives an empty list; a damaged one the sections that read.
    void LoadFromFile(const std::filesystem::path& FileName);
    // The same from a settings file already open.
    void LoadFromIni(const TSpecIniFile& Ini);

    // Kind Index, from 0 (0 <= Index < Count()).
    TScan& GetItem(int Index) { return *items_[static_cast<std::size_t>(Index)]; }
    const TScan& GetItem(int Index) const { return *items_[static_cast<std::size_t>(Index)]; }
    int Count() const { return static_cast<int>(items_.size()); }

    // The short names of the kinds in list order.
    const std::vector<std::string>& ShortNames() const { return shortNames_; }

    // ComputePositions (house mode 0) of every kind whose Use is set, in list order.
    void ComputeAll(const TChartRecord& Natal, const DateTimePlaceRecord& Place, double T);
    // ComputePositionsWithMotion of every kind in use.
    void ComputeAllWithMotion(const TChartRecord& Natal, const DateTimePlaceRecord& Place, int HouseMode,
                              double T, double StepDays);

private:
    std::vector<std::unique_ptr<TScan>> items_;
    std::vector<std::string> shortNames_;
};

// The program-wide list; null until the program makes it (there is then nothing to compute).
TScanList* ProgramChartKinds();
// Makes the program-wide list when there is none and loads it from the chart-kinds file of the
// program folder; the event texts then name chart kinds by its short names.
TScanList& LoadProgramChartKinds();
// Puts List in place of the program-wide list (null: no list), freeing the one there was; the event
// texts name chart kinds by the new list's short names.
void SetProgramChartKinds(std::unique_ptr<TScanList> List);

} // namespace qv
