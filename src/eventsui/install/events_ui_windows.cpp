#include "eventsui/install/events_ui_windows.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "eventsui/clipboard/clipboard_window.hpp"
#include "eventsui/clipboard/fast_view_window.hpp"
#include "eventsui/documents/document_designer_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "eventsui/efficiency/astro_event_efficiency_window.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "eventsui/efficiency/formula_efficiency_window.hpp"
#include "eventsui/hypotheses/hypothesis_sort_window.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "eventsui/iterator/key_chart_model.hpp"
#include "eventsui/knowledge/knowledge_window.hpp"
#include "eventsui/simplemodels/simple_models_opener.hpp"
#include "eventsui/strategy/strategy_windows.hpp"
#include "eventsui/zodur/zodur_info_window.hpp"
#include "platform/ui/form_classes.hpp"

namespace qv {

void InstallEventsUiWindows()
{
    // "Simple Models" windows, opened by the Events Model Editor, worksheets and "Train all".
    InstallSimpleModelsWindow();
    SimpleModelsContextSource() = [] {
        SimpleModelsContext context;
        TMainWindowView* main = ProgramMainWindow();
        if (main && ProgramSession()) {
            context.Links = main->ModelLinks();
            context.Events = ProgramSession()->EventsList.get();
            context.Formula = main->EditorFormula();
        }
        return context;
    };
    ProgramWindowHooks().OpenSimpleModelsWindow =
        [](TAnalysisSession&, TMainWindowView& Main, const TEventsList& Events, int Index,
           const std::string& Formula, platform::TColor Colour) -> platform::Form* {
        return OpenSimpleModelsWindow(Main.ModelLinks(), &Events, Formula, Index, Colour);
    };
    // The standing knowledge and events clipboard windows and the fast view; the main window's
    // "Fast View" button and its clipboard command.
    RegisterKnowledgeWindow();
    RegisterClipboardWindows();
    RegisterMainCommand("BitBtn14Click", [] { OpenFastView(); });
    RegisterMainCommand("Clipboard1Click", [] { ShowEventsClipboardWindow(); });
    // The Events Model Editor, made at start-up as one of the standing windows; the find dialog takes
    // the definition of its active page.
    RegisterEventsModelEditor();
    // "DidadArizaz Document Designer" behind the main window's document button, which the editor's
    // document and calendar buttons press.
    InstallDocumentDesigner();
    HypothesisEditor().ActiveEvent = []() -> std::optional<TEventDef> {
        auto* editor = dynamic_cast<TWW_EdEv*>(platform::FindFormOfClass(EventsModelEditorClass));
        if (!editor) return std::nullopt;
        TEventDef d = editor->CurrentDefinition();
        d._T = static_cast<std::uint8_t>(editor->GetActivePage());
        return d;
    };
    // The standing hypothesis test window and its sort window.
    RegisterHypothesisWindows();
    // "Zodur Uvazida Information", one of the standing windows.
    RegisterZodurInfoWindow();
    // 'Efficiency Test' of one event, opened from the main window's events page.
    InstallEfficiencyTestWindow();
    // The events formula's 'Efficiency Test' from the main window's events page.
    InstallFormulaEfficiencyTest();
    // The knowledge window's efficiency test of one astrological event.
    InstallAstroEventEfficiencyTest();
    // Its involved-prices button opens the price-point dialog with the prices fixed to the Close.
    EfficiencyInvolvedPricesDialog() = [](QWidget*) { EditInvolvedPrices(true); };
    // 'Choices of Criteria' behind the criteria-iterator hook of the hypothesis test, "Simple Models"
    // and the fast view.
    InstallCriteriaIterator();
    // The main window's key-chart model, made on the iterator's "Key Chart Similarity" page.
    RegisterKeyChartCommand();
    // The trader's strategy: its standing windows, commands and drawing on the main chart.
    InstallStrategyWindows();
}

} // namespace qv
