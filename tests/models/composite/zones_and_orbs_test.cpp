// The zone intervals, their stability test and the smoothing orb table's file.
#include "core/settings/aspect_settings.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "models/composite/zone_distributions.hpp"
#include "support/program_folders.hpp"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(Zones, CountAndPossibility)
{
    EXPECT_EQ(qv::ZoneCount(10, 5, 1.2), 4);
    EXPECT_EQ(qv::ZoneCount(10, 2.1, 1.2), 2);
    EXPECT_EQ(qv::ZoneCount(3, 50, 1.2), 3);
    EXPECT_EQ(qv::ZoneCount(500, qv::EmptyValue, 1.2), 300);
    EXPECT_EQ(qv::ZoneCount(0, qv::EmptyValue, 1.2), 1);
    EXPECT_FALSE(qv::ZonesPossible(2.1, qv::ZoneCycleFactor(false)));
    EXPECT_TRUE(qv::ZonesPossible(2.1, qv::ZoneCycleFactor(true))); // Sun-Sun "Geo"
    EXPECT_TRUE(qv::ZonesPossible(qv::EmptyValue, 1.2));
}

TEST(Zones, IntervalsOfTheTrainingBars)
{
    const qv::ZoneSplit none;
    for (int i : {1, 33})
        EXPECT_EQ(qv::ZoneOfBar(0, i, 100, 3, none), 1) << i;
    for (int i : {34, 66})
        EXPECT_EQ(qv::ZoneOfBar(0, i, 100, 3, none), 2) << i;
    for (int i : {67, 99, 100})
        EXPECT_EQ(qv::ZoneOfBar(0, i, 100, 3, none), 3) << i;
    EXPECT_EQ(qv::ZoneOfBar(0, 1, 2, 3, none), 0); // an LBC before n bars: width 0
    // "Depending on Period": 50 cycles of 20 bars before an LBC at 1001, a window of 12 cycles (240
    // bars) and 3 intervals: the 720 bars before the window.
    const qv::ZoneSplit split = qv::SplitZones(1001, 761, 3);
    EXPECT_EQ(split.First, 41);
    EXPECT_EQ(split.Last, 761);
    EXPECT_EQ(qv::ZoneOfBar(1, 40, 1001, 3, split), 0);
    EXPECT_EQ(qv::ZoneOfBar(1, 41, 1001, 3, split), 1);
    EXPECT_EQ(qv::ZoneOfBar(1, 760, 1001, 3, split), 3);
    EXPECT_EQ(qv::ZoneOfBar(1, 761, 1001, 3, split), 0);
    // 20 cycles: the first bar would lie far before bar 1, so 1..LBC is split.
    const qv::ZoneSplit whole = qv::SplitZones(401, 161, 3);
    EXPECT_EQ(whole.First, 1);
    EXPECT_EQ(whole.Last, 401);
}

qv::ZoneDistributionList TwoZones(std::initializer_list<std::pair<int, double>> A,
                                  std::initializer_list<std::pair<int, double>> B)
{
    qv::ZoneDistributionList z;
    for (const auto& points : {A, B}) {
        auto d = std::make_unique<qv::ZoneDistribution>();
        d->Distribution.SetRange(0, 360);
        d->Distribution.Rebin(true, 0.1);
        for (auto [bin, v] : points)
            d->Distribution.Result[static_cast<std::size_t>(bin)] = v;
        z.push_back(std::move(d));
    }
    return z;
}

TEST(Zones, Stability)
{
    // Agreeing shapes over shared bins.
    EXPECT_TRUE(qv::TestZoneStability(TwoZones({{1, 1}, {2, 2}, {3, 3}}, {{1, 2}, {2, 4}, {3, 7}}), 2, 1501));
    // Opposite shapes.
    EXPECT_FALSE(
        qv::TestZoneStability(TwoZones({{1, 1}, {2, 2}, {3, 3}}, {{1, 3}, {2, 2}, {3, 1}}), 2, 1501));
    // Fewer than three shared bins: no correlation, not stable.
    EXPECT_FALSE(
        qv::TestZoneStability(TwoZones({{1, 1}, {2, 2}, {5, 3}}, {{1, 3}, {2, 2}, {6, 1}}), 2, 1501));
    // Opposite in the upper half only: the lower half agrees.
    EXPECT_TRUE(qv::TestZoneStability(TwoZones({{1, 1}, {2, 2}, {3, 3}, {1000, 1}, {1100, 2}, {1200, 3}},
                                               {{1, 1}, {2, 2}, {3, 3}, {1000, 9}, {1100, 2}, {1200, 1}}),
                                      2, 1501));
}

