/*
 * Shows a computed barometer model in a window of its own and on the main price chart, with one
 * panel of controls for each term. Loading a file fills Model, calculation finds the occurrences,
 * and RebuildLines turns them and the panel settings into the drawn lines. FirstBar and LastBar
 * hold the shown bar range shared by painting, navigation and the mouse code. Model and the edit
 * window are created at the first showing, so Series and Profile must be set before it. Timers
 * keep the buttons in step with the state and delay main chart repaints while a slider moves.
 */
#include "models/astromodels/ui/bradley/bradley_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/nntarget/nn_target.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/astromodels/ui/bbread/bb_read_window.hpp"
#include "models/astromodels/ui/bradleyedit/bradley_edit_window.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/time_set.hpp"
#include "prices/ui/indicator_dialog_base.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// TColor keeps red in the lowest byte and blue in the third, the reverse of a style sheet's
// #rrggbb, so the bytes are taken out from low to high. For example 0x808000 gives "#008080", a
// teal, and 0x0000FF gives "#ff0000", a red.
QString ColorStyle(platform::TColor Color)
{
    return QString::asprintf("color: #%02x%02x%02x;", Color & 0xFF, (Color >> 8) & 0xFF,
                             (Color >> 16) & 0xFF);
}

// Partner colours of the gradient bars of grid entries 0..7.
constexpr platform::TColor PartnerColors[8] = {0x00FFFF, 0x0000FF, 0x00FF00, 0x00FFFF,
                                               0xFF0000, 0x800080, 0xFFFF00, 0x00FFFF};
constexpr platform::TColor ZoneColor = 0x00FFFF;
constexpr platform::TColor TurningPointColor = 0x808000;
constexpr platform::TColor TitleStripColor = 0xC0C0C0;

} // namespace

