/*
 * Sweeps the chosen sections, pair modes and harmonics, has the host recalculate each combination,
 * and turns the kept ones into points, pictures and an HTML page. The nested loops hand each
 * combination to visit, which applies the rules for "Break" and the body set and calls test; test
 * filters the term and records it. Lines gather part by part in a Page, and the finished parts are
 * joined behind the introduction and ranking once the sweep has ended. The host holds the current
 * term between calls, so recalculating, drawing and keeping must follow each other without another
 * combination in between. AddZoneEvents stands apart from the sweep and turns one term into a row
 * of angle events.
 */
#include "models/composite/report/report_run.hpp"

#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/tables/html_table.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "events/models/ev_list.hpp"
#include "models/composite/term/comp_term.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qv::composite {

// The index in this table is the section number used by ReportCombination and by the switch in
// ReportSectionChosen, so all three must keep one order. The numbers become page anchors: odd ones
// for position parts, even ones for pair parts. They must differ from each other, or a contents
// link would jump to the wrong part. Planetary Phase has no pair parts, hence its 0 and empty
// texts.
const std::array<ReportSectionInfo, 6> ReportSections = {{
    {0, true, true, "_geo_pos_", "_geo_angle_", 1, "Geo Longitude Positions:", "Geo Longitude Position", 2,
     "<br><br>", "Geo Longitude"},
    {2, true, true, "_helio_pos_", "_helio_angle_", 3,
     "Helio Longitude Positions:", "Helio Longitude Position", 4, "<br><br>", "Helio Longitude"},
    {3, false, true, "_decl_pos_", "_decl_angle_", 5, "Declination Positions:", "Declination Position", 6,
     "<br><br>", "Declination"},
    {5, true, false, "_phase_pos_", "", 7, "Planetary Phase:", "Planetary Phase", 0, "", ""},
    {4, false, true, "_geolat_pos_", "_geolat_angle_", 9, "Geo Latitude:", "Geo Latitude", 10, "",
     "Geo Latitude"},
    {6, true, true, "_inmundo_pos_", "_phase_angle_", 11, "In Mundo:", "In Mundo", 12, "",
     "In Mundo Aspects"},
}};

namespace {

// Both arrays are indexed by the pair mode; entry 0 stands for the position part, which adds
// nothing.
constexpr const char* ModeSuffix[3] = {"", "_angl", "_med"};
constexpr const char* ModeTitle[3] = {"", " Aspects", " Middle Point Position"};

// The heading is escaped, but Lead and Close go in as markup. The "A" before the anchor must match
// the "#A" in ContentsLine: anchor "2_angl" becomes the name "A2_angl" here and the link
// "#A2_angl" there.
std::string HeaderLine(const std::string& Lead, const std::string& Anchor, const std::string& Heading,
                       const std::string& Close)
{
    return Lead + "<a name=\"A" + Anchor + "\"></a><font size=\"4\"><b><center>" + HtmlEscape(Heading) +
           Close;
}

std::string ContentsLine(const std::string& Anchor, const std::string& Entry)
{
    return "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a href=\"#A" + Anchor + "\">" +
           HtmlEscape(Entry) + "</a></font></b></p>";
}

// The page under construction.
struct Page
{
    // Section holds the lines of the part being swept; Body and Contents hold the finished parts.
    // Begin drops whatever was not flushed, so Flush has to come before the next Begin.
    std::vector<std::string> Section, Body, Contents;
    std::string Header, ContentsEntry;
    void Begin(const std::string& H, const std::string& C)
    {
        Section.clear();
        Header = H;
        ContentsEntry = C;
    }
    void Flush()
    {
        // A part in which no term passed leaves neither a heading nor a contents link. Because
        // both lists grow together here, the contents keep the order of the body.
        if (Section.empty()) return;
        Body.push_back(Header);
        Contents.push_back(ContentsEntry);
        Body.insert(Body.end(), Section.begin(), Section.end());
        Section.clear();
    }
};

// Puts the arguments in place of the "%s" marks from left to right. A mark without an argument
// becomes empty, and other percent signs are copied. Inserted text is not scanned again, so a
// price file name containing "%s" stays as it is and takes no argument from a later mark.
std::string Format1(const std::string& Pattern, const std::vector<std::string>& Args)
{
    std::string out;
    std::size_t a = 0;
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        if (Pattern[i] == '%' && i + 1 < Pattern.size() && Pattern[i + 1] == 's') {
            out += a < Args.size() ? Args[a++] : "";
            ++i;
        } else
            out += Pattern[i];
    }
    return out;
}

} // namespace

