// The Objects dialog as a user clicks it: the offered members, the greatest number, the group and
// hemisphere buttons, "All" and "Clear", the glyph marks, OK and Cancel, and the Customized Sets.
#include "chartdata/objectsets/object_sets.hpp"
#include "chartdata/ui/objectset/object_set_dialog.hpp"
#include "core/aspects/aspects.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/aspect_settings.hpp"
#include "platform/ini_file.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The dialog reads and writes files in the program folder and the cases change process-wide
// variables, so what one case leaves behind must not reach the next.
class ObjectSetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        // The count of aspects is a process-wide variable that a case sets to 26; the value found
        // here is put back in TearDown.
        inUse_ = AspectsInUse;
    }
    void TearDown() override
    {
        AspectsInUse = inUse_;
        // One case installs the dialog behind this hook. Emptying it keeps that installation out
        // of the cases that run later in the same process.
        SelectObjectSetHook() = nullptr;
    }

    // As a member it exists before SetUp runs and goes after TearDown, so dialogs built in a test
    // body live entirely inside its lifetime.
    testsupport::OwnProgramFolder home_;
    int inUse_ = 24;
};

TEST_F(ObjectSetDialogTest, BoxesFollowTheKindAndTheGreatestNumber)
{
    TDD_ObjSet d;
    // The starting set has two members but the greatest number is 1, so Open itself has to cut it:
    // {1, 4} becomes {1}.
    d.Open(MakeByteSet({1, 4}), MakeByteSet({0, 1, 2, 4, 45}), "Bodies", ObjectKindBodies, 1);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Bodies"));
    // Being offered does not guarantee a box. Member 45 is in the reference set but gets none for
    // this kind, so callers of Box must expect null.
    EXPECT_EQ(d.Box(45), nullptr);
    EXPECT_EQ(d.Box(2)->text(), QStringLiteral("Mercury"));
    EXPECT_EQ(d.Choice(), MakeByteSet({1})); // the greatest number keeps the lowest
    // With a greatest number of 1 exactly one member stays checked, so "All" and "Clear" are both
    // off. At 2, in the second opening below, "All" is enabled again.
    EXPECT_FALSE(d.BitBtnAll->isEnabled());
    EXPECT_FALSE(d.BitBtnClear->isEnabled());
    EXPECT_FALSE(d.SpeedButtonCustomize->isHidden());
    d.Box(4)->click(); // a second box unchecks the first
    EXPECT_EQ(d.Choice(), MakeByteSet({4}));
    d.Box(4)->click(); // unchecking the only one checks the first offered
    EXPECT_EQ(d.Choice(), MakeByteSet({0}));
    EXPECT_TRUE(d.Box(0)->isChecked());
    EXPECT_EQ(d.LabelCount->text(), QStringLiteral("1 objects"));
    // The glyph panels: red and bold when checked.
    EXPECT_TRUE(d.Panel(0)->font().bold());
    EXPECT_TRUE(d.Panel(0)->styleSheet().contains(QStringLiteral("255, 0, 0")));
    EXPECT_FALSE(d.Panel(4)->font().bold());
    // The cusp groups need a cusp in the reference.
    EXPECT_FALSE(d.GroupButton(1)->isEnabled());
    EXPECT_EQ(d.GroupButton(0)->text(), QStringLiteral("Planets"));
    // The element groups and the hemisphere list are hidden for bodies; the case with houses
    // further down finds them shown.
    EXPECT_TRUE(d.GroupButton(ObjectGroupFire)->isHidden());
    EXPECT_TRUE(d.ComboBoxHemisph->isHidden());

    // The same window is opened a second time, so Open must replace the members, limit and button
    // states of the first opening. The choice now starts full, with two of two.
    d.Open(MakeByteSet({3, 7}), ByteSetRange(0, 39), "", ObjectKindBodies, 2);
    d.Box(5)->click();
    // A click beyond the limit is accepted and an older member gives way: {3, 7} plus 5 drops 3
    // and leaves {5, 7}.
    EXPECT_EQ(d.Choice(), MakeByteSet({5, 7}));
    EXPECT_TRUE(d.BitBtnAll->isEnabled());
    EXPECT_TRUE(d.GroupButton(2)->isEnabled());
}

