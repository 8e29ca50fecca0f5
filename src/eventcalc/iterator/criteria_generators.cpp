/*
 * Turns the choices of the iterator pages and the stored member sets into event definitions and
 * appends them to the context's result list. A generator resolves the context first, so that
 * missing sets, orb steps or page definitions fall back to the program's own, then fills a
 * template and walks nested loops over the selected members. Generators with a duplicate test
 * index the list before their first append and update the index with each definition they add.
 * ChartPositions gives the array form of a chart that the two chart-based generators read.
 */
#include "eventcalc/iterator/criteria_generators.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/dignity/dignity_sectors.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/distributed_list.hpp"
#include "core/random/random.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/text/dms.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "events/lists/event_bodies.hpp"
#include "events/models/ev_list.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <unordered_map>

namespace qv {

// Row numbers and codes part ways from the fourth row on: row 3 carries code 4 and the last row,
// 9, code 10. A row number must therefore not be used in place of a code.
const std::array<TIterCoordItem, 10> IterCoordItems = {{
    {"Geo Longitude", 0},
    {"Right Asc.", 1},
    {"Helio Longitude", 2},
    {"Geo Latitude", 4},
    {"Declination", 5},
    {"Helio Latitude", 6},
    {"Phase", 7},
    {"In Mundo", 8},
    {"Dec Longitude", 13},
    {"Sidereal", 10},
}};

// GenerateFamAngles reads Page.Coordinates as row numbers of this table, not as codes: member 3
// selects code 7. Reordering the rows would change what a stored choice means.
const std::array<TIterCoordItem, 5> FamCoordItems = {{
    {"Ecliptic", 0},
    {"In Right Asc", 1},
    {"Helio", 2},
    {"Phase", 7},
    {"In Mundo", 8},
}};

// Page.Coordinates of the value page holds row numbers here as well; GenerateAngleValues then
// branches on the code, so a new row also needs its forms and its body limit there.
const std::array<TIterCoordItem, 5> ValueCoordItems = {{
    {"Geo", 0},
    {"Helio", 2},
    {"Declination", 5},
    {"Phase", 7},
    {"In Mundo (for intrday)", 8},
}};

namespace {

// Upper limit of the body loops. Position arrays of 40 entries are indexed by the same numbers, so
// it must not grow beyond 40 without them.
constexpr int Slots = IterBodySlots;

// The context with its gaps filled. It holds references and owns nothing, so the list, sets, steps
// and pages behind it have to live until the generator returns.
struct Resolved
{
    TEvList& Result;
    const TIteratorSets& Sets;
    const TIterOrbSteps& Steps;
    const std::array<TEventDef, EventKindCount>& Pages;
    int E;
    // Lets GenerateAspects append a definition the list already holds.
    bool Copies;
    // The highest aspect number the splitting loops go up to, itself included.
    int N;
    // An ExtendedRegion of 20 gives 1.2, so a page orb of 5 is stored as 6. The orb coefficient
    // `_COF` is set from E directly, as 120 in this case.
    double Widen; // (100 + E) / 100
};

// Result is dereferenced without a test and must be set; the other pointers may be null. An aspect
// count of 0 is kept as 0, and a negative one stands for the program's own count.
Resolved Resolve(const TIterContext& c)
{
    return Resolved{*c.Result,
                    c.Sets ? *c.Sets : IteratorSets(),
                    c.OrbSteps ? *c.OrbSteps : IterOrbSteps(),
                    c.Pages ? *c.Pages : EditorPageEvents(),
                    c.ExtendedRegion,
                    c.Copies,
                    c.AspectCount >= 0 ? c.AspectCount : AspectsInUse,
                    (100.0 + c.ExtendedRegion) / 100.0};
}

// The one way by which the generators add to the list. It makes no duplicate test, so a generator
// that wants one has to ask its index first.
void Append(TEvList& Result, const TEventDef& d)
{
    Result.AddEvent(d, "", 1.0, 1e10, 1e10, DefaultItemSharpness);
}

// A member outside 0..255 reads as absent, so the loops can ask for a number without checking its
// range first.
bool Has(const TByteSet& s, int m)
{
    return m >= 0 && m < 256 && s.test(static_cast<std::size_t>(m));
}

// Unlike Has, this does not check its argument: m has to lie in 0..255, since a negative number
// would turn into a huge index.
TByteSet One(int m)
{
    TByteSet s;
    s.set(static_cast<std::size_t>(m));
    return s;
}

// Gives -1 both for an empty set and for one with several members, so callers test for >= 0 before
// they treat the side as one body.
int SingleMember(const TByteSet& s)
{
    return s.count() == 1 ? FirstSetMember(s) : -1;
}

// One member with a non-zero Flag is enough to answer true for the whole set; an empty set gives
// false.
bool CanMoveRetrograde(const TByteSet& Bodies)
{
    for (int b = 0; b < Slots; ++b) {
        if (!Has(Bodies, b)) continue;
        CycleInfo info;
        BodyCycleInfo(b, info);
        if (info.Flag != 0) return true;
    }
    return false;
}

// Wraps the out-parameter call, so that a set can be used inside an expression, as in `s1 &=
// DefaultForCoord(2)`.
TByteSet DefaultForCoord(int Code)
{
    TByteSet s;
    BodySetDefaultForCoord(Code, s);
    return s;
}

// Hashing of the compared fields.
struct KeyHash
{
    std::uint64_t h = 1469598103934665603ull;
    // Works on raw memory, so it may be given plain byte arrays but not structures with padding,
    // whose unused bytes could differ between equal values.
    void Bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    // The shifted old value takes part in the mix, which makes the order of the calls matter: two
    // fields with swapped values normally give another key.
    void Int(long long v)
    {
        h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    void Set(const TByteSet& s) { Int(static_cast<long long>(std::hash<TByteSet>{}(s))); }
    // One compared field of any of the kinds (FieldIndex).
    void Field(const TByteSet& s) { Set(s); }
    void Field(double v) { Real(v); }
    template <class T>
    requires std::is_integral_v<T>
    void Field(T v) { Int(static_cast<long long>(v)); }
    void Real(double v)
    {
        // The two zeros compare equal but have different bits. Without this line two equal
        // definitions could get different keys, and the duplicate would not be found.
        if (v == 0) v = 0; // -0 and 0 are equal
        Int(static_cast<long long>(std::bit_cast<std::uint64_t>(v)));
    }
    void Ruler(const TRulerCondition& c)
    {
        // RulerConditionsEqual: identical, or neither active; an inactive condition hashes as one.
        if (!RulerConditionIsActive(c)) {
            Int(-1);
            return;
        }
        Int(static_cast<long long>(std::hash<TRulerSet>{}(c.Signs)));
        Int(static_cast<long long>(std::hash<TRulerSet>{}(c.Houses)));
        Int(static_cast<long long>(std::hash<TRulerSet>{}(c.RuledHouses)));
        // Packing several small fields into one number can at worst make two conditions share a
        // key. That costs one more comparison and no wrong answer, because the equality test
        // decides.
        Int(c.HouseChart * 256 + c.RulerChart);
        Int(c.MotionRule * 65536 + c.Combine * 256 + c.NotRuler);
    }
};

// An index of the list's definitions of one kind under a key of the compared fields.
template <class KeyOf, class Equal> class DuplicateIndex
{
public:
    // Expected: about how many definitions the generator may add.
    DuplicateIndex(const TEvList& List, int Kind, KeyOf Key, Equal Same, std::size_t Expected)
        : kind_(Kind), key_(Key), same_(Same)
    {
        // The estimate is capped at 1 << 22, that is 4194304 entries, so that a product of many
        // split choices does not reserve memory out of proportion. The map still grows beyond it
        // if needed.
        map_.reserve(static_cast<std::size_t>(List.Count()) + std::min<std::size_t>(Expected, 1u << 22));
        for (const auto& item : List.ItemList())
            Add(item->Event);
    }
    // The key narrows the search and same_ decides, so colliding keys are harmless. The reverse is
    // a rule: definitions that same_ calls equal must get equal keys, or a duplicate slips
    // through.
    bool Contains(const TEventDef& d) const
    {
        const auto range = map_.equal_range(key_(d));
        for (auto it = range.first; it != range.second; ++it)
            if (same_(*it->second, d)) return true;
        return false;
    }
    // The definition as the list holds it (the list's items never move).
    void Add(const TEventDef& d)
    {
        // Definitions of other kinds stay out, so the key and the comparison read just the
        // parameters that belong to kind_.
        if (d._T == kind_) map_.emplace(key_(d), &d);
    }

private:
    int kind_;
    KeyOf key_;
    Equal same_;
    // Holds pointers to the definitions inside the list and no copies. The index must not outlive
    // the list, and no item may be removed while it is in use; appending is fine.
    std::unordered_multimap<std::uint64_t, const TEventDef*> map_;
};

// Lets the types of the key and the comparison be deduced, which callers need because they pass
// lambdas.
template <class KeyOf, class Equal>
DuplicateIndex<KeyOf, Equal> MakeIndex(const TEvList& List, int Kind, KeyOf Key, Equal Same,
                                       std::size_t Expected)
{
    return DuplicateIndex<KeyOf, Equal>(List, Kind, Key, Same, Expected);
}

// Covers the fields that SameAspect compares, and a change to one has to be made in the other.
// `_CM`, `_COF` and A55 are in neither, so aspects that differ in nothing else count as
// duplicates.
std::uint64_t AspectKey(const TEventDef& d)
{
    const TAspectParams& a = d.Aspect;
    KeyHash h;
    h.Int(a.A0);
    h.Set(a.A1);
    h.Ruler(a.A11);
    h.Set(a.A2);
    h.Int(a.A5);
    h.Int(a.A3);
    h.Set(a.A4);
    h.Ruler(a.A44);
    h.Int(a.V7);
    h.Int(a.A8);
    h.Int(a.A9);
    h.Real(a.A6);
    h.Int(a.A57);
    return h.h;
}

// Ruler conditions go through RulerConditionsEqual because two inactive ones are equal whatever
// their fields hold; the key follows the same rule by hashing an inactive condition as -1.
bool SameAspect(const TEventDef& x, const TEventDef& y)
{
    const TAspectParams& a = x.Aspect;
    const TAspectParams& b = y.Aspect;
    return a.A0 == b.A0 && a.A1 == b.A1 && RulerConditionsEqual(a.A11, b.A11) && a.A2 == b.A2 &&
           a.A5 == b.A5 && a.A3 == b.A3 && a.A4 == b.A4 && RulerConditionsEqual(a.A44, b.A44) &&
           a.V7 == b.V7 && a.A8 == b.A8 && a.A9 == b.A9 && a.A6 == b.A6 && a.A57 == b.A57;
}

// The orb PT10 is left out here and in SamePicture, so a picture already listed with another orb
// counts as present. `_CM` is included, so the same picture may stand once as an instant and once
// as an interval event.
std::uint64_t PictureKey(const TEventDef& d)
{
    const TPictureAspectParams& p = d.PictureAspect;
    KeyHash h;
    const std::uint8_t bytes[] = {p.PT1, p.PT2,  p.PT3, p.PT35, p.PT4,  p.PT5,
                                  p.PT6, p.PT65, p.PT9, p.PT12, p.PT11, d._CM};
    h.Bytes(bytes, sizeof bytes);
    h.Set(p.PT8);
    h.Set(p.PT7);
    return h.h;
}

bool SamePicture(const TEventDef& x, const TEventDef& y)
{
    const TPictureAspectParams& a = x.PictureAspect;
    const TPictureAspectParams& b = y.PictureAspect;
    return a.PT1 == b.PT1 && a.PT2 == b.PT2 && a.PT3 == b.PT3 && a.PT35 == b.PT35 && a.PT4 == b.PT4 &&
           a.PT5 == b.PT5 && a.PT6 == b.PT6 && a.PT65 == b.PT65 && a.PT8 == b.PT8 && a.PT7 == b.PT7 &&
           a.PT9 == b.PT9 && a.PT12 == b.PT12 && a.PT11 == b.PT11 && x._CM == y._CM;
}

// An index over the fields Fields(d) gives as a tuple of references (std::tie), of every definition
// of Kind: the duplicate test of the pages that compare those fields.
template <class Fields> auto FieldIndex(const TEvList& List, int Kind, Fields F, std::size_t Expected)
{
    // Key and comparison are both built from F, so they cannot drift apart. F returns references
    // into the definition it is given, which are valid here because the tuple is used up within
    // the call.
    auto key = [F](const TEventDef& d) {
        KeyHash h;
        std::apply([&h](const auto&... v) { (h.Field(v), ...); }, F(d));
        return h.h;
    };
    auto same = [F](const TEventDef& x, const TEventDef& y) { return F(x) == F(y); };
    return MakeIndex(List, Kind, key, same, Expected);
}

// Appends d unless the index holds an equal one; true when it was appended.
template <class Index> bool AppendNew(TEvList& Result, Index& index, const TEventDef& d)
{
    // Order matters: the test comes first, then the append, then the entry in the index. The index
    // has to be one built over this same Result.
    if (index.Contains(d)) return false;
    Append(Result, d);
    // The index keeps a pointer, so it is given the copy inside the list. A pointer to d would
    // dangle as soon as the caller's local definition goes or would follow its later changes.
    index.Add(Result.Item(Result.Count() - 1).Event);
    return true;
}

// The page definition of Kind with no lag; its orb coefficient as the page keeps it.
TEventDef PageDefinition(const Resolved& r, int Kind)
{
    // Starting from the page's definition means that fields a generator does not set keep what the
    // page holds. Kind serves as the index into Pages and is written to `_T` as well.
    TEventDef d = r.Pages[static_cast<std::size_t>(Kind)];
    d._T = static_cast<std::uint8_t>(Kind);
    d._Lag = 0;
    return d;
}

// For pages whose coefficient follows the extended region: E 0 gives 100 and E 20 gives 120.
TEventDef PageTemplate(const Resolved& r, int Kind)
{
    TEventDef d = PageDefinition(r, Kind);
    d._COF = 100 + r.E;
    return d;
}

} // namespace

// Runs from the outside in over applying or separating, the motion rules of both sides, the first
// set, the second set and the aspects. Each full combination goes to `candidate`, which brings it
// into a normal form, drops it if it is impossible, and sets its orb; `add` then makes the
// duplicate test and writes the copies. A choice that is not split passes its whole set as one
// member of the loop.
void GenerateAspects(const TIterContext& Context, const TAspectPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TByteSet s1 = r.Sets.Asp_BitBtn1, s2 = r.Sets.Asp_BitBtn3;
    const TByteSet& sa = r.Sets.Asp_BitBtn2;
    if (Page.Coordinate == 1) {
        s1 &= DefaultForCoord(2);
        s2 &= DefaultForCoord(2);
    } else if (Page.Coordinate == 7) {
        s1 &= DefaultForCoord(7);
        s2 &= DefaultForCoord(7);
    }

    TEventDef t = PageTemplate(r, EventKind::Aspect);
    TAspectParams& ta = t.Aspect;
    t._CM = static_cast<std::uint8_t>(Page.Search);
    ta.A0 = static_cast<std::uint8_t>(Page.Chart1);
    ta.A3 = static_cast<std::uint8_t>(Page.Chart2);
    ta.A11 = r.Sets.BitBtn6;
    ta.A44 = r.Sets.BitBtn7;
    ta.V7 = static_cast<std::uint8_t>(Page.Coordinate);
    ta.A5 = 0;
    ta.A55 = 0;
    ta.A9 = Page.Harmonic;
    ta.A6 = Page.Orb * r.Widen;
    ta.A57 = Page.NatalFilter;
    // The bodies the coordinate supports by default; `candidate` drops a definition if one of its
    // sides has no member in this set.
    const TByteSet d = DefaultForCoord(ta.V7);
    const bool sameCharts = Page.Chart1 == Page.Chart2;
    // Outside 1..20 the number is pulled to the nearer end, so 0 still gives one copy.
    const int copies = std::clamp(Page.NumCopies, 1, 20);
    const int frontBack = Page.FrontBack >= 0 && Page.FrontBack <= 3 ? Page.FrontBack : 0;

    // A size hint for the index and not a limit. Ten first bodies, ten second ones and five
    // aspects, all split, with both directions give 10 * 10 * 5 * 2 = 1000; pairs that are dropped
    // later are counted here too.
    const std::size_t expected = (Page.SplitFirst ? s1.count() : 1) * (Page.SplitSecond ? s2.count() : 1) *
                                 (Page.SplitAspects ? sa.count() : 1) * (Page.ApplySeparate == 3 ? 2 : 1) *
                                 (Page.SplitMotion ? 4 : 1) * (frontBack == 3 ? 2 : 1) *
                                 static_cast<std::size_t>(copies);
    auto index = MakeIndex(r.Result, EventKind::Aspect, AspectKey, SameAspect, expected);
    // The test is made once, before the copies are written. Three requested copies therefore all
    // get in although they equal one another, while a repeated candidate is turned away as a whole
    // unless Copies is set.
    auto add = [&](const TEventDef& c) {
        if (index.Contains(c) && !r.Copies) return;
        for (int k = 0; k < copies; ++k) {
            Append(r.Result, c);
            index.Add(r.Result.Item(r.Result.Count() - 1).Event);
        }
    };

    // Takes its definition by value, so that swapped sides and cleared rules do not leak into the
    // loop's next combination. The steps depend on their order: the normal form comes before the
    // duplicate test, and the bodies must be final before the orb is looked up.
    auto candidate = [&](TEventDef c) {
        TAspectParams& a = c.Aspect;
        c._COF = 100 + r.E;
        a.A8 = static_cast<std::uint8_t>(frontBack);
        const int b1 = SingleMember(a.A1), b2 = SingleMember(a.A4);
        // In one chart 7 with 3 is the same aspect as 3 with 7, and storing the lower body first
        // lets the index see that. The ruler conditions move along with their bodies. With two
        // different charts the sides are not interchangeable and stay as they are.
        if (sameCharts && b1 >= 0 && b2 >= 0 && b1 > b2) {
            std::swap(a.A1, a.A4);
            std::swap(a.A11, a.A44);
        }
        // A motion rule is dropped for a side where no member has the flag. When the motion is
        // split and neither side has it, the four variants become equal and the duplicate test
        // keeps the first, unless Copies is set.
        if (!CanMoveRetrograde(a.A1)) a.A11.MotionRule = 0;
        if (!CanMoveRetrograde(a.A4)) a.A44.MotionRule = 0;
        // With exactly these aspect sets A8 is 0 whatever the page asks for, and the choice 3
        // gives one definition in place of two.
        const bool frontBackMeaningless =
            a.A2 == MakeByteSet({1}) || a.A2 == MakeByteSet({5}) || a.A2 == MakeByteSet({1, 5});
        bool second = false;
        if (frontBackMeaningless)
            a.A8 = 0;
        else if (frontBack == 3) {
            // Choice 3 stands for both values: the definition is added with 1 here and again with
            // 2 at the end, after validity and orb have been settled once for the two.
            a.A8 = 1;
            second = true;
        }
        // Validity.
        const int f = SingleMember(a.A1), g = SingleMember(a.A4);
        // A body makes no aspect with itself in one chart; across two charts the pair is kept.
        // Sets with several members pass even if they overlap.
        if (sameCharts && f >= 0 && f == g) return;
        if ((a.A1 & d).none() || (a.A4 & d).none()) return;
        // Orb.
        a.A6 = Page.Orb * r.Widen;
        // Replaces the page's orb by the step of the fastest transiting body, widened in the same
        // way. If there is no such body, the page's orb set just above remains.
        if (Page.ManualOrb) {
            TByteSet natal, transit;
            EventBodySets(c, true, natal, transit);
            const int fastest = FastestBody(transit);
            if (fastest >= 0) a.A6 = r.Steps[static_cast<std::size_t>(fastest)] * r.Widen;
        }
        add(c);
        // Changing c after the first add is harmless because the list holds its own copy by then.
        if (second) {
            a.A8 = 2;
            add(c);
        }
    };

    const bool culmination = Page.Search == 1;
    // Choice 3 runs everything twice, with A5 as {0} and then as {1}. For Search 1 the direction
    // plays no part, so there is one pass with an empty A5.
    const int passes = !culmination && Page.ApplySeparate == 3 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        TEventDef p = t;
        if (culmination)
            p.Aspect.A5 = 0;
        else if (Page.ApplySeparate == 1)
            p.Aspect.A5 = MakeSmallSet({0});
        else if (Page.ApplySeparate == 2)
            p.Aspect.A5 = MakeSmallSet({1});
        else if (Page.ApplySeparate == 3)
            p.Aspect.A5 = MakeSmallSet({pass});
        else
            p.Aspect.A5 = 0;

        // The motion split works with coordinate 0 alone and tries the rules 1 and 2 on both
        // sides, 2 * 2 = 4 variants. Elsewhere both loops run once and leave the conditions as the
        // page has them.
        const bool motion = Page.SplitMotion && Page.Coordinate == 0;
        for (int m1 = 1; m1 <= (motion ? 2 : 1); ++m1)
            for (int m2 = 1; m2 <= (motion ? 2 : 1); ++m2) {
                TEventDef q = p;
                if (motion) {
                    q.Aspect.A11.MotionRule = static_cast<std::uint8_t>(m1);
                    q.Aspect.A44.MotionRule = static_cast<std::uint8_t>(m2);
                }
                // The nested lambdas write into the shared q. That needs no reset, because each
                // level overwrites its own field before it calls the next one.
                auto withFirst = [&](const TByteSet& first) {
                    q.Aspect.A1 = first;
                    auto withSecond = [&](const TByteSet& second) {
                        q.Aspect.A4 = second;
                        if (Page.SplitAspects) {
                            // This loop starts at aspect 0, whereas the midpoint and picture pages
                            // start at 1.
                            for (int a = 0; a <= r.N && a < 256; ++a)
                                if (Has(sa, a)) {
                                    q.Aspect.A2 = One(a);
                                    candidate(q);
                                }
                        } else {
                            q.Aspect.A2 = sa;
                            candidate(q);
                        }
                    };
                    if (Page.SplitSecond) {
                        const int b1 = SingleMember(first);
                        for (int b2 = 0; b2 < Slots; ++b2) {
                            if (!Has(s2, b2)) continue;
                            // The pair filter applies if the first side is a single body and both
                            // charts are the same. Between different charts each pairing is
                            // wanted, and for an unsplit first set there is no single body to
                            // test.
                            if (b1 >= 0 && !BodyPairSelected(b1, s1, b2, s2, 0) && Page.Chart1 == Page.Chart2)
                                continue;
                            withSecond(One(b2));
                        }
                    } else
                        withSecond(s2);
                };
                if (Page.SplitFirst) {
                    for (int b = 0; b < Slots; ++b)
                        if (Has(s1, b)) withFirst(One(b));
                } else
                    withFirst(s1);
            }
    }
}

// Goes through the body pairs, then the aspects, the harmonics and the third bodies. There is no
// duplicate test, so running the page twice appends its definitions twice.
void GenerateMidpoints(const TIterContext& Context, const TMidpointPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TByteSet p1 = r.Sets.Med_BitBtn_Planet1, p2 = r.Sets.Med_BitBtn_Planet2;
    const TByteSet& p3 = r.Sets.Med_BitBtn_Planet3;
    const TByteSet& sa = r.Sets.Med_BitBtn_Asp;
    if (Page.Coordinate == 1) {
        p1 &= DefaultForCoord(2);
        p2 &= DefaultForCoord(2);
    }
    const bool sameCharts = Page.Chart1 == Page.Chart2;
    TEventDef t = PageTemplate(r, EventKind::Midpoint);
    t._CM = static_cast<std::uint8_t>(Page.Search);
    TMidpointParams& m = t.Midpoint;
    m.M0 = static_cast<std::uint8_t>(Page.Chart1);
    m.M4 = static_cast<std::uint8_t>(Page.Chart2);
    m.M7 = static_cast<std::uint8_t>(Page.Coordinate);
    m.M6 = Page.Orb * r.Widen;

    auto candidate = [&](const TEventDef& c) {
        const TMidpointParams& x = c.Midpoint;
        // A pair made of one body twice has no midpoint of its own and is dropped.
        if (x.M1 == x.M2) return;
        const int third = SingleMember(x.M5);
        // In one chart a third body that belongs to the pair is dropped. This works for a single
        // third body; an unsplit set is kept even if it contains one of the two.
        if (sameCharts && third >= 0 && (Has(x.M1, third) || Has(x.M2, third))) return;
        Append(r.Result, c);
    };
    auto pass = [&](int a, int b, const TByteSet& aspects) {
        TEventDef c = t;
        c.Midpoint.M3 = aspects;
        // The lower number goes into M1, so the bodies 7 and 3 are stored as 3 and 7 whichever way
        // round the loops meet them.
        c.Midpoint.M1 = One(std::min(a, b));
        c.Midpoint.M2 = One(std::max(a, b));
        // Without a selected harmonic in 1..48 the pass appends nothing, so the page needs at
        // least one.
        for (int h = 1; h <= 48; ++h) {
            if (!Has(Page.Harmonics, h)) continue;
            c.Midpoint.M8 = static_cast<std::uint8_t>(h);
            if (!Page.SplitBodies) {
                c.Midpoint.M5 = p3;
                candidate(c);
            } else
                for (int k = 0; k < Slots; ++k)
                    if (Has(p3, k)) {
                        c.Midpoint.M5 = One(k);
                        candidate(c);
                    }
        }
    };
    for (int a = 0; a < Slots; ++a) {
        if (!Has(p1, a)) continue;
        for (int b = 0; b < Slots; ++b) {
            if (!BodyPairSelected(a, p1, b, p2, 1)) continue;
            if (!Page.SplitAspects)
                pass(a, b, sa);
            else
                for (int k = 1; k <= r.N && k < 256; ++k)
                    if (Has(sa, k)) pass(a, b, One(k));
        }
    }
}

// Gives 3 when both choices are 0 and 2 when neither is; 1 and 0 are the mixed cases.
// GeneratePictures relies on 2 and 3 meaning that both sides use the same chart.
int PictureChartCode(int PictureChart, int AspectedChart)
{
    if (PictureChart == 0) return AspectedChart == 0 ? 3 : 1;
    return AspectedChart == 0 ? 0 : 2;
}

// Combines three picture bodies, one aspected body, one aspect and a role for each of the three.
// The loops are written once as a visitor and used twice: for counting, if progress is wanted, and
// for building. The index is made before the building pass and updated with each append, so equal
// pictures within one run are caught as well.
void GeneratePictures(const TIterContext& Context, const TPicturePageChoices& Page)
{
    const Resolved r = Resolve(Context);
    const TByteSet& obj = r.Sets.BitBtn_Pict_Obj1;
    const TByteSet& aspected = r.Sets.BitBtn_Pict_Obj2;
    const TByteSet& aspects = r.Sets.BitBtn_Pict_Asp;
    TEventDef t = PageTemplate(r, EventKind::PictureAspect);
    t._CM = static_cast<std::uint8_t>(Page.Search);
    TPictureAspectParams& tp = t.PictureAspect;
    tp.PT10 = Page.Orb * r.Widen;
    tp.PT9 = static_cast<std::uint8_t>(PictureChartCode(Page.PictureChart, Page.AspectedChart));
    tp.PT11 = static_cast<std::uint8_t>(Page.Harmonic);
    tp.PT12 = static_cast<std::uint8_t>(Page.Coordinate);
    tp.PT35 = 0;
    tp.PT65 = 2;
    // Two roles give 2 * 2 * 2 = 8 variants of a body triple, three roles give 27.
    std::vector<int> roles = {0, 1};
    if (Page.TwoPlanets) roles.push_back(2);
    const bool sameCharts = tp.PT9 == 2 || tp.PT9 == 3;

    // The numbers are collected in ascending order, which the combination loops rely on: a is the
    // lowest and c the highest of each triple.
    std::vector<int> bodies, others;
    for (int b = 0; b < Slots; ++b) {
        if (Has(obj, b)) bodies.push_back(b);
        if (Has(aspected, b)) others.push_back(b);
    }
    // Visits every combination in the page's loop order.
    auto combinations = [&](auto&& Visit) {
        const int n = static_cast<int>(bodies.size());
        // Starting each loop one past the outer one yields every triple once: five bodies give 10
        // triples and fewer than three give none.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                for (int l = j + 1; l < n; ++l) {
                    const int a = bodies[i], b = bodies[j], c = bodies[l];
                    for (int d : others) {
                        if (sameCharts && (d == a || d == b || d == c)) continue;
                        for (int k = 1; k <= r.N && k < 256; ++k) {
                            if (!Has(aspects, k)) continue;
                            if (sameCharts && d >= a) continue;
                            for (int r1 : roles)
                                for (int r2 : roles)
                                    for (int r3 : roles)
                                        Visit(a, b, c, d, k, r1, r2, r3);
                        }
                    }
                }
    };
    long long total = 0, done = 0;
    // A dry run through the same loops, so the total matches what the building pass visits.
    // Without a progress callback the extra pass is saved.
    if (Context.Progress) combinations([&](int, int, int, int, int, int, int, int) { ++total; });