std::string TermWeightText(double Weight)
{
    char text[64];
    std::snprintf(text, sizeof text, "%7.3f", Weight);
    std::string s = text;
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// Positive weights are red and the others, zero included, are blue in TColor byte order. The ">>"
// and "<<" buttons of a term panel use the same pair of colours for raising and lowering the
// weight.
platform::TColor TermWeightColor(double Weight)
{
    return Weight > 0 ? 0x0000FF : 0xFF0000;
}

// Gives the second colour of the bar gradient for a row of the colour grid. Rows 0 to 7 have a
// partner of their own, rows 8 to 15 are paired with themselves and so give plain bars, and an
// index outside 0 to 15 falls back to entry 9.
platform::TColor BradleyPartnerColor(int Index)
{
    if (Index >= 0 && Index < 8) return PartnerColors[Index];
    if (Index >= 8 && Index < 16) return StandardGridColors[static_cast<std::size_t>(Index)];
    return StandardGridColors[9];
}

// --- the term panel ---------------------------------------------------------------------------------

TTermPanel1::TTermPanel1(QWidget* Parent, int Term, platform::TColor Color, const std::string& Name,
                         double Minimum, double Maximum)
    : QFrame(Parent), Term(Term), Color(Color), Minimum(Minimum), Maximum(Maximum)
{
    // The slider has 1001 positions that stand for the weights from Minimum to Maximum, so one
    // step is a thousandth of that range. Range and widgets are set up before the signals are
    // connected, so building a panel reports no change.
    setFixedHeight(52);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    auto* top = new QHBoxLayout;
    ShowLine = Named(new QCheckBox(this), "ShowLine");
    Title = Named(new QLabel(QString::fromLatin1(Name), this), "Title");
    Title->setFixedWidth(170);
    Title->setStyleSheet(QString::asprintf("background: #%02x%02x%02x;", Color & 0xFF, (Color >> 8) & 0xFF,
                                           (Color >> 16) & 0xFF));
    ValueLabel = Named(new QLabel(this), "ValueLabel");
    top->addWidget(ShowLine);
    top->addWidget(Title);
    top->addWidget(ValueLabel);
    top->addStretch(1);
    layout->addLayout(top);
    auto* bottom = new QHBoxLayout;
    OnBox = Named(new QCheckBox(this), "OnBox");
    TrackBar = Named(new QSlider(Qt::Horizontal, this), "TrackBar");
    TrackBar->setRange(0, 1000);
    TrackBar->setFixedWidth(230);
    DownButton = platform::MakeToolButton(this, "DownButton", "<<", nullptr);
    UpButton = platform::MakeToolButton(this, "UpButton", ">>", nullptr);
    DownButton->setStyleSheet(ColorStyle(0xFF0000));
    UpButton->setStyleSheet(ColorStyle(0x0000FF));
    for (QToolButton* b : {DownButton, UpButton})
        b->setFixedSize(18, 18);
    bottom->addWidget(OnBox);
    bottom->addWidget(TrackBar);
    bottom->addWidget(DownButton);
    bottom->addWidget(UpButton);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // User changes reach the window through OnChange, with a flag that tells a slider move from a
    // toggled box. While setting_ is on, SetParam is moving the controls itself and nothing is
    // reported; an unset OnChange is skipped too.
    const auto changed = [this](bool SliderMoved) {
        if (!setting_ && OnChange) OnChange(SliderMoved);
    };
    QObject::connect(TrackBar, &QSlider::valueChanged, this, [changed] { changed(true); });
    QObject::connect(OnBox, &QCheckBox::toggled, this, [changed] { changed(false); });
    QObject::connect(ShowLine, &QCheckBox::toggled, this, [changed] { changed(false); });
    // The step buttons move the slider by one position and leave the rest to its valueChanged
    // signal, so a click is treated like a drag. At either end the value stays the same, Qt sends
    // no signal and nothing is recomputed.
    QObject::connect(UpButton, &QToolButton::clicked, this,
                     [this] { TrackBar->setValue(std::min(1000, TrackBar->value() + 1)); });
    QObject::connect(DownButton, &QToolButton::clicked, this,
                     [this] { TrackBar->setValue(std::max(0, TrackBar->value() - 1)); });
}

// Puts a model weight into the controls without reporting it back. With a range of -2 to 2, a
// weight of 1 becomes (1 + 2) / 4 * 1000 = position 750. A range of zero width would divide by
// zero, so the slider goes to 0 then.
void TTermPanel1::SetParam(double NewWeight, bool On)
{
    setting_ = true;
    OnBox->setChecked(On);
    const double span = Maximum - Minimum;
    TrackBar->setValue(span != 0 ? static_cast<int>(std::nearbyint((NewWeight - Minimum) / span * 1000.0))
                                 : 0);
    // Weight takes the given number and not the slider position, so the label first shows the
    // model's own value, unrounded by the slider's steps.
    Weight = NewWeight;
    UpdateInfo();
    setting_ = false;
}

// Reads the weight back from the slider, the inverse of SetParam: position 750 in a range of -2 to
// 2 gives -2 + 4 * 750 / 1000 = 1. Weight is overwritten as well, so from here on it is a multiple
// of the slider step above Minimum. The label is not touched; UpdateInfo does that.
void TTermPanel1::GetParam(double& Result, bool& On)
{
    On = OnBox->isChecked();
    Weight = Minimum + (Maximum - Minimum) * TrackBar->value() / 1000.0;
    Result = Weight;
}

void TTermPanel1::UpdateInfo()
{
    ValueLabel->setText(QString::fromLatin1(TermWeightText(Weight)));
    ValueLabel->setStyleSheet(ColorStyle(TermWeightColor(Weight)));
}

// Hides the means of changing the weight while the boxes, the title and the value stay. The slider
// keeps its position when hidden, so GetParam still returns the weight of such a term.
void TTermPanel1::ShowSlider(bool Shown)
{
    TrackBar->setVisible(Shown);
    UpButton->setVisible(Shown);
    DownButton->setVisible(Shown);
}

// --- the window -------------------------------------------------------------------------------------

TBradley_New_QV::TBradley_New_QV(platform::Form* owner) : TPredictorForm(owner)
{
    // Builds the controls but no model: Model and EditWindow come with the first showEvent, so
    // handlers and painting test for them. Grid rows, spin values and checked states are set here
    // before ConnectHandlers runs, which keeps these first settings from starting recalculations
    // or repaints.
    setObjectName(QString::fromLatin1(BradleyClass));
    setWindowTitle(QString::fromLatin1(BradleyCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(720, 520);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);

    ButtonPanel = new QWidget(this);
    auto* buttons = new QHBoxLayout(ButtonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "Open", "Open Bradley Model");
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "Edit", "Edit Bradley Model");
    SpeedButton3 = platform::MakeToolButton(this, "SpeedButton3", "Save", "Save");
    SpeedButton13 = platform::MakeToolButton(this, "SpeedButton13", "Save As", "Save As");
    BitBtn1 = Named(new QPushButton(QStringLiteral("Calculate"), this), "BitBtn1");
    CheckBoxDerive = platform::MakeCheck(this, "CheckBoxDerive", "ROC");
    CheckBoxInverse = platform::MakeCheck(this, "CheckBoxInverse", "Inverted");
    CheckBoxTurnPoints = platform::MakeCheck(this, "CheckBoxTurnPoints", "Turning");
    CheckBoxZones = platform::MakeCheck(this, "CheckBoxZones", "Zones");
    SpinEdit7 = platform::MakeSpin(this, "SpinEdit7", 100, 1'000'000, 3000);
    BitBtn2 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn2");
    SpeedButton12 = platform::MakeToolButton(this, "SpeedButton12", "Target", nullptr);
    SpeedButton12->setCheckable(true);
    // "Edit" waits for the Edit Model window of the first showing, "Target" for Timer1's rule.
    SpeedButton2->setEnabled(false);
    SpeedButton12->setEnabled(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton13, BitBtn1,
                                         CheckBoxDerive, CheckBoxInverse, CheckBoxTurnPoints, CheckBoxZones})
        buttons->addWidget(w);
    buttons->addWidget(new QLabel(QStringLiteral("View Last"), ButtonPanel));
    buttons->addWidget(SpinEdit7);
    buttons->addWidget(new QLabel(QStringLiteral("ticks"), ButtonPanel));
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    top->addWidget(ButtonPanel);
    BuildTargetGroup();
    top->addWidget(TargetGroup);

    auto* navigation = new QHBoxLayout;
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "All", "Whole range");
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "-", "Zoom out");
    SpeedButton9 = platform::MakeToolButton(this, "SpeedButton9", "+", "Zoom in");
    SpeedButton11 = platform::MakeToolButton(this, "SpeedButton11", "<", "Earlier");
    SpeedButton10 = platform::MakeToolButton(this, "SpeedButton10", ">", "Later");
    SpeedButtonExel = platform::MakeToolButton(this, "SpeedButtonExel", "X", "Export the barometer");
    SpeedButton4 = platform::MakeToolButton(this, "SpeedButton4", "S", "Send to strategy");
    SpeedButton5 = platform::MakeToolButton(this, "SpeedButton5", "M", "Mark and pan");
    SpeedButton6 = platform::MakeToolButton(this, "SpeedButton6", "Z", "Zoom rectangle");
    // Auto exclusive buttons under one parent behave like radio buttons, so either marking or the
    // zoom rectangle is on. ChartMouseMove and ChartMouseUp read this state to decide what a drag
    // means.
    for (QToolButton* b : {SpeedButton5, SpeedButton6}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    SpeedButton5->setChecked(true);
    SpeedButtonColor = platform::MakeToolButton(this, "SpeedButtonColor", "Style", "Line style");
    InfoShape = new TServeShape(this, TServeShape::Kind::RoundSquare, LineColor, 0);
    InfoShape->setFixedSize(16, 16);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton9,
                                         SpeedButton11, SpeedButton10, SpeedButtonExel, SpeedButton4,
                                         SpeedButtonColor, InfoShape, SpeedButton12, Button1})
        navigation->addWidget(w);
    navigation->addStretch(1);
    top->addLayout(navigation);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TermsBox = Named(new QScrollArea(PageControl1), "TermsBox");
    TermsBox->setWidgetResizable(true);
    TermsColumn = new QWidget(TermsBox);
    TermsLayout = new QVBoxLayout(TermsColumn);
    TermsLayout->setContentsMargins(0, 0, 0, 0);
    TermsLayout->setSpacing(0);
    // The stretch stays the last item of the column because BuildTermPanels inserts at position 0,
    // above it. It takes up the free height and keeps the panels packed at the top.
    TermsLayout->addStretch(1);
    TermsBox->setWidget(TermsColumn);
    PageControl1->addTab(TermsBox, QStringLiteral("Terms"));
    auto* options = new QWidget(PageControl1);
    auto* optionsLayout = new QVBoxLayout(options);
    SpinEdit1 = platform::MakeSpin(options, "SpinEdit1", 1, 10, 2);
    ColorGrid1 = Named(new TColorGrid(options), "ColorGrid1");
    ColorGrid1->setCurrentRow(9);
    SpinEdit2 = platform::MakeSpin(options, "SpinEdit2", 1, 10, 2);
    CheckBoxColored = platform::MakeCheck(options, "CheckBoxColored", "Colored Style");
    SpinEdit3 = platform::MakeSpin(options, "SpinEdit3", 1, 10, 2);
    ColorGrid2 = Named(new TColorGrid(options), "ColorGrid2");
    ColorGrid2->setCurrentRow(12);
    SpinEdit4 = platform::MakeSpin(options, "SpinEdit4", 0, 50, 0);
    const auto row = [&](const char* label, QWidget* control, const char* after = nullptr) {
        auto* r = new QHBoxLayout;
        if (label) r->addWidget(new QLabel(QString::fromLatin1(label), options));
        r->addWidget(control);
        if (after) r->addWidget(new QLabel(QString::fromLatin1(after), options));
        r->addStretch(1);
        optionsLayout->addLayout(r);
    };
    row("Result Line Width=", SpinEdit1);
    row(nullptr, ColorGrid1);
    row("Term Line Width=", SpinEdit2);
    row(nullptr, CheckBoxColored);
    row("Derive Line Width=", SpinEdit3);
    row(nullptr, ColorGrid2);
    row("Smooth Speed", SpinEdit4, "times");
    optionsLayout->addStretch(1);
    PageControl1->addTab(options, QStringLiteral("Options"));

    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumHeight(200);
    // Without tracking, Qt sends move events only while a button is held. The status bar time and
    // the cursor moment sent to the other windows must follow the plain hover as well.
    PaintBox1->setMouseTracking(true);
    // The paint box hands its mouse events to eventFilter of this window, which holds the drag
    // state, so the box itself needs no knowledge of bars or ranges.
    PaintBox1->installEventFilter(this);
    PaintBox1->OnPaint = [this](QWidget* box, platform::Canvas& Canvas) {
        PaintOwnChart(Canvas, TRect{0, 0, box->width(), box->height()});
    };
    auto* body = new QHBoxLayout;
    PageControl1->setFixedWidth(300);
    body->addWidget(PageControl1);
    body->addWidget(PaintBox1, 1);
    top->addLayout(body, 1);
    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    top->addWidget(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    QObject::connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });

    // Comes last, once the widgets exist and have their starting values. A handler fired earlier
    // could reach for a widget not yet created.
    ConnectHandlers();
}

