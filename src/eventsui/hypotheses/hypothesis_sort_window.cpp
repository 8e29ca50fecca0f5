/*
 * Sorts the hypotheses of the test window by ratio and occurrences, and shows the prediction built
 * from them over the price history. The window keeps no list of its own: List and SeriesObject
 * look it up through the test window at each use. The levels live in the shared
 * HypothesisSortSettings, and a control that changes one calls SettingChanged, which renews
 * selection_ and then the grid. BitBtn4Click builds the prediction, DrawPicture renders it into
 * picture_, and TPredictionPictureBox copies that image to the screen and passes mouse events
 * back. FormShow must have created work_ before a prediction can be built.
 */
#include "eventsui/hypotheses/hypothesis_sort_window.hpp"

#include "app/session/analysis_session.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/file_names.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/hypotheses/hypothesis_prediction.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "eventsui/hypotheses/hypothesis_drawing.hpp"
#include "eventsui/hypotheses/hypothesis_sort_drawing.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "eventsui/hypotheses/save_prediction_file.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace qv {

using platform::Named;

TPredictionPictureBox::TPredictionPictureBox(TDD_Find2& window, QWidget* parent)
    : QWidget(parent), window_(window)
{
    // Without tracking, moves would arrive only while a button is held, and the date label would
    // not follow the pointer.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void TPredictionPictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The image is null from FormShow until the first DrawPicture, and the box then stays white.
    if (!window_.Picture().isNull()) painter.drawImage(0, 0, window_.Picture());
}

void TPredictionPictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    window_.PaintBox2MouseDown(p.x(), p.y());
}

void TPredictionPictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    window_.PaintBox2MouseMove(p.x(), p.y());
}

void TPredictionPictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    window_.PaintBox2MouseUp(p.x(), p.y());
}

namespace {

// Value of startX_ while no drag is in progress. A press inside the box has an X of 0 or more, so
// the two cannot be confused.
constexpr int NoDrag = -1000;
// Horizontal pixels from which a press and release count as a drag: 4 is still a click, 5 selects
// a range of bars.
constexpr int DragThreshold = 5;
constexpr int DescriptionCapacity = 255;

// The format must take exactly one double, since it is not a literal here that a compiler could
// check. Text beyond 63 characters is cut.
QString Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

QString MarkGlyph(bool Selected)
{
    return platform::SymbolText(std::string(1, static_cast<char>(Selected ? MarkedGlyph : UnmarkedGlyph)));
}

} // namespace

