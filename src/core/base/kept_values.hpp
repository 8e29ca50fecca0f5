#pragma once
// Values worked out once for a key and kept for the calls after it, by any thread: what pictures
// drawn frame after frame ask again and again. All are let go once Most are kept (the keys of
// pictures long gone).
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
        {
            const std::lock_guard<std::mutex> lock(guard_);
            if (const auto at = kept_.find(K); at != kept_.end()) return at->second;
        }
        Value value = std::forward<Make>(make)();
        const std::lock_guard<std::mutex> lock(guard_);
        if (kept_.size() >= most_) kept_.clear();
        kept_.insert_or_assign(K, value);
        return value;
    }

private:
    std::size_t most_;
    std::mutex guard_;
    std::unordered_map<Key, Value, Hash> kept_;
};

} // namespace qv
