// A figure as one section of a settings file: every key in the writer's order, the kind groups only
// for their kinds. One list of keys serves the writer and the reader, so the two cannot differ.
#include "chart/figures/primitive.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"

#include <cctype>
#include <optional>

namespace qv {

namespace {

// VisitKeys drives this type and Reader through the same calls, so both need each method under the
// same name and with the same parameter order. The unnamed parameters are the fallback, limit and
// read condition, which matter only on loading. Taking values by const reference lets SaveToIni
// hand over a const figure. A new sort of value needs a method in both types.
struct Writer
{
    TSpecIniFile& Ini;
    const std::string& Section;

    void Int(const char* Key, const std::int32_t& V, std::optional<std::int32_t> = {})
    {
        Ini.WriteInteger(Section, Key, V);
    }
    void Byte(const char* Key, const std::uint8_t& V, std::optional<std::int32_t> = {})
    {
        Ini.WriteInteger(Section, Key, V);
    }
    void Bool(const char* Key, const bool& V, std::optional<bool> = {}) { Ini.WriteBool(Section, Key, V); }
    void Kind(const char* Key, const TFigureKind& V) { Ini.WriteInteger(Section, Key, FigureKindNumber(V)); }
    void Double(const char* Key, const double& V) { Ini.WriteDouble(Section, Key, V); }
    // The limit is not applied on writing: a text longer than its limit goes out whole and is cut
    // when Reader::Text takes it back.
    void Text(const char* Key, const std::string& V, std::size_t = 0, std::optional<std::string> = {},
              bool = true)
    {
        Ini.WriteUserText(Section, Key, V);
    }
    void Style(const char* Key, const TLineStyle& V) { Ini.WriteString(Section, Key, RectToStr(V)); }
    void Ratios(const char* Key, const TFigureLevels& V)
    {
        Ini.WriteString(Section, Key, FigureLevelsToText(V));
    }
    void Set(const char* Key, const TByteSet& V, std::optional<TByteSet> = {})
    {
        Ini.WriteByteSet(Section, Key, V);
    }
    // Joins the elements with bare commas, {1, 2, 3} as "1,2,3". Reader::IntList refuses an item
    // with a trailing blank, so keep blanks out of the separator.
    template <std::size_t N> void IntList(const char* Key, const std::array<std::int32_t, N>& V)
    {
        std::string text;
        for (std::size_t i = 0; i < N; ++i)
            text += (i ? "," : "") + std::to_string(V[i]);
        Ini.WriteString(Section, Key, text);
    }
};

// Reads over a figure that already holds values. A missing key takes the Absent argument where
// VisitKeys gives one and otherwise leaves the field's present value, so a section with few keys
// works as an overlay on the defaults. Ini and Section are references and must outlive the reader.
struct Reader
{
    const TSpecIniFile& Ini;
    const std::string& Section;
    bool ReadRatios;

