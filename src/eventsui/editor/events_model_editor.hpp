#pragma once
// The "Events Model Editor" (TWW_EdEv): one page for each of the 52 event kinds, on which the user
// sets an event definition, and the list of the program's current events model with its formula.
//
// List mode: the program-wide window, made at start-up, is bound by the main window to its events
// model (TEventsModelEditorLink) and shown without blocking; its list commands add, delete, replace,
// colour and clear the model's events and read and write model files (".LMD" in "DYN"). Single-
// definition mode: EditEventsModel shows an editor as a modal dialog on one definition and its name.
//
// The pages show and edit the program-wide page definitions (EditorPageEvents): RefreshEventPage shows
// them, ReadEventPages reads the controls back into them; the current definition is the one of the
// active page, whose index is the kind. The window is also the event windows' editor
// (EventsEditorLink) while it exists.
#include "app/eventsmodel/events_model_editor_link.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/definition/event_def.hpp"
#include "eventsui/editor/editor_page_builder.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "platform/ui/form.hpp"

#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace platform {
class Timer;
}

namespace qv {

class TAnalysisSession;
class TCheckListBox;
class TEventsList;
class TFFr_Changes;
class TFindDynamic;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
struct TPickRow;

inline constexpr const char* EventsModelEditorCaption = "Events Model Editor";
// The model files "Read Model" and "Add Model" offer.
inline constexpr const char* EventsModelFileMask = "*.lmd";
// The editor's default event, in the program folder's "Ini".
inline constexpr const char* EventsEditorSettingsFile = "Ini\\QV_EdEv.ini";
inline constexpr int EventsEditorCaptionLength = 100;

class TWW_EdEv : public TOrvuFontForm, public TEventsModelEditorLink, public EventsEditorLink
{
public:
    TWW_EdEv();
    ~TWW_EdEv() override;

    // What the main window binds (not owned); none in single-definition mode.
    TEventsList* EventsList = nullptr;
    TFindDynamic* SeriesData = nullptr;
    TPredictorProfile* Profile = nullptr;
    TPrice_Ev_TTime_Set* PriceEvents = nullptr;
    // The session whose model the editor edits (BindSession); its "Calculate" runs there.
    TAnalysisSession* Session = nullptr;
    // The main window's document-designer button, which the editor mirrors and presses.
    QAbstractButton* DocumentCommand = nullptr;
    // Passed to the list's add and delete: all events take new colours.
    bool AutoColours = true;

    // The list worked on: the bound one, else the editor's own.
    TEventsList& Events();

    // The program's current events formula, as "Refresh" made it of the formula box.
    std::string Formula = "L1";

    // --- pages ---
    int GetActivePage() const;
    void SetActivePage(int Page);
    // The definition of the active page.
    TEventDef& CurrentDefinition();
    // Every page shown from its page definition, the lag of the active one in "Lag=", then the
    // combination count of the price-bar page.
    void RefreshEventPage();
    // The lag and every page's controls read back into the page definitions.
    void ReadEventPages();
    // The definition copied into the page of its kind, that page's tab shown and made active, the pages
    // refreshed and the kind chosen in the kind list.
    void ShowDefinitionOnPage(const TEventDef& Def);
    // The kind list rebuilt from the ticked "View" groups (the active page always listed).
    void RefreshKindList();
    // A row of the kind list chosen: its page becomes active.
    void ComboBox2Click();
    // The product of the three price-bar frames' choices, " combinations", on Panel17.
    void ShowCombinationCount();

    // --- the list (Part of list mode) ---
    void BitBtn1Click();  // "Add Event"
    void BitBtn2Click();  // "Delete Event"
    void BitBtn3Click();  // "Replace Event"
    void BitBtn24Click(); // "Events Color"
    // A row chosen: its event shown on its page, its kind chosen in the kind list.
    void ComboBox1Click();
    // "Font Size": the rows' height; bold above 13.
    void SpinEdit1Change();
    void BitBtnClearClick();       // "Clear List"
    void BitBtnNewClick();         // "New Model"
    void BitBtnSaveClick();        // "Save Model"
    void BitBtn22Click();          // "Save Model As"
    void BitBtn25Click();          // "Add Model"
    void BitBtnSaveDefaultClick(); // the current definition as the default event
    // Caption, hints and enabling, every 500 ms while the window is shown.
    void Timer1Timer();

