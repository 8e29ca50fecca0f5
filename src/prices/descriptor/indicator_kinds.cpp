/*
 * Sorts indicator descriptors by Kind and, for kinds 0 and 5, by a second field, ValueKind or
 * ZzMode. The tests keep no state; the own-panel test falls back on the oscillator test, so a kind
 * added there counts in both. Equality looks only at the fields that belong to the kind.
 */
#include "prices/descriptor/indicator_kinds.hpp"

#include <tuple>

namespace qv {

namespace {

// Both ends count: In(v, 1, 10) accepts 1 and 10.
bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

} // namespace

bool IndicatorIsOscillator(const TIndicatorDescriptor& d)
{
    switch (d.Kind) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return true;
    case 5:
        return In(d.ZzMode, 1, 10);
    case 0:
        return In(d.ValueKind, 6, 9) || In(d.ValueKind, 14, 110);
    default:
        return false;
    }
}

bool IndicatorInOwnPanel(const TIndicatorDescriptor& d)
{
    if (d.Kind == 6) return true;
    if (d.Kind == 0 && In(d.ValueKind, 4, 5)) return true;
    return IndicatorIsOscillator(d);
}

// Not the opposite of IndicatorIsOscillator: kinds 2 and 3, kind 5 with ZzMode 1 and kind 0 with
// ValueKind 72..110 pass both tests, while kind 0 with ValueKind 4 passes neither.
bool IndicatorIsPriceDerived(const TIndicatorDescriptor& d)
{
    switch (d.Kind) {
    case 1:
    case 2:
    case 3:
    case 6:
        return true;
    case 5:
        return In(d.ZzMode, 0, 1);
    case 0:
        return In(d.ValueKind, 0, 3) || In(d.ValueKind, 10, 13) || In(d.ValueKind, 72, 110);
    default:
        return false;
    }
}

bool IndicatorIsVolume(const TIndicatorDescriptor& d)
{
    return d.Kind == 0 && d.ValueKind == 4;
}

bool IndicatorIsKind100(const TIndicatorDescriptor& d)
{
    return d.Kind == 100;
}

bool IndicatorDescriptorsEqual(const TIndicatorDescriptor& a, const TIndicatorDescriptor& b)
{
    // The tuples below do not hold the kind, so it must be compared first: an RSI and an ADX of
    // period 14 both give (14, 0, 0, ...).
    if (a.Kind != b.Kind) return false;
    // Every return must have the same tuple type, five ints, two doubles and four ints, or the
    // lambda does not compile; hence the zero padding and the int casts. Fields of other kinds are
    // left out, so leftovers in them do not make two descriptors differ.
    auto fields = [](const TIndicatorDescriptor& d) {
        switch (d.Kind) {
        case 0:
            return std::tuple(d.ValueKind, 0, 0, 0, 0, 0.0, 0.0, 0, 0, 0, 0);
        case 1:
            return std::tuple(d.MaPeriod, d.MaMethod, d.MaField, 0, 0, 0.0, 0.0, 0, 0, 0, 0);
        case 2:
            return std::tuple(d.OscPeriod, d.OscMethod, d.OscField, 0, 0, 0.0, 0.0, 0, 0, 0, 0);
        case 3:
            return std::tuple(d.RpoWin1, d.RpoWin2, d.RpoWin3, d.RpoMethod, d.RpoField, 0.0, 0.0, 0, 0, 0, 0);
        case 5:
            return std::tuple(int(d.ZzHighLow), d.ZzField, d.ZzPasses, d.ZzMode, int(d.ZzFlag), d.ZzPercent,
                              d.ZzCurvature, int(d.ZzThresholdMode), int(d.ZzExtendTail),
                              int(d.ZzTailPercent), 0);
        case 7:
            return std::tuple(d.VxSource, d.VxMethod, 0, 0, 0, d.VxAlpha, d.VxFloor, 0, 0, 0, 0);
        case 8:
            return std::tuple(d.RsiPeriod, 0, 0, 0, 0, 0.0, 0.0, 0, 0, 0, 0);
        case 9:
            return std::tuple(int(d.BigUnit), 0, 0, 0, 0, d.BigThreshold, 0.0, 0, 0, 0, 0);
        case 10:
            return std::tuple(d.AdxPeriod, 0, 0, 0, 0, 0.0, 0.0, 0, 0, 0, 0);
        case 11:
            return std::tuple(d.HurstWindow, d.HurstKind, 0, 0, 0, 0.0, 0.0, 0, 0, 0, 0);
        case 12:
            return std::tuple(d.SmField, d.SmPeriod, d.SmMethod, d.SmLag, 0, 0.0, 0.0, 0, 0, 0, 0);
        default: // kinds 4 and 6, the empty kind and unknown kinds: the kind alone
            return std::tuple(0, 0, 0, 0, 0, 0.0, 0.0, 0, 0, 0, 0);
        }
    };
    return fields(a) == fields(b);
}

bool IndicatorLevels(const TIndicatorDescriptor& d, double& Lower, double& Upper)
{
    if (d.Kind == 8 || (d.Kind == 0 && d.ValueKind == 6)) {
        Lower = 30;
        Upper = 70;
        return true;
    }
    if (d.Kind == 10) {
        Lower = 20;
        Upper = 40;
        return true;
    }
    return false;
}

} // namespace qv
