// The first version's report run headless over a scripted "compute this term" window: the terms to
// do and the gauge, the harmonic rules, the filters, the points and the ranking, the picture names
// and headings of the document, the sections that leave no trace, "Break", and the angle events.
#include "core/base/empty_value.hpp"
#include "events/models/ev_list.hpp"
#include "models/composite/report/report_run.hpp"
#include "models/composite/term/comp_term.hpp"
#include "models/composite/version1/report/report1.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using composite::ReportCombination;
using composite::ReportOptions;
using composite::ReportTermState;

// Bodies in slots 0.. (item i is slot i); Compute answers each term, the default a valid term with a
// positive correlation; it records the combinations, the gauge and the pictures.
class ScriptedWindow : public composite::ReportHost
{
public:
    explicit ScriptedWindow(int Bodies, int ToDo = 0) : bodies_(Bodies), toDo_(ToDo) {}
    // While this is empty, Recalculate answers with its default term. A lambda that captures by
    // reference needs its captures alive until the run returns.
    std::function<ReportTermState(const ReportCombination&)> Compute;
    // A negative value means the run is never broken. Otherwise Step answers true from this step
    // count onwards.
    int BreakAt = -1;
    std::vector<ReportCombination> Asked;
    std::vector<int> Gauge;
    std::vector<std::string> Saved;
    int Kept = 0;
    int BodyItemCount() override { return bodies_; }
    int BodySlotOfItem(int Item) override { return Item; }
    bool Step(int Done) override
    {
        // Recorded before the break test, so a step that breaks the run still leaves its gauge
        // value.
        Gauge.push_back(composite1::ReportGauge(Done, toDo_));
        return BreakAt >= 0 && Done >= BreakAt;
    }
    ReportTermState Recalculate(const ReportCombination& C) override
    {
        // Recorded before the term is judged, so Asked also holds the combinations whose term
        // turns out invalid.
        Asked.push_back(C);
        if (Compute) return Compute(C);
        ReportTermState t;
        t.Valid = true;
        t.Body1 = C.I;
        t.Body2 = C.J;
        t.Cycles = 10;
        t.Correlation = 0.3;
        return t;
    }
    void SavePicture(const std::string& File) override { Saved.push_back(File); }
    void Keep(const ReportCombination&) override { ++Kept; }

private:
    int bodies_, toDo_;
};

// The arguments are harmonic items, not harmonics: item 0 is the first harmonic and item 1 the
// second. An empty list leaves each of the 74 items unchecked. Values must stay within 0..73,
// because the vector is indexed without a range check.
ReportOptions GeoOnly(std::initializer_list<int> Harmonics = {0})
{
    ReportOptions o;
    o.Filter = 0;
    o.Geo = true;
    o.Phase = false;
    o.Harmonics = std::vector<bool>(74, false);
    for (int h : Harmonics)
        o.Harmonics[static_cast<std::size_t>(h)] = true;
    return o;
}

TByteSet Bodies(int N)
{
    TByteSet s;
    for (int b = 0; b < N; ++b)
        s.set(static_cast<std::size_t>(b));
    return s;
}

// N must match the window's body count for each offered body to be in the set. The first test
// calls RunReport1 directly because it needs a set smaller than the window.
composite::ReportRunResult RunOver(const ReportOptions& O, ScriptedWindow& W, int N,
                                   const std::string& Base = "temp")
{
    composite::ReportPageInfo info;
    info.Footer = "FOOTER";
    return composite1::RunReport1(O, Bodies(N), Base, "/r/", info, W);
}

// Matches within a single line, so a text that spans two page lines is not found. A short text
// also matches inside longer ones.
bool Has(const std::vector<std::string>& Lines, const std::string& Text)
{
    return std::any_of(Lines.begin(), Lines.end(),
                       [&](const std::string& L) { return L.find(Text) != std::string::npos; });
}

