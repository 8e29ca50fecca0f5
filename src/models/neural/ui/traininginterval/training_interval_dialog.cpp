/*
 * Drives one dialog object through two modal runs: the first collects the search settings, the
 * second shows the results as a grid with a diagram. In between,
 * FidingthebestTrainingIntervalfixedLBC1Click runs the search with the values read from the spin
 * boxes. The grid's current cell is the shared state: its row gives the length to adopt, its
 * column gives the Series that the diagram draws. Grid row 0 and column 0 hold no results, so both
 * are read with an offset of one. The regime is set here only after the second run ends in OK with
 * a valid row.
 */
#include "models/neural/ui/traininginterval/training_interval_dialog.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/series/time_set.hpp"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// The diagram: the series as a red line over the tests, a black zero line when it has both signs.
class Diagram : public QWidget
{
public:
    // The owner is also the Qt parent, and the group box that later takes the diagram over belongs
    // to the same dialog, so the raw pointer stays valid while the diagram can paint.
    explicit Diagram(TWWQV_NN_BT_TrainingInt* Owner) : QWidget(Owner), owner_(Owner)
    {
        setMinimumHeight(140);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const std::vector<double>& s = owner_->Series;
        // A single point has no line to draw, and the step below would divide by size - 1 = 0.
        if (s.size() < 2) return;
        const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
        // A flat series would make the scale divide by zero. Written as a negation, the test also
        // stops on a NaN bound.
        if (!(*lo < *hi)) return;
        const double x0 = width() * 0.2, x1 = width() * 0.98, y0 = height() * 0.03, y1 = height() * 0.7;
        // Maps the lowest value to the bottom edge y1 and the highest to y0, as Qt's y grows
        // downwards. At a height of 100, with values from -1 to 3, zero lands at 70 - 1/4 * 67 =
        // 53.25.
        auto y = [&](double v) { return y1 - (v - *lo) / (*hi - *lo) * (y1 - y0); };
        if (*lo < 0 && *hi > 0) {
            p.setPen(Qt::black);
            p.drawLine(QPointF(x0, y(0)), QPointF(x1, y(0)));
        }
        p.setPen(QPen(Qt::red, 2));
        // Points are spaced evenly by index, whatever the lengths tried. The multiplication by a
        // double comes before the division, so the fraction is not cut to an integer.
        for (std::size_t i = 1; i < s.size(); ++i)
            p.drawLine(QPointF(x0 + (x1 - x0) * (i - 1) / (s.size() - 1), y(s[i - 1])),
                       QPointF(x0 + (x1 - x0) * i / (s.size() - 1), y(s[i])));
    }

private:
    TWWQV_NN_BT_TrainingInt* owner_;
};

} // namespace

