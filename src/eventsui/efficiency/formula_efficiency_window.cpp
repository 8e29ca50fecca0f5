/*
 * Tests how prices moved around the bars on which an events formula holds, and lets the user pick
 * two offsets on the resulting curve to list the trades between them. FormShow turns the formula's
 * curve into BarFlags and EventMoments, and BitBtn1Click builds Table from the flags. A click on a
 * point then goes through HitTest to a listing and, once a pair is chosen, to Statistics, which in
 * turn decides whether the Events Information window can be opened. The command at the end checks
 * the formula before RunFormulaEfficiencyTest creates and fills the window.
 */
#include "eventsui/efficiency/formula_efficiency_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/efficiency/efficiency_diagrams.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "eventsui/efficiency/efficiency_window_parts.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

TSS_S26_QV::TSS_S26_QV(platform::Form* owner)
    : TEfficiencyForm(owner, "Efficiency Test for Events Formula", 700, 520)
{
    MakeProfileBox();
    Image1 = NewPointPicture(PaintBox1);
    Label1 = new QLabel(QStringLiteral("****"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "i", "Events Information");
    // Stays off until a pair of offsets has given some counts; Timer1Timer looks after it from
    // then on.
    SpeedButton1->setEnabled(false);
    MakeDetailsList();
    MakeTradeBox();
    SpeedButton2 = MakeChartBackButton();
    MakeChartWidthSpin();
    Panel2 = new QLabel(QStringLiteral("..."), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    QFont glyphs = platform::WidgetFont(platform::kSymbolFontName, 9);
    glyphs.setBold(true);
    MakeEventTextPanel(glyphs);
    CheckBox1 = new QCheckBox(QStringLiteral("Proportional"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("Absolute Time"), QStringLiteral("Trade Days")});
    // Trade days are the default, which ReadSettings turns into OffsetMode::PriceBars.
    ComboBox2->setCurrentIndex(1);
    MakeIntervalSpin();
    MakeRecalculateButton();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red"));
    // Places widgets made above, so it has to follow the last of them.
    LayOut();

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // Another scale needs only a repaint, because PaintMain looks up the chosen moment each time
    // and Table does not depend on it.
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { PaintBox1->update(); });
    // Started after the widgets exist, as Timer1Timer uses SpeedButton1.
    StartTimer();
    FormCreated();
}

// Builds nested rows and columns and hands them to one outer layout on the window. The profile
// side and the details side share the width 3 to 2.
void TSS_S26_QV::LayOut()
{
    auto* bar = new QHBoxLayout;
    bar->addWidget(Label1);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("Scale"), this));
    bar->addWidget(ComboBox1, 1);
    bar->addWidget(SpeedButton1);
    auto* left = new QVBoxLayout;
    left->addLayout(bar);
    left->addWidget(PaintBox1, 1);
    auto* chartBar = new QHBoxLayout;
    chartBar->addWidget(SpeedButton2);
    chartBar->addWidget(new QLabel(QStringLiteral("Chart's Width"), this));
    chartBar->addWidget(SpinEdit2);
    chartBar->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Details"), this));
    right->addWidget(ListBox1, 1);
    right->addLayout(chartBar);
    right->addWidget(PaintBox2, 1);
    right->addWidget(Panel2);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Panel1, 1);
    bottom->addWidget(CheckBox1);
    bottom->addWidget(ComboBox2);
    bottom->addWidget(new QLabel(QStringLiteral("Interval"), this));
    bottom->addWidget(SpinEdit1);
    bottom->addWidget(BitBtn1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(middle, 1);
    all->addLayout(bottom);
    all->addWidget(Label2);
}

TSS_S26_QV::~TSS_S26_QV() = default;

// Reads the controls afresh at each call, then overrides what is fixed for this kind of test: no
// control group, and flags kept as arrays. Both the recalculation and a click on a point use it.
EfficiencySettings TSS_S26_QV::ReadSettings() const
{
    EfficiencySettings s =
        TestSettings(ComboBox2->currentIndex() == 1 ? OffsetMode::PriceBars : OffsetMode::Time);
    s.Control = false;
    s.Value = CheckBox1->isChecked() ? MoveValue::Proportional : MoveValue::Plain;
    s.FlagsInTestingInterval = false;
    s.FlagArrays = true;
    return s;
}

