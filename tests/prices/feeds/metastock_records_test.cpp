#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/time/julian_time.hpp"
#include "prices/feeds/metastock_records.hpp"

#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace {

double Value(const qv::Real48& R)
{
    return qv::Real48ToDouble(R);
}

qv::TSData Record(int Day, double Time, double Close, double Moment = -1)
{
    qv::TSData d;
    d.Year = 2024;
    d.Month = 3;
    d.Day = static_cast<std::int16_t>(Day);
    d.Time = Time;
    d.Open = d.High = d.Low = d.Close = qv::DoubleToReal48(Close);
    d.Moment = Moment >= 0 ? Moment : d.JulianCenturies();
    return d;
}

// The loader's rule as written: a record is dropped when it repeats the four prices, or the date and
// time, of the record read before; the records kept are handed on in time order (equal moments in
// the order read).
qv::TSDataList LiteralKeep(const std::vector<qv::TSData>& In)
{
    qv::TSDataList list;
    const qv::TSData* previous = nullptr;
    for (const qv::TSData& r : In) {
        if (previous != nullptr) {
            const qv::TSData& p = *previous;
            const bool prices = r.Open == p.Open && r.High == p.High && r.Low == p.Low && r.Close == p.Close;
            const bool moment = r.Year == p.Year && r.Month == p.Month && r.Day == p.Day && r.Time == p.Time;
            previous = &r;
            if (prices || moment) continue;
        }
        previous = &r;
        list.push_back(r);
    }
    // Insertion, one record after another, so that the oracle is not the keeper's own sort.
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && list[j - 1].Moment > list[j].Moment; --j)
            std::swap(list[j - 1], list[j]);
    return list;
}

TEST(MetaStockRecords, LibraryRecordBecomesAPriceRecord)
{
    qv::TMsflPriceRecord r;
    r.Date = 19790131;
    r.Time = 1545030;
    r.Open = 0;
    r.High = 0;
    r.Low = 11.5f;
    r.Close = 12.5f;
    r.Volume = 0;
    r.OpenInterest = 7;
    const qv::TSData d = qv::MsflRecordToPriceRecord(r);
    EXPECT_EQ(d.Year, 1979);
    EXPECT_EQ(d.Month, 1);
    EXPECT_EQ(d.Day, 31);
    EXPECT_DOUBLE_EQ(d.Time, 15.75 + 30 / 3600.0);
    EXPECT_DOUBLE_EQ(d.Moment, qv::JulianCenturies1900(1979, 1, 31, d.Time));
    EXPECT_EQ(Value(d.Open), 12.5); // Open 0 takes the Close
    EXPECT_EQ(Value(d.High), 12.5);
    EXPECT_EQ(Value(d.Low), 11.5);
    EXPECT_EQ(Value(d.Close), 12.5);
    EXPECT_TRUE(qv::IsEmptyValue(Value(d.Volume))); // Volume 0 is missing
    EXPECT_EQ(Value(d.OpenInt), 7.0);
    r.OpenInterest = 0;
    EXPECT_TRUE(qv::IsEmptyValue(Value(qv::MsflRecordToPriceRecord(r).OpenInt)));
}

TEST(MetaStockRecords, RepeatedRecordsDrop)
{
    qv::TMsflRecordKeeper keeper;
    keeper.Take(Record(1, 10, 100));
    keeper.Take(Record(2, 10, 100)); // the prices of the record before: dropped
    keeper.Take(Record(3, 10, 101));
    keeper.Take(Record(3, 10, 102)); // the date and time of the record before: dropped
    keeper.Take(Record(4, 10, 103));
    keeper.Take(Record(5, 10, 104));
    // Compared with the record read just before, kept or not: 6 repeats 5's prices, 7 repeats the
    // dropped 6's.
    keeper.Take(Record(6, 10, 104));
    keeper.Take(Record(7, 10, 104));
    const qv::TSDataList kept = keeper.Release();
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].Day, 1);
    EXPECT_EQ(kept[1].Day, 3);
    EXPECT_EQ(Value(kept[1].Close), 101.0);
    EXPECT_EQ(kept[2].Day, 4);
    EXPECT_EQ(kept[3].Day, 5);
    EXPECT_TRUE(keeper.Records().empty());
}

