/*
 * Turns charts computed in full into compact records and, the other way, interpolates charts from
 * three neighbouring records. MakeFastEphemRecord supplies the records that the builder writes;
 * LoadFiles checks and decodes them into records_, which the FastChartAt overloads then read
 * without changing the object. One of the Prepare methods has to succeed first, since an unloaded
 * object serves no moment. Within a fast chart the order counts: interpolated places, parallax,
 * nodes, cusps, lots, mundane positions and finally the picture formula, each reading what the
 * steps before left in the local tables.
 */
#include "astro/fastephemeris/fast_ephemeris.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/houses.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_sources.hpp"
#include "astro/fastephemeris/fast_houses.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/notify/modal_work.hpp"
#include "core/positionformulas/position_formulas.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

namespace qv {

namespace {

bool Empty(double v)
{
    return IsEmptyValue(v);
}

// Reads the whole file into `out` when it has exactly `size` bytes.
bool ReadExactly(const std::filesystem::path& file, std::uintmax_t size, std::vector<std::uint8_t>& out)
{
    std::error_code ec;
    // file_size reports a failure through ec, so ec is tested last, after both calls have run. An
    // exact size means that a truncated or extended file is turned down before a byte is read.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) != size || ec)
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.resize(static_cast<std::size_t>(size));
    return size == 0 || static_cast<bool>(
                            in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

// [0, 360) for a value at most a turn outside it.
double Reduce360(double v)
{
    // Two separate tests, not an else: a tiny negative such as -1e-20 becomes exactly 360 by
    // rounding in the first and is brought to 0 by the second.
    if (v < 0) v += 360;
    if (v >= 360) v -= 360;
    return v;
}

// B - A as the shorter way round, (-180, 180], for angles in [0, 360).
double Toward(double A, double B)
{
    // From 350 to 10 the plain difference -340 becomes 20; from 190 to 10 it is -180 and becomes
    // 180, so that half a turn comes out positive in both directions.
    double d = B - A;
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// The parabolas through the three records' values at T: QuadraticWeights' weights, the angles as
// the first value plus the weighted shorter differences from it, reduced to [0, 360).
class Parabola
{
public:
    Parabola(double X1, double X2, double X3, double X) : weights_(X1, X2, X3, X)
    {
        // The three Lagrange weights, whose sum is 1. With record times 0, 1, 2 and X = 1.5 they
        // are -0.125, 0.75 and 0.375. Equal record times would divide by zero here, so the methods
        // ask weights_.Usable() before they use them.
        const double d12 = X1 - X2, d13 = X1 - X3, d23 = X2 - X3;
        w1_ = (X - X2) * (X - X3) / (d12 * d13);
        w2_ = (X - X1) * (X - X3) / (-d12 * d23);
        w3_ = (X - X1) * (X - X2) / (d13 * d23);
    }
    // Empty when a value is empty (not computed).
    double Plain(double y0, double y1, double y2) const { return weights_.Plain(y0, y1, y2); }
    // Plain's values of the triples of all bodies, Out left empty for the bodies not asked for: no
    // branch on a value, so that the loop runs in vector registers.
    void PlainTable(const FastEphemTable& y0, const FastEphemTable& y1, const FastEphemTable& y2,
                    const FastChartBodies& Bodies, ChartDoubles15& Out) const
    {
        // Out is not touched in this case, so the caller must hand over a table already filled
        // with EmptyValue. Otherwise all its entries are written.
        if (!weights_.Usable()) return;
        for (std::size_t k = 0; k < static_cast<std::size_t>(FastEphemBodyCount); ++k) {
            const double a = y0[k], b = y1[k], c = y2[k];
            const double y = w1_ * a + w2_ * b + w3_ * c;
            // The sum above is formed even from empty values and then thrown away here. The
            // comparison with the largest double is false for infinity and NaN, so such results
            // become empty too.
            const bool served = Bodies[k] & (a != EmptyValue) & (b != EmptyValue) & (c != EmptyValue) &
                                (std::fabs(y) <= std::numeric_limits<double>::max());
            Out[k] = served ? y : EmptyValue;
        }
    }
    double Angle(double y0, double y1, double y2) const
    {
        if (Empty(y0) || Empty(y1) || Empty(y2)) return EmptyValue;
        // Without usable weights the middle record's angle stands for the moment.
        if (!weights_.Usable()) return y1;
        if (!(y0 >= 0 && y0 < 360 && y1 >= 0 && y1 < 360 && y2 >= 0 && y2 < 360))
            return weights_.Angle(y0, y1, y2);
        // Because the weights sum to 1, w1_ drops out once the differences are taken from y0. For
        // 350, 356 and 2 halfway between the second and third record: 350 + 0.75 * 6 + 0.375 * 12
        // = 359, where averaging the raw numbers would go wrong at the 360 seam. Between the outer
        // records the sum strays less than a turn, which is all Reduce360 can repair.
        return Reduce360(y0 + w2_ * Toward(y0, y1) + w3_ * Toward(y0, y2));
    }

private:
    QuadraticWeights weights_;
    double w1_ = 0, w2_ = 0, w3_ = 0; // the weights' values
};

// Empty values pass through unchanged, since reducing them would turn them into ordinary angles.
// The usual range below two turns needs only a subtraction; the rest goes through AngleMod.
double Reduce(double v)
{
    if (Empty(v)) return v;
    return v >= 0 && v < 720 ? Reduce360(v) : AngleMod(360, v);
}

} // namespace

TFastEphemRecord MakeFastEphemRecord(double T, bool Aberration, const ChartComputeOptions& Options)
{
    ChartComputeOptions o = Options;
    // The records stay geocentric, as they must serve any place; FastChartAt applies the parallax
    // of the wanted place afterwards.
    o.Chart.Paralaks_Detect = false;
    o.Chart.Use_V_Light = Aberration;
    TChartRecord c;
    c.BodyOn.fill(0);
    for (int s = 0; s < FastEphemBodyCount; ++s)
        c.BodyOn[static_cast<std::size_t>(s)] = 1;
    // The node lies outside the slots 0..14 and has its own field in the record, so it is switched
    // on separately.
    c.BodyOn[SlotNorthNode] = 1;
    c.Latitude = FastEphemerisPlaceLatitude;
    c.Longitude = FastEphemerisPlaceLongitude;
    c.PlaceName = FastEphemerisPlaceName;
    c.Zone = 0;
    c.T = T;
    ChartCompute(c, 1, o); // a refused moment leaves every table empty

    TFastEphemRecord r;
    r.T = T;
    r.Obliquity = TrueObliquity(T);
    r.Node = c.Lon[SlotNorthNode];
    for (int s = 0; s < FastEphemBodyCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        r.Lon[i] = c.Lon[i];
        r.HelioLon[i] = c.HelioLon[i];
        r.Lat[i] = c.Lat[i];
        r.Dist[i] = c.Dist[i];
        r.Radius[i] = c.Radius[i];
        r.HelioLat[i] = c.HelioLat[i];
    }
    return r;
}

void TCompactEphem::Reset()
{
    StartT = -10000;
    EndT = 0;
    Count = 0;
    LoadedVariant = -1;
    // The swap with a temporary gives the memory back; clear() would keep the capacity of the
    // whole record table.
    std::vector<TFastEphemRecord>().swap(records_);
}

bool TCompactEphem::LoadFiles(const std::filesystem::path& BaseName, int Variant)
{
    // Only the variant is compared, not BaseName: to read files written anew, or from another
    // place, the object must be Reset first, as RebuildFastEphemeris does with the program's
    // object.
    if (Loaded() && LoadedVariant == Variant) return true;
    Reset();
    if (Variant != 0 && Variant != 1) return false;

    std::vector<std::uint8_t> header;
    if (!ReadExactly(FastEphemHeaderFile(BaseName), FastEphemHeaderSize, header)) return false;
    const TFastEphemHeader h = DecodeFastEphemHeader(header.data());
    // At least two records and a positive range keep the last index valid and the later division
    // by EndT - StartT away from zero.
    if (!std::isfinite(static_cast<double>(h.StartT)) || !std::isfinite(static_cast<double>(h.EndT)) ||
        !(h.EndT > h.StartT) || h.Count < 2)
        return false;
    // Multiplied in the wide type, as a large Count times the record size would not fit in 32
    // bits.
    const auto size = static_cast<std::uintmax_t>(h.Count) * FastEphemRecordSize;
    std::vector<std::uint8_t> records;
    if (!ReadExactly(FastEphemRecordFile(BaseName, Variant), size, records)) return false;

    // The records must be those of the header (the three files are written together).
    TFastEphemRecord first, last;
    DecodeFastEphemRecord(records.data(), first);
    DecodeFastEphemRecord(records.data() + (static_cast<std::size_t>(h.Count) - 1) * FastEphemRecordSize,
                          last);
    const double tolerance = 1e-9;
    // The moments are in Julian centuries, so 1e-9 is about 3 seconds, far less than a 12-hour
    // step. Written as a negated <=, the test also refuses a NaN.
    if (!(std::fabs(first.T - static_cast<double>(h.StartT)) <= tolerance) ||
        !(std::fabs(last.T - static_cast<double>(h.EndT)) <= tolerance))
        return false;

    // Decoded once here: a fast chart then reads three records as they are.
    std::vector<TFastEphemRecord> decoded(static_cast<std::size_t>(h.Count));
    for (std::size_t k = 0; k < decoded.size(); ++k)
        DecodeFastEphemRecord(records.data() + k * FastEphemRecordSize, decoded[k]);

    // The members are set only after the decoding, so a failure or an exception before this point
    // leaves the object empty, as Reset made it.
    StartT = h.StartT;
    EndT = h.EndT;
    Count = h.Count;
    LoadedVariant = Variant;
    records_ = std::move(decoded);
    return true;
}

// An index outside the table, and so any index while nothing is loaded, gives a default record.
TFastEphemRecord TCompactEphem::Record(int k) const
{
    return k >= 0 && k < Count ? records_[static_cast<std::size_t>(k)] : TFastEphemRecord{};
}

namespace {

// The program's files of the variant; false also without a program folder.
bool LoadProgramFiles(TCompactEphem& Ephem, int Variant)
{
    try {
        return Ephem.LoadFiles(FastEphemerisBaseName(), Variant);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void TCompactEphem::Prepare()
{
    // The result of the rebuild is not used: after one the object is still empty, and FastChartAt
    // returns false until the next Prepare.
    if (!LoadProgramFiles(*this, ChartOptions.Use_V_Light ? 1 : 0)) RebuildFastEphemeris();
}

bool TCompactEphem::PrepareForPass(int Variant)
{
    // Variant must be 0 or 1: LoadFiles refuses other values, and a whole rebuild would run
    // without making them loadable.
    if (Loaded() && LoadedVariant == Variant) return true;
    if (LoadProgramFiles(*this, Variant)) return true;
    return RebuildFastEphemeris() && LoadProgramFiles(*this, Variant);
}

FastChartBodies FastChartBodiesOf(const ChartFlagWords& BodyOn, const ChartComputeOptions& Options)
{
    bool on[ChartSlotCount];
    for (int i = 0; i < ChartSlotCount; ++i)
        on[i] = BodyOn[static_cast<std::size_t>(i)] != 0;
    if (on[SlotPicture]) {
        // The formula's bodies are added before the lots are resolved: a formula naming
        // SlotPartSaturn thereby also brings in Mars and Saturn below. In the other order they
        // would be missing.
        TByteSet named;
        FormulaBodySet(Options.PictureFormula, named);
        for (int i = 0; i < ChartSlotCount; ++i)
            if (named.test(static_cast<std::size_t>(i))) on[i] = true;
    }
    if (on[SlotFortune]) on[SlotMoon] = true;
    if (on[SlotPartSaturn]) on[SlotMars] = on[SlotSaturn] = true;
    FastChartBodies bodies{};
    for (int s = 0; s < FastEphemBodyCount; ++s)
        bodies[static_cast<std::size_t>(s)] =
            on[s] || (s <= 9 && on[SlotNorthNode]) || s == SlotSun || s == SlotMoon;
    return bodies;
}

bool TCompactEphem::FastChartAt(bool Full, bool Parallax, double Longitude, double Latitude, double T,
                                TCompactChart& Chart, const ChartComputeOptions& Options) const
{
    return FastChartAt(Full, Parallax, Longitude, Latitude, T, Chart, Options, AllFastChartBodies);
}

bool TCompactEphem::FastChartAt(bool Full, bool Parallax, double Longitude, double Latitude, double T,
                                TCompactChart& Chart, const ChartComputeOptions& Options,
                                const FastChartBodies& Bodies) const
{
    // Without seeds nothing is carried over from one chart to the next.
    return FastChartAt(Full, Parallax, Longitude, Latitude, T, Chart, Options, Bodies, nullptr);
}

bool TCompactEphem::FastChartAt(bool Full, bool Parallax, double Longitude, double Latitude, double T,
                                TCompactChart& Chart, const ChartComputeOptions& Options,
                                const FastChartBodies& Bodies, FastChartSeeds* Seeds) const
{
    // A moment the records cannot serve leaves the chart empty but for its moment and obliquity; a
    // served one has every table written below.
    auto refuse = [&] {
        ClearPositions48(Chart);
        ChartSetObliquity(Chart, T);
        return false;
    };
    // Here Chart is not touched at all, unlike in refuse, which clears it.
    if (!Loaded()) return false;
    if (Empty(T) || !std::isfinite(T)) return refuse();
    // The builder spaces its records by the range over Count - 1, so x runs ahead of the true
    // index by x / Count, less than one. With 1000 records x = 500.2 means index 499.7, between
    // records 499 and 501; the moment thus lies within the three records, and the weights use
    // their stored times.
    const long double x = Count * (static_cast<long double>(T) - StartT) / (EndT - StartT);
    if (!(x >= 1 && x < Count - 2)) return refuse(); // i = Trunc(x) within 1 .. Count - 3
    const int i = static_cast<int>(x);
    const auto middle = static_cast<std::size_t>(i);
    const TFastEphemRecord &r0 = records_[middle - 1], &r1 = records_[middle], &r2 = records_[middle + 1];
    const Parabola at(r0.T, r1.T, r2.T, T);
    Chart.T = T;
    Chart.Obliquity = r1.Obliquity;

    ChartDoubles40 lon = EmptyDoubles40();
    ChartDoubles15 helioLon = EmptyDoubles15(), lat = EmptyDoubles15(), dist = EmptyDoubles15(),
                   radius = EmptyDoubles15(), helioLat = EmptyDoubles15(), mundane = EmptyDoubles15();
    // Latitudes and distances come before the loop because the parallax in it needs both.
    at.PlainTable(r0.Lat, r1.Lat, r2.Lat, Bodies, lat);
    at.PlainTable(r0.Dist, r1.Dist, r2.Dist, Bodies, dist);
    at.PlainTable(r0.Radius, r1.Radius, r2.Radius, Bodies, radius);
    at.PlainTable(r0.HelioLat, r1.HelioLat, r2.HelioLat, Bodies, helioLat);
    for (int s = 0; s < FastEphemBodyCount; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (!Bodies[k]) continue;
        lon[k] = at.Angle(r0.Lon[k], r1.Lon[k], r2.Lon[k]);
        helioLon[k] = at.Angle(r0.HelioLon[k], r1.HelioLon[k], r2.HelioLon[k]);
        // The corrected longitude and latitude replace the interpolated ones, so the lots and
        // mundane positions below are topocentric too. The stored distance is not changed.
        if (Parallax && s <= 8 && !Empty(lon[k]) && !Empty(lat[k]) && !Empty(dist[k])) {
            double l = 0, b = 0;
            TopocentricParallax(lon[k], lat[k], Latitude, Longitude, T, dist[k], l, b);
            lon[k] = l;
            lat[k] = b;
        }
    }
    // The nodes and the two Moons.
    lon[SlotNorthNode] = at.Angle(r0.Node, r1.Node, r2.Node);
    if (!Empty(lon[SlotNorthNode])) lon[SlotSouthNode] = AngleMod(360, lon[SlotNorthNode] + 180);
    // Linear in T and therefore computed directly, without a record and whatever Bodies asks for.
    lon[SlotBlackMoon] = AngleMod(360, 334.329555 + 4069.03503 * T + 180);
    lon[SlotWhiteMoon] = AngleMod(360, lon[SlotBlackMoon] + 180);

    if (Full) {
        // One meridian for the cusps, the equatorial places and the mundane positions (with the
        // moment's obliquity), one for East Point and Vertex (with the record's).
        const double ramc = 15 * LocalSiderealTime(T, Longitude);
        const FastMeridian meridian = MakeFastMeridian(ramc, FastTrueObliquity(T), Latitude);
        FastMeridian recordMeridian = meridian;
        recordMeridian.Eps = Chart.Obliquity;
        recordMeridian.EpsSC = SinCosDeg(Chart.Obliquity);
        const HouseCuspResult cusps =
            FastHouseCusps(meridian, Longitude, T, lon[SlotSun], Options.Houses, Seeds);
        for (int h = 1; h <= 12; ++h)
            lon[static_cast<std::size_t>(CuspSlot(h))] = Reduce(cusps.Cusps[static_cast<std::size_t>(h - 1)]);
        lon[SlotEastPoint] = FastEastPoint(recordMeridian);
        lon[SlotVertex] = FastVertex(recordMeridian);

        // The lots; with the day-and-night option the night formula when the Sun stands below the
        // horizon (less than half a turn past the ascendant).
        const double asc = lon[SlotAsc], sun = lon[SlotSun];
        if (!Empty(asc) && !Empty(sun)) {
            // With the ascendant at 100 and the Sun at 130 the difference is 30, so it is night;
            // with the Moon at 200 SlotFortune becomes 100 - 200 + 130 = 30, by day 170.
            // Differences of exactly 0 and 180 count as night.
            const bool night = Options.Chart.Pars_UseDayNight && AngleMod(360, sun - asc) <= 180;
            const double moon = lon[SlotMoon], mars = lon[SlotMars], saturn = lon[SlotSaturn];
            if (!Empty(moon)) lon[SlotFortune] = night ? asc - moon + sun : asc + moon - sun;
            if (!Empty(mars) && !Empty(saturn))
                lon[SlotPartSaturn] = night ? asc - mars + saturn : asc + mars - saturn;
        }

        const double sinPhi = FastSinDeg(Latitude), cosPhi = FastCosDeg(Latitude);
        // The equatorial places first, all of them: they do not depend on each other, so that their
        // arithmetic overlaps, which the searches' branches in between would prevent.
        constexpr auto bodyCount = static_cast<std::size_t>(FastEphemBodyCount);
        std::array<FastEquatorialPlace, bodyCount> places;
        std::array<bool, bodyCount> placed{};
        for (std::size_t k = 0; k < bodyCount; ++k) {
            // A body with an empty place or a latitude of exactly 0 keeps an empty mundane
            // position. The flag is needed in the second loop because places holds nothing
            // meaningful for such a body.
            placed[k] = !(Empty(lon[k]) || Empty(lat[k]) || lat[k] == 0);
            if (placed[k]) places[k] = FastEclipticToEquatorial(meridian.EpsSC, lon[k], lat[k]);
        }
        for (std::size_t k = 0; k < bodyCount; ++k)
            if (placed[k])
                mundane[k] = FastMundanePosition(meridian, sinPhi, cosPhi, places[k],
                                                 Seeds ? &Seeds->Mundane[k] : nullptr);
    }
    // Evaluated last, as the formula may name any slot, cusps and lots included; without Full
    // those are still empty.
    lon[SlotPicture] = EvaluatePositionFormula(Options.PictureFormula, lon, T);

    // The work is done in double throughout and narrowed only here, the longitudes to 48-bit reals
    // and the other tables to singles.
    DoublesToReal48x40(lon, Chart.Lon);
    Doubles15ToSingles(helioLon, Chart.Lon2);
    Doubles15ToSingles(lat, Chart.Lat);
    Doubles15ToSingles(dist, Chart.Extra1);
    Doubles15ToSingles(radius, Chart.Extra2);
    Doubles15ToSingles(helioLat, Chart.Extra3);
    Doubles15ToSingles(mundane, Chart.Extra4);
    return true;
}

bool TCompactEphem::FastChartAt(bool Full, bool Parallax, double Longitude, double Latitude, double T,
                                TCompactChart& Chart) const
{
    // The program-wide options are fetched at each call; a pass over many moments can fetch them
    // once and use an overload that takes them.
    return FastChartAt(Full, Parallax, Longitude, Latitude, T, Chart, ProgramChartComputeOptions());
}

TCompactEphem& GlobalCompactEphem()
{
    // The language makes the construction happen once even with several threads, but the object
    // has no lock: loading or Reset must not overlap with charts being read from it.
    static TCompactEphem object;
    return object;
}

} // namespace qv
