// The time scales drawn into images: geometry and colours at chosen pixels (the glyphs of the rotated
// labels are not compared).
#include "astro/timeaxis/time_axis_drawing.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/julian_time.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double Day = qv::OneDayJC;
using platform::TColor;

double At(int y, int m, int d, double h = 0)
{
    return qv::JulianCenturies1900(y, m, d, h);
}

bool IsRed(TColor c)
{
    return c == platform::clRed;
}

// Caption ink: strongly blue pixels (the caption is pure blue; its antialiased edges are bluish).
int BlueInk(const painttest::Picture& p, const qv::TRect& r)
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const TColor c = p.At(x, y);
            if (platform::BlueOf(c) > 200 && platform::RedOf(c) < 90 && platform::GreenOf(c) < 90) ++n;
        }
    return n;
}

// The columns of row y whose pixel is pure red (the ticks of labelled columns).
std::vector<int> RedColumns(const painttest::Picture& p, int y, int from, int to)
{
    std::vector<int> xs;
    for (int x = from; x < to; ++x)
        if (IsRed(p.At(x, y))) xs.push_back(x);
    return xs;
}

// The first column of the axis Left..Right (continuous time T1..T2) whose moment reaches T.
int ColumnOf(double T, int left, int right, double T1, double T2)
{
    for (int x = left; x <= right; ++x)
        if (T1 + (T2 - T1) * (x - left) / (right - left) >= T) return x;
    return right + 1;
}

class TimeAxisDrawing : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::uint8_t> order_{qv::TextOptions().DateOrder};
    testsupport::SettingGuard<std::uint8_t> ampm_{qv::TextOptions().AmPmDisplay};
    testsupport::SettingGuard<std::int32_t> density_{qv::TimeLabelDensity};
    qv::TChartLook look;

    void SetUp() override
    {
        qv::TextOptions().DateOrder = 0;
        qv::TextOptions().AmPmDisplay = 0;
        qv::TimeLabelDensity = 100;
        look.TimeLabelAngle = 540;
        look.NonTradingMarkColor = platform::clYellow;
        look.GridLineColor = platform::clGreen;
        look.GridLineStyle = 0;
    }

    void Axis(painttest::Picture& p, const qv::TRect& r, double T1, double T2,
              const qv::TimeAtColumn& position = {}, const qv::TRect* grid = nullptr,
              const qv::TTradeTime* record = nullptr)
    {
        qv::DrawTimeScale(record, p.c(), r, T1, T2, 0, "Arial", grid, true, position, look);
    }
};

TEST_F(TimeAxisDrawing, ARectangleWithoutWidthDrawsNothing)
{
    painttest::Picture p(100, 60);
    Axis(p, {50, 0, 50, 60}, At(2004, 1, 1), At(2005, 1, 1));
    p.Finish();
    EXPECT_EQ(p.Ink({0, 0, 100, 60}), 0);
}

TEST_F(TimeAxisDrawing, FourHundredDaysGetMonthTicksAndNoCaptionAcrossANewYear)
{
    // 400 days on 600 pixels at 96 pixels per inch: 2 days a unit, years and months (code 3).
    const double T1 = At(2003, 6, 15), T2 = T1 + 400 * Day;
    ASSERT_EQ(qv::ChooseTimeScale((T2 - T1) * 3 / 600), 3);
    // The axis below a chart area of 50 rows that gets the grid lines.
    painttest::Picture p(600, 110);
    const qv::TRect grid{0, 0, 600, 50};
    Axis(p, {0, 50, 600, 110}, T1, T2, {}, &grid);
    p.Finish();
    EXPECT_EQ(p.At(280, 50), platform::clBlack) << "the axis line along the top";
    std::vector<int> months;
    for (int k = 1; k <= 13; ++k) {
        const int m = 6 + k, y = 2003 + (m - 1) / 12;
        months.push_back(ColumnOf(At(y, (m - 1) % 12 + 1, 1), 0, 600, T1, T2));
    }
    EXPECT_EQ(RedColumns(p, 51, 0, 600), months) << "a red tick at every new month";
    // The year label (1 January 2004) is major: the grid gets a line there in the grid colour.
    const int newYear = months[6];
    EXPECT_EQ(p.At(newYear, 25), platform::clGreen);
    EXPECT_EQ(p.At(months[5], 25), platform::clWhite) << "a month label is not major";
    EXPECT_EQ(BlueInk(p, {0, 90, 600, 110}), 0) << "the labels show the year: no caption";
}

