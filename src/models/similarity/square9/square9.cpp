/*
 * Lays out consecutive numbers as a square spiral of cells around a centre, giving each cell a
 * position, date, angle and value, and marks cells by colour, ring or frame. Build has to run
 * first: it fills the cell array and the lookup grid, which the searches, hit tests and marking
 * methods then address by cell numbers starting at 1. Marks live in the cells, while the price
 * lines that some marking methods add live in the separate Lines list. WriteMarks and ReadMarks
 * carry both through a settings file, but not the layout, so a square must be built before its
 * marks are read.
 */
#include "models/similarity/square9/square9.hpp"

#include "core/base/empty_value.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace qv {

namespace {

constexpr platform::TColor CellMarkColour = 0x808000; // RGB 0,128,128
// Both separators are part of the saved format. As control characters they cannot be confused with
// the digits, signs or decimal marks of a number.
constexpr char FieldSeparator = '\x01';
constexpr char PriceSeparator = '\x02';

// Keeps empty pieces, so later fields hold their positions: k separators give k + 1 pieces, and an
// empty text gives one empty piece.
std::vector<std::string> Split(std::string_view Text, char Separator)
{
    std::vector<std::string> out(1);
    for (char c : Text) {
        if (c == Separator)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The whole text has to be a number: "12" gives 12, while "12x" and an empty text give nothing. A
// number beyond 64 bits comes back as the nearest limit.
std::optional<std::int64_t> IntegerOf(const std::string& Text)
{
    if (Text.empty()) return std::nullopt;
    char* end = nullptr;
    const long long v = std::strtoll(Text.c_str(), &end, 10);
    if (!end || *end != 0) return std::nullopt;
    return v;
}

} // namespace

platform::TColor Sq9DivisionColour(int Degrees)
{
    switch (Degrees) {
    case 45:
        return platform::RGBColor(255, 102, 97);
    case 60:
        return platform::RGBColor(148, 255, 149);
    case 90:
        return platform::RGBColor(255, 0, 0);
    default:
        return platform::RGBColor(0, 255, 0);
    }
}

// Words are split at spaces and semicolons only, because a comma counts as a decimal point: "45
// 90,5;120" gives 45, 90.5 and 120. Words that cannot be read are dropped.
std::vector<double> ParseSq9Angles(std::string_view Text)
{
    std::vector<double> out;
    std::string word;
    const auto take = [&] {
        if (word.empty()) return;
        std::replace(word.begin(), word.end(), ',', '.');
        const double v = TextToFloatDef(word, EmptyValue);
        if (!IsEmptyValue(v)) out.push_back(v);
        word.clear();
    };
    for (char c : Text) {
        if (c == ' ' || c == ';')
            take();
        else
            word += c;
    }
    // The last word has no separator after it, so it is taken here.
    take();
    return out;
}

void SetSq9CellFont(platform::Canvas& Canvas, std::string_view FontName, int Font)
{
    Canvas.font.Name = std::string(FontName);
    // A Font of 1 or less gives -1, so the height is never zero or positive.
    Canvas.font.SetHeight(-std::max(1, Font));
    Canvas.font.Color = platform::clBlack;
    Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
}

// One element more than the capacity, since cell numbers start at 1. Every number up to
// Sq9Capacity is therefore a valid index, even past Count.
TSquareOfNine::TSquareOfNine() : Cells(static_cast<std::size_t>(Sq9Capacity) + 1) {}

// Picks the width from a sample text as long as the largest value expected, so all cells share one
// size. The result is meant to be passed on to Build.
void TSquareOfNine::CellSize(const TSq9Params& P, platform::Canvas& Measure, int& W, int& H)
{
    if (P.DataContent) {
        W = Measure.TextWidth("99/99/9999") + 3;
    } else {
        const std::int64_t side = 2LL * P.Cycles + 1;
        // Estimates the outermost value, using the step's magnitude so that a falling square gets
        // room too. With Cycles 50, Step 1 and Initial 1 it is 101 x 101 + 1 = 10202, so five
        // digits are measured.
        const std::int64_t n = side * side * std::abs(P.Step) + P.Initial;
        if (n > 10000)
            W = Measure.TextWidth("99999") + 3;
        else if (n > 1000)
            W = Measure.TextWidth("9999") + 3;
        else
            W = Measure.TextWidth("999") + 5;
    }
    H = Measure.TextHeight("99999") + 1;
    if (P.Square) H = W;
    // The two smallest fonts use fixed sizes, which override the measured ones and the Square
    // choice, so these tests stay last.
    if (P.Font == 1) W = H = 4;
    if (P.Font == 2) W = H = 7;
}

// Recomputes the whole layout and clears colours, cycle marks and frames, but leaves Lines alone.
// Positions are the top left corners of cells, and ring r holds 8 x (r - 1) cells: 1, then 2 to 9,
// then 10 to 25.
void TSquareOfNine::Build(const TSq9Params& P, int CellWidth, int CellHeight, const TSq9Zone& Zone)
{
    Params = P;
    Params.Cycles = std::clamp(P.Cycles, 0, 192);
    const int C = Params.Cycles;
    const int w = std::max(1, CellWidth), h = std::max(1, CellHeight);
    CellW = w;
    CellH = h;
    W = (2 * C + 1) * w + 2;
    H = (2 * C + 1) * h + 2;
    CX = W / 2;
    CY = H / 2;
    const int x0 = CX - w / 2, y0 = CY - h / 2;
    for (TSq9Cell& c : Cells) {
        c.X = c.Y = c.Corner = 0;
        c.Color = Sq9NoColour;
        c.CycleMark = c.Frame = 0;
    }
    gridSide_ = 2 * C + 1;
    gridLeft_ = x0 - C * w;
    gridTop_ = y0 - C * h;
    // Zero means that no cell covers the grid square; place writes the cell numbers in.
    grid_.assign(static_cast<std::size_t>(gridSide_) * static_cast<std::size_t>(gridSide_), 0);

    const double offset0 = Zone.OffsetAtDate ? Zone.OffsetAtDate(P.Year, P.Month, P.Day) : 0;
    double moment = JulianCenturies1900(P.Year, P.Month, P.Day, 1.0) - offset0 / 24.0 * OneDayJC;
    // At least one day, so that dates strictly grow along the spiral; the binary search in
    // DateToCell depends on it.
    const double step = std::max(1, P.DateStep) * OneDayJC;
    // The weekday counted in whole days from a Monday (the calendar's own reading only next to a
    // midnight, where the count could round the other way).
    const double monday = JulianCenturies1900(2024, 1, 1, 0);
    const auto weekend = [&](double T) {
        const double H = Zone.OffsetAtT ? Zone.OffsetAtT(T) : 0;
        // Adding the zone's offset makes the days change at local midnight rather than at that of
        // T.
        const double days = (T - monday) / OneDayJC + H / 24.0;
        const double whole = std::floor(days);
        if (days - whole < 1e-6 || whole + 1 - days < 1e-6) {
            const int d = WeekdayOfMoment(H, T);
            return d == 1 || d == 7;
        }
        // The remainder is negative before the reference Monday, so 7 is added: the day before it
        // has k = -1, which becomes 6, a Sunday.
        const long long k = static_cast<long long>(whole) % 7;
        const long long w = k < 0 ? k + 7 : k;
        return w == 5 || w == 6;
    };
    const auto advance = [&] {
        moment += step;
        if (!P.NoWeekend) return;
        // With a step of 1, a Friday is followed by two extra steps to Monday. The limit of 29
        // extra steps ends the loop when the step is a multiple of 7 and would stay on the same
        // weekend day. The first cell keeps its date even on a weekend, since only later moments
        // pass through here.
        for (int additions = 1; additions < 30 && weekend(moment); ++additions)
            moment += step;
    };
    int n = 0;
    const auto place = [&](int X, int Y, int Ring, bool Corner, double Angle, double Mid) {
        // Past the capacity n still rises but nothing is stored, which is why Count is cut to the
        // capacity at the end.
        if (++n > Sq9Capacity) return;
        TSq9Cell& c = Cell(n);
        c.X = X;
        c.Y = Y;
        c.Ring = Ring;
        c.Corner = Corner;
        c.Date = moment;
        c.Angle = Angle;
        c.MidAngle = Mid;
        const int gx = (X - gridLeft_) / w, gy = (Y - gridTop_) / h;
        if (gx >= 0 && gx < gridSide_ && gy >= 0 && gy < gridSide_)
            grid_[static_cast<std::size_t>(gy) * static_cast<std::size_t>(gridSide_) +
                  static_cast<std::size_t>(gx)] = n;
        advance();
    };
    place(x0, y0, 1, true, 0, 0);
    const int sign = P.Anticlockwise ? -1 : 1;
    bool stopped = false;
    for (int r = 2; r <= C + 1 && !stopped; ++r) {
        const int q = r - 1, side = 2 * q, count = 8 * q;
        const int leftCol = x0 - q * w, rightCol = x0 + q * w, topRow = y0 - q * h, bottomRow = y0 + q * h;
        // The four sides: their first cell and the step between cells.
        struct Side
        {
            int X, Y, DX, DY;
        };
        // Each side starts one cell after a corner and ends on the next one, so no corner is
        // placed twice. Clockwise, ring 2 puts cell 2 left of the centre, 3 at the top left, 5 at
        // the top right, 7 at the bottom right and 9 at the bottom left.
        const Side sides[4] = {
            {P.Anticlockwise ? rightCol : leftCol, y0 + (r - 2) * h, 0, -h},
            {x0 - sign * (r - 2) * w, topRow, sign * w, 0},
            {P.Anticlockwise ? leftCol : rightCol, y0 - (r - 2) * h, 0, h},
            {x0 + sign * (r - 2) * w, bottomRow, -sign * w, 0},
        };
        int k = 0;
        for (const Side& s : sides) {
            if (s.X < 0 || s.Y < 0) {
                stopped = true;
                break;
            }
            for (int i = 0; i < side; ++i, ++k)
                place(s.X + i * s.DX, s.Y + i * s.DY, r, i == side - 1, 360.0 * q + 360.0 * k / count,
                      360.0 * q + 360.0 * (k + 0.5) / count);
        }
    }
    Count = std::min(n, Sq9Capacity);
}

std::int64_t TSquareOfNine::CellValue(int N) const
{
    const int step = Params.Step == 0 ? 1 : Params.Step;
    // Widened before multiplying, so a large step cannot overflow an int. Initial 1 and Step 2
    // give cell 5 the value 9.
    return static_cast<std::int64_t>(Params.Initial) + static_cast<std::int64_t>(N - 1) * step;
}

double TSquareOfNine::CellPrice(int N) const
{
    const double k = Params.Scale > 0 ? Params.Scale : 1;
    // Scale is cell units per unit of price: the value 1234 at Scale 100 is the price 12.34.
    return static_cast<double>(CellValue(N)) / k;
}

// Inverse of CellPrice, where a price between two cells goes to the one nearer the start. The
// result is limited by the capacity, not by Count, so it can name a cell that has not been built.
std::optional<int> TSquareOfNine::PriceToCell(double Price) const
{
    if (IsEmptyValue(Price) || Params.Step == 0) return std::nullopt;
    const double k = Params.Scale > 0 ? Params.Scale : 1;
    const double v = Price * k;
    const double q = (v - Params.Initial) / Params.Step;
    // A price whose product with the scale lies within 1e-9 of a cell value is that cell's.
    const double nearest = std::nearbyint(q);
    // Plain truncation would lose a cell to rounding: 1.15 x 100 comes out just below 115, and
    // with Initial 1 and Step 1 that would give cell 114 instead of 115.
    const double index =
        std::fabs(v - (Params.Initial + nearest * Params.Step)) <= 1e-9 ? nearest : std::trunc(q);
    // Tested before the cast, because converting a double that does not fit an int is undefined.
    // The negated form also turns away NaN.
    if (!(std::fabs(index) < 1e9)) return std::nullopt;
    const int n = static_cast<int>(index) + 1;
    if (n < 1 || n > Sq9Capacity) return std::nullopt;
    return n;
}

std::optional<int> TSquareOfNine::DateToCell(double T) const
{
    if (IsEmptyValue(T) || Count < 2) return std::nullopt;
    // The dates grow along the spiral: the last cell whose date is not after T.
    int lo = 1, hi = std::min(Count, Sq9Capacity - 1);
    // The search needs a later cell to close the interval, so a moment at or after the last
    // searched cell's date finds nothing.
    if (!(Cell(1).Date <= T) || !(T < Cell(hi).Date)) return std::nullopt;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (Cell(mid).Date <= T ? lo : hi) = mid;
    }
    return lo;
}

// Mode 1 picks the cell whose middle is nearest to A; other modes pick the last cell starting at
// or before A. They differ where cell widths change between rings: 719 is in cell 9 (middle
// 697.5), but mode 1 gives cell 10 (middle 731.25).
std::optional<int> TSquareOfNine::FindCellByAngle(int Mode, double A) const
{
    if (!(A >= 0) || Count < 2 || !(A < Cell(Count).Angle)) return std::nullopt;
    int lo = 1, hi = Count;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (Cell(mid).Angle <= A ? lo : hi) = mid;
    }
    if (Mode != 1 || lo == 1) return lo;
    int best = lo - 1;
    for (int c = lo; c <= std::min(lo + 1, Count); ++c)
        if (std::fabs(Cell(c).MidAngle - A) < std::fabs(Cell(best).MidAngle - A)) best = c;
    return best;
}

