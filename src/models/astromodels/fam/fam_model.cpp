/*
 * Turns orbs typed into body-by-body grids into events of a model, and carries the same choice of
 * cells to and from a compact text. The lists from BuildFamBodyLists give the grid columns and
 * rows their bodies, so TFamGrids::Prepare must have run with the same lists before cells are
 * loaded, built or written out. Index 0 is the header, so column or row i belongs to list entry i
 * - 1. Style texts name body slots, not positions, and can thus be loaded against other lists. The
 * periodogram at the end shares nothing with the grids.
 */
#include "models/astromodels/fam/fam_model.hpp"

#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/lists/double_list.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "events/models/ev_list.hpp"
#include "platform/atomic_save.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>

namespace qv {

namespace {

// Only the first one in a line splits it, so a description must not contain this character.
constexpr char LibrarySeparator = '\x01';
constexpr int RemovedSlots[] = {21, 24, 25, 26, 28, 29, 31};

// Cell returns a reference, so its answer for a place outside the grid needs a string that
// outlives the call.
const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

// A slot outside the name table gives an empty name, so slots read from a style text need no upper
// check.
std::string BodyName(int Slot)
{
    return Slot >= 0 && Slot < static_cast<int>(BodyNames.size())
               ? std::string(BodyNames[static_cast<std::size_t>(Slot)])
               : std::string();
}

std::string UpperCase(std::string Text)
{
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

// The whole text must be the number: "12" gives 12, but "", "12a" and " 12" give -1. A text "-5"
// still gives -5, so callers must test for values below 0, not just for -1.
int IntegerOrMinusOne(std::string_view Text)
{
    int v = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), v);
    return error == std::errc() && end == Text.data() + Text.size() ? v : -1;
}

// N separators give N + 1 parts, empty ones included: "a;;b" gives three and an empty text gives
// one. The parts are views into Text and must not outlive it.
std::vector<std::string_view> Split(std::string_view Text, char Separator)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (from <= Text.size()) {
        const std::size_t at = Text.find(Separator, from);
        if (at == std::string_view::npos) {
            parts.push_back(Text.substr(from));
            break;
        }
        parts.push_back(Text.substr(from, at - from));
        from = at + 1;
    }
    return parts;
}

// The items of a style text with their numbers read: grid, column body, row body and cell text.
struct TFamItem
{
    int Grid = -1, Column = -1, Row = -1;
    std::string Text;
};

// "0;0;2;10@" gives one item with grid 0, column 0, row 2 and text "10"; the empty piece after the
// last "@" is skipped. Items with missing or unreadable numbers are returned with -1 in those
// places, and the callers drop them.
std::vector<TFamItem> StyleItems(std::string_view Style)
{
    std::vector<TFamItem> items;
    for (std::string_view piece : Split(Style, '@')) {
        if (piece.empty()) continue;
        const std::vector<std::string_view> f = Split(piece, ';');
        TFamItem item;
        item.Grid = f.size() > 0 ? IntegerOrMinusOne(f[0]) : -1;
        item.Column = f.size() > 1 ? IntegerOrMinusOne(f[1]) : -1;
        item.Row = f.size() > 2 ? IntegerOrMinusOne(f[2]) : -1;
        item.Text = f.size() > 3 ? std::string(f[3]) : std::string();
        items.push_back(std::move(item));
    }
    return items;
}

// Counts from 0, so a caller must add 1 to get past the grid's header.
int PositionIn(const std::vector<int>& List, int Slot)
{
    const auto it = std::find(List.begin(), List.end(), Slot);
    return it == List.end() ? -1 : static_cast<int>(it - List.begin());
}

} // namespace

// The default also covers the dynamic grid, though BuildFamModel handles that grid before it would
// ask for a kind.
int FamCoordinateKind(int Grid)
{
    switch (Grid) {
    case FamHelio:
        return 2;
    case FamMundo:
        return 8;
    default:
        return 0;
    }
}

