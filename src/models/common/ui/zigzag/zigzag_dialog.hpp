#pragma once
// "Filtered Wave (Zigzag)" (TII_I3): the settings of the zigzag indicator with a live preview over
// the loaded history (the main chart with the magnified interval, the magnifier, the proportion
// chart of the swings and the last swings), the number of turnings and the mean swing, and "Save
// turning points to the file" through "Save to File" (TII_I3_Add). EditZigzagIndicator is the one
// entry point every window opens it through.
#include "core/geometry/rect.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "models/common/zigzag/zigzag_preview.hpp"

#include <QEvent>
#include <QPoint>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QToolButton;

namespace platform {
class Canvas;
class Timer;
} // namespace platform

namespace qv {

class NumberField;
class TFindDynamic;
class TFlickerFreePaintBox;
class TTime_Set;
struct TIndicatorDescriptor;

// "Save to File": which turning points to write.
class TII_I3_Add : public TAjustXYForm
{
public:
    explicit TII_I3_Add(platform::Form* owner = nullptr);
    QRadioButton* RadioButton1 = nullptr; // "Highest Points"
    QRadioButton* RadioButton2 = nullptr; // "Bottom Points"
    QRadioButton* RadioButton3 = nullptr; // "Both"
    QPushButton* BitBtn1 = nullptr;       // OK
    QPushButton* BitBtn2 = nullptr;       // Cancel
    // 0 "Both", 1 "Highest Points", 2 "Bottom Points".
    int Choice() const;
};

class TII_I3 : public TAjustXYForm
{
public:
    TII_I3(TFindDynamic* AstroSeries, TTempArray* OutputArray, platform::Form* owner = nullptr);
    ~TII_I3() override;

    // The descriptor's zigzag fields into the controls (the critical change as its absolute value),
    // and the controls into the descriptor (kind 5).
    void LoadDescriptor(const TIndicatorDescriptor& D);
    void StoreDescriptor(TIndicatorDescriptor& D) const;

    // Handlers.
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void ScrollBar1Scroll();
    void ComboBox2Click();
    void ComboBox1Click();
    void ComboBox3Click();
    void CheckBox2Click();
    void CheckBox1Click();
    void SpinEdit1Change();
    void Timer1Timer();
    void BitBtn_SaveClick();
    void SpeedButton8Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    // Recomputes the preview from the controls.
    void CalcPreview();

    // Pixel geometry of the charts (client rectangles of the boxes).
    static TRect MainPlotRect(const TRect& Client);
    static TRect MagnifierPlotRect(const TRect& Client);

    // Controls.
    QCheckBox* CheckBox2 = nullptr; // "High/Low"
    QComboBox* ComboBox1 = nullptr; // followed series (hidden)
    QSpinBox* SpinEdit2 = nullptr;  // "Smooth"
    QScrollBar* ScrollBar1 = nullptr;
    QComboBox* ComboBox2 = nullptr; // range
    QComboBox* ComboBox3 = nullptr; // "Proportion in"
    QComboBox* ComboBox4 = nullptr; // mode
    NumberField* NumInp1 = nullptr; // "Curvature"
    QPushButton* BitBtn7 = nullptr; // "Ok" of the curvature
    QCheckBox* CheckBox4 = nullptr; // "Skip Gaps" (hidden)
    QComboBox* ComboBox5 = nullptr; // "Wave=C-C", "Wave=H-L"
    QCheckBox* CheckBox8 = nullptr; // "Force"
    QSpinBox* SpinEdit3 = nullptr;  // "Last Wave"
    QCheckBox* CheckBox1 = nullptr; // "Show Index"
    QSpinBox* SpinEdit1 = nullptr;  // proportion "Smooth"
    QLabel* Label2 = nullptr;
    QLabel* Panel5 = nullptr;                  // "N turnings"
    QLabel* Panel10 = nullptr;                 // "Av. Transaction Length"
    QLabel* Panel7 = nullptr;                  // the magnifier's moment
    QGroupBox* GroupBox4 = nullptr;            // "Last Swings"
    TFlickerFreePaintBox* PaintBox1 = nullptr; // main chart
    TFlickerFreePaintBox* PaintBox2 = nullptr; // magnifier
    TFlickerFreePaintBox* PaintBox3 = nullptr; // "Top/Bottom proportion"
    TFlickerFreePaintBox* PaintBox4 = nullptr; // last swings
    QToolButton* SpeedButton1 = nullptr;       // trading session
    QToolButton* SpeedButton6 = nullptr;       // "Magnify Cursor"
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QPushButton* BitBtn_Save = nullptr;
    std::unique_ptr<platform::Timer> Timer1;

    // State.
    double CriticalChange = 0;
    TFindDynamic* AstroSeries = nullptr;
    TTempArray* OutputArray = nullptr;
    ZigzagInterval Magnified;
    int FreeSlot = -1; // -1: none, the preview paints from its own array
    ZigzagPreviewResult Preview;
    bool Loading = false;
    bool LastSwingsDown = false;
    QPoint MainPress{-10000, 0}, MainCurrent{-10000, 0};
    QPoint MagPress{-10000, 0}, MagCurrent{-10000, 0};
    TRect ChartRect;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TTime_Set* History() const;
    ZigzagPreviewSettings Settings() const;
    void RepaintCharts(bool LastSwings);
    void Recalculate(bool LastSwings);
    void ChangeFromScale();
    void Zoom(ZigzagZoom Button);
    double FirstTime() const;
    double LastTime() const;
    // The followed slot's range (whole history or the bars in view) or the mode's fixed range.
    void SeriesRange(bool Visible, double& Lo, double& Hi) const;
    void PaintPrice(platform::Canvas& C, const TRect& Plot, double T1, double T2, bool WholeHistory);
    void PaintSeries(platform::Canvas& C, const TRect& Plot, double T1, double T2, double Lo, double Hi);
    void PaintCircle(platform::Canvas& C, const TRect& Plot, double T1, double T2, double Lo, double Hi);
    void PaintMain(platform::Canvas& C, const TRect& Client);
    void PaintMagnifier(platform::Canvas& C, const TRect& Client);
    void PaintProportions(platform::Canvas& C, const TRect& Client);
    void PaintLastSwings(platform::Canvas& C, const TRect& Client);
    void MainMouse(QEvent::Type Type, QPoint At);
    void MagnifierMouse(QEvent::Type Type, QPoint At);
    bool shown_ = false;
};

// Edits a zigzag descriptor on the history of AstroSeries (the preview computes nothing without
// one); OutputArray, when given, holds the series last shown. True, with the descriptor written
// (kind 5), when confirmed with OK and a followed series chosen; otherwise the descriptor stays.
bool EditZigzagIndicator(const QFont& Font, TIndicatorDescriptor& Descriptor, TFindDynamic* AstroSeries,
                         TTempArray* OutputArray);

// Fills the core hook (callers without an astro series preview the program's) and registers the
// standing "Save to File" window's class.
void InstallZigzagEditor();

} // namespace qv
