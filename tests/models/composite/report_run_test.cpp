// The variation run headless: the options' queries, the sweep over a scripted window, the page in
// its order, the activity ranking and the zone events of the kept terms.
#include "core/base/empty_value.hpp"
#include "events/models/ev_list.hpp"
#include "models/composite/report/report_run.hpp"
#include "models/composite/term/comp_term.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace qv;
using namespace qv::composite;

TEST(ReportOptionsQueries, FiltersTellWhetherTheyCanBeUsedAndWhy)
{
    // The two flags say whether a correlation and the predictable zones can be calculated on the
    // interval. Filter 0 needs neither, so it stays usable with both false.
    const FilterState all = FilterStateOf(0, false, false, 1, "Verifying");
    EXPECT_TRUE(all.Usable);
    EXPECT_EQ(FilterDescription(0, "Training"), "Use all terms");
    // Filter 6 fails here on the correlation alone: the zones flag is true, so Line2 stays empty
    // while Line1 and the hint are filled. Filter 8 below is the reverse case.
    const FilterState corrAz = FilterStateOf(6, false, true, 1, "Verifying");
    EXPECT_FALSE(corrAz.Usable);
    EXPECT_EQ(corrAz.Line1, "Cannot use this criterion because it is impossible to calculate the correlation "
                            "on Verifying interval.");
    EXPECT_NE(corrAz.Hint.find("To define verifying interval"), std::string::npos);
    EXPECT_TRUE(corrAz.Line2.empty());
    const FilterState predOrAz = FilterStateOf(8, true, false, 0, "Training");
    EXPECT_FALSE(predOrAz.Usable);
    EXPECT_TRUE(predOrAz.Line1.empty());
    EXPECT_EQ(predOrAz.Line2, "Cannot calculate the predictable zones.Please check \"splite\" option.");
    // The interval name is passed capitalised but appears in lower case inside the hint.
    EXPECT_NE(FilterStateOf(1, false, true, 3, "Testing").Hint.find("To define testing interval"),
              std::string::npos);
    EXPECT_EQ(FilterDescription(8, "x"), FilterDescription(2, "x") + " OR " + FilterDescription(4, "x"));
    bool pred = false, az = false;
    // Filter 1 leaves both flags untouched or false although it depends on a correlation; these
    // outputs cover only the two zone needs.
    FilterNeeds(1, pred, az);
    EXPECT_FALSE(pred || az);
    FilterNeeds(9, pred, az);
    EXPECT_TRUE(pred && az);
}

TEST(ReportOptionsQueries, HarmonicsSweptPerCoordinate)
{
    std::vector<bool> five(20, false);
    for (int i : {0, 2, 4, 6, 8})
        five[static_cast<std::size_t>(i)] = true;
    // Coordinates 3 and 4, and code 5 below, take a single pass however many harmonics are
    // checked. The others take one pass per checked flag, here five.
    EXPECT_EQ(HarmonicCount(five, 3), 1);
    EXPECT_EQ(HarmonicCount(five, 4), 1);
    EXPECT_EQ(HarmonicCount(five, 0), 5);
    EXPECT_EQ(HarmonicCountForCode(five, 5), 1);
    EXPECT_EQ(HarmonicCountForCode(five, 2), 5);
    std::vector<bool> lines(12, false);
    lines[1] = lines[4] = lines[8] = true;
    // The last argument counts checked flags from zero: 0 gives item 1, 1 gives item 4, 2 gives
    // item 8. A count past the last checked flag falls back to item 0, as does coordinate 3, which
    // ignores the flags.
    EXPECT_EQ(CheckedHarmonic(lines, 0, 2), 8);
    EXPECT_EQ(CheckedHarmonic(lines, 0, 7), 0);
    EXPECT_EQ(CheckedHarmonic(lines, 3, 2), 0);
    EXPECT_TRUE(ReportCriterionMet(1, 0.01, 0, false, false));
    EXPECT_FALSE(ReportCriterionMet(1, 0, 0, false, false)) << "strictly above the minimum";
    // An empty correlation must fail even when the minimum is as low as -1, so it cannot be
    // treated as an ordinary number.
    EXPECT_FALSE(ReportCriterionMet(1, EmptyValue, -1, false, false));
    // Filter 9 is met by either zone flag alone, once the correlation is above the minimum. Code
    // 10 is not met even with everything true.
    EXPECT_TRUE(ReportCriterionMet(9, 0.5, 0, false, true));
    EXPECT_FALSE(ReportCriterionMet(10, 0.5, 0, true, true));
}

