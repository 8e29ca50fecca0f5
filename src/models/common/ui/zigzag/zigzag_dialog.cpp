/*
 * Lets the user tune a zigzag indicator against the price history and edits its
 * TIndicatorDescriptor. EditZigzagIndicator loads the descriptor, runs the dialog and stores the
 * result on OK. In between, a change of a setting goes through CalcPreview, which fills Preview,
 * and then RepaintCharts; the painters only read Preview, the controls and the Magnified time
 * window, so the calculation has to come before the repaint. Zoom buttons and mouse drags change
 * Magnified alone and need no recalculation. The Loading flag silences the control handlers while
 * the dialog sets its own controls.
 */
#include "models/common/ui/zigzag/zigzag_dialog.hpp"

#include "app/session/analysis_session.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/view_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using platform::Named;
using platform::RGBColor;
using platform::ToUnicode;
// Marks a missing time or value. It is tested with == before a number is used, since as a
// coordinate it would be meaningless.
constexpr double E = EmptyValue;

TRect ClientOf(const QWidget* w)
{
    return TRect{0, 0, w->width(), w->height()};
}

// Multiplies before dividing, so only the final result is truncated: 10 percent of 333 is 33.
int Percent(int Extent, int P)
{
    return Extent * P / 100;
}

// Maps T1 to the left edge and T2 to the right one. With an area from 100 to 300 and times 0 to
// 100, time 25 lands on 150. An empty span gives the left edge instead of a division by zero, and
// times outside the span are not clipped.
int XOf(const TRect& R, double T, double T1, double T2)
{
    if (T2 == T1) return R.Left;
    return R.Left + static_cast<int>(std::nearbyint((T - T1) / (T2 - T1) * (R.Right - R.Left)));
}

// Screen rows grow downwards, so Lo lies on Bottom and Hi on Top: in a range of -1 to 1 on rows 0
// to 200, the value 0.5 lies three quarters up, at row 50. An empty range gives Bottom.
int YOf(const TRect& R, double V, double Lo, double Hi)
{
    if (Hi == Lo) return R.Bottom;
    return R.Bottom - static_cast<int>(std::nearbyint((V - Lo) / (Hi - Lo) * (R.Bottom - R.Top)));
}

// The corners are sorted because a drag may run left or up as well as right or down.
void FocusBand(platform::Canvas& C, QPoint A, QPoint B)
{
    C.DrawFocusRect(std::min(A.x(), B.x()), std::min(A.y(), B.y()), std::max(A.x(), B.x()),
                    std::max(A.y(), B.y()));
}

} // namespace

// --- "Save to File" ---

TII_I3_Add::TII_I3_Add(platform::Form* owner) : TAjustXYForm(owner)
{
    setObjectName(QStringLiteral("II_I3_Add"));
    setWindowTitle(QStringLiteral("Save to File"));
    resize(240, 150);
    auto* layout = new QVBoxLayout(this);
    RadioButton1 = Named(new QRadioButton(QStringLiteral("Highest Points"), this), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(QStringLiteral("Bottom Points"), this), "RadioButton2");
    RadioButton3 = Named(new QRadioButton(QStringLiteral("Both"), this), "RadioButton3");
    RadioButton3->setChecked(true);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        layout->addWidget(r);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    FormCreated();
}

// Gives 0 for both kinds of points, 1 for the highest and 2 for the bottom ones, the code that
// BitBtn_SaveClick passes on to TurningPointsTsj.
int TII_I3_Add::Choice() const
{
    return RadioButton3->isChecked() ? 0 : RadioButton1->isChecked() ? 1 : 2;
}

// --- the dialog ---

