/*
 * Hosts a neural-net panel in a window of its own and ties it to the main chart, the program's
 * messages, scripts and the worksheet. The constructor builds only controls and hooks; Connect
 * then supplies series, profile, view and chart, and from there DrawOnChart paints the model's
 * lines while OnModelMessage reacts to the program. All these windows share one results panel,
 * owned by the window whose SpeedButton9 is its current toggle. A running training keeps the
 * window open until it is aborted. The installation at the end registers the window kind and the
 * hooks through which the rest of the program opens, trains and stores it.
 */
#include "models/neural/ui/window/nn_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/view/viewed_interval.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/zone_band.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/drawing/neural_drawing.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/outputs/outputs_file.hpp"
#include "models/neural/panel/nn_panel_library.hpp"
#include "models/neural/ui/lbcdialog/lbc_dialog.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/resultspanel/results_panel.hpp"
#include "models/neural/ui/training/regime_frame.hpp"
#include "models/neural/ui/window/nn_library_menus.hpp"
#include "models/neural/ui/window/nn_script_commands.hpp"
#include "models/neural/ui/window/nn_window_commands.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// In pixels across: DrawOnChart leaves out a line segment whose ends lie further apart than this.
constexpr int LongestSegment = 550;

// The one results panel of the program. Its parent widget deletes it, and the QPointer then turns
// null, which makes ResultsPanelOver build a new one.
QPointer<TQV_NN_InfoWindow>& ResultsPanelPointer()
{
    static QPointer<TQV_NN_InfoWindow> panel;
    return panel;
}

// The results panel over Host's area, made on first use (or again when its host went).
TQV_NN_InfoWindow* ResultsPanelOver(QWidget* Host)
{
    QPointer<TQV_NN_InfoWindow>& panel = ResultsPanelPointer();
    if (!panel) {
        panel = new TQV_NN_InfoWindow(Host);
        panel->hide();
    } else if (Host != nullptr && panel->parentWidget() != Host) {
        // Made while no chart was shown (or over another one): it moves over this window's chart,
        // without the least size its layout gave it as a window of its own.
        const bool shown = panel->isVisible();
        // setParent hides a widget, hence the visibility read before and restored after. With a
        // null Host this branch is not entered and the panel stays where it is.
        panel->setParent(Host);
        panel->setMinimumSize(0, 0);
        panel->setVisible(shown);
    }
    return panel;
}

// The axis indices the view shows: the last entry not after its first moment (0 without) to the first
// entry not before its last moment (the last entry without).
std::pair<int, int> VisibleIndices(const TOrvuDoubleList& Axis, double TMin, double TMax)
{
    // Both searches need an ascending axis. With entries 10, 20, 30, 40 and a view from 15 to 32
    // the result is 0 and 3: one entry beyond each edge, so the lines run to the border. An empty
    // axis also gives 0 and 0, so callers have to rule it out themselves.
    const std::vector<double>& a = Axis.Items();
    const int n = Axis.Count();
    int first = static_cast<int>(std::upper_bound(a.begin(), a.end(), TMin) - a.begin()) - 1;
    int last = static_cast<int>(std::lower_bound(a.begin(), a.end(), TMax) - a.begin());
    return {std::clamp(first, 0, std::max(n - 1, 0)), std::clamp(last, 0, std::max(n - 1, 0))};
}

} // namespace

platform::TColor HighlightBlend(platform::TColor Colour, double Weight)
{
    auto mix = [&](int silver, int c) {
        return static_cast<int>(std::nearbyint(silver * (1 - Weight) + c * Weight));
    };
    return platform::RGBColor(mix(0xC0, platform::RedOf(Colour)), mix(0xC0, platform::GreenOf(Colour)),
                              mix(0xC0, platform::BlueOf(Colour)));
}

// Only looks the panel up and never makes one: null before the first AttachResultsPanel and after
// the panel's host was destroyed, so callers have to test it.
TQV_NN_InfoWindow* NeuralNetResultsPanel()
{
    return ResultsPanelPointer();
}

// Windows that are closing or carry Tag 1000 are left out. They therefore do not count for the
// number in a new window's caption, are not written to the worksheet and do not supply the results
// panel's picture.
std::vector<TWWQV_NN*> NeuralNetWindows()
{
    std::vector<TWWQV_NN*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TWWQV_NN*>(f); w && !w->Closing && w->Tag != 1000) found.push_back(w);
    return found;
}

