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

// Runs every part and returns when all are done. A part that throws does not stop the others; the
// first exception (by part number) is thrown again here once all have run. A call from inside a part
// is allowed (the calling thread then runs what no worker takes).
void RunParts(int Count, const std::function<void(int)>& Part);

// Item(0) .. Item(Count - 1) in waves of Parts items (0: ParallelPartsAvailable()), each wave run
// through RunParts; after each wave AfterWave (when given) hears the wave's last item, on the calling
// thread, where a progress window may be updated.
void RunPartsInWaves(int Count, int Parts, const std::function<void(int)>& Item,
                     const std::function<void(int)>& AfterWave = {});

} // namespace qv
