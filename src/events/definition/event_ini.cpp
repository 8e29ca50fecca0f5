/*
 * Stores event definitions in sections of an ini file and reads them back, driven by one table of
 * keys per event kind. EventWrite puts down the keys common to all kinds and then the rows of the
 * event's kind; EventRead takes the common keys first, since `_T` among them selects the rows to
 * follow. Both reach the fields through the accessors held in the rows, so a key's name, encoding
 * and default are stated once. Reading works on a copy and can be rejected by a lost body or by a
 * check tied to a row, in which case the caller's definition is untouched. Row order matters where
 * a check depends on an earlier key. Ruler conditions and waves have text forms of their own, with
 * writer and reader paired at the end.
 */
#include "events/definition/event_ini.hpp"

#include "core/base/empty_value.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/text/number_text.hpp"
#include "events/definition/default_event_defs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>
#include <vector>

namespace qv {

namespace {

// ---------------------------------------------------------------------------------------------------
// The key table: per kind, its keys in writing order, each with the field it names, its encoding, its
// default when absent (or kept: the field stays as the caller passed it) and whether it holds bodies
// that older numberings renumber. EventWrite and EventRead both walk this one table.

enum class Code : std::uint8_t { Int, Bool, Dbl, Set, Set3, Set2, Arr, Txt, Rc, Cc, Wave };

// Acted on by ReadKey alone, and only while a renumbering mode is set; WriteKey ignores it and
// writes bodies as the event holds them. Yes and KeepLost differ only for Int rows, as a set row
// is renumbered the same way for either.
enum class Renumber : std::uint8_t {
    No,
    Yes,     // a set keeps the members with a counterpart; a single body without one rejects the event
    KeepLost // a single body without a counterpart holds 255 and reading goes on (the kind checks it)
};

// A check made right after the key is read; failing it rejects the event.
enum class Check : std::uint8_t {
    None,
    PictureHasBodies,     // kind 16: `PT8` neither empty nor {255}
    InterceptedBodyKnown, // kind 18: with `IPL4` 0 the body `IPL2` must have a counterpart
};

// A plain function pointer that returns a reference into whichever event it is given, so one
// static table serves all events. The active alternative of FieldAccess also records the field's
// type; a field of a type outside that list does not compile as a row.
template <class T> using Accessor = T& (*)(TEventDef&);
using FieldAccess =
    std::variant<Accessor<std::uint8_t>, Accessor<std::int8_t>, Accessor<std::int32_t>, Accessor<double>,
                 Accessor<TByteSet>, Accessor<TRulerCondition>, Accessor<TChangeCondition>,
                 Accessor<TWaveDef>, Accessor<TAsteroidList>, Accessor<TShortText<TermLettersCapacity>>,
                 Accessor<TShortText<FundamentalNameCapacity>>>;

// An empty type whose only purpose is to select the overloads that keep the caller's value. It
// lets a table entry say `kept` in the place where another entry gives a number or a set.
struct KeptTag
{
};
constexpr KeptTag kept;

// Encoding decides which default counts: Number for Int, Bool and Dbl, Members for Set. Kept
// overrides both and is also honoured by Txt. Arr falls back to the field's present contents in
// any case, while Set3, Set2, Rc, Cc and Wave have a fixed default in ReadKey and look at none of
// these members.
struct KeyRow
{
    // A bare pointer is enough because the keys in the table are string literals, which live as
    // long as the program.
    const char* Key = "";
    Code Encoding = Code::Int;
    FieldAccess Field;
    bool Kept = false;
    double Number = 0; // default of an Int, Bool or Dbl key
    TByteSet Members;  // default of a Set key
    Renumber Bodies = Renumber::No;
    Check After = Check::None;
};

const TByteSet NoMembers;
constexpr Renumber R = Renumber::Yes;

// Key and field of a kind's parameter: F(Aspect, A1) is the key "A1" and the field d.Aspect.A1.
#define F(Kind, Field) #Field, FieldAccess(+[](TEventDef & d) -> auto& { return d.Kind.Field; })

KeyRow Row(const char* key, Code code, FieldAccess field, double number, Renumber bodies = Renumber::No)
{
    KeyRow r;
    r.Key = key;
    r.Encoding = code;
    r.Field = field;
    r.Number = number;
    r.Bodies = bodies;
    return r;
}
KeyRow Row(const char* key, Code code, FieldAccess field, KeptTag, Renumber bodies = Renumber::No)
{
    // The literal 0 selects the overload that takes a number. It is never used as a default, since
    // ReadKey looks at Kept first.
    KeyRow r = Row(key, code, field, 0, bodies);
    r.Kept = true;
    return r;
}
KeyRow Int(const char* key, FieldAccess field, double number, Renumber bodies = Renumber::No)
{
    return Row(key, Code::Int, field, number, bodies);
}
KeyRow Int(const char* key, FieldAccess field, KeptTag, Renumber bodies = Renumber::No)
{
    return Row(key, Code::Int, field, kept, bodies);
}
KeyRow Dbl(const char* key, FieldAccess field, double number)
{
    return Row(key, Code::Dbl, field, number);
}
KeyRow Dbl(const char* key, FieldAccess field, KeptTag)
{
    return Row(key, Code::Dbl, field, kept);
}
KeyRow Set(const char* key, FieldAccess field, const TByteSet& members, Renumber bodies = Renumber::No)
{
    // The default of a set lives in Members, so Number just gets a filler 0 here.
    KeyRow r = Row(key, Code::Set, field, 0, bodies);
    r.Members = members;
    return r;
}
KeyRow Set(const char* key, FieldAccess field, KeptTag, Renumber bodies = Renumber::No)
{
    return Row(key, Code::Set, field, kept, bodies);
}
// Small sets, rulership and change conditions and waves always have the default of their encoding.
KeyRow Set3(const char* key, FieldAccess field)
{
    // The 0 is a filler here and in the four helpers below; ReadKey supplies the default itself:
    // an empty set, an empty text, or the text of DefaultWaveDef for a wave.
    return Row(key, Code::Set3, field, 0);
}
KeyRow Set2(const char* key, FieldAccess field)
{
    return Row(key, Code::Set2, field, 0);
}
KeyRow Rc(const char* key, FieldAccess field)
{
    return Row(key, Code::Rc, field, 0);
}
KeyRow Cc(const char* key, FieldAccess field)
{
    return Row(key, Code::Cc, field, 0);
}
KeyRow Wave(const char* key, FieldAccess field)
{
    return Row(key, Code::Wave, field, 0);
}
KeyRow Txt(const char* key, FieldAccess field)
{
    return Row(key, Code::Txt, field, 0); // absent: the empty text
}
KeyRow Txt(const char* key, FieldAccess field, KeptTag)
{
    return Row(key, Code::Txt, field, kept);
}
KeyRow Arr(const char* key, FieldAccess field, KeptTag)
{
    // Marked kept to match ReadKey, which offers the current list as the fallback for an array.
    return Row(key, Code::Arr, field, kept);
}
KeyRow Bool(const char* key, FieldAccess field, KeptTag)
{
    return Row(key, Code::Bool, field, kept);
}
// Attaches a check to a finished row. ReadKey runs it straight after that row's key, so whatever
// the check looks at must belong to this row or to one placed earlier in the same kind.
KeyRow Then(KeyRow r, Check check)
{
    r.After = check;
    return r;
}

// Item I of kind 36's array PRICE_1, stored under the key "PRICE_1_<I + 1>".
template <std::size_t I> std::int8_t& PriceItem(TEventDef& d)
{
    // The index is a template parameter because an accessor is a plain function pointer and cannot
    // carry one at run time. Items count from 0 and keys from 1, so PriceItem<0> goes with
    // "PRICE_1_1" and PriceItem<9> with "PRICE_1_10".
    return d.PricePattern.PRICE_1[I];
}

using KindRows = std::vector<KeyRow>;

// F turns the field's own name into the key, so renaming a field in TEventDef also renames its key
// and sections already stored would no longer match. Changing a default changes how sections that
// lack the key are read. The order of rows within a kind is the order of writing and of reading.
std::array<KindRows, EventKindCount> MakeKeyTable()
{
    const TByteSet one = MakeByteSet({1});
    const TByteSet sun = MakeByteSet({0});
    std::array<KindRows, EventKindCount> t;
    t[EventKind::ZodiacPosition] = {
        Int(F(ZodiacPosition, P0), 0),         Set(F(ZodiacPosition, P1), NoMembers, R),
        Set(F(ZodiacPosition, P2), NoMembers), Set(F(ZodiacPosition, P3), NoMembers),
        Int(F(ZodiacPosition, P4), 0),         Int(F(ZodiacPosition, P5), 0),
        Int(F(ZodiacPosition, P6), 0)};
    t[EventKind::Motion] = {Int(F(Motion, V0), 0), Set(F(Motion, V1), NoMembers, R),
                            Set3(F(Motion, V2)),   Set2(F(Motion, V3)),
                            Set2(F(Motion, V4)),   Int(F(Motion, V5), 0)};
    t[EventKind::Aspect] = {Int(F(Aspect, A0), 0),   Set(F(Aspect, A1), NoMembers, R),
                            Rc(F(Aspect, A11)),      Set(F(Aspect, A2), NoMembers),
                            Int(F(Aspect, A3), 0),   Set(F(Aspect, A4), NoMembers, R),
                            Rc(F(Aspect, A44)),      Set2(F(Aspect, A5)),
                            Dbl(F(Aspect, A6), 1.0), Int(F(Aspect, V7), 0),
                            Int(F(Aspect, A8), 0),   Int(F(Aspect, A9), 1),
                            Int(F(Aspect, A55), 0),  Int(F(Aspect, A57), 0)};
    t[EventKind::Midpoint] = {Int(F(Midpoint, M0), 0),
                              Set(F(Midpoint, M1), NoMembers, R),
                              Set(F(Midpoint, M2), NoMembers, R),
                              Set(F(Midpoint, M3), NoMembers),
                              Int(F(Midpoint, M4), 0),
                              Set(F(Midpoint, M5), NoMembers, R),
                              Dbl(F(Midpoint, M6), 1.0),
                              Int(F(Midpoint, M7), 0),
                              Int(F(Midpoint, M8), 1),
                              Int(F(Midpoint, M9), 0)};
    t[EventKind::PositionRange] = {
        Int(F(PositionRange, C0), 0),         Set(F(PositionRange, C1), NoMembers, R),
        Set(F(PositionRange, C2), NoMembers), Int(F(PositionRange, C3), 0),
        Dbl(F(PositionRange, C4), 0.0),       Dbl(F(PositionRange, C5), 0.0)};
    // `V1` is a set for Motion and an integer here. The shared name is no conflict, because a
    // section is read with the rows of a single kind, chosen by `_T` before any of them is used.
    t[EventKind::SpeedRange] = {Int(F(SpeedRange, V1), 0),   Set(F(SpeedRange, V2), NoMembers, R),
                                Int(F(SpeedRange, V3), 0),   Dbl(F(SpeedRange, V4), 0.0),
                                Dbl(F(SpeedRange, V5), 0.0), Int(F(SpeedRange, V6), 2)};
    // Shows the two effects of R side by side: if the single body `D2` has no counterpart in the
    // current numbering the whole event is rejected, whereas the set `D3` merely loses such
    // members.
    t[EventKind::SpeedDifference] = {Int(F(SpeedDifference, D1), 0),
                                     Int(F(SpeedDifference, D2), 0, R),
                                     Set(F(SpeedDifference, D3), NoMembers, R),
                                     Int(F(SpeedDifference, D4), 0),
                                     Dbl(F(SpeedDifference, D5), 0.0),
                                     Dbl(F(SpeedDifference, D6), 0.0),
                                     Int(F(SpeedDifference, D7), 2)};
    t[EventKind::PlanetaryPhase] = {Int(F(PlanetaryPhase, F0), 1, R), Int(F(PlanetaryPhase, F1), 0),
                                    Set(F(PlanetaryPhase, F2), NoMembers),
                                    Set(F(PlanetaryPhase, F3), MakeByteSet({1, 2, 3}))};
    t[EventKind::Angle] = {Int(F(Angle, AN1), 0),   Set(F(Angle, AN2), NoMembers, R),
                           Int(F(Angle, AN3), 0),   Set(F(Angle, AN4), NoMembers, R),
                           Dbl(F(Angle, AN5), 0.0), Dbl(F(Angle, AN6), 1.0),
                           Int(F(Angle, AN61), 0),  Int(F(Angle, AN7), 0),
                           Set2(F(Angle, AN8))};
    t[EventKind::OrbitPoint] = {Int(F(OrbitPoint, O1), 0), Set(F(OrbitPoint, O2), NoMembers, R),
                                Set(F(OrbitPoint, O3), NoMembers), Dbl(F(OrbitPoint, O4), 1.0)};
    t[EventKind::PlanetaryPattern] = {Int(F(PlanetaryPattern, F1), 0),
                                      Set(F(PlanetaryPattern, F2), NoMembers, R),
                                      Rc(F(PlanetaryPattern, F2A)),
                                      Int(F(PlanetaryPattern, F3), 0),
                                      Set(F(PlanetaryPattern, F4), NoMembers, R),
                                      Set(F(PlanetaryPattern, F5), NoMembers),
                                      Dbl(F(PlanetaryPattern, F6), 1.0),
                                      Int(F(PlanetaryPattern, F7), 0)};
    t[EventKind::FrontBack] = {Int(F(FrontBack, LR1), 0), Set(F(FrontBack, LR2), NoMembers, R),
                               Int(F(FrontBack, LR3), 0), Int(F(FrontBack, LR4), 0, R),
                               Int(F(FrontBack, LR5), 0), Dbl(F(FrontBack, LR6), 1.0)};
    t[EventKind::Between] = {Int(F(Between, BT1), 0),    Set(F(Between, BT2), NoMembers, R),
                             Int(F(Between, BT3), 0),    Int(F(Between, BT4), 0, R),
                             Int(F(Between, BT5), 0, R), Dbl(F(Between, BT6), 1.0),
                             Int(F(Between, BT7), 0)};
    t[EventKind::TowardsFrom] = {
        Int(F(TowardsFrom, CT0), 0),   Int(F(TowardsFrom, CT1), 0),    Set(F(TowardsFrom, CT2), NoMembers, R),
        Int(F(TowardsFrom, CT3), 0),   Int(F(TowardsFrom, CT4), 0, R), Int(F(TowardsFrom, CT5), 0),
        Dbl(F(TowardsFrom, CT6), 1.0), Int(F(TowardsFrom, CT7), 1)};
    t[EventKind::Calendar] = {Int(F(Calendar, DAY1), 0),         Set(F(Calendar, DAY2), NoMembers),
                              Set(F(Calendar, DAY3), NoMembers), Set(F(Calendar, DAY4), NoMembers),
                              Int(F(Calendar, DAY5), 0),         Int(F(Calendar, DAY6), 59),
                              Set(F(Calendar, DAY7), NoMembers)};
    t[EventKind::VoidOfCourse] = {Int(F(VoidOfCourse, VC0), 1),
                                  Set(F(VoidOfCourse, VC1), MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9})),
                                  Set(F(VoidOfCourse, VC2), MakeByteSet({1, 2, 3, 4, 5}))};
    // Most keys here keep the passed value, but `PT100` and `PT10` go back to fixed numbers when
    // absent. The check sits on `PT8` so that it sees the set after renumbering.
    t[EventKind::PictureAspect] = {Int(F(PictureAspect, PT1), kept, R),
                                   Int(F(PictureAspect, PT2), kept, R),
                                   Int(F(PictureAspect, PT3), kept, R),
                                   Int(F(PictureAspect, PT35), kept, R),
                                   Int(F(PictureAspect, PT4), kept),
                                   Int(F(PictureAspect, PT5), kept),
                                   Int(F(PictureAspect, PT6), kept),
                                   Int(F(PictureAspect, PT65), kept),
                                   Dbl(F(PictureAspect, PT100), 0.0),
                                   Set(F(PictureAspect, PT7), kept),
                                   Then(Set(F(PictureAspect, PT8), kept, R), Check::PictureHasBodies),
                                   Int(F(PictureAspect, PT9), kept),
                                   Dbl(F(PictureAspect, PT10), 4.0),
                                   Int(F(PictureAspect, PT11), kept),
                                   Int(F(PictureAspect, PT12), kept)};
    t[EventKind::FirstRisingBefore] = {Int(F(FirstRisingBefore, FPB1), kept),
                                       Int(F(FirstRisingBefore, FPB2), kept, R),
                                       Int(F(FirstRisingBefore, FPB3), kept, R)};
    // `IPL2` has to stay ahead of `IPL4`: reading `IPL2` records whether its body was lost, and
    // the check on `IPL4` uses that record. With the rows swapped the check would run before
    // anything was recorded and would accept every event.
    t[EventKind::Interception] = {
        Int(F(Interception, IPL1), kept), Int(F(Interception, IPL2), kept, Renumber::KeepLost),
        Int(F(Interception, IPL3), kept), Then(Int(F(Interception, IPL4), 0), Check::InterceptedBodyKnown),
        Set(F(Interception, IPL5), one)};
    t[EventKind::ZodiacReception] = {Int(F(ZodiacReception, ZR1), kept),
                                     Int(F(ZodiacReception, ZR2), kept, R),
                                     Int(F(ZodiacReception, ZR3), kept, R)};
    t[EventKind::HouseReception] = {Int(F(HouseReception, HR1), kept), Int(F(HouseReception, HR2), kept),
                                    Int(F(HouseReception, HR3), kept)};
    t[EventKind::HouseRuler] = {
        Int(F(HouseRuler, RS1), kept), Int(F(HouseRuler, RS1A), kept), Int(F(HouseRuler, RS2), kept),
        Int(F(HouseRuler, RS3), kept), Set(F(HouseRuler, RS4), kept),  Set(F(HouseRuler, RS5), kept),
        Int(F(HouseRuler, RS6), kept), Int(F(HouseRuler, RS7), kept),  Set(F(HouseRuler, RS8), kept),
        Dbl(F(HouseRuler, RS9), kept), Int(F(HouseRuler, RS10), kept)};
    t[EventKind::Term] = {Int(F(Term, MM1), kept), Int(F(Term, MM2), kept), Txt(F(Term, MM3), kept),
                          Dbl(F(Term, MM4), kept), Int(F(Term, MM5), kept)};
    t[EventKind::Stellium] = {Int(F(Stellium, IS1), kept),    Int(F(Stellium, IS2), kept),
                              Set(F(Stellium, IS3), kept, R), Int(F(Stellium, IS4), kept),
                              Dbl(F(Stellium, IS5), kept),    Dbl(F(Stellium, IS6), kept),
                              Int(F(Stellium, IS7), kept)};
    t[EventKind::Dignity] = {Int(F(Dignity, PD1), kept), Int(F(Dignity, PD2), kept),
                             Int(F(Dignity, PD3), kept), Set(F(Dignity, PD4), kept, R)};
    // `MA4` is a ruler condition and so has no kept form: when its key is absent it is cleared,
    // although its neighbours hold on to the passed values.
    t[EventKind::MoonFirstLastAspect] = {
        Int(F(MoonFirstLastAspect, MA1), kept),    Int(F(MoonFirstLastAspect, MA2), kept),
        Set(F(MoonFirstLastAspect, MA3), kept, R), Set(F(MoonFirstLastAspect, MA3A), kept, R),
        Rc(F(MoonFirstLastAspect, MA4)),           Set(F(MoonFirstLastAspect, MA5), kept)};
    t[EventKind::AsteroidAspect] = {Int(F(AsteroidAspect, ATA1), kept),    Arr(F(AsteroidAspect, ATA2), kept),
                                    Set(F(AsteroidAspect, ATA3), kept),    Int(F(AsteroidAspect, ATA4), kept),
                                    Set(F(AsteroidAspect, ATA5), kept, R), Dbl(F(AsteroidAspect, ATA6), kept),
                                    Int(F(AsteroidAspect, ATA7), 0)};
    t[EventKind::Distance] = {
        Int(F(Distance, ZA1), kept), Set(F(Distance, ZA2), kept, R), Rc(F(Distance, ZA3)),
        Int(F(Distance, ZA4), kept), Set(F(Distance, ZA5), kept, R), Rc(F(Distance, ZA6)),
        Int(F(Distance, ZA7), kept), Int(F(Distance, ZA8), kept),    Set(F(Distance, ZA9), kept)};
    t[EventKind::TransitDataAge] = {Int(F(TransitDataAge, TST1), kept), Dbl(F(TransitDataAge, TST2), kept),
                                    Dbl(F(TransitDataAge, TST3), kept)};
    t[EventKind::NumericSeries] = {Int(F(NumericSeries, NEV1), kept),    Int(F(NumericSeries, NEV2), kept),
                                   Dbl(F(NumericSeries, NEV3), kept),    Dbl(F(NumericSeries, NEV4), kept),
                                   Int(F(NumericSeries, NEV5), kept),    Int(F(NumericSeries, NEV6), kept, R),
                                   Int(F(NumericSeries, NEV7), kept, R), Int(F(NumericSeries, NEV8), kept),
                                   Dbl(F(NumericSeries, NEV9), kept)};
    t[EventKind::AngleSeries] = {
        Int(F(AngleSeries, NUMANGL1), kept),    Int(F(AngleSeries, NUMANGL2), kept, R),
        Int(F(AngleSeries, NUMANGL3), kept, R), Int(F(AngleSeries, NUMANGL4), kept),
        Int(F(AngleSeries, NUMANGL5), 0),       Int(F(AngleSeries, NUMANGL6), 0),
        Int(F(AngleSeries, NUMANGL7), 1),       Dbl(F(AngleSeries, NUMANGL8), 1.0),
        Dbl(F(AngleSeries, NUMANGL9), 0.0)};
    t[EventKind::PlanetaryHour] = {Set(F(PlanetaryHour, PL_HOURS1), kept),
                                   Int(F(PlanetaryHour, PL_HOURS2), 0), Int(F(PlanetaryHour, PL_HOURS3), 1)};
    t[EventKind::TimeWave] = {Int(F(TimeWave, METR1), 0),   Int(F(TimeWave, METR11), 0),
                              Int(F(TimeWave, METR2), 0),   Int(F(TimeWave, METR3), 0),
                              Dbl(F(TimeWave, METR4), 1.0), Int(F(TimeWave, METR5), 1)};
    t[EventKind::PriceMove] = {Int(F(PriceMove, PRICE0), kept), Int(F(PriceMove, PRICE2), kept),
                               Cc(F(PriceMove, PRICE3)), Int(F(PriceMove, PRICE5), kept)};
    t[EventKind::PriceBarShape] = {Int(F(PriceBarShape, PRICE1), kept), Cc(F(PriceBarShape, PRICE3)),
                                   Cc(F(PriceBarShape, PRICE5)),        Cc(F(PriceBarShape, PRICE7)),
                                   Int(F(PriceBarShape, PRICE8), -1),   Int(F(PriceBarShape, PRICE9), -1),
                                   Int(F(PriceBarShape, PRICE10), 0)};
    // The array PRICE_1 is spread over ten keys, each with its own row, so a missing key keeps
    // just that one item and the others are still read. The literal names are needed because F can
    // only name a whole field.
    t[EventKind::PricePattern] = {
        Int(F(PricePattern, PRICE1), kept),    Int(F(PricePattern, PRICE2), kept),
        Int(F(PricePattern, PRICE3), kept),    Int(F(PricePattern, PRICE4), kept),
        Int(F(PricePattern, PRICE5), kept),    Int(F(PricePattern, PRICE6), kept),
        Int(F(PricePattern, PRICE7), kept),    Bool(F(PricePattern, PRICE8), kept),
        Int("PRICE_1_1", &PriceItem<0>, kept), Int("PRICE_1_2", &PriceItem<1>, kept),
        Int("PRICE_1_3", &PriceItem<2>, kept), Int("PRICE_1_4", &PriceItem<3>, kept),
        Int("PRICE_1_5", &PriceItem<4>, kept), Int("PRICE_1_6", &PriceItem<5>, kept),
        Int("PRICE_1_7", &PriceItem<6>, kept), Int("PRICE_1_8", &PriceItem<7>, kept),
        Int("PRICE_1_9", &PriceItem<8>, kept), Int("PRICE_1_10", &PriceItem<9>, kept)};
    t[EventKind::PriceBarPattern] = {Int(F(PriceBarPattern, PR_M0), 0), Int(F(PriceBarPattern, PR_M1), kept),
                                     Set(F(PriceBarPattern, PR_M2), NoMembers)};
    t[EventKind::ImportantPoint] = {Int(F(ImportantPoint, IMPORTANT_T1), kept),
                                    Dbl(F(ImportantPoint, IMPORTANT_T2), kept)};
    t[EventKind::Wavelet] = {Dbl(F(Wavelet, INTERACT_1), kept), Dbl(F(Wavelet, INTERACT_2), kept),
                             Dbl(F(Wavelet, INTERACT_3), kept), Int(F(Wavelet, INTERACT_4), 0)};
    // The whole wave is a single text under one key; WaveDefToText and WaveDefFromText define its
    // layout.
    t[EventKind::Wave] = {Wave(F(Wave, UWAVE))};
    t[EventKind::SignRulership] = {Int(F(SignRulership, U_R_1), kept), Int(F(SignRulership, U_R_2), kept),
                                   Int(F(SignRulership, U_R_3), kept), Int(F(SignRulership, U_R_4), kept),
                                   Set(F(SignRulership, U_R_5), kept), Int(F(SignRulership, U_R_6), 0),
                                   Int(F(SignRulership, U_R_7), 1)};
    t[EventKind::CycleIndex] = {Int(F(CycleIndex, I_1), kept), Dbl(F(CycleIndex, I_2), kept),
                                Set(F(CycleIndex, I_3), ByteSetRange(0, 9)), Int(F(CycleIndex, I_4), 1)};
    t[EventKind::CycleTerm] = {Int(F(CycleTerm, W_1), kept), Int(F(CycleTerm, W_2), kept),
                               Dbl(F(CycleTerm, W_3), kept), Dbl(F(CycleTerm, W_4), kept),
                               Dbl(F(CycleTerm, W_5), kept), Int(F(CycleTerm, W_6), kept)};
    t[EventKind::AspectStrength] = {Set(F(AspectStrength, C_1), kept), Int(F(AspectStrength, C_2), kept),
                                    Set(F(AspectStrength, C_3), kept), Int(F(AspectStrength, C_4), kept),
                                    Dbl(F(AspectStrength, C_5), 1.0),  Int(F(AspectStrength, C_6), 0),
                                    Int(F(AspectStrength, C_7), 0)};
    t[EventKind::ChartAspect] = {
        Int(F(ChartAspect, S_1), kept), Set(F(ChartAspect, S_2), kept), Int(F(ChartAspect, S_3), kept),
        Set(F(ChartAspect, S_4), kept), Dbl(F(ChartAspect, S_5), kept), Set(F(ChartAspect, S_6), kept),
        Int(F(ChartAspect, S_7), kept), Int(F(ChartAspect, S_8), kept), Int(F(ChartAspect, S_9), 0)};
    t[EventKind::Occultation] = {Set(F(Occultation, U_1), kept), Set(F(Occultation, U_2), kept),
                                 Dbl(F(Occultation, U_3), kept)};
    t[EventKind::Fundamental] = {Txt(F(Fundamental, F_1)),      Dbl(F(Fundamental, F_2), 0.0),
                                 Dbl(F(Fundamental, F_3), 0.0), Dbl(F(Fundamental, F_4), 1000.0),
                                 Int(F(Fundamental, F_5), 0),   Int(F(Fundamental, F_6), 0),
                                 Int(F(Fundamental, F_7), 0)};
    t[EventKind::Step] = {Set(F(Step, ST_1), sun), Int(F(Step, ST_2), 0),  Dbl(F(Step, ST_3), 0.0),
                          Dbl(F(Step, ST_4), 0.0), Int(F(Step, ST_5), 71), Int(F(Step, ST_6), 0)};
    t[EventKind::Parallax] = {Int(F(Parallax, PAR_1), 1), Int(F(Parallax, PAR_2), 0)};
    t[EventKind::DoublePosition] = {Set(F(DoublePosition, DZ_1), sun), Set(F(DoublePosition, DZ_2), one),
                                    Int(F(DoublePosition, DZ_3), 0),   Int(F(DoublePosition, DZ_4), 0),
                                    Int(F(DoublePosition, DZ_5), 0),   Set(F(DoublePosition, DZ_6), one),
                                    Set(F(DoublePosition, DZ_7), one)};
    return t;
}

