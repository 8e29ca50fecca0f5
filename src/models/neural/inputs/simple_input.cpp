/*
 * Picks a compact storage class for an event, stores its value and details bar by bar, and weights
 * what is read by the orb influence. EvaluateAt runs the event and hands the result to
 * StoreEvaluation, which writes through SetValue and SetDetail into the arrays that Allocate made.
 * Those writers call Own first, because several inputs may share one table. The inline readers in
 * the header use raw pointers cached by PointAtStorage, so a change of table, class or array must
 * refresh them.
 */
#include "models/neural/inputs/simple_input.hpp"

#include "core/lists/double_list.hpp"
#include "eventcalc/series/event_series.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/event_text.hpp"
#include "events/evaluation/event_period.hpp"
#include "events/evaluation/orb_kernels.hpp"

#include <cmath>
#include <stdexcept>

namespace qv {

namespace {

constexpr double Empty = 1e10;
// Marks a bar without an item, which leaves places 0..65534 for items; GetValue in the header
// tests the same number as a literal.
constexpr std::uint16_t NoItem = 65535;
// GetValue divides by the literal 30000.0, so the two must change together.
constexpr double ScaledUnit = 30000.0;

bool IsKindIn(std::uint8_t Kind, std::initializer_list<int> Kinds)
{
    for (int k : Kinds)
        if (k == Kind) return true;
    return false;
}

// The bars a price kind looks ahead of the learning border.
int LeadBars(const TEventDef& e)
{
    if (e._T == EventKind::PriceMove) return e.PriceMove.PRICE0;
    if (e._T == EventKind::PriceBarShape) return e.PriceBarShape.PRICE1;
    return 0;
}

// Tests the rounded number that SetValue would store: 2.1 gives 63000 and fits, 2.2 gives 66000
// and does not. Negative results, the empty 1e10 and NaN fail as well.
bool FitsScaled(double Value)
{
    const double n = std::round(Value * ScaledUnit);
    return n >= 0 && n <= 65535;
}

} // namespace

// Each rule may overwrite c, so moving a line changes classes. A non-instant kind 13 goes from 0
// to 2 and ends at 3; kind 30 is set to 3, then back to 0 unless NEV1 is 4.
int InputStorageClass(const TEventDef& e, bool Suboptimised)
{
    const std::uint8_t k = e._T;
    const bool instant = e._CM != 0;
    int c = 1;
    if (EventHasContinuousValue(e))
        c = 0;
    else if (!instant && IsKindIn(k, {0, 1, 7, 11, 12, 13, 14, 23, 27, 29, 41, 43, 44}))
        c = 0;
    if (!instant && k == 44) c = 3;
    if (k == 34 || k == 35) c = 1;
    if (k == 34 && e.PriceMove.PRICE3.Mode == 4) c = 0;
    if (IsKindIn(k, {4, 13, 37, 42})) c = 2;
    if (k == 23) c = 2;
    if (k == 30 || k == 33) c = 3;
    if (k == 30 && e.NumericSeries.NEV1 != 4) c = 0;
    if (k == 41) c = 3;
    if (k == 8 && std::fabs(e.Angle.AN5) < 35) c = 1;
    if (!Suboptimised && k == 8) c = 3;
    if (k == 13) c = 3;
    return c;
}

// The initialisers read Item, not Definition, because Definition is declared after these members
// and is not yet constructed. Until Allocate runs, size_ is 0 and every bar reads as empty.
TSimpleInputSSearch::TSimpleInputSSearch(const TEvListItem& Item, bool Suboptimised)
    : class_(InputStorageClass(Item.Event, Suboptimised)), lead_(LeadBars(Item.Event)),
      hasLead_(Item.Event._T == EventKind::PriceMove || Item.Event._T == EventKind::PriceBarShape),
      HasOrb(EventHasOrb(Item.Event)), IsPriceRange(EventIsPriceRangeKind(Item.Event)), Definition(Item)
{
    EventPeriod(Item.Event, PeriodTime, PeriodBars);
}

// Needs class_ and storage_ to be final. The shifts turn a bar into a byte offset for Prefetch:
// bar 5 of class 0 lies at byte 20, bar 130 of class 2 in word 2 at byte 16.
void TSimpleInputSSearch::PointAtStorage()
{
    const Storage& s = *storage_;
    items_ = s.Items.data();
    switch (class_) {
    case 0:
        data_ = s.Floats.data();
        size_ = s.Floats.size();
        byteShiftRight_ = 0;
        byteShiftLeft_ = 2;
        break;
    case 1:
        data_ = s.Index.data();
        size_ = s.Index.size();
        byteShiftRight_ = 0;
        byteShiftLeft_ = 1;
        break;
    case 2:
        data_ = s.Bits.data();
        // Counted in bars, not words, since GetValue compares a bar with it; spare bits of the
        // last word are clear and read as empty.
        size_ = s.Bits.size() * 64;
        byteShiftRight_ = 6;
        byteShiftLeft_ = 3;
        break;
    default:
        data_ = s.Scaled.data();
        size_ = s.Scaled.size();
        byteShiftRight_ = 0;
        byteShiftLeft_ = 1;
        break;
    }
}

TSimpleInputSSearch::Storage& TSimpleInputSSearch::Own()
{
    // Another input holding the table got it from this one (or both from a third), on this thread:
    // none can take it meanwhile, so a count of one stays one.
    if (storage_.use_count() > 1) {
        storage_ = std::make_shared<Storage>(*storage_);
        // The cached pointers still aim at the shared table and would miss what is stored next.
        PointAtStorage();
    }
    return *storage_;
}

int TSimpleInputSSearch::BytesPerBar(int StorageClass)
{
    switch (StorageClass) {
    case 0:
        return static_cast<int>(sizeof(float)); // and a reference a bar once a detail is kept
    case 1:
        return 2;
    case 2:
        return 0; // one bit
    default:
        return 2;
    }
}

void TSimpleInputSSearch::Allocate(int N)
{
    barCount_ = N;
    // Bar N itself is included, hence one more than N.
    const std::size_t n = static_cast<std::size_t>(std::max(N, 0)) + 1;
    // A shared table is replaced instead of copied, as its contents are dropped anyway; the other
    // inputs keep theirs.
    if (storage_.use_count() > 1) storage_ = std::make_shared<Storage>();
    Storage& s = *storage_;
    s.Floats.clear();
    s.DetailAt.clear();
    s.DetailPool.clear();
    s.Items.clear();
    s.Index.clear();
    s.Bits.clear();
    s.Scaled.clear();
    // This is the current class, so an input that once moved to class 0 stays there when allocated
    // again.
    switch (class_) {
    case 0:
        s.Floats.assign(n, 0.0f);
        break; // details: made with the first one
    case 1:
        s.Index.assign(n, NoItem);
        break;
    case 2:
        // Rounded up to whole words: 65 bars take 2.
        s.Bits.assign((n + 63) / 64, 0);
        break;
    default:
        s.Scaled.assign(n, 0);
        break;
    }
    PointAtStorage();
}

// Only values and details are taken over; the definition, flags and lead stay this input's own, so
// ValueAt still applies its own orb and shift.
void TSimpleInputSSearch::CopyValuesFrom(const TSimpleInputSSearch& Source)
{
    if (&Source == this) return;
    class_ = Source.class_;
    barCount_ = Source.barCount_;
    storage_ = Source.storage_;
    PointAtStorage();
}

void TSimpleInputSSearch::MoveToFloatClass()
{
    const std::size_t n = static_cast<std::size_t>(std::max(barCount_, 0)) + 1;
    std::vector<float> floats(n, 0.0f);
    std::vector<std::int32_t> at;
    const Storage& old = *storage_;
    for (std::size_t b = 0; b < n; ++b) {
        // Read while class_ is still the old one. Empty bars arrive as 1e10, which a float holds
        // exactly, so they still compare equal to the empty value.
        floats[b] = static_cast<float>(GetValue(static_cast<int>(b)));
        if (class_ == 1 && b < old.Index.size() && old.Index[b] != NoItem &&
            old.Items[old.Index[b]].Detail != NoDetail) {
            if (at.empty()) at.assign(n, NoDetail);
            // Only the place is carried over, so DetailPool has to keep its order.
            at[b] = old.Items[old.Index[b]].Detail;
        }
    }
    Storage& s = Own();
    s.Items.clear();
    s.Index.clear();
    s.Scaled.clear();
    s.Bits.clear();
    s.Floats = std::move(floats);
    s.DetailAt = std::move(at);
    if (s.DetailAt.empty()) s.DetailPool.clear();
    class_ = 0;
    PointAtStorage();
}

void TSimpleInputSSearch::SetValue(int Bar, double Value)
{
    if (Bar < 0 || Bar > barCount_) return;
    const auto b = static_cast<std::size_t>(Bar);
    // Has to come before Own and the switch, because it changes both the class and the arrays.
    if (class_ == 3 && !FitsScaled(Value)) MoveToFloatClass();
    Storage& s = Own();
    switch (class_) {
    case 0:
        s.Floats[b] = static_cast<float>(Value);
        break;
    case 1:
        // Without an item the value is dropped; StoreEvaluation adds the item beforehand.
        if (s.Index[b] != NoItem) s.Items[s.Index[b]].Value = Value;
        break;
    case 2:
        // Only occurrence survives: 0 and 1e10 both read back as empty, anything else as 1.0.
        if (Value != 0 && Value != Empty)
            s.Bits[b / 64] |= std::uint64_t{1} << (b % 64);
        else
            s.Bits[b / 64] &= ~(std::uint64_t{1} << (b % 64));
        break;
    default:
        // Rounded to the nearest unit: 0.5 is kept as 15000, and the error is at most 1/60000.
        s.Scaled[b] = static_cast<std::uint16_t>(std::round(Value * ScaledUnit));
        break;
    }
}

// The result points into DetailPool, so it must not be held across a later SetDetail or Allocate.
const TEvInfoElementAbout* TSimpleInputSSearch::GetDetail(int Bar) const
{
    const auto b = static_cast<std::size_t>(Bar);
    if (Bar < 0) return nullptr;
    const Storage& s = *storage_;
    if (class_ == 0) {
        if (b >= s.DetailAt.size() || s.DetailAt[b] == NoDetail) return nullptr;
        return &s.DetailPool[static_cast<std::size_t>(s.DetailAt[b])];
    }
    if (class_ == 1 && b < s.Index.size() && s.Index[b] != NoItem) {
        const std::int32_t at = s.Items[s.Index[b]].Detail;
        return at == NoDetail ? nullptr : &s.DetailPool[static_cast<std::size_t>(at)];
    }
    return nullptr;
}

void TSimpleInputSSearch::SetDetail(int Bar, const TEvInfoElementAbout& Detail)
{
    if (Bar < 0 || Bar > barCount_) return;
    const auto b = static_cast<std::size_t>(Bar);
    Storage& s = Own();
    std::int32_t* at = nullptr;
    if (class_ == 0) {
        if (s.DetailAt.empty()) s.DetailAt.assign(s.Floats.size(), NoDetail);
        at = &s.DetailAt[b];
    } else if (class_ == 1 && s.Index[b] != NoItem) {
        at = &s.Items[s.Index[b]].Detail;
    } else {
        return;
    }
    // A bar's first detail is appended and later ones overwrite it, so evaluating a bar again does
    // not grow the pool.
    if (*at == NoDetail) {
        *at = static_cast<std::int32_t>(s.DetailPool.size());
        s.DetailPool.push_back(Detail);
    } else {
        s.DetailPool[static_cast<std::size_t>(*at)] = Detail;
    }
}

void TSimpleInputSSearch::StoreEvaluation(int Bar, int Count, double Value, double Detail1, double Detail2,
                                          double Detail3)
{
    if (Bar < 0 || Bar > barCount_) return;
    const auto b = static_cast<std::size_t>(Bar);
    if (class_ == 1 && Count != 0) {
        Storage& s = Own();
        if (s.Index[b] == NoItem) {
            // With 65535 items the next place would equal the NoItem marker. After the move
            // SetValue and SetDetail see class 0 and store this bar there.
            if (s.Items.size() >= NoItem) {
                MoveToFloatClass();
            } else {
                s.Index[b] = static_cast<std::uint16_t>(s.Items.size());
                s.Items.push_back(TWInfo{Bar, NoDetail, Value});
                // The push may have moved the array; data_ stays valid because Index keeps its
                // size.
                items_ = s.Items.data();
            }
        }
    }
    SetValue(Bar, Value);
    if (Count == 0) return;
    if (HasOrb || IsPriceRange)
        SetDetail(Bar, TEvInfoElementAbout(0, Count, static_cast<double>(Count), Detail1, Detail2, Detail3));
    else
        SetDetail(Bar, TEvInfoElementAbout(0, Count, Value, Empty, Empty, Empty));
}

void TSimpleInputSSearch::EvaluateAt(int Bar, const EvaluationContext& Context)
{
    SeriesResult result;
    const int count = EvaluateEventSeries(Definition.Event, Context, nullptr, result);
    // The distance from exactness is the hits' Aux2 (the signed deviation of the aspect kinds), then
    // their Aux1 (the strength).
    StoreEvaluation(Bar, count, static_cast<double>(result.Count), static_cast<double>(result.SumAux2),
                    static_cast<double>(result.SumAux1), Empty);
}

// A bar without a detail keeps its stored value, which is the case for all bars of classes 2 and
// 3, so moving the orb has no effect there.
double TSimpleInputSSearch::OrbAdjusted(double v, int Bar) const
{
    if (const TEvInfoElementAbout* d = GetDetail(Bar))
        v = v * OrbInfluence(EventOrbFigure(Definition.Event), Definition.Orb, Definition.Shift,
                             Definition.Sharpness, d->Distance);
    return v;
}

void TSimpleInputSSearch::Normalize()
{
    if (!EventIsNumericSeries(Definition.Event) || IsPlainNumericEvent(Definition.Event)) return;
    double lo = 1e16, hi = -1e16;
    for (int b = 0; b < barCount_; ++b) {
        const double v = GetValue(b);
        if (v == Empty) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Also true when no bar had a value, as lo and hi then keep their starting numbers; it
    // prevents a division by zero. With a range of 20 to 60, a value of 30 becomes 0.25.
    if (!(hi > lo)) return;
    for (int b = 0; b < barCount_; ++b)
        SetValue(b, (GetValue(b) - lo) / (hi - lo));
}

void TSimpleInputSSearch::CountOccurrences(int FirstBar, int Anchor)
{
    if (IsPlainNumericEvent(Definition.Event) || EventIsNumericSeries(Definition.Event)) {
        Occurrences = 1000;
        return;
    }
    TOrvuDoubleList values;
    // Read through ValueAt, so the count depends on the current orb, shift and Active flag.
    for (int l = FirstBar; l <= Anchor; ++l)
        values.Add(ValueAt(l, Anchor));
    Occurrences = values.CountNonZeroRuns();
}

std::string TSimpleInputSSearch::Text() const
{
    return EventText(Definition.Event);
}

} // namespace qv
