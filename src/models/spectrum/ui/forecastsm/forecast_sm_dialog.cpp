/*
 * Asks for the forecast values on two tab pages and keeps them in a settings file between
 * showings. showEvent loads the file into the controls through FormShow, and hideEvent stores them
 * through FormClose, with shown_ pairing the two. The buttons only set the modal result, so the
 * caller reads the answer from the controls and uses CommitteePage to learn which page counts.
 */
#include "models/spectrum/ui/forecastsm/forecast_sm_dialog.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

namespace qv {

namespace {

constexpr const char* Section = "OPTIONS";

} // namespace

std::string ForecastSmSettingsFile()
{
    // The callers below pass this through ProgramPath before opening it.
    return ProgramFolder("Ini") + "Forecast_SM";
}

TSS_S29NN1_Forecast_SM::TSS_S29NN1_Forecast_SM(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("TSS_S29NN1_Forecast_SM"));
    setWindowTitle(QStringLiteral("Forecast Stock Memory"));
    setAutoFillBackground(true);
    // palette() gives a read-only reference, so a copy is changed and set back.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 174));
    setPalette(p);
    auto* root = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* single = new QWidget(PageControl1);
    auto* sl = new QFormLayout(single);
    NumInp1 = platform::MakeNumber(single, "NumInp1", 0.1, 1000, 3.0, 5);
    sl->addRow(QStringLiteral("Forecast Stock platform::MakeNumber(SM, 0.1, 1000, 5)"), NumInp1);
    PageControl1->addTab(single, QStringLiteral("Single line"));
    auto* committee = new QWidget(PageControl1);
    auto* cl = new QFormLayout(committee);
    NumInp2 = platform::MakeNumber(committee, "NumInp2", 0.1, 1000, 1.0, 5);
    NumInp3 = platform::MakeNumber(committee, "NumInp3", 0.1, 1000, 7.0, 5);
    SpinEdit1 = new QSpinBox(committee);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(2, 100);
    SpinEdit1->setValue(3);
    CheckBox1 = new QCheckBox(QStringLiteral("Clear Strategy before calculation"), committee);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    cl->addRow(QStringLiteral("SM Min"), NumInp2);
    cl->addRow(QStringLiteral("SM Max"), NumInp3);
    cl->addRow(QStringLiteral("Amount"), SpinEdit1);
    cl->addRow(CheckBox1);
    PageControl1->addTab(committee, QStringLiteral("Committee"));
    root->addWidget(PageControl1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    root->addLayout(buttons);
    // Nothing is stored here: hiding the dialog does that, whichever way it is closed.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
}

bool TSS_S29NN1_Forecast_SM::CommitteePage() const
{
    // Index 1 is the second addTab call in the constructor; adding or moving a page before it
    // changes the meaning of this test.
    return PageControl1->currentIndex() == 1;
}

void TSS_S29NN1_Forecast_SM::FormShow()
{
    try {
        const TSpecIniFile ini(ProgramPath(ForecastSmSettingsFile()));
        // Each control's present value is the default for its key, so a missing key changes
        // nothing. If a read throws, the controls set before it keep their loaded values.
        NumInp1->setValue(ini.ReadDouble(Section, "NumInp1", NumInp1->value()));
        NumInp2->setValue(ini.ReadDouble(Section, "NumInp2", NumInp2->value()));
        NumInp3->setValue(ini.ReadDouble(Section, "NumInp3", NumInp3->value()));
        // QSpinBox limits what it is given to its range of 2 to 100, so a stored 500 becomes 100
        // and a stored 1 becomes 2.
        SpinEdit1->setValue(ini.ReadInteger(Section, "SpinEdit1", SpinEdit1->value()));
        CheckBox1->setChecked(ini.ReadBool(Section, "CheckBox1", CheckBox1->isChecked()));
    } catch (const std::exception&) {
        // No program folder or no file: the design values stay.
    }
}

void TSS_S29NN1_Forecast_SM::FormClose()
{
    try {
        // The section and key names must match those in FormShow, or a stored value would not be
        // found again.
        TSpecIniFile ini(ProgramPath(ForecastSmSettingsFile()));
        ini.WriteDouble(Section, "NumInp1", NumInp1->value());
        ini.WriteDouble(Section, "NumInp2", NumInp2->value());
        ini.WriteDouble(Section, "NumInp3", NumInp3->value());
        ini.WriteInteger(Section, "SpinEdit1", SpinEdit1->value());
        ini.WriteBool(Section, "CheckBox1", CheckBox1->isChecked());
        ini.UpdateFile();
    } catch (const std::exception&) {
        // A settings file that cannot be written keeps its old values; the dialog's answer stands.
    }
}

void TSS_S29NN1_Forecast_SM::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // Qt can send more than one show event, for instance when a minimised window is restored.
    // While shown_ is set the file is not read again, which would replace values being edited.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TSS_S29NN1_Forecast_SM::hideEvent(QHideEvent* event)
{
    // A hide without a show before it writes nothing, so the design values cannot replace the
    // stored ones. Resetting shown_ lets the next showing load the file again.
    if (shown_) FormClose();
    shown_ = false;
    platform::Form::hideEvent(event);
}

} // namespace qv
