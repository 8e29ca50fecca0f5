/*
 * Holds the list of hypotheses, runs the test over it and shows the figures as self-painted rows,
 * info charts and body statistics. FormShow creates and loads the list and closeEvent drops it, so
 * the handlers test list_ first; list rows carry no data of their own and must be added and
 * removed in step with the list. BitBtn7Click starts TestRun, which works on the GUI thread in
 * blocks and handles waiting events between them, with idle_ telling whether a run is on. When a
 * run completes, done_ and tested_ rise, the body means and filter levels are computed and the
 * other windows are told by broadcast. Edits end in ListChanged, which drops the figures when they
 * no longer fit the list.
 */
#include "eventsui/hypotheses/hypothesis_test_window.hpp"

#include "app/session/analysis_session.hpp"
#include "core/base/empty_value.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/hypotheses/hypothesis_test.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/event_bodies.hpp"
#include "events/models/ev_list.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "eventsui/hypotheses/read_hypothesis_files.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/distribution/distribution.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {

namespace {

// Fixed height of a row in both hypothesis lists; sizeHint returns it whatever the item holds.
constexpr int RowHeight = 32;
// Longest occurrence line in ListBox2, in bytes, before the glyph for inside or outside is put in
// front.
constexpr std::size_t InfoLineCapacity = 50;
// Longest description written with a hypothesis file, counted in bytes after the conversion from
// Unicode.
constexpr int DescriptionCapacity = 150;

// Turns the program's code-page strings into Qt text; strings that go to labels and rows as plain
// text pass through here.
QString Text(const std::string& text)
{
    return platform::ToUnicode(text);
}

// The rows of ListBox1 (the row is the hypothesis) and of ListBox3 (its text names the hypothesis).
class HypothesisRowDelegate : public QStyledItemDelegate
{
public:
    // The window becomes the delegate's parent and so its owner, because setItemDelegate leaves
    // ownership with the caller.
    HypothesisRowDelegate(TDD_Find& window, bool byText)
        : QStyledItemDelegate(&window), window_(window), byText_(byText)
    {
    }
    // Draws a row straight from the hypothesis list, so a change of an item needs a repaint of the
    // viewport but no change of the row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Asked for anew at each paint, since FormShow replaces the list and closeEvent drops it;
        // a pointer kept here would dangle.
        THypothesisList* list = window_.List();
        // In ListBox3 the row number is not the hypothesis: a first row with the text "17" stands
        // for item 17.
        const int k = byText_ ? index.data().toString().toInt() : index.row();
        // A repaint can come while rows and list differ in length, as in DeleteHypothesis, where
        // the row goes before the item.
        if (!list || k < 0 || k >= list->Count()) return;
        painter->save();
        platform::Canvas canvas(painter);
        const QRect r = option.rect;
        // The focused row is drawn as selected too, even when the selection does not include it.
        const bool selected =
            (option.state & QStyle::State_Selected) || (option.state & QStyle::State_HasFocus);
        // QRect's right() and bottom() lie inside the rectangle, so 1 is added for an exclusive
        // edge: left 0 and width 100 give right() 99 and pass 100.
        DrawHypothesisRow(canvas, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, list->Item(k),
                          TDD_Find::HypothesisText(list->Item(k)), selected, window_.Tested());
        painter->restore();
    }
    // Keeps the style's width and replaces the height, which an empty item text would otherwise
    // make a plain text line high.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }

private:
    TDD_Find& window_;
    bool byText_;
};

// Gives the text before the first stop character, or the whole text when there is none. Captions
// use it to drop their old figure before a new one is added: "Events Strength=..." gives "Events
// Strength".
std::string TextUpTo(const QString& text, QChar stop)
{
    const qsizetype at = text.indexOf(stop);
    return platform::FromUnicode(at < 0 ? text : text.left(at));
}

// Makes a list whose rows the delegate paints. byText chooses how a row finds its hypothesis: by
// its text (ListBox3) or by its position (ListBox1).
QListWidget* RowList(TDD_Find& window, QWidget* parent, const char* name, bool byText)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setItemDelegate(new HypothesisRowDelegate(window, byText));
    // Lets the view measure one row for all, which holds because sizeHint gives one fixed height;
    // with thousands of rows this spares a measurement per row.
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

// One shared set of hooks, made at the first call. A hook may be empty, so the users of
// ActiveEvent test it before the call.
HypothesisEditorHooks& HypothesisEditor()
{
    static HypothesisEditorHooks hooks;
    return hooks;
}

// The one wording of a hypothesis, shared by the painted rows, the clipboard copy and the info
// labels, so that they agree.
std::string TDD_Find::HypothesisText(const THypothesisItem& Item)
{
    return EventText(Item.Event, true, "MAXORB");
}