// The buttons, the settings that recompute the terms and those that only repaint, the colour grids.
void TBradley_New_QV::ConnectHandlers()
{
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // SpinEdit7 has no handler of its own, so typing a number of ticks does not rebuild the lines
    // at each digit. This button applies it, and so does a later rebuild started by another
    // setting.
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { TermsChanged(false); });
    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    QObject::connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    QObject::connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    QObject::connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    QObject::connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    QObject::connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    QObject::connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    QObject::connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    QObject::connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    QObject::connect(SpeedButtonExel, &QToolButton::clicked, this, [this] { SpeedButtonExelClick(); });
    QObject::connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    QObject::connect(SpeedButtonColor, &QToolButton::clicked, this, [this] { SpeedButtonColorClick(); });
    QObject::connect(CheckBoxInverse, &QCheckBox::toggled, this, [this] { TermsChanged(false); });
    QObject::connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { TermsChanged(false); });
    // These settings change how finished lines are drawn and not their values, so a repaint is
    // enough. The inversion box and the smoothing count above go into BuildLines and need
    // TermsChanged.
    for (QCheckBox* c : {CheckBoxDerive, CheckBoxTurnPoints, CheckBoxZones, CheckBoxColored})
        QObject::connect(c, &QCheckBox::toggled, this, [this] { RepaintCharts(); });
    for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit3})
        QObject::connect(s, &QSpinBox::valueChanged, this, [this] { RepaintCharts(); });
    QObject::connect(ColorGrid1, &QListWidget::currentRowChanged, this, [this] {
        // The colour has to be stored first, since the sample shape and the service panel below
        // take it from LineColor. With no row chosen, the current LineColor is passed as the
        // fallback.
        ApplyLineColor(ColorGrid1->Color(LineColor));
        InfoShape->SetBrushColor(LineColor);
        if (ServePanel) ServePanel->SetColor(LineColor);
        RepaintCharts();
    });
    QObject::connect(ColorGrid2, &QListWidget::currentRowChanged, this, [this] { RepaintCharts(); });
}

TBradley_New_QV::~TBradley_New_QV() = default;

// A second call changes nothing, so the panel and its state survive. The name may have been set
// before the panel existed; passing ModelName through SetModelName again gives the new panel its
// caption and tool tip.
void TBradley_New_QV::CreateServicePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    SetModelName(ModelName);
    ServePanel->show();
}

// Keeps at most 255 bytes of the name. The service panel caption is cut further: a name of 21
// bytes becomes its first 18 plus "..", which is 20, while one of exactly 20 stays whole. The tool
// tip carries the longer name.
void TBradley_New_QV::SetModelName(const std::string& Name)
{
    ModelName = Name.substr(0, 255);
    if (ServePanel) {
        std::string shortName = ModelName;
        if (shortName.size() > 20) shortName = shortName.substr(0, 18) + "..";
        ServePanel->SetCaption(shortName);
        ServePanel->setToolTip(platform::ToUnicode(ModelName));
    }
}

std::string TBradley_New_QV::DynFolder() const
{
    return (platform::ProgramFolder() / "Dyn").string();
}

void TBradley_New_QV::RepaintCharts()
{
    PaintBox1->update();
    MainView.RepaintMainChart();
}

// Deleting a panel also takes it out of its parent widget and layout, so clearing the list is all
// that remains to do. Do not call this from a panel's OnChange: the signal would return into a
// deleted widget.
void TBradley_New_QV::FreeTermPanels()
{
    for (TTermPanel1* p : TermPanels)
        delete p;
    TermPanels.clear();
}

void TBradley_New_QV::BuildTermPanels()
{
    FreeTermPanels();
    if (!Model) return;
    // Inserting at position 0 while counting down puts term 0 on top. TermPanels therefore holds
    // the terms in reverse: with three terms the list is 2, 1, 0. Use panel->Term to find the term
    // of a panel, not its place in the list.
    for (int t = Model->TermCount - 1; t >= 0; --t) {
        auto* panel = new TTermPanel1(TermsColumn, t, TermPanelColors[t % 5], Model->Headers[t],
                                      Model->WeightsMin.GetItem(t), Model->WeightsMax.GetItem(t));
        // The values are set before OnChange is assigned, and SetParam mutes its own signals
        // besides, so filling the panels does not send half a set of weights back to the model.
        panel->SetParam(Model->Weights.GetItem(t), Model->UseWeights.GetItem(t) == 1);
        panel->ShowSlider(Model->Active.GetItem(t) == 1);
        panel->OnChange = [this](bool SliderMoved) { TermsChanged(SliderMoved); };
        TermsLayout->insertWidget(0, panel);
        TermPanels.push_back(panel);
    }
}

// Loads a model, rebuilds what depends on it and calculates at once. Returns false for an empty
// name, for something that is not a regular file and for a failed load. Model must exist already,
// as it does after the first showEvent.
bool TBradley_New_QV::OpenModelFile(const std::string& FileName)
{
    std::error_code error;
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, error)) return false;
    // The panels carry term numbers and weight limits of the old model, so they go before the load
    // replaces it. Both outcomes build them anew from what Model then holds.
    FreeTermPanels();
    std::string message;
    if (!Model->LoadFromFile(FileName, &message)) {
        // A damaged file leaves the model as it was.
        BuildTermPanels();
        if (!message.empty()) platform::ShowMessage(message);
        return false;
    }
    BuildTermPanels();
    // The edit window works on the same Model object and has to show the new contents. The name is
    // taken after that, and a model without one keeps the previous ModelName in the title.
    if (EditWindow) EditWindow->ShowModel();
    const std::string name = Model->ModelName();
    if (!name.empty()) SetModelName(name);
    setWindowTitle(platform::ToUnicode(std::string(BradleyCaption) + ": " + ModelName));
    BitBtn1Click();
    return true;
}

