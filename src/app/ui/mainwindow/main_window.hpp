#pragma once
// The main window (TForm1): the view of the analysis session the program hands it; it shows the
// price chart. This unit gives its regions, its life cycle (creation, first showing, closing,
// destruction), the About window and its small commands; the chart painting, the messages, timers,
// mouse tools, the LBC and the full command map fill in the parts marked below.
//
// Regions as designed: the menu; Panel3 ("Main Panel", the file tool bar, 36 pixels high, its first
// button SpeedButton1 32 pixels high); Panel5 (the chart area: Panel6 "Additional Panel", the chart
// tool bar along its top, 29 high; Panel11 "Charting Panel", the drawing tools along its left side,
// 29 wide; the chart PaintBoxM; the overview strip FlickerFreePaintBox1 along its bottom, 4 high;
// PaintBox1, a strip 3 wide along its right side); Panel2 ("Solutions Panel", 173 wide, at the right,
// with PageControl1: "Solutions" holding PanelM25, Panel10 and the scroll box ScrollBoxM1,
// "DidadArizaz", "Portfolio"); StatusBar1 (panels 0..5) at the bottom.
//
// The menus, buttons and pop-up menus are made from the command map (commands/command_map.hpp) and
// bound to commands by their handler's name: the main window's own handlers, and the commands that
// later layers register (app/ui/registry/main_commands.hpp); an item whose command exists in neither,
// or whose window class is not registered, is present and disabled.
//
// What the main window asks of the layers it does not link lies in app/ui/registry, one set of hooks
// for each kind of layer that fills them (data_feed_hooks.hpp, analysis_object_hooks.hpp,
// strategy_window_hooks.hpp, window_hooks.hpp). The hooks take the analysis session and, where they
// need the window, the services it offers them (main_window_view.hpp), never the window itself.
#include "app/eventsmodel/events_page_painter.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/rect.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/progress/main_window_progress.hpp"
#include "core/settings/bar_count.hpp"
#include "core/ui/trackingcursor/tracking_cursor.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/form.hpp"

#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QHBoxLayout;
class QVBoxLayout;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QLabel;
class QLineEdit;
class QString;

namespace platform {
class Timer;
class TrackingOverlay;
} // namespace platform

namespace qv {

class KnowledgeSeriesSource;
class TEventsList;
class TEventsModelEditorLink;
class TFindDynamic;
class TFlickerFreePaintBox;
struct RandomLbcRequest;
class TGauge;
class TKnowledgeDB;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
class T_TZ;
class TSingleEventsList;
class TStatusBar;
class TTQV_About;
class TWWQV_Closing;
class TForm1;
struct TChartViewState;
struct TMainChartView;

// The main window of the running program (nullptr while there is none).
inline TForm1* Form1 = nullptr;

// Messages of the main window's life cycle.
inline constexpr const char* NeuralNetTrainingMessage =
    "You should stop Neural Net training!\r\nPress \"Stop\" button in Neural Net window.";
// "Calculate" broken off (the Break button or the X key): nothing of the run is kept.
inline constexpr const char* CalculationBrokenOffMessage =
    "The calculation was broken off: the astro series is not computed. Click \"Calculate\" to compute it.";
inline constexpr const char* ExitQuestion = "Do your realy want to exit program (Y/N)";
inline constexpr const char* PauseCaption = "Quorvane: Pause. Press Ctrl-P to continue ...";
// "Quorvane Pattern Recognition (Max=" + capacity / 1000 in compact form + "K bars) " + build text.
std::string MainWindowCaption(int BarCapacity);
// Status panel 4 while a history downloads; the timer and the lamp leave it alone.
inline constexpr const char* DownloadingText = "Downloading...";
inline constexpr const char* SiblingNotAvailableMessage =
    "The sibling astrology program is not available on this system";

// The free-memory display: "%7.3f" + " Mb free"; green above 500 Mb, yellow above 100, red at 100 or
// less.
struct FreeMemoryDisplay
{
    std::string Text;
    platform::TColor Color = 0;
};
FreeMemoryDisplay FreeMemoryDisplayOf(double Megabytes);

class TForm1 : public platform::Form, public MainWindowProgress, public TMainWindowSteps
{
public:
    // The analysis this window shows; the program (or a test) owns it.
    TAnalysisSession& Session;

    // Builds the controls and runs FormCreate over Session, which outlives the window.
    explicit TForm1(TAnalysisSession& Session);
    // Runs FormDestroy.
    ~TForm1() override;

    // --- life cycle ---
    void FormCreate();
    void FormShow();
    // What closing does; true when the window may close.
    bool FormClose();
    void FormDestroy();
    void FormActivate() {}

    // The menu and the tool bars (global coordinates, from the window's frame top): where other
    // windows do not open; empty while the window is hidden.
    QRect MenuAndToolBarsArea() const;

    void LoadLastWorksheetName();
    void SaveLastWorksheetName();

    // --- what the hooks and commands of other layers use (TMainWindowSteps) ---
    platform::Form& Window() override { return *this; }
    std::string StatusPanelText(int Panel) const override;
    void SetStatusPanelText(int Panel, const std::string& Text) override;
    void RepaintStatusBar() override;
    void SetStatusBarTag(std::int32_t Tag) override;
    bool LbcToolDown() const override;
    void ProcessPendingMessages() override;
    void Calculate() override { BitBtn1Click(); }
    void Refresh() override { SpeedButton37Click(); }
    QWidget* ChartBox() override;
    void RepaintMainChart() override;
    QWidget* ServicePanelColumn() override;
    int ViewTimeChoice() const override;
    MainWindowProgress& Progress() override { return *this; }
    void SetLbcAtLastBar() override { SpeedButton16Click(); }
    int ViewTimeIndex() const override;
    void SetViewTimeIndex(int Index) override;
    double ChartZeroMomentAtStart() const override { return Session.ChartZeroStartMoment; }
    void SetLastWorksheetName(const std::string& File) override { Session.LastWorksheetName = File; }

