#pragma once
// Counts the heap allocations (operator new) of the calling thread, for tests that show a routine
// allocates nothing per call. The counting operator new lives in the same file as the counter, so
// only the test binaries that use a counter have their allocations counted.
#include <cstddef>

namespace testsupport {

class AllocationCounter
{
public:
    AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations of this thread since the counter was made.
    long Count() const;

private:
    long start_;
};

// While it lives, a request of this thread for more than MaxBytes at once, or one past MaxCount
// allocations, throws std::bad_alloc at once and is remembered, so a routine that would take
// gigabytes, or run two billion allocating steps, fails the test at once instead of exhausting the
// machine. Limits do not nest.
class AllocationLimit
{
public:
    AllocationLimit(std::size_t MaxBytes, long MaxCount);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // Whether a request was refused, and the largest request seen (refused ones included).
    bool Exceeded() const;
    std::size_t LargestRequest() const;
};

} // namespace testsupport