    auto index = MakeIndex(r.Result, EventKind::PictureAspect, PictureKey, SamePicture, 64);
    combinations([&](int a, int b, int c, int d, int k, int r1, int r2, int r3) {
        // Reports at every 50th combination. The total cannot be 0 here, since this visit was
        // itself counted.
        if (Context.Progress && ++done % 50 == 0) Context.Progress(static_cast<int>(done * 100 / total));
        TEventDef e = t;
        TPictureAspectParams& p = e.PictureAspect;
        p.PT1 = static_cast<std::uint8_t>(a);
        p.PT2 = static_cast<std::uint8_t>(b);
        p.PT3 = static_cast<std::uint8_t>(c);
        p.PT4 = static_cast<std::uint8_t>(r1);
        p.PT5 = static_cast<std::uint8_t>(r2);
        p.PT6 = static_cast<std::uint8_t>(r3);
        p.PT7 = One(k);
        p.PT8 = One(d);
        TByteSet used;
        used.set(static_cast<std::size_t>(a))
            .set(static_cast<std::size_t>(b))
            .set(static_cast<std::size_t>(c));
        used.set(static_cast<std::size_t>(d));
        // Returns from the visit and not from the generator: the combination is skipped and the
        // loops go on with the next.
        if (!BodySetFitsCoord(p.PT12, used)) return;
        if (index.Contains(e)) return;
        // Counts the roles other than 2: the roles 0, 2, 1 give 2, and the definition is then kept
        // if TwoPlanets is chosen.
        const int count = (r1 != 2) + (r2 != 2) + (r3 != 2);
        if ((count == 1 && Page.OnePlanet) || (count == 2 && Page.TwoPlanets) ||
            (count == 3 && Page.ThreePlanets)) {
            Append(r.Result, e);
            index.Add(r.Result.Item(r.Result.Count() - 1).Event);
        }
    });
}

