/*
 * Holds the tables and start values of an editor with one page per event kind; captions,
 * categories and page definitions are all indexed by the kind number. InitialEditorPageEvents
 * builds a fresh array in passes, a later one overwriting an earlier one: the kinds' defaults, the
 * common fields, then page by page the fields that differ. EditorPageEvents calls it once and then
 * hands out a reference to that single shared array, so what one window writes is what the next
 * one reads. TransitBodySet also supplies the pick rows with the bodies they offer for a transit
 * chart.
 */
#include "events/editor/editor_pages.hpp"

#include "events/definition/default_event_defs.hpp"

namespace qv {

// The position in this list is the kind number, so a caption may be reworded but not moved: index
// 2 is "Aspects" and index 51 "Double Position". The size comes from EventKindCount, so a missing
// string would still compile and leave a null pointer in the last entry.
const std::array<const char*, EventKindCount> EditorPageCaptions = {"Zodiac",
                                                                    "Direct/Retro",
                                                                    "Aspects",
                                                                    "Middle Points",
                                                                    "Position",
                                                                    "Speed",
                                                                    "Speed Differ.",
                                                                    "Planetary Phase",
                                                                    "FAM Model",
                                                                    "Orbit",
                                                                    "Pl. Patterns",
                                                                    "Back/Front",
                                                                    "Between",
                                                                    "Towards/From",
                                                                    "Calendar",
                                                                    "Void of Course",
                                                                    "Pl. Picture Asp.",
                                                                    "First Pl. Before",
                                                                    "Interception",
                                                                    "Zodiac Recept.",
                                                                    "House Recept.",
                                                                    "Rule Status",
                                                                    "Under Constr.",
                                                                    "Stellium",
                                                                    "Planets Dignity",
                                                                    "First/Last Moon A.",
                                                                    "Asteroid Asp.",
                                                                    "Under Constr.",
                                                                    "Under Constr.",
                                                                    "Age",
                                                                    "Cycles/Gravit.",
                                                                    "Angle Diff./Orbit",
                                                                    "Pl. Hours/Lunar D.",
                                                                    "Experement.",
                                                                    "Price Regress.",
                                                                    "Price Bar Prop.",
                                                                    "Price Patterns",
                                                                    "Price Itself",
                                                                    "Reserved",
                                                                    "Before/After Data",
                                                                    "Wavelet",
                                                                    "Wave",
                                                                    "Terms/Faces/Decanates",
                                                                    "Astro Indicators",
                                                                    "Wave Form",
                                                                    "Aspect Strength",
                                                                    "Astro Techniques",
                                                                    "Occultations",
                                                                    "Fundamentals",
                                                                    "Step",
                                                                    "Parallax",
                                                                    "Double Position"};

const std::array<const char*, EditorCategoryCount> EditorCategoryNames = {"Astronomy", "Astrology", "Math",
                                                                          "Time", "Price"};

// Looks the kind up in a constant table with one entry per kind, ten to a row. Kind 34 is the
// fifth entry of the fourth row, 4, which EditorCategoryNames shows as "Price".
int EventKindCategory(int Kind)
{
    // -1 none, 0 astronomy, 1 astrology, 2 math, 3 time, 4 price.
    static constexpr std::array<signed char, EventKindCount> categories = {
        1, 1, 1,  1, 0, 0, 0,  0, 0,  0, // 0..9
        1, 1, 1,  1, 3, 1, 1,  1, 1,  1, // 10..19
        1, 1, -1, 1, 1, 1, 1,  1, -1, 3, // 20..29
        2, 0, 1,  0, 4, 4, -1, 4, -1, 3, // 30..39
        3, 0, 1,  0, 3, 1, 1,  1, 3,  1, // 40..49
        0, 1};                           // 50, 51
    // The range check has to come before the cast, as -1 turned into std::size_t would index far
    // past the table.
    if (Kind < 0 || Kind >= EventKindCount) return NoEditorCategory;
    return categories[static_cast<std::size_t>(Kind)];
}

bool EditorRefusesKind(int Kind)
{
    // Refusal does not follow from a missing category: kinds 36 and 38 have none either and are
    // not refused, so a change to one list needs a look at the other.
    return Kind == EventKind::Term || Kind == EventKind::Distance || Kind == EventKind::Unused28;
}

TByteSet TransitBodySet()
{
    // Slots 36 and 37 are left out, so the set has 38 members: 0..35 plus the two set one by one.
    TByteSet s = ByteSetRange(0, 35);
    s.set(38);
    s.set(39);
    return s;
}

namespace {

// Builds a fuzzy-grade condition with value 1; the grade comes first and the maximum second, so
// Grade(1, 5) is grade 1 with a maximum of 5. Both are int32, so swapped arguments would compile
// unnoticed.
TChangeCondition Grade(std::int32_t G, std::int32_t Of)
{
    TChangeCondition c;
    c.Mode = ChangeFuzzyGrade;
    c.Value = 1.0;
    c.Grade = G;
    c.MaxGrade = Of;
    return c;
}

} // namespace

std::array<TEventDef, EventKindCount> InitialEditorPageEvents()
{
    // Starting from the defaults matters because the blocks below set only some of a kind's
    // parameters; the rest keep what DefaultEventDefs gave them.
    std::array<TEventDef, EventKindCount> p = DefaultEventDefs();
    for (int k = 0; k < EventKindCount; ++k) {
        TEventDef& d = p[static_cast<std::size_t>(k)];
        d._Lag = 0;
        d._C = 255;
        // Planetary phase is the one kind that begins with 0 here; the other 51 get 100.
        d._COF = k == EventKind::PlanetaryPhase ? 0 : 100;
        d.UVL1 = 0;
        d._CM = 0;
    }
    // These kinds begin with the instant flag set. The loop above clears the flag on every page,
    // so this has to run after it.
    for (int k : {22, 34, 35, 36, 37, 38, 49})
        p[static_cast<std::size_t>(k)]._CM = 1;
    const auto set = [](std::initializer_list<int> m) { return MakeByteSet(m); };
    // Bodies 0 to 9 without body 1, shared by the pages 15, 23, 25 and 26.
    const TByteSet planets = set({0, 2, 3, 4, 5, 6, 7, 8, 9});

    auto& z = p[0].ZodiacPosition;
    // Bodies count from 0 but signs and houses from 1, so {0} is the first body and {1} the first
    // sign; P3 = {0} would lie outside the 1..12 its pick row offers.
    z.P0 = 1, z.P1 = set({0}), z.P3 = set({1});
    auto& v = p[1].Motion;
    v.V0 = 1, v.V1 = set({2}), v.V4 = MakeSmallSet({0});
    // Page 2 (aspects) and page 8 (FAM) are the kinds' defaults.
    auto& m = p[3].Midpoint;
    m.M0 = 1, m.M1 = set({3}), m.M2 = set({5}), m.M3 = set({1}), m.M4 = 1, m.M5 = set({0, 2}), m.M6 = 4,
    m.M8 = 1;
    auto& c = p[4].PositionRange;
    // The range 1..2 is already in order and its ends differ, so ApplyRangeRule would neither swap
    // it nor change the instant flag, which is 0 here. Pages 5 and 6 keep to the same rule with
    // 1..1.1.
    c.C0 = 1, c.C1 = set({0}), c.C2 = set({1, 4, 7, 10}), c.C4 = 1, c.C5 = 2;
    auto& s = p[5].SpeedRange;
    s.V1 = 1, s.V2 = set({2}), s.V4 = 1, s.V5 = 1.1, s.V6 = 2;
    auto& sd = p[6].SpeedDifference;
    sd.D1 = 1, sd.D2 = 2, sd.D3 = set({3}), sd.D5 = 1, sd.D6 = 1.1, sd.D7 = 2;
    auto& f = p[7].PlanetaryPhase;
    f.F0 = 1, f.F1 = 1, f.F2 = set({1}), f.F3 = set({1, 2, 3});
    auto& o = p[9].OrbitPoint;
    // O4 is the orb; at 2 it leaves the instant flag alone, whereas ApplyOrbitRule sets the flag
    // at 0.
    o.O1 = 1, o.O2 = set({2}), o.O3 = set({2}), o.O4 = 2;
    auto& pp = p[10].PlanetaryPattern;
    pp.F1 = 1, pp.F2 = set({0}), pp.F3 = 1, pp.F4 = set({4, 5, 6, 7, 8, 9}), pp.F5 = set({1}), pp.F6 = 2;
    auto& lr = p[11].FrontBack;
    lr.LR1 = 1, lr.LR2 = set({2, 3}), lr.LR3 = 1, lr.LR6 = 60;
    auto& bt = p[12].Between;
    bt.BT1 = 1, bt.BT2 = set({4}), bt.BT3 = 1, bt.BT5 = 2, bt.BT6 = 120;
    // Page 13 (towards/from) and page 14 (calendar) are the kinds' defaults.
    auto& vc = p[15].VoidOfCourse;
    vc.VC0 = 1, vc.VC1 = planets, vc.VC2 = set({1, 2, 3, 4, 5});
    auto& pt = p[16].PictureAspect;
    pt.PT2 = 1, pt.PT3 = 2, pt.PT35 = 3, pt.PT5 = 1, pt.PT65 = 2, pt.PT7 = set({1}), pt.PT8 = set({0});
    pt.PT10 = 4, pt.PT11 = 1;
    auto& fpb = p[17].FirstRisingBefore;
    fpb.FPB1 = 1, fpb.FPB3 = 1;
    auto& ipl = p[18].Interception;
    ipl.IPL1 = 1, ipl.IPL5 = set({1});
    auto& zr = p[19].ZodiacReception;
    zr.ZR1 = 1, zr.ZR3 = 1;
    auto& hr = p[20].HouseReception;
    hr.HR1 = 1, hr.HR2 = 1, hr.HR3 = 2;
    auto& rs = p[21].HouseRuler;
    // RS4 and RS5 are sets of signs and houses numbered from 1, so both start with the first one;
    // RS8 holds aspect numbers within the 1..15 its pick row offers.
    rs.RS1 = 1, rs.RS2 = 1, rs.RS4 = set({1}), rs.RS5 = set({1}), rs.RS6 = 1, rs.RS7 = 10;
    rs.RS8 = set({1, 2, 3, 4, 5}), rs.RS9 = 4;
    auto& is = p[23].Stellium;
    is.IS1 = 1, is.IS2 = 1, is.IS3 = planets, is.IS4 = 4, is.IS5 = 60, is.IS6 = 1e10;
    auto& pd = p[24].Dignity;
    pd.PD1 = 1, pd.PD4 = set({0});
    auto& ma = p[25].MoonFirstLastAspect;
    ma.MA1 = 1, ma.MA2 = 1, ma.MA3 = set({0}), ma.MA3A = planets, ma.MA5 = set({1, 2, 3, 4, 5});
    auto& ata = p[26].AsteroidAspect;
    ata.ATA1 = 1, ata.ATA2[0] = 1, ata.ATA3 = set({1}), ata.ATA4 = 1, ata.ATA5 = planets, ata.ATA6 = 2;
    auto& za = p[27].Distance;
    za.ZA1 = 1, za.ZA2 = set({0}), za.ZA4 = 1, za.ZA5 = set({1}), za.ZA9 = set({0});
    auto& tst = p[29].TransitDataAge;
    tst.TST2 = 90, tst.TST3 = 90;
    // Page 30 (cycles) is the kind's default.
    auto& na = p[31].AngleSeries;
    na.NUMANGL1 = 1, na.NUMANGL2 = 3, na.NUMANGL3 = 4, na.NUMANGL4 = 5, na.NUMANGL7 = 1, na.NUMANGL8 = 1;
    auto& ph = p[32].PlanetaryHour;
    ph.PL_HOURS1 = set({0}), ph.PL_HOURS3 = 1;
    p[33].TimeWave.METR4 = 1;
    auto& pr = p[34].PriceMove;
    pr.PRICE2 = 1, pr.PRICE5 = 3, pr.PRICE3 = Grade(1, 5);
    auto& pb = p[35].PriceBarShape;
    pb.PRICE3 = Grade(1, 5), pb.PRICE5 = Grade(1, 3), pb.PRICE7 = Grade(1, 3), pb.PRICE8 = -1, pb.PRICE9 = -1;
    auto& prm = p[37].PriceBarPattern;
    prm.PR_M1 = 5, prm.PR_M2 = set({0});
    p[39].ImportantPoint.IMPORTANT_T2 = 1;
    p[40].Wavelet.INTERACT_1 = 10, p[40].Wavelet.INTERACT_3 = 10;
    auto& ur = p[42].SignRulership;
    ur.U_R_1 = 1, ur.U_R_5 = set({0}), ur.U_R_7 = 1;
    auto& ci = p[43].CycleIndex;
    // I_3 starts with the ten bodies 0..9, body 1 included, unlike the planets set above.
    ci.I_2 = 1, ci.I_3 = ByteSetRange(0, 9), ci.I_4 = 1;
    auto& w = p[44].CycleTerm;
    w.W_3 = 10, w.W_5 = 12, w.W_6 = 1;
    auto& as = p[45].AspectStrength;
    as.C_1 = set({0, 1, 4}), as.C_2 = 3, as.C_3 = set({2, 3, 4, 5}), as.C_5 = 1;
    auto& ca = p[46].ChartAspect;
    ca.S_1 = 1, ca.S_2 = set({0}), ca.S_4 = set({0}), ca.S_5 = 1, ca.S_6 = set({1, 2, 3, 4, 5});
    auto& oc = p[47].Occultation;
    oc.U_1 = set({0}), oc.U_2 = set({2}), oc.U_3 = 0.25;
    p[48].Fundamental.F_4 = 1000;
    auto& st = p[49].Step;
    st.ST_1 = set({0}), st.ST_4 = 5, st.ST_5 = 71;
    p[50].Parallax.PAR_1 = 1;
    auto& dz = p[51].DoublePosition;
    dz.DZ_1 = set({0}), dz.DZ_2 = set({1}), dz.DZ_5 = 1, dz.DZ_6 = set({1}), dz.DZ_7 = set({1});
    return p;
}

std::array<TEventDef, EventKindCount>& EditorPageEvents()
{
    // A function-local static is built on the first call and not before. The reference stays valid
    // until the program ends, and edits made through it are not undone: a caller that needs the
    // start values must take a new array from InitialEditorPageEvents.
    static std::array<TEventDef, EventKindCount> pages = InitialEditorPageEvents();
    return pages;
}

} // namespace qv