TEST_F(TimeAxisDrawing, TheCaptionShowsWhatTheLabelsDoNot)
{
    qv::TimeLabelRows none, dates, years;
    dates.DateRow = true;
    years.YearRow = true;
    years.DateRow = true;
    EXPECT_EQ(qv::TimeScaleCaption(none, At(2004, 3, 5, 14.5)), "5 Mar. 2004");
    EXPECT_EQ(qv::TimeScaleCaption(none, At(2004, 5, 12)), "12 May 2004");
    EXPECT_EQ(qv::TimeScaleCaption(dates, At(2004, 3, 5)), "2004");
    EXPECT_EQ(qv::TimeScaleCaption(years, At(2004, 3, 5)), "");

    // Drawn: a range inside one day gets the date (the wider text), a few weeks the year alone.
    painttest::Picture withinDay(600, 60), weeks(600, 60);
    Axis(withinDay, {0, 0, 600, 60}, At(2004, 3, 5, 10), At(2004, 3, 5, 16));
    Axis(weeks, {0, 0, 600, 60}, At(2004, 3, 2), At(2004, 3, 25));
    withinDay.Finish();
    weeks.Finish();
    const qv::TRect bottom{0, 40, 600, 60};
    ASSERT_GT(BlueInk(withinDay, bottom), 0);
    ASSERT_GT(BlueInk(weeks, bottom), 0);
    const auto width = [&](const painttest::Picture& p) {
        int left = 600, right = -1;
        for (int y = bottom.Top; y < bottom.Bottom; ++y)
            for (int x = 0; x < 600; ++x)
                if (platform::BlueOf(p.At(x, y)) > 200 && platform::RedOf(p.At(x, y)) < 90) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left;
    };
    EXPECT_GT(width(withinDay), 2 * width(weeks));
}

TEST_F(TimeAxisDrawing, DailyAxisMarksTheWeekendThroughTheBackground)
{
    // Eight days on 600 pixels: days (code 6); Saturday 6 and Sunday 7 March 2004 are non-trading
    // for end-of-day data without weekends.
    const double T1 = At(2004, 3, 3), T2 = At(2004, 3, 11);
    ASSERT_EQ(qv::ChooseTimeScale((T2 - T1) * 3 / 600), 6);
    painttest::Picture p(600, 60);
    p.c().brush.Color = platform::RGBColor(200, 200, 255);
    p.c().FillRect(0, 0, 600, 60);
    const qv::TTradeTime record = qv::DefaultTradeTime;
    Axis(p, {0, 0, 600, 60}, T1, T2, {}, nullptr, &record);
    p.Finish();
    const int saturday = ColumnOf(At(2004, 3, 6, 12), 0, 600, T1, T2);
    const int sunday = ColumnOf(At(2004, 3, 7, 12), 0, 600, T1, T2);
    const int wednesday = ColumnOf(At(2004, 3, 3, 12), 0, 600, T1, T2);
    // The mark combines with the background by AND: yellow on light blue gives (200, 200, 0).
    EXPECT_EQ(p.At(saturday, 4), platform::RGBColor(200, 200, 0));
    EXPECT_EQ(p.At(sunday, 4), platform::RGBColor(200, 200, 0));
    EXPECT_EQ(p.At(wednesday, 4), platform::RGBColor(200, 200, 255));
    EXPECT_EQ(p.At(saturday, 1 + 7), platform::RGBColor(200, 200, 255))
        << "7 pixels long, from one below the top";
}

TEST_F(TimeAxisDrawing, APositionFunctionWithoutBarsDrawsNoLabel)
{
    const double T1 = At(2004, 1, 5);
    painttest::Picture none(600, 60), half(600, 60);
    Axis(none, {0, 0, 600, 60}, T1, T1 + 100 * Day, [](int) { return 0.0; });
    // Bars in the first half, none (0) from column 300 on: the column where the bars end would
    // show the year 1899, which is dropped.
    Axis(half, {0, 0, 600, 60}, T1, T1 + 100 * Day,
         [T1](int x) { return x < 300 ? T1 + x * (100 * Day / 300) : 0.0; });
    none.Finish();
    half.Finish();
    EXPECT_TRUE(RedColumns(none, 1, 0, 600).empty());
    const std::vector<int> ticks = RedColumns(half, 1, 0, 600);
    EXPECT_FALSE(ticks.empty());
    for (int x : ticks)
        EXPECT_LT(x, 300) << "no label where the function gives 0";
}

class TimeAxisZones : public TimeAxisDrawing
{
protected:
    qv::T_TZ zone;
    void SetUp() override
    {
        TimeAxisDrawing::SetUp();
        zone.Periods = {qv::MakeZonePeriod(1, 2003, 10, 26, 3), qv::MakeZonePeriod(2, 2004, 3, 30, 2),
                        qv::MakeZonePeriod(1, 2004, 10, 31, 3)};
    }
    bool Arrow(const painttest::Picture& p, int x) const { return p.At(x + 2, 10) == platform::clYellow; }
};