    void Int(const char* Key, std::int32_t& V, std::optional<std::int32_t> Absent = {})
    {
        V = Ini.ReadInteger(Section, Key, Absent.value_or(V));
    }
    void Byte(const char* Key, std::uint8_t& V, std::optional<std::int32_t> Absent = {})
    {
        // Keeps the low eight bits, so an out-of-range number wraps instead of being refused: 300
        // becomes 44 and -1 becomes 255.
        V = static_cast<std::uint8_t>(Ini.ReadInteger(Section, Key, Absent.value_or(V)) & 0xFF);
    }
    void Bool(const char* Key, bool& V, std::optional<bool> Absent = {})
    {
        V = Ini.ReadBool(Section, Key, Absent.value_or(V));
    }
    void Kind(const char* Key, TFigureKind& V)
    {
        V = FigureKindOf(Ini.ReadInteger(Section, Key, FigureKindNumber(V)));
    }
    void Double(const char* Key, double& V) { V = Ini.ReadDouble(Section, Key, V); }
    void Text(const char* Key, std::string& V, std::size_t Limit = 0, std::optional<std::string> Absent = {},
              bool Read = true)
    {
        // When Read is false the stored text is ignored and the field stays as it was, although
        // Writer::Text wrote the key regardless.
        if (!Read) return;
        V = Ini.ReadString(Section, Key, Absent.value_or(V));
        // Limit 0 means no limit. The cut counts bytes and also applies when the text came from
        // the fallback rather than the file.
        if (Limit && V.size() > Limit) V.resize(Limit);
    }
    void Style(const char* Key, TLineStyle& V)
    {
        // The present style, turned to text, serves as the fallback, so a missing key passes
        // through StrToRect as the field's own value.
        const std::string text = Ini.ReadString(Section, Key, RectToStr(V));
        StrToRect(text, V);
    }
    void Ratios(const char* Key, TFigureLevels& V)
    {
        // A caller that passes ReadRatios as false to LoadFromIni keeps the figure's own level
        // table, whatever the section holds.
        if (!ReadRatios) return;
        const std::string text = Ini.ReadString(Section, Key, "");
        if (text.empty()) return; // absent: unchanged
        // The built-in table first; a record that does not read keeps its built-in record.
        V = DefaultFibRatios();
        TextToFigureLevels(text, V);
    }
    void Set(const char* Key, TByteSet& V, std::optional<TByteSet> Absent = {})
    {
        // A copy taken before the call: V is the output of ReadByteSet, so it should not double as
        // the fallback that call still has to read.
        const TByteSet def = Absent.value_or(V);
        Ini.ReadByteSet(Section, Key, V, def);
    }
    // Items are matched by position, and one that is no whole number leaves its element alone:
    // "1,,3" sets elements 0 and 2 and keeps element 1. A short or missing list leaves the
    // remaining elements as they were, and items beyond N are not looked at.
    template <std::size_t N> void IntList(const char* Key, std::array<std::int32_t, N>& V)
    {
        const std::string text = Ini.ReadString(Section, Key, "");
        std::size_t i = 0, start = 0;
        while (i < N && start <= text.size()) {
            // Without a further comma, find gives npos and min turns it into the end of the text.
            // For "5,7" the items end at 1 and 3; start then becomes 4, past the size of 3, and
            // the loop stops.
            const std::size_t end = std::min(text.find(',', start), text.size());
            const std::string item = text.substr(start, end - start);
            try {
                std::size_t used = 0;
                const long v = std::stol(item, &used);
                // stol stops at the first character it can't use, so comparing used with the
                // length rejects "7x" and "7 ". A leading blank is skipped by stol and does no
                // harm.
                if (used == item.size()) V[i] = static_cast<std::int32_t>(v);
            } catch (const std::exception&) {
            }
            ++i;
            start = end + 1;
        }
    }
};

// The single list of stored fields. F is a const TPrimitive when saving and a plain one when
// loading. On loading, the conditions below look at fields filled a few lines earlier, so the
// order matters beyond the look of the file: a key that decides about another must come before it.
// Renaming a key makes older sections read as if that key were missing.
template <class F, class Op> void VisitKeys(F& f, Op& op)
{
    op.Bool("Use", f.Use);
    // Must precede every test of f.Kind below. On loading, the groups are chosen by the kind just
    // read, not by the one the figure was built with.
    op.Kind("Kind", f.Kind);
    op.Int("TimeBar", f.TimeBar);
    op.Int("ClickCount", f.ClickCount);
    op.Int("ClickProceessed", f.ClickProceessed);
    op.Bool("Locked", f.Locked);
    op.Double("price_min", f.price_min);
    op.Double("t_min", f.t_min);
    op.Double("price_max", f.price_max);
    op.Double("t_max", f.t_max);
    op.Double("price_grid", f.price_grid);
    op.Double("t_grid", f.t_grid);
    op.Double("price_grid1", f.price_grid1);
    op.Double("t_grid1", f.t_grid1);
    op.Double("price_grid2", f.price_grid2);
    op.Double("t_grid2", f.t_grid2);
    op.Style("Trend_Line", f.Trend_Line);
    op.Byte("Trend_Line_Prolong", f.Trend_Line_Prolong);
    op.Byte("FibKind", f.FibKind);
    op.Ratios("FibRatios", f.FibRatios);
    op.Style("Fib_Base_Line", f.Fib_Base_Line);
    op.Style("Retr_Line", f.Retr_Line);
    op.Bool("Fib_Price", f.Fib_Price);
    op.Bool("Fib_Time", f.Fib_Time);
    op.Byte("Fib_InRec_Prolong", f.Fib_InRec_Prolong);
    op.Bool("Fib_Digits", f.Fib_Digits);
    op.Bool("Fib_DigitsTime", f.Fib_DigitsTime);
    // The number is the longest text kept on loading, in bytes. It matches the "at most" notes
    // beside the fields in the header, so change both together.
    op.Text("Fib_AZ", f.Fib_AZ, 120);
    op.Bool("Fib_InvertPrice", f.Fib_InvertPrice);
    op.Bool("Fib_InvertTime", f.Fib_InvertTime);
    op.Byte("Fib_Percent", f.Fib_Percent);
    op.Byte("Fib_Prolong", f.Fib_Prolong);
    op.Text("Ratio_128", f.Ratio_128, 255);
    op.Bool("DrawLine_128", f.DrawLine_128);
    op.Bool("Digits_128", f.Digits_128);
    op.Bool("DigitsTime_128", f.DigitsTime_128);
    op.Bool("Draw_Price_128", f.Draw_Price_128);
    op.Bool("Draw_Time_128", f.Draw_Time_128);
    op.Style("Pitchfork_Line", f.Pitchfork_Line);
    op.Byte("Pitchfork_Kind", f.Pitchfork_Kind);
    op.Text("Pitchfork_AddRatios", f.Pitchfork_AddRatios, 100);
    op.Bool("Pitchfork_Prolong", f.Pitchfork_Prolong);
    op.Bool("Pitchfork_Angle", f.Pitchfork_Angle);
    op.Bool("Pitchfork_50", f.Pitchfork_50);
    op.Style("Pitchfork_Angle_Style", f.Pitchfork_Angle_Style);
    op.Text("Pitchfork_Super", f.Pitchfork_Super, 100);
    // The trailing 0 is the value for a section without this key. It replaces whatever the figure
    // holds, unlike the keys without such an argument.
    op.Byte("Parallel_Lines_Kind", f.Parallel_Lines_Kind, 0);
    op.Bool("Draw_Diagonals", f.Draw_Diagonals, false);
    op.Text("Gan_Fan_Lines1", f.Gan_Fan_Lines1, 255);
    op.Bool("Gan_Fan_Point_Angle", f.Gan_Fan_Point_Angle);
    op.Bool("Gan_Fan_Point_Actual_Angle", f.Gan_Fan_Point_Actual_Angle);
    op.Text("Text_Text", f.Text_Text, 255);
    op.Int("Text_ImgIndex", f.Text_ImgIndex);
    op.Int("Text_Size", f.Text_Size);
    op.Int("Text_Color", f.Text_Color);
    op.Set("Text_Style", f.Text_Style);
    op.Byte("Text_VerticalAlignment", f.Text_VerticalAlignment, 0);
    op.Byte("Text_ImgAlign", f.Text_ImgAlign);
    op.Byte("Text_Orientation", f.Text_Orientation);
    op.Byte("Figure_Kind", f.Figure_Kind);
    op.Style("Figure_Style", f.Figure_Style);
    op.Bool("Figure_BackGround", f.Figure_BackGround);
    op.Byte("Parallel_Line_Prolong", f.Parallel_Line_Prolong);
    op.Bool("Parallel_Line_Mirrored", f.Parallel_Line_Mirrored);
    op.Style("Parallel_Line_Base_Line", f.Parallel_Line_Base_Line);
    op.Style("Parallel_Line_Line", f.Parallel_Line_Line);
    op.Text("Parallel_Line_Additional_Ratios", f.Parallel_Line_Additional_Ratios, 100);
    op.Bool("Gan_Fan_Mirrored", f.Gan_Fan_Mirrored);
    op.Bool("Gan_Fan_Price_Mirror", f.Gan_Fan_Price_Mirror);
    op.Byte("Gan_Fan_Scale", f.Gan_Fan_Scale);
    // Read before Pl_Time_Lines_Steps, whose condition uses it.
    op.Byte("Cycle_Kind", f.Cycle_Kind);
    op.Style("Cycle_Line_Style", f.Cycle_Line_Style);
    op.Byte("Cycle_Digits", f.Cycle_Digits);
    op.Int("Cycle_Prolong_Ahead", f.Cycle_Prolong_Ahead);
    op.Int("Cycle_Prolong_Back", f.Cycle_Prolong_Back);
    op.Text("Cycle_SubHarm", f.Cycle_SubHarm, 100);
    // Written and read for Waves only. A Waves section without the key yields the empty set, not
    // the overtones the figure had.
    if (f.Kind == TFigureKind::Waves) op.Set("Cycle_Overtones", f.Cycle_Overtones, TByteSet{});
    op.Text("Advanced_Lines", f.Advanced_Lines);
    op.Byte("Advanced_Lines_Prolong", f.Advanced_Lines_Prolong);
    op.Bool("Advanced_Lines_Digits", f.Advanced_Lines_Digits);
    op.Int("Advanced_Lines_Mode", f.Advanced_Lines_Mode);
    op.Int("Pl_Time_Lines_Obj1", f.Pl_Time_Lines_Obj1);
    op.Int("Pl_Time_Lines_Obj2", f.Pl_Time_Lines_Obj2);
    op.Int("Pl_Time_Lines_Zod", f.Pl_Time_Lines_Zod);
    op.Int("Pl_Time_Lines_Point_Angle", f.Pl_Time_Lines_Point_Angle);
    op.Int("Pl_Time_Lines_MaxLines1", f.Pl_Time_Lines_MaxLines1);
    op.Int("Pl_Time_Lines_What_Draw", f.Pl_Time_Lines_What_Draw);
    // The key is written for all kinds but taken back only for PlanetaryLines with Cycle_Kind 3;
    // other figures keep the steps they already have. The 0 and {} stand for no length limit and
    // no special fallback, and are there to reach the last parameter.
    op.Text("Pl_Time_Lines_Steps", f.Pl_Time_Lines_Steps, 0, {},
            f.Kind == TFigureKind::PlanetaryLines && f.Cycle_Kind == 3);
    op.Int("Pl_Time_Lines_Prolong", f.Pl_Time_Lines_Prolong);
    op.Int("Bar_Color_Plus", f.Bar_Color_Plus);
    op.Int("Bar_Color_Minus", f.Bar_Color_Minus);
    op.Bool("Bar_FillOut", f.Bar_FillOut);
    op.Int("Gann_Sq_Prolong", f.Gann_Sq_Prolong, 0);
    op.Int("Pl_Adjusted_Chart_Amount", f.Pl_Adjusted_Chart_Amount);
    op.Int("Pl_Adjusted_Chart_Location", f.Pl_Adjusted_Chart_Location);
    op.Bool("Chart_View_Scale", f.Chart_View_Scale);
    op.Byte("Counter_Kind", f.Counter_Kind, 0);
    op.Byte("Counter_FontSize", f.Counter_FontSize);
    op.Byte("Counter_Obj", f.Counter_Obj);
    // Falls back to Counter_Obj, which the line above has just loaded: a section with
    // Counter_Obj=4 and no Counter_Obj2 gives 4 for both. Swapping the two lines would use the old
    // Counter_Obj instead.
    op.Byte("Counter_Obj2", f.Counter_Obj2, f.Counter_Obj);
    op.Byte("Counter_Zod", f.Counter_Zod);
    op.Double("Counter_Scale", f.Counter_Scale);
    op.Int("Counter_Allign", f.Counter_Allign);
    op.Bool("Counter_PointXY", f.Counter_PointXY);
    op.Bool("Counter_Vew_Equdistant", f.Counter_Vew_Equdistant);
    op.Text("Counter_Vew_Harmonics", f.Counter_Vew_Harmonics, 150);
    op.Int("Counter_Distance_Price", f.Counter_Distance_Price);
    // Two kinds share these fields. The fallbacks 4, 1, 0, 3, 0 for the five values differ from
    // the header's initialisers, which are all 0, so a section without the keys still changes the
    // figure.
    if (f.Kind == TFigureKind::Strings || f.Kind == TFigureKind::Parabolic) {
        op.Int("Primitive1617_Kind", f.Primitive1617_Kind, 0);
        op.Int("Primitive1617_Val1", f.Primitive1617_Val1, 4);
        op.Int("Primitive1617_Val2", f.Primitive1617_Val2, 1);
        op.Int("Primitive1617_Val3", f.Primitive1617_Val3, 0);
        op.Int("Primitive1617_Val4", f.Primitive1617_Val4, 3);
        op.Int("Primitive1617_Val5", f.Primitive1617_Val5, 0);
    }
    // Kept apart from the other FreeEllipse keys below, as its place in the list fixes its place
    // in the section. LoadFromIni uses the name once all keys are read.
    if (f.Kind == TFigureKind::FreeEllipse) op.Text("ScriptFN", f.ScriptFN, 0, std::string());
    if (f.Kind == TFigureKind::MultiPlanetaryFan) {
        op.Int("PlLines_Kind", f.PlLines_Kind);
        // A missing key gives 1 here although the field starts at 0; PlLines_Zod below is the
        // reverse, starting at 1 and falling back to 0.
        op.Int("PlLines_H", f.PlLines_H, 1);
        // 0x3FF has bits 0 to 9 set, so a section without the key selects members 0 to 9.
        op.Set("PlLines_Obj", f.PlLines_Obj, TByteSet{0x3FF});
        op.Int("PlLines_ScaleObj", f.PlLines_ScaleObj, 0);
        op.Int("PlLines_Zod", f.PlLines_Zod, 0);
        op.Int("PlLines_Scale", f.PlLines_Scale);
        op.Bool("PlLines_Mirror", f.PlLines_Mirror, false);
        op.Bool("PlLines_PlusMinus", f.PlLines_PlusMinus, false);
        op.Int("PlLines_BasisObj", f.PlLines_BasisObj);
        op.Int("PlLines_Allign", f.PlLines_Allign, 0);
        op.Int("PlLines_Width", f.PlLines_Width, 1);
        // One number per element of the ten-element array, in index order; elements that do not
        // read keep their present colour.
        op.IntList("PlLines_Color", f.PlLines_Color);
    }
    // A separate set of fields from the PlLines_ group. None has a fallback of its own, so missing
    // keys leave the figure's values.
    if (f.Kind == TFigureKind::PlanetaryFan) {
        op.Bool("PlLines1_PlusMinus", f.PlLines1_PlusMinus);
        op.Int("PlLines1_Obj", f.PlLines1_Obj);
        op.Int("PlLines1_Zod", f.PlLines1_Zod);
        op.Int("PlLines1_Scale", f.PlLines1_Scale);
        op.Bool("PlLines1_Mirror", f.PlLines1_Mirror);
        op.Int("PlLines1_Allign", f.PlLines1_Allign);
        op.Text("PlLines1_H", f.PlLines1_H, 255);
    }
    if (f.Kind == TFigureKind::FreeEllipse) {
        op.Bool("Free_Ellipse_View_Axis", f.Free_Ellipse_View_Axis);
        op.Text("Free_Ellipse_Harmonics", f.Free_Ellipse_Harmonics, 100);
        op.Bool("Free_Ellipse_Draw_Figure", f.Free_Ellipse_Draw_Figure);
        op.Int("Free_Ellipse_Draw_Figure_Order", f.Free_Ellipse_Draw_Figure_Order);
        op.Bool("Free_Ellipse_Draw_Figure_Chords", f.Free_Ellipse_Draw_Figure_Chords);
    }
    // Last group of the list. A field for one kind only belongs inside such a block, so that
    // sections of other kinds don't carry its key.
    if (f.Kind == TFigureKind::Spiral) {
        op.Bool("Spiral_Inverse", f.Spiral_Inverse);
        op.Int("Spiral_Function", f.Spiral_Function);
        op.Int("Spiral_Cycles", f.Spiral_Cycles);
        op.Text("Spiral_Add_Lines", f.Spiral_Add_Lines, 255);
        op.Bool("Spiral_Axis", f.Spiral_Axis);
        op.Bool("Spiral_View_Ellipse", f.Spiral_View_Ellipse);
        op.Int("Spiral_Direction", f.Spiral_Direction);
    }
}

// The first "."-separated word of a script name, safe as part of a file name: a path separator or a
// control character becomes "_".
std::string ScriptWord(const std::string& ScriptFN)
{
    // Takes what stands before the first dot, then replaces the separators inside it:
    // "Scripts\Oval.txt" gives "Scripts\Oval" and so "Scripts_Oval".
    std::string w = ExtractWordLong(1, ScriptFN, MakeCharSet("."));
    for (char& c : w) {
        // Plain char may be signed, and a byte from 128 up would then be negative, pass the test
        // for below 32 and turn into "_".
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) c = '_';
    }
    return w;
}

} // namespace

