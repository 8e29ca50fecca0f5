/*
 * Checks the labels of a time axis: which scale code a column step gets, and the text, level,
 * non-trading flag and caption rows of each tick. Settings that change the texts are program
 * globals, so the fixture puts them at known values before a test runs. Short tests compare
 * hand-written labels; the long one walks runs of columns through TimeAxisTickLabel and through a
 * plain reference routine in this file and compares every result. A label depends on its own
 * moment and its neighbours one step away, whereas the caption rows build up over a run in an
 * object that the caller keeps.
 */
#include "astro/timeaxis/time_axis_labels.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/clock_12h.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "support/setting_guard.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Moments and column steps share the unit that JulianCenturies1900 returns, so a step given in
// days or hours has to be multiplied by Day or Hour before it is added to a moment.
constexpr double Day = qv::OneDayJC;
constexpr double Hour = Day / 24;

class TimeAxisLabels : public ::testing::Test
{
protected:
    // The guards are constructed with the fixture, before SetUp runs, so they are handed the
    // settings as they stood before the test. Overwriting a setting earlier than this would defeat
    // them.
    testsupport::SettingGuard<std::uint8_t> order_{qv::TextOptions().DateOrder};
    testsupport::SettingGuard<std::uint8_t> ampm_{qv::TextOptions().AmPmDisplay};
    testsupport::SettingGuard<std::int32_t> density_{qv::TimeLabelDensity};

    void SetUp() override
    {
        // Order 0 puts the day first ("03.Apr"), order 1 the month ("Apr.03"). Density 100 is the
        // value for which the thresholds in ScaleFromTimePerUnit are written.
        qv::TextOptions().DateOrder = 0;
        qv::TextOptions().AmPmDisplay = 0;
        qv::TimeLabelDensity = 100;
    }
};

// The labels with text (not "*" or "**") of the columns from `first`, `step` apart, and their levels.
struct Labelled
{
    std::vector<std::string> texts;
    std::vector<int> levels;
    // One object serves the whole run, so after the last column it tells whether some column
    // needed the year row or the date row.
    qv::TimeLabelRows rows;
};

Labelled TextLabels(int code, double first, double step, int columns)
{
    Labelled out;
    for (int i = 0; i < columns; ++i) {
        // The moment is computed from the column number instead of by repeated addition, so
        // rounding errors do not pile up over hundreds of columns.
        const auto label = qv::TimeAxisTickLabel(nullptr, code, out.rows, step, first + i * step);
        // Testing the first character drops the minor tick "*" and the middle tick "**" together;
        // columns without a label are skipped as well.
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
    // The codes do not follow the time per unit in numeric order, so each range needs its own row.
    // The pair 299.9 and 300 fixes the last threshold: 300 days itself already belongs to code 0.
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
    // At density 200 a time per unit counts double: 0.000005 is judged like 0.00001 above and
    // gives 92, while 149 counts as 298 and stays below the threshold of 300.
    EXPECT_EQ(qv::ChooseTimeScale(0.000005 * Day), 92);
    EXPECT_EQ(qv::ChooseTimeScale(0.00025 * Day), 93);
    EXPECT_EQ(qv::ChooseTimeScale(150 * Day), 0);
    EXPECT_EQ(qv::ChooseTimeScale(149 * Day), 1);
}

TEST_F(TimeAxisLabels, CenturiesAroundYearOne)
{
    // Yearly columns from 300 BC (the year -300) to the year 250, in the middle of each year.
    const double first = qv::JulianCenturies1900(-300, 7, 1, 0);
    // There is no year 0, so 300 columns before year 1 and 250 after it make 550. Starting in
    // mid-year keeps the drift between 365.25 days and real years from skipping or repeating a
    // year.
    const auto labels = TextLabels(0, first, 365.25 * Day, 550);
    // Nothing marks the change from year -1 to year 1: neither is a multiple of 50, and neither
    // lies on the far side of a half century.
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
        // The step matters as much as the moment, because a label appears where something changed
        // since T - step. July 1956 less a quarter of a year is still 1956, hence the empty text
        // for code 1.
        double T, step;
        const char* text;
        int level;
    };
    const double year = 365.25 * Day;
    // Moments lie slightly past a boundary (14.01 hours, 20.5 minutes) so that rounding in the
    // calendar conversion cannot push them to its other side. For code 93, 14:20:30 less one
    // minute is 14:19:30; the ten-minute slot goes from 1 to 2 and the label is "14:20".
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
    qv::TextOptions().DateOrder = 1;
    qv::TimeLabelRows rows;
    EXPECT_EQ(qv::TimeAxisTickLabel(nullptr, 51, rows, Day, qv::JulianCenturies1900(2004, 4, 1, 12)).Level,
              0);
    EXPECT_EQ(qv::TimeAxisTickLabel(nullptr, 51, rows, Day, qv::JulianCenturies1900(2004, 4, 3, 12)).Text,
              "Apr.03");
    // The 12-hour clock writes the hours, the comparisons stay on 24 hours.
    qv::TextOptions().AmPmDisplay = 1;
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
    // The column of 1 January shows the year in place of "01.Jan", because a change of year is
    // tested before a change of day. That column asks for the year row, its neighbours for the
    // date row.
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
    // Both moments tested with this record fall on Friday 5 March 2004, so the difference between
    // 20 and 12 o'clock comes from the trading hours and not from the weekend.
    qv::TTradeTime intraday;
    intraday.Kind = 1;
    EXPECT_TRUE(
        qv::TimeAxisTickLabel(&intraday, 7, rows, Hour, qv::JulianCenturies1900(2004, 3, 5, 20)).NonTrading);
    EXPECT_FALSE(
        qv::TimeAxisTickLabel(&intraday, 7, rows, Hour, qv::JulianCenturies1900(2004, 3, 5, 12)).NonTrading);
    EXPECT_FALSE(
        qv::TimeAxisTickLabel(nullptr, 0, rows, 100 * Day, qv::JulianCenturies1900(-5, 3, 6, 12)).NonTrading);
}