TWWQV_NN_BT_TrainingInt::TWWQV_NN_BT_TrainingInt(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("The Best Training Interval"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Min  Training Interval"), this), 0, 0);
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 35, 1000000, 500);
    g->addWidget(SpinEdit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("bars"), this), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Test"), this), 1, 0);
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 5, 200, 25);
    g->addWidget(SpinEdit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("intervals"), this), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Train"), this), 2, 0);
    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", 100, 1000000, 10000);
    g->addWidget(SpinEdit3, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("steps"), this), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Verify on"), this), 3, 0);
    SpinEdit4 = platform::MakeSpin(this, "SpinEdit4", 5, 100000, 100);
    g->addWidget(SpinEdit4, 3, 1);
    Label8 = new QLabel(QStringLiteral("bars after LBC"), this);
    g->addWidget(Label8, 3, 2);
    top->addLayout(g);
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The hidden grid also tells Timer1Timer that the dialog is still at the settings stage.
    StringGrid1->hide();
    top->addWidget(StringGrid1, 1);
    Panel2 = new QLabel(this);
    top->addWidget(Panel2);
    auto* box = new QGroupBox(QStringLiteral("Trainin Interval (X-Training Interval, Y-Correlation)"), this);
    auto* b = new QVBoxLayout(box);
    ComboBox1 = new QComboBox(box);
    ComboBox1->addItems({QStringLiteral("Days"), QStringLiteral("Bars")});
    b->addWidget(ComboBox1);
    PaintBox1 = new Diagram(this);
    b->addWidget(PaintBox1);
    top->addWidget(box);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { GridClick(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, PaintBox1, [this] { PaintBox1->update(); });
    auto* timer = new QTimer(this);
    timer->setInterval(300);
    connect(timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer->start();
}

TTrainingIntervalSearch TWWQV_NN_BT_TrainingInt::Search() const
{
    // The values are passed by position, so their order has to match TTrainingIntervalSearch.
    return {SpinEdit1->value(), SpinEdit2->value(), SpinEdit3->value(), SpinEdit4->value()};
}

void TWWQV_NN_BT_TrainingInt::ShowResults(const TTrainingIntervalResults& Results,
                                          const std::vector<std::string>& OutputNames, double DaysPerBar)
{
    // Copies are kept because GridClick and SelectedLength need them for as long as the user moves
    // through the grid.
    results_ = Results;
    daysPerBar_ = DaysPerBar;
    // Leaves the grid hidden and, above all, returns before grid[0] is read.
    if (results_.Values.empty()) return;
    const int best = BestTrainingIntervalRow(results_);
    const auto grid = TrainingIntervalGrid(results_, OutputNames,
                                           [this](int L) { return DurationToText(0, L * daysPerBar_); });
    StringGrid1->setRowCount(static_cast<int>(grid.size()));
    StringGrid1->setColumnCount(static_cast<int>(grid[0].size()));
    // The column count comes from row 0, so cells of a longer row are dropped and a shorter row
    // leaves empty cells.
    for (std::size_t r = 0; r < grid.size(); ++r)
        for (std::size_t c = 0; c < grid[r].size() && c < grid[0].size(); ++c)
            StringGrid1->setItem(static_cast<int>(r), static_cast<int>(c),
                                 new QTableWidgetItem(platform::U(grid[r][c])));
    StringGrid1->show();
    // Row 0 is the heading, so best row 2 becomes grid row 3. Column 1 is the first one with
    // values.
    StringGrid1->setCurrentCell(best + 1, 1);
    // Called directly as well, because currentCellChanged is not sent when the current cell stays
    // the same, and the diagram would then keep the old series.
    GridClick();
}

int TWWQV_NN_BT_TrainingInt::SelectedLength() const
{
    // With no current cell currentRow is -1 and gives -2 here, and the heading gives -1; the range
    // test below turns both into -1.
    const int row = StringGrid1->currentRow() - 1;
    return row >= 0 && row < static_cast<int>(results_.Lengths.size())
               ? results_.Lengths[static_cast<std::size_t>(row)]
               : -1;
}

void TWWQV_NN_BT_TrainingInt::GridClick()
{
    const int length = SelectedLength();
    if (length >= 0) Panel2->setText(QStringLiteral("Training Interval=%1 bars").arg(length));
    const int column = StringGrid1->currentColumn() - 1;
    Series.clear();
    // The first column selects no series, which clears the diagram. Rows too short for the chosen
    // column are skipped.
    if (column >= 0)
        for (const auto& values : results_.Values)
            if (static_cast<std::size_t>(column) < values.size())
                Series.push_back(values[static_cast<std::size_t>(column)]);
    // One value of 1e10 would stretch the scale and flatten the rest. The remaining points close
    // up, so 0.2, 1e10, 0.4 is drawn as two neighbouring points.
    std::erase(Series, 1e10);
    PaintBox1->update();
}

void TWWQV_NN_BT_TrainingInt::Timer1Timer()
{
    // Before the results OK starts the search and is always allowed; once the grid is shown it
    // needs a data row.
    BitBtn1->setEnabled(!StringGrid1->isVisible() || SelectedLength() >= 0);
}

void FidingthebestTrainingIntervalfixedLBC1Click(TTQV_NN_Window& Window)
{
    TNNPanelModel& m = Window.Model;
    // SpinEdit4 does not go below 5, so with fewer bars after the LBC its default would be raised
    // above what the series has.
    if (m.FindDynamic == nullptr || m.Profile == nullptr || m.BarsAfterLBC() < 5) return;
    TWWQV_NN_BT_TrainingInt dialog;
    dialog.setFont(Window.font());
    dialog.move(QCursor::pos());
    // A flag left set from an earlier stop would end the search at its first check.
    m.StopTraining = false;
    const int after = m.BarsAfterLBC();
    dialog.SpinEdit4->setValue(after);
    dialog.Label8->setText(platform::U("bars after LBC (Maximum " + std::to_string(after) + ")"));
    if (platform::RunModal(dialog) != platform::mrOk) return;
    const TTrainingIntervalSearch search = dialog.Search();
    const TNNPanelSettings settings = Window.ReadSettings();
    // Sets the view to the verify bars after the LBC. The clamp cuts a larger entry: with the LBC
    // at 900, 100 verify bars and 950 axis items, the end is item 949. The axis must hold at least
    // one item, as std::clamp needs its lower bound not above the upper one.
    const auto setRange = [&m, search] {
        const int lbc = m.LBCIndex(), top = m.TimeAxis.Count() - 1;
        const double a = m.TimeAxis.GetItem(std::clamp(lbc, 0, top));
        const double b = m.TimeAxis.GetItem(std::clamp(lbc + search.VerifyBars, 0, top));
        // Bars of the series are numbered from 1, and ViewLast is kept from falling below
        // ViewFirst.
        m.ViewFirst = std::max(1, m.FindDynamic->IndexOfT(a));
        m.ViewLast = std::max(m.ViewFirst, m.FindDynamic->IndexOfT(b));
    };
    bool stopped = false;
    const TTrainingIntervalResults results = RunTrainingIntervalSearch(
        m, search, Window.ReadTrainingRun(false, NeuralSettings()), settings, setRange, [&] {
            // Once true the value stays true, even if a flag is cleared before the search returns,
            // so results of a stopped search are dropped below.
            stopped = stopped || m.StopTraining || m.BreakFlag;
            return stopped;
        });
    if (stopped) return;
    std::vector<std::string> names;
    for (const auto& o : m.Outputs)
        names.push_back(o->FullName);
    const TTime_Set& h = m.FindDynamic->TimeSet;
    // Average calendar days per bar, used for the duration texts: 1000 bars spanning 1400 days
    // give 1.4. An empty series falls back to 1.
    const double days =
        h.Count() > 0 ? (h.Bar(h.Count())->Time - h.Bar(1)->Time) * DaysPerJulianCentury / h.Count() : 1;
    dialog.ShowResults(results, names, days);
    dialog.BitBtn1->setText(QStringLiteral("Set Training Int."));
    if (platform::RunModal(dialog) != platform::mrOk) return;
    const int length = dialog.SelectedLength();
    // SelectedLength is -1 when the search gave no results, and the regime then stays as it was.
    if (length > 0) {
        m.Regime.Kind = 1;
        m.Regime.LastBars = length;
    }
    Window.update();
}

} // namespace qv
