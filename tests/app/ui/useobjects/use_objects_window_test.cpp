// The "Options" window of the objects in use: OK, Cancel, the lunar-days box that acts at once, and the
// defaults file that the next start reads.
#include "app/options/objects_in_use.hpp"
#include "app/ui/useobjects/use_objects_window.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QPushButton>
#include <memory>

namespace {

using qv::TUUQV_UseObj;

// Works on two global options and a defaults file. The guards are members, so they take the old
// values before the constructor body clears both options, and restore them after the test.
class UseObjectsWindow : public ::testing::Test
{
protected:
    testsupport::OwnProgramFolder home_;
    testsupport::SettingGuard<bool> hours_{qv::PlanetaryHoursOption};
    testsupport::SettingGuard<bool> days_{qv::LunarDaysOption};

    UseObjectsWindow()
    {
        testsupport::Application();
        qv::PlanetaryHoursOption = false;
        qv::LunarDaysOption = false;
    }

    std::filesystem::path DefaultsFile() const { return home_.Folder() / "Ini" / "QV_UseObj1.ini"; }

    // Shows the window modally; the script checks the four boxes and ends it with `finish` (a button to
    // click, or none: the window is closed).
    static int ShowCheckingAll(TUUQV_UseObj& window, QPushButton* finish)
    {
        platform::DialogScript script;
        // The answer runs while ShowModal waits. It captures the window by reference, which is
        // enough because ShowModal does not return before the answer is done.
        script.AnswerModal([&window, finish](QWidget&) {
            window.CheckBox1->setChecked(true);
            window.CheckBox2->setChecked(true);
            window.CheckBox3->setChecked(true);
            window.CheckBox4->setChecked(true);
            // No button stands for closing the window, which counts as Cancel.
            if (finish == nullptr) return int(platform::mrCancel);
            finish->click();
            return window.ModalResult();
        });
        return window.ShowModal();
    }
};

TEST_F(UseObjectsWindow, ControlsAndCaptions)
{
    TUUQV_UseObj window;
    EXPECT_EQ(window.windowTitle(), "Options");
    EXPECT_EQ(window.CheckBox1->text(), "use Asteroids (and Additional objects)");
    EXPECT_EQ(window.CheckBox2->text(), "use Eclipse points");
    EXPECT_EQ(window.CheckBox3->text(), "use Planetary Hours");
    EXPECT_EQ(window.CheckBox4->text(), "use Lunar Days");
    EXPECT_EQ(window.BitBtn3->toolTip(), "As Default");
    for (const char* name :
         {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "BitBtn1", "BitBtn2", "BitBtn3"})
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
    // Without a defaults file every box is clear and the options stay off.
    EXPECT_FALSE(window.UseAsteroids());
    EXPECT_FALSE(window.UseEclipsePoints());
    EXPECT_FALSE(window.CheckBox3->isChecked());
    EXPECT_FALSE(qv::PlanetaryHoursOption);
}

TEST_F(UseObjectsWindow, CancelRestoresTheObjectBoxesAndKeepsLunarDays)
{
    TUUQV_UseObj window;
    // All four boxes were checked. Cancel undoes the first two and leaves planetary hours off, but
    // lunar days took effect on the click and stays on.
    EXPECT_EQ(ShowCheckingAll(window, window.BitBtn2), platform::mrCancel);
    EXPECT_FALSE(window.UseAsteroids());
    EXPECT_FALSE(window.UseEclipsePoints());
    EXPECT_FALSE(qv::PlanetaryHoursOption);
    EXPECT_TRUE(qv::LunarDaysOption);

    // The next showing shows the options again; closing the window is a Cancel too.
    platform::DialogScript script;
    script.AnswerModal([&window](QWidget&) {
        // Boxes 3 and 4 are filled from the global options at this showing, so box 3 lost its tick
        // from the cancelled round and box 4 kept it.
        EXPECT_FALSE(window.CheckBox3->isChecked());
        EXPECT_TRUE(window.CheckBox4->isChecked());
        window.CheckBox1->setChecked(true);
        window.CheckBox4->setChecked(false);
        return int(platform::mrCancel);
    });
    window.ShowModal();
    EXPECT_FALSE(window.UseAsteroids());
    // Works in the other direction too: clearing the box switches the option off at once, in spite
    // of the Cancel.
    EXPECT_FALSE(qv::LunarDaysOption);
}

TEST_F(UseObjectsWindow, OkTakesEveryChoice)
{
    TUUQV_UseObj window;
    EXPECT_EQ(ShowCheckingAll(window, window.BitBtn1), platform::mrOk);
    EXPECT_TRUE(window.UseAsteroids());
    EXPECT_TRUE(window.UseEclipsePoints());
    EXPECT_TRUE(qv::PlanetaryHoursOption);
    EXPECT_TRUE(qv::LunarDaysOption);
    // OK changes the running program; the file is written by "As Default" alone.
    EXPECT_FALSE(std::filesystem::exists(DefaultsFile()));
}

TEST_F(UseObjectsWindow, AsDefaultMakesTheNextStartBeginWithTheChoices)
{
    {
        // The inner block destroys this window, so the later one has nothing but the file and the
        // global options to start from.
        TUUQV_UseObj window;
        platform::DialogScript script;
        script.AnswerModal([&window](QWidget&) {
            window.CheckBox1->setChecked(true);
            window.CheckBox3->setChecked(true);
            window.BitBtn3->click();
            EXPECT_EQ(window.ModalResult(), 0); // the window stays open
            // Cancelled after saving, so planetary hours is still off in this run. When it is on
            // later, the value can only have come from the file.
            window.BitBtn2->click();
            return window.ModalResult();
        });
        window.ShowModal();
    }
    EXPECT_FALSE(qv::PlanetaryHoursOption);
    const std::string text = testsupport::ReadBytes(DefaultsFile());
    // The boxes for the objects and the options are kept in two sections whose names differ by one
    // letter; both are matched exactly as spelt here.
    EXPECT_NE(text.find("[OTIONS]"), std::string::npos) << text;
    EXPECT_NE(text.find("CheckBox1=1"), std::string::npos) << text;
    EXPECT_NE(text.find("CheckBox2=0"), std::string::npos) << text;
    EXPECT_NE(text.find("[OPTIONS]"), std::string::npos) << text;
    EXPECT_NE(text.find("PLANETARY_HOURS=1"), std::string::npos) << text;

    // The next start.
    TUUQV_UseObj next;
    // Building the window is enough to read the file and set the option; it need not be shown.
    EXPECT_TRUE(qv::PlanetaryHoursOption);
    EXPECT_TRUE(next.UseAsteroids());
    EXPECT_FALSE(next.UseEclipsePoints());
    EXPECT_TRUE(next.CheckBox3->isChecked());
    // Box 4 was not ticked before saving, so lunar days stays off at the next start.
    EXPECT_FALSE(qv::LunarDaysOption);
}

TEST_F(UseObjectsWindow, AMissingKeyKeepsTheCurrentValue)
{
    // Holds one key only. CheckBox2 is taken from it, CheckBox1 stays clear, and planetary hours
    // keeps the true set below, which the window then shows in box 3.
    testsupport::WriteBytes(DefaultsFile(), "[OTIONS]\nCheckBox2=1\n");
    qv::PlanetaryHoursOption = true;
    TUUQV_UseObj window;
    EXPECT_TRUE(qv::PlanetaryHoursOption);
    EXPECT_FALSE(window.UseAsteroids());
    EXPECT_TRUE(window.UseEclipsePoints());
    EXPECT_TRUE(window.CheckBox3->isChecked());
}

} // namespace
