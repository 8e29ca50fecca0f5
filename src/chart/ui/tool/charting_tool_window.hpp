#pragma once
// The "Charting Tool": the properties dialog of one chart figure. It shows the page of the figure's
// kind (a page change is refused), a bottom panel ("Locked", OK, the discard button, the button that
// makes the settings the kind's default) and the "Precise" group that moves an anchor by fractions
// of a pixel, sets its price or date and the slope of a two-point figure. Every control writes into
// the figure at once and the chart is repainted; closing never undoes an edit.
#include "chart/tool/figure_edits.hpp"
#include "core/drawing/line_style.hpp"
#include "core/ui/forms/orvu_font_form.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QImage;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class NumberField;
class TEnhRombButtons;
class TPlanetary_T;
class TPrimitive;
class TPrimitiveAbstract;

class TWW_Primitive : public TOrvuFontForm
{
public:
    // Opening steps 1 to 6: the figure (not owned), the chart repainted after each change (may be
    // null), the discard button's caption (empty: hidden), the group edited with it (may be null),
    // and the chart's scales.
    TWW_Primitive(TPrimitive& Figure, QWidget* ChartBox, const std::string& DiscardCaption,
                  std::vector<TPrimitiveAbstract*>* FigureGroup, double PricePerPixel, double TimePerPixel);
    // Closing: the grabbed point released, the harmonics history written.
    ~TWW_Primitive() override;

    // The dialog's state.
    TPrimitive* Figure = nullptr;
    std::vector<TPrimitiveAbstract*>* FigureGroup = nullptr;
    QWidget* ChartBox = nullptr;
    bool DeleteRequested = false;
    double TimePerPixel = 0;
    double PricePerPixel = 0;
    TPointUndoList UndoPoints;
    std::vector<std::string> HarmonicsStack;

    // The frame.
    QTabWidget* PageControl1 = nullptr;
    QWidget* PanelBottom = nullptr;
    QToolButton* SpeedButtonPrecise = nullptr; // "Set anchor positions precisely"
    QCheckBox* CheckBoxLocked = nullptr;       // "Locked"
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnDelete = nullptr;
    QPushButton* BitBtnDefault = nullptr; // "Use these settings as Default"
    QPushButton* BitBtnCancel = nullptr;  // outside the visible area: the Escape key
    // "Precise".
    QGroupBox* GroupBoxPrecise = nullptr;
    QComboBox* ComboBoxAnchor = nullptr;
    QComboBox* ComboBoxStep = nullptr;
    TEnhRombButtons* RombButtons = nullptr;
    QPushButton* ButtonPrice = nullptr;
    NumberField* NumInpPrice = nullptr;
    QPushButton* ButtonData = nullptr;
    QDateEdit* DateEditData = nullptr;
    QTimeEdit* TimeEditData = nullptr;
    QGroupBox* GroupBoxScale = nullptr;
    NumberField* NumInpIncline = nullptr;
    QPushButton* ButtonIncline = nullptr;

