/*
 * Holds small helpers for price changes, standard bar periods, interval colours and sample names,
 * most of which read program options when called, so a changed option takes effect at the next
 * call.
 */
#include "eventcalc/intervals/shared_routines.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/julian_time.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"

#include <cmath>

namespace qv {

double PriceChange(double Later, double Earlier)
{
    if (Earlier == 0) return 0;
    switch (Effic_Test_Value_Kind1) {
    case 0:
        return (Later / Earlier - 1) * 100;
    case 1:
        return Later - Earlier;
    default:
        return 0;
    }
}

int NearestStandardPeriodRow(double Step)
{
    double best = 1e14;
    int nearest = -1;
    for (int k = 0; k < StandardBarPeriodCount; ++k) {
        const double length = StandardBarPeriodLength(k);
        // Dividing by the period makes rows of very different length comparable: an error of one
        // hour weighs far more against a day than against a month.
        const double r = std::fabs(Step - length) / length;
        // A step that is not a number fails this comparison in every row, which leaves -1; the
        // strict less-than keeps the first of equal rows.
        if (r < best) {
            best = r;
            nearest = k;
        }
    }
    return nearest;
}

double NearestStandardCycle(double Step)
{
    const int nearest = NearestStandardPeriodRow(Step);
    if (nearest <= 0) return Step; // "1 sec", or a step that is not a number
    return StandardBarPeriodLength(nearest - 1);
}

platform::TColor TrainingIntervalColor()
{
    return platform::RGBColor(LearningColorRed, LearningColorGreen, 255);
}

platform::TColor TestingIntervalColor()
{
    return platform::RGBColor(255, TestColorGreen, TestColorBlue);
}

platform::TColor VerifyingIntervalColor()
{
    // The density is a percentage, so 25 gives a colour a quarter of the way to the testing
    // colour.
    return InterpolateColor(TrainingIntervalColor(), TestingIntervalColor(), 0, 1,
                            VerifyingIntervalDensity / 100.0);
}

void SampleSetName(int Kind, std::string& Name)
{
    if (Kind >= 0 && Kind < SampleKindCount) Name = SampleSetNames[static_cast<std::size_t>(Kind)];
}

} // namespace qv
