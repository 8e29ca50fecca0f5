/*
 * Fills event lists for network models by running the spectrum analyzer or the planetary term
 * search and collecting what they leave in shared places: the Cycle Box and the events clipboard.
 * The two builders change CurrentAnalysisStyle for the length of a run, under a StyleKept guard,
 * and handle pending events between steps. ExtractCyclesFromSpectrum lets the user confirm the
 * pick in a modal window instead. Other code reaches these functions through the hooks that
 * InstallNeuralModelBuilders sets.
 */
#include "program/ui/bridges/nn_model_builders.hpp"

#include "app/style/analysis_style.hpp"
#include "core/notify/user_messages.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/neural/ui/inputsmaster/inputs_master_window.hpp"
#include "models/neural/ui/window/nn_library_menus.hpp"
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/terms/planetary_terms_window.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace qv {

namespace {

void Pending(int Times)
{
    for (int i = 0; i < Times; ++i)
        platform::ProcessPendingEvents();
}

// The program-wide style, given back when the builder ends (also by an exception).
class StyleKept
{
public:
    StyleKept() : style_(CurrentAnalysisStyle) {}
    ~StyleKept() { CurrentAnalysisStyle = style_; }
    // A copy would write the saved style back a second time, at its own end.
    StyleKept(const StyleKept&) = delete;
    StyleKept& operator=(const StyleKept&) = delete;

private:
    T_QV_All_Options style_;
};

} // namespace

void BuildSpectralModelInputs(TNNPanelModel& Panel, const TBT_Model_Info& D, const TOutputDefinition& O,
                              bool Preview, TEvList& Events)
{
    {
        // The inner block ends the guard's life, so the style is back before the events are
        // collected below.
        const StyleKept kept;
        // Cycles left by an earlier extraction would otherwise be appended to Events with the new
        // ones.
        CycleBoxEvents().Clear();
        QPointer<TSS_S29N1> w = new TSS_S29N1;
        w->AstroSeries = Panel.FindDynamic;
        w->Profile = Panel.Profile;
        w->AutoExtract = 1;
        w->UseMainSettings = 0;
        CurrentAnalysisStyle.FixedCycles = D.SpectrumCalcOptions;
        w->ApplySpectrumOptions(D.SpectrumCalcOptions);
        w->DefaultIndicator = O.Indicator;
        Pending(1);
        // Shown with AutoExtract, the analyzer calculates, extracts and fills the Cycle Box itself.
        w->show();
        Pending(1);
        if (Preview) ShowUserMessage("Back Testing Preview");
        // The window can be destroyed while events are handled or the message is up; the QPointer
        // is then null. close() can destroy it too, hence the second test before deleteLater.
        if (w) {
            w->close();
            if (w) w->deleteLater();
        }
    }
    // Appended: what Events held on entry stays, unlike in the astro builder, which clears it
    // first.
    Events.AppendList(CycleBoxEvents());
    Events.EnsurePlainNumericEvent();
}

void BuildAstroModelInputs(TNNPanelModel& Panel, const TBT_Model_Info& D, const TOutputDefinition&,
                           TEvList& Events)
{
    const StyleKept kept;
    CurrentAnalysisStyle.AstroCriteria = D.SpectrumModelOptions;
    // The search leaves its terms as events on the events clipboard.
    TTQV_Pl_Terms::Execute(Panel.FindDynamic, Panel.Profile, 0, true, false);
    Pending(3);
    // Cleared after the search and before the paste, so the pasted terms replace the old contents.
    Events.Clear();
    PasteEventsClipboardInto(Events);
    Pending(3);
    Events.EnsurePlainNumericEvent();
}

bool ExtractCyclesFromSpectrum(TFindDynamic* Series, TPredictorProfile* Profile, TEvList& Cycles)
{
    // The analyzer lives for this pick only.
    const std::unique_ptr<TSS_S29N1> w(new TSS_S29N1);
    // With no active window there is no font to take over, and the analyzer keeps its own.
    if (const QWidget* active = QApplication::activeWindow()) w->setFont(active->font());
    w->AstroSeries = Series;
    w->Profile = Profile;
    w->AutoExtract = 1;
    w->NNInputMode = 1;
    // Any result but mrOk leaves Cycles untouched.
    if (platform::RunModal(*w) != platform::mrOk) return false;
    Cycles.AppendList(CycleBoxEvents());
    return true;
}

void InstallNeuralModelBuilders()
{
    InputsMaster().ExtractSpectrumCycles = ExtractCyclesFromSpectrum;
    NNModelBuilders().Spectral = BuildSpectralModelInputs;
    NNModelBuilders().Astro = BuildAstroModelInputs;
    // The analyzer's cycle list dropped on the network's "Step 2: Criteria".
    NNLibrary().AcceptsCycleDrop = [](const QMimeData* Data) {
        const TSS_S29N1* w = TSS_S29N1::OfCycleDrag(Data);
        return w != nullptr && w->AcceptsCycleDrop();
    };
    // The analyzer is looked up again from the drag data at the drop; if there is none, nothing is
    // sent.
    NNLibrary().SendSelectedCycles = [](const QMimeData* Data) {
        if (TSS_S29N1* w = TSS_S29N1::OfCycleDrag(Data)) w->BitBtn2Click();
    };
}

} // namespace qv
