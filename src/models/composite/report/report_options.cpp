/*
 * Decides which report filters can be used and whether a term passes the chosen one, and picks the
 * ticked harmonics to go through. A filter number from 0 to 9 stands for a combination of three
 * tests: correlation, predictable zones and active zones. The needs, the description, the usable
 * state and the final criterion each spell out that combination separately, so a changed or added
 * number has to be carried through all of them.
 */
#include "models/composite/report/report_options.hpp"

#include "core/base/empty_value.hpp"

namespace qv::composite {

// Reports what has to be computed, not what has to hold: filter 8 accepts either kind of zone, yet
// both flags are set because both results are looked at.
void FilterNeeds(int Filter, bool& NeedsPredictable, bool& NeedsActiveZones)
{
    NeedsPredictable = Filter == 2 || Filter == 3 || Filter == 5 || Filter == 7 || Filter == 8 || Filter == 9;
    NeedsActiveZones = Filter >= 4 && Filter <= 9;
}

bool FilterTestsCorrelation(int Filter)
{
    return Filter == 1 || Filter == 3 || Filter == 6 || Filter == 7 || Filter == 9;
}

namespace {

// Limits a text to 255 bytes. It is applied to the correlation phrase before the phrases are
// joined, so a combined description can still be longer.
std::string Cut(std::string S)
{
    if (S.size() > 255) S.resize(255);
    return S;
}

} // namespace

std::string FilterDescription(int Filter, const std::string& IntervalName)
{
    const std::string corr =
        Cut("Composite that produces the predictive curve which correlates POSITIVELY to price data on " +
            IntervalName + " interval");
    const std::string pred = "Composite that is useful for prediction as it provides similar composite "
                             "diagrams on independent price "
                             "data set";
    const std::string az = "Composite that produces the Active Zones";
    const std::string both = " AND AT THE SAME TIME ", either = " OR ";
    switch (Filter) {
    case 0:
        return "Use all terms";
    case 1:
        return corr;
    case 2:
        return pred;
    case 3:
        return corr + both + pred;
    case 4:
        return az;
    case 5:
        return pred + both + az;
    case 6:
        return corr + both + az;
    case 7:
        return corr + both + pred + both + az;
    case 8:
        return pred + either + az;
    case 9:
        return pred + either + az + both + corr;
    default:
        return "";
    }
}

// Active zones never block a filter: 4 is always usable and 5 depends on the predictable zones
// alone. Filter 8 also needs those, although its criterion is an OR.
FilterState FilterStateOf(int Filter, bool CorrelationComputable, bool PredictableComputed, int Interval,
                          const std::string& IntervalName)
{
    FilterState s;
    switch (Filter) {
    case 0:
    case 4:
        s.Usable = true;
        break;
    case 1:
    case 6:
        s.Usable = CorrelationComputable;
        break;
    case 2:
    case 5:
    case 8:
        s.Usable = PredictableComputed;
        break;
    case 3:
    case 7:
    case 9:
        s.Usable = CorrelationComputable && PredictableComputed;
        break;
    default:
        s.Usable = false;
        break;
    }
    if (s.Usable) return s;
    // The two reasons are tested independently, so filter 3 with neither result available fills
    // both lines. An unknown filter matches neither test and comes back unusable without a text.
    if (FilterTestsCorrelation(Filter) && !CorrelationComputable) {
        s.Line1 = "Cannot use this criterion because it is impossible to calculate the correlation on " +
                  IntervalName + " interval.";
        if (Interval == 1)
            s.Hint =
                "To define verifying interval set the Learning Border Cursor BEFORE the last price point and "
                "set the size of verifying interval (Main Window View)";
        else if (Interval == 3 || Interval == 4)
            s.Hint = "To define testing interval set the Learning Border Cursor BEFORE the last price point.";
    }
    bool needsPredictable = false, needsActive = false;
    FilterNeeds(Filter, needsPredictable, needsActive);
    if (needsPredictable && !PredictableComputed)
        s.Line2 = "Cannot calculate the predictable zones.Please check \"splite\" option.";
    return s;
}

namespace {

int CountChecked(const std::vector<bool>& Checked)
{
    int n = 0;
    for (bool c : Checked)
        n += c;
    return n;
}

} // namespace

int HarmonicCount(const std::vector<bool>& Checked, int CoordinateIndex)
{
    // These two coordinates count as one harmonic whatever is ticked; CheckedHarmonic answers 0
    // for them to match.
    if (CoordinateIndex == 3 || CoordinateIndex == 4) return 1;
    return CountChecked(Checked);
}

int HarmonicCountForCode(const std::vector<bool>& Checked, int CoordinateCode)
{
    // The same exception expressed in coordinate codes, 4 and 5, instead of list indices, 3 and 4;
    // the two numberings must not be mixed.
    if (CoordinateCode == 4 || CoordinateCode == 5) return 1;
    return CountChecked(Checked);
}

// N counts the ticked entries from 0: with only entries 1 and 3 ticked, N = 1 gives 3. An N past
// the last tick also gives 0, which looks like a ticked entry 0, so keep N below HarmonicCount.
int CheckedHarmonic(const std::vector<bool>& Checked, int CoordinateIndex, int N)
{
    if (CoordinateIndex == 3 || CoordinateIndex == 4) return 0;
    int seen = 0;
    for (std::size_t i = 0; i < Checked.size(); ++i)
        if (Checked[i]) {
            if (seen == N) return static_cast<int>(i);
            ++seen;
        }
    return 0;
}

bool ReportCriterionMet(int Filter, double Correlation, double MinCorrelation, bool ZonesStable,
                        bool AZPresent)
{
    // An empty correlation fails before its marker value can be compared, and a correlation equal
    // to the minimum fails too.
    const bool corr = !IsEmptyValue(Correlation) && Correlation > MinCorrelation;
    switch (Filter) {
    case 0:
        return true;
    case 1:
        return corr;
    case 2:
        return ZonesStable;
    case 3:
        return corr && ZonesStable;
    case 4:
        return AZPresent;
    case 5:
        return ZonesStable && AZPresent;
    case 6:
        return corr && AZPresent;
    case 7:
        return corr && ZonesStable && AZPresent;
    case 8:
        return ZonesStable || AZPresent;
    case 9:
        return corr && (ZonesStable || AZPresent);
    default:
        return false;
    }
}

} // namespace qv::composite
