#include "core/ayanamsa/ayanamsa.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace qv {
namespace {

class AyanamsaTest : public ::testing::Test
{
protected:
    void TearDown() override { AyanamsaSystem = 1; }
};

const AyanamsaRow& RowOfYear(int year)
{
    const double t = JulianCenturies1900(year, 1, 1, 0);
    for (const AyanamsaRow& r : AyanamsaTable)
        if (std::fabs(r.T - t) < 1e-9) return r;
    ADD_FAILURE() << "no row for the year " << year;
    return AyanamsaTable.front();
}

TEST_F(AyanamsaTest, MomentsOfTheTable)
{
    EXPECT_NEAR(AyanamsaTable.front().T, -33.9896372, 5e-8);
    EXPECT_NEAR(AyanamsaTable.back().T, 15.9996851, 5e-8);
    EXPECT_NEAR(RowOfYear(1000).T, -8.9996578, 5e-8);
    for (int i = 0; i + 1 < AyanamsaRowCount; ++i) {
        const double step = AyanamsaTable[i + 1].T - AyanamsaTable[i].T;
        EXPECT_GT(step, 0.2399) << i; // the step from -25 to 0 is 24 years (no year 0 before it)
        EXPECT_LT(step, 0.2501) << i;
    }
}

// The quoted rows of the table. The offsets are quoted to four decimals; the table is the Swiss
// Ephemeris 2.10's mean ayanamsa at the same moments, which agrees within 0.0005 degrees at the years
// 1000 and 3500. The first row was quoted from offsets taken a year before its moment (about 0.0124
// degrees of precession earlier); the table holds the offsets at the moment itself.
TEST_F(AyanamsaTest, ReproducesTheQuotedRows)
{
    struct Quoted
    {
        int year;
        double fagan, lahiri, lowest, highest, tolerance;
    };
    const Quoted rows[] = {
        {-1500, -23.7827, -24.6660, -28.5308, -20.1634, 0.0130},
        {1000, 10.8026, 9.9193, NAN, NAN, 0.0005},
        {3500, 45.7620, 44.8787, 41.0141, 49.3813, 0.0005},
    };
    for (const Quoted& q : rows) {
        SCOPED_TRACE(q.year);
        const AyanamsaRow& r = RowOfYear(q.year);
        EXPECT_NEAR(r.Offset[0], q.fagan, q.tolerance);
        EXPECT_NEAR(r.Offset[1], q.lahiri, q.tolerance);
        if (!std::isnan(q.lowest)) {
            EXPECT_NEAR(*std::min_element(r.Offset.begin(), r.Offset.end()), q.lowest, q.tolerance);
            EXPECT_NEAR(*std::max_element(r.Offset.begin(), r.Offset.end()), q.highest, q.tolerance);
        }
    }
    // The spread of the systems in the first row matches the quoted one closely.
    const AyanamsaRow& first = AyanamsaTable.front();
    const double spread = *std::max_element(first.Offset.begin(), first.Offset.end()) -
                          *std::min_element(first.Offset.begin(), first.Offset.end());
    EXPECT_NEAR(spread, -20.1634 - -28.5308, 0.0005);
}

// Between two rows: the Swiss Ephemeris 2.10 gives for 2012-07-01 0:00 UT (swe_get_ayanamsa_ex_ut,
// mean ayanamsa) Fagan/Bradley 24.914873 and Lahiri 24.031665.
TEST_F(AyanamsaTest, InterpolatesBetweenRows)
{
    const double t = JulianCenturies1900(2012, 7, 1, 0);
    AyanamsaSystem = 0;
    EXPECT_NEAR(AyanamsaAt(t), 24.914873, 0.0005);
    AyanamsaSystem = 1;
    EXPECT_NEAR(AyanamsaAt(t), 24.031665, 0.0005);
    // Halfway between two rows lies halfway between their offsets.
    const AyanamsaRow& a = AyanamsaTable[100];
    const AyanamsaRow& b = AyanamsaTable[101];
    for (int s = 0; s < AyanamsaSystemCount; ++s) {
        AyanamsaSystem = s;
        EXPECT_NEAR(AyanamsaAt((a.T + b.T) / 2), (a.Offset[s] + b.Offset[s]) / 2.0, 1e-6) << s;
        EXPECT_NEAR(AyanamsaAt(a.T), a.Offset[s], 1e-6) << s;
    }
}

TEST_F(AyanamsaTest, OutsideTheTableHoldsTheEndRows)
{
    for (int s : {0, 1, 17}) {
        AyanamsaSystem = s;
        EXPECT_EQ(AyanamsaAt(-100), AyanamsaTable.front().Offset[s]);
        EXPECT_EQ(AyanamsaAt(AyanamsaTable.front().T - 1e-9), AyanamsaTable.front().Offset[s]);
        EXPECT_EQ(AyanamsaAt(500), AyanamsaTable.back().Offset[s]);
        EXPECT_EQ(AyanamsaAt(EmptyValue), AyanamsaTable.back().Offset[s]);
    }
    AyanamsaSystem = 18;
    EXPECT_EQ(AyanamsaAt(1), EmptyValue);
    AyanamsaSystem = -1;
    EXPECT_EQ(AyanamsaAt(1), EmptyValue);
    AyanamsaSystem = 1;
    EXPECT_EQ(AyanamsaAt(std::nan("")), EmptyValue);
}

TEST_F(AyanamsaTest, SiderealSigns)
{
    const double t2000 = JulianCenturies1900(2000, 1, 1, 0); // Lahiri about 23.857
    EXPECT_EQ(SiderealSignOf(10, t2000), 12);
    EXPECT_EQ(SiderealSignOf(23.8, t2000), 12);
    EXPECT_EQ(SiderealSignOf(23.9, t2000), 1);
    EXPECT_EQ(SiderealSignOf(383.9, t2000), 1);
    EXPECT_EQ(SiderealSignOf(0, JulianCenturies1900(-1500, 1, 1, 0)), 1); // a negative offset: 24.65 sidereal
    EXPECT_EQ(SiderealSignOf(EmptyValue, t2000), 0);
    AyanamsaSystem = 40;
    EXPECT_EQ(SiderealSignOf(10, t2000), 0);
}

TEST_F(AyanamsaTest, SystemNames)
{
    EXPECT_STREQ(AyanamsaSystemNames[0], "Fagan/Bradley");
    EXPECT_STREQ(AyanamsaSystemNames[13], "Babylonian (eta Piscium star)");
    EXPECT_STREQ(AyanamsaSystemNames[17], "Galactic Center 0-Sagitarius");
}

} // namespace
} // namespace qv
