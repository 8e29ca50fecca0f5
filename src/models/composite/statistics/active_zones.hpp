#pragma once
// Active and predictable zones along a composite term's axis RangeMin..RangeMax.
//
// Active zones: where price events of one kind (turning points, strong moves, the signs of a
// fundamental series) fall more often than on random training bars. Each control group places as
// many events as there are real ones on random bars; a sliding window compares the observed count
// with the groups' mean count by a signed chi-square, and the runs of bins that reach the critical
// value are listed.
//
// Predictable zones: where the term distributions of the split training intervals agree with each
// other, 101 windows of an eighth of the axis each; the agreement of the windows is summed per bin.
#include "astro/darray/d_array.hpp"
#include "core/lists/double_list.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "events/definition/event_def.hpp"
#include "models/composite/zone_distributions.hpp"
#include "prices/distribution/distribution.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;
class TTempArray;

inline constexpr int MaxControlGroups = 30;

// "Kind": the events that are marked.
enum class ActiveZoneKind {
    None = 0,
    TurningPoints = 1,
    StrongMoves = 2,
    Fundamentals = 3,
};

// The positions in the zone texts: a single body's zodiac position or latitude, a pair's angle.
enum class ZoneValueStyle {
    Zodiac = 0,
    Latitude = 1,
    Angle = 2,
};
ZoneValueStyle ZoneValueStyleOf(bool OneBody, bool LinearCoordinate);
std::string ZoneValueText(ZoneValueStyle Style, double Value);
// "top turning point" / "bottom turning point", "upward movement" / "downward movement", "+
// fundamentals" / "- fundamentals" for Side +1 / -1; empty for "None".
std::string ActiveZoneKindName(ActiveZoneKind Kind, int Side);

// --- the marking ---
struct ActiveZoneMarking
{
    ActiveZoneKind Kind = ActiveZoneKind::None;
    TIndicatorDescriptor Indicator; // whose turns or strong moves are the events
    double MinChanges = 2;          // "Min Changes", percent
    int LBCBar = 1;
    const TEventDef* Context = nullptr; // none: every bar is in context
    int ControlGroups = 20;
    const TTempArray* Fundamentals = nullptr; // per global bar, 1e10 where none
    // The first version's draws: every marked bar in bar order, whatever its side (else all up
    // marks first, then the down marks).
    bool BarOrder = false;
};
// Marks -1, 0, +1 per bar 0..N into BarMarks (sized N + 1) and the first ControlGroups lists of
// ControlMarks (the random bars drawn from the program generator, in bar order, up before down); the
// number of events found.
int MarkActiveZoneEvents(TFindDynamic& Series, const ActiveZoneMarking& Settings,
                         std::vector<std::int32_t>& BarMarks,
                         std::vector<std::vector<std::int32_t>>& ControlMarks);

// --- the active zones ---
struct ActiveZoneInput
{
    bool Circular = true; // the values wrap at Circle
    double Circle = 360;
    double RangeMin = 0, RangeMax = 360;
    const TOrvuDoubleList* Up = nullptr;
    const TOrvuDoubleList* Down = nullptr;
    const std::vector<TOrvuDoubleList>* ControlUp = nullptr;
    const std::vector<TOrvuDoubleList>* ControlDown = nullptr;
    int ControlGroupCount = 0;
    double Critical = 2.5;  // "Critical Chi Sq."
    int MinSampleSize = 30; // "Min Sample Size"
    int ReportMode = 0;     // 0 no, 1 brief, 2 detailed statistics in the text
    double Accuracy = 1;    // the profiles' bin width
    int ResultBins = 1501;  // result bins of the term distribution
    ActiveZoneKind Kind = ActiveZoneKind::None;
    ZoneValueStyle Style = ZoneValueStyle::Zodiac;
    std::int64_t HighColor = -1, LowColor = -1; // the clustering colours, -1 keeps
};

// The counts of the window [L, R) (circular: the shorter arc between L and R): the observed values
// of one side and the mean of the control groups.
void CountInWindow(const ActiveZoneInput& In, int Side, double L, double R, double& Observed,
                   double& Expected);
// The signed chi-square of both sides in the window; 0 below the minimum sample size.
void ChiSquareInWindow(const ActiveZoneInput& In, double L, double R, double& UpChi, double& DownChi);
// The unsigned chi-square of one side in [L, R), its probability in percent, and the rounded counts.
void ZoneChiSquare(const ActiveZoneInput& In, int Side, double L, double R, int& Observed, int& Control,
                   double& Chi, double& Probability);

// The statistics after an interval's line: "(o, c contol,chi sq.=x, p=y)" (mode 1) or the detailed
// form (mode 2) when O > C, O > 5 and Chi reaches the critical value, else "(supposedly)"; nothing in
// mode 0.
std::string ZoneStatisticsText(int Mode, int O, int C, double Chi, double Probability, double Critical);

struct ActiveZoneResult
{
    bool Present = false; // some profile bin reaches the critical value ("AZ Present")
    std::string Text;     // AZText
};
// Fills both profiles (SetRange must have been given) and returns the zones' paragraph.
ActiveZoneResult BuildActiveZones(const ActiveZoneInput& In, TDistribution& UpProfile,
                                  TDistribution& DownProfile);

// --- the predictable zones ---
// The agreement of the first N zone distributions over the result bins Lo..Hi.
bool IsRangePredictable(const ZoneDistributionList& Zones, int N, int Lo, int Hi, double& Value);
struct PredictableZoneResult
{
    TOrvuDoubleList Mask; // ResultBins + 2 items, 1e10 outside the zones
    std::string Text;     // PZText, at most 255 characters
};
// The 101 windows run as Parts parts (0: all there are); the same mask for any number.
PredictableZoneResult BuildPredictableZones(const ZoneDistributionList& Zones, int N, int ResultBins,
                                            double RangeMin, double RangeMax, ZoneValueStyle Style,
                                            int Parts);

} // namespace qv