// Sets up controls and callbacks without any data; the model gets its series and profile in
// Connect. The panel has to exist before its hooks are set and before AttachLibraryMenus, which
// puts menus on its buttons.
TWWQV_NN::TWWQV_NN(platform::Form* owner) : TPredictorFormActiveMouse(owner)
{
    setWindowTitle(QString::fromLatin1(NeuralNetCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    resize(242 * 2, 424 * 2);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    BitBtn1 = new QPushButton(QStringLiteral("H"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Header"));
    BitBtn1->setFixedWidth(24);
    BackTestingMenu = new QToolButton(this);
    BackTestingMenu->setObjectName(QStringLiteral("BackTesting"));
    BackTestingMenu->setText(QStringLiteral("Back Testing"));
    BackTestingMenu->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BackTestingMenu);
    // Hook is a function that returns a reference to the global hook, not a copy of the hook. A
    // hook installed after this window was made is thus still found at the click, and an empty one
    // is not called.
    const auto item = [this, menu](const char* Caption, const char* Name,
                                   std::function<void(TWWQV_NN&)>& (*Hook)()) {
        QAction* a = menu->addAction(QString::fromLatin1(Caption));
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, [this, Hook] {
            if (Hook()) Hook()(*this);
        });
    };
    item("Execute BackTesting Scenario", "ExecuteBackTestingScenario1",
         []() -> std::function<void(TWWQV_NN&)>& { return ExecuteBackTestingHook; });
    item("Create/Edit BackTesting Scenario", "CreateEditBackTestingScenario1",
         []() -> std::function<void(TWWQV_NN&)>& { return CreateEditBackTestingHook; });
    item("Fiding the best Training Interval (fixed LBC)", "FidingthebestTrainingIntervalfixedLBC1",
         []() -> std::function<void(TWWQV_NN&)>& { return BestTrainingIntervalHook; });
    connect(menu, &QMenu::aboutToShow, this, [menu] {
        const QList<QAction*> actions = menu->actions();
        // The indices follow the order of the item calls above, so a new entry has to be added in
        // both places. The state is worked out at each opening because hooks can be installed
        // later.
        actions[0]->setEnabled(static_cast<bool>(ExecuteBackTestingHook));
        actions[1]->setEnabled(static_cast<bool>(CreateEditBackTestingHook));
        actions[2]->setEnabled(static_cast<bool>(BestTrainingIntervalHook));
    });
    BackTestingMenu->setMenu(menu);
    auto* header = new QHBoxLayout;
    header->addStretch(1);
    header->addWidget(BackTestingMenu);
    header->addWidget(BitBtn1);
    top->addLayout(header);
    QV_NN_Window1 = new TTQV_NN_Window(this);
    top->addWidget(QV_NN_Window1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QV_NN_Window1->RepaintMainChartHook = [this] { RepaintMainChart(); };
    QV_NN_Window1->HostHasBorderIcons = [] { return true; };
    // While a long action holds the window it does not close: during training the user is told to
    // stop it first; a new price history closes the window once the action has ended.
    QV_NN_Window1->BusyCloseRefused = [this] {
        // Other long actions refuse the close without a message, and so does a training that has
        // already been told to abort.
        if (TrainingHoldsWindow()) platform::MessageBox(StopTrainingFirstText, "");
    };
    QV_NN_Window1->BusyEnded = [this] {
        // Repeats the close that WM_DATA_RELEASED asked for and that was refused while the action
        // ran.
        if (closingForHistory_) close();
    };
    QV_NN_Window1->ResultsPanelHook = [this] { AttachResultsPanel(); };
    AttachLibraryMenus(*this);
    PopupMenu_NN_Panel = new QMenu(this);
    MenuSetLBC = PopupMenu_NN_Panel->addAction(QStringLiteral("Set LBC"));
    HideInfoPanel1 = PopupMenu_NN_Panel->addAction(QStringLiteral("Disable Neural Net Results Panel"));
    connect(MenuSetLBC, &QAction::triggered, this, [this] { MenuSetLBCClick(); });
    connect(HideInfoPanel1, &QAction::triggered, this, [this] { HideInfoPanel1Click(); });
}

// The results panel can outlive this window, as its parent is the chart's. Its callbacks hold
// pointers to this window and its panel, so they are emptied here, but only if this window still
// owns them; another owner's callbacks stay untouched.
TWWQV_NN::~TWWQV_NN()
{
    if (OwnsResultsPanel()) {
        TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
        panel->hide();
        // With a null toggle OwnsResultsPanel is false for every window until one attaches itself
        // again.
        panel->AttachWindowToggle(nullptr, {});
        panel->ViewSlots = {};
        panel->PaintUpper = panel->PaintLower = {};
        panel->OnPlotMouse = {};
    }
    QV_NN_Window1->Done();
}

// Ownership is read from the toggle pointer and kept nowhere else, so AttachWindowToggle is the
// single step that moves the panel from one window to another.
bool TWWQV_NN::OwnsResultsPanel() const
{
    const TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
    return panel != nullptr && panel->WindowToggle == QV_NN_Window1->SpeedButton9;
}

// Takes the shared panel over for this window: caption, colour, toggle and view commands are
// replaced in any case, the paint and mouse callbacks only while SpeedButton9 is down. Visibility
// follows that button, so the same method shows and hides the panel.
void TWWQV_NN::AttachResultsPanel()
{
    TTQV_NN_Window* nn = QV_NN_Window1;
    QWidget* chart = MainView ? MainView->ChartBox() : nullptr;
    TQV_NN_InfoWindow* panel = ResultsPanelOver(chart ? chart->parentWidget() : nullptr);
    const bool down = nn->SpeedButton9->isChecked();
    // Without a chart the host is null, and a newly made panel is then a window of its own.
    panel->SetCaption(platform::A(windowTitle()));
    panel->SetColour(nn->Model.WindowColour != -1 ? static_cast<platform::TColor>(nn->Model.WindowColour)
                                                  : LineColor);
    panel->AttachWindowToggle(nn->SpeedButton9, [nn] { nn->SpeedButton9Click(); });
    panel->ViewSlots = {[nn] { nn->RangeCommand(0); }, [nn] { nn->RangeCommand(1); },
                        [nn] { nn->RangeCommand(2); }, [nn] { nn->RangeCommand(3); }};
    // The button is shared too. The connection of the previous owner is cut first, otherwise one
    // click would also run the command of that window.
    QObject::disconnect(panel->SpeedButton2, &QPushButton::clicked, nullptr, nullptr);
    connect(panel->SpeedButton2, &QPushButton::clicked, this, [nn] { nn->ViewAllTestPointsClick(); });
    if (down) {
        panel->PaintUpper = [nn](platform::Canvas& c, const TRect& r) { nn->M1Paint(c, r); };
        panel->PaintLower = [nn](platform::Canvas& c, const TRect& r) { nn->M2Paint(c, r); };
        panel->OnPlotMouse = [this](bool lower, int kind, bool right, int x, int y) {
            PlotMouse(lower, kind, right, x, y);
        };
        // The hook stays with the nn panel, which can live longer than the results panel; the
        // QPointer covers the case that the latter went with its host.
        nn->RepaintPlotsHook = [nn, p = QPointer<TQV_NN_InfoWindow>(panel)] {
            if (!p) return;
            const TCorrelationTable& table = nn->Model.CorrelationTable;
            p->ShowCorrelations(table.Rows, table.Caption, table.GroupWidth, table.ColumnWidth);
            p->ResetCursorLines();
            p->PaintBox1->update();
            p->PaintBox2->update();
        };
        panel->ResetCursorLines();
    }
    // Widget geometry is relative to the parent, so the chart's area can be followed only when
    // both have the same parent.
    if (chart && chart->parentWidget() == panel->parentWidget()) panel->FollowArea(chart);
    panel->FitArea();
    panel->setVisible(down);
    if (down) panel->raise();
    panel->PaintBox1->update();
    panel->PaintBox2->update();
}

// Kind 0 is a press, 1 a move, anything else a release. A left press stores its start point and
// sets MouseIsDown, moves draw the drag from there, and the release hands start and end to
// PlotMouseUp. DragStartX holds -10000 while there is no drag.
void TWWQV_NN::PlotMouse(bool Lower, int Kind, bool Right, int X, int Y)
{
    TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
    TTQV_NN_Window* nn = QV_NN_Window1;
    // The panel may have passed to another window in the meantime; its mouse events are then not
    // this window's business.
    if (panel == nullptr || !OwnsResultsPanel()) return;
    QWidget* box = Lower ? static_cast<QWidget*>(panel->PaintBox2) : panel->PaintBox1;
    TMainWindowSteps* main = ProgramMainWindow();
    if (Kind == 0) {
        // A refused press leaves DragStartX at -10000, and the later release recognises it by
        // that.
        if (MouseIsDown || !nn->Model.EventsCalculated || nn->Model.TrainingRunning) return;
        if (Right) {
            // A right press starts no drag. popup returns at once and the choice comes later, so
            // plot and position are kept for MenuSetLBCClick.
            HideInfoPanel1->setEnabled(nn->SpeedButton9->isEnabled());
            MenuLower = Lower;
            MenuX = X;
            PopupMenu_NN_Panel->popup(box->mapToGlobal(QPoint(X, Y)));
            return;
        }
        DragStartX = X;
        DragStartY = Y;
        MouseIsDown = true;
        return;
    }
    if (Kind == 1) {
        panel->MoveCursorLine(Lower ? 1 : 0, X);
        if (DragStartX != -10000) panel->SetDrag(Lower ? 1 : 0, DragStartX, DragStartY, X, Y);
        platform::TColor tag = 0;
        const std::string text = nn->PlotMouseMove(Lower, X, box->width(), tag);
        // With no text for this position the status bar keeps what it shows.
        if (main != nullptr && !text.empty()) {
            main->SetStatusPanelText(0, text);
            main->SetStatusBarTag(static_cast<std::int32_t>(tag));
            main->RepaintStatusBar();
        }
        return;
    }
    const bool lbcTool = main != nullptr && main->LbcToolDown();
    // The start is taken over and cleared before PlotMouseUp runs, so whatever that call sets off
    // finds no drag in progress.
    const int downX = DragStartX;
    DragStartX = -10000;
    panel->ClearDrag();
    // Pressed at 40 and released at 90, PlotMouseUp gets 40 and 90. The LBC tool also works
    // without an accepted press; start and end are then both X.
    if (lbcTool || (MouseIsDown && !nn->Model.TrainingRunning))
        nn->PlotMouseUp(Lower, downX == -10000 ? X : downX, X, box->width(), lbcTool);
    // Cleared only after PlotMouseUp has returned, so a press arriving during that call is still
    // ignored.
    MouseIsDown = false;
    panel->ResetCursorLines();
    panel->PaintBox1->update();
    panel->PaintBox2->update();
}

// Replays the stored right click as a release without movement and with the LBC flag set, so the
// menu item takes the same path as the LBC tool.
void TWWQV_NN::MenuSetLBCClick()
{
    TTQV_NN_Window* nn = QV_NN_Window1;
    TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
    if (panel == nullptr || nn->Model.Profile == nullptr || nn->Model.FindDynamic == nullptr) return;
    QWidget* box = MenuLower ? static_cast<QWidget*>(panel->PaintBox2) : panel->PaintBox1;
    nn->PlotMouseUp(MenuLower, MenuX, MenuX, std::max(1, box->width()), true);
}

// setChecked emits no clicked signal, so the handler is called by hand. With the button already up
// nothing happens, which makes repeated calls harmless.
void TWWQV_NN::HideInfoPanel1Click()
{
    if (!QV_NN_Window1->SpeedButton9->isChecked()) return;
    QV_NN_Window1->SpeedButton9->setChecked(false);
    QV_NN_Window1->SpeedButton9Click();
}

// The serve panel is made at the first call only; a further call relinks the data and renews the
// caption.
void TWWQV_NN::Connect(TFindDynamic* Series, TPredictorProfile* Profile, TViewedInterval* View_,
                       TMainWindowView* Main, QWidget* ServiceColumn)
{
    View = View_;
    MainView = Main;
    if (!ServePanel) {
        ServePanel = new TNNServePanel(ServiceColumn ? ServiceColumn : ServePanelColumn.data());
        AttachServePanel(ServePanel, true);
        ServePanel->show();
    }
    QV_NN_Window1->Init(Series, Profile);
    // The number counts the windows open now: with two others the caption starts with "3". It is
    // no lasting identity, since numbers can repeat after a window was closed.
    int open = 0;
    for (TWWQV_NN* w : NeuralNetWindows())
        if (w != this) ++open;
    const std::string caption = std::to_string(open + 1) + "  " + NeuralNetCaption;
    setWindowTitle(platform::U(caption));
    if (ServePanel) ServePanel->SetCaption(caption);
}

void TWWQV_NN::BitBtn1Click()
{
    QInputDialog input(this);
    input.setWindowTitle(QStringLiteral("Neural Network"));
    input.setLabelText(QStringLiteral("Type Header"));
    input.setTextValue(windowTitle());
    if (platform::RunModal(input) != platform::mrOk) return;
    SetTitle(platform::FromUnicode(input.textValue()));
}

void TWWQV_NN::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

platform::TColor TWWQV_NN::GetLineColor()
{
    return LineColor;
}

// Before Connect there is no serve panel, and the window then counts as not shown.
bool TWWQV_NN::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TWWQV_NN::GetServePanel()
{
    return ServePanel;
}

bool TWWQV_NN::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

// Chooses the axis (moments or bar positions), finds the visible index range once, then draws for
// each checked output the net line, the linear line, their marks and the target. Each line is
// stretched to its own visible minimum and maximum, so the heights of two lines cannot be
// compared. ScaleR equal to R means that there is no separate room for a value scale.
void TWWQV_NN::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect& ScaleR, bool, bool BarAxis,
                           int)
{
    TNNPanelModel& m = QV_NN_Window1->Model;
    // While the axis is being rebuilt its entries and the lines need not match, and fewer than two
    // entries make no segment.
    if (m.AxisRebuilding || m.TimeAxis.Count() < 2 || View == nullptr) return;
    const TTime_Set* history = m.FindDynamic != nullptr ? &m.FindDynamic->TimeSet : nullptr;
    const int bars = history != nullptr ? history->Count() : 0;
    if (BarAxis && bars == 0) return;
    // On the bar axis an entry's abscissa is its bar position; the entries after the last bar go on
    // one position each.
    TOrvuDoubleList positionAxis;
    if (BarAxis) {
        // With 100 bars, entry 100 gets the last bar's position + 1 and entry 101 that position +
        // 2. The min covers an axis that is shorter than the history.
        const double lastPos =
            history->TimeToPosition(m.TimeAxis.GetItem(std::min(bars, m.TimeAxis.Count()) - 1));
        for (int i = 0; i < m.TimeAxis.Count(); ++i)
            positionAxis.Add(i < bars ? history->TimeToPosition(m.TimeAxis.GetItem(i))
                                      : lastPos + (i - (bars - 1)));
    }
    const TOrvuDoubleList& axis = BarAxis ? positionAxis : m.TimeAxis;
    const double tMin = BarAxis ? View->ViewFirstBar : View->ViewTMin;
    const double tMax = BarAxis ? View->ViewLastBar : View->ViewTMax;
    // Written as a negation so that NaN limits are refused along with an empty or reversed view.
    if (!(tMin < tMax)) return;
    const auto [i1, i2] = VisibleIndices(axis, tMin, tMax);
    // "Predictable Zones (PZ)" in a separate panel: output 0's zones as a grey band along the bottom
    // 10 pixels.
    if (IsInSeparatePanel() && QV_NN_Window1->CheckBox3->isChecked() && !m.Outputs.empty())
        DrawZoneBand(Canvas, TRect{R.Left, R.Bottom - 10, R.Right, R.Bottom}, axis, m.PZLine[0], tMin, tMax,
                     platform::clGray);
    TRect r = R;
    // "Inverse" only swaps top and bottom: the heights below are computed from r and come out
    // mirrored. Text uses the smaller of the two to stay at the upper edge, and the zone band
    // above uses R and does not move.
    if (ServePanel && ServePanel->InverseButton->isChecked()) std::swap(r.Top, r.Bottom);
    // The gap segment of entry i's bar; 0 beyond the last bar, where the lines go on.
    auto segmentOf = [&](int i) { return history != nullptr ? history->SegmentNumber(i + 1) : 0; };
    const int outputs = std::min<int>(static_cast<int>(m.Outputs.size()), NNOutputSlots);
    bool scaleDrawn = false;
    for (int k = 0; k < outputs; ++k) {
        const QListWidgetItem* item = QV_NN_Window1->CheckListBox1->item(k);
        // An output without a list entry is treated as checked.
        if (item != nullptr && item->checkState() != Qt::Checked) continue;
        if (m.NNLine[k].Count() == 0) {
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.font.Name = "Arial";
            Canvas.font.SetSize(11);
            Canvas.font.Bold = true;
            Canvas.font.Color = platform::clRed;
            // The notices of several outputs stand 16 pixels apart. An output without a net line
            // shows nothing else, neither its linear line nor its target.
            Canvas.TextOut(r.Left + 4, std::min(r.Top, r.Bottom) + 4 + 16 * k, NoResultNotice());
            Canvas.font.Bold = false;
            continue;
        }
        for (int kind = 0; kind < 2; ++kind) {
            if (kind == 0 && !QV_NN_Window1->CheckBox_Show_NN->isChecked()) continue;
            if (kind == 1 && !QV_NN_Window1->CheckBox_Show_BB->isChecked()) continue;
            const TOrvuDoubleList& line = kind == 0 ? m.NNLine[k] : m.LinLine[k];
            // i1 and i2 are axis indices, so a line of another length, such as one not calculated
            // yet, must not be read with them.
            if (line.Count() != m.TimeAxis.Count()) continue;
            double lo = 1e300, hi = -1e300;
            for (int i = i1; i <= i2; ++i) {
                const double v = line.GetItem(i);
                if (IsEmptyValue(v)) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            // Still at their start values when the visible range holds no value at all; there is
            // nothing to draw then.
            if (!(lo <= hi)) continue;
            // A flat line gets a range of 1 around it, which avoids a zero span: at 0.3 the range
            // is -0.2 to 0.8 and the line runs at half height.
            if (lo == hi) {
                lo -= 0.5;
                hi += 0.5;
            }
            // One value scale a draw, in the target's units, when the scale has its own rectangle.
            const bool ownScale = ScaleR.Left != R.Left || ScaleR.Top != R.Top || ScaleR.Right != R.Right ||
                                  ScaleR.Bottom != R.Bottom;
            if (ownScale && !scaleDrawn && lo < hi) {
                // The line's values are fractions of the target's range: for a target from 100 to
                // 200, a line between 0.25 and 0.75 is labelled 125 to 175. The first line drawn
                // provides the labels, and later lines are not measured by them.
                const TOutputDefinition& def = m.Outputs[k]->Definition();
                const double span = def.RangeHigh - def.RangeLow;
                Canvas.pen = platform::Pen{platform::clBlack};
                Canvas.font.Color = platform::clBlack;
                DrawPriceScale(Canvas, ScaleR, Screen_Proportions_Digits_Position != 0 ? 1 : 0,
                               def.RangeLow + span * lo, def.RangeLow + span * hi, "");
                scaleDrawn = true;
            }
            const platform::TColor colour = kind == 0 ? m.Outputs[k]->NNLineColor : m.Outputs[k]->BBLineColor;
            const int H = QV_NN_Window1->SpinEdit6->value();
            // A highlight of at most 3 bars fades the rest to a fixed weight of 0.24, a longer one
            // to the common weight.
            const platform::TColor faded = HighlightBlend(colour, H <= 3 ? 0.24 : NNHighlightBlendWeight);
            const int lbc = m.LBCIndex();
            Canvas.pen.Color = colour;
            Canvas.pen.Width = QV_NN_Window1->SpinEdit3->value();
            Canvas.pen.Style = platform::PenStyle::Solid;
            // Stops before i2 because each step joins an entry with the next one. An empty value
            // at either end drops the segment and leaves a gap.
            for (int i = i1; i < i2; ++i) {
                const double a = line.GetItem(i), b = line.GetItem(i + 1);
                if (IsEmptyValue(a) || IsEmptyValue(b)) continue;
                // No line is drawn across a gap between two segments of the history. Beyond the
                // last bar the number is 0, and the line goes on.
                if (const int next = segmentOf(i + 1); next != 0 && next != segmentOf(i)) continue;
                const int x1 = ValueToPixel(r.Left, r.Right, tMin, tMax, axis.GetItem(i));
                const int x2 = ValueToPixel(r.Left, r.Right, tMin, tMax, axis.GetItem(i + 1));
                if (std::abs(x2 - x1) > LongestSegment) continue;
                // "Highlight": the segments starting in [LBC, LBC + H] keep the colour (a negative H
                // holds none); with 0 every segment does.
                const bool highlighted = H == 0 || (H > 0 && i >= lbc && i <= lbc + H);
                // With the LBC at index 100 and H = 5, the segments starting at 100 to 105 keep
                // the colour, which makes six.
                Canvas.pen.Color = highlighted ? colour : faded;
                // At most once a draw: on the first output's net line, at the entry after the LBC,
                // and only if its segment was not skipped above.
                if (kind == 0 && k == 0 && i == lbc + 1 && QV_NN_Window1->CheckBox10->isChecked())
                    QV_NN_Window1->DrawForecastDirections(Canvas, r, a, i, x1, 0);
                const int y1 = ValueToPixel(r.Bottom, r.Top, lo, hi, a),
                          y2 = ValueToPixel(r.Bottom, r.Top, lo, hi, b);
                Canvas.MoveTo(x1, y1);
                Canvas.LineTo(x2, y2);
                // "Next Bar Arrow" along the segment from the LBC (never with "Highlight" 0).
                if (H != 0 && i == lbc && QV_NN_Window1->CheckBox9->isChecked())
                    DrawArrow(Canvas, x1, y1, x2, y2, 0.33, 12);
            }
            Canvas.pen.Width = 1;
            // The buy and sell marks of the line.
            const std::vector<std::int32_t>& marks = kind == 0 ? m.NNSignals[k] : m.LinSignals[k];
            // The marks are read with the line's indices, so a list of another length is not used.
            // Unlike the segments the loop includes i2, as a mark belongs to a single entry.
            if (QV_NN_Window1->CheckBox_Show_BuySell->isChecked() &&
                static_cast<int>(marks.size()) == line.Count())
                for (int i = i1; i <= i2; ++i) {
                    const int mark = marks[static_cast<std::size_t>(i)];
                    const double v = line.GetItem(i);
                    if (mark == 0 || IsEmptyValue(v)) continue;
                    const int x = ValueToPixel(r.Left, r.Right, tMin, tMax, axis.GetItem(i));
                    const int y = ValueToPixel(r.Bottom, r.Top, lo, hi, v);
                    // "Data": the mark with the date of its moment.
                    if (QV_NN_Window1->CheckBox8->isChecked() && history != nullptr)
                        DrawSignalLabel(
                            Canvas, x, y,
                            history->DateTimeText(1, false, m.TimeAxis.GetItem(i), false, false, 0),
                            platform::CanvasRect{r.Left, std::min(r.Top, r.Bottom), r.Right,
                                                 std::max(r.Top, r.Bottom)},
                            mark);
                    else
                        DrawSignalArrow(Canvas, x, y, mark);
                }
            // Reached only for a line that passed the tests above, so the marker shows that
            // something was really drawn.
            if (ServePanel) ServePanel->Marker->SetBrushColor(platform::clLime);
        }
        // "Show Target (Price Events)": the output's target over the visible range.
        if (ServePanel && ServePanel->TargetButton->isChecked() && history != nullptr) {
            const TStockEventStruct& target = *m.Outputs[k];
            // The target is scaled to its own visible range, which the range calls write into hi
            // and lo. The rectangle comes from r, so "Inverse" mirrors the target as well.
            const platform::CanvasRect rect{r.Left, r.Top, r.Right, r.Bottom};
            double hi = -1e9, lo = 1e9;
            Canvas.pen = platform::Pen{static_cast<platform::TColor>(target.TargetLineColor)};
            Canvas.pen.Width = QV_NN_Window1->SpinEdit_PrL->value();
            const bool dots = QV_NN_Window1->CheckBox_MP->isChecked();
            if (BarAxis) {
                TargetRangeByIndex(target, i1, i2, hi, lo);
                DrawTargetByIndex(target, *history, Canvas, rect, i1, i2, lo, hi, dots);
            } else {
                TargetRange(target, m.TimeAxis, hi, lo, tMin, tMax, std::min(r.Left, r.Right),
                            std::max(r.Left, r.Right));
                DrawTarget(target, *history, Canvas, rect, m.TimeAxis, tMin, tMax, lo, hi, dots);
            }
            Canvas.pen.Width = 1;
        }
    }
    // The model's legend mark beside a separate panel.
    if (IsInSeparatePanel()) {
        // A WindowColour of -1 means that the model has none of its own. The mark is placed by R
        // and so stays at the top when the lines are inverted.
        Canvas.pen =
            platform::Pen{static_cast<platform::TColor>(m.WindowColour != -1 ? m.WindowColour : LineColor)};
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = Canvas.pen.Color;
        Canvas.RoundRect(R.Left - 12, R.Top, R.Left - 1, R.Top + 11, 2, 2);
    }
}

// A branch that returns has dealt with the message completely. WM_REPAINT_CHARTS, WM_MODEL_WINDOWS
// and a results-panel message about this window's own button go on to the base class.
void TWWQV_NN::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TNNPanelModel& m = QV_NN_Window1->Model;
    if (message == platform::WM_DATA_RELEASED) {
        // processEvents below can bring the same message again; the flag lets only the first one
        // through.
        if (closingForHistory_) return;
        closingForHistory_ = true;
        // With the abort flag set TrainingHoldsWindow is false, so closeEvent lets the close pass.
        // If a long action refuses it all the same, BusyEnded closes the window later.
        m.StopTraining = true;
        m.AbortTraining = true;
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        close();
        return;
    }
    if (message == platform::WM_NN_NAIVE_TEST) {
        // lParam is the address of the sender's record, so the record has to stay alive until the
        // call returns; 0 is ignored.
        if (NaiveTestHook && lParam != 0)
            NaiveTestHook(*this, *reinterpret_cast<TBack_Testing_Info*>(lParam));
        return;
    }
    if (message == platform::WM_NN_RESULTS_PANEL && wParam == 1 &&
        lParam != reinterpret_cast<platform::LParam>(QV_NN_Window1->SpeedButton9)) {
        // Another window took the results panel.
        const QSignalBlocker block(QV_NN_Window1->SpeedButton9);
        // Signals are blocked so that raising the button here does not run its handlers, which act
        // on the panel that now belongs to the other window.
        QV_NN_Window1->SpeedButton9->setChecked(false);
        return;
    }
    if (message == platform::WM_REPAINT_CHARTS) {
        if (TQV_NN_InfoWindow* panel = NeuralNetResultsPanel(); panel && OwnsResultsPanel()) {
            panel->ResetCursorLines();
            panel->PaintBox1->update();
            panel->PaintBox2->update();
        }
    }
    if (message == platform::WM_NN_WINDOW_COLOUR) {
        // The two copies of the colour are set together: drawing takes the model's and falls back
        // to LineColor when that is -1.
        LineColor = static_cast<platform::TColor>(lParam);
        m.WindowColour = static_cast<std::int32_t>(lParam);
        if (ServePanel) {
            ServePanel->SetColor(LineColor);
            ServePanel->Marker->update();
        }
        return;
    }
    if (message == platform::WM_TRANSPARENCY_SETTINGS) {
        setWindowOpacity(TransparencyOpacity());
        return;
    }
    if (message == platform::WM_MAIN_WINDOW_MINIMIZED) {
        ApplyWindowMode(static_cast<int>(wParam));
        return;
    }
    if (message == platform::WM_OPTIONS_CHANGED) {
        QV_NN_Window1->show();
        return;
    }
    if (message == platform::WM_PRICE_RECORDS_ADDED) {
        m.AdaptToPriceHistory();
        return;
    }
    if (message == platform::WM_MODEL_WINDOWS && m.Profile != nullptr) {
        const int last = m.Profile->FindLastBarBeforeLBC();
        // The hits are reset only when the last bar before the LBC has really changed; the same
        // message without such a change leaves them alone.
        if (last != LastLBCBar) {
            TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
            if (panel != nullptr && OwnsResultsPanel() && m.TimeAxis.Count() > 0)
                panel->Panel2->setText(QString::number(m.BarsAfterLBC()) + QStringLiteral(" test points"));
            m.ResetTrainHits();
            LastLBCBar = last;
        }
    }
    TPredictorFormActiveMouse::OnModelMessage(message, wParam, lParam);
}

void TWWQV_NN::showEvent(QShowEvent* event)
{
    TPredictorFormActiveMouse::showEvent(event);
    setWindowOpacity(TransparencyOpacity());
}

void TWWQV_NN::ApplyWindowMode(int Mode)
{
    // Mode 0: the background mode (or the program minimised) begins, the window goes along,
    // ordinary and minimised; mode 1: it ends (a back test's end included), and the window comes
    // back in its own style, on top and in its normal state, so no run leaves it out of sight.
    const bool onTop = Mode != 0;
    // Has to be read before the flag changes, since that change hides the window.
    const bool shown = isVisible() || isMinimized();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown) show(); // a changed flag hides the window
    }
    if (!shown) return; // a window not shown yet keeps only the style
    if (onTop)
        showNormal();
    else
        showMinimized();
}