TII_I3::TII_I3(TFindDynamic* Astro, TTempArray* Output, platform::Form* owner)
    : TAjustXYForm(owner), AstroSeries(Astro), OutputArray(Output)
{
    // The series and the output array are borrowed, and both may be null: History() then answers
    // null, and CalcPreview skips the copy.
    setObjectName(QStringLiteral("II_I3"));
    setWindowTitle(QStringLiteral("Filtered Wave (Zigzag)"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(900, 640);
    auto* top = new QHBoxLayout(this);

    // The charts on the left.
    auto* charts = new QVBoxLayout;
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumHeight(220);
    PaintBox1->setMouseTracking(true);
    charts->addWidget(PaintBox1, 3);
    auto* zoomRow = new QHBoxLayout;
    SpeedButton6 = platform::MakeToolButton(this, "SpeedButton6", "Magnify", "Magnify Cursor");
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "Session", "Trading session");
    SpeedButton6->setCheckable(true);
    SpeedButton1->setCheckable(true);
    // The two checkable buttons form a pair that picks what the mouse does on the main chart: drag
    // out a time band, or click to pick a trading session.
    SpeedButton6->setAutoExclusive(true);
    SpeedButton1->setAutoExclusive(true);
    SpeedButton6->setChecked(true);
    SpeedButton8 = platform::MakeToolButton(this, "SpeedButton8", "All", "Whole history");
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "-", "Zoom out");
    SpeedButton9 = platform::MakeToolButton(this, "SpeedButton9", "+", "Zoom in");
    SpeedButton11 = platform::MakeToolButton(this, "SpeedButton11", "<", "Shift left");
    SpeedButton10 = platform::MakeToolButton(this, "SpeedButton10", ">", "Shift right");
    for (QToolButton* b :
         {SpeedButton6, SpeedButton1, SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton11, SpeedButton10})
        zoomRow->addWidget(b);
    Panel7 = Named(new QLabel(this), "Panel7");
    zoomRow->addWidget(Panel7, 1);
    charts->addLayout(zoomRow);
    PaintBox2 = Named(new TFlickerFreePaintBox(this), "PaintBox2");
    PaintBox2->setMinimumHeight(160);
    // With tracking on, moves arrive without a pressed button too; MagnifierMouse needs them to
    // show the time under the pointer.
    PaintBox2->setMouseTracking(true);
    PaintBox2->Color = RGBColor(255, 255, 203);
    charts->addWidget(PaintBox2, 2);
    auto* lower = new QHBoxLayout;
    auto* proportionGroup = Named(new QGroupBox(QStringLiteral("Top/Bottom proportion"), this), "GroupBox3");
    auto* proportionLayout = new QVBoxLayout(proportionGroup);
    PaintBox3 = Named(new TFlickerFreePaintBox(proportionGroup), "PaintBox3");
    PaintBox3->setMinimumHeight(120);
    proportionLayout->addWidget(PaintBox3);
    SpinEdit1 = platform::MakeSpin(proportionGroup, "SpinEdit1", 0, 100, 1);
    proportionLayout->addWidget(SpinEdit1);
    GroupBox4 = Named(new QGroupBox(QStringLiteral("Last Swings (Uptrend)"), this), "GroupBox4");
    GroupBox4->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(255, 0, 0); }"));
    PaintBox4 = Named(new TFlickerFreePaintBox(GroupBox4), "PaintBox4");
    PaintBox4->setMinimumHeight(120);
    PaintBox4->Color = RGBColor(255, 221, 221);
    (new QVBoxLayout(GroupBox4))->addWidget(PaintBox4);
    lower->addWidget(proportionGroup, 1);
    lower->addWidget(GroupBox4, 1);
    charts->addLayout(lower, 2);
    top->addLayout(charts, 1);

    // The settings on the right.
    auto* side = new QVBoxLayout;
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // Hidden, yet in use: its index selects the price field for the calculation, the scale and the
    // plotted line.
    ComboBox1->setVisible(false);
    CheckBox2 = Named(new QCheckBox(QStringLiteral("High/Low"), this), "CheckBox2");
    ComboBox5 = platform::MakeCombo(this, "ComboBox5", {"Wave=C-C", "Wave=H-L"});
    CheckBox8 = Named(new QCheckBox(QStringLiteral("Force"), this), "CheckBox8");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Last Wave"), this), 0, 0);
    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", 25, 100, 50);
    grid->addWidget(SpinEdit3, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Smooth"), this), 1, 0);
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 0, 1000, 0);
    grid->addWidget(SpinEdit2, 1, 1);
    ComboBox2 = platform::MakeCombo(this, "ComboBox2", {});
    for (const char* r : ZigzagRangeNames)
        ComboBox2->addItem(QString::fromLatin1(r));
    ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, this), "ScrollBar1");
    ScrollBar1->setRange(1, ZigzagScaleMax);
    Label2 = Named(new QLabel(this), "Label2");
    grid->addWidget(new QLabel(QStringLiteral("Proportion in"), this), 2, 0);
    ComboBox3 = platform::MakeCombo(this, "ComboBox3", {"Price Bar", "Time"});
    grid->addWidget(ComboBox3, 2, 1);
    // The index is stored as the descriptor's mode, and SeriesRange and PaintCircle test it by
    // number, so the order of these items must not change.
    ComboBox4 = platform::MakeCombo(
        this, "ComboBox4",
        {"Zigzag", "Detrended Zg.", "Up/Down Trend Zones", "Half Wave Trend Zones", "Trend Phase"});
    grid->addWidget(new QLabel(QStringLiteral("Curvature"), this), 3, 0);
    NumInp1 = Named(new NumberField(this, 3, -100, 100), "NumInp1");
    NumInp1->setValue(1);
    grid->addWidget(NumInp1, 3, 1);
    // The curvature field has no change handler of its own; this button, or a change of another
    // setting, brings a new value into the preview.
    BitBtn7 = Named(new QPushButton(QStringLiteral("Ok"), this), "BitBtn7");
    grid->addWidget(BitBtn7, 3, 2);
    CheckBox4 = Named(new QCheckBox(QStringLiteral("Skip Gaps"), this), "CheckBox4");
    CheckBox4->setVisible(false);
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Show Index"), this), "CheckBox1");
    CheckBox1->setChecked(true);
    Panel5 = Named(new QLabel(this), "Panel5");
    Panel10 = Named(new QLabel(this), "Panel10");
    Panel10->setToolTip(QStringLiteral("Av. Transaction Length"));
    BitBtn_Save =
        Named(new QPushButton(QStringLiteral("Save turning points to the file"), this), "BitBtn_Save");
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, ComboBox5, CheckBox8})
        side->addWidget(w);
    side->addLayout(grid);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboBox2, ScrollBar1, Label2, ComboBox4, CheckBox1, Panel5,
             new QLabel(QStringLiteral("Av. Transaction Length"), this), Panel10, BitBtn_Save})
        side->addWidget(w);
    side->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    side->addLayout(buttons);
    side->addWidget(ComboBox1);
    side->addWidget(CheckBox4);
    top->addLayout(side);

    // Painters and handlers.
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& c) { PaintMain(c, ClientOf(w)); };
    // The painters receive the widget, so the client area is measured afresh at each paint and
    // follows a resize.
    PaintBox2->OnPaint = [this](QWidget* w, platform::Canvas& c) { PaintMagnifier(c, ClientOf(w)); };
    PaintBox3->OnPaint = [this](QWidget* w, platform::Canvas& c) { PaintProportions(c, ClientOf(w)); };
    PaintBox4->OnPaint = [this](QWidget* w, platform::Canvas& c) { PaintLastSwings(c, ClientOf(w)); };
    // The paint boxes have no mouse callbacks here, so the dialog watches their events and sorts
    // them in eventFilter.
    PaintBox1->installEventFilter(this);
    PaintBox2->installEventFilter(this);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Qt sends this signal for setValue in code as well, so the Loading test keeps FormShow from
    // starting a recalculation here. ComboBox2 is connected without the test because
    // ComboBox2Click makes it itself.
    QObject::connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] {
        if (!Loading) ScrollBar1Scroll();
    });
    QObject::connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Click(); });
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading) ComboBox1Click();
    });
    QObject::connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading) ComboBox3Click();
    });
    // Shares the handler of ComboBox3. It stores the interpolation choice again, which changes
    // nothing, and then recalculates with the new mode.
    QObject::connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading) ComboBox3Click();
    });
    QObject::connect(BitBtn7, &QPushButton::clicked, this, [this] { ComboBox3Click(); });
    for (QCheckBox* b : {CheckBox2, CheckBox8, CheckBox4})
        QObject::connect(b, &QCheckBox::toggled, this, [this] {
            if (!Loading) CheckBox2Click();
        });
    QObject::connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading) CheckBox2Click();
    });
    for (QSpinBox* s : {SpinEdit2, SpinEdit3})
        QObject::connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!Loading) CheckBox2Click();
        });
    QObject::connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    QObject::connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    QObject::connect(BitBtn_Save, &QPushButton::clicked, this, [this] { BitBtn_SaveClick(); });
    QObject::connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    QObject::connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    QObject::connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    QObject::connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    QObject::connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    Timer1 = std::make_unique<platform::Timer>(this, 500);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);
    FormCreated();
}

