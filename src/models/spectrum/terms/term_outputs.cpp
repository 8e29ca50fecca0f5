/*
 * Converts found terms into display texts, a body-pair table and events for an event list. A term
 * becomes events in two ways: as waves, through its fitted coefficients or one sine and one cosine
 * per harmonic, or as a ring of angle sectors whose spacing follows from an orb. TermSectorOrb and
 * TermSectorAngles serve both the building and the counting of the sector events, so a change to
 * either reaches both. Events enter the lists through AddItem, which gives them the same weight
 * and empty ranges.
 */
#include "models/spectrum/terms/term_outputs.hpp"

#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/time/date_texts.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_def.hpp"
#include "events/definition/event_text.hpp"
#include "events/evaluation/wave_terms.hpp"
#include "events/models/ev_list.hpp"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

constexpr int MoonSlot = 1;
constexpr double ItemSharpness = 2.7;

// A slot outside the table gives an empty text, so the callers can join the result without a test.
const char* BodyName(int Slot)
{
    return Slot >= 0 && Slot < static_cast<int>(BodyNames.size()) ? BodyNames[static_cast<std::size_t>(Slot)]
                                                                  : "";
}

const std::string& BodyGlyph(int Slot)
{
    // The function returns a reference, so the empty result has to outlive the call; hence the
    // static.
    static const std::string none;
    return Slot >= 0 && Slot < BodyGlyphCount ? BodyGlyphs[static_cast<std::size_t>(Slot)] : none;
}

void AddItem(const TEventDef& Def, std::string_view Name, TEvList& List, TEvList* Extra)
{
    List.AddEvent(Def, Name, 1.0, EmptyValue, EmptyValue, ItemSharpness);
    // The second list receives the same event right after the first, so both grow in the same
    // order.
    if (Extra) Extra->AddEvent(Def, Name, 1.0, EmptyValue, EmptyValue, ItemSharpness);
}

} // namespace

const char* TermCoordWord(int CoordKind)
{
    switch (CoordKind) {
    case 0:
        return " geo";
    case 2:
        return " helio";
    case 7:
        return " phase";
    default:
        return "";
    }
}

// A kind other than 2 or 7 falls back to the geocentric code 0, whereas TermCoordWord gives such a
// kind an empty word.
std::uint8_t TermWaveCoordinate(int CoordKind)
{
    switch (CoordKind) {
    case 2:
        return 1;
    case 7:
        return 3;
    default:
        return 0;
    }
}

std::string TermText(const TTerm& Term, bool TabBeforePosition)
{
    std::string text;
    if (Term.Body1 == Term.Body2) {
        text = std::string(BodyName(Term.Body1)) + TermCoordWord(Term.CoordKind) +
               (TabBeforePosition ? "\t" : "") + " position";
    } else {
        text = std::string(BodyName(Term.Body1)) + " - " + BodyName(Term.Body2) +
               TermCoordWord(Term.CoordKind) + " angle";
    }
    char r[64];
    // Four decimals: a correlation of 0.51237 reads 0.5124.
    std::snprintf(r, sizeof r, "%5.4f", Term.Correlation);
    text += std::string("  r=") + r + "  T=" + DurationToText(0, Term.PeriodDays);
    // The limit counts bytes, and it is the end of the text, the period, that is cut.
    if (text.size() > 255) text.resize(255);
    return text;
}

std::string TermGlyphText(const TTerm& Term)
{
    std::string text = BodyGlyph(Term.Body1);
    if (Term.Body1 != Term.Body2) text += " - " + BodyGlyph(Term.Body2);
    switch (Term.CoordKind) {
    case 0:
        text += " GEO";
        break;
    case 2:
        text += " HELIO";
        break;
    case 7:
        text += " PHASE";
        break;
    default:
        break;
    }
    return text;
}

// Works in two passes: the first collects and sorts the distinct bodies, the second places the
// letters. The size of the table and the places of its rows and columns are fixed only after the
// sort.
TermPairTable BuildTermPairTable(const std::vector<TTerm>& Terms)
{
    TermPairTable table;
    for (const TTerm& t : Terms)
        for (const int b : {t.Body1, t.Body2})
            if (std::find(table.Bodies.begin(), table.Bodies.end(), b) == table.Bodies.end())
                table.Bodies.push_back(b);
    std::sort(table.Bodies.begin(), table.Bodies.end());
    const std::size_t n = table.Bodies.size() + 1;
    // Row 0 and column 0 stay empty, as the indices start at 1. With bodies {1, 4} the table is 3
    // by 3, and a term with Body1 = 1 and Body2 = 4 lands in Cells[2][1].
    table.Cells.assign(n, std::vector<std::string>(n));
    // The search always finds its body, because Bodies was collected from the same terms.
    const auto index = [&table](int Body) {
        return static_cast<std::size_t>(std::find(table.Bodies.begin(), table.Bodies.end(), Body) -
                                        table.Bodies.begin()) +
               1;
    };
    for (const TTerm& t : Terms) {
        const char* letter = t.CoordKind == 0 ? "G" : t.CoordKind == 2 ? "H" : t.CoordKind == 7 ? "P" : "";
        // Appends, so a pair found in kinds 0 and 7, in that order, shows "GP"; single-body terms
        // fall on the diagonal.
        table.Cells[index(t.Body2)][index(t.Body1)] += letter;
    }
    return table;
}

