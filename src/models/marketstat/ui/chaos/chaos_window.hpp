#pragma once
// "Quorvane: Chaos Theory" (TWW_QVMemoryStatus): the memory of a price-derived series on the "Hurst
// Exponent" page (diagram, index view, periodogram, distribution), the phase space of two lagged
// series on the "Phase Space" page, and "Auto recalculate" on the "Options" page. A plain tool
// window: several may be open; a new price history closes them.
#include "core/geometry/rect.hpp"
#include "models/marketstat/chaos/chaos_painters.hpp"
#include "models/marketstat/chaos/hurst.hpp"
#include "models/marketstat/chaos/phase_space.hpp"
#include "platform/ui/form.hpp"
#include "prices/series/temp_array.hpp"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {

class NumberField;
class TFindDynamic;
class TFlickerFreePaintBox;
class TFrame_Stock_Index;
struct TIndicatorDescriptor;

class TWW_QVMemoryStatus : public platform::Form
{
public:
    // AstroSeries: the astro series object whose price history the window works on.
    explicit TWW_QVMemoryStatus(TFindDynamic* AstroSeries, platform::Form* owner = nullptr);
    ~TWW_QVMemoryStatus() override;

    QTabWidget* PageControl1 = nullptr;
    // "Hurst Exponent".
    QWidget* Panel1 = nullptr;
    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr;
    QComboBox* ComboBox1 = nullptr;                       // "R/S", "DFA"
    QComboBox* ComboBox2 = nullptr;                       // overlap
    QComboBox* ComboBox6 = nullptr;                       // "Days", "Bars"
    QPushButton* BitBtn1 = nullptr;                       // "Calculate"
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr; // diagram
    TFlickerFreePaintBox* FlickerFreePaintBox2 = nullptr; // index view
    TFlickerFreePaintBox* FlickerFreePaintBox3 = nullptr; // periodogram
    TFlickerFreePaintBox* FlickerFreePaintBox4 = nullptr; // distribution
    // "Phase Space".
    QWidget* Panel3 = nullptr;
    TFrame_Stock_Index* Frame_Stock_Index2 = nullptr; // Y
    TFrame_Stock_Index* Frame_Stock_Index3 = nullptr; // X (predictor)
    QSpinBox* SpinEdit1 = nullptr;                    // Y lag
    QSpinBox* SpinEdit2 = nullptr;                    // X lag
    QComboBox* ComboBox3 = nullptr;                   // mode
    QComboBox* ComboBox5 = nullptr;                   // "Traject.", "Scatter."
    QWidget* Panel5 = nullptr;
    QLabel* Label5 = nullptr; // "Delta"
    NumberField* NumInp1 = nullptr;
    QLabel* Label6 = nullptr;                             // "%"
    QSpinBox* SpinEdit3 = nullptr;                        // "R"
    QComboBox* ComboBox4 = nullptr;                       // "XY diagram", "X distribution"
    QSpinBox* SpinEdit4 = nullptr;                        // bins
    NumberField* NumInp2 = nullptr;                       // "XMin"
    NumberField* NumInp3 = nullptr;                       // "XMax"
    QPushButton* BitBtn2 = nullptr;                       // "Calculate"
    TFlickerFreePaintBox* FlickerFreePaintBox5 = nullptr; // phase space
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    TFlickerFreePaintBox* PaintBox1 = nullptr; // time strip
    QToolButton* SpeedButton1 = nullptr;       // full view
    // "Options".
    QCheckBox* CheckBox1 = nullptr; // "Auto recalculate"

    // The pages' actions (the handlers the controls call).
    void BitBtn1Click();
    // FromButton: the page's "Calculate" button (else a change of a lag or a coordinate frame).
    void BitBtn2Click(bool FromButton);
    void ComboBox1Change();
    void ComboBox3Change();
    void SpeedButton1Click();
    void DiagramMouseMove(int X);
    void PhaseMouseDown(int X, int Y, bool Left);
    void PhaseMouseMove(int X, int Y, bool Left, bool Right);
    void TimeStripMouseMove(int X);

    const HurstResult& Hurst() const { return hurst_; }
    const PhaseSpaceResult& Phase() const { return phase_; }
    const PhaseZone& Zone() const { return zone_; }
    int HighlightedBar() const { return highlighted_; }
    const TRect& DiagramRect() const { return diagram_; }
    QColor Memo1Colour() const;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps: each page, the phase space's panel, the pictures and the handlers.
    void BuildHurstPage(QWidget* hurstPage);
    void BuildPhaseSpacePage(QWidget* phasePage);
    void BuildPhaseSpacePanel();
    void BuildOptionsPage(QWidget* optionsPage);
    void SetPainters();
    void ConnectHandlers();
    void FormShow();
    void UpdateZoneInfo();
    void ShowModeControls();
    PhaseSpaceSettings PhaseSettings() const;
    PhaseSpaceView ViewOfPhase() const;
    int BarCount() const;
    std::vector<double> BarTimes() const;
    void Series(TFrame_Stock_Index* Frame, TTempArray& Target, TIndicatorDescriptor* Read = nullptr);
    void RepaintHurst();

    TFindDynamic* astro_ = nullptr;
    bool initialising_ = false;
    bool shown_ = false;
    HurstResult hurst_;
    PhaseSpaceResult phase_;
    PhaseZone zone_;
    int highlighted_ = -1;
    TRect diagram_;
    TTempArray index_, x_, y_;
    std::string xCaption_, yCaption_;
};

// The main window's "Chaos Theory" command: a new window over the program's astro series object each
// time, with the main window's font.
TWW_QVMemoryStatus* OpenChaosTheoryWindow();

} // namespace qv