// The order matters: the flags must exist before BitBtn1Click builds the table from them, and
// Table.N must be known before the inner events are picked. Without a series nothing is prepared.
void TSS_S26_QV::FormShow()
{
    if (!FindDynamic) return;
    // 1.-3.
    SpinEdit1->setMaximum(MaxEfficiencyInterval);
    FromOffset = ToOffset = NoOffset;
    // Without a profile, -1 is passed in place of an index.
    Testing = InitialTestingInterval(*FindDynamic, Profile ? Profile->CalcLBCIndex() : -1);
    SelectedBar = -1;
    // 4. The flags of the formula's series.
    const int bars = FindDynamic->BarCount();
    // Bars are counted from 1 but flags are stored from 0, so the flag of bar b is element b - 1
    // here and in the loops below.
    BarFlags = BarFlagsOfCurve(FindDynamic->Curves[FormulaResultCurve].Values, bars);
    // Emptied first so that another run does not append to old moments. A flagged bar's moment is
    // interpolated linearly between TMin and TMax over bars 1 to the bar count.
    EventMoments.clear();
    for (int b = 1; b <= bars; ++b)
        if (BarFlags[static_cast<std::size_t>(b - 1)])
            EventMoments.push_back(
                static_cast<double>(LinearInterp(FindDynamic->TMin, FindDynamic->TMax, 1, bars, b)));
    // 5.
    Distribution = std::make_unique<TSpecDistribution>();
    BitBtn1Click();
    // 6.
    Label2->setText(platform::ToUnicode(std::string(FormulaAccuracyText) +
                                        DurationToText(0, FindDynamic->TimeSet.BarPeriod / OneDayJC / 2)));
    // 7. The events inside N + 1 .. count - N.
    std::vector<double> inner;
    // Only events with N bars on either side are offered as a scale. With 100 bars and N = 20
    // these are bars 21 to 80; when the series has no more than 2 * N bars the loop does not run
    // and the list stays empty.
    for (int b = Table.N + 1; b <= bars - Table.N; ++b)
        if (BarFlags[static_cast<std::size_t>(b - 1)])
            inner.push_back(
                static_cast<double>(LinearInterp(FindDynamic->TMin, FindDynamic->TMax, 1, bars, b)));
    FillMomentBox(ComboBox1, ScaleMoments, inner);
}

// The settings are read once before the work starts, so the whole table is built from one state of
// the controls. BuildTable supplies the monitor that the lambda passes on to the calculation.
void TSS_S26_QV::BitBtn1Click()
{
    if (!FindDynamic) return;
    const EfficiencySettings settings = ReadSettings();
    BuildTable(false, [&](const WorkMonitor* monitor) {
        return BuildBarMoveTable(*FindDynamic, BarFlags, settings, Table, monitor);
    });
    PaintBox1->update();
}

void TSS_S26_QV::Timer1Timer()
{
    // Choosing a single offset clears Statistics, so the button goes off again at the next tick
    // and returns with the next counted pair.
    SpeedButton1->setEnabled(Statistics.UpCount + Statistics.DownCount != 0 && NoInfo == 0);
}

void TSS_S26_QV::PaintMain(platform::Canvas& Canvas)
{
    EfficiencyDiagramView view;
    view.Look = DiagramLook::Formula;
    const int item = ComboBox1->currentIndex();
    // The offsets serve as the axis unless a real moment is chosen. The tests run from left to
    // right, so an index of -1 or one beyond ScaleMoments is caught before the element is read.
    view.OffsetAxis = item < 0 || item >= static_cast<int>(ScaleMoments.size()) ||
                      ScaleMoments[static_cast<std::size_t>(item)] == EmptyValue;
    if (!view.OffsetAxis) view.ChosenMoment = ScaleMoments[static_cast<std::size_t>(item)];
    view.ShowControl = false;
    view.UpCount = Statistics.UpCount;
    view.DownCount = Statistics.DownCount;
    PaintProfile(Canvas, view, false);
}

void TSS_S26_QV::PaintChart(platform::Canvas& Canvas)
{
    // The stock chart around the chosen trade while no offset is taken, else the distribution.
    const TChiSquareInfo& c = Statistics.ChiSquare;
    // Each caption gives the observed count first and the count expected by chance in brackets.
    PaintSelectionBox(Canvas,
                      std::to_string(Statistics.DownCount) + "(" + std::to_string(c.DownExpected) + ") down",
                      std::to_string(Statistics.UpCount) + "(" + std::to_string(c.UpExpected) + ") up");
}

