#include "models/ephemeris/ui/install/ephemeris_services.hpp"

#include "app/ui/registry/main_commands.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/chartkinds/chart_kind_list.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"
#include "models/ephemeris/ui/linesanalyzer/lines_analyzer_window.hpp"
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

TSS_S37_Tit* OpenPlanetaryLinesAnalyzer()
{
    auto* window = new TSS_S37_Tit;
    window->Series = FindDynamicInstance;
    window->setFont(MainWindowQFont());
    window->show();
    return window;
}

void InstallEphemerisServices()
{
    platform::RegisterFormClass(EphemerisWindowClass, [] { return new TWW_EphemN; });
    platform::RegisterFormClass(LinesAnalyzerClass, [] { return new TSS_S37_Tit; });
    RegisterMainCommand("Ephemeris1Click", [] { OpenEphemerisWindow(); });
    RegisterMainCommand("PlanetaryLines1Click", [] { OpenPlanetaryLinesAnalyzer(); });
}

} // namespace qv