class OrbTable : public ::testing::Test
{
protected:
    void SetUp() override { keep_ = qv::SmoothingOrbTable(); }
    void TearDown() override { qv::SmoothingOrbTable() = keep_; }
    qv::TSmoothingOrbTable keep_{};
};

TEST_F(OrbTable, FileLayoutAndSymmetricEdits)
{
    const auto folder = testsupport::FreshFolder("orb_table_layout");
    qv::SmoothingOrbTable().fill(0);
    qv::SetSmoothingOrb(2, 3, 5, 7.5); // "7,5" in "Helio", column body 3, row body 5
    ASSERT_TRUE(qv::WriteSmoothingOrbs(folder / "orbs.ini"));
    const std::string bytes = testsupport::ReadBytes(folder / "orbs.ini");
    ASSERT_EQ(bytes.size(), 57600u);
    for (std::size_t at : {13300u, 13612u})
        EXPECT_EQ(bytes.substr(at, 4), std::string("\x00\x00\xF0\x40", 4)) << at;
    qv::SmoothingOrbTable().fill(0);
    ASSERT_TRUE(qv::ReadSmoothingOrbs(folder / "orbs.ini"));
    EXPECT_EQ(qv::SmoothingOrbAt(2, 5, 3), 7.5f);
}

TEST_F(OrbTable, ShortFilesNegativeAndZeroValues)
{
    const auto folder = testsupport::FreshFolder("orb_table_short");
    std::string bytes(57600, '\0');
    const float minusFour = -4;
    std::memcpy(bytes.data() + 4 * (3 * 1600 + 4 * 40 + 6), &minusFour, 4);
    const float two = 2;
    std::memcpy(bytes.data() + 4 * 100, &two, 4);
    testsupport::WriteBytes(folder / "short.ini", bytes.substr(0, 406)); // values 0..100 whole, then a break
    qv::SmoothingOrbTable().fill(9);
    ASSERT_TRUE(qv::ReadSmoothingOrbs(folder / "short.ini"));
    EXPECT_EQ(qv::SmoothingOrbTable()[100], 2.0f);
    EXPECT_EQ(qv::SmoothingOrbTable()[101], 0.0f);
    EXPECT_EQ(qv::SmoothingOrbTable()[14399], 0.0f);
    testsupport::WriteBytes(folder / "full.ini", bytes);
    ASSERT_TRUE(qv::ReadSmoothingOrbs(folder / "full.ini"));
    double orb = 0;
    EXPECT_TRUE(qv::LookupSmoothingOrb(4, 6, 3, orb, 10));
    EXPECT_EQ(orb, 4);
    EXPECT_FALSE(qv::LookupSmoothingOrb(6, 4, 3, orb, 10)); // the file need not be symmetric
    EXPECT_EQ(orb, 10);
    EXPECT_FALSE(qv::ReadSmoothingOrbs(folder / "missing.ini"));
    EXPECT_EQ(qv::SmoothingOrbTable()[100], 0.0f);
}

TEST_F(OrbTable, StartUpPrefersTheSavedFile)
{
    const auto home = testsupport::TestHome();
    std::filesystem::remove(home / qv::SmoothingOrbFileName);
    qv::SmoothingOrbTable().fill(0);
    qv::SetSmoothingOrb(0, 1, 2, 3);
    ASSERT_TRUE(qv::WriteSmoothingOrbs(home / qv::SmoothingOrbStartFileName));
    qv::SmoothingOrbTable().fill(0);
    qv::LoadSmoothingOrbs();
    EXPECT_EQ(qv::SmoothingOrbAt(0, 1, 2), 3.0f); // only the start-up file exists
    qv::SetSmoothingOrb(0, 1, 2, 5);
    qv::SaveSmoothingOrbs(); // edits go to the saved file, which the next start reads
    qv::SmoothingOrbTable().fill(0);
    qv::LoadSmoothingOrbs();
    EXPECT_EQ(qv::SmoothingOrbAt(0, 1, 2), 5.0f);
    std::filesystem::remove(home / qv::SmoothingOrbFileName);
    std::filesystem::remove(home / qv::SmoothingOrbStartFileName);
}

} // namespace
