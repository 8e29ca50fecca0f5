#pragma once
// What the "Revealing Astronomical Cycles" windows make of the terms they found: the texts of a term,
// the body-pair table, the planetary waves for the Events Model Editor and the angle-sector and
// harmonic-wave inputs of a neural network.
#include "app/metric/composite_criteria.hpp"
#include "models/spectrum/terms/planetary_term.hpp"

#include <string>
#include <vector>

namespace qv {

class TEvList;
struct TEventDef;

// " geo", " helio" or " phase" by the coordinate kind (0, 2, 7); empty for another kind.
const char* TermCoordWord(int CoordKind);
// The wave events' coordinate code of a term's kind: 0 geocentric, 1 heliocentric, 3 phase.
std::uint8_t TermWaveCoordinate(int CoordKind);

// A single body: its name, the coordinate word, a tab (when TabBeforePosition) and " position"; a
// pair: "Body1 - Body2", the word and " angle". Then "  r=" and the correlation ("%5.4f") and "  T="
// and the period as a duration. At most 255 characters.
std::string TermText(const TTerm& Term, bool TabBeforePosition = true);
// The glyph of Body1, for a pair " - " and Body2's glyph, then " GEO", " HELIO" or " PHASE".
std::string TermGlyphText(const TTerm& Term);

// The bodies of the terms in slot order and, per cell (column of Body1, row of Body2, both 1-based
// into Bodies), the letters "G", "H" and "P" of the terms in list order.
struct TermPairTable
{
    std::vector<int> Bodies;
    std::vector<std::vector<std::string>> Cells; // [row][column], (Bodies.size() + 1) squared
};
TermPairTable BuildTermPairTable(const std::vector<TTerm>& Terms);

// The harmonic wave event of a term: its bodies and coordinate code, its first twelve harmonics.
void TermWaveEvent(const TTerm& Term, TEventDef& Def);
// The wave events of the terms at the indices (indices outside the list skipped), each named by
// its wave-term text, weight 1, empty ranges, last value 2.7.
void AddPlanetaryWaves(const std::vector<TTerm>& Terms, const std::vector<int>& Indices, TEvList& List);
// "L1+L2+...+Ln" for 3 to 49 events, else empty.
std::string PlanetaryWaveFormula(int Count);

// The orb of a term's angle sectors: the Moon's when either body is the Moon, else Sun-Mercury-Venus's
// when the term is bounded, else the model's.
double TermSectorOrb(const TTerm& Term, const CompositeCriteriaRec& Criteria);
// The sector angles 0, orb / 2, orb, ... below 360 (only 0 for an orb that is not positive).
std::vector<double> TermSectorAngles(double Orb);
// The angle events (kind 8) of the term's sectors, each added with no name, weight 1, empty ranges
// and last value 2.7 to List and, when given, to Extra.
void AddTermSectorEvents(const TTerm& Term, const CompositeCriteriaRec& Criteria, TEvList& List,
                         TEvList* Extra);
// 1 (the plain numeric event) plus the sectors of every term.
int CountNeuralNetInputs(const std::vector<TTerm>& Terms, const CompositeCriteriaRec& Criteria);

struct NeuralNetInputOptions
{
    int FamVersion = 1;          // 1 angle sectors, 2 harmonic waves
    int MinTerms = 0;            // fewer terms give only the plain numeric event
    int Harmonics = 0;           // the search's overtones
    double ShortestHarmonic = 0; // Julian centuries; shorter harmonics are left out
};
// The plain numeric event, then (with at least MinTerms terms) the terms' sector events (version 1)
// or the sine and cosine wave of every harmonic whose period reaches the shortest (version 2); every
// event also goes to Extra when given.
void BuildNeuralNetInputs(const std::vector<TTerm>& Terms, const CompositeCriteriaRec& Criteria,
                          const NeuralNetInputOptions& Options, TEvList& List, TEvList* Extra);

} // namespace qv