    // Page 0 "Trend Line", 1 "Support/Resistance".
    QPushButton* ButtonTrendStyle = nullptr;
    QListWidget* ListProlongTrend = nullptr;
    QPushButton* ButtonSRStyle = nullptr;
    // Page 2 "Fib".
    QTabWidget* PageControlFib = nullptr;
    QPushButton* ButtonFibBaseLine = nullptr;
    QComboBox* ComboBoxFibView = nullptr;
    QListWidget* ListProlongFib = nullptr;
    QCheckBox *CheckBoxFibPrice = nullptr, *CheckBoxFibTime = nullptr;
    QCheckBox *CheckBoxFibInvertPrice = nullptr, *CheckBoxFibInvertTime = nullptr;
    QCheckBox *CheckBoxFibDigits = nullptr, *CheckBoxFibData = nullptr;
    QComboBox* ComboBoxFibPercent = nullptr;
    NumberField* NumInpRetracement = nullptr;
    QPushButton* ButtonAddRetracement = nullptr;
    QPushButton* ButtonDeleteRetracement = nullptr;
    QPushButton* ButtonRetracementStyle = nullptr;
    QComboBox* ComboBoxAppliesTo = nullptr;
    QListWidget* CheckListRetracements = nullptr;
    NumberField *NumInpAZ1 = nullptr, *NumInpAZ2 = nullptr;
    QPushButton* ButtonAddAZ = nullptr;
    QPushButton* ButtonClearAZ = nullptr;
    QListWidget* ListAZ = nullptr;
    // Page 4 "128".
    QLineEdit* Edit128 = nullptr;
    QPushButton* Button128OK = nullptr;
    QPushButton *Button128BaseLines = nullptr, *Button128Lines = nullptr;
    QCheckBox *CheckBox128Digits = nullptr, *CheckBox128HLH = nullptr, *CheckBox128Price = nullptr,
              *CheckBox128Time = nullptr, *CheckBox128Data = nullptr;
    QPushButton* Button128Snap = nullptr;
    QSpinBox* SpinEdit128Snap = nullptr;
    QLabel* Panel128Shape = nullptr;
    // Page 5 "Pitchfork".
    QPushButton* ButtonPitchforkStyle = nullptr;
    QComboBox* ComboBoxPitchforkKind = nullptr;
    QLineEdit* EditPitchforkAdd = nullptr;
    QPushButton* ButtonPitchforkAddOK = nullptr;
    QCheckBox* CheckBoxPitchforkProlong = nullptr;
    QLineEdit* EditPitchforkSuper = nullptr;
    QPushButton* ButtonPitchforkSuperOK = nullptr;
    QCheckBox* CheckBoxPitchforkAngle = nullptr;
    QPushButton* ButtonPitchforkAngleStyle = nullptr;
    QCheckBox* CheckBoxPitchfork50 = nullptr;
    QToolButton *ButtonPitchforkSpinUp = nullptr, *ButtonPitchforkSpinDown = nullptr;
    QComboBox* ComboBoxPitchforkModify = nullptr;
    NumberField* NumInpPitchforkModify = nullptr;
    QPushButton* ButtonPitchforkDo = nullptr;
    QPushButton* ButtonPitchforkUndo = nullptr;
    // Page 6 "Channel", 7 "Parallel Lines/Grid".
    QPushButton *ButtonChannelBase = nullptr, *ButtonChannelLines = nullptr;
    QListWidget* ListProlongChannel = nullptr;
    QCheckBox* CheckBoxChannelMirrored = nullptr;
    QLineEdit* EditChannelRatios = nullptr;
    QPushButton *ButtonChannelRatiosOK = nullptr, *ButtonChannelFib = nullptr;
    QPushButton *ButtonGridLines = nullptr, *ButtonGridBase = nullptr;
    // Page 8 "Gann Fans".
    QPushButton *ButtonGannStyle = nullptr, *ButtonGannBase = nullptr;
    QComboBox* ComboBoxGannScale = nullptr;
    QLineEdit* EditGannLines = nullptr;
    QPushButton *ButtonGannLinesOK = nullptr, *ButtonGannStandard = nullptr;
    QMenu* GannMenu = nullptr; // the "S" menu of the standard lists
    QCheckBox *CheckBoxGannPointAngle = nullptr, *CheckBoxGannVisibleAngle = nullptr,
              *CheckBoxGannMirrored = nullptr, *CheckBoxGannPriceMirrored = nullptr;

