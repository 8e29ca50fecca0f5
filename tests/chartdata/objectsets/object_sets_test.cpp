// The rules of the Objects dialog: offered members, groups, the box-click rule, the group buttons,
// the layout and the Customized Sets file.
#include "chartdata/objectsets/object_sets.hpp"
#include "core/aspects/aspects.hpp"
#include "core/settings/aspect_settings.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(ObjectSets, OfferedMembersFollowTheKindAndTheReference)
{
    // AspectsInUse is shared state that bounds the offered aspects, so its value is kept here and
    // put back once the calls that depend on it are done.
    const int inUse = AspectsInUse;
    AspectsInUse = 26;
    // Body 39 is the last one that passes; 40 and 45 are dropped although the reference set holds
    // them.
    EXPECT_EQ(OfferedObjectMembers(ObjectKindBodies, MakeByteSet({0, 5, 39, 40, 45})),
              MakeByteSet({0, 5, 39}));
    EXPECT_EQ(OfferedObjectMembers(ObjectKindAspects, ByteSetRange(0, 255)), ByteSetRange(1, 26));
    EXPECT_EQ(OfferedObjectMembers(ObjectKindSigns, ByteSetRange(0, 20)), ByteSetRange(1, 12));
    EXPECT_EQ(OfferedObjectMembers(ObjectKindHouses, MakeByteSet({0, 12, 13})), MakeByteSet({12}));
    // EXPECT failures do not leave the test, so this line is reached even when a check above
    // fails.
    AspectsInUse = inUse;

    // A negative greatest number is replaced by 250; 100 passes unchanged.
    EXPECT_EQ(ObjectSetGreatest(-6), 250);
    EXPECT_EQ(ObjectSetGreatest(100), 100);
    // With a greatest number of 1, All and Clear are disabled; from 2 they are available.
    EXPECT_FALSE(ObjectSetAllClearEnabled(1));
    EXPECT_TRUE(ObjectSetAllClearEnabled(2));

    const auto bodies = ObjectGroupSets(ObjectKindBodies);
    EXPECT_EQ(bodies[0], ByteSetRange(0, 9));
    EXPECT_EQ(bodies[1], MakeByteSet({18, 21, 24, 27}));
    EXPECT_TRUE(bodies[ObjectGroupFire].none());
    EXPECT_FALSE(ObjectGroupEnabled(ObjectKindBodies, 2, bodies[2], ByteSetRange(0, 17)));
    // One offered member is enough for group 1: 24 is in both sets. Group 0 below stays enabled
    // even though 24 lies outside its 0 to 9.
    EXPECT_TRUE(ObjectGroupEnabled(ObjectKindBodies, 1, bodies[1], MakeByteSet({24})));
    EXPECT_TRUE(ObjectGroupEnabled(ObjectKindBodies, 0, bodies[0], MakeByteSet({24})));
    // For signs the group is enabled even with nothing offered.
    EXPECT_TRUE(ObjectGroupEnabled(ObjectKindSigns, 2, MakeByteSet({3}), {}));
    const auto signs = ObjectGroupSets(ObjectKindSigns);
    EXPECT_EQ(signs[ObjectGroupFire], MakeByteSet({1, 5, 9}));
    EXPECT_EQ(signs[6], MakeByteSet({4, 8, 12}));
    EXPECT_TRUE(ObjectGroupSets(ObjectKindAspects)[2].none());
    // Hemispheres 2 and 3 split the twelve houses between them; the first runs across the wrap
    // from 12 to 1.
    EXPECT_EQ(HemisphereSet(2), MakeByteSet({1, 2, 3, 10, 11, 12}));
    EXPECT_EQ(HemisphereSet(3), ByteSetRange(4, 9));
}

