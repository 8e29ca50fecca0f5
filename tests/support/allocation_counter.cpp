#include "support/allocation_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
thread_local long tAllocations = 0;
thread_local bool tLimited = false;
thread_local std::size_t tMaxBytes = 0;
thread_local long tMaxCount = 0;
thread_local long tLimitedAllocations = 0;
thread_local std::size_t tLargest = 0;
thread_local bool tExceeded = false;
} // namespace

// Every form of the plain and array operator new, with and without std::nothrow, takes its block from
// the one counting allocator, and every delete gives it back there: a block taken by one form (the
// standard library's temporary buffers take theirs with std::nothrow) may then be freed by any.
// The aligned forms stay the library's own, new and delete alike.
namespace {
void* Allocate(std::size_t size)
{
    ++tAllocations;
    if (tLimited) {
        if (size > tLargest) tLargest = size;
        if (size > tMaxBytes || ++tLimitedAllocations > tMaxCount) {
            tExceeded = true;
            return nullptr;
        }
    }
    return std::malloc(size != 0 ? size : 1);
}
void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace testsupport {

AllocationCounter::AllocationCounter() : start_(tAllocations) {}

long AllocationCounter::Count() const
{
    return tAllocations - start_;
}

AllocationLimit::AllocationLimit(std::size_t MaxBytes, long MaxCount)
{
    tMaxBytes = MaxBytes;
    tMaxCount = MaxCount;
    tLimitedAllocations = 0;
    tLargest = 0;
    tExceeded = false;
    tLimited = true;
}

AllocationLimit::~AllocationLimit()
{
    tLimited = false;
}

bool AllocationLimit::Exceeded() const
{
    return tExceeded;
}

std::size_t AllocationLimit::LargestRequest() const
{
    return tLargest;
}

} // namespace testsupport