// For each chosen coordinate, body pair and angle step it appends the angle, its middle point form
// or both. The pairs depend on a mode worked out from the position and aspect boxes, and on
// whether the two charts are the same. No duplicate test is made.
void GenerateFamAngles(const TIterContext& Context, const TFamPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    const TByteSet& first = r.Sets.Angl_Planet1_BitBtn;
    const TByteSet& second = r.Sets.Angl_Planet2_BitBtn;
    const bool sameCharts = Page.Chart1 == Page.Chart2;
    const int copies = std::clamp(Page.NumCopies, 1, 20);
    // 0 stands for both boxes, 1 for aspects alone, 2 for positions alone and 10 for neither.
    const int mode = Page.Position && Page.Aspects ? 0 : Page.Aspects ? 1 : Page.Position ? 2 : 10;

    // Decides whether a pair is generated. Mode 2 in one chart takes a body with itself; between
    // different charts every pair with a in the second set and b in the first is taken, even in
    // mode 10, which yields nothing within one chart.
    auto taken = [&](int a, int b) {
        if ((mode == 0 || mode == 1) && BodyPairSelected(a, second, b, first, mode == 0 ? 1 : 0)) return true;
        const bool members = Has(second, a) && Has(first, b);
        if (mode == 2 && sameCharts && members && a == b) return true;
        return members && !sameCharts;
    };

    for (int item = 0; item < static_cast<int>(FamCoordItems.size()); ++item) {
        if (!Has(Page.Coordinates, item)) continue;
        const int code = FamCoordItems[static_cast<std::size_t>(item)].Code;
        // Starts from a fresh definition and not from the page's, so nothing entered on the editor
        // page gets into the result.
        TEventDef t;
        t._COF = 100 + r.E;
        t._T = EventKind::Angle;
        TAngleParams& an = t.Angle;
        an.AN7 = static_cast<std::uint8_t>(code);
        an.AN1 = static_cast<std::uint8_t>(Page.Chart1);
        an.AN3 = static_cast<std::uint8_t>(Page.Chart2);
        an.AN61 = 0;
        an.AN8 = 0;

        // Visits every allowed angle of the pass: Visit(a, b, step index, step, orb).
        auto angles = [&](auto&& Visit) {
            for (int a = 0; a < Slots; ++a)
                for (int b = 0; b < Slots; ++b) {
                    if (!taken(a, b)) continue;
                    double s = 0, o = 0;
                    FamStepAndOrb(a, b, Page.StepItem, Page.OverlapItem, r.Steps, s, o);
                    o *= r.Widen;
                    if (!BodySetValidForCoord(code, One(a)) || !BodySetValidForCoord(code, One(b))) continue;
                    // A step of 30 gives the 12 angles 0 to 330; 360 would repeat 0 and is
                    // excluded. Multiplying k by the step keeps rounding errors from adding up as
                    // repeated addition would.
                    for (int k = 0; k * s < 360.0; ++k)
                        Visit(a, b, k * s, o);
                }
        };
        // Both counters belong to one coordinate, so the progress starts again at 0 with the next
        // one.
        long long total = 0, done = 0;
        if (Context.Progress) angles([&](int, int, double, double) { ++total; });

        // With ApplySeparate one call appends two definitions, the first with {0} and the second
        // with {1} in AN8. It changes the caller's e, which is why AN8 is written on each path.
        auto append = [&](TEventDef& e) {
            if (!Page.ApplySeparate) {
                e.Angle.AN8 = 0;
                Append(r.Result, e);
            } else {
                e.Angle.AN8 = MakeSmallSet({0});
                Append(r.Result, e);
                e.Angle.AN8 = MakeSmallSet({1});
                Append(r.Result, e);
            }
        };
        angles([&](int a, int b, double x, double o) {
            TEventDef e = t;
            e.Angle.AN6 = o;
            // The sides cross over here: b was tested against the first set and goes with Chart1
            // in AN1, a was tested against the second and goes with Chart2 in AN3.
            e.Angle.AN2 = One(b);
            e.Angle.AN4 = One(a);
            e.Angle.AN5 = x;
            // Two separate loops put the copies of the plain angle together, followed by those of
            // the middle point.
            for (int k = 0; k < copies; ++k)
                if (Page.Angle) {
                    e.Angle.AN61 = 0;
                    append(e);
                }
            // A body and itself in one chart have no middle point worth searching, so that case is
            // left out; the same body in two charts is kept.
            for (int k = 0; k < copies; ++k)
                if (Page.MiddlePoints && (a != b || !sameCharts)) {
                    e.Angle.AN61 = 1;
                    append(e);
                }
            if (Context.Progress) Context.Progress(static_cast<int>(++done * 100 / total));
        });
    }
}

