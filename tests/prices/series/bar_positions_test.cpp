// Time bounds, sessions and gap groups, the list of bar moments with the future slots, and the
// conversions between moments and bar positions.
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/view_settings.hpp"
#include "core/time/trade_time.hpp"
#include "series_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace seriestest;
using qv::TTime_Set;

class BarPositions : public SeriesPasses
{
protected:
    static std::vector<int> Segments(const TTime_Set& s)
    {
        return std::vector<int>(s.SegmentNos.begin() + 1, s.SegmentNos.end());
    }
    static std::vector<int> Gaps(const TTime_Set& s)
    {
        return std::vector<int>(s.GapNos.begin() + 1, s.GapNos.end());
    }
};

TEST_F(BarPositions, DailyWeekendsStartSegmentsButNoGapGroup)
{
    auto s = Series(Day);
    for (const int d : {3, 4, 5, 8, 9, 22}) // Wed, Thu, Fri 2024-01-03..05, Mon 8, Tue 9, Mon 22
        AddClose(*s, At(2024, 1, d, 12), d);
    s->CalcTimeBounds();
    EXPECT_EQ(s->FirstTime, At(2024, 1, 3, 12));
    EXPECT_EQ(s->LastTime, At(2024, 1, 22, 12));
    EXPECT_NEAR(s->MeanBarSpacing, 19 * Day / 5, 1e-15);
    EXPECT_EQ(Segments(*s), (std::vector<int>{0, 0, 0, 1, 1, 2}));
    EXPECT_EQ(Gaps(*s), (std::vector<int>{0, 0, 0, 0, 0, 1})); // 13 days > 7 bar periods
    EXPECT_EQ(s->Bar(4)->SegmentNo, 1);
    EXPECT_EQ(s->BarsEarlierInSegment(5), 1);
    EXPECT_EQ(s->BarsEarlierInSegment(2), -1); // the first segment is numbered 0
    EXPECT_EQ(s->BarsEarlierInSegment(7), -1);
    EXPECT_EQ(s->MaxSegmentPosition(), 1);
}

// SegmentNumber counts the segments from 1 at the first bar; positions beyond the bars have none.
TEST_F(BarPositions, SegmentNumbersCountFromOneAndEndAtTheLastBar)
{
    auto s = Series(Day);
    for (const int d : {3, 4, 5, 8, 9, 22})
        AddClose(*s, At(2024, 1, d, 12), d);
    s->CalcTimeBounds();
    std::vector<int> numbers;
    for (int b = 0; b <= s->Count() + 2; ++b)
        numbers.push_back(s->SegmentNumber(b));
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 1, 1, 2, 2, 3, 0, 0}));
    EXPECT_EQ(Series(Day)->SegmentNumber(1), 0) << "no bars";
}

