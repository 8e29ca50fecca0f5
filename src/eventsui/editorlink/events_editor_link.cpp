#include "eventsui/editorlink/events_editor_link.hpp"

#include "core/text/short_text.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/events_list.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"

#include <utility>

namespace qv {

namespace {

EventsEditorLink*& InstalledLink()
{
    static EventsEditorLink* link = nullptr;
    return link;
}

EditEventsModelRoutine& InstalledEditRoutine()
{
    static EditEventsModelRoutine routine;
    return routine;
}

// The events of a list as their texts with their orbs: what tells one events model from another.
std::vector<std::string> EventTexts(const TEventsList& List)
{
    // The order counts: the same events listed differently compare as another model.
    std::vector<std::string> texts;
    for (int i = 0; i < List.Count(); ++i)
        texts.push_back(EventText(List.Event(i), true, "MAXORB"));
    return texts;
}

// The events the last hand-over gave the current events model.
std::vector<std::string>& HandedOverEvents()
{
    static std::vector<std::string> events;
    return events;
}

} // namespace

bool EditEventsModel(TEventDef& Def, std::string& Name, int NameMax, bool CreateNew)
{
    const EditEventsModelRoutine& routine = InstalledEditRoutine();
    return routine ? routine(Def, Name, NameMax, CreateNew) : false;
}

void SetEditEventsModelRoutine(EditEventsModelRoutine Routine)
{
    InstalledEditRoutine() = std::move(Routine);
}

void EventsEditorLink::Refresh()
{
    // The formula is set before the broadcast, so a window that reads it on the message finds the
    // new text.
    formula_ = UpperCaseAscii(box_);
    platform::BroadcastToForms(platform::WM_EVENTS_MODEL_CHANGED, 0, 0);
}

EventsEditorLink& EventsEditor()
{
    static EventsEditorLink standIn;
    EventsEditorLink* link = InstalledLink();
    return link ? *link : standIn;
}

void SetEventsEditorLink(EventsEditorLink* Link)
{
    InstalledLink() = Link;
}

void HandOverFormulaLine(const std::string& Line)
{
    EventsEditorLink& editor = EventsEditor();
    // The box comes first, because Refresh makes the formula from it.
    editor.SetFormulaBox(Line);
    editor.Refresh();
}

void HandOverListing(TEventsList& List)
{
    List.SetDefaultColors();
    EventsEditor().FillEventList(List);
}

std::string EventsModelReplacementQuestion(int Events)
{
    return "Replace the current events model (" + std::to_string(Events) +
           (Events == 1 ? " event" : " events") + ") with the chosen events?";
}

bool ConfirmEventsModelReplacement(const TEventsList& List)
{
    if (List.Count() == 0 || EventTexts(List) == HandedOverEvents()) return true;
    return platform::AskYesNo(EventsModelReplacementQuestion(List.Count()));
}

void HandOverToEditor(const TEventsList& List, int E, bool MakeInstant)
{
    if (List.Count() == 0) return;
    HandedOverEvents() = EventTexts(List);
    // A copy is made instantaneous, so List and the texts remembered above still agree.
    TEventDef first = List.Event(0);
    if (MakeInstant) MakeEventInstant(first);
    EventsEditor().ShowEvent(first);
    platform::BroadcastToForms(platform::WM_EVENTS_MODEL_CHANGED, 0, 0);
    platform::PerformOnMainForm(platform::WM_EVENT_TEST_REFRESH, E, 0);
}

} // namespace qv
