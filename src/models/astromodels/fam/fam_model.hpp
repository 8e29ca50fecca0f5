#pragma once
// The Floating Angle Model (FAM): body pairs ticked in four square cycle grids (geocentric,
// heliocentric, in mundo, dynamic terms), each ticked cell holding an orb, turned into an events
// model. Version 1 cuts the pair's angle into sectors one orb apart (one angle event each), Version 2
// takes the harmonics of the pair's synodic cycle; dynamic-term cells always give dynamic-term
// events. A choice of cells is kept as a style text ("g;C;R;T@" items), in a cycles library (one
// "description, character 1, style" line per model) and in the window's profile.
#include "core/lists/byte_set.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TEvList;

// Grid numbers.
inline constexpr int FamGeo = 0;
inline constexpr int FamHelio = 1;
inline constexpr int FamMundo = 2;
inline constexpr int FamDynamic = 3;
inline constexpr int FamGridCount = 4;
// The in mundo grid always has this many rows and columns.
inline constexpr int FamMundoGridSize = 10;

// The coordinate kinds of the grids' events (geo 0, helio 2, in mundo 8) and of their periods.
int FamCoordinateKind(int Grid);

// The body slots of the four grids, in ascending order, from the astro series' body set without the
// IC, the DSC, the cusps of houses 8, 9, 11 and 12 and the South Node (21, 24, 25, 26, 28, 29, 31):
// geo and dynamic every remaining body, helio those among 0, 2..9 and 30, in mundo those among 1..9.
struct TFamBodyLists
{
    std::array<std::vector<int>, FamGridCount> Lists;
    const std::vector<int>& operator[](int Grid) const { return Lists[static_cast<std::size_t>(Grid)]; }
};
TFamBodyLists BuildFamBodyLists(const TByteSet& BodySet);

// The four grids' cell texts by grid, column and row (0 is the header row and column).
class TFamGrids
{
public:
    // Sizes every grid for the lists (the in mundo grid 10 x 10) and empties it.
    void Prepare(const TFamBodyLists& Lists);
    int Size(int Grid) const;
    // The text of a data cell; empty outside the grid.
    const std::string& Cell(int Grid, int Column, int Row) const;
    void SetCell(int Grid, int Column, int Row, std::string Text);
    void Clear(int Grid);
    void ClearAll();

private:
    std::array<std::vector<std::vector<std::string>>, FamGridCount> cells_;
};

// A cell's orb: its text as a number ("," read as "."), 1e10 when it is no number (not ticked).
double FamCellValue(std::string_view Text);

struct TFamBuildSettings
{
    int Version = 0;    // 0 "Version 1", 1 "Version 2"
    int Harmonics = 12; // H (Version 2)
    int MinCycle = 5;   // shortest harmonic period in bars (Version 2)
    double BarPeriodDays = 1;
    bool Intraday = false; // the in mundo grid takes part only then
};

// Clears the model (and its protection) and the description, then adds the events of every ticked
// cell: geo, helio, in mundo (intraday only), dynamic; columns outside, rows inside. A cell whose orb
// is 0 or below is not ticked. Description lines "FAM:SUN,MOON,GEO,10".
void BuildFamModel(const TFamGrids& Grids, const TFamBodyLists& Lists, const TFamBuildSettings& Settings,
                   TEvList& Model, std::vector<std::string>* Description);

// The style text of the grids ("" for empty grids).
std::string FamStyleText(const TFamGrids& Grids, const TFamBodyLists& Lists);
// Clears the grids, then puts every item whose grid and bodies are in the lists into its cell.
void LoadFamStyleText(TFamGrids& Grids, const TFamBodyLists& Lists, std::string_view Style);
// "Sun-Moon Geo" items, each after ";  "; with periods two blanks and the pair's synodic period.
std::string FamModelDescription(std::string_view Style, bool WithPeriods);

// The cycles library: lines "description" + character 1 + style text.
struct TFamLibrary
{
    std::vector<std::string> Lines;
    std::string FileName;
    bool Changed = false;

    // A line's two fields; a line without the separator is all description and no style.
    static void SplitLine(std::string_view Line, std::string& Description, std::string& Style);
    // Replaces the lines with the file's; false (nothing changed) when it cannot be read.
    bool Load(const std::string& File);
    // Writes the lines atomically; throws platform::FileError when it cannot.
    void Save(const std::string& File) const;
    void Add(const std::string& Description, const std::string& Style);
    void Delete(int Index);
};

// The price periodogram: for 400 periods Pmin (Pmax / Pmin)^(k / 399) (Pmin alone when Pmax is 0),
// the amplitude hypot(sum x cos a, sum x sin a), a = 360 T / P, over the bars 1..LastBar whose
// value is not empty (moments in days); then five passes of a three-point mean. The periods run in
// parts, with the result of one part.
std::vector<double> FamPeriodogram(const std::vector<double>& MomentsDays, const std::vector<double>& Values,
                                   int LastBar, double Pmin, double Pmax);
inline constexpr int FamPeriodogramSize = 400;
double FamPeriodogramPeriod(int K, double Pmin, double Pmax);

} // namespace qv
