#pragma once
// The program's settings the event kinds read, as one record a computation reads once when it starts
// (ProgramEventSettings) and hands to every evaluation through its context, so that evaluations side
// by side read one unchanging record. An evaluation without one (a context made by hand) reads the
// stored settings as they are at the moment.
#include "astro/chart/chart_options.hpp"
#include "core/settings/event_options.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

#include <cstdint>

namespace qv {

struct EventSettings
{
    std::uint8_t OrbFigureKind = 1;       // the orb figure's kernel 0..5
    double OrbFigureCoef = 2.7;           // its coefficient K
    double CulminationSearchOrb = 17.0;   // the culmination search orb at harmonic 1
    std::int32_t DynamicModelVersion = 1; // the strength of the moves towards or from an angle
    bool AsteroidsAvailable = false;      // the asteroid aspects hold nothing without
    TChartOptions Chart;                  // the ephemeris of the asteroids and of the lunar distance
};

// The stored settings (core/base/program_settings.hpp, the chart options) read into Settings, in
// place (a record read before takes them without allocating).
inline void ReadProgramEventSettings(EventSettings& Settings)
{
    Settings.OrbFigureKind = OrbFigureKind;
    Settings.OrbFigureCoef = OrbFigureCoef;
    Settings.CulminationSearchOrb = CulminationSearchOrb;
    Settings.DynamicModelVersion = DynamicModelVersion;
    Settings.AsteroidsAvailable = AsteroidsAvailable;
    Settings.Chart = ChartOptions;
}

// The stored settings as one record.
inline EventSettings ProgramEventSettings()
{
    EventSettings s;
    ReadProgramEventSettings(s);
    return s;
}

// The stored settings read now into a record of the calling thread, held until its next call.
inline const EventSettings& StoredEventSettings()
{
    thread_local EventSettings stored;
    ReadProgramEventSettings(stored);
    return stored;
}

// The settings of the evaluation: its context's, or the stored ones read now.
inline const EventSettings& SettingsOf(const EvaluationContext& In)
{
    return In.Settings != nullptr ? *In.Settings : StoredEventSettings();
}

} // namespace qv
