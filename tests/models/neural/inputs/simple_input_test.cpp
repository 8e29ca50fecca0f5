#include "events/definition/event_def.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/inputs/simple_input.hpp"

#include <gtest/gtest.h>

using qv::TSimpleInputSSearch;

namespace {

qv::TEvListItem ItemOfKind(std::uint8_t Kind)
{
    qv::TEvListItem item;
    item.Event._T = Kind;
    return item;
}

// An input in the given storage class: kind 13 gives 3, kind 4 gives 2, kind 35 gives 1, kind 0
// gives 0.
TSimpleInputSSearch InputOfClass(int Class)
{
    const std::uint8_t kinds[] = {0, 35, 4, 13};
    TSimpleInputSSearch in(ItemOfKind(kinds[Class]), true);
    EXPECT_EQ(in.StorageClass(), Class);
    in.Allocate(200);
    return in;
}

TEST(SimpleInput, StorageClassesReadBackWhatTheyHold)
{
    struct Case
    {
        int cls;
        double stored, read;
    };
    const Case cases[] = {
        {3, 0.5, 0.5},                 // 15000 / 30000
        {3, 0.123457, 3704 / 30000.0}, // rounded to the nearest unit
        {2, 0.3, 1.0},                 // a set bit reads 1
        {2, 0.0, 1e10},                // a clear bit reads empty
        {2, 1e10, 1e10},
        {1, 0.7, 1e10}, // no item at the bar: nothing stored
        {0, 0.25, 0.25},
    };
    for (const Case& c : cases) {
        TSimpleInputSSearch in = InputOfClass(c.cls);
        in.SetValue(7, c.stored);
        EXPECT_EQ(in.GetValue(7), c.read) << "class " << c.cls << " value " << c.stored;
    }
    // Bits across their words.
    TSimpleInputSSearch bits = InputOfClass(2);
    for (int b : {63, 64, 200})
        bits.SetValue(b, 1.0);
    bits.SetValue(64, 0.0);
    EXPECT_EQ(bits.GetValue(63), 1.0);
    EXPECT_EQ(bits.GetValue(64), 1e10);
    EXPECT_EQ(bits.GetValue(65), 1e10);
    EXPECT_EQ(bits.GetValue(200), 1.0);
    EXPECT_EQ(bits.GetValue(201), 1e10); // past the bars
    TSimpleInputSSearch fresh = InputOfClass(0);
    EXPECT_EQ(fresh.GetValue(12), 0.0); // never evaluated: 0, not empty
}

TEST(SimpleInput, ValuesTheCompactClassesCannotHoldMoveToFloats)
{
    TSimpleInputSSearch scaled = InputOfClass(3);
    scaled.SetValue(1, 0.5);
    scaled.SetValue(2, 3.0); // beyond 65535 / 30000
    EXPECT_EQ(scaled.StorageClass(), 0);
    EXPECT_EQ(scaled.GetValue(1), 0.5);
    EXPECT_EQ(scaled.GetValue(2), 3.0);
    scaled.SetValue(3, -1.0);
    EXPECT_EQ(scaled.GetValue(3), -1.0);

    TSimpleInputSSearch sparse(ItemOfKind(35), true);
    sparse.Allocate(70000);
    for (int b = 0; b < 65536; ++b)
        sparse.StoreEvaluation(b, 1, 2.0, 0, 0, 0);
    EXPECT_EQ(sparse.StorageClass(), 0);
    EXPECT_EQ(sparse.GetValue(0), 2.0);
    EXPECT_EQ(sparse.GetValue(65535), 2.0);
    EXPECT_EQ(sparse.GetValue(65536), 1e10); // a bar without an item stays empty
    // The items' details go along, and a bar evaluated again keeps its latest one.
    ASSERT_NE(sparse.GetDetail(65534), nullptr);
    EXPECT_EQ(sparse.GetDetail(65534)->Value, 2.0);
    EXPECT_EQ(sparse.GetDetail(65536), nullptr);
    sparse.StoreEvaluation(7, 3, 0.5, 0, 0, 0);
    sparse.StoreEvaluation(65536, 1, 0.25, 0, 0, 0);
    EXPECT_EQ(sparse.GetDetail(7)->ExtraInt, 3);
    EXPECT_EQ(sparse.GetDetail(7)->Value, 0.5);
    EXPECT_EQ(sparse.GetDetail(65536)->Value, 0.25);
    EXPECT_EQ(sparse.GetDetail(65535)->Value, 2.0);
}

TEST(SimpleInput, SparseItemsHoldValuesAndDetails)
{
    TSimpleInputSSearch in = InputOfClass(1);
    in.StoreEvaluation(5, 1, 0.75, 1.5, 0, 0);
    EXPECT_EQ(in.GetValue(5), 0.75);
    ASSERT_NE(in.GetDetail(5), nullptr);
    EXPECT_EQ(in.GetDetail(5)->Value, 0.75);
    EXPECT_EQ(in.GetDetail(6), nullptr);
    in.SetValue(5, 0.5);
    EXPECT_EQ(in.GetValue(5), 0.5);
    in.StoreEvaluation(6, 0, 0.9, 0, 0, 0); // not occurring
    EXPECT_EQ(in.GetValue(6), 1e10);
}

// An input given another's values reads what that one reads at every bar, details included, from
// the same storage (no copy is made); what either stores afterwards does not reach the other.
TEST(SimpleInput, CopiedValuesReadAsTheSourceUntilEitherStores)
{
    for (int cls = 0; cls < 4; ++cls) {
        SCOPED_TRACE(cls);
        TSimpleInputSSearch source = InputOfClass(cls);
        for (int b = 3; b <= 200; b += 7)
            source.StoreEvaluation(b, 1, b % 2 ? 0.5 : 0.25, b / 10.0, 0, 0);
        if (cls == 3) source.SetValue(9, 3.0); // moves to floats
        TSimpleInputSSearch copy(ItemOfKind(0), true);
        copy.Allocate(10);
        copy.CopyValuesFrom(source);
        EXPECT_EQ(copy.StorageClass(), source.StorageClass());
        EXPECT_EQ(copy.BarCount(), source.BarCount());
        for (int b = -1; b <= 202; ++b) {
            EXPECT_EQ(copy.GetValue(b), source.GetValue(b)) << b;
            ASSERT_EQ(copy.GetDetail(b), source.GetDetail(b)) << b;
        }
        // Either side storing (a value, an occurrence, a move to floats) leaves the others as they
        // were: an input copied whole reads the same storage too.
        const auto reads = [](const TSimpleInputSSearch& In, int Bar) {
            const auto* d = In.GetDetail(Bar);
            return std::pair{In.GetValue(Bar), d != nullptr ? d->Distance : -1.0};
        };
        const TSimpleInputSSearch third = copy;
        const std::vector<int> bars = {10, 17, 24, 31};
        std::vector<std::pair<double, double>> before;
        for (int b : bars)
            before.push_back(reads(source, b));
        source.StoreEvaluation(10, 1, 0.75, 1, 0, 0);
        source.SetValue(10, 0.75);
        EXPECT_EQ(reads(copy, 10), before[0]);
        copy.SetValue(17, 1e10);
        copy.SetValue(24, 0.0);
        copy.StoreEvaluation(31, 1, 1.0, 9.5, 0, 0);
        EXPECT_NE(reads(copy, 17), before[1]);
        EXPECT_NE(reads(copy, 24), before[2]);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            if (i > 0) EXPECT_EQ(reads(source, bars[i]), before[i]) << bars[i];
            EXPECT_EQ(reads(third, bars[i]), before[i]) << bars[i];
        }
    }
}

