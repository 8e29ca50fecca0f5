#pragma once
// House cusps in the program's thirteen house systems. Angles in degrees; T is the program's time
// (Julian centuries from 1900.0, universal time); latitudes north positive, longitudes east positive.
//
// The house system is given by the caller (the stored program-wide value is HouseSystemSetting,
// core/base/program_settings.hpp):
//   0 "TOPOCENTR", 1 "PLACIDUS", 2 "REGIMONT", 3 "CAMPANUS", 4 "KOCH", 5 "EQUAL HOUSES ASC",
//   6 "EQUAL HOUSES MC", 7 "SOLAR", 8 "30-EP", 9 "1 DAY - 12 EP", 10 "MORINUS", 11 "WHOLE HOUSE",
//   12 "PORPHYRY".
//
// The cusps come back as computed, not all reduced to [0, 360) (opposite cusps are formed by adding
// 180, equal cusps by adding multiples of 30); the caller reduces them. A cusp that cannot be computed
// (a Placidus cusp where the semi-arc condition has no root, at polar latitudes) is the empty value
// 1e10, and so is every cusp of a system number above 12. Beyond the polar circles Koch follows the
// same rule: where the MC's degree never rises or sets, or the cusps between the angles would not
// come out in house order, those eight cusps are empty.
//
// Cusp 1 of the systems that start from the Ascendant (0 to 5 and 12) is the ecliptic point rising on
// the eastern horizon at every latitude (RisingPointOfRamc, astro/basics/place_angles.hpp), and cusp 7
// the point opposite; system 11 starts at the beginning of that point's sign.
#include "astro/basics/house_positions.hpp"

#include <array>
#include <cstdint>

namespace qv {

enum HouseSystem : std::uint8_t {
    HouseTopocentric = 0,
    HousePlacidus = 1,
    HouseRegiomontanus = 2,
    HouseCampanus = 3,
    HouseKoch = 4,
    HouseEqualAsc = 5,
    HouseEqualMc = 6,
    HouseSolar = 7,
    HouseThirtyEastPoint = 8,
    HouseOneDayTwelveEastPoints = 9,
    HouseMorinus = 10,
    HouseWholeSign = 11,
    HousePorphyry = 12,
};

using HouseCuspArray = std::array<double, 12>;

// The house options of a computation: the house system 0..12 and the high-latitude setting, which
// says what to do beyond 66 degrees of latitude (north or south) when the system is not one of 5 to
// 11: 0 the user is to choose (the House System dialog of the window that asked), 1 system 9 for the
// computation, any other value keep the chosen system. The program-wide stored values are
// HouseSystemSetting and HighLatitudeHouseSetting; windows pass them in (ProgramHouseOptions).
struct HouseOptions
{
    std::uint8_t System = 0;
    std::uint8_t HighLatitude = 0;
};

// The program-wide high-latitude setting (initially 0).
inline std::uint8_t HighLatitudeHouseSetting = 0;

// The stored program-wide house options.
HouseOptions ProgramHouseOptions();

struct HouseCuspResult
{
    HouseCuspArray Cusps{};
    // The high-latitude setting is 0 and the place lies beyond 66 degrees with a system that is not
    // one of 5 to 11: the cusps are those of the chosen system (as when the user keeps it), and the
    // window that owns the computation asks the user (the House System dialog) and computes again.
    bool HighLatitudeChoiceNeeded = false;
    int SystemUsed = 0; // the system the cusps were computed in
};

// Sets R's SystemUsed and HighLatitudeChoiceNeeded for the options' system at latitude phi (the
// high-latitude setting beyond 66 degrees, see above) and returns the system to compute.
int HouseSystemAtLatitude(double phi, const HouseOptions& options, HouseCuspResult& R);

// Twelve cusps, cusp 1 first, in the options' system, for the place (phi, geographic longitude), the
// moment T and the Sun's longitude (system 7). Beyond 66 degrees the high-latitude setting applies
// first (see above). In the quadrant systems (0 to 4, 12) cusp 10 is the MC and cusp 4 the IC of the
// moment at every latitude. A latitude beyond 90 degrees, or a value that is not finite, gives twelve
// empty cusps.
// Search Converged: the Placidus semi-arcs by SemiArcSearch's converged search (the fast ephemeris).
HouseCuspResult HouseCusps(double phi, double longitude, double t, double sunLongitude,
                           const HouseOptions& options, RootSearch Search = RootSearch::Exact);

// The same from a given MC longitude instead of a moment at the place, in the given system: RAMC is the
// MC's right ascension; there is no high-latitude step. The geographic longitude is not used.
HouseCuspArray HouseCuspsFromMC(double mcLongitude, double sunLongitude, double t, double longitude,
                                double phi, int system);

// The cusps of one system from RAMC, the obliquity and the latitude, with the Sun's longitude for
// system 7 and the moment and place longitude for the moment-stepping system 9 (systems 6 and 8 take
// the meridian from RAMC). This is the common step of HouseCusps; s above 12 gives empty cusps.
HouseCuspArray HouseCuspsOfSystem(int s, double ramc, double eps, double phi, double sunLongitude, double t,
                                  double longitude, RootSearch Search = RootSearch::Exact);

// The first sign change, from x0 upwards, of g(x) = cos x + A sin(f x + RAMC), degrees, to within
// 0.0001 degree (the left end of the last bracket). The search runs up to x0 + 360 at most; where g
// has no sign change there it gives the empty value 1e10. Converged: once the first bracket's one
// root R is certain (the Halley steps the search takes anyway), the left end of the last bracket is
// found from R by arithmetic instead of the refining walk, x0 + W floor((R - x0) / W) with W the
// last bracket's width (the same value but where R lies within rounding of a bracket end, one
// bracket off at most there); otherwise the search is the exact one.
double SemiArcSearch(double x0, double ramc, double f, double a, RootSearch Search = RootSearch::Exact);

// Cusp n (1 to 6) of the topocentric system, radians in [0, 2 pi); arguments in radians.
double TopocentricCusp(int n, double ramc, double eps, double phi);

// 60 + 30 n: the equator angle of cusp n from the meridian (A1 = 90, A4 = 180, A10 = 360).
double CuspOffset(int n);

// Right ascension of the ecliptic point at longitude lambda, [0, 360).
double EclipticToRightAscension(double lambda, double eps);

} // namespace qv
