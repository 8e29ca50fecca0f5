#pragma once
// The phenomena: for every chosen body a list of consecutive states (the sign it is in, its mundane
// house, the term, face, decanate, duad, degree or equal part it is in, its phase, direct or
// retrograde motion) or, for the whole strip, the Moon's sign or the planetary hours, each state with
// the moment it begins, its colour and its glyph label.
//
// The calculation samples each body's quantity at fixed steps (one single-body computation a sample)
// and interpolates a boundary's crossing linearly inside the step; the step follows from the mode and
// the bodies. The bodies are scanned in parts at once (core/parallel), each into its own list, so the
// result is the same whatever the parts. The chart options are the caller's: the parallax choice goes
// into them, the program-wide options are never touched.
#include "astro/chart/chart_options.hpp"
#include "core/lists/byte_set.hpp"
#include "core/lists/pair_lists.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace qv {

struct WorkMonitor;

inline constexpr int PhenomenaModeCount = 7;
inline constexpr int PhenomenaDivisionCount = 11;
inline constexpr int PhenomenaBodyLists = 40;

enum PhenomenaMode : int {
    PhenomenaMoonPosition = 0,
    PhenomenaPositions = 1,
    PhenomenaDirectRetrograde = 2,
    PhenomenaInMundo = 3,
    PhenomenaDivisions = 4,
    PhenomenaPlanetaryHours = 5,
    PhenomenaPhases = 6,
};

enum PhenomenaCoordinate : int {
    CoordinateGeo = 0,
    CoordinateHelio,
    CoordinateInMundo,
    CoordinateRAsc,
    CoordinateSidereal
};

enum PhenomenaDivision : int {
    DivisionEgyptianTerms = 0,
    DivisionPtolemaicTerms,
    DivisionFaces,
    DivisionDecanates,
    DivisionDegrees,
    DivisionParts,
    DivisionClassicDuads,
    DivisionModernDuads,
    DivisionDuadZodiac,
    DivisionEgyptianTermsOfDuads,
    DivisionPtolemaicTermsOfDuads,
};

extern const std::array<const char*, PhenomenaModeCount> PhenomenaModeCaptions;
extern const std::array<const char*, PhenomenaDivisionCount> PhenomenaDivisionCaptions;
extern const std::array<const char*, 5> PhenomenaCoordinateCaptions;

// Colours ($00BBGGRR): by sign Aries .. Pisces, by phase 1..8, by body slot 0..9, and the motions.
extern const std::array<std::int32_t, 12> SignColours;
extern const std::array<std::int32_t, 8> PhaseColours;
extern const std::array<std::int32_t, 10> ObjectColours;
inline constexpr std::int32_t DirectColour = 0x0091FEFF;
inline constexpr std::int32_t RetrogradeColour = 0x00B9B8B7;

struct PhenomenaSettings
{
    int Mode = PhenomenaMoonPosition;
    TByteSet Chosen = MakeByteSet({0, 2, 3, 4, 5, 6}); // Sun, Mercury, Venus, Mars, Jupiter, Saturn
    int Division = DivisionFaces;
    int Coordinate = CoordinateGeo;
    bool SiderealZodiac = false; // mode 1
    int Parts = 72;              // N of "Parts", 2 and up
    bool Subdivide = false;      // planetary hours
    int Subdivision = 7;
    int HoursPerDay = 24;
    int Parallax = 0; // 0 as the options say, 1 use, 2 do not use
};

// The bar range of the astro series object and the exchange place (decimal degrees, east positive).
struct PhenomenaRange
{
    double T0 = 0, T1 = 0;
    double Latitude = 0, Longitude = 0;
    bool Intraday = false;
};

struct PhenomenaResult
{
    int Mode = 0;
    TOrvuDoubleAndStringList Main;                                   // modes 0 and 5
    std::array<TOrvuDoubleAndStringList, PhenomenaBodyLists> Bodies; // the other modes, by slot
    TByteSet Working;                                                // the working set of the calculation
    void Clear();
};

// Appends a state (text colour 0) unless it repeats the list's last in text and moment: a boundary
// that lies exactly on a sample is found by both steps that share it and is listed once. True when added.
bool AddPhenomenonState(TOrvuDoubleAndStringList& List, const std::string& Text, std::int32_t Colour,
                        double Moment);

// The chosen set reduced by the mode: mode 2 slots 2..14 and 30, mode 3 slots 0..9, mode 6 slots 1..9.
TByteSet PhenomenaWorkingSet(int Mode, const TByteSet& Chosen);
// The main step S in T units for the settings and the data (Options' parallax after the choice).
double PhenomenaStep(const PhenomenaSettings& Settings, bool Intraday, bool Parallax);
// The caption of a calculation: the phenomenon's, or in mode 4 the division's followed by a blank
// and the coordinate's when it is not "Geo".
std::string PhenomenaCaption(const PhenomenaSettings& Settings);
// The options with the parallax choice applied.
ChartComputeOptions PhenomenaOptions(const PhenomenaSettings& Settings, const ChartComputeOptions& Options);

// Fills Result (emptied first). Break, when given, is read between steps: once set, the run stops
// and every list is left empty (false). Monitor hears the progress on the calling thread. Parts 0:
// one part for every hardware thread.
bool CalculatePhenomena(const PhenomenaSettings& Settings, const PhenomenaRange& Range,
                        const ChartComputeOptions& Options, PhenomenaResult& Result,
                        const std::atomic<bool>* Break = nullptr, const WorkMonitor* Monitor = nullptr,
                        int Parts = 0);

} // namespace qv