// Builds the controls, connects them and makes the timer. No list exists yet: it comes with
// FormShow, and until then the handlers return at their list_ test.
TDD_Find::TDD_Find(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Hypothesis  Test"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(760, 520);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    auto* general = new QWidget;
    auto* statistic = new QWidget;
    TabbedNotebook1->addTab(general, QStringLiteral("General"));
    TabbedNotebook1->addTab(statistic, QStringLiteral("Statistic"));

    BitBtn1 = platform::MakeButton(general, "BitBtn1", "Open", "Open  File of Hypothesis");
    BitBtn5 = platform::MakeButton(general, "BitBtn5", "Save", "Save File of Hypothesis");
    BitBtn6 = platform::MakeButton(general, "BitBtn6", "Add", "Add Logical Item To  Hypothesis File");
    BitBtn14 = platform::MakeButton(general, "BitBtn14", "Criteria", "Choices of Criteria");
    BitBtn8 = platform::MakeButton(general, "BitBtn8", "Edit", "Edit Logical Item");
    BitBtn9 = platform::MakeButton(general, "BitBtn9", "Clear", "Clear");
    BitBtn12 = platform::MakeButton(general, "BitBtn12", "Copy", "To clipboard");
    BitBtn3 = platform::MakeButton(general, "BitBtn3", "Insert", "Insert Logical Item To  Hypothesis File");
    BitBtn4 = platform::MakeButton(general, "BitBtn4", "Delete", "Delete Logical Item From  Hypothesis File");
    // Runs from 0 to 100 because TestRun sets it in per cent of the hypotheses; it and BitBtn10
    // are visible during a run.
    Gauge1 = new QProgressBar(general);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->hide();
    BitBtn10 = platform::MakeButton(general, "BitBtn10", "Break");
    BitBtn10->hide();
    // The check mark that Timer1Timer shows while the figures of a finished test stand and the
    // series' table is computed.
    Image1 = new QLabel(QStringLiteral("\u2713"), general);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();

    ListBox1 = RowList(*this, general, "ListBox1", false);
    // Several rows can be selected for the + and - buttons; Edit, Insert, Delete and K work on the
    // current row alone.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Panel3 = new QWidget(general);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->hide();
    Label1 = new QLabel(Panel3);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox2 = new QListWidget(Panel3);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setFont(platform::WidgetFont("OrvuFont"));
    Label2 = new QLabel(Panel3);
    Label2->setObjectName(QStringLiteral("Label2"));
    PaintBox2 = new TFlickerFreePaintBox(Panel3);
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    PaintBox2->setMinimumHeight(80);
    // Paints the info chart from infoChart_, the copy that BuildInfoCharts prepared, so painting
    // needs no access to the list.
    PaintBox2->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        // Until BuildInfoCharts has run through, infoChart_ may be empty or out of date, and
        // nothing is drawn.
        if (!info_) return;
        const TRect rect{0, 0, sender->width(), sender->height()};
        DrawInfoChart(canvas, rect, infoChart_);
        // The close prices of the astro series' history over the same time range.
        if (const TFindDynamic* series = SeriesObject(); series && series->TimeSet.Count() > 0)
            PaintSlot(series->TimeSet, canvas, rect, 3, platform::clBlack, platform::clBlack, SlotPolyline,
                      series->TMin, series->TMax, 0, 10000.0);
    };
    auto* panelLayout = new QGridLayout(Panel3);
    panelLayout->addWidget(Label1, 0, 0);
    panelLayout->addWidget(ListBox2, 1, 0);
    panelLayout->addWidget(Label2, 0, 1);
    panelLayout->addWidget(PaintBox2, 1, 1);
    panelLayout->setColumnStretch(1, 2);

    CheckBox1 = new QCheckBox(QStringLiteral("Show Info Charts"), general);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label4 = new QLabel(general);
    Label4->setObjectName(QStringLiteral("Label4"));
    BitBtn7 = platform::MakeButton(general, "BitBtn7", "Test !");
    SpeedButton1 = platform::MakeToolButton(general, "SpeedButton1", "+");
    SpeedButton2 = platform::MakeToolButton(general, "SpeedButton2", "-");
    BitBtn13 = platform::MakeButton(general, "BitBtn13", "Del Unselected");
    SpeedButton3 = platform::MakeToolButton(general, "SpeedButton3", "K");
    SpeedButton4 = platform::MakeToolButton(general, "SpeedButton4", "Selected");
    SortButton = platform::MakeToolButton(general, "SortButton", "Sort");
    SortButton->setToolTip(QStringLiteral("Hypothesis Sort"));

    GroupBox1 = new QGroupBox(QStringLiteral("Hypothesis Filter"), general);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->hide();
    Label7 = new QLabel(QStringLiteral("Events Strength"), GroupBox1);
    Label7->setObjectName(QStringLiteral("Label7"));
    TrackBar1 = new QSlider(Qt::Horizontal, GroupBox1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // The slider counts hundredths of a ratio: 120 means an upper limit of 1.20 and, as its
    // reciprocal, a lower limit of about 0.83.
    TrackBar1->setRange(100, 200);
    // Set before the signals are connected, so TrackBar1Change does not run on a half-built
    // window.
    TrackBar1->setValue(120);
    Label8 = new QLabel(QStringLiteral("Frequency of Occurrence"), GroupBox1);
    Label8->setObjectName(QStringLiteral("Label8"));
    TrackBar2 = new QSlider(Qt::Horizontal, GroupBox1);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setRange(1, 100);
    TrackBar2->setValue(1);
    Gauge2 = new QProgressBar(GroupBox1);
    Gauge2->setObjectName(QStringLiteral("Gauge2"));
    Gauge2->setRange(0, 100);
    Label9 = new QLabel(GroupBox1);
    Label9->setObjectName(QStringLiteral("Label9"));
    BitBtn11 = platform::MakeButton(GroupBox1, "BitBtn11", "Select");
    auto* filterLayout = new QGridLayout(GroupBox1);
    filterLayout->addWidget(Label7, 0, 0);
    filterLayout->addWidget(TrackBar1, 0, 1);
    filterLayout->addWidget(Label8, 1, 0);
    filterLayout->addWidget(TrackBar2, 1, 1);
    filterLayout->addWidget(Gauge2, 2, 0);
    filterLayout->addWidget(Label9, 2, 1);
    filterLayout->addWidget(BitBtn11, 3, 1);

    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn5, BitBtn6, BitBtn14, BitBtn8, BitBtn9,
                                                      BitBtn12, BitBtn3, BitBtn4, Gauge1, BitBtn10, Image1})
        tools->addWidget(w);
    tools->addStretch();
    auto* actions = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, BitBtn7, SpeedButton1, SpeedButton2,
                                                      BitBtn13, SpeedButton3, SpeedButton4, SortButton})
        actions->addWidget(w);
    actions->addStretch();
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addLayout(tools);
    generalLayout->addWidget(ListBox1, 1);
    generalLayout->addWidget(Panel3, 1);
    generalLayout->addWidget(Label4);
    generalLayout->addLayout(actions);
    generalLayout->addWidget(GroupBox1);

    auto* label3 = new QLabel(QStringLiteral("Special Events"), statistic);
    ListBox3 = RowList(*this, statistic, "ListBox3", true);
    auto* label5 = new QLabel(QStringLiteral("Statistic"), statistic);
    PaintBox1 = new TFlickerFreePaintBox(statistic);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumHeight(120);
    // Draws the means left by ComputeBodyStatistic; before a first finished test there are none,
    // hence the test of tested_.
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        if (!tested_) return;
        // One bar per body Sun..Pluto with a mean, labelled with its glyph's first character.
        std::vector<double> means;
        std::vector<std::string> labels;
        for (int b = 0; b < 10; ++b) {
            // A body that occurs in no hypothesis gets no bar and no label. Both vectors skip it
            // together, so bar and label keep the same index.
            if (bodyMean_[b] == EmptyValue) continue;
            means.push_back(bodyMean_[b]);
            labels.push_back(BodyGlyphs[static_cast<std::size_t>(b)].substr(0, 1));
        }
        if (means.empty()) return;
        // Passes the index of the last bar, not the number of bars: three means pass 2. The empty
        // case has returned above, so this cannot become -1.
        PaintGlyphBars(canvas, {0, 0, sender->width(), sender->height()}, means, labels,
                       static_cast<int>(means.size()) - 1, true);
    };
    auto* statLayout = new QVBoxLayout(statistic);
    statLayout->addWidget(label3);
    statLayout->addWidget(ListBox3, 1);
    statLayout->addWidget(label5);
    statLayout->addWidget(PaintBox1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabbedNotebook1);

    // The handlers are ordinary methods, so code can also call them without a click; passing this
    // as context ends a connection with the window.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SortButton, &QToolButton::clicked, this, [this] { SortButtonClick(); });
    // clicked comes from the user's click and not from setChecked, so code that sets the box must
    // call CheckBox1Click itself.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ListBox1DblClick(ListBox1->row(item)); });
    // Clicking a row rebuilds the charts; while Panel3 is hidden BuildInfoCharts returns at once,
    // so the click costs nothing.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { BuildInfoCharts(); });
    // Highlights the run or moment of the current row in the chart. Without a current row the
    // value is -1.
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int row) {
        infoChart_.Selected = row;
        PaintBox2->update();
    });

    // Ticks every 300 ms; the state of the buttons and the caption is polled in Timer1Timer
    // instead of being set by each handler.
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };

    FormCreated();
}

