/*
 * Searches the price history for stretches that resemble the one at an anchor bar and draws the
 * chosen ones over the latest prices. A click reads the controls into settings, PrepareSearch ties
 * a search to the history and a target series, and the run fills Matches and SimilarityCurve; a
 * back test fills BackTests, one match list per step. Shown points to the match list on display,
 * and its lags and charts count from AnchorBar. Each paint stores its axis mapping, which the
 * mouse handlers invert to name the date under the cursor. Runs let events through, and the
 * visible Panel4 keeps a second run out.
 */
#include "models/similarity/ui/patterns/analogy_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/settings/bar_count.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

using platform::Named;

namespace {

constexpr int CloseSlot = 3;

// A paint box's mouse moves, handed to the window.
class TMoveFilter : public QObject
{
public:
    // The filter is a child of Box and is deleted with it, so the window can create it with a bare
    // new and keep no pointer. Mouse tracking is needed because Qt otherwise reports moves only
    // while a button is held.
    TMoveFilter(QWidget* Box, std::function<void(int)> OnMove) : QObject(Box), onMove_(std::move(OnMove))
    {
        Box->setMouseTracking(true);
        Box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Object, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseMove)
            onMove_(static_cast<QMouseEvent*>(Event)->position().toPoint().x());
        // The move is only observed: the base class answers false, so the box still receives the
        // event.
        return QObject::eventFilter(Object, Event);
    }

private:
    std::function<void(int)> onMove_;
};

// One curve of the price chart: values and moments by bar, and the bar and moment of its end.
struct Chart
{
    // Values[i] and Times[i] belong to bar First + i, so both vectors have the same length. After
    // ChartAround the values are relative to the range up to End and no longer prices.
    std::vector<double> Values, Times;
    int First = 0, End = 0;
    double EndTime = 0;
};

