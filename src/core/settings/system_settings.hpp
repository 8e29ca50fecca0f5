#pragma once
// Program-wide settings of the installation that no other unit holds: where the system and font
// options files live, the chart data base's last save place and the computer's own location. The
// system options files store them (app/options). Each is named as its key.
#include <cstdint>
#include <string>

namespace qv {

// The system and font options files lie in the program folder (true) or in the per-user
// configuration folder (false).
inline bool This_Is_Mac = false;

// The chart data base's last save place: a drive letter (a blank for none), folder, file name and
// the list entry chosen.
inline char D_Data_SaveDrive = ' ';
inline std::string D_Data_SaveDirectory;
inline std::string D_Data_SaveFileN;
inline std::int32_t D_Data_ListBox1ItemIndex = 0;

// The computer's location: zone in decimal hours (west negative), latitude and longitude packed
// D.MMSS (west negative), place name (at most 78 characters).
inline double Location_DGreen = -5.0;
inline double Location_Lat = 41.4543;
inline double Location_Long = -72.4433;
inline std::string Location_Place = "West Hartford";

} // namespace qv
