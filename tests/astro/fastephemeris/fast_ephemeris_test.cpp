/*
 * Checks an ephemeris stored in files: how header and records are encoded, how the files are built
 * and loaded, and how close the charts made from them come to ChartCompute. A build writes one
 * header (.ep2) and two record files, .ep1 without aberration and .ep1a with it; LoadFiles picks
 * one by variant 0 or 1, and FastChartAt then makes a chart from three neighbouring records. The
 * fixture builds two years once and its tests share the folder, while the remaining tests write
 * small files by hand or build into folders of their own. Tests that change program options hold
 * guards on them, because those options are global.
 */
#include "astro/chart/chart_compute.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/extended80.hpp"
#include "core/binary/little_endian.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/notify/modal_work.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "support/angles.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::AngleGap;

// Short builds: two years of records (1,462 charts) instead of the program's eighty.
constexpr int kFirst = 2000, kLast = 2002;

ChartComputeOptions Options()
{
    return ProgramChartComputeOptions();
}

// Gives the byte codecs access to the string's own buffer. The string must already have its full
// size, since the encoders write through the pointer, and resizing it afterwards would invalidate
// the pointer.
std::uint8_t* Bytes(std::string& s)
{
    return reinterpret_cast<std::uint8_t*>(s.data());
}

// Reads the encoded bytes with the primitive decoders at fixed offsets as well as through the
// matching decoder. A round trip alone would still pass if encoder and decoder changed their
// layout together, and files already on disk would then be misread.
TEST(FastEphemerisFiles, HeaderAndRecordLayouts)
{
    TFastEphemHeader h;
    h.StartT = JulianCenturies1900(1950, 1, 1, 0);
    h.EndT = JulianCenturies1900(2030, 1, 1, 0);
    h.Count = 58441;
    std::string hb(FastEphemHeaderSize, '\0');
    EncodeFastEphemHeader(h, Bytes(hb));
    // The header is two 10-byte extended reals and a 4-byte count: offsets 0, 10 and 20, 24 bytes
    // in all.
    EXPECT_EQ(DecodeExtended80(Bytes(hb)), static_cast<double>(h.StartT));
    EXPECT_EQ(DecodeExtended80(Bytes(hb) + 10), static_cast<double>(h.EndT));
    EXPECT_EQ(GetInt32LE(Bytes(hb) + 20), 58441);
    const TFastEphemHeader back = DecodeFastEphemHeader(Bytes(hb));
    EXPECT_EQ(back.StartT, h.StartT);
    EXPECT_EQ(back.EndT, h.EndT);
    EXPECT_EQ(back.Count, h.Count);

    TFastEphemRecord r;
    r.T = 0.5;
    r.Obliquity = 23.44;
    r.Node = 125.5;
    // The tables get different values so that a swapped pair shows up; only the longitudes also
    // vary by body, so Lon[3] is 13 and HelioLon[0] is 20. The fractions used are exact in binary,
    // which lets the 6-byte reals be compared for equality.
    for (int s = 0; s < FastEphemBodyCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        r.Lon[i] = 10 + s;
        r.HelioLon[i] = 20 + s;
        r.Lat[i] = -1.5;
        r.Dist[i] = 2.25;
        r.Radius[i] = 3.5;
        r.HelioLat[i] = 0.75;
    }
    r.Lon[14] = EmptyValue;
    r.HelioLon[1] = std::nan(""); // no 6-byte real: stored as empty
    std::string rb(FastEphemRecordSize, '\0');
    EncodeFastEphemRecord(r, Bytes(rb));
    EXPECT_EQ(GetDoubleLE(Bytes(rb)), 0.5);
    EXPECT_EQ(GetDoubleLE(Bytes(rb) + 8), 23.44);
    EXPECT_EQ(GetDoubleLE(Bytes(rb) + 16), 125.5);
    struct Field
    {
        std::size_t at;
        double value;
    };
    // Three doubles take 24 bytes, then six tables of 15 six-byte reals follow, 90 bytes apart:
    // 24, 114, 204, 294, 384, 474. The last entry starts at 474 + 6 * 14 = 558 and ends at 564,
    // the record size.
    for (const Field& f : {Field{24, 10}, Field{24 + 6 * 14, EmptyValue}, Field{114, 20}, Field{204, -1.5},
                           Field{294, 2.25}, Field{384, 3.5}, Field{474, 0.75}, Field{474 + 6 * 14, 0.75}})
        EXPECT_EQ(DecodeReal48(Bytes(rb) + f.at), f.value) << f.at;
    TFastEphemRecord d;
    DecodeFastEphemRecord(Bytes(rb), d);
    EXPECT_EQ(d.Lon[3], 13);
    EXPECT_EQ(d.Lon[14], EmptyValue);
    EXPECT_EQ(d.HelioLon[1], EmptyValue);
    EXPECT_EQ(d.Radius[7], 3.5);
}

