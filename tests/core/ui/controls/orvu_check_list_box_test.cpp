// The three-state check-list grid and its item strings.
#include "core/ui/controls/orvu_check_list_box.hpp"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using qv::TCheckListStrings;
using qv::TOrvuCheckListBox;

namespace {

// An item is stored as state|text|enabled|tag. A lone field is the text, while with two fields the
// first is the state. What is missing or empty gets its default, state 0, enabled 1 and tag 0, so
// "|Mars||7" becomes "0|Mars|1|7".
TEST(CheckListStrings, FieldsAndDefaults)
{
    EXPECT_EQ(TCheckListStrings::Compose("Sun"), "0|Sun|1|0");
    EXPECT_EQ(TCheckListStrings::Compose("1|Moon"), "1|Moon|1|0");
    EXPECT_EQ(TCheckListStrings::Compose("|Mars||7"), "0|Mars|1|7");

    TCheckListStrings list;
    int changes = 0;
    std::vector<int> itemChanges;
    list.OnListChanged = [&] { ++changes; };
    list.OnItemChanged = [&](int i) { itemChanges.push_back(i); };
    list.Add("Sun");
    list.Add("2|Moon|0|42");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(list.Get(1), "Moon");
    // From "2|Moon|0|42": state 2 is grayed, the 0 disables the item and 42 is the tag.
    EXPECT_EQ(list.GetState(1), qv::csGrayed);
    EXPECT_FALSE(list.GetEnabled(1));
    EXPECT_EQ(list.GetTag(1), 42);

    list.Put(1, "Venus"); // a plain text resets the item
    EXPECT_EQ(list.Stored(1), "0|Venus|1|0");
    // Replacing a text is reported for its index alone; the list event doesn't fire.
    EXPECT_EQ(itemChanges, std::vector<int>{1});

    list.SetState(0, qv::csChecked);
    list.SetEnabled(0, false);
    list.SetTag(0, -3);
    // Each setter rewrote its own field and left the text as it was.
    EXPECT_EQ(list.Stored(0), "1|Sun|0|-3");
    list.Delete(0);
    // Two adds and one delete. Put and the three setters in between have not raised this count.
    EXPECT_EQ(changes, 3);
}

// Sorting goes by the text field and ignores case. Sorting the stored strings would put
// "2|Jupiter" last because of its state digit, and a case-sensitive order would put "Jupiter" and
// "Venus" before "earth".
TEST(CheckListStrings, SortByVisibleText)
{
    TCheckListStrings list;
    for (const char* s : {"1|mars|1|0", "0|Venus|1|0", "2|Jupiter|1|0", "0|earth|1|0"})
        list.Add(s);
    std::vector<int> itemChanges;
    // Attached after the adds, so only what the sort reports is recorded.
    list.OnItemChanged = [&](int i) { itemChanges.push_back(i); };
    list.SetSorted(true);
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list.Get(i));
    EXPECT_EQ(texts, (std::vector<std::string>{"earth", "Jupiter", "mars", "Venus"}));
    EXPECT_EQ(list.GetState(2), qv::csChecked) << "the states travel with their items";
    // A sort moves many items, so it sends a single event with -1 in place of an index.
    EXPECT_EQ(itemChanges, std::vector<int>{-1});
}

// The order decides where an unchecked item goes first: to grayed under coCheckUncheckGray, to
// checked under the other two. Both three-state orders are back at unchecked after three toggles.
TEST(CheckListBox, ThreeStateCycles)
{
    struct Case
    {
        qv::TCheckOrder order;
        std::vector<qv::TCheckState> states; // after each toggle
    };
    const Case cases[] = {
        {qv::coCheckUncheck, {qv::csChecked, qv::csUnchecked, qv::csChecked}},
        {qv::coCheckUncheckGray, {qv::csGrayed, qv::csChecked, qv::csUnchecked}},
        {qv::coCheckGrayUncheck, {qv::csChecked, qv::csGrayed, qv::csUnchecked}},
    };
    for (const Case& c : cases) {
        TOrvuCheckListBox box;
        box.SetItems({"Sun", "Moon"});
        box.SetCheckOrder(c.order);
        // Space acts on the selected row, so row 1 has to be selected first; row 0 must stay
        // unchecked.
        box.SetItemIndex(1);
        for (qv::TCheckState expected : c.states) {
            QTest::keyClick(&box, Qt::Key_Space);
            EXPECT_EQ(box.GetChecked(1), expected) << c.order;
        }
        EXPECT_EQ(box.GetChecked(0), qv::csUnchecked);
    }
    // A grayed item under the two-state order goes to unchecked.
    EXPECT_EQ(qv::NextCheckState(qv::coCheckUncheck, qv::csGrayed), qv::csUnchecked);
}