// Makes the lines from the occurrences already found, with the smoothing count, the inversion and
// the number of ticks as set in the window. It does not search for events, which is why a slider
// can call it while moving. Repainting is left to the caller.
void TBradley_New_QV::RebuildLines()
{
    if (!Model) return;
    Model->BuildLines(SpinEdit4->value(), CheckBoxInverse->isChecked(), SpinEdit7->value());
}

// Runs the full calculation: occurrences first, then the lines built from them, then the flags for
// the shown range. Without a model or events it does nothing. Busy blocks a second run, keeps
// Timer1Timer from enabling the button and makes closeEvent refuse until the end.
void TBradley_New_QV::BitBtn1Click()
{
    if (!Model || Busy || Model->Events.Count() == 0) return;
    Busy = true;
    BitBtn1->setEnabled(false);
    ProgressStart("Calculate ...", "", true);
    const WorkMonitor monitor = ProgressWorkMonitor();
    Model->Calculate(PriceEvents, &monitor);
    ProgressDone();
    RebuildLines();
    RefreshOccursFlags();
    if (EditWindow) EditWindow->ShowTerm();
    // The optimiser's count belongs to the former calculation, so it starts again from 0.
    // SpeedButton1Click and SpeedButton2Click reset it too.
    if (Optimiser) Optimiser->Counter = 0;
    Busy = false;
    BitBtn1->setEnabled(true);
    RepaintCharts();
}

// Sets EventOccurs to 1 for the events that occur at least once in the shown bars and to 0 for the
// rest. The result depends on FirstBar and LastBar, so Navigate, the whole range button and the
// rectangle zoom call it after changing them.
void TBradley_New_QV::RefreshOccursFlags()
{
    if (!Model) return;
    Model->EventOccurs.assign(static_cast<std::size_t>(Model->Events.Count()), 0);
    // The shown range can reach past the bars that have occurrence lists. With no lists at all,
    // last becomes -1 and the loop does not run, leaving the flags at 0.
    const int last = std::min(LastBar, static_cast<int>(Model->OccurrencesByBar.size()) - 1);
    for (int i = std::max(FirstBar, 0); i <= last; ++i)
        for (const TEvInfoElementAbout& o : Model->OccurrencesByBar[static_cast<std::size_t>(i)])
            if (o.ItemIndex >= 0 && o.ItemIndex < Model->Events.Count()) Model->EventOccurs[o.ItemIndex] = 1;
}

// Copies the weights and switches of the panels into the model and rebuilds the lines. It also
// serves the inversion box, the smoothing count and the OK button, which need the same rebuild.
// The window's own chart is repainted at once in both cases.
void TBradley_New_QV::TermsChanged(bool SliderMoved)
{
    if (!Model) return;
    for (TTermPanel1* panel : TermPanels) {
        double weight = 0;
        bool on = false;
        panel->GetParam(weight, on);
        // A panel can outlast its term until the panels are rebuilt. Writing its weight would then
        // go past the terms of the model.
        if (panel->Term >= Model->TermCount) continue;
        Model->Weights.SetItem(panel->Term, weight);
        Model->UseWeights.SetItem(panel->Term, on ? 1 : 0);
        if (SliderMoved) panel->UpdateInfo();
    }
    RebuildLines();
    PaintBox1->update();
    // A drag sends many changes a second, and redrawing the main chart for each would hold up the
    // slider. The flag leaves that to Timer2Timer, which repaints once a second at the most; a
    // single click or spin step repaints directly.
    if (SliderMoved)
        MainRepaintPending = true;
    else
        MainView.RepaintMainChart();
}

// The dialog ends in one of three ways: closed, which changes nothing; an empty name, which asks
// for a new model; or a chosen file, which is opened. After a successful load the optimiser is put
// back to its resting state, as its progress refers to the previous model.
void TBradley_New_QV::SpeedButton1Click()
{
    const BBReadResult chosen =
        ExecuteBBRead("*.brd;*.legend", DynFolder(), "Select the Bradley Style Model");
    if (chosen.Name == BBReadClosed) return;
    if (chosen.Name.empty()) {
        // A new model: its first term is asked for in the Edit Model window.
        SpeedButton2Click();
        if (!EditWindow) return;
        EditWindow->raise();
        EditWindow->SpeedButton2Click();
        NewModel = true;
        return;
    }
    if (!OpenModelFile((std::filesystem::path(chosen.Folder) / chosen.Name).string()) || !Optimiser) return;
    Optimiser->Counter = 0;
    Button1->hide();
    Optimiser->Running = false;
}

// Opens the edit window at the mouse pointer on the current model. The shown range is copied at
// this moment, so later navigation in this window does not pass through here until the button is
// used again.
void TBradley_New_QV::SpeedButton2Click()
{
    if (!EditWindow) return;
    EditWindow->FirstBar = FirstBar;
    EditWindow->LastBar = LastBar;
    if (Optimiser) Optimiser->Counter = 0;
    EditWindow->move(QCursor::pos());
    EditWindow->show();
    EditWindow->ShowModel();
}

// Saves into the Dyn folder under the model's file name, whatever folder the name came from:
// "x/abc.legend" is written as "abc.brd" there. A model without a file name goes through Save As
// instead.
void TBradley_New_QV::SpeedButton3Click()
{
    if (!Model) return;
    std::filesystem::path name = std::filesystem::path(Model->Events.FileName).filename();
    if (name.empty()) {
        SpeedButton13Click();
        return;
    }
    name.replace_extension(".brd");
    // The folder need not exist yet. Creating it when it is already there does nothing.
    std::filesystem::create_directories(DynFolder());
    Model->SaveToFile((std::filesystem::path(DynFolder()) / name).string());
}

void TBradley_New_QV::SpeedButton13Click()
{
    if (!Model) return;
    platform::FileDialogOptions options;
    options.title = "Save As";
    options.filter = "Bradley Model|*.brd";
    options.initialDir = DynFolder();
    // Mode 4 models get a header made from a typed description and the current time, and the file
    // dialog opens without a proposed name. Other modes keep their header and propose the name
    // they already have. Cancelling the description ends the whole save.
    if (Model->Mode == 4) {
        QInputDialog input(this);
        input.setWindowTitle(QStringLiteral("Input Model Description"));
        input.setLabelText(QStringLiteral("Description"));
        input.setTextValue(QStringLiteral(" "));
        if (platform::RunModal(input) != platform::mrOk) return;
        // The header's words are separated by "@" and its lines by "^": neither may come from the text.
        std::string description = platform::FromUnicode(input.textValue());
        for (char& c : description)
            if (c == '@' || c == '^' || static_cast<unsigned char>(c) < 32) c = ' ';
        if (description.empty()) description = " ";
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        Model->Events.Header = TBradleyTEvList::CustomHeader(description, platform::FromUnicode(now));
    } else {
        options.defaultName = std::filesystem::path(Model->Events.FileName).filename().string();
    }
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return;
    std::filesystem::path name(*chosen);
    // The extension is forced, so a typed "spring" or "spring.txt" is written as "spring.brd" and
    // is matched by the "*.brd" filter on opening.
    name.replace_extension(".brd");
    Model->SaveToFile(name.string());
}