TEST(FastEphemerisBuild, RecordCounts)
{
    EXPECT_EQ(FastEphemerisRecordCount(1950, 2030, 12), 58441); // 80 years of half days, both ends
    // 2000 is a leap year: 366 daily steps and the closing record make 367.
    EXPECT_EQ(FastEphemerisRecordCount(2000, 2001, 24), 367);
    // An empty or reversed span, a year such as 999 or 3001 and a step of zero all give a count of
    // 0, not an error.
    EXPECT_EQ(FastEphemerisRecordCount(2000, 2000, 12), 0);
    EXPECT_EQ(FastEphemerisRecordCount(2001, 2000, 12), 0);
    EXPECT_EQ(FastEphemerisRecordCount(999, 2000, 12), 0);
    EXPECT_EQ(FastEphemerisRecordCount(2000, 3001, 12), 0);
    EXPECT_EQ(FastEphemerisRecordCount(2000, 2001, 0), 0);
    // Steps of 200 days fit only once into 366 days. Four is the least useful count because the
    // middle record of three runs from 1 to n - 3, which needs n >= 4.
    EXPECT_EQ(FastEphemerisRecordCount(2000, 2001, 24 * 200), 0); // fewer than four records
    EXPECT_EQ(FastEphemerisRecordCount(1000, 3000, 1e-6), 0);     // more than a header can count
}

// Shares one build among its tests, since computing nearly three thousand charts for both variants
// again in each test would be slow. The tests only read these files; one that wrote to the folder
// would change the results of those after it.
class FastEphemerisTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new testsupport::ScratchFolder;
        // One call writes the header and both record files, so the tests can load variant 0 or 1
        // from the same base path.
        ASSERT_TRUE(BuildFastEphemeris(Base(), kFirst, kLast, 12, Options(), WorkMonitor{}));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static std::filesystem::path Base() { return folder->path() / FastEphemerisBaseFileName; }
    // Owned by the suite: created before its first test and deleted after its last. It is static
    // because the suite functions run without a fixture object.
    static inline testsupport::ScratchFolder* folder = nullptr;

    // New for each test, as GoogleTest makes a fixture object per test, so each one starts
    // unloaded and has to call LoadFiles itself.
    TCompactEphem ephem;
};

TEST_F(FastEphemerisTest, FilesHoldTheHeaderAndOneRecordPerStep)
{
    const std::int32_t n = FastEphemerisRecordCount(kFirst, kLast, 12);
    EXPECT_EQ(n, 1463); // 731 days
    EXPECT_EQ(std::filesystem::file_size(folder->path() / "fast_eph_14.ep2"), 24u);
    // 564 bytes per record and nothing else: the count and the span are only in the .ep2 file,
    // which serves both variants.
    EXPECT_EQ(std::filesystem::file_size(folder->path() / "fast_eph_14.ep1"), 1463u * 564);
    EXPECT_EQ(std::filesystem::file_size(folder->path() / "fast_eph_14.ep1a"), 1463u * 564);

    ASSERT_TRUE(ephem.LoadFiles(Base(), 1));
    EXPECT_EQ(ephem.LoadedVariant, 1);
    EXPECT_EQ(ephem.Count, n);
    EXPECT_EQ(ephem.StartT, JulianCenturies1900(kFirst, 1, 1, 0));
    EXPECT_EQ(ephem.EndT, JulianCenturies1900(kLast, 1, 1, 0));
    // Record k holds its moment and the chart of that moment, with aberration.
    for (int k : {0, 17, n - 1}) {
        const TFastEphemRecord r = ephem.Record(k);
        EXPECT_NEAR(r.T, JulianCenturies1900(kFirst, 1, 1, 12.0 * k), 1e-12) << k;
        // The same record is made again directly. Longitudes and radii went through 6-byte reals,
        // whose rounding near 360 is about 2e-10, hence the 1e-9; the node is stored as a double
        // and must match exactly.
        const TFastEphemRecord made = MakeFastEphemRecord(r.T, true, Options());
        for (std::size_t s = 0; s < 15; ++s) {
            EXPECT_NEAR(r.Lon[s], made.Lon[s], 1e-9) << s;
            EXPECT_NEAR(r.Radius[s], made.Radius[s], 1e-9) << s;
        }
        EXPECT_EQ(r.Node, made.Node);
    }
    // Without aberration the places differ by the aberration (about 20 arc seconds for the Sun).
    TCompactEphem plain;
    ASSERT_TRUE(plain.LoadFiles(Base(), 0));
    const double gap = AngleGap(plain.Record(100).Lon[0], ephem.Record(100).Lon[0]) * 3600;
    EXPECT_GT(gap, 15);
    EXPECT_LT(gap, 25);
}

