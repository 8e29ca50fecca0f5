// The series' time axes: continuous time in the series' zone, and the axis of a layout by position.
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/settings_records.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace seriestest;

class SeriesTimeAxis : public SeriesPasses
{
protected:
    qv::TChartLook look;
    testsupport::SettingGuard<std::uint8_t> ampm_{qv::TextOptions().AmPmDisplay};

    // Hourly bars 10:00..15:00 (exchange time, zone -5) on two days, 2 and 3 March 2004.
    std::unique_ptr<qv::TTime_Set> TwoDays()
    {
        auto s = Series(Day / 24);
        s->DefaultOffset = -5;
        for (int day : {2, 3})
            for (int h = 10; h <= 15; ++h)
                AddClose(*s, At(2004, 3, day, h + 5), 100);
        s->CalcTimeBounds();
        s->BuildTimeList(s->Bar(s->Count())->Time);
        return s;
    }
};

TEST_F(SeriesTimeAxis, APositionLayoutAsksTheSeriesForEachColumnsMoment)
{
    qv::TextOptions().DateOrder = 0;
    qv::TextOptions().AmPmDisplay = 0;
    auto s = TwoDays();
    ASSERT_EQ(s->BarTimes.Count(), 13);
    const qv::TRect r{0, 0, 550, 60};
    // The function of the layout is the series' pixel-to-moment mapping.
    const qv::TBarAxisLayout layout{s.get(), 0, 550, 1, 12};
    double ratio = 0, expected = 0;
    for (int x : {0, 49, 275, 549})
        EXPECT_EQ(qv::BarAxisPixelToTime(layout, x, ratio),
                  s->PixelToTimeByIndex(0, 550, expected, 1, 12, x));
    EXPECT_EQ(qv::BarAxisPixelToTime(layout, 550, ratio), 0) << "at the last entry: no bar";

    painttest::Picture p(550, 60);
    qv::DrawTimeScaleForBars(*s, p.c(), r, 1, 12, nullptr, look);
    p.Finish();
    // Each position takes the same room: noon (exchange time) of both days is labelled at the
    // positions of its bars (3 and 9), and the new day between positions 6 and 7, where the night
    // takes no more room than an hour.
    const auto at = [](double position) { return qv::ValueToPixel(0, 550, 1, 12, position); };
    const auto tickNear = [&](int x) {
        return p.At(x, 1) == platform::clRed || p.At(x + 1, 1) == platform::clRed;
    };
    EXPECT_TRUE(tickNear(at(3)));
    EXPECT_TRUE(tickNear(at(9)));
    EXPECT_TRUE(p.IsWhite(at(3) + 2, 30)) << "nothing more near noon";
    int night = 0;
    for (int x = at(6) + 1; x < at(7); ++x)
        night += p.At(x, 1) == platform::clRed;
    EXPECT_GE(night, 1);
    EXPECT_EQ(p.At(10, 0), platform::clBlack);
}

TEST_F(SeriesTimeAxis, NothingWithoutTheListOrBeyondIt)
{
    auto s = TwoDays();
    painttest::Picture beyond(550, 60), empty(550, 60);
    qv::DrawTimeScaleForBars(*s, beyond.c(), {0, 0, 550, 60}, 1, 13, nullptr, look);
    auto none = Series(Day / 24);
    qv::DrawTimeScaleForBars(*none, empty.c(), {0, 0, 550, 60}, 1, 0, nullptr, look);
    beyond.Finish();
    empty.Finish();
    EXPECT_EQ(beyond.Ink({0, 0, 550, 60}), 0);
    EXPECT_EQ(empty.Ink({0, 0, 550, 60}), 0);
}

TEST_F(SeriesTimeAxis, ContinuousTimeShowsTheSeriesZone)
{
    // Four hours of the second day in continuous time: the hour labels are exchange hours, so the
    // tick of 12:00 local lies at 17:00 UT.
    qv::TextOptions().AmPmDisplay = 0;
    auto s = TwoDays();
    const double T1 = At(2004, 3, 2, 15), T2 = At(2004, 3, 2, 19);
    painttest::Picture p(400, 60);
    qv::DrawTimeScale(*s, p.c(), {0, 0, 400, 60}, T1, T2, nullptr, {}, look);
    p.Finish();
    const int x = qv::ValueToPixel(0, 400, T1, T2, At(2004, 3, 2, 17));
    EXPECT_TRUE(p.At(x, 1) == platform::clRed || p.At(x + 1, 1) == platform::clRed);
    EXPECT_NE(p.At(qv::ValueToPixel(0, 400, T1, T2, At(2004, 3, 2, 17.5)), 1), platform::clRed);
}

} // namespace