TEST(CheckListBox, EventsAroundAToggle)
{
    TOrvuCheckListBox box;
    box.SetItems({"Sun"});
    std::vector<int> changed;
    // Runs before the new state is stored and gets it by reference, so the handler can replace it.
    // Whatever the toggle proposed, grayed is stored and is also what OnStateChanged receives.
    box.OnStateChange = [](TOrvuCheckListBox*, int, qv::TCheckState& s) { s = qv::csGrayed; };
    box.OnStateChanged = [&](TOrvuCheckListBox*, int i, qv::TCheckState s) {
        changed.push_back(i);
        EXPECT_EQ(s, qv::csGrayed);
    };
    box.ToggleState(0);
    EXPECT_EQ(box.GetChecked(0), qv::csGrayed);
    EXPECT_EQ(changed, std::vector<int>{0});
    box.SetChecked(0, qv::csChecked); // no events
    EXPECT_EQ(changed.size(), 1u);
}

TEST(CheckListBox, MouseSelectsAndTogglesInTheBoxColumn)
{
    TOrvuCheckListBox box;
    box.SetItems({"Sun", "Moon", "Mars"});
    box.Items().SetEnabled(2, false);
    // Rows are one item height tall, and the check column is as wide as a row is high. So x = h /
    // 2 hits the box, x = h + 20 the text, and y = h + h / 2 the middle of row 1.
    const int h = box.ItemHeight();
    // Mouse events go to the viewport, which draws the rows, while key events go to the list
    // itself.
    QWidget* grid = box.viewport();

    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(h + 20, h + h / 2)); // text of row 1
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(box.GetChecked(1), qv::csUnchecked);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(h / 2, h + h / 2)); // its box
    EXPECT_EQ(box.GetChecked(1), qv::csChecked);

    // A disabled item never toggles; it is selected while SelectDisabled is on.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(h / 2, 2 * h + h / 2));
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(box.GetChecked(2), qv::csUnchecked);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.GetChecked(2), qv::csUnchecked);
    // With this off, a click on a disabled row is ignored altogether: the selection stays at 0.
    box.SetSelectDisabled(false);
    box.SetItemIndex(0);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(h / 2, 2 * h + h / 2));
    EXPECT_EQ(box.ItemIndex(), 0);

    // The double-click mode toggles only on the double click.
    box.SetCheckMode(qv::cmDoubleClick);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(h / 2, h / 2));
    EXPECT_EQ(box.GetChecked(0), qv::csUnchecked);
    // This double click lands on the text and still toggles, so in this mode the whole row counts
    // and not only the box column.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(h + 20, h / 2));
    EXPECT_EQ(box.GetChecked(0), qv::csChecked);
}

TEST(CheckListBox, RowsAndSelection)
{
    TOrvuCheckListBox box;
    EXPECT_EQ(box.RowCount(), 1) << "an empty list shows one empty row";
    box.SetItems({"a", "b", "c"});
    EXPECT_EQ(box.RowCount(), 3);
    box.SetItemIndex(2);
    box.Items().Add("d");
    EXPECT_EQ(box.ItemIndex(), -1) << "adding clears the selection";
    EXPECT_EQ(box.RowCount(), 4);
    EXPECT_GE(box.ItemHeight(), box.CheckSize());
}