TDD_Find::~TDD_Find() = default;

// A series set on this window goes before the program's own. The result can be null, which callers
// have to test.
TFindDynamic* TDD_Find::SeriesObject() const
{
    return Series ? Series : ProgramSeries();
}

// FormShow loads the list anew on each show event, so changes that were not saved do not outlast
// hiding and showing the window.
void TDD_Find::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

// Puts the window into its starting state: a fresh list from the current hypothesis file, matching
// rows, no figures and no run.
void TDD_Find::FormShow()
{
    TFindDynamic* series = SeriesObject();
    // work_ and list_ are made here together and dropped together in closeEvent, so a test of
    // list_ also vouches for work_.
    work_ = std::make_unique<TSingleEventsList>();
    list_ = std::make_unique<THypothesisList>(series);
    const int leftOut = list_->LoadFromFile(ProgramFolder(HypothesisFolder) + HypothesisFileName, false);
    FillRows();
    ListBox3->clear();
    // Both counts are taken once per showing and passed by TestRun to each block of the test;
    // without a series they are 0.
    priceBars_ = series ? PriceBarCount(*series) : 0;
    markedBars_ = series ? MarkedBarCount(*series) : 0;
    // Must be true before a test can start or the window can close.
    idle_ = true;
    tested_ = done_ = info_ = false;
    timer_->SetEnabled(true);
    // Comes last, so the window is complete by the time the message appears.
    if (leftOut > 0)
        platform::ShowMessage(std::to_string(leftOut) + " hypotheses of " + HypothesisFileName +
                              " were left out: a list holds at most 12000.");
}

