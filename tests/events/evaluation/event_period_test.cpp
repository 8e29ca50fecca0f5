/*
 * Runs EventPeriod over a table of definitions, filling just the payload that belongs to each
 * row's kind, and compares the returned flag and both results, where 1e10 means no period in that
 * unit.
 */
#include "events/evaluation/event_period.hpp"

#include <gtest/gtest.h>

namespace {

TEST(EventPeriod, WavesAndNumericSeriesCarryTheirPeriod)
{
    struct Case
    {
        std::uint8_t kind, timeBase;
        double period;
        bool has;
        double time, bars;
    };
    // A wave names its unit in TimeBase, 1 for time and 2 for bars; a numeric series uses the
    // sign, so -25 means 25 bars.
    const Case cases[] = {
        {qv::EventKind::Wave, 1, 29.5, true, 29.5, 1e10},
        {qv::EventKind::Wave, 2, 40, true, 1e10, 40},
        {qv::EventKind::Wave, 0, 30, false, 1e10, 1e10},
        {qv::EventKind::Wave, 1, 0, false, 1e10, 1e10},
        {qv::EventKind::NumericSeries, 0, 90, true, 90, 1e10},
        {qv::EventKind::NumericSeries, 0, -25, true, 1e10, 25},
        {qv::EventKind::NumericSeries, 0, 0, false, 1e10, 1e10},
        {qv::EventKind::Aspect, 0, 0, false, 1e10, 1e10},
    };
    for (const Case& c : cases) {
        qv::TEventDef d;
        d._T = c.kind;
        if (c.kind == qv::EventKind::Wave) {
            d.Wave.UWAVE.TimeBase = c.timeBase;
            d.Wave.UWAVE.Period = c.period;
        } else if (c.kind == qv::EventKind::NumericSeries) {
            d.NumericSeries.NEV3 = c.period;
        }
        double time = 0, bars = 0;
        EXPECT_EQ(qv::EventPeriod(d, time, bars), c.has) << int(c.kind) << " " << c.period;
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(bars, c.bars);
    }
}

} // namespace