// Chooses between waiting, training and calculating, and quotes the button's present text so that
// the notice matches the panel. At 499 steps it still asks for training, from 500 on for the
// calculation. The text is cut to 100 characters.
std::string TWWQV_NN::NoResultNotice() const
{
    const TNNPanelModel& m = QV_NN_Window1->Model;
    const auto click = [](const QPushButton* Button, const std::string& Rest) {
        return ("Click \"" + platform::A(Button->text()) + "\" button to " + Rest).substr(0, 100);
    };
    // "Wait" only while a training runs: a net built afresh (a back test's best model applied)
    // waits for the user's "Training".
    if (m.TrainingRunning || m.BackTestRunning) return WaitTrainingText;
    if (m.TotalSteps < 500) return click(QV_NN_Window1->SpeedButton1, "train the neural net!");
    return click(QV_NN_Window1->BitBtn1, "calculate the result!");
}

// An abort request releases the window at once, even though TrainingRunning may still be set.
bool TWWQV_NN::TrainingHoldsWindow() const
{
    const TNNPanelModel& m = QV_NN_Window1->Model;
    return m.TrainingRunning && !m.AbortTraining;
}

void TWWQV_NN::closeEvent(QCloseEvent* event)
{
    if (TrainingHoldsWindow()) {
        platform::MessageBox(StopTrainingFirstText, "");
        // An ignored close event keeps the window open, and the base class never sees it.
        event->ignore();
        return;
    }
    TPredictorFormActiveMouse::closeEvent(event);
}

