// Indicators turned back into the Close that gives them a value.
#include "core/random/random.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/indicators/indicator_inversion.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace seriestest;
using qv::TIndicatorDescriptor;

namespace {

// Builds the same history on every call, because the seed is set inside. The cases below change a
// bar of their series, so each needs an untouched copy that is otherwise identical.
std::unique_ptr<qv::TTime_Set> RandomHistory(int n)
{
    qv::SetRandSeed(11);
    auto s = Series(Day);
    double c = 100;
    for (int i = 0; i < n; ++i) {
        const double next = c * (1 + (qv::Random() - 0.5) * 0.04);
        AddBar(*s, At(2015, 1, 1) + i * Day, c, std::max(c, next) + 0.7, std::min(c, next) - 0.6, next);
        c = next;
    }
    s->CheckPriceHistory();
    return s;
}

// Recomputes the whole indicator into a temporary array, so a Close changed just before the call
// is taken into account and no slot of the series is used.
double IndicatorAt(qv::TTime_Set& s, const TIndicatorDescriptor& d, int i)
{
    qv::TTempArray t;
    qv::CalcIndicator(s, d, &t);
    return t[i];
}

TIndicatorDescriptor ValueKind(int k)
{
    TIndicatorDescriptor d;
    d.Kind = 0;
    d.ValueKind = k;
    return d;
}

TIndicatorDescriptor Oscillator(int Period, int Method)
{
    TIndicatorDescriptor d;
    d.Kind = 2;
    d.OscPeriod = Period;
    d.OscMethod = Method;
    d.OscField = 3;
    return d;
}

TIndicatorDescriptor Rpo(int W2, int W3)
{
    TIndicatorDescriptor d;
    d.Kind = 3;
    // The fast window is 1, so the new Close enters the oscillator directly. A window of 2 is
    // refused as not invertible in the second test.
    d.RpoWin1 = 1;
    d.RpoWin2 = W2;
    d.RpoWin3 = W3;
    d.RpoMethod = 1;
    d.RpoField = 3;
    return d;
}

} // namespace

TEST(IndicatorInversion, TheReturnedCloseGivesTheValueBack)
{
    struct Case
    {
        TIndicatorDescriptor d;
        double value;
    };
    // The averages of the inversion start from 0, those of the indicators from the first Close: over
    // 400 bars the difference of the starts has died away for these windows.
    const Case cases[] = {
        {ValueKind(19), 1.7}, {ValueKind(20), -2.5}, {ValueKind(21), 0.9},    {ValueKind(22), -1.2},
        {ValueKind(61), 3.1}, {ValueKind(62), -4.0}, {Oscillator(5, 1), 2.2}, {Oscillator(9, 1), -1.8},
        {Rpo(10, 20), 2.5},   {Rpo(12, 30), -3.5},   {Rpo(10, 0), 1.6}, // in price units
    };
    for (const Case& c : cases) {
        auto s = RandomHistory(500);
        // The inversion is given bar 400, and the price it returns is meant for the bar after it.
        const int index = 400;
        ASSERT_TRUE(qv::IsInvertibleIndicator(c.d));
        const double price = qv::IndicatorValueToPrice(*s, index, c.d, c.value);
        ASSERT_NE(price, E) << c.d.Kind << " " << c.d.ValueKind;
        // The Close alone is replaced; Open, High and Low of bar 401 stay as generated, so the
        // result may lie outside the bar's range.
        s->Bar(index + 1)->Values[3] = price;
        // With alpha 2/31 a 30-bar average keeps (29/31)^400 of its start, about 3e-12, which is
        // why a tolerance of 1e-9 holds at this bar. A much smaller index would fail here.
        EXPECT_NEAR(IndicatorAt(*s, c.d, index + 1), c.value, 1e-9) << c.d.Kind << " " << c.d.ValueKind;
    }
}

TEST(IndicatorInversion, SmallValuesAndOtherIndicatorsGiveNothing)
{
    auto s = RandomHistory(100);
    // The first four targets lie too close to 0 and are refused, in both directions. The test
    // above gets prices for 0.9 with the same value 21 and for 1.6 with an Rpo, so the limits lie
    // below those.
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 50, ValueKind(21), 0.3), E);
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 50, ValueKind(61), -0.3), E);
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 50, Oscillator(5, 1), 1.0), E);
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 50, Rpo(10, 20), 0.25), E);
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 50, ValueKind(21), E), E);
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 0, ValueKind(21), 2), E);
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 50, ValueKind(21), 100), E) << "a division by zero";
    // The price would belong to bar 2, and four bars before it there is no bar.
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 1, ValueKind(62), 2), E) << "no bar four before";

    EXPECT_FALSE(qv::IsInvertibleIndicator(Oscillator(5, 0)));
    EXPECT_EQ(qv::IndicatorValueToPrice(*s, 50, Oscillator(5, 0), 3), E);
    TIndicatorDescriptor slowRpo = Rpo(10, 20);
    slowRpo.RpoWin1 = 2;
    EXPECT_FALSE(qv::IsInvertibleIndicator(slowRpo));
    // 23 and 63 directly follow the invertible values 19 to 22 and 61 to 62, so they check the
    // upper ends of both ranges.
    EXPECT_FALSE(qv::IsInvertibleIndicator(ValueKind(23)));
    EXPECT_FALSE(qv::IsInvertibleIndicator(ValueKind(63)));
}
