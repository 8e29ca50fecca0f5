#pragma once
// The parts the efficiency windows ('Efficiency Test', 'Efficiency Test for Astrological Event',
// 'Efficiency Test for Events Formula') share: their controls, the N kept in "EffTest.ini", the
// progress of a long pass, the hit test of the profile and the pictures of the lower box.
#include "core/geometry/rect.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "platform/canvas/canvas.hpp"

#include <QPoint>
#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QEvent;
class QShowEvent;
class QSpinBox;
class QToolButton;
class QWidget;

namespace platform {
class Form;
}

namespace qv {

class TFindDynamic;
class TFlickerFreePaintBox;
class TSS_S34A;
class TSpecDistribution;
struct MoveTable;
struct TestingInterval;

// The efficiency windows' form: FormShow runs once, at the first show.
class TEfficiencyForm : public TAjustXYForm
{
public:
    using TAjustXYForm::TAjustXYForm;
    virtual void FormShow() = 0;
    virtual void PaintBox1MouseDown(int X, int Y) = 0;
    virtual void PaintBox1MouseUp(int X, int Y) = 0;
    virtual void PaintBox1MouseMove(int X, int Y) = 0;

protected:
    void showEvent(QShowEvent* event) override;
    // A mouse event of the profile: a left press or release and every move handed on; true for
    // every press, release and move (taken), false for other events.
    bool ProfileMouseEvent(QEvent* event);
    bool Shown() const { return shown_; }

private:
    bool shown_ = false;
};

TFlickerFreePaintBox* EfficiencyPaintBox(QWidget* parent, const char* name, int minHeight);

// "EffTest.ini" in the program folder.
std::filesystem::path EfficiencySettingsPath();

// N ([OPTIONS] EffTest) from "EffTest.ini" into the spin box; a missing or unreadable file leaves it.
void ReadEfficiencyInterval(QSpinBox* SpinEdit);

// A monitor that passes the progress on to Shared and keeps the windows answering meanwhile.
WorkMonitor PumpingWorkMonitor(const WorkMonitor& Shared);

// The offset of the profile point within Tolerance pixels of (X, Y), or NoOffset.
int HitTestProfile(const std::vector<QPoint>& PointPixels, int N, int X, int Y, int Tolerance);

// The trade lines of a selection in 'Details', its row signals held meanwhile; empty Lines clears it.
void ShowTradeLines(QListWidget* ListBox, const std::vector<std::string>& Lines);

// The picture panel of a profile diagram, hidden: a point of the profile (the yellow disc with its
// purple rim) under the cross cursor, on white in a black frame.
QLabel* NewPointPicture(QWidget* PaintBox);
// The picture over the profile's top right while the mouse is over a point, the cross cursor with it.
void ShowPointPicture(QLabel* Picture, QWidget* PaintBox, bool OverPoint);

// A new 'Events Information' window of Owner's test, not shown: the series, the event's text, the
// testing interval as its period and holding span, the moments (empty ones left out), the profile
// and the selected offsets.
TSS_S34A* NewEventsInformation(platform::Form* Owner, TFindDynamic* Series, const QString& EventText,
                               const MoveTable& Table, const TestingInterval& Testing,
                               const std::vector<double>& Moments, int BuyOffset, int SellOffset);

// The stock chart around the chosen trade over Client: the price history from the moment of program
// bar SelectedBar - K to that of SelectedBar + K (the bars mapped linearly over the grid), over the
// ranges of that period (the history's own visible ranges are put back after): the bars in the top
// 75 % (when the price-chart switch is on), or in the top 50 % with the volume slot shown and the
// volume line below down to 75 %; the shown indicator slots over the bars; the price scale in the
// left 20 %; a red line of width 2 at SelectedMoment; a black base line under the bars; the time
// axis below. Nothing while no trade is chosen or the history is empty.
void PaintTradeMoment(platform::Canvas& Canvas, const TRect& Client, TFindDynamic* Series, int SelectedBar,
                      int K, double SelectedMoment);

// The bold captions under the distribution: Down in blue at the left, Up (when not empty) in red at
// the right, Margin pixels in and 20 above Area's bottom. The font stays bold in the last colour.
void PaintDistributionCounts(platform::Canvas& Canvas, const TRect& Area, int FontSize, int Margin,
                             const std::string& Down, const std::string& Up);

// The lower box of the event and formula tests over Client: the stock chart of the chosen trade while
// ChartShown, else the selection's distribution with its counts in 11 points.
void PaintTradeBox(platform::Canvas& Canvas, const TRect& Client, bool ChartShown,
                   TSpecDistribution* Distribution, TFindDynamic* Series, int SelectedBar, int K,
                   double SelectedMoment, const std::string& Down, const std::string& Up);

} // namespace qv
