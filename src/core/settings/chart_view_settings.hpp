#pragma once
// Program-wide settings of the chart options that the chart computation does not read: the colours
// and look of the chart wheel, the orb values of the natal and synastry aspect tables, the layout of
// the aspect list, the scanning step and the default place of new charts. The chart options files
// store them (app/options); the options windows change them. Each is named as its key; colours are
// 0x00BBGGRR values.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

// Colours of the wheel.
inline std::uint32_t ColorsColor_SkyColor = 0xFFFFFF;
inline std::uint32_t ColorsColor_Circle = 0x000000;
inline std::uint32_t ColorsColor_Deg_Metka = 0x000000;
inline std::uint32_t ColorsColor_PLanets_Metka_Chart1 = 0x0000FF;
inline std::uint32_t ColorsColor_PLanets_Metka_Chart2 = 0xFF0000;
inline std::uint32_t Color_Second_Wheel_Filler = 0xFFF0F8;
// "ColorsColor_ZodiacColor1" .. "4" at index 0..3.
inline std::array<std::uint32_t, 4> ColorsColor_ZodiacColor = {0xFFCCE6, 0xFF51A8, 0xFFF0F8, 0xFF95CA};

// Look of the wheel and its texts.
inline bool DocDesigner_Use_Printer = true;
inline std::uint8_t Det_0_12_or_0_24 = 0;
inline bool Left_Right_Circle = true;
inline bool Relative_Asc = true;
inline bool Draw_Elements = true;
inline std::uint8_t TimeStyle = 1;
inline bool Draw_Info_In_Screen = true;
inline bool Point_Intercepted_Sign = false;
inline bool Point_Intercepted_House = false;

// The orb values of the natal and synastry tables: two rows g of eleven values i ("Natal_OrbV_g_i").
using OrbValueRows = std::array<std::array<double, 11>, 2>;
inline OrbValueRows Natal_OrbV = {{{-1.0, 0.1, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0},
                                   {2.0, 0.1, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0}}};
inline OrbValueRows Synastry_OrbV = {{{2.0, 0.1, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0},
                                      {2.0, 0.1, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0}}};

// The aspect list: applying aspects first, the widths of applying and separating aspects.
inline bool Aspects_Order_Apply_First = true;
inline std::int32_t Aspects_Apply_Width = 3;
inline std::int32_t Aspects_Separate_Width = 1;
// Step of the chart's automatic scanning; the natal chart is saved by itself; the second chart's
// mundane status.
inline std::int32_t AutoScanning_DT = 1000;
inline bool AutoSave_Natal_Chart = true;
inline std::int32_t Mundane_Second_Chart_Status = 0;

// The default place of new charts: zone in decimal hours (west negative), latitude and longitude
// packed D.MMSS (west negative), name (at most 78 characters).
inline double DefaultDGreen = -5.0;
inline double DefaultLat = 41.4543;
inline double DefaultLong = -72.4433;
inline std::string DefaultPlace = "West Hartford";

} // namespace qv
