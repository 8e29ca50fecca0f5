/*
 * Edits the program-wide back-testing options in a modal dialog. The constructor builds the
 * controls and ends with ShowSettings, which copies BackTestOptions() into them; ApplySettings
 * copies them back and is called when the dialog ends with OK. The options record is the shared
 * state, and the dialog holds no second copy apart from its controls. A new option therefore needs
 * a control, a line in ShowSettings and a line in ApplySettings, or OK will not store it.
 */
#include "models/neural/ui/btoptions/bt_options_dialog.hpp"

#include "app/ui/registry/main_commands.hpp"
#include "core/base/short_string.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_records.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::A;
using platform::Named;
using platform::U;

namespace {

// The program folder's "Reports" as the labels show it; empty without a program folder.
QString ReportsFolder()
{
    // The error is caught here because this runs inside the dialog's constructor: without the
    // catch a missing folder would keep the whole dialog from opening, while now only the label is
    // empty.
    try {
        return U(ProgramFolder("Reports"));
    } catch (const platform::FileError&) {
        return {};
    }
}

// Folder and Edit are references to the caller's pointers, so this function sets the dialog's
// members. Object names are derived from Name: "GroupReport" gives "GroupReportFolder" and
// "GroupReportName". The extension is a plain label beside the field and does not become part of
// the text that is stored.
QGroupBox* NameGroup(QWidget* parent, const char* Caption, const char* Name, QLabel*& Folder,
                     QLineEdit*& Edit, const char* Extension)
{
    auto* group = Named(new QGroupBox(QString::fromLatin1(Caption), parent), Name);
    auto* row = new QHBoxLayout(group);
    Folder = Named(new QLabel(ReportsFolder(), group), (std::string(Name) + "Folder").c_str());
    Edit = Named(new QLineEdit(group), (std::string(Name) + "Name").c_str());
    row->addWidget(Folder);
    row->addWidget(Edit, 1);
    row->addWidget(new QLabel(QString::fromLatin1(Extension), group));
    return group;
}

} // namespace

