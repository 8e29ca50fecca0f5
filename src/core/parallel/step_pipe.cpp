/*
 * Links a producer and a consumer through two growing counts, givenOut_ and consumed_; a count
 * modulo slots_ gives the slot. door_ settles once per Run who consumes: Consumer and ConsumerCame
 * each try to swap it from OpenDoor, and the first to succeed decides. Within Produce, Take comes
 * before a slot is filled and Give after it; Close follows once Produce has ended. Each side
 * sleeps on the other's count and announces this in consumerWaits_ or wakeAt_.
 */
#include "core/parallel/step_pipe.hpp"

#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

namespace qv {

namespace {

constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();

} // namespace

TStepPipe::TStepPipe(int Slots, std::function<void(int Slot)> Consume)
    : slots_(std::max(Slots, 2)), consume_(std::move(Consume))
{
}

void TStepPipe::Run(const std::function<void()>& Produce, bool Together)
{
    given_ = seenConsumed_ = 0;
    givenOut_.store(0, std::memory_order_relaxed);
    consumed_.store(0, std::memory_order_relaxed);
    wakeAt_.store(Never, std::memory_order_relaxed);
    consumerWaits_.store(false, std::memory_order_relaxed);
    failed_.store(false, std::memory_order_relaxed);
    error_ = nullptr;
    door_.store(Together ? OpenDoor : CallerDoor, std::memory_order_relaxed);
    started_ = std::chrono::steady_clock::now();
    std::exception_ptr produced;
    const auto producer = [&] {
        try {
            Produce();
        } catch (const Failed&) {
            // the consumer's exception is thrown below
        } catch (...) {
            produced = std::current_exception();
        }
        // Reached after an exception as well; without the Closed mark the consumer would sleep on
        // and RunParts would not return.
        Close();
    };
    if (Together)
        RunParts(2, [&](int Part) {
            if (Part == 0)
                producer();
            else
                Consumer();
        });
    else
        producer();
    // When both sides threw, the consumer's exception wins. error_ is read only after RunParts has
    // returned, when the consumer has ended.
    if (error_) std::rethrow_exception(error_);
    if (produced) std::rethrow_exception(produced);
}

bool TStepPipe::ConsumerCame(bool Wait)
{
    int door = door_.load(std::memory_order_acquire);
    // The limit counts from the start of Run, not from this call: a ring that first fills 2 ms
    // into the run is not waited for, and the caller takes over at once if the door is still open.
    if (door == OpenDoor && Wait)
        while (std::chrono::steady_clock::now() - started_ < ComingAtMost) {
            std::this_thread::yield();
            door = door_.load(std::memory_order_acquire);
            if (door != OpenDoor) break;
        }
    // A successful swap leaves door at OpenDoor, so the result is false; a failed one writes
    // ConsumerDoor into it, so the result is true.
    if (door == OpenDoor && door_.compare_exchange_strong(door, CallerDoor, std::memory_order_acq_rel))
        ConsumeUpTo(given_); // what was given meanwhile, before the slots that follow
    return door == ConsumerDoor;
}

void TStepPipe::ConsumeUpTo(std::int64_t End)
{
    for (std::int64_t i = consumed_.load(std::memory_order_relaxed); i < End; ++i) {
        consume_(static_cast<int>(i % slots_));
        consumed_.store(i + 1, std::memory_order_relaxed);
    }
    seenConsumed_ = End;
}

void TStepPipe::WaitConsumed(std::int64_t Target)
{
    if (seenConsumed_ >= Target) return;
    std::int64_t c = consumed_.load(std::memory_order_acquire);
    if (c < Target) {
        // The target is published before consumed_ is read again, while the consumer stores
        // consumed_ before it reads wakeAt_. With seq_cst on all of these, at least one side sees
        // the other's write, so the wake-up cannot be missed.
        wakeAt_.store(Target, std::memory_order_seq_cst);
        for (c = consumed_.load(std::memory_order_seq_cst);
             c < Target && !failed_.load(std::memory_order_acquire);
             c = consumed_.load(std::memory_order_seq_cst))
            consumed_.wait(c, std::memory_order_seq_cst);
        wakeAt_.store(Never, std::memory_order_relaxed);
    }
    seenConsumed_ = c;
    if (failed_.load(std::memory_order_acquire)) throw Failed{};
}

int TStepPipe::Take()
{
    if (failed_.load(std::memory_order_relaxed)) throw Failed{};
    const int slot = static_cast<int>(given_ % slots_);
    if (door_.load(std::memory_order_relaxed) == CallerDoor || given_ - seenConsumed_ < slots_) return slot;
    seenConsumed_ = consumed_.load(std::memory_order_acquire);
    if (given_ - seenConsumed_ < slots_) return slot;
    // The ring is full: once the consumer is there, on when half of it is free again.
    if (ConsumerCame(true)) WaitConsumed(given_ - slots_ + std::max(slots_ / 2, 1));
    return slot;
}

void TStepPipe::Give()
{
    const std::int64_t slot = given_ % slots_;
    ++given_;
    if (door_.load(std::memory_order_relaxed) == CallerDoor) {
        consume_(static_cast<int>(slot));
        consumed_.store(given_, std::memory_order_relaxed);
        seenConsumed_ = given_;
        return;
    }
    givenOut_.store(given_, std::memory_order_seq_cst);
    if (consumerWaits_.load(std::memory_order_seq_cst)) givenOut_.notify_one();
}

void TStepPipe::Drain()
{
    if (ConsumerCame(true)) WaitConsumed(given_);
}

void TStepPipe::Close()
{
    // A consumer that has not come by now finds the door shut; the caller consumes what is left.
    if (ConsumerCame(false)) {
        // The bit leaves the count readable: g & ~Closed is still given_, so the consumer gets
        // through the remaining slots before it returns.
        givenOut_.fetch_or(Closed, std::memory_order_seq_cst);
        givenOut_.notify_one();
    }
}

void TStepPipe::Consumer()
{
    int door = OpenDoor;
    if (!door_.compare_exchange_strong(door, ConsumerDoor, std::memory_order_acq_rel)) return;
    std::int64_t i = 0;
    for (;;) {
        std::int64_t g = givenOut_.load(std::memory_order_acquire);
        if ((g & ~Closed) <= i) {
            if ((g & Closed) != 0) return;
            // A short look before sleeping: the producer is most often just ahead.
            for (int k = 0; k < 256 && (g = givenOut_.load(std::memory_order_acquire)) == i; ++k)
                std::this_thread::yield();
            if (g != i) continue;
            consumerWaits_.store(true, std::memory_order_seq_cst);
            g = givenOut_.load(std::memory_order_seq_cst);
            if (g == i) givenOut_.wait(g, std::memory_order_seq_cst);
            consumerWaits_.store(false, std::memory_order_relaxed);
            continue;
        }
        for (const std::int64_t end = g & ~Closed; i < end; ++i) {
            if (!failed_.load(std::memory_order_relaxed)) try {
                    consume_(static_cast<int>(i % slots_));
                } catch (...) {
                    error_ = std::current_exception();
                    failed_.store(true, std::memory_order_seq_cst);
                }
            // After a failure the slots are still counted, though no longer consumed, so a
            // sleeping producer wakes and this loop runs on to Closed.
            consumed_.store(i + 1, std::memory_order_seq_cst);
            if (i + 1 >= wakeAt_.load(std::memory_order_seq_cst) || failed_.load(std::memory_order_relaxed))
                consumed_.notify_one();
        }
    }
}

} // namespace qv
