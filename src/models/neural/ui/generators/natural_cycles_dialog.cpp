/*
 * Offers calendar and moon cycles as network inputs, grouped into one panel per category, and
 * appends the chosen ones to an event list. Whether the prices are intraday decides if the hour
 * category can be used at all, and its finer boxes follow the tick of "Hour of Day". The
 * constructor sets the intraday default, then lets the stored settings override the ticks, and
 * finally brings the enabled states in line. ExecuteNaturalCycleInputs runs the dialog, saves its
 * state on OK and Cancel alike, and generates only on OK.
 */
#include "models/neural/ui/generators/natural_cycles_dialog.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace qv {

namespace {

// A panel of one category: its box and what belongs to it.
QGroupBox* Panel(QWidget* Parent, std::initializer_list<QWidget*> Controls)
{
    // The controls are created on the dialog first and move here to the panel, which then owns
    // them as their Qt parent. The public pointers of the dialog stay valid, as only the parent
    // changes.
    auto* panel = new QGroupBox(Parent);
    auto* row = new QHBoxLayout(panel);
    for (QWidget* c : Controls) {
        c->setParent(panel);
        row->addWidget(c);
    }
    // The stretch takes up the spare width, keeping the controls together at the left.
    row->addStretch();
    return panel;
}

} // namespace

// All controls must exist before ReadSettings, which addresses them through the member pointers.
TQV_NN_Inputs_Sesonal::TQV_NN_Inputs_Sesonal(bool Intraday, platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Natural Cycles"));
    auto* top = new QVBoxLayout(this);
    CheckAnnual = platform::MakeCheck(this, "CheckAnnual", "Annual", true);
    // Settings() passes on the index of the chosen entry and not its text, so the order of these
    // entries is part of the contract with the generator. Index 6, counted from 0, is "15 days".
    ComboAnnualAccuracy = platform::MakeCombo(
        this, "ComboAnnualAccuracy",
        {"12 hours", "1 day", "2 days", "3 days", "5 days", "10 days", "15 days", "20 days"}, 6);
    CheckDaysOfMonth = platform::MakeCheck(this, "CheckDaysOfMonth", "Days of Month");
    CheckDaysOfWeek = platform::MakeCheck(this, "CheckDaysOfWeek", "Days of Week");
    CheckHourOfDay = platform::MakeCheck(this, "CheckHourOfDay", "Hour of Day");
    CheckHour = platform::MakeCheck(this, "CheckHour", "Hour", true);
    Check30Min = platform::MakeCheck(this, "Check30Min", "30 min");
    Check20Min = platform::MakeCheck(this, "Check20Min", "20 min");
    Check10Min = platform::MakeCheck(this, "Check10Min", "10 min");
    CheckMoonPhases = platform::MakeCheck(this, "CheckMoonPhases", "Moon Phases");
    ComboMoonAccuracy = platform::MakeCombo(this, "ComboMoonAccuracy", {"12 hours", "1 day", "2 days"}, 0);
    top->addWidget(Panel(this, {CheckAnnual, ComboAnnualAccuracy}));
    top->addWidget(Panel(this, {CheckDaysOfMonth}));
    top->addWidget(Panel(this, {CheckDaysOfWeek}));
    top->addWidget(Panel(this, {CheckHourOfDay, CheckHour, Check30Min, Check20Min, Check10Min}));
    top->addWidget(Panel(this, {CheckMoonPhases, ComboMoonAccuracy}));
    AddModalOkCancelRow(this, top, ButtonOk, ButtonCancel);

    // The tick set here is only a default, since ReadSettings runs next and may replace it. The
    // enabled state is not among the things set again afterwards by this class, so it keeps
    // telling whether the prices are intraday.
    CheckHourOfDay->setChecked(Intraday);
    CheckHourOfDay->setEnabled(Intraday);
    ReadSettings();
    // Connected after the settings are read, so the explicit call at the end of the constructor is
    // what sets the first state.
    connect(CheckHourOfDay, &QCheckBox::toggled, this, [this] { RefreshGranularity(); });
    // The timer is a child of the dialog and ends with it. It repeats the refresh every 300 ms, in
    // addition to the one on each toggle.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { RefreshGranularity(); });
    timer->start(300);
    RefreshGranularity();
}

