// The composite window's optimisations and term tools: Alpha applied and optimised (the wave
// optimisation), the Orb/RPO optimisation with its "Set", the Box's optimisation settings and its
// automatic optimisation after an added term, the "Fast Access" grid of body pairs, and the choice of
// a term from the results list or a template.
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "models/composite/term_values.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/optimization_dialog.hpp"
#include "models/composite/ui/window_widgets.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

using platform::Named;

namespace {

// These colours hold red in the low byte and blue in the high one, the reverse of the usual RGB
// order. So 0x00FFFF has red 255, green 255 and blue 0, which is yellow.
constexpr platform::TColor kYellow = 0x00FFFF;
constexpr platform::TColor kDiagonal = 0xCDCEFF;  // RGB (255, 206, 205)
constexpr platform::TColor kCrossFill = 0x0000FF; // red
constexpr platform::TColor kCross = 0x808000;     // RGB (0, 128, 128)

// The grid's cells drawn by the window.
class FastAccessDelegate : public QStyledItemDelegate
{
public:
    // The delegate keeps a plain pointer to the window and owns nothing; its own lifetime is tied
    // to Parent.
    FastAccessDelegate(TSS_S22_NewNew* Window, QObject* Parent) : QStyledItemDelegate(Parent), window_(Window)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        platform::Canvas canvas(painter);
        const QRect r = option.rect;
        // QRect's right and bottom name the last pixel inside, while FillRect is given the edge
        // just past it, hence the + 1. A cell with left 40 and width 40 has right() 79 and is
        // passed on as 40 to 80. The model's column and row go over unchanged, so the headings in
        // row 0 and column 0 are drawn the same way.
        window_->StringGrid1DrawCell(canvas, index.column(), index.row(),
                                     TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }

private:
    TSS_S22_NewNew* window_;
};

} // namespace

// Runs N rounds of event processing so that repaints and clicks get through in the middle of a
// scan. Handlers can therefore be entered while the caller's loop is still on the stack, which is
// why the scans hold optimizing_ and disable their buttons first.
void TSS_S22_NewNew::Pump(int N)
{
    for (int k = 0; k < N; ++k)
        platform::ProcessPendingEvents();
}