// Builds numeric series from body pairs, coordinates and harmonics. `pair` decides whether two
// bodies go together under the coordinate and the boxes, and `emit` turns one form into zero, one
// or two definitions depending on what is ticked. Which forms are offered depends on the
// coordinate and on whether Quantity is 0.
void GenerateAngleValues(const TIterContext& Context, const TValuePageChoices& Page)
{
    const Resolved r = Resolve(Context);
    const TByteSet& set1 = r.Sets.BitBtn16;
    const TByteSet& set2 = r.Sets.BitBtn17;
    TEventDef t = PageTemplate(r, EventKind::AngleSeries);
    t._CM = 0;
    t._C = 0;
    TAngleSeriesParams& v = t.AngleSeries;
    v.NUMANGL1 = 1;
    v.NUMANGL5 = static_cast<std::uint8_t>(Page.Quantity);
    v.NUMANGL8 = 1.0;
    v.NUMANGL9 = 0.0;
    const bool position = Page.Quantity == 0;
    // The selected harmonics count for quantity 0; another quantity is generated for harmonic 1
    // alone.
    const TByteSet harmonics = position ? r.Sets.Wave_H : MakeByteSet({1});
    // Bodies allowed under the heliocentric code 2. Number 1, the Moon, is not among them.
    TByteSet helioBodies = ByteSetRange(2, 9);
    helioBodies.set(0);
    helioBodies.set(30);

    enum Form { AngleDifference, SinCos, Triangle, Full360, Signed180, Max, Min, Extremum, Zero };
    // Pairs the output number with the instant flag: curves are stored with `_CM` 0, while
    // maximum, minimum, extremum and zero are moments and get 1. Both values are rewritten for
    // each definition, so the shared e carries nothing over from the form before.
    auto emit = [&](TEventDef& e, Form f) {
        auto put = [&](int out, int cm) {
            e.AngleSeries.NUMANGL6 = static_cast<std::uint8_t>(out);
            e._CM = static_cast<std::uint8_t>(cm);
            e._Lag = 0;
            Append(r.Result, e);
        };
        switch (f) {
        case AngleDifference:
            if (Page.AngleDifference) put(0, 0);
            break;
        case SinCos:
            if (Page.SinCos) {
                put(1, 0);
                put(2, 0);
            }
            break;
        case Triangle:
            if (Page.TriangleWave) {
                put(18, 0);
                put(19, 0);
            }
            break;
        case Full360:
            if (Page.Full360) put(17, 0);
            break;
        case Signed180:
            if (Page.Signed180) put(20, 0);
            break;
        case Max:
            if (Page.Max) put(3, 1);
            break;
        case Min:
            if (Page.Min) put(4, 1);
            break;
        case Extremum:
            if (Page.Extremum) put(5, 1);
            break;
        case Zero:
            if (Page.Zero) put(6, 1);
            break;
        }
    };

    for (int item = 0; item < static_cast<int>(ValueCoordItems.size()); ++item) {
        if (!Has(Page.Coordinates, item)) continue;
        const int code = ValueCoordItems[static_cast<std::size_t>(item)].Code;
        // The body loops stop early for two codes: at 15 for declination and at 10 for "In Mundo".
        // The other codes go up to 40, and the selected sets narrow that further.
        const int l = code == 5 ? 15 : code == 8 ? 10 : 40;
        auto pair = [&](int a, int b) {
            // A body with itself needs the Position box, two different bodies need Angles. Phase
            // ignores both boxes, because its loop below passes a body with itself in any case.
            if (code != 7 && !((Page.Position && a == b) || (Page.Angles && a != b))) return;
            if (code == 2 && (!Has(helioBodies, a) || !Has(helioBodies, b))) return;
            if (!BodyPairSelected(a, set1, b, set2, 1)) return;
            TEventDef e = t;
            e.AngleSeries.NUMANGL2 = static_cast<std::uint8_t>(a);
            e.AngleSeries.NUMANGL3 = static_cast<std::uint8_t>(b);
            e.AngleSeries.NUMANGL4 = static_cast<std::uint8_t>(code);
            for (int h = 1; h <= 250; ++h) {
                // Declination is generated once, for harmonic 1, even if 1 is not among the
                // selected harmonics.
                if (code == 5 ? h != 1 : !Has(harmonics, h)) continue;
                e.AngleSeries.NUMANGL7 = static_cast<std::uint8_t>(h);
                emit(e, AngleDifference);
                // For code 0, quantity 0 and everything ticked, one harmonic gives 1 difference, 2
                // sine and cosine, 2 triangle, 1 full circle, 1 signed and 4 moment definitions,
                // 11 in all. Declination has the difference and the four moments, which makes 5.
                if (code == 5) {
                    for (Form f : {Max, Min, Extremum, Zero})
                        emit(e, f);
                    continue;
                }
                if (position)
                    for (Form f : {SinCos, Triangle, Full360, Signed180})
                        emit(e, f);
                if (code == 0 && position)
                    for (Form f : {Max, Min, Zero, Extremum})
                        emit(e, f);
                if (code == 7 || code == 8)
                    for (Form f : {Max, Min, Extremum, Zero})
                        emit(e, f);
            }
        };
        // Phase belongs to a single body, so there is one loop in place of two; it starts at 1 and
        // leaves body 0 out.
        if (code == 7) {
            for (int a = 1; a < Slots; ++a)
                pair(a, a);
        } else
            for (int b = 0; b < l; ++b)
                for (int a = 0; a < l; ++a)
                    pair(a, b);
    }
}

// ---- "Position", "Patterns" and "Coordinates" ----

const std::array<TIterCoordItem, 4> PositionCoordItems = {{
    {"Geo", 0},
    {"Helio", 2},
    {"Siderial", 10},
    {"In Mundo", 8},
}};

// Slices is the number of steps in the full circle: 10 minutes fit 6 times into a degree, hence 6
// * 360 = 2160. The text and the number of a row have to be kept in step by hand.
const std::array<TCoordStepItem, 8> CoordStepItems = {{
    {"10 min", 2160},
    {"15 min", 1440},
    {"30 min", 720},
    {"1 deg", 360},
    {"2 deg", 180},
    {"3 deg", 120},
    {"5 deg", 72},
    {"10 deg", 36},
}};

const std::array<TIterCoordItem, 3> CoordinatesCoordItems = {{
    {"Geo", 0},
    {"Helio", 2},
    {"Phase", 7},
}};

// Places the selected bodies in signs and houses. `places` handles one body set, so splitting the
// bodies and splitting the places are independent of each other: ten bodies with both split and
// every sign and house chosen give 10 * (12 + 12) = 240 definitions, less the ones already listed.
void GeneratePositions(const TIterContext& Context, const TPositionPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TByteSet bodies = r.Sets.Pos_BitBtn3;
    const TByteSet& signs = r.Sets.Pos_BitBtn4;
    TByteSet houses = r.Sets.Pos_BitBtn5;
    // Code 2 has no houses here, so the split loop yields signs alone and an unsplit definition
    // carries an empty house set.
    if (Page.Coordinate == 2) {
        bodies &= DefaultForCoord(2);
        houses.reset();
    }
    TEventDef t = PageTemplate(r, EventKind::ZodiacPosition);
    t._CM = static_cast<std::uint8_t>(Page.Mode);
    TZodiacPositionParams& p = t.ZodiacPosition;
    p.P0 = static_cast<std::uint8_t>(Page.Chart);
    p.P4 = static_cast<std::uint8_t>(Page.Coordinate);
    p.P5 = static_cast<std::uint8_t>(Page.HouseChart);
    // `_COF` is not among the compared fields: a position already listed with another coefficient
    // counts as present. The mode `_CM` is compared, so the same place can be listed once per
    // mode.
    auto index = FieldIndex(
        r.Result, EventKind::ZodiacPosition,
        [](const TEventDef& d) {
            const TZodiacPositionParams& x = d.ZodiacPosition;
            return std::tie(x.P0, x.P1, x.P2, x.P3, x.P4, d._CM, x.P5);
        },
        bodies.count() * 24);
    auto places = [&](TEventDef c) {
        // Unsplit, the signs and the houses go together into one definition.
        if (!Page.SplitPlaces) {
            c.ZodiacPosition.P2 = houses;
            c.ZodiacPosition.P3 = signs;
            AppendNew(r.Result, index, c);
            return;
        }
        // Split definitions carry either one sign or one house, and the other set is cleared.
        // Without that the value of the step before, or of the page, would stay in.
        for (int z = 1; z <= 12; ++z)
            if (Has(signs, z)) {
                c.ZodiacPosition.P2.reset();
                c.ZodiacPosition.P3 = One(z);
                AppendNew(r.Result, index, c);
            }
        for (int h = 1; h <= 12; ++h)
            if (Has(houses, h)) {
                c.ZodiacPosition.P2 = One(h);
                c.ZodiacPosition.P3.reset();
                AppendNew(r.Result, index, c);
            }
    };
    if (Page.SplitBodies) {
        for (int b = 0; b < Slots; ++b)
            if (Has(bodies, b)) {
                TEventDef c = t;
                c.ZodiacPosition.P1 = One(b);
                places(c);
            }
    } else {
        TEventDef c = t;
        c.ZodiacPosition.P1 = bodies;
        places(c);
    }
}