std::optional<int> TSquareOfNine::HitTest(int X, int Y, int BoxW, int BoxH) const
{
    const int w = CellW, h = CellH;
    if (Y <= h / 2 || Y >= BoxH - h / 2 || X <= w / 2 || X >= BoxW - w / 2 || gridSide_ == 0)
        return std::nullopt;
    // Checked before dividing, because integer division rounds toward zero and would put points
    // just left of or above the grid into its first column or row.
    if (X < gridLeft_ || Y < gridTop_) return std::nullopt;
    const int gx = (X - gridLeft_) / w, gy = (Y - gridTop_) / h;
    if (gx >= gridSide_ || gy >= gridSide_) return std::nullopt;
    const int n = grid_[static_cast<std::size_t>(gy) * static_cast<std::size_t>(gridSide_) +
                        static_cast<std::size_t>(gx)];
    if (n < 1 || !Built(n)) return std::nullopt;
    return n;
}

double TSquareOfNine::PointAngle(int X, int Y) const
{
    // Horizontal distance is rescaled by the cell's proportions, so the angle is measured as if
    // cells were square. Zero points to the side where each ring starts, left when clockwise and
    // right when anticlockwise; up is 90 either way.
    const double dx = (Params.Anticlockwise ? X - CX : CX - X) * static_cast<double>(CellH) / CellW;
    double a = std::atan2(static_cast<double>(CY - Y), dx) * 180.0 / 3.14159265358979323846;
    if (a < 0) a += 360;
    return a;
}

