// A body's value in an event coordinate from the natal and the transit records, at the three moments.
#include "astro/chart/chart_compute.hpp"
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "eventcalc/support/bar_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(BodyMoments, NatalAndTransitRecordsOfOneChartAgree)
{
    // The same chart read as the natal record and as the per-bar record made from it: every code with
    // a value source gives the same value on both sides (singles and 6-byte reals aside).
    const double T = 1.2345;
    const TChartRecord chart = evaltest::CastChart(T, {}, evaltest::Ephemeris::OwnTheories);
    const TBarPositions bar = evaltest::BarFromChart(chart, {false, false, false});
    for (std::uint8_t code : {0, 1, 2, 3, 4, 5, 6, 8, 10, 13}) {
        for (int body : {0, 1, 2, 4, 9, 14}) {
            const double natal = NatalCoordinateValue(chart, code, body, T);
            const double transit = TransitCoordinateValue(bar, code, body, T);
            // The chart's quantities serve fewer slots than the record's tables (no heliocentric
            // value of the Moon or latitude of the Sun's slot in the chart).
            if (IsEmptyValue(natal)) continue;
            ASSERT_FALSE(IsEmptyValue(transit)) << int(code) << " " << body;
            // Singles carry about 7 digits; the transit right ascension and declination are computed
            // from single latitudes with the record's obliquity.
            EXPECT_NEAR(transit, natal, 2e-3) << int(code) << " " << body;
        }
    }
    // Sidereal: the longitude minus the ayanamsa at the given moment, not reduced.
    EXPECT_NEAR(NatalCoordinateValue(chart, 10, 0, T), chart.Lon[0] - AyanamsaAt(T), 1e-12);
    EXPECT_NEAR(TransitCoordinateValue(bar, 10, 0, 0.5), chart.Lon[0] - AyanamsaAt(0.5), 1e-9);
    // Phase: the natal phase table and the transit angle from the Sun.
    EXPECT_EQ(NatalCoordinateValue(chart, 7, 2, T), static_cast<double>(chart.Phase[2]));
    EXPECT_NEAR(TransitCoordinateValue(bar, 7, 1, T), AngleMod(360, chart.Lon[1] - chart.Lon[0]), 1e-6);
    // Codes without a value source, beyond the table, and slots a code does not serve.
    for (std::uint8_t code : {9, 11, 12, 14, 255}) {
        EXPECT_TRUE(IsEmptyValue(NatalCoordinateValue(chart, code, 0, T))) << int(code);
        EXPECT_TRUE(IsEmptyValue(TransitCoordinateValue(bar, code, 0, T))) << int(code);
    }
    EXPECT_TRUE(IsEmptyValue(TransitCoordinateValue(bar, 2, 20, T)));
    EXPECT_TRUE(IsEmptyValue(TransitCoordinateValue(bar, 0, 40, T)));
    EXPECT_TRUE(IsEmptyValue(TransitCoordinateValue(bar, 0, -1, T)));
    EXPECT_TRUE(IsEmptyValue(NatalCoordinateValue(chart, 7, 12, T)));
}

TEST(BodyMoments, WhichRecordsGiveTheThreeMoments)
{
    evaltest::FourMoments m;
    for (int t = 0; t < 4; ++t) {
        m.bars[static_cast<std::size_t>(t)] = evaltest::BarBuilder(0.5).Longitude(SlotMars, 10 + t);
        evaltest::PutNatalBody(m.charts[static_cast<std::size_t>(t)], SlotMars, 20 + t);
    }
    m.barT = 0.5;
    m.chartT = 0.25;
    m.barStepDays = 2;
    m.chartStepDays = 3;
    const EvaluationInputs in = m.Inputs();
    EXPECT_EQ(BodyValuesAtThreeMoments(in, 1, SlotMars, 0, false), (ThreeMoments{10, 11, 12}));
    EXPECT_EQ(BodyValuesAtThreeMoments(in, 7, SlotMars, 0, false), (ThreeMoments{10, 11, 12})); // transit
    EXPECT_EQ(BodyValuesAtThreeMoments(in, 0, SlotMars, 0, true), (ThreeMoments{20, 21, 22}));
    EXPECT_EQ(BodyValuesAtThreeMoments(in, 0, SlotMars, 0, false), (ThreeMoments{21, 21, 21}));

    EXPECT_TRUE(NatalSideMoves(in, 0, 0));
    EXPECT_FALSE(NatalSideMoves(in, 0, 1));
    m.natalMotion = true;
    EXPECT_TRUE(NatalSideMoves(m.Inputs(), 1, 0));

    double T = 0, TNext = 0;
    StepMoments(in, true, T, TNext);
    EXPECT_EQ(T, 0.25);
    EXPECT_DOUBLE_EQ(TNext, 0.25 + 3 * OneDayT);
    StepMoments(in, false, T, TNext);
    EXPECT_EQ(T, 0.5);
    EXPECT_DOUBLE_EQ(TNext, 0.5 + 2 * OneDayT);
}

} // namespace
