/*
 * Loads one price bar from a binary record or a text line and turns it, with the bars linked to
 * it, into numbered values. Both loaders set every slot to the empty value before they fill in
 * what the source holds, so a field that was not supplied stays recognisable. GetValue is the
 * central reader: some kinds are computed on the spot from Values and the Prev chain, others are
 * only read from the single-precision block. Nothing here calculates that block, so it must be
 * filled before its kinds mean anything. Empty inputs have to be caught before arithmetic, because
 * the empty value is an ordinary number that would otherwise flow into a result.
 */
#include "prices/series/single_time_set.hpp"

#include "core/binary/real48.hpp"
#include "core/lists/double_list.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_records.hpp"
#include "core/statistics/line_fit.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "core/time/ts_data.hpp"
#include "prices/priceline/price_line_parser.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace qv {

namespace {

constexpr double E = EmptyValue;

bool Has(double v)
{
    return !IsEmptyValue(v);
}

bool HasNonZero(double v)
{
    return Has(v) && v != 0;
}

// The widened value can still be tested with Has: 1e10 is 9765625 * 1024, and 9765625 fits in a
// float's 24-bit significand, so the empty value survives the trip through single precision
// unchanged.
double Widen(float v)
{
    return static_cast<double>(v);
}

// +1, -1 or 0.
double SignOfDifference(double d)
{
    return d > 0 ? 1.0 : (d < 0 ? -1.0 : 0.0);
}

void FillEmpty(float* first, int count)
{
    std::fill(first, first + count, EmptySingle);
}

// The 32 derived singles from MacdHistPct to CloseEma.
template <class F> void ForEachDerived(TSingle_Time_Set& b, F f)
{
    // Clear reaches a derived field only through this list, so a new one has to be entered here.
    // The array counts must match the declared sizes, since FillEmpty writes that many floats from
    // the pointer.
    f(&b.MacdHistPct, 1);
    f(&b.TrVolatility, 1);
    f(&b.VolumeRatio, 1);
    f(&b.Adx, 1);
    f(b.StochD.data(), 4);
    f(b.StochSlowD.data(), 4);
    f(&b.RelVolume, 1);
    f(&b.RelOpenInt, 1);
    f(&b.PayoffIndex, 1);
    f(b.PlusDI.data(), 4);
    f(b.MinusDI.data(), 4);
    f(b.CloseEma.data(), 9);
}

// Per cent of Close: Num * 100 / Close.
double PctOfClose(const TSingle_Time_Set& b, double num)
{
    // Only Close is checked here. The caller must make sure that num was built from present
    // fields, or a difference with the empty value would be scaled as if it were a price.
    const double c = b.Close();
    return HasNonZero(c) ? num * 100.0 / c : E;
}

// (Field - p.PrevField) per cent of Close; empty without a previous bar or a field.
double PrevPct(const TSingle_Time_Set& b, int field, int prevField)
{
    // The divisor is this bar's Close, not the previous one. For Closes of 100 and then 110, kind
    // 21 gives 10 * 100 / 110 = 9.09, while PercentChange over one bar gives 10.
    if (!b.Prev) return E;
    const double v = b.Values[static_cast<std::size_t>(field)];
    const double p = b.Prev->Values[static_cast<std::size_t>(prevField)];
    if (!Has(v) || !Has(p)) return E;
    return PctOfClose(b, v - p);
}

// The index of N = 3, 7, 14, 50 in CloseEma.
constexpr int EmaIndex3 = 0, EmaIndex7 = 2, EmaIndex14 = 4, EmaIndex50 = 8;

// Balanced oscillator: with mid above Ref, High's deviation from the average, else Low's.
double Balanced(double high, double low, double ref, double ema)
{
    // With High 12, Low 8 and an average of 10, mid is 10: a ref of 9 selects High and gives 20, a
    // ref of 11 selects Low and gives -20. A mid equal to ref also selects Low. Dividing by the
    // absolute average keeps the sign of the deviation when prices are negative.
    if (!Has(high) || !Has(low) || !Has(ref) || !HasNonZero(ema)) return E;
    const double mid = (high + low) / 2.0;
    return ((mid > ref ? high : low) - ema) * 100.0 / std::fabs(ema);
}

} // namespace