// A window of bodies Sun, Moon, Mercury (slots 0, 1, 2) whose terms are valid with a given number
// of cycles; it records what it was asked.
class ScriptedWindow : public ReportHost
{
public:
    double Cycles = 10;
    // A negative value means the sweep is never interrupted; otherwise Step asks for a stop once
    // the counter reaches it.
    int BreakAfter = -1;
    std::vector<ReportCombination> Asked;
    std::vector<std::string> Saved;
    // Counted apart from Saved, so a test can tell a kept term from one that also got a picture.
    int Kept = 0;
    int BodyItemCount() override { return 3; }
    int BodySlotOfItem(int Item) override { return Item; }
    bool Step(int StepCounter) override { return BreakAfter >= 0 && StepCounter >= BreakAfter; }
    ReportTermState Recalculate(const ReportCombination& C) override
    {
        // Recorded before the answer is built, so Asked also holds combinations the sweep later
        // rejects.
        Asked.push_back(C);
        ReportTermState t;
        t.Valid = true;
        t.Body1 = C.I;
        t.Body2 = C.J;
        t.Cycles = Cycles;
        t.Correlation = 0.3;
        return t;
    }
    void SavePicture(const std::string& File) override { Saved.push_back(File); }
    void Keep(const ReportCombination&) override { ++Kept; }
};

// Base options which the sweep tests copy and alter: no filter, the Geo section, angle differences
// and only harmonic item 0 checked. Action keeps its default, under which page and pictures are
// produced.
ReportOptions SunMoonGeo()
{
    ReportOptions o;
    o.Filter = 0;
    o.Geo = true;
    o.Phase = false;
    o.AngleDifference = true;
    o.Harmonics = std::vector<bool>(112, false);
    o.Harmonics[0] = true;
    return o;
}

// Matches a fragment within a single line, so it proves presence but not order.
bool Has(const std::vector<std::string>& Lines, const std::string& Text)
{
    return std::any_of(Lines.begin(), Lines.end(),
                       [&](const std::string& L) { return L.find(Text) != std::string::npos; });
}

TEST(ReportSweep, SunAndMoonInGeoMakeTwoPositionsAndOnePair)
{
    ScriptedWindow w;
    ReportPageInfo info;
    info.PriceFileName = "daily <5y>.txt";
    info.Footer = "FOOTER";
    const ReportRunResult r = RunReportSweep(SunMoonGeo(), MakeByteSet({0, 1}), "temp", "/pics/", info, w);
    // Two positions plus one pair; Mercury is not in the body set and adds no step.
    EXPECT_EQ(r.Steps, 3);
    ASSERT_EQ(w.Asked.size(), 3u);
    EXPECT_EQ(w.Asked[2].Mode, 1);
    EXPECT_EQ(w.Asked[2].I, 1) << "the first body list takes the later item";
    EXPECT_EQ(w.Asked[2].J, 0);
    // The file name puts the lower body first, 0_1, although the pair was asked as I = 1, J = 0.
    EXPECT_EQ(r.Pictures, (std::vector<std::string>{"temp_geo_pos_0_0.jpg", "temp_geo_pos_1_0.jpg",
                                                    "temp_geo_angle_0_1_angl_0.jpg"}));
    // The folder is prepended only for saving; the page refers to the bare file name.
    EXPECT_EQ(w.Saved.front(), "/pics/temp_geo_pos_0_0.jpg");
    // Sun and Moon tie because each has one position and shares the one pair. Mercury was never
    // swept and stays at 0.
    EXPECT_EQ(r.ActivityPoints[0], 3);
    EXPECT_EQ(r.ActivityPoints[1], 3);
    EXPECT_EQ(r.ActivityPoints[2], 0);
    EXPECT_EQ(r.DiagramCount, 3);
    EXPECT_EQ(w.Kept, 3);
    const auto& p = r.Page;
    EXPECT_EQ(p.front(), "<html><body>");
    EXPECT_EQ(p.back(), "</html></body>");
    EXPECT_EQ(p[p.size() - 2], "FOOTER");
    EXPECT_TRUE(
        Has(p, "<br><br><a name=\"A1\"></a><font size=\"4\"><b><center>Geo Longitude Positions:</center></b>"
               "<font><br>"));
    EXPECT_TRUE(Has(p,
                    "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a href=\"#A1\">Geo Longitude "
                    "Position</a></font></b></p>"));
    EXPECT_TRUE(Has(p, "<a name=\"A2_angl\"></a>"));
    EXPECT_TRUE(Has(p, "<br><center><b>   Sun</b>  3 points</center>"));
    EXPECT_TRUE(Has(p, "<br><center><b>   Moon</b>  3 points</center>"));
    EXPECT_TRUE(Has(p, "daily &lt;5y&gt;.txt")) << "inserted texts are escaped";
    EXPECT_TRUE(Has(p, "src=\"temp_geo_angle_0_1_angl_0.jpg\""));
    EXPECT_FALSE(Has(p, "No Active Composites!"));
    // The middle points as well: a second pair part with its own anchor.
    ReportOptions both = SunMoonGeo();
    both.MiddlePoints = true;
    ScriptedWindow w2;
    const ReportRunResult r2 = RunReportSweep(both, MakeByteSet({0, 1}), "temp", "", info, w2);
    EXPECT_EQ(r2.Steps, 4);
    EXPECT_TRUE(Has(r2.Page, "<a name=\"A2_med\"></a>"));
    EXPECT_TRUE(Has(r2.Page, "temp_geo_angle_0_1_med_0.jpg"));
}

