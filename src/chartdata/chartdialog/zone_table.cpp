/*
 * Holds the zone list by fixed row number and finds the row of a zone value, with row 0 also
 * serving as the answer when nothing matches.
 */
#include "chartdata/chartdialog/zone_table.hpp"

namespace qv {

const std::array<TZoneRow, ZoneRowCount> ChartZoneTable = {{
    {100, "Setting by User"},
    {10.00, "GST or AEST"},
    {9.00, "JST"},
    {9.30, "ACST"},
    {8.00, "AWST or CCT"},
    {7.30, "JT"},
    {7.00, "SSUT"},
    {5.30, "IST"},
    {0.00, "Greenwich mean time"},
    {1.00, "Central European Time or BST"},
    {2.00, "Eastern European Time"},
    {3.00, "Moscow Winter Time"},
    {4.00, "Moscow Summer Time"},
    {-3.30, "NST or ADT"},
    {-4.00, "EDT or EWT"},
    {-5.00, "EST"},
    {-5.00, "CDT or CWT"},
    {-6.00, "CST or MDT or MWT"},
    {-7.00, "MST or PDT or PWT"},
    {-8.00, "PST"},
    {-10.00, "AHST"},
    {-10.30, "HST"},
}};

int ZoneRowOf(double Zone)
{
    // Starts after row 0, whose 100 is a marker. Among equal values the earlier row wins: -5.00
    // gives row 15, "EST", not row 16.
    for (int row = 1; row < ZoneRowCount; ++row)
        if (ChartZoneTable[static_cast<std::size_t>(row)].Zone == Zone) return row;
    return 0;
}

} // namespace qv
