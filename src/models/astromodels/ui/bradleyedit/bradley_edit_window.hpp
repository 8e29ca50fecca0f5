#pragma once
// "Edit Model" (TWBradley_New_Edit): the terms of a Bradley model and the events of each term. Terms
// are added and deleted; events come from model files, the events clipboard, the Events Model Editor,
// the criteria iterator and the standard speed sets of "Lib"; orbs and weights are set for all or the
// selected events, and weights are typed into the grid. Every change is told to the barometer
// windows by message 1381: 0 weights changed (recalculated from the stored occurrences), 1 events
// changed (calculated again), 2 terms added or removed (calculated again, term panels rebuilt).
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/definition/event_def.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"

#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QCheckBox;
class QLabel;
class QMenu;
class QTableWidget;
class QTimer;
class QToolButton;
class QPushButton;
class QWidget;

namespace qv {

class TEvList;
class TFindDynamic;
class THEditMask;
class TPredictorProfile;

inline constexpr const char* BradleyEditCaption = "Edit Model";
// The kernel factor every event added here takes.
inline constexpr double BradleyAddedSharpness = 2.7;
// The standard speed sets in the "Lib" folder (not shipped).
inline constexpr const char* GradedSpeedSet = "stand_graded_speed.hyp";
inline constexpr const char* GradedSpeedSetNoMoon = "stand_graded_speed_no_moon.hyp";
inline constexpr const char* MissingSetMessage = "Can not find file ";
// The grid's marker of an event that occurred (a glyph of the symbol font).
inline constexpr char OccursMarkerGlyph = 63;

// What a model file adds: a name holding ".HYP" (in upper case) reads as an events-model file, else
// one holding ".LMD" for its event sections only; neither: nothing (false).
bool ReadEventsOfFile(const std::string& FileName, TEvList& List);

class TWBradley_New_Edit : public TOrvuFontForm
{
public:
    explicit TWBradley_New_Edit(platform::Form* owner = nullptr);
    ~TWBradley_New_Edit() override;

    // --- handed over by the barometer window (not owned) ---
    TBradleyTEvList* Model = nullptr;
    TFindDynamic* Series = nullptr;
    TPredictorProfile* Profile = nullptr;
    int FirstBar = 1, LastBar = 1; // the barometer's shown range

    // --- state ---
    std::vector<int> ShownEvents; // indices into the model's events of the selected term
    TEventDef TemplateEvent;
    TBradleyTEvList::GroupInfo Info;

    // --- controls ---
    QComboBox* ComboBox1 = nullptr; // the terms
    QLabel* Label1 = nullptr;
    QToolButton *SpeedButton2 = nullptr, *SpeedButton7 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr,
                *SpeedButton1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;                     // "Active Only"
    QComboBox* ComboBox3 = nullptr;                     // "Set Weight", "Set Orb"
    THEditMask* HEditMask1 = nullptr;                   // the orb, degrees minutes seconds
    QDoubleSpinBox* NumInp1 = nullptr;                  // the weight
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr; // "All", "Selected"
    QTableWidget* StringGrid1 = nullptr;
    QLabel* Panel3 = nullptr;
    QWidget* EventsPanel = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *LoadEventsFromFile1 = nullptr, *LoadEventsFromClipboard1 = nullptr, *AddOneEvent1 = nullptr,
            *AspectsModel1 = nullptr, *RulersModel1 = nullptr, *PlanetsAndMoon1 = nullptr,
            *Planets1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The model shown: the term list refreshed with the first term selected.
    void ShowModel();
    // The term names into ComboBox1 and term Select shown; without terms the shown events are cleared.
    void RefreshTerms(int Select);
    // The selected term's events into the grid (only those that occurred with "Active Only").
    void ShowTerm();
    int SelectedTerm() const;

    void SpeedButton2Click(); // "Add Term"
    void SpeedButton7Click(); // "Del Term"
    void SpeedButton3Click(); // "Add List"
    void SpeedButton4Click(); // "Delete"
    void SpeedButton5Click(); // "Clear"
    void BitBtn1Click();      // "All"
    void BitBtn2Click();      // "Selected"
    void LoadEventsFromFile1Click();
    // The file's events to the selected term with their own weights; false when it adds nothing.
    bool LoadEventsFromFileNamed(const std::string& FileName);
    void LoadEventsFromClipboard1Click();
    void AddOneEvent1Click();
    // "Tarnsit-Transit Aspects Model" and "Add Rulers/Detriments/Terms/Faces Model": the event-batch
    // dialog fills an empty list, added as a list on OK.
    void AspectsModel1Click();
    void RulersModel1Click();
    // The two entries enabled exactly while their dialogs are installed.
    void RefreshBatchEntries();
    // A standard speed set of "Lib" added as a list; a missing file shows its message.
    void AddStandardSet(const char* FileName);
    // Every event of List to the selected term: with their BradleyEventWeight, or with their own
    // weights when OwnWeights; orb and shift empty, kernel factor 2.7. Then 1381 with 1.
    void AddEventList(const TEvList& List, bool OwnWeights);
    // The grid's weight column read back into the shown events, then 1381 with 0.
    void ReadWeightsBack();
    void Timer1Timer();

    // A dialog or a file operation of the window runs (its busy guard).
    bool IsBusy() const;

    // Message 1381 to every window; LParam names the model changed (0: every Bradley window applies it).
    static void TellModelChanged(int What, const TBradleyTEvList* Changed = nullptr);
    // The message's LParam for a model.
    static platform::LParam ModelTag(const TBradleyTEvList* Changed);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Orb or weight of the listed shown rows (grid rows 1..).
    void SetForRows(const std::vector<int>& Rows);
    std::vector<int> SelectedRows() const;
    void FitColumns();
    bool filling_ = false;
};

} // namespace qv