// Refuses to close during a run, because TestRun is still on the stack and goes on using the list
// once its event handling returns.
void TDD_Find::closeEvent(QCloseEvent* event)
{
    if (!idle_) {
        platform::MessageBox("You should press \"Break\" before colse!", "");
        event->ignore();
        return;
    }
    // Sent while the list still exists; the sort window hides on this message.
    platform::BroadcastToForms(HypothesisWindowClosedMessage, 0, 0);
    timer_->SetEnabled(false);
    ListBox1->clear();
    ListBox3->clear();
    list_.reset();
    work_.reset();
    TOrvuFontForm::closeEvent(event);
}

// Makes one empty row per hypothesis. The text stays empty because the delegate draws the content
// from the list.
void TDD_Find::FillRows()
{
    ListBox1->clear();
    if (!list_) return;
    for (int i = 0; i < list_->Count(); ++i)
        ListBox1->addItem(QString());
}

// Common end of the edits. ClearFigures is true when the test results no longer fit the list, and
// false after deletions, where the remaining hypotheses keep their own figures.
void TDD_Find::ListChanged(bool ClearFigures)
{
    if (ClearFigures) tested_ = done_ = info_ = false;
    // The view cannot notice a change in the hypothesis list, so its viewport has to be repainted
    // explicitly.
    ListBox1->viewport()->update();
    PaintBox2->update();
    ListBox2->clear();
    platform::BroadcastToForms(HypothesisListChangedMessage, 0, 0);
}

// Prepares the window and starts a run. The idle_ test stops a second click, delivered while the
// first run handles events, from starting a run inside it.
void TDD_Find::BitBtn7Click()
{
    if (!list_ || list_->Count() == 0 || !idle_) return;
    // done_ falls at once, while tested_ keeps its value, so rows that already showed figures go
    // on showing them during the run.
    done_ = false;
    info_ = false;
    Gauge1->setValue(0);
    Gauge1->show();
    BitBtn10->show();
    idle_ = false;
    ListBox3->clear();
    TestRun();
}

// Tests the whole list and returns when it is finished or stopped. It expects BitBtn7Click to have
// cleared idle_ and checked that the list is not empty, since count is a divisor here.
void TDD_Find::TestRun()
{
    TFindDynamic* series = SeriesObject();
    const int count = list_->Count();
    // The list is tested in blocks, each in parts on every thread; "Break" is heard between blocks.
    const int block = BlockItems > 0 ? BlockItems : ParallelPartsAvailable() * 4;
    // With 100 hypotheses and blocks of 32, k is 0, 32, 64 and 96, the gauge shows the same
    // numbers, and the last block covers 96 to 99.
    for (int k = 0; k < count; k += block) {
        // Clicks on "Break" and edits arrive in this call, so it has to stand before the test of
        // idle_ and the list below.
        QApplication::processEvents();
        if (OnBetweenHypotheses) OnBetweenHypotheses(k);
        Gauge1->setValue(static_cast<int>(static_cast<long long>(k) * 100 / count));
        // Stops on "Break", when the list is gone, or when it has become too short for this block.
        // done_ stays false and no finished message goes out; blocks already tested keep their
        // results.
        if (idle_ || !list_ || k >= list_->Count()) {
            Gauge1->hide();
            BitBtn10->hide();
            ListBox3->clear();
            idle_ = true;
            return;
        }
        const int limit = series ? PriceBarCount(*series) : 0;
        // An inclusive index, bounded by the list's present length and not by the count taken at
        // the start.
        const int last = std::min(k + block, list_->Count()) - 1;
        TestHypotheses(*list_, k, last, markedBars_, priceBars_, limit);
        // Special events appear block by block and in list order, as the text of their index,
        // which the delegate of ListBox3 reads back.
        for (int i = k; i <= last; ++i)
            if (list_->Item(i).Flags != 0) ListBox3->addItem(QString::number(i));
    }
    // Set after the last block, so done_ stands for a complete run; a stopped run does not get
    // here.
    done_ = true;
    tested_ = true;
    ListBox1->viewport()->update();
    Gauge1->hide();
    BitBtn10->hide();
    PaintBox2->update();
    ListBox2->clear();
    // Comes before the broadcast, so a window that reacts to it finds the body means ready.
    ComputeBodyStatistic();
    platform::BroadcastToForms(HypothesisTestFinishedMessage, 0, 0);
    // Takes the filter levels from the sliders, since moving them is otherwise what sets these:
    // 120 gives 1.2 and 1 / 1.2, about 0.83.
    upLevel_ = TrackBar1->value() / 100.0;
    downLevel_ = 1 / upLevel_;
    leastOccurrences_ = TrackBar2->value();
    UpdateFilterInfo();
    // Raised last: until then a close is refused and a new run cannot start.
    idle_ = true;
}

