// A whole program run, offscreen: a daily history of a New York stock opened as a user opens it, with
// New York's zone history chosen in the exchange location window. Its bars, the grid's moments and,
// after "Calculate", every grid bar's sky stand at 9:30 on New York's clock: 14:30 UT in winter and
// 13:30 UT in summer.
#include "app/ui/mainwindow/main_window.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/ui/atlas/exchange_location_window.hpp"
#include "core/binary/real48.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

// Weekday bars of 2002 to 2004 as a quote vendor writes them: date, open, high, low, close, volume.
void WriteNewYorkHistory(const fs::path& File)
{
    std::ofstream out(File);
    int i = 0;
    for (QDate d(2002, 1, 2); d <= QDate(2004, 12, 31); d = d.addDays(1)) {
        if (d.dayOfWeek() > 5) continue;
        const double close = 40 + (i++ % 37) * 0.25;
        char line[96];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d %.2f %.2f %.2f %.2f 250000\r\n", d.month(), d.day(),
                      d.year(), close, close + 0.5, close - 0.5, close);
        out << line;
    }
}

// "Open Price History File" with the exchange location window, where "Exchange Location" chooses
// New York's stored zone history, then OK.
void OpenWithNewYorksZoneHistory(TForm1& Form, const std::string& Folder, const std::string& File)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TFF_Open&>(window);
        w.SetFolder(Folder);
        EXPECT_TRUE(w.SelectFile(File));
        w.FileListBox1Click();
        w.CheckBox5->setChecked(false); // the exchange location window comes
        w.BitBtn1Click();
        EXPECT_TRUE(w.Loaded);
        w.BitBtn2Click();
        return w.ModalResult();
    });
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TSS_Data&>(window);
        const auto& entries = w.ZoneEntries();
        const auto ny = std::find_if(entries.begin(), entries.end(),
                                     [](const TExchangeZoneEntry& e) { return e.Caption == "NY"; });
        EXPECT_NE(ny, entries.end());
        if (ny != entries.end()) w.TZ_Click(*ny);
        w.BitBtn1->click();
        return w.ModalResult();
    });
    Form.RunCommand("OpenProject1Click");
    EXPECT_EQ(script.Remaining(), 0u);
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("bar_moments_data");
    WriteNewYorkHistory(data / "NYSTOCK.txt");
    OpenWithNewYorksZoneHistory(Form, data.string(), "NYSTOCK.txt");
    TFindDynamic& fd = *Form.Session.FindDynamic;
    const TTime_Set& history = fd.TimeSet;
    ASSERT_GT(history.Count(), 700);
    EXPECT_EQ(history.OwnTimeZone.Name, "New York");

    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(fd.TableComputed);
    const double second = OneDayJC / 86400;
    const struct
    {
        int Year, Month, Day;
        double HourUT;
    } bars[] = {
        {2003, 1, 15, 14.5}, // winter
        {2003, 4, 4, 14.5},  // the Friday before summer time
        {2003, 4, 7, 13.5},  // the Monday after
        {2003, 9, 11, 13.5}, // summer
        {2003, 10, 27, 14.5}, {2004, 7, 1, 13.5},
    };
    for (const auto& b : bars) {
        const double t = JulianCenturies1900(b.Year, b.Month, b.Day, b.HourUT);
        const std::string day =
            std::to_string(b.Day) + "." + std::to_string(b.Month) + "." + std::to_string(b.Year);
        const int bar = history.IndexOfTime(0, t);
        ASSERT_GE(bar, 1) << day;
        EXPECT_NEAR(history.Bar(bar)->Time, t, second) << day;
        const int i = fd.ScaleIndexOfT(t);
        ASSERT_GE(i, 1) << day;
        EXPECT_NEAR(fd.TOfIndex(i), t, second) << day;
        TChartRecord sky;
        sky.T = t;
        sky.BodyOn = fd.BodyFlags;
        ASSERT_TRUE(ChartCompute(sky, 1, ProgramChartComputeOptions()).Ok);
        // The Moon moves half a degree an hour.
        EXPECT_NEAR(Real48ToDouble(fd.Bar(i).Lon[SlotMoon]), sky.Lon[SlotMoon], 0.01) << day;
    }
}

TEST(BarMomentsEndToEnd, ANewYorkDailyHistoryKeepsNineThirtyLocalThroughSummerTime)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder home;
    testsupport::RunProgramWith(Session);
}

} // namespace
