/*
 * Stores compact events in fixed blocks and keeps their visible order in a separate vector of
 * pointers. Sorting rearranges only the pointers, so an item's number in the order of adding,
 * which Stored(k) takes, stays valid for the hash index. Add does not touch that index; AddUnique
 * first brings it up to date with whatever Add stored since, then looks for an equal item. For
 * display, an item is expanded into a full event definition and described by the same text routine
 * as the event list.
 */
#include "events/lists/single_events_list.hpp"

#include "core/base/empty_value.hpp"
#include "core/time/date_time_text.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/event_equality.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace qv {

// The hash index of AddUnique: SimpleEventKey -> the items of that key, as chains through the order
// of adding. An open-addressing table (linear probing, at most half full) holds the first item of
// every key; Next[k] is the next item after item k with the same key (-1 at the end). Items that
// equal nothing (SimpleEventsEqual of the item with itself is false: a change condition of mode 3 or
// 4, a value that is not a number) are never candidates and stay out of the table.
class TSingleEventsList::Index
{
public:
    Index() { Reset(InitialSlots); }

    // Items 0..Indexed-1 of the order of adding are in the index.
    std::size_t Indexed = 0;

    // Calls visit(k) for every item k of the key until it returns true; true when one did.
    template <class F> bool AnyOfKey(std::uint64_t key, F&& visit) const
    {
        // Find returns either the slot of the key or the free slot where it would go; a free one
        // means that no item has the key.
        const std::size_t slot = Find(key);
        if (heads_[slot] < 0) return false;
        for (std::int32_t k = heads_[slot]; k >= 0; k = next_[static_cast<std::size_t>(k)])
            if (visit(static_cast<std::size_t>(k))) return true;
        return false;
    }

    // Takes item k (the next of the order of adding) into the index under its key.
    void Insert(std::uint64_t key, std::size_t k)
    {
        // Gives item k its own entry, set to -1, so a chain that starts with k ends there unless
        // it is linked below.
        next_.resize(k + 1, -1);
        std::size_t slot = Find(key);
        if (heads_[slot] < 0) {
            // Counts distinct keys, since items sharing a key take one slot. With 1024 slots the
            // 512th key still fits (512 * 2 is not above 1024) and the 513th doubles the table.
            // The free half is what makes the probing in Find come to an end.
            if ((used_ + 1) * 2 > keys_.size()) {
                Grow();
                // The mask has changed with the size, so the slot found before the growth no
                // longer applies.
                slot = Find(key);
            }
            ++used_;
            keys_[slot] = key;
        } else {
            // A new item goes to the front of its chain: after items 3 and 8 of one key the head
            // is 8, Next[8] is 3 and Next[3] is -1.
            next_[k] = heads_[slot];
        }
        heads_[slot] = static_cast<std::int32_t>(k);
        Indexed = k + 1;
    }
    // Leaves k out (an item that equals nothing).
    void Skip(std::size_t k)
    {
        // The entry is still needed, because next_ is addressed by item number and later items
        // must find their own places.
        next_.resize(k + 1, -1);
        Indexed = k + 1;
    }

    void Clear()
    {
        // A large table is given back; a small one is reused, so that lists filled and cleared
        // again and again stay cheap.
        if (keys_.size() > 4 * InitialSlots) {
            Reset(InitialSlots);
            next_ = {};
        } else {
            // Freeing the heads is enough: a key is read only where its head is not negative, so
            // old keys left in the table do no harm.
            std::fill(heads_.begin(), heads_.end(), -1);
            next_.clear();
        }
        used_ = 0;
        Indexed = 0;
    }

private:
    // Must be a power of two, because Find uses size - 1 as a bit mask; Grow keeps this by
    // doubling.
    static constexpr std::size_t InitialSlots = 1024;