TDD_Find2::TDD_Find2(platform::Form* owner, TDD_Find* Test) : TOrvuFontForm(owner), test_(Test)
{
    setWindowTitle(QStringLiteral(" Hypothesis Sort"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(820, 600);

    Label1 = Named(new QLabel(QStringLiteral("Distribution of Correlation Function"), this), "Label1");
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumHeight(110);
    // Histogram and levels are read at paint time, so after a change an update() of the box is
    // enough.
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        PaintRatioHistogram(canvas, {0, 0, sender->width(), sender->height()}, histogram_,
                            HypothesisSortSettings.UpLevel, HypothesisSortSettings.DownLevel);
    };

    StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
    StringGrid1->setColumnCount(4);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setColumnWidth(0, 24);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("Sort Parametrs"), this), "GroupBox1");
    Label2 = Named(new QLabel(QStringLiteral("Up Level"), GroupBox1), "Label2");
    TrackBar1 = Named(new QSlider(Qt::Horizontal, GroupBox1), "TrackBar1");
    // Positions are hundredths of a ratio: 100..300 stands for 1.00..3.00.
    TrackBar1->setRange(100, 300);
    Label3 = Named(new QLabel(QStringLiteral("Down Level"), GroupBox1), "Label3");
    TrackBar2 = Named(new QSlider(Qt::Horizontal, GroupBox1), "TrackBar2");
    // Position -1 gives a level of -0.01, just below the lowest position of the histogram's scale,
    // so no lower shade is drawn.
    TrackBar2->setRange(-1, 100);
    Label5 = Named(new QLabel(QStringLiteral("Min Occurence"), GroupBox1), "Label5");
    ScrollBar3 = Named(new QScrollBar(Qt::Horizontal, GroupBox1), "ScrollBar3");
    // A provisional range; ResetLeastOccurrences replaces it with one that fits the list.
    ScrollBar3->setRange(0, 1);
    auto* sortLayout = new QGridLayout(GroupBox1);
    sortLayout->addWidget(Label2, 0, 0);
    sortLayout->addWidget(TrackBar1, 0, 1);
    sortLayout->addWidget(Label3, 1, 0);
    sortLayout->addWidget(TrackBar2, 1, 1);
    sortLayout->addWidget(Label5, 2, 0);
    sortLayout->addWidget(ScrollBar3, 2, 1);

    Label4 = Named(new QLabel(this), "Label4");
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Show only Selected"), this), "CheckBox1");
    BitBtn3 = platform::MakeButton(this, "BitBtn3", "Delete Unselected");
    BitBtn7 = platform::MakeButton(this, "BitBtn7", "Inverse");
    BitBtn8 = platform::MakeButton(this, "BitBtn8", "Select essential events");
    Label6 = Named(new QLabel(QStringLiteral("Prediction algoriphm"), this), "Label6");
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->addItems({QStringLiteral("Multiply"), QStringLiteral("Summ")});
    Label9 = Named(new QLabel(QStringLiteral("Prediction Chart Style"), this), "Label9");
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    ComboBox2->addItems({QStringLiteral("Lines"), QStringLiteral("Color Style")});
    BitBtn6 = platform::MakeButton(this, "BitBtn6", "Prepeare Prediction File");
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->hide(); // its window is not part of this program
    Label8 = Named(new QLabel(this), "Label8");

    Panel3 = Named(new QWidget(this), "Panel3");
    BitBtn4 = platform::MakeButton(Panel3, "BitBtn4", "Recalculate Prediction");
    auto* panel3Layout = new QHBoxLayout(Panel3);
    panel3Layout->setContentsMargins(0, 0, 0, 0);
    panel3Layout->addWidget(BitBtn4);
    Panel4 = Named(new QWidget(this), "Panel4");
    Label7 = Named(new QLabel(QStringLiteral("X/Y="), Panel4), "Label7");
    SpinEdit1 = Named(new QSpinBox(Panel4), "SpinEdit1");
    SpinEdit1->setRange(1, 100);
    BitBtn5 = platform::MakeButton(Panel4, "BitBtn5", "Ok");
    auto* panel4Layout = new QHBoxLayout(Panel4);
    panel4Layout->setContentsMargins(0, 0, 0, 0);
    panel4Layout->addWidget(Label7);
    panel4Layout->addWidget(SpinEdit1);
    panel4Layout->addWidget(BitBtn5);

    ScrollBox1 = Named(new QScrollArea(this), "ScrollBox1");
    // The box must keep the width of the picture so that a wide one can be scrolled instead of
    // being squeezed into the view.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setMinimumHeight(160);
    PaintBox2 = Named(new TPredictionPictureBox(*this, ScrollBox1), "PaintBox2");
    PaintBox2->resize(100, 100);
    ScrollBox1->setWidget(PaintBox2);
    // As a child of the picture box the frame shares its coordinates with the mouse positions and
    // scrolls along with the picture.
    dragFrame_ = new QRubberBand(QRubberBand::Rectangle, PaintBox2);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(PaintBox1);
    left->addWidget(GroupBox1);
    left->addWidget(Label4);
    left->addWidget(CheckBox1);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn7, BitBtn8, Label6, ComboBox1, Label9,
                                                      ComboBox2, BitBtn6, SpeedButton1, Label8})
        left->addWidget(w);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(StringGrid1, 1);
    auto* tools = new QHBoxLayout;
    tools->addWidget(Panel3);
    tools->addWidget(Panel4);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(tools);
    layout->addWidget(ScrollBox1, 1);

    // Connected only after the ranges are set. Setting 100..300 moves the first slider from 0 to
    // 100, and a connected handler would write an up level of 1.00 over the stored setting.
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
    connect(ScrollBar3, &QScrollBar::valueChanged, this, [this] { ScrollBar3Change(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });

    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };

    FormCreated();
}