TEST(MetaStockRecords, OrderedLikeTheFullPassOnEveryInput)
{
    std::mt19937 random(19);
    // From ordered input with a few late records to wholly shuffled and reversed runs, with ties and
    // repeats.
    for (int run = 0; run < 60; ++run) {
        const int n = 1 + static_cast<int>(random() % 400);
        const int disorder = run % 6; // 0 ordered .. 4 shuffled, 5 reversed
        std::vector<qv::TSData> in;
        for (int i = 0; i < n; ++i) {
            double moment = i;
            if (disorder >= 1 && disorder <= 3 && random() % (10 / disorder) == 0)
                moment = static_cast<double>(random() % static_cast<unsigned>(n));
            if (disorder == 4) moment = static_cast<double>(random() % static_cast<unsigned>(n));
            if (disorder == 5) moment = n - i;
            const int day = 1 + static_cast<int>(random() % 28);
            const double close = 100 + static_cast<double>(random() % 7);
            in.push_back(Record(day, static_cast<double>(random() % 3), close, moment));
        }
        qv::TMsflRecordKeeper keeper;
        for (const qv::TSData& r : in)
            keeper.Take(r);
        const qv::TSDataList literal = LiteralKeep(in);
        const qv::TSDataList& kept = keeper.Records();
        ASSERT_EQ(kept.size(), literal.size()) << "run " << run;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(kept[i].Moment, literal[i].Moment) << "run " << run << " record " << i;
            ASSERT_EQ(kept[i].Close, literal[i].Close) << "run " << run << " record " << i;
            ASSERT_EQ(kept[i].Day, literal[i].Day) << "run " << run << " record " << i;
        }
    }
}

TEST(MetaStockRecords, RecordsComeInTimeOrderWhateverTheirPlace)
{
    auto order = [](const std::vector<double>& Moments) {
        qv::TMsflRecordKeeper keeper;
        for (std::size_t i = 0; i < Moments.size(); ++i)
            keeper.Take(Record(1 + static_cast<int>(i), 10, 100 + static_cast<double>(i), Moments[i]));
        std::vector<double> got;
        for (const qv::TSData& r : keeper.Release())
            got.push_back(r.Moment);
        return got;
    };
    EXPECT_EQ(order({1, 2, 5, 3, 4, 6}), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // The last record read finds its place too.
    EXPECT_EQ(order({3, 1, 2}), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(order({3, 2, 1}), (std::vector<double>{1, 2, 3}));
}

TEST(MetaStockRecords, DoubleRecordsAreCounted)
{
    qv::TMsflRecordKeeper keeper;
    keeper.Take(Record(1, 10, 100));
    keeper.Take(Record(2, 10, 100)); // a double record
    keeper.Take(Record(2, 10, 101)); // the moment of the record before: dropped, not a double record
    keeper.Take(Record(3, 10, 101)); // a double record of the dropped one
    keeper.Take(Record(4, 10, 102));
    EXPECT_EQ(keeper.Excluded(), 2);
    EXPECT_EQ(keeper.Release().size(), 2u);
    EXPECT_EQ(keeper.Excluded(), 0);
}

TEST(MetaStockRecords, DailyRecordsLoseTheirZeroTimes)
{
    qv::TSDataList daily = {Record(1, 0, 1), Record(2, 0, 2), Record(3, 0, 3), Record(4, 0, 4)};
    qv::ClearDailyTimes(daily);
    for (const qv::TSData& r : daily)
        EXPECT_TRUE(qv::IsEmptyValue(r.Time));

    qv::TSDataList intraday = {Record(1, 0, 1), Record(1, 0.25, 2), Record(1, 0.5, 3)};
    qv::ClearDailyTimes(intraday);
    EXPECT_EQ(intraday[1].Time, 0.25);
    qv::TSDataList two = {Record(1, 0, 1), Record(2, 0, 2)};
    qv::ClearDailyTimes(two);
    EXPECT_EQ(two[0].Time, 0.0);
}

} // namespace
