#pragma once
// Storage in whole cache lines of its own: what one thread writes while another reads the values
// around it shares no cache line with them.
#include <cstddef>
#include <new>
#include <vector>

namespace qv {

inline constexpr std::size_t CacheLineBytes = 64;

template <class T> struct TCacheLineAllocator
{
    using value_type = T;
    TCacheLineAllocator() noexcept = default;
    template <class U> TCacheLineAllocator(const TCacheLineAllocator<U>&) noexcept {}
    T* allocate(std::size_t N)
    {
        const std::size_t bytes = (N * sizeof(T) + CacheLineBytes - 1) / CacheLineBytes * CacheLineBytes;
        return static_cast<T*>(::operator new (bytes, std::align_val_t{CacheLineBytes}));
    }
    void deallocate(T* P, std::size_t) noexcept { ::operator delete (P, std::align_val_t{CacheLineBytes}); }
    template <class U> bool operator==(const TCacheLineAllocator<U>&) const noexcept { return true; }
};

template <class T> using TLineVector = std::vector<T, TCacheLineAllocator<T>>;

} // namespace qv
