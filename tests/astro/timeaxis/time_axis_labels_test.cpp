#include "astro/timeaxis/time_axis_labels.hpp"
#include "core/base/program_settings.hpp"
#include "core/time/julian_time.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double Day = qv::OneDayJC;
constexpr double Hour = Day / 24;

class TimeAxisLabels : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::uint8_t> order_{qv::DateOrderSetting};
    testsupport::SettingGuard<std::uint8_t> ampm_{qv::AmPmDisplayOption};
    testsupport::SettingGuard<std::int32_t> density_{qv::TimeLabelDensity};

    void SetUp() override
    {
        qv::DateOrderSetting = 0;
        qv::AmPmDisplayOption = 0;
        qv::TimeLabelDensity = 100;
    }
};

// The labels with text (not "*" or "**") of the columns from `first`, `step` apart, and their levels.
struct Labelled
{
    std::vector<std::string> texts;
    std::vector<int> levels;
    qv::TimeLabelRows rows;
};

Labelled TextLabels(int code, double first, double step, int columns)
{
    Labelled out;
    for (int i = 0; i < columns; ++i) {
        const auto label = qv::TimeAxisTickLabel(nullptr, code, out.rows, step, first + i * step);
        if (!label.Text.empty() && label.Text[0] != '*') {
            out.texts.push_back(label.Text);
            out.levels.push_back(label.Level);
        }
    }
    return out;
}