// Only raises the flag. TestRun sees it before its next block, so the block in work is still
// finished.
void TDD_Find::BitBtn10Click()
{
    idle_ = true;
}

void TDD_Find::ComputeBodyStatistic()
{
    std::array<double, 40> sum{};
    bodyCount_.fill(0);
    for (int i = 0; i < list_->Count(); ++i) {
        const THypothesisItem& item = list_->Item(i);
        TByteSet natal, transit;
        EventBodies(item.Event, false, natal, transit);
        // A body found both in the natal and the transit set counts once for the hypothesis.
        for (int b = 0; b < 40; ++b)
            if (natal.test(static_cast<std::size_t>(b)) || transit.test(static_cast<std::size_t>(b))) {
                bodyCount_[b] += 1;
                sum[b] += std::fabs(1 - item.Ratio);
            }
    }
    // A body without hypotheses gets EmptyValue, which avoids dividing by 0 and tells the painter
    // to leave it out.
    for (int b = 0; b < 40; ++b)
        bodyMean_[b] = bodyCount_[b] != 0 ? sum[b] / bodyCount_[b] : EmptyValue;
    PaintBox1->update();
}

// A hypothesis passes when its ratio is far enough from 1 in either direction and it occurred
// often enough. With limits 1.2 and 5, ratio 0.8 with total 6 passes and ratio 0.9 fails. A
// nonzero Flags passes whatever the figures are.
bool TDD_Find::Passes(const THypothesisItem& Item) const
{
    return ((Item.Ratio <= downLevel_ || Item.Ratio >= upLevel_) && Item.Total >= leastOccurrences_) ||
           Item.Flags != 0;
}

// Counts what the present limits would let through and shows it; marks stay as they are until
// BitBtn11Click applies the filter.
void TDD_Find::UpdateFilterInfo()
{
    const int count = list_ ? list_->Count() : 0;
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (Passes(list_->Item(i))) ++n;
    // The part from "=" on is cut off first, otherwise each call would append another figure to
    // the caption.
    Label7->setText(Text(TextUpTo(Label7->text(), u'=') + "=" + RatioPercentText(upLevel_)));
    Label8->setText(Text(TextUpTo(Label8->text(), u'=') + "=" + std::to_string(leastOccurrences_)));
    // An empty list shows 0 instead of dividing by it; 3 of 8 is 37.5 and is rounded to a whole
    // per cent.
    Gauge2->setValue(count > 0 ? static_cast<int>(std::nearbyint(n * 100.0 / count)) : 0);
    Label9->setText(QString::number(n) + QLatin1Char('/') + QString::number(count));
}

// The lower limit is the reciprocal of the upper one, so half as often and twice as often count as
// equally strong.
void TDD_Find::TrackBar1Change()
{
    upLevel_ = TrackBar1->value() / 100.0;
    downLevel_ = 1 / upLevel_;
    UpdateFilterInfo();
}

void TDD_Find::TrackBar2Change()
{
    leastOccurrences_ = TrackBar2->value();
    UpdateFilterInfo();
}

// Sets the mark of every hypothesis by the filter, which also clears marks made by hand on those
// that fail.
void TDD_Find::BitBtn11Click()
{
    if (!list_) return;
    for (int i = 0; i < list_->Count(); ++i)
        list_->Item(i).Marked = Passes(list_->Item(i)) ? 1 : 0;
    ListBox1->viewport()->update();
}

// Appends the event active in the editor after the user has adjusted it. A full list is refused
// before the dialog opens, so no input is lost.
void TDD_Find::BitBtn6Click()
{
    if (!list_ || list_->Full()) return;
    const HypothesisEditorHooks& editor = HypothesisEditor();
    // Two steps can fail: the hook may not be set, and a set hook may have no active event.
    if (!editor.ActiveEvent) return;
    const std::optional<TEventDef> event = editor.ActiveEvent();
    if (!event) return;
    THypothesisItem item;
    item.Event = *event;
    std::string name;
    // The dialog edits the local item, so a cancel leaves the list untouched.
    if (!EditEventsModel(item.Event, name, FindDialogNameLength, false)) return;
    list_->Add(item);
    ListBox1->addItem(QString());
    ListChanged(true);
}