#undef F

// The rows of a kind; none for kinds 28, 38 and above 51.
const KindRows& KeysOfKind(std::uint8_t kind)
{
    // Built once, on the first call, and shared from then on. A kind that MakeKeyTable does not
    // assign keeps an empty list.
    static const std::array<KindRows, EventKindCount> table = MakeKeyTable();
    static const KindRows none;
    // The kind comes from a byte in the file and may exceed the table. Such a kind gets the empty
    // list, so just its common keys are written and read.
    return kind < EventKindCount ? table[kind] : none;
}

template <class T> T& FieldOf(const KeyRow& row, TEventDef& d)
{
    // std::get throws std::bad_variant_access when the field is not of type T, so a row's encoding
    // has to agree with its field: Dbl with a double, Set with a TByteSet, Set3 and Set2 with an
    // unsigned byte.
    return std::get<Accessor<T>>(row.Field)(d);
}

// The value of an integer field, whatever its width.
int IntegerField(const KeyRow& row, TEventDef& d)
{
    // The visitor is compiled for each alternative of FieldAccess, which is why non-integer fields
    // need a branch as well. An Int row set on a double would therefore compile, write 0 and never
    // store what it reads; the compiler does not catch such a mismatch.
    return std::visit(
        [&](auto get) -> int {
            auto& v = get(d);
            // `v` is a reference, and std::is_integral_v is false for reference types, so the
            // reference has to be stripped before the test.
            if constexpr (std::is_integral_v<std::remove_reference_t<decltype(v)>>)
                return static_cast<int>(v);
            else
                return 0;
        },
        row.Field);
}