TSingle_Time_Set::TSingle_Time_Set() = default;

// This does not restore the constructed state: TrVolatility, VolumeRatio and Adx start at 0 but
// are empty after this call, as are the slots.
void TSingle_Time_Set::Clear()
{
    Values.fill(E);
    ForEachDerived(*this, FillEmpty);
}

void TSingle_Time_Set::Assign(const TSingle_Time_Set& Source)
{
    // The whole-object copy below overwrites every member, so the two that belong to this bar's
    // own place are saved first and put back afterwards. Prev is taken from Source, so code that
    // needs the old link must keep it itself.
    const std::int32_t segment = SegmentNo;
    TSingle_Time_Set* next = Next;
    *this = Source;
    Next = next;
    SegmentNo = segment;
}

bool TSingle_Time_Set::LoadFromDataRecord(const TSData& Record, const T_TZ& TimeZone, double DefaultTimeOfDay)
{
    const double hour = IsEmptyValue(Record.Time) ? DefaultTimeOfDay : Record.Time;
    // The offset is in hours and is looked up with the local date and hour. It is subtracted to
    // reach universal time: 16:00 local at an offset of -5 becomes 21:00.
    const double offset =
        TimeZone.OffsetAtDate(Record.Year, Record.Month, Record.Day, hour, DefaultExchangeOffset);
    Time = JulianCenturies1900(Record.Year, Record.Month, Record.Day, hour) - offset * OneDayJC / 24.0;
    Values.fill(E);
    // The order of these pointers is the slot order 0 to 5; Open(), High(), Low() and Close() rely
    // on it.
    const Real48* prices[6] = {&Record.Open,  &Record.High,   &Record.Low,
                               &Record.Close, &Record.Volume, &Record.OpenInt};
    for (int k = 0; k < 6; ++k)
        Values[static_cast<std::size_t>(k)] = Real48ToDouble(*prices[k]);
    return true;
}

bool TSingle_Time_Set::LoadFromQuoteLine(TTime_Set& Owner, std::string_view Line, const TColumnMap& ColumnMap,
                                         const TQuoteLineLayout& Layout, double DefaultTimeOfDay,
                                         int DayBeginHour)
{
    bool closeMissing = false;
    if (!LoadFromQuoteLine(Owner.TimeZone(), Line, ColumnMap, Layout, DefaultTimeOfDay, DayBeginHour,
                           closeMissing))
        return false;
    // The owner is touched only after a successful read with a missing Close; in other cases its
    // ShownSlots keeps what it had.
    if (closeMissing) Owner.ShownSlots = MakeByteSet({3});
    return true;
}