// Combines an apex body with an unordered pair of other bodies and appends up to two patterns for
// each triple. All three bodies differ, and a triple already listed is skipped.
void GeneratePatterns(const TIterContext& Context, const TPatternPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    const TByteSet& apex = r.Sets.Figure_Planet1_BitBtn;
    const TByteSet& others = r.Sets.Figure_Planet2_BitBtn;
    TEventDef t = PageTemplate(r, EventKind::PlanetaryPattern);
    t._CM = 0;
    TPlanetaryPatternParams& f = t.PlanetaryPattern;
    f.F1 = static_cast<std::uint8_t>(Page.ApexChart);
    f.F3 = static_cast<std::uint8_t>(Page.OtherChart);
    // The orb is taken as entered, without the widening used on other pages. It is not part of the
    // comparison either, so a listed pattern with another orb blocks the new one.
    f.F6 = Page.Orb;
    f.F7 = 0;
    ClearRulerCondition(f.F2A);
    auto index = FieldIndex(
        r.Result, EventKind::PlanetaryPattern,
        [](const TEventDef& d) {
            const TPlanetaryPatternParams& x = d.PlanetaryPattern;
            return std::tie(x.F1, x.F2, x.F3, x.F4, x.F5);
        },
        apex.count() * others.count() * others.count());
    for (int a = 0; a < Slots; ++a) {
        if (!Has(apex, a)) continue;
        for (int b = 0; b < Slots; ++b) {
            if (!Has(others, b) || b == a) continue;
            // Starting at b + 1 visits each pair once: one apex and four other bodies give 6
            // triples. A body may be in both sets, but it is not used twice in one triple.
            for (int c = b + 1; c < Slots; ++c) {
                if (!Has(others, c) || c == a) continue;
                TEventDef e = t;
                e.PlanetaryPattern.F2 = One(a);
                e.PlanetaryPattern.F4 = MakeByteSet({b, c});
                if (Page.GrandTrine) {
                    e.PlanetaryPattern.F5 = One(1);
                    AppendNew(r.Result, index, e);
                }
                if (Page.GrandSquare) {
                    e.PlanetaryPattern.F5 = One(2);
                    AppendNew(r.Result, index, e);
                }
            }
        }
    }
}

// Cuts the circle into equal slices and appends one position range per body and slice. With
// Presence and a series, slices the body does not reach over the series' bars are left out.
void GenerateCoordinates(const TIterContext& Context, const TCoordinatesPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    const TByteSet& bodies = r.Sets.Coord_Button;
    TEventDef t;
    // Starts from zero bytes in place of the page's definition, so that fields not set below are 0
    // and nothing of the editor page is carried over.
    std::memset(static_cast<void*>(&t), 0, sizeof t);
    t._T = EventKind::PositionRange;
    t._COF = 100 + r.E;
    t.PositionRange.C0 = static_cast<std::uint8_t>(Page.Chart);
    const int code = Page.Coordinate;
    // A row outside the table falls back to 360 slices, a width of 1 degree.
    const int n = Page.StepItem >= 0 && Page.StepItem < static_cast<int>(CoordStepItems.size())
                      ? CoordStepItems[static_cast<std::size_t>(Page.StepItem)].Slices
                      : 360;
    const double width = 360.0 / n;
    long long total = 0;
    for (int b = 0; b < Slots; ++b)
        if (Has(bodies, b) && Has(DefaultForCoord(code), b)) total += n;
    long long done = 0;
    // Without a series, or for code 7, the Presence box has no effect and the slices are all
    // appended.
    const bool presence = Page.Presence && Context.Series && code != 7;
    for (int b = 0; b < Slots; ++b) {
        if (!Has(bodies, b)) continue;
        // Whether the body reaches each slice over the series' bars, asked for all slices at once.
        std::vector<bool> reached;
        // For a body the coordinate does not support, `reached` stays empty. The validity test in
        // the loop below skips such a body before the vector is indexed, so that test has to stay
        // ahead of the access.
        if (presence && BodyValidForCoord(code, b)) reached = Context.Series->SlicesReached(b, b, code, n);
        for (int i = 0; i < n; ++i) {
            const double l = i * width;
            TEventDef e = t;
            TPositionRangeParams& c = e.PositionRange;
            c.C1 = One(b);
            // The small offsets keep slice ends off the sign borders. For the slice 29..30 the end
            // is 29.99999999 and not 0, and for the one starting at 30 the sign is read at
            // 30.00001, so a start that rounding left just under 30 does not slip back into the
            // sign before.
            c.C2 = One(ZodiacSignOf(l + 0.00001));
            c.C3 = static_cast<std::uint8_t>(code);
            c.C4 = AngleMod(30, l + 0.00000001);
            c.C5 = AngleMod(30, l + width - 0.00000001);
            if (!BodyValidForCoord(code, b)) continue;
            ++done;
            if (Context.Progress && total > 0) Context.Progress(static_cast<int>(done * 100 / total));
            if (!presence || reached[static_cast<std::size_t>(i)]) Append(r.Result, e);
        }
    }
}

// ---- "Days of Week", "Planetary Hours" and "Gravitation" ----

const std::array<const char*, GravitationItemCount> GravitationItems = {
    "Gravitation Force (Geocentric)",
    "Rate of Change (ROC) of Gravitation Force (Geocentric)",
    "Tidal Force (Geocentric)",
    "ROC of Tidal Force (Geocentric)",
    "Gravitational Potential (Geocentric)",
    "ROC of Gravitational Potential (Geocentric)",
    "Gravitation Force (Heliocentric)",
    "ROC of Gravitation Force (Heliocentric)",
    "Tidal Force (Heliocentric)",
    "ROC of Tidal Force (Heliocentric)",
    "Gravitational Potential (Heliocentric)",
    "ROC of Gravitational Potential (Heliocentric)",
};

namespace {

// The page definition of a calendar-like page: no lag, colour 0, the page's `_COF`.
TEventDef PlainPageDefinition(const Resolved& r, int Kind)
{
    TEventDef d = PageDefinition(r, Kind);
    d._C = 0;
    return d;
}

} // namespace

// Appends 7 weekday and 31 month-day definitions, depending on the boxes; DAY1 tells the two
// groups apart with 0 and 1. No duplicate test is made.
void GenerateDays(const TIterContext& Context, const TDaysPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = PlainPageDefinition(r, EventKind::Calendar);
    t._CM = 0;
    if (Page.Weekdays)
        for (int d = 1; d <= 7; ++d) {
            t.Calendar.DAY1 = 0;
            t.Calendar.DAY2 = One(d);
            Append(r.Result, t);
        }
    if (Page.MonthDays)
        for (int d = 1; d <= 31; ++d) {
            t.Calendar.DAY1 = 1;
            t.Calendar.DAY3 = One(d);
            Append(r.Result, t);
        }
}

// Appends seven definitions, one for each ruler 0 to 6. Mode 1 makes them instant events, and any
// other mode gives interval events.
void GeneratePlanetaryHours(const TIterContext& Context, int Mode)
{
    const Resolved r = Resolve(Context);
    TEventDef t = PlainPageDefinition(r, EventKind::PlanetaryHour);
    t._CM = static_cast<std::uint8_t>(Mode == 1 ? 1 : 0);
    for (int ruler = 0; ruler <= 6; ++ruler) {
        t.PlanetaryHour.PL_HOURS1 = One(ruler);
        Append(r.Result, t);
    }
}

// Crosses the selected bodies 0 to 9 with the selected quantities. The item numbers are positions
// in GravitationItems, where the heliocentric group starts at 6.
void GenerateGravitation(const TIterContext& Context, const TByteSet& Items)
{
    const Resolved r = Resolve(Context);
    TEventDef t = PlainPageDefinition(r, EventKind::NumericSeries);
    t._CM = 0;
    t.NumericSeries.NEV2 = 1;
    for (int p = 0; p <= 9; ++p) {
        if (!Has(r.Sets.BitBtn26, p)) continue;
        t.NumericSeries.NEV8 = static_cast<std::uint8_t>(p);
        for (int j = 0; j < GravitationItemCount; ++j) {
            if (!Has(Items, j)) continue;
            if (j >= 6 && p == 1) continue; // the Moon has no heliocentric quantities
            // The series numbers follow the item order with an offset of 6: item 0 becomes 6 and
            // item 11 becomes 17. Reordering GravitationItems would therefore attach the names to
            // other quantities.
            t.NumericSeries.NEV1 = static_cast<std::uint8_t>(j + 6);
            Append(r.Result, t);
        }
    }
}

// ---- the motion and position pages ----

namespace {

// The page definition of a motion page: no lag, the instant flag 0, the page's `_COF`.
TEventDef MotionPageDefinition(const Resolved& r, int Kind)
{
    TEventDef d = PageDefinition(r, Kind);
    d._CM = 0;
    return d;
}

// Appends d and keeps the index up with it (an append without the test).
template <class Index> void AppendIndexed(TEvList& Result, Index& index, const TEventDef& d)
{
    Append(Result, d);
    index.Add(Result.Item(Result.Count() - 1).Event);
}

} // namespace

// Writes up to two definitions per body, retrograde with {1} and then direct with {0} in V4. The
// template is reused, so V1 and V4 are overwritten before each append.
void GenerateRetrogrades(const TIterContext& Context, const TRetrogradePageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = MotionPageDefinition(r, EventKind::Motion);
    TMotionParams& v = t.Motion;
    v.V0 = static_cast<std::uint8_t>(Page.Chart);
    v.V2 = 0;
    v.V3 = 0;
    v.V5 = 0;
    for (int b = 0; b < Slots; ++b) {
        if (!Has(r.Sets.BitBtn8, b)) continue;
        v.V1 = One(b);
        if (Page.Retrograde) {
            v.V4 = MakeSmallSet({1});
            Append(r.Result, t);
        }
        if (Page.Direct) {
            v.V4 = MakeSmallSet({0});
            Append(r.Result, t);
        }
    }
}

// Appends the eight sectors of each selected body 1 to 9. With subdivision a sector becomes three
// definitions, at most 9 * 8 * 3 = 216; without it one definition holds the thirds {1, 2, 3}, at
// most 72. Because the sets differ, the undivided form does not count as a duplicate of its parts.
void GeneratePhases(const TIterContext& Context, const TPhasePageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = MotionPageDefinition(r, EventKind::PlanetaryPhase);
    TPlanetaryPhaseParams& f = t.PlanetaryPhase;
    f.F1 = static_cast<std::uint8_t>(Page.Chart);
    auto index = FieldIndex(
        r.Result, EventKind::PlanetaryPhase,
        [](const TEventDef& d) {
            const TPlanetaryPhaseParams& x = d.PlanetaryPhase;
            return std::tie(x.F0, x.F1, x.F2, x.F3);
        },
        9 * 8 * 3);
    for (int p = 1; p <= 9; ++p) {
        if (!Has(r.Sets.BitBtn9, p)) continue;
        f.F0 = static_cast<std::uint8_t>(p);
        for (int sector = 1; sector <= 8; ++sector) {
            f.F2 = One(sector);
            if (Page.Subdivision)
                for (int third = 1; third <= 3; ++third) {
                    f.F3 = One(third);
                    AppendNew(r.Result, index, t);
                }
            else {
                f.F3 = MakeByteSet({1, 2, 3});
                AppendNew(r.Result, index, t);
            }
        }
    }
}

