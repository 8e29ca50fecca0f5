/*
 * Gives the shared composite report sweep its first-version rules: RunReport1 hands the caller's
 * arguments on with a rule set that points to the section table below. ReportTermsToDo walks the
 * same table to count the work, and the other functions form the progress percentage, the period
 * text and the document path without keeping state.
 */
#include "models/composite/version1/report/report1.hpp"

#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "models/composite/report/report_options.hpp"
#include "platform/ansi_case.hpp"

#include <filesystem>

namespace qv::composite1 {

// The position in this table is the section number that ReportTermsToDo gives to
// ReportSectionChosen, so reordering the rows changes which option selects which section.
const std::array<composite::ReportSectionInfo, 6> ReportSections1 = {{
    {0, true, true, "_geo_pos_", "_geo_angle_", 1, "Geo Longitude Positions:", "Geo Longitude Position", 2,
     "<br><br>", "Geo Longitude"},
    {2, true, true, "_helio_pos_", "_helio_angle_", 3,
     "Helio Longitude Positions:", "Helio Longitude Position", 4, "<br><br>", "Helio Longitude"},
    {3, false, true, "_decl_pos_", "_decl_angle_", 5, "Declination Positions:", "Declination Position", 6,
     "<br><br>", "Declination"},
    {5, true, true, "_phase_pos_", "_phase_angle_", 7, "Planetary Phase:", "Planetary Phase", 8, "",
     "Planetary Phase"},
    {4, false, true, "_geolat_pos_", "_geolat_angle_", 9, "Geo Latitude:", "Geo Latitude", 10, "",
     "Geo Latitude"},
    {6, true, true, "_inmundo_pos_", "_inmundo_angle_", 11, "In Mundo:", "In Mundo", 12, "", "In Mundo"},
}};

composite::ReportSweepRules ReportRules1()
{
    composite::ReportSweepRules r;
    // The rules keep a pointer, which stays valid after the return because the table has static
    // storage.
    r.Sections = &ReportSections1;
    r.EveryTermComputed = true;
    return r;
}

int ReportTermsToDo(const composite::ReportOptions& O, int Bodies)
{
    const int kinds = (O.AngleDifference ? 1 : 0) + (O.MiddlePoints ? 1 : 0);
    // Unordered pairs: 10 bodies make 45. With both angle kinds chosen, a section then counts 10 +
    // 45 x 2 = 100 terms per harmonic.
    const int pairs = Bodies * (Bodies - 1) / 2;
    int total = 0;
    for (int s = 0; s < static_cast<int>(ReportSections1.size()); ++s)
        if (composite::ReportSectionChosen(O, s))
            total += (Bodies + pairs * kinds) *
                     composite::HarmonicCount(O.Harmonics,
                                              ReportSections1[static_cast<std::size_t>(s)].CoordinateItem);
    return total;
}

int ReportGauge(int Done, int ToDo)
{
    // The long long factor keeps 100 x Done from overflowing int. The division truncates, so 2 of
    // 3 gives 66.
    return ToDo > 0 ? static_cast<int>(100LL * Done / ToDo) : 0;
}

std::string ReportSynodicSuffix(int BodyA, int BodyB, int Code, double H)
{
    double p = SynodicPeriod(BodyA, BodyB, Code);
    if (IsEmptyValue(p)) return {};
    // Codes other than these keep the whole period. A zero H leaves it undivided too, which avoids
    // a division by zero; H = 2 halves it.
    if ((Code == 0 || Code == 1 || Code == 2 || Code == 7 || Code == 8) && H != 0) p /= H;
    return "  (T " + platform::UpperCaseAnsi(DurationToText(0, p / OneDayT)) + ")";
}

std::string ReportDocumentFile(int Action, const std::string& TempFolder, const std::string& DialogFileName)
{
    if (Action == 2) return std::filesystem::path(DialogFileName).replace_extension(".htm").string();
    return (std::filesystem::path(TempFolder) / "CompositeTemp.htm").string();
}

composite::ReportRunResult RunReport1(const composite::ReportOptions& Options, const TByteSet& BodySet,
                                      const std::string& Base, const std::string& PictureFolder,
                                      const composite::ReportPageInfo& Info, composite::ReportHost& Host)
{
    return composite::RunReportSweep(Options, BodySet, Base, PictureFolder, Info, Host, ReportRules1());
}

} // namespace qv::composite1