// Bars From..To (limited to the history) with their closes, normalised by the range up to End.
Chart ChartAround(const TTime_Set& History, int End, int Back, int Forward)
{
    Chart c;
    const int n = History.Count();
    // Both ends are cut to the history. With 300 bars, End 250, Back 100 and Forward 100 this
    // takes bars 150 to 300, which makes 151 values.
    c.First = std::max(1, End - Back);
    c.End = End;
    const int last = std::min(n, End + Forward);
    double lo = 1e300, hi = -1e300;
    for (int b = c.First; b <= last; ++b) {
        const double v = History.Bar(b)->Close();
        c.Values.push_back(v);
        c.Times.push_back(History.Bar(b)->Time);
        // Only bars up to End set the range, so what happened afterwards cannot change the scale
        // of the compared part. Closes after End may therefore lie outside lo..hi.
        if (b <= End && !IsEmptyValue(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    c.EndTime = End >= 1 && End <= n ? History.Bar(End)->Time : 0;
    // Makes stretches at different price levels comparable: with a range of 10 to 20 a close of 15
    // becomes 0.5. A flat range has no width to divide by and gives 0.5 as well. Empty values stay
    // empty, so the drawing can break the line there.
    for (double& v : c.Values)
        if (!IsEmptyValue(v)) v = hi > lo ? static_cast<double>(LinearInterp(0, 1, lo, hi, v)) : 0.5;
    return c;
}

std::set<int> AllSeriesKinds()
{
    std::set<int> all;
    for (int k = 0; k < StockIndexKindCount; ++k)
        all.insert(k);
    return all;
}

} // namespace

TTQV_W_Analogy::TTQV_W_Analogy(platform::Form* owner) : TOrvuFontForm(owner)
{
    setObjectName(QString::fromLatin1(AnalogyClass));
    setWindowTitle(QString::fromLatin1(AnalogyCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closing deletes the window, so no pointer to it may be used after that; OpenAnalogyFinder
    // looks the window up anew on each call.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1);

    // Page "Similarity".
    auto* similarity = new QWidget(PageControl1);
    auto* sl = new QVBoxLayout(similarity);
    auto* upper = new QHBoxLayout;
    GroupBox1 = Named(new QGroupBox(QStringLiteral("Compare by criteria"), similarity), "GroupBox1");
    auto* g1 = new QHBoxLayout(GroupBox1);
    // SearchSettings casts the row numbers of this box and of ComboBox3 straight to their enums,
    // so the order of the entries is part of the logic and has to follow the enums.
    ComboBox2 = platform::MakeCombo(
        GroupBox1, "ComboBox2", {"Correlation", "Variance Min/Max", "Variance Normalized", "Coincidence"});
    SpinEditL = platform::MakeSpin(GroupBox1, "SpinEditL", 3, 10000, 100);
    Label2 = platform::MakeLabel(GroupBox1, "Label2", "bars");
    ComboBox3 = platform::MakeCombo(
        GroupBox1, "ComboBox3",
        {"Find Similar Pattern", "Find similar Year", "Find Similar Day (intraday)", "ZUR Filter"});
    Label10 = platform::MakeLabel(GroupBox1, "Label10", "\xC2\xB1");
    // The two bytes are the UTF-8 form of the plus-minus sign; fromUtf8 turns them into one
    // character.
    Label10->setText(QString::fromUtf8("\xC2\xB1"));
    SpinEdit6 = platform::MakeSpin(GroupBox1, "SpinEdit6", 1, 10000, 60);
    Label11 = platform::MakeLabel(GroupBox1, "Label11", "min");
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, SpinEditL, Label2, ComboBox3, Label10,
                                                      SpinEdit6, Label11})
        g1->addWidget(w);
    upper->addWidget(GroupBox1);
    ComboBox1 = platform::MakeCombo(
        similarity, "ComboBox1",
        {"Forecast after Last Bar (Final Forecast)", "Forecast after LBC (Back Testing)"});
    BitBtn1 = platform::MakeButton(similarity, "BitBtn1", "Calculate");
    Label1 = platform::MakeLabel(similarity, "Label1", "Forecast");
    SpinEditR = platform::MakeSpin(similarity, "SpinEditR", 3, 10000, 100);
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Inverse Key Chart"), similarity), "CheckBox1");
    Label3 = platform::MakeLabel(similarity, "Label3", "BT Step");
    SpinEdit1 = platform::MakeSpin(similarity, "SpinEdit1", 1, 1000, 5);
    BitBtn3 = platform::MakeButton(similarity, "BitBtn3", "BT");
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, BitBtn1, Label1, SpinEditR, CheckBox1,
                                                      Label3, SpinEdit1, BitBtn3})
        upper->addWidget(w);
    Panel4 = Named(new QWidget(similarity), "Panel4");
    auto* p4 = new QHBoxLayout(Panel4);
    ProgressBar1 = Named(new QProgressBar(Panel4), "ProgressBar1");
    BitBtn2 = platform::MakeButton(Panel4, "BitBtn2", "Break");
    p4->addWidget(ProgressBar1, 1);
    p4->addWidget(BitBtn2);
    upper->addWidget(Panel4);
    sl->addLayout(upper);

    auto* splitter = new QSplitter(Qt::Vertical, similarity);
    auto* lists = new QWidget(splitter);
    auto* ll = new QHBoxLayout(lists);
    ListBox1 = Named(new QListWidget(lists), "ListBox1");
    // Several lines may be selected at once; PaintPriceChart lays their key charts over each
    // other.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ll->addWidget(ListBox1, 3);
    GroupBox2 = Named(new QGroupBox(QStringLiteral("BT"), lists), "GroupBox2");
    auto* g2 = new QVBoxLayout(GroupBox2);
    ListBox2 = Named(new QListWidget(GroupBox2), "ListBox2");
    g2->addWidget(ListBox2);
    ll->addWidget(GroupBox2, 1);
    PageCharts = Named(new QTabWidget(splitter), "PageCharts");
    PageCharts->setTabPosition(QTabWidget::West);
    auto* pricePage = new QWidget(PageCharts);
    auto* pl = new QVBoxLayout(pricePage);
    FlickerFreePaintBox1 = Named(new TFlickerFreePaintBox(pricePage), "FlickerFreePaintBox1");
    auto* priceRow = new QHBoxLayout;
    ComboBoxViewTime = platform::MakeCombo(pricePage, "ComboBoxViewTime", {"Time", "Bar"}, 1);
    Panel9 = platform::MakeLabel(pricePage, "Panel9", "");
    priceRow->addWidget(ComboBoxViewTime);
    priceRow->addWidget(Panel9, 1);
    pl->addWidget(FlickerFreePaintBox1, 1);
    pl->addLayout(priceRow);
    PageCharts->addTab(pricePage, QStringLiteral("Price Chart"));
    auto* curvePage = new QWidget(PageCharts);
    auto* cl = new QVBoxLayout(curvePage);
    PaintBox1 = Named(new TFlickerFreePaintBox(curvePage), "PaintBox1");
    auto* curveRow = new QHBoxLayout;
    CheckBox2 = Named(new QCheckBox(QStringLiteral("Show price chart"), curvePage), "CheckBox2");
    CheckBox2->setChecked(true);
    Label9 = platform::MakeLabel(curvePage, "Label9", "Smooth");
    SpinEdit5 = platform::MakeSpin(curvePage, "SpinEdit5", 0, 10000, 0);
    Panel7 = platform::MakeLabel(curvePage, "Panel7", "");
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, Label9, SpinEdit5})
        curveRow->addWidget(w);
    curveRow->addWidget(Panel7, 1);
    cl->addWidget(PaintBox1, 1);
    cl->addLayout(curveRow);
    PageCharts->addTab(curvePage, QStringLiteral("Similarrity Chart"));
    sl->addWidget(splitter, 1);
    PageControl1->addTab(similarity, QStringLiteral("Similarity"));

    // Page "Options".
    auto* options = new QWidget(PageControl1);
    auto* ol = new QVBoxLayout(options);
    auto* critical = new QHBoxLayout;
    Label4 = platform::MakeLabel(options, "Label4", "Critical Correlation");
    SpinEdit3 = platform::MakeSpin(options, "SpinEdit3", 0, 95, 50);
    critical->addWidget(Label4);
    critical->addWidget(SpinEdit3);
    critical->addWidget(platform::MakeLabel(options, "Label5", "%"));
    critical->addWidget(platform::MakeLabel(options, "Label8", "Step"));
    SpinEdit4 = platform::MakeSpin(options, "SpinEdit4", 1, 1000, 1);
    critical->addWidget(SpinEdit4);
    critical->addWidget(platform::MakeLabel(options, "Label6", "Back lag"));
    SpinEdit2 = platform::MakeSpin(options, "SpinEdit2", 100, 10000000, 500000);
    critical->addWidget(SpinEdit2);
    ol->addLayout(critical);
    auto* targetGroup = Named(new QGroupBox(QStringLiteral("Target"), options), "GroupBox3");
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(targetGroup), "Frame_Stock_Index1");
    (new QVBoxLayout(targetGroup))->addWidget(Frame_Stock_Index1);
    Frame_Stock_Index1->Init(-1, this, nullptr, AllSeriesKinds());
    Frame_Stock_Index1->SetStockIndex(DefaultRpoDescriptor);
    ol->addWidget(targetGroup);
    auto* stretch = Named(new QGroupBox(QStringLiteral("Stretch Factor (sf)"), options), "GroupBox4");
    auto* sfl = new QVBoxLayout(stretch);
    Edit1 = Named(new QLineEdit(QStringLiteral("1.0 "), stretch), "Edit1");
    sfl->addWidget(Edit1);
    sfl->addWidget(
        platform::MakeLabel(stretch, "Panel8", "For example: sf=2 => 1 year NOW = 2 years in PAST"));
    ol->addWidget(stretch);
    ol->addStretch();
    PageControl1->addTab(options, QStringLiteral("Options"));

    // The back-test controls and the progress panel start hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, SpinEdit1, BitBtn3, GroupBox2, Panel4})
        w->hide();
    // The change signal is connected further down, so the minute controls get their first state
    // from this call.
    ComboBox3Change();

    FlickerFreePaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintPriceChart(c); };
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintSimilarityChart(c); };
    new TMoveFilter(FlickerFreePaintBox1, [this](int x) { PriceChartMouseMove(x); });
    new TMoveFilter(PaintBox1, [this](int x) { SimilarityChartMouseMove(x); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Break only raises a flag. A running search asks for it through its monitor, so it stops at
    // its next question and not at the click itself.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BreakFlag = true; });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { FlickerFreePaintBox1->update(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { FlickerFreePaintBox1->update(); });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { ListBox2Click(); });
    connect(ComboBoxViewTime, &QComboBox::currentIndexChanged, this,
            [this] { FlickerFreePaintBox1->update(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { FlickerFreePaintBox1->update(); });
    connect(SpinEditR, &QSpinBox::valueChanged, this, [this] { FlickerFreePaintBox1->update(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    connect(SpinEdit5, &QSpinBox::valueChanged, this, [this] {
        // Starts from the raw SimilarityCurve each time, so trying several widths does not smooth
        // an already smoothed curve, and no new search is needed.
        SmoothSimilarityCurve(SimilarityCurve, SpinEdit5->value(), SmoothedCurve);
        PaintBox1->update();
    });
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The enabled and visible states that depend on ComboBox1 and ComboBox2 are polled, so they
    // follow a change with a delay of up to about 300 ms.
    Timer1->start(300);
    resize(900, 640);
    FormCreated();
}

// Defined here, where TTempArray is a complete type, which destroying the owned Target requires.
TTQV_W_Analogy::~TTQV_W_Analogy() = default;

int TTQV_W_Analogy::bars() const
{
    return AstroSeries ? AstroSeries->TimeSet.Count() : 0;
}

void TTQV_W_Analogy::showEvent(QShowEvent* Event)
{
    // Created on the first show and not in the constructor, because OpenAnalogyFinder assigns
    // AstroSeries between the two and its bar count enters the size. PrepareSearch replaces the
    // array once the history has outgrown it.
    if (!Target)
        Target = std::make_unique<TTempArray>(std::max(bars() + 10, static_cast<int>(GlobalBarCount) + 10));
    TOrvuFontForm::showEvent(Event);
}

void TTQV_W_Analogy::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        // The flag goes up before the window closes, because the message can arrive while a search
        // is letting events through and that search must be told to stop. The message is not
        // handed on to the base class.
        BreakFlag = true;
        close();
        return;
    }
    TOrvuFontForm::OnMessage(message, wParam, lParam);
}

void TTQV_W_Analogy::ComboBox3Change()
{
    // The tolerance is offered for this mode only, but SearchSettings copies SpinEdit6 in every
    // mode, hidden or not.
    const bool intraday = ComboBox3->currentIndex() == static_cast<int>(TAnalogMode::SameTimeOfDay);
    for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit6, Label10, Label11})
        w->setVisible(intraday);
}

void TTQV_W_Analogy::Timer1Timer()
{
    // Row 1 is the forecast after LBC, the only choice that offers a back test. GroupBox2 is left
    // alone, so the steps of a finished back test stay listed when the user switches to row 0.
    const bool lbc = ComboBox1->currentIndex() == 1;
    BitBtn3->setEnabled(lbc);
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, SpinEdit1, BitBtn3})
        w->setVisible(lbc);
    // The critical percentage can be edited only for the correlation criterion; SearchSettings
    // passes its value on for the others too.
    const bool correlation = ComboBox2->currentIndex() == 0;
    SpinEdit3->setEnabled(correlation);
    Label4->setEnabled(correlation);
    Frame_Stock_Index1->TimerTick();
}