    // Starts at the low bits of the key and walks on, wrapping at the end, to the key or to a free
    // slot. With 1024 slots keys 1 and 1025 both start at slot 1, so the one that comes second
    // settles in slot 2 if that is free. The table must have a free slot, or a search for an
    // absent key would not stop.
    std::size_t Find(std::uint64_t key) const
    {
        const std::size_t mask = keys_.size() - 1;
        std::size_t slot = static_cast<std::size_t>(key) & mask;
        while (heads_[slot] >= 0 && keys_[slot] != key)
            slot = (slot + 1) & mask;
        return slot;
    }
    // Zero in keys_ does not mark a free slot, since a hash may be 0; the -1 in heads_ does.
    void Reset(std::size_t slots)
    {
        keys_.assign(slots, 0);
        heads_.assign(slots, -1);
    }
    void Grow()
    {
        std::vector<std::uint64_t> keys = std::move(keys_);
        std::vector<std::int32_t> heads = std::move(heads_);
        Reset(keys.size() * 2);
        // Only the chain heads move. The links in next_ are item numbers, not slots, so they stay
        // right, and the number of keys in use does not change.
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (heads[i] >= 0) {
                const std::size_t slot = Find(keys[i]);
                keys_[slot] = keys[i];
                heads_[slot] = heads[i];
            }
    }

    // Runs parallel to heads_: keys_[s] means something only while heads_[s] is not negative.
    std::vector<std::uint64_t> keys_;
    std::vector<std::int32_t> heads_; // -1: a free slot
    // Addressed by item number in the order of adding, with an entry for skipped items as well.
    std::vector<std::int32_t> next_;
    // Occupied slots, that is distinct keys, not items.
    std::size_t used_ = 0;
};

TSingleEventsList::TSingleEventsList() : index_(std::make_unique<Index>()) {}

// Defined here, where Index is a complete type, because destroying the unique_ptr to it needs the
// full definition.
TSingleEventsList::~TSingleEventsList() = default;

void TSingleEventsList::GetItem(int I, TSimpleEvent& Item) const
{
    if (I >= 0 && I < Count()) Item = *items_[static_cast<std::size_t>(I)];
}

bool TSingleEventsList::Add(const TSimpleEvent& Item)
{
    if (Count() >= SingleEventsListCapacity) return false;
    const std::size_t k = items_.size();
    try {
        // A new block is needed only when k reaches a multiple of BlockSize beyond the blocks
        // held. Blocks are separate allocations, so the pointers in items_ stay valid when blocks_
        // itself grows. If the push below fails, the new block remains and the next call uses it.
        if (k / BlockSize >= blocks_.size()) blocks_.push_back(std::make_unique<TSimpleEvent[]>(BlockSize));
        items_.push_back(&Stored(k)); // a failed push leaves the list as it was
    } catch (const std::bad_alloc&) {
        return false;
    }
    *items_.back() = Item;
    return true;
}

bool TSingleEventsList::AddUnique(const TSimpleEvent& Item)
{
    Index& index = *index_;
    // Tells the handler whether the item was already stored when memory ran out, so that an item
    // in the list is still reported as added.
    bool added = false;
    try {
        // Catches up with items stored by plain Add. It goes through Stored(k), not items_[k],
        // because a sort may have changed which item stands at position k.
        for (std::size_t k = index.Indexed; k < items_.size(); ++k) {
            const TSimpleEvent& held = Stored(k);
            if (SimpleEventsEqual(held, held))
                index.Insert(SimpleEventKey(held), k);
            else
                index.Skip(k);
        }
        // The index is not told about this item; the catching-up loop of the next call meets it
        // and skips it.
        if (!SimpleEventsEqual(Item, Item)) return Add(Item); // it equals nothing held
        const std::uint64_t key = SimpleEventKey(Item);
        // Equal keys alone prove nothing, so each candidate is compared in full before the new
        // item is refused.
        if (index.AnyOfKey(key, [&](std::size_t k) { return SimpleEventsEqual(Stored(k), Item); }))
            return false;
        if (!Add(Item)) return false;
        added = true;
        // The loop above has indexed all earlier items, so the new one is exactly the next number
        // the index expects.
        index.Insert(key, items_.size() - 1);
        return true;
    } catch (const std::bad_alloc&) {
        // The index could not grow: it is built again from the first item at the next call.
        index.Clear();
        return added;
    }
}

void TSingleEventsList::Clear()
{
    items_.clear();
    if (blocks_.size() > 1) blocks_.resize(1); // the first block is kept for the next filling
    // Numbering in the order of adding starts again at 0, so entries kept from before would point
    // at the wrong items.
    index_->Clear();
}

