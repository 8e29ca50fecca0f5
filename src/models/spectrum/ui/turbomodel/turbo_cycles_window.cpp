/*
 * Shows the cycles that a spectrum model finds in a price series and draws the projection made
 * from them on the main chart. The controls hold the settings: a calculation reads them through
 * Settings(), runs Model and then refreshes the table, the diagram and the chart. Recalculate
 * redoes the spectrum, the cycles or both, while RebuildProjection redoes just the curve. Both do
 * nothing before the first show or without PriceData. Busy stops a nested Recalculate while events
 * are processed, and SuppressRepaint holds back painting and several handlers during an
 * optimisation. Program messages start a new calculation when bars arrive or the LBC bar moves.
 */
#include "models/spectrum/ui/turbomodel/turbo_cycles_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/period_axis.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/spectrum/turbo/turbo_spectrum.hpp"
#include "models/spectrum/ui/turbomodel/turbo_backtest_window.hpp"
#include "models/spectrum/ui/turbomodel/turbo_dialogs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/descriptor/descriptor_settings.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

constexpr const char* ControlsSection = "CONTROLS";

QColor Qt(platform::TColor C)
{
    return QColor(static_cast<int>(C & 0xFF), static_cast<int>((C >> 8) & 0xFF),
                  static_cast<int>((C >> 16) & 0xFF));
}

// TColor keeps red in the lowest byte, then green, then blue, the reverse of the usual RRGGBB
// notation. QColor(0, 128, 192) becomes 0xC08000.
platform::TColor FromQt(const QColor& C)
{
    return static_cast<platform::TColor>(C.red() | (C.green() << 8) | (C.blue() << 16));
}

// Reads the same palette role that SetFontColour writes. DrawOnChart uses it to take the pen
// colour from a check box caption, so the two functions have to stay on one role.
platform::TColor FontColour(const QWidget* W)
{
    return FromQt(W->palette().color(QPalette::WindowText));
}

void SetFontColour(QWidget* W, const QColor& C)
{
    QPalette p = W->palette();
    p.setColor(QPalette::WindowText, C);
    W->setPalette(p);
}

// The limits given here are more than an input check: Optimise reads those of SpinEdit2 back
// through Min() and Max() to bound the SM(F) values it tries.
TNumInp* Number(QWidget* Parent, const char* Name, int Decimals, double Lo, double Hi, double Value)
{
    auto* n = Named(new TNumInp(Parent), Name);
    n->SetDecimals(Decimals);
    n->SetMin(Lo);
    n->SetMax(Hi);
    n->SetValue(Value);
    return n;
}

// The cells of the dominant cycles: a centred header, silver rows not in use, a yellow selection,
// and the status column light yellow in a teal frame with a tick for "use".
class CycleCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the whole cell itself and never calls the base class, so the style's own selection,
    // focus and text drawing do not appear. The painter is shared by the cells of the view, hence
    // the save and restore around the changes of pen.
    void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const QRect r = Option.rect;
        const QString text = Index.data().toString();
        // The status is taken from column 0 of the same row whatever cell is painted; that is how
        // a whole row turns silver together.
        const QString status = Index.siblingAtColumn(0).data().toString();
        P->save();
        if (Index.column() == 0) {
            P->fillRect(r, QColor(255, 255, 171));
            P->setPen(QColor(0, 128, 128));
            // With a one pixel pen drawRect reaches one pixel past the rectangle's width and
            // height, so the frame is drawn one pixel smaller to stay inside the cell.
            P->drawRect(r.adjusted(0, 0, -1, -1));
            // The word itself is not drawn. Two strokes starting 9 pixels in and 3 down form the
            // tick: from (9, 8) to (12, 12), then up to (19, 3). Any other status leaves the
            // framed cell blank.
            if (text == QStringLiteral("use")) {
                P->setPen(QPen(QColor(0, 128, 0), 2));
                const QPoint o = r.topLeft() + QPoint(9, 3);
                P->drawLine(o + QPoint(0, 5), o + QPoint(3, 9));
                P->drawLine(o + QPoint(3, 9), o + QPoint(10, 0));
            }
        } else {
            // Selection is tested first, so a selected row that is not in use shows yellow and not
            // silver. Column 0 never takes this branch and keeps its own colour when selected.
            if (Option.state & QStyle::State_Selected)
                P->fillRect(r, QColor(255, 255, 0));
            else if (status != QStringLiteral("use"))
                P->fillRect(r, QColor(192, 192, 192));
            P->setPen(Qt::black);
            P->drawText(r.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        P->restore();
    }
};

} // namespace

// Finds the windows by type among the application's forms. A window whose Closing flag is set is
// left out, so it is neither written into a worksheet nor counted in FormShow's numbering.
std::vector<TTTQV_Turbo_Spectrum10*> TurboCyclesWindows()
{
    std::vector<TTTQV_Turbo_Spectrum10*> windows;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TTTQV_Turbo_Spectrum10*>(f); w && !w->Closing) windows.push_back(w);
    return windows;
}

