// The chart options and hooks as the computation reads them: heliocentric cusps, parallax, node
// formula, White Moon formula, the barycentre, the sidereal shift and the picture formula, and the
// computation's refusal to start inside itself.
#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/houses.hpp"
#include "astro/swisseph/me32_ephemeris.hpp"
#include "chart_test_support.hpp"
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/geometry/angles.hpp"
#include "core/positionformulas/position_formulas.hpp"

#include <cmath>
#include <swephexp.h>

namespace {

using namespace qv;
using qv_test::ChartTest;
using qv_test::UT;

TEST_F(ChartTest, HeliocentricCuspsFollowTheOption)
{
    for (int option : {0, 1, 2}) {
        options.Chart.Helio_Cusps = static_cast<std::uint8_t>(option);
        TChartRecord c;
        c.T = 1.1;
        c.Latitude = DecimalToDms(52.5);
        c.Longitude = DecimalToDms(13.4);
        for (int h = 1; h <= 12; ++h)
            c.BodyOn[CuspSlot(h)] = 1;
        ASSERT_TRUE(ChartCompute(c, 1, options));
        for (int i = 0; i < 12; ++i) {
            double expected = option == 0 ? EmptyValue : option == 1 ? 30.0 * i : c.Lon[SlotAsc + i];
            EXPECT_EQ(c.HelioLon[SlotAsc + i], expected) << option << " cusp " << i + 1;
        }
    }
}

TEST_F(ChartTest, ParallaxMovesTheBodiesToThePlace)
{
    TChartRecord geo;
    geo.T = UT(2024, 4, 8, 18.3);
    geo.Latitude = DecimalToDms(32.8);
    geo.Longitude = DecimalToDms(-96.8);
    geo.BodyOn[SlotSun] = geo.BodyOn[SlotMoon] = geo.BodyOn[SlotMars] = 1;
    TChartRecord topo = geo;
    ASSERT_TRUE(ChartCompute(geo, 1, options));
    options.Chart.Paralaks_Detect = true;
    ASSERT_TRUE(ChartCompute(topo, 1, options));
    // Without the option the record still carries the topocentric Moon beside the geocentric one.
    EXPECT_EQ(geo.TopoMoonLon, topo.Lon[SlotMoon]);
    EXPECT_EQ(geo.TopoMoonLat, topo.Lat[SlotMoon]);
    EXPECT_EQ(topo.TopoMoonLon, topo.Lon[SlotMoon]);
    double moonShift = std::fabs(SignedAngleDifference(geo.Lon[SlotMoon], topo.Lon[SlotMoon]));
    EXPECT_GT(moonShift, 0.05);
    EXPECT_LT(moonShift, 1.1);
    EXPECT_LT(std::fabs(SignedAngleDifference(geo.Lon[SlotSun], topo.Lon[SlotSun])), 0.003);
    EXPECT_NE(geo.Lon[SlotMars], topo.Lon[SlotMars]);
}

TEST_F(ChartTest, NodeAndWhiteMoonFormulas)
{
    TChartRecord c;
    c.T = UT(1800, 1, 1, 0);
    c.BodyOn[SlotNorthNode] = c.BodyOn[SlotWhiteMoon] = 1;
    options.Chart.Algorithm_Calculate_White_Moon = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    EXPECT_NEAR(c.Lon[SlotWhiteMoon], 36.13333333333, 1e-6); // the formula's epoch
    const double trueNode = c.Lon[SlotNorthNode];
    options.Chart.Mean_Moon_Node = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    double d = std::fabs(SignedAngleDifference(trueNode, c.Lon[SlotNorthNode]));
    EXPECT_LE(d, 1.6 + 1e-9);
    EXPECT_NEAR(c.Lon[SlotSouthNode], c.Lon[SlotNorthNode] + 180, 1e-9);
    // The North Node wants the planets: the barycentre direction is in slot 30 of the heliocentric table.
    EXPECT_NE(c.Lon[SlotPluto], EmptyValue);
    EXPECT_GE(c.HelioLon[SlotNorthNode], 0);
    EXPECT_LT(c.HelioLon[SlotNorthNode], 360);
}

TEST_F(ChartTest, SwissNodeUnderStatusOne)
{
    options.Chart.Swiss_Ephem_Loaded = true;
    options.Chart.Use_Swiss_Ephem_Status = 1;
    TChartRecord c;
    c.T = 1.15;
    c.BodyOn[SlotNorthNode] = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    double jd = c.T * 36525 + 2415020, x[6];
    char err[AS_MAXCH];
    SwissEphemDirect([&] {
        ASSERT_GE(swe_calc(jd + swe_deltat_ex(jd, SEFLG_SWIEPH, nullptr), SE_TRUE_NODE, 0, x, err), 0);
    });
    EXPECT_NEAR(c.Lon[SlotNorthNode], x[0], 1e-9);
}

TEST_F(ChartTest, SiderealShiftAndThePlanetaryPicture)
{
    TChartRecord c;
    c.T = 1.0;
    ASSERT_TRUE(ChartCompute(c, 1, options)); // no slot wanted: the shift is there all the same
    EXPECT_NEAR(c.SiderealShift, -AyanamsaAt(1.0, options.Ayanamsa), 1e-12);
    EXPECT_NEAR(c.SiderealShift, -23.86, 0.05);                              // Lahiri at 2000.0
    EXPECT_NEAR(c.SidLon[SlotSun], c.Lon[SlotSun] + c.SiderealShift, 1e-12); // not reduced

    // Picture Mars + Jupiter + 400: the formula turns on its slots; geocentric and heliocentric.
    const ChartComputeOptions defaults = options;
    options.PictureFormula = std::string{'\x04', '\xFA', '\x05', '\xFA', '\xFE', '4', '0', '0', '\xFE'};
    c.BodyOn[SlotPicture] = 1;
    ASSERT_TRUE(ChartCompute(c, 1, options));
    options = defaults;
    EXPECT_NE(c.Lon[SlotMars], EmptyValue);
    EXPECT_EQ(c.BodyOn[SlotMars], 0);
    EXPECT_NEAR(c.Lon[SlotPicture], AngleMod(360, c.Lon[SlotMars] + c.Lon[SlotJupiter] + 400), 1e-9);
    EXPECT_NEAR(c.HelioLon[SlotPicture], AngleMod(360, c.HelioLon[SlotMars] + c.HelioLon[SlotJupiter] + 400),
                1e-9);
    // The default picture Sun + Moon - Mercury has no heliocentric Moon.
    ASSERT_TRUE(ChartCompute(c, 1, options));
    EXPECT_NE(c.Lon[SlotPicture], EmptyValue);
    EXPECT_EQ(c.HelioLon[SlotPicture], EmptyValue);
}

// A closed minor-body library that starts a chart computation of its own while it is asked.
class ReentrantLibrary final : public Me32Ephemeris
{
public:
    bool Available() const override { return true; }
    bool Calc(std::int32_t, double, std::int32_t, const Me32Observer&, std::int32_t&, Me32Buffer&) override
    {
        busySeen = ChartComputationBusy();
        TChartRecord other;
        other.T = 1;
        inner = ChartCompute(other, 1, qv_test::OwnTheoryOptions()).Ok;
        return false;
    }
    bool busySeen = false, inner = true;
};

TEST_F(ChartTest, AComputationDoesNotStartInsideAnother)
{
    ReentrantLibrary lib;
    SetMe32Library(&lib);
    TChartRecord c;
    c.T = 1;
    c.BodyOn[SlotVesta] = 1;
    const bool outer = ChartCompute(c, 1, options).Ok;
    SetMe32Library(nullptr);
    EXPECT_TRUE(outer);
    EXPECT_TRUE(lib.busySeen);
    EXPECT_FALSE(lib.inner);
    EXPECT_FALSE(ChartComputationBusy());
}

TEST_F(ChartTest, PolarPlacesEndWithoutHanging)
{
    for (int system : {1, 4}) { // Placidus, Koch
        options.Houses.System = static_cast<std::uint8_t>(system);
        options.Houses.HighLatitude = 2; // keep the chosen system
        for (double lat : {70.0, -70.0, 89.9, -90.0}) {
            TChartRecord c;
            c.T = 1.2;
            c.Latitude = DecimalToDms(lat);
            c.BodyOn.fill(1);
            c.BodyOn[SlotEclipse] = c.BodyOn[SlotEclipseNext] = 0;
            ASSERT_TRUE(ChartCompute(c, 1, options)) << lat;
            for (int s = 0; s < ChartSlotCount; ++s) {
                double v = c.Lon[s];
                if (s != SlotPicture && !IsEmptyValue(v)) {
                    EXPECT_GE(v, 0) << s;
                    EXPECT_LT(v, 360) << s;
                }
            }
            // Parts of Fortune and Saturn stay empty where the ascendant could not be computed.
            if (IsEmptyValue(c.Lon[SlotAsc])) {
                EXPECT_EQ(c.Lon[SlotFortune], EmptyValue);
            }
        }
    }
}

} // namespace

namespace {

// An empty main folder of the chart options is the system's data folder, so that the options files name
// none until the user chooses one.
TEST(ChartOptionsFolders, AnEmptyMainFolderIsTheSystemDataFolder)
{
    qv::TChartOptions o;
    EXPECT_EQ(o.Swess_Path, "");
    EXPECT_EQ(qv::SwissSettingsOf(o).MainFolder, QUORVANE_SWE_DEFAULT_PATH);
    o.Swess_Path = "/my/ephe";
    o.Swess_Path_Add = "/second";
    EXPECT_EQ(qv::SwissSettingsOf(o).MainFolder, "/my/ephe");
    EXPECT_EQ(qv::SwissSettingsOf(o).SecondFolder, "/second");
}

} // namespace
