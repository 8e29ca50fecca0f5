#pragma once
// The outside sources of the chart computation in one place: the Swiss Ephemeris binding, the house
// routines and the closed ephemeris layer.
#include "astro/basics/houses.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/chart/chart_record.hpp"

#include <array>
#include <span>

namespace qv {

// The eight results of one body, in the binding's order: geocentric longitude, geocentric latitude,
// heliocentric longitude, heliocentric latitude, right ascension, declination, heliocentric
// distance, geocentric distance; 1e10 where the source gave nothing.
using EightResults = std::array<double, 8>;

// Swiss body number; false on failure.
bool ChartSwissBody(int body, double T, EightResults& out, const SwissEphemSettings& settings);
// The bodies 10..14 that are wanted (slot 10 + i when wanted[i]) from the closed ephemeris layer,
// the observer at the chart's place (degrees); what it cannot give stays as it is. The exchange
// with the library is made under one lock.
void ChartClosedLibraryBodies(TChartRecord& chart, const bool wanted[5], double T, double phi,
                              double longitude);
// Twelve cusps, cusp 1 first, not reduced; 1e10 where a cusp cannot be computed; with the
// high-latitude status of HouseCusps.
HouseCuspResult ChartHouseCusps(double phi, double longitude, double T, double sunLongitude,
                                const HouseOptions& options);
// House-system positions of slots 0..14 from their right ascensions and declinations, at the
// chart's RAMC (degrees) and latitude phi; 1e10 where a coordinate is empty or no position is found.
// The full chart's are exact; the fast ephemeris converges its roots (RootSearch).
ChartDoubles15 ChartMundanePositions(double phi, double ramc, std::span<const double> ra,
                                     std::span<const double> dec, RootSearch Search = RootSearch::Exact);

} // namespace qv
