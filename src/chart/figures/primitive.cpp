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
            l.Visible = i < 8 ? 1 : 0;
            l.PenColor = static_cast<std::int32_t>(i < 3 ? Blue : i == 3 ? Teal : Red);
        } else {
            l.Value = -1000;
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

// The two blanks and the body names of a planetary figure's name, with its coordinate family.
std::string BodiesSuffix(const TPrimitive& f)
{
    std::string b = "  ";
    b += PlanetaryBodyShortName(f.Pl_Time_Lines_Obj1);
    if (f.Pl_Time_Lines_Obj1 != f.Pl_Time_Lines_Obj2) {
        b += "-";
        b += PlanetaryBodyShortName(f.Pl_Time_Lines_Obj2);
    }
    b = Cut(b, 70);
    if (f.Pl_Time_Lines_Zod == 1) b += " helio";
    if (f.Pl_Time_Lines_Zod == 2) b += " phase";
    return b;
}

std::string BaseKindName(const TPrimitive& f)
{
    switch (f.Kind) {
    case 0:
        return "Trend Line";
    case 1:
        return "Support/Resistance";
    case 2:
        switch (f.FibKind) {
        case 0:
            return "Fibonacci retracements";
        case 1:
            return "Fibonacci ellipses";
        case 2:
            return "Fibonacci expansion";
        default:
            return {};
        }
    case 3:
        return "Grid";
    case 4:
        return "128";
    case 5:
        return "Pitchfork";
    case 6:
        return "Channel";
    case 7:
        return f.Parallel_Lines_Kind == 0 ? "Parallel Lines" : f.Parallel_Lines_Kind == 1 ? "Grid" : "";
    case 8:
        return "Gann Fans";
    case 9:
        if (f.Text_Orientation == 0) return "Text: " + f.Text_Text;
        if (f.Text_Orientation == 1) return "Data Mark: " + f.Text_Text;
        return {};
    case 10: {
        static const char* names[] = {"Rectangle", "Ellipse", "Triangle", "Free Rectangle",
                                      "Wedge",     "Wave",    "Saw",      "Irregular Saw"};
        return f.Figure_Kind < 8 ? names[f.Figure_Kind] : "";
    }
    case 11:
        switch (f.Cycle_Kind) {
        case 0:
            return "Harmonic Wave";
        case 1:
            return "Saw";
        case 2:
            return "2 Wings Wave";
        case 3:
            return "4 Wings Wave";
        case 4:
            return "Regular Lines";
        case 7:
            return "Equidist.  Lines";
        default:
            return {};
        }
    case 13:
        switch (f.Cycle_Kind) {
        case 0:
            return "Planet. Equidist. Lines" + BodiesSuffix(f);
        case 1:
            return "Planet. Returns(same cycle)" + BodiesSuffix(f);
        case 2:
            return "Planet. Returns(all cycles)" + BodiesSuffix(f);
        case 3:
            return "Planet. Steps" + BodiesSuffix(f);
        case 100:
            return "Planetary Bar" + BodiesSuffix(f);
        case 101:
            return "Time interval Bar";
        case 102:
            return "Monthly Bar";
        case 103:
            return "Weekly Bar";
        default:
            return {};
        }
    case 12:
        return "Advanced Support/Resistance";
    case 14:
        return "Gann Square";
    case 15:
        return "Percentage";
    case 16:
        switch (f.Primitive1617_Kind) {
        case 0:
            return "Fourier string " + std::to_string(f.Primitive1617_Val1) + "ov.";
        case 1:
            return "AR(MESA) string" + std::to_string(f.Primitive1617_Val1);
        case 2:
            return "Harmonic string";
        default:
            return {};
        }
    case 17:
        return "Parabolic";
    case 20:
        return "Price Chart Slice";
    case 21:
        return "Planetary Chart Slice";
    case 22:
        return f.PlLines_Kind == 0   ? "MultiPlanetary Fan (fixed scale)"
               : f.PlLines_Kind == 1 ? "MultiPlanetary Fan (free scale)"
                                     : "";
    case 23: {
        static const char* names[] = {"Bars' Counter",
                                      "Bars within interval",
                                      "%Bars within interval",
                                      "%Up bars within interval",
                                      "Sum Valume",
                                      "*****",
                                      "*****",
                                      "*****",
                                      "*****",
                                      "2D Time-Price planetary distance",
                                      "2D Distance in pixels",
                                      "Arrow",
                                      "*****",
                                      "*****",
                                      "Days' Counter",
                                      "Hours' Counter",
                                      "Earth degrees' Counter",
                                      "Planetary angle separation",
                                      "2D Day-Price Distance",
                                      "2D Bar-Price Distance",
                                      "2D Earth rotation-Price distance",
                                      "2D Time-Price equidistant cycles",
                                      "2D Earth rotation-Price equidistant cycles"};
        return f.Counter_Kind < 23 ? names[f.Counter_Kind] : "";
    }
    case 24:
        return "Planetary Fan";
    case 25:
        return "Free Ellipse";
    case 26:
        return "Spiral";
    case 100:
        return "Null";
    default:
        return {};
    }
}

} // namespace

