// Counts over a period, cutting a history to a period, aligning a period to a grid and a bar read
// from a line without adding it.
#include "core/random/random.hpp"
#include "series_fixture.hpp"

#include <vector>

namespace {

using namespace seriestest;
using qv::TTime_Set;

class Periods : public SeriesPasses
{
protected:
    // Bars at 1..n days with Close = the day number.
    static std::unique_ptr<TTime_Set> Days(int n)
    {
        auto s = std::make_unique<TTime_Set>(1000, Day);
        for (int d = 1; d <= n; ++d)
            AddBar(*s, d * Day, d, d + 1, d - 1, d, 100 * d);
        return s;
    }
    static std::vector<double> Closes(const TTime_Set& s)
    {
        std::vector<double> c;
        for (int i = 1; i <= s.Count(); ++i)
            c.push_back(s.Bar(i)->Close());
        return c;
    }
};

TEST_F(Periods, CountsOverAPeriod)
{
    auto s = Days(6);
    s->Bar(2)->Values[3] = 1;                             // falls
    s->Bar(3)->Values[3] = 4;                             // rises
    s->Bar(4)->Values[0] = E;                             // no Open: neither
    s->Bar(5)->Values[4] = E;                             // no Volume
    EXPECT_EQ(s->CountBarsInPeriod(5 * Day, 2 * Day), 4); // either order, both ends included
    EXPECT_EQ(s->CountBarsInPeriod(7 * Day, 9 * Day), 0);
    int up = -1, down = -1;
    s->CountUpDownBars(up, down, 2 * Day, 5 * Day);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 1);
    s->CountUpDownBars(up, down, 5 * Day, 6 * Day); // doji bars count neither way
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 0);
    double sum = -1;
    s->SumVolumeInPeriod(sum, 4 * Day, 6 * Day);
    EXPECT_EQ(sum, 1000);
    EXPECT_EQ(TTime_Set(10, Day).CountBarsInPeriod(0, 1), 0);
}

TEST_F(Periods, CountsBetweenTwoMomentsBisectedOrWalked)
{
    // The same answers with the bars measured in order (bisection) and in an order they are not.
    for (const bool ordered : {true, false}) {
        auto s = Days(6);
        s->Bar(2)->Values[3] = 1; // falls
        s->Bar(3)->Values[3] = 4; // rises
        s->Bar(5)->Values[4] = E; // no Volume
        if (!ordered) std::swap(s->Bar(1)->Time, s->Bar(6)->Time);
        s->CalcTimeBounds();
        EXPECT_EQ(s->CountBarsBetween(5 * Day, 2 * Day), 4) << ordered;
        EXPECT_EQ(s->CountBarsBetween(2.5 * Day, 2.7 * Day), 0) << ordered;
        EXPECT_EQ(s->CountBarsBetween(-10 * Day, 100 * Day), 6) << ordered;
        int up = -1, down = -1;
        s->CountUpDownBarsBetween(2 * Day, 5 * Day, up, down);
        EXPECT_EQ(up, 1) << ordered;
        EXPECT_EQ(down, 1) << ordered;
        // Days 4..6 hold bars 4 and 5 and the bar at day 6: bar 6, or bar 1 once the two swapped.
        EXPECT_EQ(s->SumVolumeBetween(4 * Day, 6 * Day), ordered ? 1000 : 500) << ordered;
    }
    TTime_Set empty(10, Day);
    EXPECT_EQ(empty.CountBarsBetween(0, 1), 0);
    EXPECT_EQ(empty.SumVolumeBetween(0, 1), 0);
}

TEST_F(Periods, CroppingToAPeriod)
{
    auto s = Days(10);
    s->CropToPeriod(0, 20 * Day); // around the whole history
    EXPECT_EQ(s->Count(), 10);
    s->CropToPeriod(4.5 * Day, 5.5 * Day); // a period of two bars: nothing
    EXPECT_EQ(s->Count(), 10);
    s->CropToPeriod(3.5 * Day, 7.5 * Day); // keeps the bars from the one at or just before each bound
    EXPECT_EQ(Closes(*s), (std::vector<double>{3, 4, 5, 6, 7}));
    EXPECT_EQ(s->Bar(1)->Prev, nullptr);
    EXPECT_EQ(s->Bar(5)->Next, nullptr);
    EXPECT_EQ(s->FirstTime, 3 * Day); // and checks the shortened history
    EXPECT_EQ(s->LastTime, 7 * Day);
    s->ExtractTimeRange(4.5 * Day, 20 * Day); // to the end
    EXPECT_EQ(Closes(*s), (std::vector<double>{4, 5, 6, 7}));
    s->DeleteTimeRange(6.5 * Day, 20 * Day); // would leave two bars
    EXPECT_EQ(s->Count(), 4);

    auto one = Days(1);
    one->CropToPeriod(0, 0.5 * Day);
    EXPECT_EQ(one->Count(), 1);

    auto k = Days(5);
    k->KeepBarRange(0, 2);
    EXPECT_EQ(Closes(*k), (std::vector<double>{1, 2}));
    k->KeepBarRange(2, 1);
    EXPECT_EQ(k->Count(), 2);
}