bool ReportSectionChosen(const ReportOptions& O, int Section)
{
    switch (Section) {
    case 0:
        return O.Geo;
    case 1:
        return O.Helio;
    case 2:
        return O.Decl;
    case 3:
        return O.Phase;
    case 4:
        return O.GeoLat;
    case 5:
        // In Mundo needs both its tick and the enabling flag; the tick alone does not run it.
        return O.InMundo && O.InMundoEnabled;
    default:
        return false;
    }
}

// Cuts the folder off first, then filters the characters. "C:\Out\My Report.v2.htm" gives
// "myreportv2htm": the extension stays, only its full stop goes. A path ending in a separator
// leaves nothing and so gives "temp".
std::string PictureBaseName(const std::string& DialogFileName)
{
    std::string name = DialogFileName;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name = name.substr(slash + 1);
    std::string base;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (char c : name)
        if (c != ' ' && c != '.') base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return base.empty() ? "temp" : base;
}

// The name is built from list items and the harmonic's ordinal, not from body slots or the
// harmonic's line. With base "temp" in section 0, a position with I = 3, K = 0 gives
// "temp_geo_pos_3_0.jpg"; mode 1 with I = 5, J = 2, K = 1 gives "temp_geo_angle_2_5_angl_1.jpg".
// C.Section is not checked and must be a valid table index.
std::string PictureName(const std::string& Base, const ReportCombination& C, const ReportSweepRules& Rules)
{
    const ReportSectionInfo& s = (*Rules.Sections)[static_cast<std::size_t>(C.Section)];
    if (C.Mode == 0)
        return Base + s.PositionPrefix + std::to_string(C.I) + "_" + std::to_string(C.K) + ".jpg";
    // Ordering the items gives a pair one name whichever way round it is passed; the sweep passes
    // the larger item as I.
    const int i = std::min(C.I, C.J), j = std::max(C.I, C.J);
    return Base + s.PairPrefix + std::to_string(i) + "_" + std::to_string(j) + ModeSuffix[C.Mode] + "_" +
           std::to_string(C.K) + ".jpg";
}