TEST_F(TimeAxisZones, AChangeInASixtyDayWindowSplitsTheAxisThere)
{
    const double T1 = At(2004, 3, 10), T2 = T1 + 60 * Day;
    painttest::Picture p(600, 60);
    qv::DrawTimeScaleTZ(nullptr, p.c(), {0, 0, 600, 60}, T1, T2, 0, zone, "Arial", nullptr, {}, look);
    p.Finish();
    const double Tc = zone.FirstChangeBetween(T1, T2);
    const int x = qv::ValueToPixel(0, 600, T1, T2, Tc);
    ASSERT_NEAR(x, 200, 3);
    EXPECT_TRUE(Arrow(p, x));
    EXPECT_EQ(p.At(x, 59), platform::clBlack) << "the line down the axis";
    EXPECT_EQ(p.At(x, 30), platform::clBlack);
    EXPECT_EQ(p.At(x - 5, 60 - 16), platform::RGBColor(255, 255, 237)) << "the clock face of a tall axis";
    // The right part (400 pixels) is wider: it has the caption.
    EXPECT_EQ(BlueInk(p, {0, 40, x - 10, 60}), 0);
    EXPECT_GT(BlueInk(p, {x + 10, 40, 600, 60}), 0);
}

TEST_F(TimeAxisZones, AThreeHundredDayWindowIsOneAxis)
{
    const double T1 = At(2004, 1, 10), T2 = T1 + 300 * Day;
    painttest::Picture p(600, 60);
    qv::DrawTimeScaleTZ(nullptr, p.c(), {0, 0, 600, 60}, T1, T2, 0, zone, "Arial", nullptr, {}, look);
    p.Finish();
    const int x = qv::ValueToPixel(0, 600, T1, T2, zone.FirstChangeBetween(T1, T2));
    EXPECT_FALSE(Arrow(p, x));
    EXPECT_GT(BlueInk(p, {250, 40, 350, 60}), 0) << "one caption across the middle";
}

TEST_F(TimeAxisZones, WithAPositionFunctionTheChangeIsFoundBetweenColumns)
{
    // Columns are hourly bars; the change comes at column 150; columns from 500 on have no bar.
    const double T0 = At(2004, 3, 29, 20);
    const auto position = [T0](int x) { return x < 500 ? T0 + x * (Day / 24) / 10 : 0.0; };
    painttest::Picture p(600, 60);
    qv::DrawTimeScaleTZ(nullptr, p.c(), {0, 0, 600, 60}, T0, T0 + 50 * Day / 24, 0, zone, "Arial", nullptr,
                        position, look);
    p.Finish();
    int change = -1;
    for (int c = 0; c < 499 && change < 0; ++c)
        if (zone.OffsetAtT(position(c), 0) != zone.OffsetAtT(position(c + 1), 0)) change = c;
    ASSERT_GT(change, 0);
    EXPECT_TRUE(Arrow(p, change));
    EXPECT_FALSE(Arrow(p, 499)) << "the end of the bars is no zone change";
}

TEST_F(TimeAxisDrawing, VerticalAxisAndNumberScale)
{
    painttest::Picture p(300, 400);
    // Ten days down 400 rows: a label each day at the right edge, with a dashed grid line.
    const double T1 = At(2004, 3, 1), T2 = At(2004, 3, 11);
    qv::DrawTimeScaleVertical(nullptr, p.c(), {0, 0, 100, 400}, platform::clGreen, 120, 280, "Arial", 0, T1,
                              T2);
    // Whole numbers 0..10 across 200 pixels: ticks every 20 pixels.
    qv::DrawNumberScale(p.c(), {100, 370, 300, 400}, 0, 10, look);
    p.Finish();
    EXPECT_EQ(p.At(100, 200), platform::clBlack) << "the axis line along the right edge";
    const int march5 = 160; // (5 - 1) days of 10 on 400 rows
    EXPECT_EQ(p.At(95, march5), platform::clBlack) << "a label's tick";
    int green = 0;
    for (int x = 120; x < 280; ++x)
        green += p.At(x, march5) == platform::clGreen;
    EXPECT_GT(green, 40);
    EXPECT_LT(green, 160) << "dashed";
    EXPECT_EQ(p.At(200, march5 + 5), platform::clWhite);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(p.At(100 + 20 * n, 371), platform::clBlack) << "tick of " << n;
    EXPECT_TRUE(p.IsWhite(110, 372)) << "between two ticks";
}

} // namespace