void TSquareOfNine::RingBounds(int N, int& First, int& Last) const
{
    // A number with no built cell comes back as its own range.
    First = Last = N;
    if (!Built(N)) return;
    const int r = Cell(N).Ring;
    while (First > 1 && Built(First - 1) && Cell(First - 1).Ring == r)
        --First;
    while (Last < Sq9Capacity && Built(Last + 1) && Cell(Last + 1).Ring == r)
        ++Last;
}

void TSquareOfNine::AddLine(int N, platform::TColor Colour)
{
    TSuppResistLine line;
    line.Price = CellPrice(N);
    line.Style.Color = static_cast<std::int32_t>(Colour);
    line.Style.Background = static_cast<std::int32_t>(Colour);
    line.Style.PenStyle = 0;
    line.Style.Thickness = 1;
    Lines.push_back(line);
}

void TSquareOfNine::MarkDivisions(int N, int Degrees)
{
    if (!Built(N)) return;
    const int r = Cell(N).Ring;
    if (r < 3) return;
    // Inner rings fill a square of side 2r - 3, so ring 3 starts at 3 x 3 + 1 = 10 and has 16
    // cells.
    const int first = (2 * r - 3) * (2 * r - 3) + 1, count = 8 * (r - 1), offset = (N - first) % count;
    const int D = Degrees == 45 ? 8 : Degrees == 60 ? 6 : Degrees == 90 ? 4 : 3;
    const platform::TColor colour = Sq9DivisionColour(Degrees);
    for (int j = 1; j <= D; ++j) {
        const int s = static_cast<int>(std::lround(static_cast<double>(j) * count / D));
        // Wraps within the ring. For N = 12 and 90 degrees the offset is 2, so cells 16, 20, 24
        // and finally 12 itself are marked.
        const int c = (offset + s) % count + first;
        if (!Built(c)) continue;
        Cell(c).Color = colour;
        AddLine(c, colour);
    }
}

