// "Regular Wavelet": defaults, the groups of the wavelet choice, the committee page only with a
// spectrum and OK only with picked periods there, the events of OK and the settings file, read only
// when it exists and written on OK and Cancel.
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/ui/generators/wavelet_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Leaves the folder but no settings file, so the next window shows the defaults. It follows
// OwnProgramFolder in each test, as the path comes from ProgramPath.
void FreshSettings()
{
    const std::filesystem::path ini = ProgramPath("Ini\\Wavelets5.in5");
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini.parent_path());
}

// Answers the modal window from inside ExecuteRegularWavelet: Edit first, then the click on OK or
// Cancel, whose result is handed back. The return value is the number of events added.
int RunDialog(TEvList& List, const std::function<void(TSS_S50_InteractCycles&)>& Edit, bool Ok)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TSS_S50_InteractCycles&>(window);
        Edit(w);
        (Ok ? w.ButtonOk : w.ButtonCancel)->click();
        return w.ModalResult();
    });
    return ExecuteRegularWavelet(List, 1.0);
}

TEST(RegularWaveletDialog, DefaultsGroupsAndTheCommitteePage)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TSS_S50_InteractCycles w;
    EXPECT_EQ(w.windowTitle(), "Regular Wavelet");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.SpinN->value(), 300);
    EXPECT_EQ(w.EditMin->value(), 10.0);
    EXPECT_EQ(w.EditMax->value(), 1500.0);
    EXPECT_EQ(w.ComboScale->currentText(), "Logarithm");
    // The blank at the end belongs to the item's text, and the comparison needs it.
    EXPECT_EQ(w.ComboWavelet->currentText(), "Advanced Wave Form ");
    EXPECT_EQ(w.ComboStep->currentText(), "120");
    EXPECT_EQ(w.ComboKind->currentText(), "Bell");
    EXPECT_EQ(w.ComboUnits->currentText(), "Days");
    EXPECT_EQ(w.SpinMemory->value(), 12);
    EXPECT_EQ(w.SpinCommitteeN->value(), 100);
    EXPECT_EQ(w.SpinOvertones->value(), 3);
    EXPECT_EQ(w.SpinMinPeriod->value(), 10);
    // The window is never shown, so isVisible would be false for both groups; isHidden tells them
    // apart.
    EXPECT_TRUE(w.GroupClassical->isHidden());
    EXPECT_FALSE(w.GroupAdvanced->isHidden());
    EXPECT_FALSE(w.SpinMemory->isEnabled()); // borders "None"
    w.ComboBorders->setCurrentIndex(1);
    EXPECT_TRUE(w.SpinMemory->isEnabled());
    // Index 0 is the classical form, which swaps the two groups.
    w.ComboWavelet->setCurrentIndex(0);
    EXPECT_FALSE(w.GroupClassical->isHidden());
    EXPECT_TRUE(w.GroupAdvanced->isHidden());
    EXPECT_FALSE(w.Pages->isTabVisible(1));
    // Without a spectrum OK is enabled although no periods were picked.
    EXPECT_TRUE(w.ButtonOk->isEnabled());

    // The argument says that there is a spectrum: the second page then shows and is the current
    // one, and OK waits for picked periods.
    TSS_S50_InteractCycles withSpectrum(true);
    EXPECT_TRUE(withSpectrum.Pages->isTabVisible(1));
    EXPECT_EQ(withSpectrum.Pages->currentIndex(), 1);
    EXPECT_FALSE(withSpectrum.ButtonOk->isEnabled());
    withSpectrum.SetPicked({30});
    EXPECT_TRUE(withSpectrum.ButtonOk->isEnabled());
    // Clearing empties the picked list, which disables OK again, so the rule holds after each
    // change and not just at the start.
    withSpectrum.ButtonClear->click();
    EXPECT_FALSE(withSpectrum.ButtonOk->isEnabled());
}

