/*
 * Drives one efficiency test window from its opening to its close. FormShow finds the occurrences
 * and builds Table through BitBtn1Click; mouse releases, strategy lines and the best-strategy
 * search then set FromOffset and ToOffset, and SelectAt turns these into trades, counts and a
 * verdict. The paint methods only draw this stored state, so a handler changes it first and then
 * asks for an update. Timer1Timer keeps the buttons in step with the state. The free functions at
 * the end create windows, filter the editor's events and register the window with the program.
 */
#include "eventsui/efficiency/efficiency_test_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/base/empty_value.hpp"
#include "core/notify/user_messages.hpp"
#include "core/random/random.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/efficiency/strategy_evaluation.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/instant_aspect_rule.hpp"
#include "eventsui/efficiency/efficiency_window_parts.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/events/price_events.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

namespace qv {

namespace {

// The majority's share of the selection's trades, with the chance share when the expectations are
// large enough: "62.5(50.0)%up"; empty for equal counts or ten trades at most.
std::string ShareText(const TChiSquareInfo& I)
{
    // With 25 trades up and 15 down there are 40 cases and the share is 100 * 25 / 40 = 62.5,
    // marked up.
    const int cases = I.UpCount + I.DownCount;
    const int expected = I.UpExpected + I.DownExpected;
    // Equal counts have no majority to name. The lower limit on cases also keeps the division by
    // cases away from zero.
    if (cases <= 10 || I.UpCount == I.DownCount) return {};
    const bool up = I.UpCount > I.DownCount;
    std::string text = FormatFloatText("%5.1f", 100.0 * (up ? I.UpCount : I.DownCount) / cases);
    // The chance share is taken for the same direction as the majority. The limit of 30 also rules
    // out a zero divisor: 20 expected up and 20 down make 40, so it is added, while 15 and 15 make
    // 30 and it is left out.
    if (expected > 30)
        text += "(" + FormatFloatText("%5.1f", 100.0 * (up ? I.UpExpected : I.DownExpected) / expected) + ")";
    text += up ? "%up" : "%down";
    return TrimShort(text);
}

} // namespace

std::function<void(QWidget* Owner)>& EfficiencyInvolvedPricesDialog()
{
    // A function-local static is built on the first call, so code that runs early can already
    // assign the dialog. The reference gives every caller the same object; test it before calling,
    // since an empty std::function throws.
    static std::function<void(QWidget*)> dialog;
    return dialog;
}

// Builds the controls first, then the layout, then the signal connections. LayOut dereferences
// nothing it has not been given, but it places the controls by pointer, so a new control must be
// made before that call.
TSS_S8_QV::TSS_S8_QV(platform::Form* owner) : TEfficiencyForm(owner, "Efficiency Test", 632, 521)
{
    QFont glyphs(QString::fromLatin1(platform::kSymbolFontName));
    glyphs.setBold(true);
    MakeEventTextPanel(glyphs);
    MakeIntervalSpin();
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Time"), QStringLiteral("Price Bars")});
    ComboBox1->setCurrentIndex(0);
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "$", "Involved Prices");
    CheckBox1 = new QCheckBox(QStringLiteral("Control"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    MakeRecalculateButton();
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Best Strategy");
    BitBtn2->setEnabled(false);
    PaintBox3 = EfficiencyPaintBox(this, "PaintBox3", 40);
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "All");
    MakeProfileBox();
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setToolTip(QStringLiteral("Scale"));
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "i", "Events Information");
    SpeedButton2->setEnabled(false);
    MakeDetailsList();
    MakeTradeBox();
    SpeedButton3 = platform::MakeToolButton(this, "SpeedButton3", "Price Chart", "Price Chart");
    SpeedButton3->setCheckable(true);
    MakeChartWidthSpin();
    Panel2 = new QLabel(QStringLiteral("..."), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The hint is a child of the diagram and belongs to no layout. It therefore floats over the
    // picture at a fixed corner, and PaintBox1 must exist before this line.
    HintPanel = new QLabel(PaintBox1);
    HintPanel->setObjectName(QStringLiteral("HintPanel"));
    HintPanel->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid black; padding: 1px"));
    HintPanel->move(4, 4);
    HintPanel->hide();
    MakeStrategyGroup();
    LayOut();

    PaintBox3->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintStrip(c); };
    // The strip's mouse events reach the window through eventFilter, which handles the dragging of
    // the testing interval.
    PaintBox3->installEventFilter(this);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    // Switching the control curve only repaints: PaintMain reads the box at each painting, so the
    // table needs no new build.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
    connect(ComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { PaintBox1->update(); });
    connect(SpeedButton3, &QToolButton::toggled, this, [this] { PaintBox2->update(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { OpenInvolvedPrices(this); });
    StartTimer();
    FormCreated();
}

// Must run before LayOut, which places GroupBox1. The group has its own inner layout and stays
// hidden until ShowStrategies shows it.
void TSS_S8_QV::MakeStrategyGroup()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Simple Strategy"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ListBox2 = new QListWidget(GroupBox1);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    BitBtn4 = platform::MakeButton(GroupBox1, "BitBtn4", "Hide");
    BitBtn5 = platform::MakeButton(GroupBox1, "BitBtn5", "Recommended Strategy");
    BitBtn6 = platform::MakeButton(GroupBox1, "BitBtn6", "To Clipboard");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn4);
    buttons->addWidget(BitBtn5);
    buttons->addWidget(BitBtn6);
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(ListBox2, 1);
    group->addLayout(buttons);
    GroupBox1->hide();
    // The signal itemClicked comes from a mouse click on a line, not from a row set by code, so
    // BitBtn2Click can mark a row without selecting the pair a second time.
    connect(ListBox2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBox2Click(ListBox2->row(item)); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { GroupBox1->hide(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    // Copies the lines as they stand in the list, top to bottom, converted from Qt text to the
    // program's strings.
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        std::vector<std::string> lines;
        for (int i = 0; i < ListBox2->count(); ++i)
            lines.push_back(platform::FromUnicode(ListBox2->item(i)->text()));
        CopyStringsToClipboard(lines);
    });
}

// Nests the rows in one vertical layout. Only the middle row has a stretch factor, so it takes the
// extra height; inside it the diagram side and the details side share the width 3 to 2. While
// GroupBox1 is hidden it takes no room at the bottom.
void TSS_S8_QV::LayOut()
{
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Interval"), this));
    top->addWidget(SpinEdit1);
    top->addWidget(ComboBox1);
    top->addWidget(SpeedButton1);
    top->addWidget(CheckBox1);
    top->addStretch();
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Testing Interval"), this));
    strip->addWidget(PaintBox3, 1);
    strip->addWidget(BitBtn3);
    auto* scale = new QHBoxLayout;
    scale->addWidget(ComboBox2, 1);
    scale->addWidget(SpeedButton2);
    auto* chartBar = new QHBoxLayout;
    chartBar->addWidget(SpeedButton3);
    chartBar->addWidget(SpinEdit2);
    chartBar->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Details"), this));
    right->addWidget(ListBox1, 1);
    right->addLayout(chartBar);
    right->addWidget(PaintBox2, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(scale);
    left->addWidget(PaintBox1, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Panel1);
    all->addLayout(top);
    all->addLayout(strip);
    all->addLayout(middle, 1);
    all->addWidget(Panel2);
    all->addWidget(GroupBox1);
}

TSS_S8_QV::~TSS_S8_QV() = default;

bool TSS_S8_QV::Instant() const
{
    return Definition._CM == 1;
}

// The seed falls back to 0 only while none has been set. FormShow sets one before its first build,
// so each recalculation in the same window passes on the same seed.
EfficiencySettings TSS_S8_QV::ReadSettings() const
{
    EfficiencySettings s =
        TestSettings(ComboBox1->currentIndex() == 1 ? OffsetMode::PriceBars : OffsetMode::Time);
    s.ControlSeed = ControlSeed.value_or(0);
    return s;
}

// The order matters: the interval, the testing interval, the occurrences and the seed are all
// inputs of the move table, so they are settled before BitBtn1Click builds it.
void TSS_S8_QV::FormShow()
{
    // 1. N from the settings file, within the design range.
    ReadEfficiencyInterval(SpinEdit1);
    // 2. The testing interval.
    FromOffset = ToOffset = NoOffset;
    // The table is built over this interval, so it has to be known before step 6.
    ResetTestingInterval();
    // 3.
    SpinEdit1->setMaximum(MaxEfficiencyInterval);
    // 4.-5. The occurrences and the seed of the control moments.
    Occurrences.clear();
    // A seed given by the caller is kept, which makes the control moments repeatable. Otherwise
    // the generator is seeded afresh and its seed is stored for later builds.
    if (!ControlSeed) {
        Randomize();
        ControlSeed = RandSeed();
    }
    // For a continuous event, or without a series, the list stays empty.
    if (Instant() && FindDynamic)
        Occurrences = FindOccurrences(*FindDynamic, Definition, PriceEventSet, true);
    // 6. The move table.
    BitBtn1Click();
    // 7.
    Distribution = std::make_unique<TSpecDistribution>();
    // Zero counts until a pair is selected, so that the first painting has defined numbers and no
    // majority share.
    ChiSquare = TChiSquareInfo{};
    // 8. The occurrence box.
    FillMomentBox(ComboBox2, OccurrenceMoments, Occurrences);
    Timer1->SetEnabled(true);
    // Called once by hand so that the buttons are right at once and not only after the first tick.
    Timer1Timer();
}

// Used by FormShow and again on the model message. It changes the interval and repaints the strip,
// but leaves the table and the selection as they are until the next recalculation.
void TSS_S8_QV::ResetTestingInterval()
{
    if (!FindDynamic) return;
    // Without a profile the index stays at -1.
    int lbc = -1;
    if (Profile) lbc = Profile->CalcLBCIndex();
    Testing = InitialTestingInterval(*FindDynamic, lbc);
    PaintBox3->update();
}

// Reads the settings once, so the whole build works with one set of values, and fills Table in
// place. Without a series nothing is touched.
void TSS_S8_QV::BitBtn1Click()
{
    if (!FindDynamic) return;
    const EfficiencySettings settings = ReadSettings();
    BuildTable(true, [&](const WorkMonitor* monitor) {
        return BuildMoveTable(*FindDynamic, Occurrences, settings, Table, monitor);
    });
    // The old selection belongs to the previous table. If N went from 20 to 10, a kept offset of
    // 15 would have no place in the new one, so offsets, trades and lines go together.
    FromOffset = ToOffset = NoOffset;
    Trades.clear();
    ListBox1->clear();
    PaintBox1->update();
    PaintBox2->update();
}

void TSS_S8_QV::BitBtn3Click()
{
    TakeWholeTestingInterval(PaintBox3);
}

// Derives the state of the controls from the fields on each tick, so the handlers need not update
// the buttons themselves. Between a change and the next tick a button may lag behind, which is why
// the click handlers test the same conditions again.
void TSS_S8_QV::Timer1Timer()
{
    // Both ends must be set. After the first press of a pair only one is, and that does not count
    // as a selection.
    const bool selection = FromOffset != NoOffset && ToOffset != NoOffset;
    SpeedButton3->setText(selection ? QStringLiteral("Price changes distr.") : QStringLiteral("Price Chart"));
    SpinEdit2->setVisible(!selection);
    // Selectable fails when the table is incomplete or was built for another N, so these buttons
    // go grey until a recalculation.
    SpeedButton2->setEnabled(Instant() && Table.Selectable());
    BitBtn2->setEnabled(Instant() && Table.Selectable());
    SpeedButton1->setEnabled(ComboBox1->currentIndex() == 1);
}

// Collects the view from the controls and the last counts, then leaves the drawing to
// PaintProfile.
void TSS_S8_QV::PaintMain(platform::Canvas& Canvas)
{
    EfficiencyDiagramView view;
    const int item = ComboBox2->currentIndex();
    // The box ends with an entry whose moment is EmptyValue, which stands for the axis of offsets.
    // With two occurrences, indexes 0 and 1 choose a moment, while 2 and -1 (nothing chosen) give
    // the offset axis. The range tests come first because they protect the lookup.
    view.OffsetAxis = item < 0 || item >= static_cast<int>(OccurrenceMoments.size()) ||
                      OccurrenceMoments[static_cast<std::size_t>(item)] == EmptyValue;
    if (!view.OffsetAxis) view.ChosenMoment = OccurrenceMoments[static_cast<std::size_t>(item)];
    view.Instant = Instant();
    view.ShowControl = CheckBox1->isChecked();
    view.UpCount = ChiSquare.UpCount;
    view.DownCount = ChiSquare.DownCount;
    PaintedCurve = PaintProfile(Canvas, view, true).PaintedCurve;
}

// The toggle button decides the picture: checked, the price chart around the chosen trade;
// unchecked, the distribution with its counts. A selection alone does not switch it.
void TSS_S8_QV::PaintChart(platform::Canvas& Canvas)
{
    const TRect client{0, 0, PaintBox2->width(), PaintBox2->height()};
    Canvas.brush = platform::Brush{};
    Canvas.pen = platform::Pen{};
    if (SpeedButton3->isChecked()) {
        // The price chart around the occurrence chosen in 'Details': bars SelectedBar - K to
        // SelectedBar + K of the astro series object, the chosen moment marked by a red line.
        Canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
        if (isVisible())
            PaintTradeMoment(Canvas, client, FindDynamic, SelectedBar, SpinEdit2->value(), SelectedMoment);
        return;
    }
    // The histogram area stops 15 pixels above the bottom of the box.
    const TRect area{client.Left, client.Top, client.Right, client.Bottom - 15};
    Canvas.FillRect(area.Left, area.Top, area.Right, area.Bottom);
    // The distribution is null before FormShow has made it and after FormClose has released it.
    if (Distribution) Distribution->DrawHistogram(Canvas, area);
    const bool selection = FromOffset != NoOffset && ToOffset != NoOffset;
    PaintDistributionCounts(
        Canvas, area, 9, 2,
        std::to_string(ChiSquare.DownCount) + "(" + std::to_string(ChiSquare.DownExpected) + ")down",
        selection ? std::to_string(ChiSquare.UpCount) + "(" + std::to_string(ChiSquare.UpExpected) + ")up"
                  : std::string());
    // ShareText returns nothing for a tie or for ten trades at most, so a tie never reaches the
    // choice of colour below.
    if (selection) {
        const std::string share = ShareText(ChiSquare);
        if (!share.empty()) {
            Canvas.font.Color = ChiSquare.UpCount > ChiSquare.DownCount ? platform::clRed : platform::clBlue;
            // Centres the text: in an area from 0 to 300 a share 60 pixels wide starts at (300 -
            // 60) / 2 = 120.
            Canvas.TextOut((area.Left + area.Right - Canvas.TextWidth(share)) / 2, area.Bottom - 20, share);
        }
    }
    Canvas.brush = platform::Brush{};
}

// Draws the testing interval and the occurrences. The trades are handed over only for a selected
// pair, since the one-bar moves of a single offset are no such selection.
void TSS_S8_QV::PaintStrip(platform::Canvas& Canvas)
{
    if (!FindDynamic) return;
    const TRect client{0, 0, PaintBox3->width(), PaintBox3->height()};
    const bool selection = FromOffset != NoOffset && ToOffset != NoOffset;
    PaintTestingStrip(Canvas, client, *FindDynamic, Testing.From, Testing.To, Occurrences,
                      selection ? &Trades : nullptr);
    // The focus rectangle of a drag, over the picture.
    if (dragAnchor_.x() != -1000) {
        // Anchor and pointer are opposite corners in any order; normalizing makes a drag to the
        // left or upwards give a valid rectangle too.
        const QRect r = QRect(dragAnchor_, dragNow_).normalized();
        Canvas.DrawFocusRect(r.left(), r.top(), r.right(), r.bottom());
    }
}

// A continuous event has no occurrences here, so its diagram takes no selection.
void TSS_S8_QV::PaintBox1MouseUp(int X, int Y)
{
    if (!Instant()) return;
    SelectAt(true, X, Y);
}

void TSS_S8_QV::PaintBox1MouseMove(int X, int Y)
{
    if (!Instant()) return;
    const int h = HitTest(X, Y);
    if (h != NoOffset) {
        PaintBox1->setCursor(Qt::CrossCursor);
        HintPanel->setText(QString::fromLatin1(OffsetHintText(h)));
        // No layout sizes the hint, so it is fitted to each new text before it is shown.
        HintPanel->adjustSize();
        HintPanel->show();
    } else {
        PaintBox1->unsetCursor();
        HintPanel->setText(QString());
        HintPanel->hide();
    }
}

// The callers set FromOffset and ToOffset first. With FromMouse false the coordinates are not
// used.
void TSS_S8_QV::Recompute()
{
    SelectAt(false, 0, 0);
}

// Has three outcomes: a pair lists trades and gets counts and a verdict, a single offset lists its
// one-bar moves, and neither leaves the details empty. Pressing at -2 and releasing at 3 gives the
// pair -2..3; pressing and releasing at the same offset lists that offset's moves.
void TSS_S8_QV::SelectAt(bool FromMouse, int X, int Y)
{
    // 1.
    ClearTrades();
    // Shared by each way out, because the old trades are already cleared and all three pictures
    // would otherwise still show them.
    const auto repaint = [this] {
        PaintBox1->update();
        PaintBox2->update();
        PaintBox3->update();
    };
    // Only the occurrence arrays of a complete build of the present N may be read.
    if (!FindDynamic || !Table.Selectable()) {
        FromOffset = ToOffset = NoOffset;
        repaint();
        return;
    }
    // The bounds come from the table and not from the spin box, since it is the table's arrays
    // that the offsets index.
    const auto inRange = [this](int j) { return j >= -Table.N && j <= Table.N; };
    // A strategy line made before N was changed may lie outside the present offsets.
    if (!FromMouse && FromOffset != NoOffset && (!inRange(FromOffset) || !inRange(ToOffset)))
        FromOffset = ToOffset = NoOffset;
    // 2.
    int h = NoOffset;
    // Only a release looks up an offset. One outside the diagram ends here, after the old trades
    // have gone from the pictures.
    if (FromMouse) {
        h = HitTest(X, Y);
        TakeSecondOffset(h);
        if (h == NoOffset) {
            repaint();
            return;
        }
    }
    SelectionScope scope{ReadSettings().Mode, Testing.From, Testing.To};
    // Read anew for each selection, so a change of the involved prices counts from the next one
    // on.
    scope.Rules = CurrentInvolvedPriceRules();
    TradeListing listing;
    if (PairSelected()) {
        // 3.
        listing = SelectionTrades(*FindDynamic, Occurrences, FromOffset, ToOffset, scope, PriceTemplate);
    } else if (h != NoOffset) {
        // 4.
        listing = OffsetMoves(*FindDynamic, Occurrences, h, scope, PriceTemplate);
        // Drops the pressed offset so that the next press starts a new pair, and clears the
        // counts, which would otherwise describe an earlier pair.
        FromOffset = NoOffset;
        ChiSquare.UpCount = ChiSquare.DownCount = ChiSquare.UpExpected = ChiSquare.DownExpected = 0;
    }
    // The listing is moved into the form here; do not read it below this line.
    ShowListing(std::move(listing));
    // 5.
    if (PairSelected()) {
        // Counting follows ShowListing because it is not passed the listing, only the number of
        // occurrences.
        Statistics = CountSelection(static_cast<int>(Occurrences.size()), true);
        ChiSquare = Statistics.ChiSquare;
        Panel2->setText(platform::ToUnicode(Statistics.Verdict));
    }
    // 6.
    repaint();
}

// The returned window is not shown. Each caller decides its fate: SpeedButton2Click shows it and
// keeps it as Information, while BitBtn2Click and BitBtn5Click only compute with it and free it.
TSS_S34A* TSS_S8_QV::PrepareEventsInformation()
{
    auto* w =
        NewEventsInformation(this, FindDynamic, platform::SymbolText(EventText(Definition, true, "MAXORB")),
                             Table, Testing, Occurrences, FromOffset, ToOffset);
    w->Panel3->hide();
    return w;
}

void TSS_S8_QV::SpeedButton2Click()
{
    if (!FindDynamic || !Instant() || !Table.Selectable()) return;
    // Closes the previous window first, so that Information refers to the newest one.
    if (Information) Information->close();
    Information = PrepareEventsInformation();
    Information->show();
}

// Runs the search in a hidden window, takes its results over, and then selects the best pair as if
// its line had been clicked.
void TSS_S8_QV::BitBtn2Click()
{
    if (!FindDynamic || !Instant() || !Table.Selectable()) return;
    // Driven here and never shown, the window does not close itself: it is freed here alone.
    QPointer<TSS_S34A> w = PrepareEventsInformation();
    w->ComboBox1->setCurrentIndex(0);
    w->Optimize(OptimizeGoal::Risk);
    OptimizeResult r;
    // The QPointer turns null if the window was destroyed during the search; then r keeps its
    // initial values. The records are moved out before the delete, because they belong to the
    // window until then.
    if (w) {
        r.Strategies = std::move(w->Strategies);
        r.BuyOffset = w->BuyOffset;
        r.SellOffset = w->SellOffset;
        delete w.data();
    }
    ShowStrategies(std::move(r.Strategies));
    // The list is filled first, then the pair is computed. The loop below compares with r and not
    // with the fields, because Recompute may reset those.
    FromOffset = r.BuyOffset;
    ToOffset = r.SellOffset;
    Recompute();
    for (int i = 0; i < static_cast<int>(Strategies.size()); ++i)
        if (Strategies[static_cast<std::size_t>(i)]->BuyOffset == r.BuyOffset &&
            Strategies[static_cast<std::size_t>(i)]->SellOffset == r.SellOffset) {
            // Only marks the line of the pair that is already selected; the blocked signals keep
            // the change of row from having any further effect.
            ListBox2->blockSignals(true);
            ListBox2->setCurrentRow(i);
            ListBox2->blockSignals(false);
            break;
        }
}

// Row i of the list always stands for Strategies[i]; ListBox2Click and BitBtn5Click rely on this,
// so both are replaced together and in the same order. The earlier records are destroyed here.
void TSS_S8_QV::ShowStrategies(std::vector<std::unique_ptr<TSimpleStrategyInfo>> Records)
{
    GroupBox1->show();
    Strategies = std::move(Records);
    ListBox2->clear();
    for (const auto& r : Strategies)
        ListBox2->addItem(platform::ToUnicode(r->Text()));
}

void TSS_S8_QV::ListBox2Click(int Row)
{
    // Guards the lookup against a row of -1 and against one past the records.
    if (Row < 0 || Row >= static_cast<int>(Strategies.size())) return;
    const TSimpleStrategyInfo& r = *Strategies[static_cast<std::size_t>(Row)];
    FromOffset = r.BuyOffset;
    ToOffset = r.SellOffset;
    Recompute();
}

void TSS_S8_QV::BitBtn5Click()
{
    // Without a current line the row is -1 and nothing opens.
    const int row = ListBox2->currentRow();
    if (row < 0 || row >= static_cast<int>(Strategies.size())) return;
    const TSimpleStrategyInfo& record = *Strategies[static_cast<std::size_t>(row)];
    // A copy, so lines rebuilt below are not stored in the record and are worked out again at the
    // next click.
    std::vector<std::string> lines = record.Transactions;
    if (lines.empty() && FindDynamic && Table.Selectable()) {
        // The records keep no lines: those of the pair's evaluation, rebuilt now.
        std::unique_ptr<TSS_S34A> w(PrepareEventsInformation());
        lines = w->TransactionLinesOf(record.BuyOffset, record.SellOffset);
    }
    ShowInfoList("Simple Strategy", lines, font().family().toStdString());
}

// The diagram's mouse events go to the base form's handler. Those of the strip are handled here
// and end here, since true stops further delivery; painting and other events pass on.
bool TSS_S8_QV::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 && ProfileMouseEvent(event)) return true;
    if (watched == PaintBox3 && FindDynamic) {
        // The event is a mouse event only in the cases of the mouse.
        const auto at = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            dragAnchor_ = dragNow_ = at();
            return true;
        case QEvent::MouseMove:
            // An x of -1000 means that no drag is under way, so plain mouse moves over the strip
            // change nothing.
            if (dragAnchor_.x() != -1000) {
                dragNow_ = at();
                PaintBox3->update();
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (dragAnchor_.x() != -1000) {
                dragNow_ = at();
                // The anchor is saved and the drag ended before the interval is taken, so that a
                // repaint caused by it no longer draws the focus rectangle.
                const int anchor = dragAnchor_.x();
                dragAnchor_ = QPoint(-1000, 0);
                TakeDraggedInterval(PaintBox3, anchor, dragNow_.x());
            }
            return true;
        default:
            break;
        }
    }
    return TAjustXYForm::eventFilter(watched, event);
}