TEST(ReportSweep, FiltersCyclesAndSectionsDecideWhatIsKept)
{
    ReportPageInfo info;
    ScriptedWindow few;
    // The cycle minimum is 1.5 and inclusive: 1.49 drops all three terms, 1.5 keeps them.
    few.Cycles = 1.49;
    EXPECT_EQ(RunReportSweep(SunMoonGeo(), MakeByteSet({0, 1}), "t", "", info, few).DiagramCount, 0);
    ScriptedWindow exact;
    exact.Cycles = 1.5;
    EXPECT_EQ(RunReportSweep(SunMoonGeo(), MakeByteSet({0, 1}), "t", "", info, exact).DiagramCount, 3);
    // "Planetary Phase": positions only.
    ReportOptions phase = SunMoonGeo();
    phase.Geo = false;
    phase.Phase = true;
    // Both pair options are now on, yet three bodies still give just three steps, one position
    // each.
    phase.MiddlePoints = true;
    ScriptedWindow ph;
    const ReportRunResult rp = RunReportSweep(phase, MakeByteSet({0, 1, 2}), "t", "", info, ph);
    EXPECT_EQ(rp.Steps, 3);
    EXPECT_EQ(rp.Pictures.front(), "t_phase_pos_0_0.jpg");
    // "Declination": one diagram per body or pair whatever is checked; Geo with none checked: none.
    ReportOptions decl = SunMoonGeo();
    decl.Geo = true;
    decl.Decl = true;
    // With no harmonic checked Geo contributes nothing, so all three steps must come from the
    // declination section, which uses item 0 regardless.
    decl.Harmonics.assign(112, false);
    ScriptedWindow d;
    const ReportRunResult rd = RunReportSweep(decl, MakeByteSet({0, 1}), "t", "", info, d);
    EXPECT_EQ(rd.Steps, 3);
    for (const auto& c : d.Asked) {
        EXPECT_EQ(c.Section, 2);
        EXPECT_EQ(c.HarmonicItem, 0);
    }
    // Nothing kept: the page holds only its frame.
    ScriptedWindow none;
    none.Cycles = 0;
    ReportPageInfo frame;
    frame.Footer = "F";
    const ReportRunResult r0 = RunReportSweep(SunMoonGeo(), MakeByteSet({0, 1}), "t", "", frame, none);
    ASSERT_EQ(r0.Page.size(), 5u);
    EXPECT_EQ(
        r0.Page[2],
        "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">No Active Composites!</font></b></p>");
    EXPECT_TRUE(r0.Pictures.empty());
    // "Do not Create": kept terms, no page, no picture.
    ReportOptions quiet = SunMoonGeo();
    quiet.Action = 0;
    ScriptedWindow q;
    const ReportRunResult rq = RunReportSweep(quiet, MakeByteSet({0, 1}), "t", "", info, q);
    // Action 0 suppresses output only; the terms still pass through Keep.
    EXPECT_EQ(q.Kept, 3);
    EXPECT_TRUE(q.Saved.empty());
    EXPECT_TRUE(rq.Page.empty());
}

TEST(ReportSweep, BreakStopsTheSweepAndKeepsThePageSoFar)
{
    ScriptedWindow w;
    // The stop comes when the counter is 1, after the Sun's position has been handled, so its
    // picture is already on the page.
    w.BreakAfter = 1;
    ReportPageInfo info;
    const ReportRunResult r = RunReportSweep(SunMoonGeo(), MakeByteSet({0, 1}), "t", "", info, w);
    EXPECT_TRUE(r.Broken);
    EXPECT_EQ(r.Steps, 1);
    EXPECT_TRUE(Has(r.Page, "t_geo_pos_0_0.jpg"));
}

TEST(ReportSweep, InMundoPairsAreHeadedAspectsAspects)
{
    ReportOptions o = SunMoonGeo();
    o.Geo = false;
    o.InMundo = true;
    o.InMundoEnabled = true;
    ScriptedWindow w;
    const ReportRunResult r = RunReportSweep(o, MakeByteSet({0, 1}), "t", "", ReportPageInfo{}, w);
    EXPECT_TRUE(Has(r.Page, "In Mundo Aspects Aspects:</center>"));
    // In Mundo pictures carry the same "phase" tag as those of the planetary phase section.
    EXPECT_TRUE(Has(r.Page, "t_phase_angle_0_1_angl_0.jpg"));
    // Not enabled: the section does not run.
    o.InMundoEnabled = false;
    ScriptedWindow w2;
    EXPECT_EQ(RunReportSweep(o, MakeByteSet({0, 1}), "t", "", ReportPageInfo{}, w2).Steps, 0);
}

TEST(ReportSweep, PictureBaseNames)
{
    // The folder is dropped, letters are lowered, and spaces and dots vanish, so the extension's
    // letters remain. If nothing is left, the name becomes "temp".
    EXPECT_EQ(PictureBaseName("/home/u/My Report.htm"), "myreporthtm");
    EXPECT_EQ(PictureBaseName(""), "temp");
    EXPECT_EQ(PictureBaseName(". ."), "temp");
}

TEST(ReportZoneEvents, FirstHarmonicTermsGiveAngleEventsOverTheirRange)
{
    TCompTerm t(10);
    t.Obj1 = 0;
    t.Obj2 = 1;
    t.Zod = 0;
    t.VHarmonic = 1;
    t.SmoothingOrb = 10;
    t.ValueMin = 0;
    t.ValueMax = 20;
    TEvList events;
    ZoneEventSettings s;
    // The step is this factor times the orb: 0.5 x 10 = 5, and both ends of the range 0 to 20 are
    // included.
    s.XF = 0.5;
    AddZoneEvents(events, t, s);
    ASSERT_EQ(events.Count(), 5); // 0, 5, 10, 15, 20
    const auto& e = events.Item(2);
    EXPECT_EQ(e.Event._T, 8);
    EXPECT_EQ(e.Event._COF, 100);
    // Both angle bounds hold the same position, so the event marks a point and not a span. Item 2
    // is the third position, 10.
    EXPECT_DOUBLE_EQ(e.Event.Angle.AN5, 10);
    EXPECT_DOUBLE_EQ(e.Event.Angle.AN6, 10);
    EXPECT_TRUE(e.Event.Angle.AN2.test(0));
    EXPECT_TRUE(e.Event.Angle.AN4.test(1));
    // "PZ Only" with an empty mask: every position counts; with a mask only the zones.
    TEvList pz;
    s.PZOnly = true;
    std::vector<double> mask;
    // The settings hold a pointer, so refilling the vector below changes the mask without setting
    // it again. The vector must outlive the calls.
    s.ZoneMask = &mask;
    AddZoneEvents(pz, t, s);
    EXPECT_EQ(pz.Count(), 5);
    // One entry per position: only the first and last are filled, which leaves two of the five
    // events.
    mask = {1, EmptyValue, EmptyValue, EmptyValue, 1};
    TEvList zones;
    AddZoneEvents(zones, t, s);
    EXPECT_EQ(zones.Count(), 2);
    // A step that is not positive gives the first position alone; another harmonic gives none.
    t.SmoothingOrb = 0;
    s.PZOnly = false;
    TEvList one;
    AddZoneEvents(one, t, s);
    EXPECT_EQ(one.Count(), 1);
    // The orb is restored so that the empty result comes from the harmonic alone.
    t.SmoothingOrb = 10;
    t.VHarmonic = 2;
    TEvList none;
    AddZoneEvents(none, t, s);
    EXPECT_EQ(none.Count(), 0);
}

} // namespace
