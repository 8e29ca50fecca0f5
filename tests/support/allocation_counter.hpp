#pragma once
// Counts the heap allocations (operator new) of the calling thread, for tests that show a routine
// allocates nothing per call. The counting operator new lives in the same file as the counter, so
// only the test binaries that use a counter have their allocations counted.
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

} // namespace testsupport
