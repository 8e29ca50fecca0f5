// The world map of the eclipse paths: the map and town files, the projection of the border cells,
// the zoom, the layout, the label placing and the report's lines.
#include "chartdata/eclipses/eclipse_map.hpp"
#include "core/time/julian_time.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(EclipseMap, TownLines)
{
    // Degrees and minutes around a letter become decimal degrees: 55N45 is 55 + 45/60 = 55.75, and
    // 37E35 is 37.5833.
    const TTown moscow = TownFromLine("Moscow 55N45 37E35 CAP");
    EXPECT_EQ(moscow.Name, "Moscow");
    EXPECT_NEAR(moscow.Latitude, 55.75, 1e-12);
    EXPECT_NEAR(moscow.Longitude, 37.5833333333, 1e-9);
    EXPECT_EQ(moscow.Kind, TownCapital);
    // S and W make the value negative, and the kind at the end is recognised in small letters too.
    const TTown lima = TownFromLine("Lima 12S03 77W02 sm");
    EXPECT_NEAR(lima.Latitude, -12.05, 1e-12);
    EXPECT_NEAR(lima.Longitude, -(77 + 2 / 60.0), 1e-12);
    EXPECT_EQ(lima.Kind, TownSmall);
    // Coordinates that cannot be read give 0 and the plain kind; the line is still turned into a
    // town and not reported as an error.
    const TTown broken = TownFromLine("Nowhere abc xyz");
    EXPECT_EQ(broken.Latitude, 0);
    EXPECT_EQ(broken.Longitude, 0);
    EXPECT_EQ(broken.Kind, TownPlain);
    const TTown comment = TownFromLine("/* towns of the world, with a long comment line here");
    EXPECT_EQ(comment.Kind, TownComment);
    EXPECT_EQ(comment.Name.size(), 32u);

    testsupport::ScratchFolder dir;
    testsupport::WriteBytes(dir / "AtlasT.twn",
                            "/* header\r\n\r\nMoscow 55N45 37E35 CAP\r\nLima 12S03 77W02 SM\r\n");
    std::vector<TTown> towns;
    ASSERT_TRUE(LoadTowns((dir / "AtlasT.twn").string(), towns));
    // Three entries from four lines: the header comment counts as one and the blank line is left
    // out, so Lima is at index 2.
    ASSERT_EQ(towns.size(), 3u);
    EXPECT_EQ(towns[2].Name, "Lima");
    // A load that fails must leave the towns already in the list alone.
    EXPECT_FALSE(LoadTowns((dir / "missing.twn").string(), towns));
    EXPECT_EQ(towns.size(), 3u);
}

TEST(EclipseMap, MapFilePolygons)
{
    // Blank lines separate the polygons, and two in a row do not make an empty one. Each point is
    // longitude, then latitude; lines beginning with # are skipped and either line ending is
    // accepted.
    const auto polygons = ParseWorldMap("# land\n-10 50\n0 55\n10 50\n\n\n20 -5\r\n25 -10\n");
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].size(), 3u);
    EXPECT_DOUBLE_EQ(polygons[1][1].Lon, 25);
    EXPECT_DOUBLE_EQ(polygons[1][1].Lat, -10);
    TMapFile map;
    map.Polygons = polygons;
    // A failed load keeps the polygons already held, and the view is still the whole world.
    EXPECT_FALSE(map.LoadFromFile("/nonexistent/World.map"));
    EXPECT_EQ(map.Polygons.size(), 2u);
    EXPECT_EQ(map.View, WorldMapFrame);
}

TEST(EclipseMap, BorderCellsArePaintedAtTheMapsEdges)
{
    TEclipsePath path(0, 5, 7, 0, SolarEclipse);
    // The grids hold one more point than cells in each direction, and Index addresses them in this
    // layout, so all three are given this size before a cell is set.
    const std::size_t cells = static_cast<std::size_t>(path.LonCells + 1) * (path.LatCells + 1);
    path.MaxGrid.assign(cells, 0);
    path.CentralGrid.assign(cells, 0);
    path.TimeGrid.assign(cells, 1e10);
    // Three cells on one row: the first column, the last column and one between. Coverage is
    // stored up to 250, so these stand for 100, 40 and 4 percent, and the 10 percent limit below
    // drops the third.
    path.MaxGrid[path.Index(0, 18)] = 250;
    path.MaxGrid[path.Index(path.LonCells - 1, 18)] = 100;
    path.MaxGrid[path.Index(30, 18)] = 10;
    const TRect pixels{0, 0, 722, 362};
    auto painted = CoverageCells(path, pixels, 0, 0, WorldMapFrame);
    ASSERT_EQ(painted.size(), 3u);
    // Half the painted width of a cell in whole pixels: 722 / 72 is 10, plus 1 is 11, halved is 5.
    // Adding it to Left gives the cell's centre, which is what the checks compare with the map
    // position.
    const int hw = (722 / 72 + 1) / 2;
    EXPECT_EQ(painted[0].Rect.Left + hw, MapX(pixels, WorldMapFrame, -180));
    EXPECT_LE(painted[0].Rect.Left + hw, 2);   // at the west border
    EXPECT_EQ(painted[2].Rect.Left + hw, 722); // +180 is the east edge
    EXPECT_EQ(painted[0].Color, 0x00A04FFFu);  // full cover: the end of the ramp
    EXPECT_EQ(CoverageCells(path, pixels, 0, 10, WorldMapFrame).size(), 2u); // 10 % is 25/250
    EXPECT_TRUE(CoverageCells(path, pixels, 1, 0, WorldMapFrame).empty());   // the central grid is empty
    // A zoomed view leaves the cells outside it out.
    EXPECT_EQ(CoverageCells(path, pixels, 0, 0, {-40, 40, 40, -40}).size(), 1u);
}

