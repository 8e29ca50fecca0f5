// Window controls stored in a settings file, keyed by their object names.
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/controls/shape.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using testsupport::ScratchFolder;

namespace {

// One control of every kind, with values that differ from those a new window starts with.
struct ControlSet
{
    // Declared first because members are initialised in declaration order: each control below
    // takes this widget as its parent. As the parent it also deletes them, so the raw pointers
    // need no cleanup of their own.
    QWidget window;
    qv::THEditMask* hedit = new qv::THEditMask(&window);
    QTabWidget* pages = new QTabWidget(&window);
    qv::TLongEditMask* longEdit = new qv::TLongEditMask(&window);
    QCheckBox* check = new QCheckBox(&window);
    QComboBox* combo = new QComboBox(&window);
    QSpinBox* spin = new QSpinBox(&window);
    qv::TNumInp* num = new qv::TNumInp(&window);
    QListWidget* list = new QListWidget(&window);
    QScrollBar* scroll = new QScrollBar(&window);
    qv::TCheckListBox* checkList = new qv::TCheckListBox(&window);
    QLineEdit* edit = new QLineEdit(&window);
    qv::TShape* shape = new qv::TShape(&window);
    QSlider* track = new QSlider(&window);
    QLabel* label = new QLabel(&window); // not a stored kind

