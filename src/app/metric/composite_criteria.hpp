#pragma once
// The astro-cycle criteria of an analysis style: how the projection line of an astro-cycle model is
// calculated and verified, and the objects and accuracies of its model. The criteria frame of the
// spectrum windows fills it; the style keeps it.
#include "core/lists/byte_set.hpp"

#include <cstdint>

namespace qv {

struct CompositeCriteriaRec
{
    std::uint8_t Algorithm = 1;             // "Algorithm": 0 or 1
    double ProjectionCycles = 6.0;          // cycles of the projection line (stock market memory)
    std::int32_t Overtones = 6;             // overtones used
    std::int32_t MinOvertone = 8;           // minimal overtone, ticks
    double VerificationCycles = 1.2;        // cycles to verify on
    double CriticalCorrelation = 0.15;      // critical correlation
    std::int32_t VerificationIntervals = 2; // independent verification intervals
    std::int32_t Restriction = 10'000'000;  // bars before the LBC that may be used
    TByteSet Objects = MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9}); // the model's bodies
    double FamAccuracy = 25.0;                                   // orb of the model, degrees
    double AccuracySunMercuryVenus = 10.0;                       // degrees
    double AccuracyMoon = 30.0;                                  // degrees
};

} // namespace qv
