/*
 * Turns a computed series into the texts of a grid: a heading row, an optional natal row, then one
 * row per moment, with the date in column 0 and one body in each further column. Layout must run
 * first, and again whenever the series or its transit set changes, because it keeps a pointer to
 * the series and its own list of slots. CellText then maps column and row back to slot and series
 * row and formats the value on demand.
 */
#include "models/ephemeris/ephem/ephemeris_table.hpp"

#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/random/random.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace qv {

namespace {

constexpr std::size_t CellCapacity = 20;

std::string Cut(std::string Text, std::size_t Capacity)
{
    if (Text.size() > Capacity) Text.resize(Capacity);
    return Text;
}

// 136°12' reads 136.12: whole degrees and minutes, the degree sign a point, no minute mark.
std::string DecimalDegreesText(double Value)
{
    std::string text = AngleToText(1, Value);
    std::string out;
    for (char c : text) {
        // The degree sign is matched as the single byte B0, so AngleToText has to deliver one byte
        // per character here.
        if (c == '\xB0')
            out += '.';
        else if (c != '\'')
            out += c;
    }
    // A text that ends in the degree sign would otherwise keep a bare point, "136." instead of
    // "136".
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

} // namespace

const std::vector<std::string>& EphemerisFormatExamples()
{
    static const std::vector<std::string> examples = [] {
        constexpr double lon = 136.0 + 11.0 / 60 + 58.0 / 3600;
        std::vector<std::string> e;
        // Each example sits at its own format index; format 4 shows 136.1994.
        for (int f = 0; f < EphemerisFormatCount; ++f)
            e.push_back(EphemerisValueText(lon, f, EphemGeo, false));
        return e;
    }();
    return examples;
}

std::string EphemerisValueText(double Value, int FormatIndex, int QuantityIndex, bool Unwrapped)
{
    if (!IsUsableValue(Value)) return {};
    const bool linear = EphemerisQuantityIsLinear(QuantityIndex);
    // Sign notation suits only an angle within one circle. Latitudes and declinations are plain
    // degrees, and an unwrapped angle may lie beyond 360, so both take the AngleToText forms.
    const bool zodiac = !linear && !Unwrapped;
    std::string text;
    switch (FormatIndex) {
    case 0:
        text = zodiac ? ZodiacPositionToText(2, Value) : AngleToText(2, Value);
        break;
    case 2:
        text = AngleToText(2, Value);
        break;
    case 3:
        text = AngleToText(1, Value);
        break;
    case 4: {
        char buf[64];
        // Padded to eight characters so that the decimal points line up: 5.25 becomes "5.2500"
        // behind two blanks.
        std::snprintf(buf, sizeof buf, "%8.4f", Value);
        text = buf;
        break;
    }
    case 5:
        text = zodiac ? ZodiacPositionToText(102, Value) : AngleToText(linear ? 2 : 102, Value);
        break;
    case 6:
        text = zodiac ? ZodiacPositionToText(101, Value) : AngleToText(linear ? 1 : 101, Value);
        break;
    case 7:
        text = DecimalDegreesText(Value);
        break;
    case 8:
        text = zodiac ? ZodiacPositionToText(3, Value) : AngleToText(3, Value);
        break;
    default:
        text = zodiac ? ZodiacPositionToText(1, Value) : AngleToText(1, Value);
        break;
    }
    return Cut(text, CellCapacity);
}

// Row N is compared with the extra row N + 1, so the last visible row can be marked too. Going
// from 359.9 to 0.1 counts as +0.2, not as a fall, and an unchanged value is not retrograde.
bool EphemerisRetrograde(const TEphemerisSeries& Series, int Row, int Slot)
{
    if (Series.QuantityIndex != EphemGeo && Series.QuantityIndex != EphemDeclinationLong) return false;
    if (Row < 1 || Row > Series.N) return false;
    const double a = Series.Value(Row, Slot), b = Series.Value(Row + 1, Slot);
    if (!IsUsableValue(a) || !IsUsableValue(b)) return false;
    // The next row lies below this one along the shorter arc.
    return SignedAngleDifference(a, b) < 0;
}

std::string EphemerisDateText(const TEphemerisSeries& Series, int Row)
{
    const double t = Series.RowMoment(Row);
    // The zone in hours is turned into centuries to give local time. The added 1e-13 century,
    // about 0.3 milliseconds, lifts a moment that rounding left just short of midnight over it.
    return Cut(DateTimeToText(Series.DateCode, t + Series.Zone / 24 * OneDayT + 1e-13), CellCapacity);
}

std::string EphemerisStatusText(const DateTimePlaceRecord& Origin, double T1, double T2, int N)
{
    const double zone = RecTimeZone(Origin);
    std::string text = "Noon " + TimeZoneText(Origin, false) + "  ";
    text += CodeBlue;
    text += CodeBlue;
    text += "TMin=" + FormatDateTimeText(10, false, T1, zone) + "   ";
    text += CodeRed;
    text += "TMax=" + FormatDateTimeText(10, false, T2, zone);
    text += CodeFontColor;
    text += "  " + std::to_string(N) + " points";
    return Cut(text, 255);
}

// The series is not copied, so it must outlive its use here. A null or empty one leaves every cell
// blank, and an unknown format becomes 0.
void TEphemerisTable::Layout(const TEphemerisSeries* Series, int FormatIndex, bool NatalRow, bool PointRx)
{
    series_ = Series && !Series->Empty() ? Series : nullptr;
    format_ = FormatIndex >= 0 && FormatIndex < EphemerisFormatCount ? FormatIndex : 0;
    natalRow_ = NatalRow;
    pointRx_ = PointRx;
    slots_.clear();
    if (series_)
        for (int b = 0; b < EphemerisSlotCount; ++b)
            if (series_->Transit.test(static_cast<std::size_t>(b))) slots_.push_back(b);
}

int TEphemerisTable::ColumnSlot(int Col) const
{
    return Col >= 1 && Col <= static_cast<int>(slots_.size()) ? slots_[static_cast<std::size_t>(Col - 1)]
                                                              : -1;
}

// The first row below the fixed ones is series row 1. The answer 0 means no series row, and the
// extra row N + 1 is never given out.
int TEphemerisTable::SeriesRow(int Row) const
{
    const int r = Row - FixedRows() + 1;
    return series_ && r >= 1 && r <= series_->N ? r : 0;
}

std::string TEphemerisTable::CellText(int Col, int Row) const
{
    if (!series_ || Col < 0 || Col >= ColCount() || Row < 0 || Row >= RowCount()) return {};
    // Column 0 has slot -1, so each branch below must answer it before using slot as an index.
    const int slot = ColumnSlot(Col);
    if (Row == 0) {
        if (Col == 0) return "DATE";
        if (format_ < 5) return Cut("  " + BodyGlyphs[static_cast<std::size_t>(slot)], CellCapacity);
        std::string name = BodyNames[static_cast<std::size_t>(slot)];
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return Cut("  " + name, CellCapacity);
    }
    if (natalRow_ && Row == 1) {
        if (Col == 0) return "NATAL";
        const double v = series_->NatalValues[static_cast<std::size_t>(slot)];
        return !IsUsableValue(v) ? "***"
                                 : EphemerisValueText(v, format_, series_->QuantityIndex, series_->Unwrapped);
    }
    const int row = SeriesRow(Row);
    if (Col == 0) return EphemerisDateText(*series_, row);
    std::string text =
        EphemerisValueText(series_->Value(row, slot), format_, series_->QuantityIndex, series_->Unwrapped);
    // The mark is added after the cut to 20, so a full text keeps it and grows to 21.
    if (pointRx_ && EphemerisRetrograde(*series_, row, slot)) text += '#';
    return text;
}

// Measures 501 randomly drawn rows per column instead of all of them, which keeps the cost the
// same for 150,000 rows. A wider text may be missed; the 25 added to the widest one found leaves
// some room, so 60 gives 85.
std::vector<int>
TEphemerisTable::EstimateColumnWidths(const std::function<int(const std::string&)>& TextWidth) const
{
    std::vector<int> widths(static_cast<std::size_t>(ColCount()), 10);
    const int rows = RowCount();
    for (int c = 0; c < ColCount(); ++c) {
        int widest = 0;
        for (int k = 0; k < 501; ++k)
            widest = std::max(widest, TextWidth(CellText(c, Random(rows))));
        widths[static_cast<std::size_t>(c)] = std::max(10, widest + 25);
    }
    return widths;
}

} // namespace qv
