#pragma once
// One bar of a price history: its moment, the six market fields and ten indicator slots, a block of
// single-precision values derived from the bars before it, and links to the neighbouring bars.
// Every analysis reads a bar through GetValue, which turns a value kind 0..110 into a number: a
// stored field, a ratio between fields, a comparison with the previous bar or a derived value.
//
// The empty value 1e10 (exact in single precision too) stands for a value that is not available,
// in every field and every result: a computation gives it unless every input it names is present
// and every divisor non-zero. The bars belong to a price series (TTime_Set), which creates them,
// keeps Prev and Next pointing at the neighbouring bars of its table and fills the derived block.
#include "core/base/empty_value.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

class T_TZ;
class TSData;
class TTime_Set;

inline constexpr int ValueSlotCount = 16;
inline constexpr float EmptySingle = static_cast<float>(EmptyValue);

// Where the price columns of a quote line are: the 1-based word number in the line's price part
// for slots 0..6 (Open, High, Low, Close, Volume, Open Interest, slot 6); 0 = not in the line.
using TColumnMap = std::array<std::uint8_t, 7>;

// How the date and time at the start of a quote line are written (the price-line parser's layouts).
struct TQuoteLineLayout
{
    int DateLayout = 0;
    int TimeLayout = 0; // 0: the line has no time
    std::uint8_t PrefixKind = 0;
    bool CenturyFix = false;
};

class TSingle_Time_Set
{
public:
    // Derived values empty except TrVolatility, VolumeRatio and Adx (0); moment, flags, links and
    // slots 0; SegmentNo -1.
    TSingle_Time_Set();

    // The 16 slots and the 32 derived singles from MacdHistPct to CloseEma become empty; the moment,
    // links, Volatility, spares and SegmentNo stay.
    void Clear();
    // Copies the moment, flags, derived singles, Prev (not Next), slots, Volatility and spares; not
    // SegmentNo.
    void Assign(const TSingle_Time_Set& Source);

    // Fills the bar from a price record: its time of day, or DefaultTimeOfDay when it has none, on
    // its date, less the zone's offset at that date (DefaultExchangeOffset where the zone has none);
    // every slot empty, then slots 0..5 the record's six prices. Always true.
    bool LoadFromDataRecord(const TSData& Record, const T_TZ& TimeZone, double DefaultTimeOfDay);

    // Reads one text line (at most 255 characters) into the bar: the date and time by the layout,
    // then the price words by the column map (split at control characters, blanks, "," and ";"; in
    // the decimal-comma mode not at ",", and a word's first "," is its decimal point). The moment is
    // local time less the offset of the owner's zone (TimeZoneMode 0) or of DefaultExchangeOffset
    // (mode 1); a line whose hour is below DayBeginHour (when above 0) is taken a day later. An Open
    // without High, Low or Close fills the missing ones; a missing Close makes the owner show slot
    // 3 only. False when the date and time do not read or a price word is not a number (the bar
    // then holds what was set before).
    bool LoadFromQuoteLine(TTime_Set& Owner, std::string_view Line, const TColumnMap& ColumnMap,
                           const TQuoteLineLayout& Layout, double DefaultTimeOfDay, int DayBeginHour);
    // The same read with the zone given and nothing set in an owner: CloseMissing tells whether the
    // line had an Open but no Close (the owner would show slot 3 only).
    bool LoadFromQuoteLine(const T_TZ& Zone, std::string_view Line, const TColumnMap& ColumnMap,
                           const TQuoteLineLayout& Layout, double DefaultTimeOfDay, int DayBeginHour,
                           bool& CloseMissing);

    // With an Open, a missing High, Low or Close takes its value; true when the Close was missing
    // (the series then shows slot 3 only).
    bool FillMissingFromOpen();

    // The bar Offset steps along Prev (negative) or Next (positive); this bar for 0; none when the
    // chain ends first.
    const TSingle_Time_Set* BarAt(int Offset) const;