// Needs PageControl1 to exist already, and has to run before ConnectToolHandlers, which connects
// the controls made here. BitBtn7 is only given Options as its parent; it is not put into a layout
// here.
void TSS_S22_NewNew::BuildToolControls(QWidget* Diagram, QWidget* Options)
{
    (void)Diagram;
    BitBtn7 = Named(new QPushButton("OK", Options), "BitBtn7");
    auto* tools = new QWidget(PageControl1);
    auto* tl = new QVBoxLayout(tools);
    auto* wave = new QHBoxLayout;
    SpeedButton1OptimizeWave =
        platform::MakeToolButton(tools, "SpeedButton1OptimizeWave", "Opt. Alpha", "Optimize Alpha");
    ListBox2 = Named(new QListWidget(tools), "ListBox2");
    ListBox2->setMaximumHeight(90);
    wave->addWidget(new QLabel("Target Function", tools));
    wave->addWidget(SpeedButton1OptimizeWave);
    tl->addLayout(wave);
    tl->addWidget(ListBox2);
    auto* opt = Named(new QGroupBox("Composite Optimization", tools), "GroupBoxCompOpt");
    GroupBoxCompOpt = opt;
    auto* ol = new QHBoxLayout(opt);
    BitBtnOpt = Named(new QPushButton("Optimize Composite", opt), "BitBtnOpt");
    CheckBox19 = Named(new QCheckBox("AutoOptimization", opt), "CheckBox19");
    SpeedButtonOptParameters = platform::MakeToolButton(opt, "SpeedButtonOptParameters", "Par.",
                                                        "Optimize Composite Box Parameters");
    BitBtn18 = Named(new QPushButton("Hide", opt), "BitBtn18");
    ol->addWidget(BitBtn18);
    ol->addWidget(BitBtnOpt);
    ol->addWidget(CheckBox19);
    ol->addWidget(SpeedButtonOptParameters);
    tl->addWidget(opt);
    auto* fast = Named(new QGroupBox("Fast Access", tools), "GroupBox5");
    GroupBox5 = fast;
    auto* fl = new QVBoxLayout(fast);
    BitBtn20 = Named(new QPushButton("H!", fast), "BitBtn20");
    BitBtn20->setToolTip("Hide Fast Access Panel");
    StringGrid1 = Named(new QTableWidget(fast), "StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(40);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    // Clicks and double clicks in the grid choose a pair of bodies, so they must not open a cell
    // editor.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate does not take ownership; the grid is passed as parent so that the delegate
    // is deleted with it.
    StringGrid1->setItemDelegate(new FastAccessDelegate(this, StringGrid1));
    fl->addWidget(BitBtn20, 0, Qt::AlignLeft);
    fl->addWidget(StringGrid1, 1);
    tl->addWidget(fast);
    auto* report = new QHBoxLayout;
    BitBtn3 = Named(new QPushButton("Report", tools), "BitBtn3");
    SpeedButton18 = platform::MakeToolButton(tools, "SpeedButton18", "Report Panel", "Report Panel");
    SpeedButton18->setCheckable(true);
    SpeedButtonAutoSelection =
        platform::MakeToolButton(tools, "SpeedButtonAutoSelection", "Auto Selection", "Auto Selection");
    report->addWidget(SpeedButton18);
    report->addWidget(SpeedButtonAutoSelection);
    report->addStretch(1);
    tl->addLayout(report);
    auto* box10 = Named(new QGroupBox("Report", tools), "GroupBox10");
    GroupBox10 = box10;
    auto* rl = new QVBoxLayout(box10);
    auto* reportRow = new QHBoxLayout;
    BitBtnHideResults = Named(new QPushButton("Hide", box10), "BitBtnHideResults");
    reportRow->addWidget(BitBtn3);
    reportRow->addStretch(1);
    reportRow->addWidget(BitBtnHideResults);
    rl->addLayout(reportRow);
    Panel13 = Named(new QWidget(box10), "Panel13");
    auto* p13 = new QHBoxLayout(Panel13);
    p13->setContentsMargins(0, 0, 0, 0);
    BitBtn8 = Named(new QPushButton("Break", Panel13), "BitBtn8");
    Panel34 = Named(new QLabel("0", Panel13), "Panel34");
    p13->addWidget(BitBtn8);
    p13->addWidget(Panel34, 1);
    Panel13->hide();
    rl->addWidget(Panel13);
    ListBox1 = Named(new QListWidget(box10), "ListBox1");
    rl->addWidget(new QLabel("Results", box10));
    rl->addWidget(ListBox1);
    tl->addWidget(box10);
    tl->addStretch(1);
    GroupBox10->hide();
    PageControl1->addTab(compositeui::ScrollingPage(tools), "Tools");
    // Both groups start hidden and follow their entries in CheckListBox1: entry 6 shows this one
    // and entry 4 shows GroupBox5.
    GroupBoxCompOpt->hide();
    GroupBox5->hide();
}

// The combo boxes are connected through activated and NumInp4 through textEdited, signals Qt sends
// only for the user's own actions. Code that sets these controls thus does not start their
// handlers and has to call Recalculate or the handler itself.
void TSS_S22_NewNew::ConnectToolHandlers()
{
    // The OK buttons act only on numbers their boxes accept.
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) BitBtn7Click();
    });
    connect(SpeedButton1OptimizeWave, &QToolButton::clicked, this,
            [this] { SpeedButton1OptimizeWaveClick(); });
    connect(BitBtnOpt, &QPushButton::clicked, this, [this] { BitBtnOptClick(); });
    connect(BitBtn19, &QPushButton::clicked, this, [this] { BitBtn19Click(); });
    connect(ComboBoxOrbRPO, &QComboBox::activated, this, [this] { ComboBoxOrbRPOChange(); });
    connect(SpeedButtonOptParameters, &QToolButton::clicked, this,
            [this] { SpeedButtonOptParametersClick(); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox3, &QListWidget::itemClicked, this, [this] { ListBox3Click(); });
    // Qt reports the row first, while the grid handlers take the column first, so the two are
    // swapped here and in the double click below.
    connect(StringGrid1, &QTableWidget::cellClicked, this,
            [this](int Row, int Column) { StringGrid1Click(Column, Row); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int Row, int Column) { StringGrid1DblClick(Column, Row); });
    connect(BitBtn20, &QPushButton::clicked, this, [this] { BitBtn20Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] {
        if (CheckNumberInputs(this)) OkClick();
    });
    connect(NumInp4, &QLineEdit::textEdited, this, [this] { NumInp4Change(); });
    connect(BitBtn18, &QPushButton::clicked, this, [this] { BitBtn18Click(); });
    connect(BitBtnHideResults, &QPushButton::clicked, this, [this] { HideResultsClick(); });
    // The button only raises a flag. It can be pressed during a calculation only if that
    // calculation lets events through, and the calculation must look at the flag to stop.
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BreakRequested = 1; });
    connect(SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
    connect(SpeedButtonAutoSelection, &QToolButton::clicked, this,
            [this] { SpeedButtonAutoSelectionClick(); });
    connect(ComboBox11, &QComboBox::activated, this, [this] { ComboBox11Click(); });
    connect(ComboBox13, &QComboBox::activated, this, [this] { ComboBox13Change(); });
    // The curve list's "Fast Access" and "Optimize Composite" show their groups.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        // itemChanged comes for a change of any entry, by the user or from code, so both groups
        // are simply set again from entries 4 and 6.
        GroupBox5->setVisible(CheckListBox1->Checked(4));
        GroupBoxCompOpt->setVisible(CheckListBox1->Checked(6));
    });
}

