#pragma once
// The program's settings the event kinds read, as one record a computation reads once when it starts
// (ProgramEventSettings) and hands to every evaluation through its context, so that evaluations side
// by side read one unchanging record. An evaluation without one (a context made by hand) reads the
// stored settings as they are at the moment.
#include "astro/chart/chart_options.hpp"
#include "core/base/program_settings.hpp"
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

// The stored settings (core/base/program_settings.hpp, the chart options) as one record.
inline EventSettings ProgramEventSettings()
{
    EventSettings s;
    s.OrbFigureKind = OrbFigureKind;
    s.OrbFigureCoef = OrbFigureCoef;
    s.CulminationSearchOrb = CulminationSearchOrb;
    s.DynamicModelVersion = DynamicModelVersion;
    s.AsteroidsAvailable = AsteroidsAvailable;
    s.Chart = ChartOptions;
    return s;
}

// The settings of the evaluation: its context's, or the stored ones read now (held for the calling
// thread until its next call without settings).
inline const EventSettings& SettingsOf(const EvaluationContext& In)
{
    if (In.Settings != nullptr) return *In.Settings;
    thread_local EventSettings stored;
    stored = ProgramEventSettings();
    return stored;
}

} // namespace qv