TEST(CheckListBox, KeysSkipDisabledItemsWhenAsked)
{
    TOrvuCheckListBox box;
    // A 0 in the third field disables "b" and "d", which leaves rows 0, 2 and 4 enabled.
    box.SetItems({"a", "1|b|0|0", "c", "1|d|0|0", "e"});
    box.SetItemIndex(0);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.ItemIndex(), 1) << "disabled items can be selected by default";

    box.SetSelectDisabled(false);
    box.SetItemIndex(0);
    QTest::keyClick(&box, Qt::Key_Down);
    // Down steps over row 1 to 2, then over row 3 to 4, and Up comes back to 2 the same way.
    EXPECT_EQ(box.ItemIndex(), 2);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.ItemIndex(), 4);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.ItemIndex(), 2);
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(box.ItemIndex(), 4);
    QTest::keyClick(&box, Qt::Key_Home);
    EXPECT_EQ(box.ItemIndex(), 0);

    TOrvuCheckListBox blocked;
    blocked.SetItems({"a", "1|b|0|0"});
    blocked.SetSelectDisabled(false);
    blocked.SetItemIndex(0);
    QTest::keyClick(&blocked, Qt::Key_Down);
    EXPECT_EQ(blocked.ItemIndex(), 0) << "no enabled item below: the selection stays";
}

TEST(CheckListBox, CellPainting)
{
    TOrvuCheckListBox box;
    box.SetItems({"1|Sun|1|0", "Moon"});
    box.SetItemIndex(0);
    box.RowColors[1] = platform::clRed;
    const int h = box.ItemHeight();
    QImage image(120, 2 * h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the canvas before the image is read, so the painting on it is
        // finished by then.
        platform::Canvas canvas(&image);
        box.DrawCell(canvas, 0, {0, 0, 120, h});
        // The rectangle is given as left, top, right, bottom, so row 1 reaches from h to 2 * h.
        box.DrawCell(canvas, 1, {0, h, 120, 2 * h});
    }
    // The selected row is light cyan, the other the window colour.
    EXPECT_EQ(QColor(image.pixel(110, 1)), QColor(179, 255, 255));
    EXPECT_EQ(QColor(image.pixel(110, h + 1)), QColor(255, 255, 255));
    // Row 0 carries a tick: black pixels inside its box; row 1's box is empty inside.
    const int boxLeft = (h - box.CheckSize()) / 2;
    // Counts dark pixels inside a box whose top edge is given. The three pixels left out on each
    // side keep the box's own outline out of the count.
    auto darkInBox = [&](int top) {
        int dark = 0;
        for (int x = boxLeft + 3; x < boxLeft + box.CheckSize() - 3; ++x)
            for (int y = top + 3; y < top + box.CheckSize() - 3; ++y)
                if (qGray(image.pixel(x, y)) < 64) ++dark;
        return dark;
    };
    EXPECT_GT(darkInBox((h - box.CheckSize()) / 2), 5);
    EXPECT_EQ(darkInBox(h + (h - box.CheckSize()) / 2), 0);
    // Row 1's text is drawn in its row colour.
    bool red = false;
    // Starts to the right of the check column, so only the text can supply the red.
    for (int x = h; x < 120 && !red; ++x)
        for (int y = h; y < 2 * h; ++y) {
            const QColor c(image.pixel(x, y));
            // Wide limits instead of an exact red, since smoothed letters blend with the
            // background.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) red = true;
        }
    EXPECT_TRUE(red);

    // An empty list still has one row, and drawing that row must not read an item or paint a box.
    TOrvuCheckListBox empty;
    QImage blank(120, h, QImage::Format_RGB32);
    blank.fill(Qt::white);
    {
        platform::Canvas canvas(&blank);
        empty.DrawCell(canvas, 0, {0, 0, 120, h});
    }
    // Probes one pixel inside the place where the left edge of a check box would be, at half the
    // row height.
    EXPECT_EQ(QColor(blank.pixel(boxLeft + 1, h / 2)), QColor(255, 255, 255)) << "no check box";
}

} // namespace