// Stores the number into an integer field; a field narrower than 32 bits keeps the low bits.
void SetIntegerField(const KeyRow& row, TEventDef& d, int value)
{
    std::visit(
        [&](auto get) {
            auto& v = get(d);
            using T = std::remove_reference_t<decltype(v)>;
            // A value of 300 ends up as 44 in an unsigned byte (300 - 256). ReadKey reads the
            // field back before renumbering, so it works on the narrowed value.
            if constexpr (std::is_integral_v<T>) v = static_cast<T>(value);
        },
        row.Field);
}

// Calls f with the text field of a Txt row (a short text of 15 or 50 characters).
template <class Fn> void WithTextField(const KeyRow& row, TEventDef& d, Fn f)
{
    // The two capacities make two unrelated types, so `f` has to be generic, as the lambdas in
    // WriteKey and ReadKey are. If the row's field is not a text, `f` is not called at all.
    if (const auto* get = std::get_if<Accessor<TShortText<TermLettersCapacity>>>(&row.Field))
        f((*get)(d));
    else if (const auto* get50 = std::get_if<Accessor<TShortText<FundamentalNameCapacity>>>(&row.Field))
        f((*get50)(d));
}

int SmallSetWidth(Code code)
{
    // Set3 covers the members 0 to 2. Any other code gives 2, so this is meant to be called for
    // Set3 and Set2 alone, as both callers do.
    return code == Code::Set3 ? 3 : 2;
}