const TFigureLevels& DefaultFibRatios()
{
    static const TFigureLevels table = BuildDefaultFibRatios();
    return table;
}

const char* PlanetaryBodyShortName(int Body)
{
    static const char* names[] = {"Sun", "Moon", "Mer", "Ven", "Mar", "Jup",
                                  "Sat", "Ur",   "Nep", "Pl",  "Asc", "MC"};
    return Body >= 0 && Body < 12 ? names[Body] : "";
}

TPrimitive::TPrimitive(int Kind_, int TimeUnit, TTime_Set* Series_, int SubKind)
{
    // 1. The field defaults (the member initialisers) and the arguments.
    Kind = Kind_;
    TimeBar = TimeUnit;
    Series = Series_;
    FibRatios = DefaultFibRatios();
    const auto sub = static_cast<std::uint8_t>(SubKind);
    // 2. By kind.
    switch (Kind) {
    case 0:
    case 1:
    case 8:
    case 12:
    case 14:
    case 15:
    case 24:
    case 27:
        ClickCount = 2;
        break;
    case 2:
        FibKind = sub;
        ClickCount = SubKind == 2 ? 3 : 2;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 26:
        ClickCount = 3;
        break;
    case 7:
        ClickCount = 3;
        Draw_Diagonals = false;
        Parallel_Lines_Kind = sub;
        break;
    case 9:
        ClickCount = 2;
        Text_Orientation = sub;
        break;
    case 10: {
        Figure_Kind = sub;
        ClickCount = (sub == 2 || sub == 3 || sub == 4 || sub == 7) ? 3 : 2;
        static const std::int32_t brushes[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF00FF};
        Figure_Style.Background = sub < 4 ? brushes[sub] : 0x00FFFF;
        break;
    }
    case 11:
        Parallel_Line_Line.Color = 0x008000;
        Cycle_Kind = sub;
        ClickCount = (sub == 0 || sub == 1 || sub == 4 || sub == 7) ? 2 : sub == 2 ? 3 : sub == 3 ? 5 : 0;
        break;
    case 13:
        ClickCount = 2;
        Cycle_Kind = sub;
        break;
    case 22:
        PlLines_Kind = SubKind;
        PlLines_H = 1;
        ClickCount = 2;
        break;
    case 23:
        ClickCount = 2;
        Counter_Kind = sub;
        Counter_FontSize = 9;
        Counter_Obj = Counter_Obj2 = Counter_Zod = 0;
        Counter_Scale = 10.0;
        Counter_PointXY = false;
        Counter_Vew_Equdistant = true;
        Counter_Vew_Harmonics = sub == 9                   ? "100%"
                                : (sub == 21 || sub == 22) ? "30 60 90 120"
                                                           : "100% 150% 200%";
        if (sub == 21 || sub == 22) ClickCount = 1;
        break;
    case 25:
        ClickCount = 3;
        break;
    default:
        break;
    }
    // 3. The kinds set late.
    if (Kind == 15) {
        Trend_Line.Color = 0x0000FF;
        Trend_Line.PenStyle = 0;
    }
    if (Kind == 16 || Kind == 17) {
        ClickCount = Kind == 16 ? 2 : 3;
        Fib_Base_Line.Thickness = 2;
        Primitive1617_Kind = SubKind;
        Primitive1617_Val1 = 6;
        Primitive1617_Val2 = 1;
        Primitive1617_Val3 = 1;
        Primitive1617_Val4 = 80;
        Primitive1617_Val5 = 0;
    }
    if (Kind == 20) ClickCount = 4;
    if (Kind == 21 || Kind == 24) ClickCount = 2;
    if (Kind == 26) {
        Fib_Base_Line = {0x0000FF, 0xFFFFFF, 0, 1};
        Retr_Line = {0x0000FF, 0x00FFFF, 1, 1};
        Parallel_Line_Base_Line = {0xFF0000, 0xFFFFFF, 0, 1};
        Parallel_Line_Line = {0xFF0000, 0x00FFFF, 1, 1};
    }
    if (Kind == 13 && Cycle_Kind >= 102 && Cycle_Kind <= 105) ClickCount = 1;
    if (Kind == 16) Advanced_Lines = "30@55";
    // 4. The kind's defaults file. A damaged file still gets the resets after it: what was read up
    // to the fault stays, the placement starts afresh.
    try {
        const platform::ResolvedPath file = platform::ResolveInProgramFolder("Ini\\" + DefaultsFileTitle());
        if (file.exists) {
            try {
                const TSpecIniFile ini("Ini\\" + DefaultsFileTitle());
                LoadFromIni(ini, "Options", true);
            } catch (const std::exception&) {
            }
            ResetPoints();
            TimeBar = TimeUnit;
            if (Kind == 10) Figure_Kind = sub;
            if (Kind == 11 || Kind == 13) Cycle_Kind = sub;
            if (Kind == 23) Counter_Kind = sub;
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
    std::string name = BaseKindName(*this) + Counter_Caption;
    if (TimeBar == 1) name += " (Bar)";
    if (Locked) name = "[Locked] " + name;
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
    return Kind == 13 || (Kind == 11 && Cycle_Kind == 7) || (Kind == 9 && Text_Orientation == 1) ||
           Kind == 16;
}

double TPrimitive::TimeToDate(double X) const
{
    if (TimeBar != 1 || !Series) return X;
    const int n = Series->Count();
    if (n < 1 || IsEmptyValue(X) || !std::isfinite(X)) return EmptyValue;
    const int i = std::clamp(static_cast<int>(std::clamp(std::nearbyint(X), -2e9, 2e9)), 1, n);
    const auto* bar = std::as_const(*Series).Bar(i); // the reading form keeps the series' summaries
    double result = bar ? bar->Time : EmptyValue;
    const int entries = Series->BarTimes.Count() - 1; // entry 0 is not a bar's
    if (entries >= 2) {
        const int k = std::clamp(static_cast<int>(std::clamp(std::trunc(X), -2e9, 2e9)), 1, entries - 1);
        const double a = Series->BarTimes.GetItem(k), b = Series->BarTimes.GetItem(k + 1);
        if (!IsEmptyValue(a) && !IsEmptyValue(b)) result = a + (b - a) * (X - k);
    }
    return result;
}

bool TPrimitive::IsDegenerate() const
{
    if (!(price_min == price_max && t_min == t_max && IsComplete())) return false;
    return !(Kind == 1 || Kind == 9 || (Kind == 23 && (Counter_Kind == 21 || Counter_Kind == 22)));
}

int TPrimitive::MeasureModeIndex() const
{
    if (Kind != 23) return 250;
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
    if (TimeBar == 0) return;
    for (double* t : {&t_min, &t_max, &t_grid, &t_grid1, &t_grid2}) {
        if (IsEmptyValue(*t) || *t == 0) continue;
        *t -= N;
        if (*t < 1.0) {
            *t = EmptyValue;
            Kind = 100;
        }
    }
}

} // namespace qv