// ----- a network job -----

void TWWQV_NN::ClearInputs()
{
    // A network request's inputs: what the requesting window left on the events clipboard.
    InputsForNetworkRequest(QV_NN_Window1->Model);
}

// The same first 50 bytes go to the window and to the serve panel, so the two captions agree.
void TWWQV_NN::SetTitle(const std::string& Caption)
{
    setWindowTitle(platform::U(Caption.substr(0, 50)));
    if (ServePanel) ServePanel->SetCaption(Caption.substr(0, 50));
}

void TWWQV_NN::SetShowNN(bool On)
{
    QV_NN_Window1->CheckBox_Show_NN->setChecked(On);
    // setChecked emits no clicked signal, so the handler is called here, even when the state did
    // not change.
    QV_NN_Window1->CheckBoxShowClick();
}

void TWWQV_NN::SetShowBB(bool On)
{
    QV_NN_Window1->CheckBox_Show_BB->setChecked(On);
    QV_NN_Window1->CheckBoxShowClick();
}

bool TWWQV_NN::ShowNN() const
{
    return QV_NN_Window1->CheckBox_Show_NN->isChecked();
}

void TWWQV_NN::SetRegimeKind(std::uint8_t Kind)
{
    // Writes the model only, as do the two setters below; the panel's controls are not touched
    // here.
    QV_NN_Window1->Model.Regime.Kind = Kind;
}

