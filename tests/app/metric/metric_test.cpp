// Metrics: the text form and captions of a metric, planetary time and running price activity on the
// grid, the amplitude of a cycle in the measure's units, and the cycle event of a metric.
#include "app/metric/metric.hpp"
#include "core/base/astro_math.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/text/dms.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/definition/event_def.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using gridtest::Day;
using gridtest::E;
using gridtest::Grid;
using gridtest::T0;
using qv::MetricRec;

const std::string Sep(1, '\x04');

MetricRec Metric(int Kind, int Body1, int Body2, int Coordinate, int Activity)
{
    return MetricRec{static_cast<std::uint8_t>(Kind), Body1, Body2, Coordinate, Activity};
}

void ExpectMetric(const MetricRec& Got, const MetricRec& Want, const std::string& Text)
{
    EXPECT_EQ(Got.Kind, Want.Kind) << Text;
    EXPECT_EQ(Got.Body1, Want.Body1) << Text;
    EXPECT_EQ(Got.Body2, Want.Body2) << Text;
    EXPECT_EQ(Got.Coordinate, Want.Coordinate) << Text;
    EXPECT_EQ(Got.Activity, Want.Activity) << Text;
}

TEST(MetricText, WrittenAndReadWithTheirDefaults)
{
    EXPECT_EQ(qv::MetricToText(MetricRec{}), "0" + Sep + "0" + Sep + "0" + Sep + "0" + Sep + "0");
    const MetricRec some = Metric(1, 4, -5, 2, 3);
    ExpectMetric(qv::MetricFromText(qv::MetricToText(some)), some, "round trip");

    struct Case
    {
        std::string Text;
        MetricRec Want;
    };
    for (const Case& c : std::vector<Case>{
             {"1" + Sep + "4" + Sep + "5", Metric(1, 4, 5, 0, 0)}, // missing words keep defaults
             {Sep + Sep + "1" + Sep + Sep + Sep + "4" + Sep,
              Metric(1, 4, 0, 0, 0)}, // runs of separators are one
             {"1" + Sep + "x" + Sep + "5" + Sep + "2.5" + Sep + "3", Metric(1, 0, 5, 0, 3)}, // not integers
             {"256" + Sep + "7", Metric(0, 7, 0, 0, 0)}, // a kind the byte cannot hold
             {"", MetricRec{}},
         })
        ExpectMetric(qv::MetricFromText(c.Text), c.Want, c.Text);
}

TEST(MetricCaptions, LongCaptionsGlyphCaptionsAndUnits)
{
    struct Case
    {
        MetricRec M;
        const char* Caption;
        const char* Glyphs; // nullptr: the bodies' glyphs
        const char* Unit;
    };
    for (const Case& c : std::vector<Case>{
             {Metric(0, 0, 1, 2, 0), "Sun-Moon Phase Time", nullptr, "\xB0"},
             {Metric(0, 0, 0, 0, 0), "Sun Time", nullptr, "\xB0"},
             {Metric(0, 4, 5, 1, 3), "Mars-Jupiter Helio Time", nullptr, "\xB0"},
             {Metric(1, 0, 0, 0, 0), "Abs. Commulative True Range", "ABS. COMMUL. TR", "%"},
             {Metric(1, 0, 0, 0, 1), "Commulative Valatility", "COMMUL. VX", "%"},
             {Metric(1, 0, 0, 0, 2), "Commulative ADX", "COMMUL. ADX", "%"},
             {Metric(1, 0, 0, 0, 3), "Commulative Norm Volume", "COMMUL. NORM VOLUME", ""},
             {Metric(1, 0, 0, 0, 4), "", "", ""},
             {Metric(2, 0, 1, 0, 0), "", "", ""},
         }) {
        const std::string name = c.Caption;
        EXPECT_EQ(qv::MetricCaption(c.M), c.Caption);
        qv::TMetric m;
        m.Metric = c.M;
        EXPECT_EQ(m.GetUnitSymbol(), c.Unit) << name;
        if (c.Glyphs) {
            EXPECT_EQ(qv::MetricGlyphCaption(c.M), c.Glyphs) << name;
        } else {
            std::string want = qv::BodyGlyphs[static_cast<std::size_t>(c.M.Body1)];
            if (c.M.Body2 != c.M.Body1) want += "-" + qv::BodyGlyphs[static_cast<std::size_t>(c.M.Body2)];
            EXPECT_EQ(qv::MetricGlyphCaption(c.M), want + "  TIME ") << name;
        }
    }
}

