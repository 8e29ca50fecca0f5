/*
 * Tests the frame that edits one indicator descriptor, the dialog around it and the pickers that
 * choose an indicator from a set of slots. SetStockIndex puts a record into the controls and
 * GetStockIndex writes the fields of the chosen kind back, leaving the others alone. Init comes
 * first: it sets the notification code, the owner window, the data source and the kinds on offer.
 * User changes then reach the owner as a message with that code. Handlers that normally run from a
 * timer are called by hand.
 */
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using platform::DialogScript;

// Kinds are numbered 0 to 12, which gives the 13 entries the dialog test expects.
std::set<int> AllKinds()
{
    std::set<int> s;
    for (int k = 0; k < 13; ++k)
        s.insert(k);
    return s;
}

// A window that counts the messages addressed to it.
class Owner : public platform::Form
{
public:
    int received = 0;
    int code = 0;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam lParam) override
    {
        // The message names its target window by handle in lParam. A message for another window
        // must not raise the count.
        if (qv::WindowFromHandle(lParam) == this) {
            ++received;
            code = message;
        }
    }
};

TEST(StockIndexFrame, OnlyAllowedKindsAreOffered)
{
    testsupport::Application();
    qv::TFrame_Stock_Index frame;
    // Kind 40 does not exist, so it adds no entry and the list has two.
    frame.Init(-1, nullptr, nullptr, {1, 5, 40});
    ASSERT_EQ(frame.KindCombo->count(), 2);
    EXPECT_EQ(frame.KindCombo->itemText(0), "Moving Average");
    EXPECT_EQ(frame.KindCombo->itemText(1), "Turning Points (Zigzag)");
    // Page numbers equal kind numbers: page 1 belongs to an allowed kind, page 3 does not.
    EXPECT_TRUE(frame.PageControl1->isTabVisible(1));
    EXPECT_FALSE(frame.PageControl1->isTabVisible(3));
    // The program-wide record (Kind 3) selects no entry but shows the oscillator page.
    EXPECT_EQ(frame.KindCombo->currentIndex(), -1);
    EXPECT_EQ(frame.PageControl1->currentIndex(), 3);
    EXPECT_EQ(frame.RPO_MA2->value(), 50);
    EXPECT_EQ(frame.PageControl1->tabText(3), "");
    // The entries run from 0 to 110, so the one checked next is the last.
    EXPECT_EQ(frame.ValueKindList->count(), 111);
    EXPECT_EQ(frame.ValueKindList->item(110)->text(), "RESERVED15");
}

TEST(StockIndexFrame, ReadingWritesOnlyTheChosenKindsFields)
{
    testsupport::Application();
    qv::TFrame_Stock_Index frame;
    frame.Init(-1, nullptr, nullptr, AllKinds());
    qv::TIndicatorDescriptor shown;
    shown.Kind = 7;
    shown.VxSource = 0;
    shown.VxFloor = 2.5;
    frame.SetStockIndex(shown);
    frame.VolSmooth->setValue(9);
    frame.TimerTick(); // alpha follows the smooth value on screen
    qv::TIndicatorDescriptor out;
    // A marker in a field that kind 7 does not use; it must survive the read.
    out.MaPeriod = 77;
    frame.GetStockIndex(out);
    EXPECT_EQ(out.Kind, 7);
    // The factor is 2 / (n + 1): a smooth value of 9 gives 2 / 10 = 0.2.
    EXPECT_DOUBLE_EQ(out.VxAlpha, 0.2);
    EXPECT_DOUBLE_EQ(out.VxFloor, 2.5);
    EXPECT_EQ(out.MaPeriod, 77);

    // These two kinds have no fields of their own, so reading may change nothing but Kind. The 9
    // in RpoWin1 would reveal a stray write.
    for (int kind : {4, 6}) {
        qv::TIndicatorDescriptor r;
        r.Kind = kind;
        frame.SetStockIndex(r);
        qv::TIndicatorDescriptor before;
        before.Kind = 0;
        before.RpoWin1 = 9;
        qv::TIndicatorDescriptor after = before;
        frame.GetStockIndex(after);
        before.Kind = kind;
        EXPECT_EQ(after, before) << kind;
    }

    // A zigzag record keeps the zigzag dialog's own byte.
    qv::TIndicatorDescriptor zz;
    zz.Kind = 5;
    zz.ZzHighLow = 1;
    zz.ZzPercent = 3.5;
    zz.ZzTailPercent = 60;
    zz.ZzFlag = 7;
    frame.SetStockIndex(zz);
    qv::TIndicatorDescriptor back;
    back.ZzFlag = 2;
    frame.GetStockIndex(back);
    EXPECT_EQ(back.ZzHighLow, 1);
    EXPECT_EQ(back.ZzPercent, 3.5);
    EXPECT_EQ(back.ZzTailPercent, 60);
    // The 7 went into the frame but does not come out; the target record keeps its 2.
    EXPECT_EQ(back.ZzFlag, 2);
}