bool TSingle_Time_Set::LoadFromQuoteLine(const T_TZ& Zone, std::string_view Line, const TColumnMap& ColumnMap,
                                         const TQuoteLineLayout& Layout, double DefaultTimeOfDay,
                                         int DayBeginHour, bool& CloseMissing)
{
    CloseMissing = false;
    // Quotes read as blanks; a line without any is read as it stands.
    std::string_view line = Line.substr(0, 255);
    // The size matches the 255-character cut above, so the copy cannot overrun. The array is left
    // uninitialised, and the view built from it covers just the characters copied.
    std::array<char, 255> buffer;
    if (line.find('"') != std::string_view::npos) {
        std::replace_copy(line.begin(), line.end(), buffer.begin(), '"', ' ');
        line = std::string_view(buffer.data(), line.size());
    }
    // Emptied before parsing, so a line whose date or time fails leaves an empty bar rather than
    // the previous contents. If a price word fails later, Time and the slots already converted
    // remain set.
    Time = E;
    Values.fill(E);

    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    TPriceLineRest rest;
    if (!ParsePriceLine(line, Layout.DateLayout, Layout.TimeLayout, Layout.PrefixKind, Layout.CenturyFix,
                        year, month, day, hour, minute, second, rest))
        return false;
    const bool hasTime = Layout.TimeLayout != 0;
    // Time of day is in decimal hours: 09:30:00 becomes 9.5.
    const double timeOfDay = hasTime ? hour + minute / 60.0 + second / 3600.0 : DefaultTimeOfDay;
    const double local = JulianCenturies1900(year, month, day, timeOfDay);
    const double offset =
        TimeZoneMode == 1 ? DefaultExchangeOffset : Zone.OffsetAtLocalT(local, DefaultExchangeOffset);
    Time = local - offset * OneDayJC / 24.0;
    // A session that begins the evening before: its early hours belong to the next day. A line
    // without a time has no hour to compare.
    if (hasTime && DayBeginHour > 0 && hour < DayBeginHour) Time += OneDayJC;

    static const CharSet pointWords = CharRangeSet(0, 31) | MakeCharSet(" ,;");
    static const CharSet commaWords = CharRangeSet(0, 31) | MakeCharSet(" ;");
    // Chosen on each call, so a change of the decimal setting takes effect at the next line
    // although the two sets are built only once.
    const CharSet& delims = TextOptions().DecimalComma != 0 ? commaWords : pointWords;
    // The columns' words, found in one pass over the rest (numbered from 1; other numbers find none).
    std::array<std::string_view, 7> words{};
    int lastColumn = 0;
    // Scanning stops at the highest column in use, so text after it is neither split nor checked.
    for (int column : ColumnMap)
        lastColumn = std::max(lastColumn, column);
    const std::string_view s = rest.View();
    std::size_t i = 0;
    for (int column = 1; column <= lastColumn; ++column) {
        // A run of delimiters counts as one separator, so an empty field does not take a column
        // number: in "5,,7" the word "7" is column 2.
        while (i < s.size() && InCharSet(delims, s[i]))
            ++i;
        if (i >= s.size()) break;
        const std::size_t begin = i;
        while (i < s.size() && !InCharSet(delims, s[i]))
            ++i;
        // Two slots mapped to the same column both receive its word. A map entry of 0 matches
        // nothing because columns count from 1.
        for (std::size_t slot = 0; slot < words.size(); ++slot)
            if (ColumnMap[slot] == column) words[slot] = s.substr(begin, i - begin);
    }
    for (std::size_t slot = 0; slot < words.size(); ++slot) {
        const std::string_view word = words[slot].substr(0, 200);
        // An absent word leaves its slot empty and is not an error; only a word that fails to
        // convert rejects the line.
        if (word.empty()) continue;
        double v = 0;
        if (!TextToFloatOk(word, v)) return false;
        Values[slot] = v;
    }
    // Must follow the conversion of all words, since it needs to know which of High, Low and Close
    // the line really supplied.
    CloseMissing = FillMissingFromOpen();
    return true;
}

bool TSingle_Time_Set::FillMissingFromOpen()
{
    if (!Has(Values[0])) return false;
    // Recorded before the loop, which would fill the Close and hide that it was missing. With only
    // an Open of 12, all three become 12 and the result is true; values already present are kept.
    const bool closeMissing = !Has(Values[3]);
    for (int k = 1; k <= 3; ++k)
        if (!Has(Values[static_cast<std::size_t>(k)])) Values[static_cast<std::size_t>(k)] = Values[0];
    return closeMissing;
}

const TSingle_Time_Set* TSingle_Time_Set::BarAt(int Offset) const
{
    // Walks one link at a time, so the cost grows with the distance. The result can be null, and
    // callers test it before use.
    const TSingle_Time_Set* b = this;
    for (; b && Offset < 0; ++Offset)
        b = b->Prev;
    for (; b && Offset > 0; --Offset)
        b = b->Next;
    return b;
}