void TSquareOfNine::MarkPattern(int N, const std::vector<double>& Angles, platform::TColor Colour)
{
    if (!Built(N)) return;
    Cell(N).Color = Colour;
    AddLine(N, Colour);
    for (double d : Angles)
        if (const auto c = FindCellByAngle(0, Cell(N).Angle + d)) {
            Cell(*c).Color = Colour;
            AddLine(*c, Colour);
        }
}

void TSquareOfNine::MarkCycle(int N)
{
    if (!Built(N)) return;
    const int r = Cell(N).Ring;
    for (int c = 1; c <= Count; ++c)
        if (Cell(c).Ring == r) Cell(c).CycleMark = 1;
}

void TSquareOfNine::MarkCell(int N)
{
    if (!Built(N)) return;
    Cell(N).Frame = 1;
    AddLine(N, CellMarkColour);
}

void TSquareOfNine::UnmarkCell(int N)
{
    if (!Built(N)) return;
    Cell(N).ClearMark();
    const double price = CellPrice(N);
    // Removes every line at this price, including those added by MarkDivisions or MarkPattern.
    // Exact comparison matches lines that AddLine priced through CellPrice under the same Params.
    std::erase_if(Lines, [price](const TSuppResistLine& l) { return l.Price == price; });
}

void TSquareOfNine::ColourPrice(double Price, platform::TColor Colour)
{
    if (const auto c = PriceToCell(Price)) Cell(*c).Color = Colour;
}