    // --- commands ---
    void About1Click();
    void Pause1Click();
    void Close1Click();
    // "Colored" and "as Diagram": the events display mode (DiagramStyle), both chart boxes repainted.
    void CheckBox1Click();
    // "Pointer" and "Magnify Cursor": cursor mode 0 or 1.
    void SpeedButton5Click();
    void SpeedButton6Click();
    void ResetChartMouseHandlers();
    void FormClick() { ++Tag; }
    void FormHelp() {}
    // The panel check items of the View menu.
    void MainPanael1Click();
    void AdditionalPanel1Click();
    void SolutionPanel1Click();
    void ChartingPanel1Click();
    void PriceChartOnly1Click();
    void PricePointer1Click();
    void DataPointer1Click();
    void MouseMovementCrossHair1Click();
    // Commands bound to no control: the printer setup (the print dialog), the clock synchronisation
    // (not available on this system; the clock is never set) and the rebuilding of the fast ephemeris.
    void PrinterSetup1Click();
    void SynchronizeClock1Click();
    void RebuildFastEphemeris1Click();

    // Runs the command bound to the handler name (the window's own, else a registered one); false when
    // there is none or it is disabled. CommandFilter, when set, sees every command first and takes it
    // when it answers true (the command is then not run).
    bool RunCommand(const std::string& Name);
    bool CommandAvailable(const std::string& Name) const;
    std::function<bool(const std::string&)> CommandFilter;
    // A row of the command map is enabled while its command exists, its window class (if any) is
    // registered (as a window class or a model kind) and its command-state rule holds.
    bool CommandRowEnabled(const MainCommandRow& Row, const CommandStateInputs& In) const;
    // The control of a row: its menu item or pop-up item (QAction) or its button or box (QWidget).
    QObject* CommandControl(const MainCommandRow& Row) const;
    // The pop-up menu of the map with that name (ChartPopupMenu, ...), nullptr when none.
    QMenu* CommandPopup(const std::string& Name) const;
    // Enables every menu item whose command exists and whose command-state rule holds, and sets the
    // controls of the command-state table.
    void RefreshCommandStates();
    CommandStateInputs CommandInputs() const;
    QAction* MenuItem(const std::string& ObjectName) const;

    // --- the chart area ---
    // The main chart's part of Rect: on the "Solutions" page the rectangle the chart painter stored
    // (ChartRect), otherwise Rect split by the side part's settings.
    TRect ChartMainPart(const TRect& Rect) const;
    TRect ChartSidePart(const TRect& Rect) const;
    // Fills a value slot of the loaded history with a value kind, repaints the chart and lets the
    // window system run.
    void SetSeriesValueSlot(int Slot, int Kind);
    // Whether the events drawing can show the current events model as a diagram.
    bool EventsCanShowDiagram() const;

    // --- the main chart painting ---
    // PaintBoxM's paint: the background, then on the "Solutions" page the main chart (DrawMainChart)
    // and on the other pages the events page view.
    void PaintBoxMPaint(QWidget* Sender, platform::Canvas& Canvas);
    // The overview strip under the chart: the viewed part of the grid's span.
    void FlickerFreePaintBox1Paint(QWidget* Sender, platform::Canvas& Canvas);
    // The state both paintings share (the session's objects and view, whether the events model is
    // calculated; the painting's results empty), the main chart's view of it with the chart's own
    // controls, and the painting's results taken back.
    TChartViewState ChartState() const;
    TMainChartView ChartView();
    void TakeChartResults(const TChartViewState& Results);
    // Captions and visibility of SpeedButton57..62 from the figures, the strategy and the events model.
    void ShowChartCountButtons();
    std::uint8_t Painting = 0; // 1 while PaintBoxMPaint runs
    std::uint8_t PricePointerActive = 0, DataPointerActive = 0;
    // --- messages (main_window_messages.cpp) ---
    // Status panel 3: " " + LBC bar + " train/" + (bars - LBC bar) + " test (" + bars + ")"; panel 5:
    // " " + the LBC bar's date. Without an LBC panel 3 is emptied and panel 5 kept.
    void ShowLbcStatus() override;
    // Both chart boxes repainted (1349, 1362, 1368, 1389, 1374 WParam 2).
    void RepaintChartBoxes() override;
    void WMRepaintCharts(platform::WParam, platform::LParam) { RepaintChartBoxes(); }
    void WMOpenPriceDialog(platform::WParam wParam, platform::LParam);
    void WMModelWindows(platform::WParam wParam, platform::LParam lParam);
    void WMIgnored(platform::WParam, platform::LParam) {}
    void WMSidePanels(platform::WParam wParam, platform::LParam);
    void WMDataFeedBars(platform::WParam, platform::LParam);
    void WMScrollRepeatChanged(platform::WParam, platform::LParam);
    void WMLevelMarkChanged(platform::WParam, platform::LParam);
    void WMOptionsChanged(platform::WParam, platform::LParam) { ApplyFeatureVisibility(); }
    // The events model changed: the events of the DidadArizaz page are no longer calculated.
    void WMEventsModelChanged(platform::WParam, platform::LParam);
    // The formula's curve scaled to 0..1 into the strategy table with this colour, width and name.
    void AddEventsCurveToStrategy(std::uint32_t Colour, int Width, const std::string& Name);
    // Numbers whose work later parts of the window fill in place (they do nothing yet).
    void WMShowBreakInspector(platform::WParam, platform::LParam);                 // 1369
    void WMEventTestRefresh(platform::WParam wParam, platform::LParam);            // 1376
    void WMAdoptEventsClipboard(platform::WParam wParam, platform::LParam);        // 1378
    void WMUpdateTestBorder(platform::WParam, platform::LParam);                   // 1383
    void WMEditEventsModel(platform::WParam, platform::LParam) { BitBtn6Click(); } // 1385
    void WMNNForTarget(platform::WParam wParam, platform::LParam lParam);          // 1402
    void WMPriceIndicator(platform::WParam, platform::LParam);                     // 1403
    // 1404 with WParam 100: a Bradley Barometer window over the events clipboard (other WParams do
    // nothing).
    void WMOpenBradley(platform::WParam wParam, platform::LParam lParam);
    // A random-LBC run's step (message 1425 from the "Random LBC" window, whose values the
    // services' ReadRandomLbcWindow reads): the LBC to a random bar among the last Percent of the
    // history (mode 0) or EvenShift bars on (1), the view Before..After bars around it, status panel 1
    // and the view broadcast (1374 with 1001); with RecalcSpectrum every open spectrum analyzer
    // recalculates. The neural-net windows that a run drives do not exist here.
    void RunRandomLBC(const RandomLbcRequest& Request);
    // The metrics dialog, once the spectrum layer registers it.
    void WMMetricsFileMissing(platform::WParam, platform::LParam) { RunMainCommand("WMOpenMetricsDialog"); }
    // 1411: the events clipboard window's command ("Clipboard1Click", registered by its layer).
    void WMShowEventsClipboard(platform::WParam, platform::LParam) { RunMainCommand("Clipboard1Click"); }
    void WMCalculateEvents(platform::WParam, platform::LParam);               // 1421
    void WMLbcPlaced(platform::WParam, platform::LParam);                     // 1423
    void WMRandomLbcTest(platform::WParam, platform::LParam);                 // 1425
    void WMClearEventsModel(platform::WParam, platform::LParam);              // 1426
    void WMOpenSimpleModel(platform::WParam wParam, platform::LParam lParam); // 1428
    using MessageHandler = void (TForm1::*)(platform::WParam, platform::LParam);
    // The 29 numbers the window answers and their handlers.
    static const std::map<int, MessageHandler>& MessageTable();

