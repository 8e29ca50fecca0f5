#pragma once
// The world map of the eclipse paths: the map file ("World.map": land polygons, one "longitude
// latitude" pair a line in decimal degrees, a blank line between polygons, "#" comments), the towns
// ("AtlasT.twn"), the equirectangular projection, the layout of the map in a panel, the coverage
// cells to paint, the placing of town labels, and the lines of the HTML report.
#include "astro/eclipses/eclipse_path.hpp"
#include "core/geometry/rect.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A geographic rectangle: west longitude, north latitude, east longitude, south latitude.
struct GeoRect
{
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double Width() const;
    double Height() const;
    bool operator==(const GeoRect&) const = default;
};
// The frame of the world map.
inline constexpr GeoRect WorldMapFrame{-180.60242324335462, 90.4, 180, -90.7};

struct GeoPoint
{
    double Lon = 0, Lat = 0;
};

// The land polygons of the world map and the part of it shown.
struct TMapFile
{
    std::vector<std::vector<GeoPoint>> Polygons;
    GeoRect Full = WorldMapFrame;
    GeoRect View = WorldMapFrame;
    // Reads the map's polygons; false (the polygons kept) when the file cannot be read.
    bool LoadFromFile(const std::string& FileName);
};
// The polygons of a map text.
std::vector<std::vector<GeoPoint>> ParseWorldMap(std::string_view Text);

enum TownKind : int { TownCapital = 0, TownPlain = 1, TownSmall = 2, TownComment = 100 };

struct TTown
{
    std::string Name; // at most 32 characters
    double Latitude = 0, Longitude = 0;
    int Kind = TownPlain;
};
// One line of the town file ("Moscow 55N45 37E35 CAP"; "/*" begins a comment).
TTown TownFromLine(std::string_view Line);
// The towns of the file (empty lines skipped); false when it cannot be read.
bool LoadTowns(const std::string& FileName, std::vector<TTown>& Towns);

// The projection of a point of the geographic rectangle onto the pixel rectangle.
int MapX(const TRect& Pixels, const GeoRect& Geo, double Longitude);
int MapY(const TRect& Pixels, const GeoRect& Geo, double Latitude);

// The paint box of the map in a panel: as large as the whole map would be with the view filling the
// panel, shifted so that the view's north-west corner lies at the panel's origin (the screen's
// aspect ratio 1).
TRect LayoutMap(int PanelWidth, int PanelHeight, const GeoRect& Full, const GeoRect& View);

// The zoom of a drag from one pixel to another over the paint box (client width and height): the new
// view, or nothing when the drag spans less than 5 pixels either way or the result less than 5 x 5
// degrees.
bool ZoomRect(int X1, int Y1, int X2, int Y2, int Width, int Height, const GeoRect& Full, GeoRect& View);

// One painted cell: its rectangle and colour (0x00BBGGRR).
struct CoverageCell
{
    TRect Rect;
    std::uint32_t Color = 0;
};
// The cells of the maximum grid (Choice 0) or the central grid (1) that are not zero and not below
// the minimum percent, inside the geographic rectangle, projected onto the pixel rectangle.
std::vector<CoverageCell> CoverageCells(const TEclipsePath& Path, const TRect& Pixels, int Choice,
                                        int MinimumPercent, const GeoRect& Geo);

// Label placing: a label drawn at (X, Y) moves up by the height of each label already placed whose
// left edge lies within the sample width of X and whose span holds Y + half its height.
int PlaceLabel(const std::vector<TRect>& Placed, int X, int Y, int SampleWidth);
// Labels are drawn when 55 sample widths fit into the width.
bool TownLabelsFit(int Width, int SampleWidth);

// The report: the picture's file stem of a list line (no "%" or "."; runs of blanks as "_"; lower
// case); the report's own file name (only the name lower-cased, the folder kept; ".htm").
std::string ReportFileName(std::string_view Line);
std::string ReportPath(const std::string& Chosen);
// The title line of a page (0 solar, 1 lunar, 2 occultation of the body, 3 all); every text escaped.
std::string ReportTitleLine(int Page, int SolarMinimum, int LunarMinimum, const std::string& BodyName);
// The two lines of one event.
std::vector<std::string> ReportEventLines(const std::string& Line, const std::string& PictureName);
inline constexpr const char* ReportFirstLine = "<html><body>";
inline constexpr const char* ReportLastLine = "</body></html>";

} // namespace qv
