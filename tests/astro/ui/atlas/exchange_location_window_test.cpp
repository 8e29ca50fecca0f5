// The exchange location window: its fields, the stored zone histories, the atlas and the hooks of
// scripted runs.
#include "astro/ui/atlas/exchange_location_window.hpp"
#include "astro/ui/atlas/find_place_window.hpp"
#include "core/chart/chart_records.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "platform/ui/long_work.hpp"
#include "support/atlas_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The atlas window's answer: the first region's first town, taken with its button.
void AnswerFirstTown(platform::DialogScript& script)
{
    // The callback runs while the atlas is open as a modal window. The cast to a reference throws
    // if another kind of window appears, so a wrong window cannot pass unnoticed.
    script.AnswerModal([](QWidget& window) {
        auto& a = dynamic_cast<TTTTAtlas&>(window);
        a.ListBox2->setCurrentRow(0);
        a.ListBox3->setCurrentRow(0);
        a.BitBtn1->click();
        return a.ModalResult();
    });
}

class ExchangeLocationWindowTest : public ::testing::Test
{
protected:
    // Qt needs its application object before the first widget is created.
    void SetUp() override { testsupport::Application(); }

    // A window with the values, shown (its show handler run).
    std::unique_ptr<TSS_Data> Shown(double start, double zone, double latitude, double longitude)
    {
        // The values and pointers must be in place before FormShow, which fills the fields from
        // them. The window keeps plain pointers to the fixture's history and chart, so it must not
        // outlive the fixture.
        auto w = std::make_unique<TSS_Data>();
        w->TradingStart = start;
        w->TimeZone = zone;
        w->Latitude = latitude;
        w->Longitude = longitude;
        w->ZoneHistory = &history;
        w->PlaceChart = &chart;
        w->FormShow();
        return w;
    }
    static std::vector<std::string> Captions(const TSS_Data& w)
    {
        std::vector<std::string> captions;
        for (const QAction* a : w.PopupMenu1->actions())
            captions.push_back(a->text().toStdString());
        return captions;
    }

    testsupport::OwnProgramFolder home;
    // Saving as default overwrites the program's time zone, which other tests share, hence the
    // guard.
    testsupport::SettingGuard<T_TZ> programZone{ProgramTimeZone};
    T_TZ history;
    TChartRecord chart;
};

