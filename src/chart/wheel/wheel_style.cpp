/*
 * Holds the two wheel styles as function-local statics, built on first use and afterwards
 * overwritten in place from the INI file or by the reset. One field list generates the struct, the
 * second column's assignments and the key reads, so a new row there reaches all three.
 */
#include "chart/wheel/wheel_style.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"

#include <filesystem>

namespace qv {

TWheelStyle BuiltInZodiacStyle1()
{
    return TWheelStyle{};
}

TWheelStyle BuiltInZodiacStyle2()
{
    TWheelStyle s;
#define QUORVANE_WHEEL_STYLE_ZOD2(Name, Zod1, Zod2) s.Name = Zod2;
    QUORVANE_WHEEL_STYLE_FIELDS(QUORVANE_WHEEL_STYLE_ZOD2)
#undef QUORVANE_WHEEL_STYLE_ZOD2
    return s;
}

void LoadZodiacStyle(TWheelStyle& Style, const std::string& FileName, const std::string& Section)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FileName, ec)) return;
    const TSpecIniFile ini{std::filesystem::path(FileName)};
    // Saved before the reads, since the expansion below overwrites RMax too: with 1050 held and a
    // key of 0, 1050 is put back.
    const std::int32_t rmax = Style.RMax;
#define QUORVANE_WHEEL_STYLE_READ(Name, Zod1, Zod2) Style.Name = ini.ReadInteger(Section, #Name, Style.Name);
    QUORVANE_WHEEL_STYLE_FIELDS(QUORVANE_WHEEL_STYLE_READ)
#undef QUORVANE_WHEEL_STYLE_READ
    // A section without the key switches house filling off.
    Style.Fill_House = ini.ReadInteger(Section, "Fill_House", 0);
    if (Style.RMax <= 0) Style.RMax = rmax;
}

TWheelStyle& ZodiacStyle1()
{
    static TWheelStyle style = BuiltInZodiacStyle1();
    return style;
}

TWheelStyle& ZodiacStyle2()
{
    static TWheelStyle style = BuiltInZodiacStyle2();
    return style;
}

void LoadZodiacStyles()
{
    const std::string file = ProgramPath("ORVUNDEL.ZDI").string();
    LoadZodiacStyle(ZodiacStyle1(), file, "ZOD_1");
    LoadZodiacStyle(ZodiacStyle2(), file, "ZOD_2");
}

void ResetFirstZodiacStyle()
{
    // Assigns into the static object, so references already handed out see the built-in values.
    ZodiacStyle1() = BuiltInZodiacStyle1();
}

} // namespace qv
