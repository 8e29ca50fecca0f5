#pragma once
// "Charting Panel" (TWW_Primitive_Panel): the figures of the main chart's price series in a check
// list (the tick is the figure's Use flag), with "Delete ", "Clear", "Options" (the figure's
// properties), "Make Copy", "Lock All" / "Unlock All", ".cht" files read ("Open", appending) and
// written ("Save"), the "2D" modifier, and the three angle buttons that the chart's mouse reads while
// the second point of a new figure is placed. A standing window, created hidden and shown by the
// main window's chart-panel buttons; message 1420 refreshes its list.
#include "core/ui/forms/orvu_font_form.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QSpinBox;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace platform {
class Timer;
}

namespace qv {

class TPrimitive;
class TPrimitiveAbstract;
class TTime_Set;

inline constexpr const char* ChartingPanelClass = "TWW_Primitive_Panel";
inline constexpr const char* ChartingPanelCaption = "Charting Panel";
inline constexpr const char* ChartingToolsFilter = "Charting Tools|*.cht";

// The name a ".cht" file is saved under: the extension replaced by ".cht", added when there is none.
std::string ChartingToolsFileName(const std::string& FileName);

// The answer of the "Harmonic" input box: the integer it holds, -1 for any other text.
int ParseHarmonic(const std::string& Text);
// A harmonic figure's colour: every channel moved 35 % beyond the colour, away from white (white at
// 0, the colour at 100, the point at 135), each channel kept to 0..255 (a dark channel would go below
// 0).
std::uint32_t HarmonicColour(std::uint32_t Colour);

class TWW_Primitive_Panel : public TOrvuFontForm
{
public:
    explicit TWW_Primitive_Panel(platform::Form* owner = nullptr);
    ~TWW_Primitive_Panel() override;

    // The series whose figures the panel works on (the main chart's price series unless set).
    TTime_Set* Series = nullptr;
    // The main chart's paint box (repainted after a change) and its scales, given when shown.
    QWidget* Chart = nullptr;
    double TimeScale = 0;
    double PriceScale = 0;

    // The list refilled from the figures, no entry selected; "2D" enabled by a measuring figure.
    void RefreshList();
    void TimerTick();
    void DeleteClick();
    void ClearClick();
    void OptionsClick();
    void MakeCopyClick();
    void LockAll(bool Locked);
    void OpenClick();
    void SaveClick();
    void TwoDClick();
    // "H": the harmonic asked for (HarmonicAnswer when set, else the input box) and a new figure
    // ending where the selected planetary figure's pair angle has covered 1/h of its travel.
    void HClick();
    std::function<std::string()> HarmonicAnswer;
    void SelectionChanged();
    // The figure of the selected entry, or nullptr.
    TPrimitiveAbstract* SelectedFigure() const;
    // The figures of every selected entry, in list order. "Multi selection" lets the list hold
    // several: "Delete " and "Make Copy" then act on each of them; without it one entry at most is
    // selected.
    std::vector<TPrimitiveAbstract*> SelectedFigures() const;
    void ApplyMultiSelection();

    QTabWidget* PageControl1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonOptions = nullptr;
    QPushButton* ButtonCopy = nullptr;
    QPushButton* ButtonLock = nullptr;
    QPushButton* ButtonUnlock = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QPushButton* ButtonSave = nullptr;
    QToolButton* Button2D = nullptr;
    QToolButton* ButtonH = nullptr;
    QToolButton* ButtonFree = nullptr;
    QToolButton* Button45 = nullptr;
    QToolButton* ButtonMinus45 = nullptr;

    // The "Options" page: each control writes its drawing setting back as soon as it changes.
    void LoadOptionsPage();
    void AnchorColorClick();
    QSpinBox* EditRadius = nullptr;        // Primitive_D_Selected, 1..20
    QSpinBox* SnapRadius = nullptr;        // High_Low_LookUp_D, 1..200
    QCheckBox* MultiSelection = nullptr;   // QV_Charting_Tools_MultiSelection
    QSpinBox* AnchorSize = nullptr;        // Primitive_Metka_Radius, 1..20
    QPushButton* AnchorColor = nullptr;    // Primitive_Metka_Color
    QCheckBox* ActiveCursor = nullptr;     // Use_Active_Cursor
    QCheckBox* DisplayHints = nullptr;     // Use_Design_Hints
    QComboBox* FibEllipses = nullptr;      // Primitive_Fib_Ellipse_Adjust_To: "Inner R", "Outer R"
    QSpinBox* PlanetaryFontSize = nullptr; // the figures' label font size, 1..50
    QSpinBox* CriticalCycle = nullptr;     // QV_Critical_X_Cycles_For_Angle_Presentation, 0..100

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    TTime_Set* Figures() const;
    void RepaintChart();
    // One figure duplicated through "copy.ini" and appended; false when the file could not be written.
    bool CopyFigure(TPrimitive* Figure);
    std::unique_ptr<platform::Timer> timer_;
    bool filling_ = false;
};

} // namespace qv