// Locks the commands that start or apply a calculation while a scan runs, since Pump would
// otherwise deliver clicks on them. The scans call the handlers directly, so a disabled BitBtn7
// does not keep them from running BitBtn7Click.
void TSS_S22_NewNew::SetOptimizeCommandsEnabled(bool Enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1OptimizeWave, BitBtnOpt, BitBtn19,
                                                      SpeedButtonOptParameters, BitBtn7, ComboBoxOrbRPO})
        w->setEnabled(Enabled);
}

// --- Alpha ------------------------------------------------------------------------------------------

void TSS_S22_NewNew::BitBtn7Click()
{
    {
        // The guard lives in the inner block so that the window is no longer marked busy when the
        // repaints are requested. If it can't be taken, the whole method ends and Alpha keeps its
        // value, so a running calculation does not see it change.
        const platform::BusyGuard busy(this);
        if (!busy) return;
        Alpha = NumInp3->Value();
        // Without FindDynamic there is nothing to calculate, and only Alpha is stored. Otherwise
        // the wait has to stay between the calculation and the two steps that follow, because they
        // use its results.
        if (FindDynamic) {
            CalculateComposite();
            WaitWhileCalculating();
            ShowTargetCaption();
            RunTradingSimulation();
        }
    }
    PaintBox1->update();
    PaintBox4->update();
    PaintBox2->update();
}

