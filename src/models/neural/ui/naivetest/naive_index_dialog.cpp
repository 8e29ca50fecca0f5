/*
 * Asks for the settings of a naive forecast test, runs it on the panel's price history and shows
 * the report in the same dialog. NaiveForecastTestOn loops: OK copies the scenario's outputs into
 * the model, runs the test under a progress window and shows the dialog again with the report,
 * until it is closed. The hook installed at the end connects this to the neural-net window.
 */
#include "models/neural/ui/naivetest/naive_index_dialog.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/random/random.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/backtestrun/nn_backtest_unit.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/series/time_set.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv {

// The two linear models start checked, the other four unchecked.
TWNaive_Index::TWNaive_Index(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Naive Forecast Test"));
    setFont(platform::WidgetFont("Arial", 8));
    setFixedSize(460, 701);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("LBC Shift (sample size)"), this), 0, 0);
    SpinEdit4 = platform::MakeSpin(this, "SpinEdit4", 2, 1000000, 1000);
    grid->addWidget(SpinEdit4, 0, 1);
    Label8 = new QLabel(QStringLiteral("times"), this);
    grid->addWidget(Label8, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Min Order"), this), 1, 0);
    SpinEdit3 = platform::MakeSpin(this, "SpinEdit3", 2, 100000, 2);
    grid->addWidget(SpinEdit3, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Max Order"), this), 2, 0);
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 2, 100000, 10);
    grid->addWidget(SpinEdit1, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Forecast Horizon"), this), 3, 0);
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 1, 100000, 1);
    grid->addWidget(SpinEdit2, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("bars ahead"), this), 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Modeling Index"), this), 4, 0);
    ComboBox1 = new QComboBox(this);
    grid->addWidget(ComboBox1, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Forecasting Index"), this), 5, 0);
    ComboBox2 = new QComboBox(this);
    grid->addWidget(ComboBox2, 5, 1);
    top->addLayout(grid);
    auto* models = new QGroupBox(QStringLiteral("Forecast Models"), this);
    auto* m = new QVBoxLayout(models);
    CheckBox2 = platform::MakeCheck(models, nullptr, "Linear Regression", true);
    CheckBox1 = platform::MakeCheck(models, nullptr, "Linear Autoregression (AR)", true);
    CheckBox3 = platform::MakeCheck(models, nullptr, "Constant Trend", false);
    CheckBox4 = platform::MakeCheck(models, nullptr, NaiveRandomCurveText, false);
    CheckBox5 = platform::MakeCheck(models, nullptr, NaiveMeanChangeText, false);
    CheckBox6 = platform::MakeCheck(models, nullptr, NaiveSquareRegressionText, false);
    for (QCheckBox* c : {CheckBox2, CheckBox1, CheckBox3, CheckBox4, CheckBox5, CheckBox6})
        m->addWidget(c);
    auto* order = new QGridLayout;
    order->addWidget(new QLabel(QStringLiteral("Order="), models), 0, 0);
    SpinEdit5 = platform::MakeSpin(models, "SpinEdit5", 1, 5000, 5);
    order->addWidget(SpinEdit5, 0, 1);
    m->addLayout(order);
    top->addWidget(models);
    auto* report = new QGroupBox(QStringLiteral("Report"), this);
    auto* r = new QVBoxLayout(report);
    Memo1 = new QPlainTextEdit(report);
    Memo1->setReadOnly(true);
    r->addWidget(Memo1);
    // The report takes the height that the settings above leave free.
    top->addWidget(report, 1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    top->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    // CloseFlag tells the loop in NaiveForecastTestOn to stop; OK leaves it false, so the dialog
    // comes back after the test.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        CloseFlag = true;
        SetModalResult(platform::mrCancel);
    });
}

// Stops at the first empty name and after at most 16, so that a combo index is also the slot
// number. Skipping a gap and going on would break this, and Options relies on it.
void TWNaive_Index::FillSlotNames(const std::vector<std::string>& Names)
{
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        c->clear();
        for (std::size_t i = 0; i < Names.size() && i < 16 && !Names[i].empty(); ++i)
            c->addItem(platform::U(Names[i]));
        // Preselects the fourth name, or the last one if there are fewer: 16 names give index 3, 2
        // names give 1, and no names give -1, no selection.
        c->setCurrentIndex(std::min(3, c->count() - 1));
    }
}

