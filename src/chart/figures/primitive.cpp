/*
 * Builds chart figures and answers questions about their state, such as the name, completeness,
 * time unit and measuring mode. Construction works in layers: field defaults, the kind's own
 * set-up, then an optional defaults file read through LoadFromIni, after which the placement is
 * cleared again. What differs between kinds comes from the record KindInfo looks up by Kind, so
 * Kind must be set before anything else is asked. LoadScript and ShiftBars can change a finished
 * figure's click count or kind.
 */
#include "chart/figures/primitive.hpp"

#include "core/settings/settings_file.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "platform/ansi_case.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>

namespace qv {

namespace {

// The lowest byte is red and the highest of the three is blue, so 0x0000FF is red and 0x808000 is
// half green with half blue.
constexpr platform::TColor Yellow = 0x00FFFF, Red = 0x0000FF, Blue = 0xFF0000, Teal = 0x808000;

TFigureLevels BuildDefaultFibRatios()
{
    TFigureLevels t{};
    const double ratios[12] = {38.2,  50.0,  61.8,  100.0, 138.2, 150.0,
                               161.8, 200.0, 238.2, 250.0, 261.8, 300.0};
    for (std::size_t i = 0; i < t.size(); ++i) {
        TFigureLevel& l = t[i];
        l.BrushColor = Yellow;
        l.PenWidth = 1;
        l.PenStyle = 0;
        l.Extra = 0;
        if (i < 12) {
            l.Value = ratios[i];
            // Only the first eight ratios, 38.2 to 200.0, start visible; 238.2 to 300.0 are in the
            // table but switched off.
            l.Visible = i < 8 ? 1 : 0;
            l.PenColor = static_cast<std::int32_t>(i < 3 ? Blue : i == 3 ? Teal : Red);
        } else {
            l.Value = -1000;
            // Empty slots carry the flag 1 except 21, 31, 41 and so on, which get 0. Being empty
            // is told by the value -1000, not by this flag.
            l.Visible = i % 10 == 1 && i >= 21 ? 0 : 1;
            l.PenColor = Red;
        }
    }
    return t;
}

std::string Cut(std::string s, std::size_t n)
{
    if (s.size() > n) s.resize(n);
    return s;
}

} // namespace

const TFigureLevels& DefaultFibRatios()
{
    // Built on the first call and shared from then on; callers that need to change levels assign
    // it to a table of their own.
    static const TFigureLevels table = BuildDefaultFibRatios();
    return table;
}

const char* PlanetaryBodyShortName(int Body)
{
    static const char* names[] = {"Sun", "Moon", "Mer", "Ven", "Mar", "Jup",
                                  "Sat", "Ur",   "Nep", "Pl",  "Asc", "MC"};
    // A body outside 0 to 11 gives an empty name instead of reading past the table.
    return Body >= 0 && Body < 12 ? names[Body] : "";
}

TPrimitive::TPrimitive(TFigureKind Kind_, int TimeUnit, TTime_Set* Series_, int SubKind)
{
    // 1. The field defaults (the member initialisers) and the arguments.
    Kind = Kind_;
    TimeBar = TimeUnit;
    Series = Series_;
    FibRatios = DefaultFibRatios();
    // 2. and 3. The kind's points to place and its own defaults.
    KindInfo().Construct(*this, SubKind);
    // 4. The kind's defaults file. A damaged file still gets the resets after it: what was read up
    // to the fault stays, the placement starts afresh.
    try {
        const platform::ResolvedPath file = platform::ResolveInProgramFolder("Ini\\" + DefaultsFileTitle());
        if (file.exists) {
            try {
                const TSpecIniFile ini("Ini\\" + DefaultsFileTitle());
                // The file may hold another time unit, sub-kind and old anchor points, which is
                // why the lines after it put the arguments back and empty the placement.
                LoadFromIni(ini, "Options", true);
            } catch (const std::exception&) {
            }
            ResetPoints();
            TimeBar = TimeUnit;
            // The kind as the file left it.
            if (const auto field = KindInfo().DefaultsSubKind)
                this->*field = static_cast<std::uint8_t>(SubKind);
            t_min = t_max = EmptyValue;
        }
    } catch (const std::exception&) {
        // No program folder: the built-in defaults stay.
    }
    // 5.
    Counter_Caption.clear();
    Counter_DeltaX = Counter_DeltaPrice = EmptyValue;
    Line_Times.clear();
}

std::string TPrimitive::GetKindName() const
{
    std::string name = KindInfo().Name(*this) + Counter_Caption;
    if (TimeBar == 1) name += " (Bar)";
    if (Locked) name = "[Locked] " + name;
    // Cut last, so an overlong name loses its end and keeps the "[Locked] " prefix.
    return Cut(name, 255);
}

void TPrimitive::ResetPoints()
{
    ClickProceessed = 0;
    price_min = price_max = price_grid = price_grid1 = price_grid2 = EmptyValue;
    Text_Text = "Text";
}

void TPrimitive::LoadScript(const std::string& FileName)
{
    // Replaced before any return, so after a refused or missing file the list exists but is empty,
    // while the counts and the mouse flag keep their earlier values.
    Script_Lines = std::make_unique<std::vector<std::string>>();
    ScriptFN = FileName;
    platform::ResolvedPath file;
    try {
        // Only a file inside the program folder: an absolute name or one with ".." is refused.
        file = platform::ResolveInProgramFolder(FileName);
    } catch (const std::exception&) {
        return;
    }
    if (!file.exists || std::filesystem::is_directory(file.path)) return;
    std::ifstream in(file.path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of a CR LF line end, so it is dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Script_Lines->push_back(platform::UpperCaseAnsi(line));
    }
    Work_With_Mouse_Up = false;
    const CharSet colon = MakeCharSet(":");
    for (const std::string& l : *Script_Lines) {
        const auto number = [&](std::int32_t& Field) {
            // A count word that is no whole number is ignored.
            const std::string w = TrimShort(ExtractWord(2, l, colon));
            try {
                std::size_t used = 0;
                const long v = std::stol(w, &used);
                if (used == w.size()) Field = static_cast<std::int32_t>(v);
            } catch (const std::exception&) {
            }
        };
        // A test for the start of the line; the lines are already upper-cased, so "ClickCount: 3"
        // matches and sets 3. If a command appears twice, the later valid number wins.
        if (l.rfind("CLICKCOUNT", 0) == 0)
            number(ClickCount);
        else if (l.rfind("USEPOINTS", 0) == 0)
            number(Use_Points);
        else if (l.rfind("WORKWITHMOUSEUP", 0) == 0)
            Work_With_Mouse_Up = true;
    }
}

bool TPrimitive::IsTimeOnly() const
{
    const TFigureTest timeOnly = KindInfo().TimeOnly;
    return timeOnly && timeOnly(*this);
}

double TPrimitive::TimeToDate(double X) const
{
    if (TimeBar != 1 || !Series) return X;
    const int n = Series->Count();
    if (n < 1 || IsEmptyValue(X) || !std::isfinite(X)) return EmptyValue;
    // The inner clamp keeps the value within int before the cast, as converting a larger double is
    // undefined; the outer one picks an existing bar. That bar's time is the result when no
    // interpolation is possible.
    const int i = std::clamp(static_cast<int>(std::clamp(std::nearbyint(X), -2e9, 2e9)), 1, n);
    const auto* bar = std::as_const(*Series).Bar(i); // the reading form keeps the series' summaries
    double result = bar ? bar->Time : EmptyValue;
    const int entries = Series->BarTimes.Count() - 1; // entry 0 is not a bar's
    if (entries >= 2) {
        const int k = std::clamp(static_cast<int>(std::clamp(std::trunc(X), -2e9, 2e9)), 1, entries - 1);
        const double a = Series->BarTimes.GetItem(k), b = Series->BarTimes.GetItem(k + 1);
        // Goes on in a straight line outside the entries. With entries 5, X 2.25 gives k 2 and a
        // quarter of the step; X 6.5 gives k 4 and 2.5 steps past a.
        if (!IsEmptyValue(a) && !IsEmptyValue(b)) result = a + (b - a) * (X - k);
    }
    return result;
}

bool TPrimitive::IsDegenerate() const
{
    // IsComplete is needed because unset anchors are equal too, both being EmptyValue.
    if (!(price_min == price_max && t_min == t_max && IsComplete())) return false;
    const TFigureTest mayCoincide = KindInfo().MayCoincide;
    return !(mayCoincide && mayCoincide(*this));
}

int TPrimitive::MeasureModeIndex() const
{
    if (Kind != TFigureKind::Measuring) return 250;
    switch (Counter_Kind) {
    case 9:
        return 1;
    case 21:
        return 2;
    case 20:
        return 3;
    case 22:
        return 4;
    case 18:
        return 5;
    case 19:
        return 6;
    case 17:
        return 7;
    default:
        return 250;
    }
}

void TPrimitive::ShiftBars(int N)
{
    // With TimeBar 0 the times are moments, which don't move when bars are removed.
    if (TimeBar == 0) return;
    for (double* t : {&t_min, &t_max, &t_grid, &t_grid1, &t_grid2}) {
        if (IsEmptyValue(*t) || *t == 0) continue;
        *t -= N;
        if (*t < 1.0) {
            *t = EmptyValue;
            // A point pushed before bar 1 voids the whole figure: with N 3, 5.5 becomes 2.5, but 3
            // becomes 0 and is emptied. The loop still shifts the other points.
            Kind = TFigureKind::Null;
        }
    }
}

} // namespace qv