    // --- timers, status bar, sibling link (main_window_timers.cpp) ---
    // Command states and the data-feed status text.
    void Timer1Timer();
    // The data-feed text for status panel 4 while the feed runs: the history's name (at most 50
    // characters) and, with a current symbol and bars, "(" + the last bar's date and time + ")", cut
    // to 50 characters.
    std::string DataFeedStatusText() const;
    // The sibling program does not exist here: its window handle stays 0.
    void Timer2Timer() { SiblingWindow = 0; }
    // The view buttons held down are clicked again.
    void Timer5Timer();
    void StatusBar1DrawPanel(platform::Canvas& Canvas, int Index, const TRect& Rect);
    // 0 not fed by a data feed, 1 fed and not feeding, 2 feeding.
    int DataFeedLampState() const;
    // A release over panel 4's lamp (its first 18 pixels) toggles the data feed.
    void StatusBar1MouseUp(int X, int Y);
    // Writes the sibling link file when the level mark is set.
    void WriteSiblingLink();
    // The sibling program's commands.
    void StartSibling1Click();

    // --- parts that later work fills (they do nothing yet) ---
    // Controls and menu entries shown or hidden by the feature flags (also message 5120).
    void ApplyFeatureVisibility() override { ApplyAstroVisibility(); }
    // The LBC profile over the astro series object: made at the first showing (its verifying
    // percentage then 0) and freed when the window closes.
    void CreateLbcProfile();
    void FreeLbcProfile();
    // The resize layout of the window: the chart repainted, status panel 0 the chart's status text.
    void FormResize();
    // The free-memory display (Panel10).
    void ShowFreeMemory();
    // The side panel: the first entry of its page selector chosen, the tabs shrunk to one pixel.
    void SelectFirstSidePage() { SelectLeftPanelEntry(0); }
    // The analysis style of the last worksheet.
    // The saved default style of "Ini\QV_V1B.ini" becomes the program-wide analysis style.
    void LoadAnalysisStyle();
    int ViewHistoryCount() const { return Session.ViewHistory.Count(); }

    // --- the viewed interval, "Calculate" and "Refresh", small routines (main_window_view.cpp) ---
    // The chart tool bar: "Maximize viewed interval", "Narrow viewed interval", "Shift left",
    // "Un-Magnify", "Next ZUR interval", "Previous ZUR interval" (these two only on the "Time" axis).
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton11Click();
    void SpeedButtonUnDoClick();
    void NextULEinterval1Click();
    void PreviousULEinterval1Click();
    // The view works on bars: the axis box shows "Bar" and the events page is not showing.
    bool ViewAxisIsBar() const;
    // The item chosen in the events panel's item box (-1 while there is none).
    int EventsItemIndex() const;
    // The minimum-span rule on the view's bars.
    void EnsureMinimumBarSpan();
    void ClearViewHistory();
    // Forwarded mouse handlers emptied, the strategy freed, the view history cleared and every model
    // window asked to close (1374, 101).
    void CloseModelsAndStrategies() override;
    // "Calculate" (BitBtn1) and "Refresh" (SpeedButton37).
    void BitBtn1Click();
    void SpeedButton37Click();
    // The events panel's "Price Chart", "All Items", "Height=Orb" and "Mark Events" boxes.
    void CheckBox2Click();
    void ClearEventsModelState();
    // The progress and break of the bar table under "Calculate" (the shared progress window).
    virtual WorkMonitor CalculationMonitor();
    // True, after the message that asks to stop it, while a neural net trains.
    bool NeuralNetTrainingRunning();
    // GroupBox7 shown with the history check's messages in Memo1 exactly when there are some; without
    // the astronomy feature the astro series is then calculated.
    void ShowPriceHistoryWarnings() override;
    void BitBtn17Click();
    // Price units and horizontal units (Julian centuries on "Time", bars on "Bar") per pixel of the
    // chart's price area; 0 for an empty area or no axis choice.
    double PricePerPixel() const override;
    double HorizontalUnitsPerPixel() const override;
    // The astronomy commands shown by feature 4 and the "Back Testing" menu by feature 2; controls
    // that do not exist yet are skipped.
    void ApplyAstroVisibility();
    // "Clear Charting Tools", "More" and the portfolio list's click.
    void SpeedButton60Click();
    void BitBtnMoreToolsClick();
    void ListBox1Click();

