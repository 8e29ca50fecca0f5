#include "core/settings/settings_records.hpp"
#include "core/tables/time_series_lines.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

// Puts the program-wide date settings back after each case.
class TimeSeriesLines : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::uint8_t> order_{qv::TextOptions().DateOrder};
    testsupport::SettingGuard<std::uint8_t> ampm_{qv::TextOptions().AmPmDisplay};
};

TEST_F(TimeSeriesLines, PlainPair)
{
    qv::TOrvuDoubleAndDoubleList points;
    points.Add(1.5, -2, 0);
    qv::TimeSeriesExportSettings s;
    s.delimiter = qv::DelimiterChoice::Comma; // ignored in mode 0
    EXPECT_EQ(qv::BuildTimeSeriesLines(s, points, nullptr),
              (std::vector<std::string>{"   1.5000000   -2.0000000"}));
}

// The sample moment T = 0.999 is JD 2451508.475: 25 November 1999, 23:24 UT (36.525 days before
// J2000.0, 1 January 2000 12:00).
TEST_F(TimeSeriesLines, SampleLayouts)
{
    qv::TextOptions().DateOrder = 0;
    qv::TextOptions().AmPmDisplay = 0;
    EXPECT_EQ(qv::SampleLayoutTexts(),
              (std::vector<std::string>{"25.11.1999  23:24:00", "25.11.1999  23:24", "23:24", "25.11  23:24",
                                        "25.11.1999", "23:24:00", "19992511", "19992511  23:24"}));
    qv::TextOptions().DateOrder = 1;
    qv::TextOptions().AmPmDisplay = 1;
    EXPECT_EQ(qv::SampleLayoutTexts(),
              (std::vector<std::string>{"11.25.1999  11:24:00 PM", "11.25.1999  11:24 PM", "11:24 PM",
                                        "11.25  11:24 PM", "11.25.1999", "11:24:00 PM", "19991125",
                                        "19991125  11:24 PM"}));
}

TEST_F(TimeSeriesLines, TimeSeriesClockAndDelimiter)
{
    qv::TextOptions().DateOrder = 0;
    qv::TOrvuDoubleAndDoubleList points;
    points.Add(qv::JulianCenturies1900(1999, 11, 26, 23.4), 12.5, 0);
    qv::TimeSeriesExportSettings s;
    s.mode = 1;
    s.layout = 1;
    s.delimiter = qv::DelimiterChoice::Comma;
    EXPECT_EQ(qv::BuildTimeSeriesLines(s, points, nullptr),
              (std::vector<std::string>{"26.11.1999  23:24,12.5000000"}));
    EXPECT_EQ(qv::TextOptions().AmPmDisplay, 0);
    s.amPm = true;
    EXPECT_EQ(qv::BuildTimeSeriesLines(s, points, nullptr),
              (std::vector<std::string>{"26.11.1999  11:24 PM,12.5000000"}));
    EXPECT_EQ(qv::TextOptions().AmPmDisplay, 1);
    s.delimiter = qv::DelimiterChoice::Tab;
    s.amPm = false;
    EXPECT_EQ(qv::BuildTimeSeriesLines(s, points, nullptr)[0], "26.11.1999  23:24\t12.5000000");
}

TEST_F(TimeSeriesLines, TimeZoneOffsetMovesTheLocalMoment)
{
    qv::TextOptions().DateOrder = 0;
    qv::T_TZ zone;
    zone.Name = "Test";
    qv::TZonePeriod period;
    ASSERT_TRUE(qv::ParsePeriodLine("-2,11,1,1999,0", period)); // two hours east from 1 November 1999
    zone.Periods = {period};
    qv::TOrvuDoubleAndDoubleList points;
    points.Add(qv::JulianCenturies1900(1999, 11, 26, 23.4), 1, 0);
    qv::TimeSeriesExportSettings s;
    s.mode = 1;
    s.layout = 1;
    EXPECT_EQ(qv::BuildTimeSeriesLines(s, points, &zone)[0], "27.11.1999  01:24   1.0000000");
}

TEST_F(TimeSeriesLines, Weekends)
{
    qv::TextOptions().DateOrder = 0;
    qv::TOrvuDoubleAndDoubleList points;
    // Friday 26, Saturday 27, Sunday 28, Monday 29 November 1999 at noon.
    for (int d = 26; d <= 29; ++d)
        points.Add(qv::JulianCenturies1900(1999, 11, d, 12), d, 0);
    qv::TimeSeriesExportSettings s;
    s.mode = 1;
    s.layout = 4;
    EXPECT_EQ(qv::BuildTimeSeriesLines(s, points, nullptr).size(), 4u);
    s.weekends = qv::WeekendChoice::ExcludeWeekends;
    EXPECT_EQ(qv::BuildTimeSeriesLines(s, points, nullptr),
              (std::vector<std::string>{"26.11.1999   26.0000000", "29.11.1999   29.0000000"}));
    s.weekends = qv::WeekendChoice::MarkWeekends;
    const auto marked = qv::BuildTimeSeriesLines(s, points, nullptr);
    ASSERT_EQ(marked.size(), 4u);
    EXPECT_EQ(marked[1], "* 27.11.1999   27.0000000");
    EXPECT_EQ(marked[3], "29.11.1999   29.0000000");
    // The program's own trade time decides: with weekends open only its holidays are left out.
    testsupport::SettingGuard<qv::TTradeTime> record(qv::ProgramTradeTime);
    testsupport::SettingGuard<qv::THolidayTable> holidays(qv::HolidayTable);
    qv::ProgramTradeTime.NoWeekends = 0;
    qv::HolidaysFromText("11;29@");
    s.weekends = qv::WeekendChoice::ExcludeWeekends;
    EXPECT_EQ(qv::BuildTimeSeriesLines(s, points, nullptr).size(), 3u);
}

TEST(TimeSeriesFileName, ExtensionBecomesTxt)
{
    EXPECT_EQ(qv::WithTxtExtension("/tmp/curve.csv"), "/tmp/curve.txt");
    EXPECT_EQ(qv::WithTxtExtension("/tmp/curve"), "/tmp/curve.txt");
}

} // namespace