// As BitBtn6Click, but puts the new hypothesis before the current row, so it needs one.
void TDD_Find::BitBtn3Click()
{
    const int row = ListBox1->currentRow();
    if (!list_ || row < 0 || list_->Full()) return;
    const HypothesisEditorHooks& editor = HypothesisEditor();
    if (!editor.ActiveEvent) return;
    const std::optional<TEventDef> event = editor.ActiveEvent();
    if (!event) return;
    THypothesisItem item;
    item.Event = *event;
    std::string name = "name";
    if (!EditEventsModel(item.Event, name, FindDialogNameLength, false)) {
        ListBox1->viewport()->update();
        platform::BroadcastToForms(HypothesisListChangedMessage, 0, 0);
        return;
    }
    // The item and its row go to the same index, which keeps row number and hypothesis equal.
    list_->Insert(row, item);
    ListBox1->insertItem(row, QString());
    ListChanged(true);
}

// Edits a copy and writes it back on acceptance. The figures belong to the old event and are
// dropped with ListChanged(true).
void TDD_Find::BitBtn8Click()
{
    const int row = ListBox1->currentRow();
    if (!list_ || row < 0 || row >= list_->Count()) return;
    TEventDef copy = list_->Item(row).Event;
    std::string name;
    if (!EditEventsModel(copy, name, FindDialogNameLength, false)) return;
    list_->Item(row).Event = copy;
    ListChanged(true);
}

// Removes the row together with its item. Repainting and telling other windows is left to the
// caller, so a loop of deletions does that once.
void TDD_Find::DeleteHypothesis(int Index)
{
    if (!list_ || Index < 0 || Index >= list_->Count()) return;
    // takeItem hands the row over to the caller, so it has to be deleted here.
    delete ListBox1->takeItem(Index);
    list_->Delete(Index);
}

// Rebuilds the special events from the list's present indexes; the box stays empty unless figures
// of a finished test stand.
void TDD_Find::RefillSpecialEvents()
{
    ListBox3->clear();
    if (!done_ || !list_) return;
    for (int i = 0; i < list_->Count(); ++i)
        if (list_->Item(i).Flags != 0) ListBox3->addItem(QString::number(i));
}

void TDD_Find::BitBtn4Click()
{
    const int row = ListBox1->currentRow();
    if (!list_ || row < 0 || row >= list_->Count()) return;
    DeleteHypothesis(row);
    ListChanged(false);
}

void TDD_Find::BitBtn9Click()
{
    if (!list_) return;
    list_->Clear();
    ListBox1->clear();
    ListBox3->clear();
    ListChanged(true);
}