// ---------------------------------------------------------------------------------------------------

void WriteKey(TSpecIniFile& ini, std::string_view section, const KeyRow& row, TEventDef& d)
{
    // Defaults and Kept play no part in writing: each row puts its key down even when the value
    // equals the default, so a stored event does not depend on later changes to the table's
    // defaults. The event is taken by non-const reference because the accessors demand it; nothing
    // here changes it.
    switch (row.Encoding) {
    case Code::Int:
        ini.WriteInteger(section, row.Key, IntegerField(row, d));
        break;
    case Code::Bool:
        ini.WriteBool(section, row.Key, IntegerField(row, d) != 0);
        break;
    case Code::Dbl:
        ini.WriteDouble(section, row.Key, FieldOf<double>(row, d));
        break;
    case Code::Set:
        ini.WriteByteSet(section, row.Key, FieldOf<TByteSet>(row, d));
        break;
    case Code::Set3:
    case Code::Set2:
        // The field is a bit mask in one byte, expanded here to a full set so that small sets are
        // written through the same call as the large ones.
        ini.WriteByteSet(section, row.Key,
                         ByteSetToMemberSet(FieldOf<std::uint8_t>(row, d), SmallSetWidth(row.Encoding)));
        break;
    case Code::Arr: {
        const TAsteroidList& list = FieldOf<TAsteroidList>(row, d);
        ini.WriteIntegerArray(section, row.Key, std::vector<std::int32_t>(list.begin(), list.end()));
        break;
    }
    case Code::Txt:
        WithTextField(row, d, [&](auto& text) { ini.WriteString(section, row.Key, text.View()); });
        break;
    case Code::Rc:
        ini.WriteString(section, row.Key, RulerConditionToText(FieldOf<TRulerCondition>(row, d)));
        break;
    case Code::Cc:
        ini.WriteString(section, row.Key, ChangeConditionToStr(FieldOf<TChangeCondition>(row, d)));
        break;
    case Code::Wave:
        ini.WriteString(section, row.Key, WaveDefToText(FieldOf<TWaveDef>(row, d)));
        break;
    }
}

