/*
 * Turns a locked security's library records into the program's price records. ReadMsflPriceRecords
 * converts each record as it is read and hands it to a TMsflRecordKeeper, which drops repeats and
 * sorts only when the list is asked for. ClearDailyTimes is a separate step on a finished list.
 */
#include "prices/feeds/metastock_records.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"

#include <algorithm>
#include <utility>

namespace qv {

TSData MsflRecordToPriceRecord(const TMsflPriceRecord& Record)
{
    TSData d;
    int year = 0, month = 0, day = 0;
    MsflDateToYMD(Record.Date, year, month, day);
    d.Year = static_cast<std::int16_t>(year);
    d.Month = static_cast<std::int16_t>(month);
    d.Day = static_cast<std::int16_t>(day);
    d.Time = MsflTimeToHours(Record.Time);
    // Takes no arguments, so the date and time fields must be filled before it.
    d.Moment = d.JulianCenturies();
    const double close = Record.Close;
    // An Open of 0 with a Close of 12.5 becomes 12.5; with a Close of 0 it stays 0.
    auto price = [close](float v) { return DoubleToReal48(v == 0.0f ? close : v); };
    auto amount = [](float v) { return v == 0.0f ? EmptyReal48 : DoubleToReal48(v); };
    d.Open = price(Record.Open);
    d.High = price(Record.High);
    d.Low = price(Record.Low);
    d.Close = DoubleToReal48(close);
    d.Volume = amount(Record.Volume);
    d.OpenInt = amount(Record.OpenInterest);
    return d;
}

void TMsflRecordKeeper::Order() const
{
    if (ordered_) return;
    // Stability keeps records of equal Moment in reading order.
    std::stable_sort(list_.begin(), list_.end(),
                     [](const TSData& A, const TSData& B) { return A.Moment < B.Moment; });
    ordered_ = true;
}

void TMsflRecordKeeper::Take(const TSData& Record)
{
    if (hasPrevious_) {
        const TSData& p = previous_;
        const bool samePrices =
            Record.Open == p.Open && Record.High == p.High && Record.Low == p.Low && Record.Close == p.Close;
        const bool sameMoment =
            Record.Year == p.Year && Record.Month == p.Month && Record.Day == p.Day && Record.Time == p.Time;
        // Replaced before either return, so the comparison is with the last record read, not the
        // last kept. Three days of identical prices keep the first and count two as excluded.
        previous_ = Record;
        // Tested first, so a record repeating both moment and prices is dropped uncounted.
        if (sameMoment) return;
        if (samePrices) {
            ++excluded_;
            return;
        }
    } else {
        previous_ = Record;
        hasPrevious_ = true;
    }
    // Comparing with the last element is enough: while the flag is true the list is sorted, and
    // once false it stays so until a sort.
    if (!list_.empty() && Record.Moment < list_.back().Moment) ordered_ = false;
    list_.push_back(Record);
}

const TSDataList& TMsflRecordKeeper::Records() const
{
    Order();
    return list_;
}

TSDataList TMsflRecordKeeper::Release()
{
    Order();
    TSDataList out = std::move(list_);
    // A moved-from list has no guaranteed contents; clearing it and resetting the fields lets the
    // keeper start afresh.
    list_.clear();
    ordered_ = true;
    hasPrevious_ = false;
    excluded_ = 0;
    return out;
}

int ReadMsflPriceRecords(MetaStockLibrary& Library, std::int32_t Security, TSDataList& Records,
                         std::int32_t* Count, std::int32_t* Read, std::int32_t* Excluded)
{
    Records.clear();
    std::int32_t count = 0, read = 0;
    if (Count) *Count = 0;
    if (Read) *Read = 0;
    if (Excluded) *Excluded = 0;
    const int result = Library.MSFL1_GetDataRecordCount(Security, count);
    if (result != MsflSuccess) return result;
    if (Count) *Count = count;
    // The records are read until the library stops, not up to the count: a count that wrapped or
    // fell short must not cut the history.
    TMsflRecordKeeper keeper;
    if (Library.MSFL1_SeekBeginData(Security) == MsflSuccess) {
        TMsflPriceRecord record;
        while (Library.MSFL1_ReadDataRec(Security, record) == MsflSuccess) {
            ++read;
            keeper.Take(MsflRecordToPriceRecord(record));
        }
    }
    // Must come before Release, which sets the counter back to 0.
    if (Excluded) *Excluded = keeper.Excluded();
    Records = keeper.Release();
    if (Read) *Read = read;
    return MsflSuccess;
}

void ClearDailyTimes(TSDataList& Records)
{
    if (Records.size() < 3) return;
    for (std::size_t i = 0; i < 3; ++i)
        if (Records[i].Time != 0.0) return;
    // Moment is left alone, so the time order still holds.
    for (TSData& r : Records)
        r.Time = EmptyValue;
}

} // namespace qv
