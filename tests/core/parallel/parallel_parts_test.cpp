#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(RunParts, RunsEveryPartOnceWhateverTheCount)
{
    EXPECT_GE(qv::ParallelPartsAvailable(), 1);
    for (int count : {0, 1, 2, 7, 64}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        qv::RunParts(count, [&](int p) { ++runs[static_cast<std::size_t>(p)]; });
        for (int p = 0; p < count; ++p)
            EXPECT_EQ(runs[static_cast<std::size_t>(p)].load(), 1) << count << " parts, part " << p;
    }
}

// Every hardware thread takes part: the calling one and one worker for each of the others.
TEST(RunParts, UsesEveryHardwareThread)
{
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    EXPECT_EQ(qv::ParallelPartsAvailable(), std::max(hardware, 1));
}

// Part 0 is the calling thread's, whatever the count and however many workers wait.
TEST(RunParts, TheCallingThreadRunsPartZero)
{
    const std::thread::id caller = std::this_thread::get_id();
    for (int count : {1, 2, 8, 64}) {
        std::thread::id ran;
        qv::RunParts(count, [&](int p) {
            if (p == 0) ran = std::this_thread::get_id();
        });
        EXPECT_EQ(ran, caller) << count << " parts";
    }
}

TEST(RunParts, PartsMayRunPartsOfTheirOwn)
{
    std::atomic<int> inner{0};
    qv::RunParts(6, [&](int) { qv::RunParts(5, [&](int) { ++inner; }); });
    EXPECT_EQ(inner.load(), 30);
}

TEST(RunParts, TheFirstFailureComesBackAfterEveryPartRan)
{
    std::atomic<int> runs{0};
    try {
        qv::RunParts(8, [&](int p) {
            ++runs;
            if (p == 3 || p == 6) throw std::runtime_error("part " + std::to_string(p));
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 3");
    }
    EXPECT_EQ(runs.load(), 8);
}

// Many short calls in a row, from several threads at once, some nested and some throwing: every
// part runs once, part 0 on its caller, and the failure of the lowest part number comes back. A
// worker woken late must find nothing of a call that has returned.
TEST(RunParts, ManyShortCallsFromSeveralThreadsNestedAndThrowing)
{
    constexpr int Callers = 4, Rounds = 400;
    std::atomic<int> faults{0};
    const auto call = [&](int c) {
        for (int r = 0; r < Rounds; ++r) {
            const int count = 1 + (7 * r + c) % 20;
            const bool nested = r % 3 == 0;
            // Two neighbouring parts throw in every fifth call; the lower one must come back.
            const int throwing = r % 5 == 0 ? (r / 5) % count : -1;
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            std::vector<std::atomic<int>> inner(static_cast<std::size_t>(count));
            const std::thread::id caller = std::this_thread::get_id();
            std::atomic<bool> zeroOnCaller{false};
            std::string caught;
            try {
                qv::RunParts(count, [&](int p) {
                    ++runs[static_cast<std::size_t>(p)];
                    if (p == 0) zeroOnCaller = std::this_thread::get_id() == caller;
                    if (nested) qv::RunParts(3, [&](int) { ++inner[static_cast<std::size_t>(p)]; });
                    if (p == throwing || (throwing >= 0 && p == throwing + 1))
                        throw std::runtime_error(std::to_string(p));
                });
            } catch (const std::runtime_error& e) {
                caught = e.what();
            }
            bool right = zeroOnCaller && caught == (throwing >= 0 ? std::to_string(throwing) : "");
            for (int p = 0; p < count; ++p)
                right = right && runs[static_cast<std::size_t>(p)] == 1 &&
                        inner[static_cast<std::size_t>(p)] == (nested ? 3 : 0);
            if (!right) ++faults;
        }
    };
    std::vector<std::thread> callers;
    for (int c = 1; c < Callers; ++c)
        callers.emplace_back(call, c);
    call(0);
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(faults.load(), 0);
}

} // namespace

TEST(RunItemsInParts, EveryItemOnceAndProgressOnlyOnTheCallingThread)
{
    for (int parts : {1, 3, 0}) {
        std::vector<std::atomic<int>> runs(1000);
        const std::thread::id caller = std::this_thread::get_id();
        bool otherThread = false;
        int last = 0;
        std::vector<int> heard;
        qv::RunItemsInParts(
            1000, parts, [&](int i) { runs[static_cast<std::size_t>(i)]++; },
            [&](int done) {
                if (std::this_thread::get_id() != caller) otherThread = true;
                heard.push_back(done);
                last = done;
            });
        for (const auto& r : runs)
            EXPECT_EQ(r.load(), 1);
        EXPECT_FALSE(otherThread);
        EXPECT_EQ(last, 1000);
        EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    }
}
