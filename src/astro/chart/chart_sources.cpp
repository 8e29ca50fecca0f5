/*
 * Brings positions from the ephemeris sources and the house routines into the chart's slots and
 * units. The calls are independent of one another, except that the mundane positions need right
 * ascensions and declinations computed beforehand. Swiss results and cusps go back to the caller,
 * while the closed library's values are written straight into the record. The one state kept here
 * between calls is that library's lock and two fixed dates.
 */
#include "astro/chart/chart_sources.hpp"

#include "astro/basics/house_positions.hpp"
#include "astro/basics/houses.hpp"
#include "astro/swisseph/me32_ephemeris.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/base/astro_math.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"

#include <mutex>
#include <span>

namespace qv {

namespace {

// The closed library's numbers of slots 10..14 (Chiron, Ceres, Juno, Pallas, Vesta).
constexpr std::int32_t kMe32Body[5] = {16, 11, 14, 12, 13};

} // namespace

bool ChartSwissBody(int body, double T, EightResults& out, const SwissEphemSettings& settings)
{
    SwissResults r;
    bool ok = SwissEphemCalc(body, T, r, settings);
    // Copied whether or not the call succeeded, so out is overwritten even when false is returned.
    for (int i = 0; i < 8; ++i)
        out[i] = r[i];
    return ok;
}

void ChartClosedLibraryBodies(TChartRecord& c, const bool wanted[5], double T, double phi, double longitude)
{
    static std::mutex lock;
    // Taken before the library is even fetched, so the availability test and the whole run of
    // calls, warm-up included, belong to one thread at a time.
    std::lock_guard<std::mutex> guard(lock);
    Me32Ephemeris& lib = Me32Library();
    if (!lib.Available()) return;
    // The library's data files are found without changing the process's current folder.
    Me32Observer observer;
    observer.latitude = phi / kDegreesPerRadian;
    observer.longitude = longitude / kDegreesPerRadian;
    std::int32_t status = 0;
    static const double t2049 = JulianCenturies1900(2049, 1, 1, 0),
                        t2052 = JulianCenturies1900(2052, 1, 1, 0);
    if (T > t2049 && T < t2052) {
        // A first call at 2049-01-01 0h, results discarded, before a moment in 2049..2051.
        for (int i = 0; i < 5; ++i) {
            if (!wanted[i]) continue;
            Me32Buffer scratch;
            lib.Calc(kMe32Body[i], t2049 * 36525 + 2415020, Me32Geocentric, observer, status, scratch);
        }
    }
    // T counts Julian centuries of 36525 days from JD 2415020: T = 0.5 gives 18262.5 + 2415020 =
    // 2433282.5.
    const double jd = T * 36525 + 2415020;
    for (int i = 0; i < 5; ++i) {
        if (!wanted[i]) continue;
        const int s = SlotChiron + i;
        Me32Buffer geo;
        if (lib.Calc(kMe32Body[i], jd, Me32Geocentric, observer, status, geo)) {
            c.Lon[s] = geo.Longitude() * kDegreesPerRadian;
            c.Lat[s] = geo.Latitude() * kDegreesPerRadian;
            c.RA[s] = geo.RightAscension() * kDegreesPerRadian;
            c.Dec[s] = geo.Declination() * kDegreesPerRadian;
        }
        Me32Buffer helio;
        // Asked for separately from the geocentric place, so a failure of one leaves the other's
        // fields filled.
        if (lib.Calc(kMe32Body[i], jd, Me32Heliocentric, observer, status, helio)) {
            c.HelioLon[s] = helio.Longitude() * kDegreesPerRadian;
            c.HelioLat[s] = helio.Latitude() * kDegreesPerRadian;
        }
    }
}

HouseCuspResult ChartHouseCusps(double phi, double longitude, double T, double sunLongitude,
                                const HouseOptions& options)
{
    return HouseCusps(phi, longitude, T, sunLongitude, options);
}

ChartDoubles15 ChartMundanePositions(double phi, double ramc, std::span<const double> ra,
                                     std::span<const double> dec, RootSearch Search)
{
    ChartDoubles15 out;
    out.fill(EmptyValue);
    const double sinPhi = SinDeg(phi), cosPhi = CosDeg(phi);
    for (int i = 0; i < ChartBodyCount; ++i) {
        // A span shorter than the slot count ends the loop, and the remaining slots keep the empty
        // value set above.
        if (static_cast<std::size_t>(i) >= ra.size() || static_cast<std::size_t>(i) >= dec.size()) break;
        if (IsEmptyValue(ra[i]) || IsEmptyValue(dec[i])) continue;
        const double a = BodyMundanePosition(phi, sinPhi, cosPhi, dec[i], ra[i], ramc, Search);
        if (!IsEmptyValue(a)) out[i] = AngleMod(360, a);
    }
    return out;
}

} // namespace qv
