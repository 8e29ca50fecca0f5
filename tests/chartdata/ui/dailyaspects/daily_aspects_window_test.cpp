// "Daily Aspects" driven as a user drives it, offscreen, with the present set by the test: the day's
// list in time order, the future lines, the alarm once, the interpretation, the settings file kept
// across showings and the main command.
#include "app/ui/registry/main_commands.hpp"
#include "astro/chart/chart_compute.hpp"
#include "chartdata/ui/dailyaspects/daily_aspects_window.hpp"
#include "chartdata/ui/install/chart_data_services.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_records.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "platform/local_clock.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The computer's clock at that local date and hour.
void SetClock(int Year, int Month, int Day, int Hour)
{
    platform::SetLocalClock([=] {
        platform::LocalClockTime t;
        t.Year = Year;
        t.Month = Month;
        t.Day = Day;
        t.Hour = Hour;
        return t;
    });
}

class DailyAspectsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        TChartRecord& natal = ChartRecords[0];
        natal = TChartRecord{};
        natal.Year = 1990;
        natal.Month = 3;
        natal.Day = 15;
        natal.Time = 17.3;
        natal.Zone = -5;
        natal.Latitude = 40.4251;
        natal.Longitude = -73.59;
        SetChartBodyFlags(natal, ByteSetRange(0, 9), TBodySet{});
        ASSERT_TRUE(ChartCompute(natal, 0, ProgramChartComputeOptions()));
        ChartRecords[2] = natal;
        testsupport::WriteBytes(home.Folder() / "Daytr.lst", "1 10 2 'text'\r\n");
    }
    void TearDown() override { DailyPresentClock() = nullptr; }

    testsupport::OwnProgramFolder home;
};

TEST_F(DailyAspectsWindowTest, TheDayTheAlarmAndTheInterpretation)
{
    TD_History w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "Daily Aspects");
    EXPECT_TRUE(w.RadioButton2->isChecked()); // chart 2's zone: 5 W
    EXPECT_NEAR(w.Place().Zone, -5, 1e-9);
    w.Calendar1->setSelectedDate(QDate(2024, 4, 1));
    const double noon = JulianCenturies1900(2024, 4, 1, 17); // 12:00 in New York
    DailyPresentClock() = [noon] { return noon; };
    w.BitBtn1->click();
    ASSERT_GT(w.ListBox1->count(), 5);
    ASSERT_EQ(static_cast<std::size_t>(w.ListBox1->count()), w.Events.size());
    ASSERT_EQ(w.Flags.Future.size(), w.Events.size());
    int future = -1;
    for (std::size_t i = 0; i < w.Events.size(); ++i) {
        EXPECT_EQ(w.Flags.Future[i] != 0, w.Events[i].Event.Value > noon);
        if (i > 0) EXPECT_LE(w.Events[i - 1].Event.Value, w.Events[i].Event.Value);
        if (future < 0 && w.Flags.Future[i]) future = static_cast<int>(i);
    }
    ASSERT_GE(future, 0);
    // A past line: a double click does nothing; a future one is armed.
    if (future > 0) {
        w.ListBox1DblClick(future - 1);
        EXPECT_EQ(w.Flags.Alarm[static_cast<std::size_t>(future - 1)], 0);
    }
    w.ListBox1DblClick(future);
    ASSERT_EQ(w.Flags.Alarm[static_cast<std::size_t>(future)], 1);
    const double moment = w.Events[static_cast<std::size_t>(future)].Event.Value;
    const double minute = OneDayT / 1440;
    w.SpinEdit3->setValue(5);
    DailyPresentClock() = [=] { return moment - 5 * minute + 0.01 * minute; };
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Event will be in 5 minutes !");
        w.Timer1Timer();
        w.Timer1Timer(); // once only
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w.ListBox1->currentRow(), future);
    EXPECT_EQ(w.Flags.Alarm[static_cast<std::size_t>(future)], 0);

    // With no category checked the list stays empty.
    for (QCheckBox* c : {w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4, w.CheckBox5, w.CheckBox7})
        c->setChecked(false);
    w.BitBtn1->click();
    EXPECT_EQ(w.ListBox1->count(), 0);
    w.close();
}

