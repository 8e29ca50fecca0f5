/*
 * Turns the key charts defined in the criteria iterator into the main window's events model. The
 * command handler passes the session's list and series to the run, which collects the definitions
 * in a local list and empties the target only once the iterator has succeeded. Formula and item
 * count come from one call, so both describe the same groups.
 */
#include "eventsui/iterator/key_chart_model.hpp"

#include "app/eventsmodel/events_model.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/iter_request.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/form.hpp"

#include <QFont>
#include <vector>

namespace qv {

bool RunKeyChartModel(TEventsList& Events, TFindDynamic* Series, const QFont& Font)
{
    TEvList made;
    TIterRequest request;
    InitIterRequest(request);
    if (!RunCriteriaIteratorHook(Font, made, Series, false, false, &request, MakeByteSet({100})))
        return false;
    const std::int32_t mode = request.CombineMode;

    Events.Clear();
    HandOverFormulaLine("L1");
    HandOverListing(Events);

    std::vector<std::uint8_t> groups;
    for (int j = 0; j < made.Count(); ++j)
        groups.push_back(made.Item(j).Event.IdentityByte);
    int taken = 0;
    const std::string formula = KeyChartFormula(groups, mode, taken);
    // The formula covers the first taken items: with taken at 2, items 0 and 1 are added.
    for (int j = 0; j < taken; ++j)
        Events.AddEvent(made.Item(j).Event, true);
    // An empty model still counts as success; the editor steps and the recalculation are skipped.
    if (Events.Count() == 0) return true;

    // Shared state: the recalculation in HandOverToEditor needs the figure set below, so the old
    // one is put back only after that call.
    const std::uint8_t figure = OrbFigureKind;
    OrbFigureKind = 5;
    EventsEditorLink& editor = EventsEditor();
    editor.SetFormulaBox(formula);
    editor.SetFormulaText(formula);
    editor.Refresh();
    HandOverListing(Events);
    HandOverToEditor(Events, 0, false); // shows L1, tells the windows and recalculates
    OrbFigureKind = figure;
    platform::ProcessPendingEvents();
    return true;
}

void RegisterKeyChartCommand()
{
    RegisterMainCommand("KeyChart1Click", [] {
        TAnalysisSession* session = ProgramSession();
        TMainWindowSteps* main = ProgramMainWindow();
        if (!session || !session->EventsList) return;
        RunKeyChartModel(*session->EventsList, session->FindDynamic.get(),
                         main ? main->Window().font() : QFont());
    });
}

} // namespace qv
