#pragma once
// A planetary-time metrics file for a test's program folder, written by the program's own build
// (TPlanetary_T::BuildMetricsFile, the routine the metrics dialog runs) over a short stretch of the
// default grid: real angles of every record from the grid's start (1883-12-31 12:00 UT), empty after.
// A test dates its moments, bars and figures inside MetricsSpanFirst()..MetricsSpanLast(Days).
// The binary links quorvane_astro_planetarytime.
#include "astro/chart/chart_compute.hpp"
#include "astro/planetarytime/planetary_metric.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/notify/work_monitor.hpp"

#include <QDate>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <system_error>

namespace testsupport {

// Days of the default grid a test's file covers unless it asks for more (two steps a day).
inline constexpr int MetricsSpanDays = 400;

// The first moment with an angle (Julian centuries since 1900.0) and the last moment whose angle
// the records give between neighbours on both sides.
inline double MetricsSpanFirst()
{
    return static_cast<double>(qv::DefaultMetricsGrid.MomentOf(qv::MetricFirstIndex + 1));
}
inline double MetricsSpanLast(int Days = MetricsSpanDays)
{
    return static_cast<double>(qv::DefaultMetricsGrid.MomentOf(2 * Days - 3));
}
// The first whole day of the span (for price files): 1884-01-02.
inline QDate MetricsSpanFirstDate()
{
    return QDate(1884, 1, 2);
}

// Writes the default metrics file ("Metrics_qv_v7.dat") into Folder with the first Days days of
// angles, as the program's first run builds it (parallax off, aberration on, the stored options).
inline void GiveMetricsFile(const std::filesystem::path& Folder, int Days = MetricsSpanDays)
{
    qv::TPlanetary_T builder(Folder);
    ASSERT_TRUE(
        builder.BuildMetricsFile(0, 0, 0, qv::ProgramChartComputeOptions(), qv::WorkMonitor{}, 2 * Days));
    ASSERT_TRUE(std::filesystem::exists(Folder / qv::MetricsFileName(0, 0, 0)));
}

// The metrics file every whole program run of the tests starts with, as a user's program folder has it
// after the first run: "Metrics_qv_v7.dat" of Home, unless Home has one, is a link to the one
// short-span file of this build tree (made by the first run that needs it; the build saves
// atomically, so runs side by side may both make it). The program replaces the link, never writes
// through it; a test that writes its own file into Home removes the link first
// (metricstest::WriteMetrics does).
inline void GiveSessionMetricsFile(const std::filesystem::path& Home)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path name = qv::MetricsFileName(0, 0, 0);
    if (fs::exists(Home / name, ec) || fs::is_symlink(Home / name, ec)) return;
    // The build tree of the running test binary (the folder holding CMakeCache.txt), else the
    // temporary folder.
    fs::path shared = fs::temp_directory_path(ec) / "quorvane_test_metrics";
    for (fs::path p = fs::read_symlink("/proc/self/exe", ec).parent_path(); !p.empty() && p != p.root_path();
         p = p.parent_path())
        if (fs::exists(p / "CMakeCache.txt", ec)) {
            shared = p / "tests" / "metrics";
            break;
        }
    // Made again when missing or of another layout than this build's records.
    const auto size = fs::file_size(shared / name, ec);
    if (ec || size != qv::MetricsFileOrder().size() * qv::MetricRecordSize) {
        fs::create_directories(shared, ec);
        GiveMetricsFile(shared);
    }
    fs::create_directories(Home, ec);
    fs::create_symlink(shared / name, Home / name, ec);
    EXPECT_FALSE(ec) << ec.message();
}

} // namespace testsupport
