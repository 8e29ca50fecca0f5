#pragma once
// A term of the Composite Box (qv::composite::TCompTerm): an astronomical cycle (one body or a pair
// in a coordinate, a harmonic, smoothing orbs and a price target) or a fixed-period cycle, with the
// settings it was made with, its curve over the bars of the astro series object and the distribution
// the curve was read from.
//
// A term computes its own curve: the astro term runs the composite calculation's steps with the
// Box's policy (natal or transit position mode, the Box's body rules, every circular term unwrapped,
// no "Random Test", no sign test, no context and no zones, accuracy 0.1, a forced orb, the curve
// scaled to 0..1); the cycle term trains on the phase of a cycle of a given number of days. A term
// that cannot be computed keeps its previous curve and distribution.
#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "events/definition/event_def.hpp"
#include "prices/distribution/distribution.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {
class TFindDynamic;
class TSpecIniFile;
struct TChartRecord;
} // namespace qv

namespace qv::composite {

// What a term's computation reads of the program besides the term: the LBC, the "Auto Adjust"
// factor, the last-cycle emphasis and the chart whose positions natal mode keeps.
struct TermEnvironment
{
    double LBC = EmptyValue; // moment
    int LBCIndex = 1;        // its bar
    double AlphaFactor = 0.2;
    int Emphasis = 2;
    const TChartRecord* NatalChart = nullptr; // chart 0
    // Bin ranges filled side by side in the training of one term (1 inside a parallel recomputation).
    int Parts = 1;
};
// The program's values: Alpha, LastCycleEmphasis, chart 0, the LBC given.
TermEnvironment CurrentTermEnvironment(double LBC, int LBCIndex);

// The price slot of a cycle term's target (the opening price).
inline constexpr int CycleTermPriceSlot = 0;
// The fixed accuracy of a term's distribution (1,500 result bins).
inline constexpr double TermAccuracy = 0.1;

// The rules a term follows: the Composite Box's, or those of the first version's box (its own terms
// file keys, the "In Mundo" orb as entered, no forced orb and no last-cycle emphasis, the empty bins
// of a synodic term filled, the coordinate kinds 3 and 6 invalid, a cycle term trained from bar 1, a
// term that the file reader cannot compute left with an empty curve).
enum class TermRules { Box = 0, Version1 = 1 };

class TCompTerm
{
public:
    // A curve of bars 1..N, all zero, and the term colours.
    explicit TCompTerm(int N = 0);

    std::int32_t TrendWindow = 0;
    double SpreadPercent = 0;
    double SmoothingOrb = 0;
    std::int32_t Kind = 0; // 0 astro term, 1 fixed-period cycle term
    TFindDynamic* FindDynamic = nullptr;
    std::uint8_t Zod = 0;
    std::int32_t Obj1 = 0, Obj2 = 0;
    std::int32_t VComboBox11ItemIndex = 0; // 0 "Use All Points", 1 "Depending on Period"
    double VNumInp8Value = 0;              // cycles of memory
    // The orbs in packed D.MMSS.
    double VHEditMask1Value = 0, VHEditMask2Value = 0, VHEditMask3Value = 0, VHEditMask4Value = 0,
           VHEditMask6Value = 0;
    std::int32_t VComboBox8ItemIndex = 0; // the target algorithm
    double VHarmonic = 0;
    std::int32_t VComboBox7ItemIndex = 0; // 0 natal, 1 transit
    bool VSpeedButton16Down = false;      // mid-point
    bool VMiddleMoveTwiceFaster = false;
    bool VSmoothTargetFunction = false;
    TIndicatorDescriptor TargetIndicator;
    double CircleOrbis = 1.0;
    double Period = 30.0;
    double ForceOrb = EmptyValue;
    TDArray Curve;
    double ValueMin = 0, ValueMax = 0;
    TDistribution Distribution;
    double CyclesInTraining = 0;
    std::string Header;
    double W = 1.0;
    bool Selected = true;
    // The term's own copy of the window's predictable-zone mask, one entry per result bin of the
    // term's distribution (1e10: the bin is not usable); empty: no mask.
    TOrvuDoubleList ZoneMask;
    TEventDef Context{};
    TermRules Rules = TermRules::Box;
    std::int32_t SavedIntervalMode = 0;
    double SavedCycles = 0;

    // The window's mask over its own result bins, resampled to the term's 1,501 bins.
    void SetZoneMask(const TOrvuDoubleList& WindowMask);

    // --- the INI form ---
    void SaveToIni(TSpecIniFile& Ini, std::string_view Section) const;
    // The keys of SaveToIni (not the context), each with its default when missing; then the
    // computation by Kind (another Kind is left uncomputed).
    void LoadFromIni(TFindDynamic* Series, const TermEnvironment& Env, std::string_view Section,
                     const TSpecIniFile& Ini);
    // The reading alone.
    void ReadFromIni(std::string_view Section, const TSpecIniFile& Ini);
    // The reading with the context (the neutral context, then the "_CONTEXT" section); no computation.
    void LoadTemplateFromIni(std::string_view Section, const TSpecIniFile& Ini);

    void SaveInterval();
    void RestoreInterval();
    void SetPeriodInterval(double Cycles);

    // --- the computation ---
    // The term from its own fields (the target never smoothed). RawTarget, when given, is the raw
    // target of TargetIndicator already resampled onto the bars (computed once for many terms).
    bool Recalculate(TFindDynamic* Series, const TermEnvironment& Env, const TDArray* RawTarget = nullptr);
    // The astro term from the fields as they are set (Kind := 0); true when the curve was computed.
    bool CalcAstroTerm(TFindDynamic* Series, const TermEnvironment& Env, const TDArray* RawTarget = nullptr);
    // The cycle term: stores the orb, the period and the algorithm, H := 1, Kind := 1.
    bool CalcCycleTerm(TFindDynamic* Series, const TermEnvironment& Env, int PriceSlot, double Orb,
                       double PeriodDays, int Algorithm, const TDArray* RawTarget = nullptr);
    // The smoothing orb from the orb fields, or the forced orb (divided by H for codes 0, 1, 7, 8, 10).
    void CalcSmoothingOrb();
    // Whether the recomputation of this term draws from the program generator.
    bool DrawsRandomValues() const { return VComboBox8ItemIndex == 3; }

private:
    void FinishDistribution(const TDArray& Astro, int N);
};

} // namespace qv::composite
