/*
 * Checks the bar fixture against the charts and values it is built from. The first test casts a
 * chart for each ephemeris and moment and compares its tables slot by slot with the record made
 * from it, matching emptiness before values. The others cover the planetary hour and lunar day,
 * the indexing and context of a series, and a record built by hand. A failed ASSERT ends its test,
 * whereas a failed EXPECT lets the loops go on.
 */
#include "core/binary/real48.hpp"
#include "core/chart/positions48.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/support/bar_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace evaltest;

// Three moments over a century, at New York, at which every body of slots 0..14 stands within 16
// degrees of the ecliptic: a latitude held as a single carries up to 5e-7 degrees of rounding there,
// and up to 2e-6 beyond 32 degrees (where Pallas often stands), more than the 1e-6 compared.
const double kMoments[] = {JulianCenturies1900(1925, 1, 9, 13.5), JulianCenturies1900(1950, 1, 9, 13.5),
                           JulianCenturies1900(2040, 4, 9, 13.5)};

// Narrowing the empty value gives the form in which the arrays hold it, so exact equality is the
// right test.
bool EmptySingle(float v)
{
    return v == static_cast<float>(EmptyValue);
}

TEST(BarFromChart, HoldsTheChartsPositionsOnBothPaths)
{
    for (Ephemeris path : {Ephemeris::OwnTheories, Ephemeris::SwissEphemeris}) {
        for (double T : kMoments) {
            SCOPED_TRACE(::testing::Message() << "path " << int(path) << " T " << T);
            const TChartRecord chart = CastChart(T, Place{}, path);
            const TBarPositions bar = BarFromChart(chart);
            EXPECT_EQ(bar.T, T);
            // Right ascension and declination from the record's longitude, latitude and obliquity.
            for (int s = 0; s < ChartBodyCount; ++s) {
                const double ra = ChartRightAscension(bar, s), dec = ChartDeclination(bar, s);
                // Emptiness must agree first, otherwise the empty value would be compared as
                // degrees.
                ASSERT_EQ(IsEmptyValue(ra), IsEmptyValue(chart.RA[s])) << s;
                ASSERT_EQ(IsEmptyValue(dec), IsEmptyValue(chart.Dec[s])) << s;
                if (IsEmptyValue(ra)) continue;
                EXPECT_NEAR(ra, chart.RA[s], 1e-6) << s;
                EXPECT_NEAR(dec, chart.Dec[s], 1e-6) << s;
            }
            // Every longitude, empty where the chart's is.
            for (int s = 0; s < ChartSlotCount; ++s) {
                const double lon = Real48ToDouble(bar.Lon[s]);
                ASSERT_EQ(IsEmptyValue(lon), IsEmptyValue(chart.Lon[s])) << s;
                if (!IsEmptyValue(lon)) {
                    // A Real48 has a 40-bit significand, so from 256 to 360 degrees its steps are
                    // 2 to the power -31, about 4.7e-10, which stays inside 1e-9.
                    EXPECT_NEAR(lon, chart.Lon[s], 1e-9) << s;
                }
            }
            // The six arrays of slots 0..14 from their chart tables.
            const struct
            {
                const Singles15& bar;
                const double* chart;
            } arrays[] = {{bar.Lon2, chart.HelioLon.data()},   {bar.Lat, chart.Lat.data()},
                          {bar.Extra1, chart.Dist.data()},     {bar.Extra2, chart.Radius.data()},
                          {bar.Extra3, chart.HelioLat.data()}, {bar.Extra4, chart.MundanePos.data()}};
            // Each pair ties a record array to its chart table, so a swap of Extra2 and Extra3,
            // distance and latitude, would show here.
            for (const auto& a : arrays)
                for (int s = 0; s < ChartBodyCount; ++s) {
                    ASSERT_EQ(EmptySingle(a.bar[s]), IsEmptyValue(a.chart[s])) << s;
                    if (!EmptySingle(a.bar[s])) {
                        EXPECT_FLOAT_EQ(a.bar[s], static_cast<float>(a.chart[s])) << s;
                    }
                }
            // The loops above only ask that chart and record agree, so this is what shows that the
            // own series leave Chiron to Vesta empty.
            if (path == Ephemeris::OwnTheories) {
                for (int s = SlotChiron; s <= SlotVesta; ++s)
                    EXPECT_TRUE(IsEmptyValue(Real48ToDouble(bar.Lon[s]))) << s;
            }
        }
    }
}