// Hands the barometer to the save dialog as pairs of time and value. Bars count from 1, so entry 0
// is left out, and empty values are dropped rather than exported. With fewer than two points there
// is no series to save and no dialog appears.
void TBradley_New_QV::SpeedButtonExelClick()
{
    if (!Model || !Series) return;
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    // The form gets a pointer into Series and not a copy, so Series has to live as long as the
    // form. The form is modal and is destroyed at the end of this method.
    form->TimeZone = &Series->TimeSet.TimeZone();
    for (int i = 1; i < Model->Barometer.Count(); ++i) {
        const double v = Model->Barometer.GetItem(i);
        if (!IsEmptyValue(v)) form->Points.Add(Series->TOfIndex(i), v, 0);
    }
    if (form->Points.Count() < 2) return;
    form->FormShow();
    platform::RunModal(*form);
}

// Turns a model line into a strategy curve: scaled by UnitScaledLine, stored one value per bar as
// float and drawn over the range 0 to 1. Bars start out empty and only filled values are copied,
// so gaps stay gaps and entry 0 stays empty. Series must not be null; both callers check it.
std::unique_ptr<TStrategyElement> TBradley_New_QV::UnitCurveElement(const TOrvuDoubleList& Line,
                                                                    const std::string& Name) const
{
    const std::vector<double> scaled = UnitScaledLine(Line);
    std::vector<float> bars(scaled.size(), static_cast<float>(EmptyValue));
    for (std::size_t i = 1; i < scaled.size(); ++i)
        if (!IsEmptyValue(scaled[i])) bars[i] = static_cast<float>(scaled[i]);
    auto element = TCurveElement::CreateFromBars(Series, bars, Name, -1);
    element->SetDrawRange(0, 1, 0);
    return element;
}

// Sends the barometer to the strategy and, when the ROC box is on, its speed line as a second
// curve. A negative slot means that the first curve was not placed, and the second is then not
// attempted.
void TBradley_New_QV::SpeedButton4Click()
{
    if (!Model || !Model->Computed || !Series) return;
    const int slot = HandCurveToStrategy("Bradley", [this]() -> std::unique_ptr<TStrategyElement> {
        return UnitCurveElement(Model->Barometer, "Bradley");
    });
    if (slot < 0 || !CheckBoxDerive->isChecked()) return;
    const TStrategyElement* barometer = ProgramStrategyTable().Element(slot);
    if (!barometer) return;
    std::unique_ptr<TStrategyElement> speed = UnitCurveElement(Model->Speed, barometer->Name + " Derive");
    // The second curve takes a paler shade of the first one's colour and the same width, so the
    // two can be recognised as a pair. Name, colour and width are read from the first element
    // before the table is changed again.
    speed->Color = PalerStrategyColour(barometer->Color);
    speed->Width = barometer->Width;
    if (AddStrategyElement(std::move(speed)) < 0) return;
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
}

// The same transfer for a caller that brings its own name, colour and width. Free space is checked
// before the curve is built, and the result tells whether it went into the table. Other windows
// are told after the table has changed, so that they find the curve there.
bool TBradley_New_QV::SendBarometerToStrategy(const std::string& Name, std::uint32_t Color, int Width)
{
    if (!Model || !Model->Computed || !Series || FindFreeStrategySlot() < 0) return false;
    std::unique_ptr<TStrategyElement> element = UnitCurveElement(Model->Barometer, Name);
    element->Color = Color;
    element->Width = Width;
    if (AddStrategyElement(std::move(element)) < 0) return false;
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
    return true;
}

// Lets the user edit colour, width and title together and then brings the places that show them
// into line. Cancelling changes nothing. ModelName is left as it is, so the title strip inside the
// chart keeps the model's name.
void TBradley_New_QV::SpeedButtonColorClick()
{
    TLineStyleRec rec{static_cast<std::int32_t>(LineColor), 0, 0, SpinEdit1->value()};
    std::string caption = platform::FromUnicode(windowTitle()).substr(0, 255);
    if (!EditLineColorAndWidthWithHeader(rec, caption, 255)) return;
    const auto colour = static_cast<platform::TColor>(rec.Color);
    ApplyLineColor(colour);
    InfoShape->SetBrushColor(colour);
    setWindowTitle(platform::ToUnicode(caption));
    if (ServePanel) {
        ServePanel->SetColor(colour);
        ServePanel->SetCaption(caption.size() > 20 ? caption.substr(0, 18) + ".." : caption);
    }
    // The dialog can return a width outside what the spin box offers, so it is brought into 1 to
    // 10. A changed value also triggers the repaint connected to the box.
    SpinEdit1->setValue(std::clamp(static_cast<int>(rec.Thickness), 1, 10));
    const int grid = TColorGrid::IndexOfColor(colour);
    if (grid >= 0) {
        // Without the blocker, selecting the row would run the grid's own handler, which sets the
        // colour and repaints once more. A colour that is not in the grid leaves the row as it is.
        const QSignalBlocker block(ColorGrid1);
        ColorGrid1->setCurrentRow(grid);
    }
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    MainView.RepaintMainChart();
}

// Moves or resizes the shown range by 6 percent of its span. For bars 101 to 201 the step is 6:
// zooming out gives 95 to 207, zooming in 107 to 195 and going later 107 to 207. The new range is
// worked out in local variables and stored when it has passed the checks.
void TBradley_New_QV::Navigate(Step How)
{
    const int n = Model ? Model->BarCount() : 0;
    if (n <= 0) return;
    const int d = static_cast<int>(std::nearbyint(0.06 * (LastBar - FirstBar)));
    int first = FirstBar, last = LastBar;
    switch (How) {
    case Step::ZoomOut:
        // For a short range 6 percent rounds to 0 and the button would have no effect, so the step
        // is at least one bar here and in both moves.
        first -= std::max(d, 1);
        last += std::max(d, 1);
        break;
    case Step::ZoomIn:
        first += d;
        last -= d;
        break;
    case Step::Later:
        first += std::max(d, 1);
        last += std::max(d, 1);
        break;
    case Step::Earlier:
        first -= std::max(d, 1);
        last -= std::max(d, 1);
        break;
    }
    // Both ends are kept within bars 1 to n. If fewer than six bars would remain, the former range
    // stays.
    first = std::max(first, 1);
    last = std::min(last, n);
    if (last - first < 5) return;
    FirstBar = first;
    LastBar = last;
    RefreshOccursFlags();
    RepaintCharts();
}

void TBradley_New_QV::SpeedButton7Click()
{
    Navigate(Step::ZoomOut);
}
void TBradley_New_QV::SpeedButton9Click()
{
    Navigate(Step::ZoomIn);
}
void TBradley_New_QV::SpeedButton10Click()
{
    Navigate(Step::Later);
}
void TBradley_New_QV::SpeedButton11Click()
{
    Navigate(Step::Earlier);
}
void TBradley_New_QV::SpeedButton8Click()
{
    FirstBar = 1;
    // Without a model or bars the range becomes 1 to 1 rather than 1 to 0, so LastBar is not below
    // FirstBar. DrawLines draws nothing for a range of a single bar.
    LastBar = std::max(1, Model ? Model->BarCount() : 1);
    RefreshOccursFlags();
    RepaintCharts();
}

