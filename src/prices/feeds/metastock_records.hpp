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

// The records as they are read, handed on in time order (records of one moment in the order read).
// A record whose Open, High, Low and Close equal those of the record read just before it is dropped
// (counted in Excluded), and so is one with that record's date and time of day (the dropped record is
// still the one read before the next). The order is made by one sort when the records are asked for,
// so the order of the file never makes the reading slow.
class TMsflRecordKeeper
{
public:
    void Take(const TSData& Record);
    const TSDataList& Records() const;
    TSDataList Release();
    // The records dropped because their four prices repeat the record before.
    std::int32_t Excluded() const { return excluded_; }

private:
    void Order() const;

    mutable TSDataList list_;
    mutable bool ordered_ = true;
    TSData previous_;
    bool hasPrevious_ = false;
    std::int32_t excluded_ = 0;
};

// Reads the price records of a locked security: the record count, then from the first record until
// the library answers other than 0, whatever the count said, through a TMsflRecordKeeper into Records
// (replaced). The library's result of the count (0 when it answered); Count, when given, receives
// the count, Read the number of records the library gave and Excluded the number dropped as double
// records.
int ReadMsflPriceRecords(MetaStockLibrary& Library, std::int32_t Security, TSDataList& Records,
                         std::int32_t* Count = nullptr, std::int32_t* Read = nullptr,
                         std::int32_t* Excluded = nullptr);

// Daily data: when the list holds at least three records and the time of day of each of the first
// three is exactly 0, every record's time becomes empty (the loader then gives them the series'
// time of day).
void ClearDailyTimes(TSDataList& Records);

} // namespace qv
