#pragma once
// 'Choices of Criteria' (TWWEv_Iter): the user describes a family of criteria on one of its pages and
// "Add to List" appends every combination to the caller's events model, which the window shows; OK
// hands the list back. The window lives for one call of RunCriteriaIterator.
//
// "Iterator3.ini" (program folder), read when the window is shown and written when it is destroyed:
// section Options, the harmonic sets Stellium_H and Wave_H; section Controls, twenty controls under
// their own names, the active page (PageControl1ActivePageIndex) and the two aspect chart choices.
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/models/iter_request.hpp"

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFont;
class QLineEdit;
class QMenu;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TCheckListBox;
class TEvList;
struct TIterContext;
class TFindDynamic;
class THEditMask;
class TShape;

inline constexpr const char* IteratorIniFileName = "Iterator3.ini";
inline constexpr int IteratorPageCount = 26;

// The pages in tab order: caption and the event kind in the page's tag.
struct TIteratorPage
{
    const char* Caption;
    int Tag;
};
extern const std::array<TIteratorPage, IteratorPageCount> IteratorPages;

class TWWEv_Iter;

// The FAM page's strength diagram (repainted when the step or the overlap choice changes).
class TFamDiagramBox : public QWidget
{
public:
    TFamDiagramBox(TWWEv_Iter& Window, QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TWWEv_Iter& window_;
};

class TWWEv_Iter : public TOrvuFontForm
{
public:
    explicit TWWEv_Iter(platform::Form* owner = nullptr);
    ~TWWEv_Iter() override;

    // The run's inputs (RunCriteriaIterator sets them before showing the window).
    TEvList* ResultList = nullptr;
    TFindDynamic* Series = nullptr;
    bool PreferNatal = false;
    bool RestrictPickers = false;
    TIterRequest Request;
    bool CopiesFlag = false;
    // Applies the kind set: the pages of the kinds get visible tabs (the last one active) and the page
    // list is hidden; an empty set leaves every page.
    void ApplyKinds(const TByteSet& Kinds);
    // Puts the request's choices into the controls (copies panels, combine mode, extended orb box).
    void ApplyRequest();

    // Commands.
    void AddToListClick();
    void DeleteClick();
    void ClearListClick();
    void SaveEventsListClick();
    void CopyToClipboardClick();
    void ProfileClick();
    void StepClick();
    // The control-state rules (every 300 ms and once before the window is shown).
    void UpdateControlStates();
    // The reference set of a body picker for a chart choice (0 natal, 1 transit).
    TByteSet PickReferenceBodies(int Chart) const;
    // The "Retrogrates" picker's: the bodies that can move retrograde, cut to the first chart's
    // bodies when the pickers are restricted and the chart is natal.
    TByteSet RetrogradeReferenceBodies(int Chart) const;
    void RefreshPickCaptions();
    // The events list box refilled from the result list.
    void FillEventsBox();
    int ActivePageTag() const;

    QTabWidget* PageControl1 = nullptr;
    std::vector<QWidget*> Pages;
    QListWidget* PageList = nullptr;
    QListWidget* ListBox1 = nullptr; // the events list box
    QLabel* CountPanel = nullptr;    // "N=" + count
    QProgressBar* Gauge1 = nullptr;  // the progress of the long generators
    QPushButton *AddButton = nullptr, *DeleteButton = nullptr, *ClearButton = nullptr, *OkButton = nullptr,
                *CancelButton = nullptr, *SaveButton = nullptr, *CopyButton = nullptr,
                *ProfileButton = nullptr;

    // "Options".
    QSpinBox* ExtendedRegion = nullptr;
    QGroupBox* ExtendedOrbBox = nullptr;
    QComboBox* CombineBox = nullptr; // "Summation" / "Multiplication "
    // The markers beside the orb fields of the aspects, middle points, FAM and picture pages.
    std::array<TShape*, 4> OrbMarkers{};

    // "Aspects".
    QPushButton *Asp_BitBtn1 = nullptr, *Asp_BitBtn2 = nullptr, *Asp_BitBtn3 = nullptr, *BitBtn6 = nullptr,
                *BitBtn7 = nullptr, *Asp_OrbButton = nullptr;
    QComboBox *Asp_ComboBox_Search = nullptr, *Asp_ComboBox_Rasw1 = nullptr, *Asp_ComboBox_Rasw2 = nullptr,
              *Asp_ComboBox_Coord = nullptr, *Asp_ComboBox_ApplSep = nullptr, *Asp_ComboBox_OrbKind = nullptr,
              *Asp_ComboBox_Natal = nullptr, *Asp_ComboBox_FrontBack = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr,
                *Asp_SpeedButton_Motion = nullptr;
    THEditMask* Asp_Orb = nullptr;
    QSpinBox *Asp_Harmonic = nullptr, *Asp_Copies = nullptr;
    QWidget* Asp_CopiesPanel = nullptr;

