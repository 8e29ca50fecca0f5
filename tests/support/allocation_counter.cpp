#include "support/allocation_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
thread_local long tAllocations = 0;
}

void* operator new(std::size_t size)
{
    ++tAllocations;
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

} // namespace testsupport