    // Page 9 "Text".
    QToolButton *ButtonTextBold = nullptr, *ButtonTextItalic = nullptr;
    QLineEdit* EditText = nullptr;
    QSpinBox* SpinEditTextSize = nullptr;
    QPushButton* ButtonTextColor = nullptr;
    QComboBox* ComboBoxTextAlignment = nullptr;
    QComboBox* ComboBoxTextKind = nullptr;
    QGroupBox* GroupBoxTextSnap = nullptr;
    QSpinBox* SpinEditTextSnap = nullptr;
    QPushButton *ButtonNearestHigh = nullptr, *ButtonNearestLow = nullptr;
    QComboBox* ComboBoxTextContent = nullptr;
    // Page 10 "Figue".
    QPushButton* ButtonFigureColors = nullptr;
    QCheckBox* CheckBoxFigureBackground = nullptr;
    // Page 11 "Waves".
    QPushButton *ButtonWavesBase = nullptr, *ButtonWavesOvertones = nullptr;
    QComboBox* ComboBoxWavesDigits = nullptr;
    QGroupBox* GroupBoxWavesProlong = nullptr;
    QSpinBox *SpinEditWavesAhead = nullptr, *SpinEditWavesBack = nullptr;
    QGroupBox* GroupBoxWavesSubHarm = nullptr;
    QLineEdit* EditWavesSubHarm = nullptr;
    QPushButton* ButtonWavesSubHarmOK = nullptr;
    QListWidget* CheckListWavesHarmonics = nullptr;
    // Page 12 "Advanced Levels".
    QPushButton* ButtonLevelsLine = nullptr;
    QComboBox* ComboBoxLevelsMode = nullptr;
    QListWidget* ListProlongLevels = nullptr;
    QCheckBox* CheckBoxLevelsMark = nullptr;
    QTabWidget* PageControlLevels = nullptr;
    QPlainTextEdit* MemoLevels = nullptr;
    QPushButton *ButtonLevelsOK = nullptr, *ButtonLevelsStandard = nullptr, *ButtonLevelsClear = nullptr,
                *ButtonLevelsSave = nullptr, *ButtonLevelsRead = nullptr;
    QPlainTextEdit* MemoNotations = nullptr;
    // Page 14 "Gann Square".
    QPushButton *ButtonSquareBase = nullptr, *ButtonSquareAdditional = nullptr, *ButtonSquareCycle = nullptr;
    QSpinBox* SpinEditSquareProlong = nullptr;
    std::vector<std::pair<QCheckBox*, int>> SquareBoxes; // the box and its element of Text_Style
    // Page 15 "Percentage", 20 "Price Chart Slice".
    QPushButton* ButtonPercentageArrow = nullptr;
    QPushButton* ButtonSliceLine = nullptr;
    QCheckBox* CheckBoxSliceScale = nullptr;
    // Page 25 "Free Ellipse".
    QPushButton *ButtonEllipseLine = nullptr, *ButtonEllipsePolygon = nullptr, *ButtonEllipseChords = nullptr;
    QCheckBox *CheckBoxEllipseAxis = nullptr, *CheckBoxEllipsePolygon = nullptr,
              *CheckBoxEllipseChords = nullptr;
    QLineEdit* EditEllipseHarmonics = nullptr;
    QPushButton* ButtonEllipseHarmonicsOK = nullptr;
    QSpinBox* SpinEditEllipseOrder = nullptr;
    // Page 26 "Spiral".
    QPushButton *ButtonSpiralBase = nullptr, *ButtonSpiralBaseHarmonics = nullptr,
                *ButtonSpiralInverse = nullptr, *ButtonSpiralInverseHarmonics = nullptr;
    QCheckBox *CheckBoxSpiralInverse = nullptr, *CheckBoxSpiralAxis = nullptr,
              *CheckBoxSpiralEllipse = nullptr;
    QComboBox *ComboBoxSpiralFunction = nullptr, *ComboBoxSpiralDirection = nullptr;
    QLineEdit* EditSpiralLines = nullptr;
    QPushButton* ButtonSpiralLinesOK = nullptr;
    QSpinBox* SpinEditSpiralCycles = nullptr;

    // The planetary pages' steps memo and the counters' harmonics field, which the closing reads
    // (null until those pages exist).
    QPlainTextEdit* MemoSteps = nullptr;
    QLineEdit* EditCounterHarmonics = nullptr;