ReportRunResult RunReportSweep(const ReportOptions& O, const TByteSet& BodySet, const std::string& Base,
                               const std::string& PictureFolder, const ReportPageInfo& Info, ReportHost& Host,
                               const ReportSweepRules& Rules)
{
    const std::array<ReportSectionInfo, 6>& sections = *Rules.Sections;
    ReportRunResult result;
    Page page;
    const bool wanted = O.ReportWanted();
    // A slot outside 0..255 counts as not in the set, so the bit test is not reached with a
    // negative slot.
    const auto inSet = [&](int Slot) {
        return Slot >= 0 && Slot < 256 && BodySet.test(static_cast<std::size_t>(Slot));
    };
    // One combination recalculated and, when it passes, kept.
    const auto test = [&](const ReportCombination& C) {
        const ReportTermState t = Host.Recalculate(C);
        ++result.Steps;
        // When "Break" is noticed here, the term just calculated is already counted in Steps but
        // is neither judged nor kept.
        if (Rules.EveryTermComputed && Host.Step(result.Steps)) {
            result.Broken = true;
            return;
        }
        if ((t.HasBody1 && !inSet(t.Body1)) || (t.HasBody2 && !inSet(t.Body2))) return;
        // A term with exactly MinCycles passes; only fewer cycles drop it.
        if (!t.Valid || t.Cycles < O.MinCycles) return;
        if (!ReportCriterionMet(O.Filter, t.Correlation, O.MinCorrelation, t.ZonesStable, t.AZPresent))
            return;
        // The range test protects the 256 counters: a slot such as -1 earns no point.
        if (t.Body1 >= 0 && t.Body1 < 256) ++result.ActivityPoints[static_cast<std::size_t>(t.Body1)];
        if (t.Body2 >= 0 && t.Body2 < 256) ++result.ActivityPoints[static_cast<std::size_t>(t.Body2)];
        const std::string picture = PictureName(Base, C, Rules);
        // The page names the picture without its folder, so it finds the pictures only when it
        // lies in the same folder.
        if (wanted)
            page.Section.push_back("<center><p><img border=\"0\" src=\"" + HtmlEscape(picture) +
                                   "\"></p></center>");
        if (O.PredictableZones && t.UsesPredictableZones && t.ZonesStable && !t.PZText.empty()) {
            page.Section.push_back("<center>The most <b>predictable zones</b> are:<br>");
            page.Section.push_back(t.PZText + "</center>");
        }
        if (O.ActiveZones && !t.AZText.empty())
            page.Section.push_back("<br><center>The <b>active zones</b> are:<br>" + t.AZText +
                                   "</center><br>");
        // Added even when no page is wanted, so each kept term leaves at least one line and its
        // part is never taken for empty by Flush.
        page.Section.push_back("<br><br><br>");
        if (wanted) {
            // An exception from SavePicture is not caught here: it ends the whole run before this
            // term is counted or handed to Keep.
            Host.SavePicture(PictureFolder + picture);
            result.Pictures.push_back(picture);
        }
        ++result.DiagramCount;
        Host.Keep(C);
    };
    // Read once for all loops, so the body list must keep its length while Step lets events run.
    const int count = Host.BodyItemCount();
    // One combination in its turn: the composite window's asks for "Break" first and passes over
    // bodies outside the set; the first version's computes every one.
    const auto visit = [&](const ReportCombination& C, bool BodiesInSet) {
        if (!Rules.EveryTermComputed) {
            // Asked before the body test, so a long stretch of passed-over bodies can still be
            // interrupted. The counter shown is the number of terms calculated so far and stands
            // still during such a stretch.
            if (Host.Step(result.Steps)) {
                result.Broken = true;
                return;
            }
            if (!BodiesInSet) return;
        }
        test(C);
    };
    for (int s = 0; s < static_cast<int>(sections.size()) && !result.Broken; ++s) {
        if (!ReportSectionChosen(O, s)) continue;
        const ReportSectionInfo& info = sections[static_cast<std::size_t>(s)];
        const int item = info.CoordinateItem;
        // The position part.
        page.Begin(HeaderLine("<br><br>", std::to_string(info.PositionNumber), info.PositionHeading,
                              "</center></b><font><br>"),
                   ContentsLine(std::to_string(info.PositionNumber), info.PositionEntry));
        for (int i = 0; i < count && !result.Broken; ++i)
            for (int k = 0; k < HarmonicCount(O.Harmonics, item) && !result.Broken; ++k)
                visit(ReportCombination{s, 0, i, i, k, CheckedHarmonic(O.Harmonics, item, k)},
                      inSet(Host.BodySlotOfItem(i)));
        // Leaving before Flush drops the unfinished part's lines from the page, though its counts,
        // points and pictures stay in the result. Without EveryTermComputed, the terms kept before
        // "Break" are still flushed.
        if (result.Broken && Rules.EveryTermComputed) break; // the first version leaves it out
        page.Flush();
        if (!info.Pairs) continue;
        for (int mode = 1; mode <= 2 && !result.Broken; ++mode) {
            if ((mode == 1 && !O.AngleDifference) || (mode == 2 && !O.MiddlePoints)) continue;
            // Both pair modes of a section share its PairNumber; the suffix keeps their anchors
            // apart, as in "2_angl" and "2_med".
            const std::string anchor = std::to_string(info.PairNumber) + ModeSuffix[mode];
            page.Begin(HeaderLine(info.PairLead, anchor, info.PairHeading,
                                  std::string(ModeTitle[mode]) + ":</center></b><font><br>"),
                       ContentsLine(anchor, std::string(info.PairHeading) + ModeTitle[mode]));
            // Taking j above i visits each unordered pair once and no body with itself: 4 items
            // give 6 pairs, fewer than 2 give none.
            for (int i = 0; i + 1 < count && !result.Broken; ++i)
                for (int j = i + 1; j < count && !result.Broken; ++j)
                    for (int k = 0; k < HarmonicCount(O.Harmonics, item) && !result.Broken; ++k)
                        visit(ReportCombination{s, mode, j, i, k, CheckedHarmonic(O.Harmonics, item, k)},
                              inSet(Host.BodySlotOfItem(i)) && inSet(Host.BodySlotOfItem(j)));
            if (result.Broken && Rules.EveryTermComputed) break;
            page.Flush();
        }
    }
    // Without a page the result still carries the counts and activity points; the collected lines
    // are dropped.
    if (!wanted) return result;
    // The ranking: bodies 0..39 with points, most first (equal points in slot order).
    TOrvuDoubleAndStringList ranking;
    for (int s = 0; s < ChartSlotCount; ++s)
        if (result.ActivityPoints[static_cast<std::size_t>(s)] != 0)
            ranking.Add(ChartSlotNames[static_cast<std::size_t>(s)], 0,
                        result.ActivityPoints[static_cast<std::size_t>(s)], 0, s, 0);
    ranking.Sort(1);
    std::vector<std::string>& p = result.Page;
    p.push_back("<html><body>");
    p.push_back(
        "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Quorvane Composite report</b></font></p>"
        "<br><br>");
    if (result.DiagramCount == 0) {
        p.push_back(
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">No Active Composites!</font></b></p>");
    } else {
        p.push_back("<p align=\"center\"><b><font size=\"3\" color=\"#000000\">Content:</font></b></p>");
        p.insert(p.end(), page.Contents.begin(), page.Contents.end());
        std::string intro =
            Format1("&nbsp;&nbsp; &nbsp;&nbsp;&nbsp;&nbsp;Price history analysis for %s  from %s to %s "
                    "reveals <b>%s</b> important factors.",
                    {HtmlEscape(Info.PriceFileName), HtmlEscape(Info.FirstMoment), HtmlEscape(Info.LBCMoment),
                     std::to_string(result.DiagramCount)});
        if (O.Comments)
            intro += " The program chooses the strongest composites. The choice criterion is: <i>" +
                     HtmlEscape(Info.FilterText) + "</i><br>";
        p.push_back("<br><br>" + intro);
        // Terms can be kept while the ranking is empty, when their bodies lie beyond the ranked
        // slots, so the first item is read only if there is one.
        p.push_back(
            Format1("&nbsp;&nbsp; &nbsp;&nbsp;&nbsp;&nbsp;The program evaluates the frequency of planet's "
                    "presence in different composites and lists the planets according to their activity. The "
                    "most active planet is: %s",
                    {ranking.Count() > 0 ? HtmlEscape(ranking.GetItem(0).Text) : std::string()}));
        p.push_back("<br><p align=\"center\"><b><font size=\"3\" color=\"#000000\">Planets ranked by "
                    "importance:</font></b></p>");
        for (int i = 0; i < ranking.Count(); ++i)
            p.push_back("<br><center><b>   " + HtmlEscape(ranking.GetItem(i).Text) + "</b>  " +
                        std::to_string(static_cast<int>(ranking.GetItem(i).Value)) + " points</center>");
        // The list opened here is closed further down under the same condition; items added in
        // between must also depend on Comments.
        if (O.Comments) {
            p.push_back(
                std::string("<ul><li>Following diagrams show the effect of the angle between the planets on "
                            "trend.") +
                (Info.UsesPredictableZones ? " Different curves of different colors represent composite "
                                             "diagram for different independent intervals."
                                           : "") +
                "</li>");
        }
        if (O.Comments && O.PredictableZones) {
            p.push_back(
                "<li>Red stripes (on the bottom part of diagram) show the regions where the influence of the "
                "planetary factor is strong.");
            p.push_back(
                " These regions are called \"<b>Predictable Zones</b>\". Grey stripes show the regions where "
                "the connection between the price and the planetary factor is not so obvious.");
            p.push_back(" We recommend to use red zones for prediction (as the results there are more "
                        "predictable).</li>");
        }
        if (O.Comments && O.ActiveZones) {
            p.push_back(
                "<li>There are some regions where the stock market (or your analyzed data set) behaves "
                "itself "
                "in some particular way. For example, it hits top turning points more often than it usually "
                "does (while the planet X is in some special position).");
            p.push_back(
                "We call these regions as <b>\"Active Zones\"</b>. Right now, the program recognizes active "
                "zones for turning points and for the points when this market is involved into strong upward "
                "(or downward) movement.</li>");
        }
        if (O.Comments) p.push_back("</ul>");
        p.push_back("<br><br>");
        p.insert(p.end(), page.Body.begin(), page.Body.end());
    }
    p.push_back(Info.Footer);
    p.push_back("</html></body>");
    return result;
}