    // "Middle Points".
    QPushButton *Med_BitBtn_Planet1 = nullptr, *Med_BitBtn_Planet2 = nullptr, *Med_BitBtn_Planet3 = nullptr,
                *Med_BitBtn_Asp = nullptr;
    QComboBox *Med_ComboBox_Search = nullptr, *Med_ComboBox_Coord = nullptr, *Med_ComboBox_Rasw1 = nullptr,
              *Med_ComboBox_Rasw2 = nullptr;
    THEditMask* Med_Orb = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    TCheckListBox* Med_Harmonics = nullptr;

    // "Angle Between (FAM)".
    QPushButton *Angl_Planet1_BitBtn = nullptr, *Angl_Planet2_BitBtn = nullptr, *Angl_StepButton = nullptr;
    QComboBox *Angl_ComboBox_Rasw1 = nullptr, *Angl_ComboBox_Rasw2 = nullptr, *Angl_ComboBox_Step = nullptr,
              *Angl_ComboBox_Overlap = nullptr, *Angl_ComboBox_ApplSep = nullptr;
    TCheckListBox* Angl_Coords = nullptr;
    QCheckBox *Angl_Position = nullptr, *Angl_Aspects = nullptr, *Angl_Angle = nullptr,
              *Angl_MiddlePoints = nullptr;
    QSpinBox* Angl_Copies = nullptr;
    QWidget* Angl_CopiesPanel = nullptr;
    TFamDiagramBox* Angl_Diagram = nullptr;

    // "Pl. Picture Aspects".
    QPushButton *BitBtn_Pict_Obj1 = nullptr, *BitBtn_Pict_Obj2 = nullptr, *BitBtn_Pict_Asp = nullptr;
    QComboBox *Pict_ComboBox_Rasw1 = nullptr, *Pict_ComboBox_Rasw2 = nullptr, *Pict_ComboBox_Search = nullptr,
              *Pict_ComboBox_Coord = nullptr;
    THEditMask* Pict_Orb = nullptr;
    QSpinBox* Pict_Harmonic = nullptr;
    QCheckBox *Pict_One = nullptr, *Pict_Two = nullptr, *Pict_Three = nullptr;

    // "Angle Between (Value)".
    QPushButton *BitBtn16 = nullptr, *BitBtn17 = nullptr, *BitBtn27 = nullptr;
    QComboBox* ComboBox13 = nullptr;
    QCheckBox *CheckBox9 = nullptr, *CheckBox10 = nullptr, *CheckBox19 = nullptr, *CheckBox11 = nullptr,
              *CheckBox12 = nullptr, *CheckBox14 = nullptr, *CheckBox13 = nullptr, *CheckBox20 = nullptr,
              *CheckBox21 = nullptr, *Value_Full360 = nullptr, *Value_Signed180 = nullptr;
    TCheckListBox* CheckListBox3 = nullptr;

    // "Position" and "Coordinates".
    QPushButton *Pos_BitBtn3 = nullptr, *Pos_BitBtn4 = nullptr, *Pos_BitBtn5 = nullptr,
                *Coord_Button = nullptr;
    QToolButton *SpeedButton6 = nullptr, *SpeedButton7 = nullptr; // split bodies / signs and houses
    QComboBox *Pos_ComboBox_Mode = nullptr, *Pos_ComboBox_Chart = nullptr, *Pos_ComboBox_Coord = nullptr,
              *Pos_ComboBox_Houses = nullptr, *Coord_ComboBox_Coord = nullptr,
              *Coord_ComboBox_Chart = nullptr, *Coord_ComboBox_Step = nullptr;
    QCheckBox* Coord_Presence = nullptr; // "Presence": only with the caller's astro series object

    // "Patterns".
    QPushButton *Figure_Planet1_BitBtn = nullptr, *Figure_Planet2_BitBtn = nullptr;
    QComboBox *Figure_ComboBox_Rasw1 = nullptr, *Figure_ComboBox_Rasw2 = nullptr;
    THEditMask* Figure_Orb = nullptr;
    QCheckBox *Figure_GrandTrine = nullptr, *Figure_GrandSquare = nullptr;

    // "Days of Week", "Planetary Hours" and "Gravitation".
    QCheckBox *Days_Week = nullptr, *Days_Month = nullptr;
    QComboBox* Hours_ComboBox_Mode = nullptr;
    QPushButton* BitBtn26 = nullptr;
    TCheckListBox* Grav_Items = nullptr;

