/*
 * Turns eclipse data into what the map window and the HTML report show. The map text becomes
 * polygons and the town text becomes towns; LayoutMap then gives the pixel rectangle of the whole
 * map for the current view, and MapX, MapY and CoverageCells project onto a rectangle of that
 * kind. ZoomRect goes the other way, from a dragged pixel rectangle to a new view that LayoutMap
 * can lay out. The functions share no state: the polygons and the view live in TMapFile, the rest
 * is passed in. The report functions only build names and strings and write no file.
 */
#include "chartdata/eclipses/eclipse_map.hpp"

#include "core/base/delphi_math.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/tables/html_table.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "platform/file_bytes.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace qv {

namespace {

// Splits at line feeds and drops one carriage return before each. A last line without a line feed
// still counts, while a final line feed adds no empty line.
std::vector<std::string> Lines(const std::vector<std::uint8_t>& Data)
{
    std::vector<std::string> out;
    std::string line;
    for (std::uint8_t b : Data) {
        if (b == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

// "55N45": the letter becomes a point, a southern or western one with a minus in front; D.MM read
// as decimal degrees, 0 when unreadable.
double TownCoordinate(std::string Word, char Positive, char Negative)
{
    // "55N45" becomes "55.45", which is 55 degrees 45 minutes, so 55.75 in decimal degrees. The
    // letter has to go before the number is read, because in number notation 37E35 is a power of
    // ten. Only the upper-case letters are looked for.
    if (const auto p = Word.find(Positive); p != std::string::npos) Word[p] = '.';
    if (const auto n = Word.find(Negative); n != std::string::npos) {
        Word[n] = '.';
        Word.insert(Word.begin(), '-');
    }
    if (Word.size() > 10) Word.resize(10);
    double v = 0;
    if (!TextToFloatOk(Word, v)) return 0;
    return DmsToDecimal(v);
}

// The cast to unsigned char is needed because tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// The plain difference of the edges: a rectangle is not wrapped at 180 degrees, so one that
// crosses it cannot be expressed.
double GeoRect::Width() const
{
    return std::fabs(X2 - X1);
}

double GeoRect::Height() const
{
    return std::fabs(Y1 - Y2);
}

// The list starts with one empty polygon so that back() is valid from the first line on. A blank
// line opens a new polygon only when the current one has points, so several blank lines in a row
// act as one. The polygon still empty at the end is removed, and an empty text gives an empty
// list.
std::vector<std::vector<GeoPoint>> ParseWorldMap(std::string_view Text)
{
    std::vector<std::vector<GeoPoint>> polygons(1);
    std::size_t at = 0;
    // The <= lets a text that ends in a line feed yield one last empty line, which adds no point;
    // at then becomes size + 1 and the loop ends.
    while (at <= Text.size()) {
        std::size_t end = Text.find('\n', at);
        if (end == std::string_view::npos) end = Text.size();
        std::string_view line = Text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A comment line is skipped before the blank-line test, so it does not split the polygon
        // it stands in.
        if (!line.empty() && line.front() == '#') continue;
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            if (!polygons.back().empty()) polygons.emplace_back();
            continue;
        }
        // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
        // The first call leaves rest behind the longitude, where the second one goes on to read
        // the latitude.
        const std::string text(line);
        char* rest = nullptr;
        const double lon = std::strtod(text.c_str(), &rest);
        const double lat = std::strtod(rest, nullptr);
        polygons.back().push_back({lon, lat});
    }
    if (polygons.back().empty()) polygons.pop_back();
    return polygons;
}

// Only Polygons is replaced; Full and View stay, so a zoom survives loading another map.
bool TMapFile::LoadFromFile(const std::string& FileName)
{
    const auto data = platform::ReadFileBytes(FileName);
    if (!data) return false;
    Polygons = ParseWorldMap(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    return true;
}

// Blanks separate the fields, so a town's name is a single word; a blank inside it would shift the
// coordinates and the kind by one field.
TTown TownFromLine(std::string_view Line)
{
    TTown town;
    // Tested before the line is split: a comment keeps its text, cut to 32 characters, as the
    // name, and its coordinates stay 0. Code that draws towns must therefore look at Kind first.
    if (Line.substr(0, 2) == "/*") {
        town.Name = std::string(Line.substr(0, 32));
        town.Kind = TownComment;
        return town;
    }
    static const CharSet blank = MakeCharSet(" ");
    const std::string line(Line.substr(0, 255));
    town.Name = ExtractWord(1, line, blank).substr(0, 32);
    town.Latitude = TownCoordinate(ExtractWord(2, line, blank), 'N', 'S');
    town.Longitude = TownCoordinate(ExtractWord(3, line, blank), 'E', 'W');
    std::string kind = ExtractWord(4, line, blank);
    for (char& c : kind)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Any fourth word other than CAP or SM, in either case of letters, gives a plain town.
    town.Kind = kind == "CAP" ? TownCapital : kind == "SM" ? TownSmall : TownPlain;
    return town;
}

// The list is cleared only after the file has been read, so a failure keeps the towns loaded
// before. Comment lines are added as entries too.
bool LoadTowns(const std::string& FileName, std::vector<TTown>& Towns)
{
    const auto data = platform::ReadFileBytes(FileName);
    if (!data) return false;
    Towns.clear();
    for (const std::string& line : Lines(*data))
        if (!line.empty()) Towns.push_back(TownFromLine(line));
    return true;
}

int MapX(const TRect& Pixels, const GeoRect& Geo, double Longitude)
{
    return ValueToPixel(Pixels.Left, Pixels.Right, Geo.X1, Geo.X2, Longitude);
}

// Bottom is paired with the south edge Y2 and Top with the north edge Y1, because pixel rows grow
// downwards while latitudes grow upwards.
int MapY(const TRect& Pixels, const GeoRect& Geo, double Latitude)
{
    return ValueToPixel(Pixels.Bottom, Pixels.Top, Geo.Y2, Geo.Y1, Latitude);
}

// k is the width to height ratio of the view. Example: a view of 90 x 45 degrees (k = 2) in a
// panel of 400 x 100 pixels gives 200 < 400, so the height decides. With a full map of 360 x 180
// degrees the box is 180 * 100 / 45 = 400 high and 800 wide, and the view takes 200 x 100 pixels
// of it. The view and the full map must have a width and a height above zero.
TRect LayoutMap(int PanelWidth, int PanelHeight, const GeoRect& Full, const GeoRect& View)
{
    const double aspect = 1; // the screen's pixels are square
    const double k = aspect * (View.Width() / View.Height());
    int width = 0, height = 0;
    if (Round(PanelHeight * k) < PanelWidth) {
        height = static_cast<int>(Round(Full.Height() * PanelHeight / View.Height()));
        width = static_cast<int>(Round(height / (aspect * Full.Height() / Full.Width())));
    } else {
        width = static_cast<int>(Round(Full.Width() * PanelWidth / View.Width()));
        height = static_cast<int>(Round(width / (aspect * Full.Width() / Full.Height())));
    }
    // The position of the view's corner inside the box, negated, moves that corner to the panel's
    // origin; left and top are therefore zero or negative for a view inside the full map.
    const int left = -ValueToPixel(0, width, Full.X1, Full.X2, View.X1);
    const int top = -ValueToPixel(0, height, Full.Y1, Full.Y2, View.Y1);
    return {left, top, left + width, top + height};
}

// The pixels are relative to a paint box that shows the whole of Full, as LayoutMap makes it, so
// the current view plays no part in the result. View is written only on success.
bool ZoomRect(int X1, int Y1, int X2, int Y2, int Width, int Height, const GeoRect& Full, GeoRect& View)
{
    // The size test also keeps a zero width or height out of the interpolations below.
    if (std::abs(X2 - X1) < 5 || std::abs(Y2 - Y1) < 5 || Width <= 0 || Height <= 0) return false;
    // A drag may end outside the paint box, so the result is held inside the full map. For
    // latitudes the lower bound is Y2, since Y1 is the north edge.
    const auto lon = [&](int x) {
        return std::clamp(static_cast<double>(LinearInterp(Full.X1, Full.X2, 0, Width, x)), Full.X1, Full.X2);
    };
    const auto lat = [&](int y) {
        return std::clamp(static_cast<double>(LinearInterp(Full.Y1, Full.Y2, 0, Height, y)), Full.Y2,
                          Full.Y1);
    };
    // Sorting both pairs lets the drag run in any direction.
    const double west = std::min(lon(X1), lon(X2)), east = std::max(lon(X1), lon(X2));
    const double south = std::min(lat(Y1), lat(Y2)), north = std::max(lat(Y1), lat(Y2));
    if (east - west < 5 || north - south < 5) return false;
    View = {west, north, east, south};
    return true;
}

std::vector<CoverageCell> CoverageCells(const TEclipsePath& Path, const TRect& Pixels, int Choice,
                                        int MinimumPercent, const GeoRect& Geo)
{
    std::vector<CoverageCell> cells;
    if (Path.MaxGrid.empty() || Path.LonCells < 2 || Path.LatCells < 2) return cells;
    // The division rounds down, so one pixel is added to leave no gaps between neighbours: 1000
    // pixels over 360 cells give 2 + 1 = 3. Neighbouring cells may overlap slightly.
    const int cw = (Pixels.Right - Pixels.Left) / Path.LonCells + 1;
    const int ch = (Pixels.Bottom - Pixels.Top) / Path.LatCells + 1;
    const int hw = cw / 2, hh = ch / 2;
    // The grid counts 250 as full coverage, so a minimum of 40 percent becomes a threshold of 100.
    const int threshold = static_cast<int>(Round(MinimumPercent * 250.0 / 100));
    for (int k = 0; k < Path.LonCells; ++k)
        for (int m = 0; m < Path.LatCells; ++m) {
            const int v = Choice == 0 ? Path.MaxAt(k, m) : Path.CentralAt(k, m);
            // Zero is tested on its own because a minimum of 0 percent would otherwise let the
            // cells without coverage through.
            if (v == 0 || v < threshold) continue;
            const double lon = Path.CellLongitude(k), lat = Path.CellLatitude(m);
            // The product is positive only when both edges lie on the same side of the cell's
            // centre, that is, when the centre is outside. A centre exactly on an edge is kept.
            if ((Geo.X1 - lon) * (Geo.X2 - lon) > 0 || (Geo.Y2 - lat) * (Geo.Y1 - lat) > 0) continue;
            const int x = MapX(Pixels, Geo, lon) - hw, y = MapY(Pixels, Geo, lat) - hh;
            // The colour scale runs over the full 0..250 and not from the threshold, so a cell
            // keeps its colour when the minimum is changed.
            cells.push_back({{x, y, x + cw, y + ch}, InterpolateColor(0x00FFF500, 0x00A04FFF, 0, 250, v)});
        }
    return cells;
}

// One pass in the order of Placed: each rectangle is tested against the Y left by those before it,
// so the order matters. Example: a label placed from 100 to 112 has half height 6; a new one at Y
// = 98 has its middle at 104, inside that span, and moves up to 86.
int PlaceLabel(const std::vector<TRect>& Placed, int X, int Y, int SampleWidth)
{
    for (const TRect& r : Placed) {
        const int height = r.Bottom - r.Top;
        const int half = height / 2;
        if (std::abs(r.Left - X) <= SampleWidth && Y + half >= r.Top && Y + half <= r.Bottom) Y -= height;
    }
    return Y;
}

bool TownLabelsFit(int Width, int SampleWidth)
{
    return 55 * SampleWidth <= Width;
}

// "Total 95.5 % x" gives "total_955_x". A dropped character does not reset the blank flag, so the
// blanks on both sides of the percent sign still make one underscore.
std::string ReportFileName(std::string_view Line)
{
    std::string out;
    bool blank = false;
    for (char c : Line) {
        if (c == '%' || c == '.') continue;
        if (c == ' ') {
            if (!blank) out += '_';
            blank = true;
            continue;
        }
        blank = false;
        out += c;
    }
    return Lower(out);
}

// Any extension already there is replaced: "Reports/May.HTML" becomes "Reports/may.htm".
std::string ReportPath(const std::string& Chosen)
{
    std::filesystem::path p(Chosen);
    p.replace_filename(Lower(p.filename().string()));
    p.replace_extension(".htm");
    return p.string();
}

// BodyName is the only text that comes from the caller, so it is the only part passed through
// HtmlEscape; the minimums are numbers.
std::string ReportTitleLine(int Page, int SolarMinimum, int LunarMinimum, const std::string& BodyName)
{
    const std::string head = "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>";
    const std::string tail = "</b></font></p><br><br>";
    switch (Page) {
    case 0:
        return head + "Ombrix Software Eclipse Report<br>Min coverage=" + std::to_string(SolarMinimum) + "%" +
               tail;
    case 1:
        return head + "Ombrix Software Lunar Eclipse Report<br>Min coverage=" + std::to_string(LunarMinimum) +
               "%" + tail;
    case 2:
        return head + "Ombrix Software Occultation Report<br>Occultation Moon with " + HtmlEscape(BodyName) +
               tail;
    default:
        return head + "Ombrix Software Eclipse and Occultation Report" + tail;
    }
}

// The picture name goes into a quoted attribute and the line into element text, so both are
// escaped here and must be passed in unescaped.
std::vector<std::string> ReportEventLines(const std::string& Line, const std::string& PictureName)
{
    return {"<hr><p align=\"center\"><font size=\"3\" color=black><b>" + HtmlEscape(Line) +
                "</b></font></p><br><br>",
            "<center><p><img border=\"0\" src=\"" + HtmlEscape(PictureName) + "\"></p></center>"};
}

} // namespace qv