void TSquareOfNine::ColourDate(double T, platform::TColor Colour)
{
    if (const auto c = DateToCell(T)) Cell(*c).Color = Colour;
}

void TSquareOfNine::ClearMarks()
{
    for (TSq9Cell& c : Cells)
        c.ClearMark();
}

void TSquareOfNine::ClearMarksAndLines()
{
    Lines.clear();
    ClearMarks();
}

void TSquareOfNine::WriteMarks(TSpecIniFile& Ini) const
{
    for (int n = 1; n <= Sq9Capacity; ++n) {
        const TSq9Cell& c = Cell(n);
        // Unmarked cells get no key, and ReadMarks takes a missing key as unmarked.
        if (!c.Marked()) continue;
        const std::string value = std::to_string(c.Kind) + FieldSeparator +
                                  std::to_string(static_cast<std::int32_t>(c.Color)) + FieldSeparator +
                                  std::to_string(c.CycleMark) + FieldSeparator + std::to_string(c.Frame);
        Ini.WriteString("POS", "Pos" + std::to_string(n), value);
    }
    Ini.WriteInteger("SUP", "COUNT", static_cast<int>(Lines.size()));
    for (std::size_t j = 0; j < Lines.size(); ++j) {
        const TSuppResistLine& l = Lines[j];
        Ini.WriteString("SUP", "SUP" + std::to_string(j),
                        FloatToCompactText(false, l.Price) + PriceSeparator + RectToStr(l.Style));
    }
}