TAnalogSettings TTQV_W_Analogy::SearchSettings() const
{
    TAnalogSettings s;
    // Without a selection the index is -1; the clamp turns that into row 0, so no value outside
    // the four entries is cast to the enum.
    s.Criterion = static_cast<TAnalogCriterion>(std::clamp(ComboBox2->currentIndex(), 0, 3));
    s.L = SpinEditL->value();
    s.Mode = static_cast<TAnalogMode>(std::clamp(ComboBox3->currentIndex(), 0, 3));
    s.ToleranceMinutes = SpinEdit6->value();
    s.R = SpinEditR->value();
    s.CriticalPercent = SpinEdit3->value();
    s.BackLag = SpinEdit2->value();
    s.Step = SpinEdit4->value();
    // The factors come from free text, so how a malformed entry is treated is decided by
    // ParseStretchFactors and not checked here.
    s.Factors = ParseStretchFactors(Edit1->text().toStdString());
    return s;
}

// Ties a search to live data: History and Target are plain pointers and the callbacks refer to the
// same series, so the result may be used only while AstroSeries lives and until the next call,
// which refills or replaces Target. Without a series it returns an unfilled search, which is why
// both click handlers test AstroSeries first.
TAnalogSearch TTQV_W_Analogy::PrepareSearch()
{
    TAnalogSearch search;
    if (!AstroSeries) return search;
    TTime_Set& history = AstroSeries->TimeSet;
    if (!Target || Target->Count() < history.Count())
        Target = std::make_unique<TTempArray>(history.Count() + 10);
    TIndicatorDescriptor target;
    Frame_Stock_Index1->GetStockIndex(target);
    // Cleared first, so that a bar for which the indicator writes nothing reads as empty and not
    // as a value of the previous target.
    Target->Fill(EmptyValue);
    CalcIndicator(history, target, Target.get());
    search.History = &history;
    search.Target = Target.get();
    search.Sky.SunLongitudes = ProgramSunLongitudes;
    search.Sky.LocalMinutes = [&history](int Bar) {
        const double t = history.Bar(Bar)->Time;
        // The zone offset is in hours, while t is in units of which OneDayJC make a day; dividing
        // by 24 brings the two together. The offset is looked up for this bar's own time, so a
        // change of summer time inside the history is followed.
        const double local = t + history.TimeZone().OffsetAtT(t, history.DefaultOffset) / 24.0 * OneDayJC;
        const double days = local / OneDayJC;
        // Gives minutes since local midnight. Day counts turn at noon, so a fraction of .0 gives
        // 0.5 * 1440 = 720, which is 12:00. For .5 the floor steps up and the result is 0,
        // midnight; for .75 it is 0.25 * 1440 = 360, which is 6:00.
        return (days - std::floor(days + 0.5) + 0.5) * 1440.0;
    };
    TFindDynamic* astro = AstroSeries;
    search.Sky.ZurValue = [astro, &history](int Bar) {
        // A weight of exactly -1 in entry 0 marks the whole table as giving no values, so each bar
        // is answered with empty.
        if (astro->Bar(0).Weight == -1.0) return EmptyValue;
        // The entry is found by the bar's time and not by its number. Times that lead outside
        // 1..TableBars give empty, and entry 0 is never returned as a value.
        const int k = astro->IndexOfT(history.Bar(Bar)->Time);
        if (k < 1 || k > astro->TableBars()) return EmptyValue;
        return astro->Bar(k).Weight;
    };
    return search;
}

