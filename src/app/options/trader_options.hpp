#pragma once
// The trader options: the places and zones of the natal chart (chart 0) and of the exchange chart
// (chart 2), the program's standard zone, the trade time and holidays, the ephemeris and house
// settings, the look of the main chart, mouse speeds, interval colours, the price rules of the
// efficiency tests and the detrended oscillator's defaults. Three files of the program folder:
//   "TraderCoord_v0.ini"   section OPTIONS, keys 1-50 of the table (read and written)
//   "Quorvane_ini1b_0.ini" sections OPTIONS and COLOR, the next 63 keys (read; written after every
//                          section of the file is erased, so keys the table lacks do not survive)
//   "RPO.ini"              section RPO, the relative price oscillator's defaults (read only; the
//                          oscillator's dialog writes it)
// The settings live with their owners (core/base/program_settings.hpp, trader_settings.hpp, the chart
// options, the trade time and holidays, the charts and the series' bar style); the tables below fix
// their keys, value forms, defaults and the order of reading and writing.
//
// Settings that the chart options store as well (house system, parallax, aberration, mean node,
// sidereal system, ephemeris source and folder, refraction) keep their present value when a key is
// missing; TIME_STYLE, MILITARY_TIME, QV_AlphaBlendValue_Use, QV_AlphaBlendValue and
// QV_Charting_Tools_MultiSelection go back to fixed defaults (0, 0, off, 150, on). Every other key
// keeps the present value.
#include "app/options/option_table.hpp"
#include "core/chart/chart_record.hpp"

#include <string>

namespace qv {

class TTime_Set;

inline constexpr const char* TraderCoordFileName = "TraderCoord_v0.ini";
inline constexpr const char* RpoOptionsFileName = "RPO.ini";

// The tables: TraderCoord (keys 1-50), ini1b before the oscillator windows are copied (51-74) and
// after (75-113), RPO.ini. The charts and the series are reached while the rows are used.
OptionTable TraderCoordTable(TChartRecord& NatalChart, TChartRecord& ExchangeChart);
OptionTable TraderIni1bFirstTable(TTime_Set& Series);
OptionTable TraderIni1bSecondTable();
OptionTable RpoOptionsTable();

// Reads TraderCoord, ini1b and RPO.ini in that order (a missing file reads as empty). The natal zone
// is read in decimal hours and kept packed (D.MMSS) in chart 0; latitudes and longitudes go to the
// charts as read; place names keep 78 characters; the trade time and holidays are parsed from their
// texts; the font goes to MainWindowFont and the bar style to the series. Between the two parts of
// ini1b the oscillator's three windows become the RPO windows' defaults; at the end the program's
// default RPO descriptor takes the method, field 3 and the three windows.
void LoadTraderOptions(TChartRecord& NatalChart, TChartRecord& ExchangeChart, TTime_Set& Series);

// Writes TraderCoord, then erases ini1b and writes it; RPO.ini is not written. A read-only file is not
// written and "The file " + its name + " is read only!" is shown; the other file is still handled (a
// read-only ini1b is the last step). A file that cannot be saved is reported and stays as it was.
// True when both files were written.
bool SaveTraderOptions(const TChartRecord& NatalChart, const TChartRecord& ExchangeChart,
                       const TTime_Set& Series);

} // namespace qv
