#pragma once
// The price records of a MetaStock security as the program's price records, in the order the price
// loaders keep them.
#include "core/time/ts_data.hpp"
#include "prices/feeds/metastock_library.hpp"

#include <cstddef>
#include <cstdint>

namespace qv {

// The library's record as a price record: year, month and day of the date, the time of day in
// decimal hours, the moment (TSData::JulianCenturies, local time), the six values, except that a
// Volume or Open Interest of 0 becomes empty and an Open, High or Low of 0 takes the Close.
TSData MsflRecordToPriceRecord(const TMsflPriceRecord& Record);

// The records as they are read, held in time order by one bubble pass before each new record: every
// neighbouring pair whose first moment is later than the second is swapped, from the first pair to
// the last. A record whose Open, High, Low and Close equal those of the record read just before it
// is dropped, and so is one with that record's date and time of day (the dropped record is still
// the one read before the next).
//
// The pass starts at the lowest pair that can be out of order and ends at the first pair in order
// beyond the highest one that could be: the pairs it skips would not swap, so the list is the one the
// full pass gives, in a step per record on ordered input.
class TMsflRecordKeeper
{
public:
    void Take(const TSData& Record);
    const TSDataList& Records() const { return list_; }
    TSDataList Release();

private:
    void Pass();

    TSDataList list_;
    TSData previous_;
    bool hasPrevious_ = false;
    // Every pair (i, i + 1) that may be out of order has Low <= i <= High (none when Low > High).
    std::ptrdiff_t low_ = 1;
    std::ptrdiff_t high_ = 0;
};

// Reads the price records of a locked security: the record count, then from the first record until
// the library answers other than 0, whatever the count said, through a TMsflRecordKeeper into Records
// (replaced). The library's result of the count (0 when it answered); Count, when given, receives
// the count and Read the number of records the library gave.
int ReadMsflPriceRecords(MetaStockLibrary& Library, std::int32_t Security, TSDataList& Records,
                         std::int32_t* Count = nullptr, std::int32_t* Read = nullptr);

// Daily data: when the list holds at least three records and the time of day of each of the first
// three is exactly 0, every record's time becomes empty (the loader then gives them the series'
// time of day).
void ClearDailyTimes(TSDataList& Records);

} // namespace qv