    // "Retrogrates" and "Planetary Phases".
    QPushButton *BitBtn8 = nullptr, *BitBtn9 = nullptr;
    QComboBox *Retro_ComboBox_Chart = nullptr, *Phase_ComboBox_Chart = nullptr;
    QCheckBox *Retro_Retrograde = nullptr, *Retro_Direct = nullptr, *Phase_Subdivision = nullptr;

    // "Back/Front".
    QPushButton *LeftRight_BitBtn_Planet1 = nullptr, *LeftRight_BitBtn_Planet2 = nullptr;
    QComboBox *LeftRight_ComboBox_Rasw1 = nullptr, *LeftRight_ComboBox_Rasw2 = nullptr,
              *LeftRight_ComboBox_Mode = nullptr;
    THEditMask* LeftRight_MaxAngle = nullptr;

    // "Move Towards/From".
    QPushButton *ComeTo_BitBtn_Planet1 = nullptr, *ComeTo_BitBtn_Planet2 = nullptr;
    QComboBox *ComeTo_ComboBox_Rasw1 = nullptr, *ComeTo_ComboBox_Rasw2 = nullptr,
              *ComeTo_ComboBox_Mode = nullptr, *ComeTo_ComboBox_Step = nullptr;
    QSpinBox* ComeTo_Harmonic = nullptr;
    TCheckListBox* ComeTo_Coords = nullptr;

    // "Waxing/Waning".
    QPushButton *BitBtn29 = nullptr, *BitBtn30 = nullptr;
    QSpinBox* Wax_Harmonic = nullptr;
    QComboBox* Wax_ComboBox_Step = nullptr;
    TCheckListBox* Wax_Coords = nullptr;
    QCheckBox *Wax_Waning = nullptr, *Wax_Waxing = nullptr, *Wax_Graded = nullptr;

    // "Stellium".
    QPushButton *BitBtn10 = nullptr, *BitBtn11 = nullptr;
    QComboBox *Stel_ComboBox_Chart = nullptr, *Stel_ComboBox_Position = nullptr,
              *Stel_ComboBox_Step = nullptr;
    QSpinBox *Stel_Min = nullptr, *Stel_Divide = nullptr, *Stel_MaxSector = nullptr;
    QCheckBox *Stel_Geo = nullptr, *Stel_Helio = nullptr;

    // "Zodiacal Aspects".
    QPushButton *BitBtn12 = nullptr, *BitBtn13 = nullptr, *BitBtn14 = nullptr, *BitBtn15 = nullptr,
                *Zod_CheckAll = nullptr;
    QComboBox *Zod_ComboBox_Rasw1 = nullptr, *Zod_ComboBox_Rasw2 = nullptr, *Zod_ComboBox_Mode = nullptr,
              *Zod_ComboBox_Houses = nullptr;
    QToolButton *Zod_Split1 = nullptr, *Zod_Split2 = nullptr, *Zod_Split3 = nullptr;
    TCheckListBox* Zod_Distances = nullptr;

    // "Between", "Double Position" and "Rises Before".
    QPushButton *BitBtn31 = nullptr, *BitBtn32 = nullptr, *BitBtn39 = nullptr, *BitBtn38 = nullptr,
                *BitBtn40 = nullptr, *BitBtn41 = nullptr;
    THEditMask* Between_MaxAngle = nullptr;
    QCheckBox *Between_Between = nullptr, *Between_ApplySep = nullptr;
    QComboBox* Rises_ComboBox_Chart = nullptr;

    // "Graded Planetary Speed".
    QPushButton* BitBtn28 = nullptr;
    TCheckListBox* Speed_Coords = nullptr;
    QSpinBox* Speed_Grades = nullptr;

    // "Artificial Chart".
    QComboBox *Art_ComboBox_Page = nullptr, *Art_ComboBox_Coord = nullptr, *Art_ComboBox_Sign = nullptr;
    QPushButton *BitBtn22 = nullptr, *BitBtn23 = nullptr, *BitBtn24 = nullptr, *Art_NatalData = nullptr;
    THEditMask *Art_Orb = nullptr, *Art_Degrees = nullptr;
    QLabel* NatalChartPanel = nullptr;