TFamBodyLists BuildFamBodyLists(const TByteSet& BodySet)
{
    TFamBodyLists lists;
    for (int s = 0; s < static_cast<int>(BodySet.size()); ++s) {
        if (!BodySet.test(static_cast<std::size_t>(s))) continue;
        // Tested before any list is filled, so a removed slot reaches none of the grids.
        if (std::find(std::begin(RemovedSlots), std::end(RemovedSlots), s) != std::end(RemovedSlots))
            continue;
        lists.Lists[FamGeo].push_back(s);
        lists.Lists[FamDynamic].push_back(s);
        // Slot 1 thus goes to the geo, dynamic and in mundo lists, slot 30 to geo, dynamic and
        // helio.
        if (s == 0 || (s >= 2 && s <= 9) || s == 30) lists.Lists[FamHelio].push_back(s);
        if (s >= 1 && s <= 9) lists.Lists[FamMundo].push_back(s);
    }
    return lists;
}

void TFamGrids::Prepare(const TFamBodyLists& Lists)
{
    for (int g = 0; g < FamGridCount; ++g) {
        // The extra one is the header. The in mundo grid keeps its size even when its list has
        // fewer than nine bodies, so its last columns may have no body.
        const int n = g == FamMundo ? FamMundoGridSize : static_cast<int>(Lists[g].size()) + 1;
        cells_[static_cast<std::size_t>(g)].assign(static_cast<std::size_t>(n),
                                                   std::vector<std::string>(static_cast<std::size_t>(n)));
    }
}

// A grid number out of range counts as size 0, as does a grid before Prepare; the bounds tests in
// Cell and SetCell rely on this to reject both before they index.
int TFamGrids::Size(int Grid) const
{
    return Grid >= 0 && Grid < FamGridCount ? static_cast<int>(cells_[static_cast<std::size_t>(Grid)].size())
                                            : 0;
}

const std::string& TFamGrids::Cell(int Grid, int Column, int Row) const
{
    if (Column < 0 || Row < 0 || Column >= Size(Grid) || Row >= Size(Grid)) return EmptyText();
    return cells_[static_cast<std::size_t>(Grid)][static_cast<std::size_t>(Column)]
                 [static_cast<std::size_t>(Row)];
}

void TFamGrids::SetCell(int Grid, int Column, int Row, std::string Text)
{
    // Starting at 1 keeps the header row and column empty. A text for a place outside the grid is
    // dropped silently.
    if (Column < 1 || Row < 1 || Column >= Size(Grid) || Row >= Size(Grid)) return;
    cells_[static_cast<std::size_t>(Grid)][static_cast<std::size_t>(Column)][static_cast<std::size_t>(Row)] =
        std::move(Text);
}

void TFamGrids::Clear(int Grid)
{
    if (Grid < 0 || Grid >= FamGridCount) return;
    // Only the texts go; the grid keeps its size and can be filled again without Prepare.
    for (auto& column : cells_[static_cast<std::size_t>(Grid)])
        for (std::string& cell : column)
            cell.clear();
}

void TFamGrids::ClearAll()
{
    for (int g = 0; g < FamGridCount; ++g)
        Clear(g);
}

double FamCellValue(std::string_view Text)
{
    // The comma is replaced in a copy, so the cell keeps its text as typed.
    std::string t(Text);
    std::replace(t.begin(), t.end(), ',', '.');
    double v = EmptyValue;
    TextToFloatTry(t, v, EmptyValue);
    return v;
}

