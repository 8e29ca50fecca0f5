/*
 * Evaluates an event's occurrences as trades bought and sold at two bar offsets, shows the outcome
 * as text, lists and a curve, and searches for better offsets. A spin box change goes through
 * SpinEditChange to Evaluate, which hands the series, Points and a fresh TradeEvaluationInput to
 * EvaluateTrades and fills the widgets from Result. Optimize lets OptimizeOffsets try the pairs,
 * puts its choice into the boxes and ends in the same Evaluate. While the shared UpdateEnabled is
 * false, box changes start nothing and Evaluate leaves the widgets alone. The opener sets the data
 * beforehand, since the first showing runs FormShow.
 */
#include "eventsui/efficiency/events_information_window.hpp"

#include "core/drawing/drawing_primitives.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/window_messages.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

QString U(const std::string& s)
{
    return platform::ToUnicode(s);
}

std::vector<std::string> Lines(const QPlainTextEdit* Memo)
{
    std::vector<std::string> lines;
    const QString text = Memo->toPlainText();
    // Splitting an empty string would give one empty line, so an empty memo is answered here with
    // no lines at all.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(platform::FromUnicode(line));
    return lines;
}

void SetLines(QPlainTextEdit* Memo, const std::vector<std::string>& Lines)
{
    QStringList list;
    for (const std::string& l : Lines)
        list << U(l);
    Memo->setPlainText(list.join(QLatin1Char('\n')));
}

} // namespace

TSS_S34A::TSS_S34A(platform::Form* owner) : TAjustXYForm(owner)
{
    // Closing destroys the object, so a handler must not touch members after a close has been
    // carried out; Evaluate and Optimize are written around this.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Events Information"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(560, 520);

    Panel1 = platform::MakeLabel(this, "Panel1");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Long Trade strategy (price UP)"),
                         QStringLiteral("Short Trade strategy (price DOWN)")});
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setRange(0, 100);
    BitBtn3 = new QPushButton(QStringLiteral("Break"), Panel2);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    auto* progress = new QHBoxLayout(Panel2);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->addWidget(Gauge1);
    progress->addWidget(BitBtn3);
    Panel2->hide();

    Label2 = platform::MakeLabel(this, "Label2");
    Label4 = platform::MakeLabel(this, "Label4");
    Label6 = platform::MakeLabel(this, "Label6");
    Label6->setStyleSheet(QStringLiteral("color: red"));
    Label8 = platform::MakeLabel(this, "Label8");
    Label8->setStyleSheet(QStringLiteral("color: blue"));
    Label10 = platform::MakeLabel(this, "Label10");
    Label12 = platform::MakeLabel(this, "Label12");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "Cl->", "Into clipboard");
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "Cl->", "Into clipboard");

    auto* strategy = new QGroupBox(QStringLiteral("Traders Strategy"), this);
    SpinEdit1 = new QSpinBox(strategy);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit2 = new QSpinBox(strategy);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    // The values are set before the signals are connected further down, so no evaluation starts
    // during construction.
    for (QSpinBox* box : {SpinEdit1, SpinEdit2}) {
        box->setRange(-300, 300);
        box->setValue(0);
    }
    BitBtn1 = new QPushButton(QStringLiteral("Optimize Profit"), strategy);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Optimize Risk"), strategy);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* sg = new QGridLayout(strategy);
    sg->addWidget(new QLabel(QStringLiteral("Buy"), strategy), 0, 0);
    sg->addWidget(SpinEdit1, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Sell"), strategy), 1, 0);
    sg->addWidget(SpinEdit2, 1, 1);
    sg->addWidget(BitBtn1, 0, 2);
    sg->addWidget(BitBtn2, 1, 2);

    auto* previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    PaintBox1 = new TFlickerFreePaintBox(previewBox);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(160, 90);
    (new QVBoxLayout(previewBox))->addWidget(PaintBox1);
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& c) { PaintPreview(sender, c); };

    GroupBox2 = new QGroupBox(QStringLiteral("Winning Trades"), this);
    ComboBox2 = new QComboBox(GroupBox2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    (new QVBoxLayout(GroupBox2))->addWidget(ComboBox2);
    GroupBox3 = new QGroupBox(QStringLiteral("Losing Trades"), this);
    ComboBox3 = new QComboBox(GroupBox3);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    (new QVBoxLayout(GroupBox3))->addWidget(ComboBox3);
    Panel3 = platform::MakeLabel(this, "Panel3", "...");
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    ComboBox4->addItems({QStringLiteral("Data"), QStringLiteral("$")});

    auto* grid = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Panel1, 1);
    top->addWidget(ComboBox1);
    top->addWidget(Panel2);
    grid->addLayout(top, 0, 0, 1, 4);
    // Rows 1 to 6 hold the six captions with their values, while the strategy box (rows 1 to 3)
    // and the preview (rows 4 to 6) stand beside them in columns 2 and 3. Another value pair would
    // push the rows below down, but not these two fixed spans.
    int row = 1;
    const std::pair<const char*, QLabel*> values[] = {{"Start Date :", Label2},
                                                      {"Finish Date :", Label4},
                                                      {"Number of winning trades :", Label6},
                                                      {"Number of losing trades :", Label8},
                                                      {"Largest winning trade", Label10},
                                                      {"Largest losing trade", Label12}};
    for (const auto& [caption, value] : values) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        grid->addWidget(value, row++, 1);
    }
    grid->addWidget(strategy, 1, 2, 3, 2);
    grid->addWidget(previewBox, 4, 2, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Summary"), this), row, 0);
    grid->addWidget(SpeedButton1, row++, 1, Qt::AlignRight);
    grid->addWidget(Memo1, row++, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Recommended Strategy"), this), row, 0);
    grid->addWidget(SpeedButton2, row++, 1, Qt::AlignRight);
    grid->addWidget(Memo2, row++, 0, 1, 4);
    grid->addWidget(GroupBox2, row, 0, 1, 2);
    grid->addWidget(GroupBox3, row++, 2, 1, 2);
    grid->addWidget(Panel3, row, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sorted by"), this), row, 2, Qt::AlignRight);
    grid->addWidget(ComboBox4, row, 3);

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEditChange(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SpinEditChange(); });
    // A new sort order runs the whole evaluation again, which rebuilds the lists through
    // ShowLists. Before the first showing the opener may set the order without starting one.
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] {
        if (UpdateEnabled && shown_) Evaluate();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Optimize(OptimizeGoal::Profit); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Optimize(OptimizeGoal::Risk); });
    // Only a flag is raised; OptimizeOffsets polls it through the callback given by Optimize and
    // ends the search itself.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BreakRequested = true; });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { CopyStringsToClipboard(Lines(Memo1)); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { CopyStringsToClipboard(Lines(Memo2)); });
}