TWWQV_NN_BT_Opt::TWWQV_NN_BT_Opt(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Back Testing Options"));
    auto* top = new QVBoxLayout(this);

    top->addWidget(NameGroup(this, "The Back Testing report saves to ...", "GroupReport", LabelReportFolder,
                             EditReportName, ".htm"));
    top->addWidget(NameGroup(this, "The Back Testing BACKUP saves to ...", "GroupBackup", LabelBackupFolder,
                             EditBackupName, ".bt_result"));

    auto* backup = new QHBoxLayout;
    // A spin box clamps what it is given, so a stored number outside its range is shown as the
    // nearest limit, and OK then stores that limit.
    SpinBackupAfterSteps = platform::MakeSpin(this, "SpinBackupAfterSteps", 0, 100000, 0);
    backup->addWidget(new QLabel(QStringLiteral("Save after"), this));
    backup->addWidget(SpinBackupAfterSteps);
    backup->addWidget(new QLabel(QStringLiteral("steps"), this));
    backup->addStretch();
    top->addLayout(backup);

    auto* image = Named(new QGroupBox(QStringLiteral("Image"), this), "GroupImage");
    auto* grid = new QGridLayout(image);
    SpinImageWidth = platform::MakeSpin(image, "SpinImageWidth", 10, 2000, 400);
    SpinImageHeight = platform::MakeSpin(image, "SpinImageHeight", 10, 2000, 300);
    ScrollImageQuality = Named(new QScrollBar(Qt::Horizontal, image), "ScrollImageQuality");
    // The range limits what can be stored as well: a quality of 30 in the options would show as
    // 50, and OK would write 50 back. Setting the range moves the bar from 0 to 50 before the
    // signal is connected, so the label gets no text from that.
    ScrollImageQuality->setRange(50, 100);
    LabelImageQuality = Named(new QLabel(image), "LabelImageQuality");
    connect(ScrollImageQuality, &QScrollBar::valueChanged, this,
            [this](int v) { LabelImageQuality->setText(QString::number(v)); });
    grid->addWidget(new QLabel(QStringLiteral("Width"), image), 0, 0);
    grid->addWidget(SpinImageWidth, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height"), image), 1, 0);
    grid->addWidget(SpinImageHeight, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Quality"), image), 2, 0);
    grid->addWidget(ScrollImageQuality, 2, 1);
    grid->addWidget(LabelImageQuality, 2, 2);
    top->addWidget(image);

    CheckStrictlyStyle = Named(new QCheckBox(QStringLiteral("Strictly Style (recalculate indicators)"), this),
                               "CheckStrictlyStyle");
    CheckFirstOutputAstro =
        Named(new QCheckBox(
                  QStringLiteral("To exctract astro cycles use first NN output (for Astro NN Model)"), this),
              "CheckFirstOutputAstro");
    CheckFastCalculations =
        Named(new QCheckBox(QStringLiteral("Fast Calculations (for Astro NN Model)"), this),
              "CheckFastCalculations");
    top->addWidget(CheckStrictlyStyle);
    top->addWidget(CheckFirstOutputAstro);
    top->addWidget(CheckFastCalculations);

    auto* validate = Named(new QGroupBox(QStringLiteral("Validate Projection Line"), this), "GroupValidate");
    auto* vgrid = new QGridLayout(validate);
    EditValidateMinR = Named(new NumberField(validate, 4, -1.0, 1.0), "EditValidateMinR");
    SpinValidateBars = platform::MakeSpin(validate, "SpinValidateBars", 0, 100000, 0);
    vgrid->addWidget(new QLabel(QStringLiteral("Min R (0.0..1.0)"), validate), 0, 0);
    vgrid->addWidget(EditValidateMinR, 0, 1);
    vgrid->addWidget(new QLabel(QStringLiteral("Validate Interval (bars before LBC)"), validate), 1, 0);
    vgrid->addWidget(SpinValidateBars, 1, 1);
    top->addWidget(validate);

    // The row sets ButtonOk and ButtonCancel, which are null before this call.
    AddModalOkCancelRow(this, top, ButtonOk, ButtonCancel);
    // This must stay the last step, because ShowSettings writes to the controls through pointers
    // that are null until the lines above have run.
    ShowSettings();
}

// BackTestOptions() is read anew for each control, so calling this again discards unsaved changes
// in the dialog.
void TWWQV_NN_BT_Opt::ShowSettings()
{
    EditReportName->setText(U(BackTestOptions().ReportName));
    EditBackupName->setText(U(BackTestOptions().BackupName));
    SpinBackupAfterSteps->setValue(BackTestOptions().BackupAfterSteps);
    SpinImageWidth->setValue(BackTestOptions().ImageWidth);
    SpinImageHeight->setValue(BackTestOptions().ImageHeight);
    ScrollImageQuality->setValue(BackTestOptions().ImageQuality);
    // The label is set directly because valueChanged is not emitted when the value stays the same.
    // With a stored quality of 50 the bar already stands at 50, and the label would otherwise
    // remain empty.
    LabelImageQuality->setText(QString::number(ScrollImageQuality->value()));
    CheckStrictlyStyle->setChecked(BackTestOptions().StrictlyStyle);
    CheckFirstOutputAstro->setChecked(BackTestOptions().FirstOutputAstro);
    CheckFastCalculations->setChecked(BackTestOptions().FastCalculations);
    EditValidateMinR->setValue(BackTestOptions().ValidateMinR);
    SpinValidateBars->setValue(BackTestOptions().ValidateBars);
}

// The method can be const because it changes the program-wide options and not the dialog. It
// checks nothing itself: the numbers are kept in range by the controls.
void TWWQV_NN_BT_Opt::ApplySettings() const
{
    // The names are cut after the conversion by A, so the limit counts the characters of the
    // converted text and not those of the field. An empty field is stored as an empty name.
    BackTestOptions().ReportName = CutToCapacity(A(EditReportName->text()), BTFileNameCapacity);
    BackTestOptions().BackupName = CutToCapacity(A(EditBackupName->text()), BTFileNameCapacity);
    BackTestOptions().BackupAfterSteps = SpinBackupAfterSteps->value();
    BackTestOptions().ImageWidth = SpinImageWidth->value();
    BackTestOptions().ImageHeight = SpinImageHeight->value();
    BackTestOptions().ImageQuality = ScrollImageQuality->value();
    BackTestOptions().StrictlyStyle = CheckStrictlyStyle->isChecked();
    BackTestOptions().FirstOutputAstro = CheckFirstOutputAstro->isChecked();
    BackTestOptions().FastCalculations = CheckFastCalculations->isChecked();
    BackTestOptions().ValidateMinR = EditValidateMinR->value();
    BackTestOptions().ValidateBars = SpinValidateBars->value();
}

void ExecuteBackTestingOptions()
{
    // A new dialog is made for each call, so it starts from the options as they are now.
    // ApplySettings reads the controls and so has to run before the window goes out of scope. Any
    // result other than mrOk leaves the options untouched.
    auto window = std::make_unique<TWWQV_NN_BT_Opt>();
    window->setFont(MainWindowQFont());
    if (platform::RunModal(*window) == platform::mrOk) window->ApplySettings();
}

void InstallBackTestingOptions()
{
    // The command is found by this exact string, so its spelling is part of the link with the main
    // window and cannot be changed on one side alone. The lambda captures nothing and depends on
    // no object's lifetime.
    RegisterMainCommand("BackTestinOptions1Click", [] { ExecuteBackTestingOptions(); });
}

} // namespace qv