    // --- formula and requests to the main window ---
    // The memo cleared and given Text as its one line; the formula text := Text.
    void SetFormula(const std::string& Text) override;
    // The memo's lines joined and upper-cased become the formula text; 1343 is broadcast.
    void BitBtn4Click();
    // ComboBox1 refilled with the model's events (TEventsList::FillStrings), its first row chosen.
    void FillEventList() override;
    // "Calculate": without events the current definition is added first; "Refresh"; 1421.
    void BitBtn26Click();
    // "Events Formula into separate window": "Refresh", then the main window is sent 1428 (WParam -1).
    void BitBtn32Click();
    // "Single event into separate window": 1428 with the chosen row and its colour.
    void BitBtn34Click();
    // "Read Model": the model file chosen in the model dialog is loaded.
    void BitBtn21Click();
    // Reads an events-list file: with a list its events and formula replace the model's; without one
    // its first event is shown. A file that cannot be read changes nothing and says so; false then.
    bool LoadEventsModelFile(const std::string& FileName) override;

    // Runs each time the window is shown.
    void FormShow();

    // --- pick buttons and page helpers ---
    // A pick button of a page pressed (one handler for every row of EditorPickRows): the pages read
    // when the row says so, the objects dialog on the field against the row's reference set, the
    // choice stored and the caption shown.
    void PickButtonClick(const TPickRow& Row);
    // A "Planet's Status" button pressed: 'Planets Status' on the condition of the page's definition.
    void PlanetStatusClick(QPushButton* Button, int Kind, TRulerCondition& (*Field)(TEventDef&));
    // "Get Events from Clipboard": the chosen event of the events clipboard shown on its page.
    void BitBtn5Click();
    // The pages' enabling and visibility rules, every 500 ms with the window's.
    void PageTimerRules();

    // --- page actions ---
    // A "Standard Criteria" button: the pages read, 'Standart Criteria' on the page definition of Kind
    // at its page DialogPage, the pages refreshed when it returns OK.
    void StandardCriteriaClick(int Kind, int DialogPage);
    // The note of the 'Orbit' page: the 'Angle Diff./Orbit' page made active and its criteria pressed.
    void Panel21Click();
    // The direction diagram of the 'Direct/Retro' page painted again.
    void RepaintDirectionDiagram();
    // The formula's status picture (TEventsList::CheckFormula: 0 Image1, 1 Image2, 2 Image3) and
    // "Save Model As"; the knowledge, document and calendar buttons' enabling. Part of Timer1Timer.
    void FormulaStatusTimer();
    // DocumentCommand pressed with its tag Tag (0 the document, 100 the calendar), then the tag 0 again.
    void PressDocumentCommand(int Tag);
    // Before the pages are taken into a definition (Add, Replace, OK, Calculate, Efficiency Test):
    // false, with the number inputs' message, while a number box or the 'Age' years hold a refused text.
    bool CheckPageNumbers();
    void BitBtn35Click(); // the document
    void BitBtn36Click(); // "Calendar"
    // The current definition into the knowledge base when "Event's Information" is confirmed.
    void BitBtn18Click();
    // "Period": the period of the 'Angle' series page in 'Time Interval'.
    void BitBtn29Click();
    // "Create Cycle!": the cycle picked in "Duvo Duzod" shown on its page.
    void BitBtn13Click();
    // 'Fundamentals': a file of the "Fundamentals" folder chosen; its name shown, its kind (".fnd_d"
    // single events) the page definition's instant flag and the tab of PageControl2.
    void SpeedButton3_FundClick();
    // "Set to LBC": every grade combination of the three price-bar frames (in fuzzy mode) valued at
    // the last bar before the LBC; the first of the highest values chosen. Without a candidate the
    // frames stay on the last combination tried.
    void BitBtnBestClick();

    // TEventsModelEditorLink
    void BindEventsModel(TEventsList* Events, TFindDynamic* Series, TPredictorProfile* Profile,
                         TPrice_Ev_TTime_Set* PriceEvents) override;
    void BindSession(TAnalysisSession& Bound) override;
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

