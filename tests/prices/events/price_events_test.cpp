// Price events on a series: the distributions, the value-kind and bar-shape conditions.
#include "core/notify/modal_work.hpp"
#include "prices/events/price_events.hpp"
#include "prices/series/series_fixture.hpp"

#include <gtest/gtest.h>

using namespace seriestest;
using qv::TChangeCondition;

namespace {

constexpr int Slot6 = 6; // a value kind measured by difference (the slot's own value)

TChangeCondition Cond(std::uint8_t Mode, double Threshold, int Wanted = 0, int Bins = 0)
{
    return TChangeCondition{Mode, Threshold, Wanted, Bins};
}

// 100 daily bars: Close 10 + bar, slot 6 = the bar number, Open below Close, a range of 2.
std::unique_ptr<qv::TTime_Set> History()
{
    auto s = Series(Day);
    for (int i = 1; i <= 100; ++i) {
        auto* b = AddBar(*s, At(2020, 1, 1) + i * Day, 9.5 + i, 11 + i, 9 + i, 10 + i);
        b->Values[Slot6] = i;
    }
    s->CheckPriceHistory();
    return s;
}

class PriceEvents : public SeriesPasses
{
protected:
    testsupport::SettingGuard<qv::TByteSet> inUse_{qv::PriceKindsInUse};
    void TearDown() override { qv::SetModalWorkRunner(nullptr); }
};

} // namespace