void TSingle_Time_Set::HighLowRange(int N, int MinBars, double& Low, double& High) const
{
    // The parameters High and Low hide the methods of the same name, hence this-> for the calls.
    High = this->High();
    Low = this->Low();
    // This bar counts as the first. Stochastic(9) passes MinBars 4, so with a short history 4 bars
    // still give a range and 3 give empty.
    int seen = 1;
    const TSingle_Time_Set* b = Prev;
    for (; b && seen < N; b = b->Prev, ++seen) {
        High = std::max(High, b->High());
        Low = std::min(Low, b->Low());
    }
    if (seen < N && seen < MinBars) {
        Low = E;
        High = E;
    }
}

double TSingle_Time_Set::Stochastic(int N) const
{
    double low = 0, high = 0;
    HighLowRange(N, N / 2, low, high);
    const double c = Close();
    // A flat window has no range to divide by. With low 10, high 20 and Close 17 the result is 70.
    if (!Has(c) || !Has(high) || !Has(low) || high == low) return E;
    return (c - low) * 100.0 / (high - low);
}

double TSingle_Time_Set::PercentChange(int Lag, int Slot) const
{
    const TSingle_Time_Set* b = BarAt(-Lag);
    if (!b) return E;
    const double v = Values[static_cast<std::size_t>(Slot)];
    const double w = b->Values[static_cast<std::size_t>(Slot)];
    // Zero is refused on both sides, not just as the divisor, so a fall to 0 gives empty rather
    // than -100.
    if (!HasNonZero(v) || !HasNonZero(w)) return E;
    return (v - w) * 100.0 / w;
}

int TSingle_Time_Set::Direction(int Lag, int Slot, bool SameSegment) const
{
    const TSingle_Time_Set* b = BarAt(-Lag);
    if (!b) return 0;
    const double v = Values[static_cast<std::size_t>(Slot)];
    const double w = b->Values[static_cast<std::size_t>(Slot)];
    if (!Has(v) || !Has(w) || v == w) return 0;
    if (SameSegment && SegmentNo != b->SegmentNo) return 0;
    return v > w ? 1 : -1;
}

int TSingle_Time_Set::FirstBreakout(double Percent, int& Steps) const
{
    Steps = -1;
    const double c = Close();
    if (!Has(c)) return 0;
    // The band is fixed from this bar's Close and the tests are strict: with Close 100 and Percent
    // 2, a later 102 is still inside and 102.01 breaks out upwards.
    const double band = c * Percent / 100.0;
    const TSingle_Time_Set* b = Next;
    for (int k = 1; b && k <= 10000; ++k, b = b->Next) {
        const double bc = b->Close();
        // The skipped bar still advances k, so Steps counts bars along the chain, not known
        // Closes.
        if (!Has(bc)) continue; // a missing Close breaks out nowhere
        if (bc > c + band) {
            Steps = k;
            return 1;
        }
        if (bc < c - band) {
            Steps = k;
            return -1;
        }
    }
    return 0;
}

double TSingle_Time_Set::RangeToClose() const
{
    if (!Has(High()) || !Has(Low()) || !HasNonZero(Close())) return E;
    return (High() - Low()) / Close();
}

double TSingle_Time_Set::BodyToRange() const
{
    const double o = Open(), h = High(), l = Low(), c = Close();
    // Both modes keep the sign of the body. For Open 10, High 14, Low 9 and Close 13, mode 0 gives
    // 3 / 5 = 0.6 and mode 1 gives 3 / 13.
    switch (BodyToRangeMode) {
    case 0:
        if (!HasNonZero(o) || !HasNonZero(h) || !HasNonZero(l) || !HasNonZero(c) || h == l) return E;
        return (c - o) / (h - l);
    case 1:
        if (!Has(o) || !HasNonZero(c)) return E;
        return (c - o) / c;
    default:
        return E;
    }
}

double TSingle_Time_Set::OpenInRange() const
{
    const double o = Open(), h = High(), l = Low(), c = Close();
    // The result is 0 for an Open at the Low and 1 for an Open at the High.
    if (!HasNonZero(o) || !HasNonZero(h) || !HasNonZero(l) || !HasNonZero(c) || h == l) return E;
    return (o - l) / (h - l);
}