// Every glyph mark, drawn bold for a chosen member, fits its panel, which ends before its box: the
// short names of the house cusps and angles ("Asc", "11H") are not cut.
TEST_F(ObjectSetDialogTest, GlyphMarksFitTheirColumn)
{
    TDD_ObjSet d;
    TByteSet all;
    for (int slot = 0; slot <= 30; ++slot)
        all.set(static_cast<std::size_t>(slot));
    // All 31 slots are both offered and chosen, and the limit of 100 is not reached, so the glyph
    // marks are in their checked state.
    d.Open(all, all, "Natal", ObjectKindBodies, 100);
    // The widths and positions below are read after show, when Qt has applied any pending layout.
    d.show();
    for (int slot : {0, 18, 19, 27, 28, 29, 30}) {
        QLabel* panel = d.Panel(slot);
        // ASSERT rather than EXPECT, because the next lines dereference the panel.
        ASSERT_NE(panel, nullptr) << slot;
        QFont bold = panel->font();
        // Measuring with a bold copy of the font keeps the check independent of whether the member
        // happens to be checked.
        bold.setBold(true);
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(panel->text()), panel->width())
            << slot << " " << panel->text().toStdString();
        EXPECT_LE(panel->geometry().right(), d.Box(slot)->geometry().left()) << slot;
    }
    d.close();
}

TEST_F(ObjectSetDialogTest, GroupsHemispheresAllAndClear)
{
    // This has to come before Open, which limits the aspect boxes by the count in use: with 26,
    // members 1 to 26 get a box, while 0 and 27 do not although the reference offers 0 to 255.
    AspectsInUse = 26;
    TDD_ObjSet d;
    d.Open({}, ByteSetRange(0, 255), "", ObjectKindAspects, 100);
    EXPECT_NE(d.Box(26), nullptr);
    EXPECT_EQ(d.Box(27), nullptr);
    EXPECT_EQ(d.Box(0), nullptr);
    EXPECT_TRUE(d.SpeedButtonCustomize->isHidden());
    EXPECT_TRUE(d.GroupButton(2)->isHidden());
    d.GroupButton(0)->click(); // "Major"
    EXPECT_EQ(d.GroupButton(0)->text(), QStringLiteral("Major"));
    EXPECT_EQ(d.Choice(), ByteSetRange(1, 5));
    d.BitBtnAll->click();
    // "All" takes the members that have boxes, not the whole reference: 1 to 26 out of the offered
    // 0 to 255.
    EXPECT_EQ(d.Choice(), ByteSetRange(1, 26));
    d.BitBtnClear->click();
    EXPECT_TRUE(d.Choice().none());
    EXPECT_EQ(d.LabelCount->text(), QStringLiteral("0 objects"));

    d.Open(MakeByteSet({7, 12}), ByteSetRange(1, 12), "", ObjectKindHouses, 100);
    EXPECT_EQ(d.Box(1)->text(), QStringLiteral("Asc"));
    ASSERT_FALSE(d.ComboBoxHemisph->isHidden());
    // Setting the index from code does not send activated, which Qt keeps for a user's pick, so
    // the signal is sent by hand on the next line.
    d.ComboBoxHemisph->setCurrentIndex(0);
    emit d.ComboBoxHemisph->activated(0); // "Lower hemisph"
    // The hemisphere replaces the choice instead of adding to it: 7 and 12 from the opening are
    // gone.
    EXPECT_EQ(d.Choice(), ByteSetRange(1, 6));
    d.GroupButton(ObjectGroupFire)->click();
    d.GroupButton(ObjectGroupFire + 1)->click(); // "Earth" puts "Fire" up
    EXPECT_FALSE(d.GroupButton(ObjectGroupFire)->isChecked());
    EXPECT_TRUE(d.GroupButton(ObjectGroupFire + 1)->isChecked());
}

TEST_F(ObjectSetDialogTest, OkGivesTheChoiceAndCancelTheCallersSet)
{
    InstallObjectSetDialog();
    ASSERT_TRUE(ObjectSetSelectorInstalled());
    platform::DialogScript script;
    // The answer is queued before the call that opens the window, since that call returns when the
    // window has closed. The reference cast throws if another kind of window appears.
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_ObjSet&>(w);
        d.Box(5)->click();
        d.BitBtnOk->click();
        return d.ModalResult();
    });
    TByteSet set = MakeByteSet({2});
    // The set is both input and output: it goes in as {2}, the click adds 5, and OK writes {2, 5}
    // back.
    EXPECT_TRUE(ShowObjectSetDialog(set, ByteSetRange(1, 12), "", ObjectKindSigns, 100));
    EXPECT_EQ(set, MakeByteSet({2, 5}));

    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_ObjSet&>(w);
        // These clicks would turn {2, 5} into {5, 9}, so an unchanged set afterwards shows that
        // Cancel discards real edits.
        d.Box(2)->click();
        d.Box(9)->click();
        d.BitBtnCancel->click();
        return d.ModalResult();
    });
    // Through the hook that the other layers call.
    EXPECT_FALSE(SelectObjectSet(set, ByteSetRange(1, 12), "", ObjectKindSigns, 100));
    EXPECT_EQ(set, MakeByteSet({2, 5}));
    EXPECT_TRUE(ObjectSetDialog().Box(2) == nullptr); // the boxes go on closing
    EXPECT_TRUE(script.Failures().empty());
}

