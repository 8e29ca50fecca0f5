/*
 * Finds the body that rules a zodiac position under a dignity scheme, and the boundary passed
 * between two positions. Schemes 0 to 9 are expanded once into lists of sectors in ascending
 * degrees, which the lookup and the crossing search both scan. Schemes 10 and 11 have no list:
 * their 2.5-degree parts are worked out from the angle and mapped to a sign ruler. Bodies travel
 * as plain slot numbers, with 100 for none.
 */
#include "astro/dignity/dignity_sectors.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"

#include <array>
#include <cmath>

namespace qv {

namespace {

// No has to equal NoDignityBody, because table entries are returned to the caller unchanged.
enum : int { Su = 0, Mo = 1, Me = 2, Ve = 3, Ma = 4, Ju = 5, Sa = 6, Ur = 7, Ne = 8, Pl = 9, No = 100 };

using SignTable = std::array<int, 12>;

// Sign schemes, indexed by sign 0 Aries .. 11 Pisces.
constexpr SignTable RulerBySign = {Ma, Ve, Me, Mo, Su, Me, Ve, Ma, Ju, Sa, Sa, Ju};
// Each entry is the ruler of the opposite sign, six places on: Aries has Venus, the ruler of
// Libra. A change in RulerBySign has to be repeated here.
constexpr SignTable DetrimentBySign = {Ve, Ma, Ju, Sa, Sa, Ju, Ma, Ve, Me, Mo, Su, Me};
constexpr SignTable ExaltationBySign = {Su, Mo, No, Ju, No, Me, Sa, No, No, Ma, Me, Ve};
// The exaltation table moved by six signs, so the Sun, exalted in Aries, falls in Libra.
constexpr SignTable FallBySign = {Sa, No, No, Ma, Me, Ve, Su, Mo, No, Ju, No, Me};
// Differs from RulerBySign in three signs: Scorpio has Pluto, Aquarius Uranus and Pisces Neptune.
constexpr SignTable ModernRulerBySign = {Ma, Ve, Me, Mo, Su, Me, Ve, Pl, Ju, Sa, Ur, Ne};
constexpr SignTable ModernDetrimentBySign = {Ve, Pl, Ju, Sa, Ur, Ne, Ma, Ve, Me, Mo, Su, Me};

// Only the end is stored; a term begins where the one before it ends. The ends in a row must
// therefore rise and finish at 30, or the sectors would leave a gap or overlap.
struct Term
{
    int body;
    int end;
}; // the term ends at this degree of its sign
using TermTable = std::array<std::array<Term, 5>, 12>;

constexpr TermTable EgyptianTerms = {{
    {{{Ju, 6}, {Ve, 12}, {Me, 20}, {Ma, 25}, {Sa, 30}}},
    {{{Ve, 8}, {Me, 14}, {Ju, 22}, {Sa, 27}, {Ma, 30}}},
    {{{Me, 6}, {Ju, 12}, {Ve, 17}, {Ma, 24}, {Sa, 30}}},
    {{{Ma, 7}, {Ve, 13}, {Me, 19}, {Ju, 26}, {Sa, 30}}},
    {{{Ju, 6}, {Ve, 11}, {Sa, 18}, {Me, 24}, {Ma, 30}}},
    {{{Me, 7}, {Ve, 17}, {Ju, 21}, {Ma, 28}, {Sa, 30}}},
    {{{Sa, 6}, {Me, 14}, {Ju, 21}, {Ve, 28}, {Ma, 30}}},
    {{{Ma, 7}, {Ve, 11}, {Me, 19}, {Ju, 24}, {Sa, 30}}},
    {{{Ju, 12}, {Ve, 17}, {Me, 21}, {Sa, 26}, {Ma, 30}}},
    {{{Me, 7}, {Ju, 14}, {Ve, 22}, {Sa, 26}, {Ma, 30}}},
    {{{Me, 7}, {Ve, 13}, {Ju, 20}, {Ma, 25}, {Sa, 30}}},
    {{{Ve, 12}, {Ju, 16}, {Me, 19}, {Ma, 28}, {Sa, 30}}},
}};

constexpr TermTable PtolemaicTerms = {{
    {{{Ju, 6}, {Ve, 14}, {Me, 21}, {Ma, 26}, {Sa, 30}}},
    {{{Ve, 8}, {Me, 15}, {Ju, 22}, {Sa, 26}, {Ma, 30}}},
    {{{Me, 7}, {Ju, 14}, {Ve, 21}, {Sa, 25}, {Ma, 30}}},
    {{{Ma, 6}, {Ju, 13}, {Me, 20}, {Ve, 27}, {Sa, 30}}},
    {{{Sa, 6}, {Me, 13}, {Ve, 19}, {Ju, 25}, {Ma, 30}}},
    {{{Me, 7}, {Ve, 13}, {Ju, 18}, {Sa, 24}, {Ma, 30}}},
    {{{Sa, 6}, {Ve, 11}, {Ju, 19}, {Me, 24}, {Ma, 30}}},
    {{{Ma, 6}, {Ju, 14}, {Ve, 21}, {Me, 27}, {Sa, 30}}},
    {{{Ju, 8}, {Ve, 14}, {Me, 19}, {Sa, 25}, {Ma, 30}}},
    {{{Ve, 6}, {Me, 12}, {Ju, 19}, {Ma, 25}, {Sa, 30}}},
    {{{Sa, 6}, {Me, 12}, {Ve, 20}, {Ju, 25}, {Ma, 30}}},
    {{{Ve, 8}, {Ju, 14}, {Me, 20}, {Ma, 26}, {Sa, 30}}},
}};

// Faces: the descending order Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon without a break,
// beginning with Mars at 0 Aries.
constexpr std::array<int, 36> Faces = {Ma, Su, Ve, Me, Mo, Sa, Ju, Ma, Su, Ve, Me, Mo,
                                       Sa, Ju, Ma, Su, Ve, Me, Mo, Sa, Ju, Ma, Su, Ve,
                                       Me, Mo, Sa, Ju, Ma, Su, Ve, Me, Mo, Sa, Ju, Ma};

// Decanates: the rulers of the three signs of the sign's element, the sign itself first.
constexpr std::array<int, 36> Decanates = {Ma, Su, Ju, Ve, Me, Sa, Me, Ve, Sa, Mo, Ma, Ju,
                                           Su, Ju, Ma, Me, Sa, Ve, Ve, Sa, Me, Ma, Ju, Mo,
                                           Ju, Ma, Su, Sa, Ve, Me, Sa, Me, Ve, Ju, Mo, Ma};

// Holds lower but not upper, so a position on a shared boundary belongs to the later sector.
struct Sector
{
    double lower;
    double upper;
    int body;
};

struct SchemeTable
{
    // Room for the largest schemes, 12 signs of 5 terms. Add does not test the count, so a finer
    // division needs a larger array.
    std::array<Sector, 60> sectors{};
    int count = 0;
    void Add(double lower, double upper, int body) { sectors[count++] = {lower, upper, body}; }
};

SchemeTable SignScheme(const SignTable& t)
{
    SchemeTable s;
    for (int k = 0; k < 12; ++k)
        s.Add(30.0 * k, 30.0 * (k + 1), t[k]);
    return s;
}

SchemeTable TermScheme(const TermTable& t)
{
    SchemeTable s;
    for (int k = 0; k < 12; ++k) {
        int start = 0;
        for (const Term& term : t[k]) {
            // The second Egyptian term of Taurus (k = 1) runs from 30 + 8 = 38 to 30 + 14 = 44 and
            // belongs to Mercury.
            s.Add(30.0 * k + start, 30.0 * k + term.end, term.body);
            start = term.end;
        }
    }
    return s;
}

// Ten-degree sectors numbered through the whole circle: k = 4 covers 40 to 50, the second face of
// Taurus, held by the Moon.
SchemeTable DecanScheme(const std::array<int, 36>& t)
{
    SchemeTable s;
    for (int k = 0; k < 36; ++k)
        s.Add(10.0 * k, 10.0 * (k + 1), t[k]);
    return s;
}

const std::array<SchemeTable, 10>& Schemes()
{
    // The position in this array is the scheme number, so the order must match DignityScheme.
    // Built on the first call and shared by later ones.
    static const std::array<SchemeTable, 10> schemes = {
        SignScheme(RulerBySign),          SignScheme(DetrimentBySign), TermScheme(EgyptianTerms),
        TermScheme(PtolemaicTerms),       DecanScheme(Faces),          DecanScheme(Decanates),
        SignScheme(ExaltationBySign),     SignScheme(FallBySign),      SignScheme(ModernRulerBySign),
        SignScheme(ModernDetrimentBySign)};
    return schemes;
}

// Too large (or not a number) to reduce modulo a turn.
bool Unreducible(double X)
{
    return !std::isfinite(X) || std::fabs(X) >= 9.2e18;
}

} // namespace

int AngleSectorIndex(int Scheme, double Angle)
{
    if (Scheme >= 0 && Scheme <= 9) {
        const SchemeTable& t = Schemes()[Scheme];
        // A NaN fails both comparisons and ends as no body, as does 360 itself.
        for (int k = 0; k < t.count; ++k)
            if (t.sectors[k].lower <= Angle && Angle < t.sectors[k].upper) return t.sectors[k].body;
        return NoDignityBody;
    }
    if (Scheme == 10 || Scheme == 11) {
        if (Unreducible(Angle)) return NoDignityBody;
        const int s = ZodiacSignOf(Angle);
        // Number of the 2.5-degree part within the sign, 0 to 11. At 47 degrees, 17 / 2.5 gives 6;
        // counting six signs on from Taurus reaches Scorpio, so scheme 10 gives Mars and scheme 11
        // Pluto.
        const int n = static_cast<int>(std::trunc(AngleMod(30, Angle) / 2.5));
        const int sign = ((s - 1 + n) % 12 + 12) % 12; // 0 Aries .. 11 Pisces
        return Scheme == 10 ? RulerBySign[sign] : ModernRulerBySign[sign];
    }
    return NoDignityBody;
}

int AngleSectorIndexClassic(int Scheme, double Angle)
{
    // Indexed by the older number, so the range test must come before the lookup: older 1 becomes
    // scheme 2, and older 5 becomes scheme 1.
    static constexpr std::array<int, 6> Map = {0, 2, 3, 4, 5, 1};
    if (Scheme < 0 || Scheme > 5) return NoDignityBody;
    return AngleSectorIndex(Map[Scheme], Angle);
}

double SectorBoundaryCrossed(int Scheme, double From, double To)
{
    double result = EmptyValue;
    if (Unreducible(From) || Unreducible(To)) return result;
    if (Scheme >= 0 && Scheme <= 9) {
        const SchemeTable& t = Schemes()[Scheme];
        // Testing the lower bounds is enough: the sectors adjoin, so an upper bound is the next
        // one's lower, and 360 is the 0 of the first. A sign-ruler move between 25 and 65 gives
        // 30, not 60, in either direction.
        for (int k = 0; k < t.count; ++k)
            if (AngleInArc(From, t.sectors[k].lower, To)) return t.sectors[k].lower;
        return result;
    }
    if (Scheme == 10 || Scheme == 11) {
        const int nFrom = static_cast<int>(std::trunc(AngleMod(360, From) / 2.5));
        const int nTo = static_cast<int>(std::trunc(AngleMod(360, To) / 2.5));
        const double d = SignedAngleDifference(From, To);
        // A step of at most 2.5 degrees can't pass beyond the neighbouring duad, so there is a
        // single boundary to name.
        if (std::fabs(d) > 2.5) return result;
        if (nFrom == nTo) return result;
        // Moving forward, the boundary is the start of the duad entered; moving back, the start of
        // the one left. Both 4 to 6 and 6 to 4 give 5, and 359 to 1 gives 0.
        return d > 0 ? nTo * 2.5 : nFrom * 2.5;
    }
    return result;
}

} // namespace qv
