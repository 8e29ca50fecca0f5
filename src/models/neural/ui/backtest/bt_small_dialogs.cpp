/*
 * Builds three small modal forms and moves their values to and from the back-testing data. For the
 * general options and the auto break, an Execute function fills the controls, runs the form and
 * copies the values back after OK, so Cancel leaves the caller's data untouched. The form for
 * modifying models has no such function here: showing it and calling Apply on a list of models are
 * separate steps. The three share OkCancel, which turns the two buttons into modal results.
 */
#include "models/neural/ui/backtest/bt_small_dialogs.hpp"

#include "models/neural/backtestrun/scenario_editing.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// Adds the button row at the end of Top, so the constructors call it last. The new buttons go back
// through the two references, into the form's own members.
void OkCancel(platform::Form* Form, QVBoxLayout* Top, QPushButton*& Ok, QPushButton*& Cancel)
{
    auto* row = new QHBoxLayout;
    Ok = new QPushButton(QStringLiteral("OK"), Form);
    Cancel = new QPushButton(QStringLiteral("Cancel"), Form);
    row->addWidget(Ok);
    row->addWidget(Cancel);
    Top->addLayout(row);
    // The lambda copies the Form pointer, because the parameter itself is gone by the time of a
    // click. Form is also the connection's context, so the connection ends with it.
    QObject::connect(Ok, &QPushButton::clicked, Form, [Form] { Form->SetModalResult(platform::mrOk); });
    QObject::connect(Cancel, &QPushButton::clicked, Form,
                     [Form] { Form->SetModalResult(platform::mrCancel); });
}

} // namespace

// The rows "Neural Net" and "Linear Model" hold the weight variances of the two model kinds, as
// the copying in ExecuteBackTestGeneralOptions shows. The starting values matter just when the
// form is shown without that function, which overwrites all six.
TWWQV_NN_BT_General_Opt::TWWQV_NN_BT_General_Opt(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("General Options"));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    NumInp5 = platform::MakeNumber(this, nullptr, 0, 10, 0.03, 5);
    NumInp6 = platform::MakeNumber(this, nullptr, 0, 10, 0.005, 5);
    NumInp1 = platform::MakeNumber(this, nullptr, 0.0001, 1, 0.05, 4);
    NumInp2 = platform::MakeNumber(this, nullptr, 0, 1, 0.8, 2);
    SpinEdit1 = platform::MakeSpin(this, nullptr, 2, 100, 3);
    SpinEdit2 = platform::MakeSpin(this, nullptr, 10, 1000000, 100);
    f->addRow(QStringLiteral("Neural Net"), NumInp5);
    f->addRow(QStringLiteral("Linear Model"), NumInp6);
    f->addRow(QStringLiteral("Learning Rate"), NumInp1);
    f->addRow(QStringLiteral("Momentum"), NumInp2);
    f->addRow(QStringLiteral("Redraw"), SpinEdit1);
    f->addRow(QStringLiteral("%X trads after LBC needs"), SpinEdit2);
    top->addLayout(f);
    OkCancel(this, top, BitBtn1, BitBtn2);
}

TWWQV_NN_BT_AutoBreak::TWWQV_NN_BT_AutoBreak(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Auto Break"));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    // The box does not enable or disable the two fields below it, so a sample size and a
    // percentage can be edited and stored while auto break is off.
    CheckBox1 = new QCheckBox(QStringLiteral("Auto break when"), this);
    top->addWidget(CheckBox1);
    auto* f = new QFormLayout;
    SpinEdit1 = platform::MakeSpin(this, nullptr, 10, 10000, 100);
    NumInp1 = platform::MakeNumber(this, nullptr, 50, 100, 54, 2);
    f->addRow(QStringLiteral("On sample size"), SpinEdit1);
    f->addRow(QStringLiteral("Model's performance less than"), NumInp1);
    top->addLayout(f);
    OkCancel(this, top, BitBtn1, BitBtn2);
}

