#pragma once
// The calculation of one composite term over the astro series object: the target function, the
// term's value at every bar, the term distribution learnt on the training bars before the LBC, the
// zone distributions and their stability, and the term curve read back through the term value of
// every bar, the forecast horizon included. One object per composite window holds the arrays and
// distributions, sized to the grid when the window is shown, and every calculation replaces them.
//
// An invalid term (bodies the coordinate does not serve, or values not computed at bar 1) ends the
// calculation after the raw target: the previous term values, distribution and curve stay.
#include "astro/darray/d_array.hpp"
#include "core/lists/double_list.hpp"
#include "models/composite/composite_settings.hpp"
#include "models/composite/term_values.hpp"
#include "models/composite/zone_distributions.hpp"
#include "prices/distribution/distribution.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;

// The five orbs of a term, in decimal degrees.
struct TermOrbs
{
    double Main = 10, Decl = 6, Lat = 1, Moon = 60, InMundo = 30;
};
// Codes 0, 1, 7, 8 and 10: the Moon's own orb applies, and a forced orb is divided by the harmonic.
bool IsMoonTermCode(int Code);
// The orb by coordinate and body (the Moon's own orb), a bounded difference's and "In Mundo"'s.
double TermOrbOfMasks(const TermDefinition& Term, const TermOrbs& Orbs, bool BoundedDifference);
// The smoothing orb of a term: by coordinate and body (the Moon's own orb), a bounded difference's,
// "In Mundo"'s, then the special case of the smoothing orb table.
double ChooseCompositeOrb(const TermDefinition& Term, int CoordinateItem, const CompositeSettings& Settings);
// The first training bar: mode 1 ("Depending on Period") the last Cycles cycles before the LBC, else 1.
int MemoryFirstBar(int Mode, double Cycles, double CyclesInTraining, int LBCIndex);

class TCompositeCalculation
{
public:
    // Arrays over bars 1..N and the price-bar arrays over 0..PriceBars + 9.
    explicit TCompositeCalculation(int N = 0, int PriceBars = 0);
    void Resize(int N, int PriceBars);

    // The whole calculation. Nothing happens without a series.
    void Calculate(TFindDynamic* Series, const CompositeSettings& Settings);
    // The interval correlation of the current curve (run by Calculate, after a trading run and when
    // the interval changes).
    void CalcIntervalCorrelation(TFindDynamic& Series, const CompositeSettings& Settings);

    // --- results ---
    TDArray TargetSeries, TargetTrend, TargetSmoothed;
    std::int32_t TrendWindow = 0;
    TDArray AstroSeries;
    TermDefinition Term;
    bool TermValid = false;
    double TermPeriodDays = EmptyValue;
    double CyclesInTraining = EmptyValue;
    double RangeMin = 0, RangeMax = 360;
    TDistribution Distribution, UpMarksDistribution, DownMarksDistribution;
    double Orb = 0;
    TDArray TermCurve;
    TDArray TermCurveAtPriceBars;
    TDArray TargetAtPriceBars;
    ZoneDistributionList ZoneDistributions;
    bool ZonesAvailable = true; // zones possible: the zone controls are enabled
    int ZoneSplitFirst = 1, ZoneSplitLast = 1, ZoneSplitMode = 0;
    bool ZonesStable = false;
    TOrvuDoubleList ZoneMask;      // per result bin, 1e10 outside the predictable zones
    bool AlignmentEnabled = false; // the result minimum is above 0: "0 / Max" applies
    int MemoryFirst = 1;
    // Marks -1, 0, +1 per bar 0..N (from the active-zone marking) and the term values they pick.
    std::vector<std::int32_t> BarMarks;
    TOrvuDoubleList UpMarkValues, DownMarkValues;
    int ControlGroupCount = 0;
    std::vector<std::vector<std::int32_t>> ControlMarks; // 30 groups
    std::vector<TOrvuDoubleList> ControlUpValues, ControlDownValues;
    // The judging of the term: the interval correlation and the active and predictable zones.
    double CorrelationValue = EmptyValue;
    std::int32_t CorrelationPairs = 0;
    bool EnoughTargetPoints = false;
    std::string CorrelationCaption; // Panel8
    bool CorrelationShown = false, CorrelationPositive = false;
    bool AZPresent = false;
    std::string AZText, PZText;
    // Set while Calculate runs.
    bool Calculating = false;
    // The step at which the last calculation ended: 0 none, 1 no series, 5 no positions, 7 invalid
    // term, 24 complete.
    int EndedAtStep = 0;

    // The zone count of the current term and settings.
    int CurrentZoneCount(const CompositeSettings& Settings) const;

private:
    void Run(TFindDynamic& Series, const CompositeSettings& Settings);
    void TrainingFill(TFindDynamic& Series, const CompositeSettings& Settings, int ZoneCountNow);
    void BuildTermCurve(const TFindDynamic& Series, const CompositeSettings& Settings);
    void BuildZoneStatistics(const CompositeSettings& Settings);
    void FillPriceBarArray(const TFindDynamic& Series, const TDArray& From, TDArray& To) const;
};

} // namespace qv
