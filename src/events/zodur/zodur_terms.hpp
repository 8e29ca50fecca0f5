#pragma once
// The terms of a Zodur Uvazida model: a weighted sum of astronomical and cycle components, each with
// a stored value at every bar 1..N of the astro series. Here: the term record and the model
// container, the terms' one-line names, their stored values and contributions (normally 0..1), the
// bodies they involve, the model's profile by body, the aspect terms' episodes and a term's picture.
//
// Nothing in the program builds a model yet; whoever does hands the bar count and the moments of the
// first and last bar (the astro series object's N, TMin and TMax) to the routines that need them.
#include "core/geometry/rect.hpp"
#include "core/lists/bits.hpp"
#include "core/lists/byte_set.hpp"
#include "events/definition/event_def.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// The bars of the astro series the terms' series cover.
struct SuperBradleyBars
{
    int N = 0;         // bars 1..N
    double FirstT = 0; // moment of bar 1
    double LastT = 0;  // moment of bar N
};

// One term. The stored series are indexed by bar, 1..N (element 0 unused); which one a term uses
// depends on its kind.
struct TSuperBradleyTerm
{
    double Weight = 0;               // signed weight in the model
    std::uint8_t Selected = 1;       // 1 when the term takes part
    std::uint8_t Mark = 0;           // mark glyph index shown before the name (0 or 1)
    std::uint8_t Disabled = 0;       // not 0: the term has no value
    std::vector<std::int8_t> Bytes;  // kinds 1..4, 27 in mode 0
    std::vector<float> Singles;      // kinds 5..15, 28
    std::vector<std::int16_t> Words; // kinds 16, 17
    double Scale = 0;                // aspect terms: the value of a stored 125
    double Orb = 0;                  // aspect terms: width of the contribution kernel
    std::uint8_t BodyA = 0;
    std::uint8_t BodyB = 0;            // kind 15: 0 phase, 1 gravitation, 2 distance
    std::uint8_t Aspect = 1;           // 1-based aspect number
    std::uint8_t Side = 0;             // 0 "FRONT", 1 "BACK"
    std::uint8_t HarmonicFunction = 0; // 0 "SIN", 1 "CON"
    std::int32_t Harmonic = 1;
    std::uint8_t Kind = 0;
    double Low = 0, High = 1;   // value range of the stored series
    TEventDef Event;            // kind 27
    std::uint8_t CurveFlag = 0; // kinds 27 and 100: drawn as a curve (1) or as ticks (0)
    const std::vector<TEventDef>* CycleCharts = nullptr; // kind 28: the cycle charts' events
    std::int32_t CycleChart = 0;                         // kind 28: index into CycleCharts
    double Period = 0;                                   // kind 29: days
    std::uint8_t EventValueMode = 0;                     // kind 27: 0 stored values, 1 stored bits
    std::shared_ptr<const TOrvuBits> Bits;               // kind 27 in mode 1: bit i, the event at bar i
    std::int32_t AutoregressionShift = 0;                // kind 30
    std::vector<double> Doubles;                         // kind 30: the other series
    const TSuperBradleyTerm* LinkedTerm = nullptr;       // kind 100
    std::int32_t Shift = 0;                              // kind 100
};

inline constexpr int SuperBradleyMaxTerms = 12000;
inline constexpr int SuperBradleyProfileCount = 13;
// The profile bodies: Sun to Pluto, the North Node, the Ascendant and the MC.
inline constexpr std::array<int, SuperBradleyProfileCount> SuperBradleyProfileBodies = {0, 1, 2, 3,  4,  5, 6,
                                                                                        7, 8, 9, 30, 18, 27};