TEST(Version1Report, TenBodiesTwoHarmonicsBothAngleKindsAreTwoHundredTermsAndTheGaugeEndsAtOneHundred)
{
    ReportOptions o = GeoOnly({0, 1});
    o.MiddlePoints = true;
    // For each harmonic, 10 single-body terms and 45 pairs, with the middle points doubling the
    // pairs: 10 + 45 * 2 = 100. Two harmonics make 200.
    const int toDo = composite1::ReportTermsToDo(o, 10);
    EXPECT_EQ(toDo, 200);
    ScriptedWindow w(10, toDo);
    const composite::ReportRunResult r = RunOver(o, w, 10);
    EXPECT_EQ(r.Steps, 200);
    ASSERT_EQ(w.Gauge.size(), 200u);
    EXPECT_EQ(w.Gauge.back(), 100);
    // Index 198 is the 199th of 200 steps, or 99.5 percent. The gauge must not round that up to
    // 100 before the last term.
    EXPECT_LT(w.Gauge[198], 100);
    // Every term is computed and counted, bodies outside the set included; those are not kept.
    ScriptedWindow few(10, toDo);
    composite::ReportPageInfo info;
    const composite::ReportRunResult part = composite1::RunReport1(o, Bodies(3), "temp", "/r/", info, few);
    EXPECT_EQ(part.Steps, 200);
    // Three bodies in the set give 3 single terms and 3 pairs in two angle kinds, so 9 for each of
    // the two harmonics: 18 diagrams from 200 steps.
    EXPECT_EQ(part.DiagramCount, (3 + 3 * 2) * 2);
}

TEST(Version1Report, DeclinationAndGeoLatitudeRunOnceAtTheFirstHarmonic)
{
    // Item 0 is left unchecked on purpose: these two kinds must still ask for item 0, and only
    // once, although two other items are checked.
    ReportOptions o = GeoOnly({1, 2});
    o.Geo = false;
    o.Decl = o.GeoLat = true;
    EXPECT_EQ(composite1::ReportTermsToDo(o, 4), 2 * (4 + 6));
    ScriptedWindow w(4);
    RunOver(o, w, 4);
    ASSERT_EQ(w.Asked.size(), 20u);
    EXPECT_TRUE(std::all_of(w.Asked.begin(), w.Asked.end(),
                            [](const ReportCombination& C) { return C.HarmonicItem == 0 && C.K == 0; }));
    // With no harmonic checked only those two kinds produce terms.
    ReportOptions none = GeoOnly({});
    // Geo is still on here but yields nothing without a harmonic, so the 10 steps come from the
    // declination alone.
    none.Decl = true;
    ScriptedWindow n(4);
    EXPECT_EQ(RunOver(none, n, 4).Steps, 4 + 6);
    EXPECT_TRUE(std::all_of(n.Asked.begin(), n.Asked.end(),
                            [](const ReportCombination& C) { return C.Section == 2; }));
}

TEST(Version1Report, TheFiltersOverScriptedTermResults)
{
    struct Case
    {
        // Predict is fed to ZonesStable and AZ to AZPresent. Kept is the expected outcome of the
        // one term.
        int Filter;
        double Correlation;
        bool Predict, AZ, Kept;
    };
    const double E = EmptyValue;
    // Rows for the same filter differ in the condition that decides. Filter 5 drops a stable term
    // without active zones but keeps one with both, even at a correlation of -0.5. The rows with E
    // show that an empty correlation does not pass as a positive one, under filter 9 not even with
    // both flags set.
    const Case cases[] = {
        {0, -0.5, false, false, true}, {1, 0.2, false, false, true}, {1, E, false, false, false},
        {1, -0.1, true, true, false},  {2, -0.1, true, false, true}, {3, 0.2, false, false, false},
        {3, 0.2, true, false, true},   {4, -1, false, true, true},   {5, 0.5, true, false, false},
        {5, -0.5, true, true, true},   {6, 0.5, false, true, true},  {7, 0.5, true, false, false},
        {7, 0.5, true, true, true},    {8, -1, false, true, true},   {8, -1, false, false, false},
        {9, 0.5, true, false, true},   {9, E, true, true, false},
    };
    for (const Case& c : cases) {
        ReportOptions o = GeoOnly();
        o.Filter = c.Filter;
        // One body has no partner, so the run has a single term and DiagramCount can only be 0 or
        // 1.
        ScriptedWindow w(1);
        w.Compute = [&c](const ReportCombination& C) {
            ReportTermState t;
            t.Valid = true;
            t.Body1 = t.Body2 = C.I;
            t.Cycles = EmptyValue; // no synodic period: always enough cycles
            t.Correlation = c.Correlation;
            t.ZonesStable = c.Predict;
            t.AZPresent = c.AZ;
            return t;
        };
        EXPECT_EQ(RunOver(o, w, 1).DiagramCount, c.Kept ? 1 : 0)
            << "filter " << c.Filter << " r " << c.Correlation << " P " << c.Predict << " AZ " << c.AZ;
    }
}

