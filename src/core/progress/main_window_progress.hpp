// The main window's progress gauge and its small stop button, as the core uses them.
//
// The main window registers itself; while none is registered (tests, start-up) the routines that
// report through it do nothing with it. Clicking the stop button sets its Tag to 100; a calculation
// that offers stopping sets the Tag to 0 and shows the button, polls StopRequested between steps, and
// hides the button and resets the Tag when it ends.
#pragma once

namespace qv {

class MainWindowProgress
{
public:
    virtual ~MainWindowProgress() = default;
    virtual void ShowGauge(bool visible) = 0; // Gauge1
    virtual void SetGaugePercent(int percent) = 0;
    virtual void ShowStopButton(bool visible) = 0; // BitBtn18
    virtual int StopButtonTag() const = 0;
    virtual void SetStopButtonTag(int tag) = 0;

    bool StopRequested() const { return StopButtonTag() == 100; }
};

// The registered main window, or nullptr.
MainWindowProgress* MainProgress();
void SetMainProgress(MainWindowProgress* mainWindow);

} // namespace qv
