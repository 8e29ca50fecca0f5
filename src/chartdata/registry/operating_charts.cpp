/*
 * Keeps one global list of chart records that mirrors the first charts of ChartRecords.
 * CreateOperatingBd has to run first; until then the two update functions return without doing
 * anything. Both rebuild each record from its chart and differ in what they carry over from the
 * old one.
 */
#include "chartdata/registry/operating_charts.hpp"

#include "core/chart/chart_records.hpp"

namespace qv {

void TOperating_BD::AddChart(const TChartBaseRecord& Record)
{
    Charts.push_back(Record);
}

bool TOperating_BD::GetChart(int Index, TChartBaseRecord& Out) const
{
    if (Index < 0 || Index >= Count()) return false;
    Out = Charts[static_cast<std::size_t>(Index)];
    return true;
}

void TOperating_BD::PutChart(int Index, const TChartBaseRecord& Record)
{
    if (Index < 0 || Index >= Count()) return;
    Charts[static_cast<std::size_t>(Index)] = Record;
}

std::unique_ptr<TOperating_BD>& OperatingBd()
{
    // Built on the first call, so it does not depend on the initialisation order of other globals.
    static std::unique_ptr<TOperating_BD> instance;
    return instance;
}

void CreateOperatingBd()
{
    auto bd = std::make_unique<TOperating_BD>();
    for (int i = 0; i < OperatingChartCount; ++i)
        bd->AddChart(ChartToChartBaseRecord(ChartRecords[static_cast<std::size_t>(i)]));
    // The list is complete before it is stored; a second call destroys the previous instance, and
    // pointers taken from it become invalid.
    OperatingBd() = std::move(bd);
}

void SyncOperatingCharts()
{
    TOperating_BD* bd = OperatingBd().get();
    if (!bd) return;
    for (int i = 0; i < OperatingChartCount; ++i) {
        TChartBaseRecord r;
        if (!bd->GetChart(i, r)) continue;
        const TChartBaseRecord now = ChartToChartBaseRecord(ChartRecords[static_cast<std::size_t>(i)]);
        // The fresh record would reset these two fields, so they are saved before the overwrite
        // and put back after it.
        const std::uint8_t flag = r.ListFlag, status = r.Status;
        r = now;
        r.ListFlag = flag;
        r.Status = status;
        bd->PutChart(i, r);
    }
}

void RefreshOperatingCharts()
{
    TOperating_BD* bd = OperatingBd().get();
    if (!bd) return;
    for (int i = 0; i < OperatingChartCount; ++i) {
        TChartBaseRecord r;
        if (!bd->GetChart(i, r)) continue;
        // The reverse of SyncOperatingCharts: the contact block is kept while the list flag and
        // status are reset.
        const TContactBlock contact = r.Contact;
        r = ChartToChartBaseRecord(ChartRecords[static_cast<std::size_t>(i)]);
        r.Contact = contact;
        bd->PutChart(i, r);
    }
}

} // namespace qv
