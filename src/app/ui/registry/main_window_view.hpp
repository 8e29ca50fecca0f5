#pragma once
// What the main window offers the hooks and commands of other layers besides the analysis session:
// its view services (the window itself for its font and as a parent, the status panels, the pending
// messages, the chart boxes and their scales, the links a model window takes) and the analysis steps
// that worksheets, the outlook report and portfolio runs drive through it. The main window implements
// both; a hook or command takes the session and, only where it needs the window, one of these.
#include "platform/ui/form.hpp"

#include <QPointer>
#include <cstdint>
#include <string>

class QWidget;

namespace platform {
class Form;
} // namespace platform

namespace qv {

class MainWindowProgress;
struct ModelWindowLinks;

class TMainWindowView
{
public:
    virtual ~TMainWindowView() = default;

    // The main window as a window: its font, a parent, enabled or not while a long step runs.
    virtual platform::Form& Window() = 0;
    // The text of status panel Panel, and a new text for it; RepaintStatusBar draws the bar again.
    virtual std::string StatusPanelText(int Panel) const = 0;
    virtual void SetStatusPanelText(int Panel, const std::string& Text) = 0;
    virtual void RepaintStatusBar() = 0;
    // The status bar's tag: the colour its painter gives the read-out of panel 0.
    virtual void SetStatusBarTag(std::int32_t Tag) { (void)Tag; }
    // The chart's LBC tool ("Set LBC" by a click) is down.
    virtual bool LbcToolDown() const { return false; }
    // The program's pending messages processed before the caller goes on.
    virtual void ProcessPendingMessages() = 0;
    // Both chart boxes (the chart and the overview strip) painted again; the chart's box itself.
    virtual void RepaintChartBoxes() = 0;
    virtual QWidget* ChartBox() = 0;
    // The main chart (not the overview strip) painted again.
    virtual void RepaintMainChart() { RepaintChartBoxes(); }
    // Where the model windows' service panels stand (nullptr: the panels have no parent).
    virtual QWidget* ServicePanelColumn() { return nullptr; }
    // The "View time" box's choice on the solutions page (0 when there is none).
    virtual int ViewTimeChoice() const { return 0; }
    // The progress gauge and its stop button.
    virtual MainWindowProgress& Progress() = 0;
    // The chart's scales: the price and the horizontal units (days, or bars on the bar axis) of one
    // pixel; 0 before the first painting.
    virtual double PricePerPixel() const = 0;
    virtual double HorizontalUnitsPerPixel() const = 0;
    // What a model window opened from the main window links to, and the events model editor's
    // formula.
    virtual ModelWindowLinks ModelLinks() = 0;
    virtual std::string EditorFormula() = 0;
    // The events page: the model's event chosen in its box with its text (-1 and an empty text while
    // none is chosen), and the model's formula as its box shows it.
    virtual int ChosenModelEvent(std::string& Text) const
    {
        Text.clear();
        return -1;
    }
    virtual std::string ModelFormulaText() const { return {}; }
    // The events page's item box (ComboBoxE): 0 for the formula's curve, i for the model's item i
    // (-1 while it has no items).
    virtual int ShownEventsItem() const { return -1; }
};

// The main window's analysis steps, each as its own command does it.
class TMainWindowSteps : public TMainWindowView
{
public:
    // "Calculate" (BitBtn1) and "Refresh" (SpeedButton37).
    virtual void Calculate() = 0;
    virtual void Refresh() = 0;
    // True when no service panel is stacked, or the user lets the strategies close.
    virtual bool ConfirmCloseStrategies() = 0;
    // The default indicators, the place and zone of chart 2, the price events, the bar-time list to
    // the grid's end, the caption.
    virtual void ApplySecurityProfile() = 0;
    // The caption (and the application's title): the history's name and its bar period.
    virtual void ShowHistoryCaption() = 0;
    // The controls and menu entries shown or hidden by the feature set.
    virtual void ApplyFeatureVisibility() = 0;
    // The LBC at the moment T (the chart's pop-up "Set LBC at"), and at the last bar (SpeedButton16).
    virtual void SetLbcAtMoment(double T) = 0;
    virtual void SetLbcAtLastBar() = 0;
    // The LBC's moment and its status panels shown; the price history's warnings shown.
    virtual void ShowLbcMoment() = 0;
    virtual void ShowLbcStatus() = 0;
    virtual void ShowPriceHistoryWarnings() = 0;
    // The view over the last Bars grid indices, or Before..After indices around the LBC.
    virtual void ViewLastBars(int Bars) = 0;
    virtual void ViewBarsAroundLBC(int Before, int After) = 0;
    // The main chart painted into a Width x Height picture saved as FileName (JPEG); false when it
    // could not be.
    virtual bool SaveMainChartPicture(int Width, int Height, const std::string& FileName) = 0;
    // The model windows and strategies closed.
    virtual void CloseModelsAndStrategies() = 0;
    // A portfolio entry's price history loaded in place of the current one; false when it is not.
    virtual bool LoadPortfolioPriceHistory(const std::string& Reference) = 0;
    // A history read from a worksheet made the analysed one (grid, LBC and their displays).
    virtual void AdoptWorksheetHistory() = 0;
    // The view-time box ("Time" or "Bar"): its item, and an item chosen (limited to its items).
    virtual int ViewTimeIndex() const = 0;
    virtual void SetViewTimeIndex(int Index) = 0;
    // Chart 0's moment at the first showing; a worksheet keeps the natal chart when it differs.
    virtual double ChartZeroMomentAtStart() const = 0;
    // The worksheet last opened or saved.
    virtual void SetLastWorksheetName(const std::string& File) = 0;
    // The events model: whether it stands on the main chart with its editor; the events list written
    // with the editor's formula into File (false when it could not be); File (a worksheet's working
    // copy) read into the editor, the model then naming no file, followed by the events "Calculate".
    virtual bool EventsModelOnMainChart() = 0;
    virtual bool SaveEventsModelFile(const std::string& File) = 0;
    virtual void OpenEventsModelFile(const std::string& File) = 0;
};

// The program's main window as the hooks and commands see it (nullptr while there is none).
TMainWindowSteps* ProgramMainWindow();
void SetProgramMainWindow(TMainWindowSteps* Window);

// A window's hold on the view that shows it: nothing once the view's window is gone, so that a window
// closing after the main window repaints nothing.
class MainViewLink
{
public:
    MainViewLink() = default;
    MainViewLink(TMainWindowView* View) { *this = View; }
    MainViewLink& operator=(TMainWindowView* View)
    {
        view_ = View;
        window_ = View ? &View->Window() : nullptr;
        return *this;
    }
    TMainWindowView* View() const { return window_ ? view_ : nullptr; }
    explicit operator bool() const { return View() != nullptr; }
    TMainWindowView* operator->() const { return View(); }
    // The view's "repaint the main chart"; nothing without a view.
    void RepaintMainChart() const
    {
        if (TMainWindowView* v = View()) v->RepaintMainChart();
    }

private:
    TMainWindowView* view_ = nullptr;
    QPointer<platform::Form> window_;
};

} // namespace qv