void TSingleEventsList::SortByValue()
{
    // Neighbours are swapped only when the first value is greater than the second, so an item whose
    // value is not a number is never passed: the runs between such items are sorted each on its own.
    // The values are sorted beside their pointers, so the sort never reaches into the items.
    std::vector<std::pair<double, TSimpleEvent*>> run;
    std::size_t begin = 0;
    const std::size_t n = items_.size();
    while (begin < n) {
        // Finds the run [begin, stop) of ordinary values. Values 3, 1, NaN, 2, 0 give the runs 3,
        // 1 and 2, 0 and end as 1, 3, NaN, 0, 2.
        std::size_t stop = begin;
        while (stop < n && !std::isnan(items_[stop]->Value))
            ++stop;
        if (stop - begin > 1) {
            run.clear();
            for (std::size_t i = begin; i < stop; ++i)
                run.emplace_back(items_[i]->Value, items_[i]);
            // The sort has to be stable: exchanging neighbours only on a strictly greater value
            // leaves equal values in their order, and the result must match that.
            std::stable_sort(run.begin(), run.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = begin; i < stop; ++i)
                items_[i] = run[i - begin].second;
        }
        // Position stop holds a NaN or is the end of the list; either way the next run can start
        // only after it.
        begin = stop + 1;
    }
}

// Makes at most P passes of neighbour exchanges, so a small P gives a partly sorted list: 3, 2, 1
// with P = 1 becomes 2, 1, 3. A P below 1 changes nothing.
void TSingleEventsList::SortByValuePasses(int P)
{
    const std::size_t n = items_.size();
    if (P < 1 || n < 2) return;
    // For n items, n - 1 passes always complete the order, so from there on the faster sort gives
    // the same result. The subtraction cannot wrap, as lists shorter than 2 have already returned.
    if (static_cast<std::size_t>(P) >= n - 1) { // as many passes as the full sort makes
        SortByValue();
        return;
    }
    for (int pass = 0; pass < P; ++pass) {
        bool swapped = false;
        for (std::size_t j = 0; j + 1 < n; ++j)
            if (items_[j]->Value > items_[j + 1]->Value) {
                std::swap(items_[j], items_[j + 1]);
                swapped = true;
            }
        if (!swapped) break; // further passes change nothing
    }
}

namespace {

std::string ItemText(const TSimpleEvent& item)
{
    // A fresh definition for each item, since the conversion does not assign every field.
    TEventDef def;
    SimpleEventToEvent(item, def);
    return EventText(def, true);
}

} // namespace

void TSingleEventsList::FillStrings(std::vector<std::string>& Lines, bool ClearFirst) const
{
    if (ClearFirst) Lines.clear();
    for (const TSimpleEvent* item : items_)
        Lines.push_back(ItemText(*item));
}

void TSingleEventsList::FillStringsWithMoments(std::vector<std::string>& Lines, std::uint8_t Code,
                                               double Hours) const
{
    Lines.clear();
    for (const TSimpleEvent* item : items_) {
        std::string line = ItemText(*item);
        // Only for mode 1 is Value printed as a moment; other items, and those with an empty
        // value, get the plain description. The value has to come from the item because the
        // conversion to a definition does not carry it.
        if (item->Mode == 1 && !IsEmptyValue(item->Value))
            line += "  " + FormatDateTimeHours(Code, item->Value, Hours);
        Lines.push_back(std::move(line));
    }
}