TEST(BarFromChart, PlanetaryHourAndLunarDayHoldTheMoment)
{
    const double T = kMoments[0];
    const TBarPositions bar = BarAt(T, Place{}, Ephemeris::OwnTheories);
    // Values not computed are 100 and 1e10, so the upper bounds below also show that the hour and
    // the day were filled in.
    EXPECT_LE(bar.HourRuler, 6);
    EXPECT_LE(bar.HourBegin, T);
    EXPECT_GT(bar.HourBegin, T - 0.2 * OneDayT); // hours are shorter than a day's fifth in January
    EXPECT_GE(bar.LunarDay, 1);
    EXPECT_LE(bar.LunarDay, 30);
    EXPECT_LE(bar.LunarDayBegin, T);
    EXPECT_GT(bar.LunarDayBegin, T - 1.5 * OneDayT);
    EXPECT_FALSE(bar.NonTrading);

    const TBarPositions bare = BarAt(T, Place{}, Ephemeris::OwnTheories, {false, false, true});
    EXPECT_EQ(bare.HourRuler, BarValueNotComputed);
    EXPECT_EQ(bare.HourBegin, EmptyValue);
    EXPECT_EQ(bare.LunarDay, BarValueNotComputed);
    EXPECT_EQ(bare.LunarDayBegin, EmptyValue);
    EXPECT_TRUE(bare.NonTrading);
}

TEST(BarSeries, GivesTheFourRecordsOfABarAndItsContext)
{
    const double first = kMoments[0];
    // Four bars with MaxLag 1 hold bars -1 to 6, the range of the loop below. At half a day per
    // bar, bar 3 lies one day after the first.
    const BarSeries series(first, 0.5, 4, Place{}, Ephemeris::OwnTheories, 1, {false, false, false});
    EXPECT_EQ(series.Count(), 4);
    for (int i = -1; i <= 6; ++i)
        EXPECT_NEAR(series.Bar(i).T, first + (i - 1) * 0.5 * OneDayT, 1e-15) << i;
    TChartRecord natal;
    natal.T = 0.3;
    for (int lag : {0, 1}) {
        const EvaluationContext c = series.Context(3, natal, lag, -5);
        // Addresses are compared because the context must refer to the series' own records. With
        // lag 1 these are bars 1 to 4.
        EXPECT_EQ(&c.PrevBar, &series.Bar(2 - lag));
        EXPECT_EQ(&c.CurBar, &series.Bar(3 - lag));
        EXPECT_EQ(&c.NextBar, &series.Bar(4 - lag));
        EXPECT_EQ(&c.NextBar2, &series.Bar(5 - lag));
        EXPECT_EQ(&c.ChartPrev, &natal);
        EXPECT_EQ(&c.ChartNext2, &natal);
        EXPECT_EQ(c.BarT, series.T(3)); // the bar's own moment, whatever the lag
        EXPECT_EQ(c.ChartT, 0.3);
        EXPECT_EQ(c.BarStepDays, 0.5);
        EXPECT_EQ(c.ChartStepDays, 1.0);
        EXPECT_EQ(c.TzOffset, -5);
        EXPECT_TRUE(c.RefineMoment);
        EXPECT_FALSE(c.NatalMotion);
        EXPECT_EQ(c.Latitude, Place{}.Latitude);
    }
}

TEST(BarBuilder, HoldsTheChosenValuesAndLeavesTheRestEmpty)
{
    const TBarPositions bar =
        BarBuilder(0.25).Body(SlotMars, 90, 0, 1.5).HelioLongitude(SlotMars, 80).Longitude(SlotMC, 200);
    EXPECT_EQ(bar.T, 0.25);
    // At longitude 90 and latitude 0 the body stands at the ecliptic's northernmost point, where
    // the right ascension is 90 and the declination equals the obliquity.
    EXPECT_NEAR(ChartRightAscension(bar, SlotMars), 90, 1e-12);
    EXPECT_NEAR(ChartDeclination(bar, SlotMars), bar.Obliquity, 1e-12);
    EXPECT_EQ(bar.Extra1[SlotMars], 1.5f);
    EXPECT_EQ(bar.Lon2[SlotMars], 80.0f);
    // Real48 holds the whole number 200 exactly, so no tolerance is needed.
    EXPECT_EQ(Real48ToDouble(bar.Lon[SlotMC]), 200);
    EXPECT_TRUE(IsEmptyValue(Real48ToDouble(bar.Lon[SlotSun])));
    EXPECT_TRUE(EmptySingle(bar.Extra2[SlotMars]));
    EXPECT_TRUE(IsEmptyValue(ChartRightAscension(bar, SlotSun)));
}

} // namespace
