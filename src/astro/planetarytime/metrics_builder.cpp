// Building the metrics file: a chart at every grid moment, the pair angles unwrapped step by step,
// the statistics of each record, one atomic save.
#include "astro/chart/chart_compute.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/date_time_text.hpp"
#include "platform/atomic_save.hpp"
#include "platform/path_resolver.hpp"

#include <algorithm>

namespace qv {

namespace {

// The record's value in the chart: the pair's difference (Body2 - Body1) reduced to 0..360, or the
// single body's value; empty when a value is missing.
double ChartAngle(const TChartRecord& c, const MetricKey& key)
{
    auto value = [&](int b) -> double {
        const auto i = static_cast<std::size_t>(b);
        switch (key.Kind) {
        case 0:
            return c.Lon[i];
        case 1:
            return c.HelioLon[i];
        default:
            return static_cast<double>(c.Phase[i]);
        }
    };
    const double v2 = value(key.Body2);
    if (IsEmptyValue(v2)) return EmptyValue;
    if (key.Body1 == key.Body2) return v2;
    const double v1 = value(key.Body1);
    return IsEmptyValue(v1) ? EmptyValue : AngleMod(360, v2 - v1);
}

} // namespace

bool TPlanetary_T::BuildMetricsFile(int Mode, double Longitude, double Latitude,
                                    const ChartComputeOptions& Options, const WorkMonitor& Monitor,
                                    int GridLength)
{
    const bool local = LocalMetricsEnabled && Mode == 1;
    ChartComputeOptions options = Options;
    if (!local) {
        options.Chart.Paralaks_Detect = false;
        options.Chart.Use_V_Light = true;
    }
    const TMetricsGrid grid = MetricsGridOf(Mode);
    const int length = std::clamp(GridLength, 1, MetricAngleCount);
    const std::string name = MetricsFileName(Mode, Longitude, Latitude, options.Chart);

    const std::vector<MetricKey>& order = MetricsFileOrder();
    std::vector<TPlanetaryMetric> records(order.size());
    for (std::size_t r = 0; r < order.size(); ++r) {
        records[r].Body1 = order[r].Body1;
        records[r].Body2 = order[r].Body2;
        records[r].Kind = order[r].Kind;
        std::fill(records[r].Angle.begin() + 1, records[r].Angle.end(), EmptyValue);
        records[r].Angle[0] = 0;
    }
    // The last angle of each record that had a value: the reference of the next one.
    std::vector<double> last(order.size(), 0.0);

    TChartRecord chart;
    chart.Year = 1800;
    chart.Month = 1;
    chart.Day = 1;
    chart.Time = 0;
    chart.Zone = 0;
    chart.Latitude = Latitude;
    chart.Longitude = Longitude;
    chart.BodyOn.fill(0);
    for (int s = SlotSun; s <= SlotPluto; ++s)
        chart.BodyOn[static_cast<std::size_t>(s)] = 1;

    // Angle[k] is the angle at the grid moment of step k - 1.
    for (int k = 1; k < length; ++k) {
        chart.T = static_cast<double>(grid.MomentOf(k));
        if (!ChartCompute(chart, 1, options)) return false;
        for (std::size_t r = 0; r < order.size(); ++r) {
            const double p = ChartAngle(chart, order[r]);
            if (IsEmptyValue(p)) continue;
            const double a = last[r] + SignedAngleDifference(last[r], p);
            records[r].Angle[static_cast<std::size_t>(k)] = a;
            last[r] = a;
        }
        Monitor.Progress(static_cast<double>(k + 1) / length);
        if (k % 50 == 0) Monitor.Text(DateTimeToText(1, chart.T));
        if (Monitor.BreakRequested()) return false;
    }

    // The records in file order; each record's angles are let go once written.
    std::string data;
    data.reserve(order.size() * MetricRecordSize);
    std::vector<std::uint8_t> buffer(MetricRecordSize);
    for (TPlanetaryMetric& m : records) {
        ComputeMetricStatistics(m, length);
        EncodePlanetaryMetric(m, buffer.data());
        data.append(reinterpret_cast<const char*>(buffer.data()), buffer.size());
        std::vector<double>().swap(m.Angle);
    }
    platform::SaveFileAtomically(platform::ResolveName(folder_, name).path, data);
    missingFiles_.erase(name);
    return true;
}

} // namespace qv
