/*
 * Builds labels, buttons, check boxes, spin boxes and lists through the Make functions and reads
 * their properties back through Qt. The tests share no state: each creates its own parent widget
 * on the stack, makes controls under it and compares name, text, range or choice with what was
 * asked. Tables of cases cover requests outside the allowed range, where the control has to show a
 * limit or no choice instead.
 */
#include "platform/ui/controls.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(ControlsTest, ButtonsCarryNameCaptionHintAndParent)
{
    // As Qt parent the form owns these controls and deletes them when it goes out of scope, so the
    // raw pointers must not be deleted here.
    QWidget form;
    auto* push = MakeButton(&form, "BitBtn1", "Calculate", "Start the run");
    EXPECT_EQ(push->parent(), &form);
    EXPECT_EQ(push->objectName(), "BitBtn1");
    EXPECT_EQ(push->text(), "Calculate");
    EXPECT_EQ(push->toolTip(), "Start the run");

    auto* tool = MakeToolButton(&form, "SpeedButton3", "Cl->");
    EXPECT_EQ(tool->objectName(), "SpeedButton3");
    EXPECT_EQ(tool->text(), "Cl->");
    EXPECT_TRUE(tool->toolTip().isEmpty());
    EXPECT_FALSE(tool->isCheckable());

    // Checkable hands back the button it was given, so it can wrap the call that makes it.
    auto* glyph = Checkable(MakeToolButton(&form, "Shape1", QString(QChar(0x2191)), "Up"));
    EXPECT_EQ(glyph->text(), QString(QChar(0x2191)));
    EXPECT_TRUE(glyph->isCheckable());

    // No name leaves the control unnamed; an empty hint leaves it without a tooltip.
    auto* bare = MakeButton(&form, nullptr, "...", "");
    EXPECT_TRUE(bare->objectName().isEmpty());
    EXPECT_TRUE(bare->toolTip().isEmpty());
}

TEST(ControlsTest, CaptionsAreSingleByteTexts)
{
    QWidget form;
    // 0xB0 is the degree sign of the program's single-byte texts.
    EXPECT_EQ(MakeLabel(&form, "Label1", "Orb, \xB0")->text(), QString("Orb, ") + QChar(0xB0));
    // The hex escape ends at the first character that is no hex digit, here the n. A text going on
    // with a letter from a to f would have to be split into two literals.
    EXPECT_EQ(MakeCheck(&form, "CheckBox1", "\xC4nderung")->text(), QChar(0xC4) + QString("nderung"));
    EXPECT_TRUE(MakeLabel(&form, "Label2")->text().isEmpty());
}

TEST(ControlsTest, CheckBoxesStartAsAsked)
{
    QWidget form;
    EXPECT_FALSE(MakeCheck(&form, "CheckBox1", "Use")->isChecked());
    EXPECT_TRUE(MakeCheck(&form, "CheckBox2", "Use", true)->isChecked());
}

TEST(ControlsTest, SpinBoxesKeepRangeStepAndValue)
{
    QWidget form;
    struct Case
    {
        int lo, hi, value, step, shown;
    };
    // A value outside the range moves to the nearer limit: 25 in 0..10 shows 10, and -9 in -5..5
    // shows -5.
    for (const Case c : {Case{1, 100, 14, 1, 14}, Case{0, 10, 25, 2, 10}, Case{-5, 5, -9, 1, -5}}) {
        auto* s = MakeSpin(&form, "SpinEdit1", c.lo, c.hi, c.value, c.step);
        EXPECT_EQ(s->minimum(), c.lo);
        EXPECT_EQ(s->maximum(), c.hi);
        EXPECT_EQ(s->singleStep(), c.step);
        EXPECT_EQ(s->value(), c.shown) << c.lo << ".." << c.hi << " given " << c.value;
    }
    // Without a value the box shows the number of its range nearest to 0.
    EXPECT_EQ(MakeSpin(&form, "SpinEdit2", 50, 3000)->value(), 50);
    EXPECT_EQ(MakeSpin(&form, "SpinEdit3", -10, 10)->value(), 0);
    EXPECT_EQ(MakeSpin(&form, "SpinEdit4", -10, -2)->value(), -2);
}

TEST(ControlsTest, NumberBoxesRoundToTheirDecimals)
{
    QWidget form;
    // QDoubleSpinBox rounds a value when it is set, so the four decimals must be in place first:
    // at Qt's default of two, 0.12345 would become 0.12 and the lost digits would not return.
    auto* n = MakeNumber(&form, "NumInp1", 0.0001, 1000, 0.12345, 4);
    EXPECT_EQ(n->decimals(), 4);
    EXPECT_DOUBLE_EQ(n->minimum(), 0.0001);
    EXPECT_DOUBLE_EQ(n->maximum(), 1000);
    EXPECT_DOUBLE_EQ(n->value(), 0.1235);
    EXPECT_DOUBLE_EQ(n->singleStep(), 1.0);

    auto* two = MakeNumber(&form, "NumInp2", 0, 10, 3.14159, 2, 0.1);
    EXPECT_DOUBLE_EQ(two->value(), 3.14);
    EXPECT_DOUBLE_EQ(two->singleStep(), 0.1);
}

TEST(ControlsTest, ListsChooseTheirItemOrNone)
{
    QWidget form;
    struct Case
    {
        int index, chosen;
    };
    // Three items have the indexes 0 to 2. Index 3 is past the end and chooses nothing, just as -1
    // does.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{-1, -1}, Case{3, -1}}) {
        auto* box = MakeCombo(&form, "ComboBox1", {"Sigmoid", "Linear", "Sigmoid-Linear"}, c.index);
        EXPECT_EQ(box->count(), 3);
        EXPECT_EQ(box->currentIndex(), c.chosen) << c.index;
        auto* same = MakeCombo(&form, "ComboBox2", QStringList{"a", "b", "c"}, c.index);
        EXPECT_EQ(same->currentIndex(), c.chosen) << c.index;
    }
    EXPECT_EQ(MakeCombo(&form, "ComboBox3", {"\xB0"})->itemText(0), QString(QChar(0xB0)));
    auto* empty = MakeCombo(&form, "ComboBox4");
    EXPECT_EQ(empty->count(), 0);
    EXPECT_EQ(empty->currentIndex(), -1);
}

} // namespace
