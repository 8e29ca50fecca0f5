/*
 * Decides whether two events are the same, for full definitions and for simple items, and gives
 * items a 64-bit key. Both record types go through one table, KindParamsEqual, which names for
 * each kind the fields that count and applies to them whatever test it is handed. The comparisons
 * hand it Same; SimpleEventKey hands it a callback that feeds the fields to a KeyHasher. A field
 * added to the table thus enters both comparison and key. Different items can share a key, so a
 * match of keys still has to be confirmed with SimpleEventsEqual.
 */
#include "events/lists/event_equality.hpp"

#include <bitset>
#include <cstring>
#include <functional>
#include <type_traits>

namespace qv {

namespace {

// Field comparison: records by their own rules, everything else by value.
template <class T> bool Same(const T& a, const T& b)
{
    return a == b;
}
// Overload resolution prefers this plain function to the template above for an equally good match,
// so ruler conditions, change conditions and wave records reach their own rules without the table
// having to name them.
bool Same(const TRulerCondition& a, const TRulerCondition& b)
{
    return RulerConditionsEqual(a, b);
}
bool Same(const TChangeCondition& a, const TChangeCondition& b)
{
    return ChangeConditionsEqual(a, b);
}
bool Same(const TWaveDef& a, const TWaveDef& b)
{
    return WaveRecordsEqual(a, b);
}

// The key of an item: every field the comparison looks at, fed in the comparison's order, each in a
// form that equal fields share (-0.0 as 0.0, an inactive rulership condition as the cleared one, the
// parts of a change condition or wave record that their comparison reads).
class KeyHasher
{
public:
    // Works on a copy of the state, so reading the key does not disturb it. The shifts and
    // multiplications let every bit of the state influence the high and low bits of the key.
    std::uint64_t Value() const
    {
        std::uint64_t z = h_ + 0x9E3779B97F4A7C15ull; // splitmix64 finaliser
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // The old state enters each step, so the order of the fields matters: the same two values
    // swapped between two fields normally lead to another key. The shifted term brings high bits
    // back down, which multiplication alone does not do. Unsigned arithmetic wraps, so overflow is
    // harmless.
    void Mix(std::uint64_t v) { h_ = (h_ ^ v) * 0x100000001B3ull + (h_ >> 29); }

    // Restricted to integral types so that this template does not compete for doubles, sets or
    // records. Negative values are sign-extended: -1 gives the same 64 bits from a narrow signed
    // type as from a wide one.
    template <class T> std::enable_if_t<std::is_integral_v<T>> Add(T v)
    {
        Mix(static_cast<std::uint64_t>(v));
    }
    void Add(double v)
    {
        if (v == 0.0) v = 0.0; // -0.0 equals 0.0
        std::uint64_t bits;
        // Copying the bytes is the permitted way to read a double's bits; a pointer cast would
        // break the aliasing rules. No rounding takes place, so values that differ in the last bit
        // are fed differently, as the comparison tells them apart too.
        std::memcpy(&bits, &v, sizeof bits);
        Mix(bits);
    }
    // std::hash is bound to repeat its result only within one run of the program, so keys are for
    // use in memory and not for storing in a file.
    template <std::size_t N> void Add(const std::bitset<N>& v) { Mix(std::hash<std::bitset<N>>{}(v)); }
    template <std::size_t N> void Add(const TShortText<N>& v)
    {
        Mix(std::hash<std::string_view>{}(v.View()));
    }
    // The length is part of the type and needs no mixing in. Each element goes through the
    // overload for its own type.
    template <class T, std::size_t N> void Add(const std::array<T, N>& v)
    {
        for (const T& e : v)
            Add(e);
    }
    void Add(const TRulerCondition& c)
    {
        if (!RulerConditionIsActive(c)) {
            Mix(0); // keyed as the cleared condition: every inactive condition equals every other
            return;
        }
        // The leading 1 separates an active condition from an inactive one, which feeds a single
        // 0.
        Mix(1);
        Add(c.Signs), Add(c.Houses), Add(c.RuledHouses);
        Add(c.HouseChart), Add(c.RulerChart), Add(c.MotionRule), Add(c.Combine), Add(c.NotRuler);
    }
    void Add(const TChangeCondition& c)
    {
        // Mode goes first because it decides what follows. A Value left over under a mode that
        // does not use it stays out; otherwise conditions that compare equal would get different
        // keys.
        Add(c.Mode);
        if (c.Mode == ChangeInPoints || c.Mode == ChangeInPercent) Add(c.Value);
        if (c.Mode == ChangeFuzzyGrade) Add(c.Grade), Add(c.MaxGrade);
    }
    void Add(const TWaveDef& w)
    {
        // Mirrors WaveRecordsEqual and has to change with it. For a TimeBase other than 0 and 1
        // few fields are fed, which does no harm, as such records compare unequal anyway.
        Add(w.TimeBase);
        if (w.TimeBase == 0) Add(w.Coordinate), Add(w.Weights), Add(w.Bodies);
        if (w.TimeBase == 1) Add(w.Period);
        Add(w.WaveFunction);
    }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// The comparison table, once for definitions and items: both name their kind parts and parameters
// alike, an item holding a member where the definition holds a set. Same(x, y) compares one field;
// the key of an item walks the table with both records the same and a Same that feeds the field to
// the key, so the key holds exactly the fields the comparison reads.
template <bool Item, class R, class S> bool KindParamsEqual(int kind, const R& a, const R& b, S&& Same)
{
// Same is the function's parameter here and hides the overloads above; this is what lets the key
// walk replace the comparison.
#define QV_SAME(f) Same(x.f, y.f)
// Declares x and y in the enclosing block, so each case needs its own braces. The closing
// semicolon comes from the place of use.
#define QV_KIND(member)                                                                                      \
    const auto& x = a.member;                                                                                \
    const auto& y = b.member
    // The && chains stop at the first difference when comparing. In the key walk each test yields
    // true, so every listed field is visited from left to right. Reordering fields leaves equality
    // as it is but changes the keys.
    switch (kind) {
    case EventKind::ZodiacPosition: {
        QV_KIND(ZodiacPosition);
        return QV_SAME(P0) && QV_SAME(P1) && QV_SAME(P2) && QV_SAME(P3) && QV_SAME(P4) && QV_SAME(P5) &&
               QV_SAME(P6);
    }
    case EventKind::Motion: {
        QV_KIND(Motion);
        return QV_SAME(V0) && QV_SAME(V1) && QV_SAME(V2) && QV_SAME(V3) && QV_SAME(V4) && QV_SAME(V5);
    }
    // A skipped field counts for nothing: two aspects that differ in A6 alone are equal, and two
    // such items share a key. The same holds for the skipped fields of the kinds below.
    case EventKind::Aspect: { // A6 skipped
        QV_KIND(Aspect);
        return QV_SAME(A0) && QV_SAME(A1) && QV_SAME(A11) && QV_SAME(A2) && QV_SAME(A3) && QV_SAME(A4) &&
               QV_SAME(A44) && QV_SAME(A5) && QV_SAME(V7) && QV_SAME(A8) && QV_SAME(A9) && QV_SAME(A55) &&
               QV_SAME(A57);
    }
    case EventKind::Midpoint: { // M6 skipped
        QV_KIND(Midpoint);
        return QV_SAME(M0) && QV_SAME(M1) && QV_SAME(M2) && QV_SAME(M3) && QV_SAME(M4) && QV_SAME(M5) &&
               QV_SAME(M7) && QV_SAME(M8) && QV_SAME(M9);
    }
    case EventKind::PositionRange: {
        QV_KIND(PositionRange);
        return QV_SAME(C0) && QV_SAME(C1) && QV_SAME(C2) && QV_SAME(C3) && QV_SAME(C4) && QV_SAME(C5);
    }
    case EventKind::SpeedRange: {
        QV_KIND(SpeedRange);
        return QV_SAME(V1) && QV_SAME(V2) && QV_SAME(V3) && QV_SAME(V4) && QV_SAME(V5) && QV_SAME(V6);
    }
    case EventKind::SpeedDifference: {
        QV_KIND(SpeedDifference);
        return QV_SAME(D1) && QV_SAME(D2) && QV_SAME(D3) && QV_SAME(D4) && QV_SAME(D5) && QV_SAME(D6) &&
               QV_SAME(D7);
    }
    case EventKind::PlanetaryPhase: {
        QV_KIND(PlanetaryPhase);
        return QV_SAME(F0) && QV_SAME(F1) && QV_SAME(F2) && QV_SAME(F3);
    }
    case EventKind::Angle: { // AN6 skipped
        QV_KIND(Angle);
        return QV_SAME(AN1) && QV_SAME(AN2) && QV_SAME(AN3) && QV_SAME(AN4) && QV_SAME(AN5) &&
               QV_SAME(AN61) && QV_SAME(AN7) && QV_SAME(AN8);
    }
    case EventKind::OrbitPoint: { // O4 skipped
        QV_KIND(OrbitPoint);
        return QV_SAME(O1) && QV_SAME(O2) && QV_SAME(O3);
    }
    case EventKind::PlanetaryPattern: { // F6 skipped
        QV_KIND(PlanetaryPattern);
        return QV_SAME(F1) && QV_SAME(F2) && QV_SAME(F2A) && QV_SAME(F3) && QV_SAME(F4) && QV_SAME(F5) &&
               QV_SAME(F7);
    }
    case EventKind::FrontBack: { // LR6 skipped
        QV_KIND(FrontBack);
        return QV_SAME(LR1) && QV_SAME(LR2) && QV_SAME(LR3) && QV_SAME(LR4) && QV_SAME(LR5);
    }
    case EventKind::Between: { // BT6 skipped
        QV_KIND(Between);
        return QV_SAME(BT1) && QV_SAME(BT2) && QV_SAME(BT3) && QV_SAME(BT4) && QV_SAME(BT5) && QV_SAME(BT7);
    }
    case EventKind::TowardsFrom: {
        QV_KIND(TowardsFrom);
        return QV_SAME(CT0) && QV_SAME(CT1) && QV_SAME(CT2) && QV_SAME(CT3) && QV_SAME(CT4) && QV_SAME(CT5) &&
               QV_SAME(CT6) && QV_SAME(CT7);
    }
    case EventKind::Calendar: {
        QV_KIND(Calendar);
        return QV_SAME(DAY1) && QV_SAME(DAY2) && QV_SAME(DAY3) && QV_SAME(DAY4) && QV_SAME(DAY5) &&
               QV_SAME(DAY6) && QV_SAME(DAY7);
    }
    case EventKind::VoidOfCourse: {
        QV_KIND(VoidOfCourse);
        return QV_SAME(VC0) && QV_SAME(VC1) && QV_SAME(VC2);
    }
    case EventKind::PictureAspect: { // PT10 skipped
        QV_KIND(PictureAspect);
        return QV_SAME(PT1) && QV_SAME(PT2) && QV_SAME(PT3) && QV_SAME(PT35) && QV_SAME(PT4) &&
               QV_SAME(PT5) && QV_SAME(PT6) && QV_SAME(PT65) && QV_SAME(PT100) && QV_SAME(PT7) &&
               QV_SAME(PT8) && QV_SAME(PT9) && QV_SAME(PT11) && QV_SAME(PT12);
    }
    case EventKind::FirstRisingBefore: {
        QV_KIND(FirstRisingBefore);
        return QV_SAME(FPB1) && QV_SAME(FPB2) && QV_SAME(FPB3);
    }
    case EventKind::Interception: {
        QV_KIND(Interception);
        return QV_SAME(IPL1) && QV_SAME(IPL2) && QV_SAME(IPL3) && QV_SAME(IPL4) && QV_SAME(IPL5);
    }
    case EventKind::ZodiacReception: {
        QV_KIND(ZodiacReception);
        return QV_SAME(ZR1) && QV_SAME(ZR2) && QV_SAME(ZR3);
    }
    case EventKind::HouseReception: {
        QV_KIND(HouseReception);
        return QV_SAME(HR1) && QV_SAME(HR2) && QV_SAME(HR3);
    }
    case EventKind::HouseRuler: { // RS9 skipped
        QV_KIND(HouseRuler);
        // RS3 is compared before the switch, so below it x.RS3 stands for both records. The key
        // walk does not leave here, as its tests all yield true.
        if (!(QV_SAME(RS1) && QV_SAME(RS1A) && QV_SAME(RS2) && QV_SAME(RS3))) return false;
        // Only the parameters of the chosen test count. With RS3 = 0 two events that differ in RS8
        // are still equal; with RS3 = 3 they are not.
        switch (x.RS3) {
        case 0:
            return QV_SAME(RS4);
        case 1:
            return QV_SAME(RS5);
        case 2:
            return QV_SAME(RS6);
        case 3:
            return QV_SAME(RS7) && QV_SAME(RS8);
        case 4:
        case 5:
            return QV_SAME(RS10);
        case 6:
            // Test 6 has no parameter of its own, so the four fields compared above settle it.
            return true;
        default: // no test of that number: only events alike in every parameter are the same
            return QV_SAME(RS4) && QV_SAME(RS5) && QV_SAME(RS6) && QV_SAME(RS7) && QV_SAME(RS8) &&
                   QV_SAME(RS10);
        }
    }
    case EventKind::Term: {
        QV_KIND(Term);
        return QV_SAME(MM1) && QV_SAME(MM2) && QV_SAME(MM3) && QV_SAME(MM4) && QV_SAME(MM5);
    }
    case EventKind::Stellium: {
        QV_KIND(Stellium);
        return QV_SAME(IS1) && QV_SAME(IS2) && QV_SAME(IS3) && QV_SAME(IS4) && QV_SAME(IS5) && QV_SAME(IS6) &&
               QV_SAME(IS7);
    }
    case EventKind::Dignity: {
        QV_KIND(Dignity);
        return QV_SAME(PD1) && QV_SAME(PD2) && QV_SAME(PD3) && QV_SAME(PD4);
    }
    case EventKind::MoonFirstLastAspect: {
        QV_KIND(MoonFirstLastAspect);
        return QV_SAME(MA1) && QV_SAME(MA2) && QV_SAME(MA3) && QV_SAME(MA3A) && QV_SAME(MA4) && QV_SAME(MA5);
    }
    case EventKind::AsteroidAspect: { // ATA6 skipped; ATA2 is the list, or an item's one asteroid
        QV_KIND(AsteroidAspect);
        return QV_SAME(ATA1) && QV_SAME(ATA2) && QV_SAME(ATA3) && QV_SAME(ATA4) && QV_SAME(ATA5) &&
               QV_SAME(ATA7);
    }
    case EventKind::Distance: {
        QV_KIND(Distance);
        return QV_SAME(ZA1) && QV_SAME(ZA2) && QV_SAME(ZA3) && QV_SAME(ZA4) && QV_SAME(ZA5) && QV_SAME(ZA6) &&
               QV_SAME(ZA7) && QV_SAME(ZA8) && QV_SAME(ZA9);
    }
    case EventKind::TransitDataAge: {
        QV_KIND(TransitDataAge);
        return QV_SAME(TST1) && QV_SAME(TST2) && QV_SAME(TST3);
    }
    case EventKind::NumericSeries: {
        QV_KIND(NumericSeries);
        // The subtype must agree first, because it selects which of the remaining parameters are
        // read from both records.
        if (!QV_SAME(NEV1)) return false;
        switch (x.NEV1) {
        case 0:
            return true;
        case 1:
        case 2:
        case 3:
            return QV_SAME(NEV2);
        // Subtype 4 reads NEV3 and NEV4 alone, so a differing NEV2 or NEV8 left from another
        // subtype does not make two events different.
        case 4:
            return QV_SAME(NEV3) && QV_SAME(NEV4);
        case 5:
            return QV_SAME(NEV2) && QV_SAME(NEV4) && QV_SAME(NEV5) && QV_SAME(NEV6) && QV_SAME(NEV7) &&
                   QV_SAME(NEV8);
        case 25:
            return QV_SAME(NEV3) && QV_SAME(NEV4) && QV_SAME(NEV9);
        default:
            // Ranges have no case label in standard C++, hence the test here. These are the
            // subtypes for which EventBodySets, too, takes its body from NEV8.
            if ((x.NEV1 >= 6 && x.NEV1 <= 17) || x.NEV1 == 20) return QV_SAME(NEV8);
            // No rule for the subtype: only events alike in every parameter are the same.
            return QV_SAME(NEV2) && QV_SAME(NEV3) && QV_SAME(NEV4) && QV_SAME(NEV5) && QV_SAME(NEV6) &&
                   QV_SAME(NEV7) && QV_SAME(NEV8) && QV_SAME(NEV9);
        }
    }
    case EventKind::AngleSeries: { // NUMANGL9 skipped for definitions
        QV_KIND(AngleSeries);
        bool same = QV_SAME(NUMANGL1) && QV_SAME(NUMANGL2) && QV_SAME(NUMANGL3) && QV_SAME(NUMANGL4) &&
                    QV_SAME(NUMANGL5) && QV_SAME(NUMANGL6) && QV_SAME(NUMANGL7) && QV_SAME(NUMANGL8);
        // Item is known at compile time, so for definitions this statement is dropped entirely.
        // Two definitions differing in NUMANGL9 alone are equal; two such items are not, and their
        // keys take the field in.
        if constexpr (Item) same = same && QV_SAME(NUMANGL9);
        return same;
    }
    case EventKind::PlanetaryHour: { // PL_HOURS2 and PL_HOURS3 skipped for definitions
        QV_KIND(PlanetaryHour);
        bool same = QV_SAME(PL_HOURS1);
        // With Item false PL_HOURS1 alone decides. Items add the other two fields, so items made
        // from one definition can still be told apart by them.
        if constexpr (Item) same = same && QV_SAME(PL_HOURS2) && QV_SAME(PL_HOURS3);
        return same;
    }
    case EventKind::TimeWave: {
        QV_KIND(TimeWave);
        return QV_SAME(METR1) && QV_SAME(METR11) && QV_SAME(METR2) && QV_SAME(METR3) && QV_SAME(METR4) &&
               QV_SAME(METR5);
    }
    case EventKind::PriceMove: {
        QV_KIND(PriceMove);
        return QV_SAME(PRICE0) && QV_SAME(PRICE2) && QV_SAME(PRICE3) && QV_SAME(PRICE5);
    }
    case EventKind::PriceBarShape: {
        QV_KIND(PriceBarShape);
        return QV_SAME(PRICE1) && QV_SAME(PRICE3) && QV_SAME(PRICE5) && QV_SAME(PRICE7) && QV_SAME(PRICE8) &&
               QV_SAME(PRICE9) && QV_SAME(PRICE10);
    }
    case EventKind::PricePattern: { // no rule of its own: every parameter
        QV_KIND(PricePattern);
        return QV_SAME(PRICE1) && QV_SAME(PRICE2) && QV_SAME(PRICE3) && QV_SAME(PRICE4) && QV_SAME(PRICE5) &&
               QV_SAME(PRICE6) && QV_SAME(PRICE7) && QV_SAME(PRICE8) && QV_SAME(PRICE_1);
    }
    case EventKind::PriceBarPattern: {
        QV_KIND(PriceBarPattern);
        return QV_SAME(PR_M0) && QV_SAME(PR_M1) && QV_SAME(PR_M2);
    }
    case EventKind::ImportantPoint: {
        QV_KIND(ImportantPoint);
        return QV_SAME(IMPORTANT_T1) && QV_SAME(IMPORTANT_T2);
    }
    case EventKind::Wavelet: {
        QV_KIND(Wavelet);
        return QV_SAME(INTERACT_1) && QV_SAME(INTERACT_2) && QV_SAME(INTERACT_3) && QV_SAME(INTERACT_4);
    }
    case EventKind::Wave: {
        QV_KIND(Wave);
        // The whole record is one field here and goes through WaveRecordsEqual, or through the
        // hasher's wave overload for a key.
        return QV_SAME(UWAVE);
    }
    case EventKind::SignRulership: {
        QV_KIND(SignRulership);
        return QV_SAME(U_R_1) && QV_SAME(U_R_2) && QV_SAME(U_R_3) && QV_SAME(U_R_4) && QV_SAME(U_R_5) &&
               QV_SAME(U_R_6) && QV_SAME(U_R_7);
    }
    case EventKind::CycleIndex: {
        QV_KIND(CycleIndex);
        return QV_SAME(I_1) && QV_SAME(I_2) && QV_SAME(I_3) && QV_SAME(I_4);
    }
    case EventKind::CycleTerm: {
        QV_KIND(CycleTerm);
        return QV_SAME(W_1) && QV_SAME(W_2) && QV_SAME(W_3) && QV_SAME(W_4) && QV_SAME(W_5) && QV_SAME(W_6);
    }
    case EventKind::AspectStrength: {
        QV_KIND(AspectStrength);
        return QV_SAME(C_1) && QV_SAME(C_2) && QV_SAME(C_3) && QV_SAME(C_4) && QV_SAME(C_5) && QV_SAME(C_6) &&
               QV_SAME(C_7);
    }
    case EventKind::ChartAspect: {
        QV_KIND(ChartAspect);
        return QV_SAME(S_1) && QV_SAME(S_2) && QV_SAME(S_3) && QV_SAME(S_4) && QV_SAME(S_5) && QV_SAME(S_6) &&
               QV_SAME(S_7) && QV_SAME(S_8) && QV_SAME(S_9);
    }
    case EventKind::Occultation: {
        QV_KIND(Occultation);
        return QV_SAME(U_1) && QV_SAME(U_2) && QV_SAME(U_3);
    }
    case EventKind::Fundamental: {
        QV_KIND(Fundamental);
        return QV_SAME(F_1) && QV_SAME(F_2) && QV_SAME(F_3) && QV_SAME(F_4) && QV_SAME(F_5) && QV_SAME(F_6) &&
               QV_SAME(F_7);
    }
    case EventKind::Step: {
        QV_KIND(Step);
        return QV_SAME(ST_1) && QV_SAME(ST_2) && QV_SAME(ST_3) && QV_SAME(ST_4) && QV_SAME(ST_5) &&
               QV_SAME(ST_6);
    }
    case EventKind::Parallax: {
        QV_KIND(Parallax);
        return QV_SAME(PAR_1) && QV_SAME(PAR_2);
    }
    case EventKind::DoublePosition: {
        QV_KIND(DoublePosition);
        return QV_SAME(DZ_1) && QV_SAME(DZ_2) && QV_SAME(DZ_3) && QV_SAME(DZ_4) && QV_SAME(DZ_5) &&
               QV_SAME(DZ_6) && QV_SAME(DZ_7);
    }
    default: // 28, 38 and kinds above 51 carry no parameters
        // The callers have already matched the kind and the leading fields, so two events of such
        // a kind are equal at this point.
        return true;
    }
#undef QV_KIND
#undef QV_SAME
}

// An overloaded name cannot be passed where the parameter type is deduced. The generic lambda puts
// off the choice of overload until the type of each field is known.
const auto FieldsSame = [](const auto& p, const auto& q) { return Same(p, q); };

} // namespace

bool EventsEqual(const TEventDef& a, const TEventDef& b)
{
    // The kinds must match before the table is entered, because it reads both records by the kind
    // of the first.
    if (a._Lag != b._Lag || a._CM != b._CM || a._T != b._T || a.IdentityByte != b.IdentityByte) return false;
    return KindParamsEqual<false>(a._T, a, b, FieldsSame);
}

bool SimpleEventsEqual(const TSimpleEvent& a, const TSimpleEvent& b)
{
    // The leading fields of an item; SimpleEventKey feeds the same three, and the two lists have
    // to stay alike.
    if (a.Mode != b.Mode || a.Kind != b.Kind || a.Tag != b.Tag) return false;
    return KindParamsEqual<true>(a.Kind, a, b, FieldsSame);
}

std::uint64_t SimpleEventKey(const TSimpleEvent& e)
{
    KeyHasher key;
    // Kind is part of the key, so kinds without parameters still feed different values.
    key.Add(e.Mode), key.Add(e.Kind), key.Add(e.Tag);
    // The item is passed as both records and the second copy of each field is ignored. The
    // callback has to return true: false would end the walk after the first field. The table's own
    // result has no use here.
    KindParamsEqual<true>(e.Kind, e, e, [&key](const auto& p, const auto&) {
        key.Add(p);
        return true;
    });
    return key.Value();
}

bool WaveRecordsEqual(const TWaveDef& a, const TWaveDef& b)
{
    if (a.TimeBase != b.TimeBase) return false;
    if (a.TimeBase == 0) {
        // Compared position by position, weights of 0 included: bodies 3, 5 and 3, 6 with weights
        // 1, 0 are different records, although WaveRecordBodies gives slot 3 for both. Period is
        // not looked at for this time base.
        if (a.Coordinate != b.Coordinate || a.Weights != b.Weights || a.Bodies != b.Bodies) return false;
    } else if (a.TimeBase == 1) {
        if (a.Period != b.Period) return false;
    } else {
        // A record with another time base, say 2, equals nothing, not even itself.
        return false;
    }
    return a.WaveFunction == b.WaveFunction;
}

} // namespace qv