TSS_S34A::~TSS_S34A() = default;

TradeDirection TSS_S34A::Direction() const
{
    return ComboBox1->currentIndex() == 1 ? TradeDirection::Short : TradeDirection::Long;
}

void TSS_S34A::SetOffsetRange(int N)
{
    // AvgChange has room for offsets -370..370 only, so a request for 500 becomes 370 and a
    // negative one becomes 0.
    N = std::clamp(N, 0, MaxAvgOffset);
    OffsetRange = N;
    // Narrower limits can move a box's value and so emit valueChanged. The old flag is restored
    // rather than set to true, so a caller that had already switched updates off keeps them off.
    // BuyOffset and SellOffset are not adjusted here.
    const bool keep = UpdateEnabled;
    UpdateEnabled = false;
    SpinEdit1->setRange(-N, N);
    SpinEdit2->setRange(-N, N);
    UpdateEnabled = keep;
}

// Without a series it returns at once and the last results stay. Otherwise Result, the offsets and
// TransactionLines are renewed even while UpdateEnabled is false; only the widgets wait for the
// flag.
void TSS_S34A::Evaluate()
{
    if (!FindDynamic) return;
    TradeEvaluationInput in;
    in.Direction = Direction();
    in.BuyOffset = BuyOffset;
    in.SellOffset = SellOffset;
    in.PeriodFrom = PeriodFrom;
    in.PeriodTo = PeriodTo;
    in.HoldFrom = HoldFrom;
    in.HoldTo = HoldTo;
    in.Rules = CurrentInvolvedPriceRules();
    // The BuyAndHold of the previous result is passed in before Result is overwritten, so it is
    // carried from one evaluation to the next.
    Result = EvaluateTrades(*FindDynamic, Points, in, Result.BuyAndHold);
    // The offsets are taken back from the input, so the members name the same pair that the
    // transaction lines below are built from.
    BuyOffset = in.BuyOffset;
    SellOffset = in.SellOffset;
    const int trades = Result.Wins + Result.Losses;
    // 4. Closed only once the handler that asked has returned; a window driven by its opener (never
    // shown) is freed by the opener.
    if (trades == 0 && shown_ && !closeRequested_) {
        // Raised once, so that further evaluations without a trade do not post a second close;
        // CloseRequested reports it before the window has actually gone.
        closeRequested_ = true;
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    }
    // 6.-7.
    TransactionLines = qv::TransactionLines(*FindDynamic, Points, in, Result);
    // The results above are complete at this point, so a caller that has switched updates off can
    // still read them from the members.
    if (!UpdateEnabled) return;
    SetLines(Memo2, TransactionLines);
    // 9.
    ShowLists();
    const TTime_Set& prices = FindDynamic->TimeSet;
    Label2->setText(U(prices.DateTimeTextFull(0, false, false, true, false, PeriodFrom)));
    Label4->setText(U(prices.DateTimeTextFull(0, false, false, true, false, PeriodTo)));
    const bool isLong = in.Direction == TradeDirection::Long;
    // The shares divide by the number of trades, so without one the counts and titles keep their
    // earlier text. With 7 wins and 3 losses on the long side the labels read "7 (price UP 70.0%
    // )" and "3 (price DOWN 30.0% )"; for a short trade UP and DOWN change places, as a falling
    // price wins there.
    if (trades > 0) {
        Label6->setText(U(std::to_string(Result.Wins) + (isLong ? " (price UP " : " (price DOWN ") +
                          FormatFloatText("%4.1f", 100.0 * Result.Wins / trades) + "% )"));
        Label8->setText(U(std::to_string(Result.Losses) + (isLong ? " (price DOWN " : " (price UP ") +
                          FormatFloatText("%4.1f", 100.0 * Result.Losses / trades) + "% )"));
        GroupBox2->setTitle(isLong ? QStringLiteral("Winning Trades (price UP)")
                                   : QStringLiteral("Winning Trades (price DOWN)"));
        GroupBox3->setTitle(isLong ? QStringLiteral("Losing Trades (price DOWN)")
                                   : QStringLiteral("Losing Trades (price UP)"));
    }
    // 10.-11.
    Label10->setText(U(LargestWinText(Result)));
    Label12->setText(U(LargestLossText(Result)));
    SetLines(Memo1, SummaryLines(Result));
    // 12.
    PaintBox1->update();
}