// Passes *this as const, so a Writer method that tried to change a field would not compile.
void TPrimitive::SaveToIni(TSpecIniFile& Ini, const std::string& Section) const
{
    Writer w{Ini, Section};
    VisitKeys(*this, w);
}

// Missing keys keep the present values, so the result depends on the figure's state before the
// call. The script comes after all keys because LoadScript may replace the ClickCount just read
// from the section.
void TPrimitive::LoadFromIni(const TSpecIniFile& Ini, const std::string& Section, bool ReadRatios)
{
    Reader r{Ini, Section, ReadRatios};
    VisitKeys(*this, r);
    // The script figure takes its script's settings.
    if (Kind == TFigureKind::FreeEllipse && !ScriptFN.empty()) LoadScript(ScriptFN);
}

// Gives each variant its own defaults file. It reads the sub-kind fields as they are now, so the
// constructor calls it only after Construct has run.
std::string TPrimitive::DefaultsFileTitle() const
{
    using K = TFigureKind;
    // Stays empty for kinds not listed, which have one file per kind. std::to_string takes the
    // 8-bit fields as int, so a FibKind of 1 adds "_1" and not a control character.
    std::string suffix;
    switch (Kind) {
    case K::Fibonacci:
        suffix = "_" + std::to_string(FibKind);
        break;
    case K::ParallelLines:
        suffix = "_" + std::to_string(Parallel_Lines_Kind);
        break;
    case K::TextMark:
        suffix = "_" + std::to_string(Text_Orientation);
        break;
    case K::Geometric:
        suffix = "_" + std::to_string(Figure_Kind);
        break;
    case K::Waves:
        suffix = "_" + std::to_string(Cycle_Kind);
        break;
    case K::PlanetaryLines:
        suffix = "a_" + std::to_string(Cycle_Kind);
        break;
    case K::Strings:
    case K::Parabolic:
        suffix = "a_" + std::to_string(Primitive1617_Kind);
        break;
    case K::MultiPlanetaryFan:
        suffix = "_" + std::to_string(PlLines_Kind);
        break;
    case K::Measuring:
        // Counter_Kind 9 and 21 share one defaults file; 20, for example, gets "_20".
        // MeasureModeIndex still tells the two apart, as 1 and 2.
        suffix = Counter_Kind == 9 || Counter_Kind == 21 ? "_2d_lines" : "_" + std::to_string(Counter_Kind);
        break;
    case K::FreeEllipse:
        suffix = "_" + ScriptWord(ScriptFN);
        break;
    default:
        break;
    }
    return "Chart_Figure_" + std::to_string(FigureKindNumber(Kind)) + suffix + ".ini";
}

std::string TPrimitive::DefaultsFileName() const
{
    // The parts are joined as they are, with no separator added here.
    return ProgramFolder("Ini") + DefaultsFileTitle();
}

} // namespace qv
