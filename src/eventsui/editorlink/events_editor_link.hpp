#pragma once
// What the event windows (knowledge, fast view, events clipboard) ask of the Events Model Editor, and
// the hand-over of a ready-made events model to it and to the main window.
//
// The editor installs its own link (SetEventsEditorLink) when it exists. Until then the default link
// stands in for it: it keeps the formula box's line and the editor's formula text itself, so the
// main window's events list (which the windows fill in place) and the formula stay as handed over,
// and the hand-over still tells every window (1343) and the main window (1376). Editing an event is
// not available then: it reports that nothing was produced. The criteria iterator has a hook of its
// own (criteria_iterator_hook.hpp).
#include "events/definition/event_def.hpp"

#include <functional>
#include <string>

namespace qv {

class TEventsList;
class TEvList;

class EventsEditorLink
{
public:
    virtual ~EventsEditorLink() = default;

    // The editor shows the event: its page becomes the page of the event's kind, line 0 of its event
    // list (ComboBox1) is selected, the page's event (EditorPageEvents at the kind) becomes Event and
    // the page is refreshed.
    virtual void ShowEvent(const TEventDef& /*Event*/) {}
    // The formula box (VEdit1) emptied and given the one line.
    virtual void SetFormulaBox(const std::string& Line) { box_ = Line; }
    // "Refresh" (BitBtn4): the editor's formula text becomes the upper-cased box and every window is
    // told that the events model changed (1343).
    virtual void Refresh();
    // The editor's formula text, set directly, and read.
    virtual void SetFormulaText(const std::string& Formula) { formula_ = Formula; }
    virtual std::string FormulaText() const { return formula_; }
    virtual std::string FormulaBox() const { return box_; }
    // The editor's event list (ComboBox1) emptied and refilled from the list's lines.
    virtual void FillEventList(const TEventsList& /*List*/) {}

private:
    std::string box_;
    std::string formula_;
};

// The installed link, or the default one.
EventsEditorLink& EventsEditor();
// Installs the editor's link (nullptr: the default again). The caller keeps it alive.
void SetEventsEditorLink(EventsEditorLink* Link);

// Edits one event definition and its name in the Events Model Editor, shown modally: the standing
// window, or with CreateNew a window made for the call. True on OK: Def then holds the edited
// definition (its kind the page the user left it on) and Name the name box cut to NameMax
// characters; otherwise both stay. False, with nothing shown, while no editor is installed.
using EditEventsModelRoutine =
    std::function<bool(TEventDef& Def, std::string& Name, int NameMax, bool CreateNew)>;
bool EditEventsModel(TEventDef& Def, std::string& Name, int NameMax, bool CreateNew);
// Installs the editor's routine (empty: none again).
void SetEditEventsModelRoutine(EditEventsModelRoutine Routine);

// The steps every loading command of the event windows ends with.
//
// Formula line: the formula box gets the one line, then "Refresh" is pressed.
void HandOverFormulaLine(const std::string& Line);
// Listing: the list's events get their default colours and the editor's event list is refilled.
void HandOverListing(TEventsList& List);
// The hand-over itself, with the efficiency flag E (1 or 0): the list's first event is shown by the
// editor (made instantaneous first when MakeInstant is set), every window is told that the events
// model changed (1343, 0, 0), and the main window recalculates it (1376 performed with E and 0; E 1
// also runs the efficiency test). An empty list hands over nothing.
void HandOverToEditor(const TEventsList& List, int E, bool MakeInstant);

// Before a loading command empties the current events model List: true when it is empty or holds just
// what the last hand-over gave it (the user is browsing), else the user's answer to
// EventsModelReplacementQuestion (No keeps the model).
bool ConfirmEventsModelReplacement(const TEventsList& List);
std::string EventsModelReplacementQuestion(int Events);

} // namespace qv