    ControlSet()
    {
        // Names and objects are matched by position, so a new control has to go into both arrays
        // at the same place and raise the loop count of 14. The names matter beyond this struct,
        // since they become the keys in the settings file.
        const char* names[] = {"HEditMask1", "PageControl1", "LongEditMask1", "CheckBox1",  "ComboBox2",
                               "SpinEdit1",  "NumInp1",      "ListBox1",      "ScrollBar1", "CheckListBox1",
                               "Edit1",      "Shape1",       "TrackBar1",     "Label1"};
        QObject* objects[] = {hedit, pages,  longEdit,  check, combo, spin,  num,
                              list,  scroll, checkList, edit,  shape, track, label};
        for (int i = 0; i < 14; ++i)
            objects[i]->setObjectName(QString::fromLatin1(names[i]));
        hedit->SetEditMaskType(qv::THEditMaskType::L360);
        // A tab widget ignores an index it has no page for, so the pages must exist before index 2
        // can be set or read back. The first page added becomes the current one, which gives a new
        // window index 0 against the stored 2.
        for (int i = 0; i < 3; ++i)
            pages->addTab(new QWidget, QString::number(i));
        longEdit->SetMaxMinValue(qv::TLongType::L_1_31);
        combo->addItems({"a", "b", "c"});
        // A spin box stops at 99 by default and would clamp the stored 640, so the range has to be
        // widened before any value is set or read.
        spin->setRange(0, 1000);
        num->SetMax(1000);
        list->addItems({"x", "y", "z"});
        scroll->setRange(0, 100);
        for (const char* item : {"Sun", "Moon", "Mars"})
            checkList->AddItem(item);
        track->setRange(0, 50);
    }
    // The label is handed over along with the rest, so both writing and reading have to pass over
    // a kind they do not store.
    std::vector<QObject*> All() const
    {
        return {hedit, pages,  longEdit,  check, combo, spin,  num,
                list,  scroll, checkList, edit,  shape, track, label};
    }
    void SetStoredValues()
    {
        // The digits after the point are minutes and seconds, not a decimal fraction: 123.4530
        // shows in the mask as 123 degrees, 45 minutes, 30 seconds.
        hedit->SetValue(123.4530);
        pages->setCurrentIndex(2);
        longEdit->SetValue(17);
        check->setChecked(true);
        combo->setCurrentIndex(1);
        spin->setValue(640);
        num->SetValue(12.5);
        list->setCurrentRow(2);
        scroll->setValue(33);
        // Ticking the first and third items leaves a gap at "Moon", so a mix-up of positions or a
        // tick on everything would show.
        checkList->SetChecked(0, true);
        checkList->SetChecked(2, true);
        // The space behind the last escape also ends it; a "c" directly after \xA9 would be taken
        // as one more hex digit.
        edit->setText(QString::fromUtf8("Ab\xC3\xA9 c")); // "é" is byte 233 in the file
        shape->SetBrushColor(0x0000FF);
        track->setValue(42);
    }
};

class SpecIniControlsTest : public ::testing::Test
{
protected:
    // Gives the same path on every call within a test, which lets a second ini object open what an
    // earlier one wrote.
    std::filesystem::path File() const { return folder_ / "Window.ini"; }
    ScratchFolder folder_;
};

// Saves one set of controls, checks the raw text in the file, then loads a second, untouched set
// from it. The two halves catch different faults: a wrong format that happens to read back
// correctly fails on the text, a wrong reader fails on the controls.
TEST_F(SpecIniControlsTest, EveryKindRoundTripsUnderItsName)
{
    {
        ControlSet saved;
        saved.SetStoredValues();
        qv::TSpecIniFile ini(File());
        WriteControls(ini, "CONTROLS", saved.All());
        // Writes the values out before the scope ends, as the blocks below open the file through
        // new objects.
        ini.UpdateFile();
    }
    {
        qv::TSpecIniFile ini(File());
        // Floating point values are stored with ten decimals, whatever the control itself
        // displays.
        EXPECT_EQ(ini.ReadString("CONTROLS", "HEditMask1", ""), "123.4530000000");
        EXPECT_EQ(ini.ReadString("CONTROLS", "PageControl1", ""), "2");
        EXPECT_EQ(ini.ReadString("CONTROLS", "CheckBox1", ""), "1");
        EXPECT_EQ(ini.ReadString("CONTROLS", "NumInp1", ""), "12.5000000000");
        // Each ticked item is stored as its text followed by "~", in list order. "Moon" is not
        // ticked and so leaves no trace.
        EXPECT_EQ(ini.ReadString("CONTROLS", "CheckListBox1", ""), "Sun~Mars~");
        EXPECT_EQ(ini.ReadString("CONTROLS", "Edit1", ""), "Ab\xE9 c");
        EXPECT_EQ(ini.ReadString("CONTROLS", "Shape1", ""), "255");
        // The default differs from an empty string, so this tells a key that was never written
        // from one written without a value.
        EXPECT_EQ(ini.ReadString("CONTROLS", "Label1", "<absent>"), "<absent>");
    }
    ControlSet restored;
    restored.checkList->SetChecked(1, true); // unticked by the stored text
    qv::TSpecIniFile ini(File());
    ReadControls(ini, "CONTROLS", restored.All());
    EXPECT_DOUBLE_EQ(restored.hedit->Value(), 123.4530);
    EXPECT_EQ(restored.hedit->Text(), "123  \xB0 45 '  30 \" ");
    EXPECT_EQ(restored.pages->currentIndex(), 2);
    EXPECT_EQ(restored.longEdit->Value(), 17);
    EXPECT_TRUE(restored.check->isChecked());
    EXPECT_EQ(restored.combo->currentIndex(), 1);
    EXPECT_EQ(restored.spin->value(), 640);
    EXPECT_DOUBLE_EQ(static_cast<double>(restored.num->Value()), 12.5);
    // The stored text is 12.5000000000, but the control drops the trailing zeros when it shows the
    // value.
    EXPECT_EQ(restored.num->text(), QStringLiteral("12.5"));
    EXPECT_EQ(restored.list->currentRow(), 2);
    EXPECT_EQ(restored.scroll->value(), 33);
    EXPECT_TRUE(restored.checkList->Checked(0));
    EXPECT_FALSE(restored.checkList->Checked(1));
    EXPECT_TRUE(restored.checkList->Checked(2));
    EXPECT_EQ(restored.edit->text(), QString::fromUtf8("Ab\xC3\xA9 c"));
    EXPECT_EQ(restored.shape->BrushColor(), 0x0000FFu);
    EXPECT_EQ(restored.track->value(), 42);
}

TEST_F(SpecIniControlsTest, AMissingKeyLeavesTheControl)
{
    ControlSet set;
    set.SetStoredValues();
    qv::TSpecIniFile ini(File());
    // Puts the section in place with a key that no control has, so that the lookups fail on the
    // key and not on the section.
    ini.WriteString("CONTROLS", "Unrelated", "1");
    ReadControls(ini, "CONTROLS", set.All());
    EXPECT_DOUBLE_EQ(set.hedit->Value(), 123.4530);
    EXPECT_EQ(set.pages->currentIndex(), 2);
    EXPECT_EQ(set.longEdit->Value(), 17);
    EXPECT_TRUE(set.check->isChecked());
    EXPECT_EQ(set.combo->currentIndex(), 1);
    EXPECT_EQ(set.spin->value(), 640);
    EXPECT_DOUBLE_EQ(static_cast<double>(set.num->Value()), 12.5);
    EXPECT_EQ(set.list->currentRow(), 2);
    EXPECT_EQ(set.scroll->value(), 33);
    EXPECT_EQ(set.edit->text(), QString::fromUtf8("Ab\xC3\xA9 c"));
    EXPECT_EQ(set.shape->BrushColor(), 0x0000FFu);
    EXPECT_EQ(set.track->value(), 42);
    // The one exception: a check list without its key has no item ticked.
    EXPECT_FALSE(set.checkList->Checked(0));
    EXPECT_FALSE(set.checkList->Checked(2));
}

TEST_F(SpecIniControlsTest, PagesAndListsOutOfRange)
{
    ControlSet set;
    set.SetStoredValues();
    qv::TSpecIniFile ini(File());
    ini.WriteString("CONTROLS", "PageControl1", "-1");
    // The combo box holds three items, so 7 is past its end. It loses its selection, while the
    // page control below keeps page 2 when given 9 for its three pages.
    ini.WriteString("CONTROLS", "ComboBox2", "7");
    ReadControls(ini, "CONTROLS", set.All());
    EXPECT_EQ(set.pages->currentIndex(), 2) << "-1 leaves the active page";
    EXPECT_EQ(set.combo->currentIndex(), -1) << "an index the list does not have selects nothing";
    ini.WriteString("CONTROLS", "PageControl1", "9");
    ReadControls(ini, "CONTROLS", set.All());
    EXPECT_EQ(set.pages->currentIndex(), 2);
}

// An item is ticked when its text plus "~" occurs anywhere in the stored string. The separator
// stops a match on the start of a longer name, but not on its end, and the two halves of the test
// show one case each.
TEST_F(SpecIniControlsTest, CheckListReadingIsASubstringTest)
{
    qv::TCheckListBox box;
    box.setObjectName("CheckListBox1");
    qv::TSpecIniFile ini(File());

    for (const char* item : {"Ma", "Mars"})
        box.AddItem(item);
    ini.WriteString("CONTROLS", "CheckListBox1", "Mars~");
    ReadControls(ini, "CONTROLS", {&box});
    // "Ma~" does not occur in "Mars~", because the "r" follows where the separator would have to
    // be.
    EXPECT_FALSE(box.Checked(0));
    EXPECT_TRUE(box.Checked(1));

    box.clear();
    for (const char* item : {"A", "BA"})
        box.AddItem(item);
    ini.WriteString("CONTROLS", "CheckListBox1", "BA~");
    ReadControls(ini, "CONTROLS", {&box});
    EXPECT_TRUE(box.Checked(0)) << "\"BA~\" holds \"A~\"";
    EXPECT_TRUE(box.Checked(1));
}

} // namespace