    QToolButton* SpeedButton8 = nullptr;    // "Maximize viewed interval"
    QToolButton* SpeedButton9 = nullptr;    // "Narrow viewed interval"
    QToolButton* SpeedButton11 = nullptr;   // "Shift left"
    QToolButton* SpeedButtonUnDo = nullptr; // "Un-Magnify"
    QToolButton* SpeedButton54 = nullptr;   // "Next ZUR interval"
    QToolButton* SpeedButton55 = nullptr;   // "Previous ZUR interval"
    QToolButton* SpeedButton37 = nullptr;   // "Refresh"
    QToolButton* BitBtn4 = nullptr;         // "Options" (the Options dialog)
    QToolButton* SpeedButton60 = nullptr;   // "Clear Charting Tools"
    // The count buttons the chart's painting keeps up to date (ShowChartCountButtons).
    QToolButton* SpeedButton57 = nullptr;   // the figures' count (opens the charting panel)
    QToolButton* SpeedButton58 = nullptr;   // the strategy's element count (opens the strategy)
    QToolButton* SpeedButton59 = nullptr;   // the events model editor
    QToolButton* SpeedButton61 = nullptr;   // "Clear Strategy"
    QToolButton* SpeedButton62 = nullptr;   // "Delete ZUR Event"
    QToolButton* BitBtnMoreTools = nullptr; // "More"
    QMenu* PopupMenu9 = nullptr;            // "Gann Square"
    QGroupBox* GroupBox1 = nullptr;         // 'Click "Calculate" Button'
    QPushButton* BitBtn1 = nullptr;         // "Calculate"
    QPushButton* BitBtn8 = nullptr;         // "Options" (the objects in use)
    QGroupBox* GroupBox7 = nullptr;         // the price-history warnings
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn17 = nullptr; // "Hide"
    QListWidget* ListBox1 = nullptr; // the portfolio data list

    // --- the chart's mouse tools, keys and figure commands (main_window_mouse.cpp) ---
    // PaintBoxM's three mouse handlers (Button: ChartButton; Shift: ChartShift bits).
    void PaintBoxMMouseDown(int Button, int Shift, int X, int Y);
    void PaintBoxMMouseMove(int Shift, int X, int Y);
    void PaintBoxMMouseUp(int Button, int Shift, int X, int Y);
    // A move over the side strip PaintBox1 while a right-button press on the chart is pending ends
    // the press at the chart's right edge (a band dragged off the chart's right side).
    void PaintBox1MouseMove(int Shift, int Y);
    void PaintBoxMDblClick() {}
    void FormKeyUp() {}
    // The window sees keys before its controls: the arrow keys move the mouse pointer one pixel
    // (where the display allows it); "x", "X" and the Cyrillic twin set the break flag.
    void FormKeyDown(int Key);
    void FormKeyPress(int Key, const QString& Text);
    void CancelFigureDrawing() { Mouse.CancelFigureDrawing(); }
    // Every figure button raised and the figure being drawn discarded.
    void ReleaseFigureButtons();
    // "Learning Bound Cursor": down in the chart's tool group, the forwarded handlers emptied and the
    // figure buttons raised.
    void SpeedButton100Click();
    // "Enable/Disable Edit" and "Enable/Disable High/Low Auto Catching".
    void SpeedButtonPrimiteveEditClick();
    void SpeedButtonHighLowClick();
    // A member of the figure-command table, and the buttons that open the figure menus.
    void FigureCommandClick(const TFigureCommand& Command);
    void FigureMenuOpenerClick(const TFigureMenuOpener& Opener);
    // The pop-up item "Set LBC at " + the moment under the mouse when the menu opened.
    void SetLBCat1Click() { SetLbcAtMoment(Mouse.PopupMoment); }
    // The chart's geometry and the engine objects, for the mouse tools.
    TChartMouseContext MouseContext() const;
    // The figure buttons enabled while their command can run.
    void RefreshFigureCommands();
    QToolButton* SpeedButton100 = nullptr;             // "Learning Bound Cursor"
    QToolButton* SpeedButtonPrimiteveEdit = nullptr;   // "Enable/Disable Edit"
    QToolButton* SpeedButtonHighLow = nullptr;         // "Enable/Disable High/Low Auto Catching"
    QWidget* SpinButton1 = nullptr;                    // "Top Margin"
    QWidget* SpinButton2 = nullptr;                    // "Bottom Margin"
    QMenu* PopupMenuChart = nullptr;                   // the chart's pop-up menu
    QAction* SetLBCat1 = nullptr;                      // "Set LBC at " + moment
    std::map<std::string, QToolButton*> FigureButtons; // the figure-command and opener buttons
    std::map<std::string, QMenu*> FigureMenus;
    std::map<std::string, QAction*> FigureItems;
    platform::TrackingOverlay* CrossOverlay = nullptr; // the cross-hair
    platform::TrackingOverlay* BandOverlay = nullptr;  // the zoom band
    CrossCursorState CrossState;
    QObject* ChartEvents = nullptr; // the chart's mouse and the window's keys; gone before the window

