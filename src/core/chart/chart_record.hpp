#pragma once
// The astro chart record: one chart's input (moment, local date and time, zone, place, name, wanted
// body slots) and every table the chart computation fills. A plain flat value: records are copied
// whole by assignment and nothing in them points outside. Every angle is in degrees; every value
// not computed is the empty value 1e10.
#include "core/base/empty_value.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int ChartSlotCount = 40;  // body slots 0..39
inline constexpr int ChartBodyCount = 15;  // slots 0..14 of the 15-entry tables
inline constexpr int ChartPhaseCount = 10; // slots 0..9 of the phase tables
inline constexpr std::size_t ChartPlaceNameCapacity = 78;
inline constexpr std::size_t ChartNameCapacity = 255;

// Body slots.
enum ChartSlot : int {
    SlotSun = 0,
    SlotMoon = 1,
    SlotMercury = 2,
    SlotVenus = 3,
    SlotMars = 4,
    SlotJupiter = 5,
    SlotSaturn = 6,
    SlotUranus = 7,
    SlotNeptune = 8,
    SlotPluto = 9,
    SlotChiron = 10,
    SlotCeres = 11,
    SlotJuno = 12,
    SlotPallas = 13,
    SlotVesta = 14,
    SlotEclipse = 15,
    SlotEclipseNext = 16,
    SlotNewMoon = 17,
    SlotAsc = 18,
    SlotIC = 21,
    SlotDSC = 24,
    SlotMC = 27,
    SlotNorthNode = 30,
    SlotSouthNode = 31,
    SlotWhiteMoon = 32,
    SlotBlackMoon = 33,
    SlotPicture = 34,
    SlotFortune = 35,
    SlotPartSaturn = 36,
    SlotProserpine = 37,
    SlotEastPoint = 38,
    SlotVertex = 39
};
// Slot of the cusp of house 1..12.
constexpr int CuspSlot(int house)
{
    return SlotAsc + house - 1;
}

// The program's names of the body slots, shown in lists and tables.
inline constexpr std::array<const char*, ChartSlotCount> ChartSlotNames = {
    "Sun",         "Moon",       "Mercury",      "Venus",      "Mars",       "Jupiter",    "Saturn",
    "Uranus",      "Neptune",    "Pluto",        "Chiron",     "Ceres",      "Juno",       "Pallas",
    "Vesta",       "Eclipse",    "Eclipse Next", "New Moon",   "Asc",        "2-H",        "3- H",
    "IC",          "5- H",       "6- H",         "DSC",        "8- H",       "9- H",       "MC",
    "11- H",       "12- H",      "North Node",   "South Node", "White Moon", "Black Moon", "Picture",
    "Prs Fortune", "Prs Saturn", "Proserpine",   "Ep",         "Vx"};

using ChartDoubles40 = std::array<double, ChartSlotCount>;
using ChartDoubles15 = std::array<double, ChartBodyCount>;
using ChartSingles10 = std::array<float, ChartPhaseCount>;
using ChartFlagWords = std::array<std::uint16_t, ChartSlotCount>;

inline ChartDoubles40 EmptyDoubles40()
{
    ChartDoubles40 a;
    a.fill(EmptyValue);
    return a;
}
inline ChartDoubles15 EmptyDoubles15()
{
    ChartDoubles15 a;
    a.fill(EmptyValue);
    return a;
}
inline ChartSingles10 EmptySingles10()
{
    ChartSingles10 a;
    a.fill(static_cast<float>(EmptyValue));
    return a;
}

// The contact block of a chart: the person's postal address and e-mail text.
inline constexpr std::size_t ContactAddressCapacity = 70;
inline constexpr std::size_t ContactEMailCapacity = 69;
struct TContactBlock
{
    std::string Address; // at most ContactAddressCapacity characters
    std::string EMail;   // at most ContactEMailCapacity characters; lines end in a carriage return
    bool operator==(const TContactBlock&) const = default;
};

// Fields in the record's order.
struct TChartRecord
{
    double T = 0;                          // moment, Julian centuries from 1900.0, universal time
    std::int32_t Year = 2000;              // local calendar year
    std::int32_t Month = 1;                // 1..12
    std::int32_t Day = 1;                  // 1..31
    double Time = 0;                       // local clock time, H.MMSS
    double Zone = 0;                       // time zone, H.MMSS hours, east positive (New York is -5)
    std::string PlaceName;                 // at most ChartPlaceNameCapacity characters
    double Latitude = 0;                   // D.MMSS, north positive
    double Longitude = 0;                  // D.MMSS, east positive
    double Height = 0;                     // height of the place (not used by the computation)
    std::string ChartName;                 // at most ChartNameCapacity characters
    ChartFlagWords BodyOn{};               // nonzero: compute this slot (1 first group, 9 second group)
    TContactBlock Contact;                 // address and e-mail of the chart's person
    std::uint8_t Sex = 0;                  // 0 female, 1 male
    std::int32_t Relation = 0;             // 0..4: stranger, mother, father, daughter, son
    ChartDoubles40 Lon = EmptyDoubles40(); // kind 0
    ChartDoubles40 LonNext = EmptyDoubles40();
    ChartDoubles40 HelioLon = EmptyDoubles40(); // kind 4
    ChartDoubles40 SidLon = EmptyDoubles40();   // kind 5
    ChartDoubles40 SidLonNext = EmptyDoubles40();
    ChartDoubles40 DracLon = EmptyDoubles40(); // kind 6
    ChartDoubles40 DracLonNext = EmptyDoubles40();
    ChartDoubles40 DecLon = EmptyDoubles40(); // kind 8
    ChartDoubles40 DecLonNext = EmptyDoubles40();
    ChartDoubles40 Dec = EmptyDoubles40(); // kind 3
    ChartDoubles40 DecNext = EmptyDoubles40();
    ChartDoubles15 Lat = EmptyDoubles15();        // kind 1
    ChartDoubles15 RA = EmptyDoubles15();         // kind 2
    ChartDoubles15 Dist = EmptyDoubles15();       // geocentric distance, AU (the extra quantity)
    ChartDoubles15 HelioLat = EmptyDoubles15();   // kind 10
    ChartDoubles15 Radius = EmptyDoubles15();     // heliocentric distance, AU (Sun's slot: the Earth's)
    ChartDoubles15 MundanePos = EmptyDoubles15(); // kind 7
    ChartDoubles15 Speed = EmptyDoubles15();      // degrees per day (motion form only)
    ChartDoubles15 Altitude = EmptyDoubles15();
    ChartSingles10 Phase = EmptySingles10(); // kind 9
    ChartSingles10 PhaseNext = EmptySingles10();
    double TopoMoonLon = EmptyValue;
    double TopoMoonLat = EmptyValue;
    double SiderealShift = EmptyValue; // minus the ayanamsa at T
    double EclipsePrevT = EmptyValue;  // last solar eclipse at or before T
    double EclipseNextT = EmptyValue;  // first solar eclipse at or after T
};

} // namespace qv
