#pragma once
// Reading a chart's quantities by kind and slot, and the compact positions record that event
// evaluation and the user objects pass around.
//
// Kinds: 0 ecliptic longitude, 1 latitude, 2 right ascension, 3 declination, 4 heliocentric
// longitude, 5 sidereal longitude, 6 draconic longitude, 7 house-system position, 8 declination
// longitude, 9 phase, 10 heliocentric latitude. A kind that does not serve a slot gives 1e10.
#include "core/chart/chart_record.hpp"

#include <array>
#include <cstdint>

namespace qv {

// The value of a kind at a slot, or 1e10 when the kind does not serve the slot or is not 0..10.
double ChartValue(const TChartRecord& chart, int kind, int slot);

// The value times the harmonic H; kinds 1, 3 and 10 as the product, every other kind reduced to
// 0..360. The cusps of houses 2..12 turn with the harmonic ascendant: value + (H - 1) x ascendant.
double ChartValueHarmonic(const TChartRecord& chart, int kind, int slot, double H);

// The compact positions record, fields in order.
struct PositionsRecord
{
    ChartFlagWords BodyOn{};
    std::uint8_t Filled = 0;                      // 1 after ChartToPositions
    ChartDoubles40 Lon = EmptyDoubles40();        // kind 0
    ChartDoubles40 HelioLon = EmptyDoubles40();   // kind 4
    ChartDoubles40 DecLon = EmptyDoubles40();     // kind 8
    ChartDoubles40 Dec = EmptyDoubles40();        // kind 3
    ChartDoubles15 Lat = EmptyDoubles15();        // kind 1
    ChartDoubles15 RA = EmptyDoubles15();         // kind 2
    ChartDoubles15 HelioLat = EmptyDoubles15();   // kind 10
    ChartDoubles15 MundanePos = EmptyDoubles15(); // kind 7
    ChartDoubles15 Dist = EmptyDoubles15();       // the extra quantity: geocentric distance
    ChartSingles10 Phase = EmptySingles10();      // kind 9
    ChartDoubles40 SidLon = EmptyDoubles40();     // kind 5
    ChartDoubles40 DracLon = EmptyDoubles40();    // kind 6
};

// As ChartValue; kind 3 serves every slot 0..39 here.
double PositionsValue(const PositionsRecord& positions, int kind, int slot);
// The value times H; kinds 1, 3 and 10 as the product, every other kind reduced to 0..360.
double PositionsValueHarmonic(const PositionsRecord& positions, int kind, double H, int slot);

// Empties the quantity arrays: kinds 0, 4, 5, 6, 8 (40 slots), 1, 2, 7, 10 and the extra quantity
// (15 slots), kind 3 in its first 15 slots only, and the phases. Flag words and Filled stay.
void ClearPositions(PositionsRecord& positions);
// Copies the flag words and every array of the chart.
void PositionsFromChart(PositionsRecord& positions, const TChartRecord& chart);
// The same, and sets Filled to 1.
void ChartToPositions(const TChartRecord& chart, PositionsRecord& positions);

} // namespace qv