// Tries 30 values of Alpha, lists the correlation of each and leaves the window set to the best
// one. Every trial goes through NumInp3 and BitBtn7Click, the same path as the OK button.
void TSS_S22_NewNew::SpeedButton1OptimizeWaveClick()
{
    // The flag stops a second start from within Pump. The busy test is needed as well:
    // BitBtn7Click returns without calculating when the window is busy, and the scan would then
    // list old correlations under new values of Alpha.
    if (optimizing_ || platform::BusyGuard::IsBusy(this)) return;
    optimizing_ = true;
    SetOptimizeCommandsEnabled(false);
    ListBox2->clear();
    const int interval = ComboBox10->currentIndex();
    // All trials are compared on the first interval, whichever one the user had chosen; that
    // choice is kept in interval and put back after the scan.
    ComboBox10->setCurrentIndex(0); // "A"
    // The start value lies below any correlation, so the first usable result is taken. bestAlpha
    // stays at -1 if no trial gives one, which the test after the loop recognises because the
    // values tried are all positive.
    double best = -100000, bestAlpha = -1;
    for (int k = 1; k <= 30; ++k) {
        // The values run evenly from 0.01 to 1.00 in steps of 0.99 / 29, about 0.0341: k = 1 gives
        // 0.01, k = 2 about 0.0441 and k = 30 gives 1.00. Starting at 0.01 keeps zero out of the
        // scan.
        NumInp3->SetValue(0.01 + (k - 1) * 0.99 / 29);
        BitBtn7Click();
        Pump(2);
        CalcIntervalCorrelation();
        Pump(2);
        const double r = Calc.CorrelationValue;
        // A trial without a correlation is neither listed nor compared.
        if (IsEmptyValue(r)) continue;
        // Read back from the box, because BitBtn7Click took Alpha from there; the list then shows
        // the value really used.
        const double a = NumInp3->Value();
        ListBox2->addItem(platform::U(FormatFloatText("%6.4f", a) + "  -  r=" + FormatFloatText("%7.5f", r)));
        // The strict comparison keeps the smallest Alpha when several reach the same correlation.
        if (r > best) {
            best = r;
            bestAlpha = a;
        }
    }
    if (bestAlpha > 0) {
        // The last trial left the window at the end of the range, so the best value must be
        // calculated once more to be the one on show.
        NumInp3->SetValue(bestAlpha);
        BitBtn7Click();
        Pump(2);
    }
    ComboBox10->setCurrentIndex(interval);
    // The correlation shown is the one of the interval chosen again.
    CalcIntervalCorrelation();
    optimizing_ = false;
    SetOptimizeCommandsEnabled(true);
}

// --- the Orb/RPO optimisation -----------------------------------------------------------------------

namespace {

// Highest correlation first; equal ones keep their order.
void SortResults(TOrvuDoubleAndDoubleList& Results)
{
    // The results are copied to a vector for sorting and then written back. X is the value tried,
    // Y its correlation, and Tag travels along. For example (5, 0.41), (10, 0.52), (15, 0.41)
    // becomes 10, 5, 15.
    std::vector<TDoubleAndDouble> items;
    for (int i = 0; i < Results.Count(); ++i)
        items.push_back(Results.GetItem(i));
    std::stable_sort(items.begin(), items.end(), [](const auto& A, const auto& B) { return A.Y > B.Y; });
    Results.Clear();
    for (const auto& it : items)
        Results.Add(it.X, it.Y, it.Tag);
}

// Makes one row of the list from an orb in degrees and a correlation as a fraction. D = 7 and R =
// 0.4567 give "Orb=7 deg.   r= 45.67%", the number being padded to six places.
std::string OrbLine(double D, double R)
{
    return "Orb=" + std::to_string(static_cast<long long>(std::nearbyint(D))) +
           " deg.   r=" + FormatFloatText("%6.2f", 100 * R) + "%";
}

} // namespace

// The stored X values are degrees for the first entry and values of Alpha for the other. Old
// results are dropped on a change so that BitBtn19Click can't take one for the other.
void TSS_S22_NewNew::ComboBoxOrbRPOChange()
{
    ListBox4->clear();
    OptimizationResults.Clear();
}

