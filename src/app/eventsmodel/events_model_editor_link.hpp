#pragma once
// What the main window asks of the Events Model Editor, the one program-wide window (class "TWW_EdEv")
// that edits the main window's events model. The editor's layer implements it; the main window finds
// the window by its class and reaches it only through this.
#include <string>

namespace qv {

class TAnalysisSession;
class TEventsList;
class TFindDynamic;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;

inline constexpr const char* EventsModelEditorClass = "TWW_EdEv";

class TEventsModelEditorLink
{
public:
    virtual ~TEventsModelEditorLink() = default;
    // The main window's model and objects (not owned); the model area shown, the name box and the OK
    // and Cancel buttons hidden.
    virtual void BindEventsModel(TEventsList* Events, TFindDynamic* Series, TPredictorProfile* Profile,
                                 TPrice_Ev_TTime_Set* PriceEvents) = 0;
    // The same over Session's model and objects; the editor's "Calculate" then runs the session's
    // calculation of the events model.
    virtual void BindSession(TAnalysisSession& Session) = 0;
    // The formula its "Refresh" made of the formula memo.
    virtual std::string EventsFormula() const = 0;
    // The memo cleared and given Text as its one line; the formula := Text.
    virtual void SetFormula(const std::string& Text) = 0;
    // "Refresh": the memo's lines joined and upper-cased become the formula; 1343 is broadcast.
    virtual void RefreshFormula() = 0;
    // The event list refilled from the model.
    virtual void FillEventList() = 0;
    // "Read Model": a model file chosen by the user is loaded.
    virtual void ReadModel() = 0;
    // Loads an events-list file into the model; false (the model unchanged) when it cannot be read.
    virtual bool LoadEventsModelFile(const std::string& FileName) = 0;
    // "Clear": the model emptied, the formula "L1", 1343 broadcast.
    virtual void ClearModel() = 0;
    // The editing page of an event kind shown with the model's event I copied into it.
    virtual void ShowEventPage(int I) = 0;
    virtual void ShowEditor() = 0;
};

} // namespace qv