    // --- portfolio runs (portfolio_commands.cpp) ---
    // "Run": the portfolio run over a definitions file the user picks.
    void BitBtnPorfolioNew();
    // "Create": the Portfolio Maker; "Options": the Portfolio Options window.
    void BitBtnMakePortfolioClick();
    void BitBtn2Click();
    // "Save" and "Open" of "Data List": the program's portfolio list to and from a ".pdl" file.
    void BitBtn10Click();
    void BitBtn11Click();
    // The "Data List" box: the file-name part of each portfolio-list entry's file.
    void RefreshPortfolioDataList();
    // The last Bars grid bars in view (from max(1, N - Bars) to N), or the bars around the LBC's grid
    // index (limited to 1..N); the moments interpolated on the grid; both chart boxes repainted.
    void ViewLastBars(int Bars) override;
    void ViewBarsAroundLBC(int Before, int After) override;
    // The main chart painted into a picture of Width + 1 by Height + 1 pixels and saved as a JPEG of
    // the run options' quality (its low byte); false when it could not be saved.
    bool SaveMainChartPicture(int Width, int Height, const std::string& FileName) override;
    QPushButton* BitBtnMakePortfolio = nullptr; // "Create"
    QPushButton* BitBtnRunPortfolio = nullptr;  // "Run"
    QPushButton* BitBtn2 = nullptr;             // "Options"
    QPushButton* BitBtn10 = nullptr;            // "Save"
    QPushButton* BitBtn11 = nullptr;            // "Open"

    // --- model windows (main_window_models.cpp; the pattern is OpenModelWindow) ---
    // The main window's objects handed to a model window.
    ModelWindowLinks ModelLinks() override;
    // Opens a window of a registered kind with the worksheet part Name (empty: none); nullptr when
    // the kind is not registered or its opening refuses.
    TPredictorForm* OpenModelWindowOfClass(const char* ClassName, const std::string& Name = {},
                                           int LastBars = -1);
    TPredictorForm* OpenPhenomenaWindow(const std::string& Name = {})
    {
        return OpenModelWindowOfClass(PhenomenaClass, Name);
    }
    TPredictorForm* OpenTurboCyclesWindow(const std::string& Name = {})
    {
        return OpenModelWindowOfClass(TurboCyclesClass, Name);
    }
    TPredictorForm* OpenPlanetaryLinesWindow(const std::string& Name = {})
    {
        return OpenModelWindowOfClass(PlanetaryLinesClass, Name);
    }
    TPredictorForm* OpenEasyCycleWindow(const std::string& Name = {})
    {
        return OpenModelWindowOfClass(EasyCycleClass, Name);
    }
    // Nothing below 50 bars of history.
    TPredictorForm* OpenSimilarityWindow(const std::string& Name = {})
    {
        return OpenModelWindowOfClass(SimilarityClass, Name);
    }
    TPredictorForm* OpenIntermarketWindow(const std::string& Name, int LastBars)
    {
        return OpenModelWindowOfClass(IntermarketClass, Name, LastBars);
    }
    TPredictorForm* OpenTurboAstroWindow(const std::string& Name = {})
    {
        return OpenModelWindowOfClass(TurboAstroClass, Name);
    }
    TPredictorForm* OpenMarketProfileWindow(const std::string& Name = {})
    {
        return OpenModelWindowOfClass(MarketProfileClass, Name);
    }
    // "Similar Periods Finder", "Zigzag Similarity", "Intermarket Analysis", "Spread Analysis" and the
    // planetary-lines optimizer (bound to no control); each disabled until its kind is registered.
    void BitBtn9Click() { OpenSimilarityWindow(); }
    void BitBtn20Click() { OpenModelWindowOfClass(ZigzagSimilarityClass); }
    void BitBtn21Click() { OpenIntermarketWindow({}, -1); }
    void SpreadAnalysis1Click() { OpenModelWindowOfClass(SpreadClass); }
    void PlanetaryLinesOptmizer1Click() { OpenModelWindowOfClass(PlanetaryLinesOptimizerClass); }
    QPushButton* BitBtn9 = nullptr;  // "Similar Periods Finder"
    QPushButton* BitBtn20 = nullptr; // "Zigzag Similarity"
    QPushButton* BitBtn21 = nullptr; // "Intermarket Analysis"

    int SessionListener = 0; // this window's listener of the session
    // The window follows the session: the LBC's status panels, the events page after a calculation,
    // the chart boxes after a change of the view or of the history.
    void SessionChanged(const TSessionNotice& Notice);
    // The events page after "Calculate": the view mode's controls, "The logical items are not
    // defined !" when there was nothing to calculate, the chart boxes.
    void EventsCalculated(TEventsOutcome Outcome);