void TWWQV_NN::SetRegimeFactor(double Factor)
{
    QV_NN_Window1->Model.Regime.MarketMemory = Factor;
}

void TWWQV_NN::SetRegimeBars(int Bars)
{
    QV_NN_Window1->Model.Regime.LastBars = Bars;
}

void TWWQV_NN::SetHiddenNeurons(int Count)
{
    TNNPanelModel& m = QV_NN_Window1->Model;
    // The count has to be in the description before RecreateNet runs. Without a net it is not
    // stored anywhere.
    if (m.Net) m.Net->Description.HiddenUnits2 = Count;
    m.RecreateNet();
}

void TWWQV_NN::SetTargetOutput(const TNNOutputDefinition& Target)
{
    TNNPanelModel& m = QV_NN_Window1->Model;
    // The colour is stored first because the new single output is made with it; the output list
    // and the chart then follow the changed model.
    m.WindowColour = static_cast<std::int32_t>(LineColor);
    m.SetSingleOutput(OutputDefinitionFromTarget(Target), m.WindowColour);
    QV_NN_Window1->RefreshOutputs();
    RepaintMainChart();
}

// Goes through the handler of the "Training" button and passes the step count by way of the model.
// Zero or a negative count becomes 1, so a caller that wants no training must not call this.
void TWWQV_NN::RunTraining(int Steps)
{
    QV_NN_Window1->Model.ProgrammaticSteps = std::max(Steps, 1);
    QV_NN_Window1->SpeedButton1Click(false);
}