// The labels as first written, kept to hold the routine to them: every column converts its moments
// with CalendarFromJulian, asks IsNonTradingTime (the weekday from the date) and makes every text.
namespace reference {

struct ColumnMoment
{
    int year = 0, month = 0, day = 0;
    double hour = 0;
    int wholeHour = 0;
    double fraction = 0; // of the hour

    // The fraction is below 1, so slots run from 0 to perHour - 1. At 14:25:30 it is 0.425, which
    // gives slot 2 of 6, 5 of 12 and 25 of 60. Slots of two moments are comparable only within the
    // same hour, so callers test the hour first.
    int Slot(int perHour) const { return static_cast<int>(fraction * perHour); }
};

ColumnMoment Split(double T)
{
    ColumnMoment c;
    double hms = 0;
    qv::CalendarFromJulian(c.year, c.month, c.day, T, c.hour, hms);
    // The year is renumbered before anything compares it, so CenturyLabel and the year tests below
    // see the same count, with negative years before year 1 and no 0 between.
    c.year = qv::YearWithoutZero(c.year);
    c.wholeHour = static_cast<int>(c.hour);
    c.fraction = c.hour - c.wholeHour;
    return c;
}

// The century labels (scale code 0). After year 0 a label marks the column where a century (or,
// as "**", a half century) begins; before year 1 the column whose next column begins it.
std::string CenturyLabel(const ColumnMoment& now, const ColumnMoment& before, const ColumnMoment& next)
{
    const int Y = now.year;
    if (Y > 0) {
        const int Yp = before.year;
        // Several columns can share a year; the first of them carries the label. Before year 1 the
        // matching test looks at the next column, so there the last one does.
        if (Y == Yp) return {};
        // The second condition catches steps that jump over the round year: from 1898 to 1903 the
        // remainders are 98 and 3, and rounding down gives "1900". Centuries must be tested before
        // half centuries, since each multiple of 100 is also a multiple of 50.
        if (Y % 100 == 0 || (Yp % 100 > 50 && Y % 100 < 50))
            return std::to_string(qv::RoundDownToMultiple(Y, 100));
        // From 1848 to 1852 the remainders by 50 are 48 and 2, so the half century was passed
        // between the columns and gets its middle tick.
        if (Y % 50 == 0 || (Yp % 50 > 25 && Y % 50 < 25)) return "**";
        return {};
    }
    if (Y == next.year) return {};
    // In C++ the remainder of a negative number is negative or zero (-150 % 100 is -50), so the
    // tests below work on magnitudes.
    const int a = std::abs(Y);
    const int an = std::abs(next.year);
    if (a % 100 == 0 || (a % 100 < 50 && an % 100 > 50))
        return std::to_string(qv::RoundUpToMultiple(a, 100)) + " BC";
    if (a % 50 == 0 || (a % 50 < 25 && an % 50 > 25)) return "**";
    return {};
}

// Splits the column's moment and the one a step earlier, derives what changed between them, then
// lets one switch choose text and level and a second one the rows. A column that matches no case
// keeps an empty text. The rows are set to true here and never cleared, so the caller starts each
// run with a fresh object.
qv::TimeAxisLabel ReferenceTickLabel(const qv::TTradeTime* record, int code, qv::TimeLabelRows& rows,
                                     double step, double T)
{
    qv::TimeAxisLabel label;
    const ColumnMoment now = Split(T);
    const ColumnMoment before = Split(T - step);
    // Moments before year 1 are not put to the trading-time test and keep the flag's initial
    // value.
    if (now.year > 0)
        label.NonTrading =
            qv::IsNonTradingTime(record, now.year, now.month, now.day, now.hour, T, true, false);

    // Each flag compares one part of the date by itself: twelve months on, the month number is the
    // same again. The cases below therefore have to test from the coarsest part to the finest.
    const bool yearChanged = now.year != before.year;
    const bool monthChanged = now.month != before.month;
    const bool dayChanged = monthChanged || now.day != before.day; // a new month is a new day
    const bool hourChanged = now.wholeHour != before.wholeHour;
    const bool tenMinutesChanged = now.Slot(6) != before.Slot(6);
    const bool fiveMinutesChanged = now.Slot(12) != before.Slot(12);
    const bool minuteChanged = now.Slot(60) != before.Slot(60);
    const bool tenSecondsChanged = now.Slot(360) != before.Slot(360);
    const bool tenthOrTwentieth = now.day == 10 || now.day == 20;

    std::string suffix;
    int shownHour = now.wholeHour;
    // The 12-hour form goes into the texts alone. At 14.01 hours shownHour becomes 2 and the
    // suffix " PM", while wholeHour stays 14 for the comparisons and the choice of hours.
    if (qv::TextOptions().AmPmDisplay == 1) {
        bool pm = false;
        double h12 = 0;
        qv::HourTo12h(pm, h12, now.hour);
        shownHour = static_cast<int>(h12);
        suffix = pm ? " PM" : " AM";
    }
    const bool monthFirst = qv::TextOptions().DateOrder == 1;
    const std::string mon = qv::MonthAbbreviation(now.month);
    const std::string year = std::to_string(now.year);
    const std::string dd = qv::TwoDigitText(now.day);
    const std::string firstOfMonth = monthFirst ? mon + ".01" : "01." + mon;
    const std::string dayMon = monthFirst ? mon + "." + dd : dd + "." + mon;
    // The month as a number, "10.04" for 10 April, in contrast to dayMon with "10.Apr"; the scale
    // code decides which of the two is shown.
    const std::string dayMonth =
        monthFirst ? qv::TwoDigitText(now.month) + "." + dd : dd + "." + qv::TwoDigitText(now.month);
    const std::string hourText = qv::TwoDigitText(shownHour) + ":00" + suffix;
    const std::string minuteText =
        qv::TwoDigitText(shownHour) + ":" + qv::TwoDigitText(now.Slot(60)) + suffix;

    const auto set = [&label](std::string text, int level = 0) {
        label.Text = std::move(text);
        label.Level = level;
    };
    const auto yearMajor = [&] { set(year, 1); };

    switch (code) {
    // Code 0 alone needs the following column as well, because labels before year 1 look ahead.
    case 0:
        set(CenturyLabel(now, before, Split(T + step)));
        break;
    // Four ranks of year: 1950 is a major label, 1960 a plain one, 1955 a middle tick and 1956 a
    // minor tick.
    case 1:
        if (yearChanged) {
            if (now.year % 10 == 0)
                set(year, now.year % 50 == 0 ? 1 : 0);
            else
                set(now.year % 5 == 0 ? "**" : "*");
        }
        break;
    case 2:
        if (yearChanged)
            set(year, now.year % 10 == 0 ? 1 : 0);
        else if (monthChanged)
            set("*");
        break;
    case 3:
    case 31:
        if (yearChanged)
            yearMajor();
        else if (monthChanged)
            set(mon);
        else if (code == 31 && dayChanged && tenthOrTwentieth)
            set("**");
        break;
    case 4:
        if (yearChanged)
            yearMajor();
        else if (monthChanged)
            set(firstOfMonth);
        else if (dayChanged)
            set(tenthOrTwentieth ? "**" : "*");
        break;
    case 5:
        if (yearChanged)
            yearMajor();
        else if (monthChanged)
            set(firstOfMonth, 1);
        else if (dayChanged)
            set(tenthOrTwentieth ? dayMonth : "*");
        break;
    // Odd days start at the 3rd because the 1st already shows the month or the year. The month is
    // major when the day comes first and plain when the month does.
    case 51:
        if (yearChanged)
            yearMajor();
        else if (monthChanged)
            set(mon, monthFirst ? 0 : 1);
        else if (dayChanged)
            set(now.day % 2 == 1 && now.day >= 3 ? dayMon : "*");
        break;
    case 6:
        if (yearChanged)
            yearMajor();
        else if (dayChanged)
            set(dayMon);
        break;
    case 7:
    case 71:
    case 72:
    case 8:
    case 9:
    case 91:
    case 100:
    case 92:
    case 93:
    // These codes share their year, day and hour tests, and each test leaves the switch once it
    // has set a label. Midnight therefore shows the date and never "00:00", which is why code 72
    // lists 6, 12 and 18 but not 0.
    case 110: {
        if (yearChanged) {
            yearMajor();
            break;
        }
        if (dayChanged) {
            set(code == 7 || code == 71 || code == 72 ? dayMon : dayMonth, 1);
            break;
        }
        if (hourChanged) {
            if (code == 71)
                set(now.wholeHour % 2 == 0 ? hourText : "*");
            else if (code == 72)
                set(now.wholeHour == 6 || now.wholeHour == 12 || now.wholeHour == 18 ? hourText : "*");
            else
                set(hourText);
            break;
        }
        // Within the hour: a label where the coarser slot changed, else a minor tick where the finer did.
        const auto within = [&](bool coarse, const std::string& text, int level, bool fine) {
            // The coarser change wins when both happen in one column, so a text is not replaced by
            // a minor tick.
            if (coarse)
                set(text, level);
            else if (fine)
                set("*");
        };
        // Codes 71 and 72 reach the default branch and get nothing between the hours.
        switch (code) {
        case 7:
            within(tenMinutesChanged, "**", 0, false);
            break;
        case 8:
            within(false, "", 0, minuteChanged);
            break;
        case 9:
            within(tenMinutesChanged, "**", 0, minuteChanged);
            break;
        case 91:
        case 100:
            within(minuteChanged, minuteText, 0, false);
            break;
        case 92:
            within(fiveMinutesChanged, minuteText, 0, minuteChanged);
            break;
        case 93:
            within(tenMinutesChanged, minuteText, now.Slot(60) == 0 ? 1 : 0, minuteChanged);
            break;
        case 110:
            within(minuteChanged, minuteText, 0, tenSecondsChanged);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }

    // The caption rows.
    switch (code) {
    case 0:
    case 1:
    case 2:
        rows.YearRow = true;
        break;
    // Every column of code 3 sets a row, including columns without a label: the date row unless
    // the year changed.
    case 3:
        (yearChanged ? rows.YearRow : rows.DateRow) = true;
        break;
    case 31:
        if (yearChanged)
            rows.YearRow = true;
        else if (monthChanged)
            rows.DateRow = true;
        break;
    case 4:
        // Two separate tests, unlike code 5: the column that brings 1 January after a December
        // column asks for both rows.
        if (yearChanged) rows.YearRow = true;
        if (monthChanged || (dayChanged && tenthOrTwentieth)) rows.DateRow = true;
        break;
    case 5:
        if (yearChanged)
            rows.YearRow = true;
        else if (monthChanged || (dayChanged && tenthOrTwentieth))
            rows.DateRow = true;
        break;
    // A month start does not ask for the date row here. Columns that stay within the 1st, or
    // within an odd day from the 3rd, do so even though they carry no label.
    case 51:
        if (yearChanged)
            rows.YearRow = true;
        else if (!monthChanged && (dayChanged || (now.day % 2 == 1 && now.day >= 3) ||
                                   (now.day == 1 && before.day != 29 && before.day != 31)))
            rows.DateRow = true;
        break;
    case 6:
    case 7:
    case 71:
    case 72:
    case 8:
    case 9:
    case 91:
    case 92:
    case 93:
    case 100:
    case 110:
        if (yearChanged)
            rows.YearRow = true;
        else if (dayChanged)
            rows.DateRow = true;
        break;
    default:
        break;
    }
    return label;
}

} // namespace reference

// The label, level, non-trading flag and rows of every scale code agree with the first formulation
// over many columns: runs of 1500 columns from moments across the calendar switch, before year 1,
// around a year end and in the last years of the calendar, under both date orders, the 12-hour clock
// and three trade times (holidays marked).
TEST_F(TimeAxisLabels, AgreeWithTheFirstFormulation)
{
    // The holiday table is global, so the guard has to exist before the lines are marked.
    testsupport::SettingGuard<qv::THolidayTable> holidays{qv::HolidayTable};
    for (const char* line : {"1;1", "12;25", "10;10", "3;5", "2;29"})
        qv::MarkHolidayLine(qv::HolidayTable, line);
    qv::TTradeTime intraday;
    intraday.Kind = 1;
    // The first session opens at 22 and closes at 4, so it runs over midnight; the second one lies
    // within a single day.
    intraday.OpenHour = 22;
    intraday.CloseHour = 4;
    intraday.Open2Hour = 9.5;
    intraday.Close2Hour = 16;
    qv::TTradeTime weekly;
    weekly.Kind = 2;
    weekly.WeekOpenDay = 1;
    weekly.WeekOpenHour = 18;
    weekly.WeekCloseDay = 6;
    weekly.WeekCloseHour = 17;
    const qv::TTradeTime* records[] = {nullptr, &intraday, &weekly};

    struct Scale
    {
        int code;
        double stepDays; // a column step the code is chosen for
    };
    const Scale scales[] = {
        {0, 300},     {1, 20},       {2, 2},         {3, 0.5},        {31, 0.3},   {4, 0.15},   {5, 0.05},
        {51, 0.03},   {6, 0.01},     {72, 0.003},    {71, 0.001},     {7, 0.0005}, {8, 0.0002}, {9, 0.0002},
        {93, 0.0001}, {92, 0.00002}, {91, 0.000003}, {100, 0.000001}, {110, 3e-7},
    };
    // Starts lie just before a change so that fine scales reach it too. At code 110 a run of 1500
    // columns covers about 39 seconds, and 23.99 hours is 36 seconds before midnight.
    const double starts[] = {
        qv::JulianCenturies1900(1582, 10, 1, 23.9),   qv::JulianCenturies1900(-301, 12, 31, 20),
        qv::JulianCenturies1900(2003, 12, 31, 23.95), qv::JulianCenturies1900(1, 1, 1, 0),
        qv::JulianCenturies1900(9999, 12, 31, 23.99), qv::JulianCenturies1900(1994, 10, 9, 11.98),
    };
    int run = 0;
    for (const Scale& scale : scales)
        for (double start : starts)
            for (double stretch : {1.0, 7.3}) {
                ++run;
                // Six starts and two stretches give each scale 12 consecutive runs, and the
                // remainders by 2, 4 and 3 repeat after 12. Each scale thus meets every
                // combination of date order, clock and record once. Another number of starts or
                // stretches would upset this.
                qv::TextOptions().DateOrder = run % 2;
                qv::TextOptions().AmPmDisplay = run / 2 % 2;
                const qv::TTradeTime* record = records[run % 3];
                const double step = scale.stepDays * stretch * Day;
                // Both row objects live through the run and are compared at every column, so a
                // flag set too early or too late is caught where it happens.
                qv::TimeLabelRows rows, referenceRows;
                for (int x = 0; x < 1500; ++x) {
                    const double T = start + x * step;
                    const auto label = qv::TimeAxisTickLabel(record, scale.code, rows, step, T);
                    const auto expected =
                        reference::ReferenceTickLabel(record, scale.code, referenceRows, step, T);
                    // The assertion ends the test at the first difference, as one error could
                    // otherwise be reported for thousands of columns.
                    ASSERT_TRUE(label.Text == expected.Text && label.Level == expected.Level &&
                                label.NonTrading == expected.NonTrading &&
                                rows.YearRow == referenceRows.YearRow &&
                                rows.DateRow == referenceRows.DateRow)
                        << "code " << scale.code << " run " << run << " column " << x << ": \"" << label.Text
                        << "\" " << label.Level << label.NonTrading << " against \"" << expected.Text << "\" "
                        << expected.Level << expected.NonTrading;
                }
            }
}

TEST(RoundToMultiple, DownAndUp)
{
    // Rounding down goes towards minus infinity and rounding up towards plus infinity. Plain
    // integer division truncates towards zero and would turn -250 into -200 in both cases. Exact
    // multiples stay as they are.
    EXPECT_EQ(qv::RoundDownToMultiple(250, 100), 200);
    EXPECT_EQ(qv::RoundDownToMultiple(-250, 100), -300);
    EXPECT_EQ(qv::RoundDownToMultiple(-300, 100), -300);
    EXPECT_EQ(qv::RoundUpToMultiple(250, 100), 300);
    EXPECT_EQ(qv::RoundUpToMultiple(-250, 100), -200);
    EXPECT_EQ(qv::RoundUpToMultiple(300, 100), 300);
}

} // namespace