// Lives for one EventRead call and is handed to each ReadKey in turn, which lets a check on a
// later row know what happened at an earlier one.
struct ReadState
{
    int Mode = 0;                 // the renumbering: 1 or 2, else 0
    bool InterceptedLost = false; // `IPL2` had no counterpart
};

// Reads one key into its field; false when the event is rejected.
bool ReadKey(const TSpecIniFile& ini, std::string_view section, const KeyRow& row, TEventDef& d, ReadState& s)
{
    switch (row.Encoding) {
    case Code::Int: {
        // For a kept row the field's present value is itself the fallback, so an absent key leaves
        // the field as it was. It must be taken before the store on the next line.
        const int fallback = row.Kept ? IntegerField(row, d) : static_cast<int>(row.Number);
        SetIntegerField(row, d, ini.ReadInteger(section, row.Key, fallback));
        if (row.Bodies != Renumber::No && s.Mode != 0) {
            // Applies to whatever the read gave, the fallback included, so a default or kept body
            // is also taken as a number of the older numbering.
            const int body = RemapBodyIndex(s.Mode, IntegerField(row, d));
            SetIntegerField(row, d, body);
            if (body == 255) {
                // The 255 is already in the field at this point. That does no harm on rejection,
                // because EventRead works on a copy and drops it.
                if (row.Bodies == Renumber::Yes) return false;
                s.InterceptedLost = true;
            }
        }
        break;
    }
    case Code::Bool: {
        const bool fallback = row.Kept ? IntegerField(row, d) != 0 : row.Number != 0;
        SetIntegerField(row, d, ini.ReadBool(section, row.Key, fallback) ? 1 : 0);
        break;
    }
    case Code::Dbl: {
        double& v = FieldOf<double>(row, d);
        v = ini.ReadDouble(section, row.Key, row.Kept ? v : row.Number);
        break;
    }
    case Code::Set: {
        TByteSet& v = FieldOf<TByteSet>(row, d);
        // A copy and not a reference: `v` is also the output of the read, and a kept fallback
        // would otherwise change while it is still needed.
        const TByteSet fallback = row.Kept ? v : row.Members;
        ini.ReadByteSet(section, row.Key, v, fallback);
        if (row.Bodies != Renumber::No && s.Mode != 0) {
            // Renumbering goes into a second set, so new numbers cannot mix with old ones not yet
            // translated. A set that ends up empty is accepted here; just the check on `PT8`
            // objects to that.
            TByteSet renumbered;
            RemapBodySet(s.Mode, v, renumbered);
            v = renumbered;
        }
        break;
    }
    case Code::Set3:
    case Code::Set2: {
        TByteSet members;
        ini.ReadByteSet(section, row.Key, members, NoMembers);
        // Members at or beyond the width are dropped. For Set3 the stored set {0, 2, 7} becomes 1
        // + 4 = 5.
        FieldOf<std::uint8_t>(row, d) = MemberSetToByteSet(members, SmallSetWidth(row.Encoding));
        break;
    }
    case Code::Arr: {
        TAsteroidList& list = FieldOf<TAsteroidList>(row, d);
        // The field's current items, in the form ReadIntegerArray takes, serve as the fallback.
        const std::vector<std::int32_t> passed(list.begin(), list.end());
        std::vector<std::int32_t> values;
        ini.ReadIntegerArray(section, row.Key, values, passed);
        std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(list.size()), list.begin());
        break;
    }
    case Code::Txt:
        WithTextField(row, d, [&](auto& text) {
            // For a kept row the fallback is a view into the very field that is about to be
            // assigned. Holding the result in a string of its own keeps it intact while Assign
            // overwrites the field.
            const std::string value = ini.ReadString(section, row.Key, row.Kept ? text.View() : "");
            text.Assign(value); // cut to the field's capacity
        });
        break;
    case Code::Rc:
        // An absent key gives the empty text, which RulerConditionFromText turns into a cleared
        // condition.
        FieldOf<TRulerCondition>(row, d) = RulerConditionFromText(ini.ReadString(section, row.Key, ""));
        break;
    case Code::Cc:
        FieldOf<TChangeCondition>(row, d) = ChangeConditionFromStr(ini.ReadString(section, row.Key, ""));
        break;
    case Code::Wave:
        // The default wave is passed as text, so a stored wave and the default go through the same
        // parser. The wave the caller passed in is not kept when the key is absent.
        FieldOf<TWaveDef>(row, d) =
            WaveDefFromText(ini.ReadString(section, row.Key, WaveDefToText(DefaultWaveDef())));
        break;
    }

    switch (row.After) {
    case Check::None:
        return true;
    case Check::PictureHasBodies: {
        // Looks at the set after renumbering, so an event whose bodies were all lost is rejected
        // as well. {255} alone fails, while {3, 255} passes because it holds another member.
        const TByteSet& bodies = d.PictureAspect.PT8;
        return bodies.any() && bodies != MakeByteSet({255});
    }
    case Check::InterceptedBodyKnown:
        // With `IPL2` lost, an `IPL4` of 0 rejects the event, while an `IPL4` of 1 accepts it and
        // leaves `IPL2` at 255. Without renumbering the flag stays false and the check passes.
        return !(s.InterceptedLost && d.Interception.IPL4 == 0);
    }
    return true;
}

