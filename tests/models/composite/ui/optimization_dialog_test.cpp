// "Optimization": the interval of each mode and its description, the drawn intervals, the settings
// file, and the Box's "Optimize" that runs the chosen method.
#include "composite_window_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/optimization_dialog.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>

namespace {

// The dialogs borrow the grid and the profile of the base fixture through plain pointers, so they
// must be destroyed before it. Each test sets controls and then calls the matching handler itself,
// which recomputes the interval, the description and the state of the buttons.
class OptimizationDialog : public CompositeWindowTest
{
protected:
    std::unique_ptr<TS_S22NNN_SumNew3_Opt_WW> Dialog()
    {
        auto d = std::make_unique<TS_S22NNN_SumNew3_Opt_WW>();
        d->FindDynamic = &*grid;
        d->Profile = profile.get();
        // A fixed size gives the paint box a usable width for the tests that drag by pixel
        // positions.
        d->resize(500, 400);
        return d;
    }
    std::string Moment(int Bar)
    {
        return grid->TimeSet.DateTimeText(0, false, grid->TOfIndex(Bar), false, false, 0);
    }
    static std::string Text(const QLabel* L) { return L->text().toStdString(); }
};

TEST_F(OptimizationDialog, EachModeGivesItsBarsAndTheDescriptionTellsWhetherTheyAreEnough)
{
    auto d = Dialog();
    // Mode 4 counts SpinEdit1 bars back from the LBC, here at bar 300. Asking for 5000 would start
    // before the data, so the first bar is held at 1.
    d->ComboBox1->setCurrentIndex(4);
    d->SpinEdit1->setValue(5000);
    d->ComboBox1Change();
    EXPECT_EQ(d->FirstBar, 1) << "more bars asked than lie before the LBC";
    EXPECT_EQ(d->LastBar, 300);
    EXPECT_FALSE(d->GroupBox1->isHidden());
    // Moving the LBC doesn't refresh the dialog, hence the handler call after each move. Bars 1 to
    // 100 make 100 - 1 = 99 bars, and an LBC at bar 16 leaves 15, too few to enable the button.
    profile->SetLBC(grid->TOfIndex(100));
    d->ComboBox1->setCurrentIndex(0);
    d->ComboBox1Change();
    EXPECT_TRUE(d->GroupBox1->isHidden());
    EXPECT_EQ(Text(d->Panel1), "from " + Moment(1) + " to " + Moment(100) + "  (99 bars)");
    EXPECT_TRUE(d->BitBtn1->isEnabled());
    profile->SetLBC(grid->TOfIndex(16));
    d->ComboBox1Change();
    EXPECT_EQ(Text(d->Panel1), "No enough info for optimization (15 price bars only)");
    EXPECT_FALSE(d->BitBtn1->isEnabled());
    // "Selected Interval" needs a drawn interval.
    d->ComboBox1->setCurrentIndex(5);
    d->ComboBox1Change();
    EXPECT_FALSE(d->BitBtn1->isEnabled());
    // The interval is added behind the dialog's back, so the handler has to run again before the
    // button and the text follow.
    d->Intervals.AddInterval(10, 60);
    d->ComboBox1Change();
    EXPECT_TRUE(d->BitBtn1->isEnabled());
    EXPECT_EQ(Text(d->Panel1), "1 intervals");
    // The genetic group for methods 1 and 2, the count of terms for "Best %X terms " only.
    d->ComboBox2->setCurrentIndex(1);
    d->ComboBox2Change();
    EXPECT_FALSE(d->GroupBox3->isHidden());
    d->ComboBox3->setCurrentIndex(1);
    d->ComboBox3Change();
    EXPECT_FALSE(d->SpinEdit2->isHidden());
    d->ComboBox2->setCurrentIndex(3);
    d->ComboBox2Change();
    EXPECT_TRUE(d->GroupBox3->isHidden());
}

TEST_F(OptimizationDialog, DraggedIntervalsAreAddedLeftToRightAndClearEmptiesThem)
{
    auto d = Dialog();
    // The paint box gets its real width from the layout once the dialog is shown.
    d->show();
    const int w = d->PaintBox1->width();
    ASSERT_GT(w, 100);
    // Dragged from right to left; the stored interval must still have its earlier end in X.
    d->PaintBox1MouseDown(w / 2, 10);
    d->PaintBox1MouseMove(w / 4, 12, true);
    d->PaintBox1MouseUp(w / 4, 12);
    ASSERT_EQ(d->Intervals.Count(), 1);
    // Both ends are copied because Clear removes the item. The second drag uses the same pixels in
    // the other direction, so exact equality is expected.
    const double from = d->Intervals.GetItem(0).X, to = d->Intervals.GetItem(0).Y;
    EXPECT_LT(from, to);
    d->Intervals.Clear();
    d->PaintBox1MouseDown(w / 4, 10);
    d->PaintBox1MouseUp(w / 2, 12);
    ASSERT_EQ(d->Intervals.Count(), 1);
    EXPECT_EQ(d->Intervals.GetItem(0).X, from);
    EXPECT_EQ(d->Intervals.GetItem(0).Y, to);
    // A drag inside the interval adds nothing; a move with no button held drops the drag.
    d->PaintBox1MouseDown(w / 3, 10);
    d->PaintBox1MouseUp(w / 3 + 5, 10);
    EXPECT_EQ(d->Intervals.Count(), 1);
    d->PaintBox1MouseDown(w - 20, 10);
    // The release was missed, so the drag is given up here. Otherwise the mouse-up that follows
    // would add a second interval near the right edge.
    d->PaintBox1MouseMove(w - 10, 10, false);
    d->PaintBox1MouseUp(w - 5, 10);
    EXPECT_EQ(d->Intervals.Count(), 1);
    EXPECT_FALSE(d->PaintBox1->RenderPicture().isNull());
    d->SpeedButton1Click();
    EXPECT_EQ(d->Intervals.Count(), 0);
}

TEST_F(OptimizationDialog, TheFiveChoicesAreKeptInTheOwnersSection)
{
    // Declared first so that it outlives the dialogs, which write their settings when they are
    // destroyed.
    const testsupport::OwnProgramFolder folder;
    {
        auto d = Dialog();
        d->LoadOptions("COMPOSITE"); // no file: the defaults stay
        EXPECT_EQ(d->SpinEdit1->value(), 1000);
        d->ComboBox1->setCurrentIndex(4);
        d->ComboBox2->setCurrentIndex(2);
        d->SpinEdit1->setValue(250);
        d->ComboBox3->setCurrentIndex(2);
        d->SpinEdit2->setValue(9);
    }
    // The inner scope has closed by now, so the first dialog has saved its choices. The fallback
    // of 0 keeps a missing key from passing as 250.
    const TSpecIniFile ini(ProgramPath(OptimizationSettingsFile));
    EXPECT_EQ(ini.ReadInteger("COMPOSITE", "SpinEdit1", 0), 250);
    auto d = Dialog();
    d->LoadOptions("COMPOSITE");
    const auto c = d->Choice();
    EXPECT_EQ(c.Mode, 4);
    EXPECT_EQ(c.Method, 2);
    EXPECT_EQ(c.BarsBefore, 250);
    EXPECT_EQ(c.Variant, 2);
    EXPECT_EQ(c.BestTerms, 9);
    // LoadOptions has to refresh the groups too: no handler was called after method 2 was read.
    EXPECT_FALSE(d->GroupBox3->isHidden());
    // A dialog without a section writes nothing.
    std::filesystem::remove(ProgramPath(OptimizationSettingsFile));
    {
        auto none = Dialog();
    }
    EXPECT_FALSE(std::filesystem::exists(ProgramPath(OptimizationSettingsFile)));
}

TEST_F(OptimizationDialog, TheBoxOptimizesWithTheChosenMethodAndItsButtonsComeBack)
{
    TSS_S22_NewNew& w = Open();
    w.SpeedButton4Click(false);
    w.ComboBox1->setCurrentIndex(3);
    w.TermControlChanged();
    w.SpeedButton4Click(false);
    ASSERT_TRUE(w.Box);
    w.Box->show(); // the target is read when the Box shows
    ASSERT_EQ(w.Box->Box.Terms.size(), 2u);
    ASSERT_TRUE(w.Box->OptimizationSettings);
    // The weight 5 is a marker to show that the fit has written a new one, and the second term is
    // unticked to show that the method ticks it again.
    w.Box->Box.Terms[0]->W = 5;
    w.Box->Box.Terms[1]->W = 5;
    bool disabledWhileRunning = false;
    w.Box->Box.Terms[1]->Selected = false;
    // The answer must be queued before the click, because the click doesn't return until the modal
    // dialog closes. The reference cast throws if another kind of window opens.
    script.AnswerModal([&](QWidget& D) {
        auto& dialog = dynamic_cast<TS_S22NNN_SumNew3_Opt_WW&>(D);
        EXPECT_EQ(dialog.BitBtn1->text().toStdString(), "Optimize");
        dialog.ComboBox1->setCurrentIndex(0);
        dialog.ComboBox2->setCurrentIndex(0);
        dialog.ComboBox1Change();
        dialog.BitBtn1Click();
        return dialog.ModalResult();
    });
    // The run takes place inside BitBtn3Click, so the disabled button can only be observed from a
    // signal sent during it. The flag stays true once set, whatever later progress steps see.
    QObject::connect(w.Box->ProgressBar2, &QProgressBar::valueChanged, w.Box,
                     [&] { disabledWhileRunning = disabledWhileRunning || !w.Box->BitBtn3->isEnabled(); });
    w.Box->BitBtn3Click();
    // Nothing left in the queue proves that the dialog did open and was answered.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(w.Box->Box.Terms[0]->Selected);
    EXPECT_TRUE(w.Box->Box.Terms[1]->Selected) << "the weights method ticks every term";
    EXPECT_NE(w.Box->Box.Terms[0]->W, 5);
    EXPECT_TRUE(disabledWhileRunning);
    EXPECT_TRUE(w.Box->BitBtn3->isEnabled());
    EXPECT_TRUE(w.Box->ProgressBar2->isHidden());
}

} // namespace
