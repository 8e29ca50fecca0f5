/*
 * Moves a simple model's options and natal chart between their structs and a sectioned settings
 * text. The writer and the reader walk the same keys in the same order, so a field added to one
 * must be added to the other under the same key. The text functions wrap that pair around an
 * in-memory file, and the name functions turn one index into the names of a model's two records.
 */
#include "eventcalc/simplemodel/simple_model_options.hpp"

#include "core/base/short_string.hpp"
#include "core/settings/settings_file.hpp"

namespace qv {

namespace {

constexpr std::string_view Options = "OPTIONS";
constexpr std::string_view Natal = "NATAL";

} // namespace

void WriteSimpleModelOptions(TSpecIniFile& Ini, const SimpleModelOptions& O, const TChartRecord& Chart)
{
    // The colours are unsigned but stored as signed integers; the casts here and in the reader
    // undo each other, so 0xFFFFFFFF is written as -1 and comes back as 0xFFFFFFFF.
    Ini.WriteInteger(Options, "C1", static_cast<int>(O.LineColor));
    Ini.WriteInteger(Options, "C2", static_cast<int>(O.PanelColor));
    Ini.WriteInteger(Options, "C3", O.Style);
    Ini.WriteBool(Options, "C4", O.Marks);
    Ini.WriteBool(Options, "C5", O.SeparatePanel);
    Ini.WriteUserText(Options, "C6", O.Caption);
    Ini.WriteInteger(Options, "C7", O.PanelHeight);
    Ini.WriteInteger(Natal, "N1", Chart.Year);
    Ini.WriteInteger(Natal, "N2", Chart.Month);
    Ini.WriteInteger(Natal, "N3", Chart.Day);
    Ini.WriteDouble(Natal, "N4", Chart.Time);
    Ini.WriteDouble(Natal, "N5", Chart.Zone);
    Ini.WriteDouble(Natal, "N6", Chart.Latitude);
    Ini.WriteDouble(Natal, "N7", Chart.Longitude);
    Ini.WriteUserText(Natal, "N8", Chart.ChartName);
}

void ReadSimpleModelOptions(const TSpecIniFile& Ini, SimpleModelOptions& O, TChartRecord& Chart)
{
    O.LineColor = static_cast<std::uint32_t>(Ini.ReadInteger(Options, "C1", static_cast<int>(O.LineColor)));
    O.PanelColor = static_cast<std::uint32_t>(Ini.ReadInteger(Options, "C2", static_cast<int>(O.PanelColor)));
    O.Style = Ini.ReadInteger(Options, "C3", O.Style);
    O.Marks = Ini.ReadBool(Options, "C4", O.Marks);
    O.SeparatePanel = Ini.ReadBool(Options, "C5", O.SeparatePanel);
    O.Caption = Ini.ReadString(Options, "C6", O.Caption);
    O.PanelHeight = Ini.ReadInteger(Options, "C7", O.PanelHeight);
    Chart.Year = Ini.ReadInteger(Natal, "N1", Chart.Year);
    Chart.Month = Ini.ReadInteger(Natal, "N2", Chart.Month);
    Chart.Day = Ini.ReadInteger(Natal, "N3", Chart.Day);
    Chart.Time = Ini.ReadDouble(Natal, "N4", Chart.Time);
    Chart.Zone = Ini.ReadDouble(Natal, "N5", Chart.Zone);
    Chart.Latitude = Ini.ReadDouble(Natal, "N6", Chart.Latitude);
    Chart.Longitude = Ini.ReadDouble(Natal, "N7", Chart.Longitude);
    // The name is cut to ChartNameCapacity before it goes into the chart; the caption is a
    // std::string and is taken whole.
    Chart.ChartName = CutToCapacity(Ini.ReadString(Natal, "N8", Chart.ChartName), ChartNameCapacity);
}

std::string SimpleModelOptionsText(const SimpleModelOptions& O, const TChartRecord& Chart)
{
    TSpecIniFile ini(platform::IniFile::InMemory{}, "");
    WriteSimpleModelOptions(ini, O, Chart);
    return ini.Text();
}

void ReadSimpleModelOptionsText(std::string_view Text, SimpleModelOptions& O, TChartRecord& Chart)
{
    // O and Chart must hold usable values before the call, since they supply the reader's
    // defaults.
    const TSpecIniFile ini(platform::IniFile::InMemory{}, Text);
    ReadSimpleModelOptions(ini, O, Chart);
}

std::string SimpleModelRecordName(int K)
{
    // K is appended without padding: 3 gives "SIMPLE_ZUR_3".
    return std::string(SimpleModelRecordPrefix) + std::to_string(K);
}

std::string SimpleModelOptionsRecordName(int K)
{
    return std::string(SimpleModelOptionsRecordPrefix) + std::to_string(K);
}

} // namespace qv
