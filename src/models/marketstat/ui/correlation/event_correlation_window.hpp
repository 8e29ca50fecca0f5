#pragma once
// "Correlation between ZUR Event and Price Indicator" (TWWQV_Ev_Corr): a modal window over one event
// series of the astro series object and a price indicator chosen in its series frame: the correlation
// and its t line, and the plane of the pairs with the cells where they gather more (red) or less
// (blue) often than chance. The last series choice is kept in "Ini/Correlation_ZUR.ini".
#include "core/geometry/rect.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/trackingcursor/tracking_cursor.hpp"
#include "models/marketstat/correlation/event_correlation.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

namespace platform {
class TrackingOverlay;
}

class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TFrame_Stock_Index;

inline constexpr const char* EventCorrelationClass = "TWWQV_Ev_Corr";
inline constexpr const char* EventCorrelationCaption = "Correlation between ZUR Event and Price Indicator";

class TWWQV_Ev_Corr : public platform::Form
{
public:
    explicit TWWQV_Ev_Corr(platform::Form* owner = nullptr);
    ~TWWQV_Ev_Corr() override;

    TFindDynamic* AstroSeries = nullptr;
    std::string EventCaption;
    std::vector<double> EventValues; // entry j for bar j = 1 .. GlobalBarCount
    TIndicatorDescriptor IndicatorDescriptor;
    EventCorrelation Result;
    TRect PlotArea{};
    // The inverting crosshair of the plot (the program-wide crosshair option), reset by "Calculate".
    CrossCursorState Crosshair;
    platform::TrackingOverlay* Overlay = nullptr;

    TFrame_Stock_Index* Frame_Stock_Index1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Calculate"
    QLabel* Panel4 = nullptr;       // the correlation line
    QLabel* Panel3 = nullptr;       // the t line
    QPushButton* BitBtn2 = nullptr; // "Close"
    QSpinBox* SpinEdit1 = nullptr;  // "Amount of bins"
    QSpinBox* SpinEdit4 = nullptr;  // "Critical Chi Sq."
    QSpinBox* SpinEdit5 = nullptr;  // "Exclude"
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QSpinBox* SpinEdit3 = nullptr; // "Min Sample Size (amount points one cell)"
    QSpinBox* SpinEdit2 = nullptr; // "Radius"
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QLabel* StatusBar1 = nullptr;  // panel 0: the mouse readout
    QLabel* StatusBar1b = nullptr; // panel 1

    // Takes the event series of the caller (entry 0 unused) and the caption.
    void SetEvent(const std::vector<double>& Values, const std::string& Caption);
    void BitBtn1Click();
    void Paint(platform::Canvas& Canvas, const TRect& Client);
    // The readout of a mouse point inside the plot.
    std::string ReadoutAt(int X, int Y) const;
    // The mouse over the plot: the readout, then the crosshair to (X, Y), removed instead while a
    // button or a modifier key is held.
    void PaintBox1MouseMove(int X, int Y, bool Held);
    static std::string SettingsFile();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void SaveChoice();
    bool shown_ = false;
    bool saved_ = false;
};

// The main window's two openers: the selected event of its events choice ("BitBtn16Click") and the
// formula's result curve ("BitBtn3Click").
void InstallEventCorrelation();

} // namespace qv
