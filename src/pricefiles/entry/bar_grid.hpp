#pragma once
// The grid of a price series' bars that the "View" window shows and edits: one heading row, then one
// row a bar (at most BarGridRowLimit), a column of the bars' moments and one column for each of the
// six market slots (Open, High, Low, Close, Volume, Open Interest). Cells are written when they are
// drawn, so a long series costs nothing until it is scrolled through.
#include <array>
#include <string>
#include <string_view>

namespace qv {

class TTime_Set;

// Bars beyond this many are not shown.
inline constexpr int BarGridRowLimit = 35'000;
// The value columns 1..6 show the slots 0..5.
inline constexpr int BarGridValueColumns = 6;

// The number formats of the six slots, taken when the grid is filled (SlotFormat, at most 10
// characters each).
using TBarGridFormats = std::array<std::string, BarGridValueColumns>;
TBarGridFormats BarGridFormats(const TTime_Set& Series);

// The bar rows shown: the bar count, at most BarGridRowLimit.
int BarGridBarRows(const TTime_Set& Series);

// The heading of column 0..6: "Date", then the names of slots 0..5.
std::string BarGridHeading(const TTime_Set& Series, int Column);

// The text of bar Bar (1..BarGridBarRows) in column 0..6: the moment as the series writes it (date,
// time and the zone's offset), or the slot's value in its format, "****" when it is empty (1e10).
// Empty outside the grid.
std::string BarGridCellText(const TTime_Set& Series, const TBarGridFormats& Formats, int Bar, int Column);

// A slot's value in its format, "****" when it is empty (1e10).
std::string SlotValueText(std::string_view Format, double Value);

// A text typed into a value cell (column 1..6) of bar Bar: when it is a number ("." or "," as the
// decimal separator) the slot takes it and the answer is true; otherwise, and outside the value
// cells, nothing changes.
bool StoreBarGridText(TTime_Set& Series, int Bar, int Column, std::string_view Text);

} // namespace qv
