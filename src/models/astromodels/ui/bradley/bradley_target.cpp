// The "Target" group of the Bradley Barometer: the event weights fitted to a price indicator, the
// correlations of the fit, the undo weights and the committee of fits sent to the strategy.
#include "app/lbc/predictor_profile.hpp"
#include "app/nntarget/nn_target.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/random/random.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/astromodels/ui/bradley/bradley_window.hpp"
#include "models/astromodels/ui/bradleyedit/bradley_edit_window.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

using platform::Named;

namespace {

// Low byte red, so 0x808000 is green 128 and blue 128.
constexpr platform::TColor TargetLineColor = 0x808000; // teal, the colour of "Show Target"
constexpr int PendingPasses = 4;

// The one button both starts and stops a run; its text and colour tell which a click will do.
void StartCaption(QPushButton* Button, const char* Text, const char* Colour)
{
    Button->setText(QString::fromLatin1(Text));
    Button->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(Colour)));
}

} // namespace

// Builds the group hidden and connects it once. SpeedButton12 must exist before this call, since
// its toggling is connected here. The default values are set before the connections, so they
// trigger no handler.
void TBradley_New_QV::BuildTargetGroup()
{
    TargetGroup = Named(new QGroupBox(QStringLiteral("Optimization"), this), "TargetGroup");
    TargetGroup->setStyleSheet(QStringLiteral("QGroupBox { background: white; }"));
    auto* grid = new QGridLayout(TargetGroup);
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(TargetGroup), "Frame_Stock_Index1");
    grid->addWidget(Frame_Stock_Index1, 0, 0, 4, 1);

    ComboBox1 = Named(new QComboBox(TargetGroup), "ComboBox1");
    ComboBox1->addItems({QStringLiteral("After % epochs"), QStringLiteral("Correlation reaches")});
    SpinEdit5 = platform::MakeSpin(TargetGroup, "SpinEdit5", 1, 1000, 20);
    SpinEdit6 = platform::MakeSpin(TargetGroup, "SpinEdit6", 10, 99, 75);
    SpinEdit5->setSuffix(QStringLiteral(" Epochs"));
    SpinEdit6->setSuffix(QStringLiteral(" %"));
    ComboBox2 = Named(new QComboBox(TargetGroup), "ComboBox2");
    ComboBox2->addItems(
        {QStringLiteral("All price history before LBC"), QStringLiteral("%x bars before LBC")});
    // Item 1, the limited number of bars, is the default; the item index is passed on as
    // RangeRule, so the order of the items matters.
    ComboBox2->setCurrentIndex(1);
    SpinEdit8 = platform::MakeSpin(TargetGroup, "SpinEdit8", 10, 100'000'000, 1000);
    SpinEdit8->setSuffix(QStringLiteral(" bars"));
    auto* stop = new QHBoxLayout;
    stop->addWidget(ComboBox1);
    stop->addWidget(SpinEdit5);
    stop->addWidget(SpinEdit6);
    grid->addLayout(stop, 0, 1);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Optimize"), TargetGroup));
    range->addWidget(ComboBox2);
    range->addWidget(SpinEdit8);
    grid->addLayout(range, 1, 1);

    BitBtnOpt = Named(new QPushButton(TargetGroup), "BitBtnOpt");
    StartCaption(BitBtnOpt, "Start!", "red");
    BitBtnRandomize = Named(new QPushButton(QStringLiteral("Rand."), TargetGroup), "BitBtnRandomize");
    BitBtnRandomize->setToolTip(QStringLiteral("Randomize Model"));
    CheckBoxTarget = Named(new QCheckBox(QStringLiteral("Show Target"), TargetGroup), "CheckBoxTarget");
    CheckBoxTarget->setStyleSheet(QStringLiteral("color: #008080;"));
    CheckBoxTarget->setChecked(true);
    Label7 = Named(new QLabel(QStringLiteral("..."), TargetGroup), "Label7");
    Label12 = Named(new QLabel(QStringLiteral("..."), TargetGroup), "Label12");
    Label7->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    Label12->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Gauge1 = Named(new QProgressBar(TargetGroup), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->hide();
    auto* run = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtnOpt, BitBtnRandomize, CheckBoxTarget, Label7, Label12, Gauge1})
        run->addWidget(w);
    grid->addLayout(run, 2, 1);

    BitBtn4 = Named(new QPushButton(QStringLiteral("Committee"), TargetGroup), "BitBtn4");
    SpinEdit9 = platform::MakeSpin(TargetGroup, "SpinEdit9", 2, 100, 4);
    SpinEdit10 = platform::MakeSpin(TargetGroup, "SpinEdit10", 10, 1000, 500);
    BitBtn3 = Named(new QPushButton(QStringLiteral("Hide"), TargetGroup), "BitBtn3");
    auto* committee = new QHBoxLayout;
    committee->addWidget(BitBtn4);
    committee->addWidget(new QLabel(QStringLiteral("Intervals"), TargetGroup));
    committee->addWidget(SpinEdit9);
    committee->addWidget(new QLabel(QStringLiteral("Min"), TargetGroup));
    committee->addWidget(SpinEdit10);
    committee->addStretch(1);
    committee->addWidget(BitBtn3);
    grid->addLayout(committee, 3, 1);

    GroupBox5 = Named(new QGroupBox(QStringLiteral("Correlation"), TargetGroup), "GroupBox5");
    auto* chart = new QHBoxLayout(GroupBox5);
    CorrelationBox = Named(new TFlickerFreePaintBox(GroupBox5), "CorrelationBox");
    CorrelationBox->setMinimumSize(160, 80);
    // The box paints through this window, so a call of CorrelationBox->update() is enough to
    // redraw the curves from the optimiser's current histories.
    CorrelationBox->OnPaint = [this](QWidget* box, platform::Canvas& Canvas) {
        PaintCorrelations(Canvas, TRect{0, 0, box->width(), box->height()});
    };
    chart->addWidget(CorrelationBox);
    GroupBox5->hide();
    grid->addWidget(GroupBox5, 0, 2, 4, 1);
    TargetGroup->hide();

    Button1 = Named(new QToolButton(this), "Button1");
    Button1->setText(QStringLiteral("Undo"));
    Button1->setToolTip(QStringLiteral("Undo"));
    Button1->hide();

    // Connected to toggled, not clicked, so setChecked(false) from code hides the group just as
    // the user's click does.
    QObject::connect(SpeedButton12, &QToolButton::toggled, this, [this] { SpeedButton12Click(); });
    QObject::connect(BitBtnOpt, &QPushButton::clicked, this, [this] { BitBtnOptClick(); });
    QObject::connect(BitBtnRandomize, &QPushButton::clicked, this, [this] { BitBtnRandomizeClick(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    QObject::connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(); });
    QObject::connect(CheckBoxTarget, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
}

// Needs Model, which the optimiser is built on. Calling it again replaces the optimiser and with
// it the histories, counter and undo weights it holds.
void TBradley_New_QV::PrepareTargetGroup()
{
    Optimiser = std::make_unique<TBradleyOptimiser>(*Model);
    // Without a series the slots keep what they had; with one they are cleared and filled from the
    // indicators of its price history.
    if (Series) {
        const TTime_Set& history = Series->TimeSet;
        TargetSlots = {};
        for (std::size_t s = 0; s < TargetSlots.names.size(); ++s) {
            TargetSlots.names[s] = history.SlotNames[s];
            TargetSlots.descriptors[s] = history.Indicators[s];
        }
    }
    // Every kind from 0 to StockIndexKindCount - 1 is offered in the frame.
    std::set<int> kinds;
    for (int k = 0; k < StockIndexKindCount; ++k)
        kinds.insert(k);
    Frame_Stock_Index1->Init(-1, this, &TargetSlots, kinds);
    // "Target.out" of "Solutions", section "OUTPUT0", when it exists; else the program's default target.
    try {
        Frame_Stock_Index1->SetStockIndex(NNTargetForRequest().Descriptor);
    } catch (const std::exception&) {
        Frame_Stock_Index1->SetStockIndex(DefaultNNTargetDescriptor());
    }
    // Index 0 is the stop after a number of epochs; index 1 is the stop at a correlation, which
    // BitBtnOptClick tests for.
    ComboBox1->setCurrentIndex(0);
}

// Takes the controls' values at the time of the call; later edits do not reach a run already
// started with them.
BradleyOptimiseSettings TBradley_New_QV::OptimiseSettings() const
{
    BradleyOptimiseSettings s;
    s.StopRule = ComboBox1->currentIndex();
    s.Epochs = SpinEdit5->value();
    s.CorrelationGoal = SpinEdit6->value();
    s.RangeRule = ComboBox2->currentIndex();
    s.TrainBars = SpinEdit8->value();
    s.CommitteeSize = SpinEdit9->value();
    s.CommitteeMin = SpinEdit10->value();
    return s;
}

// Reads the indicator from the frame afresh on each call, so the target follows the user's last
// choice. False means there is no optimiser, series or model bar, or that the optimiser could not
// compute it, and the callers then start no fit.
bool TBradley_New_QV::ComputeTarget()
{
    if (!Optimiser || !Series || !Model || Model->BarCount() <= 0) return false;
    TIndicatorDescriptor descriptor;
    Frame_Stock_Index1->GetStockIndex(descriptor);
    return Optimiser->ComputeTarget(*Series, descriptor);
}

// Turns the range rule into bars to train on. Without a series or profile the range is the default
// one.
BradleyTrainingRange TBradley_New_QV::TrainingRange() const
{
    if (!Series || !Profile) return {};
    const TTime_Set& history = Series->TimeSet;
    // A negative index, when no bar lies before the LBC, is raised to 0.
    const int last = std::max(0, Profile->FindLastBarBeforeLBC());
    const TFindDynamic* series = Series;
    // The range is chosen in price bars while the model runs on series bars; the callback
    // translates one into the other by the bar's time and gives 1 for a price bar that does not
    // exist.
    return TrainingRangeOf(ComboBox2->currentIndex(), SpinEdit8->value(), last, history.Count(),
                           Profile->CalcLBCIndex(), [series, &history](int PriceBar) {
                               const TSingle_Time_Set* bar = history.Bar(PriceBar);
                               return bar ? series->IndexOfTClamped(bar->Time) : 1;
                           });
}

// Shows or hides the group and recomputes the target either way. Showing it with a valid target
// clears an earlier stop request and hides the button panel; hiding it also asks a running fit to
// stop.
void TBradley_New_QV::SpeedButton12Click()
{
    const bool shown = SpeedButton12->isChecked();
    TargetGroup->setVisible(shown);
    const bool target = ComputeTarget();
    if (shown && target && Optimiser) {
        Optimiser->StopRequested = false;
        ButtonPanel->hide();
    } else if (!shown) {
        // Hiding always gives the button panel back, also when the target cannot be computed.
        if (Optimiser) {
            Optimiser->StopRequested = true;
            Optimiser->Running = false;
        }
        ButtonPanel->show();
        // Lets the layout and paint events caused by the two visibility changes run before the
        // repaint below.
        for (int k = 0; k < PendingPasses; ++k)
            platform::ProcessPendingEvents();
    }
    PaintBox1->update();
}

// Unchecking the button raises toggled, and SpeedButton12Click does the hiding.
void TBradley_New_QV::BitBtn3Click()
{
    SpeedButton12->setChecked(false);
}

// The order matters: the weights are reset, the listeners are told, then the correlations are
// computed from the new weights and shown.
void TBradley_New_QV::BitBtnRandomizeClick()
{
    if (!Optimiser) return;
    Optimiser->ResetWeights();
    TWBradley_New_Edit::TellModelChanged(0, Model.get());
    Optimiser->UpdateCorrelations();
    CorrelationsChanged();
}

// Refused while a fit is running, which would be changing the same weights. The edit window is
// hidden first, and the model-changed handler is called directly after the weights are back.
void TBradley_New_QV::Button1Click()
{
    if (!Optimiser || Optimiser->Running) return;
    if (EditWindow) EditWindow->hide();
    Optimiser->RestoreUndoWeights();
    OnModelMessage(platform::WM_BRADLEY_MODEL_CHANGED, 0, 0);
}

// Starts a fit, or stops the one running. Run does not return until the fit ends, but its Pending
// hook processes events, so a second click enters this method again inside the first call: it sets
// StopRequested and returns, and the outer call then finishes through the lines after Run.
void TBradley_New_QV::BitBtnOptClick()
{
    if (!Optimiser || !ComputeTarget()) return;
    TBradleyOptimiser& fit = *Optimiser;
    if (fit.Running) {
        fit.StopRequested = true;
        SpeedButton12->setChecked(false);
        fit.Running = false;
        return;
    }
    if (EditWindow) EditWindow->hide();
    CorrelationBox->update();
    // Cleared before the run, as a flag left from an earlier stop would otherwise still be set;
    // BitBtn4Click also reads it afterwards to learn whether this run was broken off.
    fit.StopRequested = false;
    // Saved before the possible randomizing below, so Undo returns to the weights from before the
    // click.
    fit.SaveUndoWeights();
    Button1->show();
    StartCaption(BitBtnOpt, "Stop!", "blue");
    // The user's value is kept here and put back after the run; meanwhile the spin box holds
    // 1,000,000 or its own maximum if that is lower.
    RememberedViewLast = SpinEdit7->value();
    SpinEdit7->setValue(1'000'000);
    RebuildLines();
    // A counter of 0 marks a fit that has not begun, which starts from reset weights; otherwise
    // the run goes on from the present ones.
    if (fit.Counter == 0) BitBtnRandomizeClick();
    fit.Running = true;
    // Range is set before the run length is worked out, because the length depends on the range's
    // size.
    fit.Range = TrainingRange();
    const BradleyOptimiseSettings settings = OptimiseSettings();
    const BradleyRunLength length = RunLengthOf(settings, fit.Range.Size);
    GroupBox5->show();
    Gauge1->setValue(0);
    Gauge1->show();
    // The hooks are how the window takes part in the loop: Report tells the model's listeners,
    // AfterReport refreshes labels and chart, Pending keeps the window responsive and moves the
    // gauge. They capture this and fit by reference, which is fine as Run ends before this method
    // does.
    TBradleyOptimiser::Hooks hooks;
    hooks.Report = [this] { TWBradley_New_Edit::TellModelChanged(0, Model.get()); };
    hooks.AfterReport = [this] { CorrelationsChanged(); };
    // Step 250 of 1000 sets the gauge to 25. The cast to double comes before the division, as
    // whole numbers would give 0 until the last step.
    hooks.Pending = [this, &fit](long long Step, long long Steps) {
        platform::ProcessPendingEvents();
        if (!fit.StopRequested && Steps > 0)
            Gauge1->setValue(static_cast<int>(std::nearbyint(static_cast<double>(Step) / Steps * 100.0)));
    };
    // The training bars are the program generator's draws: the run continues its sequence.
    fit.RandState = RandSeed();
    fit.Run(length, settings.StopRule == 1, settings.CorrelationGoal, hooks);
    // Writing the state back makes the program's next draws follow those of the run instead of
    // repeating them.
    SetRandSeed(fit.RandState);
    Gauge1->hide();
    TWBradley_New_Edit::TellModelChanged(0, Model.get());
    fit.Running = false;
    TargetGroup->setTitle(QStringLiteral("Optimization, Finished"));
    fit.UpdateCorrelations();
    CorrelationsChanged();
    StartCaption(BitBtnOpt, "Start", "red");
    SpinEdit7->setValue(RememberedViewLast);
    GroupBox5->hide();
}

// Fits the model once per training length and sends each result to the strategy as its own curve.
// Each fit goes through the same controls and methods as a manual one, so the range rule and bar
// count are changed for the time of the loop and put back at the end.
void TBradley_New_QV::BitBtn4Click()
{
    if (!Optimiser || !Series || !Profile || !ComputeTarget()) return;
    const int keptBars = SpinEdit8->value();
    const int keptRule = ComboBox2->currentIndex();
    ComboBox2->setCurrentIndex(1);
    const int n = SpinEdit9->value();
    // The LBC's stored index; before the main window has placed it, the last price bar before the LBC.
    int lbc = Profile->GetLBCIndex();
    // Price bars count from 1 here, so a smaller index means the LBC has not been placed.
    if (lbc < 1) lbc = Profile->FindLastBarBeforeLBC();
    const std::vector<int> lengths = CommitteeLengths(n, SpinEdit10->value(), lbc);
    const int bars = Model->BarCount();
    // The length of one model bar in days: the span is in Julian centuries of 36525 days, so a
    // span of 1 over 36526 bars gives 1 day. One bar or none gives 0 and avoids dividing by zero.
    const double barDays = bars > 1 ? (Series->TMax - Series->TMin) / (bars - 1) * 36525.0 : 0.0;
    // k counts from 1 for the colour and width of the curve, while lengths is indexed from 0.
    for (int k = 1; k <= static_cast<int>(lengths.size()); ++k) {
        const int L = lengths[static_cast<std::size_t>(k - 1)];
        SpinEdit8->setValue(L);
        // With the counter at 0 each member starts from reset weights, not from the fit of the
        // member before it.
        Optimiser->Counter = 0;
        BitBtnRandomizeClick();
        BitBtnOptClick();
        // A stopped fit is not sent and ends the whole committee; the curves already sent stay,
        // and the controls are still restored below.
        if (Optimiser->StopRequested) break;
        SendBarometerToStrategy(CommitteeCurveName(L, barDays), CommitteeColour(k, n), CommitteeWidth(k, n));
    }
    SpinEdit8->setValue(keptBars);
    ComboBox2->setCurrentIndex(keptRule);
}

void TBradley_New_QV::CorrelationsChanged()
{
    if (!Optimiser) return;
    Label7->setText(platform::ToUnicode(Optimiser->OptimiseText()));
    Label12->setText(platform::ToUnicode(Optimiser->TestText()));
    CorrelationBox->update();
}

// Draws both histories on one common scale, so their heights can be compared. The background is
// filled even when there is nothing to draw, which clears the previous curves.
void TBradley_New_QV::PaintCorrelations(platform::Canvas& Canvas, const TRect& R)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (!Optimiser) return;
    const TOrvuDoubleList& a = Optimiser->OptimiseHistory;
    const TOrvuDoubleList& b = Optimiser->TestHistory;
    if (a.Count() + b.Count() == 0) return;
    double lo = 1e23, hi = -1e23;
    for (const TOrvuDoubleList* list : {&a, &b})
        for (int i = 0; i < list->Count(); ++i) {
            lo = std::min(lo, list->GetItem(i));
            hi = std::max(hi, list->GetItem(i));
        }
    // A flat history, or a single value, has no height to scale by: 50 alone becomes the range 49
    // to 51.
    if (!(lo < hi)) {
        lo -= 1;
        hi += 1;
    }
    const int w = R.Right - R.Left, h = R.Bottom - R.Top;
    // In a box of 200 x 100 the plot runs from 40 to 196 across and from 5 to 90 down; the free
    // fifth at the left holds the scale.
    const TRect plot{R.Left + w * 20 / 100, R.Top + h * 5 / 100, R.Left + w * 98 / 100, R.Top + h * 90 / 100};
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 2;
    DrawScaled(a, Canvas, plot, lo, hi);
    // Red, as the low byte is red: the test curve matches Label12, and the optimised one above
    // matches the black Label7. Drawn second and thinner, it lies over the other.
    Canvas.pen.Color = 0x0000FF;
    Canvas.pen.Width = 1;
    DrawScaled(b, Canvas, plot, lo, hi);
    // The value scale in the strip at the left.
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(7);
    // A clear brush keeps the text from painting a background box; it is set solid again at the
    // end for whatever is painted next.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", hi);
    Canvas.TextOut(R.Left + w / 100, plot.Top, text);
    std::snprintf(text, sizeof text, "%.1f", lo);
    // Raised by the text's own height, so the lowest value ends at the plot's bottom edge.
    Canvas.TextOut(R.Left + w / 100, plot.Bottom - Canvas.TextHeight(text), text);
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

// Draws the target over the chart for bars From to To, only while the group is visible and "Show
// Target" is ticked.
void TBradley_New_QV::DrawTarget(platform::Canvas& Canvas, const TRect& R, int From, int To)
{
    if (!Optimiser || !TargetGroup->isVisible() || !CheckBoxTarget->isChecked()) return;
    const std::vector<double>& target = Optimiser->Target;
    // To must be a valid index, so To = 100 needs at least 101 values; a target computed for fewer
    // bars is not drawn. An empty or single-bar range is left out too.
    if (static_cast<int>(target.size()) <= To || To <= From) return;
    TOrvuDoubleList line;
    for (const double v : target)
        line.Add(v);
    Canvas.pen.Color = TargetLineColor;
    Canvas.pen.Width = 1;
    DrawRange(line, Canvas, R, From, To);
}

} // namespace qv