// Fast charts against full charts of the same options inside the stored years. The program's
// eighty years are compared by the benchmark (the closing note quotes the worst differences).
TEST_F(FastEphemerisTest, FastChartsMatchFullCharts)
{
    ASSERT_TRUE(ephem.LoadFiles(Base(), 1));
    const double lon = -74.0, lat = 40.7;
    double worst[15] = {};
    for (int k = 0; k < 200; ++k) {
        // The moments are 0.000099 centuries, about 3.6 days, apart. The first lies 1.3 days after
        // the start and the last about 721 days after it, so they keep inside the 731 stored days
        // and away from the end records, which cannot be the middle one.
        const double T = static_cast<double>(ephem.StartT) + (k + 0.37) * 0.0099 / 200 * 2;
        TCompactChart fast;
        ASSERT_TRUE(ephem.FastChartAt(false, false, lon, lat, T, fast)) << k;
        TChartRecord full;
        full.BodyOn.fill(0);
        for (int s = 0; s < 15; ++s)
            full.BodyOn[static_cast<std::size_t>(s)] = 1;
        full.T = T;
        ASSERT_TRUE(ChartCompute(full, 1, Options()));
        double fastLon[40];
        for (int s = 0; s < 40; ++s)
            fastLon[s] = Real48ToDouble(fast.Lon[static_cast<std::size_t>(s)]);
        // Keeps the largest gap per body in arc seconds, so one bad moment among the 200 is enough
        // to fail the limits below. The Moon gets the wider limit of 5 because it moves fastest
        // between records.
        for (int s = 0; s < 15; ++s)
            worst[s] = std::max(worst[s], AngleGap(fastLon[s], full.Lon[static_cast<std::size_t>(s)]) * 3600);
        EXPECT_NEAR(fast.Lat[1], full.Lat[1], 4.0 / 3600);
        EXPECT_NEAR(fast.Extra1[1], full.Dist[1], 1e-6);
        // Lon2 and Extra2 carry the heliocentric longitude and radius, as Extra1 carries the
        // distance; a body other than the Sun and Moon is used for them.
        EXPECT_NEAR(AngleGap(fast.Lon2[5], full.HelioLon[5]) * 3600, 0, 1);
        EXPECT_NEAR(fast.Extra2[5], full.Radius[5], 1e-6);
        EXPECT_EQ(fast.T, T);
    }
    for (int s = 0; s < 15; ++s)
        EXPECT_LT(worst[s], s == 1 ? 5.0 : 1.5) << s; // arc seconds
}