    // --- the events model (main_window_events.cpp) ---
    // The Events Model Editor (made when its class is registered and there is none yet; nullptr
    // otherwise) and its formula ("L1" without an editor).
    TEventsModelEditorLink* ModelEditor();
    std::string EditorFormula() override;
    // The editor bound to the model and the main window's objects, with the main window's font.
    TEventsModelEditorLink* PrepareEventsModelEditor();
    // The events page's controls and the model's state read for one painting.
    TEventsPageView EventsView();
    // The events page view (PaintBoxM off the "Solutions" page, and the picture of it).
    void DrawEventsPage(platform::Canvas& Canvas, const TRect& Rect, bool Flag);
    // The model's selected curve on the main chart (the price panel or the events panel).
    void DrawEventsModelCurve(platform::Canvas& Canvas, const TRect& R);
    // Whether "Calculate" of the events page can run (its command-state rule).
    bool EventsCalculateEnabled() const;
    // "Calculate" (BitBtn7), "Edit" (BitBtn6, also "ZUR Models Editor"), "Read Model" (BitBtn999).
    void BitBtn7Click();
    void BitBtn6Click();
    void BitBtn999Click();
    // "Model from ZUR library" (and "... and Calculate"): the events page, then "Read Model".
    void ModelfromULElibrary1Click();
    void ModelfromULElibraryandCalculate1Click();
    void ShowAllULEitems1Click();
    void SpinEditMarkEventsChange();
    // "View ZUR": the ZUR mode steps No Draw -> Main Panel -> Separate -> No Draw (1349 broadcast).
    void ViewZur1Click();
    void PageControl1Changing();
    // "Delete ZUR Event": message 1426 through the window's own dispatch.
    void DeleteZUREvent1Click();
    void SpeedButton62Click() { DeleteZUREvent1Click(); }
    // "Efficiency Test" of the chosen event: its instantaneous form tested; FromSender shows the
    // messages of an empty model and of an event without that form.
    void SpeedButton29Click(bool FromSender);
    // The events model in a worksheet: whether it stands on the main chart (calculated, with an
    // editor); the model written with the editor's formula into File (false when it cannot be
    // written); File read into the editor bound to this window, then the events "Calculate".
    bool EventsModelOnMainChart() override;
    bool SaveEventsModelFile(const std::string& File) override;
    void OpenEventsModelFile(const std::string& File) override;
    // The 1343 refill: Edit1 the editor's formula, ComboBox2 and ComboBox4 (formula first) the
    // model's events, each keeping a still valid index.
    void RefillEventsBoxes();
    int ChosenModelEvent(std::string& Text) const override;
    std::string ModelFormulaText() const override;
    int ShownEventsItem() const override;
    QPushButton* BitBtn6 = nullptr; // "Edit"
    QLineEdit* Edit1 = nullptr;     // the model's formula (disabled)
    QComboBox* ComboBox2 = nullptr; // the model's events
    QPushButton* BitBtn7 = nullptr; // "Calculate"
    QComboBox* ComboBox4 = nullptr; // the curve shown
    QCheckBox* CheckBox2 = nullptr; // "Price Chart"
    QCheckBox* CheckBox3 = nullptr; // "All Items"
    QCheckBox* CheckBox4 = nullptr; // "Strategy, Neural Net"
    QCheckBox* CheckBoxMarkEvents = nullptr;
    QComboBox* ComboBox1 = nullptr;       // the calculation's range
    QPushButton* BitBtn999 = nullptr;     // "Read Model"
    QPushButton* SpeedButton29 = nullptr; // "Efficiency Test" of the chosen event
    QAction* ShowAllULEitems1 = nullptr;
    // --- panels, view commands and the side panel (main_window_view_commands.cpp) ---
    // "Expand viewed interval": the view widened by the zoom step around the zoom anchor.
    void SpeedButton7ActionExecute();
    // "Shift right" (ShiftViewRight is its body).
    void SpeedButton10Click();
    void ShiftViewRight();
    // The axis box: AxisMode := its item limited to 0..1, then 1349.
    void ComboBoxViewTimeChange();
    // "Inverse Diagram": the formula's curve 301 changes sign once the events are calculated.
    void SpeedButtonFlipClick();
    // "Main Screen as picture": to a file (BMP, JPEG, GIF), the clipboard or the printer.
    void SpeedButton33Click();
    // The chart (or the events page) painted into Rect of a canvas, as the picture shows it.
    void PaintChartPicture(platform::Canvas& Canvas, const TRect& Rect);
    // "Save Chart as Text" (the chart's pop-up menu).
    void SaveChartasText1Click();
    // "Minimize": the program minimised (MainWindowMinimized 1, 1424 with 0) or restored (0, 1424 with 1).
    void MinimizeMaximize1Click();
    // "rpo" and "zig": the indicator dialog of the relative price oscillator or the zigzag.
    void SpeedButton24Click() { QuickIndicator(2); }
    void SpeedButton27Click() { QuickIndicator(4); }
    void QuickIndicator(int Index);
    // Windows shown by the view commands, once their classes are registered: "Main Window View",
    // "Price Data Information", "Info", the charting panel window ("Fast View" is the events layer's
    // command "BitBtn14Click").
    void SpeedButton26Click() { ShowWindowOfClass("TSS_S13_QV", false); }
    void SpeedButton17Click() { ShowWindowOfClass("TSS_S18", true); }
    void BitBtn13Click() { ShowWindowOfClass("TSS_S3", false); }
    void SpeedButtonChartPanelClick();
    // "First Trade Date": chart 1 ("Natal") in the chart data dialog; once confirmed the events are to
    // be computed again and the current chart recomputed. Enabled once the dialog exists.
    void SpeedButton4Click();
    // "Data Feeding": the data-feed window next to the cursor.
    void SpeedButtonDataFeedingClick();
    // The window of the class: the one there is (New: a new one), with the main window's font, shown.
    platform::Form* ShowWindowOfClass(const char* ClassName, bool New);
    // "Viewed Time Zone": the time-zone menu at the cursor.
    void BitBtn19Click();
    // The stop button of the long sorts.
    void BitBtn18Click() { BitBtn18Tag = 100; }
    // "Help Online" and "Users Area": the maker's pages in the desktop's browser.
    void HelpOnline1Click();
    void SupportingLine1Click();
    // "Options" beside "Calculate": the objects in use; after OK 1352 and "Refresh".
    void BitBtn8Click();
    // The page selector of the side panel ("Solutions", "ZUR", "Portfolio").
    void ListView1Change();
    void SelectLeftPanelEntry(int Index);
    void SelectPanelIconOfActivePage();
    void SolutionsULEswith1Click();
    // Every model window closed, those held open included.
    void CloseAllSolutions1Click();
    // "Train all Neural Nets" over the trainable model windows (bound to no control).
    void rainallNeuralNetsXsteps1Click();
    // The neural-net windows' signals and draw buttons (each open "Neural Net" window; none yet).
    void NN_EnableNeuralNetBuySellSignals1Click();
    void NN_DisableNeuralNetBuySellSignals1Click();
    QToolButton* SpeedButton7 = nullptr;    // "Expand viewed interval"
    QToolButton* SpeedButton10 = nullptr;   // "Shift right"
    QPushButton* SpeedButtonFlip = nullptr; // "Inverse Diagram"
    QListWidget* ListView1 = nullptr;       // the side panel's page selector