TDD_Find2::~TDD_Find2() = default;

// Returns the window given at construction, else looks an open one up by class name. The result is
// null when there is none, so callers test it.
TDD_Find* TDD_Find2::TestWindow() const
{
    if (test_) return test_;
    return dynamic_cast<TDD_Find*>(platform::FindFormOfClass("TDD_Find"));
}

THypothesisList* TDD_Find2::List() const
{
    TDD_Find* test = TestWindow();
    return test ? test->List() : nullptr;
}

// The list's own series comes first, then the one set on the test window, then the program's. This
// can still be null, which the drawing and mouse methods check.
TFindDynamic* TDD_Find2::SeriesObject() const
{
    if (THypothesisList* list = List(); list && list->Series()) return list->Series();
    TDD_Find* test = TestWindow();
    if (test && test->Series) return test->Series;
    return ProgramSeries();
}

void TDD_Find2::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

void TDD_Find2::closeEvent(QCloseEvent* event)
{
    FormClose();
    TOrvuFontForm::closeEvent(event);
}

// Runs at each show, not only the first, so reopening drops the old picture, clears "Show only
// Selected" and returns the least occurrences to their default. The up and down levels are kept.
void TDD_Find2::FormShow()
{
    {
        // Unchecking the box would otherwise call CheckBox1Click and fill the grid before the
        // selection has been computed.
        const QSignalBlocker blockStyle(ComboBox2), blockCheck(CheckBox1);
        ComboBox2->setCurrentIndex(1); // "Color Style"
        CheckBox1->setChecked(false);
    }
    picture_ = QImage();
    // While this is 0 the mouse handlers ignore the picture box; DrawPicture sets it to 1.
    pictureDrawn_ = 0;
    SpinEdit1->setValue(HypothesisSortSettings.XY);
    work_ = std::make_unique<TSingleEventsList>();
    RecomputeSelection();
    FillGrid();
    SetSortControls();
    ComboBox1->setCurrentIndex(PredictionMultiply);
    if (THypothesisList* list = List()) ClearPredictionMarker(*list);
    startX_ = NoDrag;
    dragFrame_->hide();
    timer_->SetEnabled(true);
}

// Once work_ is gone, BitBtn4Click returns without building anything until the next FormShow.
void TDD_Find2::FormClose()
{
    timer_->SetEnabled(false);
    work_.reset();
    picture_ = QImage();
    pictureDrawn_ = 0;
}

// The track bars from the levels and the least occurrences reset; the settings keep their values
// (the positions are whole hundredths).
void TDD_Find2::SetSortControls()
{
    {
        // With signals on, the handlers would write the rounded positions back: an up level of
        // 1.234 goes to position 123 and would return as 1.23.
        const QSignalBlocker block1(TrackBar1), block2(TrackBar2);
        TrackBar1->setValue(ValueToPixel(100, 300, 1.0, 3.0, HypothesisSortSettings.UpLevel));
        TrackBar2->setValue(ValueToPixel(0, 100, 0.0, 1.0, HypothesisSortSettings.DownLevel));
    }
    Label2->setText(Format("Up=%4.2f", HypothesisSortSettings.UpLevel));
    Label3->setText(Format("Down=%4.2f", HypothesisSortSettings.DownLevel));
    ResetLeastOccurrences();
}

// Takes the scroll bar's upper end from the largest total in the list; without a list the range is
// 0..1 and the value 1. The setting changes with the bar's signals blocked, so the selection is
// recomputed here by hand.
void TDD_Find2::ResetLeastOccurrences()
{
    THypothesisList* list = List();
    const int largest = list ? LargestHypothesisTotal(*list) : 1;
    HypothesisSortSettings.LeastOccurrences = list ? DefaultLeastOccurrences(*list) : 1;
    {
        const QSignalBlocker block(ScrollBar3);
        ScrollBar3->setRange(0, largest);
        ScrollBar3->setValue(HypothesisSortSettings.LeastOccurrences);
    }
    Label5->setText(QStringLiteral("Min Occurence=") +
                    QString::number(HypothesisSortSettings.LeastOccurrences));
    RecomputeSelection();
}

