#pragma once
// TOrvuStack: a bounded stack of objects that belong to the caller (oldest first). Pushing onto a
// full stack hands the oldest item back to the caller, who disposes of it; the stack never frees.
#include <cstddef>
#include <vector>

namespace qv {

template <class T> class TOrvuStack
{
public:
    explicit TOrvuStack(int Limit) : limit_(Limit) {}
    virtual ~TOrvuStack() = default;

    // When Count >= Limit the oldest item is removed first and returned; otherwise nullptr.
    T* Push(T* Item)
    {
        T* removed = nullptr;
        if (Count() >= limit_ && !items_.empty()) {
            removed = items_.front();
            items_.erase(items_.begin());
        }
        items_.push_back(Item);
        return removed;
    }
    // Removes the newest item, when there is one, without returning or freeing it.
    void DropTop()
    {
        if (!items_.empty()) items_.pop_back();
    }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }
    int Limit() const { return limit_; }
    // Item 0 is the oldest, Count - 1 the newest.
    T* GetItem(int Index) const { return items_.at(static_cast<std::size_t>(Index)); }

protected:
    std::vector<T*> items_;
    int limit_;
};

} // namespace qv
