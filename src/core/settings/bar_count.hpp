#pragma once
// The program-wide bar sizes: how many bars a price series may hold and how many bars the program's
// per-bar tables have.
#include <cstdint>

namespace qv {

// The most bars a price series holds (1..10,000,000); a series created later reads it.
inline std::int32_t BarCapacity = 250000;

// The program's bar count: the steps of the astro series object's bar table (at least the loaded
// history's bars), set by the main window when a history is loaded; 0 before. Per-bar arrays take it.
inline std::int32_t GlobalBarCount = 0;

} // namespace qv
