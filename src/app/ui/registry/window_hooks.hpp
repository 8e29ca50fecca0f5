#pragma once
// The windows of other layers that the main window opens, feeds or asks (each layer puts its routine
// in when it is built; an empty entry does nothing).
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <functional>
#include <map>
#include <string>

namespace qv {

class TAnalysisSession;
class TEventsList;
class TMainWindowView;
struct ChartMouseEvent;
struct TEventDef;

// The values of a random-LBC run ("Random LBC" window).
struct RandomLbcRequest
{
    int Percent = 50;
    bool TrainNN = true;
    int EvenShift = 1;
    int Mode = 0; // 0 random bar, 1 even shift
    int After = 20;
    int Before = 20;
    int KSteps = 10;
    bool RecalcSpectrum = true;
    bool RandomizeNN = true;
};

struct WindowHooks
{
    // The "Add Indicator" window's preview on the loaded history (message 1403).
    std::function<void(TAnalysisSession&, TMainWindowView&)> PreviewIndicator;
    // The "Info" window: the chart cursor's text (status panel 0) and moment at every mouse move.
    std::function<void(const std::string& Text, double Moment)> ShowCursorInfo;
    // The values of the "Random LBC" window given as a message argument; false when it is none.
    std::function<bool(platform::LParam Window, RandomLbcRequest& Request)> ReadRandomLbcWindow;
    // A random-LBC step's "Recalculate Spectrum": every open "Spectrum Analyzer" that is not
    // calculating recalculates.
    std::function<void()> RecalculateSpectrumWindows;
    // The planetary-picture window's three paint-box mouse handlers, for message 1374 WParam 3;
    // false when the window has none.
    using MouseHandler = std::function<void(const ChartMouseEvent&)>;
    std::function<bool(platform::Form&, MouseHandler& Down, MouseHandler& Move, MouseHandler& Up)>
        PictureMouseHandlers;
    // A "Simple Models" window over the events model (Index -1: all of its events, else only event
    // Index) with Formula and the line colour Colour, opened in the model-window pattern, shown and
    // calculated, then 1374 broadcast with WParam 1 and 2; nullptr when none opens.
    std::function<platform::Form*(TAnalysisSession&, TMainWindowView&, const TEventsList& Events, int Index,
                                  const std::string& Formula, platform::TColor Colour)>
        OpenSimpleModelsWindow;
    // The 'Efficiency Test' of one instantaneous event: a copy of Definition over the session's astro
    // series object, price events and LBC profile, with the main window's font, shown; the window,
    // or nullptr when none opens.
    std::function<platform::Form*(TAnalysisSession&, TMainWindowView&, const TEventDef& Definition)>
        OpenEventEfficiencyTest;
    // Message 1404 with WParam 100: a "Bradley Barometer" window over the events clipboard, opened
    // by the astro models' layer; nothing while it is empty.
    std::function<void(TMainWindowView&)> OpenBradleyFromClipboard;
    // The "Natal Chart" window's lists and wheel refilled after the natal chart data changed.
    std::function<void()> RefreshNatalChart;
    // The main window's margin buttons: the top (Top) or bottom margin one vertical step up or down,
    // through the "Main Window View" window's "Top" and "Bottom".
    std::function<void(TAnalysisSession&, TMainWindowView&, bool Top, bool Up)> StepViewMargin;
    // A window that a command of the main window shows, by class: handed the main window's objects
    // before it is shown ("TSS_S18" and "TSS_S3" the astro series object, "TSS_S13_QV" the astro
    // series, the LBC profile and the repeat timer, "TWW_Primitive_Panel" the chart and its scales).
    std::map<std::string, std::function<void(TAnalysisSession&, TMainWindowView&, platform::Form&)>>
        ConnectWindow;
};
WindowHooks& ProgramWindowHooks();

// Every hook of the main window emptied (tests).
void ClearMainWindowHooks();

} // namespace qv
