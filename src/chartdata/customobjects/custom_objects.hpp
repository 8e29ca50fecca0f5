#pragma once
// The Customize Objects dialog's engine: the description record filled for each kind of user object,
// the object made from it, the asteroid check against the ephemeris and the table of the forces of
// Sun to Pluto that a resultant point sums. The dialog keeps one record for its whole showing; every
// fill writes the fields of its kind and leaves the others as the previous fill left them.
#include "core/glyphs/glyph_tables.hpp"
#include "core/lists/byte_set.hpp"
#include "core/objectbases/user_object_base.hpp"
#include "core/time/julian_time.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TUserObjectList;

// The eight Uranian planets, Cupido to Poseidon, and their symbol-font characters.
extern const std::array<const char*, 8> UranianPlanetNames;
extern const std::array<unsigned char, 8> UranianPlanetGlyphCodes;

// The choices of the turning-point and node tabs.
inline constexpr int TurningRetroToDirect = 0;
inline constexpr int TurningDirectToRetro = 1;
inline constexpr int TurningEither = 2;
inline constexpr int TurningBackward = 0;
inline constexpr int TurningForward = 1;
extern const std::array<const char*, 4> NodeKindNames; // "Asc. Node", "Dsc Node", "Perihelion", "Aphelion"

// The fills. Each sets the record's glyph to the template (NewObjectGlyphTemplate) with the new
// object's glyph text (cut at 12 characters) and returns that text; the name is cut at 100.
// An asteroid line of the asteroid finder: fields separated by "@", 1 the name, 2 the number, 4 the
// span in tropical years (4 when it does not read), 5 the glyph.
std::string FillAsteroidRecord(TNewObjectRecord& Record, const std::string& FinderLine);
std::string FillIsisRecord(TNewObjectRecord& Record);
std::string FillNibiruRecord(TNewObjectRecord& Record);
std::string FillUranianRecord(TNewObjectRecord& Record, int Index);
// Star Index of FixedStarCatalogue: its name, code (its first 3 characters), magnitude, designation;
// the glyph is the first 5 characters of its list line in upper case.
std::string FillStarRecord(TNewObjectRecord& Record, int Index);
// Body 2 (Mercury) to 9 (Pluto); the glyphs come from the body glyph table.
std::string FillTurningPointRecord(TNewObjectRecord& Record, int Body, int Change, int Direction);
// Body 0 (Sun/Earth) to 9; Kind 0..3 as NodeKindNames.
std::string FillNodeRecord(TNewObjectRecord& Record, int Body, int Kind);
std::string FillMidpointRecord(TNewObjectRecord& Record, int BodyA, int BodyB);
// Sign 1..12 and the degrees within it.
std::string FillFixedPointRecord(TNewObjectRecord& Record, int Sign, double Degrees);
// Force kind 0 gravitation, 1 tide.
std::string FillResultantRecord(TNewObjectRecord& Record, const TByteSet& Bodies, int ForceKind);

// The object of the record's kind (nullptr for a kind this dialog does not make).
std::unique_ptr<TNewObject> MakeCustomObject(const TNewObjectRecord& Record);

// The ephemeris's name of a body number; the program's is the Swiss Ephemeris with the chart options.
using BodyNameSource = std::function<std::string(int Body)>;
BodyNameSource ProgramBodyNames();
// False when the ephemeris's name of body 10000 + Number, in upper case, contains "NOT FOUND".
bool EphemerisKnowsAsteroid(std::int32_t Number, const BodyNameSource& Names);

// The body slots a new object can take: the slots the list does not hold yet.
int FreeUserObjectPlaces(const TUserObjectList& List);
// Puts the object into the first free slot and hands it to the list; false when none is free.
bool RegisterCustomObject(TUserObjectList& List, std::unique_ptr<TNewObject> Object);

// The outcome of adding asteroids: how many the list took, whether the ephemeris missed one.
struct AsteroidAddResult
{
    int Added = 0;
    bool Unknown = false;
};
AsteroidAddResult AddAsteroidLines(TUserObjectList& List, TNewObjectRecord& Record,
                                   const std::vector<std::string>& FinderLines, const BodyNameSource& Names);

// The force table: 11 rows of 3 columns; row 0 the headings, rows 1..10 Sun (or "Earth") to Pluto.
// Distances are those of bodies 0..9 in the current chart: geocentric ones for "Geo", heliocentric
// ones for "Helio" (index 0 then the Earth's distance from the Sun, unused).
using ForceTable = std::array<std::array<std::string, 3>, 11>;
extern const std::array<double, 10> BodyMassesInSuns; // Sun 1, Moon to Pluto
inline constexpr double EarthMassInSuns = 2.915451895043732e-06;
ForceTable MakeForceTable(bool Helio, const std::array<double, 10>& Distances);

} // namespace qv
