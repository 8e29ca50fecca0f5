#pragma once
// TOrvuBooleanList: a list of booleans (per-bar flags); it has only the common list operations.
#include <cstdint>
#include <vector>

namespace qv {

class TOrvuBooleanList
{
public:
    TOrvuBooleanList() = default;
    virtual ~TOrvuBooleanList() = default;

    virtual void Add(bool Value);
    virtual void Clear();
    virtual void Delete(int Index);     // std::out_of_range outside 0..Count-1
    void Insert(int Index, bool Value); // std::out_of_range outside 0..Count
    int Count() const { return static_cast<int>(items_.size()); }
    bool GetItem(int Index) const;
    int ElementSize() const { return 1; }

protected:
    std::vector<std::uint8_t> items_; // one byte per item, 0 or 1
};

} // namespace qv
