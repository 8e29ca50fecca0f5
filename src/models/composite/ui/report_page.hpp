#pragma once
// The page header both composite windows give their report runs.
#include "models/composite/report/report_run.hpp"

namespace qv {
class TFindDynamic;
class TPredictorProfile;
} // namespace qv

namespace qv::compositeui {

// The price file's name (without folder), the first bar's and the LBC's moments (none without a
// history), the filter over the chosen sample set, the page footer and whether the predictable zones
// are used.
composite::ReportPageInfo ReportPageOf(const TFindDynamic* FindDynamic, const TPredictorProfile* Profile,
                                       int Filter, int SampleSet, bool PredictableZones);

} // namespace qv::compositeui
