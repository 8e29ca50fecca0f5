#pragma once
// The fast ephemeris's build settings: the first and last year of the build (the "since" and "till"
// fields of the options window, 1000..3000) and its step in hours. A build takes them at its start.
#include <cstdint>

namespace qv {

struct FastEphemerisSettings
{
    std::int32_t FirstYear = 1950;
    std::int32_t LastYear = 2030;
    double StepHours = 12;

    bool operator==(const FastEphemerisSettings&) const = default;
};

} // namespace qv