double TSingle_Time_Set::DirectionalMove() const
{
    if (!Prev) return E;
    const double h = High(), l = Low(), ph = Prev->High(), pl = Prev->Low();
    // Returns the larger of the two extensions, the downward one as a negative number. If High
    // goes from 11 to 12 and Low from 9 to 6, the moves are 1 up and 3 down, so the result is -3;
    // a tie goes to the Low side.
    if (Has(h) && Has(l) && Has(ph) && Has(pl)) return (pl - l) >= (h - ph) ? l - pl : h - ph;
    if (!Has(Close()) || !Has(Prev->Close())) return E;
    return Close() - Prev->Close();
}

double TSingle_Time_Set::TrueRange(bool Signed, bool InPercent) const
{
    const double o = Open(), h = High(), l = Low(), c = Close();
    const bool prevClose = Prev && Has(Prev->Close());
    double sign = 1;
    // The bar's own body decides the sign. The previous Close is consulted only when Open equals
    // Close or one of them is missing.
    if (Has(o) && Has(c) && o != c) {
        if (o > c) sign = -1;
    } else if (prevClose && Has(c) && Prev->Close() > c) {
        sign = -1;
    }
    // Starting from 0 lets each known distance raise the result. With High 12, Low 10 and a
    // previous Close of 9 the candidates are 2, 3 and 1, so the range is 3.
    double range = 0;
    if (Has(h) && Has(l)) range = std::max(range, h - l);
    if (prevClose && Has(h)) range = std::max(range, std::fabs(h - Prev->Close()));
    if (prevClose && Has(l)) range = std::max(range, std::fabs(l - Prev->Close()));
    if (Signed) range *= sign;
    // Without a usable Close this gives 0, not the empty value, so a caller cannot tell it from a
    // bar that did not move.
    if (InPercent) range = HasNonZero(c) ? range * 100.0 / c : 0.0;
    return range;
}

double TSingle_Time_Set::HurstExponent(int N) const
{
    // The oldest bar of the window: up to N bars back.
    const TSingle_Time_Set* first = this;
    int back = 0;
    while (back < N && first->Prev) {
        first = first->Prev;
        ++back;
    }
    const std::uint8_t method = HurstMethod;
    if (method > 1) return E;

    TLineFitSums fit;
    TOrvuDoubleList closes; // method 0 only
    double elapsed = 0, absMoves = 0;
    const TSingle_Time_Set* previous = nullptr;
    const TSingle_Time_Set* b = first;
    // The window was found along Prev and is now read along Next, so both links must agree; the
    // step limit and the test for this bar end the walk.
    for (int step = 0; b && step <= back; ++step, b = b->Next) {
        if (previous) elapsed += b->Time - previous->Time;
        if (method == 0) {
            closes.Add(b->Close());
            if (closes.Count() > N / 2) {
                const double r = closes.CumulativeTrendRms();
                if (Has(r) && r > 0 && elapsed > 0) fit.Add(std::log(elapsed), std::log(r));
            }
        } else if (previous) {
            if (Has(b->Close()) && Has(previous->Close()))
                absMoves += std::fabs(b->Close() - previous->Close());
            // Both logarithms need positive arguments, so no point is added until there has been a
            // move and time has passed. The unit of elapsed does not matter: rescaling it shifts
            // the intercept, not the slope.
            if (absMoves != 0 && elapsed > 0) fit.Add(std::log(elapsed), std::log(absMoves) / 2.0);
        }
        previous = b;
        if (b == this) break;
    }
    double slope = 0, intercept = 0;
    if (fit.Count() < N - 2 || !fit.Solve(slope, intercept)) return E;
    return ClampDouble(0.0, 1.0, slope);
}

