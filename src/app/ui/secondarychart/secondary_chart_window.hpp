#pragma once
// The "Chart" window: a second price history loaded into the window's own series, its Close line
// with its own time and price scales, zoom and scroll tools, and, while "Main" is ticked, the same
// line over the main chart's price panel (through the main chart's secondary-charts hook). The
// rubber band of the magnifier is an overlay redrawn from state.
#include "app/mainchart/secondary_chart.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace platform {
class TrackingOverlay;
}

namespace qv {

class TFlickerFreePaintBox;
class TTime_Set;

// Broadcast when the line of a secondary chart on the main chart changed (the main window repaints
// its chart boxes), and when the cursor moment changed (windows that follow the cursor answer it).
inline constexpr int SecondaryChartChangedMessage = platform::WM_REPAINT_CHARTS;
inline constexpr int CursorMomentMessage = platform::WM_CURSOR_MOMENT;

class TWWMulti_W : public platform::Form
{
public:
    explicit TWWMulti_W(platform::Form* owner = nullptr);
    ~TWWMulti_W() override;

    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton8Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void CheckBox1Click();
    void ColorBox1Change();
    void FlickerFreePaintBox1Paint(QWidget* Sender, platform::Canvas& Canvas);
    // Button: 1 left, 2 right, 0 for a move with no button held.
    void FlickerFreePaintBox1MouseDown(int Button, int X, int Y);
    void FlickerFreePaintBox1MouseMove(int Buttons, int X, int Y);
    void FlickerFreePaintBox1MouseUp(int X, int Y);
    // The window's Close line into R of another canvas over T1..T2.
    void DrawOnMainChart(platform::Canvas& Canvas, const TRect& R, double T1, double T2);

    platform::TColor LineColor() const;
    // The open windows of this class, in creation order.
    static std::vector<TWWMulti_W*> OpenWindows();

    QToolButton* SpeedButton1 = nullptr;  // load
    QToolButton* SpeedButton5 = nullptr;  // pointer
    QToolButton* SpeedButton6 = nullptr;  // magnifier
    QToolButton* SpeedButton8 = nullptr;  // maximise
    QToolButton* SpeedButton7 = nullptr;  // expand
    QToolButton* SpeedButton9 = nullptr;  // narrow
    QToolButton* SpeedButton10 = nullptr; // shift right
    QToolButton* SpeedButton11 = nullptr; // shift left
    QComboBox* ColorBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Main"
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr;
    QLabel* StatusBar1 = nullptr;
    platform::TrackingOverlay* Band = nullptr;

    TRect LineRect{};
    int DownX = -10000, DownY = 0, LastX = 0, LastY = 0;
    std::uint8_t Banding = 0;
    double CursorMoment = EmptyValue;
    TSecondaryView View;
    double PressMoment = EmptyValue, PressWidth = 0;
    int PressX = 0;
    std::unique_ptr<TTime_Set> History;
    std::string FileName;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Repaint();
    void DrawBand();
};

// Registers the main window's command "SpeedButton22Click": a new "Chart" window with the main
// window's font, shown.
void InstallSecondaryChartCommand();

} // namespace qv