// selection_ holds indices into the list, not items. Whatever adds or removes hypotheses must call
// this before the grid is filled from it again.
void TDD_Find2::RecomputeSelection()
{
    THypothesisList* list = List();
    if (list)
        selection_ = ComputeSortSelection(*list, HypothesisSortSettings);
    else
        selection_.clear();
    Label4->setText(QString::fromLatin1(
        SortSummaryText(static_cast<int>(selection_.size()), list ? list->Count() : 0).c_str()));
}

// Row counts from 1, as row 0 is the header, and Index is the position in the list. A list must
// exist. The table owns the new cells and deletes the ones they replace.
void TDD_Find2::SetRow(int Row, const QString& Mark, int Index)
{
    const THypothesisItem& item = List()->Item(Index);
    char ratio[48], total[24];
    std::snprintf(ratio, sizeof ratio, " %7.3f", item.Ratio);
    std::snprintf(total, sizeof total, " %d", item.Total);
    const QString texts[] = {Mark, QString::fromLatin1(ratio), QString::fromLatin1(total),
                             platform::SymbolText(TDD_Find::HypothesisText(item))};
    for (int c = 0; c < 4; ++c)
        StringGrid1->setItem(Row, c, new QTableWidgetItem(texts[c]));
}

// Item k goes to row k + 1, which RefreshMarks relies on. The mark comes from testing the item
// against the current settings, and the histogram covers the whole list, selected or not.
void TDD_Find2::FillFullGrid()
{
    THypothesisList* list = List();
    const int count = list ? list->Count() : 0;
    StringGrid1->setRowCount(count + 1);
    for (int k = 0; k < count; ++k)
        SetRow(k + 1, MarkGlyph(HypothesisSortPredicate(list->Item(k), HypothesisSortSettings)), k);
    histogram_ = list ? RatioHistogramOf(*list) : TRatioHistogram{};
    PaintBox1->update();
}

// Rows follow the order of selection_, so row r + 1 is not item r here. The mark column stays
// empty because each row shown is selected.
void TDD_Find2::FillSelectedGrid()
{
    StringGrid1->setRowCount(static_cast<int>(selection_.size()) + 1);
    for (std::size_t r = 0; r < selection_.size(); ++r)
        SetRow(static_cast<int>(r) + 1, QString(), selection_[r]);
}

void TDD_Find2::FillGrid()
{
    StringGrid1->clearContents();
    const QString header[] = {QString(), QStringLiteral(" CORR"), QStringLiteral(" N"),
                              QStringLiteral(" HYPOTHESIS")};
    // The table has no rows at first, and a cell set in a missing row would be lost.
    StringGrid1->setRowCount(std::max(StringGrid1->rowCount(), 1));
    for (int c = 0; c < 4; ++c)
        StringGrid1->setItem(0, c, new QTableWidgetItem(header[c]));
    if (CheckBox1->isChecked())
        FillSelectedGrid();
    else
        FillFullGrid();
}

// Renews only the first column from the stored SortSelected, so the selection must be recomputed
// before. It fits only the full grid, where row k + 1 is item k; the row limit covers a grid that
// has been cut down to its header.
void TDD_Find2::RefreshMarks()
{
    THypothesisList* list = List();
    if (!list) return;
    for (int k = 0; k < list->Count() && k + 1 < StringGrid1->rowCount(); ++k)
        StringGrid1->setItem(k + 1, 0, new QTableWidgetItem(MarkGlyph(list->Item(k).SortSelected != 0)));
}

