#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

void Pause()
{
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Calls Ready() while pausing, for about Microseconds; true as soon as it answers true.
template <class Ready> bool SpinFor(int Microseconds, Ready&& ready)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(Microseconds);
    for (;;) {
        // The clock costs as much as a pause: look at it every few rounds only.
        for (int i = 0; i < 16; ++i) {
            if (ready()) return true;
            Pause();
        }
        if (Clock::now() >= until) return ready();
    }
}

// A lock held for a few instructions at a time, never around a call that may sleep.
class SpinLock
{
public:
    void lock()
    {
        for (int tries = 0; flag_.exchange(true, std::memory_order_acquire); ++tries) {
            while (flag_.load(std::memory_order_relaxed)) {
                if (tries < 64)
                    Pause();
                else
                    std::this_thread::yield(); // its holder was put aside
            }
        }
    }
    void unlock() { flag_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> flag_{false};
};

// One RunParts call. Its parts are handed out by a counter, so every thread that helps takes the
// next; it lives until the calling thread and every helper that took it have let it go.
struct Job
{
    const std::function<void(int)>* Part = nullptr;
    int Count = 0;
    // Each on its own cache line: every helper writes both.
    alignas(64) std::atomic<int> Next{1}; // part 0 is the calling thread's own
    alignas(64) std::atomic<int> Done{0};
    // How many sleeping workers were woken for it (at most Count - 1).
    std::atomic<int> Asked{0};
    std::chrono::steady_clock::time_point Offered;
    std::atomic<int> Holders{1};
    // The calling thread sleeps on Done (and is woken by the part that ends last).
    std::atomic<bool> CallerSleeps{false};
    std::mutex ErrorMutex;
    int ErrorPart = INT_MAX;
    std::exception_ptr Error;

