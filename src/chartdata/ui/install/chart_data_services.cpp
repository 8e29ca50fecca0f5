#include "chartdata/ui/install/chart_data_services.hpp"

#include "app/startup/startup_services.hpp"
#include "chartdata/registry/operating_charts.hpp"
#include "chartdata/ui/chartdialog/chart_data_dialog.hpp"
#include "chartdata/ui/objectset/object_set_dialog.hpp"
#include "core/chart/chart_data_editor.hpp"

namespace qv {

void InstallChartDataServices()
{
    ChartDataEditor() = [](TChartRecord& Chart, int Number, const std::string& Caption,
                           const TChartDataDialogOptions& Options) {
        return EditChartData(Chart, Number, Caption, Options);
    };
    InstallObjectSetDialog();
    StartupServices& startup = ProgramStartupServices();
    startup.RegisterOperatingCharts = [] { CreateOperatingBd(); };
    startup.RefreshOperatingCharts = [] { RefreshOperatingCharts(); };
}

} // namespace qv