    // Highest High and lowest Low of this bar and up to N - 1 bars before it; both empty when the
    // chain ends before N bars and fewer than MinBars bars were seen.
    void HighLowRange(int N, int MinBars, double& Low, double& High) const;
    // Stochastic %K over N bars (at least N div 2).
    double Stochastic(int N) const;
    // Per cent change of a slot against the bar Lag bars back.
    double PercentChange(int Lag, int Slot) const;
    // +1, -1 or 0: the slot against the bar Lag bars back (0 when either is missing or they are
    // equal, and with SameSegment when the two bars lie in different segments).
    int Direction(int Lag, int Slot, bool SameSegment) const;
    // +1 or -1 when a later Close first leaves the band of Percent per cent around this Close
    // upwards or downwards (Steps: the bars it took), 0 when none does within 10,000 bars or the
    // series ends (Steps -1).
    int FirstBreakout(double Percent, int& Steps) const;
    double RangeToClose() const;
    double BodyToRange() const; // by BodyToRangeMode
    double OpenInRange() const;
    double DirectionalMove() const;
    // The largest of High - Low and the distances of High and Low from the previous Close (0 when
    // none is known); with Signed negative for a falling bar, with InPercent in per cent of Close.
    double TrueRange(bool Signed, bool InPercent) const;
    // Slope of the log-log fit over the bars from N back to this one, limited to 0..1, by
    // HurstMethod; empty with fewer than N - 2 points.
    double HurstExponent(int N) const;

    // The value of kind 0..110 (empty for other kinds).
    double GetValue(int Kind) const;

    double Open() const { return Values[0]; }
    double High() const { return Values[1]; }
    double Low() const { return Values[2]; }
    double Close() const { return Values[3]; }

    double Time = 0; // universal time, Julian centuries since 1900.0
    std::array<std::uint8_t, 2> Flags{};
    // MACD(12, 26, 9) histogram of Close in per cent of Close.
    float MacdHistPct = EmptySingle;
    // 12-bar average of the absolute deviation of the signed true range (% of Close) from its own
    // 12-bar average.
    float TrVolatility = 0;
    // (Volume - its 26-bar exponential average) / that average.
    float VolumeRatio = 0;
    float Adx = 0;
    std::array<float, 4> StochD{EmptySingle, EmptySingle, EmptySingle, EmptySingle};     // N 9, 14, 20, 30
    std::array<float, 4> StochSlowD{EmptySingle, EmptySingle, EmptySingle, EmptySingle}; // the same N
    float RelVolume = EmptySingle;
    float RelOpenInt = EmptySingle;
    float PayoffIndex = EmptySingle;
    std::array<float, 4> PlusDI{EmptySingle, EmptySingle, EmptySingle, EmptySingle}; // periods 9, 14, 20, 30
    std::array<float, 4> MinusDI{EmptySingle, EmptySingle, EmptySingle, EmptySingle};
    // Exponential averages of Close for N = 3, 5, 7, 9, 14, 20, 30, 40, 50.
    std::array<float, 9> CloseEma{EmptySingle, EmptySingle, EmptySingle, EmptySingle, EmptySingle,
                                  EmptySingle, EmptySingle, EmptySingle, EmptySingle};
    // A writer that changes values through these links tells the series (TTime_Set::BarsChanged).
    TSingle_Time_Set* Prev = nullptr;
    TSingle_Time_Set* Next = nullptr;
    // 0 Open, 1 High, 2 Low, 3 Close, 4 Volume, 5 Open Interest, 6 the default indicator, 7..15.
    std::array<double, ValueSlotCount> Values{};
    float Volatility = EmptySingle;
    std::array<float, 3> Spare{EmptySingle, EmptySingle, EmptySingle};
    std::int32_t SegmentNo = -1;
};

// B - A; empty when either is empty.
double Difference(double A, double B);

// (Value - Base) * 100 / |Ref|; empty when an input is empty or Ref is 0.
double PercentDeviation(double Ref, double Base, double Value);

} // namespace qv