TEST_F(ExchangeLocationWindowTest, ShowsTheValuesInTheirFields)
{
    struct Case
    {
        double start, zone, latitude, longitude;
        // The field holds hours with the minutes as decimals: 9.5 hours reads 9.30. The hour after
        // noon counts as 0 pm, so 12.5 reads 0.30.
        double startField;
        bool pm, zoneEast, north, east;
    };
    const Case cases[] = {
        {12.5, -5, 40.4251, -74.0023, 0.30, true, false, true, false},
        {9.5, 5.5, -33.52, 151.13, 9.30, false, true, false, true},
        // Zeros: "W", "S" and "W".
        {0, 0, 0, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        auto w = Shown(c.start, c.zone, c.latitude, c.longitude);
        EXPECT_DOUBLE_EQ(w->HEditMask1->Value(), c.startField) << c.start;
        EXPECT_EQ(w->RadioButton2->isChecked(), c.pm) << c.start;
        EXPECT_EQ(w->RadioButton1->isChecked(), !c.pm) << c.start;
        // The zone is converted from decimal hours in the same way, 5.5 to 5.30. The other zones
        // in the table are whole hours and read the same in both forms.
        EXPECT_DOUBLE_EQ(w->HEditMask2->Value(), std::fabs(c.zone) == 5.5 ? 5.30 : std::fabs(c.zone));
        EXPECT_EQ(w->RadioButton3->isChecked(), c.zoneEast) << c.zone;
        EXPECT_EQ(w->RadioButton4->isChecked(), !c.zoneEast) << c.zone;
        // Coordinates already come with minutes and seconds as decimals (40.4251 is 40 degrees 42
        // minutes 51 seconds), so the field shows the bare magnitude and the sign moves to the
        // letter buttons.
        EXPECT_DOUBLE_EQ(w->HEditMask3->Value(), std::fabs(c.latitude));
        EXPECT_EQ(w->RadioButton5->isChecked(), c.north) << c.latitude;
        EXPECT_EQ(w->RadioButton6->isChecked(), !c.north) << c.latitude;
        EXPECT_DOUBLE_EQ(w->HEditMask4->Value(), std::fabs(c.longitude));
        EXPECT_EQ(w->RadioButton7->isChecked(), c.east) << c.longitude;
    }
    auto w = Shown(12.5, 0, 0, 0);
    EXPECT_EQ(w->HEditMask1->Text(), "00  h 30 m  00 s ");
    EXPECT_EQ(w->windowTitle(), QString());
}

TEST_F(ExchangeLocationWindowTest, OkReadsTheFields)
{
    auto w = Shown(12.5, 0, 0, -74.0023);
    w->HEditMask1->SetText("09  h 30 m  00 s ");
    // The start of 12.5 had checked pm, so the morning has to be chosen explicitly for 9.5 to come
    // back.
    w->RadioButton1->setChecked(true);
    w->BitBtn1->click();
    EXPECT_EQ(w->ModalResult(), platform::mrOk);
    EXPECT_DOUBLE_EQ(w->TradingStart, 9.5);
    // Zone and latitude 0 stay 0 ("W" and "S" give no negative zero).
    EXPECT_EQ(w->TimeZone, 0);
    // Negative zero compares equal to 0, so the line before would accept it; the sign bit has to
    // be tested separately.
    EXPECT_FALSE(std::signbit(w->TimeZone));
    EXPECT_EQ(w->Latitude, 0);
    EXPECT_FALSE(std::signbit(w->Latitude));
    EXPECT_DOUBLE_EQ(w->Longitude, -74.0023);

    auto east = Shown(9.5, -5, 40.4251, -74.0023);
    // Changing a letter alone flips the sign: the zone -5 returns as 5 and the latitude 40.4251 as
    // -40.4251.
    east->RadioButton3->setChecked(true);
    east->RadioButton6->setChecked(true);
    east->BitBtn1->click();
    EXPECT_DOUBLE_EQ(east->TimeZone, 5.0);
    EXPECT_DOUBLE_EQ(east->Latitude, -40.4251);
}

TEST_F(ExchangeLocationWindowTest, CancelChangesNothingButTheHistoryStands)
{
    TExchangeLocation location{9.5, -5, 40.4251, -74.0023};
    // The history starts with one period so that clearing it leaves a visible difference after
    // Cancel.
    history.Periods.push_back(MakeZonePeriod(-5, 2000, 1, 1, 0));
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TSS_Data&>(window);
        w.RadioButton2->setChecked(true);
        w.HEditMask2->SetValue(3);
        w.BitBtn5->click(); // the history is cleared at once
        w.BitBtn2->click();
        return w.ModalResult();
    });
    // The window edits the caller's history directly but copies its fields back on OK alone. The
    // location is compared exactly because no conversion may touch it.
    EXPECT_FALSE(ShowExchangeLocationWindow(location, history, true));
    EXPECT_EQ(location.TradingStart, 9.5);
    EXPECT_EQ(location.TimeZone, -5);
    EXPECT_EQ(location.Latitude, 40.4251);
    EXPECT_EQ(location.Longitude, -74.0023);
    EXPECT_TRUE(history.Periods.empty());
}

