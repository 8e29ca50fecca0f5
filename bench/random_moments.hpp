#pragma once
// The moments the astronomy benchmarks walk: 100,000 distinct random moments of 1900..2100 (one seed),
// as T (Julian centuries from 1900.0), so that no cache of the Swiss Ephemeris sees a moment twice and
// the file segments it reads change as they would over many charts.
#include <cstddef>
#include <random>
#include <vector>

namespace bench {

inline constexpr std::size_t kMoments = 100000;

inline const std::vector<double>& RandomMoments()
{
    static const std::vector<double> moments = [] {
        std::mt19937_64 random(20240408);
        std::uniform_real_distribution<double> span(0.0, 2.0);
        std::vector<double> t(kMoments);
        for (double& x : t)
            x = span(random);
        return t;
    }();
    return moments;
}

} // namespace bench
