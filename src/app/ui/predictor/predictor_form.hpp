#pragma once
// The base of every model window that projects a line onto the main chart (TPredictorForm), the
// marker class of those that may take over the main chart's mouse (TPredictorFormActiveMouse), the
// colour of a new model window, the restacking of the service panels and the opening of a model
// window.
//
// The main chart's painters walk the program's windows, pick the TPredictorForm ones, ask each
// whether its curve is shown (IsShownOnChart) and whether it goes into a separate panel
// (IsInSeparatePanel), and let it draw (DrawOnChart). Model windows and the main window talk through
// message WM_MODEL_WINDOWS (1374), broadcast to every window.
//
// A model window opened over an analysis session (PredictorOpening::Session) is that session's
// listener: the session's messenger tells it each change at its turn among the windows, as the
// window message it would have sent (1374/1001, 1349, 1352, 5120), and sends it none of them; what
// it hears reaches the same handlers (OnModelMessage) at the same moment.
//
// Life of a model window: Tag 1 while it is open (OpenPredictorWindow sets it), 1000 from the moment
// it begins to close. Closing by the user or by the close-all request (WParam
// MODEL_WINDOWS_CLOSE_ALL, ignored while KeepOpen is not 0) sets Closing and Tag 1000, frees the
// service panel, asks the main window to restack the panels and repaint (and to reset its mouse tool
// when this window had taken it over), and has the window deleted. The close-all request is answered
// here before a window's own message handling (OnModelMessage), so no model window can miss it.
#include "app/mainchart/chart_models.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "core/geometry/rect.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "platform/canvas/canvas.hpp"

#include <QFont>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class TAnalysisSession;
class TSessionListening;
class TSpecIniFile;

class TPredictorForm : public TOrvuFontForm, public TChartModel
{
public:
    explicit TPredictorForm(platform::Form* owner = nullptr);
    ~TPredictorForm() override;

    std::uint8_t Closing = 0;       // 1 once the window closes: it sends no more requests
    platform::TColor LineColor = 0; // the model line's colour (OpenPredictorWindow sets it)
    std::int32_t Tag = 0;           // 1 while open, 1000 while closing

    // --- the model's operations, in this order ---
    // Draws the model's curve into R (the price area of the main chart, or the model's own separate
    // panel); ScaleR is a band of the same height over the price-scale column (R itself on the main
    // chart). BarAxis: the horizontal axis is proportional to bar number, else to time. Flag is true
    // and N is 1 from the painters.
    void DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool Flag, bool BarAxis,
                     int N) override = 0;
    // The "<" box of the service panel.
    bool IsShownOnChart() const override = 0;
    virtual TServePanel* GetServePanel() = 0;
    // The "Separate Panel" button of the service panel is down.
    bool IsInSeparatePanel() const override = 0;
    virtual platform::TColor GetLineColor() { return LineColor; }
    // The weight of the separate panel in percent of the model-panel weight.
    int GetSeparatePanelPercent() const override { return 100; }

    // The small rounded shape at the window's top-left corner in the line colour, for the windows that
    // carry one (they make it); ApplyLineColor and showing the window paint it.
    TServeShape* InfoShape = nullptr;

    // The opening colour: LineColor, the panel's colour field, swatch and header, and InfoShape.
    void ApplyLineColor(platform::TColor Color);
    // The settings file's and worksheet part's line colour: "NNColor" of Section written, or read (the
    // present colour when the key is missing) and applied as ApplyLineColor does.
    void WriteLineColorKey(TSpecIniFile& Ini, const std::string& Section) const;
    void ReadLineColorKey(const TSpecIniFile& Ini, const std::string& Section);
    // Message 1374 WParam 101: with KeepOpen 0 the window closes (Tag 1000 first); true when it did.
    bool WMModelCommand(platform::WParam wParam);
    // The window hears Session's changes as its listener from now on (a session listened to before
    // is let go); the session it listens to (nullptr: none, or gone).
    void ListenTo(TAnalysisSession& Session);
    TAnalysisSession* ListenedSession() const;

protected:
    // The service panel's buttons do what every model window's do: the show button shows the window
    // (restored when minimised; a mouse-taking window also releases the chart's tool buttons and takes
    // over the chart's mouse), the separate button and the "<" box ask for a repaint; the window's
    // caption goes into the header; the separate button starts down when SeparateDown.
    void AttachServePanel(TServePanel* Panel, bool SeparateDown);
    // The usual service panel of a model window: a TEEServePanel in Column (the program's service-panel
    // column when none), attached as above and in the line colour; the caller shows it.
    TEEServePanel* NewServePanel(QWidget* Column, bool SeparateDown);
    // A model window's own message handling, after the close-all request was answered.
    virtual void OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam);
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) final;
    void closeEvent(QCloseEvent* event) override;
    // Shown, the window's InfoShape takes the line colour as it stands.
    void showEvent(QShowEvent* event) override;