TEST_F(FastEphemerisTest, TheStoredRangeLimitsTheMoments)
{
    ASSERT_TRUE(ephem.LoadFiles(Base(), 0));
    TCompactChart c;
    const int n = ephem.Count;
    auto recordT = [&](int k) { return ephem.Record(k).T; };
    struct Case
    {
        double T;
        bool ok;
    };
    // With n = 1463 the middle record runs from 1 to 1460. The middle one is the record nearest to
    // the moment: half a step past record n - 3 is already refused, though n - 3 itself is
    // accepted. The added 1e-9 centuries, about three seconds, put that moment clearly past the
    // half.
    const Case cases[] = {
        {recordT(1), true},                                      // record 1 may be the middle one
        {0.5 * (recordT(0) + recordT(1)), false},                // record 0 may not
        {recordT(n - 3), true},                                  // the last middle record
        {0.5 * (recordT(n - 3) + recordT(n - 2)) + 1e-9, false}, // the last two steps
        {recordT(n - 1), false},
        {EmptyValue, false},
        {std::nan(""), false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ephem.FastChartAt(false, false, 0, 0, k.T, c), k.ok) << k.T;
    TCompactEphem none;
    // An object that loaded nothing refuses a moment the files do cover, and its StartT stays at
    // the marker -10000.
    EXPECT_FALSE(none.FastChartAt(true, false, 0, 0, recordT(100), c));
    EXPECT_EQ(none.StartT, -10000);
}

TEST_F(FastEphemerisTest, FullChartsTakeHousesPointsLotsAndPicture)
{
    ASSERT_TRUE(ephem.LoadFiles(Base(), 1));
    testsupport::SettingGuard<TChartOptions> guard(ChartOptions);
    ChartComputeOptions o = Options();
    o.Houses.System = 1;
    const double lon = -74.0, lat = 40.7;
    // A day of moments in New York: the Sun around the horizon and the meridians.
    int nights = 0, days = 0;
    for (int h = 0; h < 24; ++h) {
        const double T = JulianCenturies1900(2001, 3, 10, h + 0.25);
        TChartRecord full;
        full.BodyOn.fill(1);
        full.BodyOn[SlotEclipse] = full.BodyOn[SlotEclipseNext] = full.BodyOn[SlotNewMoon] = 0;
        full.Latitude = DecimalToDms(lat);
        full.Longitude = DecimalToDms(lon);
        full.T = T;
        ASSERT_TRUE(ChartCompute(full, 1, o));
        TCompactChart fast;
        // The same moment is made with the day and night option off and on; with it off, the day
        // formula must hold at night as well.
        for (bool dayNight : {false, true}) {
            o.Chart.Pars_UseDayNight = dayNight;
            ASSERT_TRUE(ephem.FastChartAt(true, false, lon, lat, T, fast, o));
            auto L = [&](int s) { return Real48ToDouble(fast.Lon[static_cast<std::size_t>(s)]); };
            for (int s : {18, 21, 24, 27, 38, 39})
                EXPECT_LT(AngleGap(L(s), full.Lon[static_cast<std::size_t>(s)]), 1e-3) << s << " at " << h;
            const double sun = L(0), moon = L(1), asc = L(18), mars = L(4), saturn = L(6);
            // Longitudes up to 180 degrees past the ascendant lie below the horizon. With the
            // ascendant at 10 a Sun at 100 gives 90, night; with the ascendant at 100 a Sun at 10
            // gives 270, day.
            const bool night = dayNight && AngleMod(360, sun - asc) <= 180;
            (night ? nights : days) += dayNight ? 1 : 0;
            // Slots 35 and 36 are compared without AngleMod because they hold the plain sum, which
            // can leave 0 to 360: ascendant 350, Moon 200 and Sun 100 give 450 by day. Slot 34 is
            // reduced. Code that reads these slots as angles must allow for the difference.
            EXPECT_NEAR(L(35), night ? asc - moon + sun : asc + moon - sun, 1e-6) << h;
            EXPECT_NEAR(L(36), night ? asc - mars + saturn : asc + mars - saturn, 1e-6) << h;
            EXPECT_NEAR(L(34), AngleMod(360, sun + moon - L(2)), 1e-6); // the default picture
            EXPECT_LT(AngleGap(fast.Extra4[0], full.MundanePos[0]), 0.01) << h;
        }
        // Without Full no houses, points or mundane positions.
        ASSERT_TRUE(ephem.FastChartAt(false, false, lon, lat, T, fast, o));
        EXPECT_EQ(Real48ToDouble(fast.Lon[18]), EmptyValue);
        EXPECT_EQ(Real48ToDouble(fast.Lon[35]), EmptyValue);
        // Extra4 holds singles, so the empty value has to be narrowed the same way before the two
        // can be equal.
        EXPECT_EQ(fast.Extra4[0], static_cast<float>(EmptyValue));
    }
    EXPECT_GT(nights, 6);
    EXPECT_GT(days, 6);

    // Near local midnight the Sun stands 90 degrees past the ascendant: the night formula.
    o.Chart.Pars_UseDayNight = true;
    TCompactChart c;
    double best = 1e9, bestT = 0;
    // Tries four hours minute by minute and keeps the moment when the Sun is nearest to 90 degrees
    // past the ascendant. The ascendant moves about a quarter of a degree a minute on average, so
    // the best minute falls within the half degree asked for below.
    for (int m = 0; m < 240; ++m) {
        const double T = JulianCenturies1900(2001, 3, 10, 3.0 + m / 60.0);
        ASSERT_TRUE(ephem.FastChartAt(true, false, lon, lat, T, c, o));
        const double gap =
            std::fabs(AngleMod(360, Real48ToDouble(c.Lon[0]) - Real48ToDouble(c.Lon[18])) - 90);
        if (gap < best) best = gap, bestT = T;
    }
    // Made again for the best moment, because c still holds the chart of the last minute tried.
    ASSERT_TRUE(ephem.FastChartAt(true, false, lon, lat, bestT, c, o));
    const double sun = Real48ToDouble(c.Lon[0]), asc = Real48ToDouble(c.Lon[18]);
    EXPECT_NEAR(AngleMod(360, sun - asc), 90, 0.5);
    EXPECT_NEAR(Real48ToDouble(c.Lon[35]), asc - Real48ToDouble(c.Lon[1]) + sun, 1e-6);
}

// The houses of a fast chart are the full chart's to the stated accuracy (they come from the moment
// itself, the Sun's place for the solar houses), and its mundane positions follow its places: two
// days of moments at places north and south and near the polar circle, in three house systems, with
// the same empty values.
TEST_F(FastEphemerisTest, FastChartsKeepTheHousesAndMundanePositionsOfFullCharts)
{
    ASSERT_TRUE(ephem.LoadFiles(Base(), 1));
    ChartComputeOptions o = Options();
    o.Houses.HighLatitude = 2; // keep the chosen system beyond 66 degrees
    struct Place
    {
        double Lat, Lon;
    };
    const Place places[] = {{40.7, -74.0}, {-33.9, 151.2}, {59.9, 10.7}, {65.5, -18.0}};
    // The worst gaps in arc seconds over all systems, places and moments. The Moon is kept apart
    // because its stated accuracy differs from that of the other bodies.
    double houses = 0, moon = 0, bodies = 0;
    for (int system : {HousePlacidus, HouseKoch, HouseSolar}) {
        o.Houses.System = static_cast<std::uint8_t>(system);
        for (const Place& at : places) {
            for (int k = 0; k < 78; ++k) {
                // Steps of 37 minutes from midnight cover 47.5 hours. Only k = 0 falls on a stored
                // half day; the other 77 moments lie between records and need interpolation.
                const double T = JulianCenturies1900(2001, 5, 3, k * 37 / 60.0);
                TChartRecord full;
                full.BodyOn.fill(1);
                full.BodyOn[SlotEclipse] = full.BodyOn[SlotEclipseNext] = full.BodyOn[SlotNewMoon] = 0;
                full.Latitude = DecimalToDms(at.Lat);
                full.Longitude = DecimalToDms(at.Lon);
                full.T = T;
                ASSERT_TRUE(ChartCompute(full, 1, o));
                // The place as the full chart reads it back from its degrees, minutes and seconds.
                const double lat = DmsToDecimal(full.Latitude), lon = DmsToDecimal(full.Longitude);
                TCompactChart fast;
                ASSERT_TRUE(ephem.FastChartAt(true, false, lon, lat, T, fast, o));
                for (int s :
                     {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 38, 39}) { // cusps, East Point, Vertex
                    const double a = Real48ToDouble(fast.Lon[static_cast<std::size_t>(s)]);
                    const double b = full.Lon[static_cast<std::size_t>(s)];
                    // Emptiness must agree first: an empty value on one side only would otherwise
                    // enter the gap as if it were an angle, or be skipped unnoticed.
                    ASSERT_EQ(IsEmptyValue(a), IsEmptyValue(b)) << system << " " << at.Lat << " " << s;
                    if (!IsEmptyValue(b)) houses = std::max(houses, AngleGap(a, b) * 3600);
                }
                for (int s = 0; s < 10; ++s) {
                    const double a = WidenSingle(fast.Extra4[static_cast<std::size_t>(s)]);
                    const double b = full.MundanePos[static_cast<std::size_t>(s)];
                    ASSERT_EQ(IsEmptyValue(a), IsEmptyValue(b)) << at.Lat << " body " << s << " T " << T;
                    if (!IsEmptyValue(b))
                        (s == SlotMoon ? moon : bodies) =
                            std::max(s == SlotMoon ? moon : bodies, AngleGap(a, b) * 3600);
                }
            }
        }
    }
    EXPECT_LT(houses, FastEphemerisBodyAccuracy * 3600);
    // A mundane position moves with the place it is made from, up to about twice as fast away from
    // the meridian (4.3 and 0.6 arc seconds here; over the benchmark's 250,000 bars 7.8 and 1.4).
    EXPECT_LT(moon, 2 * FastEphemerisMoonAccuracy * 3600);
    EXPECT_LT(bodies, 2 * FastEphemerisBodyAccuracy * 3600);
}

TEST_F(FastEphemerisTest, ParallaxMovesTheMoonAndTheNodesFollowTheirFormulas)
{
    ASSERT_TRUE(ephem.LoadFiles(Base(), 1));
    const double T = JulianCenturies1900(2001, 6, 1, 3.0);
    TCompactChart geo, topo;
    // The two charts differ only in the second flag, which asks for the Moon as seen from the
    // place instead of from the Earth's centre.
    ASSERT_TRUE(ephem.FastChartAt(false, false, -74, 40.7, T, geo));
    ASSERT_TRUE(ephem.FastChartAt(false, true, -74, 40.7, T, topo));
    // The Moon as the full chart places it seen from the place.
    TChartRecord full;
    full.BodyOn.fill(0);
    full.BodyOn[SlotMoon] = 1;
    full.Latitude = DecimalToDms(40.7);
    full.Longitude = DecimalToDms(-74);
    full.T = T;
    ASSERT_TRUE(ChartCompute(full, 1, Options()));
    EXPECT_GT(AngleGap(Real48ToDouble(geo.Lon[1]), Real48ToDouble(topo.Lon[1])), 0.05);
    EXPECT_LT(AngleGap(Real48ToDouble(topo.Lon[1]), full.TopoMoonLon) * 3600, 5);
    EXPECT_LT(std::fabs(topo.Lat[1] - full.TopoMoonLat) * 3600, 5);
    EXPECT_EQ(Real48ToDouble(geo.Lon[9]), Real48ToDouble(topo.Lon[9])); // only bodies 0..8 move
    const double north = Real48ToDouble(geo.Lon[30]);
    EXPECT_NEAR(Real48ToDouble(geo.Lon[31]), AngleMod(360, north + 180), 1e-9);
    // Slot 33 is linear in T, counted in centuries from 1900, and slot 32 lies opposite, as 31
    // lies opposite 30. Being computed and not interpolated between places, they are held to 1e-9.
    const double black = AngleMod(360, 334.329555 + 4069.03503 * T + 180);
    EXPECT_NEAR(Real48ToDouble(geo.Lon[33]), black, 1e-9);
    EXPECT_NEAR(Real48ToDouble(geo.Lon[32]), AngleMod(360, black + 180), 1e-9);
}

// Files written by hand: the three records of the middle one, a body without a value in them.
TEST(FastEphemerisLoad, AStoredEmptyValueStaysEmpty)
{
    testsupport::ScratchFolder folder;
    const auto base = folder.path() / "fast_eph_14";
    // Five records have four steps between them, so the end is the start plus 4 steps, not 5.
    TFastEphemHeader h{0.5L, 0.5L + 4 * 1e-5L, 5};
    std::string header(24, '\0'), records;
    EncodeFastEphemHeader(h, Bytes(header));
    for (int k = 0; k < 5; ++k) {
        TFastEphemRecord r = MakeFastEphemRecord(static_cast<double>(h.StartT + k * 1e-5L), false, Options());
        // Body 10 is empty in all five records, body 11 only in record 1. Together they show that
        // one empty value among the three records used is enough to empty the result.
        r.Lon[10] = EmptyValue;
        if (k == 1) r.Lon[11] = EmptyValue; // the middle record without Ceres
        std::string one(FastEphemRecordSize, '\0');
        EncodeFastEphemRecord(r, Bytes(one));
        records += one;
    }
    testsupport::WriteBytes(base.string() + ".ep2", header);
    testsupport::WriteBytes(base.string() + ".ep1", records);
    TCompactEphem e;
    ASSERT_TRUE(e.LoadFiles(base, 0));
    TCompactChart c;
    // 1.2 steps after the start: record 1 is nearest and becomes the middle one.
    ASSERT_TRUE(e.FastChartAt(false, false, 0, 0, 0.5 + 1.2e-5, c)); // records 0, 1, 2
    EXPECT_EQ(Real48ToDouble(c.Lon[10]), EmptyValue);
    EXPECT_EQ(Real48ToDouble(c.Lon[11]), EmptyValue);
    EXPECT_NE(Real48ToDouble(c.Lon[12]), EmptyValue);
    // Emptiness is decided per table and not per body: without a longitude, Ceres still gets its
    // latitude.
    EXPECT_NE(c.Lat[11], static_cast<float>(EmptyValue)); // the other tables of Ceres are there
}

TEST(FastEphemerisLoad, DamagedFilesLeaveTheObjectEmpty)
{
    testsupport::ScratchFolder folder;
    const auto base = folder.path() / "fast_eph_14";
    const std::string ep2 = base.string() + ".ep2", ep1 = base.string() + ".ep1";
    TFastEphemHeader h{0.5L, 0.5L + 9 * 1e-5L, 10};
    auto headerBytes = [](TFastEphemHeader x) {
        std::string b(24, '\0');
        EncodeFastEphemHeader(x, Bytes(b));
        return b;
    };
    std::string records;
    for (int k = 0; k < 10; ++k) {
        TFastEphemRecord r;
        r.T = static_cast<double>(h.StartT + k * 1e-5L);
        std::string one(FastEphemRecordSize, '\0');
        EncodeFastEphemRecord(r, Bytes(one));
        records += one;
    }
    TFastEphemHeader huge = h;
    // At 564 bytes a record this count would mean about 1.2 terabytes. It has to be refused
    // against the real file size, not by trying to allocate that much.
    huge.Count = 0x7FFFFFFF;
    TFastEphemHeader backwards = h;
    std::swap(backwards.StartT, backwards.EndT);
    TFastEphemHeader shifted = h;
    // Moves the header's span by 1e-3 centuries, about 36 days, and leaves the records alone.
    // Count and file sizes still agree, so only the moments inside the records reveal that the two
    // files do not belong together.
    shifted.StartT += 1e-3L;
    shifted.EndT += 1e-3L;
    struct Case
    {
        const char* what;
        std::string header, records;
    };
    // The sound pair comes first and must load, which shows that the other cases fail through
    // their one change and not through the handmade files.
    const Case cases[] = {
        {"sound", headerBytes(h), records},
        {"a record short", headerBytes(h), records.substr(0, records.size() - FastEphemRecordSize)},
        {"a byte more", headerBytes(h), records + "x"},
        {"a huge count", headerBytes(huge), records},
        {"junk header", std::string(24, '\xFF'), records},
        {"short header", headerBytes(h).substr(0, 20), records},
        {"end before start", headerBytes(backwards), records},
        {"records of another build", headerBytes(shifted), records},
    };
    for (const Case& c : cases) {
        testsupport::WriteBytes(ep2, c.header);
        testsupport::WriteBytes(ep1, c.records);
        TCompactEphem e;
        const bool sound = std::string(c.what) == "sound";
        EXPECT_EQ(e.LoadFiles(base, 0), sound) << c.what;
        EXPECT_EQ(e.Loaded(), sound) << c.what;
        if (!sound) {
            EXPECT_EQ(e.StartT, -10000) << c.what;
            EXPECT_EQ(e.LoadedVariant, -1) << c.what;
            TCompactChart chart;
            // This moment is that of record 3, which could be a middle one in the sound files, so
            // the refusal comes from the failed load and not from the range.
            EXPECT_FALSE(e.FastChartAt(false, false, 0, 0, 0.5 + 3e-5, chart));
        }
    }
    // The other variant's file is missing.
    TCompactEphem e;
    EXPECT_FALSE(e.LoadFiles(base, 1));
}

TEST(FastEphemerisPrepare, TheAberrationOptionChoosesTheFileAndAMissingOneIsBuilt)
{
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<TChartOptions> options(ChartOptions);
    testsupport::SettingGuard<std::int32_t> first(FastEphemerisOptions().FirstYear),
        last(FastEphemerisOptions().LastYear);
    FastEphemerisOptions().FirstYear = kFirst;
    FastEphemerisOptions().LastYear = kFirst + 1;
    ModalWorkWindow shown;
    // Stands in for the modal window: it keeps the window's description for the checks and runs
    // the work at once, with a monitor that neither shows text nor breaks.
    SetModalWorkRunner([&](const ModalWorkWindow& w, const ModalWork& work) {
        shown = w;
        return work(WorkMonitor{});
    });
    TCompactEphem e;
    e.Prepare(); // nothing there: the files are built, the next Prepare loads them
    // The runner refers to the local variable shown and must not stay installed after this test
    // ends.
    SetModalWorkRunner(nullptr);
    EXPECT_FALSE(e.Loaded());
    EXPECT_EQ(shown.Caption, "Fast Ephemeris");
    ASSERT_EQ(shown.Lines.size(), 2u);
    EXPECT_EQ(shown.Lines[0], "Wait while the program calculates fast ephemeris");
    EXPECT_EQ(shown.Lines[1], "It performs these calculations only once");
    EXPECT_TRUE(shown.CanBreak);
    EXPECT_EQ(shown.DoneMessage, "The fast ephemeris has been created!");
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "fast_eph_14.ep1a"));

    // The object follows the option at each Prepare: with variant 1 loaded, switching the option
    // off makes the next call load variant 0 in its place.
    ChartOptions.Use_V_Light = true;
    e.Prepare();
    EXPECT_EQ(e.LoadedVariant, 1);
    ChartOptions.Use_V_Light = false;
    e.Prepare();
    EXPECT_EQ(e.LoadedVariant, 0);
    EXPECT_EQ(e.Count, FastEphemerisRecordCount(kFirst, kFirst + 1, 12));
}