TEST(SimpleInput, LeadOfPriceKindsAndInactiveInputs)
{
    qv::TEvListItem item = ItemOfKind(34);
    item.Event.PriceMove.PRICE0 = 2;
    TSimpleInputSSearch in(item, true);
    in.Allocate(200);
    in.StoreEvaluation(102, 1, 1.0, 0, 0, 0);
    in.StoreEvaluation(103, 1, 1.0, 0, 0, 0);
    EXPECT_EQ(in.ValueAt(102, 100), 1.0);
    EXPECT_EQ(in.ValueAt(103, 100), 1e10);
    in.Active = false;
    EXPECT_EQ(in.ValueAt(102, 100), 1e10);
}

TEST(SimpleInput, NormalizeLeavesAFlatSeriesAndMapsOthers)
{
    qv::TEvListItem item = ItemOfKind(30);
    item.Event.NumericSeries.NEV1 = 3; // a numeric series other than the plain one
    TSimpleInputSSearch in(item, true);
    ASSERT_EQ(in.StorageClass(), 0);
    in.Allocate(4);
    for (int b = 0; b < 4; ++b)
        in.SetValue(b, 2.0);
    in.Normalize();
    EXPECT_EQ(in.GetValue(3), 2.0);
    in.SetValue(0, 1.0);
    in.SetValue(3, 3.0);
    in.Normalize();
    EXPECT_EQ(in.GetValue(0), 0.0);
    EXPECT_EQ(in.GetValue(1), 0.5);
    EXPECT_EQ(in.GetValue(3), 1.0);
}

TEST(SimpleInput, OccurrencesCountRuns)
{
    TSimpleInputSSearch in = InputOfClass(2);
    for (int b : {3, 4, 8, 10, 11, 12})
        in.SetValue(b, 1.0);
    in.CountOccurrences(0, 20);
    EXPECT_EQ(in.Occurrences, 3);
    in.CountOccurrences(4, 9);
    EXPECT_EQ(in.Occurrences, 2);
}

TEST(SimpleInput, PlaceholderSetKnowsOnlyItsCount)
{
    qv::TInputsSimple set(4);
    EXPECT_EQ(set.Count(), 4);
    EXPECT_THROW(set.Value(0, 0, 0), std::logic_error);
}

} // namespace