void TermWaveEvent(const TTerm& Term, TEventDef& Def)
{
    // The coefficients go as bare pointers without a length, so the count is capped at the last
    // index of the arrays.
    BuildHarmonicWaveEvent(static_cast<std::uint8_t>(Term.Body1), static_cast<std::uint8_t>(Term.Body2),
                           TermWaveCoordinate(Term.CoordKind), Term.SinCoef.data(), Term.CosCoef.data(),
                           std::min<int>(Term.Overtones, MaxTermOvertones), Def);
}

void AddPlanetaryWaves(const std::vector<TTerm>& Terms, const std::vector<int>& Indices, TEvList& List)
{
    for (const int i : Indices) {
        // An index that occurs twice in Indices adds its event twice.
        if (i < 0 || i >= static_cast<int>(Terms.size())) continue;
        TEventDef d;
        TermWaveEvent(Terms[static_cast<std::size_t>(i)], d);
        // The name is made from the finished wave, so TermWaveEvent has to fill the event first.
        AddItem(d, WaveTermText(d.Wave.UWAVE), List, nullptr);
    }
}

std::string PlanetaryWaveFormula(int Count)
{
    if (Count < 3 || Count > 49) return {};
    std::string formula = "L1";
    // L1 is already in the text: Count = 3 appends L2 and L3.
    for (int n = 2; n <= Count; ++n)
        formula += "+L" + std::to_string(n);
    return formula;
}

double TermSectorOrb(const TTerm& Term, const CompositeCriteriaRec& Criteria)
{
    // The Moon is tested first, so a bounded term with the Moon still takes the Moon's orb.
    if (Term.Body1 == MoonSlot || Term.Body2 == MoonSlot) return Criteria.AccuracyMoon;
    if (Term.Bounded) return Criteria.AccuracySunMercuryVenus;
    return Criteria.FamAccuracy;
}

std::vector<double> TermSectorAngles(double Orb)
{
    std::vector<double> angles{0.0};
    const double step = Orb / 2;
    // Written as a negation so that NaN ends here too; a step of zero would keep the loop below
    // from ever reaching 360.
    if (!(step > 0)) return angles;
    for (int k = 1;; ++k) {
        // Multiplied afresh instead of added up, so rounding errors do not accumulate. An orb of
        // 10 gives steps of 5 and the 72 angles 0 to 355.
        const double a = k * step;
        if (!(a < 360)) break;
        angles.push_back(a);
    }
    return angles;
}

void AddTermSectorEvents(const TTerm& Term, const CompositeCriteriaRec& Criteria, TEvList& List,
                         TEvList* Extra)
{
    const double orb = TermSectorOrb(Term, Criteria);
    for (const double a : TermSectorAngles(orb)) {
        // Each event starts from a fresh copy of the default angle definition, so fields not set
        // below keep their defaults.
        TEventDef d = DefaultEventDefs()[EventKind::Angle];
        d._T = EventKind::Angle;
        d._Lag = 0;
        d._CM = 0;
        d._C = 0;
        d._COF = 100;
        TAngleParams& an = d.Angle;
        an.AN1 = 1;
        // For a single-body term AN2 and AN4 hold the same body.
        an.AN2 = MakeByteSet({Term.Body1});
        an.AN3 = 1;
        an.AN4 = MakeByteSet({Term.Body2});
        // The events of one term differ only in AN5, consecutive ones by half of AN6.
        an.AN5 = a;
        an.AN6 = orb;
        an.AN61 = 0;
        // Takes the term's own kind (0, 2, 7), not the code of TermWaveCoordinate that the wave
        // events use.
        an.AN7 = Term.CoordKind;
        an.AN8 = 0;
        AddItem(d, "", List, Extra);
    }
}

int CountNeuralNetInputs(const std::vector<TTerm>& Terms, const CompositeCriteriaRec& Criteria)
{
    // Starts at 1 for the plain numeric event. Two terms with orbs 10 and 20 give 1 + 72 + 36 =
    // 109.
    int count = 1;
    for (const TTerm& t : Terms)
        count += static_cast<int>(TermSectorAngles(TermSectorOrb(t, Criteria)).size());
    return count;
}

void BuildNeuralNetInputs(const std::vector<TTerm>& Terms, const CompositeCriteriaRec& Criteria,
                          const NeuralNetInputOptions& Options, TEvList& List, TEvList* Extra)
{
    TEventDef plain = DefaultEventDefs()[EventKind::NumericSeries];
    plain._T = EventKind::NumericSeries;
    plain.NumericSeries.NEV1 = 0;
    // Added before the test on the number of terms, so the list gets this event even when no term
    // is used.
    AddItem(plain, "", List, Extra);
    if (static_cast<int>(Terms.size()) < Options.MinTerms) return;
    for (const TTerm& t : Terms) {
        if (Options.FamVersion == 2) {
            const double synodic = SynodicPeriod(t.Body1, t.Body2, t.CoordKind);
            // A term without a synodic period has no harmonics to measure and adds nothing.
            if (IsEmptyValue(synodic)) continue;
            for (int h = 1; h <= Options.Harmonics; ++h) {
                // With a synodic period of 0.01 and a shortest harmonic of 0.003, h = 1 to 3 pass
                // and h = 4 (0.0025) is dropped; each harmonic that passes adds two events, the
                // sine before the cosine.
                if (synodic / h < Options.ShortestHarmonic) continue;
                for (const bool cosine : {false, true}) {
                    TEventDef d;
                    InitPairWaveEvent(h, static_cast<std::uint8_t>(t.Body1),
                                      static_cast<std::uint8_t>(t.Body2), d, cosine,
                                      TermWaveCoordinate(t.CoordKind));
                    AddItem(d, "", List, Extra);
                }
            }
        } else {
            AddTermSectorEvents(t, Criteria, List, Extra);
        }
    }
}

} // namespace qv