// Works like Evaluate, but on local values: direction, periods and rules come from the window,
// only the offsets from the caller. Result, Lists and the widgets are left as they were, and
// without a series the answer is empty.
std::vector<std::string> TSS_S34A::TransactionLinesOf(int Buy, int Sell) const
{
    if (!FindDynamic) return {};
    std::vector<TPointInfo> points = Points;
    TradeEvaluationInput in;
    in.Direction = Direction();
    in.BuyOffset = Buy;
    in.SellOffset = Sell;
    in.PeriodFrom = PeriodFrom;
    in.PeriodTo = PeriodTo;
    in.HoldFrom = HoldFrom;
    in.HoldTo = HoldTo;
    in.Rules = CurrentInvolvedPriceRules();
    const TradeEvaluation e = EvaluateTrades(*FindDynamic, points, in);
    // The qualifier is needed because the member TransactionLines hides the free function of the
    // same name inside the class.
    return qv::TransactionLines(*FindDynamic, points, in, e);
}

// Called by Evaluate after EvaluateTrades has worked on Points, since the lists are built from
// those same points. It does not test FindDynamic itself, so the caller must have done so.
void TSS_S34A::ShowLists()
{
    Lists = BuildTradeLists(*FindDynamic, Points, Direction(), ComboBox4->currentIndex() == 1);
    // Each box is paired with a pointer to its list, which avoids copying the lines.
    for (auto [box, lines] : {std::pair{ComboBox2, &Lists.Winning}, std::pair{ComboBox3, &Lists.Losing}}) {
        box->clear();
        for (const std::string& l : *lines)
            box->addItem(U(l));
        if (box->count() > 0) box->setCurrentIndex(0);
    }
}