TEST(CycleAmplitude, OneDftBinAndTheEmptyCases)
{
    constexpr int M = 360, k = 5;
    constexpr double P = 30;
    Grid g(M);
    qv::TMetric metric;
    metric.AstroSeries = &*g;
    qv::TTempArray y(M);
    metric.Values.Add(E);
    for (int i = 1; i <= M; ++i) {
        metric.Values.Add(i * k * P / M);
        y[i] = std::cos(2 * qv::Pi * k * i / M);
    }
    // The magnitude of bin k of the discrete Fourier transform of y: M / 2.
    EXPECT_NEAR(metric.CycleAmplitude(y, 1, M, P), M / 2.0, 1e-9);
    EXPECT_NEAR(metric.CycleAmplitude(y, -50, M + 50, P), M / 2.0, 1e-9); // clamped to 1..N
    EXPECT_EQ(metric.CycleAmplitude(y, 300, -5, P), 0);
    EXPECT_EQ(metric.CycleAmplitude(y, 1, M, 0), 0);

    // Empty series values and empty metric values are skipped.
    qv::TTempArray empty(M);
    empty.Fill(E);
    EXPECT_EQ(metric.CycleAmplitude(empty, 1, M, P), 0);
    for (int i = 1; i <= M; i += 2)
        metric.Values.SetItem(i, E);
    EXPECT_NEAR(metric.CycleAmplitude(y, 1, M, P), M / 4.0, 1e-9);
}

// Planetary time: in every kind but 1 each pair's angle moves 2 degrees a day from T0 (empty before
// Blind); only the pair (2, 5) has a mean period, 180 days in kind 0.
struct FakePlanetaryTime : qv::PlanetaryTimeSource
{
    double Blind = -1e9;
    mutable std::vector<double> Places; // longitude and latitude of the calls
    double PairAngle(int Body1, int Body2, double Longitude, double Latitude, double T,
                     int Kind) const override
    {
        Places = {Longitude, Latitude};
        if (Body1 > Body2 || Kind == 1 || T < Blind) return E;
        return 2.0 * (T - T0) / Day;
    }
    double PairPeriod(int Body1, int Body2, int Kind) const override
    {
        return Body1 == 2 && Body2 == 5 && Kind == 0 ? 180.0 : E;
    }
};

struct PlanetaryTimeGuard
{
    const qv::PlanetaryTimeSource* saved = qv::LoadedPlanetaryTime();
    ~PlanetaryTimeGuard() { qv::SetPlanetaryTimeSource(saved); }
};

TEST(MetricCalculate, PlanetaryTimeOfAPairOnTheGrid)
{
    Grid g;
    g.DailyHistory(std::vector<double>(10, 100.0), 12);
    PlanetaryTimeGuard guard;
    FakePlanetaryTime planetary;
    qv::SetPlanetaryTimeSource(&planetary);

    qv::TMetric m;
    EXPECT_EQ(m.Period, E);
    EXPECT_EQ(m.Step, E);
    m.Calculate(*g, Metric(0, 5, 2, 0, 0)); // the lower body goes first
    EXPECT_EQ(m.AstroSeries, &*g);
    ASSERT_EQ(m.Values.Count(), 13);
    EXPECT_EQ(m.Values.GetItem(0), E);
    for (int i = 1; i <= 12; ++i)
        EXPECT_NEAR(m.Values.GetItem(i), 2.0 * (i - 1), 1e-6) << i;
    EXPECT_EQ(m.Period, 180.0);
    EXPECT_NEAR(m.Step, 2.0, 1e-12); // 360 degrees in 180 days: 2 a daily bar
    // The price history's place, from its packed degrees and minutes.
    EXPECT_EQ(planetary.Places, (std::vector<double>{qv::DmsToDecimal(g->TimeSet.Longitude),
                                                     qv::DmsToDecimal(g->TimeSet.Latitude)}));

    // Phase of the Moon: the synodic month.
    m.Calculate(*g, Metric(0, 1, 1, 2, 0));
    EXPECT_NEAR(m.Period, 29.5306, 1e-4);
    EXPECT_NEAR(m.Step, 360 / m.Period, 1e-9);

    // Without angles, a period or a coordinate with one, or with no angle at an end of the grid,
    // nothing is measured.
    for (const MetricRec& none : {Metric(0, 2, 5, 1, 0), Metric(0, 2, 6, 0, 0), Metric(0, 2, 5, 3, 0)}) {
        m.Calculate(*g, none);
        EXPECT_EQ(m.Period, E);
        EXPECT_EQ(m.Step, E);
    }
    planetary.Blind = T0 + 0.5 * Day;
    m.Calculate(*g, Metric(0, 2, 5, 0, 0));
    EXPECT_EQ(m.Values.GetItem(1), E);
    EXPECT_NEAR(m.Values.GetItem(2), 2.0, 1e-6);
    EXPECT_EQ(m.Period, E);
    EXPECT_EQ(m.Step, E);

    qv::SetPlanetaryTimeSource(nullptr);
    m.Calculate(*g, Metric(0, 2, 5, 0, 0));
    EXPECT_EQ(m.Values.GetItem(5), E);
    EXPECT_EQ(m.Period, E);
}

