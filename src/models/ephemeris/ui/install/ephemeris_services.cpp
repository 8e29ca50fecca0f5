#include "models/ephemeris/ui/install/ephemeris_services.hpp"

#include "app/ui/registry/main_commands.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"
#include "platform/ui/form_classes.hpp"

#include <memory>

namespace qv {

TWW_EphemN* OpenEphemerisWindow()
{
    auto* window = new TWW_EphemN;
    window->setFont(MainWindowQFont());
    window->PriceLink = FindDynamicInstance;
    auto kinds = std::make_unique<TScanList>();
    kinds->LoadFromFile(ChartKindsFileName);
    window->SetChartKinds(std::move(kinds));
    window->FormShow();
    window->show();
    return window;
}

void InstallEphemerisServices()
{
    platform::RegisterFormClass(EphemerisWindowClass, [] { return new TWW_EphemN; });
    RegisterMainCommand("Ephemeris1Click", [] { OpenEphemerisWindow(); });
}

} // namespace qv