void TSS_S34A::SpinEditChange()
{
    if (!UpdateEnabled) return;
    // Buy may not lie after Sell. With Buy 5 and Sell 2 both values are read first, then written
    // back as Buy 2 and Sell 5; the flag keeps the two setValue calls from entering this method
    // again.
    if (SpinEdit1->value() > SpinEdit2->value()) {
        UpdateEnabled = false;
        const int buy = SpinEdit2->value(), sell = SpinEdit1->value();
        SpinEdit1->setValue(buy);
        SpinEdit2->setValue(sell);
        UpdateEnabled = true;
    }
    BuyOffset = SpinEdit1->value();
    SellOffset = SpinEdit2->value();
    Evaluate();
}

// Runs in the window's own thread and returns only when the search has ended or was broken off.
// Updates stay off throughout, and the single Evaluate at the end shows the chosen pair.
void TSS_S34A::Optimize(OptimizeGoal Goal)
{
    if (!FindDynamic) return;
    Strategies.clear();
    // Cleared before each search, or an earlier 'Break' would end the new one at once.
    BreakRequested = false;
    UpdateEnabled = false;
    Panel2->show();
    Gauge1->setValue(1);
    TradeEvaluationInput in;
    in.Direction = Direction();
    in.PeriodFrom = PeriodFrom;
    in.PeriodTo = PeriodTo;
    in.HoldFrom = HoldFrom;
    in.HoldTo = HoldTo;
    in.Rules = CurrentInvolvedPriceRules();
    // Nothing else of the window runs while the pairs are tried; the gauge and 'Break' get through
    // between buy offsets.
    const std::initializer_list<QWidget*> controls{BitBtn1,   BitBtn2,   SpinEdit1,
                                                   SpinEdit2, ComboBox1, ComboBox4};
    for (QWidget* control : controls)
        control->setEnabled(false);
    // The progress callback lets pending events run, and one of them may close and so destroy the
    // window. The guarded pointer then becomes null, and the method returns before it touches a
    // member or one of the controls.
    const QPointer<TSS_S34A> self(this);
    OptimizeResult r = OptimizeOffsets(
        *FindDynamic, Points, in, SpinEdit1->minimum(), SpinEdit1->maximum(), Goal,
        [this] { return BreakRequested.load(); },
        [this](int Done, int Rows) {
            // With 3 of 12 rows done the gauge stands at 25. No rows count as 100, which avoids a
            // division by zero, and the lower bound of 1 keeps the bar from going back below its
            // starting value.
            Gauge1->setValue(std::clamp(Rows > 0 ? 100 * Done / Rows : 100, 1, 100));
            // A window that was never shown has no 'Break' to serve, so its opener's search runs
            // without handling other events in between.
            if (shown_) QCoreApplication::processEvents();
        });
    if (!self) return;
    for (QWidget* control : controls)
        control->setEnabled(true);
    Gauge1->setValue(100);
    Strategies = std::move(r.Strategies);
    // Updates are still off, so setting the first box cannot evaluate a mixture of the new buy and
    // the old sell offset.
    SpinEdit1->setValue(r.BuyOffset);
    SpinEdit2->setValue(r.SellOffset);
    BuyOffset = r.BuyOffset;
    SellOffset = r.SellOffset;
    // Must come before Evaluate, which would otherwise renew the results without showing them.
    UpdateEnabled = true;
    Panel2->hide();
    Evaluate();
}