TEST_F(ExchangeLocationWindowTest, StoredHistoriesAreOfferedAndLoaded)
{
    // The files are written before the window is made, since its menu is filled by the time Shown
    // returns. Offsets in them count positive to the west, so 5 is New York and -10 is Sydney at
    // 10 E; month, day, year and hour follow.
    testsupport::WriteBytes(home.Folder() / "NY.tz",
                            "Place=New York\r\n5,11,18,1883,12\r\n4,3,11,2007,3\r\n");
    testsupport::WriteBytes(home.Folder() / "NY2007.tz", "Place=Not offered\r\n");
    testsupport::WriteBytes(home.Folder() / "syd.TZ",
                            "Place=Sydney\r\n//\tLocation=33.5200S;151.1300E;10.00E\r\n-10,1,1,2000,0\r\n");
    auto w = Shown(9.5, -5, 40.4251, -74.0023);
    // Captions are the file names without their extension, whose case does not matter: "syd.TZ" is
    // offered too.
    EXPECT_EQ(Captions(*w), (std::vector<std::string>{"NY", "syd"}));

    // Without a location line only the history changes.
    w->PopupMenu1->actions()[0]->trigger();
    EXPECT_EQ(history.Name, "New York");
    EXPECT_EQ(history.Periods.size(), 2u);
    EXPECT_TRUE(w->Memo1->toPlainText().startsWith(QStringLiteral("18 Nov 1883")));
    EXPECT_DOUBLE_EQ(w->HEditMask3->Value(), 40.4251);

    // With one the coordinates and the zone take it, with their letters.
    w->PopupMenu1->actions()[1]->trigger();
    EXPECT_EQ(history.Name, "Sydney");
    EXPECT_DOUBLE_EQ(w->HEditMask3->Value(), 33.52);
    EXPECT_TRUE(w->RadioButton6->isChecked());
    EXPECT_DOUBLE_EQ(w->HEditMask4->Value(), 151.13);
    EXPECT_TRUE(w->RadioButton7->isChecked());
    EXPECT_DOUBLE_EQ(w->HEditMask2->Value(), 10.0);
    EXPECT_TRUE(w->RadioButton3->isChecked());
    // OK turns the letters that the file set back into signs, so S makes the latitude negative.
    w->BitBtn1->click();
    EXPECT_DOUBLE_EQ(w->Latitude, -33.52);
    EXPECT_DOUBLE_EQ(w->Longitude, 151.13);
    EXPECT_DOUBLE_EQ(w->TimeZone, 10.0);
}

TEST_F(ExchangeLocationWindowTest, ReadClearAndSaveAsDefault)
{
    testsupport::WriteBytes(home.Folder() / "Tokyo.tz", "Place=Tokyo\r\n-9,1,1,1950,0\r\n");
    auto w = Shown(9.5, 9, 35.41, 139.46);
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, (home.Folder() / "Tokyo.tz").string());
        w->BitBtn4->click();
    }
    EXPECT_EQ(history.Name, "Tokyo");
    EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("1 Jan 1950  9.0 E"));
    {
        // Cancelled: nothing read.
        platform::DialogScript script;
        // No file name stands for a cancelled dialog. The history must then keep its single
        // period.
        script.AnswerFile(platform::DialogKind::OpenFile, std::nullopt);
        w->BitBtn4->click();
    }
    EXPECT_EQ(history.Periods.size(), 1u);

    w->BitBtn6->click();
    EXPECT_EQ(ProgramTimeZone.Name, "Tokyo");
    EXPECT_EQ(ProgramTimeZone.Periods.size(), 1u);
    // The saved file repeats the stored form with one decimal, so the -9 that was read is written
    // as -9.0.
    EXPECT_EQ(testsupport::ReadBytes(home.Folder() / "TZ.tz_def"), "Place=Tokyo\r\n-9.0,1,1,1950,0\r\n");

    w->BitBtn5->click();
    EXPECT_TRUE(history.Periods.empty());
    EXPECT_TRUE(w->Memo1->toPlainText().isEmpty());
    // The program's zone is a copy of its own, so clearing the window's history leaves the saved
    // default alone.
    EXPECT_EQ(ProgramTimeZone.Periods.size(), 1u);
}

