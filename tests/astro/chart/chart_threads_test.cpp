// Charts computed on eight threads at once, on the own theories and on the Swiss Ephemeris (one
// group of threads through the second data folder, so that the binding changes folders under
// contention), are those of one thread to the bit.
#include "chart_test_support.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using namespace qv;

// Every table of the record, byte for byte.
bool SameTables(const TChartRecord& a, const TChartRecord& b)
{
    // Both sides must be fixed-size arrays held inside the record: sizeof x is then the size of
    // the whole table, while for a vector it would be that of the handle. Comparing bytes also
    // tells 0.0 from -0.0, which == would not.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(x.data(), y.data(), sizeof x) == 0; };
    return same(a.Lon, b.Lon) && same(a.LonNext, b.LonNext) && same(a.HelioLon, b.HelioLon) &&
           same(a.SidLon, b.SidLon) && same(a.SidLonNext, b.SidLonNext) && same(a.DracLon, b.DracLon) &&
           same(a.DracLonNext, b.DracLonNext) && same(a.DecLon, b.DecLon) &&
           same(a.DecLonNext, b.DecLonNext) && same(a.Dec, b.Dec) && same(a.DecNext, b.DecNext) &&
           same(a.Lat, b.Lat) && same(a.RA, b.RA) && same(a.Dist, b.Dist) && same(a.HelioLat, b.HelioLat) &&
           same(a.Radius, b.Radius) && same(a.MundanePos, b.MundanePos) && same(a.Speed, b.Speed) &&
           same(a.Altitude, b.Altitude) && same(a.Phase, b.Phase) && same(a.PhaseNext, b.PhaseNext) &&
           a.T == b.T && std::memcmp(&a.EclipsePrevT, &b.EclipsePrevT, sizeof(double)) == 0 &&
           std::memcmp(&a.EclipseNextT, &b.EclipseNextT, sizeof(double)) == 0 &&
           std::memcmp(&a.SiderealShift, &b.SiderealShift, sizeof(double)) == 0;
}

// The seed is constant, so each call yields the same 24 charts.
std::vector<TChartRecord> Inputs()
{
    std::vector<TChartRecord> charts;
    std::uint64_t state = 8;
    // The state steps modulo 2^64; its top 53 bits divided by 2^53 give a double from 0 up to but
    // not including 1.
    auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 24; ++i) {
        TChartRecord c;
        // T counts Julian centuries from 1900, so the charts fall between 1900 and 2100.
        c.T = 2 * next();
        // Latitudes stay within 60 degrees of the equator: a draw of 0.25 gives -30.
        c.Latitude = DecimalToDms(120 * next() - 60);
        c.Longitude = DecimalToDms(360 * next() - 180);
        c.BodyOn.fill(1);
        charts.push_back(c);
    }
    return charts;
}

// The list must not be empty, since its size is the divisor that assigns a set to each thread.
// ASSERT_TRUE needs the void return type, and it can leave early here only before a thread has
// started.
void ExpectThreadsAgree(const std::vector<ChartComputeOptions>& optionSets)
{
    const std::vector<TChartRecord> inputs = Inputs();
    // One thread first, for every set of options.
    std::vector<std::vector<TChartRecord>> expected(optionSets.size(), inputs);
    for (std::size_t o = 0; o < optionSets.size(); ++o)
        for (TChartRecord& c : expected[o])
            ASSERT_TRUE(ChartComputeWithMotion(c, 1, 1, optionSets[o]));
    // Eight threads at once, each set of options taken by some of them, each thread walking the
    // charts from another start.
    constexpr int kThreads = 8;
    // Rows and counters are allocated before the threads start and each thread writes only its
    // own, so no lock is needed.
    std::vector<std::vector<TChartRecord>> results(kThreads, inputs);
    std::vector<int> refused(kThreads, 0);
    std::vector<std::thread> pool;
    for (int w = 0; w < kThreads; ++w)
        pool.emplace_back([&, w] {
            const ChartComputeOptions& options = optionSets[static_cast<std::size_t>(w) % optionSets.size()];
            for (std::size_t k = 0; k < inputs.size(); ++k) {
                // Thread 2 starts at chart 6 and wraps after 23, still visiting all 24 once. The
                // result stays at its input's index, whatever the order of the walk.
                TChartRecord& c = results[w][(k + static_cast<std::size_t>(w) * 3) % inputs.size()];
                refused[w] += !ChartComputeWithMotion(c, 1, 1, options);
            }
        });
    // Joining makes the workers' writes visible to the comparison below, and destroying an
    // unjoined thread would terminate the program.
    for (std::thread& t : pool)
        t.join();
    for (int w = 0; w < kThreads; ++w) {
        EXPECT_EQ(refused[w], 0) << w;
        const std::size_t o = static_cast<std::size_t>(w) % optionSets.size();
        for (std::size_t k = 0; k < inputs.size(); ++k)
            EXPECT_TRUE(SameTables(results[w][k], expected[o][k])) << "thread " << w << " chart " << k;
    }
}

TEST(ChartThreads, OwnTheoriesOnEightThreadsGiveTheSingleThreadCharts)
{
    // The copy is taken before HighLatitude changes, so the second set keeps the default there.
    ChartComputeOptions place = qv_test::OwnTheoryOptions(), anywhere = place;
    place.Houses.HighLatitude = 2;
    anywhere.Chart.Eclipse_Place_Mode = EclipseAnywhere;
    anywhere.Houses.System = 4;
    anywhere.Ayanamsa = 5;
    ExpectThreadsAgree({place, anywhere});
}

TEST(ChartThreads, SwissEphemerisOnEightThreadsGivesTheSingleThreadCharts)
{
    ChartComputeOptions main = qv_test::OwnTheoryOptions();
    main.Chart.Swiss_Ephem_Loaded = true;
    main.Chart.Use_Swiss_Ephem_Status = 2;
    ChartComputeOptions second = main;
    const char* home = std::getenv("QUORVANE_HOME");
    const std::filesystem::path empty =
        std::filesystem::path(home ? home : std::filesystem::temp_directory_path().string()) /
        "ephe_empty_threads";
    std::filesystem::create_directories(empty);
    // The path has to name a real folder without data: an empty string would select the system's
    // data folder, and the second folder would not be needed.
    second.Chart.Swess_Path = empty.string();
    second.Chart.Swess_Path_Add = QUORVANE_SWE_DEFAULT_PATH;
    second.Chart.Use_V_Light = false;
    ExpectThreadsAgree({main, second});
}

} // namespace