    // --- the price history and the LBC (price_history_commands.cpp) ---
    // "Open Price History File": the strategies question when service panels are stacked, the
    // price-file manager, the grid sized to what it loaded; then, also when it was cancelled, the
    // default indicators, 1352, the model windows closed, the view on the whole grid, the LBC at 85 %
    // and the LBC's status panels shown for it.
    void OpenProject1Click();
    // "Download historical price data": the same road with the neural-net check, the data feed stopped,
    // the grid refined to the bars, and the LBC at the last bar when the program option says so.
    void SpeedButton1Click();
    // A portfolio run's security: the manager opens the reference line (an entry of the portfolio
    // list) without asking, with the run's bars ahead as horizon; the grid is sized once more with the
    // refinement. False when nothing was loaded (the previous history stays).
    bool LoadPortfolioPriceHistory(const std::string& Reference) override;
    // The price part of a worksheet was read: the grid to the worksheet's horizon and the rest.
    void AdoptWorksheetHistory() override;
    // True when no service panel is stacked, or the user lets the strategies close (1352 broadcast).
    bool ConfirmCloseStrategies() override;
    // The default indicators, the place and zone of chart 2, the price events, the bar-time list to
    // the grid's end, the caption.
    void ApplySecurityProfile() override;
    void ShowHistoryCaption() override;
    // "Save As Default Indicators".
    void BitBtn5Click();
    // "Current Exchange Time Zone" and "Other Time Zone" of the time-zone button.
    void CurrenExchaneTimeZoe1Click();
    void OtherTimeZone1Click();
    // "Fast Ephemeris".
    void CheckBox6Click();
    // "Set LBC at Last Price Bar (Final Forecast)": 1374/1001, then 1349/1001.
    void SpeedButton16Click();
    // "Shift LBC one bart ahead": 1349/1001, then 1374/1001.
    void SpeedButton15Click();
    // "Shift LBC + View Interval one bar ahead": the LBC and the viewed interval one bar on.
    void SpeedButton49Click();
    // The pop-up item "Set LBC at " + moment: the LBC at T, then 1374/1001.
    void SetLbcAtMoment(double T) override;
    // Status panel 1 := "LBC: " + the LBC's text when it is set (with ShowLbcStatus on message 1423).
    void ShowLbcMoment() override;
    // The verifying percentage changed elsewhere: the test border follows (message 1383,
    // WM_UPDATE_TEST_BORDER).
    void VerifyingPercentChanged();
    // Around a data-feed refresh: before the bars come, and after them with the data-feed window's
    // boxes "Set LBC on last bar" and "Auto scale" and its margins in bars.
    struct FeedRefreshBoxes
    {
        bool SetLbcOnLastBar = false;
        bool AutoScale = false;
        int LeftMargin = 100;
        int RightMargin = 100;
    };
    void BeforeDataFeedRefresh();
    void AfterDataFeedRefresh(const FeedRefreshBoxes& Boxes);
    QToolButton* SpeedButton15 = nullptr;          // "Shift LBC one bart ahead"
    QToolButton* SpeedButton16 = nullptr;          // "Set LBC at Last Price Bar (Final Forecast)"
    QToolButton* SpeedButton49 = nullptr;          // "Shift LBC + View Interval one bar ahead"
    QToolButton* SpeedButtonLBCManually = nullptr; // "Set LBC manually"
    QToolButton* BitBtn5 = nullptr;                // "Save As Default Indicators"
    QToolButton* BitBtn19 = nullptr;               // "Viewed Time Zone": the two time-zone items

    // MainWindowProgress: Gauge1 and BitBtn18 are the program's progress gauge and break button.
    void ShowGauge(bool visible) override;
    void SetGaugePercent(int percent) override;
    void ShowStopButton(bool visible) override;
    int StopButtonTag() const override { return BitBtn18Tag; }
    void SetStopButtonTag(int tag) override { BitBtn18Tag = tag; }

