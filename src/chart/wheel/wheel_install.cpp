/*
 * Only stores four function pointers in the shared start-up services: no style is read and no
 * drawing record made until the start-up calls them.
 */
#include "chart/wheel/wheel_install.hpp"

#include "app/startup/startup_services.hpp"
#include "chart/wheel/chart_wheel.hpp"
#include "chart/wheel/wheel_style.hpp"

namespace qv {

void InstallChartWheel()
{
    StartupServices& services = ProgramStartupServices();
    services.LoadZodiacStyles = LoadZodiacStyles;
    services.ResetFirstZodiacStyle = ResetFirstZodiacStyle;
    services.AllocateWheelDrawRecords = AllocateWheelDrawRecords;
    services.FreeWheelDrawRecords = FreeWheelDrawRecords;
}

} // namespace qv
