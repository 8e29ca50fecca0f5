/*
 * Checks when a Moon aspect counts as instantaneous: the event has to be an aspect, its Moon has
 * to be the transiting one and the bar has to span at least a fifth of a day.
 */
#include "core/chart/chart_record.hpp"
#include "core/time/julian_time.hpp"
#include "events/lists/instant_aspect_rule.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEventDef MoonAspect(std::uint8_t moonChart)
{
    TEventDef d;
    d._T = EventKind::Aspect;
    d.Aspect.A0 = 1;
    d.Aspect.A1 = MakeByteSet({SlotSun});
    d.Aspect.A3 = moonChart;
    d.Aspect.A4 = MakeByteSet({SlotMoon});
    return d;
}

TEST(MoonAspectCountsAsInstant, TransitMoonOnBarsOfAFifthOfADayOrMore)
{
    const double fifth = OneDayJC / 5;
    EXPECT_TRUE(MoonAspectCountsAsInstant(MoonAspect(1), fifth));
    EXPECT_TRUE(MoonAspectCountsAsInstant(MoonAspect(1), OneDayJC));
    // The nearest double below the limit has to fail, so the limit itself is the smallest bar
    // accepted.
    EXPECT_FALSE(MoonAspectCountsAsInstant(MoonAspect(1), std::nextafter(fifth, 0.0)));
    EXPECT_FALSE(MoonAspectCountsAsInstant(MoonAspect(0), OneDayJC)); // natal Moon
    TEventDef angle = MoonAspect(1);
    angle._T = EventKind::Angle;
    EXPECT_FALSE(MoonAspectCountsAsInstant(angle, OneDayJC));
}

} // namespace
