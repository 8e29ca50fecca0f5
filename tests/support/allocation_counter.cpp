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

void* operator new(std::size_t size)
{
    ++tAllocations;
    if (tLimited) {
        if (size > tLargest) tLargest = size;
        if (size > tMaxBytes || ++tLimitedAllocations > tMaxCount) {
            tExceeded = true;
            throw std::bad_alloc();
        }
    }
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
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