TII_I3::~TII_I3() = default;

// Points into the series object, so the result is valid only as long as that object lives. Callers
// have to expect null.
TTime_Set* TII_I3::History() const
{
    return AstroSeries ? &AstroSeries->TimeSet : nullptr;
}

// Has to run before the dialog is shown, because FormShow derives the range, the scroll bar and
// the first preview from CriticalChange.
void TII_I3::LoadDescriptor(const TIndicatorDescriptor& D)
{
    Loading = true;
    ComboBox5->setCurrentIndex(D.ZzThresholdMode == 1 ? 1 : 0);
    CheckBox8->setChecked(D.ZzExtendTail == 1);
    SpinEdit3->setValue(D.ZzTailPercent);
    // The dialog works with the magnitude, so a stored -2.5 is loaded as 2.5.
    CriticalChange = std::fabs(D.ZzPercent);
    ComboBox1->setCurrentIndex(D.ZzField < ComboBox1->count() ? D.ZzField : -1);
    CheckBox2->setChecked(D.ZzHighLow != 0);
    // Limits a mode from the descriptor to the items that exist.
    ComboBox4->setCurrentIndex(std::clamp(D.ZzMode, 0, ComboBox4->count() - 1));
    SpinEdit2->setValue(D.ZzPasses);
    CheckBox4->setChecked(D.ZzFlag != 0);
    NumInp1->setValue(D.ZzCurvature);
    Loading = false;
}

// Writes the controls into D without checking them. The field index may be -1 when no price field
// is selected, which EditZigzagIndicator rules out before it calls this.
void TII_I3::StoreDescriptor(TIndicatorDescriptor& D) const
{
    D.Kind = 5;
    D.ZzPercent = CriticalChange;
    D.ZzField = ComboBox1->currentIndex();
    D.ZzHighLow = CheckBox2->isChecked() ? 1 : 0;
    D.ZzMode = ComboBox4->currentIndex();
    D.ZzCurvature = NumInp1->value();
    D.ZzPasses = SpinEdit2->value();
    D.ZzFlag = CheckBox4->isChecked() ? 1 : 0;
    D.ZzThresholdMode = static_cast<std::uint8_t>(std::max(0, ComboBox5->currentIndex()));
    D.ZzExtendTail = CheckBox8->isChecked() ? 1 : 0;
    // The box runs from 25 to 100, so the value fits the byte.
    D.ZzTailPercent = static_cast<std::uint8_t>(SpinEdit3->value());
}

void TII_I3::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    // The set-up belongs to the first show; repeating it would reset the magnified window and the
    // selected price field.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Prepares the dialog in a fixed order: the price fields, the free slot, the controls for the
