#pragma once
// The choices of the composite window's variation run ("Report"): which coordinates, pair modes and
// harmonics are swept, which terms are kept (the filter), and what is written. The queries the run
// and its dialog ask of them: the filter's needs, usability and description, the harmonics swept
// for a coordinate, and whether a recalculated term passes.
#include <string>
#include <vector>

namespace qv::composite {

inline constexpr int ReportFilterCount = 10;

struct ReportOptions
{
    int Action = 1; // "Do not Create", "Create", "Save into File"
    bool Comments = true, PredictableZones = true, ActiveZones = true;
    int StatLevel = 0;
    int Quality = 90, Width = 500, Height = 350;
    bool AddToBox = true;
    bool PZOnly = false;
    double XF = 0.5;
    double MinCycles = 1.5;
    int Filter = 1;
    bool AngleDifference = true, MiddlePoints = false;
    bool Geo = true, Helio = false, Phase = true, Decl = false, GeoLat = false, InMundo = false;
    bool InMundoEnabled = false;
    std::vector<bool> Harmonics; // one per line of the harmonics list, ticked
    double MinCorrelation = 0;
    bool RunNeuralNet = false;

    bool ReportWanted() const { return Action == 1 || Action == 2; }
};

void FilterNeeds(int Filter, bool& NeedsPredictable, bool& NeedsActiveZones);
// Filters 1, 3, 6, 7 and 9 test the correlation.
bool FilterTestsCorrelation(int Filter);
std::string FilterDescription(int Filter, const std::string& IntervalName);

// Whether the filter can be used, and the red lines that say why not: the correlation (with the hint
// how to define the interval) and the predictable zones.
struct FilterState
{
    bool Usable = true;
    std::string Line1, Hint, Line2;
};
// Interval: the window's correlation interval (0 A, 1 B, 2 A+B, 3 C, 4 B+C).
FilterState FilterStateOf(int Filter, bool CorrelationComputable, bool PredictableComputed, int Interval,
                          const std::string& IntervalName);

// The checked harmonics; 1 for the coordinate list's "Decl" (3) and "Geo Lat" (4).
int HarmonicCount(const std::vector<bool>& Checked, int CoordinateIndex);
// The same by coordinate code: 1 for Geo Lat (4) and Decl (5).
int HarmonicCountForCode(const std::vector<bool>& Checked, int CoordinateCode);
// The line of the N-th checked harmonic (from 0); 0 for "Decl" and "Geo Lat", and when there is none.
int CheckedHarmonic(const std::vector<bool>& Checked, int CoordinateIndex, int N);

// Corr: a correlation above MinCorrelation; Pred: stable zones; AZ: active zones present.
bool ReportCriterionMet(int Filter, double Correlation, double MinCorrelation, bool ZonesStable,
                        bool AZPresent);

} // namespace qv::composite
