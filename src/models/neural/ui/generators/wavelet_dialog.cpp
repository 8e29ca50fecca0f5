/*
 * Collects the parameters of wavelet inputs on two pages: an even spread between two cycle
 * lengths, and periods taken from the spectrum committee. The committee is reached through the
 * optional callbacks of WaveletCommittee(), each tested before it is called. The picked periods
 * live in picked_ and change through SetPicked, which also brings the list, the picture and the OK
 * button up to date. After OK the page in front decides which generator gets the settings, and the
 * picked periods go along only from the committee page.
 */
#include "models/neural/ui/generators/wavelet_dialog.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

namespace qv {

using platform::Named;

namespace {

NumberField* Number(QWidget* Parent, const char* Name, double Lo, double Hi, double Value)
{
    auto* field = Named(new NumberField(Parent, 2, Lo, Hi), Name);
    field->setValue(Value);
    return field;
}

// The one list of stored controls, used for reading and for writing, so both sides stay in step. A
// control added here is both kept and restored. The page in front and the picked periods are not
// in it and start anew with each form.
std::vector<QObject*> Stored(const TSS_S50_InteractCycles& w)
{
    return {w.SpinN,      w.EditMin,       w.EditMax,        w.ComboScale,    w.ComboWavelet,
            w.ComboStep,  w.ComboKind,     w.SpinCommitteeN, w.SpinOvertones, w.SpinMinPeriod,
            w.ComboUnits, w.ComboWaveForm, w.ComboBorders,   w.SpinMemory};
}

} // namespace

// CommitteeHoldsSpectrum decides whether the committee page can be seen at all. The controls of
// both pages are made in either case, because Settings and Stored read all of them whichever page
// is in front.
TSS_S50_InteractCycles::TSS_S50_InteractCycles(bool CommitteeHoldsSpectrum, platform::Form* owner)
    : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Regular Wavelet"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* top = new QVBoxLayout(this);
    Pages = Named(new QTabWidget(this), "Pages");

    auto* even = new QWidget(Pages);
    auto* evenForm = new QFormLayout(even);
    SpinN = platform::MakeSpin(even, "SpinN", 5, 100000, 300);
    EditMin = Number(even, "EditMin", 1, 100000, 10);
    EditMax = Number(even, "EditMax", 1, 100000, 1500);
    ComboScale = platform::MakeCombo(even, "ComboScale", {"Even Frequency", "Even Period", "Logarithm"}, 2);
    evenForm->addRow(QStringLiteral("N="), SpinN);
    evenForm->addRow(QStringLiteral("Min Cycle (Days/Bars)"), EditMin);
    evenForm->addRow(QStringLiteral("Max Cycle (Days/Bars)"), EditMax);
    evenForm->addRow(QStringLiteral("Scale"), ComboScale);
    Pages->addTab(even, QStringLiteral("Even Distributed Wavelets"));

    auto* committee = new QWidget(Pages);
    auto* committeeForm = new QFormLayout(committee);
    SpinCommitteeN = platform::MakeSpin(committee, "SpinCommitteeN", 1, 100000, 100);
    SpinOvertones = platform::MakeSpin(committee, "SpinOvertones", 1, 20, 3);
    SpinMinPeriod = platform::MakeSpin(committee, "SpinMinPeriod", 5, 1000, 10);
    ListPicked = Named(new QListWidget(committee), "ListPicked");
    ButtonClear = Named(new QPushButton(QStringLiteral("Clear"), committee), "ButtonClear");
    ButtonTry = Named(new QPushButton(QStringLiteral("Try"), committee), "ButtonTry");
    PaintCommittee = Named(new TFlickerFreePaintBox(committee), "PaintCommittee");
    PaintCommittee->setMinimumSize(240, 90);
    // The picture is drawn by the committee, with the picked periods as marks; without a paint
    // callback the box stays as it is. The marks are rebuilt from picked_ at each painting, so an
    // update of the box is enough to show new picks.
    PaintCommittee->OnPaint = [this](QWidget* Box, platform::Canvas& Canvas) {
        if (!WaveletCommittee().Paint) return;
        TOrvuDoubleList marks;
        for (double p : picked_)
            marks.Add(p);
        WaveletCommittee().Paint(Canvas, TRect{0, 0, Box->width(), Box->height()}, marks);
    };
    committeeForm->addRow(QStringLiteral("N="), SpinCommitteeN);
    committeeForm->addRow(QStringLiteral("Amount of Overtones"), SpinOvertones);
    committeeForm->addRow(QStringLiteral("Min Period="), SpinMinPeriod);
    committeeForm->addRow(PaintCommittee);
    committeeForm->addRow(ListPicked);
    auto* committeeButtons = new QHBoxLayout;
    committeeButtons->addWidget(ButtonTry);
    committeeButtons->addWidget(ButtonClear);
    committeeForm->addRow(committeeButtons);
    Pages->addTab(committee, QStringLiteral("Wavelets from Spectrum Committee"));
    top->addWidget(Pages);