TEST(StockIndexFrame, ChangesNotifyTheOwnerUnlessTheCodeIsMinusOne)
{
    testsupport::Application();
    Owner owner;
    qv::TFrame_Stock_Index frame(&owner);
    frame.Init(4242, &owner, nullptr, AllKinds());
    EXPECT_EQ(owner.received, 0); // filling the controls does not notify
    qv::TIndicatorDescriptor r;
    r.Kind = 1;
    frame.SetStockIndex(r);
    EXPECT_EQ(owner.received, 0);
    // A single change to a control sends a single message, with the code from Init as its message
    // number.
    frame.MAPeriod->setValue(20);
    EXPECT_EQ(owner.received, 1);
    EXPECT_EQ(owner.code, 4242);

    Owner quiet;
    qv::TFrame_Stock_Index silent(&quiet);
    // The owner is given, but the code -1 switches the messages off.
    silent.Init(-1, &quiet, nullptr, AllKinds());
    silent.MAPeriod->setValue(30);
    silent.BigKind->setCurrentIndex(0);
    EXPECT_EQ(quiet.received, 0);
    // The controls still react to each other without notification: the unit label follows the kind
    // chosen above.
    EXPECT_EQ(silent.BigUnit->text(), "points");
}

TEST(StockIndexFrame, NumberInputsReadAsTypedAndKeptInSettings)
{
    testsupport::Application();
    Owner owner;
    qv::TFrame_Stock_Index frame(&owner);
    frame.Init(4243, &owner, nullptr, AllKinds());
    qv::TIndicatorDescriptor zz;
    zz.Kind = 5;
    zz.ZzPercent = 2;
    frame.SetStockIndex(zz);
    EXPECT_EQ(owner.received, 0);
    // Typing notifies, and the owner reads the number being typed.
    frame.ZZ_Critical->setText("3.25");
    EXPECT_EQ(owner.received, 1);
    qv::TIndicatorDescriptor out;
    frame.GetStockIndex(out);
    EXPECT_EQ(out.ZzPercent, 3.25);
    frame.ZZ_Critical->setText("3.2x"); // no number yet: the control's last value
    frame.GetStockIndex(out);
    // The fallback is the 2 set through SetStockIndex. Reading 3.25 while it was being typed did
    // not make it the control's value.
    EXPECT_EQ(out.ZzPercent, 2);

    // The number inputs are stored with the other controls and read back.
    const auto dir = testsupport::FreshFolder("stock_index_ini");
    // These numbers have exact binary forms, so they can be compared for equality after the trip
    // through the file.
    frame.ZZ_Critical->setValue(7.125);
    frame.ZZ_Curvature->setValue(-0.5);
    frame.BigMinChange->setValue(12.5);
    {
        qv::TSpecIniFile ini(dir / "frame.ini");
        WriteControls(ini, "CONTROLS", {frame.ZZ_Critical, frame.ZZ_Curvature, frame.BigMinChange});
        // The file has to be written before the second TSpecIniFile below reads it.
        ini.UpdateFile();
    }
    // A fresh frame is used, so the values can come from nowhere but the file.
    qv::TFrame_Stock_Index other;
    other.Init(-1, nullptr, nullptr, AllKinds());
    qv::TSpecIniFile ini(dir / "frame.ini");
    ReadControls(ini, "CONTROLS", {other.ZZ_Critical, other.ZZ_Curvature, other.BigMinChange});
    EXPECT_EQ(other.ZZ_Critical->value(), 7.125);
    EXPECT_EQ(other.ZZ_Curvature->value(), -0.5);
    EXPECT_EQ(other.BigMinChange->value(), 12.5);
    std::filesystem::remove_all(dir);
}

TEST(StockIndexFrame, DialogReturnsTheRecordOnOk)
{
    testsupport::Application();
    qv::TIndicatorDescriptor rec;
    rec.Kind = 8;
    rec.RsiPeriod = 14;
    // Kind 8 does not use this field, so it must still be 3 after OK.
    rec.MaPeriod = 3;
    DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<qv::TDD_Stock_Index&>(w);
        EXPECT_EQ(d.Frame->KindCombo->count(), 13);
        EXPECT_EQ(d.Frame->RSIPeriod->value(), 14);
        d.Frame->RSIPeriod->setValue(21);
        return int(platform::mrOk);
    });
    // The second call gets this answer: Cancel must return false and drop the 99.
    script.AnswerModal([](QWidget& w) {
        dynamic_cast<qv::TDD_Stock_Index&>(w).Frame->RSIPeriod->setValue(99);
        return int(platform::mrCancel);
    });
    EXPECT_TRUE(qv::ExecuteStockIndexDialog(rec, nullptr));
    EXPECT_EQ(rec.RsiPeriod, 21);
    EXPECT_EQ(rec.MaPeriod, 3);
    EXPECT_FALSE(qv::ExecuteStockIndexDialog(rec, nullptr));
    EXPECT_EQ(rec.RsiPeriod, 21);
}

