#pragma once
// The ephemeris table: the grid's layout over a computed series, each cell's text formed when it is
// asked for (nothing is stored per cell), the nine number formats, the retrograde mark, the date
// cells, the column-width estimate and the status line text.
//
// Layout: column 0 the dates, column k the k-th body of the transit set in slot order; row 0 the
// header, row 1 the natal row when it is shown, then one row per moment 1..N.
#include "models/ephemeris/ephem/ephemeris_series.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv {

// The "Format" items: examples built on the longitude 136°11'58" (single-byte texts, symbol font).
const std::vector<std::string>& EphemerisFormatExamples();
inline constexpr int EphemerisFormatCount = 9;

// The text of a value in a format; an empty value (1e10) gives an empty text. Linear quantities and
// unwrapped angles are written as angles, the others in the zodiac.
std::string EphemerisValueText(double Value, int FormatIndex, int QuantityIndex, bool Unwrapped);

// Whether the step from row Row to row Row + 1 runs backwards along the shorter arc: only for "Geo"
// and "Declination Long", only with both values present.
bool EphemerisRetrograde(const TEphemerisSeries& Series, int Row, int Slot);

// The date cell of row Row: the moment in the origin's zone, in the series' date format code.
std::string EphemerisDateText(const TEphemerisSeries& Series, int Row);

// The status line: "Noon ", the zone, TMin and TMax in their colour codes, and the count of points.
std::string EphemerisStatusText(const DateTimePlaceRecord& Origin, double T1, double T2, int N);

class TEphemerisTable
{
public:
    TEphemerisTable() = default;
    // Lays the grid out over Series (which must outlive the table or be laid out again).
    void Layout(const TEphemerisSeries* Series, int FormatIndex, bool NatalRow, bool PointRx);

    int ColCount() const { return series_ ? static_cast<int>(slots_.size()) + 1 : 0; }
    int RowCount() const { return series_ ? series_->N + 1 + (natalRow_ ? 1 : 0) : 0; }
    int FixedRows() const { return natalRow_ ? 2 : 1; }
    bool NatalRow() const { return natalRow_; }
    int FormatIndex() const { return format_; }
    // The body slot of column Col (1..), -1 for the date column.
    int ColumnSlot(int Col) const;
    // The series row of grid row Row, 0 for the fixed rows.
    int SeriesRow(int Row) const;

    // The cell text (at most 20 characters, the retrograde mark "#" appended).
    std::string CellText(int Col, int Row) const;

    // Every column's width: max(10, the widest of 501 rows drawn with repetition from all rows by the
    // program's generator, plus 25), measured by TextWidth.
    std::vector<int> EstimateColumnWidths(const std::function<int(const std::string&)>& TextWidth) const;

private:
    const TEphemerisSeries* series_ = nullptr;
    std::vector<int> slots_;
    int format_ = 1;
    bool natalRow_ = false;
    bool pointRx_ = true;
};

} // namespace qv
