// "Add Indicator" on the main window: the live preview slot (added, moved, removed), OK with a value
// kind, the colour grid without a preview, the choices kept for the next opening, no free slot.
#include "app/ui/addindicator/add_indicator_window.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double Day = 1.0 / 36525.0;

class AddIndicatorTest : public mainwindowtest::MainWindowFixture
{
protected:
    void SetUp() override
    {
        qv::InstallAddIndicatorWindow();
        qv::TForm1& form = Shown();
        history = &form.Session.FindDynamic->TimeSet;
        history->BarPeriod = Day;
        for (int k = 0; k < 60; ++k) {
            auto* b = history->NewBar();
            b->Time = form.Session.FindDynamic->TMin + k * Day;
            b->Values.fill(qv::EmptyValue);
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = 100.0 + (k % 7) + slot;
            b->Values[4] = 1000 + k;
        }
        history->Loaded = 1;
        history->CalcTimeBounds();
        history->CalcRanges();
    }
    int NamedSlots() const
    {
        int n = 0;
        for (int s = 7; s < 16; ++s)
            n += history->SlotNames[static_cast<std::size_t>(s)].empty() ? 0 : 1;
        return n;
    }
    // Runs the opener; Inside works on the window and gives its modal result.
    void Open(const std::function<int(qv::TSS_AddIndex&)>& Inside)
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) { return Inside(static_cast<qv::TSS_AddIndex&>(w)); });
        ASSERT_TRUE(qv::RunMainCommand("SpeedButton25Click"));
    }
    static void Choose(qv::TSS_AddIndex& w, int Row)
    {
        w.ListBox1->setCurrentRow(Row);
        w.ListBox1Click();
    }
    qv::TTime_Set* history = nullptr;
};

TEST_F(AddIndicatorTest, PreviewFollowsTheChoiceAndCancelRemovesNothingMore)
{
    Open([&](qv::TSS_AddIndex& w) {
        EXPECT_EQ(w.PreviewSlot, -1); // "Relative Price Oscillator" has no preview
        Choose(w, 3);                 // MACD: at once, no dialog
        EXPECT_GE(w.PreviewSlot, 7);
        EXPECT_EQ(NamedSlots(), 1);
        // The colour grid and width act on the preview slot.
        w.ColorIndex = 9;
        w.ColorGrid1Click();
        EXPECT_EQ(history->SlotColor[static_cast<std::size_t>(w.PreviewSlot)], 0x0000FF);
        w.SpinEdit1->setValue(3);
        EXPECT_EQ(history->SlotWidth[static_cast<std::size_t>(w.PreviewSlot)], 3);
        Choose(w, 0); // moving average: the preview goes
        EXPECT_EQ(w.PreviewSlot, -1);
        EXPECT_EQ(NamedSlots(), 0);
        // Without a preview slot a colour change changes nothing.
        const auto colors = history->SlotColor;
        w.ColorIndex = 2;
        w.ColorGrid1Click();
        EXPECT_EQ(history->SlotColor, colors);
        Choose(w, 5); // intraday change
        EXPECT_EQ(NamedSlots(), 1);
        w.CheckBox1->setChecked(false);
        w.CheckBox1Click();
        EXPECT_EQ(NamedSlots(), 0);
        w.CheckBox1->setChecked(true);
        w.CheckBox1Click();
        EXPECT_EQ(NamedSlots(), 1);
        return platform::mrCancel;
    });
    EXPECT_EQ(NamedSlots(), 0);
}

TEST_F(AddIndicatorTest, OkWithAValueKindFillsANewSlotAndTheChoicesComeBack)
{
    Open([&](qv::TSS_AddIndex& w) {
        w.ListBox2->setCurrentRow(4); // value kind 11
        Choose(w, qv::TSS_AddIndex::MoreItem);
        EXPECT_EQ(NamedSlots(), 1); // the preview
        return platform::mrOk;
    });
    ASSERT_EQ(NamedSlots(), 1); // the preview was taken away and the choice added anew
    EXPECT_EQ(history->SlotNames[7], qv::ValueKindNames[11]);
    Open([&](qv::TSS_AddIndex& w) {
        EXPECT_EQ(w.Choice(), qv::TSS_AddIndex::MoreItem);
        EXPECT_EQ(w.ListBox2->currentRow(), 4);
        return platform::mrCancel;
    });
    EXPECT_EQ(NamedSlots(), 1);
}

TEST_F(AddIndicatorTest, NoFreeSlotSaysTooManyIndex)
{
    for (int s = 7; s < 16; ++s)
        history->SlotNames[static_cast<std::size_t>(s)] = "Taken";
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& a = static_cast<qv::TSS_AddIndex&>(w);
        Choose(a, 3);
        EXPECT_EQ(a.PreviewSlot, -1); // no slot: no preview, no message
        return platform::mrOk;
    });
    script.AnswerMessage(platform::mrOk, "Too Many Index");
    ASSERT_TRUE(qv::RunMainCommand("SpeedButton25Click"));
}

} // namespace
