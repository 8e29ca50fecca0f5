/*
 * Builds one short text from a chart's date fields and its H.MMSS clock time.
 */
#include "core/chart/chart_date_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

std::string ChartDateText(const TChartRecord& Chart)
{
    const double time = std::isfinite(Chart.Time) ? std::fabs(Chart.Time) : 0.0;
    long hours = static_cast<long>(std::floor(time));
    // Rounding keeps 12.10 at 1000, where cutting the inexact difference would give 999 and lose a
    // minute; 9.99999 gives 10000, hence the cap at 59 minutes.
    const long mmss = std::lround((time - static_cast<double>(hours)) * 10000.0);
    long minutes = std::min(mmss / 100, 59L);
    hours %= 24;
    const char* half = hours < 12 ? "AM" : "PM";
    const long clock = hours % 12 == 0 ? 12 : hours % 12;
    char text[80];
    std::snprintf(text, sizeof text, "%d.%d.%d %ld:%02ld %s", Chart.Day, Chart.Month, Chart.Year, clock,
                  minutes, half);
    return text;
}

} // namespace qv