// Walks over the term's value range and adds one event per position. The tests on the number of
// bars run in rising order so that the last match wins: with XF = 0.5 and an orb of 4 the step is
// 2 up to 10000 bars, 3 above that (0.75 of the orb), and 4 above 20000.
void AddZoneEvents(TEvList& Events, const TCompTerm& Term, const ZoneEventSettings& S)
{
    const double orb = Term.SmoothingOrb;
    double step = S.XF * orb;
    if (S.PriceBars > 10000) step = std::clamp(S.XF * 1.5, 0.01, 0.8) * orb;
    if (S.PriceBars > 20000) step = orb;
    if (Term.VHarmonic != 1) return;
    if (!BodySetValidForCoord(Term.Zod, MakeByteSet({Term.Obj1, Term.Obj2}))) return;
    const double lo = Term.ValueMin, hi = Term.ValueMax;
    // A null mask means no restriction: without PZOnly, or with a missing or empty mask, each
    // position gets its event.
    const std::vector<double>* mask = S.PZOnly && S.ZoneMask && !S.ZoneMask->empty() ? S.ZoneMask : nullptr;
    const auto add = [&](double X) {
        if (mask) {
            const int n = static_cast<int>(mask->size());
            // Maps the position from the value range to an index of the mask; the clamp keeps it
            // inside even at the ends or with a single entry. An empty value there means outside
            // the zones.
            const int at = std::clamp(ValueToPixel(0, n - 1, lo, hi, X), 0, n - 1);
            if (IsEmptyValue((*mask)[static_cast<std::size_t>(at)])) return;
        }
        TEventDef d;
        // The fields below are set after this call so that their values stand. The event takes the
        // full orb, whatever the step.
        InitAngleEvent(static_cast<std::uint8_t>(Term.Obj1), static_cast<std::uint8_t>(Term.Obj2), Term.Zod,
                       d, 0, orb, X);
        d._CM = 0;
        d._COF = 100;
        d.Angle.AN2 = MakeByteSet({Term.Obj1});
        d.Angle.AN4 = MakeByteSet({Term.Obj2});
        d.Angle.AN61 = S.Midpoint ? 1 : 0;
        d.Angle.AN7 = Term.Zod;
        d.Angle.AN8 = 0;
        Events.AddEvent(d, "", 1, EmptyValue, EmptyValue, 2.7);
    };
    // A step that is not positive takes the first position only.
    if (!(step > 0)) {
        add(lo);
        return;
    }
    double x = lo;
    // The first position is tried before the range is tested. From 0 to 10 with step 4 the
    // positions are 0, 4 and 8; the upper end is met only when the steps land on it, where
    // rounding of the running sum can decide.
    do {
        add(x);
        x += step;
    } while (x <= hi);
}

} // namespace qv::composite
