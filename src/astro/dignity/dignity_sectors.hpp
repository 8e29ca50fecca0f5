#pragma once
// The body that holds a dignity over a zodiac position under one of twelve schemes, and the scheme
// boundary a moving body crossed between two positions. Bodies are slots 0 Sun .. 9 Pluto; 100 means
// that no body holds the dignity there.
//
// Schemes: 0 sign ruler, 1 detriment, 2 Egyptian terms, 3 Ptolemaic terms, 4 faces, 5 decanates,
// 6 exaltation, 7 fall, 8 modern sign ruler, 9 modern detriment, 10 duad, 11 modern duad.

namespace qv {

inline constexpr int NoDignityBody = 100;

// The scheme numbers of AngleSectorIndex and SectorBoundaryCrossed.
enum DignityScheme : int {
    SchemeSignRuler = 0,
    SchemeDetriment = 1,
    SchemeEgyptianTerms = 2,
    SchemePtolemaicTerms = 3,
    SchemeFaces = 4,
    SchemeDecanates = 5,
    SchemeExaltation = 6,
    SchemeFall = 7,
    SchemeModernRuler = 8,
    SchemeModernDetriment = 9,
    SchemeDuad = 10,
    SchemeModernDuad = 11,
};

// Body of the sector of Scheme (0..11) that holds Angle (degrees in [0, 360)). An angle outside
// [0, 360) in schemes 0..9, or a scheme outside 0..11, matches no sector and gives 100.
int AngleSectorIndex(int Scheme, double Angle);

// The same lookup with the six older scheme numbers: 0 ruler, 1 Egyptian terms, 2 Ptolemaic terms,
// 3 faces, 4 decanates, 5 detriment. Another number gives 100.
int AngleSectorIndexClassic(int Scheme, double Angle);

// The scheme boundary (degrees) that a body crossed moving from From to To, or the empty value 1e10
// when none lies between them. Schemes 0..9: the first boundary in ascending table order on the
// shorter arc From..To, both ends included. Duads (10, 11): the duad start passed when the positions
// lie at most 2.5 degrees apart in different duads. Another scheme gives 1e10.
double SectorBoundaryCrossed(int Scheme, double From, double To);

} // namespace qv
