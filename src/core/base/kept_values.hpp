#pragma once
// Values worked out once for a key and kept for the calls after it, by any thread: what pictures
// drawn frame after frame ask again and again. All are let go once Most are kept (the keys of
// pictures long gone). A value is a function of its key alone: each thread keeps the values it has
// used in a table of its own too, which it reads without the lock.
#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace qv {

template <class Key, class Value, class Hash = std::hash<Key>> class TKeptValues
{
public:
    explicit TKeptValues(std::size_t Most) : most_(Most) {}

    // The value kept for K, else Make()'s (worked out without the lock), kept from now on.
    template <class Make> Value Get(const Key& K, Make&& make)
    {
        Map& own = Own();
        if (const auto at = own.find(K); at != own.end()) return at->second;
        Value value;
        bool found = false;
        {
            const std::lock_guard<std::mutex> lock(guard_);
            if (const auto at = kept_.find(K); at != kept_.end()) {
                value = at->second;
                found = true;
            }
        }
        if (!found) {
            value = std::forward<Make>(make)();
            const std::lock_guard<std::mutex> lock(guard_);
            Keep(kept_, K, value);
        }
        Keep(own, K, value);
        return value;
    }

private:
    using Map = std::unordered_map<Key, Value, Hash>;
    void Keep(Map& M, const Key& K, const Value& V) const
    {
        if (M.size() >= most_) M.clear();
        M.insert_or_assign(K, V);
    }
    // This thread's table for this object.
    Map& Own() const
    {
        thread_local std::unordered_map<const TKeptValues*, Map> tables;
        return tables[this];
    }

    std::size_t most_;
    std::mutex guard_;
    Map kept_;
};

} // namespace qv
