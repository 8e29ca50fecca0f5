#pragma once
// The options of a simple model and their settings file: the look of its curve, its caption and
// panel height (section OPTIONS, keys C1..C7) and its natal chart (section NATAL, N1..N8, the
// time, zone and place as H.MMSS / DD.MMSS doubles). Reading takes each absent or unreadable key's
// value from what the model holds, so a damaged file changes nothing it cannot read. A worksheet
// keeps a model as two records: "SIMPLE_ZUR_" k (the event-list file's text) and "OPT_SIMPLE_ZUR_" k
// (this file's text), k counting the model records from 0.
#include "core/chart/chart_record.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class TSpecIniFile;

struct SimpleModelOptions
{
    std::uint32_t LineColor = 0x0000FF;
    std::uint32_t PanelColor = 0xFFFFFF;
    int Style = 0;             // 0 "Colored Style", 1 "Simple Line"
    bool Marks = false;        // the curve's marks drawn
    bool SeparatePanel = true; // the service panel's "Separate Panel" button down
    std::string Caption;       // the window's caption
    int PanelHeight = 100;     // per cent, 10..250
};

void WriteSimpleModelOptions(TSpecIniFile& Ini, const SimpleModelOptions& Options, const TChartRecord& Natal);
void ReadSimpleModelOptions(const TSpecIniFile& Ini, SimpleModelOptions& Options, TChartRecord& Natal);

// The options file's text, and the options read from such a text.
std::string SimpleModelOptionsText(const SimpleModelOptions& Options, const TChartRecord& Natal);
void ReadSimpleModelOptionsText(std::string_view Text, SimpleModelOptions& Options, TChartRecord& Natal);

inline constexpr std::string_view SimpleModelRecordPrefix = "SIMPLE_ZUR_";
inline constexpr std::string_view SimpleModelOptionsRecordPrefix = "OPT_SIMPLE_ZUR_";
// "SIMPLE_ZUR_" + K and "OPT_SIMPLE_ZUR_" + K.
std::string SimpleModelRecordName(int K);
std::string SimpleModelOptionsRecordName(int K);

} // namespace qv