// One step is enough here, unlike in NoResultNotice, which asks for training below 500.
bool TWWQV_NN::Trained() const
{
    return QV_NN_Window1->Model.TotalSteps > 0;
}

// This is the panel's BitBtn1, which calculates the result, not this window's own BitBtn1, which
// changes the header.
void TWWQV_NN::MainWindow()
{
    QV_NN_Window1->BitBtn1Click();
}

// ----- installation -----

namespace {

// A new window over the program's session, shown by its main window; nullptr without them.
TWWQV_NN* OpenNeuralNetWindow()
{
    TAnalysisSession* session = ProgramSession();
    TMainWindowSteps* main = ProgramMainWindow();
    if (session == nullptr || main == nullptr) return nullptr;
    // Opens by class name, so InstallNeuralNetWindow has to have registered the kind. A null or
    // different form gives nullptr.
    return dynamic_cast<TWWQV_NN*>(OpenModelWindow(NeuralNetClass, *session, *main));
}

} // namespace

// Fills the slots of the window kind with lambdas that get a general form and cast it back; a form
// of another class is ignored or answered with false. The kind and the worksheet record are moved
// into their registries, so their slots have to be set before that.
void InstallNeuralNetWindow()
{
    ModelKind kind = WindowModelKind<TWWQV_NN>(NeuralNetClass, NeuralNetCaption);
    kind.Connect = [](platform::Form& f, const ModelWindowLinks& Links) {
        auto* w = dynamic_cast<TWWQV_NN*>(&f);
        if (!w) return;
        w->Connect(Links.Series, Links.Profile, Links.View, Links.Main, ServiceColumnOf(Links));
    };
    kind.Training = [](const platform::Form& f) {
        const auto* w = dynamic_cast<const TWWQV_NN*>(&f);
        return w != nullptr && w->QV_NN_Window1->Model.TrainingRunning;
    };
    kind.SetBuySellSignals = [](platform::Form& f, bool On) {
        if (auto* w = dynamic_cast<TWWQV_NN*>(&f)) SetShowBuySell(*w->QV_NN_Window1, On);
    };
    kind.CanTrain = [](const platform::Form& f) {
        const auto* w = dynamic_cast<const TWWQV_NN*>(&f);
        if (w == nullptr) return false;
        // The panel is refreshed first, so the answer depends on its present state and not on the
        // last timer tick.
        w->QV_NN_Window1->Timer1Timer();
        return w->QV_NN_Window1->SpeedButton1->isEnabled();
    };
    kind.Train = [](platform::Form& f, int Steps) {
        if (auto* w = dynamic_cast<TWWQV_NN*>(&f)) {
            // Clears a stop request left over from before; otherwise it would still be set when
            // the new training starts.
            w->QV_NN_Window1->Model.StopTraining = false;
            w->RunTraining(Steps);
        }
    };
    kind.StopTraining = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TWWQV_NN*>(&f)) w->QV_NN_Window1->SpeedButton2Click();
    };
    kind.Calculate = [](platform::Form& f) {
        if (auto* w = dynamic_cast<TWWQV_NN*>(&f)) w->MainWindow();
    };
    RegisterModelKind(std::move(kind));
    RegisterMainCommand("SpeedButton13Click", [] { OpenNeuralNetWindow(); });
    // The worksheet: one record triple per window, in creation order; reopening makes a window per
    // triple and reads its model.
    WorksheetModelKind worksheet;
    worksheet.Prefix = "NN_TERMS_NN1_";
    worksheet.Windows = [] {
        std::vector<WorksheetWindowWriter> writers;
        for (TWWQV_NN* w : NeuralNetWindows())
            writers.push_back([window = QPointer<TWWQV_NN>(w)](const WorksheetFiles& Files) {
                // The writer runs after the list was made, when its window may be gone. Without a
                // net or with fewer than three files nothing is written.
                if (!window || Files.size() < 3 || !window->QV_NN_Window1->Model.Net) return;
                const TNNWindowFileSettings settings = window->QV_NN_Window1->FileSettings();
                window->QV_NN_Window1->Model.WriteModelFiles(Files[0], Files[1], Files[2], &settings);
            });
        return writers;
    };
    worksheet.Open = [](const WorksheetFiles& Files, WorksheetOpening&) {
        if (Files.size() < 3) return;
        if (TWWQV_NN* w = OpenNeuralNetWindow())
            w->QV_NN_Window1->OpenModelFiles(Files[0], Files[1], Files[2], false, {});
    };
    RegisterWorksheetModelKind(std::move(worksheet));
    InstallLBCDialog();
    InstallTrainingRegimeFrame();
    MainWindowServices().ResultsPanelShown = [] {
        const TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
        // Asks whether the panel itself was hidden; one whose parent is not shown still counts as
        // shown.
        return panel != nullptr && !panel->isHidden();
    };
    MainWindowServices().ResultsPanelPicture = [](QWidget*& Source, MainWindowServiceHooks::Painter& Paint) {
        TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
        for (TWWQV_NN* w : NeuralNetWindows())
            if (panel != nullptr && w->OwnsResultsPanel()) {
                // The picture is that of the lower plot. Source and Paint are set only when the
                // result is true, and Paint does nothing once the owner's panel has been
                // destroyed.
                Source = panel->PaintBox2;
                TTQV_NN_Window* nn = w->QV_NN_Window1;
                Paint = [nn = QPointer<TTQV_NN_Window>(nn)](platform::Canvas& Canvas, const TRect& R) {
                    if (nn) nn->DrawChart(Canvas, R, true);
                };
                return true;
            }
        return false;
    };
    MainWindowServices().ResultsPanelViewCommand = [](MainViewCommand Command) {
        // The command's number is used as the slot index, so its values have to follow the order
        // in which AttachResultsPanel fills the four view slots.
        if (TQV_NN_InfoWindow* panel = NeuralNetResultsPanel()) panel->RunViewSlot(static_cast<int>(Command));
    };
    // RUN_NN opens its window through this hook; a null window is passed on as null.
    NeuralNetTargetWindowOpener = []() -> TNeuralNetTargetWindow* { return OpenNeuralNetWindow(); };
    RegisterNeuralNetScriptCommands();
}

} // namespace qv