// The base form handles the message first. A window not yet shown skips the reset, as FormShow
// does it anyway.
void TSS_S8_QV::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TEfficiencyForm::OnMessage(message, wParam, lParam);
    if (message == platform::WM_MODEL_WINDOWS && Shown()) ResetTestingInterval();
}

// The flag makes a second call do nothing, so the data is released and N is saved once. The timer
// stops first, since its handler reads the table that is emptied here.
void TSS_S8_QV::FormClose()
{
    if (closed_) return;
    closed_ = true;
    Timer1->SetEnabled(false);
    Occurrences.clear();
    OccurrenceMoments.clear();
    Trades.clear();
    Table = MoveTable{};
    Distribution.reset();
    SaveInterval();
}

void TSS_S8_QV::closeEvent(QCloseEvent* event)
{
    TAjustXYForm::closeEvent(event);
    // A refused close leaves the window open, so its data must stay; only an accepted one releases
    // it.
    if (event->isAccepted()) FormClose();
}

// The event definition is copied, but the series, the price events and the profile are stored as
// plain pointers, so they must outlive their use by the window. The unnamed widget parameter is
// not used, and the window gets no owner.
TSS_S8_QV* RunEventEfficiencyTest(const TEventDef& Definition, TFindDynamic* FindDynamic, QWidget*,
                                  const QFont& CallerFont, TPrice_Ev_TTime_Set* PriceEventSet,
                                  TPredictorProfile* Profile, std::optional<std::uint32_t> ControlSeed)
{
    auto* w = new TSS_S8_QV;
    // 1. One trade line's template from the Close's format.
    if (FindDynamic) w->PriceTemplate = TradePriceTemplate(*FindDynamic);
    // 2.-3.
    w->Definition = Definition;
    w->FindDynamic = FindDynamic;
    w->PriceEventSet = PriceEventSet;
    w->Profile = Profile;
    w->ControlSeed = ControlSeed;
    // Everything up to here must be in place before show, because FormShow reads these fields to
    // find the occurrences and build the table.
    w->setFont(CallerFont);
    w->Panel1->setText(platform::SymbolText(EventText(Definition, true, "MAXORB")));
    // 4.
    w->show();
    return w;
}

} // namespace qv