// The group index as stored: 0 for values outside 1..49999.
std::int32_t StoredGroupIndex(std::int32_t g)
{
    // Used on both writing and reading, so an out-of-range number already in a file also turns
    // into 0: 49999 stays, 50000 becomes 0.
    return g <= 0 || g >= 50000 ? 0 : g;
}

// Paired by position with the pointers from VValFields, so both lists must keep the same order and
// length.
constexpr std::array<const char*, 7> VValKeys = {"VVal1", "VVal2", "VVal3", "VVal4",
                                                 "VVal5", "VVal6", "VVal7"};

// The pointers lead into the event passed in and are valid only while it lives. EventWrite and
// EventRead both use them on their local copy.
std::array<std::int32_t*, 7> VValFields(TEventDef& d)
{
    return {&d.VVal1, &d.VVal2, &d.VVal3, &d.VVal4, &d.VVal5, &d.VVal6, &d.VVal7};
}

void WriteUnlessEmpty(TSpecIniFile& ini, std::string_view section, const char* key, double value)
{
    // Leaving the key out is how an empty value is stored: EventRead falls back to EmptyValue for
    // the same three keys, so emptiness survives a round trip.
    if (!IsEmptyValue(value)) ini.WriteDouble(section, key, value);
}

// Positional pieces of a text: every separator ends a piece; the text after the last one is a piece
// too when it is not empty.
std::vector<std::string_view> Pieces(std::string_view text, char separator)
{
    // With ';' as separator, "a;;b" gives "a", "" and "b", so positions hold even where a piece is
    // empty; "a;" gives just "a", and an empty text gives no pieces. The pieces are views into
    // `text`, which must outlive them.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

std::string_view PieceOr(const std::vector<std::string_view>& pieces, std::size_t index)
{
    // A missing piece reads as an empty text, so the parsers below can ask for any position
    // without checking how long the list is.
    return index < pieces.size() ? pieces[index] : std::string_view();
}

std::int32_t IntegerOr(std::string_view text, std::int32_t fallback)
{
    std::int32_t v = 0;
    // When parsing fails the result is the fallback, whatever the parser may have left in `v`.
    return TextToIntOk(text, v) ? v : fallback;
}

double NumberOr(std::string_view text, double fallback)
{
    double v = fallback;
    return TextToFloatOk(text, v) ? v : fallback;
}

// A number for a single-precision field: the fallback when it is out of the float range.
float SingleOr(std::string_view text, float fallback)
{
    const double v = NumberOr(text, fallback);
    // The range has to be tested before the cast, because converting a double beyond the float
    // range is undefined behaviour. 1e39 exceeds the largest float, about 3.4e38, and gives the
    // fallback, as do infinity and NaN.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(v);
}

} // namespace