// Tries a row of orbs for the chosen pair, or a row of Alpha values, and lists the results from
// best to worst. Unlike SpeedButton1OptimizeWaveClick it applies nothing: the old value is put
// back at the end, and the user takes one over with BitBtn19Click.
void TSS_S22_NewNew::BitBtnOptClick()
{
    if (optimizing_ || platform::BusyGuard::IsBusy(this)) return;
    optimizing_ = true;
    SetOptimizeCommandsEnabled(false);
    ListBox4->clear();
    OptimizationResults.Clear();
    // The pair and the plane are read once, so that every trial and the final restoring concern
    // the same orb entry.
    const CompositeSettings s = ReadSettings();
    const int plane = ComboBox5->currentIndex();
    if (ComboBoxOrbRPO->currentIndex() == 0) {
        const float old = SmoothingOrbAt(plane, s.Body1, s.Body2);
        // The orbs tried are fixed and lie closer together at the small end. Each is written to
        // the shared orb table before Recalculate, which has to see it there.
        for (double d : {2, 3, 5, 7, 10, 12, 15, 20, 25, 30}) {
            SetSmoothingOrb(plane, s.Body1, s.Body2, d);
            Recalculate(false);
            const double r = Calc.CorrelationValue;
            if (IsEmptyValue(r)) continue;
            OptimizationResults.Add(d, r, 0);
            ListBox4->addItem(platform::U(OrbLine(d, r)));
        }
        SortResults(OptimizationResults);
        // During the scan the rows stand in the order of the trials. They are rebuilt after
        // sorting because BitBtn19Click uses the row number as an index into OptimizationResults,
        // so both must have the same order.
        ListBox4->clear();
        for (int i = 0; i < OptimizationResults.Count(); ++i)
            ListBox4->addItem(
                platform::U(OrbLine(OptimizationResults.GetItem(i).X, OptimizationResults.GetItem(i).Y)));
        // Both entries of the pair go back to the first one's old value.
        SetSmoothingOrb(plane, s.Body1, s.Body2, old);
        // Brings the composite and its correlation back in line with the restored orb; without it
        // the window would still show the trial with 30 degrees.
        Recalculate(false);
    } else {
        const double a = NumInp3->Value();
        for (int k = 0; k <= 20; ++k) {
            // These are 21 values from 0.01 to 1.00 in steps of 0.0495: k = 0 gives 0.01, k = 1
            // gives 0.0595 and k = 20 gives 1.00.
            NumInp3->SetValue(0.01 + k * 0.99 / 20);
            // Recalculate is called here without BitBtn7Click, so Alpha has to be taken over from
            // the box by hand.
            Alpha = NumInp3->Value();
            Recalculate(false);
            const double r = Calc.CorrelationValue;
            if (IsEmptyValue(r)) continue;
            OptimizationResults.Add(Alpha, r, 0);
            ListBox4->addItem(platform::U("Alpha=" + FormatFloatText("%6.2f", Alpha) +
                                          "    r=" + FormatFloatText("%6.2f", 100 * r) + "%"));
        }
        SortResults(OptimizationResults);
        ListBox4->clear();
        for (int i = 0; i < OptimizationResults.Count(); ++i) {
            const auto& it = OptimizationResults.GetItem(i);
            ListBox4->addItem(platform::U("Alpha=" + FormatFloatText("%6.2f", it.X) +
                                          "   r=" + FormatFloatText("%6.2f", 100 * it.Y) + "%"));
        }
        // The box and Alpha are restored together and then recalculated, since the last trial left
        // both at the end of the range.
        NumInp3->SetValue(a);
        Alpha = NumInp3->Value();
        Recalculate(false);
    }
    optimizing_ = false;
    SetOptimizeCommandsEnabled(true);
}

void TSS_S22_NewNew::BitBtn19Click()
{
    // currentRow is -1 when no row is chosen, and the list may be empty after a change of
    // ComboBoxOrbRPO; in both cases nothing is applied.
    const int row = ListBox4->currentRow();
    if (row < 0 || row >= OptimizationResults.Count()) return;
    const double x = OptimizationResults.GetItem(row).X;
    if (ComboBoxOrbRPO->currentIndex() == 0) {
        const CompositeSettings s = ReadSettings();
        SetSmoothingOrb(ComboBox5->currentIndex(), s.Body1, s.Body2, x);
    } else {
        NumInp3->SetValue(x);
        Alpha = NumInp3->Value();
    }
    Recalculate(false);
}