double TSingle_Time_Set::GetValue(int Kind) const
{
    // The ranges below depend on this check; the test for kinds from 96 up has no upper limit of
    // its own.
    if (Kind < 0 || Kind > 110) return E;
    const double o = Open(), h = High(), l = Low(), c = Close();
    const TSingle_Time_Set* p = Prev;
    switch (Kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return Values[static_cast<std::size_t>(Kind)];
    case 7:
        return Has(h) && Has(l) ? PctOfClose(*this, h - l) : E;
    case 8:
        if (!Has(h) || !Has(l)) return E;
        // A bar with High equal to Low has no body to measure, so its change from the previous
        // Close is used instead.
        if (h != l) return Has(o) ? PctOfClose(*this, c - o) : E;
        return PrevPct(*this, 3, 3);
    case 9:
        return Has(o) && Has(l) ? PctOfClose(*this, o - l) : E;
    case 10:
        return Has(o) && Has(c) ? std::max(c, o) : E;
    case 11:
        return Has(o) && Has(c) ? std::min(c, o) : E;
    case 12:
        return Has(h) && Has(l) && Has(c) ? (h + l + c) / 3.0 : E;
    case 13:
        return Has(h) && Has(l) ? (h + l) / 2.0 : E;
    case 14:
        return Widen(TrVolatility);
    case 15:
        if (!p || !Has(o) || !Has(p->Low()) || !HasNonZero(c)) return E;
        return (o - p->Low()) / c;
    case 16:
        return PrevPct(*this, 0, 1);
    case 17:
        return PrevPct(*this, 0, 3);
    case 18:
        return PrevPct(*this, 0, 0);
    case 19:
        return PrevPct(*this, 3, 2);
    case 20:
        return PrevPct(*this, 3, 1);
    case 21:
        return PrevPct(*this, 3, 3);
    case 22:
        return PrevPct(*this, 3, 0);
    case 23:
        return PrevPct(*this, 1, 3);
    case 24:
        return PrevPct(*this, 1, 1);
    case 25:
        return PrevPct(*this, 2, 2);
    case 26:
        return PrevPct(*this, 2, 3);
    case 27:
        return Widen(VolumeRatio);
    case 28:
        return Widen(Adx);
    default:
        break;
    }
    static constexpr int StochN[4] = {9, 14, 20, 30};
    if (Kind >= 29 && Kind <= 32) return Stochastic(StochN[Kind - 29]);
    if (Kind >= 33 && Kind <= 36) return Widen(StochD[static_cast<std::size_t>(Kind - 33)]);
    if (Kind >= 37 && Kind <= 40) {
        const double k = Stochastic(StochN[Kind - 37]);
        const double d = Widen(StochD[static_cast<std::size_t>(Kind - 37)]);
        return Has(k) && Has(d) ? k - d : E;
    }
    if (Kind >= 41 && Kind <= 44) return Widen(StochSlowD[static_cast<std::size_t>(Kind - 41)]);
    if (Kind >= 45 && Kind <= 48) {
        const double d = Widen(StochD[static_cast<std::size_t>(Kind - 45)]);
        const double s = Widen(StochSlowD[static_cast<std::size_t>(Kind - 45)]);
        return Has(d) && Has(s) ? d - s : E;
    }
    if (Kind >= 49 && Kind <= 52) return Widen(PlusDI[static_cast<std::size_t>(Kind - 49)]);
    if (Kind >= 53 && Kind <= 56) return Widen(MinusDI[static_cast<std::size_t>(Kind - 53)]);
    if (Kind >= 57 && Kind <= 60) {
        const double plus = Widen(PlusDI[static_cast<std::size_t>(Kind - 57)]);
        const double minus = Widen(MinusDI[static_cast<std::size_t>(Kind - 57)]);
        return Has(plus) && Has(minus) ? plus - minus : E;
    }
    static constexpr int RocLag[6] = {2, 5, 9, 14, 20, 30};
    if (Kind >= 61 && Kind <= 66) return PercentChange(RocLag[Kind - 61], 3);
    // The average serves as both reference and base: a Close of 52 against an average of 50 gives
    // 4.
    if (Kind >= 72 && Kind <= 80)
        return PercentDeviation(Widen(CloseEma[static_cast<std::size_t>(Kind - 72)]),
                                Widen(CloseEma[static_cast<std::size_t>(Kind - 72)]), c);
    if (Kind >= 96) {
        // Each group holds lags 1 to 5. Kind 103 is 7 past the start: group 1, which is slot 2
        // (Low), and lag 3.
        const int group = (Kind - 96) / 5; // High, Low, Close
        return Direction((Kind - 96) % 5 + 1, group + 1, false);
    }
    switch (Kind) {
    case 67:
        return Widen(RelVolume);
    case 68:
        return Widen(RelOpenInt);
    case 69:
        return Widen(PayoffIndex);
    case 70: {
        const double rv = Widen(RelVolume);
        if (!Has(rv) || !Has(o) || !Has(c) || !Has(h) || !Has(l) || h == l) return E;
        return (c - o) * rv / (h - l);
    }
    case 71:
        return Widen(MacdHistPct);
    case 81:
        return HurstExponent(50);
    case 82: {
        if (!p || !HasNonZero(c) || !HasNonZero(p->Close())) return E;
        const double ratio = c / p->Close();
        // An unchanged Close gives no gain; a ratio that is not positive has no logarithm.
        if (ratio == 1.0 || ratio <= 0) return E;
        return std::log(ratio);
    }
    case 83:
        if (!p || !Has(c) || !Has(p->Close())) return E;
        return SignOfDifference(c - p->Close());
    case 84:
        if (!p || !Has(h) || !Has(l) || !Has(p->High()) || !Has(p->Low())) return E;
        return SignOfDifference((h + l) - (p->High() + p->Low()));
    case 85:
        if (!p || !Has(h) || !Has(l) || !Has(p->Close())) return E;
        // Both sides are doubled, which compares the bar's midpoint with the previous Close
        // without dividing; only the sign is used.
        return SignOfDifference((h + l) - 2.0 * p->Close());
    case 86:
        if (!p || !Has(h) || !Has(p->High())) return E;
        return SignOfDifference(h - p->High());
    case 87:
        if (!p || !Has(l) || !Has(p->Low())) return E;
        return SignOfDifference(l - p->Low());
    case 88:
        if (!p || !Has(h) || !Has(l) || !Has(p->High()) || !Has(p->Low()) || !HasNonZero(c)) return E;
        return ((h + l) - (p->High() + p->Low())) * 0.5 / c;
    case 89:
        if (!p || !Has(h) || !Has(l) || !Has(p->High()) || !Has(p->Close()) || !HasNonZero(c)) return E;
        return ((h + l) - 2.0 * p->Close()) * 0.5 / c;
    case 90:
        return Widen(Volatility);
    case 91: {
        const double e3 = Widen(CloseEma[EmaIndex3]);
        // Balanced accepts a reference of 0, so a zero 3-bar average is rejected here.
        if (!HasNonZero(e3)) return E;
        return Balanced(h, l, e3, Widen(CloseEma[EmaIndex7]));
    }
    case 92:
    case 93:
    case 94:
    case 95: {
        static constexpr int Index[4] = {EmaIndex3, EmaIndex7, EmaIndex14, EmaIndex50};
        if (!p) return E;
        // The previous Close picks the side, and the kind picks the average: 92 to 95 use N = 3,
        // 7, 14 and 50.
        return Balanced(h, l, p->Close(), Widen(CloseEma[static_cast<std::size_t>(Index[Kind - 92])]));
    }
    default:
        return E;
    }
}

// The order is second minus first: Difference(3, 5) is 2.
double Difference(double A, double B)
{
    return Has(A) && Has(B) ? B - A : E;
}

double PercentDeviation(double Ref, double Base, double Value)
{
    if (!HasNonZero(Ref) || !Has(Base) || !Has(Value)) return E;
    // The absolute reference keeps the sign tied to Value - Base: from -50 to -40 the change is
    // +20, not -20.
    return (Value - Base) * 100.0 / std::fabs(Ref);
}

} // namespace qv
