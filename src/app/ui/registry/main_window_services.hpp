#pragma once
// What later layers lend the main window: the neural-net results panel over the chart. While it
// shows, the main window's four view commands ("Expand viewed interval", "Narrow viewed interval",
// "Shift right", "Shift left") run the panel's slots and leave the chart's view alone.
#include <functional>

class QWidget;

namespace platform {
class Canvas;
}

namespace qv {

struct TRect;

enum class MainViewCommand { Expand = 0, Narrow = 1, ShiftRight = 2, ShiftLeft = 3 };

struct MainWindowServiceHooks
{
    // Whether a neural-net results panel shows over the chart.
    std::function<bool()> ResultsPanelShown;
    // The shown panel's slot for the command.
    std::function<void(MainViewCommand)> ResultsPanelViewCommand;
    // "Main Screen as picture" while the panel shows: its lower plot as the source and the painter of
    // the owner's chart; false leaves the main chart as the source.
    using Painter = std::function<void(platform::Canvas&, const TRect&)>;
    std::function<bool(QWidget*& Source, Painter& Paint)> ResultsPanelPicture;
};
MainWindowServiceHooks& MainWindowServices();

// False without the hook.
bool ResultsPanelShown();
// The shown panel's slot for the command, and true; false (nothing run) while no panel shows.
bool PassViewCommandToResultsPanel(MainViewCommand Command);

} // namespace qv
