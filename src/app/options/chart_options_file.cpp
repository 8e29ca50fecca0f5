/*
 * Builds the table of rows that ties chart settings to keys of an options file, and runs it in
 * either direction. The requested group numbers choose which helpers append rows; loading then
 * lets the rows store what the file holds, and saving lets them fetch the present values and
 * replaces the file. The rows hold references to program-wide settings and to the two charts
 * passed in, so a table is built afresh for each load or save and dropped at its end. File errors
 * end in a message to the user and are not passed on to the caller.
 */
#include "app/options/chart_options_file.hpp"

#include "app/options/rulership.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/dignities/dignities.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "platform/file_error.hpp"

#include <string>

namespace qv {

namespace {

// These names are part of the file format: with another spelling the values already stored would
// no longer be found and the settings would keep their present values.
constexpr const char* kZodiac = "ZODIAC";
constexpr const char* kCalculation = "CALCULATION";
constexpr const char* kOptions = "OPTIONS";

// Called for group 25 and again inside group 0. When a set holds both, the rows appear twice,
// which does no harm: both copies reach the same variables under the same keys.
void AddWheelColors(OptionTable& t)
{
    // The macro takes the key from the variable's name, so renaming such a variable also renames
    // its key and loses the value in existing files.
    t.push_back(QUORVANE_OPTION(Color, kZodiac, ColorsColor_SkyColor));
    t.push_back(QUORVANE_OPTION(Color, kZodiac, ColorsColor_Circle));
    t.push_back(QUORVANE_OPTION(Color, kZodiac, ColorsColor_Deg_Metka));
    t.push_back(QUORVANE_OPTION(Color, kZodiac, ColorsColor_PLanets_Metka_Chart1));
    t.push_back(QUORVANE_OPTION(Color, kZodiac, ColorsColor_PLanets_Metka_Chart2));
    t.push_back(QUORVANE_OPTION(Color, kZodiac, Color_Second_Wheel_Filler));
    // Keys count from 1 while the array counts from 0: element 0 is stored as
    // "ColorsColor_ZodiacColor1".
    for (std::size_t i = 0; i < ColorsColor_ZodiacColor.size(); ++i)
        t.push_back(ColorOption(kZodiac, "ColorsColor_ZodiacColor" + std::to_string(i + 1),
                                ColorsColor_ZodiacColor[i]));
}

void AddGroup0(OptionTable& t)
{
    t.push_back(QUORVANE_OPTION(Bool, "DOCUMENT_DESIGNER", DocDesigner_Use_Printer));
    t.push_back(QUORVANE_OPTION(Byte, kZodiac, Det_0_12_or_0_24));
    t.push_back(QUORVANE_OPTION(Bool, kZodiac, Left_Right_Circle));
    t.push_back(QUORVANE_OPTION(Bool, kZodiac, Relative_Asc));
    t.push_back(QUORVANE_OPTION(Bool, kZodiac, Draw_Elements));
    AddWheelColors(t);
    // Row by row, the natal and the synastry value of each place one after the other.
    for (std::size_t g = 0; g < Natal_OrbV.size(); ++g)
        for (std::size_t i = 0; i < Natal_OrbV[g].size(); ++i) {
            // Both indices count from 0 and the underscore keeps them apart: row 1, place 12 gives
            // "1_12" and row 11, place 2 gives "11_2". The loops take their bounds from Natal_OrbV
            // alone, so Synastry_OrbV must have at least the same rows and places.
            const std::string place = std::to_string(g) + "_" + std::to_string(i);
            t.push_back(DoubleOption("ASPECTS", "Natal_OrbV_" + place, Natal_OrbV[g][i]));
            t.push_back(DoubleOption("ASPECTS", "Synastry_OrbV_" + place, Synastry_OrbV[g][i]));
        }
    t.push_back(QUORVANE_OPTION(Byte, kOptions, TimeStyle));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Draw_Info_In_Screen));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Point_Intercepted_Sign));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Point_Intercepted_House));
}