TEST_F(PriceEvents, PrepareFillsTheDistributionsOfTheKindsInUse)
{
    auto s = History();
    qv::TPrice_Ev_TTime_Set events(*s);
    EXPECT_EQ(events.FirstIndex(), 1);
    EXPECT_EQ(events.LastIndex(), 100);
    // The work runs as modal work (the main window disabled meanwhile); both monitors hear it.
    int runs = 0;
    std::vector<double> gauge, animation;
    qv::SetModalWorkRunner([&](const qv::ModalWorkWindow& window, const qv::ModalWork& work) {
        ++runs;
        EXPECT_TRUE(window.Caption.empty()) << "the gauge-only progress picture";
        qv::WorkMonitor m;
        m.onProgress = [&](double f) { gauge.push_back(f); };
        return work(m);
    });
    qv::WorkMonitor monitor;
    monitor.onProgress = [&](double f) { animation.push_back(f); };

    events.Prepare(&monitor);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gauge, (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(animation, gauge);
    for (int k = 0; k < qv::PriceValueKindCount; ++k)
        EXPECT_EQ(events.Levels[k].Count() + events.Changes1[k].Count() + events.Changes2[k].Count(), 0) << k;
    EXPECT_EQ(events.RangeToCloseDist.Count(), 100);
    EXPECT_EQ(events.BodyToRangeDist.Count(), 100);
    EXPECT_EQ(events.OpenInRangeDist.Count(), 100);

    qv::PriceKindsInUse = qv::MakeByteSet({3, Slot6});
    events.Prepare(nullptr);
    EXPECT_EQ(events.Levels[Slot6].Count(), 100);
    EXPECT_EQ(events.Changes1[Slot6].Count(), 99);
    EXPECT_EQ(events.Changes2[Slot6].Count(), 98);
    EXPECT_DOUBLE_EQ(events.Changes2[Slot6].GetItem(0), 2.0) << "a difference";
    EXPECT_NEAR(events.Changes1[3].GetItem(0), 1.0 / 12, 1e-11) << "a change in parts of the later value";
}

TEST_F(PriceEvents, ThresholdConditionsOfAValueKind)
{
    auto s = History();
    s->Bar(50)->Values[Slot6] = 0;
    s->Bar(60)->Values[3] = 0;
    qv::TPrice_Ev_TTime_Set events(*s);
    long double r = -1;
    struct Case
    {
        int bar, lag, kind;
        TChangeCondition c;
        bool holds;
    };
    const Case cases[] = {
        {2, 2, 3, Cond(0, 0), false},       // bar 0 does not exist
        {3, 2, 3, Cond(0, 2), true},        // Close 13 - 11 = 2 >= 2
        {3, 2, 3, Cond(0, 2.5), false},     //
        {3, 2, 3, Cond(1, 15), true},       // (13 - 11) / 13 = 15.4 % >= 15 %
        {3, 2, 3, Cond(1, 16), false},      //
        {10, 1, Slot6, Cond(1, 100), true}, // a difference of 1 against 0.01 x 100
        {10, 0, Slot6, Cond(0, 0), false},  // 10 is not <= 0
        {50, 0, Slot6, Cond(0, 0), true},   // a threshold of 0 holds from it down: 0 <= 0
        {51, 1, Slot6, Cond(0, -5), false}, // 51 - 0 = 51
        {60, 0, 3, Cond(0, 0), false},      // a price of 0 fails every test
        {60, 0, 3, Cond(4, 0), false},      //
        {20, 1, 3, Cond(3, 0), false},      // mode 3 never holds
        {20, 1, 3, Cond(7, 0), false},      // nor an unknown mode
    };
    for (const Case& c : cases) {
        EXPECT_EQ(events.TestValueKind(c.bar, c.lag, r, c.c, c.kind), c.holds) << c.bar << " " << c.lag;
        EXPECT_EQ(r, c.holds ? 1 : 0) << c.bar;
    }
    s->Bar(70)->Values[Slot6] = -3;
    EXPECT_TRUE(events.SignChange(70, Slot6));
    EXPECT_TRUE(events.SignChange(71, Slot6));
    EXPECT_FALSE(events.SignChange(72, Slot6));
    EXPECT_FALSE(events.SignChange(1, Slot6));
}

TEST_F(PriceEvents, QuantileBinsAndPositionsInTheRange)
{
    auto s = History();
    qv::PriceKindsInUse = qv::MakeByteSet({Slot6});
    qv::TPrice_Ev_TTime_Set events(*s);
    events.Prepare(nullptr);
    qv::TPrice_Ev_Calculate_Info info;
    qv::TPriceEventDef quarter;
    quarter.Kind = qv::PriceValueEventKind;
    quarter.ValueKind = Slot6;
    quarter.Conditions[0] = Cond(2, 0, 2, 4);
    EXPECT_EQ(info.AddItem(quarter), 0);
    qv::TPriceEventDef shape;
    shape.Kind = qv::PriceShapeEventKind;
    shape.Conditions = {Cond(2, 0, 1, 5), Cond(3, 0), Cond(3, 0)};
    EXPECT_EQ(info.AddItem(shape), 1);
    events.PrepareBins(info);

    // Slot 6 holds 1..100: the bounds of four bins are 0, 26, 51, 75 and 100.
    long double r = 0;
    EXPECT_TRUE(events.TestValueKind(30, 0, r, Cond(2, 0, 2, 4), Slot6));
    EXPECT_NEAR(static_cast<double>(r), (30 - 26) / 25.0, 1e-12);
    EXPECT_FALSE(events.TestValueKind(30, 0, r, Cond(2, 0, 3, 4), Slot6));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(events.TestValueKind(90, 0, r, Cond(2, 0, 4, 4), Slot6));
    EXPECT_FALSE(events.TestValueKind(90, 0, r, Cond(2, 0, 0, 25), Slot6)) << "25 bins: no such level";
    EXPECT_FALSE(events.TestValueKind(90, 0, r, Cond(2, 0, 0, 1), Slot6));
    EXPECT_FALSE(events.TestValueKind(90, 3, r, Cond(2, 0, 1, 4), Slot6))
        << "no distribution of a 3-bar change";

    // Mode 4: the place between the smallest (1) and the largest (100) value.
    EXPECT_TRUE(events.TestValueKind(34, 0, r, Cond(4, 0), Slot6));
    EXPECT_NEAR(static_cast<double>(r), 33 / 99.0, 1e-12);

    // Bar i has a range to close of 2 / (10 + i); the inner bounds of five bins are those of bars 80,
    // 60, 41 and 21, so bar 40 lies in bin 4.
    EXPECT_TRUE(events.TestRangeToClose(40, Cond(2, 0, 4, 5), r));
    EXPECT_NEAR(static_cast<double>(r), (2 / 50.0 - 2 / 51.0) / (2 / 31.0 - 2 / 51.0), 1e-9);
    EXPECT_TRUE(events.TestRangeToClose(100, Cond(2, 0, 1, 5), r));
    EXPECT_FALSE(events.TestRangeToClose(1, Cond(2, 0, 1, 5), r)) << "the largest ratio is in bin 5";
}

TEST_F(PriceEvents, BarShapeCriteriaAndTheirMean)
{
    auto s = History(); // each bar: High - Low 2, Close - Open 0.5, Open - Low 0.5
    qv::TPrice_Ev_TTime_Set events(*s);
    long double r = 0;
    EXPECT_TRUE(events.TestRangeToClose(5, Cond(0, 2), r));
    EXPECT_FALSE(events.TestRangeToClose(5, Cond(0, 2.1), r));
    EXPECT_TRUE(events.TestBodyToRange(5, Cond(1, 25), r)) << "0.5 / 2 = 25 %";
    EXPECT_FALSE(events.TestBodyToRange(5, Cond(1, 26), r));
    EXPECT_FALSE(events.TestOpenInRange(5, Cond(0, -1), r)) << "0.5 is not at or below -1";
    EXPECT_FALSE(events.TestOpenInRange(0, Cond(0, 0), r));
    EXPECT_FALSE(events.TestOpenInRange(5, Cond(4, 0), r)) << "mode 4 is no shape condition";

    qv::TPriceEventDef shape;
    shape.Kind = qv::PriceShapeEventKind;
    shape.Lag = 2;
    shape.Conditions = {Cond(0, 2), Cond(3, 0), Cond(1, 25)};
    EXPECT_DOUBLE_EQ(events.BarShapeValue(shape, 7), 2.0 / 3) << "a criterion not used counts 0";
    shape.Conditions[2] = Cond(1, 30);
    EXPECT_EQ(events.BarShapeValue(shape, 7), E) << "a criterion in use fails";
    shape.Kind = qv::PriceValueEventKind;
    EXPECT_EQ(events.BarShapeValue(shape, 7), E);

    EXPECT_EQ(events.IndexInDay(10), s->BarsEarlierInSegment(10));
    EXPECT_EQ(events.IndexInDay(0), -1);
    // The moment of a bar is its Time; outside the bars there is none.
    EXPECT_EQ(events.BarMoment(3), s->Bar(3)->Time);
    EXPECT_EQ(events.BarMoment(0), E);
    EXPECT_EQ(events.BarMoment(s->Count() + 1), E);
}
