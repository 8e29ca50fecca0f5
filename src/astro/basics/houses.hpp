#pragma once
// House cusps in the program's thirteen house systems. Angles in degrees; T is the program's time
// (Julian centuries from 1900.0, universal time); latitudes north positive, longitudes east positive.
//
// The house system is the program-wide HouseSystemSetting (core/base/program_settings.hpp):
//   0 "TOPOCENTR", 1 "PLACIDUS", 2 "REGIMONT", 3 "CAMPANUS", 4 "KOCH", 5 "EQUAL HOUSES ASC",
//   6 "EQUAL HOUSES MC", 7 "SOLAR", 8 "30-EP", 9 "1 DAY - 12 EP", 10 "MORINUS", 11 "WHOLE HOUSE",
//   12 "PORPHYRY".
//
// The cusps come back as computed, not all reduced to [0, 360) (opposite cusps are formed by adding
// 180, equal cusps by adding multiples of 30); the caller reduces them. A cusp that cannot be computed
// (a Placidus cusp where the semi-arc condition has no root, at polar latitudes) is the empty value
// 1e10, and so is every cusp of a system number above 12.
#include "core/base/program_settings.hpp"

#include <array>
#include <cstdint>
#include <functional>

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

// What to do north of 66 degrees when the chosen system is not one of 5 to 11: 0 ask the user through
// the House System dialog, 1 take system 9 for the computation (the setting stays), any other value
// keep the chosen system. Initially 0.
inline std::uint8_t HighLatitudeHouseSetting = 0;

// The House System dialog. The window layer sets this hook; the dialog stores the user's choice in
// HouseSystemSetting itself (on OK) or leaves it (Cancel). Without a hook no dialog is shown and the
// chosen system is kept, as on Cancel.
using HouseSystemDialogHook = std::function<void()>;
void SetHouseSystemDialogHook(HouseSystemDialogHook hook);

// Twelve cusps, cusp 1 first, in the system of HouseSystemSetting, for the place (phi, geographic
// longitude), the moment T and the Sun's longitude (system 7). North of 66 degrees the high-latitude
// setting applies first (see above).
HouseCuspArray HouseCusps(double phi, double longitude, double t, double sunLongitude);

// The same from a given MC longitude instead of a moment at the place: RAMC is the MC's right
// ascension; there is no high-latitude step. The geographic longitude is not used.
HouseCuspArray HouseCuspsFromMC(double mcLongitude, double sunLongitude, double t, double longitude,
                                double phi);

// The cusps of one system from RAMC, the obliquity and the latitude, with the Sun's longitude for
// system 7 and the moment and place longitude for the moment-stepping system 9 (systems 6 and 8 take
// the meridian from RAMC). This is the common step of HouseCusps; s above 12 gives empty cusps.
HouseCuspArray HouseCuspsOfSystem(int s, double ramc, double eps, double phi, double sunLongitude, double t,
                                  double longitude);

// The first sign change, from x0 upwards, of g(x) = cos x + A sin(f x + RAMC), degrees, to within
// 0.0001 degree (the left end of the last bracket). The search runs up to x0 + 360 at most; where g
// has no sign change there it gives the empty value 1e10.
double SemiArcSearch(double x0, double ramc, double f, double a);

// Cusp n (1 to 6) of the topocentric system, radians in [0, 2 pi); arguments in radians.
double TopocentricCusp(int n, double ramc, double eps, double phi);

// 60 + 30 n: the equator angle of cusp n from the meridian (A1 = 90, A4 = 180, A10 = 360).
double CuspOffset(int n);

// Right ascension of the ecliptic point at longitude lambda, [0, 360).
double EclipticToRightAscension(double lambda, double eps);

} // namespace qv
