#include "models/spectrum/ui/install/spectrum_windows.hpp"

#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/criteria/criteria_frame.hpp"
#include "platform/ui/form_classes.hpp"

#include <QProgressBar>

namespace qv {

TSS_S29N1* OpenSpectrumAnalyzer(TForm1& Main)
{
    PredictorOpening opening;
    opening.ChooseColor = false;
    const auto link = [&Main](TPredictorForm& w) {
        auto& window = static_cast<TSS_S29N1&>(w);
        window.AstroSeries = Main.FindDynamic.get();
        window.Profile = Main.LbcProfile.get();
    };
    return static_cast<TSS_S29N1*>(
        OpenPredictorWindow([] { return new TSS_S29N1; }, Main.font(), link, opening));
}

void RecalculateSpectrumAnalyzers()
{
    for (platform::Form* f : platform::ApplicationForms()) {
        auto* w = dynamic_cast<TSS_S29N1*>(f);
        if (!w || w->Closing || w->Analysis.Busy || w->Analysis.Computing || !w->Gauge1->isHidden()) continue;
        w->SpeedButton2Click();
    }
}

void InstallSpectrumAnalyzer()
{
    platform::RegisterFormClass(SpectrumAnalyzerClass, [] { return new TSS_S29N1; });
    RegisterMainCommand("SpeedButtonSpectrumClick", [] {
        if (auto* main = dynamic_cast<TForm1*>(platform::FindFormOfClass("TForm1")))
            OpenSpectrumAnalyzer(*main);
    });
    ProgramWindowHooks().RecalculateSpectrumWindows = RecalculateSpectrumAnalyzers;
    // The style editor's astro-cycle criteria are edited in the criteria frame.
    InstallCriteriaFrameInStyleEditor();
}

} // namespace qv