// -------------------------------------------------------------------------------------------------------

void EventWrite(const TEventDef& Def, TSpecIniFile& Ini, std::string_view Section, double Weight,
                std::string_view Name, double OrbProp, double OrbShift)
{
    // The accessors need a non-const event, so the rows work on a copy and the caller's constant
    // definition is left alone.
    TEventDef d = Def;
    // This key marks the section as holding an event: EventRead gives up at once when it is
    // missing.
    Ini.WriteUserText(Section, "_H", Name);
    Ini.WriteInteger(Section, "_Lag", d._Lag);
    Ini.WriteInteger(Section, "_CM", d._CM);
    Ini.WriteInteger(Section, "_C", static_cast<int>(d._C));
    Ini.WriteInteger(Section, "_T", d._T);
    // Left out at 100 because EventRead assumes exactly that value when the key is absent. The two
    // numbers have to change together.
    if (d._COF != 100) Ini.WriteInteger(Section, "_COF", d._COF);
    const auto vvals = VValFields(d);
    for (std::size_t i = 0; i < vvals.size(); ++i)
        Ini.WriteInteger(Section, VValKeys[i], *vvals[i]);
    Ini.WriteBool(Section, "UVL1", d.UVL1 != 0);
    Ini.WriteInteger(Section, "GrInd", StoredGroupIndex(d.GrInd));
    Ini.WriteDouble(Section, "Probab", d.Probab);
    WriteUnlessEmpty(Ini, Section, "WEIGHT", Weight);
    WriteUnlessEmpty(Ini, Section, "Orb_Prop", OrbProp);
    WriteUnlessEmpty(Ini, Section, "Orb_Shift", OrbShift);
    for (const KeyRow& row : KeysOfKind(d._T))
        WriteKey(Ini, Section, row, d);
}

// Def is input as well as output: kept keys that are absent retain what it holds on entry, so pass
// a sensible starting definition, such as the one EventReadDefaults returns for the section. On
// false, Def, Weight, OrbProp and OrbShift are unchanged, but Name has already been overwritten,
// with the absent marker or with the name of the rejected event.
bool EventRead(TEventDef& Def, double& Weight, const TSpecIniFile& Ini, std::string_view Section,
               std::string& Name, double& OrbProp, double& OrbShift, int NObjMod)
{
    // The marker doubles as the fallback, so a missing key and a stored name equal to the marker
    // are both taken as no event.
    Name = Ini.ReadString(Section, "_H", AbsentEventName);
    if (Name == AbsentEventName) return false;

    // Read into a copy: a rejected event leaves the caller's definition as it was.
    TEventDef d = Def;
    d._Lag = Ini.ReadInteger(Section, "_Lag", 0);
    d._CM = static_cast<std::uint8_t>(Ini.ReadInteger(Section, "_CM", 0));
    // EventWrite casts this unsigned value to int, so one with the top bit set is stored as a
    // negative number. The cast here restores the same bits: 4294967295 is written as -1 and comes
    // back unchanged.
    d._C = static_cast<std::uint32_t>(Ini.ReadInteger(Section, "_C", 0));
    d._T = static_cast<std::uint8_t>(Ini.ReadInteger(Section, "_T", 0));
    d._COF = Ini.ReadInteger(Section, "_COF", 100);
    const auto vvals = VValFields(d);
    for (std::size_t i = 0; i < vvals.size(); ++i)
        *vvals[i] = Ini.ReadInteger(Section, VValKeys[i], 0);
    d.UVL1 = Ini.ReadBool(Section, "UVL1", true) ? 1 : 0;
    d.GrInd = StoredGroupIndex(Ini.ReadInteger(Section, "GrInd", 0));
    d.Probab = Ini.ReadDouble(Section, "Probab", 0);
    // These three wait in locals until all rows have been accepted, so that a rejected event
    // changes none of the caller's numbers.
    const double weight = Ini.ReadDouble(Section, "WEIGHT", EmptyValue);
    const double orbProp = Ini.ReadDouble(Section, "Orb_Prop", EmptyValue);
    const double orbShift = Ini.ReadDouble(Section, "Orb_Shift", EmptyValue);

    ReadState state;
    // Any number other than 1 or 2 means the bodies are already in the current numbering and are
    // taken as stored.
    state.Mode = NObjMod == 1 || NObjMod == 2 ? NObjMod : 0;
    for (const KeyRow& row : KeysOfKind(d._T))
        if (!ReadKey(Ini, Section, row, d, state)) return false;

    // Reached only when every row was read and its check passed; from here on nothing can reject
    // the event.
    Def = d;
    Weight = weight;
    OrbProp = orbProp;
    OrbShift = orbShift;
    return true;
}

// Looks at `_T` alone, with the same cast to a byte as EventRead, so both settle on the same kind.
// It does not test whether the section holds an event: without `_T` the result is the default of
// kind 0.
TEventDef EventReadDefaults(const TSpecIniFile& Ini, std::string_view Section)
{
    const auto kind = static_cast<std::uint8_t>(Ini.ReadInteger(Section, "_T", 0));
    // A kind beyond the table has no default entry and starts from a plain TEventDef. The kind is
    // still set below, so the result carries the number from the file.
    TEventDef d = kind < EventKindCount ? DefaultEventDefs()[kind] : TEventDef();
    d._T = kind;
    return d;
}

// -------------------------------------------------------------------------------------------------------

