#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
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

// One RunParts call: its parts are handed out by a counter, so every thread that helps takes the next.
struct Job
{
    const std::function<void(int)>* Part = nullptr;
    int Count = 0;
    std::atomic<int> Next{0};
    std::atomic<int> Done{0};
    std::vector<std::exception_ptr> Errors;
    std::mutex Mutex;
    std::condition_variable Finished;

    // Runs parts until none is left.
    void Work()
    {
        for (;;) {
            const int p = Next.fetch_add(1);
            if (p >= Count) return;
            Run(p);
        }
    }
    void Run(int p)
    {
        try {
            (*Part)(p);
        } catch (...) {
            Errors[static_cast<std::size_t>(p)] = std::current_exception();
        }
        if (Done.fetch_add(1) + 1 == Count) {
            const std::lock_guard<std::mutex> lock(Mutex);
            Finished.notify_all();
        }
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
        try {
            for (int i = 0; i < workers; ++i)
                threads_.emplace_back([this] { Serve(); });
        } catch (const std::exception&) {
            // Fewer workers than asked: the callers do the rest themselves.
        }
    }
    ~Pool()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int Threads() const { return static_cast<int>(threads_.size()); }

    void Offer(const std::shared_ptr<Job>& job)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(job);
            queued_.fetch_add(1);
        }
        wake_.notify_all();
    }

private:
    void Serve()
    {
        for (;;) {
            // A painting hands out one job after another within microseconds, which a worker that
            // went to sleep would miss: before sleeping it looks out for the next one a little while.
            for (int spin = 0; spin < SpinRounds && queued_.load(std::memory_order_relaxed) == 0; ++spin)
                Pause();
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = jobs_.front();
                // A job with every part handed out leaves the queue; its running parts finish.
                if (job->Next.load() >= job->Count) {
                    PopFront();
                    continue;
                }
            }
            job->Work();
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!jobs_.empty() && jobs_.front() == job) PopFront();
        }
    }
    void PopFront()
    {
        jobs_.pop_front();
        queued_.fetch_sub(1);
    }
    static void Pause()
    {
#if defined(__SSE2__)
        _mm_pause();
#else
        std::this_thread::yield();
#endif
    }
    // About a tenth of a millisecond of looking out.
    static constexpr int SpinRounds = 4000;
    std::atomic<int> queued_{0};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

int ParallelPartsAvailable()
{
    return ThePool().Threads() + 1;
}

void RunParts(int Count, const std::function<void(int)>& Part)
{
    if (Count <= 0) return;
    if (Count == 1 || ThePool().Threads() == 0) {
        for (int p = 0; p < Count; ++p)
            Part(p);
        return;
    }
    auto job = std::make_shared<Job>();
    job->Part = &Part;
    job->Count = Count;
    job->Errors.resize(static_cast<std::size_t>(Count));
    // Part 0 is the calling thread's own; the workers hand out the others.
    job->Next = 1;
    ThePool().Offer(job);
    job->Run(0);
    job->Work();
    {
        std::unique_lock<std::mutex> lock(job->Mutex);
        job->Finished.wait(lock, [&] { return job->Done.load() == Count; });
    }
    for (const std::exception_ptr& e : job->Errors)
        if (e) std::rethrow_exception(e);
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