// critical change, the first preview, and last the magnified window. Loading stays set throughout,
// so one explicit CalcPreview replaces a run for each control.
void TII_I3::FormShow()
{
    Loading = true;
    ComboBox1->clear();
    if (TTime_Set* h = History())
        for (int k = 0; k <= 6; ++k)
            if (!h->SlotNames[static_cast<std::size_t>(k)].empty())
                ComboBox1->addItem(ToUnicode(h->SlotNames[static_cast<std::size_t>(k)]));
    // The fourth field is preselected. With three or fewer fields nothing is selected: PaintPrice
    // then draws no price, and OK does not count as accepted.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 3 ? 3 : -1);
    ComboBox2->setCurrentIndex(0);
    // An x of -10000 means that no drag is under way; the painters and the mouse handlers test for
    // exactly this value.
    MainPress = MainCurrent = MagPress = MagCurrent = QPoint(-10000, 0);
    ComboBox3->setCurrentIndex(ZigzagInterpolationMode == 1 ? 1 : 0);
    SpeedButton1->setEnabled(History() && History()->IsIntraday());
    // Looks for the first slot from 7 to 15 without a name, to hold the preview's output. If 7 and
    // 8 are named and 9 is not, 9 is taken; if all are named, -1 remains and CalcPreview stores to
    // no slot.
    FreeSlot = -1;
    if (TTime_Set* h = History())
        for (int k = 7; k <= 15; ++k)
            if (h->SlotNames[static_cast<std::size_t>(k)].empty()) {
                FreeSlot = k;
                break;
            }
    // The range is found first, because the thumb position has a meaning only within it. As
    // Loading is set, moving the thumb does not pass through ChangeFromScale, and CriticalChange
    // keeps its loaded value rather than the one the scale would give.
    const int range = ZigzagRangeOf(CriticalChange);
    ComboBox2->setCurrentIndex(range);
    ScrollBar1->setValue(ZigzagThumbOf(range, CriticalChange));
    Label2->setText(QStringLiteral("Waves greater than ") +
                    ToUnicode(FormatFloatText("%6.3f", CriticalChange)) + QStringLiteral("%"));
    CalcPreview();
    Magnified = {FirstTime(), LastTime()};
    // Starts with a window of about 100 bars, reckoned as a share of the time span: 1000 bars give
    // 99/999 of it, roughly a tenth, while exactly 100 bars give the whole. A shorter history
    // keeps the full span set above.
    if (GlobalBarCount >= 100 && AstroSeries && GlobalBarCount > 1)
        Magnified.End = FirstTime() + (LastTime() - FirstTime()) * 99.0 / (GlobalBarCount - 1);
    MainPress = QPoint(-10000, 0);
    Loading = false;
}

// Bars are numbered from 1 to Count(). Without bars the answer is 0, so callers test the history
// before they trust it.
double TII_I3::FirstTime() const
{
    const TTime_Set* h = History();
    return h && h->Count() > 0 ? h->Bar(1)->Time : 0;
}

double TII_I3::LastTime() const
{
    const TTime_Set* h = History();
    return h && h->Count() > 0 ? h->Bar(h->Count())->Time : 0;
}

// Snapshot of the choices for the calculation. The combos that may be without a selection are
// raised from -1 to 0.
ZigzagPreviewSettings TII_I3::Settings() const
{
    ZigzagPreviewSettings z;
    z.HighLow = CheckBox2->isChecked();
    z.PriceField = std::max(0, ComboBox1->currentIndex());
    z.Smoothing = SpinEdit2->value();
    z.CriticalChange = CriticalChange;
    z.Mode = ComboBox4->currentIndex();
    z.Curvature = NumInp1->value();
    z.WaveMeasure = static_cast<std::uint8_t>(std::max(0, ComboBox5->currentIndex()));
    z.Force = CheckBox8->isChecked();
    z.LastWavePercent = static_cast<std::uint8_t>(SpinEdit3->value());
    // Taken from the stored mode and not from ComboBox3, so ComboBox3Click has to store the mode
    // before it recalculates.
    z.Interpolation = ZigzagInterpolationMode;
    return z;
}

// Computes the zigzag with the current settings and passes the result on: to Preview for the
// painters, to the free slot of the history, to the caller's array and to the text panels. It does
// not repaint.
void TII_I3::CalcPreview()
{
    // Cleared first, so that the early return without a history leaves no old turning point for
    // PaintCircle to draw.
    Preview.LastTPTime = E;
    Preview.LastTPKind = 0;
    TTime_Set* h = History();
    if (!h) return;
    const ZigzagPreviewSettings z = Settings();
    // ZigzagSettings is filled before the calculation starts. The wave measure, Force and the last
    // wave percent are not copied into it and travel in z alone.
    ZigzagSettings.ZzHighLow = z.HighLow ? 1 : 0;
    ZigzagSettings.ZzField = z.PriceField;
    ZigzagSettings.ZzPasses = z.Smoothing;
    ZigzagSettings.ZzFlag = CheckBox4->isChecked() ? 1 : 0;
    ZigzagSettings.ZzPercent = z.CriticalChange;
    ZigzagSettings.ZzMode = z.Mode;
    ZigzagSettings.ZzCurvature = z.Curvature;
    // The qualification is needed: inside the class the bare name finds this member function, not
    // the free function that does the work.
    qv::CalcPreview(*h, z, Preview);
    // Kind 0 means no last turning point, and the former direction is then kept. Kind 1 stands for
    // the downtrend view, another kind for the uptrend.
    if (Preview.LastTPKind != 0) LastSwingsDown = Preview.LastTPKind == 1;
    GroupBox4->setTitle(LastSwingsDown ? QStringLiteral("Last Swings (Downtrend)")
                                       : QStringLiteral("Last Swings (Uptrend)"));
    GroupBox4->setStyleSheet(LastSwingsDown ? QStringLiteral("QGroupBox { color: rgb(0, 0, 255); }")
                                            : QStringLiteral("QGroupBox { color: rgb(255, 0, 0); }"));
    // PaintLastSwings fills its background from this colour, so it has to be set before the box is
    // repainted.
    PaintBox4->Color = LastSwingsDown ? RGBColor(221, 221, 255) : RGBColor(255, 221, 221);
    // The slot only when one is free: no price field is ever written.
    if (FreeSlot >= 7) Preview.Output.StoreToSlot(*h, FreeSlot);
    if (OutputArray) OutputArray->Assign(Preview.Output);
    Panel5->setText(ToUnicode(Preview.TurningsText));
    Panel10->setText(ToUnicode(Preview.TransactionLength));
}

