#pragma once
// Parts of one computation at once: RunParts runs Part(0) .. Part(Count - 1) on the calling thread
// and one worker thread for every further hardware thread, kept for the program's life, and returns
// when every part has run. The parts run in no particular order and must not depend on each other;
// each writes only its own results, which the caller then joins in order (so the result never
// depends on the threads).
#include <algorithm>
#include <functional>

namespace qv {

// How many parts are worth splitting a computation into: the worker threads plus the calling one,
// that is the hardware threads (1 when no worker thread could be started).
int ParallelPartsAvailable();

// Ends the worker threads while no computation runs, before the program's libraries put away what
// the threads' own state refers to (the window system's per-thread font caches): a worker that
// outlived them would leave that state behind. Later computations run on the calling thread.
void StopParallelParts();

// Runs every part and returns when all are done; Part(0) always runs on the calling thread (which
// then takes whatever part no worker took). A part that throws does not stop the others; the first
// exception (by part number) is thrown again here once all have run. A call from inside a part is
// allowed.
void RunParts(int Count, const std::function<void(int)>& Part);

// Item(0) .. Item(Count - 1) over Parts parts (0: ParallelPartsAvailable()), each part taking the next
// item left as it finishes one. Progress (when given) hears the items done so far, only on the calling
// thread (after each item that thread runs, and once at the end), where a progress window may be
// updated; each item must write only its own results.
void RunItemsInParts(int Count, int Parts, const std::function<void(int)>& Item,
                     const std::function<void(int Done)>& Progress = {});

// Each(I) for every I of First..Last, in parts at once when the range is long: each part takes a run
// of at least ItemsPerPart consecutive items (at most one part per hardware thread); a short range
// runs on the calling thread. Each(I) must write only what belongs to item I.
template <class Body> void ForEachInParts(int First, int Last, int ItemsPerPart, const Body& Each)
{
    const int count = Last - First + 1;
    if (count <= 0) return;
    const int parts = std::clamp(count / std::max(1, ItemsPerPart), 1, ParallelPartsAvailable());
    if (parts == 1) {
        for (int i = First; i <= Last; ++i)
            Each(i);
        return;
    }
    RunParts(parts, [&](int p) {
        const int begin = First + static_cast<int>(static_cast<long long>(count) * p / parts);
        const int end = First + static_cast<int>(static_cast<long long>(count) * (p + 1) / parts);
        for (int i = begin; i < end; ++i)
            Each(i);
    });
}

} // namespace qv
