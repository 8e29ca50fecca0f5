#pragma once
// The aspect list of a chart: the aspects found among the bodies of one chart (or between two charts),
// at most 900 entries, its builders (from a longitude table with one orb, from a chart record with the
// orbs of the orb table and the parallels of declination, and between two chart records), its orders
// and the text of one entry.
#include "astro/aspects/aspect_tests.hpp"
#include "core/chart/chart_record.hpp"
#include "core/settings/aspect_settings.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int AspectListCapacity = 900;
inline constexpr std::uint8_t AspectItemKindChart = 10; // an aspect between two bodies of one chart

struct AspectListItem
{
    std::uint8_t Kind = 0;       // 10
    std::uint8_t Group = 0;      // 0: the chart itself
    std::uint8_t FirstBody = 0;  // slot 0..39
    std::uint8_t SecondBody = 0; // slot 0..39
    std::uint8_t Spare = 0;
    std::uint8_t Aspect = 0; // row of the aspect table
    float Deviation = 0;     // signed distance from the exact aspect, degrees
    float FirstLon = 0;      // longitude of the body with the higher slot number of the pair
    float SecondLon = 0;     // longitude of the body with the lower slot number
    std::array<std::uint8_t, 3> Spare2{};
};

// Entries 1..Count are Items[0..Count - 1]. The list grows by use up to AspectListCapacity entries
// (Items may hold more room than Count; a refill keeps it).
struct AspectList
{
    std::uint16_t Count = 0;
    std::vector<AspectListItem> Items;

    // Appends an empty entry and gives it; nullptr when the list is full.
    AspectListItem* Add();
};

// The chart-table buffer of the aspect tabulation between two charts: the longitudes of the first and
// of the second chart it was last given.
struct ChartTableBuffer
{
    ChartDoubles40 FirstLon = EmptyDoubles40();
    ChartDoubles40 SecondLon = EmptyDoubles40();
};

// What the builders read besides the aspect table and its rows in use: the settings
// NatalAspectSelection, OrbTable and Aspects_Order (core/base/program_settings.hpp), and the mask of
// every aspect number 1..76 except the parallels 22 and 23, which nothing changes.
extern const AspectSelection AspectMask;
static_assert(std::tuple_size_v<OrbTableRows::value_type> == ChartSlotCount);

// Refills List with the aspects within Orb among the bodies whose flag word is 1, for the rows of
// Selection that the aspect mask holds, then orders it by Aspects_Order.
void FindChartAspects(const ChartDoubles40& Longitudes, const ChartFlagWords& Flags,
                      const AspectSelection& Selection, double Orb, AspectList& List);

// Refills List from the chart: longitude aspects of the natal selection within the mean orb of the
// two bodies, each pair with its faster body first, then the parallels and contraparallels of the
// bodies 0..14 on their declinations; ordered by Aspects_Order.
void BuildChartAspectList(const TChartRecord& Chart, AspectList& List);

// Refills Table with the aspects between the bodies of chart A and of chart B whose flag words are 1
// (each body of A against each body of B), for the rows of Selection that the aspect mask holds, within
// the orb of the orb table (the two bodies' bytes times 0.05 degree); the entry's first body is A's.
// Both charts' longitudes go to Buffer (A first). Ordered by Aspects_Order.
void ComputeAspectTable(const TChartRecord& A, const TChartRecord& B, AspectList& Table,
                        const AspectSelection& Selection, ChartTableBuffer& Buffer);

// Puts the body with the shorter cycle period first (the longitudes stay).
void OrderAspectPair(AspectListItem& Item);

// Order 1: by the sum of the body ranks (Moon 0, Sun 1, other slots their number); order 2: by the
// absolute deviation; any other order leaves the list as it is. Equal keys keep their order.
void SortAspectList(AspectList& List, std::uint8_t Order);

// At most 78 characters: the first body's glyph, "-", the aspect's glyph, "-", the second body's
// glyph (glyph tables of the symbol font). Style below 10 adds " - " and the deviation's angle text
// of that style after it, Style 100 nothing, any other style the angle text of Style - 10 and " - "
// before it; the deviation part is cut to 20 characters.
std::string AspectItemText(const AspectListItem& Item, std::uint8_t Style);

// Lines replaced by one text per entry.
void AspectListToStrings(const AspectList& List, std::vector<std::string>& Lines, std::uint8_t Style);

} // namespace qv