// Pairs each body of the first set with one of the second. Within one chart the pair is taken if a
// is below b, so 3 with 7 is made and 7 with 3 is not; between two charts both orders and equal
// bodies are made.
void GenerateBackFront(const TIterContext& Context, const TBackFrontPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = MotionPageDefinition(r, EventKind::FrontBack);
    TFrontBackParams& f = t.FrontBack;
    f.LR1 = static_cast<std::uint8_t>(Page.Chart1);
    f.LR3 = static_cast<std::uint8_t>(Page.Chart2);
    f.LR5 = static_cast<std::uint8_t>(Page.Direction);
    f.LR6 = Page.MaxAngle;
    // The largest angle LR6 is not compared, so a pair already listed with another limit is not
    // added again.
    auto index = FieldIndex(
        r.Result, EventKind::FrontBack,
        [](const TEventDef& d) {
            const TFrontBackParams& x = d.FrontBack;
            return std::tie(x.LR1, x.LR2, x.LR3, x.LR4, x.LR5);
        },
        Slots * Slots);
    const bool sameCharts = Page.Chart1 == Page.Chart2;
    for (int a = 0; a < Slots; ++a) {
        if (!Has(r.Sets.LeftRight_BitBtn_Planet1, a)) continue;
        for (int b = 0; b < Slots; ++b) {
            if (!Has(r.Sets.LeftRight_BitBtn_Planet2, b) || (sameCharts && a >= b)) continue;
            f.LR2 = One(a);
            f.LR4 = static_cast<std::uint8_t>(b);
            AppendNew(r.Result, index, t);
        }
    }
}

const std::array<TIterStepItem, 8> TowardsStepItems = {{
    {"1 degree", 1},
    {"2 derees", 2},
    {"3 derees", 3},
    {"5 derees", 5},
    {"10 degrees", 10},
    {"15 degrees", 15},
    {"20 degrees", 20},
    {"30 degrees", 30},
}};

// An item outside the table gives 5 degrees, the same as row 3. The result is therefore above 0,
// which the angle loops of both callers need in order to end.
double TowardsStep(int Item)
{
    return Item >= 0 && Item < static_cast<int>(TowardsStepItems.size())
               ? TowardsStepItems[static_cast<std::size_t>(Item)].Degrees
               : 5.0;
}

namespace {

// Shared by the towards page and the waxing page, as both write definitions of this kind. What one
// page has added is therefore recognised as a duplicate by the other if all eight fields agree.
auto TowardsIndex(const TEvList& List)
{
    return FieldIndex(
        List, EventKind::TowardsFrom,
        [](const TEventDef& d) {
            const TTowardsFromParams& x = d.TowardsFrom;
            return std::tie(x.CT0, x.CT1, x.CT2, x.CT3, x.CT4, x.CT5, x.CT6, x.CT7);
        },
        4096);
}

} // namespace

// Goes through body pairs, the codes 0 to 3 and the angles from 0 up to but not including 180. One
// direction, or both in turn, is written for each angle, and in most cases an extra definition at
// half a step follows angle 0.
void GenerateTowards(const TIterContext& Context, const TTowardsPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = MotionPageDefinition(r, EventKind::TowardsFrom);
    TTowardsFromParams& c = t.TowardsFrom;
    c.CT1 = static_cast<std::uint8_t>(Page.Chart1);
    c.CT3 = static_cast<std::uint8_t>(Page.Chart2);
    c.CT7 = std::clamp(Page.Harmonic, 1, 1000);
    const double step = TowardsStep(Page.StepItem);
    const bool sameCharts = Page.Chart1 == Page.Chart2;
    const bool both = Page.Direction == 2;
    auto index = TowardsIndex(r.Result);
    // Appends the definition (compared) and, at angle 0, its copy at half a step.
    auto withHalfStep = [&](TEventDef e, double angle) {
        // The half-step copy depends on the angle 0 definition being new, so a second run adds
        // neither. With a step of 10 the angles begin 0, 5, 10; the copy itself is not compared
        // but is entered in the index, so later tests see it.
        if (AppendNew(r.Result, index, e) && angle == 0) {
            e.TowardsFrom.CT6 = step / 2;
            AppendIndexed(r.Result, index, e);
        }
    };
    for (int a = 0; a < Slots; ++a) {
        if (!Has(r.Sets.ComeTo_BitBtn_Planet1, a)) continue;
        for (int b = 0; b < Slots; ++b) {
            if (!Has(r.Sets.ComeTo_BitBtn_Planet2, b) || (sameCharts && b <= a)) continue;
            for (int code = 0; code <= 3; ++code) {
                if (!Has(Page.Coordinates, code)) continue;
                for (int k = 0; k * step < 180.0; ++k) {
                    const double angle = k * step;
                    TEventDef e = t;
                    e.TowardsFrom.CT0 = static_cast<std::uint8_t>(code);
                    e.TowardsFrom.CT6 = angle;
                    e.TowardsFrom.CT2 = One(a);
                    e.TowardsFrom.CT4 = static_cast<std::uint8_t>(b);
                    e.TowardsFrom.CT5 = static_cast<std::uint8_t>(both ? 0 : Page.Direction);
                    if (sameCharts) {
                        // Within one chart, both directions come without the half step: a step of
                        // 10 gives 18 angles and 36 definitions for a pair and code.
                        if (both) {
                            AppendNew(r.Result, index, e);
                            e.TowardsFrom.CT5 = 1;
                            AppendNew(r.Result, index, e);
                        } else
                            withHalfStep(e, angle);
                    } else {
                        if (both) {
                            // Between two charts both directions get the half step, so a step of
                            // 10 gives (18 + 1) * 2 = 38 definitions. Passing e by value matters
                            // here: the half-step angle stays in the copy and the second direction
                            // starts from the original one.
                            withHalfStep(e, angle);
                            e.TowardsFrom.CT5 = 1;
                        }
                        withHalfStep(e, angle);
                    }
                }
            }
        }
    }
}

// Writes waning and waxing definitions for body pairs of the same chart, first at angle 0 and, if
// graded, at further steps below 0. The template t is changed in place through c, and `phases`
// appends it as it stands, so CT0, CT2, CT4 and CT6 have to be set before each call.
void GenerateWaxing(const TIterContext& Context, const TWaxingPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    const TByteSet& first = r.Sets.BitBtn29;
    const TByteSet& second = r.Sets.BitBtn30;
    TEventDef t = MotionPageDefinition(r, EventKind::TowardsFrom);
    TTowardsFromParams& c = t.TowardsFrom;
    c.CT1 = c.CT3 = 1;
    c.CT7 = std::clamp(Page.Harmonic, 1, 1000);
    const double step = TowardsStep(Page.StepItem);
    auto index = TowardsIndex(r.Result);
    auto phases = [&](bool waning, bool waxing) {
        if (waning) {
            c.CT5 = 0;
            AppendNew(r.Result, index, t);
        }
        if (waxing) {
            c.CT5 = 1;
            AppendNew(r.Result, index, t);
        }
    };
    for (int a = 0; a < Slots; ++a) {
        if (!Has(first, a)) continue;
        for (int b = 0; b < Slots; ++b) {
            if (!BodyPairSelected(a, first, b, second, 0)) continue;
            c.CT2 = One(a);
            c.CT4 = static_cast<std::uint8_t>(b);
            for (int code = 0; code <= 3; ++code) {
                if (!Has(Page.Coordinates, code)) continue;
                c.CT0 = static_cast<std::uint8_t>(code);
                c.CT6 = 0;
                phases(Page.Waning, Page.Waxing);
                if (Page.Graded)
                    for (int k = 1; k * step < 180.0; ++k) {
                        // The graded angles are stored as negative numbers: a step of 10 gives -10
                        // to -170, 17 values. With both phases and angle 0 that makes 36
                        // definitions for a pair and code.
                        c.CT6 = -k * step;
                        phases(Page.Waning, Page.Waxing);
                    }
            }
            if (Has(Page.Coordinates, 4)) { // "Declination": both phases whatever the boxes say
                c.CT0 = 4;
                // Has to be set back, because the graded loop leaves its last negative angle in
                // the shared template.
                c.CT6 = 0;
                phases(true, true);
            }
        }
    }
}

// Every value divides 360 without remainder, so the sector starts below cover the circle evenly. A
// new value should keep to that.
const std::array<int, 6> StelliumSectorSteps = {1, 2, 3, 4, 5, 10};

// Crosses harmonics, sector starts and arc lengths and writes a geocentric and a heliocentric
// definition for each, as chosen. The lambdas share the template: the loops set IS2 and IS6,
// `arcs` sets IS5, and `emit` fills in the body set and appends.
void GenerateStellium(const TIterContext& Context, const TStelliumPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = MotionPageDefinition(r, EventKind::Stellium);
    TStelliumParams& st = t.Stellium;
    st.IS1 = static_cast<std::uint8_t>(Page.Chart);
    st.IS4 = static_cast<std::uint8_t>(std::clamp(Page.MinPlanets, 2, 100));
    const int n = std::clamp(Page.Divisions, 2, 150);
    const double m = Page.MaxSector;
    const int sector = Page.SectorItem >= 0 && Page.SectorItem < static_cast<int>(StelliumSectorSteps.size())
                           ? StelliumSectorSteps[static_cast<std::size_t>(Page.SectorItem)]
                           : 3;
    // The heliocentric form takes the selected bodies less those that code 2 does not support by
    // default. It is worked out once, since it does not change in the loops.
    const TByteSet helio = r.Sets.BitBtn10 & DefaultForCoord(2);
    auto index = FieldIndex(
        r.Result, EventKind::Stellium,
        [](const TEventDef& d) {
            const TStelliumParams& x = d.Stellium;
            return std::tie(x.IS1, x.IS2, x.IS3, x.IS4, x.IS5, x.IS6, x.IS7);
        },
        4096);
    auto emit = [&] {
        if (Page.Geo) {
            st.IS7 = 0;
            st.IS3 = r.Sets.BitBtn10;
            AppendNew(r.Result, index, t);
        }
        if (Page.Helio) {
            st.IS7 = 1;
            st.IS3 = helio;
            AppendNew(r.Result, index, t);
        }
    };
    auto arcs = [&] {
        for (int j = 1; j <= n; ++j) {
            // Divides the largest arc into equal steps: 30 degrees in 3 divisions gives 10, 20 and
            // 30. Multiplying before dividing makes the last value come out as the full arc.
            st.IS5 = m * j / n;
            emit();
        }
    };
    for (int h = 1; h <= 250; ++h) {
        if (!Has(r.Sets.Stellium_H, h)) continue;
        st.IS2 = static_cast<std::uint8_t>(h);
        if (Page.Anywhere) {
            // The empty value stands for a group at any place on the circle, and one round of arcs
            // replaces the walk over the sector starts.
            st.IS6 = EmptyValue;
            arcs();
        } else
            for (int k = 0; k < 360 / sector; ++k) {
                // A sector of 3 degrees gives 120 starts, 0 to 357. With 3 divisions and the
                // geocentric form alone that is already 360 definitions per harmonic, so the
                // choices multiply quickly.
                st.IS6 = sector * k;
                arcs();
            }
    }
}

