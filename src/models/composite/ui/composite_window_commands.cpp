// The composite window's commands: the options menu, the standard cycles, the two committees, the
// hand-over of curves to the trader's strategy, the context and the target, the curve list's
// colours and the window colour, and the zigzag settings.
#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/composite/committee.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/term_values.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/descriptor/indicator_kinds.hpp"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <filesystem>

namespace qv {

namespace {

// The curve list's entries drawn in their colours, a selected one on light blue.
class CurveListDelegate : public QStyledItemDelegate
{
public:
    CurveListDelegate(TSS_S22_NewNew* Window, QObject* Parent) : QStyledItemDelegate(Parent), window_(Window)
    {
    }
    // The look is fetched from the window on each paint, so after a change to LineColors a repaint
    // of the list's viewport is enough to show it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // The selected flag is read here, before it is cleared from the state below; the other way
        // round no entry would ever count as selected.
        const TSS_S22_NewNew::CurveEntryLook look =
            window_->CurveEntryLookOf(index.row(), (o.state & QStyle::State_Selected) != 0);
        if (look.Selected) painter->fillRect(o.rect, QColor(209, 227, 255));
        // Without the flag the base class paints no highlight of its own over the light blue, and
        // it draws the text with the Text role set below instead of the highlighted text colour.
        o.state &= ~QStyle::State_Selected;
        // The colour holds red in its lowest byte, then green, then blue, while QColor takes them
        // in the order red, green, blue. For example 0xFF8000 gives red 0, green 128 and blue 255.
        o.palette.setColor(QPalette::Text,
                           QColor(look.Text & 0xFF, (look.Text >> 8) & 0xFF, (look.Text >> 16) & 0xFF));
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    // Not owned. It is dereferenced on each paint, so the window has to outlive the painting of
    // the list.
    TSS_S22_NewNew* window_;
};

// Shows a menu at the mouse pointer and runs the action of the chosen entry; closing the menu
// without a choice runs nothing. The texts are read as Latin-1.
void Popup(QWidget* Owner, const std::vector<std::pair<const char*, std::function<void()>>>& Items)
{
    QMenu menu(Owner);
    for (const auto& [text, action] : Items)
        QObject::connect(menu.addAction(QString::fromLatin1(text)), &QAction::triggered, Owner, action);
    // exec returns only once the menu has closed, which is why the menu can live on the stack.
    menu.exec(QCursor::pos());
}

} // namespace

// Only creates the buttons with their names and texts. ConnectCommandHandlers dereferences these
// pointers, so it has to run after this method.
void TSS_S22_NewNew::BuildCommandControls(QWidget* Bar)
{
    BitBtn24 = platform::Named(new QPushButton("*", Bar), "BitBtn24");
    BitBtn24->setToolTip("Standard Criteria");
    BitBtn10 = platform::Named(new QPushButton("Committee", Bar), "BitBtn10");
    SpeedButton151 = platform::Named(new QToolButton(Bar), "SpeedButton151");
    SpeedButton151->setText("$");
    SpeedButton151->setToolTip("Strategy");
    SpeedButtonColor = platform::Named(new QToolButton(Bar), "SpeedButtonColor");
    SpeedButtonColor->setText("C");
    SpeedButtonColor->setToolTip("Color");
    SpeedButtonColor1 = platform::Named(new QToolButton(Bar), "SpeedButtonColor1");
    SpeedButtonColor1->setText("Set Color");
    BitBtn12CTX = platform::Named(new QPushButton("Set Context", Bar), "BitBtn12CTX");
    BitBtn16 = platform::Named(new QPushButton("Clear Context", Bar), "BitBtn16");
    BitBtn9 = platform::Named(new QPushButton("Edit", Bar), "BitBtn9");
    BitBtn9->setToolTip("Target for Composite");
}

// Besides the buttons from BuildCommandControls this needs SpeedButtonSaveDeafult, BitBtn6 and
// CheckListBox1 to exist already.
void TSS_S22_NewNew::ConnectCommandHandlers()
{
    connect(SpeedButtonSaveDeafult, &QToolButton::clicked, this, [this] {
        Popup(this, {{"Save these options as Default", [this] { SaveOptionsAsDefaultClick(); }},
                     {"Save these options into file", [this] { SaveOptionsIntoFileClick(); }},
                     {"Read these options from file", [this] { ReadOptionsFromFileClick(); }}});
    });
    connect(BitBtn24, &QPushButton::clicked, this, [this] {
        std::vector<std::pair<const char*, std::function<void()>>> items;
        // The position in StandardCycleItems is the number StandardCycleClick switches on, so the
        // order of the texts and the order of the cases must change together. The index is
        // captured by value, since the loop variable is gone by the time an entry is chosen.
        for (int i = 0; i < static_cast<int>(StandardCycleItems.size()); ++i)
            items.emplace_back(StandardCycleItems[static_cast<std::size_t>(i)],
                               [this, i] { StandardCycleClick(i); });
        Popup(this, items);
    });
    connect(BitBtn10, &QPushButton::clicked, this, [this] {
        Popup(this, {{"Current Composite", [this] { CommitteeCurrentClick(); }},
                     {"Composite Box", [this] { CommitteeBoxClick(); }}});
    });
    connect(SpeedButton151, &QToolButton::clicked, this, [this] {
        Popup(this,
              {{"Current Composite", [this] { SpeedButton15Click(); }}, {"Composite Box", [this] {
                                                                             // Tested when the entry is chosen, not when the menu
                                                                             // is connected, so the entry does nothing as long as
                                                                             // there is no box.
                                                                             if (Box)
                                                                                 Box->SpeedButton4Click();
                                                                         }}});
    });
    connect(SpeedButtonColor, &QToolButton::clicked, this, [this] { SpeedButtonColorClick(); });
    connect(SpeedButtonColor1, &QToolButton::clicked, this, [this] { SpeedButtonColor1Click(); });
    connect(BitBtn12CTX, &QPushButton::clicked, this, [this] { BitBtn12CTXClick(); });
    connect(BitBtn16, &QPushButton::clicked, this, [this] { BitBtn16Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    CheckListBox1->setItemDelegate(new CurveListDelegate(this, CheckListBox1));
    connect(CheckListBox1, &QListWidget::itemClicked, this, [this] { CheckListBox1Click(); });
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        // The button's enabled state, set by CheckListBox1Click for the current row, also decides
        // whether a double click opens the colour dialog.
        if (SpeedButtonColor1->isEnabled()) SpeedButtonColor1Click();
    });
}

// --- the options menu -------------------------------------------------------------------------------

void TSS_S22_NewNew::SaveOptionsAsDefaultClick()
{
    WriteOptions(DefaultOptionsFile());
}

void TSS_S22_NewNew::SaveOptionsIntoFileClick()
{
    platform::FileDialogOptions options;
    options.title = "Composite options";
    options.filter = "Composite options (*.in1)|*.in1";
    options.initialDir = ProgramPath(ProgramFolder("Ini")).string();
    const auto name = platform::SaveFileName(options);
    if (!name) return;
    // Written into the folder Ini whatever folder was chosen.
    const std::string file = std::filesystem::path(*name).filename().replace_extension(".in1").string();
    WriteOptions(ProgramFolder("Ini") + file);
}

void TSS_S22_NewNew::ReadOptionsFromFileClick()
{
    platform::FileDialogOptions options;
    options.title = "Composite options";
    options.filter = "Composite options (*.in1)|*.in1";
    options.initialDir = ProgramPath(ProgramFolder("Ini")).string();
    // Unlike saving, reading uses the full chosen path, so a file from another folder works too.
    // Cancelling leaves the options as they are.
    if (const auto name = platform::OpenFileName(options)) ReadOptions(*name);
}

// --- the standard cycles ----------------------------------------------------------------------------

void TSS_S22_NewNew::SetSunCycle(int HarmonicItem, double Manual, int CoordinateItem)
{
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    ComboBox5->setCurrentIndex(CoordinateItem);
    ComboBox6->setCurrentIndex(HarmonicItem);
    if (!IsEmptyValue(Manual)) {
        ManualHarmonic = Manual;
        NumInp4->SetValue(ManualHarmonic);
        // The period is the tropical year divided by the harmonic: 0.3 gives about 365.24 / 0.3 =
        // 1217 days.
        Label17->setText(
            platform::U("Period for Sun harmonic=" + DurationToText(0, TropicalYearDays / ManualHarmonic)));
    }
    Recalculate(false);
    if (StringGrid1) StringGrid1->viewport()->update();
}

void TSS_S22_NewNew::StandardCycleClick(int Item)
{
    // findText gives -1 for a text the list lacks, and SetSunCycle would then leave ComboBox6
    // without a selection.
    const auto harmonic = [this](const char* Text) { return ComboBox6->findText(QString::fromLatin1(Text)); };
    switch (Item) {
    case 0:
        SetSunCycle(harmonic("1H"), EmptyValue);
        break;
    case 1:
        SetSunCycle(harmonic("1H"), EmptyValue, 6);
        break; // "In Mundo"
    case 2:
        SetSunCycle(harmonic("1/4H"), EmptyValue);
        break;
    case 3:
        SetSunCycle(harmonic("Manual 1"), 0.3);
        break;
    case 4:
        // One ninth of a harmonic is a cycle of nine tropical years. The 1.0 matters: with
        // integers 1 / 9 would be 0.
        SetSunCycle(harmonic("Manual 1"), 1.0 / 9);
        break;
    case 5:
        SetSunCycle(harmonic("1/10H"), EmptyValue);
        break;
    // The entered period is turned into a harmonic, which SetSunCycle turns back into a period for
    // the label: about 730.48 days gives 0.5. The period is kept in SunCyclePeriod as the dialog's
    // next starting value; cancelling changes nothing.
    case 6: {
        double days = SunCyclePeriod;
        if (!EditTimeInterval(days, "Cycle Period")) return;
        SunCyclePeriod = days;
        SetSunCycle(harmonic("Manual 1"), TropicalYearDays / SunCyclePeriod);
        break;
    }
    default:
        break;
    }
}

// --- the committees and the strategy ----------------------------------------------------------------

bool TSS_S22_NewNew::AddTermCurveToStrategy(std::uint32_t Color, int Width, const std::string& Caption)
{
    if (!FindDynamic || FindFreeStrategySlot() < 0) return false;
    auto element = TCurveElement::CreateFromCurve(
        FindDynamic, StrategyCurveValues(Calc.TermCurve, FindDynamic->TableBars()), Caption, -1);
    element->Color = Color;
    element->Width = Width;
    // The name is limited to 120 characters, while CreateFromCurve above gets the caption in full;
    // CommitteeCurrentClick passes up to 190.
    element->SetName(Caption.substr(0, std::min<std::size_t>(Caption.size(), 120)));
    // The strategy takes over the element here, so its colour, width and name have to be set
    // before this call.
    if (AddStrategyElement(std::move(element)) < 0) return false;
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
    return true;
}

void TSS_S22_NewNew::SpeedButton15Click()
{
    if (!FindDynamic) return;
    // The curve is passed as a function that builds it, so Calc.TermCurve is read when
    // HandCurveToStrategy calls it.
    HandCurveToStrategy("Composite", [this] {
        return TCurveElement::CreateFromCurve(
            FindDynamic, StrategyCurveValues(Calc.TermCurve, FindDynamic->TableBars()), "Composite", -1);
    });
}

namespace {

// Tells whether a caption should mention the test interval: only for entries 3 and 4, and only
// with more than 10 bars after the last bar before the LBC. Of 500 bars, a last bar of 489 leaves
// 11 and gives true, 490 leaves 10 and gives false.
bool TestIntervalShown(int Item, const TPredictorProfile* Profile, const TFindDynamic* Series)
{
    if (Item != 3 && Item != 4) return false;
    if (!Profile || !Series) return false;
    const int last = Profile->FindLastBarBeforeLBC();
    // A negative bar number counts as 0, so that it cannot make the remainder larger than the
    // series.
    return Series->TimeSet.Count() - std::max(last, 0) > 10;
}

} // namespace

// Runs the composite once per committee member with a different memory, handing each resulting
// curve to the strategy. It drives the window's own controls for this, so their values are saved
// first and put back at the end.
void TSS_S22_NewNew::CommitteeCurrentClick()
{
    if (!FindDynamic || !Profile || platform::BusyGuard::IsBusy(this)) return;
    const double p = TermPeriodInDays(Calc.Term);
    std::vector<double> times;
    // Bars are numbered from 1 up to and including Count.
    for (int j = 1; j <= FindDynamic->TimeSet.Count(); ++j)
        times.push_back(FindDynamic->TimeSet.Bar(j)->Time);
    double cycles = 0;
    // This exit comes before any control is changed, so there is nothing to restore.
    if (!CommitteeAvailableCycles(times, Profile->GetLBC(), p, cycles)) {
        platform::MessageBox("Not enough price history!", "Information");
        return;
    }
    const int basic = ComboBox11->currentIndex();
    const double memory = NumInp8->Value();
    const int emphasis = ComboBox13->currentIndex();
    // Saved separately from ComboBox13, because both are overwritten below.
    const int savedEmphasis = LastCycleEmphasis;
    ComboBox11->setCurrentIndex(1);
    ComboBox13->setCurrentIndex(0);
    LastCycleEmphasis = 0;
    RunCommittee(SpinEdit1->value(), cycles, [&](int, const CommitteeMember& m) {
        NumInp8->SetValue(m.Cycles);
        platform::ProcessPendingEvents();
        // Has to come after the member's cycles are set and before AddTermCurveToStrategy, which
        // takes whatever curve was calculated last.
        Recalculate(false);
        // The basis is the term's period times the member's cycles: a period of 365 days and 3
        // cycles give 1095 days.
        std::string caption = "Composite, Basis=" + DurationToText(0, p * m.Cycles) +
                              " (SM=" + TrimShort(FormatFloatText("%5.1f", m.Cycles)) + ") ";
        if (TestIntervalShown(ComboBox10->currentIndex(), Profile, FindDynamic))
            caption += " ( Test. Interval " + platform::A(Panel8->text()) + " )";
        if (caption.size() > 190) caption.resize(190);
        AddTermCurveToStrategy(m.Color, m.Width, caption);
        if (StringGrid1) StringGrid1->viewport()->update();
    });
    ComboBox11->setCurrentIndex(basic);
    NumInp8->SetValue(memory);
    ComboBox13->setCurrentIndex(emphasis);
    LastCycleEmphasis = savedEmphasis;
}

// The same idea for the composite box, which needs at least two terms. Here the terms' intervals
// are changed instead of the window's controls, and the limit passed is a fixed 20 cycles, not one
// worked out from the price history.
void TSS_S22_NewNew::CommitteeBoxClick()
{
    if (!Box || Box->Box.Terms.size() < 2) return;
    TSS_S22NNN_SumNew3& box = *Box;
    // Each term keeps its own interval before the members overwrite them all with a common one.
    for (auto& t : box.Box.Terms)
        t->SaveInterval();
    RunCommittee(SpinEdit1->value(), 20, [&](int, const CommitteeMember& m) {
        for (auto& t : box.Box.Terms)
            t->SetPeriodInterval(m.Cycles);
        // The terms must be recomputed with the new interval before AddToStrategy hands the curve
        // over.
        box.RecomputeTerms();
        std::string caption = "Composite, SM=" + FloatToCompactText(false, m.Cycles);
        if (TestIntervalShown(box.ComboBox1->currentIndex(), Profile, FindDynamic))
            caption += " ( Test. Interval " + platform::A(box.Panel8->text()) + " )";
        if (caption.size() > 120) caption.resize(120);
        box.AddToStrategy(caption, m.Color, m.Width);
        platform::ProcessPendingEvents();
    });
    for (auto& t : box.Box.Terms)
        t->RestoreInterval();
    // Recomputes once more with the restored intervals; otherwise the box would still hold the
    // last member's curves.
    box.RecomputeTerms();
}

// --- context and target -----------------------------------------------------------------------------

void TSS_S22_NewNew::BitBtn12CTXClick()
{
    std::string name;
    // The edited name is not used further; only Context matters, and it leads to a recalculation
    // only when the dialog is accepted.
    if (EditEventsModel(Context, name, 255, false)) Recalculate(true);
}

void TSS_S22_NewNew::BitBtn16Click()
{
    Context = NeutralContext();
    Recalculate(true);
}

void TSS_S22_NewNew::BitBtn9Click()
{
    // The dialog works on a copy, so cancelling leaves TargetIndicator as it was.
    TIndicatorDescriptor target = TargetIndicator;
    if (ExecuteStockIndexDialog(target, nullptr)) {
        TargetIndicator = target;
        const int algorithm =
            IndicatorIsOscillator(TargetIndicator) ? 2 : 1; // "Index Itself" / "Auto Adjust"
        if (ComboBox8->currentIndex() != algorithm) ComboBox8->setCurrentIndex(algorithm);
        platform::ProcessPendingEvents();
        Recalculate(true);
    }
    // Also reached after a cancel, where it writes the caption of the unchanged target.
    Panel29->setText(platform::U(TargetCaption()));
}

// --- the curve list and the colours -----------------------------------------------------------------

TSS_S22_NewNew::CurveEntryLook TSS_S22_NewNew::CurveEntryLookOf(int Entry, bool Selected) const
{
    CurveEntryLook look;
    look.Selected = Selected;
    if (Entry >= 0 && Entry < static_cast<int>(LineColors.size()))
        look.Text = LineColors[static_cast<std::size_t>(Entry)];
    return look;
}

void TSS_S22_NewNew::CheckListBox1Click()
{
    MainView.RepaintMainChart();
    const int row = CheckListBox1->currentRow();
    // Only rows 0 to 3 have an editable colour; with no current row the value is -1 and the button
    // is disabled. SpeedButtonColor1Click tests the same range, so both must change together.
    SpeedButtonColor1->setEnabled(row >= 0 && row <= 3);
    // The check marks of entries 4 and 6 decide whether their option groups are visible, whichever
    // row was clicked.
    GroupBox5->setVisible(CheckListBox1->Checked(4));
    GroupBoxCompOpt->setVisible(CheckListBox1->Checked(6));
}

void TSS_S22_NewNew::SpeedButtonColor1Click()
{
    const int row = CheckListBox1->currentRow();
    // The row serves as an index into LineColors and LineWidths below, so it is checked here
    // whatever the state of the button.
    if (row < 0 || row > 3) return;
    std::int32_t color = static_cast<std::int32_t>(LineColors[static_cast<std::size_t>(row)]);
    std::int32_t width = LineWidths[static_cast<std::size_t>(row)];
    // The dialog edits local copies; the arrays are written only once it is accepted.
    if (!EditLineColorAndWidth(color, width)) return;
    LineColors[static_cast<std::size_t>(row)] = static_cast<platform::TColor>(color);
    LineWidths[static_cast<std::size_t>(row)] = width;
    // Row 0 is the only one here whose colour is also passed to ApplyLineColor.
    if (row == 0) ApplyLineColor(static_cast<platform::TColor>(color));
    CheckListBox1->viewport()->update();
    MainView.RepaintMainChart();
}

void TSS_S22_NewNew::SpeedButtonColorClick()
{
    // Edits entry 0 when the box holds terms, otherwise entry 2. In both cases the colour goes on
    // to ApplyLineColor.
    const std::size_t entry = Box && !Box->Box.Terms.empty() ? 0 : 2;
    std::int32_t color = static_cast<std::int32_t>(LineColors[entry]);
    std::int32_t width = LineWidths[entry];
    // The window title is edited in the same dialog, and on acceptance it goes to the window and,
    // if there is one, to the serve panel.
    std::string caption = platform::A(windowTitle());
    if (!EditLineColorAndWidthWithHeader(color, width, caption, 255)) return;
    LineColors[entry] = static_cast<platform::TColor>(color);
    LineWidths[entry] = width;
    ApplyLineColor(static_cast<platform::TColor>(color));
    setWindowTitle(platform::U(caption));
    if (ServePanel) ServePanel->SetCaption(caption);
    CheckListBox1->viewport()->update();
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

// --- the zigzag -------------------------------------------------------------------------------------

void TSS_S22_NewNew::BitBtn6Click()
{
    platform::ProcessPendingEvents();
    // The dialog edits the program's zigzag settings; the window takes them over on OK.
    if (!EditZigzagIndicator(font(), ZigzagSettings, nullptr,
                             FindDynamic ? FindDynamic->TimeSet.Count() + 1 : 1))
        return;
    // AZIndicator is a separate copy, so it has to be updated before the recalculation.
    AZIndicator = ZigzagSettings;
    platform::ProcessPendingEvents();
    Recalculate(true);
}

} // namespace qv
