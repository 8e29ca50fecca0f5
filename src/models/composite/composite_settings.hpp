#pragma once
// What one composite calculation reads of its window, taken once from the controls at the start of
// the calculation: the term, the target, the smoothing, the training window, the context, the zones
// and the LBC.
#include "core/base/empty_value.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "events/definition/event_def.hpp"
#include "models/composite/composite_values.hpp"

#include <cstdint>

namespace qv {

struct CompositeSettings
{
    // --- the term ---
    int Body1 = 0, Body2 = 0;   // body slots of the two body lists
    int CoordinateItem = 0;     // the coordinate list's index (-1: none, "Geo")
    int HarmonicItem = 0;       // the harmonic list's index (-1: none, H = 1)
    bool Midpoint = false;      // SpeedButton16 down: the pair as a mid-point
    bool DoubleMidpoint = true; // CheckBox13
    // The three lists show their first items (ZoneCycleFactor 1.0, else 1.2).
    bool FirstItemsChosen = true;

    // --- the target ---
    TIndicatorDescriptor TargetIndicator;
    int Algorithm = 1;         // ComboBox8: 0 synodic, 1 "Auto Adjust", 2 "Index Itself", 3 random
    bool RandomTest = false;   // CheckBox5
    bool SmoothTarget = false; // CheckBox17
    double AlphaFactor = 0.2;  // Alpha

    // --- the smoothing, in decimal degrees ---
    double OrbMain = 10;    // HEditMask1 "Geo,Helio Longitude, Right Asc,Phase"
    double OrbDecl = 6;     // HEditMask2 "Declination; Merc.,Venus-Sun geo; N. Node-Jup. helio"
    double OrbLat = 1;      // HEditMask3 "Geo Latitude"
    double OrbMoon = 60;    // HEditMask4 "Moon Geo,Right ASc,Phase"
    double OrbInMundo = 30; // HEditMask6 "In Mundo"
    int AccuracyItem = 0;   // ComboBox4

    // --- the training ---
    int MemoryMode = 0;                   // ComboBox11: 0 "Use All Points", 1 "Depending on Period"
    double MemoryCycles = 12;             // NumInp8
    int Emphasis = 2;                     // LastCycleEmphasis, 0..6
    TEventDef Context = NeutralContext(); // NeutralContext: no context
    bool ZeroMaxAlignment = false;        // ComboBox9 "0 / Max"
    bool Inverse = false;                 // SpeedButtonFlip down

    // --- the zones ---
    int ZoneSplit = 3;         // SpinEdit2 "Split on"
    bool UseZones = true;      // CheckBox9 "Use"
    bool ProjectZones = false; // CheckBox12 "Proj."
    int ControlGroups = 20;    // SpinEdit4

    // --- the judging of the term ---
    int CorrelationItem = 1;        // ComboBox10: 0 "A", 1 "B", 2 "A+B", 3 "C", 4 "B+C"
    int TestBorderIndex = 1;        // the test border's bar
    double CriticalChiSquare = 2.5; // NumInp2 "Critical Chi Sq."
    int MinSampleSize = 30;         // SpinEdit3 "Min Sample Size"
    int ActiveZoneKind = 0; // ComboBox7: 0 "None", 1 "Turning Points", 2 "Strong Up/Down", 3 "Fundamentals"
    int ActiveZoneReportMode = 0; // 0 "No Stat Info", 1 "Brief Stat Info", 2 "Detailed Stat Info"
    int Parts = 0;                // parts of the predictable zones (0: all there are)

    // --- the LBC ---
    double LBC = EmptyValue; // moment, Julian centuries
    int LBCIndex = 1;        // its bar on the grid, 1 when not set
};

} // namespace qv