void TSS_S22_NewNew::SpeedButtonOptParametersClick()
{
    if (!OptimizationSettings) return;
    TS_S22NNN_SumNew3_Opt_WW& d = *OptimizationSettings;
    // Profile and FindDynamic must be set before the dialog is shown, because its showEvent works
    // out the bars and returns early without a profile. The result of RunModal is not used here;
    // the choices stay in the dialog's controls, where Choice() reads them.
    PlaceControlAtCursor(&d, true, true);
    d.Profile = Profile;
    d.FindDynamic = FindDynamic;
    d.BitBtn1->setText("OK");
    platform::RunModal(d);
}

// --- choosing a term --------------------------------------------------------------------------------

namespace {

// Finds the entry whose item data holds the given body number, the first one if there are several,
// and returns -1 if there is none. An entry without data counts as 0, as toInt gives 0 for it.
int ItemOfObject(const QComboBox* C, int Object)
{
    for (int i = 0; i < C->count(); ++i)
        if (C->itemData(i).toInt() == Object) return i;
    return -1;
}

// The reverse of CoordinateCodeOfItem: the position of a code in the table is the index of its
// entry in ComboBox5, or -1 for a code not listed.
int CoordinateItemOfCode(int Code)
{
    for (std::size_t i = 0; i < CoordinateItemCodes.size(); ++i)
        if (CoordinateItemCodes[i] == Code) return static_cast<int>(i);
    return -1;
}

} // namespace

// Sets the four boxes to a term and recalculates once, after all of them are set. An unknown code
// selects the first coordinate entry, while a body that is not listed leaves its box as it was.
void TSS_S22_NewNew::SelectTermInWindow(int Code, int Body1, int Body2, double H)
{
    const int item = CoordinateItemOfCode(Code);
    ComboBox5->setCurrentIndex(item >= 0 ? item : 0);
    if (const int i = ItemOfObject(ComboBox1, Body1); i >= 0) ComboBox1->setCurrentIndex(i);
    if (const int i = ItemOfObject(ComboBox2, Body2); i >= 0) ComboBox2->setCurrentIndex(i);
    // Harmonics below 1 are separate entries found by their text, as they can't be turned into an
    // index like whole numbers.
    static const std::array<std::pair<double, const char*>, 11> fractions = {{{1.0 / 2, "1/2H"},
                                                                              {1.0 / 3, "1/3H"},
                                                                              {2.0 / 3, "2/3H"},
                                                                              {1.0 / 4, "1/4H"},
                                                                              {3.0 / 4, "3/4H"},
                                                                              {1.0 / 5, "1/5H"},
                                                                              {2.0 / 5, "2/5H"},
                                                                              {3.0 / 5, "3/5H"},
                                                                              {4.0 / 5, "4/5H"},
                                                                              {1.0 / 10, "1/10H"},
                                                                              {1.0 / 12, "1/12H"}}};
    int harmonic = -1;
    for (const auto& [value, text] : fractions)
        if (std::fabs(H - value) < 1e-5) {
            harmonic = ComboBox6->findText(QString::fromLatin1(text));
            break;
        }
    // Reached when no fraction fitted or its text is missing from the box, as findText then
    // returns -1. A value equal to the manual harmonic selects the manual entry.
    if (harmonic < 0 && std::fabs(H - ManualHarmonic) < 1e-5)
        harmonic = ComboBox6->findText(QString::fromLatin1(HarmonicItemText(ManualHarmonicItem)));
    // Whole harmonics stand at the head of the box in order, so H = 1 is index 0 and H = 4 is
    // index 3. An unmatched value such as 0.3 rounds to 0 and gives -1, and the check below then
    // leaves the box alone.
    if (harmonic < 0) harmonic = static_cast<int>(std::nearbyint(H)) - 1;
    if (harmonic >= 0 && harmonic < ComboBox6->count()) ComboBox6->setCurrentIndex(harmonic);
    Recalculate(false);
}