void TTQV_W_Analogy::BitBtn1Click()
{
    // Events are processed during a run, so a click on either button can arrive inside it. Panel4
    // is shown for the whole run and serves as the lock. isHidden reports the explicit hide;
    // isVisible would also be false when only the tab page is covered, and would let a second run
    // start.
    if (!AstroSeries || !Panel4->isHidden()) return;
    // Copied before the run, so changes made to the controls while events are let through do not
    // reach it.
    const TAnalogSettings settings = SearchSettings();
    // The anchor is the last bar before LBC for row 1, else the last bar of the history; without a
    // Profile the last bar is taken in both cases. MatchLine and PaintPriceChart use the same bar
    // later, so it is stored and not passed on only.
    AnchorBar = ComboBox1->currentIndex() == 1 && Profile ? Profile->FindLastBarBeforeLBC() : bars();
    TAnalogSearch search = PrepareSearch();
    WorkMonitor monitor;
    monitor.onProgress = [this](double f) {
        // f is a fraction, so 0.256 shows as 26. Processing events right after it repaints the bar
        // and lets a click on Break arrive; without that the flag could not change during the run.
        ProgressBar1->setValue(static_cast<int>(std::lround(f * 100)));
        platform::ProcessPendingEvents();
    };
    monitor.shouldBreak = [this] { return BreakFlag; };
    search.Monitor = &monitor;
    // Must be reset before the run: a flag left over from an earlier Break would end this one at
    // its first question.
    BreakFlag = false;
    Panel4->show();
    // Shown may still point to the match list of a back-test step; from here on the list and the
    // chart belong to Matches.
    Shown = &Matches;
    SearchAnalogs(search, settings, AnchorBar, Matches, SimilarityCurve);
    SmoothSimilarityCurve(SimilarityCurve, SpinEdit5->value(), SmoothedCurve);
    FillMatchList();
    Panel4->hide();
    PaintBox1->update();
    // FillMatchList works with signals blocked, so the first row is selected and the chart
    // repainted explicitly.
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
    FlickerFreePaintBox1->update();
}

