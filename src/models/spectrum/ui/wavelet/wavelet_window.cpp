/*
 * Lets the user set a period range and view options, runs the wavelet calculation and turns mouse
 * positions into a period, a date and a zoom. The numbers live in Grid; both paint boxes read
 * Grid, the controls and the Track and Drag fields while painting, so handlers change that state
 * and then ask for a repaint. Calculate copies the range into Grid and runs it, and the grid calls
 * back here to process events, show progress and learn of a break. A changed range drops the
 * Calculated flag, without which the mouse handlers do nothing. Requests to the owner go out
 * through SendToOwner as numbered commands.
 */
#include "models/spectrum/ui/wavelet/wavelet_window.hpp"

#include "core/drawing/chart_look.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/spectrum/wavelet/wavelet_painter.hpp"
#include "platform/atomic_save.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/timer.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// The diagram's paint box with its mouse handlers.
class TWaveletPaintBox : public TFlickerFreePaintBox
{
public:
    using TFlickerFreePaintBox::TFlickerFreePaintBox;
    // Coordinates are whole pixels inside the box. An unset handler is skipped, so the box can
    // exist before its owner has wired it.
    std::function<void(int, int)> OnDown, OnUp;
    // The bool tells whether a mouse button is held during the move.
    std::function<void(int, int, bool)> OnMove;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (OnDown) OnDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // In a move event button() is Qt::NoButton by definition; the held state is found in
        // buttons().
        if (OnMove)
            OnMove(e->position().toPoint().x(), e->position().toPoint().y(), e->buttons() != Qt::NoButton);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (OnUp) OnUp(e->position().toPoint().x(), e->position().toPoint().y());
    }
};

// The cycle list: its drag carries what the diagram's owner set (no raw pointer).
class TWaveletCycleList : public QListWidget
{
public:
    // Keeps a reference to the window and not a copy of its format, so a format or handle set
    // after construction counts at the next drag. The list is a descendant widget of that window,
    // which keeps the reference valid while the list is in use.
    TWaveletCycleList(QWidget* Parent, const TSS_S29N_Wavelet& Window) : QListWidget(Parent), window_(Window)
    {
    }

protected:
    QStringList mimeTypes() const override
    {
        if (window_.ListDragFormat.empty()) return {};
        return {QString::fromStdString(window_.ListDragFormat)};
    }
    // Returning nullptr makes Qt give up the drag, which is how an empty format turns dragging off
    // although setDragEnabled is on. Otherwise the caller takes over the new object.
    QMimeData* mimeData(const QList<QListWidgetItem*>&) const override
    {
        if (window_.ListDragFormat.empty()) return nullptr;
        auto* data = new QMimeData;
        // The handle travels as decimal text, for example 4711 as the four characters "4711", so a
        // drop target has to parse it back into a number.
        data->setData(QString::fromStdString(window_.ListDragFormat),
                      QByteArray::number(window_.ListDragHandle));
        return data;
    }

private:
    const TSS_S29N_Wavelet& window_;
};