void TSS_S22_NewNew::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    // The rows must stay parallel to ResultTerms, since the row number is the index into it. No
    // selection gives -1 and is ignored.
    if (row < 0 || row >= static_cast<int>(ResultTerms.size())) return;
    const composite::TCompTerm& t = *ResultTerms[static_cast<std::size_t>(row)];
    // Only terms of kind 0 are taken over to the boxes; a click on another kind changes nothing.
    if (t.Kind == 0) SelectTermInWindow(t.Zod, t.Obj1, t.Obj2, t.VHarmonic);
}

void TSS_S22_NewNew::ListBox3Click()
{
    const int row = ListBox3->currentRow();
    if (row < 0 || row >= static_cast<int>(TemplateTerms.size())) return;
    const composite::TCompTerm& t = *TemplateTerms[static_cast<std::size_t>(row)];
    // Here an unknown code keeps the present coordinate, where SelectTermInWindow would go to the
    // first one. The harmonic box is not touched either, so the template's pair is shown with the
    // harmonic already chosen.
    if (const int item = CoordinateItemOfCode(t.Zod); item >= 0) ComboBox5->setCurrentIndex(item);
    if (const int i = ItemOfObject(ComboBox1, t.Obj1); i >= 0) ComboBox1->setCurrentIndex(i);
    if (const int i = ItemOfObject(ComboBox2, t.Obj2); i >= 0) ComboBox2->setCurrentIndex(i);
    Recalculate(false);
}

// --- the Fast Access grid ---------------------------------------------------------------------------

void TSS_S22_NewNew::FillFastAccessGrid()
{
    // Row 0 and column 0 serve as headings, so n bodies need n + 1 rows and columns. Both are
    // labelled from ComboBox1, although a column selects in ComboBox2, so the two boxes have to
    // list the same bodies in the same order.
    const int n = ComboBox1->count();
    StringGrid1->setRowCount(n + 1);
    StringGrid1->setColumnCount(n + 1);
    for (int i = 0; i < n; ++i) {
        // setItem hands the item to the table and deletes the one it replaces, so the grid can be
        // filled again. The cells for pairs get no item and are only coloured when drawn.
        StringGrid1->setItem(0, i + 1, new QTableWidgetItem(ComboBox1->itemText(i)));
        StringGrid1->setItem(i + 1, 0, new QTableWidgetItem(ComboBox1->itemText(i)));
    }
}

void TSS_S22_NewNew::StringGrid1Click(int Column, int Row)
{
    // The headings choose no pair. Below them the index is one less than the position: column 3
    // and row 2 select index 2 in ComboBox2 and index 1 in ComboBox1.
    if (Column <= 0 || Row <= 0) return;
    ComboBox2->setCurrentIndex(Column - 1);
    ComboBox1->setCurrentIndex(Row - 1);
    // The yellow row and column are worked out from the combo boxes during painting. The table
    // can't know that they moved, so the whole view is redrawn.
    StringGrid1->viewport()->update();
    Recalculate(false);
}

void TSS_S22_NewNew::StringGrid1DblClick(int Column, int Row)
{
    // Tested here too, because the return inside StringGrid1Click would not keep a double click on
    // a heading from reaching SpeedButton4Click.
    if (Column <= 0 || Row <= 0) return;
    StringGrid1Click(Column, Row);
    SpeedButton4Click(true);
    StringGrid1->viewport()->update();
}