    // The planetary-time object of the planetary pages (null: the program's, when it loads).
    TPlanetary_T* PlanetaryTime = nullptr;
    // Page 13 "Equidistant Lines (Planetary Time)".
    QComboBox *ComboBoxPlanetObj1 = nullptr, *ComboBoxPlanetObj2 = nullptr, *ComboBoxPlanetZod = nullptr;
    QToolButton* ButtonPlanetMenu = nullptr;
    QPushButton *ButtonPlanetBase = nullptr, *ButtonPlanetOver = nullptr;
    QComboBox* ComboBoxPlanetPoint = nullptr;
    QGroupBox* GroupBoxPlanetManual = nullptr;
    QLineEdit *EditPlanetStep = nullptr, *EditPlanetInitial = nullptr;
    QComboBox* ComboBoxPlanetSign = nullptr;
    QPushButton *ButtonPlanetStep = nullptr, *ButtonPlanetInitial = nullptr;
    QGroupBox* GroupBoxPlanetMaxLines = nullptr;
    QSpinBox* SpinPlanetMaxLines = nullptr;
    QComboBox* ComboBoxPlanetDraw = nullptr;
    QGroupBox* GroupBoxPlanetSteps = nullptr;
    QPushButton *ButtonPlanetStepsOK = nullptr, *ButtonPlanetStepsH = nullptr;
    QSpinBox* SpinPlanetStepsH = nullptr;
    QPushButton* ButtonPlanetExport = nullptr; // "Save lines into Excel file"
    QSpinBox* SpinPlanetFont = nullptr;
    QCheckBox *CheckBoxPlanetFillout = nullptr, *CheckBoxPlanetPrice = nullptr;
    // Page 16 "Advanced".
    QPushButton *ButtonStringWave = nullptr, *ButtonStringOver = nullptr, *ButtonStringBase = nullptr;
    QComboBox* ComboBoxStringScale = nullptr;
    QSpinBox* SpinStringOvertones = nullptr;
    QTabWidget* PageControlStringKind = nullptr; // "F", "AR", "H"
    QComboBox* ComboBoxStringWaveForm = nullptr;
    QCheckBox* CheckBoxStringOvertones = nullptr;
    QSpinBox* SpinStringAROrder = nullptr;
    QPlainTextEdit* MemoStringPeriods = nullptr;
    QPushButton* ButtonStringPeriodsOK = nullptr;
    QLabel* LabelStringUnit = nullptr;
    QListWidget* ListStringTarget = nullptr;
    // Page 21 "Planetary Price Slice".
    QSpinBox* SpinSliceAmount = nullptr;
    QComboBox *ComboBoxSliceLocation = nullptr, *ComboBoxSliceObj1 = nullptr, *ComboBoxSliceObj2 = nullptr,
              *ComboBoxSliceZod = nullptr;
    // Page 22 "Multi Planetary Fan ".
    QListWidget* ListFanBodies = nullptr;
    QComboBox *ComboBoxFanBasis = nullptr, *ComboBoxFanZod = nullptr, *ComboBoxFanScale = nullptr,
              *ComboBoxFanAlign = nullptr, *ComboBoxFanScaleTo = nullptr;
    QLabel *LabelFanScaleTo = nullptr, *LabelFanScale = nullptr;
    QSpinBox *SpinFanH = nullptr, *SpinFanW = nullptr;
    QToolButton* ButtonFanPlusMinus = nullptr;
    QCheckBox* CheckBoxFanMirror = nullptr;
    // Page 23 "Counters".
    QPushButton* ButtonCounterStyle = nullptr;
    QComboBox* ComboBoxCounterMeasure = nullptr;
    QSpinBox* SpinCounterFont = nullptr;
    QComboBox *ComboBoxCounterObj = nullptr, *ComboBoxCounterObj2 = nullptr, *ComboBoxCounterZod = nullptr;
    QGroupBox* GroupBoxCounterScale = nullptr;
    QLineEdit* EditCounterScale = nullptr;
    QPushButton *ButtonCounterScaleOK = nullptr, *ButtonCounterScaleUp = nullptr,
                *ButtonCounterScaleDown = nullptr;
    QCheckBox *CheckBoxCounterDegr = nullptr, *CheckBoxCounterEquidistant = nullptr;
    QGroupBox* GroupBoxCounterHarmonics = nullptr;
    QPushButton *ButtonCounterHarmonicsOK = nullptr, *ButtonCounterHistory = nullptr,
                *ButtonCounterScales = nullptr; // "H", "Harmonic scales"
    QComboBox *ComboBoxCounterAlign = nullptr, *ComboBoxCounterDistance = nullptr;
    // Page 24 "Planetary Fan".
    QComboBox *ComboBoxFan1Planet = nullptr, *ComboBoxFan1Zod = nullptr, *ComboBoxFan1Align = nullptr,
              *ComboBoxFan1Scale = nullptr;
    QToolButton* ButtonFan1PlusMinus = nullptr;
    QCheckBox* CheckBoxFan1Mirror = nullptr;
    QLineEdit* EditFan1Harmonics = nullptr;
    QPushButton *ButtonFan1HarmonicsOK = nullptr, *ButtonFan1Style = nullptr;
    // The pop-up menus of the pages (the body menu, the scale choices, the harmonics history).
    QMenu *BodyMenu = nullptr, *ScaleMenu = nullptr, *HistoryMenu = nullptr;

    // Page 13: the angle A of the figure's body or pair at a moment; the manual fields filled from the
    // anchors; the two apply buttons; the body menu's entry; the export of the line moments.
    double PlanetaryAngleAt(double Moment) const;
    void FillManualAngles();
    void StepApplyClick();
    void InitialApplyClick();
    void PlanetMenuChosen(int Entry);
    void ExportLinesClick();
    // Page 22: the bodies list's texts and colours.
    void PaintFanBodies();
    // Page 23: the scale applied (to the group's members too), one step of the ladder, the search of
    // harmonic scales; the measuring figures of the group besides the dialog's own.
    void CounterScaleOKClick();
    void CounterScaleStep(bool Up);
    void CounterHarmonicScalesClick();
    std::vector<TPrimitive*> CounterGroup() const;