void BuildFamModel(const TFamGrids& Grids, const TFamBodyLists& Lists, const TFamBuildSettings& Settings,
                   TEvList& Model, std::vector<std::string>* Description)
{
    Model.Clear();
    Model.Protected = false;
    if (Description) Description->clear();
    static const char* const Tags[FamGridCount] = {"GEO,", "HELIO,", "PHASE,", " DYNAMIC,"};
    // Bars times days per bar: 5 bars of half a day give a shortest period of 2.5 days.
    const double minimumDays = Settings.MinCycle * Settings.BarPeriodDays;
    for (int g = 0; g < FamGridCount; ++g) {
        if (g == FamMundo && !Settings.Intraday) continue;
        const std::vector<int>& bodies = Lists[g];
        // Bounded by the list as well as the grid, because the in mundo grid can have more columns
        // than bodies; without this the lookups in bodies would run past its end.
        const int n = std::min(Grids.Size(g) - 1, static_cast<int>(bodies.size()));
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const std::string& text = Grids.Cell(g, i, j);
                const double o = FamCellValue(text);
                // An orb of 0 or below cuts no sectors: the cell is not ticked.
                if (IsEmptyValue(o) || !(o > 0)) continue;
                const int a = bodies[static_cast<std::size_t>(i - 1)],
                          b = bodies[static_cast<std::size_t>(j - 1)];
                // Uses the cell's own text, not the parsed number, so an orb typed as "1,5" keeps
                // its comma here.
                if (Description)
                    Description->push_back("FAM:" + UpperCase(BodyName(a)) + "," + UpperCase(BodyName(b)) +
                                           "," + Tags[g] + text);
                // Version 1 passes the larger slot first, so cells (2, 5) and (5, 2) both ask for
                // the pair 5, 2. The other two branches keep the cell's order of column and row.
                const auto first = static_cast<std::uint8_t>(std::max(a, b));
                const auto second = static_cast<std::uint8_t>(std::min(a, b));
                if (g == FamDynamic) {
                    Model.AddTowardsAngleEvents(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), o,
                                                1);
                } else if (Settings.Version == 0) {
                    Model.AddPairDegreeEvents(first, second, static_cast<std::uint8_t>(FamCoordinateKind(g)),
                                              o);
                } else {
                    // The orb only decides here whether the cell is ticked; its size does not
                    // reach the events.
                    Model.AddSynodicWaveEvents(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                               static_cast<std::uint8_t>(FamCoordinateKind(g)),
                                               Settings.Harmonics, minimumDays);
                }
            }
    }
}

// With geo bodies 0, 2, 3, the text "10" in column 1, row 2 becomes "0;0;2;10@". Slots are written
// instead of positions, so the text keeps its meaning when the lists change.
std::string FamStyleText(const TFamGrids& Grids, const TFamBodyLists& Lists)
{
    std::string style;
    for (int g = 0; g < FamGridCount; ++g) {
        const std::vector<int>& bodies = Lists[g];
        const int n = std::min(Grids.Size(g) - 1, static_cast<int>(bodies.size()));
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const std::string& text = Grids.Cell(g, i, j);
                // Only empty cells are left out; a text that is no valid orb is kept and comes
                // back on loading.
                if (text.empty()) continue;
                style += std::to_string(g) + ";" + std::to_string(bodies[static_cast<std::size_t>(i - 1)]) +
                         ";" + std::to_string(bodies[static_cast<std::size_t>(j - 1)]) + ";" + text + "@";
            }
    }
    return style;
}

void LoadFamStyleText(TFamGrids& Grids, const TFamBodyLists& Lists, std::string_view Style)
{
    // The grids must already be sized by Prepare, as SetCell drops everything while their size is
    // 0.
    Grids.ClearAll();
    for (const TFamItem& item : StyleItems(Style)) {
        if (item.Grid < 0 || item.Grid >= FamGridCount) continue;
        // In a list 0, 2, 3, body 2 stands at position 1 and goes to column 2. If a cell is named
        // twice, the later item wins.
        const int c = PositionIn(Lists[item.Grid], item.Column), r = PositionIn(Lists[item.Grid], item.Row);
        if (c < 0 || r < 0) continue;
        Grids.SetCell(item.Grid, c + 1, r + 1, item.Text);
    }
}

// Works from the style text alone, so it also describes pairs whose bodies are not in the current
// lists.
std::string FamModelDescription(std::string_view Style, bool WithPeriods)
{
    static const char* const Frames[FamGridCount] = {" Geo", " Helio", " Phase", " Dyn"};
    static const int PeriodKinds[FamGridCount] = {0, 2, 7, 0};
    std::string text;
    for (const TFamItem& item : StyleItems(Style)) {
        // The grid number indexes the two tables above, so it has to be in range here.
        if (item.Grid < 0 || item.Grid >= FamGridCount || item.Column < 0 || item.Row < 0) continue;
        std::string d = BodyName(item.Column);
        // A body paired with itself is named once.
        if (item.Row != item.Column) d += "-" + BodyName(item.Row);
        d += Frames[item.Grid];
        if (WithPeriods) {
            const double p = SynodicPeriod(item.Column, item.Row, PeriodKinds[item.Grid]);
            // A pair without a period still gets the two blanks, with nothing after them.
            d += "  " + (IsEmptyValue(p) ? std::string() : DurationToText(0, p / OneDayJC));
        }
        text += ";  " + d;
    }
    return text;
}