    ComboWavelet = platform::MakeCombo(this, "ComboWavelet", {"Classical Wavelet", "Advanced Wave Form "}, 1);
    ComboUnits = platform::MakeCombo(this, "ComboUnits", {"Days", "Bars"}, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(ComboWavelet);
    row->addWidget(new QLabel(QStringLiteral("Units"), this));
    row->addWidget(ComboUnits);
    top->addLayout(row);

    GroupClassical = Named(new QGroupBox(this), "GroupClassical");
    auto* classical = new QFormLayout(GroupClassical);
    // The position in this list is the index into WaveletSteps, so the texts must keep the order
    // of that table. The default, index 8, is the last one, "120".
    ComboStep = platform::MakeCombo(GroupClassical, "ComboStep",
                                    {"5", "10", "15", "20", "30", "45", "60", "90", "120"}, 8);
    ComboKind = platform::MakeCombo(GroupClassical, "ComboKind", {"Bell", "Mexican Hat"}, 0);
    classical->addRow(QStringLiteral("Step"), ComboStep);
    classical->addRow(QStringLiteral("Kind"), ComboKind);
    top->addWidget(GroupClassical);

    GroupAdvanced = Named(new QGroupBox(this), "GroupAdvanced");
    auto* advanced = new QFormLayout(GroupAdvanced);
    ComboWaveForm =
        platform::MakeCombo(GroupAdvanced, "ComboWaveForm", {"Sine", "Step", "Triangle", "Saw"}, 0);
    ComboBorders = platform::MakeCombo(GroupAdvanced, "ComboBorders", {"None", "Back", "Back/Front"}, 0);
    SpinMemory = platform::MakeSpin(GroupAdvanced, "SpinMemory", 1, 10000, 12);
    advanced->addRow(QStringLiteral("Wave Form"), ComboWaveForm);
    advanced->addRow(QStringLiteral("Wave Form Borders"), ComboBorders);
    advanced->addRow(QStringLiteral("Memory"), SpinMemory);
    top->addWidget(GroupAdvanced);
    AddModalOkCancelRow(this, top, ButtonOk, ButtonCancel);

    // The page is hidden rather than removed, so its index stays 1 and CommitteePage can rely on
    // it. With a spectrum at hand the form opens on this page.
    Pages->setTabVisible(1, CommitteeHoldsSpectrum);
    if (CommitteeHoldsSpectrum) Pages->setCurrentIndex(1);
    // Loading comes before the connections below, so a stored value that changes a combo box does
    // not call Refresh on a half-prepared form; the last line of the constructor does it once for
    // all.
    ReadSettings();
    connect(ButtonClear, &QPushButton::clicked, this, [this] { SetPicked({}); });
    connect(ButtonTry, &QPushButton::clicked, this, [this] { TryCommittee(); });
    for (QComboBox* c : {ComboWavelet, ComboBorders})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(Pages, &QTabWidget::currentChanged, this, [this] { Refresh(); });
    // Refresh only derives the state of controls from other controls and picked_, so repeating it
    // every half second does no harm when nothing has changed.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { Refresh(); });
    timer->start(500);
    Refresh();
}

// Shows one of the two groups, never both: index 0 of the wavelet choice is the classical one.
// Hidden controls keep their values and are still read by Settings.
void TSS_S50_InteractCycles::Refresh()
{
    const bool classical = ComboWavelet->currentIndex() == 0;
    GroupClassical->setVisible(classical);
    GroupAdvanced->setVisible(!classical);
    // The memory can be edited only when some border is chosen; index 0 is "None".
    SpinMemory->setEnabled(ComboBorders->currentIndex() != 0);
    // On the committee page OK needs at least one picked period. With none picked it is disabled
    // there, and becomes enabled again when the user turns to the even page.
    ButtonOk->setEnabled(!CommitteePage() || !picked_.empty());
}

// Tests the tab's own visible flag, not whether the window is on screen, so the answer still holds
// after the form has closed, when ExecuteRegularWavelet asks for it.
bool TSS_S50_InteractCycles::CommitteePage() const
{
    return Pages->currentIndex() == 1 && Pages->isTabVisible(1);
}

// Replaces the earlier picks instead of adding to them. Without a spectrum callback the periods
// stay empty, so the list is cleared and OK is disabled.
void TSS_S50_InteractCycles::TryCommittee()
{
    TOrvuDoubleList periods;
    if (WaveletCommittee().Spectrum)
        WaveletCommittee().Spectrum().SamplePeriods(SpinCommitteeN->value(), periods);
    SetPicked(periods.Items());
}

void TSS_S50_InteractCycles::SetPicked(const std::vector<double>& Periods)
{
    picked_ = Periods;
    ListPicked->clear();
    // Only the text is rounded: a period of 12.3456 is listed as 12.35, while picked_ keeps the
    // full value for the marks and for the generator.
    for (double p : picked_)
        ListPicked->addItem(QString::number(p, 'f', 2));
    PaintCommittee->update();
    Refresh();
}

// Reads both pages and both groups, whatever is visible. Most choices are passed on as plain
// indexes, so the order of the combo texts is part of their meaning and must not change alone;
// Units, for instance, is 0 for days and 1 for bars.
TWaveletSettings TSS_S50_InteractCycles::Settings() const
{
    TWaveletSettings s;
    s.N = SpinN->value();
    s.Min = EditMin->value();
    s.Max = EditMax->value();
    s.Scale = static_cast<TWaveletScale>(ComboScale->currentIndex());
    s.Classical = ComboWavelet->currentIndex() == 0;
    // The step goes out as the value from the table, not as the index. Having nothing chosen, -1,
    // is clamped to the first entry.
    s.Step = WaveletSteps[std::clamp(ComboStep->currentIndex(), 0, 8)];
    s.WaveletKind = ComboKind->currentIndex();
    s.Units = ComboUnits->currentIndex();
    s.WaveForm = ComboWaveForm->currentIndex();
    s.Borders = ComboBorders->currentIndex();
    s.Memory = SpinMemory->value();
    s.CommitteeN = SpinCommitteeN->value();
    s.Overtones = SpinOvertones->value();
    s.MinPeriod = SpinMinPeriod->value();
    return s;
}

void TSS_S50_InteractCycles::ReadSettings()
{
    try {
        const std::filesystem::path file = ProgramPath(WaveletsFile);
        // A missing file is an ordinary case and leaves the defaults set in the constructor.
        if (!std::filesystem::exists(file)) return;
        const TSpecIniFile ini(file);
        ReadControls(ini, WaveletsSection, Stored(*this));
    } catch (const platform::FileError&) {
        // Without a settings file the defaults stay.
    }
}

void TSS_S50_InteractCycles::WriteSettings() const
{
    try {
        TSpecIniFile ini(ProgramPath(WaveletsFile));
        WriteControls(ini, WaveletsSection, Stored(*this));
        ini.UpdateFile();
    } catch (const platform::FileError&) {
        // The settings are only kept when they can be.
    }
}

int ExecuteRegularWavelet(TEvList& List, double BarDays)
{
    const WaveletCommitteeSource& committee = WaveletCommittee();
    // The callback is tested before it is called, so without a committee the form opens with the
    // even page alone.
    auto window =
        std::make_unique<TSS_S50_InteractCycles>(committee.HoldsSpectrum && committee.HoldsSpectrum());
    window->setFont(MainWindowQFont());
    PlaceControlAtCursor(window.get(), true, true);
    const bool ok = platform::RunModal(*window) == platform::mrOk;
    // Stored before the result is looked at, so Cancel keeps the entries too.
    window->WriteSettings();
    if (!ok) return 0;
    const TWaveletSettings s = window->Settings();
    // The page in front when the form closed makes the choice. BarDays goes only to the committee
    // generator; the even one works from the settings alone.
    return window->CommitteePage() ? AppendCommitteeWavelets(s, window->Picked(), BarDays, List)
                                   : AppendEvenWavelets(s, List);
}

} // namespace qv
