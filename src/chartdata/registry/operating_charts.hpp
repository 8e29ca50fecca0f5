#pragma once
// The program-wide mirror of the current charts 0, 1 and 2 as chart data-base records, made at
// start-up and kept in step by the main window and the chart data dialog.
#include "astro/chartbase/chart_base_record.hpp"

#include <memory>
#include <vector>

namespace qv {

class TOperating_BD
{
public:
    void AddChart(const TChartBaseRecord& Record);
    // Copies the record at the index out; false (Out unchanged) past the end.
    bool GetChart(int Index, TChartBaseRecord& Out) const;
    // Overwrites the record at the index; nothing past the end.
    void PutChart(int Index, const TChartBaseRecord& Record);
    int Count() const { return static_cast<int>(Charts.size()); }

private:
    std::vector<TChartBaseRecord> Charts;
};

inline constexpr int OperatingChartCount = 3;

// The global instance: empty until CreateOperatingBd runs.
std::unique_ptr<TOperating_BD>& OperatingBd();

// Makes the global instance and enters charts 0..2: packed place part, name cut to 100 characters,
// list flag and status 0, contact block.
void CreateOperatingBd();
// Records 0..2 take the place part, the name and the contact block of charts 0..2.
void SyncOperatingCharts();
// Records 0..2 take the place part and the name of charts 0..2, list flag and status 0; their contact
// blocks stay (the main window's refresh once the charts are computed).
void RefreshOperatingCharts();

} // namespace qv