TEST_F(Periods, SnappingToAGrid)
{
    TTime_Set s(10, Day);
    struct Case
    {
        double ta, tb;
        int maxSteps;
        bool ok;
        double newTb;
    };
    for (const auto c : {Case{0, 1.5, 10, true, 2}, Case{0, 1.4, 10, false, 1.4}, Case{0, 2.5, 10, true, 2},
                         Case{0, 11.6, 10, false, 11.6}, Case{1, 4.2, 3, true, 4}}) {
        double ta = c.ta, tb = c.tb;
        EXPECT_EQ(s.SnapPeriodToGrid(ta, tb, c.maxSteps, 1.0), c.ok) << c.tb;
        EXPECT_EQ(ta, c.ta) << c.tb;
        EXPECT_EQ(tb, c.newTb) << c.tb;
    }
    double ta = 0, tb = 5;
    EXPECT_FALSE(s.SnapPeriodToGrid(ta, tb, 10, 0)); // no step

    // A loaded series snaps both bounds to whole steps from its first bar, even when it refuses.
    AddClose(s, 0.25, 1);
    s.Loaded = 1;
    ta = 1.6;
    tb = 3.1;
    EXPECT_TRUE(s.SnapPeriodToGrid(ta, tb, 10, 1.0));
    EXPECT_EQ(ta, 1.25);
    EXPECT_EQ(tb, 3.25);
    ta = 1.6;
    tb = 30.1;
    EXPECT_FALSE(s.SnapPeriodToGrid(ta, tb, 10, 1.0));
    EXPECT_EQ(ta, 1.25);
    EXPECT_EQ(tb, 30.25);
}

TEST_F(Periods, BarFromALine)
{
    TTime_Set s(10, Day);
    s.OwnTimeZone.Periods.clear();
    const qv::TQuoteLineLayout layout{5, 0, 0, false};
    const qv::TColumnMap columns{1, 2, 3, 4, 0, 0, 0};
    s.DefaultTimeOfDay = 12;
    auto bar = s.NewBarFromLine("3/4/2021 1.5 2 1 1.75", columns, layout, 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Close(), 1.75);
    EXPECT_EQ(s.Count(), 0); // not added
    EXPECT_EQ(s.NewBarFromLine("3/4/2021 x", columns, layout, 0), nullptr);
    EXPECT_EQ(s.NewBarFromLine("no date", columns, layout, 0), nullptr);
}

} // namespace

TEST_F(Periods, RandomUpDownRatesEstimatesTheChanceOfARiseOverTheLag)
{
    auto s = Days(40); // strictly rising
    double up = -1, down = -1;
    qv::SetRandSeed(11);
    s->RandomUpDownRates(1, 40, 3, 3, up, down);
    EXPECT_EQ(up, 100);
    EXPECT_EQ(down, 0);

    // Alternating closes: one seed repeats its figures, which add up to 100.
    for (int b = 1; b <= 40; ++b)
        s->Bar(b)->Values[3] = b % 2 == 0 ? 10 + b % 7 : 5 - b % 3;
    double up1 = 0, down1 = 0, up2 = 0, down2 = 0;
    qv::SetRandSeed(5);
    s->RandomUpDownRates(-7, 99, 3, 1, up1, down1); // clamped to 1..40
    qv::SetRandSeed(5);
    s->RandomUpDownRates(1, 40, 3, 1, up2, down2);
    EXPECT_EQ(up1, up2);
    EXPECT_EQ(down1, down2);
    EXPECT_DOUBLE_EQ(up1 + down1, 100);
    EXPECT_GT(up1, 30);
    EXPECT_GT(down1, 30);

    // No sample: a one-bar interval or a lag longer than the interval draws 1,000,000 times.
    qv::SetRandSeed(3);
    s->RandomUpDownRates(8, 8, 3, 1, up, down);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(qv::RandSeed(), qv::RandStateAfter(3, 1)); // 3 x 0 samples wanted: one draw
    qv::SetRandSeed(3);
    s->RandomUpDownRates(1, 40, 3, 50, up, down);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(qv::RandSeed(), qv::RandStateAfter(3, 1000000));
}