// Only asks for repaints; the painting happens later from the event loop and uses whatever Preview
// holds by then. The last swings box is left alone unless asked for.
void TII_I3::RepaintCharts(bool LastSwings)
{
    PaintBox1->update();
    PaintBox2->update();
    PaintBox3->update();
    if (LastSwings) PaintBox4->update();
}

void TII_I3::Recalculate(bool LastSwings)
{
    CalcPreview();
    RepaintCharts(LastSwings);
}

// The combo's range and the thumb together determine the percentage, so a change of either has to
// come through here before a recalculation.
void TII_I3::ChangeFromScale()
{
    CriticalChange = ZigzagChangeAt(ComboBox2->currentIndex(), ScrollBar1->value());
    Label2->setText(QStringLiteral("Critical change=") + ToUnicode(FormatFloatText("%6.3f", CriticalChange)) +
                    QStringLiteral("%"));
}

void TII_I3::BitBtn1Click()
{
    CriticalChange = std::fabs(CriticalChange);
    SetModalResult(platform::mrOk);
}

// Cancel leaves the percentage negative and OK leaves it positive, so 2.5 becomes -2.5 here.
// Taking the magnitude first makes the sign independent of an earlier one.
void TII_I3::BitBtn2Click()
{
    CriticalChange = -std::fabs(CriticalChange);
    SetModalResult(platform::mrCancel);
}

void TII_I3::ScrollBar1Scroll()
{
    ChangeFromScale();
    Recalculate(true);
}

void TII_I3::ComboBox2Click()
{
    if (Loading) return;
    ChangeFromScale();
    Recalculate(false);
}

void TII_I3::ComboBox1Click()
{
    CalcPreview();
    PaintBox1->update();
    PaintBox2->update();
}

void TII_I3::ComboBox3Click()
{
    // FormShow reads this mode to preset ComboBox3, and Settings() hands it to the calculation.
    ZigzagInterpolationMode = static_cast<std::uint8_t>(std::max(0, ComboBox3->currentIndex()));
    Recalculate(false);
}

void TII_I3::CheckBox2Click()
{
    Recalculate(false);
}

void TII_I3::CheckBox1Click()
{
    // The box merely decides whether PaintPrice draws the price, so the preview stays valid and a
    // repaint is enough.
    RepaintCharts(false);
}

void TII_I3::SpinEdit1Change()
{
    // The smoothing is applied to a local histogram during painting, so nothing has to be computed
    // here.
    PaintBox3->update();
}

void TII_I3::Timer1Timer()
{
    // Run by the timer every half second, so the wave combo appears or goes shortly after High/Low
    // is switched. While it is hidden, its index still goes into Settings().
    ComboBox5->setVisible(CheckBox2->isChecked());
}

void TII_I3::keyPressEvent(QKeyEvent* event)
{
    // The key goes on to the base form as well, so raising the break flag does not use it up.
    if (platform::IsBreakKey(event->key(), event->text())) platform::SetBreakFlag(true);
    TAjustXYForm::keyPressEvent(event);
}