TEST(RegularWaveletDialog, OkAddsTheEventsAndSettingsComeBack)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TEvList list;
    // Five periods from 10 to 160 in the classical form give three events each, 5 x 3 = 15.
    EXPECT_EQ(RunDialog(
                  list,
                  [](TSS_S50_InteractCycles& w) {
                      w.SpinN->setValue(5);
                      w.EditMin->setValue(10);
                      w.EditMax->setValue(160);
                      w.ComboWavelet->setCurrentIndex(0);
                      w.ComboUnits->setCurrentIndex(1);
                  },
                  true),
              15);
    EXPECT_EQ(list.Item(0).Event._T, EventKind::Wavelet);
    // Item 14 is the last event and belongs to the longest period: -160, and 1.5 x 160 = 240.
    EXPECT_EQ(list.Item(14).Event.Wavelet.INTERACT_1, -160.0);
    EXPECT_EQ(list.Item(14).Event.Wavelet.INTERACT_2, 240.0);
    // A new window reads the four changed values back from the file that OK wrote.
    TSS_S50_InteractCycles again;
    EXPECT_EQ(again.SpinN->value(), 5);
    EXPECT_EQ(again.EditMax->value(), 160.0);
    EXPECT_EQ(again.ComboWavelet->currentIndex(), 0);
    EXPECT_EQ(again.ComboUnits->currentIndex(), 1);
    // Cancel keeps the settings and adds nothing.
    EXPECT_EQ(RunDialog(
                  list, [](TSS_S50_InteractCycles& w) { w.SpinMemory->setValue(40); }, false),
              0);
    EXPECT_EQ(list.Count(), 15);
    TSS_S50_InteractCycles third;
    EXPECT_EQ(third.SpinMemory->value(), 40);
}

// With a committee spectrum the page shows and is the active one; "Try" draws N periods from the
// spectrum by its power and marks them on its picture; OK makes their wavelets.
TEST(RegularWaveletDialog, TryDrawsThePeriodsFromTheCommitteeSpectrum)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    // A reference to the shared hooks, so the copy below is needed to put them back at the end.
    WaveletCommitteeSource& source = WaveletCommittee();
    const WaveletCommitteeSource saved = source;
    // Starts at -1, so a picture that was never painted differs from one painted with no marks.
    int painted = -1;
    source.HoldsSpectrum = [] { return true; };
    source.Spectrum = [] {
        TOrvuDoubleAndDoubleList pairs;
        // Of the three entries just the one at 40 has a power other than 0. The draws therefore
        // fall from 40 up to, but not including, the next entry at 60.
        pairs.Add(20, 0, 0);
        pairs.Add(40, 1, 0);
        pairs.Add(60, 0, 0);
        return pairs;
    };
    // Stands in for the real drawing and records how many marks it was given.
    source.Paint = [&](platform::Canvas&, const TRect&, const TOrvuDoubleList& Marks) {
        painted = Marks.Count();
    };
    TEvList list;
    const int added = RunDialog(
        list,
        [&](TSS_S50_InteractCycles& w) {
            EXPECT_TRUE(w.CommitteePage());
            w.SpinCommitteeN->setValue(10);
            w.SpinOvertones->setValue(1);
            w.ButtonTry->click();
            // A failed ASSERT leaves this lambda but not the test: OK is still clicked and the
            // shared hooks are still restored below.
            ASSERT_EQ(w.Picked().size(), 10u);
            for (double p : w.Picked()) {
                EXPECT_GE(p, 40.0);
                EXPECT_LT(p, 60.0);
            }
            EXPECT_EQ(w.ListPicked->count(), 10);
            // Paints the picture without a visible window, which calls the Paint hook above.
            w.PaintCommittee->RenderPicture();
            EXPECT_EQ(painted, 10);
        },
        true);
    EXPECT_EQ(added, 20); // the advanced wave form: two events a period
    // The Paint hook refers to the local variable painted, so it must not stay installed after
    // this test.
    source = saved;
}

} // namespace