// Sets the enabled and visible state of the controls from the present state, every 300 ms, because
// the edit window can become busy, idle or hidden without telling this window. It is also called
// directly where waiting for the next tick would leave the buttons out of date.
void TBradley_New_QV::Timer1Timer()
{
    BitBtn1->setEnabled(!Busy && Model && Model->Events.Count() > 0);
    // The button panel while the Edit Model window is idle; "Open" while it is hidden.
    const bool editing = EditWindow && EditWindow->isVisible();
    const bool idle = !EditWindow || !EditWindow->IsBusy();
    SpeedButton1->setEnabled(idle && !editing);
    SpeedButton2->setEnabled(idle && EditWindow != nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton13, BitBtn2})
        w->setEnabled(idle);
    // The target group waits for a computed model of at least two events over a loaded price series.
    const bool fit = Model && Model->Events.Count() >= 2 && Model->Computed && Series &&
                     Series->TimeSet.Count() > 0 && Model->Mode >= 1 && Model->Mode <= 5;
    // A button that is already pressed stays enabled even if the model no longer fits, since a
    // disabled one could not be released again.
    SpeedButton12->setEnabled(fit || SpeedButton12->isChecked());
    SpinEdit5->setVisible(ComboBox1->currentIndex() == 0);
    SpinEdit6->setVisible(ComboBox1->currentIndex() == 1);
    SpinEdit8->setVisible(ComboBox2->currentIndex() == 1);
}

// This window stays on top, so activating it could cover the open edit window; that one is raised
// again. Coming back here also ends the new model state that SpeedButton1Click set.
void TBradley_New_QV::changeEvent(QEvent* event)
{
    TPredictorForm::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (EditWindow && EditWindow->isVisible()) EditWindow->raise();
    NewModel = false;
}

// Does the main chart repaint that slider moves have asked for. The flag is cleared first, so
// changes within one second lead to one repaint and an idle window costs nothing.
void TBradley_New_QV::Timer2Timer()
{
    if (!MainRepaintPending) return;
    MainRepaintPending = false;
    MainView.RepaintMainChart();
}

void TBradley_New_QV::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // Showing a hidden window again must not replace the model and lose the user's work, so the
    // rest runs at the first showing alone.
    if (shown_) return;
    shown_ = true;
    Model = std::make_unique<TBradleyTEvList>(Series);
    Model->ResetGroups();
    EditWindow = std::make_unique<TWBradley_New_Edit>();
    EditWindow->setFont(font());
    // The edit window gets a plain pointer while this window keeps ownership. Replacing Model
    // later would leave that pointer dangling, which is why loading fills the existing object.
    EditWindow->Model = Model.get();
    EditWindow->Series = Series;
    EditWindow->Profile = Profile;
    PrepareTargetGroup();
    FirstBar = 1;
    LastBar = std::max(1, Model->BarCount());
    InfoShape->SetBrushColor(LineColor);
    const int grid = TColorGrid::IndexOfColor(LineColor);
    if (grid >= 0) {
        const QSignalBlocker block(ColorGrid1);
        ColorGrid1->setCurrentRow(grid);
    }
    Timer1->start();
    Timer2->start();
    Timer1Timer();
    // The file is opened last because loading needs the model, the edit window and the timers'
    // controls in place. Timer1Timer runs before it to give the buttons a valid state, and again
    // after it because the loaded model changes what is possible.
    if (!FileToOpen.empty()) OpenModelFile(FileToOpen);
    Timer1Timer();
}

// Closing is refused while a calculation, the edit window or the optimiser is at work, as each of
// them still uses the model. Otherwise the chosen target is written for later use, the edit window
// is hidden and the panels are freed before the base class closes the window.
void TBradley_New_QV::closeEvent(QCloseEvent* event)
{
    if (Busy || (EditWindow && EditWindow->IsBusy()) || (Optimiser && Optimiser->Running)) {
        event->ignore();
        return;
    }
    if (Optimiser) {
        TIndicatorDescriptor target;
        Frame_Stock_Index1->GetStockIndex(target);
        try {
            WriteScenarioTarget(target);
        } catch (const std::exception&) {
            // The target file only helps the next window: closing goes on without it.
        }
    }
    // The edit window is created without an owner, so it would stay on the screen after this one
    // has closed.
    if (EditWindow) EditWindow->hide();
    FreeTermPanels();
    TPredictorForm::closeEvent(event);
}

// Reacts to messages sent between the program's windows. Those not handled here go on to the base
// class.
void TBradley_New_QV::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    switch (message) {
    case platform::WM_REPAINT_CHARTS:
        PaintBox1->update();
        return;
    case platform::WM_DATA_RELEASED:
        for (int k = 0; k < 3; ++k)
            platform::ProcessPendingEvents();
        close();
        return;
    case platform::WM_BRADLEY_MODEL_CHANGED:
        // A change of another window's model is not this window's business.
        if (!Model || (lParam != 0 && lParam != TWBradley_New_Edit::ModelTag(Model.get()))) return;
        // Pending events are processed in the middle of this case, so the chart and both
        // calculating buttons are disabled first; a click handled at that point would meet a model
        // that is not yet brought up to date.
        PaintBox1->setEnabled(false);
        BitBtn1->setEnabled(false);
        BitBtnOpt->setEnabled(false);
        platform::ProcessPendingEvents();
        // The codes separate how much must be redone. 0 recalculates from the known occurrences
        // and rebuilds the lines, if there is a result; 1 and 2 make the result invalid, so the
        // charts stay empty until it is computed again. 2 and 3 also rebuild the term panels.
        if (wParam == 0 && Model->Computed) {
            Model->RecalcFromOccurrences();
            RebuildLines();
        } else if (wParam == 1 || wParam == 2) {
            Model->Computed = false;
        }
        if (wParam == 2 || wParam == 3) BuildTermPanels();
        PaintBox1->setEnabled(true);
        BitBtnOpt->setEnabled(true);
        // BitBtn1 is not enabled directly here: whether it may be used depends on Busy and the
        // event count, which Timer1Timer checks.
        Timer1Timer();
        RepaintCharts();
        return;
    case platform::WM_OPTIONS_CHANGED:
        if (!Model) return;
        for (TTermPanel1* panel : TermPanels)
            if (panel->Term < Model->Active.Count())
                panel->ShowSlider(Model->Active.GetItem(panel->Term) == 1);
        return;
    default:
        TPredictorForm::OnModelMessage(message, wParam, lParam);
    }
}

// --- drawing ----------------------------------------------------------------------------------------