namespace qv {

void RunEditorEfficiencyTest(const TEventDef& Current, TFindDynamic* Series, QWidget* Holder,
                             const QFont& Font, TPrice_Ev_TTime_Set* PriceEvents, TPredictorProfile* Profile)
{
    // Works on a copy, so turning the event into its instantaneous form leaves the editor's
    // definition alone.
    TEventDef d = Current;
    if (!MakeEventInstant(d)) {
        platform::MessageBox(InstantEventsOnlyMessage, "", platform::MessageButtons::Ok);
        return;
    }
    // An event whose _CM is still not 1 needs the rule's consent. Series is tested first because
    // the rule needs its bar period; without a series such an event ends here with no message.
    if (d._CM != 1 && !(Series && MoonAspectCountsAsInstant(d, Series->TimeSet.BarPeriod))) return;
    RunEventEfficiencyTest(d, Series, Holder, Font, PriceEvents, Profile);
}

// Call it once at start-up, before the hook is used or a window is created by class name.
void InstallEfficiencyTestWindow()
{
    platform::RegisterFormClass(EfficiencyTestClassName, [] { return new TSS_S8_QV; });
    ProgramWindowHooks().OpenEventEfficiencyTest = [](TAnalysisSession& Session, TMainWindowView& Main,
                                                      const TEventDef& Definition) -> platform::Form* {
        // The session keeps ownership and passes plain pointers, which may be null. No seed is
        // given, so FormShow draws one.
        return RunEventEfficiencyTest(Definition, Session.FindDynamic.get(), &Main.Window(),
                                      Main.Window().font(), Session.PriceEvents.get(),
                                      Session.LbcProfile.get());
    };
}

} // namespace qv