TEST(ObjectSets, TheBoxClickRuleKeepsTheGreatestNumber)
{
    // One row is one click on a fresh choice: the set checked before it, the greatest number, the
    // member clicked and the set expected afterwards.
    struct Case
    {
        const char* what;
        TByteSet checked;
        int greatest;
        int click;
        TByteSet expected;
    };
    const Case cases[] = {
        {"a second box at 1 unchecks the first", MakeByteSet({2}), 1, 6, MakeByteSet({6})},
        {"the only box unchecked at 1 checks the first offered", MakeByteSet({6}), 1, 6, MakeByteSet({1})},
        {"at 2 a click on 5 unchecks the lowest other", MakeByteSet({3, 7}), 2, 5, MakeByteSet({5, 7})},
        {"below the greatest nothing else changes", MakeByteSet({3, 7}), 3, 5, MakeByteSet({3, 5, 7})},
        {"unchecking at 2 leaves the rest", MakeByteSet({3, 7}), 2, 7, MakeByteSet({3})},
        {"a member not offered is left alone", MakeByteSet({3}), 2, 0, MakeByteSet({3})},
    };
    // Each row offers 1 to 12, which is why 0 counts as not offered and 1 is the first offered. In
    // the third row, adding 5 to {3, 7} makes three members where 2 are allowed, so 3, the lowest
    // one not clicked, goes and {5, 7} remains.
    for (const Case& c : cases) {
        ObjectSetChoice choice(ByteSetRange(1, 12), c.checked, c.greatest);
        choice.Click(c.click);
        EXPECT_EQ(choice.Checked(), c.expected) << c.what;
    }
    // The caller's set is cut to the offered members and the greatest number.
    EXPECT_EQ(ObjectSetChoice(MakeByteSet({1, 2}), MakeByteSet({2, 45}), 100).Checked(), MakeByteSet({2}));
    // The starting set loses its highest members, here 8, whereas a click over the limit removes
    // the lowest.
    EXPECT_EQ(ObjectSetChoice(ByteSetRange(0, 9), MakeByteSet({3, 5, 8}), 2).Checked(), MakeByteSet({3, 5}));
}

TEST(ObjectSets, GroupButtonsAllClearAndAssign)
{
    const int inUse = AspectsInUse;
    // Must be set before OfferedObjectMembers is called below, because the offered aspects are
    // worked out from it at that moment.
    AspectsInUse = 26;
    ObjectSetChoice aspects(OfferedObjectMembers(ObjectKindAspects, ByteSetRange(0, 255)), MakeByteSet({12}),
                            100);
    // The flag tells whether the group is checked or unchecked. Member 12 is outside the group and
    // stays through both presses.
    aspects.PressGroup(ObjectGroupSets(ObjectKindAspects)[0], true);
    EXPECT_EQ(aspects.Checked(), MakeByteSet({1, 2, 3, 4, 5, 12}));
    aspects.PressGroup(ObjectGroupSets(ObjectKindAspects)[0], false);
    EXPECT_EQ(aspects.Checked(), MakeByteSet({12}));
    aspects.All();
    EXPECT_EQ(aspects.Checked(), ByteSetRange(1, 26));
    aspects.Clear();
    EXPECT_TRUE(aspects.Checked().none());
    AspectsInUse = inUse;

    ObjectSetChoice houses(ByteSetRange(1, 12), MakeByteSet({7, 8, 12}), 100);
    // Assign replaces the whole checked set, unlike PressGroup: 7, 8 and 12 disappear.
    houses.Assign(HemisphereSet(0)); // "Lower hemisph"
    EXPECT_EQ(houses.Checked(), ByteSetRange(1, 6));

    // At most the greatest number: the box-click rule bounds a group that is larger.
    ObjectSetChoice few(ByteSetRange(0, 39), {}, 3);
    // The group has ten members, 0 to 9, but only three may be checked. The test fixes the count
    // and that 9 is among them, not which other two remain.
    few.PressGroup(ObjectGroupSets(ObjectKindBodies)[0], true);
    EXPECT_EQ(few.CheckedCount(), 3);
    EXPECT_TRUE(few.Checked().test(9)); // the latest change stays
}

