// The memory load from the kernel's memory figures.
#include "platform/system_memory.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SystemMemoryTest, LoadIsTheShareNotAvailable)
{
    EXPECT_EQ(platform::MemoryLoadFromMeminfo(
                  "MemTotal:       1000 kB\nMemFree:  100 kB\nMemAvailable:   250 kB\n"),
              75);
    // Older kernels: free, buffers and the page cache stand for the available memory.
    EXPECT_EQ(platform::MemoryLoadFromMeminfo(
                  "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n"),
              60);
    // A name that only begins like a field is not that field.
    EXPECT_EQ(
        platform::MemoryLoadFromMeminfo("MemTotal: 1000 kB\nMemAvailableX: 1 kB\nMemAvailable: 1000 kB\n"),
        0);
    EXPECT_EQ(platform::MemoryLoadFromMeminfo("MemFree: 100 kB\n"), -1);
    EXPECT_EQ(platform::MemoryLoadFromMeminfo("MemTotal: 0 kB\n"), -1);
}

TEST(SystemMemoryTest, ThisMachineAnswersAPercentage)
{
    const int load = platform::MemoryLoadPercent();
    EXPECT_GE(load, 0);
    EXPECT_LE(load, 100);
}

TEST(SystemMemoryTest, AvailableBytesComeFromTheSameFigures)
{
    EXPECT_EQ(
        platform::AvailableMemoryFromMeminfo("MemTotal: 1000 kB\nMemFree: 100 kB\nMemAvailable: 250 kB\n"),
        250 * 1024LL);
    EXPECT_EQ(platform::AvailableMemoryFromMeminfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\n"),
              150 * 1024LL);
    EXPECT_EQ(platform::AvailableMemoryFromMeminfo("MemFree: 100 kB\n"), -1);
    EXPECT_GT(platform::AvailableMemoryBytes(), 0);
}

} // namespace
