// The split (gap) remover without its window: jumps, large gaps, the lines and read-outs, removal.
#include "entry_fixture.hpp"
#include "pricefiles/entry/split_gaps.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace entrytest;

// The list starts with a stale entry, so the counts checked by the callers would be one too high
// if FindGaps added to what it was given.
qv::TOrvuDoubleList GapsOf(const qv::TTime_Set& s)
{
    qv::TOrvuDoubleList gaps;
    gaps.Add(99); // emptied first
    qv::FindGaps(s, gaps);
    return gaps;
}

TEST(SplitGaps, JumpsBetweenNeighbouringCloses)
{
    struct Case
    {
        double a, b, jump;
    };
    // The jump is the difference as a percentage of the mean of the two closes: from 100 to 50 it
    // is -50 / 75, or -66.67. The same step upwards therefore has the same size with the other
    // sign. A close that is 0 or empty gives 0, and so does the pair 5 and -5, whose mean of 0
    // could not be divided by.
    for (const Case c :
         {Case{100, 50, -66.666666666666671}, Case{50, 100, 66.666666666666671}, Case{100, 100, 0},
          Case{0, 50, 0}, Case{50, 0, 0}, Case{5, -5, 0}, Case{E, 50, 0}, Case{50, E, 0}})
        EXPECT_NEAR(qv::CloseJumpPercent(c.a, c.b), c.jump, 1e-12) << c.a << " " << c.b;

    // Four bars have three gaps. Gap i, counted from 0, lies between bars i + 1 and i + 2, as bars
    // count from 1.
    const qv::TOrvuDoubleList gaps = GapsOf(*Closes({100, 50, 50, 0}));
    ASSERT_EQ(gaps.Count(), 3);
    EXPECT_NEAR(gaps.GetItem(0), -66.67, 0.005);
    EXPECT_EQ(gaps.GetItem(1), 0);
    EXPECT_EQ(gaps.GetItem(2), 0) << "a close of 0 gives a jump of 0";
    EXPECT_EQ(GapsOf(*Closes({100})).Count(), 0) << "fewer than two bars";
    EXPECT_EQ(GapsOf(*Closes({})).Count(), 0);
}

TEST(SplitGaps, LargeGapsCountAndNext)
{
    qv::TOrvuDoubleList gaps;
    // Size is judged without the sign. With a Min Gap of 30 the large gaps are at indices 1, 3 and
    // 4, but the count leaves out index 1, which is exactly 30.
    for (double g : {5.0, -30.0, 10.0, 45.0, -66.7, 1.0})
        gaps.Add(g);
    EXPECT_TRUE(qv::IsLargeGap(-30, 30)) << "a jump equal to Min Gap is large";
    EXPECT_EQ(qv::CountGapsAbove(gaps, 30), 2) << "but not counted";
    EXPECT_EQ(qv::GapCountText(2), "There are 2 gaps");
    EXPECT_EQ(qv::GapCountText(0), "No gaps");
    EXPECT_EQ(qv::FirstLargeGap(gaps, 30), 1);
    struct Case
    {
        int selected, next;
    };
    // The search begins after the selected gap and wraps round to the start: from 3 it finds 4,
    // and from 4 or 5 it comes back to 1. A selection of -1 means none and starts at the first
    // gap.
    for (const Case c : {Case{-1, 1}, Case{1, 3}, Case{3, 4}, Case{4, 1}, Case{5, 1}, Case{0, 1}})
        EXPECT_EQ(qv::NextLargeGap(gaps, 30, c.selected), c.next) << c.selected;
    EXPECT_EQ(qv::NextLargeGap(gaps, 90, 2), 2) << "none at all: the selection stays";
    EXPECT_EQ(qv::NextLargeGap(gaps, 90, -1), -1);
}

TEST(SplitGaps, RemovalScalesTheEarlierPricesOnly)
{
    auto s = Closes({80, 100, 50, 52});
    s->Bar(1)->Values[2] = E; // an empty Low stays empty
    // Gap 1 lies between bars 2 and 3, so bars 1 and 2 are multiplied by the factor. Bar 1 had
    // Open 81, High 82 and Close 80, which become 40.5, 41 and 40.
    qv::RemoveSplit(*s, 1, 1.0 / 2);
    const qv::TSingle_Time_Set& first = *s->Bar(1);
    EXPECT_EQ(first.Open(), 40.5);
    EXPECT_EQ(first.High(), 41);
    EXPECT_EQ(first.Low(), E);
    EXPECT_EQ(first.Close(), 40);
    EXPECT_EQ(s->Bar(2)->Close(), 50);
    EXPECT_EQ(s->Bar(2)->Values[4], 1000) << "volume untouched";
    EXPECT_EQ(s->Bar(2)->Values[5], 7) << "open interest untouched";
    EXPECT_EQ(s->Bar(3)->Open(), 51) << "today and later untouched";
    EXPECT_EQ(s->Bar(4)->Close(), 52);
    // The close of bar 2 went from 100 to 50 and now equals that of bar 3.
    EXPECT_EQ(GapsOf(*s).GetItem(1), 0) << "the jump is gone";
    // Four bars have gaps 0 to 2, so index 3 must leave the prices as they are; the close of 40 is
    // not doubled.
    qv::RemoveSplit(*s, 3, 2); // no such gap
    EXPECT_EQ(s->Bar(1)->Close(), 40);
}

TEST(SplitGaps, LinesAndReadOutsOfAGap)
{
    const MonthFirstDates dates;
    auto s = Closes({100, 50});
    const std::string format = qv::GapCloseFormat(*s);
    EXPECT_EQ(format, "%12.2f");
    // A gap carries the date of its later bar: the bars are of 2 and 3 January, and the line shows
    // the third.
    EXPECT_EQ(qv::GapLineText(*s, format, 0), "01.03.2024    Yesterday=      100.00  Today=       50.00")
        << "the date alone for daily bars";
    EXPECT_EQ(qv::GapLineText(*s, format, 1), "");
    // Adjusted is yesterday's close times the factor, 100 * 1/2 = 50. The read-outs drop the
    // padding that %12.2f gives the list lines.
    const qv::TGapReadouts r = qv::GapReadouts(*s, format, 0, 1.0 / 2);
    EXPECT_EQ(r.Yesterday, "$100.00");
    EXPECT_EQ(r.Adjusted, "~ $50.00");
    EXPECT_EQ(r.From, "from 01.03.2024");

    // The list shows the zone the series holds, the read-out the zone in use (two hours east here).
    qv::T_TZ other;
    other.Periods = {qv::MakeZonePeriod(2, 1900, 1, 1, 0)};
    // The series keeps a pointer to the local zone, so the zone must live as long as texts are
    // made from the series.
    s->TimeZoneOverride = &other;
    // With a bar period of an hour the texts show the time as well. The bar is at 16:00 in the
    // series' own zone and at 18:00 in the zone two hours east.
    s->BarPeriod = qv::OneDayJC / 24;
    EXPECT_EQ(qv::GapLineText(*s, format, 0).substr(0, 17), "01.03.2024  16:00");
    EXPECT_EQ(qv::GapReadouts(*s, format, 0, 1).From, "from 01.03.2024  18:00");
}

} // namespace
