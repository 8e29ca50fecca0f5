#pragma once
// The best planetary picture search. A planetary picture is a signed sum of three to six planetary
// longitudes (Sun + Sun - Moon + Mars) modulo 360. Every picture the ten planets give is turned into a
// curve by a ten-harmonic fit of a price oscillator against its angle, verified on walk-back windows
// before the LBC, and kept when its correlation passes on every window; the kept ones are ranked by
// the sum of their correlations on the chosen intervals.
//
// A search reads the astro series object's per-bar longitudes, never computes positions. Each
// candidate's per-bar angles are computed once and serve its period, its fits and its correlations.
// The candidates are searched in parts (core/parallel); each part keeps its records in candidate order
// and the parts are joined in order, so results, counts and texts are those of one part.
#include "app/metric/composite_criteria.hpp"
#include "core/stockindex/indicator_descriptor.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;
class TTime_Set;
struct WorkMonitor;

inline constexpr int PictureMaxTerms = 6;
inline constexpr int PictureHarmonics = 10;
inline constexpr int PicturePlanets = 10;
// The oscillators of the automatic target, in bars, and the target of "Simple Index".
inline constexpr std::array<int, 5> PictureOscillatorBars{10, 30, 50, 100, 300};
inline constexpr int PictureIndexTarget = 5;
inline constexpr int PictureTargetCount = 6;

struct TPlanetaryPicture
{
    double Period = 1e10; // days; 1e10 while it has none
    // (body + 1) x sign, body 0 Sun .. 9 Pluto; 0 past the picture's terms.
    std::array<std::int32_t, PictureMaxTerms> Terms{};
    int TermCount() const;
    bool operator==(const TPlanetaryPicture&) const = default;
};

struct TPictureFit
{
    // a1, b1, a2, b2 .. a10, b10: the sine and cosine coefficients of harmonics 1..10.
    std::array<double, 2 * PictureHarmonics> Coefficients{};
    double RFit = 1e10, RCheck = 1e10, RValid = 1e10, RTest = 1e10;
    // The model at the angle Psi (degrees); 1e10 for an empty angle.
    double Model(double Psi) const;
};

struct TA_Info
{
    std::string Text;
    double Score = 0;
    TPlanetaryPicture Picture;
};

struct PictureSearchSettings
{
    std::array<bool, 4> TermCounts{true, true, true, false}; // "3 Planet" .. "6 Planet"
    // Algorithm 0 is the item "1" (the fitting window from bar 1); MinOvertone in ticks.
    CompositeCriteriaRec Criteria = [] {
        CompositeCriteriaRec c;
        c.Algorithm = 0;
        c.ProjectionCycles = 6.0;
        c.MinOvertone = 7;
        c.VerificationCycles = 1.5;
        c.CriticalCorrelation = 0.15;
        c.VerificationIntervals = 2;
        c.Restriction = 50000;
        return c;
    }();
    bool UseFilter = true;
    bool RateTraining = true, RateValid = true, RateTest = true;
    bool SimpleIndex = false; // "Simple Index", else "Auto RPO"
};

// Every candidate of the ticked term counts, in the search's order (see the source).
std::vector<TPlanetaryPicture> GeneratePictures(const std::array<bool, 4>& TermCounts);
// "+Sun+Sun-Moon+Mars" compacted to "+2 x Sun-Moon+Mars".
std::string PictureText(const TPlanetaryPicture& Picture);
// The angle at grid bar Bar (0 <= value < 360) from the series' stored longitudes, or 1e10 when a term
// 1..3 has no longitude (an empty term 4..6 is left out).
double PictureValue(const TFindDynamic& Series, const TPlanetaryPicture& Picture, int Bar);
// Entries 0..N: the angle of every grid bar (entry 0 empty).
void PictureValues(const TFindDynamic& Series, const TPlanetaryPicture& Picture, std::vector<double>& Values);
// |(T(N) - T(1)) x 360 / travel| in days over the non-zero values 1..N; 1e10 without travel.
double PicturePeriodOfValues(const TFindDynamic& Series, const std::vector<double>& Values);
void PicturePeriod(const TFindDynamic& Series, TPlanetaryPicture& Picture);
// The target of a period in days: 0..4 the oscillators of 10, 30, 50, 100 and 300 bars (below 70,
// 210, 350, 700 days, else the last), or PictureIndexTarget for "Simple Index".
int ChooseTarget(bool SimpleIndex, double PeriodDays);
// A copy of the program's indicator description as the oscillator of P bars (K1 1, K2 = K3 = P, K4 1,
// K5 3).
TIndicatorDescriptor PictureOscillator(const TIndicatorDescriptor& Base, int P);

// What every fit of a search reads: the series, the LBC and test border, the targets over the price
// bars (entry i for price bar i; PictureTargetCount of them, an absent one empty) and the settings.
struct PictureContext
{
    PictureContext(const TFindDynamic& Series, double LBC, double TestBorder,
                   const std::array<std::vector<double>, PictureTargetCount>& Targets,
                   const PictureSearchSettings& Settings);

    const TFindDynamic& Series;
    double LBC, TestBorder;
    PictureSearchSettings Settings;
    int N = 0;
    double BarPeriodDays = 1;
    // Per grid bar 0..N: the target values at the price bar of the bar's moment (1e10 without one).
    std::array<std::vector<double>, PictureTargetCount> TargetAtBar;
    // Grid bars of the verifying (LBC .. test border) and testing (test border .. last price bar)
    // intervals; empty ranges when From > To.
    int ValidFrom = 1, ValidTo = 0, TestFrom = 1, TestTo = 0;
    double T(int Bar) const;
};

// The fit of the picture (its Period set) to target Target on bars A..M, and its correlations.
TPictureFit FitPicture(const PictureContext& Context, const TPlanetaryPicture& Picture,
                       const std::vector<double>& Psi, int Target, int A, int M, int B);
// The period's target and fit for one window; true when its checks pass.
bool EvaluatePicture(const PictureContext& Context, const TPlanetaryPicture& Picture,
                     const std::vector<double>& Psi, int A, int M, int B, bool UseFilter, TPictureFit& Fit);
// Window K of the picture's period (FindTrainTestWindowJD): false when it cannot be placed.
bool PictureWindow(const PictureContext& Context, double PeriodDays, int K, int& A, int& M, int& B);

struct PictureSearchResult
{
    std::vector<TA_Info> Results; // sorted by score, the best first
    int Analysed = 0;
    int Important = 0;
    bool Broken = false;
    std::string CountText() const; // n " pictures analyzed, " m " are important"
};

// The search. Break, when given, is read between parts: a set flag passes the remaining candidates
// over; what was found is sorted and given. Parts 0: one for every hardware thread.
PictureSearchResult FindBestPictures(const PictureContext& Context, const std::atomic<bool>* Break = nullptr,
                                     const WorkMonitor* Monitor = nullptr, int Parts = 0);
// By score, the greater first; equal scores keep their order.
void SortResults(std::vector<TA_Info>& Results);
// The model curve of the picture for the window: entries 0..N, 1e10 where empty; all empty when window
// 0 cannot be placed or fails its checks. Fit receives the fit.
std::vector<double> PictureModelCurve(const PictureContext& Context, TPlanetaryPicture& Picture,
                                      TPictureFit& Fit);

} // namespace qv
