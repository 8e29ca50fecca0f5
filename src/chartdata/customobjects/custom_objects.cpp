/*
 * Turns a choice made for a user object into a filled record, then into an object that sits in a
 * free slot of the user object list. Every fill passes through SetCommon for the shared fields,
 * adds the fields of its kind and ends in WithGlyph, whose text it returns. MakeCustomObject then
 * picks the class by the kind stored in the record, and RegisterCustomObject assigns the slot and
 * hands over ownership. AddAsteroidLines runs that whole path for a batch of lines, reusing one
 * record. The force table is independent of this and works from masses and distances alone.
 */
#include "chartdata/customobjects/custom_objects.hpp"

#include "astro/bodyvalues/fixed_star_catalogue.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/text/short_text.hpp"
#include "events/userobjects/user_object_fields.hpp"
#include "events/userobjects/user_object_storage.hpp"
#include "events/userobjects/user_objects.hpp"

#include <charconv>
#include <cstdio>

namespace qv {

const std::array<const char*, 8> UranianPlanetNames = {"Cupido",  "Hades",   "Zeus",     "Kronos",
                                                       "Appolon", "Admetos", "Vulkanus", "Poseidon"};
// Paired by index with UranianPlanetNames, so both arrays must keep the same order.
const std::array<unsigned char, 8> UranianPlanetGlyphCodes = {101, 104, 107, 112, 163, 172, 178, 189};
const std::array<const char*, 4> NodeKindNames = {"Asc. Node", "Dsc Node", "Perihelion", "Aphelion"};
// Indexed by body number like BodyNames, since MakeForceTable takes the label and the mass of a
// row with the same index.
const std::array<double, 10> BodyMassesInSuns = {1.0,
                                                 3.643097847536355e-08,
                                                 1.6601230151154201e-07,
                                                 2.44784259392984e-06,
                                                 3.227149362153929e-07,
                                                 0.000954794308662085,
                                                 0.0002858367871945119,
                                                 4.372731645458918e-05,
                                                 5.1775913844879365e-05,
                                                 3.3333333333333335e-07};

namespace {

constexpr double PlanetSpanDays = 365.256;
constexpr double StarSpanDays = 83'950'000;
constexpr int SlotCount = 40;

// Spans are stored in Julian centuries of 36525 days; 4 years come to about 0.04.
double YearsToCenturies(double Years)
{
    return Years * TropicalYearDays / DaysPerJulianCentury;
}

double DaysToCenturies(double Days)
{
    return Days / DaysPerJulianCentury;
}

std::string Cut(const std::string& Text, std::size_t Length)
{
    return Text.substr(0, Length);
}

// Writes the fields that every kind shares. The two markers are packed into one 16-bit field,
// MarkerA in the low byte and MarkerB in the high byte: 1 and 3 give 1 + 3 * 256 = 769.
void SetCommon(TNewObjectRecord& r, std::int32_t Kind, const std::string& Name, const std::string& Code,
               double Value, double SpanCenturies, int MarkerA, int MarkerB)
{
    SetObjectKind(r, Kind);
    r.Text1 = Cut(Name, NewObjectLongTextCapacity);
    r.Text2 = Cut(Code, NewObjectLongTextCapacity);
    SetObjectValue(r, Value);
    SetObjectSpan(r, SpanCenturies);
    r.Small2 = static_cast<std::int16_t>((MarkerA & 0xFF) | ((MarkerB & 0xFF) << 8));
}

// The checked access throws for a body outside the table; a negative body becomes a huge index and
// throws as well.
std::string PlanetGlyph(int Body)
{
    return BodyGlyphRecords.at(static_cast<std::size_t>(Body)).Glyph;
}

// Common part of the finder asteroids, Isis and Nibiru. It resets the Uranian index and the two
// short texts because the record is reused and may still hold those of an earlier Uranian planet
// or star. The glyph is left to the caller, hence the empty result.
std::string FillAsteroid(TNewObjectRecord& r, const std::string& Name, std::int32_t Number, double Years)
{
    SetCommon(r, UserObjectAsteroid, Name, UpperCaseAscii(Name), 1.0, YearsToCenturies(Years), 1, 1);
    SetUranianIndex(r, 0);
    SetAsteroidNumber(r, Number);
    r.Text3.clear();
    r.Text4.clear();
    return {};
}

// Splits at each "@" and keeps empty pieces, so that the field numbers stay fixed: "A@12@@7" gives
// four fields with the third empty. A line without "@" gives one field.
std::vector<std::string> AtFields(const std::string& Line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = Line.find('@', start);
        fields.push_back(TrimShort(
            std::string_view(Line).substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

// N counts from 1; a field the line does not have reads as empty text, so short lines need no
// check by the caller.
std::string Field(const std::vector<std::string>& Fields, std::size_t N)
{
    return N >= 1 && N <= Fields.size() ? Fields[N - 1] : std::string();
}

// Three significant digits, padded to at least five characters, after two blanks; very small
// ratios switch to exponent form, such as 3.82e-05.
std::string Formatted(double Value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%5.3g", Value);
    return std::string("  ") + text;
}

// The record's glyph: the template with the object's glyph text.
std::string WithGlyph(TNewObjectRecord& Record, const std::string& Glyph)
{
    // Replacing the whole glyph part first keeps settings of the previous object's glyph out of
    // this one.
    Record.Glyph = NewObjectGlyphTemplate();
    Record.Glyph.Glyph = Cut(Glyph, GlyphCapacity);
    return Record.Glyph.Glyph;
}

// Keeps zero out of the divisions of MakeForceTable. A NaN fails both comparisons and so counts as
// unusable too.
bool Usable(double Distance)
{
    return Distance > 0 && Distance < 1e9;
}

} // namespace

std::string FillAsteroidRecord(TNewObjectRecord& Record, const std::string& FinderLine)
{
    const auto fields = AtFields(FinderLine);
    std::int32_t number = 0;
    const std::string numberText = Field(fields, 2);
    // Reads the leading digits and ignores what follows; a missing, unreadable or overflowing
    // number leaves 0.
    std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    double years = 4;
    const std::string spanText = Field(fields, 4);
    double span = 0;
    const auto [end, ec] = std::from_chars(spanText.data(), spanText.data() + spanText.size(), span);
    // The span has to be a number to its last character; "7x" or an empty field keeps the 4 years.
    if (ec == std::errc() && end == spanText.data() + spanText.size() && !spanText.empty()) years = span;
    FillAsteroid(Record, Field(fields, 1), number, years);
    return WithGlyph(Record, Cut(Field(fields, 5), GlyphCapacity));
}

std::string FillIsisRecord(TNewObjectRecord& Record)
{
    // EphemerisKnowsAsteroid adds 10000 to an asteroid number to get the body number. Storing 48 -
    // 10000 = -9952 therefore leads back to body 48, outside the numbered asteroids.
    FillAsteroid(Record, "Transpluto-Isis", 48 - 10000, 350);
    return WithGlyph(Record, "I");
}

std::string FillNibiruRecord(TNewObjectRecord& Record)
{
    FillAsteroid(Record, "Nibiru", 49 - 10000, 3500);
    return WithGlyph(Record, "N");
}

// An index outside 0..7 throws at the name lookup, before the record is changed. The code is the
// start of the name, "Cup" for index 0, and the span of 146000 days is just under 4 centuries.
std::string FillUranianRecord(TNewObjectRecord& Record, int Index)
{
    const std::string name = UranianPlanetNames.at(static_cast<std::size_t>(Index));
    SetCommon(Record, UserObjectUranian, name, name.substr(0, 3), 1.0, DaysToCenturies(146000), 1, 1);
    SetUranianIndex(Record, Index);
    return WithGlyph(
        Record,
        std::string(1, static_cast<char>(UranianPlanetGlyphCodes.at(static_cast<std::size_t>(Index)))));
}

// Builds the name from the choices: body 2 with TurningRetroToDirect and TurningForward gives
// "Mercury TP R->D F". TurningEither adds no arrow, and any direction other than TurningForward is
// shown as "B".
std::string FillTurningPointRecord(TNewObjectRecord& Record, int Body, int Change, int Direction)
{
    std::string name = std::string(BodyNames.at(static_cast<std::size_t>(Body))) + " TP";
    if (Change == TurningRetroToDirect) name += " R->D";
    if (Change == TurningDirectToRetro) name += " D->R";
    name += Direction == TurningForward ? " F" : " B";
    SetCommon(Record, UserObjectTurningPoints, name, "TP", 0, DaysToCenturies(PlanetSpanDays), 0, 10);
    // The choices themselves travel in this block, narrowed to one byte each; the name is display
    // text.
    TStationBlock b;
    b.Body = static_cast<std::uint8_t>(Body);
    b.Change = static_cast<std::uint8_t>(Change);
    b.Direction = static_cast<std::uint8_t>(Direction);
    SetStationBlock(Record, b);
    return WithGlyph(Record, Cut(PlanetGlyph(Body) + " TP", GlyphCapacity));
}

std::string FillNodeRecord(TNewObjectRecord& Record, int Body, int Kind)
{
    const std::string planet = Body == 0 ? "Sun/Earth" : BodyNames.at(static_cast<std::size_t>(Body));
    const std::string kind = NodeKindNames.at(static_cast<std::size_t>(Kind));
    SetCommon(Record, UserObjectNode, planet + " " + kind, "NODE", 0, DaysToCenturies(PlanetSpanDays), 1, 3);
    SetNodeBody(Record, Body);
    SetNodeKind(Record, Kind);
    // Five characters of the kind follow the planet's glyph, so kind 2 shows as "PERIH" and kind 0
    // as "ASC. " with its blank.
    return WithGlyph(Record, Cut(PlanetGlyph(Body) + " " + UpperCaseAscii(kind.substr(0, 5)), GlyphCapacity));
}

// The order of the bodies is kept in the name, the glyph and the stored pair; swapping the
// arguments gives a different record text.
std::string FillMidpointRecord(TNewObjectRecord& Record, int BodyA, int BodyB)
{
    const auto a = static_cast<std::size_t>(BodyA);
    const auto b = static_cast<std::size_t>(BodyB);
    SetCommon(Record, UserObjectMidpoint, std::string(BodyNames.at(a)) + "/" + BodyNames.at(b), "MIDPOINT", 0,
              DaysToCenturies(PlanetSpanDays), 1, 10);
    SetMidpointBodies(Record, BodyA, BodyB);
    return WithGlyph(Record, Cut(PlanetGlyph(BodyA) + "/" + PlanetGlyph(BodyB), GlyphCapacity));
}

std::string FillStarRecord(TNewObjectRecord& Record, int Index)
{
    const FixedStarEntry& star = FixedStarCatalogue.at(static_cast<std::size_t>(Index));
    const std::string name = star.Name;
    SetCommon(Record, UserObjectStar, name, name.substr(0, 3), star.Magnitude, DaysToCenturies(StarSpanDays),
              0, 9);
    // MakeCustomObject builds the star's lookup name from these two texts, so they must be set
    // along with the index.
    Record.Text3 = Cut(name, NewObjectShortTextCapacity);
    Record.Text4 = Cut(star.Designation, NewObjectShortTextCapacity);
    SetStarIndex(Record, Index);
    return WithGlyph(Record, Cut(UpperCaseAscii(FixedStarDisplayName(Index).substr(0, 5)), GlyphCapacity));
}

std::string FillFixedPointRecord(TNewObjectRecord& Record, int Sign, double Degrees)
{
    // Signs count from 1: sign 4 with 15.5 degrees gives 30 * 3 + 15.5 = 105.5.
    const double longitude = 30.0 * (Sign - 1) + Degrees;
    const std::string name = ZodiacPositionToAbbrText(1, longitude);
    SetCommon(Record, UserObjectFixedPoint, name, UpperCaseAscii(name), 0, DaysToCenturies(PlanetSpanDays), 1,
              3);
    SetFixedPointLongitude(Record, longitude);
    // Clears the pair that an earlier midpoint fill may have left in the reused record.
    SetMidpointBodies(Record, 0, 0);
    return WithGlyph(Record, Cut(ZodiacPositionToText(1, longitude), GlyphCapacity));
}

// Any force kind other than 0 gets the tidal name and glyph, while Choice stores the value as it
// was passed.
std::string FillResultantRecord(TNewObjectRecord& Record, const TByteSet& Bodies, int ForceKind)
{
    const std::string name = ForceKind == 0 ? "Resultant Gravitation" : "Resultant Tidal";
    SetCommon(Record, UserObjectResultant, name, UpperCaseAscii(name), 0, DaysToCenturies(100), 1, 3);
    Record.Bodies = Bodies;
    Record.Choice = ForceKind;
    return WithGlyph(Record, ForceKind == 0 ? "RG" : "RT");
}

// Relies on the kind that SetCommon stored. The null result for other kinds can go straight to
// RegisterCustomObject, which refuses it.
std::unique_ptr<TNewObject> MakeCustomObject(const TNewObjectRecord& Record)
{
    switch (ObjectKind(Record)) {
    case UserObjectAsteroid:
        return std::make_unique<TNewObjectAsteroid>(Record);
    case UserObjectUranian:
        return std::make_unique<TNewUranianPlanet>(Record);
    case UserObjectStar:
        return std::make_unique<TNewStar>(Record, FixedStarLookupName(Record.Text3, Record.Text4));
    case UserObjectTurningPoints:
        return std::make_unique<TNewTurningPoints>(Record);
    case UserObjectNode:
        return std::make_unique<TNewPlNode>(Record);
    case UserObjectMidpoint:
        return std::make_unique<TNewMidpoints>(Record);
    case UserObjectFixedPoint:
        return std::make_unique<TFixPoint>(Record, FixedPointLongitude(Record));
    case UserObjectResultant:
        return std::make_unique<TRDPoint>(Record);
    default:
        return nullptr;
    }
}

BodyNameSource ProgramBodyNames()
{
    // The options are read at each call of the returned function, not when it is made, so a later
    // change of ChartOptions takes effect.
    return [](int Body) { return SwissBodyName(Body, SwissSettingsOf(ChartOptions)); };
}

bool EphemerisKnowsAsteroid(std::int32_t Number, const BodyNameSource& Names)
{
    return UpperCaseAscii(Names(10000 + Number)).find("NOT FOUND") == std::string::npos;
}

// Counts on each listed object holding one of the 40 slots.
int FreeUserObjectPlaces(const TUserObjectList& List)
{
    return SlotCount - List.Count();
}

bool RegisterCustomObject(TUserObjectList& List, std::unique_ptr<TNewObject> Object)
{
    if (!Object) return false;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (List.ObjectInSlot(slot)) continue;
        // The slot is written before the move, because the object belongs to the list afterwards.
        // If no slot is free, the object is destroyed on return.
        Object->Slot = slot;
        return List.Add(std::move(Object));
    }
    return false;
}

// An unknown asteroid is skipped and the remaining lines are still tried; Unknown then stays true.
// A refusal by the list shows only as a smaller Added. Afterwards the record describes the last
// line, whether or not that one was added.
AsteroidAddResult AddAsteroidLines(TUserObjectList& List, TNewObjectRecord& Record,
                                   const std::vector<std::string>& FinderLines, const BodyNameSource& Names)
{
    AsteroidAddResult result;
    for (const std::string& line : FinderLines) {
        FillAsteroidRecord(Record, line);
        if (!EphemerisKnowsAsteroid(AsteroidNumber(Record), Names)) {
            result.Unknown = true;
            continue;
        }
        if (RegisterCustomObject(List, MakeCustomObject(Record))) ++result.Added;
    }
    return result;
}

// Compares each body's pull with that of the reference in row 1, as m / d^2 for gravity and m /
// d^3 for the tide. With the Sun at distance 1 and Jupiter at 5, Jupiter gets 0.000954794 / 25 =
// 3.82e-05 and 0.000954794 / 125 = 7.64e-06. Distances[0] belongs to the reference in both modes,
// so it has to be filled for "Helio" too.
ForceTable MakeForceTable(bool Helio, const std::array<double, 10>& Distances)
{
    ForceTable t;
    t[0][1] = Helio ? " Gravity from (Earth=1)" : " Gravity from (Sun=1)";
    t[0][2] = Helio ? " Tidal from (Earth=1)" : " Tidal from (Sun=1)";
    const double referenceMass = Helio ? EarthMassInSuns : BodyMassesInSuns[0];
    const double d0 = Distances[0];
    for (std::size_t i = 0; i < 10; ++i) {
        std::array<std::string, 3>& row = t[i + 1];
        row[0] = i == 0 && Helio ? "Earth" : BodyNames[i];
        if (i == 0) {
            row[1] = row[2] = "  1";
        } else if ((Helio && i == 1) || !Usable(Distances[i]) || !Usable(d0)) {
            // The Moon has no value in the heliocentric table. An unusable reference distance puts
            // the stars in every row below the first.
            row[1] = row[2] = "  ***";
        } else {
            const double d = Distances[i];
            const double m = BodyMassesInSuns[i];
            row[1] = Formatted((m / (d * d)) / (referenceMass / (d0 * d0)));
            row[2] = Formatted((m / (d * d * d)) / (referenceMass / (d0 * d0 * d0)));
        }
    }
    return t;
}

} // namespace qv