    // --- controls ---
    QMenuBar* MainMenu1 = nullptr;
    QWidget* Panel3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton45 = nullptr; // "Open QV Worksheet"
    QToolButton* SpeedButton46 = nullptr; // "Save QV Worksheet"
    QWidget* Panel5 = nullptr;
    QWidget* Panel6 = nullptr;
    QWidget* Panel11 = nullptr;
    TFlickerFreePaintBox* PaintBoxM = nullptr;
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr;
    QWidget* PaintBox1 = nullptr;
    QWidget* Panel2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Solutions"
    QWidget* TabSheet2 = nullptr; // "DidadArizaz"
    QWidget* TabSheet3 = nullptr; // "Portfolio"
    QWidget* PanelM25 = nullptr;
    QLabel* Panel10 = nullptr; // the free memory
    QScrollArea* ScrollBoxM1 = nullptr;
    QWidget* ServePanelBox = nullptr; // inside ScrollBoxM1: the model windows' service panels
    TStatusBar* StatusBar1 = nullptr;
    TGauge* Gauge1 = nullptr;
    QPushButton* BitBtn18 = nullptr;
    QComboBox* ComboBoxViewTime = nullptr; // "Time", "Bar"
    QToolButton* SpeedButton5 = nullptr;   // "Pointer"
    QToolButton* SpeedButton6 = nullptr;   // "Magnify Cursor"
    QToolButton* SpeedButton22 = nullptr;  // the secondary chart (shown at the first showing)
    QCheckBox* CheckBox6 = nullptr;        // "Fast Ephemeris"
    QCheckBox* CheckBox1 = nullptr;        // "Colored"
    QCheckBox* CheckBox5 = nullptr;        // "as Diagram"
    QSpinBox* SpinEditMarkEvents = nullptr;
    QLabel* StaticTextPricePointer = nullptr;
    QLabel* StaticTextDataPointer = nullptr;
    QAction* MainPanael1 = nullptr;
    QAction* AdditionalPanel1 = nullptr;
    QAction* SolutionPanel1 = nullptr;
    QAction* ChartingPanel1 = nullptr;
    QAction* PriceChartOnly1 = nullptr;
    QAction* PricePointer1 = nullptr;
    QAction* DataPointer1 = nullptr;
    QAction* MouseMovementCrossHair1 = nullptr;
    QAction* Pause1 = nullptr;
    std::unique_ptr<platform::Timer> Timer1; // 300 ms: command states, data-feed text
    std::unique_ptr<platform::Timer> Timer2; // 1 s: the sibling program's window
    std::unique_ptr<platform::Timer> Timer3; // 5 s: the free memory
    std::unique_ptr<platform::Timer> Timer4; // 30 s: nothing
    std::unique_ptr<platform::Timer> Timer5; // 150 ms, then Mouse_Speed_Screen1: view-button repeat
    std::unique_ptr<platform::Timer> Timer6; // 6 s: nothing
    std::unique_ptr<platform::Timer> Timer7; // 500 ms, never enabled

    // --- state ---
    std::int32_t Tag = 0;
    bool ClosingFlag = false;  // set once closing has begun; never cleared
    int MainPanelHeight = 0;   // Panel3's height at the first showing
    int MouseMarkerX = -10000; // -10000: not shown
    int CrossMarkerX = -10000;
    int SelectedIndex = -1;
    int CursorMode = 0; // 0 pointer, 1 magnify
    int BitBtn18Tag = 0;
    // The chart's mouse tools (main_window_mouse.cpp); the three handlers a model window installs
    // are the tools' forwarded handlers.
    std::unique_ptr<TChartMouseHost> MouseHost = MakeMouseHost();
    TChartMouse Mouse{*MouseHost};
    ChartMouseHandler& ChartMouseDown = Mouse.ForwardedMouseDown;
    ChartMouseHandler& ChartMouseMove = Mouse.ForwardedMouseMove;
    ChartMouseHandler& ChartMouseUp = Mouse.ForwardedMouseUp;
    std::string ChartStatusText;     // the main chart's status text (status panel 0)
    std::intptr_t SiblingWindow = 0; // the sibling program's window: none here
    QPointer<TTQV_About> Splash;
    QPointer<TWWQV_Closing> ClosingWindow;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void BuildViewControls();
    void BuildModelButtons();
    void BuildEventsPage();
    void BuildChartMouseControls();
    std::unique_ptr<TChartMouseHost> MakeMouseHost();
    static QToolButton* ToolButton(QWidget* parent, const char* name, const char* caption, const char* hint);
    void StartTimers();
    QAction* AddItem(QMenu* menu, const MainCommandRow& Row);
    // An item of a menu that is not in the command map (the figure menus of the figure-command table).
    QAction* AddItem(QMenu* menu, const char* objectName, const char* caption, const char* handler,
                     const char* shortcut = nullptr, bool checkable = false, bool checked = false);
    // The button of a row (a tool button on the tool bars and the charting panel, a push button on the
    // side panel's pages), bound to its command.
    QAbstractButton* CommandButton(const MainCommandRow& Row, QWidget* Parent);
    // Every row's control that is not made yet, each surface's controls in the map's order.
    void BuildCommandControls();
    void BuildPopupMenus();
    void AddViewCommands();
    std::map<std::string, QMenu*> popups_;
    void PanelLayoutFromFile();
    void PanelLayoutToFile();
    // The "Portfolio" page's groups around the data list.
    void BuildPortfolioControls(QVBoxLayout* Page);
    // The commands of the price history and the LBC.
    void AddHistoryCommands();
    // The price-file manager on the history (FileName empty: the user chooses); true when it loaded.
    bool RunPriceFileManager(const std::string& FileName);
    // The grid over First..Last for the history's bar step (refined while it has fewer points than
    // Bars), allocated with the window disabled.
    void AdoptGrid(double First, double Last, int Bars);
    // After the manager, loaded or not: the default indicators, 1352, the charts repainted, the model
    // windows closed, the view on the whole grid, the LBC at 85 %.
    void FinishHistoryChange();
    std::map<std::string, std::function<void()>> ownCommands_;
    std::map<std::string, std::function<bool()>> ownEnabled_; // own commands enabled only while it holds
    std::vector<std::pair<QAbstractButton*, std::string>> buttons_; // buttons disabled with their command
    std::vector<std::pair<QAction*, std::string>> items_;           // menu item, handler name
    bool shown_ = false;
};

} // namespace qv
