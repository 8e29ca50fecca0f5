// What the Composite Box hands on: the angle events of its ticked terms, the composite as a time
// series and as a strategy curve scaled to 0..1.
#include "box_fixture.hpp"
#include "events/models/ev_list.hpp"
#include "models/composite/box/box_exports.hpp"

namespace {

using namespace boxtest;
using qv::composite::AddTermAngleEvents;
using qv::composite::CompositeStrategyValues;
using qv::composite::CompositeTimeSeries;

// Adds terms straight to the Box and exports them without calculating any curve, since the angle
// events depend only on a term's settings.
class BoxExportsTest : public BoxTest
{
protected:
    TCompTerm& Term(int Obj1, int Obj2, int Zod, double Orb, double H = 1, bool Selected = true)
    {
        auto t = std::make_unique<TCompTerm>(N);
        t->Obj1 = Obj1;
        t->Obj2 = Obj2;
        t->Zod = static_cast<std::uint8_t>(Zod);
        t->SmoothingOrb = Orb;
        t->VHarmonic = H;
        t->Selected = Selected;
        box.Terms.push_back(std::move(t));
        return *box.Terms.back();
    }
    // Empties the list first, so the count and the items belong to the present terms even when a
    // test calls this repeatedly.
    int Events()
    {
        list.Clear();
        return AddTermAngleEvents(list, box.Terms);
    }
    TEvList list;
};

TEST_F(BoxExportsTest, ATermGivesOneAngleEventPerOrbStepAroundTheCircle)
{
    // An orb of 30 divides the circle into 360 / 30 = 12 steps, the last one at 330.
    Term(4, 0, 0, 30);
    ASSERT_EQ(Events(), 12);
    ASSERT_EQ(list.Count(), 12);
    for (int k = 0; k < 12; ++k) {
        const TEventDef& d = list.Item(k).Event;
        EXPECT_DOUBLE_EQ(d.Angle.AN5, 30.0 * k);
        EXPECT_DOUBLE_EQ(d.Angle.AN6, 30.0);
        EXPECT_EQ(d._T, EventKind::Angle);
        EXPECT_EQ(d._COF, 100);
        EXPECT_TRUE(d.Angle.AN2.test(4));
        EXPECT_TRUE(d.Angle.AN4.test(0));
        EXPECT_EQ(d.Angle.AN1, 1);
        EXPECT_EQ(d.Angle.AN7, 0);
    }
    box.Terms.clear();
    // 360 is not a multiple of 7: steps 0 to 51 end at 357, and the remaining 3 degrees get no
    // event of their own.
    Term(4, 0, 0, 7);
    EXPECT_EQ(Events(), 52); // 0 .. 357
    EXPECT_DOUBLE_EQ(list.Item(51).Event.Angle.AN5, 357.0);
}

TEST_F(BoxExportsTest, NoEventsForOtherHarmonicsNoOrbUntickedOrInvalidBodies)
{
    // Each of these four terms breaks a single condition, so every refusal is tested by itself. A
    // zero orb could never advance around the circle.
    Term(4, 0, 0, 30, 2);
    Term(4, 0, 0, 0);
    Term(4, 0, 0, 30, 1, false);
    Term(1, 0, 2, 30); // the Moon has no heliocentric position
    EXPECT_EQ(Events(), 0);
    // The refused terms are still in the Box, so they must not block a valid one. It shares Zod 2
    // with the Moon term, which shows that the body was refused there and not the Zod.
    Term(4, 0, 2, 90);
    EXPECT_EQ(Events(), 4);
}

TEST_F(BoxExportsTest, TheCompositeAsATimeSeriesAndAsAStrategyCurve)
{
    box.EnsureSizes();
    // Only bars 2 to 4 get values. Empty bars must be missing from the time series, while the zero
    // at bar 4 is a real value and stays.
    box.CompositeCurve.Fill(EmptyValue);
    box.CompositeCurve.SetValue(2, 5);
    box.CompositeCurve.SetValue(3, -5);
    box.CompositeCurve.SetValue(4, 0);
    const auto series = CompositeTimeSeries(box);
    ASSERT_EQ(series.size(), 3u);
    EXPECT_DOUBLE_EQ(series[0].first, grid->TOfIndex(2));
    EXPECT_DOUBLE_EQ(series[0].second, 5);
    EXPECT_DOUBLE_EQ(series[1].second, -5);

    // Values are indexed from 0, so bar 2 is values[1]. Scaling is (v - min) / (max - min): 5
    // gives 1, -5 gives 0 and 0 gives 0.5, while empty bars keep the empty marker.
    const std::vector<float> values = CompositeStrategyValues(box);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(N)); // one per bar, not the largest capacity
    EXPECT_EQ(values[0], static_cast<float>(EmptyValue));
    EXPECT_FLOAT_EQ(values[1], 1.0F);
    EXPECT_FLOAT_EQ(values[2], 0.0F);
    EXPECT_FLOAT_EQ(values[3], 0.5F);

    // Here max equals min, so the scaling has no range to divide by; every bar must then be 0.
    box.CompositeCurve.Fill(3); // flat
    for (float v : CompositeStrategyValues(box))
        ASSERT_EQ(v, 0.0F);
}

} // namespace
