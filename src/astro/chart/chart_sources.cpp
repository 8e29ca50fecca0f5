#include "astro/chart/chart_sources.hpp"

#include <swephexp.h>

#include <span>

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/house_positions.hpp"
#include "astro/basics/houses.hpp"
#include "astro/chart/chart_options.hpp"

namespace qv {

namespace {

// Interim call of the library in the binding's way, until the binding unit is in place: the folder
// set before every call (main, then the second one after a failure), universal JD from T, Delta T
// of the library, true positions without aberration when the option is off; a result of exactly 0
// for a longitude or distance counts as none.
bool SwissCall(int body, double T, EightResults& out) {
  out.fill(EmptyValue);
  const TChartOptions& o = ChartOptions;
  const int truePos = o.Use_V_Light ? 0 : SEFLG_TRUEPOS;
  const std::string* folders[2] = {&o.Swess_Path, &o.Swess_Path_Add};
  for (int f = 0; f < 2; ++f) {
    if (f == 1 && o.Swess_Path_Add.empty()) return false;
    std::string path = *folders[f];
    swe_set_ephe_path(path.data());
    out.fill(EmptyValue);
    double jd = T * 36525 + 2415020;
    double te = jd + swe_deltat(jd);
    double x[6];
    char err[AS_MAXCH] = "";
    if (swe_calc(te, body, truePos, x, err) < 0) continue;
    if (x[0] != 0) out[0] = x[0];
    out[1] = x[1];
    if (x[2] != 0) out[7] = x[2];
    if (x[0] != 0) EclipticToEquatorial(out[0], out[1], T, out[4], out[5]);
    if (swe_calc(te, body, SEFLG_HELCTR | truePos, x, err) < 0) continue;
    if (x[0] != 0) out[2] = x[0];
    out[3] = x[1];
    if (x[2] != 0) out[6] = x[2];
    return true;
  }
  return false;
}

} // namespace

bool ChartSwissLoaded() { return ChartOptions.Swiss_Ephem_Loaded; }

bool ChartSwissBody(int body, double T, EightResults& out) {
  if (!ChartSwissLoaded()) {
    out.fill(EmptyValue);
    return false;
  }
  return SwissCall(body, T, out);
}

bool ChartClosedLibraryBody(int /*slot*/, double /*T*/, double /*phi*/, double /*longitude*/, EightResults& out) {
  out.fill(EmptyValue);
  return false;  // the closed ephemeris library is not available on this system
}

std::array<double, 12> ChartHouseCusps(double phi, double longitude, double T, double sunLongitude) {
  HouseCuspArray c = HouseCusps(phi, longitude, T, sunLongitude);
  std::array<double, 12> out;
  for (int i = 0; i < 12; ++i) out[i] = c[i];
  return out;
}

ChartDoubles15 ChartMundanePositions(const DateTimePlaceRecord& place, std::span<const double> ra,
                                     std::span<const double> dec) {
  BodyHousePositionArray p = BodyHousePositions(place, ra, dec);
  ChartDoubles15 out;
  for (int i = 0; i < ChartBodyCount; ++i) out[i] = p[i];
  return out;
}

} // namespace qv
