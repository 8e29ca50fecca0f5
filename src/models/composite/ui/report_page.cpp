#include "models/composite/ui/report_page.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/htmlreport/html_report.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/report/report_options.hpp"

#include <algorithm>
#include <filesystem>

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

} // namespace qv::compositeui