TEST_F(TimeAxisLabels, ScaleFromTimePerUnit)
{
    struct Case
    {
        double days;
        int code;
    };
    const Case cases[] = {
        {0.0000005, 110}, {0.000001, 100}, {0.000005, 91}, {0.00001, 92}, {0.0002, 93},
        {0.0005, 93},     {0.0006, 7},     {0.002, 71},    {0.0032, 72},  {0.012, 6},
        {0.05, 51},       {0.12, 5},       {0.3, 4},       {0.8, 31},     {1.4, 3},
        {2.6, 2},         {19, 1},         {299.9, 1},     {300, 0},      {5000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::ChooseTimeScale(c.days * Day), c.code) << c.days;
    // Twice the density: every threshold at half the time per unit.
    qv::TimeLabelDensity = 200;
    EXPECT_EQ(qv::ChooseTimeScale(0.000005 * Day), 92);
    EXPECT_EQ(qv::ChooseTimeScale(0.00025 * Day), 93);
    EXPECT_EQ(qv::ChooseTimeScale(150 * Day), 0);
    EXPECT_EQ(qv::ChooseTimeScale(149 * Day), 1);
}

TEST_F(TimeAxisLabels, CenturiesAroundYearOne)
{
    // Yearly columns from 300 BC (the year -300) to the year 250, in the middle of each year.
    const double first = qv::JulianCenturies1900(-300, 7, 1, 0);
    const auto labels = TextLabels(0, first, 365.25 * Day, 550);
    EXPECT_EQ(labels.texts, (std::vector<std::string>{"300 BC", "200 BC", "100 BC", "100", "200"}));
    EXPECT_TRUE(labels.rows.YearRow);
    EXPECT_FALSE(labels.rows.DateRow);
    // Half centuries get the middle tick.
    qv::TimeLabelRows rows;
    EXPECT_EQ(
        qv::TimeAxisTickLabel(nullptr, 0, rows, 365.25 * Day, qv::JulianCenturies1900(1950, 7, 1, 0)).Text,
        "**");
    EXPECT_EQ(
        qv::TimeAxisTickLabel(nullptr, 0, rows, 365.25 * Day, qv::JulianCenturies1900(-150, 7, 1, 0)).Text,
        "**");
}

TEST_F(TimeAxisLabels, DecadesDaysAndHours)
{
    struct Case
    {
        int code;
        double T, step;
        const char* text;
        int level;
    };
    const double year = 365.25 * Day;
    const Case cases[] = {
        // Decades: the year a column begins.
        {1, qv::JulianCenturies1900(1950, 1, 1, 3), year / 4, "1950", 1},
        {1, qv::JulianCenturies1900(1960, 1, 1, 3), year / 4, "1960", 0},
        {1, qv::JulianCenturies1900(1955, 1, 1, 3), year / 4, "**", 0},
        {1, qv::JulianCenturies1900(1956, 1, 1, 3), year / 4, "*", 0},
        {1, qv::JulianCenturies1900(1956, 7, 1, 3), year / 4, "", 0},
        // Every other day: the month, odd days from the 3rd.
        {51, qv::JulianCenturies1900(2004, 4, 1, 12), Day, "Apr", 1},
        {51, qv::JulianCenturies1900(2004, 4, 3, 12), Day, "03.Apr", 0},
        {51, qv::JulianCenturies1900(2004, 4, 2, 12), Day, "*", 0},
        {51, qv::JulianCenturies1900(2004, 1, 1, 12), Day, "2004", 1},
        // Even hours, and the day at midnight.
        {71, qv::JulianCenturies1900(2004, 4, 2, 14.01), Hour / 2, "14:00", 0},
        {71, qv::JulianCenturies1900(2004, 4, 2, 13.01), Hour / 2, "*", 0},
        {71, qv::JulianCenturies1900(2004, 4, 2, 13.6), Hour / 2, "", 0},
        {71, qv::JulianCenturies1900(2004, 4, 2, 0.01), Hour / 2, "02.Apr", 1},
        // Ten minutes, major on the hour's first ten.
        {93, qv::JulianCenturies1900(2004, 4, 2, 14 + 20.5 / 60), Hour / 60, "14:20", 0},
        {93, qv::JulianCenturies1900(2004, 4, 2, 14 + 21.5 / 60), Hour / 60, "*", 0},
        {92, qv::JulianCenturies1900(2004, 4, 2, 14 + 25.5 / 60), Hour / 60, "14:25", 0},
        {110, qv::JulianCenturies1900(2004, 4, 2, 14 + 25.5 / 60), Hour / 60, "14:25", 0},
    };
    for (const auto& c : cases) {
        qv::TimeLabelRows rows;
        const auto label = qv::TimeAxisTickLabel(nullptr, c.code, rows, c.step, c.T);
        EXPECT_EQ(label.Text, c.text) << c.code << " " << c.text;
        EXPECT_EQ(label.Level, c.level) << c.code << " " << c.text;
    }
    // With the month first, the month of code 51 is not major and days read month first.
    qv::DateOrderSetting = 1;
    qv::TimeLabelRows rows;
    EXPECT_EQ(qv::TimeAxisTickLabel(nullptr, 51, rows, Day, qv::JulianCenturies1900(2004, 4, 1, 12)).Level,
              0);
    EXPECT_EQ(qv::TimeAxisTickLabel(nullptr, 51, rows, Day, qv::JulianCenturies1900(2004, 4, 3, 12)).Text,
              "Apr.03");
    // The 12-hour clock writes the hours, the comparisons stay on 24 hours.
    qv::AmPmDisplayOption = 1;
    EXPECT_EQ(
        qv::TimeAxisTickLabel(nullptr, 71, rows, Hour / 2, qv::JulianCenturies1900(2004, 4, 2, 14.01)).Text,
        "02:00 PM");
    EXPECT_EQ(
        qv::TimeAxisTickLabel(nullptr, 71, rows, Hour / 2, qv::JulianCenturies1900(2004, 4, 2, 13.01)).Text,
        "*");
}

TEST_F(TimeAxisLabels, RowsAndNonTradingMoments)
{
    // A day axis over a year end needs both rows; one inside a month only the date row.
    auto labels = TextLabels(6, qv::JulianCenturies1900(2003, 12, 30, 12), Day, 4);
    EXPECT_EQ(labels.texts, (std::vector<std::string>{"30.Dec", "31.Dec", "2004", "02.Jan"}));
    EXPECT_TRUE(labels.rows.YearRow && labels.rows.DateRow);
    labels = TextLabels(6, qv::JulianCenturies1900(2004, 3, 3, 12), Day, 4);
    EXPECT_FALSE(labels.rows.YearRow);
    EXPECT_TRUE(labels.rows.DateRow);

    // Saturday 6 March 2004 is outside trading by the default record, an intraday record's night too;
    // nothing before year 1 is.
    qv::TimeLabelRows rows;
    EXPECT_TRUE(
        qv::TimeAxisTickLabel(nullptr, 6, rows, Day, qv::JulianCenturies1900(2004, 3, 6, 12)).NonTrading);
    EXPECT_FALSE(
        qv::TimeAxisTickLabel(nullptr, 6, rows, Day, qv::JulianCenturies1900(2004, 3, 5, 12)).NonTrading);
    qv::TTradeTime intraday;
    intraday.Kind = 1;
    EXPECT_TRUE(
        qv::TimeAxisTickLabel(&intraday, 7, rows, Hour, qv::JulianCenturies1900(2004, 3, 5, 20)).NonTrading);
    EXPECT_FALSE(
        qv::TimeAxisTickLabel(&intraday, 7, rows, Hour, qv::JulianCenturies1900(2004, 3, 5, 12)).NonTrading);
    EXPECT_FALSE(
        qv::TimeAxisTickLabel(nullptr, 0, rows, 100 * Day, qv::JulianCenturies1900(-5, 3, 6, 12)).NonTrading);
}

TEST(RoundToMultiple, DownAndUp)
{
    EXPECT_EQ(qv::RoundDownToMultiple(250, 100), 200);
    EXPECT_EQ(qv::RoundDownToMultiple(-250, 100), -300);
    EXPECT_EQ(qv::RoundDownToMultiple(-300, 100), -300);
    EXPECT_EQ(qv::RoundUpToMultiple(250, 100), 300);
    EXPECT_EQ(qv::RoundUpToMultiple(-250, 100), -200);
    EXPECT_EQ(qv::RoundUpToMultiple(300, 100), 300);
}

} // namespace