    void Run(int p)
    {
        try {
            (*Part)(p);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(ErrorMutex);
            if (p < ErrorPart) {
                ErrorPart = p;
                Error = std::current_exception();
            }
        }
        if (Done.fetch_add(1, std::memory_order_seq_cst) + 1 == Count &&
            CallerSleeps.load(std::memory_order_seq_cst))
            Done.notify_one();
    }
    void Release()
    {
        if (Holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
};

class Pool
{
public:
    Pool()
    {
        // One worker for every hardware thread but the caller's.
        const int hardware = static_cast<int>(std::thread::hardware_concurrency());
        const int workers = std::max(hardware - 1, 0);
        bells_ = std::make_unique<Bell[]>(static_cast<std::size_t>(std::max(workers, 1)));
        sleepingWords_ = std::max(1, (workers + 63) / 64);
        sleeping_ = std::make_unique<std::atomic<std::uint64_t>[]>(static_cast<std::size_t>(sleepingWords_));
        open_.reserve(16);
        try {
            for (int i = 0; i < workers; ++i)
                threads_.emplace_back([this, i] { Serve(i); });
        } catch (const std::exception&) {
            // Fewer workers than asked: the callers do the rest themselves.
        }
    }
    ~Pool() { Stop(); }

    // Ends and joins every worker; the callers then run their parts themselves.
    void Stop()
    {
        stop_.store(true);
        for (std::size_t i = 0; i < threads_.size(); ++i)
            Ring(static_cast<int>(i));
        for (std::thread& t : threads_)
            t.join();
        threads_.clear();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int Threads() const { return static_cast<int>(threads_.size()); }

    // Makes the job's parts 1 .. Count - 1 open to every worker that looks for work and wakes a
    // sleeping one or two, each of which wakes more while parts are left. Waking is one by one, the
    // lowest-numbered sleeper first, so short jobs wake few workers and the same few keep coming.
    void Offer(Job& job)
    {
        job.Offered = std::chrono::steady_clock::now();
        {
            const std::lock_guard<SpinLock> lock(lock_);
            job.Holders.fetch_add(1, std::memory_order_relaxed); // the open list's
            open_.push_back(&job);
        }
        openCount_.fetch_add(1, std::memory_order_seq_cst);
        // A worker looking out takes the job at once and wakes others itself.
        Invite(job, spinning_.load(std::memory_order_relaxed) > 0 ? 1 : 2);
    }

    // Runs the job's open parts on this thread until none is left.
    void Work(Job& job)
    {
        for (;;) {
            const int p = job.Next.fetch_add(1, std::memory_order_relaxed);
            if (p >= job.Count) return;
            if (p == job.Count - 1) Withdraw(job); // no part left for anyone else
            job.Run(p);
        }
    }

private:
    struct alignas(64) Bell
    {
        std::atomic<std::uint32_t> Rings{0};
    };

    // How long a worker with nothing to do looks out for the next job before it sleeps, and how
    // many do at once: a painting hands out one job after another within microseconds, which
    // sleeping workers would join late; more of them would only take processor time from the
    // threads that have work.
    static constexpr int LookOutMicroseconds = 50;
    static constexpr int LookingOutAtMost = 2;
    // About how long a woken worker takes to come on a busy machine.
    static constexpr int WakeUpMicroseconds = 50;

    void Withdraw(Job& job)
    {
        bool found = false;
        {
            const std::lock_guard<SpinLock> lock(lock_);
            const auto it = std::find(open_.begin(), open_.end(), &job);
            if (it != open_.end()) {
                open_.erase(it);
                found = true;
            }
        }
        if (found) {
            openCount_.fetch_sub(1, std::memory_order_seq_cst);
            job.Release();
        }
    }

    // The oldest open job with a part left, held for this thread; nullptr when there is none.
    Job* TakeOpen()
    {
        if (openCount_.load(std::memory_order_seq_cst) == 0) return nullptr;
        const std::lock_guard<SpinLock> lock(lock_);
        for (Job* job : open_)
            if (job->Next.load(std::memory_order_relaxed) < job->Count) {
                job->Holders.fetch_add(1, std::memory_order_relaxed);
                return job;
            }
        return nullptr;
    }

    // Whether the parts left would take the threads on the job longer than a woken worker takes
    // to come, at the pace the parts have ended so far (true when none has ended yet).
    static bool WorthWaking(const Job& job)
    {
        const int left = job.Count - job.Next.load(std::memory_order_relaxed);
        if (left <= 0) return false;
        const int done = job.Done.load(std::memory_order_relaxed);
        if (done == 0) return true;
        const auto spent = std::chrono::steady_clock::now() - job.Offered;
        return spent * left / done > std::chrono::microseconds(WakeUpMicroseconds);
    }

    // Wakes up to Workers sleeping workers for the job while it has parts left.
    void Invite(Job& job, int Workers)
    {
        for (; Workers > 0; --Workers) {
            if (job.Next.load(std::memory_order_relaxed) >= job.Count) return;
            if (job.Asked.fetch_add(1, std::memory_order_relaxed) >= job.Count - 1) return;
            if (!RingASleeper()) return;
        }
    }

    // Wakes one sleeping worker; false when none sleeps.
    bool RingASleeper()
    {
        for (int w = 0; w < sleepingWords_; ++w) {
            std::atomic<std::uint64_t>& word = sleeping_[static_cast<std::size_t>(w)];
            std::uint64_t sleeping = word.load(std::memory_order_seq_cst);
            while (sleeping != 0) {
                const std::uint64_t one = sleeping & (~sleeping + 1);
                if (word.compare_exchange_weak(sleeping, sleeping & ~one, std::memory_order_seq_cst)) {
                    Ring(64 * w + __builtin_ctzll(one));
                    return true;
                }
            }
        }
        return false;
    }

    void Ring(int Worker)
    {
        Bell& bell = bells_[static_cast<std::size_t>(Worker)];
        bell.Rings.fetch_add(1, std::memory_order_seq_cst);
        bell.Rings.notify_one();
    }

    void Serve(int Worker)
    {
        Bell& bell = bells_[static_cast<std::size_t>(Worker)];
        std::atomic<std::uint64_t>& sleeping = sleeping_[static_cast<std::size_t>(Worker / 64)];
        const std::uint64_t me = std::uint64_t{1} << (Worker % 64);
        const auto jobOpen = [this] {
            return openCount_.load(std::memory_order_relaxed) != 0 || stop_.load(std::memory_order_relaxed);
        };
        while (!stop_.load()) {
            if (Job* job = TakeOpen()) {
                if (WorthWaking(*job)) Invite(*job, 2);
                Work(*job);
                job->Release();
                continue;
            }
            if (spinning_.fetch_add(1, std::memory_order_relaxed) < LookingOutAtMost) {
                const bool found = SpinFor(LookOutMicroseconds, jobOpen);
                spinning_.fetch_sub(1, std::memory_order_relaxed);
                if (found) continue;
            } else {
                spinning_.fetch_sub(1, std::memory_order_relaxed);
            }
            // Sleep until rung, unless a job came meanwhile: an Offer that found this worker's bit
            // rings it; one that did not came before the bit, and so before the look below.
            const std::uint32_t rings = bell.Rings.load(std::memory_order_seq_cst);
            sleeping.fetch_or(me, std::memory_order_seq_cst);
            if (openCount_.load(std::memory_order_seq_cst) == 0 && !stop_.load(std::memory_order_seq_cst))
                bell.Rings.wait(rings, std::memory_order_seq_cst);
            sleeping.fetch_and(~me, std::memory_order_seq_cst);
        }
    }

    SpinLock lock_;
    std::vector<Job*> open_;
    std::atomic<int> openCount_{0};
    std::atomic<int> spinning_{0};
    // A bit for every worker asleep, set by the worker and cleared by whoever rings it.
    std::unique_ptr<std::atomic<std::uint64_t>[]> sleeping_;
    int sleepingWords_ = 1;
    std::atomic<bool> stop_{false};
    std::unique_ptr<Bell[]> bells_;
    std::vector<std::thread> threads_;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

void StopParallelParts()
{
    ThePool().Stop();
}

int ParallelPartsAvailable()
{
    return ThePool().Threads() + 1;
}

void RunParts(int Count, const std::function<void(int)>& Part)
{
    if (Count <= 0) return;
    Pool& pool = ThePool();
    if (Count == 1 || pool.Threads() == 0) {
        for (int p = 0; p < Count; ++p)
            Part(p);
        return;
    }
    Job* job = new Job;
    job->Part = &Part;
    job->Count = Count;
    pool.Offer(*job);
    job->Run(0);
    pool.Work(*job);
    // The parts other threads took: they are running, most end within microseconds.
    const auto done = [job, Count] { return job->Done.load(std::memory_order_acquire) == Count; };
    if (!SpinFor(30, done)) {
        job->CallerSleeps.store(true, std::memory_order_seq_cst);
        for (int d = job->Done.load(std::memory_order_seq_cst); d != Count;
             d = job->Done.load(std::memory_order_seq_cst))
            job->Done.wait(d, std::memory_order_seq_cst);
    }
    std::exception_ptr error = std::move(job->Error); // thrown on this thread, freed on it too
    job->Release();
    if (error) std::rethrow_exception(error);
}

void RunItemsInParts(int Count, int Parts, const std::function<void(int)>& Item,
                     const std::function<void(int Done)>& Progress)
{
    if (Count <= 0) return;
    const int parts = std::min(Count, std::max(1, Parts > 0 ? Parts : ParallelPartsAvailable()));
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> next{0}, done{0};
    RunParts(parts, [&](int) {
        const bool calling = std::this_thread::get_id() == caller;
        for (int i = next.fetch_add(1); i < Count; i = next.fetch_add(1)) {
            Item(i);
            const int d = done.fetch_add(1) + 1;
            if (calling && Progress) Progress(d);
        }
    });
    if (Progress) Progress(Count);
}

} // namespace qv
