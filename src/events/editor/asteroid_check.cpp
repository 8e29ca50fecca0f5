/*
 * Finds out which asteroids the ephemeris can compute by calculating a position at one fixed
 * moment. CheckAsteroids reports on each number of a list, while AsteroidEphemeridesUsable tries a
 * single body and RefreshAsteroidsAvailable stores that answer for the whole program.
 */
#include "events/editor/asteroid_check.hpp"

#include "astro/chart/chart_options.hpp"
#include "core/settings/event_options.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/bit_sets.hpp"

#include <array>
#include <memory>

namespace qv {

std::vector<std::string> ImportantAsteroidLines()
{
    static constexpr std::array<int, 48> numbers = {
        1,    2,   3,    4,    5,    6,    10,   34,  42, 55,   71,   97,   103, 120,  1027, 1221,
        1862, 407, 1198, 273,  2063, 1108, 2060, 763, 78, 433,  944,  2938, 430, 1566, 114,  1181,
        93,   128, 1143, 3361, 2878, 399,  26,   16,  80, 1866, 1170, 140,  896, 81,   1685, 30};
    std::vector<std::string> lines;
    for (int n : numbers)
        lines.push_back(std::to_string(n));
    return lines;
}

std::vector<std::string> CheckAsteroids(const std::vector<std::string>& Lines,
                                        const SwissEphemSettings& Settings)
{
    auto set = std::make_unique<BitSet310001>();
    BitSet310001FromStrings(*set, Lines);
    const double t = JulianCenturies1900(1990, 1, 1, 0);
    std::vector<std::string> out;
    for (std::int64_t n = 0; n <= 310000; ++n) {
        if (!BitSet310001Contains(*set, n)) continue;
        SwissResults results;
        // Swiss Ephemeris numbers its asteroids from 10000 up, so asteroid 433 is body 10433.
        const int body = static_cast<int>(10000 + n);
        if (SwissEphemCalc(body, t, results, Settings))
            out.push_back("# " + std::to_string(n) + " (" + SwissBodyName(body, Settings) + ") available");
        else
            out.push_back("# " + std::to_string(n) + " unvailable");
    }
    return out;
}

bool AsteroidEphemeridesUsable(const SwissEphemSettings& Settings)
{
    SwissResults results;
    // Loaded is tested first, so no calculation is tried when it is false.
    return Settings.Loaded &&
           SwissEphemCalc(AsteroidBodyOffset + 1, JulianCenturies1900(1990, 1, 1, 0), results, Settings);
}

void RefreshAsteroidsAvailable()
{
    // The flag is a snapshot: after ChartOptions change it keeps the old answer until this runs
    // again.
    AsteroidsAvailable = AsteroidEphemeridesUsable(SwissSettingsOf(ChartOptions));
}

} // namespace qv