void TFamLibrary::SplitLine(std::string_view Line, std::string& Description, std::string& Style)
{
    // Without a separator, at is npos and the first substr takes the whole line. Line must not be
    // a view into Description, which is overwritten before the style is cut out.
    const std::size_t at = Line.find(LibrarySeparator);
    Description = std::string(Line.substr(0, at));
    Style = at == std::string_view::npos ? std::string() : std::string(Line.substr(at + 1));
}

bool TFamLibrary::Load(const std::string& File)
{
    // Binary mode keeps the carriage returns, which are stripped below, so files with either line
    // ending read alike.
    std::ifstream in(File, std::ios::binary);
    if (!in) return false;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    // The members change only after the file was opened and read, so a file that cannot be opened
    // leaves the current library in place.
    Lines = std::move(lines);
    FileName = File;
    Changed = false;
    return true;
}

// Leaves FileName and Changed as they are; a caller that tracks unsaved changes must reset Changed
// itself.
void TFamLibrary::Save(const std::string& File) const
{
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    platform::SaveFileAtomically(File, text);
}

void TFamLibrary::Add(const std::string& Description, const std::string& Style)
{
    // A refused line does not set Changed.
    if (Description.empty()) return;
    Lines.push_back(Description + LibrarySeparator + Style);
    Changed = true;
}

void TFamLibrary::Delete(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Lines.size())) return;
    Lines.erase(Lines.begin() + Index);
    Changed = true;
}

// The periods grow by a constant ratio: from 10 to 1000, K = 0 gives 10, K = 133 about 46.4 and K
// = 399 gives 1000.
double FamPeriodogramPeriod(int K, double Pmin, double Pmax)
{
    // The ratio and its power need a positive Pmin; in these cases every K gets the same period.
    if (Pmax == 0 || Pmin <= 0) return Pmin;
    return Pmin * std::pow(Pmax / Pmin, K / static_cast<double>(FamPeriodogramSize - 1));
}

std::vector<double> FamPeriodogram(const std::vector<double>& MomentsDays, const std::vector<double>& Values,
                                   int LastBar, double Pmin, double Pmax)
{
    std::vector<double> amplitudes(FamPeriodogramSize, 0.0);
    // Cut to the shorter of the two series. With an empty series last is -1, no bar is summed and
    // the amplitudes stay 0.
    const int last = std::min<int>(
        {LastBar, static_cast<int>(MomentsDays.size()) - 1, static_cast<int>(Values.size()) - 1});
    constexpr int PeriodsPerPart = 25;
    // 400 periods make 16 parts of 25. Each part writes only its own 25 amplitudes and otherwise
    // only reads, so no lock is needed. PeriodsPerPart must divide FamPeriodogramSize, or the last
    // periods would stay 0.
    RunParts(FamPeriodogramSize / PeriodsPerPart, [&](int Part) {
        for (int k = Part * PeriodsPerPart; k < (Part + 1) * PeriodsPerPart; ++k) {
            const double p = FamPeriodogramPeriod(k, Pmin, Pmax);
            double s = 0, c = 0;
            for (int i = 1; i <= last; ++i) {
                const double x = Values[static_cast<std::size_t>(i)];
                const double t = MomentsDays[static_cast<std::size_t>(i)];
                if (IsEmptyValue(x) || IsEmptyValue(t) || p == 0) continue;
                // fmod keeps the sign of t, so moments before 0 give negative angles: t = -5 with
                // p = 20 gives -90, which becomes 270.
                double a = std::fmod(360.0 * t / p, 360.0);
                if (a < 0) a += 360;
                a *= std::numbers::pi / 180;
                s += x * std::sin(a);
                c += x * std::cos(a);
            }
            // hypot makes the result independent of where in the cycle the series starts. The sums
            // are not divided by the number of bars, so amplitudes grow with the length of the
            // series.
            amplitudes[static_cast<std::size_t>(k)] = std::hypot(c, s);
        }
    });
    // Smoothing mixes neighbouring periods across the edges of the parts, so it has to wait until
    // every part is finished.
    TOrvuDoubleList list;
    for (double a : amplitudes)
        list.Add(a);
    list.Smooth(5, 3);
    return list.Items();
}

} // namespace qv