// Hands the widget back with its own type, so that creating, naming and storing it fit into one
// expression.
template <class T> T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// Turns each byte into one character, as Latin-1 does. A text in UTF-8 would show a non-ASCII
// letter as two or more characters.
QString Q(const std::string& Text)
{
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace

// Builds all controls with their starting values first and connects the handlers last, so setting
// those values runs none of the handlers below.
TSS_S29N_Wavelet::TSS_S29N_Wavelet(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Wavelet Diagram"));
    resize(659, 532);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* root = new QHBoxLayout(this);

    // The plot area: the ruler, the diagram, the tool bar, the progress and the read-out.
    auto* centre = new QVBoxLayout;
    root->addLayout(centre, 1);
    PaintBox2 = Named(new TFlickerFreePaintBox(this), "PaintBox2");
    PaintBox2->setFixedHeight(19);
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox2Paint(c); };
    centre->addWidget(PaintBox2);
    auto* diagram = new TWaveletPaintBox(this);
    PaintBox1 = Named(diagram, "PaintBox1");
    PaintBox1->setMinimumSize(300, 200);
    // Without tracking, Qt reports moves only while a button is held, and the cross-hair, ruler
    // and read-out would not follow a free mouse.
    PaintBox1->setMouseTracking(true);
    PaintBox1->setCursor(Qt::CrossCursor);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox1Paint(c); };
    diagram->OnDown = [this](int x, int y) { MouseDown(x, y); };
    diagram->OnMove = [this](int x, int y, bool held) { MouseMove(x, y, held); };
    diagram->OnUp = [this](int x, int y) { MouseUp(x, y); };
    centre->addWidget(PaintBox1, 1);
    auto* tools = new QHBoxLayout;
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "[ ]", "Full Size");
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "<>");
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "<->");
    SpeedButton9 = platform::MakeToolButton(this, "SpeedButton9", ">-<");
    SpeedButton10 = platform::MakeToolButton(this, "SpeedButton10", ">>");
    SpeedButton11 = platform::MakeToolButton(this, "SpeedButton11", "<<");
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, SpeedButton8, SpeedButton7, SpeedButton9,
                                                      SpeedButton10, SpeedButton11})
        tools->addWidget(w);
    tools->addStretch();
    BitBtnPhaseMaxima =
        platform::MakeButton(this, "BitBtnPhaseMaxima", "Phase Maxima", "Save the phase maxima of every bar");
    tools->addWidget(BitBtnPhaseMaxima);
    centre->addLayout(tools);
    Panel5 = Named(new QWidget(this), "Panel5");
    auto* progress = new QHBoxLayout(Panel5);
    Gauge1 = Named(new QProgressBar(Panel5), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setStyleSheet(
        QStringLiteral("QProgressBar { background: yellow; } QProgressBar::chunk { background: red; }"));
    BitBtn3 = platform::MakeButton(Panel5, "BitBtn3", "Break");
    progress->addWidget(Gauge1, 1);
    progress->addWidget(BitBtn3);
    // Hidden except while BitBtn1Click is calculating, since the progress bar and Break have no
    // use at other times.
    Panel5->hide();
    centre->addWidget(Panel5);
    StatusBar1 = Named(new QLabel(this), "StatusBar1");
    centre->addWidget(StatusBar1);

    // The right panel: 166 pixels, or what its number boxes need to show their largest values whole.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelRight"));
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    root->addWidget(panel);
    auto* right = new QGridLayout(panel);
    // Counts the grid rows as they are filled. A line that shares its row with the next widget
    // uses row, and the last widget of a row uses row++.
    int row = 0;
    BitBtn1 = platform::MakeButton(panel, "BitBtn1", "Calculate");
    right->addWidget(BitBtn1, row++, 0, 1, 3);
    right->addWidget(new QLabel(QStringLiteral("Period Frame"), panel), row++, 0, 1, 3);
    right->addWidget(new QLabel(QStringLiteral("Min="), panel), row, 0);
    SpinEdit6 = platform::MakeSpin(panel, "SpinEdit6", 1, 10000, 10);
    right->addWidget(SpinEdit6, row, 1);
    right->addWidget(new QLabel(QStringLiteral("bars"), panel), row++, 2);
    right->addWidget(new QLabel(QStringLiteral("Max="), panel), row, 0);
    SpinEdit2 = platform::MakeSpin(panel, "SpinEdit2", 1, 1000000, 10);
    right->addWidget(SpinEdit2, row, 1);
    ComboBox6 = platform::MakeCombo(panel, "ComboBox6", {"d", "y", "h"});
    right->addWidget(ComboBox6, row++, 2);
    right->addWidget(new QLabel(QStringLiteral("View"), panel), row++, 0, 1, 3);
    right->addWidget(new QLabel(QStringLiteral("Quality"), panel), row, 0);
    SpinEdit1 = platform::MakeSpin(panel, "SpinEdit1", 10, 10000, 100);
    right->addWidget(SpinEdit1, row++, 1, 1, 2);
    ComboBox1 = platform::MakeCombo(panel, "ComboBox1", {"Amplitude", "Phase"});
    right->addWidget(ComboBox1, row++, 0, 1, 3);
    ComboBox2 =
        platform::MakeCombo(panel, "ComboBox2", {"blue-red-yellow", "green-red-yellow", "whiye-black"});
    right->addWidget(ComboBox2, row++, 0, 1, 3);
    CheckBox1 = platform::MakeCheck(panel, "CheckBox1", "Show Cycles", true);
    CheckBox3 = platform::MakeCheck(panel, "CheckBox3", "Maxima Skeleton", false);
    CheckBox4 = platform::MakeCheck(panel, "CheckBox4", "Price Chart", false);
    for (QCheckBox* c : {CheckBox1, CheckBox3, CheckBox4})
        right->addWidget(c, row++, 0, 1, 3);
    SpeedButton2 = platform::MakeToolButton(panel, "SpeedButton2", "Hide spectrum");
    SpeedButton2->setCheckable(true);
    right->addWidget(SpeedButton2, row++, 0, 1, 3);
    right->addWidget(new QLabel(QStringLiteral("Filter"), panel), row++, 0, 1, 3);
    TrackBar1 = Named(new QSlider(Qt::Horizontal, panel), "TrackBar1");
    TrackBar1->setRange(WaveletEmphasisMin, WaveletEmphasisMax);
    TrackBar1->setValue(WaveletEmphasisDefault);
    TrackBar1->setToolTip(QStringLiteral("Emphasize short term cycles"));
    right->addWidget(TrackBar1, row, 0, 1, 2);
    SpeedButton3 = platform::MakeToolButton(panel, "SpeedButton3", "OK");
    right->addWidget(SpeedButton3, row++, 2);
    right->addWidget(new QLabel(QStringLiteral("Cycle Box"), panel), row++, 0, 1, 3);
    // The list gets the window itself because its drag data comes from ListDragFormat and
    // ListDragHandle.
    ListBox1 = Named(new TWaveletCycleList(panel, *this), "ListBox1");
    ListBox1->setDragEnabled(true);
    right->addWidget(ListBox1, row++, 0, 1, 3);
    BitBtnDel = platform::MakeButton(panel, "BitBtnDel", "D", "Delete Cycle");
    BitBtn5 = platform::MakeButton(panel, "BitBtn5", "C", "Clear");
    BitBtnWave = platform::MakeButton(panel, "BitBtnWave", "W", "Create Cycles Wave");
    right->addWidget(BitBtnDel, row, 0);
    right->addWidget(BitBtn5, row, 1);
    right->addWidget(BitBtnWave, row++, 2);
    right->addWidget(new QLabel(QStringLiteral("ov"), panel), row, 0);
    SpinEdit3 = platform::MakeSpin(panel, "SpinEdit3", 1, 32, 6);
    SpinEdit3->setToolTip(QStringLiteral("Amount of overtones"));
    right->addWidget(SpinEdit3, row++, 1, 1, 2);
    // Each number box as wide as its largest value needs ("Min=" 10000 shows whole, not "000").
    // At least 166 pixels wide, and as wide as the number boxes need in the font the window shows:
    // the layout's own least width, never an explicit one below it ("Min=" 5000 shows whole, not
    // "000").
    right->addItem(new QSpacerItem(166 - right->contentsMargins().left() - right->contentsMargins().right(),
                                   0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                   row++, 0, 1, 3);

    // Gives the grid a row count before the first calculation; FullView falls back on it while no
    // rows exist.
    Grid.RowCount = SpinEdit1->value();

    // The handlers.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Only raises a flag. The grid asks for it between batches of rows, after the pump has let
    // this click through, so the rows already being worked on are still finished.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { breakRequested_ = true; });
    connect(BitBtnPhaseMaxima, &QPushButton::clicked, this, [this] { SavePhaseMaxima(); });
    // Shared by Min, Max, Quality and the unit box. The periods are recomputed first because
    // ShowRangeState judges the values in Grid, and the picture is dropped because its rows belong
    // to the old range.
    const auto rangeChanged = [this] {
        CalcPeriodRange();
        ShowRangeState();
        if (Grid.Calculated) {
            Grid.Calculated = false;
            RepaintDiagram();
        }
    };
    for (QSpinBox* s : {SpinEdit6, SpinEdit2, SpinEdit1})
        connect(s, &QSpinBox::valueChanged, this, rangeChanged);
    connect(ComboBox6, &QComboBox::currentIndexChanged, this, rangeChanged);
    for (QComboBox* c : {ComboBox1, ComboBox2})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { RepaintDiagram(); });
    for (QCheckBox* c : {CheckBox1, CheckBox3, CheckBox4})
        connect(c, &QCheckBox::toggled, this, [this] { RepaintDiagram(); });
    // The Filter slider has no handler of its own: its position is read when the diagram paints,
    // and OK asks for that paint.
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { RepaintDiagram(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { Step(WaveletStep::Wider); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { Step(WaveletStep::Narrower); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { Step(WaveletStep::Later); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { Step(WaveletStep::Earlier); });
    // Resets the time axis alone and keeps a zoomed period range; the "[ ]" button below resets
    // both axes.
    connect(SpeedButton8, &QToolButton::clicked, this, [this] {
        Grid.FullTimeRange();
        RepaintDiagram();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Grid.FullView();
        RepaintDiagram();
    });
    // Qt emits itemChanged for changes made by code as well as by the user. Without a current row
    // there is no index to send, so nothing goes out.
    connect(ListBox1, &QListWidget::itemChanged, this, [this] {
        if (ListBox1->currentRow() >= 0) SendToOwner(1, ListBox1->currentRow());
    });
    connect(BitBtnDel, &QPushButton::clicked, this, [this] {
        if (ListBox1->currentRow() >= 0) SendToOwner(2, ListBox1->currentRow());
    });
    // Commands 3 and 4 concern the whole list and carry 0. Commands 1 and 2 carry the row, and 5
    // carries the overtone count.
    connect(BitBtn5, &QPushButton::clicked, this, [this] { SendToOwner(3, 0); });
    connect(BitBtnWave, &QPushButton::clicked, this, [this] { SendToOwner(4, 0); });
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this](int v) { SendToOwner(5, v); });
    Timer1 = std::make_unique<platform::Timer>(this, 500);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
}

// Defined here and not in the header because Timer1 is a unique_ptr to a type the header only
// declares; deleting it needs the full type included above.
TSS_S29N_Wavelet::~TSS_S29N_Wavelet() = default;

// Does nothing without an owner window, so the diagram also works on its own.
void TSS_S29N_Wavelet::SendToOwner(int Command, long long Argument)
{
    if (OwnerWindow)
        OwnerWindow->Perform(WM_WAVELET_TO_OWNER, Command, static_cast<platform::LParam>(Argument));
}

// Drops the data and the picture flag before new inputs arrive. It leaves CycleTexts, AstroSeries
// and the period range alone and asks for no repaint; both are up to the caller.
void TSS_S29N_Wavelet::HandOver()
{
    Grid.Calculated = false;
    Grid.TargetData.Clear();
    SpectrumPairs.Clear();
    ChosenPeriod = EmptyValue;
}

// Runs FormShow on each show event, so a zoom does not survive hiding the window and showing it
// again.
void TSS_S29N_Wavelet::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

void TSS_S29N_Wavelet::FormShow()
{
    Grid.FullView();
    ChosenPeriod = EmptyValue;
    Dragging = false;
    // -10000 stands for "none" in DragStartX and TrackX; the painters and mouse handlers test for
    // exactly this value.
    DragStartX = -10000;
    TrackX = TrackY = -10000;
    // The unit applies to time targets only. For bar targets CalcPeriodRange takes Max as a number
    // of bars and ignores this box.
    ComboBox6->setVisible(Grid.TargetKind == WaveletTargetTime);
}

// Puts both limits into the unit of the target, time or bars. For a time target Min is counted in
// bars and Max in the chosen unit: with daily bars, Min 10 is 10 days, Max 2 in "y" is 730 days,
// and Max 10 in "h" is under half a day, which gives an empty range.
void TSS_S29N_Wavelet::CalcPeriodRange()
{
    if (Grid.TargetKind == WaveletTargetTime) {
        const double bar = AstroSeries ? AstroSeries->TimeSet.BarPeriod : OneDayJC;
        Grid.PeriodMin = SpinEdit6->value() * bar;
        static constexpr double units[] = {OneDayJC, 365 * OneDayJC, OneDayJC / 24};
        // The order of the units follows the texts "d", "y", "h" of ComboBox6. The clamp turns the
        // index -1 of an empty selection into days.
        Grid.PeriodMax = std::max(1, SpinEdit2->value()) * units[std::clamp(ComboBox6->currentIndex(), 0, 2)];
        Grid.BarPeriod = bar;
    } else {
        Grid.PeriodMin = SpinEdit6->value();
        Grid.PeriodMax = SpinEdit2->value();
        Grid.BarPeriod = AstroSeries ? AstroSeries->TimeSet.BarPeriod : 0;
    }
}

// Runs the whole calculation inside the click. Of the results, only OutOfMemory is reported; a
// refused range and a break end without a message.
void TSS_S29N_Wavelet::BitBtn1Click()
{
    // The pump below delivers events in the middle of the calculation, so this method could be
    // entered again; the flag turns such a call away.
    if (calculating_) return;
    calculating_ = true;
    // The quality reaches the grid here and not when its box changes, because RowPeriod and the
    // row count of the grid must belong together.
    Grid.RowCount = SpinEdit1->value();
    CalcPeriodRange();
    BitBtn1->setEnabled(false);
    Panel5->show();
    // Must be cleared before the start, or a Break from the previous run would end this one after
    // its first batch.
    breakRequested_ = false;
    WaveletProgress progress;
    progress.Pump = [] { platform::ProcessPendingEvents(); };
    progress.Percent = [this](int p) { Gauge1->setValue(p); };
    progress.Break = [this] { return breakRequested_; };
    const WaveletResult result = Grid.Calculate(progress);
    if (result == WaveletResult::OutOfMemory) platform::ShowMessage("Out of memory !");
    // Enabled without looking at the range; once calculating_ is false again, ShowRangeState puts
    // the button right at the next timer tick.
    BitBtn1->setEnabled(true);
    Panel5->hide();
    ChosenPeriod = EmptyValue;
    calculating_ = false;
    RepaintDiagram();
}

// Polls because Grid is public: its period range can be changed without one of this window's
// controls firing a signal.
void TSS_S29N_Wavelet::Timer1Timer()
{
    ShowRangeState();
}

void TSS_S29N_Wavelet::ShowRangeState()
{
    // While a calculation runs, BitBtn1 has to stay disabled, and the timer would otherwise enable
    // it again through the pump.
    if (calculating_) return;
    const bool range = Grid.PeriodMax > Grid.PeriodMin;
    BitBtn1->setEnabled(range);
    // Leaves early while the verdict is the same as last time, so the hint and the read-out are
    // written only on a change and a timer tick does not overwrite the mouse read-out.
    if (range == !rangeRefused_) return;
    rangeRefused_ = !range;
    const QString why = QStringLiteral("The period range is empty: Max= must be longer than Min=.");
    BitBtn1->setToolTip(range ? QString() : why);
    SpinEdit2->setStyleSheet(range ? QString() : QStringLiteral("color: #ff0000;"));
    // status_ still holds the last mouse read-out while the label shows the refusal, which lets
    // the label return to it.
    StatusBar1->setText(range ? Q(status_) : why);
}

// An empty result covers three cases: no calculated diagram and a failed write, both with a
// message, and a cancelled dialog, which stays silent.
std::string TSS_S29N_Wavelet::SavePhaseMaxima()
{
    if (!Grid.Calculated) {
        platform::ShowMessage("Calculate the diagram first: the phase maxima come from it.");
        return {};
    }
    platform::FileDialogOptions o;
    o.filter = "Text File|*.txt";
    const auto name = platform::SaveFileName(o);
    if (!name) return {};
    // For a bar target X is a bar position that has to become a time first; for a time target it
    // is one already. Without a series or a valid time the date is empty, but the line is still
    // written with its count.
    const auto dateOf = [this](double X) {
        if (!AstroSeries) return std::string();
        const TTime_Set& set = AstroSeries->TimeSet;
        const double T = Grid.TargetKind == WaveletTargetBars ? set.PositionToTime(true, X) : X;
        return IsEmptyValue(T) ? std::string() : set.DateTimeText(0, true, T, false, false, 0);
    };
    std::string text;
    for (const std::string& line : Grid.PhaseMaximaLines(dateOf))
        text += line + "\r\n";
    try {
        // The text is complete before the file is touched. A failure arrives as an exception,
        // which ends here as a message and an empty name.
        platform::SaveFileAtomically(*name, text);
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The phase maxima could not be saved: ") + e.what());
        return {};
    }
    return *name;
}

void TSS_S29N_Wavelet::SpeedButton2Click()
{
    // The button is checkable and has already toggled when clicked arrives, so isChecked() is the
    // new state.
    if (SpeedButton2->isChecked()) {
        if (OwnerWindow) OwnerWindow->showMinimized();
        SpeedButton2->setText(QStringLiteral("Show spectrum"));
    } else {
        if (OwnerWindow) OwnerWindow->showNormal();
        // Restoring the owner can put it in front, so the diagram is brought forward again
        // afterwards.
        raise();
        activateWindow();
        SpeedButton2->setText(QStringLiteral("Hide spectrum"));
    }
}

void TSS_S29N_Wavelet::Step(WaveletStep Button)
{
    // The grid answers false when the new view would be too narrow and then keeps the old one, so
    // there is nothing to redraw.
    if (Grid.Step(Button)) RepaintDiagram();
}

// update() only queues a paint. Both boxes need it because the ruler's width depends on the
// visible time range.
void TSS_S29N_Wavelet::RepaintDiagram()
{
    PaintBox1->update();
    PaintBox2->update();
}

// Computed from the present size of PaintBox1 with the layout function that also places the time
// scale, so mouse positions and drawing share the same edges after a resize.
TRect TSS_S29N_Wavelet::PlotRect() const
{
    return WaveletLayoutOf(PaintBox1->width(), PaintBox1->height()).Plot;
}

// Draws in layers: the diagram, the time scale, the price bars, then the cross-hair and the zoom
// rectangle, which invert what lies beneath and so have to come last.
void TSS_S29N_Wavelet::PaintBox1Paint(platform::Canvas& Canvas)
{
    const int W = PaintBox1->width(), H = PaintBox1->height();
    WaveletPaintOptions o;
    o.Phase = ComboBox1->currentIndex() == 1;
    // The row number of ComboBox2 is passed on as the colour scale, so the order of its texts must
    // match the scale constants. No selection, -1, becomes 0.
    o.Scale = std::max(0, ComboBox2->currentIndex());
    o.EmphasisPosition = TrackBar1->value();
    o.ShowCycles = CheckBox1->isChecked() && CycleTexts;
    o.Skeleton = CheckBox3->isChecked();
    if (CycleTexts)
        for (const std::string& line : *CycleTexts) {
            char* end = nullptr;
            // Reads the leading number and ignores the rest of the line: "12.5 abc" gives 12.5.
            // For a time target the number counts days and is converted to the grid's time unit.
            const double P = std::strtod(line.c_str(), &end);
            if (end == line.c_str()) continue; // not a number
            o.CyclePeriods.push_back(Grid.TargetKind == WaveletTargetTime ? P * OneDayJC : P);
        }
    PaintWaveletDiagram(Canvas, W, H, Grid, SpectrumPairs, o);
    plot_ = PlotRect();
    if (!Grid.Calculated || !AstroSeries) return;
    // The time scale.
    const WaveletLayout L = WaveletLayoutOf(W, H);
    double t1 = Grid.ViewTimeFrom, t2 = Grid.ViewTimeTo;
    if (Grid.TargetKind == WaveletTargetBars) {
        // A bar target keeps positions in its view, while the time scale needs times; the ends are
        // rounded to whole bars before the lookup.
        t1 = AstroSeries->TimeSet.PositionToTime(true, std::nearbyint(Grid.ViewTimeFrom));
        t2 = AstroSeries->TimeSet.PositionToTime(true, std::nearbyint(Grid.ViewTimeTo));
    }
    if (!IsEmptyValue(t1) && !IsEmptyValue(t2) && t2 > t1) {
        AstroSeries->DrawTimeScale(Canvas, L.TimeScale, t1, t2);
        // "Price Chart": the bars of the visible time in white over the plot.
        if (CheckBox4->isChecked()) {
            TChartLook look = ProgramChartLook();
            look.StockColor = look.GraphBarColorPlus = look.GraphBarColorMinus = ColorWhite;
            PaintBarsFullScale(AstroSeries->TimeSet, Canvas, L.Plot, platform::clWhite, platform::clWhite, t1,
                               t2, 0, look);
        }
    }
    // The cross-hair at the mouse.
    if (TrackX != -10000 && TrackY != -10000) {
        // Inverting the pixels keeps the lines visible on any colour of the diagram. The mode goes
        // back to Copy so that later drawing is not inverted.
        Canvas.pen.Mode = platform::PenMode::Not;
        Canvas.MoveTo(TrackX, L.Plot.Top);
        Canvas.LineTo(TrackX, L.Plot.Bottom);
        Canvas.MoveTo(L.Plot.Left, TrackY);
        Canvas.LineTo(L.Plot.Right, TrackY);
        Canvas.pen.Mode = platform::PenMode::Copy;
    }
    // The zoom rectangle.
    if (Dragging && DragStartX != -10000) {
        Canvas.pen.Mode = platform::PenMode::Not;
        // A clear brush leaves the picture visible inside the frame. The min and max calls below
        // allow a drag towards the left or upwards.
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.Rectangle(std::min(DragStartX, DragEndX), std::min(DragStartY, DragEndY),
                         std::max(DragStartX, DragEndX), std::max(DragStartY, DragEndY));
        Canvas.pen.Mode = platform::PenMode::Copy;
        Canvas.brush.Style = platform::BrushStyle::Solid;
    }
}

// Marks one, two and three lengths of the chosen period backwards from the mouse. TrackX comes
// from PaintBox1 and fits here because the layout stacks both boxes with the same left edge.
void TSS_S29N_Wavelet::PaintBox2Paint(platform::Canvas& Canvas)
{
    const int W = PaintBox2->width(), H = PaintBox2->height();
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(0, 0, W, H);
    if (TrackX == -10000 || IsEmptyValue(ChosenPeriod) || Grid.ViewTimeTo == Grid.ViewTimeFrom) return;
    const TRect plot = PlotRect();
    // The period's share of the visible range, in pixels: 20 bars in a view 400 bars long on a
    // plot 500 pixels wide give 25. An empty view has been turned away above, as it would divide
    // by zero.
    const int w = static_cast<int>(
        std::nearbyint(ChosenPeriod * (plot.Right - plot.Left) / (Grid.ViewTimeTo - Grid.ViewTimeFrom) /
                       (Grid.TargetKind == WaveletTargetTime ? 1 : 1)));
    // Widest and palest first, because the spans overlap: with w = 25 the fills reach back 75, 50
    // and 25 pixels, and the strongest red ends up next to the mouse.
    const std::pair<int, double> spans[] = {{3, 0.1}, {2, 0.33}, {1, 1.0}};
    for (const auto& [k, share] : spans) {
        Canvas.brush.Color = InterpolateColor(ColorWhite, platform::clRed, 0, 1, share);
        Canvas.FillRect(TrackX - k * w, 0, TrackX, H);
    }
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(TrackX + 2, 1, Grid.PeriodText(ChosenPeriod, true));
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

void TSS_S29N_Wavelet::MouseMove(int X, int Y, bool Held)
{
    if (!Grid.Calculated) return;
    const TRect plot = PlotRect();
    // Outside the plot the cross-hair, the period and the read-out keep their last values, but a
    // drag goes on being followed below.
    if (X >= plot.Left && X <= plot.Right && Y >= plot.Top && Y <= plot.Bottom) {
        ChosenPeriod = Grid.PeriodAtY(Y, plot.Top, plot.Bottom);
        TrackX = X;
        TrackY = Y;
        PaintBox1->update();
        double T =
            static_cast<double>(LinearInterp(Grid.ViewTimeFrom, Grid.ViewTimeTo, plot.Left, plot.Right, X));
        if (Grid.TargetKind == WaveletTargetBars && AstroSeries)
            T = AstroSeries->TimeSet.PositionToTime(true, T);
        std::string text = Grid.PeriodText(ChosenPeriod, false);
        if (AstroSeries && !IsEmptyValue(T))
            text += "    " + AstroSeries->TimeSet.DateTimeText(0, true, T, false, false, 0);
        // Kept besides the label because ShowRangeState may replace the label's text and later
        // needs this one back.
        status_ = text;
        StatusBar1->setText(Q(text));
    }
    // The start is set by MouseDown alone, so a button pressed elsewhere starts no rectangle.
    if (Held && DragStartX != -10000) {
        Dragging = true;
        DragEndX = X;
        DragEndY = Y;
        PaintBox1->update();
    } else if (!Held) {
        // A move without a button also ends a drag whose release did not get through to MouseUp.
        Dragging = false;
        DragStartX = -10000;
    }
    PaintBox2->update();
}

// Only remembers the spot. Dragging turns true at the first held move, so a plain click draws no
// rectangle.
void TSS_S29N_Wavelet::MouseDown(int X, int Y)
{
    if (!Grid.Calculated) return;
    DragStartX = DragEndX = X;
    DragStartY = DragEndY = Y;
}

void TSS_S29N_Wavelet::MouseUp(int X, int Y)
{
    if (!Grid.Calculated || DragStartX == -10000) return;
    const TRect plot = PlotRect();
    // Less than 7 pixels sideways counts as a click, whatever the vertical distance: from 100, a
    // release at 106 is a click and one at 107 a zoom. The command carries no period; that stays
    // in ChosenPeriod from the last move. The drag is cleared first, so the owner's handler finds
    // none open.
    if (std::abs(X - DragStartX) < 7) {
        Dragging = false;
        DragStartX = -10000;
        SendToOwner(0, 0);
        return;
    }
    // Scales the pixel into the visible columns: with the plot from 50 to 550 and columns 100 to
    // 300 in view, pixel 300 gives 100 + 100 = 200. The max keeps a plot without width from
    // dividing by zero.
    const auto column = [&](int x) {
        return static_cast<int>(std::nearbyint(static_cast<double>(x - plot.Left) *
                                               (Grid.ViewLastColumn - Grid.ViewFirstColumn) /
                                               std::max(1, plot.Right - plot.Left))) +
               Grid.ViewFirstColumn;
    };
    // Counts from the bottom edge up, because longer periods lie higher.
    const auto row = [&](int y) {
        return static_cast<int>(std::nearbyint(static_cast<double>(plot.Bottom - y) *
                                               (Grid.ViewLastRow - Grid.ViewFirstRow) /
                                               std::max(1, plot.Bottom - plot.Top))) +
               Grid.ViewFirstRow;
    };
    // Reads DragStartX, so the reset has to follow it. If the grid refuses the area, the repaint
    // below still removes the rectangle.
    Grid.ZoomTo(column(DragStartX), column(X), row(DragStartY), row(Y));
    Dragging = false;
    DragStartX = -10000;
    RepaintDiagram();
}

} // namespace qv