void TSS_S34A::FormShow()
{
    // Set first, because both Optimize and Evaluate read the direction from this box.
    ComboBox1->setCurrentIndex(0);
    if (BuyOffset == NoOffset || SellOffset == NoOffset) {
        // Nothing chosen: the offsets with the most wins rather than an evaluation without trades.
        Optimize(OptimizeGoal::Risk);
        return;
    }
    Evaluate();
    UpdateEnabled = false;
    // Offsets outside the limits are brought to the nearest one: with limits -10..10 a sell offset
    // of 15 becomes 10. SpinEditChange then reads the boxes back, so the members and the boxes
    // agree.
    SpinEdit1->setValue(std::clamp(BuyOffset, SpinEdit1->minimum(), SpinEdit1->maximum()));
    SpinEdit2->setValue(std::clamp(SellOffset, SpinEdit2->minimum(), SpinEdit2->maximum()));
    UpdateEnabled = true;
    SpinEditChange();
}

void TSS_S34A::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    // Later show events, as after hiding the window, must not reset the direction and the offsets.
    // The flag is set before FormShow because Evaluate and Optimize behave differently for a shown
    // window.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TSS_S34A::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TAjustXYForm::OnMessage(message, wParam, lParam);
    // FindDynamic is only borrowed, so the window goes when its data is released. Closing comes
    // last, after the base class has handled the message.
    if (message == platform::WM_DATA_RELEASED) close();
}

void TSS_S34A::PaintPreview(QWidget* Sender, platform::Canvas& Canvas)
{
    using namespace platform;
    const int n = OffsetRange;
    const int w = Sender->width(), h = Sender->height();
    // Offset j is stored at j + 370: -370 is element 0, 0 is element 370 and 370 is element 740.
    // OffsetRange must therefore not exceed MaxAvgOffset, which SetOffsetRange sees to.
    auto at = [this](int j) { return AvgChange[static_cast<std::size_t>(j + MaxAvgOffset)]; };
    // 1.
    double lo = 1e16, hi = -1e16;
    for (int j = -n; j <= n; ++j) {
        lo = std::min(lo, at(j));
        hi = std::max(hi, at(j));
    }
    // The background is painted before the test for a flat curve, so old drawing is cleared even
    // when nothing else follows.
    Canvas.brush.Color = clWhite;
    Canvas.FillRect(0, 0, w, h);
    // 2.
    if (hi == lo || n <= 0) return;
    // The return above rules out a zero divisor in both scales. With n = 10 and a width of 201,
    // offset -10 falls on pixel 0, offset 0 on 100 and offset 10 on 200. Vertically the scale is
    // turned round, the highest value at pixel 0 and the lowest at h - 1.
    auto x = [&](int j) { return static_cast<int>(std::lround((j + n) * (w - 1) / (2.0 * n))); };
    auto y = [&](double v) { return static_cast<int>(std::lround((hi - v) * (h - 1) / (hi - lo))); };
    Canvas.pen.Width = 1;
    // Each step draws the segment from j to j + 1, so the loop ends one short of n. A rise is red;
    // a fall or an unchanged value is blue.
    for (int j = -n; j < n; ++j) {
        Canvas.pen.Color = at(j + 1) > at(j) ? clRed : clBlue;
        Canvas.MoveTo(x(j), y(at(j)));
        Canvas.LineTo(x(j + 1), y(at(j + 1)));
    }
    // 3.
    if (n < 13) {
        // Single points are marked only up to n = 12, that is 25 marks; beyond that they would
        // crowd the curve.
        Canvas.pen.Color = clPurple;
        Canvas.brush.Color = clYellow;
        for (int j = -n; j <= n; ++j)
            Canvas.Ellipse(x(j) - 2, y(at(j)) - 2, x(j) + 3, y(at(j)) + 3);
    }
    // 4.
    if (BuyOffset != NoOffset && SellOffset != NoOffset && std::abs(BuyOffset) <= n &&
        std::abs(SellOffset) <= n) {
        // The arrow runs from the buy point to the sell point and is left out unless both offsets
        // are chosen and within the drawn range, as at() and x() hold for that range only.
        Canvas.pen.Width = 2;
        Canvas.pen.Color = Direction() == TradeDirection::Long ? clRed : clBlue;
        DrawArrow(Canvas, x(BuyOffset), y(at(BuyOffset)), x(SellOffset), y(at(SellOffset)), 0.35, 12);
    }
}

} // namespace qv
