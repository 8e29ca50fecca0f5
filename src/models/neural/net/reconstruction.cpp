/*
 * Fits a line to the stored pairs and uses it to map a model output onto Low..High; until a fit
 * succeeds, slope 1 and intercept 0 leave only the stretch.
 */
#include "models/neural/net/reconstruction.hpp"

namespace qv {

void TRPO_Reconstr::Fit()
{
    if (Count() < 2) return;
    double a = Slope, b = Intercept;
    if (FitLine(a, b)) {
        Slope = a;
        Intercept = b;
    }
}

double TRPO_Reconstr::Denormalize(double x) const
{
    if (x == 1e10) return 1e10;
    return Low + (High - Low) * (Slope * x + Intercept);
}

} // namespace qv