TEST_F(ObjectSetDialogTest, CustomizedSetsAreAddedChosenAndDeleted)
{
    TDD_ObjSet d;
    d.Open(MakeByteSet({0, 1}), ByteSetRange(0, 39), "", ObjectKindBodies, 100);
    d.SpeedButtonCustomize->click();
    EXPECT_FALSE(d.GroupBoxCustom->isHidden());
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& input = dynamic_cast<QInputDialog&>(w);
        EXPECT_EQ(input.windowTitle(), QStringLiteral("Type Name of set"));
        EXPECT_EQ(input.labelText(), QStringLiteral("Name"));
        input.setTextValue(QStringLiteral("Orange"));
        return int(platform::mrOk);
    });
    d.ButtonAdd->click();
    const std::string bytes = testsupport::ReadBytes(TDD_ObjSet::StandardSetsFile());
    // The file holds one record of fixed size. The size is asserted first because the first byte
    // is read and the record decoded from it.
    ASSERT_EQ(bytes.size(), StandartRecordSize);
    // The first byte is the length of the name: "Orange" has 6 letters.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(DecodeStandart(bytes).Members, MakeByteSet({0, 1}));
    ASSERT_EQ(d.ListBoxSets->count(), 1);
    EXPECT_EQ(d.ListBoxSets->item(0)->text(), QStringLiteral("Orange"));

    // An empty name adds nothing.
    script.AnswerModal([](QWidget&) { return int(platform::mrOk); });
    d.ButtonAdd->click();
    EXPECT_EQ(d.ListBoxSets->count(), 1);

    // A new dialog reads the file; "Choose" restores the set and hides the group.
    TDD_ObjSet again;
    // The start set differs from the stored one, so {0, 1} after "Choose" can come from the file
    // alone.
    again.Open(MakeByteSet({5, 6}), ByteSetRange(0, 39), "", ObjectKindBodies, 100);
    ASSERT_EQ(again.Standarts.size(), 1u);
    again.SpeedButtonCustomize->click();
    again.ListBoxSets->setCurrentRow(0);
    again.ButtonChoose->click();
    EXPECT_EQ(again.Choice(), MakeByteSet({0, 1}));
    EXPECT_TRUE(again.GroupBoxCustom->isHidden());
    EXPECT_FALSE(again.SpeedButtonCustomize->isChecked());

    again.ListBoxSets->setCurrentRow(0);
    again.ButtonDelete->click();
    EXPECT_EQ(again.ListBoxSets->count(), 0);
    // Deleting the only set leaves no record in the file, not an emptied one.
    EXPECT_TRUE(testsupport::ReadBytes(TDD_ObjSet::StandardSetsFile()).empty());
    EXPECT_TRUE(script.Failures().empty());
}

TEST_F(ObjectSetDialogTest, TheSizeIsKeptInFormSizeIni)
{
    {
        // The block ends the life of this file object before the dialog is made, and UpdateFile
        // has by then written the values the constructor will look for.
        platform::IniFile sizes(ProgramPath(kFormSizeFileName));
        sizes.WriteInteger("OPTIONS", "W_TDD_ObjSet", 777);
        sizes.WriteInteger("OPTIONS", "H_TDD_ObjSet", 555);
        sizes.UpdateFile();
    }
    auto dialog = std::make_unique<TDD_ObjSet>();
    // The size is there straight after construction, without Open or show.
    EXPECT_EQ(dialog->size(), QSize(777, 555));
    platform::DialogScript script;
    // The window is resized and then cancelled, so the size must be stored whatever the result is.
    script.AnswerModal([](QWidget& w) {
        w.resize(640, 420);
        return static_cast<int>(platform::mrCancel);
    });
    // The shared window keeps the size it was given after every showing.
    TByteSet set;
    ShowObjectSetDialog(set, ByteSetRange(0, 9), "", ObjectKindBodies, 10);
    const platform::IniFile sizes(ProgramPath(kFormSizeFileName));
    // The fallback 0 equals neither the old nor the new size, so a missing key fails the check
    // instead of passing unnoticed.
    const QSize kept(sizes.ReadInteger("OPTIONS", "W_TDD_ObjSet", 0),
                     sizes.ReadInteger("OPTIONS", "H_TDD_ObjSet", 0));
    EXPECT_EQ(kept, QSize(640, 420));
}

} // namespace