void TTQV_W_Analogy::BitBtn3Click()
{
    // A Profile is required here, unlike in BitBtn1Click, because the back test has no other start
    // than the last bar before LBC.
    if (!AstroSeries || !Profile || !Panel4->isHidden()) return;
    const TAnalogSettings settings = SearchSettings();
    TAnalogSearch search = PrepareSearch();
    WorkMonitor monitor;
    monitor.onProgress = [this](double f) {
        ProgressBar1->setValue(static_cast<int>(std::lround(f * 100)));
        platform::ProcessPendingEvents();
    };
    monitor.shouldBreak = [this] { return BreakFlag; };
    search.Monitor = &monitor;
    // The price page is out of sight during the run, so PaintPriceChart is not asked to draw while
    // the match lists are changing. It is shown again as the last step.
    PageCharts->widget(0)->hide();
    ListBox2->clear();
    // Has to come before BackTests is cleared: Shown may point to a match list inside one of its
    // steps, and clearing first would leave it dangling for the next paint.
    Shown = &Matches;
    BackTests.clear();
    GroupBox2->show();
    BreakFlag = false;
    Panel4->show();
    // The callback lists each step as it is reported and puts the caption for the steps so far
    // into the title, so the user can follow a long run.
    RunAnalogBackTest(
        search, settings, Profile->FindLastBarBeforeLBC(), SpinEdit1->value(), BackTests, SimilarityCurve,
        [&](const TOneBT& Step) {
            ListBox2->addItem(QString::fromStdString(
                "LBC: " + search.History->DateTimeText(0, false, search.History->Bar(Step.LbcBar)->Time,
                                                       false, false, 0)));
            setWindowTitle(QString::fromStdString(AnalogBackTestCaption(BackTests)));
        });
    // Rebuilt from BackTests after the run, so that row k stands for BackTests[k] whatever order
    // the steps were reported in; ListBox2Click relies on this.
    ListBox2->clear();
    {
        // Filling the list must not trigger ListBox2Click, which would switch the shown matches.
        const QSignalBlocker block(ListBox2);
        for (const auto& step : BackTests)
            ListBox2->addItem(QString::fromStdString(
                "LBC: " + search.History->DateTimeText(0, false, search.History->Bar(step->LbcBar)->Time,
                                                       false, false, 0)));
    }
    SmoothSimilarityCurve(SimilarityCurve, SpinEdit5->value(), SmoothedCurve);
    Panel4->hide();
    PaintBox1->update();
    PageCharts->widget(0)->show();
}

void TTQV_W_Analogy::ListBox2Click()
{
    const int row = ListBox2->currentRow();
    // The row is -1 while nothing is selected, for instance after the list was emptied.
    if (row < 0 || row >= static_cast<int>(BackTests.size())) return;
    Shown = &BackTests[static_cast<std::size_t>(row)]->Matches;
    // Has to be set before FillMatchList, because MatchLine measures each time lag from AnchorBar.
    // Otherwise the lines would show lags from the anchor of the step shown before.
    AnchorBar = BackTests[static_cast<std::size_t>(row)]->LbcBar;
    FillMatchList();
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
    FlickerFreePaintBox1->update();
}

std::string AnalogLagText(double Days, bool WholeDays)
{
    char text[32];
    // The sign is dropped, and whole days are rounded before printing because %.0f alone rounds
    // halves to even: 2.5 gives "3 d", not "2 d". For finer bars 1.234 gives "1.23 d".
    std::snprintf(text, sizeof text, WholeDays ? "%.0f d" : "%.2f d",
                  WholeDays ? std::round(std::fabs(Days)) : std::fabs(Days));
    return text;
}

// Builds one line of ListBox1 from a match. The stretch is named only when it differs from 1.
// TextColour carries the r of the forecast in ten-thousandths here, not a colour: 8500 is printed
// as 85%.
std::string TTQV_W_Analogy::MatchLine(const TDoubleAndString& Match) const
{
    const double sf = AnalogStretch(Match);
    std::string stretch = sf != 1 ? " stretch=" + FloatToCompactText(false, sf) : "";
    if (stretch.size() > 25) stretch.resize(25);
    const TTime_Set* history = AstroSeries ? &AstroSeries->TimeSet : nullptr;
    const auto timeOf = [&](int b) {
        return history && b >= 1 && b <= history->Count() ? history->Bar(b)->Time : 0.0;
    };
    // Daily and coarser bars give whole days (a zone's summer hour aside).
    const bool wholeDays = history && history->BarPeriod >= 0.99 * OneDayJC;
    const std::string lag =
        AnalogLagText((timeOf(AnchorBar) - timeOf(AnalogEndBar(Match))) / OneDayJC, wholeDays);
    // A forecast after the last bar has nothing to be tested against: its r is left out.
    const std::string forecast =
        AnalogForecastTested(Match)
            ? " forecast r=" + FloatToCompactText(false, Match.TextColour * 100.0 / 10000.0) + "%"
            : std::string();
    char number[64];
    std::string measure;
    // Correlation and variance are stored as fractions, so 0.873 is printed as 87.3. Coincidence
    // is printed without a factor because its value is already a percentage; the closing text adds
    // the % sign for all of them.
    switch (ComboBox2->currentIndex()) {
    case 0:
        std::snprintf(number, sizeof number, "%5.1f", 100 * Match.Value);
        measure = "    Correlation=" + std::string(number);
        break;
    case 1:
    case 2:
        std::snprintf(number, sizeof number, "%5.1f", std::fabs(100 * Match.Value));
        measure = "    Variance=" + std::string(number);
        break;
    default:
        std::snprintf(number, sizeof number, "%5.1f", Match.Value);
        measure = "    Coincidence=" + std::string(number);
        break;
    }
    return "Key Chart: " + Match.Text + stretch + measure + "%   Time Lag=" + lag + forecast;
}

