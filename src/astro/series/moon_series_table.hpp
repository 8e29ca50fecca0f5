#pragma once
// Coefficient rows of the lunar series, in published order (generated into moon_series_table.cpp).

namespace qv {

// A solar-perturbation row: sine coefficients of the longitude (cl) and of the argument of latitude (cs),
// cosine coefficients of the inclination factor (cg) and of the sine parallax (cp), all in arcseconds,
// and the multipliers of l, l', F and D.
struct MoonSolarRow
{
    double cl, cs, cg, cp;
    int p, q, r, s;
};

// A row of the latitude term N: sine coefficient in arcseconds and the multipliers of l, l', F and D.
struct MoonLatitudeRow
{
    double c;
    int p, q, r, s;
};

extern const MoonSolarRow kMoonSolar1Rows[35];
extern const MoonSolarRow kMoonSolar2Rows[46];
extern const MoonSolarRow kMoonSolar3Rows[23];
extern const MoonLatitudeRow kMoonSolarNRows[10];

} // namespace qv