    // "Key Chart Similarity": the window's key chart, the group counter of the charts added and the
    // page's commands.
    TChartRecord KeyChart;
    int KeyChartCounter = 0;
    QPushButton *BitBtn34 = nullptr, *BitBtn35 = nullptr, *Key_DataButton = nullptr, *Key_AddButton = nullptr;
    QToolButton* Key_DatesButton = nullptr;
    QMenu* Key_DatesMenu = nullptr;
    QComboBox* Key_ComboBox_Coord = nullptr; // "Geo" / "Helio"
    TCheckListBox* Key_Dignities = nullptr;
    QListWidget* Key_ChartsAdded = nullptr;
    QLabel* KeyChartPanel = nullptr;
    // "Key Chart Date" and "Natal Data": the key chart edited as the program's fifth chart.
    void EditKeyChart();
    // One of the four dates of the dates menu (0..3) at 12.00, zone -8.
    void SetKeyChartDate(int Item);
    // "Add this chart": the chart listed, its definitions made under the next group number.
    void AddKeyChart();

    // "Fundamentals".
    QLineEdit* Fund_File = nullptr;
    QPushButton* Fund_FileButton = nullptr;
    QComboBox *Fund_ComboBox_Mode = nullptr, *Fund_ComboBox_Range = nullptr;
    QDoubleSpinBox *Fund_Low = nullptr, *Fund_High = nullptr, *Fund_MinLag = nullptr, *Fund_MaxLag = nullptr,
                   *Fund_Step = nullptr;
    QCheckBox *Fund_Value = nullptr, *Fund_Roc = nullptr, *Fund_Ln = nullptr;
    // The file button: a file of the program's "Fundamentals" folder sets the file field and the mode.
    void ChooseFundamentalFile();
    void SetFundamentalFile(const std::string& Path);

    // Stored controls of the key-chart and double-position pages.
    QCheckBox *CheckBox32 = nullptr, *CheckBox33 = nullptr, *CheckBox34 = nullptr, *CheckBox36 = nullptr,
              *CheckBox37 = nullptr;
    THEditMask* HEditMask3 = nullptr;
    QComboBox *ComboBox23 = nullptr, *ComboBox24 = nullptr, *ComboBox25 = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void BuildOptionsPage(QWidget* Page);
    void BuildAspectsPage(QWidget* Page);
    void BuildMidpointsPage(QWidget* Page);
    void BuildFamPage(QWidget* Page);
    void BuildPicturePage(QWidget* Page);
    void BuildValuePage(QWidget* Page);
    void BuildStoredControls();
    void BuildPositionPages();
    void BuildPatternPage(QWidget* Page);
    void BuildCalendarPages();
    void BuildMotionPages();
    void BuildPositionPairPages();
    void BuildChartPages();
    void RefreshKeyChartPanels();
    // The key chart's input, kept for the next opening (when the window is destroyed).
    void StoreKeyChartInput();
    // Runs the generator of the pages built here; false for another page.
    bool AddFromMorePages(int Page, TIterContext& Context);
    bool AddFromChartPages(int Page, TIterContext& Context);
    void FormShow();
    void ReadIniFile();
    void WriteIniFile();
    void StoreRemembered();
    void PickBodies(TByteSet& Set, int Chart, int Greatest = 100);
    void PickAspects(TByteSet& Set);
    std::vector<QObject*> StoredControls() const;
    std::vector<QComboBox*> ChartChoices() const;

    std::unique_ptr<platform::Timer> timer_;
    bool shown_ = false;
    // A generator is running: the long ones let window events through, and nothing may change the
    // result list meanwhile.
    bool generating_ = false;
};

// 'Manual Orb/Step': the orb or step of every body slot in a grid of 41 rows (a heading row, then
// the body name and the value as degrees, minutes and seconds).
class TWWEv_Iter_Step : public TOrvuFontForm
{
public:
    explicit TWWEv_Iter_Step(platform::Form* owner = nullptr);
    // Fills the grid from the steps; ReadBack stores every row's text (point or comma accepted,
    // D.MMSS) back as decimal degrees; a row that does not read keeps its value.
    void Fill(const std::array<double, 40>& Steps);
    void ReadBack(std::array<double, 40>& Steps) const;
    // OK: every row's text must be a number; the first that is not is refused with the program's
    // message for number inputs and gets the focus, and the window stays open.
    bool CheckRows();

    QLabel* Heading = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton *OkButton = nullptr, *CancelButton = nullptr;
};

// The criteria iterator: the window run modally for the caller's list. Generated definitions stay in
// ResultList also after Cancel; true when the window closed with OK. Kinds: the pages to show (empty:
// all). The orb-step file is read before and written after the run.
bool RunCriteriaIterator(const QFont& Font, TEvList& ResultList, TFindDynamic* Series, bool PreferNatal,
                         bool RestrictPickers, TIterRequest* Request, const TByteSet& Kinds);

// Installs RunCriteriaIterator behind the program's criteria-iterator hook.
void InstallCriteriaIterator();

} // namespace qv