TEST(EclipseMap, ZoomLayoutAndLabels)
{
    GeoRect view = WorldMapFrame;
    EXPECT_FALSE(ZoomRect(10, 10, 14, 100, 720, 360, WorldMapFrame, view)); // under 5 pixels
    // The view is set afresh between the two refusals, so the comparison below speaks for the
    // second call alone.
    view = WorldMapFrame;
    // Eight pixels on a map 720 wide are about 4 degrees, under the limit, although the drag
    // itself is longer than 5 pixels.
    EXPECT_FALSE(ZoomRect(100, 100, 108, 108, 720, 360, WorldMapFrame, view)); // under 5 x 5 degrees
    EXPECT_EQ(view, WorldMapFrame);
    // The drag runs from the map's centre up to its top left corner; the result is still ordered
    // with X1 on the west and Y1 on the north.
    ASSERT_TRUE(ZoomRect(360, 180, 0, 0, 720, 360, WorldMapFrame, view)); // any corner order
    EXPECT_NEAR(view.X1, -180.60242324335462, 1e-9);
    EXPECT_NEAR(view.Y2, -0.15, 1e-9);
    EXPECT_LE(view.X1, view.X2);
    EXPECT_GE(view.Y1, view.Y2);

    const TRect full = LayoutMap(722, 362, WorldMapFrame, WorldMapFrame);
    EXPECT_EQ(full.Left, 0);
    EXPECT_EQ(full.Top, 0);
    const TRect zoomed = LayoutMap(722, 362, WorldMapFrame, view); // the north-west quarter fills the panel
    EXPECT_EQ(zoomed.Left, 0);
    EXPECT_EQ(zoomed.Top, 0);
    // The view is about half the world in each direction, so the whole map must be laid out at
    // more than twice 700 pixels to fill a panel of 722.
    EXPECT_GT(zoomed.Right - zoomed.Left, 2 * 700);

    EXPECT_FALSE(TownLabelsFit(54 * 40, 40));
    EXPECT_TRUE(TownLabelsFit(55 * 40, 40));
    std::vector<TRect> placed{{100, 50, 140, 62}};
    // The placed label takes up 100 to 140 across and 50 to 62 down. A new one at 110 would
    // overlap it, so it moves up by 62 - 50 = 12, to 38.
    EXPECT_EQ(PlaceLabel(placed, 110, 50, 40), 38);   // moved up by the label's height
    EXPECT_EQ(PlaceLabel(placed, 200, 50, 40), 50);   // far enough to the side
    EXPECT_EQ(PlaceLabel(placed, 110, 100, 40), 100); // below it
}

TEST(EclipseMap, ReportNamesAndLines)
{
    // Letters become small, the percent sign and the full stop go, and a run of blanks turns into
    // a single underscore; square brackets stay.
    EXPECT_EQ(ReportFileName("Solar Eclipse 98%  [Total]  21 Aug. 2017"),
              "solar_eclipse_98_[total]_21_aug_2017");
    // The file name is put in small letters and its extension becomes .htm, while the folders keep
    // their case, which matters on file systems that tell the cases apart.
    EXPECT_EQ(ReportPath("/Home/Reports/My Report.HTML"), "/Home/Reports/my report.htm");
    EXPECT_EQ(
        ReportTitleLine(0, 15, 30, ""),
        "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Ombrix Software Eclipse Report<br>Min "
        "coverage=15%</b></font></p><br><br>");
    // Kind 0 takes the first of the two coverage limits and kind 1 the second. For kinds 2 and 3
    // the closing tag follows the title directly, so no coverage line is printed.
    EXPECT_NE(ReportTitleLine(1, 15, 30, "").find("Lunar Eclipse Report<br>Min coverage=30%"),
              std::string::npos);
    EXPECT_NE(ReportTitleLine(2, 15, 30, "Mars").find("Occultation Moon with Mars</b>"), std::string::npos);
    EXPECT_NE(ReportTitleLine(3, 15, 30, "").find("Eclipse and Occultation Report</b>"), std::string::npos);
    const auto lines = ReportEventLines("Moon covers <x> & \"y\"", "a.jpg");
    ASSERT_EQ(lines.size(), 2u);
    // Markup characters in the event's text are escaped, so a name cannot break the page.
    EXPECT_NE(lines[0].find("Moon covers &lt;x&gt; &amp; &quot;y&quot;"), std::string::npos);
    EXPECT_EQ(lines[1], "<center><p><img border=\"0\" src=\"a.jpg\"></p></center>");
}

} // namespace