TWWQV_NN_BT_4::TWWQV_NN_BT_4(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Modify Neural Net Models"));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    // Makes one tab and moves the given controls into it. They are created without a parent
    // because their page does not exist yet; setParent then gives the page ownership of them.
    auto page = [this](const char* Caption, std::initializer_list<QWidget*> Controls) {
        auto* w = new QWidget(PageControl1);
        auto* l = new QVBoxLayout(w);
        for (QWidget* c : Controls) {
            c->setParent(w);
            l->addWidget(c);
        }
        PageControl1->addTab(w, QString::fromLatin1(Caption));
    };
    NumInp1 = platform::MakeNumber(nullptr, nullptr, 1, 100, 9, 3);
    LongEditMask1 = platform::MakeSpin(nullptr, nullptr, 100, 10000000, 1000);
    LongEditMask2 = platform::MakeSpin(nullptr, nullptr, 3, 1000, 10);
    SpinEdit1 = platform::MakeSpin(nullptr, nullptr, 1, 1000000, 10000);
    ComboBox1 = new QComboBox;
    // The position in this list is what Apply stores in LengthUnit: 0 for "Steps", 1 for "Epoh".
    // Reordering the items would change the meaning of stored models.
    ComboBox1->addItems({QStringLiteral("Steps"), QStringLiteral("Epoh")});
    CheckBox1 = new QCheckBox(QStringLiteral("Neural Network Model"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Linear Model"));
    // The order of these calls fixes the tab numbers that Apply switches on, so a page added or
    // moved here needs the same change there.
    page("Stock Market Memory", {NumInp1});
    page("Training (Basic) Interval", {LongEditMask1});
    page("Amount of Hidden Neurons", {LongEditMask2});
    page("Training Steps", {SpinEdit1, ComboBox1});
    page("NN/Linear", {CheckBox1, CheckBox2});
    top->addWidget(PageControl1);
    OkCancel(this, top, BitBtn1, BitBtn2);
}

// Writes the values of the open page into every model of the list and ignores the other pages.
// With the third tab open and 25 entered, each model gets SetModelHidden(25) and keeps its
// smoothing, bars and training length. An empty list is left as it is.
void TWWQV_NN_BT_4::Apply(std::vector<TBT_Model_Info>& Models) const
{
    for (TBT_Model_Info& m : Models)
        switch (PageControl1->currentIndex()) {
        case 0:
            m.SetModelSmoothing(NumInp1->value());
            break;
        case 1:
            m.SetModelBars(LongEditMask1->value());
            break;
        case 2:
            m.SetModelHidden(LongEditMask2->value());
            break;
        case 3:
            // Unit and length are stored together, since the number means nothing without its
            // unit: 500 with "Epoh" chosen gives LengthUnit 1 and TrainLength 500.
            m.LengthUnit = ComboBox1->currentIndex();
            m.TrainLength = SpinEdit1->value();
            break;
        case 4:
            // The two boxes are combined into a single kind, so both states are passed, not just
            // the one last clicked.
            m.ModelKind = ModelKindFromBoxes(CheckBox1->isChecked(), CheckBox2->isChecked());
            break;
        default:
            break;
        }
}

// Returns true after OK, with O updated, and false otherwise, with O unchanged. The six fields are
// loaded and stored in matching pairs, so a new option needs a line on both sides of RunModal.
bool ExecuteBackTestGeneralOptions(TTrainingSettingsSnapshot& O)
{
    TWWQV_NN_BT_General_Opt d;
    // Qt spin boxes pull a value into their range and round it to their decimals, so OK without an
    // edit can store a slightly different number from the one loaded.
    d.NumInp5->setValue(O.NNWeightVariance);
    d.NumInp6->setValue(O.LinearWeightVariance);
    d.NumInp1->setValue(O.NNLearningRate);
    d.NumInp2->setValue(O.NNMomentum);
    d.SpinEdit1->setValue(O.ResultRedraws);
    d.SpinEdit2->setValue(O.TradeSignalBars);
    if (platform::RunModal(d) != platform::mrOk) return false;
    O.NNWeightVariance = d.NumInp5->value();
    O.LinearWeightVariance = d.NumInp6->value();
    O.NNLearningRate = d.NumInp1->value();
    O.NNMomentum = d.NumInp2->value();
    O.ResultRedraws = d.SpinEdit1->value();
    O.TradeSignalBars = d.SpinEdit2->value();
    return true;
}

// Works like the general options, but on three fields of the scenario itself. The limits are
// stored even when the check box is off, so they are still there when it is next switched on.
bool ExecuteBackTestAutoBreak(TBack_Testing_Info& Info)
{
    TWWQV_NN_BT_AutoBreak d;
    d.CheckBox1->setChecked(Info.AutoBreak);
    d.SpinEdit1->setValue(Info.AutoBreakMinSampleSize);
    d.NumInp1->setValue(Info.AutoBreakMinPercentage);
    if (platform::RunModal(d) != platform::mrOk) return false;
    Info.AutoBreak = d.CheckBox1->isChecked();
    Info.AutoBreakMinSampleSize = d.SpinEdit1->value();
    Info.AutoBreakMinPercentage = d.NumInp1->value();
    return true;
}

} // namespace qv