void TBradley_New_QV::DrawLines(platform::Canvas& Canvas, const TRect& R, const TOrvuDoubleList& Barometer,
                                const TOrvuDoubleList& Speed, const TOrvuDoubleList& Zones, int From, int To,
                                bool WithTerms, bool ZonesShown)
{
    // Draws one set of lines into R, for the window's own chart and for the main chart. Bars From
    // to To span the width, and a range without two different ends has no scale and draws nothing.
    // Zones come first so that the lines lie over them. With WithTerms set, Model must not be
    // null.
    if (To <= From) return;
    if (ZonesShown && CheckBoxZones->isChecked())
        DrawColorStrip(Zones, Canvas, R, platform::clWhite, platform::clWhite, From, To, ZoneColor);
    // The list reports row -1 when nothing is selected. Raising that to 0 gives the gradient a
    // partner colour from the table.
    const int grid = std::max(ColorGrid1->currentRow(), 0);
    if (CheckBoxColored->isChecked()) {
        DrawBars(Barometer, Canvas, R, From, To, ColorGrid1->Color(LineColor), BradleyPartnerColor(grid),
                 ColorGrid1->Color(LineColor));
    } else {
        Canvas.pen.Color = ColorGrid1->Color(LineColor);
        Canvas.pen.Width = SpinEdit1->value();
        DrawRangeSkipValue(Barometer, Canvas, R, From, To, 0.0);
    }
    if (CheckBoxDerive->isChecked()) {
        Canvas.pen.Color = ColorGrid2->Color(0xFF0000);
        Canvas.pen.Width = SpinEdit3->value();
        DrawRangeSkipValue(Speed, Canvas, R, From, To, 0.0);
    }
    // Turning points and term lines are stored by the model's own bar numbers. The call that draws
    // on price bars passes false, because these positions would not match its axis.
    if (!WithTerms) return;
    if (CheckBoxTurnPoints->isChecked()) {
        Canvas.pen.Color = TurningPointColor;
        Canvas.pen.Width = 1;
        for (int k = 0; k < Model->TurningPoints.Count(); ++k) {
            const double x = Model->TurningPoints.GetItem(k);
            // Turning points outside the shown range would be placed beyond the edges of R.
            if (x < From || x > To) continue;
            const int px = ValueToPixel(R.Left, R.Right, From, To, x);
            Canvas.MoveTo(px, R.Top);
            Canvas.LineTo(px, R.Bottom);
        }
    }
    for (TTermPanel1* panel : TermPanels) {
        // After an edit the model may have fewer term lines than there are panels, so the term
        // number is checked before it is used as an index.
        if (!panel->ShowLine->isChecked() || panel->Term >= static_cast<int>(Model->TermSeries.size()))
            continue;
        Canvas.pen.Color = panel->Color;
        Canvas.pen.Width = SpinEdit2->value();
        DrawRange(Model->TermSeries[static_cast<std::size_t>(panel->Term)], Canvas, R, From, To);
    }
}

// Paints from back to front: white ground, title strip, forecast area, barometer with target,
// prices, time scale and marks, and the zoom rectangle on top. Without a computed model the chart
// stays white.
void TBradley_New_QV::PaintOwnChart(platform::Canvas& Canvas, const TRect& R)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (!Model || !Model->Computed || Model->Barometer.Count() == 0) return;
    Canvas.font.Name = "Arial";
    // The title grows with the chart height within 6 to 13: a height of 250 gives size 10. The
    // strip height is measured after the font is set, as it depends on it.
    Canvas.font.SetSize(std::clamp((R.Bottom - R.Top) / 25, 6, 13));
    const int strip = Canvas.TextHeight(ModelName) + 2;
    Canvas.brush.Color = TitleStripColor;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Top + strip);
    Canvas.TextOut(R.Left + (R.Right - R.Left - Canvas.TextWidth(ModelName)) / 2, R.Top + 1, ModelName);
    Canvas.brush.Color = platform::clWhite;
    const int plotTop = R.Top + strip;
    const int height = R.Bottom - plotTop;
    const int from = std::max(FirstBar, 1), to = std::min(LastBar, Model->BarCount());
    const TRect plot{R.Left, plotTop, R.Right, R.Bottom};
    // The forecast area after the LBC.
    if (Series && Profile && Series->TimeSet.Count() > 2 && !IsEmptyValue(Profile->GetLBC()) && to > from) {
        const int lbc = Series->ScaleIndexOfT(Profile->GetLBC());
        // An LBC to the right of the shown bars colours nothing. One at or before the first shown
        // bar colours the whole plot, and one in between colours from its own place to the right
        // edge. The area is filled before the lines, which it would otherwise cover.
        if (lbc <= to) {
            const int x = lbc <= from ? plot.Left : ValueToPixel(plot.Left, plot.Right, from, to, lbc);
            Canvas.brush.Color = QV_TestingColor;
            Canvas.FillRect(x, plot.Top, plot.Right, plot.Bottom);
            Canvas.brush.Color = platform::clWhite;
        }
    }
    // The barometer panel, the slot panel when the series shows slots in their own panel, the price
    // panel, and a strip for the time scale under them.
    const int scale = std::min(20, height / 5);
    const int body = height - scale;
    const bool slotPanel = Series && Series->TimeSet.HasShownOwnPanelIndicator();
    const TRect barometer{R.Left, plotTop, R.Right, plotTop + body * (slotPanel ? 50 : 75) / 100};
    // BarAtX turns mouse positions into bars with this rectangle, so mouse handling relies on the
    // layout of the latest paint.
    BarometerRect = barometer;
    const TRect slotRect{R.Left, barometer.Bottom, R.Right, plotTop + body * 75 / 100};
    const TRect prices{R.Left, plotTop + body * 75 / 100, R.Right, R.Bottom - scale};
    const TRect timeScale{R.Left, R.Bottom - scale, R.Right, R.Bottom};
    DrawLines(Canvas, barometer, Model->Barometer, Model->Speed, Model->Zones, from, to, true, true);
    DrawTarget(Canvas, barometer, from, to);
    // The grid prices of the shown bars under the barometer.
    if (Series) {
        TOrvuDoubleList closes;
        // Entry 0 is an empty filler that makes the list index equal to the bar number. Bars
        // beyond the price table, such as those of the forecast, are empty too, so the price line
        // ends where the prices end.
        for (int i = 0; i <= Model->BarCount(); ++i)
            closes.Add(i >= 1 && i <= Series->TableBars() ? Series->Bar(i).GridPrice : EmptyValue);
        Canvas.pen.Color = platform::clBlack;
        Canvas.pen.Width = 1;
        DrawRange(closes, Canvas, prices, from, to);
        // The time scale and marks need two different moments; a single bar would give t1 equal to
        // t2.
        if (to > from) {
            const double t1 = Series->TOfIndex(from), t2 = Series->TOfIndex(to);
            if (slotPanel) {
                const TTime_Set& set = Series->TimeSet;
                PaintSlots(set, Canvas, slotRect, set.SlotsByPanelFlag(true), set.SlotColor, set.SlotColor2,
                           SlotPolyline, t1, t2, 0, 10000.0);
            }
            Series->DrawTimeScale(Canvas, timeScale, t1, t2);
            const TRect marked{R.Left, plotTop, R.Right, prices.Bottom};
            DrawLevelMarkLine(*Series, Canvas, marked, from, to);
            if (Profile) Profile->DrawLBCLine(Canvas, marked, t1, t2);
        }
    }
    if (RubberBand) {
        Canvas.pen.Color = platform::clBlack;
        Canvas.pen.Width = 1;
        Canvas.pen.Style = platform::PenStyle::Dot;
        Canvas.MoveTo(PressX, PressY);
        Canvas.LineTo(CurrentX, PressY);
        Canvas.LineTo(CurrentX, CurrentY);
        Canvas.LineTo(PressX, CurrentY);
        Canvas.LineTo(PressX, PressY);
        // The pen is set back to solid so that later drawing on this canvas is not dotted.
        Canvas.pen.Style = platform::PenStyle::Solid;
    }
}

