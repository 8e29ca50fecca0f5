#pragma once
// TWWQV_NN "Neural Net": the predictor window that hosts one neural-net panel (TTQV_NN_Window) and
// draws its projection lines beyond the LBC onto the main chart (or its separate panel), with its
// service panel on the main window. It is also the window a network job (message 1402) trains.
#include "app/nntarget/nn_target.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/settings/trader_settings.hpp"

#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;

namespace qv {

class TBack_Testing_Info;
class TFindDynamic;
class TNNServePanel;
class TPredictorProfile;
class TQV_NN_InfoWindow;
class TTQV_NN_Window;
struct TViewedInterval;

inline constexpr const char* NeuralNetClass = "TWWQV_NN";
inline constexpr const char* NeuralNetCaption = "Neural Net";
inline constexpr const char* StopTrainingFirstText =
    "You should stop Neural Net training!\r\nPress \"Stop\" button.";
inline constexpr const char* WaitTrainingText = "Wait: Neural Net is Training...";
// The blend of "Highlight" beyond three bars (0.24 up to three).
inline double NNHighlightBlendWeight = 0.32;

// Silver and Colour mixed, the line's colour weighing Weight: each channel silver (1 - Weight) +
// colour x Weight, rounded.
platform::TColor HighlightBlend(platform::TColor Colour, double Weight);

class TWWQV_NN;

class TWWQV_NN : public TPredictorFormActiveMouse, public TNeuralNetTargetWindow
{
public:
    explicit TWWQV_NN(platform::Form* owner = nullptr);
    ~TWWQV_NN() override;

    TTQV_NN_Window* QV_NN_Window1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "H" ("Header")
    QPointer<TNNServePanel> ServePanel;
    TViewedInterval* View = nullptr;
    MainViewLink MainView;
    int LastLBCBar = -1;

    // The links of the main window, the service panel and the panel's Init.
    void Connect(TFindDynamic* Series, TPredictorProfile* Profile, TViewedInterval* View_,
                 TMainWindowView* Main, QWidget* ServiceColumn);
    void RepaintMainChart();
    // "H": a new caption for the window, its service panel and the panel (at most 50 characters).
    void BitBtn1Click();

    // --- the model window's operations ---
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override;
    bool IsShownOnChart() const override;
    TServePanel* GetServePanel() override;
    bool IsInSeparatePanel() const override;
    platform::TColor GetLineColor() override;

    // Message 1412 (the naive forecast test over the scenario it carries) and the "Back Testing" menu's
    // two items; set by the back-testing windows' installation (empty: nothing happens).
    static inline std::function<void(TWWQV_NN&, TBack_Testing_Info&)> NaiveTestHook;
    static inline std::function<void(TWWQV_NN&)> ExecuteBackTestingHook;
    static inline std::function<void(TWWQV_NN&)> CreateEditBackTestingHook;
    static inline std::function<void(TWWQV_NN&)> BestTrainingIntervalHook;
    // "Back Testing": 'Execute BackTesting Scenario', 'Create/Edit BackTesting Scenario' and
    // 'Fiding the best Training Interval (fixed LBC)' (each disabled while its hook is empty).
    QToolButton* BackTestingMenu = nullptr;

    // --- a network job ---
    void ClearInputs() override;
    void SetTitle(const std::string& Caption) override;
    void SetShowNN(bool On) override;
    void SetShowBB(bool On) override;
    bool ShowNN() const override;
    void SetRegimeKind(std::uint8_t Kind) override;
    void SetRegimeFactor(double Factor) override;
    void SetRegimeBars(int Bars) override;
    void SetHiddenNeurons(int Count) override;
    void SetTargetOutput(const TNNOutputDefinition& Target) override;
    void RunTraining(int Steps) override;
    bool Trained() const override;
    // 'Astro Box': the inputs weighted by the linear model to the events clipboard, opened by the main
    // window as a model (1404, 100). Nothing without a trained linear part.
    void AstroBox() override;
    void MainWindow() override;
    void HideResultsPanel() override { HideInfoPanel1Click(); }

    // Message 1424: 0 (the background mode begins) an ordinary window, minimised; 1 (it ends) on
    // top in its normal state.
    void ApplyWindowMode(int Mode);
    // What the main chart writes for an output without a result: "Wait: Neural Net is Training..."
    // while a training runs; else it asks for "Training" (fewer than 500 steps) or "Main Window".
    std::string NoResultNotice() const;

    // --- the results panel ---
    // The panel's results-panel button: the program's results panel (QV_NN_InfoWindow1, over the
    // main chart's area) takes this window's caption, colour, toggle, range commands and "View All
    // Test Points"; while the button is down it shows, with the plots painted and handled here.
    void AttachResultsPanel();
    bool OwnsResultsPanel() const;
    // The plots' mouse (Lower: the lower plot; Kind 0 down, 1 move, 2 up).
    void PlotMouse(bool Lower, int Kind, bool Right, int X, int Y);
    // The plots' menu: "Set LBC" at the pressed x, and "Disable Neural Net Results Panel".
    void MenuSetLBCClick();
    void HideInfoPanel1Click();
    QMenu* PopupMenu_NN_Panel = nullptr;
    QAction* MenuSetLBC = nullptr;
    QAction* HideInfoPanel1 = nullptr;
    bool MenuLower = false;
    int MenuX = 0;
    int DragStartX = -10000, DragStartY = 0;
    bool MouseIsDown = false;

protected:
    void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Training that the user must stop before the window closes (not once a new history aborts it).
    bool TrainingHoldsWindow() const;
    bool closingForHistory_ = false;
};

// The program's results panel (nullptr before a window first attached it).
TQV_NN_InfoWindow* NeuralNetResultsPanel();

// The open "Neural Net" windows that are not closing, in creation order.
std::vector<TWWQV_NN*> NeuralNetWindows();

// The window's form class, its model kind ("TWWQV_NN"), the main commands "SpeedButton13Click" and
// "SpeedButtonLBCManuallyClick", and the opener of network jobs.
void InstallNeuralNetWindow();

} // namespace qv
