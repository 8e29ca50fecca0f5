#pragma once
// Metrics files crafted for tests: records whose angles follow a given function of the grid position
// u = (T - Start) / Step, written with the program's own record codec.
#include "astro/planetarytime/planetary_metric.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace metricstest {

// A record of the pair and kind whose Angle[k] (k >= 1) is f(k - 1), the value at the moment
// Start + (k - 1) Step.
inline qv::TPlanetaryMetric CraftedMetric(int Body1, int Body2, int Kind,
                                          const std::function<double(double)>& f, double PeriodDays = 365.25)
{
    qv::TPlanetaryMetric m;
    m.Body1 = Body1;
    m.Body2 = Body2;
    m.Kind = Kind;
    m.PeriodDays = PeriodDays;
    m.Angle[0] = 0;
    for (int k = 1; k < qv::MetricAngleCount; ++k)
        m.Angle[static_cast<std::size_t>(k)] = f(k - 1);
    return m;
}

inline std::string Bytes(const std::vector<qv::TPlanetaryMetric>& records)
{
    std::string data(records.size() * qv::MetricRecordSize, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        qv::EncodePlanetaryMetric(records[i],
                                  reinterpret_cast<std::uint8_t*>(data.data()) + i * qv::MetricRecordSize);
    return data;
}

inline void WriteMetrics(const std::filesystem::path& file, const std::vector<qv::TPlanetaryMetric>& records)
{
    std::error_code ec;
    std::filesystem::remove(file, ec); // a link to the sessions' shared file stays untouched
    testsupport::WriteBytes(file, Bytes(records));
}

// The moment of grid position u on the grid.
inline double MomentAt(const qv::TMetricsGrid& grid, double u)
{
    return static_cast<double>(grid.Start + static_cast<long double>(u) * grid.Step);
}

} // namespace metricstest
