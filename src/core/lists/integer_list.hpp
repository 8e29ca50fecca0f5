#pragma once
// TOrvuIntegerList: a list of 32-bit integers (per-bar marks, indices, counts).
#include <cstdint>
#include <vector>

namespace qv {

class TOrvuIntegerList
{
public:
    TOrvuIntegerList() = default;
    static TOrvuIntegerList CreateCopy(const TOrvuIntegerList& Source);
    TOrvuIntegerList(const TOrvuIntegerList&) = default;
    TOrvuIntegerList& operator=(const TOrvuIntegerList&) = default;
    virtual ~TOrvuIntegerList() = default;

    virtual void Add(std::int32_t Value);
    virtual void Clear();
    virtual void Delete(int Index);             // std::out_of_range outside 0..Count-1
    void Insert(int Index, std::int32_t Value); // std::out_of_range outside 0..Count
    int Count() const { return static_cast<int>(items_.size()); }
    std::int32_t GetItem(int Index) const;
    void SetItem(int Index, std::int32_t Value);
    void Fill(std::int32_t Value);
    // The sum of all items (0 for an empty list), kept in 64 bits so that it cannot wrap.
    std::int64_t Sum() const;
    int IndexOf(std::int32_t Value) const; // -1 when absent
    bool HasNear(std::int32_t Value, std::int32_t Tolerance) const;
    int CountOf(std::int32_t Value) const;
    // The most frequent value other than Marker and how often it occurs; a tie goes to the value that
    // occurs first. A list without such a value gives Marker and Count 0.
    std::int32_t MostFrequent(std::int32_t Marker, int& Count) const;

    const std::vector<std::int32_t>& Items() const { return items_; }
    int ElementSize() const { return 4; }

protected:
    std::vector<std::int32_t> items_;
};

} // namespace qv