TTTQV_Turbo_Spectrum10::TTTQV_Turbo_Spectrum10(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(TurboCyclesCaption);
    resize(438, 437);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    InfoShape = new TServeShape(this, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(16, 16);
    bar->addWidget(InfoShape);
    const auto tool = [&](const char* Name, const char* Text, const char* Hint) {
        auto* b = Named(new QToolButton(this), Name);
        b->setText(Text);
        b->setToolTip(Hint);
        bar->addWidget(b);
        return b;
    };
    SpeedButton1 = tool("SpeedButton1", "C", "Line colour, width and caption");
    SpeedButton3 = tool("SpeedButton3", "O", "Open task");
    SpeedButton4 = tool("SpeedButton4", "S", "Save task");
    SpeedButton5 = tool("SpeedButton5", "BT", "Get model from Back Testing Library");
    SpeedButton22 = tool("SpeedButton22", "X", "Save into Excel File");
    SpeedButton7 = tool("SpeedButton7", "st", "Into Strategy");
    SpeedButton8 = tool("SpeedButton8", "*", "Back Testing Data Base Viewer");
    TrackBar1 = Named(new QSlider(::Qt::Horizontal, this), "TrackBar1");
    TrackBar1->setRange(50, 255);
    TrackBar1->setValue(70);
    bar->addWidget(TrackBar1);
    CheckBox2 = Named(new QCheckBox("Deriv.", this), "CheckBox2");
    CheckBox2->setToolTip("Desplay Derivative");
    // These two caption colours are also the colours of the curves: DrawOnChart reads them back
    // for the derivative and the target. Changing one here changes the line on the chart as well.
    SetFontColour(CheckBox2, QColor(255, 0, 255));
    CheckBox1 = Named(new QCheckBox("Target", this), "CheckBox1");
    SetFontColour(CheckBox1, QColor(0, 128, 192));
    bar->addWidget(CheckBox2);
    bar->addWidget(CheckBox1);
    top->addLayout(bar);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    auto* basic = new QWidget(PageControl1);
    PageControl1->addTab(basic, "Basic");
    auto* bl = new QHBoxLayout(basic);
    bl->addWidget(new QLabel("First", basic));
    SpinEdit5 = platform::MakeSpin(basic, "SpinEdit5", 0, 100, 5);
    bl->addWidget(SpinEdit5);
    bl->addWidget(new QLabel("cycles", basic));
    bl->addWidget(new QLabel("Overtones", basic));
    SpinEdit3 = platform::MakeSpin(basic, "SpinEdit3", 1, 50, 12);
    bl->addWidget(SpinEdit3);
    bl->addWidget(new QLabel("SM(P)=", basic));
    SpinEdit1 = platform::MakeSpin(basic, "SpinEdit1", -1000000, 100, 6);
    bl->addWidget(SpinEdit1);
    bl->addWidget(new QLabel("SM(F)=", basic));
    SpinEdit2 = Number(basic, "SpinEdit2", 2, 0.1, 100, 3);
    bl->addWidget(SpinEdit2);
    BitBtn1 = Named(new QPushButton("ok", basic), "BitBtn1");
    bl->addWidget(BitBtn1);
    SpeedButtonFlip = Named(new QToolButton(basic), "SpeedButtonFlip");
    SpeedButtonFlip->setText("I");
    SpeedButtonFlip->setToolTip("Inverse Diagram");
    SpeedButtonFlip->setCheckable(true);
    bl->addWidget(SpeedButtonFlip);
    BitBtn6 = Named(new QPushButton("Opt", basic), "BitBtn6");
    BitBtn6->setToolTip("Optimize model on SELECTED interval");
    bl->addWidget(BitBtn6);
    CheckBox3 = Named(new QCheckBox("RT", basic), "CheckBox3");
    bl->addWidget(CheckBox3);
    Label17 = Named(new QLabel("Optimized models", basic), "Label17");
    ComboBox4 = Named(new QComboBox(basic), "ComboBox4");
    // The list of optimised models stays hidden until Optimise has at least one result to put in
    // it.
    Label17->hide();
    ComboBox4->hide();
    bl->addWidget(Label17);
    bl->addWidget(ComboBox4);
    ProgressBar1 = Named(new QProgressBar(basic), "ProgressBar1");
    ProgressBar1->hide();
    bl->addWidget(ProgressBar1);
    auto* advanced = new QWidget(PageControl1);
    PageControl1->addTab(advanced, "Advanced");
    auto* al = new QHBoxLayout(advanced);
    al->addWidget(new QLabel("Max", advanced));
    SpinEdit6 = platform::MakeSpin(advanced, "SpinEdit6", 100, 1000000, 750);
    al->addWidget(SpinEdit6);
    al->addWidget(new QLabel("Critical F", advanced));
    SpinEdit4 = platform::MakeSpin(advanced, "SpinEdit4", 0, 90, 7);
    al->addWidget(SpinEdit4);
    al->addWidget(new QLabel("%", advanced));
    al->addWidget(new QLabel("E(P)", advanced));
    ComboBox2 = Number(advanced, "ComboBox2", 2, 0, 100, 0);
    al->addWidget(ComboBox2);
    al->addWidget(new QLabel("E(F)", advanced));
    ComboBox1 = Number(advanced, "ComboBox1", 2, 0, 100, 0);
    al->addWidget(ComboBox1);
    BitBtn5 = Named(new QPushButton("OK", advanced), "BitBtn5");
    al->addWidget(BitBtn5);
    auto* targets = Named(new QGroupBox("Targets", advanced), "GroupBox5");
    auto* tl = new QHBoxLayout(targets);
    tl->addWidget(new QLabel("Spectrum", targets));
    SpeedButton2 = Named(new QToolButton(targets), "SpeedButton2");
    SpeedButton2->setText("Indicator");
    tl->addWidget(SpeedButton2);
    tl->addWidget(new QLabel("Forecast", targets));
    ComboBox3 = Named(new QComboBox(targets), "ComboBox3");
    ComboBox3->addItems({"Indicator", "Variable RPO"});
    tl->addWidget(ComboBox3);
    SpeedButton6 = Named(new QToolButton(targets), "SpeedButton6");
    SpeedButton6->setText("Ind.");
    tl->addWidget(SpeedButton6);
    NumInp1 = Number(targets, "NumInp1", 3, 0.05, 50, 0.25);
    tl->addWidget(NumInp1);
    al->addWidget(targets);
    auto* optimisation = new QWidget(PageControl1);
    PageControl1->addTab(optimisation, "Optimization");
    auto* ol = new QHBoxLayout(optimisation);
    const auto list = [&](const char* Name, const char* Caption, const char* Value) {
        ol->addWidget(new QLabel(Caption, optimisation));
        auto* e = Named(new QLineEdit(Value, optimisation), Name);
        ol->addWidget(e);
        return e;
    };
    Edit1 = list("Edit1", "First cycles", "1 3 5 10");
    Edit2 = list("Edit2", "Overtones", "1 3 5 10 12");
    Edit3 = list("Edit3", "SM(P)=", "3 6 9 12");
    Edit4 = list("Edit4", "SM(F)=", "1 3 6 9");
    ComboBox5 = Named(new QComboBox(optimisation), "ComboBox5");
    ComboBox5->addItems({"Optimize %X barrs prior LBC", "Optimize on Viewed interval"});
    SpinEdit7 = platform::MakeSpin(optimisation, "SpinEdit7", 1, 1000000, 100);
    ol->addWidget(ComboBox5);
    ol->addWidget(SpinEdit7);
    top->addWidget(PageControl1);

    auto* diagram = Named(new QGroupBox("Cycles Intencity", this), "GroupBox1");
    auto* dl = new QVBoxLayout(diagram);
    PaintBox1 = Named(new TFlickerFreePaintBox(diagram), "PaintBox1");
    PaintBox1->setMinimumHeight(90);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& C) { PaintBox1Paint(C); };
    dl->addWidget(PaintBox1);
    top->addWidget(diagram, 1);
    auto* lower = new QHBoxLayout;
    GroupBox3 = Named(new QGroupBox("Dominant Cycles", this), "GroupBox3");
    auto* gl = new QVBoxLayout(GroupBox3);
    StringGrid1 = Named(new QTableWidget(GroupBox3), "StringGrid1");
    // The table does not take ownership of a delegate, so the delegate gets the table as its
    // parent and is deleted with it.
    StringGrid1->setItemDelegate(new CycleCellDelegate(StringGrid1));
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl->addWidget(StringGrid1);
    lower->addWidget(GroupBox3, 2);
    auto* manual = Named(new QGroupBox("Add manually", this), "GroupBox4");
    auto* ml = new QVBoxLayout(manual);
    auto* mb = new QHBoxLayout;
    BitBtn2 = Named(new QPushButton("+", manual), "BitBtn2");
    BitBtn2->setToolTip("Add cycle manually");
    BitBtn3 = Named(new QPushButton("-", manual), "BitBtn3");
    BitBtn3->setToolTip("Delete cycle");
    BitBtn4 = Named(new QPushButton("C", manual), "BitBtn4");
    BitBtn4->setToolTip("Delete ALL cycles");
    mb->addWidget(BitBtn2);
    mb->addWidget(BitBtn3);
    mb->addWidget(BitBtn4);
    ml->addLayout(mb);
    CheckListBox1 = Named(new TCheckListBox(manual), "CheckListBox1");
    ml->addWidget(CheckListBox1);
    lower->addWidget(manual, 1);
    top->addLayout(lower, 1);

    // The handlers are connected after the controls have been filled, so the start values set
    // above start no calculation. From here on a setValue from code fires valueChanged just as the
    // user does; code that sets several boxes at once therefore blocks their signals and
    // recalculates once.
    const auto full = [this] {
        if (!SuppressRepaint) Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
    };
    connect(SpinEdit1, &QSpinBox::valueChanged, this, full);
    // The number of first cycles affects the choice of cycles and not the spectrum, so the cycle
    // step alone is enough. The same holds for the critical F and for the flip button below.
    connect(SpinEdit5, &QSpinBox::valueChanged, this, [this] {
        if (!SuppressRepaint) Recalculate(-1, TurboStepCycles);
    });
    connect(SpinEdit6, &QSpinBox::valueChanged, this,
            [this] { Recalculate(-1, TurboStepSpectrum | TurboStepCycles); });
    connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { Recalculate(-1, TurboStepCycles); });
    // The overtones, SM(F), E(P) and E(F) enter at the last stage. Changing them rebuilds the
    // projection and leaves the spectrum and the table of cycles as they are.
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { RebuildProjection(); });
    // The number inputs react when editing is finished, with Enter or on losing the focus, so a
    // half-typed number starts no calculation.
    for (TNumInp* n : {SpinEdit2, ComboBox2, ComboBox1})
        connect(n, &QLineEdit::editingFinished, this, [this] { RebuildProjection(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) RebuildProjection();
    });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { Optimise(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex. Optimise
    // therefore calls ComboBox4Change itself for the first result.
    connect(ComboBox4, &QComboBox::activated, this, [this](int Index) { ComboBox4Change(Index); });
    connect(BitBtn5, &QPushButton::clicked, this,
            [this] { Recalculate(-1, TurboStepSpectrum | TurboStepCycles); });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
        Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
        UpdateVisibility();
    });
    connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] { UpdateVisibility(); });
    // Shared by both target buttons. It edits the descriptor inside Model directly, through the
    // reference. A cancelled dialog ends here; otherwise the targets are rebuilt before the
    // calculation, because the calculation works on the target series and not on the descriptors.
    const auto editTarget = [this](TIndicatorDescriptor& Target) {
        if (!ExecuteStockIndexDialog(Target, nullptr)) return;
        RebuildTargets();
        Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
    };
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this, editTarget] { editTarget(Model.SpectrumTarget); });
    connect(SpeedButton6, &QToolButton::clicked, this,
            [this, editTarget] { editTarget(Model.ForecastTarget); });
    connect(SpeedButtonFlip, &QToolButton::toggled, this, [this] { Recalculate(-1, TurboStepCycles); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { RepaintMainChart(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { RepaintMainChart(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int R, int C) { StringGrid1DblClick(R, C); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // The itemChanged signal also fires when code sets a check mark, which is why
    // RefreshManualList blocks the signals of this list while it fills it.
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* Item) { CheckListBox1ClickCheck(CheckListBox1->row(Item)); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton22, &QToolButton::clicked, this, [this] { SpeedButton22Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { ExecuteTurboBackTesting(PriceData, this); });
    // Brings the dependent controls in line with the start choices, since the signals that
    // normally do so have not fired yet.
    UpdateVisibility();
}

TTTQV_Turbo_Spectrum10::~TTTQV_Turbo_Spectrum10() = default;

// Reads the controls afresh at each call; the window keeps no second copy of these values that
// could fall behind them.
TTurboCyclesSettings TTTQV_Turbo_Spectrum10::Settings() const
{
    TTurboCyclesSettings s;
    s.First = SpinEdit5->value();
    s.Overtones = SpinEdit3->value();
    s.SmP = SpinEdit1->value();
    s.SmF = static_cast<double>(SpinEdit2->Value());
    s.MaxPeriod = SpinEdit6->value();
    s.CriticalF = SpinEdit4->value();
    s.EP = static_cast<double>(ComboBox2->Value());
    s.EF = static_cast<double>(ComboBox1->Value());
    // A combo box without a choice gives index -1, which is treated as the first kind, 0.
    s.ForecastKind = std::max(0, ComboBox3->currentIndex());
    s.RpoDivisor = static_cast<double>(NumInp1->Value());
    return s;
}

// Sets the seven values below. The critical F, the forecast kind and the RPO divisor in S are not
// applied, and the window keeps its own. A caller that wants a single calculation blocks the spin
// boxes first, as OnModelMessage does for a transferred model.
void TTTQV_Turbo_Spectrum10::SetSettings(const TTurboCyclesSettings& S)
{
    // Each change runs its own handler, as a user's change would; the last one recomputes the whole.
    SpinEdit5->setValue(S.First);
    SpinEdit3->setValue(S.Overtones);
    SpinEdit1->setValue(static_cast<int>(S.SmP));
    SpinEdit2->SetValue(S.SmF);
    SpinEdit6->setValue(S.MaxPeriod);
    ComboBox2->SetValue(S.EP);
    ComboBox1->SetValue(S.EF);
}

// The bar the model is calculated up to. Without a predictor profile it is the number of bars, one
// past the last index, so the whole history counts as known. It is -1 when there is no PriceData
// either.
int TTTQV_Turbo_Spectrum10::LbcBar() const
{
    return PredictorProfile ? PredictorProfile->FindLastBarBeforeLBC()
                            : (PriceData ? PriceData->Count() : -1);
}

// Shows just the inputs that the current choices use: the indicator button for forecast kind 0,
// the divisor for kind 1, and the number of bars when the optimisation interval is counted back
// from the LBC.
void TTTQV_Turbo_Spectrum10::UpdateVisibility()
{
    SpeedButton6->setVisible(ComboBox3->currentIndex() == 0);
    NumInp1->setVisible(ComboBox3->currentIndex() == 1);
    SpinEdit7->setVisible(ComboBox5->currentIndex() == 0);
}

// Tries the combinations from the four lists, offers the results in ComboBox4 and applies the
// first one. If there is no result, the settings of the last trial go into the controls instead.
// The call does nothing while another calculation runs, so the RT option can call it from a
// message handler without nesting.
void TTTQV_Turbo_Spectrum10::Optimise()
{
    if (!PriceData || !shown_ || Busy || !CheckNumberInputs(this)) return;
    // Each list as the box it is tried in takes its values: a word that is no whole number, or one the
    // box would change to its limit, is named and nothing is tried.
    TTurboOptimisationLists lists;
    const auto list = [](QLineEdit* Edit, std::vector<int>& Values, int Min, int Max) {
        return ReadIntegerListInput(platform::FromUnicode(Edit->text()), Values, Edit, " ;", Min, Max);
    };
    // The first list that is refused ends the method before anything has changed. SM(F) is a
    // decimal input but its list takes whole numbers, so its limits are rounded inwards: 0.1 to
    // 100 becomes 1 to 100, and 0 is refused.
    if (!list(Edit1, lists.First, SpinEdit5->minimum(), SpinEdit5->maximum()) ||
        !list(Edit2, lists.Overtones, SpinEdit3->minimum(), SpinEdit3->maximum()) ||
        !list(Edit3, lists.SmP, SpinEdit1->minimum(), SpinEdit1->maximum()) ||
        !list(Edit4, lists.SmF, static_cast<int>(std::ceil(static_cast<double>(SpinEdit2->Min()))),
              static_cast<int>(std::floor(static_cast<double>(SpinEdit2->Max())))))
        return;
    // The guard can refuse, for instance during other long work. It is asked before the old
    // results are cleared, so a refused call leaves them in place.
    platform::BusyGuard busy(this);
    if (!busy) return;
    ++Optimisations;
    OptimisationResults.clear();
    // Events are processed during the trials, so both flags are needed: Busy turns away a
    // Recalculate caused by a message or a control, and SuppressRepaint stops RebuildProjection
    // and the handlers that test it from working on the Model being tried.
    SuppressRepaint = true;
    Busy = true;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const int lbc = LbcBar();
    // By default the interval is the given number of bars before the LBC bar: with the LBC bar at
    // 1000 and 100 in the box, 900 to 1000. The viewed interval replaces it when it is chosen and
    // a View exists; without a View the default stays.
    int from = lbc - SpinEdit7->value(), to = lbc;
    if (ComboBox5->currentIndex() == 1 && View) {
        from = View->ViewFirstBar;
        to = View->ViewLastBar;
    }
    const TTurboOptimisation o =
        OptimiseTurboModel(Model, *PriceData, lists, lbc, from, to, Settings(), [this](int Done, int Total) {
            // Scales the progress to 0..100: 30 of 120 trials give 25. The lower limit of 1 for
            // the total keeps the scale from having zero length.
            ProgressBar1->setValue(ValueToPixel(0, 100, 0, std::max(1, Total), Done));
            // Keeps the window painting during a long run. It also lets clicks and messages
            // through, which is the reason for the two flags set above.
            platform::ProcessPendingEvents();
        });
    // Has to be cleared before a result is applied below, because Recalculate returns at once
    // while Busy is set.
    Busy = false;
    OptimisationResults = o.Results;
    {
        const QSignalBlocker quiet(ComboBox4);
        ComboBox4->clear();
        for (const TTurboOptimisationResult& r : OptimisationResults)
            ComboBox4->addItem(platform::ToUnicode(r.ItemText()));
    }
    ComboBox4->setVisible(!OptimisationResults.empty());
    Label17->setVisible(!OptimisationResults.empty());
    if (!OptimisationResults.empty()) {
        ComboBox4->setCurrentIndex(0);
        ComboBox4Change(0);
    }
    // Must come before the calculation below, which would otherwise fill the table but leave the
    // diagram unpainted.
    SuppressRepaint = false;
    if (OptimisationResults.empty()) {
        // The settings of the last trial stay, as the loops left them.
        const QSignalBlocker b1(SpinEdit5), b2(SpinEdit3), b3(SpinEdit1);
        SpinEdit5->setValue(o.LastTrial.First);
        SpinEdit3->setValue(o.LastTrial.Overtones);
        SpinEdit1->setValue(static_cast<int>(o.LastTrial.SmP));
        SpinEdit2->SetValue(o.LastTrial.SmF);
        Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
    }
    ProgressBar1->hide();
    RepaintMainChart();
}

// Puts one optimised model into the controls and recalculates. Called when the user picks an entry
// and by Optimise for entry 0.
void TTTQV_Turbo_Spectrum10::ComboBox4Change(int Index)
{
    // Index -1 means no choice.
    if (Index < 0 || Index >= static_cast<int>(OptimisationResults.size())) return;
    const TTurboOptimisationResult& r = OptimisationResults[static_cast<std::size_t>(Index)];
    {
        // Without the blockers each changed box would start its own calculation, on a mixture of
        // old and new values. One calculation follows when all four are set.
        const QSignalBlocker b1(SpinEdit5), b2(SpinEdit3), b3(SpinEdit1);
        SpinEdit5->setValue(r.First);
        SpinEdit3->setValue(r.Overtones);
        SpinEdit1->setValue(r.SmP);
        SpinEdit2->SetValue(r.SmF);
    }
    // Optimise calls this with SuppressRepaint still set, yet the chosen model has to be painted.
    // The flag is lifted for this one calculation and then put back as the caller had it, so a
    // call from the user's choice leaves it off.
    const bool suppressed = SuppressRepaint;
    SuppressRepaint = false;
    Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
    SuppressRepaint = suppressed;
    platform::ProcessPendingEvents();
}

// Remakes the target series from the two descriptors and the price bars. Needed before Recalculate
// whenever a descriptor or the number of bars has changed; a moved LBC bar alone does not call for
// it.
void TTTQV_Turbo_Spectrum10::RebuildTargets()
{
    if (PriceData) Model.RebuildTargets(*PriceData);
}

// The central calculation. Steps is a bit mask: with the cycle bit alone the spectrum step is not
// requested, which suits changes that affect only the choice of cycles. An Lbc of -1 stands for
// the current LbcBar().
void TTTQV_Turbo_Spectrum10::Recalculate(int Lbc, unsigned Steps)
{
    if (!PriceData || !shown_ || Busy) return;
    // Set until the display is up to date, so that a handler or message arriving in between cannot
    // start a second calculation on the same Model.
    Busy = true;
    ++Recalculations;
    if (Lbc == -1) Lbc = LbcBar();
    Model.Recalculate(*PriceData, Lbc, Steps, Settings());
    // The table is filled even when painting is held back, so its rows keep matching
    // Model.DominantCycles; a double click uses the row number as an index into that list.
    if (Steps & TurboStepCycles) {
        FillCyclesTable();
        if (!SuppressRepaint) RepaintMainChart();
    }
    if (!SuppressRepaint) PaintBox1->update();
    Busy = false;
}

// The light path for changes that leave the cycles alone. The LBC bar is renewed first, since no
// Recalculate has passed it to the Model here.
void TTTQV_Turbo_Spectrum10::RebuildProjection()
{
    if (SuppressRepaint || !PriceData || !shown_) return;
    Model.CurrentLbcBar = LbcBar();
    Model.RebuildProjection(*PriceData, Settings());
    RepaintMainChart();
}

// Writes the Model's texts into the table. The first row of the texts is the header and the others
// are the cycles, so text row r goes to table row r - 1. The order must stay that of
// Model.DominantCycles, because StringGrid1DblClick relies on it.
void TTTQV_Turbo_Spectrum10::FillCyclesTable()
{
    GroupBox3->setTitle(platform::ToUnicode(Model.GroupCaption()));
    if (!PriceData) return;
    const auto rows = Model.TableTexts(*PriceData);
    const QSignalBlocker quiet(StringGrid1);
    // Removes the headers along with the cells, so both are written again on each call.
    StringGrid1->clear();
    const int columns = static_cast<int>(rows[0].size());
    StringGrid1->setColumnCount(columns);
    StringGrid1->setRowCount(static_cast<int>(rows.size()) - 1);
    QStringList header;
    for (const std::string& h : rows[0])
        header << platform::ToUnicode(h);
    StringGrid1->setHorizontalHeaderLabels(header);
    // The design widths, widened where the program's font needs more for a caption or a cell.
    const int widths[] = {31, 79, 56, 71};
    const QFontMetrics headerFont(StringGrid1->horizontalHeader()->font());
    const QFontMetrics cellFont(StringGrid1->font());
    std::vector<int> needed(static_cast<std::size_t>(columns));
    // Starts from the larger of the design width and the caption plus 16 pixels: a caption 70
    // pixels wide in the 56 pixel column asks for 86. The loop over the cells can only widen this,
    // with a margin of 12.
    for (int c = 0; c < columns; ++c)
        needed[static_cast<std::size_t>(c)] =
            std::max(widths[c], headerFont.horizontalAdvance(header[c]) + 16);
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c) {
            const QString text = platform::ToUnicode(rows[r][static_cast<std::size_t>(c)]);
            needed[static_cast<std::size_t>(c)] =
                std::max(needed[static_cast<std::size_t>(c)], cellFont.horizontalAdvance(text) + 12);
            StringGrid1->setItem(static_cast<int>(r) - 1, c, new QTableWidgetItem(text));
        }
    for (int c = 0; c < columns; ++c)
        StringGrid1->setColumnWidth(c, needed[static_cast<std::size_t>(c)]);
}

// Rebuilds the list from Model.ManualCycles, one entry for each line in the same order, so a list
// row is also the index of its line. A line starting with "1" is switched on.
void TTTQV_Turbo_Spectrum10::RefreshManualList()
{
    // SetChecked would otherwise call CheckListBox1ClickCheck, with a full calculation, while the
    // list is only partly filled.
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->clear();
    for (std::size_t i = 0; i < Model.ManualCycles.size(); ++i) {
        CheckListBox1->AddItem(CyclePeriodText(Model.ManualCycles[i]));
        CheckListBox1->SetChecked(static_cast<int>(i), Model.ManualCycles[i].rfind("1", 0) == 0);
    }
}

// There is no ChartBox until the window is linked to a chart; the call then does nothing.
void TTTQV_Turbo_Spectrum10::RepaintMainChart()
{
    if (ChartBox) ChartBox->update();
}

// Switches a cycle on or off by a double click in its status column. This goes through
// RebuildProjection and not Recalculate, so the cycles are not selected anew and the user's choice
// stands.
void TTTQV_Turbo_Spectrum10::StringGrid1DblClick(int Row, int Column)
{
    if (Column != 0 || Row < 0 || Row >= static_cast<int>(Model.DominantCycles.size())) return;
    Model.ToggleStatus(Row);
    FillCyclesTable();
    RebuildProjection();
    PaintBox1->update();
    RepaintMainChart();
}

void TTTQV_Turbo_Spectrum10::BitBtn2Click()
{
    const double p = ExecuteAddCycle(AddCyclePeriod);
    // An empty value or a period of 0 adds nothing and costs no calculation; the list is then
    // merely refreshed.
    if (!IsEmptyValue(p) && p != 0) {
        Model.ManualCycles.push_back(ManualCycleLine(p));
        Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
    }
    RefreshManualList();
}

void TTTQV_Turbo_Spectrum10::BitBtn3Click()
{
    const int k = CheckListBox1->currentRow();
    // The current row is -1 when nothing is selected.
    if (k < 0 || k >= static_cast<int>(Model.ManualCycles.size())) return;
    Model.ManualCycles.erase(Model.ManualCycles.begin() + k);
    RefreshManualList();
    Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
}

void TTTQV_Turbo_Spectrum10::BitBtn4Click()
{
    Model.ManualCycles.clear();
    RefreshManualList();
    Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
}

// Turns a manual cycle on or off by replacing the first character of its line, '1' or '0'. The
// rest of the line stays as it was, so the period is not lost while the cycle is off.
void TTTQV_Turbo_Spectrum10::CheckListBox1ClickCheck(int Row)
{
    if (Row < 0 || Row >= static_cast<int>(Model.ManualCycles.size())) return;
    std::string& line = Model.ManualCycles[static_cast<std::size_t>(Row)];
    if (!line.empty()) line[0] = CheckListBox1->Checked(Row) ? '1' : '0';
    FillCyclesTable();
    Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
    PaintBox1->update();
    RepaintMainChart();
}

// Edits the colour, the width and the caption in one dialog, starting from the current ones.
// Cancel leaves all three alone. The caption is shown in two places, the window title and the
// service panel, and both are set here.
void TTTQV_Turbo_Spectrum10::SpeedButton1Click()
{
    auto colour = static_cast<std::int32_t>(InfoShape->BrushColor);
    std::int32_t width = LineWidth;
    std::string header = platform::FromUnicode(windowTitle());
    if (!EditLineColorAndWidthWithHeader(colour, width, header, 50)) return;
    ApplyLineColor(static_cast<platform::TColor>(colour));
    setWindowTitle(platform::ToUnicode(header));
    if (ServePanel) ServePanel->SetCaption(header);
    LineWidth = std::max(1, static_cast<int>(width));
    RepaintMainChart();
    // Other windows may show this curve as well, so they are told to repaint besides this window's
    // own chart.
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TTTQV_Turbo_Spectrum10::SpeedButton3Click()
{
    platform::FileDialogOptions options;
    options.initialDir = ProgramFolder();
    options.filter = "Dozaz Avivar|*.qvc";
    if (const std::optional<std::string> name = platform::OpenFileName(options)) LoadSettings(*name);
}

void TTTQV_Turbo_Spectrum10::SpeedButton4Click()
{
    platform::FileDialogOptions options;
    options.initialDir = ProgramFolder();
    options.filter = "Dozaz Avivar|*.qvc";
    std::optional<std::string> name = platform::SaveFileName(options);
    if (!name) return;
    std::string file = *name;
    const std::size_t dot = file.find_last_of('.');
    const std::size_t slash = file.find_last_of("/\\");
    // Cuts an extension off so that ".qvc" is not doubled or added after another one: "model.txt"
    // becomes "model.qvc". A dot counts only after the last slash, so "a.b/model" keeps its folder
    // name and becomes "a.b/model.qvc".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) file.erase(dot);
    file += ".qvc";
    // SaveSettings reports a failure by an exception, caught here so that it reaches the user as a
    // message and the window stays open.
    try {
        SaveSettings(file);
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The model could not be saved: ") + e.what());
    }
}

void TTTQV_Turbo_Spectrum10::SpeedButton5Click()
{
    const std::string library = ProgramPath(ProgramFolder("BT") + "Dozaz_Avivar.qv_lib").string();
    std::error_code e;
    // The form with an error code does not throw. A missing file, a folder of that name and an
    // unreadable path all lead to the message.
    if (!std::filesystem::is_regular_file(library, e)) {
        platform::ShowMessage("The models library " + library +
                              " does not exist yet: the Dozaz Avivar back testing writes the models it "
                              "finds into it.");
        return;
    }
    ExecuteTurboModelsLibrary(library, this);
}

// Hands the projection to the save dialog as pairs of bar time and value. Bar 0 is left out, and
// so are bars with an empty value.
void TTTQV_Turbo_Spectrum10::SpeedButton22Click()
{
    if (!PriceData) return;
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, TurboCyclesCaption));
    // A pointer into PriceData and not a copy, so the price history must outlive the modal dialog.
    form->TimeZone = &PriceData->TimeZone();
    // The curve and the bar times may differ in length. The shorter one sets the last index, so
    // both reads stay in range.
    const int last = std::min(PriceData->BarTimes.Count() - 1, Model.ProjectionCurve.Count() - 1);
    for (int b = 1; b <= last; ++b) {
        const double v = Model.ProjectionCurve.GetItem(b);
        if (!IsEmptyValue(v)) form->Points.Add(PriceData->BarTimes.GetItem(b), v, 0);
    }
    form->FormShow();
    platform::RunModal(*form);
}

// Gives the projection to the strategy table as a curve scaled to 0..1. Without price data or a
// free strategy slot nothing happens.
void TTTQV_Turbo_Spectrum10::SpeedButton7Click()
{
    if (!PriceData || FindFreeStrategySlot() < 0) return;
    TFindDynamic* series = AstroSeries;
    const int last = std::min(PriceData->BarTimes.Count() - 1, Model.ProjectionCurve.Count() - 1);
    // The builder captures by reference, so it may be used only while this method runs.
    HandCurveToStrategy("Vadov Cycle", [&]() -> std::unique_ptr<TStrategyElement> {
        auto element = std::make_unique<TCurveTScaleElement>(series, "Vadov Cycle");
        // Start values beyond any real curve value, so the first one found replaces both. If the
        // curve has no values, hi stays below lo and the test below adds no points.
        double lo = 1e300, hi = -1e300;
        for (int b = 1; b <= last; ++b) {
            const double v = Model.ProjectionCurve.GetItem(b);
            if (IsEmptyValue(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // A flat curve would divide by zero here, so it gets no points. Otherwise the lowest value
        // becomes 0 and the highest 1: with lo = -2 and hi = 6, a value of 0 becomes 0.25.
        if (hi > lo)
            for (int b = 1; b <= last; ++b) {
                const double v = Model.ProjectionCurve.GetItem(b);
                if (!IsEmptyValue(v)) element->AddPoint(PriceData->BarTimes.GetItem(b), (v - lo) / (hi - lo));
            }
        element->BuildSeries();
        return element;
    });
}

// The slider runs the other way round from opacity: moving it right makes the window more
// transparent. The start value 70 gives 50 + 255 - 70 = 235, about 92 percent. The range ends at
// 50, so the window never vanishes completely.
void TTTQV_Turbo_Spectrum10::TrackBar1Change()
{
    const int alpha = TrackBar1->minimum() + TrackBar1->maximum() - TrackBar1->value();
    setWindowOpacity(alpha / 255.0);
}

// Paints the spectrum over a period axis: amplitudes in teal, tagged spectrum points as grey
// lines, cycles in use as red lines.
void TTTQV_Turbo_Spectrum10::PaintBox1Paint(platform::Canvas& Canvas)
{
    const TRect client{0, 0, PaintBox1->width(), PaintBox1->height()};
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(9);
    TRect area, axis;
    // The two rectangles are given in percent of the paint box, so the drawing follows its size:
    // the spectrum lies between 3 and 60 percent of the height and the axis below it.
    MapRect(TRect{0, 0, 100, 100}, TRect{3, 3, 98, 60}, client, area);
    MapRect(TRect{0, 0, 100, 100}, TRect{3, 60, 98, 100}, client, axis);
    // Before a spectrum has been calculated there is no engine, and the white background is all
    // that is shown.
    if (!Model.Engine) return;
    const TTurboSpectrum& e = *Model.Engine;
    const int n = e.Spectrum.Count();
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    if (n > 0) {
        TOrvuDoubleList amplitudes;
        for (int i = 0; i < n; ++i)
            amplitudes.Add(e.Spectrum.GetItem(i).Y);
        Canvas.pen.Color = platform::RGBColor(0, 128, 128);
        DrawRange(amplitudes, Canvas, area, 0, n - 1);
        Canvas.pen.Color = platform::RGBColor(192, 192, 192);
        for (int i = 0; i < n; ++i) {
            if (e.Spectrum.GetItem(i).Tag != 1) continue;
            const int x = ValueToPixel(area.Left, area.Right, 0, n - 1, i);
            Canvas.MoveTo(x, area.Bottom);
            Canvas.LineTo(x, area.Top);
        }
    }
    // The logarithms below need a positive smallest period and a larger greatest one; otherwise
    // the red lines and the axis are left out.
    if (e.MinPeriod > 0 && e.MaxPeriod > e.MinPeriod) {
        Canvas.pen.Color = platform::RGBColor(255, 0, 0);
        for (const std::string& line : Model.DominantCycles) {
            // The first character of a line is its status, and "0" means not in use.
            // StringGrid1DblClick changes it through ToggleStatus and then repaints this box.
            if (line.rfind("0", 0) == 0) continue;
            double p = 0;
            if (!TextToFloatOk(CycleWord(line, 2), p) || p <= 0) continue; // days are not marked
            // The position on a logarithmic axis, 0 at the smallest period and 1 at the greatest.
            // With periods from 10 to 1000, a cycle of 100 gets 0.5, the middle.
            const double f = std::log(p / e.MinPeriod) / std::log(e.MaxPeriod / e.MinPeriod);
            const int x = ValueToPixel(axis.Left, axis.Right, 0, 1, f);
            Canvas.MoveTo(x, area.Bottom);
            Canvas.LineTo(x, area.Top);
        }
        Canvas.pen.Color = platform::clBlack;
        DrawPeriodAxis(Canvas, axis, 1, e.MinPeriod, e.MaxPeriod, "");
    }
}

// Runs once, from the first showEvent. It sets the caption and a line width of 2, so settings
// loaded before the first show would have these two replaced.
void TTTQV_Turbo_Spectrum10::FormShow()
{
    SuppressRepaint = false;
    int count = 0;
    // Counts this window even if it is not yet reported as visible, so the first one gets number
    // 1. The number is a count of the open windows and not a lasting identity.
    for (TTTQV_Turbo_Spectrum10* w : TurboCyclesWindows())
        count += w->isVisible() || w == this;
    setWindowTitle(platform::ToUnicode(std::string(TurboCyclesCaption) + " " + std::to_string(count)));
    if (ServePanel) ServePanel->SetCaption(platform::FromUnicode(windowTitle()));
    LineWidth = 2;
    RebuildTargets();
    Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
    TrackBar1Change();
    UpdateVisibility();
}

void TTTQV_Turbo_Spectrum10::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    if (shown_) return;
    // Set before FormShow because Recalculate returns while shown_ is false. The test above also
    // keeps a later hide and show from resetting the caption and the line width.
    shown_ = true;
    FormShow();
}

// The one list for both saving and loading. LoadSettings blocks the signals of the same fourteen
// controls by name, so a control added here needs a blocker there too. The optimisation lists, the
// derivative box, the flip button and the transparency are not stored.
std::vector<QObject*> TTTQV_Turbo_Spectrum10::StoredControls() const
{
    return {SpinEdit4, SpinEdit3, SpinEdit1, SpinEdit2, SpinEdit5, ComboBox2, ComboBox1,
            CheckBox1, SpinEdit6, ComboBox3, NumInp1,   CheckBox3, ComboBox5, SpinEdit7};
}

void TTTQV_Turbo_Spectrum10::SaveSettings(const std::string& FileName)
{
    TSpecIniFile ini(FileName);
    WriteControls(ini, ControlsSection, StoredControls());
    // The lines are joined with '~', so a manual cycle line must not contain that character.
    ini.WriteStrings("MANUAL", "CYCLES", Model.ManualCycles, '~');
    ini.WriteInteger("VIEW", "COLOR", static_cast<int>(InfoShape->BrushColor));
    ini.WriteInteger("VIEW", "W", LineWidth);
    ini.WriteString("VIEW", "HEADER", platform::FromUnicode(windowTitle()));
    WriteIndicatorDescriptor(ini, "TargetIndexPast", Model.SpectrumTarget);
    WriteIndicatorDescriptor(ini, "TargetIndexFuture", Model.ForecastTarget);
    ini.UpdateFile();
}

// Reads the stored controls, manual cycles, look and target descriptors first and calculates once
// at the end. A file that cannot be read ends in the handler, before any calculation.
void TTTQV_Turbo_Spectrum10::LoadSettings(const std::string& FileName)
{
    try {
        const TSpecIniFile ini(FileName);
        {
            // The blockers live just for this inner block. They keep the controls from
            // recalculating one by one while the manual cycles and descriptors are still the old
            // ones.
            const QSignalBlocker b1(SpinEdit4), b2(SpinEdit3), b3(SpinEdit1), b4(SpinEdit2), b5(SpinEdit5),
                b6(ComboBox2), b7(ComboBox1), b8(CheckBox1), b9(SpinEdit6), b10(ComboBox3), b11(NumInp1),
                b12(CheckBox3), b13(ComboBox5), b14(SpinEdit7);
            ReadControls(ini, ControlsSection, StoredControls());
        }
        // The combo boxes changed with their signals blocked, so the inputs that depend on them
        // are shown or hidden here.
        UpdateVisibility();
        std::vector<std::string> manual;
        ini.ReadStrings("MANUAL", "CYCLES", manual, '~');
        // Empty entries are dropped, since each manual line has to begin with its '1' or '0'.
        manual.erase(std::remove(manual.begin(), manual.end(), std::string()), manual.end());
        Model.ManualCycles = manual;
        const auto colour = static_cast<platform::TColor>(
            ini.ReadInteger("VIEW", "COLOR", static_cast<int>(InfoShape->BrushColor)));
        // A width from the file is held within 1 to 20; a file of 0 gives 1.
        LineWidth = std::clamp(ini.ReadInteger("VIEW", "W", LineWidth), 1, 20);
        const std::string header = ini.ReadString("VIEW", "HEADER", platform::FromUnicode(windowTitle()));
        setWindowTitle(platform::ToUnicode(header));
        ApplyLineColor(colour);
        if (ServePanel) ServePanel->SetCaption(header);
        ReadIndicatorDescriptor(ini, "TargetIndexPast", Model.SpectrumTarget);
        ReadIndicatorDescriptor(ini, "TargetIndexFuture", Model.ForecastTarget);
    } catch (const std::exception&) {
        // A part that cannot be read leaves the window as it was.
        return;
    }
    // The descriptors may have changed, so the target series come first and the calculation that
    // uses them last.
    RebuildTargets();
    RefreshManualList();
    Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
}

// Creates the panel once; a later call keeps the existing one with its switches. Until then the
// panel pointer is null, which the other methods test for.
void TTTQV_Turbo_Spectrum10::CreateServicePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, false);
    ServePanel->show();
}

// Reacts to the program's messages. The stored LastLbcBar and LastBarCount make repeated messages
// cheap: unless the LBC bar or the number of bars differs, nothing is calculated.
void TTTQV_Turbo_Spectrum10::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    switch (message) {
    case platform::WM_DATA_RELEASED:
        // The price data is being released, and the window cannot go on without it.
        close();
        return;
    case platform::WM_MODEL_WINDOWS:
        if (!Busy && !Closing && shown_ && LbcBar() != LastLbcBar) {
            // Only the LBC bar has moved and the bars are the same, so the targets need no
            // rebuilding, unlike in the case of added bars below.
            Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
            // The RT box repeats the optimisation for the new LBC bar, which replaces the settings
            // in the controls by the best model found.
            if (CheckBox3->isChecked()) Optimise();
            LastLbcBar = LbcBar();
        }
        TPredictorForm::OnModelMessage(message, wParam, lParam);
        return;
    case platform::WM_PRICE_RECORDS_ADDED:
        if (!Busy && !Closing && shown_ && PriceData && PriceData->Count() != LastBarCount) {
            // The target series were made for the old number of bars, so they are extended before
            // the calculation.
            RebuildTargets();
            Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
            if (CheckBox3->isChecked()) Optimise();
            LastBarCount = PriceData->Count();
        }
        return;
    case platform::WM_TURBO_MODEL_TRANSFER: {
        // Starts from the current settings, so whatever the transferred model does not set keeps
        // its value. The model itself is in TurboModelTransfer; the message parameters are not
        // used.
        TTurboCyclesSettings s = Settings();
        ApplyTurboModel(TurboModelTransfer, s);
        {
            // One recomputation for the whole model.
            const QSignalBlocker b1(SpinEdit5), b2(SpinEdit3), b3(SpinEdit1), b4(SpinEdit6);
            // The number inputs need no blocker: their handlers hang on editingFinished, which
            // follows editing by the user and not a value set by code.
            SetSettings(s);
        }
        Recalculate(-1, TurboStepSpectrum | TurboStepCycles);
        return;
    }
    default:
        TPredictorForm::OnModelMessage(message, wParam, lParam);
    }
}

// Draws the viewed part of one curve, either by bar number or by time. With a bar axis the last
// viewed bar is cut to the end of the curve, which may be shorter than the view. An empty curve or
// a missing View draws nothing.
void TTTQV_Turbo_Spectrum10::DrawCurve(platform::Canvas& Canvas, const TRect& R, bool BarAxis,
                                       const TOrvuDoubleList& Curve)
{
    if (!View || !PriceData || Curve.Count() == 0) return;
    if (BarAxis)
        DrawRange(Curve, Canvas, R, View->ViewFirstBar, std::min(View->ViewLastBar, Curve.Count() - 1));
    else
        DrawOverX(Curve, Canvas, R, View->ViewTMin, View->ViewTMax, PriceData->BarTimes,
                  5 * PriceData->BarPeriod);
}

// Draws the projection, then the derivative and the target if they are ticked. The order matters:
// each later curve lies over the earlier ones, and pen settings carry on until they are changed,
// so the derivative has the projection's width while the target is set to 1.
void TTTQV_Turbo_Spectrum10::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool,
                                         bool BarAxis, int)
{
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Color = InfoShape->BrushColor;
    Canvas.pen.Width = LineWidth;
    TRect mirrored = R;
    // With top and bottom exchanged, the same drawing code puts high values at the bottom, and the
    // curve comes out upside down.
    std::swap(mirrored.Top, mirrored.Bottom);
    const bool flip = SpeedButtonFlip->isChecked();
    DrawCurve(Canvas, R, BarAxis, Model.ProjectionCurve);
    // The inverse is drawn in addition to the normal curve and does not replace it. The derivative
    // follows the same rule; the target is never mirrored.
    if (flip) DrawCurve(Canvas, mirrored, BarAxis, Model.ProjectionCurve);
    Canvas.pen.Color = FontColour(CheckBox2);
    if (CheckBox2->isChecked()) {
        DrawCurve(Canvas, R, BarAxis, Model.DerivativeCurve);
        if (flip) DrawCurve(Canvas, mirrored, BarAxis, Model.DerivativeCurve);
    }
    Canvas.pen.Color = FontColour(CheckBox1);
    Canvas.pen.Width = 1;
    if (CheckBox1->isChecked()) DrawCurve(Canvas, R, BarAxis, Model.TargetCurve);
}

// Before CreateServicePanel has run there is no box to ask, and the answer is no.
// IsInSeparatePanel below answers in the same way.
bool TTTQV_Turbo_Spectrum10::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TTTQV_Turbo_Spectrum10::GetServePanel()
{
    return ServePanel;
}

bool TTTQV_Turbo_Spectrum10::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