private:
    // The close handler's common part (also of the close-all request): panel freed, requests sent.
    void Release();
    // The panel AttachServePanel hooked up: freed with the window when the window is deleted
    // without closing (at exit), so no panel of a gone window stays in the column.
    QPointer<TServePanel> attachedPanel_;
    std::unique_ptr<TSessionListening> listening_;
};

// Model windows that may take over the main chart's mouse (the planetary-picture and the neural-net
// windows).
class TPredictorFormActiveMouse : public TPredictorForm
{
public:
    using TPredictorForm::TPredictorForm;
};

// The window that has taken over the main chart's mouse (a TPredictorFormActiveMouse), or none. It is
// held as the base class, because the base's destructor compares it with the window going away, whose
// derived part is gone by then.
inline QPointer<TPredictorForm> ActiveMouseModel;

// The column beside the main chart where the service panels stand; the main window sets it. Model
// windows make their panels in it (nullptr: the panels have no parent).
inline QPointer<QWidget> ServePanelColumn;

// The program's open model windows, in the application's order (those being closed included).
std::vector<TPredictorForm*> PredictorForms();
// The captions of the open model windows that are not closing, in the application's order.
std::vector<std::string> OpenModelWindowCaptions();
// Before a change that closes every model window: when one is open, Question (Yes/No) followed by
// what it costs, "All model windows will close and their unsaved results (trained nets included) will
// be lost:" and the open windows' captions; true for Yes, and at once when no model window is open.
inline constexpr const char* ModelWindowsCloseWarning =
    "All model windows will close and their unsaved results (trained nets included) will be lost:";
bool ConfirmCloseModelWindows(const std::string& Question);
// That question's text.
std::string CloseModelWindowsQuestion(const std::string& Question);

// Gives the main chart the open model windows that are not closing (ChartModels).
void InstallChartModelSource();

// The colours of new model windows, in the order they are handed out: red, blue, green, magenta,
// navy, olive, teal.
inline constexpr platform::TColor PredictorColors[] = {0x0000FF, 0xFF0000, 0x00A300, 0xFF00FF,
                                                       0x800000, 0x008080, 0x808000};
// The colour used least often among InUse (colours outside the table do not count; equal counts keep
// the table's order).
platform::TColor LeastUsedColorOf(const std::vector<platform::TColor>& InUse);
// The same over the line colours (GetLineColor) of the open model windows.
platform::TColor LeastUsedPredictorColor();

// Every open model window loses its KeepOpen mark (before a close-all that must close them all).
void ReleaseKeepOpen();

// The service panels of the open model windows whose Tag is not 1000, one under the other at left 1
// from top 1; gives the top that a next panel would get.
int RestackServePanels();

// R when the chart's time grid is shown (DrawTimeGrid), else nothing.
std::optional<TRect> GridRectIfShown(const TRect& R);

// What differs between the openings of model windows: whether a colour is chosen and where it goes
// (ApplyColor; ApplyLineColor when empty), and what the window does just before and just after it is
// shown (its own flags, reading a worksheet part).
struct PredictorOpening
{
    // The session the window is opened over: it listens to it (ListenTo) from its linking on.
    TAnalysisSession* Session = nullptr;
    bool ChooseColor = true;
    std::function<void(TPredictorForm&, platform::TColor)> ApplyColor;
    std::function<void(TPredictorForm&)> BeforeShow;
    std::function<void(TPredictorForm&)> AfterShow;
};

// Opens a model window the way the program always does: the least-used colour is chosen first; the
// window is made (Create), given Tag 1, Font and its links to the program's data (Link, may be empty),
// it listens to the opening's session, and the colour (ApplyLineColor); it is shown; then 1374 is broadcast
// with WParam 1 (restack) and WParam 2 (repaint). Returns the window (nullptr when Create gave none).
TPredictorForm* OpenPredictorWindow(const std::function<TPredictorForm*()>& Create, const QFont& Font,
                                    const std::function<void(TPredictorForm&)>& Link = {},
                                    const PredictorOpening& Opening = {});

} // namespace qv
