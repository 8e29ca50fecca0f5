#include "models/composite/ui/report_page.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/htmlreport/html_report.hpp"
#include "core/lists/double_list.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/report/report_options.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace qv::compositeui {

composite::ReportPageInfo ReportPageOf(const TFindDynamic* FindDynamic, const TPredictorProfile* Profile,
                                       int Filter, int SampleSet, bool PredictableZones)
{
    composite::ReportPageInfo info;
    if (FindDynamic) {
        const TTime_Set& bars = FindDynamic->TimeSet;
        info.PriceFileName = std::filesystem::path(bars.SourceName).filename().string();
        info.FirstMoment = bars.DateTimeTextFull(1, true, false, false, false, FindDynamic->TOfIndex(1));
        const int lbc = Profile ? Profile->CalcLBCIndex() : 1;
        info.LBCMoment = bars.DateTimeTextFull(1, true, false, false, false, FindDynamic->TOfIndex(lbc));
    }
    std::string interval = "Training";
    SampleSetName(std::max(SampleSet, 0), interval);
    info.FilterText = composite::FilterDescription(Filter, interval);
    info.Footer = HtmlReportFooter();
    info.UsesPredictableZones = PredictableZones;
    return info;
}

void AddKeptTermZoneEvents(TEvList& Events, const composite::TCompTerm& Term,
                           const composite::ReportOptions& Options, const TFindDynamic* FindDynamic,
                           bool Midpoint, const TOrvuDoubleList& Mask)
{
    composite::ZoneEventSettings z;
    z.XF = Options.XF;
    z.PZOnly = Options.PZOnly;
    z.PriceBars = FindDynamic ? FindDynamic->TimeSet.Count() : 0;
    z.Midpoint = Midpoint;
    std::vector<double> mask;
    mask.reserve(static_cast<std::size_t>(std::max(Mask.Count(), 0)));
    for (int i = 0; i < Mask.Count(); ++i)
        mask.push_back(Mask.GetItem(i));
    z.ZoneMask = &mask;
    composite::AddZoneEvents(Events, Term, z);
}

} // namespace qv::compositeui