    // The frame's handlers.
    void LockedClick();
    void DefaultClick();
    void DiscardClick();
    // OK: the steps memo into Pl_Time_Lines_Steps, each line after one blank.
    void StoreSteps();
    void PreciseClick();
    // The window as large as its page and the shown groups ask, at least the form's 204 x 333 and
    // within the screen's available area (a taller page scrolls), kept inside that area.
    void FitToScreen();
    void RombMove(int Button); // erbUp .. erbRight
    void PriceClick();
    void DataClick();
    void InclineOKClick();
    void RefreshIncline();
    // The periodic enabling (every 500 ms while open).
    void EnableControls();
    // The chosen anchor (1..6) and step in pixels.
    int ChosenAnchor() const;
    double ChosenStep() const;

    // The Fibonacci page.
    void FillRetracements();
    void AddRetracementClick();
    void DeleteRetracementClick();
    void RetracementStyleClick();
    void AddAZClick();
    void FillAZ();
    // The text page's "Nearest High" / "Nearest Low".
    void NearestExtremeClick(bool High);
    // The advanced levels' memo applied ("OK"), the library's levels appended, the ".sr" files.
    void LevelsOKClick();
    void LevelsStandardClick();
    void LevelsSaveClick();
    void LevelsReadClick();
    // The Gann "S" menu's entry.
    void GannStandardChosen(const std::string& Caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Changed();
    void ChangedName();
    QWidget* BuildTrendLinePage();
    QWidget* BuildSupportResistancePage();
    QWidget* BuildFibPage();
    QWidget* Build128Page();
    QWidget* BuildPitchforkPage();
    QWidget* BuildChannelPage();
    QWidget* BuildGridPage();
    QWidget* BuildGannFansPage();
    QWidget* BuildTextPage();
    QWidget* BuildFigurePage();
    QWidget* BuildWavesPage();
    QWidget* BuildAdvancedLevelsPage();
    QWidget* BuildGannSquarePage();
    QWidget* BuildPercentagePage();
    QWidget* BuildPriceSlicePage();
    QWidget* BuildFreeEllipsePage();
    QWidget* BuildSpiralPage();
    QWidget* BuildPlanetaryLinesPage();
    QWidget* BuildStringsPage();
    QWidget* BuildPlanetarySlicePage();
    QWidget* BuildMultiFanPage();
    QWidget* BuildCountersPage();
    QWidget* BuildPlanetaryFanPage();
    QComboBox* NewIndexList(QWidget* Parent, std::initializer_list<const char*> Items,
                            std::function<int()> Get, std::function<void(int)> Set);
    QSpinBox* NewSpin(QWidget* Parent, int Min, int Max, std::int32_t& Field);
    // An edit with its "OK", which stores the text in Field. With NumberSeparators the text is a list
    // of numbers split at those characters: OK refuses a word that is no number, with its message.
    void NewTextWithOK(QWidget* Parent, QLineEdit*& Edit, QPushButton*& OK, std::string& Field,
                       std::size_t Capacity, const char* NumberSeparators = nullptr);
    void BuildBottomPanel(const std::string& DiscardCaption);
    void BuildPreciseGroup();
    void FillFromFigure();
    QListWidget* NewProlongList(QWidget* Parent, std::uint8_t& Field);
    QPushButton* NewStyleButton(QWidget* Parent, const char* Caption, TLineStyleRec& Style);
    QCheckBox* NewCheck(QWidget* Parent, const char* Caption, bool& Field);

    std::unique_ptr<platform::Timer> timer_;
    bool filling_ = false;
    std::vector<std::function<void()>> fillers_;
};

// The dialog modally over the figure: true when the discard button closed it; OK, Cancel, Escape
// and the close box give false and keep every edit. A figure that is not a chart figure gives false.
bool EditPrimitiveProperties(TPrimitiveAbstract& Figure, QWidget* ChartBox, const std::string& DiscardCaption,
                             std::vector<TPrimitiveAbstract*>* FigureGroup, double PricePerPixel,
                             double TimePerPixel);

// The picture of a prolongation mode (0..5) in the prolong lists: a line through two anchors, at
// (X1, Y1, X2, Y2) of ProlongPictureAnchors, extended as the mode extends a trend line, on white.
inline constexpr int ProlongPictureWidth = 48, ProlongPictureHeight = 14;
inline constexpr int ProlongPictureAnchors[4] = {18, 9, 30, 5};
const QImage& ProlongModePicture(int Mode);

// The last colour of "Add AZ", kept between dialogs.
inline unsigned LastZoneColor = 8191995;

} // namespace qv
