// "Trade Days (Hours)": the record and the holiday table through the window, OK and Cancel.
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "pricefiles/ui/entry/trade_days_window.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using qv::TDD_TradeDays;

// Runs the trade-days dialog through qv::EditTradeTime and checks what OK and Cancel do to the
// caller's record and to the global qv::HolidayTable. Edit queues a lambda as the answer to the
// modal window; while EditTradeTime is still running, the lambda works the widgets and returns the
// modal result, which becomes the bool the test sees. The expectations after Edit then look at the
// record and the table. SetUp writes known holidays into the shared table before each test. The
// last test builds the window directly instead, because it needs to call the timer handler itself.
class TradeDaysWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both indexes count from zero, so [month - 1][day - 1]: [11][24] is 25 December and comes
        // out as the line "12;25".
        qv::HolidayTable = {};
        qv::HolidayTable[0][0] = 1;   // 1 January
        qv::HolidayTable[11][24] = 1; // 25 December
    }

    // EditTradeTime on the record with the caption; `answer` works the window and gives its result.
    bool Edit(qv::TTradeTime& Record, std::string_view Caption,
              const std::function<int(TDD_TradeDays&)>& answer)
    {
        platform::DialogScript script;
        // The answer must be queued before EditTradeTime is called, since that call returns only
        // after the window has its result. The reference cast throws if another kind of window
        // opens.
        script.AnswerModal([&](QWidget& w) { return answer(dynamic_cast<TDD_TradeDays&>(w)); });
        const bool ok = qv::EditTradeTime(Record, Caption);
        // Without this check a call that returned without opening the window would skip the lambda
        // and all expectations in it.
        EXPECT_EQ(script.Remaining(), 0u);
        return ok;
    }

    static int Ok(TDD_TradeDays& w)
    {
        w.BitBtn1->click();
        // click() runs the connected handlers before it returns, so the modal result already holds
        // the outcome of OK.
        return w.ModalResult();
    }

    // Constructed with the fixture, before SetUp overwrites the table, so the guard is handed the
    // table as it was before the test.
    testsupport::SettingGuard<qv::THolidayTable> holidays_{qv::HolidayTable};
};

qv::TTradeTime Intraday()
{
    qv::TTradeTime r;
    r.Kind = 1;
    r.NoWeekends = 1;
    r.OpenHour = 9.5;
    r.CloseHour = 12.25;
    r.Open2Hour = 13.5;
    // 16 h 59 m 30 s is about 16.99167 hours, which a double can't hold exactly; it shows whether
    // the trip through the edit field disturbs the value.
    r.Close2Hour = 16 + 59.0 / 60 + 30.0 / 3600;
    // Week days count from 1 for Sunday: 1 is shown as "Su" and 6 as "Fr".
    r.WeekOpenDay = 1;
    r.WeekOpenHour = 17;
    r.WeekCloseDay = 6;
    r.WeekCloseHour = 16.5;
    return r;
}

TEST_F(TradeDaysWindow, ShowsTheRecordAndTheHolidays)
{
    qv::TTradeTime r = Intraday();
    const qv::TTradeTime shown = r;
    EXPECT_TRUE(Edit(r, "EUR/USD", [](TDD_TradeDays& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Trade Days (Hours)"));
        // Looks the controls up by object name, which is separate from the member pointers used
        // below.
        for (const char* name : {"ComboBox1", "CheckBox8", "ComboBox2", "ComboBox3", "CheckBox1", "Memo1"})
            EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_TRUE(w.Panel1->isVisible());
        EXPECT_EQ(w.Panel1->text(), QStringLiteral("EUR/USD"));
        EXPECT_EQ(w.Panel2->text(), QStringLiteral("mm;dd"));
        EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("1;1\n12;25"));
        EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("Daily Intraday"));
        EXPECT_TRUE(w.CheckBox8->isChecked());
        EXPECT_TRUE(w.CheckBox8->isVisible());
        EXPECT_TRUE(w.GroupBox1->isVisible());
        EXPECT_FALSE(w.GroupBox2->isVisible());
        EXPECT_EQ(w.HEditMask1->EditMask(), "!99  h 99 m  99 s;1;");
        // 12.25 hours is 12 h 15 m; the hour is followed by two blanks because the mask has them.
        EXPECT_EQ(w.HEditMask2->Text(), "12  h 15 m  00 s");
        EXPECT_EQ(w.HEditMask4->Text(), "16  h 59 m  30 s");
        EXPECT_TRUE(w.CheckBox1->isChecked());
        EXPECT_EQ(w.ComboBox2->currentText(), QStringLiteral("Su"));
        EXPECT_EQ(w.ComboBox3->currentText(), QStringLiteral("Fr"));
        EXPECT_EQ(w.ComboBox2->itemText(3), QStringLiteral("Wd"));
        return Ok(w);
    }));
    EXPECT_TRUE(qv::TradeTimeEquals(r, shown));
    // These compare the doubles exactly, so a value merely close after conversion to text and back
    // would fail.
    EXPECT_EQ(r.Open2Hour, shown.Open2Hour);
    EXPECT_EQ(r.Close2Hour, shown.Close2Hour);
    EXPECT_EQ(r.WeekOpenDay, 1);
    EXPECT_EQ(r.WeekCloseHour, 16.5) << "a record shown and confirmed comes back equal";
    EXPECT_EQ(qv::HolidayLines(qv::HolidayTable), (std::vector<std::string>{"1;1", "12;25"}));
}

