#pragma once
// One network input: an item of the model's events list and its value at every bar of the network
// window's time axis, kept in one of four compact storage classes chosen by the event's kind:
//   0  a single-precision float a bar (graded values), and a detail object per bar once one is kept,
//   1  a sparse list of occurring bars (TWInfo, with their details) and a 16-bit index per bar,
//   2  one bit per bar (on/off events without details),
//   3  a 16-bit number per bar, the value x 30000 (values 0 .. 65535/30000).
// A value class 3 cannot hold, or a 65535th occurring bar of class 1, moves the input to class 0
// with what it holds (the storage is exact for what it keeps: nothing is clipped).
// Training moves the orb and the shift of orb-dependent inputs (the item's Orb and Shift); the value
// read then is the stored value times the orb influence of the bar's event distance.
#include "events/models/ev_list.hpp"
#include "events/models/model_occurrence.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

struct EvaluationContext;

// One occurring bar of a class-1 input.
struct TWInfo
{
    std::int32_t Bar = 0;
    std::int32_t Detail = -1; // its detail's place in the input's details, or -1: none
    double Value = 0;
};

class TSimpleInputSSearch
{
    // What every read touches comes first, in one cache line: the class's storage, the bar count,
    // the lead and the three flags, and class 1's items.
    const void* data_ = nullptr; // the storage array of the class
    std::size_t size_ = 0;       // its elements
    // Bar b's storage lies at byte ((b >> byteShiftRight_) << byteShiftLeft_) of data_.
    std::uint8_t byteShiftRight_ = 0;
    std::uint8_t byteShiftLeft_ = 0;
    int class_ = 1;
    int barCount_ = 0;
    int lead_ = 0;
    bool hasLead_ = false; // kinds 34 and 35: known up to lead_ bars past the learning border

public:
    bool HasOrb = false;
    bool IsPriceRange = false;
    bool Active = true;

private:
    const TWInfo* items_ = nullptr; // class 1's occurring bars

    // The values and details as stored. The details of both classes lie by value in DetailPool;
    // class 0 keeps per bar its detail's place there (NoDetail: none), empty until one is kept,
    // class 1 in its items. Inputs given another's values (CopyValuesFrom, a copy of the input)
    // read one table together, which none of them changes: the first to store a value of its own
    // goes on in a copy of the table.
    struct Storage
    {
        std::vector<float> Floats;         // class 0
        std::vector<std::uint16_t> Index;  // class 1
        std::vector<std::uint64_t> Bits;   // class 2, bar b in bit b % 64 of word b / 64
        std::vector<std::uint16_t> Scaled; // class 3
        std::vector<TWInfo> Items;         // class 1
        std::vector<std::int32_t> DetailAt;
        std::vector<TEvInfoElementAbout> DetailPool;
    };
    std::shared_ptr<Storage> storage_ = std::make_shared<Storage>();
    static constexpr std::int32_t NoDetail = -1;

public:
    // Copies the item; Suboptimised is false when input suboptimisation is switched off.
    TSimpleInputSSearch(const TEvListItem& Item, bool Suboptimised);

    TEvListItem Definition; // the event; its Orb, Shift and Sharpness are what training moves
    double LastOrbStep = 0;
    double LastShiftStep = 0;
    std::int32_t Occurrences = 0;
    double PeriodTime = 1e10;
    double PeriodBars = 1e10;

    int BarCount() const { return barCount_; }
    int StorageClass() const { return class_; }

    // Fresh storage for bars 0..N of the class: class 0 all 0.0 without details, class 1 no items,
    // class 2 all clear, class 3 all 0.
    void Allocate(int N);
    double GetValue(int Bar) const
    {
        const auto b = static_cast<std::size_t>(Bar);
        if (Bar < 0 || b >= size_) return 1e10;
        switch (class_) {
        case 0:
            return static_cast<double>(static_cast<const float*>(data_)[b]);
        case 1: {
            const std::uint16_t k = static_cast<const std::uint16_t*>(data_)[b];
            return k == 65535 ? 1e10 : items_[k].Value;
        }
        case 2:
            return (static_cast<const std::uint64_t*>(data_)[b / 64] >> (b % 64)) & 1u ? 1.0 : 1e10;
        default:
            return static_cast<const std::uint16_t*>(data_)[b] / 30000.0;
        }
    }
    // Asks the processor to fetch the bar's storage ahead of a read.
    void Prefetch(int Bar) const
    {
        const auto b = static_cast<std::size_t>(Bar);
        if (b < size_)
            __builtin_prefetch(static_cast<const char*>(data_) + ((b >> byteShiftRight_) << byteShiftLeft_));
    }
    void SetValue(int Bar, double Value);
    // The bar's detail object, or none.
    const TEvInfoElementAbout* GetDetail(int Bar) const;
    // Stored in class 0 and at a class-1 bar with an item; dropped otherwise.
    void SetDetail(int Bar, const TEvInfoElementAbout& Detail);
    // Source's bars, storage and details in place of this input's own: the values of an input of the
    // same event evaluated elsewhere, without evaluating it. Both read the one table, without a copy,
    // until either stores a value (see Storage); inputs of several threads may share it so, as long
    // as each thread stores only into its own inputs.
    void CopyValuesFrom(const TSimpleInputSSearch& Source);

    // One evaluation at Bar: Count 0 when the event does not occur, its value and three detail
    // numbers (the first the event's distance from exactness).
    void StoreEvaluation(int Bar, int Count, double Value, double Detail1, double Detail2, double Detail3);
    // Evaluates the event at Bar through the series driver and stores it.
    void EvaluateAt(int Bar, const EvaluationContext& Context);

    // What the network reads (see the header comment); kinds 34 and 35 are empty past Anchor plus
    // their lead, an inactive input is empty.
    double ValueAt(int Bar, int Anchor) const
    {
        if (!Active) return 1e10;
        double v = GetValue(Bar);
        if (HasOrb && v != 1e10 && Definition.Orb != 1e10 && Definition.Shift != 1e10)
            v = OrbAdjusted(v, Bar);
        if (hasLead_ && static_cast<long long>(Bar) > static_cast<long long>(Anchor) + lead_) return 1e10;
        return v;
    }
    // Numeric series other than the plain one: every bar mapped onto 0..1 by the range of its
    // non-empty values, when that range is not a single value.
    void Normalize();
    // Occurrences := the runs of non-empty, non-zero values over FirstBar..Anchor; 1000 for the
    // numeric kinds.
    void CountOccurrences(int FirstBar, int Anchor);
    // The description of the event.
    std::string Text() const;

    // Storage bytes per bar (without class 1's items).
    static int BytesPerBar(int StorageClass);

private:
    void MoveToFloatClass();
    void PointAtStorage();
    // The storage to store into: the input's own, copied first when other inputs read it too.
    Storage& Own();
    // v times the orb influence of the bar's detail, when it has one.
    double OrbAdjusted(double v, int Bar) const;
};

// The storage class of an item's event: the rules in order, a later one overriding an earlier one.
int InputStorageClass(const TEventDef& Event, bool Suboptimised);

} // namespace qv