void TTQV_W_Analogy::FillMatchList()
{
    // Row i of the list is item i of Shown, which PaintPriceChart relies on. With signals blocked,
    // the rebuild causes no repaint for a half-filled list; callers select a row and repaint
    // afterwards.
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    for (int i = 0; i < Shown->Count(); ++i)
        ListBox1->addItem(QString::fromStdString(MatchLine(Shown->GetItem(i))));
}

void TTQV_W_Analogy::PaintPriceChart(platform::Canvas& Canvas)
{
    const int w = FlickerFreePaintBox1->width(), h = FlickerFreePaintBox1->height();
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(0, 0, w, h);
    // Cleared before any early return, so that PriceChartMouseMove gives no dates for a chart that
    // was left blank.
    price_.Drawn = false;
    const int current = ListBox1->currentRow();
    if (!AstroSeries || ListBox1->count() == 0 || current < 0 || current >= Shown->Count()) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    const int L = SpinEditL->value(), R = SpinEditR->value();
    // The upper half holds the curves and the lower half the two date strips: with a height of 400
    // the chart ends at 200, the strip of the latest dates at 300 and the strip of the key dates
    // at 400.
    const TRect chart{0, 0, w, h / 2}, latestAxis{0, h / 2, w, h * 3 / 4}, keyAxis{0, h * 3 / 4, w, h};
    // The key charts: the current line and the selected ones, each once.
    std::vector<int> rows{current};
    for (QListWidgetItem* item : ListBox1->selectedItems()) {
        const int row = ListBox1->row(item);
        // The current row is already first in the list and would otherwise be drawn twice. Its
        // first place matters: keys.front() sets the spans for the whole chart.
        if (row != current && row < Shown->Count()) rows.push_back(row);
    }
    std::vector<Chart> keys;
    for (int row : rows) {
        const TDoubleAndString& m = Shown->GetItem(row);
        const double sf = AnalogStretch(m);
        // A stretched match covers sf times as many bars: L 100 with sf 2 reaches 200 bars back.
        // Fractions are cut, so 101 with 1.5 gives 151.
        keys.push_back(ChartAround(history, AnalogEndBar(m), static_cast<int>(std::trunc(L * sf)),
                                   static_cast<int>(std::trunc(R * sf))));
    }
    const Chart& currentKey = keys.front();
    // The spans are measured on the key chart as it was cut, so near an end of the history they
    // are shorter than the settings ask for and the latest chart shrinks with them.
    const double back = currentKey.EndTime - currentKey.Times.front();
    const double forward = currentKey.Times.back() - currentKey.EndTime;
    const int backBars = currentKey.End - currentKey.First;
    // For bars 150 to 300 with the end at 250, backBars is 100 and this is 151 - 1 - 100 = 50.
    const int forwardBars = static_cast<int>(currentKey.Times.size()) - 1 - backBars;
    // The latest chart over the same spans around the anchor.
    const int anchor = std::clamp(AnchorBar, 1, std::max(1, history.Count()));
    const double anchorTime = history.Count() > 0 ? history.Bar(anchor)->Time : 0;
    // The latest chart is bounded by time and not by bar count, so with gaps in trading it can
    // hold more or fewer bars than the key chart.
    int latestFirst = anchor;
    while (latestFirst > 1 && history.Bar(latestFirst - 1)->Time >= anchorTime - back)
        --latestFirst;
    int latestLast = anchor;
    while (latestLast < history.Count() && history.Bar(latestLast + 1)->Time <= anchorTime + forward)
        ++latestLast;
    const Chart latest = ChartAround(history, anchor, anchor - latestFirst, latestLast - anchor);
    const bool byTime = ComboBoxViewTime->currentIndex() == 0;
    // All curves share one vertical range. It is searched again over the normalised values,
    // because the part after each end may go beyond the range that ChartAround used.
    double lo = 1e300, hi = -1e300;
    for (const Chart* c : {&latest})
        for (double v : c->Values)
            if (!IsEmptyValue(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    for (const Chart& c : keys)
        for (double v : c.Values)
            if (!IsEmptyValue(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    // Curves that are all flat at 0.5 get the range 0.5 to 1.5, so that yOf does not divide by
    // zero.
    if (!(hi > lo)) hi = lo + 1;
    // The 14 pixels at the top leave room for the legend line.
    const TRect plot{chart.Left + 2, chart.Top + 14, chart.Right - 2, chart.Bottom - 2};
    const double span = back + forward > 0 ? back + forward : 1;
    const int spanBars = std::max(1, backBars + forwardBars);
    // Each curve is placed by its distance from its own end, so all ends fall on one vertical line
    // although their dates differ. With 100 days back, 50 forward and a plot 300 wide, the end
    // lies 200 pixels from the left edge.
    const auto xOfTime = [&](double t, double end) {
        return plot.Left + static_cast<int>(std::lround((t - end + back) / span * (plot.Right - plot.Left)));
    };
    // k counts bars from the end, negative before it. With 100 bars back and 50 forward in a plot
    // 300 wide, k = 0 lies at 200 and k = -100 at the left edge.
    const auto xOfBar = [&](int k) {
        return plot.Left +
               static_cast<int>(std::lround(double(k + backBars) / spanBars * (plot.Right - plot.Left)));
    };
    // The inverse view mirrors a value inside the common range: the lowest value lands at the top
    // of the plot. It is used for the key charts only; the latest chart stays upright.
    const auto yOf = [&](double v, bool inverse) {
        const double f = (v - lo) / (hi - lo);
        return plot.Bottom - static_cast<int>(std::lround((inverse ? 1 - f : f) * (plot.Bottom - plot.Top)));
    };
    const auto drawCurve = [&](const Chart& c, bool inverse) {
        bool drawing = false;
        for (std::size_t i = 0; i < c.Values.size(); ++i) {
            const double v = c.Values[i];
            // An empty value lifts the pen, so the next value starts a new piece and no line is
            // drawn across the gap.
            if (IsEmptyValue(v)) {
                drawing = false;
                continue;
            }
            const int x =
                byTime ? xOfTime(c.Times[i], c.EndTime) : xOfBar(c.First + static_cast<int>(i) - c.End);
            const int y = yOf(v, inverse);
            if (drawing)
                Canvas.LineTo(x, y);
            else
                Canvas.MoveTo(x, y);
            drawing = true;
        }
    };
    Canvas.pen.Width = 1;
    Canvas.pen.Color = platform::clRed;
    for (const Chart& c : keys)
        drawCurve(c, CheckBox1->isChecked());
    // The latest chart in black on the key charts' scale, by time or by bar (the slot painter would
    // scale it by the main chart's visible range, off this chart's).
    Canvas.pen.Color = platform::clBlack;
    drawCurve(latest, false);
    // The anchor line, the two axis strips and the legend.
    Canvas.pen.Color = platform::clBlack;
    // Both branches give the place where all curves have their end, so what lies to the right of
    // this line is the part after the compared stretch.
    const int ax = byTime ? xOfTime(anchorTime, anchorTime) : xOfBar(0);
    Canvas.MoveTo(ax, chart.Top);
    Canvas.LineTo(ax, chart.Bottom);
    const TChartLook look = ProgramChartLook();
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::TColor(0xF6F6F8);
    Canvas.FillRect(latestAxis.Left, latestAxis.Top, latestAxis.Right, latestAxis.Bottom);
    Canvas.font.Color = platform::clBlack;
    // The strips use the left and right edges of the plot, so their dates stand under the points
    // of the curves.
    const TRect latestScale{plot.Left, latestAxis.Top, plot.Right, latestAxis.Bottom};
    if (byTime)
        DrawTimeScale(history, Canvas, latestScale, anchorTime - back, anchorTime + forward, nullptr, {},
                      look);
    else
        DrawTimeScaleForBars(history, Canvas, latestScale, anchor - backBars, anchor + forwardBars, nullptr,
                             look);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::TColor(0xF6F6FF);
    Canvas.FillRect(keyAxis.Left, keyAxis.Top, keyAxis.Right, keyAxis.Bottom);
    Canvas.font.Color = platform::clRed;
    // This strip shows the dates of the current key chart only, in the red of the key curves.
    // Other selected matches lie in other periods and their dates are not shown.
    const TRect keyScale{plot.Left, keyAxis.Top, plot.Right, keyAxis.Bottom};
    if (!currentKey.Times.empty())
        DrawTimeScale(history, Canvas, keyScale, currentKey.Times.front(), currentKey.Times.back(), nullptr,
                      {}, look);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    const std::string legend =
        std::string(1, CodeBlack) + "Latest Chart " + std::string(1, CodeRed) + "Key Chart";
    // The width is measured on the text without the colour codes, so that only visible characters
    // count for the centring.
    TextOutWithCodes(Canvas, (w - Canvas.TextWidth("Latest Chart Key Chart")) / 2, 1, legend);
    // Keeps the mapping that was just drawn, as times and as bar numbers, so that
    // PriceChartMouseMove can invert it for either axis. It has to be changed together with
    // xOfTime and xOfBar.
    price_ = {true,
              byTime,
              plot.Left,
              plot.Right,
              anchorTime - back,
              anchorTime + forward,
              anchor - backBars,
              anchor + forwardBars};
}

void TTQV_W_Analogy::PaintSimilarityChart(platform::Canvas& Canvas)
{
    const int w = PaintBox1->width(), h = PaintBox1->height();
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(0, 0, w, h);
    curve_.Drawn = false;
    // Before the first search the box stays white, and Drawn stays false, so the mouse handler
    // gives no dates.
    if (SmoothedCurve.Count() == 0) return;
    double t1 = 1e300, t2 = -1e300, lo = 1e300, hi = -1e300;
    for (int i = 0; i < SmoothedCurve.Count(); ++i) {
        const TDoubleAndDouble& p = SmoothedCurve.GetItem(i);
        t1 = std::min(t1, p.X);
        t2 = std::max(t2, p.X);
        lo = std::min(lo, p.Y);
        hi = std::max(hi, p.Y);
    }
    // A single point or a flat curve would make the scales divide by zero, so the range gets a
    // width of 1.
    if (!(t2 > t1)) t2 = t1 + 1;
    if (!(hi > lo)) hi = lo + 1;
    // The 50 pixels on the left hold the value scale and the 40 at the bottom the time scale.
    const TRect plot{50, 4, w - 4, h - 40}, axis{50, h - 40, w - 4, h};
    const auto x = [&](double t) {
        return plot.Left + static_cast<int>(std::lround((t - t1) / (t2 - t1) * (plot.Right - plot.Left)));
    };
    const auto y = [&](double v) {
        return plot.Bottom - static_cast<int>(std::lround((v - lo) / (hi - lo) * (plot.Bottom - plot.Top)));
    };
    if (CheckBox2->isChecked() && AstroSeries) {
        TTime_Set& history = AstroSeries->TimeSet;
        // The ranges are computed for t1..t2 before PaintSlots draws, so that the price curve lies
        // over the same period as the similarity curve.
        history.CalcRangesInPeriod(true, t1, t2, 10000.0);
        PaintSlots(history, Canvas, plot, history.ShownSlots, history.SlotColor, history.SlotColor2,
                   SlotPolyline, t1, t2, 0, 10000.0);
    }
    Canvas.pen.Width = 2;
    for (int i = 1; i < SmoothedCurve.Count(); ++i) {
        const TDoubleAndDouble &a = SmoothedCurve.GetItem(i - 1), &b = SmoothedCurve.GetItem(i);
        // Colours are written as blue, green, red, so 0x0000FF is red. The right end decides for
        // the whole segment: from -0.2 to 0.3 it is red throughout, and a right end of exactly 0
        // gives blue.
        Canvas.pen.Color = b.Y > 0 ? platform::TColor(0x0000FF) : platform::TColor(0xFF0000);
        Canvas.MoveTo(x(a.X), y(a.Y));
        Canvas.LineTo(x(b.X), y(b.Y));
    }
    Canvas.pen.Width = 1;
    Canvas.pen.Color = platform::clBlack;
    Canvas.font.Color = platform::clBlack;
    if (AstroSeries)
        DrawTimeScale(AstroSeries->TimeSet, Canvas, axis, t1, t2, nullptr, {}, ProgramChartLook());
    DrawPriceScale(Canvas, TRect{0, plot.Top, plot.Left, plot.Bottom}, 0, lo, hi, " ");
    // The zero line is drawn only when zero lies strictly inside the range; otherwise y(0) would
    // fall on or beyond the edge of the plot.
    if (lo < 0 && hi > 0) {
        Canvas.pen.Color = platform::TColor(0x808000);
        Canvas.MoveTo(plot.Left, y(0));
        Canvas.LineTo(plot.Right, y(0));
    }
    curve_ = {true, plot.Left, plot.Right, t1, t2};
}

void TTQV_W_Analogy::PriceChartMouseMove(int X)
{
    // The width test keeps the interpolation from dividing by zero when the box is too narrow for
    // its margins.
    if (!price_.Drawn || !AstroSeries || price_.Right <= price_.Left) return;
    const TTime_Set& history = AstroSeries->TimeSet;
    double t;
    if (price_.ByTime) {
        t = static_cast<double>(LinearInterp(price_.T1, price_.T2, price_.Left, price_.Right, X));
    } else {
        // The inverse of xOfBar, rounded to a bar: with bars 200 to 350 between x 2 and x 302, x
        // 102 gives bar 250.
        const int b =
            static_cast<int>(std::lround(LinearInterp(price_.I1, price_.I2, price_.Left, price_.Right, X)));
        t = history.BarTimes.Count() > 0
                ? history.BarTimes.GetItem(std::clamp(b, 1, history.BarTimes.Count() - 1))
                : 0;
    }
    Panel9->setText(QString::fromStdString(history.DateTimeText(0, false, t, false, false, 0)));
}

void TTQV_W_Analogy::SimilarityChartMouseMove(int X)
{
    if (!curve_.Drawn || !AstroSeries || curve_.Right <= curve_.Left) return;
    // The similarity chart has a time axis only, so x leads straight to a moment, also between two
    // points of the curve.
    const double t = static_cast<double>(LinearInterp(curve_.T1, curve_.T2, curve_.Left, curve_.Right, X));
    Panel7->setText(QString::fromStdString(AstroSeries->TimeSet.DateTimeText(0, false, t, false, false, 0)));
}

// Keeps to one window: an open one is brought to the front and returned with the series and
// profile it already has, and the arguments are then not used.
TTQV_W_Analogy* OpenAnalogyFinder(platform::Form& Main, TFindDynamic* Series, TPredictorProfile* Profile)
{
    auto* w = dynamic_cast<TTQV_W_Analogy*>(platform::FindFormOfClass(AnalogyClass));
    if (!w) {
        w = new TTQV_W_Analogy;
        w->setFont(Main.font());
        // Assigned before show, because showEvent sizes the target array from this series.
        w->AstroSeries = Series;
        w->Profile = Profile;
    }
    w->show();
    w->raise();
    return w;
}

} // namespace qv