TEST(StockIndexPickers, SlotsBehindTheUsedEntries)
{
    testsupport::Application();
    qv::IndicatorSlots source;
    // Slots 0, 4 and 9 are filled and the empty ones between are skipped, so the list has rows 0,
    // 1 and 2, and row 2 stands for slot 9.
    source.names[0] = "Close";
    source.names[4] = "RSI 14";
    source.names[9] = "MA 50";
    source.descriptors[9].Kind = 1;
    source.descriptors[9].MaPeriod = 50;
    qv::TIndicatorDescriptor rec;
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<qv::TSS_S13_Main&>(w);
            EXPECT_EQ(d.ListBox1->count(), 3);
            EXPECT_EQ(d.ListBox1->currentRow(), 0);
            d.ListBox1->setCurrentRow(2);
            return int(platform::mrOk);
        });
        script.AnswerModal([](QWidget& w) {
            EXPECT_EQ(dynamic_cast<qv::TSS_S13_Main&>(w).ListBox1->currentRow(), 2); // remembered
            return int(platform::mrCancel);
        });
        EXPECT_TRUE(qv::ExecuteIndicatorFromMainDialog(&source, rec));
        // Row 2 delivers the descriptor of slot 9, not that of slot 2.
        EXPECT_EQ(rec.MaPeriod, 50);
        EXPECT_FALSE(qv::ExecuteIndicatorFromMainDialog(&source, rec));
    }
    // This index is a position in the combo box in both directions: 1 is preselected and 2 comes
    // back after OK.
    int index = 1;
    {
        DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<qv::TII_I2&>(w);
            EXPECT_EQ(d.windowTitle(), "Normalize by");
            EXPECT_EQ(d.ComboBox1->currentIndex(), 1);
            d.ComboBox1->setCurrentIndex(2);
            return int(platform::mrOk);
        });
        script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
        EXPECT_TRUE(qv::ExecuteNormalizeDialog(nullptr, "Normalize by", index, source));
        EXPECT_EQ(index, 2);
        EXPECT_FALSE(qv::ExecuteNormalizeDialog(nullptr, "Normalize by", index, source));
        EXPECT_EQ(index, 2);
    }
}

} // namespace

namespace {

TEST(StockIndexFrame, ZigzagDialogOnlyWithADataSource)
{
    testsupport::Application();
    qv::IndicatorSlots source;
    int calls = 0;
    // The editor is a program-wide hook. It captures local variables by reference, so it must be
    // removed before the test ends.
    qv::SetZigzagEditor(
        [&](const QFont&, qv::TIndicatorDescriptor& rec, const qv::IndicatorSlots* ds, int extra) {
            ++calls;
            EXPECT_EQ(ds, &source);
            EXPECT_EQ(extra, 0);
            rec.Kind = 5;
            rec.ZzPercent = 7.5;
            return true;
        });
    qv::TFrame_Stock_Index frame;
    frame.Init(-1, nullptr, nullptr, AllKinds());
    // The tick updates the state of the button. Without a data source it is disabled, and even a
    // direct call of its handler does not reach the editor.
    frame.TimerTick();
    EXPECT_FALSE(frame.ZZ_Ok->isEnabled());
    frame.ZigzagOkClick();
    EXPECT_EQ(calls, 0);
    // Init may be called again on the same frame; this time it supplies the data source.
    frame.Init(-1, nullptr, &source, AllKinds());
    frame.TimerTick();
    EXPECT_TRUE(frame.ZZ_Ok->isEnabled());
    frame.ZigzagOkClick();
    EXPECT_EQ(calls, 1);
    // The record filled in by the editor is loaded into the frame, which switches to kind 5.
    EXPECT_EQ(frame.SelectedKind(), 5);
    EXPECT_EQ(frame.ZZ_Critical->value(), 7.5);
    qv::SetZigzagEditor({});
    qv::TIndicatorDescriptor rec;
    // With the hook removed, editing reports false instead of calling an empty function.
    EXPECT_FALSE(qv::EditZigzagIndicator(QFont(), rec, &source, 0));
}

} // namespace
