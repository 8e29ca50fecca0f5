#pragma once
// The turbo-cycle engine's fixed settings ("Fixed Parameters"), as shipped; they hold for the session.
// The back test window edits the program's record; an engine takes a copy when it is made and a run
// takes the spectrum grid at its start, so that engines running side by side never share state.
#include <cstdint>

namespace qv {

struct TurboSettings
{
    double NyquistBars = 7.0;         // "Napquest": overtone h of P is used while |P| / h >= this
    double HistoryDivMaxPeriod = 3.0; // "AvailableHistory_Div_MaxPeriod"
    std::int32_t SmoothPasses = 3;    // "Smooth": 3-point passes over the amplitudes
    std::int32_t PeakFlank = 5;       // "Extraction": flank length of a peak
    double SpectrumMinPeriod = 12.0;  // "Spectrum Min Period": shortest period of the grid
    std::int32_t SpectrumSteps = 500; // "Quality": period steps of the spectrum

    bool operator==(const TurboSettings&) const = default;
};

} // namespace qv