class TSuperBradleyModel
{
public:
    // Terms are numbered 1..Count.
    std::int32_t Count() const { return static_cast<std::int32_t>(Terms.size()); }
    TSuperBradleyTerm& Term(int I) { return *Terms.at(static_cast<std::size_t>(I - 1)); }
    const TSuperBradleyTerm& Term(int I) const { return *Terms.at(static_cast<std::size_t>(I - 1)); }
    // Adds a term at the end (at most 12000); its number, or 0 when the model is full.
    int Add(std::unique_ptr<TSuperBradleyTerm> T);

    // For every profile body, the mean |weight| of the selected terms that involve it (0 when none
    // does); sets ProfileFlag.
    void ComputeProfile();

    std::vector<std::unique_ptr<TSuperBradleyTerm>> Terms;
    std::uint8_t ProfileFlag = 0;
    std::array<double, SuperBradleyProfileCount> Profile{};
};

// The engine's two flags; SuperBradleyStop sets Running to 0 and Break to 1.
struct TSuperBradleyEngine
{
    std::uint8_t Running = 0;
    std::uint8_t Break = 0;
};
void SuperBradleyStop(TSuperBradleyEngine& Engine);

// x |x|; the empty value stays empty.
double SignedSquare(double X);

// The figure of a kind-32 term: its name is empty and its test always passes.
std::string SuperBradleyFigureName(const TSuperBradleyTerm& T);
bool SuperBradleyFigurePasses(const TSuperBradleyTerm& T);

// The term's name: its mark glyph (symbol-font character 63 for mark 1, 64 for mark 0), a blank and
// the text of its kind; at most 255 characters.
std::string SuperBradleyTermText(const TSuperBradleyTerm& T);
// The stored value at bar I; 1e10 for a disabled term or a bar the stored series does not hold.
double SuperBradleyTermRawValue(const TSuperBradleyTerm& T, int I, const SuperBradleyBars& Bars);
// The contribution at bar I; 0 where the term has no value.
double SuperBradleyTermContribution(const TSuperBradleyTerm& T, int I, const SuperBradleyBars& Bars);
// Kinds 1..14, 16, 17: {A, B}; kind 15: {A}; kinds 27, 28: the event's natal and transit bodies.
TByteSet SuperBradleyTermBodies(const TSuperBradleyTerm& T);
inline std::uint8_t SuperBradleyTermKind(const TSuperBradleyTerm& T)
{
    return T.Kind;
}
inline double SuperBradleyTermScale(const TSuperBradleyTerm& T)
{
    return T.Scale;
}

// The contributions of bars 1..N in one work array (element 0 unused), what a term's picture shows.
std::vector<float> SuperBradleyContributions(const TSuperBradleyTerm& T, const SuperBradleyBars& Bars);
// Paints the term's picture from its contributions (SuperBradleyContributions): a black polyline over
// the rectangle (bars 1..N across, 0..1 up) without the segments whose ends are both 0; kinds 27 and
// 100 with the curve flag 0 instead mark every bar whose contribution is not 0 with a silver tick
// over the full height.
void PaintSuperBradleyTerm(const TSuperBradleyTerm& T, const std::vector<float>& Contributions,
                           platform::Canvas& Canvas, const TRect& Rect);

// One point of an aspect episode: the signed distance from the exact aspect and the target's value.
using SuperBradleyEpisodePoint = std::pair<double, double>;
using SuperBradleyEpisode = std::vector<SuperBradleyEpisodePoint>;
// The aspect term's episodes against the target series (indexed 1..N, 1e10 where it has no value):
// every bar where the target has a value and the stored value r is not 0 adds the point
// (scale - |r|, negated when r < 0; target); a bar where r is 0 closes the episode. Other kinds give
// none.
void SuperBradleyAspectEpisodes(const TSuperBradleyTerm& T, std::vector<SuperBradleyEpisode>& Episodes,
                                const std::vector<double>& Target, const SuperBradleyBars& Bars);
// Removes the episodes of fewer than MinPoints points.
void DropShortEpisodes(std::vector<SuperBradleyEpisode>& Episodes, std::size_t MinPoints);

} // namespace qv
