#pragma once
// TQV_NN_InfoWindow: the results of a neural-net window in a panel over the main chart. A header
// (the window's colour, the twin of the window's "Enable/Disable Neural Net Results Panel",
// "Correlations Info", "View All Test Points", the caption and a status text), the upper chart box
// beside the "Correlations" table (hidden at first), a yellow splitter and the lower chart box. The
// neural-net window paints both boxes and fills the table and the four view slots; the panel keeps
// the two tracking lines, drawn over the boxes from their positions (NoTrackingLine: none).
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <QFrame>
#include <QPointer>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace qv {

// The hint the panel gives of how to hide it (its "NN" toggle, or the plots' right-click menu).
inline constexpr const char* NNResultsPanelHideHint =
    "To hide this panel: the \"NN\" button, or right-click and \"Disable Neural Net Results Panel\"";

class TFlickerFreePaintBox;

class TQV_NN_InfoWindow : public QFrame
{
public:
    explicit TQV_NN_InfoWindow(QWidget* parent = nullptr);

    // " Results Panel: " + at most 66 characters of the window's name.
    void SetCaption(const std::string& WindowName);
    void SetColour(platform::TColor Colour);

    // The neural-net window's toggle and its action (which shows or hides this panel).
    QAbstractButton* WindowToggle = nullptr;
    std::function<void()> WindowToggleAction;
    // Both set; the panel's toggle then mirrors the window's.
    void AttachWindowToggle(QAbstractButton* Toggle, std::function<void()> Action);
    // The slots of the main window's view commands: expand, narrow, shift right, shift left.
    std::array<std::function<void()>, 4> ViewSlots;
    void RunViewSlot(int Index);
    // The chart boxes' painters (the neural-net window's).
    std::function<void(platform::Canvas&, const TRect&)> PaintUpper;
    std::function<void(platform::Canvas&, const TRect&)> PaintLower;
    // The boxes' mouse: Lower (PaintBox2) or not, Kind 0 down, 1 move, 2 up, the right button.
    std::function<void(bool Lower, int Kind, bool Right, int X, int Y)> OnPlotMouse;
    // The drag rectangle drawn over box Box (0 upper, 1 lower) from (X1, Y1) to (X2, Y2); ClearDrag
    // takes it away.
    void SetDrag(int Box, int X1, int Y1, int X2, int Y2);
    void ClearDrag();
    int DragBox = -1;
    TRect DragRect{};

    // The panel's toggle: nothing without a window toggle; else that toggle flipped, copied here and
    // its action run.
    void SpeedButton9Click();
    // "Correlations Info": the table shown while it is down.
    void SpeedButton1Click();
    // The "Correlations" table: rows of (line name, statistics text) in the program's code page; the
    // group's caption, its width and the text column's width (0 keeps them).
    void ShowCorrelations(const std::vector<std::pair<std::string, std::string>>& Rows,
                          const std::string& Caption, int GroupWidth, int ColumnWidth);
    // The tracking lines undrawn: the next one only draws.
    void ResetCursorLines();
    // Tracking line Line (0 upper box, 1 lower) to X; true when an earlier line was taken away.
    bool MoveCursorLine(int Line, int X);
    static constexpr int NoTrackingLine = -10000;
    std::array<int, 2> CursorLineX{NoTrackingLine, NoTrackingLine};

    QLabel* Shape1 = nullptr;            // the window's colour
    QPushButton* SpeedButton9 = nullptr; // "Enable/Disable Neural Net Results Panel"
    QPushButton* SpeedButton1 = nullptr; // "Correlations Info"
    QPushButton* SpeedButton2 = nullptr; // "View All Test Points"
    QLabel* Panel1 = nullptr;            // " Results Panel: " + name
    QLabel* Panel2 = nullptr;            // "...."
    TFlickerFreePaintBox* PaintBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "Correlations"
    QTableWidget* StringGrid1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    TFlickerFreePaintBox* PaintBox2 = nullptr;

    // The panel covers Area (a sibling: its geometry, followed as it moves and resizes); without an
    // area it fills its parent.
    void FollowArea(QWidget* Area);
    void FitArea();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QPointer<QWidget> area_;
};

// The longest part of the window's name the caption shows.
inline constexpr int ResultsPanelNameLength = 66;

} // namespace qv