void AddGroup1(OptionTable& t)
{
    AddRulershipRows(t, kCalculation, SignRulers, SignExaltations, SignDetriments, SignFalls, SignMainRulers);
    // The short alias does not reach the file: the field macro makes the key from the field name
    // only, for example "Helio_Cusps".
    TChartOptions& o = ChartOptions;
    t.push_back(HouseSystemOption(kCalculation, "House_System"));
    t.push_back(QUORVANE_FIELD_OPTION(Byte, kCalculation, o, Helio_Cusps));
    t.push_back(QUORVANE_OPTION(Byte, kCalculation, Aspects_Order));
    t.push_back(QUORVANE_OPTION(Bool, kCalculation, Aspects_Order_Apply_First));
    t.push_back(QUORVANE_OPTION(Integer, kCalculation, Aspects_Apply_Width));
    t.push_back(QUORVANE_OPTION(Integer, kCalculation, Aspects_Separate_Width));
    t.push_back(QUORVANE_OPTION(Integer, kCalculation, AutoScanning_DT));
    t.push_back(QUORVANE_FIELD_OPTION(Bool, kCalculation, o, Pars_UseDayNight));
    // Written out without the macro because the key differs from the variable's name; the same
    // holds for "CurrentSiderialMode" below.
    t.push_back(DoubleOption(kCalculation, "DeclinationOrbis", DeclinationOrb));
    t.push_back(QUORVANE_FIELD_OPTION(Bool, kCalculation, o, Paralaks_Detect));
    t.push_back(QUORVANE_FIELD_OPTION(Bool, kCalculation, o, Use_V_Light));
    t.push_back(QUORVANE_FIELD_OPTION(Bool, kCalculation, o, Mean_Moon_Node));
    t.push_back(QUORVANE_OPTION(Bool, kCalculation, AutoSave_Natal_Chart));
    t.push_back(IntegerOption(kCalculation, "CurrentSiderialMode", AyanamsaSystem));
    t.push_back(QUORVANE_FIELD_OPTION(Text, kCalculation, o, Swess_Path));
    t.push_back(QUORVANE_FIELD_OPTION(Text, kCalculation, o, Swess_Path_Add));
    t.push_back(QUORVANE_FIELD_OPTION(Integer, kCalculation, o, Use_Swiss_Ephem_Status));
    t.push_back(QUORVANE_OPTION(Integer, kCalculation, Mundane_Second_Chart_Status));
    t.push_back(QUORVANE_FIELD_OPTION(Integer, kCalculation, o, Algorithm_Calculate_White_Moon));
    t.push_back(QUORVANE_OPTION(Byte, kOptions, Rising_Algorithm_Kind));
    t.push_back(QUORVANE_OPTION(Bool, kOptions, Rising_Algorithm_Use_Refraction));
    t.push_back(ByteSetOption(kCalculation, "Aspects_Set", NatalAspectSelection));
}

void AddGroup2(OptionTable& t, TChartRecord& Chart0, TChartRecord& Chart1)
{
    t.push_back(QUORVANE_OPTION(Double, "TIME_ZONE", DefaultDGreen));
    t.push_back(QUORVANE_OPTION(Double, "TIME_ZONE", DefaultLat));
    t.push_back(QUORVANE_OPTION(Double, "TIME_ZONE", DefaultLong));
    // The capacity cuts the place name when it is read, so a longer text in the file cannot exceed
    // the chart's limit.
    t.push_back(QUORVANE_OPTION(Text, "TIME_ZONE", DefaultPlace, ChartPlaceNameCapacity));
    // The rows keep references to the flag arrays inside the charts, so both charts must outlive
    // the table.
    t.push_back(FlagsOption("AST1", "AST1_MASKA", Chart0.BodyOn));
    t.push_back(FlagsOption("AST2", "AST2_MASKA", Chart1.BodyOn));
}

} // namespace

// An empty set, or one with other numbers only, gives an empty table, and reading or writing it
// touches no key.
OptionTable ChartOptionsTable(const TByteSet& Groups, TChartRecord& Chart0, TChartRecord& Chart1)
{
    OptionTable t;
    if (Groups.test(25)) AddWheelColors(t);
    if (Groups.test(0)) AddGroup0(t);
    if (Groups.test(1)) AddGroup1(t);
    if (Groups.test(2)) AddGroup2(t, Chart0, Chart1);
    return t;
}

void LoadColorOptions(std::string_view FileName, const TByteSet& Groups, TChartRecord& Chart0,
                      TChartRecord& Chart1)
{
    try {
        const TSpecIniFile ini(ProgramPath(FileName));
        ReportUnreadableOptionsFile(ini);
        // Rows store their values one after another; if an error came midway, the settings already
        // read would keep their new values.
        ReadOptions(ini, ChartOptionsTable(Groups, Chart0, Chart1));
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
    }
}

bool SaveColorOptions(std::string_view FileName, const TByteSet& Groups, const TChartRecord& Chart0,
                      const TChartRecord& Chart1)
{
    try {
        // The rows only read the charts here.
        TSpecIniFile ini(ProgramPath(FileName));
        // The casts are needed because one table type serves both directions and its rows take
        // writable references. WriteOptions calls Get and never Set, so the charts stay unchanged;
        // a Get that altered its setting would break the const promise of this function.
        WriteOptions(ini, ChartOptionsTable(Groups, const_cast<TChartRecord&>(Chart0),
                                            const_cast<TChartRecord&>(Chart1)));
        // A failed write is caught and shown inside SaveOptionsFile, so the handler below deals
        // with errors raised before that point and the user sees one message.
        return SaveOptionsFile(ini);
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
        return false;
    }
}

} // namespace qv