// Deletes the hypotheses without a mark; the selection in the list box plays no part.
void TDD_Find::BitBtn13Click()
{
    if (!list_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs from the end, because a deletion moves the later items down. With marks 1, 0, 0, 1 it
    // removes 2 and then 1, and index 1 is still the right one.
    for (int i = list_->Count() - 1; i >= 0; --i)
        if (list_->Item(i).Marked == 0) DeleteHypothesis(i);
    QApplication::restoreOverrideCursor();
    UpdateFilterInfo();
    ListChanged(false);
}

// Lets the criteria iterator generate events and appends them until the list is full; the
// remaining ones are dropped without a message.
void TDD_Find::BitBtn14Click()
{
    if (!list_) return;
    TEvList events;
    if (!RunCriteriaIteratorHook(font(), events, SeriesObject(), false, false, nullptr, TByteSet{})) return;
    for (const auto& generated : events.ItemList()) {
        if (list_->Full()) break;
        THypothesisItem item;
        item.Event = generated->Event;
        list_->Add(item);
        ListBox1->addItem(QString());
        // Stands inside the loop, so the figures are cleared when at least one event was really
        // added.
        ListChanged(true);
    }
}

// Loads the chosen files one after the other into the list and adds up what did not fit, for a
// single message at the end.
void TDD_Find::BitBtn1Click()
{
    if (!list_) return;
    std::vector<std::string> files;
    if (ExecuteReadHypothesisFiles(this, files)) {
        int leftOut = 0;
        for (const std::string& name : files) {
            // The last file loaded stays the current one, which FormShow reads at the next
            // showing.
            HypothesisFileName = name;
            leftOut += list_->LoadFromFile(ProgramFolder(HypothesisFolder) + name, true);
        }
        // The number of hypotheses has changed, so the rows are made anew before the view draws
        // them.
        FillRows();
        ListBox3->clear();
        tested_ = done_ = info_ = false;
        if (leftOut > 0)
            platform::ShowMessage(std::to_string(leftOut) +
                                  " hypotheses were left out: a list holds at most 12000.");
    }
    ListChanged(true);
}

void TDD_Find::BitBtn5Click()
{
    if (!list_) return;
    platform::FileDialogOptions options;
    options.filter = "Orvundel Hypothesis |*.HYP";
    // If the folder cannot be resolved, the dialog simply opens without a starting directory.
    try {
        options.initialDir = ProgramPath(ProgramFolder(HypothesisFolder)).string();
    } catch (const std::exception&) {
    }
    const std::optional<std::string> chosen = platform::SaveFileName(options);
    if (!chosen) return;
    // Takes just the name from the dialog and forces the extension: "test.txt" chosen in any
    // folder becomes test.HYP in the hypothesis folder. It also becomes the file FormShow loads
    // next.
    HypothesisFileName = std::filesystem::path(*chosen).filename().replace_extension(".HYP").string();

    QInputDialog input(this);
    input.setWindowTitle(windowTitle());
    input.setLabelText(QStringLiteral("Name"));
    input.setTextValue(QStringLiteral("Nonname"));
    // Cancelling this dialog does not cancel the saving; the description is then "Nonname".
    const bool typed = platform::RunModal(input) == platform::mrOk;
    std::string description = typed ? platform::FromUnicode(input.textValue()) : std::string("Nonname");
    if (description.size() > DescriptionCapacity) description.resize(DescriptionCapacity);
    const std::string file = ProgramFolder(HypothesisFolder) + HypothesisFileName;
    if (!list_->SaveToFile(file, description))
        platform::ShowMessage("The file " + HypothesisFileName + " cannot be written!");
}

void TDD_Find::BitBtn12Click()
{
    if (!list_) return;
    std::vector<std::string> lines;
    for (int i = 0; i < list_->Count(); ++i)
        lines.push_back(HypothesisText(list_->Item(i)));
    CopyStringsToClipboard(lines);
}

// Turns the selection of the list box into marks. Marks belong to the hypotheses and stay when the
// selection changes.
void TDD_Find::SpeedButton1Click()
{
    if (!list_) return;
    for (int i = 0; i < ListBox1->count() && i < list_->Count(); ++i)
        if (ListBox1->item(i)->isSelected()) list_->Item(i).Marked = 1;
    ListBox1->viewport()->update();
    UpdateFilterInfo();
}

void TDD_Find::SpeedButton2Click()
{
    if (!list_) return;
    for (int i = 0; i < ListBox1->count() && i < list_->Count(); ++i)
        if (ListBox1->item(i)->isSelected()) list_->Item(i).Marked = 0;
    ListBox1->viewport()->update();
    UpdateFilterInfo();
}

// Flips one mark. The message is sent directly because ListChanged would also empty ListBox2,
// although the events are unchanged.
void TDD_Find::ListBox1DblClick(int Row)
{
    if (!list_ || Row < 0 || Row >= list_->Count()) return;
    list_->Item(Row).Marked = list_->Item(Row).Marked ? 0 : 1;
    ListBox1->viewport()->update();
    platform::BroadcastToForms(HypothesisListChangedMessage, 0, 0);
}

// Offers the current hypothesis for the knowledge list. If it is not accepted, the unique_ptr
// discards the new entry on return.
void TDD_Find::SpeedButton3Click()
{
    const int row = ListBox1->currentRow();
    if (!list_ || row < 0 || row >= list_->Count()) return;
    bool accepted = false;
    std::unique_ptr<TKnowledge> item = TKnowledge::Create(list_->Item(row).Event, accepted);
    if (accepted && Knowledge) Knowledge->Add(std::move(item));
}

// Adds all marked hypotheses to the knowledge list with one status and one note, asked for once.
void TDD_Find::SpeedButton4Click()
{
    if (!list_) return;
    int first = -1;
    for (int i = 0; i < list_->Count() && first < 0; ++i)
        if (list_->Item(i).Marked) first = i;
    // With nothing marked the user is not asked for a note.
    if (first < 0) return;
    std::int32_t status = 0;
    std::string note;
    if (!EditKnowledgeInfo(status, note, "...")) return;
    if (!Knowledge) return;
    for (int i = first; i < list_->Count(); ++i)
        if (list_->Item(i).Marked)
            Knowledge->Add(TKnowledge::CreateWithInfo(list_->Item(i).Event, note, status));
}

// Reuses a sort window that exists and makes one by its class name otherwise; if the class cannot
// be made, the click does nothing.
void TDD_Find::SortButtonClick()
{
    platform::Form* sort = platform::FindFormOfClass("TDD_Find2");
    if (!sort) sort = platform::CreateFormOfClass("TDD_Find2");
    if (!sort) return;
    sort->show();
    sort->raise();
}

void TDD_Find::CheckBox1Click()
{
    if (CheckBox1->isChecked()) {
        ListBox1->setMaximumHeight(120);
        // The panel must be shown first, since BuildInfoCharts returns while it is hidden.
        Panel3->show();
        BuildInfoCharts();
    } else {
        ListBox1->setMaximumHeight(QWIDGETSIZE_MAX);
        Panel3->hide();
        info_ = false;
    }
}

// Prepares the chart and the list beside it for the current hypothesis: runs of bars when _CM is
// 0, otherwise single moments. On a missing row, list or series the previous content stays.
void TDD_Find::BuildInfoCharts()
{
    const int row = ListBox1->currentRow();
    TFindDynamic* series = SeriesObject();
    // isHidden asks whether the panel itself was hidden, so the charts are also built while a
    // parent is not on screen.
    if (Panel3->isHidden() || !list_ || row < 0 || row >= list_->Count() || !series) return;
    const TFindDynamic& s = *series;
    ListBox2->clear();
    // A copy, so the chart and labels stay valid when the list changes afterwards.
    infoItem_ = list_->Item(row);
    infoChart_ = InfoChartData{};
    infoChart_.N = s.BarCount();
    infoChart_.TMin = s.TMin;
    infoChart_.TMax = s.TMax;
    // A moment in the price series' local time: the offset of its zone in force at the moment.
    auto dateText = [&](double T) {
        // Brings the offset into the unit of T: an offset of 3 adds 3/24 of OneDayJC, an eighth of
        // a day.
        return DateTimeToShortText(T + s.TimeSet.TimeZone().OffsetAtT(T, s.GetReferenceT()) * OneDayJC / 24);
    };
    const int n = s.BarCount();
    if (infoItem_.Event._CM == 0) {
        infoChart_.Interval = true;
        // Bars count from 1, so 0 can mean that no run is open.
        int runStart = 0;
        // Goes one past the last bar to close a run still open there. With 5 bars and the
        // hypothesis true at 2, 3 and 5, the runs are (2, 4) and (5, 5).
        for (int i = 1; i <= n + 1; ++i) {
            // The range test comes first, so the extra turn does not ask for a bar that does not
            // exist.
            const bool holds = i <= n && HypothesisHoldsAtBar(s, infoItem_.Event, i);
            if (holds && runStart == 0) runStart = i;
            if (!holds && runStart != 0) {
                // The end is the first bar where the hypothesis fails, held to n for a run that
                // reaches the last bar.
                infoChart_.Runs.emplace_back(runStart, std::min(i, n));
                // A run still open at the last bar is drawn but not listed. It can only be the
                // last one, so row numbers still match the indexes in Runs.
                if (i <= n)
                    ListBox2->addItem(Text(dateText(s.TOfIndex(runStart)) + " - " + dateText(s.TOfIndex(i))));
                runStart = 0;
            }
        }
    } else {
        infoChart_.Interval = false;
        ComputeEventSeries(s, infoItem_.Event, *work_, nullptr, true, nullptr);
        for (int k = 0; k < work_->Count(); ++k) {
            const TSimpleEvent& occurrence = work_->Item(k);
            TEventDef d;
            SimpleEventToEvent(occurrence, d);
            std::string text = EventText(d, true, "MAXORB");
            // An occurrence without a moment gets no date and counts as outside, but keeps its
            // place in the vectors.
            if (occurrence.Value != EmptyValue) text += "  " + dateText(occurrence.Value);
            if (text.size() > InfoLineCapacity) text.resize(InfoLineCapacity);
            const bool inside = occurrence.Value != EmptyValue && s.IsTInIntervals(occurrence.Value);
            // Moments, Inside and the rows of ListBox2 grow together, so a row number serves as
            // index into both vectors.
            infoChart_.Moments.push_back(occurrence.Value);
            infoChart_.Inside.push_back(inside ? 1 : 0);
            ListBox2->addItem(platform::SymbolText(
                std::string(1, static_cast<char>(inside ? MarkedGlyph : UnmarkedGlyph)) + text));
        }
    }
    const std::string eventText = HypothesisText(infoItem_);
    const QFontMetrics metrics(Label1->font());
    Label1->setText(platform::SymbolText(eventText, &metrics));
    Label2->setText(platform::SymbolText(eventText, &metrics));
    // The counts in the item come from a test, so the sentence is shown when one has finished and
    // cleared otherwise.
    if (done_) {
        char sentence[200];
        std::snprintf(sentence, sizeof sentence,
                      "There are %d from %d points into marked intervals (average level %d points).",
                      infoItem_.Inside, infoItem_.Total, infoItem_.Expected);
        Label4->setText(QString::fromLatin1(sentence));
    } else {
        Label4->clear();
    }
    // Set once the data is complete, as it allows PaintBox2 to draw infoChart_.
    info_ = true;
    PaintBox2->update();
}

// Brings buttons, check mark, filter box and caption in line with the present state; does nothing
// while the window is hidden or has no list.
void TDD_Find::Timer1Timer()
{
    if (!isVisible() || !list_) return;
    TFindDynamic* series = SeriesObject();
    const bool computed = series && series->TableComputed;
    const bool any = list_->Count() > 0;
    Image1->setVisible(done_ && computed);
    // Testing, saving and editing need a hypothesis and a computed table; Open, Add and Criteria
    // are left out, so an empty list can still be filled.
    for (QPushButton* b : {BitBtn7, BitBtn5, BitBtn3, BitBtn4, BitBtn9, BitBtn8})
        b->setEnabled(any && computed);
    const bool selected = !ListBox1->selectedItems().isEmpty();
    SpeedButton1->setEnabled(selected);
    SpeedButton2->setEnabled(selected);
    GroupBox1->setVisible(any && computed && done_);
    // Cuts the old number off before adding the new one, so the caption goes from "(12)" to "(13)"
    // and does not grow with each tick.
    setWindowTitle(Text(TextUpTo(windowTitle(), u'(') + "(" + std::to_string(list_->Count()) + ")"));
}

} // namespace qv