// A first click gives one offset and lists the one-bar moves there; a further click can complete a
// pair and lists a trade per flagged bar. A click off every point returns before ClearTrades, so
// the present selection survives it.
void TSS_S26_QV::PaintBox1MouseUp(int X, int Y)
{
    if (!FindDynamic || !Table.Selectable()) return;
    // 2. Off every point nothing changes.
    const int h = HitTest(X, Y);
    if (h == NoOffset) return;
    // 1.
    ClearTrades();
    // 3.-4.
    TakeSecondOffset(h);
    // The mode is read at the moment of the click, and the trades are confined to the testing
    // interval.
    SelectionScope scope{ReadSettings().Mode, Testing.From, Testing.To};
    scope.Rules = CurrentInvolvedPriceRules();
    TradeListing listing;
    if (PairSelected()) {
        // 5. A trade per flagged bar.
        listing = FlaggedBarTrades(*FindDynamic, Table.ArrayBars, FromOffset, ToOffset, scope, PriceTemplate);
    } else {
        // 6. The one-bar moves at the offset.
        listing = OffsetMoves(*FindDynamic, EventMoments, h, scope, PriceTemplate);
        // With one offset there is no pair to count, so the start is emptied and the old counts
        // are dropped; otherwise the painted numbers would belong to the earlier pair.
        FromOffset = NoOffset;
        Statistics = SelectionStatistics{};
    }
    // The listing is handed over and must not be used after this call.
    ShowListing(std::move(listing));
    // 7. The counts, the distribution of the flagged bars' values, the verdict against chance.
    if (PairSelected()) {
        Statistics = CountSelection(static_cast<int>(Table.OccurrenceChanges.size()), false);
        Panel2->setText(platform::ToUnicode(Statistics.Verdict));
    }
    PaintBox1->update();
    PaintBox2->update();
}

// The picture follows the pointer on and off the points, while Label1 keeps the hint of the last
// point touched.
void TSS_S26_QV::PaintBox1MouseMove(int X, int Y)
{
    const int h = HitTest(X, Y);
    ShowPointPicture(Image1, PaintBox1, h != NoOffset);
    if (h != NoOffset) Label1->setText(QString::fromLatin1(OffsetHintText(h)));
}

void TSS_S26_QV::SpeedButton1Click()
{
    // Tested here as well, since the button's state is refreshed only by the timer.
    if (NoInfo != 0 || !FindDynamic) return;
    auto* w = NewEventsInformation(this, FindDynamic, Panel1->text(), Table, Testing, EventMoments,
                                   FromOffset, ToOffset);
    Information = w;
    w->Panel3->setText(Label2->text());
    // Showing comes last: the first showing of the Events Information window already evaluates its
    // data, and may even start an optimisation. That window also deletes itself on closing, so the
    // local pointer is not used afterwards.
    w->show();
}

bool TSS_S26_QV::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse events of the profile box that ProfileMouseEvent has used up stop here; the rest
    // take the ordinary way.
    if (watched == PaintBox1 && ProfileMouseEvent(event)) return true;
    return TAjustXYForm::eventFilter(watched, event);
}

// Creates the window without an owner, fills it and returns it already shown. FormShow and the
// click handlers read these fields, so they are set before show(). The series and the profile
// remain the caller's and have to outlive their use here.
TSS_S26_QV* RunFormulaEfficiencyTest(TFindDynamic* FindDynamic, const QFont& Font, TPredictorProfile* Profile,
                                     const std::string& FormulaText, int NoInfo)
{
    auto* w = new TSS_S26_QV;
    // 1. One trade line's template from the Close's format.
    if (FindDynamic) w->PriceTemplate = TradePriceTemplate(*FindDynamic);
    // 2.
    w->FindDynamic = FindDynamic;
    w->Profile = Profile;
    w->NoInfo = NoInfo;
    w->setFont(Font);
    // Only the displayed text is cut: of a formula of 300 characters the first 255 appear, and a
    // shorter or empty one is taken whole.
    w->Panel1->setText(platform::SymbolText(FormulaText.substr(0, 255)));
    w->show();
    return w;
}

void InstallFormulaEfficiencyTest()
{
    platform::RegisterFormClass(FormulaEfficiencyClassName, [] { return new TSS_S26_QV; });
    RegisterMainCommand("SpeedButton28Click", [] {
        TAnalysisSession* session = ProgramSession();
        TMainWindowSteps* main = ProgramMainWindow();
        // With no session, main window or events list the command does nothing; an existing but
        // empty list is reported to the user instead.
        if (!session || !main || !session->EventsList) return;
        if (session->EventsList->Count() == 0) {
            platform::ShowMessage("The logical items are not defined !");
            return;
        }
        const std::string formula = main->EditorFormula();
        std::string message;
        const int check = session->EventsList->CheckFormula(formula, message);
        // Any result other than 0 ends the command with the explanation, and no window is made.
        if (check != 0) {
            platform::MessageBox(
                "It\"s possible to create the efficiency test for instantanious events ONLY: like "
                "culmination (not aspect in orb), ingress (not position into) e.t.c.\r\n"
                " So please define the event accurately!",
                "");
            return;
        }
        // Only a check of 0 reaches this call, so NoInfo is 0 and Events Information can become
        // available. The session keeps ownership of the series and the profile.
        RunFormulaEfficiencyTest(session->FindDynamic.get(), main->Window().font(), session->LbcProfile.get(),
                                 formula, check);
    });
}

} // namespace qv