std::string RulerConditionToText(const TRulerCondition& Condition)
{
    // Each property has a number in one common range: signs 1 to 12, houses 13 to 24, ruled houses
    // 25 to 36, then the charts, the motion rule and two flags. Marking first and writing
    // afterwards makes the text ascending and free of duplicates. Sign 3 and house 1 with all else
    // 0 give "*3,*13,*100,*150,*200,".
    constexpr int lastCode = 250;
    std::array<bool, lastCode + 1> present{};
    auto mark = [&](int code) {
        // Numbers outside the array are skipped, so a large chart number cannot write past its
        // end.
        if (code >= 1 && code <= lastCode) present[static_cast<std::size_t>(code)] = true;
    };
    for (int n = 1; n <= 12; ++n) {
        const auto member = static_cast<std::size_t>(n);
        if (Condition.Signs.test(member)) mark(n);
        if (Condition.Houses.test(member)) mark(12 + n);
        if (Condition.RuledHouses.test(member)) mark(24 + n);
    }
    // The groups lie next to each other, so both chart numbers must stay within 0 to 49: a
    // HouseChart of 50 would be marked as 150, which reads back as RulerChart 0. MotionRule is
    // likewise read back for 0 to 2 only.
    mark(100 + Condition.HouseChart);
    mark(150 + Condition.RulerChart);
    mark(200 + Condition.MotionRule);
    if (Condition.Combine == 1) mark(210);
    if (Condition.NotRuler == 1) mark(215);

    std::string text;
    for (int code = 1; code <= lastCode; ++code)
        if (present[static_cast<std::size_t>(code)]) text += "*" + std::to_string(code) + ",";
    return text;
}

TRulerCondition RulerConditionFromText(std::string_view Text)
{
    TRulerCondition c;
    // Clearing comes first, so the early return for an empty text already hands back a valid
    // condition.
    ClearRulerCondition(c);
    if (Text.empty()) return c;
    auto has = [&](int code) {
        // The star and the comma are part of the search, so that a short code is not found inside
        // a longer one: "*1," does not occur in "*13,".
        return Text.find("*" + std::to_string(code) + ",") != std::string_view::npos;
    };
    // Finds the offset of the lowest code present in a group, or 0 when the group has none.
    // "*102," gives a HouseChart of 2, and if "*105," is there as well the 2 still wins.
    auto first = [&](int base, int count) {
        for (int v = 0; v < count; ++v)
            if (has(base + v)) return static_cast<std::uint8_t>(v);
        return std::uint8_t{0};
    };
    c.HouseChart = first(100, 50);
    c.RulerChart = first(150, 50);
    c.MotionRule = first(200, 3);
    c.Combine = has(210) ? 1 : 0;
    c.NotRuler = has(215) ? 1 : 0;
    for (int n = 1; n <= 12; ++n) {
        const auto member = static_cast<std::size_t>(n);
        if (has(n)) c.Signs.set(member);
        if (has(12 + n)) c.Houses.set(member);
        if (has(24 + n)) c.RuledHouses.set(member);
    }
    return c;
}

std::string WaveTermToText(const TWaveTerm& Term)
{
    // The three numbers carry no names, so WaveTermFromText relies on this order. The separator
    // stands between them but not after the last, which Pieces picks up as the remaining text.
    return FloatToCompactText(false, Term.A) + WaveTermSeparator + FloatToCompactText(false, Term.B) +
           WaveTermSeparator + FloatToCompactText(false, Term.K);
}

TWaveTerm WaveTermFromText(std::string_view Text)
{
    const auto numbers = Pieces(Text, WaveTermSeparator);
    TWaveTerm t;
    // A number that does not parse or does not fit a float becomes 0 for A and B but 1 for K.
    t.A = SingleOr(PieceOr(numbers, 0), 0);
    t.B = SingleOr(PieceOr(numbers, 1), 0);
    t.K = SingleOr(PieceOr(numbers, 2), 1);
    return t;
}

std::string WaveDefToText(const TWaveDef& Wave)
{
    // The layout is purely positional: neither names nor counts are written. WaveDefFromText must
    // consume the items in this same order, and changing the size of Weights, Bodies or Terms
    // shifts the meaning of the items that follow in texts already stored.
    std::string text;
    auto item = [&](const std::string& s) {
        text += s;
        text += WaveItemEnd;
    };
    item(IntToShortText(Wave.TimeBase));
    item(FloatToCompactText(false, Wave.Period));
    item(IntToShortText(Wave.Coordinate));
    for (std::int8_t w : Wave.Weights)
        item(IntToShortText(w));
    for (std::uint8_t b : Wave.Bodies)
        item(IntToShortText(b));
    item(IntToShortText(Wave.WaveFunction));
    for (const TWaveTerm& t : Wave.Terms)
        item(WaveTermToText(t));
    return text;
}

TWaveDef WaveDefFromText(std::string_view Text)
{
    const auto items = Pieces(Text, WaveItemEnd);
    // A running position shared by all reads below. Each read uses up one piece, parsed or not, so
    // the order of these statements is the file format, and one bad item does not displace the
    // next.
    std::size_t next = 0;
    auto integer = [&]() { return IntegerOr(PieceOr(items, next++), 0); };
    TWaveDef w;
    w.TimeBase = static_cast<std::uint8_t>(integer());
    // The period falls back to 30 where the integers fall back to 0. A text that ends early thus
    // leaves the remaining items at their fallbacks, and surplus items are ignored.
    w.Period = NumberOr(PieceOr(items, next++), 30);
    w.Coordinate = static_cast<std::uint8_t>(integer());
    for (std::int8_t& weight : w.Weights)
        weight = static_cast<std::int8_t>(integer());
    for (std::uint8_t& body : w.Bodies)
        body = static_cast<std::uint8_t>(integer());
    w.WaveFunction = integer();
    for (TWaveTerm& t : w.Terms)
        t = WaveTermFromText(PieceOr(items, next++));
    return w;
}

TByteSet ByteSetToMemberSet(TSmallSet Value, int Width)
{
    TByteSet members;
    // The bound of 8 is the number of bits in the byte, whatever width is asked for. Members at or
    // beyond Width are left out even if their bits are set.
    for (int m = 0; m < Width && m < 8; ++m)
        if (SmallSetHas(Value, m)) members.set(static_cast<std::size_t>(m));
    return members;
}

TSmallSet MemberSetToByteSet(const TByteSet& Members, int Width)
{
    TSmallSet s = 0;
    // Member m becomes bit m, so {0, 2} gives 5. This undoes ByteSetToMemberSet for members below
    // Width; higher ones are lost, so both directions must be called with the same width.
    for (int m = 0; m < Width && m < 8; ++m)
        if (Members.test(static_cast<std::size_t>(m))) s = static_cast<TSmallSet>(s | (1u << m));
    return s;
}

} // namespace qv