    // Single-definition mode: the list panel hidden, the name box shown with Name, the references
    // cleared.
    void EnterSingleMode(const std::string& Name);

    QTabWidget* PageControl_1A = nullptr;
    std::vector<TEditorPage> Pages; // one per kind
    QSpinBox* SpinEdit10 = nullptr; // "Lag="
    QWidget* Panel2 = nullptr;      // the list panel
    QListWidget* ComboBox1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // "Font Size"
    QPlainTextEdit* VEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn24 = nullptr;
    QPushButton* BitBtnClear = nullptr;
    QPushButton* BitBtn12 = nullptr; // "Efficiency Test"
    QPushButton* BitBtn4 = nullptr;  // "Refresh"
    QPushButton* BitBtn26 = nullptr; // "Calculate"
    QPushButton* BitBtn32 = nullptr;
    QPushButton* BitBtn34 = nullptr;
    QLineEdit* Edit2 = nullptr;     // the name
    QPushButton* BitBtn6 = nullptr; // OK
    QPushButton* BitBtn7 = nullptr; // Cancel
    QWidget* Panel11 = nullptr;
    QListWidget* ComboBox2 = nullptr; // the kinds
    QGroupBox* GroupBox3 = nullptr;   // 'View'
    TCheckListBox* CheckListBox2 = nullptr;
    QPushButton* BitBtnNew = nullptr;
    QPushButton* BitBtn21 = nullptr; // "Read Model"
    QPushButton* BitBtnSave = nullptr;
    QPushButton* BitBtn22 = nullptr;
    QPushButton* BitBtn25 = nullptr;
    QPushButton* BitBtnSaveDefault = nullptr;
    QPushButton* BitBtn5 = nullptr;     // "Get Events from Clipboard"
    QLabel* Image1 = nullptr;           // the formula is valid, trial value 0
    QLabel* Image2 = nullptr;           // the formula is valid, trial value not 0 (or a filter or range)
    QLabel* Image3 = nullptr;           // no events or an error in the formula
    QPushButton* BitBtn35 = nullptr;    // the document
    QPushButton* BitBtn36 = nullptr;    // "Calendar"
    QPushButton* BitBtn18 = nullptr;    // the knowledge base
    QTabWidget* PageControl2 = nullptr; // 'Fundamentals': series or single events
    platform::Timer* Timer1 = nullptr;

    // A control of a page by its name.
    template <class T> T* Control(const char* Name) const { return findChild<T*>(QString::fromLatin1(Name)); }

protected:
    void showEvent(QShowEvent* event) override;
    // A change of the options (WM_OPTIONS_CHANGED) may switch the asteroid ephemerides on or off.
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;

private:
    // The joined lines of the formula box, as typed.
    std::string FormulaBoxLines() const;
    // The list's rows refilled, the row Row chosen (-1: none).
    void RefillRows(int Row);
    void Broadcast1343();
    // The pick and status buttons and the lists of the pages bound to their handlers.
    void ConnectPickButtons();
    // The action buttons of the pages made and bound to their handlers.
    void ConnectEditorActions();
    // The save dialog in "DYN"; the chosen name with the extension, or empty.
    std::string AskModelFile(const char* Extension);

    std::unique_ptr<TEventsList> own_;
    std::unique_ptr<platform::Timer> timer_;
    bool showing_ = false;
    int fundTab_ = 0;
};

// Whether a model file is one of the events library's formulas ("EVENTS_LIB\FORM^" in its name, any
// letter case, "/" or "\" between the parts): reading it calculates the model when the bar table stands.
bool IsFormulaLibraryModel(const std::string& FileName);

// Edits one definition and its name in an editor shown modally: the standing window, or with
// CreateNew a window of its own, made and freed for the call. The kinds 22, 27 and 28 are refused
// (false, nothing shown). On OK the pages are read, the active page's definition (its kind the page)
// becomes Def and Name the name box cut to NameMax characters; true. Cancel leaves both. A window that
// cannot be made is reported; false, and the standing window is left alone.
bool EditEventsModelWindow(TEventDef& Def, std::string& Name, int NameMax, bool CreateNew);

// Registers the editor's class, so that the start-up makes the one window (hidden), and installs
// EditEventsModelWindow as the program's EditEventsModel.
void RegisterEventsModelEditor();

} // namespace qv
