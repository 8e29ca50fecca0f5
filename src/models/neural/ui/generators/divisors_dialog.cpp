/*
 * Lets the user choose cycle lengths and appends the matching divisor inputs to an event list. The
 * max divisor governs the check list: each change of it rebuilds the rows, so loading has to
 * restore the maximum before the ticks. For that reason the constructor connects the rebuild
 * before it reads the settings. ExecuteDivisorInputs runs the dialog, stores its state whatever
 * the outcome, and generates events only on OK.
 */
#include "models/neural/ui/generators/divisors_dialog.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace qv {

using platform::Named;

namespace {

constexpr int DefaultMaxDivisor = 57;
// Passed as the default when looking up the stored ticks; getting it back means that the key is
// not in the file.
constexpr const char* Absent = "\x01";

} // namespace

// The order at the end matters: connect, build the default list, read the settings, then set the
// note's visibility.
TSS_S50_AddPrice10_QV::TSS_S50_AddPrice10_QV(int MaxIntradayPosition, platform::Form* owner)
    : platform::Form(owner)
{
    setWindowTitle(QStringLiteral("Divisors"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    SpinMaxDivisor = platform::MakeSpin(this, "SpinMaxDivisor", 2, 200, DefaultMaxDivisor);
    ComboAlgorithm = Named(new QComboBox(this), "ComboAlgorithm");
    ComboAlgorithm->addItems({QStringLiteral("Simple"), QStringLiteral("Compact")});
    ComboCounting = Named(new QComboBox(this), "ComboCounting");
    ComboCounting->addItems({QStringLiteral("Straight Counting"), QStringLiteral("Intraday Counting")});
    // Integer halving, so a largest position of 77 recommends 38 and the default of 0 recommends
    // 0.
    LabelRecommend =
        Named(new QLabel(QStringLiteral("Recommend ") + QString::number(MaxIntradayPosition / 2), this),
              "LabelRecommend");
    grid->addWidget(new QLabel(QStringLiteral("Max Divisor"), this), 0, 0);
    grid->addWidget(SpinMaxDivisor, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Algorithm"), this), 1, 0);
    grid->addWidget(ComboAlgorithm, 1, 1);
    grid->addWidget(ComboCounting, 2, 0);
    grid->addWidget(LabelRecommend, 2, 1);
    top->addLayout(grid);
    CheckListDivisors = Named(new QListWidget(this), "CheckListDivisors");
    CheckListDivisors->setProperty("checkList", true);
    top->addWidget(CheckListDivisors, 1);
    AddModalOkCancelRow(this, top, ButtonOk, ButtonCancel);

    // The recommendation applies to "Intraday Counting", index 1, and is hidden otherwise.
    const auto showNote = [this] { LabelRecommend->setVisible(ComboCounting->currentIndex() == 1); };
    connect(ComboCounting, &QComboBox::currentIndexChanged, this, showNote);
    connect(SpinMaxDivisor, &QSpinBox::valueChanged, this, [this] { RebuildDivisors(); });
    // Needed although the signal is connected: valueChanged fires only on a real change, so a
    // stored maximum equal to the default 57 would otherwise leave the list empty.
    RebuildDivisors();
    ReadSettings();
    // Called directly because a combo that stays at index 0 emits no signal, and the note would
    // remain visible.
    showNote();
}

// Row i stands for divisor i + 2, so a maximum of 57 gives 56 rows. Clearing the list drops the
// user's ticks, and after each change of the maximum all rows are ticked again.
void TSS_S50_AddPrice10_QV::RebuildDivisors()
{
    CheckListDivisors->clear();
    for (int p = 2; p <= SpinMaxDivisor->value(); ++p) {
        auto* item = new QListWidgetItem(QStringLiteral("divisor ") + QString::number(p), CheckListDivisors);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

TDivisorSettings TSS_S50_AddPrice10_QV::Settings() const
{
    TDivisorSettings s;
    s.MaxDivisor = SpinMaxDivisor->value();
    // An index other than 1, including -1 for no selection, falls back to Simple; the counting
    // kind below works the same way.
    s.Algorithm =
        ComboAlgorithm->currentIndex() == 1 ? TDivisorAlgorithm::Compact : TDivisorAlgorithm::Simple;
    s.Counting = ComboCounting->currentIndex() == 1 ? 1 : 0;
    // Ticked is positional: entry i tells whether divisor i + 2 is used. With a maximum of 5 and
    // divisor 3 unticked it is {true, false, true, true}.
    for (int i = 0; i < CheckListDivisors->count(); ++i)
        s.Ticked.push_back(CheckListDivisors->item(i)->checkState() == Qt::Checked);
    return s;
}

void TSS_S50_AddPrice10_QV::ReadSettings()
{
    try {
        const TSpecIniFile ini(ProgramPath(DefaultInputsFile));
        // The max divisor first: its change rebuilds the list, which the stored ticks then mark.
        ReadControls(ini, DivisorsSection, {SpinMaxDivisor});
        ReadControls(ini, DivisorsSection, {ComboAlgorithm, ComboCounting});
        // With no stored ticks the read is skipped, so the fully ticked list from the rebuild
        // stands. The key repeats the object name given to the list in the constructor, and the
        // two must stay equal.
        if (ini.ReadString(DivisorsSection, "CheckListDivisors", Absent) != Absent)
            ReadControls(ini, DivisorsSection, {CheckListDivisors});
    } catch (const platform::FileError&) {
        // Without a settings file the defaults stay.
    }
}

void TSS_S50_AddPrice10_QV::WriteSettings() const
{
    try {
        TSpecIniFile ini(ProgramPath(DefaultInputsFile));
        // One call is enough here, since writing does not rebuild the list; the order only matters
        // when reading.
        WriteControls(ini, DivisorsSection,
                      {SpinMaxDivisor, ComboAlgorithm, ComboCounting, CheckListDivisors});
        ini.UpdateFile();
    } catch (const platform::FileError&) {
        // The settings are only kept when they can be.
    }
}

int ExecuteDivisorInputs(TEvList& List, int MaxIntradayPosition)
{
    auto window = std::make_unique<TSS_S50_AddPrice10_QV>(MaxIntradayPosition);
    window->setFont(MainWindowQFont());
    PlaceControlAtCursor(window.get(), true, true);
    const bool ok = platform::RunModal(*window) == platform::mrOk;
    window->WriteSettings();
    // Gives 0 on Cancel without touching List; on OK the settings are read from the closed but
    // still existing window.
    return ok ? AppendDivisorInputs(window->Settings(), List) : 0;
}

} // namespace qv