// Decides how a cell looks without drawing it. The tests run from weak to strong, each overriding
// the one before: chosen row or column, then diagonal, then a term present in the Box.
TSS_S22_NewNew::FastAccessLook TSS_S22_NewNew::StringGrid1CellLook(int Column, int Row) const
{
    FastAccessLook look;
    const int selRow = ComboBox1->currentIndex() + 1, selCol = ComboBox2->currentIndex() + 1;
    if (Row == selRow || Column == selCol) look.Fill = kYellow;
    if (Row == Column) look.Fill = kDiagonal;
    // Only the diagonal and the half above it can be crossed, so a pair is marked in one cell. Row
    // > 0 leaves out the headings, and together with Column >= Row it keeps both indices below
    // from becoming negative.
    if (Box && Column >= Row && Row > 0) {
        const int b1 = ComboBox1->itemData(Row - 1).toInt(), b2 = ComboBox1->itemData(Column - 1).toInt();
        const int code = CoordinateCodeOfItem(ComboBox5->currentIndex());
        // The bodies are compared both ways round, because the pair has no second cell below the
        // diagonal: a term of bodies 5 and 2 in the list marks row 2, column 5. The harmonic is
        // not compared, so one term of any harmonic is enough.
        for (const auto& t : Box->Box.Terms)
            if (t->Zod == code && ((t->Obj1 == b1 && t->Obj2 == b2) || (t->Obj1 == b2 && t->Obj2 == b1))) {
                look.Fill = kCrossFill;
                look.Crossed = true;
                break;
            }
    }
    return look;
}

void TSS_S22_NewNew::StringGrid1DrawCell(platform::Canvas& Canvas, int Column, int Row, const TRect& R)
{
    const FastAccessLook look = StringGrid1CellLook(Column, Row);
    Canvas.brush.Color = look.Fill;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    // The cells for pairs have no item, and item() returns null for them. The order matters: the
    // fill covers the whole cell, so text and cross have to come after it.
    if (const QTableWidgetItem* item = StringGrid1->item(Row, Column))
        Canvas.TextOut(R.Left + 1, R.Top + 1, platform::A(item->text()));
    if (look.Crossed) {
        Canvas.pen.Color = kCross;
        Canvas.MoveTo(R.Left, R.Top);
        Canvas.LineTo(R.Right, R.Bottom);
        Canvas.MoveTo(R.Right, R.Top);
        Canvas.LineTo(R.Left, R.Bottom);
    }
}

void TSS_S22_NewNew::BitBtn20Click()
{
    // The entry is unticked along with hiding the group, so that the next itemChanged does not
    // show it again.
    CheckListBox1->SetChecked(4, false);
    GroupBox5->setVisible(false);
}

// --- small handlers ---------------------------------------------------------------------------------

void TSS_S22_NewNew::ComboBox11Click()
{
    // The period fields can be used only with the second entry. The choice needs just a redraw of
    // PaintBox1, not a new calculation.
    const bool period = ComboBox11->currentIndex() == 1;
    Label31->setEnabled(period);
    NumInp8->setEnabled(period);
    PaintBox1->update();
}

void TSS_S22_NewNew::OkClick()
{
    // The typed harmonic takes effect only here; NumInp4Change merely previews its period.
    ManualHarmonic = NumInp4->Value();
    Recalculate(false);
}

void TSS_S22_NewNew::NumInp4Change()
{
    const double h = NumInp4->Value();
    // While typing, the box can be empty or zero for a moment. The test avoids a division by zero,
    // and the label keeps its last text. For example, a harmonic of 12 gives about 30.44 days.
    if (h > 0)
        Label17->setText(platform::U("Period for Sun harmonic=" + DurationToText(0, TropicalYearDays / h)));
}

void TSS_S22_NewNew::BitBtn18Click()
{
    CheckListBox1->SetChecked(6, false);
    GroupBoxCompOpt->setVisible(false);
}

void TSS_S22_NewNew::HideResultsClick()
{
    GroupBox10->setVisible(false);
    // setChecked does not send clicked, so the button is released without running
    // SpeedButton18Click.
    SpeedButton18->setChecked(false);
}

void TSS_S22_NewNew::ComboBox13Change()
{
    // An empty selection, index -1, is stored as 0.
    LastCycleEmphasis = std::max(ComboBox13->currentIndex(), 0);
}

} // namespace qv
