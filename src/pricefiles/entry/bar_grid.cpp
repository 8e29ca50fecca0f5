/*
 * Turns a series' bars into grid texts and puts typed numbers back into the bars. The caller takes
 * the slot formats once and passes them in for each cell. Nothing is cached here, so a stored
 * number shows the next time its cell text is asked for.
 */
#include "pricefiles/entry/bar_grid.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>

namespace qv {

TBarGridFormats BarGridFormats(const TTime_Set& Series)
{
    TBarGridFormats formats;
    for (int k = 0; k < BarGridValueColumns; ++k)
        formats[static_cast<std::size_t>(k)] = Series.SlotFormat(k).substr(0, 10);
    return formats;
}

int BarGridBarRows(const TTime_Set& Series)
{
    return std::min(Series.Count(), BarGridRowLimit);
}

std::string BarGridHeading(const TTime_Set& Series, int Column)
{
    if (Column == 0) return "Date";
    if (Column < 1 || Column > BarGridValueColumns) return {};
    return Series.SlotNames[static_cast<std::size_t>(Column - 1)];
}

std::string BarGridCellText(const TTime_Set& Series, const TBarGridFormats& Formats, int Bar, int Column)
{
    if (Bar < 1 || Bar > BarGridBarRows(Series) || Column < 0 || Column > BarGridValueColumns) return {};
    const TSingle_Time_Set& bar = *Series.Bar(Bar);
    if (Column == 0) return Series.DateTimeText(1, true, bar.Time, false, true, 0);
    // Column 0 holds the date, so column 4 shows slot 3, the close.
    const auto k = static_cast<std::size_t>(Column - 1);
    return SlotValueText(Formats[k], bar.Values[k]);
}

std::string SlotValueText(std::string_view Format, double Value)
{
    // The exact compare catches the 1e10 marker, which would otherwise be printed as a price.
    if (Value == EmptyValue) return "****";
    return FormatFloatText(Format, Value);
}

bool StoreBarGridText(TTime_Set& Series, int Bar, int Column, std::string_view Text)
{
    if (Bar < 1 || Bar > BarGridBarRows(Series) || Column < 1 || Column > BarGridValueColumns) return false;
    double v = 0;
    // Parsed into a local first, so a text that fails leaves the slot as it was.
    if (!TextToFloatTry(Text, v, 0)) return false;
    Series.Bar(Bar)->Values[static_cast<std::size_t>(Column - 1)] = v;
    return true;
}

} // namespace qv