TEST(FastEphemerisBuild, ABrokenBuildLeavesThePreviousFilesAndTheOptionsStay)
{
    testsupport::ScratchFolder folder;
    const auto base = folder.path() / "fast_eph_14";
    // Recognisable contents instead of real files, so that any overwriting shows in the comparison
    // after the break.
    for (const char* ext : {".ep2", ".ep1", ".ep1a"})
        testsupport::WriteBytes(base.string() + ext, std::string("old") + ext);
    testsupport::SettingGuard<TChartOptions> options(ChartOptions);
    ChartOptions.Paralaks_Detect = true;
    ChartOptions.Use_V_Light = false;
    std::vector<std::string> texts;
    int polls = 0;
    WorkMonitor monitor;
    monitor.onText = [&](const std::string& t) { texts.push_back(t); };
    const int n = FastEphemerisRecordCount(kFirst, kLast, 12);
    // Breaks 250 polls into the second file, when the first is already computed in full. Even so
    // its old contents must remain, so a build may replace files only once everything is done.
    monitor.shouldBreak = [&] { return ++polls > n + 250; }; // in the second file
    EXPECT_FALSE(BuildFastEphemeris(base, kFirst, kLast, 12, ProgramChartComputeOptions(), monitor));
    for (const char* ext : {".ep2", ".ep1", ".ep1a"})
        EXPECT_EQ(testsupport::ReadBytes(base.string() + ext), std::string("old") + ext);
    // Still just the three old files: the broken build leaves no partial or temporary file behind.
    EXPECT_EQ(testsupport::Listing(folder.path()).size(), 3u);
    EXPECT_TRUE(ChartOptions.Paralaks_Detect);
    EXPECT_FALSE(ChartOptions.Use_V_Light);
    ASSERT_GE(texts.size(), 16u);
    // The percentage is over both files, 2 * 1463 = 2926 charts, and is cut, not rounded: 1462 /
    // 2926 is 49.97 and shows as 49. The second file counts on from the first, so its first report
    // is 1463 + 99 = 1562, or 53%.
    EXPECT_EQ(texts[0], "3%  done (99 charts)");
    EXPECT_EQ(texts[14], "49%  done (1462 charts)");
    EXPECT_EQ(texts[15], "53%  done (1562 charts)");
}

} // namespace
