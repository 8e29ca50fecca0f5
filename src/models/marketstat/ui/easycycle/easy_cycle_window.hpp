#pragma once
// "Duvo Duzod" (TWW_EdEv_PickCycle1A): harmonic and triangle waves and trend lines drawn with the
// mouse over the window's own price chart, and sine waves fitted to the prices at periods dropped from
// the Spectrum Analyzer's cycle list. The sum of the ticked cycles is drawn over the window's bars
// and on the main chart, whose price scale it widens (ExtendChartScale), and can go to the trader's
// strategy. The model is TEasyCycleModel; this window maps its controls onto it.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/ui/trackingcursor/tracking_cursor.hpp"
#include "models/marketstat/easycycle/easy_cycle_model.hpp"
#include "prices/series/temp_array.hpp"

#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMimeData;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace platform {
class Timer;
class TrackingOverlay;
} // namespace platform

namespace qv {

class TCheckListBox;
class TEEServePanel;
class TFindDynamic;
class TFlickerFreePaintBox;
class TNumInp;
class TPredictorProfile;
class TServeShape;
struct DraggedCycle;
struct TViewedInterval;

inline constexpr const char* EasyCycleCaption = "Duvo Duzod";
inline constexpr const char* EasyCycleWorksheetPrefix = "RUDI_RUZEVE_";

// An up and a down arrow under one hint; OnClick gets +1 or -1.
class TEasySpinButton : public QWidget
{
public:
    TEasySpinButton(QWidget* Parent, const char* Name, const char* Hint);
    QToolButton* Up = nullptr;
    QToolButton* Down = nullptr;
    std::function<void(int)> OnClick;
};

class TWW_EdEv_PickCycle1A : public TPredictorForm
{
public:
    explicit TWW_EdEv_PickCycle1A(platform::Form* owner = nullptr);
    ~TWW_EdEv_PickCycle1A() override;

    // --- the references the creator hands over (not owned) ---
    TFindDynamic* AstroSeries = nullptr;
    TPredictorProfile* PredictorProfile = nullptr;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    QPointer<TEEServePanel> ServePanel;

    // --- the model ---
    TEasyCycleModel Model;
    TTempArray Oscillator;
    int DragX0 = -10000, DragY0 = 0, DragX1 = 0, DragY1 = 0;
    CrossCursorState Cross;
    // The close range of the window's chart at its last painting (after the widening).
    double ChartCloseMin = 0, ChartCloseMax = 0;

    // --- controls ---
    QToolButton *SpeedButton5 = nullptr, *SpeedButton4 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton6 = nullptr; // harmonic, triangle, trend line, zoom
    QButtonGroup* ToolGroup = nullptr;
    QToolButton* SpeedButtonDelTemp = nullptr;
    QToolButton *SpeedButton8 = nullptr, *SpeedButton7 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr; // whole, out, in, later, earlier
    QToolButton* SpeedButton12 = nullptr;                           // "St"
    QComboBox* ComboBoxViewTime = nullptr;
    QWidget* Panel9 = nullptr;
    TEasySpinButton *SpinButton4 = nullptr, *SpinButton5 = nullptr, *SpinButton6 = nullptr;
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr;
    QLabel* Panel5 = nullptr;
    QLabel* Panel4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    QWidget* Panel8 = nullptr;
    TEasySpinButton *SpinButton1 = nullptr, *SpinButton2 = nullptr, *SpinButton3 = nullptr;
    std::vector<QLabel*> Panel8Labels;
    TCheckListBox* CheckListBox1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox1 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Clear" of the mouse action
    QComboBox* ComboBox1 = nullptr;      // mouse action
    QCheckBox* CheckBox5 = nullptr;      // "Box"
    QComboBox* ComboBox2 = nullptr;      // "Real Scale", "Relative Scale"
    QCheckBox* CheckBox6 = nullptr;      // "Terms"
    QLabel *Label3 = nullptr, *Label2 = nullptr;
    TNumInp* NumInp3 = nullptr; // "Band"
    QPushButton* BitBtn5 = nullptr;
    QCheckBox* CheckBox7 = nullptr; // Index "View"
    QSpinBox* SpinEdit1 = nullptr;  // "Oscillator"
    QCheckBox* CheckBox8 = nullptr; // "Smooth"
    QComboBox* ComboBox3 = nullptr; // "Precise"
    QLabel* Panel2 = nullptr;
    std::unique_ptr<platform::Timer> Timer1, Timer5;
    platform::TrackingOverlay* Overlay = nullptr;

    // Reads the controls into the model's settings (view mode, mouse action, tool, step, marks).
    void SyncModel();
    TEasyCycleTool Tool() const;
    void RefreshCycleList();
    int Selected() const;
    void RepaintBoth();
    void RepaintChart();

    // --- the painter ---
    void FlickerFreePaintBox1Paint(platform::Canvas& Canvas);
    void DrawComposite(platform::Canvas& Canvas, const TRect& Rect, bool Autoscale, std::uint8_t AScale,
                       double Low, double High, double Left, double Right);
    // The view edges of the current mode.
    double ViewLeft() const;
    double ViewRight() const;

    // --- the mouse (X, Y in the chart's pixels; Held: a mouse button still down) ---
    void FlickerFreePaintBox1MouseDown(int X, int Y);
    void FlickerFreePaintBox1MouseMove(int X, int Y, bool Held, bool Modifier = false);
    void FlickerFreePaintBox1MouseUp(int X, int Y);

    // --- the buttons ---
    void SpeedButton8Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void Timer1Timer();
    void Timer5Timer();
    void SpeedButton1Click(QToolButton* Button);
    void ComboBoxViewTimeChange();
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButtonDelTempClick();
    void SpeedButton2Click();
    void SpeedButton12Click();
    void SpinEdit1Change();
    void RecalcOscillator();

    // --- the drop of a period from the Spectrum Analyzer ---
    std::optional<DraggedCycle> DropSource(const QMimeData* Data) const;
    bool FormDragOver(const QMimeData* Data) const;
    bool FlickerFreePaintBox1DragDrop(const QMimeData* Data);

    // --- the main window's operations ---
    void CreateServicePanel(QWidget* Column);
    void ExtendChartScale(std::uint8_t AScale, double From, double To);
    void SaveSettings(const std::string& FileName);
    void LoadSettings(const std::string& FileName);
    void FormShow();

    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    std::vector<QObject*> StoredControls() const;
    // The view range (a, b), its limits and its least span for the current mode.
    void ViewBounds(double& A, double& B, double& Lo, double& Hi, double& Span) const;
    void MoveView(double NewA, double NewB);
    void ToggleRubber();
    void MoveCheckedToModel();
    bool shown_ = false;
};

} // namespace qv