TEST(MetricCalculate, RunningSumOfAPriceActivity)
{
    // Ten daily bars and four forecast bars; ADX values with one bar without a value and one negative.
    Grid g;
    g.DailyHistory(std::vector<double>(10, 100.0), 14);
    const std::vector<float> adx = {1, -2, 3, qv::EmptySingle, 5, 6, 7, 8, 9, 10};
    for (int j = 1; j <= 10; ++j)
        g->TimeSet.Bar(j)->Adx = adx[static_cast<std::size_t>(j - 1)];
    qv::TMetric m;
    m.Calculate(*g, Metric(1, 0, 0, 0, 2));
    const std::vector<double> running = {1, 3, 6, 6, 11, 17, 24, 32, 41, 51};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(m.Values.GetItem(i), running[static_cast<std::size_t>(i - 1)]) << i;
    const double mean = 51.0 / 9;
    for (int i = 11; i <= 14; ++i)
        EXPECT_NEAR(m.Values.GetItem(i), 51 + (i - 10) * mean, 1e-9) << i;
    EXPECT_EQ(m.Period, 365.0);
    EXPECT_NEAR(m.Step, mean, 1e-12);

    // Normalised volume: the volume over its smoothed volume; a zero volume is no activity.
    for (int j = 1; j <= 10; ++j)
        g->TimeSet.Bar(j)->Values[4] = j == 3 ? 0 : 1000;
    m.Calculate(*g, Metric(1, 0, 0, 0, 3));
    // Exponential smoothing with 2 / 15: the volume after the zero is averaged back from 1000 (1 - a).
    const double a = 2.0 / 15;
    EXPECT_EQ(m.Values.GetItem(2), 2.0);
    EXPECT_EQ(m.Values.GetItem(3), 2.0);
    EXPECT_NEAR(m.Values.GetItem(4), 2.0 + 1 / (1 - a + a * a), 1e-12);

    // An activity the metric does not know is none at any bar: no mean, no step, no forecast values.
    m.Calculate(*g, Metric(1, 0, 0, 0, 9));
    EXPECT_EQ(m.Values.GetItem(10), 0.0);
    EXPECT_EQ(m.Values.GetItem(11), E);
    EXPECT_EQ(m.Step, E);
    EXPECT_EQ(m.Period, 365.0);
}

TEST(MetricCycleEvent, KindThirtyThreeOfTheMetricsBodies)
{
    qv::TMetric m;
    m.Metric = Metric(0, 2, 5, 2, 0);
    qv::TEventDef d;
    d._Lag = 7;
    d._C = 99;
    EXPECT_EQ(m.MakeCycleEventDef(1, 3, d, 90.0), 3);
    EXPECT_EQ(d._T, qv::EventKind::TimeWave);
    EXPECT_EQ(d._Lag, 0);
    EXPECT_EQ(d._CM, 0);
    EXPECT_EQ(d._C, 0u);
    EXPECT_EQ(d.TimeWave.METR1, 0);
    EXPECT_EQ(d.TimeWave.METR11, 1);
    EXPECT_EQ(d.TimeWave.METR2, 2);
    EXPECT_EQ(d.TimeWave.METR3, 5);
    EXPECT_EQ(d.TimeWave.METR4, 4.0);
    EXPECT_EQ(d.TimeWave.METR5, 3);

    // The metric's wave event of a cycle: sine or cosine, algorithm A or B, in the metric's coordinate.
    for (const int phase : {0, 1})
        for (const int algorithm : {0, 1}) {
            qv::TEventDef w;
            w.GrInd = 4;
            m.GetAngle(phase, algorithm, 45.0, w);
            EXPECT_EQ(w._T, qv::EventKind::TimeWave);
            EXPECT_EQ(w.GrInd, 0);
            EXPECT_EQ(w.TimeWave.METR11, phase);
            EXPECT_EQ(w.TimeWave.METR5, algorithm);
            EXPECT_EQ(w.TimeWave.METR1, 2); // the phase coordinate
            EXPECT_EQ(w.TimeWave.METR4, 8.0);
        }
}

} // namespace
