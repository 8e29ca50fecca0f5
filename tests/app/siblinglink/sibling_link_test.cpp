// The sibling link file: three 387-byte chart records, the third at the level mark in the event
// chart's local time; written only while a level mark is set, private to the user.
#include "app/siblinglink/sibling_link.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/little_endian.hpp"
#include "core/chart/chart_records.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

qv::TChartRecord Chart(const std::string& name, double zone)
{
    qv::TChartRecord c;
    c.Year = 2024;
    c.Month = 3;
    c.Day = 1;
    // Packed as H.MMSS, not a decimal fraction: 15.3020 is 15:30:20. The zone is packed likewise,
    // so 5.30 is five and a half hours.
    c.Time = 15.3020;
    c.Zone = zone;
    c.PlaceName = "New York";
    c.Latitude = 40.4251;
    c.Longitude = -74.0023;
    c.Height = 12.5;
    c.ChartName = name;
    return c;
}

// Does no bounds check, so the size must be checked first. The pointer holds only while bytes
// lives unchanged.
const std::uint8_t* At(const std::string& bytes, std::size_t offset)
{
    return reinterpret_cast<const std::uint8_t*>(bytes.data()) + offset;
}

TEST(SiblingLink, ThreeRecordsWithTheMarkInTheEventChartsLocalTime)
{
    const qv::TChartRecord now = Chart("No Name 1", -5.0);
    const qv::TChartRecord event = Chart("Event-1", 5.30); // 5 h 30 min east
    // 2024-03-01 20:00 UT is 2024-03-02 01:30 at +5:30.
    const double mark = qv::JulianCenturies1900(2024, 3, 1, 20.0);
    const std::string bytes = qv::SiblingLinkBytes(now, event, mark);
    // 3 * 387 = 1161. Stops the test here because the reads below use fixed offsets.
    ASSERT_EQ(bytes.size(), 1161u);
    // The first two records both repeat the now chart. Texts are a length byte followed by the
    // characters.
    for (std::size_t r = 0; r < 2; ++r) {
        const std::size_t base = r * 387;
        EXPECT_EQ(qv::GetInt32LE(At(bytes, base + 0)), 2024);
        EXPECT_EQ(qv::GetInt32LE(At(bytes, base + 4)), 3);
        EXPECT_EQ(qv::GetInt32LE(At(bytes, base + 8)), 1);
        EXPECT_DOUBLE_EQ(qv::GetDoubleLE(At(bytes, base + 12)), 15.3020);
        EXPECT_DOUBLE_EQ(qv::GetDoubleLE(At(bytes, base + 20)), -5.0);
        EXPECT_EQ(bytes[base + 28], 8);
        EXPECT_EQ(bytes.substr(base + 29, 8), "New York");
        EXPECT_DOUBLE_EQ(qv::GetDoubleLE(At(bytes, base + 107)), 40.4251);
        EXPECT_DOUBLE_EQ(qv::GetDoubleLE(At(bytes, base + 115)), -74.0023);
        EXPECT_DOUBLE_EQ(qv::GetDoubleLE(At(bytes, base + 123)), 12.5);
        EXPECT_EQ(bytes[base + 131], 9);
        EXPECT_EQ(bytes.substr(base + 132, 9), "No Name 1");
        // 132 + 9 = 141: the first byte after the name is zero.
        EXPECT_EQ(bytes[base + 141], '\0');
    }
    const std::size_t third = 2 * 387;
    EXPECT_EQ(qv::GetInt32LE(At(bytes, third + 0)), 2024);
    EXPECT_EQ(qv::GetInt32LE(At(bytes, third + 4)), 3);
    EXPECT_EQ(qv::GetInt32LE(At(bytes, third + 8)), 2);
    // The time is worked back from Julian centuries, hence the tolerance; 1e-6 in H.MMSS is a
    // hundredth of a second.
    EXPECT_NEAR(qv::GetDoubleLE(At(bytes, third + 12)), 1.30, 1e-6);
    EXPECT_DOUBLE_EQ(qv::GetDoubleLE(At(bytes, third + 20)), 5.30);
    EXPECT_EQ(bytes.substr(third + 132, 7), "Event-1");
}

TEST(SiblingLink, LongNamesAreCutAndKeepTheRecordSize)
{
    // 255 is the most a length byte can hold, so this name just fits, while the 300 characters
    // below must be cut.
    const qv::TChartRecord a = Chart(std::string(255, 'N'), 0);
    qv::TChartRecord b = Chart(std::string(300, 'M'), 0);
    b.PlaceName = std::string(90, 'P');
    const std::string bytes = qv::SiblingLinkBytes(a, b, a.T);
    ASSERT_EQ(bytes.size(), 1161u);
    // Cast because plain char may be signed, and 255 would then read as -1.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[131]), 255);
    // 132 + 255 = 387, so a full name ends exactly where the next record begins.
    EXPECT_EQ(bytes.substr(132, 255), std::string(255, 'N'));
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[2 * 387 + 131]), 255);
    // The place text starts at 29 and the latitude at 107, which leaves 78 of the 90 characters.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[2 * 387 + 28]), 78);
}

TEST(SiblingLink, WrittenOnlyWithALevelMarkAndPrivate)
{
    testsupport::OwnProgramFolder home;
    // The level mark is a global setting, so the guard keeps this test's values from reaching
    // others.
    testsupport::SettingGuard<qv::TLevelMark> mark(qv::LevelMark);
    const fs::path file = home.Folder() / qv::SiblingLinkFileName;
    // The empty value stands for no mark: the writer returns false and creates no file.
    qv::LevelMark.Value = qv::EmptyValue;
    EXPECT_FALSE(qv::WriteSiblingLinkFile());
    EXPECT_FALSE(fs::exists(file));
    qv::LevelMark.Value = 1.24;
    EXPECT_TRUE(qv::WriteSiblingLinkFile());
    EXPECT_EQ(fs::file_size(file), 1161u);
    // The mask keeps the nine read, write and execute bits. Equality means that group and others
    // have none.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