TEST_F(ExchangeLocationWindowTest, AtlasFillsTheFieldsAndNamesTheChartsPlace)
{
    // Without the town index the atlas cannot be opened.
    EXPECT_FALSE(Shown(9.5, 0, 0, 0)->BitBtn3->isEnabled());
    testsupport::WriteBytes(home.Folder() / "TOWNS.NDX", "//\r\n");
    testsupport::WriteBytes(home.Folder() / "TOWNS.ND", "//\r\n");
    testsupport::AtlasLines atlas = testsupport::SampleAtlas();
    // The name has 95 characters, so the expected 78 prove that it is cut for the chart.
    const std::string longName = "Sydney Harbour " + std::string(80, 'x');
    atlas.Regions = {"[Oceania]", "Australia"};
    // The numbers are seconds of arc, positive to the north and west: -122400 is 34 degrees south
    // and -544380 is 151 degrees 13 minutes east. The last number, 6, selects the zone line that
    // starts with 6.
    atlas.Counties = {"@AU:Australia:", longName + "@-122400@-544380@6"};
    // A period starts on month.day.year, and its offset is in minutes, positive to the west: -600
    // is 10 hours east.
    atlas.Zones = {"6@1.1.1950 -600 0"};
    testsupport::WriteAtlas(home.Folder(), atlas);
    chart.PlaceName = "Event place";

    auto w = Shown(9.5, 0, 0, 0);
    ASSERT_TRUE(w->BitBtn3->isEnabled());
    platform::DialogScript script;
    // Answers are used in the order they were added: the first click on the atlas button takes the
    // town, the second one cancels.
    AnswerFirstTown(script);
    script.AnswerModal([](QWidget& window) {
        auto& a = dynamic_cast<TTTTAtlas&>(window);
        a.BitBtn2->click();
        return a.ModalResult();
    });
    w->BitBtn3->click();
    EXPECT_EQ(chart.PlaceName, longName.substr(0, 78));
    EXPECT_DOUBLE_EQ(w->HEditMask3->Value(), 34.0);
    EXPECT_TRUE(w->RadioButton6->isChecked());
    EXPECT_DOUBLE_EQ(w->HEditMask4->Value(), 151.1300);
    EXPECT_TRUE(w->RadioButton7->isChecked());
    EXPECT_DOUBLE_EQ(w->HEditMask2->Value(), 10.0);
    EXPECT_TRUE(w->RadioButton3->isChecked());

    // Cancel in the atlas changes nothing.
    w->HEditMask3->SetValue(1);
    w->BitBtn3->click();
    EXPECT_DOUBLE_EQ(w->HEditMask3->Value(), 1.0);
    EXPECT_EQ(chart.PlaceName, longName.substr(0, 78));
}

// A market moved from New York to Frankfurt through the atlas takes Frankfurt's zone history (CET
// and CEST), not only its zone: the last bar's zone is then 1 E, never New York's.
TEST_F(ExchangeLocationWindowTest, AtlasPlaceBringsItsZoneHistory)
{
    testsupport::WriteBytes(home.Folder() / "TOWNS.NDX", "//\r\n");
    testsupport::WriteBytes(home.Folder() / "TOWNS.ND", "//\r\n");
    testsupport::AtlasLines atlas;
    atlas.Regions = {"[Europe]", "Germany"};
    atlas.Counties = {"@DE:Germany:", "Frankfurt@180360@-31140@7"};
    // The final 1 marks summer time and adds an hour, so the three periods with -60 minutes become
    // offsets of 1, 2 and 1 hours east.
    atlas.Zones = {"7@4.1.1893 -60 0@3.31.2024 -60 1@10.27.2024 -60 0"};
    testsupport::WriteAtlas(home.Folder(), atlas);
    history.Name = "New York";
    // The history begins with New York's two periods, so the test can tell replacing from
    // appending.
    history.Periods = {MakeZonePeriod(-5, 1883, 11, 18, 12), MakeZonePeriod(-4, 2007, 3, 11, 2)};

    auto w = Shown(9.5, -5, 40.4251, -74.0023);
    platform::DialogScript script;
    AnswerFirstTown(script);
    w->BitBtn3->click();
    EXPECT_DOUBLE_EQ(w->HEditMask2->Value(), 1.0);
    EXPECT_TRUE(w->RadioButton3->isChecked()); // 1 E
    EXPECT_EQ(history.Name, "Frankfurt");
    std::vector<double> offsets;
    for (const TZonePeriod& p : history.Periods)
        offsets.push_back(p.Offset);
    EXPECT_EQ(offsets, (std::vector<double>{1, 2, 1}));
    // Winter and summer moments of the bars, and the box lists the new history to its last period.
    EXPECT_DOUBLE_EQ(history.OffsetAtDate(2024, 1, 15, 12, -5), 1);
    EXPECT_DOUBLE_EQ(history.OffsetAtDate(2024, 7, 15, 12, -5), 2);
    EXPECT_TRUE(w->Memo1->toPlainText().startsWith(QStringLiteral("1 Apr 1893  1.0 E")));
    EXPECT_TRUE(w->Memo1->toPlainText().endsWith(QStringLiteral("27 Oct 2024  1.0 E")));
    EXPECT_FALSE(w->Memo1->toPlainText().contains(QStringLiteral("W")));
}