// Fills the common fields and then the parameters of the item's kind. Fields it does not assign,
// such as the colour and VVal1..VVal7, keep what Def held before, so a caller that reuses a
// definition carries them over. Value is not transferred.
void SimpleEventToEvent(const TSimpleEvent& Item, TEventDef& Def)
{
    Def._Lag = Item.Lag;
    Def._CM = Item.Mode;
    Def.IdentityByte = Item.Tag;
    Def._COF = Item.Coefficient;
    Def._T = Item.Kind;
    // The kind has already been copied, so an item of an unknown kind yields a definition that
    // bears that kind but has no parameters set from the item.
    if (Item.Kind >= EventKindCount) return;

    // Where a definition holds a set of members, the compact item holds a single one: member 4
    // becomes the set {4}. In the cases below, each field wrapped in this call is such a set, and
    // the others are copied as they are. A field added to a kind has to be added to its case as
    // well.
    auto one = [](int member) { return MakeByteSet({member}); };
    switch (Item.Kind) {
    case EventKind::ZodiacPosition: {
        const auto& s = Item.ZodiacPosition;
        auto& d = Def.ZodiacPosition;
        d.P0 = s.P0, d.P1 = one(s.P1), d.P2 = s.P2, d.P3 = s.P3, d.P4 = s.P4, d.P5 = s.P5, d.P6 = s.P6;
        break;
    }
    case EventKind::Motion: {
        const auto& s = Item.Motion;
        auto& d = Def.Motion;
        d.V0 = s.V0, d.V1 = one(s.V1), d.V2 = s.V2, d.V3 = s.V3, d.V4 = s.V4, d.V5 = s.V5;
        break;
    }
    // Three of the fields are sets here, A1, A2 and A4; the similarly named A11 and A44 are plain
    // copies.
    case EventKind::Aspect: {
        const auto& s = Item.Aspect;
        auto& d = Def.Aspect;
        d.A0 = s.A0, d.A1 = one(s.A1), d.A11 = s.A11, d.A2 = one(s.A2), d.A3 = s.A3, d.A4 = one(s.A4);
        d.A44 = s.A44, d.A5 = s.A5, d.A6 = s.A6, d.V7 = s.V7, d.A8 = s.A8, d.A9 = s.A9, d.A55 = s.A55;
        d.A57 = s.A57;
        break;
    }
    case EventKind::Midpoint: {
        const auto& s = Item.Midpoint;
        auto& d = Def.Midpoint;
        d.M0 = s.M0, d.M1 = one(s.M1), d.M2 = one(s.M2), d.M3 = one(s.M3), d.M4 = s.M4, d.M5 = one(s.M5);
        d.M6 = s.M6, d.M7 = s.M7, d.M8 = s.M8, d.M9 = s.M9;
        break;
    }
    case EventKind::PositionRange: {
        const auto& s = Item.PositionRange;
        auto& d = Def.PositionRange;
        d.C0 = s.C0, d.C1 = one(s.C1), d.C2 = one(s.C2), d.C3 = s.C3, d.C4 = s.C4, d.C5 = s.C5;
        break;
    }
    case EventKind::SpeedRange: {
        const auto& s = Item.SpeedRange;
        auto& d = Def.SpeedRange;
        d.V1 = s.V1, d.V2 = one(s.V2), d.V3 = s.V3, d.V4 = s.V4, d.V5 = s.V5, d.V6 = s.V6;
        break;
    }
    case EventKind::SpeedDifference: {
        const auto& s = Item.SpeedDifference;
        auto& d = Def.SpeedDifference;
        d.D1 = s.D1, d.D2 = s.D2, d.D3 = one(s.D3), d.D4 = s.D4, d.D5 = s.D5, d.D6 = s.D6, d.D7 = s.D7;
        break;
    }
    case EventKind::PlanetaryPhase: {
        const auto& s = Item.PlanetaryPhase;
        auto& d = Def.PlanetaryPhase;
        d.F0 = s.F0, d.F1 = s.F1, d.F2 = one(s.F2), d.F3 = s.F3;
        break;
    }
    case EventKind::Angle: {
        const auto& s = Item.Angle;
        auto& d = Def.Angle;
        d.AN1 = s.AN1, d.AN2 = one(s.AN2), d.AN3 = s.AN3, d.AN4 = one(s.AN4), d.AN5 = s.AN5, d.AN6 = s.AN6;
        d.AN61 = s.AN61, d.AN7 = s.AN7, d.AN8 = s.AN8;
        break;
    }
    case EventKind::OrbitPoint: {
        const auto& s = Item.OrbitPoint;
        auto& d = Def.OrbitPoint;
        d.O1 = s.O1, d.O2 = one(s.O2), d.O3 = one(s.O3), d.O4 = s.O4;
        break;
    }
    case EventKind::PlanetaryPattern: {
        const auto& s = Item.PlanetaryPattern;
        auto& d = Def.PlanetaryPattern;
        d.F1 = s.F1, d.F2 = one(s.F2), d.F2A = s.F2A, d.F3 = s.F3, d.F4 = s.F4, d.F5 = one(s.F5);
        d.F6 = s.F6, d.F7 = s.F7;
        break;
    }
    case EventKind::FrontBack: {
        const auto& s = Item.FrontBack;
        auto& d = Def.FrontBack;
        d.LR1 = s.LR1, d.LR2 = one(s.LR2), d.LR3 = s.LR3, d.LR4 = s.LR4, d.LR5 = s.LR5, d.LR6 = s.LR6;
        break;
    }
    case EventKind::Between: {
        const auto& s = Item.Between;
        auto& d = Def.Between;
        d.BT1 = s.BT1, d.BT2 = one(s.BT2), d.BT3 = s.BT3, d.BT4 = s.BT4, d.BT5 = s.BT5, d.BT6 = s.BT6;
        d.BT7 = s.BT7;
        break;
    }
    case EventKind::TowardsFrom: {
        const auto& s = Item.TowardsFrom;
        auto& d = Def.TowardsFrom;
        d.CT0 = s.CT0, d.CT1 = s.CT1, d.CT2 = one(s.CT2), d.CT3 = s.CT3, d.CT4 = s.CT4, d.CT5 = s.CT5;
        d.CT6 = s.CT6, d.CT7 = s.CT7;
        break;
    }
    case EventKind::Calendar: {
        const auto& s = Item.Calendar;
        auto& d = Def.Calendar;
        d.DAY1 = s.DAY1, d.DAY2 = one(s.DAY2), d.DAY3 = one(s.DAY3), d.DAY4 = one(s.DAY4), d.DAY5 = s.DAY5;
        d.DAY6 = s.DAY6, d.DAY7 = one(s.DAY7);
        break;
    }
    // Only PT7 and PT8 are widened to sets; the remaining fields have the same form on both sides.
    case EventKind::PictureAspect: {
        const auto& s = Item.PictureAspect;
        auto& d = Def.PictureAspect;
        d.PT1 = s.PT1, d.PT2 = s.PT2, d.PT3 = s.PT3, d.PT35 = s.PT35;
        d.PT4 = s.PT4, d.PT5 = s.PT5, d.PT6 = s.PT6, d.PT65 = s.PT65;
        d.PT100 = s.PT100, d.PT7 = one(s.PT7), d.PT8 = one(s.PT8), d.PT9 = s.PT9, d.PT10 = s.PT10;
        d.PT11 = s.PT11, d.PT12 = s.PT12;
        break;
    }
    case EventKind::Term: {
        const auto& s = Item.Term;
        auto& d = Def.Term;
        d.MM1 = s.MM1, d.MM2 = s.MM2, d.MM4 = s.MM4, d.MM5 = s.MM5;
        d.MM3.Assign(s.MM3.View());
        break;
    }
    case EventKind::Dignity: {
        const auto& s = Item.Dignity;
        auto& d = Def.Dignity;
        d.PD1 = s.PD1, d.PD2 = s.PD2, d.PD3 = s.PD3, d.PD4 = one(s.PD4);
        break;
    }
    case EventKind::AsteroidAspect: {
        const auto& s = Item.AsteroidAspect;
        auto& d = Def.AsteroidAspect;
        d.ATA1 = s.ATA1;
        // The definition has room for several asteroids and the item names one. Clearing the array
        // first keeps entries of a reused Def from standing beside it.
        d.ATA2.fill(0);
        d.ATA2[0] = s.ATA2;
        d.ATA3 = one(s.ATA3), d.ATA4 = s.ATA4, d.ATA5 = one(s.ATA5), d.ATA6 = s.ATA6, d.ATA7 = s.ATA7;
        break;
    }
    case EventKind::Distance: {
        const auto& s = Item.Distance;
        auto& d = Def.Distance;
        d.ZA1 = s.ZA1, d.ZA2 = one(s.ZA2), d.ZA3 = s.ZA3, d.ZA4 = s.ZA4, d.ZA5 = one(s.ZA5), d.ZA6 = s.ZA6;
        d.ZA7 = s.ZA7, d.ZA8 = s.ZA8, d.ZA9 = one(s.ZA9);
        break;
    }
    case EventKind::PlanetaryHour: {
        const auto& s = Item.PlanetaryHour;
        auto& d = Def.PlanetaryHour;
        d.PL_HOURS1 = one(s.PL_HOURS1), d.PL_HOURS2 = s.PL_HOURS2, d.PL_HOURS3 = s.PL_HOURS3;
        break;
    }
    case EventKind::PricePattern:
        // Copied only while PRICE8 is at most 1. With PRICE8 = 2 the definition gets the kind but
        // keeps whatever price pattern parameters it had.
        if (Item.PricePattern.PRICE8 <= 1) Def.PricePattern = Item.PricePattern;
        break;
    case EventKind::SignRulership: {
        const auto& s = Item.SignRulership;
        auto& d = Def.SignRulership;
        d.U_R_1 = s.U_R_1, d.U_R_2 = s.U_R_2, d.U_R_3 = s.U_R_3, d.U_R_4 = s.U_R_4, d.U_R_5 = one(s.U_R_5);
        d.U_R_6 = s.U_R_6, d.U_R_7 = s.U_R_7;
        break;
    }
    case EventKind::ChartAspect: {
        const auto& s = Item.ChartAspect;
        auto& d = Def.ChartAspect;
        d.S_1 = s.S_1, d.S_2 = one(s.S_2), d.S_3 = s.S_3, d.S_4 = one(s.S_4), d.S_5 = s.S_5;
        d.S_6 = one(s.S_6), d.S_7 = s.S_7, d.S_8 = s.S_8, d.S_9 = s.S_9;
        break;
    }
    case EventKind::Occultation: {
        const auto& s = Item.Occultation;
        auto& d = Def.Occultation;
        d.U_1 = one(s.U_1), d.U_2 = one(s.U_2), d.U_3 = s.U_3;
        break;
    }
    case EventKind::Step: {
        const auto& s = Item.Step;
        auto& d = Def.Step;
        d.ST_1 = one(s.ST_1), d.ST_2 = s.ST_2, d.ST_3 = s.ST_3, d.ST_4 = s.ST_4, d.ST_5 = s.ST_5;
        d.ST_6 = s.ST_6;
        break;
    }
    // All four of DZ_1, DZ_2, DZ_6 and DZ_7 become one-member sets, while DZ_3 to DZ_5 are copied.
    case EventKind::DoublePosition: {
        const auto& s = Item.DoublePosition;
        auto& d = Def.DoublePosition;
        d.DZ_1 = one(s.DZ_1), d.DZ_2 = one(s.DZ_2), d.DZ_6 = one(s.DZ_6), d.DZ_7 = one(s.DZ_7);
        d.DZ_3 = s.DZ_3, d.DZ_4 = s.DZ_4, d.DZ_5 = s.DZ_5;
        break;
    }
    // Kinds carried unchanged: the item holds the definition's own parameters.
    case EventKind::VoidOfCourse:
        Def.VoidOfCourse = Item.VoidOfCourse;
        break;
    case EventKind::FirstRisingBefore:
        Def.FirstRisingBefore = Item.FirstRisingBefore;
        break;
    case EventKind::Interception:
        Def.Interception = Item.Interception;
        break;
    case EventKind::ZodiacReception:
        Def.ZodiacReception = Item.ZodiacReception;
        break;
    case EventKind::HouseReception:
        Def.HouseReception = Item.HouseReception;
        break;
    case EventKind::HouseRuler:
        Def.HouseRuler = Item.HouseRuler;
        break;
    case EventKind::Stellium:
        Def.Stellium = Item.Stellium;
        break;
    case EventKind::MoonFirstLastAspect:
        Def.MoonFirstLastAspect = Item.MoonFirstLastAspect;
        break;
    case EventKind::TransitDataAge:
        Def.TransitDataAge = Item.TransitDataAge;
        break;
    case EventKind::NumericSeries:
        Def.NumericSeries = Item.NumericSeries;
        break;
    case EventKind::AngleSeries:
        Def.AngleSeries = Item.AngleSeries;
        break;
    case EventKind::TimeWave:
        Def.TimeWave = Item.TimeWave;
        break;
    case EventKind::PriceMove:
        Def.PriceMove = Item.PriceMove;
        break;
    case EventKind::PriceBarShape:
        Def.PriceBarShape = Item.PriceBarShape;
        break;
    case EventKind::PriceBarPattern:
        Def.PriceBarPattern = Item.PriceBarPattern;
        break;
    case EventKind::ImportantPoint:
        Def.ImportantPoint = Item.ImportantPoint;
        break;
    case EventKind::Wavelet:
        Def.Wavelet = Item.Wavelet;
        break;
    case EventKind::Wave:
        Def.Wave = Item.Wave;
        break;
    case EventKind::CycleIndex:
        Def.CycleIndex = Item.CycleIndex;
        break;
    case EventKind::CycleTerm:
        Def.CycleTerm = Item.CycleTerm;
        break;
    case EventKind::AspectStrength:
        Def.AspectStrength = Item.AspectStrength;
        break;
    case EventKind::Fundamental:
        Def.Fundamental = Item.Fundamental;
        break;
    case EventKind::Parallax:
        Def.Parallax = Item.Parallax;
        break;
    default: // 28 and 38 carry no parameters
        break;
    }
}

} // namespace qv