// Maps a pixel to the nearest bar. With the left edge at 0, a width of 400 and bars 1 to 201, X =
// 100 gives 1 + 100 * 200 / 400 = 51. Positions outside the chart give the first or last bar. The
// range is passed in because a drag must be measured against the range at its start.
int TBradley_New_QV::BarAtX(int X, int First, int Last) const
{
    const int width = std::max(1, BarometerRect.Right - BarometerRect.Left);
    const double bar = First + static_cast<double>(X - BarometerRect.Left) * (Last - First) / width;
    // std::clamp requires that the lower limit is not above the upper one, which the max ensures
    // even for a reversed range.
    return std::clamp(static_cast<int>(std::nearbyint(bar)), First, std::max(First, Last));
}

void TBradley_New_QV::ChartMouseDown(int X, int Y, bool)
{
    Pressed = true;
    PressX = CurrentX = X;
    PressY = CurrentY = Y;
    // The range is remembered because panning changes FirstBar and LastBar during the drag.
    // Measuring against the moving range would count the shift again with each mouse move.
    PressFirst = FirstBar;
    PressLast = LastBar;
    PressMoment = Series && Model && Model->BarCount() > 0 ? Series->TOfIndex(BarAtX(X, FirstBar, LastBar))
                                                           : EmptyValue;
    RubberBand = false;
}

// Shows the moment under the mouse and passes it to the other windows, pressed or not. With a
// button down it either stretches the zoom rectangle, for the right button or zoom mode, or pans
// the range.
void TBradley_New_QV::ChartMouseMove(int X, int Y, bool RightButton)
{
    if (!Series || !Model || Model->BarCount() <= 0) return;
    const double moment = Series->TOfIndex(BarAtX(X, FirstBar, LastBar));
    StatusBar1->showMessage(platform::ToUnicode(DateTimeToShortText(moment)));
    ChartCursorMoment = moment;
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
    if (!Pressed) return;
    CurrentX = X;
    CurrentY = Y;
    if (RightButton || SpeedButton6->isChecked()) {
        RubberBand = true;
        PaintBox1->update();
        return;
    }
    // The moment is empty when the press found no series or bars, so there is nothing to pan from.
    if (IsEmptyValue(PressMoment)) return;
    // The shown range follows the mouse; a move that would leave the bars is ignored.
    const int shift = BarAtX(PressX, PressFirst, PressLast) - BarAtX(X, PressFirst, PressLast);
    const int first = PressFirst + shift, last = PressLast + shift;
    if (first < 1 || last > Model->BarCount()) return;
    FirstBar = first;
    LastBar = last;
    RepaintCharts();
}

// Finishes a drag in one of three ways. In mark mode without a rectangle, a drag of 5 pixels or
// more marks the bars passed over and a shorter one counts as a click on a single bar. Otherwise
// the range zooms to the rectangle. A release without a press here is ignored.
void TBradley_New_QV::ChartMouseUp(int X, int)
{
    if (!Pressed) return;
    Pressed = false;
    const int n = Model ? Model->BarCount() : 0;
    if (n > 0 && Series) {
        int a = BarAtX(PressX, PressFirst, PressLast), b = BarAtX(X, PressFirst, PressLast);
        // A drag to the left gives the bars in falling order; the mark and the zoom both need the
        // smaller one first.
        if (a > b) std::swap(a, b);
        a = std::clamp(a, 1, n);
        b = std::clamp(b, 1, n);
        if (SpeedButton5->isChecked() && !RubberBand) {
            if (std::abs(X - PressX) >= 5) {
                LevelMark.First = a;
                LevelMark.Last = b;
                SetLevelMark(LevelMark, -1, 0, EmptyValue);
                if (Series->TableComputed) platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
            } else if (Series->TableComputed) {
                const int bar = BarAtX(X, FirstBar, LastBar);
                SetLevelMark(LevelMark, bar, 0, Series->TOfIndex(bar));
                platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
            }
        } else if (b - a >= 2) {
            FirstBar = a;
            LastBar = b;
            RefreshOccursFlags();
            MainView.RepaintMainChart();
        }
    }
    RubberBand = false;
    PressMoment = EmptyValue;
    PaintBox1->update();
}

bool TBradley_New_QV::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox1) {
        // The cast gives null for events that are not mouse events, such as paint or resize, and
        // these pass straight through.
        const auto* mouse = dynamic_cast<QMouseEvent*>(Event);
        if (mouse) {
            const QPoint p = mouse->position().toPoint();
            // Both tests are needed: a move event names no single button but lists those held,
            // while a release names the button that is no longer in that list.
            const bool right =
                (mouse->buttons() & Qt::RightButton) != 0 || mouse->button() == Qt::RightButton;
            if (Event->type() == QEvent::MouseButtonPress) ChartMouseDown(p.x(), p.y(), right);
            if (Event->type() == QEvent::MouseMove) ChartMouseMove(p.x(), p.y(), right);
            if (Event->type() == QEvent::MouseButtonRelease) ChartMouseUp(p.x(), p.y());
        }
    }
    // The event is passed on, so the paint box still gets its normal handling.
    return TPredictorForm::eventFilter(Watched, Event);
}

// Draws the model on the main chart. On its normal axis it uses the lines by model bar, which
// start at 1; on the price bar axis it uses the lines resampled to price bars, which start at 0.
// Both ranges are cut to what the lists hold.
void TBradley_New_QV::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                  int)
{
    if (!Model || !Model->Computed || !View) return;
    const bool separate = IsInSeparatePanel();
    if (!BarAxis) {
        const int from = std::max(View->ViewFirstIdx, 1), to = std::min(View->ViewLastIdx, Model->BarCount());
        DrawLines(Canvas, R, Model->Barometer, Model->Speed, Model->Zones, from, to, true, separate);
    } else {
        const int count = Model->BarometerOnPriceBars.Count();
        const int from = std::max(View->ViewFirstBar, 0), to = std::min(View->ViewLastBar, count - 1);
        DrawLines(Canvas, R, Model->BarometerOnPriceBars, Model->SpeedOnPriceBars, Model->ZonesOnPriceBars,
                  from, to, false, separate);
    }
    // Zones and the title appear only if the model has a panel to itself. The brush is cleared
    // before the text so that its background does not cover the lines.
    if (separate) {
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(8);
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.TextOut(R.Left + 2, R.Top + 2, platform::FromUnicode(windowTitle()));
    }
}

// Before the service panel has been created there is no box to check, and the model counts as not
// shown.
bool TBradley_New_QV::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TBradley_New_QV::GetServePanel()
{
    return ServePanel;
}

bool TBradley_New_QV::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
