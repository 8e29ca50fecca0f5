#include "core/base/kept_values.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

// Threads asking for the same keys get each key's value, worked out about once a key while the
// table holds them all and again after the table has let them go; two tables of one kind keep their
// own values.
TEST(KeptValues, EveryThreadGetsEachKeysValue)
{
    for (const std::size_t most : {std::size_t{1000}, std::size_t{7}}) {
        SCOPED_TRACE(most);
        qv::TKeptValues<int, std::string> kept(most), other(most);
        std::atomic<int> made{0};
        std::atomic<bool> wrong{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t)
            threads.emplace_back([&] {
                for (int round = 0; round < 20; ++round)
                    for (int k = 0; k < 50; ++k) {
                        const std::string v = kept.Get(k, [&] {
                            ++made;
                            return std::to_string(k * 3);
                        });
                        const std::string w = other.Get(k, [&] { return "other " + std::to_string(k); });
                        if (v != std::to_string(k * 3) || w != "other " + std::to_string(k)) wrong = true;
                    }
            });
        for (std::thread& t : threads)
            t.join();
        EXPECT_FALSE(wrong.load());
        if (most >= 50)
            EXPECT_LE(made.load(), 6 * 50) << "once a key, or once a thread at most when they meet";
        else
            EXPECT_GT(made.load(), 50) << "let go and worked out again";
    }
}
