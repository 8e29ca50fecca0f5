/*
 * Builds and runs the options window whose first two check boxes hold their settings themselves,
 * while the other two mirror program-wide variables. Creation loads the stored defaults, and each
 * showing takes a snapshot of the first two boxes and refreshes the others from their variables.
 * Ending without OK restores the snapshot, so FormShow must have run before either restoring path.
 */
#include "app/ui/useobjects/use_objects_window.hpp"

#include "app/options/objects_in_use.hpp"
#include "app/options/option_table.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

namespace qv {

namespace {

std::filesystem::path DefaultsFile()
{
    return ProgramPath(ProgramFolder() + ObjectsInUseFileName);
}

} // namespace

TUUQV_UseObj::TUUQV_UseObj(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Options"));
    resize(260, 170);

    auto makeBox = [this](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    CheckBox1 = makeBox("CheckBox1", "use Asteroids (and Additional objects)");
    CheckBox2 = makeBox("CheckBox2", "use Eclipse points");
    CheckBox3 = makeBox("CheckBox3", "use Planetary Hours");
    CheckBox4 = makeBox("CheckBox4", "use Lunar Days");

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitBtn3->setToolTip(QStringLiteral("As Default"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    layout->addWidget(CheckBox3);
    layout->addWidget(CheckBox4);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // The toggled signal also fires when code changes the box, so FormShow can land in
    // CheckBox4Click too; it then only writes back the value just read.
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4Click(); });

    FormCreated();
    // The position is the screen centre less half the window: at 260 by 170 the offset is (129,
    // 84). With no primary screen the window keeps its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Runs last because it sets the boxes made above.
    FormCreate();
}

bool TUUQV_UseObj::UseAsteroids() const
{
    return CheckBox1->isChecked();
}

bool TUUQV_UseObj::UseEclipsePoints() const
{
    return CheckBox2->isChecked();
}

int TUUQV_UseObj::ShowModal()
{
    const int result = platform::RunModal(*this);
    // Covers ends that bypass BitBtn2Click, such as closing the window. After the Cancel button it
    // repeats the same restore, which changes nothing.
    if (result != platform::mrOk) {
        CheckBox1->setChecked(shownAsteroids_);
        CheckBox2->setChecked(shownEclipsePoints_);
    }
    return result;
}

void TUUQV_UseObj::FormCreate()
{
    try {
        const std::filesystem::path file = DefaultsFile();
        std::error_code ec;
        // The error_code overload does not throw; a failed check counts as no file, and the
        // current states stay.
        if (std::filesystem::exists(file, ec)) {
            const TSpecIniFile ini(file);
            ReadControls(ini, ObjectsInUseBoxesSection, {CheckBox1, CheckBox2});
            // The current value is passed as the fallback, so a file without this key leaves the
            // option as it is.
            PlanetaryHoursOption =
                ini.ReadBool(ObjectsInUseOptionsSection, PlanetaryHoursKey, PlanetaryHoursOption);
        }
    } catch (const platform::FileError&) {
        // Without a program folder the boxes keep their designed states.
    }
    // Outside the try block, so the box matches the option whether or not the file was read.
    // CheckBox4 gets its state only in FormShow.
    CheckBox3->setChecked(PlanetaryHoursOption);
}

void TUUQV_UseObj::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    FormShow();
}

void TUUQV_UseObj::FormShow()
{
    // Taken at every showing, so a Cancel returns to the states before this showing and not to
    // those loaded at creation.
    shownAsteroids_ = CheckBox1->isChecked();
    shownEclipsePoints_ = CheckBox2->isChecked();
    CheckBox3->setChecked(PlanetaryHoursOption);
    CheckBox4->setChecked(LunarDaysOption);
}

void TUUQV_UseObj::BitBtn1Click()
{
    // Only this box needs copying: the first two are read directly through UseAsteroids and
    // UseEclipsePoints, and CheckBox4 has already written its option.
    PlanetaryHoursOption = CheckBox3->isChecked();
    SetModalResult(platform::mrOk);
}

void TUUQV_UseObj::BitBtn2Click()
{
    CheckBox1->setChecked(shownAsteroids_);
    CheckBox2->setChecked(shownEclipsePoints_);
    SetModalResult(platform::mrCancel);
}

void TUUQV_UseObj::BitBtn3Click()
{
    try {
        TSpecIniFile ini(DefaultsFile());
        WriteControls(ini, ObjectsInUseBoxesSection, {CheckBox1, CheckBox2});
        // Stores the box and not PlanetaryHoursOption, so a tick not yet confirmed with OK becomes
        // the default for the next start. A later Cancel does not undo the file.
        ini.WriteBool(ObjectsInUseOptionsSection, PlanetaryHoursKey, CheckBox3->isChecked());
        SaveOptionsFile(ini); // a failure is shown, and the old defaults stay
    } catch (const platform::FileError& e) {
        platform::ShowMessage(e.what());
    }
}

void TUUQV_UseObj::CheckBox4Click()
{
    // Written on every toggle and kept in no snapshot, so Cancel leaves the new value in force.
    LunarDaysOption = CheckBox4->isChecked();
}

} // namespace qv
