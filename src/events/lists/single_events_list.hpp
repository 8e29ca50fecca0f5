#pragma once
// The compact event list: up to 580,000 compact items (TSimpleEvent), for example every concrete event
// a series evaluation found, which the efficiency tests, the events document, the find dialogs, the
// formula series and the history dialog list, sort and count. SimpleEventToEvent turns an item back
// into a definition, which is how items are shown as text.
//
// Items are kept in blocks that never move and the list holds pointers to them, so adding is one copy
// and sorting moves pointers only. AddUnique finds equal items through a hash index over the fields
// that SimpleEventsEqual compares (brought up to date by AddUnique for the items Add appended since),
// confirming every candidate with SimpleEventsEqual: the result is the same as comparing the new item
// with every item held, at a small cost per item.
#include "events/definition/event_def.hpp"
#include "events/evaluation/simple_event.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

inline constexpr int SingleEventsListCapacity = 580000;

class TSingleEventsList
{
public:
    TSingleEventsList();
    ~TSingleEventsList();
    TSingleEventsList(const TSingleEventsList&) = delete;
    TSingleEventsList& operator=(const TSingleEventsList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // Copies item I into Item; leaves Item as it was when I is not an item's index.
    void GetItem(int I, TSimpleEvent& Item) const;
    // Item I, which must exist (0 <= I < Count()).
    const TSimpleEvent& Item(int I) const { return *items_[static_cast<std::size_t>(I)]; }

    // Appends a copy; false when the list holds 580,000 items or memory runs out (nothing changes).
    bool Add(const TSimpleEvent& Item);
    // False when an item equal to this one by SimpleEventsEqual is held; otherwise Add.
    bool AddUnique(const TSimpleEvent& Item);
    void Clear();

    // Ascending by Value; items of equal value keep their order (the result of the bubble sort that
    // swaps neighbours of strictly greater value, which leaves an item whose value is not a number
    // where it stands and sorts the runs between such items each on its own).
    void SortByValue();
    // P passes of that bubble sort (from the front, swapping neighbours whose first value is strictly
    // greater), so callers get its partial order; P < 1 does nothing.
    void SortByValuePasses(int P);

    // With ClearFirst the lines are cleared; then one line per item: the description (orb shown) of
    // the item expanded into a definition.
    void FillStrings(std::vector<std::string>& Lines, bool ClearFirst) const;
    // Clears the lines; then per item its description, followed for an instantaneous item (mode 1)
    // with a value by two blanks and DateTimeToText(Code) of the value moved by Hours.
    void FillStringsWithMoments(std::vector<std::string>& Lines, std::uint8_t Code, double Hours) const;

private:
    class Index;

    // Block storage: item k of the order of adding lives in blocks_[k / BlockSize][k % BlockSize].
    static constexpr std::size_t BlockSize = 4096;
    TSimpleEvent& Stored(std::size_t k) { return blocks_[k / BlockSize][k % BlockSize]; }
    const TSimpleEvent& Stored(std::size_t k) const { return blocks_[k / BlockSize][k % BlockSize]; }

    std::vector<std::unique_ptr<TSimpleEvent[]>> blocks_;
    std::vector<TSimpleEvent*> items_; // in list order
    std::unique_ptr<Index> index_;
};

// Expands an item into a definition: the lag, the moment mode, the identity byte, the orb
// coefficient and the kind, and for kinds up to 51 the kind's parameters, every member the item
// carries alone becoming a one-member set (kind 26: the asteroid list holds the one asteroid, then
// 69 zeros; kind 36: the parameters only when PRICE8 is 0 or 1). Every other field keeps what Def
// held; pass a fresh record.
void SimpleEventToEvent(const TSimpleEvent& Item, TEventDef& Def);

} // namespace qv