TEST_F(ExchangeLocationWindowTest, ActivationHookPressesOkOnce)
{
    int calls = 0;
    TSS_Data::ActivationHook = [&calls](TSS_Data& w) {
        ++calls;
        w.BitBtn1->click();
    };
    // Installing makes EditExchangeLocation open this window. The editor is global and is taken
    // out again after the call, so it does not stay set for other tests.
    InstallExchangeLocationWindow();
    TExchangeLocation location{12.5, -5, 40.4251, -74.0023};
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TSS_Data&>(window);
        // sendEvent delivers at once, so both activations are handled before the result is read.
        // The second one must find the hook already cleared, which leaves the count at 1.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        QApplication::sendEvent(&w, &activate);
        return w.ModalResult();
    });
    EXPECT_TRUE(EditExchangeLocation(location, history, true));
    SetExchangeLocationEditor(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(TSS_Data::ActivationHook);
    EXPECT_DOUBLE_EQ(location.TradingStart, 12.5);
    EXPECT_DOUBLE_EQ(location.TimeZone, -5);

    // Destroying the window clears a hook that never ran.
    TSS_Data::ActivationHook = [&calls](TSS_Data&) { ++calls; };
    {
        // This window is never activated, so its destructor is what clears the hook. A hook left
        // behind would still refer to the local counter.
        TSS_Data w;
    }
    EXPECT_FALSE(TSS_Data::ActivationHook);
}

TEST_F(ExchangeLocationWindowTest, EnterInAFieldPressesOk)
{
    InstallExchangeLocationWindow();
    TExchangeLocation location{12.5, -5, 40.4251, -74.0023};
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TSS_Data&>(window);
        w.HEditMask1->SetText("09  h 30 m  00 s ");
        w.RadioButton1->setChecked(true); // am
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The key goes straight to the field, so the test does not depend on keyboard focus. The
        // result read next is set only if the field passes Enter on to OK.
        QApplication::sendEvent(w.HEditMask1, &enter);
        return w.ModalResult();
    });
    EXPECT_TRUE(EditExchangeLocation(location, history, true));
    SetExchangeLocationEditor(nullptr);
    EXPECT_DOUBLE_EQ(location.TradingStart, 9.5);
}

TEST_F(ExchangeLocationWindowTest, CloseRequestIsServedByTheClock)
{
    auto w = Shown(9.5, 0, 0, 0);
    // FormShow is just the handler; the window has to be really shown for isVisible to tell
    // whether the tick closed it.
    w->show();
    EXPECT_FALSE(w->Panel1->text().isEmpty());
    TSS_Data::CloseRequest = true;
    // A request left from before the window was shown must not close it, so the first tick below
    // leaves it visible.
    w->FormShow(); // showing clears the request
    EXPECT_FALSE(TSS_Data::CloseRequest);
    w->Timer1Timer();
    EXPECT_TRUE(w->isVisible());
    TSS_Data::CloseRequest = true;
    // The tick handler is called directly, which spares the test from waiting for the timer.
    w->Timer1Timer();
    EXPECT_FALSE(w->isVisible());
    TSS_Data::CloseRequest = false;
}

TEST_F(ExchangeLocationWindowTest, BreakKeysSetTheBreakFlag)
{
    auto w = Shown(9.5, 0, 0, 0);
    // U+0427 is the Cyrillic letter on the X key of the Russian layout, so the break key also
    // works with that layout active.
    for (const QString& text : {QStringLiteral("x"), QStringLiteral("X"), QString(QChar(0x0427))}) {
        // The flag is cleared before each key, so each of the three has to set it by itself.
        platform::ClearBreakFlag();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, text);
        QApplication::sendEvent(w->HEditMask2, &key);
        EXPECT_TRUE(platform::BreakRequested()) << text.toStdString();
    }
    platform::ClearBreakFlag();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Keys are sent to child controls and not to the window, as they arrive when a field has the
    // focus; an ordinary letter must leave the flag clear.
    QApplication::sendEvent(w->Memo1, &other);
    EXPECT_FALSE(platform::BreakRequested());
}

} // namespace