TEST(ObjectSets, LayoutGoesDownTheColumns)
{
    // The width is the sum of both arguments plus 2, and the row height below is its argument plus
    // 3.
    EXPECT_EQ(ObjectColumnWidth(20, 120), 142);
    EXPECT_EQ(ObjectRowHeight(17), 20);
    EXPECT_EQ(ObjectRowsPerColumn(202, 20), 10);
    // A height smaller than one row still gives 1, so a cell index can always be divided by the
    // row count.
    EXPECT_EQ(ObjectRowsPerColumn(10, 20), 1);
    const ObjectCellPlace first = PlaceOfObjectCell(0, 10, 142, 20, 15);
    EXPECT_EQ(first.PanelLeft, 1);
    EXPECT_EQ(first.PanelTop, 1);
    EXPECT_EQ(first.BoxLeft, 21);
    EXPECT_EQ(first.BoxTop, 3);
    // Cells are counted from 0. Index 11 with 10 rows is column 1, row 1: the panel's left edge is
    // 1 + 142 = 143, its top 1 + 20 = 21, and the box starts 20 further right at 163.
    const ObjectCellPlace twelfth = PlaceOfObjectCell(11, 10, 142, 20, 15);
    EXPECT_EQ(twelfth.PanelLeft, 143);
    EXPECT_EQ(twelfth.PanelTop, 21);
    EXPECT_EQ(twelfth.BoxLeft, 163);
    // Panels of 30 pixels: the boxes move right with them.
    EXPECT_EQ(PlaceOfObjectCell(11, 10, ObjectColumnWidth(30, ObjectBoxWidth), 20, 15).BoxLeft, 152 + 31);
}

TEST(ObjectSets, CustomizedSetsFileKeepsItsRecords)
{
    const testsupport::ScratchFolder folder;
    const auto file = folder / StandardSetFileName(0);
    EXPECT_EQ(file.filename().string(), "Standard_Set_0_0.ini");
    EXPECT_TRUE(LoadStandardSets(file).empty()); // missing file

    const TStandarts orange{"Orange", MakeByteSet({0, 1})};
    // The name is longer than the 100 characters a record holds, and members 0 and 255 are the two
    // ends of the set.
    const TStandarts wide{std::string(120, 'w'), MakeByteSet({0, 39, 255})};
    ASSERT_TRUE(SaveStandardSets(file, {orange, wide}));
    const std::string bytes = testsupport::ReadBytes(file);
    // Has to be an ASSERT: the checks below index into the bytes and need both records to be
    // there.
    ASSERT_EQ(bytes.size(), 2 * StandartRecordSize);
    // A record starts with the length of the name, followed by 100 bytes for its text. The set
    // therefore begins at byte 101, lowest bit first, so members 0 and 1 give 1 + 2 = 3.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(bytes.substr(1, 6), "Orange");
    EXPECT_EQ(bytes[101], 3); // members 0 and 1 in the first byte of the set
    // The set takes 32 bytes, so the second record starts at 101 + 32 = 133 with its length byte,
    // which holds the cut length 100 and not 120.
    EXPECT_EQ(static_cast<unsigned char>(bytes[133]), 100u);

    const auto loaded = LoadStandardSets(file);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], orange);
    EXPECT_EQ(loaded[1].Name, std::string(100, 'w'));
    EXPECT_EQ(loaded[1].Members, wide.Members);

    // A damaged file: the records before the damage are kept.
    testsupport::WriteBytes(file, bytes.substr(0, StandartRecordSize + 50));
    // Only 50 bytes of the second record are left, so it is dropped whole instead of being loaded
    // in part.
    const auto damaged = LoadStandardSets(file);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0], orange);

    // A file that cannot be written is reported and the old one kept.
    EXPECT_FALSE(SaveStandardSets(folder.path(), {orange}));
}

} // namespace
