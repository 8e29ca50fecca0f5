#pragma once
// TOrvuSingleList: a list of numbers kept as 6-byte reals (about 12 significant digits) to save
// memory on long series. Values are converted on every access; 1e10, the empty value, is held exactly.
#include "core/binary/real48.hpp"

#include <cstdint>
#include <vector>

namespace qv {

class TOrvuSingleList
{
public:
    TOrvuSingleList() = default;
    static TOrvuSingleList CreateCopy(const TOrvuSingleList& Source);
    TOrvuSingleList(const TOrvuSingleList&) = default;
    TOrvuSingleList& operator=(const TOrvuSingleList&) = default;
    virtual ~TOrvuSingleList() = default;

    // A value outside the 6-byte range throws std::overflow_error and leaves the list unchanged.
    virtual void Add(double Value);
    virtual void Clear();
    virtual void Delete(int Index);       // std::out_of_range outside 0..Count-1
    void Insert(int Index, double Value); // std::out_of_range outside 0..Count
    int Count() const { return static_cast<int>(items_.size()); }
    double GetItem(int Index) const;
    void SetItem(int Index, double Value);
    void Fill(double Value);
    int ElementSize() const { return 8; }

    // Over the values that are not 1e10, starting from +1e300 and -1e300.
    void MinMax(double& Min, double& Max) const;
    // Over the indices From..To (limited to the list), skipping values equal to Empty.
    void MinMaxRange(double& Min, double& Max, int From, int To, double Empty) const;
    // The range of the central Percent percent: repeatedly drops the first smallest and the first
    // largest value; the first round always takes place, even for 100 percent.
    void TrimmedRange(std::uint8_t Percent, int MaxRemoved, double& Min, double& Max) const;

protected:
    std::vector<Real48> items_;
};

} // namespace qv