// Reads the widgets as they stand without checking them against each other, for instance the
// minimum against the maximum order.
TNaiveTestOptions TWNaive_Index::Options() const
{
    TNaiveTestOptions o;
    o.SampleSize = SpinEdit4->value();
    o.MinOrder = SpinEdit3->value();
    o.MaxOrder = SpinEdit1->value();
    o.Horizon = SpinEdit2->value();
    o.LinearRegression = CheckBox2->isChecked();
    o.Autoregression = CheckBox1->isChecked();
    o.ConstantTrend = CheckBox3->isChecked();
    o.RandomCurve = CheckBox4->isChecked();
    o.MeanChange = CheckBox5->isChecked();
    o.SquareRegression = CheckBox6->isChecked();
    o.Order = SpinEdit5->value();
    // An empty combo box has index -1, which becomes slot 0 here and in the next line.
    o.ModelSlot = std::max(ComboBox1->currentIndex(), 0);
    o.ForecastSlot = std::max(ComboBox2->currentIndex(), 0);
    return o;
}

void NaiveForecastTestOn(TTQV_NN_Window& Window, TBack_Testing_Info& Scenario)
{
    TNNPanelModel& model = Window.Model;
    // Without a history or a profile there is nothing to test, and no dialog appears.
    if (model.FindDynamic == nullptr || model.Profile == nullptr) return;
    const TTime_Set& history = model.FindDynamic->TimeSet;
    // One dialog object serves all the rounds, so the settings and the last report are still there
    // when it is shown again.
    TWNaive_Index dialog;
    dialog.move(QCursor::pos());
    std::vector<std::string> names;
    for (int slot = 0; slot < 16; ++slot)
        names.push_back(history.SlotNames[static_cast<std::size_t>(slot)]);
    dialog.FillSlotNames(names);
    // Taken once before the loop; all the rounds test from this same bar.
    const int lbcBar = model.Profile->GetLBCIndex();
    // With 1000 bars and an LBC index of 600 the label says maximum=399; a negative result is
    // shown as 0. It is only a hint, the spin box keeps its own limits.
    dialog.Label8->setText(
        platform::U("times (maximum=" + std::to_string(std::max(0, history.Count() - lbcBar - 1)) + ")"));
    for (;;) {
        // Cleared before each showing, so the test below sees only what happened in this round.
        // Closing the window without a button also ends the loop, as the result is then not mrOk.
        dialog.CloseFlag = false;
        platform::RunModal(dialog);
        if (dialog.CloseFlag || dialog.ModalResult() != platform::mrOk) return;
        // The definitions are rebuilt in every round from the scenario's outputs, with both names
        // set explicitly from the output.
        std::vector<TOutputDefinition> outputs;
        for (const auto& o : Scenario.Outputs) {
            TOutputDefinition d = o->Definition();
            d.FullName = o->FullName;
            d.ShortName = o->ShortName;
            outputs.push_back(d);
        }
        // The model takes the scenario's outputs, and the window shows them, before the placement
        // input is made from that model.
        model.SetOutputs(outputs, true);
        Window.RefreshOutputs();
        TNaiveTestInput in;
        // The input holds plain pointers to the history and the scenario; both belong to the
        // caller's objects and have to stay alive while the test runs.
        in.History = &history;
        in.Scenario = &Scenario;
        in.Placement = PanelPlacementInput(model, Scenario, [] { return Random(); });
        in.LBCBar = lbcBar;
        in.Uniform = [] { return Random(); };
        // Gives false once the user has cancelled, which tells the test to stop. Events are
        // processed before the flag is read, so that a click on the progress window's Cancel can
        // arrive while the calculation keeps this thread busy.
        in.Progress = [](int Percent) {
            ProgressSetPercent(Percent);
            QApplication::processEvents();
            return !ProgressCancelled();
        };
        ProgressStart("", "Calculate ...", true);
        // The options are read after the dialog was accepted, so each round uses the settings now
        // on screen.
        const std::vector<std::string> report = NaiveForecastTest(dialog.Options(), in);
        ProgressDone();
        // Joins the lines into one text with a line feed after each; setting it replaces the
        // previous round's report.
        QString text;
        for (const std::string& line : report)
            text += platform::U(line) + QLatin1Char('\n');
        dialog.Memo1->setPlainText(text);
        // The hook is optional and therefore tested before the call.
        if (Window.RepaintPlotsHook) Window.RepaintPlotsHook();
    }
}

// The handler dereferences QV_NN_Window1, so that window has to exist by the time the hook is
// called.
void InstallNaiveForecastTest()
{
    TWWQV_NN::NaiveTestHook = [](TWWQV_NN& Window, TBack_Testing_Info& Scenario) {
        NaiveForecastTestOn(*Window.QV_NN_Window1, Scenario);
    };
}

} // namespace qv
