#pragma once
// The "Events Model Editor" (TWW_EdEv): one program-wide window, made at start-up, bound by the main
// window to its events model. It holds the model's formula (the memo VEdit1 and the formula text its
// "Refresh" button makes of it), lists the model's events, reads a model file, empties the model and
// hands the model to the main window ("Calculate", the formula or one event into a "Simple Models"
// window). The editing pages of the event kinds are not part of this window yet: the page operations
// keep only the page chosen. The window is the main window's editor (TEventsModelEditorLink) and the
// event windows' (EventsEditorLink): it installs itself as the latter while it exists.
#include "app/eventsmodel/events_model_editor_link.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "platform/ui/form.hpp"

#include <memory>
#include <string>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class TEventsList;
class TFindDynamic;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;

inline constexpr const char* EventsModelEditorCaption = "Events Model Editor";
// The model files "Read Model" offers.
inline constexpr const char* EventsModelFileMask = "*.lmd";

class TWW_EdEv : public platform::Form, public TEventsModelEditorLink, public EventsEditorLink
{
public:
    TWW_EdEv();
    ~TWW_EdEv() override;

    // What the main window binds (not owned). Without a bound list the editor works on a list of its
    // own.
    TEventsList* EventsList = nullptr;
    TFindDynamic* SeriesData = nullptr;
    TPredictorProfile* Profile = nullptr;
    TPrice_Ev_TTime_Set* PriceEvents = nullptr;
    QAbstractButton* DesignerButton = nullptr;

    // The formula text the "Refresh" button made of the memo.
    std::string Formula = "L1";
    // The editing page chosen last (the page of an event kind).
    int ActivePage = 0;

    // The list worked on: the bound one, else the editor's own.
    TEventsList& Events();
    // The memo cleared and given Text as its one line; the formula text := Text.
    void SetFormula(const std::string& Text) override;
    // The memo's lines joined and upper-cased become the formula text; 1343 is broadcast.
    void BitBtn4Click();
    // ComboBox1 refilled with the model's events (TEventsList::FillStrings), its first row chosen.
    void FillEventList() override;
    // "Calculate": the main window is sent 1421.
    void BitBtn26Click();
    // "Events Formula into separate window": "Refresh", then the main window is sent 1428 (WParam -1).
    void BitBtn32Click();
    // "Single event into separate window": 1428 with the chosen event's index and colour; nothing
    // without a chosen event.
    void BitBtn34Click();
    // "Read Model": the model file chosen in the model dialog is loaded (LoadEventsModelFile).
    void BitBtn21Click();
    // "Clear": the model and its formula emptied, the formula "L1", 1343 broadcast.
    void BitBtnClearClick();
    // Reads an events-list file into the model: its events and formula replace the model's, the list
    // is refilled, and with events the formula is refreshed ("Refresh", 1343). A file that cannot be
    // read leaves the model as it was and says so; false then.
    bool LoadEventsModelFile(const std::string& FileName) override;
    // The page of an event kind shown; its controls refreshed from the working definition.
    void SetActivePage(int Page) { ActivePage = Page; }
    void RefreshEventPage() {}

    // TEventsModelEditorLink
    void BindEventsModel(TEventsList* Events, TFindDynamic* Series, TPredictorProfile* Profile,
                         TPrice_Ev_TTime_Set* PriceEvents) override;
    std::string EventsFormula() const override { return Formula; }
    void RefreshFormula() override { BitBtn4Click(); }
    void ReadModel() override { BitBtn21Click(); }
    void ClearModel() override { BitBtnClearClick(); }
    void ShowEventPage(int I) override;
    void ShowEditor() override;

    // EventsEditorLink
    void ShowEvent(const TEventDef& Event) override;
    void SetFormulaBox(const std::string& Line) override;
    void Refresh() override { BitBtn4Click(); }
    void SetFormulaText(const std::string& Text) override { Formula = Text; }
    std::string FormulaText() const override { return Formula; }
    std::string FormulaBox() const override;
    void FillEventList(const TEventsList& List) override;

    QPlainTextEdit* VEdit1 = nullptr;
    QPushButton* BitBtn4 = nullptr;  // "Refresh"
    QComboBox* ComboBox1 = nullptr;  // the model's events
    QWidget* Panel2 = nullptr;       // the model area
    QLineEdit* Edit2 = nullptr;      // the name box
    QPushButton* BitBtn6 = nullptr;  // OK
    QPushButton* BitBtn7 = nullptr;  // Cancel
    QPushButton* BitBtn26 = nullptr; // "Calculate"
    QPushButton* BitBtn32 = nullptr; // "Events Formula into separate window"
    QPushButton* BitBtn34 = nullptr; // "Single event into separate window"
    QPushButton* BitBtn21 = nullptr; // "Read Model"
    QPushButton* BitBtnClear = nullptr;

private:
    std::unique_ptr<TEventsList> own_;
};

// Registers the editor's class, so that the start-up makes the one window (hidden).
void RegisterEventsModelEditor();

} // namespace qv
