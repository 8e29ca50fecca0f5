#include "astro/ui/chartcompute/chart_compute_dialog.hpp"

#include "core/settings/astro_settings.hpp"
#include "core/ui/dialogs/house_system_dialog.hpp"

namespace qv {

ChartComputeResult ChartComputeWithDialog(TChartRecord& chart, int mode, int kind,
                                          const ChartComputeOptions& options)
{
    ChartComputeResult result = ChartComputeWithMotion(chart, mode, kind, options);
    if (!result.Ok || !result.HighLatitudeChoiceNeeded) return result;
    // Both modes take the same input again: the first computation only derived the other time
    // fields from it.
    if (!AskPolarHouseSystem()) return result;
    ChartComputeOptions chosen = options;
    chosen.Houses.System = HouseSystemSetting;
    return ChartComputeWithMotion(chart, mode, kind, chosen);
}

} // namespace qv