// Each of the first bodies, second bodies and distances is either split into single members or
// used as a whole. The three lists are then crossed, and each combination is appended without a
// duplicate test.
void GenerateZodiacalAspects(const TIterContext& Context, const TZodiacalAspectPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = MotionPageDefinition(r, EventKind::Distance);
    TDistanceParams& z = t.Distance;
    z.ZA1 = static_cast<std::uint8_t>(Page.Chart1);
    z.ZA4 = static_cast<std::uint8_t>(Page.Chart2);
    z.ZA3 = r.Sets.BitBtn13;
    z.ZA6 = r.Sets.BitBtn15;
    z.ZA7 = static_cast<std::uint8_t>(Page.Mode);
    z.ZA8 = static_cast<std::uint8_t>(Page.HouseChart);
    // The sets a choice splits into: one per member, or the whole set (none when it is empty).
    auto parts = [](const TByteSet& s, bool split, int last) {
        // An empty set gives an empty list, and then the crossing loops append nothing at all,
        // whatever the other two choices hold.
        std::vector<TByteSet> out;
        if (!split) {
            if (s.any()) out.push_back(s);
        } else
            for (int m = 0; m <= last; ++m)
                if (Has(s, m)) out.push_back(One(m));
        return out;
    };
    // Cuts off members above 11 in the unsplit case too, where `parts` would otherwise pass the
    // page's set on unchanged.
    TByteSet distances = Page.Distances & ByteSetRange(0, 11);
    for (const TByteSet& first : parts(r.Sets.BitBtn12, Page.SplitFirst, Slots - 1))
        for (const TByteSet& second : parts(r.Sets.BitBtn14, Page.SplitSecond, Slots - 1))
            for (const TByteSet& d : parts(distances, Page.SplitDistances, 11)) {
                // Within one chart identical sides are dropped, single bodies and whole sets
                // alike. The two orders of a pair are both kept, as first and second play
                // different parts here.
                if (Page.Chart1 == Page.Chart2 && first == second) continue;
                z.ZA2 = first;
                z.ZA5 = second;
                z.ZA9 = d;
                Append(r.Result, t);
            }
}

// Takes a body a and an unordered pair b, c from the second set, all three different. Each triple
// gives mode 0 if Between is chosen and the modes 1 to 4 if ApplySeparate is, so up to five
// definitions.
void GenerateBetween(const TIterContext& Context, const TBetweenPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = MotionPageDefinition(r, EventKind::Between);
    TBetweenParams& bt = t.Between;
    bt.BT1 = bt.BT3 = 1;
    bt.BT6 = Page.MaxAngle;
    const TByteSet& first = r.Sets.BitBtn31;
    const TByteSet& second = r.Sets.BitBtn32;
    for (int a = 0; a < Slots; ++a) {
        if (!Has(first, a)) continue;
        for (int b = 0; b < Slots; ++b) {
            if (!Has(second, b) || b == a) continue;
            // Starting at b + 1 keeps BT4 below BT5 and visits each pair once.
            for (int c = b + 1; c < Slots; ++c) {
                if (!Has(second, c) || c == a) continue;
                bt.BT2 = One(a);
                bt.BT4 = static_cast<std::uint8_t>(b);
                bt.BT5 = static_cast<std::uint8_t>(c);
                if (Page.Between) {
                    bt.BT7 = 0;
                    Append(r.Result, t);
                }
                if (Page.ApplySeparate)
                    for (int mode = 1; mode <= 4; ++mode) {
                        bt.BT7 = mode;
                        Append(r.Result, t);
                    }
            }
        }
    }
}

// Makes ordered pairs: with the same three bodies in both sets it appends 6 definitions, 3 before
// 7 as well as 7 before 3. A body is not paired with itself.
void GenerateRisesBefore(const TIterContext& Context, int Chart)
{
    const Resolved r = Resolve(Context);
    TEventDef t = MotionPageDefinition(r, EventKind::FirstRisingBefore);
    TFirstRisingBeforeParams& f = t.FirstRisingBefore;
    f.FPB1 = static_cast<std::uint8_t>(Chart);
    for (int a = 0; a < Slots; ++a) {
        if (!Has(r.Sets.BitBtn40, a)) continue;
        for (int b = 0; b < Slots; ++b) {
            if (!Has(r.Sets.BitBtn41, b) || a == b) continue;
            f.FPB2 = static_cast<std::uint8_t>(a);
            f.FPB3 = static_cast<std::uint8_t>(b);
            Append(r.Result, t);
        }
    }
}

namespace {

// The places one side of "Double Position" takes in turn under its mode.
std::vector<TByteSet> DoublePositionPlaces(int Mode)
{
    std::vector<TByteSet> out;
    switch (Mode) {
    // Mode 1 takes 36 single places in place of 12; the generator records this in DZ_3 and DZ_4,
    // so that the numbers 1 to 12 are not mistaken for those of the other modes.
    case 1:
        for (int i = 1; i <= 36; ++i)
            out.push_back(One(i));
        break;
    // Three groups of four places, the first being {1, 4, 7, 10}; mode 3 gives four groups of
    // three, beginning with {1, 5, 9}.
    case 2:
        for (int i = 1; i <= 3; ++i)
            out.push_back(MakeByteSet({i, i + 3, i + 6, i + 9}));
        break;
    case 3:
        for (int i = 1; i <= 4; ++i)
            out.push_back(MakeByteSet({i, i + 4, i + 8}));
        break;
    default:
        for (int i = 1; i <= 12; ++i)
            out.push_back(One(i));
        break;
    }
    return out;
}

} // namespace

// Crosses two bodies with the places each side takes under its own mode. Mode 1 on one side and
// the twelve single places on the other give 36 * 12 = 432 definitions for one body pair, appended
// without a duplicate test.
void GenerateDoublePositions(const TIterContext& Context, const TDoublePositionPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    TEventDef t = r.Pages[EventKind::DoublePosition]; // keeps the page's lag
    t._T = EventKind::DoublePosition;
    t._CM = 0;
    TDoublePositionParams& dz = t.DoublePosition;
    dz.DZ_3 = Page.Mode1 == 1 ? 1 : 0;
    dz.DZ_4 = Page.Mode2 == 1 ? 1 : 0;
    dz.DZ_5 = Page.Coordinate;
    const TByteSet& first = r.Sets.BitBtn39;
    const TByteSet& second = r.Sets.BitBtn38;
    const std::vector<TByteSet> places1 = DoublePositionPlaces(Page.Mode1);
    const std::vector<TByteSet> places2 = DoublePositionPlaces(Page.Mode2);
    for (int a = 0; a < Slots; ++a) {
        if (!Has(first, a)) continue;
        for (int b = 0; b < Slots; ++b) {
            if (!Has(second, b)) continue;
            // With equal modes the two sides are interchangeable, so the pair filter decides. With
            // different modes a and b play different parts, both orders are wanted, and just a
            // body with itself is left out.
            if (Page.Mode1 == Page.Mode2 ? !BodyPairSelected(a, first, b, second, 0) : a == b) continue;
            dz.DZ_1 = One(a);
            dz.DZ_2 = One(b);
            for (const TByteSet& p1 : places1)
                for (const TByteSet& p2 : places2) {
                    dz.DZ_6 = p1;
                    dz.DZ_7 = p2;
                    Append(r.Result, t);
                }
        }
    }
}

// ---- "Graded Planetary Speed", "Artificial Chart", "Key Chart Similarity" and "Fundamentals" ----

namespace {

// One row per choice of the speed page: the coordinate code stored in the definition, the quantity
// asked of BodyValueAt and the time between the two values, in days. The row number is the member
// of Page.Coordinates, so the order must not change.
struct SpeedCoordinate
{
    int Code, Quantity;
    double StepDays;
};
constexpr std::array<SpeedCoordinate, 4> SpeedCoordinates = {
    {{0, 0, 0.2}, {2, 4, 0.2}, {7, 9, 0.2}, {8, 7, 0.01}}};

// Item is the row and not the code: row 1 leaves out the bodies 0 and 1, row 2 leaves out body 0.
// Counting and generating both ask here, which keeps the progress total in line with the work.
bool SpeedBodySkipped(int Item, int Body)
{
    return (Item == 1 && Body <= 1) || (Item == 2 && Body == 0);
}

} // namespace

// Samples the speed of each body at random moments, lets a distribution list find bounds for the
// grades and writes one definition per grade. Speeds with a meaningful sign are graded separately
// on both sides of 0, the others in a single row of grades. Without a series, the place is
// latitude and longitude 0.
void GenerateGradedSpeeds(const TIterContext& Context, const TGradedSpeedPageChoices& Page)
{
    const Resolved r = Resolve(Context);
    const int grades = std::clamp(Page.Grades, 2, 15);
    double latitude = 0, longitude = 0;
    if (Context.Series) {
        latitude = DmsToDecimal(Context.Series->TimeSet.Latitude);
        longitude = DmsToDecimal(Context.Series->TimeSet.Longitude);
    }
    int bodies = 0;
    for (int item = 0; item < 4; ++item)
        if (Has(Page.Coordinates, item))
            for (int b = 0; b <= 14; ++b)
                if (Has(r.Sets.BitBtn28, b) && !SpeedBodySkipped(item, b)) ++bodies;
    // The maximum avoids a division by 0 when no body is selected. The total counts one sample
    // less than is taken per body, which is why the percentage is capped at 100 where it is
    // reported.
    const long long total = static_cast<long long>(GradedSpeedSamples - 1) * std::max(bodies, 1);
    long long done = 0;

    TEventDef t = PageDefinition(r, EventKind::SpeedRange);
    t._CM = 0;
    t.SpeedRange.V1 = 1;
    for (int item = 0; item < 4; ++item) {
        if (!Has(Page.Coordinates, item)) continue;
        const SpeedCoordinate& sc = SpeedCoordinates[static_cast<std::size_t>(item)];
        t.SpeedRange.V3 = static_cast<std::uint8_t>(sc.Code);
        // Days become Julian centuries of 36525 days, the unit of the moment passed to
        // BodyValueAt; 0.2 days are about 0.0000055.
        const double stepT = sc.StepDays / 36525.0;
        for (int b = 0; b <= 14; ++b) {
            if (!Has(r.Sets.BitBtn28, b) || SpeedBodySkipped(item, b)) continue;
            t.SpeedRange.V2 = One(b);
            // Row 3 is graded by sign for each body, row 0 from body 2 on. The choice has to be
            // the same when samples are added and when the grades are written, since just one of
            // the two lists is filled.
            const bool signedGrading = item == 3 || (item == 0 && b >= 2);
            TOrvuDoubleDistributedList plain;
            TOrvuDoubleDistributedListCentral central;
            for (int k = 0; k < GradedSpeedSamples; ++k) {
                const double at = Random();
                const double v1 = BodyValueAt(b, sc.Quantity, latitude, longitude, at);
                const double v2 = BodyValueAt(b, sc.Quantity, latitude, longitude, at + stepT);
                double speed = EmptyValue;
                // If one of the two values is empty no speed can be formed, and the empty value
                // itself is handed to the list. Dividing by the step in days gives degrees per
                // day.
                if (!IsEmptyValue(v1) && !IsEmptyValue(v2))
                    speed = SignedAngleDifference(v1, v2) / sc.StepDays;
                if (signedGrading)
                    central.Add(static_cast<float>(speed));
                else
                    plain.Add(speed);
                if (++done % 10 == 0 && Context.Progress)
                    Context.Progress(static_cast<int>(std::min<long long>(done * 100 / total, 100)));
            }
            if (!signedGrading) {
                plain.Build(grades);
                for (int i = 0; i < plain.BinCount; ++i) {
                    // The lowest grade starts at 0 and the highest ends at 10000, so a speed
                    // beyond the sampled range still falls into a grade. With three grades these
                    // are 0 to Bounds[1], Bounds[1] to Bounds[2], and Bounds[2] to 10000.
                    t.SpeedRange.V4 = i == 0 ? 0 : plain.Bounds[static_cast<std::size_t>(i)];
                    t.SpeedRange.V5 =
                        i == plain.BinCount - 1 ? 10000 : plain.Bounds[static_cast<std::size_t>(i + 1)];
                    t.SpeedRange.V6 = 1;
                    Append(r.Result, t);
                }
                continue;
            }
            TByteSet levels;
            // Just the one level that is read below is requested from Build; Cell and CellCount
            // have to be asked with the same number.
            levels.set(static_cast<std::size_t>(grades));
            central.Build(levels);
            const int k = central.CellCount(grades);
            // A side with k cells gives k definitions, so a body gets 2k in all, running from the
            // fastest positive grade through 0 to the fastest negative one. Cell i - 1 is the
            // inner bound and cell i the outer one.
            for (int i = k; i >= 1; --i) { // the positive side, outermost first
                t.SpeedRange.V4 = i == 1 ? 0 : central.Cell(grades, i - 1);
                t.SpeedRange.V5 = i == k ? 10000 : central.Cell(grades, i);
                t.SpeedRange.V6 = 1;
                Append(r.Result, t);
            }
            for (int i = 1; i <= k; ++i) { // the negative side, innermost first
                // The negative cells are stored by size, so V4 stays below V5 as on the positive
                // side; V6 0 tells the two sides apart.
                t.SpeedRange.V4 = i == 1 ? 0 : std::abs(central.Cell(grades, -(i - 1)));
                t.SpeedRange.V5 = i == k ? 10000 : std::abs(central.Cell(grades, -i));
                t.SpeedRange.V6 = 0;
                Append(r.Result, t);
            }
        }
    }
}

