#include "core/parallel/parallel_parts.hpp"
#include "core/parallel/step_pipe.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A producer that writes 1 .. Count into the slots in turn (waiting for all given so far at every
// DrainEvery-th), and what the consumer took, in its order.
struct Counting
{
    explicit Counting(int Slots) : Values(static_cast<std::size_t>(Slots))
    {
        Pipe = std::make_unique<qv::TStepPipe>(Slots, [this](int K) {
            Taken.push_back(Values[static_cast<std::size_t>(K)]);
            TakenCount.store(static_cast<int>(Taken.size()), std::memory_order_release);
        });
    }
    void Produce(int Count, int DrainEvery = 0)
    {
        for (int i = 1; i <= Count; ++i) {
            Values[static_cast<std::size_t>(Pipe->Take())] = i;
            Pipe->Give();
            if (DrainEvery > 0 && i % DrainEvery == 0) {
                Pipe->Drain();
                EXPECT_EQ(TakenCount.load(std::memory_order_acquire), i);
            }
        }
    }
    std::vector<int> Values, Taken;
    std::atomic<int> TakenCount{0};
    std::unique_ptr<qv::TStepPipe> Pipe;
};

std::vector<int> OneTo(int Count)
{
    std::vector<int> v;
    for (int i = 1; i <= Count; ++i)
        v.push_back(i);
    return v;
}

} // namespace

// Every slot given is consumed once, in the order given, whatever the ring's size, on a second part
// or on the calling thread, with or without waits for the consumer to catch up.
TEST(StepPipe, ConsumesEverySlotInTheOrderGiven)
{
    for (const bool together : {true, false})
        for (const int slots : {2, 3, 256})
            for (const int drainEvery : {0, 7}) {
                SCOPED_TRACE(testing::Message() << "together " << together << ", " << slots
                                                << " slots, drain every " << drainEvery);
                Counting c(slots);
                c.Pipe->Run([&] { c.Produce(5000, drainEvery); }, together);
                EXPECT_EQ(c.Taken, OneTo(5000));
                if (!together) EXPECT_TRUE(c.Pipe->ConsumedByCaller());
            }
}

// The consumer's exception ends the production soon after and is thrown by Run; a producer's
// exception is thrown once what it gave before is consumed.
TEST(StepPipe, ExceptionsOfEitherSideReachTheCaller)
{
    for (const bool together : {true, false}) {
        int produced = 0, consumed = 0;
        qv::TStepPipe failing(4, [&](int) {
            if (++consumed == 100) throw std::runtime_error("consumer");
        });
        try {
            failing.Run(
                [&] {
                    for (; produced < 1000000; ++produced) {
                        failing.Take();
                        failing.Give();
                    }
                },
                together);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "consumer");
        }
        EXPECT_LT(produced, 1000) << "the producer stopped within a ring or so";
        EXPECT_EQ(consumed, 100);

        Counting c(8);
        try {
            c.Pipe->Run(
                [&] {
                    c.Produce(50);
                    throw std::logic_error("producer");
                },
                together);
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "producer");
        }
        EXPECT_EQ(c.Taken, OneTo(50));
    }
}

// With every worker busy no part comes to consume: the calling thread consumes the slots itself, in
// the same order, and the consumer's part, run once the producer is done, finds nothing to do. Every
// worker takes one of the other parts and holds it until the pipe has run (part 0 runs on the calling
// thread and waits for them all, however long the machine takes to start them).
TEST(StepPipe, TheCallerConsumesWhenNoPartIsFree)
{
    const int parts = qv::ParallelPartsAvailable();
    if (parts < 2) GTEST_SKIP() << "no worker threads";
    std::atomic<int> busy{0};
    std::atomic<bool> done{false};
    Counting c(16);
    qv::RunParts(parts, [&](int Part) {
        if (Part != 0) {
            ++busy;
            while (!done.load())
                std::this_thread::yield();
            return;
        }
        while (busy.load() < parts - 1)
            std::this_thread::yield();
        c.Pipe->Run([&] { c.Produce(3000); });
        done.store(true);
    });
    EXPECT_EQ(c.Taken, OneTo(3000));
    EXPECT_TRUE(c.Pipe->ConsumedByCaller());
}