TEST(Version1Report, PointsRankTheBodiesWithEqualPointsInSlotOrder)
{
    // Body 2 alone is kept (2 points); the pair 0-1 adds one to each of them.
    ReportOptions o = GeoOnly();
    ScriptedWindow w(3);
    w.Compute = [](const ReportCombination& C) {
        ReportTermState t;
        // Mode 0 is a single body and Mode 1 a pair. A pair is asked with the higher slot in I, so
        // Sun and Moon arrive as I = 1, J = 0.
        t.Valid = (C.Mode == 0 && C.I == 2) || (C.Mode == 1 && C.I == 1 && C.J == 0);
        t.Body1 = C.I;
        t.Body2 = C.J;
        t.Cycles = 5;
        t.Correlation = 0.5;
        return t;
    };
    const composite::ReportRunResult r = RunOver(o, w, 3);
    EXPECT_EQ(r.ActivityPoints[2], 2);
    EXPECT_EQ(r.ActivityPoints[0], 1);
    EXPECT_EQ(r.ActivityPoints[1], 1);
    // Gives the index of the first line holding the text. A text that is not found gives the
    // page's size, which makes a comparison fail when it stands on the left.
    const auto at = [&](const std::string& Text) {
        return std::find_if(r.Page.begin(), r.Page.end(),
                            [&](const std::string& L) { return L.find(Text) != std::string::npos; }) -
               r.Page.begin();
    };
    EXPECT_LT(at("<b>   Mercury</b>  2 points"), at("<b>   Sun</b>  1 points"));
    EXPECT_LT(at("<b>   Sun</b>  1 points"), at("<b>   Moon</b>  1 points"));
    EXPECT_TRUE(Has(r.Page, "The most active planet is: Mercury"));
}