TEST_F(BarPositions, IntradaySessionsAndPauses)
{
    auto s = Series(5 * Minute);
    const double day1 = At(2024, 1, 3, 14.5);
    for (const int m : {0, 5, 10, 65, 70}) // a pause of 55 minutes (11 periods) after 10
        AddClose(*s, day1 + m * Minute, 1);
    const double day2 = At(2024, 1, 4, 14.5);
    AddClose(*s, day2, 1);
    AddClose(*s, day2 + 5 * Minute, 1);
    s->CalcTimeBounds();
    EXPECT_EQ(Segments(*s), (std::vector<int>{0, 0, 0, 0, 0, 1, 1})); // the night is a new session
    EXPECT_EQ(Gaps(*s), (std::vector<int>{0, 0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(s->MaxSegmentPosition(), 1);
}

TEST_F(BarPositions, MonthlyDataHasNoGapGroups)
{
    auto s = Series(30 * Day);
    for (const int m : {1, 2, 3, 11, 12})
        AddClose(*s, At(2023, m, 1, 12), m);
    s->CalcTimeBounds();
    EXPECT_EQ(Segments(*s), (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(Gaps(*s), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(BarPositions, BoundsOfAnEmptySeriesAndOfBarsWithoutMoments)
{
    auto s = Series(Day);
    s->CalcTimeBounds();
    EXPECT_EQ(s->FirstTime, E);
    EXPECT_EQ(s->LastTime, E);
    EXPECT_EQ(s->MaxSegmentPosition(), 0);
    AddClose(*s, E, 1);
    AddClose(*s, 2 * Day, 1);
    AddClose(*s, E, 1);
    AddClose(*s, 5 * Day, 1);
    s->CalcTimeBounds();
    EXPECT_EQ(s->FirstTime, 2 * Day);
    EXPECT_EQ(s->LastTime, 5 * Day);
    EXPECT_EQ(s->MeanBarSpacing, Day); // no neighbouring pair with both moments
    // A bar is compared with the last earlier bar that has a moment.
    EXPECT_EQ(Segments(*s), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(BarPositions, FutureSlotsSkipWeekendsAndRaiseTheSegment)
{
    auto s = Series(Day);
    for (int d = 1; d <= 5; ++d) // Monday 2024-01-01 to Friday
        AddClose(*s, At(2024, 1, d, 12), d);
    s->CalcTimeBounds();
    const double end = At(2024, 1, 12, 13);

    qv::Exclude_Weekends_In_NN = 1;
    s->BuildTimeList(end);
    ASSERT_EQ(s->BarTimes.Count(), 11); // entry 0, five bars, Monday 8 to Friday 12
    EXPECT_EQ(s->BarTimes.GetItem(0), E);
    EXPECT_EQ(s->TimeSegments.GetItem(0), -1);
    EXPECT_NEAR(s->BarTimes.GetItem(6), At(2024, 1, 8, 12), 1e-12);
    EXPECT_NEAR(s->BarTimes.GetItem(10), At(2024, 1, 12, 12), 1e-12);
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(s->TimeSegments.GetItem(j), 0) << j;
    for (int j = 6; j <= 10; ++j)
        EXPECT_EQ(s->TimeSegments.GetItem(j), 1) << j;

    qv::Exclude_Weekends_In_NN = 0; // every slot, up to and including one exactly at TEnd
    const double last = s->Bar(5)->Time;
    s->BuildBarTimes(last + Day + Day);
    ASSERT_EQ(s->BarTimes.Count(), 8);
    EXPECT_EQ(s->TimeSegments.GetItem(7), 0);

    qv::Exclude_Weekends_In_NN = 2; // no slots
    s->BuildTimeList(end);
    EXPECT_EQ(s->BarTimes.Count(), 6);

    s->BarPeriod = 0; // a period that does not move on gives no slots instead of running for ever
    qv::Exclude_Weekends_In_NN = 0;
    s->BuildTimeList(end);
    EXPECT_EQ(s->BarTimes.Count(), 6);
}

TEST_F(BarPositions, PositionsAndMoments)
{
    auto s = Series(1.0); // moments 1, 2, 3, 4 one period apart
    for (int d = 1; d <= 4; ++d)
        AddClose(*s, d, d);
    s->CalcTimeBounds();
    s->BuildTimeList(0); // n = 5 entries, no future slots
    const int n = s->BarTimes.Count();
    ASSERT_EQ(n, 5);
    EXPECT_EQ(s->PositionToTime(false, n - 0.5), E);
    EXPECT_EQ(s->PositionToTime(true, n - 0.5), 4);
    EXPECT_EQ(s->PositionToTime(true, 0.5), E);
    EXPECT_EQ(s->PositionToTime(false, n), E);
    EXPECT_EQ(s->PositionToTime(false, 1.5), 1.5);

    EXPECT_EQ(s->TimeToPosition(0), 0.0); // one spacing before the first bar
    EXPECT_EQ(s->TimeToPosition(2.25), 2.25);
    EXPECT_EQ(s->TimeToPosition(9), n - 1);

    EXPECT_EQ(s->NearestTimeIndex(0, 2.5), 2); // a tie gives the earlier entry
    EXPECT_EQ(s->NearestTimeIndex(0, 2.6), 3);
    EXPECT_EQ(s->NearestTimeIndex(1, 2.9), 2);
    EXPECT_EQ(s->NearestTimeIndex(1, 0), 1);
    EXPECT_EQ(s->NearestTimeIndex(1, 7), 4);
    EXPECT_EQ(s->NearestTimeIndex(2, 3), 1);

    double ratio = -1;
    // Columns 0..300 show positions 1..4: column 150 is position 2.5.
    EXPECT_EQ(s->PixelToTimeByIndex(0, 300, ratio, 1, 4, 150), 2.5);
    EXPECT_EQ(ratio, 1);
    ratio = -1;
    EXPECT_EQ(s->PixelToTimeByIndex(0, 300, ratio, 1, 4, 300), 0); // at the last entry
    EXPECT_EQ(ratio, -1);

    TTime_Set empty(10, Day);
    EXPECT_EQ(empty.NearestTimeIndex(0, 1), 1);
    EXPECT_EQ(empty.TimeToPosition(1), 1.0);
    EXPECT_EQ(empty.PositionToTime(true, 1), E);
    EXPECT_EQ(empty.PixelToTimeByIndex(0, 10, ratio, 1, 2, 5), 0);
}

TEST_F(BarPositions, TimeSlotsOfAMomentList)
{
    auto s = Series(Day);
    qv::TOrvuDoubleList list;
    for (const double v : {E, 10.0, 20.0, 30.0, 40.0, 50.0})
        list.Add(v);
    int a = 0, b = 0;
    s->LocateTimeSlot(list, a, b, 0, 30);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    s->LocateTimeSlot(list, a, b, 0, 31);
    EXPECT_EQ(a, 4);
    s->LocateTimeSlot(list, a, b, 0, 10);
    EXPECT_EQ(a, -1);
    s->LocateTimeSlot(list, a, b, 0, 5);
    EXPECT_EQ(b, -1);
    s->LocateTimeSlot(list, a, b, 0, 50.5);
    EXPECT_EQ(a, -1);
    qv::TOrvuDoubleList shortList;
    for (const double v : {E, 10.0, 20.0})
        shortList.Add(v);
    s->LocateTimeSlot(shortList, a, b, 0, 15);
    EXPECT_EQ(a, -1);
}

// --- the searches of an ordered list against the walks they replace ---

// The walks as written, over entries t[1..last].
int WalkNearest(const std::vector<double>& t, int last, int mode, double T)
{
    if (mode == 0) {
        if (last < 1) return 1;
        int best = 1;
        for (int j = 2; j <= last; ++j)
            if (std::fabs(T - t[j]) < std::fabs(T - t[best])) best = j;
        return best;
    }
    if (last < 1 || T <= t[1]) return 1;
    if (T >= t[last]) return last;
    const int e = std::clamp(qv::ValueToPixel(1, last, t[1], t[last], T), 2, std::max(2, last - 1));
    if (t[e] >= T) {
        for (int j = std::min(e + 1, last); j >= 2; --j)
            if ((T - t[j]) * (T - t[j - 1]) <= 0) return j - 1;
    } else {
        for (int j = e; j <= last - 1; ++j)
            if ((T - t[j]) * (T - t[j + 1]) <= 0) return j;
    }
    return 1;
}

TEST_F(BarPositions, NearestEntryOfAnOrderedListEqualsTheWalk)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> repeat(0, 3);
    std::uniform_real_distribution<double> jump(0, 1);
    for (int round = 0; round < 20; ++round) {
        auto s = Series(Day);
        double t = 1;
        for (int i = 0; i < 300; ++i) {
            // Repeated moments, daily steps and now and then a long pause.
            if (repeat(rng) != 0)
                t += jump(rng) < 0.05 ? 40 * Day : (round % 2 == 1 && i > 150 ? Day / 100 : Day);
            AddClose(*s, t, 1);
        }
        s->CalcTimeBounds();
        s->BuildTimeList(0);
        const auto& items = s->BarTimes.Items();
        const int last = s->BarTimes.Count() - 1;
        std::uniform_real_distribution<double> probe(items[1] - 3 * Day, items[last] + 3 * Day);
        for (int k = 0; k < 400; ++k) {
            double T = probe(rng);
            if (k % 4 == 0) T = items[1 + k % last]; // on an entry
            if (k % 4 == 1) T = (items[1 + k % last] + items[std::min(last, 2 + k % last)]) / 2; // a tie
            for (const int mode : {0, 1})
                ASSERT_EQ(s->NearestTimeIndex(mode, T), WalkNearest(items, last, mode, T))
                    << "round " << round << " mode " << mode << " T " << T;
        }
    }
}

} // namespace