TEST_F(TradeDaysWindow, OkReplacesTheHolidaysAndTheRecord)
{
    qv::TTradeTime r = Intraday();
    EXPECT_TRUE(Edit(r, "", [](TDD_TradeDays& w) {
        EXPECT_TRUE(w.Panel1->isHidden()) << "an empty caption hides the yellow panel";
        // One line per rule: a comma separates as well as a semicolon, month 13 and the non-number
        // "x" are dropped, and a third part such as 1999 is ignored. The 30 of February stays, so
        // the day isn't checked against its month.
        w.Memo1->setPlainText(QStringLiteral("2,30\n13;1\nx;4\n7;4;1999"));
        w.HEditMask1->SetText("08  h 00 m  00 s");
        w.CheckBox1->setChecked(false);
        return Ok(w);
    }));
    EXPECT_EQ(qv::HolidayLines(qv::HolidayTable), (std::vector<std::string>{"2;30", "7;4"}));
    EXPECT_EQ(r.OpenHour, 8);
    EXPECT_EQ(r.Open2Hour, 0) << "the second session is dropped with \"And\"";
    EXPECT_EQ(r.Close2Hour, 0);

    EXPECT_TRUE(Edit(r, "", [](TDD_TradeDays& w) {
        w.Memo1->clear();
        w.CheckBox1->setChecked(true); // "And" with both times 0
        w.BitBtn1->click();
        // Read between the click and the end of the dialog, as the window is gone once
        // EditTradeTime returns.
        EXPECT_FALSE(w.CheckBox1->isChecked()) << "comes back unchecked";
        return w.ModalResult();
    }));
    EXPECT_EQ(qv::HolidayLines(qv::HolidayTable).size(), 0u) << "an empty memo clears every holiday";
    EXPECT_EQ(r.Open2Hour + r.Close2Hour, 0);
}

TEST_F(TradeDaysWindow, WeeklyIntradayHidesTheDailyPartsYetStoresThem)
{
    qv::TTradeTime r = Intraday();
    EXPECT_TRUE(Edit(r, "", [](TDD_TradeDays& w) {
        w.CheckBox8->setChecked(false);
        // Changed while the daily group is still showing; the switch to weekly hides the field but
        // must not lose 15 h 30 m, stored as 15.5.
        w.HEditMask2->SetText("15  h 30 m  00 s");
        w.ComboBox1->setCurrentIndex(2);
        EXPECT_FALSE(w.CheckBox8->isVisible());
        EXPECT_FALSE(w.GroupBox1->isVisible());
        EXPECT_TRUE(w.GroupBox2->isVisible());
        // The list index starts at 0 and the stored day at 1, so index 4 is stored as 5.
        w.ComboBox3->setCurrentIndex(4); // Thursday
        w.HEditMask6->SetText("22  h 00 m  00 s");
        return Ok(w);
    }));
    EXPECT_EQ(r.Kind, 2);
    EXPECT_EQ(r.NoWeekends, 0);
    EXPECT_EQ(r.CloseHour, 15.5);
    EXPECT_EQ(r.Open2Hour, 13.5);
    EXPECT_EQ(r.WeekCloseDay, 5);
    EXPECT_EQ(r.WeekCloseHour, 22);
}

TEST_F(TradeDaysWindow, CancelChangesNeitherRecordNorHolidays)
{
    qv::TTradeTime r = Intraday();
    const qv::TTradeTime before = r;
    // A copy, not a reference, because the window under test writes to the global table itself.
    const qv::THolidayTable table = qv::HolidayTable;
    EXPECT_FALSE(Edit(r, "", [](TDD_TradeDays& w) {
        w.Memo1->setPlainText(QStringLiteral("3;3"));
        w.ComboBox1->setCurrentIndex(0);
        w.BitBtn2->click();
        return w.ModalResult();
    }));
    EXPECT_EQ(qv::HolidayTable, table);
    EXPECT_EQ(r.Kind, before.Kind);
    EXPECT_EQ(r.OpenHour, before.OpenHour);
}

TEST_F(TradeDaysWindow, TimerEnablesTheSecondSessionWithAnd)
{
    TDD_TradeDays w;
    // FormShow fills the controls from Record, so the record has to be set first; a default record
    // leaves "And" unchecked.
    w.Record = qv::TTradeTime{};
    w.FormShow();
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_FALSE(w.HEditMask3->isEnabled());
    EXPECT_FALSE(w.Label4->isEnabled());
    w.CheckBox1->setChecked(true);
    EXPECT_FALSE(w.HEditMask4->isEnabled()) << "until the timer runs";
    w.Timer1Timer();
    // The casts give labels and edit fields one common pointer type, which the braced list needs.
    for (QWidget* c : {static_cast<QWidget*>(w.Label3), static_cast<QWidget*>(w.HEditMask3),
                       static_cast<QWidget*>(w.Label4), static_cast<QWidget*>(w.HEditMask4)})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.HEditMask1->isEnabled());
}

} // namespace
