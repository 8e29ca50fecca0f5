#pragma once
// Parts of one computation at once: RunParts runs Part(0) .. Part(Count - 1) on the calling thread
// and one worker thread for every further hardware thread, kept for the program's life, and returns
// when every part has run. The parts run in no particular order and must not depend on each other;
// each writes only its own results, which the caller then joins in order (so the result never
// depends on the threads).
#include <functional>

namespace qv {

// How many parts are worth splitting a computation into: the worker threads plus the calling one,
// that is the hardware threads (1 when no worker thread could be started).
int ParallelPartsAvailable();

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

} // namespace qv
