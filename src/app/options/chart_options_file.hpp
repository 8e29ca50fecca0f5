#pragma once
// The chart options files: the wheel's colours and look, the orb values of the aspect tables, the
// rulership tables of the signs, the house and ephemeris settings of the chart computation, the aspect
// list, the default place and the body flags of charts 0 and 1, in groups of keys:
//   25 the ten wheel colours (section ZODIAC)
//   0  the wheel's look, the same ten colours, the orb values, the chart's texts
//   1  the rulership tables and the calculation settings (section CALCULATION, two keys in OPTIONS)
//   2  the default place (TIME_ZONE) and the flags of chart 0 (AST1) and chart 1 (AST2)
// Any other group number has no keys. The program keeps groups 0, 1 and 2 in
// "TraderOptions2_V10_39AV5.ini" and group 25 in "Orvundel9_V10_39AV5.ini". Every key reads with the
// setting's present value as its default, so a missing key or file leaves the setting as it is.
#include "app/options/option_table.hpp"
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"

#include <string_view>

namespace qv {

inline constexpr const char* ChartOptionsFileName = "TraderOptions2_V10_39AV5.ini";
inline constexpr const char* WheelColorsFileName = "Orvundel9_V10_39AV5.ini";

// The keys of the groups in the set, in the order 25, 0, 1, 2.
OptionTable ChartOptionsTable(const TByteSet& Groups, TChartRecord& Chart0, TChartRecord& Chart1);

// Reads the keys of the groups from the file (a program name: a name in the program folder, or an
// absolute one).
void LoadColorOptions(std::string_view FileName, const TByteSet& Groups, TChartRecord& Chart0,
                      TChartRecord& Chart1);
// Writes the keys of the groups with the present values; nothing is erased first, so other keys of
// the file stay. A failure is shown and leaves the file as it was; true when it is saved.
bool SaveColorOptions(std::string_view FileName, const TByteSet& Groups, const TChartRecord& Chart0,
                      const TChartRecord& Chart1);

} // namespace qv