TEST(Version1Report, PictureNamesHeadingsAndSectionsOfTheDocument)
{
    // The folder is dropped, letters become lower case, and spaces and dots vanish, so the
    // extension's letters stay in the name. When nothing remains, "temp" takes over.
    EXPECT_EQ(composite::PictureBaseName("/x/My Report.HTML"), "myreporthtml");
    EXPECT_EQ(composite::PictureBaseName("/x/. . .."), "temp");
    EXPECT_EQ(composite::PictureBaseName(""), "temp");
    // With 2 the given path is kept, case and space included, and only its extension changes. With
    // 1 that path is ignored in favour of a fixed name in the folder.
    EXPECT_EQ(composite1::ReportDocumentFile(2, "/t", "/x/My Report.HTML"), "/x/My Report.htm");
    EXPECT_EQ(composite1::ReportDocumentFile(1, "/t", "/x/My Report.HTML"), "/t/CompositeTemp.htm");

    ReportOptions o = GeoOnly();
    o.Phase = o.GeoLat = o.InMundo = o.InMundoEnabled = true;
    ScriptedWindow w(2);
    const composite::ReportRunResult r = RunOver(o, w, 2);
    // Single-body pictures come before the pairs. The pair's name has the lower slot first, 0_1,
    // although the term is asked as I = 1, J = 0.
    const std::vector<std::string> firstPictures(r.Pictures.begin(), r.Pictures.begin() + 3);
    EXPECT_EQ(firstPictures, (std::vector<std::string>{"temp_geo_pos_0_0.jpg", "temp_geo_pos_1_0.jpg",
                                                       "temp_geo_angle_0_1_angl_0.jpg"}));
    EXPECT_TRUE(Has(r.Pictures, "temp_phase_angle_0_1_angl_0.jpg"));
    EXPECT_TRUE(Has(r.Pictures, "temp_inmundo_angle_0_1_angl_0.jpg"));
    EXPECT_TRUE(
        Has(r.Page, "<br><br><a name=\"A2_angl\"></a><font size=\"4\"><b><center>Geo Longitude Aspects:"));
    for (const char* heading :
         {"<a name=\"A8_angl\"></a><font size=\"4\"><b><center>Planetary Phase Aspects:",
          "<a name=\"A10_angl\"></a><font size=\"4\"><b><center>Geo Latitude Aspects:",
          "<a name=\"A12_angl\"></a><font size=\"4\"><b><center>In Mundo Aspects:"}) {
        const auto line = std::find_if(r.Page.begin(), r.Page.end(), [&](const std::string& L) {
            return L.find(heading) != std::string::npos;
        });
        ASSERT_NE(line, r.Page.end()) << heading;
        // rfind with position 0 can match only at the start of the line, so this checks that
        // nothing precedes the heading. The first aspects section, above, does carry the breaks.
        EXPECT_EQ(line->rfind(heading, 0), 0u) << "no leading <br><br>: " << *line;
    }
    EXPECT_TRUE(Has(r.Page, "<center><p><img border=\"0\" src=\"temp_geo_pos_0_0.jpg\"></p></center>"));

    // A section whose terms were all rejected leaves no heading, contents line or picture.
    ScriptedWindow pairsOnly(2);
    pairsOnly.Compute = [](const ReportCombination& C) {
        ReportTermState t;
        // Accepts the single-body terms and rejects the pairs, so the A2 section is the one left
        // empty.
        t.Valid = C.Mode == 0;
        t.Body1 = C.I;
        t.Body2 = C.J;
        t.Cycles = 5;
        return t;
    };
    const composite::ReportRunResult p = RunOver(GeoOnly(), pairsOnly, 2);
    EXPECT_FALSE(Has(p.Page, "A2_angl"));
    EXPECT_TRUE(Has(p.Page, "A1"));
    // Nothing kept: the title, "No Active Composites!", the footer and the closing tags.
    ScriptedWindow nothing(2);
    nothing.Compute = [](const ReportCombination&) { return ReportTermState{}; };
    const composite::ReportRunResult n = RunOver(GeoOnly(), nothing, 2);
    ASSERT_EQ(n.Page.size(), 5u);
    EXPECT_EQ(
        n.Page[2],
        "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">No Active Composites!</font></b></p>");
    EXPECT_EQ(n.Page[3], "FOOTER");
    EXPECT_EQ(n.Page[4], "</html></body>");
}

TEST(Version1Report, BreakInTheSecondSectionKeepsTheFirstAndDropsTheSecond)
{
    ScriptedWindow w(3);
    w.BreakAt = 4; // the first pair term
    const composite::ReportRunResult r = RunOver(GeoOnly(), w, 3);
    EXPECT_TRUE(r.Broken);
    // The step that answers true is counted although its term is not kept: 4 steps against 3
    // diagrams.
    EXPECT_EQ(r.Steps, 4);
    EXPECT_EQ(r.DiagramCount, 3);
    EXPECT_EQ(w.Kept, 3);
    EXPECT_TRUE(Has(r.Page, "name=\"A1\""));
    EXPECT_FALSE(Has(r.Page, "A2_angl"));
}

TEST(Version1Report, AngleEventsStepByXFAndTheBarsAndOnlyAtTheFirstHarmonic)
{
    composite::TCompTerm term(0);
    term.SmoothingOrb = 10;
    term.ValueMin = 0;
    term.ValueMax = 360;
    term.VHarmonic = 1;
    term.Obj1 = 0;
    term.Obj2 = 1;
    term.Zod = 0;
    struct Case
    {
        const char* What;
        double XF;
        int Bars;
        double H, Orb;
        int Events;
    };
    // Events run from 0 to 360 with both ends included, so the count is 360 / step + 1. At 15,000
    // bars the factor lies halfway between XF and 1: 0.5 gives 0.75, a step of 7.5 and 48 + 1 = 49
    // events. XF 0.6 gives a step of 8 and 46 events, the full orb of 10 gives 37, and XF 0.5
    // undiluted gives a step of 5 and 73.
    const Case cases[] = {
        {"XF 0.5 on 15,000 bars: 0.75 orb", 0.5, 15000, 1, 10, 49},
        {"XF 0.6 on 15,000 bars: 0.8 orb", 0.6, 15000, 1, 10, 46},
        {"above 20,000 bars: the orb", 0.5, 25000, 1, 10, 37},
        {"daily bars: XF orb", 0.5, 5000, 1, 10, 73},
        {"harmonic 2: none", 0.5, 5000, 2, 10, 0},
        {"orb 0: the angle lo alone", 0.5, 5000, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // The term is shared by the cases, so both values are set anew each time, or one case
        // would leak into the next.
        term.VHarmonic = c.H;
        term.SmoothingOrb = c.Orb;
        TEvList events;
        composite::ZoneEventSettings z;
        z.XF = c.XF;
        z.PriceBars = c.Bars;
        // The settings hold only a pointer to this mask, so it has to outlive the AddZoneEvents
        // call.
        std::vector<double> empty;
        z.PZOnly = true; // an empty mask keeps every angle
        z.ZoneMask = &empty;
        composite::AddZoneEvents(events, term, z);
        EXPECT_EQ(events.Count(), c.Events) << c.What;
    }
    EXPECT_EQ(composite1::ReportSynodicSuffix(0, 0, 0, 1), "  (T 365.26 D)");
    // The last argument divides the period: 365.26 / 2 = 182.63.
    EXPECT_EQ(composite1::ReportSynodicSuffix(0, 0, 0, 2), "  (T 182.63 D)");
    // The Sun and the North Node meet at the sum of their rates (the node runs backwards).
    EXPECT_EQ(composite1::ReportSynodicSuffix(0, 30, 0, 1), "  (T 346.62 D)");
}

} // namespace