double IterAspectAngle(int Aspect)
{
    return AspectOfKind(Aspect).Angle;
}

// Looks for bodies standing at chosen aspects to given points. The points are either one fixed
// degree or the positions of the selected chart bodies; `fromPoint` handles one point and appends
// without a duplicate test.
void GenerateArtificialChart(const TIterContext& Context, const TArtificialChartPageChoices& Page,
                             const std::array<double, 40>& Positions)
{
    const Resolved r = Resolve(Context);
    const auto code = static_cast<std::uint8_t>(Page.Coordinate);
    auto fromPoint = [&](double p) {
        for (int t = 0; t < Slots; ++t) {
            if (!Has(r.Sets.BitBtn22, t)) continue;
            for (int k = 1; k <= 25; ++k) {
                if (!Has(r.Sets.BitBtn23, k)) continue;
                const double angle = IterAspectAngle(k);
                TEventDef e;
                const auto body = static_cast<std::uint8_t>(t);
                InitAngleEvent(body, body, code, e, 0, Page.Orb, AngleMod(360, p + angle));
                Append(r.Result, e);
                // Other aspects are reached on both sides of the point: 90 degrees from 10 gives
                // 100 and, from -80, 280. For the conjunction and the opposition both sides meet
                // at the same place, and a second definition would repeat the first.
                if (k != AspectConjunction && k != AspectOpposition) {
                    InitAngleEvent(body, body, code, e, 0, Page.Orb, AngleMod(360, p - angle));
                    Append(r.Result, e);
                }
            }
        }
    };
    if (Page.FixedPoint) {
        // Sign counts from 0 here: sign 3 and 12 degrees give 102. Positions is not read in this
        // case.
        fromPoint(30.0 * Page.Sign + Page.Degrees);
        return;
    }
    for (int n = 0; n < Slots; ++n) {
        if (!Has(r.Sets.BitBtn24, n)) continue;
        const double p = Positions[static_cast<std::size_t>(n)];
        // A body without a position in the chart is passed over, so an incomplete chart gives
        // fewer definitions and no wrong ones.
        if (!IsEmptyValue(p)) fromPoint(p);
    }
}

const std::array<const char*, KeyChartDignityCount> KeyChartDignityItems = {
    "Classical Ruler", "Detriment", "Egiptian Terms", "Ptolemey Terms",    "Faces",           "Decanates",
    "Exaltation",      "Fall",      "Modern Ruler",   "Modernd Detriment", "Classical Duads", "Modern Duads",
};

namespace {

// The signs of one element or quality: Table 0 the sign itself, 1 its triplicity, 2 its quality.
TByteSet SignGroup(int Sign, int Table)
{
    // Signs are numbered from 1. Sign 7 has the triplicity {3, 7, 11}, since 6 % 4 + 1 is 3, and
    // the quality {1, 4, 7, 10}, since 6 % 3 + 1 is 1.
    switch (Table) {
    case 1: {
        const int first = (Sign - 1) % 4 + 1;
        return MakeByteSet({first, first + 4, first + 8});
    }
    case 2: {
        const int first = (Sign - 1) % 3 + 1;
        return MakeByteSet({first, first + 3, first + 6, first + 9});
    }
    default:
        return One(Sign);
    }
}

} // namespace

// Describes a given chart by definitions that would hold for it: exact positions and angles, sign
// groups, and bodies standing in their own dignity. Each definition is stamped with Group, so
// those of one chart can be told from the rest of the list. Bodies with an empty position are left
// out throughout.
void GenerateKeyChart(const TIterContext& Context, const TKeyChartPageChoices& Page,
                      const std::array<double, 40>& Positions, std::uint8_t Group)
{
    const Resolved r = Resolve(Context);
    // Any coordinate but 2 is treated as 0, and code 2 also cuts the body loops at 14.
    const auto code = static_cast<std::uint8_t>(Page.Coordinate == 2 ? 2 : 0);
    const int last = code == 2 ? 14 : Slots - 1;
    auto position = [&](int b) { return Positions[static_cast<std::size_t>(b)]; };
    // Takes a copy, so stamping it does not touch the caller's definition. The appends of this
    // generator go through here; one that bypassed it would lack the group.
    auto add = [&](TEventDef e) {
        e.IdentityByte = Group;
        Append(r.Result, e);
    };
    const TByteSet& angles = r.Sets.BitBtn34;
    for (int a = 0; a <= last; ++a) {
        if (!Has(angles, a) || IsEmptyValue(position(a))) continue;
        // Starting at a covers the body's own position, where b equals a, and each pair once.
        for (int b = a; b <= last; ++b) {
            if (!Has(angles, b) || IsEmptyValue(position(b))) continue;
            TEventDef e;
            if (a == b && Page.PositionInDegree) {
                InitAngleEvent(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a), code, e, 0,
                               Page.Orb, position(a));
                add(e);
            } else if (a != b && Page.Angle) {
                // The order of the subtraction matches the order of the bodies: a at 10 and b at
                // 350 give -340, which becomes 20.
                InitAngleEvent(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), code, e, 0,
                               Page.Orb, AngleMod(360, position(a) - position(b)));
                add(e);
            }
        }
    }
    const TByteSet& bodies = r.Sets.BitBtn35;
    const bool tables[3] = {Page.InSign, Page.Triplicity, Page.Cardinality};
    for (int table = 0; table < 3; ++table) {
        if (!tables[table]) continue;
        for (int p = 0; p <= last; ++p) {
            if (!Has(bodies, p) || IsEmptyValue(position(p))) continue;
            TEventDef e = PageDefinition(r, EventKind::ZodiacPosition);
            e._CM = 0;
            TZodiacPositionParams& z = e.ZodiacPosition;
            z.P0 = 1;
            z.P1 = One(p);
            z.P2.reset();
            // The table numbers 0, 1 and 2 are those SignGroup expects, so the order of the three
            // boxes above must match it.
            z.P3 = SignGroup(ZodiacSignOf(position(p)), table);
            z.P4 = code;
            z.P5 = z.P6 = 0;
            add(e);
        }
    }
    for (int p = 0; p <= last; ++p) {
        if (!Has(bodies, p) || IsEmptyValue(position(p))) continue;
        for (int d = 0; d < KeyChartDignityCount; ++d) {
            // Keeps the body if the dignity table names that same body as ruler of the sector it
            // stands in. The other rulers of the place are of no interest here.
            if (!Has(Page.Dignities, d) || AngleSectorIndex(d, AngleMod(360, position(p))) != p) continue;
            TEventDef e = PageDefinition(r, EventKind::SignRulership);
            e._CM = 0;
            TSignRulershipParams& u = e.SignRulership;
            u.U_R_1 = 1;
            u.U_R_2 = u.U_R_3 = static_cast<std::uint8_t>(p);
            u.U_R_4 = static_cast<std::uint8_t>(d);
            u.U_R_5 = One(p);
            u.U_R_6 = code;
            u.U_R_7 = 1;
            add(e);
        }
    }
}

// Coordinate 2 reads the heliocentric longitudes, and any other value reads the geocentric ones.
// Empty positions are copied as they are, and the generators test for them.
std::array<double, 40> ChartPositions(const TChartRecord& Chart, int Coordinate)
{
    std::array<double, 40> out{};
    const ChartDoubles40& source = Coordinate == 2 ? Chart.HelioLon : Chart.Lon;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = source[i];
    return out;
}

bool ComputeChartWithBodies(TChartRecord& Chart, const TByteSet& Bodies, const ChartComputeOptions& Options)
{
    // The flags have to be set before the computation, which is given no body set of its own.
    SetChartBodyFlags(Chart, Bodies, TByteSet{});
    return ChartCompute(Chart, 0, Options).Ok;
}

// Returns true without a file, as there is nothing to do, and false for a step that is not above
// 0. The test is written as a negation so that a step that is not a number is refused as well;
// with such steps the lag loop would not end.
bool GenerateFundamentals(const TIterContext& Context, const TFundamentalsPageChoices& Page)
{
    if (Page.File.empty()) return true;
    if (!(Page.Step > 0)) return false;
    const Resolved r = Resolve(Context);
    TEventDef t = PageDefinition(r, EventKind::Fundamental);
    t._CM = Page.Instantaneous ? 1 : 0;
    TFundamentalParams& f = t.Fundamental;
    f.F_1.Assign(Page.File);
    f.F_3 = Page.Low;
    f.F_4 = Page.High;
    f.F_5 = Page.Range;
    // The test stands at the end, so MinLag is used in any case, and the last lag is the first to
    // reach or pass MaxLag: 0 to 10 in steps of 4 gives 0, 4, 8 and 12.
    for (double lag = Page.MinLag;; lag += Page.Step) {
        f.F_2 = lag;
        // One definition per ticked form, in this order at each lag; the numbers 0, 1 and 2 are
        // what F_6 stores.
        const std::pair<bool, int> forms[] = {{Page.Value, 0}, {Page.Roc, 1}, {Page.Ln, 2}};
        for (auto [checked, form] : forms)
            if (checked) {
                f.F_6 = form;
                Append(r.Result, t);
            }
        if (lag >= Page.MaxLag) break;
    }
    return true;
}

// Splits a chosen path into the bare name for the field and a decision on the extension:
// "data/gold.fnd_d" gives "gold" and true. Both kinds of slash are accepted.
void FundamentalFileChoice(const std::string& Path, std::string& Field, bool& Continue)
{
    std::string name = Path;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    // The first dot counts, so "a.b.fnd_d" gives the name "a" and the extension "B.FND_D", which
    // is not accepted. Without a dot the whole name is the field and the extension is empty.
    const std::size_t dot = name.find('.');
    Field = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold for letters outside ASCII.
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Continue = extension == "FND_D";
}

} // namespace qv
