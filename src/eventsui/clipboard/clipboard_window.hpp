#pragma once
// "Events Clipboard Content" (TWWQV_Clipboard): the events clipboard in colour, one line per item
// (its weight in front while the weights are shown), with delete, clear and culmination edits,
// saving as a model file or as text, a double-click that loads one event into the Events Model
// Editor, and "Simple Model", which turns the selected weighted events into a weighted linear
// formula model there. A standing window: made at start-up, kept up to date by message 1410 while
// hidden, shown by ShowEventsClipboardWindow.
//
// The current events list is the program session's (ProgramEvents) unless EventsList is set; the
// hand-over to the editor goes through events_editor_link.hpp.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace qv {

class TEventsList;

// The selected or focused line's background, $FFDAE2.
inline constexpr platform::TColor ClipboardSelectedColor = 0xFFDAE2;
inline constexpr const char* ClipboardEventsSuffix = "  events";

// Paints one line: the background ($FFDAE2 when selected or focused, else the list's brush), the
// text at Left + 5 in the symbol font at the line's height - 1 in the event's colour, and the red
// triangle of the focused line.
void DrawClipboardLine(platform::Canvas& Canvas, const TRect& Rect, const std::string& Text,
                       platform::TColor EventColor, bool Selected, bool Focused);

class TWWQV_Clipboard : public platform::Form
{
public:
    explicit TWWQV_Clipboard(platform::Form* owner = nullptr);

    // The current events list; nullptr: the main window's.
    TEventsList* EventsList = nullptr;
    // From each message 1410: not 0 while the lines show the items' weights.
    std::int32_t WeightsFlag = 0;

    QToolButton* SpeedButton1 = nullptr; // "Simple Model"
    QPushButton* BitBtn2 = nullptr;      // "Clear"
    QPushButton* BitBtn4 = nullptr;      // "Delete"
    QPushButton* BitBtn1 = nullptr;      // "Save Model"
    QMenu* PopupMenu1 = nullptr;
    QAction* SaveasHYPmodel1 = nullptr; // "Save as *.HYP model"
    QAction* Saveastext1 = nullptr;     // "Save as text"
    QPushButton* BitBtn3 = nullptr;     // "0 deg."
    QListWidget* ListBox1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel = nullptr; // its one panel

    // Message 1410: the lines rebuilt from the clipboard, the weights flag taken from LParam.
    void RefreshList(std::int32_t Weights);
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void BitBtn1Click();
    void SaveasHYPmodel1Click();
    void Saveastext1Click();
    void ListBox1DblClick();
    void SpeedButton1Click();

    TEventsList* CurrentList() const;
    // The lines as shown.
    std::vector<std::string> Lines() const;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
};

// Every clipboard item's event made instantaneous in place, pending window events let run, and 1410
// (0, 0) sent to every window ("0 deg." here, "Make Culminations" in the fast view).
void MakeClipboardCulminations();

// Registers TWWQV_Clipboard and TSS_FastView with the window classes (at start-up).
void RegisterClipboardWindows();
// The standing clipboard window (made when none exists), given the events list (nullptr: the main
// window's), shown and raised.
TWWQV_Clipboard* ShowEventsClipboardWindow(TEventsList* List = nullptr);

} // namespace qv