// Changes only whether the finer boxes can be clicked. Their ticks survive, so turning "Hour of
// Day" off and on again brings back the former choice.
void TQV_NN_Inputs_Sesonal::RefreshGranularity()
{
    const bool on = CheckHourOfDay->isChecked();
    for (QCheckBox* box : {CheckHour, Check30Min, Check20Min, Check10Min})
        box->setEnabled(on);
}

TNaturalCyclesSettings TQV_NN_Inputs_Sesonal::Settings() const
{
    TNaturalCyclesSettings s;
    s.Annual = CheckAnnual->isChecked();
    s.AnnualAccuracy = ComboAnnualAccuracy->currentIndex();
    s.DaysOfMonth = CheckDaysOfMonth->isChecked();
    s.DaysOfWeek = CheckDaysOfWeek->isChecked();
    s.HourOfDay = CheckHourOfDay->isChecked();
    // Passed separately from the tick because a tick stored in an intraday session can be restored
    // while the box is disabled; the generator then sees HourOfDay true with HourOfDayEnabled
    // false.
    s.HourOfDayEnabled = CheckHourOfDay->isEnabled();
    // The finer steps are reported as ticked even while their boxes are disabled, so they have to
    // be read together with HourOfDay.
    s.Hour = CheckHour->isChecked();
    s.Min30 = Check30Min->isChecked();
    s.Min20 = Check20Min->isChecked();
    s.Min10 = Check10Min->isChecked();
    s.MoonPhases = CheckMoonPhases->isChecked();
    s.MoonAccuracy = ComboMoonAccuracy->currentIndex();
    return s;
}

// Names the same eleven controls as WriteSettings; a new setting has to be added to both lists to
// be kept.
void TQV_NN_Inputs_Sesonal::ReadSettings()
{
    try {
        const TSpecIniFile ini(ProgramPath(NaturalCyclesFile));
        ReadControls(ini, NaturalCyclesSection,
                     {CheckAnnual, CheckDaysOfMonth, CheckDaysOfWeek, CheckHourOfDay, CheckMoonPhases,
                      CheckHour, Check30Min, Check20Min, Check10Min, ComboAnnualAccuracy, ComboMoonAccuracy});
    } catch (const platform::FileError&) {
        // Without a settings file the defaults stay.
    }
}

// Called after Cancel too, so the ticks left in a cancelled dialog appear again the next time it
// opens.
void TQV_NN_Inputs_Sesonal::WriteSettings() const
{
    try {
        TSpecIniFile ini(ProgramPath(NaturalCyclesFile));
        WriteControls(ini, NaturalCyclesSection,
                      {CheckAnnual, CheckDaysOfMonth, CheckDaysOfWeek, CheckHourOfDay, CheckMoonPhases,
                       CheckHour, Check30Min, Check20Min, Check10Min, ComboAnnualAccuracy,
                       ComboMoonAccuracy});
        ini.UpdateFile();
    } catch (const platform::FileError&) {
        // The settings are only kept when they can be.
    }
}

// Intraday only affects the hour category. The result is the generator's count on OK and 0 on
// Cancel, in which case List is not touched.
int ExecuteNaturalCycleInputs(TEvList& List, bool Intraday)
{
    auto window = std::make_unique<TQV_NN_Inputs_Sesonal>(Intraday);
    window->setFont(MainWindowQFont());
    PlaceControlAtCursor(window.get(), true, true);
    const bool ok = platform::RunModal(*window) == platform::mrOk;
    // Saving comes before generating, so the choices are kept independently of what the generator
    // does with them.
    window->WriteSettings();
    return ok ? AppendNaturalCycleInputs(window->Settings(), List) : 0;
}

} // namespace qv
