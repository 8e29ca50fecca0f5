// Read-outs, extremes near a moment, random move rates, range backups and the slot average.
#include "core/random/random.hpp"
#include "core/settings/settings_records.hpp"
#include "prices/series/series_fixture.hpp"

#include <gtest/gtest.h>

using namespace seriestest;

TEST(SeriesHelpers, DateTextWithZoneSuffixes)
{
    // The date order is a program-wide setting and this plain TEST has no fixture to restore it,
    // so the guard puts it back on exit.
    testsupport::SettingGuard<std::uint8_t> order(qv::TextOptions().DateOrder);
    qv::TextOptions().DateOrder = 0;
    auto s = Series(Day);
    s->OwnTimeZone.Name = "EXCHANGE";
    const double t = At(2004, 3, 5, 14.5);
    struct Case
    {
        double offset;
        const char* text;
    };
    for (const Case c : {Case{0, "05.03.2004  14:30 GMT"}, Case{-5, "05.03.2004  09:30  5 W"},
                         Case{5.5, "05.03.2004  20:00    5.5000 E"}}) {
        // With no zone periods in the series this offset alone moves the shown time: 14:30 at -5
        // reads 09:30, at 5.5 it reads 20:00.
        s->DefaultOffset = c.offset;
        EXPECT_EQ(s->DateTimeTextFull(0, false, false, false, true, t), c.text) << c.offset;
    }
    s->DefaultOffset = 0;
    EXPECT_EQ(s->DateTimeTextFull(0, true, true, true, false, t), "EXCHANGE 05.03.2004 FR")
        << "daily bars show the date";
    EXPECT_EQ(s->DateTimeText(0, true, t, false, true, 0), "05.03.2004  14:30 GMT") << "the same suffix";
}

TEST(SeriesHelpers, ExtremesNearAMoment)
{
    auto s = Series(Day);
    // Bar 3 has Low 90 and High 112; its neighbours reach 85 and 120.
    AddBar(*s, At(2020, 1, 1), 100, 105, 95, 100);
    AddBar(*s, At(2020, 1, 2), 100, 120, 99, 101);
    AddBar(*s, At(2020, 1, 3), 101, 112, 90, 102);
    AddBar(*s, At(2020, 1, 4), 102, 108, 85, 103);
    AddBar(*s, At(2020, 1, 5), 103, 104, E, E);
    s->CheckPriceHistory();
    int index = 0;
    double value = 0;
    // A window of 0 looks at bar 3 alone, even for a moment three hours after it: 112 is 4 from
    // the price 108, 90 is 18 from it.
    ASSERT_TRUE(s->NearestExtremeBar(0, index, value, 108, At(2020, 1, 3, 3)));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(value, 112) << "the High is nearer 108";
    ASSERT_TRUE(s->NearestExtremeBar(0, index, value, 95, At(2020, 1, 3)));
    EXPECT_EQ(value, 90);
    // The window's lowest Low and highest High are found first and only these two are compared
    // with the price. Bar 2's Low of 99 is just 2 from 101, yet it is not chosen.
    ASSERT_TRUE(s->NearestExtremeBar(1, index, value, 101, At(2020, 1, 3)));
    EXPECT_EQ(index, 4) << "the Low 85 and the High 120 are 16 and 19 away";
    ASSERT_TRUE(s->NearestExtremeBar(0, index, value, 0, At(2020, 1, 5)));
    EXPECT_EQ(value, 104) << "an empty Low is no extreme";

    double moment = 0;
    // Bars 2 to 4 are searched for the highest High, and the moment returned is that of the bar
    // holding it, not the one asked for.
    s->ExtremeBarNear(1, 1, value, moment, At(2020, 1, 3));
    EXPECT_EQ(value, 120);
    EXPECT_EQ(moment, At(2020, 1, 2));
    s->ExtremeBarNear(0, 0, value, moment, At(2020, 1, 3));
    EXPECT_EQ(value, 90);
}

TEST(SeriesHelpers, RandomMoveRates)
{
    // The seed is put back by hand in the last line, so the checks between are EXPECT; a failing
    // ASSERT would return before it.
    const std::uint32_t seed = qv::RandSeed();
    qv::SetRandSeed(77);
    auto s = Series(Day);
    for (int i = 1; i <= 50; ++i) {
        auto* b = AddClose(*s, At(2020, 1, 1) + i * Day, 10);
        b->Values[7] = i;
    }
    double up = -1, down = -1;
    s->RandomMoveRates(1, 50, up, down, 3, 3);
    EXPECT_EQ(up, 0) << "a constant slot has no pairs";
    EXPECT_EQ(down, 0);
    // Slot 7 rises by 1 a bar, so whichever pairs are drawn, the bar 3 later is higher and the
    // rate is exactly 100.
    s->RandomMoveRates(1, 50, up, down, 3, 7);
    EXPECT_EQ(up, 100);
    EXPECT_EQ(down, 0);
    s->RandomMoveRates(1, 50, up, down, -2, 7);
    EXPECT_EQ(down, 100) << "the bar Lag away is the later one";
    qv::SetRandSeed(seed);
}

TEST(SeriesHelpers, RangeBackupsAndTheSlotAverage)
{
    auto s = Series(Day);
    for (int i = 1; i <= 4; ++i)
        AddClose(*s, At(2020, 1, 1) + i * Day, 10 * i);
    s->Bar(3)->Values[3] = E;
    s->CalcRanges();
    s->CalcRangesInPeriod(false, At(2020, 1, 1), At(2020, 1, 9), 10000.0);
    s->SaveRanges();
    // These are copies, so overwriting the tables below leaves them as the expected values.
    const auto min = s->SlotMin, visible = s->VisibleMax;
    s->SlotMin.fill(-7);
    s->VisibleMax.fill(7);
    s->RestoreRanges();
    EXPECT_EQ(s->SlotMin, min);
    EXPECT_EQ(s->VisibleMax, visible);

    // a = 2 / 3 over 10, 20 and 40 (the empty Close is skipped), from 0.
    const double a = 2.0 / 3;
    // Runs 6.667, 15.556, 31.852.
    double e = 0;
    for (double v : {10.0, 20.0, 40.0})
        e = a * v + (1 - a) * e;
    // A count of 100 exceeds the four bars, and the average then covers them all.
    EXPECT_DOUBLE_EQ(s->SlotEma(3, 100, 2), e);
    EXPECT_EQ(s->SlotEma(3, 0, 2), 0);
    // A length of -1 would make the divisor of 2 / (N + 1) zero; the result is the empty value.
    EXPECT_EQ(s->SlotEma(3, 4, -1), E);
}
