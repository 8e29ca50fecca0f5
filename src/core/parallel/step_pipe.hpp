#pragma once
// Work handed on in order from the calling thread to a second part running at once: the calling
// thread (the producer) fills the slots of a ring one after the other and gives each on; the other
// part consumes them in the order given, as far behind as the ring allows. When no worker comes to
// consume within a short while (every thread busy), the calling thread consumes the slots itself,
// each as it is given, so the same slots are consumed in the same order either way.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>

namespace qv {

class TStepPipe
{
public:
    // Slots: the ring's size (at least 2); Consume(k) consumes slot k (0 .. Slots - 1).
    TStepPipe(int Slots, std::function<void(int Slot)> Consume);

    // Runs Produce on the calling thread, with the consumer on another part (Together) or on the
    // calling thread as each slot is given; returns once every slot given is consumed. An exception
    // of Consume ends the production at its next Take and is thrown here; one of Produce is thrown
    // once the slots given before it are consumed.
    void Run(const std::function<void()>& Produce, bool Together = true);

    // In Produce: the slot to fill next (waits while every slot is given and not yet consumed).
    int Take();
    // In Produce: the slot taken is filled.
    void Give();
    // In Produce: returns once every slot given is consumed.
    void Drain();

    // After Run: whether the calling thread consumed the slots (no other part came in time).
    bool ConsumedByCaller() const { return door_.load(std::memory_order_relaxed) == CallerDoor; }

private:
    static constexpr std::int64_t Closed = std::int64_t{1} << 62;
    static constexpr int OpenDoor = 0, ConsumerDoor = 1, CallerDoor = 2;
    // How long the producer waits at a full ring for the consumer's part to start.
    static constexpr std::chrono::microseconds ComingAtMost{500};
    struct Failed
    {
    };

    bool ConsumerCame(bool Wait);
    void ConsumeUpTo(std::int64_t End);
    void WaitConsumed(std::int64_t Target);
    void Consumer();
    void Close();

    int slots_;
    std::function<void(int)> consume_;
    // The producer's own counts: slots given, and the consumed count last read.
    std::int64_t given_ = 0, seenConsumed_ = 0;
    std::chrono::steady_clock::time_point started_;
    alignas(64) std::atomic<std::int64_t> givenOut_{0}; // given_ for the consumer, | Closed at the end
    std::atomic<bool> consumerWaits_{false};
    alignas(64) std::atomic<std::int64_t> consumed_{0};
    alignas(64) std::atomic<std::int64_t> wakeAt_{0}; // the producer sleeps until consumed_ reaches it
    std::atomic<int> door_{OpenDoor};
    std::atomic<bool> failed_{false};
    std::exception_ptr error_;
};

} // namespace qv
