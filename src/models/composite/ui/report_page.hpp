#pragma once
// The page header both composite windows give their report runs.
#include "models/composite/report/report_run.hpp"

namespace qv {
class TEvList;
class TFindDynamic;
class TOrvuDoubleList;
class TPredictorProfile;
namespace composite {
class TCompTerm;
struct ReportOptions;
} // namespace composite
} // namespace qv

namespace qv::compositeui {

// The price file's name (without folder), the first bar's and the LBC's moments (none without a
// history), the filter over the chosen sample set, the page footer and whether the predictable zones
// are used.
composite::ReportPageInfo ReportPageOf(const TFindDynamic* FindDynamic, const TPredictorProfile* Profile,
                                       int Filter, int SampleSet, bool PredictableZones);

// A kept term's zone events into Events, as the report's options, the history's bar count, the
// window's midpoint setting and its predictable-zone Mask (1e10 outside the zones) give them.
void AddKeptTermZoneEvents(TEvList& Events, const composite::TCompTerm& Term,
                           const composite::ReportOptions& Options, const TFindDynamic* FindDynamic,
                           bool Midpoint, const TOrvuDoubleList& Mask);

} // namespace qv::compositeui