// The selection comes first because both branches read it. With "Show only Selected" the set of
// rows itself changes and the grid is refilled; otherwise the rows stay and new marks are enough,
// which spares a refill at each slider step.
void TDD_Find2::SettingChanged()
{
    PaintBox1->update();
    RecomputeSelection();
    if (CheckBox1->isChecked())
        FillGrid();
    else
        RefreshMarks();
}

void TDD_Find2::TrackBar1Change()
{
    // Position 125 becomes a level of 1.25.
    HypothesisSortSettings.UpLevel = TrackBar1->value() / 100.0;
    Label2->setText(Format("Up=%4.2f", HypothesisSortSettings.UpLevel));
    SettingChanged();
}

void TDD_Find2::TrackBar2Change()
{
    HypothesisSortSettings.DownLevel = TrackBar2->value() / 100.0;
    Label3->setText(Format("Down=%4.2f", HypothesisSortSettings.DownLevel));
    SettingChanged();
}

void TDD_Find2::ScrollBar3Change()
{
    HypothesisSortSettings.LeastOccurrences = ScrollBar3->value();
    Label5->setText(QStringLiteral("Min Occurence=") +
                    QString::number(HypothesisSortSettings.LeastOccurrences));
    SettingChanged();
}

void TDD_Find2::CheckBox1Click()
{
    FillGrid();
}

// Also used by BitBtn7Click, because changed ratios call for the same renewal as a finished test.
// The groups are enabled again since OnMessage disables them while a test is not done. The least
// occurrences are reset before the grid is filled, so the marks follow the new value.
void TDD_Find2::TestFinished()
{
    Panel3->setEnabled(true);
    GroupBox1->setEnabled(true);
    ResetLeastOccurrences();
    if (THypothesisList* list = List()) ClearPredictionMarker(*list);
    RecomputeSelection();
    FillGrid();
}

void TDD_Find2::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TOrvuFontForm::OnMessage(message, wParam, lParam);
    // A hidden window skips its messages; FormShow rebuilds selection and grid at the next show.
    if (!isVisible()) return;
    switch (message) {
    case HypothesisWindowClosedMessage:
        // Hiding raises no close event, so FormClose does not run and the timer goes on;
        // Timer1Timer returns early while the window is hidden.
        hide();
        break;
    case HypothesisListChangedMessage: {
        TDD_Find* test = TestWindow();
        if (!test || !test->Done()) {
            // Leaves just the header until the test is done, so no unfinished ratios are listed or
            // sorted.
            StringGrid1->setRowCount(1);
            Panel3->setEnabled(false);
            GroupBox1->setEnabled(false);
        } else {
            Panel3->setEnabled(true);
            GroupBox1->setEnabled(true);
            RecomputeSelection();
            FillGrid();
        }
        break;
    }
    case HypothesisTestFinishedMessage:
        TestFinished();
        break;
    case platform::WM_REPAINT_CHARTS:
        // Draws even when no picture existed before, which also switches the mouse handling on.
        DrawPicture();
        break;
    default:
        break;
    }
}

void TDD_Find2::BitBtn3Click()
{
    TDD_Find* test = TestWindow();
    THypothesisList* list = List();
    if (!test || !list) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs from the end because a deletion moves the later items down by one. Going upwards,
    // deleting item 2 would put item 3 in its place and the loop would step over it.
    for (int i = list->Count() - 1; i >= 0; --i)
        if (list->Item(i).SortSelected == 0) test->DeleteHypothesis(i);
    QApplication::restoreOverrideCursor();
    // The deletions have made the indices in selection_ stale, and FillGrid reads them below.
    RecomputeSelection();
    {
        // The signal is blocked and FillGrid called directly, so the grid is filled once whether
        // or not the box was already checked; toggled is not emitted when the state stays the
        // same.
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(true);
    }
    FillGrid();
    test->ListBox1->viewport()->update();
    test->RefillSpecialEvents();
}