// Asks which points to save and then for a file name; cancelling either question leaves the disk
// untouched. The points come from Preview.Output as the last calculation left it.
void TII_I3::BitBtn_SaveClick()
{
    TTime_Set* h = History();
    TII_I3_Add add(this);
    add.setFont(font());
    if (platform::RunModal(add) != platform::mrOk) return;
    const int choice = add.Choice();
    platform::FileDialogOptions options;
    options.title = "Save turning points to the file";
    options.filter = "Lumbrel Format|*.tsj";
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return;
    const std::filesystem::path file = TsjFileName(*chosen);
    // Without a history there are no points to write, and the text is empty.
    const std::string data =
        h ? TurningPointsTsj(Preview.Output, *h, choice, GlobalBarCount, ProgramChartComputeOptions())
          : std::string();
    // A failed save is reported and the dialog stays open, so the user can try another place.
    try {
        platform::SaveFileAtomically(file, data);
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

// Common path of the five zoom buttons. ZigzagZoomed works out the new window from the present
// one, the limits of the history and the bar period; without bars nothing happens.
void TII_I3::Zoom(ZigzagZoom Button)
{
    const TTime_Set* h = History();
    if (!h || h->Count() < 1) return;
    Magnified = ZigzagZoomed(Button, Magnified, FirstTime(), LastTime(), h->BarPeriod);
    RepaintCharts(false);
    // Drops a drag begun on the main chart, so its band is not drawn over the new view.
    MainPress = QPoint(-10000, 0);
}

void TII_I3::SpeedButton8Click()
{
    Zoom(ZigzagZoom::Whole);
}
void TII_I3::SpeedButton7Click()
{
    Zoom(ZigzagZoom::Out);
}
void TII_I3::SpeedButton9Click()
{
    Zoom(ZigzagZoom::In);
}
void TII_I3::SpeedButton10Click()
{
    Zoom(ZigzagZoom::Right);
}
void TII_I3::SpeedButton11Click()
{
    Zoom(ZigzagZoom::Left);
}

// --- charts ---

TRect TII_I3::MainPlotRect(const TRect& C)
{
    const int w = C.Right - C.Left, h = C.Bottom - C.Top;
    // Leaves room for labels at the sides and for the time scale below: a client area of 500 by
    // 400 gives a plot from x 50 to 475 and y 5 to 320. PaintMain and MainMouse both use it, which
    // keeps pixels and times in agreement.
    return TRect{C.Left + Percent(w, 10), C.Top + 5, C.Left + Percent(w, 95), C.Top + Percent(h, 80)};
}

// Takes the full width, and MagnifierMouse relies on that when it converts x to time without a
// left offset.
TRect TII_I3::MagnifierPlotRect(const TRect& C)
{
    const int h = C.Bottom - C.Top;
    return TRect{C.Left, C.Top + 5, C.Right, C.Top + Percent(h, 80)};
}

// Gives the value scale for the zigzag line. Modes from 1 up use a fixed scale, 0 to 1 for mode 4
// and -1 to 1 for the others, while mode 0 follows the price field. The history must exist in that
// case, and with Visible set CalcRangesInPeriod must have run for the same period.
void TII_I3::SeriesRange(bool Visible, double& Lo, double& Hi) const
{
    const int mode = ComboBox4->currentIndex();
    if (mode >= 1 && mode <= 10) {
        Lo = mode == 4 ? 0 : -1;
        Hi = 1;
        return;
    }
    const TTime_Set* h = History();
    // The lower bound turns a missing selection (-1) into slot 0, so the arrays are not read
    // before their start.
    const auto k = static_cast<std::size_t>(std::clamp(ComboBox1->currentIndex(), 0, 6));
    Lo = Visible ? h->VisibleMin[k] : h->SlotMin[k];
    Hi = Visible ? h->VisibleMax[k] : h->SlotMax[k];
}

// Draws bars when High/Low is on and otherwise a line of the chosen field, each with a separate
// routine for the whole history and for a part of it. Without a selected field, or with "Show
// Index" off, nothing is drawn.
void TII_I3::PaintPrice(platform::Canvas& C, const TRect& Plot, double T1, double T2, bool WholeHistory)
{
    const TTime_Set* h = History();
    if (ComboBox1->currentIndex() < 0 || !CheckBox1->isChecked()) return;
    const int slot = ComboBox1->currentIndex();
    if (CheckBox2->isChecked()) {
        if (WholeHistory)
            PaintBarsFullScale(*h, C, Plot, platform::clBlack, 0, T1, T2, 0, ProgramChartLook());
        else
            PaintBars(*h, C, Plot, TRect{}, platform::clBlack, 0, T1, T2, 0, 10000.0, ProgramChartLook());
    } else if (WholeHistory) {
        PaintSlot(*h, C, Plot, slot, platform::clBlack, 0, SlotPolyline, T1, T2, 0, 10000.0);
    } else {
        PaintSlotLine(*h, C, Plot, slot, platform::clBlack, 0, SlotPolyline, T1, T2, 0, -1, 10000.0);
    }
}

void TII_I3::PaintSeries(platform::Canvas& C, const TRect& Plot, double T1, double T2, double Lo, double Hi)
{
    const TTime_Set* h = History();
    // Written as a negation so that a range holding a NaN is refused too.
    if (!(Hi > Lo) || T2 <= T1) return;
    C.pen.Color = platform::clRed;
    C.pen.Width = 1;
    // Collects neighbouring points until a gap ends the run. Values 3, missing, 5, 6 give one line
    // from 5 to 6; the lone 3 is dropped, since a line needs two points.
    std::vector<QPoint> run;
    auto flush = [&] {
        if (run.size() >= 2) C.Polyline(run);
        run.clear();
    };
    const TTempArray& v = Preview.Output;
    // Bars and output both count from 1, and the shorter of the two sets the end.
    for (int i = 1; i <= std::min(v.Count(), h->Count()); ++i) {
        const double t = h->Bar(i)->Time;
        // A bar outside the window breaks the line just as a missing value does, so no segment
        // runs across the edge of the plot.
        if (t < T1 || t > T2 || v[i] == E) {
            flush();
            continue;
        }
        run.emplace_back(XOf(Plot, t, T1, T2), YOf(Plot, v[i], Lo, Hi));
    }
    // The last run may reach the final bar without a gap after it, so it is drawn here.
    flush();
    C.pen.Color = platform::clBlack;
}

// Marks the last turning point, in zigzag mode alone, where the line is on the price scale that
// LastTPValue is placed on. A point outside the time window is skipped because XOf does not clip.
void TII_I3::PaintCircle(platform::Canvas& C, const TRect& Plot, double T1, double T2, double Lo, double Hi)
{
    if (ComboBox4->currentIndex() != 0 || Preview.LastTPTime == E) return;
    if (Preview.LastTPTime < T1 || Preview.LastTPTime > T2 || !(Hi > Lo)) return;
    const int x = XOf(Plot, Preview.LastTPTime, T1, T2), y = YOf(Plot, Preview.LastTPValue, Lo, Hi);
    C.pen.Color = platform::clRed;
    C.pen.Width = 1;
    C.brush.Color = Preview.LastTPKind == 1 ? RGBColor(255, 255, 0) : RGBColor(0, 255, 0);
    C.Ellipse(x - 4, y - 4, x + 4, y + 4);
}

void TII_I3::PaintMain(platform::Canvas& C, const TRect& Client)
{
    C.brush.Color = platform::clWhite;
    C.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    ChartRect = MainPlotRect(Client);
    const TTime_Set* h = History();
    // Two bars are the least that span a time range; past this test the series pointer is known to
    // be set, because the history came from it.
    if (!h || h->Count() < 2) return;
    const double t1 = FirstTime(), t2 = LastTime();
    C.brush.Color = RGBColor(255, 255, 162);
    // The magnified window is tinted first, so price and zigzag lie on top of it. The extra pixel
    // keeps the strip visible when both ends fall on the same column.
    C.FillRect(XOf(ChartRect, Magnified.Start, t1, t2), Client.Top, XOf(ChartRect, Magnified.End, t1, t2) + 1,
               Client.Bottom);
    C.brush.Color = platform::clWhite;
    PaintPrice(C, ChartRect, t1, t2, true);
    double lo = 0, hi = 0;
    SeriesRange(false, lo, hi);
    PaintSeries(C, ChartRect, t1, t2, lo, hi);
    const int h80 = Client.Top + Percent(Client.Bottom - Client.Top, 80);
    AstroSeries->DrawTimeScale(C, TRect{ChartRect.Left, h80, ChartRect.Right, Client.Bottom}, t1, t2);
    PaintCircle(C, ChartRect, t1, t2, lo, hi);
    if (MainPress.x() != -10000 && SpeedButton6->isChecked()) FocusBand(C, MainPress, MainCurrent);
}

void TII_I3::PaintMagnifier(platform::Canvas& C, const TRect& Client)
{
    C.brush.Color = RGBColor(255, 255, 203);
    C.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    TTime_Set* h = History();
    if (!h || h->Count() < 2 || !(Magnified.End > Magnified.Start)) return;
    const TRect plot = MagnifierPlotRect(Client);
    // PaintPrice and SeriesRange(true) depend on the visible ranges this call stores in the
    // history, so it has to come first. PaintLastSwings stores its own in the same place, which is
    // why each painter recalculates before drawing.
    h->CalcRangesInPeriod(true, Magnified.Start, Magnified.End, 10000.0);
    PaintPrice(C, plot, Magnified.Start, Magnified.End, false);
    double lo = 0, hi = 0;
    SeriesRange(true, lo, hi);
    PaintSeries(C, plot, Magnified.Start, Magnified.End, lo, hi);
    AstroSeries->DrawTimeScale(C, TRect{Client.Left, plot.Bottom, Client.Right, Client.Bottom},
                               Magnified.Start, Magnified.End);
    PaintCircle(C, plot, Magnified.Start, Magnified.End, lo, hi);
    if (MagPress.x() != -10000) FocusBand(C, MagPress, MagCurrent);
}

void TII_I3::PaintLastSwings(platform::Canvas& C, const TRect& Client)
{
    C.brush.Color = PaintBox4->Color;
    C.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    TTime_Set* h = History();
    // The calculation may find no last swings; the box then shows just its background.
    if (!h || h->Count() < 2 || Preview.SwingsStart == E || !(Preview.SwingsEnd > Preview.SwingsStart))
        return;
    const int bottom = Client.Top + Percent(Client.Bottom - Client.Top, 99);
    const TRect plot{Client.Left, Client.Top + 4, Client.Right, bottom - 4};
    h->CalcRangesInPeriod(true, Preview.SwingsStart, Preview.SwingsEnd, 10000.0);
    PaintPrice(C, plot, Preview.SwingsStart, Preview.SwingsEnd, false);
    double lo = 0, hi = 0;
    SeriesRange(true, lo, hi);
    PaintSeries(C, plot, Preview.SwingsStart, Preview.SwingsEnd, lo, hi);
    PaintCircle(C, plot, Preview.SwingsStart, Preview.SwingsEnd, lo, hi);
}

// Draws a histogram of the top to bottom ratios with a value scale beneath, and a blue line at
// 1.27 when that lies inside the range. It is built anew at each paint, so a change of the
// smoothing box needs only a repaint.
void TII_I3::PaintProportions(platform::Canvas& C, const TRect& Client)
{
    C.brush.Color = platform::clWhite;
    C.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    const TOrvuDoubleList& ratios = Preview.Proportions.Ratios;
    if (ratios.Count() < 1) return;
    const int h = Client.Bottom - Client.Top;
    const TRect plot{Client.Left, Client.Top + Percent(h, 3), Client.Right, Client.Top + Percent(h, 70)};
    const TRect band{Client.Left, plot.Bottom, Client.Right, Client.Bottom};
    double lo = 0, hi = 0;
    ratios.MinMax(lo, hi);
    TOrvuDoubleList counts;
    // The histogram size grows with the data but does not fall below 3: four ratios give 3, twenty
    // give 10.
    HistogramCounts(ratios, std::max(3, ratios.Count() / 2), counts, lo, hi);
    counts.Smooth(SpinEdit1->value(), 3);
    C.pen.Color = platform::clRed;
    C.pen.Width = 2;
    Draw(counts, C, plot);
    C.pen.Width = 1;
    C.pen.Color = platform::clBlack;
    // When all ratios are equal, hi - lo is 0; the scale and the mark are left out, which also
    // avoids the division by zero.
    if (hi > lo) {
        DrawValueScale(C, band, "", lo, hi, 0);
        if (lo < 1.27 && 1.27 < hi) {
            // With lo 1, hi 2 and a plot 300 pixels wide, the mark stands 81 pixels from the left
            // edge.
            const int x = plot.Left + static_cast<int>(
                                          std::nearbyint((1.27 - lo) / (hi - lo) * (plot.Right - plot.Left)));
            C.pen.Color = platform::clBlue;
            C.MoveTo(x, band.Bottom);
            C.LineTo(x, plot.Top);
            C.pen.Color = platform::clBlack;
        }
    }
}

// --- mouse ---

bool TII_I3::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if ((watched == PaintBox1 || watched == PaintBox2) &&
        (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
        // The type was checked just above, so the event is known to be a mouse event. The position
        // is relative to the paint box that received it.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == PaintBox1)
            MainMouse(t, at);
        else
            MagnifierMouse(t, at);
        // Reports the event as handled, so the paint box does not see it; other events go to the
        // base form.
        return true;
    }
    return TAjustXYForm::eventFilter(watched, event);
}

void TII_I3::MainMouse(QEvent::Type Type, QPoint At)
{
    TTime_Set* h = History();
    if (!h || h->Count() < 2) return;
    // Worked out again rather than taken from the last paint, so it fits the present size of the
    // box.
    ChartRect = MainPlotRect(ClientOf(PaintBox1));
    const double t1 = FirstTime(), t2 = LastTime();
    // The reverse of XOf. The width is at least 1, so a collapsed plot does not divide by zero,
    // and a pointer outside the plot gives a time outside the history.
    auto timeAt = [&](int x) {
        const int w = std::max(1, ChartRect.Right - ChartRect.Left);
        return t1 + (x - ChartRect.Left) * (t2 - t1) / w;
    };
    // In session mode a press picks the session at the pointer; moves and releases end here too,
    // so no drag can start.
    if (SpeedButton1->isChecked() && SpeedButton1->isEnabled()) {
        if (Type != QEvent::MouseButtonPress) return;
        // No session found leaves the magnified window as it was.
        if (const auto run = ZigzagSessionRun(*h, h->IndexOfTime(0, timeAt(At.x())))) {
            Magnified = *run;
            RepaintCharts(false);
        }
        return;
    }
    if (Type == QEvent::MouseButtonPress) {
        MainPress = MainCurrent = At;
    } else if (Type == QEvent::MouseMove) {
        // Mouse tracking delivers moves without a press, and these must not draw a band.
        if (MainPress.x() == -10000) return;
        MainCurrent = At;
        PaintBox1->update();
    } else if (MainPress.x() != -10000) {
        // Press and release become a time band. When ZigzagBand returns none, the former window
        // stays.
        if (const auto band = ZigzagBand(timeAt(MainPress.x()), timeAt(At.x()), t1, t2, h->BarPeriod))
            Magnified = *band;
        // Cleared before the repaint, so the finished band is not drawn again.
        MainPress = MainCurrent = QPoint(-10000, 0);
        RepaintCharts(false);
    }
}

void TII_I3::MagnifierMouse(QEvent::Type Type, QPoint At)
{
    TTime_Set* h = History();
    if (!h || h->Count() < 2) return;
    // Converts within the window now magnified. That window is replaced only after both ends of
    // the drag have been converted, since the conversion depends on it.
    auto timeAt = [&](int x) {
        return Magnified.Start + x * (Magnified.End - Magnified.Start) / std::max(1, PaintBox2->width());
    };
    if (Type == QEvent::MouseButtonPress) {
        MagPress = MagCurrent = At;
    } else if (Type == QEvent::MouseMove) {
        // Shows the time under the pointer for each move, with or without a drag.
        Panel7->setText(ToUnicode(h->DateTimeTextFull(1, false, false, false, false, timeAt(At.x()))));
        if (MagPress.x() == -10000) return;
        MagCurrent = At;
        PaintBox2->update();
    } else if (MagPress.x() != -10000) {
        if (const auto band =
                ZigzagBand(timeAt(MagPress.x()), timeAt(At.x()), FirstTime(), LastTime(), 3 * h->BarPeriod))
            Magnified = *band;
        MagPress = MagCurrent = QPoint(-10000, 0);
        RepaintCharts(false);
    }
}

// --- the entry point ---

bool EditZigzagIndicator(const QFont& Font, TIndicatorDescriptor& Descriptor, TFindDynamic* AstroSeries,
                         TTempArray* OutputArray)
{
    TII_I3 dialog(AstroSeries, OutputArray);
    dialog.setFont(Font);
    dialog.LoadDescriptor(Descriptor);
    const int result = platform::RunModal(dialog);
    const bool ok = result == platform::mrOk && dialog.ComboBox1->currentIndex() >= 0;
    if (ok) dialog.StoreDescriptor(Descriptor);
    return ok;
}

void InstallZigzagEditor()
{
    // "Save to File" is one of the start-up's standing windows; a save makes its own.
    platform::RegisterFormClass("TII_I3_Add", [] { return new TII_I3_Add; });
    // The series is asked for each time the editor opens, so the dialog works on the one current
    // at that moment. No output array is passed, and the result then goes back through the
    // descriptor.
    SetZigzagEditor([](const QFont& Font, TIndicatorDescriptor& Descriptor, const IndicatorSlots*, int) {
        return EditZigzagIndicator(Font, Descriptor, ProgramSeries(), nullptr);
    });
}

} // namespace qv
