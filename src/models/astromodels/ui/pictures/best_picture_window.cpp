/*
 * Runs a window that searches for the planetary pictures that best follow a price target, shows
 * the picked one over the bars and collects chosen ones in a box whose curves are added up.
 * Series, and Profile where there is one, must be set before the window is first shown, because
 * showEvent fills the slot lists, targets and view from them only once. FindClick fills Results,
 * MakeCurrent turns the picked row into CurrentCurve, AddClick copies that into Box, and
 * RebuildBox derives BoxCurve and its correlations. Curves are indexed by bar number from 1, with
 * element 0 as a filler, and Paint draws them over the range ViewFirst to ViewLast. Handlers
 * change these members and then ask PaintBox1 to update.
 */
#include "models/astromodels/ui/pictures/best_picture_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/stockindex/stock_index.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

namespace qv {

using platform::Named;

namespace {

constexpr double E = EmptyValue;
// The value slots before this one hold the prices themselves.
constexpr std::size_t FirstIndicatorSlot = 7;

QString Text(std::string_view s)
{
    return platform::ToUnicode(s);
}

// Copies a 1-based array into a vector with the same numbering, so a bar number can be used
// directly as index. Element 0 stays empty: 3 values give 4 elements, with the values at 1 to 3.
std::vector<double> TempValues(const TTempArray& A)
{
    std::vector<double> v(static_cast<std::size_t>(A.Count() + 1), E);
    for (int i = 1; i <= A.Count(); ++i)
        v[static_cast<std::size_t>(i)] = A[i];
    return v;
}

// Cuts the blanks at both ends, such as the padding of a fixed-width number. A text of blanks
// alone has no first character to cut from and gives an empty string.
std::string Trimmed(std::string s)
{
    const auto a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

TWAdd_Ons_2::TWAdd_Ons_2(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(Text(BestPictureCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Closing the window also destroys it, so it has to be created with new, and a pointer to it
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);
    auto* column = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    column->addWidget(pages, 1);

    auto* main = new QWidget(pages);
    pages->addTab(main, "The Best Trend Forecasting Planetary Pictures");
    auto* mainColumn = new QVBoxLayout(main);
    auto* tools = new QHBoxLayout;
    ToolButton1 = Named(new QToolButton(main), "ToolButton1");
    ToolButton2 = Named(new QToolButton(main), "ToolButton2");
    ToolButton3 = Named(new QToolButton(main), "ToolButton3");
    ToolButton4 = Named(new QToolButton(main), "ToolButton4");
    ToolButton5 = Named(new QToolButton(main), "ToolButton5");
    const char* glyphs[] = {"[ ]", "< >", "> <", ">>", "<<"};
    int g = 0;
    for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton3, ToolButton4, ToolButton5}) {
        b->setText(QString::fromLatin1(glyphs[g++]));
        tools->addWidget(b);
    }
    CheckBoxTarget = Named(new QCheckBox("ViewTarget Oscillator", main), "CheckBoxTarget");
    ComboBoxMode = Named(new QComboBox(main), "ComboBoxMode");
    ComboBoxMode->addItems({"Final Mode", "Back Testing Mode"});
    BitBtnFind = Named(new QPushButton("Find !", main), "BitBtnFind");
    BitBtnBreak = Named(new QPushButton("Break", main), "BitBtnBreak");
    BitBtnBreak->hide();
    Gauge = Named(new QProgressBar(main), "Gauge1");
    Gauge->setRange(0, 100);
    Gauge->hide();
    tools->addWidget(CheckBoxTarget);
    tools->addWidget(ComboBoxMode);
    tools->addStretch(1);
    tools->addWidget(Gauge);
    tools->addWidget(BitBtnFind);
    tools->addWidget(BitBtnBreak);
    mainColumn->addLayout(tools);

    auto* body = new QHBoxLayout;
    PaintBox1 = Named(new TFlickerFreePaintBox(main), "PaintBox1");
    PaintBox1->setMinimumSize(300, 200);
    // Without tracking, Qt sends moves only while a button is down. MouseMove needs the others
    // too, to notice that a drag has ended without a release reaching the box.
    PaintBox1->setMouseTracking(true);
    PaintBox1->installEventFilter(this);
    PaintBox1->OnPaint = [this](QWidget* box, platform::Canvas& Canvas) {
        Paint(Canvas, TRect{0, 0, box->width(), box->height()});
    };
    body->addWidget(PaintBox1, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel("Find the Best Picture", main));
    CheckBoxView = Named(new QCheckBox("View", main), "CheckBoxView");
    CheckBoxView->setChecked(true);
    side->addWidget(CheckBoxView);
    ListBoxResults = Named(new QListWidget(main), "ListBoxResults");
    // Several rows can be selected at once, which is what lets AddClick put a whole group into the
    // box in one go.
    ListBoxResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
    side->addWidget(ListBoxResults, 2);
    auto* boxButtons = new QHBoxLayout;
    BitBtnAdd = Named(new QPushButton("Add", main), "BitBtnAdd");
    BitBtnDel = Named(new QPushButton("Del", main), "BitBtnDel");
    BitBtnClear = Named(new QPushButton("Clear", main), "BitBtnClear");
    BitBtnExport = Named(new QPushButton("Strategy", main), "BitBtnExport");
    for (QPushButton* b : {BitBtnAdd, BitBtnDel, BitBtnClear, BitBtnExport})
        boxButtons->addWidget(b);
    side->addWidget(new QLabel("Pictures Box", main));
    CheckBoxBoxView = Named(new QCheckBox("View", main), "CheckBoxBoxView");
    CheckBoxBoxView->setChecked(true);
    side->addWidget(CheckBoxBoxView);
    ListBoxBox = Named(new QListWidget(main), "ListBoxBox");
    side->addWidget(ListBoxBox, 1);
    side->addLayout(boxButtons);
    body->addLayout(side, 2);
    mainColumn->addLayout(body, 1);

    auto* options = new QWidget(pages);
    pages->addTab(options, "Options");
    // Two columns, so the page stays low: the picture settings, and the criteria of the projection line.
    auto* optionColumns = new QHBoxLayout(options);
    auto* grid = new QGridLayout;
    optionColumns->addLayout(grid, 1);
    int row = 0;
    grid->addWidget(new QLabel("Analyse Terms", options), row++, 0);
    const char* terms[] = {"3 Planet", "4 Planet", "5 Planet", "6 Planet"};
    // The four boxes share one grid row, so row moves on only after the loop. They are named by
    // planet count, CheckBoxTerms3 to CheckBoxTerms6, and all but the last start checked.
    for (int k = 0; k < 4; ++k) {
        TermBoxes[static_cast<std::size_t>(k)] = new QCheckBox(QString::fromLatin1(terms[k]), options);
        TermBoxes[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("CheckBoxTerms%1").arg(k + 3));
        TermBoxes[static_cast<std::size_t>(k)]->setChecked(k < 3);
        grid->addWidget(TermBoxes[static_cast<std::size_t>(k)], row, k);
    }
    ++row;
    grid->addWidget(new QLabel("Target", options), row, 0);
    ComboBoxTarget = Named(new QComboBox(options), "ComboBoxTarget");
    ComboBoxTarget->addItems({"Auto RPO", "Simple Index"});
    ComboBoxSlot = Named(new QComboBox(options), "ComboBoxSlot");
    grid->addWidget(ComboBoxTarget, row, 1);
    grid->addWidget(ComboBoxSlot, row++, 2);
    SpeedButtonFilter = Named(new QToolButton(options), "SpeedButtonFilter");
    SpeedButtonFilter->setText("Use Filter");
    SpeedButtonFilter->setCheckable(true);
    SpeedButtonFilter->setChecked(true);
    grid->addWidget(SpeedButtonFilter, row++, 0);
    grid->addWidget(new QLabel("Rating Intervals", options), row++, 0);
    const char* ratings[] = {"Optimize (Training) Interval", "Validate Interval", "Testing Interval"};
    for (int k = 0; k < 3; ++k) {
        RatingBoxes[static_cast<std::size_t>(k)] = new QCheckBox(QString::fromLatin1(ratings[k]), options);
        RatingBoxes[static_cast<std::size_t>(k)]->setObjectName(
            QStringLiteral("CheckBoxRating%1").arg(k + 1));
        RatingBoxes[static_cast<std::size_t>(k)]->setChecked(true);
        grid->addWidget(RatingBoxes[static_cast<std::size_t>(k)], row++, 0, 1, 4);
    }
    grid->addWidget(new QLabel("Target for Picture Box", options), row++, 0);
    BoxTargetFrame = Named(new TFrame_Stock_Index(options), "Frame_Stock_Index1");
    grid->addWidget(BoxTargetFrame, row, 0, 1, 3);
    BitBtnOk = Named(new QPushButton("Ok", options), "BitBtnOk");
    grid->addWidget(BitBtnOk, row++, 3, Qt::AlignBottom);
    grid->setRowStretch(row, 1);
    Criteria = Named(new TTFrame_Composite_Criteria(options), "TFrame_Composite_Criteria1");
    // The frame's "FAM Model" group has no part in the picture search.
    for (QGroupBox* group : Criteria->findChildren<QGroupBox*>())
        if (group->title() == QStringLiteral("FAM Model")) group->hide();
    // Shows the criteria of a default-constructed settings object, so the frame starts with the
    // same values the search has by default.
    Criteria->SetSettings(PictureSearchSettings{}.Criteria, nullptr);
    optionColumns->addWidget(Criteria, 1);

    auto* status = new QHBoxLayout;
    const int widths[] = {200, 150, 50};
    for (int k = 0; k < 3; ++k) {
        StatusPanels[static_cast<std::size_t>(k)] = new QLabel(this);
        StatusPanels[static_cast<std::size_t>(k)]->setMinimumWidth(widths[k]);
        status->addWidget(StatusPanels[static_cast<std::size_t>(k)], k == 2 ? 1 : 0);
    }
    column->addLayout(status);

    Timer1 = new QTimer(this);
    // Only the interval is set here. The timer starts in showEvent and then refreshes the enabled
    // state of the buttons twice a second.
    Timer1->setInterval(500);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { TimerTick(); });
    QObject::connect(ToolButton1, &QToolButton::clicked, this, [this] { ViewButton(0); });
    QObject::connect(ToolButton2, &QToolButton::clicked, this, [this] { ViewButton(1); });
    QObject::connect(ToolButton3, &QToolButton::clicked, this, [this] { ViewButton(2); });
    QObject::connect(ToolButton4, &QToolButton::clicked, this, [this] { ViewButton(3); });
    QObject::connect(ToolButton5, &QToolButton::clicked, this, [this] { ViewButton(4); });
    QObject::connect(CheckBoxTarget, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    QObject::connect(CheckBoxBoxView, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    QObject::connect(CheckBoxView, &QCheckBox::toggled, this, [this] { MakeCurrent(); });
    QObject::connect(ComboBoxMode, &QComboBox::currentIndexChanged, this, [this] { ClearResults(); });
    QObject::connect(BitBtnFind, &QPushButton::clicked, this, [this] { FindClick(); });
    // Only raises the flag. The click gets here during a search because the progress callback in
    // FindClick lets pending events through, and the search itself is handed the flag's address.
    QObject::connect(BitBtnBreak, &QPushButton::clicked, this, [this] { BreakFlag = true; });
    QObject::connect(ListBoxResults, &QListWidget::itemClicked, this, [this] { MakeCurrent(); });
    QObject::connect(ListBoxResults, &QListWidget::itemDoubleClicked, this, [this] { AddClick(); });
    QObject::connect(BitBtnAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    QObject::connect(BitBtnDel, &QPushButton::clicked, this, [this] { DelClick(); });
    QObject::connect(BitBtnClear, &QPushButton::clicked, this, [this] { ClearClick(); });
    QObject::connect(BitBtnExport, &QPushButton::clicked, this, [this] { ExportClick(); });
    QObject::connect(BitBtnOk, &QPushButton::clicked, this, [this] { RebuildBox(); });
    FormCreated();
}

TWAdd_Ons_2::~TWAdd_Ons_2() = default;

// The number of bars that both the series and its table cover, or 0 without a series. Valid bar
// numbers run from 1 to this value, and curves over the bars therefore have one element more.
int TWAdd_Ons_2::BarCount() const
{
    return Series ? std::min(Series->BarCount(), Series->TableBars()) : 0;
}

// Reads the search settings straight from the controls on each call, so a change on the Options
// page takes effect the next time a context is built.
PictureSearchSettings TWAdd_Ons_2::Settings() const
{
    PictureSearchSettings s;
    for (std::size_t k = 0; k < 4; ++k)
        s.TermCounts[k] = TermBoxes[k]->isChecked();
    Criteria->GetSettings(s.Criteria);
    s.UseFilter = SpeedButtonFilter->isChecked();
    s.RateTraining = RatingBoxes[0]->isChecked();
    s.RateValid = RatingBoxes[1]->isChecked();
    s.RateTest = RatingBoxes[2]->isChecked();
    s.SimpleIndex = ComboBoxTarget->currentIndex() == 1;
    return s;
}

// Builds a new context from the present Targets and settings, so ComputeTargets has to have run
// before. The result is null only without a series. Without a profile the last time of the series
// stands in for the LBC, and the test border is empty.
std::unique_ptr<PictureContext> TWAdd_Ons_2::Context() const
{
    if (!Series) return nullptr;
    const double lbc = Profile ? Profile->GetLBC() : Series->TimeSet.LastTime;
    const double border = Profile ? Profile->GetTestBorder() : E;
    return std::make_unique<PictureContext>(*Series, lbc, border, Targets, Settings());
}

// Fills Targets with one oscillator for each length in PictureOscillatorBars and, in the place
// PictureIndexTarget, the plain values of the chosen price field. With no bars the vectors hold
// just the filler element.
void TWAdd_Ons_2::ComputeTargets()
{
    if (!Series) return;
    TTime_Set& prices = Series->TimeSet;
    for (std::size_t k = 0; k < PictureOscillatorBars.size(); ++k) {
        TTempArray values(prices.Count());
        // Bars for which the calculation writes no value stay marked as empty instead of holding a
        // number that would be taken for a real one.
        values.Fill(E);
        if (prices.Count() > 0)
            CalcIndicator(prices, PictureOscillator(DefaultRpoDescriptor, PictureOscillatorBars[k]), &values);
        Targets[k] = TempValues(values);
    }
    TTempArray index(prices.Count());
    // A combo box without a selection has index -1, which is taken as field 0.
    if (prices.Count() > 0) index.LoadField(prices, std::max(ComboBoxSlot->currentIndex(), 0));
    Targets[PictureIndexTarget] = TempValues(index);
}

// The timer is started on each show, but the setup after the shown_ test runs once. Showing the
// window again therefore keeps the view, the results and the box.
void TWAdd_Ons_2::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    Timer1->start();
    if (shown_) return;
    shown_ = true;
    ViewFirst = 1;
    ViewLast = std::max(BarCount(), 1);
    {
        // Changing the mode normally runs ClearResults through the signal. The blocker holds that
        // back while the starting mode is set, and its scope ends right after, so later changes by
        // the user work as usual.
        const QSignalBlocker block(ComboBoxMode);
        ComboBoxMode->setCurrentIndex(1);
    }
    ComboBoxTarget->setCurrentIndex(0);
    ComboBoxSlot->clear();
    if (Series) {
        for (std::size_t s = 0; s < Series->TimeSet.SlotNames.size(); ++s)
            if (!Series->TimeSet.SlotNames[s].empty())
                ComboBoxSlot->addItem(Text(Series->TimeSet.SlotNames[s]));
        BoxTargetSlots = {};
        for (std::size_t s = 0; s < BoxTargetSlots.names.size(); ++s) {
            BoxTargetSlots.names[s] = Series->TimeSet.SlotNames[s];
            BoxTargetSlots.descriptors[s] = Series->TimeSet.Indicators[s];
        }
    }
    // Index 3 exists only when at least four slots were listed. With fewer, the combo box keeps
    // its own selection.
    if (ComboBoxSlot->count() > 3) ComboBoxSlot->setCurrentIndex(3);
    std::set<int> kinds;
    for (int k = 0; k < StockIndexKindCount; ++k)
        kinds.insert(k);
    BoxTargetFrame->Init(-1, this, &BoxTargetSlots, kinds);
    BoxTargetFrame->SetStockIndex(DefaultRpoDescriptor);
    ComputeTargets();
    RebuildBox();
}

// Empties the result list along with the vector behind it, since row numbers are used as indices
// into Results. The box and the curve picked last are left as they are.
void TWAdd_Ons_2::ClearResults()
{
    Results.clear();
    ListBoxResults->clear();
    PaintBox1->update();
}

void TWAdd_Ons_2::FindClick()
{
    if (!Series) return;
    // The user may have chosen another price slot since the targets were computed, so they are
    // renewed before the context takes them. The Auto RPO targets don't depend on that choice.
    if (ComboBoxTarget->currentIndex() == 1) ComputeTargets();
    const std::unique_ptr<PictureContext> context = Context();
    Results.clear();
    ListBoxResults->clear();
    // Events are still handled during the search, so the list is locked and the Find button
    // hidden. Otherwise a click could start a second search inside the first.
    ListBoxResults->setEnabled(false);
    // An earlier Break leaves the flag raised, and the new search would begin with it already set.
    BreakFlag = false;
    BitBtnFind->hide();
    BitBtnBreak->show();
    Gauge->show();
    WorkMonitor monitor;
    monitor.onProgress = [this](double f) {
        // Progress comes as a fraction and the gauge runs from 0 to 100, so 0.374 shows as 37.
        Gauge->setValue(static_cast<int>(std::lround(f * 100)));
        // The search runs in this very call, so without this the gauge would not be repainted and
        // a click on Break would not arrive until the search was over.
        platform::ProcessPendingEvents();
    };
    const PictureSearchResult found = FindBestPictures(*context, &BreakFlag, &monitor);
    Results = found.Results;
    // Rows are added in the order of Results, because MakeCurrent uses the row number as the
    // index.
    for (const TA_Info& r : Results)
        ListBoxResults->addItem(Text(r.Text));
    StatusPanels[2]->setText(Text(found.CountText()));
    BitBtnBreak->hide();
    Gauge->hide();
    BitBtnFind->show();
    ListBoxResults->setEnabled(true);
}

// Turns the current result row into Current and CurrentCurve, which Paint draws and AddClick
// stores. It leaves both unchanged when View is off, no valid row is picked or there is no series.
void TWAdd_Ons_2::MakeCurrent()
{
    if (!CheckBoxView->isChecked()) return;
    const int row = ListBoxResults->currentRow();
    // In an extended selection the current row may be unselected, for example after a Ctrl+click
    // that takes it out again. Such a row doesn't count as picked.
    if (row < 0 || row >= static_cast<int>(Results.size()) || !ListBoxResults->item(row)->isSelected())
        return;
    const std::unique_ptr<PictureContext> context = Context();
    if (!context) return;
    Current = Results[static_cast<std::size_t>(row)].Picture;
    CurrentCurve = PictureModelCurve(*context, Current, CurrentFit);
    PaintBox1->update();
}

// Adds each selected result by making it current in turn and copying what MakeCurrent computed.
// The last one added stays the current picture. Duplicates are not filtered, so a picture added
// twice counts twice in the box curve.
void TWAdd_Ons_2::AddClick()
{
    std::vector<int> selected;
    for (int i = 0; i < ListBoxResults->count(); ++i)
        if (ListBoxResults->item(i)->isSelected()) selected.push_back(i);
    for (int i : selected) {
        // NoUpdate moves only the current row and keeps the selection. MakeCurrent needs both, as
        // it reads the current row and insists that it is selected.
        ListBoxResults->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        MakeCurrent();
        Box.push_back({Current, CurrentFit, CurrentCurve});
    }
    RebuildBox();
    for (int i : selected)
        ListBoxResults->item(i)->setSelected(true);
}

void TWAdd_Ons_2::DelClick()
{
    const int row = ListBoxBox->currentRow();
    // The rows of the list mirror Box, so the row is also the index. It is -1 when nothing is
    // picked.
    if (row < 0 || row >= static_cast<int>(Box.size())) return;
    Box.erase(Box.begin() + row);
    RebuildBox();
}

void TWAdd_Ons_2::ClearClick()
{
    Box.clear();
    RebuildBox();
}

// Derives everything shown for the box from Box: the summed curve, the list, the target and the
// two correlations. It has to run after each change of Box, and the Ok button calls it to apply a
// new target or new settings.
void TWAdd_Ons_2::RebuildBox()
{
    const int n = BarCount();
    BoxCurve.assign(static_cast<std::size_t>(n + 1), 0.0);
    for (int b = 1; b <= n; ++b) {
        double sum = 0;
        for (const TATerm& t : Box) {
            const double v =
                static_cast<std::size_t>(b) < t.Curve.size() ? t.Curve[static_cast<std::size_t>(b)] : E;
            // One missing value makes the whole bar empty, as a sum of only some pictures could
            // not be compared with its neighbours. Curves of 0.5 and -0.2 give 0.3, but 0.5 and an
            // empty value give empty. A curve that ends before this bar counts as empty here.
            if (IsEmptyValue(v)) {
                sum = E;
                break;
            }
            sum += v;
        }
        BoxCurve[static_cast<std::size_t>(b)] = sum;
    }
    ListBoxBox->clear();
    for (const TATerm& t : Box)
        ListBoxBox->addItem(Text(PictureText(t.Picture)));
    // Both are cleared first, so an empty box or an interval without bars leaves no figures from
    // the previous box.
    BoxValid = BoxTest = E;
    std::string text;
    if (Series && Series->TimeSet.Count() > 0 && !Box.empty()) {
        TIndicatorDescriptor d = DefaultRpoDescriptor;
        BoxTargetFrame->GetStockIndex(d);
        TTempArray target(Series->TimeSet.Count());
        target.Fill(E);
        CalcIndicator(Series->TimeSet, d, &target);
        BoxTarget = TempValues(target);
        std::array<std::vector<double>, PictureTargetCount> targets;
        // The context expects a full set of targets. Each place gets the box target, so reading
        // place 0 below is enough.
        targets.fill(BoxTarget);
        const double lbc = Profile ? Profile->GetLBC() : Series->TimeSet.LastTime;
        const PictureContext c(*Series, lbc, Profile ? Profile->GetTestBorder() : E, targets, Settings());
        // Correlates the box curve with the target over a range of bars, cut to 1 to n. A bar
        // where either side is empty is left out of both lists, which keeps the pairs aligned.
        const auto correlate = [&](int From, int To) {
            std::vector<double> x, y;
            for (int b = std::max(From, 1); b <= std::min(To, n); ++b) {
                const double v = BoxCurve[static_cast<std::size_t>(b)],
                             t = c.TargetAtBar[0][static_cast<std::size_t>(b)];
                if (IsEmptyValue(v) || IsEmptyValue(t)) continue;
                x.push_back(v);
                y.push_back(t);
            }
            return PearsonCorrelation(x, y);
        };
        if (c.ValidTo >= c.ValidFrom) BoxValid = correlate(c.ValidFrom, c.ValidTo);
        if (c.TestTo >= c.TestFrom) BoxTest = correlate(c.TestFrom, c.TestTo);
        if (!IsEmptyValue(BoxValid)) text = "r valid=" + Trimmed(FloatToFixedText(7, 4, BoxValid));
        if (!IsEmptyValue(BoxTest)) text += " r test=" + Trimmed(FloatToFixedText(7, 4, BoxTest));
    }
    // This panel also shows the count text of FindClick, so whichever ran last is what the user
    // sees. With an empty box the text is blank.
    StatusPanels[2]->setText(Text(text));
    PaintBox1->update();
}

void TWAdd_Ons_2::ExportClick()
{
    if (!Series || Box.empty()) return;
    TOrvuDoubleList line;
    for (double v : BoxCurve)
        line.Add(v);
    // The curve is captured by value, so the builder uses the box as it is now even if Box changes
    // before it runs. It also reads Series through this, so the window has to exist when it is
    // called.
    HandCurveToStrategy(PictureBoxStrategyName, [this, line]() -> std::unique_ptr<TStrategyElement> {
        const std::vector<double> scaled = UnitScaledLine(line);
        std::vector<float> bars(scaled.size(), static_cast<float>(E));
        // Starts at 1 because element 0 of BoxCurve is only a filler. Empty bars keep the empty
        // value set in the line above.
        for (std::size_t i = 1; i < scaled.size(); ++i)
            if (!IsEmptyValue(scaled[i])) bars[i] = static_cast<float>(scaled[i]);
        auto element = TCurveElement::CreateFromBars(Series, bars, PictureBoxStrategyName, -1);
        element->SetDrawRange(0, 1, 0);
        return element;
    });
}

void TWAdd_Ons_2::TimerTick()
{
    BitBtnFind->setEnabled(Series && Series->TimeSet.Count() > 10);
    // Add needs View switched on because AddClick gets its curves through MakeCurrent, which does
    // nothing while View is off.
    BitBtnAdd->setEnabled(!ListBoxResults->selectedItems().isEmpty() && CheckBoxView->isChecked());
    BitBtnExport->setEnabled(!Box.empty());
    ComboBoxSlot->setEnabled(ComboBoxTarget->currentIndex() == 1);
}

// Shows all bars (0), widens (1), narrows (2), or moves the view forward (3) or back (4).
void TWAdd_Ons_2::ViewButton(int Which)
{
    const int n = BarCount();
    if (n < 1) return;
    int first = ViewFirst, last = ViewLast;
    // The step is 6 percent of the view, but at least one bar so that a short view still moves.
    // For bars 1 to 201 it is 12, and narrowing gives 13 to 189.
    const int d = std::max(1, static_cast<int>(std::lround(0.06 * (last - first))));
    switch (Which) {
    case 0:
        first = 1;
        last = n;
        break;
    case 1:
        first -= d;
        last += d;
        break;
    case 2:
        first += d;
        last -= d;
        break;
    case 3:
        first += d;
        last += d;
        break;
    case 4:
        first -= d;
        last -= d;
        break;
    default:
        break;
    }
    first = std::max(first, 1);
    last = std::min(last, n);
    // A view spanning fewer than 5 bars is refused and the old one stays. Showing everything is
    // exempt, since the series itself may be that short.
    if (last - first < 5 && Which != 0) return;
    ViewFirst = first;
    ViewLast = last;
    PaintBox1->update();
}

// Draws from back to front: the two backgrounds, the time scale and bars, the target, the current
// picture in red, the box in black, and the drag rectangle last so that nothing covers it.
void TWAdd_Ons_2::Paint(platform::Canvas& Canvas, const TRect& R)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (!Series || Series->TimeSet.Count() == 0) return;
    const int n = BarCount();
    if (n < 1) return;
    // The chart takes the upper 70 percent and the time scale the rest: a box 600 high gives 420
    // and 180.
    const TRect chart{R.Left, R.Top, R.Right, R.Top + (R.Bottom - R.Top) * 70 / 100};
    const TRect axis{R.Left, chart.Bottom, R.Right, R.Bottom};
    const double t1 = Series->TOfIndex(ViewFirst), t2 = Series->TOfIndex(ViewLast);
    const bool backTesting = ComboBoxMode->currentIndex() == 1;
    // The backgrounds meet at the profile's LBC in back testing mode, and otherwise at the last
    // time of the series.
    const double boundary = backTesting && Profile ? Profile->GetLBC() : Series->TimeSet.LastTime;
    int split = chart.Right;
    // Equal times would divide by zero, and then the split stays at the right edge. In a chart
    // 1000 wide showing times 100 to 200, a boundary of 170 falls at 700. One outside the view is
    // clamped, so a single colour fills the chart.
    if (t2 > t1 && IsUsableValue(boundary))
        split = std::clamp(chart.Left + static_cast<int>(std::lround((boundary - t1) / (t2 - t1) *
                                                                     (chart.Right - chart.Left))),
                           chart.Left, chart.Right);
    Canvas.brush.Color = PictureLeftBackground;
    Canvas.FillRect(chart.Left, chart.Top, split, chart.Bottom);
    Canvas.brush.Color = PictureRightBackground;
    Canvas.FillRect(split, chart.Top, chart.Right, chart.Bottom);
    if (t2 > t1) {
        Series->DrawTimeScale(Canvas, axis, t1, t2);
        // The bars scaled to the view's own price range; the history's ranges (the main chart's) stay.
        TTime_Set& prices = Series->TimeSet;
        // Has to be created before the ranges are recalculated and to live until the bars are
        // painted, because the ranges are put back when it goes out of scope.
        const TVisibleRangesKeeper keep(prices);
        prices.CalcRangesInPeriod(true, t1, t2, 10000.0);
        PaintBars(prices, Canvas, chart, TRect{}, static_cast<platform::TColor>(prices.SlotColor[3]),
                  static_cast<platform::TColor>(prices.SlotColor2[3]), t1, t2, 0, 10000.0,
                  ProgramChartLook());
    }
    // Copies the curve with its numbering unchanged, so bar numbers address the list as well. The
    // end is cut to the last element for a curve shorter than the view, and the pen goes back to
    // width 1 for whatever is drawn next.
    const auto drawCurve = [&](const std::vector<double>& Curve, platform::TColor Colour) {
        TOrvuDoubleList list;
        for (double v : Curve)
            list.Add(v);
        Canvas.pen.Color = Colour;
        Canvas.pen.Width = 2;
        DrawRange(list, Canvas, chart, ViewFirst, std::min(ViewLast, list.Count() - 1));
        Canvas.pen.Width = 1;
    };
    if (CheckBoxTarget->isChecked()) {
        const int target = ChooseTarget(ComboBoxTarget->currentIndex() == 1, Current.Period);
        const std::unique_ptr<PictureContext> c = Context();
        if (c) drawCurve(c->TargetAtBar[static_cast<std::size_t>(target)], 8421376);
    }
    if (CheckBoxView->isChecked() && !CurrentCurve.empty()) drawCurve(CurrentCurve, platform::clRed);
    if (CheckBoxBoxView->isChecked() && !Box.empty()) drawCurve(BoxCurve, platform::clBlack);
    // An anchor of -10000 means that no drag is going on. Minimum and maximum put the corners in
    // order when the mouse was dragged to the left or upwards.
    if (AnchorX != -10000 && (CurrentX != AnchorX || CurrentY != AnchorY))
        Canvas.DrawFocusRect(std::min(AnchorX, CurrentX), std::min(AnchorY, CurrentY),
                             std::max(AnchorX, CurrentX), std::max(AnchorY, CurrentY));
}

// Starts a drag with both corners at the same point, so a plain click draws no rectangle and
// changes no view.
void TWAdd_Ons_2::MouseDown(int X, int Y)
{
    AnchorX = CurrentX = X;
    AnchorY = CurrentY = Y;
}

void TWAdd_Ons_2::MouseMove(int X, int Y, bool Held)
{
    if (AnchorX == -10000) return;
    // A move without a held button means the release was missed, so the drag is dropped and the
    // view stays. Only the left and right buttons count as held.
    if (!Held) {
        AnchorX = -10000;
        PaintBox1->update();
        return;
    }
    CurrentX = X;
    CurrentY = Y;
    PaintBox1->update();
}

// Ends the drag and makes the marked stretch the new view if it spans more than 5 bars. The
// direction of the drag makes no difference.
void TWAdd_Ons_2::MouseUp(int X)
{
    if (AnchorX == -10000) return;
    const int n = BarCount();
    const int width = std::max(1, PaintBox1->width());
    const auto bar = [&](int x) {
        // Maps a pixel to a bar in proportion to the present view. With bars 101 to 301 in a box
        // 400 wide, pixel 100 gives 151. A drag may end outside the box, so the result can lie
        // beyond the view and is clamped to the existing bars.
        const double b = ViewFirst + static_cast<double>(x) / width * (ViewLast - ViewFirst);
        return std::clamp(static_cast<int>(std::lround(b)), 1, std::max(n, 1));
    };
    int a = bar(AnchorX), b = bar(X);
    if (a > b) std::swap(a, b);
    if (b - a > 5) {
        ViewFirst = a;
        ViewLast = b;
    }
    AnchorX = -10000;
    PaintBox1->update();
}

// Receives the paint box's mouse events through the filter installed in the constructor. They are
// passed on to the base class afterwards, so the box still gets its normal handling.
bool TWAdd_Ons_2::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox1) {
        if (const auto* mouse = dynamic_cast<QMouseEvent*>(Event)) {
            const QPoint p = mouse->position().toPoint();
            if (Event->type() == QEvent::MouseButtonPress) MouseDown(p.x(), p.y());
            if (Event->type() == QEvent::MouseMove)
                MouseMove(p.x(), p.y(), (mouse->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0);
            if (Event->type() == QEvent::MouseButtonRelease) MouseUp(p.x());
        }
    }
    return TOrvuFontForm::eventFilter(Watched, Event);
}

void TWAdd_Ons_2::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // When the data is released the window closes, which also destroys it, and the message is not
    // passed on to the base class.
    if (message == platform::WM_DATA_RELEASED) {
        close();
        return;
    }
    TOrvuFontForm::OnMessage(message, wParam, lParam);
}

} // namespace qv