// Works on the test window's own items: a ratio of 4 becomes 0.25 and 0.5 becomes 2. Selection,
// histogram and grid are then rebuilt by TestFinished, and the other window's list box is
// repainted as well.
void TDD_Find2::BitBtn7Click()
{
    THypothesisList* list = List();
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) {
        double& r = list->Item(i).Ratio;
        // A ratio of 0 has no inverse: it stays.
        if (r != 0) r = 1 / r;
    }
    TestFinished();
    if (TDD_Find* test = TestWindow()) test->ListBox1->viewport()->update();
}

// Copies the selection over the marks of the whole list, so a hypothesis marked by hand loses its
// mark if it is not selected.
void TDD_Find2::BitBtn8Click()
{
    TDD_Find* test = TestWindow();
    THypothesisList* list = List();
    if (!test || !list) return;
    for (int i = 0; i < list->Count(); ++i)
        list->Item(i).Marked = list->Item(i).SortSelected;
    test->ListBox1->viewport()->update();
    test->RefillSpecialEvents();
}

void TDD_Find2::BitBtn4Click()
{
    THypothesisList* list = List();
    const int algorithm = ComboBox1->currentIndex();
    if (!list || algorithm < 0 || !work_) return;
    // Kept for later redraws: DrawPicture must use the base of the algorithm the prediction was
    // built with, even if the combo box has been changed since.
    algorithm_ = algorithm;
    TProgressPicture* progress = ProgramProgressPicture();
    if (progress) progress->show();
    WorkMonitor monitor;
    // The fraction becomes a rounded percentage, so 0.257 shows as 26. There may be no progress
    // window, hence the test inside the callback too.
    monitor.onProgress = [progress](double fraction) {
        if (progress) progress->SetProgress(static_cast<int>(std::nearbyint(fraction * 100)));
    };
    BuildPrediction(*list, algorithm, *work_, &monitor);
    if (progress) progress->hide();
    DrawPicture();
}

void TDD_Find2::BitBtn5Click()
{
    HypothesisSortSettings.XY = SpinEdit1->value();
    DrawPicture();
}

void TDD_Find2::BitBtn6Click()
{
    THypothesisList* list = List();
    if (!list) return;
    std::string description, name;
    ExecuteSavePredictionFile(this, font(), description, name, DescriptionCapacity);
    // An empty name after the dialog means there is nothing to write, and no message is shown.
    if (name.empty()) return;
    if (!WritePredictionFile(*list, PredictionFolderName(name, PredictionExtension), description))
        platform::ShowMessage("The file " + ChangeFileExt(name, PredictionExtension) + " cannot be written!");
}

// Polls the test window at each tick, so the three buttons that need finished ratios follow its
// state without a message.
void TDD_Find2::Timer1Timer()
{
    TDD_Find* test = TestWindow();
    if (!isVisible() || !test || !test->isVisible()) return;
    const bool done = test->Done();
    for (QPushButton* b : {BitBtn4, BitBtn6, BitBtn7})
        b->setEnabled(done);
}

// The old image is replaced only once the new one has been allocated. On failure it stays, or a 1
// x 1 image takes its place, so the caller has something to draw on. A new image has undefined
// pixels until it is filled.
bool TDD_Find2::ResizePicture(int Width, int Height)
{
    if (Width > 0 && Height > 0) {
        QImage image(Width, Height, QImage::Format_RGB32);
        if (!image.isNull()) {
            picture_ = std::move(image);
            return true;
        }
    }
    if (picture_.isNull()) {
        picture_ = QImage(1, 1, QImage::Format_RGB32);
    }
    return false;
}

void TDD_Find2::DrawPicture()
{
    const int height = std::max(ScrollBox1->viewport()->height(), 1);
    // XY is the ratio of width to height: a view 160 high with XY 5 gives a picture 800 wide. The
    // product is formed in 64 bits and capped at 2 to the power 30, so it cannot overflow an int.
    ResizePicture(static_cast<int>(std::min<long long>(
                      static_cast<long long>(height) * HypothesisSortSettings.XY, 1LL << 30)),
                  height);
    // Sized from the image and not from the request, because ResizePicture may have kept the old
    // one. MomentAt counts on the box being as wide as the picture.
    PaintBox2->resize(picture_.width(), picture_.height());
    picture_.fill(Qt::white);
    if (const TFindDynamic* series = SeriesObject()) {
        platform::Canvas canvas(&picture_);
        // With no style chosen, style 1 is used, the one FormShow sets.
        const int style = ComboBox2->currentIndex() < 0 ? 1 : ComboBox2->currentIndex();
        DrawPredictionPicture(*series, canvas, {0, 0, picture_.width(), picture_.height()}, style,
                              algorithm_);
    }
    pictureDrawn_ = 1;
    PaintBox2->update();
}