// Future lines in black, past ones in grey; a place at 9 E with the computer's clock at 5 W: the
// flags follow universal time.
TEST_F(DailyAspectsWindowTest, PastLinesAreGreyAndTheFlagsFollowUniversalTime)
{
    SetClock(2024, 4, 1, 1); // 6:00 UT seen from 5 W
    TD_History w;
    w.resize(900, 700);
    w.show();
    w.SetPlace({9, 35.41, 139.45});
    w.Calendar1->setSelectedDate(QDate(2024, 4, 1));
    const double noon = JulianCenturies1900(2024, 4, 1, 6); // 15:00 in Tokyo
    DailyPresentClock() = [noon] { return noon; };
    w.BitBtn1->click();
    platform::SetLocalClock({});
    ASSERT_GT(w.Events.size(), 2u);
    int past = -1, future = -1;
    for (std::size_t i = 0; i < w.Events.size(); ++i) {
        EXPECT_EQ(w.Flags.Future[i] != 0, w.Events[i].Event.Value > noon) << i;
        if (w.Flags.Future[i] && future < 0) future = static_cast<int>(i);
        if (!w.Flags.Future[i]) past = static_cast<int>(i);
    }
    ASSERT_GE(past, 0);
    ASSERT_GE(future, 0);
    // The darkest ink of a line drawn by the list's delegate: black text reaches black, grey text
    // stops at its grey.
    const auto darkest = [&](int row) {
        QImage image(400, 18, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 400, 18);
        option.palette = w.ListBox1->palette();
        option.palette.setColor(QPalette::Base, Qt::white);
        option.font = w.ListBox1->font();
        option.state = QStyle::State_Enabled;
        w.ListBox1->itemDelegate()->paint(&painter, option, w.ListBox1->model()->index(row, 0));
        painter.end();
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 20; x < image.width(); ++x)
                least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    EXPECT_LT(darkest(future), 0x40);
    const int grey = darkest(past);
    EXPECT_GE(grey, 0x70);
    EXPECT_LE(grey, 0x90);
    w.close();
}

// Today in July: the calendar, the month list and the year show today, and the calculation lists
// the events of that local day (New York), each line drawn with the symbol glyphs and exported with
// the bodies' names.
TEST_F(DailyAspectsWindowTest, TodayOutsideJanuaryIsTheDayCalculated)
{
    SetClock(2024, 7, 19, 9);
    TD_History w;
    w.show();
    platform::SetLocalClock({});
    EXPECT_EQ(w.Calendar1->selectedDate(), QDate(2024, 7, 19));
    EXPECT_EQ(w.ComboBox1->currentIndex(), 6);
    EXPECT_EQ(w.SpinEdit1->value(), 2024);
    DailyPresentClock() = [] { return JulianCenturies1900(2024, 7, 19, 13); };
    w.BitBtn1->click();
    ASSERT_GT(w.Events.size(), 3u);
    const double start = JulianCenturies1900(2024, 7, 19, 5), end = JulianCenturies1900(2024, 7, 20, 5);
    const double step = OneDayT / 59; // one grid step
    for (const DailyEvent& e : w.Events) {
        EXPECT_GE(e.Event.Value, start - step) << e.Line;
        EXPECT_LE(e.Event.Value, end + 2 * step) << e.Line;
    }
    // The Moon's glyph code '_' is drawn as the Moon's character and exported as its name.
    int moon = -1;
    for (std::size_t i = 0; i < w.Events.size() && moon < 0; ++i)
        if (w.Events[i].Line.find('_') != std::string::npos) moon = static_cast<int>(i);
    ASSERT_GE(moon, 0);
    const QString shown = w.ListBox1->item(moon)->text();
    EXPECT_TRUE(shown.contains(QChar(0x263D))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('_'))) << shown.toStdString();
    const std::string exported = w.ReadableLines()[static_cast<std::size_t>(moon)];
    EXPECT_NE(exported.find("Moon"), std::string::npos) << exported;
    EXPECT_EQ(exported.find('_'), std::string::npos) << exported;

    // A day picked in the calendar moves the month list and the year with it; a month picked there
    // keeps the year and the day.
    w.Calendar1->setSelectedDate(QDate(2023, 11, 5));
    EXPECT_EQ(w.ComboBox1->currentIndex(), 10);
    EXPECT_EQ(w.SpinEdit1->value(), 2023);
    w.ComboBox1->setCurrentIndex(2);
    w.ComboBox1Change();
    EXPECT_EQ(w.Calendar1->selectedDate(), QDate(2023, 3, 5));
    w.close();
}

TEST_F(DailyAspectsWindowTest, TheSettingsFileKeepsTheChoicesAndTheMainCommandOpensTheWindow)
{
    {
        TD_History w;
        w.show();
        w.CheckBox2->setChecked(false);
        w.SpinEdit2->setValue(3);
        w.close();
    }
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "DayAspects.ini"));
    TD_History again;
    again.show();
    EXPECT_FALSE(again.CheckBox2->isChecked());
    EXPECT_EQ(again.SpinEdit2->value(), 3);
    again.close();

    InstallChartDataServices();
    const auto before = platform::ApplicationForms().size();
    ASSERT_TRUE(RunMainCommand("SpeedButton20Click"));
    const auto forms = platform::ApplicationForms();
    ASSERT_EQ(forms.size(), before + 1);
    ASSERT_NE(dynamic_cast<TD_History*>(forms.back()), nullptr);
    forms.back()->close();
}

} // namespace
