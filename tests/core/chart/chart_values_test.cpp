/*
 * Reads chart values by kind and slot, directly, multiplied by a harmonic, and through a
 * PositionsRecord copied from the chart. TaggedChart gives each table entry a number that reveals
 * its source, so a wrong table or slot shows at once. The charts fill even slots that a kind does
 * not serve, which proves that EmptyValue comes from the lookup and not from missing data.
 */
#include "core/chart/chart_values.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// A chart whose every table holds a value telling its kind and slot: 1000 * (kind + 1) + slot.
TChartRecord TaggedChart()
{
    TChartRecord c;
    for (int s = 0; s < ChartSlotCount; ++s) {
        c.Lon[s] = 1000 + s;
        c.HelioLon[s] = 5000 + s;
        c.SidLon[s] = 6000 + s;
        c.DracLon[s] = 7000 + s;
        c.DecLon[s] = 9000 + s;
        c.Dec[s] = 4000 + s;
    }
    for (int s = 0; s < ChartBodyCount; ++s) {
        c.Lat[s] = 2000 + s;
        c.RA[s] = 3000 + s;
        c.MundanePos[s] = 8000 + s;
        c.HelioLat[s] = 11000 + s;
        // The tag would fit kind 11, but no such kind is served, so these numbers must never
        // appear.
        c.Dist[s] = 12000 + s;
    }
    for (int s = 0; s < ChartPhaseCount; ++s)
        c.Phase[s] = static_cast<float>(10000 + s);
    return c;
}

TEST(ChartValue, ServesEachKindOnlyItsSlots)
{
    const TChartRecord c = TaggedChart();
    struct Case
    {
        int kind, slot;
        bool served;
    } cases[] = {
        {0, 0, true},   {0, 39, true},  {1, 14, true},  {1, 15, false}, {2, 0, true},   {2, 20, false},
        {3, 14, true},  {3, 15, false}, {4, 0, true},   {4, 1, false},  {4, 2, true},   {4, 14, true},
        {4, 15, false}, {4, 30, true},  {4, 34, true},  {4, 31, false}, {5, 39, true},  {6, 25, true},
        {7, 14, true},  {7, 18, false}, {8, 39, true},  {9, 9, true},   {9, 10, false}, {10, 0, false},
        {10, 1, false}, {10, 2, true},  {10, 14, true}, {11, 0, false}, {-1, 0, false}, {0, 40, false},
        {0, -1, false},
    };
    for (const Case& k : cases) {
        double v = ChartValue(c, k.kind, k.slot);
        if (k.served)
            EXPECT_DOUBLE_EQ(v, 1000.0 * (k.kind + 1) + k.slot) << "kind " << k.kind << " slot " << k.slot;
        else
            EXPECT_EQ(v, EmptyValue) << "kind " << k.kind << " slot " << k.slot;
    }
}

TEST(ChartValue, HarmonicTurnsTheHouseFrameWithTheAscendant)
{
    TChartRecord c;
    c.Lon[SlotAsc] = 100;
    c.Lon[CuspSlot(2)] = 130;
    c.Lon[SlotSun] = 200;
    c.Lat[SlotSun] = 1.5;
    // House cusps are not multiplied; they shift by the ascendant times (harmonic - 1), so
    // harmonic 1 leaves them in place.
    EXPECT_DOUBLE_EQ(ChartValueHarmonic(c, 0, CuspSlot(2), 1), 130);
    EXPECT_DOUBLE_EQ(ChartValueHarmonic(c, 0, CuspSlot(2), 2), 230); // cusp + ascendant
    EXPECT_DOUBLE_EQ(ChartValueHarmonic(c, 0, CuspSlot(2), 4), 70);  // 130 + 300, reduced
    EXPECT_DOUBLE_EQ(ChartValueHarmonic(c, 0, SlotSun, 2), 40);      // 400 reduced
    EXPECT_DOUBLE_EQ(ChartValueHarmonic(c, 1, SlotSun, 300), 450);   // latitude is not reduced
    EXPECT_EQ(ChartValueHarmonic(c, 0, CuspSlot(3), 2), EmptyValue); // empty stays empty
}

TEST(PositionsRecord, CopiesTheChartAndClearsAllButTheHighDeclinations)
{
    const TChartRecord c = TaggedChart();
    PositionsRecord p;
    ChartToPositions(c, p);
    EXPECT_EQ(p.Filled, 1);
    PositionsRecord q;
    PositionsFromChart(q, c);
    // Unlike ChartToPositions, this copy leaves the Filled mark at 0.
    EXPECT_EQ(q.Filled, 0);
    for (int kind = 0; kind <= 10; ++kind)
        for (int slot = 0; slot < ChartSlotCount; ++slot) {
            // The record also returns kind 3 past slot 14, where ChartValue gives EmptyValue.
            double expected = kind == 3 ? (1000.0 * 4 + slot) : ChartValue(c, kind, slot);
            EXPECT_EQ(PositionsValue(p, kind, slot), expected) << kind << " " << slot;
        }
    EXPECT_EQ(PositionsValue(p, 11, 0), EmptyValue);
    // The harmonic is the third argument here, before the last one: 1000 * 2 = 2000, less five
    // full turns, is 200.
    EXPECT_DOUBLE_EQ(PositionsValueHarmonic(p, 0, 2, 0), 200.0);
    ClearPositions(p);
    EXPECT_EQ(PositionsValue(p, 0, 5), EmptyValue);
    EXPECT_EQ(PositionsValue(p, 3, 14), EmptyValue);
    EXPECT_DOUBLE_EQ(PositionsValue(p, 3, 20), 4020); // kind 3 is cleared in its first 15 slots only
    EXPECT_EQ(PositionsValue(p, 9, 3), EmptyValue);
    EXPECT_EQ(p.BodyOn, c.BodyOn);
    // Clearing empties values but leaves the mark set, so Filled does not tell whether positions
    // are present.
    EXPECT_EQ(p.Filled, 1);
}

} // namespace