// Spreads TMin..TMax evenly over the box: with a width of 800, X = 200 is the moment a quarter of
// the way through. Without a series the result is EmptyValue.
double TDD_Find2::MomentAt(int X) const
{
    const TFindDynamic* series = SeriesObject();
    if (!series) return EmptyValue;
    return static_cast<double>(LinearInterp(series->TMin, series->TMax, 0, PaintBox2->width(), X));
}

// Records only the start; whether this is a click or a drag is decided on release.
void TDD_Find2::PaintBox2MouseDown(int X, int Y)
{
    if (!pictureDrawn_) return;
    startX_ = currentX_ = X;
    startY_ = currentY_ = Y;
}

void TDD_Find2::PaintBox2MouseMove(int X, int Y)
{
    const TFindDynamic* series = SeriesObject();
    if (!pictureDrawn_ || !series) return;
    const double t = MomentAt(X);
    Label8->setText(
        QString::fromLatin1(FormatDateTimeText(1, false, t, series->TimeSet.DefaultOffset).c_str()));
    // The label above follows any move, but the frame is drawn only after a press has set a start.
    if (startX_ != NoDrag) {
        currentX_ = X;
        currentY_ = Y;
        // Normalized because a drag to the left or upwards gives a rectangle of negative size.
        dragFrame_->setGeometry(QRect(QPoint(startX_, startY_), QPoint(X, Y)).normalized());
        dragFrame_->show();
    }
    // Set before the broadcast, which carries no moment itself, so receivers have to find the new
    // one here.
    ChartCursorMoment = t;
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
}

void TDD_Find2::PaintBox2MouseUp(int X, int Y)
{
    (void)Y;
    const TFindDynamic* series = SeriesObject();
    if (!pictureDrawn_ || !series || startX_ == NoDrag) return;
    dragFrame_->hide();
    const int w = PaintBox2->width();
    // Only the horizontal distance counts, so a purely vertical movement is treated as a click.
    if (std::abs(X - startX_) >= DragThreshold) {
        const int n = series->BarCount();
        // Clears the marked moment before the range is entered, so a moment from an earlier click
        // does not stay beside the new range.
        SetLevelMark(LevelMark, -1, 0, EmptyValue);
        // Maps pixels to bar numbers: with 101 bars over 800 pixels, a drag from 200 to 400 marks
        // bars 26 to 51.
        int first = ValueToPixel(1, n, 0, w, startX_);
        int last = ValueToPixel(1, n, 0, w, X);
        if (last < first) std::swap(first, last);
        // A drag can be released outside the box, which may give a bar below 1 or beyond n. Both
        // ends have been put in order before this.
        LevelMark.First = std::max(first, 1);
        LevelMark.Last = std::min(last, n);
    } else {
        SetLevelMark(LevelMark, -1, 0, MomentAt(X));
        LevelMark.Index = series->IndexOfT(GetLevelMark(LevelMark));
    }
    // The drag ends before the broadcast, so a receiver that comes back to this window finds none
    // in progress.
    startX_ = NoDrag;
    platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
}

// The names must match those used for lookup, such as "TDD_Find" in TestWindow. A sort window made
// through this registration gets no test window and so finds it by name at each use.
void RegisterHypothesisWindows()
{
    platform::RegisterFormClass("TDD_Find", [] { return new TDD_Find; });
    platform::RegisterFormClass("TDD_Find2", [] { return new TDD_Find2; });
}

} // namespace qv