namespace {

// The lines a square file can hold: one key of [SUP] each (its COUNT key among them).
// The lines of [SUP] a count can describe: the run of its keys SUP0, SUP1, ...
int SupKeyCount(const TSpecIniFile& Ini, long long Declared)
{
    return FileItemKeys(Ini, "SUP", Declared, [](int j) { return "SUP" + std::to_string(j); });
}

} // namespace

// Leaves the square unchanged and returns an empty text when the declared count holds up. It
// bounds the count just as ReadMarks does, so the message and the reading agree.
std::string TSquareOfNine::MarksDamage(const TSpecIniFile& Ini, std::string_view FileName)
{
    const int declared = Ini.ReadInteger("SUP", "COUNT", 0);
    const int lines = SupKeyCount(Ini, declared);
    if (!BoundFileCount(declared, lines).Damaged) return {};
    return DamagedCountMessage(FileName, "[SUP] COUNT", declared, lines, "lines in [SUP]");
}

// Replaces all marks and lines. Only cells up to Count are read, so saved marks beyond the current
// square are ignored, and a missing or unreadable field leaves the cleared value in place.
void TSquareOfNine::ReadMarks(const TSpecIniFile& Ini)
{
    ClearMarksAndLines();
    for (int n = 1; n <= Count; ++n) {
        const std::string value = Ini.ReadString("POS", "Pos" + std::to_string(n), "");
        if (value.empty()) continue;
        const std::vector<std::string> f = Split(value, FieldSeparator);
        TSq9Cell& c = Cell(n);
        if (f.size() > 0)
            if (const auto v = IntegerOf(f[0])) c.Kind = static_cast<std::uint8_t>(*v);
        if (f.size() > 1)
            if (const auto v = IntegerOf(f[1]))
                c.Color = static_cast<platform::TColor>(static_cast<std::int32_t>(*v));
        if (f.size() > 2)
            if (const auto v = IntegerOf(f[2])) c.CycleMark = static_cast<std::uint8_t>(*v);
        if (f.size() > 3)
            if (const auto v = IntegerOf(f[3])) c.Frame = static_cast<std::uint8_t>(*v);
    }
    const int declared = Ini.ReadInteger("SUP", "COUNT", 0);
    // The loop runs on the bounded count rather than the declared one, so a wrong COUNT does not
    // set its length.
    const int count = BoundFileCount(declared, SupKeyCount(Ini, declared)).Count;
    for (int j = 0; j < count; ++j) {
        const std::string value = Ini.ReadString("SUP", "SUP" + std::to_string(j), "");
        const std::size_t cut = value.find(PriceSeparator);
        std::string price = value.substr(0, cut);
        std::replace(price.begin(), price.end(), ',', '.');
        TSuppResistLine line;
        line.Price = TextToFloatDef(price, EmptyValue);
        line.Style = TLineStyleRec{0, 0, 0, 0};
        // Without a separator the whole text is the price and the style stays all zeros.
        if (cut != std::string::npos) StrToRect(value.substr(cut + 1), line.Style);
        Lines.push_back(line);
    }
}

} // namespace qv
